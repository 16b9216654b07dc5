// Secondary indexes and server-stamped columns added to a database that was made without
// them (DbSchema.h), and the transaction without waiting in which the first connection
// upgrades a database.
#include "Platform/database/DbSchema.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbSchemaChange.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

QString TDbIndexDefinition::CreateSql() const
{
    QStringList columns;
    for (const QString& c : Columns)
        columns << DbQuoteName(c);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(DbQuoteName(Name), DbQuoteName(Table), columns.join(QStringLiteral(", ")));
}

int DbAddMissingIndexes(TDbSession& ASession, const QList<TDbIndexDefinition>& AIndexes)
{
    TDbConnection& C = DbConnectionOf(ASession);
    sqlite3* db = C.Db();
    QSet<QString> indexes;
    QHash<QString, QString> tables;   // lower-case name -> CREATE TABLE text
    for (const TDbSchemaEntry& e : DbSchemaEntries(db)) {
        if (e.Type == u"index")
            indexes.insert(e.Name.toLower());
        else if (e.Type == u"table")
            tables.insert(e.Name.toLower(), e.Sql);
    }
    QStringList statements;
    QStringList indexedTables;
    int made = 0;
    for (const TDbIndexDefinition& index : AIndexes) {
        const auto table = tables.constFind(index.Table.toLower());
        if (indexes.contains(index.Name.toLower()) || table == tables.constEnd())
            continue;
        const TDbTableDefinition definition = DbCachedDefinition(*table);
        bool complete = true;
        for (const QString& column : index.Columns)
            complete = complete && definition.ColumnIndex(column) >= 0;
        if (!complete)
            continue;
        statements << index.CreateSql();
        ++made;
        if (!indexedTables.contains(definition.Name, Qt::CaseInsensitive))
            indexedTables << definition.Name;
    }
    if (statements.isEmpty() || sqlite3_db_readonly(db, "main") == 1)
        return 0;
    // The planner uses a new index well only with statistics of its table: they are
    // gathered with it, as making the index reads the table anyway; a database without any
    // statistics gets them for every table, so that the planner weighs them all alike.
    bool analyzed = false;
    DbForEachRow(db, "SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_stat1'", QString(),
                 [&](sqlite3_stmt*) { analyzed = true; });
    if (!analyzed)
        statements << QStringLiteral("ANALYZE");
    else
        for (const QString& table : std::as_const(indexedTables))
            statements << QStringLiteral("ANALYZE ") + DbQuoteName(table);

    if (!DbChangeWithoutWaiting(ASession, [&] {
            for (const QString& statement : std::as_const(statements))
                C.Exec(statement);
        }))
        return 0;
    C.ClearCache();
    return made;
}

namespace {

const char* const StampEvents[] = {"INSERT", "UPDATE"};

QString StampTriggerName(const TDbStampColumn& AStamp, const char* AEvent)
{
    return AStamp.Table + QLatin1Char('_') + AStamp.Column + QLatin1Char('_') + QLatin1String(AEvent);
}

}   // namespace

QString TDbStampColumn::AddColumnSql() const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 DATETIME").arg(DbQuoteName(Table), DbQuoteName(Column));
}

QStringList TDbStampColumn::TriggerSql() const
{
    // The trigger's own update does not fire it again: triggers do not recurse.
    QStringList statements;
    for (const char* event : StampEvents) {
        const QString name = StampTriggerName(*this, event);
        statements << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 FOR EACH ROW BEGIN UPDATE %3 SET %4 = %5 "
                                     "WHERE rowid = NEW.rowid; END")
                          .arg(DbQuoteName(name), QLatin1String(event), DbQuoteName(Table), DbQuoteName(Column), Now);
    }
    return statements;
}

int DbAddMissingStamps(TDbSession& ASession, const QList<TDbStampColumn>& AStamps)
{
    TDbConnection& C = DbConnectionOf(ASession);
    sqlite3* db = C.Db();
    QSet<QString> triggers;
    QHash<QString, QString> tables;   // lower-case name -> CREATE TABLE text
    for (const TDbSchemaEntry& e : DbSchemaEntries(db)) {
        if (e.Type == u"trigger")
            triggers.insert(e.Name.toLower());
        else if (e.Type == u"table")
            tables.insert(e.Name.toLower(), e.Sql);
    }
    QStringList statements;
    for (const TDbStampColumn& stamp : AStamps) {
        const auto table = tables.constFind(stamp.Table.toLower());
        if (table == tables.constEnd())
            continue;
        if (DbCachedDefinition(*table).ColumnIndex(stamp.Column) < 0)
            statements << stamp.AddColumnSql();
        const QStringList made = stamp.TriggerSql();
        for (int i = 0; i < made.size(); ++i)
            if (!triggers.contains(StampTriggerName(stamp, StampEvents[i]).toLower()))
                statements << made.at(i);
    }
    if (statements.isEmpty() || sqlite3_db_readonly(db, "main") == 1)
        return 0;
    if (!DbChangeWithoutWaiting(ASession, [&] {
            for (const QString& statement : std::as_const(statements))
                C.Exec(statement);
        }))
        return 0;
    C.ClearCache();
    return int(statements.size());
}

bool DbChangeWithoutWaiting(TDbSession& ASession, const std::function<void()>& AChange)
{
    const int lockTimeOut = ASession.LockTimeOut();
    const auto undo = [&] {
        if (ASession.InTransaction())
            ASession.Rollback();
        ASession.SetLockTimeOut(lockTimeOut);
    };
    ASession.SetLockTimeOut(0);
    try {
        ASession.BeginTransaction();
        AChange();
        ASession.Commit();
    } catch (const EDatabaseError& e) {
        undo();
        if (e.Number() == dbeLockTimeOut)
            return false;
        throw;
    } catch (...) {
        undo();
        throw;
    }
    ASession.SetLockTimeOut(lockTimeOut);
    return true;
}
