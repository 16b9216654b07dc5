#pragma once
// TReservationMainFX: the data class of table ReservationMain, the one head row of every
// reservation: its hotel, kind, origin, staff member and automatic-confirmation state. Many
// callers only need the hotel of a reservation; the class functions answer that. The
// selects prepare the statement and the caller opens.
#include "Units/foundation/AttachmentTL.h"
#include "Units/tables/BaseReservationMainFX.h"

#include <QString>

class TDbState;

class TReservationMainFX : public TBaseReservationMainFX {
public:
    using TBaseReservationMainFX::TBaseReservationMainFX;

    // True when the reservation has a head; HotelNumber is its HOTELNUMBER, 0 when none.
    static bool GetHotelNumberFromReferenceNumber(int aReferenceNumber, int& HotelNumber);
    // The hotel number, -1 when the reservation has no head.
    static int GetHotelNumberFromReferenceNumber(int aReferenceNumber);
    // The same for FkCustomerHotel, the hotel's customer number.
    static bool GetHotelCustomerNumberFromReferenceNumber(int aReferenceNumber, int& HotelCustomerNumber);
    static int GetHotelCustomerNumberFromReferenceNumber(int aReferenceNumber);
    // The hotel of one guest row by the booked room types of its room lines: with mixed
    // resources a reservation's rows may stay in other hotels than its head. The first
    // hotel of those room types; AnyRecords false and 0 when the row has no line.
    static int GetHotelNumberFromRoom(int aReferenceNumber, int aGuestNumber, bool& AnyRecords);
    static int GetHotelCustomerNumberFromRoom(int aReferenceNumber, int aGuestNumber, bool& AnyRecords);

    // One UPDATE of AutoConfirmed of the head, in the caller's transaction on aState.
    static void SetAutoConfirmed(TDbState* aState, TAutoConfirmed aAutoConfirmed, int aReferenceNumber);
    // Removes the guests' addresses and follow-ups of the reservation and, with
    // aIncludeReservation, its room lines with their links and its guest rows (only when it
    // has room-line links). The head, the main row (guest 0) and what hangs on it stay.
    // Works in the caller's transaction on aState; errors reach the caller.
    static void EmptyReservation(TDbState* aState, int aReferenceNumber, bool aIncludeReservation);

    // The head of one reservation.
    void SelectReferenceNumber(int aReferenceNumber);
    // Every column of the head and of the main row, ResCount (the reservation's guest rows,
    // the main row included) and the main row's SplitBill; a reference number set on the
    // data class filters as RM.REFERENCENUMBER. The statement is built at once.
    void SelectWithResCount();
    // Source of business: the rooms and guests booked per channel, primary and secondary
    // source (Pieces), for the reservations whose main row's room line or whose guest row
    // arrives between the two dates (both included). Empty lists select every hotel or
    // status; anything but whole numbers in them raises.
    void SelectForSOBReport(TDateTime aFromDate, TDateTime AEndDate, const QString& aHotelNumberCSV,
                            const QString& aReservationStatusCSV);
};
