// The check-list operations over a report window's choice list: nothing checked, codes
// matched as whole elements of the list, disabled entries left out, and the keys with
// and without quotes.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/rtl/StringList.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/shell/sCheckListBoxCL.h"

#include <gtest/gtest.h>

namespace {

// Entries A, B, C, M with codes 1, 3, 13, 4.
struct TStatusList {
    TCheckListBox Box;
    TStatusList()
    {
        Box.AddItem("Arrived", 1);
        Box.AddItem("Booked", 3);
        Box.AddItem("Cancelled", 13);
        Box.AddItem("Moved", 4);
    }
    QString Checked() const { return TsCheckListBoxCL::GetCheckedObjects(&Box, true); }
};

}   // namespace

TEST(sCheckListBoxCLTest, NothingChecked)
{
    TStatusList list;
    EXPECT_TRUE(TsCheckListBoxCL::GetAllChecked(&list.Box));
    EXPECT_FALSE(TsCheckListBoxCL::GetAnyChecked(&list.Box));
    EXPECT_EQ(TsCheckListBoxCL::GetCheckedObjects(&list.Box, true), "");
    EXPECT_EQ(TsCheckListBoxCL::GetCheckedString(&list.Box, true, false), "");
    EXPECT_EQ(TsCheckListBoxCL::GetStatusCriteria(&list.Box), "Several");
    TCheckListBox empty;
    EXPECT_EQ(TsCheckListBoxCL::GetStatusCriteria(&empty), "All");
    EXPECT_EQ(TsCheckListBoxCL::GetStatusCriteria(nullptr), "");
}

TEST(sCheckListBoxCLTest, CodesAreWholeElementsOfTheList)
{
    struct TCase {
        const char* Codes;
        bool Checked;
        const char* Expected;   // the checked codes afterwards
    };
    const TCase cases[] = {
        {"1,3", true, "1,3"},        // 13 is not 1 or 3
        {"1, 3", true, "1"},         // " 3" names nothing
        {"13", true, "13"},
        {"", true, ""},
        {"1,3", false, "13,4"},      // the others checked
        {"x,4", true, "4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Codes);
        TStatusList list;
        TsCheckListBoxCL::SetAllChecked(&list.Box, true);
        TsCheckListBoxCL::SetCheckedObjects(&list.Box, c.Codes, c.Checked);
        EXPECT_EQ(list.Checked(), c.Expected);
    }
}

TEST(sCheckListBoxCLTest, TextsAndKeys)
{
    TStatusList list;
    TsCheckListBoxCL::SetCheckedObjects(&list.Box, "1,13", true);
    list.Box.SetChecked(1, true);
    list.Box.SetItemEnabled(1, false);
    EXPECT_EQ(TsCheckListBoxCL::GetCheckedString(&list.Box, true, true), "Arrived, Cancelled");
    EXPECT_EQ(TsCheckListBoxCL::GetCheckedString(&list.Box, true, false), "Arrived, Booked, Cancelled");
    list.Box.SetChecked(1, false);

    QString value;
    EXPECT_TRUE(TsCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(&list.Box, "ABCM", value, true, true));
    EXPECT_EQ(value, "'A','C'");
    TStringList items;
    EXPECT_TRUE(TsCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(&list.Box, "ABCM", items, true, true));
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Strings(0), "'A',");
    EXPECT_EQ(items.Strings(1), "'C'");
    EXPECT_EQ(TsCheckListBoxCL::GetStatusCriteria(&list.Box), "Several");
    TsCheckListBoxCL::SetCheckedObjects(&list.Box, "3", true);
    EXPECT_EQ(TsCheckListBoxCL::GetStatusCriteria(&list.Box), "Booked");
    EXPECT_EQ(TsCheckListBoxCL::GetStatusCriteriaCharKey(&list.Box, "ABCM"), "Booked");

    TsCheckListBoxCL::SetAllChecked(&list.Box, false);
    EXPECT_FALSE(TsCheckListBoxCL::GetCheckedItemsCharKeyWithQuote(&list.Box, "ABCM", value, true, true));
    EXPECT_EQ(value, "");
}
