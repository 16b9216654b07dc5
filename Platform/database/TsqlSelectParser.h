#pragma once
// SELECT statements of T-SQL (see TsqlParserBase.h for the layers): common table
// expressions, set operations, TOP, ORDER BY, FOR XML PATH, and the table sources of FROM
// with their joins, hints, PIVOT, APPLY and table value constructors.
//
// Result columns are named as the query writes them (the library would give a column
// reference its schema's spelling and an expression its translated text); an unnamed
// expression of a result set has an empty name, as on the server. Constructs the library
// lacks are rewritten:
// - PIVOT becomes conditional aggregation grouped by the source's other columns;
// - FOR XML PATH becomes ordered string aggregation;
// - APPLY over a sub-select or VALUES runs it for each row on its left through the
//   library's json_each, whose argument may refer to that row;
// - a column list after a derived table's alias names its columns.
// Internal to the engine.
#include "Platform/database/TsqlExpressionParser.h"

#include <functional>
#include <optional>

namespace TsqlDetail {

class TTsqlSelectParser : public TTsqlExpressionParser {
public:
    using TTsqlExpressionParser::TTsqlExpressionParser;

protected:
    // A whole SELECT statement: common table expressions, the query, ORDER BY, FOR XML,
    // OPTION. With targets it is a statement of its own (a result set, SELECT @x = or
    // SELECT INTO).
    TQuery ParseSelectStatement(TSelectTargets* targets) override;
    // OPTION (...) at the end of a statement, which the library has no use for.
    void SkipOption();
    // The FROM of the select list or SET list that starts here, before the clause ends
    // (WHERE, a set operation, the next statement); -1 when there is none.
    int FindFrom() const;
    QString ParseFromList();
    // Hints after a table: WITH (NOLOCK, ...), WITH(NOLOCK) or bare (NOLOCK).
    bool SkipHints();

private:
    // One SELECT of a query, in parts so that FOR XML can rebuild it.
    struct TCore {
        QString Head;            // "SELECT " or "SELECT DISTINCT "
        QStringList Items;       // the select list as the library reads it
        QStringList Values;      // each item's value without its name; empty for *
        QList<int> Aggregates;   // for each value, the aggregate calls in it
        QList<TColumn> Columns;
        bool ColumnsKnown = true;
        QString Rest;            // FROM ... WHERE ... GROUP BY ... HAVING ...
        QString Limit;           // TOP
        qsizetype GroupByAt = -1;   // where " GROUP BY " starts in Rest; -1 without
        bool Having = false;
        QString From;            // " FROM ..." as written into Rest
        TWhere Where;            // the WHERE's terms; empty without one
        // Of the outermost select of a statement with DISTINCT: for each item, the column
        // references of the select's own sources that it reads (see PerOuterValues).
        QList<TRefCapture> ItemRefs;
        // Of the outermost select: pairs of columns ("qualifier.column", lower case) that its
        // FROM makes equal in every row it yields (see EqualColumns).
        QList<std::pair<QString, QString>> EqualColumns;
        // Of a select of one item that is a plain column of one of its own tables with row
        // numbers: that item as the row's number, the table and the column (see RowKeyed).
        QString RowKeyItem;
        QString RowKeyTable;
        QString RowKeyColumn;
        QString Sql() const { return Head + Items.join(QStringLiteral(", ")) + Rest; }
    };
    // A query: selects joined by set operations, with ORDER BY.
    struct TQueryParts {
        QList<TCore> Cores;
        QStringList Operators;
        QString OrderBy;
        // ORDER BY item by item, its value and its direction (" DESC", " ASC" or empty);
        // empty with OFFSET.
        QList<QPair<QString, QString>> OrderItems;
    };
    struct TItem {
        QString Sql;             // as written into the select list
        QString Value;           // without a name
        QList<TColumn> Columns;  // one, or those a * stands for
        bool ColumnsKnown = true;
    };
    enum class TJoin { None, Inner, Left, Right, Full, Cross, CrossApply, OuterApply };

    QString ParseWith();
    TQueryParts ParseQueryParts(TSelectTargets* targets);
    // Selects joined by UNION/EXCEPT/INTERSECT, with ORDER BY and TOP as LIMIT.
    TQuery ParseQueryExpr(TSelectTargets* targets);
    static TQuery Assemble(const TQueryParts& parts);
    // The item of the list an ORDER BY item names: a plain column, no text (whose order
    // follows its collation), the first item of that value; -1 for none.
    static int OrderedListColumn(const TCore& core, const QString& value);
    // The text of a DISTINCT select sorted after it is made distinct; empty where that does not hold.
    static QString DistinctSortedAfter(const TQueryParts& parts);
    // The sub-select of IN whose WHERE has a term "(a OR b ...)" written as the UNION of one
    // select per disjunct, each with the WHERE's other terms: the same values, and the
    // library can read each part by its own index where one OR over two tables made it read
    // every row of the join. Only a single select of one whole-number column without TOP,
    // grouping, aggregates or window functions; empty where that does not hold.
    static QString UnionOfDisjuncts(const TQueryParts& parts);
    // The sub-select of IN (of scope own) without the AND terms of its WHERE that read the
    // rows of the selects around it alone (TWhere::Scopes: at least one column, all of
    // scopes before own), those terms and their scopes given in terms and scopes: a term
    // that does not read the sub-select's rows is the same for all of them, so that the IN
    // may test it beside itself (TTsqlExpressionParser::ParseWhere, where a positive IN is
    // a term of a conjunction). Only a single select without TOP, ORDER BY, grouping,
    // aggregates or window functions, over a FROM; false where that does not hold or no
    // term reads the outer rows alone.
    static bool OuterTermsLeftOut(const TQueryParts& parts, int own, TQueryParts& kept, QStringList& terms, QList<int>& scopes);
    // SELECT DISTINCT whose items hold sub-selects that read the outer row: the library runs
    // each such sub-select for every joined row before it makes the rows distinct, where
    // many rows share the outer values the sub-select reads. Written instead as the joined
    // rows once (a materialized CTE of the other items and those values), one derived table
    // per set of outer values that computes, once for each distinct set, the items that
    // read it, and the DISTINCT over those joined back by the values. The same rows: such an
    // item is a function of the outer values it reads, and the sets are told apart and
    // joined back by the values as stored (binary, NULL meeting NULL), so that each item
    // sees the values its rows hold. Only the outermost select of a statement without WITH,
    // TOP, grouping, aggregates, window functions or *, whose ORDER BY items are items of
    // the list that are no texts, whose outer references are columns of a declared kind,
    // each written where ColumnExpr wrote it and nowhere else; empty where that does not hold.
    static QString PerOuterValues(const TQueryParts& parts);
    // FOR XML PATH[('row')][, TYPE][, ROOT[('root')]] over a single select.
    TQuery ForXml(const TQueryParts& parts, const TTsqlToken& at);
    // distinct: the select's rows are told apart as DISTINCT tells them (a later part of
    // UNION, EXCEPT or INTERSECT, whose collation the library uses when the first part's
    // column has none).
    TCore ParseCoreOrParens(TSelectTargets* targets, bool distinct = false);
    TCore ParseSelectCore(TSelectTargets* targets, bool distinct);
    // The WHERE's terms that compare a temporary table's columns with the outer rows, as the
    // indexes the statement being read gets (FTempIndexes): one per table and set of
    // columns, the columns by name (equalities alone: any order serves).
    void NoteTempIndexes(const QList<TOuterEquality>& AEqualities);
    TItem ParseSelectItem(TSelectTargets* targets, bool resultSet, bool distinct);
    TItem StarItem(const QString& qualifier);

    TJoin PeekJoin(int& length) const;
    static QString JoinText(TJoin j);
    // A source and the joins that follow it; a join whose ON comes after further joins
    // nests them: A LEFT JOIN B JOIN C ON c1 ON c2 is A LEFT JOIN (B JOIN C ON c1) ON c2.
    QString ParseJoinChain();
    // One join of a chain as the equal columns need it: its kind, the qualifier of its right
    // side when that is one plain source, and the equalities of qualified columns among its
    // ON's AND terms (none when the ON has an OR outside parentheses).
    struct TJoinFact {
        TJoin Kind = TJoin::None;
        QString Right;
        QList<std::pair<QString, QString>> Equal;
    };
    // The facts of the chains of the FROM list being read, when it is the outermost select's
    // (its only scope, so that every qualifier names one of its own sources).
    QList<QList<TJoinFact>>* FJoinFacts = nullptr;
    // The ON's AND terms between the tokens AFrom and ATo that are "q.a = r.b" of two columns
    // of one whole-number kind, each as the pair of lower-case "qualifier.column" (a text
    // compares by its collation, so that equal texts need not be the same); empty when the ON
    // has an OR outside parentheses.
    QList<std::pair<QString, QString>> OnEqualities(int AFrom, int ATo);
    // The pairs of columns equal in every row of a FROM whose chains are AChains: an inner
    // join's ON equalities, and a LEFT JOIN's when its right side cannot be null in a row (a
    // later inner join's ON equality reads it, or the WHERE's leading IN, ANullRejected). No
    // pairs of a chain with a RIGHT or FULL join, which may make any side null.
    static QList<std::pair<QString, QString>> EqualColumns(const QList<QList<TJoinFact>>& AChains, const QString& ANullRejected);
    // What ParseJoinRight read: how many joins, and when its first was one source turned round
    // by a RIGHT JOIN of another single source (R RIGHT JOIN X ON c1, written X LEFT JOIN R),
    // the two as written and c1 with the span of its tokens.
    struct TJoinRightShape {
        int Joins = 0;
        QString Source, Turned, TurnedOn;
        int OnFrom = 0, OnTo = 0;
    };
    QString ParseJoinRight(TJoinRightShape* AShape = nullptr);
    // A LEFT JOIN (R RIGHT JOIN X ON c1) ON c2 as A LEFT JOIN X ON c2 LEFT JOIN R ON c1: the
    // same rows when c2 does not read R and c1 is equalities of which one reads X (a row of A
    // without an X then finds no R either), while the library would fill a table of the whole
    // nested join and index it for every statement. Empty when the ON clauses are not of
    // that form (AOnFrom..AOnTo: c2's tokens).
    QString LeftJoinsInTurn(const TJoinRightShape& AShape, const QString& AOn, int AOnFrom, int AOnTo) const;
    // The qualifiers of an ON clause between the tokens AFrom and ATo that is only equalities of
    // qualified columns joined by AND (q.a = r.b AND ...), each term's pair in turn; false
    // for any other clause.
    bool QualifiedEqualities(int AFrom, int ATo, QList<std::pair<QString, QString>>& APairs) const;
    // X RIGHT JOIN Y ON c written as Y LEFT JOIN (X) ON c: the same rows, but the library
    // keeps a RIGHT JOIN's left side as the outer loop and cannot take a WHERE that rejects
    // its nulls as an inner join, so that it read the whole right side for every row on the
    // left. AGrouped: X is already one source or in parentheses.
    QString RightJoinAsLeft(const QString& ALeft, bool AGrouped, const QString& ARight, const QString& AOn);
    // The FROM list being read swapped a RIGHT JOIN: an unqualified * names the sources'
    // columns in the order written, and a column keeps its name by an AS.
    bool FJoinSwapped = false;
    bool FStarInWrittenOrder = false;
    // A WHERE that starts with "q.column IN (...)" and has no OR outside parentheses rejects
    // every row whose q is null: the FROM's LEFT JOIN of q (q its table or alias, joined
    // outside parentheses) is then written as JOIN, the same rows, so that the library may
    // drive the join from the IN list; it keeps a LEFT JOIN's right side inner whatever
    // the WHERE says. The qualifier at the reading position, or empty.
    QString NullRejectedQualifier() const;
    static QString InnerJoined(const QString& AFrom, const QString& AQualifier);
    // APPLY over a table-valued function, which the library joins with its arguments
    // taken from the sources on its left, or over a sub-select or VALUES.
    QString ParseApplySource(const TTsqlToken& at);
    QString FunctionSource(const QString& name, bool applied);
    QString ReadAlias();
    QStringList ReadColumnList();
    QString ParsePrimarySource();
    QString DerivedSource(const TTsqlToken& at);
    // (VALUES (...), (...)): its rows and the kinds of its columns.
    QList<QStringList> ParseValuesRows(QList<TColumn>& columns);
    QString ParsePivot(const QString& sourceSql, const TTsqlToken& at);
    // A PIVOT whose source is a grouped select aggregating its value with the pivot's own
    // aggregate (SUM, MIN or MAX), written as one grouping of the select's rows: the pivot
    // of the groups' sums is the sum of their rows, so the library reads the rows once
    // instead of grouping them twice. condition(value, key): the test of a key given the
    // key column's value. Empty where that does not hold (another aggregate, HAVING,
    // DISTINCT, TOP, an aggregate outside the value, a constant number among the groups).
    static QString PivotOfGrouped(const TCore& inner, const QString& aggregate, const QString& valueName, const QString& keyName,
                                  const QStringList& keys, const std::function<QString(const QString&, const QString&)>& condition,
                                  const QString& alias);
    // The last select statement read, when it is a single grouped select without DISTINCT,
    // TOP, HAVING, ORDER BY or WITH; and the derived table just read, when it is one.
    std::optional<TCore> FLastGrouped;
    std::optional<TCore> FPivotCandidate;
    bool SkipHintsAhead() const;

    // Sub-selects of a select list that read one row's columns. The library runs each
    // sub-select of the list for every row, where several items often find the same row of
    // the same table (a guest's names and address: one look-up a column): such items read
    // that row once, joined by its row number.
    //
    // The core (its scope still open) whose one item is a plain column of one of its own
    // tables that has row numbers: notes that item as the row's number (TCore::RowKeyItem).
    void NoteRowKey(TCore& core) const;
    // Of a sub-select as a value: the select yielding the number of the row whose column it
    // yields, into q (TQuery::RowKeySql). Only a single select without WITH, DISTINCT, ORDER
    // BY, grouping or aggregates, of at most one row (TOP 1 or none), whose item NoteRowKey noted.
    static void RowKeyed(const TQueryParts& parts, TQuery& q);
    // The items of a select list, by index, that are sub-selects of one row's column
    // (FLastRowKeyed as the item was read).
    using TRowKeyedItems = QList<std::pair<int, TRowKeyedValue>>;
    // Items of the list that read a column of the row that the same select finds (the same
    // table, the same select of its row number), two or more of them: that row joined to the
    // select's FROM once (LEFT JOIN of the table's row number and those columns, under names
    // of their own, on the row number equal to that select) and each item read from it, still
    // as a sub-select of its value (so that it compares and sorts as the sub-select did). The same rows: a row number finds one row or none, as
    // the sub-select yields that row's column or NULL. Only a select without DISTINCT or
    // grouping, over a FROM, whose items aggregate none of its rows and that an ORDER BY of
    // its own follows (the caller's tests: without one the rows come in the plan's order,
    // which the join may change).
    void JoinRowKeyed(TCore& core, const TRowKeyedItems& items, qsizetype fromLength);
    int FRowKeyJoins = 0;   // the joins made, each named apart
};

}   // namespace TsqlDetail
