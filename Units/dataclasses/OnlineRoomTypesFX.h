#pragma once
// TOnlineRoomTypesFX: the data class of table OnlineRoomTypes, the room types as online
// channels show them, with their texts per language.
#include "Units/tables/BaseOnlineRoomTypesFX.h"

class TOnlineRoomTypesFX : public TBaseOnlineRoomTypesFX {
public:
    using TBaseOnlineRoomTypesFX::TBaseOnlineRoomTypesFX;

    // Every online room type (AOnlineRoomTypeNumber below 0) or that one, with Text and
    // Description in the country's language (empty without a translation).
    void SelectWithTranslation(int ACountryNumber, int AOnlineRoomTypeNumber);
};
