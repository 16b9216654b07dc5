#pragma once
// The unit of table TypeNoName, the named relation types that ware links (WareXTab) refer to.
// It holds a process-wide instance of the table's data class for the run; its unit controller
// clears the holder at start-up and frees what it holds at the end.
namespace TypeNoNameFX {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace TypeNoNameFX
