#pragma once
// The hotel manager's report procedures as the embedded engine runs them in place of the
// suite's server. All three read only and take the run date as a "yyyymmdd" text and the
// hotels as a comma list of hotel numbers (empty: every hotel), read as whole numbers:
//   HotelmanagerSegments2: one row per segment with MIS rows in the run date's year, with
//     rooms, pax, adults, children, price and average price of the day, the month and the
//     year to date (actual plus booked) and rooms and price of the remaining month and year
//     (booked after the run date).
//   HotelmanagerReservations: one row of key figures over the hotels' room lines for the
//     five periods, also split into rooms (no parent room) and beds, with the MIS room
//     turnover behind RevPar and the turnover per work hour.
//   HotelManagerNumberOfRooms: rooms per booked room type (BookedTypeNumber, cnt) of one
//     section kind (1 arriving to 6 early departure) over one of the five periods.
// Room lines count on a night up to the run date with the status out of house or below,
// after it with in house or below.
namespace HotelManagerRoutines {

// The section kinds of HotelManagerNumberOfRooms (ARunType).
enum THotelManagerSection {
    hmsArriving = 1,
    hmsWalkin = 2,
    hmsNoShow = 3,
    hmsDayRooms = 4,
    hmsUpgraded = 5,
    hmsEarlyDeparture = 6
};

class TUnitController {
public:
    // Registers the procedures with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace HotelManagerRoutines
