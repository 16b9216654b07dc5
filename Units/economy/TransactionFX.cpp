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

// The database's count of posting lines: "NULL" for a filter left open.
int TransactionCount(int AFolioNumber, int AReferenceNumber, int AGuestNumber, const QString& APrinted, bool ABehind)
{
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*TTransactionFX.SelectCount*/SELECT dbo.GetTransactionCount(%1, %2, %3, %4, %5)")
                              .arg(AFolioNumber)
                              .arg(AReferenceNumber)
                              .arg(AGuestNumber)
                              .arg(APrinted)
                              .arg(ABehind ? 1 : 0));
    query.Open();
    return query.IsEmpty() || query.Fields(0)->IsNull() ? 0 : query.Fields(0)->AsInteger();
}

} // namespace

int TTransactionFX::Count(int AFolioNumber, bool Printed)
{
    if (AFolioNumber <= 0)
        return 0;
    return TransactionCount(AFolioNumber, 0, -1, Printed ? QStringLiteral("1") : QStringLiteral("0"), false);
}

int TTransactionFX::CountOnRes(TYesNo Printed, int AReferenceNumber, int AGuestNumber, bool Behind)
{
    if (AReferenceNumber <= 0)
        return 0;
    const QString printed = Printed == TYesNo::ynYes  ? QStringLiteral("1")
                            : Printed == TYesNo::ynNo ? QStringLiteral("0")
                                                      : QStringLiteral("NULL");
    try {
        return TransactionCount(0, AReferenceNumber, AGuestNumber, printed, Behind);
    } catch (const std::exception&) {
        return TransactionCountFailed;
    }
}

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

void TTransactionFX::SelectFolioByTableReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectFolioByTableReferenceNumber"),
                    QStringLiteral("SELECT Transactions.* FROM TFolioTransactionsView") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN Transactions  WITH (NOLOCK) ON Transactions.TransactionNumber=TFolioTransactionsView.TransactionNumber"));
    SelectSQL().Add(QStringLiteral("  AND Transactions.ShowOnBillFlag = 1"));
    SelectSQL().Add(QStringLiteral("  AND Transactions.Payment = ") + QString::number(int(APaymentType)));
    SelectSQL().Add(QStringLiteral("  AND Transactions.MovedDeleted = 0"));
    SelectSQL().Add(QStringLiteral("INNER JOIN FolioRestResTableChairsXTab WITH (NOLOCK) ON Transactions.FolioNumber = "
                                   "FolioRestResTableChairsXTab.FolioNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationConferenceline WITH (NOLOCK) ON FolioRestResTableChairsXTab.RestaurantReservationNumber = "
                                   "ReservationConferenceline.ReservationConfLineNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND ReservationConferenceline.Referencenumber = ") + QString::number(AReferenceNumber));
    WhereSQL().Add(QStringLiteral("AND ISNULL(ReservationConferenceline.GuestNo, 0) = ") + QString::number(AGuestNumber));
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
