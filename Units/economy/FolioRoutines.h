#pragma once
// The database routines of folios that the cashier and the clean-up call, as the embedded
// engine runs them in place of the suite's server. Start-up registers them before the first
// connection.
//
// Procedures:
// - FindFolioNumber (ReferenceNumber, GuestNumber, UserIDNumber, WareNumber, SplitbillNumber,
//   CreateNewFolioIfNotExists, FirstAddressNumber, TableReservationNumber, out FolioNumber):
//   the open folio a posting goes on. For a table booking (TableReservationNumber above 0)
//   the booking's first open folio. Otherwise the reservation guest's: when the split bill
//   gives the ware's group to an address kind (SplitBillWaregroupXTab.GuestType), the open
//   folio billed to the guest's address of that kind; else the guest's first open main
//   folio. When there is none and CreateNewFolioIfNotExists is set, a new open folio of the
//   reservation's hotel, billed to the address of that kind or else to FirstAddressNumber (a
//   table booking's folio sits at the booking's tables and chairs); 0 otherwise.
// - DeleteOldFolios (DeletedFrom): deletes the closed folios without lines whose guest row
//   departed, was cancelled or did not show, and that nothing else refers to (no split, no
//   card, table, group, kitchen or channel row); one row Deleted, TotalRowsAffected,
//   TimeSpent.
//
// Scalar function:
// - BonusPointMAxSpending (FolioNumber): the bonus points the customer of the folio's card
//   may still spend (the sum of the customer's bonus entries, never below 0); 0 for a folio
//   without a card that belongs to a customer.

class TDbSession;

namespace FolioRoutines {

// A new open folio of the reservation's guest row billed to AAddress (0: none) at AHotel (0:
// none); its number.
int NewFolio(TDbSession& ASession, int AReference, int AGuest, int AAddress, int AHotel);
// The hotel customer number of the reservation's head; 0 when there is none.
int ReservationHotel(TDbSession& ASession, int AReference);

class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};

}   // namespace FolioRoutines
