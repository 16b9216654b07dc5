// Whether a hotel's day colour allows a product: the database's DayColorMatches against the
// day's manual and automatic colours, and the availability's matcher as the products core
// asks it once registered.
#include "tests/Units/availability/AvailabilityTestSupport.h"

#include "Units/availability/ProductDayColor.h"
#include "Units/productcore/ProductBookingMX.h"
#include "Units/productcore/ProductCoreFX.h"

namespace {

// Products of the cases, numbered apart from the demo's: one of each colour, one without.
constexpr int RedProduct = 9101;
constexpr int BlueProduct = 9102;
constexpr int PlainProduct = 9103;
constexpr int RedColorId = 21;
constexpr int BlueColorId = 22;
constexpr int Red = 255;
constexpr int Blue = 255 * 65536;

class TProductDayColorTest : public TAvailabilityTest {
protected:
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        // The cases' thresholds in place of the demo's.
        Execute(QStringLiteral("DELETE FROM SalesChannelExtraFields"));
        HotelCustomer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = %1").arg(Hotel));
        AddColor(RedColorId, 255, 0, 0);
        AddColor(BlueColorId, 0, 0, 255);
        for (const auto& [product, color] : {std::pair{RedProduct, RedColorId}, std::pair{BlueProduct, BlueColorId},
                                             std::pair{PlainProduct, 0}}) {
            AddProduct(product, {{QStringLiteral("MatchDayColor"), 1}});
            Insert(QStringLiteral("ProductHotelXTAB"),
                   {{QStringLiteral("ProductNumber"), product}, {QStringLiteral("HotelCustomerNumber"), HotelCustomer}});
            if (color > 0)
                Insert(QStringLiteral("ProductColorXTAB"),
                       {{QStringLiteral("ProductNumber"), product}, {QStringLiteral("ColorID"), color}});
        }
    }
    void TearDown() override
    {
        TAvailabilityTest::TearDown();
    }

    void AddColor(int AColorId, int ARed, int AGreen, int ABlue) const
    {
        Insert(QStringLiteral("ColorRGB"), {{QStringLiteral("ColorRGBID"), AColorId},
                                            {QStringLiteral("Red"), ARed},
                                            {QStringLiteral("Green"), AGreen},
                                            {QStringLiteral("Blue"), ABlue}});
        Insert(QStringLiteral("Color"), {{QStringLiteral("ColorID"), AColorId}, {QStringLiteral("FK_ColorRGBID"), AColorId}});
    }
    // The hotel's automatic colour from this many vacant rooms on.
    void AddThreshold(int AVacantRooms, int AColorId) const
    {
        Insert(QStringLiteral("SalesChannelExtraFields"), {{QStringLiteral("CustomerNumber"), HotelCustomer},
                                                           {QStringLiteral("FK_ColorID"), AColorId},
                                                           {QStringLiteral("Availability"), AVacantRooms}});
    }
    void SetManualColor(const QDate& ADay, int AColor) const
    {
        Insert(QStringLiteral("RoomBookingStatusYield"), {{QStringLiteral("HotelNumber"), Hotel},
                                                          {QStringLiteral("DateStamp"), Date(ADay)},
                                                          {QStringLiteral("DayColor"), AColor}});
    }
    TDbValue Matches(const TDbValue& AHotel, const TDbValue& AProduct, const TDbValue& ADay, const TDbValue& AVacant) const
    {
        return Query(QStringLiteral("SELECT dbo.DayColorMatches(:H, :P, :D, :V)"),
                     {{QStringLiteral("H"), AHotel}, {QStringLiteral("P"), AProduct}, {QStringLiteral("D"), ADay},
                      {QStringLiteral("V"), AVacant}})
            .Value(0, 0);
    }

    int HotelCustomer = 0;
};

TEST_F(TProductDayColorTest, TheDatabaseComparesTheDaysColourWithTheProductsColours)
{
    const QDate manual = Today().addDays(400), automatic = Today().addDays(401);
    SetManualColor(manual, Red);
    AddThreshold(3, BlueColorId);
    const QString hotel = QString::number(Hotel);
    struct {
        const char* Case;
        QDate Day;
        int Product;
        int Vacant;
        int Matches;
    } const cases[] = {
        {"the manual colour is the product's", manual, RedProduct, 5, 1},
        {"the manual colour wins over the threshold", manual, BlueProduct, 5, 0},
        {"a product without colours", manual, PlainProduct, 5, 0},
        {"the threshold's colour from three vacant rooms", automatic, BlueProduct, 3, 1},
        {"below the threshold the day has no colour", automatic, BlueProduct, 2, 0},
        {"the threshold's colour is not the product's", automatic, RedProduct, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(Matches(hotel, c.Product, c.Day.toString(QStringLiteral("yyyyMMdd")), c.Vacant).AsInteger(), c.Matches);
    }
    // The hotel as a number, the day as a date-time; a Null argument matches nothing; a hotel
    // that is no number raises.
    EXPECT_EQ(Matches(Hotel, RedProduct, Date(manual), 5).AsInteger(), 1);
    EXPECT_EQ(Matches(hotel, TDbValue(), Date(manual), 5).AsInteger(), 0);
    EXPECT_THROW(Matches(QStringLiteral("1 OR 1=1"), RedProduct, Date(manual), 5), Exception);
    // Another hotel has neither the manual colour nor the thresholds.
    EXPECT_EQ(Matches(QString::number(Hotel + 50), RedProduct, Date(manual), 5).AsInteger(), 0);
    EXPECT_EQ(TProductCoreFX::DayColorMatches(Hotel, RedProduct, 5, Date(manual)), true);
    EXPECT_EQ(TProductCoreFX::DayColorMatches(Hotel, BlueProduct, 5, Date(manual)), false);
}

// Registered at start-up, the availability answers the products core's rule with the day's
// vacant rooms: a hotel with thresholds of its own counts its own rooms.
TEST_F(TProductDayColorTest, TheRegisteredMatcherCountsTheVacantRoomsOfTheDay)
{
    using E = TProductConditionError;
    const QDate day = Today().addDays(400);
    const int rooms = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = %1").arg(Hotel));
    ASSERT_GT(rooms, 1);
    // Red from one vacant room, blue only above every room the hotel has.
    AddThreshold(1, RedColorId);
    AddThreshold(rooms + 1, BlueColorId);
    EXPECT_TRUE(TProductBookingMX::MatchDayColor(Hotel, RedProduct, Date(day), false));
    EXPECT_FALSE(TProductBookingMX::MatchDayColor(Hotel, BlueProduct, Date(day), false));
    TProductConditionErrors errors;
    EXPECT_TRUE(TProductBookingMX::IsProductValid(RedProduct, Hotel, Date(day), Date(day.addDays(2)), true, true, errors));
    EXPECT_FALSE(TProductBookingMX::IsProductValid(BlueProduct, Hotel, Date(day), Date(day.addDays(2)), true, true, errors));
    EXPECT_EQ(errors, TProductConditionErrors{E::ceDayColorDoesNotMatch});

    // Finalized, the rule cannot be checked any more.
    ProductDayColor::TUnitController::Finalization();
    EXPECT_THROW(TProductBookingMX::MatchDayColor(Hotel, RedProduct, Date(day), false), Exception);
}

}   // namespace
