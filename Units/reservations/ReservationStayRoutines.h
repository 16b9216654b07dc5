#pragma once
// The scalar functions the folio, invoice and automatic check-in and check-out selects call
// on a guest row, as the embedded engine runs them in place of the suite's server;
// ReservationRoutines' start-up registers them. They read through the calling session.
//
// - dbo.FullNote (Text1, Text2, Text3): the texts that are neither Null nor empty, joined by
//   CR LF, the line break of the notes' memo fields.
// - dbo.GetRoomIdFromReservation (ReferenceNumber, GuestNumber): the RoomNumber of the guest
//   row's first room line (lowest LINENUMBER); 0 when it has none or the line holds no room.
// - dbo.GetEarlyCheckoutType (ReferenceNumber, GuestNumber, Date): the row's
//   TEarlyCheckOutStatus: ecsArrivalEquelDepartureDate (2) when it arrives and departs on one
//   day, ecsYes (1) when it departs after the date (leaving that day is early), else ecsNo.
//   The date may come as a date-time or as a "yyyymmdd" or ISO text.

#include <QString>

namespace ReservationStayRoutines {

// What FullNote puts between two notes.
inline const QString NoteSeparator = QStringLiteral("\r\n");

void Register();

}   // namespace ReservationStayRoutines
