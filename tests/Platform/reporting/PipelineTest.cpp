// Pipelines read their dataset in its current index and filter; a detail pipeline reads
// the rows of its master's current row.
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "ReportFixtures.h"

#include <gtest/gtest.h>

using namespace reportfixtures;

namespace {

struct TOrderRow {
    int Id;
    const char* Customer;
    int Amount;
};
const TOrderRow kOrders[] = {{1, "Berg", 30}, {2, "Aalto", 10}, {3, "Berg", 20}, {4, "Cruz", 50}, {5, "Aalto", 40}};

void MakeOrders(TClientDataSet& ds)
{
    ds.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
    ds.FieldDefs().Add(S("Customer"), TFieldType::ftString, 20);
    ds.FieldDefs().Add(S("Amount"), TFieldType::ftInteger);
    ds.CreateDataSet();
    for (const TOrderRow& o : kOrders)
        ds.AppendRecord({o.Id, S(o.Customer), o.Amount});
    ds.MergeChangeLog();
}

QList<int> Ids(TppDBPipeline& p)
{
    QList<int> out;
    p.Open();
    for (int i = 0; i < p.RecordCount(); ++i) {
        p.GotoRecord(i);
        out << p.FieldValue(S("Id")).AsInteger();
    }
    return out;
}

TEST(Pipeline, TraversesInTheDatasetsIndexAndFilter)
{
    struct TCase {
        const char* Index;
        const char* Filter;
        QList<int> Expected;
    } cases[] = {
        {"", "", {1, 2, 3, 4, 5}},
        {"Customer;Amount", "", {2, 5, 3, 1, 4}},
        {"Amount", "Amount >= 30", {1, 5, 4}},
        {"Customer", "Customer = 'Berg'", {1, 3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Index) + " / " + c.Filter);
        TClientDataSet orders;
        MakeOrders(orders);
        orders.SetIndexFieldNames(S(c.Index));
        orders.SetFilter(S(c.Filter));
        orders.SetFiltered(!S(c.Filter).isEmpty());
        TppDBPipeline p(&orders, S("plOrders"));
        EXPECT_EQ(Ids(p), c.Expected);
    }
}

TEST(Pipeline, DetailReadsTheRowsOfTheMastersCurrentRow)
{
    TClientDataSet customers;
    customers.FieldDefs().Add(S("Name"), TFieldType::ftString, 20);
    customers.CreateDataSet();
    for (const char* n : {"Aalto", "Berg", "Dahl"})
        customers.AppendRecord({S(n)});
    customers.MergeChangeLog();
    TClientDataSet orders;
    MakeOrders(orders);
    TppDBPipeline master(&customers, S("plCustomers"));
    TppDBPipeline detail(&orders, S("plOrders"));
    detail.SetMasterPipeline(&master, S("Customer=Name"));
    master.Open();
    const QList<int> expected[] = {{2, 5}, {1, 3}, {}};
    for (int i = 0; i < master.RecordCount(); ++i) {
        SCOPED_TRACE(i);
        master.GotoRecord(i);
        EXPECT_EQ(Ids(detail), expected[i]);
    }
}

TEST(Pipeline, ErrorsNameThePipeline)
{
    TClientDataSet closed;
    TppDBPipeline p(&closed, S("plClosed"));
    try {
        p.Open();
        FAIL() << "a closed dataset must raise";
    } catch (const EReportError& e) {
        EXPECT_TRUE(e.Message().contains(S("plClosed")));
    }
    TClientDataSet orders;
    MakeOrders(orders);
    TppDBPipeline q(&orders, S("plOrders"));
    q.Open();
    q.GotoRecord(0);
    EXPECT_THROW(q.FieldByName(S("Missing")), EReportError);
    EXPECT_THROW(q.GotoRecord(5), EReportError);
}

TEST(Report, PaperSizesAndOrientation)
{
    struct TCase {
        TppPaperSize Paper;
        TppOrientation Orientation;
        double Width, Height;
    } cases[] = {
        {TppPaperSize::A4, TppOrientation::poPortrait, 210, 297},
        {TppPaperSize::A4, TppOrientation::poLandscape, 297, 210},
        {TppPaperSize::A5, TppOrientation::poPortrait, 148, 210},
        {TppPaperSize::A5, TppOrientation::poLandscape, 210, 148},
        {TppPaperSize::Letter, TppOrientation::poPortrait, 215.9, 279.4},
        {TppPaperSize::Letter, TppOrientation::poLandscape, 279.4, 215.9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Width);
        TppReport r;
        r.SetPaperSize(c.Paper);
        r.SetOrientation(c.Orientation);
        r.SetMargins(8, 9, 12, 10);
        EXPECT_DOUBLE_EQ(r.PageWidth(), c.Width);
        EXPECT_DOUBLE_EQ(r.PageHeight(), c.Height);
        EXPECT_DOUBLE_EQ(r.PrintableWidth(), c.Width - 20);
        r.Title().SetHeight(5);
        r.Title().AddLabel(S("x"), 0, 0, 10);
        r.Print();
        ASSERT_EQ(r.Pages().size(), 1u);
        EXPECT_DOUBLE_EQ(r.Pages()[0].Width, c.Width);
        EXPECT_DOUBLE_EQ(r.Pages()[0].Height, c.Height);
        EXPECT_EQ(r.Pages()[0].ItemsOf<TppTextRun>()[0]->Box.topLeft(), QPointF(8, 9));
    }
}

} // namespace
