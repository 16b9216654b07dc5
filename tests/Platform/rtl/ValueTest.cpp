#include "Platform/rtl/Value.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueTest, KindsAndTheirReaders)
{
    TObject object;
    int target = 0;
    const TValue empty;
    const TValue simple(Variant(42));
    const TValue objectValue(&object);
    const TValue pointer = TValue::FromPointer(&target);

    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.AsPointer(), nullptr);
    EXPECT_EQ(simple.AsVariant().AsInteger(), 42);
    EXPECT_EQ(objectValue.AsObject(), &object);
    EXPECT_EQ(objectValue.AsPointer(), static_cast<void*>(&object));
    EXPECT_EQ(pointer.AsPointer(), &target);

    EXPECT_THROW(empty.AsObject(), EInvalidCast);
    EXPECT_THROW(pointer.AsObject(), EInvalidCast);   // an untyped pointer is no object
    EXPECT_THROW(objectValue.AsVariant(), EInvalidCast);
    EXPECT_THROW(simple.AsPointer(), EInvalidCast);
}

} // namespace
