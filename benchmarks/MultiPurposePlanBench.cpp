// The multi-purpose plan on the 300-room hotel of the large demo database: the in-house
// view of the system date opened into the data class's client dataset, against a plain
// select of the same rows (the row, its room line link, the line, the guest address, the
// room and its type) through the SQLite C API on a connection of its own, every value
// read. The plan's correlated columns find their rows through the schema's secondary
// indexes, chosen by the planner's statistics: Upgraded:0 is the database as the demo
// generator makes it (indexes and statistics); Upgraded:1 is one made by an earlier
// version, without either, which the program's first connection brings up to the schema.
//
// BM_MultiPurposePlanRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", plan CPU time over plain CPU time, and the rows of each side.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// The plan's rows without its columns: in house (status 5).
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
    "WHERE r.ReferenceNumber > 0 AND r.Status = 5";

class TPlanDatabase {
public:
    explicit TPlanDatabase(bool AUpgraded)
    {
        VelkadoFX::TUnitController::Initialization();
        HotelSetupRoutines::TUnitController::Initialization();
        CustomerRoutines::TUnitController::Initialization();
        ReservationRoutines::TUnitController::Initialization();
        NumberSeriesRoutines::TUnitController::Initialization();
        FPool = std::make_unique<TBenchmarkPool>([](TDbSession&) {});
        FPool->ReplaceWithCopyOf(FFixture.FileName());
        if (AUpgraded)
            RemoveIndexesAndStatistics(FPool->FileName());
        ReservationKL::TUnitController::Initialization();
        ReservationTL::TUnitController::Initialization();
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        // The program's first connection, which brings an earlier database up to the schema
        // (its indexes, statistics and Booleans) once, is made here, untimed: the settings'
        // reading above does not make it, and the first timed open of the plan did.
        TXState::GetDefaultState();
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

private:
    // The file as an earlier version made it; the pool connects to it later.
    static void RemoveIndexesAndStatistics(const QString& AFileName)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(AFileName.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the database could not be opened");
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
        QByteArray sql = "DROP TABLE sqlite_stat1;";
        for (const TDbIndexDefinition& index : TSchemaDDL::SecondaryIndexes())
            sql += "DROP INDEX \"" + index.Name.toUtf8() + "\";";
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }

    TDemoFixture FFixture = TDemoFixture::Large();
    std::unique_ptr<TBenchmarkPool> FPool;
};

void BM_MultiPurposePlanRatio(benchmark::State& state)
{
    TPlanDatabase database(state.range(0) == 1);
    TSelectMultiPurposeParams params;
    params.HotelCustomerNumber = 1;
    params.FunctionMode = TMultiPurposeFunctionMode::mpfmInhouse;
    params.ReservationStatusSet = TReservationStatusSet{TReservationStatus::rsInhouse};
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
            BenchSupport::WriteRows(*fx.Client(), BenchSupport::OutputPath(QStringLiteral("plan-%1.txt").arg(state.range(0))));
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, PlainSelect, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            plainRows = BenchSupport::ReadAllRows(db, stmt);
        });
    state.counters["plan_rows"] = planRows;
    state.counters["plain_rows"] = plainRows;
}
BENCHMARK(BM_MultiPurposePlanRatio)->ArgName("Upgraded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}   // namespace
