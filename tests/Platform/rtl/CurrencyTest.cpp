#include "Platform/rtl/Currency.h"
#include "Platform/rtl/Exception.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
constexpr int64_t MaxRaw = std::numeric_limits<int64_t>::max();
constexpr int64_t MinRaw = std::numeric_limits<int64_t>::min();
}

TEST(Currency, FromDoubleRoundsTheExactValueHalvesToEven)
{
    struct TCase {
        double Value;
        int64_t Raw;
    };
    const TCase cases[] = {
        {1.23456, 12346},
        {0.03125, 312},     // exactly 312.5 ten-thousandths: to even
        {0.09375, 938},     // exactly 937.5: to even
        {-0.03125, -312},
        {-0.09375, -938},
        {1.00005, 10001},   // the double lies just above the half
        {2.00005, 20000},   // ... and this one just below it
        {0.00005, 1},
        {2.675, 26750},
        {0.1, 1000},
        {-7, -70000},
        {1e-9, 0},
        {922337203685477.5, 9223372036854775000LL},
        // Four decimals whose product with 10,000 is a whole double, around the largest
        // that multiplication alone decides (2^43 ten-thousandths) and beyond it.
        {123456789.1234, 1234567891234LL},
        {-879609302.2207, -8796093022207LL},
        {879609302.2208, 8796093022208LL},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(Currency(c.Value).Raw(), c.Raw);
    }
}

TEST(Currency, FromDoubleOutOfRangeRaisesOverflow)
{
    const double bad[] = {1e15, -1e15, 922337203685477.6, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (double v : bad) {
        SCOPED_TRACE(v);
        EXPECT_THROW(Currency{v}, EOverflow);
    }
}

TEST(Currency, RoundHalvesToEvenAndTrunc)
{
    struct TCase {
        int64_t Raw;
        int64_t Rounded;
        int64_t Truncated;
    };
    const TCase cases[] = {
        {25000, 2, 2}, {35000, 4, 3}, {-25000, -2, -2}, {-35000, -4, -3},
        {25001, 3, 2}, {24999, 2, 2}, {-26000, -3, -2}, {4999, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Raw);
        EXPECT_EQ(Currency::FromRaw(c.Raw).Round(), c.Rounded);
        EXPECT_EQ(Currency::FromRaw(c.Raw).Trunc(), c.Truncated);
    }
}

TEST(Currency, ProductsAndQuotientsAreExactWithHalvesToEven)
{
    struct TCase {
        int64_t A;
        char Op;
        int64_t B;
        int64_t Raw;
    };
    const TCase cases[] = {
        {10001, '*', 10001, 10002},     // 1.00020001
        {5, '*', 5000, 2},              // 2.5 ten-thousandths: to even
        {15, '*', 5000, 8},             // 7.5: to even
        {-5, '*', 5000, -2},
        {-15, '*', 5000, -8},
        {9000000000000LL, '*', 10000000, 9000000000000000LL},   // 9e8 * 1000, intermediate beyond 64 bits
        {10000, '/', 30000, 3333},
        {20000, '/', 30000, 6667},
        {-10000, '/', 30000, -3333},
        {1, '/', 20000, 0},              // 0.5 ten-thousandths: to even
        {3, '/', 20000, 2},              // 1.5: to even
        {100000, '/', -40000, -25000},
        {MaxRaw, '/', 10000, MaxRaw},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A << c.Op << c.B);
        const Currency a = Currency::FromRaw(c.A);
        const Currency b = Currency::FromRaw(c.B);
        EXPECT_EQ((c.Op == '*' ? a * b : a / b).Raw(), c.Raw);
    }
    Currency c = Currency(3);
    c *= Currency(2.5);
    c /= Currency(4);
    EXPECT_EQ(c.Raw(), 18750);
}

TEST(Currency, SumsAndDifferences)
{
    Currency total;
    total += Currency(0.1);
    total += Currency(0.2);
    EXPECT_EQ(total, Currency(0.3));
    total -= Currency(1);
    EXPECT_EQ(total.Raw(), -7000);
    EXPECT_EQ((Currency(2) * 3).Raw(), 60000);
    EXPECT_EQ((-Currency(2)).Raw(), -20000);
    EXPECT_LT(Currency(-1), Currency::FromRaw(1));
}

TEST(Currency, OverflowAndDivisionByZeroRaise)
{
    const Currency max = Currency::FromRaw(MaxRaw);
    const Currency min = Currency::FromRaw(MinRaw);
    EXPECT_THROW(max + Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(min - Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(-min, EOverflow);
    EXPECT_THROW(max * 2, EOverflow);
    EXPECT_THROW(Currency(100000000000000LL) * Currency(1000), EOverflow);
    EXPECT_THROW(max / Currency::FromRaw(5000), EOverflow);
    EXPECT_THROW(Currency(1) / Currency(), EZeroDivide);
    Currency sum = max;
    EXPECT_THROW(sum += Currency(1), EOverflow);
    EXPECT_EQ(sum, max);   // unchanged after the failed addition
}
