// The data grid's group rows, footer and bands through the grid-view class methods.
#include "tests/support/QStringPrinter.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/widgets/DBTableView.h"
#include "Platform/widgets/GroupingProxyModel.h"
#include "Units/reportframework/cxGridDbTableViewCL.h"

#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
using CL = TcxGridDBTableViewCL;

class GridGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stays.FieldDefs().Add(S("Hotel"), TFieldType::ftString, 10);
        Stays.FieldDefs().Add(S("Floor"), TFieldType::ftInteger);
        Stays.FieldDefs().Add(S("Guest"), TFieldType::ftString, 20);
        Stays.FieldDefs().Add(S("Amount"), TFieldType::ftFloat);
        Stays.CreateDataSet();
        // Floors 10 and 9 order as numbers; Null amounts count in no summary.
        Stays.AppendRecord({S("Sund"), 10, S("Berg"), 10.0});
        Stays.AppendRecord({S("Fjord"), 9, S("Aas"), 20.0});
        Stays.AppendRecord({S("Sund"), 10, S("Bo"), 30.0});
        Stays.AppendRecord({S("Fjord"), 10, S("Alm"), Variant::Null()});
        Stays.AppendRecord({S("Sund"), 9, S("Bull"), 5.0});
        Stays.MergeChangeLog();
        Grid.resize(520, 260);
        View = Grid.View();
        View->SetDataSet(&Stays);
    }

    // The texts of a column down the rows in view.
    QStringList Column(const char* AField) const
    {
        QStringList texts;
        for (int r = 0; r < View->VisibleRows().size(); ++r)
            texts << CL::GetGridText(View, r, S(AField));
        return texts;
    }

    TClientDataSet Stays;
    TDBGrid Grid;
    TDBTableView* View = nullptr;
};

TEST_F(GridGroupsTest, GroupRowsExpandCountAndSelect)
{
    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Hotel")), 0);
    EXPECT_TRUE(View->rootIsDecorated());
    // Groups start collapsed, in order of their values; a group row shows its value only
    // in the column it groups by.
    EXPECT_EQ(Column("Hotel"), QStringList({S("Fjord"), S("Sund")}));
    EXPECT_EQ(Column("Guest"), QStringList({QString(), QString()}));
    EXPECT_EQ(View->model()->index(0, 2).data().toString(), S("Hotel : Fjord"));
    EXPECT_FALSE(CL::IsFullExpanded(View));

    View->selectRow(1);
    EXPECT_EQ(CL::OneSelectedGroupCount(View), 3);
    EXPECT_TRUE(CL::MoreThanOneSelected(View));
    EXPECT_FALSE(CL::OneSelected(View));
    View->expand(View->VisibleRows()[1]);
    // The records keep the dataset's order inside their group.
    EXPECT_EQ(Column("Guest"), QStringList({QString(), QString(), S("Berg"), S("Bo"), S("Bull")}));
    View->selectRow(2);
    EXPECT_EQ(CL::OneSelectedGroupCount(View), 1);
    EXPECT_TRUE(CL::OneSelected(View));
    EXPECT_EQ(View->RecordIndex(View->currentIndex()), 0);

    // A second grouped column nests; a group row's children are its subgroups.
    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Floor")), 1);
    View->FullExpand();
    EXPECT_TRUE(CL::IsFullExpanded(View));
    EXPECT_EQ(Column("Guest"),
              QStringList({QString(), QString(), S("Aas"), QString(), S("Alm"), QString(), QString(), S("Bull"), QString(),
                           S("Berg"), S("Bo")}));
    EXPECT_EQ(Column("Floor")[1], S("9"));
    EXPECT_EQ(Column("Floor")[3], S("10"));
    View->selectRow(5);
    EXPECT_EQ(CL::OneSelectedGroupCount(View), 2);
    View->collapse(View->VisibleRows()[5]);
    EXPECT_FALSE(CL::IsFullExpanded(View));

    // Ungrouped, the rows are the records again.
    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Hotel")), -1);
    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Floor")), -1);
    EXPECT_EQ(View->GroupingCount(), 0);
    EXPECT_FALSE(View->rootIsDecorated());
    EXPECT_EQ(Column("Guest"), QStringList({S("Berg"), S("Aas"), S("Bo"), S("Alm"), S("Bull")}));
    EXPECT_TRUE(CL::IsFullExpanded(View));
}

TEST_F(GridGroupsTest, TheHeaderMenuGroupsWhereTheColumnAllowsIt)
{
    const int hotel = CL::GetFieldIndexByName(View, S("Hotel"));
    const int floor = CL::GetFieldIndexByName(View, S("Floor"));
    CL::lcbColumnSetup(View, S("Floor"), -1, 60, S("Floor"));
    std::unique_ptr<QMenu> floorMenu(View->HeaderMenu(floor));
    EXPECT_FALSE(floorMenu->actions().at(0)->isEnabled());
    std::unique_ptr<QMenu> hotelMenu(View->HeaderMenu(hotel));
    ASSERT_TRUE(hotelMenu->actions().at(0)->isEnabled());
    EXPECT_FALSE(hotelMenu->actions().at(1)->isEnabled());
    hotelMenu->actions().at(0)->trigger();
    EXPECT_EQ(View->ColumnGroupIndex(hotel), 0);
    std::unique_ptr<QMenu> grouped(View->HeaderMenu(hotel));
    grouped->actions().at(3)->trigger();   // full expand
    EXPECT_TRUE(CL::IsFullExpanded(View));
    grouped->actions().at(1)->trigger();
    EXPECT_EQ(View->GroupingCount(), 0);
}

TEST_F(GridGroupsTest, FocusAndEditFieldOpensTheGroupsFirstRecord)
{
    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Hotel")), 0);
    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Floor")), 1);
    Grid.show();
    View->setCurrentIndex(View->VisibleRows()[1]);   // "Sund", collapsed
    CL::FocusAndEditField(View, S("Guest"));
    EXPECT_EQ(View->RecordIndex(View->currentIndex()), 4);   // Sund, floor 9: Bull
    EXPECT_EQ(View->currentIndex().column(), CL::GetFieldIndexByName(View, S("Guest")));
    EXPECT_TRUE(View->isExpanded(View->VisibleRows()[1]));
    auto* editor = View->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), S("Bull"));

    // From a record it only moves to the field.
    View->setCurrentIndex(View->RecordRow(0));
    CL::FocusAndEditField(View, S("Amount"));
    EXPECT_EQ(View->currentIndex(), View->RecordRow(0, CL::GetFieldIndexByName(View, S("Amount"))));
}

TEST_F(GridGroupsTest, SearchPointsAndEditsFindRecordsInsideGroups)
{
    const int guest = CL::GetFieldIndexByName(View, S("Guest"));
    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Hotel")), 0);
    Grid.show();
    // The record lies in a collapsed group: the group opens and the row in view is given.
    const int row = CL::SearchCellWithIncremental(View, S("Guest"), S("Bull"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(CL::GetGridText(View, row, S("Guest")), S("Bull"));
    EXPECT_EQ(View->currentIndex().column(), guest);
    EXPECT_EQ(CL::SearchCellWithIncremental(View, guest, S("Al")), -1);
    EXPECT_EQ(View->RecordIndex(View->currentIndex()), 3);
    const QModelIndex before = View->currentIndex();
    EXPECT_EQ(CL::SearchCellWithIncremental(View, S("Guest"), S("Zed")), -1);
    EXPECT_EQ(View->currentIndex(), before);
    EXPECT_EQ(CL::SearchCellWithIncremental(View, -1, S("Bull")), -1);

    // A point on a group row is on no record.
    const QRect group = View->visualRect(View->VisibleRows()[0]);
    EXPECT_EQ(CL::GetIndexFromPoint(View, group.center().x(), group.center().y()), -1);
    const QRect record = View->visualRect(View->RecordRow(3, guest));
    EXPECT_EQ(CL::GetIndexFromPoint(View, record.center().x(), record.center().y()), 3);

    // Editing a grouped value regroups; the open groups stay open.
    const QStringList open = Column("Guest");
    EXPECT_TRUE(View->model()->setData(View->RecordRow(3, guest), S("Ahl"), Qt::EditRole));
    EXPECT_EQ(Column("Guest").size(), open.size());
    EXPECT_TRUE(View->model()->setData(View->RecordRow(4, 0), S("Fjord"), Qt::EditRole));
    EXPECT_EQ(Column("Guest"), QStringList({QString(), S("Aas"), S("Ahl"), S("Bull"), QString(), S("Berg"), S("Bo")}));
    // A group row takes no edit.
    EXPECT_FALSE(View->model()->setData(View->VisibleRows()[0].siblingAtColumn(guest), S("X"), Qt::EditRole));
}

TEST_F(GridGroupsTest, FooterFollowsTheColumnsAndTheData)
{
    EXPECT_FALSE(Grid.Footer()->isVisibleTo(&Grid));
    View->AddFooterSummaryItem({S("Amount"), TSummaryKind::skSum, S("0.00")});
    View->AddFooterSummaryItem({S("Guest"), TSummaryKind::skCount, {}});
    View->AddFooterSummaryItem({S("Amount"), TSummaryKind::skAverage, {}});
    EXPECT_TRUE(Grid.Footer()->isVisibleTo(&Grid));
    const int amount = CL::GetFieldIndexByName(View, S("Amount"));
    const int guest = CL::GetFieldIndexByName(View, S("Guest"));
    EXPECT_EQ(CL::GetSummaryIndexByName(View, S("Guest")), 1);
    EXPECT_EQ(CL::GetSummaryIndexByName(View, S("Hotel")), -1);
    EXPECT_EQ(View->SummaryText(2), S("16.25"));

    CL::ColumnSetup(View, S("Amount"), 0, 90, S("Amount"));
    using Cells = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(Grid.Footer()->Cells(), (Cells{{amount, S("65.00")}, {amount, S("16.25")}, {guest, S("5")}}));
    View->model()->setData(View->RecordRow(3, amount), S("15"), Qt::EditRole);
    EXPECT_EQ(Grid.Footer()->Cells().front().second, S("80.00"));

    View->SetColumnGroupIndex(CL::GetFieldIndexByName(View, S("Hotel")), 0);
    View->FullExpand();
    Grid.show();
    SaveScreenshot(Grid.grab().toImage(), S("report_grid_groups"));
    CL::HideColumn(View, S("Amount"), true);
    EXPECT_EQ(Grid.Footer()->Cells(), (Cells{{guest, S("5")}}));
}

TEST(GridView, BandsColumnsAndNestedDataSets)
{
    TClientDataSet stays;
    stays.FieldDefs().Add(S("Guest"), TFieldType::ftString, 20);
    stays.FieldDefs().Add(S("Lines"), TFieldType::ftDataSet);
    stays.FieldDefs().Add(S("Nights"), TFieldType::ftInteger);
    stays.FieldDefs().Add(S("Price"), TFieldType::ftFloat);
    stays.CreateDataSet();
    stays.Append();
    stays.FieldByName(S("Guest"))->SetAsString(S("Berg"));
    stays.FieldByName(S("Nights"))->SetAsInteger(2);
    stays.FieldByName(S("Price"))->SetAsFloat(99.5);
    stays.Post();
    stays.MergeChangeLog();

    TDBGrid plain;
    plain.View()->SetDataSet(&stays);
    TDBGrid grid(nullptr, true);
    auto* view = static_cast<TDBBandedTableView*>(grid.View());
    view->SetDataSet(&stays);
    ASSERT_EQ(CL::GetFieldIndexByName(view, S("Nights")), 2);
    CL::RemoveDataSetFields(view);
    EXPECT_EQ(CL::GetFieldIndexByName(view, S("Lines")), -1);
    EXPECT_EQ(CL::GetFieldIndexByName(view, S("Nights")), 1);
    EXPECT_EQ(view->model()->columnCount(), 3);
    EXPECT_EQ(CL::GetGridText(view, 0, S("Price")), S("99.5"));

    const int guestBand = view->AddBand(S("Guest"));
    const int stayBand = view->AddBand(S("Stay"));
    view->SetColumnBand(0, guestBand);
    view->SetColumnBand(1, stayBand);
    view->SetColumnBand(2, stayBand);
    EXPECT_EQ(view->ColumnBand(2), stayBand);
    EXPECT_EQ(view->BandCaption(stayBand), S("Stay"));
    EXPECT_EQ(view->header()->sizeHint().height(), 2 * plain.View()->header()->sizeHint().height());

    // A right-aligned text column shows and edits on the right.
    CL::FormatColumn(view, S("Guest"), S("Guest name"), 120, Qt::AlignRight);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), S("Guest name"));
    grid.resize(420, 160);
    grid.show();
    view->setCurrentIndex(view->model()->index(0, 0));
    view->edit(view->currentIndex());
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->alignment() & Qt::AlignRight);
    SaveScreenshot(grid.grab().toImage(), S("report_grid_banded"));

    // Parts whose banded views have no sheet clear the one they had.
    view->setStyleSheet(S("QTreeView { color: red; }"));
    CL::SetupVelkadoStyleSheet(view, TProgramPart::ppCashier);
    EXPECT_TRUE(view->styleSheet().isEmpty());

    // The short look-up form: no grouping by the column, a choice box in the cells.
    CL::lcbColumnSetup(view, S("Nights"), -1, 60, S("Nights"));
    EXPECT_FALSE(view->ColumnGrouping(1));
    EXPECT_NE(view->itemDelegateForColumn(1), nullptr);
}

}   // namespace
