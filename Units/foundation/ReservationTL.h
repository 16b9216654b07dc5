#pragma once
// The reservation status and type; declared at the bottom layer because their colours and
// texts live here.
#include "Platform/rtl/Set.h"

enum class TReservationStatus {
    rsConfirmed,
    rsProvisional,
    rsGuaranteed,
    rsWaitinglist,
    rsTentative,
    rsInhouse,
    rsOutOfHouse,
    rsCancelled,
    rsNoShow,
    rsNone
};
using TReservationStatusSet = Set<TReservationStatus>;

// Stored as the ordinal in ReservationMain.ReservationType.
enum class TReservationType { rtSingle, rtGroup, rtWalkin, rtConference, rtMeeting, rtDayroom, rtOther1, rtOther2, rtNone };
using TReservationTypeSet = Set<TReservationType>;

// What happened to a reservation; the reservation log entries are written by it.
enum class TReservationAction { raUnknown, raCreate, raChange, raCancel, raChangeHotelFrom, raChangeHotelTo };

// The kind of a reservation address (address type 1 is the guest).
enum class TAddressType { atNone, atGuest, atCompany, atAgency, atAgent, atCompanyCorp, atCustomer, atSalesChannel };

// Whether report lists leave out, keep only or include the reservations of a room's owner.
enum class TReportOwnerReservation { rorExcluded, rorOnly, rorIncluded };
