// The client dataset at 10,000 and 100,000 rows of 20 fields: filling, an index on three
// fields, a filter, 10,000 Locates on an indexed field and a full scan; the same three-field
// sort by std::stable_sort on plain vectors is the yardstick for the index, and
// BM_IndexRatio runs both in every iteration (see BenchSupport.h): "ratio" is the index's
// CPU time over the plain sort's.
#include "BenchSupport.h"

#include "Platform/dataset/ClientDataSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr int kStrings = 6, kInts = 6, kFloats = 3, kMoney = 2, kDates = 2;   // + Id = 20 fields

QString Text(std::mt19937& rng)
{
    static const char* const words[] = {"Hansen", "Olsen", "berg", "Larsen", "Dahl", "Lie", "Moen", "Strand"};
    return QString::fromLatin1(words[rng() % 8]) + QString::number(rng() % 1000);
}

void Define(TClientDataSet& ds)
{
    ds.FieldDefs().Add(QStringLiteral("Id"), TFieldType::ftInteger);
    for (int i = 0; i < kStrings; ++i)
        ds.FieldDefs().Add(QStringLiteral("S%1").arg(i), TFieldType::ftString, 30);
    for (int i = 0; i < kInts; ++i)
        ds.FieldDefs().Add(QStringLiteral("I%1").arg(i), TFieldType::ftInteger);
    for (int i = 0; i < kFloats; ++i)
        ds.FieldDefs().Add(QStringLiteral("F%1").arg(i), TFieldType::ftFloat);
    for (int i = 0; i < kMoney; ++i)
        ds.FieldDefs().Add(QStringLiteral("M%1").arg(i), TFieldType::ftCurrency);
    for (int i = 0; i < kDates; ++i)
        ds.FieldDefs().Add(QStringLiteral("D%1").arg(i), TFieldType::ftDateTime);
}

void Fill(TClientDataSet& ds, int rows)
{
    std::mt19937 rng(42);
    Define(ds);
    ds.CreateDataSet();
    std::vector<TField*> f;
    for (int i = 0; i < ds.FieldCount(); ++i)
        f.push_back(ds.Fields(i));
    for (int r = 0; r < rows; ++r) {
        ds.Append();
        int k = 0;
        f[k++]->SetAsInteger(r);
        for (int i = 0; i < kStrings; ++i)
            f[k++]->SetAsString(Text(rng));
        for (int i = 0; i < kInts; ++i)
            f[k++]->SetAsInteger(int(rng() % 100));
        for (int i = 0; i < kFloats; ++i)
            f[k++]->SetAsFloat(double(rng() % 100000) / 7);
        for (int i = 0; i < kMoney; ++i)
            f[k++]->SetAsCurrency(Currency::FromRaw(rng() % 10000000));
        for (int i = 0; i < kDates; ++i)
            f[k++]->SetAsDateTime(TDateTime(45000 + rng() % 365));
        ds.Post();
    }
    ds.MergeChangeLog();
}

TClientDataSet& Filled(int rows)
{
    static std::map<int, std::unique_ptr<TClientDataSet>> cache;
    auto& ds = cache[rows];
    if (!ds) {
        ds = std::make_unique<TClientDataSet>();
        Fill(*ds, rows);
    }
    return *ds;
}

void BM_Fill(benchmark::State& state)
{
    for (auto _ : state) {
        TClientDataSet ds;
        Fill(ds, int(state.range(0)));
        benchmark::DoNotOptimize(ds.RecordCount());
    }
}

void BM_IndexThreeFields(benchmark::State& state)
{
    TClientDataSet& ds = Filled(int(state.range(0)));
    for (auto _ : state) {
        ds.SetIndexFieldNames(QStringLiteral("D0; S0;I0"));
        benchmark::DoNotOptimize(ds.RecordCount());
        state.PauseTiming();
        ds.SetIndexFieldNames(QString());
        ds.RecordCount();
        state.ResumeTiming();
    }
}

// The rows of the index's three keys as plain structs, and their order by those keys.
struct TSortRecord {
    double D;
    QString S;
    int I;
    int Id;
};

std::vector<TSortRecord> SortRecords(TClientDataSet& ds)
{
    std::vector<TSortRecord> records;
    for (ds.First(); !ds.Eof(); ds.Next())
        records.push_back({ds.Fields(18)->AsFloat(), ds.Fields(1)->AsString(), ds.Fields(7)->AsInteger(), ds.Fields(0)->AsInteger()});
    return records;
}

void StableSortRecords(std::vector<TSortRecord>& v)
{
    std::stable_sort(v.begin(), v.end(), [](const TSortRecord& a, const TSortRecord& b) {
        if (a.D != b.D)
            return a.D < b.D;
        if (const int c = a.S.compare(b.S); c != 0)
            return c < 0;
        return a.I < b.I;
    });
}

void BM_StdStableSortYardstick(benchmark::State& state)
{
    TClientDataSet& ds = Filled(int(state.range(0)));
    const std::vector<TSortRecord> base = SortRecords(ds);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TSortRecord> v = base;
        state.ResumeTiming();
        StableSortRecords(v);
        benchmark::DoNotOptimize(v.data());
    }
}

void BM_IndexRatio(benchmark::State& state)
{
    TClientDataSet& ds = Filled(int(state.range(0)));
    const std::vector<TSortRecord> base = SortRecords(ds);
    std::vector<TSortRecord> v;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            ds.SetIndexFieldNames(QStringLiteral("D0; S0;I0"));
            benchmark::DoNotOptimize(ds.RecordCount());
        },
        [&] {
            StableSortRecords(v);
            benchmark::DoNotOptimize(v.data());
        },
        [&] {
            ds.SetIndexFieldNames(QString());
            ds.RecordCount();
        },
        [&] { v = base; });
    ds.SetIndexFieldNames(QString());
}

void BM_Filter(benchmark::State& state)
{
    TClientDataSet& ds = Filled(int(state.range(0)));
    ds.SetFilter(QStringLiteral("(I1 > 50 and S2 >= 'L') or (I2 = 7 and M0 > 100)"));
    for (auto _ : state) {
        ds.SetFiltered(true);
        benchmark::DoNotOptimize(ds.RecordCount());
        state.PauseTiming();
        ds.SetFiltered(false);
        state.ResumeTiming();
    }
}

void BM_Locate10000Indexed(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TClientDataSet& ds = Filled(rows);
    ds.SetIndexFieldNames(QStringLiteral("Id"));
    std::mt19937 rng(7);
    std::vector<int> keys(10000);
    for (int& k : keys)
        k = int(rng() % rows);
    for (auto _ : state) {
        int found = 0;
        for (int k : keys)
            found += ds.Locate(QStringLiteral("Id"), k) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    ds.SetIndexFieldNames(QString());
}

void BM_FullScan(benchmark::State& state)
{
    TClientDataSet& ds = Filled(int(state.range(0)));
    TField* s0 = ds.FieldByName(QStringLiteral("S0"));
    TField* i0 = ds.FieldByName(QStringLiteral("I0"));
    TField* m0 = ds.FieldByName(QStringLiteral("M0"));
    for (auto _ : state) {
        int64_t sum = 0;
        ds.First();
        while (!ds.Eof()) {
            sum += i0->AsInteger() + m0->AsCurrency().Raw() + s0->AsString().size();
            ds.Next();
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_Fill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexThreeFields)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStableSortYardstick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexRatio)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Filter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate10000Indexed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
