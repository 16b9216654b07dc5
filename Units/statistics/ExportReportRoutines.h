#pragma once
// The procedures that report automation's data exports read, as the embedded engine runs them
// in place of the suite's server. They read only. Every figure comes from MISTableView as the
// MIS computation leaves it (so a stay, a room and a guest count as there: cancelled, no-show
// and waiting-list bookings hold no rows; out-of-order lines and unsold allotment rooms are no
// bookings), without corrections, and without provision rows unless hsIncludeProvisionInMIS.
// Room nights are actual plus booked rooms of the rooms value type, guests its adults and
// children; revenue is each row's own share without VAT (a package where it is earned). Lists
// of hotels are whole numbers (anything else raises), bound as parameters; an empty list or a
// period that ends before it starts gives no rows. Rows come ordered by their key columns.
//   Revenue (AHotelNumberStr, AStartDate, AEndDate: "yyyymmdd", both days included): per hotel
//     and day with rows: HotelNumber, Date, RoomNights, Guests, RoomRevenue, HallRevenue,
//     DaymeetingRevenue, RestaurantRevenue, OtherRevenue (by MIS value type) and TotalRevenue.
//   MISBookedPerDay (AFromDate, AToDate: the day after the last, AHotelCustomerNumberCSV): per
//     hotel, day and MIS value type: HotelCustomerNumber, Date, ValueType, NumberOfRooms,
//     Adults, Children, Revenue and RevenueInclVat.
//   SoldRoom (AHotelNumberStr, AStartDate, AEndDate, AAsHQPlus): the rooms value type per hotel
//     and day: HotelNumber, Date, SoldRooms, Guests, RoomRevenue, AverageRate (room revenue per
//     sold room); with AAsHQPlus in the revenue-management order Date, HotelNumber, SoldRooms,
//     AverageRate, RoomRevenue, Guests.
//   OrderBookSaleReport, OrderBookCompanyReport, OrderBookContactReport (no arguments): the
//     future from today of the program's clock on (today included), per hotel of the booking
//     and its sales person (the booking's staff member: StaffID, UserIDCode, SalesPerson), its
//     company (the booking's company address: CompanyNumber, its customer, and CompanyName) or
//     its company's contact (CompanyNumber, CompanyName, ContactName: the contact customer's
//     name, else the address's attention name); then Bookings, RoomNights, RoomRevenue and
//     Revenue (every value type). Bookings without a company are in neither company report.
//   OTAInsight (AHotelNumberCSV, AHotelCustomerNumberCSV, AFromDate, AToDate: both days
//     included): the rooms value type per hotel, stay date and channel (the point of sale):
//     HotelNumber, StayDate, ChannelNumber, ChannelName, Bookings, RoomNights, Guests,
//     RoomRevenue, AverageRate. A hotel counts when either list names it.
namespace ExportReportRoutines {

class TUnitController {
public:
    // Registers the procedures with the engine; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ExportReportRoutines
