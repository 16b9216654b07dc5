#pragma once
// The translation of the program's T-SQL into the embedded library's SQL.
//
// A batch is tokenized and parsed by recursive descent (TsqlParserBase.h describes the
// parser's layers) into a small program: the data statements become SQLite text (server
// functions and names as ServerFunctions.h describes, @variables as named parameters
// "@name", :Param markers unchanged), and what SQLite has no statement for (variables, IF,
// WHILE, transactions, procedure calls, cursors, dynamic SQL, session options) becomes
// nodes that the engine runs itself, statement by statement. The translation follows the
// server's rules where SQLite's differ: the types of arithmetic, comparisons of texts
// without regard to case or trailing blanks, numbers converted to and from date-times
// counting from 1 January 1900, result columns named as the query writes them.
// Whatever cannot be expressed raises EDatabaseError naming the construct, its line and
// column and the statement's tag (see TsqlLexer.h for the numbers).
#include "Platform/database/DbValue.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

// Declared column types of the database, for the typing of operators and conversions.
class ITsqlCatalog {
public:
    virtual ~ITsqlCatalog() = default;
    // The column's declared type ("VARCHAR(60)", "INTEGER" ...), empty when the table or
    // the column is unknown.
    virtual QString ColumnType(const QString& table, const QString& column) = 0;
    // The table's columns in order, empty when the table is unknown.
    virtual QStringList Columns(const QString& /*table*/) { return {}; }
    // Whether the table is a plain table whose rows have a row number (rowid) by which the
    // library finds a row at once: not a view and not WITHOUT ROWID; false when unknown.
    virtual bool HasRowId(const QString& /*table*/) { return false; }
    // Whether sys.servers lists the server (sp_addlinkedserver), letter case ignored.
    virtual bool IsLinkedServer(const QString& /*server*/) { return false; }
};

enum class TTsqlNodeKind {
    nkSql,            // Sql runs; Targets, when given, receive the last row's columns
    nkTempIndex,      // Sql makes an index of the temporary table Name, when there is one, for the
                      // statement after it; @@ROWCOUNT stays the last statement's
    nkDeclare,        // Targets[0] is declared; Sql (when given) yields its first value
    nkSet,            // Targets[0] = first value of Sql
    nkIf,             // Sql yields 1 or 0; Then or Else runs
    nkWhile,          // Then runs while Sql yields 1
    nkBlock,          // Then runs
    nkBeginTran,      // Name: the transaction's name
    nkCommit,
    nkRollback,       // Name: a savepoint or the transaction's name, empty for all
    nkSave,           // Name: the savepoint
    nkRelease,        // Name: the savepoint
    nkLockTimeOut,    // Number milliseconds, or Sql yields it
    nkExec,           // a procedure call
    nkInputBuffer,    // DBCC INPUTBUFFER(Number)
    nkReturn,         // ends the batch
    nkRaiseError,     // Sql yields the message; Number is the severity
    nkNoOp,           // options without effect here (NOCOUNT, isolation level ...)
    nkGo,             // end of a batch inside a script: variables are forgotten
    nkDateFirst,      // SET DATEFIRST: Number, or Sql yields it
    nkDeclareCursor,  // Name: the cursor; Sql: its select, run when it opens; Number: TTsqlCursorFlag bits
    nkOpenCursor,     // Name
    nkFetch,          // Name; Number: a TTsqlFetch; Sql yields n of ABSOLUTE and RELATIVE; Targets receive
                      // the row, converted by Convert (a SELECT of ?1, ?2 ... as the variables take them)
    nkCloseCursor,    // Name
    nkDeallocateCursor,   // Name
    nkExecSql         // dynamic SQL: Args[0] yields the text; for sp_executesql Args[1] the parameter
                      // definitions and the rest the parameters' values
};

enum TTsqlCursorFlag { cfLocal = 1, cfScroll = 2 };
enum class TTsqlFetch { fNext, fPrior, fFirst, fLast, fAbsolute, fRelative };

struct TTsqlExecArg {
    enum TKind { akValue, akParam, akVariable, akExpression, akDefault };
    TKind Kind = akValue;
    QString Name;     // @Name = ..., else empty
    TDbValue Value;   // akValue
    QString Ref;      // akParam, akVariable: the name; akExpression: "SELECT <expr>"
    bool Output = false;
};

struct TTsqlNode {
    TTsqlNodeKind Kind = TTsqlNodeKind::nkSql;
    QString Sql;
    QStringList Targets;   // variable names without '@'
    bool WriteLock = false;   // nkSql: a table hint (UPDLOCK, XLOCK, TABLOCKX) asks for the database's write lock
    // nkSql, a select: the kinds of its columns as far as the translation knows them
    // (dtUnknown where it does not), for the expressions the library gives no type.
    QList<TDbDataType> ColumnKinds;
    QString Name;
    int Number = 0;
    // nkExec
    QList<TTsqlExecArg> Args;
    QString ReturnTarget;    // EXEC @rc = proc
    QString InsertTarget;    // INSERT INTO <InsertTarget> EXEC ...: table and column list
    QString Convert;         // nkFetch
    std::vector<TTsqlNode> Then;
    std::vector<TTsqlNode> Else;
};

// A table of a database on a linked server (server.database.schema.table), read through
// the library's schema Schema: the engine checks, when the batch runs, that the server is
// still listed and opens the file standing for that database under Schema.
struct TTsqlLinkedTable {
    QString Server;
    QString Database;
    QString Schema;   // derived from server and database; no text of theirs reaches the SQL
};

// The server's text for a four-part name on a server sys.servers does not list (7202).
QString TsqlUnknownServerText(const QString& server);
// The library's schema name under which a linked server's database is opened: made of
// letters and digits only, the same for the same names in any letter case.
QString TsqlLinkedSchema(const QString& server, const QString& database);

struct TTsqlBatch {
    QString Tag;
    std::vector<TTsqlNode> Nodes;
    QStringList TableVariables;   // temporary tables behind DECLARE @t TABLE, dropped after the batch
    QList<TTsqlLinkedTable> Linked;   // the linked databases the batch reads, each once
};

// Translates one batch (or a script whose batches GO lines separate). catalog may be null:
// then only literals, conversions and functions give operand types.
std::shared_ptr<const TTsqlBatch> TsqlTranslate(const QString& sql, ITsqlCatalog* catalog = nullptr);

// One parameter of sp_executesql's definitions.
struct TTsqlParameterDef {
    QString Name;   // without '@'
    QString Type;   // as declared: "INT", "VARCHAR(10)"
    bool Output = false;
};

// The parameter definitions of sp_executesql: "@a INT, @b VARCHAR(10) OUTPUT". A text that
// is no such list raises a syntax error.
QList<TTsqlParameterDef> TsqlParameterDefinitions(const QString& text);

// The translated batch as readable text: SQLite statements end with ';', the nodes the
// engine runs itself are shown as comments and indented blocks.
QString TsqlBatchText(const TTsqlBatch& batch);

// The batches of a script: GO on a line of its own (optionally with a count, which is
// ignored) ends a batch. Empty batches are left out.
QStringList TsqlSplitScript(const QString& script);

// Translations by text, bounded (least recently used go first) and safe to share between
// threads.
class TTsqlCache {
public:
    explicit TTsqlCache(int capacity = 2000) : FCapacity(capacity) {}

    std::shared_ptr<const TTsqlBatch> Get(const QString& sql, ITsqlCatalog* catalog);
    // As Get, but a lone SELECT sent again with other whole numbers or texts where it
    // compares with them (right after =, <>, <, >, <=, >= or in an IN list of values) and
    // without parameters or variables of its own shares one translation, in which
    // parameters (?1, ?2 ...) stand for those literals; literals receives their values in
    // that order, to be bound. The second text of a kind makes the shared translation, which
    // must give that text's own translation when the literals are put back: a select whose
    // translation depends on such a literal's value keeps translations of its own. Where
    // no shared translation serves, literals is left empty.
    std::shared_ptr<const TTsqlBatch> GetParameterised(const QString& sql, ITsqlCatalog* catalog, TDbParams& literals);
    void Clear();
    int Count() const;
    int Capacity() const { return FCapacity; }
    // Translations made (misses) and served from the cache (hits) since construction.
    int64_t Translations() const;
    int64_t Hits() const;
    // Texts served by a translation shared with texts that differ in their literals.
    int64_t ParameterisedHits() const;

private:
    using TEntry = std::pair<QString, std::shared_ptr<const TTsqlBatch>>;
    // The translation cached for the text, made the most recently used and counted as a hit;
    // null when there is none.
    std::shared_ptr<const TTsqlBatch> Cached(const QString& sql);
    int FCapacity;
    mutable std::mutex FLock;
    std::list<TEntry> FOrder;   // most recently used first
    QHash<QString, std::list<TEntry>::iterator> FIndex;
    int64_t FTranslations = 0;
    int64_t FHits = 0;
    // By the text with its comparable literals taken out: the shared translation (null
    // while only one text of the kind was seen or when it is refused) and the names of its
    // parameters, ?1, ?2 ... in order.
    struct TShared {
        std::shared_ptr<const TTsqlBatch> Batch;
        TDbParams Parameters;
    };
    QHash<QString, TShared> FShapes;
    // Texts a shared translation served, with their literals' values: sent again, they
    // cost a look-up as a text of its own does.
    QHash<QString, TShared> FSharedTexts;
    QSet<QString> FRefusedShapes;
    int64_t FParameterisedHits = 0;
};
