#pragma once
// TSeatingFX: the data class of the restaurant seatings (table Seating), the named meal
// periods of the restaurant-table types with a start and an end time of day. Bookings are
// placed into a seating on an arrangement day that starts at the hotel's day start: a
// seating time before it lies after midnight. The restaurant table logic reads the seatings
// through the shared instance.
#include "Platform/rtl/DateTime.h"
#include "Units/tables/BaseSeatingFX.h"

#include <QString>

class TDbState;

// The period of a seating on a day, from its start and end time of day. Times compare as
// "hh:nn" with the day start (hsArr24HoursStarts, "h:nn" accepted), whatever the locale: a
// start before the day start, and an end before or at it, fall on the next calendar day.
struct TSeatingPeriod {
    TDateTime Start;
    TDateTime End;
    static TSeatingPeriod On(TDateTime ADate, TDateTime AStartTime, TDateTime AEndTime, const QString& ADayStarts);
};

class TSeatingFX : public TBaseSeatingFX {
public:
    using TBaseSeatingFX::TBaseSeatingFX;

    // Every seating, read on first use and kept until the unit ends, its current row too.
    static TSeatingFX* Shared();
    // Every seating with an empty TableTypes text the set-up fills in.
    void SelectForSeatingSetup();
    // The stored end (date and time) of the seating; 0 when there is none.
    static TDateTime GEtSeatingEndTime(TDbState* AState, int ASeatingNumber);
    // The guests of the table bookings (not cancelled) that overlap the current row's seating
    // on ADate, of the hotel when it is 0 or above; only touching does not count.
    void GetTotalPaxWithinSeating(TDateTime ADate, const QString& ConferenceDayStarts, int AHotelNumber, int& AdultCount,
                                  int& Children1Count, int& Children2Count);
    // The seating of the hall type that has begun by the time of AStartDatetime: the latest
    // start ("hh:nn") at or before it; 0 when none.
    static int GetSeatingID(TDbState* AState, int AConferenceRoomTypeNumber, TDateTime AStartDatetime);
    void SelectSeatingID(int AConferenceRoomTypeNumber, TDateTime AStartDatetime);
};

namespace SeatingFX {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace SeatingFX
