#pragma once
// TArrangementUtilsMX: the arrangement engine's entry for the reservation manager. When a
// room line's product, dates or persons change, the manager hands each product period to
// GenerateArrangement, which keeps the line's arrangement lines (meals and other extras of
// its products) in step.
//
// Start-up puts the engine's generation (GenerateRoomLineArrangement) in place with
// SetGenerateArrangement, and a test may put its own; without any, generation raises
// "TArrangementUtilsMX.GenerateArrangement is not available yet.".
//
// It also holds what the engine's parts share: a reservation's lines read into memory, the
// persons behind a line, and a dump of a reservation's lines to the log; the lines made one
// by one (extras, a ware on a hall, a copy, a product's rule extras) with their links; the
// small upkeep of a booking being edited (departments, halls, plenum hall, times, a change
// copied to other course reservations); the checks of limited wares before booking; and the
// ware plan's matrix of wares by day, week or month that the food-and-beverage plan and the
// ware overview print (ArrangementWarePlan.cpp).
//
// An instance is an editor of one reservation row's extras of one day: LoadData fills
// MasterDataSet, and each post of a master row that is an extra filled in correctly writes
// the line with its links (ArrangementLineEditor.cpp).
#include "Platform/rtl/Component.h"
#include "Units/conference/ArrangementTL.h"

#include <functional>

class TArrangementLineFX;
class TArrangementReservationXTabFX;
class TClientDataSet;
class TDataSet;
class TDbState;

class TArrangementUtilsMX : public TComponent {
public:
    explicit TArrangementUtilsMX(TComponent* AOwner = nullptr);
    ~TArrangementUtilsMX() override;

    using TGenerateArrangement = std::function<void(TGenerateArrangementParams&)>;

    // Updates the arrangement lines of one product period of a room line; sets
    // AParams.ArrangementResult. Runs on AParams.State.
    static void GenerateArrangement(TGenerateArrangementParams& AParams);

    // Puts a generation in place, at start-up before any window opens; an empty one takes
    // it away again.
    static void SetGenerateArrangement(TGenerateArrangement AGenerate);

    // Fills ADataset (made by the caller; nothing without one) with the reservation's lines,
    // indexed by "Date;Time", with their room lines when asked and a Modified column;
    // whatever it held before is dropped first.
    static void GetNewArrLinesForReservationDataset(const TGenerateArrangementParams& AParams, bool AIncludeRoomLines, bool AIncludeExtras,
                                                    TClientDataSet* ADataset);
    // Writes the reservation's room-line and hall-line arrangement lines to the log, when
    // hsEnableArrangementLineLogging is on; reads nothing otherwise.
    static void LogCurrentArrangementLines(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // The persons of the room and hall lines the arrangement line is linked to: rooms times
    // adults and children of each, a sum that both kinds give alike counted once.
    static int GetPersonsOfLinkedLines(TDbState* AState, int AArrangementLineNumber);

    // --- moving lines with the stay. A moved line keeps IsArrLineMoved until
    // ResetArrLinesMoved, and is not moved again before; new dates stay within the
    // reservation's first arrival and last departure.

    // Moves the changed line's packet lines and the users' deletions with it by the days
    // the period moved (only when its length stayed), then keeps the extras in the stay.
    // DoContinue is always set.
    static void MoveArrangementLines(TGenerateArrangementParams& AParams, bool& DoContinue);
    // Shifts the reservation's extras with its active stay and puts any left outside the
    // stay on its first or last day.
    static void MoveExtras(TGenerateArrangementParams& AParams);
    // Every row of the reservation shares one period.
    static bool CanMoveArrangementExtras(const TGenerateArrangementParams& AParams);
    // An extra, or a line linked to exactly one room or hall line.
    static bool CanMoveArrangementLine(int AArrangementLineNumber);
    static bool HasArrangementExtrasInPeriod(const TGenerateArrangementParams& AParams);
    static bool HasArrangementExtrasOutsidePeriod(const TGenerateArrangementParams& AParams);
    // Clears the moved flags of the reservation's (guest's) lines, tried five times, waiting
    // between tries on a lock; never raises, a failure is reported silently.
    static void ResetArrLinesMoved(TDbState* AState, int AReferenceNumber, int AGuestNumber);

    // --- generation and recreation (ArrangementGeneration.cpp). Both entries report every
    // error silently and return normally: the caller's transaction decides what stays.

    // The generation that start-up puts in place for GenerateArrangement: recreation when
    // the change invalidates the room line's lines and the caller allows it, else the
    // database's GenerateArrangementFromNameList (and for the reservation as a whole when
    // the guest's extras fall outside the new stay).
    static void GenerateRoomLineArrangement(TGenerateArrangementParams& AParams);
    // After a change of a hall line (Linenumber): moves its lines, then recreates or runs
    // the database's GenerateArrangement; a scheme-pattern line generates as product -3.
    static void GenerateHallArrangement(TGenerateArrangementParams& AParams);
    static bool CheckForRecreateCondition(const TGenerateArrangementParams& AParams);
    static bool ArrangementRecreateNeeded(const TGenerateArrangementParams& AParams);
    // Throws the reservation's generated lines away, generates them again and carries the
    // users' changes over, under the reservation's recreation lock. False when another
    // recreation held the lock and nothing was done. Errors outside the procedure reach
    // the caller, with the lock row deleted.
    static bool RecreateArrangement(TGenerateArrangementParams& AParams, bool ADoLog, bool AForceRecreate);
    static bool RecreateArrangement(TDbState* AState, int AReferenceNumber, int AGuestNumber, bool ADoLog, bool AForceRecreate);
    // Keeps the users' deletions on the right guests after a name list split the reservation.
    static void UpdateDeletedArrangementLinesForNamelist(TDbState* AState, int AReferenceNumber);
    // The user took department APK_DepartmentNumber off the line ADataset stands on (its
    // Date, PacketItemNumber, WareNumber, PacketItemTime and PacketItemPrice): exactly one
    // such row of the reservation's guest.
    static bool ExistsUserDeletedArrLineDep(TDbState* AState, int AReferenceNumber, int AGuestNumber, TDataSet& ADataset,
                                            int APK_DepartmentNumber);
    static constexpr int RecreateAttempts = 5;
    static constexpr int RecreateWaitMs = 2000;
    // Sleeps AMilliseconds, or runs the wait the tests put in place with SetRetryWait.
    static void RetrySleep(int AMilliseconds);

    // --- the ware plan (ArrangementWarePlan.cpp)

    // Rebuilds ADataset (the caller's; nothing without one) as the matrix of the criteria's
    // period: one row per ware (per department with ASortByDepartments), per recurring
    // occurrence's ware and start time, or per ware-link group, and one column "Day<n>" per
    // period (fixed blocks of 14 in DateIdx with AAlwaysCreateDataFields). The rows stay in
    // the order they were made. Errors of the selects reach the caller, with the dataset's
    // controls enabled again. Always true.
    static bool SelectForArrangementWarePlan(TClientDataSet* ADataset, const TArrangementWarePlanData& AData);
    // Periods in a block of the fixed period columns.
    static constexpr int WarePlanBlockPeriods = 14;
    // The whole periods from AFrom to ATo as the ware plan counts them: days of the day parts,
    // or weeks or months (of 30.4375 days) of the absolute difference, toward zero.
    static int WarePlanPeriodsBetween(TGroupByType AGroupBy, TDateTime AFrom, TDateTime ATo);

    // The wait between tries on a lock; tests put a shorter one in place (empty: the default).
    using TRetryWait = std::function<void(int AMilliseconds)>;
    static void SetRetryWait(TRetryWait AWait);
    static constexpr int ResetAttempts = 5;
    static constexpr int ResetLockWaitMs = 500;

    // --- lines made one by one (ArrangementLineCreate.cpp); each works on the state given,
    // and a line's links are written only once it has its number.

    // Inserts (ArrangementLineNumber below 1, which then gets the new number) or updates the
    // line; keys below 1 are stored as null; then its departments, on insert its reservation
    // link, and the plenum hall.
    static void InsertUpdateArrangementLine(TArrangementLineParams& AParams);
    // Makes the line's departments those of the codes of ADepartmentString (one character
    // each), logging the departments the user took off; nothing for a line below 1 or no codes.
    static void SaveDepartments(TDbState* AXState, int AReferenceNumber, int AGuestNumber, int AArrangementLineNumber,
                                const QString& ADepartmentString, int AHotelNumber);
    // One extra; a start without time of day takes the ware's default time, an end without
    // one the ware's default minutes; a department below 1 is the hotel's auto-charge one.
    static void CreateArrangementExtra(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AHotelNumber, int APieces, int AWareNumber,
                                       const QString& AWareText, const QString& ANote, TDateTime AStartDateTime, TDateTime AEndDateTime,
                                       Currency APrice, int AEXPKDepartment);
    // One extra a day from the start's day to the end's, at the start's time.
    static void CreateArrangementExtrasForPeriod(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AHotelNumber, int APieces,
                                                 int AWareNumber, const QString& AWareText, const QString& ANote, TDateTime AStartDateTime,
                                                 TDateTime AEndDateTime, Currency APrice);
    // A line of the ware on a hall, or on a staff resource (FK_HallNumber).
    static void CreateNewArrangementLine(TDbState* AXState, TDateTime AStartDateTime, TDateTime AEndDateTime, int APieces, int AHallNumber,
                                         int AWareNumber, int AReferenceNumber, int AGuestNumber, int APK_DepartmentNumber, int AHallLineNumber,
                                         bool ASyncronizeHallandArrangementTimes);
    // The extras the product's recurring rules prescribe in the stay; the sum of their prices.
    static Currency AddArrangementExtrasForProductByRule(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AProductNumber,
                                                         TDateTime AArrivalDatetime, TDateTime ADepartureDatetime);
    // A copy of an extra on another day; nothing for a packet line or the line's own day.
    static void CopyArrangementLineToDate(TDbState* AState, int AArrangementLineNumber, TDateTime ANewDate);

    // --- upkeep while a booking is edited (ArrangementLineMaintenance.cpp)

    // False when a hall line tied to the line has postings on its table.
    static bool CanDeleteArrangementLine(TDbState* AState, int AArrangementLineNumber);
    static void DeleteArrangementLineForLineNumber(TDbState* AState, int ALineNumber);
    // Records the line as one a user deleted (the database's LogUserDeletedArrangementLine).
    static void LogUserDeletedArrangementLine(TDbState* AState, int AArrangementLineNumber);
    static void LogUserDeletedArrangementLineDepartment(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AArrangementLineNumber,
                                                        int APK_DepartmentNumber);
    // The charge and extra departments of the reservation's lines, as their settings ask.
    static void RemoveArrangementLineDepartments(TDbState* AState, int AReferenceNumber);
    static void RemoveExDepartments(TDbState* AState, int AReferenceNumber);
    static void RemovePacketChargeDepartments(TDbState* AState, int AReferenceNumber);
    // The reservation's lines on a room line, with their links, in one batch.
    static void RemoveArrangementLinesOnReservation(TDbState* AState, int AReferenceNumber);
    // The hall of the reservation's generated lines on that hall.
    static void RemoveArrLinesHallRef(TDbState* AState, int AReferenceNumber, int AHallNumber);
    // The plenum hall off the lines it was put on.
    static void RemovePlenumHallFromArrLines(TDbState* AState, int AConferenceRoomNumber, int AReferenceNumber, int AGuestNumber);
    // The reservation's one plenum hall on its lines without a hall of their own.
    static void UpdateArrLinesWithPlenumHall(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // The hall line's lines start at AArrivalTime and keep their length.
    static void UpdateArrangementTimes(TDbState* AState, int AHallLineID, TDateTime AArrivalTime, TDateTime ADepartureTime);
    // A change of one line copied to the same line of the listed course reservations, each
    // with a log follow-up.
    static void UpdateArrLineMultiReservations(const TArrangementMultiRes& AParams);
    static bool HasInvalidExDepartments(int AReferenceNumber);
    static bool HasInvalidPacketChargeDepartements(int AReferenceNumber);
    static TDateTime GetMaxArrangementDate(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    static TDateTime GetMinArrangementDate(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // The lines of a table booking's day, "time text" each, joined by line breaks.
    static QString GetArrangementLineText(int AReferenceNumber, int AGuestNumber, TDateTime AStartDatetime, TDateTime AEndDatetime);
    // ";3;7;" for add-ons 3 and 7; empty without any.
    static QString GetArrangementAddOnsForKeyCard(int AReferenceNumber, int AGuestNumber);

    // --- limited wares (ArrangementWareAvailability.cpp)

    // Whether the line fits its ware's rule; AResultText says why not.
    static bool CheckArrLineWareRuleAvailability(TArrangementLineData& AArrangementLine, QString& AResultText, bool AAllowZeroAvailability);
    // Checks the reservation's rule-ware lines and tells the subscribers of
    // ntArrangementNotAvailable; true when all fit or the user may overbook.
    static bool CheckArrLinesWareAvailability(TDbState* AState, int AReferenceNumber, int AGuestNumber, bool AAllowZeroAvailability);
    // The ware's stock would not hold Pcs more in the period.
    static bool WareIsOverBooked(TDateTime AStartDate, TDateTime AEndDate, bool IncludeTentativeInArrReports, int WareNumber, int Pcs,
                                 int ArrLineId, const QString& HotelNumbersCSV);
    // One more line of the ware would pass its maximum number of bookings in the period.
    static bool WareIsOverMaxNumberOfBookings(TDateTime AStartDate, TDateTime AEndDate, bool IncludeTentativeInArrReports, int WareNumber,
                                              int ArrLineId, const QString& HotelNumbersCSV);
    // The access function of the booking area that allows booking past a ware's limit.
    static constexpr int OverbookLimitedWaresFunction = 45;

    // --- the editor (ArrangementLineEditor.cpp)
    int DepartmentNumber() const { return FDepartmentNumber; }
    void SetDepartmentNumber(int Value) { FDepartmentNumber = Value; }
    int GuestNumber() const { return FGuestNumber; }
    void SetGuestNumber(int Value) { FGuestNumber = Value; }
    int HotelNumber() const { return FHotelNumber; }
    void SetHotelNumber(int Value) { FHotelNumber = Value; }
    int Referencenumber() const { return FReferenceNumber; }
    void SetReferencenumber(int Value) { FReferenceNumber = Value; }
    TDateTime ShowDate() const { return FShowDate; }
    void SetShowDate(TDateTime Value) { FShowDate = Value; }
    TArrangementLineFX* MasterDataSet() const { return GetMasterDataSet(); }
    TArrangementLineFX* GetMasterDataSet() const { return FMasterDataSet; }

    // Reads the row's extras of ShowDate into MasterDataSet, reusing the data classes;
    // from then on each post of a master row saves it. Always true.
    bool LoadData(TDbState* AXState);
    void NewLine();
    // Writes the current master row when it is an extra filled in correctly: the line, its
    // reservation link and the ware's service departments of AHotelNumber. A new line's
    // number goes back into the row, so a second post updates it.
    void SaveLine(int AHotelNumber);
    // Deletes the current row's extra with its reservation links; a packet line stays.
    void DeleteLine();
    // Posts the current row without saving it.
    void CalcPrice();
    // A ware text, and ware and group sort numbers both set or both empty.
    bool LineFilledCorrectly();

private:
    // The part of a recreation between the lock and the extras: the working datasets (freed
    // on return), the follow-up note, the procedure and the carry-over.
    static void RecreateWithWorkingDatasets(TGenerateArrangementParams& AParams, bool ADoLog, bool AForceRecreate, bool ANewProcessing);
    // The carry-over of the users' changes after the procedure of a recreation, in memory,
    // when hsEnableNewArrLineProcessing is on (ArrangementLineProcessing.cpp): flags, texts
    // and times, deletions, piece corrections and departments of the old lines come back
    // onto the fresh ones (with AForceRecreate only the texts and times), then empty lines
    // go, the plenum hall is set and the ware rules are checked. Errors reach the caller.
    // The users' flags come from the old lines in the order of their numbers, as their room
    // links are read.
    static void ProcessNewArrangementLines(TClientDataSet& AOldDepartments, TClientDataSet& AOldLines, TGenerateArrangementParams& AParams,
                                           bool AForceRecreate);

    void AfterPost(TDataSet& ADataSet);

    TArrangementLineFX* FArrangementLineFx = nullptr;
    TArrangementReservationXTabFX* FArrangementLineXTabFX = nullptr;
    int FDepartmentNumber = -1;
    int FGuestNumber = 0;
    int FHotelNumber = -1;
    TArrangementLineFX* FMasterDataSet = nullptr;
    int FReferenceNumber = 0;
    TDateTime FShowDate;
};
