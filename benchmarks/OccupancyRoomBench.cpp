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
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int BenchHotel = 1;
constexpr int MonthsOfYear = 12;

// The room lines of the hotel's reservations (statuses 0 to 6) in house in the year, with a
// room, each once, as the room list reads them, with the room's shown number that the table
// prints.
const QByteArray BareSelect =
    "SELECT rl.RoomNumber, rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms, ro.Number FROM ReservationRoomLine rl "
    "JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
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
    int rooms = 0, nights = 0, stays = 0, bareNights = 0, bareStays = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->PrepareNew();
            TClientDataSet* table = form->cdsReservations();
            if (!table || table->IsEmpty())
                throw std::runtime_error("the year has no room nights");
            rooms = table->RecordCount();
            nights = stays = 0;
            for (table->First(); !table->Eof(); table->Next()) {
                nights += table->FieldByName(QStringLiteral("Total"))->AsInteger();
                stays += table->FieldByName(QStringLiteral("TotalStayCount"))->AsInteger();
            }
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PreparePeriodSelect(db, BareSelect, first, last, BenchHotel);
            sqlite3_stmt* stmt = statement.get();
            // Per room (its index in the order met): its shown number and sort key, and per
            // month (0: the year) the nights, the stays begun or carried into it, their length
            // and the occupancy, as the table prints them.
            struct TRoomMonths {
                QString Number;
                int Sort = 0;
                std::array<int, MonthsOfYear + 1> Nights{}, Stays{}, Length{}, Percent{};
            };
            QHash<int, int> index;
            std::vector<TRoomMonths> perRoom;
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const int room = sqlite3_column_int(stmt, 0);
                const QDate arrival = Date8(stmt, 1), departure = Date8(stmt, 2);
                const int count = sqlite3_column_int(stmt, 3);
                auto at = index.constFind(room);
                if (at == index.constEnd()) {
                    at = index.insert(room, int(perRoom.size()));
                    TRoomMonths& added = perRoom.emplace_back();
                    added.Number = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)));
                    added.Sort = added.Number.trimmed().toInt();
                }
                TRoomMonths& months = perRoom[at.value()];
                const QDate lastNight = to < departure ? to : departure.addDays(-1);
                int previousMonth = 0;
                for (QDate d = std::max(arrival, from); d <= lastNight; d = d.addDays(1)) {
                    months.Nights[d.month()] += count;
                    months.Nights[0] += count;
                    if (d.month() != previousMonth)
                        months.Stays[d.month()] += count;
                    previousMonth = d.month();
                }
                if (previousMonth != 0)
                    months.Stays[0] += count;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            bareNights = bareStays = 0;
            for (TRoomMonths& months : perRoom) {
                for (int m = 0; m <= MonthsOfYear; ++m) {
                    const int days = m == 0 ? from.daysInYear() : QDate(from.year(), m, 1).daysInMonth();
                    months.Length[m] = months.Stays[m] < 1 ? 0 : int(std::lround(double(months.Nights[m]) / months.Stays[m]));
                    months.Percent[m] = int(std::lround(double(months.Nights[m]) / days * 100));
                }
                bareNights += months.Nights[0];
                bareStays += months.Stays[0];
            }
        });
    state.counters["rooms"] = rooms;
    state.counters["nights"] = nights;
    state.counters["bare_nights"] = bareNights;
    state.counters["stays"] = stays;
    state.counters["bare_stays"] = bareStays;
    if (nights != bareNights || stays != bareStays)
        state.SkipWithError("the window's nights or stays differ from the bare count");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->cdsReservations(); }, QStringLiteral("room-table.txt"), QStringLiteral("room.pdf"));
    form.reset();
}
BENCHMARK(BM_OccupancyRoomYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
