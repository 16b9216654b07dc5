#include "Units/foundation/FloatCL.h"

#include "Platform/rtl/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatCLTest, RoundHalvesAwayFromZero)
{
    struct Case {
        int64_t Raw;   // ten-thousandths
        int Places;
        int64_t ExpectedRaw;
    };
    const Case cases[] = {
        {23450, 2, 23500},          // 2.345 -> 2.35
        {-23450, 2, -23500},        // -2.345 -> -2.35
        {12345000, -1, 12300000},   // 1234.5 -> 1230
        {1250, 2, 1300},            // 0.125 -> 0.13
        {1250, 4, 1250},
        {1251, 6, 1251},
        {5000, 0, 10000},           // 0.5 -> 1
        {-5000, 0, -10000},
        {14999, 0, 10000},
        {0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Raw << " places " << c.Places);
        EXPECT_EQ(TFloat::Round(Currency::FromRaw(c.Raw), c.Places).Raw(), c.ExpectedRaw);
    }
}

TEST(FloatCLTest, VarToFloatDefFallsBackForNullAndUnreadable)
{
    struct Case {
        const char* Name;
        Variant Value;
        double Expected;
    };
    const Case cases[] = {
        {"Null", Variant::Null(), 1.5},
        {"empty text", Variant(""), 1.5},
        {"text abc", Variant("abc"), 1.5},
        {"double", Variant(2.25), 2.25},
        {"integer", Variant(3), 3.0},
        {"unassigned", Variant(), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_DOUBLE_EQ(TFloat::VarToFloatDef(c.Value, 1.5), c.Expected);
    }
}

} // namespace
