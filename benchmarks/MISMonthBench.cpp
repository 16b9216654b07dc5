// The MIS month report's procedure over 24 months (twelve either side of the system date)
// for the 300-room hotel of the large demo database, every segment, VAT and package
// included: TMISTableFX's MISMonthReport select opened through its client (the engine's
// procedure: the grouped read of MISTableView, the rooms and the out-of-order lines, the
// month rows); against the same figures by hand through the SQLite C API, every value read:
// the plain grouped sum of the same MISTable rows per month and segment (provision wares as
// the hotel's setting says), the hotel's room count and its out-of-order room lines of the
// period, folded into the months' total rows. The run stops when the two sides' rows or
// turnover differ.
//
// BM_MISMonthReportRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", procedure CPU time over the plain sum's CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "EngineBench.h"

#include "Units/data/BasicClient.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "Units/statistics/MISTableFX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int MonthsEitherSide = 12;

// The room rows of the hotel per month and segment: turnover, room nights and guest nights;
// ?4 is 1 when provision wares count.
const char* const PlainSum =
    "SELECT substr(DateStamp, 1, 6), SegmentNumber, "
    "SUM(IFNULL(ActualPrice, 0) + IFNULL(BookedPrice, 0) + IFNULL(ActualPackage, 0) + IFNULL(BookedPackage, 0)), "
    "SUM(IFNULL(ActualNumberOfRooms, 0) + IFNULL(BookedNumberOfRooms, 0)), "
    "SUM(IFNULL(ActualAdult, 0) + IFNULL(BookedAdult, 0) + IFNULL(ActualChildren1, 0) + IFNULL(BookedChildren1, 0) + "
    "IFNULL(ActualChildren2, 0) + IFNULL(BookedChildren2, 0)) "
    "FROM MISTable WHERE ValueType = 1 AND HotelCustomerNumber = ?1 AND DateStamp BETWEEN ?2 AND ?3 "
    "AND IFNULL(CorrectionDeleted, 0) = 0 AND IFNULL(CorrectionMoved, 0) = 0 "
    "AND (?4 = 1 OR IFNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)) "
    "GROUP BY substr(DateStamp, 1, 6), SegmentNumber";
// The capacity: the hotel's rooms, and its out-of-order room lines in the period.
const char* const RoomCount = "SELECT COUNT(*) FROM Rooms WHERE HotelNumber = ?1";
const char* const OutOfOrderLines =
    "SELECT rl.ArrivalDate, rl.DepartureDate, IFNULL(rl.NumberOfRooms, 0) FROM ReservationRoomLine rl "
    "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "WHERE x.ReferenceNumber = 0 AND rl.ArrivalDate <= ?3 AND rl.DepartureDate > ?2 AND ro.HotelNumber = ?1";

void BindPeriod(sqlite3* ADb, sqlite3_stmt* AStmt, int AKey, const QByteArray& AFirst, const QByteArray& ALast)
{
    if (sqlite3_bind_int(AStmt, 1, AKey) != SQLITE_OK ||
        sqlite3_bind_text(AStmt, 2, AFirst.constData(), int(AFirst.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_text(AStmt, 3, ALast.constData(), int(ALast.size()), SQLITE_STATIC) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
}

QDate Day8(sqlite3_stmt* AStmt, int AColumn)
{
    return QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn))).trimmed(),
                             QStringLiteral("yyyyMMdd"));
}

void BM_MISMonthReportRatio(benchmark::State& state)
{
    TEngineBench bench(UnitTable::TLayer::Statistics, TEngineBench::TDemo::Large);
    const TDemoFixture& fixture = bench.Fixture();

    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const int hotel = demo.Hotel.Hotel, customer = demo.Hotel.Customer;

    const BenchSupport::TPeriod months = BenchSupport::MonthsAround(fixture.Options().Today, MonthsEitherSide);
    const QDate first = months.First, last = months.Last;
    const QByteArray first8 = months.First8(), last8 = months.Last8();

    const bool provision = THotelSetupTX::SettingBool(TSetting::hsIncludeProvisionInMIS);
    int monthRows = 0, plainRows = 0;
    double monthTurnover = 0, plainTurnover = 0;
    TMISTableFX mis;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            mis.Client()->Close();
            mis.Close();
            mis.SelectForMISMonthReport(QString::number(customer), QString::number(hotel), QString(), DateTimeFromQDate(first),
                                        DateTimeFromQDate(last), true, true, S("1"), false);
            mis.Client()->Open();
            TBasicClient* rows = mis.Client();
            monthRows = rows->RecordCount();
            if (monthRows < 2 * MonthsEitherSide)
                throw std::runtime_error("a month's total row is missing");
            monthTurnover = 0;
            TField* const total = rows->FieldByName(S("Total"));
            TField* const turnover = rows->FieldByName(S("Turnover"));
            for (rows->First(); !rows->Eof(); rows->Next())
                if (total->AsInteger() == 0)
                    monthTurnover += turnover->AsCurrency().ToDouble();
        },
        [&] {
            BenchSupport::TSqliteStatement sum = BenchSupport::Prepare(db, PlainSum);
            BindPeriod(db, sum.get(), customer, first8, last8);
            if (sqlite3_bind_int(sum.get(), 4, provision ? 1 : 0) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            // The months' totals: turnover, room nights, guest nights.
            std::map<QString, std::array<double, 3>> months;
            plainRows = 0;
            plainTurnover = 0;
            int rc;
            while ((rc = sqlite3_step(sum.get())) == SQLITE_ROW) {
                const QString month = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sum.get(), 0)));
                benchmark::DoNotOptimize(sqlite3_column_int(sum.get(), 1));
                std::array<double, 3>& total = months[month];
                for (int c = 0; c < 3; ++c)
                    total[size_t(c)] += sqlite3_column_double(sum.get(), 2 + c);
                plainTurnover += sqlite3_column_double(sum.get(), 2);
                ++plainRows;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            BenchSupport::TSqliteStatement count = BenchSupport::Prepare(db, RoomCount);
            if (sqlite3_bind_int(count.get(), 1, hotel) != SQLITE_OK || sqlite3_step(count.get()) != SQLITE_ROW)
                throw std::runtime_error(sqlite3_errmsg(db));
            const int rooms = sqlite3_column_int(count.get(), 0);
            BenchSupport::TSqliteStatement lines = BenchSupport::Prepare(db, OutOfOrderLines);
            BindPeriod(db, lines.get(), hotel, first8, last8);
            std::map<int, int> outOfOrder;
            while ((rc = sqlite3_step(lines.get())) == SQLITE_ROW) {
                const QDate departure = Day8(lines.get(), 1);
                const int number = sqlite3_column_int(lines.get(), 2);
                for (QDate day = std::max(Day8(lines.get(), 0), first); day < departure && day <= last; day = day.addDays(1))
                    outOfOrder[day.year() * 12 + day.month()] += number;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            // One total row per month of the period, with its capacity.
            for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
                benchmark::DoNotOptimize(months[month.toString(S("yyyyMM"))]);
                benchmark::DoNotOptimize(rooms * month.daysInMonth() - outOfOrder[month.year() * 12 + month.month()]);
                ++plainRows;
            }
        });
    if (monthRows != plainRows || std::abs(monthTurnover - plainTurnover) > 0.01)
        throw std::runtime_error("the procedure and the plain sum differ");
    state.counters["month_rows"] = monthRows;
    state.counters["plain_rows"] = plainRows;
    mis.Client()->Close();
    mis.Close();
}
BENCHMARK(BM_MISMonthReportRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
