#include "Units/economy/CreditCardDLL.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/ProcessLog.h"

bool TCreditCardDLL::CardAuthorized(int AReferenceNumber, int AGuestNumber)
{
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*TBaseQuery.CardAuthorized*/SELECT COUNT(*) FROM IntCreditCardsOnReservations WITH(NOLOCK) "
                                         "WHERE (OpenTransaction=1) AND (RecordClosed IS NULL OR RecordClosed=0)"));
    // Numbers only go into the identifier, so the text cannot change the statement.
    if (AGuestNumber >= 0)
        query.SelectSQL().Add(QStringLiteral("AND HotReservationIdentifier='%1/%2'").arg(AReferenceNumber).arg(AGuestNumber));
    else
        query.SelectSQL().Add(QStringLiteral("AND HotReservationIdentifier LIKE '%1/%'").arg(AReferenceNumber));
    try {
        query.Open();
        return !query.IsEmpty() && query.Fields(0)->AsInteger() > 0;
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, QStringLiteral("TBaseQuery.CardAuthorized"), QStringLiteral("Checking if CardAuthorized failed!"),
                     QStringLiteral("SQL;Error"), {query.SelectSQL().Text(), ExceptionMessage(e)}, TParamPrintStyle::ppsBasic);
        return false;
    }
}
