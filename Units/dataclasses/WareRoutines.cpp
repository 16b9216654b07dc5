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

// The rows' first column (keys) or second (texts) joined: texts by ", ", keys by ",".
TDbValue JoinedColumn(const TDbResultSet& ARows, bool AKeys)
{
    QStringList items;
    for (const QList<TDbValue>& row : ARows.Rows) {
        const TDbValue& value = row.at(AKeys ? 0 : 1);
        items << (value.IsNull() ? QString() : value.AsString());
    }
    return TDbValue(items.join(AKeys ? QStringLiteral(",") : QStringLiteral(", ")));
}

// The department texts of a group's or a ware's links (owner, link type, keys, flag, hotel):
// the departments of the links of that type (of one hotel, or every hotel for -1) in their
// order, as names or, with keys set, as department keys. The fourth argument is taken and
// not used. ALinksSql selects key and name for :Owner, :LinkType and :Hotel.
TDbValue DepartmentString(TDbSession& ASession, const QString& ALinksSql, const QList<TDbValue>& AArgs)
{
    for (int i = 0; i < 3; ++i)
        if (AArgs.at(i).IsNull())
            return TDbValue(QString());
    const int hotel = AArgs.at(4).IsNull() ? NoHotel : int(AArgs.at(4).AsInteger());
    const TDbResultSet rs = ASession.Query(ALinksSql, {{QStringLiteral("Owner"), AArgs.at(0).AsInteger()},
                                                       {QStringLiteral("LinkType"), AArgs.at(1).AsInteger()},
                                                       {QStringLiteral("Hotel"), hotel}});
    return JoinedColumn(rs, AArgs.at(2).AsInteger() != 0);
}

const QString WareGroupDepartmentsSql = QStringLiteral(
    "SELECT D.PK_Department, D.Name FROM WareGroupsDepartmentsXtab WGDX WITH (NOLOCK) "
    "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = WGDX.FK_Department "
    "WHERE WGDX.WareGroupNumber = :Owner AND WGDX.Type = :LinkType "
    "  AND (:Hotel = -1 OR D.HotelNumber = :Hotel) "
    "ORDER BY WGDX.SortNumber, D.DepartmentNumber, D.PK_Department");
const QString WareDepartmentsSql = QStringLiteral(
    "SELECT D.PK_Department, D.Name FROM WareDepartmentsXtab WDX WITH (NOLOCK) "
    "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = WDX.FK_Department "
    "WHERE WDX.WareNumber = :Owner AND WDX.Type = :LinkType "
    "  AND (:Hotel = -1 OR D.HotelNumber = :Hotel) "
    "ORDER BY WDX.SortNumber, D.DepartmentNumber, D.PK_Department");

// The ware's links of one link table (ware, 0 texts or 1 keys): key and display text of each
// linked row for :Ware, in the order of the text.
TDbValue LinkString(TDbSession& ASession, const QString& ALinksSql, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(QString());
    const TDbResultSet rs = ASession.Query(ALinksSql, {{QStringLiteral("Ware"), AArgs.at(0).AsInteger()}});
    return JoinedColumn(rs, AArgs.at(1).AsInteger() != 0);
}

// Halls by their shown number, rooms by theirs, room types by their code.
const QString WareHallsSql = QStringLiteral(
    "SELECT H.ConferenceRoomNumber, H.Number FROM WareHallXTab X WITH (NOLOCK) "
    "INNER JOIN ConferenceRooms H WITH (NOLOCK) ON H.ConferenceRoomNumber = X.FK_HallNumber "
    "WHERE X.FK_WareNumber = :Ware ORDER BY H.Number, H.ConferenceRoomNumber");
const QString WareRoomsSql = QStringLiteral(
    "SELECT R.RoomNumber, R.Number FROM WareRoomXTab X WITH (NOLOCK) "
    "INNER JOIN Rooms R WITH (NOLOCK) ON R.RoomNumber = X.FK_RoomNumber "
    "WHERE X.FK_WareNumber = :Ware ORDER BY R.Number, R.RoomNumber");
const QString WareRoomTypesSql = QStringLiteral(
    "SELECT T.RoomTypeNumber, T.Type FROM WareRoomTypeXTab X WITH (NOLOCK) "
    "INNER JOIN RoomTypes T WITH (NOLOCK) ON T.RoomTypeNumber = X.FK_RoomTypeNumber "
    "WHERE X.FK_WareNumber = :Ware ORDER BY T.Type, T.RoomTypeNumber");
const QString WareBookTypesSql = QStringLiteral(
    "SELECT T.OnLineBookTypeNumber, T.Name FROM OnlineBookTypeWareXTab X WITH (NOLOCK) "
    "INNER JOIN OnlineBookType T WITH (NOLOCK) ON T.OnLineBookTypeNumber = X.OnlineBookTypeNumber "
    "WHERE X.WareNumber = :Ware ORDER BY T.Number, T.OnLineBookTypeNumber");

// The ware's week days as the ware manager reads them back: the day digits 0 to 6 run
// together in rising order.
TDbValue GetWareWeekDayString(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(QString());
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT DISTINCT WeekDayNumber FROM wareweekdayxtab WITH (NOLOCK) WHERE FK_WareNumber = :Ware "
                       "ORDER BY WeekDayNumber"),
        {{QStringLiteral("Ware"), AArgs.at(0).AsInteger()}});
    QString days;
    for (const QList<TDbValue>& row : rs.Rows)
        if (!row.at(0).IsNull())
            days += QString::number(row.at(0).AsInteger());
    return TDbValue(days);
}

// The ware's key-card add-ons as keys joined by ",", in rising order.
TDbValue GetWareKeycardAddonString(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(QString());
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT FK_IntKeyCardAddons, KeyCardDescription FROM WareIntKeyCardAddonsXtab WITH (NOLOCK) "
                       "WHERE FK_WareNumber = :Ware ORDER BY FK_IntKeyCardAddons"),
        {{QStringLiteral("Ware"), AArgs.at(0).AsInteger()}});
    return JoinedColumn(rs, true);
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
    DbRegisterScalarFunction({QStringLiteral("GetWareGroupDepartmentString"), 5, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return DepartmentString(ASession, WareGroupDepartmentsSql, AArgs);
                              }});
    DbRegisterScalarFunction({QStringLiteral("GetWareDepartmentString"), 5, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return DepartmentString(ASession, WareDepartmentsSql, AArgs);
                              }});
    const struct {
        const char* Name;
        const QString* Sql;
    } links[] = {{"GetWareHallString", &WareHallsSql}, {"GetWareRoomString", &WareRoomsSql}, {"GetWareRoomTypeString", &WareRoomTypesSql}};
    for (const auto& link : links) {
        const QString sql = *link.Sql;
        DbRegisterScalarFunction({QLatin1String(link.Name), 2, {}, false, [sql](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                      return LinkString(ASession, sql, AArgs);
                                  }});
    }
    // The online booking types of a ware, as names and as keys.
    DbRegisterScalarFunction({QStringLiteral("GetOnlineBookTypesForWare"), 1, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return LinkString(ASession, WareBookTypesSql, {AArgs.at(0), TDbValue(0)});
                              }});
    DbRegisterScalarFunction({QStringLiteral("GetOnlineBookTypeKeysForWare"), 1, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return LinkString(ASession, WareBookTypesSql, {AArgs.at(0), TDbValue(1)});
                              }});
    DbRegisterScalarFunction({QStringLiteral("GetWareWeekDayString"), 1, {}, false, &GetWareWeekDayString});
    DbRegisterScalarFunction({QStringLiteral("GetWareKeycardAddonString"), 1, {}, false, &GetWareKeycardAddonString});
}

}   // namespace WareRoutines
