#include "Platform/database/TsqlExpressionParser.h"

#include "Platform/database/DbRegistry.h"

#include <utility>

namespace TsqlDetail {

namespace {

TExpr Typed(QString sql, T type)
{
    TExpr e;
    e.Sql = std::move(sql);
    e.Type = type;
    return e;
}

// Decimal, money and float operands make an operation decimal.
bool IsDecimal(T t)
{
    return t == T::dtFloat || t == T::dtCurrency;
}

// SQL that a COLLATE may follow as a whole.
QString Operand(const QString& sql)
{
    for (QChar c : sql)
        if (c.isSpace())
            return u'(' + sql + u')';
    return sql;
}

// Texts compare as the server compares them, without regard to case or trailing blanks:
// the collation NOCASE, which the engine replaces by its own. A number or a date-time on
// either side compares values (and keeps the index of a number column usable), and a
// COLLATE written in the statement decides for itself.
bool ComparesAsText(const TExpr& a, const TExpr& b)
{
    return !IsNonText(a.Type) && !IsNonText(b.Type) && !a.Collated && !b.Collated;
}

QString TextCollated(const QString& sql)
{
    return Operand(sql) + QStringLiteral(" COLLATE NOCASE");
}

// A text compared with a number is read as a number, a text or a number compared with a
// date-time as a date-time, as the server converts them.
void AlignComparison(TExpr& a, TExpr& b)
{
    auto asNumber = [](TExpr& e) { e.Sql = QStringLiteral("CAST(%1 AS NUMERIC)").arg(e.Sql); };
    if (a.Type == T::dtString && IsNumeric(b.Type))
        asNumber(a);
    else if (b.Type == T::dtString && IsNumeric(a.Type))
        asNumber(b);
    else if (a.Type == T::dtDateTime && b.Type == T::dtString)
        b.Sql = QStringLiteral("CONVERT('DATETIME', %1)").arg(b.Sql);
    else if (b.Type == T::dtDateTime && a.Type == T::dtString)
        a.Sql = QStringLiteral("CONVERT('DATETIME', %1)").arg(a.Sql);
    else if (a.Type == T::dtDateTime && IsNumeric(b.Type))
        b.Sql = AsDateTime(b);
    else if (b.Type == T::dtDateTime && IsNumeric(a.Type))
        a.Sql = AsDateTime(a);
}

// A declared type as a target of CAST, or the type of the value's kind where the declared
// one is none that CAST takes.
QString CastTarget(const TExpr& e)
{
    const QString type = CastableType(e.Declared);
    return type.isEmpty() ? KindTypeName(e.Type) : type;
}

// The length of a declared text type, -1 when none is given or it is (MAX).
int DeclaredLength(const QString& declared)
{
    if (!declared.contains(u'('))
        return -1;
    bool ok = false;
    const int n = declared.section(u'(', 1).section(u')', 0, 0).trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool IsTextLiteral(const QString& sql)
{
    return sql.startsWith(u'\'') && sql.endsWith(u'\'');
}

// Server functions that the library runs with the server's rules: the engine's own (see
// ServerFunctions.h) and the library's built-ins that agree with the server.
const QSet<QString>& PassedFunctions()
{
    static const QSet<QString> names = [] {
        QSet<QString> n;
        for (const char* s : {"ABS", "COALESCE", "NULLIF", "LTRIM", "RTRIM", "TRIM", "UNICODE", "SIGN", "SQRT", "POWER", "EXP", "PI",
                              "FLOOR", "CEILING", "ROUND", "LEN", "CHARINDEX", "REPLICATE", "SPACE", "STR", "STUFF", "REPLACE",
                              "CONCAT", "DB_NAME", "DB_ID", "OBJECT_ID", "XACT_STATE", "ISNUMERIC", "ISDATE", "GETDATE", "UPPER",
                              "LOWER", "SUBSTRING", "QUOTENAME", "REVERSE", "ASCII", "CHAR", "NCHAR", "PATINDEX", "LOG", "LOG10",
                              "SQUARE", "HOST_NAME", "APP_NAME", "OBJECTPROPERTY", "SERVERPROPERTY", "DATABASEPROPERTYEX", "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE", "LAG", "LEAD",
                              "FIRST_VALUE", "LAST_VALUE", "CUME_DIST", "PERCENT_RANK"})
            n.insert(QString::fromLatin1(s));
        return n;
    }();
    return names;
}

// The registered function of that name; nullopt when none.
std::optional<TDbScalarFunctionDef> RegisteredFunction(const QString& name)
{
    const QString bare = DbBareObjectName(name);
    for (const TDbScalarFunctionDef& f : DbScalarFunctions())
        if (f.Name.compare(bare, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

}   // namespace

TExpr TTsqlExpressionParser::ScalarExpr()
{
    FScopes.push_back({});
    TExpr e = ParseExpr();
    FScopes.pop_back();
    return e;
}

QString TTsqlExpressionParser::Ordered(const TExpr& e)
{
    return IsNonText(e.Type) || e.Collated ? e.Sql : TextCollated(e.Sql);
}

TExpr TTsqlExpressionParser::ParseOr()
{
    TExpr e = ParseAnd();
    QStringList disjuncts{e.Sql};
    while (AcceptWord(u"OR")) {
        const TExpr r = ParseAnd();
        disjuncts << r.Sql;
        e = Typed(e.Sql + QStringLiteral(" OR ") + r.Sql, T::dtInteger);
    }
    if (disjuncts.size() > 1)
        FLastOr = disjuncts;
    return e;
}

TTsqlExpressionParser::TWhere TTsqlExpressionParser::ParseWhere()
{
    const TNestingGuard nesting = Nesting();
    TWhere w;
    QStringList written;   // the terms as read, before any IN gave up terms beside it
    // A name of the select's own sources whose columns nobody knows could be a column that
    // ColumnExpr finds in an outer select: no term of such a select counts as plain.
    bool ownKnown = !FScopes.empty();
    for (const TSource& s : FScopes.empty() ? QList<TSource>() : FScopes.back()) {
        bool known = false;
        SourceColumns(s, known);
        ownKnown = ownKnown && known;
    }
    // A term is the OR just read when its text is that OR in parentheses and nothing more:
    // the paren's OR is the last one a term that is only "( ... )" completes.
    const auto term = [&] {
        FLastOr.clear();
        FLastEquality.reset();
        FLastIn.reset();
        const int from = FPos;
        const int refBefore = std::exchange(FInnermostRef, -1);
        const TExpr t = ParseNot();
        const int innermost = std::exchange(FInnermostRef, std::max(refBefore, FInnermostRef));
        if (w.OrTerm < 0 && FLastOr.size() > 1 && t.Sql == u'(' + FLastOr.join(QStringLiteral(" OR ")) + u')') {
            w.OrTerm = int(w.Terms.size());
            w.Disjuncts = FLastOr;
        }
        if (FLastEquality && FLastEquality->Sql == t.Sql)
            w.OuterEqualities << *FLastEquality;
        FLastEquality.reset();
        written << t.Sql;
        // The term is "x IN (SELECT ...)" and nothing more: the sub-select's terms that read
        // the rows of this select (or of those around it) alone stand beside the IN, where
        // the library tests them once per row of this select instead of running the
        // sub-select again for each row. The same rows: for a row whose terms hold, the
        // sub-select is the same; for one where a term is false or unknown, the IN read as
        // written is false, and read so it is false or unknown: a WHERE rejects the row both ways.
        if (FLastIn && FLastIn->Sql == t.Sql) {
            w.Terms << FLastIn->Without;
            w.Scopes << NotPlain;
            w.Terms << FLastIn->Terms;
            for (const int scope : std::as_const(FLastIn->Scopes))
                w.Scopes << (ownKnown ? scope : NotPlain);
        } else {
            w.Terms << t.Sql;
            w.Scopes << (ownKnown && PlainTerm(from, FPos) ? innermost : NotPlain);
        }
        FLastIn.reset();
    };
    term();
    while (AcceptWord(u"AND"))
        term();
    w.Sql = w.Terms.join(QStringLiteral(" AND "));
    if (PeekWord(u"OR")) {
        // Not a conjunction: every term stays where it was written.
        w.Sql = written.join(QStringLiteral(" AND "));
        while (AcceptWord(u"OR"))
            w.Sql += QStringLiteral(" OR ") + ParseAnd().Sql;
        w.Terms.clear();
        w.OrTerm = -1;
        w.Disjuncts.clear();
        w.OuterEqualities.clear();
        w.Scopes.clear();
    }
    return w;
}

bool TTsqlExpressionParser::PlainTerm(int from, int to) const
{
    // The server's functions whose value is a function of their arguments, and the words
    // that an expression puts before a parenthesis.
    static const QSet<QString> pure = [] {
        QSet<QString> h;
        for (const char* s : {"AND", "OR", "NOT", "IN", "CASE", "WHEN", "THEN", "ELSE", "BETWEEN", "LIKE", "ESCAPE", "IS", "ISNULL",
                              "COALESCE", "NULLIF", "CAST", "CONVERT", "UPPER", "LOWER", "LTRIM", "RTRIM", "TRIM", "LEN", "SUBSTRING",
                              "LEFT", "RIGHT", "ABS", "ROUND", "FLOOR", "CEILING", "SIGN", "CHARINDEX", "REPLACE", "DATEADD",
                              "DATEDIFF", "DATEPART", "YEAR", "MONTH", "DAY"})
            h.insert(QString::fromLatin1(s));
        return h;
    }();
    for (int i = from; i < to && i < FTok.size(); ++i) {
        const TTsqlToken& t = FTok[i];
        if (t.Kind == K::tkVariable || t.Kind == K::tkGlobal)
            return false;
        if (t.IsWord(u"SELECT") || t.IsWord(u"CURRENT_TIMESTAMP"))
            return false;
        const bool call = i + 1 < FTok.size() && FTok[i + 1].IsSymbol(u"(");
        if (!call || (t.Kind != K::tkWord && t.Kind != K::tkQuotedName))
            continue;
        // A function of a schema (dbo.F) or named in quotes may be anything.
        if (t.Kind == K::tkQuotedName || (i > 0 && FTok[i - 1].IsSymbol(u".")) || !pure.contains(t.Text.toUpper()))
            return false;
    }
    return true;
}

TExpr TTsqlExpressionParser::ParseAnd()
{
    TExpr e = ParseNot();
    while (AcceptWord(u"AND")) {
        const TExpr r = ParseNot();
        e = Typed(e.Sql + QStringLiteral(" AND ") + r.Sql, T::dtInteger);
    }
    return e;
}

TExpr TTsqlExpressionParser::ParseNot()
{
    if (AcceptWord(u"NOT")) {
        const TNestingGuard nesting = Nesting();
        const TExpr e = ParseNot();
        return Typed(QStringLiteral("NOT ") + e.Sql, T::dtInteger);
    }
    return ParsePredicate();
}

TExpr TTsqlExpressionParser::ParsePredicate()
{
    if (PeekWord(u"EXISTS")) {
        Next();
        ExpectSymbol(u"(");
        const QString q = ParseSelectStatement(nullptr).Sql;
        ExpectSymbol(u")");
        return Typed(QStringLiteral("EXISTS (") + q + u')', T::dtInteger);
    }
    TExpr left = ParseAdditive();
    while (true) {
        const TTsqlToken& t = Peek();
        if (t.Kind == K::tkSymbol && (t.Text == u"=" || t.Text == u"<>" || t.Text == u"!=" || t.Text == u"<" || t.Text == u">" ||
                                      t.Text == u"<=" || t.Text == u">=" || t.Text == u"!<" || t.Text == u"!>")) {
            Next();
            left = ParseComparison(left, t.Text);
            continue;
        }
        const bool negated = t.IsWord(u"NOT") && (PeekWord(u"IN", 1) || PeekWord(u"LIKE", 1) || PeekWord(u"BETWEEN", 1));
        if (negated)
            Next();
        const QString notText = negated ? QStringLiteral(" NOT") : QString();
        if (AcceptWord(u"IN")) {
            left = ParseIn(left, negated);
            continue;
        }
        if (AcceptWord(u"LIKE")) {
            // The engine's LIKE is the server's: without regard to case, whatever the collation.
            QString sql = left.Sql + notText + QStringLiteral(" LIKE ") + ParseAdditive().Sql;
            if (AcceptWord(u"ESCAPE"))
                sql += QStringLiteral(" ESCAPE ") + ParseAdditive().Sql;
            left = Typed(sql, T::dtInteger);
            continue;
        }
        if (AcceptWord(u"BETWEEN")) {
            TExpr low = ParseAdditive();
            ExpectWord(u"AND");
            TExpr high = ParseAdditive();
            TExpr l2 = left;
            AlignComparison(left, low);
            AlignComparison(l2, high);
            if (l2.Sql != left.Sql)
                left = l2;   // both bounds are of one kind in practice
            const bool text = ComparesAsText(left, low) && ComparesAsText(left, high);
            left = Typed((text ? TextCollated(left.Sql) : left.Sql) + notText + QStringLiteral(" BETWEEN ") + low.Sql +
                             QStringLiteral(" AND ") + high.Sql,
                         T::dtInteger);
            continue;
        }
        if (negated)
            SyntaxError();
        if (AcceptWord(u"IS")) {
            const bool isNot = AcceptWord(u"NOT");
            ExpectWord(u"NULL");
            left = Typed(left.Sql + (isNot ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")), T::dtInteger);
            continue;
        }
        return left;
    }
}

TExpr TTsqlExpressionParser::ParseComparison(TExpr left, QString op)
{
    if (op == u"!=")
        op = QStringLiteral("<>");
    else if (op == u"!<")
        op = QStringLiteral(">=");
    else if (op == u"!>")
        op = QStringLiteral("<=");
    if (PeekWord(u"ALL") || PeekWord(u"ANY") || PeekWord(u"SOME")) {
        const TTsqlToken& q = Next();
        const bool all = q.IsWord(u"ALL");
        if (!((op == u"=" && !all) || (op == u"<>" && all)))
            Unsupported(QStringLiteral("%1 %2").arg(op, q.Text.toUpper()), q);
        ExpectSymbol(u"(");
        const TQuery sub = ParseSelectStatement(nullptr);
        ExpectSymbol(u")");
        const TExpr item = sub.Columns.isEmpty() ? TExpr() : Typed(QString(), sub.Columns.first().Type);
        const QString lhs = ComparesAsText(left, item) ? TextCollated(left.Sql) : left.Sql;
        return Typed(lhs + (all ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + sub.Sql + u')', T::dtInteger);
    }
    const TColumnRef leftRef = FLastColumn;
    const int leftInnermost = std::exchange(FInnermostRef, -1);
    TExpr right = ParseAdditive();
    const int rightInnermost = std::exchange(FInnermostRef, std::max(leftInnermost, FInnermostRef));
    AlignComparison(left, right);
    const bool text = ComparesAsText(left, right);
    const QString rhs = text ? TextCollated(right.Sql) : right.Sql;
    TExpr result = Typed(left.Sql + u' ' + op + u' ' + rhs, T::dtInteger);
    // A temporary table's own column of this sub-select, as it stands, against a value
    // that reads the outer rows and nothing of this select.
    const int scope = int(FScopes.size()) - 1;
    if (op == u"=" && scope > 0 && leftRef.Scope == scope && leftRef.Sql == left.Sql && leftRef.Table.startsWith(u'#') &&
        rightInnermost >= 0 && rightInnermost < scope)
        FLastEquality = TOuterEquality{leftRef.Table, Ident(leftRef.Column) + (text ? QStringLiteral(" COLLATE NOCASE") : QString()),
                                       result.Sql};
    return result;
}

TExpr TTsqlExpressionParser::ParseIn(TExpr left, bool negated)
{
    const QString in = negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (");
    ExpectSymbol(u"(");
    if (PeekWord(u"SELECT") || PeekWord(u"WITH")) {
        FMembershipOnly = true;
        const TQuery sub = ParseSelectStatement(nullptr);
        ExpectSymbol(u")");
        const TExpr item = sub.Columns.isEmpty() ? TExpr() : Typed(QString(), sub.Columns.first().Type);
        const QString lhs = ComparesAsText(left, item) ? TextCollated(left.Sql) : left.Sql;
        const TExpr result = Typed(lhs + in + sub.Sql + u')', T::dtInteger);
        if (!negated && !sub.OuterTerms.isEmpty())
            FLastIn = TInWithOuterTerms{result.Sql, lhs + in + sub.WithoutOuterTerms + u')', sub.OuterTerms, sub.OuterTermScopes};
        else
            FLastIn.reset();
        return result;
    }
    QList<TExpr> items;
    bool allNumbers = true;
    bool text = true;
    do {
        items << ParseExpr();
        allNumbers = allNumbers && IsNumeric(items.last().Type);
        text = text && ComparesAsText(left, items.last());
    } while (AcceptSymbol(u","));
    ExpectSymbol(u")");
    if (left.Type == T::dtString && allNumbers)
        left.Sql = QStringLiteral("CAST(%1 AS NUMERIC)").arg(left.Sql);
    QStringList texts;
    for (TExpr& item : items) {
        if (IsNumeric(left.Type) && item.Type == T::dtString)
            item.Sql = QStringLiteral("CAST(%1 AS NUMERIC)").arg(item.Sql);
        else if (left.Type == T::dtDateTime)
            AlignComparison(left, item);
        texts << item.Sql;
    }
    return Typed((text ? TextCollated(left.Sql) : left.Sql) + in + texts.join(QStringLiteral(", ")) + u')', T::dtInteger);
}

TExpr TTsqlExpressionParser::Arithmetic(const TExpr& a, QChar op, const TExpr& b)
{
    if (op == u'+') {
        if (a.Type == T::dtNull || b.Type == T::dtNull)
            return Typed(QStringLiteral("NULL"), T::dtNull);
        if (a.Type == T::dtString && b.Type == T::dtString)
            return Typed(a.Sql + QStringLiteral(" || ") + b.Sql, T::dtString);
        // Two date-times add as their days since 1 January 1900 (a date and a time of day
        // make the moment).
        if (a.Type == T::dtDateTime && b.Type == T::dtDateTime)
            return Typed(QStringLiteral("(%1 + %2 - 2)").arg(a.Sql, b.Sql), T::dtDateTime);
        if (IsNumberLike(a.Type) && IsNumberLike(b.Type))
            return Typed(a.Sql + QStringLiteral(" + ") + b.Sql, Wider(a.Type, b.Type));
        // Arguments of SQLPLUS are folded from the left: a + b + c is one call.
        T type = T::dtUnknown;
        if ((a.Type == T::dtString && IsNumeric(b.Type)) || (b.Type == T::dtString && IsNumeric(a.Type)))
            type = IsNumeric(a.Type) ? a.Type : b.Type;
        return Typed(QStringLiteral("SQLPLUS(%1, %2)").arg(a.Sql, b.Sql), type);
    }
    if (op == u'-') {
        if (a.Type == T::dtDateTime && b.Type == T::dtDateTime)
            return Typed(QStringLiteral("(%1 - %2 + 2)").arg(a.Sql, b.Sql), T::dtDateTime);
        T type = T::dtUnknown;
        if (a.Type == T::dtDateTime && IsNumeric(b.Type))
            type = T::dtDateTime;
        else if (IsNumeric(a.Type) && IsNumeric(b.Type))
            type = Wider(a.Type, b.Type);
        return Typed(a.Sql + QStringLiteral(" - ") + b.Sql, type);
    }
    const T type = IsNumeric(a.Type) && IsNumeric(b.Type) ? Wider(a.Type, b.Type) : T::dtUnknown;
    // The library divides integers as integers, also when they come from a decimal or
    // money column that holds a whole number; the server's decimal division does not.
    const bool decimal = IsDecimal(a.Type) || IsDecimal(b.Type);
    if (op == u'/' && decimal)
        return Typed(QStringLiteral("CAST(%1 AS REAL) / %2").arg(a.Sql, b.Sql), type);
    if (op == u'%' && decimal)
        return Typed(QStringLiteral("mod(%1, %2)").arg(a.Sql, b.Sql), type);
    return Typed(a.Sql + u' ' + op + u' ' + b.Sql, type);
}

TExpr TTsqlExpressionParser::ParseAdditive()
{
    TExpr e = ParseMultiplicative();
    QStringList xorArgs;   // the operands of the chain of '^' that gave e
    while (true) {
        const TTsqlToken& t = Peek();
        if (t.IsSymbol(u"+") || t.IsSymbol(u"-")) {
            Next();
            e = Arithmetic(e, t.Text[0], ParseMultiplicative());
        } else if (t.IsSymbol(u"&") || t.IsSymbol(u"|")) {
            Next();
            const TExpr r = ParseMultiplicative();
            e = Typed(e.Sql + u' ' + t.Text + u' ' + r.Sql, T::dtInteger);
        } else if (t.IsSymbol(u"^")) {
            Next();
            const TExpr r = ParseMultiplicative();
            // A chain is one call: the operator is associative, and the library nests calls
            // only so deep.
            if (xorArgs.isEmpty() || e.Sql != QStringLiteral("SQLXOR(%1)").arg(xorArgs.join(QStringLiteral(", "))))
                xorArgs = {e.Sql};
            xorArgs << r.Sql;
            e = Typed(QStringLiteral("SQLXOR(%1)").arg(xorArgs.join(QStringLiteral(", "))), T::dtInteger);
        } else if (t.IsSymbol(u"||")) {
            Next();
            const TExpr r = ParseMultiplicative();
            e = Typed(e.Sql + QStringLiteral(" || ") + r.Sql, T::dtString);
        } else {
            return e;
        }
    }
}

TExpr TTsqlExpressionParser::ParseMultiplicative()
{
    TExpr e = ParseUnary();
    while (Peek().IsSymbol(u"*") || Peek().IsSymbol(u"/") || Peek().IsSymbol(u"%")) {
        const QChar op = Next().Text[0];
        e = Arithmetic(e, op, ParseUnary());
    }
    return e;
}

TExpr TTsqlExpressionParser::ParseUnary()
{
    if (Peek().IsSymbol(u"-") || Peek().IsSymbol(u"+") || Peek().IsSymbol(u"~")) {
        const QString op = Next().Text;
        const TNestingGuard nesting = Nesting();
        TExpr e = ParseUnary();
        e.Sql = op + e.Sql;
        e.Name.clear();
        if (op == u"~")
            e.Type = T::dtInteger;
        return e;
    }
    TExpr e = ParsePrimary();
    if (PeekWord(u"COLLATE")) {
        Next();
        if (!IsNameToken(Peek()))
            SyntaxError();
        // A binary or case-sensitive collation compares exactly; any other as the database does.
        const QString collation = Next().Text.toUpper();
        const bool exact = collation.contains(u"_BIN") || collation == u"BINARY" || collation.contains(u"_CS");
        e.Sql = Operand(e.Sql) + (exact ? QStringLiteral(" COLLATE BINARY") : QStringLiteral(" COLLATE NOCASE"));
        e.Collated = true;
    }
    return e;
}

TExpr TTsqlExpressionParser::ParseSubqueryValue()
{
    ExpectSymbol(u"(");
    const int aggregatesBefore = FAggregateCalls;
    const int subqueryBefore = FSubqueryAggregateCalls;
    const TQuery q = ParseSelectStatement(nullptr);
    ExpectSymbol(u")");
    // Every call within, in a sub-select of its own or not, counted once.
    FSubqueryAggregateCalls = subqueryBefore + (FAggregateCalls - aggregatesBefore);
    TExpr e = Typed(u'(' + q.Sql + u')', q.Columns.size() == 1 ? q.Columns.first().Type : T::dtUnknown);
    if (!q.RowKeySql.isEmpty() && q.XmlValueSql.isNull())
        FLastRowKeyed = TRowKeyedValue{e.Sql, q.RowKeySql, q.RowKeyTable, q.RowKeyColumn};
    else
        FLastRowKeyed.reset();
    if (!q.XmlValueSql.isNull()) {
        e.Type = T::dtString;
        if (Peek().IsSymbol(u".") && PeekWord(u"value", 1) && Peek(2).IsSymbol(u"(")) {
            Next();
            Next();
            Next();
            if (Peek().Kind != K::tkString || Peek().Text != u".")
                Unsupported(QStringLiteral("An XML query other than '.'"), Peek());
            Next();
            ExpectSymbol(u",");
            if (Peek().Kind != K::tkString)
                SyntaxError();
            const QString type = Next().Text;
            ExpectSymbol(u")");
            e = Cast(Typed(u'(' + q.XmlValueSql + u')', T::dtString), type);
        }
    }
    return e;
}

TExpr TTsqlExpressionParser::ParsePrimary()
{
    const TTsqlToken& t = Peek();
    switch (t.Kind) {
    case K::tkString:
        Next();
        return Typed(Literal(t.Text), T::dtString);
    case K::tkNumber: {
        Next();
        const bool real = t.Text.contains(u'.') || t.Text.contains(u'e') || t.Text.contains(u'E');
        return Typed(t.Text, real ? T::dtFloat : T::dtInteger);
    }
    case K::tkBinary:
        Next();
        return Typed(QStringLiteral("X'") + (t.Text.size() % 2 ? QStringLiteral("0") : QString()) + t.Text + u'\'', T::dtBlob);
    case K::tkParam:
        Next();
        return Typed(u':' + t.Text, T::dtUnknown);
    case K::tkVariable:
        Next();
        return Variable(t.Text);
    case K::tkGlobal:
        Next();
        return Typed(GlobalSql(t.Text), GlobalType(t.Text));
    case K::tkSymbol:
        if (t.IsSymbol(u"(")) {
            if (PeekWord(u"SELECT", 1) || PeekWord(u"WITH", 1))
                return ParseSubqueryValue();
            Next();
            TExpr e = ParseExpr();
            if (Peek().IsSymbol(u",")) {   // a row value
                QStringList items{e.Sql};
                while (AcceptSymbol(u","))
                    items << ParseExpr().Sql;
                e = Typed(items.join(QStringLiteral(", ")), T::dtUnknown);
            }
            ExpectSymbol(u")");
            e.Sql = u'(' + e.Sql + u')';
            e.Name.clear();
            return e;
        }
        SyntaxError();
    case K::tkWord:
    case K::tkQuotedName:
        break;
    default:
        SyntaxError();
    }
    const QString upper = t.Text.toUpper();
    if (t.Kind == K::tkWord) {
        if (upper == u"NULL") {
            Next();
            return Typed(QStringLiteral("NULL"), T::dtNull);
        }
        if (upper == u"CASE")
            return ParseCase();
        if (upper == u"CURRENT_TIMESTAMP") {
            Next();
            return Typed(QStringLiteral("GETDATE()"), T::dtDateTime);
        }
        if (upper == u"EXISTS" || upper == u"NOT")
            return ParseNot();
        if (t.Is(kwReserved) && !Peek(1).IsSymbol(u"(") && upper != u"LEFT" && upper != u"RIGHT")
            SyntaxError();
    }
    const TTsqlToken& at = t;
    const QStringList parts = ReadDottedName();
    if (Peek().IsSymbol(u"(") && parts.size() <= 3)
        return ParseFunction(parts, at);
    if (Peek().IsSymbol(u".") && Peek(1).IsSymbol(u"*")) {
        Next();
        Next();
        QString q = QualifierOf(parts, true);
        if (!FRenameFrom.isEmpty() && q.toLower() == FRenameFrom)
            q = QStringLiteral("#u");
        return Typed(Ident(q) + QStringLiteral(".*"), T::dtUnknown);
    }
    return ColumnExpr(QualifierOf(parts, false), parts.last());
}

TExpr TTsqlExpressionParser::ParseCase()
{
    Next();
    QString sql = QStringLiteral("CASE");
    if (!PeekWord(u"WHEN")) {
        // CASE x WHEN v: each WHEN compares x with v.
        const TExpr operand = ParseExpr();
        sql += u' ' + (ComparesAsText(operand, TExpr()) ? TextCollated(operand.Sql) : operand.Sql);
    }
    T type = T::dtUnknown;
    QString declared;
    while (AcceptWord(u"WHEN")) {
        sql += QStringLiteral(" WHEN ") + ParseExpr().Sql;
        ExpectWord(u"THEN");
        const TExpr r = ParseExpr();
        if (type == T::dtUnknown && r.Type != T::dtNull) {
            type = r.Type;
            declared = r.Declared;
        }
        sql += QStringLiteral(" THEN ") + r.Sql;
    }
    if (AcceptWord(u"ELSE")) {
        const TExpr r = ParseExpr();
        if (type == T::dtUnknown && r.Type != T::dtNull)
            type = r.Type;
        sql += QStringLiteral(" ELSE ") + r.Sql;
    }
    ExpectWord(u"END");
    TExpr e = Typed(sql + QStringLiteral(" END"), type);
    e.Declared = declared;
    return e;
}

QList<TExpr> TTsqlExpressionParser::ParseTypedArgs()
{
    QList<TExpr> args;
    ExpectSymbol(u"(");
    if (!Peek().IsSymbol(u")"))
        do
            args << ParseExpr();
        while (AcceptSymbol(u","));
    ExpectSymbol(u")");
    return args;
}

TExpr TTsqlExpressionParser::ParseDateFunction(const QString& upper)
{
    ExpectSymbol(u"(");
    QString part;
    if (Peek().Kind == K::tkWord && Peek(1).IsSymbol(u","))
        part = Literal(Next().Text.toLower());
    else
        part = ParseExpr().Sql;
    QStringList args{part};
    while (AcceptSymbol(u",")) {
        const TExpr a = ParseExpr();
        // DATEADD's count is a number; every other argument is a date-time.
        args << (upper == u"DATEADD" && args.size() == 1 ? a.Sql : AsDateTime(a));
    }
    ExpectSymbol(u")");
    const bool big = upper == u"DATEDIFF_BIG";
    return Typed((big ? QStringLiteral("DATEDIFF") : upper) + u'(' + args.join(QStringLiteral(", ")) + u')',
                 big ? T::dtInt64 : FunctionType(upper));
}

TExpr TTsqlExpressionParser::ParseAggregate(const QString& upper)
{
    ++FAggregateCalls;
    if (FRefCapture && int(FScopes.size()) - 1 <= FRefCapture->Scope)
        FRefCapture->Aggregate = true;
    ExpectSymbol(u"(");
    QString inner;
    T type = FunctionType(upper);
    QString declared;
    bool integerAverage = false;
    if (AcceptSymbol(u"*")) {
        inner = QStringLiteral("*");
    } else {
        if (AcceptWord(u"DISTINCT"))
            inner = QStringLiteral("DISTINCT ");
        else
            AcceptWord(u"ALL");
        const int refBefore = std::exchange(FInnermostRef, -1);
        const TExpr e = ParseExpr();
        // The library counts an aggregate in a sub-select whose argument reads only outer
        // columns as the outer select's, as the server does.
        if (FRefCapture && FInnermostRef >= 0 && FInnermostRef <= FRefCapture->Scope)
            FRefCapture->Aggregate = true;
        FInnermostRef = std::max(refBefore, FInnermostRef);
        inner += e.Sql;
        if (type == T::dtUnknown) {
            type = e.Type == T::dtBoolean ? T::dtInteger : e.Type;
            if (upper == u"MIN" || upper == u"MAX")
                declared = e.Declared;
        }
        // The server's average of integers is an integer.
        integerAverage = upper == u"AVG" && (e.Type == T::dtInteger || e.Type == T::dtInt64);
    }
    ExpectSymbol(u")");
    TExpr e = Over(Typed((upper == u"COUNT_BIG" ? QStringLiteral("COUNT") : upper) + u'(' + inner + u')', type));
    if (integerAverage)
        e = Typed(QStringLiteral("CAST(%1 AS INTEGER)").arg(e.Sql), T::dtInteger);
    e.Declared = declared;
    return e;
}

TExpr TTsqlExpressionParser::IsNullOf(const QList<TExpr>& args) const
{
    if (args.size() != 2)
        return Typed(QStringLiteral("\"ISNULL\"(%1)").arg(args.isEmpty() ? QString() : args.first().Sql), T::dtUnknown);
    const TExpr& a = args[0];
    const TExpr& b = args[1];
    TExpr r;
    r.Type = a.Type != T::dtUnknown && a.Type != T::dtNull ? a.Type : b.Type;
    r.Declared = a.Declared;
    // The replacement takes the type of the first argument, as the server converts it:
    // ISNULL(number, '') is 0, ISNULL(@v VARCHAR(2), 'abcd') is 'ab'.
    QString replacement = b.Sql;
    const QString target = CastTarget(a);
    const bool fits = b.Type == T::dtNull || b.Type == a.Type || (IsDecimal(a.Type) && IsNumeric(b.Type)) ||
                      (a.Type == T::dtInt64 && b.Type == T::dtInteger);
    const int length = DeclaredLength(target);
    const bool textFits = b.Type == T::dtString && IsTextLiteral(b.Sql) && (length < 0 || b.Sql.size() - 2 <= length);
    if (!target.isEmpty() && !(fits && (a.Type != T::dtString || length < 0 || textFits)))
        replacement = Cast(b, target).Sql;
    r.Sql = QStringLiteral("\"ISNULL\"(%1, %2)").arg(a.Sql, replacement);
    return r;
}

TExpr TTsqlExpressionParser::ParseFunction(const QStringList& parts, const TTsqlToken& at)
{
    const QString name = parts.last();
    const QString upper = name.toUpper();
    const bool builtIn = parts.size() == 1;
    if (builtIn && (upper == u"CAST" || upper == u"TRY_CAST")) {
        ExpectSymbol(u"(");
        const TExpr e = ParseExpr();
        ExpectWord(u"AS");
        const QString type = ReadTypeName();
        ExpectSymbol(u")");
        return Cast(e, type);
    }
    if (builtIn && (upper == u"CONVERT" || upper == u"TRY_CONVERT")) {
        ExpectSymbol(u"(");
        const QString type = ReadTypeName();
        ExpectSymbol(u",");
        const TExpr e = ParseExpr();
        QString style;
        if (AcceptSymbol(u","))
            style = ParseExpr().Sql;
        ExpectSymbol(u")");
        return Cast(e, type, style, true);
    }
    if (builtIn && IsDatePartFunction(upper))
        return ParseDateFunction(upper);
    if (builtIn && upper == u"IIF") {
        ExpectSymbol(u"(");
        const QString condition = ParseExpr().Sql;
        ExpectSymbol(u",");
        const TExpr yes = ParseExpr();
        ExpectSymbol(u",");
        const TExpr no = ParseExpr();
        ExpectSymbol(u")");
        return Typed(QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(condition, yes.Sql, no.Sql),
                     yes.Type != T::dtNull ? yes.Type : no.Type);
    }
    if (builtIn && upper == u"OBJECT_ID" && Peek(1).Kind == K::tkString && Peek(1).Text.startsWith(u"tempdb.", Qt::CaseInsensitive)) {
        ExpectSymbol(u"(");
        const QString object = Next().Text.section(u'.', -1);
        while (AcceptSymbol(u","))
            ParseExpr();
        ExpectSymbol(u")");
        return Typed(QStringLiteral("(SELECT rowid FROM temp.sqlite_master WHERE name = %1)").arg(Literal(object)), T::dtInteger);
    }
    if (builtIn && (upper == u"COUNT" || upper == u"COUNT_BIG" || upper == u"SUM" || upper == u"MIN" || upper == u"MAX" || upper == u"AVG"))
        return ParseAggregate(upper);
    const QList<TExpr> typed = ParseTypedArgs();
    QStringList args;
    for (const TExpr& a : typed)
        args << a.Sql;
    const QString argText = args.join(QStringLiteral(", "));
    T type = builtIn ? FunctionType(upper) : T::dtUnknown;
    if (!builtIn || !PassedFunctions().contains(upper)) {
        if (builtIn && upper == u"ISNULL")
            return IsNullOf(typed);
        if (builtIn && (upper == u"LEFT" || upper == u"RIGHT"))
            return Typed(u'"' + upper + QStringLiteral("\"(") + argText + u')', T::dtString);
        if (builtIn && upper == u"NEWID")
            return Typed(QStringLiteral("lower(hex(randomblob(16)))"), T::dtString);
        if (builtIn && (upper == u"GETUTCDATE" || upper == u"SYSDATETIME"))
            return Typed(QStringLiteral("GETDATE()"), T::dtDateTime);
        if (builtIn && (upper == u"YEAR" || upper == u"MONTH" || upper == u"DAY") && typed.size() == 1)
            return Typed(upper + u'(' + AsDateTime(typed.first()) + u')', T::dtInteger);
        if (builtIn && upper == u"DATALENGTH" && typed.size() == 1) {
            // Bytes: two for each character of a Unicode text.
            const bool national = typed.first().Declared.trimmed().startsWith(u'N', Qt::CaseInsensitive);
            return Typed(national ? QStringLiteral("LENGTH(%1) * 2").arg(argText) : QStringLiteral("LENGTH(%1)").arg(argText), T::dtInteger);
        }
        if (builtIn && upper == u"FORMAT" && (typed.size() == 2 || typed.size() == 3)) {
            // The engine keeps date-times as numbers: the kind tells FORMAT which patterns apply.
            if (typed.size() == 3) {
                // A culture written in the text is refused here, with its place; one in a
                // variable is refused by the function when it runs.
                const QString culture = typed[2].Sql;
                static const QStringList known = {QStringLiteral("''"), QStringLiteral("'en-us'"), QStringLiteral("'iv'"),
                                                  QStringLiteral("'invariant'"), QStringLiteral("NULL")};
                if ((culture.startsWith(u'\'') || culture.startsWith(u"N'")) && !known.contains(culture.toLower()))
                    Unsupported(QStringLiteral("FORMAT with the culture %1").arg(culture), at);
            }
            const T kind = typed.first().Type;
            const QString kindText = kind == T::dtDateTime ? QStringLiteral("'datetime'")
                                     : IsNumeric(kind)      ? QStringLiteral("'number'")
                                                            : QStringLiteral("NULL");
            return Typed(QStringLiteral("FORMAT(%1, %2, %3, %4)")
                             .arg(typed[0].Sql, typed[1].Sql, typed.size() == 3 ? typed[2].Sql : QStringLiteral("NULL"), kindText),
                         T::dtString);
        }
        if (!builtIn)
            if (const auto registered = RegisteredFunction(parts.join(u'.')))
                return Over(Typed(Ident(name) + u'(' + argText + u')', registered->ResultType));
        Unsupported(QStringLiteral("The function %1").arg(builtIn ? upper : parts.join(u'.')), at);
    }
    if (type == T::dtUnknown && (upper == u"COALESCE" || upper == u"ABS" || upper == u"ROUND" || upper == u"FLOOR" ||
                                 upper == u"CEILING" || upper == u"NULLIF" || upper == u"LAG" || upper == u"LEAD" ||
                                 upper == u"FIRST_VALUE" || upper == u"LAST_VALUE"))
        for (const TExpr& a : typed)
            if (a.Type != T::dtUnknown && a.Type != T::dtNull) {
                type = a.Type;
                break;
            }
    return Over(Typed(Ident(name) + u'(' + argText + u')', type));
}

QString TTsqlExpressionParser::ParseOrderItems()
{
    QStringList items;
    do {
        QString item = Ordered(ParseExpr());
        if (AcceptWord(u"DESC"))
            item += QStringLiteral(" DESC");
        else if (AcceptWord(u"ASC"))
            item += QStringLiteral(" ASC");
        items << item;
    } while (AcceptSymbol(u","));
    return items.join(QStringLiteral(", "));
}

TExpr TTsqlExpressionParser::Over(TExpr e)
{
    if (!AcceptWord(u"OVER"))
        return e;
    ExpectSymbol(u"(");
    QString sql = QStringLiteral(" OVER (");
    if (AcceptWord(u"PARTITION")) {
        ExpectWord(u"BY");
        QStringList items;
        do
            items << Ordered(ParseExpr());
        while (AcceptSymbol(u","));
        sql += QStringLiteral("PARTITION BY ") + items.join(QStringLiteral(", "));
    }
    if (AcceptWord(u"ORDER")) {
        ExpectWord(u"BY");
        sql += QStringLiteral(" ORDER BY ") + ParseOrderItems();
    }
    if (PeekWord(u"ROWS") || PeekWord(u"RANGE"))
        Unsupported(QStringLiteral("A window frame"), Peek());
    ExpectSymbol(u")");
    e.Sql += sql + u')';
    return e;
}

}   // namespace TsqlDetail
