#pragma once
// The chain of the login tests: the demo chain with two hotels (five departments each,
// their terminals, cash boxes and staff), the hotel settings read from it, and a few staff
// rows of the kinds signing in must tell apart. The demo file is made once per test
// program and copied for every test. TLoginManagerTest adds the login manager with its
// notifications recorded.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SupportLoginFile.h"

#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

class TLoginTest : public TDemoDatabaseTest {
protected:
    // The demo's own rows.
    static constexpr int Hotel1 = 1, Hotel2 = 2;                 // hotel and customer numbers alike
    static constexpr int Reception1 = 1, Housekeeping1 = 4, Reception2 = 6;   // PK_Department
    static constexpr int Manager = 1, Receptionist = 2, SystemUser = 6, HotelUser1 = 9;
    // The rows the fixture adds.
    static constexpr int Expired = 101, PinUser = 102, NoPassword = 103, NoReports = 104;
    static constexpr const char* Pin = "4711";

    static const TDemoFixture& Demo()
    {
        static const TDemoFixture demo([] {
            TDemoOptions options = TDemoOptions::Small();
            options.HotelRooms = {12, 12};
            options.Today = TDemoFixture::DefaultToday();
            return options;
        }());
        return demo;
    }

    // The demo user's password.
    static QString Password(const QString& AUserIDCode)
    {
        for (const TDemoUser& user : Demo().Result().Staff)
            if (user.UserIDCode == AUserIDCode)
                return user.Password;
        return QString();
    }

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Settings);
        SetUpDemoPool(Demo());
        const QString today = QString::number(DateTimeFromQDate(TDemoFixture::DefaultToday()).Value() - 40);
        const auto staff = [&](int AId, const QString& ACode, const QString& AHash, int ADepartment,
                               const QString& AExtraColumns = {}, const QString& AExtraValues = {}) {
            Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash, "
                                   "UserGroup, UserTypeNumber, DateOfPassword%1) VALUES (%2, '%3', 'First', '%3', '%4', "
                                   "4, 1, %5%6)")
                        .arg(AExtraColumns)
                        .arg(AId)
                        .arg(ACode, AHash, today, AExtraValues));
            Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)")
                        .arg(AId)
                        .arg(ADepartment));
        };
        staff(Expired, QStringLiteral("EXPIRED"), TString::MakePasswordHash(QStringLiteral("old-secret")), Reception1,
              QStringLiteral(", PasswordExpireAfter"), QStringLiteral(", 30"));
        staff(PinUser, QStringLiteral("PINUSER"), TString::MakePasswordHash(QStringLiteral("pin-user-pass")), Reception1,
              QStringLiteral(", PinCodeHash"), QStringLiteral(", '%1'").arg(TString::MakePasswordHash(QLatin1String(Pin))));
        staff(NoPassword, QStringLiteral("NOPASS"), QString(), Reception1);
        staff(NoReports, QStringLiteral("NOREPORTS"), TString::MakePasswordHash(QStringLiteral("no-reports")), Reception2);
        Execute(QStringLiteral("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) "
                               "VALUES (%1, 10, 5, 2)")
                    .arg(NoReports));
        // Passwords live a year; EXPIRED's own 30 days ran out ten days ago.
        Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('DefaultPasswordExpireAfter', '365')"));
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
    }

    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Settings);
        TDemoDatabaseTest::TearDown();
    }
};

// The support login of the manager's tests, as the installation's settings file gives it.
inline const char* const SupportCode = "HELPDESK";
inline const char* const SupportPassword = "X7Y8Z9W0";

// Records the notifications of signing in and out, in order.
class TRecorder : public INotifySubscriber {
public:
    TRecorder()
    {
        GetNotificationSMX().Add(this, {TNotificationType::ntLogin, TNotificationType::ntLogout,
                                        TNotificationType::ntUserChange, TNotificationType::ntLoginFailed});
    }
    ~TRecorder() override { GetNotificationSMX().Remove(this); }
    TNotificationSet GetNotifications() const override { return FWanted; }
    void SetNotifications(const TNotificationSet& Value) override { FWanted = Value; }
    void NotifyHandler(TObject*, TNotificationType NotifyEvent, void*, bool&) override
    {
        Received << NotificationTypeName(NotifyEvent);
    }
    // The notifications since the last call.
    QString Take()
    {
        const QString result = Received.join(QLatin1Char(','));
        Received.clear();
        return result;
    }
    QStringList Received;

private:
    TNotificationSet FWanted;
};

// The login manager on the demo chain, with its notifications recorded.
class TLoginManagerTest : public TLoginTest {
protected:
    void SetUp() override
    {
        TLoginTest::SetUp();
        UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
        Login().SetAppParamList({});
        Recorder = std::make_unique<TRecorder>();
    }

    void TearDown() override
    {
        Recorder.reset();
        UnitTable::StopUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
        TLoginTest::TearDown();
    }

    static TLoginSMX& Login() { return GetLoginSMX(); }

    TLoginError SignIn(const QString& AUser, const QString& APassword, int ADepartment = Reception1, int AHotel = Hotel1,
                       TSelectorAreaFunctions AModule = TSelectorAreaFunctions::afExecReports)
    {
        return Login().Login(AModule, AUser, APassword, ADepartment, AHotel, 0, false);
    }

    QString PersonnelLog() const
    {
        return CommittedRows(QStringLiteral("SELECT FK_UserIdNumber, pid, TerminalName FROM PersonnelLogInfo ORDER BY Id"));
    }

    TScopedEnv FHome{"VELKADO_HOME", FDir.path()};
    TScopedSupportLogin FSupport{FDir.path(), QLatin1String(SupportCode), QLatin1String(SupportPassword)};
    TScopedEnv FNoPassword{"VELKADO_PASSWORD", nullptr};
    std::unique_ptr<TRecorder> Recorder;
};
