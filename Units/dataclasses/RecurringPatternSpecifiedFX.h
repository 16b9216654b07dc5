#pragma once
// TRecurringPatternSpecifiedFX: the data class of table RecurringPatternSpecified, the dated
// occurrences of recurring patterns. The pattern manager reads from it a pattern's
// occurrences with one rule's value, the ware plan the occurrences of the "number for sale"
// patterns of ware-link groups with the pieces booked in each, and the ticket fee the
// latest price of its ware.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ArrangementLineTL.h"
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseRecurringPatternSpecifiedFX.h"

#include <QString>

class TRecurringPatternSpecifiedFX : public TBaseRecurringPatternSpecifiedFX {
public:
    using TBaseRecurringPatternSpecifiedFX::TBaseRecurringPatternSpecifiedFX;

    // Sets the select (the caller opens) of the pattern's occurrences, each with the rule's
    // ordinal as RuleType and the pattern's row of that rule as Value (RuleValue) and
    // RuleCompareType, both Null when the pattern lacks the rule.
    void SelectWithRecurringId(int ARecurringId, TRecurringRule ARuleType);
    // The same, kept to the occurrences that start from midnight of AFromDate's day to
    // midnight after AToDate's day, both included.
    void SelectWithRecurringId(int ARecurringId, TRecurringRule ARuleType, TDateTime AFromDate, TDateTime AToDate);
    // Sets the select of the latest undeleted occurrence, starting before midnight of
    // ABeforeDate's day, of a price pattern linked to the ware: StartDateTime, WareName and
    // the rule's value as Price; no row when there is none.
    void SelectLastTicketFeeInfo(int ATicketFeeWareNumber, TDateTime ABeforeDate);

    // Sets the select (the caller opens) of the undeleted occurrences of number-for-sale
    // patterns that start from midnight of AStartDateTime's day to midnight after
    // AEndDateTime's day, one row per ware of the pattern's link group: WareNumber,
    // WareName, StartDateTime, EndDateTime (3 ms before the occurrence's end),
    // WareGroupSortNumber, WareSortNumber, WareGroupNumber, WareGroupText and Sold, the
    // pieces of that ware's arrangement lines in the period whose start or end lies inside
    // the occurrence. The lists are comma lists of whole numbers (anything else raises
    // before a statement is built); an empty list sets no condition. AUseTime keeps the
    // lines that overlap AStartTime to AEndTime ("hh:nn"; "00:00" as end is the day's
    // last minute) and those without end time.
    void SelectForWarePlanReport(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AWareGroupsCSV, const QString& AWareTypeCSV,
                                 const QString& AStartTime, const QString& AEndTime, const QString& AHotelNumberCSV,
                                 const QString& AReservationStatusCSV, TReservationTypeSet AReservationTypeSet, bool AUseTime,
                                 TWarePlanSearchType ASearchType, const QString& ASearchReferenceNumberCSV);
};
