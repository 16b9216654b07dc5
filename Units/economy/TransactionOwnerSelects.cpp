// What the owner-house and owner-statement windows read over the postings of rooms that
// belong to private owners: the owner report procedures, the owner's payout and the amount
// of a ware posted on a reservation.
#include "Units/economy/TransactionFX.h"

#include "Platform/dataset/DataSet.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/economy/TransactionSpecSupport.h"
#include "Units/foundation/IntegerCL.h"

namespace {

QString Num(int AValue)
{
    return QString::number(AValue);
}

}   // namespace

void TTransactionFX::SelectOwnerReservations(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AReservationStatusStr,
                                             const QString& ARoomNumberStr, int AHotelNumber)
{
    PrepareWithParams(QStringLiteral("SelectOwnerReservations"),
                {QStringLiteral("EXEC OwnerReportReservationsByTransactions :AStartDateTime, :AEndDateTime, :AReservationStatusStr, "
                               ":ARoomNumberStr, :AHotelNumber")});
    ParamByName(QStringLiteral("AStartDateTime")).SetAsDateTime(AStartDateTime);
    ParamByName(QStringLiteral("AEndDateTime")).SetAsDateTime(AEndDateTime);
    ParamByName(QStringLiteral("AReservationStatusStr")).SetAsString(AReservationStatusStr);
    ParamByName(QStringLiteral("ARoomNumberStr")).SetAsString(ARoomNumberStr);
    ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
}

void TTransactionFX::SelectOwnerYearStatement(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& ARoomNumberCSV,
                                              const QString& ACustomerNumberCSV, int AHotelNumber, bool AGroup, const QString& AWareGroupCSV,
                                              const QString& AWareCSV, bool AExcludeOwnerWare)
{
    PrepareWithParams(QStringLiteral("SelectOwnerYearStatement"),
                {QStringLiteral("EXEC OwnerYearStatement :AStartDate, :AEndDate, :ARoomNumberCSV, :AHotelNumber, :ACustomerNumberCSV, "
                               ":AGroupByWare, :AWareGroupCSV, :AWareCSV, :AExcludeOwnerWare")});
    ParamByName(QStringLiteral("AStartDate")).SetAsString(TransactionSpec::Date8(AStartDateTime));
    ParamByName(QStringLiteral("AEndDate")).SetAsString(TransactionSpec::Date8(AEndDateTime));
    ParamByName(QStringLiteral("ARoomNumberCSV")).SetAsString(ARoomNumberCSV);
    ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    ParamByName(QStringLiteral("ACustomerNumberCSV")).SetAsString(ACustomerNumberCSV);
    ParamByName(QStringLiteral("AGroupByWare")).SetAsBoolean(AGroup);
    ParamByName(QStringLiteral("AWareGroupCSV")).SetAsString(AWareGroupCSV);
    ParamByName(QStringLiteral("AWareCSV")).SetAsString(AWareCSV);
    ParamByName(QStringLiteral("AExcludeOwnerWare")).SetAsBoolean(AExcludeOwnerWare);
}

Currency TTransactionFX::GetOwnerTotalPayout(TDbState* AXState, int ARoomNumber, TDateTime AStartDateTime, TDateTime AEndDateTime,
                                             int AHotelNumber)
{
    TExtStoredProc proc(nullptr, QStringLiteral("OwnerGetPaymentTotal"), AXState);
    proc.ParamByName(QStringLiteral("ARoomNumber")).SetAsInteger(ARoomNumber);
    proc.ParamByName(QStringLiteral("AStartDateTime")).SetAsDateTime(AStartDateTime);
    proc.ParamByName(QStringLiteral("AEndDateTime")).SetAsDateTime(AEndDateTime);
    proc.ParamByName(QStringLiteral("AHotelNumber")).SetAsInteger(AHotelNumber);
    TParam& total = proc.ParamByName(QStringLiteral("ATotal"));
    total.SetParamType(TParamType::ptInputOutput);
    total.Clear();
    proc.ExecProc();
    return GetParamAsCurrency(proc.ParamByName(QStringLiteral("ATotal")));
}

Currency TTransactionFX::AmountByDebit(const QString& AProcName, const QStringList& ASelect, int AWareNumber, int& APieces, TDateTime AStartDate,
                                       TDateTime AEndDate, int ARoomNumber, bool AShowOnBill, int AHotelCustomerNumber)
{
    QStringList where{QStringLiteral("AND Transactions.WareNumber = ") + Num(AWareNumber)};
    where << (AShowOnBill ? QStringLiteral("AND ShowOnBillFlag = 1")
                          : QStringLiteral("AND ((Debit = 1) AND (Pieces > 0) OR (Debit = 0) AND (Pieces < 0))"));
    if (AStartDate.Value() > 0 && AEndDate.Value() > 0)
        where << QStringLiteral("AND CONVERT(CHAR(8), DateStamp, 112) BETWEEN '") + TransactionSpec::Date8(AStartDate) + QStringLiteral("' AND '")
                     + TransactionSpec::Date8(AEndDate) + QStringLiteral("'");
    if (ARoomNumber >= 0)
        where << QStringLiteral("AND Transactions.Note LIKE '") + Num(ARoomNumber) + QStringLiteral("'");
    if (AHotelCustomerNumber >= 0)
        where << QStringLiteral("AND Transactions.HotelCustomernumber = ") + Num(AHotelCustomerNumber);
    where << QStringLiteral("GROUP BY Debit");
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, AProcName, ASelect);
    TStringListFX& conditions = WhereSQL();
    conditions.BeginUpdate();
    conditions.Clear();
    for (const QString& line : where)
        conditions.Add(line);
    conditions.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Debit DESC"));
    Open();
    Currency result;
    for (First(); !Eof(); Next()) {
        const Currency amount = FieldByName(QStringLiteral("Amount"))->AsCurrency();
        const int pieces = FieldByName(QStringLiteral("Pieces"))->AsInteger();
        if (FieldByName(QStringLiteral("Debit"))->AsBoolean()) {
            result = result + amount;
            TInteger::IncR(APieces, pieces);
        } else {
            result = result - amount;
            TInteger::IncR(APieces, -pieces);
        }
    }
    Close();
    return result;
}

Currency TTransactionFX::GetAmountByReferenceWareNumber(int AReferenceNumber, int AWareNumber, int AGuestNumber, int& APieces,
                                                        TDateTime AStartDate, TDateTime AEndDate, int ARoomNumber, bool AShowOnBill,
                                                        int AHotelCustomerNumber)
{
    APieces = 0;
    if (AReferenceNumber < 1 || AWareNumber < 1)
        return Currency();
    QStringList select{QStringLiteral("SELECT SUM(PriceOverwrite) AS Amount, SUM(Pieces) AS Pieces, Debit"),
                       QStringLiteral("FROM Transactions  WITH (NOLOCK)"),
                       QStringLiteral("INNER JOIN Folios  WITH (NOLOCK) ON Transactions.FolioNumber = Folios.FolioNumber"),
                       QStringLiteral("  AND Folios.ReferenceNumber = ") + Num(AReferenceNumber)};
    if (ARoomNumber == AnyRoomOfGuest)
        select << QStringLiteral("  AND Folios.GuestNumber = ") + Num(AGuestNumber);
    return AmountByDebit(QStringLiteral("GetAmountByReferenceWareNumber"), select, AWareNumber, APieces, AStartDate, AEndDate, ARoomNumber,
                         AShowOnBill, AHotelCustomerNumber);
}

Currency TTransactionFX::GetAmountByGuestWareNumber(int AReferenceNumber, int AWareNumber, int AGuestNumber, int AFolioNumber, int& APieces,
                                                    TDateTime AStartDate, TDateTime AEndDate, int ARoomNumber, bool AShowOnBill,
                                                    int AHotelCustomerNumber)
{
    APieces = 0;
    if (AReferenceNumber < 1 || AWareNumber < 1)
        return Currency();
    const QStringList select{QStringLiteral("SELECT SUM(PriceOverwrite) AS Amount, SUM(Pieces) AS Pieces, Debit"),
                             QStringLiteral("FROM Transactions  WITH (NOLOCK)"),
                             QStringLiteral("INNER JOIN FOLIOS  WITH (NOLOCK) ON Transactions.FolioNumber = FOLIOS.FolioNumber AND "
                                            "Folios.ReferenceNumber = ")
                                 + Num(AReferenceNumber) + QStringLiteral(" AND Transactions.GuestNumber = ") + Num(AGuestNumber)
                                 + QStringLiteral(" AND Transactions.FolioNumber = ") + Num(AFolioNumber)};
    return AmountByDebit(QStringLiteral("GetAmountByGuestWareNumber"), select, AWareNumber, APieces, AStartDate, AEndDate, ARoomNumber,
                         AShowOnBill, AHotelCustomerNumber);
}
