// The ZORP partner export for a month (the system date's) of the 300-room hotel of the large
// demo database: TZORP::GetZORPDataSet, which opens the database's ZORP routine, prices every
// night by its product through ProductPricesDay (prepared once per run) and adds the guest's
// extras per date; against the same rows and values made by hand: the routine's stays (room
// line, guest row and the guest's name) and the extras of the stays' guests per date, each
// one statement through the SQLite C API, every value read, and every night priced through
// ProductPricesDay on one prepared statement, as the export prices it.
//
// BM_ZORPMonthRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// the export's CPU time over the hand-made side's CPU time. The run stops when the two
// sides' rows, room revenue or additional revenue differ. With VELKADO_BENCH_OUT the
// export's rows are written to ZORPMonth.tsv.
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "EngineBench.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/automation/StayDateExports.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "Units/statistics/PartnerExportRoutines.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <QHash>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The routine's stays, one row per guest row and room line, driven from the room lines (no
// index serves their dates; a scan of them beats a walk of every reservation): ?1 the hotel
// customer, ?2 and ?3 the first and last day ("yyyymmdd"), ?4 the guest's address type.
const char* const StaysSelect =
    "SELECT r.ReferenceNumber, r.GuestNumber, rl.ArrivalDate, rl.DepartureDate, rl.BookedTypeNumber, IFNULL(rl.Adults, 0), "
    "IFNULL(rl.Children1, 0), IFNULL(rl.Children2, 0), IFNULL(rl.NumberOfRooms, 0), IFNULL(rl.ProductNumber, 0), "
    "IFNULL(rl.PriceOverwritten, 0), IFNULL(rl.Price, 0), IFNULL(rl.Day2, 0), IFNULL(rl.Day3, 0), IFNULL(rl.Day4, 0), "
    "IFNULL(rl.ProductNumber2, 0), IFNULL(rl.ProductNumber3, 0), IFNULL(rl.ProductNumber4, 0), IFNULL(rl.PriceOverwritten2, 0), "
    "IFNULL(rl.PriceOverwritten3, 0), IFNULL(rl.PriceOverwritten4, 0), IFNULL(rl.FirstPrice2, 0), IFNULL(rl.FirstPrice3, 0), "
    "IFNULL(rl.FirstPrice4, 0), "
    "(SELECT MAX(ra.FirstName) FROM ReservationAddressXTab ax JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "WHERE ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber AND ax.AddressTypeNumber = ?4), "
    "(SELECT MAX(ra.LastName) FROM ReservationAddressXTab ax JOIN ReservationAddress ra ON ra.AddressNumber = ax.AddressNumber "
    "WHERE ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber AND ax.AddressTypeNumber = ?4), "
    "r.MarketSegment "
    "FROM ReservationRoomLine rl CROSS JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber "
    "CROSS JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
    "CROSS JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "WHERE m.HotelNumber IN (SELECT c.HotelNumber FROM Customer c WHERE c.CustomerNumber = ?1) AND r.ReferenceNumber > 0 "
    "AND r.Status NOT IN (7, 8) AND rl.ArrivalDate <= ?3 "
    "AND (rl.DepartureDate > ?2 OR (rl.ArrivalDate = rl.DepartureDate AND rl.DepartureDate >= ?2)) "
    "ORDER BY r.ReferenceNumber, r.GuestNumber, rl.ArrivalDate, rl.LineNumber";
// The extras of those stays' guests per date: the priced arrangement lines with a department
// that are on no room line.
const char* const ExtrasSelect =
    "SELECT x.ReferenceNumber, x.GuestNumber, al.Date, SUM(al.TotalPrice) FROM ArrangementReservationsXtab x "
    "JOIN ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber "
    "WHERE x.ReferenceNumber IN (SELECT r.ReferenceNumber FROM ReservationRoomLine rl "
    "CROSS JOIN ReservationRoomLineXTab rx ON rx.LineNumber = rl.LineNumber "
    "CROSS JOIN Reservations r ON r.ReferenceNumber = rx.ReferenceNumber AND r.GuestNumber = rx.GuestNumber "
    "CROSS JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
    "WHERE m.HotelNumber IN (SELECT c.HotelNumber FROM Customer c WHERE c.CustomerNumber = ?1) AND r.ReferenceNumber > 0 "
    "AND r.Status NOT IN (7, 8) AND rl.ArrivalDate <= ?3 "
    "AND (rl.DepartureDate > ?2 OR (rl.ArrivalDate = rl.DepartureDate AND rl.DepartureDate >= ?2))) "
    "AND al.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab) "
    "AND IFNULL(al.FK_ExDepartment, 0) > 0 AND IFNULL(al.Price, 0) <> 0 "
    "GROUP BY x.ReferenceNumber, x.GuestNumber, al.Date";
// The stays select's columns.
enum {
    sBooking, sGuest, sArrival, sDeparture, sRoomType, sAdults, sChildren1, sChildren2, sRooms, sProduct, sHandSet, sPrice, sDay2,
    sProduct2 = 15, sHandSet2 = 18, sFirstPrice2 = 21, sFirstName = 24, sColumns = 27
};

TDateTime Day8(sqlite3_stmt* AStmt, int AColumn)
{
    return DateTimeFromQDate(QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn))),
                                               S("yyyyMMdd")));
}

// A night's room revenue of the current stay row, as the export prices it: the hand-set
// price of the night's product, or ProductPricesDay over the product's span.
Currency NightRevenue(sqlite3_stmt* AStay, TExtStoredProc& APrices, TDateTime ADate, int* APricedNights)
{
    const TDateTime arrival = Day8(AStay, sArrival), departure = Day8(AStay, sDeparture);
    const int day2 = sqlite3_column_int(AStay, sDay2), day3 = sqlite3_column_int(AStay, sDay2 + 1),
              day4 = sqlite3_column_int(AStay, sDay2 + 2);
    const int product = PartnerExportRoutines::StayDateProduct(day2, day3, day4, arrival, ADate);
    const int rooms = sqlite3_column_int(AStay, sRooms);
    const int at = product - 2;
    if (sqlite3_column_int(AStay, product == 1 ? sHandSet : sHandSet2 + at) != 0)
        return Currency(sqlite3_column_double(AStay, product == 1 ? sPrice : sFirstPrice2 + at)) * rooms;
    const auto night = [&](int ANight) { return IncDay(arrival, ANight - 1); };
    TDateTime from = arrival, to = departure;
    if (product == 1)
        to = day2 + day3 + day4 < 1 ? departure : night(day2);
    else if (product == 2)
        from = night(day2), to = day3 == 0 ? departure : night(day3);
    else if (product == 3)
        from = night(day3), to = day4 == 0 ? departure : night(day4);
    else
        from = night(day4);
    if (ADate.Value() < from.Value() || ADate.Value() > to.Value())
        return Currency();
    APrices.ParamByName(S("ArrivalDate")).SetAsSQLTimeStamp(from);
    APrices.ParamByName(S("DepartureDate")).SetAsSQLTimeStamp(to);
    APrices.ParamByName(S("PriceDate")).SetAsSQLTimeStamp(ADate);
    APrices.ParamByName(S("NumberOfRooms")).SetAsInteger(rooms);
    APrices.ParamByName(S("OldProductNumber")).SetAsInteger(sqlite3_column_int(AStay, product == 1 ? sProduct : sProduct2 + at));
    APrices.ParamByName(S("OldRoomTypeNumber")).SetAsInteger(sqlite3_column_int(AStay, sRoomType));
    APrices.ParamByName(S("AdultPax")).SetAsInteger(sqlite3_column_int(AStay, sAdults));
    APrices.ParamByName(S("Child1Pax")).SetAsInteger(sqlite3_column_int(AStay, sChildren1));
    APrices.ParamByName(S("Child2Pax")).SetAsInteger(sqlite3_column_int(AStay, sChildren2));
    APrices.ParamByName(S("AGetPackage")).SetAsBoolean(false);
    APrices.ExecProc();
    const Currency price = GetParamAsCurrency(APrices.ParamByName(S("Addon"))) + GetParamAsCurrency(APrices.ParamByName(S("CalcPriceDay")));
    APrices.Close();
    ++*APricedNights;
    return price;
}

void BindPeriod(sqlite3* ADb, sqlite3_stmt* AStmt, int ACustomer, const QByteArray& AFirst, const QByteArray& ALast)
{
    if (sqlite3_bind_int(AStmt, 1, ACustomer) != SQLITE_OK ||
        sqlite3_bind_text(AStmt, 2, AFirst.constData(), int(AFirst.size()), SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_bind_text(AStmt, 3, ALast.constData(), int(ALast.size()), SQLITE_STATIC) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
}

void BM_ZORPMonthRatio(benchmark::State& state)
{
    TEngineBench bench(UnitTable::TLayer::Statistics, TEngineBench::TDemo::Large);
    const TDemoFixture& fixture = bench.Fixture();

    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const int customer = demo.Hotel.Customer;
    const BenchSupport::TPeriod month = BenchSupport::CalendarMonth(fixture.Options().Today);
    const TDateTime first = DateTimeFromQDate(month.First), last = DateTimeFromQDate(month.Last);
    const QByteArray first8 = month.First8(), last8 = month.Last8();

    // The engine's connection is made (file check, start-up repairs) before timing, as the
    // hand-made side's database is opened before it: the export runs on a connection the
    // program already has.
    { const TReservationFX connected; }

    int rows = 0, bareRows = 0, pricedNights = 0;
    Currency exportRoom, exportExtra, bareRoom, bareExtra;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TReservationFX fx;
            TZORP zorp;
            zorp.GetZORPDataSet(&fx, customer, first, last);
            TBasicClient* set = fx.Client();
            rows = set->RecordCount();
            exportRoom = exportExtra = Currency(0);
            for (set->First(); !set->Eof(); set->Next()) {
                exportRoom += set->FieldByName(S("TotalRoomRevenue"))->AsCurrency();
                exportExtra += set->FieldByName(S("TotalAdditionalRevenue"))->AsCurrency();
            }
            BenchSupport::WriteRows(*set, BenchSupport::OutputPath(S("ZORPMonth.tsv")));
        },
        [&] {
            // The extras by guest row and "yyyymmdd" date.
            QHash<QString, Currency> extras;
            {
                const BenchSupport::TSqliteStatement read = BenchSupport::Prepare(db, ExtrasSelect);
                BindPeriod(db, read.get(), customer, first8, last8);
                int rc;
                while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
                    extras.insert(QStringLiteral("%1/%2/%3")
                                      .arg(sqlite3_column_int(read.get(), 0))
                                      .arg(sqlite3_column_int(read.get(), 1))
                                      .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 2)))),
                                  Currency(sqlite3_column_double(read.get(), 3)));
                if (rc != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(db));
            }
            const BenchSupport::TSqliteStatement stays = BenchSupport::Prepare(db, StaysSelect);
            sqlite3_stmt* stay = stays.get();
            BindPeriod(db, stay, customer, first8, last8);
            if (sqlite3_bind_int(stay, 4, static_cast<int>(TAddressType::atGuest)) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            TExtStoredProc prices(nullptr, S("ProductPricesDay"), TXState::GetDefaultState(), true);
            bareRows = pricedNights = 0;
            bareRoom = bareExtra = Currency(0);
            int rc;
            while ((rc = sqlite3_step(stay)) == SQLITE_ROW) {
                ++bareRows;
                for (int c = sFirstName; c < sColumns; ++c)
                    if (sqlite3_column_type(stay, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stay, c))));
                const QString guest = QStringLiteral("%1/%2/").arg(sqlite3_column_int(stay, sBooking)).arg(sqlite3_column_int(stay, sGuest));
                const TDateTime departure = Day8(stay, sDeparture);
                for (TDateTime night = Day8(stay, sArrival); night.Value() < departure.Value(); night = IncDay(night)) {
                    bareRoom += NightRevenue(stay, prices, night, &pricedNights);
                    bareExtra += extras.value(guest + FormatDateTime(S("yyyymmdd"), night));
                }
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    if (rows != bareRows || exportRoom != bareRoom || exportExtra != bareExtra)
        throw std::runtime_error("the export and the hand-made side differ");
    state.counters["rows"] = rows;
    state.counters["priced_nights"] = pricedNights;
    state.counters["export_room_revenue"] = exportRoom.ToDouble();
    state.counters["export_additional_revenue"] = exportExtra.ToDouble();
}
BENCHMARK(BM_ZORPMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
