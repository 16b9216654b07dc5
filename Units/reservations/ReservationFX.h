#pragma once
// TReservationFX: the data class of table Reservations, one row per guest of a reservation
// (guest 0 is the reservation's main row), and the named reservation queries of the
// reports, the statistics, report automation and the other data classes.
//
// Three kinds of operation:
// - selects write their statement into the instance and never open it; the caller may set
//   column values through Properties (conditions of the statement, or the parameters of a
//   statement already prepared), opens the instance or its client dataset and reads the
//   rows. A select that only adds filter lines ("AND ...") combines with the select part the
//   instance has.
// - class functions answer one question, or make one change, on an instance or query of
//   their own, freed also on an exception: reads on the default state unless a state is
//   given, writes on the caller's state and in its transaction.
// - the properties of the current row: its stay (Arrival, Departure, the four periods) and
//   the cached counts.
//
// Number lists that callers hand in as text go into statements as text: they are read as
// whole numbers first, and anything else raises EConvertError before the instance changes.
//
//     TReservationFX fx;
//     fx.SelectByHotel(1);
//     fx.SelectByDepartureDate(from, to);
//     for (fx.Open(); !fx.Eof(); fx.Next()) ... fx.Properties->GuestNumber() ...
//
// On the embedded engine every connection state of one thread shares the thread's
// transaction: the out-of-order procedure that UpdateArrivalAndDepartureDate runs on the
// default state therefore works inside a transaction the caller holds on another state of
// the same thread, and goes with its commit or roll-back.
//
// The families of selects are written in files of their own: letters, GDPR mails and name
// lists (ReservationLetterSelects.cpp), report and procedure selects
// (ReservationReportSelects.cpp), linked guests and room lines
// (ReservationLinkedSelects.cpp), facts and counts (ReservationFacts.cpp), updates, toggles,
// clean-ups and number ranges (ReservationUpdates.cpp), billing (ReservationFolioSelects.cpp,
// ReservationInvoiceViews.cpp), a customer's stays (ReservationCustomerStays.cpp),
// automatic check-in and check-out (ReservationAutoCheckInOut.cpp), prices and rates
// (ReservationPrices.cpp), checks and look-ups (ReservationChecks.cpp), and copies, status
// filters and look-up columns (ReservationCopy.cpp).
#include "Units/foundation/AttachmentTL.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/ExternalReferenceTL.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/MultiPurposeTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseReservationsFX.h"

#include <QString>
#include <memory>

class TBaseReservationNotesFX;
class TDataSet;
class TSearchReservationCriteria;
class TStringList;

// The outcome of Deallocate: the database's ErrorLevel plus one.
enum class TDeallocateStatus {
    deWasNotAllocated,
    deNoErrors,
    deRoomIsIO,
    deReservationLocked,
    deUnknownError,
    deCannotDeallocate,
    deOccupiedFailed
};

// Why a toggle failed: trkLock when another connection held the row past the lock time-out.
enum class TToggleRoomKeyStatus { trkNoErrors, trkUnknownErrror, trkLock };

// The meal flags of Reservations.BedAndBreakfast: meal n is bit 2^n.
enum class TBedAndBreakfast { bbBreakfast, bbLunch, bbDinner };

// Which rows SelectLetterExtended gives: those of the caller's filter lines, or the rows due
// for an automatic mail per reservation (main rows) or per guest row.
enum class TAutoMailMode { ammNone, ammMain, ammSub };

// Status sets as the ordinals of their members in rising order, joined by "," (bracketed
// with ABrackets); empty for the empty set. StatusSetToTextExNone never lists rsNone;
// StatusSetToInList is always bracketed when not empty.
QString StatusSetToText(const TReservationStatusSet& ASet, bool ABrackets);
QString StatusSetToTextExNone(const TReservationStatusSet& ASet, bool ABrackets);
QString StatusSetToInList(const TReservationStatusSet& ASet);

class TReservationFX : public TBaseReservationsFX {
public:
    explicit TReservationFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TReservationFX() override;

    // --- the chosen rows of SelectChosenReservations, in the caller's order, duplicates kept
    // Empties the list, making it on the first call.
    void ClearChosenReservations();
    void AddChosenReservation(int aReferenceNumber, int aGuestNumber);
    // The chosen guest rows (guest number above 0).
    int ChosenResCountSubRes() const;

    // --- the current row
    // The text of note page AIndex (1 to 3) of the current row; the reservation's notes are
    // read once per reservation. Raises ERangeError "Invalid range (1-3)." for another page.
    QString GetNotes(int Index);
    // With vpiVoucher, on an open instance whose current row has a voucher, the ware text
    // gains a blank and the voucher.
    void DecorateVoucher(QString& AWareText, TVoucherPaymentInfo AVoucherPaymentInfo);

    // The stay of the current row: dates "yyyymmdd" and times "hh:nn" read together. Setting
    // Departure also clears Day2, Day3 and Day4 whose period would start after it.
    TDateTime Arrival();
    void SetArrival(TDateTime Value);
    TDateTime Departure();
    void SetDeparture(TDateTime Value);
    // Whole days between the dates; setting it moves DepartureDate from a known arrival date
    // (the departure time stays).
    int NumberOfDays();
    void SetNumberOfDays(int Value);
    // Period n runs from Arrivaln to Departuren; a period ends where the next begins.
    TDateTime Arrival1() { return Arrival(); }
    TDateTime Arrival2();
    TDateTime Arrival3();
    TDateTime Arrival4();
    TDateTime Departure1();
    TDateTime Departure2();
    TDateTime Departure3();
    TDateTime Departure4() { return Departure(); }

    // --- core selects
    // The keys of every row of the hotel's reservations.
    void SelectByHotel(int aHotelNumber);
    // Rows departing in [AFromDate, AToDate] (filter line).
    void SelectByDepartureDate(TDateTime AFromDate, TDateTime AToDate);
    // One row ResCount: the rows matching the set values that have an arrival date. Built at
    // once.
    void SelectCount();
    // The latest departure of the reservation's rows, one unnamed column.
    void SelectLastDepartureDate(int aReferenceNumber);
    // Rows of the market segments (filter line; an empty list adds nothing).
    void SelectBySegmentNumberCSV(const QString& ASegmentNumberCSV);
    // The rows of a status in a room (parameters Status, RoomNo, HotelCustomerNumber; -1 or
    // Null for every hotel) with the guest's name. Built at once.
    void SelectByStatusAndRoomNumber();

    // --- letters and GDPR mails
    void SelectLetterExtended(int aHotelCustomerNumber, int aCountry, TAutoMailMode aAutoMal, TDateTime aIntervalStart,
                              TDateTime aIntervalEnd);
    void SelectLetterExtAddressType();
    // The rows of SelectLetterExtAddressType in the chosen list; raises when it is empty.
    void SelectChosenReservations();
    void SelectMainReservationsForGDPRMail(int aHotelNumber, int aPeriodLength);
    void SelectSubReservationsForGDPRMail(int aHotelNumber, int aPeriodLength);

    // --- name lists and check-in
    // Main rows not checked in while a guest row of the reservation is (every reservation
    // for 0 or less).
    void SelectMissingMainResCheckin(int AReferenceNumber);
    void SelectMissingNameListArrival(TDateTime ADate, int aHotelCustomerNumber);
    void SelectMissingNameListCreate(TDateTime ADate, int aHotelCustomerNumber, int ADaysBeforeArrival);
    // More than one row.
    static bool isNameListCreated(int aReferenceNumber);
    // Neither a room line nor a hall line that is not a table booking.
    static bool IsOnlyTableBooking(int aReferenceNumber);

    // --- stay dates, credit and prices
    // Runs "UpdateArrivalAndDeparture2" on aState, then the out-of-order procedure on the
    // default state for MoveFromRoom and then for MoveToRoom (0 = none).
    static void UpdateArrivalAndDepartureDate(TDbState* aState, int aReferenceNumber, int aGuestNumber, int MoveFromRoom,
                                              int MoveToRoom);
    // Applies the client dataset's pending changes first; a reference below 1 means the
    // current row.
    void UpdateArrivalAndDepartureDate(int aReferenceNumber, int aGuestNumber);
    // "UpdateArrivalAndDepartureGroup" through the process's one procedure object, moved to
    // this instance's state.
    void UpdateArrivalAndDepartureGroup(int aReferenceNumber);
    static bool UpdateCreditMax(TDbState* aState, int aReferenceNumber, int aGuestNumber, double ACreditMax);
    void RecalculateAndUpdatePriceForReservation(int aReferenceNumber, int aGuestNumber);

    // --- report selects
    void SelectForLeads(TDateTime AStartDate, TDateTime AEndDate, int aHotelNumber, TReportOwnerReservation AOwnerExcluded,
                        const QString& ARoomTypeCSV);
    void SelectForLeadTimeReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumberCSV,
                                 const QString& AReservationTypeCSV, const QString& AReservationStatusCSV,
                                 const QString& ASegmentNumberCSV, const QString& APurposeNumberCSV, const QString& APOSCSV,
                                 const QString& AGuestTypeCSV, bool APerArrivalDate, int ATotalPerType, int AGroupByType,
                                 const QString& ACountryCSV);
    // The dates are "yyyymmdd" texts.
    void SelectForArrangementReport(const QString& aFromDate, const QString& aToDate);
    void SelectForTurnAwayReport(const QString& aHotelNumbersSelectedCSV, const QString& ATypeListCSV, TDateTime aFromDate,
                                 TDateTime aToDate, TReportOwnerReservation Aror, const QString& ATurnawayReasonCSV);
    void SelectForReportSalesStatPro(const QString& aFromDate, const QString& aToDate, const QString& aHotelNumberCSV,
                                     const QString& AReservationTypeCSV, const QString& AReservationStatusCSV,
                                     const QString& ACustomerNumberCSV, bool APerArrivalDate, Currency AVATFactor,
                                     const QString& AArr24HoursStarts, const QString& ACampaignCodeCSV,
                                     const QString& ACountryCSV, const QString& AZipCodeFrom, const QString& AZipCodeTo,
                                     bool AShowExtra, const QString& ASegmentNumberCSV, const QString& APOSNumberCSV);
    void SelectForPersonnelSalesReport(const QString& aFromDate, const QString& aToDate, const QString& aHotelNumberCSV,
                                       const QString& AReservationTypeCSV, const QString& AReservationStatusCSV,
                                       const QString& AUserIdNumberCSV, bool APerArrivalDate, Currency AVATFactor,
                                       const QString& ACampaignCodeCSV, const QString& AAddressTypeCSV, int AMinRooms,
                                       int AMaxRooms, const QString& ACustomerNumberCSV);
    void SelectForItineraryReport(TDateTime aFromDate, TDateTime aToDate, const QString& aHotelNumberCSV,
                                  const QString& AReservationTypeCSV, const QString& AReservationStatusCSV,
                                  bool AIncludeAllocated);
    // The rows linked to a room line with the guest's name, main row first.
    void SelectForLineNumber(int ALineNumber);
    // What a course certificate selects is not settled: the select part is the bare comment
    // and SELECT, the arguments unused.
    void SelectForCourseCertificate(int aReferenceNumber, int aGuestNumber);

    // --- owner, hotel-manager and nationality procedures
    void SelectOwnerReservations(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AReservationStatusStr,
                                 const QString& ARoomNumberStr, int aHotelNumber, bool AOnlyOwnerStay);
    void OwnerReportReservationsTimeShare(TDateTime AStartDateTime, TDateTime AEndDateTime,
                                          const QString& AReservationStatusStr, const QString& ARoomNumberStr,
                                          int aHotelNumber);
    void SelectHotelManagerReservations(const QString& ARunDate, const QString& aHotelNumberStr, bool AIncludeDaymeeting,
                                        bool AInclVat, bool AInclPackage, TReportOwnerReservation AReportOwnerReservation,
                                        bool AInclNUL, bool AInclEmpty, Currency AAdditionlTo, int AWorkHour,
                                        bool APerRoomBed, bool AIncludeProvision);
    void SelectHotelManagerNumberOfRooms(const QString& ARunDate, const QString& AYear, const QString& AMonth,
                                         const QString& aHotelNumberStr, int ARunType, bool ATotal, bool ARemaining,
                                         TReportOwnerReservation AReportOwnerReservation, bool AInclNUL, bool AInclEmpty);
    void InhouseAfterNation(const QString& aFromDate, const QString& aToDate, const QString& AStatusString,
                            const QString& ATypeString, const QString& aHotelNumbers);

    // --- linked guests, room lines and name lists
    // A guest below 0 means every row (guest rows only with AOnlySubReservations).
    void SelectLinkedInfo(int aReferenceNumber, int aGuestNumber, bool AOnlySubReservations);
    // Adds the client dataset's hidden columns LineNumber and MarkedForZt (to mark rows).
    void SelectWithLineNumber(int aReferenceNumber, int aHotelNumber);
    void SelectWithRoomType(int aReferenceNumber, int aGuestNumber);
    void SelectBookedGuestList();
    void SelectNLHallGuests(int aReferenceNumber);
    void SelectNoNamelist();
    void SelectIsNamelistNeeded(int aReferenceNumber);
    void SelectNontransferedReservations(const TReservationStatusSet& AStatusSet);
    void SelectForLastUpdDateStampUpdate(const QString& AProductNumberCSV, TDateTime ASystemDate, bool AUsePriceOverwritten);

    // --- billing (ReservationFolioSelects.cpp); the caller sets ReferenceNumber and
    // GuestNumber, then opens
    // The payment columns of a guest row and of its main row, the guest's row first.
    void Select4Folio();
    // A guest row with its guest address, the address's attention name (else its contact
    // person's name) and the row's room.
    void Select4Receipt();
    // The advance-deposit report: the rows arriving from AFromDate to AToDate in the hotels of
    // AHotelNumbersCSV (a main row by its room line's arrival), with the guest's full name, the
    // channel's confirmation and leg, the balance on the deposit wares of AAdvDepositWaresCSV
    // and the deposit difference. The status and type texts do not restrict the rows. Both
    // number lists must be whole numbers; other text raises.
    void SetupForAdvDepositReport(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumbersCSV, const QString& AStatusCSV,
                                  const QString& ATypeCSV, const QString& AAdvDepositWaresCSV);
    // What a folio needs of its reservation: the guest row set as GuestNumber before this
    // call (0: only the main row) and its main row, the guest row first, with the hotel,
    // the room-line count, the course links, the early-checkout type and the room; with a
    // guest row also the in-house guest sharing its room line and departure day.
    void SelectForFolio();
    // On an instance opened with SelectForFolio: the current row is the main reservation of
    // a course (linked to itself and to others) and aGuestNumber is 0.
    bool IsCourseMainReservation(int aGuestNumber);
    // The row's total price with the cancellation fee: plus CancellationPercent percent when
    // the fee ware is priced in percent, else less CancellationPercent as an amount.
    // Parameters set; the caller opens.
    void SelectReservationTotalPrice(int aReferenceNumber, int aGuestNumber);
    // Every room-line and hall stay of the reservations that name the customer in that role
    // (ReservationCustomerStays.cpp).
    void SelectForCustomer(int aCustomer, TChosenType aCustomerType);
    // The invoice view (ReservationInvoiceViews.cpp): aHotelNumber below 0 for every hotel;
    // aState 1 any departure, 2 departing on the hotel days AStartDate to AEndDate, 3
    // departed up to hotel day AStartDate (a hotel day starts at Arr24HoursStarts). The
    // status set must not be empty. Main rows of room reservations with guest rows:
    void SelectInvoiceViewMain(int aHotelNumber, const TReservationStatusSet& AReservationStatusSet, int aState,
                               TDateTime AStartDate, TDateTime AEndDate, bool LBalance);
    // Rows with hall bookings, or with ATable those that book restaurant tables and nothing
    // else:
    void SelectInvoiceViewHallTable(int aHotelNumber, int aHotelCustomerNumber, const TReservationStatusSet& AReservationStatusSet,
                                    int aState, TDateTime AStartDate, TDateTime AEndDate, bool ATable, bool LBalance);

    // --- automatic check-in and check-out (ReservationAutoCheckInOut.cpp): ReferenceNumber
    // and GuestNumber of the rows due. A hotel customer number of 0 or below means every hotel.
    // APaymentMethods: "-1" with AFindNotPaid for the rows owing money whose payment method is
    // not exempt from the balance check, else a list of whole numbers (other text raises), or
    // empty.
    void SelectAutoCheckinReservations(TDateTime AArrivalDate, int aHotelCustomerNumber, bool AFindNotPaid,
                                       int ADaysBeforeArrival, const QString& APaymentMethods);
    // In-house rows departing on ADepartureDate (up to ADepartureTime when above 0, and any
    // time on the ADaysBack days before), of the reservation types of the hotel's setting.
    void SelectAutoCheckoutReservations(TDateTime ADepartureDate, int AHotelCustomerNumber, TDateTime ADepartureTime,
                                        int ADaysBack, int ANumberOfHours);

    // --- the reservation search (ReservationQuerySearch.cpp)
    // The search window's statement: one row per guest row and room line that match the
    // criteria, with the columns AVisibleFields names (each between semicolons; an empty
    // text names every column). The field definitions follow the statement; the caller
    // opens. A room without an in-house status adds rsInhouse to the criteria's statuses. A
    // reference list whose items are no "reservation/guest" numbers raises EConvertError.
    void SelectSearchResult(TSearchReservationCriteria& ACriteria, const QString& AVisibleFields);

    // --- channel, multi-purpose plan, pre-charge and partner selects
    // (ReservationChannelSelects.cpp, ReservationPlanSelects.cpp,
    // ReservationPreChargeSelects.cpp, ReservationPartnerSelects.cpp). Number lists must be
    // whole numbers; other text raises before the instance changes.
    // The channel facts of a row per room-line link (a main row by each room line's stay).
    void SelectForOTA(int aReferenceNumber, int aGuestNumber);
    // The same of the reservation's rows by their own stay; 0 or less: every line, every row.
    void SelectForOTAGuest(int aReferenceNumber, int ARoomLineNumber, int aGuestNumber);
    // The same per hall line of the row; a hall line without guest belongs to the main row.
    void SelectForOTAHall(int AReferenceNumber, int AGuestNumber);
    // The rows of the period (a whole part of -1 leaves an end open) that share no room line
    // with a row holding a channel reference of AExtRefQualifier (every row with
    // AIgnoreExtRef). AOrderBy must be an ORDER BY of column references; other text raises.
    void SelectForNoCRSConfirmation(TDateTime aFromDate, TDateTime aToDate, const QString& AReservationTypeCSV,
                                    const QString& AReservationStatusCSV, const QString& aHotelNumberCSV, const QString& AOrderBy,
                                    TExternalRefQualifier AExtRefQualifier, bool AIgnoreExtRef);
    // The rows arriving up to aToDate, not yet in house, that the channel has cancelled.
    void SelectForRebookCRSCancelledRes(TDateTime aToDate, const QString& aHotelNumberCSV);
    // The front desk's plan: one row per reservation row and room line.
    void SelectForMultiPurposePlan(const TSelectMultiPurposeParams& AParams);
    // The rows due for a pre-charge: arriving that day; booked ADaysAfterCreate days before
    // the system date and arriving ADaysBeforeArrival days after it or later; and the rows
    // billed in advance by their automatic invoice setting, one row or arriving that day.
    // Empty lists and a hotel customer of 0 or less filter nothing.
    void SelectForPreCharge(TDateTime AArrivalDate, const QString& AResTypeCSV, const QString& AResStatusCSV, int aHotelCustomerNumber);
    void SelectForPreChargeCreate(int ADaysAfterCreate, const QString& AResTypeCSV, const QString& AResStatusCSV,
                                  int aHotelCustomerNumber, int ADaysBeforeArrival);
    void SelectForPreChargeLongStay(int AReferenceNumber, int AGuestNumber);
    void SelectForPreChargeLongStay(TDateTime AArrivalDate, const QString& AResTypeCSV, const QString& AResStatusCSV,
                                    int AHotelCustomerNumber);
    // The rows staying over the night that begins on AArrivalDate, with their hotel.
    void SelectForApcoa(TDateTime AArrivalDate, const QString& AReservationStatusCSV, const QString& aHotelNumberCSV);
    // The hotel's main rows arriving in the period, or (without AUseParameters) in house on
    // the system date.
    void SelectForPronestorSync(int aHotelNumber, TDateTime aFromDate, TDateTime aToDate, bool AUseParameters);
    // One row per room line of the row, for the door-lock and key-card systems.
    void SelectForRoger(int aReferenceNumber, int aGuestNumber);
    void SelectForKeyCard(int AReferenceNumber, int AGuestNumber);
    // The guests departing in the period (day uses overlapping it), 'DK' first.
    void SelectForLoyaltyInsight(const QString& AHotelNumberCSV, TDateTime AFromDate, TDateTime AToDate);
    // The export procedures, prepared with their parameters set; dates lose their time.
    void SelectForTavelo(int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate);
    void SelectForTavelo2(int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate);
    void SelectForZORP(int aHotelCustomerNumber, TDateTime aFromDate, TDateTime aToDate);
    void SelectLusaLongStayReservations(int AHotelCustomerNumber);
    void SelectForKelvaneRelationManager(int aReferenceNumber, int aGuestNumber, int aCustomerType, int ARoomHallInfoType);

    // --- facts and counts
    static bool ReservationExists(TDbState* aState, int aReferenceNumber, int aGuestNumber);
    // Whether a reader that waits for nothing sees the row: True for a reference below 1.
    static bool IsCommited(int aReferenceNumber, int aGuestNumber);
    static bool IsLockedForExternalUpdate(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    static int RequestorID(TDbState* aState, int aReferenceNumber, int aGuestNumber);
    // A main row with at least one guest row that has an arrival date.
    bool IsMainInGroupReservation(int aReferenceNumber, int aGuestNumber);
    // The same for the current row, kept until Refresh.
    bool IsMainInGroupReservation(bool Refresh, int aGuestNumber);
    // Guest rows (below 6 with a status list), their room-line links (HLCount: meeting
    // links) through statements kept prepared on the nexus.
    static int SubReservationsCount(int aReferenceNumber, const TReservationStatusSet& AStatusSet, int& HLCount,
                                    int& RLCount);
    static const QString ReservationCountStatusName;   // "TReservationFX_ReservationCountStatus"
    static const QString ReservationCountName;         // "TReservationFX_ReservationCount"
    // RLCount, HLCount and RCount of the reservation set as ReferenceNumber; prepared.
    void SelectCount(const TReservationStatusSet& AStatusSet);
    // RlCount, HlCount, TlCount and RCount of ReferenceNumber; prepared.
    void SelectCountTable();
    // The course's sub reservations (main rows), itself left out.
    void SelectCourseCompanyCount(const TReservationStatusSet& AStatusSet);

    static int GetGuestLink(TDbState* aState, int aReferenceNumber, int aGuestNumber, QString& AMailAddress);
    static int CountHallLines(int aReferenceNumber, int aGuestNumber, bool ATableBooking);
    static int CourseCompanyCount(int aReferenceNumber, const TReservationStatusSet& AStatusSet);
    int InhouseCourseCompanyReservationCount(bool ARefresh);
    int InhouseSubReservationCount(int aGuestNumber, bool ARefresh);
    static TDateTime GetFirstActiveArrivalDate(TDbState* aState, int aReferenceNumber);
    static TDateTime GetLastActiveDepartureDate(TDbState* aState, int aReferenceNumber);
    static TDateTime GetFirstArrivalDate(TDbState* aState, int aReferenceNumber);
    static TDateTime GetFirstArrivalDatetime(TDbState* aState, int aReferenceNumber);
    static TDateTime GetFirstHallDateOnReservation(TDbState* aState, int aReferenceNumber, int aGuestNumber);
    static QString GetGroupName(int aReferenceNumber, int aGuestNumber);
    static int GetGuestCount(TDbState* aState, int aReferenceNumber);
    static int GetMarketSegment(int aReferenceNumber, int aGuestNumber);
    static int GetMethodOfPayment(int aReferenceNumber, int aGuestNumber);
    static bool GetSendToOTA(int aReferenceNumber, int aGuestNumber);
    // rsConfirmed when there is no such row, rsNone for a stored value outside the
    // enumeration.
    static TReservationStatus GetStatus(int aReferenceNumber, int aGuestNumber);
    // rsNone when there is no such row.
    static TReservationStatus GetStatusBeforeCheckIn(int aReferenceNumber, int aGuestNumber);
    static TReservationStatusSet GetStatusSetAll();
    static bool IsReservationCreatedInCashier(int aReferenceNumber, int aGuestNumber);
    // SPLITBILL of the open rows' row of that guest; 0 when closed or not found.
    int LookupSplitBill(int aGuestNumber);
    static int GetNumberOfDifferentPeriods(TDbState* aState, int aReferenceNumber);
    static int GetNumberOfRooms(TDateTime AFromDate, TDateTime AToDate, const QString& AHotelNumbers,
                                const QString& AProductNumbers);
    static Currency DepositumDiff(int aReferenceNumber, int aGuestNumber);
    // The extras of the reservation: the arrangement lines' extras of each of its rows that is
    // not cancelled or a no-show, row by row; 0 without such rows.
    static Currency ExtrasCalculate(int aReferenceNumber);
    static bool HasCredit(Currency& AMaxAmount, bool ACheckAtTransfer, TCreditMaxTypes ACreditType, bool AHavingCredit);
    // Whether the order's row is this reservation row; a repeat of the last order id is
    // answered without reading.
    static bool OrderBelongs(int AOrderId, int aReferenceNumber, int aGuestNumber);
    static const QString OrderBelongsName;   // "TReservationFX_OrderBelongs"

    // --- updates, toggles and clean-ups (on the caller's state)
    // True when the row was updated.
    static bool ChangeStatus(TDbState* aState, int aReferenceNumber, int aGuestNumber, TReservationStatus AStatus);
    static TDeallocateStatus Deallocate(TDbState* aState, int aReferenceNumber, int ALineNumber, int AUserIdNumber);
    static void ModifyArrivalTime(TDbState* aState, int aReferenceNumber, int aGuestNumber, TDateTime ANewArrivalTime);
    static void ModifyRoomKey(TDbState* aState, int aReferenceNumber, int aGuestNumber, int ARoomKey);
    // A failed write is reported through AErrorCode, not raised.
    static bool ToggleRoomKey(TDbState* aState, int aReferenceNumber, int aGuestNumber, TToggleRoomKeyStatus& AErrorCode);
    static bool ToggleBedAndBreakfast(TDbState* aState, int aReferenceNumber, int aGuestNumber, TBedAndBreakfast AMeal,
                                      TToggleRoomKeyStatus& AErrorCode);
    static void SetAllBedAndBreakfastToZero(TDbState* aState);
    // Only for guest 0: the reservation's attendees take the status (with rsOutOfHouse only
    // those in house).
    static void SetGuestStatus(TDbState* aState, int aReferenceNumber, int aGuestNumber, TReservationStatus AStatus);
    static bool DeleteCCInfo(TDbState* aState, TDateTime ADate);
    static TDeleteInfo DeleteOldReservations(TDbState* aState, TProgramPart ADeletedFrom);
    // Without a state on a connection state of its own, committed at once.
    static void SendToTablet(TDbState* aState, int aReferenceNumber, int aGuestNumber, int AUserIDNumber);
    // Runs the database's procedure "UpdateDetailedReservationLog" on aState, which adds the
    // guest's current values to the ReservationLog of follow-up AFollowupNumber.
    static bool UpdateDetailedReservationLog(TDbState* aState, int aReferenceNumber, int aGuestNumber,
                                             int AFollowupNumber);

    // --- number ranges and external references (default state)
    // Hotel h numbers its reservations from h * 1000000 + 1 to (h + 1) * 1000000; a block
    // outside 32 bits raises EIntOverflow.
    static int ReservationRangeStart(int aHotelNumber);
    static int ReservationRangeEnd(int aHotelNumber);
    static bool ReservationRangeUsed(int aHotelNumber);
    static int ReservationRangeStartExt(int aHotelNumber);
    static int CancelationNumberUsed(int aHotelNumber);
    static bool ExternalRef(int aReferenceNumber, int aGuestNumber, TExternalRefQualifier AQualifier,
                            QString& AExternalRef);
    static bool ExternalRefAndLeg(int aReferenceNumber, int aGuestNumber, QString& AConfirmation, QString& ALeg);
    static bool ExternalRefLegCancel(int aReferenceNumber, int aGuestNumber, QString& AConfirmation, QString& ALeg,
                                     QString& ACancel);

    // --- mail, partner and detail selects
    // ReferenceNumber, GuestNumber, AddressNumber, AddressType of the rows arriving the
    // system date plus the days (a plenum hall's arrival with hsSMSReminderOnlyHalls) whose
    // address has SendReminder; every hotel for aHotelCustomerNumber 0.
    void SelectSMSReminderReservations(int ADaysBeforeArrival, int aHotelCustomerNumber);
    // The rows booked on the allotment that have not left.
    void SelectForGroupCancel(int AAllotmentNumber);
    // The reservation's guest rows arriving that day, not yet in house, with their links.
    void SelectSubRes(TDateTime AArrivalDate, int aReferenceNumber);
    // The in-house rows in the room whose guest address has the mail and the cell phone or
    // phone; both are bound values.
    void SelectReservationByEMail(const QString& AMailAddress, const QString& APhone, int ARoomNumber);
    // The candidates for a GDPR consent mail (aSearchGDPRMail: no such mail yet) and for
    // adding guests (and companies) to the customer register (unlinked addresses) among the
    // reservations of the hotel (or the one reservation) made in the last aPeriodLength days,
    // each address once; a register customer is matched by the trimmed e-mail without regard
    // to case, with aMailAddressIsUnique false also by names and phone.
    static TReservationGDPRMailArray GetReservationsForGDPRMail(int aHotelNumber, int aPeriodLength, int aReferenceNumber, bool aSearchGDPRMail,
                                                                bool aSearchAddGuest, bool aSearchAddCompany, bool aMailAddressIsUnique);
    // One row per stay departing in the period (or arriving and departing on one day in it)
    // for the review partner, of the listed hotels (whole numbers), with a guest e-mail.
    void SelectForGuestReviewPro(const QString& aHotelNumberCSV, TDateTime aFromDate, TDateTime aToDate);
    // The details of one reservation row for key and online interfaces: its stay, hotel,
    // room and the address of the role; parameters set.
    void SelectReservationDetails(int aReferenceNumber, int aGuestNumber, TAddressType aAddressType);
    // The day's arrivals that owe money and have an online payment to capture.
    void SelectReservationsCapture(TDateTime AArrivalDate);
    // Writes the row's auto-confirmation; on the main row with aAll every guest row is
    // then confirmed.
    static void SetAutoConfirmed(TDbState* aState, TAutoConfirmed aAutoConfirmed, int aReferenceNumber, int aGuestNumber, bool aAll);
    // Every guest row of the reservation (not the main row) takes the value.
    static void SetAutoConfirmedAll(TDbState* aState, TAutoConfirmed aAutoConfirmed, int aReferenceNumber);
    // The row's template number; -1 without the row.
    static int GetTemplateNumber(int aReferenceNumber, int aGuestNumber);
    // The provision rows of in-house and departed rows whose arrival or departure (by
    // ADateSortOrder; none for dsoNone) lies in the period: one per reservation guest and
    // provision address, with the room type of the guest's first room line of the listed
    // room types, however many lines and room types the guest books. The lists are whole numbers
    // (EConvertError otherwise); empty customer, hotel and address-type lists filter nothing.
    void SelectForProvisionReport(TDateTime AFromDate, TDateTime AToDate, TDateSortOrder ADateSortOrder, const QString& ACustomerNumberCSV,
                                  const QString& AHotelNumbersSelectedCSV, const QString& AAddressTypeCSV,
                                  const QString& AProvisionTypeCSV, const QString& ARoomTypeCSV);

    // --- prices, fees and rates (ReservationPrices.cpp)
    // Of the current row of the opened instance: its Status, CREDITMAX (0 when closed),
    // whether that is above 0, and the room of selects that join it (0 without PkRoom).
    TReservationStatus Status();
    bool CreditAssigned();
    Currency CreditMax();
    int RoomFk();
    // The stay's total as the database procedure counts it; 0 without a state. The
    // procedure object is kept for the process and follows the caller's state.
    static double GetTotalPriceFromReservation(TDbState* AXState, int aReferenceNumber, int aGuestNumber,
                                               int AFirstAddressNumber, int AIgnoreStatus, int AIncludeOutOfHouse);
    static double GetCancellationFeeFromReservation(TDbState* AXState, int aReferenceNumber, int aGuestNumber,
                                                    int AFirstAddressNumber, int AIgnoreStatus);
    // SelectReservationTotalPrice's TotalPrice; 0 without the row.
    static Currency GetReservationTotalPrice(int aReferenceNumber, int aGuestNumber);
    // The sum of Price less Tax over the account groups of the economy's procedure.
    static Currency GetReservationTotalPriceExVAT(int aReferenceNumber, int aGuestNumber, bool AIncludeDiscount);
    // Whole percentages, as the procedures give them.
    static Currency GetProvisionRate(int aReferenceNumber, int aGuestNumber, int ASplitBillNumber, int AUserIdNumber);
    static Currency GetRoomDiscountRate(int aReferenceNumber, int aGuestNumber, int ASplitBillNumber,
                                        TAddressType& aAddressType);
    // The OwnerDiscountRate of the row's address of its DiscountCustomerType; 0 without one.
    static Currency GetOwnerDiscountRate(int aReferenceNumber, int aGuestNumber);
    // The statement that runs the economy's DepositCalc; the caller opens it.
    void SelectDepositCalc(int aReferenceNumber, int aGuestNumber, int ANewStatus);
    static void CancelDepositOnReservation(TDbState* AXState, int aReferenceNumber, int aGuestNumber, bool AInclDoneDeposit,
                                           int AUserIdNumber);
    // The row's Currency; -1 without the row.
    static int GetCurrencyNumber(int aReferenceNumber, int aGuestNumber);
    // 0 without the row.
    static int GetPayingAdults(int AReferenceNumber, int AGuestNumber);
    static int GetProductNumber(int aReferenceNumber, int aGuestNumber);
    static TDateTime GetReservationCreateDateTime(int AReferenceNumber, int AGuestNumber);
    static void UpdatePayingAdults(TDbState* AState, int AReferenceNumber, int AGuestNumber, int APayingAdults);
    // Runs the front office's copy of the registration card into the reservation, waiting
    // at most 500 ms for locks; without AState on a state of its own, committed at the end.
    static void UpdateFromRegistrationCard(TDbState* AState, int AReferenceNumber, int AGuestNumber);

    // --- checks and look-ups (ReservationChecks.cpp)
    // On an instance opened with SelectForFolio, whether the guest row may check out;
    // ResultCode says why not.
    bool CanCheckout(TResultCodeFolio& ResultCode, int AFolioGuestNumber, int aGuestNumber,
                     TEarlyCheckOutStatus AEarlyCheckoutStatus, bool ACanEarlyCheckout);
    static const QString CanCheckoutTableReservationName;   // "TReservationFX_CanCheckoutTableReservation"
    // Exactly one table line and no room lines, hall lines or open guest rows.
    static bool CanCheckoutTableReservation(int AReferenceNumber);
    static bool CanUseRoom(int aReferenceNumber, int aGuestNumber, int ARoomKeyNumber);
    // Another guest row on one of the guest's room lines is in house.
    static bool AnyGuestsInHouseInSameRoom(int aReferenceNumber, int aGuestNumber);
    static bool SideHouseEnabled();
    // -1 for both numbers and False when no row has the alternative number; database
    // errors raise again with the operation's name before the message.
    static bool GetReferenceGuestNumberFromAltResNo(const QString& AAltResNo, int& aReferenceNumber, int& aGuestNumber,
                                                    int& AStatus);
    // False, never raising, when not found or on an error.
    static bool GetAltResNoFromReferenceGuestNumber(int aReferenceNumber, int aGuestNumber, QString& AAltResNo);
    static bool GetLineNumberFromResNoGuestNo(int aReferenceNumber, int aGuestNumber, int& ALineNumber);
    static bool GetReservationByMailAddressAndPhone(const QString& AMailAddress, const QString& APhone, int ARoomNumber,
                                                    int& aReferenceNumber, int& aGuestNumber);
    // A main row takes its room line's dates, a guest row its own; 0 without a row.
    static void GetReservationStartEnd(int aReferenceNumber, int aGuestNumber, TDateTime& AArrivalDate,
                                       TDateTime& ADepartureDate);
    static TDateTime GetLastDepartureDate(TDbState* aState, int aReferenceNumber);
    // The main row's departure with its time; 0 without one.
    static TDateTime GetLastDepartureDatetime(TDbState* aState, int aReferenceNumber);
    static int HotelNumberFromReferenceNumber(int aReferenceNumber);

    // --- copies, status-filter texts and look-up fields (ReservationCopy.cpp)
    // Copies one guest row (with its main row) or a whole reservation into another
    // database of the installation; True when the copy got a reference number there.
    static bool CopyReservationToDB(TDbState* AXState, const QString& ADatabaseName, int aReferenceNumber, int aGuestNumber,
                                    int AUserIdNumber, TReservationNumber& ReservationNumber);
    static bool CopyReservationToDB(TDbState* AXState, const QString& ADatabaseName, int aReferenceNumber,
                                    int FirstAddressNumber, int FirstRoomLineNumber, int AUserIdNumber,
                                    int NewReferenceNumberOverwrite, TReservationNumber& ReservationNumber);
    // The statuses of the filters as SQL lists take them ("-1,0,5"); empty for an empty set.
    static QString ConvertReservationStatusFilterToString(const TReservationStatusFilterSet& ReservationStatusFilter);
    // "Reservation status criteria: " and the filters' texts.
    static QString ConvertReservationStatusFilterToTextString(const TReservationStatusFilterSet& ReservationStatusFilter);
    // Columns that show a row's hotel, room, room type, hall, allotment, segment or point of
    // sale from an open list; added before the instance opens.
    void AddHotelLookupField(TDataSet& ADataSet);
    void AddRoomLookupField(TDataSet& ADataSet);
    void AddRoomTypeLookupField(TDataSet& ADataSet);
    void AddConfRoomLookupField(TDataSet& ADataSet);
    void AddAllotmentLookupField(TDataSet& ADataSet);
    void AddSegmentLookupField(TDataSet& ADataSet);
    void AddPointOfSaleLookupField(TDataSet& ADataSet);

protected:
    // ReferenceNumber;GuestNumber.
    QString GetPrimaryKeyNames() const override;


private:
    void SelectMissingNameListBase(int aHotelCustomerNumber);
    // Replaces the select part by "/*TReservationFX.<AMethod>*/" and the EXEC of a report
    // procedure, builds and prepares it.
    void PrepareProcedure(const QString& AMethod, const QString& AExec);
    // A look-up column of ADataSet's AResultField (text: as wide as that field).
    void AddLookupField(const QString& AFieldName, TFieldType AType, const QString& AKeyField, const QString& ALookupKeyField,
                        const QString& AResultField, TDataSet& ADataSet);

    // Replaces the select part by ALines, the first headed by "/*TReservationFX.<AMethod>*/"
    // (no comment for an empty AMethod), clears the filter and order and builds it.
    void SetStatement(const QString& AMethod, const QStringList& ALines);
    // The plan's column builders: a stay column of a main row's room line or of the row, a
    // count of the room line or of its rows, and the extended product of a period.
    static QString MPPStayColumn(const QString& AColumn, bool AAsDate, bool AAlias);
    static QString MPPSpecColumn(const QString& AColumn);
    static QString MPPProductExtendedJoin(const QString& AAlias, const QString& AProductColumn);
    // The export procedures' common part: prepared with the hotel customer and the dates.
    void PrepareExport(const QString& AMethod, const QString& AProcedure, int AHotelCustomerNumber, TDateTime AFromDate, TDateTime AToDate);

    std::unique_ptr<TBaseReservationNotesFX> qNotes;
    std::unique_ptr<TStringList> FChosenReservations;
    int FInhouseCourseCompanyReservationCount = -1;
    TYesNo FMainInGroupReservation = TYesNo::ynUndefined;
    int FInhouseSubReservationCount = -1;
};

namespace ReservationFX {
class TUnitController {
public:
    // Starts without the cached procedure objects.
    static void Initialization();
    // Frees them.
    static void Finalization();
};
}   // namespace ReservationFX
