#pragma once
// THallFX: the data class of the bookable halls (table ConferenceRooms): halls, restaurant
// tables and other resources. A hall has a key (ConferenceRoomNumber) and a number shown to
// users (Number), unique only within its hotel; criteria typed by users name shown numbers,
// and the class functions here turn them into keys. The shared hall list is the look-up
// source of the shown-number conversion; it is read again once when a shown number is not
// in it, so that a hall created while the program runs is found.
// A hall is blocked by hall lines of a sentinel reference, as rooms are by room lines.
// Whether a hall, table or resource is free for a span is answered against the stored hall
// lines (HallAvailability.cpp); the span's days and times are compared as the "yyyymmdd" and
// "hh:nn" texts the lines store.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/tables/BaseConferenceRoomsFX.h"

#include <QString>
#include <memory>

class TDbState;
class TExtSQLQuery;

namespace HallLineSentinel {
constexpr int OutOfOrder = 0;
constexpr int OutForService = -2;
}   // namespace HallLineSentinel

class THallFX : public TBaseConferenceRoomsFX {
public:
    explicit THallFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~THallFX() override;

    // The key of the hall with that shown number in the shared list; with APerHotel the hall
    // of the hotel, unless mixed resources may be booked, which makes every hotel's hall
    // eligible. 0 when there is none.
    static int GetHallNumber(int AScrHallNumber, bool APerHotel, int AHotelNumber);

    // The keys of the halls (no tables, not deleted) with that shown number: one per hotel
    // of AHotelCSV that has one, in the list's order (an element that is no number stands
    // for no hotel); with an empty list or "-1", the first such hall of any hotel. Empty
    // when none is found.
    static QString GetHallNumber(int AScrHallNumber, const QString& AHotelCSV);
    // The same for every shown number of the comma list, the keys found joined by ","; "-1"
    // when none is found, so that the text always makes a valid IN list.
    static QString GetHallNumber(const QString& AScrHallNumberCSV, const QString& AHotelCSV);

    // --- the shared hall list and the look-up by shown number
    // Every hall that is not a table and not deleted, of every hotel, by hotel and shown
    // number; read on first use and kept until the unit ends. Callers locate in it, never
    // free, filter or reopen it.
    static THallFX* Shared();
    // Keeps the halls (no tables, not deleted) of the hotel (0 or above; halls of no hotel
    // too), sold with the ware (above 0) and of the hall types of the comma list (when not
    // empty; anything but whole numbers in it raises), by hotel and shown number.
    void OpenHalls(int HotelNumber, int AWareNumber, const QString& AConferenceroomTypeNumbers);
    // --- restricting operations: the caller opens afterwards. Every list is whole numbers
    // separated by "," (EConvertError otherwise).
    // Halls (no tables, not deleted) of the types, of the hotel when 0 or above (halls of no
    // hotel too), by shown number. The text form keeps deleted halls and takes the hotel as
    // text (empty: every hotel).
    void OpenHallsByHallType(const QString& AHallTypeStr, int AHotelNumber);
    void OpenHallsByHallType(const QString& AHallTypeStr, const QString& AHotelNumber);
    // Halls (no tables, not deleted) of the listed hotels (a hall of no hotel as hotel 0).
    void OpenHallsByHotelNumberStr(const QString& AHotelNumberStr);
    // The tables of the date, of the listed hotels ("-1" or empty: every hotel) and types;
    // with CheckHalls also the halls of those hotels and types. A ware above 0 limits the
    // halls, not the tables. Tables first, then by hotel and shown number.
    void OpenHallsWithDate(TDateTime AStartDate, bool CheckHalls, const QString& TypeNumbers, const QString& AHotelNumberCSV,
                           int AWareNumber);
    void OpenTablesBetweenDates(TDateTime AStartDate, TDateTime AEndDate, int HotelNumber);
    // These add to the conditions already set.
    void SelectHalls(int AHotelNumber);
    void SelectOnlyActive();
    // Staff resources sold with the ware.
    void SelectOnlyLinkedWares(int AWareNumber);
    void SelectResourceType(const THallTypeResourceTypeSet& AResourceTypeSet);
    void SelectStaff();
    // Tables of the date (any date when ADate is 0), of the hotel when 0 or above.
    void SelectTables(TDateTime ADate, int AHotelNumber);
    // The same with a zero RIndex column for the caller's ranking.
    void SelectTablesADV(TDateTime ADate, int AHotelNumber);

    // --- complete statements (HallStatements.cpp): each replaces the select text; the caller
    // opens afterwards. Lists are whole numbers separated by "," (EConvertError otherwise).
    // Every hall (no table, not deleted) of the hotel when 0 or above (halls of no hotel
    // too) with empty HallCollects, SubTypes, OnlineBookTypes, HallCategories and
    // HallMonetGroups for the set-up screen, by shown number. Adds to the select text as it
    // stands.
    void SelectForHallSetup(int AHotelNumber);
    // The hall sub-types with an unticked Selected, by sort number.
    void SelectForHallSubtypesSetup();
    // The halls (no tables, no table date, not deleted) that a hall may collect, unticked.
    void SelectForHallCollectsSetup();
    // Each instructor (not deleted) with its customer links, one row per link.
    void SelectForCustomerInstructorHall();
    // The hall of that key in the hotel: a table of ATableDate with AIsTable, else a hall.
    void SelectForHallMove(int AHallNumberID, int AHotelNumber, bool AIsTable, TDateTime ATableDate);
    // The same in any hotel.
    void SelectForHallMoveSwitch(int AHallNumberID, bool AIsTable, TDateTime ATableDate);
    // ReferenceNumber, GuestNumber, Status of the rows up to tentative whose hall bookings
    // (no table bookings, in halls that allow it) arrive on the system date, that are no
    // room guest's rows and whose reservation has no room line arriving that day. Built at
    // once.
    void SelectForHallsAutoCheckin(const QString& AArr24HoursStarts);
    // The reservations up to in house whose hall lines (not repeating) are under way on the
    // system date's hotel day: departed no earlier than it and arrived by it, a line before
    // the day start (AArr24HoursStarts, "hh:nn") counting to the day before. Built at once.
    void SelectForHallsPreCharge(const QString& AArr24HoursStarts);
    // The hall lines of the types that arrive on the system date in halls (no tables), one
    // row per hall that collects the line's hall, with the guest and company and the
    // lines' start and end, by start.
    void SelectForHallSchedulerAllDay(const QString& AHallTypeNumberList);
    // The database's hall schedule (GenerateHallScheduleDataSet) and hall booking export
    // (HallBookingDataExport), which only the server answers.
    void SetupForHallSchedule(TDateTime AStartDate, const QString& AHallTypeNumberList, int AMinutesBeforeArrival);
    void SetupForHallDataExport();
    // The out-of-order lines of the hall types in the period (the database's GetOutOfOrder
    // in its hall form), with the rooms' plan's columns. Built at once.
    void SelectForInUsePlan(const QString& AHallTypeCSV, TDateTime AStartDate, TDateTime AEndDate);
    // The halls whose out-of-order line ends on that day.
    void SelectOOOHallsOnDay(TDateTime ADate);
    // FK_ReferenceNumber, Description and TotalPax: the participants of each listed course
    // main reservation's booked or in-house sub-reservations, per product of their course
    // lines.
    void SelectByRefCSV(const QString& ARefCSV);
    // Every column of the hall lines (no table bookings, with a booked type and a hall) of
    // head rows below cancelled that overlap the hotel days AStartDate to AEndDate (a day
    // from ADayStarts, "hh:nn", to one minute before it the next day), plus
    // CollectsConferenceRoomNumber: one row per hall that collects the line's hall. Of the
    // hotel when 0 or above. Built at once.
    void SelectForLeads(TDateTime AStartDate, TDateTime AEndDate, const QString& ADayStarts, int AHotelNumber);
    // The week plan: one row per distinct reservation row and hall line of the period by
    // ADateType (the lines' days for arrival, the rows' creation or cancellation date),
    // statuses, reservation types and hotels (empty: all); without AIncludeWithoutType only
    // lines of a booked type, without AIncludeOutOfOrder no blocking lines; resource types,
    // hall types, halls (keys) and customers when given; the line's head count from AFromPax
    // to AToPax (0: no upper bound); each "after" flag bounds the creation, the line's last
    // change or the cancellation by the second period. With AIncludeWithOutHall the stored
    // departure date, else the hotel day of the departure.
    void SelectForWeekPlanReport(bool AIncludeWithOutHall, bool AIncludeWithoutType, bool AIncludeOutOfOrder, TDateTime AFromDate,
                                 TDateTime AToDate, const QString& AStatuses, const QString& ATypes, const QString& AHotelNumbers,
                                 const QString& AHallResourceTypeString, TShowForDateType ADateType, const QString& AHallTypeCSV,
                                 const QString& AHallNumberCSV, const QString& ACustomerNumberCSV, int AFromPax, int AToPax,
                                 bool ACreatedAfter, bool AModifiedAfter, bool ACancelledAfter, TDateTime ACreateModAfterDateFrom,
                                 TDateTime ACreateModAfterDateTo);

    // --- statistics over the halls (no tables) of the listed hotels (empty: all)
    // Deleted halls count.
    static int NumberOfHalls(int AHotelNumber) { return NumberOfHalls(QString::number(AHotelNumber)); }
    static int NumberOfHalls(const QString& AHotelNumber);
    // The floor area kept in Description; descriptions that are not digits only are skipped.
    static int NumberOfSqM(int AHotelNumber) { return NumberOfSqM(QString::number(AHotelNumber)); }
    static int NumberOfSqM(const QString& AHotelNumber);
    // The MaxPax of each hall's first set-up; tables count here.
    static int NumberOfWorkStations(int AHotelNumber) { return NumberOfWorkStations(QString::number(AHotelNumber)); }
    static int NumberOfWorkStations(const QString& AHotelNumber);

    // Makes the hall with that shown number current, in the open client dataset or else in
    // the query; with APerHotel and a hotel of 0 or above, the hall of that hotel. False when
    // there is none.
    bool FindScrNumber(int AScrNumber, bool APerHotel, int AHotelNumber);
    // Makes the row of that key current, as FindScrNumber does.
    bool FindNumber(int ANumber);

    // --- single reads (0, empty or false when the row does not exist)
    static int GetScrHallNumber(int AHallNumberID);
    static int GetScrTableNumber(int ATableNumberID) { return GetScrHallNumber(ATableNumberID); }
    // The table of that shown number on that date ("yyyymmdd") in the hotel.
    static int GetTableNumber(int ATableNumber, TDateTime ATableDate, int AHotelNumber);
    // The hall (AIsHall) or table of that shown number in the hotel, not deleted; a table
    // of the date when ADate is above 0, of any date otherwise.
    static int GetHallID(TDbState* AState, int AHallNumber, bool AIsHall, int AHotelNumber, TDateTime ADate);
    // A staff resource (no table) of that shown number, of the hotel when it is 0 or above,
    // is sold with the ware.
    static bool HallNumberLinkedToWare(int AHallScrNumber, int AWareNumber, int AHotelNumber);
    static QString GetHallName(int AHallNumber);
    static int GetHallHotelNumber(int AHallNumberID);
    // The code of the hall's type.
    static QString GetHallType(int AHallNumberID);
    static int GetHallTypeNumber(int AHallNumberID);
    static THallTypeResourceType GetHallIDResourcetype(int AHallNumberID);
    // Of the hall with that shown number in any hotel.
    static int GetHallPauseInMinutes(int AHallNumber);
    // The name and the shown number of the hall the hall line books.
    static QString GetHallDisplayname(int AHallLineNumber);
    static QString GetHallDisplayNumber(int AHallLineID);
    // The start (end) of the reservation's first hall line in the hall of that shown number;
    // 0 when there is none.
    static TDateTime GetHallBookingArrivalTime(int AReferenceNumber, int AConferenceRoomNumber);
    static TDateTime GetHallBookingDepartureTime(int AReferenceNumber, int AConfererenceRoomNumber);
    // The reservation's hall lines joined by ";".
    static QString GetHallLinesForRefNo(int AReferenceNumber);
    // The screen line after the reservation's highest; 1 without hall lines.
    static int GetNextScreenLine(int AReferenceNumber);

    // --- kind tests
    static bool IsHallStaff(int AHallNumberID);
    static bool IsHallTable(int AHallNumberID);
    // The first hall (no table) of that shown number is a wellness resource.
    static bool IsHallWellness(int AHall);
    static bool IsHallIDWellness(int AHallNumberID);
    // The first row of that shown number is a bowling, wellness or staff-schedule resource.
    static bool IsHallBowlingOrWellness(int AHall);
    // The hall line (its number is the argument) has arrangement lines.
    static bool IsHallArrangementRelation(int AHallNumberID);
    // The reservation has a hall line in the hall from exactly that start to that end.
    static bool IsHallInReservation(int AHallNumberID, int AReferenceNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime);
    // The reservation has a repeating hall booking.
    static bool IsSchemaBooking(int AReferenceNumber);

    // --- writes
    static void ChangeCleanStatus(TDbState* AState, int AHallNumber, int ACleanStatus);
    // False, and nothing written, when the hall does not exist.
    static bool SaveHallNote(TDbState* AState, int AHallNumber, const QString& ANote);
    // Marks the hall deleted and takes it out of its type.
    static void SetHallDeleted(TDbState* AState, int AHallNumberID);
    // True when no reservation up to in house holds a line of the hall that ends on or
    // after the system date; else AReferenceNumberList lists those reservations (",").
    static bool CanDeleteHallInHotelSetup(int AHallNumberID, QString& AReferenceNumberList);

    // --- out of order and out for service: false when a booking holds the hall then
    static bool SetOutOfOrder(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate, const QString& ANote);
    static bool SetInOrder(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate);
    static bool SetOutForService(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate, const QString& ANote);
    static bool SetInService(TDbState* AState, int ARoomNumberID, TDateTime AStartDate, TDateTime AEndDate);
    // The note of a blocking hall line; empty when it has none.
    QString GetOutOfOrderNote(int ALineNumber);
    QString GetOutForServiceNote(int ALineNumber) { return GetOutOfOrderNote(ALineNumber); }

    // --- availability and capacity
    // Whether the hall (key) is free from start to end, not counting the hall line
    // HallLineID: no line of a hall that the combined-hall rows let occupy it (the hall's own
    // row included), of the hall's kind (table bookings for tables), overlaps the span
    // widened by ExtraMinutes at both ends, or fewer than the booked hall's AllowedBookTimes
    // do. A span whose days lie before the system date, and hall 0, are free; a span that
    // does not end after its start is not. AHotelNumber 0 or above keeps the lines of that
    // hotel's reservations; DoCheckMainResStatus keeps lines whose reservation has a head
    // row that is neither cancelled nor a no-show (an out-of-order line blocks through its
    // sentinel reservation's row); course production without book times counts only lines
    // of course main reservations, one at a time. Without course production, lines linked
    // to HallLineID do not block it.
    static bool IsHallAvailable(int HallNumber, int HallLineID, TDateTime ASystemDate, TDateTime StartDateTime,
                                TDateTime EndDateTime, int AHotelNumber, bool AInternalCourseProduction, int ExtraMinutes,
                                bool DoCheckMainResStatus, bool DoUseBooktimes);
    // The first line (by number) that the same check finds, book times aside; 0 when none,
    // for hall 0 or a span that does not end after its start. Past spans are checked too.
    static int GetHallLineOccupying(int HallNumber, int HallLineID, TDateTime ASystemDate, TDateTime StartDateTime,
                                    TDateTime EndDateTime, int AHotelNumber, bool AInternalCourseProduction, int ExtraMinutes,
                                    bool DoCheckMainResStatus, bool DoUseBooktimes);
    // Every hall of the comma list is free of hall bookings other than the lines of the
    // second list (book times, hotels and courses aside). Both lists hold whole numbers
    // only (EConvertError otherwise); an empty hall list is free, an empty line list raises.
    static bool IsHallsAvailable(const QString& AHallNumberList, const QString& AHallLineIDList, TDateTime ASystemDate,
                                 TDateTime StartDateTime, TDateTime EndDateTime, int ExtraMinutes, bool DoCheckMainResStatus,
                                 bool DoUseBooktimes);
    // The database's answer whether the hall blocks every table in the span; runs on the
    // default state through one process-wide procedure object (AXState is not used).
    static bool HallBlocksAllTables(TDbState* AXState, TDateTime AStartDateTime, TDateTime AEndDateTime, int AHallNumber);
    // Whether the table bookings of the type that start on the start's day and meet the
    // span (ends included), other than ATableLineId, plus CurrentPax exceed the type's
    // MaxPax. CurrentTotalPax gets that total and MaxPax the type's limit; a limit below 1
    // is none: false with a total of 0.
    static bool TableExceedsMaxPax(int ATableTypeNumber, int ATableLineId, int CurrentPax, TDateTime AStartDateTime,
                                   TDateTime AEndDateTime, int& CurrentTotalPax, int& MaxPax);
    // The places left in a climbing hall over the interval from AArrivalDatetime, and the
    // starting places left, from the database's GetClimbingSchedulePaxInfo on AState.
    static void GetHallClimbingPaxInfo(TDbState* AState, int AHallNumber, int AHallLineID, TDateTime AArrivalDatetime,
                                       int AMinutesInterval, int& AAvailablePax, int& AAvailableStartingPax);
    // Sets the statement that returns the online channel's free tables of the span for the
    // party (the database's OnlineAvailableTables); the caller opens it. AHallTypes is a
    // comma list of whole numbers (EConvertError otherwise).
    void SelectAvailableTables(TDateTime AStartDateTime, TDateTime AEndDateTime, int AHotelNumber, int APax,
                               const QString& AHallTypes);
    // The table rows of that date, of the hotel when it is 0 or above.
    static int CountNumberOfTables(TDateTime ASourceDate, int AHotelNumber);

private:
    static bool BlockHall(TDbState* AState, int AHallID, TDateTime AStart, TDateTime AEnd, const QString& ANote, bool AOutForService);
    static void FreeHall(TDbState* AState, int AHallID, TDateTime AStart, TDateTime AEnd, bool AOutForService);

    // Made by the first note read, bound to the data class's connection.
    std::unique_ptr<TExtSQLQuery> qryNote;
};

namespace HallFX {
class TUnitController {
public:
    // Starts without the shared hall list.
    static void Initialization();
    // Frees the list.
    static void Finalization();
};
}   // namespace HallFX
