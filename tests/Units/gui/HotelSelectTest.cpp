// The hotel choice: hotel numbers compared as whole numbers, the local hotel's "-1, "
// prefix, the owning control hidden with one hotel, clicks that change no row, merges
// that only add, and the hotels' customer numbers and room-in-room setting.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/HotelSelect.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"

#include <QListWidgetItem>
#include <memory>

namespace {

QStringList CheckedTexts(const TCheckListBox& AList)
{
    QStringList texts;
    for (int i = 0; i < AList.Count(); ++i)
        if (AList.Checked(i))
            texts << AList.Items(i);
    return texts;
}

class HotelSelectTest : public ::testing::Test {
protected:
    // The hotel lists take the width of a name from the schema dictionary.
    void SetUp() override { UnitTable::StartUnits(UnitTable::TLayer::Schema); }
    void TearDown() override { THotelSelect::SetHotelNumberLocal(0); }
};

}   // namespace

TEST_F(HotelSelectTest, HotelNumbersAreComparedAsWholeNumbers)
{
    auto hotels = Hotels({1, 2, 12});
    TCheckListBox list;
    THotelSelect select;
    select.SetCheckListBox(&list);
    select.SetCheckedHotels(hotels.get());
    ASSERT_EQ(list.Count(), 3);
    select.SetHotelNumbersSelected("2");
    EXPECT_EQ(select.HotelNumbersSelected(), "2");
    EXPECT_EQ(CheckedTexts(list), QStringList{"Hotel 2"});
    select.SetHotelNumbersSelected("12, 1");
    EXPECT_EQ(select.HotelNumbersSelected(), "1,12");
    select.SetHotelNumbersSelected("");   // nothing changes
    EXPECT_EQ(select.HotelNumbersSelected(), "1,12");

    struct TCase {
        int Local;
        const char* Chosen;
        const char* Expected;
    };
    for (const TCase& c : {TCase{1, "12,2", "2,12"}, TCase{1, "1,12", "-1, 1,12"}, TCase{12, "12", "-1, 12"}}) {
        THotelSelect::SetHotelNumberLocal(c.Local);
        select.SetHotelNumbersSelected(c.Chosen);
        EXPECT_EQ(select.HotelNumbersSelectedCom(), c.Expected) << c.Local << " " << c.Chosen;
    }
}

TEST_F(HotelSelectTest, ClicksMergesAndTheOwningControl)
{
    auto hotels = Hotels({1, 2, 3}, {1});
    QWidget window;
    auto* combo = new TCheckedComboBox(&window);
    auto* select = new THotelSelect(combo);
    select->SetCheckListBox(combo->CheckListBox());
    select->SetCheckedHotels(hotels.get());
    EXPECT_EQ(combo->DisplayText(), "Hotel 1");
    EXPECT_FALSE(combo->isHidden());

    int selectionChanged = 0;
    int original = 0;
    select->SelectionChanged = [&](QObject*) { ++selectionChanged; };
    select->OrgChangedEvent = [&](QObject*) { ++original; };
    combo->CheckListBox()->SetChecked(2, true);
    select->InternalHotelChanged(combo);
    EXPECT_EQ(select->HotelNumbersSelected(), "1,3");
    EXPECT_EQ(selectionChanged, 1);
    EXPECT_EQ(original, 1);
    // An entry whose hotel is not in the dataset changes no row.
    combo->CheckListBox()->AddItem("Hotel 9", 9);
    combo->CheckListBox()->SetChecked(3, true);
    select->InternalHotelChanged(combo);
    EXPECT_EQ(selectionChanged, 1);
    EXPECT_EQ(original, 2);

    auto unchecked = Hotels({1, 2, 3});
    select->MergeCheckedHotels(unchecked.get());
    EXPECT_EQ(select->HotelNumbersSelected(), "1,3");
    auto second = Hotels({2}, {2});
    select->MergeCheckedHotels(second.get());
    EXPECT_EQ(select->HotelNumbersSelected(), "1,2,3");
    EXPECT_TRUE(combo->CheckListBox()->Checked(1));

    auto fromElsewhere = Hotels({1, 2, 3}, {2});
    select->Assign(fromElsewhere.get());
    EXPECT_EQ(select->HotelNumbersSelected(), "2");
    select->SetAllHotelsChecked(true);
    EXPECT_EQ(select->HotelNumbersSelected(), "1,2,3");

    // One hotel only: nothing to choose, the control goes.
    auto single = Hotels({1}, {1});
    select->SetCheckedHotels(single.get());
    EXPECT_TRUE(combo->isHidden());
}

TEST_F(HotelSelectTest, TheChoiceFollowsEveryTickOfTheListWhoeverTicks)
{
    auto hotels = Hotels({1, 2, 3}, {1});
    TCheckListBox list;
    THotelSelect select;
    select.SetCheckListBox(&list);
    select.SetCheckedHotels(hotels.get());
    // The program ticks the list directly: the choice is the list's at once.
    list.SetChecked(1, true);
    list.SetChecked(0, false);
    EXPECT_EQ(select.HotelNumbersSelected(), "2");
    // A window's own click handler, set in place of the controller's, reads the hotels the
    // user just ticked.
    QString seen;
    list.OnClickCheck = [&](TCheckListBox&, int) { seen = select.HotelNumbersSelected(); };
    list.item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(seen, "2,3");
    // The controller's own writes of the list change nothing twice, and a changed row is
    // reported once by the next click handling.
    int changed = 0;
    select.SelectionChanged = [&](QObject*) { ++changed; };
    select.SetHotelNumbersSelected("1");
    EXPECT_EQ(select.HotelNumbersSelected(), "1");
    EXPECT_EQ(CheckedTexts(list), QStringList{"Hotel 1"});
    list.SetChecked(2, true);
    select.InternalHotelChanged(&list);
    select.InternalHotelChanged(&list);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(select.HotelNumbersSelected(), "1,3");
}

TEST_F(HotelSelectTest, MissingPartsAreReportedByName)
{
    THotelSelect select;
    EXPECT_FALSE(select.CheckedHotelsAssigned());
    EXPECT_EQ(select.HotelNumbersSelected(), "");
    try {
        select.CheckedHotels();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "THotelSelect.GetCheckedHotels: CheckedHotels not set!");
    }
    try {
        select.CheckListBox();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "THotelSelect.GetCheckListBox: CheckListBox not set!");
    }
    auto hotels = Hotels({1});
    EXPECT_THROW(select.MergeCheckedHotels(hotels.get()), Exception);
}

class HotelSelectDbTest : public TGuiDbTest {};

TEST_F(HotelSelectDbTest, CustomerNumbersAndTheFirstRoomInRoomHotel)
{
    // The demo's hotel 1 and two more.
    const int hotel1 = QueryInt("SELECT CustomerNumber FROM Customer WHERE HotelNumber = 1");
    AddHotel(20000200, 2, "Hotel 2");
    AddHotel(20000300, 3, "Hotel 3");
    SetHotelSetting(TSetting::hsEnableRoomInRoom, 20000300, "1");
    auto hotels = Hotels({1, 2, 3});
    THotelSelect select;
    TCheckListBox list;
    select.SetCheckListBox(&list);
    select.SetCheckedHotels(hotels.get());
    select.SetHotelNumbersSelected("1,2");
    EXPECT_EQ(select.HotelCustomerNumbersSelected(), QStringLiteral("%1,20000200").arg(hotel1));
    EXPECT_FALSE(select.RoomInRoomEnabled());
    EXPECT_EQ(select.RoomInRoomHoteCustomerNumber(), 0);
    select.SetHotelNumbersSelected("1,3");
    EXPECT_TRUE(select.RoomInRoomEnabled());
    EXPECT_EQ(select.RoomInRoomHoteCustomerNumber(), 20000300);
}
