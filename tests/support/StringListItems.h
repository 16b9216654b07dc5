#pragma once
// A string list to and from a QStringList, so that a test fills or compares a whole list
// in one line.
#include "Platform/rtl/StringList.h"

#include <QStringList>

inline QStringList Items(const TStrings& AList)
{
    QStringList items;
    for (int i = 0; i < AList.Count(); ++i)
        items << AList.Strings(i);
    return items;
}

inline void Fill(TStrings& AList, const QStringList& AItems)
{
    AList.Clear();
    for (const QString& item : AItems)
        AList.Add(item);
}
