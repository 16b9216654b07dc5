#include "Platform/database/DbSchemaChange.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbSqlText.h"
#include "Platform/database/TsqlLexer.h"

#include <QHash>
#include <QRegularExpression>
#include <mutex>
#include <sqlite3.h>

namespace {

using K = TSqlTextToken::TKind;

// ---------------------------------------------------------------------------------------
// Library statements

int64_t FirstInteger(sqlite3* ADb, const QString& ASql, const QStringList& AArgs, int64_t ADefault)
{
    int64_t result = ADefault;
    DbForEachRow(ADb, ASql, AArgs, [&](sqlite3_stmt* s) { result = sqlite3_column_int64(s, 0); });
    return result;
}

// ---------------------------------------------------------------------------------------
// Foreign keys that rows break: per key (child table, referenced table, columns), the count.

QString KeyIdentity(const QString& AChild, const QString& AParent, const QStringList& AColumns)
{
    return (AChild + u'|' + AParent + u'|' + AColumns.join(u',')).toLower();
}

using TViolations = QHash<QString, int>;

// The tables whose keys reference ATable, and the table itself.
QStringList KeyTablesAround(sqlite3* ADb, const QString& ATable)
{
    QStringList tables{ATable};
    DbForEachRow(ADb,
                 QStringLiteral("SELECT DISTINCT m.name FROM sqlite_schema m, pragma_foreign_key_list(m.name) k "
                                "WHERE m.type = 'table' AND k.\"table\" = ?1 COLLATE NOCASE"),
                 {ATable}, [&](sqlite3_stmt* s) {
                     const QString name = DbColumnText(s, 0);
                     if (name.compare(ATable, Qt::CaseInsensitive) != 0)
                         tables << name;
                 });
    return tables;
}

TViolations Violations(sqlite3* ADb, const QStringList& ATables)
{
    TViolations result;
    for (const QString& table : ATables) {
        QHash<int, QStringList> columns;
        DbForEachRow(ADb, QStringLiteral("SELECT id, \"from\" FROM pragma_foreign_key_list(?1) ORDER BY id, seq"), {table},
                     [&](sqlite3_stmt* s) { columns[sqlite3_column_int(s, 0)] << DbColumnText(s, 1); });
        DbForEachRow(ADb, QStringLiteral("SELECT parent, fkid FROM pragma_foreign_key_check(?1)"), {table},
                     [&](sqlite3_stmt* s) {
                         ++result[KeyIdentity(table, DbColumnText(s, 0), columns.value(sqlite3_column_int(s, 1)))];
                     });
    }
    return result;
}

// The server's text for rows that break the foreign key behind a key identity.
[[noreturn]] void RaiseConflict(sqlite3* ADb, const QString& AIdentity)
{
    const TDbTableDefinition def = DbTableDefinition(ADb, AIdentity.section(u'|', 0, 0));
    QString key = def.Name;
    for (const auto& n : def.AllConstraints())
        if (n.Clause->Kind == TDbClauseKind::ckForeignKey &&
            KeyIdentity(def.Name, n.Clause->RefTable, n.Clause->Columns) == AIdentity)
            key = n.Clause->Name;
    throw EDatabaseError(dbeConstraintConflict, QStringLiteral("The ALTER TABLE statement conflicted with the FOREIGN KEY "
                                                               "constraint \"%1\". The conflict occurred in table \"dbo.%2\".")
                                                    .arg(key, def.Name));
}

// ---------------------------------------------------------------------------------------
// Reading the server's statements

// The T-SQL of an expression as the library's SQL, through the translator.
QString TranslatedExpression(TDbConnection& C, const QString& AExpression)
{
    // Named, so that the translator names the column by the alias and not by an empty name.
    static const QString alias = QStringLiteral(" AS velkado_value");
    const std::shared_ptr<const TTsqlBatch> batch = C.Translate(QStringLiteral("SELECT ") + AExpression + alias);
    QString sql = batch->Nodes.size() == 1 && batch->Nodes.front().Kind == TTsqlNodeKind::nkSql
                      ? batch->Nodes.front().Sql.trimmed()
                      : QString();
    if (sql.endsWith(u';'))
        sql.chop(1);
    if (!sql.startsWith(QStringLiteral("SELECT ")) || !sql.endsWith(alias))
        throw EDatabaseError(dbeGeneral, QStringLiteral("Not an expression: %1").arg(AExpression));
    sql.chop(alias.size());
    sql.remove(0, 6);   // SELECT
    return u'(' + sql.trimmed() + u')';
}

// A column definition of the server as the library's: through the translator's CREATE TABLE.
TDbTableColumn TranslatedColumn(TDbConnection& C, const QString& AColumn)
{
    const std::shared_ptr<const TTsqlBatch> batch = C.Translate(QStringLiteral("CREATE TABLE velkado_column (") + AColumn + u')');
    if (batch->Nodes.size() != 1 || batch->Nodes.front().Kind != TTsqlNodeKind::nkSql)
        throw EDatabaseError(dbeGeneral, QStringLiteral("Not a column definition: %1").arg(AColumn));
    const TDbTableDefinition def = DbParseTableDefinition(batch->Nodes.front().Sql);
    if (def.Columns.size() != 1)
        throw EDatabaseError(dbeGeneral, QStringLiteral("Not one column definition: %1").arg(AColumn));
    return def.Columns.front();
}

// Key columns "(a ASC, b DESC)" of the server at AOpen as the library's, with their order.
QString KeyColumns(const TSqlTextReader& R, int AOpen, QStringList& ANames)
{
    QStringList items;
    for (const auto& [begin, end] : R.Items(AOpen, R.Closing(AOpen))) {
        ANames << R.Token(begin).Value;
        QString item = DbQuoteName(R.Token(begin).Value);
        if (end > begin + 1 && R.Token(begin + 1).IsWord(u"DESC"))
            item += QStringLiteral(" DESC");
        items << item;
    }
    return u'(' + items.join(QStringLiteral(", ")) + u')';
}

// Skips CLUSTERED/NONCLUSTERED, WITH FILLFACTOR = n, WITH (...), ON filegroup.
void SkipStorageOptions(const TSqlTextReader& R, int& AAt, int AEnd)
{
    while (AAt < AEnd) {
        const TSqlTextToken& t = R.Token(AAt);
        if (t.IsWord(u"CLUSTERED") || t.IsWord(u"NONCLUSTERED")) {
            ++AAt;
        } else if (t.IsWord(u"WITH") && R.Token(AAt + 1).IsSymbol(u'(')) {
            AAt = R.Closing(AAt + 1) + 1;
        } else if (t.IsWord(u"WITH") && R.Token(AAt + 1).IsWord(u"FILLFACTOR")) {
            AAt += 4;
        } else if (t.IsWord(u"ON") && R.Token(AAt + 1).IsName() && !R.Token(AAt + 1).IsWord(u"DELETE") &&
                   !R.Token(AAt + 1).IsWord(u"UPDATE")) {
            AAt += 2;
        } else {
            break;
        }
    }
}

[[noreturn]] void Raise(int ANumber, const QString& AText)
{
    throw EDatabaseError(ANumber, AText);
}

bool TableHasRows(sqlite3* ADb, const QString& ATable)
{
    return FirstInteger(ADb, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(DbQuoteName(ATable)), {}, 0) != 0;
}

// The tables with a foreign key to a key of ATable on AColumns (a key of the table).
QStringList ReferencingKeys(sqlite3* ADb, const TDbTableDefinition& ADef, const QStringList& AColumns, bool APrimary)
{
    QStringList found;
    for (const TDbSchemaEntry& e : DbSchemaEntries(ADb)) {
        if (e.Type != u"table")
            continue;
        const TDbTableDefinition child = DbCachedDefinition(e.Sql);
        for (const auto& n : child.AllConstraints()) {
            const TDbClause& c = *n.Clause;
            if (c.Kind != TDbClauseKind::ckForeignKey || c.RefTable.compare(ADef.Name, Qt::CaseInsensitive) != 0)
                continue;
            const bool toKey = c.RefColumns.isEmpty() ? APrimary
                                                      : QStringList(c.RefColumns).join(u',').compare(AColumns.join(u','),
                                                                                                 Qt::CaseInsensitive) == 0;
            if (toKey)
                found << QStringLiteral("table '%1', foreign key constraint '%2'").arg(child.Name, c.Name);
        }
    }
    return found;
}

// ---------------------------------------------------------------------------------------
// ALTER TABLE

class TAlterTable {
public:
    TAlterTable(TDbConnection& C, const TSqlTextReader& R, int ABegin, int AEnd) : C(C), R(R), At(ABegin), End(AEnd) {}

    bool Run()
    {
        At += 2;   // ALTER TABLE
        Table = R.Name(At);
        if (R.Token(At).IsWord(u"WITH") && (R.Token(At + 1).IsWord(u"CHECK") || R.Token(At + 1).IsWord(u"NOCHECK"))) {
            Check = R.Token(At + 1).IsWord(u"CHECK");
            CheckGiven = true;
            At += 2;
        }
        const TSqlTextToken& verb = R.Token(At);
        if (verb.IsWord(u"ADD")) {
            ++At;
            const TSqlTextToken& what = R.Token(At);
            if (what.IsWord(u"CONSTRAINT") || what.IsWord(u"PRIMARY") || what.IsWord(u"UNIQUE") ||
                what.IsWord(u"FOREIGN") || what.IsWord(u"CHECK") || what.IsWord(u"DEFAULT"))
                return AddConstraint();
            return AddColumns();
        }
        if (verb.IsWord(u"DROP") && R.Token(At + 1).IsWord(u"CONSTRAINT")) {
            At += 2;
            return DropConstraints();
        }
        if ((verb.IsWord(u"NOCHECK") || verb.IsWord(u"CHECK")) && R.Token(At + 1).IsWord(u"CONSTRAINT")) {
            const bool enable = verb.IsWord(u"CHECK");
            At += 2;
            return SwitchConstraints(enable);
        }
        return false;
    }

private:
    TDbTableDefinition Definition() const { return DbTableDefinition(C.Db(), Table); }

    bool AddConstraint()
    {
        TDbClause clause;
        if (R.Token(At).IsWord(u"CONSTRAINT")) {
            clause.Named = true;
            clause.Name = R.Token(At + 1).Value;
            At += 2;
        }
        const TDbTableDefinition old = Definition();
        TDbTableDefinition changed = old;
        if (clause.Named) {
            if (old.FindConstraint(clause.Name) ||
                FirstInteger(C.Db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE"),
                             {clause.Name}, 0) > 0)
                Raise(dbeObjectExists, QStringLiteral("There is already an object named '%1' in the database.").arg(clause.Name));
        }
        const TSqlTextToken& kind = R.Token(At);
        const TDbClause* unchecked = nullptr;
        if (kind.IsWord(u"PRIMARY") || kind.IsWord(u"UNIQUE")) {
            const bool primary = kind.IsWord(u"PRIMARY");
            At += primary ? 2 : 1;
            SkipStorageOptions(R, At, End);
            const QString columns = KeyColumns(R, At, clause.Columns);
            At = R.Closing(At) + 1;
            SkipStorageOptions(R, At, End);
            if (primary && !old.PrimaryKeyColumns().isEmpty())
                Raise(dbeTableHasPrimaryKey, QStringLiteral("Table '%1' already has a primary key defined on it.").arg(Table));
            for (const QString& column : clause.Columns) {
                const int index = old.ColumnIndex(column);
                if (index < 0)
                    Raise(dbeInvalidColumnName, QStringLiteral("Invalid column name '%1'.").arg(column));
                if (primary && !old.Columns[index].NotNull())
                    Raise(dbeNullableKeyColumn,
                          QStringLiteral("Cannot define PRIMARY KEY constraint on nullable column in table '%1'.").arg(Table));
            }
            clause.Kind = primary ? TDbClauseKind::ckPrimaryKey : TDbClauseKind::ckUnique;
            clause.Text = (primary ? QStringLiteral("PRIMARY KEY ") : QStringLiteral("UNIQUE ")) + columns;
            changed.Constraints.append(clause);
        } else if (kind.IsWord(u"FOREIGN")) {
            At += 2;
            const QString columns = KeyColumns(R, At, clause.Columns);
            At = R.Closing(At) + 1;
            if (!R.Token(At).IsWord(u"REFERENCES"))
                return false;
            ++At;
            clause.RefTable = R.Name(At);
            QString text = QStringLiteral("FOREIGN KEY ") + columns + QStringLiteral(" REFERENCES ") + DbQuoteName(clause.RefTable);
            if (R.Token(At).IsSymbol(u'(')) {
                text += u' ' + KeyColumns(R, At, clause.RefColumns);
                At = R.Closing(At) + 1;
            }
            while (At < End) {
                if (R.Token(At).IsWord(u"ON")) {
                    const bool del = R.Token(At + 1).IsWord(u"DELETE");
                    At += 2;
                    QString action = R.Token(At).Value.toUpper();
                    ++At;
                    if (action == u"SET" || action == u"NO")
                        action += u' ' + R.Token(At++).Value.toUpper();
                    (del ? clause.OnDelete : clause.OnUpdate) = action;
                    text += (del ? QStringLiteral(" ON DELETE ") : QStringLiteral(" ON UPDATE ")) + action;
                } else if (R.Token(At).IsWord(u"NOT") && R.Token(At + 1).IsWord(u"FOR")) {
                    clause.NotForReplication = true;
                    At += 3;
                } else {
                    break;
                }
            }
            clause.Kind = TDbClauseKind::ckForeignKey;
            clause.Text = text;
            changed.Constraints.append(clause);
        } else if (kind.IsWord(u"CHECK")) {
            ++At;
            if (R.Token(At).IsWord(u"NOT")) {
                clause.NotForReplication = true;
                At += 3;
            }
            const int close = R.Closing(At);
            clause.Kind = TDbClauseKind::ckCheck;
            clause.Expression = R.Text(At + 1, close);
            clause.Text = QStringLiteral("CHECK ") + TranslatedExpression(C, clause.Expression);
            At = close + 1;
            changed.Constraints.append(clause);
        } else if (kind.IsWord(u"DEFAULT")) {
            const int begin = ++At;
            int depth = 0;
            while (At < End && !(depth == 0 && R.Token(At).IsWord(u"FOR"))) {
                if (R.Token(At).IsSymbol(u'('))
                    ++depth;
                else if (R.Token(At).IsSymbol(u')'))
                    --depth;
                ++At;
            }
            const QString expression = R.Text(begin, At);
            ++At;   // FOR
            const QString column = R.Token(At++).Value;
            if (R.Token(At).IsWord(u"WITH") && R.Token(At + 1).IsWord(u"VALUES"))
                At += 2;
            const int index = changed.ColumnIndex(column);
            if (index < 0)
                Raise(dbeInvalidColumnName, QStringLiteral("Invalid column name '%1'.").arg(column));
            TDbTableColumn& target = changed.Columns[index];
            if (target.Find(TDbClauseKind::ckDefault))
                Raise(dbeColumnHasDefault, QStringLiteral("Column already has a DEFAULT bound to it."));
            clause.Kind = TDbClauseKind::ckDefault;
            clause.Expression = TranslatedExpression(C, expression);
            clause.Text = QStringLiteral("DEFAULT ") + clause.Expression;
            target.Clauses.append(clause);
        } else {
            return false;
        }
        if (At < End)
            return false;   // more than the engine understands: the library says what
        changed.NameConstraints();
        // WITH NOCHECK leaves the rows that exist unchecked; the server checks them when
        // nothing is said.
        if (clause.Kind == TDbClauseKind::ckForeignKey && CheckGiven && !Check) {
            for (const auto& n : changed.AllConstraints())
                if (n.Clause->Kind == TDbClauseKind::ckForeignKey &&
                    KeyIdentity(Table, n.Clause->RefTable, n.Clause->Columns) ==
                        KeyIdentity(Table, clause.RefTable, clause.Columns))
                    unchecked = n.Clause;
        }
        DbRebuildTable(C, old, changed, unchecked);
        return true;
    }

    bool AddColumns()
    {
        const TDbTableDefinition old = Definition();
        const bool hasRows = TableHasRows(C.Db(), Table);
        // The columns, separated by commas outside parentheses.
        QList<QPair<int, int>> items;
        int begin = At;
        int depth = 0;
        for (int i = At; i < End; ++i) {
            if (R.Token(i).IsSymbol(u'('))
                ++depth;
            else if (R.Token(i).IsSymbol(u')'))
                --depth;
            else if (depth == 0 && R.Token(i).IsSymbol(u',')) {
                items.append({begin, i});
                begin = i + 1;
            }
        }
        items.append({begin, End});
        for (const auto& [from, to] : items) {
            int last = to;
            bool withValues = false;
            if (last - from > 2 && R.Token(last - 2).IsWord(u"WITH") && R.Token(last - 1).IsWord(u"VALUES")) {
                withValues = true;
                last -= 2;
            }
            const QString text = R.Text(from, last);
            for (int i = from; i < last; ++i)
                if (R.Token(i).IsWord(u"IDENTITY"))
                    Raise(dbeUnsupportedConstruct,
                          QStringLiteral("Adding an identity column to a table that exists is not supported by the "
                                         "embedded database engine (column %1 of %2)")
                              .arg(R.Token(from).Value, Table));
            const TDbTableColumn column = TranslatedColumn(C, text);
            if (old.ColumnIndex(column.Name) >= 0)
                Raise(dbeObjectExists,
                      QStringLiteral("Column names in each table must be unique. Column name '%1' in table '%2' is "
                                     "specified more than once.")
                          .arg(column.Name, Table));
            const bool hasDefault = column.Find(TDbClauseKind::ckDefault) != nullptr;
            const bool key = column.Find(TDbClauseKind::ckPrimaryKey) || column.Find(TDbClauseKind::ckUnique);
            if (column.NotNull() && !hasDefault && !column.Generated() && hasRows)
                Raise(dbeCannotAddColumn,
                      QStringLiteral("ALTER TABLE only allows columns to be added that can contain nulls, or have a "
                                     "DEFAULT definition specified, or the column being added is an identity or timestamp "
                                     "column, or alternatively if none of the previous conditions are satisfied the table "
                                     "must be empty to allow addition of this column. Column '%1' cannot be added to "
                                     "non-empty table '%2' because it does not satisfy these conditions.")
                          .arg(column.Name, Table));
            if (key || (column.NotNull() && !hasDefault && !column.Generated())) {
                TDbTableDefinition changed = Definition();
                changed.Columns.append(column);
                changed.NameConstraints();
                DbRebuildTable(C, Definition(), changed);
                continue;
            }
            C.Exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(DbQuoteName(Table), column.Sql()));
            // Without WITH VALUES the rows that exist keep NULL in a column that allows it.
            if (hasDefault && !column.NotNull() && !withValues && hasRows)
                C.Exec(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(DbQuoteName(Table), DbQuoteName(column.Name)));
        }
        C.ClearCache();
        return true;
    }

    bool DropConstraints()
    {
        QStringList names;
        for (; At < End; ++At)
            if (R.Token(At).IsName() && !R.Token(At).IsWord(u"CONSTRAINT"))
                names << R.Token(At).Value;
        TDbTableDefinition changed = Definition();
        const TDbTableDefinition old = changed;
        for (const QString& name : names) {
            const TDbClause* c = changed.FindConstraint(name);
            if (!c)
                Raise(dbeNotAConstraint,
                      QStringLiteral("'%1' is not a constraint. Could not drop constraint. See previous errors.").arg(name));
            if (c->Kind == TDbClauseKind::ckPrimaryKey || c->Kind == TDbClauseKind::ckUnique) {
                const QStringList users =
                    ReferencingKeys(C.Db(), changed, c->Columns, c->Kind == TDbClauseKind::ckPrimaryKey);
                if (!users.isEmpty())
                    Raise(dbeConstraintReferenced, QStringLiteral("The constraint '%1' is being referenced by %2.")
                                                       .arg(name, users.first()));
            }
            changed.RemoveConstraint(name);
        }
        DbRebuildTable(C, old, changed);
        return true;
    }

    bool SwitchConstraints(bool AEnable)
    {
        QStringList names;
        bool all = false;
        for (; At < End; ++At) {
            if (R.Token(At).IsWord(u"ALL"))
                all = true;
            else if (R.Token(At).IsName())
                names << R.Token(At).Value;
        }
        const TDbTableDefinition old = Definition();
        TDbTableDefinition changed = old;
        QList<TDbClause*> switched;
        for (TDbClause& c : changed.Constraints) {
            const bool named = all || names.contains(c.Name, Qt::CaseInsensitive);
            if (!named)
                continue;
            if (c.Kind != TDbClauseKind::ckForeignKey && c.Kind != TDbClauseKind::ckCheck) {
                if (all)
                    continue;
                Raise(dbeUnsupportedConstruct,
                      QStringLiteral("Only FOREIGN KEY and CHECK constraints can be disabled; '%1' is neither").arg(c.Name));
            }
            c.Disabled = !AEnable;
            switched << &c;
            names.removeAll(c.Name);
        }
        for (const TDbTableColumn& column : changed.Columns)
            for (const TDbClause& c : column.Clauses)
                if (c.IsConstraint() && names.contains(c.Name, Qt::CaseInsensitive))
                    Raise(dbeUnsupportedConstruct,
                          QStringLiteral("The constraint '%1' is part of its column's definition and cannot be switched "
                                         "off by the embedded database engine")
                              .arg(c.Name));
        if (!all && !names.isEmpty())
            Raise(dbeNotAConstraint, QStringLiteral("Constraint '%1' does not exist.").arg(names.first()));
        // Enabling without WITH CHECK trusts the rows, as the server does.
        const TDbClause* unchecked = nullptr;
        if (AEnable && !(CheckGiven && Check) && switched.size() == 1)
            unchecked = switched.first();
        DbRebuildTable(C, old, changed, unchecked);
        return true;
    }

    TDbConnection& C;
    const TSqlTextReader& R;
    int At;
    int End;
    QString Table;
    bool Check = true;
    bool CheckGiven = false;
};

// ---------------------------------------------------------------------------------------
// CREATE INDEX and DROP INDEX of the server

bool CreateIndex(TDbConnection& C, const TSqlTextReader& R)
{
    int at = 1;
    const bool unique = R.Token(at).IsWord(u"UNIQUE");
    if (unique)
        ++at;
    bool serverWords = false;
    if (R.Token(at).IsWord(u"CLUSTERED") || R.Token(at).IsWord(u"NONCLUSTERED")) {
        serverWords = true;
        ++at;
    }
    if (!R.Token(at).IsWord(u"INDEX") || R.Token(at + 1).IsWord(u"IF"))
        return false;
    ++at;
    const QString name = R.Name(at);
    if (!R.Token(at).IsWord(u"ON"))
        return false;
    ++at;
    const int tableAt = at;
    const QString table = R.Name(at);
    serverWords = serverWords || at - tableAt > 1;
    if (!R.Token(at).IsSymbol(u'('))
        return false;
    QStringList names;
    const QString columns = KeyColumns(R, at, names);
    at = R.Closing(at) + 1;
    QString where;
    while (at < R.Count()) {
        if (R.Token(at).IsWord(u"INCLUDE") && R.Token(at + 1).IsSymbol(u'(')) {
            serverWords = true;
            at = R.Closing(at + 1) + 1;
        } else if (R.Token(at).IsWord(u"WHERE")) {
            int end = at + 1;
            while (end < R.Count() && !R.Token(end).IsWord(u"WITH") && !(R.Token(end).IsWord(u"ON")))
                ++end;
            where = QStringLiteral(" WHERE ") + R.Text(at + 1, end);
            at = end;
        } else {
            const int before = at;
            SkipStorageOptions(R, at, R.Count());
            if (at == before)
                return false;
            serverWords = true;
        }
    }
    if (!serverWords)
        return false;
    C.Exec(QStringLiteral("CREATE %1INDEX %2 ON %3 %4%5")
               .arg(unique ? QStringLiteral("UNIQUE ") : QString(), DbQuoteName(name), DbQuoteName(table), columns, where));
    C.ClearCache();
    return true;
}

// DROP TABLE of a table that another table's foreign key references fails, as on the
// server: the library would otherwise empty the table first and let the key's actions
// delete or change the referencing rows.
bool CheckDropTable(TDbConnection& C, const TSqlTextReader& R)
{
    int at = 2;
    if (R.Token(at).IsWord(u"IF"))
        at += 2;
    if (R.Token(at).IsWord(u"temp") || R.Token(at).IsWord(u"temporary"))
        return false;
    const QString table = R.Name(at);
    if (table.startsWith(u'#'))
        return false;   // a temporary table: no key of the database references it
    for (const TDbSchemaEntry& e : DbSchemaEntries(C.Db())) {
        if (e.Type != u"table" || e.Name.compare(table, Qt::CaseInsensitive) == 0)
            continue;
        for (const auto& n : DbCachedDefinition(e.Sql).AllConstraints())
            if (n.Clause->Kind == TDbClauseKind::ckForeignKey && !n.Clause->Disabled &&
                n.Clause->RefTable.compare(table, Qt::CaseInsensitive) == 0)
                Raise(dbeTableReferenced, QStringLiteral("Could not drop object '%1' because it is referenced by a FOREIGN "
                                                         "KEY constraint.")
                                              .arg(table));
    }
    return false;
}

// DROP VIEW or TRIGGER of a qualified name ("dbo.v"): the library has no schema "dbo".
bool DropNamedObject(TDbConnection& C, const TSqlTextReader& R)
{
    int at = 2;
    const bool ifExists = R.Token(at).IsWord(u"IF");
    if (ifExists)
        at += 2;
    const int nameAt = at;
    const QString name = R.Name(at);
    if (at - nameAt < 3 || at < R.Count())
        return false;
    C.Exec(QStringLiteral("DROP %1 %2%3")
               .arg(R.Token(1).Value.toUpper(), ifExists ? QStringLiteral("IF EXISTS ") : QString(), DbQuoteName(name)));
    C.ClearCache();
    return true;
}

bool DropIndex(TDbConnection& C, const TSqlTextReader& R)
{
    int at = 2;
    if (R.Token(at).IsWord(u"IF"))
        return false;
    // "t.n" (perhaps "dbo.t.n") or "n ON t".
    QStringList parts{R.Token(at).Value};
    ++at;
    while (R.Token(at).IsSymbol(u'.')) {
        parts << R.Token(at + 1).Value;
        at += 2;
    }
    QString table;
    QString name = parts.last();
    if (parts.size() >= 2) {
        table = parts.at(parts.size() - 2);
    } else if (R.Token(at).IsWord(u"ON")) {
        ++at;
        table = R.Name(at);
    } else {
        return false;
    }
    if (at < R.Count())
        return false;
    if (DbTableDefinition(C.Db(), table).FindConstraint(name))
        Raise(dbeIndexOfConstraint, QStringLiteral("An explicit DROP INDEX is not allowed on index '%1.%2'. It is being "
                                                   "used for constraint enforcement.")
                                        .arg(table, name));
    C.Exec(QStringLiteral("DROP INDEX %1").arg(DbQuoteName(name)));
    C.ClearCache();
    return true;
}

}   // namespace

// ---------------------------------------------------------------------------------------

QList<TDbSchemaEntry> DbSchemaEntries(sqlite3* ADb)
{
    QList<TDbSchemaEntry> entries;
    DbForEachRow(ADb,
                 QStringLiteral("SELECT rowid, type, name, tbl_name, sql FROM sqlite_schema "
                                "WHERE type IN ('table', 'view', 'trigger', 'index') AND substr(name, 1, 7) <> 'sqlite_' "
                                "ORDER BY rowid"),
                 {}, [&](sqlite3_stmt* s) {
                     entries.append({DbColumnText(s, 1), DbColumnText(s, 2), DbColumnText(s, 3), DbColumnText(s, 4),
                                     sqlite3_column_int(s, 0)});
                 });
    return entries;
}

TDbTableDefinition DbCachedDefinition(const QString& ACreateSql)
{
    static std::mutex lock;
    static QHash<QString, TDbTableDefinition> cache;
    {
        std::lock_guard guard(lock);
        const auto it = cache.constFind(ACreateSql);
        if (it != cache.constEnd())
            return *it;
    }
    TDbTableDefinition def = DbParseTableDefinition(ACreateSql);
    std::lock_guard guard(lock);
    if (cache.size() > 4000)
        cache.clear();
    cache.insert(ACreateSql, def);
    return def;
}

TDbTableDefinition DbTableDefinition(sqlite3* ADb, const QString& ATable)
{
    QString sql;
    DbForEachRow(ADb, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                 {ATable}, [&](sqlite3_stmt* s) { sql = DbColumnText(s, 0); });
    if (sql.isEmpty())
        Raise(dbeObjectNotFound, QStringLiteral("Cannot find the object \"%1\" because it does not exist or you do not "
                                                "have permissions.")
                                     .arg(ATable));
    return DbCachedDefinition(sql);
}

void DbRebuildTable(TDbConnection& C, const TDbTableDefinition& AOld, const TDbTableDefinition& ANew,
                    const TDbClause* AUnchecked)
{
    sqlite3* db = C.Db();
    const QString table = AOld.Name;
    const QString temporary = QStringLiteral("velkado_rebuild_") + table;
    C.ClearCache();   // no cached statement may hold the table while it goes

    // What goes with the table: its indexes and triggers, and the last identity drawn.
    QStringList companions;
    DbForEachRow(db,
                 QStringLiteral("SELECT sql FROM sqlite_schema WHERE tbl_name = ?1 COLLATE NOCASE AND type IN ('index', "
                                "'trigger') AND sql IS NOT NULL ORDER BY rowid"),
                 {table}, [&](sqlite3_stmt* s) { companions << DbColumnText(s, 0); });
    const bool sequenced =
        FirstInteger(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'sqlite_sequence'"), {}, 0) > 0;
    const int64_t sequence =
        sequenced ? FirstInteger(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1 COLLATE NOCASE"),
                                 {table}, -1)
                  : -1;
    const QStringList keyTables = KeyTablesAround(db, table);
    const TViolations before = Violations(db, keyTables);

    int foreignKeys = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, -1, &foreignKeys);
    const int64_t legacy = FirstInteger(db, QStringLiteral("PRAGMA legacy_alter_table"), {}, 0);
    auto restore = [&] {
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, foreignKeys, nullptr);
        try {
            C.Exec(QStringLiteral("PRAGMA legacy_alter_table=%1").arg(legacy));
        } catch (const EDatabaseError&) {
        }
    };
    C.Exec(QStringLiteral("SAVEPOINT velkado_rebuild"));
    try {
        // Keys are not enforced while the rows move (the library allows this inside a
        // transaction only through its configuration); the old name is not followed by
        // references elsewhere, which must keep naming the table.
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr);
        C.Exec(QStringLiteral("PRAGMA legacy_alter_table=ON"));
        C.Exec(ANew.CreateSql(temporary));
        QStringList target, source;
        for (const TDbTableColumn& column : ANew.Columns) {
            const int at = AOld.ColumnIndex(column.Name);
            if (at < 0 || column.Generated() || AOld.Columns[at].Generated())
                continue;
            target << DbQuoteName(column.Name);
            source << DbQuoteName(AOld.Columns[at].Name);
        }
        if (!target.isEmpty())
            C.Exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                       .arg(DbQuoteName(temporary), target.join(QStringLiteral(", ")), source.join(QStringLiteral(", ")),
                            DbQuoteName(table)));
        C.Exec(QStringLiteral("DROP TABLE %1").arg(DbQuoteName(table)));
        C.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(DbQuoteName(temporary), DbQuoteName(table)));
        for (const QString& sql : companions)
            C.Exec(sql);
        if (sequence >= 0) {
            C.Exec(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, %1) WHERE name = '%2'")
                       .arg(sequence)
                       .arg(QString(table).replace(u'\'', QStringLiteral("''"))));
            if (FirstInteger(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_sequence WHERE name = ?1"), {table}, 0) == 0)
                C.Exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('%1', %2)")
                           .arg(QString(table).replace(u'\'', QStringLiteral("''")))
                           .arg(sequence));
        }
        restore();
        // Every row keeps the keys it kept before.
        const TViolations after = Violations(db, keyTables);
        const QString exempt =
            AUnchecked ? KeyIdentity(table, AUnchecked->RefTable, AUnchecked->Columns) : QString();
        for (auto it = after.constBegin(); it != after.constEnd(); ++it)
            if (it.key() != exempt && it.value() > before.value(it.key()))
                RaiseConflict(db, it.key());
        C.Exec(QStringLiteral("RELEASE velkado_rebuild"));
    } catch (...) {
        restore();
        try {
            C.Exec(QStringLiteral("ROLLBACK TO velkado_rebuild"));
            C.Exec(QStringLiteral("RELEASE velkado_rebuild"));
        } catch (const EDatabaseError&) {
        }
        C.ClearCache();
        throw;
    }
    C.ClearCache();
}

void DbRenameConstraint(TDbConnection& C, const QString& ATable, const QString& AName, const QString& ANewName)
{
    const TDbTableDefinition old = DbTableDefinition(C.Db(), ATable);
    TDbTableDefinition changed = old;
    auto rename = [&](TDbClause& c) {
        if (!c.IsConstraint() || c.Name.compare(AName, Qt::CaseInsensitive) != 0)
            return false;
        c.Name = ANewName;
        c.Named = true;
        return true;
    };
    bool found = false;
    for (TDbTableColumn& column : changed.Columns)
        for (TDbClause& c : column.Clauses)
            found = rename(c) || found;
    for (TDbClause& c : changed.Constraints)
        found = rename(c) || found;
    if (!found)
        Raise(dbeAmbiguousObjectName,
              QStringLiteral("Either the parameter @objname is ambiguous or the claimed @objtype (%1) is wrong.").arg(AName));
    DbRebuildTable(C, old, changed);
}

bool DbRunSchemaChange(TDbConnection& C, const QString& AStatement)
{
    // Every statement passes here: only a text that starts like one of the changes is read,
    // and most are told apart by their first letter.
    int first = 0;
    while (first < AStatement.size() && AStatement.at(first).isSpace())
        ++first;
    const char16_t letter = first < AStatement.size() ? AStatement.at(first).toUpper().unicode() : 0;
    if (letter != u'A' && letter != u'C' && letter != u'D')
        return false;
    static const QRegularExpression start(
        QStringLiteral("^\\s*(ALTER\\s+TABLE|CREATE\\s+(UNIQUE\\s+)?((NON)?CLUSTERED\\s+)?INDEX|DROP\\s+(INDEX|TABLE|VIEW|TRIGGER))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (!start.match(AStatement).hasMatch())
        return false;
    const TSqlTextReader r(AStatement);
    if (r.Token(0).IsWord(u"CREATE"))
        return CreateIndex(C, r);
    if (r.Token(0).IsWord(u"DROP") && r.Token(1).IsWord(u"INDEX"))
        return DropIndex(C, r);
    if (r.Token(0).IsWord(u"DROP") && r.Token(1).IsWord(u"TABLE"))
        return CheckDropTable(C, r);
    if (r.Token(0).IsWord(u"DROP") && (r.Token(1).IsWord(u"VIEW") || r.Token(1).IsWord(u"TRIGGER")))
        return DropNamedObject(C, r);
    if (!r.Token(0).IsWord(u"ALTER") || !r.Token(1).IsWord(u"TABLE"))
        return false;
    // One text may hold several statements (a key, then switching it off).
    QList<int> starts{0};
    int depth = 0;
    for (int i = 1; i < r.Count(); ++i) {
        if (r.Token(i).IsSymbol(u'('))
            ++depth;
        else if (r.Token(i).IsSymbol(u')'))
            --depth;
        else if (depth == 0 && r.Token(i).IsWord(u"ALTER") && r.Token(i + 1).IsWord(u"TABLE"))
            starts << i;
    }
    starts << r.Count();
    bool handled = false;
    for (int i = 0; i + 1 < starts.size(); ++i) {
        TAlterTable alter(C, r, starts[i], starts[i + 1]);
        if (alter.Run()) {
            handled = true;
            continue;
        }
        if (starts.size() == 2)
            return false;
        C.Exec(r.Text(starts[i], starts[i + 1]));
        handled = true;
    }
    C.ClearCache();
    return handled;
}
