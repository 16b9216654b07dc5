#pragma once
// TOTADeltaUpdate: what the inventory update (OTAInventoryUpdate.h) and the status update
// (OTAStatusUpdate.h) share. Both collect the changed periods of some days, find the channels
// of the hotel that take their kind of message and whose accepted actions allow it, and send
// each channel the periods (one message per day where the channel wants it), every message
// recorded first in the OTA post log (OTAPostLog.h) and then sent directly through the
// channel-service client or on a worker thread (OTAVelkadoDirectWSThread.h). The two differ
// only in what the hooks below give.
//
// The connection state that PostOTASchema takes is named after the update. On the embedded
// engine every state of one thread shares the thread's connection and its one transaction
// (Units/data/DbLogWriter.h says why): a post made while the caller holds an open transaction
// (the restriction manager's) writes its post-log entries inside that transaction, so they
// commit or roll back with it, whatever PostOTASchema itself commits.
#include "Units/foundation/OTATL.h"

#include "Platform/rtl/Object.h"

#include <QString>

#include <functional>

class TDbState;
class TOTAPostLog;
class TOTAVelkadoDirectWS;
class TOTAVelkadoDirectWSThread;
class TRateLevelChannelFX;

class TOTADeltaUpdate : public TObject {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    // Appends a copy of the record unless an equal record (every field) is in the list.
    void Add(const TOTADeltaRec& ADeltaRecord);
    void Clear() { FDeltaPeriodSpecified.clear(); }
    const TOTADeltaList& DeltaPeriodSpecified() const { return FDeltaPeriodSpecified; }

    // Sends the list to every qualifying channel: true when every attempted send succeeded
    // (also for an empty list, which takes no state and sends nothing); after the first
    // failure nothing more is sent and the answer is false. The post-log entries are
    // committed at the end, also after a failed send; an exception (the channel select, the
    // action lookup, the post log) rolls them back and raises again.
    bool PostOTASchema();

    // Passed on as the message's rate level (-1: none) and synchronisation request (0: none).
    int SpecificRateLevelId = -1;
    int SyncRequestId = 0;
    // The OTA hotel code given to the channel select (empty: every code); overwritten with
    // each channel's code while posting.
    QString HotelCode;

protected:
    // What the two updates' posts differ in.
    struct TKind {
        QString StateName;
        TOtaActionType ActionGroup;
        QString Subject;       // "Inventory" or "Status" in the debug lines
        QString Operation;     // the client's operation, in the debug lines
        QString ErrorLine;     // the error line's text before the exception's message
    };
    explicit TOTADeltaUpdate(TKind AKind) : FKind(std::move(AKind)) {}

    // Prepares the channel select (the caller opens it).
    virtual void SelectChannels(TRateLevelChannelFX& AChannels) const = 0;
    // Writes the post-log entry of one message.
    virtual void LogEntry(TOTAPostLog& APostLog, bool ASpecified) const = 0;
    // Sets the kind's own properties of a worker thread.
    virtual void PrepareThread(TOTAVelkadoDirectWSThread& AThread) const = 0;
    // The direct call's outcome.
    virtual bool Send(TOTAVelkadoDirectWS& AClient, const QString& ADeltaJson, bool ASpecified, const QString& AEchoToken) const = 0;

    // Whether the channel configuration's actions of AActionGroup allow the update for a
    // requestor of ANumberOfLevels rate levels: action 1 for exactly one level, action 0 for
    // two or more, never for none. Actions above 7 are ignored.
    static bool HasUpdateAction(TOtaActionType AActionGroup, int ACustomerNumber, int ARequestorID, int ACustomerID,
                                int ANumberOfLevels);

private:
    // One message: an echo token, the post-log entry on AState, then the send; the outcome of
    // the send (false when it raised, which the error line tells).
    bool PostDeltaList(TDbState* AState, const TOTADeltaList& ADeltaList, bool ASpecified);

    TKind FKind;
    TOTADeltaList FDeltaPeriodSpecified;
};
