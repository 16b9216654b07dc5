#pragma once
// The types every part of the reservations shares: the enumerations, sets and small records
// of a reservation, and the comparers that sort lists of the records. The status, the kind
// and the address role are stored in the database as their ordinals, so the ordinals are
// part of the database format and are never renumbered. Declared at the bottom layer
// because their colours and texts live here.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QList>
#include <QString>

#include <bitset>

// Stored as the ordinal in Reservations.Status and StatusBeforeCheckin. A booked row that
// has not arrived is below rsInhouse; selects rely on the order.
enum class TReservationStatus {
    rsConfirmed,
    rsProvisional,
    rsGuaranteed,
    rsWaitinglist,
    rsTentative,
    rsInhouse,
    rsOutOfHouse,
    rsCancelled,
    rsNoShow,
    rsNone
};
using TReservationStatusSet = Set<TReservationStatus>;

// Stored as the ordinal in ReservationMain.ReservationType.
enum class TReservationType { rtSingle, rtGroup, rtWalkIn, rtConference, rtMeeting, rtDayRoom, rtOther1, rtOther2, rtNone };
using TReservationTypeSet = Set<TReservationType>;

// The role of an address on a reservation or guest; stored as the ordinal in
// ReservationAddressXTab.AddressTypeNumber and ReservationAddress.ADDRESSTYPE.
enum class TAddressType { atNone, atGuest, atCompany, atAgency, atAgent, atCompanyCorp, atCustomer, atSalesChannel };
using TAddressTypeSet = Set<TAddressType>;

// The status filter of the reservation query class: one ordinal above TReservationStatus,
// because rsfNone comes first.
enum class TReservationStatusFilter {
    rsfNone,
    rsfConfirmed,
    rsfProvisional,
    rsfGuaranteed,
    rsfWaitinglist,
    rsfTentative,
    rsfInhouse,
    rsfOutOfHouse,
    rsfCancelled,
    rsfNoShow
};
using TReservationStatusFilterSet = Set<TReservationStatusFilter>;

// The sales state of a room in the morning or the evening of a day.
enum class TSalesStatus {
    ssAvailable,
    ssOutOfOrder,
    ssDeparture,
    ssTentative,
    ssConfirmed,
    ssProvisional,
    ssGuaranteed,
    ssInhouse,
    ssOutForService
};

// Whether a guest smokes; texts "No", "Yes" and "Unknown".
enum class TSmokerStatus { ssNotSmoker, ssSmoker, ssUnknown };

// What happened to a reservation, for the reservation log and its follow-ups.
enum class TReservationAction { raUnknown, raCreate, raChange, raCancel, raChangeHotelFrom, raChangeHotelTo };

// Whether a reservation is being created, changed or only viewed.
enum class TReservationState { rInsert, rEdit, rView };

// A product's name-list rule: the hotel's setting, one name per person, or per room or hall.
enum class TNameListSetting { nlsFollowHotelSetup, nlsNameListPerPerson, nlsNameListPerRoomHall };

// How a date criterion applies: up to a date, on a date, or not at all.
enum class TDateSearchType { dstUntil, dstDate, dstAll };

// Which basic code the reservation manager looks up for a product and customer.
enum class TReservationBasicKind { rbkSegment, rbkPOS };

// The early-departure state handed to the check-out check.
enum class TEarlyCheckOutStatus { ecsNo, ecsYes, ecsArrivalEquelDepartureDate };

// The extra columns a select of reservation-to-conference-line links adds.
enum class TReservationMeetingXTabExtraField { rmaxefShowHallType, rmaxefShowHall, rmaxefShowGuestType, rmaxefShowProvision };
using TReservationMeetingXTabExtraFieldsSet = Set<TReservationMeetingXTabExtraField>;

// One guest row of a reservation and, where it matters, one room line.
struct TReservationNumber {
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    int LineNumber = 0;
};

struct TReservationInfo {
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    int HotelCustomerNumber = 0;

    static TReservationInfo Create(int AReferenceNumber, int AGuestNumber, int AHotelCustomerNumber)
    {
        return {AReferenceNumber, AGuestNumber, AHotelCustomerNumber};
    }
};

// One room line with its room and period.
struct TRoomlineInfo {
    int LineNumber = 0;
    int RoomNumber = 0;
    TDateTime ArrivalDate;
    TDateTime DepartureDate;
};

// One change of a value with its reason.
struct THistoryRecord {
    QString OldValue;
    QString NewValue;
    QString Reason;
};

// A hotel by its number (as shown) and its customer number (as SQL identifies it).
struct THotelInfo {
    int HotelNumber = 0;
    int HotelCustomerNumber = 0;
};

// One recipient of a GDPR mail.
struct TReservationGDPRMail {
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    int CustomerNumber = 0;
    int CountryNumber = 0;
    int AddressNumber = 0;
    QString FirstName;
    QString LastName;
    QString MailAddress;
    QString Language;
    QString Address1;
    QString Address2;
    QString Address3;
    QString PostalCode;
    QString City;
    QString CountryCode;
    QString Phone;
    QString Mobile;
    QString GDPRID;
    bool GDPRMAILBLOCKED = false;
    TAddressType AddressType = TAddressType::atNone;
    int Link = 0;
    int Segment = 0;
    int POS = 0;
};
using TReservationGDPRMailArray = QList<TReservationGDPRMail>;

// An order of records: below 0, 0 or above 0 as Left sorts before, with or after Right.
// Used as a predicate it is the "sorts before" of std::sort.
template <typename T>
class IComparer {
public:
    virtual ~IComparer() = default;
    virtual int Compare(const T& Left, const T& Right) const = 0;
    bool operator()(const T& Left, const T& Right) const { return Compare(Left, Right) < 0; }
};

// By ReferenceNumber, then GuestNumber.
class TReservationInfoComparer : public IComparer<TReservationInfo> {
public:
    int Compare(const TReservationInfo& Left, const TReservationInfo& Right) const override;
};

// By LineNumber alone.
class TRoomlineInfoComparer : public IComparer<TRoomlineInfo> {
public:
    int Compare(const TRoomlineInfo& Left, const TRoomlineInfo& Right) const override;
};

// By OldValue, then NewValue, each case-sensitive; Reason takes no part.
class THistoryRecordComparer : public IComparer<THistoryRecord> {
public:
    int Compare(const THistoryRecord& Left, const THistoryRecord& Right) const override;
};

// The process's comparers, made by the unit's start-up; each raises before it or after the
// shut-down.
const TReservationInfoComparer& ReservationInfoComparer();
const TRoomlineInfoComparer& RoomlineInfoComparer();
const THistoryRecordComparer& HistoryRecordComparer();

// The reservation list's columns, by their index in its column table (ReservationSearchColumns).
constexpr int ReservationListColumnCount = 39;
using TReservationListColumns = std::bitset<ReservationListColumnCount>;
// Every column but GroupName; the default visible ones; the chain's central-reservation
// and loyalty columns. Set by the unit's start-up.
extern TReservationListColumns ReservationListAllColumns;
extern TReservationListColumns ReservationListDefaultColumns;
extern TReservationListColumns ReservationListChainColumns;

namespace ReservationTL {
class TUnitController {
public:
    // Sets the column sets and makes the three comparers.
    static void Initialization();
    // Frees them.
    static void Finalization();
};
}   // namespace ReservationTL
