#pragma once
// Work in a connection state of its own: taken by name with a transaction, committed when
// the work returns, rolled back when it raises (the exception goes on).
#include "Units/data/BaseX.h"

#include <QString>
#include <exception>

namespace mail {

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

}   // namespace mail
