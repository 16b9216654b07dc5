#pragma once
// TArrangementRoomXTabFX: the room line or hall line an arrangement line was generated for,
// with the packet item it came from (table ArrangementRoomXtab). When a stay's lines are
// split or replaced, their links are copied or moved to the new line; moving a line with
// the stay reads the periods of the lines it is linked to.
#include "Units/tables/BaseArrangementRoomXtabFX.h"

class TDbState;

class TArrangementRoomXTabFX : public TBaseArrangementRoomXtabFX {
public:
    using TBaseArrangementRoomXtabFX::TBaseArrangementRoomXtabFX;

    // Inserts the link unless it exists.
    static void Add(TDbState* AState, int AArrangementLineNumber, int ALineNumber, int APacketItemNumber, int APlusProductLineNumber);
    static bool Exists(TDbState* AState, int AArrangementLineNumber, int ALineNumber, int APacketItemNumber, int APlusProductLineNumber);
    // Copies every link of one room or hall line to another; links it has are left alone.
    static void AddFromLineNumber(TDbState* AState, int AOldLineNumber, int ANewLineNumber);
    // Moves every link of one room or hall line to another.
    static void Replace(TDbState* AState, int AOldLineNumber, int ANewLineNumber);
    static void DeleteRecord(TDbState* AState, int ALineNumber, int AArrangementLineNumber);
    // Every link of the arrangement line.
    static void DeleteRecords(TDbState* AXState, int ALineNumber);
    static int GetLineCount(TDbState* AState, int AArrangementLineNumber);
    static bool IsPacketItemInUse(TDbState* AXState, int APacketItemNumber);

    // The links of one room or hall line.
    void SelectByLineNumber(int ALineNumber);
    // The room links of the reservation's lines, by room line.
    void SelectForArrUpdate(int AReferenceNumber);
    // ArrivalDate and DepartureDate ("yyyymmdd") of every room and hall line the
    // arrangement line is linked to.
    void SelectForMove(int ALineNumber);
};
