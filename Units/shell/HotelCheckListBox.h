#pragma once
// The hotel controls of the report and search windows: a check list of the database's
// hotels (TsHotelCheckListBox for the report windows, THotelCheckListBox) or a check combo
// box of them (THotelCheckedComboBox, the search forms'). Each drives its choice through a
// hotel controller made on first use, which takes over the control's check-click (or
// close-up) handler and calls the control's own one after it. Signed-in users of the
// ordinary group never see a hotel control; a database with one hotel shows no list.
//
// CurrentlySelectedHotelNumbers carries the hotel choice from one window to the next.
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/gui/HotelSelect.h"

// The controller of the report windows' hotel list: a written choice must be the hotel
// numbers exactly as HotelNumbersSelected gives them ("1, 3" chooses 1 only).
class THotelsSelect : public THotelSelect {
public:
    explicit THotelsSelect(QObject* AOwner = nullptr) : THotelSelect(AOwner, "THotelsSelect", true) {}
};

// What the three hotel controls share: the carried choice and who may see them.
class THotelControl {
public:
    virtual ~THotelControl() = default;
    virtual THotelSelect* Controller() = 0;

    // The carried choice, set to the login hotel first when it is empty.
    static QString GetCurrentlySelectedHotelNumbers(int LoginHotelNumber);
    // The carried choice (or the login hotel) chosen in this control; nothing for hotel -1.
    void LoadCurrentlySelectedHotelNumbers(int LoginHotelNumber);
    // This control's choice becomes the carried one.
    void SaveCurrentlySelectedHotelNumbers();

protected:
    // Once someone is signed in, only the master, supervisor and power-user groups see the
    // control; otherwise it stays as it is.
    static void ShowForUserGroup(QWidget* AControl);
};

class THotelCheckListBox : public TCheckListBox, public THotelControl {
    Q_OBJECT
public:
    explicit THotelCheckListBox(QWidget* AOwner = nullptr);
    THotelSelect* Controller() override;

protected:
    virtual THotelSelect* MakeController() { return new THotelSelect(this); }

private:
    THotelSelect* FHotelSelect = nullptr;
    // The entry of the click that the controller passes on to the box's own handler.
    int FClickedIndex = -1;
};

class TsHotelCheckListBox : public THotelCheckListBox {
    Q_OBJECT
public:
    explicit TsHotelCheckListBox(QWidget* AOwner = nullptr) : THotelCheckListBox(AOwner) {}
    THotelsSelect* Controller() override { return static_cast<THotelsSelect*>(THotelCheckListBox::Controller()); }

protected:
    THotelSelect* MakeController() override { return new THotelsSelect(this); }
};

class THotelCheckedComboBox : public TCheckedComboBox, public THotelControl {
    Q_OBJECT
public:
    // What the box shows while no hotel is checked.
    static constexpr const char* AllHotelsText = "<ALL>";

    explicit THotelCheckedComboBox(QWidget* AOwner = nullptr);
    THotelSelect* Controller() override;

private:
    THotelSelect* FHotelSelect = nullptr;
};
