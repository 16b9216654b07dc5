#include "Platform/database/DbSchema.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbSqlText.h"

#include <QHash>

namespace {

using K = TSqlTextToken::TKind;

const QString SNoCheck = QStringLiteral("velkado:nocheck ");
const QString SNotForReplication = QStringLiteral("velkado:not-for-replication");

[[noreturn]] void NotATable(const QString& AText)
{
    throw EDatabaseError(dbeGeneral, QStringLiteral("Not a table definition the engine can read: %1").arg(AText.left(200)));
}

// A foreign key's REFERENCES part from AAt on: the table, its columns and the actions.
void ReadReferences(const TSqlTextReader& R, int& AAt, int AEnd, TDbClause& AClause)
{
    ++AAt;   // REFERENCES
    AClause.RefTable = R.Name(AAt);
    if (AAt < AEnd && R.Token(AAt).IsSymbol(u'(')) {
        const int close = R.Closing(AAt);
        AClause.RefColumns = R.ColumnNames(AAt, close);
        AAt = close + 1;
    }
    while (AAt < AEnd) {
        const TSqlTextToken& t = R.Token(AAt);
        if (t.IsWord(u"ON") && AAt + 1 < AEnd) {
            const bool del = R.Token(AAt + 1).IsWord(u"DELETE");
            AAt += 2;
            QString action;
            if (R.Token(AAt).IsWord(u"SET") || R.Token(AAt).IsWord(u"NO")) {
                action = R.Token(AAt).Value.toUpper() + u' ' + R.Token(AAt + 1).Value.toUpper();
                AAt += 2;
            } else {
                action = R.Token(AAt).Value.toUpper();
                ++AAt;
            }
            (del ? AClause.OnDelete : AClause.OnUpdate) = action;
        } else if (t.IsWord(u"MATCH")) {
            AAt += 2;
        } else if (t.IsWord(u"NOT") || t.IsWord(u"DEFERRABLE") || t.IsWord(u"INITIALLY") || t.IsWord(u"DEFERRED") ||
                   t.IsWord(u"IMMEDIATE")) {
            ++AAt;
        } else {
            break;
        }
    }
}

bool IsClauseWord(const TSqlTextToken& t)
{
    static const char16_t* const words[] = {u"CONSTRAINT", u"PRIMARY", u"NOT",       u"NULL",      u"UNIQUE", u"CHECK",
                                            u"DEFAULT",    u"COLLATE", u"REFERENCES", u"GENERATED", u"AS"};
    for (const char16_t* w : words)
        if (t.IsWord(QStringView(w)))
            return true;
    return false;
}

// A column's clause from AAt (after any CONSTRAINT name); AAt moves past it.
TDbClause ReadColumnClause(const TSqlTextReader& R, int& AAt, int AEnd)
{
    TDbClause c;
    const int begin = AAt;
    const TSqlTextToken& t = R.Token(AAt);
    auto through = [&](int ALast) { AAt = ALast + 1; };
    auto optionalConflict = [&] {
        if (AAt < AEnd && R.Token(AAt).IsWord(u"ON") && R.Token(AAt + 1).IsWord(u"CONFLICT"))
            AAt += 3;
    };
    if (t.IsWord(u"PRIMARY")) {
        c.Kind = TDbClauseKind::ckPrimaryKey;
        AAt += 2;   // PRIMARY KEY
        if (AAt < AEnd && (R.Token(AAt).IsWord(u"ASC") || R.Token(AAt).IsWord(u"DESC")))
            ++AAt;
        optionalConflict();
        if (AAt < AEnd && R.Token(AAt).IsWord(u"AUTOINCREMENT"))
            ++AAt;
    } else if (t.IsWord(u"NOT")) {
        c.Kind = TDbClauseKind::ckNotNull;
        AAt += 2;
        optionalConflict();
    } else if (t.IsWord(u"NULL")) {
        c.Kind = TDbClauseKind::ckNull;
        ++AAt;
        optionalConflict();
    } else if (t.IsWord(u"UNIQUE")) {
        c.Kind = TDbClauseKind::ckUnique;
        ++AAt;
        optionalConflict();
    } else if (t.IsWord(u"CHECK")) {
        c.Kind = TDbClauseKind::ckCheck;
        const int close = R.Closing(AAt + 1);
        c.Expression = R.Text(AAt + 2, close);
        through(close);
    } else if (t.IsWord(u"DEFAULT")) {
        c.Kind = TDbClauseKind::ckDefault;
        int at = AAt + 1;
        if (R.Token(at).IsSymbol(u'(')) {
            const int close = R.Closing(at);
            c.Expression = R.Text(at, close + 1);
            at = close + 1;
        } else {
            if (R.Token(at).IsSymbol(u'-') || R.Token(at).IsSymbol(u'+'))
                ++at;
            ++at;
            c.Expression = R.Text(AAt + 1, at);
        }
        AAt = at;
    } else if (t.IsWord(u"COLLATE")) {
        c.Kind = TDbClauseKind::ckCollate;
        AAt += 2;
    } else if (t.IsWord(u"REFERENCES")) {
        c.Kind = TDbClauseKind::ckForeignKey;
        ReadReferences(R, AAt, AEnd, c);
    } else if (t.IsWord(u"GENERATED") || t.IsWord(u"AS")) {
        c.Kind = TDbClauseKind::ckGenerated;
        while (AAt < AEnd && !R.Token(AAt).IsSymbol(u'('))
            ++AAt;
        const int close = R.Closing(AAt);
        c.Expression = R.Text(AAt + 1, close);
        AAt = close + 1;
        if (AAt < AEnd && (R.Token(AAt).IsWord(u"STORED") || R.Token(AAt).IsWord(u"VIRTUAL")))
            ++AAt;
    } else {
        NotATable(R.Source());
    }
    c.Text = R.Text(begin, AAt);
    return c;
}

// A table constraint in [ABegin, AEnd) (after any CONSTRAINT name).
TDbClause ReadTableConstraint(const TSqlTextReader& R, int ABegin, int AEnd)
{
    TDbClause c;
    const TSqlTextToken& t = R.Token(ABegin);
    int at = ABegin;
    if (t.IsWord(u"PRIMARY") || t.IsWord(u"UNIQUE")) {
        c.Kind = t.IsWord(u"PRIMARY") ? TDbClauseKind::ckPrimaryKey : TDbClauseKind::ckUnique;
        while (at < AEnd && !R.Token(at).IsSymbol(u'('))
            ++at;
        c.Columns = R.ColumnNames(at, R.Closing(at));
    } else if (t.IsWord(u"CHECK")) {
        c.Kind = TDbClauseKind::ckCheck;
        c.Expression = R.Text(at + 2, R.Closing(at + 1));
    } else if (t.IsWord(u"FOREIGN")) {
        c.Kind = TDbClauseKind::ckForeignKey;
        at += 2;   // FOREIGN KEY
        const int close = R.Closing(at);
        c.Columns = R.ColumnNames(at, close);
        at = close + 1;
        ReadReferences(R, at, AEnd, c);
    } else {
        NotATable(R.Source());
    }
    c.Text = R.Text(ABegin, AEnd);
    return c;
}

// [CONSTRAINT name] at AAt: the name, and AAt past it.
QString ReadConstraintName(const TSqlTextReader& R, int& AAt, bool& ANamed)
{
    ANamed = R.Token(AAt).IsWord(u"CONSTRAINT");
    if (!ANamed)
        return {};
    const QString name = R.Token(AAt + 1).Value;
    AAt += 2;
    return name;
}

TDbTableColumn ReadColumn(const TSqlTextReader& R, int ABegin, int AEnd)
{
    TDbTableColumn column;
    column.Name = R.Token(ABegin).Value;
    int at = ABegin + 1;
    const int typeBegin = at;
    while (at < AEnd && !IsClauseWord(R.Token(at)) && R.Token(at).Kind != K::tkComment) {
        if (R.Token(at).IsSymbol(u'('))
            at = R.Closing(at);
        ++at;
    }
    column.Type = R.Text(typeBegin, at);
    while (at < AEnd && R.Token(at).Kind == K::tkComment)
        ++at;
    while (at < AEnd) {
        bool named = false;
        const QString name = ReadConstraintName(R, at, named);
        TDbClause clause = ReadColumnClause(R, at, AEnd);
        clause.Named = named;
        clause.Name = name;
        if (clause.Kind == TDbClauseKind::ckPrimaryKey || clause.Kind == TDbClauseKind::ckUnique ||
            clause.Kind == TDbClauseKind::ckForeignKey)
            clause.Columns = QStringList{column.Name};
        while (at < AEnd && R.Token(at).Kind == K::tkComment) {
            if (R.Token(at).Value.trimmed() == SNotForReplication)
                clause.NotForReplication = true;
            ++at;
        }
        column.Clauses.append(clause);
    }
    return column;
}

QString Joined(const QStringList& AColumns)
{
    return AColumns.join(u'_');
}

}   // namespace

// ---------------------------------------------------------------------------------------

bool TDbClause::IsConstraint() const
{
    switch (Kind) {
    case TDbClauseKind::ckPrimaryKey:
    case TDbClauseKind::ckUnique:
    case TDbClauseKind::ckForeignKey:
    case TDbClauseKind::ckCheck:
    case TDbClauseKind::ckDefault:
        return true;
    default:
        return false;
    }
}

QString TDbClause::Sql() const
{
    const QString sql = (Named ? QStringLiteral("CONSTRAINT ") + DbQuoteName(Name) + u' ' : QString()) + Text;
    // Comments do not nest: a switched-off key carries its mark inside its own comment.
    if (Disabled)
        return QStringLiteral("/*") + SNoCheck + (NotForReplication ? SNotForReplication + u' ' : QString()) + sql +
               QStringLiteral("*/");
    if (NotForReplication)
        return sql + QStringLiteral(" /*") + SNotForReplication + QStringLiteral("*/");
    return sql;
}

const TDbClause* TDbTableColumn::Find(TDbClauseKind AKind) const
{
    for (const TDbClause& c : Clauses)
        if (c.Kind == AKind)
            return &c;
    return nullptr;
}

QString TDbTableColumn::Sql() const
{
    QStringList parts{DbQuoteName(Name)};
    if (!Type.isEmpty())
        parts << Type;
    for (const TDbClause& c : Clauses)
        parts << c.Sql();
    return parts.join(u' ');
}

int TDbTableDefinition::ColumnIndex(const QString& AName) const
{
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<TDbTableDefinition::TNamedConstraint> TDbTableDefinition::AllConstraints() const
{
    QList<TNamedConstraint> result;
    for (const TDbTableColumn& column : Columns)
        for (const TDbClause& c : column.Clauses)
            if (c.IsConstraint())
                result.append({&c, column.Name});
    for (const TDbClause& c : Constraints)
        result.append({&c, QString()});
    return result;
}

const TDbClause* TDbTableDefinition::FindConstraint(const QString& AName, QString* AColumn) const
{
    for (const TNamedConstraint& n : AllConstraints())
        if (n.Clause->Name.compare(AName, Qt::CaseInsensitive) == 0) {
            if (AColumn)
                *AColumn = n.Column;
            return n.Clause;
        }
    return nullptr;
}

bool TDbTableDefinition::RemoveConstraint(const QString& AName)
{
    auto matches = [&](const TDbClause& c) { return c.IsConstraint() && c.Name.compare(AName, Qt::CaseInsensitive) == 0; };
    for (TDbTableColumn& column : Columns)
        for (int i = 0; i < column.Clauses.size(); ++i)
            if (matches(column.Clauses[i])) {
                // A column's key goes with its AUTOINCREMENT, which is part of its clause.
                column.Clauses.removeAt(i);
                return true;
            }
    for (int i = 0; i < Constraints.size(); ++i)
        if (matches(Constraints[i])) {
            Constraints.removeAt(i);
            return true;
        }
    return false;
}

QStringList TDbTableDefinition::PrimaryKeyColumns() const
{
    for (const TNamedConstraint& n : AllConstraints())
        if (n.Clause->Kind == TDbClauseKind::ckPrimaryKey && !n.Clause->Disabled)
            return n.Clause->Columns;
    return {};
}

QString TDbTableDefinition::CreateSql(const QString& ATableName) const
{
    QStringList items;
    for (const TDbTableColumn& c : Columns)
        items << c.Sql();
    QStringList disabled;
    for (const TDbClause& c : Constraints)
        (c.Disabled ? disabled : items) << c.Sql();
    // A comment after the last item: a comma before it would leave the list empty-ended.
    QString sql = QStringLiteral("CREATE TABLE ") + DbQuoteName(ATableName) + QStringLiteral(" (") +
                  items.join(QStringLiteral(", "));
    for (const QString& d : disabled)
        sql += u' ' + d;
    sql += u')';
    if (!Options.isEmpty())
        sql += u' ' + Options;
    return sql;
}

void TDbTableDefinition::NameConstraints()
{
    QHash<QString, int> used;
    auto unique = [&](const QString& ABase) {
        const int n = ++used[ABase.toLower()];
        return n == 1 ? ABase : ABase + u'_' + QString::number(n);
    };
    for (TDbTableColumn& column : Columns)
        for (TDbClause& c : column.Clauses) {
            if (c.Named || !c.IsConstraint())
                continue;
            switch (c.Kind) {
            case TDbClauseKind::ckPrimaryKey: c.Name = QStringLiteral("PK_") + Name; break;
            case TDbClauseKind::ckUnique: c.Name = unique(QStringLiteral("UQ_") + Name + u'_' + column.Name); break;
            case TDbClauseKind::ckForeignKey: c.Name = unique(QStringLiteral("FK_") + Name + u'_' + c.RefTable); break;
            case TDbClauseKind::ckCheck: c.Name = unique(QStringLiteral("CK_") + Name); break;
            case TDbClauseKind::ckDefault: c.Name = QStringLiteral("DF_") + Name + u'_' + column.Name; break;
            default: break;
            }
        }
    for (TDbClause& c : Constraints) {
        if (c.Named)
            continue;
        switch (c.Kind) {
        case TDbClauseKind::ckPrimaryKey: c.Name = QStringLiteral("PK_") + Name; break;
        case TDbClauseKind::ckUnique: c.Name = unique(QStringLiteral("UQ_") + Name + u'_' + Joined(c.Columns)); break;
        case TDbClauseKind::ckForeignKey: c.Name = unique(QStringLiteral("FK_") + Name + u'_' + c.RefTable); break;
        case TDbClauseKind::ckCheck: c.Name = unique(QStringLiteral("CK_") + Name); break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------------------------------

QString DbQuoteName(const QString& AName)
{
    QString n = AName;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

TDbClause DbParseTableConstraint(const QString& AText)
{
    const TSqlTextReader r(AText);
    int at = 0;
    bool named = false;
    const QString name = ReadConstraintName(r, at, named);
    TDbClause c = ReadTableConstraint(r, at, r.Count());
    c.Named = named;
    c.Name = name;
    return c;
}

TDbTableColumn DbParseColumnDefinition(const QString& AText)
{
    const TSqlTextReader r(AText);
    return ReadColumn(r, 0, r.Count());
}

TDbTableDefinition DbParseTableDefinition(const QString& ACreateSql)
{
    const TSqlTextReader r(ACreateSql);
    TDbTableDefinition def;
    int at = 0;
    if (!r.Token(at).IsWord(u"CREATE"))
        NotATable(ACreateSql);
    while (at < r.Count() && !r.Token(at).IsWord(u"TABLE"))
        ++at;
    ++at;
    if (r.Token(at).IsWord(u"IF"))
        at += 3;
    def.Name = r.Name(at);
    if (at >= r.Count() || !r.Token(at).IsSymbol(u'('))
        NotATable(ACreateSql);
    const int close = r.Closing(at);
    for (const auto& [begin, end] : r.Items(at, close)) {
        int item = begin;
        // Switched-off constraints are comments among the items; they follow the item.
        QList<TDbClause> disabled;
        for (int i = begin; i < end; ++i) {
            const QString text = r.Token(i).Kind == K::tkComment ? r.Token(i).Value.trimmed() : QString();
            if (!text.startsWith(SNoCheck))
                continue;
            QString body = text.mid(SNoCheck.size());
            const bool notForReplication = body.startsWith(SNotForReplication + u' ');
            if (notForReplication)
                body = body.mid(SNotForReplication.size() + 1);
            TDbClause c = DbParseTableConstraint(body);
            c.Disabled = true;
            c.NotForReplication = notForReplication;
            disabled.append(c);
        }
        while (item < end && r.Token(item).Kind == K::tkComment)
            ++item;
        if (item >= end) {
            def.Constraints.append(disabled);
            continue;
        }
        int body = item;
        bool named = false;
        const QString name = ReadConstraintName(r, body, named);
        const TSqlTextToken& first = r.Token(body);
        if (first.IsWord(u"PRIMARY") || first.IsWord(u"UNIQUE") || first.IsWord(u"CHECK") || first.IsWord(u"FOREIGN")) {
            int last = end;
            bool notForReplication = false;
            while (last > body && r.Token(last - 1).Kind == K::tkComment) {
                notForReplication = notForReplication || r.Token(last - 1).Value.trimmed() == SNotForReplication;
                --last;
            }
            TDbClause c = ReadTableConstraint(r, body, last);
            c.Named = named;
            c.Name = name;
            c.NotForReplication = notForReplication;
            def.Constraints.append(c);
        } else {
            def.Columns.append(ReadColumn(r, item, end));
        }
        def.Constraints.append(disabled);
    }
    def.Options = r.Text(close + 1, r.Count());
    def.NameConstraints();
    return def;
}
