// The owner year statement of the demo chain (three hotels, the first two letting rooms 101
// and 102 for private owners): the window's PrepareNew for the calendar year of the system
// date, the first hotel's two owned rooms, every ware group and ware (the statement's
// postings and its totals per ware, through the database's OwnerYearStatement); against a
// plain select of the same postings through the SQLite C API, every value read.
//
// BM_OwnerYearStatementRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over the direct CPU time.
#include "BenchSignIn.h"
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/dataset/DataSet.h"
#include "Units/economy/TransactionFX.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/economy/OwnerRapport_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The rooms and hotel of the statement.
constexpr int Hotel = 1;
const char* const Rooms = "101,102";

// The postings of the owned rooms of the hotel in the year, with their owner, room and ware:
// the lines noted with the room's number, of the room's own hotel, kept and shown.
const char* const PlainPostings =
    "SELECT c.CustomerNumber, ro.Number, ro.RoomNumber, ro.HotelNumber, c.FirstName, c.LastName, c.Address1, c.Address2, c.Address3, "
    "c.ZipCodeOverwrite, c.CityOverWrite, c.CountryNumber, w.WareNumber, w.WareName, t.DateStamp, t.TextOverwrite, "
    "t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END, t.TransactionNumber "
    "FROM Rooms ro JOIN Customer hc ON hc.HotelNumber = ro.HotelNumber AND hc.CustomerTypeNumber = 7 "
    "JOIN Transactions t ON t.Note = CAST(ro.Number AS TEXT) AND t.HotelCustomerNumber = hc.CustomerNumber "
    "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN Customer c ON c.CustomerNumber = ro.CustomerNumber "
    "WHERE ro.CustomerNumber > 0 AND ro.OwnerSettlementType > 0 AND ro.HotelNumber = ?1 AND ro.Number IN (101, 102) "
    "AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1 AND COALESCE(t.OriginalDate, t.DateStamp) >= ?2 "
    "AND COALESCE(t.OriginalDate, t.DateStamp) < ?3 ORDER BY c.CustomerNumber, ro.Number, t.DateStamp, t.TransactionNumber";

void BM_OwnerYearStatementRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "OwnerStatementBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    UnitTable::TStartedUnits units(UnitTable::TLayer::Gui);
    TDemoOptions options;
    options.Today = TDemoFixture::DefaultToday();
    const TDemoFixture fixture(options);
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();
    SignInManager(fixture, pool.FileName());
    UnitTable::TStartedUnits reports(UnitTable::TLayer::Reports, UnitTable::TLayer::Reports);

    const QDate today = fixture.Options().Today;
    const QDate first(today.year(), 1, 1), last(today.year(), 12, 31);
    std::unique_ptr<TfrmOwnerRapport> form(
        TFormVelkado::Create<TfrmOwnerRapport>(nullptr, S("ReportsOwnerYearStatement"), TSubReportType::srtOwnerYearStatement));
    form->SetFromDate(DateTimeFromQDate(first));
    form->SetToDate(DateTimeFromQDate(last));
    form->SetHotelNumberCSV(QString::number(Hotel));
    form->edRoomNo->setText(S(Rooms));

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);

    int rows = 0, bareRows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            if (!form->PrepareNew())
                throw std::runtime_error("the year has no owner postings");
            rows = form->YearStatement()->ActiveDataset()->RecordCount();
        },
        [&] {
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(db, PlainPostings, -1, &raw, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
            sqlite3_bind_int(stmt.get(), 1, Hotel);
            sqlite3_bind_double(stmt.get(), 2, DateTimeFromQDate(first).Value());
            sqlite3_bind_double(stmt.get(), 3, DateTimeFromQDate(last.addDays(1)).Value());
            const int columns = sqlite3_column_count(stmt.get());
            bareRows = 0;
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
                ++bareRows;
                for (int c = 0; c < columns; ++c)
                    if (sqlite3_column_type(stmt.get(), c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c)),
                                                                   sqlite3_column_bytes(stmt.get(), c)));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(stmt.get(), c));
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    state.counters["rows"] = rows;
    state.counters["bare_rows"] = bareRows;
    form.reset();
}
BENCHMARK(BM_OwnerYearStatementRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
