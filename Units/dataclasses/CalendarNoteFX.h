#pragma once
// TCalendarNoteFX: the notes users attach to calendar days. Every module reads and writes
// the same notes: they are all stored under module 0.
#include "Units/tables/BaseCalenderNotesFX.h"

#include <QString>

class TCalendarNoteFX : public TBaseCalenderNotesFX {
public:
    using TBaseCalenderNotesFX::TBaseCalenderNotesFX;

    // Whether the day of ADate has a note. AModule is not used.
    static bool ExistsNote(int AModule, TDateTime ADate);
    // The note of the day of ADate; empty when there is none. Module is not used.
    static QString GetNote(int Module, TDateTime Date);
    // Stores the note of the day of Date, updating the day's row or inserting one, in a
    // transaction of its own. Module is not used.
    static void SetNote(int Module, TDateTime Date, const QString& NewNote);
    // The open shared data class with the notes of the days NoteDate (included) to
    // NoteDateEnd (excluded), as day numbers. It lives under the nexus, which owns it, and
    // runs a new query only when the period changes or its client dataset was closed.
    static TCalendarNoteFX* RefreshPeriod(int NoteDate, int NoteDateEnd);
};
