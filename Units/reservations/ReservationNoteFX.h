#pragma once
// TReservationNoteFX: the data class of table ReservationNotes, the free-text notes of a
// reservation and of each of its guest rows on numbered pages (1 to 5). Report windows read
// the first three pages of a guest row at once (GetAllNote); the reservation manager loads
// the note rows into its own instance and reads and writes pages through Note1 to Note5;
// editing code stores a page with Add.
//
// Notes are kept per hotel only when the hotel setting hsNotesPerHotel holds: every
// operation that sets the hotel column writes the given hotel customer number then, and -1
// otherwise, whatever number the caller gives.
#include "Units/tables/BaseReservationNotesFX.h"

#include <QString>

class TDbState;

class TReservationNoteFX : public TBaseReservationNotesFX {
public:
    using TBaseReservationNotesFX::TBaseReservationNotesFX;

    // The hotel column for a hotel customer number by the hotel rule.
    static int HotelColumnValue(int AHotelCustomerNumber);

    // On a closed data class these set the values the next open filters on, or that an
    // insert or update writes. A page of -1 leaves the page unset (every page).
    void SetProperties(int AReferenceNumber, int AGuestNumber, int ANotePage, int AHotelCustomerNumber);
    void SetProperties(int ANotePage, int AHotelCustomerNumber);
    void SetProperties(int AReferenceNumber, int AGuestNumber, int ANotePage, const QString& AText,
                       int AHotelCustomerNumber);

    // The text of a page of the current row's reservation and guest row in the open client
    // dataset; the found row becomes current. Empty when the client dataset is not open or
    // the page has no row (the current row then stays).
    QString GetNote(int PageIndex);
    // Writes the page into the open client dataset (editing its row, or appending one),
    // posted but not applied; nothing happens while the client dataset is closed.
    void SetNote(int PageIndex, const QString& ANote);
    QString Note1() { return GetNote(1); }
    QString Note2() { return GetNote(2); }
    QString Note3() { return GetNote(3); }
    QString Note4() { return GetNote(4); }
    QString Note5() { return GetNote(5); }
    void SetNote1(const QString& Value) { SetNote(1, Value); }
    void SetNote2(const QString& Value) { SetNote(2, Value); }
    void SetNote3(const QString& Value) { SetNote(3, Value); }
    void SetNote4(const QString& Value) { SetNote(4, Value); }
    void SetNote5(const QString& Value) { SetNote(5, Value); }

    // Replaces the statement by a select that takes update and row locks on the notes and
    // their guest rows, each row carrying the connection's process id as MyId; the caller
    // sets the filter values and opens. Always false.
    bool SelectWriteable();

    // Pages 1 to 3 of the guest row (empty for a missing page), read on the default state;
    // always true.
    static bool GetAllNote(int AReferenceNumber, int AGuestNumber, QString& ANote1, QString& ANote2, QString& ANote3,
                           int AHotelCustomerNumber);
    // Whether the page is stored, read on AState.
    static bool Exists(TDbState* AState, int AReferenceNumber, int AGuestNumber, int APageIndex,
                       int AHotelCustomerNumber);
    // Stores the page on AState: one UPDATE of its text when it exists, else one INSERT. The
    // transaction is the caller's.
    static void Add(TDbState* AState, int AReferenceNumber, int AGuestNumber, int APageIndex, const QString& ANoteText,
                    int AHotelCustomerNumber);

private:
    // The reservation and guest row whose pages the client dataset's current row holds.
    void CurrentGuest(int& AReferenceNumber, int& AGuestNumber);
};
