#pragma once
// TAvailabilityComponent: the availability engine. It turns the database's per-day vacant
// rooms (GetVacantRooms, through TVacantRoomsFX) for a period, hotels and room types into
// counts per day, month, year or period, occupancy percentages, a formula text and the
// year plan. Report windows and the channel services create one engine, fill a
// TCalculateAvailabilityRec, call CalculateAvailability and read OccupancyTotal and
// OccupancyPercent of the unit set they choose (rooms, beds or both), or the occupancy
// plan. It computes nothing the database computes; it adjusts, moves, sums and divides.
#include "Platform/dataset/ClientDataSet.h"
#include "Units/availability/AvailabilityTL.h"
#include "Units/availability/OccupancyClients.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/foundation/RoomTL.h"
#include "Units/foundation/RoomTypeTL.h"

class TPeriodDayColors;

#include <array>
#include <memory>
#include <optional>

// The weekday of a total row, Monday first.
enum class TWeekDay { wdMonday, wdTuesday, wdWednesday, wdThursday, wdFriday, wdSaturday, wdSunday };

// The selected hotels and, among them, those whose hotel setting enables room in room.
class TAvailabilityHotelList : public THotelList {
public:
    int Add(const THotelInfo& AInfo) override;
    void Clear() override;
    const QList<int>& RoomInRoomList() const { return FRoomInRoomList; }

private:
    QList<int> FRoomInRoomList;
};

class TAvailabilityComponent {
public:
    explicit TAvailabilityComponent(TCalledFrom ACalledFrom);
    ~TAvailabilityComponent();
    TAvailabilityComponent(const TAvailabilityComponent&) = delete;
    TAvailabilityComponent& operator=(const TAvailabilityComponent&) = delete;

    // Reads the period and computes; on an error false with AHandleException, else the
    // exception passes on.
    bool CalculateAvailability(const TCalculateAvailabilityRec& ACalcAvail, bool AHandleException);
    // Computes again from the vacant-rooms rows already read.
    bool CalculateAvailabilityNoRead(const TCalculateAvailabilityRec& ACalcAvail);

    void FilterOnRooms() { SetActiveFilter(TShowRoomOption::sroRooms); }
    void FilterOnBeds() { SetActiveFilter(TShowRoomOption::sroBeds); }
    void ClearFilter() { SetActiveFilter(TShowRoomOption::sroBoth); }

    TVacantRoomsFX& VacantRooms() { return *FVacantRooms; }
    TOccupancyPercentClient& OccupancyPercent();
    TOccupancyTotalClient& OccupancyTotal();
    TClientDataSet& OccupancyPlan() { return *FOccupancyPlan; }
    TRoomBookingStatusYieldFX& RoomBookingStatusYield() { return *FRoomBookingStatusYield; }
    bool IgnoreOOOHotelSetting() const { return FIgnoreOOOHotelSetting; }
    void SetIgnoreOOOHotelSetting(bool Value) { FIgnoreOOOHotelSetting = Value; }
    bool HasChannels() const { return FHasChannels; }
    const QStringList& ChannelName() const { return FChannelName; }
    const QList<int>& ChannelType() const { return FChannelType; }
    const QList<int>& RateLevelChannelId() const { return FRateLevelChannelId; }
    bool HasAllotments() const { return FHasAllotments; }
    const QStringList& AllotmentName() const { return FAllotmentName; }
    const QList<int>& AllotmentNumber() const { return FAllotmentNumber; }
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    TUseOccupied UseOccupied() const { return FUseOccupied; }
    int TotalUnits() const { return FTotalUnits; }
    int TotalRooms() const { return FTotalRooms; }
    int TotalSubRooms() const { return FTotalSubRooms; }
    const TRoomTypeList& RoomTypeList() const { return FRoomTypeList; }
    const TAvailabilityHotelList& HotelList() const { return FHotelList; }

    // Lays the calculation (by month) out as a year plan: sold units with ARooms, else
    // vacant ones; with AOccupied (and ARooms) sold plus occupied.
    void PopulateOccupancyPlan(bool ARooms, bool AOccupied);
    // The formula text of the month (1 to 12) that the plan stored.
    QString GetOccupancyPercentFormula(int AMonth) const;

    // The percentage of a count row for the engine's occupied rule and settings.
    double CalcPercent(const TOccupanyCountRec& ARec, bool AIgnoreSettings) const;

private:
    void SetActiveFilter(TShowRoomOption AOption);
    void FillHotels(const QString& AHotelNumberCSV);
    void FillRoomTypes(const QString& ARoomTypeCSV);
    bool AdjustSoldAndVacant(bool AInclAllotment, bool AInclMainCourse);
    bool AlternativeAvailability();
    void ChooseUseOccupied(TShowRoomOption AOption);
    void CalculateCounts(TShowRoomOption AOption, bool AExtended, std::optional<std::pair<TDateTime, TDateTime>> AAllotmentPeriod);
    void ChannelPass(TOccupancyCountList& AList, TDateTime AFirst, TDateTime ALast);
    void AllotmentPass(TOccupancyCountList& AList, TDateTime AStart, TDateTime AEnd);
    static void FoldCounts(const TOccupancyCountList& ASource, TOccupancyCountList& ATarget, TOccupancyFrequence AFrequence);
    void WritePercentRow(TOccupancyPercentClient& APercent, const TOccupanyCountRec& ARec, bool AWholePeriod);
    // ADayColors colours the days (daily rows only).
    void WriteTotalRow(TOccupancyTotalClient& ATotals, const TOccupanyCountRec& ARec, bool AExtended, TPeriodDayColors* ADayColors);
    QString FormulaText() const;
    const QList<int>& SegmentNumberList();
    const QList<int>& POSNumberList();
    int FirstHotel() const;

    std::unique_ptr<TVacantRoomsFX> FVacantRooms;
    std::unique_ptr<TRoomBookingStatusYieldFX> FRoomBookingStatusYield;
    std::unique_ptr<TRoomBookingStatusInsaleFX> FRoomBookingStatusInsale;
    std::unique_ptr<TOccupancyPercentClient> FOccupancyPercentAll, FOccupancyPercentRooms, FOccupancyPercentSubRooms;
    std::unique_ptr<TOccupancyTotalClient> FOccupancyTotalAll, FOccupancyTotalRooms, FOccupancyTotalSubRooms;
    std::unique_ptr<TClientDataSet> FOccupancyPlan;
    TCalledFrom FCalledFrom;
    int FTotalUnits = 0, FTotalRooms = 0, FTotalSubRooms = 0;
    TRoomTypeList FRoomTypeList;
    TAvailabilityHotelList FHotelList;
    std::array<QString, 12> FOccupancyPercentFormula;
    TShowRoomOption FActiveFilter = TShowRoomOption::sroBoth;
    int FHotelCustomerNumber = 0;
    TUseOccupied FUseOccupied = TUseOccupied::uoDontUse;
    TOccupancyFrequence FOccFrequence = TOccupancyFrequence::ocDay;
    bool FIgnoreOOOHotelSetting = false;
    std::optional<QList<int>> FSegmentNumberList, FPOSNumberList;
    QString FChannelCSV;
    QStringList FChannelName;
    QList<int> FChannelType, FRateLevelChannelId;
    QStringList FAllotmentName;
    QList<int> FAllotmentNumber;
    bool FHasAllotments = false, FHasChannels = false;
};

namespace AvailabilityComponent {
// The right of the booking area that enables the channel pass.
constexpr int ChannelRestrictionFunction = 44;
}   // namespace AvailabilityComponent
