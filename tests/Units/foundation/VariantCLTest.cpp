#include "Units/foundation/VariantCL.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantCLTest, VarToBooleanDefTakesOnlyBooleanValues)
{
    Variant yes(true);
    struct Case {
        const char* Name;
        Variant Value;
        bool Default;
        bool Expected;
    };
    const Case cases[] = {
        {"Boolean true", Variant(true), false, true},
        {"Boolean false", Variant(false), true, false},
        {"text True", Variant("True"), false, false},
        {"integer 1", Variant(1), false, false},
        {"Null", Variant::Null(), true, true},
        {"unassigned", Variant(), true, true},
        {"by reference to true", Variant::ByRef(&yes), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TVariantCL::VarToBooleanDef(c.Value, c.Default), c.Expected);
    }
}

TEST(VariantCLTest, VarToDefReplacesOnlyNull)
{
    Variant null = Variant::Null();
    Variant five(5);
    EXPECT_EQ(TVariantCL::VarToDef(Variant::Null(), Variant("d")).AsString(), "d");
    EXPECT_EQ(TVariantCL::VarToDef(Variant::ByRef(&null), Variant("d")).AsString(), "d");
    EXPECT_TRUE(TVariantCL::VarToDef(Variant(), Variant("d")).IsEmpty());
    const Variant fromRef = TVariantCL::VarToDef(Variant::ByRef(&five), Variant("d"));
    EXPECT_FALSE(fromRef.IsByRef());
    EXPECT_EQ(fromRef.AsInteger(), 5);
}

} // namespace
