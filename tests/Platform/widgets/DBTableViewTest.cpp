// The data grid's look: the header, band and footer cells handed to the owner's drawing
// handlers (changed and left to the view, or drawn by the handler), the bands' alignment,
// the grid lines' colour, a view over an owner's own table model, grouped, and a lookup
// column (shown, sorted and edited through its lookup) beside sort columns.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/GroupingProxyModel.h"
#include "Platform/widgets/LookupComboDelegate.h"

#include <QComboBox>
#include <QLineEdit>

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

TEST(DBTableViewLookupTest, ALookupColumnShowsSortsAndEditsThroughItsRowsAndSortColumnsOrderTheRecords)
{
    TClientDataSet hotels;
    hotels.FieldDefs().Add(S("CustomerNumber"), TFieldType::ftInteger);
    hotels.FieldDefs().Add(S("LASTNAME"), TFieldType::ftString, 30);
    hotels.CreateDataSet();
    // Numbers and names in opposite orders, so that sorting by the key would show.
    hotels.AppendRecord({7, S("Alpha Inn")});
    hotels.AppendRecord({3, S("Zeta Hotel")});
    hotels.MergeChangeLog();
    hotels.Last();
    TClientDataSet rows;
    rows.FieldDefs().Add(S("Hotel"), TFieldType::ftInteger);
    rows.FieldDefs().Add(S("Day"), TFieldType::ftInteger);
    rows.CreateDataSet();
    for (const auto& [hotel, day] : {std::pair{3, 1}, std::pair{7, 2}, std::pair{3, 5}, std::pair{7, 9}, std::pair{99, 4}})
        rows.AppendRecord({hotel, day});
    rows.MergeChangeLog();

    TDBGrid grid;
    TDBTableView* view = grid.View();
    view->SetDataSet(&rows);
    view->SetColumnLookup(0, &hotels, S("CustomerNumber"), S("LASTNAME"));
    view->SetSortColumns({{0, Qt::AscendingOrder}, {1, Qt::DescendingOrder}});
    const auto shown = [view] {
        QStringList lines;
        for (const QModelIndex& row : view->VisibleRows())
            lines << row.siblingAtColumn(0).data().toString() + S("/") + row.siblingAtColumn(1).data().toString();
        return lines;
    };
    // A key without a lookup row shows blank and sorts first; within a hotel the newest day leads.
    EXPECT_EQ(shown(), (QStringList {S("/4"), S("Alpha Inn/9"), S("Alpha Inn/2"), S("Zeta Hotel/5"), S("Zeta Hotel/1")}));
    EXPECT_EQ(view->header()->sortIndicatorSection(), 0);

    // The editor offers the lookup's rows and writes the chosen key; the lookup keeps its row.
    auto* delegate = qobject_cast<TLookupComboDelegate*>(view->itemDelegateForColumn(0));
    ASSERT_NE(delegate, nullptr);
    const QModelIndex first = view->RecordRow(0, 0);   // hotel 3, day 1
    std::unique_ptr<QWidget> editor(delegate->createEditor(view->viewport(), QStyleOptionViewItem(), first));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    delegate->setEditorData(combo, first);
    EXPECT_EQ(combo->currentText(), S("Zeta Hotel"));
    EXPECT_EQ(hotels.RecNo(), 2);
    combo->setCurrentIndex(combo->findText(S("Alpha Inn")));
    view->setCurrentIndex(first);
    delegate->setModelData(combo, view->model(), first);
    // The edited record stays the focused one where it moved to.
    EXPECT_EQ(view->RecordIndex(view->currentIndex()), 0);
    EXPECT_EQ(view->VisibleRowIndex(view->currentIndex()), 3);
    rows.First();
    EXPECT_EQ(rows.FieldByName(S("Hotel"))->AsInteger(), 7);
    // The edited record moved to its place among Alpha Inn's days.
    EXPECT_EQ(shown(), (QStringList {S("/4"), S("Alpha Inn/9"), S("Alpha Inn/2"), S("Alpha Inn/1"), S("Zeta Hotel/5")}));

    // A column made read-only opens no editor; an editable one does.
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    const QModelIndex day = view->RecordRow(2, 1);
    const auto editors = [view] { return view->viewport()->findChildren<QLineEdit*>().size(); };
    view->SetColumnEditable(1, false);
    view->edit(day);
    EXPECT_EQ(editors(), 0);
    view->SetColumnEditable(1, true);
    view->edit(day);
    EXPECT_EQ(editors(), 1);
}
