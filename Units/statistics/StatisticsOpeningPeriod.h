#pragma once
// The hotel's season in the year of a statistics period: the day and month of the opening
// and closing dates that the hotel settings hsDateOpening and hsDateClosing hold, put into
// that year. The printed Danish form, the Danish and Norwegian deliveries and the mailed
// statistics files all print the same season, so they all take it from here.
#include "Platform/rtl/DateTime.h"

namespace StatisticsOpeningPeriod {

struct TOpeningPeriod {
    TDateTime Opening = 0;
    TDateTime Closing = 0;
};

// ADate's day and month in AYear. An empty date (0, 30 December 1899) gives 30 December;
// 29 February in a common year gives 28 February, the month's last day.
TDateTime InYear(TDateTime ADate, int AYear);
// The opening and closing dates put into AYear.
TOpeningPeriod CalcOpeningPeriod(TDateTime AOpening, TDateTime AClosing, int AYear);
// The season of the hotel with that customer number (its settings hsDateOpening and
// hsDateClosing) in AYear.
TOpeningPeriod HotelOpeningPeriod(int AHotelCustomerNumber, int AYear);

}   // namespace StatisticsOpeningPeriod
