#pragma once
// TDbProcess: the server's processes on the suite's database: the connections of the
// suite's modules, every other connection, and the process that blocks a connection after
// a lock time-out.
#include "Units/data/BaseQuery.h"

class QThread;

class TDbProcess : public TBaseQuery {
public:
    explicit TDbProcess(TObject* AOwner = nullptr, TDbState* AState = nullptr) : TBaseQuery(AOwner, AState) {}

    int Error() const { return FError; }
    void SetError(int Value) { FError = Value; }
    int SPId() const { return FSPId; }
    // For the caller's use; the class does not touch it.
    QThread* Thread() const { return FThread; }
    void SetThread(QThread* Value) { FThread = Value; }

    void SelectErrorStatus();
    // @@ERROR and @@SPID of AState's connection; -1 (and SPId -1) when they cannot be read.
    int GetErrorStatus(TDbState* AState);
    void SelectVelkadoConnections(const QString& ADatabaseName);
    void SelectAllConnections(const QString& ADatabaseName);
    // The process that blocks SPId.
    void SelectProcessInfo(int SPId);
    // Looks up to 8 times for the process that blocks SPId, waiting a tenth of the lock
    // time-out before each try. Returns 8 minus the tries made; the query stays open when
    // a row was found.
    int TraceProcessInfo(int SPId, int LockTimeout);
    // The operator's text about the blocking process of the current row; empty when closed.
    QString LockInfo() const;

protected:
    // The pause between tries.
    virtual void Wait(int AMilliseconds);

private:
    int FError = 0;
    int FSPId = 0;
    QThread* FThread = nullptr;
};
