#include "Units/dataclasses/ArrangementLineFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"

Currency TArrangementLineFX::ExtrasCalculate(int aReferenceNumber, int aGuestNumber, bool ASQLServerVersion2016OrNewer)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TExtSQLQuery.ExtrasCalculate*/SELECT SUM(TotalPrice) FROM dbo.ArrangementLines AL WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab ARX WITH (NOLOCK) ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber"));
    query.SQL().Add(QStringLiteral("  AND ARX.ReferenceNumber = :ReferenceNumber"));
    if (aGuestNumber >= 0)
        query.SQL().Add(QStringLiteral("  AND ARX.GuestNumber = :GuestNumber"));
    query.SQL().Add(QStringLiteral("WHERE AL.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK))"));
    query.SQL().Add(QStringLiteral("AND ISNULL(AL.FK_ExDepartment, 0) > 0 AND ISNULL(AL.Price, 0) <> 0"));
    if (ASQLServerVersion2016OrNewer)
        query.SQL().Add(TSQLCL::GetOldExecutionPlanOption());
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    if (aGuestNumber >= 0)
        query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    query.Open();
    return query.IsEmpty() ? Currency() : query.Fields(0)->AsCurrency();
}
