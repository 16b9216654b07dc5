// TWareFX: the ware lists to pick from: menus and their items, kitchen wares and notes, the
// arrangement-ware pickers, searches by code and name, lists with group information for
// cashiers and report criteria, the extras of a hotel, the wares of halls and of a folio.
// Texts that users type reach the statements as parameters; lists as whole numbers.
#include "Units/dataclasses/WareFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

namespace {

constexpr int TransferWareType = static_cast<int>(TWareTypeWare::wtTransfer);
constexpr int SalesPayment = static_cast<int>(TPaymentType::ptNotDefined);
constexpr int CashierLink = static_cast<int>(TDepartmentType::dtCashier);
// KitchenNote.Type of the notes whose use is counted.
constexpr int CountedKitchenNoteType = 1;
// The parameter columns of the name and code searches.
const QString SearchNameColumn = QStringLiteral("SearchWareName");
const QString SearchCodeColumn = QStringLiteral("SearchPluNumber");
const QString AnyName = QStringLiteral("%");

// The columns the menu lists leave out of their fields.
const char* const MenuRemovedColumns[] = {
    "WareNumber", "Price", "Arrangement", "CurrentStock", "OrderAgainLevel", "NumberToBuy", "LastBuyPrice",
    "Avanceprocent", "Payment", "ResultAccountNumber", "BalanceAccountNumber", "StockAccountNumber", "MarkAsDeleted",
    "CanBeDeleted", "RestaurantTerminalNumber", "InterfaceNumber", "PaymentBalanceAccountNumber", "Note",
    "SMSAccountNumber", "PLUNumber", "WareFactor", "PriceInPercent", "PrinterNumber", "CountryNumber", "ExternAccount",
    "SMSDepartmentNumber", "WareLinkNumber", "AllowZeroPrice", "PrintZeroPrice", "DiscountValue", "AddonValue",
    "PriorityNumber", "CUSTOMER", "ReservationAddress", "Transactions", "WareBillSortTypesXTab", "CityTax"};

void RemoveMenuColumns(TTableDef& ADef)
{
    for (const char* column : MenuRemovedColumns)
        if (ADef.Exist(QLatin1String(column)) >= 0)
            ADef.DeleteAttribute(QLatin1String(column));
}

void SetVisible(TTableDef& ADef, const QString& AColumn, bool AVisible)
{
    if (TAttribute* a = ADef.GetItem(AColumn))
        a->Visible = AVisible;
}

}   // namespace

const QString TWareFX::FolioNumberColumn = QStringLiteral("FolioNumber");

QString TWareFX::TextParam(const QString& AName, const QString& AValue)
{
    FTextParams.append({AName, AValue});
    return QLatin1Char(':') + AName;
}

QString TWareFX::BeginsWithParam(const QString& AName, const QString& AText)
{
    return TextParam(AName, AText + QLatin1Char('%'));
}

void TWareFX::BindTextParams()
{
    if (FTextParams.isEmpty())
        return;
    CreateSQL();
    for (const auto& [name, value] : FTextParams)
        Params().ParamByName(name).SetAsString(value);
    FTextParams.clear();
}

void TWareFX::SetupForSelectByMenuWare(bool aValue, bool JoinWithXTab)
{
    // The ware N is asked for through the where-value; it goes into the text, not into a
    // condition of its own.
    const Variant value = TableDef()->GetValues(VelkadoDef->Ware()->WareNumber());
    const int n = value.IsNull() || value.IsEmpty() ? 0 : value.AsInteger();
    TableDef()->SetValues(VelkadoDef->Ware()->WareNumber(), Variant());
    const QString ware = QString::number(n);
    TSelectModeSet mode = SelectMode();
    if (aValue && JoinWithXTab) {
        mode.Include(TSelectMode::smCustom);
        SelectSQL().BeginUpdate();
        SelectSQL().Clear();
        SelectSQL().Add(QStringLiteral("/*TWareFX.SetupForSelectByMenuWare*/SELECT DISTINCT"));
        SelectSQL().Add(QStringLiteral("  WareGroups.Text, Ware.SortNumber, "));
        SelectSQL().Add(QStringLiteral("  Ware.WareNumber,"));
        SelectSQL().Add(QStringLiteral("  Convert(Integer,Case when MenuWareXTab.WareNumber = %1 then MenuWareXTab.WareNumber else 0 end ) As MenuItem,").arg(ware));
        SelectSQL().Add(QStringLiteral("  Ware.WareName,"));
        SelectSQL().Add(QStringLiteral("  Convert(Bit,Case when MenuWareXTab.MenuNumber > 0 then Case when MenuWareXTab.WareNumber = %1 then 1 else 0 end else 0 end) As AssignToMenu,").arg(ware));
        SelectSQL().Add(QStringLiteral("  Convert(Money,Case when MenuWareXTab.MenuNumber > 0 then Case when MenuWareXTab.WareNumber = %1 then MenuWareXTab.Addon else 0 end else 0 end) As Addon,").arg(ware));
        SelectSQL().Add(QStringLiteral("  Convert(Money,Case when MenuWareXTab.MenuNumber > 0 then (Case when MenuWareXTab.WareNumber = %1 then MenuWareXTab.Discount else 0 end) else 0 end) As Discount").arg(ware));
        SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK)"));
        SelectSQL().Add(QStringLiteral("  Left Outer Join MenuWareXTab  WITH (NOLOCK) on Ware.WareNumber = MenuWareXTab.MenuNumber"));
        SelectSQL().Add(QStringLiteral("  Inner Join WareGroups  WITH (NOLOCK) on Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
        SelectSQL().EndUpdate();
    } else {
        mode.Include(TSelectMode::smAuto);
    }
    SetSelectMode(mode);
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("AND Ware.IsMenuWare = %1").arg(aValue ? 1 : 0));
    // Each menu once: the row that holds N, or the menu's row when N is not in it.
    WhereSQL().Add(QStringLiteral("AND ((MenuWareXTab.WareNumber = %1) OR (Ware.WareNumber not IN (Select MenuNumber from "
                                  "MenuWareXTab  WITH (NOLOCK) where WareNumber = %1)))")
                       .arg(ware));
    SetVisible(*TableDef(), VelkadoDef->Ware()->SortNumber(), true);
}

void TWareFX::SetupForOnlyMenuWare()
{
    // The statement gives four columns: fields made from the whole definition would name
    // columns it does not give, so the fields are the statement's own.
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    const TWareDef* def = VelkadoDef->Ware();
    const QString ware = def->TableName();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SetupForOnlyMenuWare*/Select Distinct ") +
                    QStringList{ware + u'.' + def->WareGroupNumber(), ware + u'.' + def->WareName(), ware + u'.' + def->WareNumber(),
                                ware + u'.' + def->SortNumber()}
                        .join(QStringLiteral(", ")) +
                    QStringLiteral(" From ") + ware + GetTableHintSQL());
    const QString menuLinks = VelkadoDef->MenuWareXtab()->TableName();
    SelectSQL().Add(QStringLiteral("Inner join ") + menuLinks + GetTableHintSQL() + QStringLiteral(" on ") + menuLinks + u'.' +
                    VelkadoDef->MenuWareXtab()->MenuNumber() + QStringLiteral(" = ") + ware + u'.' + def->WareNumber());
    SelectSQL().EndUpdate();
    RemoveMenuColumns(*TableDef());
    SetVisible(*TableDef(), def->SortNumber(), false);
}

void TWareFX::SetupForSelectAllWareAssignedToMenu(int aMenuWareNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SetupForSelectAllWareAssignedToMenu*/SELECT WareGroups.Text, Ware.WareName, Ware.WareNumber, "
                                   "MenuWareXTab.Discount, MenuWareXTab.Addon, MenuWareXTab.procentage, Ware.Sortnumber, "
                                   "WareGroups.Sortnumber AS WareGroup"));
    SelectSQL().Add(QStringLiteral("FROM Ware") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN MenuWareXTab  WITH (NOLOCK) ON Ware.WareNumber = MenuWareXTab.WareNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("AND MenuWareXTab.MenuNumber = %1").arg(aMenuWareNumber));
    RemoveMenuColumns(*TableDef());
    SetVisible(*TableDef(), VelkadoDef->Ware()->SortNumber(), false);
}

void TWareFX::SetupForMenu(int AMenuWareNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SetupForMenu*/SELECT WareGroups.SortNumber AS GroupSortNumber, Ware.SortNumber AS "
                                   "WareSortNumber,Ware.WareName,Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("FROM MenuWareXtab  WITH (NOLOCK) INNER JOIN Ware  WITH (NOLOCK) ON Menuwarextab.WareNumber = Ware.Warenumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND MenuWareXtab.MenuNumber = %1").arg(AMenuWareNumber));
    SelectOnlyActive();
}

void TWareFX::SetupForSelectAllMenues()
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SetupForSelectAllMenues*/SELECT WareGroups.SortNumber AS GroupSortNumber,Ware.SortNumber AS "
                                   "WareSortNumber,Ware.WareName,Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK) INNER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND Ware.IsMenuWare=1"));
    SelectOnlyActive();
}

void TWareFX::SelectKitchen()
{
    SelectSQL().SetText(QStringLiteral("SELECT WareNumber FROM Ware ") + GetTableHintSQL());
    WhereSQL().Add(QStringLiteral("AND PrinterNumber > 0"));
}

void TWareFX::SelectCountGroupByKithenNote()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(this, QStringLiteral("SelectCountGroupByKithenNote"),
                    QStringLiteral("select Count(*) AS Count, W.FkKitchenNote from Ware W (nolock)"));
    SelectSQL().Add(QStringLiteral("  inner join KitchenNote KN (nolock) on KN.KitchenNoteNumber = W.FkKitchenNote"));
    SelectSQL().Add(QStringLiteral("where KN.type = %1").arg(CountedKitchenNoteType));
    SelectSQL().Add(QStringLiteral("group by W.FkKitchenNote"));
    SelectSQL().EndUpdate();
}

void TWareFX::RemoveAllKitchenNotes()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("RemoveAllKitchenNotes"), QStringLiteral("UPDATE Ware SET FkKitchenNote = NULL"));
    SelectSQL().Add(QStringLiteral("WHERE not FkKitchenNote is NULL"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    ClearSortOrder();
}

void TWareFX::SetupForBanketForm(const QString& WareGroupNumbers, TWareTypeWare WareType, const QString& WareSearchStr)
{
    // The group list goes into the text: whole numbers only, checked before anything changes.
    const QString groups = WareSearchStr.isEmpty() && WareType == TWareTypeWare::wtWare
                               ? TIntegerList::Parse(WareGroupNumbers).CSVOr(QStringLiteral("-1"))
                               : QString();
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SetupForBanketForm*/SELECT "));
    SelectSQL().Add(QStringLiteral("  WareGroups.Text as WareGroupName,"));
    SelectSQL().Add(QStringLiteral("  WareGroups.SortNumber as GroupSortNumber,"));
    SelectSQL().Add(QStringLiteral("  Ware.WareName,"));
    SelectSQL().Add(QStringLiteral("  Ware.SortNumber as WareSortNumber,"));
    SelectSQL().Add(QStringLiteral("  Ware.WareNumber,"));
    SelectSQL().Add(QStringLiteral("  Ware.Price,"));
    SelectSQL().Add(QStringLiteral("  Ware.Note,"));
    SelectSQL().Add(QStringLiteral("  Ware.CurrentStock"));
    SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  Inner Join WareGroups  WITH (NOLOCK) on Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    SelectOnlyActive();
    if (!WareSearchStr.isEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.WareName LIKE ") + BeginsWithParam(SearchNameColumn, WareSearchStr));
    else if (WareType == TWareTypeWare::wtWare)
        WhereSQL().Add(QStringLiteral("AND Ware.WareGroupNumber in (") + groups + QLatin1Char(')'));
    WhereSQL().Add(QStringLiteral("AND Ware.Type =%1").arg(static_cast<int>(WareType)));
    SetOrderBySQL(WareSearchStr.isEmpty() ? QStringLiteral("ORDER BY WareGroups.SortNumber, Ware.sortnumber")
                                          : QStringLiteral("ORDER BY Ware.WareName"));
    BindTextParams();
}

void TWareFX::OpenWaresByPLUSearchStr(const QString& searchStr)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.OpenWaresByPLUSearchStr*/SELECT WareNumber,PluNumber,Waregroups.SortNumber as "
                                   "GroupSortNumber,ware.SortNumber as WareSortNumber,WareName,Price,WareGroups.WareGroupNumber,"
                                   "WareGroups.Text as WareGroupName,Note, DefaultArrangementTime from"));
    SelectSQL().Add(QStringLiteral("ware WITH (NOLOCK) INNER JOIN WareGroups WITH (NOLOCK) on Ware.WareGroupNumber=WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND PluNumber IS NOT NULL"));
    if (!searchStr.isEmpty())
        WhereSQL().Add(QStringLiteral("AND PluNumber LIKE ") + BeginsWithParam(SearchCodeColumn, searchStr));
    WhereSQL().Add(QStringLiteral("AND Arrangement = 1"));
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("AND Ware.Payment = %1").arg(SalesPayment));
    WhereSQL().Add(QStringLiteral("AND Ware.Type <>%1").arg(TransferWareType));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("Order by PLUNumber"));
    BindTextParams();
}

void TWareFX::OpenWaresByWareNameSearchStr(const QString& searchStr)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.OpenWaresByWareNameSearchStr*/SELECT WareNumber,PluNumber,Waregroups.SortNumber as "
                                   "GroupSortNumber,ware.SortNumber as WareSortNumber,WareName,Price,WareGroups.WareGroupNumber,"
                                   "WareGroups.Text as WareGroupName,Note,BookTimeInMinutes, DefaultArrangementTime FROM Ware WITH "
                                   "(NOLOCK) INNER JOIN WareGroups WITH (NOLOCK) on Ware.WareGroupNumber=WareGroups.WareGroupNumber "
                                   "AND WareGroups.MarkAsDeleted = '0'"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (!searchStr.isEmpty())
        WhereSQL().Add(QStringLiteral("AND WareName LIKE ") + BeginsWithParam(SearchNameColumn, searchStr));
    WhereSQL().Add(QStringLiteral("AND Arrangement = 1"));
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("AND Ware.Payment = %1").arg(SalesPayment));
    WhereSQL().Add(QStringLiteral("AND Ware.Type <>%1").arg(TransferWareType));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("Order by WareName"));
    BindTextParams();
}

void TWareFX::SelectForWareXPUnit(int AFK_Department, const QString& ASearchPluNumber, const QString& ASearchName)
{
    const bool byCode = !ASearchPluNumber.isEmpty();
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectForWareXPUnit*/"));
    SelectSQL().Add((byCode ? QStringLiteral("SELECT TOP 1 ") : QStringLiteral("SELECT ")) +
                    QStringLiteral("Ware.WareNumber, PluNumber, WareName, Price, Ware.SortNumber, Ware.AllowZeroPrice, "
                                   "Ware.DiscountValue, WareGroups.SortNumber AS WareGroupsSortNumber, Ware.WareGroupNumber, "
                                   "WareGroups.Text AS WareGroupName, WareGroups.Payment FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Waregroups  WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    SelectOnlyActive();
    WhereSQL().Add(QStringLiteral("AND Ware.Payment = %1").arg(SalesPayment));
    if (byCode) {
        WhereSQL().Add(QStringLiteral("AND Ware.PluNumber > ") + TextParam(SearchCodeColumn, ASearchPluNumber));
        SetOrderBySQL(QStringLiteral("ORDER BY Ware.PluNumber"));
    } else {
        WhereSQL().Add(QStringLiteral("AND Ware.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXtab WITH (NOLOCK) WHERE Type = %1 "
                                      "AND FK_Department = %2)")
                           .arg(CashierLink)
                           .arg(AFK_Department));
        if (!ASearchName.isEmpty() && ASearchName != AnyName)
            WhereSQL().Add(QStringLiteral("AND WareName LIKE ") + BeginsWithParam(SearchNameColumn, ASearchName));
        SetOrderBySQL(QStringLiteral("ORDER BY WareGroups.SortNumber, Ware.SortNumber"));
    }
    WhereSQL().EndUpdate();
    BindTextParams();
}

void TWareFX::SelectWithWaregroupInfo(int APK_Department)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectWithWaregroupInfo*/SELECT"));
    SelectSQL().Add(QStringLiteral("  WareGroups.Text AS WaregroupName,"));
    SelectSQL().Add(QStringLiteral("  WareGroups.WaregroupNumber AS WaregroupNumber,"));
    SelectSQL().Add(QStringLiteral("  WareGroups.SortNumber AS WaregroupSortNumber,"));
    SelectSQL().Add(QStringLiteral("  WareGroups.Payment AS WaregroupPayment,"));
    SelectSQL().Add(QStringLiteral("  Ware.*"));
    SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK)"));
    if (APK_Department >= 0)
        SelectSQL().Add(QStringLiteral("INNER JOIN WareDepartmentsXTab WDX  WITH (NOLOCK) ON WDX.WareNumber = Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("  Inner Join WareGroups  WITH (NOLOCK) on Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().EndUpdate();
    SelectOnlyActive();
    if (APK_Department >= 0)
        WhereSQL().Add(QStringLiteral("AND WDX.FK_Department = %1").arg(APK_Department));
    SetOrderBySQL(QStringLiteral("ORDER BY WareGroups.SortNumber, Ware.Sortnumber"));
}

void TWareFX::SelectOnlyActiveWithWareGroup()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT"));
    SelectSQL().Add(QStringLiteral("CAST(CASE WHEN ProductWareXtab.WareNumber IS NULL THEN 0 ELSE 1 END AS Bit) AS Selected,"));
    SelectSQL().Add(QStringLiteral("Ware.*,WareGroups.WareGroupNumber, WareGroups.SortNumber, WareGroups.Text"));
    SelectSQL().Add(QStringLiteral("FROM Ware WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("LEFT JOIN ProductWareXtab WITH (NOLOCK) ON ProductWareXtab.WareNumber = Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    SelectSQL().EndUpdate();
    SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY WareGroups.SortNumber ASC, Ware.SortNumber ASC"));
}

void TWareFX::SelectForArrangementReportsListBox(const QString& AWareTypeCSV, const QString& AWareGroupCSV)
{
    // Both lists go into the text: whole numbers only, checked before anything changes.
    const TIntegerList types = TIntegerList::Parse(AWareTypeCSV);
    const TIntegerList groups = TIntegerList::Parse(AWareGroupCSV);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Ware.WareNumber, Ware.WareName, WAREGROUPS.WareGroupNumber "));
    SelectSQL().Add(QStringLiteral("FROM WAREGROUPS WITH (NOLOCK) INNER JOIN Ware  WITH (NOLOCK) ON WAREGROUPS.WareGroupNumber = Ware.WareGroupNumber "));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND Ware.Payment = %1").arg(SalesPayment));
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.Type IN (") + types.CSV() + QLatin1Char(')'));
    if (!groups.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Ware.WareGroupNumber IN (") + groups.CSV() + QLatin1Char(')'));
    SelectOnlyActive();
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY WAREGROUPS.SortNumber, Ware.SortNumber"));
}

void TWareFX::SelectWaresLinkedToHalls(int AHallNumber, int AHotelNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareFX.SelectWaresLinkedToHalls*/SELECT DISTINCT"));
    SelectSQL().Add(QStringLiteral("  WareGroups.SortNumber as GroupSortNumber,"));
    SelectSQL().Add(QStringLiteral("  Ware.WareName,"));
    SelectSQL().Add(QStringLiteral("  Ware.SortNumber as WareSortNumber,"));
    SelectSQL().Add(QStringLiteral("  Ware.WareNumber,"));
    SelectSQL().Add(QStringLiteral("  Ware.Price"));
    SelectSQL().Add(QStringLiteral("FROM Ware  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups  WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareHallXTab  WITH (NOLOCK) ON Ware.WareNumber = WareHallXTab.FK_WareNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN CONFERENCEROOMS (NOLOCK) ON WareHallXTab.FK_HallNumber = CONFERENCEROOMS.ConferenceRoomNumber "
                                   "AND CONFERENCEROOMS.HotelNumber = %1")
                        .arg(AHotelNumber));
    SelectSQL().EndUpdate();
    if (AHallNumber > 0)
        WhereSQL().Add(QStringLiteral("AND WareHallXTab.FK_HallNumber = %1").arg(AHallNumber));
    SelectOnlyActive();
    SetOrderBySQL(QStringLiteral("ORDER BY Ware.WareName"));
}

void TWareFX::SelectExtras(int AHotelNumber)
{
    ClearSQL(false);
    const QString hotel = AHotelNumber >= 0 ? QStringLiteral("AND HotelNumber = %1").arg(AHotelNumber) : QString();
    const QStringList lines{
        QStringLiteral("SELECT Ware.WareNumber, Ware.WareName, Ware.Note, Ware.DefaultArrangementTime"),
        QStringLiteral("FROM Ware"),
        QStringLiteral("WHERE Ware.WareNumber IN"),
        QStringLiteral("("),
        QStringLiteral("SELECT DISTINCT Ware.WareNumber"),
        QStringLiteral("FROM Ware WITH (NOLOCK)"),
        QStringLiteral("INNER JOIN WareDepartmentsXtab WDX WITH (NOLOCK)"),
        QStringLiteral("ON WDX.WareNumber = Ware.WareNumber"),
        QStringLiteral("INNER JOIN DEPARTMENTS D WITH (NOLOCK)"),
        QStringLiteral("ON WDX.FK_Department = D.PK_Department ") + hotel,
        QStringLiteral("WHERE (Ware.MarkAsDeleted is null) AND Ware.Payment = 0 AND Ware.Arrangement = 1"),
        QStringLiteral(")"),
        QStringLiteral("ORDER BY Ware.SortNumber, Ware.WareName, Ware.Note")};
    // One statement of CR LF lines, as one item: the framework takes it as it stands.
    SelectSQL().Add(QStringLiteral("/*TWareGroupFX.SelectExtras*/\r\n") + lines.join(QStringLiteral("\r\n")));
}

void TWareFX::SelectOnFolio()
{
    AddParamColumn(FolioNumberColumn, VelkadoDef->Ware()->WareGroupNumber());
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("DECLARE @Folio INT"));
    SelectSQL().Add(QStringLiteral("SET @Folio = :") + FolioNumberColumn);
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT W.WareNumber, W.PluNumber, W.Note, W.ExternalWareNumber FROM Ware W (nolock)"));
    SelectSQL().Add(QStringLiteral("--SELECT W.* FROM Ware W (nolock)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Transactions T (nolock) ON T.WareNumber = W.WareNumber"));
    SelectSQL().Add(QStringLiteral("WHERE T.FolioNumber = @Folio"));
    SelectSQL().EndUpdate();
    CreateSQL();
}
