#include "Platform/database/TsqlTranslator.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbTranslate.h"
#include "Platform/database/TsqlLexer.h"

#include <QSet>
#include <climits>
#include <utility>
#include <sqlite3.h>

namespace {

using K = TTsqlTokenKind;
using T = TDbDataType;

struct TExpr {
    QString Sql;
    T Type = T::dtUnknown;
};

bool IsNumeric(T t)
{
    return t == T::dtInteger || t == T::dtInt64 || t == T::dtFloat || t == T::dtCurrency || t == T::dtBoolean;
}

bool IsNumberLike(T t)
{
    return IsNumeric(t) || t == T::dtDateTime;
}

T Wider(T a, T b)
{
    if (a == T::dtDateTime || b == T::dtDateTime)
        return T::dtDateTime;
    if (a == T::dtFloat || b == T::dtFloat)
        return T::dtFloat;
    if (a == T::dtCurrency || b == T::dtCurrency)
        return T::dtCurrency;
    if (a == T::dtInt64 || b == T::dtInt64)
        return T::dtInt64;
    return T::dtInteger;
}

// A name as SQLite reads it: quoted when it is a keyword of the library or not a plain word.
QString Ident(const QString& name)
{
    bool plain = !name.isEmpty() && (name[0].isLetter() || name[0] == u'_');
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
            plain = false;
    if (plain) {
        const QByteArray utf8 = name.toUtf8();
        if (!sqlite3_keyword_check(utf8.constData(), int(utf8.size())))
            return name;
    }
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString Literal(const QString& text)
{
    QString q = text;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Words that end a clause or begin a statement, so they are never read as an alias.
const QSet<QString>& Reserved()
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* s :
             {"SELECT", "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "INNER", "LEFT", "RIGHT",
              "FULL", "OUTER", "CROSS", "JOIN", "ON", "WITH", "OPTION", "SET", "INSERT", "UPDATE", "DELETE", "VALUES", "EXEC",
              "EXECUTE", "DECLARE", "IF", "ELSE", "BEGIN", "END", "COMMIT", "ROLLBACK", "SAVE", "RETURN", "WHILE", "GO", "INTO",
              "FOR", "PIVOT", "UNPIVOT", "APPLY", "OUTPUT", "WHEN", "THEN", "AND", "OR", "NOT", "AS", "PRINT", "TRUNCATE",
              "CREATE", "DROP", "ALTER", "USING", "MERGE", "OPEN", "CLOSE", "FETCH", "DEALLOCATE", "BREAK", "CONTINUE", "RAISERROR",
              "DBCC", "IS", "IN", "LIKE", "BETWEEN", "CASE", "DISTINCT", "TOP", "BY", "ASC", "DESC", "NULL", "EXISTS", "ALL",
              "PRAGMA", "SAVEPOINT", "RELEASE", "USE", "WAITFOR", "GOTO", "TRY", "CATCH", "THROW", "COLLATE", "ESCAPE", "OVER"})
            w.insert(QString::fromLatin1(s));
        return w;
    }();
    return words;
}

// Words that begin a statement.
bool IsStatementStart(const TTsqlToken& t)
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* s : {"SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "EXEC", "EXECUTE", "BEGIN",
                              "COMMIT", "ROLLBACK", "SAVE", "SET", "IF", "ELSE", "DECLARE", "WITH", "END", "RETURN", "PRINT", "GO",
                              "WHILE", "TRUNCATE", "MERGE", "DBCC", "PRAGMA", "SAVEPOINT", "RELEASE", "OPEN", "CLOSE", "FETCH",
                              "DEALLOCATE", "RAISERROR", "BREAK", "CONTINUE", "USE", "WAITFOR", "REPLACE", "VACUUM", "ANALYZE",
                              "REINDEX", "THROW", "GOTO"})
            w.insert(QString::fromLatin1(s));
        return w;
    }();
    return t.Kind == K::tkWord && words.contains(t.Text.toUpper());
}

const QSet<QString>& TableHints()
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* s : {"NOLOCK", "UPDLOCK", "ROWLOCK", "READPAST", "READCOMMITTED", "READUNCOMMITTED", "TABLOCK",
                              "TABLOCKX", "HOLDLOCK", "NOWAIT", "PAGLOCK", "XLOCK", "SERIALIZABLE", "REPEATABLEREAD",
                              "INDEX", "FORCESEEK", "FORCESCAN", "NOEXPAND", "READCOMMITTEDLOCK", "SNAPSHOT"})
            w.insert(QString::fromLatin1(s));
        return w;
    }();
    return words;
}

// Hints that ask for an update or exclusive lock: the statement must keep other writers out
// while it runs.
const QSet<QString>& WriteLockHints()
{
    static const QSet<QString> words{QStringLiteral("UPDLOCK"), QStringLiteral("XLOCK"), QStringLiteral("TABLOCKX")};
    return words;
}

bool IsDatePartFunction(const QString& upper)
{
    return upper == u"DATEADD" || upper == u"DATEDIFF" || upper == u"DATEPART" || upper == u"DATENAME" || upper == u"DATEDIFF_BIG";
}

// What a server function returns; dtUnknown when it depends on its arguments.
T FunctionType(const QString& upper)
{
    static const QHash<QString, T> types = [] {
        QHash<QString, T> h;
        for (const char* s : {"GETDATE", "DATEADD", "GETUTCDATE", "SYSDATETIME", "CURRENT_TIMESTAMP"})
            h.insert(QString::fromLatin1(s), T::dtDateTime);
        for (const char* s : {"DATEDIFF", "DATEPART", "YEAR", "MONTH", "DAY", "LEN", "CHARINDEX", "COUNT", "ROW_NUMBER", "RANK",
                              "DENSE_RANK", "ISNUMERIC", "ISDATE", "DB_ID", "OBJECT_ID", "XACT_STATE", "DATALENGTH", "SIGN",
                              "PATINDEX", "ASCII", "UNICODE", "NTILE", "COUNT_BIG"})
            h.insert(QString::fromLatin1(s), T::dtInteger);
        for (const char* s : {"DATENAME", "LEFT", "RIGHT", "SUBSTRING", "LTRIM", "RTRIM", "TRIM", "UPPER", "LOWER", "REPLACE",
                              "REPLICATE", "SPACE", "STR", "STUFF", "CONCAT", "DB_NAME", "CHAR", "NCHAR", "REVERSE", "QUOTENAME",
                              "USER_NAME", "SUSER_SNAME", "HOST_NAME", "APP_NAME", "NEWID", "FORMAT"})
            h.insert(QString::fromLatin1(s), T::dtString);
        for (const char* s : {"AVG", "RAND", "SQRT", "POWER", "EXP", "LOG", "PI"})
            h.insert(QString::fromLatin1(s), T::dtFloat);
        return h;
    }();
    return types.value(upper, T::dtUnknown);
}

QString GlobalSql(const QString& name)
{
    return QStringLiteral("ServerVariable('%1')").arg(name.toUpper());
}

T GlobalType(const QString& name)
{
    const QString u = name.toUpper();
    if (u == u"VERSION" || u == u"SERVERNAME" || u == u"SERVICENAME" || u == u"LANGUAGE")
        return T::dtString;
    return T::dtInteger;
}

struct TSource {
    QString Alias;   // as written, empty when none
    QString Table;   // the real table, empty for a derived table or a CTE
};

struct TSelectTargets {
    QStringList Variables;   // SELECT @x = ...
    QString Into;            // SELECT ... INTO t
    bool IntoTemp = false;
};

class TParser {
public:
    TParser(const QString& sql, ITsqlCatalog* catalog) : FCatalog(catalog)
    {
        FTag = StatementTag(sql);
        FTok = TsqlTokenize(sql, FTag);
    }

    std::shared_ptr<TTsqlBatch> ParseBatch()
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
        return batch;
    }

private:
    QList<TTsqlToken> FTok;
    int FPos = 0;
    QString FTag;
    ITsqlCatalog* FCatalog;
    TTsqlBatch* FBatch = nullptr;
    QHash<QString, QString> FVarTypes;        // declared variables: lower-case name -> declared type
    std::vector<QList<TSource>> FScopes;      // table sources of the selects being read, innermost last
    QSet<QString> FCtes;                      // lower-case names of the statement's common table expressions
    QString FCteAnchor;                       // lower-case name of the CTE whose anchor part is being read
    QString FRenameFrom;                      // lower-case qualifier that refers to the hidden copy of an update target
    QString FTargetTable;                     // the real table of that qualifier, once seen in FROM
    bool FTargetSeen = false;
    QString FTargetAlias;                     // the alias of that copy in the sources
    bool FWriteLock = false;                  // a table source of the statement has an update or exclusive lock hint

    // ---- tokens

    const TTsqlToken& Peek(int ahead = 0) const
    {
        const int i = std::min(FPos + ahead, int(FTok.size()) - 1);
        return FTok[i];
    }
    const TTsqlToken& Next()
    {
        const TTsqlToken& t = FTok[FPos];
        if (FPos < FTok.size() - 1)
            ++FPos;
        return t;
    }
    bool AtEnd() const { return Peek().Kind == K::tkEnd; }
    bool PeekWord(QStringView w, int ahead = 0) const { return Peek(ahead).IsWord(w); }
    bool AcceptWord(QStringView w)
    {
        if (!PeekWord(w))
            return false;
        Next();
        return true;
    }
    bool AcceptAnyWord(std::initializer_list<const char16_t*> words)
    {
        for (const char16_t* w : words)
            if (AcceptWord(w))
                return true;
        return false;
    }
    void ExpectWord(QStringView w)
    {
        if (!AcceptWord(w))
            SyntaxError();
    }
    bool AcceptSymbol(QStringView s)
    {
        if (!Peek().IsSymbol(s))
            return false;
        Next();
        return true;
    }
    void ExpectSymbol(QStringView s)
    {
        if (!AcceptSymbol(s))
            SyntaxError();
    }
    [[noreturn]] void SyntaxError() const
    {
        const TTsqlToken& t = Peek();
        QString near;
        switch (t.Kind) {
        case K::tkEnd: near = QStringLiteral("the end of the statement"); break;
        case K::tkString: near = Literal(t.Text); break;
        case K::tkParam: near = u':' + t.Text; break;
        case K::tkVariable: near = u'@' + t.Text; break;
        case K::tkGlobal: near = QStringLiteral("@@") + t.Text; break;
        default: near = t.Text;
        }
        TsqlRaise(dbeSyntaxError, QStringLiteral("Incorrect syntax near %1").arg(t.Kind == K::tkEnd ? near : u'\'' + near + u'\''),
                  t, FTag);
    }
    [[noreturn]] void Unsupported(const QString& construct, const TTsqlToken& at) const
    {
        TsqlRaise(dbeUnsupportedConstruct,
                  QStringLiteral("%1 is not supported by the embedded database engine").arg(construct), at, FTag);
    }
    bool AtStatementEnd() const { return AtEnd() || Peek().IsSymbol(u";") || IsStatementStart(Peek()); }
    bool IsNameToken(const TTsqlToken& t) const { return t.Kind == K::tkWord || t.Kind == K::tkQuotedName; }
    // A word usable as an alias: a quoted name, or a plain word that ends no clause.
    bool IsAliasToken(const TTsqlToken& t) const
    {
        return t.Kind == K::tkQuotedName || (t.Kind == K::tkWord && !Reserved().contains(t.Text.toUpper()));
    }

    // ---- names

    // The parts of a dotted name; "master..x" gives an empty middle part.
    QStringList ReadDottedName()
    {
        QStringList parts;
        if (!IsNameToken(Peek()))
            SyntaxError();
        parts << Next().Text;
        while (Peek().IsSymbol(u".") && !Peek(1).IsSymbol(u"*")) {   // t.* is the caller's
            Next();
            if (Peek().IsSymbol(u".")) {
                parts << QString();
                continue;
            }
            if (!IsNameToken(Peek()))
                SyntaxError();
            parts << Next().Text;
        }
        return parts;
    }

    // A table name without database and schema; INFORMATION_SCHEMA.X becomes the
    // engine's INFORMATION_SCHEMA_X.
    static QString TableName(QStringList parts)
    {
        if (parts.size() >= 2 && parts[parts.size() - 2].compare(u"INFORMATION_SCHEMA", Qt::CaseInsensitive) == 0)
            return QStringLiteral("INFORMATION_SCHEMA_") + parts.last().toUpper();
        return parts.last();
    }

    // ---- statements

    // Marks the statement's own SQL nodes that need the write lock; IF and WHILE bodies
    // are statements of their own.
    void ParseStatement(std::vector<TTsqlNode>& out, bool firstOfBatch)
    {
        const bool outer = std::exchange(FWriteLock, false);
        const size_t first = out.size();
        ParseOneStatement(out, firstOfBatch);
        if (FWriteLock)
            for (size_t i = first; i < out.size(); ++i)
                if (out[i].Kind == TTsqlNodeKind::nkSql)
                    out[i].WriteLock = true;
        FWriteLock = outer;
    }

    void ParseOneStatement(std::vector<TTsqlNode>& out, bool firstOfBatch)
    {
        const TTsqlToken& t = Peek();
        if (t.IsSymbol(u"(")) {
            out.push_back(SqlNode(ParseSelectStatement(nullptr)));
            return;
        }
        if (t.Kind != K::tkWord)
            SyntaxError();
        const QString w = t.Text.toUpper();
        if (w == u"SELECT" || w == u"WITH") {
            TSelectTargets targets;
            TTsqlNode node;
            node.Sql = ParseSelectStatement(&targets);
            node.Targets = targets.Variables;
            if (!targets.Into.isEmpty())
                node.Sql = QStringLiteral("CREATE %1TABLE %2 AS %3")
                               .arg(targets.IntoTemp ? QStringLiteral("TEMP ") : QString(), Ident(targets.Into), node.Sql);
            out.push_back(std::move(node));
        } else if (w == u"INSERT") {
            ParseInsert(out);
        } else if (w == u"UPDATE") {
            out.push_back(SqlNode(ParseUpdate()));
        } else if (w == u"DELETE") {
            out.push_back(SqlNode(ParseDelete()));
        } else if (w == u"TRUNCATE") {
            Next();
            ExpectWord(u"TABLE");
            out.push_back(SqlNode(QStringLiteral("DELETE FROM ") + Ident(TableName(ReadDottedName()))));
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
            Unsupported(QStringLiteral("A cursor (%1)").arg(w), t);
        } else if (w == u"MERGE" || w == u"BREAK" || w == u"CONTINUE" || w == u"GOTO" || w == u"WAITFOR" || w == u"USE" ||
                   w == u"THROW") {
            Unsupported(w, t);
        } else if (firstOfBatch && !Reserved().contains(w)) {
            // The first statement of a batch may call a procedure without EXEC.
            out.push_back(ParseProcedureCall());
        } else {
            SyntaxError();
        }
    }

    static TTsqlNode Node(TTsqlNodeKind kind)
    {
        TTsqlNode n;
        n.Kind = kind;
        return n;
    }
    static TTsqlNode SqlNode(const QString& sql)
    {
        TTsqlNode n;
        n.Sql = sql;
        return n;
    }

    QString TranName()
    {
        const TTsqlToken& t = Peek();
        if (t.Kind == K::tkVariable)
            Unsupported(QStringLiteral("A transaction name in a variable"), t);
        if (!IsNameToken(t))
            SyntaxError();
        return Next().Text;
    }
    QString OptionalTranName()
    {
        if (Peek().Kind == K::tkQuotedName || (Peek().Kind == K::tkWord && !IsStatementStart(Peek()) && !Reserved().contains(Peek().Text.toUpper())))
            return Next().Text;
        return {};
    }

    void ParseBegin(std::vector<TTsqlNode>& out)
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

    void ParseRaiseError(std::vector<TTsqlNode>& out)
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

    // SQLite statements the engine passes on as they are (PRAGMA, ALTER ...), up to the
    // end of the statement: a ';', or the END or ELSE of an enclosing block or IF.
    QString PassThrough()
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

    static QString RawToken(const TTsqlToken& t)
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

    // ---- DDL

    void ParseCreate(std::vector<TTsqlNode>& out)
    {
        const TTsqlToken& create = Next();
        bool temp = AcceptAnyWord({u"TEMP", u"TEMPORARY"});
        if (PeekWord(u"TRIGGER") || PeekWord(u"VIEW") || PeekWord(u"INDEX") || PeekWord(u"UNIQUE") || PeekWord(u"VIRTUAL") ||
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
        const QString name = TableName(ReadDottedName());
        temp = temp || name.startsWith(u'#');
        QString sql = QStringLiteral("CREATE %1TABLE %2%3 ").arg(temp ? QStringLiteral("TEMP ") : QString(), ifNot, Ident(name));
        if (AcceptWord(u"AS")) {
            out.push_back(SqlNode(sql + QStringLiteral("AS ") + ParseSelectStatement(nullptr)));
            return;
        }
        sql += ParseTableDefinition();
        if (AcceptWord(u"ON"))   // filegroup
            Next();
        if (AcceptWord(u"WITHOUT"))
            sql += QStringLiteral(" WITHOUT ") + Next().Text;
        out.push_back(SqlNode(sql));
    }

    // "(column definitions and constraints)" with the server's words turned into the
    // library's: IDENTITY makes the integer key, texts compare without regard to case.
    QString ParseTableDefinition()
    {
        ExpectSymbol(u"(");
        QStringList items;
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
                parts << Ident(Next().Text);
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
                if (!type.isEmpty())
                    parts << type;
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
        return u'(' + items.join(QStringLiteral(", ")) + u')';
    }

    static bool IsColumnConstraintWord(const TTsqlToken& t)
    {
        static const QSet<QString> words = {QStringLiteral("NOT"), QStringLiteral("NULL"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                            QStringLiteral("DEFAULT"), QStringLiteral("IDENTITY"), QStringLiteral("CONSTRAINT"), QStringLiteral("REFERENCES"),
                                            QStringLiteral("CHECK"), QStringLiteral("COLLATE"), QStringLiteral("AUTOINCREMENT"), QStringLiteral("GENERATED"),
                                            QStringLiteral("CLUSTERED"), QStringLiteral("NONCLUSTERED"), QStringLiteral("AS")};
        return words.contains(t.Text.toUpper());
    }

    // CREATE TRIGGER/VIEW/INDEX of the library's own SQL, up to its end (a trigger's
    // body ends with END).
    QString PassThroughBody()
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

    void ParseDrop(std::vector<TTsqlNode>& out)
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
        do
            out.push_back(SqlNode(QStringLiteral("DROP TABLE ") + ifExists + Ident(TableName(ReadDottedName()))));
        while (AcceptSymbol(u","));
    }

    // ---- variables and options

    void ParseDeclare(std::vector<TTsqlNode>& out)
    {
        Next();
        do {
            const TTsqlToken& v = Peek();
            if (v.Kind == K::tkWord && PeekWord(u"CURSOR", 1))
                Unsupported(QStringLiteral("A cursor"), v);
            if (v.Kind != K::tkVariable)
                SyntaxError();
            Next();
            const QString name = v.Text;
            AcceptWord(u"AS");
            if (PeekWord(u"CURSOR") || PeekWord(u"INSENSITIVE") || PeekWord(u"SCROLL"))
                Unsupported(QStringLiteral("A cursor"), v);
            if (AcceptWord(u"TABLE")) {
                const QString table = u'@' + name;
                FBatch->TableVariables << table;
                out.push_back(SqlNode(QStringLiteral("DROP TABLE IF EXISTS temp.") + Ident(table)));
                out.push_back(SqlNode(QStringLiteral("CREATE TEMP TABLE ") + Ident(table) + u' ' + ParseTableDefinition()));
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

    QString ReadTypeName()
    {
        if (Peek().Kind != K::tkWord && Peek().Kind != K::tkQuotedName)
            SyntaxError();
        QString type = Next().Text.toUpper();
        if (type == u"DOUBLE" && AcceptWord(u"PRECISION"))
            type = QStringLiteral("FLOAT");
        if (Peek().IsSymbol(u"(")) {
            type += Next().Text;
            while (!AtEnd() && !Peek().IsSymbol(u")"))
                type += Next().Text.toUpper();
            ExpectSymbol(u")");
            type += u')';
        }
        return type;
    }

    // An expression with no table in scope (DECLARE, SET, EXEC arguments).
    TExpr ScalarExpr()
    {
        FScopes.push_back({});
        TExpr e = ParseExpr();
        FScopes.pop_back();
        return e;
    }

    // SELECT of a value converted to the variable's declared type, as assignment does.
    QString AssignmentSql(const QString& var, const TExpr& e)
    {
        return QStringLiteral("SELECT ") + Converted(var, e.Sql);
    }
    QString Converted(const QString& var, const QString& sql) const
    {
        const QString type = FVarTypes.value(var.toLower());
        if (type.isEmpty() || type == u"SQL_VARIANT")
            return sql;
        return QStringLiteral("SQLCAST(%1, %2)").arg(sql, Literal(type));
    }

    void ParseSet(std::vector<TTsqlNode>& out)
    {
        const TTsqlToken& set = Next();
        if (Peek().Kind == K::tkVariable) {
            const QString name = Next().Text;
            TTsqlNode node = Node(TTsqlNodeKind::nkSet);
            node.Targets << name;
            static const char16_t* const compound[] = {u"+=", u"-=", u"*=", u"/="};
            for (const char16_t* op : compound)
                if (AcceptSymbol(op)) {
                    const TExpr value = ScalarExpr();
                    const TExpr var{u'@' + name, DbDataTypeOfDeclared(FVarTypes.value(name.toLower()))};
                    const QString opText = QString(QChar(op[0]));
                    node.Sql = AssignmentSql(name, opText == u"+" ? Plus(var, value) : TExpr{var.Sql + opText + value.Sql});
                    out.push_back(std::move(node));
                    return;
                }
            ExpectSymbol(u"=");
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
            // The engine's weeks begin on Sunday (DATEFIRST 7), the default of a us_english login.
            const TTsqlToken& value = Peek();
            if (value.Kind != K::tkNumber)
                SyntaxError();
            Next();
            if (value.Text != u"7")
                Unsupported(QStringLiteral("SET DATEFIRST other than 7"), set);
            out.push_back(Node(TTsqlNodeKind::nkNoOp));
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

    // ---- procedure calls

    TTsqlNode ParseExec()
    {
        const TTsqlToken& exec = Next();
        if (Peek().IsSymbol(u"("))
            Unsupported(QStringLiteral("Dynamic SQL (EXEC with a text)"), exec);
        QString returnTarget;
        if (Peek().Kind == K::tkVariable) {
            if (!Peek(1).IsSymbol(u"="))
                Unsupported(QStringLiteral("Dynamic SQL (EXEC of a variable)"), exec);
            returnTarget = Next().Text;
            Next();
        }
        TTsqlNode node = ParseProcedureCall();
        if (node.Name.compare(u"sp_executesql", Qt::CaseInsensitive) == 0)
            Unsupported(QStringLiteral("Dynamic SQL (sp_executesql)"), exec);
        node.ReturnTarget = returnTarget;
        return node;
    }

    TTsqlNode ParseProcedureCall()
    {
        TTsqlNode node = Node(TTsqlNodeKind::nkExec);
        const QStringList parts = ReadDottedName();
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

    // ---- INSERT, UPDATE, DELETE

    // INSERT's or UPDATE's target: a table, #temp table or table variable, hints dropped.
    QString ReadTarget()
    {
        QString name;
        if (Peek().Kind == K::tkVariable)
            name = u'@' + Next().Text;
        else
            name = TableName(ReadDottedName());
        SkipHints();
        return name;
    }

    void ParseInsert(std::vector<TTsqlNode>& out)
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
            out.push_back(SqlNode(head + u' ' + ParseSelectStatement(nullptr)));
            return;
        }
        SyntaxError();
    }


    // A text given to a date-time column is read as the server reads date-time literals.
    QString ForColumn(const QString& table, const QString& column, const TExpr& e)
    {
        if (e.Type != T::dtString || column.isEmpty() || !FCatalog)
            return e.Sql;
        if (DbDataTypeOfDeclared(FCatalog->ColumnType(table, column)) != T::dtDateTime)
            return e.Sql;
        return QStringLiteral("CONVERT('DATETIME', %1)").arg(e.Sql);
    }

    struct TJoinFrom {
        QString From;    // " FROM ..." with the target as "#u"
        QString Where;   // the condition, empty when none
        bool TargetInFrom = false;
        QString Table;   // the target's real table
        QString Alias;   // the target's alias in the sources
    };

    // Reads "FROM sources [WHERE cond]" of an UPDATE or DELETE whose target (table or
    // alias) may appear in the sources; there it becomes the hidden alias "#u".
    TJoinFrom ReadJoinFrom(const QString& target)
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

    QString ParseUpdate()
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

    // "col = expr, ..." of an UPDATE. With columns given, the column names go there and the
    // values are returned; otherwise whole assignments are returned.
    QStringList ParseSetList(QStringList* columns, const QString& table)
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
                const TExpr lhs = ColumnExpr(QString(), col);
                value = op.Text[0] == u'+' ? Plus(lhs, rhs).Sql : lhs.Sql + u' ' + op.Text[0] + u' ' + rhs.Sql;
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

    QString ParseDelete()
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

    // ---- SELECT

    void SkipOption()
    {
        if (PeekWord(u"OPTION") && Peek(1).IsSymbol(u"(")) {
            Next();
            SkipParens();
        }
    }

    void SkipParens()
    {
        ExpectSymbol(u"(");
        int depth = 1;
        while (depth > 0) {
            if (AtEnd())
                SyntaxError();
            const TTsqlToken& t = Next();
            if (t.IsSymbol(u"("))
                ++depth;
            else if (t.IsSymbol(u")"))
                --depth;
        }
    }

    // A whole SELECT statement: common table expressions, the query, ORDER BY, OPTION.
    QString ParseSelectStatement(TSelectTargets* targets)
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

    struct TCore {
        QString Sql;
        QString Limit;
    };

    // Selects joined by UNION/EXCEPT/INTERSECT, with ORDER BY and TOP as LIMIT.
    QString ParseQueryExpr(TSelectTargets* targets)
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

    TCore ParseCoreOrParens(TSelectTargets* targets)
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

    // The FROM of the select list or SET list that starts here, before the clause ends
    // (WHERE, a set operation, the next statement); -1 when there is none.
    int FindFrom() const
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

    TCore ParseSelectCore(TSelectTargets* targets)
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

    QString ParseSelectItem(TSelectTargets* targets)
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

    // ---- FROM

    void AddSource(const QString& alias, const QString& table)
    {
        if (!FScopes.empty())
            FScopes.back().append({alias, table});
    }

    QString ParseFromList()
    {
        QStringList parts;
        do
            parts << ParseJoinChain();
        while (AcceptSymbol(u","));
        return parts.join(QStringLiteral(", "));
    }

    enum class TJoin { None, Inner, Left, Right, Full, Cross, CrossApply, OuterApply };

    TJoin PeekJoin(int& length) const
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

    static QString JoinText(TJoin j)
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

    // A source and the joins that follow it; a join whose ON comes after further joins
    // nests them: A LEFT JOIN B JOIN C ON c1 ON c2 is A LEFT JOIN (B JOIN C ON c1) ON c2.
    QString ParseJoinChain()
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

    QString ParseJoinRight()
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

    // APPLY runs over a table-valued function, which the library joins with its
    // arguments taken from the sources on its left.
    QString ParseApplySource(const TTsqlToken& at)
    {
        if (Peek().IsSymbol(u"("))
            Unsupported(QStringLiteral("APPLY over a sub-select"), at);
        const QStringList parts = ReadDottedName();
        if (!Peek().IsSymbol(u"("))
            Unsupported(QStringLiteral("APPLY over a table"), at);
        return FunctionSource(parts.last());
    }

    QString FunctionSource(const QString& name)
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

    // Hints after a table: WITH (NOLOCK, ...), WITH(NOLOCK) or bare (NOLOCK).
    bool SkipHints()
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

    QString ReadAlias()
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

    QString ParsePrimarySource()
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

    bool SkipHintsAhead() const
    {
        const TTsqlToken& first = Peek(1);
        return first.Kind == K::tkWord && TableHints().contains(first.Text.toUpper()) &&
               (Peek(2).IsSymbol(u")") || Peek(2).IsSymbol(u",") || Peek(2).IsSymbol(u"("));
    }

    // ---- expressions

    TExpr ParseExpr() { return ParseOr(); }

    TExpr ParseOr()
    {
        TExpr e = ParseAnd();
        while (AcceptWord(u"OR")) {
            const TExpr r = ParseAnd();
            e = {e.Sql + QStringLiteral(" OR ") + r.Sql, T::dtInteger};
        }
        return e;
    }

    TExpr ParseAnd()
    {
        TExpr e = ParseNot();
        while (AcceptWord(u"AND")) {
            const TExpr r = ParseNot();
            e = {e.Sql + QStringLiteral(" AND ") + r.Sql, T::dtInteger};
        }
        return e;
    }

    TExpr ParseNot()
    {
        if (AcceptWord(u"NOT")) {
            const TExpr e = ParseNot();
            return {QStringLiteral("NOT ") + e.Sql, T::dtInteger};
        }
        return ParsePredicate();
    }

    // A text compared with a number is read as a number, as the server converts it.
    static void AlignComparison(TExpr& a, TExpr& b)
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

    TExpr ParsePredicate()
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

    // The server's '+': texts concatenate, numbers and date-times add; where the
    // operand types are not both known the engine's SQLPLUS decides at run time.
    static TExpr Plus(const TExpr& a, const TExpr& b)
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

    TExpr ParseAdditive()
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

    TExpr ParseMultiplicative()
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

    TExpr ParseUnary()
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

    TExpr ColumnExpr(const QString& qualifier, const QString& identColumn, const QString& column = {})
    {
        QString q = qualifier;
        if (!q.isEmpty() && !FRenameFrom.isEmpty() && q.toLower() == FRenameFrom)
            q = QStringLiteral("#u");
        const QString sql = q.isEmpty() ? identColumn : Ident(q) + u'.' + identColumn;
        return {sql, column.isEmpty() ? T::dtUnknown : ColumnType(q, column)};
    }

    T ColumnType(const QString& qualifier, const QString& column)
    {
        if (!FCatalog)
            return T::dtUnknown;
        const QString q = qualifier.toLower();
        for (auto scope = FScopes.rbegin(); scope != FScopes.rend(); ++scope) {
            for (const TSource& s : *scope) {
                if (!q.isEmpty()) {
                    const bool match = s.Alias.isEmpty() ? s.Table.toLower() == q : s.Alias.toLower() == q;
                    if (!match)
                        continue;
                    if (s.Table.isEmpty())
                        return T::dtUnknown;
                    return DbDataTypeOfDeclared(FCatalog->ColumnType(s.Table, column));
                }
                if (s.Table.isEmpty())
                    continue;
                const QString declared = FCatalog->ColumnType(s.Table, column);
                if (!declared.isNull())
                    return DbDataTypeOfDeclared(declared);
            }
        }
        return T::dtUnknown;
    }

    TExpr ParsePrimary()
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

    // The table or alias that qualifies a column: dbo.T.Col and db.dbo.T.Col name T.
    static QString QualifierOf(const QStringList& parts, bool star)
    {
        const int n = int(parts.size()) - (star ? 0 : 1);
        return n >= 1 ? parts[n - 1] : QString();
    }

    TExpr ParseCase()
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

    QList<TExpr> ParseTypedArgs()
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

    TExpr ParseFunction(const QStringList& parts)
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


    QStringList ParseIifArgs()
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

    // OVER (PARTITION BY ... ORDER BY ...) of a window function.
    TExpr Over(TExpr e)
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
};

void AppendText(const std::vector<TTsqlNode>& nodes, int indent, QString& out)
{
    const QString pad(indent * 2, u' ');
    for (const TTsqlNode& n : nodes) {
        switch (n.Kind) {
        case TTsqlNodeKind::nkSql:
            out += pad + n.Sql + u';';
            if (!n.Targets.isEmpty())
                out += QStringLiteral(" -- into @") + n.Targets.join(QStringLiteral(", @"));
            out += u'\n';
            break;
        case TTsqlNodeKind::nkDeclare:
            out += pad + QStringLiteral("-- DECLARE @") + n.Targets.value(0) + (n.Sql.isEmpty() ? QString() : QStringLiteral(" = ") + n.Sql) + u'\n';
            break;
        case TTsqlNodeKind::nkSet:
            out += pad + QStringLiteral("-- SET @") + n.Targets.value(0) + QStringLiteral(" = ") + n.Sql + u'\n';
            break;
        case TTsqlNodeKind::nkIf:
        case TTsqlNodeKind::nkWhile:
            out += pad + (n.Kind == TTsqlNodeKind::nkIf ? QStringLiteral("-- IF ") : QStringLiteral("-- WHILE ")) + n.Sql + u'\n';
            AppendText(n.Then, indent + 1, out);
            if (!n.Else.empty()) {
                out += pad + QStringLiteral("-- ELSE\n");
                AppendText(n.Else, indent + 1, out);
            }
            break;
        case TTsqlNodeKind::nkBlock:
            AppendText(n.Then, indent, out);
            break;
        case TTsqlNodeKind::nkBeginTran: out += pad + QStringLiteral("-- BEGIN TRANSACTION ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkCommit: out += pad + QStringLiteral("-- COMMIT\n"); break;
        case TTsqlNodeKind::nkRollback: out += pad + QStringLiteral("-- ROLLBACK ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkSave: out += pad + QStringLiteral("-- SAVE TRANSACTION ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkRelease: out += pad + QStringLiteral("-- RELEASE ") + n.Name + u'\n'; break;
        case TTsqlNodeKind::nkLockTimeOut:
            out += pad + QStringLiteral("-- SET LOCK_TIMEOUT ") + (n.Sql.isEmpty() ? QString::number(n.Number) : n.Sql) + u'\n';
            break;
        case TTsqlNodeKind::nkExec: {
            QStringList args;
            for (const TTsqlExecArg& a : n.Args) {
                QString text = a.Name.isEmpty() ? QString() : u'@' + a.Name + QStringLiteral(" = ");
                switch (a.Kind) {
                case TTsqlExecArg::akValue: text += a.Value.IsNull() ? QStringLiteral("NULL") : a.Value.AsString(); break;
                case TTsqlExecArg::akParam: text += u':' + a.Ref; break;
                case TTsqlExecArg::akVariable: text += u'@' + a.Ref; break;
                case TTsqlExecArg::akExpression: text += a.Ref; break;
                case TTsqlExecArg::akDefault: text += QStringLiteral("DEFAULT"); break;
                }
                if (a.Output)
                    text += QStringLiteral(" OUTPUT");
                args << text;
            }
            out += pad + QStringLiteral("-- EXEC ") + (n.ReturnTarget.isEmpty() ? QString() : u'@' + n.ReturnTarget + QStringLiteral(" = ")) +
                   n.Name + u' ' + args.join(QStringLiteral(", ")) +
                   (n.InsertTarget.isEmpty() ? QString() : QStringLiteral(" -- rows into ") + n.InsertTarget) + u'\n';
            break;
        }
        case TTsqlNodeKind::nkInputBuffer: out += pad + QStringLiteral("-- DBCC INPUTBUFFER(%1)\n").arg(n.Number); break;
        case TTsqlNodeKind::nkReturn: out += pad + QStringLiteral("-- RETURN\n"); break;
        case TTsqlNodeKind::nkRaiseError: out += pad + QStringLiteral("-- RAISERROR ") + n.Sql + u'\n'; break;
        case TTsqlNodeKind::nkNoOp: break;
        case TTsqlNodeKind::nkGo: out += pad + QStringLiteral("-- GO\n"); break;
        }
    }
}

}   // namespace

std::shared_ptr<const TTsqlBatch> TsqlTranslate(const QString& sql, ITsqlCatalog* catalog)
{
    TParser parser(sql, catalog);
    return parser.ParseBatch();
}

QString TsqlBatchText(const TTsqlBatch& batch)
{
    QString out;
    AppendText(batch.Nodes, 0, out);
    return out;
}

QStringList TsqlSplitScript(const QString& script)
{
    QStringList batches;
    QString current;
    const QStringList lines = script.split(u'\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        const bool go = trimmed.compare(u"GO", Qt::CaseInsensitive) == 0 ||
                        (trimmed.startsWith(u"GO ", Qt::CaseInsensitive) && trimmed.mid(3).trimmed().toInt() > 0);
        if (go) {
            if (!current.trimmed().isEmpty())
                batches << current;
            current.clear();
            continue;
        }
        current += line + u'\n';
    }
    if (!current.trimmed().isEmpty())
        batches << current;
    return batches;
}

// ---------------------------------------------------------------------------------------
// Cache

std::shared_ptr<const TTsqlBatch> TTsqlCache::Get(const QString& sql, ITsqlCatalog* catalog)
{
    {
        std::lock_guard lock(FLock);
        const auto it = FIndex.constFind(sql);
        if (it != FIndex.constEnd()) {
            FOrder.splice(FOrder.begin(), FOrder, *it);
            ++FHits;
            return (*it)->second;
        }
    }
    // Translated outside the lock; two threads may translate one text at once, and the
    // second result replaces the first.
    std::shared_ptr<const TTsqlBatch> batch = TsqlTranslate(sql, catalog);
    std::lock_guard lock(FLock);
    ++FTranslations;
    const auto it = FIndex.constFind(sql);
    if (it != FIndex.constEnd()) {
        FOrder.erase(*it);
        FIndex.remove(sql);
    }
    FOrder.emplace_front(sql, batch);
    FIndex.insert(sql, FOrder.begin());
    while (int(FOrder.size()) > FCapacity) {
        FIndex.remove(FOrder.back().first);
        FOrder.pop_back();
    }
    return batch;
}

void TTsqlCache::Clear()
{
    std::lock_guard lock(FLock);
    FOrder.clear();
    FIndex.clear();
}

int TTsqlCache::Count() const
{
    std::lock_guard lock(FLock);
    return int(FOrder.size());
}

int64_t TTsqlCache::Translations() const
{
    std::lock_guard lock(FLock);
    return FTranslations;
}

int64_t TTsqlCache::Hits() const
{
    std::lock_guard lock(FLock);
    return FHits;
}
