#pragma once
// TConferenceRoomTypeFX: the data class of the hall types (table ConferenceRoomTypes), each
// with a short code (Type) that users type in criteria, and the resource kind of its halls.
#include "Units/tables/BaseConferenceRoomTypesFX.h"

#include <QString>

class TConferenceRoomTypeFX : public TBaseConferenceRoomTypesFX {
public:
    using TBaseConferenceRoomTypesFX::TBaseConferenceRoomTypesFX;

    // The numbers of the hall types whose codes are in the comma list (without regard to
    // case), in the list's order, joined by ","; unknown codes are skipped; empty when none
    // is known.
    static QString TypeToConferenceRoomTypeNumber(const QString& ATypeStr);
};
