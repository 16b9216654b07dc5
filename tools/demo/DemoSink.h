#pragma once
// Where the demo generator's rows go. The generator decides every row; a sink only stores
// them: through the database engine (the demo database itself), through the SQLite C API
// alone (the yardstick of the benchmark), or nowhere (the generator's own cost).
#include "Platform/database/DbValue.h"

#include <QStringList>
#include <memory>
#include <vector>

class TDbSession;
class TDbStatement;
struct sqlite3;
struct sqlite3_stmt;

class TDemoSink {
public:
    virtual ~TDemoSink() = default;
    // A handle for inserting rows of these columns, in this order, into the table.
    virtual int Prepare(const QString& table, const QStringList& columns) = 0;
    virtual void Insert(int handle, const QList<TDbValue>& values) = 0;
};

// Inserts through an engine session: one prepared T-SQL INSERT per table and column list.
class TDemoEngineSink : public TDemoSink {
public:
    explicit TDemoEngineSink(TDbSession& session);
    ~TDemoEngineSink() override;
    int Prepare(const QString& table, const QStringList& columns) override;
    void Insert(int handle, const QList<TDbValue>& values) override;

private:
    TDbSession& FSession;
    std::vector<std::unique_ptr<TDbStatement>> FStatements;
};

// Inserts through the SQLite C API alone, binding values as the engine binds them; every
// failing call raises. The connection stays the caller's.
class TDemoSqliteSink : public TDemoSink {
public:
    explicit TDemoSqliteSink(sqlite3* db);
    ~TDemoSqliteSink() override;
    int Prepare(const QString& table, const QStringList& columns) override;
    void Insert(int handle, const QList<TDbValue>& values) override;

private:
    sqlite3* FDb;
    std::vector<sqlite3_stmt*> FStatements;
};

// Keeps nothing.
class TDemoNullSink : public TDemoSink {
public:
    int Prepare(const QString&, const QStringList&) override { return 0; }
    void Insert(int, const QList<TDbValue>&) override {}
};
