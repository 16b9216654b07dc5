// The month grid of the price plan over the demo's room-type differentials and their update
// log: one row a day with the day's differential and the newest base price set for rooms and
// for beds, compared with plain selects.
#include "tests/Units/availability/AvailabilityTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/productcore/ProductPriceFX.h"

#include <QSet>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class ProductMonthPricesTest : public TAvailabilityTest {
protected:
    // The differential a day shows for rooms: its own, else the default.
    QString DifferentialOf(TDateTime ADay) const
    {
        const TDbResultSet own = Query(S("SELECT d.Name FROM RoomTypeDifferentialPerDate p JOIN RoomTypeDifferential d "
                                         "ON d.Id = p.FK_RoomTypeDifferentialId WHERE p.ShowRoomOption = 0 AND p.DateStamp = :D"),
                                       {{S("D"), TDbValue(ADay)}});
        if (own.RowCount() > 0)
            return own.Value(0, 0).AsString();
        return Query(S("SELECT Name FROM RoomTypeDifferential WHERE DifferentialType = 0 AND IsDefault = 1")).Value(0, 0).AsString();
    }
    // The base price of the newest update-log row of the option that covers the day; Null when none does.
    TDbValue NewestBasePrice(TDateTime ADay, int AOption) const
    {
        const TDbResultSet rows = Query(S("SELECT BasePrice, FromDate, EndDate FROM RoomTypeDifferentialUpdateLog "
                                          "WHERE ShowRoomOption = :O ORDER BY DateStamp DESC, rtdulId DESC"),
                                        {{S("O"), AOption}});
        for (int i = 0; i < rows.RowCount(); ++i)
            if (double(DateOf(rows.Value(i, 1).AsDateTime())) <= double(ADay) &&
                double(DateOf(rows.Value(i, 2).AsDateTime())) >= double(ADay))
                return rows.Value(i, 0);
        return TDbValue::Null();
    }
};

TEST_F(ProductMonthPricesTest, EachDayShowsItsDifferentialAndTheNewestBasePrices)
{
    // A month around the system date: the base price for rooms was raised from today on.
    const QDate from = Today().addDays(-10), to = Today().addDays(20);
    TProductPriceFX month;
    month.SelectForMonthTabPrice(Date(from), Date(to));
    month.Open();
    QList<QDate> days;
    QSet<QString> names;
    QSet<double> roomPrices;
    for (month.First(); !month.Eof(); month.Next()) {
        const TDateTime day = month.FieldByName(S("IndvDate"))->AsDateTime();
        const QDate date = QDateFromDateTime(day);
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        days << date;
        const QString name = month.FieldByName(S("rtdRoomName"))->AsString();
        EXPECT_EQ(name, DifferentialOf(day));
        names << name;
        // ISO week numbers stand on Mondays only.
        EXPECT_EQ(month.FieldByName(S("IndvWeekNo"))->AsString(),
                  date.dayOfWeek() == 1 ? QString::number(date.weekNumber()) : QString());
        const struct {
            const char* Field;
            int Option;
        } prices[] = {{"LastBasePriceRoom", 0}, {"LastBasePriceBed", 1}};
        for (const auto& p : prices) {
            const TDbValue expected = NewestBasePrice(day, p.Option);
            const TField* field = month.FieldByName(S(p.Field));
            ASSERT_EQ(field->IsNull(), expected.IsNull()) << p.Field;
            if (!expected.IsNull())
                EXPECT_EQ(field->AsCurrency(), expected.AsCurrency()) << p.Field;
        }
        roomPrices << month.FieldByName(S("LastBasePriceRoom"))->AsFloat();
    }
    ASSERT_EQ(days.size(), from.daysTo(to) + 1);
    EXPECT_EQ(days.first(), from);
    EXPECT_EQ(days.last(), to);
    // Both differentials and both room base prices occur in the month.
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(roomPrices.size(), 2);
}

}   // namespace
