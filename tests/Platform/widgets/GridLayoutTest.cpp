// A grid's column order, widths, hidden columns and sorting kept as a text section.
#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/GridLayout.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct TGrid {
    TGrid()
    {
        model.setColumnCount(4);
        model.setRowCount(2);
        view.setModel(&model);
        view.setSortingEnabled(true);
    }
    QStandardItemModel model;
    QTableView view;
    QHeaderView& Header() { return *view.horizontalHeader(); }
};

}   // namespace

TEST(GridLayoutTest, TheLayoutRoundTripsThroughTheSettingsDocument)
{
    TGrid saved;
    saved.Header().resizeSection(0, 120);
    saved.Header().moveSection(3, 0);   // the last column first
    saved.Header().setSectionHidden(2, true);
    saved.Header().setSortIndicator(1, Qt::DescendingOrder);
    TPropSaveFile file;
    WriteGridLayout(file, "Arrivals.Grid", saved.Header());
    EXPECT_EQ(file.ReadString("Arrivals.Grid", "Item4", ""), "Column0=1,120,0");

    TPropSaveFile reread;
    reread.LoadFromBytes(file.SaveToBytes());
    TGrid restored;
    ASSERT_TRUE(ReadGridLayout(reread, "Arrivals.Grid", restored.Header()));
    for (int logical = 0; logical < 4; ++logical) {
        EXPECT_EQ(restored.Header().visualIndex(logical), saved.Header().visualIndex(logical)) << logical;
        EXPECT_EQ(restored.Header().isSectionHidden(logical), saved.Header().isSectionHidden(logical)) << logical;
    }
    EXPECT_EQ(restored.Header().sectionSize(0), 120);
    EXPECT_EQ(restored.Header().sortIndicatorSection(), 1);
    EXPECT_EQ(restored.Header().sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_FALSE(ReadGridLayout(reread, "Other.Grid", restored.Header()));

    // Damaged lines leave their columns as they are.
    TGrid damaged;
    RestoreGridLayout(damaged.Header(), {"Column1=x,50,0", "Column9=0,10,0", "Column2=x,abc,1", "SortOrder=7"});
    EXPECT_EQ(damaged.Header().visualIndex(1), 1);
    EXPECT_TRUE(damaged.Header().isSectionHidden(2));
}
