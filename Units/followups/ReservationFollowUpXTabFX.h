#pragma once
// TReservationFollowUpXTabFX: the links between follow-ups and the guest rows of
// reservations (table ReservationFollowUpXTab). Besides the link rows it reads a guest's
// deposit to-dos for the reservation windows and writes the link of a log entry.
#include "Units/followups/FollowupTL.h"
#include "Units/tables/BaseReservationFollowUpXTabFX.h"

#include <QString>

class TDataSet;

class TReservationFollowUpXTabFX : public TBaseReservationFollowUpXTabFX {
public:
    using TBaseReservationFollowUpXTabFX::TBaseReservationFollowUpXTabFX;

    // "(1,15)" for {futReservation, futDeposit}; empty for the empty set.
    static QString SplitFollowUpType(const TFollowUpTypeSet& AFollowUpTypeSet);
    // The guest's follow-ups of the types (all types for the empty set) except cancelled
    // deposits, by due date, then rule to-dos by rule number, then the others, then by
    // number. The caller sets ReferenceNumber and GuestNumber through Properties and opens.
    void SelectWithFollowup(const TFollowUpTypeSet& AFollowUpTypeSet);
    // Appends the open deposit to-dos with an amount of the guest to ADepositCDS (fields
    // Date, Text, Amount) and writes the first three tasks into the current record of
    // AMasterCDS (Task1Date, Task1Text, Task1Amount ...; a rule 1 to 3 decides its task),
    // which the caller has in edit or insert mode and posts. Does nothing without
    // ADepositCDS, for a reference number below 1 or a negative guest number. A missing
    // field raises.
    static void ReservationDepositGet(int AReferenceNumber, int AGuestNumber, TDataSet* ADepositCDS,
                                      TDataSet* AMasterCDS);
    // Inserts the link row on AState.
    static void ReservationLogAdd(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AFollowUpNumber);
};
