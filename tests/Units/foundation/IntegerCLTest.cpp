#include "Units/foundation/IntegerCL.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Variant.h"
#include "Units/foundation/EconomyTL.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(IntegerCLTest, VarToIntDefFallsBackForNullEmptyAndUnreadable)
{
    Variant text12("12");
    Variant null = Variant::Null();
    struct Case {
        const char* Name;
        Variant Value;
        int Expected;
    };
    const Case cases[] = {
        {"Null", Variant::Null(), 5},
        {"text 12", Variant("12"), 12},
        {"empty text", Variant(""), 5},
        {"empty 8-bit text", Variant::AnsiString(""), 5},
        {"text abc", Variant("abc"), 5},
        {"unassigned", Variant(), 0},
        {"integer", Variant(-7), -7},
        {"by reference to 12", Variant::ByRef(&text12), 12},
        {"by reference to Null", Variant::ByRef(&null), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TInteger::VarToIntDef(c.Value, 5), c.Expected);
    }
}

TEST(IntegerCLTest, VarToBoolDefLooksAtTheLowestByte)
{
    EXPECT_FALSE(TInteger::VarToBoolDef(Variant(256), true));
    EXPECT_TRUE(TInteger::VarToBoolDef(Variant(257), false));
    EXPECT_TRUE(TInteger::VarToBoolDef(Variant::Null(), true));
    EXPECT_FALSE(TInteger::VarToBoolDef(Variant("x"), false));
}

TEST(IntegerCLTest, RoundHalvesUpFromZeroAndTruncatesNegatives)
{
    struct Case {
        double X;
        int64_t Expected;
    };
    const Case cases[] = {{0.5, 1},   {-0.5, 0},  {-1.5, -1}, {2.5, 3},  {2.4, 2},
                          {-2.6, -2}, {0.0, 0},   {7.0, 7},   {1e15 + 0.5, 1000000000000001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        EXPECT_EQ(TInteger::Round(c.X), c.Expected);
    }
}

TEST(IntegerCLTest, RoundRaisesWhenTheResultDoesNotFit)
{
    const double bad[] = {1e19, -1e19, 9223372036854775808.0, std::nan("")};
    for (double x : bad) {
        SCOPED_TRACE(x);
        EXPECT_THROW(TInteger::Round(x), EIntOverflow);
    }
}

TEST(IntegerCLTest, IncRReturnsTheOldValueAndRaisesOnOverflow)
{
    int x = 5;
    EXPECT_EQ(TInteger::IncR(x, 3), 5);
    EXPECT_EQ(x, 8);
    x = INT_MAX;
    EXPECT_THROW(TInteger::IncR(x, 1), EIntOverflow);
    EXPECT_EQ(x, INT_MAX);
    x = INT_MIN;
    EXPECT_THROW(TInteger::IncR(x, -1), EIntOverflow);
}

TEST(IntegerCLTest, SmallHelpers)
{
    EXPECT_EQ(TInteger::Max(10, 7), 7);
    EXPECT_EQ(TInteger::Max(3, 7), 3);
    EXPECT_EQ(TInteger::NegAsZero(-3), 0);
    EXPECT_EQ(TInteger::NegAsZero(4), 4);
}

TEST(IntegerCLTest, WordSetToCSVListsOrdinalsInRisingOrder)
{
    using P = TPaymentType;
    EXPECT_EQ(WordSetToCSV(TPaymentTypeSet{P::ptCurrency, P::ptNotDefined, P::ptCash}), "0,3,6");
    EXPECT_EQ(WordSetToCSV(TPaymentTypeSet{}), "");
    EXPECT_EQ(WordSetToCSV(TPaymentTypeSet{P::ptGiftCertificateRedeem}), "15");
}

TEST(IntegerCLTest, IntegerListsAcceptWholeNumbersOnlyAndWriteThemBackAsNumbers)
{
    struct Case {
        const char* Text;
        const char* CSV;   // nullptr: raises
    };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"7", "7"},
        {" 1 , 99,2 ", "1,99,2"},
        {"-1", "-1"},
        {"+4,0", "4,0"},
        {"1,,2", nullptr},
        {"1,2,", nullptr},
        {"1') OR (1=1", nullptr},
        {"1;DROP TABLE Customer", nullptr},
        {"1.5", nullptr},
        {"12 3", nullptr},
        {"abc", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        if (!c.CSV) {
            EXPECT_THROW(TIntegerList::Parse(QString::fromUtf8(c.Text)), EConvertError);
            continue;
        }
        const TIntegerList list = TIntegerList::Parse(QString::fromUtf8(c.Text));
        EXPECT_EQ(list.CSV(), QString::fromUtf8(c.CSV));
        EXPECT_EQ(list.CSVOr(QStringLiteral("-1")), list.IsEmpty() ? QStringLiteral("-1") : QString::fromUtf8(c.CSV));
    }
    EXPECT_TRUE(TIntegerList::Parse(QStringLiteral("3, 5")).Contains(5));
    EXPECT_FALSE(TIntegerList::Parse(QStringLiteral("3, 5")).Contains(35));
}

} // namespace
