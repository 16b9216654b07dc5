#pragma once
// TNoteHeadlineFX: the data class of table NoteHeadline, which names the pages of the
// reservations' notes (a headline per page number) as the hotel calls them. Report windows
// take the headlines as captions of their note options.
#include "Units/tables/BaseNoteHeadlineFX.h"

#include <QString>

class TNoteHeadlineFX : public TBaseNoteHeadlineFX {
public:
    using TBaseNoteHeadlineFX::TBaseNoteHeadlineFX;

    // Every headline, read once on first use and kept until the unit ends.
    static TNoteHeadlineFX* Shared();
    // The headline of the page in the open instance; empty when it is closed or has none.
    QString GetHeaderText(int APageNumber);
};

namespace NoteHeadlineFX {
class TUnitController {
public:
    // Starts without the shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace NoteHeadlineFX
