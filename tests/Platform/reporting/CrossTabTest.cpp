// The cross-tab: sums per row and column value with totals, captions by event, and a grid
// too wide and too tall for one page laid across then down or down then across; two column
// levels with display formats, the caption event's cells (indexes and a widened caption)
// and the column title row.
#include "Platform/reporting/CrossTab.h"
#include "Platform/reporting/Devices.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

struct TSale {
    const char* Region;
    int Month;
    double Amount;
};
// Three regions by four months; North has two January rows, West has no March.
const TSale kSales[] = {
    {"West", 4, 34}, {"North", 1, 11}, {"South", 2, 22}, {"North", 2, 12}, {"South", 1, 21}, {"West", 1, 31},
    {"North", 3, 13}, {"South", 3, 23}, {"North", 4, 14}, {"South", 4, 24}, {"West", 2, 32}, {"North", 1, 5},
};

struct TStatistics {
    TClientDataSet Sales;
    TppDBPipeline Pipeline{&Sales, S("plSales")};
    TppReport Report;
    TppCrossTab* Grid = nullptr;
    TStatistics()
    {
        Sales.FieldDefs().Add(S("Region"), TFieldType::ftString, 20);
        Sales.FieldDefs().Add(S("Month"), TFieldType::ftInteger);
        Sales.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Sales.CreateDataSet();
        for (const TSale& s : kSales)
            Sales.AppendRecord({S(s.Region), s.Month, s.Amount});
        Sales.MergeChangeLog();
        Report.SetDataPipeline(&Pipeline);
        Report.SetMargins(10, 10, 10, 10);
        Report.Detail().SetVisible(false);
        Report.Summary().SetHeight(0);
        Grid = &Report.Summary().AddCrossTab(0, 0, 0);
        Grid->SetRowField(S("Region"));
        Grid->SetColumnField(S("Month"));
        Grid->SetDataField(S("Amount"));
        Grid->SetCaption(S("Region"));
        Grid->SetRowHeight(5);
        // Month numbers print as names.
        Grid->OnGetCaptionText = [](TppCrossTabCaption kind, const Variant& value, TppCrossTabCell&, QString& text) {
            static const char* names[] = {"Jan", "Feb", "Mar", "Apr"};
            if (kind == TppCrossTabCaption::ccColumn)
                text = S(names[value.AsInteger() - 1]);
        };
    }
};

TEST(CrossTab, SumsThreeByFourCellsWithRowAndColumnTotals)
{
    TStatistics st;
    st.Report.Print();
    ASSERT_EQ(st.Report.Pages().size(), 1u);
    const std::vector<TTextRow> rows = Rows(st.Report.Pages()[0]);
    const std::vector<QStringList> expected = {
        {S("Region"), S("Jan"), S("Feb"), S("Mar"), S("Apr"), S("Total")},
        {S("North"), S("16"), S("12"), S("13"), S("14"), S("55")},
        {S("South"), S("21"), S("22"), S("23"), S("24"), S("90")},
        {S("West"), S("31"), S("32"), S("34"), S("97")},
        {S("Total"), S("68"), S("66"), S("36"), S("72"), S("242")},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Texts, expected[i]) << i;
        EXPECT_NEAR(rows[i].Top, 10 + 5 * i, 1e-6);
    }
    // Cells stand under their column captions: West's April under "Apr", its March empty.
    const TppPage& page = st.Report.Pages()[0];
    auto leftOf = [&page](const char* text) { return page.FindTexts(S(text)).at(0)->Box.left(); };
    EXPECT_NEAR(leftOf("34"), leftOf("Apr"), 1e-6);
    EXPECT_NEAR(leftOf("36"), leftOf("Mar"), 1e-6);
    EXPECT_NEAR(leftOf("Jan") - leftOf("Region"), st.Grid->RowCaptionWidth(), 1e-6);
}

TEST(CrossTab, CountsAndOtherCalcTypes)
{
    struct TCase {
        TppCalcType Type;
        const char* Field;
        QStringList NorthRow;
    } cases[] = {
        {TppCalcType::dcCount, "Amount", {S("North"), S("2"), S("1"), S("1"), S("1"), S("5")}},
        {TppCalcType::dcSum, "", {S("North"), S("2"), S("1"), S("1"), S("1"), S("5")}},
        {TppCalcType::dcMaximum, "Amount", {S("North"), S("11"), S("12"), S("13"), S("14"), S("14")}},
        {TppCalcType::dcAverage, "Amount", {S("North"), S("8"), S("12"), S("13"), S("14"), S("11")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Type));
        TStatistics st;
        st.Grid->SetCalcType(c.Type);
        st.Grid->SetDataField(S(c.Field));
        st.Report.Print();
        EXPECT_EQ(Rows(st.Report.Pages().at(0)).at(1).Texts, c.NorthRow);
    }
}

TEST(CrossTab, WideAndTallGridPagesAcrossThenDownOrDownThenAcross)
{
    // Two month columns fit beside the captions: blocks Jan-Feb, Mar-Apr and the totals.
    // Three lines fit under the caption row on a page: North-West, then the total row.
    const QStringList head1 = {S("Region"), S("Jan"), S("Feb")}, head2 = {S("Region"), S("Mar"), S("Apr")},
                      head3 = {S("Region"), S("Total")};
    const QStringList body1 = {S("North"), S("16"), S("12"), S("South"), S("21"), S("22"), S("West"), S("31"), S("32")};
    const QStringList body2 = {S("North"), S("13"), S("14"), S("South"), S("23"), S("24"), S("West"), S("34")};
    const QStringList body3 = {S("North"), S("55"), S("South"), S("90"), S("West"), S("97")};
    const QStringList total1 = {S("Total"), S("68"), S("66")}, total2 = {S("Total"), S("36"), S("72")},
                      total3 = {S("Total"), S("242")};
    struct TCase {
        TppCrossTabPaging Paging;
        std::vector<QStringList> Pages;
    } cases[] = {
        {TppCrossTabPaging::cpAcrossThenDown,
         {head1 + body1, head2 + body2, head3 + body3, head1 + total1, head2 + total2, head3 + total3}},
        {TppCrossTabPaging::cpDownThenAcross,
         {head1 + body1, head1 + total1, head2 + body2, head2 + total2, head3 + body3, head3 + total3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Paging));
        TStatistics st;
        st.Grid->SetWidth(30 + 2 * 20 + 5);
        st.Grid->SetRowHeight(60);
        st.Grid->SetPaging(c.Paging);
        st.Report.Print();
        const TppPages& pages = st.Report.Pages();
        ASSERT_EQ(pages.size(), c.Pages.size());
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i].Texts(), c.Pages[i]) << "page " << i + 1;
    }
}

// Nights per day and country group: groups by sort number, then code. Sort number 2 has
// two codes (DA before NO), sort number 10 comes after 2 though its code sorts first.
struct TNight {
    int Day;
    int Sort;
    const char* Code;
    int Count;
};
const TNight kNights[] = {
    {10, 2, "NO", 4}, {1, 1, "SE", 3}, {2, 10, "AA", 5}, {1, 2, "DA", 1}, {2, 1, "SE", 2}, {1, 2, "NO", 6}, {10, 1, "SE", 7}, {1, 1, "SE", 1},
};

struct TNights {
    TClientDataSet Nights;
    TppDBPipeline Pipeline{&Nights, S("plNights")};
    TppReport Report;
    TppCrossTab* Grid = nullptr;
    TNights()
    {
        Nights.FieldDefs().Add(S("Day"), TFieldType::ftInteger);
        Nights.FieldDefs().Add(S("Sort"), TFieldType::ftInteger);
        Nights.FieldDefs().Add(S("Code"), TFieldType::ftString, 10);
        Nights.FieldDefs().Add(S("Count"), TFieldType::ftInteger);
        Nights.CreateDataSet();
        for (const TNight& n : kNights)
            Nights.AppendRecord({n.Day, n.Sort, S(n.Code), n.Count});
        Nights.MergeChangeLog();
        Report.SetDataPipeline(&Pipeline);
        Report.SetMargins(10, 10, 10, 10);
        Report.Detail().SetVisible(false);
        Report.Summary().SetHeight(0);
        Grid = &Report.Summary().AddCrossTab(0, 0, 0);
        Grid->SetRowField(S("Day"));
        Grid->SetColumnField(S("Sort"));
        Grid->SetSecondColumnField(S("Code"));
        Grid->SetDataField(S("Count"));
        Grid->SetRowDisplayFormat(S("00"));
        Grid->SetColumnDisplayFormat(S("000"));
        Grid->SetCaption(S("Day"));
        Grid->SetCellWidth(25);
        Grid->SetRowHeight(6);
    }
};

// Every row of a page printed on one line of the PDF's text, its texts in order.
void ExpectRowsInPdf(const TppPages& pages, const std::vector<QStringList>& rows)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(S("grid.pdf"));
    TppPDFDevice(pdf).Publish(pages);
    ASSERT_TRUE(HavePdfToText());
    const QStringList text = PdfPages(pdf);
    ASSERT_EQ(text.size(), 1);
    for (const QStringList& row : rows) {
        QStringList quoted;
        for (const QString& t : row)
            quoted << QRegularExpression::escape(t);
        const QRegularExpression line(S("^\\s*") + quoted.join(S("\\s+")) + S("\\s*$"), QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(text[0]).hasMatch()) << row.join(S(" ")).toStdString() << "\n" << text[0].toStdString();
    }
}

TEST(CrossTab, TwoColumnLevelsOrderByTheFirstThenTheSecondWithoutSubtotals)
{
    TNights n;
    // Each caption shows its cell: "001[0,1]" is row 0, column 1.
    struct TCall {
        TppCrossTabCaption Kind;
        QString Value;
        int Row, Column;
    };
    std::vector<TCall> calls;
    n.Grid->OnGetCaptionText = [&calls](TppCrossTabCaption kind, const Variant& value, TppCrossTabCell& cell, QString& text) {
        calls.push_back({kind, VarToStr(value), cell.Row, cell.Column});
        if (!text.isEmpty())
            text += S("[%1,%2]").arg(cell.Row).arg(cell.Column);
    };
    n.Report.Print();
    ASSERT_EQ(n.Report.Pages().size(), 1u);
    // Sort numbers head the first column of each; the total column's caption stands in the
    // codes' row; the row values print as two digits.
    const std::vector<QStringList> expected = {
        {S("Day[0,0]"), S("001[0,1]"), S("002[0,2]"), S("010[0,4]")},
        {S("SE[1,1]"), S("DA[1,2]"), S("NO[1,3]"), S("AA[1,4]"), S("Total[1,5]")},
        {S("01[2,0]"), S("4"), S("1"), S("6"), S("11")},
        {S("02[3,0]"), S("2"), S("5"), S("7")},
        {S("10[4,0]"), S("7"), S("4"), S("11")},
        {S("Total[5,0]"), S("13"), S("1"), S("10"), S("5"), S("29")},
    };
    const std::vector<TTextRow> rows = Rows(n.Report.Pages()[0]);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Texts, expected[i]) << i;
    // Cells stand under their codes: day 2's 5 under AA, day 1's 6 under NO.
    const TppPage& page = n.Report.Pages()[0];
    auto leftOf = [&page](const char* text) { return page.FindTexts(S(text)).at(0)->Box.left(); };
    EXPECT_NEAR(leftOf("5"), leftOf("AA[1,4]"), 1e-6);
    EXPECT_NEAR(leftOf("6"), leftOf("NO[1,3]"), 1e-6);
    ExpectRowsInPdf(n.Report.Pages(), expected);
    // The event ran for the repeated sort number and the empty corner too, with their values.
    const auto called = [&calls](int row, int column) {
        return std::find_if(calls.begin(), calls.end(), [&](const TCall& c) { return c.Row == row && c.Column == column; });
    };
    ASSERT_NE(called(0, 3), calls.end());
    EXPECT_EQ(called(0, 3)->Kind, TppCrossTabCaption::ccColumn);
    EXPECT_EQ(called(0, 3)->Value, S("2"));
    ASSERT_NE(called(1, 0), calls.end());
    EXPECT_EQ(called(1, 0)->Kind, TppCrossTabCaption::ccCorner);
    EXPECT_EQ(called(1, 3)->Value, S("NO"));
    EXPECT_EQ(called(1, 5)->Kind, TppCrossTabCaption::ccRowTotal);
    EXPECT_EQ(called(5, 0)->Kind, TppCrossTabCaption::ccColumnTotal);
    EXPECT_EQ(called(0, 5), calls.end());
}

TEST(CrossTab, ACaptionCellWidensOverItsNeighboursAndTheColumnTitleHasARowOfItsOwn)
{
    {
        SCOPED_TRACE("widened");
        TNights n;
        // Row 0 says what the grid holds: a caption three cells wide over the first columns,
        // no sort numbers.
        n.Grid->OnGetCaptionText = [](TppCrossTabCaption, const Variant&, TppCrossTabCell& cell, QString& text) {
            if (cell.Row != 0)
                return;
            if (cell.Column == 0) {
                text = S("Guest nights");
            } else if (cell.Column == 1) {
                text = S("Country of residence");
                cell.Width *= 3;
            } else {
                text.clear();
            }
        };
        n.Report.Print();
        const TppPage& page = n.Report.Pages().at(0);
        const std::vector<TTextRow> rows = Rows(page);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0].Texts, (QStringList{S("Guest nights"), S("Country of residence")}));
        EXPECT_EQ(rows[1].Texts, (QStringList{S("SE"), S("DA"), S("NO"), S("AA"), S("Total")}));
        const TppTextRun* wide = page.FindTexts(S("Country of residence")).at(0);
        EXPECT_NEAR(wide->Box.width(), 3 * 25 - 2, 1e-6);
        EXPECT_EQ(wide->Alignment, TppTextAlignment::taCentered);
        // One cell would cut it; widened it fits.
        EXPECT_EQ(ppLayoutFaultsText(ppCheckLayout(n.Report.Pages())), QString());
        ExpectRowsInPdf(n.Report.Pages(), {{S("Guest nights"), S("Country of residence")}});
    }
    {
        SCOPED_TRACE("title row");
        TStatistics st;
        st.Grid->SetColumnCaption(S("Month"));
        std::vector<std::tuple<int, int, bool>> titles;
        st.Grid->OnGetCaptionText = [&titles](TppCrossTabCaption kind, const Variant& value, TppCrossTabCell& cell, QString& text) {
            if (kind == TppCrossTabCaption::ccColumn && value.IsNull())
                titles.emplace_back(cell.Row, cell.Column, text == S("Month"));
        };
        st.Report.Print();
        const std::vector<TTextRow> rows = Rows(st.Report.Pages().at(0));
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[0].Texts, (QStringList{S("Region"), S("Month")}));
        EXPECT_EQ(rows[1].Texts, (QStringList{S("1"), S("2"), S("3"), S("4"), S("Total")}));
        EXPECT_EQ(rows[5].Texts, (QStringList{S("Total"), S("68"), S("66"), S("36"), S("72"), S("242")}));
        EXPECT_EQ(titles, (std::vector<std::tuple<int, int, bool>>{{0, 1, true}}));
    }
}

} // namespace
