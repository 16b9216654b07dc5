#pragma once
// The database routines behind the owner house settlement's total-per-room statements
// (TReservationFX::SelectOwnerReservations and OwnerReportReservationsTimeShare) and the
// owner statements (TTransactionFX's owner selects) as the embedded engine runs them in
// place of the suite's server; ReservationRoutines' start-up registers them. Read-only, on
// the calling session.
//
// OwnerReportReservations (AStartDateTime, AEndDateTime, AReservationStatusStr,
// ARoomNumberStr, AHotelNumber, AOnlyOwnerStay): one row per room line on an owned room
// (Rooms.CustomerNumber above 0, OwnerSettlementType above 0) of the listed shown numbers
// (every owned room for an empty list) and hotel (-1 every hotel) whose reservation row (the
// lowest guest linked to the line) has a listed status and whose stay has a night in the
// period (its days from the start's to the end's, both included). The lists are whole
// numbers, anything else raises EConvertError; an empty status list matches nothing.
// AOnlyOwnerStay keeps only the owner's own stays (the guest address of the row linked to
// the room's owner), else they are left out. Columns:
// - RoomNumber (the room's shown number), RoomNumberKey, RoomName, LineNumber,
//   ReferenceNumber, GuestNumber, ReservationArrival, ReservationDeparture ("yyyymmdd"),
//   ReservationStatus, CreatedDate, Nights (the stay's nights in the period);
// - TotalPrice: the room line's TotalPrice for those nights (its share of the stay's nights),
//   to 4 decimals; CleaningPrice, ElectricityPrice, AdditionalPrice: the TotalPrice of the
//   line's arrangement lines dated in the period whose ware is of type wtOwnerCleaning,
//   wtOwnerElectricity, wtOwnerAdditional;
// - OwnerPercent: the room's OwnerSettlementPercent; NettoPrice = (TotalPrice -
//   CleaningPrice) x OwnerPercent / 100; OwnerTotal = NettoPrice - ElectricityPrice -
//   AdditionalPrice; ResTurnover: the TotalPrice of the reservation's rows together.
// Rows come by shown room number, arrival and line.
//
// OwnerReportReservationsTimeShare (the same without AOnlyOwnerStay; owner stays are left
// out): the same columns, ResTotalPrice the room line's price for its nights in the period
// (TotalPrice above) and TotalPrice the price of product hsTimeShareProduct (the setting of
// the room's hotel) for those nights, the room type and the line's persons.
//
// The owner postings below are the lines of the room's own hotel (the posting's
// HotelCustomerNumber) noted (Transactions.Note) with the shown number of an owned room, not
// moved or deleted, shown on the bill, whose hotel day (OriginalDate, else DateStamp) lies in
// the period; an amount is Pieces x PriceOverwrite, credits negative.
//
// OwnerReportReservationsByTransactions (the five parameters of the total statement): the
// columns above, one row per room and reservation guest with sale postings of the period in
// the room (listed status, rooms, hotel); LineNumber 0, Nights the guest's stay's nights in
// the period; TotalPrice and ResTotalPrice the postings of other than the owner ware types,
// CleaningPrice, ElectricityPrice and AdditionalPrice those of wtOwnerCleaning,
// wtOwnerElectricity and wtOwnerAdditional.
//
// OwnerYearStatement (AStartDate, AEndDate as "yyyymmdd", ARoomNumberCSV, AHotelNumber,
// ACustomerNumberCSV, AGroupByWare, AWareGroupCSV, AWareCSV, AExcludeOwnerWare): one row per
// owner posting, limited to the listed shown room numbers, owners, ware groups and wares when
// the lists are not empty; AExcludeOwnerWare leaves out the owner ware types (wtOwner,
// wtOwnerElectricity to wtOwnerAdditional, wtOwnerInclVAT to wtOwnerTPBFInclVAT); AGroupByWare
// sums them per owner, room and ware (DateStamp the first, TextOverwrite the ware's name).
// Columns: CustomerNumber (the owner), RoomNumber (shown), RoomNumberKey, HotelNumber, the
// owner's FirstName, LastName, Address1-3, ZipCodeOverwrite, CityOverWrite, CountryNumber and
// CountryCode, WareNumber, WareName, DateStamp, TextOverwrite, PriceOverwrite (the amount).
// By owner, room and date (by ware name when summed).
//
// OwnerGetPaymentTotal (ARoomNumber shown, AStartDateTime, AEndDateTime, AHotelNumber, output
// ATotal): the sum of the room's wtOwner postings of the period in the hotel (-1 every hotel).

namespace OwnerReportRoutines {

void Register();

}   // namespace OwnerReportRoutines
