// Secondary indexes, views and server-stamped columns added to a database that was made
// without them (DbSchema.h), and the transaction without waiting in which the first connection
// upgrades a database.
#include "Platform/database/DbSchema.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbSchemaChange.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

QString TDbIndexDefinition::CreateSql() const
{
    QStringList columns;
    for (const QString& c : Columns)
        columns << DbQuoteName(c);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
               .arg(DbQuoteName(Name), DbQuoteName(Table), columns.join(QStringLiteral(", "))) +
           (Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + Where);
}

namespace {

// The tables of the database (lower-case name -> CREATE TABLE text), and in ANames the
// lower-case names of its objects of type AType ("index", "trigger", "view").
QHash<QString, QString> SchemaTables(sqlite3* ADb, QStringView AType, QSet<QString>& ANames)
{
    QHash<QString, QString> tables;
    for (const TDbSchemaEntry& e : DbSchemaEntries(ADb)) {
        if (e.Type == AType)
            ANames.insert(e.Name.toLower());
        else if (e.Type == u"table")
            tables.insert(e.Name.toLower(), e.Sql);
    }
    return tables;
}

// Runs the statements of an upgrade in one transaction without waiting; false when another
// writer holds the database.
bool RunUpgrade(TDbSession& ASession, TDbConnection& AConnection, const QStringList& AStatements)
{
    if (!DbChangeWithoutWaiting(ASession, [&] {
            for (const QString& statement : AStatements)
                AConnection.Exec(statement);
        }))
        return false;
    AConnection.ClearCache();
    return true;
}

}   // namespace

int DbAddMissingIndexes(TDbSession& ASession, const QList<TDbIndexDefinition>& AIndexes)
{
    TDbConnection& C = DbConnectionOf(ASession);
    sqlite3* db = C.Db();
    QSet<QString> indexes;
    const QHash<QString, QString> tables = SchemaTables(db, u"index", indexes);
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
    return RunUpgrade(ASession, C, statements) ? made : 0;
}

int DbAddMissingViews(TDbSession& ASession, const QList<TDbViewDefinition>& AViews)
{
    TDbConnection& C = DbConnectionOf(ASession);
    sqlite3* db = C.Db();
    QSet<QString> views;
    const QHash<QString, QString> tables = SchemaTables(db, u"view", views);
    QStringList statements;
    for (const TDbViewDefinition& view : AViews) {
        if (views.contains(view.Name.toLower()))
            continue;
        bool complete = true;
        for (const QString& table : view.Tables)
            complete = complete && tables.contains(table.toLower());
        if (complete)
            statements << view.CreateSql;
    }
    if (statements.isEmpty() || sqlite3_db_readonly(db, "main") == 1)
        return 0;
    // A view is the server's SQL: it goes through the translator as the database's makers
    // run it.
    int made = 0;
    if (!DbChangeWithoutWaiting(ASession, [&] {
            made = 0;
            for (const QString& statement : std::as_const(statements)) {
                try {
                    ASession.Execute(statement);
                    ++made;
                } catch (const EDatabaseError& e) {
                    // A table of another shape under a listed name lacks a column the view
                    // reads: the view is left out, as an index over a missing column is. A
                    // failed statement leaves the transaction as it was.
                    if (e.Number() == dbeLockTimeOut || e.Number() == dbeConnectionFailure)
                        throw;
                }
            }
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
    // A write that gives the column a value of its own keeps it (NEW differs from OLD, or
    // is not Null on insert). The trigger's own update does not fire it again: triggers do
    // not recurse.
    const QString column = DbQuoteName(Column);
    const QString unset[] = {QStringLiteral("NEW.%1 IS NULL").arg(column), QStringLiteral("NEW.%1 IS OLD.%1").arg(column)};
    QStringList statements;
    for (int i = 0; i < 2; ++i)
        statements << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 FOR EACH ROW WHEN %4 BEGIN UPDATE %3 SET %5 = %6 "
                                     "WHERE rowid = NEW.rowid; END")
                          .arg(DbQuoteName(StampTriggerName(*this, StampEvents[i])), QLatin1String(StampEvents[i]), DbQuoteName(Table),
                               unset[i], column, Now);
    return statements;
}

int DbAddMissingStamps(TDbSession& ASession, const QList<TDbStampColumn>& AStamps)
{
    TDbConnection& C = DbConnectionOf(ASession);
    sqlite3* db = C.Db();
    QSet<QString> triggers;
    const QHash<QString, QString> tables = SchemaTables(db, u"trigger", triggers);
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
    return RunUpgrade(ASession, C, statements) ? int(statements.size()) : 0;
}

TDbSchemaGaps DbAddMissingTables(TDbSession& ASession, const QList<TDbTableShape>& AShapes)
{
    TDbConnection& C = DbConnectionOf(ASession);
    sqlite3* db = C.Db();
    QSet<QString> views;
    const QHash<QString, QString> tables = SchemaTables(db, u"view", views);
    TDbSchemaGaps gaps;
    // A database holding fewer than half of the tables is no earlier version of this schema
    // (a database of a few tables, as another program or a test makes one): it is left as it is.
    const auto held = std::count_if(AShapes.begin(), AShapes.end(),
                                    [&tables](const TDbTableShape& AShape) { return tables.contains(AShape.Name.toLower()); });
    if (held * 2 < AShapes.size())
        return gaps;
    QStringList statements;
    for (const TDbTableShape& shape : AShapes) {
        const auto table = tables.constFind(shape.Name.toLower());
        if (table == tables.constEnd()) {
            gaps.Added << QStringLiteral("table ") + shape.Name;
            statements << shape.CreateStatements;
            continue;
        }
        const TDbTableDefinition definition = DbCachedDefinition(*table);
        for (const TDbColumnShape& column : shape.Columns) {
            if (definition.ColumnIndex(column.Name) >= 0)
                continue;
            const QString name = QStringLiteral("column %1.%2").arg(shape.Name, column.Name);
            if (column.AddClause.isEmpty()) {
                gaps.Missing << name;
                continue;
            }
            gaps.Added << name;
            statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(DbQuoteName(shape.Name), column.AddClause);
        }
    }
    if (statements.isEmpty())
        return gaps;
    if (!gaps.Missing.isEmpty() || sqlite3_db_readonly(db, "main") == 1) {
        gaps.Missing = gaps.Added + gaps.Missing;
        gaps.Added.clear();
        return gaps;
    }
    try {
        ASession.BeginTransaction();
        for (const QString& statement : std::as_const(statements))
            C.Exec(statement);
        ASession.Commit();
    } catch (...) {
        if (ASession.InTransaction())
            ASession.Rollback();
        throw;
    }
    C.ClearCache();
    return gaps;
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
