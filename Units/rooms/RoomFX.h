#pragma once
// TRoomFX: the data class of table Rooms, one row per bookable room of every hotel, child
// rooms (beds or sub-rooms sold on their own inside a parent room) included. A room is
// identified by its key RoomNumber; Number is the number shown to users, unique within a
// hotel.
//
// Three kinds of operation:
// - selects on an instance only prepare its SQL; the caller opens the instance (or its
//   client dataset) and reads the rows through Properties;
// - class functions answer one question on a temporary data class or query, freed also on
//   an exception; reads run on the default state, writes on the state the caller gives, so
//   that they take part in the caller's transaction;
// - Shared() is one process-wide instance holding every room, for look-ups that do not
//   touch the database.
//
// Out of order and out for service are no columns: they are room lines booked on the room
// under sentinel reservations, told apart by the reference number of the line's guest link
// (RoomLineSentinel below). Lists of numbers given as text (hotels, room types, rooms,
// owners) go into the statements as text: they are read as whole numbers first, and
// anything else raises EConvertError before the data class changes or anything runs.
//
//     TRoomFX rooms(nullptr, nullptr);
//     rooms.SelectWithTypeOrderByMasterSub();
//     rooms.SelectHotelNumber(1, QString());
//     rooms.Open();   // each parent room directly followed by its child rooms
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/RoomTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseRoomsFX.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class TClientDataSet;
class TDataSet;
class TExtSQLQuery;

// The reference numbers that a room line's guest link carries when the line is no stay of a
// guest. The sentinel rows of Reservations have these reference numbers and guest number 0;
// for them the room line's dates and times apply.
namespace RoomLineSentinel {
constexpr int OutOfOrder = 0;
constexpr int Available = -1;
constexpr int OutForService = -2;
// Occupied through a parent or child room; the first counts as in house, the second not.
constexpr int OccupiedInhouse = -3;
constexpr int Occupied = -4;
}   // namespace RoomLineSentinel

// IsRoomDeparting's reference number when no guest departs.
constexpr int NoDepartingGuest = -666;

// A room by its key and its shown number.
struct TRoomData {
    int RoomNumber = 0;
    int Number = 0;
};

class TRoomDataList : public QList<TRoomData> {
public:
    void Add(int ARoomNumber, int ANumber) { append({ARoomNumber, ANumber}); }
};

// Which lines of the rooms related through a parent the same-parent selects find.
enum class TSubRoomSearchOption {
    srsoAll,          // every line
    srsoOnlyBooked,   // reservations (reference above 0)
    srsoOnlyOOO,      // out-of-order lines
};

// Why a room cannot take a stay: the first column of the database's GetRoomStatus.
enum class TRoomNotAvailableReason {
    rnaNone,
    rnaBooked,
    rnaInhouse,
    rnaOutOfOrder,
    rnaOutForService,
    rnaOccupied,
    rnaNoParentRoom,
};

// The request of GetAvailableRoom.
struct TGetAvailableRoomRec {
    int AllocationProfile = 0;   // below 1: none
    TDateTime Arrival;
    TDateTime Departure;
    // Shown numbers: StartRoom above 0 is the lowest, EndRoom above StartRoom the highest;
    // an EndRoom below StartRoom wraps to the hotel's lowest number.
    int StartRoom = 0;
    int EndRoom = 0;
    int PAX = 0;   // above 1: room types whose MaxPax is at least this
    bool OnlyClean = false;   // child rooms always pass
    TIntegerList RoomTypes;   // empty: all
    TIntegerList Sectors;     // empty: all
    // The sub-type texts the room must have, each in double quotes; empty: no test.
    QString SubTypes;
    TBooleanFunction SubTypesBoolFunction = TBooleanFunction::bfAND;
    bool BestFit = false;   // the room whose free time fits the stay most closely first
    bool NotInhouse = false;
    int PrevParentRoomNumber = 0;
    bool UsePrevParentNumber = false;   // only the children of PrevParentRoomNumber
    // A plain search: only the room types, the exclusions and the previous parent apply.
    bool ExternalRoomtype = false;
    int ReservationGroup = 0;
    TIntegerList ExcludeRoomNumbers;   // room keys not to give
    int HotelCustomerNumber = 0;        // whose room-in-room settings apply
    int HotelNumber = 0;                // whose lowest number the wrap-around starts from
    bool IsParentRoomType = false;      // carried along; the search does not read it

    // The reset of a request: every field empty, no or zero, the sub types joined by OR,
    // no hotel (-1) and a parent room type.
    void Clear();
};

// The three reservation notes (pages 1 to 3) of the stays that hold a room in the morning
// or the evening of a day.
using TSalesStatusNotes = std::array<QString, 3>;

class TRoomFX : public TBaseRoomsFX {
public:
    explicit TRoomFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TRoomFX() override;

    // --- the shared instance
    // "TRoomFX.Shared": every room ordered by hotel, then number, read once per connection
    // state from the pool of shared instances; only the clean-status operations write into
    // its rows (in memory).
    static const QString SharedName;
    static TRoomFX* Shared();

    // --- one room (reads on the default state)
    // The key of the room with that shown number in that hotel, from the shared instance;
    // -1 when there is none.
    static int GetRoomIDFromRoomNumber(int ARoomNumber, int AHotelNumber);
    // The shown number; 0 when the key is not found.
    static int GetRoomNumberFromRoomID(int ARoomID);
    // -1 when the key is not found.
    static int GetRoomTypeNumber(int ARoomID);
    static int GetHotelNumber(int ARoomID);
    // The room type's Type text; empty when not found.
    static QString GetRoomType(int ARoomID);
    // Whether the room's heat is charged; True when reading fails.
    static bool DoCharge(int ARoomID);
    static bool HasInternet(int ARoomID);
    static bool CanDoubleBook(int ARoomID);
    // False when the room is not found.
    static bool KeyPuncherIsSet(int ARoomID);
    static bool HasKeyPuncher(int ARoomID);
    // Whether any room has a key puncher, within the hotel when it is 0 or more.
    static bool RoomsWithKeyPuncherExist(int AHotelNumber);
    static bool KeySystemExists(int AKeySystemID);
    // The key-system number of the room's key system, or the hotel setting hsKeySystem of
    // ACustomerNumber when the room has none; its low byte.
    static uint8_t GetKeySystem(int ARoomID, int ACustomerNumber);
    // The shared instance positioned on the first room of the allocation profile; nullptr
    // when the profile is empty or its room is not in the shared instance.
    static TRoomFX* FirstRoomInAllocationProfile(int AAllocationProfileNumber);

    // --- writes on the caller's state
    // Stores the room note (bound as a parameter); False on any failure, which is swallowed.
    static bool SetNote(TDbState* AState, int ARoomID, const QString& ANote);
    // Moves room line ALineNumber to the room shown as ARoomNumber in AHotelNumber; a shown
    // number below 1 takes the room off the line.
    static void ChangeVisibleRoomNumber(TDbState* AState, int ARoomNumber, int AHotelNumber, int ALineNumber);

    // --- look-ups in this instance's open rows (0 or empty when closed or absent)
    int RoomTypeNumber(int ARoomID);
    int GetHotelNumberFromRoomID(int ARoomID);
    QString GetRoomNumberID(int ARoomID);
    // The Number of the hotel's first row in the dataset's order.
    int GetFirstNumber(int AHotelNumber);

    // --- selects; the caller opens
    // Every room with MasterNumber and SubNumber, by hotel, then parent and child rooms.
    void SelectAllRooms();
    // The rooms with their room type's Type, DefaultPax and MaxPax.
    void SelectWithType();
    // The same for the listed hotels (the list form of SelectHotelNumber).
    void SelectWithType(const QString& AHotelNumbers);
    // SelectWithType with MasterNumber and SubNumber, ordered so that each parent room is
    // directly followed by its children.
    void SelectWithTypeOrderByMasterSub();
    // SelectWithType of one room.
    void SelectType(int ARoomID);
    // The rooms with their own address.
    void SelectAddress();
    // The key-system Number of the room.
    void SelectKeySystem(int ARoomID);
    // The rooms of the allocation profile in profile order (ATopLimit above 0: that many).
    void SelectWithAllocationProfile(int AAllocationProfileNumber, int ATopLimit);
    // A hotel of 0 or more keeps its rooms and the rooms without hotel; a negative one
    // empties the where lines. AAlias names the rooms table in the statement (Rooms when
    // empty).
    void SelectHotelNumber(int AHotelNumber, const QString& AAlias = QString());
    // Keeps the rooms of the listed hotels (a room without hotel counts as hotel 0).
    void SelectHotelNumber(const QString& AHotelNumbers, const QString& AAlias);
    // Keeps the listed room types and, unless the hotel list is empty or just -1, the
    // listed hotels; the rows come in ascending room number.
    void SelectHotelNumber(const QString& AHotelNumbers, const QString& ARoomTypeNumbers, const QString& AAlias);
    void SelectHotelNumber(int AHotelNumber, const QString& ARoomTypeNumbers, const QString& AAlias);
    // Rooms without parent (an empty parent or 0), or child rooms.
    void SelectOnlyRooms();
    void SelectOnlyBeds();
    // Keeps the listed shown numbers; an empty list keeps every room.
    void SelectByNumber(const QString& ARoomNumbers);
    // Both bounds included.
    void SelectMinMaxNumber(int AMinNumber, int AMaxNumber);
    void SelectByStartRoomNumber(int AMinNumber);
    void SelectByCleaningStatus(TCleaningStatus ACleaningStatus);
    // Keeps the rooms of the room type with that Type text (after a select that joins
    // RoomTypes).
    void SelectRoomTypeText(const QString& ARoomTypeText);
    // Only rooms of hotels that the user is linked to; follows a select with "FROM Rooms".
    void SelectByLoginHotels(int AUserIdNumber);
    void OrderByNumber();
    void OrderByHotelNumberNumber();

    // --- sub types of the current room (relation RoomRoomSubTypeXTab)
    // ACheckedSubTypes: the sub-type numbers of the checked entries, in order. bfAND: the
    // room has all of them; bfOR: one of them; every other function gives False. No
    // checked entry gives True for bfAND, False otherwise.
    bool SubTypesMatch(const QList<int>& ACheckedSubTypes, TBooleanFunction ABooleanFunction);
    // Any check list (Count, Checked, Objects: the sub-type numbers).
    template <typename TCheckList>
    bool SubTypesMatch(const TCheckList& AList, TBooleanFunction ABooleanFunction)
    {
        QList<int> checked;
        for (int i = 0; i < AList.Count(); ++i)
            if (AList.Checked(i))
                checked << AList.Objects(i);
        return SubTypesMatch(checked, ABooleanFunction);
    }
    // Replaces the room's sub types by the entries (text, sub-type number) whose text ATypes
    // names in double quotes (letter case aside); an empty text removes them all. The
    // relation's changes are applied. True.
    bool UpdateSubTypes(const QList<std::pair<QString, int>>& AEntries, const QString& ATypes);
    template <typename TCheckList>
    bool UpdateSubTypes(const TCheckList& AList, const QString& ATypes)
    {
        QList<std::pair<QString, int>> entries;
        for (int i = 0; i < AList.Count(); ++i)
            entries.append({AList.Items(i), AList.Objects(i)});
        return UpdateSubTypes(entries, ATypes);
    }

    // --- look-up columns of the client dataset
    // "HotelStr": the LASTNAME of ADataSet's row (the hotels of the database) whose
    // HotelNumber is the room's.
    void AddHotelLookupField(TDataSet& ADataSet);
    // "OwnerSettlementTypeStr": the Text of ADataSet's row (the settlement types) whose
    // PK_OwnerSettlementType is the room's OwnerSettlementType.
    void AddOwnerSettlementTypeLookupField(TDataSet& ADataSet);

    // ====== state of one room
    // The first out-of-order line of the room that touches [AArrival, ADeparture): its line
    // number, or -1 (the out values then stay as they were).
    static int IsRoomOutOfOrder(int ARoomID, TDateTime AArrival, TDateTime ADeparture, TDateTime& ADisabledArrival,
                                TDateTime& ADisabledDeparture, QString& ANote);
    // Whether there is such a line (line number 0 counts).
    static bool IsRoomOutOfOrder(int ARoomID, TDateTime AArrival, TDateTime ADeparture, int& ALineNumber, QString& ANote);
    static int IsRoomOutForService(int ARoomID, TDateTime AArrival, TDateTime ADeparture,
                                   TDateTime& ADisabledArrival, TDateTime& ADisabledDeparture, QString& ANote);
    static bool IsRoomOutForService(int ARoomID, TDateTime AArrival, TDateTime ADeparture, int& ALineNumber,
                                    QString& ANote);
    // The in-use note of the room's out-of-order (out-for-service) line in the period;
    // empty when there is none.
    QString GetOutOfOrderNote(int ARoomID, TDateTime AStart, TDateTime AEnd);
    QString GetOutForServiceNote(int ARoomID, TDateTime AStart, TDateTime AEnd);
    // Of the current row: the start of the room's next out-of-order period from the system
    // date, and the end of the one covering the system date; 0 when there is none.
    TDateTime InOrderUntilDate();
    TDateTime OutOfOrderUntilDate();
    // Whether another line of the room (not ALineNumber) holds an in-house guest, or the
    // in-house occupied sentinel, on the day of ADateTime. False for a room that may be
    // double booked.
    static bool IsRoomInhouse(int ARoomID, int ALineNumber, TDateTime ADateTime);
    // An in-house guest on another line of the room, of one of its children or of its root
    // room whose departure date is on or before the day. ReferenceNumber is
    // NoDepartingGuest when there is none; LineNumber is not filled.
    static TReservationNumber IsRoomDeparting(int ARoomID, int ALineNumber, TDateTime ADateTime);
    // One row: the number of real reservation lines of the room and its children that cover
    // the day (departure day included), of one status in the second form.
    void SelectNumberOfReservationsOnRoom(int ARoomID, TDateTime ADate);
    void SelectNumberOfReservationsWithStatusOnRoom(int ARoomID, TDateTime ADate, TReservationStatus AStatus);
    static int GetNumberOfInhouseReservationsOnRoom(int ARoomID, TDateTime ADate);
    // The room's sales status for the night before ADate (morning) and the night after it
    // (evening); with AIncludeNotes the notes of the stays that hold it are appended to the
    // note texts. True.
    static bool GetSalesStatus(TDateTime ADate, bool AIncludeNotes, int ARoomID, TSalesStatus& AMorningStatus,
                               TSalesStatus& AEveningStatus, TSalesStatusNotes& AEveningNotes,
                               TSalesStatusNotes& AMorningNotes);
    // An out-of-order line from the system date without end, through the database.
    static void SetOutOfOrderRoomAllFuture(TDbState* AState, int ARoomID);

    // ====== counts (class functions) and report selects
    // Rows of the shared instance: rooms without parent, child rooms or both, of the hotel
    // when it is 0 or more.
    static int NumberOfRooms(int AHotelNumber, TShowRoomOption AShowRoomOption);
    // Rooms of the listed hotels (every hotel for an empty list).
    static int NumberOfRooms(const QString& AHotelNumbers);
    static int NumberOfRooms(const QString& AHotelNumbers, TShowRoomOption AShowRoomOption);
    static int NumberOfRoomsByRoomType(const QString& ARoomTypeNumbers, const QString& AHotelNumbers,
                                       TShowRoomOption AShowRoomOption);
    // The highest shown number (of the hotel when 0 or more); 0 without rooms.
    static int GetMaxRoomNumber(int AHotelNumber);
    void SelectCountPerRoomType();
    void SelectCountPerCleanStatus(int AHotelNumber, const QString& ARoomTypeNumbers);
    // Rooms of in-house guests on the day, counted per clean status, each room line once.
    void SelectInhouseCountPerCleanStatus(int AHotelNumber, const QString& ARoomTypeNumbers, TDateTime ADate);
    // Sentinel lines (out of order, out for service, occupied) on the day per sentinel.
    // ARoomTypeNumbers is not applied.
    void SelectCountPerRoomTypeOfRoomsOutOfOrderService(int AHotelNumber, const QString& ARoomTypeNumbers,
                                                        TDateTime ADate, bool AGroupByCleanStatus);
    // Every room of the hotel with its type, sector and cleaning-station names and its
    // sub-types, optionally only those having one of the listed sub-types.
    void SelectForRoomNumberPlan(int AHotelNumber, const QString& ASubTypeNumbers);
    // One row per room and one column per day, ISO week ("D2020-53") or month of the period;
    // a cell shows "reference/guest" when one guest holds the room, else the guest count.
    void SelectForLongstay(TDateTime AArrivalDate, TDateTime ADepartureDate, int AHotelCustomerNumber,
                           const QString& ARoomTypeNumbers, TRoomNumberPlanFrequence AFrequence);
    // The rooms of the hotel with owner and sector names, and for pqOOO and pqOFS the line
    // (IsOOO, IsOFS) and note (OOONote, OFSNote) of an out-of-order or out-for-service line
    // covering ADate.
    void SelectForMC(int AHotelNumber, TDateTime ADate, TPreparedQueries APreparedQueries);
    // Rooms with a cleaning to-do on the day (counted per to-do state when grouping).
    void SelectWithCleaningTodo(TDateTime ADate, int AHotelNumber, bool AGroupByState);
    // Rooms whose guests have, on the day, an arrangement ware that sets a clean status.
    void SelectRoomsWithWareCleanStatus(TDateTime ADate);
    // The out-of-order lines of the room types in the period (the database's GetOutOfOrder).
    void SelectForInUsePlan(const QString& ARoomTypeNumbers, TDateTime AStartDate, TDateTime AEndDate);
    void SelectForSummerHousePortalOTA(int ARequestorID);
    void SelectDescrForSummerHousePortalOTA(int ARoomID);
    // Rooms whose out-of-order period ends on the day; owner rooms excluded.
    void SelectOOORoomsOnDeparture(TDateTime ADate);
    void SelectWithStayCleanInterval();

    // ====== owner rooms
    void SelectWithOwnerRoom(TReportOwnerReservation AOwnerReservation);
    static bool GetAnyOwnerRooms(int AHotelNumber);
    void SelectOwnerSettlement(bool AOnlyWithOwner, const QString& ARoomNumbers, const QString& AHotelNumbers);
    // The owner's rooms and the listed rooms.
    void SelectRoomsByOwnerOrRoomNumbers(int AOwnerCustomerNumber, const QString& ARoomNumbers);
    // The listed rooms that belong to another owner.
    void SelectRoomsAssignedToOtherCustomers(int AOwnerCustomerNumber, const QString& ARoomNumbers);
    // Whether any room of the shared instance takes part in owner settlement.
    static bool OwnerSettlementEnabled();
    // The rooms of the type free for the booking line, with the last departure before it;
    // in the winter case only those that keep the winter rules.
    void SelectWithOwnerSettlement(int ARoomTypeNumber, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                   TDateTime AWinterStart, TDateTime AWinterEnd, bool AReservationInWinter);
    static bool RoomViolatesOwnerSettlementRules(int ARoomID, int ALineNumber, TDateTime AArrival,
                                                 TDateTime ADeparture, TDateTime AWinterStart, TDateTime AWinterEnd,
                                                 bool AReservationInWinter);

    // ====== clean status (on the caller's state)
    static TCleaningStatus CalculateCleanStatus(TDbState* AState, int ARoomID, TDateTime ADate);
    // Stores and logs the new status; False when the room's row was locked past the state's
    // lock time-out. The shared instance's row takes the status either way.
    static bool ChangeCleanStatus(TDbState* AState, int ARoomID, TCleaningStatus ACleaningStatus);
    static TCleaningStatus GetCleanStatus(TDbState* AState, int ARoomID);
    // Every room of an in-house guest who arrived before the day and departs on it or later
    // becomes dirty.
    static void UpdateCleanStatusDirty(TDbState* AState, TDateTime ADateTime);
    static void UpdateCleanStatusPickup(TDbState* AState, TDateTime ADateTime);
    static void IncLeaveRoomCount(TDbState* AState, int ARoomID);
    // On the room's parent, or on the room itself when it has none.
    static void IncParentLeaveRoomCount(TDbState* AState, int ARoomID);
    // The room's parent key (0 when it has none); -1 when the room is not found.
    static int GetParentRoomID(int ARoomID);

    // ====== finding a free room
    // Whether the room can take the stay (its line ALineNumber aside); otherwise False and
    // why. The second form asks for no room (-1).
    static bool IsRoomAvailable(int ARoomID, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                TRoomNotAvailableReason& AReason);
    static bool IsRoomAvailable(int ALineNumber, TDateTime AArrival, TDateTime ADeparture, TRoomNotAvailableReason& AReason);
    // The first other line of the room that keeps it from the stay, with its data. Out-for-
    // service lines never block, nor do rooms that allow double booking while it is enabled;
    // out-of-house guests block when the cashier is disabled.
    static bool FindBlockingReservation(int ARoomID, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                        bool ACashierEnabled, int& AReferenceNumber, int& AGuestNumber,
                                        int& ARoomNumber, int& ABlockingLineNumber, TDateTime& ABlockingArrival,
                                        TDateTime& ABlockingDeparture);
    // A free room for the request: its key above 0 and True, or 0 and False.
    static bool GetAvailableRoom(int& ARoomID, const TGetAvailableRoomRec& ARequest);
    // The statement of one search of GetAvailableRoom over the shown numbers from AStart up
    // to AEnd, its parameters set.
    static void PrepareAvailableRoomSearch(TExtSQLQuery& AQuery, const TGetAvailableRoomRec& ARequest, int AStart, int AEnd);
    // Opens the rooms of the hotel (every hotel below 0) free at the arrival, with
    // CleanStatus, MaxPax and AvailToDate (the next line's arrival). True.
    bool GetAllAvailableRooms(TDateTime AArrival, int AHotelNumber);
    // The hotel's rooms without a line in the period (a line departing on the arrival day
    // counts), of the listed room types.
    void SelectRoomsAvailableInPeriod(TDateTime AArrivalDate, TDateTime ADepartureDate, int AHotelCustomerNumber,
                                      const TIntegerList& ARoomTypeNumbers);

    // ====== parent and child rooms
    // "StartDate" and "EndDate" of GetPeriodsWithSameParent's period list.
    static const QString PeriodStartField;
    static const QString PeriodEndField;
    void SelectChilds(int ARoomID);
    // The children's keys and numbers in the database's order.
    static TRoomDataList GetChildList(int ARoomID);
    // The children's Number (RoomNumber) in the shared instance's order (hotel, number); the
    // shared instance keeps its position and filter.
    static QList<int> GetChildNumber(int ARoomID);
    static QList<int> GetChildRoomNumber(int ARoomID);
    // The children's numbers joined by ADelimiter; empty without children.
    static QString GetChildNumbersCSV(int ARoomID, const QString& ADelimiter);
    static bool HasChilds(int ARoomID);
    // The distinct parents (ParentRoomNumber) of the listed rooms.
    void SelectParentRoomIDs(const TIntegerList& ARoomIDs);
    // A new instance with SelectParentRoomIDs open in its client dataset.
    static std::unique_ptr<TRoomFX> GetParentRooms(const TIntegerList& ARoomIDs);
    // Every room that is not a child, by number.
    void SelectAllParentRooms();
    // The rooms of parent types and the child rooms (with the hotel as HotelStr), of the
    // hotel when it is 0 or more.
    void SelectParentRooms(int AHotelNumber);
    // The rooms whose type is a child type.
    void SelectPossibleChilds(int AHotelNumber);

    // --- bookings across a parent and its children. With AIsParent the room's own lines,
    // otherwise those of every room with the same parent; lines overlapping the period as
    // "yyyymmdd hh:nn" texts, day-use lines never.
    void SelectReservedRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd, bool AIsParent,
                                           TSubRoomSearchOption AOption);
    // One row: MinDate, MaxDate ("yyyymmdd hh:nn"), NumberOfRooms.
    void SelectMinMaxDatesOnReservedRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd, bool AIsParent);
    // AStart and AEnd become the earliest arrival and latest departure of the related
    // lines; both 0 when there is none.
    static void GetMinMaxDatesSameParent(int ARoomID, TDateTime& AStart, TDateTime& AEnd, bool AIsParent);
    // The related lines occupied through a related room (in house) in the period.
    void SelectOccupiedWithinPeriod(int ARoomID, TDateTime AStart, TDateTime AEnd, bool AIsParent);
    // The related lines merged into busy periods (lines touching a period join it); a
    // period's start moves past the occupied lines in it. Positioned after the last period.
    static std::unique_ptr<TClientDataSet> GetPeriodsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd,
                                                                     bool AIsParent);
    static bool ExistsOtherRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd,
                                               TSubRoomSearchOption AOption);
    static bool ExistsOtherReservedRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd);
    static bool ExistsOtherOOORoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd);
    // Whether the room's parent is occupied through a related room on the day.
    static bool ExistsOccupiedParentRoom(int ARoomID, TDateTime ADate);
    // The rooms of the parent's children occupied through a related room on the day.
    static int GetNumberOfOccupiedRoomsInParentRoom(int AParentRoomID, TDateTime ADate);
    // Whether a day from the arrival up to the departure has no occupied child; such days are
    // appended to ADates (not cleared first). False when the departure is not after the
    // arrival.
    static bool isParentRoomEmpty(int AParentRoomID, TDateTime AArrival, TDateTime ADeparture, QList<TDateTime>& ADates);
    // The reservation group that holds the room's parent or its other children in the
    // period; 0 when none or when the room has no parent.
    static int GetReservationGroupForParentRoom(int ARoomID, TDateTime AArrival, TDateTime ADeparture);
    static int GetReservationGroupForRoom(int ARoomID, TDateTime AArrival, TDateTime ADeparture);
    static bool IsReservationGroupMatchingParentRoom(int AReservationGroup, int AParentRoomID, int ARoomID,
                                                     TDateTime AArrival, TDateTime ADeparture);
    // True for a room without parent (or not found).
    static bool IsReservationGroupMatchingRoom(int AReservationGroup, int ARoomID, TDateTime AArrival,
                                               TDateTime ADeparture);

private:
    // The first line of sentinel ASentinel on the room touching the period.
    static int IsRoomDisabled(int ARoomID, int ASentinel, TDateTime AArrival, TDateTime ADeparture,
                              TDateTime& ADisabledArrival, TDateTime& ADisabledDeparture, QString& ANote);
    QString GetInUseNote(int ARoomID, bool AOutForService, TDateTime AStart, TDateTime AEnd);
    TDateTime SystemDateBoundary(bool AOutOfOrderUntil);
    // Adds a column of RoomTypes to the table definition.
    void AddRoomTypeColumn(const QString& AColumn);

    // The joins and conditions of the lines of rooms related to ARoomID.
    void AddRelatedLineConditions(int ARoomID, TDateTime AStart, TDateTime AEnd, bool AIsParent);
    // A column of the shared rooms filtered to the parent's children.
    static QList<int> ChildColumn(int AParentRoomID, const QString& AColumn);

    std::unique_ptr<TExtSQLQuery> FInUseNoteQuery;
    std::unique_ptr<TExtSQLQuery> FStatusQuery;
};

namespace RoomFX {
class TUnitController {
public:
    // Forgets the last shared instance and the double-booking controller.
    static void Initialization();
    // Frees the double-booking controller and the process-wide prepared query.
    static void Finalization();
};
}   // namespace RoomFX
