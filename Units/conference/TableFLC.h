#pragma once
// TTable: restaurant tables, which are halls whose type is a table resource, and their
// seatings: the named periods of a day (lunch, dinner) in which tables are booked. The
// cashier loads a day's tables with their bookings, and the bookings not yet at a table, into
// in-memory lists that work without the database, with balances and kitchen notes; the
// lists ask whether a booking falls in one of the seatings a user picked. The cashier keeps
// a free-text note per day and hotel with the tables, and may undo a table's check-in.
#include "Platform/rtl/Component.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TClientDataSet;
class TDbState;
class THallFX;
class THallTypeFX;
class TKitchenNoteFX;

class TTable : public TComponent {
public:
    // Reads hsTableAutoRefreshInterval and the central booking type; both lists are empty.
    explicit TTable(TComponent* AOwner = nullptr);
    // Gives back the day note's state (commit) when a note was read.
    ~TTable() override;

    // The day's tables with their bookings, one row per table and booking, filtered to the
    // rows to show (DoNotShow false) when seatings were given.
    TClientDataSet& List() const { return *FList; }
    // The day's bookings that have no table yet.
    TClientDataSet& ListNotAllocated() const { return *FListNotAllocated; }
    int AutoRefreshInterval() const { return FAutoRefreshInterval; }
    // The hall data class of the tables; it exists only while LoadData runs.
    THallFX* TableDataSet() const { return FTable.get(); }
    bool ActiveKitchenNotesExists() { return GetActiveKitchenNotesExists(); }
    bool IsGraphicTable() const { return true; }
    // The hall types that count as tables in the last LoadData (comma list).
    QString TypeNumbers() const { return FTypeNumbers; }
    TCentralOfficeType CentralOfficeType() const { return FCentralOfficeType; }

    // Fills both lists for the day of AFromDate from GetCashierTablesDataset and
    // GetCashierTablesDatasetUnAllocated (every hall type when TypeNumbers is empty), each on
    // its own named state, rows numbered in Index. With seatings, a booking outside them is
    // hidden while its table shows with another row, else its table shows free, and an
    // unallocated booking outside them is hidden. AToDate, AKitchenNote, HotelList,
    // ALoadOnlyAvailableHalls, AStartDateTime, AEndDateTime and APax take no part.
    void LoadData(const QString& AHotelNumberCSV, TReservationStatusSet AReservationStatusSet, TDateTime AFromDate, TDateTime AToDate,
                  TKitchenNoteFX* AKitchenNote, const QStringList& HotelList, bool ShowRoomNumber, bool ShowRoomName,
                  const QString& TypeNumbers, const QString& ASeatingCSV, bool ALoadOnlyAvailableHalls, TDateTime AStartDateTime,
                  TDateTime AEndDateTime, int APax);
    // Does nothing: LoadData loads the bookings without a table.
    void LoadNotAllocatedReservations(TReservationStatusSet, TDateTime, TDateTime, const QStringList&, int) {}
    // Fills the kitchen columns of the seated rows (Status in house) from AKitchenNote, which
    // is read again; the current row stays.
    void LoadKitchenData(TKitchenNoteFX& AKitchenNote);
    // Sets Balance of every row with a folio to the folio's balance; AStep (a splash's
    // progress, optional) hears 1 per row. The first row is current afterwards.
    void UpdateSaldo(const std::function<void(int)>& AStep = {});
    // A row of List has an active kitchen note; List's filter is off and empty afterwards.
    bool GetActiveKitchenNotesExists();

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
    void ApplySeatingsToList(TDateTime ADay, const QString& ASeatingCSV);
    void ApplySeatingsToNotAllocated(TDateTime ADay, const QString& ASeatingCSV);

    int FAutoRefreshInterval = 0;
    bool FUseType = true;
    THallTypeFX* FTableType = nullptr;
    std::unique_ptr<THallFX> FTable;
    std::unique_ptr<TClientDataSet> FList;
    std::unique_ptr<TClientDataSet> FListNotAllocated;
    QString FTypeNumbers;
    TCentralOfficeType FCentralOfficeType{};
    // The day note's state; the note is read and written with statements of its own.
    TDbState* FNoteState = nullptr;
};
