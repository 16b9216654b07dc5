#include "Units/dataclasses/ArrangementLineFX.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/WareTL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

const QString DateFormat = QStringLiteral("yyyymmdd");
const QString TimeFormat = QStringLiteral("hh:nn");
// The highest status of a guest row whose stay dates the extras.
constexpr int ExtrasStatusHigh = static_cast<int>(TReservationStatus::rsInhouse);
// ReturnArrangementStatus's Status beyond the enumeration.
constexpr int StatusHigh = static_cast<int>(TArrangementStatus::asBoth);
// The procedure OpenBetweenDatesSP runs.
const QString LinkedWaresProcedure = QStringLiteral("ArrangementCalcLinkedWares");

TDbState* StateOr(TDbState* AState)
{
    return AState ? AState : TXState::GetDefaultState();
}

// "/*TArrangementLineFX.<AMethod>*/" before a statement.
QString Tagged(const char* AMethod, const QString& ASQL)
{
    return QStringLiteral("/*TArrangementLineFX.") + QLatin1String(AMethod) + QStringLiteral("*/") + ASQL;
}

// The first column of a statement's first row on AState; Null without a row.
Variant FirstValue(TDbState* AState, const QString& ASQL)
{
    TBaseQuery query(nullptr, StateOr(AState));
    query.SQL().SetText(ASQL);
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return Variant::Null();
    return query.Fields(0)->AsVariant();
}

int FirstInteger(TDbState* AState, const QString& ASQL, int AMissing = 0)
{
    const Variant value = FirstValue(AState, ASQL);
    return value.IsNull() ? AMissing : value.AsInteger();
}

void Execute(TDbState* AState, const QString& ASQL)
{
    TBaseQuery query(nullptr, AState);
    query.SQL().SetText(ASQL);
    query.ExecSQL();
}

// The line opened by its own data class; false when it does not exist.
bool OpenLine(TArrangementLineFX& ALine, int AArrangementLineNumber)
{
    ALine.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    ALine.Open();
    return !ALine.IsEmpty();
}

template <typename T, typename TRead>
T ReadLine(TDbState* AState, int AArrangementLineNumber, TRead ARead, T AMissing)
{
    TArrangementLineFX line(nullptr, StateOr(AState));
    if (!OpenLine(line, AArrangementLineNumber))
        return AMissing;
    return ARead(*line.Properties);
}

// One column of the line, Null as 0 (or "", False).
QString LineColumn(const char* AColumn, int AArrangementLineNumber)
{
    return QStringLiteral("SELECT %1 FROM ArrangementLines WITH (NOLOCK) WHERE ArrangementLineNumber = %2")
        .arg(QLatin1String(AColumn))
        .arg(AArrangementLineNumber);
}

// Delphi's Trim: blanks and control characters off both ends.
QString TrimControls(const QString& AText)
{
    int first = 0, last = int(AText.size()) - 1;
    while (first <= last && AText.at(first) <= QLatin1Char(' '))
        ++first;
    while (last >= first && AText.at(last) <= QLatin1Char(' '))
        --last;
    return AText.mid(first, last - first + 1);
}

// The lines that the reservation window lists for the reservation (guest below 1) or the
// guest row (without its packet lines), as rows of the table the data class writes back.
QString ReservationLinesSQL(int AReferenceNumber, int AGuestNumber)
{
    QStringList sql;
    sql << QStringLiteral("/*TArrangementLineFX.UpdateArrangementLineTimes*/SELECT DISTINCT ArrangementLines.* FROM ArrangementLines WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                          "ArrangementLines.ArrangementLineNumber AND ArrangementReservationsXtab.ReferenceNumber = %1")
               .arg(AReferenceNumber);
    // In the join, so that the data class's own condition (the hall line) opens the WHERE.
    if (AGuestNumber > 0)
        sql << QStringLiteral("  AND ArrangementReservationsXtab.GuestNumber = %1").arg(AGuestNumber)
            << QStringLiteral("  AND ArrangementLines.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab "
                              "WITH (NOLOCK))");
    return sql.join(QLatin1Char('\n'));
}

// A copy procedure's parameters: the whole reservation (type 0) or the one line (type 1)
// from the source day.
void SetCopyParams(TExtStoredProc& AProc, int aReferenceNumber, int AArrangementLineNumber, TDateTime AStartDatetime)
{
    AProc.ParamByName(QStringLiteral("ACopyType")).SetAsInteger(AArrangementLineNumber != 0 ? 1 : 0);
    AProc.ParamByName(QStringLiteral("AReferencenumber")).SetAsInteger(aReferenceNumber);
    AProc.ParamByName(QStringLiteral("AGuestNumber")).SetAsInteger(0);
    AProc.ParamByName(QStringLiteral("AArrangementLineNumber")).SetAsInteger(AArrangementLineNumber);
    AProc.ParamByName(QStringLiteral("ASourceDate")).SetAsSQLTimeStamp(DateOf(AStartDatetime));
}


// The lines of a reservation row: the link joined on the line, with the guest when asked.
QString ReservationRowJoin(int AReferenceNumber, int AGuestNumber, bool AWithGuest = true)
{
    QString join = QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                                  "ArrangementLines.ArrangementLineNumber AND ArrangementReservationsXtab.ReferenceNumber = %1")
                       .arg(AReferenceNumber);
    if (AWithGuest)
        join += QStringLiteral(" AND ArrangementReservationsXtab.GuestNumber = %1").arg(AGuestNumber);
    return join;
}

// The extras that ExtrasCalculate sums, of lines AL: no room line, a department, a price.
const QString ExtrasCondition = QStringLiteral(
    "WHERE AL.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK)) "
    "AND ISNULL(AL.FK_ExDepartment, 0) > 0 AND ISNULL(AL.Price, 0) <> 0");
const QString WithoutPacketItem = QStringLiteral("ISNULL(ArrangementLines.PacketItemNumber, 0) = 0");
const QString OnRoomLine = QStringLiteral("ArrangementLines.ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK))");

// The copy selects' columns; with AHall the hall line's keys too.
QString CopyColumns(bool AHall)
{
    QString columns = QStringLiteral(
        "ArrangementLines.ArrangementLineNumber, ArrangementLines.Date, ISNULL(ArrangementLines.PacketItemNumber, 0) AS PacketItemNumber, "
        "ArrangementLines.Time, ArrangementLines.Price, ArrangementLines.TotalPrice, ArrangementLines.Pieces, ArrangementLines.WareText, "
        "ArrangementLines.FK_Exdepartment, ArrangementLines.PlaceText, ArrangementLines.WareNumber, ArrangementLines.Note, "
        "ArrangementLines.FK_PacketChargeDepartment");
    if (AHall)
        columns += QStringLiteral(", ArrangementLines.FK_HallNumber, ArrangementLines.FK_HallLineNumber");
    return columns;
}

// The arrangement day's start read as a time and written "hh:nn" as the lines' times are, so
// that a start typed "6:00" compares as 06:00 and not as a text after "10:00".
QString DayStartTime(const QString& ADayStarts)
{
    TFormatSettings fs = FormatSettings();
    fs.TimeSeparator = QLatin1Char(':');
    TDateTime starts;
    return TryStrToTime(ADayStarts.trimmed(), starts, fs) ? FormatDateTime(QStringLiteral("hh:nn"), starts) : ADayStarts.trimmed();
}

// A time ("hh:nn" text) as a date-time.
QString TimeValue(const QString& AColumn)
{
    return QStringLiteral("CONVERT(DATETIME, %1, 108)").arg(AColumn);
}

}   // namespace

// The value that orders lines within an arrangement day: date plus time less the day start,
// a time before the day start counting on the next day.
QString TArrangementLineFX::DayOrderValue(const QString& ADate, const QString& ATime)
{
    const QString start = QLatin1Char(':') + DayStartsParam;
    return QStringLiteral("DATEADD(day, CASE WHEN %2 < %3 THEN 1 ELSE 0 END, CONVERT(DATETIME, %1, 112) + %4 - %5)")
        .arg(ADate, ATime, start, TimeValue(ATime), TimeValue(start));
}

const QString TArrangementLineFX::DayStartsParam = QStringLiteral("ArrDayStarts");

void TArrangementLineFX::BindText(const QString& AName, const QString& AValue)
{
    CreateSQL();
    ParamByName(AName).SetAsString(AValue);
}

// --- one line

bool TArrangementLineFX::Exists(TDbState* AState, int AArrangementLineNumber)
{
    return ReadLine(AState, AArrangementLineNumber, [](TArrangementLinesAccess&) { return true; }, false);
}

bool TArrangementLineFX::IsArrangementLineExtra(int AArrangementLineNumber)
{
    return FirstInteger(nullptr, LineColumn("ISNULL(PacketItemNumber, 0)", AArrangementLineNumber)) == 0;
}

bool TArrangementLineFX::IsArrLineMoved(TDbState* AState, int AArrangementLineNumber)
{
    return FirstInteger(AState, LineColumn("ISNULL(IsArrLineMoved, 0)", AArrangementLineNumber)) != 0;
}

int TArrangementLineFX::GetArrangementLineHallNumber(TDbState* AState, int AArrangementLineNumber)
{
    return FirstInteger(AState, LineColumn("HallNumber", AArrangementLineNumber));
}

int TArrangementLineFX::GetArrangementLineStaffNumber(TDbState* AState, int AArrangementLineNumber)
{
    return FirstInteger(AState, LineColumn("FK_HallNumber", AArrangementLineNumber));
}

int TArrangementLineFX::GetPacketItemNumber(TDbState* AState, int AArrangementLineNumber)
{
    return FirstInteger(AState, LineColumn("PacketItemNumber", AArrangementLineNumber));
}

int TArrangementLineFX::GetPieces(int AArrangementLineNumber)
{
    return FirstInteger(nullptr, LineColumn("Pieces", AArrangementLineNumber));
}

QString TArrangementLineFX::GetArrangementLineNote(int AArrangementLineNumber)
{
    return ReadLine(nullptr, AArrangementLineNumber, [](TArrangementLinesAccess& L) { return L.Note(); }, QString());
}

QString TArrangementLineFX::NoteGet(int ALineNumber)
{
    return TrimControls(GetArrangementLineNote(ALineNumber));
}

bool TArrangementLineFX::ExistsArrangementLineNote(int AArrangementLineNumber)
{
    return !NoteGet(AArrangementLineNumber).isEmpty();
}

QString TArrangementLineFX::GetArrangementlineInfoString(TDbState* AState, int AArrangementLineNumber)
{
    return ReadLine(AState, AArrangementLineNumber,
                    [](TArrangementLinesAccess& L) {
                        return QStringList{QString::number(L.ArrangementLineNumber()), L.Date(), QString::number(L.PacketItemNumber()), L.Time(),
                                           L.WareText().trimmed(), L.PlaceText().trimmed()}
                            .join(QStringLiteral(", "));
                    },
                    QString());
}

bool TArrangementLineFX::ArrangementLineExistsHallNumber(TDbState* AState, int AArrangementLineNumber)
{
    return FirstInteger(AState, LineColumn("ISNULL(HallNumber,-1)", AArrangementLineNumber), -1) >= 0;
}

bool TArrangementLineFX::ArrangementLineHasHall(int AArrangementLineNumber, int AHallID)
{
    return FirstInteger(nullptr, Tagged("ArrangementLineHasHall",
                                        QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationConferenceLineXtab x WITH (NOLOCK) "
                                                       "INNER JOIN ReservationConferenceLine hl WITH (NOLOCK) ON "
                                                       "hl.ReservationConfLineNumber = x.ReservationConfLineNumber "
                                                       "WHERE x.ArrangementLineNumber = %1 AND hl.ConferenceRoomNumber = %2")
                                            .arg(AArrangementLineNumber)
                                            .arg(AHallID))) > 0;
}

bool TArrangementLineFX::ManualLinePlacedOnSubReservation(int AArrangementLineNumber, int& aGuestNumber)
{
    aGuestNumber = FirstInteger(nullptr, Tagged("ManualLinePlacedOnSubReservation",
                                                QStringLiteral("SELECT TOP 1 GuestNumber FROM ArrangementReservationsXtab WITH (NOLOCK) "
                                                               "WHERE ArrangementLineNumber = %1 AND ArrangementLineNumber NOT IN "
                                                               "(SELECT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK)) "
                                                               "ORDER BY GuestNumber")
                                                    .arg(AArrangementLineNumber)));
    if (aGuestNumber > 0)
        return true;
    aGuestNumber = 0;
    return false;
}

int TArrangementLineFX::GetArrangementLineNumber(const TArrangementLineData& AParam)
{
    TArrangementLineFX lines(nullptr, StateOr(AParam.State));
    lines.SelectForGetArrangementLineNumber(AParam);
    lines.Open();
    return lines.IsEmpty() ? -1 : lines.Properties->ArrangementLineNumber();
}

// --- writes

void TArrangementLineFX::SaveArrangementLineNote(TDbState* AState, int AArrangementLineNumber, const QString& ANote)
{
    TArrangementLineFX line(nullptr, AState);
    line.Properties->SetArrangementLineNumber(AArrangementLineNumber);
    TBasicClient& client = *line.Client();
    client.Open();
    if (client.IsEmpty())
        return;
    client.Edit();
    line.Properties->SetNote(ANote);
    client.Post();
    client.ApplyUpdates(-1);
}

void TArrangementLineFX::ClearFK_ChargeDepartment(TDbState* AState, int AArrangementLineNumber)
{
    Execute(AState, Tagged("ClearFK_ChargeDepartment", QStringLiteral("UPDATE ArrangementLines SET FK_PacketChargeDepartment = NULL "
                                                                      "WHERE ArrangementLineNumber = %1")
                                                           .arg(AArrangementLineNumber)));
}

void TArrangementLineFX::ClearFK_ExDepartment(TDbState* AState, int AArrangementLineNumber)
{
    Execute(AState, Tagged("ClearFK_ExDepartment",
                           QStringLiteral("UPDATE ArrangementLines SET FK_ExDepartment = NULL WHERE ArrangementLineNumber = %1").arg(AArrangementLineNumber)));
}

void TArrangementLineFX::ClearFK_HallNumber(TDbState* AState, int AArrangementLineNumber)
{
    Execute(AState, Tagged("ClearFK_HallNumber",
                           QStringLiteral("UPDATE ArrangementLines SET HallNumber = NULL WHERE ArrangementLineNumber = %1").arg(AArrangementLineNumber)));
}

void TArrangementLineFX::RemoveArrLineHallNumber(TDbState* AState, int AArrangementLineNumber)
{
    Execute(AState, Tagged("RemoveArrLineHallNumber",
                           QStringLiteral("UPDATE ArrangementLines SET HallNumber = NULL WHERE ArrangementLineNumber = %1").arg(AArrangementLineNumber)));
}

void TArrangementLineFX::ResetArrLinesMoved(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    Execute(AState, Tagged("ResetArrLinesMoved", QStringLiteral("UPDATE ArrangementLines SET IsArrLineMoved = 0 WHERE IsArrLineMoved = 1 "
                                                                "AND ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM "
                                                                "ArrangementReservationsXtab WITH (NOLOCK) WHERE ReferenceNumber = %1 "
                                                                "AND GuestNumber = %2)")
                                                     .arg(AReferenceNumber)
                                                     .arg(AGuestNumber)));
}

void TArrangementLineFX::SetLastUpdateDate(TDbState* AState, int aWareNumber, TDateTime ASystemDate)
{
    try {
        Execute(AState, Tagged("SetLastUpdateDate", QStringLiteral("UPDATE ArrangementLines SET WareNumber = WareNumber "
                                                                   "WHERE WareNumber = %1 AND [Date] >= '%2'")
                                                        .arg(aWareNumber)
                                                        .arg(FormatDateTime(DateFormat, ASystemDate))));
        return;
    } catch (const std::exception& E) {
        ProcessLogError(QStringLiteral("TArrangementLineFX.SetLastUpdateDate: ") + QString::fromUtf8(E.what()), QString(), {},
                        TParamPrintStyle::ppsBasic);
    }
    try {
        // The mark belongs to the caller's work: inside a transaction it is committed or
        // undone with that work (a setting's own write would be refused there).
        if (AState && (AState->InTransaction() || AState->InOtherTransaction()))
            THotelSetupTX::SetSettingInTransaction(AState, TSetting::hsMISTotalCalcNeeded, QStringLiteral("1"));
        else
            THotelSetupTX::SetSettingBool(TSetting::hsMISTotalCalcNeeded, true, 0);
    } catch (const std::exception&) {
        // Nothing leaves the operation; the setting's writer logs its own failure.
    }
}

void TArrangementLineFX::UpdateArrangementLineTimes(TDbState* AXState, const QString& aArrDayStarts, int aReferenceNumber, int aGuestNumber,
                                                    int AHallLineNumber, TDateTime AArrivalTime, TDateTime ADepartureTime)
{
    Q_UNUSED(aArrDayStarts);
    TArrangementLineFX lines(nullptr, AXState);
    lines.SelectSQL().SetText(ReservationLinesSQL(aReferenceNumber, aGuestNumber));
    lines.Properties->SetFK_HallLineNumber(AHallLineNumber);
    // Stored times are "hh:nn" whatever the workstation's time format, as hall lines store theirs.
    const QString arrival = FormatDateTime(TimeFormat, AArrivalTime);
    const QString departure = FormatDateTime(TimeFormat, ADepartureTime);
    TBasicClient& client = *lines.Client();
    client.Open();
    for (client.First(); !client.Eof(); client.Next()) {
        client.Edit();
        lines.Properties->SetTime(arrival);
        lines.Properties->SetDepartureTime(departure);
        client.Post();
    }
    client.ApplyUpdates(-1);
}

void TArrangementLineFX::DeleteArrangementLine(TDbState* AState, int AArrangementLineNumber)
{
    const QString n = QString::number(AArrangementLineNumber);
    Execute(AState, QStringList{Tagged("DeleteArrangementLine", QStringLiteral("DELETE FROM ArrangementRoomXtab WHERE ArrangementLineNumber = ") + n),
                                QStringLiteral("DELETE FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = ") + n,
                                QStringLiteral("DELETE FROM ArrangementLineDepartmentXTab WHERE FK_ArrangementLineNumber = ") + n,
                                QStringLiteral("DELETE FROM ArrangementReservationConferenceLineXtab WHERE ArrangementLineNumber = ") + n,
                                QStringLiteral("DELETE FROM ArrangementLines WHERE ArrangementLineNumber = ") + n}
                        .join(QLatin1Char('\n')));
}

void TArrangementLineFX::DeleteAllExtras(TDbState* AState, int aReferenceNumber, int aGuestNumber)
{
    // The inner join to ArrangementRoomXtab keeps the lines without packet item that hang
    // on a room line; extras on their own stay.
    Execute(AState, QStringList{Tagged("DeleteAllExtras", QStringLiteral("SELECT DISTINCT al.ArrangementLineNumber INTO #TEMP "
                                                                         "FROM ArrangementLines al WITH (NOLOCK)")),
                                QStringLiteral("INNER JOIN ArrangementreservationsXtab arx WITH (NOLOCK) ON arx.ArrangementLineNumber = "
                                               "al.ArrangementLineNumber AND ISNULL(al.PacketItemNumber, 0) = 0 AND arx.ReferenceNumber = %1 "
                                               "AND arx.GuestNumber = %2")
                                    .arg(aReferenceNumber)
                                    .arg(aGuestNumber),
                                QStringLiteral("INNER JOIN ArrangementRoomXtab arr WITH (NOLOCK) ON arr.ArrangementLineNumber = al.ArrangementLineNumber"),
                                QStringLiteral("DELETE FROM ArrangementReservationsXTab WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM #TEMP)"),
                                QStringLiteral("DELETE FROM ArrangementRoomXTab WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM #TEMP)"),
                                QStringLiteral("DELETE FROM ArrangementLines WHERE ArrangementLineNumber IN (SELECT ArrangementLineNumber FROM #TEMP)"),
                                QStringLiteral("DROP TABLE #TEMP")}
                        .join(QLatin1Char('\n')));
}

// --- a whole reservation

TArrangementStatus TArrangementLineFX::Status(int aReferenceNumber, int aGuestNumber)
{
    TExtStoredProc proc(nullptr, QStringLiteral("ReturnArrangementStatus"), TXState::GetDefaultState());
    proc.ParamByName(QStringLiteral("RefNo")).SetAsInteger(aReferenceNumber);
    proc.ParamByName(QStringLiteral("GuestNo")).SetAsInteger(aGuestNumber);
    proc.ExecProc();
    const TParam& status = proc.ParamByName(QStringLiteral("Status"));
    const int value = status.IsNull() ? 0 : status.AsInteger();
    return value >= 0 && value <= StatusHigh ? static_cast<TArrangementStatus>(value) : TArrangementStatus::asNoArr;
}

Currency TArrangementLineFX::ExtrasCalculate(int aReferenceNumber, int aGuestNumber, bool ASQLServerVersion2016OrNewer)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TExtSQLQuery.ExtrasCalculate*/SELECT SUM(TotalPrice) FROM dbo.ArrangementLines AL WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab ARX WITH (NOLOCK) ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber"));
    query.SQL().Add(QStringLiteral("  AND ARX.ReferenceNumber = :ReferenceNumber"));
    if (aGuestNumber >= 0)
        query.SQL().Add(QStringLiteral("  AND ARX.GuestNumber = :GuestNumber"));
    query.SQL().Add(ExtrasCondition);
    if (ASQLServerVersion2016OrNewer)
        query.SQL().Add(TSQLCL::GetOldExecutionPlanOption());
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    if (aGuestNumber >= 0)
        query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    query.Open();
    return query.IsEmpty() ? Currency() : query.Fields(0)->AsCurrency();
}

Currency TArrangementLineFX::ExtrasCalculate(int aReferenceNumber, int aGuestNumber)
{
    return ExtrasCalculate(aReferenceNumber, aGuestNumber, TSQLCL::SQLServerVersion2016OrNewer());
}

int TArrangementLineFX::GetCountForReservation(int AReferenceNumber)
{
    TArrangementLineFX lines(nullptr, TXState::GetDefaultState());
    lines.SelectCountForReservation(AReferenceNumber);
    lines.Open();
    return lines.IsEmpty() || lines.Fields(0)->IsNull() ? 0 : lines.Fields(0)->AsInteger();
}

TDateTime TArrangementLineFX::GetFirstArrivalDateForExtras(TDbState* AState, int aReferenceNumber)
{
    const Variant value = FirstValue(AState, Tagged("GetFirstArrivalDateForExtras",
                                                    QStringLiteral("SELECT MIN(CONVERT(datetime, ArrivalDate)) FROM Reservations WITH (NOLOCK) "
                                                                   "WHERE ReferenceNumber = %1 AND Status <= %2")
                                                        .arg(aReferenceNumber)
                                                        .arg(ExtrasStatusHigh)));
    return value.IsNull() ? TDateTime() : value.AsDateTime();
}

TDateTime TArrangementLineFX::GetLastDepartureDateForExtras(TDbState* AState, int aReferenceNumber)
{
    const Variant value = FirstValue(AState, Tagged("GetLastDepartureDateForExtras",
                                                    QStringLiteral("SELECT MAX(CONVERT(datetime, DepartureDate)) FROM Reservations WITH (NOLOCK) "
                                                                   "WHERE ReferenceNumber = %1 AND Status <= %2")
                                                        .arg(aReferenceNumber)
                                                        .arg(ExtrasStatusHigh)));
    return value.IsNull() ? TDateTime() : value.AsDateTime();
}

int TArrangementLineFX::GetInvalidExDepartmentHotelNumbersCount(TDbState* AState, int AReferenceNumber)
{
    TArrangementLineFX lines(nullptr, StateOr(AState));
    lines.SelectForInvalidExDepartmentHotelNumbers(AReferenceNumber);
    lines.Open();
    return lines.RecordCount();
}

bool TArrangementLineFX::MissingChargeDepartmentsExist(int aReferenceNumber)
{
    return FirstInteger(nullptr, Tagged("MissingChargeDepartmentsExist",
                                        QStringLiteral("SELECT COUNT(*) FROM ArrangementLines AL WITH (NOLOCK) "
                                                       "INNER JOIN ArrangementReservationsXtab ARX WITH (NOLOCK) ON "
                                                       "ARX.ArrangementLineNumber = AL.ArrangementLineNumber AND ARX.ReferenceNumber = %1 "
                                                       "INNER JOIN ArrangementRoomXtab ARR WITH (NOLOCK) ON ARR.ArrangementLineNumber = "
                                                       "AL.ArrangementLineNumber WHERE ISNULL(AL.FK_PacketChargeDepartment, 0) = 0")
                                            .arg(aReferenceNumber))) > 0;
}

bool TArrangementLineFX::ArrangementRecreateNeeded(TDbState* AState, int aReferenceNumber)
{
    return FirstInteger(AState, Tagged("ArrangementRecreateNeeded",
                                       QStringLiteral("SELECT COUNT(*) FROM (SELECT AL.[Date], AL.PacketItemNumber FROM ArrangementReservationsXtab ARX "
                                                      "WITH (NOLOCK) INNER JOIN ArrangementLines AL WITH (NOLOCK) ON AL.ArrangementLineNumber = "
                                                      "ARX.ArrangementLineNumber WHERE ARX.ReferenceNumber = %1 "
                                                      "GROUP BY AL.[Date], AL.PacketItemNumber HAVING COUNT(*) > 1) Twice")
                                           .arg(aReferenceNumber))) > 0;
}

QString TArrangementLineFX::GetArrangementLineText(int aReferenceNumber, int aGuestNumber, const QString& ADate)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TArrangementLineFX.GetArrangementLineText*/SELECT dbo.GetArrangementLineText(:Date, :ReferenceNumber, :GuestNumber)"));
    query.ParamByName(QStringLiteral("Date")).SetAsString(ADate);
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

Currency TArrangementLineFX::GetLetterSum(int aReferenceNumber, int aLinkGroupID, TDateTime aDate)
{
    TArrangementLineFX lines(nullptr, TXState::GetDefaultState());
    lines.SelectLetterSum(aReferenceNumber, aLinkGroupID, aDate);
    Currency sum;
    TBasicClient& client = *lines.Client();
    client.Open();
    for (client.First(); !client.Eof(); client.Next())
        sum += lines.Properties->TotalPrice();
    return sum;
}

// --- the database's procedures

void TArrangementLineFX::CopyArrangementToMonths(TDbState* AXState, int aReferenceNumber, int AArrangementLineNumber, TDateTime AStartDatetime)
{
    TExtStoredProc proc(nullptr, QStringLiteral("CopyArrangementToMonths"), AXState);
    SetCopyParams(proc, aReferenceNumber, AArrangementLineNumber, AStartDatetime);
    proc.ExecProc();
}

void TArrangementLineFX::CopyArrangementToWeekDays(TDbState* AXState, int aReferenceNumber, int AArrangementLineNumber,
                                                   TDateTime AStartDatetime, const QString& AWeekDayString)
{
    TExtStoredProc proc(nullptr, QStringLiteral("CopyArrangementToWeekDays"), AXState);
    SetCopyParams(proc, aReferenceNumber, AArrangementLineNumber, AStartDatetime);
    // The database reads the week days; the text goes on as the caller gave it.
    proc.ParamByName(QStringLiteral("AWeekDayString")).SetAsString(AWeekDayString);
    proc.ExecProc();
}

void TArrangementLineFX::UpdateMissingPCDepartments(int aReferenceNumber, int APK_Department, TDbState* AXState)
{
    TExtStoredProc proc(nullptr, QStringLiteral("UpdateMissingPCDepartment_Arrangement"), AXState);
    proc.ParamByName(QStringLiteral("AReferencenumber")).SetAsInteger(aReferenceNumber);
    proc.ParamByName(QStringLiteral("APK_Department")).SetAsInteger(APK_Department);
    proc.ExecProc();
}

void TArrangementLineFX::SaveEnvironmentFeeToArrangementLine(TDbState* AXState, int aReferenceNumber)
{
    TExtStoredProc proc(nullptr, QStringLiteral("ArrangementCalcEnvironmentFee"), AXState);
    proc.ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(aReferenceNumber);
    proc.ExecProc();
}

bool TArrangementLineFX::SP_ArrangementCalcLinkedWaresExists()
{
    return !FirstValue(nullptr, Tagged("SP_ArrangementCalcLinkedWaresExists", QStringLiteral("SELECT Name FROM SysObjects WITH (NOLOCK) WHERE Name = %1")
                                                                                  .arg(QuotedStr(LinkedWaresProcedure))))
                .IsNull();
}

// --- selects

void TArrangementLineFX::SelectCountForReservation(int AReferenceNumber)
{
    SelectSQL().SetText(Tagged("SelectCountForReservation",
                               QStringLiteral("SELECT COUNT(*) FROM ArrangementLines WITH (NOLOCK) INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) "
                                              "ON ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber "
                                              "WHERE ArrangementReservationsXtab.ReferenceNumber = %1")
                                   .arg(AReferenceNumber)));
}

void TArrangementLineFX::SelectForInvalidExDepartmentHotelNumbers(int AReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForInvalidExDepartmentHotelNumbers*/SELECT DISTINCT ArrangementLines.FK_ExDepartment, "
                           "Departments.HotelNumber FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                           "ArrangementLines.ArrangementLineNumber AND ArrangementReservationsXtab.ReferenceNumber = %1")
                .arg(AReferenceNumber));
    sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.REFERENCENUMBER = ArrangementReservationsXtab.ReferenceNumber"));
    sql.Add(QStringLiteral("INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_ExDepartment"));
    sql.Add(QStringLiteral("WHERE ISNULL(ArrangementLines.PacketItemNumber, 0) = 0 AND Departments.HotelNumber <> ReservationMain.HOTELNUMBER"));
    sql.Add(QStringLiteral("ORDER BY ArrangementLines.FK_ExDepartment"));
    sql.EndUpdate();
}

// Not an extra placed on a guest row: a guest row's line that hangs on no room line.
QString TArrangementLineFX::NotAGuestExtra(const QString& ALine)
{
    return QStringLiteral("%1.ArrangementLineNumber NOT IN (SELECT g.ArrangementLineNumber FROM ArrangementReservationsXTab g WITH (NOLOCK) "
                          "WHERE g.GuestNumber > 0 AND g.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXTab "
                          "WITH (NOLOCK)))")
        .arg(ALine);
}

QString TArrangementLineFX::WithinPeriod(const QString& ALink, const QString& ALine)
{
    return QStringLiteral("dbo.ArrangementLineWithinPeriod(%1.ReferenceNumber, %2.[Date]) = 1").arg(ALink, ALine);
}

// No department of the line is internal.
QString TArrangementLineFX::NotInternal(const QString& ALine)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab ad WITH (NOLOCK) INNER JOIN Departments d WITH (NOLOCK) "
                          "ON d.PK_Department = ad.FK_DepartmentNumber WHERE ad.FK_ArrangementLineNumber = %1.ArrangementLineNumber "
                          "AND d.Internal = 1)")
        .arg(ALine);
}

void TArrangementLineFX::SelectLetterSum(int aReferenceNumber, int aLinkGroupID, TDateTime aDate)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectLetterSum*/ SELECT DISTINCT AL.ArrangementLineNumber, CONVERT(datetime, AL.[Date]) AS [Date], "
                           "AL.TotalPrice FROM ArrangementLines AL WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab ARX WITH (NOLOCK) ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber"));
    sql.Add(QStringLiteral("INNER JOIN Ware W WITH (NOLOCK) ON W.WareNumber = AL.WareNumber"));
    sql.Add(QStringLiteral("WHERE ARX.ReferenceNumber = %1 AND W.WARELINKNUMBER = %2 AND AL.[Date] = '%3'")
                .arg(aReferenceNumber)
                .arg(aLinkGroupID)
                .arg(FormatDateTime(DateFormat, aDate)));
    sql.Add(QStringLiteral("AND ") + NotAGuestExtra(QStringLiteral("AL")));
    sql.Add(QStringLiteral("AND ") + WithinPeriod(QStringLiteral("ARX"), QStringLiteral("AL")));
    sql.Add(QStringLiteral("AND ") + NotInternal(QStringLiteral("AL")));
    sql.EndUpdate();
    CreateSQL();
}

void TArrangementLineFX::SelectForGetArrangementLineNumber(const TArrangementLineData& AParams)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForGetArrangementLineNumber*/SELECT ArrangementLines.ArrangementLineNumber "
                           "FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                           "ArrangementLines.ArrangementLineNumber AND ArrangementReservationsXtab.ReferenceNumber = %1 "
                           "AND ArrangementReservationsXtab.GuestNumber = %2")
                .arg(AParams.ReferenceNumber)
                .arg(AParams.GuestNumber));
    sql.Add(QStringLiteral("WHERE ArrangementLines.[Date] = %1 AND ISNULL(ArrangementLines.PacketItemTime, '') = %2 "
                           "AND ArrangementLines.WareNumber = %3 AND ArrangementLines.Price = %4")
                .arg(QuotedStr(AParams.Date), QuotedStr(AParams.PacketItemTime))
                .arg(AParams.WareNumber)
                .arg(QString::number(AParams.Price.ToDouble(), 'f', 4)));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectForWareLinkGroupTime(const QString& AReferenceNumberCSV, int AGuestNumber, TDateTime ADay,
                                                    const QString& AWareLinkGroupCSV)
{
    AddWareLinkGroupTimeSelect(AReferenceNumberCSV, AGuestNumber, AWareLinkGroupCSV, false,
                               QStringLiteral("ArrangementLines.Date = '%1'").arg(FormatDateTime(DateFormat, ADay)));
}

void TArrangementLineFX::SelectForWareLinkGroupTimes(const QString& AReferenceNumberCSV, const QString& AWareLinkGroupCSV)
{
    AddWareLinkGroupTimeSelect(AReferenceNumberCSV, -1, AWareLinkGroupCSV, true, QString());
}

void TArrangementLineFX::AddWareLinkGroupTimeSelect(const QString& AReferenceNumberCSV, int AGuestNumber, const QString& AWareLinkGroupCSV,
                                                    bool APerReservationAndDay, const QString& ADayCondition)
{
    const QString references = TIntegerList::Parse(AReferenceNumberCSV).CSVOr(QStringLiteral("-1"));
    const QString groups = TIntegerList::Parse(AWareLinkGroupCSV).CSVOr(QStringLiteral("-1"));
    // The reservation and the day lead the keys of the period's form.
    const QString keys = APerReservationAndDay ? QStringLiteral("ArrangementReservationsXtab.ReferenceNumber, ArrangementLines.Date, ") : QString();
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForWareLinkGroupTime*/SELECT ") + keys + QStringLiteral("Ware.WareLinkNumber,"));
    sql.Add(QStringLiteral("MIN(ArrangementLines.Time) AS Time, MAX(ArrangementLines.DepartureTime) AS DepartureTime"));
    sql.Add(QStringLiteral("FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                           "ArrangementLines.ArrangementLineNumber AND ArrangementReservationsXtab.ReferenceNumber IN (%1)")
                .arg(references));
    if (AGuestNumber >= 0)
        sql.Add(QStringLiteral("  AND ArrangementReservationsXtab.GuestNumber = %1").arg(AGuestNumber));
    sql.Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber AND Ware.WareLinkNumber IN (%1)").arg(groups));
    if (!ADayCondition.isEmpty())
        sql.Add(QStringLiteral("WHERE ") + ADayCondition);
    sql.Add(QStringLiteral("GROUP BY ") + keys + QStringLiteral("Ware.WareLinkNumber"));
    sql.EndUpdate();
}

// --- the reservation window and the engine

void TArrangementLineFX::SelectForReservation(int aReferenceNumber, int aGuestNumber, const QString& aArrDayStarts, TDateTime aDate,
                                              bool aShowPacketArrangementOnSubres)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    const bool guestRow = aGuestNumber > 0;
    const QString view = guestRow ? QStringLiteral("TArrangementExtraView") : QStringLiteral("TArrangementLinesView");
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForReservation*/SELECT DISTINCT v.ArrangementLineNumber, v.Date, v.PacketItemNumber, "
                           "v.Time, v.DepartureTime, v.Price, v.TotalPrice, v.Pieces, v.WareText, v.ExDepartment, v.FK_PacketChargeDepartment, "
                           "v.PlaceText, v.WareNumber, v.HallNumber, v.Priority, v.ReferenceNumber, v.WareSortNumber, v.GroupSortNumber, "
                           "v.WareGroupNumber, v.WareGroupName, v.RealWareName, v.FK_EXDepartment, v.FK_HallNumber, v.FK_HallLineNumber, "
                           "v.ReadOnly, v.PLUNumber, v.IsPiecesUserModified, v.PiecesModifiedDiff, v.IsUserModified, v.WareHasRule,"));
    // Times before the day start sort after the day's other times.
    sql.Add(QStringLiteral("%1 + CASE WHEN v.Time < :%2 THEN %3 ELSE %4 END AS OrderCol")
                .arg(TimeValue(QStringLiteral("v.Time")), DayStartsParam, TimeValue(QStringLiteral("'23:59'")),
                     TimeValue(QStringLiteral("'00:00'"))));
    if (guestRow)
        sql.Add(QStringLiteral(", DBO.GetArrPax(v.ArrangementLineNumber, v.ReferenceNumber, v.GuestNumber, 0) AS SpecPieces"));
    sql.Add(QStringLiteral("FROM %1 v WITH (NOLOCK)").arg(view));
    sql.Add(QStringLiteral("WHERE v.ReferenceNumber = %1").arg(aReferenceNumber));
    if (guestRow)
        sql.Add(QStringLiteral("AND v.GuestNumber = %1").arg(aGuestNumber));
    if (double(aDate) != 0)
        sql.Add(QStringLiteral("AND v.Date = '%1'").arg(FormatDateTime(DateFormat, aDate)));
    // The reservation shows the packet lines; a guest row only when asked.
    if (guestRow && !aShowPacketArrangementOnSubres)
        sql.Add(QStringLiteral("AND v.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK))"));
    sql.EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY OrderCol, GroupSortNumber, WareSortNumber"));
    BindText(DayStartsParam, DayStartTime(aArrDayStarts));
}

void TArrangementLineFX::SelectForReservationCopy(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForReservationCopy*/SELECT DISTINCT ") + CopyColumns(true)
            + QStringLiteral(" FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber, aGuestNumber > 0));
    sql.Add(QStringLiteral("WHERE ") + OnRoomLine);
    sql.EndUpdate();
}

void TArrangementLineFX::SelectArrExtrasLinesForReservationCopy(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectArrExtrasLinesForReservationCopy*/SELECT ") + CopyColumns(true)
            + QStringLiteral(", ArrangementLines.DepartureTime, ArrangementLines.HallNumber FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("WHERE ") + WithoutPacketItem);
    sql.EndUpdate();
}

// The row's extras (no room line) with a date condition.
void TArrangementLineFX::SelectExtrasDated(const char* AMethod, int aReferenceNumber, int aGuestNumber, const QString& ADateCondition)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(Tagged(AMethod, QStringLiteral("SELECT ") + CopyColumns(false) + QStringLiteral(" FROM ArrangementLines WITH (NOLOCK)")));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("WHERE NOT ") + OnRoomLine);
    sql.Add(QStringLiteral("AND ") + ADateCondition);
    sql.EndUpdate();
}

void TArrangementLineFX::SelectArrExtrasLinesForPeriod(int aReferenceNumber, int aGuestNumber, TDateTime AFromDate, TDateTime AToDate)
{
    SelectExtrasDated("SelectArrExtrasLinesForPeriod", aReferenceNumber, aGuestNumber,
                      QStringLiteral("ArrangementLines.Date >= '%1' AND ArrangementLines.Date <= '%2'")
                          .arg(FormatDateTime(DateFormat, AFromDate), FormatDateTime(DateFormat, AToDate)));
}

void TArrangementLineFX::SelectArrExtrasLinesOutsidePeriod(int aReferenceNumber, int aGuestNumber, TDateTime AFromDate, TDateTime AToDate)
{
    // Outside the stay: before its first day or after its last.
    SelectExtrasDated("SelectArrExtrasLinesOutsidePeriod", aReferenceNumber, aGuestNumber,
                      QStringLiteral("(ArrangementLines.Date < '%1' OR ArrangementLines.Date > '%2')")
                          .arg(FormatDateTime(DateFormat, AFromDate), FormatDateTime(DateFormat, AToDate)));
}

void TArrangementLineFX::SelectArrExtrasForReferenceNumberGuestNumber(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectArrExtrasForReferenceNumberGuestNumber*/SELECT ArrangementLines.* FROM ArrangementLines "
                           "WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("WHERE ") + WithoutPacketItem);
    sql.Add(QStringLiteral("ORDER BY ArrangementLines.Date"));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectArrExtrasMinMaxDateForReferenceNumberGuestNumber(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectArrExtrasMinMaxDateForReferenceNumberGuestNumber*/SELECT "
                           "CONVERT(DATETIME, MIN(ArrangementLines.Date), 112) AS FirstDate, CONVERT(DATETIME, MAX(ArrangementLines.Date), 112) "
                           "AS LastDate FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("WHERE ") + WithoutPacketItem);
    sql.EndUpdate();
}

void TArrangementLineFX::SelectArrPacketlinesForReferenceNumberGuestNumber(int aReferenceNumber, int aGuestNumber, int ALineNumber,
                                                                           bool ASortDescending)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectArrPacketlinesForReferenceNumberGuestNumber*/SELECT ArrangementLines.*, "
                           "ArrangementRoomXtab.LineNumber FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("INNER JOIN ArrangementRoomXtab WITH (NOLOCK) ON ArrangementRoomXtab.ArrangementLineNumber = "
                           "ArrangementLines.ArrangementLineNumber AND ArrangementRoomXtab.LineNumber = %1")
                .arg(ALineNumber));
    sql.Add(ASortDescending ? QStringLiteral("ORDER BY ArrangementLines.Date DESC") : QStringLiteral("ORDER BY ArrangementLines.Date"));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectForArrangementExtrasAllDays(int aReferenceNumber, int aGuestNumber, TDateTime aStartDate, TDateTime aEndDate,
                                                           bool AShowPacketLines)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForArrangementExtrasAllDays*/SELECT ArrangementLines.*, ArrangementReservationsXtab.*, "
                           "Ware.*, WareGroups.SortNumber AS WareGroupSortNumber FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber"));
    sql.Add(QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    sql.Add(QStringLiteral("WHERE 1 = 1"));
    if (double(aStartDate) > 0)
        sql.Add(QStringLiteral("AND ArrangementLines.Date >= '%1'").arg(FormatDateTime(DateFormat, aStartDate)));
    if (double(aEndDate) > 0)
        sql.Add(QStringLiteral("AND ArrangementLines.Date <= '%1'").arg(FormatDateTime(DateFormat, aEndDate)));
    if (!AShowPacketLines)
        sql.Add(QStringLiteral("AND ") + WithoutPacketItem);
    sql.Add(QStringLiteral("ORDER BY ArrangementLines.Date"));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectForArrLineNotesCopy(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForArrLineNotesCopy*/SELECT ArrangementLines.Date, ArrangementLines.PacketItemNumber, "
                           "ArrangementLines.WareNumber, ArrangementLines.Time, ArrangementLines.PacketItemTime, ArrangementLines.Price, "
                           "ArrangementLines.WareText, ArrangementLines.Note, ArrangementLines.FK_HallNumber, ArrangementLines.FK_HallLineNumber, "
                           "ArrangementLines.HallNumber, ArrangementLines.PlaceText FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("WHERE ArrangementLines.PacketItemNumber > 0"));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectDate(int aReferenceNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectDate*/SELECT DISTINCT CONVERT(DATETIME, ArrangementLines.Date, 112) AS Date "
                           "FROM ArrangementLines WITH (NOLOCK)"));
    if (aReferenceNumber > 0)
        sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                               "ArrangementLines.ArrangementLineNumber AND ArrangementReservationsXtab.ReferenceNumber = :ReferenceNumber"));
    sql.Add(QStringLiteral("ORDER BY Date"));
    sql.EndUpdate();
    CreateSQL();
    if (aReferenceNumber > 0)
        ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
}

void TArrangementLineFX::SelectAddons(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectAddons*/SELECT DISTINCT WareIntKeyCardAddonsXtab.FK_IntKeyCardAddons "
                           "FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("INNER JOIN WareIntKeyCardAddonsXtab WITH (NOLOCK) ON WareIntKeyCardAddonsXtab.FK_WareNumber = ArrangementLines.WareNumber"));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectForTablebookingPlan(int aReferenceNumber, int aGuestNumber, TDateTime AStartDatetime, TDateTime)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForTablebookingPlan*/SELECT ArrangementLines.* FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("WHERE ArrangementLines.Date = '%1'").arg(FormatDateTime(DateFormat, AStartDatetime)));
    sql.Add(QStringLiteral("ORDER BY ArrangementLines.Time"));
    sql.EndUpdate();
}

bool TArrangementLineFX::LocateOpen(const QString& AFields, const QList<Variant>& AValues)
{
    // The open result, whether the client's or the query's own.
    if (!Active())
        return false;
    return LocateX(AFields, AValues);
}

bool TArrangementLineFX::Find(int AGroupSortNumber, int AWareSortNumber)
{
    return LocateOpen(QStringLiteral("GroupSortNumber;WareSortNumber"), {Variant(AGroupSortNumber), Variant(AWareSortNumber)});
}

bool TArrangementLineFX::Find(int AGroupSortNumber, int AWareSortNumber, const QString& ADate)
{
    return LocateOpen(QStringLiteral("GroupSortNumber;WareSortNumber;Date"), {Variant(AGroupSortNumber), Variant(AWareSortNumber), Variant(ADate)});
}

bool TArrangementLineFX::Find(int AGroupSortNumber, int AWareSortNumber, const QString& ADate, Currency APrice)
{
    return LocateOpen(QStringLiteral("GroupSortNumber;WareSortNumber;Date;Price"),
                      {Variant(AGroupSortNumber), Variant(AWareSortNumber), Variant(ADate), Variant(APrice)});
}

bool TArrangementLineFX::Find(int AGroupSortNumber, int AWareSortNumber, const QString& ADate, const QString& ATime, Currency APrice)
{
    return LocateOpen(QStringLiteral("GroupSortNumber;WareSortNumber;Date;Time;Price"),
                      {Variant(AGroupSortNumber), Variant(AWareSortNumber), Variant(ADate), Variant(ATime), Variant(APrice)});
}

// --- extras and the cashier

// The FROM and WHERE of SelectForExtras: the reservation row's lines on no room line.
void TArrangementLineFX::ExtrasFrom(int aReferenceNumber, int aGuestNumber, TDateTime aStartDate, TDateTime aEndDate, int aWareGroupNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.Add(QStringLiteral("FROM ArrangementReservationsXtab WITH (NOLOCK)"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                           "ArrangementReservationsXtab.ArrangementLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WAREGROUPS WITH (NOLOCK) ON WAREGROUPS.WareGroupNumber = Ware.WareGroupNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ArrangementRoomXTab WITH (NOLOCK) ON ArrangementRoomXTab.ArrangementLineNumber = "
                           "ArrangementLines.ArrangementLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_ExDepartment"));
    sql.Add(QStringLiteral("WHERE ArrangementRoomXTab.ArrangementLineNumber IS NULL AND ArrangementReservationsXtab.GuestNumber = %1")
                .arg(aGuestNumber));
    if (aReferenceNumber > 0)
        sql.Add(QStringLiteral("AND ArrangementReservationsXtab.ReferenceNumber = %1").arg(aReferenceNumber));
    if (double(aStartDate) > 0)
        sql.Add(QStringLiteral("AND ArrangementLines.Date >= '%1'").arg(FormatDateTime(DateFormat, aStartDate)));
    if (double(aEndDate) > 0)
        sql.Add(QStringLiteral("AND ArrangementLines.Date <= '%1'").arg(FormatDateTime(DateFormat, aEndDate)));
    if (aWareGroupNumber > 0)
        sql.Add(QStringLiteral("AND Ware.WareGroupNumber = %1").arg(aWareGroupNumber));
}

void TArrangementLineFX::SelectForExtras(int aReferenceNumber, int aGuestNumber, TDateTime aStartDate, TDateTime aEndDate, int aWareGroupNumber)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smCustom});
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForExtras*/SELECT ArrangementLines.ArrangementLineNumber, ArrangementLines.date, "
                           "ArrangementLines.time, ArrangementLines.Departuretime, ArrangementLines.Price, ArrangementLines.FK_ExDepartment, "
                           "dbo.GetArrangementLineDepartmentStr(ArrangementLines.ArrangementLineNumber, 0, 0) AS Departments, "
                           "dbo.GetArrangementLineDepartmentStr(ArrangementLines.ArrangementLineNumber, 1, 1) AS PKDepartments, "
                           "ArrangementLines.HallNumber, ArrangementLines.TotalPrice, ArrangementLines.Pieces, ArrangementLines.Note, "
                           "ArrangementLines.PlaceText, ArrangementLines.WareText, ArrangementLines.WareNumber, "
                           "ArrangementReservationsXtab.ReferenceNumber, ArrangementReservationsXtab.GuestNumber, Ware.SortNumber AS WareSortNumber, "
                           "WAREGROUPS.SortNumber AS GroupSortNumber, Ware.WareGroupNumber, WAREGROUPS.Text AS WareGroupName, "
                           "Ware.WareName AS WareName, Departments.DepartmentNumber AS ExDepartment, ArrangementLines.ReadOnly"));
    ExtrasFrom(aReferenceNumber, aGuestNumber, aStartDate, aEndDate, aWareGroupNumber);
    sql.EndUpdate();
}

void TArrangementLineFX::SelectForCountExtras(int aReferenceNumber, int aGuestNumber, int aWareGroupNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForCountExtras*/SELECT Count(*)"));
    ExtrasFrom(aReferenceNumber, aGuestNumber, TDateTime(0), TDateTime(0), aWareGroupNumber);
    sql.EndUpdate();
}

void TArrangementLineFX::SelectForArrangementCashier(int aReferenceNumber, int aGuestNumber, TDateTime aDate, int aPK_DepartmentNumber)
{
    TSelectModeSet mode = SelectMode();
    mode += TSelectMode::smCustom;
    SetSelectMode(mode);
    const QString dayStarts = THotelSetupTX::SettingTimeOfDay(TSetting::hsArr24HoursStarts);
    const QString dayOrder = DayOrderValue(QStringLiteral("ArrangementLines.Date"), QStringLiteral("ArrangementLines.Time"));
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    if (aGuestNumber > 0)
        sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForArrangementCashier*/SELECT ArrangementLines.ArrangementLineNumber, "
                               "DBO.GetArrPax(ArrangementLines.ArrangementLineNumber, ArrangementReservationsXtab.ReferenceNumber, "
                               "ArrangementReservationsXtab.GuestNumber, 0) AS Pieces,"));
    else
        sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForArrangementCashier*/SELECT DISTINCT ArrangementLines.ArrangementLineNumber, "
                               "ArrangementReservationsXtab.ReferenceNumber, ArrangementLines.Pieces,"));
    sql.Add(QStringLiteral("CONVERT(DATETIME, ArrangementLines.Date, 112) AS Date, Departments.DepartmentNumber AS DepartmentNumber, "
                           "ArrangementLines.FK_ExDepartment, ArrangementLines.Price, ArrangementLines.TotalPrice, "
                           "dbo.GetArrangementLineDepartmentStr(ArrangementLines.ArrangementLineNumber, 0, 0) AS Departments, "
                           "dbo.GetArrangementLineDepartmentStr(ArrangementLines.ArrangementLineNumber, 1, 1) AS PKDepartments, "
                           "%1 AS Time, %2 AS DepartureTime, ArrangementLines.WareNumber, ArrangementLines.WareText, "
                           "ArrangementLines.PacketItemNumber, ArrangementLines.PlaceText, ArrangementLines.HallNumber, "
                           "SUBSTRING(ArrangementLines.Note, 1, 2000) AS Note, %3 AS VelkadoDateTimeOrder, ConferenceRooms.Number, "
                           "ConferenceRooms.Name, CAST(Waregroups.SortNumber AS VARCHAR(5)) AS GroupSortNumber, WareGroups.Text AS WareGroupName, "
                           "WareGroups.WareGroupNumber, CAST(Ware.SortNumber AS VARCHAR(5)) AS WareSortNumber, "
                           "CAST('' AS VARCHAR(255)) AS CalculatedWareDepartments")
                .arg(TimeValue(QStringLiteral("ArrangementLines.Time")), TimeValue(QStringLiteral("ArrangementLines.DepartureTime")), dayOrder));
    sql.Add(QStringLiteral("FROM ArrangementReservationsXtab WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                           "ArrangementReservationsXtab.ArrangementLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_ExDepartment"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN ConferenceRooms WITH (NOLOCK) ON ConferenceRooms.ConferenceRoomNumber = ArrangementLines.HallNumber"));
    sql.Add(QStringLiteral("WHERE ArrangementLines.Date = '%1'").arg(FormatDateTime(DateFormat, aDate)));
    if (aReferenceNumber > 0)
        sql.Add(QStringLiteral("AND ArrangementReservationsXtab.ReferenceNumber = %1").arg(aReferenceNumber));
    if (aGuestNumber > 0)
        sql.Add(QStringLiteral("AND ArrangementReservationsXtab.GuestNumber = %1").arg(aGuestNumber));
    // The wares the department books on its tables, or a packet line's own departments.
    if (aPK_DepartmentNumber >= 0)
        sql.Add(QStringLiteral("AND (ArrangementLines.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXTab WITH (NOLOCK) WHERE "
                               "FK_Department = %1 AND Type = %2) OR (ArrangementLines.PacketItemNumber > 0 AND ArrangementLines.ArrangementLineNumber "
                               "IN (SELECT FK_ArrangementLineNumber FROM ArrangementLineDepartmentXTab WITH (NOLOCK) WHERE FK_DepartmentNumber = %1)))")
                    .arg(aPK_DepartmentNumber)
                    .arg(static_cast<int>(TDepartmentType::dtTableBooking)));
    sql.Add(QStringLiteral("ORDER BY VelkadoDateTimeOrder"));
    sql.EndUpdate();
    BindText(DayStartsParam, dayStarts);
}

void TArrangementLineFX::SelectWithDepartment(int aReferenceNumber, int aGuestNumber, int aPKDepartment, const QString& aDate)
{
    const QString dayStarts = THotelSetupTX::SettingTimeOfDay(TSetting::hsArr24HoursStarts);
    const QString dayOrder = DayOrderValue(QStringLiteral("ArrangementLines.Date"), QStringLiteral("ArrangementLines.Time"));
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    if (aGuestNumber > 0)
        sql.Add(QStringLiteral("/*TArrangementLineFX.SelectWithDepartment*/SELECT ArrangementLines.ArrangementLineNumber, "
                               "DBO.GetArrPax(ArrangementLines.ArrangementLineNumber, ArrangementReservationsXtab.ReferenceNumber, "
                               "ArrangementReservationsXtab.GuestNumber, 0) AS Pieces,"));
    else
        sql.Add(QStringLiteral("/*TArrangementLineFX.SelectWithDepartment*/SELECT DISTINCT ArrangementLines.ArrangementLineNumber, "
                               "ArrangementReservationsXtab.ReferenceNumber, ArrangementLines.Time, ArrangementLines.Pieces,"));
    sql.Add(QStringLiteral("WareGroups.SortNumber AS GroupSortNumber, Ware.SortNumber AS WareSortNumber, ArrangementLines.WareText, "
                           "ArrangementLines.Price, ArrangementLines.TotalPrice, CONVERT(DATETIME, ArrangementLines.Date, 112) AS Date, "
                           "SUBSTRING(ArrangementLines.Note, 1, 1000) AS Note, %1 AS VelkadoDateTimeOrder, ArrangementLines.FK_ExDepartment")
                .arg(dayOrder));
    sql.Add(QStringLiteral("FROM ArrangementReservationsXTab WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                           "ArrangementReservationsXTab.ArrangementLineNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber"));
    sql.Add(QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON WareGroups.WareGroupNumber = Ware.WareGroupNumber"));
    sql.Add(QStringLiteral("INNER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_ExDepartment"));
    sql.Add(QStringLiteral("WHERE 1 = 1"));
    if (aReferenceNumber > 0)
        sql.Add(QStringLiteral("AND ArrangementReservationsXTab.ReferenceNumber = %1").arg(aReferenceNumber));
    if (aGuestNumber > 0)
        sql.Add(QStringLiteral("AND ArrangementReservationsXTab.GuestNumber = %1").arg(aGuestNumber));
    if (aPKDepartment > 0)
        sql.Add(QStringLiteral("AND (ArrangementLines.FK_ExDepartment = %1 OR ArrangementLines.ArrangementLineNumber IN (SELECT "
                               "FK_ArrangementLineNumber FROM ArrangementLineDepartmentXTab WITH (NOLOCK) WHERE FK_DepartmentNumber = %1))")
                    .arg(aPKDepartment));
    if (!aDate.isEmpty())
        sql.Add(QStringLiteral("AND ArrangementLines.Date = %1").arg(QuotedStr(aDate)));
    sql.Add(QStringLiteral("ORDER BY Date, VelkadoDateTimeOrder"));
    sql.EndUpdate();
    BindText(DayStartsParam, dayStarts);
}

void TArrangementLineFX::SelectExtrasPerDate(int aReferenceNumber, int aGuestNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX..ExtrasCalculate*/SELECT SUM(AL.TotalPrice) AS TotalPrice, AL.Date FROM dbo.ArrangementLines AL "
                           "WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab ARX WITH (NOLOCK) ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber "
                           "AND ARX.ReferenceNumber = %1 AND ARX.GuestNumber = %2")
                .arg(aReferenceNumber)
                .arg(aGuestNumber));
    sql.Add(ExtrasCondition);
    sql.Add(QStringLiteral("GROUP BY AL.Date"));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectExtrasPerDateOfReservations(const QString& AReferenceNumberCSV)
{
    const QString references = TIntegerList::Parse(AReferenceNumberCSV).CSVOr(QStringLiteral("-1"));
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectExtrasPerDateOfReservations*/SELECT ARX.ReferenceNumber, ARX.GuestNumber, AL.Date, "
                           "SUM(AL.TotalPrice) AS TotalPrice FROM dbo.ArrangementLines AL WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab ARX WITH (NOLOCK) ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber "
                           "AND ARX.ReferenceNumber IN (%1)")
                .arg(references));
    sql.Add(ExtrasCondition);
    sql.Add(QStringLiteral("GROUP BY ARX.ReferenceNumber, ARX.GuestNumber, AL.Date"));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectForArrangementMultiResChange(const TArrangementMultiRes& AParams)
{
    const QString subReservations = TIntegerList::Parse(AParams.RefNosToChangeCSV).CSVOr(QStringLiteral("-1"));
    TArrangementLineFX source(nullptr, StateOr(AParams.State));
    const bool found = OpenLine(source, AParams.SrcArrangementLineNumber);
    const TArrangementLinesAccess& line = *source.Properties;
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForArrangementMultiResChange*/SELECT ReservationReservationXtab.FK_ReferenceNumberSub, "
                           "ArrangementLines.* FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                           "ArrangementLines.ArrangementLineNumber"));
    sql.Add(QStringLiteral("INNER JOIN ReservationReservationXtab WITH (NOLOCK) ON ReservationReservationXtab.FK_ReferenceNumberSub = "
                           "ArrangementReservationsXtab.ReferenceNumber AND ReservationReservationXtab.FK_ReferenceNumber = %1 "
                           "AND ReservationReservationXtab.FK_ReferenceNumberSub IN (%2)")
                .arg(AParams.MainCourseRefno)
                .arg(subReservations));
    // A missing source line matches nothing.
    sql.Add(QStringLiteral("WHERE ArrangementLines.Date = %1").arg(found ? QuotedStr(line.Date()) : QStringLiteral("NULL")));
    const auto price = [](Currency AValue) { return QString::number(AValue.ToDouble(), 'f', 4); };
    if (found && line.PacketItemNumber() < 1)
        sql.Add(QStringLiteral("AND ArrangementLines.WareNumber = %1 AND ArrangementLines.Time = %2 AND ArrangementLines.Price = %3")
                    .arg(line.WareNumber())
                    .arg(QuotedStr(line.Time()), price(line.Price())));
    else if (found)
        sql.Add(QStringLiteral("AND ArrangementLines.PacketItemNumber = %1 AND ArrangementLines.PacketItemWareNumber = %2 "
                               "AND ArrangementLines.PacketItemTime = %3 AND ArrangementLines.PacketItemPrice = %4")
                    .arg(line.PacketItemNumber())
                    .arg(line.PacketItemWareNumber())
                    .arg(QuotedStr(line.PacketItemTime()), price(line.PacketItemPrice())));
    sql.EndUpdate();
}

void TArrangementLineFX::SelectOnlyExtras(int aReferenceNumber, int aGuestNumber, bool aOnlyForOTA, bool AIncludeFromPackage)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectOnlyExtras*/SELECT ArrangementLines.ArrangementLineNumber, ArrangementLines.Date, "
                           "ArrangementLines.PacketItemNumber, ArrangementLines.Time, ArrangementLines.DepartureTime, ArrangementLines.Price, "
                           "ArrangementLines.TotalPrice, ArrangementLines.Pieces, ArrangementLines.WareText, ArrangementLines.FK_Exdepartment, "
                           "ArrangementLines.PlaceText, ArrangementLines.WareNumber, ArrangementLines.Note, ArrangementLines.FK_PacketChargeDepartment, "
                           "Countries.CurrencyCode, Ware.BookTimeInMinutesOnExport"));
    if (aOnlyForOTA)
        sql.Add(QStringLiteral(", WareCategory.OTACode, WareCategory.OTAType, Ware.Note, Departments.AutoCharge"));
    sql.Add(QStringLiteral("FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(ReservationRowJoin(aReferenceNumber, aGuestNumber));
    sql.Add(QStringLiteral("INNER JOIN Reservations WITH (NOLOCK) ON Reservations.ReferenceNumber = ArrangementReservationsXtab.ReferenceNumber "
                           "AND Reservations.GuestNumber = ArrangementReservationsXtab.GuestNumber"));
    sql.Add(QStringLiteral("LEFT OUTER JOIN Countries WITH (NOLOCK) ON Countries.CountryNumber = Reservations.Currency"));
    if (aOnlyForOTA) {
        sql.Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber"));
        sql.Add(QStringLiteral("INNER JOIN WareCategory WITH (NOLOCK) ON WareCategory.Id = Ware.FK_WareCategoryId "
                               "AND ISNULL(WareCategory.OTAType, -1) >= 0"));
        sql.Add(QStringLiteral("LEFT OUTER JOIN Departments WITH (NOLOCK) ON Departments.PK_Department = ArrangementLines.FK_ExDepartment"));
    } else {
        sql.Add(QStringLiteral("LEFT OUTER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber"));
    }
    if (!AIncludeFromPackage)
        sql.Add(QStringLiteral("WHERE ") + WithoutPacketItem);
    sql.EndUpdate();
}
