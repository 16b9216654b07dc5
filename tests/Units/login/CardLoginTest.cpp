// What the login manager takes from the card register, the staff's cash boxes and the
// project codes, and the GDPR answers recorded under the signed-in user, on the demo chain.
#include "tests/Units/login/LoginTestSupport.h"
#include "tests/support/CaptureLog.h"

#include "Units/data/BasicClient.h"
#include "Units/data/SharedFX.h"
#include "Units/foundation/GDPRTL.h"
#include "Units/login/CardFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/CardXTabFX.h"
#include "Units/login/GDPRApproveCustomerXTabFX.h"

namespace {

using enum TLoginError;
using A = TSelectorAreaFunctions;

class TCardLoginTest : public TLoginManagerTest {
protected:
    static constexpr const char* CardString = "%B^4711 TPBC";

    void SetUp() override
    {
        TLoginManagerTest::SetUp();
        Committed([&](TDbState* s) {
            TCardTypeFX::AddMissingTypes(s);
            FCard = TCardFX::CardAdd(s, QLatin1String(CardString), 1, QString());
            int type = 0;
            ASSERT_TRUE(TCardTypeFX::GetPK_CardType(TCardType::ctLogin, type));
            TCardTypeXTabFX::CardTypeAdd(s, type, FCard);
            TPersonnelCardXTabFX::PersonnelCardAdd(s, Receptionist, FCard, 1);
        });
        SetLoginCardsEnabled(true);
    }

    // As the card types' setup switches the type: through its client dataset.
    static void SetLoginCardsEnabled(bool AEnabled)
    {
        Committed([&](TDbState* s) {
            TCardTypeFX fx(nullptr, s);
            TBasicClient* types = fx.Client();
            types->Open();
            ASSERT_TRUE(types->Locate(VelkadoDef->CardType()->Type_(), Variant(int(TCardType::ctLogin))));
            types->Edit();
            fx.Properties->SetEnabled(AEnabled);
            types->Post();
            ASSERT_TRUE(types->ApplyUpdates());
        });
        ReloadSharedFX<TCardTypeFX>(TCardTypeFX::SharedName);
        ASSERT_EQ(TCardTypeFX::Enabled(TCardType::ctLogin), AEnabled);
    }

    int FCard = 0;
};

TEST_F(TCardLoginTest, ALoginCardSignsItsHolderInWithoutAPassword)
{
    TLogScope scope;
    TLoginSMX& login = Login();
    // The holder's stored hash matches no password: the card login compares none.
    const QString storedHash = QStringLiteral("NOT-A-HASH-OF-ANYTHING");
    Execute(QStringLiteral("UPDATE Personel SET PasswordHash = '%1' WHERE UserIDNumber = %2").arg(storedHash).arg(Receptionist));
    login.InvalidatePersonel();
    // Signed in: the card's holder takes the place of the user at his department and hotel.
    ASSERT_EQ(SignIn(QStringLiteral("MANAGER"), Password(QStringLiteral("MANAGER")), Reception1, Hotel1), erNone);
    Recorder->Take();
    EXPECT_EQ(login.LoginViaCard(A::afExecReports, QStringLiteral("%B^4712 TPBC")), erInvalidLogin) << "no such card";
    EXPECT_EQ(login.UserIDNumber(), Manager);
    ASSERT_EQ(login.LoginViaCard(A::afExecReports, QLatin1String(CardString)), erNone);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntLogin"));
    EXPECT_EQ(login.UserIDNumber(), Receptionist);
    EXPECT_EQ(login.Password(), QString()) << "no hash travels as a password";
    // Not signed in: the department and hotel of the last sign-in.
    login.Logout(false, false);
    ASSERT_EQ(login.LoginViaCard(A::afExecReports, QLatin1String(CardString)), erNone);
    EXPECT_EQ(Recorder->Take(), QStringLiteral("ntUserChange"));
    EXPECT_TRUE(login.SignedIn());
    EXPECT_EQ(login.UserIDNumber(), Receptionist);
    EXPECT_EQ(login.PK_Department(), Reception1);
    EXPECT_EQ(login.HotelNumber(), Hotel1);
    EXPECT_EQ(login.Password(), QString());

    // The card's type disabled: nobody signs in with it.
    login.Logout(false, false);
    SetLoginCardsEnabled(false);
    EXPECT_EQ(login.LoginViaCard(A::afExecReports, QLatin1String(CardString)), erInvalidLogin);
    EXPECT_FALSE(login.SignedIn());

    for (const TCaptureLog::TEntry& entry : scope.Log.Entries) {
        const QString logged = entry.Text + entry.Values.join(QLatin1Char(' '));
        EXPECT_FALSE(logged.contains(QStringLiteral("4711")) || logged.contains(storedHash)) << logged.toStdString();
    }
}

TEST_F(TCardLoginTest, ALoginCardOfAnEndedLinkSignsNobodyIn)
{
    Committed([&](TDbState* s) { TPersonnelCardXTabFX::PersonnelCardDelete(s, Receptionist, FCard, 2); });
    EXPECT_EQ(Login().LoginViaCard(A::afExecReports, QLatin1String(CardString)), erInvalidLogin);
}

TEST_F(TCardLoginTest, WhereTheTerminalNamesNoCashBoxTheUsersOwnIsTaken)
{
    TLoginSMX& login = Login();
    // This computer as a terminal without cash boxes (the shared terminal list is read once).
    Execute(QStringLiteral("INSERT INTO Terminals (Name) VALUES ('%1')").arg(login.Terminal()));
    ASSERT_EQ(SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION")), Reception1, Hotel1), erNone);
    EXPECT_EQ(login.GetCashBox(), -1) << "no fiscal-printer rules";
    THotelSetupTX::SetSettingBool(TSetting::hsFiscalPrinterSweden, true);
    // The demo links the receptionist to the reception cash box of his department.
    EXPECT_EQ(login.GetCashBox(), 1);
    ASSERT_NE(login.CashBoxCD(), nullptr);
    EXPECT_EQ(ColumnValues(*login.CashBoxCD(), QStringLiteral("Name")), QStringLiteral("Reception cash box"));
    // Two cash boxes of the department: none is chosen.
    Execute(QStringLiteral("INSERT INTO CashBox (Name, FK_Department, FK_CustomerHotel) VALUES ('Bar', %1, %2)")
                .arg(Reception1)
                .arg(Hotel1));
    Execute(QStringLiteral("INSERT INTO CashBoxPersonelXTab (FK_CashBox, FK_Personel) "
                           "SELECT PK_CashBox, %1 FROM CashBox WHERE Name = 'Bar'")
                .arg(Receptionist));
    EXPECT_EQ(login.GetCashBox(), -1);
    EXPECT_EQ(login.CashBoxCD()->RecordCount(), 2);
    // A user without cash boxes: the terminal's links, which are none.
    ASSERT_EQ(SignIn(QStringLiteral("HOUSEKEEPING"), Password(QStringLiteral("HOUSEKEEPING")), Housekeeping1, Hotel1), erNone);
    EXPECT_EQ(login.GetCashBox(), -1);
    ASSERT_NE(login.CashBoxCD(), nullptr);
    EXPECT_EQ(login.CashBoxCD()->RecordCount(), 0);
}

TEST_F(TCardLoginTest, TheProjectSignedInUnderGivesItsColour)
{
    Execute(QStringLiteral("INSERT INTO ProjectCodes (PK_ProjectCode, Name, Number, Color, Period) VALUES (4, 'Fair', 'F', %1, 0)")
                .arg(clLime));
    TLoginSMX& login = Login();
    ASSERT_EQ(login.Login(A::afExecReports, QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION")), Reception1,
                          Hotel1, 4, false),
              erNone);
    EXPECT_EQ(login.LoggedInProjectNumberPK(), 4);
    EXPECT_EQ(login.LoggedInProjectColor(), TColor(clLime));
    // A code that does not exist keeps the colour.
    login.SetLoggedInProjectNumberPK(5);
    EXPECT_EQ(login.LoggedInProjectNumberPK(), 5);
    EXPECT_EQ(login.LoggedInProjectColor(), TColor(clLime));
}

TEST_F(TCardLoginTest, ConsentsAndRejectionsAreRecordedAndLoggedUnderTheSignedInUser)
{
    constexpr int customer = 100;
    Execute(QStringLiteral("INSERT INTO GDPRApprove (Id, Name, DescriptionShort, GDPRApprovalType, Enable, "
                           "EnableForSendDataCheck) VALUES (7, 'Customer', 'c', %1, 1, 1)")
                .arg(int(TGDPRApproveType::TGDPRatVelkadoCustomer)));
    ASSERT_EQ(SignIn(QStringLiteral("RECEPTION"), Password(QStringLiteral("RECEPTION"))), erNone);
    struct Case {
        const char* What;
        QList<bool> Answers;   // true a consent, false a rejection, in order
        bool Consented;
        const char* RejectedBy;
    };
    const Case cases[] = {
        {"a consent", {true}, true, "null"},
        {"a first rejection", {false}, false, "2"},
        {"rejected, then consented", {false, true}, true, "null"},
        {"consented, then rejected", {true, false}, false, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Execute(QStringLiteral("DELETE FROM GDPRApproveCustomerXTab"));
        Execute(QStringLiteral("DELETE FROM UniversalLog"));
        QStringList logged;
        for (const bool consent : c.Answers) {
            Committed([&](TDbState* s) { TGDPRApproveCustomerXTabFX(nullptr, s).Save(7, customer, consent, QStringLiteral("desk")); });
            logged << (consent ? QStringLiteral("18:GDPR Consent (desk):GDPR consent") : QStringLiteral("19:GDPR Rejection (desk):GDPR rejection"));
        }
        EXPECT_EQ(TGDPRApproveCustomerXTabFX::IsConsented(nullptr, customer, TGDPRApproveType::TGDPRatVelkadoCustomer),
                  c.Consented);
        EXPECT_EQ(CommittedRows(QStringLiteral("SELECT FK_UserIdNumberApprove, FK_UserIdNumberReject FROM GDPRApproveCustomerXTab")),
                  QStringLiteral("%1:%2").arg(Receptionist).arg(QLatin1String(c.RejectedBy)));
        EXPECT_EQ(CommittedRows(QStringLiteral("SELECT SubType, Description, AText FROM UniversalLog WHERE Link = %1 "
                                               "AND UserId = 'RECEPTION' ORDER BY Number")
                                    .arg(customer)),
                  logged.join(QLatin1Char(',')));
    }
}

}   // namespace
