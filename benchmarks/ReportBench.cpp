// The report engine end to end: a list of N rows in two groups (with group totals, a page
// header and "Page x of y" footers) run through both passes and written as PDF. Reports
// pages per second; 1,000, 5,000 and 10,000 rows show how the cost grows with the rows.
// At 100,000 rows the engine is measured against drawing the same texts directly with
// QPdfWriter (time and peak memory of each, and the ratios) and against the same texts on
// pages made by hand and written by the engine's own PDF device (time: the engine's own work).
#include "BenchSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Rows in group order: 8 hotels, 6 room types each, names numbered.
void MakeRows(TClientDataSet& ds, int rows)
{
    ds.FieldDefs().Add(S("Hotel"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("RoomType"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("Name"), TFieldType::ftString, 30);
    ds.FieldDefs().Add(S("Nights"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
    ds.CreateDataSet();
    for (int i = 0; i < rows; ++i) {
        const int hotel = i * 8 / rows;
        const int type = (i * 48 / rows) % 6;
        ds.AppendRecord({QStringLiteral("Hotel %1").arg(hotel + 1), QStringLiteral("Type %1").arg(type + 1),
                         QStringLiteral("Guest %1").arg(i + 1, 6, 10, QLatin1Char('0')), i % 7 + 1, (i % 400) * 2.5});
    }
    ds.MergeChangeLog();
    ds.First();
}

void BuildList(TppReport& r, TppDBPipeline& pipeline)
{
    r.SetDataPipeline(&pipeline);
    r.SetMargins(10, 10, 10, 10);
    r.Header().SetHeight(10);
    r.Header().AddLabel(S("Guests by hotel and room type"), 0, 0, 120);
    TppGroup& hotel = r.AddGroup(S("Hotel"));
    TppGroup& type = r.AddGroup(S("RoomType"));
    hotel.Header().SetHeight(8);
    hotel.Header().AddDBText(S("Hotel"), 0, 1, 60).Font().Bold = true;
    type.Header().SetHeight(6);
    type.Header().AddDBText(S("RoomType"), 5, 0, 60);
    r.Detail().SetHeight(5);
    r.Detail().AddDBText(S("Name"), 10, 0, 50);
    r.Detail().AddDBText(S("Nights"), 70, 0, 20, TppTextAlignment::taRightJustified);
    r.Detail().AddDBText(S("Amount"), 100, 0, 30, TppTextAlignment::taRightJustified).SetDisplayFormat(S("#,##0.00"));
    type.Footer().SetHeight(6);
    TppDBCalc& typeSum = type.Footer().AddDBCalc(S("Amount"), 100, 0, 30);
    typeSum.SetResetGroup(&type);
    typeSum.SetDisplayFormat(S("#,##0.00"));
    hotel.Footer().SetHeight(8);
    TppDBCalc& hotelSum = hotel.Footer().AddDBCalc(S("Amount"), 100, 1, 30);
    hotelSum.SetResetGroup(&hotel);
    hotelSum.SetDisplayFormat(S("#,##0.00"));
    r.Summary().SetHeight(8);
    r.Summary().AddDBCalc(S("Amount"), 100, 1, 30).SetDisplayFormat(S("#,##0.00"));
    r.Footer().SetHeight(8);
    r.Footer().AddSystemVariable(TppSysVarType::vtPageNoDesc, 130, 2, 60, TppTextAlignment::taRightJustified);
}

void BM_ListToPdf(benchmark::State& state)
{
    TClientDataSet ds;
    MakeRows(ds, int(state.range(0)));
    TppDBPipeline pipeline(&ds, S("plGuests"));
    TppReport report;
    BuildList(report, pipeline);
    QTemporaryDir dir;
    TppPDFDevice pdf(dir.filePath(S("list.pdf")));
    int64_t pages = 0;
    for (auto _ : state) {
        report.Print();
        pdf.Publish(report.Pages());
        pages += int64_t(report.Pages().size());
    }
    state.counters["pages"] = double(report.Pages().size());
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["rows/s"] = benchmark::Counter(double(state.range(0) * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListToPdf)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- memory against direct drawing -----------------------------------------------------

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(strlen(field)) + 1).trimmed().split(' ').front().toLongLong() * 1024;
    return 0;
}

// The memory of the process at the peak of a piece of work, and what the work added to
// what was there before: freed memory is handed back and the peak mark reset before it
// starts (Linux).
struct TPeak {
    double ProcessMb = 0, AddedMb = 0;
};
template <typename F>
TPeak MeasurePeak(F&& work)
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const long long before = StatusBytes("VmRSS:");
    work();
    const long long peak = StatusBytes("VmHWM:");
    constexpr double kMb = 1024 * 1024;
    return {double(peak) / kMb, double(peak - before) / kMb};
}

// The list's texts at the places the layout gives them, without the engine: each handed to
// AText (left from the margin, top and width in millimetres, the text, right-aligned, bold),
// and ANewPage called where a page ends and the next begins. One layout for both yardsticks.
template <typename TText, typename TNewPage>
void LayOutDirect(TClientDataSet& ds, const TText& AText, const TNewPage& ANewPage)
{
    constexpr double kTop = 10, kBottom = 297 - 10 - 8;
    const auto text = [&](double x, double y, double w, const QString& s, bool right = false, bool heavy = false) {
        AText(x, y, w, s, right, heavy);
    };
    int page = 1;
    double y = kTop;
    const auto startPage = [&] {
        text(0, y, 120, QStringLiteral("Guests by hotel and room type"));
        y += 10;
    };
    const auto room = [&](double h) {
        if (y + h <= kBottom)
            return;
        text(130, 297 - 10 - 6, 60, QStringLiteral("Page %1").arg(page), true);
        ANewPage();
        ++page;
        y = kTop;
        startPage();
    };
    startPage();
    QString hotel, type;
    double typeSum = 0, hotelSum = 0;
    TField* fHotel = ds.FieldByName(S("Hotel"));
    TField* fType = ds.FieldByName(S("RoomType"));
    TField* fName = ds.FieldByName(S("Name"));
    TField* fNights = ds.FieldByName(S("Nights"));
    TField* fAmount = ds.FieldByName(S("Amount"));
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString h = fHotel->AsString(), t = fType->AsString();
        if (!type.isEmpty() && (t != type || h != hotel)) {
            room(6);
            text(100, y, 30, FormatFloat(S("#,##0.00"), typeSum), true);
            y += 6;
            typeSum = 0;
        }
        if (!hotel.isEmpty() && h != hotel) {
            room(8);
            text(100, y + 1, 30, FormatFloat(S("#,##0.00"), hotelSum), true);
            y += 8;
            hotelSum = 0;
        }
        if (h != hotel) {
            room(8);
            text(0, y + 1, 60, h, false, true);
            y += 8;
        }
        if (h != hotel || t != type) {
            room(6);
            text(5, y, 60, t);
            y += 6;
        }
        hotel = h;
        type = t;
        room(5);
        const double amount = fAmount->AsFloat();
        text(10, y, 50, fName->AsString());
        text(70, y, 20, fNights->AsString(), true);
        text(100, y, 30, FormatFloat(S("#,##0.00"), amount), true);
        typeSum += amount;
        hotelSum += amount;
        y += 5;
    }
    text(130, 297 - 10 - 6, 60, QStringLiteral("Page %1").arg(page), true);
}

// The list's texts drawn straight onto a QPdfWriter: the yardstick of memory, since it keeps
// nothing of a page once the page is drawn.
void DrawDirect(TClientDataSet& ds, const QString& fileName)
{
    constexpr double kDpi = 1200;
    const auto px = [](double mm) { return mm / 25.4 * kDpi; };
    QPdfWriter writer(fileName);
    writer.setResolution(int(kDpi));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    TppFont plain, bold;
    bold.Bold = true;
    const QFont plainFont = ppMakeFont(plain), boldFont = ppMakeFont(bold);
    LayOutDirect(
        ds,
        [&](double x, double y, double w, const QString& s, bool right, bool heavy) {
            p.setFont(heavy ? boldFont : plainFont);
            p.drawText(QRectF(px(10 + x), px(y), px(w), px(6)), int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop), s);
        },
        [&] { writer.newPage(); });
    p.end();
}

// The same texts on pages made by hand, published through the engine's own PDF device: the
// yardstick of time, since the two sides then differ only in the engine's work before the
// device (Qt's PDF writer costs more than the device); its pages are kept as the engine keeps
// its finished pages. The pages.
int DrawDirectPages(TClientDataSet& ds, const QString& fileName)
{
    TppFont plain, bold;
    bold.Bold = true;
    BenchSupport::THandMadePages pages;
    pages.NewPage();
    LayOutDirect(
        ds,
        [&](double x, double y, double w, const QString& s, bool right, bool heavy) {
            pages.Text(QRectF(10 + x, y, w, 6), s, heavy ? bold : plain, right);
        },
        [&] { pages.NewPage(); });
    TppPDFDevice pdf(fileName);
    return pages.Publish(pdf);
}

void BM_EngineAgainstDirectPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        // Fonts, font caches and the PDF writer loaded before either is measured.
        TClientDataSet few;
        MakeRows(few, 1000);
        TppDBPipeline pipeline(&few, S("plGuests"));
        TppReport report;
        BuildList(report, pipeline);
        report.Print();
        TppPDFDevice(dir.filePath(S("warm.pdf"))).Publish(report.Pages());
        DrawDirect(few, dir.filePath(S("warm.pdf")));
        DrawDirectPages(few, dir.filePath(S("warm.pdf")));
    }
    TClientDataSet ds;
    MakeRows(ds, int(state.range(0)));
    TppDBPipeline pipeline(&ds, S("plGuests"));
    double directMs = 0, engineMs = 0, pagesMs = 0;
    int directPages = 0, enginePages = 0;
    TPeak direct, engine, handMade;
    for (auto _ : state) {
        QElapsedTimer t;
        direct = MeasurePeak([&] {
            t.start();
            DrawDirect(ds, dir.filePath(S("direct.pdf")));
            directMs = double(t.elapsed());
        });
        engine = MeasurePeak([&] {
            t.start();
            TppReport report;
            BuildList(report, pipeline);
            report.Print();
            TppPDFDevice(dir.filePath(S("engine.pdf"))).Publish(report.Pages());
            engineMs = double(t.elapsed());
            enginePages = int(report.Pages().size());
        });
        handMade = MeasurePeak([&] {
            t.start();
            directPages = DrawDirectPages(ds, dir.filePath(S("pages.pdf")));
            pagesMs = double(t.elapsed());
        });
    }
    state.counters["direct_ms"] = directMs;
    state.counters["engine_ms"] = engineMs;
    state.counters["time_ratio"] = engineMs / directMs;
    // Against the same texts through the engine's PDF device: the engine's own work alone.
    state.counters["pages_ms"] = pagesMs;
    state.counters["pages_time_ratio"] = engineMs / pagesMs;
    state.counters["pages_MB"] = handMade.ProcessMb;
    state.counters["pages_added_MB"] = handMade.AddedMb;
    state.counters["pages"] = enginePages;
    state.counters["direct_pages"] = directPages;
    if (enginePages != directPages)
        state.SkipWithError("the engine's pages differ from the yardstick's");
    // The process with the rows loaded, at its peak; and what each added to it.
    state.counters["direct_MB"] = direct.ProcessMb;
    state.counters["engine_MB"] = engine.ProcessMb;
    state.counters["memory_ratio"] = engine.ProcessMb / direct.ProcessMb;
    state.counters["direct_added_MB"] = direct.AddedMb;
    state.counters["engine_added_MB"] = engine.AddedMb;
}
BENCHMARK(BM_EngineAgainstDirectPdf)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

// Fonts and the PDF writer need a GUI application (offscreen is enough).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
