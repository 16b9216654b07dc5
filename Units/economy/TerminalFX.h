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
    // Running: flags ATerminal's row on XState, inserting the row when there is none.
    // Not running: clears the flag on every terminal (ATerminal is not used). Either way
    // TerminateOnce is cleared too. False when nothing was written (no row changed, or the
    // write failed); a failure to read the row raises.
    static bool SetNightAuditRunning(TDbState* XState, const QString& ATerminal, bool Running);
    // The terminal's KeyPuncherNumber as a number; -1 without a row or a whole number.
    static int GetKeyPuncherFromName(const QString& ATerminalName);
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
    // Moves the open client rows to the first terminal asked to terminate (TerminateAll);
    // false when there is none. A select without the column raises field-not-found.
    bool GotoTerminateAll();
    // The terminal's option; true when the terminal is not found, the select has no such
    // column or the value is null. The found row stays current.
    bool IsCalendarVisible(const QString& ATerminalName);
    bool IsPaymentBarVisible(const QString& ATerminalName);
    // Prepares the update of the terminal's options whose new value differs from the old;
    // the caller executes it (ExecSQL).
    void UpdateTerminalProperties(const QString& ATerminalName, bool aIsTabletNew, bool aIsTabletOld, bool aPaymentBarVisibleNew,
                                  bool aPaymentBarVisibleOld, bool aCalendarVisibleNew, bool aCalendarVisibleOld);
    // Prepares, on the closed data class: with ATerminateOnce the clearing of TerminateOnce
    // on the rows of the filter values already set; otherwise the insert of the terminal's
    // row, not in night audit. The caller executes it.
    void ConnectTerminal(const QString& ATerminalName, bool ATerminateOnce);
    // The terminal's tablet flag (a null reads false); false when the terminal is not found
    // or the select has no IsTablet column. The found row stays current.
    bool IsTablet(const QString& ATerminalName);

private:
    // The option of the found terminal: true unless it is stored false.
    bool OptionShown(const QString& ATerminalName, const QString& AColumn);
};
