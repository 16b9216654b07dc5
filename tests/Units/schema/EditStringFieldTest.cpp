#include "Units/schema/DataClasses.h"

#include <gtest/gtest.h>

TEST(EditStringFieldTest, CalculatedButEditableWhileCanEdit)
{
    TEditStringField field(30);
    EXPECT_EQ(field.FieldKind(), TFieldKind::fkInternalCalc);
    EXPECT_TRUE(field.CanEdit());
    EXPECT_TRUE(field.CanModify());
    field.SetCanEdit(false);
    // An internal-calculated field is read-only unless it allows edits itself.
    EXPECT_FALSE(field.CanModify());
}
