// Asynchronous opens: every command ends once on the thread that started it, with
// OnTerminate, cleared flags and the state usable there again, whatever way it ended.
#include "DataTestSupport.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/PoolableState.h"
#include "Units/foundation/SystemClassComponent.h"

#include <QCoreApplication>
#include <chrono>
#include <future>
#include <mutex>

namespace {

// A procedure that returns one row once the test opens its gate, so that a command is
// known to be running while the test looks at it.
struct TGate {
    std::promise<void> Opened;
    std::shared_future<void> Wait = Opened.get_future().share();
};

std::mutex GGateLock;
std::shared_future<void> GGate;

void RegisterGateProcedure()
{
    DbRegisterProcedure({QStringLiteral("TestAsynchronGate"), {}, [](TDbCallContext& call) {
                             std::shared_future<void> gate;
                             {
                                 std::lock_guard guard(GGateLock);
                                 gate = GGate;
                             }
                             if (gate.valid())
                                 gate.wait();
                             TDbResultSet rs;
                             rs.Columns.append({QStringLiteral("N"), {}, TDbDataType::dtInteger});
                             rs.Rows.append({TDbValue(1)});
                             call.SetResult(rs);
                         }});
}

class TAsynchronQuery : public TPoolTest {
protected:
    void SetUp() override
    {
        RegisterGateProcedure();
        TPoolTest::SetUp();
        std::lock_guard guard(GGateLock);
        GGate = Gate.Wait;
    }
    void TearDown() override
    {
        OpenGate();
        {
            std::lock_guard guard(GGateLock);
            GGate = {};
        }
        TPoolTest::TearDown();
    }
    void OpenGate()
    {
        if (!FGateOpen)
            Gate.Opened.set_value();
        FGateOpen = true;
    }
    // Waits for the end the way a thread without an event loop does: by asking.
    static void WaitForEnd(TBaseQuery& AQuery)
    {
        while (AQuery.InProgress()) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TGate Gate;

private:
    bool FGateOpen = false;
};

TEST_F(TAsynchronQuery, NoWaitOpenEndsOnceAndGivesTheStateBack)
{
    TDbState* state = TXState::Get(QStringLiteral("TAsynchronQuery.NoWait"));
    TBaseQuery q(nullptr, state);
    q.SetSQLText(QStringLiteral("EXEC TestAsynchronGate"));
    int terminated = 0;
    q.OnTerminate = [&](TObject*) { ++terminated; };
    q.SetAsynchron(TAsynchronMode::amNoWait);
    q.Open();
    EXPECT_TRUE(q.InProgress());
    // The mode cannot change under a running command.
    EXPECT_THROW(q.SetAsynchron(TAsynchronMode::amNone), EVelkadoException);

    OpenGate();
    WaitForEnd(q);
    QCoreApplication::processEvents();   // a posted end that comes late does nothing
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(q.Aborted());
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    EXPECT_NO_THROW(q.SetAsynchron(TAsynchronMode::amNone));
    EXPECT_NO_THROW(state->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (1, 'main')")));
    q.Close();
    EXPECT_FALSE(q.Active());
    TXState::Drop(state, true);
}

TEST_F(TAsynchronQuery, AbandonedWaitStillEndsOnce)
{
    TDbState* state = TXState::Get(QStringLiteral("TAsynchronQuery.Abort"));
    TBaseQuery q(nullptr, state);
    q.SetSQLText(QStringLiteral("EXEC TestAsynchronGate"));
    int terminated = 0;
    q.OnTerminate = [&](TObject*) { ++terminated; };
    q.OnBeforeWait = [&](TObject*) { q.AsynchronAbort(); };
    q.SetAsynchron(TAsynchronMode::amWait);
    q.Open();   // stops waiting at once
    EXPECT_TRUE(q.InProgress());
    EXPECT_TRUE(q.Aborted());
    EXPECT_EQ(terminated, 0);

    OpenGate();
    WaitForEnd(q);
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(q.Aborted());
    // Closing works again, and the state serves its owner.
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_NO_THROW(state->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (2, 'main')")));
    q.SetAsynchron(TAsynchronMode::amNone);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    TXState::Drop(state, true);
}

// A worker could neither see a transaction's rows nor write past its lock: inside the
// state's own transaction, or another state's on the same thread, an asynchronous command is
// refused before it runs, and the query stays usable synchronously.
TEST_F(TAsynchronQuery, CommandsInsideATransactionAreRefusedBeforeTheyRun)
{
    OpenGate();
    struct Case {
        const char* Name;
        bool OtherState;
        bool Exec;
    };
    const Case cases[] = {
        {"open in the state's transaction", false, false},
        {"exec in the state's transaction", false, true},
        {"open in another state's transaction", true, false},
        {"exec in another state's transaction", true, true},
    };
    int note = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDbState* holder = TXState::Get(QStringLiteral("TAsynchronQuery.Holder"), nullptr, true);
        TDbState* state = c.OtherState ? TXState::Get(QStringLiteral("TAsynchronQuery.Other")) : holder;
        holder->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (%1, 'tx')").arg(++note));
        TBaseQuery q(nullptr, state);
        int terminated = 0;
        q.OnTerminate = [&](TObject*) { ++terminated; };
        q.SetSQLText(c.Exec ? QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (99, 'async')")
                            : QStringLiteral("SELECT COUNT(*) FROM Note"));
        q.SetAsynchron(TAsynchronMode::amWait);
        EXPECT_THROW(c.Exec ? void(q.ExecSQL()) : q.Open(), EVelkadoException);
        EXPECT_FALSE(q.InProgress());
        EXPECT_FALSE(q.Active());
        EXPECT_EQ(terminated, 0);
        q.SetAsynchron(TAsynchronMode::amNone);
        q.SetSQLText(QStringLiteral("SELECT COUNT(*) FROM Note"));
        q.Open();
        EXPECT_EQ(q.Fields(0)->AsInteger(), 1);   // the transaction's row, seen synchronously
        q.Close();
        if (state != holder)
            TXState::Drop(state, false);
        TXState::Drop(holder, false);
    }
    EXPECT_EQ(CommittedNotes(), QList<int>{});
}

TEST_F(TAsynchronQuery, OpenStartedFromAWorkerThreadEndsThere)
{
    OpenGate();
    std::thread worker([&] {
        TDbState* state = TXState::Get(QStringLiteral("TAsynchronQuery.Worker"));
        {
            TBaseQuery q(nullptr, state);
            q.SetSQLText(QStringLiteral("EXEC TestAsynchronGate"));
            int terminated = 0;
            std::thread::id terminatedOn;
            q.OnTerminate = [&](TObject*) {
                ++terminated;
                terminatedOn = std::this_thread::get_id();
            };
            q.SetAsynchron(TAsynchronMode::amNoWait);
            q.Open();
            WaitForEnd(q);
            EXPECT_EQ(terminated, 1);
            EXPECT_EQ(terminatedOn, std::this_thread::get_id());
            EXPECT_TRUE(q.Active());
            EXPECT_NO_THROW(state->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (3, 'w')")));

            // A waiting open from the worker ends before it returns.
            q.Close();
            q.SetAsynchron(TAsynchronMode::amWait);
            q.Open();
            EXPECT_EQ(terminated, 2);
            EXPECT_FALSE(q.InProgress());
        }
        TXState::Drop(state, true);
    });
    worker.join();
    EXPECT_EQ(CommittedNotes(), QList<int>{3});
}

}   // namespace
