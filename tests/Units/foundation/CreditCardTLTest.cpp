#include "Units/foundation/CreditCardTL.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CreditCardTLTest, CardKindConvertTakesTheLastMatchingRow)
{
    struct Case {
        const char* IKind;
        int Kind;
    };
    const Case cases[] = {{"01", 1}, {"10", 16}, {"99", 18}, {"98", 0}, {"00", 0}, {"13", 10}, {"58", 21}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.IKind);
        EXPECT_EQ(TCreditCardVO::CardKindConvert(c.IKind), c.Kind);
    }
    EXPECT_EQ(CreditCardKinds()[7].Text, "Discover");
    EXPECT_EQ(CreditCardKinds()[7].IText, "Discoverer");
}

TEST(CreditCardTLTest, ClearResetsNumbersAndGivesFreshBills)
{
    TCreditCardVO vo;
    vo.Result = true;
    vo.FeeCC = Currency(3);
    vo.OTN = "X1";
    vo.GuestNumber = 4;
    vo.FolioNumber = 9;
    vo.CardInfo.CardTypeNo.Assign("08");
    vo.Clear();

    EXPECT_FALSE(vo.Result);
    EXPECT_EQ(vo.FeeCC, Currency());
    EXPECT_TRUE(vo.OTN.isEmpty());
    EXPECT_EQ(vo.GuestNumber, -1);
    EXPECT_EQ(vo.FolioNumber, 0);
    EXPECT_EQ(vo.CardInfo.CardTypeNo.ToString(), "08");   // the record's other fields stay

    const QString blanks(1200, QLatin1Char(' '));
    EXPECT_EQ(vo.PreformattedBillCustCopy(), blanks);
    EXPECT_EQ(vo.PreformattedBillHotCopy(), blanks);
}

TEST(CreditCardTLTest, BillHandlesReachTheOwnersBuffersUntilReleased)
{
    EXPECT_EQ(BillBufferFromHandle(0), nullptr);
    uint32_t oldCust = 0;
    {
        TCreditCardVO vo;
        vo.Clear();
        const uint32_t cust = vo.CardInfo.PreformattedBill_CustCopy;
        const uint32_t hot = vo.CardInfo.PreformattedBill_HotCopy;
        ASSERT_NE(cust, 0u);
        ASSERT_NE(hot, 0u);
        EXPECT_NE(cust, hot);

        // What the card library writes through the handle is what the value object reads.
        char* buffer = BillBufferFromHandle(hot);
        ASSERT_EQ(buffer, vo.PreformattedBillHotCopyBuffer());
        std::memcpy(buffer, "RECEIPT", 7);
        buffer[7] = '\0';
        EXPECT_EQ(vo.PreformattedBillHotCopy(), "RECEIPT");

        vo.Clear();
        EXPECT_EQ(BillBufferFromHandle(cust), nullptr);   // the earlier buffers are gone
        EXPECT_EQ(vo.PreformattedBillHotCopy().size(), 1200);
        oldCust = vo.CardInfo.PreformattedBill_CustCopy;
        EXPECT_NE(BillBufferFromHandle(oldCust), nullptr);
    }
    EXPECT_EQ(BillBufferFromHandle(oldCust), nullptr);
}

TEST(CreditCardTLTest, RecordBytesAreLaidOutForTheCardLibrary)
{
    TBillCardInfo info{};
    info.CardTypeNo.Assign("08");
    info.ContoCredit = 'C';
    info.ConsumedAmount.SetValue(Currency(12.5));
    info.InstallNumber.Assign("123456789AB");   // longer than its capacity of 8
    info.PreformattedBill_HotCopy = 0x01020304;

    unsigned char bytes[256];
    static_assert(sizeof(bytes) == sizeof(info));
    std::memcpy(bytes, &info, sizeof(info));

    EXPECT_EQ(bytes[85], 2);
    EXPECT_EQ(bytes[86], '0');
    EXPECT_EQ(bytes[87], '8');
    EXPECT_EQ(bytes[93], 'C');
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ(info.InstallNumber.ToString(), "12345678");
    EXPECT_EQ(bytes[9], 0);   // the next field is untouched
    const int64_t raw = 125000;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[128 + i], (raw >> (8 * i)) & 0xFF) << "byte " << i;
    EXPECT_EQ(bytes[252], 0x04);
    EXPECT_EQ(bytes[255], 0x01);
    EXPECT_EQ(info.ConsumedAmount.Value(), Currency(12.5));
}

TEST(CreditCardTLTest, FeeWareStartsNotLookedUp)
{
    EXPECT_EQ(CreditCardFeeWare.WareNumber, 0);
}

} // namespace
