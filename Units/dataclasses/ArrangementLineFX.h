#pragma once
// TArrangementLineFX: the data class of table ArrangementLines, the dated programme of a
// reservation: packet items of its rooms and halls, and extras sold on their own.
//
// A packet line hangs on a room line (a row in ArrangementRoomXtab); an extra has none. A
// line belongs to a reservation through ArrangementReservationsXtab: guest number 0 ties it
// to the reservation as a whole, a positive one to that guest row. ArrangementLineDepartmentXTab
// lists its departments and ArrangementReservationConferenceLineXtab ties it to hall lines.
//
// Class operations make their own objects on the state given (the default state for none)
// and free them also when an error passes; database errors reach the caller unchanged but
// where said. Single-line look-ups read a missing line as 0, "" or False. Every table is
// read WITH (NOLOCK); dates are "yyyymmdd" texts, times "hh:nn" texts.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ArrangementLineTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseArrangementLinesFX.h"

class TDataSet;
class TDbState;

// Which kinds of line a reservation (or guest row) has.
enum class TArrangementStatus {
    asNoArr,        // no arrangement lines
    asOnlyPacket,   // only packet lines
    asOnlyExtra,    // only extras
    asBoth,
};

// Which dates of a stay a select covers.
enum class TDateStatus {
    dsBoth,
    dsOnlyArrival,
    dsOnlyDeparture,
};

class TArrangementLineFX : public TBaseArrangementLinesFX {
public:
    using TBaseArrangementLinesFX::TBaseArrangementLinesFX;

    // --- one line
    static bool Exists(TDbState* AState, int AArrangementLineNumber);
    // True also for a line that does not exist (its packet item reads as 0).
    static bool IsArrangementLineExtra(int AArrangementLineNumber);
    static bool IsArrLineMoved(TDbState* AState, int AArrangementLineNumber);
    static int GetArrangementLineHallNumber(TDbState* AState, int AArrangementLineNumber);
    // The line's FK_HallNumber, the resource that serves it.
    static int GetArrangementLineStaffNumber(TDbState* AState, int AArrangementLineNumber);
    static int GetPacketItemNumber(TDbState* AState, int AArrangementLineNumber);
    static int GetPieces(int AArrangementLineNumber);
    static QString GetArrangementLineNote(int AArrangementLineNumber);
    // The note without leading and trailing blanks and control characters.
    static QString NoteGet(int ALineNumber);
    static bool ExistsArrangementLineNote(int AArrangementLineNumber);
    // "number, date, packet item, time, ware text, place text", for log texts.
    static QString GetArrangementlineInfoString(TDbState* AState, int AArrangementLineNumber);
    // True when HallNumber is not Null (0 included).
    static bool ArrangementLineExistsHallNumber(TDbState* AState, int AArrangementLineNumber);
    // True when a hall line tied to the line books hall AHallID.
    static bool ArrangementLineHasHall(int AArrangementLineNumber, int AHallID);
    // An extra placed on a guest row: True with that guest number; otherwise False with 0.
    static bool ManualLinePlacedOnSubReservation(int AArrangementLineNumber, int& aGuestNumber);
    // The number of the reservation's line that matches the record (SelectForGetArrangementLineNumber); -1 for none.
    static int GetArrangementLineNumber(const TArrangementLineData& AParam);

    // --- writes, on the caller's state
    static void SaveArrangementLineNote(TDbState* AState, int AArrangementLineNumber, const QString& ANote);
    static void ClearFK_ChargeDepartment(TDbState* AState, int AArrangementLineNumber);
    static void ClearFK_ExDepartment(TDbState* AState, int AArrangementLineNumber);
    // Clears HallNumber (not FK_HallNumber).
    static void ClearFK_HallNumber(TDbState* AState, int AArrangementLineNumber);
    static void RemoveArrLineHallNumber(TDbState* AState, int AArrangementLineNumber);
    static void ResetArrLinesMoved(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // Rewrites the ware's lines from ASystemDate on unchanged, which renews their last-change
    // stamp. A failure is logged and swallowed: hsMISTotalCalcNeeded is set instead, so that
    // the management totals are recalculated later.
    static void SetLastUpdateDate(TDbState* AState, int aWareNumber, TDateTime ASystemDate);
    // Sets Time and DepartureTime ("hh:nn") of the reservation's (or guest row's) lines of
    // the hall line; on a guest row its packet lines are left alone, as the reservation
    // window shows them on the reservation. aArrDayStarts orders the lines only.
    static void UpdateArrangementLineTimes(TDbState* AXState, const QString& aArrDayStarts, int aReferenceNumber, int aGuestNumber,
                                           int AHallLineNumber, TDateTime AArrivalTime, TDateTime ADepartureTime);
    // The line with its rows in the four link tables; nothing for a number that does not exist.
    static void DeleteArrangementLine(TDbState* AState, int AArrangementLineNumber);
    // The guest row's lines without packet item that hang on a room line, with their
    // reservation and room links.
    static void DeleteAllExtras(TDbState* AState, int aReferenceNumber, int aGuestNumber);

    // --- a whole reservation
    // From the database's ReturnArrangementStatus; a guest number below 0 covers every row.
    static TArrangementStatus Status(int aReferenceNumber, int aGuestNumber);
    // The sum of the extras of the reservation row (of every row for a guest below 0): lines
    // that belong to no room's packet, have a department and a price. A line tied to several
    // rows counts once for each. ASQLServerVersion2016OrNewer asks for the server's legacy
    // plan hint.
    static Currency ExtrasCalculate(int aReferenceNumber, int aGuestNumber, bool ASQLServerVersion2016OrNewer);
    static Currency ExtrasCalculate(int aReferenceNumber, int aGuestNumber);
    static int GetCountForReservation(int AReferenceNumber);
    // The first arrival and the last departure of the reservation's rows up to in house; 0
    // without such rows.
    static TDateTime GetFirstArrivalDateForExtras(TDbState* AState, int aReferenceNumber);
    static TDateTime GetLastDepartureDateForExtras(TDbState* AState, int aReferenceNumber);
    // The extra departments of the reservation that belong to another hotel than its head.
    static int GetInvalidExDepartmentHotelNumbersCount(TDbState* AState, int AReferenceNumber);
    static bool MissingChargeDepartmentsExist(int aReferenceNumber);
    // True when a date holds one packet item (extras: item 0) in more than one reservation
    // link of the reservation.
    static bool ArrangementRecreateNeeded(TDbState* AState, int aReferenceNumber);
    // The text of the reservation row's arrangement lines of a day ("yyyymmdd"), from the
    // database's GetArrangementLineText.
    static QString GetArrangementLineText(int aReferenceNumber, int aGuestNumber, const QString& ADate);
    // The TotalPrice of SelectLetterSum's lines.
    static Currency GetLetterSum(int aReferenceNumber, int aLinkGroupID, TDateTime aDate);

    // --- the database's procedures
    // The reservation's arrangement (or the one line, when not 0) copied from the day of
    // AStartDatetime to the other months, or the week days the caller's text names.
    static void CopyArrangementToMonths(TDbState* AXState, int aReferenceNumber, int AArrangementLineNumber, TDateTime AStartDatetime);
    static void CopyArrangementToWeekDays(TDbState* AXState, int aReferenceNumber, int AArrangementLineNumber, TDateTime AStartDatetime,
                                          const QString& AWeekDayString);
    // The reservation's packet lines without charge department get APK_Department.
    static void UpdateMissingPCDepartments(int aReferenceNumber, int APK_Department, TDbState* AXState);
    // The reservation's environment fee, stored by the database as an arrangement line.
    static void SaveEnvironmentFeeToArrangementLine(TDbState* AXState, int aReferenceNumber);
    // Whether the database has the procedure ArrangementCalcLinkedWares.
    static bool SP_ArrangementCalcLinkedWaresExists();

    // --- selects the caller opens (built: the statement is made at once)
    // One value: the number of the reservation's lines, every guest.
    void SelectCountForReservation(int AReferenceNumber);
    // FK_ExDepartment, HotelNumber of the reservation's extras whose department belongs to
    // another hotel than the reservation's head.
    void SelectForInvalidExDepartmentHotelNumbers(int AReferenceNumber);
    // Built: ArrangementLineNumber, Date, TotalPrice of the reservation's lines of the ware
    // link group on the day, leaving out extras of guest rows, lines outside the stay and
    // lines of an internal department.
    void SelectLetterSum(int aReferenceNumber, int aLinkGroupID, TDateTime aDate);
    // ArrangementLineNumber of the lines of the record's reservation and guest with its
    // Date, PacketItemTime, WareNumber and Price.
    void SelectForGetArrangementLineNumber(const TArrangementLineData& AParams);

    // --- the reservation window and the engine
    // The lines of the reservation (aGuestNumber below 1, packet lines included) or of the
    // guest row with its pieces as SpecPieces; a guest row hides the reservation's packet
    // lines unless aShowPacketArrangementOnSubres. aDate 0 is every date. OrderCol puts
    // times before aArrDayStarts ("hh:nn") after the day's others.
    void SelectForReservation(int aReferenceNumber, int aGuestNumber, const QString& aArrDayStarts, TDateTime aDate,
                              bool aShowPacketArrangementOnSubres);
    // The packet lines of the reservation, of the guest row only when aGuestNumber > 0.
    void SelectForReservationCopy(int aReferenceNumber, int aGuestNumber);
    // The reservation row's lines without packet item, for a copy of the reservation.
    void SelectArrExtrasLinesForReservationCopy(int aReferenceNumber, int aGuestNumber);
    // The row's extras dated from AFromDate to AToDate, both included.
    void SelectArrExtrasLinesForPeriod(int aReferenceNumber, int aGuestNumber, TDateTime AFromDate, TDateTime AToDate);
    // The row's extras dated before AFromDate or after AToDate.
    void SelectArrExtrasLinesOutsidePeriod(int aReferenceNumber, int aGuestNumber, TDateTime AFromDate, TDateTime AToDate);
    // Every column of the row's lines without packet item, by date.
    void SelectArrExtrasForReferenceNumberGuestNumber(int aReferenceNumber, int aGuestNumber);
    // One row: FirstDate, LastDate of those lines.
    void SelectArrExtrasMinMaxDateForReferenceNumberGuestNumber(int aReferenceNumber, int aGuestNumber);
    // The row's lines on room line ALineNumber with its LineNumber.
    void SelectArrPacketlinesForReferenceNumberGuestNumber(int aReferenceNumber, int aGuestNumber, int ALineNumber, bool ASortDescending);
    // The row's lines with their link, ware and WareGroupSortNumber; a date of 0 bounds
    // nothing; packet lines only with AShowPacketLines.
    void SelectForArrangementExtrasAllDays(int aReferenceNumber, int aGuestNumber, TDateTime aStartDate, TDateTime aEndDate,
                                           bool AShowPacketLines);
    // The row's packet lines' notes and places.
    void SelectForArrLineNotesCopy(int aReferenceNumber, int aGuestNumber);
    // Built: the distinct dates of the reservation's lines (every line for 0).
    void SelectDate(int aReferenceNumber);
    // The key-card add-ons of the wares of the row's lines.
    void SelectAddons(int aReferenceNumber, int aGuestNumber);
    // The row's lines dated on the day of AStartDatetime, by time (AEndDatetime is not read).
    void SelectForTablebookingPlan(int aReferenceNumber, int aGuestNumber, TDateTime AStartDatetime, TDateTime AEndDatetime);

    // The guest row's extras, of the reservation when aReferenceNumber > 0, bounded by the
    // dates above 0, of the ware group when above 0; with their departments as names
    // (Departments) and keys (PKDepartments).
    void SelectForExtras(int aReferenceNumber, int aGuestNumber, TDateTime aStartDate, TDateTime aEndDate, int aWareGroupNumber);
    // One value: the number of those extras over every date.
    void SelectForCountExtras(int aReferenceNumber, int aGuestNumber, int aWareGroupNumber);
    // Built: the lines one department's cashier charges on aDate, by the day order value:
    // lines of the wares the department books on its tables (dtTableBooking) and packet
    // lines linked to it; aPK_DepartmentNumber below 0 sets no department condition.
    void SelectForArrangementCashier(int aReferenceNumber, int aGuestNumber, TDateTime aDate, int aPK_DepartmentNumber);

    // The row's lines with an extra department, of department aPKDepartment when above 0
    // (linked or as extra department), on aDate ("yyyymmdd") unless empty; by date and day
    // order.
    void SelectWithDepartment(int aReferenceNumber, int aGuestNumber, int aPKDepartment, const QString& aDate);
    // ExtrasCalculate's lines of the reservation row summed per date: TotalPrice, Date.
    void SelectExtrasPerDate(int aReferenceNumber, int aGuestNumber);
    // The same sums for every row of the reservations in AReferenceNumberCSV at once:
    // ReferenceNumber, GuestNumber, Date, TotalPrice. A list that is not whole numbers
    // raises EConvertError.
    void SelectExtrasPerDateOfReservations(const QString& AReferenceNumberCSV);

    // The lines on the record's sub-reservations (RefNosToChangeCSV, under MainCourseRefno)
    // that match its source line on date and ware, time and price (or packet item);
    // with FK_ReferenceNumberSub. Adds to the SELECT text. A list that is not whole numbers
    // raises EConvertError.
    void SelectForArrangementMultiResChange(const TArrangementMultiRes& AParams);

    // The row's lines (without packet item unless AIncludeFromPackage) with the guest row's
    // CurrencyCode; aOnlyForOTA keeps wares of a category with an OTA type and adds its
    // OTACode, OTAType, the ware's Note and the extra department's AutoCharge.
    void SelectOnlyExtras(int aReferenceNumber, int aGuestNumber, bool aOnlyForOTA, bool AIncludeFromPackage);

    // --- lines across reservations for plans and reports (ArrangementLinePlanSelects.cpp).
    // Every list argument is a comma list of whole numbers; other text raises EConvertError.
    // A hotel list of "-4", like an empty one, is every hotel. Times of day are compared as
    // "hh:nn" texts whatever the workstation's time format.

    // The booked lines of a period, for the overbooking tests: Date, Time, DepartureTime,
    // Pieces, WareNumber, ReferenceNumber, WareGroupNumber, WareLinkNumber, Payment. A start
    // with a time of day keeps the lines that overlap the window to the end's time, and
    // those without end time unless DepartureTimeRequired. Rows cancelled or no-show never,
    // out of house only with aIncludeOutOfHouse, tentative only with
    // IncludeTentativeInArrReports. Items are wares, or ware groups with UseWareGroups, where
    // positive WareTypes (ware types) take their place. aReferenceNumber above 0 keeps that
    // reservation, or with aSearchMainCourseReference its sub-reservations.
    void OpenBetweenDates(TDateTime aStartDate, TDateTime aEndDate, bool IncludeTentativeInArrReports, bool UseWareGroups,
                          const QString& Items, const QString& HotelNumbersCSV, const QString& WareTypes, bool DepartureTimeRequired,
                          bool aIncludeOutOfHouse, int aReferenceNumber, bool aSearchMainCourseReference);
    // The linked-ware plan that the database's ArrangementCalcLinkedWares computes, as one
    // EXEC text (the WHERE text cleared).
    void OpenBetweenDatesSP(TDateTime aStartDate, TDateTime aEndDate, int aHotelNumber, bool aUseTimeFields, TWarePlanSearchType ASearchType,
                            const QString& ASearchReferenceNumberCSV);
    // The banquet plan: OpenBetweenDates's lines of the reservation statuses AStatuses, lines
    // without end time always in the window.
    void SelectForBanketPlan(TDateTime AStartDate, TDateTime AEndDate, const QString& AStatuses, bool AUseWareGroups, const QString& AItems,
                             const QString& AHotelNumbersCSV, const QString& AWareTypes, int AReferenceNumber, bool ASearchMainCourseReference);
    // The lines of wares in link groups for the food-and-beverage report, one row per line
    // and guest link: ReservationType, ReferenceNumber, Date, WareLinkNumber (the group's
    // sort number), ArrangementLineNumber, Pieces, ArrivalDate, GuestNumber (0 on a packet
    // line), PacketLine, WareLinkGroupId. Empty lists set no condition.
    void SelectForFBReport(TDateTime AFromDate, TDateTime AToDate, const QString& aHotelNumbersStr, const QString& aReservationStatusStr,
                           const QString& aRoomNumberCSV, const QString& AWareLinkGroupCSV);
    // Built: the ware plan of the period, by date, ware group and ware. aWareStr leaves
    // wares out; the other lists keep theirs. aUseTime keeps the lines that overlap
    // aFromTime to aToTime (a ToTime of 00:00 is the day's end) and those without end time.
    // aSortByDepartment adds the line's departments (with AShowOnlyOncePerDepartment only its
    // first by sort number); lines without department only with
    // aIncludeLinesWithOutDepartment. ASearchType searches the reservations of the list, or
    // the sub-reservations of the main reservations in it.
    void SelectForWarePlan(const QString& aWareTypeStr, const QString& aHotelNumberStr, const QString& aDepartmentStr, const QString& aWareGrpStr,
                           const QString& aWareStr, TDateTime aFromTime, TDateTime aToTime, const QString& aReservationStatusCSV, bool aUseTime,
                           bool aIncludeLinesWithOutDepartment, bool aSortByDepartment, TReservationTypeSet aReservationTypeSet,
                           TDateTime aStartDate, TDateTime aEndDate, bool aShowArrTime, bool AExludeWareLinkGroups,
                           bool AShowOnlyOncePerDepartment, TWarePlanSearchType ASearchType, const QString& ASearchReferenceNumberCSV);
    // Built: what room service brings to the rooms, one row per line and guest row. The
    // ware group and ware lists leave theirs out. aArrStatus picks the kind of line and
    // bounds the dates (asNoArr: every date); aDateStatus keeps the arrival or departure
    // day. aOrderBySQL must be one of RoomServiceOrderBy's texts; another raises
    // EConvertError.
    void SelectForRoomService(const QString& aHotelNumbers, TDateTime AFromDate, TDateTime AToDate, const QString& aDepartmentStr,
                              const QString& aWareGrpStr, const QString& aWareNumberStr, TReservationTypeSet aReservationTypeSet,
                              TArrangementStatus aArrStatus, bool aIncludeNoRoomNumber, TDateStatus aDateStatus, const QString& aOrderBySQL,
                              bool aShowRoomName, bool aIncludeOnlyBed, bool aIncludeOnlyRoom, bool aShowRoomBed);
    // Whether AOrderBy is an order the room-service list is sorted by: "ORDER BY", then
    // optionally the date and the hotel, then one sort column.
    static bool IsRoomServiceOrderBy(const QString& AOrderBy);
    // Built: the ware statistics that the database's WareStatReport returns.
    void SelectForWareStatReport(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate);

    // --- letters and tickets (ArrangementLineLetters.cpp)
    // Built: the lines of the reservation's confirmation letter (of every reservation for
    // aReferenceNumber 0), in the texts of country aCountry where translated (none below 1),
    // with their VAT, the hall, the day order value and, when hsLetterSumWareLinkGroup
    // lists link groups, LINKGROUPID and LINKGROUPNAME. Guest 0 (or an internal course's
    // letter) leaves out extras placed on guest rows unless hsSubResExtraOnMainRes; lines
    // outside the stay and of an internal department are left out. A link-group setting
    // that is not whole numbers raises EConvertError.
    void SelectLetterExtended(int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber, int aCountry);
    // Built and prepared: the lines of the reservation and guest row whose ware prints a
    // ticket, by start, with the hotel's ticket template. The caller sets ReferenceNumber,
    // GuestNumber, LocaleId (the country of the texts) and ArrivalDate (the first start
    // taken; Null, as they start, for every line) before it opens.
    void Select4Ticket();
    // The current ticket row into the same-named fields of ADataset (in edit or insert),
    // PrintedDate now. Raises when no ticket row is current.
    void CopyTicket2ReportDataset(TDataSet& ADataset);

    // Exact locates in the open result; False when it is not open. Date and Time as text.
    bool Find(int AGroupSortNumber, int AWareSortNumber);
    bool Find(int AGroupSortNumber, int AWareSortNumber, const QString& ADate);
    bool Find(int AGroupSortNumber, int AWareSortNumber, const QString& ADate, Currency APrice);
    bool Find(int AGroupSortNumber, int AWareSortNumber, const QString& ADate, const QString& ATime, Currency APrice);

    // Selects per ware-link group of the comma list the earliest Time and latest
    // DepartureTime of the arrangement lines of the reservations (comma list) on the day:
    // WareLinkNumber, Time, DepartureTime. A guest number below 0 is every guest. Either
    // list that is not whole numbers raises EConvertError. The caller opens.
    void SelectForWareLinkGroupTime(const QString& AReferenceNumberCSV, int AGuestNumber, TDateTime ADay, const QString& AWareLinkGroupCSV);
    // The same per reservation of the list and day, every day and guest: ReferenceNumber, Date,
    // WareLinkNumber, Time, DepartureTime. A list reads its reservations' times with it once
    // instead of once per line and day; without a day the library reads the lines by their
    // reservations.
    void SelectForWareLinkGroupTimes(const QString& AReferenceNumberCSV, const QString& AWareLinkGroupCSV);

    // The day order value (VelkadoDateTimeOrder) of the date and time columns given, against
    // the day start bound as DayStartsParam.
    static QString DayOrderValue(const QString& ADate, const QString& ATime);
    static const QString DayStartsParam;
    // Builds the statement and binds the text parameter AName.
    void BindText(const QString& AName, const QString& AValue);

private:
    // The conditions the letters share, on lines ALine linked by ALink.
    static QString NotAGuestExtra(const QString& ALine);
    static QString WithinPeriod(const QString& ALink, const QString& ALine);
    static QString NotInternal(const QString& ALine);
    void SelectExtrasDated(const char* AMethod, int aReferenceNumber, int aGuestNumber, const QString& ADateCondition);
    void ExtrasFrom(int aReferenceNumber, int aGuestNumber, TDateTime aStartDate, TDateTime aEndDate, int aWareGroupNumber);
    bool LocateOpen(const QString& AFields, const QList<Variant>& AValues);
    // The link-group times' select of a day (ADayCondition) or of every day, per reservation
    // and day when asked.
    void AddWareLinkGroupTimeSelect(const QString& AReferenceNumberCSV, int AGuestNumber, const QString& AWareLinkGroupCSV,
                                    bool APerReservationAndDay, const QString& ADayCondition);
};
