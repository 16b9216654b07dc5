// The hotel controls: the choice as whole hotel numbers in the list and in the box, who
// sees the control once signed in, the box's own handlers called after the controller's,
// the choice carried from window to window, and the slide toggles of a form that is still
// being built firing no events.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/customers/CheckedHotelsClientDataset.h"
#include "Units/foundation/SystemKL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/SlideToggleComponent.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

QList<int> CheckedObjects(const TCheckListBox& ABox)
{
    QList<int> objects;
    for (int i = 0; i < ABox.Count(); ++i)
        if (ABox.Checked(i))
            objects << ABox.Objects(i);
    return objects;
}

class HotelControlsTest : public TGuiDbTest {
protected:
    void TearDown() override
    {
        THotelSelect::SetHotelNumberLocal(0);
        CurrentlySelectedHotelNumbers.clear();
        TGuiDbTest::TearDown();
    }
};

// A form that sets its toggle while it is being built.
class TToggleForm : public TFormVelkado {
public:
    explicit TToggleForm(int& AEvents) : Toggle(new TSlideToggle(this))
    {
        Toggle->OnChange = [&AEvents](QObject*) { ++AEvents; };
        Toggle->SetChecked(true);
    }
    TSlideToggle* Toggle;
};

}   // namespace

TEST_F(HotelControlsTest, TheChoiceInTheListAndInTheBox)
{
    SignIn(Manager);
    QWidget window;
    auto* box = new TsHotelCheckListBox(&window);
    auto hotels = Hotels({1, 3, 11, 12}, {1, 3, 12});
    THotelsSelect* select = box->Controller();
    select->SetCheckedHotels(hotels.get());
    ASSERT_EQ(box->Count(), 4);

    struct TCase {
        const char* Write;
        const char* Selected;
        QList<int> Box;
    };
    const TCase cases[] = {
        {nullptr, "1,3,12", {1, 3, 12}},
        {"3", "3", {3}},
        {"1, 3", "1", {1}},       // the blank hides 3
        {"", "1", {1}},           // an empty text keeps the choice
        {"11,12", "11,12", {11, 12}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Write ? c.Write : "(as given)");
        if (c.Write)
            select->SetHotelNumbersSelected(c.Write);
        EXPECT_EQ(select->HotelNumbersSelected(), c.Selected);
        EXPECT_EQ(CheckedObjects(*box), c.Box);
    }
    // Hotel 1 is no part of 11,12.
    THotelSelect::SetHotelNumberLocal(1);
    EXPECT_EQ(select->HotelNumbersSelectedCom(), "11,12");
    THotelSelect::SetHotelNumberLocal(12);
    EXPECT_EQ(select->HotelNumbersSelectedCom(), "-1, 11,12");

    // Merging only adds.
    auto other = Hotels({1, 3, 11, 12}, {3});
    select->MergeCheckedHotels(other.get());
    EXPECT_EQ(select->HotelNumbersSelected(), "3,11,12");

    THotelsSelect alone;
    try {
        alone.CheckedHotels();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "THotelsSelect.GetCheckedHotels: CheckedHotels not set!");
    }
}

TEST_F(HotelControlsTest, WhoSeesTheControl)
{
    struct TCase {
        const char* User;
        int Hotels;
        bool Shown;
    };
    for (const TCase& c : {TCase{Manager, 2, true}, TCase{Manager, 1, false}, TCase{Reception, 2, false}}) {
        SCOPED_TRACE(std::string(c.User) + " " + std::to_string(c.Hotels));
        SignIn(c.User);
        QWidget window;
        auto* box = new THotelCheckListBox(&window);
        auto* combo = new THotelCheckedComboBox(&window);
        auto hotels = Hotels(c.Hotels == 1 ? QList<int>{1} : QList<int>{1, 2}, {1});
        box->Controller()->SetCheckedHotels(hotels.get());
        combo->Controller()->SetCheckedHotels(hotels.get());
        EXPECT_EQ(!box->isHidden(), c.Shown);
        EXPECT_EQ(!combo->isHidden(), c.Shown);
        GetLoginSMX().Logout(false, false);
    }
}

TEST_F(HotelControlsTest, TheBoxesOwnHandlersFollowTheController)
{
    QWidget window;
    auto* box = new THotelCheckListBox(&window);
    QList<int> own;
    box->OnClickCheck = [&](TCheckListBox&, int AIndex) { own << AIndex; };
    auto hotels = Hotels({1, 2, 3}, {1});
    THotelSelect* select = box->Controller();
    select->SetCheckedHotels(hotels.get());
    int changed = 0;
    select->SelectionChanged = [&](QObject*) { ++changed; };

    // A user's click on hotel 3.
    box->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(select->HotelNumbersSelected(), "1,3");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(own, QList<int>{2});
    // A click that changes no row.
    box->OnClickCheck(*box, 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(own, (QList<int>{2, 0}));

    auto* combo = new THotelCheckedComboBox(&window);
    int closed = 0;
    combo->OnCloseUp = [&](QWidget*) { ++closed; };
    combo->Controller()->SetCheckedHotels(hotels.get());
    EXPECT_EQ(combo->EmptyValue(), "<ALL>");
    combo->CheckListBox()->SetChecked(1, true);
    combo->OnCloseUp(combo);
    EXPECT_EQ(combo->Controller()->HotelNumbersSelected(), "1,2,3");
    EXPECT_EQ(closed, 1);
}

TEST_F(HotelControlsTest, TheChoiceIsCarriedToTheNextWindow)
{
    auto hotels = Hotels({1, 2, 3}, {});
    THotelCheckListBox first;
    first.Controller()->SetCheckedHotels(hotels.get());
    // -1 leaves everything as it is.
    first.LoadCurrentlySelectedHotelNumbers(-1);
    EXPECT_EQ(CurrentlySelectedHotelNumbers, "");
    EXPECT_EQ(first.Controller()->HotelNumbersSelected(), "");
    // The login hotel first.
    first.LoadCurrentlySelectedHotelNumbers(2);
    EXPECT_EQ(CurrentlySelectedHotelNumbers, "2");
    EXPECT_EQ(first.Controller()->HotelNumbersSelected(), "2");
    first.Controller()->SetHotelNumbersSelected("1,3");
    first.SaveCurrentlySelectedHotelNumbers();

    auto others = Hotels({1, 2, 3}, {});
    THotelCheckedComboBox next;
    next.Controller()->SetCheckedHotels(others.get());
    next.LoadCurrentlySelectedHotelNumbers(2);
    EXPECT_EQ(next.Controller()->HotelNumbersSelected(), "1,3");
    EXPECT_EQ(THotelControl::GetCurrentlySelectedHotelNumbers(2), "1,3");
}

TEST_F(HotelControlsTest, TogglesOfAFormBeingBuiltFireNoEvents)
{
    int events = 0;
    std::unique_ptr<TToggleForm> form(TFormVelkado::Create<TToggleForm>(events));
    EXPECT_TRUE(form->Toggle->Checked());
    EXPECT_EQ(events, 0);
    form->Toggle->SetChecked(false);
    EXPECT_EQ(events, 1);
}

TEST_F(HotelControlsTest, TheFirstRoomInRoomHotelOfTheChoiceWins)
{
    AddHotel(20000200, 2, "Hotel 2");
    AddHotel(20000300, 3, "Hotel 3");
    for (int customer : {20000200, 20000300})
        SetHotelSetting(TSetting::hsEnableRoomInRoom, customer, "1");
    auto hotels = Hotels({1, 2, 3});
    TsHotelCheckListBox box;
    THotelsSelect* select = box.Controller();
    select->SetCheckedHotels(hotels.get());
    select->SetHotelNumbersSelected("3,2");
    EXPECT_TRUE(select->RoomInRoomEnabled());
    EXPECT_EQ(select->RoomInRoomHoteCustomerNumber(), 20000200);
    select->SetHotelNumbersSelected("1");
    EXPECT_FALSE(select->RoomInRoomEnabled());
    EXPECT_EQ(select->RoomInRoomHoteCustomerNumber(), 0);
}
