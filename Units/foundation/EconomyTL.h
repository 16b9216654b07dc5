#pragma once
// Economy types that lower layers pass around: payment kinds, account kinds and the selection of
// folio postings the economy part builds while the user works on posting lines.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"
#include "Platform/rtl/StringList.h"

#include <QString>

#include <array>

// Stored as the ordinal on payment rows (0 on sale rows).
enum class TPaymentType {
    ptNotDefined,
    ptLedger,
    ptVoucher,
    ptCash,
    ptCreditCard,
    ptTransfer,
    ptCurrency,
    ptOther,
    ptSMS,
    ptTips,
    ptCheckInDeposit,
    ptWantedDeposit,
    ptReceivedDeposit,
    ptExpenses,
    ptCreditor,
    ptGiftCertificateRedeem,
    ptGiftCertificateCancel,
    ptGiftCertificateIssue,
    ptChargeCard,
    ptAccountReceivable,
    ptNoCredit,
    ptBonus
};
using TPaymentTypeSet = Set<TPaymentType>;
// The same set under the name the folio totals and counts take it by.
using TSetOfPaymentTypes = TPaymentTypeSet;
constexpr int PaymentTypeCount = int(TPaymentType::ptBonus) + 1;
// Display names of the payment kinds, by ordinal; fixed, not translated.
extern const std::array<QString, PaymentTypeCount> PaymentTypeText;
// The enumerator names ("ptCash"), by ordinal, as log entries write a payment kind.
extern const std::array<QString, PaymentTypeCount> PaymentTypeNames;
// The cash payment kinds. Statements that keep cash payments only read this process-wide
// set; nothing assigns it, so it stays empty and they keep every payment.
using TCashPaymentTypeSet = TPaymentTypeSet;
extern TCashPaymentTypeSet CashPaymentTypes;

// The kinds of bookkeeping account; AccountTypeTexts (AccountKL) names them.
enum class TAccountType {
    atNotDefined,
    atStock,
    atVAT,
    atWare,
    atPayment,
    atDebitor,
    atPackageDebitor,
    atDiff,
    atWantedDeposit,
    atReceivedDeposit,
    atForfaitRevenue,
    atForfaitRebooked,
    atAccountReceivable
};

// What a deposit posting does; the posting manager turns it into a payment kind and a sign.
enum class TDepositChargeType {
    dctNotDefined,
    dctDeposit,
    dctWantedDeposit,
    dctReceivedDeposit,
    dctCancelWantedDeposit,
    dctCancelReceivedDeposit
};

// Which owner postings a budget counts.
enum class TOwnerExtraType { oetAll, oetOnlyExtraCharge };

// The part of a posting that a move or a deletion takes away; both zero: the whole posting.
struct TMoveDeleteActionInfo {
    int ReductionPieces = 0;
    Currency ReductionPrice;
};

// What the ware text of a payment on account names of the payer.
enum class TLedgerPaymentInfo { lpiNone, lpiPhone, lpiCustomer, lpiPhoneAndCustomer, lpiCustomerName };
// Display names, by ordinal; fixed, not translated.
extern const std::array<QString, int(TLedgerPaymentInfo::lpiCustomerName) + 1> LedgerPaymentInfoText;

// What a ware text on a folio names of the payer; only vpiVoucher adds the booking's voucher.
enum class TVoucherPaymentInfo { vpiNone, vpiPhone, vpiCustomer, vpiPhoneAndCustomer, vpiVoucher, vpiCustomerName };
// Display names, by ordinal; fixed, not translated.
extern const std::array<QString, int(TVoucherPaymentInfo::vpiCustomerName) + 1> VoucherPaymentInfoText;

// How a customer's credit limit is kept: an amount, a yes/no flag, or not at all.
enum class TCreditMaxTypes { cmtMoney, cmtBool, cmtUnused };

enum class TTraverseModeTransaction {
    tmNone,
    tmMove,
    tmDelete,
    tmBasic,
    tmSelectAllUnChecked,
    tmUnselectAll,
    tmSelectedLedgerVoucher,
    tmSelectedReceiveDeposit,
    tmSelectionProperties,
    tmSplitCalc,
    tmRealDelete,
    tmReceipt
};

class TSelectedProperties : public TObject {
public:
    TSelectedProperties() { Clear(); }

    // SourceFolioNumber, SplitTotal and TraverseMode keep their values.
    void Clear();

    bool EqualPieces = true;
    TPaymentTypeSet PaymentTypeSet;
    int Pcs = 0;
    double Price = 0;
    int ReductionCount = 0;
    bool Result = false;
    int SenderFolioNumber = 0;
    int SourceFolioNumber = 0;
    int SplitTotal = 0;
    QString Text;
    TStringList Items;   // the selected transaction numbers, one per line
    TTraverseModeTransaction TraverseMode = TTraverseModeTransaction::tmNone;
    bool SplitEnabled = true;
};
