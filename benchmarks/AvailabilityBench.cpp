// The availability engine over a year: CalculateAvailability (per day, every room type,
// the percent and total rows of rooms, beds and both) for the 300-room demo hotel over 365
// days, against the bare select that reads the same room lines, guest links and
// reservations through the SQLite C API on a connection of its own, every value read.
//
// BM_AvailabilityYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", engine CPU time over direct CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/AllotmentFX.h"
#include "Units/availability/db/AllotmentRoutines.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/data/BaseX.h"
#include "Units/data/RDBFX.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/rooms/db/RoomRoutines.h"
#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int Days = 365;

// The lines of the year with their guest link and reservation row, as the vacant-rooms
// procedure reads them.
const QByteArray BareSelect = QByteArray(BenchSupport::AvailabilityLinesSelect) + "ORDER BY rl.LINENUMBER, rlx.GuestNumber";

class TYearDatabase {
public:
    TYearDatabase()
    {
        VelkadoFX::TUnitController::Initialization();
        HotelSetupRoutines::TUnitController::Initialization();
        CustomerRoutines::TUnitController::Initialization();
        ReservationRoutines::TUnitController::Initialization();
        NumberSeriesRoutines::TUnitController::Initialization();
        RoomRoutines::TUnitController::Initialization();
        AvailabilityRoutines::TUnitController::Initialization();
        AllotmentRoutines::TUnitController::Initialization();
        FPool = std::make_unique<TBenchmarkPool>([](TDbSession&) {});
        FPool->ReplaceWithCopyOf(FFixture.FileName());
        RDBFX::TUnitController::Initialization();
        ReservationKL::TUnitController::Initialization();
        ReservationTL::TUnitController::Initialization();
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        // The program's first connection (the database's one-time upgrade checks), untimed.
        TXState::GetDefaultState();
        CustomerFX::TUnitController::Initialization();
        RoomTypeFX::TUnitController::Initialization();
        SegmentFX::TUnitController::Initialization();
        PointOfSalesFX::TUnitController::Initialization();
        RoomTypeRoomTypeXTABFX::TUnitController::Initialization();
        AllotmentFX::TUnitController::Initialization();
        RoomBookingStatusFX::TUnitController::Initialization();
        RoomBookingStatusYieldFX::TUnitController::Initialization();
    }
    ~TYearDatabase()
    {
        RoomBookingStatusYieldFX::TUnitController::Finalization();
        RoomBookingStatusFX::TUnitController::Finalization();
        AllotmentFX::TUnitController::Finalization();
        RoomTypeRoomTypeXTABFX::TUnitController::Finalization();
        PointOfSalesFX::TUnitController::Finalization();
        SegmentFX::TUnitController::Finalization();
        RoomTypeFX::TUnitController::Finalization();
        CustomerFX::TUnitController::Finalization();
        ReservationTL::TUnitController::Finalization();
        THotelSetupTX::CacheClear(false);
        RDBFX::TUnitController::Finalization();
    }
    const QString& FileName() const { return FPool->FileName(); }
    QDate First() const { return FFixture.Options().Today.addDays(-180); }

private:
    TDemoFixture FFixture = TDemoFixture::Large();
    std::unique_ptr<TBenchmarkPool> FPool;
};

void BM_AvailabilityYearRatio(benchmark::State& state)
{
    TYearDatabase database;
    TCalculateAvailabilityRec request;
    request.StartDate = DateTimeFromQDate(database.First());
    request.EndDate = DateTimeFromQDate(database.First().addDays(Days - 1));
    request.HotelNumberCSV = QStringLiteral("1");
    const QByteArray first = database.First().toString(QStringLiteral("yyyyMMdd")).toUtf8();
    const QByteArray last = database.First().addDays(Days - 1).toString(QStringLiteral("yyyyMMdd")).toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    int rows = 0, percentRows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
            if (!engine.CalculateAvailability(request, false))
                throw std::runtime_error("the calculation failed");
            percentRows = engine.OccupancyPercent().RecordCount();
            BenchSupport::WriteRows(engine.OccupancyPercent(), BenchSupport::OutputPath(QStringLiteral("percent.txt")));
            BenchSupport::WriteRows(engine.OccupancyTotal(), BenchSupport::OutputPath(QStringLiteral("total.txt")));
            BenchSupport::WriteRows(engine.OccupancyPlan(), BenchSupport::OutputPath(QStringLiteral("plan.txt")));
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, BareSelect.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            sqlite3_bind_text(stmt, 1, first.constData(), int(first.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, last.constData(), int(last.size()), SQLITE_STATIC);
            rows = BenchSupport::ReadAllRows(db, stmt);
        });
    state.counters["lines"] = rows;
    state.counters["days"] = percentRows;
}
BENCHMARK(BM_AvailabilityYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
