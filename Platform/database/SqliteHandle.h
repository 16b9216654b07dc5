#pragma once
// Owner of the embedded library's compiled statements, so that every path out of a
// function, a thrown error included, finalizes the statement it compiled.
#include <memory>

struct sqlite3_stmt;

struct TSqliteStmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const noexcept;
};
using TSqliteStmt = std::unique_ptr<sqlite3_stmt, TSqliteStmtFinalizer>;
