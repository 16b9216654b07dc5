// Drawing numbers: 10,000 draws without a state (the reserved state, the pooled batch, the
// stand-in of GetNextNumber with its row update and its mark committed beside the database
// file), 10,000 draws on a state inside one transaction (the row only; the mark is read, not
// written), against 10,000 plain UPDATEs of the series row, each committed on its own. The
// counter "per_draw" of each benchmark is the wall-clock time of one draw (the draws wait for
// the disk).
#include "BenchmarkPool.h"
#include "Units/data/BaseX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Draws = 10000;

// A database file with the series table and one series; the pool started on it.
class TSeriesDatabase {
public:
    TSeriesDatabase()
    {
        VelkadoFX::TUnitController::Initialization();
        NumberSeriesRoutines::TUnitController::Initialization();
        FPool = std::make_unique<TBenchmarkPool>([](TDbSession& s) {
            for (const QString& statement : TSchemaDDL::CreateTable(*VelkadoDef->IdentityFields()))
                s.Execute(statement);
            s.Execute(QStringLiteral("INSERT INTO IdentityFields (DBTableName, HotelCustomerNumber, FkDepartment, IdentityField, "
                                     "ChangeDate) VALUES ('CUSTOMERIDENTITY', -1, -1, 1000, GETDATE())"));
        });
    }
    const QString& FileName() const { return FPool->FileName(); }

private:
    std::unique_ptr<TBenchmarkPool> FPool;
};

void PerDraw(benchmark::State& state)
{
    state.counters["per_draw"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DrawWithoutState(benchmark::State& state)
{
    TSeriesDatabase database;
    for (auto _ : state)
        benchmark::DoNotOptimize(TIdentityFX::GetNext(TIdentityType::idtCustomer, 1, -1, -1, TDateTime(), nullptr));
    PerDraw(state);
}

void BM_DrawOnStateInOneTransaction(benchmark::State& state)
{
    TSeriesDatabase database;
    TDbState* caller = TXState::Get(QStringLiteral("Caller"), nullptr, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(TIdentityFX::GetNext(TIdentityType::idtCustomer, 1, -1, -1, TDateTime(), caller));
    TXState::Drop(caller, true);
    PerDraw(state);
}

// The yardstick: the row's update alone, as a statement of its own.
void BM_PlainUpdate(benchmark::State& state)
{
    TSeriesDatabase database;
    TDbEngine engine(database.FileName());
    auto session = engine.CreateSession();
    for (auto _ : state)
        session->Execute(QStringLiteral("UPDATE IdentityFields SET IdentityField = IdentityField + 1 "
                                        "WHERE DBTableName = 'CUSTOMERIDENTITY' AND HotelCustomerNumber = -1 "
                                        "AND FkDepartment = -1"));
    PerDraw(state);
}

}   // namespace

BENCHMARK(BM_DrawWithoutState)->Iterations(Draws)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DrawOnStateInOneTransaction)->Iterations(Draws)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainUpdate)->Iterations(Draws)->Unit(benchmark::kMicrosecond)->UseRealTime();
