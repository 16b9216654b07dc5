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
    // Keeps the types of the hotels of the list (a type of no hotel counts as -1); the list
    // is read as whole numbers and anything else raises before a statement is built.
    void SelectHotelNumberList(const QString& AHotelNumberList);
    // The hotel of the type; -1 when the type does not exist.
    static int GetHotelNumber(int ARoomTypeNumber);
    // Every type, unsorted; read on first use, callers never free it.
    static TConferenceRoomTypeFX* Shared();
};

namespace ConferenceRoomTypeFX {
class TUnitController {
public:
    // Starts without the shared list.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace ConferenceRoomTypeFX
