// The login manager on the demo chain: the credential check and the sign-ins with their
// notifications, the identity they record, the support login, the system sign-ins, the
// command line and the terminal's last login, passwords, and the personnel session log.
#include "tests/Units/login/LoginTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/os/ProcessSnapshot.h"
#include "Platform/os/Registry.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/foundation/NotificationSMX.h"
#include "Platform/os/SystemInfo.h"
#include "Units/login/GDPRApproveFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelLogInfoFX.h"

#include <functional>

namespace {

using enum TLoginError;
using A = TSelectorAreaFunctions;

TEST_F(TLoginManagerTest, TheCredentialCheckGivesEachCaseItsResult)
{
    const QString reception = Password(QStringLiteral("RECEPTION"));
    const QString storedHash = TString::MakePasswordHash(reception);
    struct Case {
        const char* Name;
        A Module;
        QString User;
        QString Password;
        int Department;
        int Hotel;
        TLoginError Result;
    };
    const Case cases[] = {
        {"right password", A::afExecReports, QStringLiteral("RECEPTION"), reception, Reception1, Hotel1, erNone},
        {"user code and password in another case", A::afExecReports, QStringLiteral("reception"), reception.toUpper(),
         Reception1, Hotel1, erNone},
        {"wrong password", A::afExecReports, QStringLiteral("RECEPTION"), QStringLiteral("guess"), Reception1, Hotel1,
         erInvalidLogin},
        {"the stored hash typed", A::afExecReports, QStringLiteral("RECEPTION"), storedHash, Reception1, Hotel1,
         erInvalidLogin},
        {"a department of another hotel", A::afExecReports, QStringLiteral("RECEPTION"), reception, Reception2, Hotel2,
         erInvalidLogin},
        {"no user code", A::afExecReports, QString(), reception, Reception1, Hotel1, erInvalidLogin},
        {"PIN code", A::afExecReports, QStringLiteral("PINUSER"), QLatin1String(Pin), Reception1, Hotel1, erNone},
        {"password of a PIN user", A::afExecReports, QStringLiteral("PINUSER"), QStringLiteral("pin-user-pass"),
         Reception1, Hotel1, erNone},
        {"empty password on an empty hash", A::afExecReports, QStringLiteral("NOPASS"), QString(), Reception1, Hotel1,
         erInvalidLogin},
        {"any password on an empty hash", A::afExecReports, QStringLiteral("NOPASS"), QStringLiteral("x"), Reception1,
         Hotel1, erInvalidLogin},
        {"empty password", A::afExecReports, QStringLiteral("RECEPTION"), QString(), Reception1, Hotel1, erInvalidLogin},
        {"expired, right password", A::afExecReports, QStringLiteral("EXPIRED"), QStringLiteral("old-secret"), Reception1,
         Hotel1, erPasswordExpired},
        {"expired, wrong password", A::afExecReports, QStringLiteral("EXPIRED"), QStringLiteral("guess"), Reception1,
         Hotel1, erInvalidLogin},
        {"no access to the reports", A::afExecReports, QStringLiteral("NOREPORTS"), QStringLiteral("no-reports"),
         Reception2, Hotel2, erNoAccess},
        {"access to the reception", A::afExecBooking, QStringLiteral("NOREPORTS"), QStringLiteral("no-reports"),
         Reception2, Hotel2, erNone},
        {"the support code as password", A::afExecReports, QStringLiteral("RECEPTION"), QLatin1String(SupportCode),
         Reception1, Hotel1, erMasterPasswordRequired},
        {"the support code as password, expired", A::afExecReports, QStringLiteral("EXPIRED"),
         QStringLiteral("helpdesk"), Reception1, Hotel1, erMasterPasswordRequired},
        {"a system user's code with any text", A::afExecDummy, QStringLiteral("SYSTEM"), QStringLiteral("anything"),
         Reception1, Hotel1, erInvalidLogin},
        {"the support login", A::afExecReports, QLatin1String(SupportCode), QLatin1String(SupportPassword), Reception1,
         Hotel1, erNone},
        {"the support login by its hash", A::afExecReports, QLatin1String(SupportCode),
         TString::MakePasswordHash(QLatin1String(SupportPassword)), Reception1, Hotel1, erInvalidLogin},
        {"the support password for another user", A::afExecReports, QStringLiteral("RECEPTION"),
         QLatin1String(SupportPassword), Reception1, Hotel1, erInvalidLogin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Login().CanLogin(c.Module, c.User, c.Password, c.Department, c.Hotel), c.Result) << c.Name;
    EXPECT_FALSE(Login().SignedIn());
    EXPECT_EQ(Recorder->Take(), QString()) << "a check signs nobody in and tells nobody";
    EXPECT_FALSE(TGDPRApproveFX::DbUserExists(QStringLiteral("RECEPTION")));
}

TEST_F(TLoginManagerTest, SignInsAreAnnouncedAndRecordTheIdentity)
{
    TLoginSMX& login = Login();
    EXPECT_EQ(login.HasAccess(A::afExecReports, 0), TAccessLevel::alNoAccess);
    try {
        login.HotelName();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Trying to read critical property hotel name value while not logged in."));
    }
    EXPECT_EQ(login.UserName(), QString());
    EXPECT_FALSE(login.Terminal().isEmpty());

    EXPECT_EQ(SignIn(QStringLiteral("RECEPTION"), QStringLiteral("guess")), erInvalidLogin);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLoginFailed"));
    EXPECT_EQ(login.Login(A::afExecReports, QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION")),
                          Reception1, Hotel1, 0, true),
              erInvalidLogin)
        << "ConfirmLogin refuses";
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLoginFailed"));

    ASSERT_EQ(SignIn(QStringLiteral("reception"), Password(QStringLiteral("RECEPTION"))), erNone);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLogin"));
    EXPECT_TRUE(login.SignedIn());
    EXPECT_EQ(login.UserIDNumber(), Receptionist);
    EXPECT_EQ(login.UserName(), QStringLiteral("RECEPTION"));
    EXPECT_EQ(login.FullName(), QStringLiteral("Søren Østergaard"));
    EXPECT_EQ(login.UserType(), TUserType::utOrdinary);
    EXPECT_EQ(login.UserGroup(), TUserGroup::ugUser);
    EXPECT_EQ(login.Area(), A::afExecReports);
    EXPECT_EQ(login.PK_Department(), Reception1);
    EXPECT_EQ(login.DepartmentName(), QStringLiteral("Reception"));
    EXPECT_EQ(login.DepartmentNumber(), QStringLiteral("1"));
    EXPECT_EQ(login.HotelNumber(), Hotel1);
    EXPECT_EQ(login.HotelCustomerNumber(), Hotel1);
    EXPECT_EQ(login.HotelName(), CommittedRows(QStringLiteral("SELECT LastName FROM Customer WHERE HotelNumber = 1")));
    EXPECT_EQ(login.Password(), Password(QStringLiteral("RECEPTION")));
    EXPECT_FALSE(login.IsMasterLogin());
    // The demo's passwords are up to 90 days old and live a year.
    const double today = DateTimeFromQDate(TDemoFixture::DefaultToday()).Value();
    EXPECT_EQ(login.ExpiresIn(), int(login.Expires().Value() - today));
    EXPECT_GE(login.ExpiresIn(), 365 - 90);
    EXPECT_LE(login.ExpiresIn(), 365);
    EXPECT_EQ(login.HasAccess(A::afExecReports, 8), TAccessLevel::alNoAccess);   // "Financials"
    EXPECT_EQ(login.HasAccess(A::afExecReports, 0), TAccessLevel::alReadWrite);
    EXPECT_TRUE(login.CanUserLoginAtHotel(Hotel1));
    EXPECT_FALSE(login.CanUserLoginAtHotel(Hotel2));

    // A sign-in that replaces the user without a sign-out is a first sign-in again.
    ASSERT_EQ(SignIn(QStringLiteral("PINUSER"), QLatin1String(Pin)), erNone);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLogin"));
    login.Logout(false, true);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLogout"));
    EXPECT_FALSE(login.SignedIn());
    EXPECT_THROW(login.HotelNumber(), Exception) << "a hotel was signed out of";
    login.Logout(false, false);
    EXPECT_EQ(login.HotelNumber(), 0) << "no hotel was signed out of since the previous sign-out";

    // After a sign-out the next user is a change, and Old remembers the one before.
    ASSERT_EQ(SignIn(QStringLiteral("MANAGER"), Password(QStringLiteral("MANAGER")), Reception2, Hotel2), erNone);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntUserChange"));
    EXPECT_EQ(login.Old().UserId(), PinUser);
    EXPECT_EQ(login.HotelNumber(), Hotel2);
    EXPECT_TRUE(login.CanUserLoginAtHotel(Hotel1)) << "the new user's hotels, not the previous user's";
    EXPECT_TRUE(login.CanUserLoginAtHotel(Hotel2));
    login.Logout(false, false);
    EXPECT_EQ(Recorder->Take(), QString());
}

TEST_F(TLoginManagerTest, TheAuditLogRecordsTheSignedInUser)
{
    TLoginSMX& login = Login();
    ASSERT_EQ(SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION"))), erNone);
    login.UpdateCashDeskId(1);
    TAuditLogContext context = AuditLogRoutines::Context();
    EXPECT_EQ(context.UserIdNumber, Receptionist);
    EXPECT_EQ(context.UserName, QStringLiteral("RECEPTION"));
    EXPECT_EQ(context.Terminal, login.Terminal());
    EXPECT_EQ(context.CashBox, 1);
    EXPECT_EQ(context.ProgramPart, Ord(TProgramPart::ppReports));
    login.Logout(false, true);
    context = AuditLogRoutines::Context();
    EXPECT_EQ(context.UserIdNumber, 0);
    EXPECT_EQ(context.UserName, QString());
}

TEST_F(TLoginManagerTest, TheSupportLoginTakesNoOtherUsersIdentityAndLeavesNoLastLogin)
{
    TLogScope log;
    TLoginSMX& login = Login();
    ASSERT_EQ(SignIn(QStringLiteral("helpdesk"), QStringLiteral("x7y8z9w0")), erNone);
    EXPECT_TRUE(login.IsMasterLogin());
    EXPECT_TRUE(login.IsMarolindLogin());
    EXPECT_EQ(login.UserGroup(), TUserGroup::ugMarolind);
    EXPECT_EQ(login.UserType(), TUserType::utSystem);
    EXPECT_EQ(login.UserIDNumber(), -1);
    EXPECT_EQ(login.FullName(), QStringLiteral(" "));
    EXPECT_EQ(login.HotelNumber(), Hotel1);
    EXPECT_EQ(login.PK_Department(), Reception1);
    // The support password is checked and dropped: the identity keeps none.
    EXPECT_EQ(login.Password(), QString());
    {
        QString password, user;
        int department = 0, hotel = 0;
        TLoginSMX::GetCurrentLoginInfo(password, user, department, hotel, true);
        EXPECT_EQ(password, QString());
    }
    EXPECT_TRUE(login.CanUserLoginAtHotel(Hotel2));
    EXPECT_EQ(login.SignOffTimeOut(), 0);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Terminals WHERE LastLoginInfo IS NOT NULL")),
              QStringLiteral("0"));
    EXPECT_EQ(PersonnelLog(), QString());
    for (const TCaptureLog::TEntry& entry : log.Log.Entries)
        EXPECT_FALSE(entry.Text.contains(QLatin1String(SupportPassword), Qt::CaseInsensitive) ||
                     entry.Values.join(QLatin1Char(' ')).contains(QLatin1String(SupportPassword), Qt::CaseInsensitive));

    // After the master password, the chosen user signs in without his password.
    EXPECT_EQ(login.MasterPasswordLogin(A::afExecReports, QStringLiteral("RECEPTION"), QStringLiteral("wrong"), Reception1,
                                        Hotel1, 0),
              erInvalidLogin);
    EXPECT_EQ(login.MasterPasswordLogin(A::afExecReports, QStringLiteral("EXPIRED"), QLatin1String(SupportPassword),
                                        Reception1, Hotel1, 0),
              erPasswordExpired)
        << "the expired password is changed first";
    ASSERT_EQ(login.MasterPasswordLogin(A::afExecReports, QStringLiteral("RECEPTION"), QLatin1String(SupportPassword),
                                        Reception1, Hotel1, 0),
              erNone);
    EXPECT_EQ(login.UserIDNumber(), Receptionist);
    EXPECT_FALSE(login.IsMasterLogin());
    EXPECT_EQ(login.Password(), QString()) << "no password was given";
}

TEST_F(TLoginManagerTest, SystemSignInsNeedNoPasswordAndGoNowhereElse)
{
    TLoginSMX& login = Login();
    EXPECT_EQ(login.SystemLogin(TUserType::utOrdinary, Hotel1), erInvalidLogin);
    EXPECT_EQ(login.SystemLogin(TUserType::utCallbackService, Hotel1), erUnspecifiedError);
    ASSERT_EQ(login.SystemLogin(TUserType::utSystem, Hotel2), erNone);
    EXPECT_TRUE(login.SignedIn());
    EXPECT_EQ(login.UserIDNumber(), SystemUser);
    EXPECT_EQ(login.UserType(), TUserType::utSystem);
    EXPECT_EQ(login.Area(), A::afExecDummy);
    EXPECT_EQ(login.PK_Department(), Reception2) << "the hotel's automatic-charge department";
    EXPECT_EQ(login.Password(), QString());
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLogin"));

    EXPECT_EQ(login.LoginByUserIdNumber(Receptionist, Hotel1), erInvalidLogin);
    EXPECT_EQ(login.LoginByUserIdNumber(999, Hotel1), erUnspecifiedError);
    ASSERT_EQ(login.LoginByUserIdNumber(HotelUser1, -1), erNone);
    EXPECT_TRUE(login.SignedIn());
    EXPECT_EQ(login.UserType(), TUserType::utHotel);
    EXPECT_EQ(login.HotelNumber(), Hotel1) << "-1 takes the lowest hotel";
    EXPECT_EQ(login.PK_Department(), Reception1);

    login.SystemLoginAutoService();
    EXPECT_EQ(login.UserName(), QStringLiteral("(AutoService)"));
    EXPECT_EQ(login.UserType(), TUserType::utAutoService);

    // A card that is not registered signs nobody in.
    EXPECT_EQ(login.LoginViaCard(A::afExecReports, QStringLiteral("0012345")), erInvalidLogin);
}

TEST_F(TLoginManagerTest, TheQuickSwitchFindsTheUserByPasswordOrPin)
{
    TLoginSMX& login = Login();
    EXPECT_EQ(login.GetUserNameFromPassword(A::afExecReports, QString(), QLatin1String(Pin), Reception1, Hotel1),
              QStringLiteral("PINUSER"));
    EXPECT_EQ(login.GetUserNameFromPassword(A::afExecReports, QString(), QString(), Reception1, Hotel1), QString());
    EXPECT_EQ(login.GetUserNameFromPassword(A::afExecReports, QString(), QLatin1String(Pin), Reception2, Hotel2), QString());
    // A password two users of the department share names nobody.
    Execute(QStringLiteral("UPDATE Personel SET PincodeHash = '%1' WHERE UserIDNumber = %2")
                .arg(TString::MakePasswordHash(QLatin1String(Pin)))
                .arg(Expired));
    login.InvalidatePersonel();
    EXPECT_EQ(login.GetUserNameFromPassword(A::afExecReports, QString(), QLatin1String(Pin), Reception1, Hotel1), QString());
    EXPECT_EQ(login.QuickUserChangeLogin(A::afExecReports, QLatin1String(Pin), Reception1, Hotel1, 0), erInvalidLogin);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLoginFailed"));
    ASSERT_EQ(login.QuickUserChangeLogin(A::afExecReports, QStringLiteral("pin-user-pass"), Reception1, Hotel1, 0), erNone);
    EXPECT_EQ(login.UserIDNumber(), PinUser);
    EXPECT_EQ(login.Password(), QString());
}

TEST_F(TLoginManagerTest, APasswordChangeIsCheckedStoredAndUsed)
{
    TLoginSMX& login = Login();
    Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('MinimumPasswordLength', '8')"));
    THotelSetupTX::CacheClear(false);
    ASSERT_EQ(SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION"))), erNone);
    TDbState* state = TXState::Get(QStringLiteral("PasswordChange"), nullptr, true);
    EXPECT_FALSE(login.ChangePassword(state, QStringLiteral("seven77")));
    EXPECT_FALSE(login.ChangePassword(state, QStringLiteral("          ")));
    EXPECT_FALSE(TLoginSMX::ChangePassword(state, 999, QStringLiteral("long enough")));
    EXPECT_TRUE(login.ChangePassword(state, QStringLiteral("new secret")));
    TXState::Drop(state, true);
    EXPECT_EQ(login.Password(), QStringLiteral("new secret"));
    EXPECT_EQ(login.ExpiresIn(), 365);
    EXPECT_EQ(login.CanLogin(A::afExecReports, QStringLiteral("RECEPTION"), QStringLiteral("NEW SECRET"), Reception1, Hotel1),
              erNone);
    EXPECT_EQ(login.CanLogin(A::afExecReports, QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION")),
                             Reception1, Hotel1),
              erInvalidLogin);
}

TEST_F(TLoginManagerTest, SettingChangesAreLoggedUnderTheSignedInUser)
{
    THotelSetupTX::SetSettingInt(TSetting::hsSortHotelList, 1);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM LogVelkado WHERE Text LIKE '%SortHotelList%'")),
              QStringLiteral("0"));
    ASSERT_EQ(SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION"))), erNone);
    THotelSetupTX::SetSettingInt(TSetting::hsSortHotelList, 0);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT UserIdNumber FROM LogVelkado WHERE Text LIKE '%SortHotelList%'")),
              QString::number(Receptionist));
}

TEST_F(TLoginManagerTest, TheSignInHookAndTheWifiPinpadLog)
{
    TLoginSMX& login = Login();
    int offered = 0;
    login.OnSignInDialog = [&](TObject* Sender) {
        ++offered;
        EXPECT_EQ(Sender, &login);
        SignIn(QStringLiteral("MANAGER"), Password(QStringLiteral("MANAGER")));
    };
    EXPECT_EQ(login.UserIDNumber(), Manager);
    EXPECT_EQ(login.HotelName().isEmpty(), false);
    EXPECT_EQ(offered, 1);
    login.OnSignInDialog = nullptr;

    TLogScope scope;
    login.SetWifiPinpadIsAvailable(true);
    EXPECT_TRUE(login.WifiPinpadIsAvailable());
    ASSERT_EQ(scope.Log.Entries.size(), 1u);
    EXPECT_EQ(scope.Log.Entries[0].Names, (QStringList{QStringLiteral("Old"), QStringLiteral("New")}));
}

TEST_F(TLoginManagerTest, TheHotelNumberOffersTheSignInHookOnce)
{
    TLoginSMX& login = Login();
    int offered = 0;
    // A hook that signs nobody in: offered once, then the read raises.
    login.OnSignInDialog = [&](TObject*) { ++offered; };
    try {
        login.HotelNumber();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Trying to read critical property hotel number value while not logged in."));
    }
    EXPECT_EQ(offered, 1);

    // A hook that signs in: offered once, and the hotel is the signed-in one.
    offered = 0;
    login.OnSignInDialog = [&](TObject*) {
        ++offered;
        SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION")));
    };
    EXPECT_EQ(login.HotelNumber(), Hotel1);
    EXPECT_EQ(offered, 1);
    login.OnSignInDialog = nullptr;
}

TEST_F(TLoginManagerTest, TheFiscalCashBoxOfTheTerminal)
{
    TLoginSMX& login = Login();
    login.SetAppParamList({QStringLiteral("/Terminal:KOBENHAV-RECEPTION-1"), QStringLiteral("/User:RECEPTION"),
                           QStringLiteral("/Department:1"), QStringLiteral("/Hotel:1")});
    qputenv("VELKADO_PASSWORD", Password(QStringLiteral("RECEPTION")).toUtf8());
    ASSERT_EQ(login.LoginViaParams(A::afExecReports), erNone);
    EXPECT_EQ(login.GetCashBox(), -1) << "no fiscal-printer rules";
    THotelSetupTX::SetSettingBool(TSetting::hsFiscalPrinterSweden, true);
    EXPECT_EQ(login.GetCashBox(), 1);
    login.UpdateCashDeskId(login.GetCashBox());
    EXPECT_EQ(login.CashBox(), 1);
    EXPECT_EQ(login.CashBoxName(), QStringLiteral("Reception cash box"));
    Execute(QStringLiteral("INSERT INTO CashBox (PK_CashBox, Name, FK_CustomerHotel) VALUES (9, 'Bar', 1)"));
    Execute(QStringLiteral("INSERT INTO CashBoxTerminalXTab (FkCashBox, FkTerminal) VALUES (9, 1)"));
    EXPECT_EQ(login.GetCashBox(), -1) << "two cash boxes";
    ASSERT_NE(login.CashBoxCD(), nullptr);
    EXPECT_EQ(login.CashBoxCD()->RecordCount(), 2);
}

TEST_F(TLoginManagerTest, APasswordExpiresTheDayAfterItsLastDay)
{
    const QDateTime today(TDemoFixture::DefaultToday(), QTime(0, 0));
    const auto check = [&](int ADaysOld, int AHour = 0) {
        Execute(QStringLiteral("UPDATE Personel SET DateOfPassword = '%1' WHERE UserIDNumber = %2")
                    .arg(today.addDays(-ADaysOld).addSecs(AHour * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                    .arg(Expired));
        Login().InvalidatePersonel();
        return Login().CanLogin(A::afExecReports, QStringLiteral("EXPIRED"), QStringLiteral("old-secret"), Reception1, Hotel1);
    };
    EXPECT_EQ(check(30), erNone) << "the user's own 30 days";
    EXPECT_EQ(check(31, 18), erPasswordExpired);
    EXPECT_EQ(check(31), erPasswordExpired);
    EXPECT_EQ(check(29, 23), erNone);
    // Without a lifetime in the settings no password expires, whatever the user's own says.
    Execute(QStringLiteral("UPDATE HotelSetup SET KeyValue = '0' WHERE SearchKey = 'DefaultPasswordExpireAfter'"));
    THotelSetupTX::CacheClear(true);
    EXPECT_EQ(check(400), erNone);
}

TEST_F(TLoginManagerTest, TheSystemInfoNamesTheUserAndTheSystemDate)
{
    ASSERT_EQ(Login().SystemLogin(TUserType::utAutoDay, Hotel1), erNone);
    const QString text = Login().GetSystemInfoText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Digital Reports 2 ") + DateToStr(DateTimeFromQDate(TDemoFixture::DefaultToday())) +
                                QStringLiteral(" kl. ")))
        << text.toStdString();
}

// --- the command line

TEST_F(TLoginManagerTest, TheSwitchesOfTheCommandLine)
{
    struct Case {
        QStringList Params;
        bool Result;
        const char* Record;   // user|password|department|hotel|project|terminal|nopic|webupdate
    };
    const auto record = [](const TLoginInfo& AInfo) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
            .arg(AInfo.UserLogin, AInfo.UserPassword)
            .arg(AInfo.DepartmentId)
            .arg(AInfo.HotelNumber)
            .arg(AInfo.ProjectID)
            .arg(AInfo.Terminal)
            .arg(int(AInfo.NoPicture))
            .arg(int(AInfo.Webupdate));
    };
    const Case cases[] = {
        {{}, true, "||0|0|0||0|0"},
        {{QStringLiteral("/User:anna"), QStringLiteral("/Password:Secret"), QStringLiteral("/Department:4"),
          QStringLiteral("/Hotel:2"), QStringLiteral("/Project:7"), QStringLiteral("/Terminal:front-1")},
         true, "ANNA|Secret|4|2|7|FRONT-1|0|0"},
        {{QStringLiteral("-user=anna"), QStringLiteral("-HOTEL=0")}, true, "ANNA||0|0|0||0|0"},
        {{QStringLiteral("/Department:0"), QStringLiteral("/Department:x"), QStringLiteral("/Hotel:-3")}, true,
         "||0|0|0||0|0"},
        {{QStringLiteral("/Nopic"), QStringLiteral("/WebUpdate:yes")}, true, "||0|0|0||1|1"},
        {{QStringLiteral("/Project=3")}, true, "||0|0|3||0|0"},
        {{QStringLiteral("/Project12")}, true, "||0|0|2||0|0"},   // the first digit is the separator
        {{QStringLiteral("/User:"), QStringLiteral("/Password:")}, true, "||0|0|0||0|0"},
        {{QStringLiteral("/User:anna"), QStringLiteral("plain")}, false, "ANNA||0|0|0||0|0"},
        {{QStringLiteral("plain"), QStringLiteral("/User:anna")}, true, "ANNA||0|0|0||0|0"},
        {{QStringLiteral("/RunScheduled:not a date")}, true, "||0|0|0||0|0"},
    };
    for (const Case& c : cases) {
        TLoginInfo info;
        info.UserLogin = QStringLiteral("left over");
        EXPECT_EQ(TLoginSMX::ExtractCommandLineParams(c.Params, info), c.Result) << c.Params.join(' ').toStdString();
        EXPECT_EQ(record(info), QLatin1String(c.Record)) << c.Params.join(' ').toStdString();
    }
    EXPECT_TRUE(TLoginSMX::NewLoginParameterFormat({}));
    EXPECT_TRUE(TLoginSMX::NewLoginParameterFormat({QStringLiteral(" -User:A")}));
    EXPECT_TRUE(TLoginSMX::NewLoginParameterFormat({QStringLiteral("  ")}));
    EXPECT_FALSE(TLoginSMX::NewLoginParameterFormat({QStringLiteral("RECEPTION"), QStringLiteral("/Hotel:1")}));
    EXPECT_EQ(TLoginSMX::BuildParamList(QStringLiteral("ANNA"), QStringLiteral("pw"), 4, 2, QStringLiteral("FRONT-1"), 0),
              QStringLiteral("/User:ANNA /Password:pw /Department:4 /Hotel:2 /Project:0 /Terminal:FRONT-1"));
    EXPECT_EQ(TLoginSMX::BuildParamList(QStringLiteral("ANNA"), QString(), 4, 2, QString(), 3),
              QStringLiteral("/User:ANNA /Password: /Department:4 /Hotel:2 /Project:3"));
    // A started program's arguments: a name with a blank comes back whole, no password.
    const QStringList arguments =
        TLoginSMX::BuildParamArguments(QStringLiteral("ANNA BERG"), 4, 2, QStringLiteral("FRONT DESK"), 0);
    EXPECT_FALSE(arguments.join(u' ').contains(QStringLiteral("/Password")));
    TLoginInfo started;
    EXPECT_TRUE(TLoginSMX::ExtractCommandLineParams(arguments, started));
    EXPECT_EQ(started.UserLogin, QStringLiteral("ANNA BERG"));
    EXPECT_EQ(started.Terminal, QStringLiteral("FRONT DESK"));
    EXPECT_EQ(started.DepartmentId, 4);
    EXPECT_EQ(started.HotelNumber, 2);
}

TEST_F(TLoginManagerTest, ThePasswordComesFromTheEnvironmentAndLeavesIt)
{
    TLoginSMX& login = Login();
    login.SetAppParamList({QStringLiteral("-user:reception"), QStringLiteral("/Department:1"), QStringLiteral("/Hotel:1"),
                           QStringLiteral("stray word")});
    qputenv("VELKADO_PASSWORD", Password(QStringLiteral("RECEPTION")).toUtf8());
    ASSERT_EQ(login.LoginViaParams(A::afExecReports), erNone);
    EXPECT_FALSE(qEnvironmentVariableIsSet("VELKADO_PASSWORD"));
    EXPECT_EQ(login.UserIDNumber(), Receptionist);

    // A plain first word is the old way of starting: no sign-in is tried.
    login.Logout(false, false);
    login.SetAppParamList({QStringLiteral("RECEPTION"), QStringLiteral("/Hotel:1")});
    EXPECT_EQ(login.LoginViaParams(A::afExecReports), erUnspecifiedError);
    EXPECT_FALSE(login.SignedIn());
    // A stored hash passed as the password is refused like any wrong one.
    login.SetAppParamList({QStringLiteral("/User:RECEPTION"),
                           QStringLiteral("/Password:") + TString::MakePasswordHash(Password(QStringLiteral("RECEPTION"))),
                           QStringLiteral("/Department:1"), QStringLiteral("/Hotel:1")});
    EXPECT_EQ(login.LoginViaParams(A::afExecReports), erInvalidLogin);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLogin,ntLoginFailed"));
}

TEST_F(TLoginManagerTest, WithoutSwitchesTheTerminalsLastLoginIsOffered)
{
    const QString terminal = QStringLiteral("KOBENHAV-RECEPTION-2");
    const QString key = QStringLiteral("Software\\Velkado\\hotel.db\\") + terminal;
    os::TRegistry registry;
    registry.WriteInteger(key, QStringLiteral("LastHotelNumber"), Hotel2);
    registry.WriteInteger(key, QStringLiteral("LastDepartment"), Reception2);
    registry.WriteString(key, QStringLiteral("LastUserName"), QStringLiteral("MANAGER"));
    const QString registryText = QString::fromUtf8([&] {
        QFile f(registry.FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());

    // The terminal's row has no last login yet: the registry is read.
    {
        TLoginSMX& login = Login();
        login.SetAppParamList({QStringLiteral("/Terminal:") + terminal});
        EXPECT_EQ(login.LoginViaParams(A::afExecReports), erInvalidLogin) << "no password";
        QString password, user;
        int department = 0, hotel = 0;
        TLoginSMX::GetCurrentLoginInfo(password, user, department, hotel, true);
        EXPECT_EQ(user, QStringLiteral("MANAGER"));
        EXPECT_EQ(department, Reception2);
        EXPECT_EQ(hotel, Hotel2);
        // A sign-in records the last login on the terminal's row, never in the registry.
        qputenv("VELKADO_PASSWORD", Password(QStringLiteral("MANAGER")).toUtf8());
        ASSERT_EQ(login.LoginViaParams(A::afExecReports), erNone);
        EXPECT_EQ(CommittedRows(QStringLiteral("SELECT LastLoginInfo FROM Terminals WHERE Name = '%1'").arg(terminal)),
                  QStringLiteral("LastHotelNumber=2\r\nLastDepartment=6\r\nLastUserName=MANAGER"));
        ASSERT_EQ(SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION"))), erNone);
        EXPECT_EQ(CommittedRows(QStringLiteral("SELECT LastLoginInfo FROM Terminals WHERE Name = '%1'").arg(terminal)),
                  QStringLiteral("LastHotelNumber=1\r\nLastDepartment=1\r\nLastUserName=RECEPTION"));
    }
    QFile after(registry.FileName());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(after.readAll()), registryText);

    // A new process on that terminal: the row's text wins over the registry.
    UnitTable::StopUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    Recorder = std::make_unique<TRecorder>();
    TLoginSMX& next = Login();
    next.SetAppParamList({QStringLiteral("/Terminal:") + terminal});
    EXPECT_EQ(next.LoginViaParams(A::afExecReports), erInvalidLogin);
    QString password, user;
    int department = 0, hotel = 0;
    TLoginSMX::GetLastLoginInfo(password, user, department, hotel, false);
    EXPECT_EQ(user, QStringLiteral("RECEPTION"));
    EXPECT_EQ(department, Reception1);
    EXPECT_EQ(hotel, Hotel1);
}

TEST_F(TLoginManagerTest, ThePreviousUserReturnsOnlyWhenThisProcessCheckedHim)
{
    const QStringList atTerminal = {QStringLiteral("/Terminal:KOBENHAV-RECEPTION-1")};
    // An earlier process left its sign-in on the terminal's row.
    Login().SetAppParamList(atTerminal + QStringList{QStringLiteral("/User:RECEPTION"), QStringLiteral("/Department:1"),
                                                     QStringLiteral("/Hotel:1")});
    qputenv("VELKADO_PASSWORD", Password(QStringLiteral("RECEPTION")).toUtf8());
    ASSERT_EQ(Login().LoginViaParams(A::afExecReports), erNone);

    // A new process on that terminal knows the user only from the row: no return to him.
    UnitTable::StopUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    Recorder = std::make_unique<TRecorder>();
    TLoginSMX& login = Login();
    login.SetAppParamList(atTerminal);
    EXPECT_EQ(login.LoginViaParams(A::afExecReports), erInvalidLogin) << "no password";
    QString password, user;
    int department = 0, hotel = 0;
    TLoginSMX::GetLastLoginInfo(password, user, department, hotel, false);
    ASSERT_EQ(user, QStringLiteral("RECEPTION"));
    Recorder->Take();
    EXPECT_EQ(login.LoginPrevious(A::afExecReports, 0), erInvalidLogin);
    EXPECT_FALSE(login.SignedIn());
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLoginFailed"));

    // Once this process has checked his password, the return to him needs none.
    ASSERT_EQ(SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION"))), erNone);
    login.Logout(false, true);
    Recorder->Take();
    ASSERT_EQ(login.LoginPrevious(A::afExecReports, 0), erNone);
    EXPECT_TRUE(login.SignedIn());
    EXPECT_EQ(login.UserIDNumber(), Receptionist);
    EXPECT_EQ(login.Password(), QString());
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntUserChange"));
}

// --- the personnel session log

TEST_F(TLoginManagerTest, TheSessionLogFollowsOrdinaryStaffAndEndsWithThePool)
{
    const QString process = QStringLiteral("%1:%2").arg(os::CurrentProcessId()).arg(os::HostName());
    const QStringList atTerminal = {QStringLiteral("/Terminal:KOBENHAV-RECEPTION-1")};
    // The log's connection is made when a sign-in first records the terminal's last login:
    // for a system user it writes no row.
    Login().SetAppParamList(atTerminal);
    EXPECT_EQ(Login().LoginViaParams(A::afExecReports), erInvalidLogin);
    ASSERT_EQ(Login().SystemLogin(TUserType::utSystem, Hotel1), erNone);
    EXPECT_EQ(PersonnelLog(), QString());

    // A new process: an ordinary user's sign-in writes the row of its connection.
    UnitTable::StopUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    UnitTable::StopUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    UnitTable::StartUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    Recorder = std::make_unique<TRecorder>();
    qputenv("VELKADO_PASSWORD", Password(QStringLiteral("RECEPTION")).toUtf8());
    Login().SetAppParamList(atTerminal + QStringList{QStringLiteral("/User:RECEPTION"), QStringLiteral("/Department:1"),
                                                     QStringLiteral("/Hotel:1")});
    ASSERT_EQ(Login().LoginViaParams(A::afExecReports), erNone);
    EXPECT_EQ(PersonnelLog(), QStringLiteral("%1:%2").arg(Receptionist).arg(process));

    // A user change moves the process's rows to the new user.
    Login().Logout(false, true);
    ASSERT_EQ(SignIn(QStringLiteral("MANAGER"), Password(QStringLiteral("MANAGER"))), erNone);
    EXPECT_EQ(PersonnelLog(), QStringLiteral("%1:%2").arg(Manager).arg(process));

    // The end of the pool deletes them, and no other process's rows.
    Execute(QStringLiteral("INSERT INTO PersonnelLogInfo (pid, spid, FK_UserIdNumber, ProgramPart, TerminalName) "
                           "VALUES (1, 51, %1, 1, '%2')").arg(Manager).arg(os::HostName().replace(QLatin1Char('\''), QStringLiteral("''"))));
    UnitTable::StopUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    UnitTable::StartUnits(UnitTable::TLayer::Data, UnitTable::TLayer::Data);
    EXPECT_EQ(PersonnelLog(), QStringLiteral("%1:1:%2").arg(Manager).arg(os::HostName()));
    TDbState* state = TXState::Get(QStringLiteral("DeleteAll"), nullptr, true);
    TPersonnelLogInfoFX::DeleteAll(state);
    TXState::Drop(state, true);
    EXPECT_EQ(PersonnelLog(), QString());
}

}   // namespace
