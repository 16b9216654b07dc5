// The arrangement-line query over a month of the 300-room demo hotel: DoIt of the period
// form with the notes (the select with its sub-selects of names, halls and conference
// lines, then the fill with the line and reservation notes), against one hand-written
// select of the same lines with the same columns (the line, its reservation row, ware,
// ware group, department, halls, staff member, the guest's, company's, agency's and
// agent's names, the hall line, the table set-up, the first time of the day and the
// notes) through the SQLite C API, every value read, one row kept per line.
//
// BM_ArrangementQueryMonthRatio runs both in every iteration (see BenchSupport.h) and
// reports "ratio", query CPU time over direct CPU time.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/lists/ArrangementTable.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace {

// The lines of the period's reservation rows of every kind whose status the query takes
// (below cancelled, not tentative), the columns the query's rows carry: a line linked to
// several reservation rows comes once per row, and the first row of a line is kept, as
// the query's fill keeps it. The names are read by one address look-up per kind, the hall
// line by its hall and reservation, the first time of the day from the period's lines
// grouped by reservation row and day.
const QByteArray FairSelect =
    "SELECT al.ArrangementLineNumber, al.Date, al.Time, al.DepartureTime, al.Price, al.TotalPrice, al.Pieces, al.WareText, al.PlaceText, "
    " al.WareNumber, al.PacketItemNumber, al.Priority, al.Note, IFNULL(al.HallNumber, 0), "
    " x.ReferenceNumber, x.GuestNumber, r.Status, r.AltResNo, r.ArrivalDate, r.DepartureDate, "
    " w.PluNumber, w.SortNumber, w.WareName, g.WareGroupNumber, g.SortNumber, g.Text, dep.Name, "
    " h.Number, h.Name, ht.Type, sh.Number, sh.Name, p.UserIdCode, "
    " gu.FirstName, gu.LastName, gu.Phone, gu.Address1, co.LastName, co.AttentionName, ag.LastName, ag.AttentionName, at.LastName, at.AttentionName, "
    " rcl.ReservationConfLineNumber, rcl.TableSetupNote, "
    " CASE WHEN rcl.ReservationConfLineNumber IS NOT NULL THEN IFNULL(rcl.Adults, 0) + IFNULL(rcl.Children1, 0) + IFNULL(rcl.Children2, 0) "
    "      ELSE r.Adults + r.Children1 + r.Children2 END, "
    " tab.Text, ft.FirstTime, n1.Text, n2.Text, n3.Text "
    "FROM ArrangementLines al "
    "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
    "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber AND r.Status < 7 AND r.Status <> 4 "
    "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber AND m.ReservationType IN (0, 1, 2, 3, 4, 5, 6, 7, -1) "
    "LEFT JOIN Ware w ON w.WareNumber = al.WareNumber "
    "LEFT JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
    "LEFT JOIN Departments dep ON dep.PK_Department = al.FK_ExDepartment "
    "LEFT JOIN ConferenceRooms h ON h.ConferenceRoomNumber = al.HallNumber "
    "LEFT JOIN ConferenceRoomTypes ht ON ht.ConferenceRoomTypeNumber = h.ConferenceRoomTypeNumber "
    "LEFT JOIN ConferenceRooms sh ON sh.ConferenceRoomNumber = al.FK_HallNumber "
    "LEFT JOIN Personel p ON p.UserIdNumber = m.StaffID "
    "LEFT JOIN ReservationAddress gu ON gu.AddressNumber = (SELECT a.AddressNumber FROM ReservationAddressXTab a WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 1 LIMIT 1) "
    "LEFT JOIN ReservationAddress co ON co.AddressNumber = (SELECT a.AddressNumber FROM ReservationAddressXTab a WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 2 LIMIT 1) "
    "LEFT JOIN ReservationAddress ag ON ag.AddressNumber = (SELECT a.AddressNumber FROM ReservationAddressXTab a WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 3 LIMIT 1) "
    "LEFT JOIN ReservationAddress at ON at.AddressNumber = (SELECT a.AddressNumber FROM ReservationAddressXTab a WHERE a.ReferenceNumber = x.ReferenceNumber AND a.GuestNumber = 0 AND a.AddressTypeNumber = 4 LIMIT 1) "
    "LEFT JOIN ReservationConferenceLine rcl ON rcl.ReservationConfLineNumber = (SELECT c.ReservationConfLineNumber FROM ReservationConferenceLine c WHERE c.ConferenceRoomNumber = al.HallNumber AND c.ReferenceNumber = x.ReferenceNumber LIMIT 1) "
    "LEFT JOIN ConferenceRoomTables tab ON tab.ConferenceRoomTableNumber = (SELECT c.ConferenceRoomSetupNumber FROM ReservationConferenceLine c WHERE c.ConferenceRoomNumber = al.HallNumber AND c.ReferenceNumber = x.ReferenceNumber AND c.ArrivalDate = al.Date LIMIT 1) "
    "LEFT JOIN (SELECT fx.ReferenceNumber, fx.GuestNumber, fl.Date, MIN(fl.Time) AS FirstTime FROM ArrangementLines fl "
    "           JOIN ArrangementReservationsXtab fx ON fx.ArrangementLineNumber = fl.ArrangementLineNumber "
    "           WHERE fl.Date >= ?1 AND fl.Date <= ?2 GROUP BY fx.ReferenceNumber, fx.GuestNumber, fl.Date) ft "
    "  ON ft.ReferenceNumber = x.ReferenceNumber AND ft.GuestNumber = x.GuestNumber AND ft.Date = al.Date "
    "LEFT JOIN ReservationNotes n1 ON n1.ReferenceNumber = x.ReferenceNumber AND n1.GuestNumber = 0 AND n1.NotePage = 1 "
    "LEFT JOIN ReservationNotes n2 ON n2.ReferenceNumber = x.ReferenceNumber AND n2.GuestNumber = 0 AND n2.NotePage = 2 "
    "LEFT JOIN ReservationNotes n3 ON n3.ReferenceNumber = x.ReferenceNumber AND n3.GuestNumber = 0 AND n3.NotePage = 3 "
    "WHERE al.Date >= ?1 AND al.Date <= ?2 "
    "ORDER BY al.ArrangementLineNumber ";

void BM_ArrangementQueryMonthRatio(benchmark::State& state)
{
    int argc = 1;
    char name[] = "ArrangementQueryBench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    TReportBenchDatabase database;
    const QDate first(database.Today().year(), database.Today().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
    const QByteArray from = first.toString(QStringLiteral("yyyyMMdd")).toUtf8(), to = last.toString(QStringLiteral("yyyyMMdd")).toUtf8();
    int lines = 0, rows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TArrangementQuery query;
            query.SetFromDate(DateTimeFromQDate(first));
            query.SetToDate(DateTimeFromQDate(last));
            for (int kind = 0; kind <= static_cast<int>(TReservationType::rtOther2); ++kind)
                query.ReservationTypes.Include(static_cast<TReservationType>(kind));
            query.DoIt(false);
            lines = query.RecordCount();
            BenchSupport::WriteRows(query, BenchSupport::OutputPath(QStringLiteral("arrangement-query.txt")));
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, FairSelect.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            if (sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            int kept = 0, step = SQLITE_ROW;
            sqlite3_int64 previous = -1;
            while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
                const sqlite3_int64 line = sqlite3_column_int64(stmt, 0);
                if (line == previous)
                    continue;
                previous = line;
                ++kept;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                                                   sqlite3_column_bytes(stmt, c)));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
            }
            if (step != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            rows = kept;
        });
    state.counters["lines"] = lines;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ArrangementQueryMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
