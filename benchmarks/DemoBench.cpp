// The demo generator at the size of a large hotel (one hotel of 300 rooms, 13 months of
// bookings): the whole build through the database engine, the same rows inserted through
// the SQLite C API alone, and the generator with no database at all. The engine's figure
// over the C API's is the cost of writing through the engine.
#include "Platform/database/DbEngine.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFixture.h"
#include "tools/demo/DemoSink.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

TDemoOptions LargeOptions()
{
    TDemoOptions options = TDemoOptions::Large();
    options.Today = TDemoFixture::DefaultToday();
    return options;
}

void Exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void Report(benchmark::State& state, const TDemoResult& result)
{
    state.counters["rows"] = result.TotalRows();
    state.counters["rows/s"] = benchmark::Counter(result.TotalRows(), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DemoThroughEngine(benchmark::State& state)
{
    QTemporaryDir folder;
    TDemoResult result;
    for (auto _ : state)
        result = TDemoDatabase::Create(folder.filePath(QStringLiteral("demo.db")), LargeOptions());
    Report(state, result);
}

void BM_DemoThroughSqliteApi(benchmark::State& state)
{
    QTemporaryDir folder;
    TDemoResult result;
    int run = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        const QByteArray name = folder.filePath(QStringLiteral("raw%1.db").arg(++run)).toUtf8();
        if (sqlite3_open(name.constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open the database");
        Exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        Exec(db, QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString& statement : TDemoDatabase::TableStatements())
            Exec(db, statement);
        {
            TDemoSqliteSink sink(db);
            result = TDemoDatabase::Fill(sink, LargeOptions());
        }
        Exec(db, QStringLiteral("COMMIT"));
        sqlite3_close(db);
    }
    Report(state, result);
}

void BM_DemoGeneratorAlone(benchmark::State& state)
{
    TDemoResult result;
    for (auto _ : state) {
        TDemoNullSink sink;
        result = TDemoDatabase::Fill(sink, LargeOptions());
    }
    Report(state, result);
}

}   // namespace

BENCHMARK(BM_DemoThroughEngine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoThroughSqliteApi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DemoGeneratorAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
