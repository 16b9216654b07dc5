// The hall pax of the system date's calendar year for the 300-room hotel of the large demo
// database, every hall type, adults and both kinds of children counted, weekends in bold: the
// window's PrepareNew (the MIS select of the halls' and day meetings' persons per day, each
// row added into the 31-by-12 grid) and the report run and written as PDF; against one
// hand-written select of the same sums per month and day through the SQLite C API, added into
// a plain grid and laid out with the day and month totals on a page made by hand and written by
// the same PDF device as the window's.
//
// BM_HallPaxYearRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// window CPU time over direct CPU time. The run stops when the two grids' totals differ. With
// VELKADO_BENCH_OUT the window's grid (hall-pax.txt) and its PDF (hall-pax.pdf) are written
// there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/economy/HallPax_W10.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLocale>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Days = THallPaxReport::Days;
constexpr int Months = THallPaxReport::Months;

// The persons of the halls (2) and day meetings (3) of the hotel customer ?3 from day ?1 to
// ?2 ("yyyymmdd") per month and day, adults and the two kinds of children, booked and actual,
// in the hotel's hall types.
const QByteArray DirectSelect =
    "SELECT CAST(substr(DateStamp, 5, 2) AS INTEGER), CAST(substr(DateStamp, 7, 2) AS INTEGER), "
    "SUM(IFNULL(ActualAdult, 0)) + SUM(IFNULL(BookedAdult, 0)), SUM(IFNULL(ActualChildren1, 0)) + SUM(IFNULL(BookedChildren1, 0)), "
    "SUM(IFNULL(ActualChildren2, 0)) + SUM(IFNULL(BookedChildren2, 0)) FROM MISTable "
    "WHERE DateStamp BETWEEN ?1 AND ?2 AND HotelCustomerNumber = ?3 AND ValueType IN (2, 3) "
    "AND RoomTypeNumber IN (SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes) "
    "GROUP BY substr(DateStamp, 5, 2), substr(DateStamp, 7, 2)";

struct TDrawn {
    long long Persons = 0;
    int Pages = 0;
};

// The grid laid out on A4 landscape as the report lays it out: the month captions, a row per
// day with its twelve cells (blank when zero, bold on a weekend day) and its total, and the
// months' totals, published through ADevice (the window's kind of PDF device, so that the two
// sides differ only in what comes before it); the grid's total and the pages.
TDrawn DrawDirect(sqlite3_stmt* AStatement, int AYear, TppPDFDevice& ADevice)
{
    std::array<std::array<int, Months + 1>, Days + 1> grid{};   // [day][month], 0: totals
    int rc;
    while ((rc = sqlite3_step(AStatement)) == SQLITE_ROW) {
        const int month = sqlite3_column_int(AStatement, 0), day = sqlite3_column_int(AStatement, 1);
        const int persons = sqlite3_column_int(AStatement, 2) + sqlite3_column_int(AStatement, 3) + sqlite3_column_int(AStatement, 4);
        if (month < 1 || month > Months || day < 1 || day > Days)
            continue;
        grid[std::size_t(day)][std::size_t(month)] += persons;
        grid[std::size_t(day)][0] += persons;
        grid[0][std::size_t(month)] += persons;
        grid[0][0] += persons;
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error("the direct select failed");

    constexpr double kLine = 4.2, kLeft = 10, kTop = 10 + 22, kDay = 14, kMonth = 19, kTotal = 22;
    TppFont plain, bold;
    plain.Size = bold.Size = 8;
    bold.Bold = true;
    BenchSupport::THandMadePages pages(297, 210);
    pages.NewPage();
    const auto text = [&](double x, double y, double w, const QString& s, bool right, bool strong) {
        BenchSupport::AddText(pages.Page(), QRectF(kLeft + x, y, w, kLine), s, strong ? bold : plain, BenchSupport::ColumnAlignment(right));
    };
    const auto monthLeft = [](int AMonth) { return kDay + kMonth * (AMonth - 1); };
    const double totalLeft = kDay + kMonth * Months;
    double y = kTop;
    text(0, y, kDay, S("Day"), false, true);
    for (int m = 1; m <= Months; ++m)
        text(monthLeft(m), y, kMonth, QLocale::c().standaloneMonthName(m), true, true);
    text(totalLeft, y, kTotal, S("Total"), true, true);
    y += kLine + 1.5;
    for (int day = 1; day <= Days; ++day) {
        text(0, y, kDay, QString::number(day), false, false);
        for (int m = 1; m <= Months; ++m) {
            const int persons = grid[std::size_t(day)][std::size_t(m)];
            const QDate date(AYear, m, day);
            const bool weekend = date.isValid() && date.dayOfWeek() >= Qt::Saturday;
            text(monthLeft(m), y, kMonth, persons == 0 ? QString() : QString::number(persons), true, weekend);
        }
        text(totalLeft, y, kTotal, QString::number(grid[std::size_t(day)][0]), true, false);
        y += kLine;
    }
    text(0, y + 1, kDay, S("Total"), false, true);
    for (int m = 1; m <= Months; ++m)
        text(monthLeft(m), y + 1, kMonth, QString::number(grid[0][std::size_t(m)]), true, true);
    text(totalLeft, y + 1, kTotal, QString::number(grid[0][0]), true, true);
    text(200, 210 - 10 - 4.5, 60, S("Page 1"), false, false);
    return {grid[0][0], pages.Publish(ADevice)};
}

void BM_HallPaxYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("HallPaxBench");
    const TDemoFixture& fixture = bench.Fixture();

    const int year = fixture.Options().Today.year();
    std::unique_ptr<THallPaxReport> form(TFormVelkado::Create<THallPaxReport>(nullptr, S("ReportsHallPax")));
    form->SetFromDate(DateTimeFromQDate(fixture.Options().Today));
    form->SetToDate(DateTimeFromQDate(fixture.Options().Today));
    form->SetFormComponents();
    for (QCheckBox* toggle : {form->cbAdult, form->cbChildren1, form->cbChildren2, form->cbMarkWeekend})
        toggle->setChecked(true);

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("hall-pax.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    const QByteArray first = QDate(year, 1, 1).toString(S("yyyyMMdd")).toUtf8();
    const QByteArray last = QDate(year, 12, 31).toString(S("yyyyMMdd")).toUtf8();
    long long persons = 0;
    TDrawn direct;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (!report || !form->SelectRan())
                throw std::runtime_error("the hall pax did not run");
            report->Generate();
            pdf.Publish(report->Pages());
            TClientDataSet* grid = form->Data();
            persons = 0;
            TField* const total = grid->FieldByName(S("Total"));
            for (grid->First(); !grid->Eof(); grid->Next())
                persons += total->AsInteger();
        },
        [&] {
            const BenchSupport::TSqliteStatement statement = BenchSupport::PreparePeriodSelect(db, DirectSelect, first, last, hotel.Customer);
            direct = DrawDirect(statement.get(), year, directPdf);
        });
    BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
    state.counters["persons"] = double(persons);
    state.counters["direct_persons"] = double(direct.Persons);
    state.counters["direct_pages"] = direct.Pages;
    if (persons == 0 || persons != direct.Persons)
        state.SkipWithError("the window's persons differ from the direct select's");
    BenchSupport::WriteWindowOutput(*form, [&] { return form->Data(); }, S("hall-pax.txt"), S("hall-pax.pdf"));
    form.reset();
}
BENCHMARK(BM_HallPaxYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
