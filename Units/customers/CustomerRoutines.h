#pragma once
// What the customer register needs the database to answer: the scalar function
// IsHotelInHotelList(HotelNumber, HotelList) of the hotel lists' Checked column.
#include "Platform/database/DbValue.h"

#include <QList>

namespace CustomerRoutines {
// 1 when the hotel number is an item of the comma-separated list, else 0; items that are
// not numbers match nothing, and a NULL argument gives 0.
TDbValue IsHotelInHotelList(const QList<TDbValue>& AArgs);

class TUnitController {
public:
    // Registers the function; functions reach a connection when it opens, so this runs
    // before the first.
    static void Initialization();
    static void Finalization() {}
};
}   // namespace CustomerRoutines
