#pragma once
// TArrangementLineFX: the data class of table ArrangementLines, the dated programme of a
// reservation: packet items of its rooms and halls, and extras sold on their own.
//
// A packet line hangs on a room line (a row in ArrangementRoomXtab); an extra has none. A
// line belongs to a reservation through ArrangementReservationsXtab: guest number 0 ties it
// to the reservation as a whole, a positive one to that guest row. ArrangementLineDepartmentXTab
// lists its departments and ArrangementReservationConferenceLineXtab ties it to hall lines.
//
// Class operations make their own objects on the state given (the default state for none)
// and free them also when an error passes; database errors reach the caller unchanged but
// where said. Single-line look-ups read a missing line as 0, "" or False. Every table is
// read WITH (NOLOCK); dates are "yyyymmdd" texts, times "hh:nn" texts.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ArrangementLineTL.h"
#include "Units/tables/BaseArrangementLinesFX.h"

class TDbState;

// Which kinds of line a reservation (or guest row) has.
enum class TArrangementStatus {
    asNoArr,        // no arrangement lines
    asOnlyPacket,   // only packet lines
    asOnlyExtra,    // only extras
    asBoth,
};

// Which dates of a stay a select covers.
enum class TDateStatus {
    dsBoth,
    dsOnlyArrival,
    dsOnlyDeparture,
};

class TArrangementLineFX : public TBaseArrangementLinesFX {
public:
    using TBaseArrangementLinesFX::TBaseArrangementLinesFX;

    // --- one line
    static bool Exists(TDbState* AState, int AArrangementLineNumber);
    // True also for a line that does not exist (its packet item reads as 0).
    static bool IsArrangementLineExtra(int AArrangementLineNumber);
    static bool IsArrLineMoved(TDbState* AState, int AArrangementLineNumber);
    static int GetArrangementLineHallNumber(TDbState* AState, int AArrangementLineNumber);
    // The line's FK_HallNumber, the resource that serves it.
    static int GetArrangementLineStaffNumber(TDbState* AState, int AArrangementLineNumber);
    static int GetPacketItemNumber(TDbState* AState, int AArrangementLineNumber);
    static int GetPieces(int AArrangementLineNumber);
    static QString GetArrangementLineNote(int AArrangementLineNumber);
    // The note without leading and trailing blanks and control characters.
    static QString NoteGet(int ALineNumber);
    static bool ExistsArrangementLineNote(int AArrangementLineNumber);
    // "number, date, packet item, time, ware text, place text", for log texts.
    static QString GetArrangementlineInfoString(TDbState* AState, int AArrangementLineNumber);
    // True when HallNumber is not Null (0 included).
    static bool ArrangementLineExistsHallNumber(TDbState* AState, int AArrangementLineNumber);
    // True when a hall line tied to the line books hall AHallID.
    static bool ArrangementLineHasHall(int AArrangementLineNumber, int AHallID);
    // An extra placed on a guest row: True with that guest number; otherwise False with 0.
    static bool ManualLinePlacedOnSubReservation(int AArrangementLineNumber, int& aGuestNumber);
    // The number of the reservation's line that matches the record (SelectForGetArrangementLineNumber); -1 for none.
    static int GetArrangementLineNumber(const TArrangementLineData& AParam);

    // --- writes, on the caller's state
    static void SaveArrangementLineNote(TDbState* AState, int AArrangementLineNumber, const QString& ANote);
    static void ClearFK_ChargeDepartment(TDbState* AState, int AArrangementLineNumber);
    static void ClearFK_ExDepartment(TDbState* AState, int AArrangementLineNumber);
    // Clears HallNumber (not FK_HallNumber).
    static void ClearFK_HallNumber(TDbState* AState, int AArrangementLineNumber);
    static void RemoveArrLineHallNumber(TDbState* AState, int AArrangementLineNumber);
    static void ResetArrLinesMoved(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // Rewrites the ware's lines from ASystemDate on unchanged, which renews their last-change
    // stamp. A failure is logged and swallowed: hsMISTotalCalcNeeded is set instead, so that
    // the management totals are recalculated later.
    static void SetLastUpdateDate(TDbState* AState, int aWareNumber, TDateTime ASystemDate);
    // Sets Time and DepartureTime ("hh:nn") of the reservation's (or guest row's) lines of
    // the hall line; on a guest row its packet lines are left alone, as the reservation
    // window shows them on the reservation. aArrDayStarts orders the lines only.
    static void UpdateArrangementLineTimes(TDbState* AXState, const QString& aArrDayStarts, int aReferenceNumber, int aGuestNumber,
                                           int AHallLineNumber, TDateTime AArrivalTime, TDateTime ADepartureTime);
    // The line with its rows in the four link tables; nothing for a number that does not exist.
    static void DeleteArrangementLine(TDbState* AState, int AArrangementLineNumber);
    // The guest row's lines without packet item that hang on a room line, with their
    // reservation and room links.
    static void DeleteAllExtras(TDbState* AState, int aReferenceNumber, int aGuestNumber);

    // --- a whole reservation
    // From the database's ReturnArrangementStatus; a guest number below 0 covers every row.
    static TArrangementStatus Status(int aReferenceNumber, int aGuestNumber);
    // The sum of the extras of the reservation row (of every row for a guest below 0): lines
    // that belong to no room's packet, have a department and a price. A line tied to several
    // rows counts once for each. ASQLServerVersion2016OrNewer asks for the server's legacy
    // plan hint.
    static Currency ExtrasCalculate(int aReferenceNumber, int aGuestNumber, bool ASQLServerVersion2016OrNewer);
    static Currency ExtrasCalculate(int aReferenceNumber, int aGuestNumber);
    static int GetCountForReservation(int AReferenceNumber);
    // The first arrival and the last departure of the reservation's rows up to in house; 0
    // without such rows.
    static TDateTime GetFirstArrivalDateForExtras(TDbState* AState, int aReferenceNumber);
    static TDateTime GetLastDepartureDateForExtras(TDbState* AState, int aReferenceNumber);
    // The extra departments of the reservation that belong to another hotel than its head.
    static int GetInvalidExDepartmentHotelNumbersCount(TDbState* AState, int AReferenceNumber);
    static bool MissingChargeDepartmentsExist(int aReferenceNumber);
    // True when a date holds one packet item (extras: item 0) in more than one reservation
    // link of the reservation.
    static bool ArrangementRecreateNeeded(TDbState* AState, int aReferenceNumber);
    // The text of the reservation row's arrangement lines of a day ("yyyymmdd"), from the
    // database's GetArrangementLineText.
    static QString GetArrangementLineText(int aReferenceNumber, int aGuestNumber, const QString& ADate);
    // The TotalPrice of SelectLetterSum's lines.
    static Currency GetLetterSum(int aReferenceNumber, int aLinkGroupID, TDateTime aDate);

    // --- the database's procedures
    // The reservation's arrangement (or the one line, when not 0) copied from the day of
    // AStartDatetime to the other months, or the week days the caller's text names.
    static void CopyArrangementToMonths(TDbState* AXState, int aReferenceNumber, int AArrangementLineNumber, TDateTime AStartDatetime);
    static void CopyArrangementToWeekDays(TDbState* AXState, int aReferenceNumber, int AArrangementLineNumber, TDateTime AStartDatetime,
                                          const QString& AWeekDayString);
    // The reservation's packet lines without charge department get APK_Department.
    static void UpdateMissingPCDepartments(int aReferenceNumber, int APK_Department, TDbState* AXState);
    // The reservation's environment fee, stored by the database as an arrangement line.
    static void SaveEnvironmentFeeToArrangementLine(TDbState* AXState, int aReferenceNumber);
    // Whether the database has the procedure ArrangementCalcLinkedWares.
    static bool SP_ArrangementCalcLinkedWaresExists();

    // --- selects the caller opens (built: the statement is made at once)
    // One value: the number of the reservation's lines, every guest.
    void SelectCountForReservation(int AReferenceNumber);
    // FK_ExDepartment, HotelNumber of the reservation's extras whose department belongs to
    // another hotel than the reservation's head.
    void SelectForInvalidExDepartmentHotelNumbers(int AReferenceNumber);
    // Built: ArrangementLineNumber, Date, TotalPrice of the reservation's lines of the ware
    // link group on the day, leaving out extras of guest rows, lines outside the stay and
    // lines of an internal department.
    void SelectLetterSum(int aReferenceNumber, int aLinkGroupID, TDateTime aDate);
    // ArrangementLineNumber of the lines of the record's reservation and guest with its
    // Date, PacketItemTime, WareNumber and Price.
    void SelectForGetArrangementLineNumber(const TArrangementLineData& AParams);
    // Selects per ware-link group of the comma list the earliest Time and latest
    // DepartureTime of the arrangement lines of the reservations (comma list) on the day:
    // WareLinkNumber, Time, DepartureTime. A guest number below 0 is every guest. Either
    // list that is not whole numbers raises EConvertError. The caller opens.
    void SelectForWareLinkGroupTime(const QString& AReferenceNumberCSV, int AGuestNumber, const QString& AWareLinkGroupCSV, TDateTime ADay);
};
