// GDPR consents: when a customer's consent is in force, whether data may be sent, the
// consent types offered to a customer, their validation, and the database's per-user
// switches.
#include "tests/Units/login/LoginTablesTestSupport.h"
#include "tests/support/CaptureLog.h"

#include "Units/data/BasicClient.h"
#include "Units/login/GDPRApproveCustomerXTabFX.h"
#include "Units/login/GDPRApproveFX.h"
#include "Units/login/GDPRMX.h"
#include "Units/login/GDPRRoutines.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationGDPRMX.h"
#include "Units/startup/UnitTable.h"

namespace {

using G = TGDPRApproveType;

class TGDPRTest : public TLoginTablesTest {
protected:
    // The consent types: the newsletter, the suite's customer processing, one covered by
    // the general terms, one not offered, one that needs no consent check.
    static constexpr int NewsLetter = 1, Customer = 2, CommonTerms = 3, Disabled = 4, NoCheck = 5;
    static constexpr int Anna = 5, Bo = 6;
    static constexpr int Guest = 100;

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
        TLoginTablesTest::SetUp();
        Execute(QStringLiteral("INSERT INTO Newsletter (Id, Name) VALUES (1, 'Monthly')"));
        // Id, type, enable, send-data check, common terms, newsletter.
        Execute(QStringLiteral("INSERT INTO GDPRApprove (Id, Name, DescriptionShort, GDPRApprovalType, Enable, "
                               "EnableForSendDataCheck, IncludedInCommonTerms, FK_NewsletterId) VALUES "
                               "(1, 'News', 'n', %1, 1, 1, 0, 1), (2, 'Customer', 'c', %2, 1, 1, NULL, NULL), "
                               "(3, 'Revinate', 'r', %3, 1, 1, 1, NULL), (4, 'Hostrava', 'h', %4, 0, 1, 0, NULL), "
                               "(5, 'Kelvane', 'k', %5, 1, 0, 0, NULL)")
                    .arg(int(G::TGDPRatNewsLetter))
                    .arg(int(G::TGDPRatVelkadoCustomer))
                    .arg(int(G::TGDPRatRevinate))
                    .arg(int(G::TGDPRatHostrava))
                    .arg(int(G::TGDPRatKelvane)));
        Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash) VALUES "
                               "(%1, 'ANNA', 'A', 'A', ''), (%2, 'BO', 'B', 'B', '')")
                    .arg(Anna)
                    .arg(Bo));
    }

    // An answer row as Save leaves it: approval and rejection as day numbers (0: empty).
    void Answer(int AType, double AApproved, double ARejected, int ACustomer = Guest) const
    {
        Execute(QStringLiteral("INSERT INTO GDPRApproveCustomerXTab (FK_GDPRApproveId, FK_CustomerNumber, DateApprove, "
                               "FK_UserIdNumberApprove, DateReject, FK_UserIdNumberReject) VALUES (:T, :C, :A, %1, :R, %2)")
                    .arg(Anna)
                    .arg(ARejected > 0 ? QString::number(Bo) : QStringLiteral("NULL")),
                {{QStringLiteral("T"), AType},
                 {QStringLiteral("C"), ACustomer},
                 {QStringLiteral("A"), AApproved > 0 ? TDbValue(AApproved) : TDbValue()},
                 {QStringLiteral("R"), ARejected > 0 ? TDbValue(ARejected) : TDbValue()}});
    }

    // The CONSENT column of the customer's offered consent types, by Id: "2:1,..."
    static QString Offered(int ACustomer, TChosenType AKind)
    {
        TGDPRApproveFX fx;
        fx.SelectForCustomer(ACustomer, AKind);
        fx.Client()->Open();
        fx.Client()->SetIndexFieldNames(QStringLiteral("Id"));
        QStringList rows;
        for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
            rows << QStringLiteral("%1:%2:%3")
                        .arg(fx.Client()->FieldByName(QStringLiteral("Id"))->AsInteger())
                        .arg(int(fx.Client()->FieldByName(QStringLiteral("CONSENT"))->AsBoolean()))
                        .arg(fx.Client()->FieldByName(QStringLiteral("ConsentedBy"))->AsString() +
                             fx.Client()->FieldByName(QStringLiteral("RejectedBy"))->AsString());
        return rows.join(QLatin1Char(','));
    }
};

TEST_F(TGDPRTest, TheLaterOfConsentAndRejectionDecides)
{
    struct Case {
        const char* What;
        double Approved, Rejected;   // day numbers, 0 empty
        bool Consented;
    };
    const Case cases[] = {
        {"consented", 45000.5, 0, true},
        {"consented, then rejected", 45000.5, 45001.5, false},
        {"rejected first: the same instant twice", 45000.5, 45000.5, false},
        {"an answer without dates", 0, 0, false},
        {"a rejection older than the consent (as none once cleared)", 45002, 45001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Execute(QStringLiteral("DELETE FROM GDPRApproveCustomerXTab"));
        Answer(Customer, c.Approved, c.Rejected);
        EXPECT_EQ(TGDPRApproveCustomerXTabFX::IsConsented(nullptr, Guest, G::TGDPRatVelkadoCustomer), c.Consented);
        EXPECT_EQ(TGDPRApproveCustomerXTabFX::ActiveConsentExists(Guest, {G::TGDPRatVelkadoCustomer}), c.Consented);
        EXPECT_EQ(TGDPRMX::AllowedToSendData(G::TGDPRatVelkadoCustomer, Guest, true), c.Consented);
        EXPECT_EQ(Offered(Guest, TChosenType::ctGuest).contains(QStringLiteral("2:1")), c.Consented);
    }
    // No answer, and a kind without a consent type, are no consent.
    EXPECT_FALSE(TGDPRApproveCustomerXTabFX::IsConsented(nullptr, Guest + 1, G::TGDPRatVelkadoCustomer));
    EXPECT_FALSE(TGDPRApproveCustomerXTabFX::IsConsented(nullptr, Guest, G::TGDPRatLoopon));
}

TEST_F(TGDPRTest, ActiveConsentsCountOfferedTypesOfTheKindsAsked)
{
    Answer(NewsLetter, 45000, 0);
    Answer(Disabled, 45000, 0);
    EXPECT_TRUE(TGDPRApproveCustomerXTabFX::ActiveConsentExists(Guest, {}));
    EXPECT_TRUE(TGDPRApproveCustomerXTabFX::ActiveConsentExists(Guest, {G::TGDPRatNewsLetter, G::TGDPRatKelvane}));
    EXPECT_FALSE(TGDPRApproveCustomerXTabFX::ActiveConsentExists(Guest, {G::TGDPRatVelkadoCustomer}));
    EXPECT_FALSE(TGDPRApproveCustomerXTabFX::ActiveConsentExists(Guest, {G::TGDPRatHostrava})) << "not offered";
    EXPECT_FALSE(TGDPRApproveCustomerXTabFX::ActiveConsentExists(Guest + 1, {}));
    EXPECT_TRUE(TGDPRApproveCustomerXTabFX::NewsLetterConsented(nullptr, Guest));
    EXPECT_FALSE(TGDPRApproveCustomerXTabFX::NewsLetterConsented(nullptr, Guest + 1));
}

TEST_F(TGDPRTest, DataIsSentUnderTheGeneralTermsOrWithTheCustomersConsent)
{
    struct Case {
        const char* What;
        G Type;
        bool EmptyAsError;
        bool General;
    };
    const Case cases[] = {
        {"needs a consent", G::TGDPRatVelkadoCustomer, false, false},
        {"covered by the general terms", G::TGDPRatRevinate, true, true},
        {"needs no consent check", G::TGDPRatKelvane, true, true},
        {"no consent type, empty allowed", G::TGDPRatLoopon, false, true},
        {"no consent type, empty an error", G::TGDPRatLoopon, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(TGDPRMX::IsGeneralApprovementSet(c.Type, c.EmptyAsError), c.General);
        // Customers without an answer, and no customer at all.
        EXPECT_EQ(TGDPRMX::AllowedToSendData(c.Type, Guest, c.EmptyAsError), c.General);
        EXPECT_EQ(TGDPRMX::AllowedToSendData(c.Type, 0, c.EmptyAsError), c.General);
    }
}

TEST_F(TGDPRTest, AReservationGuestIsAskedThroughTheCustomerBehindHisGuestAddress)
{
    // Reservation 40: guest row 1 has a guest address of customer 100 and a company address
    // of customer 200; guest row 2 a guest address without customer.
    Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, LASTNAME, LINK) VALUES "
                           "(1, 'Guest', %1), (2, 'Company', 200), (3, 'Walk-in', NULL)")
                .arg(Guest));
    Execute(QStringLiteral("INSERT INTO ReservationAddressXTab (ADDRESSNUMBER, AddressTypeNumber, GUESTNUMBER, REFERENCENUMBER) "
                           "VALUES (1, %1, 1, 40), (2, %2, 1, 40), (3, %1, 2, 40)")
                .arg(int(TAddressType::atGuest))
                .arg(int(TAddressType::atCompany)));
    Answer(Customer, 45000, 0, 200);
    EXPECT_FALSE(TReservationGDPRMX::AllowedToSendData(G::TGDPRatVelkadoCustomer, 40, 1)) << "the company consented, not the guest";
    Answer(Customer, 45000, 0, Guest);
    EXPECT_TRUE(TReservationGDPRMX::AllowedToSendData(G::TGDPRatVelkadoCustomer, 40, 1));
    EXPECT_FALSE(TReservationGDPRMX::AllowedToSendData(G::TGDPRatVelkadoCustomer, 40, 2)) << "no customer";
    EXPECT_FALSE(TReservationGDPRMX::AllowedToSendData(G::TGDPRatVelkadoCustomer, 41, 1)) << "no reservation";
    EXPECT_TRUE(TReservationGDPRMX::AllowedToSendData(G::TGDPRatRevinate, 41, 1)) << "the general terms";
    EXPECT_FALSE(TReservationGDPRMX::AllowedToSendData(G::TGDPRatLoopon, 40, 1)) << "no consent type";

    TReservationAddressFX all;
    all.SelectAddressesReferenceGuestNumber(40, 1, TAddressType::atNone);
    all.Open();
    EXPECT_EQ(all.RecordCount(), 2);
}

TEST_F(TGDPRTest, ACustomerIsOfferedTheConsentTypesOfHisKind)
{
    Answer(NewsLetter, 45000, 45001);
    Answer(Customer, 45000, 0);
    Answer(NoCheck, 45000, 0);
    EXPECT_EQ(Offered(Guest, TChosenType::ctGuest), QStringLiteral("1:0:ANNABO,2:1:ANNA,5:1:ANNA"));
    EXPECT_EQ(Offered(Guest, TChosenType::ctContactPerson), QStringLiteral("1:0:ANNABO,2:1:ANNA"));
    EXPECT_EQ(Offered(Guest, TChosenType::ctCompany), QStringLiteral("1:0:ANNABO"));
    EXPECT_EQ(Offered(Guest + 1, TChosenType::ctGuest), QStringLiteral("1:0:,2:0:,5:0:"));

    TGDPRApproveFX news;
    news.SelectForCustomerNewsLetter(Guest);
    news.Open();
    ASSERT_EQ(news.RecordCount(), 1);
    EXPECT_FALSE(news.FieldByName(QStringLiteral("NewsLetterConsent"))->AsBoolean());
    EXPECT_EQ(news.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Monthly"));
    EXPECT_EQ(news.FieldByName(QStringLiteral("NewsletterId"))->AsInteger(), 1);
    Execute(QStringLiteral("UPDATE GDPRApproveCustomerXTab SET DateReject = NULL WHERE FK_GDPRApproveId = 1"));
    news.Close();
    news.Open();
    EXPECT_TRUE(news.FieldByName(QStringLiteral("NewsLetterConsent"))->AsBoolean());

    TGDPRApproveFX enabled;
    enabled.SelectEnabled();
    enabled.Open();
    EXPECT_EQ(ColumnValues(enabled, QStringLiteral("Id")), QStringLiteral("1,2,3,5"));
}

TEST_F(TGDPRTest, AConsentTypeIsValidatedByCode)
{
    TDbState* state = TXState::Get(QStringLiteral("GDPRSetup"), nullptr, true);
    TGDPRMX mx;
    ASSERT_TRUE(mx.RefreshData(state));
    TBasicClient* list = mx.DetailDataset();
    EXPECT_EQ(list->RecordCount(), 5);
    EXPECT_TRUE(mx.ValidateData()) << "no changes";
    struct Case {
        const char* Name;
        const char* Short;
        int Type;
        int Newsletter;   // 0: none
        QList<int> Errors;
    };
    const Case cases[] = {
        {"Survey", "s", int(G::TGDPRatSurveyXact), 0, {}},
        {"", "s", int(G::TGDPRatSurveyXact), 0, {gdprErrNameEmpty}},
        {"Survey", "", int(G::TGDPRatSurveyXact), 0, {gdprErrDescriptionShortEmpty}},
        {"Survey", "s", int(G::TGDPRatUnknown), 0, {gdprErrApprovalTypeMissing}},
        {"News", "n", int(G::TGDPRatNewsLetter), 1, {}},
        {"Survey", "s", int(G::TGDPRatSurveyXact), 1, {gdprErrNewsletterNotNewsLetterType}},
        {"", "", int(G::TGDPRatUnknown), 1,
         {gdprErrNameEmpty, gdprErrDescriptionShortEmpty, gdprErrApprovalTypeMissing, gdprErrNewsletterNotNewsLetterType}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        list->Append();
        EXPECT_TRUE(list->FieldByName(QStringLiteral("EnableForSendDataCheck"))->AsBoolean()) << "a new type checks";
        list->FieldByName(QStringLiteral("Name"))->SetAsString(QLatin1String(c.Name));
        list->FieldByName(QStringLiteral("DescriptionShort"))->SetAsString(QLatin1String(c.Short));
        list->FieldByName(QStringLiteral("GDPRApprovalType"))->SetAsInteger(c.Type);
        if (c.Newsletter > 0)
            list->FieldByName(QStringLiteral("FK_NewsletterId"))->SetAsInteger(c.Newsletter);
        list->Post();
        EXPECT_EQ(mx.ValidateData(), c.Errors.isEmpty());
        TValidateDataSet& errors = mx.ValidateDataSet();
        QList<int> codes;
        for (errors.First(); !errors.Eof(); errors.Next()) {
            EXPECT_EQ(errors.DataSetName(), QStringLiteral("GDPRApprove"));
            EXPECT_EQ(errors.RecordNo(), 6);
            codes << errors.ErrorCode();
        }
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, c.Errors);
        // The validation walked the rows; the new one is the last.
        list->Last();
        list->Delete();
    }
    // A valid type is written.
    list->Append();
    list->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Survey"));
    list->FieldByName(QStringLiteral("DescriptionShort"))->SetAsString(QStringLiteral("s"));
    list->FieldByName(QStringLiteral("GDPRApprovalType"))->SetAsInteger(int(G::TGDPRatSurveyXact));
    list->Post();
    ASSERT_TRUE(mx.ValidateData());
    const bool applied = mx.ApplyData();
    TXState::Drop(state, applied);
    EXPECT_TRUE(applied);
    TGDPRApproveFX written;
    written.Properties->SetGDPRApprovalType(int(G::TGDPRatSurveyXact));
    written.Open();
    ASSERT_EQ(written.RecordCount(), 1);
    EXPECT_EQ(written.Properties->Name(), QStringLiteral("Survey"));
    EXPECT_TRUE(written.Properties->EnableForSendDataCheck());
}

// A consent type switched on in the setup's list is stored as the program's own selects test
// it: it is offered, and a customer's consent to it counts.
TEST_F(TGDPRTest, AConsentTypeEnabledInTheSetupIsOffered)
{
    TDbState* state = TXState::Get(QStringLiteral("GDPRSetup"), nullptr, true);
    TGDPRMX mx;
    ASSERT_TRUE(mx.RefreshData(state));
    TBasicClient* list = mx.DetailDataset();
    ASSERT_TRUE(list->Locate(QStringLiteral("Id"), Variant(Disabled)));
    list->Edit();
    list->FieldByName(QStringLiteral("Enable"))->SetAsBoolean(true);
    list->Post();
    const bool applied = mx.ApplyData();
    TXState::Drop(state, applied);
    ASSERT_TRUE(applied);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Enable FROM GDPRApprove WHERE Id = %1").arg(Disabled)), QStringLiteral("1"));

    TGDPRApproveFX enabled;
    enabled.SelectEnabled();
    enabled.Open();
    EXPECT_EQ(ColumnValues(enabled, QStringLiteral("Id")), QStringLiteral("1,2,3,4,5"));
    Answer(Disabled, 45000, 0);
    EXPECT_TRUE(TGDPRApproveCustomerXTabFX::ActiveConsentExists(Guest, {G::TGDPRatHostrava}));
}

TEST_F(TGDPRTest, ThePerUserSwitchesOfTheEmbeddedEngine)
{
    TLogScope scope;
    TDbState* state = TXState::Get(QStringLiteral("GDPRSwitches"), nullptr, true);
    EXPECT_NO_THROW(TGDPRApproveFX::GDPRAddMissingDbUser(state));
    EXPECT_NO_THROW(TGDPRApproveFX::GDPRSetAuditEnable(state, true));
    TXState::Drop(state, true);
    const auto logged = std::find_if(scope.Log.Entries.begin(), scope.Log.Entries.end(), [](const TCaptureLog::TEntry& e) {
        return e.Text.contains(QStringLiteral("TGDPRApproveFX.GDPRSetAuditEnable Exception"));
    });
    ASSERT_NE(logged, scope.Log.Entries.end());
    EXPECT_EQ(logged->Type, TLogEntryType::letError);
    EXPECT_TRUE(logged->Values.join(QLatin1Char(' ')).contains(QStringLiteral("not available on the embedded engine")))
        << logged->Values.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(scope.Log.Contains(QStringLiteral("TGDPRApproveFX.GDPRSetAuditEnable: Exception: ")))
        << "the silent report";
}

}   // namespace
