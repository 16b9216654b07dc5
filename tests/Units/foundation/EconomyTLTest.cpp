#include "Units/foundation/EconomyTL.h"

#include <gtest/gtest.h>

namespace {

TEST(EconomyTLTest, ClearKeepsSourceSplitAndTraverseMode)
{
    TSelectedProperties p;
    p.EqualPieces = false;
    p.PaymentTypeSet = {TPaymentType::ptCash, TPaymentType::ptBonus};
    p.Pcs = 2;
    p.Price = 10.5;
    p.ReductionCount = 3;
    p.Result = true;
    p.SenderFolioNumber = 11;
    p.SourceFolioNumber = 12;
    p.SplitTotal = 3;
    p.Text = "x";
    p.Items.Add("17");
    p.TraverseMode = TTraverseModeTransaction::tmSplitCalc;
    p.SplitEnabled = false;

    p.Clear();

    EXPECT_TRUE(p.EqualPieces);
    EXPECT_TRUE(p.PaymentTypeSet.IsEmpty());
    EXPECT_EQ(p.Pcs, 0);
    EXPECT_EQ(p.Price, 0);
    EXPECT_EQ(p.ReductionCount, 0);
    EXPECT_FALSE(p.Result);
    EXPECT_EQ(p.SenderFolioNumber, 0);
    EXPECT_TRUE(p.Text.isEmpty());
    EXPECT_EQ(p.Items.Count(), 0);
    EXPECT_TRUE(p.SplitEnabled);
    EXPECT_EQ(p.SourceFolioNumber, 12);
    EXPECT_EQ(p.SplitTotal, 3);
    EXPECT_EQ(p.TraverseMode, TTraverseModeTransaction::tmSplitCalc);
}

TEST(EconomyTLTest, PaymentTypeOrdinals)
{
    EXPECT_EQ(Ord(TPaymentType::ptCash), 3);
    EXPECT_EQ(Ord(TPaymentType::ptAccountReceivable), 19);
    EXPECT_EQ(Ord(TPaymentType::ptBonus), 21);
    EXPECT_EQ(Ord(TTraverseModeTransaction::tmReceipt), 11);
}

} // namespace
