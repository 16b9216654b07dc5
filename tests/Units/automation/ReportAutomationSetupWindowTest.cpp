// The job set-up window on the small demo hotel with a second hotel beside it: a new job
// from a report window and the rules that follow the report kind, the export type and the
// date types; the checks as a table with their focus; the access check of the job's user;
// the row and hotel links it writes in the opener's state; patterns re-saved and FTP
// targets added from it, and both refused deletes; and the report windows' automation
// button with no job, one job and several.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/support/WindowPicture.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/PrinterList.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/automation/RecurringPattern.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportAutomationSetup.h"
#include "Units/automation/ReportAutomationSelect.h"
#include "Units/automation/ReportAutomationSetupFTP.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/data/BaseX.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

using W = TReportAutomationSetupFrm;
using RAKind = TReportAutomationReportType;
using RAExport = TReportAutomationExportType;
using RASchedule = TReportAutomationRecurringType;
using RAMail = TReportAutomationMailType;
using RADate = TReportAutomationDateType;

QString KindName(RAKind AKind) { return ReportAutomationReportTypeNames[std::size_t(AKind)]; }

// A report window of any kind, as the automation button's tests need one.
class TKindWindow : public TStandardReportModulForm_W10 {
public:
    TKindWindow(QWidget* AOwner, const QString& AKey) : TStandardReportModulForm_W10(AOwner, AKey) {}
    TppReport* PrepareNew() override { return nullptr; }

protected:
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};

class ReportAutomationSetupWindowTest : public TGuiDbTest {
protected:
    static constexpr int HotelB = 14;
    static constexpr int CustomerB = 90014;
    static constexpr int DepartmentB = 9014;
    static constexpr int AccessReadWrite = int(TAccessLevel::alReadWrite);
    static inline const QString HotelBName = QStringLiteral("Harbour Hotel");
    static inline const QStringList Printers{QStringLiteral("Office laser"), QStringLiteral("Front desk")};

    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        TppPrinterList::Shared().SetSource([] { return Printers; });
        AddHotel(CustomerB, HotelB, HotelBName);
        Execute(S("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name, SortNumber, MarkAsDeleted) "
                  "VALUES (%1, '1', %2, 'Reception', 1, 0)")
                    .arg(DepartmentB)
                    .arg(HotelB));
        Manager = UserId(S("MANAGER"));
        Reception = UserId(S("RECEPTION"));
        // The manager works in the second hotel too.
        Execute(S("INSERT INTO PersonelHotelXTab (FK_UserIdNumber, FK_HotelCustomerNumber) VALUES (%1, %2)").arg(Manager).arg(CustomerB));
        Execute(S("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)").arg(Manager).arg(DepartmentB));
        // A job user passes the access check with a stated right to the kind's group only.
        for (const int user : {Manager, Reception})
            for (const TSelectorAreaFunctions f : {TSelectorAreaFunctions::afExecCashier, TSelectorAreaFunctions::afExecReports,
                                                   TSelectorAreaFunctions::afExecDummy})
                Grant(user, f, AccessReadWrite);
        Grant(Manager, TSelectorAreaFunctions::afExecManagement, AccessReadWrite);
        SignIn(S("MANAGER"));
        HotelA = GetLoginSMX().HotelNumber();
        CustomerA = GetLoginSMX().HotelCustomerNumber();
        HotelAName = Query(S("SELECT LastName FROM Customer WHERE CustomerNumber = %1").arg(CustomerA)).Value(0, 0).AsString();
        Pattern = QueryInt(S("SELECT MIN(FK_RecurringPatternId) FROM RecurringRule WHERE RuleType = %1")
                               .arg(int(TRecurringRule::rtReportAutomationSchedule)));
        ASSERT_GT(Pattern, 0) << "the demo has a schedule pattern";
    }

    void TearDown() override
    {
        Window.reset();
        if (State)
            TXState::Drop(State, false);
        State = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TReportBuilderComponent::SetMessageSink({});
        TppPrinterList::Shared().SetSource({});
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        TGuiDbTest::TearDown();
    }

    void Grant(int AUser, TSelectorAreaFunctions AFunction, int ALevel) const
    {
        Execute(S("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) VALUES (%1, 10, %2, %3)")
                    .arg(AUser)
                    .arg(int(AFunction))
                    .arg(ALevel));
    }

    // The window as an opener makes it: its state without a transaction, the kinds, the job.
    W& Open(const TReportAutomationReportTypeSet& AKinds, int AJob)
    {
        Window.reset();
        if (State)
            TXState::Drop(State, false);
        State = TXState::Get(S("ReportAutomationSetupWindowTest"));
        Window = std::make_unique<W>();
        Window->SetXState(State);
        Window->SetReportAutomationTypeSet(AKinds);
        Window->SetReportAutomationId(AJob);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        return *Window;
    }

    // Every kind, as the job list offers them.
    static TReportAutomationReportTypeSet AllKinds()
    {
        TReportAutomationReportTypeSet all;
        for (int k = 0; k < int(ReportAutomationReportTypeCount); ++k)
            all += RAKind(k);
        return all;
    }

    // The opener ends its state: commit or roll back.
    void End(bool ACommit)
    {
        Window.reset();
        TXState::Drop(State, ACommit);
        State = nullptr;
    }

    // A choice in a box, as the user makes it.
    static void Choose(QComboBox* ABox, const QString& AText)
    {
        const int index = ABox->findText(AText);
        ASSERT_GE(index, 0) << AText.toStdString();
        ABox->setCurrentIndex(index);
        emit ABox->activated(index);
    }

    // A valid job to change: a reports kind run by the manager, mailed, on the fire warning.
    static void MakeValid(W& AWindow, RAKind AKind = RAKind::rartArrivalsRooms)
    {
        Choose(AWindow.cmbBasedOnReport, KindName(AKind));
        AWindow.edName->setText(S("Morning list"));
        Choose(AWindow.cbUserIdCode, S("MANAGER"));
        AWindow.rgExportType->SetItemIndex(int(RAExport::raetMail) - 1);
        AWindow.edEmailAddress->setText(S("reports@example.com"));
        AWindow.rgSchedule->SetItemIndex(int(RASchedule::rarptFirewarningList));
    }

    // Presses Save/Close with any message answered OK; the messages shown.
    static QStringList Save(W& AWindow)
    {
        TModalDriver driver;
        driver.Answer(mrOk);
        AWindow.btnSaveClose->click();
        QStringList shown = driver.Messages;
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
        return shown;
    }

    struct TJob {
        QString Name = QStringLiteral("Job");
        RAKind Kind = RAKind::rartArrivalsRooms;
        int User = 0;
        RAExport Export = RAExport::raetMail;
        QString ExportName = QStringLiteral("reports@example.com");
        RASchedule Schedule = RASchedule::rarptPattern;
        int Pattern = -1;
        int FTP = -1;
        QList<int> Customers;
    };

    // A job as the window stores it; its key.
    int AddJob(const TJob& AJob) const
    {
        Execute(S("INSERT INTO ReportAutomation (Name, BasedOnReport, FK_DSLUserIdNumber, ExportType, ExportName, MailType, "
                  "ScheduleType, FK_RecurringPatternId, FK_ReportAutomationFTPSetting, DateType, DaysBackward, DaysForward, "
                  "DateType2, DaysBackward2, DaysForward2, Active, IsWorkList, AllowOverwriteExisting, ConfirmationMail) "
                  "VALUES (:N, :K, :U, :E, :X, 2, :S, :P, :F, 46, 3, 4, 1, 0, 0, 1, 1, 0, 'night@example.com')"),
                {{S("N"), AJob.Name},
                 {S("K"), int(AJob.Kind)},
                 {S("U"), AJob.User ? AJob.User : Manager},
                 {S("E"), int(AJob.Export)},
                 {S("X"), AJob.ExportName},
                 {S("S"), int(AJob.Schedule)},
                 {S("P"), AJob.Pattern},
                 {S("F"), AJob.FTP}});
        const int job = QueryInt(S("SELECT MAX(PK_ReportAutomationId) FROM ReportAutomation"));
        for (const int customer : AJob.Customers)
            Execute(S("INSERT INTO ReportAutomationCustomerXTab (FK_ReportAutomationId, FK_CustomerNumber) VALUES (%1, %2)")
                        .arg(job)
                        .arg(customer));
        return job;
    }

    int AddFTPTarget(const QString& AName) const
    {
        Execute(S("INSERT INTO ReportAutomationFTPSetting (Name, Host, Port, UserName, Password) "
                  "VALUES (:N, '127.0.0.1', '2121', 'reports', '')"),
                {{S("N"), AName}});
        return QueryInt(S("SELECT MAX(PK_ReportAutomationFTPSettingId) FROM ReportAutomationFTPSetting"));
    }

    // The job's linked hotel customer numbers, ascending.
    QList<int> Links(int AJob) const
    {
        const TDbResultSet rows = Query(S("SELECT FK_CustomerNumber FROM ReportAutomationCustomerXTab WHERE FK_ReportAutomationId = %1 "
                                          "ORDER BY 1")
                                            .arg(AJob));
        QList<int> links;
        for (int r = 0; r < rows.RowCount(); ++r)
            links << rows.Value(r, 0).AsInteger();
        return links;
    }

    static QStringList Items(const QComboBox* ABox)
    {
        QStringList items;
        for (int i = 0; i < ABox->count(); ++i)
            items << ABox->itemText(i);
        return items;
    }

    static int HotelIndex(W& AWindow, int AHotel) { return AWindow.clbHotel->IndexOfObject(AHotel); }

    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
    int Manager = 0;
    int Reception = 0;
    int HotelA = 0;
    int CustomerA = 0;
    QString HotelAName;
    int Pattern = 0;
    TDbState* State = nullptr;
    std::unique_ptr<W> Window;
};

}   // namespace

// --- a new job and the rules

TEST_F(ReportAutomationSetupWindowTest, ANewJobFromAReportWindowTakesItsKindAloneWithItsName)
{
    W& window = Open(TReportAutomationReportTypeSet{RAKind::rartArrivalsRooms}, -1);
    ASSERT_EQ(window.BasedOnReportList()->RecordCount(), 1);
    EXPECT_EQ(window.BasedOnReportList()->FieldByName(W::VelkadoModuleField)->AsString(), S("Reports"));
    EXPECT_EQ(window.cmbBasedOnReport->count(), 1);
    EXPECT_EQ(window.ReportKind(), int(RAKind::rartArrivalsRooms));
    EXPECT_EQ(window.edName->text(), S("Arrival rooms spec"));
    EXPECT_EQ(window.windowTitle(), S("Digital Report Setup - [Arrival rooms spec]"));
    EXPECT_EQ(window.lblTitle->TitleCaption(), S(" Digital Report Setup - [Arrival rooms spec]"));
    EXPECT_EQ(window.cbFileFormat->currentText(), S("PDF"));
    EXPECT_EQ(window.FileType(), int(RAMail::ramtPDF));
    EXPECT_EQ(window.cbDateType->currentText(), S("Today"));
    EXPECT_TRUE(window.cbDateType->isEnabled());
    EXPECT_FALSE(window.cbDateType2->isEnabled());
    EXPECT_EQ(Items(window.cbFileFormat), (QStringList{S("HTML"), S("PDF"), S("RFT"), S("Excel"), S("Text")}));
    EXPECT_EQ(window.cbDateType->count(), 47);
    EXPECT_EQ(window.cbDateType->itemText(46), S("Custom"));
    // The users of the six types by code, the automatic runs named by their settings.
    const QStringList users = Items(window.cbUserIdCode);
    for (const char* code : {"MANAGER", "RECEPTION", "SYSTEM", "HOTEL1"})
        EXPECT_TRUE(users.contains(S(code))) << code;
    QStringList sorted = users;
    std::sort(sorted.begin(), sorted.end(), [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(users, sorted);
    EXPECT_EQ(window.cbUserIdCode->currentIndex(), 0);
    EXPECT_EQ(window.UserIdNumber(), QueryInt(S("SELECT UserIDNumber FROM Personel WHERE UserIDCode = :C"), {{S("C"), users.first()}}));
    // Panels and day fields start disabled; the lists start at "<NEW>"; the printers are installed ones.
    for (QWidget* w : std::initializer_list<QWidget*>{window.pnlPrinter, window.cbPrinterName, window.pnlMail, window.edEmailAddress,
                                                       window.pnlFileName, window.edFolderName, window.spbtnFileBackupPath,
                                                       window.pnlFTPSetup, window.cbFTPSetting, window.spedDaysBackward,
                                                       window.spedDaysForward, window.spedDaysBackward2, window.spedDaysForward2})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(Items(window.cbPrinterName), Printers);
    EXPECT_EQ(window.cbPrinterName->currentText(), Printers.first());
    EXPECT_EQ(window.cbSchedule->itemText(0), S("<NEW>"));
    EXPECT_EQ(window.PatternId(), W::NewItemKey);
    EXPECT_GE(window.cbSchedule->findData(Pattern), 1);
    EXPECT_EQ(window.cbFTPSetting->currentText(), S("<NEW>"));
    EXPECT_TRUE(window.cbActive->isChecked());
    EXPECT_TRUE(window.cbAllowOverwriteExistingFile->isChecked());
    EXPECT_FALSE(window.cbWorklist->isChecked());
    // Two hotels and a supervisor: the group shows, the signed-in hotel checked.
    EXPECT_TRUE(window.HotelGroupShown());
    EXPECT_EQ(window.clbHotel->Count(), 2);
    EXPECT_TRUE(window.clbHotel->Checked(HotelIndex(window, HotelA)));
    EXPECT_FALSE(window.clbHotel->Checked(HotelIndex(window, HotelB)));
    EXPECT_TRUE(window.btnSaveClose->isEnabled());
    // The export panels lie level with their buttons; Save/Close beside Close.
    const QWidget* panels[] = {window.pnlPrinter, window.pnlMail, window.pnlFileName, window.pnlFTPSetup};
    for (int i = 0; i < 4; ++i) {
        QRadioButton* button = window.rgExportType->Buttons(i);
        EXPECT_EQ(button->width(), W::ExportButtonWidth);
        const int buttonMiddle = button->mapTo(&window, QPoint(0, button->height() / 2)).y();
        const int panelMiddle = panels[i]->mapTo(&window, QPoint(0, panels[i]->height() / 2)).y();
        EXPECT_LE(std::abs(buttonMiddle - panelMiddle), 1) << i;
    }
    EXPECT_EQ(window.rgSchedule->Buttons(0)->width(), W::ScheduleButtonWidth);
    EXPECT_EQ(window.btnSaveClose->x(), window.btnClose->x() - window.btnClose->width() - W::ButtonGap);
}

TEST_F(ReportAutomationSetupWindowTest, TheReportKindDecidesFileTypesDatesAndPrinting)
{
    const QStringList plain{S("HTML"), S("PDF"), S("RFT"), S("Excel"), S("Text")};
    const struct {
        RAKind Kind;
        QStringList FileTypes;
        bool TodayFixed;
        bool SecondPeriod;
        bool Print;
    } cases[] = {
        {RAKind::rartArrivalsRooms, plain, false, false, true},
        {RAKind::rartDebtor, plain, true, false, true},
        {RAKind::rartDebtorOwnerBalance, plain, true, false, true},
        {RAKind::rartRevenue, plain + QStringList{S("XML")}, false, false, false},
        {RAKind::rartZORPBookings, plain + QStringList{S("XML")}, false, false, false},
        {RAKind::rartAccounts, plain + QStringList{S("Xlsx Data File")}, false, false, true},
        {RAKind::rartArrFirmDay, plain, false, true, true},
        {RAKind::rartMISMonth, plain + QStringList{S("Xlsx Data File")}, false, true, true},
        {RAKind::rartWeekPlan, plain, false, true, true},
    };
    W& window = Open(AllKinds(), -1);
    EXPECT_EQ(window.cmbBasedOnReport->count(), int(ReportAutomationReportTypeCount));
    // The list runs by module, then by name.
    QStringList order;
    TClientDataSet& list = *window.BasedOnReportList();
    for (list.First(); !list.Eof(); list.Next())
        order << list.FieldByName(W::VelkadoModuleField)->AsString() + u'|' + list.FieldByName(W::ReportTypeNameField)->AsString();
    // The list's index compares as the dataset does, letter case counting.
    QStringList sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(order, sorted);
    EXPECT_TRUE(order.contains(S("Digital Export|Revenue")));
    EXPECT_TRUE(order.contains(S("Management|Accounts")));
    EXPECT_TRUE(order.contains(S("Cashier|Debtor")));
    EXPECT_TRUE(order.contains(S("Marketing|MIS")));
    EXPECT_TRUE(order.contains(S("Unknown|Departure Early Payout")));
    for (const auto& c : cases) {
        SCOPED_TRACE(KindName(c.Kind).toStdString());
        // A custom period chosen before, which a today-only kind takes away.
        Choose(window.cmbBasedOnReport, KindName(RAKind::rartArrivalsRooms));
        Choose(window.cbDateType, S("Custom"));
        Choose(window.cmbBasedOnReport, KindName(c.Kind));
        EXPECT_EQ(window.ReportKind(), int(c.Kind));
        EXPECT_EQ(Items(window.cbFileFormat), c.FileTypes);
        EXPECT_EQ(window.cbFileFormat->currentText(), S("HTML"));
        EXPECT_EQ(window.cbDateType->isEnabled(), !c.TodayFixed);
        if (c.TodayFixed)
            EXPECT_EQ(window.DateType(), int(RADate::radtToday));
        EXPECT_EQ(window.spedDaysBackward->isEnabled(), !c.TodayFixed) << "Custom stays for the others";
        EXPECT_EQ(window.spedDaysForward->isEnabled(), window.spedDaysBackward->isEnabled());
        EXPECT_EQ(window.cbDateType2->isEnabled(), c.SecondPeriod);
        EXPECT_EQ(window.rgExportType->Buttons(int(RAExport::raetPrint) - 1)->isEnabled(), c.Print);
        // The day fields follow "Custom" in each enabled box.
        for (const auto& [box, back, forward] : {std::tuple{window.cbDateType, window.spedDaysBackward, window.spedDaysForward},
                                                 std::tuple{window.cbDateType2, window.spedDaysBackward2, window.spedDaysForward2}}) {
            if (!box->isEnabled()) {
                EXPECT_FALSE(back->isEnabled());
                EXPECT_FALSE(forward->isEnabled());
                continue;
            }
            Choose(box, S("Yesterday"));
            EXPECT_FALSE(back->isEnabled());
            EXPECT_FALSE(forward->isEnabled());
            Choose(box, S("Custom"));
            EXPECT_TRUE(back->isEnabled());
            EXPECT_TRUE(forward->isEnabled());
            Choose(box, S("Today"));
            EXPECT_FALSE(back->isEnabled());
        }
    }
}

TEST_F(ReportAutomationSetupWindowTest, ANewDebtorJobHasItsPeriodFixedToToday)
{
    W& window = Open(TReportAutomationReportTypeSet{RAKind::rartDebtor}, -1);
    EXPECT_EQ(window.edName->text(), S("Debtor"));
    EXPECT_EQ(window.cbDateType->currentText(), S("Today"));
    for (QWidget* w : std::initializer_list<QWidget*>{window.cbDateType, window.spedDaysBackward, window.spedDaysForward,
                                                       window.cbDateType2, window.spedDaysBackward2, window.spedDaysForward2})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(ReportAutomationSetupWindowTest, TheExportScheduleAndHotelControlsFollowTheChoices)
{
    W& window = Open(AllKinds(), -1);
    const struct {
        RAExport Type;
        QWidget* Panel;
        QWidget* Input;
    } exports[] = {{RAExport::raetPrint, window.pnlPrinter, window.cbPrinterName},
                   {RAExport::raetMail, window.pnlMail, window.edEmailAddress},
                   {RAExport::raetFile, window.pnlFileName, window.edFolderName},
                   {RAExport::raetFTP, window.pnlFTPSetup, window.cbFTPSetting}};
    for (const auto& chosen : exports) {
        SCOPED_TRACE(int(chosen.Type));
        window.rgExportType->Buttons(int(chosen.Type) - 1)->click();
        for (const auto& e : exports) {
            EXPECT_EQ(e.Panel->isEnabled(), e.Type == chosen.Type);
            EXPECT_EQ(e.Input->isEnabled(), e.Type == chosen.Type);
        }
        EXPECT_EQ(window.focusWidget(), chosen.Input);
    }
    EXPECT_TRUE(window.spbtnFTP->isEnabled());
    EXPECT_FALSE(window.spbtnFileBackupPath->isEnabled());
    for (int s = 0; s < int(ReportAutomationRecurringTypeCount); ++s) {
        window.rgSchedule->Buttons(s)->click();
        const bool pattern = RASchedule(s) != RASchedule::rarptFirewarningList;
        EXPECT_EQ(window.cbSchedule->isEnabled(), pattern) << s;
        EXPECT_EQ(window.gbPattern->isEnabled(), pattern) << s;
    }
    // The title follows the name when the user leaves it.
    window.edName->setText(S("Nightly arrivals"));
    emit window.edName->editingFinished();
    EXPECT_EQ(window.windowTitle(), S("Digital Report Setup - [Nightly arrivals]"));
    // All, then None: exactly the signed-in hotel.
    window.btnHotelsAll->click();
    EXPECT_TRUE(window.clbHotel->Checked(HotelIndex(window, HotelB)));
    EXPECT_TRUE(window.clbHotel->Checked(HotelIndex(window, HotelA)));
    window.btnHotelsNone->click();
    EXPECT_TRUE(window.clbHotel->Checked(HotelIndex(window, HotelA)));
    EXPECT_FALSE(window.clbHotel->Checked(HotelIndex(window, HotelB)));
    // The folder dialog starts in the folder typed and gives the folder picked.
    window.rgExportType->Buttons(int(RAExport::raetFile) - 1)->click();
    const QString picked = FHome.path() + S("/out");
    ASSERT_TRUE(QDir().mkpath(picked));
    window.edFolderName->setText(FHome.path());
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* dialog = qobject_cast<QFileDialog*>(AWindow);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), S("Select a Directory for File Location"));
            EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(FHome.path()).canonicalPath());
            dialog->setDirectory(picked);
            static_cast<QDialog*>(dialog)->accept();
        });
        window.spbtnFileBackupPath->click();
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(QDir(window.edFolderName->text()).canonicalPath(), QDir(picked).canonicalPath());
    // At home for a folder that is not there.
    EXPECT_EQ(W::FolderStart(QString()), QString());
    EXPECT_EQ(W::FolderStart(FHome.path()), FHome.path());
    EXPECT_EQ(W::FolderStart(FHome.path() + S("/missing")), QDir::homePath());
}

// --- the checks

TEST_F(ReportAutomationSetupWindowTest, TheChecksGiveOneMessageEachWithItsFocus)
{
    const int ftp = AddFTPTarget(S("Backup server"));
    const QString required = S("%1 is required.");
    const struct {
        const char* Case;
        std::function<void(W&)> Change;
        QString Message;   // empty: saved
        const char* Focus;
    } cases[] = {
        {"valid", [](W&) {}, QString(), nullptr},
        {"empty name", [](W& w) { w.edName->clear(); }, required.arg(S("Name")), "edName"},
        {"empty name without file type", [](W& w) { w.edName->clear(); w.cbFileFormat->setCurrentIndex(-1); },
         required.arg(S("File type")), "cbFileFormat"},
        {"bad confirmation address", [](W& w) { w.edConfMailAddress->setText(S("night at example")); },
         S("Please enter a valid mail address\r\n - or remove mail address"), "edConfMailAddress"},
        {"confirmation address with blanks", [](W& w) { w.edConfMailAddress->setText(S("  night@example.com ")); }, QString(), nullptr},
        {"no schedule", [](W& w) { w.rgSchedule->SetItemIndex(-1); }, required.arg(S("Schedule")), nullptr},
        {"pattern without pattern", [](W& w) { w.rgSchedule->SetItemIndex(int(RASchedule::rarptPattern)); },
         required.arg(S("Pattern")), "cbSchedule"},
        {"security without pattern", [](W& w) { w.rgSchedule->SetItemIndex(int(RASchedule::rarptSecurity)); },
         required.arg(S("Pattern")), "cbSchedule"},
        {"night audit without pattern", [](W& w) { w.rgSchedule->SetItemIndex(int(RASchedule::rarptAfterNightAudit)); }, QString(), nullptr},
        {"print with text", [](W& w) { w.rgExportType->SetItemIndex(0); Choose(w.cbFileFormat, S("Text")); },
         S("Not possible to use File type Text when Export type is Print"), nullptr},
        {"mail without address", [](W& w) { w.edEmailAddress->clear(); }, required.arg(S("Email address")), "edEmailAddress"},
        {"file without folder", [](W& w) { w.rgExportType->SetItemIndex(int(RAExport::raetFile) - 1); },
         required.arg(S("Folder name")), "edFolderName"},
        {"FTP with <NEW>", [](W& w) { w.rgExportType->SetItemIndex(int(RAExport::raetFTP) - 1); },
         required.arg(S("FTP Setting")), "cbFTPSetting"},
        {"FTP with a target", [ftp](W& w) { w.rgExportType->SetItemIndex(int(RAExport::raetFTP) - 1);
                                            w.cbFTPSetting->setCurrentIndex(w.cbFTPSetting->findData(ftp)); }, QString(), nullptr},
        {"no export type", [](W& w) { w.rgExportType->SetItemIndex(-1); }, required.arg(S("Export type")), nullptr},
        {"no hotel", [](W& w) { w.clbHotel->Controller()->SetAllHotelsChecked(false); }, S("No hotels selected"), "clbHotel"},
        {"user that is not listed", [](W& w) { w.cbUserIdCode->setEditText(S("NOBODY")); }, required.arg(S("User ID")), "cbUserIdCode"},
        {"Xlsx Data File with Print for Accounts", [](W& w) { Choose(w.cmbBasedOnReport, KindName(RAKind::rartAccounts));
                                                            w.rgExportType->SetItemIndex(0); Choose(w.cbFileFormat, S("Xlsx Data File")); },
         S("Not possible to print report for  XLS Data File type"), "cbFileFormat"},
        {"file type message over an earlier one", [](W& w) { Choose(w.cmbBasedOnReport, KindName(RAKind::rartAccounts));
                                                            w.rgExportType->SetItemIndex(0); Choose(w.cbFileFormat, S("Xlsx Data File"));
                                                            w.edName->clear(); },
         S("Not possible to print report for  XLS Data File type"), "cbFileFormat"},
        {"Xlsx Data File mailed for Accounts", [](W& w) { Choose(w.cmbBasedOnReport, KindName(RAKind::rartAccounts));
                                                        Choose(w.cbFileFormat, S("Xlsx Data File")); }, QString(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        W& window = Open(AllKinds(), -1);
        MakeValid(window);
        c.Change(window);
        QWidget* focus = nullptr;
        EXPECT_EQ(window.ValidateJob(focus), c.Message);
        EXPECT_EQ(focus ? focus->objectName() : QString(), c.Focus ? S(c.Focus) : QString());
        if (c.Message.isEmpty()) {
            EXPECT_EQ(Save(window), QStringList());
            EXPECT_EQ(window.ModalResult(), mrOk);
        } else {
            EXPECT_EQ(Save(window), QStringList{c.Message});
            EXPECT_EQ(window.ModalResult(), mrNone) << "the window stays open";
            EXPECT_TRUE(window.isVisible());
            if (c.Focus)
                EXPECT_EQ(window.focusWidget() ? window.focusWidget()->objectName() : QString(), S(c.Focus));
        }
        End(false);
    }
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ReportAutomation")), 0) << "every opener rolled back";
}

TEST_F(ReportAutomationSetupWindowTest, TheJobsUserNeedsTheKindsRightAndTheCheckedHotels)
{
    // The receptionist has no management right and works in the first hotel only.
    const struct {
        const char* Case;
        RAKind Kind;
        const char* User;
        bool SecondHotel;
        QString Message;
    } cases[] = {
        {"management kind", RAKind::rartAccounts, "RECEPTION", false, S("No access for user RECEPTION to report: Accounts.")},
        {"marketing kind without a stated right", RAKind::rartMIS, "RECEPTION", false, S("No access for user RECEPTION to report: MIS.")},
        {"reports kind in the own hotel", RAKind::rartArrivalsRooms, "RECEPTION", false, QString()},
        {"reports kind in another hotel", RAKind::rartArrivalsRooms, "RECEPTION", true,
         S("No access for user RECEPTION to hotel: ") + HotelBName},
        {"a kind of no group", RAKind::rartDepartureEarlyPayout, "RECEPTION", false, QString()},
        {"a data export is not checked", RAKind::rartRevenue, "HOUSEKEEPING", true, QString()},
        {"the manager everywhere", RAKind::rartAccounts, "MANAGER", true, QString()},
        {"a user without any stated right", RAKind::rartArrivalsRooms, "HOUSEKEEPING", false,
         S("No access for user HOUSEKEEPING to report: Arrival rooms spec.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        W& window = Open(AllKinds(), -1);
        MakeValid(window, c.Kind);
        Choose(window.cbUserIdCode, S(c.User));
        if (c.SecondHotel)
            window.clbHotel->SetChecked(HotelIndex(window, HotelB), true);
        QWidget* focus = nullptr;
        EXPECT_EQ(window.ValidateJob(focus), c.Message);
        End(false);
    }
    // The receptionist's hotel check names the hotel as the list shows it, first checked first.
    W& window = Open(AllKinds(), -1);
    MakeValid(window);
    Choose(window.cbUserIdCode, S("RECEPTION"));
    window.btnHotelsAll->click();
    QWidget* focus = nullptr;
    EXPECT_EQ(window.ValidateJob(focus), S("No access for user RECEPTION to hotel: ") + window.clbHotel->Items(HotelIndex(window, HotelB)));
}

TEST_F(ReportAutomationSetupWindowTest, SavingNeedsReadWriteAccessToTheAutomationFunction)
{
    const struct {
        const char* User;
        bool Enabled;
    } cases[] = {{"MANAGER", true}, {"RECEPTION", true}, {"HOUSEKEEPING", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.User);
        SignIn(S(c.User));
        W& window = Open(AllKinds(), -1);
        EXPECT_EQ(window.btnSaveClose->isEnabled(), c.Enabled);
        End(false);
    }
}

// --- saving

TEST_F(ReportAutomationSetupWindowTest, ANewJobIsWrittenInTheOpenersStateWithItsHotels)
{
    W& window = Open(AllKinds(), -1);
    MakeValid(window, RAKind::rartArrFirmDay);
    window.edName->setText(S("Firm days"));
    window.edConfMailAddress->setText(S(" night@example.com "));
    Choose(window.cbFileFormat, S("Excel"));
    Choose(window.cbDateType, S("Custom"));
    window.spedDaysBackward->setValue(3);
    window.spedDaysForward->setValue(12);
    Choose(window.cbDateType2, S("Custom"));
    window.spedDaysBackward2->setValue(2);
    window.spedDaysForward2->setValue(5);
    window.cbWorklist->setChecked(true);
    window.cbAllowOverwriteExistingFile->setChecked(false);
    // The fire warning stores no pattern, whatever the box shows.
    window.cbSchedule->setCurrentIndex(window.cbSchedule->findData(Pattern));
    window.clbHotel->SetChecked(HotelIndex(window, HotelB), true);
    EXPECT_EQ(Save(window), QStringList());
    ASSERT_EQ(window.ModalResult(), mrOk);
    EXPECT_EQ(window.ReportAutomationFX(), nullptr) << "closing frees the job";
    const int job = window.ReportAutomationId();
    EXPECT_GT(job, 0) << "the new key read back";
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ReportAutomation")), 0) << "not committed yet";
    End(true);
    const TDbResultSet row = Query(S("SELECT Name, ConfirmationMail, BasedOnReport, FK_DSLUserIdNumber, ExportType, ExportName, MailType, "
                                     "ScheduleType, FK_RecurringPatternId, Active, IsWorkList, DateType, DaysBackward, DaysForward, "
                                     "AllowOverwriteExisting, ReportAutomationType, DateType2, DaysBackward2, DaysForward2, "
                                     "PK_ReportAutomationId FROM ReportAutomation"));
    ASSERT_EQ(row.RowCount(), 1);
    EXPECT_EQ(row.Value(0, 0).AsString(), S("Firm days"));
    EXPECT_EQ(row.Value(0, 1).AsString(), S("night@example.com"));
    EXPECT_EQ(row.Value(0, 2).AsInteger(), int(RAKind::rartArrFirmDay));
    EXPECT_EQ(row.Value(0, 3).AsInteger(), Manager);
    EXPECT_EQ(row.Value(0, 4).AsInteger(), int(RAExport::raetMail));
    EXPECT_EQ(row.Value(0, 5).AsString(), S("reports@example.com"));
    EXPECT_EQ(row.Value(0, 6).AsInteger(), int(RAMail::ramtExcel));
    EXPECT_EQ(row.Value(0, 7).AsInteger(), int(RASchedule::rarptFirewarningList));
    EXPECT_EQ(row.Value(0, 8).AsInteger(), -1);
    EXPECT_TRUE(row.Value(0, 9).AsBoolean());
    EXPECT_TRUE(row.Value(0, 10).AsBoolean());
    EXPECT_EQ(row.Value(0, 11).AsInteger(), int(RADate::radtCustom));
    EXPECT_EQ(row.Value(0, 12).AsInteger(), 3);
    EXPECT_EQ(row.Value(0, 13).AsInteger(), 12);
    EXPECT_FALSE(row.Value(0, 14).AsBoolean());
    EXPECT_TRUE(row.Value(0, 15).IsNull()) << "a report job keeps the column as it was";
    EXPECT_EQ(row.Value(0, 16).AsInteger(), int(RADate::radtCustom));
    EXPECT_EQ(row.Value(0, 17).AsInteger(), 2);
    EXPECT_EQ(row.Value(0, 18).AsInteger(), 5);
    EXPECT_EQ(row.Value(0, 19).AsInteger(), job);
    EXPECT_EQ(Links(job), (QList<int>{CustomerA, CustomerB}));

    // A data export on a pattern by file; rolled back by its opener, nothing stays.
    W& other = Open(AllKinds(), -1);
    MakeValid(other, RAKind::rartRevenue);
    other.rgExportType->SetItemIndex(int(RAExport::raetFile) - 1);
    other.edFolderName->setText(FHome.path());
    other.rgSchedule->SetItemIndex(int(RASchedule::rarptPattern));
    other.cbSchedule->setCurrentIndex(other.cbSchedule->findData(Pattern));
    EXPECT_EQ(Save(other), QStringList());
    const int exportJob = other.ReportAutomationId();
    End(false);
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ReportAutomation WHERE PK_ReportAutomationId = %1").arg(exportJob)), 0);
    EXPECT_TRUE(Links(exportJob).isEmpty());
    W& again = Open(AllKinds(), -1);
    MakeValid(again, RAKind::rartRevenue);
    again.rgExportType->SetItemIndex(int(RAExport::raetFile) - 1);
    again.edFolderName->setText(FHome.path());
    again.rgSchedule->SetItemIndex(int(RASchedule::rarptPattern));
    again.cbSchedule->setCurrentIndex(again.cbSchedule->findData(Pattern));
    EXPECT_EQ(Save(again), QStringList());
    End(true);
    const TDbResultSet exported = Query(S("SELECT ReportAutomationType, ExportType, ExportName, FK_RecurringPatternId, ScheduleType "
                                          "FROM ReportAutomation WHERE BasedOnReport = %1").arg(int(RAKind::rartRevenue)));
    ASSERT_EQ(exported.RowCount(), 1);
    EXPECT_EQ(exported.Value(0, 0).AsInteger(), 1) << "Digital Export";
    EXPECT_EQ(exported.Value(0, 1).AsInteger(), int(RAExport::raetFile));
    EXPECT_EQ(exported.Value(0, 2).AsString(), FHome.path());
    EXPECT_EQ(exported.Value(0, 3).AsInteger(), Pattern);
    EXPECT_EQ(exported.Value(0, 4).AsInteger(), int(RASchedule::rarptPattern));
}

TEST_F(ReportAutomationSetupWindowTest, AnExistingJobIsShownAndItsHotelLinksFollowTheList)
{
    const int ftp = AddFTPTarget(S("Backup server"));
    const int unlisted = 777777;
    Execute(S("INSERT INTO Customer (CustomerNumber, LastName, MARKASDELETED) VALUES (%1, 'Not a hotel', 0)").arg(unlisted));
    const int job = AddJob({S("Old printer job"), RAKind::rartArrFirmDay, Reception, RAExport::raetPrint, S("Basement matrix"),
                            RASchedule::rarptPattern, Pattern, ftp, {CustomerA, unlisted}});
    W& window = Open(TReportAutomationReportTypeSet{}, job);
    // The job's kind alone, its values in the controls.
    EXPECT_EQ(window.cmbBasedOnReport->count(), 1);
    EXPECT_EQ(window.cmbBasedOnReport->currentText(), KindName(RAKind::rartArrFirmDay));
    EXPECT_EQ(window.edName->text(), S("Old printer job"));
    EXPECT_EQ(window.windowTitle(), S("Digital Report Setup - [Old printer job]"));
    EXPECT_EQ(window.edConfMailAddress->text(), S("night@example.com"));
    EXPECT_EQ(window.cbUserIdCode->currentText(), S("RECEPTION"));
    EXPECT_EQ(window.rgExportType->ItemIndex(), int(RAExport::raetPrint) - 1);
    EXPECT_TRUE(window.cbPrinterName->isEnabled());
    EXPECT_EQ(window.cbPrinterName->currentText(), S("Basement matrix")) << "a printer no longer installed, by name";
    EXPECT_EQ(window.rgSchedule->ItemIndex(), int(RASchedule::rarptPattern));
    EXPECT_EQ(window.PatternId(), Pattern);
    EXPECT_EQ(window.FTPSettingId(), ftp);
    EXPECT_EQ(window.cbFileFormat->currentText(), S("PDF"));
    EXPECT_EQ(window.cbDateType->currentText(), S("Custom"));
    EXPECT_TRUE(window.spedDaysBackward->isEnabled());
    EXPECT_EQ(window.spedDaysBackward->value(), 3);
    EXPECT_EQ(window.spedDaysForward->value(), 4);
    EXPECT_TRUE(window.cbDateType2->isEnabled());
    EXPECT_EQ(window.cbDateType2->currentText(), S("Today"));
    EXPECT_FALSE(window.spedDaysBackward2->isEnabled());
    EXPECT_TRUE(window.cbActive->isChecked());
    EXPECT_TRUE(window.cbWorklist->isChecked());
    EXPECT_FALSE(window.cbAllowOverwriteExistingFile->isChecked());
    EXPECT_TRUE(window.clbHotel->Checked(HotelIndex(window, HotelA)));
    EXPECT_FALSE(window.clbHotel->Checked(HotelIndex(window, HotelB)));
    ShowAndPicture(window, S("report_automation_setup_job"));
    // The hotels swapped: one link deleted, one added, the unlisted one left alone.
    window.clbHotel->SetChecked(HotelIndex(window, HotelA), false);
    window.clbHotel->SetChecked(HotelIndex(window, HotelB), true);
    Choose(window.cbUserIdCode, S("MANAGER"));
    EXPECT_EQ(Save(window), QStringList());
    End(true);
    EXPECT_EQ(Links(job), (QList<int>{CustomerB, unlisted}));
    const TDbResultSet row = Query(S("SELECT ExportName, FK_ReportAutomationFTPSetting, FK_DSLUserIdNumber, FK_RecurringPatternId, "
                                     "PK_ReportAutomationId FROM ReportAutomation"));
    ASSERT_EQ(row.RowCount(), 1);
    EXPECT_EQ(row.Value(0, 0).AsString(), S("Basement matrix")) << "saved back unchanged";
    EXPECT_EQ(row.Value(0, 1).AsInteger(), ftp) << "the other column keeps its value";
    EXPECT_EQ(row.Value(0, 2).AsInteger(), Manager);
    EXPECT_EQ(row.Value(0, 3).AsInteger(), Pattern);
}

TEST_F(ReportAutomationSetupWindowTest, OneHotelOrAnOrdinaryUserHidesTheHotelsAndLinksTheSignedInHotel)
{
    const struct {
        const char* Case;
        const char* User;
        bool SecondHotel;
    } cases[] = {{"one hotel", "MANAGER", false}, {"an ordinary user", "RECEPTION", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        if (!c.SecondHotel) {
            Execute(S("DELETE FROM Customer WHERE CustomerNumber = %1").arg(CustomerB));
            TCustomerFX::ResetSharedHotels();
        }
        SignIn(S(c.User));
        W& window = Open(AllKinds(), -1);
        EXPECT_FALSE(window.HotelGroupShown());
        EXPECT_FALSE(window.clbHotel->isVisibleTo(&window));
        ASSERT_GE(HotelIndex(window, HotelA), 0);
        EXPECT_TRUE(window.clbHotel->Checked(HotelIndex(window, HotelA)));
        MakeValid(window);
        window.edName->setText(S(c.Case));
        EXPECT_EQ(Save(window), QStringList());
        const int job = window.ReportAutomationId();
        End(true);
        EXPECT_EQ(Links(job), QList<int>{CustomerA});
        if (!c.SecondHotel)
            AddHotel(CustomerB, HotelB, HotelBName);
    }
}

// --- patterns and FTP targets

TEST_F(ReportAutomationSetupWindowTest, AReSavedPatternGetsANewIdAndItsJobsFollow)
{
    const int first = AddJob({S("First"), RAKind::rartArrivalsRooms, 0, RAExport::raetMail, S("a@example.com"),
                              RASchedule::rarptBeforeNightAudit, Pattern, -1, {CustomerA}});
    const int second = AddJob({S("Second"), RAKind::rartInhouseRooms, 0, RAExport::raetMail, S("b@example.com"),
                               RASchedule::rarptPattern, Pattern, -1, {CustomerA}});
    W& window = Open(TReportAutomationReportTypeSet{}, first);
    ASSERT_EQ(window.PatternId(), Pattern);
    QStringList periods;
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* form = qobject_cast<TFormRecurringPattern*>(AWindow);
            ASSERT_NE(form, nullptr);
            periods << form->windowTitle();
            EXPECT_EQ(form->RecurrencePatternId(), Pattern);
            EXPECT_EQ(form->WareNumber(), -1);
            EXPECT_EQ(form->RecurringRuleSet(), TRecurringRuleSet{TRecurringRule::rtReportAutomationSchedule});
            EXPECT_FALSE(form->RecurringPeriodSet().Contains(TRecurringPeriod::rpHourly)) << "a night-audit schedule";
            EXPECT_FALSE(form->RecurringPeriodSet().Contains(TRecurringPeriod::rpMinutes));
            EXPECT_TRUE(form->RecurringPeriodSet().Contains(TRecurringPeriod::rpDaily));
            form->edPatternName->setText(S("Morning reports again"));
            form->btnSaveClose->click();
        });
        window.spbtnSchedule->click();
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(periods, QStringList{S("Schedule")});
    const int renewed = window.PatternId();
    EXPECT_GT(renewed, Pattern) << "a new id";
    EXPECT_EQ(window.cbSchedule->currentText(), S("Morning reports again"));
    // Committed at once: the old pattern is gone and both jobs use the new one, before the
    // job is saved or its opener ends.
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM RecurringPattern WHERE Id = %1").arg(Pattern)), 0);
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ReportAutomation WHERE FK_RecurringPatternId = %1").arg(renewed)), 2);
    EXPECT_EQ(window.cbSchedule->findData(Pattern), -1);
    End(false);
    EXPECT_EQ(QueryInt(S("SELECT FK_RecurringPatternId FROM ReportAutomation WHERE PK_ReportAutomationId = %1").arg(second)), renewed)
        << "the moved jobs stay moved";

    // A new pattern from "<NEW>" on a pattern schedule offers every period.
    W& fresh = Open(AllKinds(), -1);
    fresh.rgSchedule->SetItemIndex(int(RASchedule::rarptPattern));
    {
        TModalDriver create;
        create.Then([&](QWidget* AWindow) {
            auto* form = qobject_cast<TFormRecurringPattern*>(AWindow);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->RecurrencePatternId(), -1);
            EXPECT_TRUE(form->RecurringPeriodSet().IsEmpty()) << "all periods";
            form->edPatternName->setText(S("Evening reports"));
            form->btnSaveClose->click();
        });
        fresh.spbtnSchedule->click();
        EXPECT_TRUE(create.Unexpected.isEmpty()) << create.Unexpected.join(u'|').toStdString();
        EXPECT_EQ(fresh.cbSchedule->currentText(), S("Evening reports"));
    }
    EXPECT_GT(fresh.PatternId(), renewed);
    // Cancelled: nothing changes.
    const int count = QueryInt(S("SELECT COUNT(*) FROM RecurringPattern"));
    TModalDriver cancel;
    cancel.Then([](QWidget* AWindow) { qobject_cast<TFormRecurringPattern*>(AWindow)->btnClose->click(); });
    fresh.spbtnSchedule->click();
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM RecurringPattern")), count);
}

TEST_F(ReportAutomationSetupWindowTest, AUsedPatternOrFTPTargetIsNotDeletedAndTheMessageNamesTheFirstJob)
{
    const int used = AddFTPTarget(S("Used target"));
    const int unused = AddFTPTarget(S("Spare target"));
    AddJob({S("Alpha"), RAKind::rartArrivalsRooms, 0, RAExport::raetFTP, QString(), RASchedule::rarptPattern, Pattern, used, {}});
    AddJob({S("Beta"), RAKind::rartArrivalsRooms, 0, RAExport::raetFTP, QString(), RASchedule::rarptPattern, Pattern, used, {}});
    Execute(S("INSERT INTO RecurringPattern (Name, StartTime, EndTime, RecurringPeriod) VALUES ('Spare', '06:00', '07:00', 0)"));
    const int spare = QueryInt(S("SELECT MAX(Id) FROM RecurringPattern"));
    Execute(S("INSERT INTO RecurringRule (FK_RecurringPatternId, RuleType, RuleValue, RuleCompareType) VALUES (%1, %2, '1', 0)")
                .arg(spare)
                .arg(int(TRecurringRule::rtReportAutomationSchedule)));
    W& window = Open(AllKinds(), -1);
    window.rgSchedule->SetItemIndex(int(RASchedule::rarptPattern));
    window.rgExportType->SetItemIndex(int(RAExport::raetFTP) - 1);
    const struct {
        QComboBox* Box;
        QToolButton* Delete;
        int Used, Unused;
        QString Message;
        QString Table;
    } cases[] = {{window.cbSchedule, window.spbtnDeleteSchedule, Pattern, spare, S("Schedule can not be deleted. It is used for Alpha."),
                  S("SELECT COUNT(*) FROM RecurringPattern WHERE Id = %1")},
                 {window.cbFTPSetting, window.spbtnFTPDelete, used, unused, S("FTP setting can not be deleted. It is used for Alpha."),
                  S("SELECT COUNT(*) FROM ReportAutomationFTPSetting WHERE PK_ReportAutomationFTPSettingId = %1")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Delete->objectName().toStdString());
        c.Box->setCurrentIndex(c.Box->findData(c.Used));
        {
            TModalDriver driver;
            driver.Answer(mrOk);
            c.Delete->click();
            EXPECT_EQ(driver.Messages, QStringList{c.Message});
        }
        EXPECT_EQ(QueryInt(c.Table.arg(c.Used)), 1);
        EXPECT_GE(c.Box->findData(c.Used), 0);
        c.Box->setCurrentIndex(c.Box->findData(c.Unused));
        {
            TModalDriver driver;
            c.Delete->click();
            EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
        }
        EXPECT_EQ(QueryInt(c.Table.arg(c.Unused)), 0) << "committed at once";
        EXPECT_EQ(c.Box->findData(c.Unused), -1);
        EXPECT_EQ(c.Box->currentText(), S("<NEW>"));
    }
}

TEST_F(ReportAutomationSetupWindowTest, ANewFTPTargetComesSelectedAfterOK)
{
    const int existing = AddFTPTarget(S("Head office"));
    W& window = Open(AllKinds(), -1);
    window.rgExportType->SetItemIndex(int(RAExport::raetFTP) - 1);
    const auto edit = [&](const char* AName, bool ASave) {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* form = qobject_cast<TReportAutomationSetupFTPFrm*>(AWindow);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), S("Report Automation FTP Setup"));
            form->edFTPName->setText(S(AName));
            form->edFTPHost->setText(S("127.0.0.1"));
            form->edFTPPort->setText(S("2121"));
            form->edFTPUserName->setText(S("reports"));
            (ASave ? form->btnSaveClose : form->btnClose)->click();
        });
        window.spbtnFTP->click();
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    };
    edit("Branch office", true);
    EXPECT_EQ(window.cbFTPSetting->currentText(), S("Branch office"));
    const int created = window.FTPSettingId();
    EXPECT_GT(created, existing);
    EXPECT_EQ(Query(S("SELECT Name FROM ReportAutomationFTPSetting WHERE PK_ReportAutomationFTPSettingId = %1").arg(created))
                  .Value(0, 0)
                  .AsString(),
              S("Branch office"))
        << "committed at once";
    // An edited target stays selected; a cancelled edit writes nothing.
    window.cbFTPSetting->setCurrentIndex(window.cbFTPSetting->findData(existing));
    edit("Head office renamed", true);
    EXPECT_EQ(window.FTPSettingId(), existing);
    EXPECT_EQ(window.cbFTPSetting->currentText(), S("Head office renamed"));
    edit("Not saved", false);
    EXPECT_EQ(window.cbFTPSetting->currentText(), S("Head office renamed"));
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ReportAutomationFTPSetting")), 2);
}

// --- the report windows' button

TEST_F(ReportAutomationSetupWindowTest, TheReportWindowsButtonOpensANewJobTheOnlyJobOrTheOneChosenInThePicker)
{
    std::unique_ptr<TKindWindow> report(TFormVelkado::Create<TKindWindow>(nullptr, S("ReportsAutomationButtonTest")));
    const RAKind kind = RAKind::rartArrivalsRooms;
    QStringList messages;
    TReportBuilderComponent::SetMessageSink([&](const QString& m) { messages << m; });

    // No job: a new one of the window's kind, committed when saved.
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* window = qobject_cast<W*>(AWindow);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->cmbBasedOnReport->count(), 1);
            EXPECT_EQ(window->edName->text(), KindName(kind));
            MakeValid(*window, kind);
            window->edName->setText(S("From the report"));
            window->btnSaveClose->click();
        });
        report->CreateOpenReportAutomation(int(kind));
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(Query(S("SELECT Name FROM ReportAutomation WHERE BasedOnReport = %1").arg(int(kind))).Value(0, 0).AsString(),
              S("From the report"));
    // One job: that job; closed, nothing changes.
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* window = qobject_cast<W*>(AWindow);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->edName->text(), S("From the report"));
            window->edName->setText(S("Renamed"));
            window->btnClose->click();
        });
        report->CreateOpenReportAutomation(int(kind));
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(Query(S("SELECT Name FROM ReportAutomation")).Value(0, 0).AsString(), S("From the report"));
    EXPECT_TRUE(messages.isEmpty());
    // Several: the job picker with each job; cancelled, nothing opens.
    const int second = AddJob({S("Second"), kind, 0, RAExport::raetMail, S("a@example.com"), RASchedule::rarptPattern, Pattern, -1, {}});
    QStringList picked;
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* picker = qobject_cast<TReportAutomationSelectFrm*>(AWindow);
            ASSERT_NE(picker, nullptr);
            picked = picker->rgReportAutomation->Items();
            picker->bbCancel->click();
        });
        report->CreateOpenReportAutomation(int(kind));
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_EQ(picked, (QStringList{S("From the report"), S("Second")}));
    // The job chosen in it opens.
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* picker = qobject_cast<TReportAutomationSelectFrm*>(AWindow);
            ASSERT_NE(picker, nullptr);
            picker->rgReportAutomation->Buttons(1)->click();
            picker->bbOK->click();
        });
        driver.Then([&](QWidget* AWindow) {
            auto* window = qobject_cast<W*>(AWindow);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->edName->text(), S("Second"));
            window->btnClose->click();
        });
        report->CreateOpenReportAutomation(int(kind));
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
    }
    EXPECT_TRUE(messages.isEmpty());
    // Another picker installed: the job it gives.
    QList<std::pair<QString, int>> offered;
    W::SetJobPicker([&](QWidget*, const QList<std::pair<QString, int>>& AJobs, int& AChosen) {
        offered = AJobs;
        AChosen = AJobs.last().second;
        return true;
    });
    {
        TModalDriver driver;
        driver.Then([&](QWidget* AWindow) {
            auto* window = qobject_cast<W*>(AWindow);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->edName->text(), S("Second"));
            window->btnClose->click();
        });
        report->CreateOpenReportAutomation(int(kind));
    }
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered.first().first, S("From the report"));
    EXPECT_EQ(offered.last().second, second);
    // Report automation not started: the program's old answer.
    ReportAutomationSetup::TUnitController::Finalization();
    messages.clear();
    report->CreateOpenReportAutomation(int(kind));
    EXPECT_EQ(messages, QStringList{S("Report automation is not available yet.")});
    ReportAutomationSetup::TUnitController::Initialization();
}
