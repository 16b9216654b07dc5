#pragma once
// The catalogue of the translation tests and of the T-SQL fuzz target: the declared types
// and columns of one small table, so that the typed paths of the translation run.
#include "Platform/database/TsqlTranslator.h"

// A small table T(Name VARCHAR(30), Num INT, Stamp DATETIME, Amount MONEY), with row numbers.
class TTsqlTestCatalog : public ITsqlCatalog {
public:
    QString ColumnType(const QString& table, const QString& column) override
    {
        if (table.compare(u"T", Qt::CaseInsensitive) != 0)
            return {};
        const QString c = column.toLower();
        return c == u"name"     ? QStringLiteral("VARCHAR(30)")
               : c == u"num"    ? QStringLiteral("INT")
               : c == u"stamp"  ? QStringLiteral("DATETIME")
               : c == u"amount" ? QStringLiteral("MONEY")
                                : QString();
    }
    QStringList Columns(const QString& table) override
    {
        if (table.compare(u"T", Qt::CaseInsensitive) != 0)
            return {};
        return {QStringLiteral("Name"), QStringLiteral("Num"), QStringLiteral("Stamp"), QStringLiteral("Amount")};
    }
    bool HasRowId(const QString& table) override { return table.compare(u"T", Qt::CaseInsensitive) == 0; }
};
