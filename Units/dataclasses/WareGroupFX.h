#pragma once
// TWareGroupFX: the data class of table Waregroups, the groups that wares are sold and booked
// in; each group has a kind (TWareGroupType, stored in Payment).
#include "Platform/rtl/Set.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/tables/BaseWaregroupsFX.h"

#include <QString>

class TWareGroupFX : public TBaseWaregroupsFX {
public:
    using TBaseWaregroupsFX::TBaseWaregroupsFX;

    // Leaves out deleted groups.
    void SelectOnlyActive();
    // Keeps the groups of those kinds.
    void SearchByWareGroupType(const Set<TWareGroupType>& AWareGroupTypes);
};

namespace WareGroupFX {
// The ordinals of the kinds joined by ","; "-1" (no kind) for the empty set.
QString TypeList(const Set<TWareGroupType>& AWareGroupTypes);
}   // namespace WareGroupFX
