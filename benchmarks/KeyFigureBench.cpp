// The key figures of the 300-room hotel of the large demo database for April to September of
// the system date's year, beside the same months a year earlier, the year to the to-date and
// the same part of the year before, VAT and package included, provision and corrections left
// out: the window's PrepareNew (the availability engine once per period for the occupancy and
// the rooms out of order, the database's KeyFigureReport twice per period for the turnover and
// the room turnover, the eight rows) and the report run and written as PDF; against the same
// rows by hand through the SQLite C API: per period the room lines in house with their guest
// link, reservation row, head and room (every value read, the nights and the out-of-order
// nights added per day), the hotel's rooms, and the procedure's two grouped MIS sums in one pass,
// the eight rows laid out on a page made by hand and written by the same PDF device as the
// window's.
//
// BM_KeyFigureHalfYearRatio runs both in every iteration (see BenchSupport.h) and reports
// "ratio", window CPU time over direct CPU time. The run stops when the two sides' total
// revenue of a period differs. With VELKADO_BENCH_OUT the window's rows (key-figures.txt) and
// its PDF (key-figures.pdf) are written there, and the yardstick's PDF (direct.pdf).
#include "BenchSupport.h"
#include "BenchmarkPool.h"
#include "ReportWindowBench.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/rtl/DateTime.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/management/WeeklyStat_W10.h"
#include "tools/demo/DemoFixture.h"

#include <QCheckBox>
#include <QLocale>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int Periods = TfrmWeeklyStat::PeriodCount;
constexpr int FirstMonth = 4, LastMonth = 9;

// The room lines in house from ?1 to ?2 ("yyyymmdd") of the hotel ?3, as the availability
// engine reads them.
const QByteArray LineSelect =
    QByteArray(BenchSupport::AvailabilityLinesSelect) + "AND (rm.HOTELNUMBER = ?3 OR ro.HotelNumber = ?3)";
const char* const RoomCount = "SELECT COUNT(*) FROM Rooms WHERE HotelNumber = ?1";
// The procedure's two sums per value type of the hotel customer ?3 from ?1 to ?2, provision
// wares left out, in one pass: the room nights and the turnover with VAT and package,
// corrections left out; and the room turnover without VAT and package, corrections included.
const QByteArray TurnoverSelect =
    "SELECT ValueType, SUM(CASE WHEN IFNULL(CorrectionDeleted, 0) = 0 AND IFNULL(CorrectionMoved, 0) = 0 "
    "THEN IFNULL(ActualNumberOfRooms, 0) + IFNULL(BookedNumberOfRooms, 0) END), "
    "SUM(CASE WHEN IFNULL(CorrectionDeleted, 0) = 0 AND IFNULL(CorrectionMoved, 0) = 0 "
    "THEN IFNULL(ActualPrice, 0) + IFNULL(ActualPackage, 0) + IFNULL(BookedPrice, 0) + IFNULL(BookedPackage, 0) END), "
    "SUM(IFNULL(ActualPrice, 0) - IFNULL(ActualVatOfPrice, 0) + IFNULL(BookedPrice, 0) - IFNULL(BookedVatOfPrice, 0)) "
    "FROM MISTable WHERE DateStamp BETWEEN ?1 AND ?2 AND HotelCustomerNumber = ?3 "
    "AND IFNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18) GROUP BY ValueType";

QDate Day8(sqlite3_stmt* AStmt, int AColumn)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(AStmt, AColumn));
    return text ? QDate::fromString(QString::fromUtf8(text).left(8), QStringLiteral("yyyyMMdd")) : QDate();
}

void Step(sqlite3* ADb, int ARc)
{
    if (ARc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(ADb));
}

struct TFigures {
    double Occupancy = 0, OutOfOrder = 0, Revenue = 0, ADR = 0, RevPar = 0;
};

TFigures PeriodFigures(sqlite3* ADb, const QDate& AFrom, const QDate& ATo, int AHotel, int ACustomer, int ARooms)
{
    const QByteArray first = AFrom.toString(S("yyyyMMdd")).toUtf8(), last = ATo.toString(S("yyyyMMdd")).toUtf8();
    const int days = int(AFrom.daysTo(ATo)) + 1;
    std::vector<int> sold(std::size_t(days), 0), outOfOrder(std::size_t(days), 0);
    {
        const BenchSupport::TSqliteStatement lines = BenchSupport::PreparePeriodSelect(ADb, LineSelect, first, last, AHotel);
        sqlite3_stmt* stmt = lines.get();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
            const int rooms = sqlite3_column_int(stmt, 1), reference = sqlite3_column_int(stmt, 4), status = sqlite3_column_int(stmt, 5);
            if (reference > 0 && status > 6)
                continue;
            std::vector<int>& into = reference == 0 ? outOfOrder : sold;
            const QDate departure = Day8(stmt, 3);
            for (QDate d = std::max(Day8(stmt, 2), AFrom); d < departure && d <= ATo; d = d.addDays(1))
                into[std::size_t(AFrom.daysTo(d))] += rooms;
        }
        Step(ADb, rc);
    }
    TFigures f;
    long long nights = 0, blocked = 0;
    for (int d = 0; d < days; ++d) {
        nights += sold[std::size_t(d)];
        blocked += outOfOrder[std::size_t(d)];
    }
    const double capacity = double(days) * ARooms;
    f.Occupancy = capacity - double(blocked) < 1 ? 0 : double(nights) / (capacity - double(blocked)) * 100;
    f.OutOfOrder = double(blocked);
    int roomNights = 0;
    double roomTurnover = 0;
    {
        const BenchSupport::TSqliteStatement sums = BenchSupport::PreparePeriodSelect(ADb, TurnoverSelect, first, last, ACustomer);
        int rc;
        while ((rc = sqlite3_step(sums.get())) == SQLITE_ROW) {
            f.Revenue += sqlite3_column_double(sums.get(), 2);
            if (sqlite3_column_int(sums.get(), 0) == 1) {
                roomNights += sqlite3_column_int(sums.get(), 1);
                roomTurnover += sqlite3_column_double(sums.get(), 3);
            }
        }
        Step(ADb, rc);
    }
    f.ADR = roomNights < 1 ? 0 : roomTurnover / roomNights;
    f.RevPar = capacity - f.OutOfOrder < 1 ? 0 : roomTurnover / (capacity - f.OutOfOrder);
    return f;
}

// The eight rows with the four periods and the two variances, laid out on A4 landscape as the
// report lays them out and published through ADevice (the window's kind of PDF device, so that
// the two sides differ only in what comes before it); the pages.
int DrawDirect(const std::array<TFigures, Periods>& AFigures, TppPDFDevice& ADevice)
{
    constexpr double kLine = 4.2, kLeft = 10, kTop = 40, kText = 60, kValue = 25;
    TppFont font;
    font.Size = 8;
    const QLocale amounts(QLocale::English);
    BenchSupport::THandMadePages pages(297, 210);
    pages.NewPage();
    const auto text = [&](double x, double y, double w, const QString& s, bool right) {
        BenchSupport::AddText(pages.Page(), QRectF(kLeft + x, y, w, kLine), s, font, BenchSupport::ColumnAlignment(right));
    };
    const char* captions[] = {"Month to date", "Same month last year", "Variance", "Year to date", "Last year", "Variance"};
    for (int c = 0; c < 6; ++c)
        text(kText + kValue * c, kTop - kLine - 1, kValue, S(captions[c]), true);
    struct TRow {
        const char* Text;
        double TFigures::*Value;
        bool Percent;
    };
    const TRow rows[] = {{"Occupancy %", &TFigures::Occupancy, true}, {"ADR", &TFigures::ADR, false},
                         {"Rev Par", &TFigures::RevPar, false},       {"Complimentary Rooms", nullptr, false},
                         {"Complimentary F&B", nullptr, false},       {"Rooms out of Order", &TFigures::OutOfOrder, false},
                         {"Advertising", nullptr, false},             {"Total Revenue", &TFigures::Revenue, false}};
    double y = kTop;
    for (const TRow& row : rows) {
        text(0, y, kText, S(row.Text), false);
        std::array<double, 6> cells{};
        for (int period = 0; period < Periods && row.Value; ++period)
            cells[std::size_t(period < 2 ? period : period + 1)] = AFigures[std::size_t(period)].*row.Value;
        cells[2] = cells[0] - cells[1];
        cells[5] = cells[3] - cells[4];
        for (int c = 0; c < 6; ++c) {
            const double v = cells[std::size_t(c)];
            const QString shown = v == 0 ? QString()
                                  : row.Percent ? QString::number(v, 'f', 2) + QLatin1Char('%')
                                                : amounts.toString(std::llround(v));
            text(kText + kValue * c, y, kValue, shown, true);
        }
        y += kLine;
    }
    text(200, 210 - 10 - 4.5, 60, S("Page 1"), false);
    return pages.Publish(ADevice);
}

void BM_KeyFigureHalfYearRatio(benchmark::State& state)
{
    TReportWindowBench bench("KeyFigureBench");
    const TDemoFixture& fixture = bench.Fixture();

    const int year = fixture.Options().Today.year();
    const QDate from(year, FirstMonth, 1), to = QDate(year, LastMonth, 1).addMonths(1).addDays(-1);
    std::unique_ptr<TfrmWeeklyStat> form(TFormVelkado::Create<TfrmWeeklyStat>(nullptr, S("ReportsKeyFigure")));
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->cbVat->setChecked(true);
    form->cbPackage->setChecked(true);
    form->cbIncludeProvision->setChecked(false);
    form->cbIncludeCorrections->setChecked(false);
    form->cbBudget->setChecked(false);

    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("key-figures.pdf"))), directPdf(dir.filePath(S("direct.pdf")));
    const BenchSupport::TReportDemo demo = bench.OpenDemo();
    sqlite3* db = demo.Db();
    const BenchSupport::TBiggestHotel& hotel = demo.Hotel;
    std::array<double, Periods> revenue{};
    std::array<TFigures, Periods> direct{};
    int directPages = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TppReport* report = form->PrepareNew();
            if (!report)
                throw std::runtime_error("the periods have no figures");
            report->Generate();
            pdf.Publish(report->Pages());
            TClientDataSet* rows = form->Data();
            for (rows->First(); !rows->Eof(); rows->Next())
                if (rows->FieldByName(S("RecordType"))->AsInteger() == TfrmWeeklyStat::krTotalRevenue)
                    for (int p = 0; p < Periods; ++p)
                        revenue[std::size_t(p)] =
                            rows->FieldByName(S(p == 0 ? "MonthToDate" : p == 1 ? "SameMonthLastYear" : p == 2 ? "YearToDate" : "LastYear"))
                                ->AsCurrency()
                                .ToDouble();
        },
        [&] {
            const BenchSupport::TSqliteStatement count = BenchSupport::Prepare(db, RoomCount);
            if (sqlite3_bind_int(count.get(), 1, hotel.Hotel) != SQLITE_OK || sqlite3_step(count.get()) != SQLITE_ROW)
                throw std::runtime_error(sqlite3_errmsg(db));
            const int rooms = sqlite3_column_int(count.get(), 0);
            for (int p = 0; p < Periods; ++p) {
                const auto period = TfrmWeeklyStat::TPeriod(p);
                direct[std::size_t(p)] = PeriodFigures(db, QDateFromDateTime(form->PeriodFrom(period)),
                                                       QDateFromDateTime(form->PeriodTo(period)), hotel.Hotel, hotel.Customer, rooms);
            }
            directPages = DrawDirect(direct, directPdf);
        });
    BenchSupport::KeepOutput(directPdf.FileName(), S("direct.pdf"));
    state.counters["direct_pages"] = directPages;
    for (int p = 0; p < Periods; ++p) {
        state.counters[QStringLiteral("revenue_%1").arg(p).toStdString()] = revenue[std::size_t(p)];
        if (std::abs(revenue[std::size_t(p)] - direct[std::size_t(p)].Revenue) > 0.5)
            state.SkipWithError("the window's total revenue differs from the direct sum");
    }
    BenchSupport::WriteWindowOutput(*form, [&] { return form->Data(); }, S("key-figures.txt"), S("key-figures.pdf"));
    form.reset();
}
BENCHMARK(BM_KeyFigureHalfYearRatio)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
