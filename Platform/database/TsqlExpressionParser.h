#pragma once
// Expressions of T-SQL (see TsqlParserBase.h for the layers): operators with the server's
// meaning for the operand kinds, predicates, CASE, functions and window functions. Each
// expression is translated with the kind of value it yields, so that arithmetic,
// comparisons and conversions follow the server's rules:
// - '+' concatenates texts and adds numbers; a date-time plus a number adds days;
// - an operation with a decimal, money or float operand is decimal (25 / 100 is 0.25),
//   one of integers alone stays integer;
// - texts compare without regard to case and trailing blanks unless COLLATE names a
//   binary collation; a number or a date-time on either side compares values;
// - numbers meet date-times as days counted from 1 January 1900;
// - ISNULL takes the type of its first argument.
// A function the engine does not implement raises the named-construct error rather than
// reaching a library function of the same name. Internal to the engine.
#include "Platform/database/TsqlParserBase.h"

#include <limits>
#include <optional>

namespace TsqlDetail {

class TTsqlExpressionParser : public TTsqlParserBase {
public:
    using TTsqlParserBase::TTsqlParserBase;

protected:
    // A whole SELECT statement (the select layer reads it): sub-selects of EXISTS, IN,
    // ANY/ALL and scalar sub-selects.
    virtual TQuery ParseSelectStatement(TSelectTargets* targets) = 0;

    TExpr ParseExpr()
    {
        const TNestingGuard nesting = Nesting();
        return ParseOr();
    }
    // An expression with no table in scope (DECLARE, SET, EXEC arguments).
    TExpr ScalarExpr();
    TExpr ParseAdditive();
    TExpr ParsePrimary();
    // a op b for + - * / % with the server's rules for the operand kinds.
    static TExpr Arithmetic(const TExpr& a, QChar op, const TExpr& b);
    // An ORDER BY or GROUP BY item: texts order without regard to case.
    static QString Ordered(const TExpr& e);
    // The items of ORDER BY, each with ASC or DESC as written.
    QString ParseOrderItems();
    // Aggregate calls read so far (COUNT, SUM, MIN, MAX, AVG, sub-selects' too): a select
    // item that reads none is not an aggregate.
    int FAggregateCalls = 0;
    // A term "a.Col = value" of a temporary table's column and a value of the outer rows
    // alone (see FTempIndexes): the table, the column as its index lists it, the term's text.
    struct TOuterEquality {
        QString Table;
        QString Column;
        QString Sql;
    };
    // A WHERE condition read as its AND terms; where a term is a parenthesised OR, the first
    // such term's index and its disjuncts, so that a select may be read as a union of its
    // parts. Sql is the condition as ParseExpr translates it.
    struct TWhere {
        QString Sql;
        QStringList Terms;
        int OrTerm = -1;
        QStringList Disjuncts;
        QList<TOuterEquality> OuterEqualities;   // of the AND terms, in their order
        // For each AND term, the innermost scope it reads when it is a plain condition (no
        // sub-select, variable or function whose value may change within the statement,
        // and every source of its own select of known columns, so that no name of its own
        // sources could stand for an outer column); -1 for one that reads no column,
        // NotPlain for any other.
        QList<int> Scopes;
    };
    static constexpr int NotPlain = std::numeric_limits<int>::max();
    TWhere ParseWhere();
    // Set just before the sub-select of IN is read: only which values it yields matters,
    // not how often or in what order (the select layer takes and clears it).
    bool FMembershipOnly = false;
    // The last ( SELECT ... ) value read whose select yields a row's column (TQuery::RowKeySql):
    // its text as read, with the select of the row's number, the table and the column. The
    // select layer takes it for an item of its list that is that value and nothing more.
    struct TRowKeyedValue {
        QString Sql;
        QString KeySql;
        QString Table;
        QString Column;
    };
    std::optional<TRowKeyedValue> FLastRowKeyed;
    // Of the aggregate calls read (FAggregateCalls), those within ( SELECT ... ) values, which
    // aggregate the sub-select's rows and not those of the select around it.
    int FSubqueryAggregateCalls = 0;

private:
    TExpr ParseOr();
    TExpr ParseAnd();
    TExpr ParseNot();
    TExpr ParsePredicate();
    TExpr ParseComparison(TExpr left, QString op);
    TExpr ParseIn(TExpr left, bool negated);
    TExpr ParseMultiplicative();
    TExpr ParseUnary();
    // ( SELECT ... ) as a value; FOR XML ..., TYPE).value('.', type) reads the XML's text.
    TExpr ParseSubqueryValue();
    TExpr ParseCase();
    QList<TExpr> ParseTypedArgs();
    TExpr ParseFunction(const QStringList& parts, const TTsqlToken& at);
    TExpr ParseAggregate(const QString& upper);
    TExpr ParseDateFunction(const QString& upper);
    TExpr IsNullOf(const QList<TExpr>& args) const;
    // OVER (PARTITION BY ... ORDER BY ...) of a window function.
    TExpr Over(TExpr e);
    // A term of a WHERE's tokens [from, to) that can be moved out of its select unchanged:
    // no sub-select, variable, global, or function whose value may change within the
    // statement (only the server's functions of their arguments alone).
    bool PlainTerm(int from, int to) const;
    // The last positive "x IN (SELECT ...)" read whose sub-select leaves terms out (see
    // TQuery::OuterTerms): its text as read, and its text with those terms moved beside it.
    struct TInWithOuterTerms {
        QString Sql;
        QString Without;
        QStringList Terms;
        QList<int> Scopes;
    };
    std::optional<TInWithOuterTerms> FLastIn;
    // The disjuncts of the last OR of two or more read.
    QStringList FLastOr;
    // The last comparison read that is such a term.
    std::optional<TOuterEquality> FLastEquality;
};

}   // namespace TsqlDetail
