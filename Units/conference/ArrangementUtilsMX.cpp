#include "Units/conference/ArrangementUtilsMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementLineDepartmentXtabFX.h"
#include "Units/conference/ArrangementReservationXTabFX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"
#include "Platform/database/DbError.h"
#include "Units/conference/ArrangementLinesDeletedFX.h"
#include "Units/conference/ArrangementRoomXTabFX.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString LogMethod = QStringLiteral("TArrangementUtilsMX.LogCurrentArrangementLines");

// The columns of a dumped line after the reservation and guest, as its header names them.
const char* const DumpColumns[] = {"ArrangementLinenumber", "Date", "PacketItemNumber", "Time", "Price", "Pieces", "WareText", "PlaceText",
                                   "WareNumber", "HallNumber", "Note", "DepartureTime", "Priority", "Correction", "FK_ExDepartment",
                                   "FK_PacketChargeDepartment", "FK_HallNumber", "FK_HallLineNumber", "ReadOnly", "TotalPrice"};

QString DumpValue(TField& AField, const char* AColumn)
{
    const QString column = QLatin1String(AColumn);
    if (column == QLatin1String("Price") || column == QLatin1String("TotalPrice"))
        return CurrToStr(AField.AsCurrency());
    if (column == QLatin1String("ReadOnly"))
        return AField.AsBoolean() ? QStringLiteral("-1") : QStringLiteral("0");
    switch (AField.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return QString::number(AField.AsInteger());   // an empty number reads 0
    default:
        return AField.AsString().trimmed();
    }
}

// One dump: its start line, header, a line per row of ASQL and its end line.
QStringList Dump(TDbState* AState, const QString& ASQL, bool AWithReservation, const QString& AStart, const QString& AEnd)
{
    QStringList header;
    if (AWithReservation)
        header << QStringLiteral("ReferenceNumber") << QStringLiteral("GuestNumber");
    for (const char* column : DumpColumns)
        header << QLatin1String(column);
    header << QStringLiteral("Deps");
    QStringList lines{AStart, header.join(QStringLiteral(", "))};
    TExtSQLQuery rows(nullptr, AState);
    rows.SQL().Add(ASQL);
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList values;
        if (AWithReservation)
            values << rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() << rows.FieldByName(QStringLiteral("GuestNumber"))->AsString();
        for (const char* column : DumpColumns)
            values << DumpValue(*rows.FieldByName(QLatin1String(column)), column);
        QString codes, keys;
        TArrangementLineDepartmentXtabFX::GetDepartments(rows.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger(), codes, keys);
        values << QStringLiteral("Deps:\"%1\"").arg(codes);
        lines << values.join(QStringLiteral(", "));
    }
    lines << AEnd;
    return lines;
}

TArrangementUtilsMX::TGenerateArrangement& Generation()
{
    static TArrangementUtilsMX::TGenerateArrangement generate;
    return generate;
}

}   // namespace

void TArrangementUtilsMX::GenerateArrangement(TGenerateArrangementParams& AParams)
{
    const TGenerateArrangement& generate = Generation();
    if (!generate)
        throw Exception(QStringLiteral("TArrangementUtilsMX.GenerateArrangement is not available yet."));
    generate(AParams);
}

void TArrangementUtilsMX::SetGenerateArrangement(TGenerateArrangement AGenerate)
{
    Generation() = std::move(AGenerate);
}

void TArrangementUtilsMX::GetNewArrLinesForReservationDataset(const TGenerateArrangementParams& AParams, bool AIncludeRoomLines, bool AIncludeExtras,
                                                              TClientDataSet* ADataset)
{
    if (!ADataset)
        return;
    if (ADataset->Active()) {
        ADataset->EmptyDataSet();
        ADataset->Close();
    }
    TArrangementReservationXTabFX lines(nullptr, AParams.State);
    lines.SelectArrLinesForRefno(AParams.Referencenumber, AIncludeRoomLines, AIncludeExtras);
    lines.Open();
    ADataset->CopyFrom(lines);
    ADataset->SetIndexFieldNames(QStringLiteral("Date;Time"));
    if (!ADataset->Active())
        ADataset->Open();
}

void TArrangementUtilsMX::LogCurrentArrangementLines(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsEnableArrangementLineLogging))
        return;
    TAbstractLogBase* log = ProcessLog();
    if (!log)
        return;
    const QString head = QStringLiteral("ReferenceNumber: %1, GuestNumber: %2\n").arg(AReferenceNumber).arg(AGuestNumber);
    const QString tag = QStringLiteral("/*") + LogMethod + QStringLiteral("*/");
    const QStringList roomLines =
        Dump(AState,
             tag + QStringLiteral("SELECT ArrangementReservationsXtab.ReferenceNumber, ArrangementReservationsXtab.GuestNumber, ArrangementLines.* "
                                  "FROM ArrangementLines WITH (NOLOCK) INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON "
                                  "ArrangementReservationsXtab.ArrangementLineNumber = ArrangementLines.ArrangementLineNumber "
                                  "WHERE ArrangementReservationsXtab.ReferenceNumber = %1 "
                                  "order by ArrangementLines.ArrangementLineNumber, ReferenceNumber, GuestNumber ASC")
                       .arg(AReferenceNumber),
             true, QStringLiteral(" *** ROOMLINE ArrangementLines - START ***"), QStringLiteral(" *** ROOMLINE ArrangementLines - END ***"));
    log->Add(TLogEntryType::letInfo, LogMethod, head + roomLines.join(QLatin1Char('\n')));
    const QStringList hallLines =
        Dump(AState,
             tag + QStringLiteral("select ArrangementLines.* FROM RESERVATIONCONFERENCELINE WITH (NOLOCK) "
                                  "INNER JOIN ArrangementReservationConferenceLineXtab WITH (NOLOCK) ON "
                                  "ArrangementReservationConferenceLineXtab.ReservationConfLineNumber = RESERVATIONCONFERENCELINE.ReservationConfLineNumber "
                                  "INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementLines.ArrangementLineNumber = "
                                  "ArrangementReservationConferenceLineXtab.ArrangementLineNumber "
                                  "WHERE RESERVATIONCONFERENCELINE.ReferenceNumber = %1 AND RESERVATIONCONFERENCELINE.GuestNo = %2")
                       .arg(AReferenceNumber)
                       .arg(AGuestNumber),
             false, QStringLiteral(" *** HALLLINES ArrangementLines - START ***"), QStringLiteral(" *** HALLINES ArrangementLines - END ***"));
    log->Add(TLogEntryType::letInfo, LogMethod, head + hallLines.join(QLatin1Char('\n')));
}

int TArrangementUtilsMX::GetPersonsOfLinkedLines(TDbState* AState, int AArrangementLineNumber)
{
    TExtSQLQuery persons(nullptr, AState);
    persons.SQL().Add(QStringLiteral("/*TArrangementUtilsMX.GetPersonsOfLinkedLines*/"
                                     "SELECT ISNULL(SUM(RL.NumberOfRooms * (RL.Adults + RL.Children1 + RL.Children2)),0) AS Persons "
                                     "FROM ArrangementRoomXtab WITH (NOLOCK) INNER JOIN RESERVATIONROOMLINE RL WITH (NOLOCK) ON RL.LINENUMBER = "
                                     "ArrangementRoomXtab.Linenumber WHERE ArrangementRoomXtab.ArrangementLineNumber = :Line"));
    persons.SQL().Add(QStringLiteral("UNION"));
    persons.SQL().Add(QStringLiteral("SELECT ISNULL(SUM(RC.NumberOfRooms * (RC.Adults + RC.Children1 + RC.Children2)),0) AS Persons "
                                     "FROM ArrangementRoomXtab WITH (NOLOCK) INNER JOIN RESERVATIONCONFERENCELINE RC WITH (NOLOCK) ON "
                                     "RC.ReservationConfLineNumber = ArrangementRoomXtab.Linenumber WHERE ArrangementRoomXtab.ArrangementLineNumber = :Line"));
    persons.ParamByName(QStringLiteral("Line")).SetAsInteger(AArrangementLineNumber);
    persons.Open();
    int total = 0;
    for (persons.First(); !persons.Eof(); persons.Next())
        total += persons.Fields(0)->AsInteger();
    return total;
}

// --- moving lines with the stay

namespace {

TArrangementUtilsMX::TRetryWait& RetryWait()
{
    static TArrangementUtilsMX::TRetryWait wait;
    return wait;
}

double DayPart(TDateTime AValue)
{
    return std::floor(double(AValue));
}

// The whole days between two moments, however they lie.
int WholeDays(TDateTime AFrom, TDateTime ATo)
{
    return int(std::llround(std::fabs(double(ATo) - double(AFrom)) * MSecsPerDay) / MSecsPerDay);
}

TDateTime DayOf(const QString& ADate8)
{
    return TString::ToDateTime(ADate8);
}

// ADate kept within the reservation's first arrival and last departure.
TDateTime Clamped(TDbState* AState, int AReferenceNumber, double ADate)
{
    const double last = DayPart(TReservationFX::GetLastDepartureDate(AState, AReferenceNumber));
    const double first = DayPart(TReservationFX::GetFirstArrivalDate(AState, AReferenceNumber));
    if (ADate > last)
        ADate = last;
    if (ADate < first)
        ADate = first;
    return TDateTime(ADate);
}

// Gives the line the date and its moved flag, unless it was moved already.
void MoveLine(TDbState* AState, int ALine, TDateTime ADate)
{
    if (TArrangementLineFX::IsArrLineMoved(AState, ALine))
        return;
    TExtSQLQuery update(nullptr, AState);
    update.SQL().Add(QStringLiteral("/*TArrangementUtilsMX.MoveLine*/UPDATE ArrangementLines SET Date = :Date, IsArrLineMoved = :Moved "
                                    "WHERE ArrangementLineNumber = :Line"));
    update.ParamByName(QStringLiteral("Date")).SetAsString(ReservationSQL::Date8(ADate));
    update.ParamByName(QStringLiteral("Moved")).SetAsBoolean(true);
    update.ParamByName(QStringLiteral("Line")).SetAsInteger(ALine);
    update.ExecSQL();
}

struct TDatedLine {
    int Line;
    double Date;
};

// The lines an opened select gives, with their dates, read before any is changed.
std::vector<TDatedLine> DatedLines(TArrangementLineFX& AFX)
{
    AFX.Open();
    std::vector<TDatedLine> lines;
    for (AFX.First(); !AFX.Eof(); AFX.Next())
        lines.push_back({AFX.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger(),
                         double(DayOf(AFX.FieldByName(QStringLiteral("Date"))->AsString()))});
    AFX.Close();
    return lines;
}

// A deletion record's key, for the date moves.
template <typename TAccess>
TArrangementLineParams DeletionKey(TDbState* AState, const TAccess& ARow)
{
    TArrangementLineParams key;
    key.State = AState;
    key.ReferenceNumber = ARow.ReferenceNumber();
    key.GuestNumber = ARow.GuestNumber();
    key.LineNumber = ARow.LineNumber();
    key.Date = ARow.Date();
    key.PacketItemNumber = ARow.PacketItemNumber();
    key.PacketItemTime = ARow.PacketItemTime();
    return key;
}

// Moves the deletion records of the line by ADays; the one furthest along goes first, so
// that no record is caught twice by the moves that match on the date.
template <typename TFX, typename TMove>
void MoveDeletions(const TGenerateArrangementParams& P, int ADays, TMove AMove)
{
    TFX rows(nullptr, P.State);
    rows.Properties->SetReferenceNumber(P.Referencenumber);
    rows.Properties->SetGuestNumber(P.GuestNumber);
    rows.Properties->SetLineNumber(P.Linenumber);
    rows.Open();
    std::vector<TArrangementLineParams> keys;
    for (rows.First(); !rows.Eof(); rows.Next())
        keys.push_back(DeletionKey(P.State, *rows.Properties));
    rows.Close();
    std::sort(keys.begin(), keys.end(), [ADays](const TArrangementLineParams& A, const TArrangementLineParams& B) {
        return ADays > 0 ? A.Date > B.Date : A.Date < B.Date;
    });
    for (const TArrangementLineParams& key : keys)
        AMove(P.State, key, TDateTime(double(DayOf(key.Date)) + ADays));
}

// Shifts one guest's extras dated outside the extras' window as the stay moved.
void ShiftExtras(TDbState* AState, int AReference, int AGuest, double AFirstActive, double ALastActive, double AFirstDate, int AE, int AF)
{
    const double from = DayPart(TArrangementLineFX::GetFirstArrivalDateForExtras(AState, AReference));
    const double to = DayPart(TArrangementLineFX::GetLastDepartureDateForExtras(AState, AReference));
    TArrangementLineFX extras(nullptr, AState);
    extras.SelectArrExtrasForReferenceNumberGuestNumber(AReference, AGuest);
    for (const TDatedLine& line : DatedLines(extras)) {
        if (line.Date >= from && line.Date <= to)
            continue;
        double date = line.Date;
        if (date > ALastActive)
            date -= AF;
        else if (date < AFirstActive)
            date += AE;
        else if (AFirstActive > AFirstDate)
            date += AE;
        else if (AFirstActive < AFirstDate)
            date -= AE;
        MoveLine(AState, line.Line, Clamped(AState, AReference, date));
    }
}

// Puts the guest's extras dated before the first arrival or after the last departure on those days.
void KeepExtrasInStay(TDbState* AState, int AReference, int AGuest)
{
    const double first = DayPart(TReservationFX::GetFirstArrivalDate(AState, AReference));
    const double last = DayPart(TReservationFX::GetLastDepartureDate(AState, AReference));
    TArrangementLineFX extras(nullptr, AState);
    extras.SelectArrExtrasForReferenceNumberGuestNumber(AReference, AGuest);
    for (const TDatedLine& line : DatedLines(extras)) {
        if (line.Date < first)
            MoveLine(AState, line.Line, TDateTime(first));
        else if (line.Date > last)
            MoveLine(AState, line.Line, TDateTime(last));
    }
}

}   // namespace

void TArrangementUtilsMX::MoveArrangementLines(TGenerateArrangementParams& AParams, bool& DoContinue)
{
    DoContinue = true;
    const TGenerateArrangementParams& P = AParams;
    const bool dated = double(P.Old_StartDate) > 0 && double(P.Old_EndDate) > 0 && double(P.New_StartDate) > 0 && double(P.New_Enddate) > 0;
    const bool changed = double(P.New_StartDate) != double(P.Old_StartDate) || double(P.New_Enddate) != double(P.Old_EndDate);
    if (!dated || !changed)
        return;
    const int startDays = WholeDays(TDateTime(DayPart(P.Old_StartDate)), TDateTime(DayPart(P.New_StartDate)));
    const int endDays = WholeDays(TDateTime(DayPart(P.Old_EndDate)), TDateTime(DayPart(P.New_Enddate)));
    if (startDays == endDays) {
        const int n = WholeDays(P.Old_StartDate, P.New_StartDate);
        if (n > 0) {
            const bool earlier = double(P.Old_StartDate) > double(P.New_StartDate);
            const int shift = earlier ? -n : n;
            TArrangementLineFX packets(nullptr, P.State);
            packets.SelectArrPacketlinesForReferenceNumberGuestNumber(P.Referencenumber, P.GuestNumber, P.Linenumber, earlier);
            for (const TDatedLine& line : DatedLines(packets))
                if (CanMoveArrangementLine(line.Line))
                    MoveLine(P.State, line.Line, Clamped(P.State, P.Referencenumber, line.Date + shift));
            MoveDeletions<TArrangementLinesDeletedFX>(P, shift, [](TDbState* AState, const TArrangementLineParams& AKey, TDateTime ADate) {
                TArrangementLinesDeletedFX::MoveArrangementlineDeletedDate(AState, AKey, ADate);
            });
            MoveDeletions<TArrangementLinesDepDeletedFX>(P, shift, [](TDbState* AState, const TArrangementLineParams& AKey, TDateTime ADate) {
                TArrangementLinesDepDeletedFX::MoveArrangementlineDepDeletedDate(AState, AKey, ADate);
            });
        }
    }
    MoveExtras(AParams);
}

void TArrangementUtilsMX::MoveExtras(TGenerateArrangementParams& AParams)
{
    TDbState* state = AParams.State;
    const int reference = AParams.Referencenumber;
    const double firstActive = DayPart(TReservationFX::GetFirstActiveArrivalDate(state, reference));
    const double lastActive = DayPart(TReservationFX::GetLastActiveDepartureDate(state, reference));
    TArrangementLineFX range(nullptr, state);
    range.SelectArrExtrasMinMaxDateForReferenceNumberGuestNumber(reference, AParams.GuestNumber);
    range.Open();
    const TDateTime firstDate = range.IsEmpty() ? TDateTime() : range.FieldByName(QStringLiteral("FirstDate"))->AsDateTime();
    const TDateTime lastDate = range.IsEmpty() ? TDateTime() : range.FieldByName(QStringLiteral("LastDate"))->AsDateTime();
    range.Close();
    TGenerateArrangementParams window = AParams;
    window.Old_StartDate = firstDate;
    window.New_StartDate = TDateTime(firstActive);
    window.Old_EndDate = lastDate;
    window.New_Enddate = TDateTime(lastActive);
    const int e = WholeDays(firstDate, TDateTime(firstActive));
    const int f = WholeDays(lastDate, TDateTime(lastActive));
    if ((e > 0 || f > 0) && HasArrangementExtrasInPeriod(window)) {
        ShiftExtras(state, reference, AParams.GuestNumber, firstActive, lastActive, DayPart(firstDate), e, f);
        if (AParams.GuestNumber > 0)
            ShiftExtras(state, reference, 0, firstActive, lastActive, DayPart(firstDate), e, f);
    }
    KeepExtrasInStay(state, reference, AParams.GuestNumber);
    if (AParams.GuestNumber > 0)
        KeepExtrasInStay(state, reference, 0);
}

bool TArrangementUtilsMX::CanMoveArrangementExtras(const TGenerateArrangementParams& AParams)
{
    return TReservationFX::GetNumberOfDifferentPeriods(AParams.State, AParams.Referencenumber) == 1;
}

bool TArrangementUtilsMX::CanMoveArrangementLine(int AArrangementLineNumber)
{
    if (TArrangementLineFX::IsArrangementLineExtra(AArrangementLineNumber))
        return true;
    TArrangementRoomXTabFX periods;
    periods.SelectForMove(AArrangementLineNumber);
    periods.Open();
    int linked = 0;
    for (periods.First(); !periods.Eof() && linked < 2; periods.Next())
        ++linked;
    return linked == 1;
}

bool TArrangementUtilsMX::HasArrangementExtrasInPeriod(const TGenerateArrangementParams& AParams)
{
    TArrangementLineFX extras(nullptr, AParams.State);
    extras.SelectArrExtrasLinesForPeriod(AParams.Referencenumber, 0, AParams.Old_StartDate, AParams.Old_EndDate);
    extras.Open();
    return !extras.IsEmpty();
}

bool TArrangementUtilsMX::HasArrangementExtrasOutsidePeriod(const TGenerateArrangementParams& AParams)
{
    TArrangementLineFX extras(nullptr, AParams.State);
    extras.SelectArrExtrasLinesOutsidePeriod(AParams.Referencenumber, 0, AParams.MainResArrival, AParams.MainResDeparture);
    extras.Open();
    return !extras.IsEmpty();
}

void TArrangementUtilsMX::ResetArrLinesMoved(TDbState* AState, int AReferenceNumber, int AGuestNumber)
{
    for (int attempt = 1; attempt <= ResetAttempts; ++attempt) {
        try {
            TArrangementLineFX::ResetArrLinesMoved(AState, AReferenceNumber, AGuestNumber);
            return;
        } catch (const std::exception& E) {
            const auto* database = dynamic_cast<const EDatabaseError*>(&E);
            const bool locked = database && database->Number() == dbeLockTimeOut;
            if (!locked || attempt == ResetAttempts)
                TMadExceptDebugHandler::InvokeSilently(E, QStringLiteral("TArrangementUtilsMX.ResetArrLinesMoved"));
            if (locked && attempt < ResetAttempts)
                RetrySleep(ResetLockWaitMs);
        }
    }
}

void TArrangementUtilsMX::RetrySleep(int AMilliseconds)
{
    if (const TRetryWait& wait = RetryWait())
        wait(AMilliseconds);
    else
        QThread::msleep(AMilliseconds);
}

void TArrangementUtilsMX::SetRetryWait(TRetryWait AWait)
{
    RetryWait() = std::move(AWait);
}
