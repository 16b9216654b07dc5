#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
enum class TColour { Red, Green, Blue, Black = 200 };
using TColours = Set<TColour>;

class TSampleThing : public TObject {};
}

TEST(Set, IncludeExcludeAndOperatorsKeepOrdinalOrder)
{
    TColours s{TColour::Black, TColour::Red};
    s.Include(TColour::Blue).Exclude(TColour::Red);
    EXPECT_TRUE(s.Contains(TColour::Blue));
    EXPECT_FALSE(s.Contains(TColour::Red));
    EXPECT_EQ(s.Count(), 2u);

    std::vector<TColour> members(s.begin(), s.end());
    EXPECT_EQ(members, (std::vector<TColour>{TColour::Blue, TColour::Black}));

    const TColours a{TColour::Red, TColour::Green};
    const TColours b{TColour::Green, TColour::Blue};
    EXPECT_EQ(a + b, (TColours{TColour::Red, TColour::Green, TColour::Blue}));
    EXPECT_EQ(a * b, TColours{TColour::Green});
    EXPECT_EQ(a - b, TColours{TColour::Red});
    EXPECT_TRUE((a * TColours{}).IsEmpty());
    EXPECT_TRUE(TColours{TColour::Red} <= a);
    EXPECT_FALSE(a <= b);
    EXPECT_EQ(TColours::Range(TColour::Red, TColour::Blue), a + b);
    EXPECT_EQ(TColours::FromBits(0b101).ToBits(), 0b101u);
}

TEST(Object, ClassNameIsTheDynamicClass)
{
    TSampleThing thing;
    const TObject& base = thing;
    EXPECT_EQ(base.ClassName(), QStringLiteral("TSampleThing"));
}
