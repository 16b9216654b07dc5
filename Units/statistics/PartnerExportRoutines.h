#pragma once
// The partner export procedures as the embedded engine runs them in place of the suite's
// server, and the rule they share with the automation's exports: which of a stay's up to
// four products prices a stay date. They read only.
//   ZORP, Tavelo, TaveloVer2 (AHotelCustomerNumber, AFromDate, AToDate: whole days): one row
//     per guest row and room line of the hotel's reservations whose room line stays in the
//     period (arrival up to the last day, departure after the first; a day use on a day of
//     the period), cancelled and no-show left out, ordered by booking, guest and arrival.
//     The head columns: BookingCode, GuestNumber (ZORP) or BookingCode2 (Tavelo), the
//     stay, BookedTypeNumber, Adults, Children1, Children2, NumberOfRooms, ProductNumber,
//     PriceOverwritten, Price, Day2 to Day4, ProductNumber2 to 4, PriceOverwritten2 to 4,
//     FirstPrice2 to 4, GuestName and MarketSegment; then the marker "num"; then per-date
//     groups numbered from 1 for as many nights (ZORP: StayDate, RoomRevenue,
//     AdditionalRevenue) or days (Tavelo: StayDate, RateCode and the six revenue figures) as
//     the longest stay; then the totals at 0. ZORP and Tavelo leave the groups empty for
//     the program to fill; TaveloVer2 fills them itself as the program fills Tavelo's: the
//     rate code from the day's product and the six figures from MISTableView for the
//     booking, guest and day within the period (provision wares only with
//     hsIncludeProvisionInMIS), a day outside the period at 0.
#include "Platform/rtl/DateTime.h"

namespace PartnerExportRoutines {

// The product (1 to 4) that prices the stay date ADate of a stay arriving on AArrival, by
// the nights Day2 to Day4 from which the second to fourth product apply (0: not used).
int StayDateProduct(int ADay2, int ADay3, int ADay4, TDateTime AArrival, TDateTime ADate);

class TUnitController {
public:
    // Registers the procedures with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace PartnerExportRoutines
