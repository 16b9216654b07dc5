#pragma once
// Stand-ins of the database's list functions that units above a test's layer register in the
// program: iter_intlist_to_table_No_Dummy (IntListNoDummy) and iter_intlist_to_table
// (RegisterIntListFunctions), one row (Number) per whole number of the comma-separated list.
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"

inline QList<QList<TDbValue>> IntListNoDummy(const QList<TDbValue>& AArgs)
{
    QList<QList<TDbValue>> rows;
    for (const int64_t n : TIntegerList::Parse(AArgs.value(0).IsNull() ? QString() : AArgs.at(0).AsString()).Items())
        rows.append({TDbValue::Int64(n)});
    return rows;
}

// Both functions; before the pool's first connection.
inline void RegisterIntListFunctions()
{
    for (const char* name : {"iter_intlist_to_table_No_Dummy", "iter_intlist_to_table"})
        DbRegisterTableFunction({QString::fromLatin1(name), {QStringLiteral("List")}, {QStringLiteral("Number INTEGER")}, &IntListNoDummy});
}
