// The restriction set-up over a year: TRateLevelRoomTypeRestrictionXTabMX::RefreshData in
// restriction set-up mode for the demo's booking channel over 365 days (its select, with the
// availability table the select fills for the sold rooms, opened through the client, and the
// cross-tab of one column group per day built and filled), against one hand-written select of
// the same restriction rows with their link, rate level, channel level, room type and rooms
// sold through the SQLite C API on a connection of its own, every value read and laid out in a
// plain cross-tab of a row per link and a group of cells per day. The year's rows are written
// first through the restriction data class: an allocation for every link of the channel's
// rate levels on every day that has none. The run stops when the two sides' rows, cross-tab
// rows or rooms sold differ.
//
// BM_RestrictionSetupYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", manager CPU time over direct CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "EngineBench.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/RateLevelRoomTypeRestrictionXTabFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/ota/RateLevelRoomTypeRestrictionXTabMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <QHash>

#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Days = 365;
// The demo's booking channel and its allocation restriction.
constexpr int BookingChannel = 21;
constexpr int Allocation = 21;
constexpr int AllocatedRooms = 3;

// The channel's restriction rows of the period (day serials ?2 to before ?3), as the set-up
// select joins them, in its order, each with the rooms sold on its day, room type and rate
// level: the room lines of reservations booked on an allotment, each line once (by its first
// guest), sold (statuses up to out of house), not a day room, of a product of the rate level
// and of a requestor that fits the channel's kind, as the availability counts them; the lines'
// nights found by a calendar of the period and summed once per day, room type and rate level.
const char* const FairSelect =
    "WITH RECURSIVE "
    "cal(n) AS (SELECT CAST(?2 AS INTEGER) UNION ALL SELECT n + 1 FROM cal WHERE n + 1 < ?3), "
    "cal8(n, d8) AS (SELECT n, strftime('%Y%m%d', n + 2415018.5) FROM cal), "
    "ch AS (SELECT ChannelType AS T, FK_OTARequestorId AS Q FROM RateLevelChannel WHERE RateLevelChannelId = ?1), "
    "lines AS (SELECT COALESCE(ro.RoomTypeNumber, rl.BookedTypeNumber) AS Type, IFNULL(rl.NumberOfRooms, 0) AS Rooms, "
    "rl.ArrivalDate AS A, rl.DepartureDate AS D, p.FKRateLevelId AS Level "
    "FROM ReservationRoomLine rl "
    "JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
    "JOIN ReservationMain rm ON rm.REFERENCENUMBER = rlx.ReferenceNumber "
    "LEFT JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "JOIN Products p ON p.ProductNumber = rl.ProductNumber "
    "CROSS JOIN ch "
    "WHERE rl.ArrivalDate <= strftime('%Y%m%d', ?3 - 1 + 2415018.5) AND rl.DepartureDate > strftime('%Y%m%d', ?2 + 2415018.5) "
    "AND rl.DepartureDate > rl.ArrivalDate AND rm.AllotmentNumber > 0 AND rlx.ReferenceNumber > 0 AND IFNULL(r.Status, 0) <= 6 "
    "AND rlx.GuestNumber = (SELECT MIN(g.GuestNumber) FROM ReservationRoomLineXTab g WHERE g.LINENUMBER = rl.LINENUMBER) "
    "AND ((IFNULL(ch.T, 0) = 0 AND r.RequestorID = ch.Q) OR ((ch.T & 1) <> 0 AND (r.RequestorID IS NULL OR r.RequestorID = -3)) "
    "OR ((ch.T & 3) <> 0 AND r.RequestorID = -2))), "
    "sold AS (SELECT c.n AS Day, l.Type, l.Level, SUM(l.Rooms) AS Rooms FROM lines l JOIN cal8 c ON c.d8 >= l.A AND c.d8 < l.D "
    "GROUP BY c.n, l.Type, l.Level) "
    "SELECT x.FKRateLevelRoomTypeXTabId, x.FKRateLevelRestrictionId, x.DateStamp, x.RestrictionLength, x.RoomsAllocated, "
    "l.Id, r.Id, rl.RateLevelId, rl.Name, c.SortNumber, rt.RoomTypeNumber, rt.Type, rt.SortNumber, IFNULL(s.Rooms, 0) "
    "FROM RateLevelRoomTypeRestrictionXtab x "
    "JOIN RateLevelRoomTypeXtab l ON l.Id = x.FKRateLevelRoomTypeXTabId "
    "JOIN RateLevelRestriction r ON r.Id = x.FKRateLevelRestrictionId "
    "JOIN RateLevel rl ON rl.RateLevelId = l.FKRateLevelId "
    "JOIN RateLevelChannelRateLevelXTab c ON c.FKRateLevelId = rl.RateLevelId AND c.FKRateLevelChannelId = ?1 "
    "LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = l.FKRoomTypeNumber "
    "JOIN RateLevelRestrictionRateChannelXtab o ON o.FKRateLevelChannelId = ?1 AND o.FKRateLevelRestrictionId = x.FKRateLevelRestrictionId "
    "JOIN RateLevelChannelCustomerXTab h ON h.FKRateLevelChannelId = ?1 "
    "LEFT JOIN sold s ON s.Day = CAST(x.DateStamp AS INTEGER) AND s.Type = l.FKRoomTypeNumber AND s.Level = rl.RateLevelId "
    "WHERE x.DateStamp >= ?2 AND x.DateStamp < ?3 "
    "ORDER BY c.SortNumber, rt.SortNumber, o.Priority";
// One day's cells of a link in the plain cross-tab.
struct TPlainCells {
    double DateStamp = 0;
    int RoomsAllocated = 0, RestrictionLength = 0, SoldRooms = 0, Restriction = 0;
};

const char* const ChannelLinks =
    "SELECT l.Id FROM RateLevelRoomTypeXtab l JOIN RateLevelChannelRateLevelXTab c ON c.FKRateLevelId = l.FKRateLevelId "
    "WHERE c.FKRateLevelChannelId = ?1";

// An allocation for every link of the channel's rate levels on every day of the year that has
// no restriction yet, through the data class's Add, committed.
void WriteYear(sqlite3* ADb, const QDate& AFirst)
{
    BenchSupport::TSqliteStatement links = BenchSupport::Prepare(ADb, ChannelLinks);
    if (sqlite3_bind_int(links.get(), 1, BookingChannel) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    QList<int> ids;
    int rc;
    while ((rc = sqlite3_step(links.get())) == SQLITE_ROW)
        ids << sqlite3_column_int(links.get(), 0);
    if (rc != SQLITE_DONE || ids.isEmpty())
        throw std::runtime_error("the channel has no links");
    TDbState* state = TXState::Get(S("RestrictionSetupBench"), nullptr, true);
    try {
        for (const int link : ids)
            for (int d = 0; d < Days; ++d) {
                QString before;
                TRateLevelRoomTypeRestrictionXTabFX::Add(state, link, Allocation, DateTimeFromQDate(AFirst.addDays(d)), 1,
                                                         AllocatedRooms, false, false, before, false);
            }
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
}

void BM_RestrictionSetupYearRatio(benchmark::State& state)
{
    TEngineBench bench(UnitTable::TLayer::Ota, TEngineBench::TDemo::Small);
    const TDemoFixture& fixture = bench.Fixture();
    TBenchmarkPool& pool = bench.Pool();

    const QDate first = fixture.Options().Today, last = first.addDays(Days - 1);
    {
        const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
        WriteYear(opened.get(), first);
    }
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const double from = DateTimeFromQDate(first).Value(), to = DateTimeFromQDate(last.addDays(1)).Value();

    TRateLevelRoomTypeRestrictionXTabMX manager;
    int managerRows = 0, plainRows = 0, plainSold = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            manager.RefreshData(TXState::GetDefaultState(), false, BookingChannel, true, DateTimeFromQDate(first),
                                DateTimeFromQDate(last), false, false, false);
            managerRows = manager.RateLevelRoomTypeRestrictionXTabFX()->Client()->RecordCount();
            benchmark::DoNotOptimize(manager.GetMasterDataset()->RecordCount());
        },
        [&] {
            BenchSupport::TSqliteStatement rows = BenchSupport::Prepare(db, FairSelect);
            if (sqlite3_bind_int(rows.get(), 1, BookingChannel) != SQLITE_OK || sqlite3_bind_double(rows.get(), 2, from) != SQLITE_OK ||
                sqlite3_bind_double(rows.get(), 3, to) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            // The cross-tab: a row per link in the order met, a group of cells per day.
            QHash<int, int> rowOfLink;
            std::vector<std::vector<TPlainCells>> crossTab;
            plainRows = 0;
            plainSold = 0;
            int rc;
            sqlite3_stmt* st = rows.get();
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_type(st, c) == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, c))
                                                                                        : static_cast<const void*>(nullptr));
                const int link = sqlite3_column_int(st, 0);
                auto it = rowOfLink.constFind(link);
                if (it == rowOfLink.cend()) {
                    it = rowOfLink.insert(link, int(crossTab.size()));
                    crossTab.emplace_back(std::size_t(Days));
                }
                const int day = int(sqlite3_column_double(st, 2) - from);
                if (day < 0 || day >= Days)
                    throw std::runtime_error("a row outside the period");
                TPlainCells& cells = crossTab[std::size_t(*it)][std::size_t(day)];
                cells.DateStamp = sqlite3_column_double(st, 2);
                cells.RoomsAllocated = sqlite3_column_int(st, 4);
                cells.RestrictionLength = sqlite3_column_int(st, 3);
                cells.SoldRooms = sqlite3_column_int(st, 13);
                cells.Restriction = sqlite3_column_int(st, 6);
                plainSold += cells.SoldRooms;
                ++plainRows;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            benchmark::DoNotOptimize(crossTab.data());
            if (plainRows != managerRows || int(crossTab.size()) != manager.GetMasterDataset()->RecordCount())
                throw std::runtime_error("the two sides read different rows");
        });
    // Untimed: the rooms sold on both sides.
    int managerSold = 0;
    TBasicClient& managerRowsRead = *manager.RateLevelRoomTypeRestrictionXTabFX()->Client();
    for (managerRowsRead.First(); !managerRowsRead.Eof(); managerRowsRead.Next())
        managerSold += managerRowsRead.FieldByName(S("NumberOfSoldRooms"))->AsInteger();
    if (managerSold != plainSold)
        throw std::runtime_error("the two sides count different rooms sold");
    // Untimed: the cross-tab and the restriction rows it was filled from, for a run before a
    // change to be compared with one after it.
    BenchSupport::WriteRows(*manager.GetMasterDataset(), BenchSupport::OutputPath(S("restriction-crosstab.txt")));
    BenchSupport::WriteRows(*manager.RateLevelRoomTypeRestrictionXTabFX()->Client(),
                            BenchSupport::OutputPath(S("restriction-rows.txt")));
    state.counters["rows"] = plainRows;
    state.counters["sold"] = plainSold;
    state.counters["columns"] = manager.GetMasterDataset()->FieldCount();
}

BENCHMARK(BM_RestrictionSetupYearRatio)->Unit(benchmark::kMillisecond)->Iterations(6);

}   // namespace
