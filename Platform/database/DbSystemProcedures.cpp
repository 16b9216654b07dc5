// The server's system procedures that the program calls for facts of the schema, answered
// from the library's own catalogue: sp_pkeys, sp_fkeys, sp_helptext and sp_rename; and the
// linked servers of sys.servers: sp_addlinkedserver and sp_dropserver.
#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/DbSchemaChange.h"
#include "Platform/database/DbSqlText.h"

#include <optional>
#include <sqlite3.h>

namespace {

const QString SOwner = QStringLiteral("dbo");

QString Bare(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : DbBareObjectName(AValue.AsString().trimmed());
}

TDbResultSet ResultOf(const QList<QPair<const char*, TDbDataType>>& AColumns)
{
    TDbResultSet rs;
    for (const auto& [name, type] : AColumns)
        rs.Columns.append({QString::fromLatin1(name), {}, type});
    return rs;
}

QList<TDbSchemaEntry> Tables(sqlite3* ADb)
{
    QList<TDbSchemaEntry> tables;
    for (const TDbSchemaEntry& e : DbSchemaEntries(ADb))
        if (e.Type == u"table")
            tables << e;
    return tables;
}

// ODBC's rule numbers, as the server gives them: 0 CASCADE, 1 NO ACTION, 2 SET NULL,
// 3 SET DEFAULT.
int RuleNumber(const QString& AAction)
{
    if (AAction == u"CASCADE")
        return 0;
    if (AAction == u"SET NULL")
        return 2;
    if (AAction == u"SET DEFAULT")
        return 3;
    return 1;
}

// sp_pkeys @table_name: the primary key's columns of the table in key order.
void PrimaryKeys(TDbCallContext& call)
{
    TDbConnection& c = DbConnectionOf(call.Session());
    const QString table = Bare(call.Param(QStringLiteral("table_name")));
    TDbResultSet rs = ResultOf({{"TABLE_QUALIFIER", TDbDataType::dtString},
                                {"TABLE_OWNER", TDbDataType::dtString},
                                {"TABLE_NAME", TDbDataType::dtString},
                                {"COLUMN_NAME", TDbDataType::dtString},
                                {"KEY_SEQ", TDbDataType::dtInteger},
                                {"PK_NAME", TDbDataType::dtString}});
    for (const TDbSchemaEntry& e : Tables(c.Db())) {
        if (e.Name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        const TDbTableDefinition def = DbCachedDefinition(e.Sql);
        for (const auto& n : def.AllConstraints()) {
            if (n.Clause->Kind != TDbClauseKind::ckPrimaryKey)
                continue;
            int seq = 0;
            for (const QString& column : n.Clause->Columns)
                rs.Rows.append({TDbValue(c.Engine().DatabaseName), TDbValue(SOwner), TDbValue(e.Name), TDbValue(column),
                                TDbValue(++seq), TDbValue(n.Clause->Name)});
        }
    }
    call.SetResult(rs);
}

// sp_fkeys: the foreign keys to @pktable_name and/or of @fktable_name, one row per column.
void ForeignKeys(TDbCallContext& call)
{
    TDbConnection& c = DbConnectionOf(call.Session());
    const QString pkTable = Bare(call.Param(QStringLiteral("pktable_name")));
    const QString fkTable = Bare(call.Param(QStringLiteral("fktable_name")));
    if (pkTable.isEmpty() && fkTable.isEmpty())
        throw EDatabaseError(dbeMissingArgument,
                             QStringLiteral("sp_fkeys needs @pktable_name or @fktable_name."));
    TDbResultSet rs = ResultOf({{"PKTABLE_QUALIFIER", TDbDataType::dtString},
                                {"PKTABLE_OWNER", TDbDataType::dtString},
                                {"PKTABLE_NAME", TDbDataType::dtString},
                                {"PKCOLUMN_NAME", TDbDataType::dtString},
                                {"FKTABLE_QUALIFIER", TDbDataType::dtString},
                                {"FKTABLE_OWNER", TDbDataType::dtString},
                                {"FKTABLE_NAME", TDbDataType::dtString},
                                {"FKCOLUMN_NAME", TDbDataType::dtString},
                                {"KEY_SEQ", TDbDataType::dtInteger},
                                {"UPDATE_RULE", TDbDataType::dtInteger},
                                {"DELETE_RULE", TDbDataType::dtInteger},
                                {"FK_NAME", TDbDataType::dtString},
                                {"PK_NAME", TDbDataType::dtString},
                                {"DEFERRABILITY", TDbDataType::dtInteger}});
    const QList<TDbSchemaEntry> tables = Tables(c.Db());
    auto definitionOf = [&](const QString& AName) -> std::optional<TDbTableDefinition> {
        for (const TDbSchemaEntry& e : tables)
            if (e.Name.compare(AName, Qt::CaseInsensitive) == 0)
                return DbCachedDefinition(e.Sql);
        return std::nullopt;
    };
    const QString database = c.Engine().DatabaseName;
    for (const TDbSchemaEntry& e : tables) {
        if (!fkTable.isEmpty() && e.Name.compare(fkTable, Qt::CaseInsensitive) != 0)
            continue;
        const TDbTableDefinition child = DbCachedDefinition(e.Sql);
        for (const auto& n : child.AllConstraints()) {
            const TDbClause& key = *n.Clause;
            if (key.Kind != TDbClauseKind::ckForeignKey ||
                (!pkTable.isEmpty() && key.RefTable.compare(pkTable, Qt::CaseInsensitive) != 0))
                continue;
            const std::optional<TDbTableDefinition> parent = definitionOf(key.RefTable);
            QStringList parentColumns = key.RefColumns;
            QString parentKey;
            if (parent) {
                if (parentColumns.isEmpty())
                    parentColumns = parent->PrimaryKeyColumns();
                for (const auto& p : parent->AllConstraints())
                    if ((p.Clause->Kind == TDbClauseKind::ckPrimaryKey || p.Clause->Kind == TDbClauseKind::ckUnique) &&
                        p.Clause->Columns.join(u',').compare(parentColumns.join(u','), Qt::CaseInsensitive) == 0)
                        parentKey = p.Clause->Name;
            }
            for (int i = 0; i < key.Columns.size(); ++i)
                rs.Rows.append({TDbValue(database), TDbValue(SOwner), TDbValue(parent ? parent->Name : key.RefTable),
                                TDbValue(parentColumns.value(i)), TDbValue(database), TDbValue(SOwner), TDbValue(child.Name),
                                TDbValue(key.Columns.at(i)), TDbValue(i + 1), TDbValue(RuleNumber(key.OnUpdate)),
                                TDbValue(RuleNumber(key.OnDelete)), TDbValue(key.Name),
                                parentKey.isEmpty() ? TDbValue::Null() : TDbValue(parentKey), TDbValue(7)});
        }
    }
    call.SetResult(rs);
}

// sp_helptext @objname: the definition text of a view or trigger, one row per line.
void HelpText(TDbCallContext& call)
{
    TDbConnection& c = DbConnectionOf(call.Session());
    const QString name = Bare(call.Param(QStringLiteral("objname")));
    for (const TDbSchemaEntry& e : DbSchemaEntries(c.Db())) {
        if (e.Name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (e.Type != u"view" && e.Type != u"trigger")
            break;
        TDbResultSet rs = ResultOf({{"Text", TDbDataType::dtString}});
        QString text = e.Sql;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& line : text.split(u'\n'))
            rs.Rows.append({TDbValue(line + QStringLiteral("\r\n"))});
        call.SetResult(rs);
        return;
    }
    // Tables, keys and the routines written in the program have no text here, as a table
    // has none on the server.
    throw EDatabaseError(dbeNoTextForObject, QStringLiteral("There is no text for object '%1'.").arg(name));
}

// sp_rename @objname, @newname[, @objtype]: a table or a constraint ('OBJECT' or none), a
// column ("table.column", 'COLUMN') or an index ("table.index", 'INDEX').
void Rename(TDbCallContext& call)
{
    TDbConnection& c = DbConnectionOf(call.Session());
    const QString object = call.Param(QStringLiteral("objname")).AsString().trimmed();
    const QString newName = Bare(call.Param(QStringLiteral("newname")));
    const QString type = call.Param(QStringLiteral("objtype")).IsNull()
                             ? QString()
                             : call.Param(QStringLiteral("objtype")).AsString().trimmed().toUpper();
    QStringList parts;
    for (QString part : object.split(u'.')) {
        part = part.trimmed();
        if (part.startsWith(u'[') && part.endsWith(u']'))
            part = part.mid(1, part.size() - 2);
        parts << part;
    }
    if (!parts.isEmpty() && parts.first().compare(SOwner, Qt::CaseInsensitive) == 0 && parts.size() > 1)
        parts.removeFirst();
    auto notFound = [&] {
        throw EDatabaseError(dbeAmbiguousObjectName,
                             QStringLiteral("Either the parameter @objname is ambiguous or the claimed @objtype (%1) is "
                                            "wrong.")
                                 .arg(type.isEmpty() ? QStringLiteral("OBJECT") : type));
    };
    sqlite3* db = c.Db();
    if (type == u"COLUMN" || type == u"INDEX") {
        if (parts.size() != 2)
            notFound();
        const TDbTableDefinition def = DbTableDefinition(db, parts.at(0));
        if (type == u"COLUMN") {
            if (def.ColumnIndex(parts.at(1)) < 0)
                notFound();
            c.Exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                       .arg(DbQuoteName(def.Name), DbQuoteName(parts.at(1)), DbQuoteName(newName)));
        } else {
            QString sql;
            DbForEachRow(db,
                         QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = ?1 COLLATE NOCASE "
                                        "AND tbl_name = ?2 COLLATE NOCASE"),
                         {parts.at(1), def.Name}, [&](sqlite3_stmt* s) { sql = DbColumnText(s, 0); });
            if (sql.isEmpty()) {
                // A key's index is the key: renaming it renames the key.
                if (!def.FindConstraint(parts.at(1)))
                    notFound();
                DbRenameConstraint(c, def.Name, parts.at(1), newName);
            } else {
                const TSqlTextReader reader(sql);
                int at = 0;
                while (at < reader.Count() && !reader.Token(at).IsWord(u"INDEX"))
                    ++at;
                const TSqlTextToken& nameToken = reader.Token(at + 1);
                const QString created = sql.left(nameToken.Begin) + DbQuoteName(newName) + sql.mid(nameToken.End);
                c.Exec(QStringLiteral("DROP INDEX %1").arg(DbQuoteName(parts.at(1))));
                c.Exec(created);
            }
        }
        c.ClearCache();
        return;
    }
    if (!type.isEmpty() && type != u"OBJECT")
        notFound();
    const QString name = parts.last();
    for (const TDbSchemaEntry& e : DbSchemaEntries(db)) {
        if (e.Type == u"table" && e.Name.compare(name, Qt::CaseInsensitive) == 0) {
            // References of other tables, views and triggers follow the table.
            c.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(DbQuoteName(e.Name), DbQuoteName(newName)));
            c.ClearCache();
            return;
        }
    }
    for (const TDbSchemaEntry& e : DbSchemaEntries(db))
        if (e.Type == u"table" && DbCachedDefinition(e.Sql).FindConstraint(name)) {
            DbRenameConstraint(c, e.Name, name, newName);
            return;
        }
    notFound();
}

// The longest name the server takes (sysname).
constexpr int MaxServerName = 128;

// The @server of sp_addlinkedserver and sp_dropserver: a name of 1 to 128 characters
// without control characters, else the server's error for an invalid parameter.
QString ServerName(TDbCallContext& call, const char* AProcedure)
{
    const TDbValue value = call.Param(QStringLiteral("server"));
    const QString name = value.IsNull() ? QString() : value.AsString();
    bool valid = !name.isEmpty() && name.size() <= MaxServerName;
    for (QChar ch : name)
        valid = valid && !ch.isNonCharacter() && ch.category() != QChar::Other_Control;
    if (!valid)
        throw EDatabaseError(dbeInvalidProcedureArgument,
                             QStringLiteral("An invalid parameter or option was specified for procedure '%1'.")
                                 .arg(QLatin1String(AProcedure)));
    return name;
}

// sp_addlinkedserver @server[, @srvproduct ...]: lists the server in sys.servers. Its tables
// are read by four-part names from the files that stand for its databases.
void AddLinkedServer(TDbCallContext& call)
{
    const QString name = ServerName(call, "sp_addlinkedserver");
    if (!DbAddLinkedServer(name))
        throw EDatabaseError(dbeServerExists, QStringLiteral("The server '%1' already exists.").arg(name));
}

// sp_dropserver @server[, @droplogins]: removes the server from sys.servers.
void DropServer(TDbCallContext& call)
{
    const QString name = ServerName(call, "sp_dropserver");
    if (!DbDropLinkedServer(name))
        throw EDatabaseError(dbeServerMissing,
                             QStringLiteral("The server '%1' does not exist. Use sp_helpserver to show available servers.")
                                 .arg(name));
}

}   // namespace

void DbRegisterSystemProcedures()
{
    const auto text = TDbDataType::dtString;
    DbRegisterProcedure({QStringLiteral("sp_pkeys"),
                         {DbIn(QStringLiteral("table_name"), text), DbIn(QStringLiteral("table_owner"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("table_qualifier"), text, TDbValue::Null())},
                         &PrimaryKeys});
    DbRegisterProcedure({QStringLiteral("sp_fkeys"),
                         {DbIn(QStringLiteral("pktable_name"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("pktable_owner"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("pktable_qualifier"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("fktable_name"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("fktable_owner"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("fktable_qualifier"), text, TDbValue::Null())},
                         &ForeignKeys});
    DbRegisterProcedure({QStringLiteral("sp_helptext"),
                         {DbIn(QStringLiteral("objname"), text), DbIn(QStringLiteral("columnname"), text, TDbValue::Null())},
                         &HelpText});
    DbRegisterProcedure({QStringLiteral("sp_rename"),
                         {DbIn(QStringLiteral("objname"), text), DbIn(QStringLiteral("newname"), text),
                          DbIn(QStringLiteral("objtype"), text, TDbValue::Null())},
                         &Rename});
    DbRegisterProcedure({QStringLiteral("sp_addlinkedserver"),
                         {DbIn(QStringLiteral("server"), text), DbIn(QStringLiteral("srvproduct"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("provider"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("datasrc"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("location"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("provstr"), text, TDbValue::Null()),
                          DbIn(QStringLiteral("catalog"), text, TDbValue::Null())},
                         &AddLinkedServer});
    DbRegisterProcedure({QStringLiteral("sp_dropserver"),
                         {DbIn(QStringLiteral("server"), text), DbIn(QStringLiteral("droplogins"), text, TDbValue::Null())},
                         &DropServer});
}
