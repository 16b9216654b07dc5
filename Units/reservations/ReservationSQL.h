#pragma once
// Small helpers of the reservations' data classes: dates as the "yyyymmdd" texts the tables
// hold, number lists of callers checked before they go into a statement, one-statement reads
// and writes on a caller's connection state, and the process-wide instances of the code
// tables, read once or on every call.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDbState;

namespace ReservationSQL {

// "yyyymmdd".
QString Date8(TDateTime ADate);
// A comma-separated list of whole numbers written back as one; anything else raises
// EConvertError before any statement is built. Empty for an empty or blank text.
QString NumberList(const QString& ACSV);
// The first column of every row of ASQL, run on AState on a data class of its own.
QStringList Column(TDbState* AState, const QString& ASQL);
// The first column of the first row as an integer; ADefault when there is no row or it
// is Null.
int FirstInteger(TDbState* AState, const QString& ASQL, int ADefault);
// Runs ASQL on AState on a data class of its own; the rows it changed.
int Execute(TDbState* AState, const QString& ASQL);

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
