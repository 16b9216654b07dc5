#include "Platform/database/TsqlParserBase.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbTranslate.h"

#include <sqlite3.h>

namespace TsqlDetail {

bool IsNumeric(T t)
{
    return t == T::dtInteger || t == T::dtInt64 || t == T::dtFloat || t == T::dtCurrency || t == T::dtBoolean;
}

bool IsNumberLike(T t)
{
    return IsNumeric(t) || t == T::dtDateTime;
}

bool IsNonText(T t)
{
    return IsNumberLike(t) || t == T::dtBlob;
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

// ---------------------------------------------------------------------------------------
// Parser ground

TTsqlParserBase::TTsqlParserBase(const QString& sql, ITsqlCatalog* catalog) : FCatalog(catalog)
{
    FTag = StatementTag(sql);
    FTok = TsqlTokenize(sql, FTag);
}

bool TTsqlParserBase::AcceptAnyWord(std::initializer_list<const char16_t*> words)
{
    for (const char16_t* w : words)
        if (AcceptWord(w))
            return true;
    return false;
}

void TTsqlParserBase::ExpectWord(QStringView w)
{
    if (!AcceptWord(w))
        SyntaxError();
}

void TTsqlParserBase::ExpectSymbol(QStringView s)
{
    if (!AcceptSymbol(s))
        SyntaxError();
}

void TTsqlParserBase::SyntaxError() const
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

void TTsqlParserBase::Unsupported(const QString& construct, const TTsqlToken& at) const
{
    TsqlRaise(dbeUnsupportedConstruct,
              QStringLiteral("%1 is not supported by the embedded database engine").arg(construct), at, FTag);
}

bool TTsqlParserBase::IsAliasToken(const TTsqlToken& t) const
{
    return t.Kind == K::tkQuotedName || (t.Kind == K::tkWord && !t.Is(kwReserved));
}

QStringList TTsqlParserBase::ReadDottedName()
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

bool TTsqlParserBase::CheckLinkedServer(const QStringList& parts, const TTsqlToken& at) const
{
    // server.database.schema.object
    if (parts.size() < 4 || parts[parts.size() - 4].isEmpty())
        return false;
    const QString& server = parts[parts.size() - 4];
    if (!FCatalog || !FCatalog->IsLinkedServer(server))
        TsqlRaise(dbeUnknownLinkedServer, TsqlUnknownServerText(server), at, FTag);
    return true;
}

QString TTsqlParserBase::LinkedTable(const QStringList& parts, const TTsqlToken& at)
{
    CheckLinkedServer(parts, at);
    const QString& database = parts[parts.size() - 3];
    if (database.isEmpty() || parts.size() > 4)
        Unsupported(QStringLiteral("A linked server's table without its database"), at);
    TTsqlLinkedTable linked{parts[parts.size() - 4], database, TsqlLinkedSchema(parts[parts.size() - 4], database)};
    const bool known = std::any_of(FLinked.cbegin(), FLinked.cend(),
                                   [&](const TTsqlLinkedTable& l) { return l.Schema == linked.Schema; });
    if (!known)
        FLinked << linked;
    return Ident(linked.Schema) + u'.' + Ident(parts.last());
}

QString TTsqlParserBase::TableName(const QStringList& parts, const TTsqlToken& at) const
{
    if (CheckLinkedServer(parts, at))
        Unsupported(QStringLiteral("A table on a linked server other than as a source of a select"), at);
    if (parts.size() >= 2) {
        const QString& schema = parts[parts.size() - 2];
        if (schema.compare(u"INFORMATION_SCHEMA", Qt::CaseInsensitive) == 0)
            return QStringLiteral("INFORMATION_SCHEMA_") + parts.last().toUpper();
        if (schema.compare(u"sys", Qt::CaseInsensitive) == 0) {
            // The catalogue views the engine answers (DbCatalogue.cpp), as "sys_<view>".
            static const QStringList views = {QStringLiteral("servers"), QStringLiteral("database_principals")};
            if (!views.contains(parts.last(), Qt::CaseInsensitive))
                Unsupported(QStringLiteral("The catalogue view sys.%1").arg(parts.last()), at);
            return QStringLiteral("sys_") + parts.last().toLower();
        }
    }
    return parts.last();
}

QString TTsqlParserBase::ReadTableName()
{
    const TTsqlToken& at = Peek();
    return TableName(ReadDottedName(), at);
}

QString TTsqlParserBase::ReadTypeName()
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

QString KindTypeName(T t)
{
    switch (t) {
    case T::dtInteger: return QStringLiteral("INT");
    case T::dtInt64: return QStringLiteral("BIGINT");
    case T::dtFloat: return QStringLiteral("FLOAT");
    case T::dtCurrency: return QStringLiteral("MONEY");
    case T::dtBoolean: return QStringLiteral("BIT");
    case T::dtDateTime: return QStringLiteral("DATETIME");
    case T::dtString: return QStringLiteral("NVARCHAR(MAX)");
    case T::dtBlob: return QStringLiteral("VARBINARY(MAX)");
    default: return {};
    }
}

QString LibraryType(const QString& declared)
{
    QString type = declared;
    type.replace(QStringLiteral("(MAX)"), QStringLiteral("(-1)"), Qt::CaseInsensitive);
    return type;
}

QString CastableType(const QString& declared)
{
    static const QSet<QString> castable = [] {
        QSet<QString> w;
        for (const char* s : {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "BINARY", "VARBINARY", "INT", "INTEGER", "BIGINT", "SMALLINT",
                              "TINYINT", "FLOAT", "REAL", "MONEY", "SMALLMONEY", "DECIMAL", "NUMERIC", "DEC", "BIT", "DATETIME",
                              "DATETIME2", "SMALLDATETIME", "DATE", "TIME"})
            w.insert(QString::fromLatin1(s));
        return w;
    }();
    QString type = declared.trimmed().toUpper();
    const QString base = type.section(u'(', 0, 0).trimmed();
    if (!castable.contains(base) || ((base == u"NUMERIC" || base == u"DECIMAL" || base == u"DEC") && !type.contains(u'(')))
        return {};
    type.replace(QStringLiteral("(-1)"), QStringLiteral("(MAX)"));
    return type;
}

TExpr Cast(const TExpr& e, const QString& type, const QString& style, bool asConvert)
{
    const T target = DbDataTypeOfDeclared(type);
    QString value = e.Sql;
    if (target == T::dtDateTime && IsNumeric(e.Type))
        value = QStringLiteral("DAYSTODATETIME(%1)").arg(e.Sql);
    else if (e.Type == T::dtDateTime && IsNumeric(target) && target != T::dtBoolean)
        value = QStringLiteral("DATETIMETODAYS(%1, %2)").arg(e.Sql, target == T::dtInteger || target == T::dtInt64 ? u"1" : u"0");
    TExpr r;
    r.Type = target;
    r.Declared = type;
    if (asConvert)
        r.Sql = QStringLiteral("CONVERT(%1, %2%3)").arg(Literal(type), value, style.isEmpty() ? QString() : QStringLiteral(", ") + style);
    else
        r.Sql = QStringLiteral("SQLCAST(%1, %2)").arg(value, Literal(type));
    return r;
}

QString AsDateTime(const TExpr& e)
{
    return IsNumeric(e.Type) ? QStringLiteral("DAYSTODATETIME(%1)").arg(e.Sql) : e.Sql;
}

TExpr TTsqlParserBase::Converted(const QString& var, const TExpr& e) const
{
    const QString declared = FVarTypes.value(var.toLower());
    const QString type = declared.startsWith(u"NUMERIC", Qt::CaseInsensitive) || declared.startsWith(u"DECIMAL", Qt::CaseInsensitive)
                             ? declared   // a variable's decimal(18,0) is what the server makes it
                             : CastableType(declared);
    if (type.isEmpty())
        return e;
    return Cast(e, type);
}

TExpr TTsqlParserBase::Variable(const QString& name) const
{
    const QString type = FVarTypes.value(name.toLower());
    TExpr e;
    // In SELECT @x = ..., a variable the select assigns has the value of the rows read so far.
    e.Sql = FAssigned.contains(name.toLower()) ? QStringLiteral("BatchVariable(%1, @%2)").arg(Literal(name.toLower()), name)
                                               : u'@' + name;
    e.Type = DbDataTypeOfDeclared(type);
    e.Declared = type;
    return e;
}

void TTsqlParserBase::SkipParens()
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

void TTsqlParserBase::AddSource(TSource source)
{
    if (!FScopes.empty())
        FScopes.back().append(std::move(source));
}

void TTsqlParserBase::AddSource(const QString& alias, const QString& table)
{
    TSource s;
    s.Alias = alias;
    s.Table = table;
    AddSource(std::move(s));
}

QList<TColumn> TTsqlParserBase::TableColumns(const QString& table, bool& known) const
{
    const auto local = FLocalTables.constFind(table.toLower());
    if (local != FLocalTables.constEnd()) {
        known = true;
        return *local;
    }
    QList<TColumn> columns;
    known = false;
    if (!FCatalog)
        return columns;
    for (const QString& name : FCatalog->Columns(table)) {
        const QString declared = FCatalog->ColumnType(table, name);
        columns.append({name, DbDataTypeOfDeclared(declared), declared});
    }
    known = !columns.isEmpty();
    return columns;
}

QString TTsqlParserBase::TableColumnType(const QString& table, const QString& column) const
{
    const auto local = FLocalTables.isEmpty() ? FLocalTables.constEnd() : FLocalTables.constFind(table.toLower());
    if (local != FLocalTables.constEnd()) {
        for (const TColumn& c : *local)
            if (c.Name.compare(column, Qt::CaseInsensitive) == 0)
                return c.Declared.isNull() ? QStringLiteral("") : c.Declared;
        return {};
    }
    return FCatalog ? FCatalog->ColumnType(table, column) : QString();
}

QList<TColumn> TTsqlParserBase::SourceColumns(const TSource& source, bool& known) const
{
    if (source.Derived) {
        known = source.ColumnsKnown;
        return source.Columns;
    }
    return TableColumns(source.Table, known);
}

namespace {

const TColumn* FindColumn(const QList<TColumn>& columns, const QString& name)
{
    for (const TColumn& c : columns)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

}   // namespace

TExpr TTsqlParserBase::ColumnExpr(const QString& qualifier, const QString& column)
{
    QString q = qualifier;
    if (!q.isEmpty() && !FRenameFrom.isEmpty() && q.compare(FRenameFrom, Qt::CaseInsensitive) == 0)
        q = QStringLiteral("#u");
    TExpr e;
    e.Name = column;
    e.Sql = q.isEmpty() ? Ident(column) : Ident(q) + u'.' + Ident(column);
    // Until a source in scope is found to have it, the name counts as deeper than every scope.
    FLastColumn = TColumnRef();
    const int priorRef = FInnermostRef;
    FInnermostRef = std::max(FInnermostRef, int(FScopes.size()));
    const bool unresolvedBefore = FRefCapture && FRefCapture->Unresolved;
    if (FRefCapture)
        FRefCapture->Unresolved = true;   // until a source in scope is found to have it
    // Without a catalogue or tables of the batch only derived sources know their columns.
    if (!FCatalog && FLocalTables.isEmpty() && !FQualifyColumns) {
        bool derived = false;
        for (const QList<TSource>& scope : FScopes)
            for (const TSource& s : scope)
                derived = derived || s.Derived;
        if (!derived)
            return e;
    }
    QString lowerColumn;   // made when an applied source asks for it
    auto expression = [&](const TSource& s) {
        if (s.Expressions.isEmpty())
            return s.Expressions.constEnd();
        if (lowerColumn.isEmpty())
            lowerColumn = column.toLower();
        return s.Expressions.constFind(lowerColumn);
    };
    // Types the column from the source; true when the source has it (or is the one named).
    auto typed = [&](const TSource& s, bool named) {
        const auto x = expression(s);
        if (x != s.Expressions.constEnd())
            e.Sql = *x;
        if (s.Derived) {
            if (const TColumn* c = FindColumn(s.Columns, column)) {
                e.Type = c->Type;
                e.Declared = c->Declared;
                if (x == s.Expressions.constEnd())
                    e.SourceName = c->Name;   // the library names it so only where it is a column
                return true;
            }
            return named;
        }
        if (FLocalTables.isEmpty() && !FCatalog)
            return named;
        const QString declared = TableColumnType(s.Table, column);
        if (declared.isNull())
            return named;
        e.Type = DbDataTypeOfDeclared(declared);
        e.Declared = declared;
        const auto local = FLocalTables.isEmpty() ? FLocalTables.constEnd() : FLocalTables.constFind(s.Table.toLower());
        if (local != FLocalTables.constEnd()) {
            if (const TColumn* c = FindColumn(*local, column))
                e.SourceName = c->Name;
        } else if (FCatalog) {
            for (const QString& name : FCatalog->Columns(s.Table))
                if (name.compare(column, Qt::CaseInsensitive) == 0)
                    e.SourceName = name;
        }
        return true;
    };
    const auto found = [&](int scope, const TSource& s) {
        FInnermostRef = std::max(priorRef, scope);
        FLastColumn = TColumnRef{scope, s.Table, e.SourceName.isEmpty() ? column : e.SourceName, e.Sql};
        if (FRefCapture) {
            FRefCapture->Unresolved = unresolvedBefore;
            if (scope == FRefCapture->Scope) {
                FRefCapture->Sql << e.Sql;
                FRefCapture->Types << e.Type;
                FRefCapture->Inside << (int(FScopes.size()) - 1 > scope);
                FRefCapture->InSubSelect = FRefCapture->InSubSelect || FRefCapture->Inside.last();
            }
        }
        return e;
    };
    for (auto scope = FScopes.rbegin(); scope != FScopes.rend(); ++scope) {
        const int depth = int(FScopes.rend() - scope) - 1;
        bool applied = false;
        for (const TSource& s : *scope)
            applied = applied || !s.Expressions.isEmpty();
        for (const TSource& s : *scope) {
            if (!q.isEmpty()) {
                if ((s.Alias.isEmpty() ? s.Table : s.Alias).compare(q, Qt::CaseInsensitive) == 0 && typed(s, true))
                    return found(depth, s);
                continue;
            }
            if (!typed(s, expression(s) != s.Expressions.constEnd()))
                continue;
            // Beside an applied source, whose library function has columns of its own
            // (value, type, key ...), a column is named with its source; so is a column
            // of GROUP BY, which the library would otherwise take for a result's alias.
            if ((applied || FQualifyColumns) && s.Expressions.isEmpty())
                e.Sql = Ident(s.Alias.isEmpty() ? s.Table : s.Alias) + u'.' + Ident(column);
            return found(depth, s);
        }
    }
    return e;
}

QString TTsqlParserBase::QualifierOf(const QStringList& parts, bool star)
{
    const int n = int(parts.size()) - (star ? 0 : 1);
    return n >= 1 ? parts[n - 1] : QString();
}

}   // namespace TsqlDetail
