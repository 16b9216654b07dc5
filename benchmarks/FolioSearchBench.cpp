// The combined folio and invoice search by last name on the large demo database, as the
// folio search window runs it: TFolioFX::SelectInvoiceResult over its three branches with
// the name and first-name columns, no row limit; against a plain select of the same folios
// (the folio's own address for folios without reservation, the guest's address otherwise,
// the booking guest's for table folios) through the SQLite C API.
//
// BM_FolioSearchByNameRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", search CPU time over plain CPU time, and the folios each side found.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/data/BaseX.h"
#include "Units/economy/FolioFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace {

const char* const NamePattern = "Ha%";

const char* const PlainSelect =
    "SELECT F.FolioNumber FROM Folios F LEFT JOIN ReservationAddress A ON A.AddressNumber = F.ReservationAddressNumber "
    "WHERE IFNULL(F.ReferenceNumber, 0) = 0 AND A.LastName LIKE ?1 AND F.FolioNumber NOT IN (SELECT X.FolioNumber FROM "
    "FolioRestResTableChairsXTab X JOIN ReservationConferenceLine L ON L.ReservationConfLineNumber = X.RestaurantReservationNumber "
    "AND L.TableBooking = 1) "
    "UNION SELECT F.FolioNumber FROM Folios F JOIN Reservations R ON R.ReferenceNumber = F.ReferenceNumber AND R.GuestNumber = F.GuestNumber "
    "JOIN ReservationAddressXTab AX ON AX.ReferenceNumber = R.ReferenceNumber AND AX.GuestNumber = R.GuestNumber AND AX.AddressTypeNumber = 1 "
    "JOIN ReservationAddress A ON A.AddressNumber = AX.AddressNumber WHERE F.ReferenceNumber > 0 AND A.LastName LIKE ?1 "
    "UNION SELECT X.FolioNumber FROM FolioRestResTableChairsXTab X JOIN ReservationConferenceLine L ON L.ReservationConfLineNumber = "
    "X.RestaurantReservationNumber AND L.TableBooking = 1 JOIN ReservationAddressXTab AX ON AX.ReferenceNumber = L.ReferenceNumber "
    "AND AX.GuestNumber = L.GuestNo AND AX.AddressTypeNumber = 1 JOIN ReservationAddress A ON A.AddressNumber = AX.AddressNumber "
    "WHERE A.LastName LIKE ?1";

void BM_FolioSearchByNameRatio(benchmark::State& state)
{
    UnitTable::TStartedUnits units(UnitTable::TLayer::Economy);
    const TDemoFixture fixture = TDemoFixture::Large();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SetSettingInt(TSetting::hsSearchResultTopRowLimit, 0);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);

    std::set<int> searchFolios, plainFolios;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TFolioFX fx(nullptr, TXState::GetDefaultState());
            fx.InitInvoiceResult();
            fx.SetAsString(QStringLiteral("LastName"), QString::fromLatin1(NamePattern));
            fx.SelectInvoiceResult(0, 0, {}, {}, QStringLiteral(";LastName;FirstName;"));
            fx.Open();
            searchFolios.clear();
            TDataSet& rows = *fx.ActiveDataset();
            for (rows.First(); !rows.Eof(); rows.Next())
                if (!rows.FieldByName(QStringLiteral("FolioNumber"))->IsNull())
                    searchFolios.insert(rows.FieldByName(QStringLiteral("FolioNumber"))->AsInteger());
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, PlainSelect, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            if (sqlite3_bind_text(stmt, 1, NamePattern, -1, SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            plainFolios.clear();
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                plainFolios.insert(sqlite3_column_int(stmt, 0));
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    if (searchFolios != plainFolios)
        state.SkipWithError("the two sides found different folios");
    state.counters["search_folios"] = double(searchFolios.size());
    state.counters["plain_folios"] = double(plainFolios.size());
}
BENCHMARK(BM_FolioSearchByNameRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}   // namespace
