#pragma once
// What the hall lists' yardsticks take from a window's criteria (conference arrivals, in
// house, meeting lists): the day's start, the hotels and the resource types as texts of their
// selects, and the comparison of the totals both sides read. One place, so that every such
// yardstick reads the window's criteria the same way the others do.
#include "BenchSupport.h"

#include "Units/lists/ListCriteria.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reservations/ReservationSQL.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cmath>

namespace HallListBench {

// The time of day a hall list's working day begins ("hh:mm"), from the criteria's day start.
inline QString DayStart(const TListCriteria& ACriteria)
{
    return ReservationSQL::Time5(TDateTime(double(ACriteria.DateStart) - std::floor(double(ACriteria.DateStart))));
}

// The criteria's hotels as a number list for IN (...); "-1" when none is chosen.
inline QString HotelList(const TListCriteria& ACriteria)
{
    return ACriteria.HotelNumbers.trimmed().isEmpty() ? QStringLiteral("-1") : ReservationSQL::NumberList(ACriteria.HotelNumbers);
}

// The list's resource types as a condition on the hall type t; empty when none is chosen.
inline QString ResourceCondition(const TMemQueryTable& AList)
{
    const auto& types = AList.HallCriteria.HallResourceTypeSet;
    return types.IsEmpty() ? QString() : QStringLiteral("AND t.ResourceType IN (%1)").arg(TMemQueryTable::ResourceTypeSetToCSV(types));
}

// The totals a hall list and its yardstick are compared by: rows, the sum of their line
// numbers and their deposits in cents.
struct TDepositTotals {
    int Rows = 0;
    long long Lines = 0, Deposits = 0;
};

// Counts both sides' rows and pages and the window's deposits; totals that differ make the run
// an error, AMismatch saying what differed.
inline void CountDepositTotals(benchmark::State& AState, const TDepositTotals& AWindow, const TDepositTotals& ADirect, int APages,
                               int ADirectPages, const char* AMismatch)
{
    AState.counters["rows"] = AWindow.Rows;
    AState.counters["direct_rows"] = ADirect.Rows;
    AState.counters["pages"] = APages;
    AState.counters["direct_pages"] = ADirectPages;
    AState.counters["deposits"] = double(AWindow.Deposits) / 100;
    if (AWindow.Rows != ADirect.Rows || AWindow.Lines != ADirect.Lines || AWindow.Deposits != ADirect.Deposits)
        AState.SkipWithError(AMismatch);
}

}   // namespace HallListBench
