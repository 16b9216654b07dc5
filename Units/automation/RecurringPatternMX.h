#pragma once
// TRecurringPatternMX: stores, expands and deletes recurring patterns. Saving writes the
// pattern, its ware link, its rules and, computed once at that moment, every dated
// occurrence; whoever later asks when a pattern applies reads those occurrence rows. A saved
// pattern is never changed in place (an edit is a delete and a new save). The class
// operations work in the caller's connection state and leave commit or rollback to it; a
// manager object also gives a master-detail view of a ware's patterns and occurrences. It
// lives here because its users (the pattern dialog, the set-up window) are here and the
// weekday rules need the shell's date utilities.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseMX.h"
#include "Units/foundation/RecurringPatternTL.h"

#include <QString>

#include <functional>

class TClientDataSet;
class TDataSet;
class TRecurringPatternFX;
class TRecurringPatternSpecifiedFX;

// Receives one occurrence (start, end) as the expansion makes it.
using TRecurringOccurrenceSink = std::function<void(TDateTime AStart, TDateTime AEnd)>;

class TRecurringPatternMX : public TBaseMX {
public:
    // Without count or end date a pattern is expanded over the first date and this many days.
    static constexpr int OpenEndDays = 1825;
    // The filter value of the detail while the master is closed: it matches no row.
    static constexpr int NoPatternKey = -666;

    explicit TRecurringPatternMX(TComponent* AOwner = nullptr) : TBaseMX(AOwner) {}

    // Stores Arpr in AState as a new pattern: the row (times re-written "hh:nn"), the link
    // to AWareNumber when it is 0 or above, the occurrences, and one rule row per row of
    // ARecurringValue (fields Type, Value, CompareType; compare type 0 when empty). The new
    // key goes to ARecurringPatternId. Every error leaves as an exception; the caller rolls
    // its state back. True.
    static bool SaveRecurringPattern(TDbState* AState, int AWareNumber, const TRecurringPatternRecord& Arpr, TClientDataSet& ARecurringValue,
                                     int& ARecurringPatternId);
    // Deletes the pattern and what hangs on it (product and ware links, rules, occurrences)
    // in one batch in AState; nothing for a key of 0 or below. True.
    static bool DeleteRecurringPattern(TDbState* AState, int ARecurringId);
    // Runs the database's RecurringPatternCreateArrangement for the reservation in AState.
    static void UpdateArrangement(TDbState* AState, int AReferenceNumber);

    // Expands the pattern and stores each occurrence of APatternId in AState at once, in
    // the order made, through one prepared insert bound anew for each.
    static void GenerateOccurrences(TDbState* AState, int APatternId, const TRecurringPatternRecord& Arpr);
    // The expansion itself: gives every occurrence of the pattern to ASink in order.
    // ADaysInWeekend is the hotel setting's text of ISO weekday digits (empty: Saturday and
    // Sunday). Raises EConvertError for a date the pattern names that does not exist (a
    // yearly 29 February in a common year), for a time that is not one, and for a pattern
    // that would never end (a step below 1, no weekday, every day a weekend day).
    static void ExpandOccurrences(const TRecurringPatternRecord& Arpr, const QString& ADaysInWeekend, const TRecurringOccurrenceSink& ASink);

    // Loads the master (the ware's patterns with each rule's RuleType; every ware for 0 or
    // below) in AState and the detail for the master's current pattern and rule. True.
    using TBaseMX::RefreshData;
    bool RefreshData(TDbState* AState, int AWareNumber);
    // Loads the detail: the pattern's occurrences with the rule's value. True.
    bool RefreshDetailDataSet(TDbState* AState, int ARecurringId, TRecurringRule ARuleType);

    void DiscardData() override {}
    // Applies the master and the detail, the master first for amInsert and the detail first
    // for amDelete; the second is not applied when the first fails.
    bool ApplyData() override;
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;
    bool RefreshData() override { return false; }
    void ValidateRowData(TDataSet& DataSet) override;
    bool ValidateData() override;

    TRecurringPatternFX* RecurringPatternFX() const { return FRecurringPatternFX; }
    TRecurringPatternSpecifiedFX* RecurringPatternSpecifiedFX() const { return FRecurringPatternSpecifiedFX; }

private:
    // Keeps the detail to the master's current pattern.
    void FilterDetail();
    static bool ApplyClient(TExtQuery* AFX);

    TRecurringPatternFX* FRecurringPatternFX = nullptr;
    TRecurringPatternSpecifiedFX* FRecurringPatternSpecifiedFX = nullptr;
};
