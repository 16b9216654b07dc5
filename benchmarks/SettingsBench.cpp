// Reading a per-hotel setting: answered from the cache (the same hotel asked again), and
// uncached (two hotels asked in turn, so that every read goes through the prepared query of
// the database function), against a plain hash look-up of the same value. The counter
// "per_read" of each benchmark is the time of one read.
#include "BenchmarkPool.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"

#include <QHash>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A database file with the settings tables and one setting with values for hotels 17 and
// 18; the settings started on it.
class TSettingsDatabase {
public:
    TSettingsDatabase()
    {
        VelkadoFX::TUnitController::Initialization();
        HotelSetupRoutines::TUnitController::Initialization();
        HotelSetupKL::TUnitController::Initialization();
        FPool = std::make_unique<TBenchmarkPool>([](TDbSession& s) {
            for (const TTableDef* table : std::initializer_list<const TTableDef*>{
                     VelkadoDef->HotelSetup(), VelkadoDef->HotelSetupValue(), VelkadoDef->HotelSetupValueXTab(),
                     VelkadoDef->HotelSetup_DefaultValues()})
                for (const QString& statement : TSchemaDDL::CreateTable(*table))
                    s.Execute(statement);
            s.Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('SortHotelList', '0')"));
            s.Execute(QStringLiteral("INSERT INTO HotelSetupValue (KeyValue) VALUES ('1'), ('2')"));
            s.Execute(QStringLiteral("INSERT INTO HotelSetupValueXTab (HotelSetupNumber, CustomerNumber, FK_ValueNumber) "
                                     "VALUES (1, 17, 1), (1, 18, 2)"));
        });
    }

private:
    std::unique_ptr<TBenchmarkPool> FPool;
};

void BM_SettingCached(benchmark::State& state)
{
    TSettingsDatabase database;
    THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 17);
    for (auto _ : state)
        benchmark::DoNotOptimize(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, 17));
    state.counters["per_read"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                                   benchmark::Counter::kInvert);
}

void BM_SettingUncached(benchmark::State& state)
{
    TSettingsDatabase database;
    int hotel = 17;
    for (auto _ : state) {
        benchmark::DoNotOptimize(THotelSetupTX::SettingInt(TSetting::hsSortHotelList, hotel));
        hotel = hotel == 17 ? 18 : 17;
    }
    state.counters["per_read"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                                   benchmark::Counter::kInvert);
}

// The yardstick: the same value from a hash keyed by setting and hotel, converted the same way.
void BM_HashLookup(benchmark::State& state)
{
    QHash<QPair<int, int>, QString> values;
    for (int setting = 0; setting < SettingCount; ++setting)
        for (const int hotel : {0, 17, 18})
            values.insert({setting, hotel}, QString::number(setting % 7));
    const QPair<int, int> key{static_cast<int>(TSetting::hsSortHotelList), 17};
    for (auto _ : state)
        benchmark::DoNotOptimize(values.value(key).toInt());
    state.counters["per_read"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                                   benchmark::Counter::kInvert);
}

}   // namespace

BENCHMARK(BM_SettingCached);
BENCHMARK(BM_SettingUncached);
BENCHMARK(BM_HashLookup);
