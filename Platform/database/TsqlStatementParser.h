#pragma once
// The statements of a T-SQL batch (see TsqlParserBase.h for the layers): data statements
// become SQLite text; variables, control of flow, transactions, procedure calls and
// session options become nodes that the engine runs itself. Internal to the engine.
#include "Platform/database/TsqlSelectParser.h"

#include <memory>

namespace TsqlDetail {

class TTsqlStatementParser : public TTsqlSelectParser {
public:
    TTsqlStatementParser(const QString& sql, ITsqlCatalog* catalog);

    std::shared_ptr<TTsqlBatch> ParseBatch();

private:
    struct TJoinFrom {
        QString From;    // " FROM ..." with the target as "#u"
        QString Where;   // the condition, empty when none
        bool TargetInFrom = false;
        QString Table;   // the target's real table
        QString Alias;   // the target's alias in the sources
    };

    TTsqlBatch* FBatch = nullptr;

    // Marks the statement's own SQL nodes that need the write lock; IF and WHILE bodies
    // are statements of their own.
    void ParseStatement(std::vector<TTsqlNode>& out, bool firstOfBatch);
    void ParseOneStatement(std::vector<TTsqlNode>& out, bool firstOfBatch);
    static TTsqlNode Node(TTsqlNodeKind kind);
    // SELECT: a result set, SELECT @x = ..., or SELECT INTO a new table.
    void ParseSelect(std::vector<TTsqlNode>& out);
    static TTsqlNode SqlNode(const QString& sql);

    QString TranName();
    QString OptionalTranName();
    void ParseBegin(std::vector<TTsqlNode>& out);
    void ParseRaiseError(std::vector<TTsqlNode>& out);
    // SQLite statements the engine passes on as they are (PRAGMA, ALTER ...), up to the
    // end of the statement: a ';', or the END or ELSE of an enclosing block or IF.
    QString PassThrough();
    static QString RawToken(const TTsqlToken& t);

    // ---- DDL

    void ParseCreate(std::vector<TTsqlNode>& out);
    // "(column definitions and constraints)" with the server's words turned into the
    // library's: IDENTITY makes the integer key, texts compare without regard to case.
    // The columns are the batch's knowledge of table from here on.
    QString ParseTableDefinition(const QString& table);
    static bool IsColumnConstraintWord(const TTsqlToken& t);
    // CREATE TRIGGER/VIEW/INDEX of the library's own SQL, up to its end (a trigger's
    // body ends with END).
    QString PassThroughBody();
    void ParseDrop(std::vector<TTsqlNode>& out);

    // ---- variables and options

    void ParseDeclare(std::vector<TTsqlNode>& out);
    TTsqlNode ParseDeclareCursor();
    // OPEN, FETCH, CLOSE, DEALLOCATE.
    TTsqlNode ParseCursorStatement();
    // SELECT of a value converted to the variable's declared type, as assignment does.
    QString AssignmentSql(const QString& var, const TExpr& e);
    void ParseSet(std::vector<TTsqlNode>& out);

    // ---- procedure calls

    TTsqlNode ParseExec();
    TTsqlNode ParseProcedureCall();

    // ---- INSERT, UPDATE, DELETE

    // INSERT's or UPDATE's target: a table, #temp table or table variable, hints dropped.
    QString ReadTarget();
    void ParseInsert(std::vector<TTsqlNode>& out);
    // A text given to a date-time column is read as the server reads date-time literals.
    QString ForColumn(const QString& table, const QString& column, const TExpr& e);
    // Reads "FROM sources [WHERE cond]" of an UPDATE or DELETE whose target (table or
    // alias) may appear in the sources; there it becomes the hidden alias "#u".
    TJoinFrom ReadJoinFrom(const QString& target);
    QString ParseUpdate();
    // "col = expr, ..." of an UPDATE. With columns given, the column names go there and the
    // values are returned; otherwise whole assignments are returned.
    QStringList ParseSetList(QStringList* columns, const QString& table);
    QString ParseDelete();
};

}   // namespace TsqlDetail
