#include "Units/dataclasses/WareGroupFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/dataclasses/WareRoutines.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

#include <memory>

namespace {

// WareGroupsDepartmentsXtab.Type of a group's sales departments and of its linked ones.
constexpr int SalesLink = 1;
constexpr int LinkedLink = 2;
// Every hotel, as GetWareGroupDepartmentString takes it.
constexpr int AllHotels = -1;
constexpr int PaymentKind = static_cast<int>(TWareGroupType::wgtpayment);

std::unique_ptr<TWareGroupFX> GShared;
std::unique_ptr<TWareGroupFX> GSharedPayment;
std::unique_ptr<TWareGroupFX> GSharedProvision;
QString GPaymentCSV;
bool GPaymentCSVRead = false;
QString GPaymentIdCSV;
bool GPaymentIdCSVRead = false;

TWareGroupFX* SharedOfKind(std::unique_ptr<TWareGroupFX>& AHolder, TWareGroupType AKind)
{
    if (!AHolder) {
        auto made = std::make_unique<TWareGroupFX>();
        made->SearchByWareGroupType(TWareGroupTypeSet{AKind});
        made->Client()->Open();
        AHolder = std::move(made);
    }
    return AHolder.get();
}

// The column of SharedPayment's rows joined by ", ".
QString PaymentColumnText(const QString& AColumn)
{
    TBasicClient& rows = *TWareGroupFX::SharedPayment()->Client();
    QStringList items;
    for (rows.First(); !rows.Eof(); rows.Next())
        items << rows.FieldByName(AColumn)->AsString();
    return items.join(QStringLiteral(", "));
}

}   // namespace

const QString TWareGroupFX::DepartmentParam = QStringLiteral("PK_Department");
const QString TWareGroupFX::HotelParam = QStringLiteral("HotelNumber");
const QString TWareGroupFX::WaregroupByDepName = QStringLiteral("TWareGroupFX_GetWaregroupByDep");
const TWareGroupTypeSet TWareGroupFX::DepartmentKinds{TWareGroupType::wgtware, TWareGroupType::wgtFee,
                                                      TWareGroupType::wgtProvision, TWareGroupType::wgtManualRooms,
                                                      TWareGroupType::wgtManualHalls};

QString WareGroupFX::OrdinalList(const TWareGroupTypeSet& AWareGroupTypes)
{
    QStringList kinds;
    for (int i = 0; i <= WareGroupTypeHigh; ++i)
        if (AWareGroupTypes.Contains(static_cast<TWareGroupType>(i)))
            kinds << QString::number(i);
    return kinds.join(QLatin1Char(','));
}

QString WareGroupFX::TypeList(const TWareGroupTypeSet& AWareGroupTypes)
{
    const QString kinds = OrdinalList(AWareGroupTypes);
    return kinds.isEmpty() ? QStringLiteral("-1") : kinds;
}

TWareGroupFX::TWareGroupFX(TObject* AOwner, TDbState* AState) : TBaseWaregroupsFX(AOwner, AState)
{
    TableDef()->GetItem(VelkadoDef->Waregroups()->SortNumber())->SortNumber = 1;
}

TWareGroupFX::~TWareGroupFX()
{
    delete FClone;
}

void TWareGroupFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND IsNull(WareGroups.MarkAsDeleted, '0') = '0'"));
}

void TWareGroupFX::SelectOnlyWithArrangement()
{
    WhereSQL().Add(QStringLiteral("AND WareGroupNumber IN (SELECT WareGroupNumber FROM WARE  WITH (NOLOCK) WHERE Arrangement = 1)"));
}

void TWareGroupFX::SelectWithActiveDepartment()
{
    WhereSQL().Add(QStringLiteral("AND WareGroupsDepartmentsXtab.FK_Department > 0"));
}

void TWareGroupFX::SearchByWareGroupType(const TWareGroupTypeSet& AWareGroupTypes)
{
    if (!AWareGroupTypes.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND Payment in (") + WareGroupFX::OrdinalList(AWareGroupTypes) + QLatin1Char(')'));
}

void TWareGroupFX::SelectByType(const TWareGroupTypeSet& AWareGroupTypes)
{
    WhereSQL().Add(QStringLiteral("AND Payment in (") + WareGroupFX::TypeList(AWareGroupTypes) + QLatin1Char(')'));
}

void TWareGroupFX::ExcludeWareGroupType(const TWareGroupTypeSet& AWareGroupTypes)
{
    WhereSQL().Add(QStringLiteral("AND Payment NOT IN (") + WareGroupFX::TypeList(AWareGroupTypes) + QLatin1Char(')'));
}

void TWareGroupFX::IsWareGroupInHotelList(const QString& AHotelNumberList, TBooleanFunction AOperator)
{
    const QString condition = WareRoutines::HotelListCondition(QStringLiteral("IsWareGroupInHotelList"),
                                                               QStringLiteral("WareGroups.WareGroupNumber"), AHotelNumberList, AOperator);
    if (!condition.isEmpty())
        WhereSQL().Add(condition);
}

void TWareGroupFX::SelectWithUserDepartments(int AUserIdNumber)
{
    WhereSQL().Add(QStringLiteral("AND WareGroups.WareGroupNumber IN (SELECT WareGroupNumber FROM WareGroupsDepartmentsXtab WITH (NOLOCK)"));
    WhereSQL().Add(QStringLiteral("WHERE Type = %1 AND FK_Department IN (SELECT FK_Department FROM PersonelDepartmentsXtab WITH (NOLOCK) "
                                  "WHERE UserIDNumber =%2))")
                       .arg(SalesLink)
                       .arg(AUserIdNumber));
}

void TWareGroupFX::SelectWithWareType(const QString& AWareTypeCSV)
{
    const TIntegerList types = TIntegerList::Parse(AWareTypeCSV);
    WhereSQL().BeginUpdate();
    WhereSQL().Add(QStringLiteral("AND WareGroups.WareGroupNumber IN ("));
    WhereSQL().Add(QStringLiteral("  SELECT WareGroupNumber FROM Ware w  WITH (NOLOCK) "));
    WhereSQL().Add(QStringLiteral("  WHERE ISNULL(MarkAsDeleted , '') = ''"));
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("  AND w.Type IN (") + types.CSV() + QLatin1Char(')'));
    WhereSQL().Add(QStringLiteral("  GROUP BY w.WareGroupNumber"));
    WhereSQL().Add(QStringLiteral(")"));
    WhereSQL().EndUpdate();
}

void TWareGroupFX::SetOrderBySQL(const QString& AOrderBySQL)
{
    if (!AOrderBySQL.isEmpty())
        TExtQuery::SetOrderBySQL(AOrderBySQL);
}

void TWareGroupFX::SelectJoinWithWareGroupsDepartmentsXtab(bool ASelectDepartmentNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareGroupFX.SelectJoinWithWareGroupsDepartmentsXtab*/SELECT DISTINCT Waregroups.*") +
                    (ASelectDepartmentNumber ? QStringLiteral(", WareGroupsDepartmentsXtab.FK_Department") : QString()));
    SelectSQL().Add(QStringLiteral("FROM dbo.Waregroups WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareGroupsDepartmentsXtab WITH (NOLOCK) ON WareGroupsDepartmentsXtab.WareGroupNumber = "
                                   "Waregroups.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("  AND WareGroupsDepartmentsXtab.Type = %1").arg(SalesLink));
    SelectSQL().EndUpdate();
}

void TWareGroupFX::SelectWithHotels(const QString& AHotelNumberList, TBooleanFunction AOperator)
{
    SelectSQL().SetText(QStringLiteral("/*TWareGroupFX.SelectWithHotels*/SELECT DISTINCT WareGroups.* FROM WareGroups ") + GetTableHintSQL());
    IsWareGroupInHotelList(AHotelNumberList, AOperator);
}

void TWareGroupFX::SelectOnlyForProducts(const QString& AProductNumbersList)
{
    // An empty list matches no product; an empty IN list would not parse.
    const QString products = TIntegerList::Parse(AProductNumbersList).CSVOr(QStringLiteral("-1"));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareGroupFX.SelectOnlyForProducts*/SELECT DISTINCT WareGroups.*"));
    SelectSQL().Add(QStringLiteral("FROM WareGroups WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ProductWareXtab WITH (NOLOCK) ON ProductWareXtab.WareNumber = Ware.WareNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ProductWareXtab.ProductNumber IN (") + products + QLatin1Char(')'));
    SelectSQL().Add(QStringLiteral("AND ISNULL(Ware.MarkAsDeleted, 0) = 0"));
    SelectSQL().EndUpdate();
}

void TWareGroupFX::SelectForWareGroupSetup(const QString& AHotelNumberCSV, TBooleanFunction AOperator, bool AShowDeleted)
{
    TableDef()->GetItem(VelkadoDef->Waregroups()->SortNumber())->SortNumber = 1;
    auto departments = [](int ALinkType, int AFlag, const char* AAs) {
        return QStringLiteral("dbo.GetWareGroupDepartmentString(WareGroupNumber, %1, %2, %2, %3) AS %4")
            .arg(ALinkType)
            .arg(AFlag)
            .arg(AllHotels)
            .arg(QLatin1String(AAs));
    };
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareGroupFX.SelectForWareGroupSetup*/SELECT WareGroupNumber, SortNumber, Text, Payment, MarkAsDeleted, "));
    SelectSQL().Add(QStringLiteral("ExternalCashBoxCode, WareType, Color, FkColor, CAST(0 AS BIT) AS DepartmentModified, "));
    SelectSQL().Add(departments(SalesLink, 0, "Departments") + QStringLiteral(", ") + departments(LinkedLink, 0, "LinkDepartments") +
                    QStringLiteral(", ") + departments(SalesLink, 1, "DepartmentsKey") + QStringLiteral(", ") +
                    departments(LinkedLink, 1, "LinkDepartmentsKey"));
    SelectSQL().Add(QStringLiteral("FROM WareGroups WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    IsWareGroupInHotelList(AHotelNumberCSV, AOperator);
    if (!AShowDeleted)
        SelectOnlyActive();
}

void TWareGroupFX::SelectWithHotelAndDepartment()
{
    for (const QString& param : {DepartmentParam, HotelParam})
        if (TableDef()->Exist(param) < 0)
            TableDef()->Add(*TableDef()->GetItem(VelkadoDef->Waregroups()->SortNumber()), param);
    // Where the departments carry a colour row the groups' colour comes from it.
    const bool colorRows = TBaseQuery::FieldExistsSQL(QStringLiteral("FkColor"), QStringLiteral("Departments"));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareGroupFX.SelectWithHotelAndDepartment*/"));
    SelectSQL().Add(QStringLiteral("DECLARE @DepartmentId INT, @HotelId INT"));
    SelectSQL().Add(QStringLiteral("SET @DepartmentId =:%1 SET @HotelId=:%2").arg(DepartmentParam, HotelParam));
    SelectSQL().Add(QStringLiteral("SELECT CASE WHEN WGDX.SortNumber IS NULL THEN WG.SortNumber ELSE WGDX.SortNumber END AS OrderNumber"));
    SelectSQL().Add(QStringLiteral(", WG.WareGroupNumber, WG.Text"));
    SelectSQL().Add(colorRows ? QStringLiteral(", (256 * 256 * RGB.Blue + 256 * RGB.Green + RGB.Red) AS Color") : QStringLiteral(", WG.Color"));
    SelectSQL().Add(QStringLiteral("FROM Waregroups WG WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN WareGroupsDepartmentsXtab WGDX WITH (NOLOCK) ON WGDX.WareGroupNumber = WG.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("    AND WGDX.FK_Department = @DepartmentId AND WGDX.Type = %1").arg(SalesLink));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Departments D WITH (NOLOCK) ON WGDX.FK_Department = D.PK_Department"));
    if (colorRows) {
        SelectSQL().Add(QStringLiteral("  LEFT JOIN Color C WITH (NOLOCK) ON WG.FkColor = C.ColorId"));
        SelectSQL().Add(QStringLiteral("  LEFT JOIN ColorRGB RGB WITH (NOLOCK) ON RGB.ColorRGBID = C.FK_ColorRGBID"));
    }
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND D.HotelNumber=@HotelId AND IsNull(WG.MarkAsDeleted, '0') = '0'"));
    TExtQuery::SetOrderBySQL(QStringLiteral("ORDER BY OrderNumber"));
}

void TWareGroupFX::SetupForTranslation(bool aOnlyOnline)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareGroupFX.SetupForTranslation*/ "));
    SelectSQL().Add(QStringLiteral("SELECT WareGroups.WareGroupNumber, WareGroups.Text FROM WareGroups WITH (NOLOCK) "));
    SelectSQL().Add(QStringLiteral("WHERE ISNULL(WareGroups.MarkAsDeleted, '0') = '0' "));
    if (aOnlyOnline)
        SelectSQL().Add(QStringLiteral("  AND WareGroupNumber IN (SELECT WareGroupNumber FROM Ware WITH (NOLOCK) WHERE Ware.AllowFilterVelkadoOnline = 1) "));
    SelectSQL().EndUpdate();
}

void TWareGroupFX::SelectWareGroupsForMIS()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TWareGroupFX.SelectWareGroupsForMIS*/ "));
    SelectSQL().Add(QStringLiteral("SELECT WareGroupNumber, Text, SortNumber FROM WareGroups WITH (NOLOCK) "));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND Payment <> %1 ").arg(PaymentKind));
    SelectOnlyActive();
}

void TWareGroupFX::UpdateColorFk()
{
    ClearSortOrder();
    // The colour rows of ware groups by their colour value; the highest ColorId of a value wins.
    const QString colorOfGroup = QStringLiteral(
        "(SELECT MAX(C.ColorId) FROM Color C WITH (NOLOCK) "
        "INNER JOIN ColorRGB RGB WITH (NOLOCK) ON RGB.ColorRGBID = C.FK_ColorRGBID "
        "WHERE C.Waregroup = 1 AND 65536 * RGB.Blue + 256 * RGB.Green + RGB.Red = Waregroups.Color)");
    TBaseQuery update(nullptr, State());
    update.SQL().SetText(QStringLiteral("/*TWareGroupFX.UpdateColorFk*/UPDATE Waregroups SET FkColor = ") + colorOfGroup +
                         QStringLiteral(" WHERE ") + colorOfGroup + QStringLiteral(" IS NOT NULL"));
    update.ExecSQL();
}

TClientDataSet* TWareGroupFX::GetClone()
{
    if (!FClone) {
        auto clone = std::make_unique<TClientDataSet>();
        clone->CloneCursor(*Client());
        FClone = clone.release();
    }
    return FClone;
}

TWareGroupFX* TWareGroupFX::Shared()
{
    if (!GShared) {
        auto made = std::make_unique<TWareGroupFX>();
        made->SelectOnlyActive();
        made->TExtQuery::SetOrderBySQL(QStringLiteral("ORDER BY SortNumber, Text"));
        made->Client()->Open();
        GShared = std::move(made);
    }
    return GShared.get();
}

TWareGroupFX* TWareGroupFX::SharedPayment()
{
    return SharedOfKind(GSharedPayment, TWareGroupType::wgtpayment);
}

TWareGroupFX* TWareGroupFX::SharedProvision()
{
    return SharedOfKind(GSharedProvision, TWareGroupType::wgtProvision);
}

TWareGroupFX* TWareGroupFX::GetWaregroupByDep(int APK_Department, int AHotelNumber)
{
    auto* fx = dynamic_cast<TWareGroupFX*>(Nexus().FindComponent(WaregroupByDepName));
    if (!fx) {
        auto made = std::make_unique<TWareGroupFX>(nullptr, TXState::GetDefaultState());
        made->SelectWithHotelAndDepartment();
        made->SearchByWareGroupType(DepartmentKinds);
        fx = static_cast<TWareGroupFX*>(Nexus().InsertComponent(WaregroupByDepName, std::move(made)));
    }
    fx->Client()->Close();
    fx->Close();
    fx->SetAsInteger(DepartmentParam, APK_Department);
    fx->SetAsInteger(HotelParam, AHotelNumber);
    fx->Client()->Open();
    return fx;
}

bool TWareGroupFX::GetWaregroupByPaymentType(int& AWareGroupNumber, TWareGroupType APaymentType)
{
    TBasicClient& rows = *Shared()->Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(VelkadoDef->Waregroups()->Payment())->AsInteger() == static_cast<int>(APaymentType)) {
            AWareGroupNumber = rows.FieldByName(VelkadoDef->Waregroups()->WareGroupNumber())->AsInteger();
            return true;
        }
    return false;
}

TWareGroupType TWareGroupFX::GetWaregroupType(int AWareGroupNumber)
{
    TWareGroupFX group(nullptr, TXState::GetDefaultState());
    group.Properties->SetWareGroupNumber(AWareGroupNumber);
    group.Open();
    if (group.IsEmpty())
        return TWareGroupType::wgtware;
    const int kind = group.Properties->Payment();
    return kind >= 0 && kind <= WareGroupTypeHigh ? static_cast<TWareGroupType>(kind) : TWareGroupType::wgtware;
}

QString TWareGroupFX::GetWaregroupPaymentCSV()
{
    if (!GPaymentCSVRead) {
        GPaymentCSV = PaymentColumnText(VelkadoDef->Waregroups()->SortNumber());
        GPaymentCSVRead = true;
    }
    return GPaymentCSV;
}

QString TWareGroupFX::GetWaregroupPaymentIdCSV()
{
    if (!GPaymentIdCSVRead) {
        GPaymentIdCSV = PaymentColumnText(VelkadoDef->Waregroups()->WareGroupNumber());
        GPaymentIdCSVRead = true;
    }
    return GPaymentIdCSV;
}

namespace WareGroupFX {

void TUnitController::Initialization()
{
    Finalization();
}

void TUnitController::Finalization()
{
    GShared.reset();
    GSharedPayment.reset();
    GSharedProvision.reset();
    GPaymentCSV.clear();
    GPaymentIdCSV.clear();
    GPaymentCSVRead = false;
    GPaymentIdCSVRead = false;
}

}   // namespace WareGroupFX
