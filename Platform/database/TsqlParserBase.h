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

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace TsqlDetail {

using K = TTsqlTokenKind;
using T = TDbDataType;

// A translated expression and the kind of value it yields, dtUnknown when that depends
// on values the translation cannot see.
struct TExpr {
    QString Sql;
    T Type = T::dtUnknown;
};

bool IsNumeric(T t);
bool IsNumberLike(T t);
// The kind of an arithmetic result of two numeric kinds.
T Wider(T a, T b);

// A name as SQLite reads it: quoted when it is a keyword of the library or not a plain word.
QString Ident(const QString& name);
QString Literal(const QString& text);

// Words that end a clause or begin a statement, so they are never read as an alias.
const QSet<QString>& Reserved();
// Words that begin a statement.
bool IsStatementStart(const TTsqlToken& t);
const QSet<QString>& TableHints();
// Hints that ask for an update or exclusive lock: the statement must keep other writers out
// while it runs.
const QSet<QString>& WriteLockHints();

bool IsDatePartFunction(const QString& upper);
// What a server function returns; dtUnknown when it depends on its arguments.
T FunctionType(const QString& upper);
QString GlobalSql(const QString& name);
T GlobalType(const QString& name);

struct TSource {
    QString Alias;   // as written, empty when none
    QString Table;   // the real table, empty for a derived table or a CTE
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
    std::vector<QList<TSource>> FScopes;      // table sources of the selects being read, innermost last
    QSet<QString> FCtes;                      // lower-case names of the statement's common table expressions
    QString FCteAnchor;                       // lower-case name of the CTE whose anchor part is being read
    QString FRenameFrom;                      // lower-case qualifier that refers to the hidden copy of an update target
    QString FTargetTable;                     // the real table of that qualifier, once seen in FROM
    bool FTargetSeen = false;
    QString FTargetAlias;                     // the alias of that copy in the sources
    bool FWriteLock = false;                  // a table source of the statement has an update or exclusive lock hint

    // ---- tokens

    const TTsqlToken& Peek(int ahead = 0) const;
    const TTsqlToken& Next();
    bool AtEnd() const { return Peek().Kind == K::tkEnd; }
    bool PeekWord(QStringView w, int ahead = 0) const { return Peek(ahead).IsWord(w); }
    bool AcceptWord(QStringView w);
    bool AcceptAnyWord(std::initializer_list<const char16_t*> words);
    void ExpectWord(QStringView w);
    bool AcceptSymbol(QStringView s);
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
    // engine's INFORMATION_SCHEMA_X.
    static QString TableName(QStringList parts);
    // A type as declared: "VARCHAR(30)", "DECIMAL(10,2)", "FLOAT".
    QString ReadTypeName();
    // The value converted to the variable's declared type, as assignment converts it.
    QString Converted(const QString& var, const QString& sql) const;

    // ---- sources in scope

    void AddSource(const QString& alias, const QString& table);
    // A column of a source in scope (or of the hidden copy of an update target), typed by
    // the catalogue when its table is known.
    TExpr ColumnExpr(const QString& qualifier, const QString& identColumn, const QString& column = {});
    T ColumnType(const QString& qualifier, const QString& column);
    // The table or alias that qualifies a column: dbo.T.Col and db.dbo.T.Col name T.
    static QString QualifierOf(const QStringList& parts, bool star);
};

}   // namespace TsqlDetail
