// The reservation manager books a hall line only where the hall manager's own check, started
// with the conference units, finds the hall free: a demo booking's period is refused, a free
// one is booked.
#include "tests/Units/reservationmanager/ReservationManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

class TReservationMXHallCheckTest : public TReservationManagerTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
};

TEST_F(TReservationMXHallCheckTest, AnOverlappingHallLineIsRefusedAndAFreePeriodIsBooked)
{
    // A demo line of a live reservation in a hall of the demo hotel.
    const TDbResultSet demo = Query(QStringLiteral(
        "SELECT h.Number, hl.ArrivalDate, hl.ArrivalTime, hl.DepartureTime FROM ReservationConferenceLine hl "
        "JOIN ConferenceRooms h ON h.ConferenceRoomNumber = hl.ConferenceRoomNumber "
        "JOIN Reservations r ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = 0 AND r.Status NOT IN (7, 8) "
        "WHERE h.Name = 'Sal E' AND hl.ArrivalDate = hl.DepartureDate AND ISNULL(hl.TableBooking, 0) = 0 "
        "ORDER BY hl.ArrivalDate, hl.ArrivalTime"));
    ASSERT_GT(demo.RowCount(), 0);
    const int shown = demo.Value(0, 0).AsInteger();
    const TDateTime day = ReservationSQL::DateAndTime(demo.Value(0, 1).AsString(), QStringLiteral("00:00"));
    const TDateTime booked = ReservationSQL::DateAndTime(demo.Value(0, 1).AsString(), demo.Value(0, 2).AsString());
    AddHead(CaseReference);
    AddGuest(CaseReference, 0, demo.Value(0, 1).AsString(), demo.Value(0, 1).AsString());
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM ReservationConferenceLine WHERE ReferenceNumber = %1").arg(CaseReference);

    const auto book = [&](TDateTime AStart, TDateTime AEnd) {
        TDbState* state = TXState::Get(QStringLiteral("TReservationMXHallCheckTest"), nullptr, true);
        try {
            const int line = TReservationMX::CreateNewHallLine(state, CaseReference, 0, shown, 2, AStart, AEnd, QString(), 0);
            TXState::Drop(state, true);
            return line > 0 ? QStringLiteral("booked") : QStringLiteral("none");
        } catch (const Exception& e) {
            TXState::Drop(state, false);
            return e.Message();
        }
    };
    EXPECT_EQ(book(IncMinute(booked, 15), IncMinute(booked, 45)), QStringLiteral("The hall is not available at the specified time"));
    EXPECT_EQ(Count(lines), 0);
    EXPECT_EQ(book(IncHour(day, 20), IncHour(day, 21)), QStringLiteral("booked"));
    EXPECT_EQ(Count(lines), 1);
    // The line just booked holds the hall too.
    EXPECT_EQ(book(IncMinute(IncHour(day, 20), 30), IncHour(day, 22)), QStringLiteral("The hall is not available at the specified time"));
    EXPECT_EQ(Count(lines), 1);
}

}   // namespace
