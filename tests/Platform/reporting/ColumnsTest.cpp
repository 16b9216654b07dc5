// Detail bands in columns across the page: a label sheet filled down then across or across
// then down, groups starting a new column, column headers, and the summary below them.
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

constexpr double kMargin = 10, kLabel = 100;   // two labels fit in a column of 277 mm

struct TLabelSheet {
    TClientDataSet Guests;
    TppDBPipeline Pipeline{&Guests, S("plGuests")};
    TppReport Report;
    explicit TLabelSheet(int count, int columns, TppColumnTraversal traversal)
    {
        Guests.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Guests.FieldDefs().Add(S("City"), TFieldType::ftString, 20);
        Guests.CreateDataSet();
        for (int i = 1; i <= count; ++i)
            Guests.AppendRecord({S("L%1").arg(i), i <= 3 ? S("Oslo") : S("Rome")});
        Guests.MergeChangeLog();
        Report.SetDataPipeline(&Pipeline);
        Report.SetMargins(kMargin, kMargin, kMargin, kMargin);
        Report.SetColumns(columns);
        Report.SetColumnTraversal(traversal);
        Report.Detail().SetHeight(kLabel);
        Report.Detail().AddDBText(S("Name"), 2, 3, 40);
        Report.Detail().AddShape(0, 0, 60, kLabel);
    }
    // Where each label printed: page, column and row.
    struct TSpot {
        int Page, Col, Row;
    };
    std::map<QString, TSpot> Spots(double textLeft = 2, double textTop = 3) const
    {
        std::map<QString, TSpot> out;
        const double pitch = Report.ColumnPitch();
        for (size_t p = 0; p < Report.Pages().size(); ++p)
            for (const TppTextRun* r : Report.Pages()[p].ItemsOf<TppTextRun>()) {
                if (!r->Text.startsWith(QLatin1Char('L')))
                    continue;
                const double col = (r->Box.left() - kMargin - textLeft) / pitch;
                const double row = (r->Box.top() - kMargin - textTop) / kLabel;
                EXPECT_NEAR(col, std::round(col), 1e-6) << r->Text.toStdString();
                EXPECT_NEAR(row, std::round(row), 1e-6) << r->Text.toStdString();
                out[r->Text] = {int(p) + 1, int(std::round(col)), int(std::round(row))};
            }
        return out;
    }
};

TEST(Columns, LabelSheetFillsColumnsInTheChosenOrder)
{
    using T = TppColumnTraversal;
    struct TCase {
        const char* Name;
        int Columns;
        T Traversal;
        std::vector<std::array<int, 3>> Spots;   // page, column, row of L1, L2, ...
    } cases[] = {
        {"down then across", 3, T::ctTopToBottom,
         {{1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 1}, {2, 0, 0}, {2, 0, 1}, {2, 1, 0}}},
        {"across then down", 3, T::ctLeftToRight,
         {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}},
        {"two across", 2, T::ctLeftToRight,
         {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {2, 1, 1}, {3, 0, 0}}},
        {"six down", 6, T::ctTopToBottom,
         {{1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 1}, {1, 3, 0}, {1, 3, 1}, {1, 4, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLabelSheet sheet(int(c.Spots.size()), c.Columns, c.Traversal);
        sheet.Report.Print();
        EXPECT_NEAR(sheet.Report.ColumnPitch(), 190.0 / c.Columns, 1e-9);
        const auto spots = sheet.Spots();
        ASSERT_EQ(spots.size(), c.Spots.size());
        for (size_t i = 0; i < c.Spots.size(); ++i) {
            const QString name = S("L%1").arg(i + 1);
            SCOPED_TRACE(name.toStdString());
            const auto& s = spots.at(name);
            EXPECT_EQ(s.Page, c.Spots[i][0]);
            EXPECT_EQ(s.Col, c.Spots[i][1]);
            EXPECT_EQ(s.Row, c.Spots[i][2]);
        }
        // The label frames move with their texts.
        const auto frames = sheet.Report.Pages()[0].ItemsOf<TppRectRun>();
        ASSERT_FALSE(frames.empty());
        EXPECT_NEAR(frames[1]->Box.left(), kMargin + (c.Spots[1][1]) * sheet.Report.ColumnPitch(), 1e-6);
    }
}

TEST(Columns, AGroupStartsANewColumnOrRow)
{
    using T = TppColumnTraversal;
    struct TCase {
        const char* Name;
        int Columns;
        T Traversal;
        std::vector<std::array<int, 3>> Spots;
    } cases[] = {
        // Oslo: L1-L3, Rome: L4-L5. Without the group Rome would go on in the same column
        // (down) or row (across, four columns).
        {"down", 3, T::ctTopToBottom, {{1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 2, 0}, {1, 2, 1}}},
        {"across", 4, T::ctLeftToRight, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 0, 1}, {1, 1, 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLabelSheet sheet(5, c.Columns, c.Traversal);
        sheet.Report.AddGroup(S("City")).SetNewColumn(true);
        sheet.Report.Print();
        const auto spots = sheet.Spots();
        ASSERT_EQ(spots.size(), 5u);
        for (size_t i = 0; i < c.Spots.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const auto& s = spots.at(S("L%1").arg(i + 1));
            EXPECT_EQ(s.Page, c.Spots[i][0]);
            EXPECT_EQ(s.Col, c.Spots[i][1]);
            EXPECT_EQ(s.Row, c.Spots[i][2]);
        }
    }
    // On one column a new column is a new page.
    TLabelSheet single(3, 1, T::ctTopToBottom);
    single.Report.Detail().SetHeight(10);
    single.Report.AddGroup(S("Name")).SetNewColumn(true);
    single.Report.Print();
    EXPECT_EQ(single.Report.Pages().size(), 3u);
}

TEST(Columns, ColumnHeaderAboveEachColumnAndSummaryBelowTheLowest)
{
    TLabelSheet sheet(3, 2, TppColumnTraversal::ctTopToBottom);
    sheet.Report.Detail().SetHeight(20);
    sheet.Report.ColumnHeader().SetHeight(6);
    sheet.Report.ColumnHeader().AddLabel(S("Guest"), 0, 0, 30);
    sheet.Report.Summary().SetHeight(6);
    sheet.Report.Summary().AddLabel(S("End"), 0, 0, 30);
    // A column holds 13 labels of 20 mm: force a new column after L2 with a group.
    sheet.Report.AddGroup(S("City")).SetNewColumn(true);
    sheet.Report.Print();
    const TppPage& page = sheet.Report.Pages().at(0);
    const auto heads = page.FindTexts(S("Guest"));
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_NEAR(heads[0]->Box.top(), kMargin, 1e-6);
    EXPECT_NEAR(heads[1]->Box.top(), kMargin, 1e-6);
    EXPECT_NEAR(std::abs(heads[1]->Box.left() - heads[0]->Box.left()), 95, 1e-6);
    // Oslo (L1-L3) in column 0 is the longest column: 3 labels under the header.
    const auto end = page.FindTexts(S("End"));
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0]->Box.top(), kMargin + 6 + 3 * 20, 1e-6);
    EXPECT_NEAR(end[0]->Box.left(), kMargin, 1e-6);
}

TEST(Columns, ColumnCountOutsideOneToSixIsRefused)
{
    TppReport r;
    for (int bad : {0, 7, -1})
        EXPECT_THROW(r.SetColumns(bad), EReportError) << bad;
    r.SetColumns(6);
    EXPECT_EQ(r.Columns(), 6);
}

} // namespace
