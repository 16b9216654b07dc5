#pragma once
// Results of the embedded database engine as text, for tests that compare them with the
// rows the server returns: a row per ';', a column per '|', NULL for a null value,
// date-times and money as their numbers.
#include "Platform/database/DbValue.h"

#include <QStringList>

inline QString DbValueText(const TDbValue& v)
{
    switch (v.DataType()) {
    case TDbDataType::dtNull: return QStringLiteral("NULL");
    case TDbDataType::dtBoolean: return v.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case TDbDataType::dtFloat:
    case TDbDataType::dtCurrency:
    case TDbDataType::dtDateTime: return QString::number(v.AsFloat(), 'g', 15);
    default: return v.AsString();
    }
}

inline QStringList DbRowTexts(const TDbResultSet& rs)
{
    QStringList rows;
    for (const auto& row : rs.Rows) {
        QStringList cols;
        for (const TDbValue& v : row)
            cols << DbValueText(v);
        rows << cols.join(u'|');
    }
    return rows;
}

inline QString DbColumnNames(const TDbResultSet& rs)
{
    QStringList names;
    for (const TDbColumn& c : rs.Columns)
        names << c.Name;
    return names.join(u'|');
}
