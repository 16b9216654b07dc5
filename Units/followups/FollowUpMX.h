#pragma once
// TFollowUpMX: the domain manager that writes follow-ups. It keeps no data: every
// operation is a class operation that creates and frees its own data classes.
//
// It writes reservation log entries and customer follow-ups (as done), group, tentative,
// name-list and rule to-dos (as new, on the to-do lists of configured departments' staff),
// state changes, cancellations and deletes, and runs the automatic to-do checks of a
// reservation guest. Writes go through the connection state the caller passes, inside the
// caller's transaction; look-ups and counts read through the calling thread's default
// state, so they see committed rows only. The user and hotel of the login are those of
// GetLoginSMX, the system date and time those of THotelSetupTX.
#include "Platform/rtl/Component.h"
#include "Platform/rtl/DateTime.h"
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QString>

class TDbState;

// What CreateReservationFollowUp writes; InitCreateResFollowupParams gives the defaults.
struct TCreateResFollowupParams {
    TDbState* AState = nullptr;   // the rows are written on it
    int AReferenceNumber = 0;
    int AGuestNumber = 0;
    TReservationAction AReservationAction = TReservationAction::raUnknown;
    QString ANote;   // empty: the action's text
    TFollowUpType AFollowupType = TFollowUpType::futLogReservation;
    TFollowUpSubType AFollowupSubType = TFollowUpSubType::fustChanged;
    bool AAddDetailedLog = false;   // also the guest's values in ReservationLog
    bool AAllLinked = false;        // link every guest who shares the guest's first room line
    int ALoginHotelNumber = 0;      // below 0: the login's hotel
    int ALoginUserIdNumber = 0;     // below 1: the login's user
    TFollowupSubType2 AFollowupSubType2 = TFollowupSubType2::fst2Unknown;
};

// No state, reservation 0, guest 0, raUnknown, no note, a log entry of sub-type
// fustChanged, no detailed log, not all linked, hotel number 0, the login's user.
void InitCreateResFollowupParams(TCreateResFollowupParams& Acrfp);

class TFollowUpMX : public TComponent {
public:
    using TComponent::TComponent;

    // --- creators
    // Writes a done log entry of the action for the guest, by the login's user and hotel at
    // the system date and time, and returns its number. aState must be in a transaction;
    // a failure of the writes comes back with this operation's name in front.
    static int ReservationLogCreate(TDbState* aState, int AReferenceNumber, int AGuestNumber,
                                    TReservationAction AReservationAction);
    // A done follow-up of the customer; nothing for a customer number below 1.
    static bool CreateCustomerFollowUp(TDbState* aState, TDateTime aSystemDateTime, int aCustomerNumber,
                                       const QString& ANote, int AHotelNumber, int AUserIdNumber);
    // A done reservation follow-up as Acrfp says. A guest's cancellation is logged once.
    static bool CreateReservationFollowUp(TCreateResFollowupParams& Acrfp);
    // One log entry per room-line link of the reservation, each linked to its guest. False
    // for a reservation number below 1.
    static bool CreateReservationFollowUpGroup(TDbState* aState, int AReferenceNumber, TReservationAction AReservationAction,
                                               TDateTime ASystemDate);
    // A new to-do of the guest due on ADate, for the staff of the comma-separated
    // departments.
    static bool CreateTentativeFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber,
                                        const QString& AFollowUpMessage, TDateTime ADate, TDateTime ASystemDate,
                                        int AHotelNumber, int ADefaultFollowUpPriorityTentative,
                                        const QString& AFollowUpDefaultDepartmentsTentative);
    static bool CreateGroupFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber, const QString& AFollowUpMessage,
                                    TDateTime ADate, TDateTime ASystemDate, int AHotelNumber,
                                    int ADefaultFollowUpPriorityGroups, const QString& AFollowUpDefaultDepartmentsGroups);
    // A done log entry "Changed:" with the changed dates; nothing when neither changed.
    static bool CreateReservationFollowupOnChangedDates(TDbState* aState, TDateTime AOldArrivalDate,
                                                        TDateTime AOldDepartureDate, TDateTime ANewArrivalDate,
                                                        TDateTime ANewDepartureDate, int AReferenceNumber, int AGuestNumber);

    // --- counts
    // 1: the active to-dos of a user (of all users for -1) up to or on ADate.
    static int GetFollowUpCount(const TFollowUpTypeSet& AFollowUpTypeSet, TFollowUpShowState AShowState, TDateTime ADate,
                                int AHotelNumber, int AUserIdNumber);
    // 2: the guest's follow-ups whose note matches AFollowUpMessage as a LIKE pattern.
    static int GetFollowUpCount(int AReferenceNumber, int AGuestNumber, const QString& AFollowUpMessage);
    // 3: the guest's follow-ups of the type and sub-type.
    static int GetFollowUpCount(int AReferenceNumber, int AGuestNumber, TFollowUpType AFollowupType,
                                TFollowUpSubType AFollowupSubType);
    // 4: the follow-ups of the type on any guest of the reservation; AUserCreated counts
    // only the automatic ones.
    static int GetFollowUpCount(int AReferenceNumber, TFollowUpType AFollowupType, bool AUserCreated);
    // 5: the guest's rule to-dos.
    static int GetFollowUpCount(int AReferenceNumber, int AGuestNumber);
    // 6: the follow-ups on a staff member's list of the types, outside the states, due up
    // to ADateTime. The two lists are comma-separated ordinals; anything else raises.
    static int GetFollowUpCount(int AUserIdNumber, const QString& AFollowupTypeStr, const QString& AFollowupStateStr,
                                TDateTime ADateTime);

    // --- state changes and deletes
    // Done and cancelled stamp the login's user and the system date and time.
    static void UpdateFollowupState(TDbState* aXState, int AFollowupNumber, TFollowUpState AFollowupState);
    // Cancels the guest's open follow-ups (none, new, changed) of the types.
    static bool CancelActiveFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber,
                                     const TFollowUpTypeSet& AFollowUpTypeSet);
    static bool DeleteCategoryXTab(TDbState* aXState, int AFollowupNumber);
    // The follow-up with its reservation and staff links.
    static bool DeleteFollowup(TDbState* XState, int AFollowupNumber);

    // --- automatic to-dos of a reservation guest; each adds only what is not there yet
    // The four checks below, in their order.
    static bool CheckAndMakeFollowup(TDbState* aXState, int AReferenceNumber, int AGuestNumber, int ANoOfRooms,
                                     TDateTime AArrivalDate, TDateTime ADepartureDate, TDateTime ASystemDate,
                                     TReservationStatus AReservationStatus, TAddressType AShowName, int AHotelNumber);
    // A group to-do by the first room minimum of hsMinRoomsGroupBooking1..3 that the
    // booking reaches, due the level's days before arrival but not before ASystemDate.
    static bool CheckAndMakeGroupFollowUp(TDbState* aState, int AReferenceNumber, int AGuestNumber, int ANoOfRooms,
                                          TDateTime AArrivalDate, TDateTime ASystemDate, int AHotelNumber);
    // A tentative to-do by the last level of hsMinRoomsTentativBooking1..3 that the
    // tentative booking reaches, due the level's days after ASystemDate.
    static bool CheckAndMakeTentativeFollowup(TDbState* aState, int AReferenceNumber, int AGuestNumber, int ANoOfRooms,
                                              TDateTime AArrivalDate, TDateTime ASystemDate,
                                              TReservationStatus AReservationStatus, int AHotelNumber);
    // One name-list to-do per reservation of at least hsDefineGroupsInt rooms, due
    // hsNameListBeforeArrival days before arrival.
    static bool CheckAndMakeNameListFollowUp(TDbState* aXState, int ANoOfRooms, int AReferenceNumber, int AGuestNumber,
                                             int AHotelNumber, TDateTime AArrivalDate);
    // The to-dos of the active to-do rules that apply to the guest.
    static bool CheckAndMakeRulesFollowup(TDbState* aXState, int AReferenceNumber, int AGuestNumber,
                                          TReservationStatus AReservationStatus, int AHotelNumber, TAddressType AShowName,
                                          TDateTime AArrivalDate, TDateTime ADepartureDate);
};
