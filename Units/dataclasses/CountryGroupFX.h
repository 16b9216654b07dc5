#pragma once
// TCountryGroupFX: the data class of table CountryGroups, the groups of countries that the
// national statistics count by. A group takes part in the first grouping when its
// GroupSortNumber is above 0, in the second when its SortNumber2 is.
#include "Units/tables/BaseCountryGroupsFX.h"

// Which grouping a selection keeps.
enum class TGroupSortSearch { gssBoth, gssGroupSort1, gssGroupSort2 };

class TCountryGroupFX : public TBaseCountryGroupsFX {
public:
    using TBaseCountryGroupsFX::TBaseCountryGroupsFX;

    void SelectByGroupSort(TGroupSortSearch Agss);

    // The groups of the first grouping, read on first use and kept until the unit ends.
    static TCountryGroupFX* Shared();
    static int GetCount();
    // The highest group number of the grouping; 0 when it has no group.
    static int GetMaxGroupNumber(TGroupSortSearch Agss);
};

namespace CountryGroupFX {
class TUnitController {
public:
    // Starts without a shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace CountryGroupFX
