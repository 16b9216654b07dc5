#pragma once
// The database's stay prices of a product as the embedded engine runs them in place of the
// suite's server, summed from the day prices of ProductPricesDay (ReservationRoutines.h) so
// that a stay and its days never disagree; ReservationRoutines' start-up registers them.
//
// - ProductPrices (PlusProduct, OldProductNumber, StartDate, EndDate, OldRoomTypeNumber,
//   NumberOfRooms, AdultPax, Child1Pax, Child2Pax, ACustomerNumber, ARateCap, AFlatDiscount,
//   AHotelNumber; outputs CalcArrivalPrice, CalcTotalPrice, AForcepriceoverwrite,
//   AddonAmount): the nights from StartDate to EndDate (at least one), the first night's
//   price, the add-ons among the total, and whether the product's extended data always sets
//   the price as overwritten. Customer agreements, rate caps and flat discounts live in the
//   suite's server and not in this database: their parameters are taken and change nothing.
// - CalcAddonPrice (AFirstDayPrice, AProductNumber, AStartDate, ANumberOfDays,
//   ARoomTypeNumber, AdultPax, Child1Pax, Child2Pax; output TotalPrice): the add-ons of such
//   a stay for one room; the hand-set first-day price does not change them.
namespace ProductPriceRoutines {

void Register();

}   // namespace ProductPriceRoutines
