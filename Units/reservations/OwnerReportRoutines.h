#pragma once
// The database routines behind the owner house settlement's total-per-room statements
// (TReservationFX::SelectOwnerReservations and OwnerReportReservationsTimeShare) as the
// embedded engine runs them in place of the suite's server; ReservationRoutines' start-up
// registers them. Read-only, on the calling session.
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

namespace OwnerReportRoutines {

void Register();

}   // namespace OwnerReportRoutines
