#pragma once
// TTodoRulesSMX: the ten to-do rules of the hotel settings. Rule i is the block of fifteen
// settings hsDeposit<i>Active ... hsDeposit<i>SegmentCSV; a rule says which reservations
// get an automatic to-do (statuses, market segments, booked hall types), its note and when
// it is due. A rule marked DepositType is a deposit rule, which the to-do check skips.
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QString>

// The due date of a rule's to-do: the system date plus Day, the arrival date minus Day, or
// the departure date plus Day (setting ComparedTo).
enum class TTodoRuleComparedTo { rctSystemDate, rctArrivalDate, rctDepartureDate };

class TTodoRulesSMX {
public:
    static constexpr int RuleCount = 10;

    // Reads rule AIdx (1 to 10; any other number reads rule 10) for the whole database.
    // StatusSet takes the statuses 0 to 4 of the comma-separated Status text; other items
    // and items that are no number are left out. Always True.
    static bool GetTodoRuleSetting(int AIdx, bool& DepositType, bool& Active, bool& DeleteOldTodo, bool& MakeNewFollowup,
                                   bool& Procent, TFollowUpRuleType& Type_, TReservationStatusSet& StatusSet,
                                   TReservationStatus& StatusNew, QString& Text, int& Amount, int& ComparedTo, int& Day,
                                   QString& HallTypeCSV, QString& SegmentCSV);
};
