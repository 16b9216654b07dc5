#pragma once
// TTerminalFX: the data class of table Terminals, one row per workstation that runs a module
// of the suite, found by the terminal name the login identity carries. The output rules
// edit every terminal's row and read a terminal's rules by its number.
#include "Units/tables/BaseTerminalsFX.h"

#include <QString>

class TTerminalFX : public TBaseTerminalsFX {
public:
    using TBaseTerminalsFX::TBaseTerminalsFX;

    // Every terminal with its name trimmed and its number of linked cash boxes
    // (CashboxCount); the caller opens.
    void SelectTruncName();
    // Every column of every terminal, and CashboxCount, for editing; the caller opens.
    void Select4Edit();
    // Moves the open client rows to the terminal of that name, compared without regard to
    // case; false when the client rows are closed or no row matches.
    bool FindName(const QString& ATerminalName);
};
