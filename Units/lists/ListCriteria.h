#pragma once
// The criteria of the front-office lists (TMemQueryTable): one record that every list reads
// and one per list (room, name, hall). A report window fills the records of its list; the
// selects are built from the records alone. The few criteria with a setter normalise what
// they store (time limits, hall-number ranges, the reservation-with set).
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/ReportTL.h"

#include <QString>

class TStrings;

enum class TQueryType { qtNone, qtArrivalDate, qtDepartureDate, qtInHouse, qtNameList };
enum class TBookingType { btRooms, btHalls };
enum class TShowPaxFrom { spfRooms, spfHalls, spfTables };
using TSetShowPaxFrom = Set<TShowPaxFrom>;
enum class TShowProductFrom { sprodffTables, sprodfRooms, sprodfHalls };
enum class TIncludeReservationWith { irwRooms, irwHalls, irwTables };
using TIncludeReservationWithSet = Set<TIncludeReservationWith>;
enum class TExcludeOwnerType { eotButton, eotProduct, eotGuest };
using TExcludeOwnerTypeSet = Set<TExcludeOwnerType>;

// The criteria every list reads: the period and kind, the number lists, the reservation
// types and statuses, and the columns every list may add.
struct TListCriteria {
    // No arrival-time limits.
    TListCriteria();

    // --- period and kind of list
    TQueryType QueryType = TQueryType::qtNone;
    TBookingType BookingType = TBookingType::btRooms;
    TDateTime FromDate = 0;
    TDateTime ToDate = 0;
    // Time of day at which a working day of the hall list begins.
    TDateTime DateStart = 0;

    // --- number lists (comma texts)
    QString HotelNumbers;
    QString CustomerNumbers;
    QString Products;
    QString ReferenceNumberStr;
    QString GuestNumberCSV;
    bool NameList = false;
    QString SpecifyRoomNumbers;
    QString RoomTypeCSV;
    QString SegmentCSV;
    QString GuestTypeCSV;
    QString PointOfSaleCSV;
    QString CampaignCodeCSV;
    QString ProjectCodeCSV;
    QString AllotmentCSV;
    QString PaymentTypeCSV;
    QString UserIDCSV;
    // Group names, quoted one by one in the select.
    QString SerialNumbers;

    // --- reservation types 0..7 and statuses 0..8
    bool IncludeSingle = false, IncludeGroups = false, IncludeWalkin = false, IncludeConference = false,
         IncludeMeetings = false, IncludeDayroom = false, IncludeOther1 = false, IncludeOther2 = false;
    bool IncludeConfirmed = false, IncludeProvisional = false, IncludeGuaranteed = false,
         IncludeWaitinglist = false, IncludeTentativ = false, IncludeInHouse = false, IncludeOutOfHouse = false,
         IncludeXCancelled = false, IncludeNoShow = false;

    // --- every list
    bool IncludeNotes = false;
    bool includeDeposit = false;
    bool ShowRoomName = false;
    bool PagePerDay = false;
    bool SwitchFullName = false;
    double VATFactor = 1;

    // --- arrival-time limits of the room and name lists
    // Latest arrival time: "23:59" (or a text that is no time) means no limit.
    QString ArrivalTime() const { return FArrivalTime; }
    void SetArrivalTime(const QString& Value);
    // Earliest arrival time: "00:00" (or a text that is no time) means no limit.
    QString ArrivalTimeAfter() const { return FArrivalTimeAfter; }
    void SetArrivalTimeAfter(const QString& Value);
    // The stored limits as times of day; 0 or -1 add no condition.
    TDateTime ArrivalTimeValue() const { return FArrivalTimeValue; }
    TDateTime ArrivalTimeAfterValue() const { return FArrivalTimeAfterValue; }

    // "-1" followed by the ordinals of the status flags that are set ("-1, 0, 5").
    QString StatusesCSV() const;
    // "-1" followed by the ordinals of the type flags that are set.
    QString TypesCSV() const;

private:
    QString FArrivalTime;
    QString FArrivalTimeAfter;
    TDateTime FArrivalTimeValue = 0;
    TDateTime FArrivalTimeAfterValue = 0;
};

// The criteria of the room list and of its log variant (new, changed and cancelled bookings).
struct TRoomListCriteria {
    // --- room list
    bool IncludeDayReservations = false;
    bool IncludeDepartureOnInhouse = false;
    bool IncludeOutOfOrder = false;
    bool IncludeOwnerReservations = true;
    TReportOwnerReservation ReportOwnerReservation = TReportOwnerReservation::rorIncluded;
    TExcludeOwnerTypeSet ExcludeOwnerTypeSet;
    bool IncludeNew = false, IncludeChanged = false, IncludeDestroyed = false;
    bool IncludeNamelistCreatedLogs = false;
    bool NCCReport = false;
    TDateTime FromArrivalDate = 0;
    TDateTime ToArrivalDate = 0;
    bool IncludeNLSubs = false;
    bool ShowCurrectResStatus = false;
    TSetShowPaxFrom ShowPaxFrom;
    int MinNrOfRooms = 0;
    bool GroupList = false;
    int MinRooms = 0;
    bool UseAllPurpose = false;
    bool EnableSubRooms = false;
    bool GetTheRoomTypes = false;
    bool Optimized = false;
    bool AddCreatedDate = false;
    bool CalcProductPrice = true;
    bool ShowPrices = false;
    bool IncludeChildren1 = true, IncludeChildren2 = true;
    int NumberOfBlankRegistrationCards = 0;
    bool GroupByRoomFloorNumber = false;
    bool IncludeAdditionalResInfo = false;
    bool IncludeFlagText = false;
    bool IncludeGroupName = false, IncludeGroupCode = false, IncludeGroupSortNumber = false;
    bool IncludeGroupSeperator = false;
    bool IncludeYield = false;
    bool IncludeTessoraInfo = false;
    bool IncludeKVXInfo = false;
    QString KVXTier;
    QString KVXMemberIdCSV;
    bool GroupByMainCourseReservation = false;
    // The room counts' list: the list holds and each line gets only its keys, room, room type
    // code, rooms and stay (the stay variant; the log variant ignores it). The select reads
    // those columns alone under the same conditions, so the lines and their rooms are the same.
    bool StaysOnly = false;
    // The guests' facts list: the full list's lines, but the select reads and each line gets
    // only their keys, stay, room, parent room and room type, name, company, country, persons,
    // rooms, products and prices (a departure's balance too), segment, notes, allowed credit,
    // status and payment (the stay variant, not the short one; the log variant and room
    // counts ignore it; no optional facts). Other columns stay empty: only a window that reads
    // no other column of its list may ask for it.
    bool GuestFactsOnly = false;

    // The reservation-with criterion of the log variant.
    TIncludeReservationWithSet IncludeReservationWith() const { return FIncludeReservationWith; }
    // An empty set or all three members keep every reservation (FullInclude).
    void SetIncludeReservationWith(TIncludeReservationWithSet Value);
    bool FullInclude() const { return FFullInclude; }

private:
    TIncludeReservationWithSet FIncludeReservationWith;
    bool FFullInclude = true;
};

// The criteria of the name list.
struct TNameListCriteria {
    // --- name list
    int MaxRooms = 0;
    bool ShowWithOutNameList = true;
    bool IncludeNameAutoGenerated = true;
    bool PerDay = false;
    bool GroupByHotel = false;
};

// The criteria of the hall list.
struct THallListCriteria {
    // --- hall list
    bool IncludeUnAllocated = true;
    TShowProductFrom ShowProductFrom = TShowProductFrom::sprodffTables;
    int MinPax = 0, MaxPax = 0;
    bool NoteFromMain = false;
    bool IncludeArrangementText = false;
    bool IncludeTableSetupNote = false;
    bool IncludeOfficeHotelInfo = false;
    bool IncludeHallNameList = false;
    bool HallRoomNameList = false;
    TReportOwnerReservation ReportCourseMainReservation = TReportOwnerReservation::rorIncluded;
    bool IsOPITOReport = false;
    bool SignInBrazil = false;
    bool OnlyTables = false;
    bool IncludeTables = false;
    bool OnlyPlenum = false;
    bool IncludeEmptyHalls = false;
    bool IncludeScreenHallNumber = false;
    bool IncludeLinked = false;
    TCheckBoxState IncludeEmptyIATA = TCheckBoxState::cbGrayed;
    bool ShowBookedPax = false;
    bool ShowRoomNumber = false;
    bool ShowTotalPriceFromRes = false;
    // Ware-link group names, one time column each; not owned.
    TStrings* ShowTimeForWareLinkSL = nullptr;
    int GroupInterval = 0;
    // Seatings, and hall types by their codes.
    QString SeatingCSV;
    QString FilterHallTypes;
    THallTypeResourceTypeSet HallResourceTypeSet;
    // The hall counts' list (without participants): each line gets only its keys, stay, halls,
    // hall type, rooms, pax, status, segment and point of sale. The select reads those columns
    // alone under the same FROM and WHERE, so the lines are the same.
    bool StaysOnly = false;

    // Hall numbers with ranges; stored expanded ("1-3,7" becomes "1,2,3,7").
    QString FilterHallNumbers() const { return FFilterHallNumbers; }
    void SetFilterHallNumbers(const QString& Value);

private:
    QString FFilterHallNumbers;
};
