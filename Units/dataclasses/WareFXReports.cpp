// TWareFX: the statements behind the ware reports and the transaction report, the
// management-information list, the ware set-up's statements with every link as names, keys
// and "Save" keys, and the online channel's statements. They prepare; the caller opens.
// Caller lists reach the text as whole numbers, a caller's order only as columns of the
// statement's own select list.
#include "Units/dataclasses/WareFX.h"

#include "Units/foundation/SystemClassComponent.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataSetCL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/WareGroupTL.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The hotel argument of the department texts when no single hotel is named.
constexpr int AllHotels = -1;
// WareDepartmentsXtab.Type of the two roles the reports name.
constexpr int CashierRole = static_cast<int>(TDepartmentType::dtCashier);
constexpr int ServiceRole = static_cast<int>(TDepartmentType::dtService);
constexpr int TransferWareType = static_cast<int>(TWareTypeWare::wtTransfer);
constexpr int PaymentGroupKind = static_cast<int>(TWareGroupType::wgtpayment);
// Translation.Type of ware names; OTAAliases.Kind of ware aliases.
constexpr int WareNameTranslation = 1;
constexpr int WareAliasKind = 11;
// The size of the online set-up's three booking-type columns.
constexpr int OnlineTypeSize = 100;
const QString AllCDRecords = QStringLiteral("-1");

// The output columns of the two ware reports, by which a caller may order.
const QStringList WareReportColumns{
    QStringLiteral("Department"), QStringLiteral("DepartmentService"), QStringLiteral("WareName"), QStringLiteral("WareNumber"),
    QStringLiteral("Price"), QStringLiteral("Arrangement"), QStringLiteral("Avanceprocent"), QStringLiteral("Payment"),
    QStringLiteral("ResultAccountNumber"), QStringLiteral("BalanceAccountNumber"), QStringLiteral("StockAccountNumber"),
    QStringLiteral("PluNumber"), QStringLiteral("SortNumber"), QStringLiteral("WareGroupSortNumber")};
const QStringList WareDetailReportColumns = WareReportColumns + QStringList{QStringLiteral("Text")};
// The tables the report statements name, as qualifiers of an order column.
const QStringList WareReportTables{QStringLiteral("Ware"), QStringLiteral("WareGroups")};

// AOrderBySQL as given when it is empty or "ORDER BY" with columns among AColumns (bare, or
// qualified by one of ATables), each optionally ASC or DESC; anything else raises.
QString CheckedOrderBy(const QString& AMethod, const QString& AOrderBySQL, const QStringList& AColumns, const QStringList& ATables)
{
    if (AOrderBySQL.trimmed().isEmpty())
        return AOrderBySQL;
    static const QRegularExpression head(QStringLiteral("^\\s*ORDER\\s+BY\\s+(.*\\S)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression item(QStringLiteral("^\\s*(?:([A-Za-z_]\\w*)\\.)?([A-Za-z_]\\w*)(?:\\s+(?:ASC|DESC))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(AOrderBySQL);
    bool valid = m.hasMatch();
    if (valid)
        for (const QString& part : m.captured(1).split(QLatin1Char(','))) {
            const QRegularExpressionMatch c = item.match(part);
            valid = c.hasMatch() && AColumns.contains(c.captured(2), Qt::CaseInsensitive) &&
                    (c.captured(1).isEmpty() || ATables.contains(c.captured(1), Qt::CaseInsensitive));
            if (!valid)
                break;
        }
    if (!valid)
        throw EVelkadoException(QStringLiteral("TWareFX"), AMethod,
                                QStringLiteral("\"%1\" is not an ORDER BY of the statement's columns").arg(AOrderBySQL));
    return AOrderBySQL;
}

// The kind filter of both ware reports; AWare is how the statement writes the table.
QString KindFilter(bool AIncludeAlltypes, bool AIncludePayment, bool AIncludeArrangement, const QString& AWare)
{
    if (AIncludeAlltypes)
        return QString();
    if (AIncludeArrangement && AIncludePayment)
        return QStringLiteral("AND (%1.Payment = 1 OR %1.Arrangement = 1)").arg(AWare);
    if (AIncludePayment)
        return QStringLiteral("AND Ware.Payment = 1");
    if (AIncludeArrangement)
        return QStringLiteral("AND Ware.Arrangement = 1");
    return QString();
}

QString CashierJoin(const QString& AList)
{
    return QStringLiteral("INNER JOIN WareDepartmentsXtab wdCashier  WITH (NOLOCK) ON  wdCashier.WareNumber = Ware.WareNumber "
                          "AND wdCashier.Type = %1\r\n  AND wdCashier.FK_Department IN (%2)")
        .arg(CashierRole)
        .arg(AList);
}

QStringList HotelJoins(const QString& AList)
{
    return {QStringLiteral("INNER JOIN WareDepartmentsXtab wdx  WITH (NOLOCK) ON wdx.WareNumber = Ware.WareNumber AND wdx.Type = %1")
                .arg(CashierRole),
            QStringLiteral("INNER JOIN Departments d WITH (NOLOCK) ON d.PK_Department = wdx.FK_Department"),
            QStringLiteral("  AND d.HotelNumber IN (%1)").arg(AList)};
}

// Replaces the statement's select text by ALines.
void ReplaceSelect(TWareFX& AWares, const QStringList& ALines)
{
    AWares.SelectSQL().BeginUpdate();
    AWares.SelectSQL().Clear();
    for (const QString& line : ALines)
        AWares.SelectSQL().Add(line);
    AWares.SelectSQL().EndUpdate();
}

}   // namespace

const QString TWareFX::OTACodeParam = QStringLiteral("OTACode");

void TWareFX::SelectForWareReport(const QString& AIncludeCDRecords, const QString& AExcludeWareRecords, bool AIncludeAlltypes,
                                  bool AIncludePayment, bool AIncludeArrangement, const QString& AOrderBySQL,
                                  const QString& AHotelNumberStr)
{
    const QString method = QStringLiteral("SelectForWareReport");
    const bool cashier = !AIncludeCDRecords.trimmed().isEmpty() && AIncludeCDRecords.trimmed() != AllCDRecords;
    const QString departments = cashier ? TIntegerList::Parse(AIncludeCDRecords).CSV() : QString();
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumberStr);
    const QString excluded = TIntegerList::Parse(AExcludeWareRecords).CSV();
    const QString order = CheckedOrderBy(method, AOrderBySQL, WareReportColumns, WareReportTables);
    const int hotel = hotels.Count() == 1 ? int(hotels.Items().first()) : AllHotels;

    QStringList lines{
        QStringLiteral("SELECT DISTINCT DBO.GetWareDepartmentString (Ware.WareNumber, %1, 0, 0, %2) AS Department,").arg(CashierRole).arg(hotel),
        QStringLiteral("DBO.GetWareDepartmentString (Ware.WareNumber, %1, 0, 0, %2) AS DepartmentService,").arg(ServiceRole).arg(hotel),
        QStringLiteral("WARE.WareName, WARE.WareNumber, WARE.Price, WARE.Arrangement, WARE.Avanceprocent, WARE.Payment,"),
        QStringLiteral("(CASE WHEN Ware.Payment = 0 THEN WARE.ResultAccountNumber ELSE WARE.PaymentBalanceAccountNumber END) AS "
                       "ResultAccountNumber,"),
        QStringLiteral("WARE.BalanceAccountNumber, WARE.StockAccountNumber, WARE.PluNumber, WARE.SortNumber,"),
        QStringLiteral("WareGroups.SortNumber AS WareGroupSortNumber"),
        QStringLiteral("FROM Ware  WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN WareGroups ON WareGroups.WareGroupNumber = Ware.WareGroupNumber")};
    if (cashier)
        lines << CashierJoin(departments);
    if (!hotels.IsEmpty())
        lines << HotelJoins(hotels.CSV());
    ReplaceSelect(*this, lines);
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (!excluded.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.WareGroupNumber NOT IN (%1)").arg(excluded));
    const QString kinds = KindFilter(AIncludeAlltypes, AIncludePayment, AIncludeArrangement, QStringLiteral("Ware"));
    if (!kinds.isEmpty())
        WhereSQL().Add(kinds);
    SelectOnlyActive();
    WhereSQL().EndUpdate();
    SetOrderBySQL(order);
}

void TWareFX::SelectForWareDetailReport(const QString& AIncludeSDRecords, const QString& AIncludeCDRecords,
                                        const QString& AExcludeWareRecords, bool AIncludeAlltypes, bool AIncludePayment,
                                        bool AIncludeArrangement, const QString& AOrderBySQL, const QString& AHotelNumberStr)
{
    const QString method = QStringLiteral("SelectForWareDetailReport");
    const TIntegerList service = TIntegerList::Parse(AIncludeSDRecords);
    const TIntegerList cashier = TIntegerList::Parse(AIncludeCDRecords);
    const TIntegerList hotels = TIntegerList::Parse(AHotelNumberStr);
    const QString excluded = TIntegerList::Parse(AExcludeWareRecords).CSV();
    const QString order = CheckedOrderBy(method, AOrderBySQL, WareDetailReportColumns, WareReportTables);

    QStringList lines{
        QStringLiteral("SELECT DISTINCT DBO.GetWareDepartmentString (Ware.WareNumber, %1, 0, 0, %2) AS Department,").arg(CashierRole).arg(AllHotels),
        QStringLiteral("DBO.GetWareDepartmentString (Ware.WareNumber, %1, 0, 0, %2) AS DepartmentService,").arg(ServiceRole).arg(AllHotels),
        QStringLiteral("WARE.WareName, WARE.WareNumber, WARE.Price, WARE.Arrangement, WARE.Avanceprocent, WARE.Payment,"),
        QStringLiteral("WARE.ResultAccountNumber, WARE.BalanceAccountNumber, WARE.StockAccountNumber, WARE.PluNumber, WARE.SortNumber,"),
        QStringLiteral("WAREGROUPS.Text, WareGroups.SortNumber AS WareGroupSortNumber"),
        QStringLiteral("FROM WARE  WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN WAREGROUPS  WITH (NOLOCK) ON WARE.WareGroupNumber = WAREGROUPS.WareGroupNumber")};
    if (!service.IsEmpty())
        lines << QStringLiteral("INNER JOIN WareDepartmentsXtab wdService  WITH (NOLOCK) ON  wdService.WareNumber = Ware.WareNumber "
                                "AND wdService.Type = %1\r\n  AND wdService.FK_Department IN (%2)")
                     .arg(ServiceRole)
                     .arg(service.CSV());
    if (!cashier.IsEmpty())
        lines << CashierJoin(cashier.CSV());
    if (!hotels.IsEmpty())
        lines << HotelJoins(hotels.CSV());
    ReplaceSelect(*this, lines);
    if (!excluded.isEmpty())
        WhereSQL().Add(QStringLiteral("AND WARE.WareGroupNumber NOT IN (%1)").arg(excluded));
    const QString kinds = KindFilter(AIncludeAlltypes, AIncludePayment, AIncludeArrangement, QStringLiteral("WARE"));
    if (!kinds.isEmpty())
        WhereSQL().Add(kinds);
    // Live groups only; the wares' own deletion mark is not tested.
    WhereSQL().Add(QStringLiteral("AND ((WAREGROUPS.MarkAsDeleted <= '0') or (WAREGROUPS.MarkAsDeleted is null))"));
    SetOrderBySQL(order);
}

void TWareFX::SelectForTransReport(const QString& WareGroupCSV, bool ASettlement, bool ATurnover, bool TransferAsWare, bool InclDeleted)
{
    const TIntegerList groups = TIntegerList::Parse(WareGroupCSV);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectForTransReport*/SELECT Ware.WareNumber, Ware.WareName, WareGroups.WareGroupNumber, "
                                   "Ware.SortNumber,"));
    SelectSQL().Add(QStringLiteral("WareGroups.SortNumber AS WareGroupSortNumber, WareGroups.Text AS WareGroupName"));
    SelectSQL().Add(QStringLiteral("FROM WareGroups WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber "));
    if (!groups.IsEmpty())
        SelectSQL().Add(QStringLiteral("AND Ware.WareGroupNumber IN (%1)").arg(groups.CSV()));
    if (!InclDeleted)
        SelectSQL().Add(QStringLiteral("AND Ware.MarkAsDeleted IS NULL"));
    if (ASettlement)
        SelectSQL().Add(TransferAsWare ? QStringLiteral("AND (Ware.Payment > 0 OR Ware.Type = %1)").arg(TransferWareType)
                                       : QStringLiteral("AND Ware.Payment > 0"));
    else if (ATurnover)
        SelectSQL().Add(TransferAsWare ? QStringLiteral("AND Ware.Payment = 0")
                                       : QStringLiteral("AND (Ware.Payment = 0 AND Ware.Type <> %1)").arg(TransferWareType));
    SelectSQL().Add(QStringLiteral("ORDER BY WareGroups.SortNumber, Ware.SortNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

void TWareFX::SelectForTransactions(int AWareGroupNumber)
{
    ReplaceSelect(*this, {
        QStringLiteral("/*TWareGroupFX.SelectForTransactions*/SELECT Transactions.WareNumber"),
        QStringLiteral("FROM Transactions WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = Transactions.WareNumber"),
        QStringLiteral("WHERE Ware.WareGroupNumber = %1").arg(AWareGroupNumber)});
}

void TWareFX::SelectWaresForMIS(const QString& AWareGroupCSV)
{
    const TIntegerList groups = TIntegerList::Parse(AWareGroupCSV);
    ReplaceSelect(*this, {
        QStringLiteral("/*TWareFX.SelectWaresForMIS*/SELECT WareNumber, Str(WareGroups.SortNumber, 4, 0) + ' ' + "
                       "Ware.WareName as WareName FROM Ware WITH (NOLOCK) "),
        QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WAREGROUPS.WareGroupNumber = Ware.WareGroupNumber ")});
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (!groups.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.WareGroupNumber IN (%1)").arg(groups.CSV()));
    else
        WhereSQL().Add(QStringLiteral("AND WareGroups.Payment <> %1 ").arg(PaymentGroupKind));
    SelectOnlyActive();
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY WareName"));
}

void TWareFX::SetupForAdvancedFields(int AWareGroupNumber, bool AInclBonusSetup, bool AIncludePostForfait)
{
    const bool stockUnit = TTDataSet::SQLObjectExists(QStringLiteral("StockUnit"), TSQLObjectType::sotUserTable, State());
    // Each link as display text, as keys and once more as keys under a "Save" name.
    const auto link = [](const QString& AFunction, const QString& AArguments, const QString& AName) {
        return QStringList{QStringLiteral(", DBO.%1(Ware.WareNumber%2, 0) AS %3 ").arg(AFunction, AArguments, AName + u's'),
                           QStringLiteral(", DBO.%1(Ware.WareNumber%2, 1) AS %3Keys").arg(AFunction, AArguments, AName),
                           QStringLiteral(", DBO.%1(Ware.WareNumber%2, 1) AS %3SaveKeys").arg(AFunction, AArguments, AName)};
    };
    QStringList lines{
        QStringLiteral("/*TWareFX.SetupForAdvancedFields*/SELECT Ware.WareNumber,Ware.WareGroupNumber, Ware.SortNumber, Ware.WareName, "
                       "Ware.BookTimeInMinutes"),
        QStringLiteral(", Ware.MaxBookTimesPerDay, Ware.ExternalWareNumber, Ware.CustomerNumber, Ware.ProductNumber, Ware.Color"),
        QStringLiteral(", Ware.BarcodeNumber, ProductName, Ware.ReservationDiscount, Ware.ManualDiscount, Ware.DefaultArrangementTime"),
        QStringLiteral(", Ware.MaxNumberOfBookings, Ware.NumberOfDecimals"),
        QStringLiteral(", DBO.GetWareDepartmentString(Ware.WareNumber, 3, 0, 1, -1) AS TableDepartments "),
        QStringLiteral(", DBO.GetWareDepartmentString(Ware.WareNumber, 3, 1, 1, -1) AS TableDepartmentKeys"),
        QStringLiteral(", DBO.GetWareDepartmentString(Ware.WareNumber, 3, 1, 1, -1) AS TableDepartmentSaveKeys")};
    lines << link(QStringLiteral("GetWareHallString"), QString(), QStringLiteral("WareHall"));
    lines << link(QStringLiteral("GetWareRoomString"), QString(), QStringLiteral("WareRoom"));
    lines << link(QStringLiteral("GetWareRoomTypeString"), QString(), QStringLiteral("WareRoomType"));
    lines << QStringLiteral(", DBO.GetWareWeekDayString(Ware.WareNumber) AS WeekDays")
          << QStringLiteral(", DBO.GetWareWeekDayString(Ware.WareNumber) AS SaveWeekDays")
          << QStringLiteral(", CAST('' AS VARCHAR(255)) AS AllotmentCSV")
          << QStringLiteral(", DBO.GetWareKeycardAddonString(Ware.Warenumber) AS WareKeycardAddons")
          << QStringLiteral(", Ware.CurrentStock, Ware.OrderAgainLevel, Ware.NumberToBuy, Ware.LastBuyPrice, Ware.Price, Ware.CityTax");
    if (stockUnit)
        lines << QStringLiteral(", StockUnit.Name AS StockUnitName") << QStringLiteral(", Ware.FK_StockUnitId AS StockUnitId");
    lines << QStringLiteral(", gtt.Text AS GiFtTokenTypeName, Ware.FK_GiftTokenTypeId AS GiftTokenTypeId, Ware.FK_WareCategoryId")
          << QStringLiteral(", Ware.FK_GovermentWareTypeId");
    if (AInclBonusSetup)
        lines << QStringLiteral(", Ware.BonusPointsPlus, Ware.BonusPointsMinus");
    if (AIncludePostForfait)
        lines << QStringLiteral(", Ware.PostForfait");
    lines << QStringLiteral(", Ware.ClothingLine, Ware.ClothingModel, Ware.ClothingColor, Ware.ClothingSize, Ware.ForceEndTimeOnArrangement")
          << QStringLiteral(", Ware.WareLinkNumber, Ware.OutputKindFk, Ware.UseInStockExport, CAST(0 AS BIT) AS StockModified, "
                            "Ware.UseInWareReportExport")
          << QStringLiteral(", Ware.AutoCheckout, Ware.IsPlaceTextNeeded, Ware.PlaceTextDescription, Ware.BookTimeInMinutesOnExport")
          << QStringLiteral(", Ware.DefaultArrangementTime") << QStringLiteral(", Ware.CleaningStatus")
          << QStringLiteral(", Ware.WareOnAllDays") << QStringLiteral(", Ware.WareCreateTable") << QStringLiteral(", Ware.SortNumberOnline")
          << QStringLiteral("FROM Ware WITH (NOLOCK) LEFT OUTER JOIN Products  WITH (NOLOCK) ON Ware.ProductNumber=Products.ProductNumber");
    if (stockUnit)
        lines << QStringLiteral("LEFT OUTER JOIN StockUnit WITH (NOLOCK) ON Ware.FK_StockUnitId = StockUnit.Id");
    lines << QStringLiteral("LEFT OUTER JOIN GiftTokenType gtt WITH (NOLOCK) ON gtt.Id = Ware.FK_GiftTokenTypeId");
    // The statement's own columns are the fields: the definition's would name columns it
    // does not give.
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    ReplaceSelect(*this, lines);
    WhereSQL().Add(QStringLiteral("AND WareGroupNumber = %1").arg(AWareGroupNumber));
}

void TWareFX::SetupForOnlineFields(int AWareGroupNumber, TDataSet* ALookUpDataSet1, TDataSet* ALookUpDataSet2)
{
    const TTableDef* delivery = VelkadoDef->OnlineWareDelivery();
    for (const char* column : {"DeliveryType", "DeliveryChargeType", "DeliveryPiecesType", "MaxPieces", "Duration", "DeliveryChargeTypeText"})
        if (TableDef()->Exist(QLatin1String(column)) < 0)
            TableDef()->Add(*delivery->GetItem(QLatin1String(column)), QString());
    for (const char* column : {"OnlineTypes", "OnlineTypeKeys", "OnlineTypeSaveKeys"})
        TableDef()->Add(QLatin1String(column), TFieldType::ftString, OnlineTypeSize, false, true, false, 0, 0, QString(), QString(),
                        QString(), QString());
    SetSelectMode(TSelectModeSet{TSelectMode::smAuto});
    ReplaceSelect(*this, {
        QStringLiteral("/*TWareFX.SetupForOnlineFields*/SELECT Ware.*, OnlineWareDelivery.*,"
                       "dbo.GetOnlineBookTypesForWare(Ware.WareNumber) AS OnlineTypes,"
                       "dbo.GetOnlineBookTypeKeysForWare(Ware.WareNumber) As OnlineTypeKeys,"),
        QStringLiteral("dbo.GetOnlineBookTypeKeysForWare(Ware.WareNumber) As OnlineTypeSaveKeys FROM Ware") + GetTableHintSQL(),
        QStringLiteral("LEFT OUTER JOIN OnlineWareDelivery  WITH (NOLOCK) ON Ware.WareNumber=OnlineWareDelivery.WareNumber")});
    WhereSQL().Add(QStringLiteral("AND WareGroupNumber = %1 AND AllowFilterVelkadoOnline = 1").arg(AWareGroupNumber));
    SelectOnlyActive();
    const struct {
        const char* Name;
        const char* Key;
        TDataSet* Lookup;
    } lookups[] = {{"ConvertedDeliveryType", "DeliveryType", ALookUpDataSet1},
                   {"ConvertedDeliveryChargeType", "DeliveryChargeType", ALookUpDataSet1},
                   {"ConvertedDeliveryPcsType", "DeliveryPiecesType", ALookUpDataSet2}};
    for (const auto& l : lookups) {
        if (!l.Lookup)
            continue;
        if (!l.Lookup->Active())
            l.Lookup->Open();
        TableDef()->AddLookup(QLatin1String(l.Name), l.Lookup, QLatin1String(l.Key), QStringLiteral("Number"), QStringLiteral("Name"));
    }
}

void TWareFX::SelectByOtaWareCategory()
{
    ReplaceSelect(*this, {
        QStringLiteral("/*TArrangementLineFX.SelectByOtaWareCategory*/SELECT WareCategory.OTAType, Ware.WareNumber, Ware.WareName,"),
        QStringLiteral("dbo.GetVatPercent(Accounts.VATValueNumber) AS VATPercent"),
        QStringLiteral("FROM Ware WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN WareCategory WITH (NOLOCK) ON WareCategory.Id = Ware.FK_WareCategoryId"),
        QStringLiteral("  AND ISNULL(WareCategory.OTAType, -1) >= 0"),
        QStringLiteral("  AND OTACode = :") + OTACodeParam,
        QStringLiteral("INNER JOIN Accounts WITH (NOLOCK) ON Accounts.AccountNumber = Ware.ResultAccountNumber")});
    CreateSQL();
}

void TWareFX::SelectForSummerHousePortalOTA(int ARequestorId)
{
    ReplaceSelect(*this, {
        QStringLiteral("/*TWareFX.SelectForSummerHousePortalOTA*/SELECT Ware.WareNumber, OTAAliases.Alias, Aux2, Aux3, Aux4, "
                       "Aux5, Aux6, Ware.Price"),
        QStringLiteral("FROM OTAAliases WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = OTAAliases.FK_LookupID"),
        QStringLiteral("WHERE Kind = %1").arg(WareAliasKind),
        QStringLiteral("AND OTAAliases.FK_RequestorID = %1").arg(ARequestorId)});
}

void TWareFX::SelectNameForSummerHousePortalOTA(int AWareNumber)
{
    ReplaceSelect(*this, {
        QStringLiteral("/*TWareFX.SelectNameForSummerHousePortalOTA*/SELECT Ware.WareNumber, Countries.ISO_3166_A2, "
                       "Countries.LanguageCode,"),
        QStringLiteral("CASE WHEN ISNULL(Translation.Name, '') = '' THEN"),
        QStringLiteral("  Ware.WareName"),
        QStringLiteral("ELSE"),
        QStringLiteral("  Translation.Name"),
        QStringLiteral("END AS TranslatedName"),
        QStringLiteral("FROM Ware WITH (NOLOCK)"),
        QStringLiteral("LEFT OUTER JOIN Translation WITH (NOLOCK) ON Translation.ObjectNumber = Ware.WareNumber"),
        QStringLiteral("LEFT OUTER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Translation.CountryNumber"),
        QStringLiteral("WHERE Translation.Type = %1").arg(WareNameTranslation),
        QStringLiteral("AND Ware.WareNumber = %1").arg(AWareNumber)});
}

void TWareFX::SelectRoomForSummerHousePortalOTA(int ARoomNumber)
{
    ReplaceSelect(*this, {
        QStringLiteral("/*TWareFX.SelectRoomForSummerHousePortalOTA*/SELECT Ware.WareNumber"),
        QStringLiteral("FROM Ware WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN WareRoomXTab WITH (NOLOCK) ON WareRoomXTab.FK_WareNumber = Ware.WareNumber"),
        QStringLiteral("  AND WareRoomXTab.FK_RoomNumber = %1").arg(ARoomNumber),
        QStringLiteral("INNER JOIN OTAAliases WITH (NOLOCK) ON OTAAliases.FK_LookupId = Ware.WareNumber"),
        QStringLiteral("  AND OTAAliases.Kind = %1").arg(WareAliasKind)});
}
