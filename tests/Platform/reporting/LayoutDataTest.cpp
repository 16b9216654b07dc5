// Stored layouts: a layout saved as JSON and loaded back prints the same pages; events bind
// by name to registered handlers; bad data is refused with a message that says where.
#include "Platform/reporting/CrossTab.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "tools/report-golden/GoldenLayout.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

// A two-group sales list over several pages: group totals reset per group and per page, a
// look-ahead total in a group header, keep-together, a new page with page numbers per
// region, a reprinted header, a hidden region, a landscape A4 page.
void BuildSalesList(TppReport& r, TppDBPipeline* pipeline)
{
    r.SetName(S("SalesList"));
    r.SetDocumentName(S("Sales by region"));
    r.SetDataPipeline(pipeline);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(12, 8, 12.5, 9);
    TppFont small;
    small.Size = 9;
    r.SetDefaultFont(small);
    r.Header().SetHeight(9);
    r.Header().AddLabel(S("Sales by region"), 0, 0, 80).Font().Size = 14;
    TppGroup& region = r.AddGroup(S("Region"));
    region.SetNewPage(true);
    region.SetResetPageNo(true);
    region.SetReprintOnSubsequentPage(true);
    TppGroup& hotel = r.AddGroup(S("Hotel"));
    hotel.SetKeepTogether(true);
    region.Header().SetHeight(7);
    region.Header().AddDBText(S("Region"), 0, 0, 40).Font().Bold = true;
    TppDBCalc& ahead = region.Header().AddDBCalc(S("Amount"), 150, 0, 30);
    ahead.SetResetGroup(&region);
    ahead.SetLookAhead(true);
    ahead.SetDisplayFormat(S("#,##0.00"));
    hotel.Header().SetHeight(5);
    hotel.Header().AddDBText(S("Hotel"), 5, 0, 40);
    TppRegion& hidden = hotel.Header().AddRegion(60, 0, 50, 5);
    hidden.SetVisible(false);
    hidden.AddLabel(S("never printed"), 0, 0, 40);
    r.Detail().SetHeight(4.5);
    r.Detail().AddDBText(S("Name"), 10, 0, 40);
    r.Detail().AddDBText(S("Pax"), 60, 0, 15, TppTextAlignment::taRightJustified).SetBlankWhenZero(true);
    r.Detail().AddDBText(S("Amount"), 80, 0, 25, TppTextAlignment::taRightJustified).SetDisplayFormat(S("0.00"));
    TppDBCalc& count = r.Detail().AddDBCalc(QString(), 110, 0, 15, TppCalcType::dcCount);
    count.SetResetType(TppResetType::rtPage);
    hotel.Footer().SetHeight(5);
    TppDBCalc& avg = hotel.Footer().AddDBCalc(S("Amount"), 80, 0, 25, TppCalcType::dcAverage);
    avg.SetResetGroup(&hotel);
    avg.SetDisplayFormat(S("0.000"));
    region.Footer().SetHeight(6);
    TppDBCalc& max = region.Footer().AddDBCalc(S("Amount"), 80, 0, 25, TppCalcType::dcMaximum);
    max.SetResetGroup(&region);
    r.Summary().SetHeight(8);
    r.Summary().SetPrintHeight(TppPrintHeight::phStatic);
    r.Summary().AddDBCalc(S("Amount"), 80, 0, 25).SetDisplayFormat(S("#,##0.00"));
    r.Footer().SetHeight(6);
    r.Footer().AddSystemVariable(TppSysVarType::vtPageNoDesc, 200, 0, 60, TppTextAlignment::taRightJustified);
}

// Saves the layout, loads it into a new report and saves that again: the data must be the
// same both times and both reports must print the same pages. Returns the loaded report.
std::unique_ptr<TppReport> ExpectRoundTrip(TppReport& original, const std::vector<TppDBPipeline*>& pipelines)
{
    const QByteArray data = ppSaveLayout(original);
    auto loaded = std::make_unique<TppReport>();
    ppLoadLayout(*loaded, data, pipelines);
    EXPECT_EQ(QString::fromUtf8(ppSaveLayout(*loaded)), QString::fromUtf8(data));
    original.Print();
    loaded->Print();
    ExpectSamePages(original.Pages(), loaded->Pages());
    EXPECT_EQ(loaded->Pages().DocumentName(), original.Pages().DocumentName());
    return loaded;
}

TEST(LayoutData, SavedAndLoadedLayoutsPrintTheSamePages)
{
    struct TCase {
        const char* Name;
        void (*Build)(TppReport&, TppDBPipeline*);
        bool Sales;
    } cases[] = {
        {"every component", &goldenlayout::TGoldenLayout::Build, false},
        {"grouped list", &BuildSalesList, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        goldenlayout::TGoldenLayout golden;   // the guests' data and the named handlers
        TClientDataSet sales;
        MakeSales(sales, SaleRows(120));
        TppDBPipeline salesPipeline(&sales, S("plSales"));
        TppDBPipeline* pipeline = c.Sales ? &salesPipeline : &golden.Pipeline;

        TppReport original;
        c.Build(original, pipeline);
        ExpectRoundTrip(original, {&golden.Pipeline, &salesPipeline});
        EXPECT_GT(original.Pages().size(), c.Sales ? 2u : 0u);
    }
}

// Data for the layouts with columns, sub-reports and cross-tabs: guests in cities, orders
// with items and notes on each item (pipelines linked master to detail), sales by region
// and month.
struct TMoreData {
    TClientDataSet Guests, Orders, Items, Notes, Sales;
    TppDBPipeline GuestPipe{&Guests, S("plGuests")};
    TppDBPipeline OrderPipe{&Orders, S("plOrders")};
    TppDBPipeline ItemPipe{&Items, S("plItems")};
    TppDBPipeline NotePipe{&Notes, S("plNotes")};
    TppDBPipeline SalesPipe{&Sales, S("plSales")};
    std::vector<TppDBPipeline*> Pipelines{&GuestPipe, &OrderPipe, &ItemPipe, &NotePipe, &SalesPipe};

    TMoreData()
    {
        Guests.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Guests.FieldDefs().Add(S("City"), TFieldType::ftString, 20);
        Guests.CreateDataSet();
        for (int i = 1; i <= 11; ++i)
            Guests.AppendRecord({S("Guest %1").arg(i), i <= 4 ? S("Oslo") : (i <= 5 ? S("Rome") : S("Turku"))});
        Guests.MergeChangeLog();

        Orders.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
        Orders.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Orders.CreateDataSet();
        for (int id = 1; id <= 3; ++id)
            Orders.AppendRecord({id, S("Order %1").arg(id)});
        Orders.MergeChangeLog();
        Items.FieldDefs().Add(S("OrderId"), TFieldType::ftInteger);
        Items.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
        Items.FieldDefs().Add(S("Item"), TFieldType::ftString, 20);
        Items.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Items.CreateDataSet();
        Items.AppendRecord({1, 10, S("room"), 80.0});
        Items.AppendRecord({1, 11, S("dinner"), 25.5});
        Items.AppendRecord({3, 30, S("suite"), 100.0});
        Items.MergeChangeLog();
        Items.SetIndexFieldNames(S("Id"));
        Notes.FieldDefs().Add(S("ItemId"), TFieldType::ftInteger);
        Notes.FieldDefs().Add(S("Note"), TFieldType::ftString, 20);
        Notes.CreateDataSet();
        Notes.AppendRecord({11, S("wine")});
        Notes.AppendRecord({11, S("dessert")});
        Notes.AppendRecord({30, S("late")});
        Notes.MergeChangeLog();
        ItemPipe.SetMasterPipeline(&OrderPipe, S("OrderId=Id"));
        NotePipe.SetMasterPipeline(&ItemPipe, S("ItemId=Id"));

        Sales.FieldDefs().Add(S("Region"), TFieldType::ftString, 20);
        Sales.FieldDefs().Add(S("Month"), TFieldType::ftInteger);
        Sales.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Sales.CreateDataSet();
        const char* regions[] = {"North", "South", "West"};
        for (int r = 0; r < 3; ++r)
            for (int m = 1; m <= 4; ++m)
                Sales.AppendRecord({S(regions[r]), m, 10.0 * (r + 1) + m});
        Sales.MergeChangeLog();
    }
};

// Name tags three across, filled across then down, each city starting a new row of columns.
void BuildNameTags(TppReport& r, TMoreData& d)
{
    r.SetDataPipeline(&d.GuestPipe);
    r.SetPaperSize(TppPaperSize::A5);
    r.SetColumns(3);
    r.SetColumnWidth(45);
    r.SetColumnTraversal(TppColumnTraversal::ctLeftToRight);
    r.ColumnHeader().SetHeight(6);
    r.ColumnHeader().AddLabel(S("Name tag"), 0, 0, 40);
    TppGroup& city = r.AddGroup(S("City"));
    city.SetNewColumn(true);
    city.Header().SetHeight(5);
    city.Header().AddDBText(S("City"), 0, 0, 40).Font().Bold = true;
    r.Detail().SetHeight(40);
    r.Detail().AddShape(0, 0, 40, 38);
    r.Detail().AddDBText(S("Name"), 2, 10, 36, TppTextAlignment::taCentered);
}

// Orders with their items and, under each item, its notes; the notes start on a new page;
// the items are totalled per order by a group of the child layout.
void BuildOrders(TppReport& r, TMoreData& d)
{
    r.SetDataPipeline(&d.OrderPipe);
    r.SetPaperSize(TppPaperSize::A5);
    r.Detail().SetHeight(6);
    r.Detail().AddDBText(S("Name"), 0, 0, 40);
    TppSubReport& items = r.Detail().AddSubReport(10, 6, 100);
    items.SetName(S("subItems"));
    TppReport& child = items.Report();
    child.SetDataPipeline(&d.ItemPipe);
    child.Detail().SetHeight(4);
    child.Detail().AddDBText(S("Item"), 0, 0, 40);
    child.Detail().AddDBText(S("Amount"), 45, 0, 20, TppTextAlignment::taRightJustified).SetDisplayFormat(S("0.00"));
    TppGroup& order = child.AddGroup(S("OrderId"));
    order.Footer().SetHeight(5);
    TppDBCalc& total = order.Footer().AddDBCalc(S("Amount"), 45, 0, 20);
    total.SetResetGroup(&order);
    total.SetDisplayFormat(S("Total 0.00"));
    TppSubReport& notes = child.Detail().AddSubReport(5, 4, 80);
    notes.SetNewPage(true);
    notes.Report().SetDataPipeline(&d.NotePipe);
    notes.Report().Detail().SetHeight(4);
    notes.Report().Detail().AddDBText(S("Note"), 0, 0, 30);
}

// Sales by region and month with month names from a named handler, every setting changed,
// in a grid too narrow and too tall for one page, laid down then across; a plain count of
// rows without the total row, by month and region, in the title.
void BuildStatistics(TppReport& r, TMoreData& d)
{
    r.SetDataPipeline(&d.SalesPipe);
    r.Detail().SetVisible(false);
    TppCrossTab& grid = r.Summary().AddCrossTab(5, 2, 25 + 2 * 18 + 5);
    grid.SetName(S("ctSales"));
    grid.SetRowField(S("Region"));
    grid.SetColumnField(S("Month"));
    grid.SetDataField(S("Amount"));
    grid.SetDataPipeline(&d.SalesPipe);
    grid.SetCalcType(TppCalcType::dcMaximum);
    grid.SetDisplayFormat(S("0.0"));
    grid.Font().Size = 8;
    grid.Font().Italic = true;
    grid.SetRowCaptionWidth(25);
    grid.SetCellWidth(18);
    grid.SetRowHeight(60);
    grid.SetShowRowTotals(false);
    grid.SetCaption(S("Region"));
    grid.SetTotalCaption(S("Highest"));
    grid.SetPaging(TppCrossTabPaging::cpDownThenAcross);
    grid.SetGridColor(QColor(0, 0, 160));
    TppEventRegistry::Bind(grid.OnGetCaptionText, S("TestMonthNames"), {&r, &r.Summary(), nullptr, &grid});
    // Rows counted per region and month, without the total row, in the title.
    TppCrossTab& counts = r.Title().AddCrossTab(0, 0, 150);
    counts.SetRowField(S("Region"));
    counts.SetColumnField(S("Month"));
    counts.SetShowColumnTotals(false);
    // Two column levels with their formats and a title over the columns.
    counts.SetSecondColumnField(S("Region"));
    counts.SetColumnDisplayFormat(S("00"));
    counts.SetSecondColumnDisplayFormat(S("0"));
    counts.SetRowDisplayFormat(S("0"));
    counts.SetColumnCaption(S("Months"));
}

TEST(LayoutData, ColumnsSubReportsAndCrossTabsPrintTheSamePagesAfterLoading)
{
    std::vector<TppComponent*> captionSenders;
    TppEventRegistry::Register(S("TestMonthNames"),
                               [&captionSenders](const TppEventSender& s, TppCrossTabCaption kind, const Variant& value, TppCrossTabCell&, QString& text) {
                                   captionSenders.push_back(s.Component);
                                   static const char* names[] = {"Jan", "Feb", "Mar", "Apr"};
                                   if (kind == TppCrossTabCaption::ccColumn)
                                       text = S(names[value.AsInteger() - 1]);
                               });
    struct TCase {
        const char* Name;
        void (*Build)(TppReport&, TMoreData&);
        size_t MinPages;
        const char* Printed;   // a text the layout must print, so that its settings show
    } cases[] = {
        {"name tags in columns across, a city per new row", &BuildNameTags, 2, "Guest 11"},
        {"detail sub-report with a nested sub-report", &BuildOrders, 3, "dessert"},
        {"cross-tab with a named caption handler", &BuildStatistics, 4, "Feb"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMoreData data;
        TppReport original;
        c.Build(original, data);
        captionSenders.clear();
        const std::unique_ptr<TppReport> loaded = ExpectRoundTrip(original, data.Pipelines);
        EXPECT_GE(original.Pages().size(), c.MinPages);
        bool printed = false;
        for (const TppPage& page : original.Pages())
            printed = printed || !page.FindTexts(S(c.Printed)).empty();
        EXPECT_TRUE(printed) << c.Printed;
        // The loaded cross-tab's handler is told it is the sender, not the original.
        if (TppComponent* grid = loaded->Summary().FindComponent(S("ctSales"))) {
            TppComponent* own = original.Summary().FindComponent(S("ctSales"));
            ASSERT_FALSE(captionSenders.empty());
            const auto half = captionSenders.begin() + std::ptrdiff_t(captionSenders.size() / 2);
            EXPECT_EQ(std::vector<TppComponent*>(captionSenders.begin(), half), std::vector<TppComponent*>(captionSenders.size() / 2, own));
            EXPECT_EQ(std::vector<TppComponent*>(half, captionSenders.end()), std::vector<TppComponent*>(captionSenders.size() / 2, grid));
        }
    }
    TppEventRegistry::Unregister(S("TestMonthNames"));
}

// Written by hand, as document templates are: defaults left out, a handler named.
const char* const kHandWritten = R"({
  "Version": 1,
  "DataPipeline": "plItems",
  "PaperSize": "A5",
  "Bands": {
    "Detail": {
      "Height": 6,
      "DefaultFont": {"Name": "Courier New", "Size": 11},
      "Components": [
        {"Type": "DBText", "Name": "txtName", "DataField": "Name", "Left": 5, "Width": 40,
         "Events": {"OnGetText": "TestStars"}},
        {"Type": "Label", "Caption": "fixed", "Left": 50, "Width": 30, "Font": {"Name": "Arial", "Size": 8, "Bold": true}}
      ]
    }
  }
})";

TEST(LayoutData, HandWrittenLayoutBindsItsNamedHandler)
{
    std::vector<TppComponent*> senders;
    TppEventRegistry::Register(S("TestStars"), [&senders](const TppEventSender& s, QString& text) {
        senders.push_back(s.Component);
        text = S("*") + text + S("*");
    });
    TClientDataSet items;
    items.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
    items.CreateDataSet();
    for (const char* name : {"One", "Two"})
        items.AppendRecord({S(name)});
    items.MergeChangeLog();
    TppDBPipeline pipeline(&items, S("plItems"));

    TppReport r;
    ppLoadLayout(r, kHandWritten, {&pipeline});
    r.Print();
    TppEventRegistry::Unregister(S("TestStars"));

    ASSERT_EQ(r.Pages().size(), 1u);
    EXPECT_EQ(r.Pages()[0].Width, 148);
    EXPECT_EQ(r.Pages()[0].Texts(), (QStringList{S("*One*"), S("fixed"), S("*Two*"), S("fixed")}));
    TppComponent* name = r.Detail().FindComponent(S("txtName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(senders, (std::vector<TppComponent*>(senders.size(), name)));
    EXPECT_FALSE(senders.empty());
    // Left-out properties: the band's font and that font's line height.
    auto* text = static_cast<TppDBText*>(name);
    EXPECT_EQ(text->Font().Name, S("Courier New"));
    EXPECT_EQ(text->Font().Size, 11);
    EXPECT_EQ(text->Height(), ppLineHeight(text->Font()));
    EXPECT_EQ(text->Top(), 0);
    EXPECT_EQ(text->DataPipeline(), nullptr);   // the report's own
}

TEST(LayoutData, BadDataIsRefusedSayingWhere)
{
    TppEventRegistry::Register(S("TestNotify"), [](const TppEventSender&) {});
    TClientDataSet items;
    items.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
    items.CreateDataSet();
    TppDBPipeline pipeline(&items, S("plItems"));

    // Each case is a detail band's component list unless it starts with "{".
    struct TCase {
        const char* Data;
        const char* Message;
    } cases[] = {
        {R"({"Version": 1,)", "not valid JSON"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({"Bands": {}})", "\"Version\" must be 1"},
        {R"({"Version": 2})", "\"Version\" must be 1"},
        {R"({"Version": 1, "Paper": "A4"})", "at top level: unknown property \"Paper\""},
        {R"({"Version": 1, "PaperSize": "A3"})", "\"PaperSize\" must be one of A4, A5, Letter"},
        {R"({"Version": 1, "Margins": [1, 2, 3]})", "\"Margins\" must be four numbers"},
        {R"({"Version": 1, "DataPipeline": "plNone"})", "unknown pipeline \"plNone\""},
        {R"({"Version": 1, "Bands": {"Body": {}}})", "at Bands: unknown property \"Body\""},
        {R"({"Version": 1, "Groups": [{"BreakName": 3}]})", "at Groups[0]: \"BreakName\" must be a text"},
        {R"({"Version": 1, "Events": {"OnClick": "TestNotify"}})", "unknown event \"OnClick\""},
        {R"([{"Type": "Lable"}])", "at Bands.Detail.Components[0]: unknown component type \"Lable\""},
        {R"([{"Caption": "x"}])", "\"Type\" must name the component's kind"},
        {R"([{"Type": "Label", "Widht": 10}])", "at Bands.Detail.Components[0]: unknown property \"Widht\""},
        {R"([{"Type": "Label", "Left": "ten"}])", "\"Left\" must be a number"},
        {R"([{"Type": "Label", "Alignment": "taMiddle"}])", "\"Alignment\" must be one of taLeftJustified"},
        {R"([{"Type": "Label", "Font": {"Name": "Arial", "Sise": 9}}])", "at Bands.Detail.Components[0].Font: unknown property \"Sise\""},
        {R"([{"Type": "Shape", "BrushColor": "blueish"}])", "\"BrushColor\" must be a colour"},
        {R"([{"Type": "DBCalc", "ResetType": "rtGroup"}])", "rtGroup needs \"ResetGroup\""},
        {R"([{"Type": "DBCalc", "ResetGroup": 0}])", "\"ResetGroup\" 0 is not a group of the layout"},
        {R"([{"Type": "Region", "Components": [{"Type": "Label", "Events": {"OnGetText": "NoSuchHandler"}}]}])",
         "at Bands.Detail.Components[0].Components[0]: event OnGetText: No event handler is registered as \"NoSuchHandler\""},
        {R"([{"Type": "Label", "Events": {"OnGetText": "TestNotify"}}])", "has the signature void(sender), not the one this event needs"},
        {R"([{"Type": "Image", "Picture": "not a picture"}])", "\"Picture\" must be a PNG image"},
        {R"({"Version": 1, "Columns": 7})", "at top level: \"Columns\": A report prints in 1 to 6 columns, not 7"},
        {R"({"Version": 1, "ColumnTraversal": "ctDiagonal"})", "\"ColumnTraversal\" must be one of ctTopToBottom, ctLeftToRight"},
        {R"({"Version": 1, "Groups": [{"NewColumn": "yes"}]})", "at Groups[0]: \"NewColumn\" must be"},
        {R"([{"Type": "SubReport", "Report": [1]}])", "at Bands.Detail.Components[0]: \"Report\" must be an object"},
        {R"([{"Type": "SubReport", "Report": {"Version": 1}}])", "at Bands.Detail.Components[0].Report: unknown property \"Version\""},
        {R"([{"Type": "SubReport", "Report": {"DataPipeline": "plNone"}}])", "at Bands.Detail.Components[0].Report: unknown pipeline \"plNone\""},
        // The child layout's totals refer to the child's groups, not the parent's.
        {R"({"Version": 1, "Groups": [{}], "Bands": {"Detail": {"Components": [{"Type": "SubReport", "Report":
            {"Bands": {"Detail": {"Components": [{"Type": "DBCalc", "ResetGroup": 0}]}}}}]}}})",
         "at Bands.Detail.Components[0].Report.Bands.Detail.Components[0]: \"ResetGroup\" 0 is not a group of the layout"},
        {R"([{"Type": "CrossTab", "Paging": "cpSideways"}])", "\"Paging\" must be one of cpAcrossThenDown, cpDownThenAcross"},
        {R"([{"Type": "CrossTab", "RowHight": 5}])", "unknown property \"RowHight\""},
        {R"([{"Type": "CrossTab", "Events": {"OnGetCaptionText": "TestNotify"}}])",
         "has the signature void(sender), not the one this event needs (void(sender, TppCrossTabCaption"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Data);
        QByteArray data = c.Data;
        if (!data.startsWith('{') && data.startsWith("[{"))
            data = R"({"Version": 1, "Bands": {"Detail": {"Components": )" + data + "}}}";
        TppReport r;
        try {
            ppLoadLayout(r, data, {&pipeline});
            ADD_FAILURE() << "no error";
        } catch (const ELayoutDataError& e) {
            EXPECT_TRUE(e.Message().contains(S(c.Message))) << e.Message().toStdString();
        }
    }
    TppEventRegistry::Unregister(S("TestNotify"));
}

// A component kind the data form does not know.
class TUnstoredComponent : public TppComponent {};

TEST(LayoutData, WhatCannotBeStoredIsRefused)
{
    struct TCase {
        const char* Name;
        void (*Build)(TppReport&, TppDBPipeline&);
        const char* Message;
    } cases[] = {
        {"event set in code",
         [](TppReport& r, TppDBPipeline&) { r.Detail().AddLabel(S("x"), 0, 0, 10).OnGetText = [](QString&) {}; },
         "event OnGetText is set in code"},
        {"pipeline without a name",
         [](TppReport& r, TppDBPipeline& p) { r.SetDataPipeline(&p); },
         "a pipeline without a name cannot be stored"},
        {"date as a variable's initial value",
         [](TppReport& r, TppDBPipeline&) { r.Summary().AddVariable(0, 0, 10).SetInitialValue(TDateTime(45000.0)); },
         "only numbers, texts, Booleans and Null"},
        {"component kind without a data form",
         [](TppReport& r, TppDBPipeline&) { r.Summary().Add(std::make_unique<TUnstoredComponent>()); },
         "at Bands.Summary.Components[0]: a component of class"},
        {"event set in code in a nested layout",
         [](TppReport& r, TppDBPipeline&) {
             TppSubReport& s = r.Detail().AddSubReport(0, 0, 50);
             s.SetName(S("subItems"));
             s.Report().Detail().AddLabel(S("x"), 0, 0, 10).OnGetText = [](QString&) {};
         },
         "at Bands.Detail.Components[0] (subItems).Report.Bands.Detail.Components[0]: event OnGetText is set in code"},
        {"cross-tab caption event set in code",
         [](TppReport& r, TppDBPipeline&) {
             r.Summary().AddCrossTab(0, 0, 50).OnGetCaptionText = [](TppCrossTabCaption, const Variant&, TppCrossTabCell&, QString&) {};
         },
         "event OnGetCaptionText is set in code"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TppDBPipeline unnamed;
        TppReport r;
        c.Build(r, unnamed);
        try {
            ppSaveLayout(r);
            ADD_FAILURE() << "no error";
        } catch (const ELayoutDataError& e) {
            EXPECT_TRUE(e.Message().contains(S(c.Message))) << e.Message().toStdString();
        }
    }
    // Loading needs an empty report: a layout is not merged into another.
    TppReport full;
    full.Detail().AddLabel(S("x"), 0, 0, 10);
    EXPECT_THROW(ppLoadLayout(full, R"({"Version": 1})"), ELayoutDataError);
}

} // namespace
