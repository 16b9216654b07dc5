#pragma once
// Statement parts that the week-plan selects of room lines and hall lines share: the day
// range of a period, a reservation row's cancellation date, the names of its head row's
// addresses and a product's name. Each reads the reservation row as "Reservations".
#include "Platform/rtl/DateTime.h"

#include <QString>

namespace ReservationReportSQL {

// Statuses below it are booked or in house: neither cancelled nor no-show.
constexpr int CancelledStatus = 7;
// Follow-ups of this type and subtype record a cancellation.
constexpr int CancellationFollowUpType = 5;
constexpr int CancellationFollowUpSubType = 3;

// The first moment of the from date and the last of the to date, quoted, joined by " AND ".
QString DayRange(TDateTime AFrom, TDateTime ATo);
// The date of the first cancellation follow-up of a cancelled row, or of its head row when
// the row has none; Null for a row that is not cancelled.
QString CancellationDateOf();
// A column of the head row's address of that role, as AAs.
QString MainAddressName(const QString& AColumn, int AAddressType, const QString& AAs);
// The name of the product of that column, as AAs.
QString ProductName(const QString& AProductColumn, const QString& AAs);

}   // namespace ReservationReportSQL
