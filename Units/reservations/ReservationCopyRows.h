#pragma once
// The rows of one reservation written again under new numbers: the head, the guest rows,
// their notes, addresses and address links, room lines and links, and hall lines. The copy
// routines of the engine share it, whether they copy within the database (a reservation or
// guest given a new reservation number) or into another database of the installation.
//
// Addresses are numbered from the first address number and room lines, then hall lines,
// from the first line number, each in the order of the old numbers.
#include "Platform/database/DbEngine.h"
#include "Units/foundation/SystemTL.h"

#include <QList>

namespace ReservationCopyRows {

// Every guest row of the reservation.
constexpr int AllGuests = -1;

// Which rows are copied.
struct TSource {
    int Reference = 0;
    // AllGuests, or one guest row together with the main row (guest 0).
    int Guest = AllGuests;
    // One guest: only the guest's own address links, room-line links and hall lines go with
    // it, and the new main row is linked to them as well; otherwise the main row's go too.
    bool GuestLinksOnly = false;
};

// The old numbers of what is copied, each list in ascending order.
struct TSelection {
    QList<int> Guests;
    QList<int> Addresses;
    QList<int> Lines;
    QList<int> Halls;
};

// What the copy gets.
struct TTarget {
    int Reference = 0;
    int FirstAddress = 0;
    int FirstLine = 0;
    // The copied guest's new number; -1 keeps it.
    int Guest = -1;
    // Rooms and halls of another database's hotel: the copied lines leave them open.
    bool OpenRoomsAndHalls = false;
};

// The rows ASource names in the database of ASession; no guest rows when the reservation
// (or the guest) does not exist.
TSelection Select(TDbSession& ASession, const TSource& ASource);

// Writes the selected rows of AFrom into AInto (the same session or another database's)
// under the target's numbers; raises at the first row that cannot be written.
void Write(TDbSession& AFrom, TDbSession& AInto, const TSource& ASource, const TSelection& ASelection, const TTarget& ATarget);

// The first number of a block of ACount drawn from the series in ASession's database (of
// the hotel, for a series kept per hotel); 0 for no numbers.
int DrawBlock(TDbSession& ASession, TIdentityType AType, int ACount, int AHotelNumber = -1);

}   // namespace ReservationCopyRows
