#pragma once
// Small helpers of the dataset tests.
#include "Platform/dataset/DataSet.h"

#include <QStringList>

inline QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The texts of one field over all rows, from the first.
inline QStringList Texts(TDataSet& ds, const char* field)
{
    QStringList out;
    ds.First();
    while (!ds.Eof()) {
        out << ds.FieldByName(S(field))->AsString();
        ds.Next();
    }
    return out;
}
