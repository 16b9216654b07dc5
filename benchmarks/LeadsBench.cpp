// The leads engine's rooms mode over twelve days from the system date of the 300-room demo
// hotel (the reservation pass, the blocking lines of each day, the booking status with its
// in-sale prices, the MIS economy and the StatisticLeads log), against the bare statement
// of its reservation pass (the rows SelectForLeads gives) through the SQLite C API.
//
// BM_LeadsRoomsTwelveDaysRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", engine CPU time over the bare statement's CPU time.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/reports/management/LeadsComponent.h"
#include "Units/reservations/RoomTypeFX.h"

#include <QApplication>
#include <sqlite3.h>

namespace {

constexpr int RunDays = 12;
constexpr int BenchHotel = 1;

// SelectForLeads of one hotel with every owner state and room type, as the engine runs it.
const QByteArray BareSelect =
    "SELECT r.ReferenceNumber, r.GuestNumber, r.Status, r.ArrivalDate, r.ArrivalTime, r.DepartureDate, r.DepartureTime, "
    "r.Adults, r.Children1, r.Children2, rl.NumberOfRooms, rl.ArrivalDate, rl.ArrivalTime, rl.DepartureDate, "
    "rl.DepartureTime, rl.Adults, rl.Children1, rl.Children2, rl.LINENUMBER, m.HOTELNUMBER, "
    "(SELECT COUNT(*) FROM ReservationRoomlineXtab lrx WHERE lrx.LINENUMBER = rl.LINENUMBER) AS LinkedRes "
    "FROM Reservations r "
    "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
    "JOIN ReservationRoomlineXtab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
    "JOIN ReservationRoomline rl ON rl.LINENUMBER = x.LINENUMBER AND rl.NumberOfRooms > 0 "
    "WHERE r.ReferenceNumber > 0 "
    "AND ((r.GuestNumber > 0 AND r.ArrivalDate <= ?2) OR (r.GuestNumber = 0 AND rl.ArrivalDate <= ?2)) "
    "AND ((r.GuestNumber > 0 AND r.DepartureDate >= ?1) OR (r.GuestNumber = 0 AND rl.DepartureDate >= ?1)) "
    "AND r.Status IN (0, 1, 2, 3, 4, 5, 7, 8) AND m.HOTELNUMBER = ?3";

void BM_LeadsRoomsTwelveDaysRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "LeadsBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    AvailabilityRoutines::TUnitController::Initialization();
    TReportBenchDatabase database;
    RoomTypeFX::TUnitController::Initialization();
    const QDate from = database.Today();
    const BenchSupport::TSqliteDb closer = BenchSupport::OpenReadOnly(database.FileName());
    sqlite3* db = closer.get();
    const QByteArray first = from.toString(QStringLiteral("yyyyMMdd")).toUtf8();
    const QByteArray last = from.addDays(RunDays - 1).toString(QStringLiteral("yyyyMMdd")).toUtf8();
    int figures = 0, rows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TLeadsComponent leads;
            TClientDataSet plan;
            leads.SetWeekPlanType(TWeekPlanType::wptRooms);
            leads.SetNumberOfDays(RunDays);
            leads.SetHotelNumber(BenchHotel);
            leads.SetupClientDataSet(plan);
            leads.SetRunDate(DateTimeFromQDate(from));
            if (!leads.DoTheCalc())
                throw std::runtime_error(leads.LastError().toStdString());
            figures = 0;
            for (plan.First(); !plan.Eof(); plan.Next())
                for (int d = 1; d <= RunDays; ++d)
                    figures += !plan.FieldByName(QStringLiteral("RoomsDay%1").arg(d))->IsNull();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PreparePeriodSelect(db, BareSelect, first, last, BenchHotel);
            sqlite3_stmt* stmt = statement.get();
            rows = BenchSupport::ReadAllRows(db, stmt);
        });
    state.counters["figures"] = figures;
    state.counters["rows"] = rows;
    RoomTypeFX::TUnitController::Finalization();
}
BENCHMARK(BM_LeadsRoomsTwelveDaysRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
