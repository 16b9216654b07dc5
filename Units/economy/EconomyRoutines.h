#pragma once
// The database routines of folios and postings that the reports read, as the embedded
// engine runs them in place of the suite's server. Start-up registers them before the first
// connection. They compute; only ChargeAndCalcCancellationFee with a user posts.
//
// Scalar function (called as dbo.Name; it reads through the calling session):
// - GetFolioBalance (FolioNumber): what the folio's guest owes: its sales lines shown on the
//   bill less its payments shown on the bill (the folio view's TotalPrice, PostingWriter.h),
//   lines moved away or deleted left out; 0 for a folio without lines.
// - GetTransactionCount (FolioNumber, ReferenceNumber, GuestNumber, Printed, Behind): the
//   number of posting lines, moved and deleted ones left out, of the folio (FolioNumber above
//   0) or else of the folios of the reservation (ReferenceNumber above 0; of the guest's
//   folios for a GuestNumber of 0 or more); 0 when neither is given. Behind 1 counts the
//   counter-lines, 0 the lines shown on the bill; Printed 1 keeps the lines on a receipt,
//   0 those on none, NULL both.
// - GetBalance (ReferenceNumber, GuestNumber): the sum of GetFolioBalance over the guest's
//   folios, over every folio of the reservation for GuestNumber 0.
// - GetFolioBalanceByReference (ReferenceNumber, GuestNumber, Wares): the same over the
//   lines of the listed ware numbers only (a comma list; anything but numbers raises).
// - GetBalanceAddressType (ReferenceNumber, GuestNumber, AddressType): the same over the
//   folios billed to an address of that kind of the reservation guest.
//
// Table function:
// - GetTaxSpecReceipt (FolioNumber, PkInvoice): per VAT percentage (TaxPercent) of a bill's
//   shown, active sale and transfer lines their VAT (Tax), net (PriceXTax) and gross (Price)
//   amounts, pieces counted, a transfer's wares at their own percentages; the bill's lines
//   are chosen as the itemisation chooses them (TransactionFX.h).
// - GetBalanceReceipt (FolioNumber, PkInvoice): one row, Price (gross) and Tax of those lines.
// - BonusPointReport (Customers, BeginDate, EndDate, Unused, Hotels, ManualWaresOnly,
//   IncludeExpired): the bonus points spent, one row per shown, active sale line of a ware
//   whose BonusPointsMinus is above 0 on a folio billed to a customer (the folio's address
//   linked to Customer): DateStamp, FolioNumber, Pieces, WareName, Price (of one piece),
//   CustomerNumber, CustomerName ("first last"), TotalPrice and BonusPointsTotal
//   (BonusPointsMinus times Pieces; a reversed line gives them back, both negative).
//   Customers and Hotels are comma lists of numbers, empty for all (anything else raises);
//   the days are "yyyymmdd" or empty for an open end. The points of spending are set per
//   ware by hand and never expire, so ManualWaresOnly and IncludeExpired leave the rows as
//   they are; Unused is taken and ignored.
//
// Scalar function GetTaxAmount (TransactionNumber): the VAT of the line's posting on its
// folio, negative for a line of negative pieces; NULL for no such line.
//
// The view TFolioTransactionsView that the reports read is made with the tables
// (Units/schema/SchemaViews.h).
//
// Procedures (GetTransactions and GetTransactionNew: ReceiptContentRoutines.h):
// - GetTotalCheckFolio (Folio, PkInvoice): one row Front (the folio's shown lines), Behind
//   (the other lines of the same postings, signed so that whole postings give equal
//   figures), XTax and Tax (Behind's net and VAT lines); PkInvoice above 0 keeps the
//   postings whose shown line is on that receipt.
// - ChargeAndCalcCancellationFee (ReferenceNumber, GuestNumber, in/out TotalAmount,
//   in/out CancellationFeeAmount, FK_Department, UserIDNumber, CountryNumber,
//   AllGuestNumbers, FirstAddressNumber, IgnoreReservationStatuses, CalcCancelledRes,
//   IncludeOutOfHouse): TotalAmount is the total price of the reservation row (of every row
//   with AllGuestNumbers) with its hall lines and its extras; CancellationFeeAmount is that
//   total times the row's CancellationPercent. Cancelled and no-show rows count only with
//   CalcCancelledRes; unless IgnoreReservationStatuses, departed rows count only with
//   IncludeOutOfHouse. With a UserIDNumber above 0 a CancellationFeeAmount above 0 is also
//   posted on the guest's main folio with the cancellation-fee ware, once
//   (PostingProcedures::PostCancellationFee); with -1, as every report passes, nothing is
//   written.
//
#include "Platform/database/DbValue.h"

#include <QList>
#include <QStringList>

class TDbSession;

namespace EconomyRoutines {

TDbValue GetFolioBalance(TDbSession& ASession, const QList<TDbValue>& AArgs);
TDbValue GetTransactionCount(TDbSession& ASession, const QList<TDbValue>& AArgs);
TDbValue GetBalance(TDbSession& ASession, const QList<TDbValue>& AArgs);
TDbValue GetFolioBalanceByReference(TDbSession& ASession, const QList<TDbValue>& AArgs);
TDbValue GetBalanceAddressType(TDbSession& ASession, const QList<TDbValue>& AArgs);

class TUnitController {
public:
    // Registers the functions and the procedure with the engine.
    static void Initialization();
    static void Finalization();
};

}   // namespace EconomyRoutines
