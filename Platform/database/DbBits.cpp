// The bits of a database made when True was stored as -1, brought to 1 and 0 (DbSchema.h).
#include "Platform/database/DbSchema.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbSchemaChange.h"

#include <QHash>
#include <sqlite3.h>

namespace {

// Switches a connection's triggers off while it lives: the audit log's triggers would log
// a change of storage as a user's change of the values. Restore raises when the library
// refuses; the destructor restores on the way out of a failure.
class TTriggersOff {
public:
    explicit TTriggersOff(TDbConnection& AConnection) : FConnection(AConnection)
    {
        // The library reports the setting after the call: a negative value only asks.
        int on = 0;
        Set(-1, &on);
        Set(0, nullptr);
        FWasOn = on != 0;
    }
    ~TTriggersOff()
    {
        if (FWasOn)
            sqlite3_db_config(FConnection.Db(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    }
    TTriggersOff(const TTriggersOff&) = delete;
    TTriggersOff& operator=(const TTriggersOff&) = delete;

    void Restore()
    {
        if (FWasOn)
            Set(1, nullptr);
        FWasOn = false;
    }

private:
    void Set(int AOn, int* AWasOn)
    {
        const int rc = sqlite3_db_config(FConnection.Db(), SQLITE_DBCONFIG_ENABLE_TRIGGER, AOn, AWasOn);
        if (rc != SQLITE_OK)
            FConnection.Raise(rc);
    }

    TDbConnection& FConnection;
    bool FWasOn = false;
};

int UserVersion(sqlite3* ADb)
{
    int version = 0;
    DbForEachRow(ADb, "PRAGMA user_version", QString(), [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    return version;
}

// One pass over the table: each of its columns that holds a number other than 0 or 1 gets 1.
QString NormalizeSql(const QString& ATable, const QStringList& AColumns)
{
    QStringList sets;
    QStringList wrong;
    for (const QString& column : AColumns) {
        const QString name = DbQuoteName(column);
        const QString isWrong = QStringLiteral("(typeof(%1) IN ('integer', 'real') AND %1 NOT IN (0, 1))").arg(name);
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN 1 ELSE %1 END").arg(name, isWrong);
        wrong << isWrong;
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(DbQuoteName(ATable), sets.join(QStringLiteral(", ")), wrong.join(QStringLiteral(" OR ")));
}

} // namespace

int DbNormalizeBits(TDbSession& ASession, const QList<TDbBitColumns>& AColumns)
{
    TDbConnection& C = DbConnectionOf(ASession);
    sqlite3* db = C.Db();
    if (UserVersion(db) >= DbVersionBitsOneOrZero || sqlite3_db_readonly(db, "main") == 1)
        return 0;
    QHash<QString, QString> tables;   // lower-case name -> CREATE TABLE text
    for (const TDbSchemaEntry& e : DbSchemaEntries(db))
        if (e.Type == u"table")
            tables.insert(e.Name.toLower(), e.Sql);
    QStringList statements;
    for (const TDbBitColumns& bits : AColumns) {
        const auto table = tables.constFind(bits.Table.toLower());
        if (table == tables.constEnd())
            continue;
        const TDbTableDefinition definition = DbCachedDefinition(*table);
        QStringList present;
        for (const QString& column : bits.Columns)
            if (definition.ColumnIndex(column) >= 0)
                present << column;
        if (!present.isEmpty())
            statements << NormalizeSql(definition.Name, present);
    }
    int changed = 0;
    const bool done = DbChangeWithoutWaiting(ASession, [&] {
        changed = 0;
        TTriggersOff triggersOff(C);
        for (const QString& statement : std::as_const(statements)) {
            C.Exec(statement);
            changed += sqlite3_changes(db);
        }
        triggersOff.Restore();
        C.Exec(QStringLiteral("PRAGMA user_version = %1").arg(DbVersionBitsOneOrZero));
    });
    return done ? changed : 0;
}
