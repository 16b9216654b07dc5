// The rates plan of every overnight product of the 300-room hotel of the large demo database
// for 30 days and six room types (TProductFX::SelectForRatesPlan opened into its client
// rows), against the same ProductPrice rows read in one select through the SQLite C API and
// summed in C++ by the plan's rule for two adults.
//
// BM_RatesPlanRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// plan CPU time over plain CPU time, and the sum of each side.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/products/ProductFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int Days = 30;
constexpr int RoomTypeCount = 6;

// Two adults: the arrival day the room price and the arrival add-ons, the departure day its
// add-ons alone, the other days the room price and the stay add-ons; add-on type 0 counts
// each adult's add-on, another (or none) one.
const char* const PlainSelect =
    "SELECT p.AddonType, pp.DateStamp, pp.AdultPrice2, pp.AdultArrivalAddon, pp.AdultDepartureAddon, pp.AdultStayAddon "
    "FROM Products p JOIN ProductPrice pp ON pp.ProductNumber = p.ProductNumber "
    "WHERE IFNULL(p.MarkAsDeleted, 0) = 0 AND IFNULL(p.IsOwnerProduct, 0) = 0 AND p.DayProduct = 0 "
    "AND p.ProductDate <= ?1 AND p.ProductEndDate >= ?2 AND pp.DateStamp >= ?1 AND pp.DateStamp <= ?2 "
    "AND pp.RoomtypeNumber IN (SELECT RoomTypeNumber FROM RoomTypes ORDER BY RoomTypeNumber LIMIT 6)";

double Column(sqlite3_stmt* AStmt, int AColumn)
{
    return sqlite3_column_type(AStmt, AColumn) == SQLITE_NULL ? 0 : sqlite3_column_double(AStmt, AColumn);
}

void BM_RatesPlanRatio(benchmark::State& state)
{
    UnitTable::TStartedUnits units(UnitTable::TLayer::Products);
    const TDemoFixture fixture = TDemoFixture::Large();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    QList<int> roomTypes;
    {
        sqlite3_stmt* pick = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT RoomTypeNumber FROM RoomTypes ORDER BY RoomTypeNumber LIMIT 6", -1, &pick, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        while (sqlite3_step(pick) == SQLITE_ROW)
            roomTypes << sqlite3_column_int(pick, 0);
        sqlite3_finalize(pick);
    }
    if (roomTypes.size() != RoomTypeCount)
        throw std::runtime_error("the large demo has fewer than six room types");
    const TDateTime today = THotelSetupTX::SystemDateGet();
    const QString start = FormatDateTime(QStringLiteral("yyyymmdd"), today);
    const QString end = FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(today, Days));
    const QByteArray from = start.toUtf8(), to = end.toUtf8();
    const QList<int> noColours;

    double planned = 0, plain = 0;
    int rows = 0;
    const auto openPlan = [&] {
        TProductSelectRatesParams params;
        params.Clear(&roomTypes, &noColours);
        params.AdultPAX = 2;
        params.StartDate = start;
        params.EndDate = end;
        TProductFX plan;
        plan.SelectForRatesPlan(params);
        plan.Client()->Open();
        planned = 0;
        rows = plan.Client()->RecordCount();
        for (plan.Client()->First(); !plan.Client()->Eof(); plan.Client()->Next())
            for (const int type : roomTypes)
                planned += plan.Client()->FieldByName(QStringLiteral("RT%1").arg(type))->AsFloat();
    };
    // The engine's connection is made (file check, start-up repairs) before timing, as the
    // yardstick's database is opened before it: the rates plan runs on a connection the
    // program already has.
    openPlan();
    BenchSupport::AlternateRatio(
        state,
        openPlan,
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, PlainSelect, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            sqlite3_bind_text(stmt, 1, from.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, to.constData(), -1, SQLITE_TRANSIENT);
            plain = 0;
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                // An empty add-on type is another type than 0.
                const int adults = sqlite3_column_type(stmt, 0) != SQLITE_NULL && sqlite3_column_int(stmt, 0) == 0 ? 2 : 1;
                const QByteArray day(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
                const bool roomPriced = sqlite3_column_type(stmt, 2) != SQLITE_NULL;
                double price = 0;
                if (day == to)
                    price = Column(stmt, 4) * adults;
                else if (roomPriced)
                    price = Column(stmt, 2) + Column(stmt, day == from ? 3 : 5) * adults;
                if (price > 0)
                    plain += price;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    state.counters["plan_sum"] = planned;
    state.counters["plain_sum"] = plain;
    state.counters["products"] = rows;
    THotelSetupTX::CacheClear(false);
}
BENCHMARK(BM_RatesPlanRatio)->Unit(benchmark::kMillisecond)->Iterations(4);

}   // namespace
