// The choice of hotels as data, held without any control (as search criteria hold it): a
// written choice, merges that only add, rows taken from another list, every hotel chosen
// at once, and the missing list reported under the class's own name.
#include "tests/Units/customers/CheckedHotelsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/customers/HotelSelection.h"
#include "Units/startup/UnitTable.h"

#include <gtest/gtest.h>

namespace {

class HotelSelectionTest : public ::testing::Test {
protected:
    // The hotel list takes the width of a name from the schema dictionary.
    void SetUp() override { UnitTable::StartUnits(UnitTable::TLayer::Schema); }
    void TearDown() override { THotelSelection::SetHotelNumberLocal(0); }
};

}   // namespace

TEST_F(HotelSelectionTest, TheChoiceWorksOnItsRowsAlone)
{
    auto hotels = Hotels({1, 2, 12}, {1});
    THotelSelection choice;
    choice.SetCheckedHotels(hotels.get());
    choice.SetHotelNumbersSelected("12, 2");
    EXPECT_EQ(choice.HotelNumbersSelected(), "2,12");
    THotelSelection::SetHotelNumberLocal(12);
    EXPECT_EQ(choice.HotelNumbersSelectedCom(), "-1, 2,12");

    auto other = Hotels({1, 2, 12}, {1});
    choice.MergeCheckedHotels(other.get());
    EXPECT_EQ(choice.HotelNumbersSelected(), "1,2,12");
    auto fromElsewhere = Hotels({1, 2, 12}, {2});
    choice.Assign(fromElsewhere.get());
    EXPECT_EQ(choice.HotelNumbersSelected(), "2");
    choice.SetAllHotelsChecked(true);
    EXPECT_EQ(choice.HotelNumbersSelected(), "1,2,12");
    choice.SetAllHotelsChecked(false);
    EXPECT_EQ(choice.HotelNumbersSelected(), "");
}

TEST_F(HotelSelectionTest, WithoutRowsTheChoiceIsEmptyAndReadingThemRaises)
{
    THotelSelection choice;
    EXPECT_FALSE(choice.CheckedHotelsAssigned());
    EXPECT_EQ(choice.HotelNumbersSelected(), "");
    try {
        choice.CheckedHotels();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "THotelSelection.GetCheckedHotels: CheckedHotels not set!");
    }
    auto hotels = Hotels({1});
    EXPECT_THROW(choice.MergeCheckedHotels(hotels.get()), Exception);
}
