#pragma once
// TArrangementReservationConferenceLineXTabFX: the hall lines an arrangement line belongs to
// (table ArrangementReservationConferenceLineXtab). Every operation runs a query of its own
// on the state it is given, so that it is part of the caller's transaction.
#include "Units/tables/BaseArrangementReservationConferenceLineXtabFX.h"

#include <QString>

class TDbState;

class TArrangementReservationConferenceLineXTabFX : public TBaseArrangementReservationConferenceLineXtabFX {
public:
    using TBaseArrangementReservationConferenceLineXtabFX::TBaseArrangementReservationConferenceLineXtabFX;

    static void AddArrangementLineHallRelation(TDbState* AState, int AArrangementLineNumber, int AHallID);
    static bool ExistsArrangementLineHallRelation(TDbState* AState, int AArrangementLineNumber, int AHallID);
    // Any arrangement line is linked to the hall line.
    static bool ExistsHallLineID(TDbState* AState, int AHallLineID);
    // Another hall line that shares an arrangement line with this one; 0 for none.
    static int GetRelatedHallLineID(int AHallLineID);
    // Removes the arrangement line's hall links and then the linked hall lines themselves;
    // a hall line that cannot be deleted is passed over and the next one tried.
    static void DeleteRecords(TDbState* AXState, int AArrangementLineNumber);
    // Gives every hall line linked to the arrangement line the two times ("hh:nn").
    static void UpdateHalltimes(TDbState* AXState, int AArrangementLineNumber, const QString& AArrivalTime, const QString& ADepartureTime);
};
