// A year of the 300-room demo hotel in the room occupancy per room and month: the window
// runs the in-house room list of the system date's calendar year and counts its nights and
// stays per room and month into its per-room table; against the room lines of the same
// year read through the SQLite C API with their nights added into a plain array per room
// and month.
//
// BM_OccupancyRoomYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over the bare side's CPU time.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/economy/OccupancyRoom_W10.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <array>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int BenchHotel = 1;
constexpr int MonthsOfYear = 12;

// The room lines of the hotel's reservations (statuses 0 to 6) in house in the year, with a
// room, each once, as the room list reads them.
const QByteArray BareSelect =
    "SELECT rl.RoomNumber, rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms FROM ReservationRoomLine rl "
    "WHERE rl.RoomNumber > 0 AND rl.ArrivalDate <= ?2 AND (rl.DepartureDate > ?1 OR rl.DepartureDate = rl.ArrivalDate) "
    "AND rl.LineNumber IN (SELECT x.LineNumber FROM ReservationRoomLineXTab x JOIN Reservations r ON r.ReferenceNumber = "
    "x.ReferenceNumber AND r.GuestNumber = x.GuestNumber JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "WHERE r.Status BETWEEN 0 AND 6 AND r.ReferenceNumber > 0 AND m.HotelNumber = ?3)";

QDate Date8(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QDate::fromString(QString::fromUtf8(text).left(8), QStringLiteral("yyyyMMdd")) : QDate();
}

void BM_OccupancyRoomYearRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "OccupancyRoomBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    const QDate from(database.Today().year(), 1, 1), to(database.Today().year(), 12, 31);
    std::unique_ptr<TOccupancyRoomFrm> form(TFormVelkado::Create<TOccupancyRoomFrm>(nullptr, QStringLiteral("ReportsOccupancyRoom")));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->bbtnSelectAllTypesClick(true);
    form->cbShowUnallocated->setChecked(false);
    const BenchSupport::TSqliteDb closer = BenchSupport::OpenReadOnly(database.FileName());
    sqlite3* db = closer.get();
    const QByteArray first = from.toString(QStringLiteral("yyyyMMdd")).toUtf8();
    const QByteArray last = to.toString(QStringLiteral("yyyyMMdd")).toUtf8();
    int rooms = 0, nights = 0, bareNights = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->PrepareNew();
            TClientDataSet* table = form->cdsReservations();
            if (!table || table->IsEmpty())
                throw std::runtime_error("the year has no room nights");
            rooms = table->RecordCount();
            nights = 0;
            for (table->First(); !table->Eof(); table->Next())
                nights += table->FieldByName(QStringLiteral("Total"))->AsInteger();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PreparePeriodSelect(db, BareSelect, first, last, BenchHotel);
            sqlite3_stmt* stmt = statement.get();
            // Nights per room (its index in the order met) and month.
            QHash<int, int> index;
            std::vector<std::array<int, MonthsOfYear + 1>> perRoom;
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const int room = sqlite3_column_int(stmt, 0);
                const QDate arrival = Date8(stmt, 1), departure = Date8(stmt, 2);
                const int count = sqlite3_column_int(stmt, 3);
                auto at = index.constFind(room);
                if (at == index.constEnd()) {
                    at = index.insert(room, int(perRoom.size()));
                    perRoom.push_back({});
                }
                std::array<int, MonthsOfYear + 1>& months = perRoom[at.value()];
                const QDate lastNight = to < departure ? to : departure.addDays(-1);
                for (QDate d = std::max(arrival, from); d <= lastNight; d = d.addDays(1)) {
                    months[d.month()] += count;
                    months[0] += count;
                }
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            bareNights = 0;
            for (const auto& months : perRoom)
                bareNights += months[0];
        });
    state.counters["rooms"] = rooms;
    state.counters["nights"] = nights;
    state.counters["bare_nights"] = bareNights;
    // Untimed: the table and the printed report, to compare a run before a change with one after.
    if (!BenchSupport::OutputPath(QStringLiteral("x")).isEmpty()) {
        TppReport* report = form->PrepareNew();
        BenchSupport::WriteRows(*form->cdsReservations(), BenchSupport::OutputPath(QStringLiteral("room-table.txt")));
        BenchSupport::WriteReportPdf(report, BenchSupport::OutputPath(QStringLiteral("room.pdf")));
    }
    form.reset();
}
BENCHMARK(BM_OccupancyRoomYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
