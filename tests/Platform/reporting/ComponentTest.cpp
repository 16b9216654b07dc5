// Components and bands on small layouts: stretching memos, freed regions, formats, totals,
// variables, system variables, events and visibility at run time.
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

struct TItem {
    const char* Name;
    const char* Note;
    int Pax;
    double Amount;
    bool Paid;
};

const TItem kItems[] = {
    {"One", "single", 2, 10.5, true},
    {"Two", "a\nb\n\nd", 0, 0, false},
    {"Three", "", 1, -4.26, true},
    {"Four", "x", 0, 100, false},
};

struct TItemsFixture {
    TClientDataSet Items;
    TppDBPipeline Pipeline{&Items, S("plItems")};
    TppReport Report;
    TItemsFixture()
    {
        Items.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Items.FieldDefs().Add(S("Note"), TFieldType::ftMemo);
        Items.FieldDefs().Add(S("Pax"), TFieldType::ftInteger);
        Items.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Items.FieldDefs().Add(S("Paid"), TFieldType::ftBoolean);
        Items.FieldDefs().Add(S("Arrival"), TFieldType::ftDateTime);
        Items.CreateDataSet();
        int day = 0;
        for (const TItem& i : kItems)
            Items.AppendRecord({S(i.Name), S(i.Note), i.Pax, i.Amount, i.Paid, TDateTime(EncodeDate(2026, 3, 1 + day++))});
        Items.MergeChangeLog();
        Items.First();
        Report.SetDataPipeline(&Pipeline);
        Report.SetMargins(10, 10, 10, 10);
    }
    const TppPage& Page() const { return Report.Pages().at(0); }
    // The tops of the runs with this text, in page order.
    std::vector<double> TopsOf(const QString& text) const
    {
        std::vector<double> out;
        for (const TppTextRun* r : Page().FindTexts(text))
            out.push_back(r->Box.top());
        return out;
    }
};

TEST(Memo, StretchingMemoPushesWhatIsBelowAndTheNextBand)
{
    TItemsFixture f;
    TppBand& d = f.Report.Detail();
    d.SetHeight(6);
    d.AddDBMemo(S("Note"), 0, 0, 40, 4.5);
    d.AddLabel(S("below"), 0, 5, 30);
    d.AddLabel(S("beside"), 100, 5, 30);
    f.Report.Print();

    const double lh = ppLineHeight(TppFont());
    const double growth = 4 * lh - 4.5;   // "a", "b", an empty line, "d"
    ASSERT_GT(growth, 0);
    const std::vector<double> below = f.TopsOf(S("below"));
    const std::vector<double> beside = f.TopsOf(S("beside"));
    ASSERT_EQ(below.size(), 4u);
    ASSERT_EQ(beside.size(), 4u);
    const double top = 10;
    EXPECT_NEAR(below[0], top + 5, 1e-6);
    EXPECT_NEAR(below[1], top + 6 + 5 + growth, 1e-6);          // pushed by its own memo
    EXPECT_NEAR(beside[1], top + 6 + 5, 1e-6);                   // not below the memo: stays
    EXPECT_NEAR(below[2], top + 12 + growth + 5, 1e-6);          // the band grew by as much
    // Empty lines are kept: "d" is the fourth line.
    const std::vector<double> d4 = f.TopsOf(S("d"));
    ASSERT_EQ(d4.size(), 1u);
    EXPECT_NEAR(d4[0], top + 6 + 3 * lh, 1e-6);
}

// A word-wrapped text prints over the lines its width needs and grows as a stretching memo
// does; one that fits keeps its one line; the data exports read the whole value.
TEST(DBText, WordWrapPrintsTheLinesItNeedsAndPushesWhatIsBelow)
{
    TItemsFixture f;
    f.Items.First();
    f.Items.Edit();
    f.Items.FieldByName(S("Name"))->SetAsString(S("Sol og Strand ApS"));
    f.Items.Post();
    f.Items.First();
    TppBand& d = f.Report.Detail();
    d.SetHeight(5);
    TppDBText& name = d.AddDBText(S("Name"), 0, 0, ppTextWidth(S("Sol og Strand"), d.DefaultFont()) + 1);
    name.SetWordWrap(true);
    d.AddLabel(S("below"), 0, 4.5, 30);
    f.Report.Print();
    const TppPage& page = f.Page();
    const double lh = ppLineHeight(d.DefaultFont());
    ASSERT_EQ(page.FindTexts(S("Sol og Strand")).size(), 1u);
    ASSERT_EQ(page.FindTexts(S("ApS")).size(), 1u);
    EXPECT_NEAR(page.FindTexts(S("ApS"))[0]->Box.top(), page.FindTexts(S("Sol og Strand"))[0]->Box.top() + lh, 1e-6);
    EXPECT_EQ(page.FindTexts(S("Sol og Strand"))[0]->Value.AsString(), S("Sol og Strand ApS"));
    EXPECT_TRUE(name.Export().Lines);
    const std::vector<double> below = f.TopsOf(S("below"));
    ASSERT_EQ(below.size(), 4u);
    EXPECT_NEAR(below[0], 10 + 4.5 + (2 * lh - lh), 1e-6);   // pushed by the second line
    // The other rows' names fit: one line each, and the band keeps its height.
    EXPECT_NEAR(below[2] - below[1], 5, 1e-6);
    EXPECT_EQ(page.FindTexts(S("Two")).size(), 1u);
}

// Notes under a row as layouts frame them: memos of no height at one top, each shown only with
// a text. Each follows the one before it, also past a hidden one.
TEST(Memo, MemosOfNoHeightAtOneTopStackInTheirOrder)
{
    TItemsFixture f;
    TppBand& d = f.Report.Detail();
    d.SetHeight(5);
    d.AddDBText(S("Name"), 0, 0, 20);
    TppMemo* memos[3];
    for (int i = 0; i < 3; ++i) {
        memos[i] = &d.AddMemo({QStringLiteral("note %1").arg(i + 1)}, 10, 5, 100, 0);
        memos[i]->SetStretch(true);
    }
    // The second note only on the rows with a note of their own.
    d.BeforePrint = [&f, &memos] { memos[1]->SetVisible(!f.Items.FieldByName(S("Note"))->AsString().isEmpty()); };
    f.Report.Print();
    const double lh = ppLineHeight(TppFont());
    const std::vector<double> first = f.TopsOf(S("note 1")), second = f.TopsOf(S("note 2")), third = f.TopsOf(S("note 3"));
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 3u);   // not on the row "Three"
    ASSERT_EQ(third.size(), 4u);
    EXPECT_NEAR(second[0], first[0] + lh, 1e-6);
    EXPECT_NEAR(third[0], first[0] + 2 * lh, 1e-6);
    EXPECT_NEAR(third[2], first[2] + lh, 1e-6);   // the hidden one takes no line
}

// A report printed again after its layout changed lays out the new layout: which texts a
// stretching memo pushes follows where the components lie now.
TEST(Memo, MovedMemoPushesWhatIsBelowItsNewPlace)
{
    TItemsFixture f;
    TppBand& d = f.Report.Detail();
    d.SetHeight(6);
    TppDBMemo& memo = d.AddDBMemo(S("Note"), 0, 0, 40, 4.5);
    d.AddLabel(S("left"), 0, 5, 30);
    d.AddLabel(S("right"), 100, 5, 30);
    const double top = 10, growth = 4 * ppLineHeight(TppFont()) - 4.5;
    f.Report.Print();
    EXPECT_NEAR(f.TopsOf(S("left"))[1], top + 6 + 5 + growth, 1e-6);
    EXPECT_NEAR(f.TopsOf(S("right"))[1], top + 6 + 5, 1e-6);

    memo.SetLeft(100);
    f.Items.First();
    f.Report.Print();
    EXPECT_NEAR(f.TopsOf(S("left"))[1], top + 6 + 5, 1e-6);
    EXPECT_NEAR(f.TopsOf(S("right"))[1], top + 6 + 5 + growth, 1e-6);
}

TEST(Memo, StaticBandOrFixedMemoKeepsItsHeight)
{
    struct TCase {
        const char* Name;
        bool StaticBand;
        bool StretchMemo;
        int LinesShown;
    } cases[] = {
        {"static band", true, true, 4},   // the memo still prints, the band does not grow
        {"fixed memo", false, false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TItemsFixture f;
        TppBand& d = f.Report.Detail();
        d.SetHeight(6);
        if (c.StaticBand)
            d.SetPrintHeight(TppPrintHeight::phStatic);
        d.AddDBMemo(S("Note"), 0, 0, 40, 4.5).SetStretch(c.StretchMemo);
        d.AddLabel(S("below"), 0, 5, 30);
        f.Report.Print();
        const std::vector<double> below = f.TopsOf(S("below"));
        ASSERT_EQ(below.size(), 4u);
        EXPECT_NEAR(below[2] - below[1], 6, 1e-6);
        EXPECT_NEAR(below[1] - below[0], 6, 1e-6);
        int shown = 0;
        for (const char* t : {"a", "b", "d"})
            shown += int(f.Page().FindTexts(S(t)).size());
        EXPECT_EQ(shown, c.LinesShown == 4 ? 3 : 1);
    }
}

TEST(Region, HiddenRegionFreesItsHeightUnlessAskedToKeepIt)
{
    struct TCase {
        const char* Name;
        bool Keep;
        double HiddenBand;
    } cases[] = {
        {"freed", false, 10},
        {"kept", true, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TItemsFixture f;
        TppBand& d = f.Report.Detail();
        d.SetHeight(20);
        d.AddDBText(S("Name"), 0, 0, 30);
        TppRegion& region = d.AddRegion(0, 5, 80, 10);
        region.AddLabel(S("extra"), 2, 1, 20);
        region.SetKeepHeightWhenHidden(c.Keep);
        d.AddLabel(S("after"), 0, 16, 20);
        d.BeforePrint = [&] { region.SetVisible(f.Items.FieldByName(S("Pax"))->AsInteger() > 0); };
        f.Report.Print();

        // Pax 2, 0, 1, 0: the region shows on the first and third row.
        const std::vector<double> names = {f.TopsOf(S("One"))[0], f.TopsOf(S("Two"))[0], f.TopsOf(S("Three"))[0],
                                           f.TopsOf(S("Four"))[0]};
        EXPECT_NEAR(names[1] - names[0], 20, 1e-6);
        EXPECT_NEAR(names[2] - names[1], c.HiddenBand, 1e-6);
        EXPECT_NEAR(names[3] - names[2], 20, 1e-6);
        const std::vector<double> after = f.TopsOf(S("after"));
        ASSERT_EQ(after.size(), 4u);
        EXPECT_NEAR(after[1] - names[1], c.Keep ? 16 : 6, 1e-6);
        EXPECT_EQ(f.TopsOf(S("extra")).size(), 2u);
        // The region's components move with it.
        EXPECT_NEAR(f.TopsOf(S("extra"))[0], names[0] + 6, 1e-6);
    }
}

TEST(Band, HiddenBandTakesNoHeightAndEventsRunInOrder)
{
    TItemsFixture f;
    TppBand& d = f.Report.Detail();
    d.SetHeight(7);
    d.AddDBText(S("Name"), 0, 0, 30);
    QStringList log;
    d.BeforePrint = [&] {
        d.SetVisible(f.Items.FieldByName(S("Name"))->AsString() != S("Two"));
        log << S("before ") + f.Items.FieldByName(S("Name"))->AsString();
    };
    d.AfterPrint = [&] { log << S("after ") + f.Items.FieldByName(S("Name"))->AsString(); };
    f.Report.OnStartSecondPass = [&] { log.clear(); };
    f.Report.Print();
    EXPECT_TRUE(f.TopsOf(S("Two")).empty());
    EXPECT_NEAR(f.TopsOf(S("Three"))[0] - f.TopsOf(S("One"))[0], 7, 1e-6);
    EXPECT_EQ(log, (QStringList{S("before One"), S("after One"), S("before Two"), S("before Three"),
                                S("after Three"), S("before Four"), S("after Four")}));
}

TEST(Report, TwoPassesAreAnnouncedAndKnownToEvents)
{
    TItemsFixture f;
    f.Report.Detail().SetHeight(5);
    f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
    QStringList log;
    auto pass = [&] { return f.Report.FirstPass() ? S("1") : f.Report.SecondPass() ? S("2") : S("-"); };
    f.Report.OnStartFirstPass = [&] { log << S("start first ") + pass(); };
    f.Report.OnStartSecondPass = [&] { log << S("start second ") + pass(); };
    f.Report.Detail().BeforePrint = [&] { log << S("detail ") + pass(); };
    f.Report.Print();
    EXPECT_EQ(log, (QStringList{S("start first 1"), S("detail 1"), S("detail 1"), S("detail 1"), S("detail 1"),
                                S("start second 2"), S("detail 2"), S("detail 2"), S("detail 2"), S("detail 2")}));
    EXPECT_EQ(f.Report.CurrentPass(), TppPass::ppNone);
}

// The second pass starts where the first left the rows: its first page header still reads
// the first row.
TEST(Report, EachPassesFirstPageHeaderReadsTheFirstRow)
{
    TItemsFixture f;
    f.Report.Header().SetHeight(6);
    f.Report.Header().AddDBText(S("Name"), 0, 0, 30);
    f.Report.Detail().SetHeight(5);
    f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
    QStringList headers;
    f.Report.OnStartSecondPass = [&] { headers << S("second"); };
    f.Report.Header().BeforePrint = [&] { headers << f.Items.FieldByName(S("Name"))->AsString(); };
    f.Report.Print();
    EXPECT_EQ(headers, (QStringList{S("One"), S("second"), S("One")}));
    EXPECT_EQ(f.Page().Texts(), (QStringList{S("One"), S("One"), S("Two"), S("Three"), S("Four")}));
}

TEST(DBText, DisplayFormatsBlankWhenZeroAndOnGetText)
{
    struct TCase {
        const char* Field;
        const char* Format;
        bool BlankWhenZero;
        const char* Expected[4];
    } cases[] = {
        {"Amount", "#,##0.00", false, {"10.50", "0.00", "-4.26", "100.00"}},
        {"Amount", "0.0", true, {"10.5", "", "-4.3", "100.0"}},
        {"Pax", "", true, {"2", "", "1", ""}},
        {"Arrival", "dd.mm", false, {"01.03", "02.03", "03.03", "04.03"}},
        {"Paid", "", false, {"True", "False", "True", "False"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " " + c.Format);
        TItemsFixture f;
        f.Report.Detail().SetHeight(5);
        TppDBText& t = f.Report.Detail().AddDBText(S(c.Field), 50, 0, 30);
        t.SetDisplayFormat(S(c.Format));
        t.SetBlankWhenZero(c.BlankWhenZero);
        f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
        f.Report.Print();
        QStringList got;
        for (const TTextRow& row : Rows(f.Page()))
            got << (row.Texts.size() > 1 ? row.Texts[1] : QString());
        EXPECT_EQ(got, (QStringList{S(c.Expected[0]), S(c.Expected[1]), S(c.Expected[2]), S(c.Expected[3])}));
    }

    TItemsFixture f;
    f.Report.Detail().SetHeight(5);
    f.Report.Detail().AddDBText(S("Name"), 0, 0, 30).OnGetText = [](QString& t) { t = t.toUpper() + S("!"); };
    f.Report.Print();
    EXPECT_EQ(f.Page().Texts(), (QStringList{S("ONE!"), S("TWO!"), S("THREE!"), S("FOUR!")}));
}

// A column keeps its format read between rows and runs: a format set again between two runs
// prints the next run in the new one, numbers, dates and totals alike.
TEST(DBText, AFormatSetAgainPrintsTheNextRunInIt)
{
    struct TCase {
        const char* Field;
        const char* First;
        const char* Second;
        const char* Expected[2][4];
    } cases[] = {
        {"Amount", "#,##0.00", "0.0", {{"10.50", "0.00", "-4.26", "100.00"}, {"10.5", "0.0", "-4.3", "100.0"}}},
        {"Arrival", "dd.mm", "mm/dd", {{"01.03", "02.03", "03.03", "04.03"}, {"03/01", "03/02", "03/03", "03/04"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        TItemsFixture f;
        f.Report.Detail().SetHeight(5);
        TppDBText& t = f.Report.Detail().AddDBText(S(c.Field), 50, 0, 30);
        f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
        for (int run = 0; run < 2; ++run) {
            t.SetDisplayFormat(S(run == 0 ? c.First : c.Second));
            f.Report.Print();
            QStringList got;
            for (const TTextRow& row : Rows(f.Page()))
                got << (row.Texts.size() > 1 ? row.Texts[1] : QString());
            EXPECT_EQ(got, (QStringList{S(c.Expected[run][0]), S(c.Expected[run][1]), S(c.Expected[run][2]), S(c.Expected[run][3])}))
                << "run " << run;
        }
    }

    TItemsFixture f;
    f.Report.Detail().SetHeight(5);
    f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
    f.Report.Summary().SetHeight(5);
    TppDBCalc& sum = f.Report.Summary().AddDBCalc(S("Amount"), 0, 0, 30);
    for (const auto& [format, expected] : {std::pair{"#,##0.00", "106.24"}, std::pair{"0.0", "106.2"}}) {
        sum.SetDisplayFormat(S(format));
        f.Report.Print();
        EXPECT_EQ(f.Page().Texts().last(), S(expected)) << format;
    }
}

TEST(DBCalc, KindsOfTotalsAndTheirResets)
{
    struct TCase {
        TppCalcType Type;
        const char* Field;
        const char* Expected;
    } cases[] = {
        {TppCalcType::dcSum, "Amount", "106.24"},
        {TppCalcType::dcCount, "Amount", "4"},
        {TppCalcType::dcAverage, "Amount", "26.56"},
        {TppCalcType::dcMinimum, "Amount", "-4.26"},
        {TppCalcType::dcMaximum, "Pax", "2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        TItemsFixture f;
        f.Report.Detail().SetHeight(5);
        f.Report.Summary().SetHeight(5);
        f.Report.Summary().AddDBCalc(S(c.Field), 0, 0, 30, c.Type);
        f.Report.Print();
        EXPECT_EQ(f.Page().Texts(), QStringList{S(c.Expected)});
    }

    // Per page: two rows fit on a page; a running total never resets.
    TItemsFixture f;
    f.Report.SetPaperSize(TppPaperSize::A5);
    f.Report.SetMargins(10, 10, 10, 10);
    f.Report.Detail().SetHeight(80);
    f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
    f.Report.Footer().SetHeight(10);
    f.Report.Footer().AddDBCalc(S("Pax"), 0, 0, 20).SetResetType(TppResetType::rtPage);
    f.Report.Footer().AddDBCalc(S("Pax"), 50, 0, 20);
    f.Report.Print();
    ASSERT_EQ(f.Report.Pages().size(), 2u);
    EXPECT_EQ(f.Report.Pages()[0].Texts(), (QStringList{S("One"), S("Two"), S("2"), S("2")}));
    EXPECT_EQ(f.Report.Pages()[1].Texts(), (QStringList{S("Three"), S("Four"), S("1"), S("3")}));
}

TEST(Variable, OnCalcRunsForEachRowAndOnGetValueSumsAnExpression)
{
    TItemsFixture f;
    f.Report.Detail().SetHeight(5);
    TppVariable& names = f.Report.Detail().AddVariable(0, 0, 60, TppTextAlignment::taLeftJustified);
    names.SetInitialValue(S(""));
    names.OnCalc = [&](Variant& v) { v = v.AsString() + f.Items.FieldByName(S("Name"))->AsString().left(1); };
    TppDBCalc& paxTimesTwo = f.Report.Summary().AddDBCalc(QString(), 0, 0, 30);
    f.Report.Summary().SetHeight(5);
    paxTimesTwo.OnGetValue = [&] { return Variant(f.Items.FieldByName(S("Pax"))->AsInteger() * 2); };
    f.Report.Print();
    EXPECT_EQ(f.Page().Texts(), (QStringList{S("O"), S("OT"), S("OTT"), S("OTTF"), S("6")}));
}

TEST(SystemVariable, PagesAndPrintDate)
{
    TFixedClock clock(EncodeDate(2026, 5, 17) + EncodeTime(14, 30, 0, 0));
    struct TCase {
        TppSysVarType Type;
        const char* Format;
        const char* Page1;
        const char* Page2;
    } cases[] = {
        {TppSysVarType::vtPageNo, "", "1", "2"},
        {TppSysVarType::vtPageCount, "", "2", "2"},
        {TppSysVarType::vtPageNoDesc, "", "Page 1 of 2", "Page 2 of 2"},
        {TppSysVarType::vtPageNoDesc, "%0:s/%1:s", "1/2", "2/2"},
        {TppSysVarType::vtPrintDateTime, "yyyy-mm-dd hh:nn", "2026-05-17 14:30", "2026-05-17 14:30"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Page1);
        TItemsFixture f;
        f.Report.Detail().SetHeight(130);
        f.Report.Header().SetHeight(6);
        f.Report.Header().AddSystemVariable(c.Type, 0, 0, 60).SetDisplayFormat(S(c.Format));
        f.Report.Print();
        ASSERT_EQ(f.Report.Pages().size(), 2u);
        EXPECT_EQ(f.Report.Pages()[0].Texts(), QStringList{S(c.Page1)});
        EXPECT_EQ(f.Report.Pages()[1].Texts(), QStringList{S(c.Page2)});
    }
}

TEST(Report, PageHeaderCollapsedFromPageTwoAndPageLimit)
{
    TItemsFixture f;
    f.Report.Header().SetHeight(60);
    f.Report.Header().AddLabel(S("criteria"), 0, 0, 40);
    f.Report.Header().BeforePrint = [&] {
        const bool first = f.Report.AbsolutePageNo() == 1;
        f.Report.Header().SetHeight(first ? 60 : 0);
        f.Report.Header().SetVisible(first);
    };
    f.Report.Detail().SetHeight(120);
    f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
    f.Report.Print();
    const TppPages& pages = f.Report.Pages();
    ASSERT_EQ(pages.size(), 3u);   // with the header on page 2 only "Two" would fit there
    EXPECT_EQ(pages[0].Texts(), (QStringList{S("criteria"), S("One")}));
    EXPECT_EQ(pages[1].Texts(), (QStringList{S("Two"), S("Three")}));
    EXPECT_NEAR(pages[1].FindTexts(S("Two"))[0]->Box.top(), 10, 1e-6);

    TItemsFixture limited;
    limited.Report.Detail().SetHeight(120);
    limited.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
    limited.Report.SetPageLimit(1);
    limited.Report.Print();
    ASSERT_EQ(limited.Report.Pages().size(), 1u);
    EXPECT_EQ(limited.Report.Pages()[0].Texts(), (QStringList{S("One"), S("Two")}));
}

TEST(Report, EmptyPipelinePrintsByItsNoDataBehavior)
{
    struct TCase {
        TppNoDataBehavior Behavior;
        size_t Pages;
        QStringList Texts;
    } cases[] = {
        {TppNoDataBehavior::ndBlankReport, 1, {S("Header")}},
        {TppNoDataBehavior::ndMessageOnPage, 1, {S("Header"), S("No data")}},
        {TppNoDataBehavior::ndNoPages, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Behavior));
        TItemsFixture f;
        f.Items.SetFilter(S("Pax > 10"));
        f.Items.SetFiltered(true);
        f.Report.SetNoDataBehavior(c.Behavior);
        f.Report.Header().SetHeight(6);
        f.Report.Header().AddLabel(S("Header"), 0, 0, 30);
        f.Report.Detail().AddDBText(S("Name"), 0, 0, 30);
        f.Report.Summary().SetHeight(6);
        f.Report.Summary().AddLabel(S("Summary"), 0, 0, 30);
        f.Report.Print();
        ASSERT_EQ(f.Report.Pages().size(), c.Pages);
        if (c.Pages) {
            EXPECT_EQ(f.Report.Pages()[0].Texts(), c.Texts);
        }
    }
}

TEST(Components, ShapesLinesImagesAndCheckBoxesArePlacedInMillimetres)
{
    TItemsFixture f;
    f.Report.SetMargins(15, 20, 10, 10);
    TppBand& d = f.Report.Detail();
    d.SetHeight(10);
    d.AddShape(0, 0, 100, 4).SetBrushColor(QColor(230, 230, 230));
    d.AddHLine(0, 9, 100, 1.5);
    d.AddVLine(50, 0, 5).SetStretchWithParent(true);
    d.AddDBCheckBox(S("Paid"), 110, 1, 3);
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    TppImage& image = d.AddImage(img, 120, 0, 10, 10);   // keeps its 2:1 proportions
    f.Report.SetPageLimit(1);
    f.Report.Print();
    const TppPage& p = f.Page();
    const auto rects = p.ItemsOf<TppRectRun>();
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[1]->Box, QRectF(15, 30, 100, 4));
    EXPECT_EQ(rects[1]->BrushColor, QColor(230, 230, 230));
    const auto lines = p.ItemsOf<TppLineRun>();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_NEAR(lines[0]->From.x(), 15, 1e-9);
    EXPECT_NEAR(lines[0]->To.x(), 115, 1e-9);
    EXPECT_NEAR(lines[0]->From.y(), 20 + 9 + 1.5 * 25.4 / 72 / 2, 1e-9);
    EXPECT_EQ(lines[0]->Weight, 1.5);
    const auto boxes = p.ItemsOf<TppCheckBoxRun>();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0]->Box, QRectF(125, 21, 3, 3));
    EXPECT_TRUE(boxes[0]->Checked);
    EXPECT_FALSE(boxes[1]->Checked);
    const auto images = p.ItemsOf<TppImageRun>();
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0]->Box, QRectF(135, 20, 10, 5));
    image.SetMaintainAspectRatio(false);
    f.Report.Print();
    EXPECT_EQ(f.Page().ItemsOf<TppImageRun>()[0]->Box, QRectF(135, 20, 10, 10));
}

TEST(Components, VerticalLineStretchesWithAGrowingBand)
{
    TItemsFixture f;
    TppBand& d = f.Report.Detail();
    d.SetHeight(6);
    d.AddDBMemo(S("Note"), 10, 0, 40, 4.5);
    d.AddVLine(5, 0, 6).SetStretchWithParent(true);
    f.Report.Print();
    const auto lines = f.Page().ItemsOf<TppLineRun>();
    ASSERT_EQ(lines.size(), 4u);
    const double lh = ppLineHeight(TppFont());
    EXPECT_NEAR(lines[0]->To.y() - lines[0]->From.y(), 6, 1e-6);
    EXPECT_NEAR(lines[1]->To.y() - lines[1]->From.y(), 6 + 4 * lh - 4.5, 1e-6);
}

// Handlers find components by name on every row: the search ignores case, finds a name
// inside a region, answers the first of a repeated name, and follows names given,
// components added and removed after an earlier search.
TEST(Container, FindComponentFollowsNamesAddedChangedAndRemoved)
{
    TppReport report;
    TppBand& band = report.Detail();
    TppLabel& first = band.AddLabel(S("first"), 0, 0);
    first.SetName(S("lblTwice"));
    TppRegion& region = band.AddRegion(0, 5, 50, 10);
    region.SetName(S("rgNotes"));
    TppLabel& inner = region.AddLabel(S("inner"), 0, 0);
    inner.SetName(S("lblInner"));
    TppLabel& twin = region.AddLabel(S("inner twin"), 0, 5);
    twin.SetName(S("lblTwice"));
    TppLabel& later = band.AddLabel(S("later"), 0, 20);
    later.SetName(S("lblTwice"));

    EXPECT_EQ(band.FindComponent(S("LBLINNER")), &inner);
    EXPECT_EQ(band.FindComponent(S("rgnotes")), &region);
    EXPECT_EQ(band.FindComponent(S("lblTwice")), &first);
    EXPECT_EQ(band.FindComponent(S("missing")), nullptr);

    inner.SetName(S("lblRenamed"));
    EXPECT_EQ(band.FindComponent(S("lblInner")), nullptr);
    EXPECT_EQ(band.FindComponent(S("lblRenamed")), &inner);
    TppLabel& added = region.AddLabel(S("added"), 0, 8);
    added.SetName(S("lblAdded"));
    EXPECT_EQ(band.FindComponent(S("lblAdded")), &added);

    band.RemoveComponent(&first);
    EXPECT_EQ(band.FindComponent(S("lblTwice")), &twin);
    band.RemoveComponent(&region);
    EXPECT_EQ(band.FindComponent(S("lblTwice")), &later);
    EXPECT_EQ(band.FindComponent(S("lblRenamed")), nullptr);
}

} // namespace
