#pragma once
// The database's stay prices of a product as the embedded engine runs them in place of the
// suite's server, summed from the day prices of ProductPricesDay (ReservationRoutines.h) so
// that a stay and its days never disagree; ReservationRoutines' start-up registers them.
//
// - ProductPrices (PlusProduct, OldProductNumber, StartDate, EndDate, OldRoomTypeNumber,
//   NumberOfRooms, AdultPax, Child1Pax, Child2Pax, ACustomerNumber, ARateCap, AFlatDiscount,
//   AHotelNumber; outputs CalcArrivalPrice, CalcTotalPrice, AForcepriceoverwrite,
//   AddonAmount): the nights from StartDate to EndDate (at least one) with the departure
//   day's add-on, the first night's price, the add-ons among the total, and whether the
//   product's extended data always sets the price as overwritten. Room type 0 (hall lines
//   and day products) prices the product's room-type-0 rows by day, by the one-person column
//   when no persons are given; a product sold by the hour (ProductExtended's
//   ProductPricePerHour) costs the span's hours times the first day's AdultPrice1, its
//   arrival price one hour. Every price is times the units (NumberOfRooms). Customer
//   agreements, rate caps and flat discounts live in the suite's server and not in this
//   database: ACustomerNumber, ARateCap and AFlatDiscount are taken and change nothing.
// - CalcAddonPrice (AFirstDayPrice, AProductNumber, AStartDate, ANumberOfDays,
//   ARoomTypeNumber, AdultPax, Child1Pax, Child2Pax; output TotalPrice): the add-ons of such
//   a stay for one room; the hand-set first-day price does not change them.
// - ProductPricePeriod (ReservationArrival, ReservationDeparture, Adults, Children1,
//   Children2, ProductNumber, RoomTypeNumber, PeriodStartDate, PeriodEndDate ("yyyymmdd"
//   texts), OnlyAddon, RealAdults, RealChildren1, RealChildren2, InclAddon; output
//   TotalProductPrice): the nights of the part of the stay for one room, the prices by the
//   counts, the add-ons by the Real counts; the arrival and departure add-ons only when the
//   part holds those days. OnlyAddon: the add-ons alone; else InclAddon: prices and add-ons,
//   without it the prices alone.
// - GetUsedPaxOnProduct (HotelNumbers, ProductNumber, ArrivalDate, DepartureDate,
//   RoomLineNumber; outputs AvailablePax, UsedRooms, MaxPax, MaxRooms): the product's
//   capacity and what the booked room lines of the product in the hotels (RoomLineNumber left
//   out) use on the fullest night of the stay.
// - GetUsedPaxOnHallProduct (ProductNumber, AArrivalDatetime, ADepartureDatetime; outputs
//   AvailablePax, MaxPax): the same over the booked hall lines at the fullest moment of the
//   span.
// - RoomTypeDifferentialUpdateLogInfo (StartDate, EndDate, "yyyymmdd"): per day and room (0)
//   or bed (1) option the newest RoomTypeDifferentialUpdateLog row covering the day
//   (View_DateStamp, View_Id, View_ShowRoomOption), with the differential type of that day's
//   differential of the option (View_DifferentialType, 0 without one); the month tab of the
//   day prices reads it.
namespace ProductPriceRoutines {

void Register();

}   // namespace ProductPriceRoutines
