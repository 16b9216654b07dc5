// The report generator: the period of a job's date type on a given day, and whole runs on
// the demo hotel with a few staff of their own: who is signed in during and after a run,
// the area and hotel of the job user, the language, and the error text of each way a run
// ends, with a small report window behind the generator's window step.
#include "tests/Units/automation/JobWindowTestSupport.h"
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/rtl/Exception.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/LanguageUnit.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/settings/HotelSetupMX.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace {

using RAKind = TReportAutomationReportType;
using DateType = TReportAutomationDateType;

// Who was signed in when the window prepared.
struct TSeen {
    QString User;
    TSelectorAreaFunctions Area = TSelectorAreaFunctions::afExecDummy;
    int Hotel = -1;
    int Department = -1;
    QString Password = QStringLiteral("(not read)");
    QString Language;
};

TSeen SeenNow()
{
    TLoginSMX& login = GetLoginSMX();
    TSeen seen;
    seen.User = login.UserName();
    seen.Area = login.Area();
    seen.Hotel = login.HotelNumber();
    seen.Department = login.PK_Department();
    seen.Password = login.LoginInfo().UserPassword();
    seen.Language = TResourceStrings::Language();
    return seen;
}

TDateTime Day(int AYear, int AMonth, int ADay) { return EncodeDate(AYear, AMonth, ADay); }

QString Text(TDateTime AValue) { return QDateFromDateTime(AValue).toString(Qt::ISODate); }

}   // namespace

// --- the period of a date type

TEST(ReportGeneratorPeriod, EachDateTypeGivesItsWholeDaysOnTheDayOfTheRun)
{
    struct TCase {
        TDateTime Today;
        RAKind Kind;
        DateType Type;
        int Back, Forward;
        TDateTime From, To;
    };
    const RAKind any = RAKind::rartArrivalsRooms;
    // A day with a time of day: the results are whole days all the same.
    const TDateTime wednesday = EncodeDateTime(2024, 5, 15, 15, 30, 0, 0);
    const TCase cases[] = {
        {wednesday, any, DateType::radtThisWeek, 0, 0, Day(2024, 5, 13), Day(2024, 5, 19)},
        {wednesday, any, DateType::radtLastWeek, 0, 0, Day(2024, 5, 6), Day(2024, 5, 12)},
        {wednesday, any, DateType::radtNextWeek, 0, 0, Day(2024, 5, 20), Day(2024, 5, 26)},
        {Day(2024, 5, 19), any, DateType::radtThisWeek, 0, 0, Day(2024, 5, 13), Day(2024, 5, 19)},
        {wednesday, any, DateType::radtToday, 0, 0, Day(2024, 5, 15), Day(2024, 5, 15)},
        {wednesday, any, DateType::radtYesterDay, 0, 0, Day(2024, 5, 14), Day(2024, 5, 14)},
        {wednesday, any, DateType::radtTomorrow, 0, 0, Day(2024, 5, 16), Day(2024, 5, 16)},
        {wednesday, any, DateType::radtAll, 5, 5, TDateTime(0), TDateTime(999999)},
        {Day(2024, 1, 15), any, DateType::radtLastMonth, 0, 0, Day(2023, 12, 1), Day(2023, 12, 31)},
        {Day(2024, 1, 15), any, DateType::radtLastQuater, 0, 0, Day(2023, 10, 1), Day(2023, 12, 31)},
        {Day(2024, 1, 15), any, DateType::radtLastYear, 0, 0, Day(2023, 1, 1), Day(2023, 12, 31)},
        {Day(2024, 12, 10), any, DateType::radtNextMonth, 0, 0, Day(2025, 1, 1), Day(2025, 1, 31)},
        {Day(2024, 12, 10), any, DateType::radtNextQuater, 0, 0, Day(2025, 1, 1), Day(2025, 3, 31)},
        {Day(2024, 12, 10), any, DateType::radtNextYear, 0, 0, Day(2025, 1, 1), Day(2025, 12, 31)},
        {Day(2024, 2, 15), any, DateType::radtThisMonth, 0, 0, Day(2024, 2, 1), Day(2024, 2, 29)},
        {Day(2024, 2, 15), any, DateType::radtThisQuater, 0, 0, Day(2024, 1, 1), Day(2024, 3, 31)},
        {Day(2024, 2, 15), any, DateType::radtThisYear, 0, 0, Day(2024, 1, 1), Day(2024, 12, 31)},
        {Day(2024, 3, 1), any, DateType::radtPre30, 0, 0, Day(2024, 1, 31), Day(2024, 2, 29)},
        // Whole days back, whatever the year's length; the day of the run is never in it.
        {Day(2024, 3, 1), any, DateType::radtPre365, 0, 0, Day(2023, 3, 2), Day(2024, 2, 29)},
        {Day(2024, 3, 1), any, DateType::radtPre2, 9, 9, Day(2024, 2, 28), Day(2024, 2, 29)},
        {Day(2024, 3, 1), any, DateType::radtPre14, 0, 0, Day(2024, 2, 16), Day(2024, 2, 29)},
        {Day(2024, 3, 1), any, DateType::radtNext7, 0, 0, Day(2024, 3, 2), Day(2024, 3, 8)},
        {Day(2024, 3, 1), any, DateType::radtNext60, 0, 0, Day(2024, 3, 2), Day(2024, 4, 30)},
        {Day(2024, 3, 1), any, DateType::radtNext730, 0, 0, Day(2024, 3, 2), Day(2026, 3, 1)},
        {wednesday, any, DateType::radtCustom, 3, 0, Day(2024, 5, 12), Day(2024, 5, 15)},
        {wednesday, any, DateType::radtCustom, 0, 0, Day(2024, 5, 15), Day(2024, 5, 15)},
        {wednesday, any, DateType::radtCustom, 1, 2, Day(2024, 5, 14), Day(2024, 5, 17)},
        // The kinds with rules of their own.
        {Day(2024, 2, 29), RAKind::rartZORPBookings, DateType::radtToday, 0, 0, Day(2024, 2, 22), Day(2025, 2, 28)},
        {Day(2024, 2, 29), RAKind::rartZORPBookings, DateType::radtAll, 0, 0, TDateTime(0), TDateTime(999999)},
        {wednesday, RAKind::rartPriceYourRoom, DateType::radtAll, 0, 0, Day(2024, 5, 13), Day(2025, 5, 15)},
        {wednesday, RAKind::rartPriceYourRoom, DateType::radtCustom, 30, 30, Day(2024, 5, 13), Day(2025, 5, 15)},
    };
    for (const TCase& c : cases) {
        TDateTime from(-1), to(-1);
        TReportGenerator::GetPeriodDates(c.Kind, c.Type, c.Back, c.Forward, c.Today, from, to);
        const std::string name = (Text(c.Today) + QStringLiteral(" type %1 kind %2").arg(int(c.Type)).arg(int(c.Kind))).toStdString();
        EXPECT_EQ(from.Value(), c.From.Value()) << name << " from " << Text(from).toStdString();
        EXPECT_EQ(to.Value(), c.To.Value()) << name << " to " << Text(to).toStdString();
    }
}

// --- runs

class ReportGeneratorTest : public TGuiDbTest {
protected:
    static constexpr int HotelA = 12;
    static constexpr int HotelB = 14;
    static constexpr int CustomerA = 90012;
    static constexpr int CustomerB = 90014;
    static constexpr int DepartmentA = 9012;
    static constexpr int DepartmentB = 9014;
    static constexpr int Danish = 6;

    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        AddHotel(CustomerA, HotelA, QStringLiteral("Hotel Twelve"));
        AddHotel(CustomerB, HotelB, QStringLiteral("Hotel Fourteen"));
        for (const auto& [department, hotel] : {std::pair{DepartmentA, HotelA}, std::pair{DepartmentB, HotelB}})
            Execute(QStringLiteral("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name, SortNumber, "
                                   "MarkAsDeleted) VALUES (%1, '1', %2, 'Reception', 1, 0)")
                        .arg(department)
                        .arg(hotel));
        HomeDepartment = QueryInt(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = :U"),
                                  {{QStringLiteral("U"), UserId(QString::fromLatin1(Manager))}});
        SignIn(Manager);
        HomeCustomer = GetLoginSMX().HotelCustomerNumber();
        TReportGenerator::SetSteps(Steps());
    }

    void TearDown() override
    {
        TReportGenerator::SetSteps({});
        LanguageChange(LanguageEnglish, false);
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::Automation);
        TGuiDbTest::TearDown();
    }

    // The steps of the tests: the test window for every kind, the rest not installed.
    TReportGenerator::TSteps Steps()
    {
        TReportGenerator::TSteps steps;
        steps.CreateReportWindow = [this](TReportGenerator&) -> std::unique_ptr<TqxhReportMDIForm_W10> {
            Created << SeenNow();
            if (NoWindow)
                return nullptr;
            std::unique_ptr<TJobWindow> window(TFormVelkado::Create<TJobWindow>(nullptr, QStringLiteral("ReportsJobTest")));
            window->OnPrepare = [this]() -> TppReport* {
                Prepared << SeenNow();
                if (!PrepareRaises.isEmpty())
                    throw Exception(PrepareRaises);
                return nullptr;
            };
            return window;
        };
        return steps;
    }

    // A member of staff in the departments; its number.
    int AddStaff(const QString& ACode, const QList<int>& ADepartments, bool AActive = true, bool ADeleted = false) const
    {
        const int id = QueryInt(QStringLiteral("SELECT MAX(UserIDNumber) FROM Personel")) + 1;
        Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash, UserGroup, "
                               "UserTypeNumber, ActivePerson, MarkAsDeleted, LanguageIDPrefered) "
                               "VALUES (:I, :C, 'Job', 'User', :H, 0, 0, :A, :D, :L)"),
                {{QStringLiteral("I"), id},
                 {QStringLiteral("C"), ACode},
                 {QStringLiteral("H"), StoredHash},
                 {QStringLiteral("A"), AActive},
                 {QStringLiteral("D"), ADeleted},
                 {QStringLiteral("L"), Danish}});
        for (int department : ADepartments)
            Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)")
                        .arg(id)
                        .arg(department));
        GetLoginSMX().InvalidatePersonel();
        return id;
    }

    struct TJob {
        RAKind Kind = RAKind::rartArrivalsRooms;
        int User = 0;
        DateType Type = DateType::radtYesterDay;
        DateType Type2 = DateType::radtLastWeek;
        QList<int> Hotels;
    };

    // A job as the set-up window stores it; its key.
    int AddJob(const TJob& AJob) const
    {
        Execute(QStringLiteral("INSERT INTO ReportAutomation (Name, BasedOnReport, FK_DSLUserIdNumber, ExportType, ExportName, "
                               "MailType, ScheduleType, FK_RecurringPatternId, DateType, DaysBackward, DaysForward, DateType2, "
                               "DaysBackward2, DaysForward2, Active, AllowOverwriteExisting, ConfirmationMail) "
                               "VALUES ('Job', :K, :U, 3, 'out', 2, 3, -1, :T, 0, 0, :T2, 0, 0, 1, 0, '')"),
                {{QStringLiteral("K"), int(AJob.Kind)},
                 {QStringLiteral("U"), AJob.User},
                 {QStringLiteral("T"), int(AJob.Type)},
                 {QStringLiteral("T2"), int(AJob.Type2)}});
        const int job = QueryInt(QStringLiteral("SELECT MAX(PK_ReportAutomationId) FROM ReportAutomation"));
        for (int customer : AJob.Hotels)
            Execute(QStringLiteral("INSERT INTO ReportAutomationCustomerXTab (FK_ReportAutomationId, FK_CustomerNumber) "
                                   "VALUES (%1, %2)")
                        .arg(job)
                        .arg(customer));
        return job;
    }

    struct TRun {
        bool Result = false;
        QString ErrMsg;
        int ExitCode = -1;
    };

    TRun Run(int AJob, const QString& AHotels, const QString& ACustomers)
    {
        TReportGenerator generator(nullptr, AJob, AHotels, ACustomers);
        TRun run;
        run.Result = generator.GenerateTheReport(run.ErrMsg, run.ExitCode, false);
        return run;
    }

    // The sign-in is the one the test started with.
    void ExpectStarterSignedIn(const QString& ACode, int ADepartment, int AHotel) const
    {
        TLoginSMX& login = GetLoginSMX();
        ASSERT_TRUE(login.SignedIn());
        EXPECT_EQ(login.UserName(), ACode);
        EXPECT_EQ(login.Area(), TSelectorAreaFunctions::afExecReports);
        EXPECT_EQ(login.PK_Department(), ADepartment);
        EXPECT_EQ(login.HotelNumber(), AHotel);
        EXPECT_TRUE(login.LoginInfo().UserPassword().isEmpty() || login.LoginInfo().UserPassword() == StarterPassword);
    }

    static inline const QString StarterPassword = QStringLiteral("demo-manager");
    const QString StoredHash = TString::MakePasswordHash(QStringLiteral("job-secret"));
    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
    TScopedSupportLogin FSupport{FHome.path(), QStringLiteral("HELPDESK"), QStringLiteral("X7Y8Z9W0")};
    int HomeDepartment = 0;
    int HomeCustomer = 0;
    bool NoWindow = false;
    QString PrepareRaises;
    QList<TSeen> Created;
    QList<TSeen> Prepared;
};

TEST_F(ReportGeneratorTest, TheSystemDateWinsOverTheClockAndAPresetPeriodStays)
{
    // The night audit moved the business date; the computer's clock is years away from it.
    Execute(QStringLiteral("UPDATE System SET SystemDate = '20240515'"));
    THotelSetupMX::SystemDateReload();
    const int user = AddStaff(QStringLiteral("JOBDATE"), {HomeDepartment});
    const int job = AddJob({RAKind::rartArrFirmDay, user, DateType::radtYesterDay, DateType::radtLastWeek, {HomeCustomer}});

    TReportGenerator computed(nullptr, job, QStringLiteral("1"), QString::number(HomeCustomer));
    ASSERT_TRUE(computed.LoadTheAutomationSettings());
    computed.CalculatePeriod();
    EXPECT_EQ(Text(computed.FromDate()), "2024-05-14");
    EXPECT_EQ(Text(computed.ToDate()), "2024-05-14");

    TReportGenerator preset(nullptr, job, QStringLiteral("1"), QString::number(HomeCustomer));
    ASSERT_TRUE(preset.LoadTheAutomationSettings());
    preset.SetFromDate(Day(2024, 1, 3));
    preset.SetToDate(Day(2024, 1, 9));
    preset.CalculatePeriod();
    preset.CalculateSecondPeriod();
    EXPECT_EQ(Text(preset.FromDate()), "2024-01-03");
    EXPECT_EQ(Text(preset.ToDate()), "2024-01-09");
    EXPECT_EQ(Text(preset.FromDate2()), "2024-05-06");
    EXPECT_EQ(Text(preset.ToDate2()), "2024-05-12");

    // A whole run works out the same period while the job user is signed in.
    TLogScope log;
    EXPECT_TRUE(Run(job, QStringLiteral("1"), QString::number(HomeCustomer)).Result);
    bool selected = false;
    for (const TCaptureLog::TEntry& e : log.Log.Entries)
        if (e.Text == QStringLiteral("Selected date")) {
            selected = true;
            EXPECT_EQ(e.Type, TLogEntryType::letInfo);
            EXPECT_EQ(e.Names, (QStringList{QStringLiteral("FromDate"), QStringLiteral("ToDate")}));
            ASSERT_EQ(e.Values.size(), 2);
            EXPECT_EQ(e.Values[0], e.Values[1]);
        }
    EXPECT_TRUE(selected);
}

TEST_F(ReportGeneratorTest, AMissingJobSignsNobodyInAndAJobUserWhoCannotSignInLeavesTheStarter)
{
    const TRun missing = Run(999999, QStringLiteral("1"), QString::number(HomeCustomer));
    EXPECT_FALSE(missing.Result);
    EXPECT_EQ(missing.ErrMsg, "TReportGenerator.LoadTheAutomationSettings: ReportAutomation does not exists.");
    EXPECT_EQ(missing.ExitCode, 0);
    EXPECT_TRUE(Created.isEmpty());
    ExpectStarterSignedIn(QString::fromLatin1(Manager), HomeDepartment, Hotel);

    struct TCase {
        const char* Name;
        bool Active, Deleted;
        QList<int> UserDepartments;
        QString Hotels;
    };
    const TCase cases[] = {
        {"inactive", false, false, {HomeDepartment}, QStringLiteral("1")},
        {"deleted", true, true, {HomeDepartment}, QStringLiteral("1")},
        {"in another hotel", true, false, {DepartmentB}, QString::number(HotelA)},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const int user = AddStaff(QStringLiteral("JOBNO%1").arg(++n), c.UserDepartments, c.Active, c.Deleted);
        const int job = AddJob({RAKind::rartArrivalsRooms, user, DateType::radtToday, DateType::radtAll, {HomeCustomer}});
        const TRun run = Run(job, c.Hotels, QString::number(HomeCustomer));
        EXPECT_FALSE(run.Result) << c.Name;
        EXPECT_EQ(run.ErrMsg, QStringLiteral("TReportGenerator.LoginAsDSLUser: Not able to login as %1").arg(user)) << c.Name;
        EXPECT_TRUE(Created.isEmpty()) << c.Name;
        ExpectStarterSignedIn(QString::fromLatin1(Manager), HomeDepartment, Hotel);
    }
}

TEST_F(ReportGeneratorTest, TheJobUserSignsInAtTheFirstHotelForTheKindsAreaAndTheStarterComesBack)
{
    const int user = AddStaff(QStringLiteral("JOBUSER"), {DepartmentA});
    struct TCase {
        RAKind Kind;
        TSelectorAreaFunctions Area;
        QString Error;
    };
    const TCase cases[] = {
        {RAKind::rartDepartureEarlyPayout, TSelectorAreaFunctions::afExecDummy, QStringLiteral("ReportChild not assigned")},
        {RAKind::rartDebtor, TSelectorAreaFunctions::afExecCashier, QString()},
        {RAKind::rartMIS, TSelectorAreaFunctions::afExecMarketing, QString()},
        {RAKind::rartBudget, TSelectorAreaFunctions::afExecManagement, QString()},
        {RAKind::rartArrivalsRooms, TSelectorAreaFunctions::afExecReports, QString()},
    };
    for (const TCase& c : cases) {
        Created.clear();
        Prepared.clear();
        NoWindow = c.Kind == RAKind::rartDepartureEarlyPayout;
        const int job = AddJob({c.Kind, user, DateType::radtToday, DateType::radtAll, {CustomerA, CustomerB}});
        const TRun run = Run(job, QStringLiteral("%1,%2").arg(HotelA).arg(HotelB), QStringLiteral("%1,%2").arg(CustomerA).arg(CustomerB));
        const std::string name = std::to_string(int(c.Kind));
        EXPECT_EQ(run.Result, c.Error.isEmpty()) << name;
        EXPECT_EQ(run.ErrMsg, c.Error) << name;
        ASSERT_EQ(Created.size(), 1) << name;
        const TSeen& seen = Created.first();
        EXPECT_EQ(seen.User, "JOBUSER") << name;
        EXPECT_EQ(seen.Area, c.Area) << name;
        EXPECT_EQ(seen.Hotel, HotelA) << name;
        EXPECT_EQ(seen.Department, DepartmentA) << name;
        // Signed in as identified: neither the stored hash nor any password reached the manager.
        EXPECT_TRUE(seen.Password.isEmpty()) << name;
        // The job user's language while the window worked; the starter's again afterwards.
        EXPECT_EQ(seen.Language, "DA") << name;
        EXPECT_EQ(Prepared.size(), NoWindow ? 0 : 1) << name;
        ExpectStarterSignedIn(QString::fromLatin1(Manager), HomeDepartment, Hotel);
        EXPECT_EQ(TResourceStrings::Language(), TResourceStrings::BuiltInLanguage()) << name;
        EXPECT_TRUE(GetLoginSMX().RegLastLoginInfo());
    }
}

TEST_F(ReportGeneratorTest, TheSupportLoginThatStartedARunIsSignedInAgain)
{
    const int user = AddStaff(QStringLiteral("JOBSUPPORT"), {HomeDepartment});
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("HELPDESK"), QStringLiteral("X7Y8Z9W0"),
                                  HomeDepartment, Hotel, 0, false),
              TLoginError::erNone);
    ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
    const QString code = GetLoginSMX().UserName();
    const int job = AddJob({RAKind::rartArrivalsRooms, user, DateType::radtToday, DateType::radtAll, {HomeCustomer}});
    const TRun run = Run(job, QStringLiteral("1"), QString::number(HomeCustomer));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    ASSERT_EQ(Prepared.size(), 1);
    EXPECT_EQ(Prepared.first().User, "JOBSUPPORT");
    EXPECT_TRUE(Prepared.first().Password.isEmpty());
    TLoginSMX& login = GetLoginSMX();
    EXPECT_TRUE(login.IsMasterLogin());
    ExpectStarterSignedIn(code, HomeDepartment, Hotel);
    // The support password was never kept for the way back.
    EXPECT_TRUE(login.LoginInfo().UserPassword().isEmpty());
}

TEST_F(ReportGeneratorTest, TheSupportLoginCodeAloneSignsNobodyIn)
{
    // Nobody checked the support password in this process: naming its code is not enough.
    EXPECT_EQ(GetLoginSMX().LoginIdentified(TSelectorAreaFunctions::afExecReports, QStringLiteral("HELPDESK"), HomeDepartment,
                                            Hotel, 0),
              TLoginError::erInvalidLogin);
    EXPECT_EQ(GetLoginSMX().UserName(), QString::fromLatin1(Manager));
    EXPECT_FALSE(GetLoginSMX().IsMasterLogin());
}

TEST_F(ReportGeneratorTest, AnEmptyOrZeroCustomerListTakesTheSignedInHotel)
{
    struct TCase {
        QString Customers;
        int Expected;
    };
    const TCase cases[] = {{QString(), HomeCustomer},
                           {QStringLiteral("0"), HomeCustomer},
                           {QStringLiteral("%1,%2").arg(CustomerB).arg(CustomerA), CustomerB}};
    for (const TCase& c : cases) {
        const TReportGenerator generator(nullptr, 1, QStringLiteral("1"), c.Customers);
        EXPECT_EQ(generator.HotelCustomerNumber(), c.Expected) << c.Customers.toStdString();
    }
}

TEST_F(ReportGeneratorTest, ThePreparationDecidesTheError)
{
    const int user = AddStaff(QStringLiteral("JOBPREP"), {HomeDepartment});
    const int job = AddJob({RAKind::rartArrivalsRooms, user, DateType::radtToday, DateType::radtAll, {HomeCustomer}});

    // Nothing to report, without raising: done, and no file.
    const TRun nothing = Run(job, QStringLiteral("1"), QString::number(HomeCustomer));
    EXPECT_TRUE(nothing.Result);
    EXPECT_EQ(nothing.ErrMsg, QString());
    EXPECT_FALSE(QDir(FHome.path() + QStringLiteral("/out")).exists());

    // A window that raised has not done its work.
    PrepareRaises = QStringLiteral("the window broke");
    TLogScope log;
    const TRun raised = Run(job, QStringLiteral("1"), QString::number(HomeCustomer));
    EXPECT_FALSE(raised.Result);
    EXPECT_EQ(raised.ErrMsg, "TReportGenerator.DoGenerateReport(0): Unknown error calling ReportChild.PrepareNew");
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("the window broke")));
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("ErrorMsg: TReportGenerator.DoGenerateReport(0)")));
    ExpectStarterSignedIn(QString::fromLatin1(Manager), HomeDepartment, Hotel);
}

TEST_F(ReportGeneratorTest, AnExceptionOfTheRunIsItsErrorAndReachesTheCaller)
{
    const int user = AddStaff(QStringLiteral("JOBEXPORT"), {HomeDepartment});
    TReportGenerator::TSteps steps = Steps();
    steps.DigitalExport = [](TReportGenerator&) { throw Exception(QStringLiteral("export broke")); };
    TReportGenerator::SetSteps(steps);
    const int job = AddJob({RAKind::rartTavelo, user, DateType::radtToday, DateType::radtAll, {HomeCustomer}});
    TReportGenerator generator(nullptr, job, QStringLiteral("1"), QString::number(HomeCustomer));
    QString error;
    int exitCode = -1;
    EXPECT_THROW(generator.GenerateTheReport(error, exitCode, false), Exception);
    EXPECT_EQ(error, "export broke");
    EXPECT_EQ(exitCode, 0);
    ExpectStarterSignedIn(QString::fromLatin1(Manager), HomeDepartment, Hotel);

    // Without an installed export the run says so rather than reporting success.
    TReportGenerator::SetSteps(Steps());
    const TRun missing = Run(job, QStringLiteral("1"), QString::number(HomeCustomer));
    EXPECT_FALSE(missing.Result);
    EXPECT_EQ(missing.ErrMsg, "TReportGenerator.PrepareDigitalExportData is not available yet.");
}

TEST_F(ReportGeneratorTest, AnExportNameIsAFolderUnderTheDataFolderUnlessItIsAbsolute)
{
    TReportGenerator generator(nullptr, 1, QStringLiteral("1"), QString::number(HomeCustomer));
    generator.SetExportName(QStringLiteral("/srv/reports"));
    EXPECT_EQ(generator.ExportName(), "/srv/reports");
    EXPECT_EQ(generator.ExportNameFile(), "/srv/reports/");
    generator.SetExportName(QStringLiteral("Daily: <lists>"));
    EXPECT_EQ(generator.ExportName(), "Daily: <lists>");
    EXPECT_EQ(generator.ExportNameFile(), QDir(TFileCL::AppPath()).filePath(QStringLiteral("Dailylists")) + QLatin1Char('/'));
}
