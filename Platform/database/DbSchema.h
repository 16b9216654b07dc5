#pragma once
// The engine's view of a table as the library keeps it: the CREATE TABLE text in the
// schema, read into columns and constraints with the names the catalogue shows for them.
// Schema changes are written back as such a text (DbSchemaChange.h rebuilds the table).
//
// Constraints that the text leaves unnamed get the names the catalogue shows:
// "PK_<table>", "UQ_<table>_<columns>", "FK_<table>_<referenced table>" (then "_2", "_3"
// for further keys to the same table), "DF_<table>_<column>", "CK_<table>" (then "_2" ...).
// Two things the library has no place for are kept as comments of the text, which the
// library preserves: a foreign key or check that is switched off (NOCHECK CONSTRAINT),
// which the library must not enforce, as "/*velkado:nocheck CONSTRAINT ...*/"; and the
// server's NOT FOR REPLICATION of a key, as "/*velkado:not-for-replication*/" after it.
#include <QList>
#include <QString>
#include <QStringList>

class TDbSession;

enum class TDbClauseKind {
    ckPrimaryKey,
    ckUnique,
    ckForeignKey,
    ckCheck,
    ckDefault,
    ckNotNull,
    ckNull,
    ckCollate,
    ckGenerated
};

// One constraint of a table, or one clause of a column's definition.
struct TDbClause {
    TDbClauseKind Kind = TDbClauseKind::ckCheck;
    QString Name;          // as written after CONSTRAINT, or the catalogue's name for it
    bool Named = false;    // written with CONSTRAINT name
    QString Text;          // the library's text, without "CONSTRAINT name"
    QStringList Columns;   // the key's columns (a column's own key: that column)
    QString RefTable;      // a foreign key's referenced table and columns
    QStringList RefColumns;
    QString OnDelete;      // "CASCADE", "SET NULL", "SET DEFAULT", "RESTRICT", "NO ACTION"; empty: none
    QString OnUpdate;
    QString Expression;    // a default's value, a check's condition
    bool Disabled = false;            // NOCHECK: kept, not enforced
    bool NotForReplication = false;

    bool IsConstraint() const;
    // The clause as it stands in a CREATE TABLE text.
    QString Sql() const;
};

struct TDbTableColumn {
    QString Name;
    QString Type;               // as declared, empty when none
    QList<TDbClause> Clauses;   // in order

    const TDbClause* Find(TDbClauseKind AKind) const;
    bool NotNull() const { return Find(TDbClauseKind::ckNotNull) != nullptr; }
    bool Generated() const { return Find(TDbClauseKind::ckGenerated) != nullptr; }
    QString Sql() const;
};

class TDbTableDefinition {
public:
    QString Name;
    QList<TDbTableColumn> Columns;
    QList<TDbClause> Constraints;   // the table's own constraints, in order
    QString Options;                // after the column list ("WITHOUT ROWID", "STRICT")

    // Index of the column, without regard to case; -1 when absent.
    int ColumnIndex(const QString& AName) const;
    // Every constraint, the columns' own (key, unique, reference, check, default) first,
    // each with its catalogue name; AColumn tells the column of a column's own one.
    struct TNamedConstraint {
        const TDbClause* Clause;
        QString Column;
    };
    QList<TNamedConstraint> AllConstraints() const;
    const TDbClause* FindConstraint(const QString& AName, QString* AColumn = nullptr) const;
    // Removes the constraint of that name; false when there is none.
    bool RemoveConstraint(const QString& AName);
    // The key's columns in key order, empty when the table has none.
    QStringList PrimaryKeyColumns() const;
    // The CREATE TABLE text of the definition under ATableName.
    QString CreateSql(const QString& ATableName) const;
    // Gives unnamed constraints the catalogue's names (after a change of the definition).
    void NameConstraints();
};

// Reads a CREATE TABLE text of the library's SQL; raises EDatabaseError for a text that is
// not one (a table made with AS SELECT, for example).
TDbTableDefinition DbParseTableDefinition(const QString& ACreateSql);
// A column or constraint clause of the library's SQL, as the rebuild of a table adds it.
TDbTableColumn DbParseColumnDefinition(const QString& AText);
TDbClause DbParseTableConstraint(const QString& AText);
// The identifier quoted for the library.
QString DbQuoteName(const QString& AName);

// A secondary index of a table: what lets the library find rows by columns other than the
// key's leading ones, as a server's own indexes do.
struct TDbIndexDefinition {
    QString Table;
    QString Name;
    QStringList Columns;   // in key order
    // A partial index's condition over the columns, empty for a whole index: an index of the
    // few rows that have a value keeps the planner's estimate of a lookup true.
    QString Where;

    // CREATE INDEX IF NOT EXISTS "Name" ON "Table" ("Column", ...) [WHERE ...]
    QString CreateSql() const;
};

// Makes the indexes of AIndexes that the session's database lacks, on tables that have
// every column of the index; a table or column that is not there leaves its index out.
// The database is changed only where an index is missing, in one transaction, and the
// change never waits for another writer: while one holds the database, or when the file
// is read-only, nothing is made and 0 is returned, so that the next open tries again.
// Returns the number of indexes made; other failures raise EDatabaseError.
int DbAddMissingIndexes(TDbSession& ASession, const QList<TDbIndexDefinition>& AIndexes);

// A view of the database and the tables it reads.
struct TDbViewDefinition {
    QString Name;
    QStringList Tables;
    QString CreateSql;   // CREATE VIEW Name AS ..., in the server's SQL
};

// Makes the views of AViews that the session's database lacks, when it has every table the
// view reads: a view over a missing table would make every later change of the schema
// fail. A view that a table of another shape cannot give (a column it reads is missing) is
// left out too. Like DbAddMissingIndexes it changes the database in one transaction only where a
// view is missing, never waits for another writer and leaves a read-only file alone (0 is
// returned and the next open tries again). Returns the number of views made; other
// failures raise EDatabaseError.
int DbAddMissingViews(TDbSession& ASession, const QList<TDbViewDefinition>& AViews);

// A date-time column that the server stamps with the current moment on every insert and
// update of a row, by triggers of the table (on a server, triggers of its own).
struct TDbStampColumn {
    QString Table;
    QString Column;
    QString Now;   // the SQL expression of the current moment as the column stores it

    // ALTER TABLE "Table" ADD COLUMN "Column" DATETIME
    QString AddColumnSql() const;
    // CREATE TRIGGER IF NOT EXISTS for the insert and the update of a row.
    QStringList TriggerSql() const;
};

// Gives the tables of AStamps that lack them their stamp column and its triggers; a table
// that is not there is passed over. Like DbAddMissingIndexes it changes the database in one
// transaction only where something is missing, never waits for another writer and leaves a
// read-only file alone (0 is returned and the next open tries again). Returns the number
// of columns and triggers made; other failures raise EDatabaseError.
int DbAddMissingStamps(TDbSession& ASession, const QList<TDbStampColumn>& AStamps);

// A table as the program's schema has it, for the check of a database made by an earlier
// version of the program (DbAddMissingTables).
struct TDbColumnShape {
    QString Name;
    // The column as ALTER TABLE ADD COLUMN takes it ("Name" TYPE [NOT NULL] [DEFAULT x]);
    // empty for a column a table cannot be given later: a key column, an auto-increment
    // one, one that may not be Null and has no default.
    QString AddClause;
};
struct TDbTableShape {
    QString Name;
    QStringList CreateStatements;   // the statements that make the table
    QList<TDbColumnShape> Columns;
};

// What a database lacks of the program's tables, and what of that was made.
struct TDbSchemaGaps {
    QStringList Added;     // "table UISetting", "column UISetting.Name"
    QStringList Missing;   // what it lacks and cannot be given, in the same form
    bool Complete() const { return Missing.isEmpty(); }
};

// Compares the session's database with AShapes. When everything it lacks can be made (a
// missing table, a column with its AddClause), it is made in one transaction, which waits
// for another writer as the session's lock time-out says; otherwise, or when the file is
// read-only, nothing changes and Missing names what the database lacks. A database that
// holds fewer than half of the shapes' tables is taken for no version of them (one of a
// few tables of its own): it is not compared, and both lists stay empty. Tables and columns
// the shapes do not name are left alone. Failures of the change raise EDatabaseError.
TDbSchemaGaps DbAddMissingTables(TDbSession& ASession, const QList<TDbTableShape>& AShapes);

// The Boolean columns of a table: the server's bits, which hold 1 or 0.
struct TDbBitColumns {
    QString Table;
    QStringList Columns;
};

// The file's user version once its bits hold 1 or 0 only.
constexpr int DbVersionBitsOneOrZero = 1;

// Brings the bits of a database made by an earlier version to 1 and 0: a number other than
// 0 in one of AColumns becomes 1 (that version stored True as -1, which the program's
// "= 1" tests do not find). Done once per database: the change and the file's user version
// (DbVersionBitsOneOrZero) are written in one transaction, without the tables' triggers,
// since every value keeps its meaning. A table or column that is not there is passed over.
// Like DbAddMissingIndexes it never waits for another writer and leaves a read-only file
// alone: 0 is returned and the next open tries again. Returns the rows changed; other
// failures raise EDatabaseError.
int DbNormalizeBits(TDbSession& ASession, const QList<TDbBitColumns>& AColumns);
