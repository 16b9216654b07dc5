// The day prices of one product and room type for every night of a year on the 300-room
// hotel of the large demo database: CalculatePricesDay night by night on the shared product
// list (the database's ProductPricesDay, prepared once), against the same ProductPrice rows
// read in one select through the SQLite C API and summed in C++.
//
// BM_DayPricesOfAYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", price CPU time over plain CPU time, and the sum of each side.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int Nights = 365;
constexpr int Adults = 2;

// The price and arrival add-on of two adults: each night is priced as a stay of its own.
const char* const PlainSelect =
    "SELECT AdultPrice2, AdultArrivalAddon2 FROM ProductPrice WHERE ProductNumber = ?1 AND RoomtypeNumber = ?2 "
    "AND DateStamp >= ?3 AND DateStamp < ?4";

void BM_DayPricesOfAYearRatio(benchmark::State& state)
{
    VelkadoFX::TUnitController::Initialization();
    HotelSetupRoutines::TUnitController::Initialization();
    CustomerRoutines::TUnitController::Initialization();
    ReservationRoutines::TUnitController::Initialization();
    NumberSeriesRoutines::TUnitController::Initialization();
    const TDemoFixture fixture = TDemoFixture::Large();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();
    ProductCoreFX::TUnitController::Initialization();

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    int product = 0, roomType = 0;
    QString first;
    {
        sqlite3_stmt* pick = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT ProductNumber, RoomtypeNumber, MIN(DateStamp) FROM ProductPrice WHERE RoomtypeNumber > 0 "
                                   "AND AdultPrice2 IS NOT NULL GROUP BY ProductNumber, RoomtypeNumber ORDER BY ProductNumber, RoomtypeNumber LIMIT 1",
                               -1, &pick, nullptr) != SQLITE_OK || sqlite3_step(pick) != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(db));
        product = sqlite3_column_int(pick, 0);
        roomType = sqlite3_column_int(pick, 1);
        first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pick, 2)));
        sqlite3_finalize(pick);
    }
    const TDateTime start = DateTimeFromQDate(QDate::fromString(first, QStringLiteral("yyyyMMdd")));
    const QByteArray from = first.toUtf8();
    const QByteArray to = FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(start, Nights)).toUtf8();

    // The engine's connection is made (file check, start-up repairs) and the procedure
    // prepared before timing, as the yardstick's database is opened before it: a running
    // program prices on a connection it already has.
    {
        TProductCalcPriceRecord warm;
        warm.RoomTypeNumber = roomType;
        warm.NumberOfRooms = 1;
        warm.AdultPax = Adults;
        warm.ExternalProductNumber = product;
        warm.ArrivalDate = start;
        warm.DepartureDate = IncDay(start, 1);
        warm.PriceDate = start;
        Currency price;
        TProductCoreFX::Shared()->CalculatePricesDay(warm, price);
    }
    Currency priced, plain;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TProductCalcPriceRecord request;
            request.RoomTypeNumber = roomType;
            request.NumberOfRooms = 1;
            request.AdultPax = Adults;
            request.ExternalProductNumber = product;
            TProductCoreFX& products = *TProductCoreFX::Shared();
            priced = Currency();
            for (int night = 0; night < Nights; ++night) {
                request.ArrivalDate = IncDay(start, night);
                request.DepartureDate = IncDay(start, night + 1);
                request.PriceDate = request.ArrivalDate;
                Currency price;
                products.CalculatePricesDay(request, price);
                priced += price;
            }
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, PlainSelect, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            sqlite3_bind_int(stmt, 1, product);
            sqlite3_bind_int(stmt, 2, roomType);
            sqlite3_bind_text(stmt, 3, from.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 4, to.constData(), -1, SQLITE_TRANSIENT);
            plain = Currency();
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                for (int c = 0; c < 2; ++c)
                    if (sqlite3_column_type(stmt, c) != SQLITE_NULL)
                        plain += Currency(sqlite3_column_double(stmt, c));
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    state.counters["priced_sum"] = priced.ToDouble();
    state.counters["plain_sum"] = plain.ToDouble();
    ProductCoreFX::TUnitController::Finalization();
    THotelSetupTX::CacheClear(false);
}
BENCHMARK(BM_DayPricesOfAYearRatio)->Unit(benchmark::kMillisecond)->Iterations(4);

}   // namespace
