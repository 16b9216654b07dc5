#pragma once
// TReservationRoomLineXTabFX: the data class of the links between the guests of a
// reservation and its room lines (table ReservationRoomLineXTab), one row per room line and
// guest row. A guest row normally has one room line; a room line may carry several guest
// rows (guests sharing the room). Filter values on ReferenceNumber, GuestNumber and
// LINENUMBER select link rows.
//
// The two counts keep one prepared statement each for the whole process, as named
// components of the nexus; the count by guest row answers a repeated question from its
// cache unless the caller asks for a live value.
#include "Units/tables/BaseReservationRoomLineXTabFX.h"

#include <QString>
#include <memory>

class TDbState;

class TReservationRoomLineXTabFX : public TBaseReservationRoomLineXTabFX {
public:
    using TBaseReservationRoomLineXTabFX::TBaseReservationRoomLineXTabFX;

    // The components of the nexus that count.
    static const QString GetCountResName;     // "TReservationRoomLineXTabFX_GetCountRes"
    static const QString GetCountGuestName;   // "TReservationRoomLineXTabFX_GetCountGuest"

    // The link rows of the reservation, of one guest when AGuestNumber is 0 or above. The
    // hotel setting hsRoomLineSortOrder 1 orders them by the room line's arrival date.
    void SelectByReservationNumber(int AReferenceNumber, int AGuestNumber);
    // Narrows a statement set by another select to the room lines whose booked room type
    // belongs to the hotel; a negative number adds nothing.
    void SelectBySearchHotelNumber(int ASearchHotelNumber);
    // The other guests' links of the line.
    void SelectAnotherGuestOnSameRoomline(int ALineNumber, int AGuestNumber);
    // A count of the other guests' links of the line whose guest row has one of the
    // statuses (TReservationStatus ordinals). Anything but whole numbers in the list raises.
    void SelectOthersWithSameLineNumberAndStatus(int AGuestNumber, int ALineNumber, const QString& AStatusCSV);
    // The links of lines with the product in any of their four periods, of guests not yet
    // departed, whose line is current on the system date; by reference number.
    void SelectForProductChanger(int AFromProductNumber);
    // Appends the links of the line with their guest row's Status.
    void SelectLinkedExtendedInfo(int ALineNumber);

    // Locates the link in the open client dataset; it becomes current.
    bool ReservationFind(int AReferenceNumber, int AGuestNumber);

    // An open data class of the distinct guest numbers that share a room line with the
    // guest row, the guest row itself included, by guest number.
    static std::unique_ptr<TReservationRoomLineXTabFX> Linked(int AReferenceNumber, int AGuestNumber);
    // The line of the guest row's first link; 0 when none.
    static int GetLineNumber(int AReferenceNumber, int AGuestNumber);
    // The reservation and guest row of the line's first link; 0 and 0 when none.
    static void LineNumberToReferenceAndGuestNumber(int ALineNumber, int& ReferenceNumber, int& GuestNumber);
    // The guest number of the line's first other link; -1 when none.
    static int GetAnotherGuestOnSameRoomLine(int ALineNumber, int AGuestNumber);
    static bool ExistsOthersWithSameLineNumberAndStatus(int AGuestNumber, int ALineNumber, const QString& AStatusCSV);
    // The links of the reservation.
    static int GetCount(int AReferenceNumber);
    // The links of the guest row; without Live a repeat of the last question is answered
    // without a query.
    static int GetCount(int AReferenceNumber, int AGuestNumber, bool Live);
    static bool RoomlineOnResExists(int AReferenceNumber, int AGuestNumber);
    // Moves every link of the guest row to the new line: one UPDATE on AState.
    static void UpdateLineNumber(TDbState* AState, int AReferenceNumber, int AGuestNumber, int ANewLineNumber);

private:
    // The last count of the guest-row counter.
    bool FCounted = false;
    int FCountReference = 0;
    int FCountGuest = 0;
    int FCount = 0;
};
