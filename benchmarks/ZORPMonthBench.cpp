// The ZORP partner export for a month (the system date's) of the 300-room hotel of the large
// demo database: TZORP::GetZORPDataSet, which opens the database's ZORP routine, prices every
// night by its product through ProductPricesDay (prepared once per run) and adds the guest's
// extras per date; against ProductPricesDay alone on one prepared statement, called as often
// as the export priced a night, with each stay's own party, room type and product.
//
// BM_ZORPMonthRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// the export's CPU time over the bare price calls' CPU time.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/automation/StayDateExports.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// One night the export priced through the procedure: the stay's span and party.
struct TPricedNight {
    TDateTime Arrival, Departure, Night;
    int Rooms = 0, Product = 0, RoomType = 0, Adults = 0, Children1 = 0, Children2 = 0;
};

void BM_ZORPMonthRatio(benchmark::State& state)
{
    UnitTable::TStartedUnits units(UnitTable::TLayer::Statistics);
    const TDemoFixture fixture = TDemoFixture::Large();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    THotelSetupTX::CacheClear(false);
    THotelSetupTX::SystemDateReload();

    int customer = 0;
    {
        const BenchSupport::TSqliteDb opened = BenchSupport::OpenReadOnly(pool.FileName());
        customer = BenchSupport::BiggestHotel(opened.get()).Customer;
    }
    const QDate today = fixture.Options().Today;
    const TDateTime first = DateTimeFromQDate(QDate(today.year(), today.month(), 1));
    const TDateTime last = DateTimeFromQDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));

    // The nights the export prices through the procedure: those of stays of one product
    // without a hand-set price (the demo's stays keep one product).
    std::vector<TPricedNight> nights;
    {
        TReservationFX fx;
        TZORP zorp;
        zorp.GetZORPDataSet(&fx, customer, first, last);
        TBasicClient* rows = fx.Client();
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const auto integer = [&](const char* AName) { return rows->FieldByName(S(AName))->AsInteger(); };
            if (rows->FieldByName(S("PriceOverwritten"))->AsBoolean() || integer("Day2") + integer("Day3") + integer("Day4") > 0)
                continue;
            const TDateTime arrival = DateOf(rows->FieldByName(S("ArrivalDate"))->AsDateTime());
            const TDateTime departure = DateOf(rows->FieldByName(S("DepartureDate"))->AsDateTime());
            for (TDateTime night = arrival; night.Value() < departure.Value(); night = IncDay(night))
                nights.push_back({arrival, departure, night, integer("NumberOfRooms"), integer("ProductNumber"), integer("BookedTypeNumber"),
                                  integer("Adults"), integer("Children1"), integer("Children2")});
        }
    }
    if (nights.empty())
        throw std::runtime_error("the month has no priced nights");

    int rows = 0;
    Currency exportTotal, bareTotal;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TReservationFX fx;
            TZORP zorp;
            zorp.GetZORPDataSet(&fx, customer, first, last);
            TBasicClient* set = fx.Client();
            rows = set->RecordCount();
            exportTotal = Currency(0);
            for (set->First(); !set->Eof(); set->Next())
                exportTotal += set->FieldByName(S("TotalRoomRevenue"))->AsCurrency();
        },
        [&] {
            TExtStoredProc prices(nullptr, S("ProductPricesDay"), TXState::GetDefaultState(), true);
            bareTotal = Currency(0);
            for (const TPricedNight& n : nights) {
                prices.ParamByName(S("ArrivalDate")).SetAsSQLTimeStamp(n.Arrival);
                prices.ParamByName(S("DepartureDate")).SetAsSQLTimeStamp(n.Departure);
                prices.ParamByName(S("PriceDate")).SetAsSQLTimeStamp(n.Night);
                prices.ParamByName(S("NumberOfRooms")).SetAsInteger(n.Rooms);
                prices.ParamByName(S("OldProductNumber")).SetAsInteger(n.Product);
                prices.ParamByName(S("OldRoomTypeNumber")).SetAsInteger(n.RoomType);
                prices.ParamByName(S("AdultPax")).SetAsInteger(n.Adults);
                prices.ParamByName(S("Child1Pax")).SetAsInteger(n.Children1);
                prices.ParamByName(S("Child2Pax")).SetAsInteger(n.Children2);
                prices.ParamByName(S("AGetPackage")).SetAsBoolean(false);
                prices.ExecProc();
                bareTotal += GetParamAsCurrency(prices.ParamByName(S("Addon"))) + GetParamAsCurrency(prices.ParamByName(S("CalcPriceDay")));
                prices.Close();
            }
        });
    state.counters["rows"] = rows;
    state.counters["priced_nights"] = double(nights.size());
    state.counters["export_room_revenue"] = exportTotal.ToDouble();
    state.counters["bare_room_revenue"] = bareTotal.ToDouble();
}
BENCHMARK(BM_ZORPMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
