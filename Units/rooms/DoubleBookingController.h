#pragma once
// The double-booking controller: some rooms may carry overlapping bookings (rooms shared by
// several parties). Double booking is switched on for the whole suite by the hotel setting
// hsEnableDoubleBooking and allowed per room by Rooms.DoubleBookingAllowed. The in-house,
// departing and blocking tests of a room ask the controller first; it also lists the
// bookings of a room in a period.
//
// One controller per process: DoubleBookingController() makes it on first use.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"

#include <memory>
#include <vector>

enum class TDoubleBookingType { dbtSingle, dbtMultiple };

// One booking line of a room: the line's room, the guest row's status, the reservation's
// hotel, reference and guest, the line's period and its persons.
class TDoubleBookingRoomDetail {
public:
    TDoubleBookingRoomDetail(int ARoomNumber, TReservationStatus AStatus, int AHotelNumber, int AReferenceNumber,
                             int AGuestNumber, TDateTime AFromDateTime, TDateTime AToDateTime, int APax)
        : FRoomNumber(ARoomNumber), FStatus(AStatus), FHotelNumber(AHotelNumber), FReferenceNumber(AReferenceNumber),
          FGuestNumber(AGuestNumber), FFromDateTime(AFromDateTime), FToDateTime(AToDateTime), FPax(APax)
    {
    }
    int RoomNumber() const { return FRoomNumber; }
    TReservationStatus Status() const { return FStatus; }
    int HotelNumber() const { return FHotelNumber; }
    int ReferenceNumber() const { return FReferenceNumber; }
    int GuestNumber() const { return FGuestNumber; }
    TDateTime FromDateTime() const { return FFromDateTime; }
    TDateTime ToDateTime() const { return FToDateTime; }
    int Pax() const { return FPax; }

private:
    int FRoomNumber;
    TReservationStatus FStatus;
    int FHotelNumber;
    int FReferenceNumber;
    int FGuestNumber;
    TDateTime FFromDateTime;
    TDateTime FToDateTime;
    int FPax;
};

// The booking lines of a room in a period; shared by whoever holds it.
class IDoubleBookingRoomDetails {
public:
    virtual ~IDoubleBookingRoomDetails() = default;
    virtual const TDoubleBookingRoomDetail& GetItem(int AIndex) const = 0;
    virtual int GetCount() const = 0;
};

class TDoubleBookingRoomDetails : public IDoubleBookingRoomDetails {
public:
    const TDoubleBookingRoomDetail& GetItem(int AIndex) const override { return *FList.at(AIndex); }
    int GetCount() const override { return int(FList.size()); }
    void Add(int ARoomNumber, TReservationStatus AStatus, int AHotelNumber, int AReferenceNumber, int AGuestNumber,
             TDateTime AFromDateTime, TDateTime AToDateTime, int APax);

private:
    std::vector<std::unique_ptr<TDoubleBookingRoomDetail>> FList;
};

class TDoubleBookingController {
public:
    // The setting hsEnableDoubleBooking of the whole suite.
    bool DoubleBookingEnabled() const;
    // DoubleBookingEnabled, and then the room's DoubleBookingAllowed; the room is not read
    // while double booking is disabled. The other forms answer the same.
    bool DoubleBookingAllowed(int ARoomID) const;
    bool DoubleBookingAllowed(int ARoomID, int AReferenceNumber, int AGuestNumber) const;
    bool DoubleBookingAllowed(int ARoomID, TDateTime AFrom, TDateTime ATo) const;
    // Always dbtSingle: when a room counts as multiply booked is not settled.
    TDoubleBookingType BookingType(int ARoomID, TDateTime AFrom, TDateTime ATo) const;
    // One detail per booking line of the room touching [AFrom, ATo], in line order.
    std::shared_ptr<IDoubleBookingRoomDetails> RoomDetails(int ARoomID, TDateTime AFrom, TDateTime ATo) const;
};

// The process's controller, made on first use.
TDoubleBookingController& DoubleBookingController();
// Frees the controller (the rooms unit's start and end).
void DoubleBookingControllerFree();
