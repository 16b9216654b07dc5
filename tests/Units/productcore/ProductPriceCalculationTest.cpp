// The demo's price grid against the day and stay prices, and the prices of a part of a stay,
// of hours, of a stay sold as several products, and the capacity a product's bookings use.
#include "tests/Units/productcore/ProductPriceTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/PreparedCalls.h"
#include "Units/productcore/ProductCoreFX.h"

#include <QHash>

namespace {

constexpr int CaseProduct = 9201;

QString Day8(TDateTime ADay)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADay);
}

// The column of a person category for a count: prices carry the count, add-ons of one none.
QString PriceColumn(const QString& ACategory, int ACount)
{
    return ACategory + QStringLiteral("Price") + QString::number(ACount);
}
QString AddonColumn(const QString& ACategory, const QString& AKind, int ACount)
{
    return ACategory + AKind + QStringLiteral("Addon") + (ACount == 1 ? QString() : QString::number(ACount));
}

class ProductPriceCalculationTest : public TProductPriceTest {
protected:

    // A product's price rows of one room type by a plain select, looked up by day.
    class TGrid {
    public:
        TGrid(const TDbResultSet& ARows) : FRows(ARows)
        {
            for (int i = 0; i < FRows.RowCount(); ++i)
                FByDay.insert(FRows.Value(i, QStringLiteral("DateStamp")).AsString(), i);
        }
        // One column of a day's row; 0 when the row or value is missing.
        Currency Cell(const QString& ADay, const QString& AColumn) const
        {
            const auto row = FByDay.constFind(ADay);
            if (row == FByDay.constEnd())
                return Currency();
            const TDbValue& v = FRows.Value(*row, AColumn);
            return v.IsNull() ? Currency() : v.AsCurrency();
        }
        // The price of adults and first-group children on a day, with the add-on of AKind (empty: none).
        Currency PartyPrice(const QString& ADay, int AAdults, int AChildren, const QString& AKind) const
        {
            Currency price = Cell(ADay, PriceColumn(QStringLiteral("Adult"), AAdults));
            if (!AKind.isEmpty())
                price += Cell(ADay, AddonColumn(QStringLiteral("Adult"), AKind, AAdults));
            if (AChildren > 0) {
                price += Cell(ADay, PriceColumn(QStringLiteral("Children1"), AChildren));
                if (!AKind.isEmpty())
                    price += Cell(ADay, AddonColumn(QStringLiteral("Children1"), AKind, AChildren));
            }
            return price;
        }

    private:
        TDbResultSet FRows;
        QHash<QString, int> FByDay;
    };
    TGrid Grid(int AProduct, int ARoomType) const
    {
        return TGrid(Query(QStringLiteral("SELECT * FROM ProductPrice WHERE ProductNumber = :P AND RoomTypeNumber = :T"),
                           {{QStringLiteral("P"), AProduct}, {QStringLiteral("T"), ARoomType}}));
    }
};

// Every priced product, room type and night of the demo's first month, for one to three adults
// with none to two children: the day price is the row's price with the arrival add-on, and a
// three-night stay in two rooms the sum of its nights with the departure day's add-on.
TEST_F(ProductPriceCalculationTest, DayAndStayPricesFollowTheDemoGrid)
{
    const TDbResultSet grid = Query(QStringLiteral("SELECT DISTINCT ProductNumber, RoomTypeNumber FROM ProductPrice "
                                                   "WHERE RoomTypeNumber > 0 ORDER BY ProductNumber, RoomTypeNumber"));
    ASSERT_GT(grid.RowCount(), 3);
    const QString firstDay = Query(QStringLiteral("SELECT MIN(DateStamp) FROM ProductPrice")).Value(0, 0).AsString();
    const TDateTime first = Day(firstDay.toLatin1().constData());
    TProductCoreFX& products = *TProductCoreFX::Shared();
    int priced = 0;
    for (int g = 0; g < grid.RowCount(); ++g) {
        const int product = grid.Value(g, 0).AsInteger();
        const int roomType = grid.Value(g, 1).AsInteger();
        const TGrid rows = Grid(product, roomType);
        for (int adults = 1; adults <= 3; ++adults)
            for (int children = 0; children <= 2; ++children) {
                SCOPED_TRACE(QStringLiteral("product %1, type %2, %3+%4").arg(product).arg(roomType).arg(adults).arg(children).toStdString());
                TProductCalcPriceRecord request;
                request.RoomTypeNumber = roomType;
                request.NumberOfRooms = 1;
                request.AdultPax = adults;
                request.Child1Pax = children;
                request.ExternalProductNumber = product;
                for (int night = 0; night < 30; ++night) {
                    const TDateTime day = IncDay(first, night);
                    request.ArrivalDate = day;
                    request.DepartureDate = IncDay(day, 1);
                    request.PriceDate = day;
                    Currency price;
                    products.CalculatePricesDay(request, price);
                    ASSERT_EQ(price, rows.PartyPrice(Day8(day), adults, children, QStringLiteral("Arrival")))
                        << Day8(day).toStdString();
                    priced += price > Currency() ? 1 : 0;
                }
                const TDateTime arrival = IncDay(first, 7);
                Currency expected = rows.PartyPrice(Day8(arrival), adults, children, QStringLiteral("Arrival")) +
                                    rows.PartyPrice(Day8(IncDay(arrival, 1)), adults, children, QStringLiteral("Stay")) +
                                    rows.PartyPrice(Day8(IncDay(arrival, 2)), adults, children, QStringLiteral("Stay"));
                const QString departure = Day8(IncDay(arrival, 3));
                expected += rows.Cell(departure, AddonColumn(QStringLiteral("Adult"), QStringLiteral("Departure"), adults));
                if (children > 0)
                    expected +=
                        rows.Cell(departure, AddonColumn(QStringLiteral("Children1"), QStringLiteral("Departure"), children));
                request.ArrivalDate = arrival;
                request.NumberOfDays = 3;
                request.NumberOfRooms = 2;
                Currency total, arrivalPrice;
                bool force = false;
                products.CalculatePrices(request, total, arrivalPrice, force);
                EXPECT_EQ(total, expected * 2);
            }
    }
    EXPECT_GT(priced, 0);
}

// The pooled products keep their prepared price call: a hundred stays priced on them, each
// its own night, prepare "ProductPrices" once and price every one as its nights add up.
TEST_F(ProductPriceCalculationTest, PricesOnThePooledProductsPrepareTheirCallOnce)
{
    const TDbResultSet row = Query(QStringLiteral("SELECT TOP 1 ProductNumber, RoomTypeNumber, MIN(DateStamp) FROM ProductPrice "
                                                  "WHERE RoomTypeNumber > 0 AND AdultPrice1 > 0 GROUP BY ProductNumber, RoomTypeNumber "
                                                  "ORDER BY ProductNumber, RoomTypeNumber"));
    ASSERT_EQ(row.RowCount(), 1);
    const int product = row.Value(0, 0).AsInteger(), roomType = row.Value(0, 1).AsInteger();
    const TDateTime first = Day(row.Value(0, 2).AsString().toLatin1().constData());
    const TGrid grid = Grid(product, roomType);
    const int before = PreparedCalls::Made(QStringLiteral("ProductPrices"));
    constexpr int Stays = 100;
    for (int n = 0; n < Stays; ++n) {
        const TDateTime arrival = IncDay(first, n % 40);
        Currency total, arrivalPrice;
        bool force = false;
        TProductCoreFX::Shared()->CalculatePrices(StayRequest(product, roomType, arrival, 1, 1, 1), total, arrivalPrice, force);
        ASSERT_EQ(total, grid.PartyPrice(Day8(arrival), 1, 0, QStringLiteral("Arrival")) +
                             grid.Cell(Day8(IncDay(arrival, 1)), AddonColumn(QStringLiteral("Adult"), QStringLiteral("Departure"), 1)))
            << n;
    }
    EXPECT_EQ(PreparedCalls::Made(QStringLiteral("ProductPrices")) - before, 1);
}

// A hall's or day product's room-type-0 rows, priced per unit without persons, by the
// persons with them, or by the hour.
TEST_F(ProductPriceCalculationTest, RoomTypeZeroPricesUnitsDaysAndHours)
{
    AddProduct(CaseProduct);
    AddProduct(CaseProduct + 1);
    Insert(QStringLiteral("ProductExtended"),
           {{QStringLiteral("FK_ProductNumber"), CaseProduct + 1}, {QStringLiteral("ProductPricePerHour"), true}});
    for (const int product : {CaseProduct, CaseProduct + 1}) {
        AddPrice(product, QStringLiteral("20300101"), 400, 0, 0, 0, 0);
        AddPrice(product, QStringLiteral("20300102"), 500, 0, 0, 0, 0);
    }
    Execute(QStringLiteral("UPDATE ProductPrice SET AdultPrice2 = 700 WHERE ProductNumber = :P"), {{QStringLiteral("P"), CaseProduct}});

    TProductCoreFX products;
    products.Client()->Open();
    ASSERT_TRUE(products.FindNumber(CaseProduct));
    struct {
        const char* Case;
        int Days;
        int Units;
        int Adults;
        int Total;
        int First;
    } const cases[] = {
        {"one day, no persons: the unit's price", 0, 1, 0, 400, 400},
        {"two days, three units", 2, 3, 0, 2700, 1200},
        {"two persons: their column", 2, 1, 2, 1400, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TProductCalcPriceRecord request;
        request.Clear();
        request.ArrivalDate = Day("20300101");
        request.NumberOfDays = std::uint16_t(c.Days);
        request.NumberOfRooms = c.Units;
        request.AdultPax = c.Adults;
        Currency total, first;
        bool force = true;
        products.CalculatePrices(request, total, first, force);
        EXPECT_EQ(total, Currency(c.Total));
        EXPECT_EQ(first, Currency(c.First));
        EXPECT_FALSE(force);
    }

    // Two and a half hours of two units at the first day's price; no product prices nothing.
    Currency total(1), arrival(1);
    TProductCoreFX::CalculateProductPricePerHour(CaseProduct + 1, Day("20300101") + 9.0 / 24, Day("20300101") + 11.5 / 24, 2,
                                                 total, arrival, DemoHotel);
    EXPECT_EQ(total, Currency(2000));
    EXPECT_EQ(arrival, Currency(800));
    TProductCoreFX::CalculateProductPricePerHour(0, Day("20300101"), Day("20300102"), 2, total, arrival, DemoHotel);
    EXPECT_EQ(total, Currency());
    EXPECT_EQ(arrival, Currency());
}

// A part of a stay takes the arrival and departure add-ons only when it holds those days,
// its add-ons for the persons really staying.
TEST_F(ProductPriceCalculationTest, PartOfAStayTakesItsOwnAddons)
{
    AddProduct(CaseProduct);
    for (const char* day : {"20300101", "20300102", "20300103", "20300104", "20300105"})
        AddPrice(CaseProduct, QString::fromLatin1(day), 100, 10, 20, 30);
    Execute(QStringLiteral("UPDATE ProductPrice SET AdultPrice2 = 150, AdultArrivalAddon2 = 11, AdultStayAddon2 = 22, "
                           "AdultDepartureAddon2 = 33 WHERE ProductNumber = :P"),
            {{QStringLiteral("P"), CaseProduct}});
    struct {
        const char* Case;
        const char* From;
        const char* To;
        int Adults;
        int RealAdults;
        bool OnlyAddon;
        bool InclAddon;
        int Total;
    } const cases[] = {
        {"first two nights", "20300101", "20300103", 1, 1, false, true, 100 + 10 + 100 + 20},
        {"middle night", "20300102", "20300103", 1, 1, false, true, 100 + 20},
        {"last two nights and the departure", "20300103", "20300105", 1, 1, false, true, 100 + 20 + 100 + 20 + 30},
        {"the whole stay", "20300101", "20300105", 1, 1, false, true, 400 + 10 + 20 + 20 + 20 + 30},
        {"add-ons alone", "20300103", "20300105", 1, 1, true, true, 20 + 20 + 30},
        {"prices alone", "20300103", "20300105", 1, 1, false, false, 200},
        {"priced for two, add-ons for one", "20300104", "20300105", 2, 1, false, true, 150 + 20 + 30},
        {"priced for one, add-ons for two", "20300101", "20300102", 1, 2, false, true, 100 + 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Currency total(1);
        TProductCoreFX::CalculatePricesPeriod(Day("20300101"), Day("20300105"), c.Adults, 0, 0, CaseProduct, CaseRoomType,
                                              Day(c.From), Day(c.To), c.OnlyAddon, c.RealAdults, 0, 0, total, c.InclAddon);
        EXPECT_EQ(total, Currency(c.Total));
    }
}

// A hand-set price leaves the add-ons out of the total.
TEST_F(ProductPriceCalculationTest, HandSetPriceLeavesTheAddonsOut)
{
    AddProduct(CaseProduct);
    AddPrice(CaseProduct, QStringLiteral("20300101"), 850, 100, 0, 0);
    AddPrice(CaseProduct, QStringLiteral("20300102"), 0, 0, 0, 50);
    TProductCalcPriceRecord request = StayRequest(CaseProduct, CaseRoomType, Day("20300101"), 1, 1, 1);
    Currency total, first;
    bool force = false;
    TProductCoreFX::Shared()->CalculatePrices(request, total, first, force);
    EXPECT_EQ(total, Currency(1000));
    request.IsPriceOverwritten = true;
    TProductCoreFX::Shared()->CalculatePrices(request, total, first, force);
    EXPECT_EQ(total, Currency(850));
}

// A five-night stay sold as several products: each period runs to the next used one.
TEST_F(ProductPriceCalculationTest, StaySoldAsSeveralProducts)
{
    AddProduct(CaseProduct);
    AddProduct(CaseProduct + 1);
    for (int d = 1; d <= 6; ++d) {
        AddPrice(CaseProduct, QStringLiteral("2030010%1").arg(d), 10 * d);
        AddPrice(CaseProduct + 1, QStringLiteral("2030010%1").arg(d), 1000 * d);
    }
    const int p1 = CaseProduct, p2 = CaseProduct + 1;
    struct {
        const char* Case;
        int Products[4];
        int Days[4];
        bool Overwritten2;
        int Total;
        int DayPrice;
    } const cases[] = {
        {"periods 1 and 2 from night 4", {p1, p2, 0, 0}, {1, 4, 0, 0}, false, 10 + 20 + 30 + 4000 + 5000, 10},
        {"period 2 hand-set at 100", {p1, p2, 0, 0}, {1, 4, 0, 0}, true, 10 + 20 + 30 + 200, 10},
        {"periods 1 and 4 only", {p1, 0, 0, p2}, {1, 2, 3, 5}, false, 10 + 20 + 30 + 40 + 5000, 10},
        {"no product in period 1", {0, p2, 0, 0}, {1, 3, 0, 0}, false, 3000 + 4000 + 5000, -1},
        {"period 2 past the nights period 3 left adds nothing", {p1, p2, p2, 0}, {1, 4, 2, 0}, false, 10 + 2000 + 3000 + 4000 + 5000, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Currency dayPrice(-1), total(7);
        TProductCoreFX::CalculatePricesExt(Day("20300101"), Day("20300106") + 0.5, CaseRoomType, 1, 1, 0, 0, c.Products[0],
                                           false, Currency(), Currency(999), c.Products[1], c.Days[1], c.Overwritten2,
                                           Currency(100), Currency(999), c.Products[2], c.Days[2], false, Currency(),
                                           Currency(999), c.Products[3], c.Days[3], false, Currency(), Currency(999),
                                           DemoHotel, dayPrice, total);
        EXPECT_EQ(dayPrice, Currency(c.DayPrice));
        EXPECT_EQ(total, Currency(c.Total));
    }
}

// On the demo's busiest night for a product, the capacity used is what a plain count of its
// booked room lines gives; the line asked about and cancelled lines are left out.
TEST_F(ProductPriceCalculationTest, UsedCapacityOfTheBusiestNight)
{
    const QString lines = QStringLiteral(
        "FROM ReservationRoomline l WHERE l.ProductNumber = :P AND l.ArrivalDate <= :N AND l.DepartureDate > :N "
        "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
        "AND r.GuestNumber = x.GuestNumber WHERE x.LINENUMBER = l.LINENUMBER AND r.Status < 7)");
    // The busiest night of the most booked product.
    const TDbResultSet busiest = Query(QStringLiteral(
        "SELECT TOP 1 l.ProductNumber, p.DateStamp FROM ReservationRoomline l JOIN ProductPrice p ON p.ProductNumber = l.ProductNumber "
        "AND p.RoomTypeNumber = l.BookedTypeNumber AND p.DateStamp >= l.ArrivalDate AND p.DateStamp < l.DepartureDate "
        "WHERE EXISTS (SELECT 1 FROM ReservationRoomLineXTab x JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
        "AND r.GuestNumber = x.GuestNumber WHERE x.LINENUMBER = l.LINENUMBER AND r.Status < 7) "
        "GROUP BY l.ProductNumber, p.DateStamp ORDER BY SUM(l.NumberOfRooms) DESC, l.ProductNumber, p.DateStamp"));
    ASSERT_EQ(busiest.RowCount(), 1);
    const int product = busiest.Value(0, 0).AsInteger();
    const QString night = busiest.Value(0, 1).AsString();
    Execute(QStringLiteral("UPDATE Products SET MaxPax = 500, MaxRooms = 40 WHERE ProductNumber = :P"), {{QStringLiteral("P"), product}});
    const TDbParams key{{QStringLiteral("P"), product}, {QStringLiteral("N"), night}};
    const int rooms = Count(QStringLiteral("SELECT SUM(l.NumberOfRooms) ") + lines, key);
    const int persons =
        Count(QStringLiteral("SELECT SUM((ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0) + ISNULL(l.Children2, 0)) * l.NumberOfRooms) ") + lines, key);
    ASSERT_GT(rooms, 0);

    int available = 0, usedRooms = 0, maxPax = 0, maxRooms = 0;
    const TDateTime day = Day(night.toLatin1().constData());
    TProductCoreFX::GetUsedPaxOnProduct(QStringLiteral("%1").arg(DemoHotel), product, 0, day, IncDay(day, 1), available,
                                        usedRooms, maxPax, maxRooms);
    EXPECT_EQ(usedRooms, rooms);
    EXPECT_EQ(available, 500 - persons);
    EXPECT_EQ(maxPax, 500);
    EXPECT_EQ(maxRooms, 40);
    // Another hotel has none of them; every hotel ("-4") has them all.
    TProductCoreFX::GetUsedPaxOnProduct(QStringLiteral("%1").arg(DemoHotel + 1), product, 0, day, IncDay(day, 1), available,
                                        usedRooms, maxPax, maxRooms);
    EXPECT_EQ(usedRooms, 0);
    EXPECT_EQ(available, 500);
    TProductCoreFX::GetUsedPaxOnProduct(QStringLiteral("-4"), product, 0, day, IncDay(day, 1), available, usedRooms, maxPax,
                                        maxRooms);
    EXPECT_EQ(usedRooms, rooms);

    // A case line of the product in its fourth product column, then left out by number, then cancelled.
    AddHead(CaseReference);
    AddGuest(CaseReference, 1, night, Day8(IncDay(day, 2)));
    AddLine(CaseLine, night, Day8(IncDay(day, 2)), 2, 1,
            {{QStringLiteral("ProductNumber4"), product}, {QStringLiteral("Adults"), 2}, {QStringLiteral("Children1"), 1}});
    Link(CaseLine, CaseReference, 1);
    TProductCoreFX::GetUsedPaxOnProduct(QStringLiteral("-4"), product, 0, day, IncDay(day, 1), available, usedRooms, maxPax,
                                        maxRooms);
    EXPECT_EQ(usedRooms, rooms + 2);
    EXPECT_EQ(available, 500 - persons - 6);
    TProductCoreFX::GetUsedPaxOnProduct(QStringLiteral("-4"), product, CaseLine, day, IncDay(day, 1), available, usedRooms,
                                        maxPax, maxRooms);
    EXPECT_EQ(usedRooms, rooms);
    Execute(QStringLiteral("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber = :R"), {{QStringLiteral("R"), CaseReference}});
    TProductCoreFX::GetUsedPaxOnProduct(QStringLiteral("-4"), product, 0, day, IncDay(day, 1), available, usedRooms, maxPax,
                                        maxRooms);
    EXPECT_EQ(usedRooms, rooms);
}

// Hall lines of a product: the persons at the fullest moment of the span.
TEST_F(ProductPriceCalculationTest, UsedCapacityOfAHallProduct)
{
    AddProduct(CaseProduct, {{QStringLiteral("MaxPax"), 100}});
    AddHead(CaseReference);
    AddGuest(CaseReference, 1, QStringLiteral("20300101"), QStringLiteral("20300101"));
    AddHead(CaseReference + 1);
    AddGuest(CaseReference + 1, 1, QStringLiteral("20300101"), QStringLiteral("20300101"), 7);
    struct {
        int Reference;
        const char* From;
        const char* To;
        int Adults;
    } const hallLines[] = {
        {CaseReference, "09:00", "12:00", 20},
        {CaseReference, "11:00", "14:00", 30},
        {CaseReference, "13:00", "17:00", 15},
        {CaseReference + 1, "09:00", "17:00", 40},   // cancelled
    };
    int n = 0;
    for (const auto& h : hallLines)
        Insert(QStringLiteral("ReservationConferenceLine"),
               {{QStringLiteral("ReservationConfLineNumber"), CaseLine + n++}, {QStringLiteral("ReferenceNumber"), h.Reference},
                {QStringLiteral("ProductNumber"), CaseProduct}, {QStringLiteral("ArrivalDate"), QStringLiteral("20300101")},
                {QStringLiteral("ArrivalTime"), QString::fromLatin1(h.From)}, {QStringLiteral("DepartureDate"), QStringLiteral("20300101")},
                {QStringLiteral("DepartureTime"), QString::fromLatin1(h.To)}, {QStringLiteral("Adults"), h.Adults},
                {QStringLiteral("NumberOfRooms"), 1}});
    struct {
        const char* Case;
        double From;
        double To;
        int Available;
    } const cases[] = {
        {"the whole day: 11 to 12 is fullest", 8, 18, 50},
        {"the morning alone", 8, 10.5, 80},
        {"from 12: the second and third overlap", 12, 18, 55},
        {"the evening: nothing booked", 17, 20, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        int available = 0, maxPax = 0;
        TProductCoreFX::GetUsedPaxOnHallProduct(TXState::GetDefaultState(), CaseProduct, Day("20300101") + c.From / 24,
                                                Day("20300101") + c.To / 24, available, maxPax);
        EXPECT_EQ(available, c.Available);
        EXPECT_EQ(maxPax, 100);
    }
}

}   // namespace
