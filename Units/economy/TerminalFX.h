#pragma once
// TTerminalFX: the data class of table Terminals, one row per workstation that runs a module
// of the suite, found by the terminal name the login identity carries. The output rules
// edit every terminal's row and read a terminal's rules by its number; the login manager
// reads a terminal's tablet flag and number and keeps its last login in the row; start-up
// and the night-audit watcher ask whether a night audit runs.
#include "Units/tables/BaseTerminalsFX.h"

#include <QString>

class TDbState;

class TTerminalFX : public TBaseTerminalsFX {
public:
    using TBaseTerminalsFX::TBaseTerminalsFX;

    static const QString SharedName;   // "TTerminalFX_Shared"

    // Whether some terminal carries the night-audit flag, read on AState (null: the default
    // state). Never raises: a connection or statement that fails counts as no night audit,
    // so that start-up goes on.
    static bool IsNightAuditRunning(TDbState* AState = nullptr);
    // The process-wide list of all terminals (SelectTruncName), owned by the nexus, read once
    // on first use and not refreshed.
    static TTerminalFX* Shared();

    // Every terminal with its name trimmed and its number of linked cash boxes
    // (CashboxCount); the caller opens.
    void SelectTruncName();
    // Every column of every terminal, and CashboxCount, for editing; the caller opens.
    void Select4Edit();
    // Moves the open client rows to the terminal of that name, compared without regard to
    // case; false when the client rows are closed or no row matches.
    bool FindName(const QString& ATerminalName);
    // The terminal's tablet flag (a null reads false); false when the terminal is not found
    // or the select has no IsTablet column. The found row stays current.
    bool IsTablet(const QString& ATerminalName);
};
