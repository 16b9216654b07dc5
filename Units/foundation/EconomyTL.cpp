#include "Units/foundation/EconomyTL.h"

TCashPaymentTypeSet CashPaymentTypes;

const std::array<QString, PaymentTypeCount> PaymentTypeText = {
    QStringLiteral("NotDefined"),        QStringLiteral("Ledger"),           QStringLiteral("Voucher"),
    QStringLiteral("Cash"),              QStringLiteral("CreditCard"),       QStringLiteral("Transfer"),
    QStringLiteral("Currency"),          QStringLiteral("Other"),            QStringLiteral("SMS"),
    QStringLiteral("Cash+"),             QStringLiteral("Checkin deposit"),  QStringLiteral("Wanted deposit"),
    QStringLiteral("Received deposit"),  QStringLiteral("Expenses"),         QStringLiteral("Creditor"),
    QStringLiteral("Gift Cert. Redeem"), QStringLiteral("Gift Cert. Cancel"), QStringLiteral("Gift Cert. Issue"),
    QStringLiteral("Velkado Payment Card"), QStringLiteral("Acc. Receivable"), QStringLiteral("No credit"),
    QStringLiteral("Bonus")};

const std::array<QString, int(TLedgerPaymentInfo::lpiCustomerName) + 1> LedgerPaymentInfoText = {
    QStringLiteral("None"), QStringLiteral("Phone"), QStringLiteral("Customer"), QStringLiteral("Phone and customer"),
    QStringLiteral("Customer name")};

const std::array<QString, int(TVoucherPaymentInfo::vpiCustomerName) + 1> VoucherPaymentInfoText = {
    QStringLiteral("None"),    QStringLiteral("Phone"),        QStringLiteral("Customer"), QStringLiteral("Phone and customer"),
    QStringLiteral("Voucher"), QStringLiteral("Customer name")};

void TSelectedProperties::Clear()
{
    ReductionCount = 0;
    Pcs = 0;
    EqualPieces = true;
    Price = 0;
    Text.clear();
    Items.Clear();
    PaymentTypeSet.Clear();
    SenderFolioNumber = 0;
    Result = false;
    SplitEnabled = true;
}

const std::array<QString, PaymentTypeCount> PaymentTypeNames = {
    QStringLiteral("ptNotDefined"), QStringLiteral("ptLedger"), QStringLiteral("ptVoucher"),
    QStringLiteral("ptCash"), QStringLiteral("ptCreditCard"), QStringLiteral("ptTransfer"),
    QStringLiteral("ptCurrency"), QStringLiteral("ptOther"), QStringLiteral("ptSMS"),
    QStringLiteral("ptTips"), QStringLiteral("ptCheckInDeposit"), QStringLiteral("ptWantedDeposit"),
    QStringLiteral("ptReceivedDeposit"), QStringLiteral("ptExpenses"), QStringLiteral("ptCreditor"),
    QStringLiteral("ptGiftCertificateRedeem"), QStringLiteral("ptGiftCertificateCancel"),
    QStringLiteral("ptGiftCertificateIssue"), QStringLiteral("ptChargeCard"), QStringLiteral("ptAccountReceivable"),
    QStringLiteral("ptNoCredit"), QStringLiteral("ptBonus")};
