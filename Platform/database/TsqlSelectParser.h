#pragma once
// SELECT statements of T-SQL (see TsqlParserBase.h for the layers): common table
// expressions, set operations, TOP, ORDER BY, and the table sources of FROM with their
// joins, hints and applied functions. Internal to the engine.
#include "Platform/database/TsqlExpressionParser.h"

namespace TsqlDetail {

class TTsqlSelectParser : public TTsqlExpressionParser {
public:
    using TTsqlExpressionParser::TTsqlExpressionParser;

protected:
    // A whole SELECT statement: common table expressions, the query, ORDER BY, OPTION.
    QString ParseSelectStatement(TSelectTargets* targets) override;
    // OPTION (...) at the end of a statement, which the library has no use for.
    void SkipOption();
    // The FROM of the select list or SET list that starts here, before the clause ends
    // (WHERE, a set operation, the next statement); -1 when there is none.
    int FindFrom() const;
    QString ParseFromList();
    // Hints after a table: WITH (NOLOCK, ...), WITH(NOLOCK) or bare (NOLOCK).
    bool SkipHints();

private:
    struct TCore {
        QString Sql;
        QString Limit;
    };
    enum class TJoin { None, Inner, Left, Right, Full, Cross, CrossApply, OuterApply };

    // Selects joined by UNION/EXCEPT/INTERSECT, with ORDER BY and TOP as LIMIT.
    QString ParseQueryExpr(TSelectTargets* targets);
    TCore ParseCoreOrParens(TSelectTargets* targets);
    TCore ParseSelectCore(TSelectTargets* targets);
    QString ParseSelectItem(TSelectTargets* targets);

    TJoin PeekJoin(int& length) const;
    static QString JoinText(TJoin j);
    // A source and the joins that follow it; a join whose ON comes after further joins
    // nests them: A LEFT JOIN B JOIN C ON c1 ON c2 is A LEFT JOIN (B JOIN C ON c1) ON c2.
    QString ParseJoinChain();
    QString ParseJoinRight();
    // APPLY runs over a table-valued function, which the library joins with its
    // arguments taken from the sources on its left.
    QString ParseApplySource(const TTsqlToken& at);
    QString FunctionSource(const QString& name);
    QString ReadAlias();
    QString ParsePrimarySource();
    bool SkipHintsAhead() const;
};

}   // namespace TsqlDetail
