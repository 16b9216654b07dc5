// The selects of the economy windows over posting lines: turnover per day and hour, per point
// of sale or per time interval of the day.
#include "Units/economy/TransactionFX.h"

#include "Units/data/ExtQuery.h"
#include "Units/economy/TransactionSpecSupport.h"
#include "Units/foundation/IntegerCL.h"

namespace {

const QString PaymentWareGroup = QString::number(int(TWareGroupType::wgtpayment));
// A transfer ware's line: its sale is the credit side, as for a payment.
const QString TransferPayment = QString::number(int(TPaymentType::ptTransfer));

// "<AIntro> (list)" for a non-empty list, nothing for the empty one.
void AddInList(QStringList& ALines, const QString& AIntro, const TIntegerList& AList)
{
    if (!AList.IsEmpty())
        ALines << AIntro + QStringLiteral(" IN (") + AList.CSV() + QStringLiteral(")");
}

}   // namespace

void TTransactionFX::SelectReportTurnoverHour(TDateTime ABeginDate, TDateTime AEndDate, const QString& AHotelNumberCSV, const QString& AUserCSV,
                                              const QString& AWareGrpCSV, const QString& AWareCSV, const QString& ADepartmentCSV,
                                              bool /*ATransferAsWare*/, int AFromHour, int AToHour, bool APerPos, bool APerTimeInterval)
{
    // Every list is read before the select changes.
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumberCSV);
    const TIntegerList users = TIntegerList::Parse(AUserCSV);
    const TIntegerList groups = TIntegerList::Parse(AWareGrpCSV);
    const TIntegerList wares = TIntegerList::Parse(AWareCSV);
    const TIntegerList departments = TIntegerList::Parse(ADepartmentCSV);

    QStringList lines{QStringLiteral("SELECT CONVERT(CHAR(8), T.DateStamp, 112) AS DateStamp,")};
    if (APerTimeInterval)
        lines << QStringLiteral("CASE WHEN ISNULL(TimeInterval.Id, 0) = 0 THEN %1 ELSE TimeInterval.Id END AS HourNo,").arg(OutsideTimeIntervals);
    else
        lines << QStringLiteral("DATEPART(HOUR, T.DateStamp) AS HourNo,");
    lines << QStringLiteral("SUM(T.Pieces) AS Pieces,")
          << QStringLiteral("CASE WHEN T.Payment = %1 THEN").arg(TransferPayment)
          << QStringLiteral("  SUM(T.PriceOverwrite * (CASE T.Debit WHEN 1 THEN -1 ELSE 1 END))")
          << QStringLiteral("ELSE") << QStringLiteral("  SUM(T.PriceOverwrite * (CASE T.Debit WHEN 0 THEN -1 ELSE 1 END))")
          << QStringLiteral("END AS PriceOverwrite,") << QStringLiteral("Debit,")
          << QStringLiteral("WG.WareGroupNumber, WG.Text AS WareGroupName, WG.SortNumber AS WareGroupSortNumber, W.WareNumber, W.WareName, "
                            "W.SortNumber AS WareSortNumber");
    if (APerPos)
        lines << QStringLiteral(", ISNULL(PointOfSales.Number, 0) AS POSNumber, ISNULL(PointOfSales.Text, 'None/Unknown') AS POSName");
    lines << QStringLiteral("FROM Transactions T") + GetTableHintSQL()
          << QStringLiteral("INNER JOIN Customer C  WITH (NOLOCK) ON C.CustomerNumber = T.HotelCustomerNumber");
    AddInList(lines, QStringLiteral("  AND C.HotelNumber"), hotels);
    lines << QStringLiteral("INNER JOIN Personel P WITH (NOLOCK) ON P.UserIDNumber = T.UserIDNumber");
    AddInList(lines, QStringLiteral("  AND P.UserIDNumber"), users);
    lines << QStringLiteral("INNER JOIN Departments D WITH (NOLOCK) ON T.FK_DepartmentNumber = D.PK_Department");
    AddInList(lines, QStringLiteral("  AND D.PK_Department"), departments);
    lines << QStringLiteral("INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = T.WareNumber");
    AddInList(lines, QStringLiteral("  AND W.WareNumber"), wares);
    lines << QStringLiteral("INNER JOIN WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber")
          << QStringLiteral("  AND WG.Payment <> ") + PaymentWareGroup;
    AddInList(lines, QStringLiteral("  AND WG.WaregroupNumber"), groups);
    if (APerPos)
        lines << QStringLiteral("INNER JOIN Folios WITH (NOLOCK) ON Folios.FolioNumber = T.FolioNumber")
              << QStringLiteral("LEFT OUTER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = Folios.ReferenceNumber")
              << QStringLiteral("  AND Reservations.GuestNumber = Folios.GuestNumber")
              << QStringLiteral("LEFT OUTER JOIN PointOfSales WITH (NOLOCK) ON PointOfSales.Number = Reservations.PointOfSale");
    if (APerTimeInterval)
        lines << QStringLiteral("LEFT OUTER JOIN TimeInterval WITH (NOLOCK) ON CAST(T.DateStamp AS TIME) BETWEEN TimeInterval.FromTime AND "
                                "TimeInterval.ToTime");
    lines << QStringLiteral("WHERE 1=1") << QStringLiteral("AND T.ShowOnBillFlag = 1")
          << QStringLiteral("AND T.DateStamp BETWEEN CONVERT(DATETIME, '") + TransactionSpec::Date8(ABeginDate)
                 + QStringLiteral(" 00:00:00:000') AND CONVERT(DATETIME, '") + TransactionSpec::Date8(AEndDate) + QStringLiteral(" 23:59:59:997') ");
    if (!APerTimeInterval)
        lines << QStringLiteral("AND DATEPART(HOUR, T.DateStamp) BETWEEN %1 AND %2").arg(AFromHour).arg(AToHour);
    lines << QStringLiteral("GROUP BY CONVERT(CHAR(8), T.DateStamp, 112), DATEPART(HOUR, T.DateStamp), T.Debit, WG.WareGroupNumber,")
          << QStringLiteral("  WG.Text, WG.SortNumber, W.WareNumber, W.WareName, W.SortNumber, T.Payment")
                            + (APerPos ? QStringLiteral(", PointOfSales.Number, PointOfSales.Text") : QString())
                            + (APerTimeInterval ? QStringLiteral(", TimeInterval.Id") : QString());

    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, QStringLiteral("SelectReportTurnoverHour"), lines);
    WhereSQL().Clear();
}
