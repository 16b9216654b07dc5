#include "Platform/database/TsqlStatementParser.h"

#include "Platform/database/DbError.h"

#include <climits>
#include <iterator>
#include <utility>

namespace TsqlDetail {

TTsqlStatementParser::TTsqlStatementParser(const QString& sql, ITsqlCatalog* catalog) : TTsqlSelectParser(sql, catalog) {}

std::shared_ptr<TTsqlBatch> TTsqlStatementParser::ParseBatch()
{
    auto batch = std::make_shared<TTsqlBatch>();
    batch->Tag = FTag;
    FBatch = batch.get();
    bool first = true;
    while (true) {
        while (Peek().IsSymbol(u";"))
            Next();
        if (AtEnd())
            break;
        ParseStatement(batch->Nodes, first);
        first = false;
    }
    batch->Linked = FLinked;
    return batch;
}

void TTsqlStatementParser::ParseStatement(std::vector<TTsqlNode>& out, bool firstOfBatch)
{
    const TNestingGuard nesting = Nesting();
    const bool outer = std::exchange(FWriteLock, false);
    QList<TTempIndex> outerIndexes = std::exchange(FTempIndexes, {});
    const size_t first = out.size();
    ParseOneStatement(out, firstOfBatch);
    if (FWriteLock)
        for (size_t i = first; i < out.size(); ++i)
            if (out[i].Kind == TTsqlNodeKind::nkSql)
                out[i].WriteLock = true;
    FWriteLock = outer;
    // Before the statement, the indexes its correlated sub-selects read temporary tables by.
    std::vector<TTsqlNode> indexes;
    for (const TTempIndex& x : std::as_const(FTempIndexes)) {
        QString name = x.Table;
        for (const QString& c : x.Columns)
            name += u'$' + QString(c).remove(u'"').replace(QStringLiteral(" COLLATE NOCASE"), QStringLiteral("~nocase"));
        TTsqlNode node;
        node.Kind = TTsqlNodeKind::nkTempIndex;
        node.Name = x.Table;
        node.Sql = QStringLiteral("CREATE INDEX IF NOT EXISTS temp.%1 ON %2 (%3)").arg(Ident(name), Ident(x.Table), x.Columns.join(QStringLiteral(", ")));
        indexes.push_back(std::move(node));
    }
    out.insert(out.begin() + std::ptrdiff_t(first), std::make_move_iterator(indexes.begin()), std::make_move_iterator(indexes.end()));
    FTempIndexes = std::move(outerIndexes);
}

void TTsqlStatementParser::ParseOneStatement(std::vector<TTsqlNode>& out, bool firstOfBatch)
{
    const TTsqlToken& t = Peek();
    if (t.IsSymbol(u"(")) {
        ParseSelect(out);
        return;
    }
    if (t.Kind != K::tkWord)
        SyntaxError();
    const QString w = t.Text.toUpper();
    if (w == u"SELECT" || w == u"WITH") {
        ParseSelect(out);
    } else if (w == u"INSERT") {
        ParseInsert(out);
    } else if (w == u"UPDATE") {
        out.push_back(SqlNode(ParseUpdate()));
    } else if (w == u"DELETE") {
        out.push_back(SqlNode(ParseDelete()));
    } else if (w == u"TRUNCATE") {
        Next();
        ExpectWord(u"TABLE");
        out.push_back(SqlNode(QStringLiteral("DELETE FROM ") + Ident(ReadTableName())));
    } else if (w == u"CREATE") {
        ParseCreate(out);
    } else if (w == u"DROP") {
        ParseDrop(out);
    } else if (w == u"DECLARE") {
        ParseDeclare(out);
    } else if (w == u"SET") {
        ParseSet(out);
    } else if (w == u"IF" || w == u"WHILE") {
        Next();
        TTsqlNode node;
        node.Kind = w == u"IF" ? TTsqlNodeKind::nkIf : TTsqlNodeKind::nkWhile;
        FScopes.push_back({});
        node.Sql = QStringLiteral("SELECT CASE WHEN ") + ParseExpr().Sql + QStringLiteral(" THEN 1 ELSE 0 END");
        FScopes.pop_back();
        ParseStatement(node.Then, false);
        if (node.Kind == TTsqlNodeKind::nkIf) {
            while (Peek().IsSymbol(u";") && PeekWord(u"ELSE", 1))
                Next();
            if (AcceptWord(u"ELSE"))
                ParseStatement(node.Else, false);
        }
        out.push_back(std::move(node));
    } else if (w == u"BEGIN") {
        ParseBegin(out);
    } else if (w == u"END" || w == u"COMMIT") {
        Next();
        AcceptAnyWord({u"TRAN", u"TRANSACTION", u"WORK"});
        OptionalTranName();
        out.push_back(Node(TTsqlNodeKind::nkCommit));
    } else if (w == u"ROLLBACK") {
        Next();
        AcceptAnyWord({u"TRAN", u"TRANSACTION", u"WORK"});
        TTsqlNode node = Node(TTsqlNodeKind::nkRollback);
        if (AcceptWord(u"TO")) {
            AcceptWord(u"SAVEPOINT");
            node.Name = TranName();
        } else {
            node.Name = OptionalTranName();
        }
        out.push_back(std::move(node));
    } else if (w == u"SAVE") {
        Next();
        if (!AcceptAnyWord({u"TRAN", u"TRANSACTION"}))
            SyntaxError();
        TTsqlNode node = Node(TTsqlNodeKind::nkSave);
        node.Name = TranName();
        out.push_back(std::move(node));
    } else if (w == u"SAVEPOINT" || w == u"RELEASE") {
        Next();
        if (w == u"RELEASE")
            AcceptWord(u"SAVEPOINT");
        TTsqlNode node = Node(w == u"SAVEPOINT" ? TTsqlNodeKind::nkSave : TTsqlNodeKind::nkRelease);
        node.Name = TranName();
        out.push_back(std::move(node));
    } else if (w == u"EXEC" || w == u"EXECUTE") {
        out.push_back(ParseExec());
    } else if (w == u"RETURN") {
        Next();
        if (!AtStatementEnd())
            ParseExpr();
        out.push_back(Node(TTsqlNodeKind::nkReturn));
    } else if (w == u"PRINT") {
        Next();
        ParseExpr();
        out.push_back(Node(TTsqlNodeKind::nkNoOp));
    } else if (w == u"RAISERROR") {
        ParseRaiseError(out);
    } else if (w == u"GO") {
        Next();
        if (Peek().Kind == K::tkNumber)
            Next();
        FVarTypes.clear();
        out.push_back(Node(TTsqlNodeKind::nkGo));
    } else if (w == u"DBCC") {
        Next();
        if (!AcceptWord(u"INPUTBUFFER"))
            Unsupported(QStringLiteral("DBCC"), t);
        ExpectSymbol(u"(");
        if (Peek().Kind != K::tkNumber)
            SyntaxError();
        TTsqlNode node = Node(TTsqlNodeKind::nkInputBuffer);
        node.Number = Next().Text.toInt();
        ExpectSymbol(u")");
        out.push_back(std::move(node));
    } else if (w == u"PRAGMA" || w == u"ALTER" || w == u"VACUUM" || w == u"ANALYZE" || w == u"REINDEX" || w == u"REPLACE") {
        out.push_back(SqlNode(PassThrough()));
    } else if (w == u"OPEN" || w == u"FETCH" || w == u"CLOSE" || w == u"DEALLOCATE") {
        out.push_back(ParseCursorStatement());
    } else if (w == u"MERGE" || w == u"BREAK" || w == u"CONTINUE" || w == u"GOTO" || w == u"WAITFOR" || w == u"USE" ||
               w == u"THROW") {
        Unsupported(w, t);
    } else if (firstOfBatch && !t.Is(kwReserved)) {
        // The first statement of a batch may call a procedure without EXEC.
        out.push_back(ParseProcedureCall());
    } else {
        SyntaxError();
    }
}

TTsqlNode TTsqlStatementParser::Node(TTsqlNodeKind kind)
{
    TTsqlNode n;
    n.Kind = kind;
    return n;
}

TTsqlNode TTsqlStatementParser::SqlNode(const QString& sql)
{
    TTsqlNode n;
    n.Sql = sql;
    return n;
}

void TTsqlStatementParser::ParseSelect(std::vector<TTsqlNode>& out)
{
    TSelectTargets targets;
    const TTsqlToken& at = Peek();
    const TQuery q = ParseSelectStatement(&targets);
    TTsqlNode node = SqlNode(q.Sql);
    node.Targets = targets.Variables;
    if (targets.Into.isEmpty()) {
        if (q.ColumnsKnown)
            for (const TColumn& c : q.Columns)
                node.ColumnKinds << c.Type;
        out.push_back(std::move(node));
        return;
    }
    // SELECT INTO makes the table with the columns' names and types, as the server does,
    // so that its texts compare as the database's do and its date-times read back as such.
    const QString table = Ident(targets.Into);
    const QString temp = targets.IntoTemp ? QStringLiteral("TEMP ") : QString();
    for (int i = 0; i < q.Columns.size(); ++i)
        if (q.Columns[i].Name.isEmpty())
            TsqlRaise(dbeUnnamedColumn,
                      QStringLiteral("An object or column name is missing or empty. For SELECT INTO statements, verify each "
                                     "column has a name (column %1)").arg(i + 1),
                      at, FTag);
    if (!q.ColumnsKnown) {
        FLocalTables.remove(targets.Into.toLower());
        node.Sql = QStringLiteral("CREATE %1TABLE %2 AS %3").arg(temp, table, q.Sql);
        out.push_back(std::move(node));
        return;
    }
    QStringList definitions;
    QList<TColumn> columns;
    for (const TColumn& c : q.Columns) {
        TColumn column = c;
        if (CastableType(column.Declared).isEmpty())
            column.Declared = KindTypeName(c.Type);
        QString definition = Ident(column.Name);
        if (!column.Declared.isEmpty())
            definition += u' ' + LibraryType(column.Declared);
        if (column.Type == T::dtString)
            definition += QStringLiteral(" COLLATE NOCASE");
        definitions << definition;
        columns << column;
    }
    FLocalTables.insert(targets.Into.toLower(), columns);
    out.push_back(SqlNode(QStringLiteral("CREATE %1TABLE %2 (%3)").arg(temp, table, definitions.join(QStringLiteral(", ")))));
    node.Sql = QStringLiteral("INSERT INTO %1 %2").arg(table, q.Sql);
    out.push_back(std::move(node));
}

QString TTsqlStatementParser::TranName()
{
    const TTsqlToken& t = Peek();
    if (t.Kind == K::tkVariable)
        Unsupported(QStringLiteral("A transaction name in a variable"), t);
    if (!IsNameToken(t))
        SyntaxError();
    return Next().Text;
}

QString TTsqlStatementParser::OptionalTranName()
{
    if (Peek().Kind == K::tkQuotedName || (Peek().Kind == K::tkWord && !IsStatementStart(Peek()) && !Peek().Is(kwReserved)))
        return Next().Text;
    return {};
}

void TTsqlStatementParser::ParseBegin(std::vector<TTsqlNode>& out)
{
    const TTsqlToken& begin = Next();
    if (AcceptAnyWord({u"TRAN", u"TRANSACTION"})) {
        TTsqlNode node = Node(TTsqlNodeKind::nkBeginTran);
        node.Name = OptionalTranName();
        out.push_back(std::move(node));
        return;
    }
    if (AcceptAnyWord({u"DEFERRED", u"IMMEDIATE", u"EXCLUSIVE"})) {
        AcceptWord(u"TRANSACTION");
        out.push_back(Node(TTsqlNodeKind::nkBeginTran));
        return;
    }
    if (PeekWord(u"DISTRIBUTED"))
        Unsupported(QStringLiteral("A distributed transaction"), begin);
    if (PeekWord(u"TRY"))
        Unsupported(QStringLiteral("TRY...CATCH"), begin);
    if (AtEnd() || Peek().IsSymbol(u";")) {
        out.push_back(Node(TTsqlNodeKind::nkBeginTran));   // the library's own BEGIN
        return;
    }
    TTsqlNode block = Node(TTsqlNodeKind::nkBlock);
    while (true) {
        while (AcceptSymbol(u";")) {
        }
        if (AtEnd())
            SyntaxError();
        if (AcceptWord(u"END"))
            break;
        ParseStatement(block.Then, false);
    }
    out.push_back(std::move(block));
}

void TTsqlStatementParser::ParseRaiseError(std::vector<TTsqlNode>& out)
{
    Next();
    ExpectSymbol(u"(");
    FScopes.push_back({});
    TTsqlNode node = Node(TTsqlNodeKind::nkRaiseError);
    node.Sql = QStringLiteral("SELECT ") + ParseExpr().Sql;
    ExpectSymbol(u",");
    const bool negative = AcceptSymbol(u"-");
    if (Peek().Kind != K::tkNumber)
        SyntaxError();
    node.Number = Next().Text.toInt() * (negative ? -1 : 1);
    while (AcceptSymbol(u","))
        ParseExpr();
    FScopes.pop_back();
    ExpectSymbol(u")");
    if (AcceptWord(u"WITH"))
        while (IsNameToken(Peek()) && !IsStatementStart(Peek())) {
            Next();
            if (!AcceptSymbol(u","))
                break;
        }
    out.push_back(std::move(node));
}

QString TTsqlStatementParser::PassThrough()
{
    QStringList parts;
    int depth = 0;
    int cases = 0;
    while (!AtEnd() && !(depth == 0 && Peek().IsSymbol(u";"))) {
        if (depth == 0 && cases == 0 && (Peek().IsWord(u"END") || Peek().IsWord(u"ELSE")))
            break;
        const TTsqlToken& t = Next();
        if (t.IsSymbol(u"("))
            ++depth;
        else if (t.IsSymbol(u")"))
            --depth;
        else if (t.IsWord(u"CASE"))
            ++cases;
        else if (t.IsWord(u"END") && cases > 0)
            --cases;
        parts << RawToken(t);
    }
    return parts.join(u' ');
}

QString TTsqlStatementParser::RawToken(const TTsqlToken& t)
{
    switch (t.Kind) {
    case K::tkWord: return t.Text.startsWith(u'#') ? Ident(t.Text) : t.Text;
    case K::tkQuotedName: return Ident(t.Text);
    case K::tkString: return Literal(t.Text);
    case K::tkParam: return u':' + t.Text;
    case K::tkVariable: return u'@' + t.Text;
    case K::tkGlobal: return GlobalSql(t.Text);
    case K::tkBinary: return QStringLiteral("X'") + t.Text + u'\'';
    default: return t.Text;
    }
}

void TTsqlStatementParser::ParseCreate(std::vector<TTsqlNode>& out)
{
    const TTsqlToken& create = Next();
    bool temp = AcceptAnyWord({u"TEMP", u"TEMPORARY"});
    // A view's select is translated like any other: it runs on this engine, and its body
    // may hold CASE ... END, which a passed-through body would end at.
    if (AcceptWord(u"VIEW")) {
        QString sql = QStringLiteral("CREATE %1VIEW %2 ").arg(temp ? QStringLiteral("TEMP ") : QString(), Ident(ReadTableName()));
        if (AcceptSymbol(u"(")) {
            QStringList columns;
            do {
                if (!IsNameToken(Peek()))
                    SyntaxError();
                columns << Ident(Next().Text);
            } while (AcceptSymbol(u","));
            ExpectSymbol(u")");
            sql += u'(' + columns.join(QStringLiteral(", ")) + QStringLiteral(") ");
        }
        ExpectWord(u"AS");
        out.push_back(SqlNode(sql + QStringLiteral("AS ") + ParseSelectStatement(nullptr).Sql));
        return;
    }
    if (PeekWord(u"TRIGGER") || PeekWord(u"INDEX") || PeekWord(u"UNIQUE") || PeekWord(u"VIRTUAL") ||
        PeekWord(u"CLUSTERED") || PeekWord(u"NONCLUSTERED")) {
        out.push_back(SqlNode(QStringLiteral("CREATE ") + (temp ? QStringLiteral("TEMP ") : QString()) + PassThroughBody()));
        return;
    }
    if (PeekWord(u"PROCEDURE") || PeekWord(u"PROC") || PeekWord(u"FUNCTION"))
        Unsupported(QStringLiteral("CREATE %1").arg(Peek().Text.toUpper()), create);
    ExpectWord(u"TABLE");
    QString ifNot;
    if (AcceptWord(u"IF")) {
        ExpectWord(u"NOT");
        ExpectWord(u"EXISTS");
        ifNot = QStringLiteral("IF NOT EXISTS ");
    }
    const QString name = ReadTableName();
    temp = temp || name.startsWith(u'#');
    QString sql = QStringLiteral("CREATE %1TABLE %2%3 ").arg(temp ? QStringLiteral("TEMP ") : QString(), ifNot, Ident(name));
    if (AcceptWord(u"AS")) {
        FLocalTables.remove(name.toLower());
        out.push_back(SqlNode(sql + QStringLiteral("AS ") + ParseSelectStatement(nullptr).Sql));
        return;
    }
    sql += ParseTableDefinition(name);
    if (AcceptWord(u"ON"))   // filegroup
        Next();
    if (AcceptWord(u"WITHOUT"))
        sql += QStringLiteral(" WITHOUT ") + Next().Text;
    out.push_back(SqlNode(sql));
}

QString TTsqlStatementParser::ParseTableDefinition(const QString& table)
{
    ExpectSymbol(u"(");
    QStringList items;
    QList<TColumn> columns;
    while (true) {
        QStringList parts;
        const bool constraint = PeekWord(u"CONSTRAINT") || PeekWord(u"PRIMARY") || PeekWord(u"UNIQUE") ||
                                PeekWord(u"FOREIGN") || PeekWord(u"CHECK");
        bool text = false;
        bool identity = false;
        bool key = false;
        bool collate = false;
        if (!constraint) {
            if (!IsNameToken(Peek()))
                SyntaxError();
            const QString column = Next().Text;
            parts << Ident(column);
            // the type: words and an optional (n[, m]) or (MAX)
            QString type;
            while (Peek().Kind == K::tkWord && !IsColumnConstraintWord(Peek())) {
                type += (type.isEmpty() ? QString() : QStringLiteral(" ")) + Next().Text.toUpper();
            }
            if (!type.isEmpty() && Peek().IsSymbol(u"(")) {
                type += Next().Text;
                while (!AtEnd() && !Peek().IsSymbol(u")"))
                    type += Next().Text;
                type += Next().Text;
            }
            text = type.contains(u"CHAR") || type.contains(u"TEXT") || type.startsWith(u"SYSNAME");
            identity = PeekWord(u"IDENTITY");
            if (identity)
                type = QStringLiteral("INTEGER");
            columns.append({column, DbDataTypeOfDeclared(type), type});
            if (!type.isEmpty())
                parts << LibraryType(type);
        }
        int depth = 0;
        while (!AtEnd()) {
            const TTsqlToken& t = Peek();
            if (depth == 0 && (t.IsSymbol(u",") || t.IsSymbol(u")")))
                break;
            if (t.IsWord(u"IDENTITY")) {
                Next();
                if (AcceptSymbol(u"(")) {
                    while (!AtEnd() && !AcceptSymbol(u")"))
                        Next();
                }
                continue;
            }
            if (t.IsWord(u"CLUSTERED") || t.IsWord(u"NONCLUSTERED")) {
                Next();
                continue;
            }
            if (t.IsWord(u"COLLATE")) {
                Next();
                const QString c = Next().Text;
                parts << QStringLiteral("COLLATE") << (c.compare(u"BINARY", Qt::CaseInsensitive) == 0 ? c : QStringLiteral("NOCASE"));
                collate = true;
                continue;
            }
            if (t.IsWord(u"PRIMARY"))
                key = true;
            if (t.IsSymbol(u"("))
                ++depth;
            else if (t.IsSymbol(u")"))
                --depth;
            parts << RawToken(Next());
        }
        if (identity && !key)
            parts << QStringLiteral("PRIMARY KEY");
        if (identity)
            parts << QStringLiteral("AUTOINCREMENT");
        if (text && !collate)
            parts << QStringLiteral("COLLATE NOCASE");
        items << parts.join(u' ');
        if (AcceptSymbol(u","))
            continue;
        ExpectSymbol(u")");
        break;
    }
    FLocalTables.insert(table.toLower(), columns);
    return u'(' + items.join(QStringLiteral(", ")) + u')';
}

bool TTsqlStatementParser::IsColumnConstraintWord(const TTsqlToken& t)
{
    static const QSet<QString> words = {QStringLiteral("NOT"), QStringLiteral("NULL"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                        QStringLiteral("DEFAULT"), QStringLiteral("IDENTITY"), QStringLiteral("CONSTRAINT"), QStringLiteral("REFERENCES"),
                                        QStringLiteral("CHECK"), QStringLiteral("COLLATE"), QStringLiteral("AUTOINCREMENT"), QStringLiteral("GENERATED"),
                                        QStringLiteral("CLUSTERED"), QStringLiteral("NONCLUSTERED"), QStringLiteral("AS")};
    return words.contains(t.Text.toUpper());
}

QString TTsqlStatementParser::PassThroughBody()
{
    QStringList parts;
    int blocks = 0;
    int depth = 0;
    while (!AtEnd()) {
        const TTsqlToken& t = Peek();
        if (depth == 0 && blocks == 0 && t.IsSymbol(u";"))
            break;
        Next();
        if (t.IsSymbol(u"("))
            ++depth;
        else if (t.IsSymbol(u")"))
            --depth;
        else if (t.IsWord(u"BEGIN") || t.IsWord(u"CASE"))
            ++blocks;
        else if (t.IsWord(u"END") && --blocks == 0 && depth == 0) {
            parts << t.Text;
            break;
        }
        parts << RawToken(t);
    }
    return parts.join(u' ');
}

void TTsqlStatementParser::ParseDrop(std::vector<TTsqlNode>& out)
{
    const TTsqlToken& drop = Next();
    if (!AcceptWord(u"TABLE")) {
        if (PeekWord(u"PROCEDURE") || PeekWord(u"PROC") || PeekWord(u"FUNCTION"))
            Unsupported(QStringLiteral("DROP %1").arg(Peek().Text.toUpper()), drop);
        out.push_back(SqlNode(QStringLiteral("DROP ") + PassThrough()));
        return;
    }
    QString ifExists;
    if (AcceptWord(u"IF")) {
        ExpectWord(u"EXISTS");
        ifExists = QStringLiteral("IF EXISTS ");
    }
    do {
        const QString table = ReadTableName();
        FLocalTables.remove(table.toLower());
        out.push_back(SqlNode(QStringLiteral("DROP TABLE ") + ifExists + Ident(table)));
    } while (AcceptSymbol(u","));
}

void TTsqlStatementParser::ParseDeclare(std::vector<TTsqlNode>& out)
{
    Next();
    do {
        const TTsqlToken& v = Peek();
        if (IsNameToken(v) && (PeekWord(u"CURSOR", 1) || PeekWord(u"INSENSITIVE", 1) || PeekWord(u"SCROLL", 1))) {
            out.push_back(ParseDeclareCursor());
            return;
        }
        if (v.Kind != K::tkVariable)
            SyntaxError();
        Next();
        const QString name = v.Text;
        AcceptWord(u"AS");
        if (PeekWord(u"CURSOR"))
            Unsupported(QStringLiteral("A cursor variable"), v);
        if (AcceptWord(u"TABLE")) {
            const QString table = u'@' + name;
            FBatch->TableVariables << table;
            out.push_back(SqlNode(QStringLiteral("DROP TABLE IF EXISTS temp.") + Ident(table)));
            out.push_back(SqlNode(QStringLiteral("CREATE TEMP TABLE ") + Ident(table) + u' ' + ParseTableDefinition(table)));
            continue;
        }
        const QString type = ReadTypeName();
        FVarTypes.insert(name.toLower(), type);
        TTsqlNode node = Node(TTsqlNodeKind::nkDeclare);
        node.Targets << name;
        if (AcceptSymbol(u"="))
            node.Sql = AssignmentSql(name, ScalarExpr());
        out.push_back(std::move(node));
    } while (AcceptSymbol(u","));
}

TTsqlNode TTsqlStatementParser::ParseDeclareCursor()
{
    TTsqlNode node = Node(TTsqlNodeKind::nkDeclareCursor);
    node.Name = Next().Text;
    int flags = 0;
    // The ISO form: [INSENSITIVE] [SCROLL] CURSOR.
    while (!AcceptWord(u"CURSOR")) {
        if (AcceptWord(u"SCROLL"))
            flags |= cfScroll;
        else if (!AcceptWord(u"INSENSITIVE"))
            SyntaxError();
    }
    // The server's options. A cursor is its select's rows as they were when it opened,
    // so every kind of cursor reads as a static one.
    bool forwardOnly = false;
    bool scrollable = false;
    while (!PeekWord(u"FOR")) {
        if (Peek().Kind != K::tkWord)
            SyntaxError();
        const QString option = Next().Text.toUpper();
        if (option == u"LOCAL")
            flags |= cfLocal;
        else if (option == u"SCROLL")
            flags |= cfScroll;
        else if (option == u"FORWARD_ONLY" || option == u"FAST_FORWARD")
            forwardOnly = true;
        else if (option == u"STATIC" || option == u"KEYSET" || option == u"DYNAMIC")
            scrollable = true;
        else if (option != u"GLOBAL" && option != u"READ_ONLY" && option != u"SCROLL_LOCKS" && option != u"OPTIMISTIC" &&
                 option != u"TYPE_WARNING")
            SyntaxError();
    }
    if (scrollable && !forwardOnly)
        flags |= cfScroll;
    ExpectWord(u"FOR");
    node.Sql = ParseSelectStatement(nullptr).Sql;
    if (PeekWord(u"FOR")) {
        if (PeekWord(u"UPDATE", 1))
            Unsupported(QStringLiteral("A cursor FOR UPDATE"), Peek());
        Next();
        ExpectWord(u"READ");
        ExpectWord(u"ONLY");
    }
    node.Number = flags;
    return node;
}

TTsqlNode TTsqlStatementParser::ParseCursorStatement()
{
    const QString statement = Next().Text.toUpper();
    TTsqlNode node;
    if (statement == u"FETCH") {
        node = Node(TTsqlNodeKind::nkFetch);
        static const std::pair<const char16_t*, TTsqlFetch> directions[] = {
            {u"NEXT", TTsqlFetch::fNext},   {u"PRIOR", TTsqlFetch::fPrior},         {u"FIRST", TTsqlFetch::fFirst},
            {u"LAST", TTsqlFetch::fLast}, {u"ABSOLUTE", TTsqlFetch::fAbsolute}, {u"RELATIVE", TTsqlFetch::fRelative}};
        TTsqlFetch direction = TTsqlFetch::fNext;
        bool given = false;
        for (const auto& [word, fetch] : directions)
            if (AcceptWord(word)) {
                direction = fetch;
                given = true;
                break;
            }
        if (direction == TTsqlFetch::fAbsolute || direction == TTsqlFetch::fRelative)
            node.Sql = QStringLiteral("SELECT ") + ScalarExpr().Sql;
        if (given)
            ExpectWord(u"FROM");
        else
            AcceptWord(u"FROM");
        node.Number = int(direction);
    } else {
        node = Node(statement == u"OPEN"    ? TTsqlNodeKind::nkOpenCursor
                    : statement == u"CLOSE" ? TTsqlNodeKind::nkCloseCursor
                                            : TTsqlNodeKind::nkDeallocateCursor);
    }
    AcceptWord(u"GLOBAL");
    if (Peek().Kind == K::tkVariable)
        Unsupported(QStringLiteral("A cursor variable"), Peek());
    if (!IsNameToken(Peek()))
        SyntaxError();
    node.Name = Next().Text;
    if (node.Kind == TTsqlNodeKind::nkFetch && AcceptWord(u"INTO")) {
        // The row's values go to the variables converted to their declared types.
        QStringList values;
        do {
            if (Peek().Kind != K::tkVariable)
                SyntaxError();
            node.Targets << Next().Text;
            values << Converted(node.Targets.last(), TExpr{QStringLiteral("?%1").arg(node.Targets.size())}).Sql;
        } while (AcceptSymbol(u","));
        node.Convert = QStringLiteral("SELECT ") + values.join(QStringLiteral(", "));
    }
    return node;
}

QString TTsqlStatementParser::AssignmentSql(const QString& var, const TExpr& e)
{
    return QStringLiteral("SELECT ") + Converted(var, e).Sql;
}

void TTsqlStatementParser::ParseSet(std::vector<TTsqlNode>& out)
{
    const TTsqlToken& set = Next();
    if (Peek().Kind == K::tkVariable) {
        const QString name = Next().Text;
        TTsqlNode node = Node(TTsqlNodeKind::nkSet);
        node.Targets << name;
        static const char16_t* const compound[] = {u"+=", u"-=", u"*=", u"/="};
        for (const char16_t* op : compound)
            if (AcceptSymbol(op)) {
                node.Sql = AssignmentSql(name, Arithmetic(Variable(name), QChar(op[0]), ScalarExpr()));
                out.push_back(std::move(node));
                return;
            }
        ExpectSymbol(u"=");
        if (PeekWord(u"CURSOR"))
            Unsupported(QStringLiteral("A cursor variable"), Peek());
        node.Sql = AssignmentSql(name, ScalarExpr());
        out.push_back(std::move(node));
        return;
    }
    if (!IsNameToken(Peek()))
        SyntaxError();
    const QString option = Next().Text.toUpper();
    if (option == u"LOCK_TIMEOUT") {
        TTsqlNode node = Node(TTsqlNodeKind::nkLockTimeOut);
        const bool negative = AcceptSymbol(u"-");
        if (Peek().Kind == K::tkNumber) {
            node.Number = Next().Text.toInt() * (negative ? -1 : 1);
        } else {
            if (negative)
                SyntaxError();
            node.Sql = QStringLiteral("SELECT ") + ScalarExpr().Sql;
        }
        out.push_back(std::move(node));
        return;
    }
    if (option == u"TRANSACTION") {
        // Other threads see committed data only, whatever the level asks for.
        ExpectWord(u"ISOLATION");
        ExpectWord(u"LEVEL");
        while (Peek().Kind == K::tkWord && !AtStatementEnd())
            Next();
        out.push_back(Node(TTsqlNodeKind::nkNoOp));
        return;
    }
    if (option == u"DATEFIRST") {
        // The first day of the week, for this session until it sets another.
        TTsqlNode node = Node(TTsqlNodeKind::nkDateFirst);
        if (Peek().Kind == K::tkNumber)
            node.Number = Next().Text.toInt();
        else
            node.Sql = QStringLiteral("SELECT ") + ScalarExpr().Sql;
        out.push_back(std::move(node));
        return;
    }
    if (option == u"IDENTITY_INSERT") {
        ReadDottedName();
        Next();
        out.push_back(Node(TTsqlNodeKind::nkNoOp));   // the library takes explicit keys anyway
        return;
    }
    static const QSet<QString> onOff = {QStringLiteral("NOCOUNT"), QStringLiteral("ANSI_NULLS"), QStringLiteral("QUOTED_IDENTIFIER"),
                                        QStringLiteral("ARITHABORT"), QStringLiteral("XACT_ABORT"), QStringLiteral("ANSI_WARNINGS"),
                                        QStringLiteral("ANSI_PADDING"), QStringLiteral("CONCAT_NULL_YIELDS_NULL"),
                                        QStringLiteral("NUMERIC_ROUNDABORT"), QStringLiteral("DEADLOCK_PRIORITY"),
                                        QStringLiteral("ANSI_NULL_DFLT_ON"), QStringLiteral("IMPLICIT_TRANSACTIONS")};
    if (onOff.contains(option)) {
        if (option == u"IMPLICIT_TRANSACTIONS" && PeekWord(u"ON"))
            Unsupported(QStringLiteral("SET IMPLICIT_TRANSACTIONS ON"), set);
        if (Peek().Kind == K::tkWord || Peek().Kind == K::tkNumber)
            Next();
        out.push_back(Node(TTsqlNodeKind::nkNoOp));
        return;
    }
    Unsupported(QStringLiteral("SET %1").arg(option), set);
}

TTsqlNode TTsqlStatementParser::ParseExec()
{
    const TTsqlToken& exec = Next();
    if (Peek().IsSymbol(u"(")) {
        // EXEC (text): the text runs as a batch of its own when the statement runs.
        Next();
        TTsqlExecArg text;
        text.Kind = TTsqlExecArg::akExpression;
        text.Ref = QStringLiteral("SELECT ") + ScalarExpr().Sql;
        ExpectSymbol(u")");
        if (PeekWord(u"AT"))
            Unsupported(QStringLiteral("EXEC AT a linked server"), Peek());
        TTsqlNode node = Node(TTsqlNodeKind::nkExecSql);
        node.Args << text;
        return node;
    }
    QString returnTarget;
    if (Peek().Kind == K::tkVariable) {
        if (!Peek(1).IsSymbol(u"="))
            Unsupported(QStringLiteral("Dynamic SQL (EXEC of a variable)"), exec);
        returnTarget = Next().Text;
        Next();
    }
    TTsqlNode node = ParseProcedureCall();
    if (node.Name.compare(u"sp_executesql", Qt::CaseInsensitive) == 0) {
        if (!returnTarget.isEmpty() || node.Args.isEmpty())
            Unsupported(QStringLiteral("This form of sp_executesql"), exec);
        node.Kind = TTsqlNodeKind::nkExecSql;
        // @stmt and @params are the first two, by position.
        for (int i = 0; i < std::min<qsizetype>(2, node.Args.size()); ++i)
            if (node.Args[i].Name.compare(i == 0 ? u"stmt" : u"params", Qt::CaseInsensitive) == 0)
                node.Args[i].Name.clear();
        return node;
    }
    node.ReturnTarget = returnTarget;
    return node;
}

TTsqlNode TTsqlStatementParser::ParseProcedureCall()
{
    TTsqlNode node = Node(TTsqlNodeKind::nkExec);
    const TTsqlToken& at = Peek();
    const QStringList parts = ReadDottedName();
    if (CheckLinkedServer(parts, at))
        Unsupported(QStringLiteral("A procedure on a linked server"), at);
    node.Name = parts.last();
    if (AtStatementEnd())
        return node;
    do {
        TTsqlExecArg arg;
        if (Peek().Kind == K::tkVariable && Peek(1).IsSymbol(u"=")) {
            arg.Name = Next().Text;
            Next();
        }
        const TTsqlToken& t = Peek();
        bool negative = false;
        if (t.IsSymbol(u"-") && Peek(1).Kind == K::tkNumber) {
            negative = true;
            Next();
        }
        const TTsqlToken& v = Peek();
        if (v.Kind == K::tkString) {
            arg.Value = TDbValue(v.Text);
            Next();
        } else if (v.Kind == K::tkNumber) {
            Next();
            bool ok = false;
            const qlonglong i = v.Text.toLongLong(&ok);
            if (ok) {
                const qlonglong n = negative ? -i : i;
                arg.Value = (n >= INT_MIN && n <= INT_MAX) ? TDbValue(int(n)) : TDbValue(n);
            } else {
                arg.Value = TDbValue(negative ? -v.Text.toDouble() : v.Text.toDouble());
            }
        } else if (v.Kind == K::tkParam) {
            arg.Kind = TTsqlExecArg::akParam;
            arg.Ref = Next().Text;
        } else if (v.Kind == K::tkVariable) {
            arg.Kind = TTsqlExecArg::akVariable;
            arg.Ref = Next().Text;
        } else if (v.IsWord(u"NULL")) {
            Next();
        } else if (v.IsWord(u"DEFAULT")) {
            Next();
            arg.Kind = TTsqlExecArg::akDefault;
        } else if (v.Kind == K::tkWord && !Peek(1).IsSymbol(u"(") && !Peek(1).IsSymbol(u".")) {
            arg.Value = TDbValue(Next().Text);   // the server takes a bare word as a text
        } else {
            arg.Kind = TTsqlExecArg::akExpression;
            arg.Ref = QStringLiteral("SELECT ") + ScalarExpr().Sql;
        }
        if (AcceptAnyWord({u"OUTPUT", u"OUT"})) {
            if (arg.Kind != TTsqlExecArg::akParam && arg.Kind != TTsqlExecArg::akVariable)
                SyntaxError();
            arg.Output = true;
        }
        node.Args.append(arg);
    } while (AcceptSymbol(u","));
    if (PeekWord(u"WITH") && PeekWord(u"RECOMPILE", 1)) {
        Next();
        Next();
    }
    return node;
}

QString TTsqlStatementParser::ReadTarget()
{
    QString name;
    if (Peek().Kind == K::tkVariable)
        name = u'@' + Next().Text;
    else
        name = ReadTableName();
    SkipHints();
    return name;
}

void TTsqlStatementParser::ParseInsert(std::vector<TTsqlNode>& out)
{
    Next();
    if (PeekWord(u"TOP"))
        Unsupported(QStringLiteral("INSERT TOP"), Peek());
    AcceptWord(u"INTO");
    const QString table = ReadTarget();
    QString columns;
    QStringList names;
    if (Peek().IsSymbol(u"(")) {
        Next();
        QStringList cols;
        do {
            names << ReadDottedName().last();
            cols << Ident(names.last());
        } while (AcceptSymbol(u","));
        ExpectSymbol(u")");
        columns = QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
    }
    if (PeekWord(u"OUTPUT"))
        Unsupported(QStringLiteral("OUTPUT"), Peek());
    const QString head = QStringLiteral("INSERT INTO ") + Ident(table) + columns;
    if (PeekWord(u"EXEC") || PeekWord(u"EXECUTE")) {
        TTsqlNode node = ParseExec();
        node.InsertTarget = Ident(table) + columns;
        out.push_back(std::move(node));
        return;
    }
    if (AcceptWord(u"DEFAULT")) {
        ExpectWord(u"VALUES");
        out.push_back(SqlNode(head + QStringLiteral(" DEFAULT VALUES")));
        return;
    }
    if (AcceptWord(u"VALUES")) {
        // Without a column list the values go to the table's columns in order.
        if (names.isEmpty()) {
            bool known = false;
            for (const TColumn& c : TableColumns(table, known))
                names << c.Name;
        }
        QStringList rows;
        FScopes.push_back({});
        do {
            ExpectSymbol(u"(");
            QStringList values;
            do
                values << ForColumn(table, names.value(values.size()), ParseExpr());
            while (AcceptSymbol(u","));
            ExpectSymbol(u")");
            rows << u'(' + values.join(QStringLiteral(", ")) + u')';
        } while (AcceptSymbol(u","));
        FScopes.pop_back();
        out.push_back(SqlNode(head + QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", "))));
        return;
    }
    if (PeekWord(u"SELECT") || PeekWord(u"WITH") || Peek().IsSymbol(u"(")) {
        out.push_back(SqlNode(head + u' ' + ParseSelectStatement(nullptr).Sql));
        return;
    }
    SyntaxError();
}

QString TTsqlStatementParser::ForColumn(const QString& table, const QString& column, const TExpr& e)
{
    if (!(e.Type == T::dtString || IsNumeric(e.Type)) || column.isEmpty())
        return e.Sql;
    if (DbDataTypeOfDeclared(TableColumnType(table, column)) != T::dtDateTime)
        return e.Sql;
    return Cast(e, QStringLiteral("DATETIME"), {}, true).Sql;
}

TTsqlStatementParser::TJoinFrom TTsqlStatementParser::ReadJoinFrom(const QString& target)
{
    TJoinFrom r;
    FRenameFrom = target.toLower();
    FTargetTable.clear();
    FTargetAlias.clear();
    FTargetSeen = false;
    ExpectWord(u"FROM");
    FScopes.push_back({});
    r.From = QStringLiteral(" FROM ") + ParseFromList();
    r.TargetInFrom = FTargetSeen;
    r.Alias = Ident(FTargetAlias);
    r.Table = FTargetSeen ? FTargetTable : target;
    if (AcceptWord(u"WHERE"))
        r.Where = ParseExpr().Sql;
    SkipOption();
    return r;
}

QString TTsqlStatementParser::ParseUpdate()
{
    Next();
    if (PeekWord(u"TOP"))
        Unsupported(QStringLiteral("UPDATE TOP"), Peek());
    const QString target = ReadTarget();
    ExpectWord(u"SET");
    const int setPos = FPos;
    const int fromPos = FindFrom();
    if (fromPos < 0) {
        FScopes.push_back({{QString(), target}});
        const QStringList sets = ParseSetList(nullptr, target);
        QString sql = QStringLiteral("UPDATE ") + Ident(target) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
        if (AcceptWord(u"WHERE"))
            sql += QStringLiteral(" WHERE ") + ParseExpr().Sql;
        SkipOption();
        FScopes.pop_back();
        return sql;
    }
    // UPDATE ... FROM: the sources with the target under a hidden alias, matched by rowid.
    FPos = fromPos;
    const TJoinFrom jf = ReadJoinFrom(target);
    const int endPos = FPos;
    if (!jf.TargetInFrom)
        FRenameFrom.clear();
    FPos = setPos;
    QStringList columns;
    const QStringList values = ParseSetList(&columns, jf.Table);
    FPos = endPos;
    FScopes.pop_back();
    FRenameFrom.clear();
    QString cond = jf.TargetInFrom ? QStringLiteral("%1.rowid = %2.rowid").arg(jf.Alias, Ident(jf.Table)) : QString();
    if (!jf.Where.isEmpty())
        cond += (cond.isEmpty() ? QString() : QStringLiteral(" AND ")) + u'(' + jf.Where + u')';
    const QString where = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond;
    const QString lhs = columns.size() == 1 ? columns.first() : u'(' + columns.join(QStringLiteral(", ")) + u')';
    QString sql = QStringLiteral("UPDATE %1 SET %2 = (SELECT %3%4%5)")
                      .arg(Ident(jf.Table), lhs, values.join(QStringLiteral(", ")), jf.From, where);
    if (jf.TargetInFrom) {
        sql += QStringLiteral(" WHERE rowid IN (SELECT %1.rowid%2%3)")
                   .arg(jf.Alias, jf.From, jf.Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + jf.Where);
    } else {
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1%1%2)").arg(jf.From, where);
    }
    return sql;
}

QStringList TTsqlStatementParser::ParseSetList(QStringList* columns, const QString& table)
{
    QStringList result;
    do {
        const TTsqlToken& at = Peek();
        if (at.Kind == K::tkVariable)
            Unsupported(QStringLiteral("A variable assigned in UPDATE"), at);
        const QString name = ReadDottedName().last();
        const QString col = Ident(name);
        QString value;
        if (AcceptSymbol(u"=")) {
            value = ForColumn(table, name, ParseExpr());
        } else {
            const TTsqlToken& op = Peek();
            if (!(op.IsSymbol(u"+=") || op.IsSymbol(u"-=") || op.IsSymbol(u"*=") || op.IsSymbol(u"/=")))
                SyntaxError();
            Next();
            const TExpr rhs = ParseExpr();
            value = Arithmetic(ColumnExpr(QString(), name), op.Text[0], rhs).Sql;
        }
        if (columns) {
            *columns << col;
            result << value;
        } else {
            result << col + QStringLiteral(" = ") + value;
        }
    } while (AcceptSymbol(u","));
    return result;
}

QString TTsqlStatementParser::ParseDelete()
{
    Next();
    if (PeekWord(u"TOP"))
        Unsupported(QStringLiteral("DELETE TOP"), Peek());
    AcceptWord(u"FROM");
    const QString target = ReadTarget();
    if (PeekWord(u"AS") || (IsAliasToken(Peek()) && !PeekWord(u"FROM")))
        Unsupported(QStringLiteral("An alias on the target of DELETE"), Peek());
    if (PeekWord(u"FROM")) {
        const TJoinFrom jf = ReadJoinFrom(target);
        FScopes.pop_back();
        FRenameFrom.clear();
        if (!jf.TargetInFrom)
            return QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT 1%2%3)")
                .arg(Ident(jf.Table), jf.From, jf.Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + jf.Where);
        return QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2.rowid%3%4)")
            .arg(Ident(jf.Table), jf.Alias, jf.From, jf.Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + jf.Where);
    }
    QString sql = QStringLiteral("DELETE FROM ") + Ident(target);
    FScopes.push_back({{QString(), target}});
    if (AcceptWord(u"WHERE"))
        sql += QStringLiteral(" WHERE ") + ParseExpr().Sql;
    FScopes.pop_back();
    SkipOption();
    return sql;
}

}   // namespace TsqlDetail
