#pragma once
// The database routine behind the staff sales statistic (TReservationFX::
// SelectForPersonnelSalesReport) as the embedded engine runs it in place of the suite's
// server; ReservationRoutines' start-up registers it. Read-only, on the calling session.
//
// PersonnelSalesReport (AFromDate, AToDate "yyyymmdd", AHotelNumberCSV, AReservationTypeCSV,
// AReservationStatusCSV, AUserIdNumberCSV, APerArrivalDate, VATFactor, ACampaignCodeCSV,
// AAddressTypeCSV, AMinRooms, AMaxRooms, ACustomerNumberCSV). Every list is read as whole
// numbers (anything else raises); an empty list passes all, but for the staff list: an empty
// staff list matches nobody and one that holds -1 sets no staff filter.
//
// One row per reservation guest row whose head's hotel and type, its own status and
// campaign code pass their lists, dated by its arrival (APerArrivalDate) or its creation
// within the period, whose reservation books from AMinRooms to AMaxRooms rooms (the room
// lines' NumberOfRooms) and whose creator (the user code on the reservation's main row)
// passes the staff list:
// - MonthIdx: the month of that date;
// - TurnoverRoom: the total price of the room lines (a line linked to several guest rows
//   counts on the first of them); TurnoverDaymeeting: the hall lines of a meeting
//   (type 4); TurnoverHall: the other hall lines on halls; TurnoverTable: the other hall
//   lines on tables; TurnoverExtra: the arrangement lines that are no packet items, pieces
//   times price (a hall or arrangement line counts on its own guest row, on the main row
//   when that row is not chosen); every amount times VATFactor;
// - UserIdNumber, UserIdCode of the creator (0 and the stored code for an unknown one);
// - CustomerNumber: the customer (LINK) of the row's first address of a listed type, its
//   guest address when no type is listed; a booking-level address (company, agency) is
//   taken from the main row; ContactCustomerNumber: that customer's first contact person;
//   ACustomerNumberCSV narrows by CustomerNumber;
// - Link: the owner of the first allocated room of the row's room lines, 0 when none;
// - PointOfSale, MarketSegment, GuestType, PurposeCode and Status of the row,
//   ReservationType of the head, ProductNumber of the row's room lines (-1 when they have
//   several, the row's own product when it has none), ReferenceNumber, GuestNumber.
// Rows come in the order of reference and guest number.

namespace PersonnelSalesRoutines {

// Registers the routine with the engine.
void Register();

}   // namespace PersonnelSalesRoutines
