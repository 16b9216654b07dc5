#include "Platform/database/TsqlSelectParser.h"

namespace TsqlDetail {

void TTsqlSelectParser::SkipOption()
{
    if (PeekWord(u"OPTION") && Peek(1).IsSymbol(u"(")) {
        Next();
        SkipParens();
    }
}

QString TTsqlSelectParser::ParseSelectStatement(TSelectTargets* targets)
{
    const QSet<QString> savedCtes = FCtes;
    QString with;
    if (AcceptWord(u"WITH")) {
        QStringList ctes;
        do {
            if (!IsNameToken(Peek()))
                SyntaxError();
            const QString name = Next().Text;
            QString cols;
            if (Peek().IsSymbol(u"(")) {
                Next();
                QStringList names;
                do {
                    if (!IsNameToken(Peek()))
                        SyntaxError();
                    names << Ident(Next().Text);
                } while (AcceptSymbol(u","));
                ExpectSymbol(u")");
                cols = u'(' + names.join(QStringLiteral(", ")) + u')';
            }
            ExpectWord(u"AS");
            ExpectSymbol(u"(");
            FCtes.insert(name.toLower());
            const QString savedAnchor = std::exchange(FCteAnchor, name.toLower());
            const QString body = ParseQueryExpr(nullptr);
            FCteAnchor = savedAnchor;
            ExpectSymbol(u")");
            ctes << Ident(name) + cols + QStringLiteral(" AS (") + body + u')';
        } while (AcceptSymbol(u","));
        with = QStringLiteral("WITH ") + ctes.join(QStringLiteral(", ")) + u' ';
    }
    const QString query = ParseQueryExpr(targets);
    if (PeekWord(u"FOR") && (PeekWord(u"XML", 1) || PeekWord(u"JSON", 1) || PeekWord(u"BROWSE", 1)))
        Unsupported(QStringLiteral("FOR %1").arg(Peek(1).Text.toUpper()), Peek());
    SkipOption();
    FCtes = savedCtes;
    return with + query;
}

QString TTsqlSelectParser::ParseQueryExpr(TSelectTargets* targets)
{
    const QString savedAnchor = FCteAnchor;
    QList<TCore> cores;
    QStringList ops;
    cores << ParseCoreOrParens(targets);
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
        ops << op;
        FScopes.pop_back();
        cores << ParseCoreOrParens(nullptr);
    }
    FCteAnchor = savedAnchor;
    QString orderBy;
    if (PeekWord(u"ORDER") && PeekWord(u"BY", 1)) {
        Next();
        Next();
        QStringList items;
        // ORDER BY sees the tables of a single select
        do {
            QString item = ParseExpr().Sql;
            if (AcceptWord(u"DESC"))
                item += QStringLiteral(" DESC");
            else if (AcceptWord(u"ASC"))
                item += QStringLiteral(" ASC");
            items << item;
        } while (AcceptSymbol(u","));
        orderBy = QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
        if (AcceptWord(u"OFFSET")) {
            orderBy += QStringLiteral(" LIMIT ");
            const QString offset = ParseAdditive().Sql;
            AcceptAnyWord({u"ROW", u"ROWS"});
            QString fetch = QStringLiteral("-1");
            if (AcceptWord(u"FETCH")) {
                AcceptAnyWord({u"NEXT", u"FIRST"});
                fetch = ParseAdditive().Sql;
                AcceptAnyWord({u"ROW", u"ROWS"});
                ExpectWord(u"ONLY");
            }
            orderBy += fetch + QStringLiteral(" OFFSET ") + offset;
        }
    }
    FScopes.pop_back();
    if (cores.size() == 1) {
        QString sql = cores[0].Sql + orderBy;
        if (!cores[0].Limit.isEmpty())
            sql += QStringLiteral(" LIMIT ") + cores[0].Limit;
        return sql;
    }
    QString sql;
    for (int i = 0; i < cores.size(); ++i) {
        if (i > 0)
            sql += u' ' + ops[i - 1] + u' ';
        if (cores[i].Limit.isEmpty())
            sql += cores[i].Sql;
        else
            sql += QStringLiteral("SELECT * FROM (%1 LIMIT %2)").arg(cores[i].Sql, cores[i].Limit);
    }
    return sql + orderBy;
}

TTsqlSelectParser::TCore TTsqlSelectParser::ParseCoreOrParens(TSelectTargets* targets)
{
    if (Peek().IsSymbol(u"(")) {
        Next();
        const QString inner = ParseQueryExpr(nullptr);
        ExpectSymbol(u")");
        FScopes.push_back({});
        return {QStringLiteral("SELECT * FROM (") + inner + u')', QString()};
    }
    return ParseSelectCore(targets);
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
            if (t.IsSymbol(u";") || t.IsWord(u"WHERE") || t.IsWord(u"UNION") || t.IsWord(u"EXCEPT") || t.IsWord(u"INTERSECT") ||
                t.IsWord(u"ORDER") || t.IsWord(u"GROUP") || t.IsWord(u"HAVING") || t.IsWord(u"OPTION"))
                return -1;
            if (i > FPos && IsStatementStart(t) && !FTok[i + 1].IsSymbol(u"("))
                return -1;
        }
    }
    return -1;
}

TTsqlSelectParser::TCore TTsqlSelectParser::ParseSelectCore(TSelectTargets* targets)
{
    ExpectWord(u"SELECT");
    QString head = QStringLiteral("SELECT ");
    if (AcceptWord(u"DISTINCT"))
        head += QStringLiteral("DISTINCT ");
    else
        AcceptWord(u"ALL");
    TCore core;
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
    if (fromPos >= 0) {
        FPos = fromPos + 1;
        from = QStringLiteral(" FROM ") + ParseFromList();
        afterFrom = FPos;
        FPos = listPos;
    }
    QStringList items;
    do
        items << ParseSelectItem(targets);
    while (AcceptSymbol(u","));
    if (PeekWord(u"INTO")) {
        const TTsqlToken& into = Next();
        if (!targets)
            Unsupported(QStringLiteral("SELECT INTO here"), into);
        targets->Into = TableName(ReadDottedName());
        targets->IntoTemp = targets->Into.startsWith(u'#');
    }
    if (fromPos >= 0) {
        if (FPos != fromPos)
            SyntaxError();
        FPos = afterFrom;
    }
    QString sql = head + items.join(QStringLiteral(", ")) + from;
    if (AcceptWord(u"WHERE"))
        sql += QStringLiteral(" WHERE ") + ParseExpr().Sql;
    if (PeekWord(u"GROUP") && PeekWord(u"BY", 1)) {
        Next();
        Next();
        if (PeekWord(u"ALL"))
            Unsupported(QStringLiteral("GROUP BY ALL"), Peek());
        QStringList groups;
        do
            groups << ParseExpr().Sql;
        while (AcceptSymbol(u","));
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    }
    if (AcceptWord(u"HAVING"))
        sql += QStringLiteral(" HAVING ") + ParseExpr().Sql;
    core.Sql = sql;   // the scope stays open for ORDER BY (ParseQueryExpr closes it)
    return core;
}

QString TTsqlSelectParser::ParseSelectItem(TSelectTargets* targets)
{
    const TTsqlToken& t = Peek();
    if (t.IsSymbol(u"*")) {
        Next();
        return QStringLiteral("*");
    }
    if (t.Kind == K::tkVariable && Peek(1).IsSymbol(u"=")) {
        if (!targets)
            Unsupported(QStringLiteral("A variable assigned in a sub-select"), t);
        Next();
        Next();
        targets->Variables << t.Text;
        return Converted(t.Text, ParseExpr().Sql);
    }
    if (IsNameToken(t) && Peek(1).IsSymbol(u"=") && !Reserved().contains(t.Text.toUpper())) {
        Next();
        Next();
        return ParseExpr().Sql + QStringLiteral(" AS ") + Ident(t.Text);
    }
    if (t.Kind == K::tkString && Peek(1).IsSymbol(u"=")) {
        Next();
        Next();
        return ParseExpr().Sql + QStringLiteral(" AS ") + Ident(t.Text);
    }
    QString sql = ParseExpr().Sql;
    if (AcceptWord(u"AS")) {
        const TTsqlToken& a = Next();
        if (!IsNameToken(a) && a.Kind != K::tkString)
            SyntaxError();
        sql += QStringLiteral(" AS ") + Ident(a.Text);
    } else if (IsAliasToken(Peek()) || Peek().Kind == K::tkString) {
        sql += QStringLiteral(" AS ") + Ident(Next().Text);
    }
    return sql;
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

QString TTsqlSelectParser::ParseJoinChain()
{
    QString left = ParsePrimarySource();
    while (true) {
        int length = 0;
        const TJoin j = PeekJoin(length);
        if (j == TJoin::None)
            return left;
        const TTsqlToken& at = Peek();
        FPos += length;
        if (j == TJoin::Cross) {
            left += JoinText(j) + ParsePrimarySource();
            continue;
        }
        if (j == TJoin::CrossApply || j == TJoin::OuterApply) {
            left += JoinText(j) + ParseApplySource(at);
            if (j == TJoin::OuterApply)
                left += QStringLiteral(" ON 1");
            continue;
        }
        const QString right = ParseJoinRight();
        ExpectWord(u"ON");
        left += JoinText(j) + right + QStringLiteral(" ON ") + ParseExpr().Sql;
    }
}

QString TTsqlSelectParser::ParseJoinRight()
{
    QString r = ParsePrimarySource();
    while (true) {
        int length = 0;
        const TJoin j = PeekJoin(length);
        if (j == TJoin::None || j == TJoin::Cross || j == TJoin::CrossApply || j == TJoin::OuterApply)
            return r;
        FPos += length;
        const QString inner = ParseJoinRight();
        ExpectWord(u"ON");
        r = u'(' + r + JoinText(j) + inner + QStringLiteral(" ON ") + ParseExpr().Sql + u')';
    }
}

QString TTsqlSelectParser::ParseApplySource(const TTsqlToken& at)
{
    if (Peek().IsSymbol(u"("))
        Unsupported(QStringLiteral("APPLY over a sub-select"), at);
    const QStringList parts = ReadDottedName();
    if (!Peek().IsSymbol(u"("))
        Unsupported(QStringLiteral("APPLY over a table"), at);
    return FunctionSource(parts.last());
}

QString TTsqlSelectParser::FunctionSource(const QString& name)
{
    ExpectSymbol(u"(");
    QStringList args;
    if (!Peek().IsSymbol(u")"))
        do
            args << ParseExpr().Sql;
        while (AcceptSymbol(u","));
    ExpectSymbol(u")");
    QString sql = Ident(name) + u'(' + args.join(QStringLiteral(", ")) + u')';
    const QString alias = ReadAlias();
    if (!alias.isEmpty())
        sql += QStringLiteral(" AS ") + Ident(alias);
    AddSource(alias.isEmpty() ? name : alias, QString());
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
        if (!(first.Kind == K::tkWord && TableHints().contains(first.Text.toUpper())))
            return any;
        if (at == 0 && first.IsWord(u"INDEX"))
            return any;   // a column list, as in INSERT INTO T (Index, ...)
        FPos += at;
        const int open = FPos;
        SkipParens();
        for (int i = open + 1; i < FPos - 1; ++i)
            if (FTok[i].Kind == K::tkWord && WriteLockHints().contains(FTok[i].Text.toUpper()))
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

QString TTsqlSelectParser::ParsePrimarySource()
{
    const TTsqlToken& start = Peek();
    QString sql;
    if (start.IsSymbol(u"(")) {
        Next();
        if (PeekWord(u"SELECT") || PeekWord(u"WITH") || Peek().IsSymbol(u"(")) {
            // a derived table has its own scope
            const QString inner = ParseSelectStatement(nullptr);
            ExpectSymbol(u")");
            const QString alias = ReadAlias();
            sql = u'(' + inner + u')';
            if (!alias.isEmpty())
                sql += QStringLiteral(" AS ") + Ident(alias);
            if (Peek().IsSymbol(u"(")) {
                // column names of a derived table
                Unsupported(QStringLiteral("Column names after a derived table's alias"), Peek());
            }
            AddSource(alias, QString());
        } else {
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
            return FunctionSource(parts.last());
        QString table = TableName(parts);
        // A CTE named like a table: dbo.X, and X inside the CTE's own first part, are the table.
        const bool ctePart = FCtes.contains(table.toLower());
        const bool realTable = ctePart && (parts.size() > 1 || table.toLower() == FCteAnchor);
        const bool cte = ctePart && !realTable;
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
        AddSource(alias, cte ? QString() : table);
    }
    if (PeekWord(u"PIVOT") || PeekWord(u"UNPIVOT"))
        Unsupported(Peek().Text.toUpper(), Peek());
    if (PeekWord(u"TABLESAMPLE"))
        Unsupported(QStringLiteral("TABLESAMPLE"), Peek());
    return sql;
}

bool TTsqlSelectParser::SkipHintsAhead() const
{
    const TTsqlToken& first = Peek(1);
    return first.Kind == K::tkWord && TableHints().contains(first.Text.toUpper()) &&
           (Peek(2).IsSymbol(u")") || Peek(2).IsSymbol(u",") || Peek(2).IsSymbol(u"("));
}

}   // namespace TsqlDetail
