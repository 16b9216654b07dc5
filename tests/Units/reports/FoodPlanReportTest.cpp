// The F&B plan on the small demo hotel, opened through its catalogue action: the pieces per
// guest row, day and checked ware link group against plain sums over the arrangement lines
// (each line once, on the first guest it is linked to), the types not chosen summed into
// "Other guests", read back from the PDF (pdftotext) and the spreadsheet (openpyxl/xlrd);
// the filler rows up to one page and the second page, the sixth ware link group refused,
// the week that a date selects, no status checked and the room filter.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/reports/conference/ArrFoodPlanUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }

// The demo's meal link groups.
constexpr int LinkBreakfast = 1, LinkDinner = 2;

// Pieces by row ("reference/guest", or "other") and column ("Day<d>Group<id>").
using TCells = std::map<QString, std::map<QString, int>>;
const QString OtherRow = QStringLiteral("other");

class TFoodPlanReportTest : public TReportActionTest {
protected:
    // The week of the demo's system date, Monday first.
    static QDate Monday() { return TDemoFixture::DefaultToday().addDays(1 - TDemoFixture::DefaultToday().dayOfWeek()); }

    TFoodPlan* Open()
    {
        auto* form = OpenThroughAction<TFoodPlan>("aFoodPlan");
        if (form) {
            form->SetFromDate(DateTimeFromQDate(Monday()));
            for (int i = 0; i < form->clbWareLink->Count(); ++i)
                form->clbWareLink->SetChecked(i, form->clbWareLink->Objects(i) == LinkBreakfast || form->clbWareLink->Objects(i) == LinkDinner);
        }
        return form;
    }

    // The plain sums: each line of the week in the groups once, on its lowest reference and
    // guest (0 for a line on rooms), of reservations with a guest row of the statuses (any for
    // an empty list) and, when given, a room line on one of the rooms; lines of the types not
    // chosen on the row "other".
    TCells Plain(const QString& AGroups, const QString& AStatuses, const QSet<int>& ATypes, const QString& ARooms = QString()) const
    {
        const QString status = AStatuses.isEmpty() ? QString() : S(" AND r.Status IN (%1)").arg(AStatuses);
        const QString rooms = ARooms.isEmpty() ? QString()
                                               : S(" AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab lx JOIN ReservationRoomLine rl ON rl.LineNumber = "
                                                   "lx.LineNumber WHERE lx.ReferenceNumber = r.ReferenceNumber AND lx.GuestNumber = r.GuestNumber "
                                                   "AND rl.RoomNumber IN (%1))")
                                                     .arg(ARooms);
        const TDbResultSet rs = Query(
            S("SELECT MIN(x.ReferenceNumber), CASE WHEN EXISTS (SELECT 1 FROM ArrangementRoomXtab p WHERE p.ArrangementLineNumber = "
              "al.ArrangementLineNumber) THEN 0 ELSE MIN(x.GuestNumber) END, al.Date, w.WareLinkNumber, al.Pieces, MIN(m.ReservationType) "
              "FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
              "JOIN Ware w ON w.WareNumber = al.WareNumber JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber "
              "WHERE al.Date BETWEEN :F AND :T AND w.WareLinkNumber IN (%1) AND EXISTS (SELECT 1 FROM Reservations r WHERE "
              "r.ReferenceNumber = x.ReferenceNumber%2%3) GROUP BY al.ArrangementLineNumber")
                .arg(AGroups, status, rooms),
            {{S("F"), Day8(Monday())}, {S("T"), Day8(Monday().addDays(6))}});
        TCells cells;
        for (int i = 0; i < rs.RowCount(); ++i) {
            const QDate day = QDate::fromString(rs.Value(i, 2).AsString().trimmed(), S("yyyyMMdd"));
            const QString column = TFoodPlan::DayGroupField(int(Monday().daysTo(day)) + 1, int(rs.Value(i, 3).AsInteger()));
            const QString row = ATypes.contains(int(rs.Value(i, 5).AsInteger()))
                                    ? S("%1/%2").arg(rs.Value(i, 0).AsInteger()).arg(rs.Value(i, 1).AsInteger())
                                    : OtherRow;
            cells[row][column] += int(rs.Value(i, 4).AsInteger());
        }
        return cells;
    }

    // The plan's rows as the same map, filler rows left out.
    static TCells Planned(TFoodPlan& AForm)
    {
        TClientDataSet& d = *AForm.Data();
        d.SetFiltered(false);
        TCells cells;
        for (d.First(); !d.Eof(); d.Next()) {
            const int tab = d.FieldByName(S("SortTab"))->AsInteger();
            if (tab == TFoodPlan::stFiller)
                continue;
            const QString row = tab == TFoodPlan::stOtherGuests ? OtherRow
                                                                : S("%1/%2").arg(d.FieldByName(S("Referencenumber"))->AsInteger())
                                                                      .arg(d.FieldByName(S("GuestNumber"))->AsInteger());
            auto& columns = cells[row];
            for (int f = 0; f < d.FieldCount(); ++f) {
                const TField* field = d.Fields(f);
                if (field->FieldName().startsWith(S("Day")) && field->AsInteger() != 0)
                    columns[field->FieldName()] += field->AsInteger();
            }
            if (columns.empty() && tab == TFoodPlan::stOtherGuests)
                cells.erase(row);
        }
        d.SetFiltered(true);
        return cells;
    }

    static int Count(TFoodPlan& AForm, int ASortTab)
    {
        TClientDataSet& d = *AForm.Data();
        d.SetFiltered(false);
        int n = 0;
        for (d.First(); !d.Eof(); d.Next())
            n += d.FieldByName(S("SortTab"))->AsInteger() == ASortTab;
        d.SetFiltered(true);
        return n;
    }

    // The guest rows: key ("reference/guest") and printed complete number.
    static QList<std::pair<QString, QString>> GuestRows(TFoodPlan& AForm)
    {
        TClientDataSet& d = *AForm.Data();
        QList<std::pair<QString, QString>> rows;
        for (d.First(); !d.Eof(); d.Next())
            if (d.FieldByName(S("SortTab"))->AsInteger() == TFoodPlan::stGuest)
                rows << std::pair{S("%1/%2").arg(d.FieldByName(S("Referencenumber"))->AsInteger()).arg(d.FieldByName(S("GuestNumber"))->AsInteger()),
                                  d.FieldByName(S("CompleteNumber"))->AsString()};
        return rows;
    }

    static QSet<int> AllTypes() { return {0, 1, 2, 3, 4, 5, 6, 7}; }

    // The cells of one plan row as printed: the non-blank pieces in slot order, day by day.
    static QStringList PrintedCells(TFoodPlan& AForm, const QString& ARow, const QList<int>& AGroups)
    {
        const auto cells = Planned(AForm)[ARow];
        QStringList values;
        for (int d = 1; d <= TFoodPlan::DaysInWeek; ++d)
            for (const int group : AGroups) {
                const auto it = cells.find(TFoodPlan::DayGroupField(d, group));
                if (it != cells.end())
                    values << QString::number(it->second);
            }
        return values;
    }

    static int PdfPages(const QString& AFile)
    {
        const QString info = externalreaders::RunReader(S("pdfinfo"), {AFile});
        for (const QString& line : info.split(QLatin1Char('\n')))
            if (line.startsWith(S("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }

    // Every row of the first sheet with its non-empty cells joined by "|", one a line.
    static QString SheetRows(const QString& AFile)
    {
        const bool xlsx = AFile.endsWith(S(".xlsx"), Qt::CaseInsensitive);
        const QString script = xlsx ? S("import openpyxl,sys\n"
                                        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                        "for r in ws.iter_rows(values_only=True):\n"
                                        "  print('|'.join(str(int(v)) if isinstance(v,float) and v==int(v) else str(v) for v in r if v not in (None,'')))\n")
                                    : S("import xlrd,sys\n"
                                        "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                        "for i in range(s.nrows):\n"
                                        "  print('|'.join(str(int(v)) if isinstance(v,float) and v==int(v) else str(v) for v in s.row_values(i) if v not in (None,'')))\n");
        return externalreaders::RunReader(S("/usr/bin/python3"), {S("-c"), script, AFile});
    }
};

TEST_F(TFoodPlanReportTest, PiecesPerGuestDayAndGroupMatchThePlainSums)
{
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Arrangement - F&B Plan"));
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), Monday());
    SaveScreenshot(MainPicture(), S("food_plan_window"));
    const QList<int> groups{LinkBreakfast, LinkDinner};
    const QString groupCSV = S("%1,%2").arg(LinkBreakfast).arg(LinkDinner);

    // Every type chosen, default statuses: a row per guest, nothing in "Other guests".
    ASSERT_NE(form->PrepareNew(), nullptr) << Messages.join(S("|")).toStdString();
    const TCells plain = Plain(groupCSV, S("0,1,2,3,4,5,6"), AllTypes());
    ASSERT_GE(plain.size(), 3u);
    EXPECT_EQ(plain.count(OtherRow), 0u);
    EXPECT_EQ(Planned(*form), plain);
    EXPECT_EQ(form->Data()->RecordCount(), std::max<int>(int(plain.size()), TFoodPlan::PageRows - 1)) << "the listed rows";
    EXPECT_EQ(GetEmailInfo()->Subject, S("F & B Plan for week %1").arg(Monday().weekNumber()));

    // The PDF: each guest row with its pieces in slot order, the day captions and headings.
    const QString pdf = PdfText(*form, "food_plan");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    EXPECT_TRUE(pdf.contains(S("F & B Plan for week %1").arg(Monday().weekNumber())));
    EXPECT_TRUE(pdf.contains(S("Status criteria: Confirmed, Tentativ, Provisiona, Guaranteed, WaitingLis, In-House, Out of Hou\n"))) << pdf.toStdString();
    const QString firstDay = form->DayCaption(1);
    EXPECT_TRUE(pdf.contains(firstDay)) << firstDay.toStdString();
    EXPECT_EQ(firstDay, Monday().toString(S("dd")) + FormatSettings().DateSeparator + Monday().toString(S("MM")));
    const QStringList lines = pdf.split(QLatin1Char('\n'));
    int checkedRows = 0;
    for (const auto& [key, complete] : GuestRows(*form)) {
        const QStringList want = PrintedCells(*form, key, groups);
        bool found = false;
        for (const QString& line : lines) {
            const QStringList tokens = line.simplified().split(QLatin1Char(' '));
            const int at = int(tokens.indexOf(complete));
            if (at < 0)
                continue;
            found = true;
            EXPECT_EQ(tokens.mid(at + 2), want) << line.toStdString();
        }
        EXPECT_TRUE(found) << complete.toStdString();
        ++checkedRows;
    }
    EXPECT_EQ(checkedRows, int(plain.size()));
    // The headings: the groups' first letters, one per chosen slot and day.
    const QString letters = S("B D ").repeated(TFoodPlan::DaysInWeek).trimmed();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.simplified() == letters; })) << pdf.toStdString();
    EXPECT_EQ(PdfPages(PdfFile), 1);

    // The spreadsheet: the same rows.
    Opened.clear();
    form->rbExcelFormatOld()->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QStringList sheet = SheetRows(Opened.first()).split(QLatin1Char('\n'));
    for (const auto& [key, complete] : GuestRows(*form)) {
        const auto row = std::find_if(sheet.begin(), sheet.end(), [&](const QString& r) { return r.split(QLatin1Char('|')).contains(complete); });
        ASSERT_NE(row, sheet.end()) << complete.toStdString();
        const QStringList cells = row->split(QLatin1Char('|'));
        EXPECT_EQ(cells.mid(int(cells.indexOf(complete)) + 2), PrintedCells(*form, key, groups)) << row->toStdString();
    }
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("food_plan_preview"));
}

TEST_F(TFoodPlanReportTest, TypesNotChosenSumIntoOtherGuests)
{
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    const QString groupCSV = S("%1,%2").arg(LinkBreakfast).arg(LinkDinner);
    // The type with the most lines of the week goes out.
    const int common = QueryInt(S("SELECT TOP 1 m.ReservationType FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON "
                                  "x.ArrangementLineNumber = al.ArrangementLineNumber JOIN ReservationMain m ON m.ReferenceNumber = "
                                  "x.ReferenceNumber WHERE al.Date BETWEEN '%1' AND '%2' GROUP BY m.ReservationType ORDER BY COUNT(*) DESC")
                                    .arg(Day8(Monday()), Day8(Monday().addDays(6))));
    QList<QCheckBox*> toggles{form->cbSingle, form->cbGroups, form->cbWalkIn, form->cbConference, form->cbMeetings, form->cbDayRoom, form->cbOther1, form->cbOther2};
    toggles[common]->setChecked(false);
    QSet<int> chosen = AllTypes();
    chosen.remove(common);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const TCells plain = Plain(groupCSV, S("0,1,2,3,4,5,6"), chosen);
    ASSERT_EQ(plain.count(OtherRow), 1u);
    EXPECT_EQ(Planned(*form), plain);
    // The summary prints "Other guests" with its pieces; the listed rows leave it out.
    const QString pdf = PdfText(*form, "food_plan_other");
    const QStringList lines = pdf.split(QLatin1Char('\n'));
    const auto other = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.simplified().startsWith(S("Other guests")); });
    ASSERT_NE(other, lines.end()) << pdf.toStdString();
    EXPECT_EQ(other->simplified().split(QLatin1Char(' ')).mid(2), PrintedCells(*form, OtherRow, {LinkBreakfast, LinkDinner}));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains(S("Other guests")); }), 1);

    // "Halls" keeps only conference and meeting types; "None" every line in "Other guests".
    form->bbtnhallTypes->click();
    EXPECT_TRUE(form->cbConference->isChecked() && form->cbMeetings->isChecked());
    EXPECT_FALSE(form->cbSingle->isChecked() || form->cbGroups->isChecked());
    form->bbtnDeselectAllTypes->click();
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Count(*form, TFoodPlan::stGuest), 0);
    EXPECT_EQ(Count(*form, TFoodPlan::stFiller), TFoodPlan::PageRows - 1);
    EXPECT_EQ(Planned(*form), Plain(groupCSV, S("0,1,2,3,4,5,6"), {}));
}

TEST_F(TFoodPlanReportTest, ThreeGuestRowsGetThirtySevenFillerRows)
{
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    // Rooms added one by one until the plan lists three guest rows.
    const TDbResultSet rooms = Query(S("SELECT DISTINCT ro.Number FROM ReservationRoomLine rl JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                                       "JOIN ReservationRoomLineXTab lx ON lx.LineNumber = rl.LineNumber JOIN ArrangementReservationsXtab x ON "
                                       "x.ReferenceNumber = lx.ReferenceNumber JOIN ArrangementLines al ON al.ArrangementLineNumber = "
                                       "x.ArrangementLineNumber WHERE al.Date BETWEEN :F AND :T ORDER BY ro.Number"),
                                     {{S("F"), Day8(Monday())}, {S("T"), Day8(Monday().addDays(6))}});
    QStringList taken;
    for (int i = 0; i < rooms.RowCount(); ++i) {
        QStringList tried = taken;
        tried << rooms.Value(i, 0).AsString().trimmed();
        form->edRoomNumber->setText(tried.join(QLatin1Char(',')));
        form->PrepareDataSet();
        const int guests = Count(*form, TFoodPlan::stGuest);
        if (guests <= 3)
            taken = tried;
        if (guests == 3)
            break;
    }
    form->edRoomNumber->setText(taken.join(QLatin1Char(',')));
    ASSERT_NE(form->PrepareNew(), nullptr);
    ASSERT_EQ(Count(*form, TFoodPlan::stGuest), 3);
    EXPECT_EQ(Count(*form, TFoodPlan::stFiller), 37);
    EXPECT_EQ(Count(*form, TFoodPlan::stOtherGuests), 1);
    EXPECT_EQ(form->Data()->RecordCount(), 40);
    PdfText(*form, "food_plan_three");
    EXPECT_EQ(PdfPages(PdfFile), 1);

}

// A hotel of 96 rooms: a week of more guest rows than one page holds.
class TFoodPlanTwoPagesTest : public TFoodPlanReportTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {96};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }
};

TEST_F(TFoodPlanTwoPagesTest, MoreGuestRowsThanAPageAddNoFillerAndRunOntoASecondPage)
{
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    form->bbtnSelectAllStatus->click();
    ASSERT_NE(form->PrepareNew(), nullptr);
    const TCells plain = Plain(S("%1,%2").arg(LinkBreakfast).arg(LinkDinner), S("0,1,2,3,4,5,6,7,8"), AllTypes());
    ASSERT_GE(plain.size(), 45u);
    EXPECT_EQ(Planned(*form), plain);
    EXPECT_EQ(Count(*form, TFoodPlan::stGuest), int(plain.size()));
    EXPECT_EQ(Count(*form, TFoodPlan::stFiller), 0);
    const QString pdf = PdfText(*form, "food_plan_two_pages");
    EXPECT_EQ(PdfPages(PdfFile), 2);
    EXPECT_TRUE(pdf.contains(S("Page 2 of 2")));
    // The summary once, at the end.
    EXPECT_EQ(pdf.count(S("Other guests")), 1);
    EXPECT_GT(pdf.indexOf(S("Other guests")), pdf.indexOf(S("Page 1 of 2")));
}

TEST_F(TFoodPlanReportTest, TheThreeSortsOrderTheGuestRowsBeforeTheFillers)
{
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    const struct {
        const char* Case;
        QRadioButton* TFoodPlan::*Toggle;
        QStringList Keys;
    } cases[] = {{"name", &TFoodPlan::rbSortByArrName, {S("LastName")}},
                 {"arrival", &TFoodPlan::rbSortByArrivalDate, {S("ArrivalDate"), S("LastName")}},
                 {"reference", &TFoodPlan::rbSortByReference, {S("Referencenumber"), S("GuestNumber")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        (form->*c.Toggle)->setChecked(true);
        ASSERT_NE(form->PrepareNew(), nullptr);
        TClientDataSet& d = *form->Data();
        QList<QStringList> seen;
        bool fillers = false;
        for (d.First(); !d.Eof(); d.Next()) {
            const int tab = d.FieldByName(S("SortTab"))->AsInteger();
            ASSERT_NE(tab, TFoodPlan::stOtherGuests) << "listed";
            if (tab == TFoodPlan::stFiller) {
                fillers = true;
                continue;
            }
            EXPECT_FALSE(fillers) << "a guest row after a filler";
            QStringList key;
            for (const QString& field : c.Keys) {
                const TField* f = d.FieldByName(field);
                key << (f->DataType() == TFieldType::ftInteger ? S("%1").arg(f->AsInteger(), 10, 10, QLatin1Char('0')) : f->AsString());
            }
            seen << key;
        }
        ASSERT_GE(seen.size(), 3);
        QList<QStringList> sorted = seen;
        std::stable_sort(sorted.begin(), sorted.end());
        EXPECT_EQ(seen, sorted);
    }
}

TEST_F(TFoodPlanReportTest, AtMostFiveWareLinkGroupsAndTheirStoredChoice)
{
    // Two groups more than the demo's four, so that a sixth can be tried.
    for (const auto& [id, name] : {std::pair{5, "Lunch items"}, std::pair{6, "Coffee breaks"}})
        Insert(S("WareLinkGroup"), {{S("Id"), id}, {S("Name"), S(name)}, {S("SortNumber"), id}});
    WareLinkGroupFX::TUnitController::Finalization();
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->clbWareLink->Count(), 6);
    form->btnWareAll->click();
    EXPECT_EQ(form->CheckedWareLinkGroups(), (QList<int>{1, 2, 3, 4, 5}));
    // The user checks the sixth: refused with the warning.
    AnswerMessage(Messages);
    form->clbWareLink->SetChecked(5, true);
    form->clbWareLinkClickCheck(5);
    EXPECT_EQ(Messages, QStringList{S("You can only select a maximum of 5 ware link groups!")});
    EXPECT_FALSE(form->clbWareLink->Checked(5));
    EXPECT_EQ(form->CheckedWareLinkGroups().size(), TFoodPlan::MaxWareLinkGroups);
    // Five groups take every slot; the headings carry each group's first letter.
    ASSERT_NE(form->PrepareNew(), nullptr);
    for (int g = 1; g <= TFoodPlan::MaxWareLinkGroups; ++g)
        for (int d = 1; d <= TFoodPlan::DaysInWeek; ++d)
            EXPECT_EQ(form->DetailField(TFoodPlan::SlotIndex(g, d))->DataField(), TFoodPlan::DayGroupField(d, g));
    const QString pdf = PdfText(*form, "food_plan_five");
    const QStringList lines = pdf.split(QLatin1Char('\n'));
    const QString letters = S("B D T S L ").repeated(TFoodPlan::DaysInWeek).trimmed();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.simplified() == letters; })) << pdf.toStdString();

    // "None" unchecks all: no report, the no-data message.
    Messages.clear();
    form->btnWareNone->click();
    EXPECT_TRUE(form->CheckedWareLinkGroups().isEmpty());
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});

    // "WareLinkGroup" keeps the checked identifiers and brings them back.
    form->clbWareLink->SetChecked(1, true);
    form->clbWareLink->SetChecked(4, true);
    TPropSaveFile file;
    form->PropSaveMain1SaveProperties(file, S("ReportsFoodPlan"));
    EXPECT_EQ(file.ReadString(S("ReportsFoodPlan"), S("WareLinkGroup"), QString()), S("2,5"));
    form->btnWareAll->click();
    form->PropSaveMain1ReadProperties(file, S("ReportsFoodPlan"));
    EXPECT_EQ(form->CheckedWareLinkGroups(), (QList<int>{2, 5}));
    WareLinkGroupFX::TUnitController::Finalization();
}

TEST_F(TFoodPlanReportTest, ADateSelectsItsWeekAndTheCalendarFollows)
{
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    QList<QDate> fromCalls, toCalls;
    form->OnUpdateFromDate = [&](QObject*, TDateTime ADate) { fromCalls << QDateFromDateTime(ADate); };
    form->OnUpdateToDate = [&](QObject*, TDateTime ADate) { toCalls << QDateFromDateTime(ADate); };
    const QDate wednesday(2025, 3, 19), tuesday(2025, 3, 25);
    ASSERT_EQ(wednesday.dayOfWeek(), 3);
    form->SetFromDate(DateTimeFromQDate(wednesday));
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(2025, 3, 17));
    form->SetToDate(DateTimeFromQDate(tuesday));
    // The Tuesday's week: Monday 24 to Sunday 30 March, to its last moment.
    EXPECT_EQ(form->GetFromDate().Value(), DateTimeFromQDate(QDate(2025, 3, 24)).Value());
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), QDate(2025, 3, 30));
    EXPECT_GT(form->GetToDate().Value(), DateTimeFromQDate(QDate(2025, 3, 30)).Value() + 0.999);
    EXPECT_EQ(fromCalls, (QList<QDate>{QDate(2025, 3, 17), QDate(2025, 3, 24)}));
    EXPECT_EQ(toCalls, (QList<QDate>{QDate(2025, 3, 23), QDate(2025, 3, 30)}));
    EXPECT_EQ(form->lblWeek->text(), S("13"));
    EXPECT_EQ(form->lblFromDate->text(), DateToStr(DateTimeFromQDate(QDate(2025, 3, 24))));
    EXPECT_EQ(form->lblToDate->text(), DateToStr(DateTimeFromQDate(QDate(2025, 3, 30))));
    // A week across the new year: ISO week 1 of 2026 starts on 29 December 2025.
    form->SetFromDate(DateTimeFromQDate(QDate(2026, 1, 1)));
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(2025, 12, 29));
    EXPECT_EQ(form->lblWeek->text(), S("1"));
    // The defaults: the system date a Friday, so its date plus six days lies in the next week.
    form->SetFormComponents();
    const QDate today = TDemoFixture::DefaultToday();
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), today.addDays(6).addDays(1 - today.addDays(6).dayOfWeek()));
    EXPECT_TRUE(form->rbSortByArrName->isChecked());
    EXPECT_TRUE(form->cbConfirmed->isChecked());
    EXPECT_FALSE(form->cbXCancelled->isChecked() || form->cbNoShow->isChecked());
}

TEST_F(TFoodPlanReportTest, NoStatusCountsEveryStatusAndALineCountsOnce)
{
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    const QString groupCSV = S("%1,%2").arg(LinkBreakfast).arg(LinkDinner);
    const struct {
        const char* Case;
        TFoodPlan::TStatusChoice Choice;
        const char* Statuses;
    } cases[] = {{"all", TFoodPlan::TStatusChoice::scAll, "0,1,2,3,4,5,6,7,8"},
                 {"default", TFoodPlan::TStatusChoice::scDefault, "0,1,2,3,4,5,6"},
                 {"none", TFoodPlan::TStatusChoice::scNone, ""}};
    std::map<QString, TCells> byCase;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        form->SelectStatus(c.Choice);
        EXPECT_EQ(form->StatusCSV(), S(c.Statuses));
        ASSERT_NE(form->PrepareNew(), nullptr);
        byCase[S(c.Case)] = Planned(*form);
        EXPECT_EQ(byCase[S(c.Case)], Plain(groupCSV, S(c.Statuses), AllTypes()));
    }
    EXPECT_EQ(byCase[S("none")], byCase[S("all")]);
    // Cancelled bookings keep their dinner: the default leaves them out.
    EXPECT_NE(byCase[S("default")], byCase[S("all")]);

    // Every room typed ("A"): the select returns a line once per guest it is linked to, the
    // plan counts it once.
    form->SelectStatus(TFoodPlan::TStatusChoice::scDefault);
    form->btnRoomsAll->click();
    EXPECT_FALSE(form->edRoomNumber->text().isEmpty());
    const QString keys = form->GetRoomNumberCSV();
    ASSERT_FALSE(keys.isEmpty());
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Planned(*form), Plain(groupCSV, S("0,1,2,3,4,5,6"), AllTypes(), keys));
    TArrangementLineFX& lines = *form->Lines();
    QSet<int> distinct;
    int rows = 0;
    for (lines.First(); !lines.Eof(); lines.Next(), ++rows)
        distinct.insert(lines.FieldByName(S("ArrangementLineNumber"))->AsInteger());
    EXPECT_GT(rows, distinct.size()) << "some line comes more than once";
    // "N" empties the rooms; a typed room that does not exist selects nothing.
    form->btnRoomsNone->click();
    EXPECT_TRUE(form->edRoomNumber->text().isEmpty());
    EXPECT_TRUE(form->GetRoomNumberCSV().isEmpty());
    form->edRoomNumber->setText(S("99999"));
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});
}

}   // namespace
