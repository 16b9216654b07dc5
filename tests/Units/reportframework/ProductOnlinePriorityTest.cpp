// The products' online priority dialog on the small demo hotel: three products prioritized
// through the data class's own batch, moves between and within the lists, the statements
// a save sends (counted by their tag at the engine), the numbers stored, and a user without
// the right to change products.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/reportframework/ProductOnlinePriority.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString SaveTag = QStringLiteral("TProductExtendedFX.UpdateOnlineSortNumber");
// The batches of the save's tag that reached the engine, as sent.
QStringList GSaved;
// Set, the batch fails after its statements ran (a lost connection, say).
bool GFailAfterWriting = false;

void RunSaveBatch(TDbCallContext& ACall)
{
    GSaved << ACall.Text();
    QString text = ACall.Text();
    text.remove(QRegularExpression(QStringLiteral("/\\*[^*]*\\*/")));
    ACall.Session().Execute(text, ACall.Params());
    if (GFailAfterWriting)
        throw Exception(QStringLiteral("Connection lost"));
}

class ProductOnlinePriorityTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(Manager);
        DbRegisterTagHandler(SaveTag, &RunSaveBatch);
        // Three products have a priority, in the order of their numbers; the others none.
        Products = Numbers(S("SELECT TOP 3 E.FK_ProductNumber FROM ProductExtended E INNER JOIN Products P ON P.ProductNumber = "
                             "E.FK_ProductNumber WHERE ISNULL(P.MarkAsDeleted, 0) = 0 ORDER BY E.FK_ProductNumber"));
        ASSERT_EQ(Products.size(), 3);
        TDbState* state = TXState::Get(S("ProductOnlinePriorityTest"), nullptr, true);
        {
            TProductExtendedFX batch(nullptr, state);
            for (const int product : Numbers(S("SELECT FK_ProductNumber FROM ProductExtended")))
                batch.AddUpdateOnlineSortNumber(product, int(Products.indexOf(product)) + 1);
            batch.ExecSQL(true);
        }
        TXState::Drop(state, true);
        GSaved.clear();
        GFailAfterWriting = false;
    }
    void TearDown() override
    {
        GFailAfterWriting = false;
        TGuiDbTest::TearDown();
    }

    QList<int> Numbers(const QString& ASQL) const
    {
        QList<int> numbers;
        for (const auto& row : Query(ASQL).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }
    // The stored numbers of the three, in their order.
    QList<int> Stored() const
    {
        QList<int> numbers;
        for (const int product : Products)
            numbers << QueryInt(S("SELECT OnlineProductSortNumber FROM ProductExtended WHERE FK_ProductNumber = %1").arg(product));
        return numbers;
    }
    static QList<int> NumbersOf(const QList<TformProductOnlinePriority::TListItem>& AItems)
    {
        QList<int> numbers;
        for (const auto& item : AItems)
            numbers << item.ProductNumber;
        return numbers;
    }
    static std::unique_ptr<TformProductOnlinePriority> Open()
    {
        return std::unique_ptr<TformProductOnlinePriority>(TFormVelkado::Create<TformProductOnlinePriority>(nullptr));
    }
    static void Focus(QTableView* AGrid, int ARow)
    {
        AGrid->selectionModel()->setCurrentIndex(AGrid->model()->index(ARow, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QList<int> Products;
};

TEST_F(ProductOnlinePriorityTest, OpeningSortsTheListsAndASaveWithoutMovesWritesNothing)
{
    auto dialog = Open();
    EXPECT_EQ(NumbersOf(dialog->HighPriority()), Products);
    const int others = QueryInt(S("SELECT COUNT(*) FROM ProductExtended E INNER JOIN Products P ON P.ProductNumber = "
                                  "E.FK_ProductNumber WHERE ISNULL(P.MarkAsDeleted, 0) = 0")) - 3;
    ASSERT_EQ(dialog->DefaultPriority().size(), others);
    // The left list in name order.
    for (int i = 1; i < dialog->DefaultPriority().size(); ++i)
        EXPECT_LE(dialog->DefaultPriority().at(i - 1).ProductName.compare(dialog->DefaultPriority().at(i).ProductName, Qt::CaseInsensitive), 0);
    // No row is focused: the move buttons do nothing until the user picks one.
    EXPECT_FALSE(dialog->cxGrid1->currentIndex().isValid());
    dialog->AddClick();
    EXPECT_EQ(NumbersOf(dialog->HighPriority()), Products);
    dialog->SaveClick();
    EXPECT_TRUE(GSaved.isEmpty());
    EXPECT_EQ(Stored(), (QList<int>{1, 2, 3}));
}

TEST_F(ProductOnlinePriorityTest, MovesAreSavedAsOneBatchOfTheChangedNumbersOnly)
{
    {
        // The third to the top: one statement text sets 1, 2 and 3 for the three, which all
        // changed; the products without a priority are not named.
        auto dialog = Open();
        Focus(dialog->cxGrid2, 2);
        dialog->UpClick();
        dialog->UpClick();
        dialog->UpClick();   // at the top already: stays
        EXPECT_EQ(NumbersOf(dialog->HighPriority()), (QList<int>{Products[2], Products[0], Products[1]}));
        EXPECT_EQ(dialog->cxGrid2->currentIndex().row(), 0);
        dialog->SaveClick();
        ASSERT_EQ(GSaved.size(), 1);
        EXPECT_EQ(GSaved.first().count(S("UPDATE ProductExtended")), 3);
        for (const int product : Products)
            EXPECT_TRUE(GSaved.first().contains(S("WHERE FK_ProductNumber = %1").arg(product)));
        EXPECT_EQ(Stored(), (QList<int>{2, 3, 1}));
    }
    GSaved.clear();
    {
        // The last one down one place: only the two that swapped are written.
        auto dialog = Open();
        EXPECT_EQ(NumbersOf(dialog->HighPriority()), (QList<int>{Products[2], Products[0], Products[1]}));
        Focus(dialog->cxGrid2, 1);
        dialog->DownClick();
        dialog->DownClick();   // the last row: stays
        dialog->SaveClick();
        ASSERT_EQ(GSaved.size(), 1);
        EXPECT_EQ(GSaved.first().count(S("UPDATE ProductExtended")), 2);
        EXPECT_FALSE(GSaved.first().contains(S("WHERE FK_ProductNumber = %1").arg(Products[2])));
        EXPECT_EQ(Stored(), (QList<int>{3, 2, 1}));
    }
}

TEST_F(ProductOnlinePriorityTest, ABatchThatFailsPartWayLeavesTheOrderAsItWas)
{
    auto dialog = Open();
    Focus(dialog->cxGrid2, 2);
    dialog->UpClick();
    GFailAfterWriting = true;
    EXPECT_THROW(dialog->SaveClick(), Exception);
    ASSERT_EQ(GSaved.size(), 1);
    EXPECT_EQ(Stored(), (QList<int>{1, 2, 3}));
    // The state went back to the pool clean: the next save writes.
    GFailAfterWriting = false;
    dialog->SaveClick();
    EXPECT_EQ(Stored(), (QList<int>{1, 3, 2}));
}

TEST_F(ProductOnlinePriorityTest, ARemovedProductIsSavedWithZeroAndAnAddedOneBelowTheFocusedRow)
{
    const int added = QueryInt(S("SELECT MIN(E.FK_ProductNumber) FROM ProductExtended E INNER JOIN Products P ON P.ProductNumber = "
                                 "E.FK_ProductNumber WHERE ISNULL(P.MarkAsDeleted, 0) = 0 AND E.OnlineProductSortNumber = 0"));
    {
        auto dialog = Open();
        Focus(dialog->cxGrid2, 0);
        dialog->RemoveClick();
        EXPECT_EQ(NumbersOf(dialog->HighPriority()), (QList<int>{Products[1], Products[2]}));
        // The removed product is focused on the left; another goes in below the first right row.
        ASSERT_TRUE(dialog->cxGrid1->currentIndex().isValid());
        EXPECT_EQ(dialog->DefaultPriority().at(dialog->cxGrid1->currentIndex().row()).ProductNumber, Products[0]);
        Focus(dialog->cxGrid2, 0);
        const auto left = NumbersOf(dialog->DefaultPriority());
        Focus(dialog->cxGrid1, int(left.indexOf(added)));
        dialog->AddClick();
        EXPECT_EQ(NumbersOf(dialog->HighPriority()), (QList<int>{Products[1], added, Products[2]}));
        EXPECT_EQ(dialog->cxGrid2->currentIndex().row(), 1);
        dialog->SaveClick();
    }
    EXPECT_EQ(Stored(), (QList<int>{0, 1, 3}));
    EXPECT_EQ(QueryInt(S("SELECT OnlineProductSortNumber FROM ProductExtended WHERE FK_ProductNumber = %1").arg(added)), 2);
    // Next time the removed product is listed on the left.
    auto again = Open();
    EXPECT_TRUE(NumbersOf(again->DefaultPriority()).contains(Products[0]));
    EXPECT_EQ(NumbersOf(again->HighPriority()), (QList<int>{Products[1], added, Products[2]}));
}

TEST_F(ProductOnlinePriorityTest, WithoutTheRightTheListsShowAndNothingMoves)
{
    SignIn(Reception);
    auto dialog = Open();
    EXPECT_EQ(NumbersOf(dialog->HighPriority()), Products);
    for (QPushButton* b : {dialog->cxButtonAdd, dialog->cxButtonRemove, dialog->cxButtonUp, dialog->cxButtonDown, dialog->btnSaveClose})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(dialog->btnClose->isEnabled());

    // Shown modally and closed, the result is Cancel; a screenshot of the manager's dialog.
    SignIn(Manager);
    dialog = Open();
    dialog->resize(1366, 768);
    QTimer::singleShot(0, [&] {
        Focus(dialog->cxGrid2, 1);
        SaveScreenshot(dialog->grab().toImage(), S("product_online_priority"));
        dialog->btnClose->click();
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_TRUE(GSaved.isEmpty());
}

}   // namespace
