// The selects over posting lines that exports and statistics read: the lines of stays that
// earn commission, ware sales for the stock system, revenue per unit for the staff-planning
// service, and the lodging revenue of the overnight statistics.
#include "Units/economy/TransactionFX.h"

#include "Units/data/ExtQuery.h"
#include "Units/economy/SelectArguments.h"
#include "Units/economy/TransactionItemisationSupport.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"

namespace {

const QString StockAccount = QString::number(int(TAccountType::atStock));
const QString WareAccount = QString::number(int(TAccountType::atWare));
// Accounts.Balance of the accounts that belong to the result.
constexpr int ResultBalance = 1;
// An IN list that matches nothing, for an empty list or set.
const QString NoItem = QStringLiteral("-1");

// The lines of whole days from AFrom to ATo by their DateStamp.
QString DayStampBetween(TDateTime AFrom, TDateTime ATo)
{
    return QStringLiteral("Transactions.DateStamp BETWEEN CONVERT(DATETIME, '") + TransactionSpec::Date8(AFrom) + QStringLiteral(" 00:00:00:000') ")
           + QStringLiteral("  AND CONVERT(DATETIME, '") + TransactionSpec::Date8(ATo) + QStringLiteral(" 23:59:59:997')");
}

// The revenue lines of those ware-group kinds and the period of the lodging figures, of the
// hotel unless it is -1; the days go in unquoted, so they are checked first.
QStringList LodgingLines(const QString& AStartDate, const QString& AEndDate, const Set<TWareGroupType>& AWareGroupTypeSet,
                         int AHotelCustomerNumber)
{
    const QString start = SelectArguments::Day8(AStartDate);
    const QString end = SelectArguments::Day8(AEndDate);
    const QString kinds = AWareGroupTypeSet.IsEmpty() ? NoItem : TString::SetToCSV(AWareGroupTypeSet);
    QStringList lines{QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON Transactions.accountnumber = Accounts.AccountNumber"),
                      QStringLiteral("  AND Accounts.AccountType = ") + WareAccount,
                      QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber"),
                      QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"),
                      QStringLiteral("  AND WareGroups.Payment IN (") + kinds + QStringLiteral(")"),
                      QStringLiteral("WHERE CONVERT(CHAR(8),Transactions.DateStamp,112) >= ") + start
                          + QStringLiteral(" AND CONVERT(CHAR(8),Transactions.DateStamp,112) <= ") + end};
    if (AHotelCustomerNumber != -1)
        lines << QStringLiteral("AND TransActions.HotelCustomerNumber = ") + QString::number(AHotelCustomerNumber);
    return lines;
}

}   // namespace

void TTransactionFX::SelectForProvisionReport(TDateTime AFromDate, TDateTime AToDate, TDateSortOrder ADateSortOrder, const QString& ACustomerNumberCSV,
                                              const QString& AHotelNumbersSelectedCSV, const QString& AAddressTypeCSV,
                                              const QString& AProvisionTypeCSV, TTemplateTypeReport ttr, const QString& ARoomTypeCSV)
{
    const TIntegerList customers = TIntegerList::Parse(ACustomerNumberCSV);
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumbersSelectedCSV);
    const TIntegerList addressTypes = TIntegerList::Parse(AAddressTypeCSV);
    const TIntegerList provisionTypes = TIntegerList::Parse(AProvisionTypeCSV);
    const TIntegerList roomTypes = TIntegerList::Parse(ARoomTypeCSV);
    using K = TTemplateTypeReport;
    const bool plainReport = ttr == K::ttrUnknown;
    const bool state = ttr == K::ttrProvisionExportState, ski = ttr == K::ttrProvisionExportSKI;
    // The authorities' exports read receipts and the kinds of ware the authority names.
    const bool stateOrSki = state || ski;
    const bool authority = stateOrSki || ttr == K::ttrProvisionExportStateHall;
    const QString field = ADateSortOrder == TDateSortOrder::dsoArrival     ? QStringLiteral("ArrivalDate")
                          : ADateSortOrder == TDateSortOrder::dsoDeparture ? QStringLiteral("DepartureDate")
                                                                           : QString();
    const QString between = QStringLiteral(" BETWEEN '") + TransactionSpec::Date8(AFromDate) + QStringLiteral("' AND '")
                            + TransactionSpec::Date8(AToDate) + QStringLiteral("')");
    // The stay's day in the period: the guest row's for a guest, the room line's for the room.
    QStringList stayInPeriod;
    if (!field.isEmpty())
        stayInPeriod << QStringLiteral("  OR (r.GuestNumber > 0 AND r.") + field + between
                     << QStringLiteral("  OR (r.GuestNumber = 0 AND rrl.") + field + between;
    const QString held = QString::number(int(TReservationStatus::rsInhouse)) + QLatin1Char(',') + QString::number(int(TReservationStatus::rsOutOfHouse));
    // A column of the reservation guest's first address of that type.
    const auto address = [](TAddressType AType, const char* AColumn, const char* AName) {
        return QStringLiteral("(SELECT TOP 1 A.%1 FROM ReservationAddressXTab AX WITH (NOLOCK) INNER JOIN ReservationAddress A WITH (NOLOCK) ON "
                              "A.AddressNumber = AX.AddressNumber WHERE AX.ReferenceNumber = r.ReferenceNumber AND AX.GuestNumber = r.GuestNumber "
                              "AND A.AddressType = %2 ORDER BY A.AddressNumber) AS %3,")
            .arg(QLatin1String(AColumn))
            .arg(int(AType))
            .arg(QLatin1String(AName));
    };
    const auto firstReceipt = [](const char* AColumn, const char* AName) {
        return QStringLiteral(", (SELECT TOP 1 I.%1 FROM Invoice I WITH (NOLOCK) INNER JOIN InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkInvoice = "
                              "I.PkInvoice WHERE ITX.FkTransaction = T.TransactionNumber AND I.CancelDate IS NULL ORDER BY I.PkInvoice) AS %2")
            .arg(QLatin1String(AColumn), QLatin1String(AName));
    };
    const auto vatOf = [](const char* AKey) {
        return QStringLiteral("(SELECT SUM(TVat.PriceOverwrite*(CASE TVat.Debit WHEN 1 THEN -1 ELSE 1 END)) FROM Transactions TVat WITH (NOLOCK) "
                              "INNER JOIN Accounts AVat WITH (NOLOCK) ON AVat.AccountNumber = TVat.AccountNumber AND AVat.AccountType = %1 "
                              "WHERE TVat.%2 = t.%2)")
            .arg(int(TAccountType::atVAT))
            .arg(QLatin1String(AKey));
    };

    QStringList lines{QStringLiteral("SELECT DISTINCT"),
                      QStringLiteral("CASE WHEN t.GuestNumber > 0 THEN CONVERT(CHAR(10), CONVERT(DateTime, rrl.ArrivalDate), 112) ELSE CONVERT(CHAR(12), "
                                     "CAST(r.ArrivalDate AS DATETIME), 112) END ArrivalDate,"),
                      QStringLiteral("CASE WHEN t.GuestNumber > 0 THEN CONVERT(CHAR(10), CONVERT(DateTime, rrl.DepartureDate), 112) ELSE CONVERT(CHAR(12), "
                                     "CAST(r.DepartureDate AS DATETIME), 112) END DepartureDate,"),
                      QStringLiteral("r.ReferenceNumber, r.GuestNumber, t.GuestNumber AS TransactionGuestNumber, r.AltResNo,")};
    lines << (ski ? QStringLiteral("'' AS RoomType, '' AS RoomTypeType, rm.HotelNumber,")
                  : QStringLiteral("rt.Text AS RoomType, rt.Type AS RoomTypeType, CASE WHEN ISNULL(rt.HotelNumber, -1) >= 0 THEN rt.HotelNumber ELSE "
                                   "rm.HotelNumber END AS HotelNumber,"))
          << address(TAddressType::atGuest, "LastName", "GuestName") << address(TAddressType::atCompany, "LastName", "CompanyName")
          << address(TAddressType::atAgency, "LastName", "AgencyName") << address(TAddressType::atAgent, "LastName", "AgentName")
          << QStringLiteral("r.Voucher, ra.AddressType, ra.FirstName, ra.LastName, ra.Address1, ra.CountryCode, ra.ZipCode, ra.City, ra.ProvisionType,")
          << QStringLiteral("Round(CONVERT(Float, ra.ProvisionRate), 2) AS ProvisionRate, f.FolioNumber,")
          << QStringLiteral("(SELECT px.Adults + px.Children1 + px.Children2 FROM Reservations px WITH (NOLOCK) WHERE px.ReferenceNumber = "
                            "r.ReferenceNumber AND px.GuestNumber = t.GuestNumber) AS Pax,")
          << QStringLiteral("c.CustomerNumber, t.Priceoverwrite, t.Debit, t.TransactionNumber, wg.Payment, ProjectCodes.number AS ProjectCodeNumber");
    if (!plainReport) {
        lines << firstReceipt("BillNumber", "InvoiceBillNumber") << firstReceipt("PkInvoice", "PkInvoice")
              << firstReceipt("CreatedDate", "DateTimeStamp") << QStringLiteral(", ") + address(TAddressType::atAgent, "CompanyForm", "AgentEAN")
              << address(TAddressType::atAgency, "CompanyForm", "AgencyEAN") << address(TAddressType::atCompany, "CompanyForm", "CompanyEAN")
              << QStringLiteral("t.Pieces") << QStringLiteral(", ") + address(TAddressType::atAgency, "AttentionName", "AgencyAttention").chopped(1);
        if (authority)
            lines << QStringLiteral(", ISNULL(gwtP.ExternalWareNumber, gwtw.ExternalWareNumber) AS ExternalWareNumber")
                  << QStringLiteral(", ISNULL(gwtP.Name, gwtw.Name) AS ExternalWareName");
        lines << QStringLiteral(", w.WareName, w.WareNumber, Countries.CurrencyCode");
    }
    if (stateOrSki)
        lines << QStringLiteral(", CASE WHEN wg.Payment = %1 THEN").arg(int(TWareGroupType::wgtware))
              << QStringLiteral("  ") + vatOf("GlobalTransactionNumber") << QStringLiteral("ELSE") << QStringLiteral("  ") + vatOf("ProductWareLinkNumber")
              << QStringLiteral("  END") << QStringLiteral("AS VAT");

    if (stateOrSki) {
        lines << QStringLiteral("FROM Reservations r WITH (NOLOCK)")
              << QStringLiteral("LEFT OUTER JOIN ReservationConferenceLine rcl WITH (NOLOCK) ON rcl.ReferenceNumber = r.ReferenceNumber")
              << QStringLiteral("LEFT OUTER JOIN ReservationRoomLineXTab rrlxt WITH (NOLOCK) ON rrlxt.ReferenceNumber = r.ReferenceNumber")
              << QStringLiteral("  AND rrlxt.GuestNumber = r.GuestNumber")
              << QStringLiteral("LEFT OUTER JOIN ReservationRoomLine rrl WITH (NOLOCK) ON rrl.LineNumber = rrlxt.LineNumber");
    } else {
        // Without a date field only "1=2" is left: no stay qualifies.
        lines << QStringLiteral("FROM ReservationRoomLine rrl WITH (NOLOCK)")
              << QStringLiteral("INNER JOIN ReservationRoomLineXTab rrlxt WITH (NOLOCK) ON rrl.LineNumber = rrlxt.LineNumber")
              << QStringLiteral("INNER JOIN Reservations r WITH (NOLOCK) ON rrlxt.ReferenceNumber = r.ReferenceNumber AND r.Status in (") + held
                     + QStringLiteral(") AND (1=2 ")
              << stayInPeriod << QStringLiteral(")");
    }
    lines << QStringLiteral("INNER JOIN ReservationMain rm WITH (NOLOCK) ON rm.Referencenumber =  r.ReferenceNumber ");
    if (!hotels.IsEmpty())
        lines << QStringLiteral("  AND rm.HotelNumber IN (") + hotels.CSV() + QStringLiteral(")");
    lines << QStringLiteral("INNER JOIN ReservationAddressXTab raxt WITH (NOLOCK) ON raxt.ReferenceNumber = r.ReferenceNumber AND raxt.GuestNumber = "
                            "r.GuestNumber")
          << QStringLiteral("INNER JOIN ReservationAddress ra WITH (NOLOCK) ON raxt.AddressNumber = ra.AddressNumber");
    if (!addressTypes.IsEmpty())
        lines << QStringLiteral("  AND ra.AddressType IN (") + addressTypes.CSV() + QStringLiteral(")");
    lines << QStringLiteral("  AND ra.ProvisionType IN (") + provisionTypes.CSVOr(NoItem) + QStringLiteral(")")
          << QStringLiteral("INNER JOIN Customer c WITH (NOLOCK) ON ra.Link = c.CustomerNumber");
    if (!customers.IsEmpty())
        lines << QStringLiteral("  AND c.CustomerNumber IN (") + customers.CSV() + QStringLiteral(")");
    lines << QStringLiteral("INNER JOIN Folios f WITH (NOLOCK) ON f.ReferenceNumber = r.ReferenceNumber") << QStringLiteral("  AND f.GuestNumber = r.GuestNumber");
    if (ttr == K::ttrProvisionExportExpedia)
        lines << QStringLiteral("  AND f.ReservationAddressNumber = ra.addressNumber");
    lines << QStringLiteral("INNER JOIN Transactions t WITH (NOLOCK) ON t.FolioNumber = f.FolioNumber") << QStringLiteral("  AND ISNULL(t.Showonbillflag, 1) = 1")
          << QStringLiteral("  AND ISNULL(t.MovedDeleted, 0) = 0")
          << (state ? QStringLiteral("  AND 1=1")
              : ski ? QStringLiteral("  AND (f.GuestNumber = t.GuestNumber OR t.GuestNumber = 0)")
                    : QStringLiteral("  AND rrlxt.GuestNumber = t.GuestNumber"))
          << QStringLiteral("INNER JOIN Ware w WITH (NOLOCK) ON w.WareNumber = t.WareNumber")
          << QStringLiteral("INNER JOIN WareGroups wg WITH (NOLOCK) ON wg.WareGroupNumber = w.WareGroupNumber");
    // Commission is earned on rooms, halls and their manual kinds and on provisions.
    if (!authority)
        lines << QStringLiteral("  AND ((wg.Payment in (%1,%2,%3,%4,%5)) OR (wg.Payment IS NULL))")
                     .arg(int(TWareGroupType::wgtRooms))
                     .arg(int(TWareGroupType::wgtHalls))
                     .arg(int(TWareGroupType::wgtProvision))
                     .arg(int(TWareGroupType::wgtManualRooms))
                     .arg(int(TWareGroupType::wgtManualHalls));
    lines << QStringLiteral("LEFT OUTER JOIN ProjectCodes WITH (NOLOCK) ON ProjectCodes.PK_ProjectCode = rm.FK_ProjectCode");
    if (state) {
        lines << QStringLiteral("LEFT OUTER JOIN RoomTypes rt WITH (NOLOCK) ON rt.RoomTypeNumber = rrl.BookedTypeNumber");
    } else if (!ski) {
        lines << QStringLiteral("INNER JOIN RoomTypes rt WITH (NOLOCK) ON rt.RoomTypeNumber = rrl.BookedTypeNumber");
        if (!hotels.IsEmpty())
            lines << QStringLiteral("  AND rt.HotelNumber IN (") + hotels.CSV() + QStringLiteral(")");
    }
    if (!plainReport)
        lines << QStringLiteral("INNER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = t.CurrencyNumber");
    if (authority)
        lines << QStringLiteral("LEFT OUTER JOIN Products p WITH (NOLOCK) ON p.ProductNumber = t.ProductNumber")
              << QStringLiteral("LEFT OUTER JOIN GovermentWareType gwtP WITH (NOLOCK) ON gwtP.Id = p.FK_GovermentWareTypeId")
              << QStringLiteral("LEFT OUTER JOIN GovermentWareType gwtW WITH (NOLOCK) ON gwtW.Id = w.FK_GovermentWareTypeId");

    lines << QStringLiteral("WHERE 1 = 1");
    if (authority) {
        const int kind = ski ? SkiExternalWareType : StateExternalWareType;
        lines << QStringLiteral("AND (ISNULL(p.FK_GovermentWareTypeId, 0) > 0 OR ISNULL(w.FK_GovermentWareTypeId, 0) > 0)")
              << QStringLiteral("AND (gwtP.ExternalWareType = %1 OR gwtW.ExternalWareType = %1)").arg(kind);
    }
    if (!roomTypes.IsEmpty() && !ski)
        lines << (state ? QStringLiteral("AND ISNULL(rt.RoomTypeNumber, -1) IN (-1,") + roomTypes.CSV() + QStringLiteral(")")
                        : QStringLiteral("AND rt.RoomTypeNumber IN (") + roomTypes.CSV() + QStringLiteral(")"));
    lines << QStringLiteral("AND r.Status IN (") + held + QStringLiteral(")");
    if (stateOrSki) {
        lines << QStringLiteral("  AND (1=2") << stayInPeriod;
        if (!field.isEmpty())
            lines << QStringLiteral("  OR (rcl.") + field + between;
        lines << QStringLiteral(")")
              // Only lines on a valid receipt.
              << QStringLiteral("AND (SELECT TOP 1 I.PkInvoice FROM Invoice I WITH (NOLOCK)")
              << QStringLiteral("  INNER JOIN InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice")
              << QStringLiteral("  WHERE ITX.FkTransaction = T.TransactionNumber AND I.CancelDate IS NULL) > 0");
    }
    lines << QStringLiteral("ORDER BY T.TransactionNumber");
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, QStringLiteral("SelectForProvisionReport"), lines);
    WhereSQL().Clear();
}

void TTransactionFX::SelectForStockExport(const QString& AHotelCustomerNumberCSV, TDateTime AFromDate, TDateTime AToDate)
{
    const TIntegerList hotels = TIntegerList::Parse(AHotelCustomerNumberCSV);
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, QStringLiteral("SelectForStockExport"),
             {QStringLiteral("SELECT CAST(Transactions.DateStamp AS DATETIME) AS DateStamp,"),
              QStringLiteral("Ware.PLUNumber AS WareNumber, Transactions.Pieces,"),
              QStringLiteral("Transactions.PriceOverwrite * (CASE Transactions.Debit WHEN 1 THEN -1 ELSE 1 END)*(1+(VatValue/100)) AS Price,"),
              QStringLiteral("Departments.Name, Ware.ExternalWareNumber"),
              QStringLiteral("FROM Transactions WITH (NOLOCK)"),
              QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber"),
              // Only the revenue line of each posting, only the wares marked for the export.
              QStringLiteral("  AND Ware.ResultAccountNumber = Transactions.AccountNumber"),
              QStringLiteral("  AND Ware.UseInStockExport = 1"),
              QStringLiteral("INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = Transactions.FK_DepartmentNumber"),
              QStringLiteral("WHERE ") + DayStampBetween(AFromDate, AToDate),
              QStringLiteral("AND Transactions.HotelCustomerNumber IN (") + hotels.CSVOr(NoItem) + QStringLiteral(")")});
    WhereSQL().Clear();
}

void TTransactionFX::SelectForPlanday(TDateTime AFromDate, TDateTime AToDate)
{
    const QString day = QStringLiteral("CONVERT(CHAR(8), Transactions.DateStamp, 112)");
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, QStringLiteral("SelectForPlanday"),
             {QStringLiteral("SELECT OTAAliases.Alias AS RevUnitId, SUM(Transactions.PriceOverwrite * (CASE Transactions.Debit WHEN 1 THEN 1 "
                             "ELSE -1 END))*-1 AS Price,"),
              day + QStringLiteral(" AS DateStamp"),
              QStringLiteral("FROM OTAAliases WITH (NOLOCK)"),
              QStringLiteral("CROSS APPLY dbo.iter_intlist_to_table_No_Dummy(OTAAliases.Aux1) L"),
              QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON Accounts.AccountNumber = L.number"),
              QStringLiteral("INNER JOIN Transactions WITH (NOLOCK) ON Transactions.AccountNumber = Accounts.AccountNumber"),
              QStringLiteral("  AND Transactions.FK_DepartmentNumber IN (SELECT Number FROM dbo.iter_intlist_to_table(OTAAliases.Aux6))"),
              QStringLiteral("  AND ") + DayStampBetween(AFromDate, AToDate),
              QStringLiteral("WHERE OTAAliases.Kind = ") + QString::number(PlandayRevenueUnitKind),
              QStringLiteral("AND Accounts.Balance = ") + QString::number(ResultBalance),
              QStringLiteral("AND Accounts.AccountType <> ") + StockAccount,
              QStringLiteral("GROUP BY ") + day + QStringLiteral(", OTAAliases.Alias"),
              QStringLiteral("ORDER BY ") + day + QStringLiteral(", OTAAliases.Alias")});
    WhereSQL().Clear();
}

void TTransactionFX::PrepareWithParams(const QString& AProcName, const QStringList& ALines, const QString& AOrderBySQL)
{
    ResetSelect();
    SetPrepared(false);
    TransactionSpec::SetTaggedLines(SelectSQL(), this, AProcName, ALines);
    WhereSQL().Clear();
    SetOrderBySQL(AOrderBySQL);
    CreateSQL();
    PrepareStatement();
}

void TTransactionFX::SelectBonusReport(int AReportType, const QString& ACustomerNumbers, TDateTime ABeginDate, TDateTime AEndDate,
                                       const QString& AOrderByCSV, const QString& AHotelCustomerNumbers, bool AManuelBonusWaresOnly,
                                       bool AIncludeExpiredBonusPoints)
{
    if (AReportType != BonusReportPerPosting)
        return;
    // The order is the caller's text: only the select's own columns.
    static const QStringList columns{QStringLiteral("DateStamp"),      QStringLiteral("FolioNumber"),      QStringLiteral("Pieces"),
                                     QStringLiteral("WareName"),       QStringLiteral("WarePrice"),        QStringLiteral("CustomerNumber"),
                                     QStringLiteral("CustomerFullName"), QStringLiteral("PriceTotal"), QStringLiteral("BonusPointsMinusTotal")};
    const QString order = AOrderByCSV.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + SelectArguments::OrderOfColumns(AOrderByCSV, columns);
    const auto dayOrOpen = [](TDateTime ADate) { return ADate.Value() > 0 ? TransactionSpec::Date8(ADate) : QString(); };
    const auto flag = [](bool AValue) { return AValue ? QStringLiteral("1") : QStringLiteral("0"); };
    PrepareWithParams(QStringLiteral("SelectBonusReport"),
                      {QStringLiteral("SELECT DateStamp, FolioNumber, Pieces, WareName, Price AS WarePrice, CustomerNumber, CustomerName AS "
                                      "CustomerFullName,"),
                       QStringLiteral("TotalPrice AS PriceTotal, BonusPointsTotal AS BonusPointsMinusTotal"),
                       QStringLiteral("FROM dbo.BonusPointReport(:ACustomerNumbers, :ABeginDate, :AEndDate, '', :AHotelCustomerNumbers, "
                                      ":AManuelBonusWaresOnly, :AIncludeExpiredBonusPoints)")},
                      order);
    // Every value travels as the text the function was always given.
    ParamByName(QStringLiteral("ACustomerNumbers")).SetAsString(ACustomerNumbers);
    ParamByName(QStringLiteral("ABeginDate")).SetAsString(dayOrOpen(ABeginDate));
    ParamByName(QStringLiteral("AEndDate")).SetAsString(dayOrOpen(AEndDate));
    ParamByName(QStringLiteral("AHotelCustomerNumbers")).SetAsString(AHotelCustomerNumbers);
    ParamByName(QStringLiteral("AManuelBonusWaresOnly")).SetAsString(flag(AManuelBonusWaresOnly));
    ParamByName(QStringLiteral("AIncludeExpiredBonusPoints")).SetAsString(flag(AIncludeExpiredBonusPoints));
}

void TTransactionFX::SelectForEcoInBalanceReport(int AHotelCustomerNumber, int AType)
{
    PrepareWithParams(QStringLiteral("SelectForEcoInBalanceReport"), {QStringLiteral("EXEC BalanceEconomyExtGet :AHotelCustomerNumber, :AType")});
    ParamByName(QStringLiteral("AHotelCustomerNumber")).SetAsInteger(AHotelCustomerNumber);
    ParamByName(QStringLiteral("AType")).SetAsInteger(AType);
}

Currency TTransactionFX::GetTotalLodgingAmount(const QString& AStartDate, const QString& AEndDate, const Set<TWareGroupType>& AWareGroupTypeSet,
                                               int AHotelCustomerNumber)
{
    QStringList lines{QStringLiteral("SELECT SUM(PriceOverwrite*(CASE Debit WHEN 1 THEN 1 ELSE -1 END)) from Transactions WITH (NOLOCK)")};
    lines << LodgingLines(AStartDate, AEndDate, AWareGroupTypeSet, AHotelCustomerNumber);
    TTransactionFX fx;
    TransactionSpec::SetTaggedLines(fx.SelectSQL(), &fx, QStringLiteral("GetTotalLodgingAmount"), lines);
    fx.WhereSQL().Clear();
    fx.Open();
    const Currency total = fx.IsEmpty() || fx.Fields(0)->IsNull() ? Currency() : fx.Fields(0)->AsCurrency();
    return total < Currency() ? -total : total;
}

void TTransactionFX::GetTotalLodgingAmountGrouped(const QString& AStartDate, const QString& AEndDate,
                                                  const Set<TWareGroupType>& AWareGroupTypeSet, int AHotelCustomerNumber)
{
    QStringList lines{QStringLiteral("SELECT CONVERT(CHAR(8), Transactions.DateStamp, 112) AS DateStamp, SUM(PriceOverwrite*(CASE Debit WHEN 1 "
                                     "THEN 1 ELSE -1 END)) AS Amount"),
                      QStringLiteral("FROM Transactions  WITH (NOLOCK)")};
    lines << LodgingLines(AStartDate, AEndDate, AWareGroupTypeSet, AHotelCustomerNumber);
    lines << QStringLiteral("GROUP BY CONVERT(CHAR(8), Transactions.DateStamp, 112)");
    ResetSelect();
    TransactionSpec::SetTaggedLines(SelectSQL(), this, QStringLiteral("GetTotalLodgingAmountGrouped"), lines);
    WhereSQL().Clear();
}
