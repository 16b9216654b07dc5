#pragma once
// Questions to the database about itself: stored procedures and their parameters, the
// server's release, and the hint that forces the legacy cardinality estimator; the outcome
// of the database's clean-up procedures.
#include "Units/foundation/BaseCL.h"
#include "Units/foundation/CustomerTL.h"

#include <QString>
#include <memory>

class TDbState;
class TExtStoredProc;

class TStoredProcCL : public TBaseCL {
public:
    static bool StoredProcExists(TDbState* AState, const QString& AStoredProcName);
    // AParameterName without its '@'.
    static bool CheckIfParameterExists(TDbState* AState, const QString& AStoredProcName, const QString& AParameterName);
    // Opens a clean-up procedure whose parameters are set and reads its one row Deleted,
    // TotalRowsAffected and TimeSpent; all 0 when it gives no row.
    static TDeleteInfo ReadDeleteInfo(TExtStoredProc& AProc);
    // Merges the code AOld into ANew through the procedure AProc, whose two parameters are
    // AOldParam and ANewParam; a database without the procedure is left as it is. Without
    // AState it runs on a state of its own named AStateName, committed only when the
    // procedure ran.
    static void RunMergeIfExists(TDbState* AState, const QString& AStateName, const QString& AProc, const QString& AOldParam,
                                 int AOld, const QString& ANewParam, int ANew);
};

class TSQLCL : public TBaseCL {
public:
    static QString GetOldExecutionPlanOption();
    static bool SQLServerVersion2016OrNewer();
    // A new, unconnected connection of its own, outside the state pool, to the database
    // that the parameters name ("HostName", "Database", "User_Name", "Password"); the
    // caller frees it.
    static std::unique_ptr<TDbState> CreateConnection(const QString& AServerName, const QString& ADatabaseName,
                                                      const QString& AUser_Name, const QString& APassword);
};
