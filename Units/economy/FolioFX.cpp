#include "Units/economy/FolioFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"

bool TFolioFX::GetBalance(Currency& AAmount, int AReferenceNumber, int AGuestNumber)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TFolioFX.GetBalance*/SELECT SUM(dbo.GetFolioBalance(FolioNumber)) FROM Folios WITH (NOLOCK) "
                                   "WHERE 1=1 AND ReferenceNumber=:ReferenceNumber AND GuestNumber=:GuestNumber"));
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(AReferenceNumber);
    query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(AGuestNumber);
    query.Open();
    AAmount = Currency();
    if (query.IsEmpty())
        return false;
    AAmount = query.Fields(0)->AsCurrency();
    return true;
}
