// The national statistics' turnover of every turnover group per day, for a year (six months
// either side of the system date's month) of the 300-room hotel of the large demo database,
// provision left out: TMISTableFX's SelectForHoresta by day opened and every row's day and
// turnover read (the engine's translation, the view's derived amounts, the account and hotel
// joins); against the bare grouped sum of the same MISTable rows per day, joined to the same
// accounts and hotel, through the SQLite C API, every value read.
//
// BM_TurnoverGroupYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", the data class's CPU time over the bare sum's CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "EngineBench.h"

#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "Units/statistics/MISTableFX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int MonthsEitherSide = 6;
const char* const TurnoverGroups = "1,2,3,4";

// The turnover of the groups' accounts per day: price and package less their VAT, actual
// and booked.
const char* const BareSum =
    "SELECT m.DateStamp, SUM(IFNULL(m.ActualPrice, 0) - IFNULL(m.ActualVatOfPrice, 0) + IFNULL(m.ActualPackage, 0) - "
    "IFNULL(m.ActualVatOfPackage, 0) + IFNULL(m.BookedPrice, 0) - IFNULL(m.BookedVatOfPrice, 0) + IFNULL(m.BookedPackage, 0) - "
    "IFNULL(m.BookedVatOfPackage, 0)) "
    "FROM MISTable m INNER JOIN Accounts a ON a.AccountNumber = m.AccountNumber AND a.TurnOverGroupNumber IN (1,2,3,4) "
    "INNER JOIN Customer c ON c.CustomerNumber = m.HotelCustomerNumber "
    "WHERE m.DateStamp >= ?2 AND m.DateStamp <= ?3 AND m.HotelCustomerNumber = ?1 "
    "AND IFNULL(m.WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18) "
    "GROUP BY m.DateStamp ORDER BY m.DateStamp";

void BM_TurnoverGroupYearRatio(benchmark::State& state)
{
    TEngineBench bench(UnitTable::TLayer::Statistics, TEngineBench::TDemo::Large);
    const TDemoFixture& fixture = bench.Fixture();

    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const int customer = demo.Hotel.Customer;

    const BenchSupport::TPeriod months = BenchSupport::MonthsAround(fixture.Options().Today, MonthsEitherSide);
    const QDate first = months.First, last = months.Last;
    const QByteArray first8 = months.First8(), last8 = months.Last8();

    // The engine's connection is made (file check, start-up repairs) before timing, as the
    // bare sum's database is opened before it: the statistics run on a connection the program
    // already has.
    { const TMISTableFX connected; }

    int days = 0, bareRows = 0;
    Currency total;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TMISTableFX mis;
            mis.SelectForHoresta(S(TurnoverGroups), customer, DateTimeFromQDate(first), DateTimeFromQDate(last),
                                 MISTableFX::TGroupByType::gbtDay, false, false);
            mis.Open();
            days = 0;
            total = Currency(0);
            for (mis.First(); !mis.Eof(); mis.Next()) {
                benchmark::DoNotOptimize(mis.FieldByName(S("DateStamp"))->AsString());
                total += mis.FieldByName(S("Turnover"))->AsCurrency();
                ++days;
            }
            if (days < 28 * 2 * MonthsEitherSide)
                throw std::runtime_error("days of the year are missing");
        },
        [&] {
            BenchSupport::TSqliteStatement sum = BenchSupport::Prepare(db, BareSum);
            if (sqlite3_bind_int(sum.get(), 1, customer) != SQLITE_OK ||
                sqlite3_bind_text(sum.get(), 2, first8.constData(), int(first8.size()), SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_bind_text(sum.get(), 3, last8.constData(), int(last8.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            bareRows = BenchSupport::ReadAllRows(db, sum.get());
        });
    state.counters["days"] = days;
    state.counters["bare_rows"] = bareRows;
    state.counters["turnover"] = total.ToDouble();
}
BENCHMARK(BM_TurnoverGroupYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
