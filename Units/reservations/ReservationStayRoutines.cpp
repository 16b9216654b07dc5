#include "Units/reservations/ReservationStayRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationTL.h"

#include <QDate>
#include <QStringList>

namespace {

const QString StayDateFormat = QStringLiteral("yyyyMMdd");

TDbParams RowParams(const QList<TDbValue>& AArgs)
{
    return {{QStringLiteral("Ref"), AArgs.at(0)}, {QStringLiteral("Guest"), AArgs.at(1)}};
}

TDbValue FullNote(const QList<TDbValue>& AArgs)
{
    QStringList notes;
    for (const TDbValue& text : AArgs)
        if (!text.IsNull() && !text.AsString().isEmpty())
            notes << text.AsString();
    return TDbValue(notes.join(ReservationStayRoutines::NoteSeparator));
}

TDbValue GetRoomIdFromReservation(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(0);
    const TDbResultSet room = ASession.Query(
        QStringLiteral("SELECT TOP 1 rl.RoomNumber FROM ReservationRoomLineXTab x INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = "
                       "x.LINENUMBER WHERE x.ReferenceNumber = :Ref AND x.GuestNumber = :Guest ORDER BY x.LINENUMBER"),
        RowParams(AArgs));
    return TDbValue(room.RowCount() == 0 || room.Value(0, 0).IsNull() ? 0 : room.Value(0, 0).AsInteger());
}

// The "yyyymmdd" of a date argument; empty when it is Null or no date.
QString StayDateOf(const TDbValue& ADate)
{
    if (ADate.IsNull())
        return {};
    if (ADate.DataType() == TDbDataType::dtDateTime || ADate.DataType() == TDbDataType::dtFloat)
        return FormatDateTime(QStringLiteral("yyyymmdd"), ADate.AsDateTime());
    const QString text = ADate.AsString().trimmed();
    QDate date = QDate::fromString(text.left(8), StayDateFormat);
    if (!date.isValid())
        date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? date.toString(StayDateFormat) : QString();
}

TDbValue GetEarlyCheckoutType(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const auto status = [](TEarlyCheckOutStatus AStatus) { return TDbValue(static_cast<int>(AStatus)); };
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return status(TEarlyCheckOutStatus::ecsNo);
    const TDbResultSet row = ASession.Query(
        QStringLiteral("SELECT ArrivalDate, DepartureDate FROM Reservations WHERE ReferenceNumber = :Ref AND GuestNumber = :Guest"),
        RowParams(AArgs));
    if (row.RowCount() == 0 || row.Value(0, 1).IsNull())
        return status(TEarlyCheckOutStatus::ecsNo);
    const QString departure = row.Value(0, 1).AsString().trimmed();
    if (!row.Value(0, 0).IsNull() && row.Value(0, 0).AsString().trimmed() == departure)
        return status(TEarlyCheckOutStatus::ecsArrivalEquelDepartureDate);
    const QString date = StayDateOf(AArgs.at(2));
    // Both are "yyyymmdd" texts, which sort as the dates do.
    return status(!date.isEmpty() && departure > date ? TEarlyCheckOutStatus::ecsYes : TEarlyCheckOutStatus::ecsNo);
}

}   // namespace

namespace ReservationStayRoutines {

void Register()
{
    TDbScalarFunctionDef fullNote;
    fullNote.Name = QStringLiteral("FullNote");
    fullNote.ArgCount = 3;
    fullNote.Body = &FullNote;
    DbRegisterScalarFunction(fullNote);
    TDbScalarFunctionDef room;
    room.Name = QStringLiteral("GetRoomIdFromReservation");
    room.ArgCount = 2;
    room.SessionBody = &GetRoomIdFromReservation;
    DbRegisterScalarFunction(room);
    TDbScalarFunctionDef earlyCheckout;
    earlyCheckout.Name = QStringLiteral("GetEarlyCheckoutType");
    earlyCheckout.ArgCount = 3;
    earlyCheckout.SessionBody = &GetEarlyCheckoutType;
    DbRegisterScalarFunction(earlyCheckout);
}

}   // namespace ReservationStayRoutines
