#pragma once
// The database routine behind the in-house persons per day and guests by nationality reports
// (TReservationFX::InhouseAfterNation) as the embedded engine runs it in place of the suite's
// server; ReservationRoutines' start-up registers it. Read-only, on the calling session.
//
// InhouseAfterNation (AFromDate, AToDate "yyyymmdd", AStatusString, ATypeString,
// AHotelNumbers): the lists are whole numbers and are matched exactly (a list of "-1" alone
// matches nothing). Over the reservation guests (the guest rows, guest number above 0, and the
// main row of a reservation that has none, so that no person counts twice) of a listed status,
// reservation type and hotel, one row per guest and date the guest is in house: each night
// from the arrival date to the day before the departure date, inside the period. Rows come by
// date, then reference and guest number:
// - aDate: the night "yyyymmdd"; Adults, Children1, Children2 of the guest row and Pax, their
//   sum;
// - CustomerNumber: the customer (Link) of the guest's address, 0 when none;
// - Link: the owner customer of the room of the guest's first room line, 0 when none;
// - GroupNumber: the country group of the address's country; Null when it has none.

namespace InhouseAfterNationRoutines {

// Registers the routine with the engine.
void Register();

}   // namespace InhouseAfterNationRoutines
