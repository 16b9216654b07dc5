#include "Units/dataclasses/WareRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

namespace WareRoutines {

namespace {

// WareDepartmentsXtab.Type of a cashier link; WareGroupsDepartmentsXtab.Type of a sales link.
constexpr int CashierLink = 1;
constexpr int SalesLink = 1;
// An item of a hotel list that is not a number.
constexpr int NoHotel = -1;

const QString WareHotelsSql = QStringLiteral(
    "SELECT DISTINCT D.HotelNumber FROM WareDepartmentsXtab WDX WITH (NOLOCK) "
    "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = WDX.FK_Department "
    "WHERE WDX.WareNumber = :Key AND WDX.Type = %1").arg(CashierLink);

const QString WareGroupHotelsSql = QStringLiteral(
    "SELECT DISTINCT D.HotelNumber FROM WareGroupsDepartmentsXtab WGDX WITH (NOLOCK) "
    "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = WGDX.FK_Department "
    "WHERE WGDX.WareGroupNumber = :Key AND WGDX.Type = %1").arg(SalesLink);

// GetWareGroupDepartmentString(group, link type, keys, flag, hotel): the departments of the
// group's links of that type (of one hotel, or every hotel for -1) in their order, as
// names joined by ", " or, with keys set, as department keys joined by ",". The fourth
// argument is taken and not used.
TDbValue GetWareGroupDepartmentString(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    for (int i = 0; i < 3; ++i)
        if (AArgs.at(i).IsNull())
            return TDbValue(QString());
    const bool keys = AArgs.at(2).AsInteger() != 0;
    const int hotel = AArgs.at(4).IsNull() ? NoHotel : int(AArgs.at(4).AsInteger());
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT D.PK_Department, D.Name FROM WareGroupsDepartmentsXtab WGDX WITH (NOLOCK) "
                       "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = WGDX.FK_Department "
                       "WHERE WGDX.WareGroupNumber = :Grp AND WGDX.Type = :LinkType "
                       "  AND (:Hotel = -1 OR D.HotelNumber = :Hotel) "
                       "ORDER BY WGDX.SortNumber, D.DepartmentNumber, D.PK_Department"),
        {{QStringLiteral("Grp"), AArgs.at(0).AsInteger()},
         {QStringLiteral("LinkType"), AArgs.at(1).AsInteger()},
         {QStringLiteral("Hotel"), hotel}});
    QStringList items;
    for (const QList<TDbValue>& row : rs.Rows) {
        const TDbValue& value = row.at(keys ? 0 : 1);
        items << (value.IsNull() ? QString() : value.AsString());
    }
    return TDbValue(items.join(keys ? QStringLiteral(",") : QStringLiteral(", ")));
}

}   // namespace

bool HotelsMeetList(const QSet<int>& AHotels, const QString& AHotelList, TBooleanFunction AOperator)
{
    if (AOperator != TBooleanFunction::bfAND && AOperator != TBooleanFunction::bfOR)
        return false;
    QList<int> listed;
    for (const QString& item : AHotelList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int hotel = item.trimmed().toInt(&ok);
        listed << (ok ? hotel : NoHotel);
    }
    if (listed.isEmpty())
        return false;
    for (int hotel : listed) {
        const bool met = AHotels.contains(hotel);
        if (AOperator == TBooleanFunction::bfOR && met)
            return true;
        if (AOperator == TBooleanFunction::bfAND && !met)
            return false;
    }
    return AOperator == TBooleanFunction::bfAND;
}

QString HotelListCondition(const QString& AFunction, const QString& AKey, const QString& AHotelNumberList,
                           TBooleanFunction AOperator)
{
    const QString list = AHotelNumberList.trimmed();
    if (list.isEmpty() || list == QString::number(NoHotel))
        return QString();
    return QStringLiteral("AND DBO.%1(%2,'%3',%4) = 1")
        .arg(AFunction, AKey, TIntegerList::Parse(list).CSV())
        .arg(static_cast<int>(AOperator));
}

TDbValue HotelListAnswer(TDbSession& ASession, const QString& AHotelsSql, const QList<TDbValue>& AArgs)
{
    for (const TDbValue& arg : AArgs)
        if (arg.IsNull())
            return TDbValue(0);
    const int op = int(AArgs.at(2).AsInteger());
    if (op < int(TBooleanFunction::bfAND) || op > int(TBooleanFunction::bfExact))
        return TDbValue(0);
    const TDbResultSet rs = ASession.Query(AHotelsSql, {{QStringLiteral("Key"), AArgs.at(0).AsInteger()}});
    QSet<int> hotels;
    for (const QList<TDbValue>& row : rs.Rows)
        if (!row.at(0).IsNull())
            hotels.insert(int(row.at(0).AsInteger()));
    return TDbValue(HotelsMeetList(hotels, AArgs.at(1).AsString(), static_cast<TBooleanFunction>(op)) ? 1 : 0);
}

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("IsWareInHotelList"), 3, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return HotelListAnswer(ASession, WareHotelsSql, AArgs);
                              }});
    DbRegisterScalarFunction({QStringLiteral("IsWareGroupInHotelList"), 3, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return HotelListAnswer(ASession, WareGroupHotelsSql, AArgs);
                              }});
    DbRegisterScalarFunction({QStringLiteral("GetWareGroupDepartmentString"), 5, {}, false, &GetWareGroupDepartmentString});
}

}   // namespace WareRoutines
