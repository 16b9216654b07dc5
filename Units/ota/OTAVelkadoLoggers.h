#pragma once
// TVelkadoXMLLogger: the exchange logger of the XML framework that writes to the OTA log tables
// (OTALogFX.h). A shipper or director opens one master entry per exchange (New) or continues an
// earlier one (Resume); every notification of every message attached to the logger then becomes
// one detail row, written at once. The master row's summary is changed through ChangeLogBase,
// from a log-base record or from the processors registered for the channel (LaunchSetLogBase).
//
// Outside the caller's transaction: the states of one thread share one connection on the
// embedded engine, so a row written on the caller's thread would go with the caller's
// rollback. The logger therefore reads and writes on the database log's writer thread
// (Units/data/DbLogWriter.h) under the state name "OTALOG", each write in a transaction of
// its own. A step whose result the logger needs is posted and waited for: the new OTALogId,
// the reads of New and Resume (without a transaction, so that no write lock holds them up),
// the highest SK, and ChangeLogBase, whose failure the caller hears of. A detail row is
// posted and not waited for: an open transaction of the caller holds the database's write
// lock on this engine, and the row is written once that transaction ends, whether it
// commits or rolls back. The writer asks for every row whether the XML column is unbounded.
// The state of that name taken on the caller's thread is the manager's between the steps.
//
// While the caller's thread holds the write lock, a detail row waits out the writer's lock
// wait (TDbLogWriter::LockWaitMs) and is dropped, as any detail row that cannot be written
// is, and the exchange goes on. A New while the caller holds the lock waits for the key as
// long and then raises.
#include "Units/ota/OTALogFX.h"
#include "Units/ota/OTAProcessors.h"
#include "Units/ota/XMLClassesXE.h"

#include <QString>
#include <functional>
#include <memory>

class TDbState;

// A log-base record as the run-time value of a processor's argument: GetLogBaseData fills the
// one it is given.
class TLogBaseDataValue : public TObject {
public:
    TLogBaseData Data;
};

class TVelkadoXMLLogger : public TCustomXMLLogger {
public:
    // The name of the logger's connection state, on the caller's and on the writer's thread.
    static inline const QString StateName = QStringLiteral("OTALOG");
    // The processors' method that gives the log-base data.
    static inline const QString GetLogBaseDataMethod = QStringLiteral("GetLogBaseData");

    // Takes the state "OTALOG" without a transaction and gives it to a new manager.
    TVelkadoXMLLogger();
    // Gives the state back without commit, then frees the manager also when that failed.
    ~TVelkadoXMLLogger() override;

    TOTALogMX& MX() const { return *FOTALogMX; }

    // The current master's OTALogId.
    int GetID() const override;
    // A new master row (its OTALogId drawn, its summary empty) that reaches the database with
    // the first detail row written.
    void New() override;
    // A detail row under the current master, its Datestamp, Kind and State -1, posted.
    void NewSub() override;
    // The master row APK continued: new detail rows number on from its highest SK. Raises
    // Exception "TVelkadoXMLLogger cannot resume. PK %d doesn' exists." without such a row.
    void Resume(int APK) override;
    // One detail row, handed to the writer at once; a row that cannot be written is dropped
    // without a word. The XML and the text are cut to OTALogBoundedTextLength unless the XML
    // column is unbounded; ErrorText (codes 74 to 79) never exceeds its column.
    void WriteLog(TCustomXML& AXML, const QString& ARootName, const QString& ANodeXML, int ACode, const QString& AUniqueID,
                  TXMLState AState, TDateTime ATimeStamp, const QString& AHotelCode, const QString& ARequestorCode,
                  const QString& AText) override;

    // The master row's summary from the record, as its three flags limit it; written at once,
    // errors raised.
    void ChangeLogBase(const TLogBaseData& AData);
    // The record of the first processor of the channel with GetLogBaseData (an empty record when
    // none has it), written through ChangeLogBase when ADoChange. AProcessorManager may be none:
    // one is made for the call.
    TLogBaseData LaunchSetLogBase(TXMLProcessorKind AKind, TCustomXML* AXML, TXMLProcessorManager* AProcessorManager,
                                  const QString& AChannelName, bool ADoChange);
    // The master key of the exchange with that echo token; -1 when there is none.
    static int GetPKFromEchoToken(const QString& AEchoToken);

private:
    // Runs AWork on the writer thread under StateName, in a transaction of its own when
    // AInTransaction, and waits for it; with AOnManager the manager works on the writer's
    // state meanwhile. Raises Exception with the writer's reason when the work failed.
    void OnWriter(bool AInTransaction, bool AOnManager, const std::function<void(TDbState* AState)>& AWork);
    // The manager's rows count as applied once handed to the writer.
    void Handed();

    TDbState* FState = nullptr;
    std::unique_ptr<TOTALogMX> FOTALogMX;
    TSelectModeSet FFilteredMode;   // the master's select mode before New left it empty
};
