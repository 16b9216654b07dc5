#pragma once
// Expressions of T-SQL (see TsqlParserBase.h for the layers): operators with the server's
// meaning for the operand kinds, predicates, CASE, functions and window functions. Each
// expression is translated with the kind of value it yields, so that '+', comparisons and
// conversions can follow the server's rules. Internal to the engine.
#include "Platform/database/TsqlParserBase.h"

namespace TsqlDetail {

class TTsqlExpressionParser : public TTsqlParserBase {
public:
    using TTsqlParserBase::TTsqlParserBase;

protected:
    // A whole SELECT statement (the select layer reads it): sub-selects of EXISTS, IN,
    // ANY/ALL and scalar sub-selects.
    virtual QString ParseSelectStatement(TSelectTargets* targets) = 0;

    TExpr ParseExpr() { return ParseOr(); }
    // An expression with no table in scope (DECLARE, SET, EXEC arguments).
    TExpr ScalarExpr();
    TExpr ParseAdditive();
    TExpr ParsePrimary();
    // The server's '+': texts concatenate, numbers and date-times add; where the
    // operand types are not both known the engine's SQLPLUS decides at run time.
    static TExpr Plus(const TExpr& a, const TExpr& b);

private:
    TExpr ParseOr();
    TExpr ParseAnd();
    TExpr ParseNot();
    // A text compared with a number is read as a number, as the server converts it.
    static void AlignComparison(TExpr& a, TExpr& b);
    TExpr ParsePredicate();
    TExpr ParseMultiplicative();
    TExpr ParseUnary();
    TExpr ParseCase();
    QList<TExpr> ParseTypedArgs();
    TExpr ParseFunction(const QStringList& parts);
    QStringList ParseIifArgs();
    // OVER (PARTITION BY ... ORDER BY ...) of a window function.
    TExpr Over(TExpr e);
};

}   // namespace TsqlDetail
