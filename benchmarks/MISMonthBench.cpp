// The MIS month report's procedure over 24 months (twelve either side of the system date)
// for the 300-room hotel of the large demo database, every segment, VAT and package
// included: TMISTableFX's MISMonthReport select opened through its client (the engine's
// procedure: the grouped read of MISTableView, the rooms and the out-of-order lines, the
// month rows); against the plain grouped sum of the same MISTable rows per month and segment
// through the SQLite C API, every value read.
//
// BM_MISMonthReportRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", procedure CPU time over the plain sum's CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/data/BasicClient.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "Units/statistics/MISTableFX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int MonthsEitherSide = 12;

// The room rows of the hotel per month and segment: turnover, room nights and guest nights.
const char* const PlainSum =
    "SELECT substr(DateStamp, 1, 6), SegmentNumber, "
    "SUM(IFNULL(ActualPrice, 0) + IFNULL(BookedPrice, 0) + IFNULL(ActualPackage, 0) + IFNULL(BookedPackage, 0)), "
    "SUM(IFNULL(ActualNumberOfRooms, 0) + IFNULL(BookedNumberOfRooms, 0)), "
    "SUM(IFNULL(ActualAdult, 0) + IFNULL(BookedAdult, 0) + IFNULL(ActualChildren1, 0) + IFNULL(BookedChildren1, 0) + "
    "IFNULL(ActualChildren2, 0) + IFNULL(BookedChildren2, 0)) "
    "FROM MISTable WHERE ValueType = 1 AND HotelCustomerNumber = ?1 AND DateStamp BETWEEN ?2 AND ?3 "
    "AND IFNULL(CorrectionDeleted, 0) = 0 AND IFNULL(CorrectionMoved, 0) = 0 "
    "GROUP BY substr(DateStamp, 1, 6), SegmentNumber";

void BM_MISMonthReportRatio(benchmark::State& state)
{
    UnitTable::TStartedUnits units(UnitTable::TLayer::Statistics);
    const TDemoFixture fixture = TDemoFixture::Large();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();

    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const BenchSupport::TBiggestHotel biggest = BenchSupport::BiggestHotel(db);
    const int hotel = biggest.Hotel, customer = biggest.Customer;

    const QDate today = fixture.Options().Today;
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-MonthsEitherSide);
    const QDate last = first.addMonths(2 * MonthsEitherSide).addDays(-1);
    const QByteArray first8 = first.toString(S("yyyyMMdd")).toUtf8(), last8 = last.toString(S("yyyyMMdd")).toUtf8();

    int monthRows = 0, plainRows = 0;
    TMISTableFX mis;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            mis.Client()->Close();
            mis.Close();
            mis.SelectForMISMonthReport(QString::number(customer), QString::number(hotel), QString(), DateTimeFromQDate(first),
                                        DateTimeFromQDate(last), true, true, S("1"), false);
            mis.Client()->Open();
            monthRows = mis.Client()->RecordCount();
            if (monthRows < 2 * MonthsEitherSide)
                throw std::runtime_error("a month's total row is missing");
        },
        [&] {
            BenchSupport::TSqliteStatement sum = BenchSupport::Prepare(db, PlainSum);
            if (sqlite3_bind_int(sum.get(), 1, customer) != SQLITE_OK ||
                sqlite3_bind_text(sum.get(), 2, first8.constData(), int(first8.size()), SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_bind_text(sum.get(), 3, last8.constData(), int(last8.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            plainRows = BenchSupport::ReadAllRows(db, sum.get());
        });
    state.counters["month_rows"] = monthRows;
    state.counters["plain_rows"] = plainRows;
    mis.Client()->Close();
    mis.Close();
}
BENCHMARK(BM_MISMonthReportRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
