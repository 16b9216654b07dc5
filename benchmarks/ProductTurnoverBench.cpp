// The product turnover of the system date's year for the 300-room demo hotel, overnight
// products by product type: the window's BuildData (the product-turnover select read row by
// row into the in-memory sums, the user interface given its paint and timer events after
// every row); against the same select as the engine translates it, read through the SQLite
// C API, every value read.
//
// BM_ProductTurnoverYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over the select's CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/management/Product_TurnoverFormUnit_W10.h"
#include "Units/statistics/MISTableFX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The engine's own functions the translated select calls, in their plainest form: the first
// argument unless it is null, the value itself for a cast, and the day-room test on the
// arrival and departure days' "yyyymmdd".
void IsNullFunction(sqlite3_context* AContext, int, sqlite3_value** AArgs)
{
    sqlite3_result_value(AContext, sqlite3_value_type(AArgs[0]) == SQLITE_NULL ? AArgs[1] : AArgs[0]);
}
void CastFunction(sqlite3_context* AContext, int, sqlite3_value** AArgs) { sqlite3_result_value(AContext, AArgs[0]); }
void DayRoomFunction(sqlite3_context* AContext, int, sqlite3_value** AArgs)
{
    const auto* arrival = sqlite3_value_text(AArgs[0]);
    const auto* departure = sqlite3_value_text(AArgs[2]);
    const bool day = arrival && departure && QByteArray(reinterpret_cast<const char*>(arrival)).left(8) ==
                                                 QByteArray(reinterpret_cast<const char*>(departure)).left(8);
    sqlite3_result_int(AContext, day ? 1 : 0);
}

void RegisterFunctions(sqlite3* ADb)
{
    const struct {
        const char* Name;
        int Args;
        void (*Body)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"ISNULL", 2, &IsNullFunction}, {"SQLCAST", -1, &CastFunction}, {"IsDayRoom", 5, &DayRoomFunction}};
    for (const auto& f : functions)
        if (sqlite3_create_function(ADb, f.Name, f.Args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.Body, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(ADb));
}

void BM_ProductTurnoverYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("ProductTurnoverBench");
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    const int year = fixture.Options().Today.year();
    const TDateTime first = DateTimeFromQDate(QDate(year, 1, 1)), last = DateTimeFromQDate(QDate(year, 12, 31));
    std::unique_ptr<TProduct_Turnover> form(TFormVelkado::Create<TProduct_Turnover>(nullptr, S("ReportsProductTurnover")));
    form->SetFromDate(first);
    form->SetToDate(last);

    // The same select, with the window's arguments, as the engine runs it.
    TMISTableFX select;
    select.SelectForProductTurnoverReport(first, last, form->ProductKind(), QString(), form->Grouping(), true,
                                          TReportOwnerReservation::rorIncluded, form->CheckedStatuses(), QString(), QString(), true,
                                          false, false, false, false);
    select.CreateSQL();
    TDbEngine engine(pool.FileName());
    QString translated = engine.CreateSession()->TranslatedText(select.SQL().Text()).trimmed();
    if (translated.endsWith(QLatin1Char(';')))
        translated.chop(1);
    const QByteArray text = translated.toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    RegisterFunctions(db);

    int products = 0, rows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->BuildData();
            products = form->Data()->RecordCount();
            if (products == 0)
                throw std::runtime_error("the year has no products");
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            rows = BenchSupport::ReadAllRows(db, stmt);
        });
    state.counters["products"] = products;
    state.counters["select_rows"] = rows;
    form.reset();
}
BENCHMARK(BM_ProductTurnoverYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
