// Cost of the engine over the embedded library, both on databases in memory of the same
// content, opened with the same flags and options, the library's side with the server
// functions registered so that it runs the very text the engine's translation gives, and
// handing texts over as the engine does (UTF-8, the database's encoding, converted from
// and to QString by Qt):
//  - 100,000 rows inserted in one transaction through one TDbStatement, then all read
//    back through another;
//  - a point select by key, repeated with new parameter values;
//  - an update by key, repeated with new parameter values, in one transaction.
// Each runs both ways in every iteration (see BenchSupport.h) and reports the counter
// "ratio", engine CPU time over direct CPU time. The statements' parameters are set by
// index with the typed setters ("Typed") and by name with SetParam ("ByName").
#include "BenchSupport.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/ServerFunctions.h"
#include "Platform/database/TsqlTranslator.h"

#include <sqlite3.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int RowCount = 100000;
constexpr int CallCount = 20000;   // point selects and updates per iteration
std::atomic<int> NextDatabase{1};

const QString CreateBench = QStringLiteral(
    "CREATE TABLE Bench (ID INTEGER PRIMARY KEY, Name VARCHAR(50), Amount MONEY, Arrival DATETIME)");
const QString InsertBench =
    QStringLiteral("INSERT INTO Bench (ID, Name, Amount, Arrival) VALUES (:ID, :Name, :Amount, :Arrival)");
const QString SelectAll = QStringLiteral("SELECT ID, Name, Amount, Arrival FROM Bench");
const QString SelectByKey = QStringLiteral("SELECT ID, Name, Amount, Arrival FROM Bench WHERE ID = :ID");
const QString UpdateByKey = QStringLiteral("UPDATE Bench SET Name = :Name, Amount = :Amount WHERE ID = :ID");

enum TBinding { bTyped, bByName };

// The engine's SQLite text of a statement of one line.
QByteArray Translated(const QString& sql)
{
    return TsqlTranslate(sql)->Nodes.front().Sql.toUtf8();
}

Currency AmountOf(int i)
{
    return Currency::FromRaw(int64_t(i) * 125);
}

TDateTime ArrivalOf(int i)
{
    return TDateTime(45000.5 + i % 365);
}

// A text bound as a program holding it in a QString binds it: converted to UTF-8 for the
// call, the library taking a copy.
void BindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// A connection of the library alone, opened as the engine opens its own.
class TDirectDb {
public:
    TDirectDb()
    {
        const QByteArray uri = QStringLiteral("file:/bench-direct-%1?vfs=memdb").arg(NextDatabase++).toUtf8();
        Check(sqlite3_open_v2(uri.constData(), &Db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr));
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA foreign_keys=ON");
        RegisterServerFunctions(Db);
        Exec(Translated(CreateBench));
    }
    ~TDirectDb() { sqlite3_close_v2(Db); }

    void Exec(const QByteArray& sql) { Check(sqlite3_exec(Db, sql.constData(), nullptr, nullptr, nullptr)); }
    sqlite3_stmt* Prepare(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        Check(sqlite3_prepare_v2(Db, Translated(sql).constData(), -1, &stmt, nullptr));
        return stmt;
    }
    void Check(int rc) const
    {
        if (rc != SQLITE_OK)
            throw std::runtime_error(sqlite3_errstr(rc));
    }

    // Inserts the bench's rows 1..RowCount as the engine's side does.
    void Fill()
    {
        Exec("BEGIN IMMEDIATE");
        sqlite3_stmt* insert = Prepare(InsertBench);
        const QString name = QStringLiteral("Guest name");
        for (int i = 1; i <= RowCount; ++i) {
            sqlite3_bind_int(insert, 1, i);
            BindText(insert, 2, name);
            sqlite3_bind_double(insert, 3, AmountOf(i).ToDouble());
            sqlite3_bind_double(insert, 4, ArrivalOf(i).Value());
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec("COMMIT");
    }

    sqlite3* Db = nullptr;
};

// One row read as the engine's reader reads it: the four values and the name's length.
double DirectRowSum(sqlite3_stmt* stmt)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                           sqlite3_column_bytes(stmt, 1));
    return sqlite3_column_int(stmt, 0) + sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3) + text.size();
}

double EngineRowSum(const TDbResultSet& rs, int r)
{
    return rs.Value(r, 0).AsInteger() + rs.Value(r, 2).AsCurrency().ToDouble() + double(rs.Value(r, 3).AsDateTime())
           + rs.Value(r, 1).AsString().size();
}

// The bench's rows through a TDbStatement, by index with the typed setters or by name.
void EngineFill(TDbSession& s, TBinding binding)
{
    s.BeginTransaction();
    TDbStatement insert(s, InsertBench);
    const QString name = QStringLiteral("Guest name");
    if (binding == bTyped) {
        const int id = insert.ParamIndex(QStringLiteral("ID"));
        const int nameIndex = insert.ParamIndex(QStringLiteral("Name"));
        const int amount = insert.ParamIndex(QStringLiteral("Amount"));
        const int arrival = insert.ParamIndex(QStringLiteral("Arrival"));
        for (int i = 1; i <= RowCount; ++i) {
            insert.SetInteger(id, i).SetString(nameIndex, name).SetCurrency(amount, AmountOf(i)).SetDateTime(arrival, ArrivalOf(i));
            insert.Execute();
        }
    } else {
        for (int i = 1; i <= RowCount; ++i) {
            insert.SetParam(QStringLiteral("ID"), i)
                .SetParam(QStringLiteral("Name"), name)
                .SetParam(QStringLiteral("Amount"), AmountOf(i))
                .SetParam(QStringLiteral("Arrival"), ArrivalOf(i));
            insert.Execute();
        }
    }
    s.Commit();
}

void BM_InsertSelectRatio(benchmark::State& state)
{
    const auto binding = TBinding(state.range(0));
    double sink = 0;
    auto engine = [&] {
        TDbEngine db(QStringLiteral(":memory:"));
        auto s = db.CreateSession();
        s->Execute(CreateBench);
        EngineFill(*s, binding);
        TDbStatement select(*s, SelectAll);
        select.Execute();
        const TDbResultSet& rs = select.Result();
        for (int r = 0; r < rs.RowCount(); ++r)
            sink += EngineRowSum(rs, r);
    };
    auto direct = [&] {
        TDirectDb db;
        db.Fill();
        sqlite3_stmt* select = db.Prepare(SelectAll);
        while (sqlite3_step(select) == SQLITE_ROW)
            sink += DirectRowSum(select);
        sqlite3_finalize(select);
    };
    BenchSupport::AlternateRatio(state, engine, direct);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_InsertSelectRatio)->ArgName("ByName")->Arg(bTyped)->Arg(bByName)->Unit(benchmark::kMillisecond)->Iterations(4);

// Keys of the calls, the same on both sides.
std::vector<int> CallKeys()
{
    std::mt19937 rng(11);
    std::vector<int> keys(CallCount);
    for (int& k : keys)
        k = 1 + int(rng() % RowCount);
    return keys;
}

// The bench's rows on both sides, and the keys of the calls.
struct TBothFilled {
    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> Session = Engine.CreateSession();
    TDirectDb Direct;
    const std::vector<int> Keys = CallKeys();

    TBothFilled()
    {
        Session->Execute(CreateBench);
        EngineFill(*Session, bTyped);
        Direct.Fill();
    }
};

void BM_PointSelectRatio(benchmark::State& state)
{
    const auto binding = TBinding(state.range(0));
    TBothFilled both;
    TDirectDb& direct = both.Direct;
    const std::vector<int>& keys = both.Keys;
    double sink = 0;

    TDbStatement select(*both.Session, SelectByKey);
    const int id = select.ParamIndex(QStringLiteral("ID"));
    auto viaEngine = [&] {
        for (int k : keys) {
            if (binding == bTyped)
                select.SetInteger(id, k);
            else
                select.SetParam(QStringLiteral("ID"), k);
            select.Execute();
            sink += EngineRowSum(select.Result(), 0);
        }
    };
    sqlite3_stmt* stmt = direct.Prepare(SelectByKey);
    auto viaLibrary = [&] {
        for (int k : keys) {
            sqlite3_bind_int(stmt, 1, k);
            while (sqlite3_step(stmt) == SQLITE_ROW)   // every row, as the engine reads them
                sink += DirectRowSum(stmt);
            sqlite3_reset(stmt);
        }
    };
    BenchSupport::AlternateRatio(state, viaEngine, viaLibrary);
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_PointSelectRatio)->ArgName("ByName")->Arg(bTyped)->Arg(bByName)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UpdateByKeyRatio(benchmark::State& state)
{
    const auto binding = TBinding(state.range(0));
    TBothFilled both;
    TDbSession* s = both.Session.get();
    TDirectDb& direct = both.Direct;
    const std::vector<int>& keys = both.Keys;
    const QString name = QStringLiteral("Guest renamed");
    int64_t changed = 0;

    TDbStatement update(*s, UpdateByKey);
    const int id = update.ParamIndex(QStringLiteral("ID"));
    const int nameIndex = update.ParamIndex(QStringLiteral("Name"));
    const int amount = update.ParamIndex(QStringLiteral("Amount"));
    auto viaEngine = [&] {
        s->BeginTransaction();
        for (int k : keys) {
            if (binding == bTyped) {
                update.SetString(nameIndex, name).SetCurrency(amount, AmountOf(k + 1)).SetInteger(id, k);
            } else {
                update.SetParam(QStringLiteral("Name"), name)
                    .SetParam(QStringLiteral("Amount"), AmountOf(k + 1))
                    .SetParam(QStringLiteral("ID"), k);
            }
            update.Execute();
            changed += update.RowsAffected();
        }
        s->Commit();
    };
    sqlite3_stmt* stmt = direct.Prepare(UpdateByKey);
    auto viaLibrary = [&] {
        direct.Exec("BEGIN IMMEDIATE");
        for (int k : keys) {
            BindText(stmt, 1, name);
            sqlite3_bind_double(stmt, 2, AmountOf(k + 1).ToDouble());
            sqlite3_bind_int(stmt, 3, k);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
            changed += sqlite3_changes(direct.Db);
        }
        direct.Exec("COMMIT");
    };
    BenchSupport::AlternateRatio(state, viaEngine, viaLibrary);
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(changed);
}
BENCHMARK(BM_UpdateByKeyRatio)->ArgName("ByName")->Arg(bTyped)->Arg(bByName)->Unit(benchmark::kMillisecond)->Iterations(10);

}   // namespace
