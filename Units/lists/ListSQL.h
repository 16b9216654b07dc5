#pragma once
// The pieces of text that the list engine's selects share: a quoted value and one column of
// a reservation row's address of a type. The room, hall and name lists take them from here
// so that the same sub-select reads the same everywhere (the group list's address names are
// a join of their own: see GroupsList.cpp).
#include "Units/foundation/ReservationTL.h"

#include <QString>

namespace ListSQL {

// AText between single quotes, as it is: callers pass dates and times they made themselves.
QString Quoted(const QString& AText);

// The guest number a sub-select matches: the row's own, or the booking's head row.
extern const QString RowGuest;
extern const QString HeadGuest;

// "(SELECT TOP 1 <AColumn> FROM ReservationAddressXTab ... JOIN ReservationAddress ... WHERE
// ... GuestNumber = <AGuest> AND AddressType = <AType>) AS <AAs>," — one column of the first
// address of AType linked to the reservation and AGuest (in the order of the links); without
// ATop every matching address, as the company columns of the additional reservation facts ask.
QString AddressValue(const QString& AColumn, TAddressType AType, const QString& AGuest, const QString& AAs, bool ATop = true);

// The element that ends a number list so that "IN (...)" is never empty; no row has it.
extern const QString DummyElement;
// AList followed by ",-1", or "-1" alone for an empty list.
QString DummyEnded(const QString& AList);

} // namespace ListSQL
