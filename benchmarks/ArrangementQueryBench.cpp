// The arrangement-line query over a month of the 300-room demo hotel: DoIt of the period
// form with the notes (the select with its sub-selects of names, halls and conference
// lines, then the fill with the line and reservation notes read row by row), against the
// bare line-number select of the same lines (the sub-select that the query's WHERE takes)
// through the SQLite C API.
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

// The lines of the period's reservations of every kind: without ware groups given, the
// query's WHERE keeps every line (lines with ware, and lines without).
const QByteArray BareSelect =
    "SELECT DISTINCT al.ArrangementLineNumber FROM Reservations r "
    "JOIN ArrangementReservationsXtab x ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "JOIN ArrangementLines al ON x.ArrangementLineNumber = al.ArrangementLineNumber AND al.Date >= ?1 AND al.Date <= ?2 "
    "JOIN ReservationMain m ON r.ReferenceNumber = m.ReferenceNumber AND m.ReservationType IN (0, 1, 2, 3, 4, 5, 6, 7, -1) "
    "LEFT JOIN Ware w ON al.WareNumber = w.WareNumber LEFT JOIN WareGroups g ON w.WareGroupNumber = g.WareGroupNumber "
    "LEFT JOIN ConferenceRooms c ON al.HallNumber = c.ConferenceRoomNumber "
    "LEFT JOIN ArrangementRoomXtab ar ON x.ArrangementLineNumber = ar.ArrangementLineNumber";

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
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, BareSelect.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            if (sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_STATIC) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            int count = 0, step = SQLITE_ROW;
            while ((step = sqlite3_step(stmt)) == SQLITE_ROW)
                ++count;
            if (step != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            rows = count;
        });
    state.counters["lines"] = lines;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ArrangementQueryMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
