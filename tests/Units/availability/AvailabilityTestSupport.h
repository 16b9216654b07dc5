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
#include "Units/settings/HotelSetupTX.h"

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
    // The free allotment rooms of a room type on the night of a day, by plain SQL: each line
    // of an active allotment holds its initial count and change less the rooms of the sold
    // stays booked on that allotment in that type over the night, never fewer than none.
    int FreeAllotmentBySQL(int ARoomType, const QString& ADay8) const
    {
        return Count(QStringLiteral(
                         "SELECT ISNULL(SUM(CASE WHEN Free > 0 THEN Free ELSE 0 END), 0) FROM ("
                         "  SELECT ISNULL(al.InitialCount, 0) + ISNULL(al.TotalChange, 0) - ("
                         "    SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                         "    INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                         "    INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                         "    INNER JOIN ReservationMain rm ON rm.REFERENCENUMBER = r.ReferenceNumber "
                         "    LEFT OUTER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                         "    WHERE rm.AllotmentNumber = al.AllotmentNumber AND r.ReferenceNumber > 0 AND r.Status <= :LastSold "
                         "      AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day "
                         "      AND ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber) = al.RoomTypeNumber) AS Free "
                         "  FROM AllotmentLines al INNER JOIN Allotments a ON a.AllotmentNumber = al.AllotmentNumber "
                         "  WHERE ISNULL(a.MarkAsDeleted, 0) = 0 AND ISNULL(a.Active, 0) <> 0 "
                         "    AND al.RoomTypeNumber = :Type AND al.DateStamp = :Day) lines"),
                     {{QStringLiteral("Day"), ADay8}, {QStringLiteral("Type"), ARoomType}, {QStringLiteral("LastSold"), LastSold}});
    }
    // The rooms the availability engine takes off the sold rooms of a room type and night
    // for a request that leaves allotments out: from the system date on, while vacant rooms
    // include the allotment (the general setting), the free allotment rooms; else none.
    int FreeAllotmentOffSold(int ARoomType, const QDate& ADay) const
    {
        if (!THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment) || ADay < Today())
            return 0;
        return FreeAllotmentBySQL(ARoomType, ADay.toString(QStringLiteral("yyyyMMdd")));
    }
    // The sold figure the engine shows for a room type and night of such a request.
    int EngineSoldBySQL(int ARoomType, const QDate& ADay) const
    {
        return SoldBySQL(ARoomType, ADay.toString(QStringLiteral("yyyyMMdd"))) - FreeAllotmentOffSold(ARoomType, ADay);
    }
    // The last status whose room lines hold their nights.
    static constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);

private:
    int FDelay = 0;
};
