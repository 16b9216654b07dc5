// The selects of the economy windows over posting lines: the line lists of the turnover,
// transaction and card windows, and turnover per day and hour, per point of sale or per time
// interval of the day.
#include "Units/economy/TransactionFX.h"

#include "Units/data/ExtQuery.h"
#include "Units/economy/SelectArguments.h"
#include "Units/economy/TransactionItemisationSupport.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/WareTL.h"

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

const QString TransferWare = QString::number(int(TWareTypeWare::wtTransfer));
const QString CurrencyWare = QString::number(int(TPaymentType::ptCurrency));
const QString ReceivablePayment = QString::number(int(TPaymentType::ptAccountReceivable));
// A time that sets no window, and the end of the day that an end time of midnight stands for.
const QString Midnight = QStringLiteral("00:00");
const QString LastMinute = QStringLiteral("23:59");

// A list given by the caller: empty, or whole numbers.
struct TGivenList {
    explicit TGivenList(const QString& AText) : Text(AText.trimmed()), Numbers(TIntegerList::Parse(AText)) {}
    bool Given() const { return !Numbers.IsEmpty(); }
    // The windows pass "-1" for "all" in some lists.
    bool All() const { return Text == QLatin1String("-1"); }
    QString In() const { return QStringLiteral(" IN (") + Numbers.CSV() + QStringLiteral(")"); }
    QString Text;
    TIntegerList Numbers;
};

QString Day(TDateTime ADate)
{
    return TransactionSpec::Date8(ADate);
}

QString StampAt(const QString& ADay, const QString& ATime)
{
    return QStringLiteral("CONVERT(DATETIME, '") + ADay + QLatin1Char(' ') + ATime + QStringLiteral("')");
}

// The period condition of the line lists, on T.DateStamp.
QStringList ReportPeriod(TDateTime ABeginDate, TDateTime AEndDate, const QString& AFromTime, const QString& AToTime, bool ATimeAllDays)
{
    const QString begin = Day(ABeginDate);
    const QString end = Day(AEndDate);
    const QString wholeDays = QStringLiteral("  AND T.DateStamp BETWEEN ") + StampAt(begin, QStringLiteral("00:00:00:000"));
    const QString wholeDaysEnd = QStringLiteral("    AND ") + StampAt(end, QStringLiteral("23:59:59:997")) + QLatin1Char(' ');
    const QString untilEnd = AToTime == Midnight ? LastMinute : AToTime;
    if (ATimeAllDays) {
        QStringList lines{wholeDays, wholeDaysEnd};
        if (AFromTime != Midnight || AToTime != Midnight)
            lines << QStringLiteral("AND CONVERT(CHAR(5), T.DateStamp, 108) BETWEEN '") + AFromTime + QStringLiteral("' AND '") + untilEnd
                         + QStringLiteral("'");
        return lines;
    }
    if (AFromTime == Midnight && AToTime == Midnight)
        return {wholeDays, wholeDaysEnd};
    // An end of midnight is the end of the day, also when it decides whether the window runs
    // over night: else 06:00 to 00:00 would end the period at 00:00:59 of its last day.
    if (AFromTime > untilEnd) {
        // A night window: from the first day's start time to the last day's end time.
        QStringList lines{QStringLiteral("  AND (T.DateStamp BETWEEN ") + StampAt(begin, AFromTime + QStringLiteral(":00:000")) + QLatin1Char(' '),
                          QStringLiteral("  AND ") + StampAt(begin, QStringLiteral("23:59:59:997")) + QStringLiteral(" OR")};
        if (AEndDate.Value() - ABeginDate.Value() >= 2)
            lines << QStringLiteral("  T.DateStamp BETWEEN ") + StampAt(Day(TDateTime(ABeginDate.Value() + 1)), QStringLiteral("00:00:00:000")) + QLatin1Char(' ')
                  << QStringLiteral("  AND ") + StampAt(Day(TDateTime(AEndDate.Value() - 1)), QStringLiteral("23:59:59:997")) + QStringLiteral(" OR");
        lines << QStringLiteral("  T.DateStamp BETWEEN ") + StampAt(end, QStringLiteral("00:00:00:000")) + QLatin1Char(' ')
              << QStringLiteral("  AND ") + StampAt(end, AToTime + QStringLiteral(":59:997")) + QLatin1Char(' ') << QStringLiteral(")");
        return lines;
    }
    return {QStringLiteral("  AND T.DateStamp BETWEEN ") + StampAt(begin, AFromTime + QStringLiteral(":00:000")) + QLatin1Char(' '),
            QStringLiteral("  AND ") + StampAt(end, untilEnd + QStringLiteral(":59:997")) + QLatin1Char(' ')};
}

}   // namespace

void TTransactionFX::SelectReport(TEconomyWindowKind AReportType, TYesNo APaymentOnly, TYesNo AMoved, TYesNo ADeleted, bool AOnlyOriginal,
                                  bool AKeycard, bool AOpenCCStatus, bool AOrderByUser, bool AOrderByWare, bool AOrderByDepartment,
                                  bool AOrderByDate, TDateTime ABeginDate, TDateTime AEndDate, const QString& /*AHotel*/,
                                  const QString& ADepartmentCSV, const QString& AUserCSV, const QString& AWareGroupCSV, const QString& AWareCSV,
                                  bool AOrderByDateTime, const QString& AFromTime, const QString& AToTime, bool AOnlyTableTransactions,
                                  const QString& ASelectedTableNumber, bool AIncludeDeleteNote, bool /*ATransferAsWare*/, bool ANoPyament,
                                  bool AOwnerSelect, bool AOrderByOwnerHouseNumber, bool AOrderByOwnerHouseType, const QString& AProjectCodeCSV,
                                  bool AIncludeAccountReceivable, const QString& AHotelCustomerNumberCSV, bool AInclVAT, bool ATimeAllDays)
{
    // Every value that goes into the text is read before the select changes.
    const TGivenList departments(ADepartmentCSV), users(AUserCSV), groups(AWareGroupCSV), wares(AWareCSV), tables(ASelectedTableNumber),
        projects(AProjectCodeCSV), hotels(AHotelCustomerNumberCSV);
    const QString fromTime = SelectArguments::TimeOfDay(AFromTime);
    const QString toTime = SelectArguments::TimeOfDay(AToTime);
    const bool transactions = AReportType == TEconomyWindowKind::ccftTransactions;
    const bool withText = AReportType != TEconomyWindowKind::ccftTurnover || AInclVAT;

    const QString payment = QStringLiteral("CASE WHEN W.Type <> ") + TransferWare + QStringLiteral(" THEN T.Payment ELSE ") + TransferPayment
                            + QStringLiteral(" END");
    const QString price = withText ? QStringLiteral("T.PriceOverwrite")
                                   : QStringLiteral("(T.PriceOverwrite - (T.PriceOverwrite*(1-(1/Convert(Float,((T.VATValue/100.00)+1))))))");
    QStringList lines{QStringLiteral("SELECT T.TransactionNumber AS TransactionNumber, T.FolioNumber AS FolioNr"),
                      QStringLiteral(", ") + payment + QStringLiteral(" AS Payment"),
                      QStringLiteral(", CAST(FLOOR(CAST(T.DateStamp AS FLOAT)) AS DateTime) As DateStamp, T.DateStamp as DateStamp1"),
                      QStringLiteral(", T.MovedDeleted, T.Pieces,"),
                      // A transfer counts as the credit side of a payment; every other line as a sale.
                      QStringLiteral("CASE WHEN ") + payment + QStringLiteral(" = ") + TransferPayment
                          + QStringLiteral(" THEN CASE WHEN T.Debit = 1 THEN -1 ELSE 1 END ELSE CASE WHEN T.Debit = 0 THEN -1 ELSE 1 END END * ")
                          + price + QStringLiteral(" AS PriceOverwrite") + (withText ? QStringLiteral(", T.TextOverwrite") : QString()),
                      QStringLiteral(", T.ShowOnBillFlag, T.AccountNumber"),
                      QStringLiteral(", (SELECT Top 1 I.BillNumber FROM dbo.Invoice I"),
                      QStringLiteral("  INNER JOIN dbo.InvoiceTransactionXtab ITX ON ITX.FkInvoice = I.PkInvoice"),
                      QStringLiteral("  WHERE ITX.FkTransaction = T.TransactionNumber AND I.CancelDate IS NULL"),
                      QStringLiteral("  ORDER BY I.PkInvoice DESC) AS BillNumber")};
    if (AOwnerSelect)
        lines << QStringLiteral(", Rooms.Number AS Note") << QStringLiteral(", RoomTypes.Type AS TableNumber, 0 AS ChairNumber");
    else
        lines << QStringLiteral(", LTRIM(RTRIM(T.Note)) AS Note") << QStringLiteral(", CR.Number AS TableNumber, CR.ChairNumber AS ChairNumber");
    lines << QStringLiteral(", T.Debit, T.ExchangeRateOverwrite, T.ChargedWithCard, T.DateStamp AS SortDateTime")
          << QStringLiteral(", T.GlobalTransactionNumber") << QStringLiteral(", F.ReferenceNumber AS ReferenceNr, F.GuestNumber, RA.Link AS CustomerNr")
          << QStringLiteral(", P.UserIDCode, P.UserIDNumber AS UserIDNumber, WG.WareGroupNumber AS WaregroupNr")
          << QStringLiteral(", W.WareNumber AS WareNr, W.WareName, W.Payment AS WarePayment, W.SortNumber AS WareSortNumber")
          << QStringLiteral(", D.Name AS DepartmentName, WG.Text, WG.SortNumber AS WaregroupsSortNumber")
          << QStringLiteral(", CY.CurrencyCode, BCI.AuthorizationCode, BCI.Status");
    if (AIncludeDeleteNote)
        lines << QStringLiteral(", TDN.Note AS DeleteTranNote, CancellationCodes.Text AS CancelCodeText");
    lines << QStringLiteral(", CASE WHEN W.Payment = ") + CurrencyWare
                 + QStringLiteral(" THEN T.PriceOverwrite / (CASE WHEN ISNULL(T.ExchangeRateOverwrite, 0) = 0 THEN 1 ELSE T.ExchangeRateOverwrite "
                                  "END) * (CASE WHEN T.Pieces > 0 THEN 1 ELSE -1 END) ELSE 0 END AS ValutaDetail")
          << QStringLiteral(", CASE WHEN ") + payment + QStringLiteral(" = ") + TransferPayment
                 + QStringLiteral(" THEN CASE WHEN T.Debit = 1 THEN 0 ELSE T.PriceOverwrite*T.Pieces END ELSE 0 END AS TransferAmount");

    lines << QStringLiteral("FROM dbo.FolioRestResTableChairsXTab FRTCX") + GetTableHintSQL()
          << QStringLiteral("RIGHT JOIN dbo.Folios F WITH (NOLOCK)")
          << QStringLiteral("INNER JOIN dbo.Transactions T WITH (NOLOCK) ON F.FolioNumber = T.FolioNumber")
          << QStringLiteral("  AND T.ShowOnBillFlag = 1");
    if (transactions && APaymentOnly == TYesNo::ynYes)
        lines << QStringLiteral("  AND T.Payment > 0");
    else if (transactions && APaymentOnly == TYesNo::ynNo)
        lines << QStringLiteral("  AND T.Payment = 0");
    if (AMoved == TYesNo::ynYes)
        lines << QStringLiteral("  AND T.MovedDeleted = 1 AND ISNULL(MovedFolionr, 0) <> 0");
    else if (AMoved == TYesNo::ynNo)
        lines << QStringLiteral("  AND T.MovedDeleted = 0 AND ISNULL(T.MovedFolionr,0) = 0");
    if (ADeleted == TYesNo::ynYes)
        lines << QStringLiteral("  AND T.MovedDeleted = 1 AND ISNULL(MovedFolionr, 0)=0");
    else if (ADeleted == TYesNo::ynNo)
        lines << (AOnlyOriginal ? QStringLiteral("  AND (T.MovedDeleted = 1 AND ISNULL(T.MovedFolioNr,0)<>0 OR T.MovedDeleted = 0)")
                                : QStringLiteral("  AND T.MovedDeleted = 0 "));
    // Open card authorisations are listed whatever their date.
    if (!AOpenCCStatus)
        lines << ReportPeriod(ABeginDate, AEndDate, fromTime, toTime, ATimeAllDays);
    if (departments.Given() && !departments.All())
        lines << QStringLiteral("  AND T.FK_DepartmentNumber") + departments.In();
    if (AKeycard)
        lines << QStringLiteral("  AND T.ChargedWithCard = 1");
    if (hotels.Given())
        lines << QStringLiteral("  AND T.HotelCustomerNumber") + hotels.In();
    lines << QStringLiteral("INNER JOIN dbo.Personel P WITH (NOLOCK) ON T.UserIDNumber = P.UserIDNumber");
    if (users.Given() && !(transactions && users.All()))
        lines << QStringLiteral("  AND P.UserIDNumber") + users.In();
    lines << (AOpenCCStatus ? QStringLiteral("INNER JOIN dbo.BillCardInfo BCI WITH (NOLOCK) ON BCI.TransactionNumber = T.TransactionNumber")
                            : QStringLiteral("LEFT JOIN dbo.BillCardInfo BCI WITH (NOLOCK) ON BCI.TransactionNumber = T.TransactionNumber"))
          // Closes the right join of the folios to their restaurant tables.
          << QStringLiteral("LEFT JOIN dbo.Countries CY WITH (NOLOCK) ON T.CurrencyNumber = CY.CountryNumber ON FRTCX.FolioNumber = F.FolioNumber")
          << QStringLiteral("LEFT JOIN dbo.Departments D WITH (NOLOCK) ON D.PK_Department = T.FK_DepartmentNumber")
          << QStringLiteral("LEFT JOIN dbo.ReservationAddress RA WITH (NOLOCK) ON RA.AddressNumber = F.ReservationAddressNumber");
    if (AOwnerSelect)
        lines << QStringLiteral("LEFT JOIN dbo.Rooms WITH(NOLOCK) ON Rooms.RoomNumber = RA.FK_RoomNumber")
              << QStringLiteral("LEFT JOIN dbo.RoomTypes WITH(NOLOCK) ON RoomTypes.RoomTypeNumber = Rooms.RoomTypeNumber");
    // The ware and ware-group joins with their filters, shared with the receivable rows.
    const auto wareJoins = [&](const QString& AOn, QStringList& ALines) {
        ALines << QStringLiteral("INNER JOIN dbo.Ware W WITH (NOLOCK) ON ") + AOn + QStringLiteral(" = W.WareNumber");
        if (!transactions && wares.Given())
            ALines << QStringLiteral("  AND W.WareNumber") + wares.In();
        ALines << QStringLiteral("INNER JOIN dbo.WAREGROUPS WG WITH (NOLOCK) ON WG.WareGroupNumber = W.WareGroupNumber");
        if (!transactions && ANoPyament)
            ALines << QStringLiteral("  AND WG.Payment <> ") + PaymentWareGroup;
        if (!transactions && groups.Given() && !AOpenCCStatus)
            ALines << QStringLiteral("  AND WG.WaregroupNumber") + groups.In();
    };
    wareJoins(QStringLiteral("T.WareNumber"), lines);
    lines << QStringLiteral("LEFT JOIN dbo.ConferenceRooms CR WITH (NOLOCK) ON CR.ConferenceRoomNumber = FRTCX.TableNumber");
    if (AIncludeDeleteNote)
        lines << QStringLiteral("LEFT JOIN dbo.TransactionDeleteNote TDN WITH (NOLOCK) ON TDN.FK_TransactionNumber = T.TransactionNumber")
              << QStringLiteral("LEFT OUTER JOIN CancellationCodes WITH (NOLOCK) ON CancellationCodes.Number = TDN.FK_CancellationCodeNumber");
    lines << QStringLiteral("WHERE 1=1");
    if (AOpenCCStatus)
        lines << QStringLiteral("AND ISNULL(BCI.Status, 0) = 1");
    if (AOnlyTableTransactions)
        lines << QStringLiteral("AND ISNULL(FRTCX.TableNumber, 0) > 0");
    if (tables.Given())
        lines << QStringLiteral("AND CR.Number") + tables.In();
    if (projects.Given())
        lines << QStringLiteral("AND F.FKProjectCode") + projects.In();

    if (AIncludeAccountReceivable) {
        // Column for column with the lines above; the text goes with TextOverwrite.
        lines << QStringLiteral("UNION ALL")
              << QStringLiteral("SELECT %1, 0, %2, da.DateStamp, da.DateStamp, 0, 1, da.Amount").arg(ReceivableTransactionNumber).arg(ReceivablePayment)
                         + (withText ? QStringLiteral(", W.WareName") : QString())
              << QStringLiteral(", 1, da.FK_AccountNumberPayment, I.BillNumber, '', 0, 0, 1, 1, 0, da.DateStamp, %1, 0, 0, %1")
                     .arg(ReceivableNoNumber)
              << QStringLiteral(", P.UserIDCode, P.UserIDNumber, WG.WareGroupNumber, W.WareNumber, W.WareName, W.Payment, W.SortNumber")
              << QStringLiteral(", '', WG.Text, WG.SortNumber, '', '', %1").arg(ReceivableNoNumber);
        if (AIncludeDeleteNote)
            lines << QStringLiteral(", '', ''");
        lines << QStringLiteral(", 0, 0") << QStringLiteral("FROM DebtorAccounting da WITH (NOLOCK)");
        wareJoins(QStringLiteral("da.FK_WareNumber"), lines);
        lines << QStringLiteral("LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON da.FK_Invoice = I.PkInvoice AND I.CancelDate IS NULL")
              << QStringLiteral("INNER JOIN dbo.Personel P WITH (NOLOCK) ON da.FK_UserIdNumber = P.UserIDNumber");
        if (users.Given())
            lines << QStringLiteral("  AND P.UserIDNumber") + users.In();
        lines << QStringLiteral("WHERE da.DateStamp BETWEEN ") + StampAt(Day(ABeginDate), QStringLiteral("00:00:00:000")) + QStringLiteral(" AND ")
                     + StampAt(Day(AEndDate), QStringLiteral("23:59:59:997")) + QLatin1Char(' ');
        if (hotels.Given())
            lines << QStringLiteral("AND I.FkCustomerHotel") + hotels.In();
    }

    // The line's own number: the engine reads a bare name as a column of the tables, where the
    // card data has one of that name too; past a UNION only the result's names remain.
    const QString line = AIncludeAccountReceivable ? QStringLiteral("TransactionNumber") : QStringLiteral("T.TransactionNumber");
    const QString byWare = QStringLiteral("WG.SortNumber, WG.Text, W.Sortnumber, W.WareName, ") + line;
    if (AOrderByUser)
        lines << QStringLiteral("ORDER BY P.UserIDCode, ") + line;
    else if (AOrderByWare)
        lines << (AReportType == TEconomyWindowKind::ccftTurnover ? QStringLiteral("ORDER BY ") + byWare
                                                                   : QStringLiteral("ORDER BY WG.SortNumber, W.Sortnumber, W.WareNumber, ") + line);
    else if (AOrderByDepartment)
        lines << QStringLiteral("ORDER BY DepartmentName, P.UserIDCode");
    else if (AOrderByDate)
        lines << QStringLiteral("ORDER BY DateStamp, T.DateStamp");
    else if (AOrderByDateTime)
        lines << QStringLiteral("ORDER BY T.DateStamp");
    else if (AOnlyTableTransactions)
        lines << QStringLiteral("ORDER BY FRTCX.TableNumber, FRTCX.ChairNumber, ") + byWare;
    else if (AOrderByOwnerHouseNumber)
        lines << QStringLiteral("ORDER BY ISNULL(Rooms.Number, 999999), ") + byWare;
    else if (AOrderByOwnerHouseType)
        lines << QStringLiteral("ORDER BY ISNULL(RoomTypes.SortNumber, 255), ") + byWare;

    // The client data set keeps the rows in the order they come (no re-sort of its own).
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, QStringLiteral("SelectReport"), lines);
    WhereSQL().Clear();
}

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
