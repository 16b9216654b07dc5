// A year of booking status for the 300-room demo hotel, every room type checked: the window
// builds its day table (the availability call, the allotments, the split) and its run-time
// columns; against the same GenerateAvailability call through the availability data class
// alone, every row read.
//
// BM_BookingStatusYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over the calls' CPU time.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/data/BasicClient.h"
#include "Units/availability/db/AllotmentRoutines.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/management/BookingStatusForm.h"
#include "Units/reservations/RoomTypeFX.h"

#include <QApplication>
#include <QRadioButton>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int HalfYear = 182;

void BM_BookingStatusYearRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "BookingStatusBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    AvailabilityRoutines::TUnitController::Initialization();
    AllotmentRoutines::TUnitController::Initialization();
    TReportBenchDatabase database;
    RoomTypeFX::TUnitController::Initialization();
    const QDate from = database.Today().addDays(-HalfYear), to = database.Today().addDays(HalfYear);
    std::unique_ptr<TBookingStatusForm> form(
        TFormVelkado::Create<TBookingStatusForm>(nullptr, TSubReportType::bsBookingStatus, S("ReportsBookingStatus")));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->rbSoldRooms->setChecked(true);
    int days = 0, rows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            if (!form->PrepareNew())
                throw std::runtime_error("the year has no days");
            days = form->DayTable()->RecordCount();
        },
        [&] {
            TRoomBookingStatusFX fx;
            TRoomBookingStatusParams params;
            params.StartDate = DateTimeFromQDate(from);
            params.EndDate = DateTimeFromQDate(to);
            params.HotelNumber = 1;
            params.RoomTypeNumberStr = form->RoomTypesTaken();
            fx.OpenBetweenDates(params);
            rows = 0;
            TDataSet& d = *fx.Client();
            for (d.First(); !d.Eof(); d.Next())
                rows += fx.Properties->SoldRooms() >= 0;
        });
    state.counters["days"] = days;
    state.counters["rows"] = rows;
    BenchSupport::WriteWindowOutput(*form, [&] { return form->DayTable(); }, S("booking-days.txt"), S("booking.pdf"));
    form.reset();
    RoomTypeFX::TUnitController::Finalization();
}
BENCHMARK(BM_BookingStatusYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
