#pragma once
// Questions to the database about itself: stored procedures and their parameters, the
// server's release, and the hint that forces the legacy cardinality estimator.
#include "Units/foundation/BaseCL.h"

#include <QString>
#include <memory>

class TDbState;

class TStoredProcCL : public TBaseCL {
public:
    static bool StoredProcExists(TDbState* AState, const QString& AStoredProcName);
    // AParameterName without its '@'.
    static bool CheckIfParameterExists(TDbState* AState, const QString& AStoredProcName, const QString& AParameterName);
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
