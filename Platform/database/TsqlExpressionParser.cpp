#include "Platform/database/TsqlExpressionParser.h"

namespace TsqlDetail {

TExpr TTsqlExpressionParser::ScalarExpr()
{
    FScopes.push_back({});
    TExpr e = ParseExpr();
    FScopes.pop_back();
    return e;
}

TExpr TTsqlExpressionParser::ParseOr()
{
    TExpr e = ParseAnd();
    while (AcceptWord(u"OR")) {
        const TExpr r = ParseAnd();
        e = {e.Sql + QStringLiteral(" OR ") + r.Sql, T::dtInteger};
    }
    return e;
}

TExpr TTsqlExpressionParser::ParseAnd()
{
    TExpr e = ParseNot();
    while (AcceptWord(u"AND")) {
        const TExpr r = ParseNot();
        e = {e.Sql + QStringLiteral(" AND ") + r.Sql, T::dtInteger};
    }
    return e;
}

TExpr TTsqlExpressionParser::ParseNot()
{
    if (AcceptWord(u"NOT")) {
        const TExpr e = ParseNot();
        return {QStringLiteral("NOT ") + e.Sql, T::dtInteger};
    }
    return ParsePredicate();
}

void TTsqlExpressionParser::AlignComparison(TExpr& a, TExpr& b)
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
}

TExpr TTsqlExpressionParser::ParsePredicate()
{
    if (PeekWord(u"EXISTS")) {
        Next();
        ExpectSymbol(u"(");
        const QString q = ParseSelectStatement(nullptr);
        ExpectSymbol(u")");
        return {QStringLiteral("EXISTS (") + q + u')', T::dtInteger};
    }
    TExpr left = ParseAdditive();
    while (true) {
        const TTsqlToken& t = Peek();
        if (t.Kind == K::tkSymbol && (t.Text == u"=" || t.Text == u"<>" || t.Text == u"!=" || t.Text == u"<" || t.Text == u">" ||
                                      t.Text == u"<=" || t.Text == u">=" || t.Text == u"!<" || t.Text == u"!>")) {
            Next();
            QString op = t.Text;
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
                const QString sub = ParseSelectStatement(nullptr);
                ExpectSymbol(u")");
                left = {left.Sql + (all ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + sub + u')', T::dtInteger};
                continue;
            }
            TExpr right = ParseAdditive();
            AlignComparison(left, right);
            left = {left.Sql + u' ' + op + u' ' + right.Sql, T::dtInteger};
            continue;
        }
        const bool negated = t.IsWord(u"NOT") && (PeekWord(u"IN", 1) || PeekWord(u"LIKE", 1) || PeekWord(u"BETWEEN", 1));
        if (negated)
            Next();
        const QString notText = negated ? QStringLiteral(" NOT") : QString();
        if (AcceptWord(u"IN")) {
            ExpectSymbol(u"(");
            if (PeekWord(u"SELECT") || PeekWord(u"WITH")) {
                const QString sub = ParseSelectStatement(nullptr);
                ExpectSymbol(u")");
                left = {left.Sql + notText + QStringLiteral(" IN (") + sub + u')', T::dtInteger};
                continue;
            }
            QList<TExpr> items;
            bool allNumbers = true;
            do {
                items << ParseExpr();
                allNumbers = allNumbers && IsNumeric(items.last().Type);
            } while (AcceptSymbol(u","));
            ExpectSymbol(u")");
            if (left.Type == T::dtString && allNumbers)
                left.Sql = QStringLiteral("CAST(%1 AS NUMERIC)").arg(left.Sql);
            QStringList texts;
            for (TExpr& item : items) {
                if (IsNumeric(left.Type) && item.Type == T::dtString)
                    item.Sql = QStringLiteral("CAST(%1 AS NUMERIC)").arg(item.Sql);
                texts << item.Sql;
            }
            left = {left.Sql + notText + QStringLiteral(" IN (") + texts.join(QStringLiteral(", ")) + u')', T::dtInteger};
            continue;
        }
        if (AcceptWord(u"LIKE")) {
            QString sql = left.Sql + notText + QStringLiteral(" LIKE ") + ParseAdditive().Sql;
            if (AcceptWord(u"ESCAPE"))
                sql += QStringLiteral(" ESCAPE ") + ParseAdditive().Sql;
            left = {sql, T::dtInteger};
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
            left = {left.Sql + notText + QStringLiteral(" BETWEEN ") + low.Sql + QStringLiteral(" AND ") + high.Sql, T::dtInteger};
            continue;
        }
        if (negated)
            SyntaxError();
        if (AcceptWord(u"IS")) {
            const bool isNot = AcceptWord(u"NOT");
            ExpectWord(u"NULL");
            left = {left.Sql + (isNot ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")), T::dtInteger};
            continue;
        }
        return left;
    }
}

TExpr TTsqlExpressionParser::Plus(const TExpr& a, const TExpr& b)
{
    if (a.Type == T::dtNull || b.Type == T::dtNull)
        return {QStringLiteral("NULL"), T::dtNull};
    if (a.Type == T::dtString && b.Type == T::dtString)
        return {a.Sql + QStringLiteral(" || ") + b.Sql, T::dtString};
    if (IsNumberLike(a.Type) && IsNumberLike(b.Type))
        return {a.Sql + QStringLiteral(" + ") + b.Sql, Wider(a.Type, b.Type)};
    // Arguments of SQLPLUS are folded from the left: a + b + c is one call.
    T type = T::dtUnknown;
    if ((a.Type == T::dtString && IsNumeric(b.Type)) || (b.Type == T::dtString && IsNumeric(a.Type)))
        type = IsNumeric(a.Type) ? a.Type : b.Type;
    return {QStringLiteral("SQLPLUS(%1, %2)").arg(a.Sql, b.Sql), type};
}

TExpr TTsqlExpressionParser::ParseAdditive()
{
    TExpr e = ParseMultiplicative();
    while (true) {
        const TTsqlToken& t = Peek();
        if (t.IsSymbol(u"+")) {
            Next();
            e = Plus(e, ParseMultiplicative());
        } else if (t.IsSymbol(u"-")) {
            Next();
            const TExpr r = ParseMultiplicative();
            T type = T::dtUnknown;
            if (e.Type == T::dtDateTime && IsNumeric(r.Type))
                type = T::dtDateTime;
            else if (e.Type == T::dtDateTime && r.Type == T::dtDateTime)
                type = T::dtDateTime;
            else if (IsNumeric(e.Type) && IsNumeric(r.Type))
                type = Wider(e.Type, r.Type);
            e = {e.Sql + QStringLiteral(" - ") + r.Sql, type};
        } else if (t.IsSymbol(u"&") || t.IsSymbol(u"|")) {
            Next();
            const TExpr r = ParseMultiplicative();
            e = {e.Sql + u' ' + t.Text + u' ' + r.Sql, T::dtInteger};
        } else if (t.IsSymbol(u"^")) {
            Next();
            const TExpr r = ParseMultiplicative();
            e = {QStringLiteral("((%1 | %2) - (%1 & %2))").arg(e.Sql, r.Sql), T::dtInteger};
        } else if (t.IsSymbol(u"||")) {
            Next();
            const TExpr r = ParseMultiplicative();
            e = {e.Sql + QStringLiteral(" || ") + r.Sql, T::dtString};
        } else {
            return e;
        }
    }
}

TExpr TTsqlExpressionParser::ParseMultiplicative()
{
    TExpr e = ParseUnary();
    while (Peek().IsSymbol(u"*") || Peek().IsSymbol(u"/") || Peek().IsSymbol(u"%")) {
        const QString op = Next().Text;
        const TExpr r = ParseUnary();
        const T type = IsNumeric(e.Type) && IsNumeric(r.Type) ? Wider(e.Type, r.Type) : T::dtUnknown;
        e = {e.Sql + u' ' + op + u' ' + r.Sql, type};
    }
    return e;
}

TExpr TTsqlExpressionParser::ParseUnary()
{
    if (Peek().IsSymbol(u"-") || Peek().IsSymbol(u"+") || Peek().IsSymbol(u"~")) {
        const QString op = Next().Text;
        const TExpr e = ParseUnary();
        return {op + e.Sql, op == u"~" ? T::dtInteger : e.Type};
    }
    TExpr e = ParsePrimary();
    if (PeekWord(u"COLLATE")) {
        Next();
        Next();
        e.Sql += QStringLiteral(" COLLATE NOCASE");
    }
    return e;
}

TExpr TTsqlExpressionParser::ParsePrimary()
{
    const TTsqlToken& t = Peek();
    switch (t.Kind) {
    case K::tkString:
        Next();
        return {Literal(t.Text), T::dtString};
    case K::tkNumber: {
        Next();
        const bool real = t.Text.contains(u'.') || t.Text.contains(u'e') || t.Text.contains(u'E');
        return {t.Text, real ? T::dtFloat : T::dtInteger};
    }
    case K::tkBinary:
        Next();
        return {QStringLiteral("X'") + (t.Text.size() % 2 ? QStringLiteral("0") : QString()) + t.Text + u'\'', T::dtBlob};
    case K::tkParam:
        Next();
        return {u':' + t.Text, T::dtUnknown};
    case K::tkVariable:
        Next();
        return {u'@' + t.Text, DbDataTypeOfDeclared(FVarTypes.value(t.Text.toLower()))};
    case K::tkGlobal:
        Next();
        return {GlobalSql(t.Text), GlobalType(t.Text)};
    case K::tkSymbol:
        if (t.IsSymbol(u"(")) {
            Next();
            if (PeekWord(u"SELECT") || PeekWord(u"WITH")) {
                const QString q = ParseSelectStatement(nullptr);
                ExpectSymbol(u")");
                return {u'(' + q + u')', T::dtUnknown};
            }
            TExpr e = ParseExpr();
            if (Peek().IsSymbol(u",")) {   // a row value
                QStringList items{e.Sql};
                while (AcceptSymbol(u","))
                    items << ParseExpr().Sql;
                e = {items.join(QStringLiteral(", ")), T::dtUnknown};
            }
            ExpectSymbol(u")");
            return {u'(' + e.Sql + u')', e.Type};
        }
        if (t.IsSymbol(u"$")) {
            SyntaxError();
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
            return {QStringLiteral("NULL"), T::dtNull};
        }
        if (upper == u"CASE")
            return ParseCase();
        if (upper == u"CURRENT_TIMESTAMP") {
            Next();
            return {QStringLiteral("GETDATE()"), T::dtDateTime};
        }
        if (upper == u"EXISTS" || upper == u"NOT")
            return ParseNot();
        if (Reserved().contains(upper) && !Peek(1).IsSymbol(u"(") && upper != u"LEFT" && upper != u"RIGHT")
            SyntaxError();
    }
    const QStringList parts = ReadDottedName();
    if (Peek().IsSymbol(u"(") && parts.size() <= 3) {
        return ParseFunction(parts);
    }
    if (Peek().IsSymbol(u".") && Peek(1).IsSymbol(u"*")) {
        Next();
        Next();
        return {ColumnExpr(QualifierOf(parts, true), QString()).Sql + u'*', T::dtUnknown};
    }
    const QString column = parts.last();
    return ColumnExpr(QualifierOf(parts, false), Ident(column), column);
}

TExpr TTsqlExpressionParser::ParseCase()
{
    Next();
    QString sql = QStringLiteral("CASE");
    if (!PeekWord(u"WHEN"))
        sql += u' ' + ParseExpr().Sql;
    T type = T::dtUnknown;
    while (AcceptWord(u"WHEN")) {
        sql += QStringLiteral(" WHEN ") + ParseExpr().Sql;
        ExpectWord(u"THEN");
        const TExpr r = ParseExpr();
        if (type == T::dtUnknown && r.Type != T::dtNull)
            type = r.Type;
        sql += QStringLiteral(" THEN ") + r.Sql;
    }
    if (AcceptWord(u"ELSE")) {
        const TExpr r = ParseExpr();
        if (type == T::dtUnknown && r.Type != T::dtNull)
            type = r.Type;
        sql += QStringLiteral(" ELSE ") + r.Sql;
    }
    ExpectWord(u"END");
    return {sql + QStringLiteral(" END"), type};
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

TExpr TTsqlExpressionParser::ParseFunction(const QStringList& parts)
{
    const TTsqlToken& at = Peek();
    const QString name = parts.last();
    const QString upper = name.toUpper();
    if (upper == u"CAST" || upper == u"TRY_CAST") {
        ExpectSymbol(u"(");
        const TExpr e = ParseExpr();
        ExpectWord(u"AS");
        const QString type = ReadTypeName();
        ExpectSymbol(u")");
        return {QStringLiteral("SQLCAST(%1, %2)").arg(e.Sql, Literal(type)), DbDataTypeOfDeclared(type)};
    }
    if (upper == u"CONVERT" || upper == u"TRY_CONVERT") {
        ExpectSymbol(u"(");
        const QString type = ReadTypeName();
        QString sql = QStringLiteral("CONVERT(") + Literal(type);
        while (AcceptSymbol(u","))
            sql += QStringLiteral(", ") + ParseExpr().Sql;
        ExpectSymbol(u")");
        return {sql + u')', DbDataTypeOfDeclared(type)};
    }
    if (IsDatePartFunction(upper)) {
        ExpectSymbol(u"(");
        QString part;
        if (Peek().Kind == K::tkWord && Peek(1).IsSymbol(u","))
            part = Literal(Next().Text.toLower());
        else
            part = ParseExpr().Sql;
        QString sql = upper + u'(' + part;
        while (AcceptSymbol(u","))
            sql += QStringLiteral(", ") + ParseExpr().Sql;
        ExpectSymbol(u")");
        return {sql + u')', upper == u"DATEDIFF_BIG" ? T::dtInt64 : FunctionType(upper)};
    }
    if (upper == u"IIF") {
        const QStringList args = ParseIifArgs();
        return {QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(args[0], args[1], args[2]), T::dtUnknown};
    }
    if (upper == u"OBJECT_ID" && Peek(1).Kind == K::tkString && Peek(1).Text.startsWith(u"tempdb.", Qt::CaseInsensitive)) {
        ExpectSymbol(u"(");
        const QString object = Next().Text.section(u'.', -1);
        while (AcceptSymbol(u","))
            ParseExpr();
        ExpectSymbol(u")");
        return {QStringLiteral("(SELECT rowid FROM temp.sqlite_master WHERE name = %1)").arg(Literal(object)), T::dtInteger};
    }
    if (upper == u"COUNT" || upper == u"COUNT_BIG" || upper == u"SUM" || upper == u"MIN" || upper == u"MAX" || upper == u"AVG") {
        ExpectSymbol(u"(");
        QString inner;
        T type = FunctionType(upper);
        if (AcceptSymbol(u"*")) {
            inner = QStringLiteral("*");
        } else {
            if (AcceptWord(u"DISTINCT"))
                inner = QStringLiteral("DISTINCT ");
            else
                AcceptWord(u"ALL");
            const TExpr e = ParseExpr();
            inner += e.Sql;
            if (type == T::dtUnknown)
                type = e.Type == T::dtBoolean ? T::dtInteger : e.Type;
        }
        ExpectSymbol(u")");
        return Over({(upper == u"COUNT_BIG" ? QStringLiteral("COUNT") : upper) + u'(' + inner + u')', type});
    }
    const QList<TExpr> typed = ParseTypedArgs();
    QStringList args;
    for (const TExpr& a : typed)
        args << a.Sql;
    QString sqlName;
    T type = FunctionType(upper);
    if (upper == u"ISNULL" || upper == u"LEFT" || upper == u"RIGHT")
        sqlName = u'"' + upper + u'"';
    else if (upper == u"SUBSTRING")
        sqlName = QStringLiteral("SUBSTR");
    else if (upper == u"NEWID")
        return {QStringLiteral("lower(hex(randomblob(16)))"), T::dtString};
    else if (upper == u"GETUTCDATE" || upper == u"SYSDATETIME")
        sqlName = QStringLiteral("GETDATE");
    else if (upper == u"DATALENGTH")
        sqlName = QStringLiteral("LENGTH");
    else
        sqlName = Ident(name);
    if (type == T::dtUnknown && (upper == u"ISNULL" || upper == u"COALESCE" || upper == u"ABS" || upper == u"ROUND" ||
                                 upper == u"FLOOR" || upper == u"CEILING" || upper == u"NULLIF"))
        for (const TExpr& a : typed)
            if (a.Type != T::dtUnknown && a.Type != T::dtNull) {
                type = a.Type;
                break;
            }
    Q_UNUSED(at);
    return Over({sqlName + u'(' + args.join(QStringLiteral(", ")) + u')', type});
}

QStringList TTsqlExpressionParser::ParseIifArgs()
{
    ExpectSymbol(u"(");
    QStringList args;
    args << ParseExpr().Sql;
    ExpectSymbol(u",");
    args << ParseExpr().Sql;
    ExpectSymbol(u",");
    args << ParseExpr().Sql;
    ExpectSymbol(u")");
    return args;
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
            items << ParseExpr().Sql;
        while (AcceptSymbol(u","));
        sql += QStringLiteral("PARTITION BY ") + items.join(QStringLiteral(", "));
    }
    if (AcceptWord(u"ORDER")) {
        ExpectWord(u"BY");
        QStringList items;
        do {
            QString item = ParseExpr().Sql;
            if (AcceptWord(u"DESC"))
                item += QStringLiteral(" DESC");
            else if (AcceptWord(u"ASC"))
                item += QStringLiteral(" ASC");
            items << item;
        } while (AcceptSymbol(u","));
        sql += QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    }
    if (PeekWord(u"ROWS") || PeekWord(u"RANGE"))
        Unsupported(QStringLiteral("A window frame"), Peek());
    ExpectSymbol(u")");
    e.Sql += sql + u')';
    return e;
}

}   // namespace TsqlDetail
