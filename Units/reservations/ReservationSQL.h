#pragma once
// Small helpers of the reservations' data classes: dates as the "yyyymmdd" texts the tables
// hold, number lists of callers checked before they go into a statement, one-statement reads
// and writes on a caller's connection state, the stay and product periods of guest rows and
// room lines, and the process-wide instances of the code tables, read once or on every call.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDbState;
class TExtStoredProc;

namespace ReservationSQL {

// "yyyymmdd".
QString Date8(TDateTime ADate);
// The time of day of a stored time text ("hh:nn"). A row without a time (an empty or
// missing text, or one that reads as no time) starts or ends at midnight of its day: read
// as anything else it would shift a stay, its prices and its place in the lists by a day.
TDateTime TimeOfDay(const QString& ATime);
// A date text "yyyymmdd" plus a time text "hh:nn" as the tables store a stay; the time as
// TimeOfDay reads it.
TDateTime DateAndTime(const QString& ADate, const QString& ATime);
// The day of ADay (its own time of day dropped) at the time of day of ATime.
TDateTime DateAndTime(TDateTime ADay, const QString& ATime);
// The day a stored date and time belong to when the working day starts at ADayStarts
// ("hh:nn"): a time before the start belongs to the day before. 0 for an empty date.
TDateTime HotelDay(const QString& ADate, const QString& ATime, const QString& ADayStarts);
// A time column as a statement compares it with "hh:nn" texts: Null or empty as "00:00",
// the midnight TimeOfDay reads.
QString TimeColumn(const QString& AColumn);
// A date column ("yyyymmdd") and a time column as one DATETIME of a statement, the time as
// TimeColumn gives it.
QString MomentColumn(const QString& ADateColumn, const QString& ATimeColumn);
// A comma-separated list of whole numbers written back as one; anything else raises
// EConvertError before any statement is built. Empty for an empty or blank text.
QString NumberList(const QString& ACSV);
// The lines "AND ((<ATable>.ProductNumber IN (list)" ... "  OR (<ATable>.ProductNumber4 IN
// (list)" ... "))": a row whose product of any of the four periods is in the list, with
// AUsePo only where that period's price was not set by hand. An empty list matches nothing.
QStringList ProductSlotLines(const QString& ATable, const QString& AProductNumberCSV, bool AUsePo);
// The first column of every row of ASQL, run on AState on a data class of its own.
QStringList Column(TDbState* AState, const QString& ASQL);
// The first column of the first row as an integer; ADefault when there is no row or it
// is Null.
int FirstInteger(TDbState* AState, const QString& ASQL, int ADefault);
// Runs ASQL on AState on a data class of its own; the rows it changed.
int Execute(TDbState* AState, const QString& ASQL);
// The first column of the first row; Null when there is no row.
Variant FirstValue(TDbState* AState, const QString& ASQL);

// A procedure object kept for the process under its name, prepared on first use; it follows
// AState when a later call passes another state (null: the state it has, else the default
// state). FreeCachedProcedures frees them all (the unit's start and end).
TExtStoredProc& CachedProcedure(const QString& AName, TDbState* AState);
void FreeCachedProcedures();

// --- the stay of a guest row or room line, whose accessors name the columns alike. A stay
// is split into up to four product periods by the start days Day2, Day3 and Day4 (counted
// from 1 on the arrival day; 0 = no such period): period n runs from PeriodArrival(n) to
// PeriodDeparture(n), and ends where the next begins.

template <typename TAccess>
TDateTime StayArrival(const TAccess& AAccess)
{
    return DateAndTime(AAccess.ArrivalDate(), AAccess.ArrivalTime());
}

template <typename TAccess>
TDateTime StayDeparture(const TAccess& AAccess)
{
    return DateAndTime(AAccess.DepartureDate(), AAccess.DepartureTime());
}

// The start day of period 2, 3 or 4; 0 for any other.
template <typename TAccess>
int PeriodStartDay(const TAccess& AAccess, int APeriod)
{
    switch (APeriod) {
    case 2: return AAccess.Day2();
    case 3: return AAccess.Day3();
    case 4: return AAccess.Day4();
    default: return 0;
    }
}

template <typename TAccess>
TDateTime PeriodArrival(const TAccess& AAccess, int APeriod)
{
    if (APeriod <= 1)
        return StayArrival(AAccess);
    return TDateTime(double(StayArrival(AAccess)) + PeriodStartDay(AAccess, APeriod) - 1);
}

template <typename TAccess>
TDateTime PeriodDeparture(const TAccess& AAccess, int APeriod)
{
    if (APeriod >= 4 || PeriodStartDay(AAccess, APeriod + 1) < 1)
        return StayDeparture(AAccess);
    return PeriodArrival(AAccess, APeriod + 1);
}

// "hh:nn", with ":" whatever the locale's time separator.
QString Time5(TDateTime ATime);

template <typename TAccess>
void SetStayArrival(TAccess& AAccess, TDateTime Value)
{
    AAccess.SetArrivalDate(Date8(Value));
    AAccess.SetArrivalTime(Time5(Value));
}

// Also clears Day2, Day3 and Day4 (in this order) whose period would start after the new
// departure.
template <typename TAccess>
void SetStayDeparture(TAccess& AAccess, TDateTime Value)
{
    AAccess.SetDepartureDate(Date8(Value));
    AAccess.SetDepartureTime(Time5(Value));
    const double departure = double(StayDeparture(AAccess));
    if (double(PeriodArrival(AAccess, 2)) > departure)
        AAccess.SetDay2(0);
    if (double(PeriodArrival(AAccess, 3)) > departure)
        AAccess.SetDay3(0);
    if (double(PeriodArrival(AAccess, 4)) > departure)
        AAccess.SetDay4(0);
}

// A process-wide instance on the default state: made on first use, given its statement by
// APrepare and its client dataset opened; later calls return it as it is.
template <typename T>
T* OpenedOnce(std::unique_ptr<T>& AInstance, const std::function<void(T&)>& APrepare = {})
{
    if (!AInstance) {
        auto fx = std::make_unique<T>();
        if (APrepare)
            APrepare(*fx);
        fx->Client()->Open();
        AInstance = std::move(fx);
    }
    return AInstance.get();
}

// A process-wide instance read again on every call: made on first use, closed, given a new
// statement by ASelect (on cleared SQL) and opened.
template <typename T>
T* ReadAgain(std::unique_ptr<T>& AInstance, const std::function<void(T&)>& ASelect)
{
    if (!AInstance)
        AInstance = std::make_unique<T>();
    T& fx = *AInstance;
    fx.Client()->Close();
    fx.Close();
    fx.ClearSQL(false);
    ASelect(fx);
    fx.Client()->Open();
    return &fx;
}

}   // namespace ReservationSQL
