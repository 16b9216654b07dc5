// The charge request on its own: its defaults and what Reset and Assign keep, the reversing or
// moving part of a moved or deleted posting, and the one-row charge dataset.
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Units/economy/TransactionTX.h"
#include "Units/economymanager/ChargeExtUnit.h"

#include <gtest/gtest.h>

namespace {

TEST(TChargeTest, ANewRequestIsEmptyAndResetKeepsTheFourFieldsTheManagerAndCallerCarry)
{
    TCharge charge;
    EXPECT_EQ(charge.Pieces, 1);
    EXPECT_TRUE(charge.PostVAT);
    EXPECT_EQ(charge.HotelCustomerNumber, -1);
    EXPECT_EQ(charge.Payment, TPaymentType::ptNotDefined);
    EXPECT_EQ(charge.ChargeDepositType, TDepositChargeType::dctNotDefined);
    EXPECT_EQ(charge.TransferToAddressTypeNumber, TAddressType::atNone);
    EXPECT_EQ(charge.UsedCounter(), 0);
    EXPECT_EQ(charge.Price, Currency());
    EXPECT_EQ(charge.PostForDatetime.Value(), 0);

    charge.SetUsedCounter(1);
    charge.WareNumber = 7;
    charge.Pieces = -4;
    charge.PostVAT = false;
    charge.ResultCode = TResultCodeFolio::rcfTransactionCreateValidation;
    charge.UseExistingDeleteReason = true;
    charge.TotalAmount = Currency(40);
    charge.ProjectNumberPK = 3;
    charge.ErrorMsg = QStringLiteral("failed");
    charge.Reset(nullptr);
    EXPECT_EQ(charge.UsedCounter(), 0);
    EXPECT_EQ(charge.WareNumber, 0);
    EXPECT_EQ(charge.Pieces, 1);
    EXPECT_TRUE(charge.PostVAT);
    EXPECT_EQ(charge.ResultCode, TResultCodeFolio::rcfNone);
    EXPECT_TRUE(charge.UseExistingDeleteReason);
    EXPECT_EQ(charge.TotalAmount, Currency(40));
    EXPECT_EQ(charge.ProjectNumberPK, 3);
    EXPECT_EQ(charge.ErrorMsg, QStringLiteral("failed"));
}

TEST(TChargeTest, ACopyOfAUsedRequestCanBePostedAndKeepsItsOwnTotalAndError)
{
    TCharge used;
    used.SetUsedCounter(1);
    used.ResultCode = TResultCodeFolio::rcfTransactionCreateValidation;
    used.ProjectNumberPK = 9;
    used.FolioNumber = 12;
    used.TotalAmount = Currency(-80);
    used.ErrorMsg = QStringLiteral("theirs");
    TCharge copy;
    copy.TotalAmount = Currency(5);
    copy.ErrorMsg = QStringLiteral("mine");
    copy.Assign(used);
    EXPECT_EQ(copy.UsedCounter(), 0);
    EXPECT_EQ(copy.ResultCode, TResultCodeFolio::rcfTransactionCreateValidation);
    EXPECT_EQ(copy.ProjectNumberPK, 9);
    EXPECT_EQ(copy.FolioNumber, 12);
    EXPECT_EQ(copy.TotalAmount, Currency(5));
    EXPECT_EQ(copy.ErrorMsg, QStringLiteral("mine"));
}

TEST(TChargeTest, APaymentRequestCopiesItsPaymentDataOnlyFromAnotherPaymentRequest)
{
    TPaymentTransaction source;
    source.PaymentDataCopy()->PaymentId = QStringLiteral("pay-1");
    source.PaymentDataCopy()->Email = QStringLiteral("guest@example.org");
    source.WareNumber = 5;
    TPaymentTransaction copy;
    copy.Assign(source);
    EXPECT_EQ(copy.WareNumber, 5);
    EXPECT_EQ(copy.PaymentDataCopy()->PaymentId, QStringLiteral("pay-1"));
    EXPECT_NE(copy.PaymentDataCopy(), source.PaymentDataCopy());

    TTransaction plain;
    plain.WareNumber = 8;
    copy.Assign(plain);
    EXPECT_EQ(copy.WareNumber, 8);
    EXPECT_EQ(copy.PaymentDataCopy()->PaymentId, QStringLiteral("pay-1"));
    copy.Reset(nullptr);
    EXPECT_TRUE(copy.PaymentDataCopy()->PaymentId.isEmpty());
}

TEST(TChargeTest, TheReductionPartOfAMovedOrDeletedPosting)
{
    struct TCase {
        const char* Name;
        TWareGroupType Group;
        int ReductionPieces;
        double ReductionPrice;
        bool Move;
        // What the request becomes.
        bool Correction;
        double Price;
        int Pieces;
        bool TwoGTN;
        int MovedTransaction;
    };
    // A posting of 3 pieces at 100 (300 in all), transaction 77, link 5.
    const TCase cases[] = {
        {"whole deletion", TWareGroupType::wgtware, 0, 0, false, true, 100, -3, false, 77},
        {"whole move", TWareGroupType::wgtware, 0, 0, true, false, 0, 0, false, 77},
        {"one piece deleted", TWareGroupType::wgtware, 1, 0, false, false, 100, -1, false, 0},
        {"one piece moved", TWareGroupType::wgtware, 1, 0, true, false, 100, -1, true, 0},
        {"40 of the price deleted", TWareGroupType::wgtware, 0, 40, false, false, 40, -1, false, 0},
        {"a hall posting is always whole", TWareGroupType::wgtHalls, 1, 40, false, true, 100, -3, false, 77},
        {"a room posting is always whole", TWareGroupType::wgtRooms, 1, 0, true, false, 0, 0, false, 77},
        {"the whole price is the whole posting", TWareGroupType::wgtware, 1, 300, false, true, 100, -3, false, 77},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCharge charge;
        charge.MovedTransactionNumber = 77;
        charge.GlobalTransactionNumber = 700;
        charge.TwoGTNatMove = true;
        TMoveDeleteActionInfo reduction;
        reduction.ReductionPieces = c.ReductionPieces;
        reduction.ReductionPrice = Currency(c.ReductionPrice);
        charge.UpdateReductionPart(reduction, c.Group, 3, 100, 300, 5, c.Move);
        EXPECT_EQ(charge.Correction, c.Correction);
        EXPECT_EQ(charge.Price, Currency(c.Price));
        EXPECT_EQ(charge.Pieces, c.Pieces);
        EXPECT_EQ(charge.TwoGTNatMove, c.TwoGTN);
        EXPECT_EQ(charge.MovedTransactionNumber, c.MovedTransaction);
        EXPECT_EQ(charge.GlobalTransactionNumber, c.MovedTransaction ? 700 : 0);
        EXPECT_EQ(charge.ProductWareLinkNumber, c.MovedTransaction ? 0 : 5);
    }
}

// A component of the dataset that tells when the dataset frees it.
class TFreedProbe : public TComponent {
public:
    TFreedProbe(TComponent* AOwner, bool& AFreed) : TComponent(AOwner), FFreed(AFreed) {}
    ~TFreedProbe() override { FFreed = true; }

private:
    bool& FFreed;
};

TEST(TChargeTest, TheChargeDatasetHoldsOneRowOfDefaultsAndASecondOneFreesTheFirst)
{
    TClientDataSet* first = TTransactionTX::GetChargeDS();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RecordCount(), 1);
    EXPECT_EQ(first->FieldByName(QStringLiteral("Pieces"))->AsInteger(), 1);
    EXPECT_EQ(first->FieldByName(QStringLiteral("HotelCustomerNumber"))->AsInteger(), -1);
    EXPECT_TRUE(first->FieldByName(QStringLiteral("PostVAT"))->AsBoolean());
    EXPECT_FALSE(first->FieldByName(QStringLiteral("Correction"))->AsBoolean());
    EXPECT_EQ(first->FieldByName(QStringLiteral("Price"))->AsCurrency(), Currency());
    EXPECT_TRUE(first->FieldByName(QStringLiteral("FirstFolioNumber"))->IsNull());

    // The note keeps 10 characters; a reset leaves it and FirstFolioNumber as they are.
    first->Edit();
    first->FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("Twelve chars"));
    first->FieldByName(QStringLiteral("FirstFolioNumber"))->SetAsInteger(44);
    first->FieldByName(QStringLiteral("Pieces"))->SetAsInteger(9);
    TCharge().Reset(first);
    first->Post();
    EXPECT_EQ(first->FieldByName(QStringLiteral("Note"))->AsString(), QStringLiteral("Twelve cha"));
    EXPECT_EQ(first->FieldByName(QStringLiteral("FirstFolioNumber"))->AsInteger(), 44);
    EXPECT_EQ(first->FieldByName(QStringLiteral("Pieces"))->AsInteger(), 1);

    bool freed = false;
    new TFreedProbe(first, freed);
    TClientDataSet* second = TTransactionTX::GetChargeDS();
    EXPECT_TRUE(freed);
    EXPECT_EQ(second->RecordCount(), 1);
    EXPECT_TRUE(second->FieldByName(QStringLiteral("Note"))->AsString().isEmpty());
    TTransactionTX::FreeChargeDS();
}

}   // namespace
