// The look-ups of one customer and of a customer by a value, with their not-found values;
// display names and kinds; the report selects, with the lists they take as numbers.
#include "tests/Units/customers/CustomersTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/DataSet.h"

#include <functional>

namespace {

class TCustomerLookupsTest : public TCustomersTest {
protected:
    // A guest with the columns the look-ups read.
    void AddGuest(int ANumber, const QString& AFirstName, const QString& ALastName) const
    {
        AddCustomer(ANumber, TChosenType::ctGuest, ALastName);
        Execute(QStringLiteral("UPDATE Customer SET FIRSTNAME = :F, KeyCode = 'K7', FLAGD = 'D7', MemberCardNumber = ' M7', "
                               "GuestTypeNumber = 3, PurposeCodeNumber = 4, SplitBillNumber = 5, SegmentNumber = 6, "
                               "PointOfSaleNumber = 7, FK_InvoiceAutoSettingId = 8, CompanyLinkNumber = 9, PDFConversion = 1, "
                               "NotWanted = 1, InvoiceFee = 1, CustomerAnonymized = 1, IATANumber = 'IATA7', "
                               "PHONENUMBER = ' 5550 ', DebtorAccount = 'DA7', ColourSetting = 255, COMPANYNUMBER = 'CVR7', "
                               "ExternalID = 'X7', BonusPaymentNumber = 12 WHERE CustomerNumber = :C"),
                {{QStringLiteral("F"), AFirstName}, {QStringLiteral("C"), ANumber}});
    }
};

struct TLookup {
    const char* Name;
    std::function<QString(int ACustomerNumber)> Read;
    const char* Found;      // for guest 7
    const char* NotFound;   // for customer 99
};

QString Text(int AValue)
{
    return QString::number(AValue);
}

QString Text(bool AValue)
{
    return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

const TLookup Lookups[] = {
    {"GetLastName", [](int c) { return TCustomerFX::GetLastName(c); }, "Hansen", ""},
    {"GetKeyCode", [](int c) { return TCustomerFX::GetKeyCode(c); }, "K7", ""},
    {"GetFlagD", [](int c) { return TCustomerFX::GetFlagD(nullptr, c); }, "D7", ""},
    {"GetMemberCard", [](int c) { return TCustomerFX::GetMemberCard(nullptr, c); }, " M7", ""},
    {"GetCustomerGuestTypeNumber", [](int c) { return Text(TCustomerFX::GetCustomerGuestTypeNumber(nullptr, c)); }, "3", "0"},
    {"GetCustomerPurposeCodeNumber", [](int c) { return Text(TCustomerFX::GetCustomerPurposeCodeNumber(nullptr, c)); }, "4", "0"},
    {"GetCustomerTypeNumber", [](int c) { return Text(int(TCustomerFX::GetCustomerTypeNumber(c))); }, "1", "0"},
    {"GetChosenType", [](int c) { return Text(int(TCustomerFX::GetChosenType(c))); }, "1", "0"},
    {"GetCustomerSplitBill", [](int c) { return Text(TCustomerFX::GetCustomerSplitBill(c)); }, "5", "-1"},
    {"GetSegmentAndPOS",
     [](int c) {
         int segment = -9, pos = -9;
         TCustomerFX::GetSegmentAndPOS(c, segment, pos);
         return Text(segment) + u',' + Text(pos);
     },
     "6,7", "0,0"},
    {"GetInvoiceAutoSettingID", [](int c) { return Text(TCustomerFX::GetInvoiceAutoSettingID(c)); }, "8", "0"},
    {"GetCompanyLinkNumber", [](int c) { return Text(TCustomerFX::GetCompanyLinkNumber(c)); }, "9", "0"},
    {"GetPDFConversion", [](int c) { return Text(TCustomerFX::GetPDFConversion(c)); }, "true", "false"},
    {"GetNotWanted", [](int c) { return Text(TCustomerFX::GetNotWanted(c)); }, "true", "false"},
    {"InvoiceFeeOn", [](int c) { return Text(TCustomerFX::InvoiceFeeOn(c)); }, "true", "false"},
    {"Exists", [](int c) { return Text(TCustomerFX::Exists(c)); }, "true", "false"},
    {"IsCustomerMarkedAsDeleted", [](int c) { return Text(TCustomerFX::IsCustomerMarkedAsDeleted(c)); }, "false", "false"},
    {"IsAnonymized", [](int c) { return Text(TCustomerFX::IsAnonymized(c)); }, "true", "false"},
    {"LinkInfo",
     [](int c) {
         QString iata = QStringLiteral("old"), phone = QStringLiteral("old");
         TCustomerFX::LinkInfo(c, iata, phone);
         return iata + u'|' + phone;
     },
     "IATA7| 5550 ", "|"},
    {"GetDebitorAccount", [](int c) { return TCustomerFX::GetDebitorAccount(c); }, "DA7", ""},
    {"GetLanguage (no country)",
     [](int c) {
         int country = -3;
         return TCustomerFX::GetLanguage(c, country) + u'|' + Text(country);
     },
     "|-3", "|-3"},
    {"CustomerColor", [](int c) { return Text(int(TCustomerFX::CustomerColor(c, TCustomerColorNumber::ccnCustomerNumber))); },
     "255", "-16777214"},
    {"GetCustomerRoomOwnerInfo", [](int c) { return TCustomerFX::GetCustomerRoomOwnerInfo(c); }, "Lars Hansen(7)", ""},
    {"GetCustomerFullName",
     [](int c) {
         QString name = QStringLiteral("old");
         const bool found = TCustomerFX::GetCustomerFullName(c, name, true);
         return Text(found) + u'|' + name;
     },
     "true|7: Lars Hansen", "false|"},
    {"GetBonusPaymentNumber", [](int c) { return Text(TCustomerFX::GetBonusPaymentNumber(c, 1)); }, "12", "0"},
};

// Every look-up of customer 7, and of customer 99 that does not exist, in one table.
TEST_F(TCustomerLookupsTest, EachLookUpGivesItsValueOrItsNotFoundValue)
{
    AddGuest(7, QStringLiteral("Lars"), QStringLiteral("Hansen"));
    for (const TLookup& l : Lookups) {
        SCOPED_TRACE(l.Name);
        EXPECT_EQ(l.Read(7), QString::fromUtf8(l.Found));
        EXPECT_EQ(l.Read(99), QString::fromUtf8(l.NotFound));
    }
    // Numbers below 1 answer without a select.
    EXPECT_FALSE(TCustomerFX::Exists(0));
    EXPECT_FALSE(TCustomerFX::IsAnonymized(-5));
    EXPECT_EQ(TCustomerFX::GetMaxCustomerNumber(nullptr), 7);
    EXPECT_EQ(TCustomerFX::CustomerColor(42, TCustomerColorNumber::ccnHotelNumber), -16777214);
}

TEST_F(TCustomerLookupsTest, ACustomerIsFoundByAValueOfItsKindOnly)
{
    AddGuest(7, QStringLiteral("Lars"), QStringLiteral("Hansen"));
    const TChosenType guest = TChosenType::ctGuest;
    struct TCase {
        const char* Name;
        int Result;
        int Expected;
    };
    const TCase cases[] = {
        {"CVR number, trimmed", TCustomerFX::GetCustomerNumberFromCVRNumber(QStringLiteral(" CVR7 "), guest), 7},
        {"CVR number of another kind", TCustomerFX::GetCustomerNumberFromCVRNumber(QStringLiteral("CVR7"), TChosenType::ctDummy), -1},
        {"phone number, trimmed before comparing", TCustomerFX::GetCustomerNumberFromPhoneNumber(QStringLiteral("5550"), guest), -1},
        {"phone number as stored", TCustomerFX::GetCustomerNumberFromPhoneNumber(QStringLiteral(" 5550 "), guest), -1},
        {"member card, not trimmed", TCustomerFX::GetCustomerNumberFromMemberCardNumber(QStringLiteral(" M7"), guest), 7},
        {"member card, trimmed text", TCustomerFX::GetCustomerNumberFromMemberCardNumber(QStringLiteral("M7"), guest), -1},
        {"external id", TCustomerFX::GetCustomerNumberFromExternalID(QStringLiteral("X7")), 7},
        {"flag D", TCustomerFX::GetCustomerNumberFromFlagD(nullptr, QStringLiteral("D7")), 7},
        {"unknown flag D", TCustomerFX::GetCustomerNumberFromFlagD(nullptr, QStringLiteral("D8")), -1},
        {"chain member id", TCustomerFX::GetCustomerNumberFromNorvanto(5), 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Result, c.Expected) << c.Name;
    Execute(QStringLiteral("UPDATE Customer SET PHONENUMBER = '5550' WHERE CustomerNumber = 7"));
    EXPECT_EQ(TCustomerFX::GetCustomerNumberFromPhoneNumber(QStringLiteral(" 5550 "), guest), 7);
    // The chain member id of a customer, and of none.
    AddGuest(8, QStringLiteral("Eva"), QStringLiteral("Berg"));
    Execute(QStringLiteral("UPDATE Customer SET Norvanto = CustomerNumber - 2 WHERE CustomerNumber IN (7, 8)"));
    EXPECT_EQ(TCustomerFX::GetCustomerNumberFromNorvanto(5), 7);
    EXPECT_EQ(TCustomerFX::GetCustomerNumberFromNorvanto(6), 8);
    EXPECT_EQ(TCustomerFX::GetCustomerNumberFromNorvanto(4), 0);
}

TEST_F(TCustomerLookupsTest, DisplayNamesAndKindSets)
{
    struct TCase {
        TChosenType Kind;
        const char* First;
        const char* Last;
        int Switch;
        const char* Expected;
    };
    const TCase cases[] = {
        {TChosenType::ctGuest, "Lars", "Hansen", 0, "Lars Hansen"},
        {TChosenType::ctGuest, "Lars", "Hansen", 1, "Hansen, Lars"},
        {TChosenType::ctContactPerson, "", "Hansen, Lars", 1, "Lars Hansen"},
        {TChosenType::ctContactPerson, "", " Hansen ,  Lars ", 1, "Lars Hansen"},
        {TChosenType::ctContactPerson, "", "Hansen, Lars", 0, "Hansen, Lars"},
        {TChosenType::ctCompany, "Lars", "Hansen ApS", 1, "Hansen ApS"},
    };
    int number = 10;
    for (const TCase& c : cases) {
        AddCustomer(++number, c.Kind, QString::fromUtf8(c.Last));
        Execute(QStringLiteral("UPDATE Customer SET FIRSTNAME = '%1' WHERE CustomerNumber = %2").arg(QString::fromUtf8(c.First)).arg(number));
        TCustomerFX fx;
        fx.Properties->SetCustomerNumber(number);
        fx.Open();
        EXPECT_EQ(fx.GetFullName(c.Switch), QString::fromUtf8(c.Expected)) << c.Last;
    }
    EXPECT_EQ(TCustomerFX::CSV2CustomerTypeSet(QStringLiteral("10")), TChosenTypeSet({TChosenType::ctDummy, TChosenType::ctGuest}));
    EXPECT_EQ(TCustomerFX::CSV2CustomerTypeSet(QStringLiteral("1,7")),
              TChosenTypeSet({TChosenType::ctGuest, TChosenType::ctSalesChannel}));
    EXPECT_EQ(TCustomerFX::CSV2CustomerTypeSet(QString()), TChosenTypeSet());
}

TEST_F(TCustomerLookupsTest, LedgerPostingNeedsADebtorAccountWhenAskedAndSaysSo)
{
    AddGuest(7, QStringLiteral("Lars"), QStringLiteral("Hansen"));
    AddGuest(8, QStringLiteral("Eva"), QStringLiteral("Holm"));
    Execute(QStringLiteral("UPDATE Customer SET DebtorAccount = '' WHERE CustomerNumber = 8"));
    const TResultCodeFolioSet missing{TResultCodeFolio::rcfPaymentLedgerDebtorAccount};
    struct TCase {
        int Customer;
        bool Check;
        bool Expected;
    } const cases[] = {{7, true, true}, {7, false, true}, {8, true, false}, {8, false, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Customer << '/' << c.Check);
        TCustomerFX fx;
        fx.Properties->SetCustomerNumber(c.Customer);
        fx.Open();
        // A code of an earlier call does not stay.
        TResultCodeFolioSet codes{TResultCodeFolio::rcfPaymentLedger};
        EXPECT_EQ(fx.CanPostLedger(codes, c.Check), c.Expected);
        EXPECT_EQ(codes, c.Expected ? TResultCodeFolioSet() : missing);
        EXPECT_EQ(fx.CanPostLedger(c.Check), c.Expected);
    }
}

TEST_F(TCustomerLookupsTest, MemberCardSiblingsListTheOthersOrNothing)
{
    AddGuest(7, QStringLiteral(" Lars "), QStringLiteral("Hansen"));
    AddGuest(8, QStringLiteral("Eva"), QStringLiteral("Holm"));
    AddGuest(9, QStringLiteral("Ib"), QStringLiteral("Berg"));
    Execute(QStringLiteral("UPDATE Customer SET MemberCardNumber = 'M9' WHERE CustomerNumber = 9"));
    const std::unique_ptr<TStringList> siblings = TCustomerFX::GetMemberCardSiblings(8, QStringLiteral(" M7"), QStringLiteral("M9"));
    ASSERT_TRUE(siblings);
    EXPECT_EQ(siblings->Text(), QStringLiteral("Customer 7, Lars Hansen\nCustomer 9, Ib Berg\n"));
    EXPECT_FALSE(TCustomerFX::GetMemberCardSiblings(9, QStringLiteral("M9"), QString()));
}

TEST_F(TCustomerLookupsTest, ReportSelectsTakeTheirListsAsNumbers)
{
    AddGuest(7, QStringLiteral("Lars"), QStringLiteral("Hansen"));
    AddGuest(8, QStringLiteral("Eva"), QStringLiteral("Holm"));
    Execute(QStringLiteral("UPDATE Customer SET SalesManNumber = 3 WHERE CustomerNumber = 7"));
    Execute(QStringLiteral("INSERT INTO Rooms (RoomNumber, Number, HotelNumber, CustomerNumber, OwnerSettlementType) "
                           "VALUES (1, 101, 1, 7, 1), (2, 102, 1, 8, 0), (3, 103, 2, 8, 2)"));
    Execute(QStringLiteral("INSERT INTO CustomerGeographic (CustomerNumber, GeographicNumber) VALUES (7, 4), (7, 2), (8, 4)"));
    for (const QString& bad : {QStringLiteral("101) OR (1=1"), QStringLiteral("101,x")}) {
        TCustomerFX fx;
        EXPECT_THROW(fx.SelectOwnerCustomer(bad, -1), EConvertError);
        EXPECT_THROW(fx.SelectCustomersByPersonelCount(bad, false), EConvertError);
        EXPECT_THROW(fx.SelectGeographics(bad), EConvertError);
    }
    const auto owners = [](const QString& ARooms, int AHotel) {
        TCustomerFX fx;
        fx.SelectOwnerCustomer(ARooms, AHotel);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << QStringLiteral("%1:%2").arg(fx.FieldByName(QStringLiteral("Number"))->AsInteger()).arg(fx.Properties->CustomerNumber());
        return rows.join(u',');
    };
    EXPECT_EQ(owners(QStringLiteral(" 101, 103 "), -1), QStringLiteral("101:7,103:8"));
    EXPECT_EQ(owners(QString(), 1), QStringLiteral("101:7"));
    EXPECT_EQ(TCustomerFX::CustomersByPersonelCount(QStringLiteral("3"), false), 1);
    EXPECT_EQ(TCustomerFX::CustomersByPersonelCount(QStringLiteral("3, 4"), true), 0);
    EXPECT_EQ(TCustomerFX::CustomersByPersonelCount(QString(), false), 2);
    TCustomerFX geographic;
    geographic.SelectWithGeographic();
    geographic.SelectGeographics(QStringLiteral("2"));
    geographic.Open();
    EXPECT_EQ(geographic.Properties->CustomerNumber(), 7);
    EXPECT_EQ(geographic.FieldByName(QStringLiteral("CustomerGeographics"))->AsString(), QStringLiteral("2,4"));
}

TEST_F(TCustomerLookupsTest, TheGDPRReportSelectsThePeriodWholeDays)
{
    AddGuest(7, QStringLiteral("Lars"), QStringLiteral("Hansen"));
    AddGuest(8, QStringLiteral("Eva"), QStringLiteral("Holm"));
    AddGuest(9, QStringLiteral("Ib"), QStringLiteral("Berg"));
    Execute(QStringLiteral("UPDATE Customer SET AnonymizeDate = :D WHERE CustomerNumber = 7"),
            {{QStringLiteral("D"), TDbValue::DateTime(EncodeDateTime(2025, 3, 1, 0, 0, 0, 0))}});
    Execute(QStringLiteral("UPDATE Customer SET AnonymizeDate = :D WHERE CustomerNumber = 8"),
            {{QStringLiteral("D"), TDbValue::DateTime(EncodeDateTime(2025, 3, 2, 23, 59, 59, 0))}});
    Execute(QStringLiteral("UPDATE Customer SET AnonymizeDate = :D WHERE CustomerNumber = 9"),
            {{QStringLiteral("D"), TDbValue::DateTime(EncodeDateTime(2025, 3, 3, 0, 0, 0, 0))}});
    const auto select = [](int AMax, TReportSortMode ASort) {
        TCustomerFX fx;
        fx.SelectForGDPRReport(EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 2), AMax, ASort);
        fx.Open();
        QStringList numbers;
        for (fx.First(); !fx.Eof(); fx.Next())
            numbers << QString::number(fx.FieldByName(QStringLiteral("CustomerNumber"))->AsInteger());
        return numbers.join(u',');
    };
    EXPECT_EQ(select(0, TReportSortMode::rsmCustomerNumber), QStringLiteral("7,8"));
    EXPECT_EQ(select(1, TReportSortMode::rsmDateStamp), QStringLiteral("7"));
}

TEST_F(TCustomerLookupsTest, AGuestsPhoneNumbersComeFromItsGuestAddress)
{
    Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status) VALUES (100, 1, 1), (100, 2, 1)"));
    Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, LASTNAME, Phone, Cell, CountryCode) VALUES "
                           "(1, 'A', '111', '', '45'), (2, 'B', '222', '333', '46')"));
    Execute(QStringLiteral("INSERT INTO ReservationAddressXTab (AddressNumber, ReferenceNumber, GuestNumber, AddressTypeNumber) "
                           "VALUES (1, 100, 1, 1), (2, 100, 2, 2)"));
    const TCustomerPhoneNumbers first = TCustomerFX::GetReservationAddressPhoneNumber(100, 1);
    EXPECT_EQ(first.Phone + u'|' + first.Cell + u'|' + first.CountryCode, QStringLiteral("111||45"));
    EXPECT_EQ(TCustomerFX::GetCellOrLandlinePhoneNumber(100, 1), QStringLiteral("111"));
    // Guest 2 has an address of another kind only.
    const TCustomerPhoneNumbers second = TCustomerFX::GetReservationAddressPhoneNumber(100, 2);
    EXPECT_EQ(second.Phone + u'|' + second.Cell + u'|' + second.CountryCode, QStringLiteral("||"));
}

TEST_F(TCustomerLookupsTest, KindAndLiveSelectsKeepCustomersWithoutAMark)
{
    AddCustomer(7, TChosenType::ctGuest, QStringLiteral("Marked 0"));
    AddCustomer(8, TChosenType::ctGuest, QStringLiteral("No mark"), {}, Variant(0), Variant::Null());
    AddCustomer(9, TChosenType::ctGuest, QStringLiteral("Deleted"), {}, Variant(0), Variant(1));
    AddCustomer(10, TChosenType::ctCompany, QStringLiteral("Firm"));
    for (const bool byKind : {true, false}) {
        TCustomerFX fx;
        if (byKind)
            fx.SelectByCustomerType(TChosenType::ctGuest);
        else
            fx.SelectAllActive();
        fx.Open();
        QStringList numbers;
        for (fx.First(); !fx.Eof(); fx.Next())
            numbers << QString::number(fx.Properties->CustomerNumber());
        EXPECT_EQ(numbers.join(u','), byKind ? QStringLiteral("7,8") : QStringLiteral("7,8,10"));
    }
    TCustomerFX member;
    member.SelectNorvanto(7);
    member.Open();
    EXPECT_TRUE(member.IsEmpty());
    TCustomerFX address;
    address.SelectNorvanto(100, 1);
    address.Open();
    EXPECT_TRUE(address.IsEmpty());
}

}   // namespace
