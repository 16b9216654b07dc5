#pragma once
// TPaperTraySetupFX: the data class of table PaperTraySetup, the paper tray a printer takes
// for each part of a document of a printer type.
#include "Units/tables/BasePaperTraySetupFX.h"

#include <QString>

class TPaperTraySetupFX : public TBasePaperTraySetupFX {
public:
    using TBasePaperTraySetupFX::TBasePaperTraySetupFX;

    // The trays of the printers that the rules of a terminal use (every terminal's when
    // aTerminalName is empty); the caller opens.
    void SelectSetup(const QString& aTerminalName);
    // The trays with one row for each rule of the tray's printer and printer type (of the
    // terminal when aTerminalName is not empty); the caller opens.
    void SelectSetup2(const QString& aTerminalName);

    // One shared instance for both: whichever runs first makes it with its own select and
    // terminal and opens it; later calls of either return it unchanged.
    static TPaperTraySetupFX* SharedSetup(const QString& aTerminalName);
    static TPaperTraySetupFX* SharedSetup2(const QString& aTerminalName);
};

namespace PaperTraySetupFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instance.
    static void Finalization();
};
}   // namespace PaperTraySetupFX
