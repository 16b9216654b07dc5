#pragma once
// The database routine behind the pick-up statistic (TReservationFX::
// SelectForReportSalesStatPro) as the embedded engine runs it in place of the suite's server;
// ReservationRoutines' start-up registers it. Read-only, on the calling session.
//
// ReportSalesStatPro (AFromDate, AToDate "yyyymmdd", AHotelNumberCSV, AReservationTypeCSV,
// AReservationStatusCSV, ACustomerNumberCSV, APerArrivalDate, VATFactor, AArr24HoursStarts,
// ACampaignCodeCSV, ACountryCSV, AZipCodeFrom, AZipCodeTo, AShowExtra, ASegmentNumberCSV,
// APOSNumberCSV). A reservation is a booking (its main row, guest number 0) that passes every
// list (whole numbers; an empty list passes all): hotel and type of its head, status, campaign
// code, segment and point of sale of the main row, and the customer and country of the guest
// address; a zip range given compares the guest address's zip code as text.
//
// One row per reservation and day. With APerArrivalDate the room figures lie on the
// reservation's arrival date, a hall or table line on its own arrival date (the day before
// when it starts before AArr24HoursStarts) and an extra on its arrangement date; without it
// everything lies on the reservation's creation date. Only days from AFromDate to AToDate:
// - DateStamp "yyyymmdd";
// - TurnoverRoom: the total price of the reservation's room lines;
// - TurnoverDaymeeting: the hall lines of a day meeting (type 4); TurnoverHall: the other
//   hall lines but table bookings; TurnoverTable: the table bookings of the others;
// - TurnoverExtra: the arrangement lines that are not packet items, pieces times price; 0
//   without AShowExtra;
//   every turnover times VATFactor;
// - NumberOfRooms 1 for a reservation with room lines; NumberOfNights their room nights
//   (rooms times nights); DaymeetingNumberOfPax the largest party of a day meeting's hall
//   lines of the day;
// - CustomerNumber: the guest address's customer (its link); Link: the owner of the first
//   room allocated to the reservation's room lines, 0 when none;
// - SegmentNumber, SegmentName, SegmentSort, POSNumber, POSName, POSSort of the main row;
// - ReferenceNumber.
// Rows come in the order of day and reference number.

namespace SalesStatRoutines {

// Registers the routine with the engine.
void Register();

}   // namespace SalesStatRoutines
