#pragma once
// The database routines of the reservation addresses as the embedded engine runs them in
// place of the suite's server; ReservationRoutines' start-up registers them. They run on the
// calling session, inside its transaction.
//
// - ReservationAddressAnonymize (AHotelCustomerNumber, AMainHotel): the addresses marked
//   DoAnonymize and not yet AddressAnonymized on the hotel's reservations (every hotel's
//   with AMainHotel) lose their personal columns; LASTNAME, which may not be empty, becomes
//   AnonymizedLastName; AddressAnonymized is set and AnonymizeDate is now.
// - dbo.GetGuestInstructorRoles (ReferenceNumber, GuestNumber): the names of the instructor
//   category groups (types 4 and 9 to 13) linked to the customer of the guest row's guest
//   address, by name, joined by ", "; '' when none.

#include <QString>

namespace ReservationAddressRoutines {

// What an anonymised address keeps as its (required) last name.
inline const QString AnonymizedLastName = QStringLiteral("Anonymized");

void Register();

}   // namespace ReservationAddressRoutines
