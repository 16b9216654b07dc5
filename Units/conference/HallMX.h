#pragma once
// THallMX: the checks on halls, restaurant tables and other bookable resources that sit
// above the hall data classes. Whether a hall is free is the check installed with
// SetIsHallAvailableHook: the halls' unit installs THallFX::IsHallAvailable at start-up
// (for every hotel's lines); without one, IsHallAvailable raises "THallMX.IsHallAvailable is
// not available yet.".
#include "Platform/rtl/DateTime.h"

#include <QString>
#include <functional>

class TDbState;

// One question to IsHallAvailable, as its implementation receives it.
struct THallAvailabilityRequest {
    int ReferenceNumber = 0;
    int HallNumber = 0;
    // The hall line left out of the check (0: a new line).
    int HallLineID = 0;
    TDateTime SystemDate;
    TDateTime StartDateTime;
    TDateTime EndDateTime;
    bool InternalCourseProduction = false;
    int ExtraMinutes = 0;
    bool DoCheckMainResStatus = false;
    bool DoUseBooktimes = false;
};

class THallMX {
public:
    THallMX() = delete;

    // Whether the hall (key) is free from start to end for the reservation.
    static bool IsHallAvailable(int AReferenceNumber, int AHallNumber, int AHallLineID, TDateTime ASystemDate,
                                TDateTime AStartDateTime, TDateTime AEndDateTime, bool AInternalCourseProduction,
                                int AExtraMinutes, bool ADoCheckMainResStatus, bool ADoUseBooktimes);

    using TIsHallAvailableHook = std::function<bool(const THallAvailabilityRequest&)>;
    // An empty hook restores "not available yet".
    static void SetIsHallAvailableHook(TIsHallAvailableHook AHook);

    // Replaces the halls the hall collects by those whose shown number stands in double
    // quotes in ACollects (no tables; with APerHotel only the hotel's), and the hall itself;
    // written at once on AState.
    static void SaveCollectedHalls(TDbState* AState, bool APerHotel, int AHallNumber, int AHotelNumber, const QString& ACollects);
};
