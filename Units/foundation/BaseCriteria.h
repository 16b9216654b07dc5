#pragma once
// TBaseCriteria: the base of the criteria objects of the search managers: the chosen
// hotels, how the criteria are joined, and whether any criterion is set. It sits this low
// so that the data classes that turn criteria into statements can read them; the hotel
// choice itself (THotelSelection, Units/customers) sits above it, and the lowest units
// reach it through THotelChoice.
#include "Units/foundation/SystemTL.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <type_traits>

class THotelSelection;

// What a statement needs of a choice of hotels: the chosen hotels' numbers and their hotel
// customer numbers, each joined by ","; empty when none is chosen.
class THotelChoice {
public:
    virtual QString HotelNumbersSelected() const = 0;
    virtual QString HotelCustomerNumbersSelected() const = 0;

protected:
    ~THotelChoice() = default;
};

class TBaseCriteria : public QObject {
public:
    explicit TBaseCriteria(QObject* AOwner = nullptr) : QObject(AOwner) {}

    // Set by the criteria's user; not owned. SelectedHotels is the hotel choice (a window's
    // controller or the criteria's own), HotelChoice the same object as lower units read it.
    THotelSelection* SelectedHotels() const { return FSelectedHotels; }
    THotelChoice* HotelChoice() const { return FHotelChoice; }
    // A template so that this header needs no more than the controller's forward
    // declaration; THotels is a THotelSelection, or a choice of one's own (SelectedHotels
    // stays unset then).
    template <class THotels>
    void SetSelectedHotels(THotels* Value)
    {
        if constexpr (std::is_convertible_v<THotels*, THotelSelection*>)
            FSelectedHotels = Value;
        else
            FSelectedHotels = nullptr;
        FHotelChoice = Value;
    }
    void SetSelectedHotels(std::nullptr_t)
    {
        FSelectedHotels = nullptr;
        FHotelChoice = nullptr;
    }
    TBooleanFunction BooleanFunction() const { return FBooleanFunction; }
    void SetBooleanFunction(TBooleanFunction Value) { FBooleanFunction = Value; }

    // Whether the descendant holds any criterion.
    virtual bool Exist() = 0;

private:
    THotelSelection* FSelectedHotels = nullptr;
    THotelChoice* FHotelChoice = nullptr;
    TBooleanFunction FBooleanFunction = TBooleanFunction::bfOR;
};
