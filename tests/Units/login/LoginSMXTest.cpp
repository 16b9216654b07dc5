// The login manager's identity: critical properties that may only be read while someone
// is signed in, the sign-in hook, and the signed-in user in the settings' change log.
#include "tests/Units/settings/SettingsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/login/LoginSMX.h"

#include <functional>

namespace {

TLoginSMX::TIdentity Anna()
{
    TLoginSMX::TIdentity identity;
    identity.UserIDNumber = 42;
    identity.UserName = QStringLiteral("ANNA");
    identity.FirstName = QStringLiteral("Anna");
    identity.LastName = QStringLiteral("Berg");
    identity.UserType = TUserType::utOrdinary;
    identity.HotelNumber = 2;
    identity.HotelCustomerNumber = 17;
    identity.HotelName = QStringLiteral("Nordhavn");
    identity.PreferredLanguageID = 3;
    return identity;
}

class TLoginSMXTest : public ::testing::Test {
protected:
    void TearDown() override { LoginSMX::TUnitController::Finalization(); }
};

TEST_F(TLoginSMXTest, CriticalPropertiesRaiseWhileNobodyIsSignedIn)
{
    TLoginSMX& login = GetLoginSMX();
    EXPECT_EQ(login.LoginState(), TLoginState::lsNotLoggedIn);
    EXPECT_FALSE(login.SignedIn());
    EXPECT_EQ(login.UserName(), QString());
    EXPECT_FALSE(login.Terminal().isEmpty());
    const std::pair<const char*, std::function<void()>> critical[] = {
        {"UserID number", [&] { login.UserIDNumber(); }},
        {"user fullname", [&] { login.FullName(); }},
        {"user type", [&] { login.UserType(); }},
        {"hotel number", [&] { login.HotelNumber(); }},
        {"hotel customer number", [&] { login.HotelCustomerNumber(); }},
        {"hotel name", [&] { login.HotelName(); }},
        {"PreferredLanguageID", [&] { login.PreferredLanguageID(); }},
    };
    for (const auto& [name, read] : critical) {
        try {
            read();
            ADD_FAILURE() << name << " raised nothing";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Trying to read critical property %1 value while not logged in.")
                                       .arg(QLatin1String(name)));
        }
    }
    login.SetSignedIn(Anna());
    EXPECT_TRUE(login.SignedIn());
    EXPECT_EQ(login.UserIDNumber(), 42);
    EXPECT_EQ(login.FullName(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(login.UserType(), TUserType::utOrdinary);
    EXPECT_EQ(login.HotelNumber(), 2);
    EXPECT_EQ(login.HotelCustomerNumber(), 17);
    EXPECT_EQ(login.HotelName(), QStringLiteral("Nordhavn"));
    EXPECT_EQ(login.PreferredLanguageID(), 3);
    EXPECT_EQ(login.UserName(), QStringLiteral("ANNA"));
}

TEST_F(TLoginSMXTest, TheSignInHookIsOfferedFirst)
{
    TLoginSMX& login = GetLoginSMX();
    int offered = 0;
    login.OnSignInDialog = [&](TObject* Sender) {
        ++offered;
        EXPECT_EQ(Sender, &login);
        login.SetSignedIn(Anna());
    };
    EXPECT_EQ(login.HotelName(), QStringLiteral("Nordhavn"));
    EXPECT_EQ(login.UserIDNumber(), 42);
    EXPECT_EQ(offered, 1);
}

TEST_F(TLoginSMXTest, TheHotelNumberIsZeroAfterSigningOutTwice)
{
    TLoginSMX& login = GetLoginSMX();
    login.SetSignedIn(Anna());
    login.SetSignedOut();
    EXPECT_THROW(login.HotelNumber(), Exception) << "a hotel was signed into before";
    login.SetSignedOut();
    EXPECT_EQ(login.HotelNumber(), 0);
}

TEST_F(TLoginSMXTest, TheAuditLogRecordsTheSignedInUser)
{
    TLoginSMX& login = GetLoginSMX();
    login.SetSignedIn(Anna());
    TAuditLogContext context = AuditLogRoutines::Context();
    EXPECT_EQ(context.UserIdNumber, 42);
    EXPECT_EQ(context.UserName, QStringLiteral("ANNA"));
    EXPECT_EQ(context.Terminal, login.Terminal());
    EXPECT_EQ(context.ProgramPart, Ord(TProgramPart::ppReports));
    login.SetSignedOut();
    context = AuditLogRoutines::Context();
    EXPECT_EQ(context.UserIdNumber, 0);
    EXPECT_EQ(context.UserName, QString());
}

TEST_F(TLoginSMXTest, TheWifiPinpadChangeIsLogged)
{
    TLogScope scope;
    GetLoginSMX().SetWifiPinpadIsAvailable(true);
    EXPECT_TRUE(GetLoginSMX().WifiPinpadIsAvailable());
    ASSERT_EQ(scope.Log.Entries.size(), 1u);
    EXPECT_EQ(scope.Log.Entries[0].Names, (QStringList{QStringLiteral("Old"), QStringLiteral("New")}));
}

class TLoginSettingsTest : public TSettingsTest {
protected:
    void SetUp() override
    {
        TSettingsTest::SetUp();
        LoginSMX::TUnitController::Initialization();
    }
    void TearDown() override
    {
        LoginSMX::TUnitController::Finalization();
        TSettingsTest::TearDown();
    }
};

TEST_F(TLoginSettingsTest, SettingChangesAreLoggedUnderTheSignedInUser)
{
    THotelSetupTX::SetSettingInt(TSetting::hsSortHotelList, 1);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM LogVelkado")), QStringLiteral("0"));
    GetLoginSMX().SetSignedIn(Anna());
    THotelSetupTX::SetSettingInt(TSetting::hsSortHotelList, 2);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT UserIdNumber, Text FROM LogVelkado")),
              QStringLiteral("42:Hotel-setting \"SortHotelList\" changed value from \"1\" to \"2\""));
}

}   // namespace
