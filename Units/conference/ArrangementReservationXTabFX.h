#pragma once
// TArrangementReservationXTabFX: the reservation, guest and plus-product line an arrangement
// line belongs to (table ArrangementReservationsXtab). Its selects read a reservation's
// lines for the arrangement engine: every line, the packet lines with their room links,
// and the lines whose ware has a rule. The caller opens after a select.
#include "Units/tables/BaseArrangementReservationsXtabFX.h"

class TDbState;

class TArrangementReservationXTabFX : public TBaseArrangementReservationsXtabFX {
public:
    using TBaseArrangementReservationsXtabFX::TBaseArrangementReservationsXtabFX;

    // The reservation's lines by date and time, with a Modified column of 0. With
    // AIncludeRoomLines a line comes once per room line it is linked to (LineNumber);
    // without AIncludeExtras only the lines of a packet item.
    void SelectArrLinesForRefno(int AReferenceNumber, bool AIncludeRoomLines, bool AIncludeExtras);
    // The reservation's packet lines once per room link, with its LineNumber and
    // PlusProductLineNumber, by line number.
    void SelectArrLinesRoomXtab(int AReferenceNumber);
    // The reservation's lines whose ware has a rule, extras included, by date and time.
    void SelectArrLinesWithWareRule(int AReferenceNumber);

    // Every row of the arrangement line.
    static void DeleteRecords(TDbState* AXState, int ALineNumber);
};
