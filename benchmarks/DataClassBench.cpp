// A data class opening 100,000 Customer rows of the demo chain into its client dataset
// (Client()->Open: the statement built from the table's definition, the engine, the query
// dataset and the client), against the same select, as the engine translates it, run
// directly through the SQLite C API on a connection opened as the engine opens its own,
// reading every column of every row as a typed value (texts as QString, from UTF-8 as the
// engine reads them).
//
// BM_ClientOpenRatio runs both ways in every iteration (see BenchSupport.h) and reports
// "ratio", client open CPU time over direct CPU time; the data class with its rows is
// freed untimed before the next open. BM_ClientOpenMemory reports by how many megabytes
// the process's resident memory peaks during each (peak_mb) and how much stays while the
// rows are held (held_mb: the client keeps its rows open, the direct select keeps
// nothing).
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/ServerFunctions.h"
#include "Platform/database/TsqlTranslator.h"
#include "Units/data/BasicClient.h"
#include "Units/data/RDBFX.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/tables/BaseCustomerFX.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFixture.h"
#include "tools/demo/DemoSink.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int CustomerCount = 100000;

// Passes the demo generator's customers on, up to CustomerCount of them, and keeps
// nothing else: the chain's bookings, rooms and economy are not needed here.
class TCustomerSink : public TDemoSink {
public:
    explicit TCustomerSink(TDbSession& session) : FInner(session) {}
    int Prepare(const QString& table, const QStringList& columns) override
    {
        if (table.compare(QLatin1StringView("Customer"), Qt::CaseInsensitive) != 0)
            return -1;
        FNumberColumn = int(columns.indexOf(QStringLiteral("CustomerNumber")));
        return FInner.Prepare(table, columns);
    }
    void Insert(int handle, const QList<TDbValue>& values) override
    {
        if (handle >= 0 && values.at(FNumberColumn).AsInteger() <= CustomerCount)
            FInner.Insert(handle, values);
    }

private:
    TDemoEngineSink FInner;
    int FNumberColumn = 0;
};

// The first CustomerCount customers of a demo chain of three hotels of 420 rooms (13 months
// of bookings make a few more than that) in a database of every table, with the pool of
// connection states on it (TBenchmarkPool).
void MakeCustomers(TDbSession& s)
{
    VelkadoFX::TUnitController::Initialization();   // the dictionary the tables are made from
    s.BeginTransaction();
    for (const QString& statement : TDemoDatabase::TableStatements())
        s.Execute(statement);
    TDemoOptions options;
    options.Today = TDemoFixture::DefaultToday();
    options.HotelRooms = {420, 420, 420};
    TCustomerSink sink(s);
    TDemoDatabase::Fill(sink, options);
    s.Commit();
    if (s.Query(QStringLiteral("SELECT COUNT(*) FROM Customer")).Value(0, 0).AsInteger() != CustomerCount)
        throw std::runtime_error("the demo chain has too few customers");
}

class TCustomerDatabase {
public:
    TCustomerDatabase() { RDBFX::TUnitController::Initialization(); }
    ~TCustomerDatabase() { RDBFX::TUnitController::Finalization(); }

    QString FileName() const { return FPool.FileName(); }

private:
    TBenchmarkPool FPool{&MakeCustomers};
};

TCustomerDatabase& Database()
{
    static TCustomerDatabase database;
    return database;
}

// The data class's select as the engine runs it, taken from a data class opened once.
QByteArray CustomerSelect()
{
    TBaseCustomerFX fx;
    fx.Open();
    return TsqlTranslate(fx.SQL().Text())->Nodes.front().Sql.toUtf8();
}

// The rows through the data class; the client holds them until the data class goes.
std::unique_ptr<TBaseCustomerFX> OpenThroughClient()
{
    auto fx = std::make_unique<TBaseCustomerFX>();
    fx->Client()->Open();
    if (fx->Client()->RecordCount() != CustomerCount)
        throw std::runtime_error("the client did not read every customer");
    return fx;
}

// The same rows read directly: every column of every row as the value its kind gives.
double SelectDirect(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    double sum = 0;
    int rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: sum += double(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: sum += sqlite3_column_double(stmt, c); break;
            case SQLITE_TEXT:
                sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c))
                           .size();
                break;
            case SQLITE_BLOB: sum += sqlite3_column_bytes(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    if (rows != CustomerCount)
        throw std::runtime_error("the direct select did not read every customer");
    return sum;
}

// A connection of the library alone to the database, opened as the engine opens its own.
sqlite3* OpenDirect(const QString& fileName)
{
    sqlite3* db = nullptr;
    const QByteArray name = fileName.toUtf8();
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the database");
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    RegisterServerFunctions(db);
    return db;
}

void BM_ClientOpenRatio(benchmark::State& state)
{
    const QString fileName = Database().FileName();
    const QByteArray sql = CustomerSelect();
    sqlite3* db = OpenDirect(fileName);
    double sink = 0;
    std::unique_ptr<TBaseCustomerFX> held;   // freed untimed, before the next open
    BenchSupport::AlternateRatio(
        state, [&] { held = OpenThroughClient(); }, [&] { sink += SelectDirect(db, sql); }, [&] { held.reset(); });
    held.reset();
    sqlite3_close_v2(db);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ClientOpenRatio)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_ClientOpenMemory(benchmark::State& state)
{
    const QString fileName = Database().FileName();
    const QByteArray sql = CustomerSelect();
    sqlite3* db = OpenDirect(fileName);
    OpenThroughClient();   // the first open makes the pool's connection and its caches
    BenchSupport::TMemoryUse client, direct;
    for (auto _ : state) {
        std::unique_ptr<TBaseCustomerFX> held;
        client = BenchSupport::MemoryOf([&] { held = OpenThroughClient(); }, [&] { held.reset(); });
        double sink = 0;
        direct = BenchSupport::MemoryOf([&] { sink = SelectDirect(db, sql); });
        benchmark::DoNotOptimize(sink);
    }
    sqlite3_close_v2(db);
    state.counters["client_peak_mb"] = client.PeakMb;
    state.counters["client_held_mb"] = client.RetainedMb;
    state.counters["direct_peak_mb"] = direct.PeakMb;
    state.counters["direct_held_mb"] = direct.RetainedMb;
}
BENCHMARK(BM_ClientOpenMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace
