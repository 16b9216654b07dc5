// The report engine end to end: a list of N rows in two groups (with group totals, a page
// header and "Page x of y" footers) run through both passes and written as PDF. Reports
// pages per second; 1,000, 5,000 and 10,000 rows show how the cost grows with the rows.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/Report.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
