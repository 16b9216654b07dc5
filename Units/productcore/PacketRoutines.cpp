#include "Units/productcore/PacketRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Units/dataclasses/WareRoutines.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>

namespace PacketRoutines {

namespace {

// The department link of a packet line that places it in a hotel.
constexpr int HotelLink = 1;
// Bits of a weekday pattern: 1 Monday, 2 Tuesday ... 64 Sunday.
constexpr int MondayBit = 1;

const QString PacketHotelsSql = QStringLiteral(
    "SELECT DISTINCT D.HotelNumber FROM PacketItem_New PI WITH (NOLOCK) "
    "INNER JOIN PacketItem_NewDepartmentXTab PDX WITH (NOLOCK) ON PDX.PacketItemNumber = PI.PacketItemNumber AND PDX.Type = %1 "
    "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = PDX.FK_Department "
    "WHERE PI.PacketNumber = :Key").arg(HotelLink);

QString Day8(const QDate& ADay)
{
    return ADay.toString(QStringLiteral("yyyyMMdd"));
}

QDate DayOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? QDate() : QDateFromDateTime(AValue.AsDateTime());
}

int IntOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : int(AValue.AsInteger());
}

// Runs AWork in the session's transaction, or in one of its own.
void InTransaction(TDbSession& ASession, const std::function<void()>& AWork)
{
    const bool own = !ASession.InTransaction();
    if (own)
        ASession.BeginTransaction();
    try {
        AWork();
        if (own)
            ASession.Commit();
    } catch (...) {
        if (own && ASession.InTransaction())
            ASession.Rollback();
        throw;
    }
}

// ProductPricePacketInfo(first day, last day, product): a row per day of each assignment of
// the product that covers it: the day, the assignment's Id, the product and the packet type.
void ProductPricePacketInfo(TDbCallContext& ACall)
{
    TDbResultSet result;
    result.Columns = {{QStringLiteral("View_DateStamp"), QString(), TDbDataType::dtDateTime},
                      {QStringLiteral("View_Id"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("View_FK_ProductNumber"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("View_PacketType"), QString(), TDbDataType::dtInteger}};
    const QDate first = DayOf(ACall.Param(QStringLiteral("StartDate")));
    const QDate last = DayOf(ACall.Param(QStringLiteral("EndDate")));
    if (first.isValid() && last.isValid() && !ACall.Param(QStringLiteral("ProductNumber")).IsNull()) {
        const TDbResultSet days = ACall.Session().Query(
            QStringLiteral("SELECT View_DateStamp, View_Id, View_FK_ProductNumber, View_PacketType FROM PacketInfoView "
                           "WHERE View_FK_ProductNumber = :P AND View_DateStamp >= :F AND View_DateStamp <= :L "
                           "ORDER BY View_DateStamp, View_Id"),
            {{QStringLiteral("P"), IntOf(ACall.Param(QStringLiteral("ProductNumber")))},
             {QStringLiteral("F"), Day8(first)},
             {QStringLiteral("L"), Day8(last)}});
        for (const QList<TDbValue>& row : days.Rows) {
            const QDate day = QDate::fromString(row.at(0).AsString(), QStringLiteral("yyyyMMdd"));
            result.Rows.append({TDbValue::DateTime(DateTimeFromQDate(day)), row.at(1), row.at(2), row.at(3)});
        }
    }
    ACall.SetResult(std::move(result));
}

// GetPacketNumberHotelsStr(packet): the names of the hotels of its lines' departments, by ", ".
TDbValue PacketHotelsText(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(QString());
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT H.HotelNumber, MIN(C.LastName) FROM (") + PacketHotelsSql +
            QStringLiteral(") H INNER JOIN Customer C WITH (NOLOCK) ON C.HotelNumber = H.HotelNumber "
                           "AND C.CustomerTypeNumber = :Hotel AND (C.HotelNumber > 0 OR C.LocalHotel = 1) "
                           "AND ISNULL(C.MarkAsDeleted, 0) = 0 GROUP BY H.HotelNumber ORDER BY H.HotelNumber"),
        {{QStringLiteral("Key"), AArgs.at(0).AsInteger()}, {QStringLiteral("Hotel"), int(TChosenType::ctSalesChannel)}});
    QStringList names;
    for (const QList<TDbValue>& row : rs.Rows)
        names << (row.at(1).IsNull() ? QString() : row.at(1).AsString());
    return TDbValue(names.join(QStringLiteral(", ")));
}

// GetPacketItemDepartmentStr(line, link type, keys, flag): the departments of the line's links
// of that type as names joined by ", " or, with keys set, as keys joined by ","; the fourth
// argument is taken and not used.
TDbValue PacketItemDepartments(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    for (int i = 0; i < 3; ++i)
        if (AArgs.at(i).IsNull())
            return TDbValue(QString());
    const bool keys = AArgs.at(2).AsInteger() != 0;
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT D.PK_Department, D.Name FROM PacketItem_NewDepartmentXTab PDX WITH (NOLOCK) "
                       "INNER JOIN Departments D WITH (NOLOCK) ON D.PK_Department = PDX.FK_Department "
                       "WHERE PDX.PacketItemNumber = :Item AND PDX.Type = :LinkType ORDER BY D.PK_Department"),
        {{QStringLiteral("Item"), AArgs.at(0).AsInteger()}, {QStringLiteral("LinkType"), AArgs.at(1).AsInteger()}});
    QStringList items;
    for (const QList<TDbValue>& row : rs.Rows) {
        const TDbValue& value = row.at(keys ? 0 : 1);
        items << (value.IsNull() ? QString() : value.AsString());
    }
    return TDbValue(items.join(keys ? QStringLiteral(",") : QStringLiteral(", ")));
}

// The column names of a table, as a select of it gives them.
QStringList ColumnsOf(TDbSession& ASession, const QString& ATable)
{
    QStringList names;
    for (const auto& column : ASession.Query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(ATable)).Columns)
        names << column.Name;
    return names;
}

// Copies the rows of ATable that AWhere selects, the columns of AChanged taking the values
// given there (as parameter names); the rows written.
int CopyRows(TDbSession& ASession, const QString& ATable, const QString& AWhere, const QMap<QString, QString>& AChanged,
             const TDbParams& AParams)
{
    const QStringList columns = ColumnsOf(ASession, ATable);
    QStringList values;
    for (const QString& c : columns) {
        QString changed;
        for (auto it = AChanged.begin(); it != AChanged.end(); ++it)
            if (it.key().compare(c, Qt::CaseInsensitive) == 0)
                changed = it.value();
        values << (changed.isEmpty() ? c : changed);
    }
    return ASession.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                                .arg(ATable, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), AWhere),
                            AParams);
}

// Copies a packet line with its department links into APacket under a new line number.
int CopyLine(TDbSession& ASession, int AItem, int APacket)
{
    const TDbResultSet next = ASession.Query(QStringLiteral("SELECT ISNULL(MAX(PacketItemNumber), 0) + 1 FROM PacketItem_New"));
    const int item = IntOf(next.Rows.first().at(0), 1);
    const TDbParams params{{QStringLiteral("Old"), AItem}, {QStringLiteral("New"), item}, {QStringLiteral("Packet"), APacket}};
    int rows = CopyRows(ASession, QStringLiteral("PacketItem_New"), QStringLiteral("PacketItemNumber = :Old"),
                        {{QStringLiteral("PacketItemNumber"), QStringLiteral(":New")}, {QStringLiteral("PacketNumber"), QStringLiteral(":Packet")}},
                        params);
    rows += CopyRows(ASession, QStringLiteral("PacketItem_NewDepartmentXTab"), QStringLiteral("PacketItemNumber = :Old"),
                     {{QStringLiteral("PacketItemNumber"), QStringLiteral(":New")}}, params);
    return rows;
}

// CopyPacket: a new packet of the given number, name and description with copies of the old
// packet's lines and their department links; with APacketItemId above 0 that line alone is
// copied into NewPacketNumber, an existing packet.
void CopyPacket(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int oldPacket = IntOf(ACall.Param(QStringLiteral("OldPacketNumber")));
    const int newPacket = IntOf(ACall.Param(QStringLiteral("NewPacketNumber")));
    const int line = IntOf(ACall.Param(QStringLiteral("APacketItemId")));
    int rows = 0;
    InTransaction(session, [&] {
        if (line > 0) {
            const TDbResultSet found = session.Query(
                QStringLiteral("SELECT PacketItemNumber FROM PacketItem_New WHERE PacketItemNumber = :I AND PacketNumber = :P"),
                {{QStringLiteral("I"), line}, {QStringLiteral("P"), oldPacket}});
            for (const QList<TDbValue>& row : found.Rows)
                rows += CopyLine(session, IntOf(row.at(0)), newPacket);
            return;
        }
        rows += CopyRows(session, QStringLiteral("Packet"), QStringLiteral("PacketNumber = :Old"),
                         {{QStringLiteral("PacketNumber"), QStringLiteral(":New")},
                          {QStringLiteral("Text"), QStringLiteral(":Name")},
                          {QStringLiteral("Description"), QStringLiteral(":Description")},
                          {QStringLiteral("MarkAsdeleted"), QStringLiteral("NULL")}},
                         {{QStringLiteral("Old"), oldPacket},
                          {QStringLiteral("New"), newPacket},
                          {QStringLiteral("Name"), ACall.Param(QStringLiteral("NewPacketName"))},
                          {QStringLiteral("Description"), ACall.Param(QStringLiteral("NewDescription"))}});
        if (rows == 0)
            return;
        const TDbResultSet lines = session.Query(
            QStringLiteral("SELECT PacketItemNumber FROM PacketItem_New WHERE PacketNumber = :P ORDER BY PacketItemNumber"),
            {{QStringLiteral("P"), oldPacket}});
        for (const QList<TDbValue>& row : lines.Rows)
            rows += CopyLine(session, IntOf(row.at(0)), newPacket);
    });
    ACall.SetRowsAffected(rows);
}

// The destination days from ADestStart to ADestEnd take the rows of the source day ASource
// gives them (an invalid day: left as they are): every room type of the product, replacing
// the day's rows.
void CopyDays(TDbCallContext& ACall, const QString& AProductParam, const QDate& ADestStart, const QDate& ADestEnd,
              const std::function<QDate(const QDate&)>& ASource)
{
    TDbSession& session = ACall.Session();
    const int product = IntOf(ACall.Param(AProductParam));
    int rows = 0;
    if (ADestStart.isValid() && ADestEnd.isValid())
        InTransaction(session, [&] {
            for (QDate day = ADestStart; day <= ADestEnd; day = day.addDays(1)) {
                const QDate source = ASource(day);
                // A day copied onto itself stays; the source rows are read before the day's go.
                if (!source.isValid() || source == day)
                    continue;
                const TDbParams params{{QStringLiteral("P"), product}, {QStringLiteral("D"), Day8(day)},
                                       {QStringLiteral("S"), Day8(source)}};
                const TDbResultSet has = session.Query(
                    QStringLiteral("SELECT COUNT(*) FROM ProductPrice WHERE ProductNumber = :P AND DateStamp = :S"), params);
                if (IntOf(has.Rows.first().at(0)) == 0)
                    continue;
                rows += session.Execute(QStringLiteral("DELETE FROM ProductPrice WHERE ProductNumber = :P AND DateStamp = :D"), params);
                rows += CopyRows(session, QStringLiteral("ProductPrice"), QStringLiteral("ProductNumber = :P AND DateStamp = :S"),
                                 {{QStringLiteral("DateStamp"), QStringLiteral(":D")}}, params);
            }
        });
    ACall.SetRowsAffected(rows);
}

// CopyMonthToPeriod: a destination day takes the source month's day of its day of month, the
// month's last day when the month is shorter.
void CopyMonthToPeriod(TDbCallContext& ACall)
{
    const QDate source = DayOf(ACall.Param(QStringLiteral("SourceDay")));
    CopyDays(ACall, QStringLiteral("ProductNumber"), DayOf(ACall.Param(QStringLiteral("DestStartDate"))),
             DayOf(ACall.Param(QStringLiteral("DestEndDate"))), [&](const QDate& ADay) {
                 if (!source.isValid())
                     return QDate();
                 return QDate(source.year(), source.month(), std::min(ADay.day(), source.daysInMonth()));
             });
}

// CopyWeekToPeriod: a destination day takes the source week's day of its weekday.
void CopyWeekToPeriod(TDbCallContext& ACall)
{
    const QDate monday = DayOf(ACall.Param(QStringLiteral("SourceMonday")));
    CopyDays(ACall, QStringLiteral("OldProductNumber"), DayOf(ACall.Param(QStringLiteral("DestStartDate"))),
             DayOf(ACall.Param(QStringLiteral("DestEndDate"))), [&](const QDate& ADay) {
                 if (!monday.isValid())
                     return QDate();
                 // The week that begins on the Monday of the given day.
                 const QDate first = monday.addDays(1 - monday.dayOfWeek());
                 return first.addDays(ADay.dayOfWeek() - 1);
             });
}

// CopyWeekdayToWeekdays: the destination days on the pattern's weekdays take the source day.
void CopyWeekdayToWeekdays(TDbCallContext& ACall)
{
    const QDate source = DayOf(ACall.Param(QStringLiteral("ASourceDay")));
    const int pattern = IntOf(ACall.Param(QStringLiteral("ADayType")));
    CopyDays(ACall, QStringLiteral("AProductNumber"), DayOf(ACall.Param(QStringLiteral("ADestStartDate"))),
             DayOf(ACall.Param(QStringLiteral("ADestEndDate"))), [&](const QDate& ADay) {
                 return (pattern & (MondayBit << (ADay.dayOfWeek() - 1))) != 0 ? source : QDate();
             });
}

// The rows of a product besides its own row: table and product column.
const struct {
    const char* Table;
    const char* Column;
} ProductRows[] = {
    {"ProductPrice", "ProductNumber"},
    {"ProductPricePacket", "FK_ProductNumber"},
    {"ProductHotelXTAB", "ProductNumber"},
    {"ProductSegmentsXTab", "ProductNumber"},
    {"ProductPOSXtab", "ProductNumber"},
    {"ProductColorXTAB", "ProductNumber"},
    {"ProductRoomtypesXtab", "FK_ProductNumber"},
    {"ProductProductDiscountXTab", "FK_ProductNumber"},
    {"ProductProductDiscountXTab", "FK_ProductNumberDiscounted"},
    {"ProductTemplateXtab", "FK_ProductNumber"},
    {"OnlineBookTypeProductXTab", "ProductNumber"},
    {"ProductExtended", "FK_ProductNumber"},
};

// DeleteOldProducts: the deleted products whose last price lies before the reservations'
// clean-up day and that no reservation, room line or hall line uses, with their prices,
// assignments, links and extended row; answers Deleted, TotalRowsAffected, TimeSpent.
void DeleteOldProducts(TDbCallContext& ACall)
{
    QElapsedTimer timer;
    timer.start();
    TDbSession& session = ACall.Session();
    const QDate before = QDate::fromString(
        HotelSetupRoutines::SettingValue(session, TSetting::hsReservationsDeletedBefore).left(8), QStringLiteral("yyyyMMdd"));
    int deleted = 0;
    int rows = 0;
    // Without a day nothing is old enough.
    if (before.isValid()) {
        const TDbResultSet candidates = session.Query(
            QStringLiteral(
                "SELECT P.ProductNumber FROM Products P WHERE P.MarkAsDeleted = 1 "
                "AND (SELECT MAX(PP.DateStamp) FROM ProductPrice PP WHERE PP.ProductNumber = P.ProductNumber) < :Before "
                "AND NOT EXISTS (SELECT 1 FROM Reservations R WHERE P.ProductNumber IN (R.ProductNumber, R.ProductNumber2, "
                "R.ProductNumber3, R.ProductNumber4)) "
                "AND NOT EXISTS (SELECT 1 FROM ReservationRoomLine L WHERE P.ProductNumber IN (L.ProductNumber, L.ProductNumber2, "
                "L.ProductNumber3, L.ProductNumber4)) "
                "AND NOT EXISTS (SELECT 1 FROM ReservationConferenceLine H WHERE H.ProductNumber = P.ProductNumber) "
                "ORDER BY P.ProductNumber"),
            {{QStringLiteral("Before"), Day8(before)}});
        InTransaction(session, [&] {
            for (const QList<TDbValue>& row : candidates.Rows) {
                const TDbParams product{{QStringLiteral("P"), row.at(0)}};
                for (const auto& r : ProductRows)
                    rows += session.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :P")
                                                .arg(QString::fromLatin1(r.Table), QString::fromLatin1(r.Column)),
                                            product);
                const int gone = session.Execute(QStringLiteral("DELETE FROM Products WHERE ProductNumber = :P"), product);
                deleted += gone;
                rows += gone;
            }
        });
    }
    TDbResultSet result;
    result.Columns = {{QStringLiteral("Deleted"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("TotalRowsAffected"), QString(), TDbDataType::dtInteger},
                      {QStringLiteral("TimeSpent"), QString(), TDbDataType::dtDateTime}};
    result.Rows.append({TDbValue(deleted), TDbValue(rows), TDbValue::DateTime(TDateTime(double(timer.elapsed()) / MSecsPerDay))});
    ACall.SetResult(std::move(result));
    ACall.SetRowsAffected(rows);
}

}   // namespace

void Register()
{
    using enum TDbDataType;
    DbRegisterProcedure({QStringLiteral("ProductPricePacketInfo"),
                         {DbIn(QStringLiteral("StartDate"), dtDateTime), DbIn(QStringLiteral("EndDate"), dtDateTime),
                          DbIn(QStringLiteral("ProductNumber"), dtInteger)},
                         &ProductPricePacketInfo});
    DbRegisterScalarFunction({QStringLiteral("PacketHotelNumber"), 3, {}, false,
                              [](TDbSession& ASession, const QList<TDbValue>& AArgs) {
                                  return WareRoutines::HotelListAnswer(ASession, PacketHotelsSql, AArgs);
                              }});
    DbRegisterScalarFunction({QStringLiteral("GetPacketNumberHotelsStr"), 1, {}, false, &PacketHotelsText});
    DbRegisterScalarFunction({QStringLiteral("GetPacketItemDepartmentStr"), 4, {}, false, &PacketItemDepartments});
    DbRegisterProcedure({QStringLiteral("CopyPacket"),
                         {DbIn(QStringLiteral("OldPacketNumber"), dtInteger), DbIn(QStringLiteral("NewPacketNumber"), dtInteger),
                          DbIn(QStringLiteral("NewPacketName"), dtString), DbIn(QStringLiteral("NewDescription"), dtString),
                          DbIn(QStringLiteral("APacketItemId"), dtInteger, TDbValue(0))},
                         &CopyPacket});
    DbRegisterProcedure({QStringLiteral("CopyMonthToPeriod"),
                         {DbIn(QStringLiteral("ProductNumber"), dtInteger), DbIn(QStringLiteral("SourceDay"), dtDateTime),
                          DbIn(QStringLiteral("DestStartDate"), dtDateTime), DbIn(QStringLiteral("DestEndDate"), dtDateTime)},
                         &CopyMonthToPeriod});
    DbRegisterProcedure({QStringLiteral("CopyWeekToPeriod"),
                         {DbIn(QStringLiteral("OldProductNumber"), dtInteger), DbIn(QStringLiteral("SourceMonday"), dtDateTime),
                          DbIn(QStringLiteral("DestStartDate"), dtDateTime), DbIn(QStringLiteral("DestEndDate"), dtDateTime)},
                         &CopyWeekToPeriod});
    DbRegisterProcedure({QStringLiteral("CopyWeekdayToWeekdays"),
                         {DbIn(QStringLiteral("AProductNumber"), dtInteger), DbIn(QStringLiteral("ASourceDay"), dtDateTime),
                          DbIn(QStringLiteral("ADayType"), dtInteger), DbIn(QStringLiteral("ADestStartDate"), dtDateTime),
                          DbIn(QStringLiteral("ADestEndDate"), dtDateTime)},
                         &CopyWeekdayToWeekdays});
    DbRegisterProcedure({QStringLiteral("DeleteOldProducts"), {DbIn(QStringLiteral("DeletedFrom"), dtInteger, TDbValue(0))},
                         &DeleteOldProducts});
}

}   // namespace PacketRoutines
