#pragma once
// The value types of the availability engine and of the booking-status data classes: the
// request records callers fill, the count row and the ordered list in which the engine sums
// counts per day, month, year or period, day IDs, and the ordered hotel list. They hold no
// database access of their own.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QList>
#include <QString>
#include <array>
#include <bitset>

enum class TOccupancyFrequence { ocDay, ocMonth, ocYear, ocAll };
enum class TUseOccupied { uoAddToSold, uoSubtractFromTotal, uoDontUse };
enum class TCalledFrom { cfOccupancy, cfHotelManager, cfRoomtype };
enum class TExtendedData { edNone, edRoomType, edAllotment, edSegment, edPointOfSale };
enum class TRoomBookingStatusFilter { rbsfNone, rbsfRoomType, rbsfProduct };

// The request of one engine calculation.
struct TCalculateAvailabilityRec {
    TDateTime StartDate;
    TDateTime EndDate;
    QString HotelNumberCSV;   // empty: every hotel
    TReportOwnerReservation SoldRoomType = TReportOwnerReservation::rorIncluded;
    QString RoomTypeCSV;   // empty: every room type
    TOccupancyFrequence OccFrequence = TOccupancyFrequence::ocDay;
    bool InclAllotment = false;    // free allotment rooms count as sold
    bool InclMainCourse = false;   // course-production rooms stay in the sold figure
    bool CalculatePercents = true;
    bool CalculateAlternativeAvailability = false;
    TExtendedData PopulateExtendedData = TExtendedData::edNone;
    QString ChannelCSV;   // empty: every channel

    void Clear() { *this = TCalculateAvailabilityRec(); }
};

// The parameters of one booking-status, vacant-rooms or day-status call.
struct TRoomBookingStatusParams {
    TDateTime StartDate;
    TDateTime EndDate;
    int HotelNumber = -1;   // used when HotelNumberStr is empty and this is 0 or more
    QString HotelNumberStr;
    TReportOwnerReservation SoldRoomType = TReportOwnerReservation::rorIncluded;
    QString RoomTypeNumberStr;
    QString ProductNumberStr;
    bool IncludeOccupiedInOFS = false;
    bool IncludeAllotment = false;
    bool DoOpen = true;   // false only builds the call
    bool CalculateOccupied = true;
    bool IncludeSegments = false;
    bool IncludePointOfSale = false;

    void Clear() { *this = TRoomBookingStatusParams(); }
    // The hotel of the selects that take one: HotelNumberStr read as one number (-1, every
    // hotel, when it is not one), else HotelNumber.
    int SingleHotel() const;
};

// Per-index counts of a row: room types, channels, allotments, segments, points of sale.
constexpr int MaxCountIndex = 100;

// One count row (the name is spelled so in the design).
struct TOccupanyCountRec {
    int ID = -1;   // day "yyyymmdd", month 1..12, year, or -1 for the whole period
    int TotalUnits = 0;
    int Vacant = 0;
    int Sold = 0;
    int FreeAllotments = 0;
    int Occupied = 0;
    int OOO = 0;
    int OFS = 0;
    int Provisional = 0;
    int Tentative = 0;
    bool ExtendedData = false;
    // In use only with ExtendedData.
    int Insale = 0;
    double InsalePrice = 0;
    int PAX = 0;
    int SubVacant = 0;
    int SubSold = 0;
    int SubOccupied = 0;
    int SubOOO = 0;
    int SubOFS = 0;
    int Confirmed = 0;
    int Guaranteed = 0;
    int Waitinglist = 0;
    int Dayrooms = 0;
    int TotalAllotments = 0;
    int MaxRoomTypeIndex = -1;
    std::array<int, MaxCountIndex> RoomType{};
    int MaxChannelIndex = -1;
    std::array<bool, MaxCountIndex> IsClosed{};
    int MaxAllotmentIndex = -1;
    std::array<int, MaxCountIndex> Allotment{};
    int MaxSegmentIndex = -1;
    std::array<int, MaxCountIndex> Segment{};
    int MaxPointOfSaleIndex = -1;
    std::array<int, MaxCountIndex> PointOfSale{};

    // Resets the plain counts; the extended fields (and their per-index arrays, their upper
    // indexes to -1) only with AExtended, otherwise they keep their values.
    void Clear(bool AExtended);
};

// The room-type indexes that an allotment row adds to (0 to 103 possible, 0 to 99 used).
using TRoomTypeIndexSet = std::bitset<104>;

// The indexes a merged row's per-index counts go to; -1 for none.
struct TCountIndexes {
    int RoomType = -1;
    int Segment = -1;
    int PointOfSale = -1;
    int Channel = -1;
    int Allotment = -1;
};

// Count rows by ID ascending, with the room-type numbers whose positions are the room-type
// indexes.
class TOccupancyCountList {
public:
    int Count() const { return int(FItems.size()); }
    const TOccupanyCountRec& Items(int AIndex) const { return FItems.at(AIndex); }
    void Clear() { FItems.clear(); }
    QList<int>& RoomTypeNumberList() { return FRoomTypeNumberList; }
    const QList<int>& RoomTypeNumberList() const { return FRoomTypeNumberList; }
    // Adds ARec into the row of its ID, or appends it; the position of the row (for a new
    // row, where it was appended before the list was sorted again).
    int Update(const TOccupanyCountRec& ARec, bool AAddTotalUnits, const TCountIndexes& AIndexes = {},
               const TRoomTypeIndexSet& ARoomTypeIndexes = {});
    // Position of the row with the ID; -1 when absent.
    int IndexOf(int AID) const;

private:
    QList<TOccupanyCountRec> FItems;
    QList<int> FRoomTypeNumberList;
};

class TAvailabilityCL {
public:
    // year * 10000 + month * 100 + day
    static int DateToID(TDateTime ADate);
    static TDateTime IDToDate(int AID);
};

// Hotels by hotel number ascending; equal numbers are not merged.
class THotelList {
public:
    virtual ~THotelList() = default;
    // Appends and sorts again; the position at which the value was appended.
    virtual int Add(const THotelInfo& AInfo);
    virtual void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const THotelInfo& Items(int AIndex) const { return FItems.at(AIndex); }
    // Position of the hotel number in the ordered list; -1 when absent.
    int IndexOf(int AHotelNumber) const;

private:
    QList<THotelInfo> FItems;
};
