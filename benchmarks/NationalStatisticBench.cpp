// The Danish national statistics of a month for the 300-room demo hotel: the statistics
// window fills the month's guest list (one row per guest and night) and counts it by
// Denmark's rules (nights, arrivals, purposes, country groups); against the same guest list
// filled and walked once, only its persons summed.
//
// BM_DenmarkMonthRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", the gathering's CPU time over the walk's.
#include "BenchSupport.h"
#include "ReportBenchDatabase.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/lists/HeadLines.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include <QApplication>
#include <QRadioButton>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void BM_DenmarkMonthRatio(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "NationalStatisticBench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TReportBenchDatabase database;
    const QDate first(database.Today().year(), database.Today().month(), 1);
    std::unique_ptr<TStatestik> form(TFormVelkado::Create<TStatestik>(nullptr, S("ReportsStatistic")));
    form->SetFromDate(DateTimeFromQDate(first));
    form->rbDenmark->setChecked(true);
    int nights = 0, walked = 0, rows = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            form->GatherStatistics();
            nights = form->fTotalNights;
            rows = form->QueryReservations->RecordCount();
            if (rows == 0)
                throw std::runtime_error("the month has no guests");
        },
        [&] {
            form->PrepareGuestList();
            TMemQueryTable& list = *form->QueryReservations;
            list.DoIt();
            // The persons once, as the gathering counts them: a named guest of a booking
            // row's line and night is among the row's persons.
            const THeadLines heads(list, S("DateStamp"));
            walked = 0;
            for (list.First(); !list.Eof(); list.Next())
                walked += heads.Counted(S("Pax"));
        });
    if (walked != nights)
        throw std::runtime_error("the walk and the gathering count other nights");
    state.counters["rows"] = rows;
    state.counters["nights"] = nights;
}
BENCHMARK(BM_DenmarkMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
