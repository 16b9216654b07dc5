#pragma once
// What the mail units share: work in a connection state of its own, and lines of the
// program log.
#include "Units/data/BaseX.h"
#include "Units/foundation/ProcessLog.h"

#include <QString>
#include <exception>

namespace mail {

// Taken by name with a transaction, committed when the work returns, rolled back when it
// raises (the exception goes on).
template <typename F>
void InOwnTransaction(const QString& AStateName, F AWork)
{
    TDbState* state = TXState::Get(AStateName, nullptr, true);
    try {
        AWork(state);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            TXState::Drop(state, false);
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    TXState::Drop(state, true);
}

// A line of the program log, when there is one; AMethod may be empty.
inline void LogLine(TLogEntryType AType, const QString& AMethod, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog()) {
        if (AMethod.isEmpty())
            log->Add(AType, AText);
        else
            log->Add(AType, AMethod, AText);
    }
}

}   // namespace mail
