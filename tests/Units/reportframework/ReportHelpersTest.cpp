// The layout-script functions through the engine's registry, and the calendar-info frame.
#include "tests/support/QStringPrinter.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/DBTableView.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/reportframework/FrameCalendarInfo.h"
#include "Units/reportframework/cxGridDbTableViewCL.h"
#include "Units/reportframework/RBRoutines.h"
#include "Units/reportframework/ReportHotelCriteria.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ScriptFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RBRoutines::Register();
        Rooms.FieldDefs().Add(S("Room"), TFieldType::ftString, 10);
        Rooms.FieldDefs().Add(S("Price"), TFieldType::ftFloat);
        Rooms.FieldDefs().Add(S("PladsStatus"), TFieldType::ftString, 2);
        Rooms.CreateDataSet();
    }
    void TearDown() override { RBRoutines::Unregister(); }

    Variant Call(const char* AName, TppFunctionArgs AArgs)
    {
        auto f = ppSystemFunctions::Create(S(AName));
        EXPECT_NE(f, nullptr) << AName;
        if (!f)
            return {};
        AArgs.push_back({});
        f->ExecuteFunction(AArgs);
        return AArgs.back().Value;
    }

    TClientDataSet Rooms;
    TppDBPipeline Pipeline{&Rooms, S("plRooms")};
};

TEST_F(ScriptFunctionsTest, RegisteredWithTheirDeclarationsAndGoneAtTheEnd)
{
    EXPECT_EQ(RBRoutines::FunctionNames(), (QStringList{S("CommaStr"), S("Forfaldsdato"), S("ForfaldsdatoStr"),
                                                         S("Summering"), S("SummeringWithOption"), S("TotalAntal"),
                                                         S("TotalStatus"), S("Modulus10")}));
    for (const QString& name : RBRoutines::FunctionNames()) {
        auto f = ppSystemFunctions::Create(name);
        ASSERT_NE(f, nullptr) << name.toStdString();
        EXPECT_EQ(f->Category(), S("Add new routines"));
        EXPECT_TRUE(f->GetSignature().contains(name + QLatin1Char('('))) << name.toStdString();
    }
    EXPECT_EQ(ppSystemFunctions::Create(S("Modulus10"))->GetSignature(),
              S("Function Modulus10(const S : string) : String;"));
    RBRoutines::Unregister();
    EXPECT_EQ(ppSystemFunctions::Create(S("CommaStr")), nullptr);
    RBRoutines::Register();
}

TEST_F(ScriptFunctionsTest, ListsSumsAndCountsOverThePipelinesRows)
{
    EXPECT_EQ(Call("CommaStr", {{{}, &Pipeline}, {S("Room")}}).AsString(), QString());
    EXPECT_EQ(Call("TotalAntal", {{{}, &Pipeline}, {S("Room")}}).AsInteger(), 0);
    Rooms.AppendRecord({S("A"), 100.5, S("OK")});
    Rooms.AppendRecord({S("B"), 200.0, S("NO")});
    Rooms.AppendRecord({S("C"), 50.0, S("OK")});
    EXPECT_EQ(Call("CommaStr", {{{}, &Pipeline}, {S("Room")}}).AsString(), S("A, B, C"));
    EXPECT_DOUBLE_EQ(Call("Summering", {{{}, &Pipeline}, {S("Price")}}).AsDouble(), 350.5);
    EXPECT_DOUBLE_EQ(Call("SummeringWithOption", {{{}, &Pipeline}, {S("Price")}, {S("PladsStatus")}, {S("OK")}}).AsDouble(),
                     150.5);
    EXPECT_DOUBLE_EQ(Call("SummeringWithOption", {{{}, &Pipeline}, {S("Price")}, {S("PladsStatus")}, {S("XX")}}).AsDouble(),
                     0);
    EXPECT_EQ(Call("TotalAntal", {{{}, &Pipeline}, {S("ignored")}}).AsInteger(), 3);
    EXPECT_EQ(Call("TotalStatus", {{{}, &Pipeline}, {S("OK")}}).AsInteger(), 2);
    // A field that is not there is no failure of the layout: the empty result.
    EXPECT_EQ(Call("CommaStr", {{{}, &Pipeline}, {S("Nothing")}}).AsString(), QString());
    EXPECT_DOUBLE_EQ(Call("Summering", {{{}, &Pipeline}, {S("Nothing")}}).AsDouble(), 0);
}

TEST_F(ScriptFunctionsTest, DueDatesSkipWeekendsAndCheckDigits)
{
    const TDateTime friday = EncodeDate(2026, 12, 18);
    const TDateTime sunday = EncodeDate(2026, 12, 20);
    const TDateTime monday = EncodeDate(2026, 12, 21);
    EXPECT_EQ(RBRoutines::DueDate(friday, 1), monday);
    EXPECT_EQ(RBRoutines::DueDate(sunday, 0), monday);
    EXPECT_EQ(RBRoutines::DueDate(friday, 0), friday);
    EXPECT_EQ(TDateTime(Call("Forfaldsdato", {{Variant(friday)}, {Variant(2)}}).AsDouble()), monday);
    EXPECT_EQ(Call("ForfaldsdatoStr", {{Variant(friday)}, {Variant(1)}}).AsString(), DateToStr(monday));

    const struct {
        const char* In;
        const char* Out;
    } digits[] = {{"123", "1230"}, {"7992739871", "79927398713"}, {"12a", ""}, {"", ""}};
    for (const auto& d : digits)
        EXPECT_EQ(Call("Modulus10", {{S(d.In)}}).AsString(), S(d.Out)) << d.In;
}

TEST(GridView, LookupColumnsEditThroughTheListsRows)
{
    TClientDataSet stays, rooms;
    stays.FieldDefs().Add(S("Guest"), TFieldType::ftString, 20);
    stays.FieldDefs().Add(S("RoomType"), TFieldType::ftString, 4);
    stays.CreateDataSet();
    stays.AppendRecord({S("Berg"), S("DBL")});
    stays.MergeChangeLog();
    rooms.FieldDefs().Add(S("Code"), TFieldType::ftString, 4);
    rooms.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
    rooms.CreateDataSet();
    rooms.AppendRecord({S("SGL"), S("Single")});
    rooms.AppendRecord({S("DBL"), S("Double")});
    rooms.MergeChangeLog();
    TDBTableView view;
    view.SetDataSet(&stays);
    view.show();
    TcxGridDBTableViewCL::lcbColumnSetup(&view, S("RoomType"), -1, 90, S("Room type"), S("Code"), S("Name"), &rooms);
    EXPECT_FALSE(view.ColumnGrouping(1));
    view.setCurrentIndex(view.model()->index(0, 0));
    TcxGridDBTableViewCL::FocusAndEditField(&view, S("RoomType"));
    EXPECT_EQ(view.currentIndex().column(), 1);
    auto* editor = view.findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentText(), S("Double"));
    ASSERT_EQ(editor->count(), 2);
    editor->setCurrentIndex(0);
    view.itemDelegateForColumn(1)->setModelData(editor, view.model(), view.currentIndex());
    EXPECT_EQ(TcxGridDBTableViewCL::GetGridText(&view, 0, S("RoomType")), S("SGL"));
}

TEST(CalendarInfoFrame, DateTasksAndHoliday)
{
    TFrameCalendardInfo frame;
    frame.SetDate(EncodeDate(2026, 12, 18));
    EXPECT_EQ(frame.LabelDateYear->text(), S("2026"));
    EXPECT_TRUE(frame.LabelDateMonth->text().startsWith(S("18. ")));
    EXPECT_EQ(frame.LabelDateWeekDayName->text(), FormatSettings().LongDayNames.at(5));

    frame.SetShowTaskCount(true);
    frame.SetShowTaskCountToday(true);
    frame.SetTaskCount(5);
    frame.SetTaskCountToday(2);
    EXPECT_EQ(frame.LabelDateTasks->text(), S("5 / 2"));
    frame.SetTaskFlash(true);
    EXPECT_TRUE(frame.TimerTaskBlink->isActive());
    frame.SetTaskCount(0);
    EXPECT_TRUE(frame.LayoutItemDateTasks->isHidden());
    EXPECT_FALSE(frame.TimerTaskBlink->isActive());
    frame.SetShowTaskCount(false);
    EXPECT_TRUE(frame.LayoutGroupTasks->isHidden());

    frame.SetHolidayName(S("Christmas Eve"));
    EXPECT_FALSE(frame.LabelDateHolidayName->isHidden());
    EXPECT_EQ(frame.LabelDateHolidayName->toolTip(), S("Christmas Eve"));
    frame.SetShowTaskCount(true);
    frame.SetTaskCount(3);
    frame.show();
    SaveScreenshot(frame.grab().toImage(), S("report_calendar_info_frame"));
    frame.SetHolidayName({});
    EXPECT_TRUE(frame.LabelDateHolidayName->isHidden());
}

// In the main window's calendar column (202 pixels) every date line shows whole: the type
// shrinks until the longest day and month names fit, and never grows past its own size.
TEST(CalendarInfoFrame, EveryDateLineShowsWholeInTheCalendarColumn)
{
    TFrameCalendardInfo frame;
    const int design = frame.LabelDateMonth->font().pointSize();
    frame.setFixedWidth(202);
    frame.show();
    for (const TDateTime day : {EncodeDate(2026, 12, 18), EncodeDate(2026, 9, 30), EncodeDate(2026, 5, 3)}) {
        frame.SetDate(day);
        frame.SetHolidayName(S("Second Day of Christmas"));
        QCoreApplication::processEvents();
        SCOPED_TRACE(frame.LabelDateMonth->text().toStdString());
        for (const QLabel* line : {frame.LabelDateWeekDayName, frame.LabelDateMonth, frame.LabelDateYear,
                                   frame.LabelDateHolidayName})
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width())
                << line->objectName().toStdString();
        EXPECT_TRUE(frame.LabelDateMonth->text().startsWith(S("%1. ").arg(DayOf(day))));
        EXPECT_FALSE(frame.LabelDateMonth->text().contains(QChar(0x2026)));
        EXPECT_LE(frame.LabelDateMonth->font().pointSize(), design);
    }
    EXPECT_EQ(frame.HolidayName(), S("Second Day of Christmas"));
    SaveScreenshot(frame.grab().toImage(), S("report_calendar_info_frame_narrow"));
    // A short line keeps its own type.
    frame.setFixedWidth(400);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.LabelDateYear->font().pointSize(), 14);
}

TEST(GridView, ColumnsLookUpsSearchAndSelection)
{
    TClientDataSet guests;
    guests.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
    guests.FieldDefs().Add(S("Nights"), TFieldType::ftInteger);
    guests.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
    guests.CreateDataSet();
    guests.AppendRecord({S("Hansen"), 2, 100.0});
    guests.AppendRecord({S("Hanssen"), 3, Variant::Null()});
    guests.AppendRecord({S("Berg"), 1, 50.0});
    guests.MergeChangeLog();
    TDBTableView view;
    view.SetDataSet(&guests);
    view.resize(420, 200);
    using CL = TcxGridDBTableViewCL;

    EXPECT_EQ(CL::GetFieldIndexByName(&view, S("Nights")), 1);
    EXPECT_EQ(CL::GetFieldIndexByName(&view, S("Nothing")), -1);
    // A field without a column changes nothing.
    CL::ColumnSetup(&view, S("Nothing"), 0, 80, S("X"));
    EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal).toString(), S("Name"));
    CL::ColumnSetup(&view, S("Nights"), 0, 70, S("Nights stayed"));
    EXPECT_EQ(view.header()->visualIndex(1), 0);
    EXPECT_EQ(view.columnWidth(1), 70);
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), S("Nights stayed"));
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_TRUE(view.ColumnEditable(1));

    EXPECT_EQ(CL::GetGridText(&view, 2, S("Name")), S("Berg"));
    EXPECT_EQ(CL::GetRecordValue(&view, 1, S("Amount")).AsInteger(), 0);
    EXPECT_DOUBLE_EQ(CL::GetRecordValue(&view, 0, S("Amount")).AsDouble(), 100.0);

    view.AddFooterSummaryItem({S("Amount"), TSummaryKind::skSum, {}});
    view.AddFooterSummaryItem({S("Nights"), TSummaryKind::skCount, {}});
    EXPECT_EQ(CL::GetSummaryIndexByName(&view, S("Nights")), 1);
    EXPECT_EQ(CL::GetSummaryIndexByName(&view, S("Name")), -1);
    EXPECT_DOUBLE_EQ(view.SummaryValue(0).toDouble(), 150.0);
    EXPECT_EQ(view.SummaryValue(1).toInt(), 3);

    // A cell that only begins with the text: -1, the focus on its row.
    EXPECT_EQ(CL::SearchCellWithIncremental(&view, S("Name"), S("Hans")), -1);
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(CL::SearchCellWithIncremental(&view, S("Name"), S("Berg")), 2);
    EXPECT_EQ(CL::SearchCellWithIncremental(&view, S("Name"), S("Zed")), -1);

    view.clearSelection();
    EXPECT_FALSE(CL::MoreThanZeroSelected(&view));
    view.selectRow(0);
    EXPECT_TRUE(CL::OneSelected(&view));
    view.selectionModel()->select(view.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(CL::MoreThanOneSelected(&view));

    // The star key posts the editor's text into the focused cell of the field.
    QLineEdit editor(S("Lund"));
    view.setCurrentIndex(view.model()->index(2, 0));
    const QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::KeypadModifier, S("*"));
    EXPECT_TRUE(CL::StarKeyHandler(&view, S("Name"), &editor, star));
    EXPECT_EQ(CL::GetGridText(&view, 2, S("Name")), S("Lund"));
    const QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, S("a"));
    EXPECT_FALSE(CL::StarKeyHandler(&view, S("Name"), &editor, plain));

    view.show();
    SaveScreenshot(view.grab().toImage(), S("report_grid_view"));
    // Points on the cells: the record there and its sort number; off the records -1 and 0.
    const QRect second = view.visualRect(view.model()->index(1, 1));
    EXPECT_EQ(CL::GetIndexFromPoint(&view, second.center().x(), second.center().y()), 1);
    EXPECT_EQ(CL::GetIndexFromPoint(&view, 5, view.viewport()->height() - 2), -1);
    EXPECT_EQ(CL::GetDropRecSortNumberValue(&view, second.center().x(), second.center().y(), S("Nights")), 3);
    EXPECT_EQ(CL::GetDropRecSortNumberValue(&view, 5, view.viewport()->height() - 2, S("Nights")), 0);
    EXPECT_THROW(CL::GetDropRecSortNumberValue(&view, 1, 1, S("SortNo")), EVelkadoException);

    QComboBox items;
    CL::TocxImageComboItems(&guests, S("Nights"), S("Name; Nights"), &items, S("Nights"),
                            {TExtQueryAsStringsType::eqastAll}, true);
    ASSERT_EQ(items.count(), 5);
    EXPECT_FALSE(items.itemData(0).isValid());
    EXPECT_EQ(items.itemText(1), ExtQueryAsStringsText(TExtQueryAsStringsType::eqastAll));
    EXPECT_EQ(items.itemData(1).toInt(), -4);
    EXPECT_EQ(items.itemText(2), S("Hansen 2"));
    EXPECT_EQ(items.itemData(2).toInt(), 2);
    EXPECT_EQ(items.itemData(4, TcxGridDBTableViewCL::TagRole).toInt(), 1);
    // An empty field name hides every column, whatever AHide says.
    CL::HideColumn(&view, S("Amount"), true);
    EXPECT_TRUE(view.isColumnHidden(2));
    EXPECT_TRUE(view.ColumnHidden(2));
    CL::HideColumn(&view, QString(), false);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(view.isColumnHidden(c)) << c;
}

}   // namespace

// All and None tick the hotels first and only then let the window reload what follows them.
TEST(HotelCriteria, AllAndNoneTickBeforeTheWindowsReload)
{
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    QList<int> checkedAtReload;
    QWidget* panel = nullptr;
    TsHotelCheckListBox* list = nullptr;
    QPushButton *all = nullptr, *none = nullptr;
    AddHotelCriteria(&owner, layout, [&] {
        int checked = 0;
        for (int i = 0; i < list->Count(); ++i)
            checked += list->Checked(i) ? 1 : 0;
        checkedAtReload << checked;
    }).Into(panel, list, all, none);
    ASSERT_TRUE(panel && list && all && none);
    EXPECT_EQ(panel->objectName(), S("HotelPanel"));
    for (int hotel : {1, 2, 3})
        list->AddItem(QString::number(hotel), hotel);

    all->click();
    none->click();
    // Nobody is signed in here, so None leaves no hotel ticked.
    EXPECT_EQ(checkedAtReload, (QList<int>{3, 0}));
}
