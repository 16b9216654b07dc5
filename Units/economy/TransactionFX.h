#pragma once
// TTransactionFX: the data class of table Transactions, the posting lines of the folios.
// Each posting has a line shown on the bill and its counter-line; the folio selects read
// them through the database view TFolioTransactionsView (EconomyRoutines), which adds the
// line's signed amounts, payment kind, ware group and receipt.
#include "Platform/rtl/Currency.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Platform/rtl/Set.h"
#include "Units/tables/BaseTransactionsFX.h"

class TDbState;

class TTransactionFX : public TBaseTransactionsFX {
public:
    using TBaseTransactionsFX::TBaseTransactionsFX;

    // The posting lines of the reservation's folios: with AUseGuestFromFolios ynNo those
    // posted on AGuestNumber, ynYes those on AGuestNumber's folios, ynUndefined every guest's;
    // AShowOnBillFlag ynNo / ynYes keeps the counter-lines / the shown lines; a payment kind
    // other than ptNotDefined keeps only its payments (and reads the Transactions columns
    // alone). Moved and deleted lines never come. The caller opens.
    void SelectFolioByReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType, TYesNo AShowOnBillFlag,
                                      TYesNo AUseGuestFromFolios);
    // The shown, not moved or deleted lines of that payment kind on the folios of the
    // reservation's restaurant-table bookings of the guest (a booking without a guest counts
    // as guest 0). The caller opens.
    void SelectFolioByTableReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType);
    // The signed sum of the open rows (the client dataset's with AUseClient) of those payment
    // kinds (every row for the empty set): a sale counts for a debit line, against for a
    // credit line; a payment the other way round, except a transfer or a discount, which count
    // as sales. Below 0.01 either way gives 0.
    Currency CalcTotal(TPaymentTypeSet APaymentTypeSet, bool AUseClient);
    // The sum (pieces times price) of the open rows whose ware group is of one of those kinds.
    // With ALookAtDebit a debit line counts up and a credit line down, so that the payments
    // of a bill, debited there, come out positive; without it every line counts up. Moved and
    // deleted lines count only with AIncludeMovedDeleted.
    Currency Total(const Set<TWareGroupType>& AWareGroupTypes, bool ALookAtDebit, bool AIncludeMovedDeleted);

    // The number of lines of the folio (the database's GetTransactionCount): printed ones or
    // not; 0 for a folio below 1, without asking the database.
    static int Count(int AFolioNumber, bool Printed);
    // The number of lines of the reservation's folios of the guest (every guest for -1):
    // printed ones (ynYes), unprinted ones (ynNo) or both (ynUndefined); with Behind the
    // counter-lines, else the lines shown on the bill. 0 for a reference below 1. A failed
    // count gives TransactionCountFailed, which callers read as "there are postings".
    static int CountOnRes(TYesNo Printed, int AReferenceNumber, int AGuestNumber, bool Behind);
    static constexpr int TransactionCountFailed = 666;

    // Runs the database's ChargeAndCalcCancellationFee for the reservation on AState and gives
    // its total (ATotalAmount) or its cancellation fee.
    static Currency ChargeAndCalcCancellationFee(TDbState* AState, int AReferenceNumber, bool ATotalAmount, bool AIncludeOutOfHouse,
                                                 bool AIgnoreReservationStatuses, int AFirstAddressNumber, bool AAllGuestNumbers,
                                                 int ACountryNumber, int AUserIDNumber, int ADepartment, int AGuestNumber);
};
