#pragma once
// THotelSelect: the window's controller behind a choice of hotels. The choice itself is a
// THotelSelection (Units/customers); this controller mirrors its rows in a check-list box
// (entry text the name, object the hotel number), takes every tick of the box back into
// the rows, and shows or hides the box or check combo box that owns it. The hotel
// check-list box and check combo box own one each and route their check clicks through
// InternalHotelChanged.
#include "Units/customers/HotelSelection.h"

#include <functional>

class TCheckListBox;

class THotelSelect : public THotelSelection {
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit THotelSelect(QObject* AOwner = nullptr);
    ~THotelSelect() override = default;

    // Takes the dataset; the check list is filled again from it when there was none before
    // or its row count differs. An owning check combo box or check-list box shows only
    // when there is more than one hotel to choose from.
    void SetCheckedHotels(TClientDataSet* Value) override;
    // Raises the class name followed by ".GetCheckListBox: CheckListBox not set!" while
    // none is set.
    TCheckListBox* CheckListBox() const;
    // The rows follow every tick of the list, the user's or the program's, at once: a
    // window that ticks hotels itself or reads the choice in its own click handler gets
    // the hotels it shows.
    void SetCheckListBox(TCheckListBox* Value);

    // Raised when a click changed the flag of at least one row.
    TNotifyEvent SelectionChanged;
    // The check-list box's own check-click handler, raised after every click.
    TNotifyEvent OrgChangedEvent;

    int CheckedCount() const;
    // True when no hotel or every hotel is chosen.
    bool AllHotelsChecked() const;
    void SetAllHotelsChecked(bool Value) override;

    // The check-click handler: the dataset follows the check list; SelectionChanged when a
    // row changed since the last call.
    void InternalHotelChanged(QObject* Sender);

protected:
    // A controller of another class, which its messages name; with AExactNumbers the
    // elements of a written choice are not trimmed ("1, 3" chooses 1 only).
    THotelSelect(QObject* AOwner, const char* AClassName, bool AExactNumbers);

    // A written choice needs the check list (raises without one); a merge marks the
    // hotel in the list when there is one.
    void HotelChosen(int AHotelNumber, bool AChecked) override;
    void HotelMerged(int AHotelNumber) override;
    void ChoiceMerged() override { UpdateOwnerText(); }

private:
    // The owner's UpdateHeaderText when it is a check combo box.
    void UpdateOwnerText();
    // The tick of the list's entry AIndex, taken into its hotel's row.
    void TakeTick(int AIndex);
    // Writes the list from the rows, while the rows are not to follow it.
    template <typename TWrite>
    void WriteList(TWrite AWrite);

    TCheckListBox* FCheckListBox = nullptr;
    bool FWritingList = false;
    int FUnreportedChanges = 0;
};
