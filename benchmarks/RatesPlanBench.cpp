// The rates plan of every overnight product of the 300-room hotel of the large demo database
// for 30 days and six room types (TProductFX::SelectForRatesPlan opened into its client
// rows), against the same rows by hand: one select through the SQLite C API of each
// product's room-type sums by the plan's rule for two adults and its settings' texts, every
// value read. The run stops unless both give the same products and sums.
//
// BM_RatesPlanRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// plan CPU time over plain CPU time, and the sum of each side.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "EngineBench.h"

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

#include <QMap>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

constexpr int Days = 30;
constexpr int RoomTypeCount = 6;

// The plan's rows by hand: each product of the period with its room types' sums and its
// settings' texts, one grouping of its day prices. Two adults: the arrival day the room
// price and the arrival add-ons, the departure day its add-ons alone, the other days the
// room price and the stay add-ons; add-on type 0 counts each adult's add-on, another (or
// none) one; a day without a positive price adds nothing. ?1 and ?2 the period, ?3 to ?8
// the room types.
const char* const PlainSelect =
    "SELECT g.ProductNumber, p.ProductName, p.Description, p.ProductDate, p.ProductEndDate, g.RT1, g.RT2, g.RT3, g.RT4, g.RT5, g.RT6, "
    " obt.OnlineBookTypeNumber IS NOT NULL, prt.Text, pst.Text, pet.Text, rl.Name, sb.Name, t.Name, p.MinimumDays, p.MaximumDays, "
    " p.ChangeOfBedSheets, p.ArrivalMonday, p.ArrivalTuesday, p.ArrivalWednesday, p.ArrivalThursday, p.ArrivalFriday, "
    " p.ArrivalSaturday, p.ArrivalSunday "
    "FROM (SELECT x.ProductNumber, SUM(CASE WHEN x.RoomtypeNumber = ?3 AND x.v > 0 THEN x.v END) AS RT1, "
    "        SUM(CASE WHEN x.RoomtypeNumber = ?4 AND x.v > 0 THEN x.v END) AS RT2, SUM(CASE WHEN x.RoomtypeNumber = ?5 AND x.v > 0 THEN x.v END) AS RT3, "
    "        SUM(CASE WHEN x.RoomtypeNumber = ?6 AND x.v > 0 THEN x.v END) AS RT4, SUM(CASE WHEN x.RoomtypeNumber = ?7 AND x.v > 0 THEN x.v END) AS RT5, "
    "        SUM(CASE WHEN x.RoomtypeNumber = ?8 AND x.v > 0 THEN x.v END) AS RT6 "
    "      FROM (SELECT pp.ProductNumber, pp.RoomtypeNumber, "
    "              CASE WHEN pp.DateStamp = ?2 THEN IFNULL(pp.AdultDepartureAddon, 0) * (CASE WHEN p.AddonType = 0 THEN 2 ELSE 1 END) "
    "                   ELSE pp.AdultPrice2 + IFNULL(CASE WHEN pp.DateStamp = ?1 THEN pp.AdultArrivalAddon ELSE pp.AdultStayAddon END, 0) "
    "                        * (CASE WHEN p.AddonType = 0 THEN 2 ELSE 1 END) END AS v "
    "            FROM Products p JOIN ProductPrice pp ON pp.ProductNumber = p.ProductNumber "
    "            WHERE IFNULL(p.MarkAsDeleted, 0) = 0 AND IFNULL(p.IsOwnerProduct, 0) = 0 AND p.DayProduct = 0 "
    "              AND p.ProductDate <= ?1 AND p.ProductEndDate >= ?2 AND pp.DateStamp >= ?1 AND pp.DateStamp <= ?2) x "
    "      GROUP BY x.ProductNumber) g "
    "JOIN Products p ON p.ProductNumber = g.ProductNumber "
    "LEFT JOIN OnlineBookTypeProductXTab obt ON obt.ProductNumber = g.ProductNumber "
    "LEFT JOIN ProductTypes prt ON prt.ProductTypeNumber = p.ProductTypeNumber "
    "LEFT JOIN ProductSubTypes pst ON pst.ProductSubTypeNumber = p.ProductSubTypeNumber "
    "LEFT JOIN PensionTypes pet ON pet.PensionTypeNumber = p.PensionTypeNumber "
    "LEFT JOIN RateLevel rl ON rl.RateLevelId = p.FKRateLevelId "
    "LEFT JOIN ProductExtended pe ON pe.FK_ProductNumber = g.ProductNumber "
    "LEFT JOIN SplitBill sb ON sb.SplitBillNumber = pe.FK_SplitBillNumber "
    "LEFT JOIN ProductTemplateXtab pt ON pt.FK_ProductNumber = g.ProductNumber "
    "LEFT JOIN Templates t ON t.TemplateNumber = pt.FK_TemplateNumber "
    "ORDER BY g.ProductNumber";
constexpr int FirstSumColumn = 5;


void BM_RatesPlanRatio(benchmark::State& state)
{
    TEngineBench bench(UnitTable::TLayer::Products, TEngineBench::TDemo::Large);
    TBenchmarkPool& pool = bench.Pool();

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
    int rows = 0, plainRows = 0;
    // Each side's sum by product and room type, compared after the run.
    QMap<QPair<int, int>, double> planSums, plainSums;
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
        planSums.clear();
        rows = plan.Client()->RecordCount();
        TField* const product = plan.Client()->FieldByName(QStringLiteral("ProductNumber"));
        QList<TField*> sums;
        for (const int type : roomTypes)
            sums << plan.Client()->FieldByName(QStringLiteral("RT%1").arg(type));
        for (plan.Client()->First(); !plan.Client()->Eof(); plan.Client()->Next())
            for (int t = 0; t < sums.size(); ++t) {
                planned += sums[t]->AsFloat();
                planSums[{product->AsInteger(), t}] = sums[t]->AsFloat();
            }
    };
    // The engine's connection is made (file check, start-up repairs) before timing, as the
    // yardstick's database is opened before it: the rates plan runs on a connection the
    // program already has.
    openPlan();
    BenchSupport::AlternateRatio(
        state,
        openPlan,
        [&] {
            const BenchSupport::TSqliteStatement stmt = BenchSupport::Prepare(db, PlainSelect);
            if (sqlite3_bind_text(stmt.get(), 1, from.constData(), -1, SQLITE_TRANSIENT) != SQLITE_OK
                || sqlite3_bind_text(stmt.get(), 2, to.constData(), -1, SQLITE_TRANSIENT) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            for (int t = 0; t < RoomTypeCount; ++t)
                if (sqlite3_bind_int(stmt.get(), 3 + t, roomTypes[t]) != SQLITE_OK)
                    throw std::runtime_error(sqlite3_errmsg(db));
            plain = 0;
            plainRows = 0;
            plainSums.clear();
            const int columns = sqlite3_column_count(stmt.get());
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
                // Every value read as the engine hands it over, texts into QStrings.
                for (int c = 0; c < columns; ++c)
                    if (sqlite3_column_type(stmt.get(), c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c)),
                                                                   sqlite3_column_bytes(stmt.get(), c)));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(stmt.get(), c));
                const int product = sqlite3_column_int(stmt.get(), 0);
                for (int t = 0; t < RoomTypeCount; ++t) {
                    const double sum = sqlite3_column_double(stmt.get(), FirstSumColumn + t);   // 0 for NULL
                    plain += sum;
                    plainSums[{product, t}] = sum;
                }
                ++plainRows;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    if (rows != plainRows || planSums.size() != plainSums.size())
        throw std::runtime_error("the plan and the plain select give other products");
    for (auto it = planSums.cbegin(); it != planSums.cend(); ++it)
        if (std::abs(it.value() - plainSums.value(it.key(), -1)) > 0.005)
            throw std::runtime_error("the plan and the plain select give other sums");
    state.counters["plan_sum"] = planned;
    state.counters["plain_sum"] = plain;
    state.counters["products"] = rows;
    state.counters["plain_products"] = plainRows;
    THotelSetupTX::CacheClear(false);
}
BENCHMARK(BM_RatesPlanRatio)->Unit(benchmark::kMillisecond)->Iterations(4);

}   // namespace
