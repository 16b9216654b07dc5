// The cross-tab: sums per row and column value with totals, captions by event, and a grid
// too wide and too tall for one page laid across then down or down then across.
#include "Platform/reporting/CrossTab.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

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
        Grid->OnGetCaptionText = [](TppCrossTabCaption kind, const Variant& value, QString& text) {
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

} // namespace
