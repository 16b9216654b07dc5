#include "Platform/database/TsqlSelectParser.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

namespace TsqlDetail {

namespace {

// The name the server gives the column of a result set made by FOR XML.
const char* const XmlColumnName = "XML_F52E2B61-18A1-11d1-B105-00805F49916B";

// A derived source whose columns are named by a list: a compound select that takes its
// names from a first member that yields no row.
QString Renamed(const QStringList& names, const QString& rows)
{
    QStringList nulls;
    for (const QString& n : names)
        nulls << QStringLiteral("NULL AS ") + Ident(n);
    return QStringLiteral("(SELECT %1 WHERE 0 UNION ALL %2)").arg(nulls.join(QStringLiteral(", ")), rows);
}

// The columns of a registered table-valued function, from its declarations ("Number INTEGER").
QList<TColumn> FunctionColumns(const QString& name, bool& known)
{
    known = false;
    const QString bare = DbBareObjectName(name);
    for (const TDbTableFunctionDef& f : DbTableFunctions()) {
        if (f.Name.compare(bare, Qt::CaseInsensitive) != 0)
            continue;
        QList<TColumn> columns;
        for (const QString& declaration : f.Columns) {
            const QString declared = declaration.section(u' ', 1).trimmed();
            columns.append({declaration.section(u' ', 0, 0), DbDataTypeOfDeclared(declared), declared});
        }
        known = true;
        return columns;
    }
    return {};
}

}   // namespace

void TTsqlSelectParser::SkipOption()
{
    if (PeekWord(u"OPTION") && Peek(1).IsSymbol(u"(")) {
        Next();
        SkipParens();
    }
}

QString TTsqlSelectParser::ParseWith()
{
    if (!AcceptWord(u"WITH"))
        return {};
    QStringList ctes;
    do {
        if (!IsNameToken(Peek()))
            SyntaxError();
        const QString name = Next().Text;
        const QStringList names = ReadColumnList();
        QStringList idents;
        for (const QString& n : names)
            idents << Ident(n);
        ExpectWord(u"AS");
        ExpectSymbol(u"(");
        // A recursive part sees the CTE itself, whose columns its first part tells.
        TQuery self;
        self.ColumnsKnown = false;
        FCtes.insert(name.toLower(), self);
        const QString savedAnchor = std::exchange(FCteAnchor, name.toLower());
        TQuery body = ParseQueryExpr(nullptr);
        FCteAnchor = savedAnchor;
        ExpectSymbol(u")");
        for (int i = 0; i < names.size() && i < body.Columns.size(); ++i)
            body.Columns[i].Name = names[i];
        FCtes.insert(name.toLower(), body);
        ctes << Ident(name) + (idents.isEmpty() ? QString() : u'(' + idents.join(QStringLiteral(", ")) + u')') + QStringLiteral(" AS (") +
                    body.Sql + u')';
    } while (AcceptSymbol(u","));
    return QStringLiteral("WITH ") + ctes.join(QStringLiteral(", ")) + u' ';
}

TQuery TTsqlSelectParser::ParseSelectStatement(TSelectTargets* targets)
{
    const bool membershipOnly = std::exchange(FMembershipOnly, false);
    const QHash<QString, TQuery> savedCtes = FCtes;
    const QSet<QString> savedAssigned = std::exchange(FAssigned, {});
    const QString with = ParseWith();
    const TQueryParts parts = ParseQueryParts(targets);
    TQuery q;
    if (PeekWord(u"FOR") && PeekWord(u"XML", 1)) {
        const TTsqlToken& at = Peek();
        q = ForXml(parts, at);
        q.Sql = with + q.Sql;
        q.XmlValueSql = with + q.XmlValueSql;
        if (targets) {
            // A statement of its own: one row with one column of XML.
            if (!targets->Variables.isEmpty() || !targets->Into.isEmpty())
                Unsupported(QStringLiteral("FOR XML into a variable or a table"), at);
            q.Sql = QStringLiteral("SELECT (%1) AS %2").arg(q.Sql, Ident(QString::fromLatin1(XmlColumnName)));
            q.Columns = {{QString::fromLatin1(XmlColumnName), T::dtString, {}}};
            q.XmlValueSql.clear();
        }
    } else {
        if (PeekWord(u"FOR") && (PeekWord(u"JSON", 1) || PeekWord(u"BROWSE", 1)))
            Unsupported(QStringLiteral("FOR %1").arg(Peek(1).Text.toUpper()), Peek());
        q = Assemble(parts);
        if (with.isEmpty() && (!targets || (targets->Variables.isEmpty() && targets->Into.isEmpty()))) {
            const QString perOuterValues = PerOuterValues(parts);
            if (!perOuterValues.isEmpty())
                q.Sql = perOuterValues;
        }
        if (membershipOnly && with.isEmpty()) {
            const QString united = UnionOfDisjuncts(parts);
            if (!united.isEmpty())
                q.Sql = united;
            TQueryParts kept;
            if (OuterTermsLeftOut(parts, int(FScopes.size()), kept, q.OuterTerms, q.OuterTermScopes)) {
                const QString keptUnited = UnionOfDisjuncts(kept);
                q.WithoutOuterTerms = keptUnited.isEmpty() ? Assemble(kept).Sql : keptUnited;
            }
        }
        if (with.isEmpty() && !targets && !membershipOnly)
            RowKeyed(parts, q);
        q.Sql = with + q.Sql;
    }
    FLastGrouped.reset();
    if (with.isEmpty() && parts.Cores.size() == 1 && parts.OrderBy.isEmpty() && q.XmlValueSql.isEmpty()) {
        const TCore& core = parts.Cores.first();
        if (core.Head == u"SELECT " && core.Limit.isEmpty() && core.GroupByAt >= 0 && !core.Having)
            FLastGrouped = core;
    }
    SkipOption();
    FCtes = savedCtes;
    FAssigned = savedAssigned;
    return q;
}

TTsqlSelectParser::TQueryParts TTsqlSelectParser::ParseQueryParts(TSelectTargets* targets)
{
    const TNestingGuard nesting = Nesting();
    TQueryParts parts;
    const QString savedAnchor = FCteAnchor;
    parts.Cores << ParseCoreOrParens(targets);
    FCteAnchor.clear();   // a CTE named in its later parts is the CTE itself
    // Each core leaves its scope open: ORDER BY of a single select sees its tables.
    while (true) {
        QString op;
        if (AcceptWord(u"UNION"))
            op = AcceptWord(u"ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (AcceptWord(u"EXCEPT"))
            op = QStringLiteral("EXCEPT");
        else if (AcceptWord(u"INTERSECT"))
            op = QStringLiteral("INTERSECT");
        else
            break;
        parts.Operators << op;
        FScopes.pop_back();
        parts.Cores << ParseCoreOrParens(nullptr, op != u"UNION ALL");
    }
    FCteAnchor = savedAnchor;
    if (PeekWord(u"ORDER") && PeekWord(u"BY", 1)) {
        Next();
        Next();
        QStringList items;
        do {
            const QString value = Ordered(ParseExpr());
            const QString direction = AcceptWord(u"DESC") ? QStringLiteral(" DESC") : AcceptWord(u"ASC") ? QStringLiteral(" ASC") : QString();
            items << value + direction;
            parts.OrderItems.append({value, direction});
        } while (AcceptSymbol(u","));
        parts.OrderBy = QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
        if (AcceptWord(u"OFFSET")) {
            parts.OrderItems.clear();
            parts.OrderBy += QStringLiteral(" LIMIT ");
            const QString offset = ParseAdditive().Sql;
            AcceptAnyWord({u"ROW", u"ROWS"});
            QString fetch = QStringLiteral("-1");
            if (AcceptWord(u"FETCH")) {
                AcceptAnyWord({u"NEXT", u"FIRST"});
                fetch = ParseAdditive().Sql;
                AcceptAnyWord({u"ROW", u"ROWS"});
                ExpectWord(u"ONLY");
            }
            parts.OrderBy += fetch + QStringLiteral(" OFFSET ") + offset;
        }
    }
    FScopes.pop_back();
    return parts;
}

TQuery TTsqlSelectParser::ParseQueryExpr(TSelectTargets* targets)
{
    return Assemble(ParseQueryParts(targets));
}

int TTsqlSelectParser::OrderedListColumn(const TCore& core, const QString& value)
{
    static const QRegularExpression plainColumn(QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainColumn.match(value).hasMatch())
        return -1;
    for (int i = 0; i < core.Values.size(); ++i)
        if (core.Values[i].compare(value, Qt::CaseInsensitive) == 0 && IsNonText(core.Columns[i].Type))
            return i;
    return -1;
}

QString TTsqlSelectParser::DistinctSortedAfter(const TQueryParts& parts)
{
    // SELECT DISTINCT ... ORDER BY of columns of the list: sorted after the rows are made
    // distinct. Within one statement the library would rather read the sources in the
    // order of the ORDER BY than sort, and so may read a whole table that a join would
    // have reached through a few rows. Only ORDER BY items that are plain columns of the
    // list, not texts (whose order follows their collation), and a list of unique names.
    const TCore& core = parts.Cores.first();
    if (!core.Head.contains(u"DISTINCT") || !core.Limit.isEmpty() || parts.OrderItems.isEmpty() || core.Values.size() != core.Columns.size())
        return {};
    QSet<QString> names;
    for (int i = 0; i < core.Columns.size(); ++i) {
        const QString name = core.Columns[i].Name.toLower();
        if (name.isEmpty() || core.Values[i].isEmpty() || names.contains(name))
            return {};
        names.insert(name);
    }
    QStringList order;
    for (const auto& [value, direction] : parts.OrderItems) {
        const int column = OrderedListColumn(core, value);
        if (column < 0)
            return {};
        order << Ident(core.Columns[column].Name) + direction;
    }
    return QStringLiteral("SELECT * FROM (%1) ORDER BY %2").arg(core.Sql(), order.join(QStringLiteral(", ")));
}

QString TTsqlSelectParser::UnionOfDisjuncts(const TQueryParts& parts)
{
    if (parts.Cores.size() != 1 || !parts.OrderBy.isEmpty())
        return {};
    const TCore& core = parts.Cores.first();
    const TWhere& where = core.Where;
    if (where.OrTerm < 0 || !core.Limit.isEmpty() || core.GroupByAt >= 0 || core.Having || core.Items.size() != 1 ||
        core.Columns.size() != 1 || core.Values.size() != 1 || core.Aggregates.value(0) != 0 ||
        (core.Columns.first().Type != T::dtInteger && core.Columns.first().Type != T::dtInt64) ||
        core.Items.first().contains(QStringLiteral(" OVER ("), Qt::CaseInsensitive) ||
        core.Rest != core.From + QStringLiteral(" WHERE ") + where.Sql)
        return {};
    QStringList selects;
    for (const QString& disjunct : where.Disjuncts) {
        QStringList terms = where.Terms;
        terms[where.OrTerm] = u'(' + disjunct + u')';
        selects << QStringLiteral("SELECT ") + core.Items.first() + core.From + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
    return selects.join(QStringLiteral(" UNION "));
}

bool TTsqlSelectParser::OuterTermsLeftOut(const TQueryParts& parts, int own, TQueryParts& kept, QStringList& terms, QList<int>& scopes)
{
    terms.clear();
    scopes.clear();
    if (parts.Cores.size() != 1 || !parts.OrderBy.isEmpty())
        return false;
    const TCore& core = parts.Cores.first();
    const TWhere& where = core.Where;
    if (!core.Limit.isEmpty() || core.GroupByAt >= 0 || core.Having || core.From.isEmpty() || where.Terms.isEmpty() ||
        where.Scopes.size() != where.Terms.size() || core.Rest != core.From + QStringLiteral(" WHERE ") + where.Sql)
        return false;
    for (int i = 0; i < core.Items.size(); ++i)
        if (core.Items[i].contains(QStringLiteral(" OVER ("), Qt::CaseInsensitive))
            return false;
    for (const int aggregates : core.Aggregates)
        if (aggregates != 0)
            return false;
    kept = parts;
    TCore& k = kept.Cores.first();
    TWhere& w = k.Where;
    w.Terms.clear();
    w.Scopes.clear();
    w.OrTerm = -1;
    w.Disjuncts.clear();
    for (int i = 0; i < where.Terms.size(); ++i) {
        if (where.Scopes[i] >= 0 && where.Scopes[i] < own) {
            terms << where.Terms[i];
            scopes << where.Scopes[i];
            continue;
        }
        if (i == where.OrTerm) {
            w.OrTerm = int(w.Terms.size());
            w.Disjuncts = where.Disjuncts;
        }
        w.Terms << where.Terms[i];
        w.Scopes << where.Scopes[i];
    }
    if (terms.isEmpty())
        return false;
    w.Sql = w.Terms.join(QStringLiteral(" AND "));
    k.Rest = k.From + (w.Terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.Sql);
    return true;
}

namespace {

// A qualified column as ColumnExpr writes it ("q.c", either part quoted) as the lower-case
// "qualifier.column" of the names it stands for; empty for any other text.
QString ColumnKey(const QString& ASql)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < ASql.size(); ++i) {
        if (ASql[i] == u'.') {
            parts << QString();
        } else if (ASql[i] == u'"' && parts.last().isEmpty()) {
            for (++i; i < ASql.size(); ++i) {
                if (ASql[i] == u'"' && (i + 1 >= ASql.size() || ASql[i + 1] != u'"'))
                    break;
                if (ASql[i] == u'"')
                    ++i;
                parts.last() += ASql[i];
            }
            if (i >= ASql.size())
                return {};
        } else if (ASql[i].isLetterOrNumber() || ASql[i] == u'_') {
            parts.last() += ASql[i];
        } else {
            return {};
        }
    }
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return {};
    return (parts[0] + u'.' + parts[1]).toLower();
}

// Columns made equal by pairs of equal columns, the equality carried on (a = b and b = c
// make a = c).
class TEqualClasses {
public:
    explicit TEqualClasses(const QList<std::pair<QString, QString>>& APairs)
    {
        for (const auto& [a, b] : APairs) {
            const QString ra = Root(a), rb = Root(b);
            if (ra != rb)
                FParent.insert(ra, rb);
        }
    }
    // Whether the two column references, as ColumnExpr writes them, are equal in every row.
    bool Same(const QString& ASql, const QString& BSql) const
    {
        const QString a = ColumnKey(ASql), b = ColumnKey(BSql);
        return !a.isEmpty() && !b.isEmpty() && Root(a) == Root(b);
    }

private:
    QString Root(QString AName) const
    {
        for (auto up = FParent.constFind(AName); up != FParent.constEnd(); up = FParent.constFind(AName))
            AName = *up;
        return AName;
    }
    QHash<QString, QString> FParent;
};

}   // namespace

QString TTsqlSelectParser::PerOuterValues(const TQueryParts& parts)
{
    if (parts.Cores.size() != 1 || (!parts.OrderBy.isEmpty() && parts.OrderItems.isEmpty()))
        return {};
    const TCore& core = parts.Cores.first();
    const qsizetype count = core.Items.size();
    if (core.ItemRefs.size() != count || core.Values.size() != count || core.Columns.size() != count ||
        !core.Limit.isEmpty() || core.GroupByAt >= 0 || core.Having || core.From.isEmpty())
        return {};
    // The outer references in the order first read, and for each item that reads the outer
    // row from a sub-select, the set of the columns it reads.
    QStringList outer;
    // The columns of the outer values: a reference that the FROM makes equal in every row to
    // one read before, both whole numbers of one kind, reads that one's column (so that sets
    // that differ only by such references are one set).
    QList<int> columnOf;     // of each reference
    QList<int> columnText;   // of each column, the reference it is written as
    QList<bool> outerTexts;  // of each column, whether it may compare as a text
    QList<T> outerTypes;     // of each column, its kind
    const TEqualClasses equal(core.EqualColumns);
    QList<QList<int>> sets(count);
    QList<QList<int>> itemTexts(count);   // of each item, the references it reads
    // An item that reads outer values outside its sub-selects which they do not read is
    // computed row by row over the rows: such a value would multiply its set (and every
    // set's source) for what the row already holds.
    QList<bool> perRow(count, false);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const TRefCapture& refs = core.ItemRefs[i];
        if (core.Values[i].isEmpty() || core.Columns[i].Name.isEmpty() || refs.Aggregate || refs.Unresolved ||
            core.Values[i].contains(QStringLiteral(" OVER ("), Qt::CaseInsensitive))
            return {};
        if (!refs.InSubSelect)
            continue;
        QStringList texts;
        QStringList inside;
        for (int r = 0; r < refs.Sql.size(); ++r) {
            if (refs.Types[r] == T::dtUnknown || refs.Types[r] == T::dtNull)
                return {};   // a column of declared kind, whose values its affinity makes one of a kind
            if (!texts.contains(refs.Sql[r]))
                texts << refs.Sql[r];
            if (refs.Inside.value(r) && !inside.contains(refs.Sql[r]))
                inside << refs.Sql[r];
        }
        perRow[i] = inside.size() < texts.size();
        // Each reference stands in the item's text where it was read and nowhere else (no
        // inner column, literal or other reference has its text), so that its text can be
        // replaced by the derived table's column.
        for (const QString& t : std::as_const(texts)) {
            if (core.Values[i].count(t) != refs.Sql.count(t))
                return {};
            for (const QString& other : std::as_const(texts))
                if (&other != &t && other.contains(t))
                    return {};
        }
        for (const QString& t : std::as_const(texts)) {
            if (!outer.contains(t)) {
                const T type = refs.Types[refs.Sql.indexOf(t)];
                int column = -1;
                if (type == T::dtInteger || type == T::dtInt64)
                    for (int c = 0; c < columnText.size() && column < 0; ++c)
                        if (outerTypes[c] == type && equal.Same(outer[columnText[c]], t))
                            column = c;
                if (column < 0) {
                    column = int(columnText.size());
                    columnText << int(outer.size());
                    outerTexts << !IsNonText(type);
                    outerTypes << type;
                }
                outer << t;
                columnOf << column;
            }
            itemTexts[i] << int(outer.indexOf(t));
            const int column = columnOf[itemTexts[i].last()];
            if (!sets[i].contains(column))
                sets[i] << column;
        }
        std::sort(sets[i].begin(), sets[i].end());
        any = any || !perRow[i];
    }
    if (!any)
        return {};
    QStringList order;
    for (const auto& [value, direction] : parts.OrderItems) {
        const int column = OrderedListColumn(core, value);
        if (column < 0)
            return {};
        order << QString::number(column + 1) + direction;
    }
    // Names no statement of the program writes (a temporary table is one word).
    const QString rows = Ident(QStringLiteral("#outer rows"));
    const auto outerColumn = [](int k) { return Ident(QStringLiteral("#o%1").arg(k)); };
    const auto binaryColumn = [](int k) { return Ident(QStringLiteral("#b%1").arg(k)); };
    // The columns that tell outer values apart: each value, a text also by its binary copy, so
    // that the values made distinct are the same to the byte.
    const auto distinctColumns = [&](const QList<int>& ks) {
        QStringList columns;
        for (int k : ks) {
            columns << outerColumn(k);
            if (outerTexts[k])
                columns << binaryColumn(k);
        }
        return columns.join(QStringLiteral(", "));
    };
    QStringList baseItems;
    for (int i = 0; i < count; ++i)
        if (!core.ItemRefs[i].InSubSelect)
            baseItems << core.Values[i] + QStringLiteral(" AS ") + Ident(QStringLiteral("#c%1").arg(i));
    // The rows made distinct (so that the library may leave out a join that adds only
    // duplicates), texts of the outer row told apart by their case as well.
    for (int k = 0; k < columnText.size(); ++k) {
        baseItems << outer[columnText[k]] + QStringLiteral(" AS ") + outerColumn(k);
        if (outerTexts[k])
            baseItems << outer[columnText[k]] + QStringLiteral(" COLLATE BINARY AS ") + binaryColumn(k);
    }
    // One derived table per set of outer values, its items in the order of the list.
    QList<QList<int>> distinctSets;
    QList<int> tableOf(count, -1);
    for (int i = 0; i < count; ++i) {
        if (!core.ItemRefs[i].InSubSelect || perRow[i])
            continue;
        tableOf[i] = int(distinctSets.indexOf(sets[i]));
        if (tableOf[i] < 0) {
            tableOf[i] = int(distinctSets.size());
            distinctSets << sets[i];
        }
    }
    const QString key = Ident(QStringLiteral("#outer key"));
    // The item's text with each outer reference it reads (ks) read from the table's column
    // of that reference instead, in one pass.
    const auto readFrom = [&](const QString& text, const QList<int>& ks, const QString& table) {
        QString value;
        qsizetype at = 0;
        while (true) {
            qsizetype next = -1;
            int which = -1;
            for (int k : ks) {
                const qsizetype p = text.indexOf(outer[k], at);
                if (p >= 0 && (next < 0 || p < next)) {
                    next = p;
                    which = k;
                }
            }
            if (next < 0)
                break;
            value += QStringView(text).mid(at, next - at);
            value += table + u'.' + outerColumn(columnOf[which]);
            at = next + outer[which].size();
        }
        value += QStringView(text).mid(at);
        return value;
    };
    // With more than one set, each set is made distinct from the outer values alone, made
    // distinct once: a narrow table of fewer rows than the wide rows each set would read again.
    const QString refs = Ident(QStringLiteral("#outer refs"));
    QString refsTable;
    if (distinctSets.size() > 1) {
        QList<int> all;   // the values that the sets read
        for (const QList<int>& set : std::as_const(distinctSets))
            for (int k : set)
                if (!all.contains(k))
                    all << k;
        std::sort(all.begin(), all.end());
        refsTable = QStringLiteral(", %1 AS MATERIALIZED (SELECT DISTINCT %2 FROM %3)").arg(refs, distinctColumns(all), rows);
    }
    const QString& setSource = refsTable.isEmpty() ? rows : refs;
    QString joins;
    for (int d = 0; d < distinctSets.size(); ++d) {
        const QString table = Ident(QStringLiteral("#outer values %1").arg(d));
        // Made distinct and joined by the values as they are, texts that differ in case apart:
        // the items read each set with the collations of its columns. A DISTINCT of the few
        // columns costs the library about half of what numbering the rows of each set did. The
        // items of a set are computed once, when the set is written.
        QStringList on;
        QStringList computed;
        for (int k : distinctSets[d]) {
            computed << key + u'.' + outerColumn(k);
            on << table + u'.' + outerColumn(k) + QStringLiteral(" IS ") + rows + u'.' + outerColumn(k) + QStringLiteral(" COLLATE BINARY");
        }
        for (int i = 0; i < count; ++i) {
            if (tableOf[i] != d)
                continue;
            computed << readFrom(core.Values[i], itemTexts[i], key) + QStringLiteral(" AS ") + Ident(QStringLiteral("#s%1").arg(i));
        }
        joins += QStringLiteral(" LEFT JOIN (SELECT %1 FROM (SELECT DISTINCT %2 FROM %3) AS %4) AS %5 ON %6")
                     .arg(computed.join(QStringLiteral(", ")), distinctColumns(distinctSets[d]), setSource, key, table, on.join(QStringLiteral(" AND ")));
    }
    QStringList items;
    for (int i = 0; i < count; ++i) {
        const QString value = perRow[i]       ? readFrom(core.Values[i], itemTexts[i], rows)
                              : tableOf[i] < 0 ? rows + u'.' + Ident(QStringLiteral("#c%1").arg(i))
                                               : Ident(QStringLiteral("#outer values %1").arg(tableOf[i])) + u'.' + Ident(QStringLiteral("#s%1").arg(i));
        items << value + QStringLiteral(" AS ") + Ident(core.Columns[i].Name);
    }
    return QStringLiteral("WITH %1 AS MATERIALIZED (SELECT DISTINCT %2%3)%4 SELECT DISTINCT %5 FROM %1%6%7")
        .arg(rows, baseItems.join(QStringLiteral(", ")), core.Rest, refsTable, items.join(QStringLiteral(", ")), joins,
             order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")));
}

TQuery TTsqlSelectParser::Assemble(const TQueryParts& parts)
{
    TQuery q;
    q.Columns = parts.Cores.first().Columns;
    q.ColumnsKnown = parts.Cores.first().ColumnsKnown;
    if (parts.Cores.size() == 1) {
        const QString sortedAfter = DistinctSortedAfter(parts);
        if (!sortedAfter.isEmpty()) {
            q.Sql = sortedAfter;
            return q;
        }
        q.Sql = parts.Cores[0].Sql() + parts.OrderBy;
        if (!parts.Cores[0].Limit.isEmpty())
            q.Sql += QStringLiteral(" LIMIT ") + parts.Cores[0].Limit;
        return q;
    }
    for (int i = 0; i < parts.Cores.size(); ++i) {
        if (i > 0)
            q.Sql += u' ' + parts.Operators[i - 1] + u' ';
        if (parts.Cores[i].Limit.isEmpty())
            q.Sql += parts.Cores[i].Sql();
        else
            q.Sql += QStringLiteral("SELECT * FROM (%1 LIMIT %2)").arg(parts.Cores[i].Sql(), parts.Cores[i].Limit);
    }
    q.Sql += parts.OrderBy;
    return q;
}

TQuery TTsqlSelectParser::ForXml(const TQueryParts& parts, const TTsqlToken& at)
{
    Next();   // FOR
    Next();   // XML
    if (!AcceptWord(u"PATH"))
        Unsupported(QStringLiteral("FOR XML %1").arg(Peek().Text.toUpper()), at);
    QString row = QStringLiteral("row");
    if (AcceptSymbol(u"(")) {
        if (Peek().Kind != K::tkString)
            SyntaxError();
        row = Next().Text;
        ExpectSymbol(u")");
    }
    QString root;
    while (AcceptSymbol(u",")) {
        if (AcceptWord(u"TYPE"))
            continue;
        if (AcceptWord(u"ROOT")) {
            root = QStringLiteral("root");
            if (AcceptSymbol(u"(")) {
                if (Peek().Kind != K::tkString)
                    SyntaxError();
                root = Next().Text;
                ExpectSymbol(u")");
            }
            continue;
        }
        Unsupported(QStringLiteral("FOR XML PATH with %1").arg(Peek().Text.toUpper()), Peek());
    }
    if (parts.Cores.size() != 1)
        Unsupported(QStringLiteral("FOR XML over a set operation"), at);
    const TCore& core = parts.Cores.first();
    // Each row: its columns as elements named after them, an unnamed one as text; NULLs
    // leave their element out. The text value (.value('.')) is the texts alone.
    QStringList xml;
    QStringList text;
    for (int i = 0; i < core.Columns.size(); ++i) {
        const TColumn& c = core.Columns[i];
        const QString value = core.Values.value(i);
        if (value.isEmpty())
            Unsupported(QStringLiteral("FOR XML over *"), at);
        if (c.Name.startsWith(u'@') || c.Name.contains(u'/'))
            Unsupported(QStringLiteral("FOR XML PATH with the column name '%1'").arg(c.Name), at);
        const QString shown = c.Type == T::dtDateTime ? QStringLiteral("CONVERT('NVARCHAR(MAX)', %1, 126)").arg(value)
                                                      : QStringLiteral("SQLCAST(%1, 'NVARCHAR(MAX)')").arg(value);
        text << QStringLiteral("COALESCE(%1, '')").arg(shown);
        if (c.Name.isEmpty() || c.Name == u"text()" || c.Name == u"*")
            xml << QStringLiteral("COALESCE(XMLTEXT(%1), '')").arg(shown);
        else
            xml << QStringLiteral("COALESCE('<%1>' || XMLTEXT(%2) || '</%1>', '')").arg(c.Name, shown);
    }
    QString xmlRow = xml.join(QStringLiteral(" || "));
    if (!row.isEmpty())
        xmlRow = QStringLiteral("'<%1>' || %2 || '</%1>'").arg(row, xmlRow);
    const QString tail = core.Rest + parts.OrderBy + (core.Limit.isEmpty() ? QString() : QStringLiteral(" LIMIT ") + core.Limit);
    // The rows are concatenated in the order of the select.
    auto aggregate = [&](const QString& rowSql) {
        return QStringLiteral("SELECT group_concat(x, '') FROM (%1%2 AS x%3)").arg(core.Head, rowSql, tail);
    };
    TQuery q;
    q.Sql = aggregate(xmlRow);
    if (!root.isEmpty())
        q.Sql = QStringLiteral("SELECT '<%1>' || (%2) || '</%1>'").arg(root, q.Sql);
    q.XmlValueSql = aggregate(text.join(QStringLiteral(" || ")));
    q.Columns = {{QString(), T::dtString, {}}};
    return q;
}

TTsqlSelectParser::TCore TTsqlSelectParser::ParseCoreOrParens(TSelectTargets* targets, bool distinct)
{
    if (Peek().IsSymbol(u"(")) {
        Next();
        const TQuery inner = ParseQueryExpr(nullptr);
        ExpectSymbol(u")");
        FScopes.push_back({});
        TCore core;
        core.Head = QStringLiteral("SELECT ");
        core.Items = QStringList{QStringLiteral("*")};
        core.Columns = inner.Columns;
        core.ColumnsKnown = inner.ColumnsKnown;
        core.Rest = QStringLiteral(" FROM (") + inner.Sql + u')';
        return core;
    }
    return ParseSelectCore(targets, distinct);
}

int TTsqlSelectParser::FindFrom() const
{
    int depth = 0;
    int cases = 0;
    for (int i = FPos; i < FTok.size(); ++i) {
        const TTsqlToken& t = FTok[i];
        if (t.Kind == K::tkEnd)
            return -1;
        if (t.IsSymbol(u"(")) {
            ++depth;
        } else if (t.IsSymbol(u")")) {
            if (--depth < 0)
                return -1;
        } else if (depth == 0) {
            if (t.IsWord(u"CASE")) {
                ++cases;
                continue;
            }
            if (t.IsWord(u"END") && cases > 0) {
                --cases;
                continue;
            }
            if (cases > 0)
                continue;
            if (t.IsWord(u"FROM"))
                return i;
            if (t.IsSymbol(u";"))
                return -1;
            if (t.Kind != K::tkWord)
                continue;
            if (t.IsWord(u"WHERE") || t.IsWord(u"UNION") || t.IsWord(u"EXCEPT") || t.IsWord(u"INTERSECT") || t.IsWord(u"ORDER") ||
                t.IsWord(u"GROUP") || t.IsWord(u"HAVING") || t.IsWord(u"OPTION") || (t.IsWord(u"FOR") && FTok[i + 1].IsWord(u"XML")))
                return -1;
            if (i > FPos && !FTok[i + 1].IsSymbol(u"(") && IsStatementStart(t))
                return -1;
        }
    }
    return -1;
}

TTsqlSelectParser::TCore TTsqlSelectParser::ParseSelectCore(TSelectTargets* targets, bool distinct)
{
    ExpectWord(u"SELECT");
    TCore core;
    core.Head = QStringLiteral("SELECT ");
    if (AcceptWord(u"DISTINCT"))
        core.Head += QStringLiteral("DISTINCT ");
    else
        AcceptWord(u"ALL");
    if (PeekWord(u"TOP")) {
        const TTsqlToken& top = Next();
        FScopes.push_back({});
        if (AcceptSymbol(u"(")) {
            core.Limit = ParseExpr().Sql;
            ExpectSymbol(u")");
        } else if (Peek().Kind == K::tkNumber || Peek().Kind == K::tkVariable || Peek().Kind == K::tkParam) {
            core.Limit = ParsePrimary().Sql;
        } else {
            SyntaxError();
        }
        FScopes.pop_back();
        if (PeekWord(u"PERCENT"))
            Unsupported(QStringLiteral("TOP ... PERCENT"), top);
        if (PeekWord(u"WITH") && PeekWord(u"TIES", 1))
            Unsupported(QStringLiteral("TOP ... WITH TIES"), top);
    }
    // The sources first, so that the column list knows their tables.
    const int listPos = FPos;
    const int fromPos = FindFrom();
    FScopes.push_back({});
    QString from;
    int afterFrom = -1;
    const bool outerSwapped = std::exchange(FJoinSwapped, false);
    QList<QList<TJoinFact>> joinFacts;
    if (fromPos >= 0) {
        FPos = fromPos + 1;
        QList<QList<TJoinFact>>* const outerFacts = std::exchange(FJoinFacts, FScopes.size() == 1 ? &joinFacts : nullptr);
        const auto restore = qScopeGuard([&] { FJoinFacts = outerFacts; });
        from = QStringLiteral(" FROM ") + ParseFromList();
        afterFrom = FPos;
        FPos = listPos;
    }
    const bool outerStarOrder = std::exchange(FStarInWrittenOrder, std::exchange(FJoinSwapped, outerSwapped));
    const bool resultSet = targets != nullptr;
    distinct = distinct || core.Head.contains(u"DISTINCT");
    // The outermost select's items note the references of its own sources they read.
    const bool noteRefs = FScopes.size() == 1 && !FRefCapture && core.Head.contains(u"DISTINCT") && core.Limit.isEmpty();
    TRowKeyedItems rowKeyed;
    bool ownAggregates = false;   // an item aggregates this select's rows
    do {
        const int aggregatesBefore = FAggregateCalls;
        const int subqueryAggregatesBefore = FSubqueryAggregateCalls;
        FLastRowKeyed.reset();
        TItem item;
        if (noteRefs) {
            TRefCapture refs;
            FRefCapture = &refs;
            const auto done = qScopeGuard([this] { FRefCapture = nullptr; });   // also when the item raises
            item = ParseSelectItem(targets, resultSet, distinct);
            core.ItemRefs << refs;
        } else {
            item = ParseSelectItem(targets, resultSet, distinct);
        }
        if (FLastRowKeyed && FLastRowKeyed->Sql == item.Value && item.Columns.size() == 1)
            rowKeyed.append({int(core.Values.size()), *FLastRowKeyed});
        FLastRowKeyed.reset();
        ownAggregates = ownAggregates || FAggregateCalls - aggregatesBefore > FSubqueryAggregateCalls - subqueryAggregatesBefore;
        core.Items << item.Sql;
        core.Columns << item.Columns;
        core.ColumnsKnown = core.ColumnsKnown && item.ColumnsKnown;
        core.Values << item.Value;
        core.Aggregates << FAggregateCalls - aggregatesBefore;
        for (int i = 1; i < item.Columns.size(); ++i) {
            core.Values << QString();
            core.Aggregates << 0;
        }
    } while (AcceptSymbol(u","));
    if (PeekWord(u"INTO")) {
        const TTsqlToken& into = Next();
        if (!targets)
            Unsupported(QStringLiteral("SELECT INTO here"), into);
        targets->Into = ReadTableName();
        targets->IntoTemp = targets->Into.startsWith(u'#');
    }
    FStarInWrittenOrder = outerStarOrder;
    if (fromPos >= 0) {
        if (FPos != fromPos)
            SyntaxError();
        FPos = afterFrom;
    }
    QString nullRejected;
    if (PeekWord(u"WHERE") && !from.isEmpty()) {
        ++FPos;
        nullRejected = NullRejectedQualifier();
        --FPos;
        if (!nullRejected.isEmpty())
            from = InnerJoined(from, nullRejected);
    }
    if (!joinFacts.isEmpty())
        core.EqualColumns = EqualColumns(joinFacts, nullRejected);
    core.Rest = from;
    core.From = from;
    if (AcceptWord(u"WHERE")) {
        core.Where = ParseWhere();
        core.Rest += QStringLiteral(" WHERE ") + core.Where.Sql;
        NoteTempIndexes(core.Where.OuterEqualities);
    }
    if (PeekWord(u"GROUP") && PeekWord(u"BY", 1)) {
        Next();
        Next();
        if (PeekWord(u"ALL"))
            Unsupported(QStringLiteral("GROUP BY ALL"), Peek());
        QStringList groups;
        const bool outer = std::exchange(FQualifyColumns, true);
        do
            groups << Ordered(ParseExpr());
        while (AcceptSymbol(u","));
        FQualifyColumns = outer;
        core.GroupByAt = core.Rest.size();
        core.Rest += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    }
    if (AcceptWord(u"HAVING")) {
        core.Having = true;
        const bool outer = std::exchange(FQualifyColumns, true);
        core.Rest += QStringLiteral(" HAVING ") + ParseExpr().Sql;
        FQualifyColumns = outer;
    }
    // Only where the rows' order is the ORDER BY's: without one the library's order is the
    // plan's, which another join may change (and with it what TOP keeps or a caller reads first).
    if (!ownAggregates && PeekWord(u"ORDER") && PeekWord(u"BY", 1))
        JoinRowKeyed(core, rowKeyed, from.size());
    NoteRowKey(core);
    return core;   // the scope stays open for ORDER BY (ParseQueryParts closes it)
}

void TTsqlSelectParser::NoteTempIndexes(const QList<TOuterEquality>& AEqualities)
{
    QList<TTempIndex> made;
    for (const TOuterEquality& q : AEqualities) {
        auto it = std::find_if(made.begin(), made.end(),
                               [&](const TTempIndex& x) { return x.Table.compare(q.Table, Qt::CaseInsensitive) == 0; });
        if (it == made.end())
            it = made.insert(made.end(), TTempIndex{q.Table, {}});
        if (!it->Columns.contains(q.Column, Qt::CaseInsensitive))
            it->Columns << q.Column;
    }
    for (TTempIndex& x : made) {
        // Equalities alone: any order serves, one order for every sub-select.
        std::sort(x.Columns.begin(), x.Columns.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        const bool known = std::any_of(FTempIndexes.cbegin(), FTempIndexes.cend(), [&](const TTempIndex& y) {
            return y.Table.compare(x.Table, Qt::CaseInsensitive) == 0 && y.Columns.join(u',').compare(x.Columns.join(u','), Qt::CaseInsensitive) == 0;
        });
        if (!known)
            FTempIndexes << x;
    }
}

TTsqlSelectParser::TItem TTsqlSelectParser::StarItem(const QString& qualifier)
{
    TItem item;
    const QList<TSource> sources = FScopes.empty() ? QList<TSource>() : FScopes.back();
    QStringList parts;
    bool expanded = false;   // an applied source's columns must be written out
    bool found = false;
    for (const TSource& s : sources) {
        const QString name = s.Alias.isEmpty() ? s.Table : s.Alias;
        if (!qualifier.isEmpty() && name.compare(qualifier, Qt::CaseInsensitive) != 0)
            continue;
        found = true;
        bool known = false;
        const QList<TColumn> columns = SourceColumns(s, known);
        item.Columns << columns;
        item.ColumnsKnown = item.ColumnsKnown && known;
        if (s.Expressions.isEmpty()) {
            parts << (name.isEmpty() ? QStringLiteral("*") : Ident(name) + QStringLiteral(".*"));
            continue;
        }
        expanded = true;
        for (const TColumn& c : columns)
            parts << s.Expressions.value(c.Name.toLower()) + QStringLiteral(" AS ") + Ident(c.Name);
    }
    if (!found && !qualifier.isEmpty()) {
        QString q = qualifier;
        if (!FRenameFrom.isEmpty() && q.toLower() == FRenameFrom)
            q = QStringLiteral("#u");
        item.Sql = Ident(q) + QStringLiteral(".*");
        item.ColumnsKnown = false;
        return item;
    }
    if (sources.isEmpty())
        SyntaxError();
    item.Sql = expanded || !qualifier.isEmpty() || FStarInWrittenOrder ? parts.join(QStringLiteral(", ")) : QStringLiteral("*");
    return item;
}

TTsqlSelectParser::TItem TTsqlSelectParser::ParseSelectItem(TSelectTargets* targets, bool resultSet, bool distinct)
{
    const TTsqlToken& t = Peek();
    if (t.IsSymbol(u"*")) {
        Next();
        return StarItem(QString());
    }
    // t.* and dbo.t.*
    for (int i = 0; IsNameToken(Peek(i)) && Peek(i + 1).IsSymbol(u"."); i += 2)
        if (Peek(i + 2).IsSymbol(u"*")) {
            const QString qualifier = Peek(i).Text;
            FPos += i + 3;
            return StarItem(qualifier);
        }
    TItem item;
    if (t.Kind == K::tkVariable && (Peek(1).IsSymbol(u"=") || Peek(1).IsSymbol(u"+=") || Peek(1).IsSymbol(u"-=") ||
                                    Peek(1).IsSymbol(u"*=") || Peek(1).IsSymbol(u"/="))) {
        if (!targets)
            Unsupported(QStringLiteral("A variable assigned in a sub-select"), t);
        Next();
        const QString op = Next().Text;
        targets->Variables << t.Text;
        // The server assigns for every row in turn, so that @s += x over the rows collects them.
        FAssigned.insert(t.Text.toLower());
        TExpr value = ParseExpr();
        if (op.size() == 2)
            value = Arithmetic(Variable(t.Text), op[0], value);
        item.Sql = item.Value =
            QStringLiteral("SetBatchVariable(%1, %2)").arg(Literal(t.Text.toLower()), Converted(t.Text, value).Sql);
        item.Columns = {{QString(), value.Type, value.Declared}};
        return item;
    }
    QString alias;
    bool named = false;
    TExpr e;
    if ((IsNameToken(t) && Peek(1).IsSymbol(u"=") && !t.Is(kwReserved)) ||
        (t.Kind == K::tkString && Peek(1).IsSymbol(u"="))) {
        Next();
        Next();
        e = ParseExpr();
        alias = t.Text;
        named = true;
    } else {
        e = ParseExpr();
        if (AcceptWord(u"AS")) {
            const TTsqlToken& a = Next();
            if (!IsNameToken(a) && a.Kind != K::tkString)
                SyntaxError();
            alias = a.Text;
            named = true;
        } else if (IsAliasToken(Peek()) || Peek().Kind == K::tkString) {
            alias = Next().Text;
            named = true;
        }
    }
    // Named as written: a column by its name in the query (the library would spell it as
    // its source does), an unnamed expression of a result set with no name at all.
    bool spelled = false;
    if (!named && !e.Name.isEmpty()) {
        alias = e.Name;
        named = true;
        // Through a turned-round join the library may see the column through a nested
        // source that renames its duplicates: the name is written out.
        spelled = e.Name == e.SourceName && !FStarInWrittenOrder;
    }
    // DISTINCT tells texts apart as comparisons do.
    if (distinct && Ordered(e) != e.Sql) {
        e.Sql = Ordered(e);
        spelled = false;
    }
    item.Value = e.Sql;
    item.Sql = (named && !spelled) || (!named && resultSet) ? e.Sql + QStringLiteral(" AS ") + Ident(alias) : e.Sql;
    item.Columns = {{alias, e.Type, e.Declared}};
    return item;
}

QString TTsqlSelectParser::ParseFromList()
{
    QStringList parts;
    do
        parts << ParseJoinChain();
    while (AcceptSymbol(u","));
    return parts.join(QStringLiteral(", "));
}

TTsqlSelectParser::TJoin TTsqlSelectParser::PeekJoin(int& length) const
{
    auto w = [&](int i, const char16_t* word) { return Peek(i).IsWord(word); };
    length = 0;
    if (w(0, u"JOIN")) {
        length = 1;
        return TJoin::Inner;
    }
    if (w(0, u"INNER") && w(1, u"JOIN")) {
        length = 2;
        return TJoin::Inner;
    }
    if (w(0, u"CROSS") && w(1, u"JOIN")) {
        length = 2;
        return TJoin::Cross;
    }
    if (w(0, u"CROSS") && w(1, u"APPLY")) {
        length = 2;
        return TJoin::CrossApply;
    }
    if (w(0, u"OUTER") && w(1, u"APPLY")) {
        length = 2;
        return TJoin::OuterApply;
    }
    for (auto [word, kind] : {std::pair{u"LEFT", TJoin::Left}, std::pair{u"RIGHT", TJoin::Right}, std::pair{u"FULL", TJoin::Full}}) {
        if (!w(0, word))
            continue;
        if (w(1, u"JOIN")) {
            length = 2;
            return kind;
        }
        if (w(1, u"OUTER") && w(2, u"JOIN")) {
            length = 3;
            return kind;
        }
    }
    if ((w(0, u"LOOP") || w(0, u"HASH") || w(0, u"MERGE")) && w(1, u"JOIN")) {
        length = 2;
        return TJoin::Inner;
    }
    return TJoin::None;
}

QString TTsqlSelectParser::JoinText(TJoin j)
{
    switch (j) {
    case TJoin::Left: return QStringLiteral(" LEFT JOIN ");
    case TJoin::Right: return QStringLiteral(" RIGHT JOIN ");
    case TJoin::Full: return QStringLiteral(" FULL JOIN ");
    case TJoin::Cross:
    case TJoin::CrossApply: return QStringLiteral(" CROSS JOIN ");
    case TJoin::OuterApply: return QStringLiteral(" LEFT JOIN ");
    default: return QStringLiteral(" JOIN ");
    }
}

namespace {
QString PlainSourceQualifier(const QString& ASource);
}   // namespace

QString TTsqlSelectParser::ParseJoinChain()
{
    // The selects read within this chain (sub-selects, derived tables) note no facts of it.
    QList<QList<TJoinFact>>* const chains = std::exchange(FJoinFacts, nullptr);
    const auto restore = qScopeGuard([&] { FJoinFacts = chains; });
    QList<TJoinFact> facts;
    const auto noted = [&] {
        if (chains)
            chains->append(facts);
    };
    QString left = ParsePrimarySource();
    bool joined = false;   // left holds more than its first source
    while (true) {
        int length = 0;
        const TJoin j = PeekJoin(length);
        if (j == TJoin::None) {
            noted();
            return left;
        }
        const TTsqlToken& at = Peek();
        FPos += length;
        if (j == TJoin::Cross) {
            left += JoinText(j) + ParsePrimarySource();
            joined = true;
            facts.append({j, {}, {}});
            continue;
        }
        if (j == TJoin::CrossApply || j == TJoin::OuterApply) {
            left += JoinText(j) + ParseApplySource(at);
            if (j == TJoin::OuterApply)
                left += QStringLiteral(" ON 1");
            joined = true;
            facts.append({j, {}, {}});
            continue;
        }
        TJoinRightShape shape;
        const QString right = ParseJoinRight(&shape);
        ExpectWord(u"ON");
        const int onFrom = FPos;
        const QString on = ParseExpr().Sql;
        if (chains)
            facts.append({j, shape.Joins == 0 ? PlainSourceQualifier(right) : QString(), OnEqualities(onFrom, FPos)});
        const QString inTurn = j == TJoin::Left ? LeftJoinsInTurn(shape, on, onFrom, FPos) : QString();
        if (!inTurn.isEmpty())
            left += inTurn;
        else if (j == TJoin::Right)
            left = RightJoinAsLeft(left, !joined, right, on);
        else
            left += JoinText(j) + right + QStringLiteral(" ON ") + on;
        joined = true;
    }
}

namespace {

// The name a source is qualified by: its alias, else its table; empty for anything but a
// plain table with or without an alias.
QString PlainSourceQualifier(const QString& ASource)
{
    static const QRegularExpression plain(QStringLiteral(R"(^"?[A-Za-z_][A-Za-z0-9_]*"?(?: AS ("?[A-Za-z_][A-Za-z0-9_]*"?))?$)"));
    const QRegularExpressionMatch m = plain.match(ASource);
    if (!m.hasMatch())
        return QString();
    QString name = m.hasCaptured(1) ? m.captured(1) : ASource;
    if (name.startsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

}   // namespace

bool TTsqlSelectParser::QualifiedEqualities(int AFrom, int ATo, QList<std::pair<QString, QString>>& APairs) const
{
    // q . a = r . b, then AND and the next term: seven tokens a term, eight with its AND.
    const auto name = [this](int i) { return IsNameToken(FTok[i]); };
    const auto dot = [this](int i) { return FTok[i].IsSymbol(u"."); };
    int i = AFrom;
    while (true) {
        if (i + 7 > ATo || !name(i) || !dot(i + 1) || !name(i + 2) || !FTok[i + 3].IsSymbol(u"=") || !name(i + 4) || !dot(i + 5) ||
            !name(i + 6))
            return false;
        APairs.append({FTok[i].Text, FTok[i + 4].Text});
        i += 7;
        if (i == ATo)
            return true;
        if (!FTok[i].IsWord(u"AND"))
            return false;
        ++i;
    }
}

QList<std::pair<QString, QString>> TTsqlSelectParser::OnEqualities(int AFrom, int ATo)
{
    QList<std::pair<QString, QString>> pairs;
    const auto column = [this](int i) { return (FTok[i].Text + u'.' + FTok[i + 2].Text).toLower(); };
    // The kind of the column at token i, as the ON just read resolved it (ColumnExpr's notes
    // of the last reference kept as they were).
    const auto kind = [this](int i) {
        const TColumnRef last = FLastColumn;
        const int innermost = FInnermostRef;
        const T type = ColumnExpr(FTok[i].Text, FTok[i + 2].Text).Type;
        FLastColumn = last;
        FInnermostRef = innermost;
        return type;
    };
    const auto wholeNumbers = [&](int a, int b) {
        const T type = kind(a);
        return (type == T::dtInteger || type == T::dtInt64) && kind(b) == type;
    };
    // The AND terms outside parentheses and CASE; an OR there makes them no conjunction.
    int depth = 0, start = AFrom;
    for (int i = AFrom; i <= ATo; ++i) {
        const bool end = i == ATo;
        if (!end) {
            const TTsqlToken& t = FTok[i];
            if (t.IsSymbol(u"(") || t.IsWord(u"CASE"))
                ++depth;
            else if (t.IsSymbol(u")") || t.IsWord(u"END"))
                --depth;
            else if (depth == 0 && t.IsWord(u"OR"))
                return {};
            if (depth != 0 || !t.IsWord(u"AND"))
                continue;
        }
        const int n = start;
        if (i - n == 7 && IsNameToken(FTok[n]) && FTok[n + 1].IsSymbol(u".") && IsNameToken(FTok[n + 2]) && FTok[n + 3].IsSymbol(u"=") &&
            IsNameToken(FTok[n + 4]) && FTok[n + 5].IsSymbol(u".") && IsNameToken(FTok[n + 6]) && wholeNumbers(n, n + 4))
            pairs.append({column(n), column(n + 4)});
        start = i + 1;
    }
    return pairs;
}

QList<std::pair<QString, QString>> TTsqlSelectParser::EqualColumns(const QList<QList<TJoinFact>>& AChains, const QString& ANullRejected)
{
    QList<std::pair<QString, QString>> equal;
    const auto reads = [](const std::pair<QString, QString>& APair, const QString& AQualifier) {
        const QString prefix = AQualifier.toLower() + u'.';
        return APair.first.startsWith(prefix) || APair.second.startsWith(prefix);
    };
    for (const QList<TJoinFact>& chain : AChains) {
        if (std::any_of(chain.begin(), chain.end(), [](const TJoinFact& f) { return f.Kind == TJoin::Right || f.Kind == TJoin::Full; }))
            continue;
        for (qsizetype i = 0; i < chain.size(); ++i) {
            const TJoinFact& f = chain[i];
            bool holds = f.Kind == TJoin::Inner;
            if (f.Kind == TJoin::Left && !f.Right.isEmpty()) {
                // Null on its right side, a row would fail the later test and not be yielded.
                holds = f.Right.compare(ANullRejected, Qt::CaseInsensitive) == 0;
                for (qsizetype later = i + 1; later < chain.size() && !holds; ++later)
                    if (chain[later].Kind == TJoin::Inner)
                        for (const auto& pair : chain[later].Equal)
                            holds = holds || reads(pair, f.Right);
            }
            if (holds)
                equal << f.Equal;
        }
    }
    return equal;
}

QString TTsqlSelectParser::LeftJoinsInTurn(const TJoinRightShape& AShape, const QString& AOn, int AOnFrom, int AOnTo) const
{
    if (AShape.Joins != 1 || AShape.Turned.isEmpty())
        return QString();
    const QString r = PlainSourceQualifier(AShape.Source), x = PlainSourceQualifier(AShape.Turned);
    if (r.isEmpty() || x.isEmpty() || r.compare(x, Qt::CaseInsensitive) == 0)
        return QString();
    const auto is = [](const QString& AName, const QString& AQualifier) { return AName.compare(AQualifier, Qt::CaseInsensitive) == 0; };
    QList<std::pair<QString, QString>> outer, inner;
    if (!QualifiedEqualities(AOnFrom, AOnTo, outer) || !QualifiedEqualities(AShape.OnFrom, AShape.OnTo, inner))
        return QString();
    for (const auto& [a, b] : outer)
        if (is(a, r) || is(b, r))
            return QString();
    bool readsX = false;
    for (const auto& [a, b] : inner) {
        if (!(is(a, r) || is(a, x)) || !(is(b, r) || is(b, x)))
            return QString();
        readsX = readsX || is(a, x) || is(b, x);
    }
    if (!readsX)
        return QString();
    const QString left = JoinText(TJoin::Left);
    return left + AShape.Turned + QStringLiteral(" ON ") + AOn + left + AShape.Source + QStringLiteral(" ON ") + AShape.TurnedOn;
}

QString TTsqlSelectParser::RightJoinAsLeft(const QString& ALeft, bool AGrouped, const QString& ARight, const QString& AOn)
{
    FJoinSwapped = true;
    return ARight + JoinText(TJoin::Left) + (AGrouped ? ALeft : u'(' + ALeft + u')') + QStringLiteral(" ON ") + AOn;
}

QString TTsqlSelectParser::NullRejectedQualifier() const
{
    if (!IsNameToken(Peek()) || !Peek(1).IsSymbol(u".") || !IsNameToken(Peek(2)) || !Peek(3).IsWord(u"IN") || !Peek(4).IsSymbol(u"("))
        return QString();
    // No OR outside parentheses up to the end of the clause: the closing parenthesis of an
    // enclosing sub-select, or the end of the text (what follows the clause only makes the
    // test stricter).
    int depth = 0;
    for (int i = 4; FPos + i < int(FTok.size()); ++i) {
        const TTsqlToken& t = Peek(i);
        if (t.Kind == TTsqlTokenKind::tkEnd || t.IsSymbol(u";"))
            break;
        if (t.IsSymbol(u"("))
            ++depth;
        else if (t.IsSymbol(u")") && --depth < 0)
            break;
        else if (depth == 0 && t.IsWord(u"OR"))
            return QString();
    }
    return Peek().Text;
}

QString TTsqlSelectParser::InnerJoined(const QString& AFrom, const QString& AQualifier)
{
    static const QString leftJoin = QStringLiteral(" LEFT JOIN ");
    int found = -1, depth = 0;
    bool quoted = false;
    for (int i = 0; i < AFrom.size(); ++i) {
        const QChar c = AFrom[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && c == u' ' && QStringView(AFrom).mid(i).startsWith(leftJoin)) {
            // "LEFT JOIN t ON" or "LEFT JOIN t AS q ON": one source, named as the WHERE names it.
            const QStringList words = AFrom.mid(i + leftJoin.size()).section(QStringLiteral(" ON "), 0, 0).split(u' ');
            const bool named = (words.size() == 1 && words[0].compare(AQualifier, Qt::CaseInsensitive) == 0) ||
                               (words.size() == 3 && words[1] == QLatin1String("AS") && words[2].compare(AQualifier, Qt::CaseInsensitive) == 0);
            if (named && !words[0].startsWith(u'(')) {
                if (found >= 0)
                    return AFrom;   // named twice: left as written
                found = i;
            }
        }
    }
    if (found < 0)
        return AFrom;
    return AFrom.left(found) + QStringLiteral(" JOIN ") + AFrom.mid(found + leftJoin.size());
}

QString TTsqlSelectParser::ParseJoinRight(TJoinRightShape* AShape)
{
    const TNestingGuard nesting = Nesting();
    QString r = ParsePrimarySource();
    if (AShape)
        *AShape = {0, r, {}, {}, 0, 0};
    while (true) {
        int length = 0;
        const TJoin j = PeekJoin(length);
        if (j == TJoin::None || j == TJoin::Cross || j == TJoin::CrossApply || j == TJoin::OuterApply)
            return r;
        FPos += length;
        TJoinRightShape innerShape;
        const QString inner = ParseJoinRight(&innerShape);
        ExpectWord(u"ON");
        const int onFrom = FPos;
        const QString on = ParseExpr().Sql;
        if (AShape) {
            if (AShape->Joins == 0 && j == TJoin::Right && innerShape.Joins == 0) {
                AShape->Turned = inner;
                AShape->TurnedOn = on;
                AShape->OnFrom = onFrom;
                AShape->OnTo = FPos;
            }
            ++AShape->Joins;
        }
        // r is one source, or a join already in parentheses.
        r = u'(' + (j == TJoin::Right ? RightJoinAsLeft(r, true, inner, on) : r + JoinText(j) + inner + QStringLiteral(" ON ") + on) + u')';
    }
}

QStringList TTsqlSelectParser::ReadColumnList()
{
    QStringList names;
    if (!AcceptSymbol(u"("))
        return names;
    do {
        if (!IsNameToken(Peek()))
            SyntaxError();
        names << Next().Text;
    } while (AcceptSymbol(u","));
    ExpectSymbol(u")");
    return names;
}

QList<QStringList> TTsqlSelectParser::ParseValuesRows(QList<TColumn>& columns)
{
    QList<QStringList> rows;
    do {
        ExpectSymbol(u"(");
        QStringList row;
        do {
            const TExpr e = ParseExpr();
            if (rows.isEmpty())
                columns.append({QString(), e.Type, e.Declared});
            row << e.Sql;
        } while (AcceptSymbol(u","));
        ExpectSymbol(u")");
        if (!rows.isEmpty() && row.size() != rows.first().size())
            TsqlRaise(dbeGeneral, QStringLiteral("All the rows of a table value constructor must have the same number of values"), Peek(), FTag);
        rows << row;
    } while (AcceptSymbol(u","));
    return rows;
}

QString TTsqlSelectParser::ParseApplySource(const TTsqlToken& at)
{
    if (!Peek().IsSymbol(u"(")) {
        const QStringList parts = ReadDottedName();
        if (!Peek().IsSymbol(u"("))
            Unsupported(QStringLiteral("APPLY over a table"), at);
        return FunctionSource(parts.last(), true);
    }
    // APPLY over a sub-select or VALUES: its rows for each row on the left, as a JSON array
    // that the library's json_each takes apart; the argument may refer to that row.
    Next();
    QList<TColumn> columns;
    QString rows;
    if (AcceptWord(u"VALUES")) {
        QStringList arrays;
        for (const QStringList& row : ParseValuesRows(columns))
            arrays << QStringLiteral("json_array(") + row.join(QStringLiteral(", ")) + u')';
        rows = QStringLiteral("json_array(") + arrays.join(QStringLiteral(", ")) + u')';
    } else if (PeekWord(u"SELECT") || PeekWord(u"WITH")) {
        const TQuery q = ParseSelectStatement(nullptr);
        columns = q.Columns;
        QStringList names;
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].Name.isEmpty())
                TsqlRaise(dbeGeneral, QStringLiteral("No column name was specified for column %1 of the applied select").arg(i + 1), at, FTag);
            names << Ident(columns[i].Name);
        }
        if (!q.ColumnsKnown)
            Unsupported(QStringLiteral("APPLY over a select whose columns are not known"), at);
        rows = QStringLiteral("(SELECT json_group_array(json_array(%1)) FROM (%2))").arg(names.join(QStringLiteral(", ")), q.Sql);
    } else {
        SyntaxError();
    }
    ExpectSymbol(u")");
    const QString alias = ReadAlias();
    if (alias.isEmpty())
        SyntaxError();
    const QStringList names = ReadColumnList();
    if (!names.isEmpty() && names.size() != columns.size())
        TsqlRaise(dbeGeneral, QStringLiteral("'%1' has fewer or more columns than were specified in the column list").arg(alias), at, FTag);
    TSource s;
    s.Alias = alias;
    s.Derived = true;
    s.ColumnsKnown = true;
    for (int i = 0; i < columns.size(); ++i) {
        if (!names.isEmpty())
            columns[i].Name = names[i];
        if (columns[i].Name.isEmpty())
            TsqlRaise(dbeGeneral, QStringLiteral("No column name was specified for column %1 of '%2'").arg(i + 1).arg(alias), at, FTag);
        s.Expressions.insert(columns[i].Name.toLower(), QStringLiteral("json_extract(%1.value, '$[%2]')").arg(Ident(alias)).arg(i));
    }
    s.Columns = columns;
    AddSource(s);
    return QStringLiteral("json_each(%1) AS %2").arg(rows, Ident(alias));
}

QString TTsqlSelectParser::FunctionSource(const QString& name, bool applied)
{
    ExpectSymbol(u"(");
    QStringList args;
    if (!Peek().IsSymbol(u")"))
        do
            args << ParseExpr().Sql;
        while (AcceptSymbol(u","));
    ExpectSymbol(u")");
    QString sql = Ident(name) + u'(' + args.join(QStringLiteral(", ")) + u')';
    // Outside APPLY the arguments name no other source; as a sub-select the function may
    // stand on the right of a RIGHT or FULL JOIN, where the library cannot give it its
    // arguments as constraints.
    if (!applied)
        sql = QStringLiteral("(SELECT * FROM %1)").arg(sql);
    const QString alias = ReadAlias();
    if (!alias.isEmpty())
        sql += QStringLiteral(" AS ") + Ident(alias);
    TSource s;
    s.Alias = alias.isEmpty() ? name : alias;
    s.Derived = true;
    s.Columns = FunctionColumns(name, s.ColumnsKnown);
    AddSource(s);
    return sql;
}

bool TTsqlSelectParser::SkipHints()
{
    bool any = false;
    while (true) {
        int at = 0;
        if (PeekWord(u"WITH") && Peek(1).IsSymbol(u"("))
            at = 1;
        else if (!Peek().IsSymbol(u"("))
            return any;
        const TTsqlToken& first = Peek(at + 1);
        if (!(first.Kind == K::tkWord && first.Is(kwTableHint)))
            return any;
        if (at == 0 && first.IsWord(u"INDEX"))
            return any;   // a column list, as in INSERT INTO T (Index, ...)
        FPos += at;
        const int open = FPos;
        SkipParens();
        for (int i = open + 1; i < FPos - 1; ++i)
            if (FTok[i].Kind == K::tkWord && FTok[i].Is(kwWriteLockHint))
                FWriteLock = true;
        any = true;
    }
}

QString TTsqlSelectParser::ReadAlias()
{
    if (AcceptWord(u"AS")) {
        const TTsqlToken& a = Next();
        if (!IsNameToken(a))
            SyntaxError();
        return a.Text;
    }
    if (IsAliasToken(Peek()) && !PeekWord(u"LOOP") && !PeekWord(u"HASH"))
        return Next().Text;
    return {};
}

QString TTsqlSelectParser::DerivedSource(const TTsqlToken& at)
{
    ExpectSymbol(u"(");
    TSource s;
    s.Derived = true;
    s.ColumnsKnown = true;
    QString rows;
    std::optional<TCore> grouped;
    if (AcceptWord(u"VALUES")) {
        QStringList values;
        for (const QStringList& row : ParseValuesRows(s.Columns))
            values << u'(' + row.join(QStringLiteral(", ")) + u')';
        rows = QStringLiteral("VALUES ") + values.join(QStringLiteral(", "));
    } else {
        // a derived table has its own scope
        const TQuery inner = ParseSelectStatement(nullptr);
        grouped = std::exchange(FLastGrouped, std::nullopt);
        s.Columns = inner.Columns;
        s.ColumnsKnown = inner.ColumnsKnown;
        rows = inner.Sql;
    }
    ExpectSymbol(u")");
    s.Alias = ReadAlias();
    const QStringList names = ReadColumnList();
    QString sql;
    if (!names.isEmpty()) {
        if (s.ColumnsKnown && names.size() != s.Columns.size())
            TsqlRaise(dbeGeneral, QStringLiteral("'%1' has fewer or more columns than were specified in the column list").arg(s.Alias), at, FTag);
        s.Columns.resize(names.size());
        for (int i = 0; i < names.size(); ++i)
            s.Columns[i].Name = names[i];
        s.ColumnsKnown = true;
        sql = Renamed(names, rows.startsWith(u"VALUES") ? rows : QStringLiteral("SELECT * FROM (") + rows + u')');
    } else if (rows.startsWith(u"VALUES")) {
        TsqlRaise(dbeGeneral, QStringLiteral("A table value constructor needs the names of its columns"), at, FTag);
    } else {
        sql = u'(' + rows + u')';
    }
    if (!s.Alias.isEmpty())
        sql += QStringLiteral(" AS ") + Ident(s.Alias);
    AddSource(s);
    if (names.isEmpty())
        FPivotCandidate = std::move(grouped);
    return sql;
}

QString TTsqlSelectParser::ParsePrimarySource()
{
    const TNestingGuard nesting = Nesting();
    const TTsqlToken& start = Peek();
    QString sql;
    FPivotCandidate.reset();
    if (start.IsSymbol(u"(")) {
        if (PeekWord(u"SELECT", 1) || PeekWord(u"WITH", 1) || PeekWord(u"VALUES", 1) || Peek(1).IsSymbol(u"(")) {
            sql = DerivedSource(start);
        } else {
            Next();
            sql = u'(' + ParseJoinChain() + u')';
            ExpectSymbol(u")");
        }
    } else if (start.Kind == K::tkVariable) {
        Next();
        const QString table = u'@' + start.Text;
        sql = Ident(table);
        SkipHints();
        const QString alias = ReadAlias();
        if (!alias.isEmpty())
            sql += QStringLiteral(" AS ") + Ident(alias);
        AddSource(alias, table);
    } else {
        if (start.IsWord(u"OPENXML") || start.IsWord(u"OPENQUERY") || start.IsWord(u"OPENROWSET") || start.IsWord(u"OPENJSON"))
            Unsupported(start.Text.toUpper(), start);
        const QStringList parts = ReadDottedName();
        if (Peek().IsSymbol(u"(") && !SkipHintsAhead())
            return FunctionSource(parts.last(), false);
        if (parts.size() >= 4 && !parts[parts.size() - 4].isEmpty()) {
            // A table of a linked server's database: the batch opens that database when it runs.
            sql = LinkedTable(parts, start);
            SkipHints();
            const QString alias = ReadAlias();
            SkipHints();
            if (!alias.isEmpty())
                sql += QStringLiteral(" AS ") + Ident(alias);
            TSource s;
            s.Alias = alias.isEmpty() ? parts.last() : alias;
            s.Derived = true;   // its columns are not the local catalogue's
            AddSource(s);
            if (PeekWord(u"PIVOT") || PeekWord(u"UNPIVOT") || PeekWord(u"TABLESAMPLE"))
                Unsupported(Peek().Text.toUpper() + QStringLiteral(" of a linked server's table"), Peek());
            return sql;
        }
        const QString table = TableName(parts, start);
        // A CTE named like a table: dbo.X, and X inside the CTE's own first part, are the table.
        const auto cte = FCtes.constFind(table.toLower());
        const bool ctePart = cte != FCtes.constEnd();
        const bool realTable = ctePart && (parts.size() > 1 || table.toLower() == FCteAnchor);
        SkipHints();
        QString alias = ReadAlias();
        SkipHints();
        if (realTable)
            sql = QStringLiteral("main.") + Ident(table);
        else
            sql = Ident(table);
        // The target of UPDATE/DELETE ... FROM, by its alias or its table name.
        const bool isTarget = !FRenameFrom.isEmpty() && !FTargetSeen &&
                              (alias.toLower() == FRenameFrom || table.toLower() == FRenameFrom);
        if (isTarget) {
            FTargetSeen = true;
            FTargetTable = table;
            if (alias.isEmpty())
                alias = QStringLiteral("#u");   // apart from the statement's own target
            else
                FRenameFrom.clear();   // its alias already keeps it apart
            FTargetAlias = alias;
        }
        if (!alias.isEmpty())
            sql += QStringLiteral(" AS ") + Ident(alias);
        if (ctePart && !realTable) {
            TSource s;
            s.Alias = alias.isEmpty() ? table : alias;
            s.Derived = true;
            s.Columns = cte->Columns;
            s.ColumnsKnown = cte->ColumnsKnown;
            AddSource(s);
        } else {
            AddSource(alias, table);
        }
    }
    if (PeekWord(u"PIVOT"))
        sql = ParsePivot(sql, Peek());
    if (PeekWord(u"UNPIVOT"))
        Unsupported(QStringLiteral("UNPIVOT"), Peek());
    if (PeekWord(u"TABLESAMPLE"))
        Unsupported(QStringLiteral("TABLESAMPLE"), Peek());
    return sql;
}

QString TTsqlSelectParser::ParsePivot(const QString& sourceSql, const TTsqlToken& at)
{
    Next();
    ExpectSymbol(u"(");
    if (!IsNameToken(Peek()))
        SyntaxError();
    const QString aggregate = Next().Text.toUpper();
    if (!(aggregate == u"SUM" || aggregate == u"MIN" || aggregate == u"MAX" || aggregate == u"AVG" || aggregate == u"COUNT"))
        Unsupported(QStringLiteral("PIVOT with the aggregate %1").arg(aggregate), at);
    ExpectSymbol(u"(");
    const TExpr value = ParseExpr();
    ExpectSymbol(u")");
    ExpectWord(u"FOR");
    const QStringList forParts = ReadDottedName();
    const TExpr key = ColumnExpr(QualifierOf(forParts, false), forParts.last());
    ExpectWord(u"IN");
    ExpectSymbol(u"(");
    QStringList keys;
    do {
        const TTsqlToken& k = Next();
        if (!(IsNameToken(k) || k.Kind == K::tkNumber || k.Kind == K::tkString))
            SyntaxError();
        keys << k.Text;
    } while (AcceptSymbol(u","));
    ExpectSymbol(u")");
    ExpectSymbol(u")");
    const QString alias = ReadAlias();
    if (alias.isEmpty())
        SyntaxError();
    // The pivot groups by every other column of its source.
    const TSource source = FScopes.back().takeLast();
    bool known = false;
    const QList<TColumn> columns = SourceColumns(source, known);
    if (!known)
        Unsupported(QStringLiteral("PIVOT over a source whose columns the engine cannot see"), at);
    TSource pivot;
    pivot.Alias = alias;
    pivot.Derived = true;
    pivot.ColumnsKnown = true;
    QStringList groups;
    for (const TColumn& c : columns) {
        if (c.Name.compare(value.Name, Qt::CaseInsensitive) == 0 || c.Name.compare(key.Name, Qt::CaseInsensitive) == 0)
            continue;
        groups << Ident(c.Name);
        pivot.Columns << c;
    }
    QStringList items = groups;
    const T type = aggregate == u"COUNT" ? T::dtInteger : value.Type;
    // A key is written as a name and compared as a value of the column's kind.
    const auto condition = [&key](const QString& AKeySql, const QString& k) {
        bool number = false;
        k.toDouble(&number);
        if (IsNumeric(key.Type) && number)
            return AKeySql + QStringLiteral(" = ") + k;
        if (key.Type == T::dtDateTime)
            return AKeySql + QStringLiteral(" = CONVERT('DATETIME', ") + Literal(k) + u')';
        if (key.Type == T::dtString)
            return AKeySql + QStringLiteral(" = ") + Literal(k) + QStringLiteral(" COLLATE NOCASE");
        return QStringLiteral("SQLCAST(%1, 'NVARCHAR(MAX)') = %2 COLLATE NOCASE").arg(AKeySql, Literal(k));
    };
    for (const QString& k : std::as_const(keys)) {
        items << QStringLiteral("%1(CASE WHEN %2 THEN %3 END) AS %4").arg(aggregate, condition(key.Sql, k), value.Sql, Ident(k));
        pivot.Columns.append({k, type, {}});
    }
    AddSource(pivot);
    const std::optional<TCore> grouped = std::exchange(FPivotCandidate, std::nullopt);
    if (grouped && !value.Name.isEmpty()) {
        const QString onePass = PivotOfGrouped(*grouped, aggregate, value.Name, key.Name, keys, condition, alias);
        if (!onePass.isEmpty())
            return onePass;
    }
    return QStringLiteral("(SELECT %1 FROM %2%3) AS %4")
        .arg(items.join(QStringLiteral(", ")), sourceSql,
             groups.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", ")), Ident(alias));
}

QString TTsqlSelectParser::PivotOfGrouped(const TCore& inner, const QString& aggregate, const QString& valueName,
                                          const QString& keyName, const QStringList& keys,
                                          const std::function<QString(const QString&, const QString&)>& condition,
                                          const QString& alias)
{
    // MIN of MINs and MAX of MAXes hold as SUM of SUMs does; an empty group gives NULL either way.
    if (!(aggregate == u"SUM" || aggregate == u"MIN" || aggregate == u"MAX"))
        return {};
    const qsizetype count = inner.Columns.size();
    if (inner.Values.size() != count || inner.Aggregates.size() != count || inner.GroupByAt < 0)
        return {};
    int valueAt = -1, keyAt = -1;
    QSet<QString> names;
    for (int i = 0; i < count; ++i) {
        const QString name = inner.Columns[i].Name.toLower();
        if (name.isEmpty() || inner.Values[i].isEmpty() || names.contains(name))
            return {};
        names.insert(name);
        if (inner.Columns[i].Name.compare(valueName, Qt::CaseInsensitive) == 0)
            valueAt = i;
        else if (inner.Columns[i].Name.compare(keyName, Qt::CaseInsensitive) == 0)
            keyAt = i;
        else if (inner.Aggregates[i] != 0 || inner.Values[i].contains(QLatin1String("OVER"), Qt::CaseInsensitive))
            return {};
    }
    if (valueAt < 0 || keyAt < 0 || inner.Aggregates[valueAt] != 1 || inner.Aggregates[keyAt] != 0)
        return {};
    // The value must be the aggregate of one argument and nothing else: AGG(argument).
    const QString& value = inner.Values[valueAt];
    const qsizetype open = aggregate.size();
    if (!value.startsWith(aggregate + u'(', Qt::CaseInsensitive) || !value.endsWith(u')'))
        return {};
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0 && i != value.size() - 1) {
            return {};   // AGG(a) followed by more
        }
    }
    const QString argument = value.mid(open + 1, value.size() - open - 2);
    if (argument.trimmed().startsWith(QLatin1String("DISTINCT "), Qt::CaseInsensitive) || argument.trimmed() == u"*")
        return {};
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9.]+$"));
    QStringList items, groups;
    for (int i = 0; i < count; ++i) {
        if (i == valueAt || i == keyAt)
            continue;
        const QString& v = inner.Values[i];
        if (number.match(v.trimmed()).hasMatch())
            return {};   // GROUP BY 1 would name a column
        items << v + QStringLiteral(" AS ") + Ident(inner.Columns[i].Name);
        TExpr e;
        e.Sql = v;
        e.Type = inner.Columns[i].Type;
        e.Collated = v.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive);
        groups << Ordered(e);
    }
    const QString keyValue = u'(' + inner.Values[keyAt] + u')';
    for (const QString& k : keys)
        items << QStringLiteral("%1(CASE WHEN %2 THEN %3 END) AS %4").arg(aggregate, condition(keyValue, k), argument, Ident(k));
    return QStringLiteral("(SELECT %1%2%3) AS %4")
        .arg(items.join(QStringLiteral(", ")), inner.Rest.left(inner.GroupByAt),
             groups.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", ")), Ident(alias));
}

bool TTsqlSelectParser::SkipHintsAhead() const
{
    const TTsqlToken& first = Peek(1);
    return first.Kind == K::tkWord && first.Is(kwTableHint) &&
           (Peek(2).IsSymbol(u")") || Peek(2).IsSymbol(u",") || Peek(2).IsSymbol(u"("));
}

void TTsqlSelectParser::NoteRowKey(TCore& core) const
{
    if (core.Values.size() != 1 || core.From.isEmpty() || FScopes.empty() || !FCatalog)
        return;
    // Names that hold no dot, so that the key's halves are the names themselves.
    const QString key = ColumnKey(core.Values.first());
    if (key.count(u'.') != 1)
        return;
    const QString qualifier = key.section(u'.', 0, 0);
    const QString column = key.section(u'.', 1, 1);
    for (const TSource& s : FScopes.back()) {
        if ((s.Alias.isEmpty() ? s.Table : s.Alias).toLower() != qualifier)
            continue;
        // A table of the catalogue as the FROM named it, not a CTE of the same name.
        if (s.Derived || s.Table.isEmpty() || !s.Expressions.isEmpty() || FCtes.contains(s.Table.toLower()) ||
            !FCatalog->HasRowId(s.Table))
            return;
        // A column of its own named like the row number would stand for it.
        bool known = false;
        for (const TColumn& c : TableColumns(s.Table, known))
            for (const char* rowid : {"rowid", "_rowid_", "oid"})
                if (c.Name.compare(QLatin1String(rowid), Qt::CaseInsensitive) == 0)
                    return;
        core.RowKeyItem = Ident(qualifier) + QStringLiteral(".rowid");
        core.RowKeyTable = Ident(s.Table);
        core.RowKeyColumn = Ident(column);
        return;
    }
}

void TTsqlSelectParser::RowKeyed(const TQueryParts& parts, TQuery& q)
{
    if (parts.Cores.size() != 1 || !parts.OrderBy.isEmpty() || !q.XmlValueSql.isEmpty())
        return;
    const TCore& core = parts.Cores.first();
    if (core.RowKeyItem.isEmpty() || core.Head != u"SELECT " || (!core.Limit.isEmpty() && core.Limit != u"1") ||
        core.GroupByAt >= 0 || core.Having || core.Aggregates.value(0) != 0 || q.Sql != Assemble(parts).Sql)
        return;
    TQueryParts keyed = parts;
    keyed.Cores.first().Items = {core.RowKeyItem};
    keyed.Cores.first().Values = {core.RowKeyItem};
    q.RowKeySql = Assemble(keyed).Sql;
    q.RowKeyTable = core.RowKeyTable;
    q.RowKeyColumn = core.RowKeyColumn;
}

void TTsqlSelectParser::JoinRowKeyed(TCore& core, const TRowKeyedItems& items, qsizetype fromLength)
{
    if (items.size() < 2 || core.Head != u"SELECT " || core.GroupByAt >= 0 || core.Having || core.From.isEmpty() ||
        !core.Rest.startsWith(core.From) || fromLength != core.From.size())
        return;
    // Each item's text is its value and its name.
    for (const auto& [i, value] : items)
        if (!core.Items[i].startsWith(core.Values[i]))
            return;
    QString joins;
    QList<bool> done(items.size(), false);
    for (int a = 0; a < items.size(); ++a) {
        if (done[a])
            continue;
        QList<int> same{a};
        for (int b = a + 1; b < items.size(); ++b)
            if (!done[b] && items[b].second.KeySql == items[a].second.KeySql && items[b].second.Table == items[a].second.Table)
                same << b;
        if (same.size() < 2)
            continue;
        // The row through a derived table of names no statement writes: the table's own
        // column names would make the select's unqualified names of the same spelling ambiguous.
        const QString row = Ident(QStringLiteral("#row %1").arg(++FRowKeyJoins));
        const QString number = Ident(QStringLiteral("#rowid"));
        QStringList columns{QStringLiteral("rowid AS ") + number};
        for (const int k : same) {
            done[k] = true;
            const int i = items[k].first;
            const QString column = Ident(QStringLiteral("#c%1").arg(i));
            columns << items[k].second.Column + QStringLiteral(" AS ") + column;
            const QString value = QStringLiteral("(SELECT %1.%2)").arg(row, column);
            core.Items[i] = value + core.Items[i].mid(core.Values[i].size());
            core.Values[i] = value;
        }
        joins += QStringLiteral(" LEFT JOIN (SELECT %1 FROM %2) AS %3 ON %3.%4 = (%5)")
                     .arg(columns.join(QStringLiteral(", ")), items[a].second.Table, row, number, items[a].second.KeySql);
    }
    if (joins.isEmpty())
        return;
    core.Rest.insert(fromLength, joins);
    core.From += joins;
}

}   // namespace TsqlDetail
