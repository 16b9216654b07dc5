#include "Units/data/ExtSQLQuery.h"

#include "Platform/database/DbError.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/DBState.h"

void TExtSQLQuery::SetActive(bool Value)
{
    try {
        TBaseQuery::SetActive(Value);
    } catch (const std::exception& E) {
        // A lock time-out leaves the connection intact; its transaction must not be lost.
        if (GetSQLErrorCode(nullptr, E) != dbeLockTimeOut && State() && State()->Writeable())
            State()->Reconnect();
        throw;
    }
}
