// The booking rules of a product on the demo hotel: arrival days through the shared list,
// stay lengths by reservation status, expiry of a product and of its packets against the
// system date, room-type prices, and the room-type and day-colour checks as one count.
#include "tests/Units/productcore/ProductPriceTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/productcore/ProductCoreFX.h"

namespace {

// Products of the cases, numbered apart from the demo's.
constexpr int CaseProduct = 9201;

class ProductRulesTest : public TProductPriceTest {
protected:
    int DemoProduct(const char* AName) const
    {
        return Count(QStringLiteral("SELECT ProductNumber FROM Products WHERE ProductName = :N"),
                     {{QStringLiteral("N"), QString::fromLatin1(AName)}});
    }
    TDateTime SystemDate() const
    {
        return Day(Query(QStringLiteral("SELECT SystemDate FROM System")).Value(0, 0).AsString().toLatin1().constData());
    }
};

// 2030-01-05 is a Saturday.
TEST_F(ProductRulesTest, ArrivalIsAllowedByTheSharedListsRow)
{
    AddProduct(CaseProduct, {{QStringLiteral("ArrivalSaturday"), true}});
    AddProduct(CaseProduct + 1, {{QStringLiteral("ArrivalSaturday"), true}, {QStringLiteral("OnlyOnlineValidArrivalDays"), true}});
    TProductCoreFX::RefreshShared();
    EXPECT_TRUE(TProductCoreFX::AllowArrival(CaseProduct, Day("20300105")));
    EXPECT_FALSE(TProductCoreFX::AllowArrival(CaseProduct, Day("20300106")));
    // Weekdays that bind online bookings only allow every day.
    for (int d = 0; d < 7; ++d)
        EXPECT_TRUE(TProductCoreFX::AllowArrival(CaseProduct + 1, IncDay(Day("20300105"), d))) << d;
    // A product the list does not hold: unknown, or made after the list was read.
    EXPECT_FALSE(TProductCoreFX::AllowArrival(CaseProduct + 9, Day("20300105")));
    AddProduct(CaseProduct + 2);
    EXPECT_FALSE(TProductCoreFX::AllowArrival(CaseProduct + 2, Day("20300105")));
    TProductCoreFX::RefreshShared();
    EXPECT_TRUE(TProductCoreFX::AllowArrival(CaseProduct + 2, Day("20300105")));
}

TEST_F(ProductRulesTest, StayLengthCountsOnlyForStaysNotPastTheHouse)
{
    using S = TReservationStatus;
    using E = TStayIntervalError;
    AddProduct(CaseProduct, {{QStringLiteral("MiniMumDays"), 2}, {QStringLiteral("MaximumDays"), 0}});
    AddProduct(CaseProduct + 1, {{QStringLiteral("MiniMumDays"), 2}, {QStringLiteral("MaximumDays"), 3}});
    TProductCoreFX products;
    products.Client()->Open();
    struct {
        int Product;
        int Nights;
        S Status;
        E Expected;
    } const cases[] = {
        {CaseProduct, 1, S::rsConfirmed, E::sieShorter},     {CaseProduct, 30, S::rsConfirmed, E::sieNone},
        {CaseProduct, 1, S::rsInhouse, E::sieShorter},       {CaseProduct, 1, S::rsCancelled, E::sieNone},
        {CaseProduct, 1, S::rsOutOfHouse, E::sieNone},       {CaseProduct, 30, S::rsCancelled, E::sieNone},
        {CaseProduct + 1, 4, S::rsConfirmed, E::sieLonger},  {CaseProduct + 1, 4, S::rsNoShow, E::sieNone},
        {CaseProduct + 1, 3, S::rsGuaranteed, E::sieNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Product << " " << c.Nights << " nights, status " << int(c.Status));
        ASSERT_TRUE(products.FindNumber(c.Product));
        // From the evening to a morning: only whole days count.
        EXPECT_EQ(products.CheckStayInterval(Day("20300105") + 0.8, IncDay(Day("20300105"), c.Nights) + 0.4, c.Status),
                  c.Expected);
    }
}

// The demo's early booking was priced, and its packed lunch assigned, until the day before
// the system date; the weekend package's welcome drink runs thirty days past it.
TEST_F(ProductRulesTest, ExpiryOfAProductAndOfItsPacketsAgainstTheSystemDate)
{
    const int early = DemoProduct("Early booking");
    const int weekend = DemoProduct("Weekend package");
    ASSERT_GT(early, 0);
    const TDateTime today = SystemDate();
    const int welcome = Count(QStringLiteral("SELECT PacketNumber FROM Packet WHERE Text = 'Welcome drink'"));
    const int lunch = Count(QStringLiteral("SELECT PacketNumber FROM Packet WHERE Text = 'Packed lunch'"));
    ASSERT_EQ(Values(QStringLiteral("SELECT MAX(DateStamp) FROM ProductPrice WHERE ProductNumber = %1").arg(early)),
              FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(today, -1)));
    struct {
        const char* Case;
        int Product;
        TDateTime SystemDate;
        bool Expired;
    } const products[] = {
        {"last price the day before", early, today, true},
        {"last price on the day", early, IncDay(today, -1) + 0.5, false},
        {"priced ahead", weekend, today, false},
        {"no prices", CaseProduct, today, true},
        {"a negative number", -1, today, false},
    };
    for (const auto& c : products)
        EXPECT_EQ(TProductCoreFX::IsExpired(c.Product, c.SystemDate), c.Expired) << c.Case;

    struct {
        const char* Case;
        int Product;
        int Packet;
        TDateTime SystemDate;
        bool Expired;
    } const packets[] = {
        {"assigned until the day before", early, lunch, today, true},
        {"assigned until the day", early, lunch, IncDay(today, -1), false},
        {"assigned ahead", weekend, welcome, today, false},
        {"after the last day", weekend, welcome, IncDay(today, 31), true},
        {"another packet", weekend, lunch, today, true},
        {"a negative number", -1, welcome, today, true},
    };
    for (const auto& c : packets)
        EXPECT_EQ(TProductCoreFX::IsExpired(c.Product, c.Packet, c.SystemDate), c.Expired) << c.Case;
    // The view has one day per day of each assignment.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PacketInfoView")),
              Count(QStringLiteral("SELECT SUM(DATEDIFF(day, StartDate, EndDate) + 1) FROM ProductPricePacket")));
}

TEST_F(ProductRulesTest, RoomTypesAreAssignedByPriceRowsAboveTypeZero)
{
    AddProduct(CaseProduct);
    AddProduct(CaseProduct + 1);
    AddPrice(CaseProduct + 1, QStringLiteral("20300101"), 100, 0, 0, 0, 0);
    EXPECT_FALSE(TProductCoreFX::HasRoomtypesAssigned(CaseProduct));
    // The hall products' type 0 is none.
    EXPECT_FALSE(TProductCoreFX::HasRoomtypesAssigned(CaseProduct + 1));
    AddPrice(CaseProduct + 1, QStringLiteral("20300103"), 100);
    EXPECT_TRUE(TProductCoreFX::HasRoomtypesAssigned(CaseProduct + 1));
    EXPECT_EQ(TProductCoreFX::HasRoomtypesAssigned(DemoProduct("Room only")),
              Count(QStringLiteral("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = %1 AND RoomTypeNumber > 0")
                        .arg(DemoProduct("Room only"))) > 0);
}

}   // namespace
