#pragma once
// TTable: restaurant tables, which are halls whose type is a table resource, and their
// seatings: the named periods of a day (lunch, dinner) in which tables are booked. The lists
// ask whether a booking falls in one of the seatings a user picked. The cashier keeps a
// free-text note per day and hotel with the tables, and may undo a table's check-in.
#include "Platform/rtl/DateTime.h"

#include <QString>

class TDbState;

class TTable {
public:
    TTable() = default;
    // Gives back the day note's state (commit) when a note was read.
    ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // Moves the room-line number series, which table bookings draw from too, 10 past the
    // highest restaurant reservation number when it lags behind; on AXState.
    static void CheckAndFixIdentityProblem(TDbState* AXState);

    // The day's note (of the hotel when it is 0 or above); empty without a row. Read on the
    // state "TTable.GetTableNote", kept from the first read on.
    QString GetTableNote(TDateTime ADate, int AHotelNumber);
    // Stores the day's note on the state "TableFLC.SetTableNote": the row updated, or added.
    // A failure is rolled back and not passed on, as the note is a convenience.
    void SetTableNote(TDateTime ADate, int AHotelNumber, const QString& Value);

    // Removes the table with that key and chair (of that table date; any date when 0) and
    // its combined-hall rows, on AXState; nothing when there is none.
    static void DeleteTable(TDbState* AXState, int ATableNumber, int AChairNumber, TDateTime ADate);

    // Undoes a table check-in on AXState unless the folio has postings (false, nothing
    // changed): the booking goes back to the hotel's default status, its folio link goes,
    // and a reservation that is only this table booking goes back too. ATableNumber gets
    // the table of the line (0 when it has none or postings stop it).
    static bool UndoCheckin(int ALineNumberId, int AFolioNumber, int AReferenceNumber, TDbState* AXState, int& ATableNumber);

    // True when the booking from AStartDateTime to AEndDateTime overlaps the period of one
    // of the seatings of the comma list (of table Seating; unknown numbers are skipped) on
    // the day of CurrentDate. A seating time before the hotel's start of the day
    // (hsArr24HoursStarts) lies on the next day; an end at that very time too. Periods that
    // only touch do not overlap; an empty list gives false.
    static bool CurrentBookingIsWithinSeatingPeriods(TDateTime AStartDateTime, TDateTime AEndDateTime, TDateTime CurrentDate,
                                                     const QString& ASeatingCSV);

private:
    TDbState* FNoteState = nullptr;
};
