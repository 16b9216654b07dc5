// Sub-reports: a child layout on a detail pipeline printed per master row, in the summary
// on a new page, nested, and breaking over pages under the parent's header and footer.
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

struct TMaster {
    int Id;
    const char* Name;
};
struct TChild {
    int MasterId;
    int Id;
    const char* Item;
    double Amount;
};
struct TGrandChild {
    int ChildId;
    const char* Note;
};

const TMaster kMasters[] = {{1, "Berg"}, {2, "Aalto"}, {3, "Cruz"}};
const TChild kChildren[] = {{3, 30, "Cruz room", 100}, {1, 10, "Berg room", 80}, {1, 11, "Berg dinner", 25.5}};
const TGrandChild kGrandChildren[] = {{11, "wine"}, {11, "dessert"}, {30, "late"}};

constexpr double kMasterBand = 6, kChildBand = 4, kChildSum = 5;

struct TOrders {
    TClientDataSet Masters, Children, GrandChildren;
    TppDBPipeline MasterPipe{&Masters, S("plMaster")};
    TppDBPipeline ChildPipe{&Children, S("plChild")};
    TppDBPipeline GrandPipe{&GrandChildren, S("plGrand")};
    TppReport Report;
    TppSubReport* Sub = nullptr;

    TOrders()
    {
        Masters.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
        Masters.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
        Masters.CreateDataSet();
        for (const TMaster& m : kMasters)
            Masters.AppendRecord({m.Id, S(m.Name)});
        Masters.MergeChangeLog();
        Children.FieldDefs().Add(S("MasterId"), TFieldType::ftInteger);
        Children.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
        Children.FieldDefs().Add(S("Item"), TFieldType::ftString, 20);
        Children.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Children.CreateDataSet();
        for (const TChild& c : kChildren)
            Children.AppendRecord({c.MasterId, c.Id, S(c.Item), c.Amount});
        Children.MergeChangeLog();
        Children.SetIndexFieldNames(S("Id"));
        GrandChildren.FieldDefs().Add(S("ChildId"), TFieldType::ftInteger);
        GrandChildren.FieldDefs().Add(S("Note"), TFieldType::ftString, 20);
        GrandChildren.CreateDataSet();
        for (const TGrandChild& g : kGrandChildren)
            GrandChildren.AppendRecord({g.ChildId, S(g.Note)});
        GrandChildren.MergeChangeLog();
        ChildPipe.SetMasterPipeline(&MasterPipe, S("MasterId=Id"));
        GrandPipe.SetMasterPipeline(&ChildPipe, S("ChildId=Id"));

        Report.SetDataPipeline(&MasterPipe);
        Report.SetMargins(10, 10, 10, 10);
        Report.Detail().SetHeight(kMasterBand);
        Report.Detail().AddDBText(S("Name"), 0, 0, 40);
        Sub = &Report.Detail().AddSubReport(10, kMasterBand, 150);
        TppReport& child = Sub->Report();
        child.SetDataPipeline(&ChildPipe);
        child.Detail().SetHeight(kChildBand);
        child.Detail().AddDBText(S("Item"), 0, 0, 40);
        child.Summary().SetHeight(kChildSum);
        child.Summary().AddLabel(S("Items total"), 0, 0, 30);
        child.Summary().AddDBCalc(S("Amount"), 50, 0, 20).SetDisplayFormat(S("0.00"));
    }

    TppSubReport& AddGrandChildren()
    {
        TppSubReport& g = Sub->Report().Detail().AddSubReport(5, kChildBand, 100);
        g.Report().SetDataPipeline(&GrandPipe);
        g.Report().Detail().SetHeight(kChildBand);
        g.Report().Detail().AddDBText(S("Note"), 0, 0, 30);
        return g;
    }
};

struct TPlaced {
    QString Text;
    double Left, Top;
};

std::vector<TPlaced> Placed(const TppPage& page)
{
    std::vector<TPlaced> out;
    for (const TTextRow& row : Rows(page))
        for (const QString& t : row.Texts)
            out.push_back({t, page.FindTexts(t).front()->Box.left(), row.Top});
    return out;
}

void ExpectPlaced(const TppPage& page, const std::vector<TPlaced>& expected)
{
    const std::vector<TPlaced> got = Placed(page);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].Text.toStdString());
        EXPECT_EQ(got[i].Text, expected[i].Text);
        EXPECT_NEAR(got[i].Left, expected[i].Left, 1e-6);
        EXPECT_NEAR(got[i].Top, expected[i].Top, 1e-6);
    }
}

TEST(SubReport, DetailSubReportListsEachMastersChildren)
{
    TOrders o;
    o.Report.Print();
    ASSERT_EQ(o.Report.Pages().size(), 1u);
    // Each master's children under it with their own total; the master without children
    // is followed directly by the next master.
    double y = 10;
    std::vector<TPlaced> expected;
    auto add = [&](const char* text, double left, double height) {
        expected.push_back({S(text), left, y});
        y += height;
    };
    add("Berg", 10, kMasterBand);
    add("Berg room", 20, kChildBand);
    add("Berg dinner", 20, kChildBand);
    expected.push_back({S("Items total"), 20, y});
    add("105.50", 70, kChildSum);
    add("Aalto", 10, kMasterBand);
    add("Cruz", 10, kMasterBand);
    add("Cruz room", 20, kChildBand);
    expected.push_back({S("Items total"), 20, y});
    add("100.00", 70, kChildSum);
    ExpectPlaced(o.Report.Pages()[0], expected);
}

TEST(SubReport, NestedSubReportsListGrandChildrenUnderTheirChild)
{
    TOrders o;
    o.Sub->Report().Summary().SetVisible(false);
    o.AddGrandChildren();
    o.Report.Print();
    ASSERT_EQ(o.Report.Pages().size(), 1u);
    const std::vector<TPlaced> got = Placed(o.Report.Pages()[0]);
    QStringList texts;
    for (const TPlaced& p : got)
        texts << p.Text;
    EXPECT_EQ(texts, QStringList({S("Berg"), S("Berg room"), S("Berg dinner"), S("wine"), S("dessert"), S("Aalto"),
                                  S("Cruz"), S("Cruz room"), S("late")}));
    // Grandchildren stand at the sum of the sub-reports' offsets.
    for (const TPlaced& p : got) {
        if (p.Text == S("wine") || p.Text == S("late")) {
            EXPECT_NEAR(p.Left, 10 + 10 + 5, 1e-6) << p.Text.toStdString();
        }
    }
}

TEST(SubReport, SummarySubReportOnANewPageAndBreakingOverPages)
{
    // The summary lists every child (no master link) on a page of its own; with tall child
    // bands it runs over pages, each with the parent's header and footer.
    struct TCase {
        const char* Name;
        double ChildBand;
        size_t Pages;
    } cases[] = {{"fits", kChildBand, 2}, {"runs over", 120, 3}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOrders o;
        o.Report.Detail().RemoveComponent(o.Sub);
        o.ChildPipe.SetMasterPipeline(nullptr, {});
        o.Report.Header().SetHeight(8);
        o.Report.Header().AddLabel(S("Orders"), 0, 0, 40);
        o.Report.Footer().SetHeight(8);
        o.Report.Footer().AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 0, 60);
        TppSubReport& all = o.Report.Summary().AddSubReport(0, 0, 150);
        all.SetNewPage(true);
        all.Report().SetDataPipeline(&o.ChildPipe);
        all.Report().Title().SetHeight(6);
        all.Report().Title().AddLabel(S("All items"), 0, 0, 40);
        all.Report().Detail().SetHeight(c.ChildBand);
        all.Report().Detail().AddDBText(S("Item"), 0, 0, 40);
        o.Report.Print();

        const TppPages& pages = o.Report.Pages();
        ASSERT_EQ(pages.size(), c.Pages);
        EXPECT_EQ(pages[0].Texts(), QStringList({S("Orders"), S("Berg"), S("Aalto"), S("Cruz"), S("Page 1 of %1").arg(c.Pages)}));
        QStringList items;
        for (size_t i = 1; i < pages.size(); ++i) {
            const QStringList t = pages[i].Texts();
            EXPECT_EQ(t.front(), S("Orders"));
            EXPECT_EQ(t.back(), S("Page %1 of %2").arg(i + 1).arg(c.Pages));
            items << t.mid(1, t.size() - 2);
        }
        EXPECT_EQ(items, QStringList({S("All items"), S("Berg room"), S("Berg dinner"), S("Cruz room")}));
        // Nothing runs into the page footer.
        for (const TppPage& page : pages) {
            for (const TppTextRun* r : page.ItemsOf<TppTextRun>()) {
                if (r->Text != page.Texts().back()) {
                    EXPECT_LE(r->Box.top(), page.Height - 10 - 8) << r->Text.toStdString();
                }
            }
        }
    }
}

} // namespace
