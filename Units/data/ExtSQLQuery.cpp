#include "Units/data/ExtSQLQuery.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/DBState.h"

void TExtSQLQuery::SetActive(bool Value)
{
    try {
        TBaseQuery::SetActive(Value);
    } catch (const std::exception& E) {
        const auto* rtl = dynamic_cast<const Exception*>(&E);
        const QString message = rtl ? rtl->Message() : QString::fromUtf8(E.what());
        // A lock time-out leaves the connection intact; its transaction must not be lost.
        if (!message.contains(QStringLiteral("Lock request")) && State() && State()->Writeable())
            State()->Reconnect();
        throw;
    }
}
