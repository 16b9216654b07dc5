#pragma once
// The server's schema changes that the library has no statement for, made the library's
// way: the table is rebuilt under a new definition (a new table is created, the rows are
// copied, the old table is dropped and the new one renamed, its indexes and triggers made
// again), all inside one savepoint, so that a failure leaves the table as it was. Foreign
// keys are not enforced while the rows move; afterwards they are checked, and a change
// that leaves a row breaking a key it did not break before is refused.
//
// The statements (as the translator passes them on):
//   ALTER TABLE t [WITH CHECK|NOCHECK] ADD [CONSTRAINT n] PRIMARY KEY | UNIQUE | FOREIGN KEY
//       | CHECK ... | DEFAULT x FOR c       (CLUSTERED, FILLFACTOR and filegroups are ignored)
//   ALTER TABLE t ADD c type ...           (a NOT NULL column without default to an empty
//                                           table, a key column, the server's WITH VALUES)
//   ALTER TABLE t DROP CONSTRAINT n
//   ALTER TABLE t [WITH CHECK] {NOCHECK|CHECK} CONSTRAINT {n|ALL}
//   CREATE [UNIQUE] {CLUSTERED|NONCLUSTERED} INDEX ... [INCLUDE ...] [WITH ...] [ON fg]
//   DROP INDEX t.n, DROP INDEX n ON t, DROP VIEW and DROP TRIGGER of a name with its owner
// and DROP TABLE is refused for a table that another table's foreign key references.
// Inner workings of the engine.
#include "Platform/database/DbSchema.h"

#include <QString>

class TDbConnection;
struct sqlite3;

// Runs AStatement when it is one of the changes above; false when it is not one, and the
// library runs it as it stands.
bool DbRunSchemaChange(TDbConnection& C, const QString& AStatement);
// The table's definition as the library keeps it; EDatabaseError 4902 when there is none.
TDbTableDefinition DbTableDefinition(sqlite3* ADb, const QString& ATable);
// Rebuilds the table under ANew (its name is the table's). Violations of AUnchecked (a
// foreign key added or enabled without checking its rows) are accepted, as the server
// accepts them.
void DbRebuildTable(TDbConnection& C, const TDbTableDefinition& AOld, const TDbTableDefinition& ANew,
                    const TDbClause* AUnchecked = nullptr);
// Renames a constraint (sp_rename); EDatabaseError 15248 when the table has none of that name.
void DbRenameConstraint(TDbConnection& C, const QString& ATable, const QString& AName, const QString& ANewName);
// Every table and view of the database with its definition text, in creation order.
struct TDbSchemaEntry {
    QString Type;   // "table", "view", "trigger", "index"
    QString Name;
    QString Table;
    QString Sql;
    int Id = 0;     // the row of the schema table, as OBJECT_ID gives it
};
QList<TDbSchemaEntry> DbSchemaEntries(sqlite3* ADb);
// A table's parsed definition, from a cache by text (the catalogue reads them often).
TDbTableDefinition DbCachedDefinition(const QString& ACreateSql);
