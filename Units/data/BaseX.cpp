#include "Units/data/BaseX.h"

#include "Units/data/DBState.h"
#include "Units/data/PoolableState.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"

#include <exception>

namespace {

void LogError(const QString& AMethodName, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, AMethodName, AText);
    else
        ProcessLogError(AMethodName + QStringLiteral(": ") + AText, QString(), {}, TParamPrintStyle::ppsBasic);
}

std::function<QString(TXState::THostList)>& HostListReader()
{
    static std::function<QString(TXState::THostList)> reader;
    return reader;
}

bool InHostList(TXState::THostList AList)
{
    const auto& reader = HostListReader();
    if (!reader)
        return false;
    const QString server = TXState::GetDefaultState()->GetServerName().trimmed();
    return !server.isEmpty() && reader(AList).contains(server, Qt::CaseInsensitive);
}

}   // namespace

TDbState* TXState::GetDefaultState()
{
    return GetStateCollection().Get(TDbAccessProviderType::daptDbx, true);
}

bool TXState::GetDefaultStateAssigned()
{
    return GetStateCollection().DefaultStateAssigned();
}

TDbState* TXState::Get(const QString& AStateName, TDbState* AState, bool AStartTransaction, bool Reserved)
{
    TDbState* state = AState ? AState : GetStateCollection().Get(AStateName, Reserved, TDbAccessProviderType::daptDbx);
    if (AStartTransaction) {
        try {
            if (state->InTransaction()) {
                const TPoolMeta* meta = state->PoolStateItem() ? &state->PoolStateItem()->PoolMeta() : nullptr;
                ProcessLogError(QStringLiteral("TXState.Get State.InTransaction discovered (indicates this state was "
                                               "dropped but used afterwards)!"),
                                QStringLiteral("StateNameOld;StateNameNew"),
                                {meta ? meta->InstanceNameOld() : QString(), meta ? meta->InstanceName() : QString()},
                                TParamPrintStyle::ppsBasic);
                state->RollBack();
            }
            state->BeginTrans();
        } catch (...) {
            if (!AState)
                GetStateCollection().Return(state);
            throw;
        }
    }
    return state;
}

TDbState* TXState::GetIndependent(const QString& AStateName, bool AStartTransaction, bool Reserved)
{
    TDbState* state = GetStateCollection().Get(AStateName, Reserved, TDbAccessProviderType::daptDbx);
    try {
        if (state->InOtherTransaction())
            throw EVelkadoException(
                QStringLiteral("TXState"), QStringLiteral("GetIndependent"),
                QStringLiteral("%1 writes in a transaction of its own, but this thread holds the open transaction of "
                               "another connection state, with which the write would be undone. End that transaction "
                               "first, or write on its state.")
                    .arg(AStateName));
        return Get(AStateName, state, AStartTransaction, Reserved);
    } catch (...) {
        GetStateCollection().Return(state);
        throw;
    }
}

void TXState::Drop(TDbState* AState, bool ACommit, bool AKeepConnection)
{
    if (!AState)
        return;
    if (AState->Writeable()) {
        std::exception_ptr failure;
        try {
            // A held transaction is always ended, also one ended underneath the state: a
            // commit reports the loss, and the state goes back with no transaction.
            if (AState->HoldsTransaction()) {
                if (ACommit)
                    AState->Commit();
                else
                    AState->RollBack();
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!AKeepConnection) {
            // A commit that failed leaves the transaction open; it is undone before the
            // state goes back, or the pool would refuse it.
            if (failure) {
                try {
                    AState->RollBack();
                } catch (...) {
                }
            }
            GetStateCollection().Return(AState);
        }
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    if (GetStateCollection().DefaultStateAssigned() && AState == GetDefaultState())
        GetStateCollection().Return(AState);
}

void TXState::StartTransaction(TDbState* AState, const QString& AStateName)
{
    if (TStateItem* item = AState->PoolStateItem()) {
        const TPoolMeta& meta = item->PoolMeta();
        if (!meta.InUse() && !meta.IsSharedSingleton())
            LogError(AState->ClassName() + QStringLiteral(".StartTransaction"),
                     QStringLiteral("%1 illegal on DROPPED State (Old = %2; New = %3)!")
                         .arg(AStateName, meta.InstanceNameOld(), meta.InstanceName()));
    }
    AState->BeginTrans();
}

bool TXState::IsHosted()
{
    return InHostList(THostList::hlHosted);
}

bool TXState::IsHostedNO()
{
    return InHostList(THostList::hlHostedNO);
}

void TXState::SetHostListReader(std::function<QString(THostList)> AReader)
{
    HostListReader() = std::move(AReader);
}
