#pragma once
// TXState: how every caller takes a connection state by name, works in its transaction and
// gives it back:
//     TDbState* state = TXState::Get("TCalendarNoteFX.SetNote", nullptr, true);
//     bool ok = false;
//     try { ...; ok = true; } catch (...) { TXState::Drop(state, false); throw; }
//     TXState::Drop(state, ok);
#include <QString>
#include <functional>

class TDbState;

class TXState {
public:
    // The read-only state shared by all plain reads.
    static TDbState* GetDefaultState();
    static bool GetDefaultStateAssigned();
    // AState when given, else a state from the pool under AStateName (a reserved one with
    // Reserved); with AStartTransaction a fresh transaction is begun on it.
    static TDbState* Get(const QString& AStateName, TDbState* AState = nullptr, bool AStartTransaction = false,
                         bool Reserved = false);
    // A state from the pool for a write that must stand on its own, committed or undone
    // whatever the caller's other work does (a setting, a number series, a clean-up).
    //
    // The embedded engine keeps one transaction per thread: a state whose thread already
    // holds another state's open transaction would write inside it, report success, and
    // lose the write with that transaction's rollback. Such a write cannot be committed
    // apart from it either: the thread's transaction holds the database's only write lock,
    // so a writer thread could not commit before it ends, and the caller would hear of the
    // outcome only afterwards. So the write is refused here, before anything is written,
    // with an EVelkadoException that says why; the caller ends its transaction first or
    // writes on its own state. Without another transaction this is Get.
    static TDbState* GetIndependent(const QString& AStateName, bool AStartTransaction = true, bool Reserved = false);
    // Ends the state's transaction (commit or roll back) and gives it back to the pool,
    // unless AKeepConnection keeps it for a following Get on the same state.
    static void Drop(TDbState* AState, bool ACommit, bool AKeepConnection = false);
    // Begins the state's transaction; on a state that was given back it logs the misuse.
    static void StartTransaction(TDbState* AState, const QString& AStateName);

    // Whether the default state's server is one of the maker's hosted database servers:
    // its name occurs (letter case aside) in the comma-separated list of hosting servers,
    // or of the Norwegian ones for IsHostedNO. An empty server name is never hosted.
    static bool IsHosted();
    static bool IsHostedNO();
    // The lists are settings of the installation; the settings install their reader at
    // start-up, and until then no server is hosted.
    enum class THostList { hlHosted, hlHostedNO };
    static void SetHostListReader(std::function<QString(THostList)> AReader);
};
