#pragma once
// TBaseCriteria: the base of the criteria objects of the search managers: the chosen
// hotels, how the criteria are joined, and whether any criterion is set.
#include "Units/foundation/SystemTL.h"

#include <QObject>

class THotelSelect;

class TBaseCriteria : public QObject {
public:
    explicit TBaseCriteria(QObject* AOwner = nullptr) : QObject(AOwner) {}

    // Set by the criteria's user; not owned.
    THotelSelect* SelectedHotels() const { return FSelectedHotels; }
    void SetSelectedHotels(THotelSelect* Value) { FSelectedHotels = Value; }
    TBooleanFunction BooleanFunction() const { return FBooleanFunction; }
    void SetBooleanFunction(TBooleanFunction Value) { FBooleanFunction = Value; }

    // Whether the descendant holds any criterion.
    virtual bool Exist() = 0;

private:
    THotelSelect* FSelectedHotels = nullptr;
    TBooleanFunction FBooleanFunction = TBooleanFunction::bfOR;
};
