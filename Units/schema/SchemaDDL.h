#pragma once
// The embedded database's tables, made from the schema dictionary.
#include "Platform/database/DbSchema.h"
#include "Units/foundation/BaseCL.h"

#include <QString>
#include <QStringList>

class TAttribute;
class TTableDef;
class TDatabaseDef;

// The collation of every text column: text compares without regard to case, as on the
// suite's server. The embedded engine installs its Unicode-aware rule under this name on
// every connection, so Æ/æ, Ø/ø and Å/å compare equal there too.
inline constexpr QLatin1StringView SchemaTextCollation("NOCASE");

class TSchemaDDL : public TBaseCL {
public:
    // "name" with inner double quotes doubled.
    static QString QuoteName(const QString& name);
    // Lookup and relation entries (they name a foreign table) are no columns of the table.
    static bool IsColumn(const TAttribute& attribute);
    // The column's type as declared: "VARCHAR(50) COLLATE NOCASE" (texts as the server
    // declares them, (-1) for (MAX)), "INTEGER", "REAL", "NUMERIC",
    // "DATETIME" (TDateTime numbers), "BLOB", or "" for a column whose type the dictionary
    // does not know.
    static QString ColumnType(const TAttribute& attribute);
    // The statements that make one table: CREATE TABLE, then a trigger for every
    // auto-increment column that cannot be the row identity, then its secondary indexes.
    static QStringList CreateTable(const TTableDef& table);
    // The statements of every table of the definition, in its order.
    static QStringList CreateTables(const TDatabaseDef& database);
    // One column as the table's statement declares it: "name" TYPE [NOT NULL] [DEFAULT x].
    static QString ColumnClause(const TTableDef& table, const TAttribute& column);
    // Every table of the definition with its columns, as the first connection compares a
    // database made by an earlier version with them (DbAddMissingTables): a column that can
    // be added to a table's rows carries its clause.
    static QList<TDbTableShape> TableShapes(const TDatabaseDef& database);

    // Secondary indexes: the lookups of the program's statements that a table's key does not
    // serve (its columns lie in the dictionary's order, which is not the order of the
    // lookups), where the suite's server has indexes of its own. A database made before an
    // index was listed gets it when the program connects (DbAddMissingIndexes).
    static const QList<TDbIndexDefinition>& SecondaryIndexes();
    static QList<TDbIndexDefinition> SecondaryIndexes(const QString& tableName);

    // The date-time columns the server stamps on every insert and update of a row, with
    // their triggers; a stamped column the dictionary does not list is added to its table.
    // A database made before a stamp gets it when the program connects (DbAddMissingStamps).
    static const QList<TDbStampColumn>& ServerStamps();
    static QList<TDbStampColumn> ServerStamps(const QString& tableName);

    // The Boolean columns of every table of the definition, which hold 1 or 0; those of a
    // database made when True was stored as -1 are brought to 1 when the program connects
    // (DbNormalizeBits).
    static QList<TDbBitColumns> BitColumns(const TDatabaseDef& database);
};
