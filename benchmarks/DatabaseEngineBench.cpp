// Cost of the engine over the embedded library: 100,000 rows inserted in one transaction
// through one prepared statement, then all read back, once through the engine (sessions,
// typed parameters, values and result sets) and once directly through the C API.
#include "Platform/database/DbEngine.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>

namespace {

constexpr int RowCount = 100000;
std::atomic<int> NextDatabase{1};

double ViaEngine()
{
    TDbEngine engine(QStringLiteral(":memory:"));
    auto s = engine.CreateSession();
    s->Execute(QStringLiteral("CREATE TABLE Bench (ID INTEGER PRIMARY KEY, Name VARCHAR(50), Amount MONEY, Arrival DATETIME)"));
    s->BeginTransaction();
    TDbStatement insert(*s, QStringLiteral("INSERT INTO Bench (ID, Name, Amount, Arrival) VALUES (:ID, :Name, :Amount, :Arrival)"));
    const QString name = QStringLiteral("Guest name");
    for (int i = 1; i <= RowCount; ++i) {
        insert.SetParam(QStringLiteral("ID"), i)
            .SetParam(QStringLiteral("Name"), name)
            .SetParam(QStringLiteral("Amount"), Currency::FromRaw(int64_t(i) * 125))
            .SetParam(QStringLiteral("Arrival"), TDateTime(45000.5 + i % 365));
        insert.Execute();
    }
    s->Commit();
    const TDbResultSet rs = s->Query(QStringLiteral("SELECT ID, Name, Amount, Arrival FROM Bench"));
    double sum = 0;
    for (int r = 0; r < rs.RowCount(); ++r)
        sum += rs.Value(r, 0).AsInteger() + rs.Value(r, 2).AsCurrency().ToDouble() + double(rs.Value(r, 3).AsDateTime())
               + rs.Value(r, 1).AsString().size();
    return sum;
}

double Direct()
{
    sqlite3* db = nullptr;
    const QByteArray uri = QStringLiteral("file:/bench-direct-%1?vfs=memdb").arg(NextDatabase++).toUtf8();
    sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    sqlite3_exec(db, "CREATE TABLE Bench (ID INTEGER PRIMARY KEY, Name VARCHAR(50), Amount MONEY, Arrival DATETIME)", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Bench (ID, Name, Amount, Arrival) VALUES (:ID, :Name, :Amount, :Arrival)", -1,
                       &insert, nullptr);
    const QString name = QStringLiteral("Guest name");
    for (int i = 1; i <= RowCount; ++i) {
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text16(insert, 2, name.utf16(), int(name.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, double(int64_t(i) * 125) / 10000.0);
        sqlite3_bind_double(insert, 4, 45000.5 + i % 365);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, Name, Amount, Arrival FROM Bench", -1, &select, nullptr);
    double sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const QString text = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(select, 1)),
                                                sqlite3_column_bytes16(select, 1) / 2);
        sum += sqlite3_column_int(select, 0) + sqlite3_column_double(select, 2) + sqlite3_column_double(select, 3)
               + text.size();
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return sum;
}

void BM_InsertSelectDirect(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Direct());
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_InsertSelectDirect)->Unit(benchmark::kMillisecond);

void BM_InsertSelectEngine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ViaEngine());
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_InsertSelectEngine)->Unit(benchmark::kMillisecond);

// Both ways in each iteration; the counter "ratio" is engine time over direct time.
void BM_EngineOverDirectRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double engine = 0, direct = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(Direct());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(ViaEngine());
        auto t2 = Clock::now();
        direct += std::chrono::duration<double>(t1 - t0).count();
        engine += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = direct > 0 ? engine / direct : 0;
}
BENCHMARK(BM_EngineOverDirectRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}   // namespace
