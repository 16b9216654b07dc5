#pragma once
// Texts of rooms, clean states and the availability overview.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// Kinds of room-type price differential; translated at start-up.
extern std::array<QString, 5> PriceDifferentialTexts;
// Clean states of a room, by TCleaningStatus ordinal (index 5 empty); translated at start-up.
extern std::array<QString, 8> CleanStatusTexts;
extern const QString DayroomNotInFutureText;
extern const QString DayroomNotInOccupancyText;
extern const QString MainCourseAllotmentIncludedText;
extern const QString InclAllotmentText;
extern const QString ExclAllotmentText;
extern const QString InclMainCourseText;
extern const QString ExclMainCourseText;
extern const QString InclOccupiedText;
extern const QString SoldRoomsText;
extern const QString VacantRoomsText;
// Row captions of the availability overview.
extern const std::array<QString, 29> AvailabilityColumnTexts;
// Count rooms, beds or both, by TShowRoomOption ordinal.
extern const std::array<QString, 3> RoomsBedsTexts;
// Overbooking rules of a room type.
extern const std::array<QString, 5> OverbookingTexts;
// By TOverBookType ordinal (index 0 empty).
extern const std::array<QString, 5> OverBookTypeTexts;
// Which room types the availability shows; translated, follows a change of language.
extern std::array<QString, 2> AvailabilityFilterTexts;
// Period units, by TRoomNumberPlanFrequence ordinal; translated, follows a change of language.
extern std::array<QString, 3> PeriodUnitTexts;

// Loads AvailabilityFilterTexts and PeriodUnitTexts again in the current language.
class TRoomRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace RoomKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace RoomKL
