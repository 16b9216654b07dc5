#pragma once
// The names that criteria windows show for the ware types (Ware.Type), indexed by the type's
// ordinal, and the reverse look-up from a name to its type.
#include "Units/foundation/WareTL.h"

#include <QString>
#include <array>

namespace WareTypeTexts {

constexpr std::size_t WareTypeCount = static_cast<std::size_t>(WareTypeWareHigh) + 1;

// "Ware", "Charge power", "Resource", "Person" ... by ordinal.
const std::array<QString, WareTypeCount>& WareTypeNames();
// The ordinal of the type with that name; -1 when no type has it.
int WareTypeOfName(const QString& AName);

}   // namespace WareTypeTexts
