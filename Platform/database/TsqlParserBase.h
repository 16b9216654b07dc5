#pragma once
// The ground the T-SQL parser stands on (see TsqlTranslator.h): tokens, names, the kinds
// of operands, the table sources in scope and the declared types of variables.
//
// The parser is layered by concern, each layer a class over the one before:
//   TTsqlParserBase        tokens, names, scopes (this file)
//   TTsqlExpressionParser  expressions, predicates, functions, typing of operands
//   TTsqlSelectParser      SELECT: set operations, FROM, joins, table sources
//   TTsqlStatementParser   the batch: statements, variables, control of flow, DDL, DML
// Expressions reach sub-selects through a virtual that the select layer implements.
// Internal to the engine.
#include "Platform/database/DbValue.h"
#include "Platform/database/TsqlLexer.h"
#include "Platform/database/TsqlTranslator.h"
#include "Platform/rtl/NestingGuard.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace TsqlDetail {

using K = TTsqlTokenKind;
using T = TDbDataType;

// A translated expression and the kind of value it yields, dtUnknown when that depends
// on values the translation cannot see.
struct TExpr {
    QString Sql;
    T Type = T::dtUnknown;
    QString Declared;        // the server type when known ("VARCHAR(2)", "DECIMAL(10,2)")
    QString Name;            // a column reference: the column's name as written
    QString SourceName;      // and as its source spells it, when the translation knows
    bool Collated = false;   // an explicit COLLATE decides how it compares
};

// A column that a source offers or a select yields: its name as written (empty for an
// unnamed expression) and its kind.
struct TColumn {
    QString Name;
    T Type = T::dtUnknown;
    QString Declared;
};

bool IsNumeric(T t);
bool IsNumberLike(T t);
// A kind of value that never compares as a text.
bool IsNonText(T t);
// The kind of an arithmetic result of two numeric kinds.
T Wider(T a, T b);

// A name as SQLite reads it: quoted when it is a keyword of the library or not a plain word.
QString Ident(const QString& name);
QString Literal(const QString& text);

// Words that begin a statement.
inline bool IsStatementStart(const TTsqlToken& t)
{
    return t.Kind == K::tkWord && t.Is(kwStatementStart);
}

bool IsDatePartFunction(const QString& upper);
// What a server function returns; dtUnknown when it depends on its arguments.
T FunctionType(const QString& upper);
QString GlobalSql(const QString& name);
T GlobalType(const QString& name);

// The server type named for a kind of value ("INT", "NVARCHAR(MAX)"); empty for none.
QString KindTypeName(T t);
// A declared type as the library's CREATE TABLE takes it: (MAX) is written (-1).
QString LibraryType(const QString& declared);
// A declared type as CAST takes it: the library's (-1) is (MAX); empty for a type CAST
// does not take, and for a decimal without precision (how the schema declares money,
// whose decimals a cast to decimal(18,0) would lose).
QString CastableType(const QString& declared);
// e converted to a declared type as CAST converts it (CONVERT with style); between
// numbers and date-times the days count from 1 January 1900, as on the server.
TExpr Cast(const TExpr& e, const QString& type, const QString& style = {}, bool asConvert = false);
// e as the argument of a date function: a number is days from 1 January 1900.
QString AsDateTime(const TExpr& e);

// A source of a FROM clause: a table, or a derived source (a sub-select, a CTE, VALUES,
// a pivot, an applied sub-select) whose columns its own select tells.
struct TSource {
    QString Alias;   // as written, empty when none
    QString Table;   // the real table, empty for a derived source
    bool Derived = false;
    bool ColumnsKnown = false;    // a derived source: Columns lists all its columns
    QList<TColumn> Columns;
    QHash<QString, QString> Expressions;   // an applied source: lower-case column -> the SQL that yields it
};

// A select as translated, with the columns it yields.
struct TQuery {
    QString Sql;
    QList<TColumn> Columns;
    bool ColumnsKnown = true;   // false when a * stands for columns the translation cannot see
    QString XmlValueSql;        // FOR XML: the text value of the XML, as .value('.', ...) reads it
    // The sub-select of IN whose own WHERE has AND terms that read the enclosing selects'
    // rows alone (see TTsqlSelectParser::OuterTermsLeftOut): the select without them, and
    // those terms with the innermost scope each reads. Empty where that does not hold.
    QString WithoutOuterTerms;
    QStringList OuterTerms;
    QList<int> OuterTermScopes;
    // A sub-select that yields one plain column of one of its own tables' rows (see
    // TTsqlSelectParser::RowKeyed): the same select yielding that row's number instead, the
    // table as a FROM names it and the column. Empty where that does not hold.
    QString RowKeySql;
    QString RowKeyTable;
    QString RowKeyColumn;
};

struct TSelectTargets {
    QStringList Variables;   // SELECT @x = ...
    QString Into;            // SELECT ... INTO t
    bool IntoTemp = false;
};

class TTsqlParserBase {
public:
    TTsqlParserBase(const QString& sql, ITsqlCatalog* catalog);
    virtual ~TTsqlParserBase() = default;

protected:
    QList<TTsqlToken> FTok;
    int FPos = 0;
    QString FTag;
    ITsqlCatalog* FCatalog;
    QHash<QString, QString> FVarTypes;        // declared variables: lower-case name -> declared type
    QHash<QString, QList<TColumn>> FLocalTables;   // tables the batch creates, by lower-case name
    std::vector<QList<TSource>> FScopes;      // table sources of the selects being read, innermost last
    QHash<QString, TQuery> FCtes;             // the statement's common table expressions by lower-case name
    QString FCteAnchor;                       // lower-case name of the CTE whose anchor part is being read
    QString FRenameFrom;                      // lower-case qualifier that refers to the hidden copy of an update target
    QString FTargetTable;                     // the real table of that qualifier, once seen in FROM
    bool FTargetSeen = false;
    QString FTargetAlias;                     // the alias of that copy in the sources
    bool FWriteLock = false;                  // a table source of the statement has an update or exclusive lock hint
    bool FQualifyColumns = false;             // GROUP BY, HAVING: a name is a source's column, never a result's alias
    QSet<QString> FAssigned;                  // SELECT @x = ...: the variables it assigns, row by row, lower case
    int FDepth = 0;                           // nesting of the constructs being read
    QList<TTsqlLinkedTable> FLinked;          // the linked databases the batch reads

    // ---- indexes of temporary tables

    // The library builds no index inside a correlated sub-select: one that compares a
    // temporary table's columns with its outer row ("a.Col = outer value") reads the whole
    // table for every outer row. The statement that holds such a sub-select gets an index of
    // those columns before it (TsqlStatementParser), built once on the rows then in the table.
    struct TTempIndex {
        QString Table;
        QStringList Columns;   // as the index lists them: "Col" or "Col COLLATE NOCASE"
    };
    QList<TTempIndex> FTempIndexes;           // of the statement being read
    // The column reference ColumnExpr resolved last: the scope of its source (0 the
    // outermost) and that source's table; Scope -1 when no source in scope has it.
    struct TColumnRef {
        int Scope = -1;
        QString Table;
        QString Column;   // as the source spells it where known, else as written
        QString Sql;
    };
    TColumnRef FLastColumn;
    // The column references of one scope that an expression reads, as ColumnExpr writes
    // them (see TTsqlSelectParser::PerOuterValues): while FRefCapture is set, every reference
    // that ColumnExpr finds in scope Scope is noted with its kind, and whether it was read
    // from within a sub-select; a name that no source in scope has makes Unresolved.
    struct TRefCapture {
        int Scope = 0;
        QStringList Sql;
        QList<T> Types;
        QList<bool> Inside;   // of each, whether it was read from within a sub-select
        bool InSubSelect = false;
        bool Unresolved = false;
        bool Aggregate = false;   // an aggregate of scope Scope's select (one of its own, or one in a sub-select over its columns alone)
    };
    TRefCapture* FRefCapture = nullptr;
    // The innermost scope that a column reference read since it was last reset named; a
    // name that no source in scope has counts as deeper than every scope.
    int FInnermostRef = -1;

    // ---- nesting

    // Every recursion of the parser holds one, so that a deeply nested text gives the
    // server's error instead of overflowing the stack.
    static constexpr int MaxNesting = 128;
    TNestingGuard Nesting()
    {
        return TNestingGuard(FDepth, MaxNesting, [this] {
            TsqlRaise(dbeNestedTooDeeply, QStringLiteral("Some part of your SQL statement is nested too deeply"), Peek(), FTag);
        });
    }

    // ---- tokens

    const TTsqlToken& Peek(int ahead = 0) const { return FTok[std::min(FPos + ahead, int(FTok.size()) - 1)]; }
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
    bool AcceptAnyWord(std::initializer_list<const char16_t*> words);
    void ExpectWord(QStringView w);
    bool AcceptSymbol(QStringView s)
    {
        if (!Peek().IsSymbol(s))
            return false;
        Next();
        return true;
    }
    void ExpectSymbol(QStringView s);
    // Skips a parenthesised group, nested groups included.
    void SkipParens();
    [[noreturn]] void SyntaxError() const;
    [[noreturn]] void Unsupported(const QString& construct, const TTsqlToken& at) const;
    bool AtStatementEnd() const { return AtEnd() || Peek().IsSymbol(u";") || IsStatementStart(Peek()); }
    bool IsNameToken(const TTsqlToken& t) const { return t.Kind == K::tkWord || t.Kind == K::tkQuotedName; }
    // A word usable as an alias: a quoted name, or a plain word that ends no clause.
    bool IsAliasToken(const TTsqlToken& t) const;

    // ---- names and types

    // The parts of a dotted name; "master..x" gives an empty middle part.
    QStringList ReadDottedName();
    // A table name without database and schema; INFORMATION_SCHEMA.X becomes the
    // engine's INFORMATION_SCHEMA_X and sys.servers its sys_servers. A name on a linked
    // server ([srv].db.dbo.T) raises: on a server sys.servers does not list, the server's
    // error; on a listed one, that only a table source reads there (LinkedTable).
    QString TableName(const QStringList& parts, const TTsqlToken& at) const;
    // Raises the server's error for a four-part name whose server sys.servers does not list;
    // true for a name on a listed server, false for a name without server.
    bool CheckLinkedServer(const QStringList& parts, const TTsqlToken& at) const;
    // A four-part name on a listed server as the library's SQL names it, the linked
    // database noted for the batch.
    QString LinkedTable(const QStringList& parts, const TTsqlToken& at);
    QString ReadTableName();
    // A type as declared: "VARCHAR(30)", "DECIMAL(10,2)", "FLOAT".
    QString ReadTypeName();

    // ---- conversions

    // The value converted to the variable's declared type, as assignment converts it.
    TExpr Converted(const QString& var, const TExpr& e) const;
    TExpr Variable(const QString& name) const;

    // ---- sources in scope

    void AddSource(TSource source);
    void AddSource(const QString& alias, const QString& table);
    // A column of a source in scope (or of the hidden copy of an update target), typed by
    // the catalogue or the source's select when they know it.
    TExpr ColumnExpr(const QString& qualifier, const QString& column);
    // The columns of a table, those the batch created first; known false when neither the
    // batch nor the catalogue knows the table.
    QList<TColumn> TableColumns(const QString& table, bool& known) const;
    QString TableColumnType(const QString& table, const QString& column) const;
    // The columns a source offers, for * and PIVOT; known false when they cannot be told.
    QList<TColumn> SourceColumns(const TSource& source, bool& known) const;
    // The table or alias that qualifies a column: dbo.T.Col and db.dbo.T.Col name T.
    static QString QualifierOf(const QStringList& parts, bool star);
};

}   // namespace TsqlDetail
