// The reservation addresses: the ledger checks and decorations of the current address, the
// roles read from lists of digits, the searches in a loaded list, the look-ups and writes on
// the demo hotel checked against plain SQL, the anonymisation routine and the selects.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/DbUser.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationAddressRoutines.h"

namespace {

using Columns = QList<std::pair<QString, TDbValue>>;

class TReservationAddressTest : public TDemoHotelTest {
protected:
    // Addresses of a case are numbered apart from the demo's.
    static constexpr int CaseAddress = 900001;

    // A reservation of a main row and AGuests name-list rows on no room line.
    void AddReservation(int AReference, int AGuests) const
    {
        AddHead(AReference);
        for (int guest = 0; guest <= AGuests; ++guest)
            AddGuest(AReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"));
    }

    QString Column(int AAddress, const QString& AColumn) const
    {
        return Values(QStringLiteral("SELECT %1 FROM ReservationAddress WHERE AddressNumber = %2").arg(AColumn).arg(AAddress));
    }
};

// An address alone, read into a data class of its own.
struct TLoadedAddress {
    explicit TLoadedAddress(int AAddress)
    {
        fx.Properties->SetAddressNumber(AAddress);
        fx.Open();
    }
    TReservationAddressFX fx;
};

TEST_F(TReservationAddressTest, CanPostLedgerTellsWhatIsMissing)
{
    using R = TResultCodeFolio;
    const struct {
        const char* Name;
        Columns Address;
        bool Force;
        bool SkipCityZip;
        bool Direct;
        bool Expected;
        TResultCodeFolioSet Codes;
    } cases[] = {
        {"not forced: nothing needed", {{QStringLiteral("LASTNAME"), QString()}}, false, false, false, true, {}},
        {"no city",
         {{QStringLiteral("LINK"), 5}, {QStringLiteral("LASTNAME"), QStringLiteral("Holm")}, {QStringLiteral("ADDRESS1"), QStringLiteral("Vej 1")},
          {QStringLiteral("ZIPCODE"), QStringLiteral("8000")}},
         true, false, false, false, {R::rcfPaymentLedgerCity}},
        {"no city, city and zip skipped",
         {{QStringLiteral("LINK"), 5}, {QStringLiteral("LASTNAME"), QStringLiteral("Holm")}, {QStringLiteral("ADDRESS1"), QStringLiteral("Vej 1")}},
         true, true, false, true, {}},
        {"all texts but no customer",
         {{QStringLiteral("LINK"), 0}, {QStringLiteral("LASTNAME"), QStringLiteral("Holm")}, {QStringLiteral("ADDRESS1"), QStringLiteral("Vej 1")},
          {QStringLiteral("CITY"), QStringLiteral("Aarhus")}, {QStringLiteral("ZIPCODE"), QStringLiteral("8000")}},
         true, false, false, false, {R::rcfPaymentLedger}},
        {"every text missing, skip tests them all",
         {{QStringLiteral("LASTNAME"), QString()}},
         true, true, false, false,
         {R::rcfPaymentLedgerLastName, R::rcfPaymentLedgerAddress, R::rcfPaymentLedgerCity, R::rcfPaymentLedgerZipCode}},
        {"direct: a customer is enough", {{QStringLiteral("LINK"), 5}, {QStringLiteral("LASTNAME"), QString()}}, true, false, true, true, {}},
        {"direct: no customer", {{QStringLiteral("LINK"), -1}, {QStringLiteral("LASTNAME"), QStringLiteral("Holm")}}, false, false, true, false,
         {R::rcfPaymentLedger}},
    };
    int address = CaseAddress;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Columns columns{{QStringLiteral("AddressNumber"), ++address}, {QStringLiteral("ADDRESSTYPE"), 1}};
        columns << c.Address;
        Insert(QStringLiteral("ReservationAddress"), columns);
        TLoadedAddress loaded(address);
        TStringList& params = loaded.fx.State()->DbUser()->Params();
        params.SetValues(QStringLiteral("Direct"), c.Direct ? QStringLiteral("1") : QString());
        TResultCodeFolioSet codes{R::rcfGeneral};
        EXPECT_EQ(loaded.fx.CanPostLedger(codes, c.Force, c.SkipCityZip), c.Expected);
        params.SetValues(QStringLiteral("Direct"), QString());
        EXPECT_EQ(codes.ToBits(), c.Codes.ToBits());
    }
    // The short form only asks for a customer when forced.
    TLoadedAddress noCustomer(CaseAddress + 1);
    EXPECT_FALSE(noCustomer.fx.CanPostLedger(true));
    EXPECT_TRUE(noCustomer.fx.CanPostLedger(false));
    TLoadedAddress customer(CaseAddress + 2);
    EXPECT_TRUE(customer.fx.CanPostLedger(true));
}

TEST_F(TReservationAddressTest, LedgerAndVoucherTextsNameThePayer)
{
    Insert(QStringLiteral("ReservationAddress"), {{QStringLiteral("AddressNumber"), CaseAddress}, {QStringLiteral("LASTNAME"), QStringLiteral("Holm")},
                                                  {QStringLiteral("LINK"), 42}, {QStringLiteral("PHONE"), QStringLiteral("5551234")}});
    Insert(QStringLiteral("ReservationAddress"), {{QStringLiteral("AddressNumber"), CaseAddress + 1}, {QStringLiteral("LASTNAME"), QStringLiteral("Holm")},
                                                  {QStringLiteral("LINK"), 0}, {QStringLiteral("PHONE"), QStringLiteral("5551234")}});
    Insert(QStringLiteral("ReservationAddress"), {{QStringLiteral("AddressNumber"), CaseAddress + 2}, {QStringLiteral("LASTNAME"), QStringLiteral("Holm")},
                                                  {QStringLiteral("LINK"), 42}});
    using L = TLedgerPaymentInfo;
    const struct {
        int Address;
        L Info;
        const char* Expected;
    } cases[] = {
        {CaseAddress, L::lpiPhoneAndCustomer, "Ledger 42/5551234"}, {CaseAddress + 1, L::lpiPhoneAndCustomer, "Ledger"},
        {CaseAddress + 2, L::lpiPhoneAndCustomer, "Ledger 42"},     {CaseAddress, L::lpiPhone, "Ledger 5551234"},
        {CaseAddress + 2, L::lpiPhone, "Ledger"},                   {CaseAddress, L::lpiCustomer, "Ledger 42"},
        {CaseAddress + 1, L::lpiCustomer, "Ledger"},                {CaseAddress, L::lpiCustomerName, "Ledger"},
        {CaseAddress, L::lpiNone, "Ledger"},
    };
    for (const auto& c : cases) {
        TLoadedAddress loaded(c.Address);
        QString ledger = QStringLiteral("Ledger");
        loaded.fx.DecorateLedger(ledger, c.Info);
        EXPECT_EQ(ledger, QString::fromLatin1(c.Expected)) << c.Address << ' ' << int(c.Info);
        // The voucher forms decorate alike; vpiVoucher names no payer here.
        QString voucher = QStringLiteral("Ledger");
        loaded.fx.DecorateVoucher(voucher, static_cast<TVoucherPaymentInfo>(static_cast<int>(c.Info) == 4 ? 5 : static_cast<int>(c.Info)));
        EXPECT_EQ(voucher, QString::fromLatin1(c.Expected));
    }
    TLoadedAddress loaded(CaseAddress);
    QString voucher = QStringLiteral("V");
    loaded.fx.DecorateVoucher(voucher, TVoucherPaymentInfo::vpiVoucher);
    EXPECT_EQ(voucher, QStringLiteral("V"));
    // A closed instance leaves the text alone.
    TReservationAddressFX closed;
    QString text = QStringLiteral("T");
    closed.DecorateLedger(text, L::lpiCustomer);
    EXPECT_EQ(text, QStringLiteral("T"));
}

TEST_F(TReservationAddressTest, RolesFromTextSearchTheDigits)
{
    using A = TAddressType;
    const struct {
        const char* Text;
        TAddressTypeSet Expected;
    } cases[] = {
        {"-1,2,3", {A::atGuest, A::atCompany, A::atAgency}},
        {"12", {A::atGuest, A::atCompany}},
        {"", {}},
        {"0,7", {A::atNone, A::atSalesChannel}},
        {"8,9", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TReservationAddressFX::CSV2AddressTypeSet(QString::fromLatin1(c.Text)).ToBits(), c.Expected.ToBits()) << c.Text;
}

TEST_F(TReservationAddressTest, LoadedListIsSearchedByRole)
{
    AddReservation(CaseReference, 0);
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Guest"), TDbValue(), {{QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")}});
    AddAddress(CaseReference, 0, CaseAddress + 1, 2, QStringLiteral("Firm"), 7,
               {{QStringLiteral("DISCOUNTRATE"), 15.5}, {QStringLiteral("CompanyForm"), QStringLiteral("old")}});
    TReservationAddressFX fx;
    EXPECT_EQ(fx.GetLastName(TAddressType::atGuest), QString()) << "closed list";
    fx.SelectAddresses(CaseReference, 0, TAddressType::atNone);
    fx.Client()->Open();
    ASSERT_EQ(fx.Client()->RecordCount(), 2);
    EXPECT_EQ(fx.FullName(), QStringLiteral("Guest, Ann"));
    ASSERT_TRUE(fx.FindAddressByType(TAddressType::atCompany));
    EXPECT_TRUE(fx.CheckEAN());
    EXPECT_DOUBLE_EQ(fx.DiscountRate(), 15.5);
    EXPECT_EQ(fx.FullName(), QStringLiteral("Firm"));

    // Without an agency nothing is found and the current row stays.
    EXPECT_EQ(fx.GetAgencyName(), QString());
    EXPECT_EQ(fx.Properties->AddressNumber(), CaseAddress + 1);
    EXPECT_EQ(fx.GetLastName(TAddressType::atGuest), QStringLiteral("Guest"));
    EXPECT_EQ(fx.Properties->AddressNumber(), CaseAddress + 1);
    EXPECT_EQ(fx.GetCompanyName(), QStringLiteral("Firm"));

    EXPECT_TRUE(fx.FindById(CaseAddress));
    EXPECT_FALSE(fx.CheckEAN());
    EXPECT_FALSE(fx.FindById(CaseAddress + 5));
    EXPECT_FALSE(fx.FindGuestAddressByType(TAddressType::atGuest, 0)) << "the list carries no guest numbers";

    // The protection flag is a guest address's; the company keeps its own.
    fx.SetDataProtected(true);
    EXPECT_TRUE(fx.DataProtected());
    fx.FindAddressByType(TAddressType::atCompany);
    fx.SetDataProtected(true);
    EXPECT_FALSE(fx.DataProtected());
    fx.UpdateEanText(QStringLiteral("5790000000001"));
    EXPECT_EQ(fx.Properties->CompanyForm(), QStringLiteral("5790000000001"));
    EXPECT_EQ(fx.Client()->State(), TDataSetState::dsBrowse);
}

TEST_F(TReservationAddressTest, LookUpsAgreeWithTheDemoHotel)
{
    // The demo reservation with the most address links.
    const TDbResultSet busiest = Query(QStringLiteral(
        "SELECT TOP 1 REFERENCENUMBER, COUNT(*) FROM ReservationAddressXTab GROUP BY REFERENCENUMBER ORDER BY COUNT(*) DESC, REFERENCENUMBER"));
    ASSERT_EQ(busiest.RowCount(), 1);
    const int reference = busiest.Value(0, 0).AsInteger();
    EXPECT_EQ(TReservationAddressFX::GetCount(reference), busiest.Value(0, 1).AsInteger());
    EXPECT_GT(busiest.Value(0, 1).AsInteger(), 2);

    const QString guestAddress = QStringLiteral(
        "FROM ReservationAddress A JOIN ReservationAddressXTab X ON X.ADDRESSNUMBER = A.AddressNumber WHERE X.REFERENCENUMBER = %1 AND "
        "X.GUESTNUMBER = 0 AND X.AddressTypeNumber = 1").arg(reference);
    EXPECT_EQ(TReservationAddressFX::GetLastNameFromReservation(reference, 0, TAddressType::atGuest),
              Values(QStringLiteral("SELECT A.LASTNAME ") + guestAddress));
    EXPECT_EQ(TReservationAddressFX::GetCustomerNumber(reference, 0, TAddressType::atGuest),
              Count(QStringLiteral("SELECT ISNULL(A.LINK, 0) ") + guestAddress));
    EXPECT_EQ(TReservationAddressFX::GetCountryNumber(reference, 0, TAddressType::atGuest),
              Count(QStringLiteral("SELECT A.CountryNumber ") + guestAddress));
    EXPECT_EQ(TReservationAddressFX::GetReservationEmail(reference, 0, TAddressType::atGuest),
              Values(QStringLiteral("SELECT ISNULL(A.EMAIL, '') ") + guestAddress).replace(QStringLiteral("null"), QString()));
    const int addressNumber = Count(QStringLiteral("SELECT A.AddressNumber ") + guestAddress);
    EXPECT_EQ(TReservationAddressFX::GetAddress1Text(nullptr, addressNumber), Column(addressNumber, QStringLiteral("ISNULL(ADDRESS1, '')")));

    // A reservation without addresses, and a role it does not have.
    AddReservation(CaseReference, 0);
    EXPECT_EQ(TReservationAddressFX::GetCountryNumber(CaseReference, 0, TAddressType::atNone), 0);
    EXPECT_EQ(TReservationAddressFX::GetCustomerNumber(CaseReference, 0, TAddressType::atGuest), 0);
    EXPECT_EQ(TReservationAddressFX::GetLastNameFromReservation(CaseReference, 0, TAddressType::atGuest), QString());
    EXPECT_EQ(TReservationAddressFX::GetCount(CaseReference), 0);
    EXPECT_EQ(TReservationAddressFX::GetAddress1Text(nullptr, CaseAddress), QString());
    int country = 77;
    EXPECT_EQ(TReservationAddressFX::GetLanguageCode(CaseReference, 0, TAddressType::atGuest, country), QString());
    EXPECT_EQ(country, 77);
}

TEST_F(TReservationAddressTest, LanguageCodePrefersTheSpokenLanguage)
{
    AddReservation(CaseReference, 1);
    const TDbResultSet country = Query(QStringLiteral("SELECT TOP 1 CountryNumber, CountryCode, LanguageCode FROM Countries WHERE "
                                                      "ISNULL(LanguageCode, '') <> '' ORDER BY CountryNumber"));
    ASSERT_EQ(country.RowCount(), 1);
    Insert(QStringLiteral("SpokenLanguage"), {{QStringLiteral("ID"), 901}, {QStringLiteral("ISO_639_1"), QStringLiteral("kl")}, {QStringLiteral("ISO_Name"), QStringLiteral("Kalaallisut")}});
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Own"), TDbValue(),
               {{QStringLiteral("COUNTRYCODE"), country.Value(0, 1)}, {QStringLiteral("ReservationLanguage"), 901}});
    AddAddress(CaseReference, 1, CaseAddress + 1, 1, QStringLiteral("Zimmer"), TDbValue(), {{QStringLiteral("COUNTRYCODE"), country.Value(0, 1)}});
    Execute(QStringLiteral("UPDATE ReservationAddress SET CountryNumber = NULL WHERE AddressNumber = %1").arg(CaseAddress + 1));
    int number = 0;
    EXPECT_EQ(TReservationAddressFX::GetLanguageCode(CaseReference, 0, TAddressType::atGuest, number), QStringLiteral("kl"));
    EXPECT_EQ(number, 1);
    EXPECT_EQ(TReservationAddressFX::GetLanguageCode(CaseReference, 1, TAddressType::atGuest, number), country.Value(0, 2).AsString());
    EXPECT_EQ(number, country.Value(0, 0).AsInteger());
    // Guest 0 reads the whole reservation's guest addresses by last name: "Own" comes first.
    EXPECT_EQ(TReservationAddressFX::GetLanguageNumber(CaseReference, 0, TAddressType::atGuest), 901);
}

TEST_F(TReservationAddressTest, OneColumnWritesChangeOneAddress)
{
    AddReservation(CaseReference, 0);
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Holm"));
    AddAddress(CaseReference, 0, CaseAddress + 1, 2, QStringLiteral("Firm"));
    const struct {
        const char* Column;
        std::function<void(TDbState*)> Write;
        const char* Expected;
    } cases[] = {
        {"DoAnonymize", [](TDbState* S) { TReservationAddressFX::UpdateDoAnynomize(S, CaseAddress, true); }, "1"},
        {"FK_RoomNumber", [](TDbState* S) { EXPECT_TRUE(TReservationAddressFX::UpdateHouseOwner(S, CaseAddress, 12)); }, "12"},
        {"SendReminder", [](TDbState* S) { TReservationAddressFX::UpdateSendReminder(S, CaseAddress, true); }, "1"},
        {"IsNameAutoGenerated", [](TDbState* S) { TReservationAddressFX::SetIsNameAutoGenerated(S, CaseAddress, true); }, "1"},
        {"LINK", [](TDbState* S) { TReservationAddressFX::SetGuestLink(S, CaseAddress, 4711); }, "4711"},
    };
    for (const auto& c : cases) {
        Committed(c.Write);
        EXPECT_EQ(Column(CaseAddress, QString::fromLatin1(c.Column)), QString::fromLatin1(c.Expected)) << c.Column;
        EXPECT_EQ(Column(CaseAddress + 1, QString::fromLatin1(c.Column)), QStringLiteral("null")) << c.Column;
    }
    Committed([](TDbState* S) { TReservationAddressFX::DeleteAddressNumber(S, CaseAddress); });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress WHERE AddressNumber IN (%1, %2)").arg(CaseAddress).arg(CaseAddress + 1)), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddressXTab WHERE ADDRESSNUMBER = %1").arg(CaseAddress)), 1)
        << "the links are not touched";
}

TEST_F(TReservationAddressTest, GuestLinksReachOnlyTheNameListsUnlinkedGuests)
{
    AddReservation(CaseReference, 4);
    const TDbValue none;
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Main"), none, {{QStringLiteral("EMAIL"), QStringLiteral("main@hotel.dk")}});
    AddAddress(CaseReference, 0, CaseAddress + 1, 2, QStringLiteral("Firm"), none);
    AddAddress(CaseReference, 1, CaseAddress + 2, 1, QStringLiteral("Same"), none, {{QStringLiteral("EMAIL"), QStringLiteral("main@hotel.dk")}});
    AddAddress(CaseReference, 2, CaseAddress + 3, 1, QStringLiteral("Other"), 0, {{QStringLiteral("EMAIL"), QStringLiteral("other@hotel.dk")}});
    AddAddress(CaseReference, 3, CaseAddress + 4, 1, QStringLiteral("NoMail"), 0);
    AddAddress(CaseReference, 4, CaseAddress + 5, 1, QStringLiteral("Linked"), 7, {{QStringLiteral("EMAIL"), QStringLiteral("main@hotel.dk")}});
    AddAddress(CaseReference, 4, CaseAddress + 6, 2, QStringLiteral("GuestFirm"), none);
    Committed([](TDbState* S) { TReservationAddressFX::SetGuestLinks(S, CaseReference, 55); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(LINK, 0) FROM ReservationAddress WHERE AddressNumber >= %1 ORDER BY AddressNumber").arg(CaseAddress)),
              QStringLiteral("0,0,55,0,55,7,0"));

    Committed([](TDbState* S) { TReservationAddressFX::SetGuestLinkByRefGuest(S, CaseReference, 2, 66); });
    Committed([](TDbState* S) { TReservationAddressFX::SetGuestLinkByRefGuest(S, CaseReference, 4, 66); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(LINK, 0) FROM ReservationAddress WHERE AddressNumber >= %1 ORDER BY AddressNumber").arg(CaseAddress)),
              QStringLiteral("0,0,55,66,55,7,0"));

    TReservationAddressFX count;
    count.SelectNoCustomerNumberCount(CaseReference);
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 0) << "a customer 0 is not counted as missing";
    Execute(QStringLiteral("UPDATE ReservationAddress SET LINK = -1 WHERE AddressNumber = %1").arg(CaseAddress + 2));
    count.Close();
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 1);
}

TEST_F(TReservationAddressTest, HiddenAndAnonymisedAddressesOfACustomer)
{
    const int customer = 8123;
    AddReservation(CaseReference, 1);
    AddReservation(CaseReference + 1, 0);
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Holm"), customer,
               {{QStringLiteral("EMAIL"), QStringLiteral("holm@hotel.dk")}, {QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")},
                {QStringLiteral("AddressHidden"), 1}});
    AddAddress(CaseReference, 1, CaseAddress + 1, 1, QStringLiteral("Holm"), customer, {{QStringLiteral("PHONE"), QStringLiteral("555")}});
    AddAddress(CaseReference, 0, CaseAddress + 2, 2, QStringLiteral("Holm ApS"), customer, {{QStringLiteral("PHONE"), QStringLiteral("556")}});
    AddAddress(CaseReference + 1, 0, CaseAddress + 3, 1, QStringLiteral("Holm"), customer,
               {{QStringLiteral("AddressAnonymized"), 1}, {QStringLiteral("PHONE"), QStringLiteral("557")}});
    AddAddress(CaseReference + 1, 0, CaseAddress + 4, 2, QStringLiteral("Else"), customer + 1);
    const QString mine = QStringLiteral(" FROM ReservationAddress WHERE AddressNumber BETWEEN %1 AND %2 ORDER BY AddressNumber")
                             .arg(CaseAddress)
                             .arg(CaseAddress + 4);

    Committed([&](TDbState* S) { TReservationAddressFX::AlterAddressHidden(S, customer, true); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(AddressHidden, 0)") + mine), QStringLiteral("1,1,1,1,0"));
    Committed([&](TDbState* S) { TReservationAddressFX::AlterAddressHidden(S, customer, false); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(AddressHidden, 0)") + mine), QStringLiteral("0,0,0,0,0"));

    // Only the guest addresses not anonymised yet are marked.
    Committed([&](TDbState* S) { TReservationAddressFX::UpdateDoAnonymize(S, customer); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(DoAnonymize, 0)") + mine), QStringLiteral("1,1,0,0,0"));

    // Another hotel's run leaves them; the demo hotel's anonymises the marked ones.
    Committed([](TDbState* S) { EXPECT_TRUE(TReservationAddressFX::ReservationAddressAnonymize(S, DemoHotelCustomer + 100, false)); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(AddressAnonymized, 0)") + mine), QStringLiteral("0,0,0,1,0"));
    Committed([](TDbState* S) { TReservationAddressFX::ReservationAddressAnonymize(S, DemoHotelCustomer, false); });
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(AddressAnonymized, 0)") + mine), QStringLiteral("1,1,0,1,0"));
    EXPECT_EQ(Values(QStringLiteral("SELECT LASTNAME") + mine),
              QStringList({ReservationAddressRoutines::AnonymizedLastName, ReservationAddressRoutines::AnonymizedLastName,
                           QStringLiteral("Holm ApS"), QStringLiteral("Holm"), QStringLiteral("Else")})
                  .join(u','));
    EXPECT_EQ(Values(QStringLiteral("SELECT ISNULL(EMAIL, '') + ISNULL(FIRSTNAME, '') + ISNULL(PHONE, '')") + mine),
              QStringLiteral(",,556,557,"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*)") + mine.left(mine.indexOf(QStringLiteral(" ORDER"))) +
                    QStringLiteral(" AND AnonymizeDate IS NOT NULL")),
              2);

    // With the main hotel every hotel's marked addresses go.
    Execute(QStringLiteral("UPDATE ReservationAddress SET DoAnonymize = 1 WHERE AddressNumber = %1").arg(CaseAddress + 4));
    Committed([](TDbState* S) { TReservationAddressFX::ReservationAddressAnonymize(S, DemoHotelCustomer + 100, true); });
    EXPECT_EQ(Column(CaseAddress + 4, QStringLiteral("AddressAnonymized")), QStringLiteral("1"));
}

TEST_F(TReservationAddressTest, SelectsOfAReservationAndItsGuests)
{
    // A reservation with two guests on one room line and a third on none.
    AddReservation(CaseReference, 3);
    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"));
    Link(CaseLine, CaseReference, 1);
    Link(CaseLine, CaseReference, 2);
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Main"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("main@hotel.dk")}});
    AddAddress(CaseReference, 0, CaseAddress + 1, 2, QStringLiteral("Firm"), TDbValue());
    AddAddress(CaseReference, 1, CaseAddress + 2, 1, QStringLiteral("Bo"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("bo@hotel.dk")}});
    AddAddress(CaseReference, 2, CaseAddress + 3, 1, QStringLiteral("Al"), TDbValue(), {{QStringLiteral("EMAIL"), QStringLiteral("main@hotel.dk")}});
    AddAddress(CaseReference, 3, CaseAddress + 4, 1, QStringLiteral("Cy"), TDbValue());

    const auto addresses = [](int AGuest, TAddressType AType) {
        TReservationAddressFX fx;
        fx.SelectAddresses(CaseReference, AGuest, AType);
        fx.Open();
        return ColumnValues(fx, QStringLiteral("LASTNAME"));
    };
    EXPECT_EQ(addresses(0, TAddressType::atNone), QStringLiteral("Al,Bo,Cy,Main,Firm"));
    EXPECT_EQ(addresses(0, TAddressType::atCompany), QStringLiteral("Firm"));
    EXPECT_EQ(addresses(1, TAddressType::atNone), QStringLiteral("Al,Bo"));
    EXPECT_EQ(addresses(3, TAddressType::atNone), QString()) << "a guest on no room line";

    TReservationAddressFX exact;
    exact.SelectAddressesReferenceGuestNumber(CaseReference, 0, TAddressType::atNone);
    exact.Open();
    EXPECT_EQ(exact.RecordCount(), 2);

    TReservationAddressFX prepared;
    prepared.SelectAddressesReferenceGuestNumberPrepared();
    for (const int guest : {1, 2}) {
        prepared.Close();
        prepared.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(CaseReference);
        prepared.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(guest);
        prepared.ParamByName(QStringLiteral("AddressType")).SetAsInteger(1);
        prepared.Open();
        EXPECT_EQ(ColumnValues(prepared, QStringLiteral("LASTNAME")), guest == 1 ? QStringLiteral("Bo") : QStringLiteral("Al"));
    }

    TReservationAddressFX guest;
    guest.SelectGuestData(nullptr, CaseReference, 2);
    guest.Open();
    EXPECT_EQ(ColumnValues(guest, QStringLiteral("LASTNAME")), QStringLiteral("Al"));

    const auto emails = [](const QList<TReservationGuestKey>& AKeys) {
        TReservationAddressFX fx;
        fx.SelectEmails(TAddressType::atCompany, AKeys);
        fx.SetOrderBySQL(QStringLiteral("ORDER BY Email"));
        fx.Open();
        return ColumnValues(fx, QStringLiteral("Email"));
    };
    EXPECT_EQ(emails({}), QString());
    EXPECT_EQ(emails({{CaseReference, -1}}), QStringLiteral(",bo@hotel.dk,main@hotel.dk"));
    EXPECT_EQ(emails({{CaseReference, 1}, {CaseReference, 3}}), QStringLiteral(",bo@hotel.dk"));
}

TEST_F(TReservationAddressTest, EmailsOfTheDemoReservationsAgreeWithSQL)
{
    const TDbResultSet references =
        Query(QStringLiteral("SELECT TOP 5 REFERENCENUMBER FROM ReservationAddressXTab WHERE AddressTypeNumber = 1 GROUP BY REFERENCENUMBER "
                             "ORDER BY COUNT(*) DESC, REFERENCENUMBER"));
    QList<TReservationGuestKey> keys;
    QStringList list;
    for (const auto& row : references.Rows) {
        keys.append({row.at(0).AsInteger(), -1});
        list << row.at(0).AsString();
    }
    ASSERT_EQ(keys.size(), 5);
    TReservationAddressFX fx;
    fx.SelectEmails(TAddressType::atGuest, keys);
    fx.Open();
    EXPECT_EQ(fx.RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT CASE ISNULL(A.EMAIL, '') WHEN '' THEN C.MailAddress ELSE A.EMAIL END AS E FROM "
                                   "ReservationAddress A JOIN ReservationAddressXTab X ON X.ADDRESSNUMBER = A.AddressNumber AND "
                                   "X.AddressTypeNumber = 1 LEFT JOIN MailAddresses C ON C.CustomerNumber = A.LINK AND C.MailAddressType = 0 WHERE X.REFERENCENUMBER IN (%1)) T")
                        .arg(list.join(u','))));
}

TEST_F(TReservationAddressTest, FolioAddressesPutTheGuestBeforeTheMainRow)
{
    AddReservation(CaseReference, 2);
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Main"));
    AddAddress(CaseReference, 0, CaseAddress + 1, 2, QStringLiteral("Firm"));
    AddAddress(CaseReference, 1, CaseAddress + 2, 1, QStringLiteral("One"));
    AddAddress(CaseReference, 1, CaseAddress + 3, 3, QStringLiteral("Agency"));
    AddAddress(CaseReference, 2, CaseAddress + 4, 1, QStringLiteral("Two"));
    // A folio address of the reservation without a link, and an invoice address.
    Insert(QStringLiteral("ReservationAddress"), {{QStringLiteral("AddressNumber"), CaseAddress + 5}, {QStringLiteral("ADDRESSTYPE"), 6},
                                                  {QStringLiteral("LASTNAME"), QStringLiteral("Payer")}});
    Insert(QStringLiteral("ReservationAddress"), {{QStringLiteral("AddressNumber"), CaseAddress + 6}, {QStringLiteral("ADDRESSTYPE"), 6},
                                                  {QStringLiteral("LASTNAME"), QStringLiteral("Invoice")}});
    const auto folio = [this](int AFolio, const TDbValue& AReference, int AGuest, int AAddress, int AOpen = 1) {
        Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), AFolio}, {QStringLiteral("ReferenceNumber"), AReference},
                                          {QStringLiteral("GuestNumber"), AGuest}, {QStringLiteral("ReservationAddressNumber"), AAddress},
                                          {QStringLiteral("OpenFolio"), AOpen}});
    };
    folio(990001, CaseReference, 1, CaseAddress + 2);
    folio(990002, CaseReference, 0, CaseAddress + 1);
    folio(990003, CaseReference, 1, CaseAddress + 5);
    folio(990004, TDbValue(), 0, CaseAddress + 6);

    TReservationAddressFX fx;
    fx.Setup4Folio(TFolioType::ftSales, 0, CaseReference, 1);
    EXPECT_FALSE(fx.Prepared()) << "sales folios have no addresses";
    EXPECT_EQ(fx.SelectSQL().Count(), 0);
    fx.Setup4Folio(TFolioType::ftRoom, 0, CaseReference, 1);
    fx.Open4Folio();
    ASSERT_TRUE(fx.Client()->Active());
    QStringList rows;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
        rows << fx.Client()->FieldByName(QStringLiteral("LASTNAME"))->AsString() + QLatin1Char(':') +
                    fx.Client()->FieldByName(QStringLiteral("GUESTNUMBER"))->AsString();
    // The guest's own rows first, the main row's after them, each by role; the unlinked
    // folio address has no guest number and comes last.
    EXPECT_EQ(rows.join(u','), QStringLiteral("One:1,Agency:1,Main:0,Firm:0,Payer:"));
    EXPECT_TRUE(fx.FindGuestAddressByType(TAddressType::atGuest, 0));
    EXPECT_EQ(fx.Properties->LASTNAME(), QStringLiteral("Main"));

    fx.UpdateAddressTypeSet(fx.Client(), 1);
    using A = TAddressType;
    EXPECT_EQ(fx.TypeSetGuest().ToBits(), (TAddressTypeSet{A::atGuest, A::atAgency}).ToBits());
    EXPECT_EQ(fx.TypeSetMain().ToBits(), (TAddressTypeSet{A::atGuest, A::atCompany, A::atCustomer}).ToBits());
    EXPECT_EQ(fx.TypeSetGuestFolio().ToBits(), (TAddressTypeSet{A::atGuest}).ToBits());
    EXPECT_EQ(fx.TypeSetMainFolio().ToBits(), (TAddressTypeSet{A::atCompany, A::atCustomer}).ToBits());

    // Kept prepared: the next guest and then the invoice address reuse the statement.
    fx.Setup4Folio(TFolioType::ftRoom, 0, CaseReference, 2);
    fx.Open4Folio();
    EXPECT_EQ(ColumnValues(*fx.Client(), QStringLiteral("LASTNAME")), QStringLiteral("Two,Main,Firm"));
    fx.Setup4Folio(TFolioType::ftInvoice, CaseAddress + 6, 0, 0);
    fx.Open4Folio();
    EXPECT_EQ(ColumnValues(*fx.Client(), QStringLiteral("LASTNAME")), QStringLiteral("Invoice"));
}

TEST_F(TReservationAddressTest, CityIsCompletedAndTheBestAddressGuessed)
{
    AddReservation(CaseReference, 1);
    const TDbResultSet country = Query(QStringLiteral("SELECT TOP 1 CountryNumber, CountryCode FROM Countries ORDER BY CountryNumber"));
    Insert(QStringLiteral("ZipCodes"), {{QStringLiteral("CityName"), QStringLiteral("Zipville")}, {QStringLiteral("CountryNumber"), country.Value(0, 0)},
                                        {QStringLiteral("ZipCode"), QStringLiteral("9999")}});
    const Columns zip{{QStringLiteral("COUNTRYCODE"), country.Value(0, 1)}, {QStringLiteral("ZIPCODE"), QStringLiteral("9999")}};
    AddAddress(CaseReference, 1, CaseAddress, 1, QStringLiteral("Guest"), TDbValue(), zip);
    Columns ownCity = zip;
    ownCity.append({QStringLiteral("CITY"), QStringLiteral("Own")});
    AddAddress(CaseReference, 1, CaseAddress + 1, 2, QStringLiteral("Firm"), TDbValue(), ownCity);

    const auto city = [](bool ABestGuess) {
        TReservationAddressFX fx;
        fx.SelectCityExtended(CaseReference, 1, ABestGuess, true, true);
        fx.SetOrderBySQL(QStringLiteral("ORDER BY AddressNumber"));
        fx.Open();
        return ColumnValues(fx, QStringLiteral("CityOverwrite"));
    };
    EXPECT_EQ(city(false), QStringLiteral("Zipville,Own"));
    EXPECT_EQ(city(true), QStringLiteral("Own")) << "the company comes before the guest";

    TReservationAddressFX one;
    one.SelectCityExtended(CaseAddress, true);
    one.Open();
    EXPECT_EQ(ColumnValues(one, QStringLiteral("CityOverwrite")), QStringLiteral("Zipville"));

    AddLine(CaseLine, QStringLiteral("20250320"), QStringLiteral("20250322"));
    Link(CaseLine, CaseReference, 1);
    TReservationAddressFX line;
    line.SelectCityExtendedByRoomLineNumber(CaseLine);
    line.Open();
    EXPECT_EQ(line.RecordCount(), 2);
}

TEST_F(TReservationAddressTest, GDPRReportNamesNameListGuestsWithTheirNumber)
{
    const int reference = 52;
    if (Count(QStringLiteral("SELECT COUNT(*) FROM ReservationMain WHERE REFERENCENUMBER = 52")) == 0)
        AddHead(reference);
    const Columns anonymised{{QStringLiteral("AnonymizeDate"), TDbValue(EncodeDate(2025, 3, 10))}};
    // The customer role, which the demo's reservations do not use.
    AddAddress(reference, 7, CaseAddress, 6, QStringLiteral("Anonymized"), TDbValue(), anonymised);
    AddAddress(reference, 0, CaseAddress + 1, 6, QStringLiteral("Anonymized"), TDbValue(), anonymised);
    Execute(QStringLiteral("UPDATE ReservationAddress SET AnonymizeDate = NULL WHERE AddressNumber < %1").arg(CaseAddress));
    const auto report = [](const QString& AHotels, TDateTime ATo, int AMax = 0) {
        TReservationAddressFX fx;
        fx.SelectForGDPRReport(EncodeDate(2025, 3, 1), ATo, AHotels, AMax, TReportSortMode::rsmReferenceNumber);
        fx.Open();
        return ColumnValues(fx, QStringLiteral("ReferenceNumber"));
    };
    EXPECT_EQ(report(QString(), EncodeDate(2025, 3, 10)), QStringLiteral("52,52/007")) << "the last day counts whole";
    EXPECT_EQ(report(QStringLiteral("%1").arg(DemoHotel), EncodeDate(2025, 3, 31), 1), QStringLiteral("52"));
    EXPECT_EQ(report(QStringLiteral("%1").arg(DemoHotel + 1), EncodeDate(2025, 3, 31)), QString());
    EXPECT_EQ(report(QString(), EncodeDate(2025, 3, 9)), QString());
    TReservationAddressFX fx;
    EXPECT_THROW(fx.SelectForGDPRReport(EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 9), QStringLiteral("1) OR (1=1"), 0,
                                        TReportSortMode::rsmNone),
                 EConvertError);
}

TEST_F(TReservationAddressTest, OwnersNewestOpenFolio)
{
    Insert(QStringLiteral("ReservationAddress"), {{QStringLiteral("AddressNumber"), CaseAddress}, {QStringLiteral("LASTNAME"), QStringLiteral("Owner")},
                                                  {QStringLiteral("FK_RoomNumber"), 12}});
    Insert(QStringLiteral("ReservationAddress"), {{QStringLiteral("AddressNumber"), CaseAddress + 1}, {QStringLiteral("LASTNAME"), QStringLiteral("Closed")},
                                                  {QStringLiteral("FK_RoomNumber"), 13}});
    const auto folio = [this](int AFolio, int AAddress, int AOpen) {
        Insert(QStringLiteral("Folios"), {{QStringLiteral("FolioNumber"), AFolio}, {QStringLiteral("ReservationAddressNumber"), AAddress},
                                          {QStringLiteral("OpenFolio"), AOpen}});
    };
    folio(990001, CaseAddress, 1);
    folio(990002, CaseAddress, 1);
    folio(990003, CaseAddress, 0);
    folio(990004, CaseAddress + 1, 0);
    EXPECT_EQ(TReservationAddressFX::GetAddressFolioByOwnerId(12), 990002);
    EXPECT_EQ(TReservationAddressFX::GetAddressFolioByOwnerId(13), 0) << "every folio closed";
    EXPECT_EQ(TReservationAddressFX::GetAddressFolioByOwnerId(14), 0);
    EXPECT_EQ(TReservationAddressFX::GetAddressFolioByOwnerId(12), 990002);
}

TEST_F(TReservationAddressTest, CustomersLiveAddressesAgreeWithSQL)
{
    const int customer = Count(QStringLiteral("SELECT TOP 1 LINK FROM ReservationAddress WHERE LINK > 0 GROUP BY LINK ORDER BY COUNT(*) DESC, LINK"));
    ASSERT_GT(customer, 0);
    TReservationAddressFX fx;
    fx.SelectByCustomerRelInhouseAndFuture();
    fx.ParamByName(QStringLiteral("CustomerNumber")).SetAsInteger(customer);
    fx.Open();
    EXPECT_EQ(fx.RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM ReservationAddress A LEFT JOIN ReservationAddressXTab X ON X.ADDRESSNUMBER = A.AddressNumber "
                                   "LEFT JOIN Reservations R ON R.ReferenceNumber = X.REFERENCENUMBER AND R.GuestNumber = X.GUESTNUMBER "
                                   "LEFT JOIN Folios F ON F.ReservationAddressNumber = A.AddressNumber WHERE A.LINK = %1 AND "
                                   "(R.Status IN (0, 1, 2, 3, 4, 5) OR (R.Status IS NULL AND F.OpenFolio = 1))")
                        .arg(customer)));
}

TEST_F(TReservationAddressTest, CourseListsNameTheCourseAndItsParticipants)
{
    // A course (main reservation) with one participant reservation arriving on the 20th.
    AddReservation(CaseReference, 0);
    AddReservation(CaseReference + 1, 0);
    AddAddress(CaseReference, 0, CaseAddress, 1, QStringLiteral("Sailing"));
    AddAddress(CaseReference + 1, 0, CaseAddress + 1, 1, QStringLiteral("Holm"), TDbValue(), {{QStringLiteral("FIRSTNAME"), QStringLiteral("Ann")}});
    Insert(QStringLiteral("ReservationReservationXtab"), {{QStringLiteral("FK_ReferenceNumber"), CaseReference},
                                                         {QStringLiteral("FK_ReferenceNumberSub"), CaseReference + 1}});
    Insert(QStringLiteral("ReservationMeetingXTab"), {{QStringLiteral("ReferenceNumber"), CaseReference + 1}, {QStringLiteral("GuestNumber"), 0},
                                                      {QStringLiteral("ReservationConfLineNumber"), 0}});
    Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), CaseReference + 1}, {QStringLiteral("GuestNumber"), 0},
                                                {QStringLiteral("NotePage"), 2}, {QStringLiteral("Text"), QStringLiteral("vegetarian")},
                                                {QStringLiteral("FK_HotelCustomerNumber"), -1}});

    TReservationAddressFX course;
    course.SelectCourse();
    course.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(CaseReference + 1);
    course.Open();
    EXPECT_EQ(ColumnValues(course, QStringLiteral("CourseName")), QStringLiteral("Sailing"));

    const auto participants = [](TDateTime AFrom, TDateTime ATo, int AHour, const QString& AStatuses) {
        TReservationAddressFX fx;
        fx.SelectSubReservationsForCourseReport(AFrom, ATo, EncodeDate(2025, 1, 1) + EncodeTime(AHour, 0, 0, 0), AStatuses, QStringLiteral("-1,0"));
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << fx.FieldByName(QStringLiteral("Name"))->AsString() + QLatin1Char('|') + fx.FieldByName(QStringLiteral("N2"))->AsString();
        return rows.join(u',');
    };
    // Arrival 20250320 15:00.
    EXPECT_EQ(participants(EncodeDate(2025, 3, 20), EncodeDate(2025, 3, 21), 14, QString()), QStringLiteral("Ann Holm|vegetarian"));
    EXPECT_EQ(participants(EncodeDate(2025, 3, 20), EncodeDate(2025, 3, 21), 16, QString()), QString()) << "before the start time";
    EXPECT_EQ(participants(EncodeDate(2025, 3, 19), EncodeDate(2025, 3, 20), 16, QString()), QStringLiteral("Ann Holm|vegetarian"));
    EXPECT_EQ(participants(EncodeDate(2025, 3, 19), EncodeDate(2025, 3, 21), 0, QStringLiteral("5")), QString());
    TReservationAddressFX fx;
    EXPECT_THROW(fx.SelectSubReservationsForCourseReport(Today(), Today(), Today(), QStringLiteral("0;DROP"), QString()), EConvertError);

    TReservationAddressFX instructors;
    instructors.SelectInstructorForCourseReport(EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31), EncodeDate(2025, 1, 1), QString(),
                                                QStringLiteral("-1,0,1"), 0);
    instructors.Open();
    EXPECT_EQ(instructors.RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine L JOIN ReservationMeetingXTab M ON "
                                   "M.ReservationConfLineNumber = L.ReservationConfLineNumber JOIN ReservationMain H ON H.REFERENCENUMBER = "
                                   "L.ReferenceNumber AND H.ReservationType IN (0, 1) JOIN ConferenceRoomTypes T ON T.ConferenceRoomTypeNumber = "
                                   "L.BookedConferenceRoomTypeNumber WHERE M.GuestNumber > 0 AND T.ResourceType = 17 AND L.ArrivalDate >= "
                                   "'20250301' AND L.ArrivalDate <= '20250331'")));
    TReservationAddressFX own;
    own.SelectInstructorForCourseReport(Today(), Today(), Today(), QString(), QString(), CaseReference);
    own.Open();
    EXPECT_EQ(own.RecordCount(), 0);
}

}   // namespace
