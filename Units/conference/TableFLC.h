#pragma once
// TTable: restaurant tables, which are halls whose type is a table resource, and their
// seatings: the named periods of a day (lunch, dinner) in which tables are booked. The lists
// ask whether a booking falls in one of the seatings a user picked.
#include "Platform/rtl/DateTime.h"

#include <QString>

class TTable {
public:
    // True when the booking from AStartDateTime to AEndDateTime overlaps the period of one
    // of the seatings of the comma list (of table Seating; unknown numbers are skipped) on
    // the day of CurrentDate. A seating time before the hotel's start of the day
    // (hsArr24HoursStarts) lies on the next day; an end at that very time too. Periods that
    // only touch do not overlap; an empty list gives false.
    static bool CurrentBookingIsWithinSeatingPeriods(TDateTime AStartDateTime, TDateTime AEndDateTime, TDateTime CurrentDate,
                                                     const QString& ASeatingCSV);
};
