#pragma once
// Row helpers shared by the reservation manager's units: whether a data class is loaded,
// a guard that puts a dataset back on its row after a walk, locating a loaded row by its
// record number with the operation's name for the error report, and the column names of
// the four product periods.
#include "Platform/dataset/DataSet.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtQuery.h"

#include <QString>

namespace ReservationMXRows {

inline bool Loaded(TExtQuery* AFX)
{
    return AFX && AFX->HasClient() && AFX->Client()->Active();
}

// Makes record ARecNo of the loaded data class current; false when it is not loaded or has
// no such record. A record that is there yet cannot be reached raises with AFunction.
inline bool LocateRecNo(TExtQuery* AFX, int ARecNo, const QString& AFunction)
{
    if (!Loaded(AFX) || ARecNo < 1 || ARecNo > AFX->Client()->RecordCount())
        return false;
    return AFX->Client()->LocateByRecNo(ARecNo, AFunction);
}

// Keeps a dataset's current row while a check walks its rows.
class TKeepPosition {
public:
    explicit TKeepPosition(TDataSet& ADataSet) : FDataSet(ADataSet), FMark(ADataSet.GetBookmark()) {}
    ~TKeepPosition()
    {
        if (FDataSet.Active() && FDataSet.BookmarkValid(FMark))
            FDataSet.GotoBookmark(FMark);
    }
    TKeepPosition(const TKeepPosition&) = delete;
    TKeepPosition& operator=(const TKeepPosition&) = delete;

private:
    TDataSet& FDataSet;
    TBookmark FMark;
};

// The columns of product period APeriod (1 to 4) of a guest row or room line, which name
// them alike; the start day exists for periods 2 to 4.
inline QString ProductColumn(int APeriod)
{
    return APeriod <= 1 ? QStringLiteral("ProductNumber") : QStringLiteral("ProductNumber%1").arg(APeriod);
}
inline QString OverwrittenColumn(int APeriod)
{
    return APeriod <= 1 ? QStringLiteral("PriceOverwritten") : QStringLiteral("PriceOverwritten%1").arg(APeriod);
}
inline QString FirstPriceColumn(int APeriod)
{
    return QStringLiteral("FirstPrice%1").arg(APeriod);
}
inline QString TotalPriceColumn(int APeriod)
{
    return QStringLiteral("TotalPrice%1").arg(APeriod);
}
inline QString DayColumn(int APeriod)
{
    return QStringLiteral("Day%1").arg(APeriod);
}

}   // namespace ReservationMXRows
