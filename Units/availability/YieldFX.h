#pragma once
// Yield filters: the named rule sets a hotel puts on its calendar days (arrival weekdays,
// stay lengths, an availability band, price floors, the sales channel kind and the colour
// the day shows). TYieldFX is the data class of table Yield, with a shared read-only
// instance of the whole table.
#include "Units/foundation/ProductTL.h"
#include "Units/tables/BaseYieldFX.h"

#include <QString>

class TDataSet;
class TStrings;

// The look-up column of the filter kind's text that AddFilterTypeLookupField adds.
inline const QString YieldTypeStrField = QStringLiteral("YieldTypeStr");

class TYieldFX : public TBaseYieldFX {
public:
    using TBaseYieldFX::TBaseYieldFX;

    // Opened on the whole table on first use; freed at shut-down.
    static TYieldFX* Shared();
    // The filter's colour id; 0 when the filter does not exist.
    static int GetFilterColorID(int AYieldNumber);
    // The same on the open result; 0 while closed or not found.
    int FilterColorID(int AYieldNumber);
    // Every filter's name with its number as the item's object, in order.
    void FillYieldsIntoStrings(TStrings& AStrings);
    // Whether the filter applies to the hotel: an online-rooms filter only to a hotel with one
    // of its online room types; every other kind, an unknown filter and a hotel below 0 to all.
    static bool OnlineYieldFilterBelondsToHotel(int AHotelNumber, int AYieldNumber);
    // The name condition in place of the where lines: with wildcards the search criterion of
    // the text, without them a prefix match of the text without its "*", bound as a
    // parameter. An empty text (or "*" alone without wildcards) keeps the where lines.
    void SelectForSearch(const QString& AYieldName, const QString& AVisibleFields, bool AAllowWildcards);
    // Adds the look-up column YieldTypeStr: the Text of ADataset's row whose
    // YieldFilterTypeNumber equals the filter's FilterTypeNumber, as long as the longest kind
    // text.
    void AddFilterTypeLookupField(TDataSet& ADataset);
};

namespace YieldFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instance.
    static void Finalization();
};
}   // namespace YieldFX
