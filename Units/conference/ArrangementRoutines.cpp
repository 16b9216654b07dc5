#include "Units/conference/ArrangementRoutines.h"

#include "Platform/database/DbDataStamp.h"
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementCopyRoutines.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"

#include <QHash>
#include <QStringList>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The lines of the reservation row from AFirst to ALast ("yyyymmdd"), by day and time;
// with a date format each led by its day.
TDbValue LinesText(TDbSession& ASession, const TDbValue& AReference, const TDbValue& AGuest, const TDbValue& AFirst, const TDbValue& ALast,
                   const QString& ADateFormat)
{
    if (AReference.IsNull() || AFirst.IsNull() || ALast.IsNull())
        return TDbValue(QString());
    const TDbResultSet lines = ASession.Query(
        QStringLiteral("SELECT al.Date, al.Time, ISNULL(NULLIF(al.WareText, ''), w.WareName) FROM ArrangementLines al WITH (NOLOCK) "
                       "INNER JOIN ArrangementReservationsXtab ax WITH (NOLOCK) ON ax.ArrangementLineNumber = al.ArrangementLineNumber "
                       "LEFT OUTER JOIN Ware w WITH (NOLOCK) ON w.WareNumber = al.WareNumber "
                       "WHERE ax.ReferenceNumber = :Ref AND ISNULL(ax.GuestNumber, 0) = :Guest AND al.Date >= :First AND al.Date <= :Last "
                       "ORDER BY al.Date, al.Time, al.ArrangementLineNumber"),
        {{QStringLiteral("Ref"), AReference},
         {QStringLiteral("Guest"), AGuest.IsNull() ? TDbValue(0) : AGuest},
         {QStringLiteral("First"), TDbValue(AFirst.AsString().trimmed())},
         {QStringLiteral("Last"), TDbValue(ALast.AsString().trimmed())}});
    QStringList texts;
    for (const auto& line : lines.Rows) {
        QString text = line.at(1).AsString().trimmed() + QLatin1Char(' ') + line.at(2).AsString().trimmed();
        if (!ADateFormat.isEmpty())
            text = FormatDateTime(ADateFormat, TString::ToDateTime(line.at(0).AsString())) + QLatin1Char(' ') + text;
        texts << text;
    }
    return TDbValue(texts.join(LineBreak));
}

TDbValue GetArrangementLineText(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    return LinesText(ASession, AArgs.at(1), AArgs.at(2), AArgs.at(0), AArgs.at(0), QString());
}

TDbValue GetArrangementLineTextArrDep(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const QString format = AArgs.at(4).IsNull() ? QString() : AArgs.at(4).AsString();
    return LinesText(ASession, AArgs.at(1), AArgs.at(2), AArgs.at(0), AArgs.at(3), format.isEmpty() ? QStringLiteral("yyyy-mm-dd") : format);
}

// Reservation rows from this status on date no stay.
constexpr int CancelledStatus = static_cast<int>(TReservationStatus::rsCancelled);

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

// A reservation's stay: its rows' first arrival and last departure before cancelled.
struct TStay {
    bool Known = false;   // false when it has no such rows
    QString First, Last;
};

// The stay of a reservation as the session sees it now. A select calls the function for
// every line it reads, most of them of a reservation it asked for before, so each thread
// keeps the stays it read until anything is written to the database.
const TStay& StayOf(TDbSession& ASession, const TDbValue& AReference)
{
    thread_local TDbDataStamp stamp;
    thread_local QHash<qint64, TStay> stays;
    const TDbDataStamp now = DbDataStamp(ASession);
    if (!(now == stamp)) {
        stays.clear();
        stamp = now;
    }
    const qint64 reference = AReference.AsInteger();
    const auto found = stays.constFind(reference);
    if (found != stays.cend())
        return found.value();
    const TDbResultSet rows = ASession.Query(QStringLiteral("SELECT MIN(ArrivalDate), MAX(DepartureDate) FROM Reservations WITH (NOLOCK) "
                                                            "WHERE ReferenceNumber = :Ref AND Status < :Cancelled"),
                                             {{QStringLiteral("Ref"), AReference}, {QStringLiteral("Cancelled"), CancelledStatus}});
    TStay stay;
    if (rows.RowCount() > 0 && !rows.Value(0, 0).IsNull() && !rows.Value(0, 1).IsNull()) {
        stay.Known = true;
        stay.First = rows.Value(0, 0).AsString().trimmed();
        stay.Last = rows.Value(0, 1).AsString().trimmed();
    }
    return stays.insert(reference, stay).value();
}

TDbValue ArrangementLineWithinPeriod(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(0);
    const TStay& stay = StayOf(ASession, AArgs.at(0));
    if (!stay.Known)
        return TDbValue(0);
    const QString day = AArgs.at(1).AsString().trimmed();
    return TDbValue(day >= stay.First && day <= stay.Last ? 1 : 0);
}

// The pieces of a line that fall on one guest row: shared evenly among the line's guest
// rows (above 0) of the reservation, the remainder going to the lowest guest numbers; 0
// for a row the line is not tied to.
TDbValue GetArrPax(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull() || AArgs.at(2).IsNull())
        return TDbValue(0);
    const int guest = AArgs.at(2).AsInteger();
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT DISTINCT x.GuestNumber, al.Pieces FROM ArrangementReservationsXtab x WITH (NOLOCK) "
                       "INNER JOIN ArrangementLines al WITH (NOLOCK) ON al.ArrangementLineNumber = x.ArrangementLineNumber "
                       "WHERE x.ArrangementLineNumber = :Line AND x.ReferenceNumber = :Ref AND x.GuestNumber > 0 ORDER BY x.GuestNumber"),
        {{QStringLiteral("Line"), AArgs.at(0)}, {QStringLiteral("Ref"), AArgs.at(1)}});
    const int count = rows.RowCount();
    for (int i = 0; i < count; ++i) {
        if (IntegerOf(rows.Value(i, 0)) != guest)
            continue;
        const int pieces = IntegerOf(rows.Value(i, 1));
        return TDbValue(pieces / count + (i < pieces % count ? 1 : 0));
    }
    return TDbValue(0);
}

// The line's departments by sort number: their names joined by ", ", or (ANames 1) their
// keys joined by ",".
TDbValue GetArrangementLineDepartmentStr(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull())
        return TDbValue(QString());
    const bool keys = IntegerOf(AArgs.at(1)) != 0;
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT d.PK_Department, d.Name FROM ArrangementLineDepartmentXTab ad WITH (NOLOCK) "
                       "INNER JOIN Departments d WITH (NOLOCK) ON d.PK_Department = ad.FK_DepartmentNumber "
                       "WHERE ad.FK_ArrangementLineNumber = :Line ORDER BY d.SortNumber, d.PK_Department"),
        {{QStringLiteral("Line"), AArgs.at(0)}});
    QStringList texts;
    for (const auto& row : rows.Rows)
        texts << (keys ? QString::number(IntegerOf(row.at(0))) : row.at(1).AsString().trimmed());
    return TDbValue(texts.join(keys ? QStringLiteral(",") : QStringLiteral(", ")));
}

// The kinds of the lines tied to the reservation and guest row (every row below 0).
void ReturnArrangementStatus(TDbCallContext& ACall)
{
    const int guest = IntegerOf(ACall.Param(QStringLiteral("GuestNo")));
    const TDbResultSet kinds = ACall.Session().Query(
        QStringLiteral("SELECT SUM(CASE WHEN r.ArrangementLineNumber IS NULL THEN 0 ELSE 1 END), "
                       "SUM(CASE WHEN r.ArrangementLineNumber IS NULL THEN 1 ELSE 0 END) "
                       "FROM (SELECT DISTINCT ax.ArrangementLineNumber FROM ArrangementReservationsXtab ax WITH (NOLOCK) "
                       "INNER JOIN ArrangementLines al WITH (NOLOCK) ON al.ArrangementLineNumber = ax.ArrangementLineNumber "
                       "WHERE ax.ReferenceNumber = :Ref AND (:Guest < 0 OR ax.GuestNumber = :Guest)) l "
                       "LEFT OUTER JOIN (SELECT DISTINCT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK)) r "
                       "ON r.ArrangementLineNumber = l.ArrangementLineNumber"),
        {{QStringLiteral("Ref"), TDbValue(IntegerOf(ACall.Param(QStringLiteral("RefNo"))))}, {QStringLiteral("Guest"), TDbValue(guest)}});
    const bool packets = kinds.RowCount() > 0 && IntegerOf(kinds.Value(0, 0)) > 0;
    const bool extras = kinds.RowCount() > 0 && IntegerOf(kinds.Value(0, 1)) > 0;
    ACall.SetOutput(QStringLiteral("Status"), TDbValue((packets ? 1 : 0) + (extras ? 2 : 0)));
}

void UpdateMissingPCDepartment(TDbCallContext& ACall)
{
    const int rows = ACall.Session().Execute(
        QStringLiteral("UPDATE ArrangementLines SET FK_PacketChargeDepartment = :Department "
                       "WHERE ISNULL(FK_PacketChargeDepartment, 0) = 0 "
                       "AND ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab) "
                       "AND ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementReservationsXtab "
                       "WHERE ReferenceNumber = :Ref)"),
        {{QStringLiteral("Department"), ACall.Param(QStringLiteral("APK_Department"))},
         {QStringLiteral("Ref"), ACall.Param(QStringLiteral("AReferencenumber"))}});
    ACall.SetRowsAffected(rows);
}

// The line as one a user deleted: a row of ArrangementLinesDeleted per reservation row the
// line belongs to, with the room or hall line it hangs on (0 for an extra) and its values,
// so that a recreation does not bring it back.
void LogUserDeletedArrangementLine(TDbCallContext& ACall)
{
    const int rows = ACall.Session().Execute(
        QStringLiteral("INSERT INTO ArrangementLinesDeleted (ReferenceNumber, GuestNumber, LineNumber, Date, Time, DepartureTime, "
                       "PacketItemNumber, PacketItemTime, PacketItemWarenumber, PacketItemWareText, PacketItemPrice, WareNumber, WareText, "
                       "Pieces, Price, TotalPrice, Note, PlaceText, HallNumber, FK_HallNumber, FK_HallLineNumber, FK_ExDepartment, "
                       "FK_PacketChargeDepartment, FK_CurrencyCountryNumber, CurrencyRate, AttachedRoomLine, Correction, Priority, ReadOnly, "
                       "IsPiecesUserModified, PiecesModifiedDiff, LastUpdDateStamp) "
                       "SELECT ax.ReferenceNumber, ax.GuestNumber, ISNULL((SELECT MIN(rx.Linenumber) FROM ArrangementRoomXtab rx WITH (NOLOCK) "
                       "WHERE rx.ArrangementLineNumber = al.ArrangementLineNumber), 0), al.Date, al.Time, al.DepartureTime, "
                       "al.PacketItemNumber, al.PacketItemTime, al.PacketItemWareNumber, al.PacketItemWareText, al.PacketItemPrice, "
                       "al.WareNumber, al.WareText, al.Pieces, al.Price, al.TotalPrice, al.Note, al.PlaceText, al.HallNumber, al.FK_HallNumber, "
                       "al.FK_HallLineNumber, al.FK_ExDepartment, al.FK_PacketChargeDepartment, al.FK_CurrencyCountryNumber, al.CurrencyRate, "
                       "al.AttachedRoomLine, al.Correction, al.Priority, al.ReadOnly, al.IsPiecesUserModified, al.PiecesModifiedDiff, GETDATE() "
                       "FROM ArrangementLines al WITH (NOLOCK) INNER JOIN ArrangementReservationsXtab ax WITH (NOLOCK) "
                       "ON ax.ArrangementLineNumber = al.ArrangementLineNumber WHERE al.ArrangementLineNumber = :Line"),
        {{QStringLiteral("Line"), TDbValue(IntegerOf(ACall.Param(QStringLiteral("AArrangementLineNumber"))))}});
    ACall.SetRowsAffected(rows);
}

TDbProcParamDef In(const char* AName, TDbDataType AType = TDbDataType::dtInteger)
{
    return DbIn(QString::fromLatin1(AName), AType);
}

}   // namespace

namespace ArrangementRoutines {

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("ArrangementLineWithinPeriod"), 2, {}, false, &ArrangementLineWithinPeriod});
    DbRegisterProcedure({QStringLiteral("ReturnArrangementStatus"),
                         {In("RefNo"), In("GuestNo"), DbOut(QStringLiteral("Status"), TDbDataType::dtInteger)},
                         &ReturnArrangementStatus});
    DbRegisterProcedure({QStringLiteral("UpdateMissingPCDepartment_Arrangement"), {In("AReferencenumber"), In("APK_Department")},
                         &UpdateMissingPCDepartment});
    ArrangementCopyRoutines::Register();
    DbRegisterProcedure({QStringLiteral("LogUserDeletedArrangementLine"), {In("AArrangementLineNumber")}, &LogUserDeletedArrangementLine});
    DbRegisterScalarFunction({QStringLiteral("GetArrPax"), 4, {}, false, &GetArrPax});
    DbRegisterScalarFunction({QStringLiteral("GetArrangementLineDepartmentStr"), 3, {}, false, &GetArrangementLineDepartmentStr});
    DbRegisterScalarFunction({QStringLiteral("GetArrangementLineText"), 3, {}, false, &GetArrangementLineText});
    DbRegisterScalarFunction({QStringLiteral("GetArrangementLineTextArrDep"), 5, {}, false, &GetArrangementLineTextArrDep});
}

}   // namespace ArrangementRoutines
