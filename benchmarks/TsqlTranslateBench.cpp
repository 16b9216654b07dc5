// Cost of the T-SQL translation: a select of about 2 KB with 20 joins translated from
// scratch and served from the cache, and the same select run through the engine (cached
// translation and compiled statement) against its translated text run directly through
// the SQLite C API with the server functions registered.
#include "Platform/database/DbEngine.h"
#include "Platform/database/ServerFunctions.h"
#include "Platform/database/TsqlTranslator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int JoinCount = 20;

QString BenchSelect()
{
    QString columns = QStringLiteral("/*TBenchFX.SelectWide*/SELECT TOP 10 T0.ID, ISNULL(T0.Name, '') + ' ' + T0.Name AS FullName");
    QString from = QStringLiteral(" FROM dbo.T0 WITH (NOLOCK)");
    for (int i = 1; i <= JoinCount; ++i) {
        columns += i % 5 ? QStringLiteral(", T%1.Amount + T%1.ID AS S%1").arg(i) : QStringLiteral(", CONVERT(VARCHAR(8), T%1.Arrival, 112) AS A%1").arg(i);
        from += QStringLiteral("\n  %1 JOIN dbo.T%2 WITH (NOLOCK) ON T%2.ID = T%3.ID AND ISNULL(T%2.Name, '') <> 'x'")
                    .arg(i % 3 ? QStringLiteral("INNER") : QStringLiteral("LEFT OUTER"))
                    .arg(i)
                    .arg(i - 1);
    }
    return columns + from + QStringLiteral("\nWHERE T0.ID BETWEEN :FromID AND :ToID AND DATEADD(day, 1, T0.Arrival) > 0\nORDER BY T0.ID DESC");
}

void CreateTables(TDbSession& s)
{
    for (int i = 0; i <= JoinCount; ++i) {
        s.Execute(QStringLiteral("CREATE TABLE T%1 (ID INT PRIMARY KEY, Name VARCHAR(30), Amount MONEY, Arrival DATETIME)").arg(i));
        s.Execute(QStringLiteral("INSERT INTO T%1 VALUES (1, 'Guest', 10.5, 46000), (2, NULL, 20, 46001)").arg(i));
    }
}

void BM_TranslateCold(benchmark::State& state)
{
    const QString sql = BenchSelect();
    state.SetLabel(QStringLiteral("%1 characters").arg(sql.size()).toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(TsqlTranslate(sql));
}
BENCHMARK(BM_TranslateCold);

void BM_TranslateCached(benchmark::State& state)
{
    const QString sql = BenchSelect();
    TTsqlCache cache;
    cache.Get(sql, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.Get(sql, nullptr));
}
BENCHMARK(BM_TranslateCached);

void BM_RunThroughEngine(benchmark::State& state)
{
    TDbEngine engine(QStringLiteral(":memory:"));
    auto s = engine.CreateSession();
    CreateTables(*s);
    const QString sql = BenchSelect();
    const TDbParams params{{QStringLiteral("FromID"), 1}, {QStringLiteral("ToID"), 2}};
    for (auto _ : state) {
        const TDbResultSet rs = s->Query(sql, params);
        benchmark::DoNotOptimize(rs.RowCount());
    }
}
BENCHMARK(BM_RunThroughEngine);

void BM_RunDirect(benchmark::State& state)
{
    TDbEngine engine(QStringLiteral(":memory:"));
    CreateTables(*engine.CreateSession());
    // A second connection to the same database, as plain as the library allows.
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
    RegisterServerFunctions(db);
    for (int i = 0; i <= JoinCount; ++i) {
        const QByteArray ddl = QStringLiteral("CREATE TABLE T%1 (ID INT PRIMARY KEY, Name VARCHAR(30) COLLATE NOCASE, Amount MONEY, "
                                              "Arrival DATETIME); INSERT INTO T%1 VALUES (1, 'Guest', 10.5, 46000), (2, NULL, 20, 46001)")
                                   .arg(i)
                                   .toUtf8();
        sqlite3_exec(db, ddl.constData(), nullptr, nullptr, nullptr);
    }
    // The text the engine runs, translated with its knowledge of the tables.
    auto session = engine.CreateSession();
    QString translated = session->TranslatedText(BenchSelect()).trimmed();
    translated.chop(1);   // the statement's ';'
    const QByteArray text = translated.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, ":FromID"), 1);
        sqlite3_bind_int(stmt, sqlite3_bind_parameter_index(stmt, ":ToID"), 2);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_type(stmt, c) == SQLITE_TEXT ? sqlite3_column_bytes16(stmt, c)
                                                                                     : sqlite3_column_int64(stmt, c));
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_RunDirect);

}   // namespace
