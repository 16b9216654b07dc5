// The report selects of the customer register on the demo hotel, each against a plain
// select of the same data: the GDPR counts of the database's procedure, the customer
// report, the follow-up box and the customer's country and language.
#include "tests/Units/customers/CustomerDemoTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QMap>

namespace {

class TCustomerReportsDemoTest : public TCustomerDemoTest {};

TEST_F(TCustomerReportsDemoTest, TheGDPRCountsAreThoseOfThePlainSelects)
{
    const QString hotel = Query(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerTypeNumber = 7 AND HotelNumber > 0"))
                              .Value(0, 0)
                              .AsString();
    // A few anonymised records of each kind.
    Execute(QStringLiteral("UPDATE Customer SET CustomerAnonymized = 1 WHERE CustomerNumber IN "
                           "(SELECT TOP 3 CustomerNumber FROM Customer WHERE CustomerTypeNumber = 1 ORDER BY CustomerNumber)"));
    Execute(QStringLiteral("UPDATE ReservationAddress SET AddressAnonymized = 1 WHERE AddressNumber IN "
                           "(SELECT TOP 5 AddressNumber FROM ReservationAddress ORDER BY AddressNumber)"));
    Execute(QStringLiteral("UPDATE Invoice SET AnonymizeDate = GETDATE() WHERE PkInvoice IN "
                           "(SELECT TOP 2 PkInvoice FROM Invoice ORDER BY PkInvoice)"));
    TCustomerFX fx;
    fx.SelectGDPRCountReport(hotel);
    fx.Open();
    QMap<QString, int> counts;
    for (fx.First(); !fx.Eof(); fx.Next())
        counts.insert(QStringLiteral("%1/%2/%3")
                          .arg(fx.FieldByName(QStringLiteral("CountType"))->AsInteger())
                          .arg(fx.FieldByName(QStringLiteral("CustomerTypeNumber"))->AsString())
                          .arg(fx.FieldByName(QStringLiteral("IsAnonymized"))->AsBoolean()),
                      fx.FieldByName(QStringLiteral("cnt"))->AsInteger());
    const auto count = [this](const QString& ASQL) { return Query(ASQL).Value(0, 0).AsInteger(); };
    EXPECT_EQ(counts.value(QStringLiteral("1/1/1")), 3);
    EXPECT_EQ(counts.value(QStringLiteral("1/1/0")),
              count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE CustomerTypeNumber = 1")) - 3);
    EXPECT_EQ(counts.value(QStringLiteral("1/7/0")), count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE CustomerTypeNumber = 7")));
    const QString addresses = QStringLiteral(
        "SELECT COUNT(*) FROM ReservationAddress RA JOIN ReservationAddressXTab X ON X.AddressNumber = RA.AddressNumber "
        "JOIN ReservationMain M ON M.ReferenceNumber = X.ReferenceNumber WHERE M.FkCustomerHotel = %1 AND ISNULL(RA.AddressAnonymized, 0) = %2");
    EXPECT_EQ(counts.value(QStringLiteral("2//1")), count(addresses.arg(hotel).arg(1)));
    EXPECT_EQ(counts.value(QStringLiteral("2//0")), count(addresses.arg(hotel).arg(0)));
    EXPECT_GT(counts.value(QStringLiteral("2//0")), 0);
    EXPECT_EQ(counts.value(QStringLiteral("3//1")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("3//0")), count(QStringLiteral("SELECT COUNT(*) FROM Invoice WHERE FkCustomerHotel = %1").arg(hotel)) - 2);
    // A hotel list that is not numbers reaches no statement.
    TCustomerFX bad;
    bad.SelectGDPRCountReport(QStringLiteral("1) OR (1=1"));
    EXPECT_THROW(bad.Open(), std::exception);
}

TEST_F(TCustomerReportsDemoTest, TheCustomerReportFollowUpBoxAndLanguage)
{
    // Staff 1 is of user type 1: its customers are in the customer report.
    Execute(QStringLiteral("UPDATE Personel SET UserTypeNumber = 1 WHERE UserIDNumber = (SELECT MIN(UserIDNumber) FROM Personel)"));
    Execute(QStringLiteral("UPDATE Customer SET SalesManNumber = (SELECT MIN(UserIDNumber) FROM Personel) "
                           "WHERE CustomerNumber IN (SELECT TOP 4 CustomerNumber FROM Customer WHERE CustomerTypeNumber = 2)"));
    TCustomerFX report;
    report.SelectForCustomerReport();
    report.Open();
    EXPECT_EQ(Numbers(report), Numbers(QStringLiteral("SELECT TOP 4 CustomerNumber FROM Customer WHERE CustomerTypeNumber = 2 "
                                                      "ORDER BY CustomerNumber")));
    EXPECT_TRUE(report.SQL().Text().startsWith(QStringLiteral("/*TCustomerFX.SelectForCustomerReport*/")));

    const int customer = Query(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerTypeNumber = 1")).Value(0, 0).AsInteger();
    TCustomerFX box;
    box.SelectForFollowupBox(0, customer);
    box.Open();
    EXPECT_EQ(Numbers(box, QStringLiteral("Customernumber")), QList<int>({customer}));
    const int followUp = Query(QStringLiteral("SELECT MIN(FollowUpNumber) FROM CustomerXTABFollowUP")).Value(0, 0).AsInteger();
    TCustomerFX followUps;
    followUps.SelectForFollowupBox(followUp, 0);
    followUps.Open();
    EXPECT_EQ(Numbers(followUps, QStringLiteral("Customernumber")),
              Numbers(QStringLiteral("SELECT CustomerNumber FROM CustomerXTABFollowUP WHERE FollowUpNumber = %1").arg(followUp)));

    int country = -1;
    const TDbResultSet expected = Query(QStringLiteral(
        "SELECT C.CountryNumber, ISNULL(CO.LanguageCode, 'en') FROM Customer C JOIN Countries CO ON CO.CountryNumber = C.CountryNumber "
        "WHERE C.CustomerNumber = %1").arg(customer));
    ASSERT_EQ(expected.RowCount(), 1);
    EXPECT_EQ(TCustomerFX::GetLanguage(customer, country), expected.Value(0, 1).AsString());
    EXPECT_EQ(country, expected.Value(0, 0).AsInteger());
}

}   // namespace
