#include "Units/data/DBState.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/IniFiles.h"
#include "Units/data/DbAdaptEmbedded.h"
#include "Units/data/DbUser.h"
#include "Units/data/PoolableState.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/VelkadoBroadcaster.h"

#include <atomic>

namespace {
std::atomic<int> GDefaultLockTimeOut{2000};

const QString SConnectionLostInside =
    QStringLiteral("The connection was lost inside the transaction; its work was rolled back.");
const QString SEndedByStatement =
    QStringLiteral("The transaction was ended by a statement sent on its connection (a COMMIT or ROLLBACK in a batch).");
}

int DefaultLockTimeOut()
{
    return GDefaultLockTimeOut.load();
}

void SetDefaultLockTimeOut(int AMilliseconds)
{
    GDefaultLockTimeOut.store(AMilliseconds);
}

// ---------------------------------------------------------------------------------------
void TSQLNestedTransaction::BeginTran()
{
    if (!FState.InTransaction())
        throw EVelkadoException(ClassName(), QStringLiteral("BeginTran"),
                                QStringLiteral("Begin Nested Transaction require State.InTransaction = true."));
    const QString name = QStringLiteral("Level") + QString::number(Count());
    FState.Execute(QStringLiteral("/*") + ClassName() +
                   QStringLiteral(".BeginTran*/IF (SELECT @@trancount) >= 1 Save Transaction ") + name);
    Add(name);
}

void TSQLNestedTransaction::Commit()
{
    if (Count() > 0)
        Delete(Count() - 1);
}

void TSQLNestedTransaction::Rollback()
{
    if (Count() == 0)
        return;
    const QString name = Strings(Count() - 1);
    const QString sql =
        QStringLiteral("/* %1.Rollback*/DECLARE @Version VARCHAR(60), @IX INT\r"
                       "SELECT @Version = @@version\r"
                       "SELECT @IX =CHARINDEX('2000', @Version)\r"
                       "IF @IX = 0\r"
                       "BEGIN\r"
                       "  IF (SELECT @@trancount) >= 1 AND XACT_STATE() <> -1 Rollback Transaction %2\r"
                       "END\r"
                       "  ELSE IF (SELECT @@trancount) >= 1 Rollback Transaction %2")
            .arg(ClassName(), name);
    struct TRemoveLevel {
        TSQLNestedTransaction& Owner;
        ~TRemoveLevel() { Owner.Delete(Owner.Count() - 1); }
    } removeLevel{*this};
    FState.Execute(sql);
}

// ---------------------------------------------------------------------------------------
TDbState::TDbState() : FOwnerThread(std::this_thread::get_id()) {}

TDbState::~TDbState() = default;

void TDbState::BindToCurrentThread()
{
    const std::thread::id current = std::this_thread::get_id();
    if (FOwnerThread.exchange(current) != current)
        DoThreadChanged();
}

void TDbState::BindToThread(std::thread::id AThread)
{
    if (FOwnerThread.exchange(AThread) != AThread)
        DoThreadChanged();
}

void TDbState::CheckThread(const char* AProcName) const
{
    if (FWriteable && !FSharedByThreads && FOwnerThread.load() != std::this_thread::get_id())
        throw EVelkadoException(ClassName(), QString::fromLatin1(AProcName),
                                QStringLiteral("The connection state %1 belongs to another thread; every thread takes "
                                               "its own state by name.")
                                    .arg(Title()));
}

void TDbState::Broadcast(int AMsg)
{
    if (IsBroadcasterAvailable())
        if (TVelkadoBroadcaster* broadcaster = GetVelkadoBroadcaster())
            broadcaster->Notify(AMsg, static_cast<void*>(this));
}

void TDbState::CheckReconnectWithdrawn()
{
    if (FReconnectWithdrawnSince.Value() != 0) {
        SetConnected(false);
        throw EDateChangedException(QString(), QString(),
                                    QStringLiteral("System Date changed by NightAudit. Restart of module needed."));
    }
}

void TDbState::SetLockTimeOut(uint16_t Value)
{
    Execute(QStringLiteral("/*") + ClassName() + QStringLiteral(".SetLockTimeOut*/SET LOCK_TIMEOUT ") +
            QString::number(Value));
    FLockTimeOut = Value;
}

int TDbState::SPID()
{
    CheckThread("SPID");
    if (!FConnected)
        return FSPID;
    // Every thread of a shared state has a session of its own.
    if (FSharedByThreads)
        return DoSPID();
    if (FSPID == 0)
        FSPID = DoSPID();
    return FSPID;
}

TDbState::TTransaction& TDbState::Tran()
{
    if (!FSharedByThreads)
        return FTran;
    std::lock_guard guard(FThreadTranLock);
    return FThreadTrans[std::this_thread::get_id()];
}

TNestedTransaction& TDbState::NestedTran()
{
    TTransaction& tran = Tran();
    if (!tran.Nested)
        tran.Nested = std::make_unique<TSQLNestedTransaction>(*this);
    return *tran.Nested;
}

TDbSession* TDbState::SQLConnection()
{
    TDbSession* session = GetSQLConnection();
    EnsureStandIn();
    return session;
}

void TDbState::SetConnected(bool Value)
{
    if (Value == FConnected)
        return;
    if (Value) {
        DoConnect();
        FConnected = true;
        // What the caller still sends belongs to its lost transaction: it runs in a
        // stand-in that is never committed, not in autocommit.
        EnsureStandIn();
        return;
    }
    FConnected = false;
    // The server rolls the transactions back with the connection; their holders still
    // hold them and must learn that their work is gone.
    auto lose = [](TTransaction& ATran) {
        if (ATran.Held)
            MarkLost(ATran, SConnectionLostInside);
        ATran.StandIn = false;
        if (ATran.Nested)
            ATran.Nested->Reset();
    };
    lose(FTran);
    {
        std::lock_guard guard(FThreadTranLock);
        for (auto& [thread, tran] : FThreadTrans)
            lose(tran);
    }
    FSPID = 0;
    DoDisconnect();
}

void TDbState::MarkLost(TTransaction& ATran, const QString& AReason)
{
    if (!ATran.Lost) {
        ATran.Lost = true;
        ATran.LostReason = AReason;
    }
    ATran.StandIn = false;
    if (ATran.Nested)
        ATran.Nested->Reset();
}

void TDbState::NoticeEndedTransaction(TTransaction& ATran)
{
    if (!ATran.Held || ATran.Lost || !FConnected || ATran.Thread != std::this_thread::get_id())
        return;
    const QString reason = DoLostReason();
    if (!reason.isEmpty())
        MarkLost(ATran, reason);
    else if (DoTranCount() == 0)
        MarkLost(ATran, SEndedByStatement);
}

bool TDbState::TransactionLost()
{
    TTransaction& tran = Tran();
    NoticeEndedTransaction(tran);
    return tran.Lost;
}

bool TDbState::InOtherTransaction()
{
    CheckThread("InOtherTransaction");
    return FConnected && DoInOtherTransaction();
}

void TDbState::EnsureStandIn()
{
    TTransaction& tran = Tran();
    NoticeEndedTransaction(tran);
    if (!tran.Lost || tran.StandIn || !FConnected)
        return;
    try {
        // The engine takes no work from the session until it has acknowledged the loss.
        if (!DoLostReason().isEmpty())
            DoRollback();
        DoBeginTransaction();
    } catch (...) {
        // Without the stand-in nothing may run: the connection goes.
        FConnected = false;
        DoDisconnect();
        throw;
    }
    tran.StandIn = true;
}

QString TDbState::GetConnectString() const
{
    QStringList parts;
    for (int i = 0; i < FParams.Count(); ++i)
        parts << FParams.Strings(i);
    return parts.join(QLatin1Char(';'));
}

void TDbState::SetConnectString(const QString& Value)
{
    TStringList list;
    list.SetStrictDelimiter(true);
    list.SetDelimiter(QLatin1Char(';'));
    list.SetDelimitedText(Value);
    SetParams(list);
}

void TDbState::SetParams(const TStrings& Value)
{
    for (int i = 0; i < Value.Count(); ++i) {
        const QString name = Value.Names(i);
        if (!name.isEmpty())
            FParams.SetValues(name, Value.ValueFromIndex(i));
    }
}

TDateTime TDbState::GetServerDateTime()
{
    CheckThread("GetServerDateTime");
    return DoServerDateTime();
}

QString TDbState::Title() const
{
    return FPoolStateItem ? FPoolStateItem->InstanceName() : QString();
}

void TDbState::Cancel()
{
    throw EVelkadoException(ClassName(), QStringLiteral("Cancel"),
                            QStringLiteral("Unsupported method. DBX does not support asynchronuos communication."));
}

void TDbState::BeginTrans()
{
    CheckThread("BeginTrans");
    TTransaction& tran = Tran();
    // A held transaction goes on, a lost one in its stand-in: its holder hears of the loss
    // when it ends it.
    NoticeEndedTransaction(tran);
    if (tran.Held)
        return;
    try {
        // A loss of a transaction begun in a batch, which the state never held, is
        // acknowledged: the engine takes no work from the session before.
        if (FConnected && !DoLostReason().isEmpty())
            DoRollback();
        DoBeginTransaction();
    } catch (const Exception&) {
        // A dead connection is reopened and asked once more; on a live one the failure
        // is the caller's: going on without a transaction would write outside it.
        if (IsAlive())
            throw;
        Reconnect();
        DoBeginTransaction();
    }
    tran.Held = true;
    tran.Thread = std::this_thread::get_id();
    if (tran.Nested)
        tran.Nested->Reset();
}

void TDbState::Commit()
{
    CheckThread("Commit");
    if (!FWriteable)
        return;
    TTransaction& tran = Tran();
    if (!tran.Held)
        return;
    NoticeEndedTransaction(tran);
    if (tran.Lost) {
        const QString reason = tran.LostReason;
        EndTransaction();
        if (!FConnected)
            Reconnect();
        throw EBrokenConnectionException(ClassName(), QStringLiteral("StateTransactionEnd"),
                                         QStringLiteral("Broken connection (Commit failed)") + reason);
    }
    try {
        DoCommit();
    } catch (const Exception& e) {
        if (IsAlive())
            throw;
        tran.Held = false;
        if (tran.Nested)
            tran.Nested->Reset();
        const QString msg = e.Message();
        Reconnect();
        throw EBrokenConnectionException(ClassName(), QStringLiteral("StateTransactionEnd"),
                                         QStringLiteral("Broken connection (Commit failed)") + msg);
    }
    tran.Held = false;
    if (tran.Nested)
        tran.Nested->Reset();
}

void TDbState::RollBack()
{
    CheckThread("RollBack");
    TTransaction& tran = Tran();
    NoticeEndedTransaction(tran);
    if (tran.Lost) {
        const QString reason = tran.LostReason;
        EndTransaction();
        const QString method = ClassName() + QStringLiteral(".RollBack");
        const QString text = QStringLiteral("Broken connection: the transaction of %1 was lost (%2); the work after the "
                                            "loss was rolled back.")
                                 .arg(Title(), reason);
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, method, text);
        else
            ProcessLogError(method + QStringLiteral(": ") + text, QString(), {}, TParamPrintStyle::ppsBasic);
        return;
    }
    const bool held = tran.Held;
    tran.Held = false;
    if (tran.Nested)
        tran.Nested->Reset();
    if (!held)
        return;
    try {
        if (FConnected && DoTranCount() > 0)
            DoRollback();
    } catch (const Exception& e) {
        const QString msg = e.Message();
        if (IsAlive())
            throw;
        throw EBrokenConnectionException(ClassName(), QStringLiteral("RollBack"),
                                         QStringLiteral("Broken connection (RollbackFreeAndNil failed)\r%1").arg(msg));
    }
}

void TDbState::EndTransaction()
{
    TTransaction& tran = Tran();
    tran.Held = false;
    tran.Lost = false;
    tran.StandIn = false;
    tran.LostReason.clear();
    if (tran.Nested)
        tran.Nested->Reset();
    if (!FConnected)
        return;
    try {
        // The stand-in is undone, and a loss the engine reported is acknowledged, so that
        // the session takes work again.
        if (DoTranCount() > 0 || !DoLostReason().isEmpty())
            DoRollback();
    } catch (const Exception&) {
        // Closing the session is what rolls it back then; its work must never be committed.
        try {
            SetConnected(false);
        } catch (const Exception&) {
        }
    }
}

void TDbState::Reconnect()
{
    Broadcast(bmStateReconnect);
    CheckReconnectWithdrawn();
    try {
        SetConnected(false);
    } catch (const Exception&) {
    }
    try {
        SetConnected(true);
    } catch (const Exception&) {
    }
}

int TDbState::Execute(const QString& SQL)
{
    CheckThread("Execute");
    EnsureStandIn();
    return DoExecute(SQL);
}

QString TDbState::GetDatabaseName() const
{
    return FDbUser ? FDbUser->DatabaseName() : QString();
}

QString TDbState::GetServerName() const
{
    return FDbUser ? FDbUser->ServerName() : QString();
}

bool TDbState::InTransaction()
{
    CheckThread("InTransaction");
    TTransaction& tran = Tran();
    NoticeEndedTransaction(tran);
    return tran.Held && FConnected && (tran.Lost || DoTranCount() > 0);
}

int TDbState::TransactionCount()
{
    CheckThread("TransactionCount");
    if (!FConnected)
        return -1;
    try {
        return DoTranCount();
    } catch (const Exception&) {
        return -1;
    }
}

void TDbState::SetupConnection(const QString& AConnectionName, const TStrings& LParams, bool ReadOnly,
                               int /*ALockTimeOut*/)
{
    SetWriteable(!ReadOnly);
    SetParams(LParams);
    FConnectionName = AConnectionName;
}

void TDbState::SetExplicitDefaults(bool SetDirtyRead)
{
    Broadcast(bmStateReconnect);
    CheckReconnectWithdrawn();
    const int timeOut = DefaultLockTimeOut();
    if (!FConnected || FLockTimeOut == timeOut)
        return;
    const QString prefix = QStringLiteral("/*") + ClassName() + QStringLiteral(".SetExplicitDefaults*/");
    if (SetDirtyRead)
        Execute(prefix + QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
    Execute(prefix + QStringLiteral("SET LOCK_TIMEOUT ") + QString::number(timeOut));
    FLockTimeOut = uint16_t(timeOut);
}

QString TDbState::GetServiceParam(const QString& SectionName, const QString& KeyName,
                                  const QString& DefaultValue) const
{
    if (!FDbUser || !FDbUser->Sections())
        return QString();
    return FDbUser->Sections()->ReadString(SectionName, KeyName, DefaultValue);
}

// ---------------------------------------------------------------------------------------
std::unique_ptr<TDbState> CreateDbState(const QString& AServerName)
{
    if (AServerName.isEmpty() || AServerName.compare(QStringLiteral("embedded"), Qt::CaseInsensitive) == 0)
        return std::make_unique<TEmbeddedConnection>();
    throw EVelkadoException(QStringLiteral("TDbState"), QStringLiteral("CreateDbState"),
                            QStringLiteral("No database engine for server '%1'; only the embedded engine is built in.")
                                .arg(AServerName));
}
