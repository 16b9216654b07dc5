#pragma once
// TFollowUPFX: the data class of table FollowUp, through which every follow-up list is
// read and the reservation log entries are written.
//
// The selects prepare the data class and leave opening to the caller: they fill SelectSQL
// and WhereSQL and set the order. Sets are written as their ordinals, dates as 'yyyymmdd'.
// Lists of numbers given as text (hotels, rooms, users, reservations, customers, statuses)
// go into the statement as text: they are read as whole numbers first, and anything else
// raises before the data class changes.
//
//     TFollowUPFX todo(nullptr, nullptr);
//     todo.SelectTodoReports(false, {}, TFollowUpShowState::fussDate, from, to, {TFollowUpType::futReservation},
//                            {}, "1,2", TFollowUPFX::TSortMode::smDate, TYesNo::ynUndefined, {}, {},
//                            TReportOwnerReservation::rorIncluded, {}, {}, false, false, false, false);
//     todo.Open();
#include "Platform/rtl/DateTime.h"
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseFollowUpFX.h"

#include <QString>

// How the cleaning selects compare the due date with one day.
enum class TDateSearchMode { dsmNotDefined, dsmAll, dsmDate, dsmUntil, dsmFuture };

class TFollowUPFX : public TBaseFollowUpFX {
public:
    using TBaseFollowUpFX::TBaseFollowUpFX;

    // The orders of the report selects; each select knows some of them, the others leave
    // the order unset.
    enum class TSortMode { smDate, smName, smReference, smRoomNumber, smStatus, smCreatedBy, smCompletedBy, smCompletedDate };

    // --- report selects
    // The to-do list (and the group deposit list): the follow-ups with their staff,
    // reservation guest, customer and deposit posting. With futCleaning among the types a
    // cleaning master shows the note of its first sub-to-do and the sub-to-dos are left out.
    void SelectTodoReports(bool ACustomerSelect, const TReservationTypeSet& AReservationTypeSet,
                           TFollowUpShowState AFollowUpShowState, TDateTime AFromDate, TDateTime AToDate,
                           const TFollowUpTypeSet& AFollowUpTypeSet, const TFollowUpStateSet& AFollowUpStateSet,
                           const QString& AHotelNumberStr, TSortMode ASortMode, TYesNo ADeviation,
                           const QString& ARoomNumberCSV, const QString& AReferenceNumberCSV, TReportOwnerReservation Aror,
                           const QString& AResStatusCSV, const QString& AUserIdCSV, bool AShowExtendedResInfo,
                           bool AReservationNote, bool AArrangementNote, bool ASalesNote);
    // The deposit to-do list. An empty reservation type set keeps every reservation type.
    void SelectTodoReportsDeposit(const TReservationTypeSet& AReservationTypeSet,
                                  const TReservationStatusSet& AReservationStatusSet, TFollowUpShowState AFollowUpShowState,
                                  const TFollowUpStateSet& AFollowUpStateSet, const QString& AHotelNumberStr,
                                  TSortMode ASortMode, TDateTime AFromDate, TDateTime AToDate,
                                  const QString& ACustomerNumberCSV, bool AReceptionNote, bool AArrangementNote,
                                  bool ASalesNote, bool AArrivalDate);
    // The cleaning and maintenance sub-to-dos on rooms, never their masters.
    void SelectForMaintenanceReport(TDateTime AFromDate, TDateTime AToDate, TFollowUpShowState AFollowUpShowState,
                                    const QString& AHotelNumberCSV, const QString& AUserIdCSV,
                                    const QString& ARoomNumberCSV, TYesNo ADeviation,
                                    const TFollowUpStateSet& AFollowUpStateSet, TSortMode ASortMode);
    // The to-do list of a user (or of all users) with reservation and customer names.
    // ADateField names the compared column: Date, CreatedDate or CompletedDate (anything
    // else raises). The reservation type 255 stands for follow-ups without a reservation.
    void SelectByRecord(int AUserIdNumber, const TFollowUpTypeSet& AShowTypes, TFollowUpState AFollowUpState,
                        TFollowUpShowState AShowState, TDateTime AShowDate, bool AExcludeDone, bool AShowCancledDeposits,
                        bool AShowCancledTasks, const QString& ADateField, int AHotelNumber,
                        TCentralOfficeType ACentralBookingType, const TReservationTypeSet& AReservationTypeSet,
                        bool AShowAllUsers);
    // The follow-ups of one reservation guest for the contacts grid; Date shows the due day
    // with the time of creation.
    void SelectForContactsGrid(int AReferenceNumber, int AGuestNumber, const TFollowUpTypeSet& AFollowUpTypeSet);
    // The deposits of one reservation; the caller sets the parameter Referencenumber.
    void SelectForArrangementReport();
    // The follow-up events of the hotels in the period [AFromDate, AToDate) counted by
    // sub-type and by the kind of user who made them: SubType2, UserTypeNumber, cnt.
    void SelectForLusaStatistic(const QString& AHotelCustomerNumberCSV, TDateTime AFromDate, TDateTime AToDate);
    // One row per such event of the sub-types: SubType2, UserTypeNumber, ReferenceNumber,
    // GuestNumber.
    void SelectForLusaStatisticSpecified(const QString& AHotelCustomerNumberCSV, const QString& AFollowupSubType2CSV,
                                         TDateTime AFromDate, TDateTime AToDate);

    // --- selects of a reservation guest or a customer
    // Form 1: the guest's rule to-dos in the state, by rule number.
    void SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, TFollowUpState AFollowUpState);
    // Form 2: the guest's follow-ups (also those of guest 0 with AlsoOnGuest0), of one hotel
    // when AHotelNumber is 0 or above; AOnlyDeposit keeps those with an amount, by date.
    void SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, const TFollowUpStateSet& AFollowUpStateSet,
                                 const TFollowUpTypeSet& AFollowUpTypeSet, int AHotelNumber, bool ADateSpecialSelect,
                                 bool AOnlyDeposit, bool AlsoOnGuest0);
    // Form 3: the guest's follow-ups of a type, sub-type and rule (each when 0 or above).
    void SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, int AType, int ASubType, int ARuleNumber,
                                 const TFollowUpStateSet& AFollowUpStateSet);
    // Form 4: the guest's follow-ups of the types and states.
    void SelectByReferenceNumber(int AReferenceNumber, int AGuestNumber, const TFollowUpTypeSet& AFollowUpTypeSet,
                                 const TFollowUpStateSet& AFollowUpStateSet);
    // A negative number lists the follow-ups of all customers.
    void SelectByCustomerNumber(int aCustomerNumber);
    // The guest's rule to-dos outside the excluded states.
    void SelectDepositRules(int AReferenceNumber, int AGuestNumber, const TFollowUpStateSet& AExcludeStateSet);
    void SetupForTableBookingForm(int AReferenceNumber, int AGuestNumber, TFollowUpType AType);
    void SelectRoomOwnerChangeFollowup(const QString& ARoomNumberCSV, TDateTime ADateTime);

    // --- cleaning to-dos: a caller starts with SelectSelectFields and adds what it needs
    void SelectSelectFields(bool IsMasterSelect);
    void JoinWithFollowupRoomsXtab(const QString& ARoomNumberCSV);
    void JoinWithRooms();
    void JoinWithFollowupFollowupXtab();
    void JoinWithPersonnelFollowupXtab(int AUserIdNumber);
    // ABoolean: the masters; otherwise the sub-to-dos, of one master when AFK_FollowupNumber
    // is 0 or above.
    void SelectMaster(bool ABoolean, int AFK_FollowupNumber);
    void SelectDate(TDateTime ADate, TDateSearchMode ADateSearchMode);
    // Whole statements: the masters on the rooms (none for an empty list), of one staff
    // member when AUserIdNumber is 0 or above; the sub-to-dos of the rooms.
    void SelectSelectFieldsMaster(const QString& ARoomNumberCSV, int AUserIdNumber, TDateTime ADate,
                                  TDateSearchMode ADateSearchMode);
    void SelectSelectFieldsDetail(const QString& ARoomNumberCSV, TDateTime ADate, TDateSearchMode ADateSearchMode,
                                  int AFK_FollowupNumber);

    // --- counts (they open the data class)
    // The open fax to-dos due up to the date, once per staff member linked.
    int ShowActiveFaxCount(TDateTime ASystemDate);
    // Form 1: the active to-dos of a user due up to the day AUntilDate (0: ASystemDate), or
    // on that day with AOnlyOnDate, whatever their time of day; an empty type set counts
    // reservation to-dos; AHotelNumber -1 counts every hotel.
    int ShowActiveFollowUpCount(TDateTime ASystemDate, int AUserIdNumber, const TFollowUpTypeSet& AFilterTypes,
                                int AHotelNumber, TDateTime AUntilDate, bool AOnlyOnDate);
    // Form 2: the active follow-ups of the types by the show state, on or up to the day.
    int ShowActiveFollowUpCount(const TFollowUpTypeSet& AFilterTypes, int AHotelNumber, TDateTime ADate,
                                TFollowUpShowState AShowState);

    // --- class operations
    // When the newest follow-up of the guest was written; the system date and time when
    // there is none.
    static TDateTime GetReservationLastModifiedDateTime(int AReferenceNumber, int AGuestNumber);
    // The user code of the newest follow-up's creator; empty when there is none.
    static QString GetReservationLastModifiedUsername(int AReferenceNumber, int AGuestNumber);
    // How many to-do rules the settings table marks as deposit rules.
    static int GetDepositRules();
    // The sub-to-dos of a cleaning master in the states (all states for the empty set).
    static int GetNumberOfSubTodos(int AMasterFollowupNumber, const TFollowUpStateSet& AFollowUpStateSet);
    // The guest's open reservation, provisional and deposit to-dos, read on AState.
    static int CheckExistingDeposits(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    // The status a payment of the deposit to-do moves its reservation to: the setting
    // hsDepositNChangeStatusTo of its rule N (1 to 10), rsGuaranteed for a to-do without a
    // rule or with another number.
    static TReservationStatus GetChangeToStatusOnPayment(int AFollowupNumber);
    // Writes a reservation log entry (done, priority 17, the action's English text) on
    // AState and returns its number.
    static int ReservationLogAdd(TDbState* AState, TReservationAction AReservationAction, int AUserIdNumber,
                                 int AHotelNumber, TDateTime ASystemDateTime);
    // Marks the guest's open name-list to-dos done.
    static bool UpdateNameListStatus(TDbState* AXState, int AReferenceNumber, int AGuestNumber);
    // Runs the database's clean-up of cleaning to-dos on AState; its failures are logged
    // and dropped. Always -1.
    static int DeleteCleaningTodo(TDbState* AState);
    // Runs the database's clean-up of old follow-ups on AState for the asking module.
    static TDeleteInfo DeleteOldFollowup(TDbState* AState, TProgramPart DeletedBy);
};
