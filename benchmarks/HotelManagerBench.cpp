// The hotel manager's figures of the system date for the 300-room demo hotel with all six
// room-type sections checked: the window's CollectFigures (the segment and key-figure
// procedures, the availability engine over the five periods read three times each, the 22
// section calls, the room counts and captions); against the bare selects of the same MIS
// rows and room lines of the run date's year through the SQLite C API, every value read.
//
// BM_HotelManagerAllSectionsRatio runs both in every iteration (see BenchSupport.h) and
// reports "ratio", window CPU time over the selects' CPU time.
#include "BenchSignIn.h"
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/management/HotelManagerForm.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "Units/statistics/MISTableFX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <QApplication>
#include <memory>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The room rows of the management table in the year, with what the segment and key-figure
// procedures sum.
const char* const MisSelect =
    "SELECT SegmentNumber, DateStamp, RoomTypeNumber, HotelCustomerNumber, ActualNumberOfRooms, BookedNumberOfRooms, "
    "ActualAdult, BookedAdult, ActualChildren1, BookedChildren1, ActualChildren2, BookedChildren2, ActualPrice, BookedPrice, "
    "ActualVatOfPrice, BookedVatOfPrice, ActualPackage, BookedPackage, ProductNumber, OwnerReservation, WareType "
    "FROM MISTable WHERE DateStamp BETWEEN ?1 AND ?2 AND ValueType = 1";

// The room lines touching the year with their guest link, reservation row, head, room and
// booked type.
const char* const LineSelect =
    "SELECT rl.LINENUMBER, rlx.ReferenceNumber, rl.NumberOfRooms, rl.ArrivalDate, rl.DepartureDate, r.Status, "
    "rl.BookedTypeNumber, ro.RoomTypeNumber, ro.ParentRoomNumber, bt.ParentRoomTypeNumber, rm.ReservationType, rl.Adults, "
    "rl.Children1, rl.Children2, rl.ProductNumber, ro.CustomerNumber "
    "FROM ReservationRoomLine rl "
    "JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
    "JOIN ReservationMain rm ON rm.REFERENCENUMBER = rlx.ReferenceNumber "
    "LEFT JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
    "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
    "LEFT JOIN RoomTypes bt ON bt.RoomTypeNumber = rl.BookedTypeNumber "
    "WHERE rlx.ReferenceNumber > 0 AND rl.ArrivalDate <= ?2 AND rl.DepartureDate >= ?1 AND rm.HOTELNUMBER = 1 "
    "ORDER BY rl.LINENUMBER, rlx.GuestNumber";

int RunSelect(sqlite3* ADb, const char* ASql, const QByteArray& AFirst, const QByteArray& ALast)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(ADb, ASql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
    if (sqlite3_bind_text(stmt, 1, AFirst.constData(), int(AFirst.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_text(stmt, 2, ALast.constData(), int(ALast.size()), SQLITE_STATIC) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
    return BenchSupport::ReadAllRows(ADb, stmt);
}

void BM_HotelManagerAllSectionsRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "HotelManagerBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // As the program starts: the engine's routines before the first connection, the
    // report windows' units once someone is signed in.
    UnitTable::TStartedUnits units(UnitTable::TLayer::Gui);
    const TDemoFixture fixture = TDemoFixture::Large();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();
    SignInManager(fixture, pool.FileName());
    UnitTable::TStartedUnits reports(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);

    const QDate run = fixture.Options().Today;
    std::unique_ptr<THotelManagerForm> form(TFormVelkado::Create<THotelManagerForm>(nullptr, S("ReportsHotelManager")));
    form->SetFromDate(DateTimeFromQDate(run));
    form->SetToDate(DateTimeFromQDate(run));
    form->SectionsAllOrNone(true);

    const QByteArray first = QDate(run.year(), 1, 1).toString(S("yyyyMMdd")).toUtf8();
    const QByteArray last = QDate(run.year(), 12, 31).toString(S("yyyyMMdd")).toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);

    int segments = 0, sectionRows = 0, misRows = 0, lineRows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->CollectFigures();
            segments = form->MISFX()->Client()->RecordCount();
            sectionRows = 0;
            for (int kind = THotelManagerForm::skArriving; kind <= THotelManagerForm::skEarlyDep; ++kind)
                sectionRows += form->SectionSet(kind)->RecordCount();
            if (form->ResFX()->Client()->RecordCount() != 1)
                throw std::runtime_error("the key-figure line is missing");
        },
        [&] {
            misRows = RunSelect(db, MisSelect, first, last);
            lineRows = RunSelect(db, LineSelect, first, last);
        });
    state.counters["segments"] = segments;
    state.counters["section_rows"] = sectionRows;
    state.counters["mis_rows"] = misRows;
    state.counters["line_rows"] = lineRows;
    form.reset();
}
BENCHMARK(BM_HotelManagerAllSectionsRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
