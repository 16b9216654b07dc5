// The vacant rooms and the booking status of the demo hotel against plain SQL counts.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

class TVacantRoomsTest : public TAvailabilityTest {};

TEST_F(TVacantRoomsTest, VacantAndSoldAddUpToTheRoomsOfEachTypeOnEveryDay)
{
    SetSetting(TSetting::hsOOSDecreaseVacantRooms, QStringLiteral("1"));
    const QDate today = FDemo->Options().Today;
    const QDate first(today.year(), today.month(), 1);
    TRoomBookingStatusParams params;
    params.StartDate = DateTimeFromQDate(first.addMonths(1).addDays(-1));   // swapped on purpose
    params.EndDate = DateTimeFromQDate(first);
    params.HotelNumber = Hotel;
    params.CalculateOccupied = true;
    TVacantRoomsFX fx;
    fx.OpenVacantBetweenDates(params);
    const int types = Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel));
    ASSERT_GT(types, 0);
    EXPECT_EQ(fx.Client()->RecordCount(), first.daysInMonth() * types);
    int soldSeen = 0, blockedSeen = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
        const QString day = ReservationSQL::Date8(fx.DateStamp());
        const int type = fx.RoomTypeNumber();
        SCOPED_TRACE(QStringLiteral("%1 type %2").arg(day).arg(type).toStdString());
        const int rooms = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE RoomTypeNumber = %1").arg(type));
        EXPECT_EQ(fx.VacantOrig() + fx.SoldOrig() + fx.OutOfOrder() + fx.OutForService() + fx.Occupied(), rooms);
        EXPECT_EQ(fx.SoldOrig(), SoldBySQL(type, day));
        EXPECT_EQ(fx.Vacant(), fx.VacantOrig());
        EXPECT_EQ(fx.Sold(), fx.SoldOrig());
        EXPECT_EQ(fx.IsSubRoomType(), Count(QStringLiteral("SELECT ISNULL(ParentRoomTypeNumber, 0) FROM RoomTypes "
                                                          "WHERE RoomTypeNumber = %1").arg(type)) > 0);
        soldSeen += fx.SoldOrig();
        blockedSeen += fx.OutOfOrder() + fx.OutForService() + fx.Occupied();
    }
    // The month is not empty: the sums above compared real bookings and blocks.
    EXPECT_GT(soldSeen, 0);
    EXPECT_GT(blockedSeen, 0);
}

}   // namespace
