#include "Units/foundation/RoomTypeKL.h"

namespace {

const TResString RoomTypeResourceTextsRes[4] = {
    {"RoomTypeResourceTexts.0", "Not defined"},
    {"RoomTypeResourceTexts.1", "Room"},
    {"RoomTypeResourceTexts.2", "Summerhouse"},
    {"RoomTypeResourceTexts.3", "Apartment"},
};

const TResString RoomTypeUseTextsRes[3] = {
    {"RoomTypeUseTexts.0", "Internal"},
    {"RoomTypeUseTexts.1", "External"},
    {"RoomTypeUseTexts.2", "Virtual"},
};

} // namespace

std::array<QString, 4> RoomTypeResourceTexts;
std::array<QString, 3> RoomTypeUseTexts;

namespace RoomTypeKL {

void TUnitController::Initialization()
{
    LoadResStrings(RoomTypeResourceTexts, RoomTypeResourceTextsRes);
    LoadResStrings(RoomTypeUseTexts, RoomTypeUseTextsRes);
}

void TUnitController::Finalization()
{
    RoomTypeResourceTexts = {};
    RoomTypeUseTexts = {};
}

} // namespace RoomTypeKL
