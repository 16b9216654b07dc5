#include "Units/economy/TransactionFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Platform/rtl/Exception.h"

#include <cstdlib>

namespace {

// The ware-group kind of discounts, which count as sales.
constexpr int WareGroupDiscount = 5;

// Below a cent a total is nothing.
Currency WithoutDust(Currency AAmount)
{
    return std::llabs(AAmount.Raw()) < Currency::Scale / 100 ? Currency() : AAmount;
}

} // namespace

void TTransactionFX::SelectFolioByReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType,
                                                  TYesNo AShowOnBillFlag, TYesNo AUseGuestFromFolios)
{
    const bool payments = APaymentType != TPaymentType::ptNotDefined;
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectFolioByReferenceNumber"),
                    (payments ? QStringLiteral("SELECT Transactions.* FROM TFolioTransactionsView")
                              : QStringLiteral("SELECT TFolioTransactionsView.* FROM TFolioTransactionsView"))
                        + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN Transactions  WITH (NOLOCK) ON Transactions.TransactionNumber=TFolioTransactionsView.TransactionNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Folios  WITH (NOLOCK) ON Transactions.FolioNumber=Folios.FolioNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND Folios.Referencenumber = ") + QString::number(AReferenceNumber));
    if (AUseGuestFromFolios == TYesNo::ynNo)
        WhereSQL().Add(QStringLiteral("AND Transactions.GuestNumber = ") + QString::number(AGuestNumber));
    else if (AUseGuestFromFolios == TYesNo::ynYes)
        WhereSQL().Add(QStringLiteral("AND Folios.GuestNumber = ") + QString::number(AGuestNumber));
    if (payments)
        WhereSQL().Add(QStringLiteral("AND Transactions.Payment = ") + QString::number(int(APaymentType)));
    if (AShowOnBillFlag == TYesNo::ynNo)
        WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.ShowOnBillFlag = 0"));
    else if (AShowOnBillFlag == TYesNo::ynYes)
        WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.ShowOnBillFlag = 1"));
    WhereSQL().Add(QStringLiteral("AND TRANSACTIONS.MovedDeleted = 0"));
    WhereSQL().EndUpdate();
}

Currency TTransactionFX::CalcTotal(TPaymentTypeSet APaymentTypeSet, bool AUseClient)
{
    TDataSet& rows = AUseClient ? static_cast<TDataSet&>(*Client()) : static_cast<TDataSet&>(*this);
    // The view's layout or the plain Transactions columns.
    TField* paymentField = rows.FindField(QStringLiteral("Payment"));
    if (!paymentField)
        paymentField = rows.FieldByName(QStringLiteral("PaymentTypeNumber"));
    TField* amountField = rows.FindField(QStringLiteral("PriceOverwrite"));
    if (!amountField)
        amountField = rows.FieldByName(QStringLiteral("Amount"));
    TField* groupField = rows.FindField(QStringLiteral("WaregroupPaymentType"));
    if (!groupField)
        groupField = rows.FindField(QStringLiteral("WaregroupPayment"));
    TField* debitField = rows.FieldByName(QStringLiteral("Debit"));
    Currency total;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int payment = paymentField->AsInteger();
        if (!APaymentTypeSet.IsEmpty() && !APaymentTypeSet.Contains(TPaymentType(payment)))
            continue;
        const bool discount = groupField && !groupField->IsNull() && groupField->AsInteger() == WareGroupDiscount;
        const bool debit = debitField->AsBoolean();
        int sign;
        if (payment != int(TPaymentType::ptNotDefined) || discount) {
            sign = debit ? -1 : 1;
            if (payment == int(TPaymentType::ptTransfer) || discount)
                sign = -sign;
        } else {
            sign = debit ? 1 : -1;
        }
        const Currency amount = amountField->AsCurrency();
        total += sign > 0 ? amount : Currency() - amount;
    }
    return WithoutDust(total);
}

Currency TTransactionFX::Total(const Set<TWareGroupType>& AWareGroupTypes, bool ALookAtDebit, bool AIncludeMovedDeleted)
{
    TField* groupField = FindField(QStringLiteral("WareGroupPayment"));
    if (!groupField)
        throw Exception(QStringLiteral("TTransactionFX.Total: the select has no ware-group kind (WareGroupPayment)"));
    TField* piecesField = FieldByName(QStringLiteral("Pieces"));
    TField* priceField = FieldByName(QStringLiteral("PriceOverwrite"));
    TField* debitField = FieldByName(QStringLiteral("Debit"));
    TField* movedField = FieldByName(QStringLiteral("MovedDeleted"));
    Currency total;
    for (First(); !Eof(); Next()) {
        if (groupField->IsNull() || !AWareGroupTypes.Contains(TWareGroupType(groupField->AsInteger())))
            continue;
        if (!AIncludeMovedDeleted && movedField->AsBoolean())
            continue;
        const Currency amount = priceField->AsCurrency() * Currency(piecesField->AsFloat());
        total += (ALookAtDebit && !debitField->AsBoolean()) ? Currency() - amount : amount;
    }
    return total;
}

Currency TTransactionFX::ChargeAndCalcCancellationFee(TDbState* AState, int AReferenceNumber, bool ATotalAmount, bool AIncludeOutOfHouse,
                                                      bool AIgnoreReservationStatuses, int AFirstAddressNumber, bool AAllGuestNumbers,
                                                      int ACountryNumber, int AUserIDNumber, int ADepartment, int AGuestNumber)
{
    TExtStoredProc sp(nullptr, QStringLiteral("ChargeAndCalcCancellationFee"), AState);
    sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(AReferenceNumber);
    sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(AGuestNumber);
    sp.ParamByName(QStringLiteral("TotalAmount")).SetAsCurrency(Currency());
    sp.ParamByName(QStringLiteral("CancellationFeeAmount")).SetAsCurrency(Currency());
    sp.ParamByName(QStringLiteral("FK_Department")).SetAsInteger(ADepartment);
    sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(AUserIDNumber);
    sp.ParamByName(QStringLiteral("CountryNumber")).SetAsInteger(ACountryNumber);
    sp.ParamByName(QStringLiteral("AllGuestNumbers")).SetAsInteger(AAllGuestNumbers ? 1 : 0);
    sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(AFirstAddressNumber);
    sp.ParamByName(QStringLiteral("IgnoreReservationStatuses")).SetAsInteger(AIgnoreReservationStatuses ? 1 : 0);
    sp.ParamByName(QStringLiteral("IncludeOutOfHouse")).SetAsInteger(AIncludeOutOfHouse ? 1 : 0);
    sp.ExecProc();
    return sp.ParamByName(ATotalAmount ? QStringLiteral("TotalAmount") : QStringLiteral("CancellationFeeAmount")).AsCurrency();
}
