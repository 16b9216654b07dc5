#pragma once
// The identity of the row that a data class's exec-mode insert writes.
#include "Units/data/ExtQuery.h"

// Runs the insert the data class was given and returns the new row's identity; raises,
// naming the class and AMethod, when the insert gave none.
inline int ExecInsert(TExtQuery& AFX, const QString& AMethod)
{
    AFX.ExecSQL(false, true);
    Variant identity;
    if (!AFX.GetIdentity(identity, false))
        throw Exception(AFX.ClassName() + QLatin1Char('.') + AMethod + QStringLiteral(": the new row has no identity"));
    return identity.AsInteger();
}
