// The automation job list on the small demo hotel with a second hotel beside it: which jobs
// the program parts and the hotel box list (checked against plain selects), the columns'
// texts, the manual run of the marked jobs with its messages and job-log rows, the work
// list's print, preview and custom period, what a read-only user may do, deleting a job,
// and the job picker.
#include "tests/Units/automation/JobWindowTestSupport.h"
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/support/ExternalReaders.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/GridFindPanel.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/automation/ReportAutomationCustomerXTabFX.h"
#include "Units/automation/ReportAutomationFTPSettingFX.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportAutomationPattern.h"
#include "Units/automation/ReportAutomationSelect.h"
#include "Units/automation/ReportAutomationSetup.h"
#include "Units/automation/ReportAutomationXX.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/automation/ReportGeneratorOutput.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/settings/InsertedRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

using W = TReportAutoPatternFrm;
using RAKind = TReportAutomationReportType;
using RAExport = TReportAutomationExportType;

// The first kind of ASet that is in none of AOthers.
RAKind KindOf(const TReportAutomationReportTypeSet& ASet, std::initializer_list<const TReportAutomationReportTypeSet*> AOthers)
{
    for (int k = 0; k < int(ReportAutomationReportTypeCount); ++k)
        if (ASet.Contains(RAKind(k)) && std::none_of(AOthers.begin(), AOthers.end(), [k](auto* AOther) { return AOther->Contains(RAKind(k)); }))
            return RAKind(k);
    return RAKind(0);
}

class JobListWindowTest : public TGuiDbTest {
protected:
    static constexpr int HotelB = 14;
    static constexpr int CustomerB = 90014;
    static constexpr int DepartmentB = 9014;
    static inline const QString HotelBName = S("Harbour Hotel");
    static constexpr int ReportsArea = int(TProgramPart::ppReports);

    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid() && FOut.isValid() && FTemp.isValid());
        FTmpDir = std::make_unique<TScopedEnv>("TMPDIR", FTemp.path());
        TGuiDbTest::SetUp();
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        ReportsKind = KindOf(ReportsModuleReportTypes, {&DigitalExportReportTypes, &CashierReportTypes});
        ExportKind = KindOf(DigitalExportReportTypes, {&ReportsModuleReportTypes, &CashierReportTypes});
        CashierKind = KindOf(CashierReportTypes, {&ReportsModuleReportTypes, &DigitalExportReportTypes});
        AddHotel(CustomerB, HotelB, HotelBName);
        Manager = UserId(S("MANAGER"));
        // The manager works in the second hotel too, so his hotel box offers all hotels.
        Execute(S("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name, SortNumber, MarkAsDeleted) "
                  "VALUES (%1, '1', %2, 'Reception', 1, 0)")
                    .arg(DepartmentB)
                    .arg(HotelB));
        Execute(S("INSERT INTO PersonelHotelXTab (FK_UserIdNumber, FK_HotelCustomerNumber) VALUES (%1, %2)").arg(Manager).arg(CustomerB));
        Execute(S("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)").arg(Manager).arg(DepartmentB));
        TCustomerFX::ResetSharedHotels();
        SignIn(S("MANAGER"));
        CustomerA = GetLoginSMX().HotelCustomerNumber();
        HotelAName = Query(S("SELECT LastName FROM Customer WHERE CustomerNumber = %1").arg(CustomerA)).Value(0, 0).AsString();
        Pattern = QueryInt(S("SELECT MIN(FK_RecurringPatternId) FROM RecurringRule WHERE RuleType = %1")
                               .arg(int(TRecurringRule::rtReportAutomationSchedule)));
        ASSERT_GT(Pattern, 0) << "the demo has a schedule pattern";
        // Every kind's report is the test's own, its period noted.
        TReportGenerator::TSteps steps = TReportGenerator::Steps();
        ASSERT_TRUE(steps.OutputReportFile && steps.PrintReport);
        steps.PrepareReportWindow = nullptr;
        steps.CreateReportWindow = [this](TReportGenerator& AGenerator) -> std::unique_ptr<TqxhReportMDIForm_W10> {
            std::unique_ptr<TJobWindow> window(TFormVelkado::Create<TJobWindow>(nullptr, S("ReportsJobListTest")));
            window->OnPrepare = [this, &AGenerator]() -> TppReport* {
                Periods << std::pair{QDateFromDateTime(AGenerator.FromDate()), QDateFromDateTime(AGenerator.ToDate())};
                return SmallReport();
            };
            return window;
        };
        TReportGenerator::SetSteps(steps);
        TReportGeneratorOutput::SetFileOpener([this](const QString& AFileName) { Opened << AFileName; });
    }

    void TearDown() override
    {
        if (Window)
            Window->close();
        Window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TReportGeneratorOutput::SetFileOpener({});
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        TReportGenerator::SetSteps({});
        TGuiDbTest::TearDown();
        FTmpDir.reset();
    }

    // One line of text; the print dialog is the test's.
    TppReport* SmallReport()
    {
        Rows.Close();
        Rows.FieldDefs().Clear();
        Rows.FieldDefs().Add(S("Line"), TFieldType::ftString, 40);
        Rows.CreateDataSet();
        Rows.AppendRecord({S("job list line")});
        Rows.MergeChangeLog();
        Report = std::make_unique<TppReport>();
        Report->SetName(S("ppJobList"));
        Report->SetDataPipeline(&Pipeline);
        Report->Detail().SetHeight(6);
        Report->Detail().AddDBText(S("Line"), 0, 0, 80);
        Report->OnPrintDialog = [this](TppPrintDialogChoice& AChoice) {
            Dialogs << AChoice.PrinterName;
            return false;
        };
        return Report.get();
    }

    struct TJob {
        QString Name;
        RAKind Kind = RAKind::rartArrivalsRooms;   // the tests name a kind of a group
        QList<int> Hotels;
        bool WorkList = false;
        int UserIdNumber = 0;   // 0: the manager
        int FTPSetting = -1;    // below 0: none
        RAExport Export = RAExport::raetFile;
    };

    // A job as the set-up window stores it, through the data classes.
    int AddJob(const TJob& AJob) const
    {
        TDbState* state = TXState::Get(S("JobListWindowTest.AddJob"), nullptr, true);
        try {
            TReportAutomationFX fx(nullptr, state);
            fx.Insert();
            fx.Properties->SetName(AJob.Name);
            fx.Properties->SetBasedOnReport(int(AJob.Kind));
            fx.Properties->SetFK_DSLUserIdNumber(AJob.UserIdNumber ? AJob.UserIdNumber : Manager);
            fx.Properties->SetExportType(int(AJob.Export));
            fx.Properties->SetExportName(FOut.path());
            fx.Properties->SetMailType(int(TReportAutomationMailType::ramtPDF));
            fx.Properties->SetScheduleType(int(TReportAutomationRecurringType::rarptPattern));
            fx.Properties->SetFK_RecurringPatternId(Pattern);
            fx.Properties->SetDateType(int(TReportAutomationDateType::radtToday));
            fx.Properties->SetActive(true);
            fx.Properties->SetAllowOverwriteExisting(true);
            fx.Properties->SetIsWorkList(AJob.WorkList);
            if (AJob.FTPSetting >= 0)
                fx.Properties->SetFK_ReportAutomationFTPSetting(AJob.FTPSetting);
            const int job = ExecInsert(fx, S("AddJob"));
            for (int hotel : AJob.Hotels) {
                TReportAutomationCustomerXTabFX link(nullptr, state);
                link.Insert();
                link.Properties->SetFK_ReportAutomationId(job);
                link.Properties->SetFK_CustomerNumber(hotel);
                link.ExecSQL(false, true);
            }
            TXState::Drop(state, true);
            return job;
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }

    // The window as the main window makes it, for the login hotel.
    W& Open(bool AWorkList)
    {
        if (Window)
            Window->close();
        auto xx = std::make_unique<TReportAutomationXX>();
        xx->LoadData(CustomerA, AWorkList);
        Window.reset(TFormVelkado::Create<W>());
        Window->SetXX(xx.release());
        Window->resize(1366, 768);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        return *Window;
    }

    static QString Cell(W& AWindow, int ARow, const QString& AField)
    {
        TDBTableView* view = AWindow.JobView();
        return GridCellText(view, view->model()->index(ARow, view->ColumnOfField(AField)));
    }

    static QStringList Names(W& AWindow)
    {
        QStringList names;
        for (int r = 0; r < AWindow.JobView()->model()->rowCount(); ++r)
            names << Cell(AWindow, r, S("Name"));
        names.sort();
        return names;
    }

    static int RowOf(W& AWindow, const QString& AName)
    {
        for (int r = 0; r < AWindow.JobView()->model()->rowCount(); ++r)
            if (Cell(AWindow, r, S("Name")) == AName)
                return r;
        return -1;
    }

    // The user's tick in column "Run".
    static void Mark(W& AWindow, const QString& AName)
    {
        TDBTableView* view = AWindow.JobView();
        const int row = RowOf(AWindow, AName);
        ASSERT_GE(row, 0) << AName.toStdString();
        const QModelIndex cell = view->model()->index(row, view->ColumnOfField(S("Selected")));
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        ASSERT_TRUE(view->model()->index(row, view->ColumnOfField(S("Selected"))).data(Qt::EditRole).toString() == S("True"))
            << AName.toStdString();
    }

    // The program parts checked by their tags, then the box closed as the user closes it.
    static void CheckParts(W& AWindow, const QList<int>& ATags)
    {
        TCheckedComboBox* box = AWindow.cxccbProgramPart;
        for (int i = 0; i < box->Count(); ++i)
            box->SetChecked(i, ATags.contains(box->Objects(i)));
        AWindow.cxccbProgramPartPropertiesCloseUp();
    }

    // The names of the login hotel's jobs (or every hotel's, for 0) of the kinds, by a plain select.
    QStringList NamesBySql(const TReportAutomationReportTypeSet& AKinds, int ACustomer) const
    {
        QStringList kinds;
        for (int k = 0; k < int(ReportAutomationReportTypeCount); ++k)
            if (AKinds.Contains(RAKind(k)))
                kinds << QString::number(k);
        QString sql = S("SELECT DISTINCT ra.Name FROM ReportAutomation ra");
        if (ACustomer > 0)
            sql += S(" JOIN ReportAutomationCustomerXTab x ON x.FK_ReportAutomationId = ra.PK_ReportAutomationId "
                     "AND x.FK_CustomerNumber = %1").arg(ACustomer);
        if (!kinds.isEmpty())
            sql += S(" WHERE ra.BasedOnReport IN (%1)").arg(kinds.join(u','));
        QStringList names;
        for (const auto& row : Query(sql).Rows)
            names << row.at(0).AsString();
        names.sort();
        return names;
    }

    int Count(const QString& ASql) const { return QueryInt(ASql); }

    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
    QTemporaryDir FOut;
    QTemporaryDir FTemp;
    std::unique_ptr<TScopedEnv> FTmpDir;
    std::unique_ptr<W> Window;
    int Manager = 0;
    int CustomerA = 0;
    int Pattern = 0;
    QString HotelAName;
    QList<std::pair<QDate, QDate>> Periods;
    QStringList Dialogs, Opened;
    TClientDataSet Rows;
    TppDBPipeline Pipeline{&Rows, S("plJobList")};
    std::unique_ptr<TppReport> Report;
    // A kind of each group that is in neither of the others; the sets are made at start-up.
    RAKind ReportsKind {}, ExportKind {}, CashierKind {};
};


TEST_F(JobListWindowTest, TheProgramPartsAndTheHotelBoxChooseTheJobsAndTheColumnsShowTheirTexts)
{
    const int target = [this] {
        TDbState* state = TXState::Get(S("JobListWindowTest.FTP"), nullptr, true);
        TReportAutomationFTPSettingFX fx(nullptr, state);
        fx.Insert();
        fx.Properties->SetName(S("Office FTP"));
        fx.Properties->SetHost(S("127.0.0.1"));
        const int id = ExecInsert(fx, S("AddFTPTarget"));
        TXState::Drop(state, true);
        return id;
    }();
    AddJob({.Name = S("Arrivals A"), .Kind = ReportsKind, .Hotels = {CustomerA}, .FTPSetting = target});
    AddJob({.Name = S("Export A"), .Kind = ExportKind, .Hotels = {CustomerA, CustomerB}, .FTPSetting = 4711});
    AddJob({.Name = S("Cashier A"), .Kind = CashierKind, .Hotels = {CustomerA}});
    AddJob({.Name = S("Arrivals B"), .Kind = ReportsKind, .Hotels = {CustomerB}});
    W& window = Open(false);
    EXPECT_EQ(window.windowTitle(), S("Digital Reports"));

    // "Reports" and "Digital Export" checked at start.
    TCheckedComboBox* parts = window.cxccbProgramPart;
    ASSERT_EQ(parts->Count(), 5);
    EXPECT_EQ(parts->Objects(3), int(TProgramPart::ppReports));
    EXPECT_EQ(parts->Objects(4), W::DigitalExportTag);
    EXPECT_EQ(parts->Items().at(4), S("Digital Export"));
    EXPECT_TRUE(parts->IsChecked(3) && parts->IsChecked(4));
    EXPECT_FALSE(parts->IsChecked(0) || parts->IsChecked(1) || parts->IsChecked(2));
    const TReportAutomationReportTypeSet reportsAndExports = ReportsModuleReportTypes + DigitalExportReportTypes;
    EXPECT_EQ(Names(window), NamesBySql(reportsAndExports, CustomerA));
    EXPECT_EQ(Names(window), (QStringList{S("Arrivals A"), S("Export A")}));

    // The columns' texts.
    const int arrivals = RowOf(window, S("Arrivals A"));
    const int exports = RowOf(window, S("Export A"));
    EXPECT_EQ(Cell(window, arrivals, S("BasedOnReport")), ReportAutomationReportTypeNames[std::size_t(ReportsKind)]);
    EXPECT_EQ(Cell(window, arrivals, S("ExportType")), ReportAutomationExportTypeNames[std::size_t(RAExport::raetFile)]);
    EXPECT_EQ(Cell(window, arrivals, S("MailType")), S("PDF"));
    EXPECT_EQ(Cell(window, arrivals, S("ScheduleType")),
              ReportAutomationRecurringTypeNames[std::size_t(TReportAutomationRecurringType::rarptPattern)]);
    EXPECT_EQ(Cell(window, arrivals, S("DateType")), ReportAutomationDateTypeNames[std::size_t(TReportAutomationDateType::radtToday)]);
    EXPECT_EQ(Cell(window, arrivals, S("FK_DSLUserIdNumber")), S("Mette"));
    const QString pattern = TRecurringPatternFX::GetPatternString(Pattern, false);
    ASSERT_FALSE(pattern.isEmpty());
    EXPECT_EQ(Cell(window, arrivals, S("FK_RecurringPatternId")), pattern);
    EXPECT_EQ(Cell(window, arrivals, S("FK_ReportAutomationFTPSetting")), S("Office FTP"));
    EXPECT_EQ(Cell(window, exports, S("FK_ReportAutomationFTPSetting")), S("4711"));
    EXPECT_EQ(Cell(window, arrivals, S("HotelCustomerNumberCSV")), HotelAName);
    EXPECT_EQ(Cell(window, exports, S("HotelCustomerNumberCSV")), HotelAName + S(", ") + HotelBName);
    // The captions in order; the hidden fields hidden.
    QHeaderView* header = window.JobView()->header();
    QStringList shown;
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            shown << window.JobView()->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{S("Report name"), S("Based on report"), S("User ID"), S("Export type"), S("Export name"),
                                  S("File type"), S("Schedule"), S("Schedule name"), S("Date type"), S("Active"),
                                  S("FTP Settings"), S("Allow overwrite"), S("Hotels"), S("Run")}));
    // Only "Run" is edited.
    for (int c = 0; c < window.JobView()->model()->columnCount(); ++c)
        EXPECT_EQ(window.JobView()->ColumnEditable(c), c == window.JobView()->ColumnOfField(S("Selected"))) << c;
    SaveScreenshot(window.grab().toImage(), S("job_list_digital_reports"));

    // No program part checked: every kind.
    CheckParts(window, {});
    EXPECT_EQ(Names(window), NamesBySql({}, CustomerA));
    EXPECT_EQ(Names(window).size(), 3);
    // "Digital Export" alone: its kinds only.
    CheckParts(window, {W::DigitalExportTag});
    EXPECT_EQ(Names(window), NamesBySql(DigitalExportReportTypes, CustomerA));
    EXPECT_EQ(Names(window), QStringList{S("Export A")});
    EXPECT_EQ(window.RepAutSet(), DigitalExportReportTypes);

    // The all-hotels entry: every hotel's jobs; the second hotel: its own.
    CheckParts(window, {int(TProgramPart::ppReports), W::DigitalExportTag});
    QComboBox* hotels = window.HotelBox();
    const int all = hotels->findText(S("<All>"));
    ASSERT_GE(all, 0);
    hotels->setCurrentIndex(all);
    window.HotelBoxChange(hotels);
    EXPECT_EQ(window.AutomationXX()->HotelCustomerNumber(), -1);
    EXPECT_EQ(Names(window), NamesBySql(reportsAndExports, 0));
    EXPECT_EQ(Names(window), (QStringList{S("Arrivals A"), S("Arrivals B"), S("Export A")}));
    EXPECT_EQ(Cell(window, RowOf(window, S("Arrivals B")), S("HotelCustomerNumberCSV")), HotelBName);
    hotels->setCurrentIndex(hotels->findData(HotelB));
    window.HotelBoxChange(hotels);
    EXPECT_EQ(Names(window), NamesBySql(reportsAndExports, CustomerB));
    EXPECT_EQ(Names(window), (QStringList{S("Arrivals B"), S("Export A")}));
}

TEST_F(JobListWindowTest, TheRunNamesTheFailedJobsLogsTheOthersAndClearsTheMarks)
{
    const int alpha = AddJob({.Name = S("Alpha"), .Kind = ReportsKind, .Hotels = {CustomerA}});
    // The job's user does not exist: the run cannot sign him in.
    const int broken = AddJob({.Name = S("Broken"), .Kind = ReportsKind, .Hotels = {CustomerA}, .UserIdNumber = 99999});
    W& window = Open(false);
    ASSERT_EQ(window.JobView()->model()->rowCount(), 2);
    EXPECT_EQ(window.btnRun->text(), S("Run"));
    EXPECT_FALSE(window.btnPreview->isVisible());
    EXPECT_FALSE(window.cbCustomPeriod->isVisible());

    // Nothing marked: the message, nothing run.
    {
        TModalDriver driver;
        driver.Answer(mrOk);
        window.btnRun->click();
        EXPECT_EQ(driver.Messages, QStringList{S("No Digital reports is selected.\r\nPlease select the reports you want to "
                                                  "generate by mark in column Run")});
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_TRUE(Periods.isEmpty());
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationLog")), 0);

    // Both marked, the second failing.
    Mark(window, S("Alpha"));
    Mark(window, S("Broken"));
    {
        TModalDriver driver;
        driver.Answer(mrOk);
        window.btnRun->click();
        EXPECT_EQ(driver.Messages, QStringList{S("Error generate the following Reports: \r\nBroken")});
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(Periods.size(), 1);
    // The first job's report was written; its run logged with no occurrence; the second has none.
    EXPECT_FALSE(QDir(FOut.path()).entryList({S("*.pdf")}, QDir::Files).isEmpty());
    const TDbResultSet runs = Query(S("SELECT l.FK_ReportAutomationId, v.Text, l.FK_RecurringPatternSpecifiedId, v.UserIdNumber "
                                      "FROM ReportAutomationLog l JOIN LogVelkado v ON v.LogNumber = l.FK_LogVelkadoId"));
    ASSERT_EQ(runs.RowCount(), 1);
    EXPECT_EQ(runs.Value(0, 0).AsInteger(), alpha);
    EXPECT_EQ(runs.Value(0, 1).AsString(), S("Report Alpha manually generated"));
    EXPECT_TRUE(runs.Value(0, 2).IsNull());
    EXPECT_EQ(runs.Value(0, 3).AsInteger(), Manager);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_ReportAutomationId = %1").arg(broken)), 0);
    // The marks are gone; the focused job's runs show beside the list.
    for (int r = 0; r < 2; ++r)
        EXPECT_NE(window.JobView()->model()->index(r, window.JobView()->ColumnOfField(S("Selected"))).data(Qt::EditRole).toString(),
                  S("True"));
    window.JobView()->setCurrentIndex(window.JobView()->model()->index(RowOf(window, S("Alpha")), 1));
    ASSERT_EQ(window.LogView()->model()->rowCount(), 1);
    EXPECT_EQ(window.LogView()->model()->index(0, window.LogView()->ColumnOfField(S("Text"))).data().toString(),
              S("Report Alpha manually generated"));
    window.JobView()->setCurrentIndex(window.JobView()->model()->index(RowOf(window, S("Broken")), 1));
    EXPECT_EQ(window.LogView()->model()->rowCount(), 0);

    // One marked and successful: the success message.
    Mark(window, S("Alpha"));
    TModalDriver driver;
    driver.Answer(mrOk);
    window.btnRun->click();
    EXPECT_EQ(driver.Messages, QStringList{S("Report(s) sucessfully generated")});
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_ReportAutomationId = %1").arg(alpha)), 2);
}

TEST_F(JobListWindowTest, TheWorklistPrintsOrPreviewsForTheCalendarsPeriodWhenAsked)
{
    AddJob({.Name = S("Not on the list"), .Kind = ReportsKind, .Hotels = {CustomerA}});
    AddJob({.Name = S("Morning list"), .Kind = ReportsKind, .Hotels = {CustomerA}, .WorkList = true,
            .Export = RAExport::raetMail});
    W& window = Open(true);
    EXPECT_EQ(window.windowTitle(), S("Worklist"));
    EXPECT_EQ(Names(window), QStringList{S("Morning list")});
    EXPECT_EQ(window.btnRun->text(), S("Print"));
    EXPECT_TRUE(window.btnPreview->isVisible());
    EXPECT_EQ(window.btnPreview->toolTip(), S("Preview as PDF"));
    EXPECT_TRUE(window.cbCustomPeriod->isVisible());
    for (QPushButton* hidden : {window.bbInsert(), window.bbEdit(), window.bbDelete(), window.bbSave(), window.bbSaveClose()})
        EXPECT_FALSE(hidden->isVisibleTo(&window)) << hidden->objectName().toStdString();
    SaveScreenshot(window.grab().toImage(), S("job_list_worklist"));
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());

    struct TCase {
        const char* Name;
        bool Preview;
        bool Custom;
        QDate From, To;   // the calendar's; invalid: never chosen
        QDate Expected;   // the period's first day (and last, when no range reaches the run)
    };
    const QDate from(2026, 5, 4), to(2026, 5, 9);
    const TCase cases[] = {
        {"print for the date type", false, false, from, to, today},
        {"print for the calendar", false, true, from, to, from},
        {"preview for the calendar", true, true, from, to, from},
        {"no range chosen yet", true, true, {}, {}, today},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Periods.clear();
        Dialogs.clear();
        Opened.clear();
        window.cbCustomPeriod->setChecked(c.Custom);
        window.SetFromDate(c.From.isValid() ? DateTimeFromQDate(c.From) : TDateTime());
        window.SetToDate(c.To.isValid() ? DateTimeFromQDate(c.To) : TDateTime());
        Mark(window, S("Morning list"));
        TModalDriver driver;
        driver.Answer(mrOk);
        (c.Preview ? window.btnPreview : window.btnRun)->click();
        EXPECT_EQ(driver.Messages, QStringList{S("Report(s) sucessfully generated")});
        ASSERT_EQ(Periods.size(), 1);
        EXPECT_EQ(Periods[0].first, c.Expected);
        EXPECT_EQ(Periods[0].second, c.Expected == from ? to : today);
        if (c.Preview) {
            // A PDF written and opened; no print dialog, no mail.
            EXPECT_TRUE(Dialogs.isEmpty());
            ASSERT_EQ(Opened.size(), 1);
            EXPECT_TRUE(Opened[0].endsWith(S(".pdf")));
            EXPECT_TRUE(externalreaders::RunReader(S("pdftotext"), {Opened[0], S("-")}).contains(S("job list line")));
        } else {
            // The print dialog on the default printer, then nothing opened.
            EXPECT_EQ(Dialogs.size(), 1);
            EXPECT_TRUE(Opened.isEmpty());
        }
    }
}

TEST_F(JobListWindowTest, AReadOnlyUserRunsJobsButCannotCreateEditOrDeleteThem)
{
    const int job = AddJob({.Name = S("Daily"), .Kind = ReportsKind, .Hotels = {CustomerA}});
    const int reception = UserId(S("RECEPTION"));
    Execute(S("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) VALUES (%1, %2, %3, %4)")
                .arg(reception)
                .arg(ReportsArea)
                .arg(W::ReportsFunction)
                .arg(int(TAccessLevel::alReadOnly)));
    SignIn(S("RECEPTION"));
    W& window = Open(false);
    EXPECT_EQ(window.Access(), TAccessLevel::alReadOnly);
    for (QPushButton* button : {window.bbInsert(), window.bbEdit(), window.bbDelete()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(window.miEdit->isEnabled());
    EXPECT_FALSE(window.miDelete->isEnabled());
    // Called anyway, they do nothing: no window, no question, the job stays.
    {
        TModalDriver driver;
        EXPECT_FALSE(window.EditReportAutomation(-1));
        EXPECT_FALSE(window.EditReportAutomation(job));
        window.bbInsertClick();
        window.bbEditClick();
        window.bbDeleteClick();
        window.miEdit->trigger();
        window.miDelete->trigger();
        const QModelIndex name = window.JobView()->model()->index(0, window.JobView()->ColumnOfField(S("Name")));
        QTest::mouseDClick(window.JobView()->viewport(), Qt::LeftButton, {}, window.JobView()->visualRect(name).center());
        QTest::qWait(20);
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomation")), 1);
    // Running is theirs.
    Mark(window, S("Daily"));
    TModalDriver driver;
    driver.Answer(mrOk);
    window.btnRun->click();
    EXPECT_EQ(driver.Messages, QStringList{S("Report(s) sucessfully generated")});
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_ReportAutomationId = %1").arg(job)), 1);
}

TEST_F(JobListWindowTest, DeleteAsksAndRemovesTheJobWithItsRunsAndHotels)
{
    const int first = AddJob({.Name = S("First"), .Kind = ReportsKind, .Hotels = {CustomerA}});
    const int second = AddJob({.Name = S("Second"), .Kind = ReportsKind, .Hotels = {CustomerA, CustomerB}});
    W& window = Open(false);
    ASSERT_EQ(window.Access(), TAccessLevel::alReadWrite);
    Mark(window, S("First"));
    {
        TModalDriver driver;
        driver.Answer(mrOk);
        window.btnRun->click();
    }
    ASSERT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_ReportAutomationId = %1").arg(first)), 1);
    window.JobView()->setCurrentIndex(window.JobView()->model()->index(RowOf(window, S("First")), 1));

    // No: nothing changes.
    {
        TModalDriver driver;
        driver.Answer(mrNo);
        window.bbDelete()->click();
        EXPECT_EQ(driver.Messages, QStringList{S("Are you sure you want to delete the Digital Report?")});
    }
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomation")), 2);
    // Yes: the job, its runs and their event-log texts, its hotels; the list shown again.
    const int logNumber = QueryInt(S("SELECT FK_LogVelkadoId FROM ReportAutomationLog WHERE FK_ReportAutomationId = %1").arg(first));
    {
        TModalDriver driver;
        driver.Answer(mrYes);
        window.bbDelete()->click();
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomation WHERE PK_ReportAutomationId = %1").arg(first)), 0);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationLog WHERE FK_ReportAutomationId = %1").arg(first)), 0);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationCustomerXTab WHERE FK_ReportAutomationId = %1").arg(first)), 0);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM LogVelkado WHERE LogNumber = %1").arg(logNumber)), 0);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomationCustomerXTab WHERE FK_ReportAutomationId = %1").arg(second)), 2);
    EXPECT_EQ(Names(window), QStringList{S("Second")});
    EXPECT_EQ(Cell(window, 0, S("HotelCustomerNumberCSV")), HotelAName + S(", ") + HotelBName);
}

TEST_F(JobListWindowTest, NewAndEditGoThroughTheSetUpWindowCommittedOnSaveAndUndoneOnClose)
{
    const int job = AddJob({.Name = S("Daily"), .Kind = ReportsKind, .Hotels = {CustomerA}});
    // The job's user passes the set-up window's check with a stated right to the reports.
    Execute(S("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) VALUES (%1, %2, %3, %4)")
                .arg(Manager)
                .arg(int(TProgramPart::ppSelector))
                .arg(int(TSelectorAreaFunctions::afExecReports))
                .arg(int(TAccessLevel::alReadWrite)));
    W& window = Open(false);
    // The list of every hotel stays chosen over an edit.
    QComboBox* hotels = window.HotelBox();
    hotels->setCurrentIndex(hotels->findText(S("<All>")));
    window.HotelBoxChange(hotels);
    ASSERT_EQ(window.AutomationXX()->HotelCustomerNumber(), -1);

    // New: a job of the offered kinds, saved, listed at once.
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* setup = qobject_cast<TReportAutomationSetupFrm*>(AWindow);
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(setup->ReportAutomationId(), -1);
            EXPECT_EQ(setup->XState(), window.AutomationXX()->State());
            const int kind = setup->cmbBasedOnReport->findText(ReportAutomationReportTypeNames[std::size_t(ReportsKind)]);
            ASSERT_GE(kind, 0);
            setup->cmbBasedOnReport->setCurrentIndex(kind);
            setup->edName->setText(S("Evening list"));
            setup->cbUserIdCode->setCurrentIndex(setup->cbUserIdCode->findText(S("MANAGER")));
            setup->rgExportType->SetItemIndex(int(RAExport::raetMail) - 1);
            setup->edEmailAddress->setText(S("reports@example.com"));
            setup->rgSchedule->SetItemIndex(int(TReportAutomationRecurringType::rarptFirewarningList));
            setup->btnSaveClose->click();
        });
        window.bbInsert()->click();
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomation WHERE Name = 'Evening list'")), 1);
    EXPECT_EQ(Names(window), (QStringList{S("Daily"), S("Evening list")}));
    EXPECT_EQ(hotels->currentText(), S("<All>"));
    EXPECT_EQ(window.AutomationXX()->HotelCustomerNumber(), -1);

    // Edit: the focused job; a change closed without saving is undone.
    window.JobView()->setCurrentIndex(window.JobView()->model()->index(RowOf(window, S("Daily")), 1));
    window.JobView()->selectRow(window.JobView()->VisibleRowIndex(window.JobView()->currentIndex()));
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* setup = qobject_cast<TReportAutomationSetupFrm*>(AWindow);
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(setup->ReportAutomationId(), job);
            setup->edName->setText(S("Renamed"));
            setup->btnClose->click();
        });
        window.miEdit->trigger();
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReportAutomation WHERE Name = 'Daily'")), 1);
    EXPECT_EQ(Names(window), (QStringList{S("Daily"), S("Evening list")}));
}

TEST_F(JobListWindowTest, ThePickerAnswersTheChosenJobOrMinusTwoAndCancelIsNoChoice)
{
    TReportAutomationSelectFrm picker;
    EXPECT_EQ(picker.windowTitle(), S("Select Digital Report"));
    EXPECT_EQ(picker.TitleLabel->TitleCaption(), S(" Select Digital Report"));
    picker.AddItem(S("Morning"), 17);
    picker.AddItem(S("Evening"), 23);
    EXPECT_EQ(picker.SelectedId(), TReportAutomationSelectFrm::NoChoice);
    EXPECT_EQ(TReportAutomationSelectFrm::NoChoice, -2);
    picker.rgReportAutomation->Buttons(1)->click();
    EXPECT_EQ(picker.SelectedId(), 23);

    const QList<std::pair<QString, int>> jobs{{S("Morning"), 17}, {S("Evening"), 23}};
    struct TCase {
        const char* Name;
        int Choose;        // the item clicked; -1 none
        bool Ok;
        bool Result;
        int Chosen;
    };
    const TCase cases[] = {
        {"OK with a choice", 0, true, true, 17},
        {"OK without a choice", -1, true, true, TReportAutomationSelectFrm::NoChoice},
        {"Cancel with a choice", 1, false, false, 99},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TModalDriver driver;
        QStringList items;
        driver.Then([&](QWidget* AWindow) {
            auto* shown = qobject_cast<TReportAutomationSelectFrm*>(AWindow);
            ASSERT_NE(shown, nullptr);
            items = shown->rgReportAutomation->Items();
            if (c.Choose >= 0)
                shown->rgReportAutomation->Buttons(c.Choose)->click();
            (c.Ok ? shown->bbOK : shown->bbCancel)->click();
        });
        int chosen = 99;
        EXPECT_EQ(TReportAutomationSelectFrm::PickJob(nullptr, jobs, chosen), c.Result);
        EXPECT_EQ(chosen, c.Chosen);
        EXPECT_EQ(items, (QStringList{S("Morning"), S("Evening")}));
    }
}

}   // namespace
