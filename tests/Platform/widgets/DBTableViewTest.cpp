// The data grid's look: the header, band and footer cells handed to the owner's drawing
// handlers (changed and left to the view, or drawn by the handler), the bands' alignment,
// the grid lines' colour, and a view over an owner's own table model, grouped.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/GroupingProxyModel.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class DBTableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stays.FieldDefs().Add(S("Guest"), TFieldType::ftString, 20);
        Stays.FieldDefs().Add(S("Room"), TFieldType::ftInteger);
        Stays.FieldDefs().Add(S("Nights"), TFieldType::ftInteger);
        Stays.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Stays.CreateDataSet();
        Stays.AppendRecord({S("Berg"), 101, 2, 180.0});
        Stays.AppendRecord({S("Aas"), 102, 1, 95.0});
        Stays.AppendRecord({S("Holm"), 204, 4, 410.0});
        Stays.MergeChangeLog();
        View = static_cast<TDBBandedTableView*>(Grid.View());
        View->SetDataSet(&Stays);
        View->AddBand(S("Guest"));
        View->AddBand(S("Stay"));
        View->SetColumnBand(0, 0);
        View->SetColumnBand(1, 0);
        View->SetColumnBand(2, 1);
        View->SetColumnBand(3, 1);
        View->AddFooterSummaryItem({S("Amount"), TSummaryKind::skSum, QString()});
        Grid.resize(520, 220);
        Grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    }

    QImage Picture() { return Grid.grab().toImage(); }
    // A point of the grid's picture in a widget of it.
    QPoint At(QWidget* AWidget, const QPoint& APoint) const { return AWidget->mapTo(&Grid, APoint); }
    // The right edge of a column's header cell, in the columns' row.
    QPoint ColumnHeaderEdge(int AColumn) const
    {
        QHeaderView* header = View->header();
        return At(header->viewport(), {header->sectionViewportPosition(AColumn) + header->sectionSize(AColumn) - 1,
                                       header->height() * 3 / 4});
    }
    // The left edge of the footer's cell of a column.
    QPoint FooterCellEdge(int AColumn) const
    {
        const int x = View->viewport()->mapTo(&Grid, QPoint(View->header()->sectionViewportPosition(AColumn), 0)).x();
        return {x, Grid.Footer()->mapTo(&Grid, QPoint(0, Grid.Footer()->height() / 2)).y()};
    }

    TClientDataSet Stays;
    TDBGrid Grid{nullptr, true};
    TDBBandedTableView* View = nullptr;
};

}   // namespace

TEST_F(DBTableViewTest, HeaderBandAndFooterCellsGoThroughTheHandlers)
{
    const QColor frame = Grid.Footer()->palette().color(QPalette::Mid);
    ASSERT_TRUE(Grid.Footer()->isVisible());
    // The footer's cells are framed until a handler says otherwise.
    EXPECT_EQ(Picture().pixelColor(FooterCellEdge(3)).rgb(), frame.rgb());

    QStringList headers, bands, footers;
    QList<Qt::Alignment> bandAlignments;
    const QColor red(200, 30, 30), blue(30, 30, 200), green(30, 160, 30);
    View->OnCustomDrawColumnHeader = [&](QPainter&, TGridCellDraw& ACell) {
        headers << ACell.Text;
        ACell.Color = red;
        ACell.Borders = false;
    };
    View->SetOnCustomDrawBandHeader([&](QPainter& APainter, TGridCellDraw& ACell) {
        bands << ACell.Text;
        bandAlignments << ACell.Alignment;
        APainter.fillRect(ACell.Bounds, blue);
        ACell.Done = true;
    });
    View->OnCustomDrawFooterCell = [&](QPainter&, TGridCellDraw& ACell) {
        footers << ACell.Text;
        ACell.Color = green;
        ACell.Borders = false;
    };
    View->SetBandAlignment(1, Qt::AlignLeft);
    EXPECT_EQ(View->BandAlignment(0), Qt::AlignCenter);
    EXPECT_EQ(View->BandAlignment(1), Qt::AlignLeft | Qt::AlignVCenter);
    const QImage picture = Picture();
    EXPECT_EQ(headers.mid(0, 4), QStringList({S("Guest"), S("Room"), S("Nights"), S("Amount")}));
    ASSERT_GE(bands.size(), 2);
    EXPECT_EQ(bands.mid(0, 2), QStringList({S("Guest"), S("Stay")}));
    EXPECT_EQ(bandAlignments.mid(0, 2), (QList<Qt::Alignment>{Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter}));
    EXPECT_EQ(footers.value(0), S("685"));
    // Without borders the cell's own colour reaches its edge; a band the handler drew is
    // its colour alone.
    EXPECT_EQ(picture.pixelColor(ColumnHeaderEdge(0)), red);
    EXPECT_EQ(picture.pixelColor(At(View->header()->viewport(), {5, 3})), blue);
    EXPECT_EQ(picture.pixelColor(FooterCellEdge(3)), green);
}

TEST_F(DBTableViewTest, GridLinesTakeTheirColour)
{
    const QModelIndex first = View->RecordRow(0, 0);
    const QRect cell = View->visualRect(first);
    const QPoint edge = View->viewport()->mapTo(&Grid, QPoint(cell.right(), cell.center().y()));
    const QPoint bottom = View->viewport()->mapTo(&Grid, QPoint(cell.center().x(), cell.bottom()));
    const QColor magenta(220, 0, 220);
    EXPECT_FALSE(View->GridLineColor().isValid());
    EXPECT_NE(Picture().pixelColor(edge), magenta);
    View->SetGridLineColor(magenta);
    const QImage picture = Picture();
    EXPECT_EQ(picture.pixelColor(edge), magenta);
    EXPECT_EQ(picture.pixelColor(bottom), magenta);
}

// An owner's model (its columns its own) grouped like a dataset's: group rows by value,
// records found by their rows, the change of grouping told.
TEST(DBTableViewSourceTest, AnOwnersModelIsGroupedAndItsRecordsFound)
{
    QStandardItemModel rows(0, 2);
    rows.setHorizontalHeaderLabels({S("Department"), S("Name")});
    for (const auto& [department, name] : {std::pair{"Reception", "Berg"}, std::pair{"Kitchen", "Aas"},
                                           std::pair{"Reception", "Holm"}})
        rows.appendRow({new QStandardItem(S(department)), new QStandardItem(S(name))});
    TDBGrid grid;
    TDBTableView* view = grid.View();
    view->SetSourceModel(&rows);
    EXPECT_EQ(view->DataModel(), nullptr);
    EXPECT_EQ(view->VisibleRows().size(), 3);
    QSignalSpy grouping(view, &TDBTableView::GroupingChanged);
    view->SetColumnGroupIndex(0, 0);
    EXPECT_EQ(grouping.count(), 1);
    EXPECT_EQ(view->GroupingCount(), 1);
    const QModelIndexList groups = view->VisibleRows();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(view->IsGroupRow(groups[0]));
    EXPECT_EQ(groups[1].siblingAtColumn(1).data().toString(), S("Department : Reception"));
    view->FullExpand();
    EXPECT_EQ(view->VisibleRows().size(), 5);
    // The third record stands under Reception, after Berg.
    const QModelIndex holm = view->RecordRow(2);
    EXPECT_EQ(view->RowLevel(holm), 1);
    EXPECT_EQ(view->VisibleRowIndex(holm), 4);
    EXPECT_EQ(view->RecordIndex(holm), 2);
    EXPECT_EQ(view->RecordIndex(groups[0]), -1);
    // No dataset: no footer values, whatever is asked.
    view->AddFooterSummaryItem({S("Name"), TSummaryKind::skCount, QString()});
    EXPECT_FALSE(view->SummaryValue(0).isValid());
    EXPECT_TRUE(grid.Footer()->Cells().empty());
}
