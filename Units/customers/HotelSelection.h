#pragma once
// THotelSelection: a choice of hotels as data. It keeps the hotels as a dataset with one
// row per hotel and a flag (fields HotelNumber, Name and Checked: 1 chosen, 0 not), and
// gives the choice back as comma-separated hotel numbers or hotel customer numbers. Search
// criteria and managers hold one without any control; the window's controller
// (THotelSelect, Units/gui) derives from it and mirrors the rows in a check-list box
// through the protected hooks.
#include "Units/foundation/BaseCriteria.h"

#include <QObject>
#include <QString>

class TClientDataSet;

class THotelSelection : public QObject, public THotelChoice {
public:
    explicit THotelSelection(QObject* AOwner = nullptr);
    ~THotelSelection() override = default;

    // The dataset (owned by its maker). Reading it while none is set raises the class
    // name followed by ".GetCheckedHotels: CheckedHotels not set!".
    TClientDataSet* CheckedHotels() const;
    bool CheckedHotelsAssigned() const { return FCheckedHotels != nullptr; }
    // Takes the dataset.
    virtual void SetCheckedHotels(TClientDataSet* Value) { FCheckedHotels = Value; }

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
    // Chooses every hotel, or none.
    virtual void SetAllHotelsChecked(bool Value);

    // Adds the hotels checked in AClientDataset (HotelNumber, Checked) to the choice.
    void MergeCheckedHotels(TClientDataSet* AClientDataset);
    // Takes every row's Checked from Source by hotel number.
    void Assign(TClientDataSet* Source);

    // The local hotel's number, for HotelNumbersSelectedCom.
    static void SetHotelNumberLocal(int AHotelNumber);
    static int HotelNumberLocal();

protected:
    // A choice of another class, which its messages name; with AExactNumbers the elements
    // of a written choice are not trimmed ("1, 3" chooses 1 only).
    THotelSelection(QObject* AOwner, const char* AClassName, bool AExactNumbers);

    // SetHotelNumbersSelected changed the hotel's flag.
    virtual void HotelChosen(int /*AHotelNumber*/, bool /*AChecked*/) {}
    // MergeCheckedHotels found the hotel checked in the merged dataset.
    virtual void HotelMerged(int /*AHotelNumber*/) {}
    // MergeCheckedHotels is done.
    virtual void ChoiceMerged() {}

    // The current row's flag, written.
    void SetRowChecked(bool AChecked);
    const char* ClassName() const { return FClassName; }

private:
    TClientDataSet* FCheckedHotels = nullptr;
    const char* FClassName;
    bool FExactNumbers;
    int FRoomInRoomHoteCustomerNumber = 0;
};
