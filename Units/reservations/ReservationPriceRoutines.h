#pragma once
// The database routines of a reservation's prices and rates as the embedded engine runs them
// in place of the suite's server; ReservationRoutines' start-up registers them. They run on
// the calling session, inside its transaction.
//
// - GetTotalPriceFromReservation (ReferenceNumber, GuestNumber, FirstAddressNumber,
//   IgnoreStatus, IncludeOutOfHouse): one row TotalPrice, the stay's total of the guest row:
//   a main row (guest 0) by the totals of its room lines, a guest row by its own total, each
//   plus the totals of the row's hall lines (GuestNo, Null as 0). A cancelled or no-show row
//   counts only with IgnoreStatus, a departed one only with IncludeOutOfHouse; otherwise
//   the total is 0. FirstAddressNumber narrows nothing here: every address pays the stay.
// - GetCancellationFeeFromReservation (ReferenceNumber, GuestNumber, FirstAddressNumber,
//   IgnoreStatus): one row Fee, the row's cancellation share as SelectReservationTotalPrice
//   counts it: CancellationPercent percent of the row's TotalPrice when the fee ware is
//   priced in percent, else CancellationPercent as an amount. Departed rows and, without IgnoreStatus, cancelled
//   and no-show rows give 0.
// - GetProvisionRateNEW (AReferenceNumber, AGuestNumber, ASplitBillNumber, AUserIdNumber;
//   out AProvisionRate): the PROVISIONRATE of the row's agency address, else its agent's,
//   else its company's; 0 without any.
// - GetRoomDiscountRate (AReferenceNumber, AGuestNumber, ASplitBillNumber; out
//   ARoomDiscountRate, AAddressType): the RoomDiscountRate of the row's address of its
//   DiscountCustomerType (Null as the guest) and that type; rate 0 without such an address.
// - UpdateReservationRegistrationCardFromTemporary (ReferenceNumber, GuestNumber): what the
//   guest entered on the tablet's registration card (the newest row of the row's card in
//   ReservationRegistrationCard, which the tablet writes) goes into the row's guest address:
//   each column the card filled in (LASTNAME, FIRSTNAME, ADDRESS1, ADDRESS2, ZIPCODE, CITY,
//   COUNTRYCODE, CountryNumber, PHONE, Cell, EMAIL, DateOfBirth); then the row's cards and
//   tablet rows go. Without a card nothing changes; a row without guest address raises and
//   keeps its card. The economy's procedures
//   (GetPriceByAccountGroup4Reservation, DepositCalc, CancelDepositOnReservation) are
//   registered with its balances (Units/economy/BalanceProcedures.h).

#include <QString>

class TDbSession;

namespace ReservationPriceRoutines {

// Makes the table of the tablet's registration cards when the database lacks it: per card
// an Id, the ReferenceNumber and GuestNumber it belongs to, the guest-address columns above
// and the DateStamp of its writing.
void EnsureRegistrationCardTable(TDbSession& ASession);

// Registers the routines with the engine.
void Register();

}   // namespace ReservationPriceRoutines
