#include "Units/data/ExtSQLQuery.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/DBState.h"

void TExtSQLQuery::SetActive(bool Value)
{
    try {
        TBaseQuery::SetActive(Value);
    } catch (const std::exception& E) {
        const QString message = ExceptionMessage(E);
        // A lock time-out leaves the connection intact; its transaction must not be lost.
        if (!message.contains(QStringLiteral("Lock request")) && State() && State()->Writeable())
            State()->Reconnect();
        throw;
    }
}
