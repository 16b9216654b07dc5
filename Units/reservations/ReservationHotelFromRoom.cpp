// The hotel of a guest row taken from the room types its room lines book: with mixed
// resources a reservation's rows may stay in other hotels than its head.
#include "Units/reservations/ReservationMainFX.h"

#include "Units/data/ExtQuery.h"

namespace {

// The first row's first column of a select grouped by hotel, and whether that group
// counted any line.
int FirstGroup(const QString& ASQL, int aReferenceNumber, int aGuestNumber, bool& AnyRecords)
{
    TExtQuery query;
    query.SelectSQL().Add(ASQL);
    query.CreateSQL();
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    query.Open();
    AnyRecords = !query.IsEmpty() && query.Fields(1)->AsInteger() > 0;
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}

const QString FromGuestRowLines = QStringLiteral(
    "FROM Reservations r WITH (NOLOCK) "
    "INNER JOIN ReservationRoomLineXtab rlx WITH (NOLOCK) ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = r.GuestNumber "
    "INNER JOIN ReservationRoomLine rl WITH (NOLOCK) ON rl.LineNumber = rlx.LineNumber "
    "INNER JOIN RoomTypes rt WITH (NOLOCK) ON rt.RoomTypeNumber = rl.BookedTypeNumber ");
const QString ThisGuestRow = QStringLiteral("WHERE r.ReferenceNumber = :ReferenceNumber AND r.GuestNumber = :GuestNumber ");

}   // namespace

int TReservationMainFX::GetHotelNumberFromRoom(int aReferenceNumber, int aGuestNumber, bool& AnyRecords)
{
    return FirstGroup(QStringLiteral("/*TReservationMainFX.GetHotelNumberFromRoom*/SELECT rt.HotelNumber, COUNT(*) ") + FromGuestRowLines +
                          ThisGuestRow + QStringLiteral("GROUP BY rt.HotelNumber"),
                      aReferenceNumber, aGuestNumber, AnyRecords);
}

int TReservationMainFX::GetHotelCustomerNumberFromRoom(int aReferenceNumber, int aGuestNumber, bool& AnyRecords)
{
    return FirstGroup(QStringLiteral("/*TReservationMainFX.GetHotelCustomerNumberFromRoom*/SELECT c.CustomerNumber, COUNT(*) ") +
                          FromGuestRowLines + QStringLiteral("INNER JOIN Customer c WITH (NOLOCK) ON rt.HotelNumber = c.HotelNumber ") +
                          ThisGuestRow + QStringLiteral("GROUP BY c.CustomerNumber"),
                      aReferenceNumber, aGuestNumber, AnyRecords);
}
