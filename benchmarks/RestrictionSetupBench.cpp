// The restriction set-up over a year: TRateLevelRoomTypeRestrictionXTabMX::RefreshData in
// restriction set-up mode for the demo's booking channel over 365 days (its select, with the
// availability table the select fills for the sold rooms, opened through the client, and the
// cross-tab of one column group per day built and filled), against the bare select of the
// same restriction rows with their link, rate level, channel level and room type through the
// SQLite C API on a connection of its own, every value read. The year's rows are written
// first through the restriction data class: an allocation for every link of the channel's
// rate levels on every day that has none. The run stops when the two sides' row counts
// differ.
//
// BM_RestrictionSetupYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", manager CPU time over direct CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/RateLevelRoomTypeRestrictionXTabFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/ota/RateLevelRoomTypeRestrictionXTabMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Days = 365;
// The demo's booking channel and its allocation restriction.
constexpr int BookingChannel = 21;
constexpr int Allocation = 21;
constexpr int AllocatedRooms = 3;

// The channel's restriction rows of the period (day serials ?2 to before ?3), as the set-up
// select joins them, in its order.
const char* const BareSelect =
    "SELECT x.FKRateLevelRoomTypeXTabId, x.FKRateLevelRestrictionId, x.DateStamp, x.RestrictionLength, x.RoomsAllocated, "
    "l.Id, r.Id, rl.RateLevelId, rl.Name, c.SortNumber, rt.RoomTypeNumber, rt.Type, rt.SortNumber "
    "FROM RateLevelRoomTypeRestrictionXtab x "
    "JOIN RateLevelRoomTypeXtab l ON l.Id = x.FKRateLevelRoomTypeXTabId "
    "JOIN RateLevelRestriction r ON r.Id = x.FKRateLevelRestrictionId "
    "JOIN RateLevel rl ON rl.RateLevelId = l.FKRateLevelId "
    "JOIN RateLevelChannelRateLevelXTab c ON c.FKRateLevelId = rl.RateLevelId AND c.FKRateLevelChannelId = ?1 "
    "LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = l.FKRoomTypeNumber "
    "JOIN RateLevelRestrictionRateChannelXtab o ON o.FKRateLevelChannelId = ?1 AND o.FKRateLevelRestrictionId = x.FKRateLevelRestrictionId "
    "JOIN RateLevelChannelCustomerXTab h ON h.FKRateLevelChannelId = ?1 "
    "WHERE x.DateStamp >= ?2 AND x.DateStamp < ?3 "
    "ORDER BY c.SortNumber, rt.SortNumber, o.Priority";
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
    UnitTable::TStartedUnits units(UnitTable::TLayer::Ota);
    const TDemoFixture fixture = TDemoFixture::Small();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();

    const QDate first = fixture.Options().Today, last = first.addDays(Days - 1);
    {
        const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
        WriteYear(opened.get(), first);
    }
    const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
    sqlite3* db = opened.get();
    const double from = DateTimeFromQDate(first).Value(), to = DateTimeFromQDate(last.addDays(1)).Value();

    TRateLevelRoomTypeRestrictionXTabMX manager;
    int managerRows = 0, plainRows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            manager.RefreshData(TXState::GetDefaultState(), false, BookingChannel, true, DateTimeFromQDate(first),
                                DateTimeFromQDate(last), false, false, false);
            managerRows = manager.RateLevelRoomTypeRestrictionXTabFX()->Client()->RecordCount();
            benchmark::DoNotOptimize(manager.GetMasterDataset()->RecordCount());
        },
        [&] {
            BenchSupport::TSqliteStatement rows = BenchSupport::Prepare(db, BareSelect);
            if (sqlite3_bind_int(rows.get(), 1, BookingChannel) != SQLITE_OK || sqlite3_bind_double(rows.get(), 2, from) != SQLITE_OK ||
                sqlite3_bind_double(rows.get(), 3, to) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            plainRows = 0;
            int rc;
            while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(rows.get()); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_type(rows.get(), c) == SQLITE_TEXT
                                                 ? static_cast<const void*>(sqlite3_column_text(rows.get(), c))
                                                 : static_cast<const void*>(nullptr));
                benchmark::DoNotOptimize(sqlite3_column_double(rows.get(), 2));
                ++plainRows;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            if (plainRows != managerRows)
                throw std::runtime_error("the two sides read different rows");
        });
    // Untimed: the cross-tab and the restriction rows it was filled from, for a run before a
    // change to be compared with one after it.
    BenchSupport::WriteRows(*manager.GetMasterDataset(), BenchSupport::OutputPath(S("restriction-crosstab.txt")));
    BenchSupport::WriteRows(*manager.RateLevelRoomTypeRestrictionXTabFX()->Client(),
                            BenchSupport::OutputPath(S("restriction-rows.txt")));
    state.counters["rows"] = plainRows;
    state.counters["columns"] = manager.GetMasterDataset()->FieldCount();
}

BENCHMARK(BM_RestrictionSetupYearRatio)->Unit(benchmark::kMillisecond)->Iterations(6);

}   // namespace
