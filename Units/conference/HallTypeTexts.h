#pragma once
// The texts that report windows and set-up screens show for the hall resource kinds and the
// category-group kinds, and the settings keys under which report windows keep their
// resource-kind and course criteria. Each array is indexed by the kind's code.
#include "Units/foundation/CategoryGroupTL.h"
#include "Units/foundation/HallTypeTL.h"

#include <QString>
#include <array>

namespace HallTypeTexts {

constexpr std::size_t ResourceTypeCount = static_cast<std::size_t>(THallTypeResourceType::htrtHappy) + 1;
constexpr std::size_t CategoryGroupTypeCount = static_cast<std::size_t>(TCategoryGroupType::cgtMaintenance) + 1;

// "Not defined", "Hall", "Table" ... "Happy".
const std::array<QString, ResourceTypeCount>& ResourceTypeNames();
// "None", "InHouse".
const std::array<QString, 2>& InHouseNames();
// The checked resource kinds, a comma list of codes.
extern const QString HallResourceTypeKey;
// The state of the course-main-reservation toggle.
extern const QString CourseMainReservationStateKey;
// In the program's language, loaded at start-up and again when the language changes.
const std::array<QString, CategoryGroupTypeCount>& CategoryGroupTypeNames();

class TUnitController {
public:
    // Loads the category-group names.
    static void Initialization();
    // Releases them.
    static void Finalization();
};

}   // namespace HallTypeTexts
