#pragma once
// TLeadsComponent: the daily key figures ("leads") of one hotel over a short run of days,
// written into a record set laid out as the leads report prints it: one row per key figure,
// one group of columns per day. Three modes: the rooms (front office and economy, from the
// reservations, the blocking room lines, the daily booking status, the MIS table and the
// StatisticLeads log), the halls (per day, day period and hour) and housekeeping (rooms per
// clean status). The report hands it the record set and the criteria and prints what it
// leaves; the component computes nothing the database computes, it counts and divides.
//
// A computation that fails stops there: DoTheCalc answers false, the cells not written yet
// stay empty, and the failure's message is kept (LastError) and written to the program log
// so that the window can say why the figures are missing.
#include "Platform/rtl/Component.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Variant.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/RoomTL.h"

#include <QString>
#include <array>
#include <vector>

class TClientDataSet;
class TDataSet;
class TVelkadoSplash;

enum class TWeekPlanType { wptRooms, wptHalls, wptMainteNance };

// The counters of one day of the run.
struct TWeekPlanMatrix {
    int ArrConfirmedRooms = 0, ArrProvisionalRooms = 0, ArrGuaranteedRooms = 0, ArrWaitingListRooms = 0,
        ArrTentativeRooms = 0, ArrTotalRooms = 0, CancelledRooms = 0, NoShowYesterDayRooms = 0, InHouseRooms = 0,
        DepartureRooms = 0, EarlyDepartureRooms = 0, ProlongedRooms = 0, OutOfOrderRooms = 0, OutForServiceRooms = 0,
        OccupiedRooms = 0;
    int ArrConfirmedPax = 0, ArrProvisionalPax = 0, ArrGuaranteedPax = 0, ArrWaitingListPax = 0, ArrTentativePax = 0,
        ArrTotalPax = 0, CancelledPax = 0, NoShowYesterDayPax = 0, InHousePax = 0, DeparturePax = 0,
        EarlyDeparturePax = 0, ProlongedPax = 0;
    // From the daily booking status: sold, blocked and vacant for sale.
    int SoldRooms = 0, OOORooms = 0, OFSRooms = 0, OCCRooms = 0, VacantRooms = 0, PaxRooms = 0;
    double InsalePrice = 0;
    int AllotmentRooms = 0, MISSoldRooms = 0;
    double MISSoldPrice = 0;
    int SoldHallsTotal = 0, VacantHallsTotal = 0, PaxHallsTotal = 0, OutOfOrderHalls = 0, OutForServiceHalls = 0;
    int SoldHallsPeriod1 = 0, VacantHallsPeriod1 = 0, PaxHallsPeriod1 = 0;
    int SoldHallsPeriod2 = 0, VacantHallsPeriod2 = 0, PaxHallsPeriod2 = 0;
    int SoldHallsPeriod3 = 0, VacantHallsPeriod3 = 0, PaxHallsPeriod3 = 0;
    // The halls and the shared room lines already counted on the day, each number quoted.
    QString HallNumbers, LinkedResLineNumbers;
};

// The counters of one hour of one day (halls mode).
struct THourMatrix {
    int SoldHalls = 0, PaxHalls = 0;
};

class TLeadsComponent : public TComponent {
public:
    static constexpr int HoursPerDay = 24;
    // The key figures of the rooms mode: the rows' ObjectTypeNumber. There is no 21.
    enum TRoomsRow {
        lrRoomsTotal = 0, lrSoldRooms = 1, lrOutOfOrder = 2, lrOutForService = 3, lrOccupied = 4, lrOccupancy = 5,
        lrRoomsForSale = 6, lrInhouse = 7, lrDepartures = 8, lrEarlyDepartures = 9, lrProlonged = 10,
        lrMISEconomy = 11, lrRevPar = 12, lrAvgPrice = 13, lrTurnover = 14, lrArrivalsTotal = 15, lrConfirmed = 16,
        lrProvisional = 17, lrGuaranteed = 18, lrWaitinglist = 19, lrTentative = 20, lrCancellations = 22,
        lrCancelled = 23, lrNoshowYesterday = 24
    };
    // The halls mode's numbered rows; the hour rows carry a Time instead.
    enum THallsRow { lhHallsTotal = 0, lhSoldHalls = 1, lhOutOfOrder = 2, lhOutForService = 3, lhForSale = 4,
                     lhPeriod1 = 5, lhPeriod2 = 6, lhPeriod3 = 7 };
    // Housekeeping: the heading of clean status s is row 5s, its sub-rows follow.
    enum THousekeepingOffset { lkHeading = 0, lkVacant = 1, lkInhouse = 2, lkOutOfOrder = 3, lkOutForService = 4,
                               lkRowsPerStatus = 5 };
    static constexpr int CleanStatusesShown = 5;

    // Reads the hall periods and the day start from the settings.
    explicit TLeadsComponent(TComponent* AOwner = nullptr);
    ~TLeadsComponent() override;

    TWeekPlanType WeekPlanType() const { return FWeekPlanType; }
    void SetWeekPlanType(TWeekPlanType Value) { FWeekPlanType = Value; }
    int NumberOfDays() const { return FNumberOfDays; }
    void SetNumberOfDays(int Value) { FNumberOfDays = Value; }
    int HotelNumber() const { return FHotelNumber; }
    // Also sets the hotel customer number: -1 for a negative hotel, else the hotel's.
    void SetHotelNumber(int Value);
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    TDateTime RunDate() const { return FRunDate; }
    void SetRunDate(TDateTime Value) { FRunDate = Value; }
    bool IncludeInsale() const { return FIncludeInsale; }
    void SetIncludeInsale(bool Value) { FIncludeInsale = Value; }
    TReportOwnerReservation OwnerReservationState() const { return FOwnerReservationState; }
    void SetOwnerReservationState(TReportOwnerReservation Value) { FOwnerReservationState = Value; }
    TShowRoomOption ShowRoomOption() const { return FShowRoomOption; }
    void SetShowRoomOption(TShowRoomOption Value) { FShowRoomOption = Value; }
    bool RoomInRoomEnabled() const { return FRoomInRoomEnabled; }
    void SetRoomInRoomEnabled(bool Value) { FRoomInRoomEnabled = Value; }
    QString RoomTypeCSV() const { return FRoomTypeCSV; }
    void SetRoomTypeCSV(const QString& Value) { FRoomTypeCSV = Value; }
    bool AllRoomTypeChecked() const { return FAllRoomTypeChecked; }
    void SetAllRoomTypeChecked(bool Value) { FAllRoomTypeChecked = Value; }
    bool IncludeProvision() const { return FIncludeProvision; }
    void SetIncludeProvision(bool Value) { FIncludeProvision = Value; }
    TVelkadoSplash* LoadSplash() const { return FLoadSplash; }
    void SetLoadSplash(TVelkadoSplash* Value) { FLoadSplash = Value; }

    // The rooms of the hotel under the room-type filter, as the last DoTheCalc counted them.
    int NumberOfRooms() const { return FNumberOfRooms; }
    // The hall periods' and the day start's texts (short time format; the day start as stored).
    QString HallPeriodText(int APeriod) const { return FPeriodText.at(APeriod); }
    QString DayStartText() const { return FDayStartText; }
    // The message of the failure that stopped the last computation; empty after one that ran through.
    QString LastError() const { return FLastError; }
    // The counters of the last run (day 0 is RunDate).
    const std::vector<TWeekPlanMatrix>& Shadow() const { return FShadow; }
    const std::vector<std::array<THourMatrix, HoursPerDay>>& ShadowHour() const { return FShadowHour; }

    // Takes the record set (not owned), clears the counters for NumberOfDays days and builds
    // the fields and rows of the mode. WeekPlanType and NumberOfDays are set before.
    void SetupClientDataSet(TClientDataSet& AClientDataSet);
    // Counts the rooms, then computes the mode's figures; false when a failure stopped it.
    bool DoTheCalc();

private:
    void ClearShadow();
    void BuildWeekPlan();
    void BuildRoomsRows();
    void BuildHallsRows();
    void BuildHousekeepingRows();
    void AppendRow(const QString& AText, int AObjectTypeNumber, int ATime = -1);
    bool CalculateWeekPlan();

    // --- rooms mode (LeadsComponent.cpp)
    void CalculateRooms();
    void ReservationPass();
    void CalculateBlockedRooms();
    void WriteReservationRows();
    void CalculateBookingStatus();
    void CalculateMISEconomy();
    void CalculateStatisticLeads();
    // Whether a row of that booked type's parent counts under the room option.
    bool PassesRoomInRoom(int AParentRoomTypeNumber) const;

    // --- halls and housekeeping modes (LeadsHallsHousekeeping.cpp)
    void CalculateHalls();
    void CountHallLine(TDataSet& ALines);
    void WriteHallDays(int AHalls);
    void CalculateHousekeeping();

    bool HallCountedOnDay(int AHallNumber, int ADay) const;
    bool LineCountedOnDay(int ALineNumber, int ADay) const;
    // 1-based index of the date in the run, 0 when outside it.
    int DayIndex(TDateTime ADate) const;
    TWeekPlanMatrix& Day(int ADay) { return FShadow[std::size_t(ADay - 1)]; }

    // Writes a value into the day's field of the row whose ObjectTypeNumber (or, for the
    // hour rows, Time) is given.
    bool LocateRow(int AObjectTypeNumber);
    bool LocateHourRow(int AHour);
    void WriteCell(int AObjectTypeNumber, const QString& AField, int ADay, const Variant& AValue);
    void StepSplash();
    void StartSplash(int AMaximum);

    TClientDataSet* FWeekPlan = nullptr;
    TWeekPlanType FWeekPlanType = TWeekPlanType::wptRooms;
    int FNumberOfDays = 0;
    std::array<QString, 3> FPeriodText;
    std::array<TDateTime, 3> FPeriodStart{};
    QString FDayStartText;
    TDateTime FDayStart = 0;
    std::vector<TWeekPlanMatrix> FShadow;
    std::vector<std::array<THourMatrix, HoursPerDay>> FShadowHour;
    TVelkadoSplash* FLoadSplash = nullptr;
    int FHotelNumber = 0;
    int FHotelCustomerNumber = 0;
    int FNumberOfRooms = 0;
    TDateTime FRunDate = 0;
    bool FIncludeInsale = false;
    TReportOwnerReservation FOwnerReservationState = TReportOwnerReservation::rorIncluded;
    TShowRoomOption FShowRoomOption = TShowRoomOption::sroBoth;
    bool FRoomInRoomEnabled = false;
    QString FRoomTypeCSV;
    bool FAllRoomTypeChecked = false;
    bool FIncludeProvision = false;
    QString FLastError;
};

// The parent room type of a room type in the process-wide room-type list; 0 when it has
// none or is not there.
int ParentRoomTypeOf(int ARoomTypeNumber);
