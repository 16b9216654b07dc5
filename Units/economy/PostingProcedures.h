#pragma once
// The database's posting procedures beyond single charges, as the embedded engine runs them
// in place of the suite's server. Every row comes from the posting writer
// (PostingWriter.h) in the caller's transaction; PostingRoutines' start-up registers them.
// Day prices and packet lines are read as ProcedureSupport.h reads them; a packet splits a
// product's price into the wares of its lines, the product's own ware (ProcedureSupport.h)
// taking the rest, the parts of one product posting sharing a new ProductWareLinkNumber and
// the packet lines carrying their PackageNumber.
//
// - PostDays (ReferenceNumber, GuestNumber, DayProduct, PostFromDateStr, PostToDateStr,
//   UserIDNumber, FK_TurnoverDepartment, ChargeAllDayProducts, ChargeCancellationFee,
//   ChargeTables): the guest row's product for each night from PostFromDateStr to the day
//   before PostToDateStr (that day too with DayProduct) on the guest's main folio, each night
//   once: a night already holding an active posting of the product is left. A day product
//   (Products.DayProduct) is posted only with ChargeAllDayProducts; the stay packet splits
//   every night, the arrival packet the arrival night as well. ChargeCancellationFee runs
//   ChargeAndCalcCancellationFee for the row whatever its status, which posts its fee once; ChargeTables posts the guest's
//   table bookings of the period (TotalPrice, with their product's ware) not posted yet.
// - PostProduct (Note, DayProduct, ProductNumber, ProductWareNumber, PackageNumber,
//   ReferenceNumber, GuestNumber, FolioNumber, ProductPriceDate, DateType, Pieces,
//   PriceOverWritten, Price, Adults, Child1, Child2, RoomTypeNumber, BillText, UserIdNumber,
//   FK_TurnoverDepartment, CountryNumber, HotelCustomerNumber, DiscountRate, ACashDesk,
//   AChargeOnSystemDate, PackageNumber2, PackageNumber3): Pieces × Price (the day price on
//   ProductPriceDate unless PriceOverWritten), less DiscountRate percent, on FolioNumber or the guest's main folio, split by
//   the given packets into their wares; ProductWareNumber (else the product's ware) takes the
//   rest. The parts' totals sum to the price.
// - ChargeAndCalcCancellationFee (EconomyRoutines.h) computes; with a UserIDNumber above 0 it
//   here also posts a CancellationFeeAmount above 0 on the guest's main folio with the
//   cancellation-fee ware, unless that folio already holds an active posting of the ware.
// - ChargeDeparturePackageWhenErlyCheckout (ReferenceNumber, GuestNumber,
//   FK_TurnoverDepartment): when NeedDayProductDepartureCharge holds for the guest row's
//   DepartureDate, the departure packet's lines of the row's product on that day.
//   NeedDayProductDepartureCharge (reference, guest, date), scalar: 1 when the row departs on
//   the date, its room line was booked to leave later, the product has a departure packet
//   and no active line of it is posted on the guest's folios for that day; else 0.
// - OnlinePostering (Referencenumber, AGuestNumber, WareTextOverwrite, TotalPrice,
//   ACreditCardFee, Note, AOverwriteCheckForMultipleTransactions, AUserId, AOnlinePaymentId,
//   AOnlineTransactionId; out TransNrShowOnBill): a card payment of TotalPrice on the guest's
//   main folio, a fee above 0 sold as a line of the fee ware, the payment linked to its
//   OnlinePayment row (made when missing) in TransactionOnlinePaymentXtab. A transaction id
//   already linked to an active line posts nothing (TransNrShowOnBill 0) unless
//   AOverwriteCheckForMultipleTransactions.
// - OnlinePosteringExt (AWareNumber, AHotelCustomerNumber, AFolioNumber, AAmount, APieces,
//   AWareTextOverwrite, AUserIdNumber): APieces × AAmount of the ware on the folio, a payment
//   when the ware is one.
// - PostCancelBill (FkInvoice, AUserIdNumber, ACashBox, APaymentTypeCSV): the receipt's
//   CancelDate is now; its active shown payments of the listed kinds (whole numbers; anything
//   else raises) are reversed on their folio, linked to ACashBox above 0.
// - PostMissingTransaction (AGlobalTransactionNumber): a posting whose active lines do not
//   sum to 0 gets a counter-line of the difference on the difference account (atDiff) on the
//   folio of its shown line. PostMissingTransactionTotal (AFolioNumber): the same for every
//   posting of the folio.
// - PostMissingPackageTransaction (FolioNumber; out ARecordFixed): a product posting on the
//   folio (its ProductWareLinkNumber) that lacks a line of its stay packet gets the line and a
//   reduction of its own ware by the same amount, so that its total stays; ARecordFixed tells
//   whether any was written.
// - PostDepositDiff (AFolioNumber): a wanted deposit that differs from the received deposits
//   of the folio gets a wanted-deposit line of the difference. PostDepositDiffAll: the same
//   for every open folio holding deposits.
// - MoveTransactionsToOtherHotel (AGlobalTransactionNumber, AMoveToHotelCustomerNumber): every
//   line of the posting moves to the hotel.
#include "Platform/rtl/Currency.h"

class TDbSession;

namespace PostingProcedures {

void Register();
// The cancellation fee on the guest's main folio, unless that folio holds one already; the
// posting's shown line, 0 when nothing was posted.
int PostCancellationFee(TDbSession& ASession, int AReference, int AGuest, Currency AFee, int AUser, int ADepartment);

}   // namespace PostingProcedures
