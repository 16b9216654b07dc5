// A year of the 300-room demo hotel's hall bookings in the hall occupancy statistics, "Real
// hour" with the day periods: the window runs the hall list and fills its day table and its
// period table; against the bare select of the hall lines through the SQLite C API with
// the hours summed per day and hall in a plain loop.
//
// BM_OccupancyHallYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over the bare side's CPU time.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/conference/OccupancyHall_W10.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QRadioButton>
#include <QTime>
#include <sqlite3.h>

namespace {

constexpr int HalfYear = 182;
constexpr int BenchHotel = 1;

// The hall lines of the hotel's reservations (statuses 0 to 6, every type) in the period,
// no table bookings, of a booked type with a code and of the two resource kinds counted,
// as the hall list selects them.
const QByteArray BareSelect =
    "SELECT l.ConferenceRoomNumber, l.ArrivalDate, l.ArrivalTime, l.DepartureDate, l.DepartureTime "
    "FROM ReservationConferenceLine l "
    "JOIN Reservations r ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = COALESCE(l.GuestNo, 0) "
    "JOIN ReservationMain m ON m.REFERENCENUMBER = l.ReferenceNumber "
    "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
    "WHERE l.ArrivalDate <= ?2 AND l.DepartureDate >= ?1 AND COALESCE(l.TableBooking, 0) = 0 "
    "AND COALESCE(t.Type, '') <> '' AND t.ResourceType IN (0, 1) AND r.Status BETWEEN 0 AND 6 AND m.HOTELNUMBER = ?3 "
    "AND l.ReferenceNumber > 0";

QString Text(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QString::fromUtf8(text) : QString();
}

double TimeOfDay(const QString& ATime)
{
    const QTime time = QTime::fromString(ATime.trimmed(), QStringLiteral("hh:mm"));
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0;
}

void BM_OccupancyHallYearRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "OccupancyHallBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    const QDate from = database.Today().addDays(-HalfYear), to = database.Today().addDays(HalfYear);
    std::unique_ptr<TOccupancyHallForm> form(TFormVelkado::Create<TOccupancyHallForm>(nullptr, QStringLiteral("OccupancyHalls")));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->rbRealHour->setChecked(true);
    form->cbOccupancyPerHour->setChecked(false);
    // The demo's meeting halls are of no resource kind: beside the halls.
    if (!form->cxcbHallRessourceType->isHidden())
        RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, QStringLiteral("0,1"));
    form->cbCourseMainReservation->setCheckState(Qt::PartiallyChecked);
    const BenchSupport::TSqliteDb closer = BenchSupport::OpenReadOnly(database.FileName());
    sqlite3* db = closer.get();
    const QByteArray first = from.toString(QStringLiteral("yyyyMMdd")).toUtf8();
    const QByteArray last = to.toString(QStringLiteral("yyyyMMdd")).toUtf8();
    int days = 0, cells = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->PrepareNew();
            if (!form->DayTable() || form->DayTable()->IsEmpty())
                throw std::runtime_error("the year has no hall bookings");
            days = form->DayTable()->RecordCount();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PreparePeriodSelect(db, BareSelect, first, last, BenchHotel);
            sqlite3_stmt* stmt = statement.get();
            // Hours per day and hall.
            QHash<QString, double> hours;
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const QString hall = Text(stmt, 0);
                const QDate arrival = QDate::fromString(Text(stmt, 1).left(8), QStringLiteral("yyyyMMdd"));
                const QDate departure = QDate::fromString(Text(stmt, 3).left(8), QStringLiteral("yyyyMMdd"));
                const double start = TimeOfDay(Text(stmt, 2)), end = TimeOfDay(Text(stmt, 4));
                for (QDate d = std::max(arrival, from); d <= std::min(departure, to); d = d.addDays(1))
                    hours[d.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(';') + hall] +=
                        24 * ((d == departure ? end : 1.0) - (d == arrival ? start : 0.0));
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            cells = int(hours.size());
        });
    state.counters["days"] = days;
    state.counters["cells"] = cells;
    // Untimed: the tables and the printed report, to compare a run before a change with one after.
    if (!BenchSupport::OutputPath(QStringLiteral("x")).isEmpty()) {
        TppReport* report = form->PrepareNew();
        BenchSupport::WriteRows(*form->DayTable(), BenchSupport::OutputPath(QStringLiteral("hall-days.txt")));
        if (form->PeriodTable())
            BenchSupport::WriteRows(*form->PeriodTable(), BenchSupport::OutputPath(QStringLiteral("hall-periods.txt")));
        BenchSupport::WriteReportPdf(report, BenchSupport::OutputPath(QStringLiteral("hall.pdf")));
    }
    form.reset();
}
BENCHMARK(BM_OccupancyHallYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
