// The combined folio and invoice search by last name on the large demo database, as the
// folio search window runs it: TFolioFX::SelectInvoiceResult over its three branches with
// the name and first-name columns, no row limit; against a hand-written select of the same
// rows and columns through the SQLite C API.
//
// BM_FolioSearchByNameRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", search CPU time over plain CPU time, and the rows each side found.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/data/BaseX.h"
#include "Units/economy/FolioFX.h"
#include "Units/foundation/FolioTL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <QStringList>

#include <set>
#include <stdexcept>

namespace {

const char* const NamePattern = "Ha%";

// The search's rows and columns written by hand: folios without reservation by their own
// address (not those of a booked table), every reservation row of a guest by that name with
// its folios or none (not a booked table's folio), and the folios of booked tables by their
// booking guest; distinct, the newest folio first. ?2 and ?3 are the folio kinds of the
// reservation and the table branch.
const char* const PlainSelect =
    "SELECT F.FolioNumber, F.OpenFolio, F.HotelCustomerNumber, F.GuestNumber, F.ReferenceNumber, NULL, "
    "CASE WHEN F.ReservationAddressNumber IS NULL THEN 1 ELSE 2 END, A.FirstName, A.LastName "
    "FROM Folios F JOIN ReservationAddress A ON A.AddressNumber = F.ReservationAddressNumber "
    "WHERE IFNULL(F.ReferenceNumber, 0) = 0 AND A.LastName LIKE ?1 AND NOT EXISTS (SELECT 1 FROM FolioRestResTableChairsXTab X "
    "JOIN ReservationConferenceLine L ON L.ReservationConfLineNumber = X.RestaurantReservationNumber AND L.TableBooking = 1 "
    "WHERE X.FolioNumber = F.FolioNumber) "
    "UNION SELECT F.FolioNumber, F.OpenFolio, IFNULL(F.HotelCustomerNumber, M.FkCustomerHotel), R.GuestNumber, R.ReferenceNumber, NULL, ?2, "
    "A.FirstName, A.LastName "
    "FROM ReservationAddress A JOIN ReservationAddressXTab AX ON AX.AddressNumber = A.AddressNumber AND AX.AddressTypeNumber = 1 "
    "JOIN Reservations R ON R.ReferenceNumber = AX.ReferenceNumber AND R.GuestNumber = AX.GuestNumber "
    "JOIN ReservationMain M ON M.ReferenceNumber = R.ReferenceNumber "
    "LEFT JOIN Folios F ON F.ReferenceNumber = R.ReferenceNumber AND F.GuestNumber = R.GuestNumber "
    "LEFT JOIN FolioRestResTableChairsXTab X ON X.FolioNumber = F.FolioNumber "
    "LEFT JOIN ReservationConferenceLine L ON L.ReservationConfLineNumber = X.RestaurantReservationNumber "
    "WHERE A.LastName LIKE ?1 AND IFNULL(L.TableBooking, 0) = 0 "
    "UNION SELECT F.FolioNumber, F.OpenFolio, F.HotelCustomerNumber, L.GuestNo, L.ReferenceNumber, L.ReservationConfLineNumber, ?3, "
    "A.FirstName, A.LastName "
    "FROM ReservationConferenceLine L JOIN FolioRestResTableChairsXTab X ON X.RestaurantReservationNumber = L.ReservationConfLineNumber "
    "JOIN Folios F ON F.FolioNumber = X.FolioNumber "
    "JOIN ReservationAddressXTab AX ON AX.ReferenceNumber = L.ReferenceNumber AND AX.GuestNumber = L.GuestNo AND AX.AddressTypeNumber = 1 "
    "JOIN ReservationAddress A ON A.AddressNumber = AX.AddressNumber "
    "WHERE L.TableBooking = 1 AND A.LastName LIKE ?1 "
    "ORDER BY 1 DESC";

// A row as both sides compare it: folio, reservation, guest, kind and names.
QString RowKey(const QStringList& AValues)
{
    return AValues.join(QLatin1Char('|'));
}

void BM_FolioSearchByNameRatio(benchmark::State& state)
{
    UnitTable::TStartedUnits units(UnitTable::TLayer::Economy);
    const TDemoFixture fixture = TDemoFixture::Large();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SetSettingInt(TSetting::hsSearchResultTopRowLimit, 0);

    const BenchSupport::TSqliteDb db = BenchSupport::OpenReadOnly(pool.FileName());

    const auto search = [&](TFolioFX& AFolios) {
        AFolios.InitInvoiceResult();
        AFolios.SetAsString(QStringLiteral("LastName"), QString::fromLatin1(NamePattern));
        AFolios.SelectInvoiceResult(0, 0, {}, {}, QStringLiteral(";LastName;FirstName;"));
        AFolios.Open();
    };
    // The engine's connection is made (file check, start-up repairs) before timing, as the
    // yardstick's database is opened before it.
    {
        TFolioFX warm(nullptr, TXState::GetDefaultState());
        search(warm);
    }

    const char* const keyFields[] = {"FolioNumber", "ReferenceNumber", "GuestNumber", "HallLineNumber", "FolioType", "FIRSTNAME", "LASTNAME"};
    const int keyColumns[] = {0, 4, 3, 5, 6, 7, 8};
    std::multiset<QString> searchRows, plainRows;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TFolioFX fx(nullptr, TXState::GetDefaultState());
            search(fx);
            searchRows.clear();
            TDataSet& rows = *fx.ActiveDataset();
            for (rows.First(); !rows.Eof(); rows.Next()) {
                QStringList values;
                for (const char* name : keyFields)
                    values << rows.FieldByName(QLatin1String(name))->AsString();
                searchRows.insert(RowKey(values));
            }
        },
        [&] {
            const BenchSupport::TSqliteStatement stmt = BenchSupport::Prepare(db.get(), PlainSelect);
            if (sqlite3_bind_text(stmt.get(), 1, NamePattern, -1, SQLITE_STATIC) != SQLITE_OK
                || sqlite3_bind_int(stmt.get(), 2, int(TFolioType::ftHall)) != SQLITE_OK
                || sqlite3_bind_int(stmt.get(), 3, int(TFolioType::ftTable)) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db.get()));
            plainRows.clear();
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
                QStringList values;
                for (int c : keyColumns)
                    values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c)),
                                                sqlite3_column_bytes(stmt.get(), c));
                plainRows.insert(RowKey(values));
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db.get()));
        });
    if (searchRows != plainRows)
        state.SkipWithError("the two sides found different rows");
    state.counters["search_rows"] = double(searchRows.size());
    state.counters["plain_rows"] = double(plainRows.size());
}
BENCHMARK(BM_FolioSearchByNameRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}   // namespace
