// The multi-purpose plan on the 300-room hotel of the large demo database: the in-house
// view of the system date and the arrivals of the next week, each opened into the data
// class's client dataset, against a plain select of the same rows (the row, its room line
// link, the line, the guest address and the room) through the SQLite C API on a
// connection of its own, every value read.
//
// BM_MultiPurposePlanRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", plan CPU time over plain CPU time, and the rows of each side.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// The plan's rows without its columns: in house (status 5), or arriving in the week and
// not yet in house, a main row by its room line.
const char* const PlainSelect =
    "SELECT r.ReferenceNumber, r.GuestNumber, rl.LINENUMBER, r.Status, rl.NumberOfRooms, rl.ArrivalDate, rl.DepartureDate, "
    "r.ArrivalDate, r.DepartureDate, r.Adults, r.Children1, r.Children2, ra.LASTNAME, ra.FIRSTNAME, ro.Number, rt.Type "
    "FROM Reservations r "
    "JOIN ReservationRoomLineXTab rlx ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = r.GuestNumber "
    "JOIN ReservationRoomLine rl ON rl.LINENUMBER = rlx.LINENUMBER "
    "JOIN ReservationAddressXTab rax ON rax.ReferenceNumber = r.ReferenceNumber AND rax.GuestNumber = r.GuestNumber AND rax.AddressTypeNumber = 1 "
    "JOIN ReservationAddress ra ON ra.AddressNumber = rax.AddressNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = rl.BookedTypeNumber "
    "WHERE r.ReferenceNumber > 0 AND (?1 = 1 AND r.Status = 5 OR ?1 = 0 AND r.Status IN (0, 1, 2) AND "
    "CASE WHEN r.GuestNumber = 0 THEN rl.ArrivalDate ELSE r.ArrivalDate END BETWEEN ?2 AND ?3)";

class TPlanDatabase {
public:
    TPlanDatabase()
    {
        VelkadoFX::TUnitController::Initialization();
        HotelSetupRoutines::TUnitController::Initialization();
        CustomerRoutines::TUnitController::Initialization();
        ReservationRoutines::TUnitController::Initialization();
        NumberSeriesRoutines::TUnitController::Initialization();
        FPool = std::make_unique<TBenchmarkPool>([](TDbSession&) {});
        QFile::remove(FPool->FileName());
        if (!QFile::copy(FFixture.FileName(), FPool->FileName()))
            throw std::runtime_error("the demo database could not be copied");
        QFile(FPool->FileName()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ReservationKL::TUnitController::Initialization();
        ReservationTL::TUnitController::Initialization();
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        CustomerFX::TUnitController::Initialization();
        RoomTypeFX::TUnitController::Initialization();
        ReservationFX::TUnitController::Initialization();
    }
    ~TPlanDatabase()
    {
        ReservationFX::TUnitController::Finalization();
        RoomTypeFX::TUnitController::Finalization();
        CustomerFX::TUnitController::Finalization();
        ReservationTL::TUnitController::Finalization();
        THotelSetupTX::CacheClear(false);
    }
    const QString& FileName() const { return FPool->FileName(); }
    QDate Today() const { return FFixture.Options().Today; }

private:
    TDemoFixture FFixture = TDemoFixture::Large();
    std::unique_ptr<TBenchmarkPool> FPool;
};

// Argument 1: the in-house view; 0: the week's arrivals.
void BM_MultiPurposePlanRatio(benchmark::State& state)
{
    const bool inhouse = state.range(0) == 1;
    TPlanDatabase database;
    TSelectMultiPurposeParams params;
    params.HotelCustomerNumber = 1;
    if (inhouse) {
        params.FunctionMode = TMultiPurposeFunctionMode::mpfmInhouse;
        params.ReservationStatusSet = TReservationStatusSet{TReservationStatus::rsInhouse};
    } else {
        params.FunctionMode = TMultiPurposeFunctionMode::mpfmArrival;
        params.ReservationStatusSet =
            TReservationStatusSet{TReservationStatus::rsConfirmed, TReservationStatus::rsProvisional, TReservationStatus::rsGuaranteed};
        params.ArrivalDate = DateTimeFromQDate(database.Today());
        params.ArrivalDateEnd = DateTimeFromQDate(database.Today().addDays(6));
    }
    const QByteArray first = database.Today().toString(QStringLiteral("yyyyMMdd")).toUtf8();
    const QByteArray last = database.Today().addDays(6).toString(QStringLiteral("yyyyMMdd")).toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    int planRows = 0, plainRows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TReservationFX fx;
            fx.SelectForMultiPurposePlan(params);
            fx.Client()->Open();
            planRows = fx.Client()->RecordCount();
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, PlainSelect, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            sqlite3_bind_int(stmt, 1, inhouse ? 1 : 0);
            sqlite3_bind_text(stmt, 2, first.constData(), int(first.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, last.constData(), int(last.size()), SQLITE_STATIC);
            plainRows = 0;
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                                   sqlite3_column_bytes(stmt, c)));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                ++plainRows;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    state.counters["plan_rows"] = planRows;
    state.counters["plain_rows"] = plainRows;
}
BENCHMARK(BM_MultiPurposePlanRatio)->ArgName("Inhouse")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}   // namespace
