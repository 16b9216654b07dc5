// The layout loader: each input is loaded as a stored layout over the report tests'
// pipelines and, when it loads, printed to at most 200 pages; or it raises the loader's or
// the report's error. The handler names of the report tests are registered, each with a
// harmless handler of its signature (the tests' own assume their layout), and one name for
// every other signature.
#include "FuzzSupport.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Report.h"
#include "tools/report-golden/GoldenLayout.h"

#include <QGuiApplication>

namespace {

struct TData {
    goldenlayout::TGoldenLayout Golden;   // plGuests
    TClientDataSet Items, Sales;
    TppDBPipeline ItemPipe{&Items, QStringLiteral("plItems")};
    TppDBPipeline SalesPipe{&Sales, QStringLiteral("plSales")};
    std::vector<TppDBPipeline*> Pipelines{&ItemPipe, &SalesPipe, &Golden.Pipeline};

    TData()
    {
        Items.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
        Items.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftFloat);
        Items.FieldDefs().Add(QStringLiteral("Stamp"), TFieldType::ftDateTime);
        Items.CreateDataSet();
        Items.AppendRecord({QStringLiteral("One"), 1.5, TDateTime(45000.25)});
        Items.AppendRecord({QStringLiteral("Two"), Variant::Null(), Variant::Null()});
        Items.MergeChangeLog();
        Sales.FieldDefs().Add(QStringLiteral("Region"), TFieldType::ftString, 10);
        Sales.FieldDefs().Add(QStringLiteral("Hotel"), TFieldType::ftString, 10);
        Sales.FieldDefs().Add(QStringLiteral("Month"), TFieldType::ftInteger);
        Sales.FieldDefs().Add(QStringLiteral("Pax"), TFieldType::ftInteger);
        Sales.FieldDefs().Add(QStringLiteral("Amount"), TFieldType::ftCurrency);
        Sales.CreateDataSet();
        for (int i = 0; i < 24; ++i)
            Sales.AppendRecord({i < 12 ? QStringLiteral("North") : QStringLiteral("South"), QStringLiteral("H%1").arg(i / 4),
                                i % 4 + 1, i % 3, Currency(i * 10)});
        Sales.MergeChangeLog();
    }
};

TData* Data = nullptr;
constexpr int MaxPages = 200;

void RegisterHandlers()
{
    using S = const TppEventSender&;
    TppEventRegistry::Register(QStringLiteral("GoldenShadeEveryOtherRow"), [](S) {});
    TppEventRegistry::Register(QStringLiteral("GoldenCountPaid"), [](S, Variant& value) { value = value.AsInteger() + 1; });
    TppEventRegistry::Register(QStringLiteral("GoldenUpperCase"), [](S, QString& text) { text = text.toUpper(); });
    TppEventRegistry::Register(QStringLiteral("TestNotify"), [](S) {});
    TppEventRegistry::Register(QStringLiteral("TestStars"), [](S, QString& text) { text = u'*' + text + u'*'; });
    TppEventRegistry::Register(QStringLiteral("TestCalc"), [](S, Variant& value) { value = 7; });
    TppEventRegistry::Register(QStringLiteral("TestValue"), [](S) { return Variant(QStringLiteral("value")); });
    TppEventRegistry::Register(QStringLiteral("TestBreak"), [](S) { return QStringLiteral("break"); });
    TppEventRegistry::Register(QStringLiteral("TestMemo"), [](S, QStringList& lines) { lines << QStringLiteral("memo"); });
    TppEventRegistry::Register(QStringLiteral("TestMonthNames"),
                               [](S, TppCrossTabCaption, const Variant& value, TppCrossTabCell&, QString& text) { text = value.AsString(); });
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static TData data;
    Data = &data;
    RegisterHandlers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray layout = TFuzzInput(data, size).Bytes();
    Refusable([&] {
        TppReport report;
        ppLoadLayout(report, layout, Data->Pipelines);
        // A layout may legally print thousands of pages (a column header that fills the
        // page leaves the detail a sliver on each); the report's own limit keeps one input
        // within the hang limit.
        if (report.PageLimit() == 0 || report.PageLimit() > MaxPages)
            report.SetPageLimit(MaxPages);
        report.Print();
    });
    return 0;
}
