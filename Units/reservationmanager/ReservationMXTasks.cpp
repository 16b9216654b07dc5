#include "Units/reservationmanager/ReservationMXTasks.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/ProcessLog.h"

#include <QThreadPool>

#include <memory>
#include <mutex>

namespace {

std::mutex GPoolLock;
std::unique_ptr<QThreadPool> GPool;

QThreadPool& Pool()
{
    std::lock_guard guard(GPoolLock);
    if (!GPool)
        GPool = std::make_unique<QThreadPool>();
    return *GPool;
}

void LogFailure(const QString& AOperation, int AReferenceNumber, int AGuestNumber, const QString& AMessage)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, QStringLiteral("TReservationMX.") + AOperation, AMessage,
                 QStringLiteral("ReferenceNumber;GuestNumber"), {AReferenceNumber, AGuestNumber}, TParamPrintStyle::ppsBasic);
}

void Run(const QString& AOperation, int AReferenceNumber, int AGuestNumber, const ReservationMXTasks::TWork& AWork)
{
    TDbState* state = nullptr;
    TDbState* used = nullptr;
    QString failure;
    try {
        state = TXState::Get(ReservationMXTasks::StateName, nullptr, true);
        used = state;
        AWork(state);
        TDbState* done = state;
        state = nullptr;
        TXState::Drop(done, true);
    } catch (const std::exception& e) {
        failure = ExceptionMessage(e);
    } catch (...) {
        failure = QStringLiteral("Unknown exception");
    }
    if (state) {
        try {
            TXState::Drop(state, false);
        } catch (...) {
            // The failure that brought us here is the one worth logging.
        }
    }
    if (!failure.isNull())
        LogFailure(AOperation, AReferenceNumber, AGuestNumber, failure);
    // A pool thread may end or serve other work: what the engine keeps for it goes now.
    if (used)
        used->ReleaseThreadSession();
    if (TXState::GetDefaultStateAssigned())
        TXState::GetDefaultState()->ReleaseThreadSession();
}

}   // namespace

namespace ReservationMXTasks {

void Start(const QString& AOperation, int AReferenceNumber, int AGuestNumber, TWork AWork)
{
    Pool().start([AOperation, AReferenceNumber, AGuestNumber, work = std::move(AWork)] {
        Run(AOperation, AReferenceNumber, AGuestNumber, work);
    });
}

void WaitForAll()
{
    Pool().waitForDone();
}

void TUnitController::Initialization() {}

void TUnitController::Finalization()
{
    std::unique_ptr<QThreadPool> pool;
    {
        std::lock_guard guard(GPoolLock);
        pool = std::move(GPool);
    }
    if (pool)
        pool->waitForDone();
}

}   // namespace ReservationMXTasks
