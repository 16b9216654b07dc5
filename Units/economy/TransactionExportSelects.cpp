// The selects over posting lines that exports and statistics read: ware sales for the stock
// system, revenue per unit for the staff-planning service, and the lodging revenue of the
// overnight statistics.
#include "Units/economy/TransactionFX.h"

#include "Units/data/ExtQuery.h"
#include "Units/economy/SelectArguments.h"
#include "Units/economy/TransactionSpecSupport.h"
#include "Units/foundation/IntegerCL.h"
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
