// Product maintenance on the small demo hotel: shortening a product against its bookings, the
// copies of day prices from a month, a week and a weekday over four weeks, the removal of old
// deleted products and the rate levels of sub-products.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Units/foundation/ReservationTL.h"
#include "Units/products/ProductFX.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ProductMaintenanceTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(Manager);
        const TDbResultSet rows = Query(S("SELECT SystemDate FROM System"));
        ASSERT_FALSE(rows.Rows.isEmpty());
        Today = QDate::fromString(rows.Rows.first().at(0).AsString(), S("yyyyMMdd"));
        ASSERT_TRUE(Today.isValid());
        const TDbResultSet types = Query(S("SELECT RoomTypeNumber FROM RoomTypes ORDER BY RoomTypeNumber"));
        for (int i = 0; i < 2 && i < types.RowCount(); ++i)
            RoomTypes << int(types.Value(i, 0).AsInteger());
        ASSERT_EQ(RoomTypes.size(), 2);
    }

    static QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
    static TDateTime At(const QDate& ADay) { return DateTimeFromQDate(ADay); }

    // A product of the case priced from AFrom to ATo in two room types; the price of a day
    // tells its day and room type apart.
    int AddPricedProduct(const QDate& AFrom, const QDate& ATo, bool ADeleted = false)
    {
        const int number = QueryInt(S("SELECT MAX(ProductNumber) + 1 FROM Products"));
        Execute(S("INSERT INTO Products (ProductNumber, ProductName, DayProduct, FixedPrice, PriceOverWrite, MarkAsDeleted, ProductDate, ProductEndDate) "
                  "VALUES (:N, :T, 0, 0, 0, :D, :S, :E)"),
                {{S("N"), number}, {S("T"), QStringLiteral("Case %1").arg(number)}, {S("D"), ADeleted ? 1 : 0},
                 {S("S"), Day8(AFrom)}, {S("E"), Day8(ATo.addDays(1))}});
        for (QDate d = AFrom; d <= ATo; d = d.addDays(1))
            for (const int type : std::as_const(RoomTypes))
                Execute(S("INSERT INTO ProductPrice (ProductNumber, RoomtypeNumber, DateStamp, AdultPrice1, AdultPrice2) "
                          "VALUES (:N, :R, :D, :P, :Q)"),
                        {{S("N"), number}, {S("R"), type}, {S("D"), Day8(d)},
                         {S("P"), double(d.toJulianDay() % 1000) + type / 100.0}, {S("Q"), double(d.day())}});
        return number;
    }

    QString LastPrice(int AProduct) const
    {
        return Query(S("SELECT MAX(DateStamp) FROM ProductPrice WHERE ProductNumber = :P"), {{S("P"), AProduct}}).Value(0, 0).AsString();
    }

    QDate Today;
    QList<int> RoomTypes;
};

TEST_F(ProductMaintenanceTest, ChangeEndDateAgainstBookings)
{
    // A confirmed room line of the demo departing on the 20th of a coming month carries the
    // case's product in its fourth product column.
    const QDate twentieth = QDate(Today.year(), Today.month(), 20).addMonths(2);
    const int product = AddPricedProduct(Today.addDays(-3), twentieth.addDays(10));
    const TDbResultSet line = Query(
        S("SELECT TOP 1 x.LineNumber, r.ReferenceNumber, r.GuestNumber FROM ReservationRoomLineXtab x JOIN Reservations r "
          "ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber WHERE r.Status = :S ORDER BY x.LineNumber"),
        {{S("S"), int(TReservationStatus::rsConfirmed)}});
    ASSERT_EQ(line.RowCount(), 1);
    const TDbParams lineParams{{S("L"), line.Value(0, 0)}, {S("P"), product}, {S("D"), Day8(twentieth)},
                               {S("R"), line.Value(0, 1)}, {S("G"), line.Value(0, 2)}};
    Execute(S("UPDATE ReservationRoomline SET ProductNumber4 = :P, DepartureDate = :D WHERE LineNumber = :L"), lineParams);
    TDbState* state = TXState::GetDefaultState();

    struct TCase {
        QDate End;
        bool Expected;
    };
    const TCase refused[] = {{Today.addDays(-1), false}, {twentieth.addDays(-5), false}, {twentieth, false}, {QDate(), false}};
    for (const TCase& c : refused) {
        EXPECT_EQ(TProductFX::ChangeEndDate(state, product, At(c.End)), c.Expected) << c.End.toString().toStdString();
        EXPECT_EQ(LastPrice(product), Day8(twentieth.addDays(10)));
    }
    EXPECT_FALSE(TProductFX::ChangeEndDate(state, 0, At(twentieth.addDays(1))));

    // Packet assignments that end on or after the new end go with the prices.
    Execute(S("INSERT INTO ProductPricePacket (FK_ProductNumber, FK_PacketNumber, PacketType, StartDate, EndDate) VALUES "
              "(:P, 1, 0, :S, :E1), (:P, 1, 1, :S, :E2)"),
            {{S("P"), product}, {S("S"), At(Today)}, {S("E1"), At(twentieth)}, {S("E2"), At(twentieth.addDays(5))}});
    EXPECT_TRUE(TProductFX::ChangeEndDate(state, product, At(twentieth.addDays(1))));
    EXPECT_EQ(LastPrice(product), Day8(twentieth));
    EXPECT_EQ(Query(S("SELECT ProductEndDate FROM Products WHERE ProductNumber = :P"), {{S("P"), product}}).Value(0, 0).AsString(),
              Day8(twentieth.addDays(1)));
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ProductPricePacket WHERE FK_ProductNumber = :P"), {{S("P"), product}}), 1);

    // A cancelled booking does not hold the product.
    Execute(S("UPDATE Reservations SET Status = :S WHERE ReferenceNumber = :R AND GuestNumber = :G"),
            {{S("S"), int(TReservationStatus::rsCancelled)}, {S("R"), line.Value(0, 1)}, {S("G"), line.Value(0, 2)}});
    EXPECT_TRUE(TProductFX::ChangeEndDate(state, product, At(twentieth.addDays(-5))));
    EXPECT_EQ(LastPrice(product), Day8(twentieth.addDays(-6)));

    // Without bookings a product can be shortened to the system date.
    const int free = AddPricedProduct(Today.addDays(-3), Today.addDays(5));
    EXPECT_TRUE(TProductFX::ChangeEndDate(state, free, At(Today)));
    EXPECT_EQ(LastPrice(free), Day8(Today.addDays(-1)));
}

// The three copies over four weeks: every destination day and room type equals its source
// row read by a plain select; other products and days keep their rows.
TEST_F(ProductMaintenanceTest, CopiesOverFourWeeks)
{
    // February of a coming year: its 28 days are shorter than the destination's months.
    const QDate february(Today.year() + 2, 2, 10);
    const QDate from = QDate(Today.year() + 2, 3, 1), to = from.addDays(27 + 14);
    const QDate destStart = QDate(Today.year() + 2, 3, 15), destEnd = destStart.addDays(27);
    const int product = AddPricedProduct(QDate(february.year(), 1, 1), to);
    const int untouched = AddPricedProduct(QDate(february.year(), 1, 1), to);
    const QDate monday = february.addDays(1 - february.dayOfWeek());
    constexpr int MondayAndFriday = 1 | 16;

    struct TCase {
        const char* Name;
        std::function<void(TDbState*)> Copy;
        std::function<QDate(const QDate&)> Source;   // invalid: the day keeps its own
    };
    const TCase cases[] = {
        {"month",
         [&](TDbState* s) { TProductFX::CopyMonthToPeriod(s, product, At(february), At(destStart), At(destEnd)); },
         [&](const QDate& d) { return QDate(february.year(), 2, std::min(d.day(), february.daysInMonth())); }},
        {"week",
         [&](TDbState* s) { TProductFX::CopyWeekToPeriod(s, product, At(monday), At(destStart), At(destEnd)); },
         [&](const QDate& d) { return monday.addDays(d.dayOfWeek() - 1); }},
        {"weekdays",
         [&](TDbState* s) { TProductFX::CopyWeekdaytoWeekdays(s, product, At(february), MondayAndFriday, At(destStart), At(destEnd)); },
         [&](const QDate& d) { return d.dayOfWeek() == 1 || d.dayOfWeek() == 5 ? february : QDate(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the first prices.
        Execute(S("UPDATE ProductPrice SET AdultPrice1 = (SELECT u.AdultPrice1 FROM ProductPrice u WHERE u.ProductNumber = :U AND "
                  "u.RoomtypeNumber = ProductPrice.RoomtypeNumber AND u.DateStamp = ProductPrice.DateStamp), AdultPrice2 = "
                  "(SELECT u.AdultPrice2 FROM ProductPrice u WHERE u.ProductNumber = :U AND u.RoomtypeNumber = "
                  "ProductPrice.RoomtypeNumber AND u.DateStamp = ProductPrice.DateStamp) WHERE ProductNumber = :P"),
                {{S("U"), untouched}, {S("P"), product}});
        c.Copy(TXState::GetDefaultState());
        const auto price = [&](int AProduct, const QDate& ADay, int AType) {
            const TDbResultSet r = Query(S("SELECT AdultPrice1, AdultPrice2 FROM ProductPrice WHERE ProductNumber = :P AND "
                                           "RoomtypeNumber = :R AND DateStamp = :D"),
                                         {{S("P"), AProduct}, {S("R"), AType}, {S("D"), Day8(ADay)}});
            return r.RowCount() == 1 ? QStringLiteral("%1/%2").arg(r.Value(0, 0).AsFloat()).arg(r.Value(0, 1).AsFloat())
                                     : QStringLiteral("%1 rows").arg(r.RowCount());
        };
        for (QDate d = from; d <= to; d = d.addDays(1))
            for (const int type : std::as_const(RoomTypes)) {
                const QDate source = d >= destStart && d <= destEnd ? c.Source(d) : QDate();
                EXPECT_EQ(price(product, d, type), price(untouched, source.isValid() ? source : d, type))
                    << d.toString().toStdString() << " type " << type;
            }
        EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = :P"), {{S("P"), product}}),
                  QueryInt(S("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = :P"), {{S("P"), untouched}}));
    }
}

TEST_F(ProductMaintenanceTest, DeleteOldProductsReportsItsRows)
{
    const QDate before = Today.addDays(-100);
    SetSetting(TSetting::hsReservationsDeletedBefore, Day8(before));
    const int old = AddPricedProduct(before.addDays(-20), before.addDays(-10), true);
    const int booked = AddPricedProduct(before.addDays(-20), before.addDays(-10), true);
    const int current = AddPricedProduct(before.addDays(-20), before.addDays(-10), false);
    const int recent = AddPricedProduct(before.addDays(-20), before.addDays(1), true);
    Execute(S("INSERT INTO ProductSegmentsXTab (ProductNumber, SegmentNumber) VALUES (:P, 1)"), {{S("P"), old}});
    Execute(S("INSERT INTO ProductExtended (FK_ProductNumber) VALUES (:P)"), {{S("P"), old}});
    Execute(S("INSERT INTO ProductPricePacket (FK_ProductNumber, FK_PacketNumber, PacketType, StartDate, EndDate) VALUES "
              "(:P, 1, 0, :S, :S)"),
            {{S("P"), old}, {S("S"), At(before.addDays(-20))}});
    Execute(S("UPDATE ReservationRoomline SET ProductNumber3 = :P WHERE LineNumber = (SELECT MIN(LineNumber) FROM ReservationRoomline)"),
            {{S("P"), booked}});
    const TDbParams p{{S("P"), old}};
    const int rowsOfOld = 1 + QueryInt(S("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = :P"), p) +
                          QueryInt(S("SELECT COUNT(*) FROM ProductSegmentsXTab WHERE ProductNumber = :P"), p) +
                          QueryInt(S("SELECT COUNT(*) FROM ProductExtended WHERE FK_ProductNumber = :P"), p) +
                          QueryInt(S("SELECT COUNT(*) FROM ProductPricePacket WHERE FK_ProductNumber = :P"), p) +
                          QueryInt(S("SELECT COUNT(*) FROM ProductHotelXTAB WHERE ProductNumber = :P"), p);
    const int deletedBefore = QueryInt(S("SELECT COUNT(*) FROM Products WHERE MarkAsDeleted = 1 AND (SELECT MAX(DateStamp) FROM "
                                         "ProductPrice PP WHERE PP.ProductNumber = Products.ProductNumber) < :B"),
                                       {{S("B"), Day8(before)}});

    const TDeleteInfo info = TProductFX::DeleteOldProducts(TXState::GetDefaultState(), TProgramPart::ppReports);
    EXPECT_EQ(info.Deleted, deletedBefore - 1);   // the booked one stays
    EXPECT_GE(info.TotalRowsAffected, rowsOfOld);
    for (const auto& [product, kept] : {std::pair{old, false}, {booked, true}, {current, true}, {recent, true}})
        EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM Products WHERE ProductNumber = :P"), {{S("P"), product}}), kept ? 1 : 0) << product;
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = :P"), p), 0);
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ProductPricePacket WHERE FK_ProductNumber = :P"), p), 0);
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM ProductExtended WHERE FK_ProductNumber = :P"), p), 0);

    // Nothing is left to remove the second time.
    EXPECT_EQ(TProductFX::DeleteOldProducts(TXState::GetDefaultState(), TProgramPart::ppReports).Deleted, 0);
}

TEST_F(ProductMaintenanceTest, RateLevelsOfSubProducts)
{
    const int main = AddPricedProduct(Today, Today.addDays(1));
    const int sub = AddPricedProduct(Today, Today.addDays(1));
    const int discounted = AddPricedProduct(Today, Today.addDays(1));
    const int other = AddPricedProduct(Today, Today.addDays(1));
    Execute(S("UPDATE Products SET FKRateLevelId = 7 WHERE ProductNumber = :P"), {{S("P"), main}});
    Execute(S("INSERT INTO ProductProductDiscountXTab (FK_ProductNumber, FK_ProductNumberDiscounted, PaxType, DiscountType, "
              "Discountvalue) VALUES (:M, :D, 0, 1, 10)"),
            {{S("M"), main}, {S("D"), discounted}});
    TProductFX::UpdateRateLevel(TXState::GetDefaultState(), main, sub);
    TProductFX::UpdateRateLevelOnDiscounted(TXState::GetDefaultState(), main, 9);
    const auto level = [&](int AProduct) {
        return Query(S("SELECT FKRateLevelId FROM Products WHERE ProductNumber = :P"), {{S("P"), AProduct}}).Value(0, 0);
    };
    EXPECT_EQ(level(sub).AsInteger(), 7);
    EXPECT_EQ(level(discounted).AsInteger(), 9);
    EXPECT_TRUE(level(other).IsNull());
}

}   // namespace
