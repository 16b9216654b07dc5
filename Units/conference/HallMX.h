#pragma once
// THallMX: the checks on halls, restaurant tables and other bookable resources that sit
// above the hall data classes, and the text lists the hall set-up windows exchange. Whether
// a hall is free is CheckHallAvailable (the reservation's hotel, courses and book times
// weighed, then THallFX::IsHallAvailable), or the check SetIsHallAvailableHook put in its
// place.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/HallTypeTL.h"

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

// A manager of class operations only: it is never made.
class THallMX : public TBaseMX {
public:
    THallMX() = delete;

    // Whether the hall (key) is free from start to end for the reservation.
    static bool IsHallAvailable(int AReferenceNumber, int AHallNumber, int AHallLineID, TDateTime ASystemDate,
                                TDateTime AStartDateTime, TDateTime AEndDateTime, bool AInternalCourseProduction,
                                int AExtraMinutes, bool ADoCheckMainResStatus, bool ADoUseBooktimes);

    using TIsHallAvailableHook = std::function<bool(const THallAvailabilityRequest&)>;
    // An empty hook restores CheckHallAvailable.
    static void SetIsHallAvailableHook(TIsHallAvailableHook AHook);

    // The check of IsHallAvailable: the hotel is every hotel under
    // hsBookMixedResourcesEnabled, else the reservation's (of the line, for an existing
    // one); course production may switch book times (see the source).
    static bool CheckHallAvailable(const THallAvailabilityRequest& ARequest);

    // THallFX::IsHallAvailable for every hotel with book times always used.
    static bool IsHallInstructorAvailable(int AHallNumber, int AHallLineID, TDateTime ASystemDate, TDateTime AStartDateTime,
                                          TDateTime AEndDateTime, bool AInternalCourseProduction, int AExtraMinutes,
                                          bool ADoCheckMainResStatus, bool ADoUseBooktimes);
    // The reservation and guest of the line that occupies the hall in the period; 0 and 0
    // when none.
    static void GetReferenceNumberOccupying(int& AReferenceNumber, int& AGuestNumber, int AHallNumber, int AHallLineID,
                                            TDateTime ASystemDate, TDateTime AStartDateTime, TDateTime AEndDateTime,
                                            bool AInternalCourseProduction, int AExtraMinutes, bool ADoCheckMainResStatus,
                                            bool ADoUseBooktimes);
    // All halls booked by the line's main reservation are free for the period (the list
    // argument is left as it is).
    static bool IsHallsAvailable(TDbState* AState, int AHallLineNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime,
                                 QString& AHallNumberList);
    // Whether a climbing hall has starting places and places for the party; when not,
    // AErrMessage says why.
    static bool IsHallClimbingAvailable(TDbState* AState, int AHallNumber, int AHallLineID, TDateTime AArrivalDatetime, int AAdults,
                                        int AChildren, int AChildren2, QString& AErrMessage);
    // Whether the period lies within the opening hours of the hall with that shown number
    // (its type's schedule for schedule kinds); always true with hsUseDepTimeInArrangement off,
    // and true when nothing is known.
    static bool IsHallOpen(int AHallNumber, TDateTime AArrivalTime, TDateTime ADepartureTime);
    // Whether the staff schedule covers the period. The kind is read for AHallNumber as a
    // hall-line number, the schedule for it as a shown hall number.
    static bool IsStaffOpen(int AHallNumber, TDateTime StartDatetime, TDateTime EndDatetime);
    static bool IsStaffAvailable(int AArrangementLineNumber, TDateTime AArrivalTime, TDateTime ADepartureTime);
    // The hall with that key has the type with code AHallType.
    static bool IsHallTypeValid(TDbState* AState, int AHallNumber, const QString& AHallType);
    // The hall's type code; empty when unknown.
    static QString HallTypeGet(int AHallNumberID);
    static THallTypeResourceType GetHallNumberResourceType(int AHallNumber);
    // A table booking of the reservation is a bowling lane (AResourceType is not used).
    static bool AnyWithResourceType(int AReferenceNumber, THallTypeResourceType AResourceType);
    // The hall's square metres (its Description) per place of its first table set-up; 0
    // when either is unknown.
    static int NumberOfSqMPerWorkStation(int AConferenceRoomNumber);
    // Books the hall for the arrangement line unless the reservation has a line for the hall
    // and period already; with ADoUpdateHallLineNumber the arrangement line is pointed at
    // the found or new line (0 when neither). No line for an unknown hall type.
    static void CreateNewHallReservation(TDbState* AXState, int AReferenceNumber, int AGuestNumber, int ABookedHallTypeNumber,
                                         int AConferenceRoomNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime,
                                         int AScreenLine, int AArrangementLineNumber, bool ADoUpdateHallLineNumber);
    // Books an instructor's line, with AProductNumber's arrival packet when it has one.
    static void CreateNewHallInstructorLine(TDbState* AXState, int AReferenceNumber, int AGuestNumber, int ABookedHallTypeNumber,
                                            int AConferenceRoomNumber, TDateTime AArrivalDatetime, TDateTime ADepartureDatetime,
                                            int AProductNumber, int AScreenLine);
    // One more than the reservation's highest screen line; 1 without hall lines.
    static int GetNextScreenLine(int AReferenceNumber);
    // The reservation has a hall line that is no table booking.
    static bool ReservationHasHalls(int AReferenceNumber);
    // The reservation has exactly one table booking.
    static bool CanCheckoutReservation(int AReferenceNumber);
    // A table booking of the reservation (of the guest when above 0) arrives on ADate or later.
    static bool TableExistsAfterDate(int AReferenceNumber, int AGuestNumber, TDateTime ADate);
    // Cancels the reservation's (guest's) table bookings not yet checked in, only those
    // arriving on AAfterDate or later unless it is 0; read on the default state, written on AState.
    static void CancelTableBookings(TDbState* AState, int AReferenceNumber, int AGuestNumber, TDateTime AAfterDate);
    // A priced hall line without charge department, or with one of another hotel.
    static bool HasInvalidChargeDepartment(int AReferenceNumber);
    // Clears the hall lines' charge departments under hsEnableBudgetPerDepartment; true.
    static bool RemoveHallLinesChargeDepartment(int AReferenceNumber);
    static void UpdateHallWithTreater(TDbState* AXState, int AHallNumber, int AConferenceRoomNumber);

    // The shown numbers of the halls the hall collects, each in double quotes, comma-joined
    // (a missing hall leaves an empty place).
    static QString GetCollectedHalls(int AHallNumber);
    // The hall's sub types' texts, each in double quotes, comma-joined.
    static QString GetSubTypes(int AHallNumber);
    // Replaces the hall's sub types by those whose text stands in double quotes in the list.
    static void SaveSubTypes(TDbState* AXState, int AHallNumber, const QString& ASubTypeString);
    // The names of the hall's online booking types, bare, comma-joined.
    static QString GetOnlineBookTypes(int AHallNumber);
    // Replaces the hall's online booking types by those named in the comma list, each name
    // bare or in double quotes (whole items only).
    static void SaveOnlineBookTypes(TDbState* AXState, int AHallNumber, const QString& AOnlineBookTypeString);

    // Replaces the halls the hall collects by those whose shown number stands in double
    // quotes in ACollects (no tables; with APerHotel only the hotel's), and the hall itself;
    // written at once on AState.
    static void SaveCollectedHalls(TDbState* AState, bool APerHotel, int AHallNumber, int AHotelNumber, const QString& ACollects);
};

namespace HallMX {
class TUnitController {
public:
    // Start the hall manager with its own check, CheckHallAvailable.
    static void Initialization();
    static void Finalization();
};
}   // namespace HallMX
