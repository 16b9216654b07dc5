#pragma once
// THotelSelect: the controller behind a choice of hotels. It keeps the hotels as a
// dataset with one row per hotel and a flag (fields HotelNumber, Name and Checked: 1
// chosen, 0 not), mirrors it in a check-list box (entry text the name, object the hotel
// number), and gives the choice back as comma-separated hotel numbers or hotel customer
// numbers. The hotel check-list box and check combo box own one each and route their
// check clicks through InternalHotelChanged; search forms use one directly.
#include "Units/foundation/BaseCriteria.h"

#include <QObject>
#include <QString>
#include <functional>

class TCheckListBox;
class TClientDataSet;

class THotelSelect : public QObject, public THotelChoice {
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit THotelSelect(QObject* AOwner = nullptr);
    virtual ~THotelSelect() = default;

    // The dataset (owned by its maker). Reading it while none is set raises the class
    // name followed by ".GetCheckedHotels: CheckedHotels not set!".
    TClientDataSet* CheckedHotels() const;
    bool CheckedHotelsAssigned() const { return FCheckedHotels != nullptr; }
    // Takes the dataset; the check list is filled again from it when there was none before
    // or its row count differs. An owning check combo box or check-list box shows only
    // when there is more than one hotel to choose from.
    void SetCheckedHotels(TClientDataSet* Value);
    // Raises the class name followed by ".GetCheckListBox: CheckListBox not set!" while
    // none is set.
    TCheckListBox* CheckListBox() const;
    void SetCheckListBox(TCheckListBox* Value) { FCheckListBox = Value; }

    // Raised when a click changed the flag of at least one row.
    TNotifyEvent SelectionChanged;
    // The check-list box's own check-click handler, raised after every click.
    TNotifyEvent OrgChangedEvent;

    // The chosen hotels' numbers in dataset order, joined by ","; empty without a dataset.
    QString HotelNumbersSelected() const override;
    // Chooses exactly the hotels whose numbers the list names (whole numbers, so "2" does
    // not choose 12); nothing for an empty list.
    void SetHotelNumbersSelected(const QString& Value);
    // HotelNumbersSelected, preceded by "-1, " when the local hotel is among them.
    QString HotelNumbersSelectedCom() const;
    QString HotelCustomerNumbersSelected() const override;
    // Whether a chosen hotel has room-in-room on (hsEnableRoomInRoom); the first such
    // hotel's customer number is kept in RoomInRoomHoteCustomerNumber.
    bool RoomInRoomEnabled();
    int RoomInRoomHoteCustomerNumber() const { return FRoomInRoomHoteCustomerNumber; }
    int CheckedCount() const;
    // True when no hotel or every hotel is chosen.
    bool AllHotelsChecked() const;
    void SetAllHotelsChecked(bool Value);

    // The check-click handler: the dataset follows the check list.
    void InternalHotelChanged(QObject* Sender);
    // Adds the hotels checked in AClientDataset (HotelNumber, Checked) to the choice.
    void MergeCheckedHotels(TClientDataSet* AClientDataset);
    // Takes every row's Checked from Source by hotel number; the check list stays.
    void Assign(TClientDataSet* Source);

    // The local hotel's number, for HotelNumbersSelectedCom.
    static void SetHotelNumberLocal(int AHotelNumber);
    static int HotelNumberLocal();

protected:
    // A controller of another class, which its messages name; with AExactNumbers the
    // elements of a written choice are not trimmed ("1, 3" chooses 1 only).
    THotelSelect(QObject* AOwner, const char* AClassName, bool AExactNumbers);

private:
    // The owner's UpdateHeaderText when it is a check combo box.
    void UpdateOwnerText();
    void SetRowChecked(bool AChecked);

    TClientDataSet* FCheckedHotels = nullptr;
    TCheckListBox* FCheckListBox = nullptr;
    const char* FClassName;
    bool FExactNumbers;
    int FRoomInRoomHoteCustomerNumber = 0;
};
