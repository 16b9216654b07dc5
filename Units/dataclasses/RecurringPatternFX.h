#pragma once
// TRecurringPatternFX: the data class of table RecurringPattern, the recurring patterns of
// job schedules and ware rules. It gives the text that describes a pattern in lists, the
// count of a ware's pattern links, and the selects of patterns by rule and by ware that
// the set-up window, the pattern manager and the arrangement engine read.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/RecurringPatternTL.h"
#include "Units/tables/BaseRecurringPatternFX.h"

#include <QString>

#include <cstdint>

class TDbState;

class TRecurringPatternFX : public TBaseRecurringPatternFX {
public:
    using TBaseRecurringPatternFX::TBaseRecurringPatternFX;

    // The pattern's text in the interface language: with AExactTime the "At" text, which
    // names the start time only, else the "From" text (hourly patterns always the "From"
    // text); minute patterns have an empty text. Weekday and month names are the locale's
    // long names; a weekday number, weekday or month outside its list reads as empty.
    static QString GetPatternString(const TRecurringPatternRecord& ARecurringPatternRecord, bool AExactTime);
    // The text of the stored pattern APatternId, read in the default state; empty when there
    // is no such pattern.
    static QString GetPatternString(int APatternId, bool AExactTime);
    // The number of links between patterns and wares in AState: of AWareNumber when it is
    // above 0, else of every ware. An 8-bit result: a count above 255 reads as 255.
    static std::uint8_t PatternExists(TDbState* AState, int AWareNumber);

    // The current row as a pattern record (the rules' text and value left empty).
    TRecurringPatternRecord CurrentRecord();

    // Sets the select (the caller opens) of the patterns that carry the rule, with the
    // rule's FK_RecurringPatternId. With AStartDateTime above 0 only patterns whose range
    // holds that day; a pattern without end date then never qualifies.
    void SelectByRuleType(TRecurringRule ARecurringRule, TDateTime AStartDateTime);
    // The same for the patterns that carry one of the rules (a set with at least one): a
    // pattern comes once per rule of the set it carries.
    void SelectByRuleTypes(const TRecurringRuleSet& ARecurringRuleSet, TDateTime AStartDateTime);
    // Sets the select of the patterns linked to AWareNumber (every ware when it is 0 or
    // below) with each rule's RuleType, one row per ware link and rule; ARecurringType other
    // than rtUnknown keeps that rule only; the date as in SelectByRuleType.
    void SelectWithWareNumber(int AWareNumber, TRecurringRule ARecurringType, TDateTime AStartDateTime);

    // Prepares (the caller opens) the database's RecurringPatternProductWare: one row per
    // occurrence in the period of a pattern that rules a ware of the product, with ADatetime,
    // WareNumber, WareName, WareNote and Price.
    void SelectRecurringPatternProductWare(TDateTime AStartDateTime, TDateTime AEndDateTime, int AProductNumber, int ACountryNumber,
                                           int ARoomTypeNumber);

private:
    // Replaces the select text by the lines and clears the where text.
    void SetSelectLines(const QStringList& ALines);
};
