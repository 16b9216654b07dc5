#pragma once
// Texts of room types: what a room type books and how it is used.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// By TRoomTypeResource ordinal; translated at start-up.
extern std::array<QString, 4> RoomTypeResourceTexts;
// By TRoomTypeUse ordinal; translated at start-up.
extern std::array<QString, 3> RoomTypeUseTexts;

namespace RoomTypeKL {
class TUnitController {
public:
    // Loads the translated texts in the current language.
    static void Initialization();
    static void Finalization();
};
} // namespace RoomTypeKL
