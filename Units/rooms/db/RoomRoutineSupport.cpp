#include "Units/rooms/db/RoomRoutineSupport.h"

#include "Platform/database/DbEngine.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomSQL.h"

#include <QDate>
#include <cmath>

namespace RoomRoutineSupport {

TDateTime ArgDateTime(const TDbValue& AValue)
{
    if (AValue.IsNull())
        return TDateTime(0);
    if (AValue.DataType() != TDbDataType::dtString)
        return AValue.AsDateTime();
    const QString text = AValue.AsString().trimmed();
    const TDateTime date = RoomSQL::DateOf8(text.left(8));
    if (date.Value() == 0)
        return TDateTime(0);
    return ReservationSQL::DateAndTime(date, text.mid(8));
}

QString SystemDate8(TDbSession& ASession)
{
    const TDbResultSet rs =
        ASession.Query(QStringLiteral("SELECT SystemDate FROM System WITH (NOLOCK) WHERE Number = 1"));
    const QString text = rs.RowCount() > 0 && !rs.Value(0, 0).IsNull() ? rs.Value(0, 0).AsString().trimmed() : QString();
    if (RoomSQL::DateOf8(text).Value() != 0)
        return text;
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

int TRoomLine::FirstNight() const
{
    return int(std::floor(Arrival.Value()));
}

int TRoomLine::EndNight() const
{
    return int(std::floor(Departure.Value()));
}

QList<TRoomLine> RoomLines(TDbSession& ASession, int ARoomNumber, int AExceptLine)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT rl.LINENUMBER, rlx.ReferenceNumber, r.Status, rl.ArrivalDate, rl.ArrivalTime, rl.DepartureDate, "
                       "rl.DepartureTime FROM ReservationRoomLine rl WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER "
                       "LEFT OUTER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber "
                       "  AND r.GuestNumber = rlx.GuestNumber "
                       "WHERE rl.RoomNumber = :Room AND rl.LINENUMBER <> :Line ORDER BY rl.LINENUMBER"),
        {{QStringLiteral("Room"), ARoomNumber}, {QStringLiteral("Line"), AExceptLine}});
    QList<TRoomLine> result;
    for (const QList<TDbValue>& row : rs.Rows) {
        const auto text = [&row](int AColumn) { return row.at(AColumn).IsNull() ? QString() : row.at(AColumn).AsString(); };
        TRoomLine line;
        line.LineNumber = row.at(0).AsInteger();
        line.ReferenceNumber = row.at(1).AsInteger();
        line.Status = row.at(2).IsNull() ? -1 : row.at(2).AsInteger();
        line.Arrival = ReservationSQL::DateAndTime(RoomSQL::DateOf8(text(3)), text(4));
        line.Departure = ReservationSQL::DateAndTime(RoomSQL::DateOf8(text(5)), text(6));
        result << line;
    }
    return result;
}

}   // namespace RoomRoutineSupport
