// Small windows on the standard and the list report bases, on the offscreen platform over
// the demo hotel: the criteria panels and their layout, the type and status code lists and
// texts, the export header, Today and Tomorrow, the hall-number filter and the spreadsheet
// format switch.
#include "tests/Units/reportframework/ReportWindowTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/data/BaseXX.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/shell/FormChildBase.h"
#include "Units/foundation/SearchKL.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class TRoomStatusForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    using TStandardReportModulForm_W10::TStandardReportModulForm_W10;
    int DateChanges = 0;
protected:
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};

class TArrivalsForm : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    using TADIListsStandardMDIForm_W10::TADIListsStandardMDIForm_W10;
};

class ReportBasesTest : public TReportWindowTest {
protected:
    void SetUp() override
    {
        TReportWindowTest::SetUp();
        GetFileInfo()->Init({});
    }

    template <typename T>
    T* Open(const char* AKey)
    {
        auto* form = TFormVelkado::Create<T>(nullptr, S(AKey));
        QMdiSubWindow* sub = Area->addSubWindow(form);
        sub->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
};

TEST_F(ReportBasesTest, PanelsStandSideBySideOrAloneByTheMenuButtons)
{
    auto* form = Open<TRoomStatusForm>("ReportsRoomStatus");
    TReportCriteriaPanels* c = form->Criteria();
    SaveScreenshot(form->grab().toImage(), S("report_standard_base"));
    // All: the four unstacked panels with equal gaps over the visible width of the area,
    // Status under Period at 224.
    const int area = c->PanelScroll()->viewport()->width();
    const int widths = c->PeriodPanel()->width() + c->DisplayPanel()->width() + c->SortByPanel()->width() +
                       c->FilterPanel()->width();
    const double gap = std::max(0, area - widths) / 5.0;
    EXPECT_EQ(c->PeriodPanel()->pos(), QPoint(int(std::round(gap / 2)), 30));
    EXPECT_EQ(c->StatusPanel()->pos(), QPoint(c->PeriodPanel()->x(), 224));
    EXPECT_NEAR(c->DisplayPanel()->x() - c->PeriodPanel()->x() - c->PeriodPanel()->width(), gap, 1.0);
    EXPECT_NEAR(c->FilterPanel()->x() - c->SortByPanel()->x() - c->SortByPanel()->width(), gap, 1.0);
    for (QScrollArea* p : {c->PeriodPanel(), c->StatusPanel(), c->DisplayPanel(), c->SortByPanel(), c->FilterPanel()})
        EXPECT_TRUE(p->isVisible()) << p->objectName().toStdString();

    // The Status header label alone: only the Status panel, first slot, top 30, marked.
    QTest::mouseClick(c->HeaderLabel(TUsageType::utStatus), Qt::LeftButton);
    EXPECT_TRUE(c->StatusPanel()->isVisible());
    for (QScrollArea* p : {c->PeriodPanel(), c->DisplayPanel(), c->SortByPanel(), c->FilterPanel()})
        EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
    EXPECT_EQ(c->StatusPanel()->pos(), QPoint(int(std::round(gap / 2)), 30));
    EXPECT_TRUE(c->InfoSelected(TUsageType::utStatus));
    EXPECT_TRUE(c->MenuButton(TUsageType::utStatus)->isChecked());
    c->MenuButton(TUsageType::utAll)->click();
    EXPECT_FALSE(c->InfoSelected(TUsageType::utStatus));
    EXPECT_FALSE(c->MenuButton(TUsageType::utStatus)->isChecked());

    // Narrower than the four panels together: they wrap into further rows, each within the
    // width, so that the area never scrolls sideways; Status stays under Period.
    const int narrow = widths - 300;
    c->sPanel2()->setFixedWidth(narrow);
    c->MenuButton(TUsageType::utAll)->click();
    const QList<QScrollArea*> panels{c->PeriodPanel(), c->StatusPanel(), c->DisplayPanel(), c->SortByPanel(),
                                     c->FilterPanel()};
    for (QScrollArea* p : panels) {
        EXPECT_GE(p->x(), 0) << p->objectName().toStdString();
        EXPECT_LE(p->x() + p->width(), narrow) << p->objectName().toStdString();
        EXPECT_LE(p->y() + p->height(), c->sPanel2()->minimumHeight()) << p->objectName().toStdString();
    }
    EXPECT_EQ(c->PeriodPanel()->y(), 30);
    EXPECT_EQ(c->StatusPanel()->x(), c->PeriodPanel()->x());
    EXPECT_GT(c->StatusPanel()->y(), c->PeriodPanel()->y() + c->PeriodPanel()->height());
    EXPECT_GT(c->FilterPanel()->y(), c->PeriodPanel()->y());
    EXPECT_LE(c->sPanel2()->minimumWidth(), narrow);
    for (int i = 0; i < panels.size(); ++i)
        for (int j = i + 1; j < panels.size(); ++j)
            EXPECT_FALSE(panels[i]->geometry().intersects(panels[j]->geometry()))
                << panels[i]->objectName().toStdString() << " " << panels[j]->objectName().toStdString();
}

TEST_F(ReportBasesTest, StandardPeriodEventAndSpreadsheetFormat)
{
    auto* form = Open<TRoomStatusForm>("ReportsRoomStatus");
    EXPECT_EQ(form->FromDate(), THotelSetupTX::SystemDateGet());
    // Without a handler the date is only stored.
    form->SetFromDate(TDateTime(45000));
    EXPECT_EQ(form->FromDate(), TDateTime(45000));
    form->OnChangeDate = [&](QObject*) { ++form->DateChanges; };
    form->SetToDate(TDateTime(45001));
    EXPECT_EQ(form->DateChanges, 1);

    form->rbExcelFormatNew()->setChecked(true);
    form->SetReportOutputType(TReportOutputType::rotExcel);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(form->ReportOutputType(), TReportOutputType::rotExcelData);
    EXPECT_TRUE(form->IsNewExcelDataFormat());
    EXPECT_FALSE(form->IsExcelFormat());
    // A window without the format choice never switches.
    form->rbExcelFormatOld()->hide();
    form->SetReportOutputType(TReportOutputType::rotExcel);
    form->PrepareNew();
    EXPECT_EQ(form->ReportOutputType(), TReportOutputType::rotExcel);
}

TEST_F(ReportBasesTest, ListCodesTextsAndExportHeader)
{
    auto* form = Open<TArrivalsForm>("ReportsArrivalsList");
    SaveScreenshot(form->grab().toImage(), S("report_list_base"));
    // Created with the default statuses and every type.
    EXPECT_EQ(form->GetStatusCSV(), S("-1, 0,4,1,2,3"));
    EXPECT_EQ(form->GetTypeCSV(), S("-1,0,1,5,3,4,2,6,7"));
    form->bbtnSelectAllStatusClick(true);
    EXPECT_EQ(form->GetStatusCSV(), S("-1, 0,4,1,2,3,5,6,7,8"));
    form->bbtnSelectAllStatusClick(false);
    EXPECT_EQ(form->GetStatusCSV(), S("-1"));
    EXPECT_EQ(form->GetStatusText(), S("Status"));
    // Each status alone gives its code.
    const struct {
        QCheckBox* Toggle;
        int Code;
    } statuses[] = {{form->cbConfirmed, 0},  {form->cbProvisional, 1}, {form->cbGuaranteed, 2},
                    {form->cbWaitingList, 3}, {form->cbTentativ, 4},    {form->cbInHouse, 5},
                    {form->cbOutOfHouse, 6},  {form->cbXCancelled, 7},  {form->cbNoShow, 8}};
    for (const auto& s : statuses) {
        form->bbtnSelectAllStatusClick(false);
        s.Toggle->setChecked(true);
        EXPECT_EQ(form->GetStatusCSV(), S("-1, %1").arg(s.Code)) << s.Toggle->objectName().toStdString();
    }
    form->bbtnSelectAllStatusClick(false);
    form->cbInHouse->setChecked(true);
    form->cbOutOfHouse->setChecked(true);
    EXPECT_EQ(form->GetStatusText(), S("Status: In-House, Out of Hous"));

    form->bbtnSelectAllTypesClick(false);
    EXPECT_EQ(form->GetTypeCSV(), S("-1"));
    EXPECT_EQ(form->GetTypeText(), S("Type"));
    form->cbSingle->setChecked(true);
    form->cbDayRoom->setChecked(true);
    EXPECT_EQ(form->GetTypeCSV(), S("-1,0,5"));
    EXPECT_EQ(form->GetTypeText(), S("Type: ") + form->cbSingle->text().trimmed().left(10) + S(", ") +
                                       form->cbDayRoom->text().trimmed().left(10));
    // A hidden "other" type is left out even when checked.
    form->cbOther1->setChecked(true);
    form->cbOther1->hide();
    EXPECT_EQ(form->GetTypeCSV(), S("-1,0,5"));

    const QString header = TADIListsStandardMDIForm_W10::HeaderForExportFile();
    EXPECT_EQ(header.count(QLatin1Char(',')) + 1, 74);
    EXPECT_TRUE(header.startsWith(S("\"Hotel\",\"CustomerNumber\",\"Gender\",\"FirstName\"")));
    EXPECT_TRUE(header.endsWith(S("\"Status\",\"Campaign\"")));
    SetSetting(TSetting::hsExportExcludeGDPRFields, S("1"));
    const QString withoutGdpr = TADIListsStandardMDIForm_W10::HeaderForExportFile();
    EXPECT_EQ(withoutGdpr.count(QLatin1Char(',')) + 1, 64);
    EXPECT_TRUE(withoutGdpr.startsWith(S("\"Hotel\",\"CustomerNumber\",\"Gender\",\"ZipCode\"")));
}

TEST_F(ReportBasesTest, ListPeriodHallCriteriaAndStoredKeys)
{
    auto* form = Open<TArrivalsForm>("ReportsArrivalsList");
    QList<TDateTime> pushed;
    form->OnUpdateFromDate = [&](QObject*, TDateTime d) { pushed << d; };
    form->OnUpdateToDate = [&](QObject*, TDateTime d) { pushed << d; };
    form->findChild<QPushButton*>(S("bbtnTomorrow"))->click();
    const TDateTime tomorrow = IncDay(THotelSetupTX::SystemDateGet(), 1);
    EXPECT_EQ(form->FromDate(), tomorrow);
    EXPECT_EQ(form->ToDate(), tomorrow);
    EXPECT_EQ(pushed, (QList<TDateTime>{tomorrow, tomorrow}));
    EXPECT_EQ(form->lblFrom->text(), DateToStr(tomorrow));
    form->findChild<QPushButton*>(S("bbtnToday"))->click();
    EXPECT_EQ(form->ToDate(), THotelSetupTX::SystemDateGet());

    EXPECT_FALSE(form->pnlHallCriteria->isVisible());
    form->SetHallReport(true);
    form->Criteria()->MenuButton(TUsageType::utAll)->click();
    EXPECT_TRUE(form->pnlHallCriteria->isVisible());
    EXPECT_EQ(form->rbtn_Sort_RoomNumber->text(), S("Hall number"));
    form->editHallNumber->setFocus();
    QTest::keyClicks(form->editHallNumber, S("1a-2,b3"));
    EXPECT_EQ(form->editHallNumber->text(), S("1-2,3"));
}

// The number lists of every report window: digits, "," and blanks between the numbers and
// "-" in a range, typed or pasted; customer numbers the same without ranges.
TEST_F(ReportBasesTest, NumberListEditsTakeNumbersCommasBlanksAndRanges)
{
    auto* form = Open<TArrivalsForm>("ReportsArrivalsList");
    QLineEdit customers;
    form->AcceptCustomerNumbers(&customers);
    const struct {
        const char* Typed;
        const char* List;
        const char* Customers;
    } cases[] = {{"1, 3, 5-12", "1, 3, 5-12", "1, 3, 512"},
                 {"10,15", "10,15", "10,15"},
                 {"1;2 OR 1=1", "12  11", "12  11"},
                 {"7.5 -x", "75 -", "75 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        form->editHallNumber->clear();
        customers.clear();
        QTest::keyClicks(form->editHallNumber, S(c.Typed));
        QTest::keyClicks(&customers, S(c.Typed));
        EXPECT_EQ(form->editHallNumber->text(), S(c.List));
        EXPECT_EQ(customers.text(), S(c.Customers));
    }
    // A pasted text with anything else is refused whole; one made of the list's characters is taken.
    form->editHallNumber->setText(S("4"));
    form->editHallNumber->selectAll();
    form->editHallNumber->insert(S("1,2;DROP"));
    EXPECT_EQ(form->editHallNumber->text(), S("4"));
    form->editHallNumber->selectAll();
    form->editHallNumber->insert(S("1, 2-3"));
    EXPECT_EQ(form->editHallNumber->text(), S("1, 2-3"));
    // Backspace still edits.
    QTest::keyClick(form->editHallNumber, Qt::Key_Backspace);
    EXPECT_EQ(form->editHallNumber->text(), S("1, 2-"));
    EXPECT_TRUE(form->ValidHallChars().contains(QChar(8)));
    EXPECT_TRUE(form->ValidCustomerNumberChars().contains(QChar(8)));
}

TEST_F(ReportBasesTest, DigitalReportsButtonFollowsTheHotelSettingAndSaysItIsNotThereYet)
{
    auto* off = Open<TRoomStatusForm>("ReportsRoomStatus");
    EXPECT_FALSE(off->Criteria()->ReportAutomationButton()->isEnabled());
    SetSetting(TSetting::hsReportAutomationEnable, S("1"));
    auto* on = Open<TArrivalsForm>("ReportsArrivalsList");
    ASSERT_TRUE(on->Criteria()->ReportAutomationButton()->isEnabled());
    QStringList messages;
    TReportBuilderComponent::SetMessageSink([&](const QString& m) { messages << m; });
    on->Criteria()->ReportAutomationButton()->click();
    TReportBuilderComponent::SetMessageSink({});
    EXPECT_EQ(messages, QStringList{ReportFormTexts::ReportAutomationNotAvailable()});
}

// An editing unit whose data the test changes, saves and discards.
class TNotesXX : public TBaseXX {
public:
    TNotesXX() : TBaseXX(nullptr, false) {}
    bool Changed = false;
    int Saves = 0, Discards = 0;
    bool GetModified() override { return Changed; }
    void DiscardData() override
    {
        ++Discards;
        Changed = false;
    }
    bool SaveData(bool) override
    {
        ++Saves;
        Changed = false;
        return true;
    }
    bool SaveAndKeepData(bool, bool) override { return SaveData(false); }
};

// A data window of the report module: its own question, the program part's caption.
class TNotesForm : public TFormChild {
    Q_OBJECT
public:
    explicit TNotesForm(QWidget* AOwner = nullptr) : TFormChild(AOwner)
    {
        SetSaveQuestion(SearchKL::SaveChangesBeforeClosing);
        SetChildCaptionColor(false);
    }
};

TEST_F(ReportBasesTest, ChildWindowAsksBeforeChangesAreLost)
{
    QStringList questions;
    int answer = mrCancel;
    TFormChildBase::SetAskSave([&](QWidget*, const QString& q) {
        questions << q;
        return answer;
    });
    auto* form = TFormVelkado::Create<TNotesForm>(nullptr);
    auto* xx = new TNotesXX;
    form->SetXX(xx);
    form->lblTitle()->SetTitleCaption(S("Calendar notes"));
    form->UpdateHotelBox({}, true);
    QMdiSubWindow* sub = Area->addSubWindow(form);
    sub->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    SaveScreenshot(form->grab().toImage(), S("report_child_window"));
    EXPECT_EQ(TFormChildBase::LocateMdiInstance<TNotesForm>(nullptr, true), form);
    EXPECT_EQ(form->bbSaveClose()->text(), S("Save/Close"));

    // Cancel keeps the window and its changes.
    xx->Changed = true;
    QPointer<TNotesForm> alive(form);
    form->bbClose()->click();
    EXPECT_EQ(questions, QStringList{S("Save changes before closing?")});
    ASSERT_TRUE(alive);
    EXPECT_TRUE(xx->Changed);
    EXPECT_EQ(xx->Discards, 0);

    // Save keeps the window and the data saved.
    form->bbSave()->click();
    EXPECT_EQ(xx->Saves, 1);
    EXPECT_FALSE(xx->Changed);

    // No discards and closes, without another question when nothing changed.
    xx->Changed = true;
    answer = mrNo;
    form->bbClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(questions.size(), 2);
    TFormChildBase::SetAskSave({});
}

}   // namespace

#include "ReportBasesTest.moc"
