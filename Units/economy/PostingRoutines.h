#pragma once
// The database's posting procedures as the embedded engine runs them in place of the suite's
// server; every row they write comes from the posting writer (PostingWriter.h), inside the
// caller's transaction. Start-up registers them before the first connection.
//
// - Postering (the request's fields, HotelCustomerNumber, ACashDesk, ...; out
//   TransNrShowOnBillOnAdd): one posting on FolioNumber, or when that is 0 on the open main
//   folio of PostOnReferenceNumber and PostOnGuestNumber, made when missing (address
//   FirstAddressNumber). By the request it is
//     a sale of Pieces × Price of WareNumber (net and VAT by the VAT number of the ware's
//       result account; no VAT without PostVAT),
//     a payment of kind Payment (the ware, else the first ware of that kind): a check-in,
//       wanted or received deposit among them, whose sign travels in its pieces,
//     a correction (Correction, MovedTransactionNumber): the corrected posting's ware sold
//       Pieces × Price again, usually negative pieces, as a posting of its own whose
//       OriginalGlobalTransactionNumber is the corrected one's,
//     a move (MovedFolioNumber, MovedTransactionNumber): the posting's lines on that line's
//       folio moved to MovedFolioNumber; with Pieces × Price not 0 only that part, reduced on
//       its folio under FirstGlobaltransactionNumber (when given) and sold on the target,
//     a transfer (ptTransfer): the amount leaves the folio for TransferToFolioNumber, or the
//       main folio of TransferToReferenceNumber and TransferToGuestNumber, both lines paired.
//   A posting of the request is numbered GlobalTransactionNumber; every other posting these
//   procedures write draws its number from the series idtGlobalTransaction
//   (DrawGlobalTransactionNumber). OriginalDate is the day of PostForDatetime (today when 0),
//   DateStamp now; the lines carry the hotel, department, user, persons and note given (a
//   move's keep the moved lines' own), and are linked to ACashDesk when it is above 0.
//   TransNrShowOnBillOnAdd: the new posting's shown line (on the target for a move).
// - PostMoveDeleteTransaction (ATransactionNumberStr, AUserIdNumber, AMovedFolioNumber,
//   AHotelCustomerNumber, AReductionPrice, AReductionPcs, ASplitCount, ACashDesk1): the
//   postings of the listed lines (the list read as whole numbers; anything else raises)
//   deleted when AMovedFolioNumber is 0, every line on every folio (a transfer from both);
//   else moved there, the lines on the listed line's folio with every column; or only the
//   reduction (AReductionPrice as one piece, else AReductionPcs pieces at the posting's
//   price), reversed on the folio and, for a move, sold on the target; or with ASplitCount
//   above 1 the posting replaced by that many equal parts on the target (its own folio for a
//   deletion). A part keeps the columns the writer leaves of the posting's shown line; a
//   transfer has no parts (that raises). A line already moved or deleted is passed over.

#include "Units/economy/PostingWriter.h"

class TDbSession;

namespace PostingRoutines {

// What the posting procedures share: the hotel's plan of accounts, what a posting takes of
// its ware, and the guest's open main folio (made when there is none).
TPostingAccounts PlanOf(TDbSession& ASession);
struct TWareFacts {
    QString Name;
    int Account = 0;
    Currency VatPercent;
};
TWareFacts WareOf(TDbSession& ASession, int AWare, bool AWithVat);
int PaymentWare(TDbSession& ASession, TPaymentType AKind);
int GuestFolio(TDbSession& ASession, int AReference, int AGuest, int AAddress, int AHotel);

class TUnitController {
public:
    static void Initialization();
    static void Finalization() {}
};

}   // namespace PostingRoutines
