#pragma once
// The connection state over the embedded engine. "Database" names the database file,
// relative to the folder of the connection file the state's user came from.
//
// The engine binds a session to the thread that made it, so the state keeps one session
// per thread that used it: a writeable state is used by its owning thread only (a state
// handed to another thread gets a session there), and the read-only state serves every
// thread through that thread's own session.
#include "Units/data/DBState.h"

#include <map>
#include <mutex>

class TDbEngine;

class TEmbeddedConnection : public TDbState {
public:
    TEmbeddedConnection();
    ~TEmbeddedConnection() override;

    // The database file the parameters name, as an absolute path.
    QString DatabaseFileName() const;
    void ReleaseThreadSession() override;

protected:
    void DoConnect() override;
    void DoDisconnect() override;
    void DoBeginTransaction() override;
    void DoCommit() override;
    void DoRollback() override;
    int DoExecute(const QString& SQL) override;
    int DoTranCount() override;
    int DoSPID() override;
    TDateTime DoServerDateTime() override;
    TDbSession* GetSQLConnection() override;
    QString DoLostReason() override;
    bool DoInOtherTransaction() override;

private:
    TDbSession& Session();

    std::shared_ptr<TDbEngine> FEngine;
    std::mutex FLock;
    std::map<std::thread::id, std::unique_ptr<TDbSession>> FSessions;
};
