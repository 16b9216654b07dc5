#pragma once
// THallLineFX: the data class of a reservation's hall lines (table
// ReservationConferenceLine): the bookings of halls, restaurant tables, bowling lanes,
// treatments, courses and instructors. It reads single values of a line, finds and counts
// lines and their participants, changes table statuses (also over all lines of a
// reservation), allocates, links, copies and deletes lines, and carries the named selects
// of the course planner, the letters, the hall manager and the synchronisation with
// meeting and calendar systems. The to-do rules ask here whether a reservation guest has a
// line of the rule's booked hall types.
//
// Lines keep their dates as "yyyymmdd" and their times of day as "hh:nn" (24 hours, two
// digits) whatever the workstation's locale, so that texts compare and sort as moments.
// List arguments are comma lists of whole numbers; anything else raises EConvertError
// before a statement is built.
//
// The time windows of hall bookings (HallLineWindows.cpp): whether a hall is free for a span
// with a margin, the line of a reservation that overlaps a span, plenary lines of one slot,
// scheme exception days, the table bookings of business days that start at the hotel's
// "Arr24HoursStarts" (earlier times belong to the day before), and the day price of a line.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationConferenceLineFX.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDbState;
class TXState;

// What kind of resource a hall is, as a hall line's check-in needs it.
struct TConferenceRoomDetails {
    THallTypeResourceType ResourceType = THallTypeResourceType::htrtUndefined;
    bool IsTable = false;
    bool WasFound = false;
};

// The kinds of line a count or select asks for. Only hltTable changes a statement: it keeps
// table bookings and lets a status set apply.
enum class THallLineType { hltHall, hltMeeting, hltTable };
using THallLineTypeSet = Set<THallLineType>;

// The whole content of one line.
struct THallLineParam {
    int ReservationConfLineNumber = 0;
    int BookedConferenceRoomTypeNumber = 0;
    int NumberOfRooms = 0;
    TDateTime ArrivalDatetime;
    TDateTime DepartureDatetime;
    int ProductNumber = 0;
    int PackageNumber = 0;
    double Price = 0;
    double TotalPrice = 0;
    int PriceOverWritten = 0;
    int ConferenceRoomSetupNumber = 0;
    int ConferenceRoomNumber = 0;
    int Adults = 0;
    int Children1 = 0;
    int ScreenLine = 0;
    int ReferenceNumber = 0;
    int SchemePattern = 0;
    QString SchemeWeekDays;
    int LinkLineNumber = 0;
    int RebookedUnderLineNumber = 0;
    int TableBooking = 0;
    int ChairNumber = 0;
    int TableStatus = 0;
    int Smoker = 0;
    int HallLinkNumber = 0;
    int GuestNo = 0;
    int Children2 = 0;
    bool AllocationLocked = false;
    QString TableSetupNote;
    bool MeetingSecret = false;
    QString HallSchedulerNote;
    int FK_HallLineLinkNumber = 0;
    bool Plenum = false;
    int FK_ChargeDepartment = 0;
    int ProductNoteNumber = 0;
    TDateTime LastUpdDateStamp;
    int FK_CurrencyCountryNumber = 0;
    double CurrencyRate = 0;
    int MaxPax = 0;
    int HotelNumber = 0;
};

// One call of THallLineFX::ChangeStatusForAll, as its implementation receives it. An
// arrival date of -1 stands for every day.
struct TChangeStatusForAllRequest {
    TDbState* State = nullptr;
    int ReferenceNumber = 0;
    bool IsTable = false;
    THallTypeResourceTypeSet ResourceTypes;
    TReservationStatus Status = TReservationStatus::rsNone;
    TDateTime ArrivalDate;
    bool IncludeUnallocated = false;
    int GuestNumber = 0;
};

class THallLineFX : public TBaseReservationConferenceLineFX {
public:
    using TBaseReservationConferenceLineFX::TBaseReservationConferenceLineFX;

    // The participants of a line: (adults + children) x units; raises EIntOverflow when the
    // figure leaves the Integer range.
    static int PaxOf(int AAdults, int AChildren1, int AChildren2, int ANumberOfRooms);

    // The process-wide line of the table-day lookup, on the default state: made on first
    // use, freed at the unit's end.
    static THallLineFX* TableLineInstance();

    // --- condition builders: each adds one where line
    // "AND TableStatus IN (...)" when the set is not empty and hltTable is asked for.
    void SelectByStatus(const TReservationStatusSet& aStatusSet, const THallLineTypeSet& aHallLineTypeSet);
    // Keeps the lines of the booked hall types in the comma-separated list; an empty list
    // keeps every line.
    void SelectByBookedConferenceRoomTypeNumber(const QString& ABookedConferenceRoomTypeNumberCSV);
    // Keeps the lines of the comma-separated line numbers.
    void SelectWithCSV(const QString& aCSV);
    // Keeps the lines of the guest (a line without a guest counts as guest 0); a negative
    // number keeps every line.
    void SelectWithGuestNumber(int aGuestNumber);
    // The select of a count of lines; the conditions come from the caller.
    void SelectCount();

    // --- named selects of reports, courses and synchronisation
    // The course planner's list: courses (resource type 16) of main reservations that
    // overlap the period, with their free, waiting and used places. A product name keeps
    // the products whose name begins with it; aMaxResultCount 0 keeps every course; an
    // empty status set keeps head statuses 0 to 5 (and 8 with aIncludeNoShow).
    void SelectForCoursePlanSearch(const QString& aProductName, TDateTime aArrivalDate, TDateTime aDepartureDate,
                                   TDateTime aDateStart, bool aIncludeNoShow, int aMaxResultCount,
                                   const TReservationStatusSet& AReservationStatusSet);
    // The course week plan: courses arriving on the first day from the time of aDateStart
    // on, or on the following days up to the last.
    void SelectForCourseWeekPlan(const QString& aProductName, TDateTime aArrivalDate, TDateTime aDepartureDate,
                                 TDateTime aDateStart, const QString& aReservationStatusCSV, const QString& aReservationTypeCSV,
                                 const QString& aProductNumberCSV, const QString& aCountryNumberCSV,
                                 const QString& AHotelNumberCSV, bool AOnlyGWO);
    void SelectForCourseArrivalDepartureDatetime(int aReferenceNumber, int aGuestNumber);
    // TotalPax: the participants of a course's sub-reservations that are booked or in house.
    void SelectForHallMeetingPaxCount(int aReferenceNumber);
    void SelectForHallNameListPaxCount(int aReferenceNumber, int aHallLineID, bool AInternalCourseProduction);
    void SelectForRoomHallNameList(int aMainReferenceNumber);
    void SelectForHallsAvailable(int aMainReferenceNumber, bool AIsMainCourseReservation);
    // The database's routine of the office hotel manager's figures, prepared with its
    // five parameters.
    void OfficeHotelManagerReservation(const QString& aStartDate, const QString& aEndDate, const QString& aHotelNumberStr,
                                       bool AGroupBySegment, const QString& ASegmentCSV);
    void SelectLetterExtended(int aCountry, bool aVatSpecified, bool ASortByHallScreenLine);
    void SelectForDervalyOnlineSessionSync(TDateTime aFromdate, TDateTime aTodate);
    void SelectForMeetingSync(int aHotelNumber, bool aUsePerHotel, TDateTime aFromdate, TDateTime aTodate, bool aUseParameters,
                              bool AInternalCourseProduction);
    void SelectForPronestorSync(int aReferenceNumber, int aGuestNumber, TDateTime aFromdate, TDateTime aTodate,
                                bool aUseParameters);
    void SelectForVelkadoOutlookSync();
    void SelectForCalculateTotalPrice(int aReferenceNumber, bool aTableBooking);
    void SelectForEconomyCheck(int aHallLineID);
    void SelectFolioByHallLine();
    void SelectForHallLineCopy(int aReferenceNumber);
    void SelectForProductNumberList(int aReferenceNumber, int aGuestNumber);
    // One line with its product note.
    void SelectConferenceLine(int aConfLineID);

    // --- single values of one line; a missing line gives 0, false, "" or 0
    static int GetGuestNumber(int aHallLineID);
    static bool GetHallLineAllocationLocked(TDbState* aState, int aHallLineID);
    static int GetHallLineBookedConferenceTypeNumber(int aHallLineID);
    static Currency GetHallLineFirstDayPrice(TDbState* aState, int aHallLineID);
    static int GetHallLineNumberOfRooms(int aHallLineID);
    static int GetHallLineRebookedID(int aHallLineID);
    static void GetHallLineRefAndGuestNo(int aHallLineID, int& AReferenceNumer, int& aGuestNumber);
    static int GetPacketNumber(TDbState* aState, int aHallLineID);
    static int GetProductNumber(int aHallLineID);
    static bool HasProduct(int aHallLineNumber);
    static int GetReferenceNumber(int aHallLineNumber);
    static int GetConferenceRoomNumber(int aHallLineNumber);
    static TReservationStatus GetTableStatus(int AHallLineID);
    static TReservationStatus GetStatus(TDbState* aXState, int aHallLineNumber);
    static TDateTime GetArrivalDatetime(int aHallLineNumber);
    static TDateTime GetDepartureDatetime(int aHallLineNumber);
    static int GetPaxCountForHallLineID(TDbState* aState, int aHallLineID);
    static THallTypeResourceType GetHallLineResourceType(int aHallLineID);
    static bool ExistsHallLineID(TDbState* aState, int aHallLineID);
    static bool IsTableBooking(int aHallLineID);
    static bool NameListExists(int aHallLineNumber);
    // True when no posting lies on the folios of the table booking.
    static bool CheckNoEconomyOnTable(TDbState* aState, int aHallLineID);

    // --- finding lines; 0 when none
    // The first line of the guest row (a line without a guest is guest 0's).
    static int GetHallLineID(int aReferenceNumber, int AGuestNo);
    static int GetHallLineID(TDbState* aState, int AConferenceRoomNumber, int aReferenceNumber, int aGuestNumber);
    // The first line whose reservation, guest, type, stay, hall, product and packet equal
    // the record's.
    static int GetHallLineID(TDbState* aState, const THallLineParam& AHallLineParam);
    static int GetTreaterHallLineID(TDbState* aState, int aReferenceNumber, int AConferenceRoomNumber);
    static int GetTableLineID(int AReferenceNumber, int AGuestNumber);
    static int GetPlenumHallLineID(TDbState* AState, int AReferenceNumber);
    static bool IsHallNumberPlenum(TDbState* AState, int AHallNumber, int AReferenceNumber, int AGuestNumber);
    static bool HallExists(int aHallNumber);
    // The number of the reservation's hall bookings, or of its active table bookings.
    static int Exists(int aReferenceNumber, bool aTableBooking);
    static bool HasHallResourceType(int aReferenceNumber, THallTypeResourceType AResourceType);
    static int GetProductNumberForResourceType(int aReferenceNumber, THallTypeResourceType AResourceType);

    // --- counts and totals
    // The number of ReservationConferenceLine rows of the reservation.
    static int GetCount(int aReferenceNumber);
    // The reservation's lines of a guest row (0 also counts lines without a guest; -1 every
    // row), of table bookings when hltTable is asked for, of the statuses given. A
    // reference below 1 gives 0 without a statement.
    static int Count(int aReferenceNumber, int aGuestNumber, const THallLineTypeSet& aHallLineTypeSet,
                     const TReservationStatusSet& aStatusSet);
    static int GetScreenLineCount(TDbState* aState, int aReferenceNumber, int aGuestNumber);
    static int GetPlenumCount(TDbState* AState, int AReferenceNumber);
    static int GetHallPaxCountForReservation(int AReferenceNumber);
    static int GetPaxCountForReferenceNumber(int aReferenceNumber);
    static int GetHallMeetingPaxCount(TDbState* aState, int aReferenceNumber);
    static int GetUsedPaxCountForMainReferenceNumber(int aReferenceNumber);
    static int GetWaitinglistPaxCountForMainReferenceNumber(int aReferenceNumber);
    // The earliest day with the earliest time of the reservation's lines, each taken on its
    // own column; 0 without lines.
    static TDateTime GetMinArrivaltime(TDbState* aState, int aReferenceNumber);
    static TDateTime GetMaxDepartureTime(TDbState* aState, int aReferenceNumber);
    static QString GetProductNumberList(TDbState* aState, int aReferenceNumber, int aGuestNumber);

    // --- the plenary line and the table booking among the opened rows; empty or 0 when
    // there is none or the data class is closed
    QString GetPlenumArrivalDate();
    QString GetPlenumArrivalTime();
    QString GetPlenumDepartureDate();
    QString GetPlenumDepartureTime();
    int GetPlenumPAX();
    QString GetTableArrivalDate();
    QString GetTableArrivalTime();
    QString GetTableDepartureDate();
    QString GetTableDepartureTime();

    // --- updates in the caller's transaction
    static void ChangeStatus(TDbState* aXState, int aHallLineNumber, TReservationStatus AStatus);
    static void SetTableLineIDStatus(TDbState* aState, int aHallLineID, TReservationStatus AStatus);
    static void SetTableStatus(TDbState* aState, int aReferenceNumber, TReservationStatus AStatus);
    static void AddHallNumber(TDbState* aState, int aHallLineID, int aHallNumber);
    static void RemoveHallNumber(TDbState* aState, int aHallLineID);
    static void DeAllocate(TDbState* aXState, int aHallNumber);
    static void ClearTableSetup(TDbState* aXState, int ATableSetupId);
    static void DeleteHallLine(TDbState* aState, int aHallLineID);
    static void DeleteOutOfOrder(TDbState* aXState, int aHallNumber);
    static void DeleteOutForService(TDbState* aState, int aHallNumber);
    static void LinkToOtherLine(TDbState* aXState, int ASourceHallLineID, int ATargetHallLineID);
    // A new line of the destination guest row with the source line's stay, hall, units and
    // (where set) participants, set-up, currency, packet and product; no price, status,
    // plenum, link, note or scheme. Its number comes from the room-line series; 0 when the
    // source line does not exist.
    static int CopyHallLine(TDbState* aState, int ASourceHallLineID, int ADestReferenceNumber, int ADestGuestNumber);

    // --- a hall's kind and the status of a reservation's lines (the table check-in)
    // The resource kind of the hall type; htrtUndefined for a type that does not exist.
    static THallTypeResourceType GetConferenceRoomType(int AConferenceRoomTypeNumber);
    // The kind of the hall (key) and whether it is a restaurant table; WasFound false when
    // there is no such hall.
    static TConferenceRoomDetails GetConferenceRoomDetails(int AConferenceRoomNumber);
    // Sets the status of the reservation's matching lines in the caller's transaction: lines
    // whose hall (or, with AIncludeUnallocated, the line itself when it has none) is a table
    // as AIsTable says, of the resource kinds given (all when empty), starting on
    // aArrivalDate (every day for -1): the steps of ChangeStatusForAllSteps, or the hook
    // that SetChangeStatusForAllHook put in their place.
    static void ChangeStatusForAll(TDbState* aXState, int aReferenceNumber, bool AIsTable,
                                   const THallTypeResourceTypeSet& AResourceType, TReservationStatus AStatus,
                                   TDateTime aArrivalDate, bool AIncludeUnallocated, int aGuestNumber);
    using TChangeStatusForAllHook = std::function<void(const TChangeStatusForAllRequest&)>;
    // An empty hook restores the steps below.
    static void SetChangeStatusForAllHook(TChangeStatusForAllHook AHook);
    // The steps of ChangeStatusForAll.
    static void ChangeStatusForAllSteps(const TChangeStatusForAllRequest& ARequest);

    // --- time windows, availability and day price
    // Whether the hall (ConferenceRoomNumber as decimal text) is free from start to end for
    // the line being placed (conflineID, decimal text; lines linked to it do not count):
    // the lines of live reservations in halls that the combined-hall rows let occupy it
    // that overlap the span widened by ExtraMinutes, fewer than the first one's hall's
    // AllowedBookTimes. A span wholly before the system date is free, one that does not end
    // after its start is not. LineNumbers becomes the conflicting lines, whatever the
    // answer. Either number that is no whole number raises EConvertError.
    static bool IsConferenceRoomAvailable(const QString& RoomNumber, const QString& conflineID, TDateTime StartDateTime,
                                          TDateTime EndDateTime, QStringList& LineNumbers, int ExtraMinutes);
    // The first line of the reservation in the hall that overlaps the span; 0 when none.
    static int GetHallLineIDForArr(TDbState* aState, int aReferenceNumber, int AConferenceRoomNumber, TDateTime AArrivalDatetime,
                                   TDateTime ADepartureDatetime);
    // False when a plenary line of another product, of a reservation up to in house, holds
    // the hall in exactly that slot. The dates are completed to "yyyymmdd" from the system
    // date; the four texts are bound.
    static bool IsHallProductValid(int aHallNumber, int AProductNumber, const QString& aArrivalDate, const QString& AArrivalTime,
                                   const QString& aDepartureDate, const QString& ADepartureTime);
    // The reservation has a scheme exception line (moved or left-out day) over the day.
    static bool IsDayInException(int aReferenceNumber, TDateTime ADate);
    // The table bookings of the business days from AStartDate to AEndDate, with their hall,
    // reservation, guest, notes, folio and room; the lists are comma lists of table
    // statuses, booked hall types and hotels (empty: all; "-1" as the hotel list: all). The
    // instance is the process's ("THallLineFX_OpenBetweenDates" on the nexus), its
    // statement built once; each call re-opens it, and the caller never frees it. The
    // client variant ("THallLineFX_OpenBetweenDatesClient") opens its client dataset.
    static THallLineFX* OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, const QString& StatusCSV, const QString& KindCSV,
                                         const QString& AHotelNumberCSV);
    static THallLineFX* OpenBetweenDatesClient(TDateTime AStartDate, TDateTime AEndDate, const QString& StatusCSV,
                                               const QString& KindCSV, const QString& AHotelNumberCSV);
    // The table bookings of the table (shown number) in the business days from AStart to
    // AEnd, of the statuses given (1 to 5 for none), on the unit's table-day line: its
    // statement is built on the first call with that call's day start Arr24H ("hh:nn";
    // anything else raises EConvertError) and kept for later calls.
    static THallLineFX* GetTableLine(const QString& Arr24H, const TReservationStatusSet& aStatusSet, int ATable, TDateTime AStart,
                                     TDateTime AEnd);
    // The select of GetTableLine: the lines of the table of shown number :Number with a
    // status of the list :TableStatusSet.
    void SelectForTable();
    // Keeps the lines of the business days :StartDate to :EndDate ("yyyymmdd"), whose day
    // starts at Arr24H ("hh:nn", EConvertError otherwise); :StartDate1 and :EndDate1 are the
    // days after them.
    void WhereBetweenDates(const QString& Arr24H);
    // The price of the line on ADate for the person kinds of the set: the line's own price
    // times the rooms and the persons when the line fixes it, else the database's day price
    // (ProductPricesDay, on room type 0 as hall products are priced) within the line's dates
    // and 0 outside them; a product of fixed
    // price costs its day price once when any chosen kind is on the line. AProductNumber
    // gets the line's product. 0 when the line does not exist.
    static Currency GetProductDayPriceFromReservation(int AConfLineNumber, TDateTime ADate, int ANumberOfRooms,
                                                      TPersonTypeSet APersonTypeSet, int& AProductNumber);
};

namespace HallLineFX {
// The nexus names of the business-day windows.
inline constexpr char OpenBetweenDatesName[] = "THallLineFX_OpenBetweenDates";
inline constexpr char OpenBetweenDatesClientName[] = "THallLineFX_OpenBetweenDatesClient";

// Restores ChangeStatusForAll's own steps and frees the table-day line at the end.
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace HallLineFX
