// The reports main window: the catalogue of report actions, the limits of the opening
// procedure, the sub-menu with its enabling settings, the period calendar and the output
// panel, with small report windows registered under the catalogue's class names.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/Units/reportsmain/ReportsMainTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/NetPeers.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/os/SystemInfo.h"
#include "Platform/rtl/Exception.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/ImageList.h"
#include "Platform/widgets/RichEditControl.h"
#include "tools/demo/DemoFirstStart.h"
#include "Units/dataclasses/CalendarNoteFX.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/mail/MailTL.h"
#include "Units/automation/ReportAutomationPattern.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/CalenderNoteFormNew.h"
#include "Units/reportframework/FrameCalendarInfo.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/shell/CommunicationRecord.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/shell/StartPage.h"
#include "Units/shell/CanvasPanel.h"
#include "Units/shell/ControlFlowPanel.h"
#include "Units/shell/HolidayCalendar.h"
#include "Units/shell/QxTaskBar.h"
#include "Units/shell/ReportDataModule.h"
#include "Units/shell/TopBar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFileInfo>
#include <QMenu>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

// A list report window; it keeps a kind under both names kind-carrying classes use.
class TTestListReport : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
    Q_PROPERTY(int ReportType MEMBER ReportType)
    Q_PROPERTY(int Style MEMBER Style)
public:
    TTestListReport(QWidget* AOwner, const QString& AKey) : TADIListsStandardMDIForm_W10(AOwner, AKey)
    {
        setWindowTitle(OwnCaption);
        // The criteria a request fills.
        (new QLineEdit(this))->setObjectName(QStringLiteral("ReferenceNumber_Mask"));
        (new QLineEdit(this))->setObjectName(QStringLiteral("maskedGuest"));
    }
    QString Field(const char* AName) const { return findChild<QLineEdit*>(QString::fromLatin1(AName))->text(); }
    static inline const QString OwnCaption = QStringLiteral("A list of its own");
    int ReportType = -1;
    int Style = -1;
};

// A standard report window whose period calls are recorded and whose Excel can fail.
class TTestStandardReport : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    TTestStandardReport(QWidget* AOwner, const QString& AKey) : TStandardReportModulForm_W10(AOwner, AKey)
    {
        setWindowTitle(TTestListReport::OwnCaption);
    }
    QStringList Calls;
    bool FailExcel = false;
    void SetFromDate(TDateTime AValue) override
    {
        Calls << QStringLiteral("from %1").arg(QDateFromDateTime(AValue).toString(Qt::ISODate));
        TStandardReportModulForm_W10::SetFromDate(AValue);
    }
    void SetToDate(TDateTime AValue) override
    {
        Calls << QStringLiteral("to %1").arg(QDateFromDateTime(AValue).toString(Qt::ISODate));
        TStandardReportModulForm_W10::SetToDate(AValue);
    }
    void Excel() override
    {
        if (FailExcel)
            throw Exception(QStringLiteral("spreadsheet failed"));
        TStandardReportModulForm_W10::Excel();
    }

protected:
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};

// The arrangement window: the reference field, the button that shows all arrangements and
// the sorting toggle.
class TTestArrangementReport : public TTestStandardReport {
    Q_OBJECT
public:
    TTestArrangementReport(QWidget* AOwner, const QString& AKey) : TTestStandardReport(AOwner, AKey)
    {
        Reference->setObjectName(QStringLiteral("ReferenceNumber_Mask"));
        All->setObjectName(QStringLiteral("sbAllArrangement"));
        All->setCheckable(true);
        SortByFirmDay->setObjectName(QStringLiteral("rbSortByFirmDay"));
        (new QRadioButton(this))->setObjectName(QStringLiteral("rbSortByDay"));
    }
    QLineEdit* Reference = new QLineEdit(this);
    QToolButton* All = new QToolButton(this);
    QRadioButton* SortByFirmDay = new QRadioButton(this);
};

namespace {

// The classes the tests open; the list classes are the framework's list bases.
const QStringList StandardClasses = {QStringLiteral("TRoomsArrivalSpec1"), QStringLiteral("TGroupListForm"),
                                     QStringLiteral("TArrivalConfForm"),   QStringLiteral("TUgePlan"),
                                     QStringLiteral("TArrivalTableForm"),  QStringLiteral("TArrivalOfficeReportForm"),
                                     QStringLiteral("TOccupencyReportForm")};
const QStringList ListClasses = {QStringLiteral("TNamelistReport"), QStringLiteral("TRoomStatusReportForm"),
                                 QStringLiteral("TGroupDepositumForm"), QStringLiteral("TLabelsForArrivalsForm"),
                                 QStringLiteral("TRegCardForm")};

void RegisterClass(const QString& AClass, bool AList)
{
    if (AList)
        TReportWindowRegistry::Register(AClass, [](QWidget* AOwner, const QString& AKey, TSubReportType) {
            return TFormVelkado::Create<TTestListReport>(AOwner, AKey);
        });
    else
        TReportWindowRegistry::Register(AClass, [](QWidget* AOwner, const QString& AKey, TSubReportType) {
            return TFormVelkado::Create<TTestStandardReport>(AOwner, AKey);
        });
}

void UnregisterAll()
{
    for (const TReportAction& row : ReportCatalogue::Actions())
        TReportWindowRegistry::Unregister(QString::fromLatin1(row.WindowClass));
}

const TReportAction& Row(const char* AName)
{
    const TReportAction* row = ReportCatalogue::Find(QString::fromLatin1(AName));
    if (!row)
        throw std::runtime_error(AName);
    return *row;
}

class ReportsMainTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        os::ResetApplicationTerminated();
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        SignIn(Manager);
        for (const QString& cls : StandardClasses)
            RegisterClass(cls, false);
        for (const QString& cls : ListClasses)
            RegisterClass(cls, true);
        TReportsMain::SetMessageSink([this](const QString& AMessage) { Messages << AMessage; });
    }

    void TearDown() override
    {
        Main.reset();
        TReportsMain::SetMessageSink({});
        UnregisterAll();
        os::ResetApplicationTerminated();
        TGuiDbTest::TearDown();
    }

    void SetSetting(TSetting ASetting, const QString& AValue) const
    {
        TGuiDbTest::SetSetting(ASetting, AValue);
        THotelSetupTX::CacheClear(false);
    }

    TReportsMain& Open() { return OpenReportsMain(Main); }

    QWidget* Run(const char* AAction) { return Main->ExecuteReportAction(Row(AAction)); }

    int ChildCount() const { return int(Main->MdiArea()->subWindowList().size()); }

    TrbPrintPreview* AddPreview()
    {
        auto* preview = new TrbPrintPreview;
        QMdiSubWindow* sub = Main->MdiArea()->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
        Main->MdiArea()->setActiveSubWindow(sub);
        return preview;
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv {"VELKADO_HOME", FHome.path()};
    std::unique_ptr<TReportsMain> Main;
    QStringList Messages;
};

TEST_F(ReportsMainTest, EveryActionHasItsRowGroupButtonAndSubMenuEntry)
{
    TReportsMain& main = Open();
    QSet<QString> names;
    for (const TReportAction& row : ReportCatalogue::Actions()) {
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(names.contains(QString::fromLatin1(row.Name)));
        names << QString::fromLatin1(row.Name);
        ASSERT_NE(main.GroupAction(row.Group), nullptr);
        ASSERT_NE(main.ReportAction(QString::fromLatin1(row.Name)), nullptr);
        EXPECT_TRUE(row.SettingsKey && *row.SettingsKey);
        const TSubMenuEntry* entry = main.SubButton(row.Group, row.Button);
        // The three arrival/in-house/departure actions share a window but each has its entry.
        ASSERT_TRUE(entry->Action);
        EXPECT_STREQ(entry->Action, row.Name);
    }
    EXPECT_EQ(names.size(), 96);
    // The chain's entries and the empty actions exist and do nothing.
    for (const QString& name : ReportCatalogue::EmptyActions()) {
        ASSERT_NE(main.ReportAction(name), nullptr) << name.toStdString();
        main.ReportAction(name)->trigger();
    }
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ReportsMainTest, RegisteredClassesOpenWithTheirRowsValues)
{
    TReportsMain& main = Open();
    const QString turnAway = THotelSetupTX::Setting(TSetting::hsTurnawayCaption);
    for (const TReportAction& row : ReportCatalogue::Actions())
        RegisterClass(QString::fromLatin1(row.WindowClass), true);
    for (const TReportAction& row : ReportCatalogue::Actions()) {
        SCOPED_TRACE(row.Name);
        auto* window = qobject_cast<TTestListReport*>(main.ExecuteReportAction(row));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ReportName(), QString::fromLatin1(row.SettingsKey));
        // The turn-away report's caption ends in the hotel's own word.
        EXPECT_EQ(window->windowTitle(), qstrcmp(row.Name, "aTurnAway") == 0 ? QStringLiteral("Control - ") + turnAway
                                         : row.Caption                      ? QString::fromUtf8(row.Caption)
                                                                            : TTestListReport::OwnCaption);
        EXPECT_EQ(window->property("MainMenuButton").toInt(), int(row.Group));
        EXPECT_EQ(window->property("SubMenuButton").toInt(), row.Button);
        const bool hallOn = row.Flags & (TActionFlag::HallReportOn | TActionFlag::HallReportBeforeDefaults);
        EXPECT_EQ(window->HallReport(), hallOn);
        const bool kindSet =
            row.Flags & (TActionFlag::SetKindProperty | TActionFlag::KindBeforeDefaults | TActionFlag::KindAfterDefaults);
        EXPECT_EQ(window->ReportType, kindSet ? int(row.Kind) : -1);
        EXPECT_EQ(main.ActiveChild(), window);
        EXPECT_EQ(main.ReportEnviroment(), TEnviromentType::etReportForm);
        EXPECT_EQ(main.MonthCalendar()->MultiSelect(), !(row.Flags & TActionFlag::SingleDay));
        main.CloseAllChildren();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReportsMainTest, UnregisteredClassesSayNotAvailableAndOpenNothing)
{
    TReportsMain& main = Open();
    UnregisterAll();
    for (const TReportAction& row : ReportCatalogue::Actions()) {
        Messages.clear();
        main.ReportAction(QString::fromLatin1(row.Name))->trigger();
        ASSERT_EQ(Messages.size(), 1) << row.Name;
        EXPECT_TRUE(Messages.first().endsWith(QStringLiteral(": this report is not available yet"))) << row.Name;
        EXPECT_EQ(ChildCount(), 0);
    }
    Messages.clear();
    Run("aOccupencyReport");
    EXPECT_EQ(Messages, QStringList {QStringLiteral("Statistics - Occupancy: this report is not available yet")});
}

TEST_F(ReportsMainTest, PeriodsFollowTheSystemDate)
{
    const auto period = [](TPeriodRule ARule, QDate ADay) {
        TDateTime from, to;
        EXPECT_TRUE(ReportCatalogue::Period(ARule, ADay, from, to));
        return QDateTimeFromDateTime(from).toString(Qt::ISODateWithMs) + QLatin1Char('/') +
               QDateTimeFromDateTime(to).toString(Qt::ISODateWithMs);
    };
    const struct {
        TPeriodRule Rule;
        QDate Day;
        const char* Expected;
    } cases[] = {
        {TPeriodRule::Year, QDate(2026, 6, 15), "2026-01-01T00:00:00.000/2026-12-31T23:59:59.999"},
        {TPeriodRule::Month, QDate(2024, 2, 10), "2024-02-01T00:00:00.000/2024-02-29T23:59:59.999"},
        {TPeriodRule::PreviousMonth, QDate(2024, 3, 1), "2024-02-01T00:00:00.000/2024-02-29T23:59:59.999"},
        {TPeriodRule::PreviousMonth, QDate(2026, 1, 1), "2025-12-01T00:00:00.000/2025-12-31T23:59:59.999"},
        {TPeriodRule::Week, QDate(2026, 12, 18), "2026-12-14T00:00:00.000/2026-12-20T23:59:59.999"},
        {TPeriodRule::Week, QDate(2026, 12, 20), "2026-12-14T00:00:00.000/2026-12-20T23:59:59.999"},
        {TPeriodRule::Yesterday, QDate(2026, 3, 1), "2026-02-28T00:00:00.000/2026-02-28T00:00:00.000"},
        {TPeriodRule::SevenDays, QDate(2026, 12, 28), "2026-12-28T00:00:00.000/2027-01-03T00:00:00.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(period(c.Rule, c.Day).toStdString(), c.Expected) << int(c.Rule);
    TDateTime from, to;
    EXPECT_FALSE(ReportCatalogue::Period(TPeriodRule::None, QDate(2026, 1, 1), from, to));
}

TEST_F(ReportsMainTest, TenReportsAreTheLimitAndPreviewsCountOnlyForRoomStatus)
{
    TReportsMain& main = Open();
    for (const char* action : {"aFormRoomsArrivalSpecified", "aGroupListReport", "aArrivalConf", "aUgePlan"}) {
        ASSERT_NE(Run(action), nullptr);
        ASSERT_NE(Run(action), nullptr);
    }
    ASSERT_NE(Run("aArrivalTable"), nullptr);
    AddPreview();
    EXPECT_EQ(main.CountReports(), 9);
    // The room-status action counts the preview too.
    EXPECT_EQ(Run("aRoomStatus"), nullptr);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.first(),
              QStringLiteral("You are not allowed to open more than 10 reports\rClose some reports"));
    EXPECT_NE(Run("aOfficeReport"), nullptr);
    EXPECT_EQ(main.CountReports(), 10);
    EXPECT_EQ(Run("aOccupencyReport"), nullptr);
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_EQ(main.CountReports(), 10);
}

TEST_F(ReportsMainTest, AtTwoOfAReportTheOneFurtherBackComesForward)
{
    TReportsMain& main = Open();
    QWidget* first = Run("aFormRoomsArrivalSpecified");
    QWidget* second = Run("aFormRoomsArrivalSpecified");
    ASSERT_NE(first, second);
    EXPECT_EQ(main.ActiveChild(), second);
    EXPECT_EQ(Run("aFormRoomsArrivalSpecified"), first);
    EXPECT_EQ(main.ActiveChild(), first);
    EXPECT_EQ(Run("aFormRoomsArrivalSpecified"), second);
    EXPECT_EQ(main.CountMDIChildren(QStringLiteral("TRoomsArrivalSpec1")), 2);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ReportsMainTest, NameListsCountPerKindAndToDoListsByClass)
{
    TReportsMain& main = Open();
    QWidget* a = Run("aNamelistReportWithPrice");
    Run("aNamelistReportWithPrice");
    EXPECT_EQ(Run("aNamelistReportWithPrice"), a);
    // Another kind of the same class still opens.
    QWidget* standard = Run("aNameListStandard");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(main.CountMDIChildren(QStringLiteral("TNamelistReport")), 3);
    EXPECT_EQ(main.CountReportsOfKind(QStringLiteral("TNamelistReport"), TSubReportType::WithPrice), 2);

    // The hall name list does nothing at its limit: nothing comes forward.
    Run("aNameListHall");
    QWidget* hall = Run("aNameListHall");
    EXPECT_EQ(main.ActiveChild(), hall);
    EXPECT_EQ(Run("aNameListHall"), nullptr);
    EXPECT_EQ(main.ActiveChild(), hall);
    EXPECT_EQ(main.CountReports(), 5);

    // Two to-do lists of different kinds fill their class.
    QWidget* groups = Run("aGroupDepositumList");
    Run("aNamelistDepositumList");
    QWidget* brought = Run("aSharedDepositumList");
    EXPECT_EQ(brought, groups);
    EXPECT_EQ(main.CountMDIChildren(QStringLiteral("TGroupDepositumForm")), 2);
    EXPECT_EQ(main.FindReportOfKind(QStringLiteral("TGroupDepositumForm"), TSubReportType::srtTodoShared), nullptr);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ReportsMainTest, SubMenuEntriesFollowTheirSettings)
{
    const struct {
        TSetting Setting;
        const char* Value;
        TMenuButtonPressed Group;
        int Entry;
        bool Enabled;
    } cases[] = {
        {TSetting::hsRoomDisabling, "0", TMenuButtonPressed::MenuBtn1, 1, true},
        {TSetting::hsRoomDisabling, "1", TMenuButtonPressed::MenuBtn1, 1, false},
        {TSetting::hsRoomDisabling, "1", TMenuButtonPressed::MenuBtn1, 4, true},
        {TSetting::hsHallDisabling, "1", TMenuButtonPressed::MenuBtn1, 3, false},
        {TSetting::hsTableBookingEnabled, "0", TMenuButtonPressed::MenuBtn1, 5, false},
        {TSetting::hsTableBookingEnabled, "1", TMenuButtonPressed::MenuBtn1, 5, true},
        {TSetting::hsOwnerFolioUpdateEnabled, "1", TMenuButtonPressed::MenuBtn8, 4, true},
        {TSetting::hsOwnerFolioUpdateEnabled, "0", TMenuButtonPressed::MenuBtn8, 4, false},
        {TSetting::hsIsNorvanto, "1", TMenuButtonPressed::MenuBtn16, 1, true},
        {TSetting::hsIsNorvanto, "0", TMenuButtonPressed::MenuBtn16, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Setting) << "=" << c.Value << " group " << int(c.Group) << " #" << c.Entry);
        SetSetting(c.Setting, QString::fromLatin1(c.Value));
        TReportsMain& main = Open();
        EXPECT_EQ(main.SubButtonEnabled(c.Group, c.Entry), c.Enabled);
        if (c.Group != TMenuButtonPressed::MenuBtn16) {
            main.GroupAction(c.Group)->trigger();
            EXPECT_EQ(main.SubMenuButton(c.Entry)->isEnabled(), c.Enabled);
            EXPECT_TRUE(main.SubMenuButton(c.Entry)->isVisible());
        } else {
            EXPECT_EQ(main.GroupAction(c.Group)->isVisible(), c.Enabled);
        }
        SetSetting(c.Setting, QStringLiteral("0"));
    }
}

// The demo chain books rooms and halls, so a user of the demo finds their reports open
// without changing a setting (the catalogue's defaults switch both off).
TEST_F(ReportsMainTest, TheDemoChainOpensRoomAndHallReports)
{
    TReportsMain& main = Open();
    EXPECT_TRUE(main.SubButtonEnabled(TMenuButtonPressed::MenuBtn1, 1));
    EXPECT_TRUE(main.SubButtonEnabled(TMenuButtonPressed::MenuBtn1, 3));
}

// The demo chain books arrangements, tables and meetings' name lists and keeps a maintenance
// log: the receptionist finds those reports' entries open, as their settings say (the
// meetings' name lists switched on as the first start does it).
TEST_F(ReportsMainTest, TheDemoChainOpensItsArrangementTableNameListAndMaintenanceReportsToTheReception)
{
    TDemoFirstStart::WriteMeetingNameListSetting(DatabaseFile);
    THotelSetupTX::CacheClear(true);
    SignIn(Reception);
    TReportsMain& main = Open();
    const std::pair<TMenuButtonPressed, QList<int>> entries[] = {
        {TMenuButtonPressed::MenuBtn1, {5, 8, 10}},            // Table Spec., Tables, Hall name
        {TMenuButtonPressed::MenuBtn2, {3, 7}},                // Table Spec., Tables
        {TMenuButtonPressed::MenuBtn4, {1, 2, 3, 4, 5, 6}},    // the arrangement reports
        {TMenuButtonPressed::MenuBtn5, {6, 7, 8}},             // hall, room/hall and resource name lists
        {TMenuButtonPressed::MenuBtn6, {9}},                   // Maintenance
    };
    for (const auto& [group, numbers] : entries) {
        EXPECT_TRUE(main.GroupAction(group)->isEnabled()) << int(group);
        main.GroupAction(group)->trigger();
        for (const int entry : numbers) {
            SCOPED_TRACE(testing::Message() << "group " << int(group) << " #" << entry);
            EXPECT_TRUE(main.SubButtonEnabled(group, entry));
            EXPECT_TRUE(main.SubMenuButton(entry)->isVisible());
            EXPECT_TRUE(main.SubMenuButton(entry)->isEnabled());
        }
    }
}

TEST_F(ReportsMainTest, HouseKeepingHallEntriesShowDisabledAndAGroupRestartsItsFlashes)
{
    SetSetting(TSetting::hsRoomDisabling, QStringLiteral("0"));
    TReportsMain& main = Open();
    main.GroupAction(TMenuButtonPressed::MenuBtn6)->trigger();
    EXPECT_EQ(main.SubMenuLabel()->Caption(), QStringLiteral("House Keep."));
    for (int entry : {3, 5}) {
        EXPECT_TRUE(main.SubMenuButton(entry)->isVisible());
        EXPECT_FALSE(main.SubMenuButton(entry)->isEnabled());
        EXPECT_EQ(main.SubMenuButton(entry)->Caption(), entry == 3 ? QStringLiteral("Status-Halls") : QStringLiteral("Halls"));
    }
    EXPECT_FALSE(main.SubMenuButton(11)->isVisible());
    EXPECT_EQ(main.SubmenuCaptionFlashTimerFlashes(), TReportsMain::SubMenuFlashes);
    for (int i = 0; i < 5; ++i)
        QMetaObject::invokeMethod(main.SubmenuCaptionFlashTimer(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(main.SubmenuCaptionFlashTimerFlashes(), TReportsMain::SubMenuFlashes - 5);
    main.GroupAction(TMenuButtonPressed::MenuBtn6)->trigger();
    EXPECT_EQ(main.SubmenuCaptionFlashTimerFlashes(), TReportsMain::SubMenuFlashes);
    EXPECT_TRUE(main.SubmenuCaptionFlashTimer()->isActive());
    // A report action stops the flashing.
    main.GroupAction(TMenuButtonPressed::MenuBtn1)->trigger();
    ASSERT_TRUE(main.SubMenuButton(1)->isEnabled());
    ASSERT_TRUE(main.SubMenuButton(1)->isVisible());
    main.SubMenuButton(1)->Click();
    EXPECT_FALSE(main.SubmenuCaptionFlashTimer()->isActive());
    EXPECT_EQ(main.CountReports(), 1);
    EXPECT_TRUE(main.SubMenuButton(1)->Down());
}

TEST_F(ReportsMainTest, AnAccessRightOfTwoDisablesTheGroup)
{
    Execute(QStringLiteral("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) "
                           "VALUES (%1, %2, 1, 2)")
                .arg(UserId(QString::fromLatin1(Reception)))
                .arg(int(TProgramPart::ppReports)));
    SignIn(Reception);
    TReportsMain& main = Open();
    EXPECT_FALSE(main.GroupAction(TMenuButtonPressed::MenuBtn2)->isEnabled());
    EXPECT_TRUE(main.GroupAction(TMenuButtonPressed::MenuBtn1)->isEnabled());
}

TEST_F(ReportsMainTest, CalendarJumpsClampTheDayAndReachTheActiveWindow)
{
    TReportsMain& main = Open();
    THolidayCalendar* calendar = main.MonthCalendar();
    calendar->SetDate(EncodeDate(2024, 3, 31));
    main.Jump(0, -1);
    EXPECT_EQ(QDateFromDateTime(calendar->Date()), QDate(2024, 2, 29));
    main.Jump(1, 0);
    EXPECT_EQ(QDateFromDateTime(calendar->Date()), QDate(2025, 2, 28));

    auto* report = qobject_cast<TTestStandardReport*>(Run("aFormRoomsArrivalSpecified"));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(calendar->MultiSelect());
    calendar->SetDate(EncodeDate(2026, 1, 31));
    calendar->SetEndDate(EncodeDate(2026, 2, 10));
    report->Calls.clear();
    main.Jump(0, 1);
    EXPECT_EQ(QDateFromDateTime(calendar->Date()), QDate(2026, 2, 28));
    EXPECT_EQ(QDateFromDateTime(calendar->EndDate()), QDate(2026, 2, 28));
    EXPECT_EQ(report->Calls, (QStringList {QStringLiteral("to 2026-02-28"), QStringLiteral("from 2026-02-28")}));
    EXPECT_EQ(main.DateFrom()->date(), QDate(2026, 2, 28));
}

TEST_F(ReportsMainTest, TheOccupancyReportGetsTheStartDateTwice)
{
    TReportsMain& main = Open();
    auto* report = qobject_cast<TTestStandardReport*>(Run("aOccupencyReport"));
    ASSERT_NE(report, nullptr);
    main.MonthCalendar()->SetDate(EncodeDate(2026, 5, 4));
    main.MonthCalendar()->SetEndDate(EncodeDate(2026, 5, 9));
    report->Calls.clear();
    main.MonthCalendar1Click();
    EXPECT_EQ(report->Calls, (QStringList {QStringLiteral("from 2026-05-04"), QStringLiteral("to 2026-05-04")}));
}

TEST_F(ReportsMainTest, CancelOfThePeriodPanelRestoresTheCalendarOnly)
{
    TReportsMain& main = Open();
    auto* report = qobject_cast<TTestStandardReport*>(Run("aFormRoomsArrivalSpecified"));
    ASSERT_NE(report, nullptr);
    THolidayCalendar* calendar = main.MonthCalendar();
    calendar->SetDate(EncodeDate(2026, 4, 1));
    calendar->SetEndDate(EncodeDate(2026, 4, 3));
    main.pnlPeriodCalendarClick();
    ASSERT_TRUE(main.PeriodPanel()->isVisible());
    main.DateFrom()->setDate(QDate(2026, 3, 20));
    EXPECT_EQ(QDateFromDateTime(report->FromDate()), QDate(2026, 3, 20));
    main.bbCancelClick();
    EXPECT_FALSE(main.PeriodPanel()->isVisible());
    EXPECT_EQ(QDateFromDateTime(calendar->Date()), QDate(2026, 4, 1));
    EXPECT_EQ(QDateFromDateTime(calendar->EndDate()), QDate(2026, 4, 3));
    EXPECT_EQ(QDateFromDateTime(report->FromDate()), QDate(2026, 3, 20));

    // OK with the to date before the from date keeps the panel and says why.
    main.pnlPeriodCalendarClick();
    {
        const QSignalBlocker from(main.DateFrom());
        const QSignalBlocker to(main.DateTo());
        main.DateTo()->setDate(QDate(2026, 3, 1));
        main.DateFrom()->setDate(QDate(2026, 3, 5));
    }
    main.bbOKClick();
    EXPECT_TRUE(main.PeriodPanel()->isVisible());
    EXPECT_EQ(Messages, QStringList {QStringLiteral("To date before from date")});
}

TEST_F(ReportsMainTest, ASundayShowsNoHolidayName)
{
    SetSetting(TSetting::hsHolidayCalendarMarkSundays, QStringLiteral("1"));
    TReportsMain& main = Open();
    main.MonthCalendar()->SetDate(EncodeDate(2026, 12, 20));
    main.SetDateText();
    EXPECT_EQ(main.CalendarInfo()->HolidayName(), QString());
    EXPECT_EQ(QDateFromDateTime(main.CalendarInfo()->Date()), QDate(2026, 12, 20));
}

TEST_F(ReportsMainTest, AddNoteStoresTheStartDaysNoteAndMarksTheDay)
{
    TReportsMain& main = Open();
    THolidayCalendar* calendar = main.MonthCalendar();
    calendar->SetDate(EncodeDate(2026, 5, 12));
    calendar->SetEndDate(EncodeDate(2026, 5, 12));
    // A blank note marks nothing.
    TCalendarNoteFX::SetNote(0, EncodeDate(2026, 5, 20), QStringLiteral("  "));
    calendar->UpdateDayStates();
    constexpr uint32_t Day12 = 1u << 11, Day20 = 1u << 19;
    EXPECT_EQ(calendar->MonthDayState(2026, 5) & (Day12 | Day20), 0u);

    auto* add = main.findChild<QAction*>(QStringLiteral("Addnote1"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled());
    QPointer<TFormCalenderNoteNew> seen;
    QTimer::singleShot(0, &main, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* note = qobject_cast<TFormCalenderNoteNew*>(window); note && note->isVisible())
                seen = note;
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->isModal());
        EXPECT_EQ(QDateFromDateTime(seen->Date()), QDate(2026, 5, 12));
        seen->dxRichEditControl1->insertPlainText(QStringLiteral("Wine tasting in the bar"));
        seen->bbSaveClose()->click();
    });
    add->trigger();
    EXPECT_TRUE(TCalendarNoteFX::GetNote(0, EncodeDate(2026, 5, 12)).contains(QStringLiteral("Wine tasting in the bar")));
    EXPECT_EQ(calendar->MonthDayState(2026, 5) & (Day12 | Day20), Day12);
    // The caller frees the window.
    EXPECT_FALSE(seen);
}

TEST_F(ReportsMainTest, OutputsFollowTheActiveWindowAndGiveThePanelsBack)
{
    TReportsMain& main = Open();
    EXPECT_TRUE(main.AppDone());
    EXPECT_EQ(main.ReportEnviroment(), TEnviromentType::etDefault);
    // The framework's outputs have their settings from the main window.
    EXPECT_NO_THROW(TReportBuilderComponent::Save2File(nullptr));
    EXPECT_NO_THROW(TReportBuilderComponent::Email(nullptr));

    auto* report = qobject_cast<TTestStandardReport*>(Run("aGroupListReport"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(main.SystemButton(QStringLiteral("bbPreview"))->isEnabled());
    report->FailExcel = true;
    EXPECT_ANY_THROW(main.aExcelExecute());
    EXPECT_TRUE(main.TopBar()->isEnabled());
    EXPECT_TRUE(main.SystemButton(QStringLiteral("bbClose"))->parentWidget()->isEnabled());
    EXPECT_TRUE(main.SubMenuButton(1)->parentWidget()->isEnabled());
    for (QAction* item : main.MainMenu()->actions())
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(main.updatesEnabled());

    // Preview with a preview active does nothing.
    AddPreview();
    main.ACloseUpdate();
    EXPECT_EQ(main.ReportEnviroment(), TEnviromentType::etReportPreview);
    const int children = ChildCount();
    main.APreviewExecute();
    EXPECT_EQ(ChildCount(), children);
    EXPECT_EQ(main.ReportEnviroment(), TEnviromentType::etReportPreview);

    // Closing the last window leaves nothing to output.
    main.ACloseExecute();
    QCoreApplication::processEvents();
    main.ACloseExecute();
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(main.ReportEnviroment(), TEnviromentType::etDefault);
    EXPECT_FALSE(main.SystemButton(QStringLiteral("bbPreview"))->isEnabled());
}

// Mail, Excel and File have nothing to work on without a report window: off on the empty
// start page and after the last window closed, on by the hotel's settings with one.
TEST_F(ReportsMainTest, MailExcelAndFileNeedAReportWindow)
{
    for (const TSetting setting : {TSetting::hsDocExportOutlook, TSetting::hsDocExportExcel, TSetting::hsDocExportFiles})
        SetSetting(setting, QStringLiteral("1"));
    TReportsMain& main = Open();
    const QStringList outputs{QStringLiteral("bbMail"), QStringLiteral("bbExcel"), QStringLiteral("bbFile")};
    const auto enabled = [&main, &outputs] {
        QStringList on;
        for (const QString& name : outputs)
            if (main.SystemButton(name)->isEnabled())
                on << name;
        return on;
    };
    EXPECT_EQ(enabled(), QStringList());
    ASSERT_NE(Run("aGroupListReport"), nullptr);
    main.ACloseUpdate();
    EXPECT_EQ(enabled(), outputs);
    main.ACloseExecute();
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_EQ(enabled(), QStringList());
}

TEST_F(ReportsMainTest, APreviewStandsUnderItsReportWindowsTaskButton)
{
    TReportsMain& main = Open();
    QWidget* report = Run("aGroupListReport");
    ASSERT_NE(report, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(main.TaskBar()->Count(), 1);
    TrbPrintPreview* preview = AddPreview();
    auto* previewSub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    EXPECT_EQ(main.TaskBarCustomParent(previewSub), nullptr) << "a preview of no report window";
    preview->setProperty("ReportOwner", QVariant::fromValue<QObject*>(&main));
    EXPECT_EQ(main.TaskBarCustomParent(previewSub), nullptr) << "a preview of the main window's own";
    preview->setProperty("ReportOwner", QVariant::fromValue<QObject*>(report));
    EXPECT_EQ(main.TaskBarCustomParent(previewSub), report->parentWidget());
    EXPECT_EQ(main.TaskBarCustomParent(qobject_cast<QMdiSubWindow*>(report->parentWidget())), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(main.TaskBar()->Count(), 1) << "one button for the report and its preview";
}

TEST_F(ReportsMainTest, TheMenusStandInTheirOrderAndFileExitClosesEverything)
{
    TReportsMain& main = Open();
    QStringList names;
    for (QAction* item : main.MainMenu()->actions())
        if (item->isVisible())
            names << (item->menu() ? item->menu()->objectName() : item->objectName());
    EXPECT_EQ(names, (QStringList {QStringLiteral("File1"), QStringLiteral("Reports1"), QStringLiteral("Programs1"),
                                   QStringLiteral("HotelManager1"), QStringLiteral("miWorkList"),
                                   QStringLiteral("ReportAutomation1"), main.HelpMenu()->objectName()}));
    ASSERT_NE(Run("aGroupListReport"), nullptr);
    ASSERT_NE(Run("aUgePlan"), nullptr);
    main.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_FALSE(main.isVisible());
}

TEST_F(ReportsMainTest, AutomationEntriesOpenOneJobListAndTheHotelManagerIsNotAvailable)
{
    TReportsMain& main = Open();
    EXPECT_FALSE(main.ActionFireWarning()->isEnabled());
    main.MonthCalendar()->SetMultiSelect(false);
    // "Worklist" opens the job list in its mode, with a range in the calendar.
    main.findChild<QAction*>(QStringLiteral("miWorkList"))->trigger();
    ASSERT_EQ(ChildCount(), 1);
    auto* jobs = qobject_cast<TReportAutoPatternFrm*>(main.ActiveChild());
    ASSERT_NE(jobs, nullptr);
    EXPECT_TRUE(jobs->WorkList());
    EXPECT_TRUE(main.MonthCalendar()->MultiSelect());
    // "Digital Reports" brings that window forward, in its own mode.
    main.findChild<QAction*>(QStringLiteral("ReportAutomation1"))->trigger();
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_EQ(main.ActiveChild(), jobs);
    EXPECT_TRUE(jobs->WorkList());
    EXPECT_FALSE(main.MonthCalendar()->MultiSelect());
    main.findChild<QAction*>(QStringLiteral("HotelManager1"))->trigger();
    // Without report automation's jobs the fire warning stays disabled and does nothing.
    main.ActionFireWarning()->trigger();
    EXPECT_EQ(Messages, QStringList {QStringLiteral("Hotel Manager: this report is not available yet")});
    EXPECT_EQ(ChildCount(), 1);
}

TEST_F(ReportsMainTest, ScreenshotWithAGroupAndTwoReportWindows)
{
    TDataModule1 module;
    SetSetting(TSetting::hsRoomDisabling, QStringLiteral("0"));
    TReportsMain& main = Open();
    main.GroupAction(TMenuButtonPressed::MenuBtn1)->trigger();
    ASSERT_NE(Run("aFormRoomsArrivalSpecified"), nullptr);
    ASSERT_NE(Run("aGroupListReport"), nullptr);
    main.ACloseUpdate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.SubMenuButton(1)->Down());
    EXPECT_TRUE(main.SubMenuButton(2)->Down());
    // Both windows have their task button, which shows also before any window is open.
    EXPECT_EQ(main.TaskBar()->Count(), 2);
    EXPECT_GE(main.TaskBar()->height(), TReportsMain::LaunchPadButtonHeight);
    SaveScreenshot(main.grab().toImage(), QStringLiteral("reports_main_window"));
}

TEST_F(ReportsMainTest, MenuButtonsShowWhichWindowsAreOpenAndWhichIsInFront)
{
    SetSetting(TSetting::hsRoomDisabling, QStringLiteral("0"));
    SetSetting(TSetting::hsHallDisabling, QStringLiteral("0"));
    TReportsMain& main = Open();
    main.GroupAction(TMenuButtonPressed::MenuBtn1)->trigger();
    TCanvasPanel* rooms = main.SubMenuButton(1);
    TCanvasPanel* groups = main.SubMenuButton(2);
    // A button bound to an action has every look; an entry without one only its own.
    EXPECT_EQ(rooms->Action(), main.ReportAction(QStringLiteral("aFormRoomsArrivalSpecified")));
    EXPECT_EQ(rooms->BitmapOver, &main.imgButtonMouseOver());
    EXPECT_EQ(rooms->BitmapOverDown, &main.imgButtonMouseOverDown());
    EXPECT_EQ(rooms->ActiveIndicator, &main.imgButtonActiveIndicator());
    EXPECT_EQ(main.SubMenuButton(11)->Action(), main.ReportAction(QStringLiteral("AArrInhDep")));
    main.GroupAction(TMenuButtonPressed::MenuBtn6)->trigger();
    EXPECT_EQ(main.SubMenuButton(3)->Action(), nullptr);
    EXPECT_EQ(main.SubMenuButton(3)->BitmapOver, nullptr);
    EXPECT_EQ(main.SubMenuButton(3)->BitmapNormal, &main.imgButtonNormal());
    main.GroupAction(TMenuButtonPressed::MenuBtn1)->trigger();

    rooms->Click();
    QWidget* roomsWindow = main.ActiveChild();
    ASSERT_NE(roomsWindow, nullptr);
    EXPECT_TRUE(rooms->Down());
    EXPECT_TRUE(rooms->Active());
    groups->Click();
    EXPECT_EQ(main.CountReports(), 2);
    EXPECT_TRUE(groups->Down() && groups->Active());
    EXPECT_TRUE(rooms->Down());
    EXPECT_FALSE(rooms->Active()) << "its window is open but not in front";

    main.ACloseExecute();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.ActiveChild(), roomsWindow);
    EXPECT_FALSE(groups->Down());
    EXPECT_FALSE(groups->Active());
    EXPECT_TRUE(rooms->Down() && rooms->Active());

    // A report that cannot open leaves its button up.
    TReportWindowRegistry::Unregister(QStringLiteral("TArrivalConfForm"));
    main.GroupAction(TMenuButtonPressed::MenuBtn1)->trigger();
    main.SubMenuButton(3)->Click();
    EXPECT_FALSE(main.SubMenuButton(3)->Down());

    // In another group the same buttons show other entries: the open Arrivals window marks
    // none of them.
    main.GroupAction(TMenuButtonPressed::MenuBtn2)->trigger();
    EXPECT_EQ(rooms->Action(), main.ReportAction(QStringLiteral("aRoomInhouse")));
    main.UpdateActionButtonState(main.ReportAction(QStringLiteral("aFormRoomsArrivalSpecified")), roomsWindow);
    EXPECT_FALSE(rooms->Down());
    EXPECT_FALSE(rooms->Active());
}

TEST_F(ReportsMainTest, TheSubMenuCaptionFlashesBetweenItsTwoLooks)
{
    TReportsMain& main = Open();
    TCanvasPanel* caption = main.SubMenuLabel();
    const auto captionLook = [&] {
        return caption->BitmapNormal == &main.imgButtonCaption() && caption->BackGroundNormal == TReportsMain::CaptionGreen &&
               caption->TextColorNormal == QColor(Qt::white) && caption->font().bold();
    };
    const auto inverseLook = [&] {
        return caption->BitmapNormal == &main.imgButtonDisabled() && caption->BackGroundNormal == QColor(Qt::white) &&
               caption->TextColorNormal == TReportsMain::CaptionGreen;
    };
    EXPECT_TRUE(captionLook());
    EXPECT_TRUE(main.SystemLabel()->font().bold());
    main.GroupAction(TMenuButtonPressed::MenuBtn3)->trigger();
    EXPECT_EQ(caption->Caption(), QStringLiteral("Departures"));
    const auto flash = [&] { QMetaObject::invokeMethod(main.SubmenuCaptionFlashTimer(), "timeout", Qt::DirectConnection); };
    flash();
    EXPECT_TRUE(inverseLook());
    flash();
    EXPECT_TRUE(captionLook());
    for (int i = 2; i < TReportsMain::SubMenuFlashes; ++i)
        flash();
    EXPECT_TRUE(captionLook()) << "twenty flashes end as they started";
    flash();
    EXPECT_TRUE(captionLook()) << "no flashes left";
    main.GroupAction(TMenuButtonPressed::MenuBtn3)->trigger();
    flash();
    ASSERT_TRUE(inverseLook());
    main.StopSubmenuFlash();
    EXPECT_TRUE(captionLook());
    EXPECT_FALSE(main.SubmenuCaptionFlashTimer()->isActive());
}

TEST_F(ReportsMainTest, SystemButtonsCarryTheirActionsAndIcons)
{
    TDataModule1 module;
    TReportsMain& main = Open();
    const std::pair<const char*, const char*> buttons[] = {{"bbRefresh", "aRefresh"}, {"bbPreview", "APreview"},
                                                           {"bbPrint", "APrint"},     {"bbExcel", "aExcel"},
                                                           {"bbMail", "aMail"},       {"bbFile", "aFile"},
                                                           {"bbClose", "AClose"}};
    int top = -1;
    for (const auto& [button, action] : buttons) {
        TCanvasPanel* panel = main.SystemButton(QString::fromLatin1(button));
        ASSERT_NE(panel, nullptr) << button;
        EXPECT_EQ(panel->Action(), main.SystemAction(QString::fromLatin1(action))) << button;
        EXPECT_EQ(panel->ImageList(), module.cxImgLstSystem());
        EXPECT_GT(panel->y(), top) << button << " below the one before";
        top = panel->y();
    }
    const std::pair<const char*, int> glyphs[] = {{"bbRefresh", 0}, {"bbPreview", 1}, {"bbPrint", 2}, {"bbMail", 3},
                                                  {"bbClose", 5},   {"bbExcel", 6},   {"bbFile", 8}};
    for (const auto& [button, glyph] : glyphs)
        EXPECT_EQ(main.SystemButton(QString::fromLatin1(button))->GlyphIndex(), glyph) << button;
    EXPECT_EQ(module.cxImgLstSystem()->Count(), TDataModule1::SystemImageCount);
    // Seven cells of 31 pixels: the column ends with the last button.
    EXPECT_EQ(main.SystemButton(QStringLiteral("bbClose"))->geometry().bottom() + 1, main.SystemPanel()->height());

    // The environment enables through the actions; the buttons follow.
    auto* report = Run("aGroupListReport");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(main.SystemAction(QStringLiteral("APreview"))->isEnabled());
    EXPECT_TRUE(main.SystemButton(QStringLiteral("bbPreview"))->isEnabled());
    main.SystemButton(QStringLiteral("bbClose"))->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildCount(), 0);
    EXPECT_FALSE(main.SystemButton(QStringLiteral("bbPreview"))->isEnabled());
}

TEST_F(ReportsMainTest, TheLaunchPadAndTheProgramsMenuStartTheOtherModules)
{
    TReportsMain& main = Open();
    QStringList started;
    main.SetProgramStarter([&](const QString& AProgram, const QStringList&, const QString&, const QString&) {
        started << QFileInfo(AProgram).fileName();
        return true;
    });
    const std::tuple<const char*, const char*, QColor> pads[] = {
        {"imgBooking", "Execute Booking", QColor(0, 120, 215)},
        {"imgCashier", "Execute Cashier", QColor(192, 0, 121)},
        {"imgMarketing", "Execute Marketing", QColor(177, 70, 194)},
        {"imgManagement", "Execute Management", QColor(231, 72, 86)}};
    for (int i = 0; i < TReportsMain::LaunchPadButtonCount; ++i) {
        const auto& [image, hint, colour] = pads[i];
        QWidget* button = main.LaunchPadButton(i);
        EXPECT_EQ(button->objectName(), QString::fromLatin1(image));
        EXPECT_EQ(button->property("Tag").toInt(), i);
        EXPECT_EQ(button->parentWidget()->toolTip(), QString::fromLatin1(hint));
        EXPECT_EQ(button->parentWidget()->palette().color(QPalette::Window), colour) << image;
    }
    QTest::mouseClick(main.LaunchPadButton(1), Qt::LeftButton);
    EXPECT_EQ(started, QStringList {TStartPageSettings::ProgramName(TSelectorAreaFunctions::afExecCashier)});
    // A second start waits until the first has had its time.
    QTest::mouseClick(main.LaunchPadButton(2), Qt::LeftButton);
    EXPECT_EQ(started.size(), 1);

    const std::tuple<const char*, const char*, int> items[] = {
        {"Booking1", "Booking", Qt::Key_F2},       {"Cashier1", "Cashier", Qt::Key_F3},
        {"Marketing1", "Marketing", Qt::Key_F4},   {"Management1", "Management", Qt::Key_F5},
        {"Hotelsetup2", "Hotel Setup", Qt::Key_F6}, {"Reports2", "Reports", Qt::Key_F7}};
    QList<QAction*> actions = main.ProgramsMenu()->actions();
    ASSERT_EQ(actions.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto& [name, caption, key] = items[i];
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(actions[i]->text(), QString::fromLatin1(caption));
        EXPECT_EQ(actions[i]->shortcut(), QKeySequence(key));
        EXPECT_EQ(actions[i]->property("Tag").toInt(), i);
    }
    EXPECT_EQ(main.ProgramsMenu()->title(), QStringLiteral("Programs"));
    main.SetAppDone(true);
    actions[int(TSelectorAreaFunctions::afExecHotelSetUp)]->trigger();
    EXPECT_EQ(started.last(), TStartPageSettings::ProgramName(TSelectorAreaFunctions::afExecHotelSetUp));
}

TEST_F(ReportsMainTest, TheStartPageOffersTheOtherModulesAlsoOnATerminatingStart)
{
    const QList<int> tags = {int(TSelectorAreaFunctions::afExecCashier), int(TSelectorAreaFunctions::afExecBooking),
                             int(TSelectorAreaFunctions::afExecMarketing), int(TSelectorAreaFunctions::afExecManagement),
                             int(TSelectorAreaFunctions::afExecHotelSetUp)};
    const auto tileTags = [](TReportsMain& AMain) {
        QList<int> result;
        for (TStartTile* tile : AMain.StartPage()->ModuleTiles())
            result << tile->property("Tag").toInt();
        return result;
    };
    EXPECT_EQ(tileTags(Open()), tags);
    EXPECT_TRUE(Main->AppDone());
    Main.reset();

    os::ApplicationTerminate();
    EXPECT_EQ(tileTags(Open()), tags);
    EXPECT_FALSE(Main->AppDone()) << "the rest of the first showing is skipped";
    EXPECT_EQ(Main->StatusBarMain()->findChildren<QLabel*>().at(2)->text(), QStringLiteral("Version:")) << "as designed";
}

TEST_F(ReportsMainTest, ADoubleClickOnTheStatusBarMailsItsTextsToSupport)
{
    TNetPeer peer(QStringLiteral("smtp"), {});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    SetSetting(TSetting::hsMAPIType, QStringLiteral("2"));
    SetSetting(TSetting::hsHost, QStringLiteral("127.0.0.1"));
    SetSetting(TSetting::hsSMTPPort, QString::number(peer.Port()));
    SetSetting(TSetting::hsEMailTLS, QString::number(int(TclClientTlsMode::ctNone)));
    SetSetting(TSetting::hsEmailUseSASL, QStringLiteral("0"));
    SetSetting(TSetting::hsEmailFrom, QStringLiteral("desk@sea-view.test"));
    SetSetting(TSetting::hsLicenseHWDebugEmailAddress, QStringLiteral("support@velkado.test"));
    TReportsMain& main = Open();
    QTest::mouseDClick(main.StatusBarMain(), Qt::LeftButton);
    const QString mail = QString::fromUtf8(peer.File(QStringLiteral("mail-1.eml")));
    ASSERT_FALSE(mail.isEmpty());
    EXPECT_TRUE(mail.contains(QStringLiteral("Subject: Velkado login information")));
    EXPECT_TRUE(mail.contains(QStringLiteral("support@velkado.test")));
    // The text part, in base64.
    const qsizetype part = mail.indexOf(QStringLiteral("Content-Transfer-Encoding: base64"));
    ASSERT_GE(part, 0);
    const qsizetype start = mail.indexOf(QStringLiteral("\r\n\r\n"), part) + 4;
    const QString body = QString::fromUtf8(QByteArray::fromBase64(mail.mid(start, mail.indexOf(QStringLiteral("\r\n--"), start) - start).toLatin1()));
    QStringList panels;
    for (QLabel* panel : main.StatusBarMain()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        panels << panel->text();
    // The clock's two panels may have moved on since.
    ASSERT_EQ(panels.size(), TReportsMain::StatusPanelCount);
    EXPECT_EQ(body.count(QStringLiteral("\r\n")), TReportsMain::StatusPanelCount);
    EXPECT_TRUE(body.contains(QStringLiteral("\r\n") + panels.mid(2).join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\nWindows Default Printer: ")))
        << body.toStdString();
    EXPECT_TRUE(panels.contains(QStringLiteral("User: MANAGER")));
}

// The status bar names the build's version; at any window width the date and the time show
// whole, and a panel with less room than its text (the hotel name) shortens it with an
// ellipsis and holds the whole text as its tip, instead of cutting it at its edge.
TEST_F(ReportsMainTest, TheStatusBarShowsTheBuildsVersionAndWholeOrShortenedTexts)
{
    TReportsMain& main = Open();
    const QList<QLabel*> panels = main.StatusBarMain()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), TReportsMain::StatusPanelCount);
    EXPECT_EQ(panels[2]->text(), QStringLiteral("Version: ") + os::ProgramVersionText());
    for (const int width : {1366, 1000, 800}) {
        SCOPED_TRACE(width);
        main.resize(width, 768);
        QCoreApplication::processEvents();
        SaveScreenshot(main.grab().toImage(), QStringLiteral("reports_main_status_bar_%1").arg(width));
        for (QLabel* panel : panels.mid(0, 2))
            EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
                << panel->text().toStdString();
        for (QLabel* panel : panels.mid(2)) {
            panel->repaint();
            const bool whole = panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text());
            EXPECT_EQ(panel->toolTip(), whole ? QString() : panel->text()) << panel->text().toStdString();
        }
    }
    // Narrow, the hotel's name is shortened by rule and kept whole in its tip.
    EXPECT_EQ(panels[6]->toolTip(), GetLoginSMX().HotelName());
}

TEST_F(ReportsMainTest, TheModuleColourDrawsTheCalendarAndTheCaptions)
{
    TReportsMain& main = Open();
    const QColor base = main.ModuleTheme().ColorBase;
    EXPECT_EQ(main.CalendarInfo()->TextColorValue(), QColorToColor(base));
    EXPECT_EQ(main.CalendarInfo()->Color(), QColorToColor(main.ModuleTheme().ColorWindow));
    EXPECT_EQ(main.MonthCalendar()->CalColors().TitleBackColor, QColorToColor(base));
    EXPECT_TRUE(main.DateFrom()->calendarWidget()->styleSheet().contains(base.name()));
    EXPECT_TRUE(main.DateTo()->calendarWidget()->styleSheet().contains(base.name()));
    EXPECT_EQ(main.SubMenuLabel()->palette().color(QPalette::Window), base);
    EXPECT_EQ(main.SystemLabel()->palette().color(QPalette::Window), base);
}

TCommunicationRecord Request(TCommunicationAction AAction, const QString& AReferences = {}, const QString& AGuests = {})
{
    TCommunicationRecord record;
    record.Action = AAction;
    record.ReferenceNumberStr = AReferences;
    record.GuestNumberCSV = AGuests;
    record.CustomerNumber = -1;
    return record;
}

TEST_F(ReportsMainTest, RequestRecordsKeepTheirLayout)
{
    TCommunicationRecord record = Request(TCommunicationAction::caReportGroup, QStringLiteral("1,2 \u20ac"), QStringLiteral("7"));
    record.ReferenceNumber = -5;
    record.GuestNumber = 123456;
    record.StartDate = EncodeDate(2026, 5, 1);
    record.EndDate = EncodeDate(2026, 5, 3);
    const QByteArray bytes = record.Serialize();
    ASSERT_EQ(bytes.size(), 541);
    EXPECT_EQ(quint8(bytes.at(0)), 16);
    EXPECT_EQ(bytes.mid(1, 4), QByteArray::fromHex("fbffffff"));
    EXPECT_EQ(bytes.mid(29, 6), QByteArray::fromHex("05312c322080"));   // the euro sign is 0x80
    const auto back = TCommunicationRecord::Parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ReferenceNumberStr, record.ReferenceNumberStr);
    EXPECT_EQ(back->GuestNumber, 123456);
    EXPECT_EQ(back->EndDate.Value(), record.EndDate.Value());
    EXPECT_FALSE(TCommunicationRecord::Parse(bytes.left(540)));
    EXPECT_FALSE(TCommunicationRecord::Parse(bytes + '\0'));

    EXPECT_EQ(CommunicationRecord::FilterReferenceNumbers(QStringLiteral("12, 34,abc 56,")), QStringLiteral("12,34,56"));
    EXPECT_EQ(CommunicationRecord::ParseNumberList(QStringLiteral(" 1, 2 ,3")), QStringLiteral("1,2,3"));
    EXPECT_FALSE(CommunicationRecord::ParseNumberList(QStringLiteral("1,2) OR (1=1")));
}

TEST_F(ReportsMainTest, RequestsOverTheLocalSocketOpenTheirReports)
{
    TReportsMain& main = Open();
    const QString server = os::TMaxInstance::HookServerName();
    ASSERT_FALSE(server.isEmpty());
    const TDateTime before = main.MonthCalendar()->Date();
    ASSERT_TRUE(os::TMaxInstance::SendCopyData(
        server, TCommunicationRecord::CopyDataKind, Request(TCommunicationAction::caReportRooms, QStringLiteral("12, 34,abc 56,")).Serialize()));
    QTRY_COMPARE(main.CountReports(), 1);
    auto* names = qobject_cast<TTestListReport*>(main.ActiveChild());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->ReportName(), QStringLiteral("ReportsNameListStandard"));
    EXPECT_EQ(names->Field("ReferenceNumber_Mask"), QStringLiteral("12,34,56"));
    EXPECT_EQ(main.MainMenuButton(), TMenuButtonPressed::MenuBtn5);
    EXPECT_EQ(main.MonthCalendar()->Date().Value(), before.Value());

    TCommunicationRecord arrival = Request(TCommunicationAction::caReportArrival);
    arrival.StartDate = EncodeDate(2026, 7, 1);
    arrival.EndDate = EncodeDate(2026, 7, 4);
    ASSERT_TRUE(os::TMaxInstance::SendCopyData(server, TCommunicationRecord::CopyDataKind, arrival.Serialize()));
    QTRY_COMPARE(main.CountReports(), 2);
    auto* report = qobject_cast<TTestStandardReport*>(main.ActiveChild());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(QDateFromDateTime(main.MonthCalendar()->Date()), QDate(2026, 7, 1));
    EXPECT_EQ(QDateFromDateTime(main.MonthCalendar()->EndDate()), QDate(2026, 7, 4));
    EXPECT_EQ(QDateFromDateTime(report->FromDate()), QDate(2026, 7, 1));
    EXPECT_EQ(QDateFromDateTime(report->ToDate()), QDate(2026, 7, 4));
}

TEST_F(ReportsMainTest, OnlyTheLatestWholeRequestIsServedAndGuestListsMustBeNumbers)
{
    TReportsMain& main = Open();
    main.WMCopyData(Request(TCommunicationAction::caReportRooms).Serialize());
    main.WMCopyData(Request(TCommunicationAction::caReportLabels).Serialize());
    QTRY_VERIFY(!main.RequestPending());
    EXPECT_EQ(main.CountReports(), 1);
    EXPECT_EQ(qobject_cast<TTestListReport*>(main.ActiveChild())->ReportName(), QStringLiteral("ReportsLabelsForArrivals"));

    main.WMCopyData(Request(TCommunicationAction::caReportRooms).Serialize().left(540));
    EXPECT_FALSE(main.RequestPending());
    main.WMCopyData(Request(TCommunicationAction::caReportRegistrationCard, {}, QStringLiteral("1,2) OR (1=1")).Serialize());
    QTRY_VERIFY(!main.RequestPending());
    EXPECT_EQ(main.CountReports(), 1);

    main.WMCopyData(Request(TCommunicationAction::caReportRegistrationCard, QStringLiteral("9"), QStringLiteral("1, 2")).Serialize());
    QTRY_COMPARE(main.CountReports(), 2);
    auto* card = qobject_cast<TTestListReport*>(main.ActiveChild());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Field("maskedGuest"), QStringLiteral("1,2"));
    EXPECT_EQ(card->Field("ReferenceNumber_Mask"), QStringLiteral("9"));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ReportsMainTest, TheFirmDayWindowTakesTheFocusAndAReferenceShowsAllItsArrangements)
{
    TReportWindowRegistry::Register(QStringLiteral("TArrangementReports"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TTestArrangementReport>(AOwner, AKey);
    });
    // Without the loading window, which takes the activation from the main window here.
    SetSetting(TSetting::hsShowSplashForArrReports, QStringLiteral("0"));
    TReportsMain& main = Open();
    auto* plain = qobject_cast<TTestArrangementReport*>(Run("aArrangementReportsFirmday"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->focusWidget(), plain->Reference);
    EXPECT_FALSE(plain->All->isChecked());
    EXPECT_FALSE(plain->SortByFirmDay->isChecked());

    main.WMCopyData(Request(TCommunicationAction::caReportFirmDay, QStringLiteral("4711, 4712")).Serialize());
    QTRY_COMPARE(main.CountReports(), 2);
    auto* requested = qobject_cast<TTestArrangementReport*>(main.ActiveChild());
    ASSERT_NE(requested, nullptr);
    ASSERT_NE(requested, plain);
    EXPECT_EQ(requested->Reference->text(), QStringLiteral("4711,4712"));
    EXPECT_EQ(requested->focusWidget(), requested->Reference);
    EXPECT_TRUE(requested->All->isChecked());
    EXPECT_TRUE(requested->SortByFirmDay->isChecked());
}

}   // namespace

#include "ReportsMainTest.moc"

// --- the fire warning

namespace {

// Runs AAction, answering the message boxes it shows in turn; the texts they showed. A box
// beyond the answers is closed, so that the test fails on its text rather than waiting.
QStringList Answering(QList<QMessageBox::StandardButton> AAnswers, const std::function<void()>& AAction)
{
    auto shown = std::make_shared<QStringList>();
    auto answers = std::make_shared<QList<QMessageBox::StandardButton>>(AAnswers);
    auto running = std::make_shared<bool>(true);
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [shown, answers, running, weak = std::weak_ptr<std::function<void()>>(answer)] {
        if (!*running)
            return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            *shown << box->text();
            if (answers->isEmpty())
                box->reject();
            else
                box->button(answers->takeFirst())->click();
        }
        if (auto next = weak.lock())
            QTimer::singleShot(10, *next);
    };
    QTimer::singleShot(0, *answer);
    AAction();
    *running = false;
    return *shown;
}

// A report window that prepares nothing: a run through it is done without output.
class TEmptyJobWindow : public TTestStandardReport {
public:
    using TTestStandardReport::TTestStandardReport;
    TppReport* PrepareNew() override { return nullptr; }
};

}   // namespace

class FireWarningTest : public ReportsMainTest {
protected:
    static constexpr int OtherCustomer = 90077;
    static constexpr int OtherHotel = 77;
    static constexpr int FireWarning = int(TReportAutomationRecurringType::rarptFirewarningList);

    void SetUp() override
    {
        ReportsMainTest::SetUp();
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        AddHotel(OtherCustomer, OtherHotel, QStringLiteral("Other hotel"));
        // The support login's own staff row, with its language chosen.
        const int support = QueryInt(QStringLiteral("SELECT MAX(UserIDNumber) FROM Personel")) + 1;
        Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash, UserGroup, UserTypeNumber, "
                               "ActivePerson, MarkAsDeleted, LanguageIDPrefered) VALUES (%1, 'HELPDESK', 'Help', 'Desk', '', 0, 0, 1, 0, 9)")
                    .arg(support));
        Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, 1)").arg(support));
        GetLoginSMX().InvalidatePersonel();
        OwnCustomer = GetLoginSMX().HotelCustomerNumber();
        TReportGenerator::TSteps steps;
        steps.CreateReportWindow = [this](TReportGenerator& AGenerator) -> std::unique_ptr<TqxhReportMDIForm_W10> {
            Ran << AGenerator.PK_ReportAutomationId();
            return std::unique_ptr<TqxhReportMDIForm_W10>(
                TFormVelkado::Create<TEmptyJobWindow>(nullptr, QStringLiteral("ReportsFireWarningTest")));
        };
        TReportGenerator::SetSteps(steps);
    }

    void TearDown() override
    {
        TReportGenerator::SetSteps({});
        Main.reset();
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        ReportsMainTest::TearDown();
    }

    // A job of a schedule type for one hotel, run as AUser; its key.
    int AddJob(const QString& AName, int ACustomer, bool AActive, int AUser, int ASchedule = FireWarning) const
    {
        Execute(QStringLiteral("INSERT INTO ReportAutomation (Name, BasedOnReport, FK_DSLUserIdNumber, ExportType, MailType, "
                               "ScheduleType, FK_RecurringPatternId, DateType, Active, AllowOverwriteExisting) "
                               "VALUES (:N, :K, :U, 1, 2, :S, -1, 1, :A, 0)"),
                {{QStringLiteral("N"), AName},
                 {QStringLiteral("K"), int(TReportAutomationReportType::rartInhouseRooms)},
                 {QStringLiteral("U"), AUser},
                 {QStringLiteral("S"), ASchedule},
                 {QStringLiteral("A"), AActive}});
        const int job = QueryInt(QStringLiteral("SELECT MAX(PK_ReportAutomationId) FROM ReportAutomation"));
        Execute(QStringLiteral("INSERT INTO ReportAutomationCustomerXTab (FK_ReportAutomationId, FK_CustomerNumber) VALUES (%1, %2)")
                    .arg(job)
                    .arg(ACustomer));
        return job;
    }

    // The job-log texts of a job.
    QStringList LogTexts(int AJob) const
    {
        const TDbResultSet rows = Query(QStringLiteral("SELECT LogVelkado.Text FROM ReportAutomationLog "
                                                       "INNER JOIN LogVelkado ON LogVelkado.LogNumber = ReportAutomationLog.FK_LogVelkadoId "
                                                       "WHERE ReportAutomationLog.FK_ReportAutomationId = :J"),
                                        {{QStringLiteral("J"), AJob}});
        QStringList texts;
        for (const auto& row : rows.Rows)
            texts << row.at(0).AsString();
        return texts;
    }

    TScopedSupportLogin FSupport{FHome.path(), QStringLiteral("HELPDESK"), QStringLiteral("X7Y8Z9W0")};
    int OwnCustomer = 0;
    QList<int> Ran;
};

TEST_F(FireWarningTest, TheButtonFollowsTheJobsTheSignInMayRun)
{
    const int reception = UserId(QString::fromLatin1(Reception));
    struct TCase {
        const char* Name;
        bool Support;
        bool OwnActive, OwnInactive, OtherActive, OtherInactive, OtherSchedule;
        bool NoAccess;
        bool Enabled;
    };
    const TCase cases[] = {
        {"support, no jobs", true, false, false, false, false, false, false, false},
        {"support, another schedule type only", true, false, false, false, false, true, false, false},
        {"support, an inactive job of another hotel", true, false, false, false, true, false, false, true},
        {"user, an active job of the hotel", false, true, false, false, false, false, false, true},
        {"user, an inactive job of the hotel and another hotel's", false, false, true, true, false, false, false, false},
        {"user without the function, an active job of the hotel", false, true, false, false, false, false, true, false},
    };
    for (const TCase& c : cases) {
        Main.reset();
        Execute(QStringLiteral("DELETE FROM ReportAutomationCustomerXTab"));
        Execute(QStringLiteral("DELETE FROM ReportAutomation"));
        Execute(QStringLiteral("DELETE FROM PersonelAccess WHERE AreaFunctionNumber = 15"));
        if (c.OwnActive)
            AddJob(QStringLiteral("Own"), OwnCustomer, true, reception);
        if (c.OwnInactive)
            AddJob(QStringLiteral("Own off"), OwnCustomer, false, reception);
        if (c.OtherActive)
            AddJob(QStringLiteral("Other"), OtherCustomer, true, reception);
        if (c.OtherInactive)
            AddJob(QStringLiteral("Other off"), OtherCustomer, false, reception);
        if (c.OtherSchedule)
            AddJob(QStringLiteral("Pattern"), OtherCustomer, true, reception, int(TReportAutomationRecurringType::rarptPattern));
        // A user not signed in before, whose rights are read afresh.
        if (c.NoAccess)
            Execute(QStringLiteral("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) "
                                   "VALUES (%1, %2, 15, 2)")
                        .arg(UserId(QString::fromLatin1(Sales)))
                        .arg(int(TProgramPart::ppReports)));
        if (c.Support)
            ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("HELPDESK"),
                                          QStringLiteral("X7Y8Z9W0"), 1, Hotel, 0, false),
                      TLoginError::erNone);
        else
            SignIn(c.NoAccess ? Sales : Manager);
        EXPECT_EQ(Open().ActionFireWarning()->isEnabled(), c.Enabled) << c.Name;
    }
}

TEST_F(FireWarningTest, TheHotelsActiveJobsRunAfterTheQuestionAndEachSuccessIsLogged)
{
    const int reception = UserId(QString::fromLatin1(Reception));
    const int night = AddJob(QStringLiteral("Night list"), OwnCustomer, true, reception);
    const int evacuation = AddJob(QStringLiteral("Evacuation"), OwnCustomer, true, reception);
    const int inactive = AddJob(QStringLiteral("Old list"), OwnCustomer, false, reception);
    const int other = AddJob(QStringLiteral("Other list"), OtherCustomer, true, reception);
    TReportsMain& main = Open();
    ASSERT_TRUE(main.ActionFireWarning()->isEnabled());

    // Cancel runs nothing.
    const QString question = QStringLiteral("Are you sure that you want to generate the Fire Warning reports?");
    EXPECT_EQ(Answering({QMessageBox::Cancel}, [&] { main.ActionFireWarning()->trigger(); }), QStringList{question});
    EXPECT_TRUE(Ran.isEmpty());

    EXPECT_EQ(Answering({QMessageBox::Ok, QMessageBox::Ok}, [&] { main.ActionFireWarning()->trigger(); }),
              (QStringList{question, QStringLiteral("Report(s) is generated successfull")}));
    EXPECT_EQ(Ran, (QList<int>{night, evacuation}));
    for (const auto& [job, name] : {std::pair{night, QStringLiteral("Night list")}, std::pair{evacuation, QStringLiteral("Evacuation")}}) {
        const QStringList texts = LogTexts(job);
        ASSERT_EQ(texts.size(), 1) << name.toStdString();
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Report %1 generated at ").arg(name))) << texts.first().toStdString();
    }
    EXPECT_TRUE(LogTexts(inactive).isEmpty());
    EXPECT_TRUE(LogTexts(other).isEmpty());
    EXPECT_EQ(GetLoginSMX().UserName(), QString::fromLatin1(Manager));

    // Jobs whose user cannot sign in are named at the end; the others still run.
    Ran.clear();
    const int broken = AddJob(QStringLiteral("Broken A"), OwnCustomer, true, 999991);
    AddJob(QStringLiteral("Broken B"), OwnCustomer, true, 999992);
    EXPECT_EQ(Answering({QMessageBox::Ok, QMessageBox::Ok}, [&] { main.ActionFireWarning()->trigger(); }),
              (QStringList{question, QStringLiteral("Generate report(s) failed!!\r\rYou need to generate the report(s) manually"
                                                    "\r\rBroken A, Broken B")}));
    EXPECT_EQ(Ran, (QList<int>{night, evacuation}));
    EXPECT_EQ(LogTexts(night).size(), 2);
    EXPECT_TRUE(LogTexts(broken).isEmpty());
}
