#include "Units/dataclasses/WareDepartmentXtabFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

#include <QStringList>

#include <memory>

namespace {

constexpr int CashierLink = static_cast<int>(TDepartmentType::dtCashier);
constexpr int TransferWareType = static_cast<int>(TWareTypeWare::wtTransfer);
// A hotel-list item that is not a number matches no hotel.
constexpr int NoHotel = -1;

std::unique_ptr<TWareDepartmentsXtabFX> GSharedFiltered;

}   // namespace

void TWareDepartmentsXtabFX::AddHotelCondition(const QString& AHotelCSV)
{
    if (AHotelCSV.trimmed().isEmpty())
        return;
    QStringList terms;
    for (const QString& item : AHotelCSV.split(QLatin1Char(','))) {
        bool ok = false;
        const int hotel = item.trimmed().toInt(&ok);
        terms << QStringLiteral("Departments.HotelNumber =%1").arg(ok ? hotel : NoHotel);
    }
    WhereSQL().Add(QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
}

void TWareDepartmentsXtabFX::SelectWithDepartment(int APK_Department, int AWareGroup)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT WareDepartmentsXtab.SortNumber AS OrderNumber, Ware.SortNumber AS WareSortNumber, "
                                   "Ware.WareNumber, Ware.WareName AS Text FROM Ware  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareDepartmentsXtab  WITH (NOLOCK) ON Ware.WareNumber=WareDepartmentsXtab.WareNumber "
                                   "AND WareDepartmentsXtab.FK_Department =%1")
                        .arg(APK_Department));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND MarkAsDeleted IS NULL AND Ware.WareGroupNumber=%1").arg(AWareGroup));
    SetOrderBySQL(QStringLiteral("ORDER BY OrderNumber,Ware.SortNumber"));
}

void TWareDepartmentsXtabFX::SelectWithDepartmentSortNumber(TDepartmentType AType, int AWareNumber, const QString& AHotelCSV)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT WareDepartmentsXtab.*, Departments.DepartmentNumber, Departments.PK_Department "
                                   "FROM WareDepartmentsXtab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Departments  WITH (NOLOCK) ON Departments.PK_Department = WareDepartmentsXtab.FK_Department"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND WareDepartmentsXtab.WareNumber=%1").arg(AWareNumber));
    WhereSQL().Add(QStringLiteral("AND Type =%1").arg(static_cast<int>(AType)));
    AddHotelCondition(AHotelCSV);
    SetOrderBySQL(QStringLiteral("ORDER BY Departments.DepartmentNumber"));
}

void TWareDepartmentsXtabFX::SelectWithHotels(int AWareNumber, TDepartmentType AType, const QString& AHotelCSV)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT WareDepartmentsXtab.* FROM WareDepartmentsXtab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Departments  WITH (NOLOCK) ON Departments.PK_Department = WareDepartmentsXtab.FK_Department"));
    SelectSQL().Add(QStringLiteral("AND WareDepartmentsXtab.Type = %1").arg(static_cast<int>(AType)));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND WareDepartmentsXtab.WareNumber=%1").arg(AWareNumber));
    AddHotelCondition(AHotelCSV);
}

void TWareDepartmentsXtabFX::SelectWithTransferTypes()
{
    // The transfer kind is the ware's (Ware.Type); the department's code comes in through
    // the link's department, so that a single transfer link gives one row with its code.
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT WareDepartmentsXtab.WareNumber, Ware.WareName, waregroups.Text, "
                                   "Departments.DepartmentNumber FROM WareDepartmentsXtab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = WareDepartmentsXtab.WareNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = WareDepartmentsXtab.FK_Department"));
    SelectSQL().EndUpdate();
    WhereSQL().Add(QStringLiteral("AND Ware.Type = %1").arg(TransferWareType));
    SetOrderBySQL(QStringLiteral("ORDER BY WareDepartmentsXtab.WareNumber"));
}

void TWareDepartmentsXtabFX::SelectWithUserDepartments(int AUserIdNumber)
{
    WhereSQL().Add(QStringLiteral("AND FK_Department IN (SELECT FK_Department FROM PersonelDepartmentsXtab WITH (NOLOCK) WHERE UserIDNumber =%1)")
                       .arg(AUserIdNumber));
}

bool TWareDepartmentsXtabFX::DepartmentBelongsToUser(int AWareNumber, int APK_UserIDNumber)
{
    TWareDepartmentsXtabFX links(nullptr, TXState::GetDefaultState());
    links.Properties->SetWareNumber(AWareNumber);
    links.Properties->SetType_(CashierLink);
    links.SelectWithUserDepartments(APK_UserIDNumber);
    links.Open();
    return !links.IsEmpty();
}

bool TWareDepartmentsXtabFX::Exists(int AWareNumber, TDepartmentType AType, int AFK_Department)
{
    TWareDepartmentsXtabFX link(nullptr, TXState::GetDefaultState());
    link.Properties->SetWareNumber(AWareNumber);
    link.Properties->SetType_(static_cast<int>(AType));
    link.Properties->SetFK_Department(AFK_Department);
    link.Client()->Open();
    return !link.Client()->IsEmpty();
}

void TWareDepartmentsXtabFX::GetDepartments(TDepartmentType AType, int AWareNumber, const QString& AHotelNumberList,
                                            QString& ADepartmentString, QString& ACSVKeyString)
{
    TWareDepartmentsXtabFX links(nullptr, TXState::GetDefaultState());
    links.SelectWithDepartmentSortNumber(AType, AWareNumber, AHotelNumberList);
    links.Open();
    QStringList keys;
    QStringList codes;
    for (links.First(); !links.Eof(); links.Next()) {
        keys << links.FieldByName(VelkadoDef->WareDepartmentsXtab()->FK_Department())->AsString();
        codes << links.FieldByName(QStringLiteral("DepartmentNumber"))->AsString();
    }
    ACSVKeyString = keys.join(QLatin1Char(','));
    ADepartmentString = codes.join(QLatin1Char(','));
}

TWareDepartmentsXtabFX* TWareDepartmentsXtabFX::SharedFiltered()
{
    if (!GSharedFiltered) {
        auto made = std::make_unique<TWareDepartmentsXtabFX>();
        made->Client()->Open();
        GSharedFiltered = std::move(made);
    }
    return GSharedFiltered.get();
}

namespace WareDepartmentXtabFX {

void TUnitController::Initialization()
{
    GSharedFiltered.reset();
}

void TUnitController::Finalization()
{
    GSharedFiltered.reset();
}

}   // namespace WareDepartmentXtabFX
