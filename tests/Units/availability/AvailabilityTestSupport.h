#pragma once
// The demo hotel with the rooms' and the availability's database routines and units,
// signed in as its housekeeper; lock retries do not wait.
#include "tests/Units/rooms/RoomsTestSupport.h"

#include "Units/availability/AllotmentFX.h"
#include "Units/availability/db/AllotmentRoutines.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"

class TAvailabilityTest : public TRoomsTest {
protected:
    void SetUp() override
    {
        TRoomsTest::SetUp();
        FDelay = RoomBookingStatusFX::LockRetryDelayMs;
        RoomBookingStatusFX::LockRetryDelayMs = 0;
    }
    void TearDown() override
    {
        RoomBookingStatusFX::LockRetryDelayMs = FDelay;
        TRoomsTest::TearDown();
    }
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Availability; }

    QDate Today() const { return FDemo->Options().Today; }
    static TDateTime Date(const QDate& ADate) { return DateTimeFromQDate(ADate); }

    // The sold rooms of a room type on the night of a day, by plain SQL: the room lines of
    // real reservations that cover the night and are neither cancelled nor no-show (checked
    // out stays keep their nights), by the room's type, else the booked type, times their
    // number of rooms.
    int SoldBySQL(int ARoomType, const QString& ADay8) const
    {
        return Count(QStringLiteral(
                         "SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                         "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                         "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                         "LEFT OUTER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                         "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Day "
                         "  AND rl.DepartureDate > :Day AND ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber) = :Type"),
                     {{QStringLiteral("Day"), ADay8}, {QStringLiteral("Type"), ARoomType}, {QStringLiteral("LastSold"), LastSold}});
    }
    // The last status whose room lines hold their nights.
    static constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);

private:
    int FDelay = 0;
};
