#include "DataTestSupport.h"

#include "Platform/database/DbError.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/Context.h"
#include "Units/data/PoolableComponent.h"
#include "Units/data/PoolableState.h"
#include "Units/foundation/SystemClassComponent.h"

#include <barrier>
#include <future>
#include <thread>

namespace {

void InsertNote(TDbState* AState, int ANumber)
{
    AState->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (%1, 'n')").arg(ANumber));
}

int SessionLockTimeOut(TDbState* AState)
{
    return AState->SQLConnection()->LockTimeOut();
}

using TStatePool = TPoolTest;

TEST_F(TStatePool, NestedLevelRollbackKeepsOuterWork)
{
    TDbState* state = TXState::Get(QStringLiteral("TStatePool.Nested"), nullptr, true);
    InsertNote(state, 1);
    state->NestedTran().BeginTran();
    InsertNote(state, 2);
    state->NestedTran().BeginTran();
    InsertNote(state, 3);
    EXPECT_EQ(state->NestedTran().Count(), 2);
    EXPECT_EQ(state->NestedTran().Strings(0), QStringLiteral("Level0"));
    EXPECT_EQ(state->NestedTran().Strings(1), QStringLiteral("Level1"));

    state->NestedTran().Rollback();   // back to Level1: row 3 goes
    EXPECT_EQ(state->NestedTran().Count(), 1);
    EXPECT_TRUE(state->InTransaction());
    state->NestedTran().Commit();     // Level0's work stays in the transaction
    EXPECT_EQ(state->NestedTran().Count(), 0);
    EXPECT_TRUE(CommittedNotes().isEmpty());

    TXState::Drop(state, true);
    EXPECT_EQ(CommittedNotes(), (QList<int>{1, 2}));
}

TEST_F(TStatePool, NestedLevelNeedsATransaction)
{
    TDbState* state = TXState::Get(QStringLiteral("TStatePool.NoTran"));
    try {
        state->NestedTran().BeginTran();
        FAIL() << "no exception";
    } catch (const EVelkadoException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TSQLNestedTransaction.BeginTran: Begin Nested Transaction require "
                                              "State.InTransaction = true."));
    }
    TXState::Drop(state, true);
}

TEST_F(TStatePool, DropCommitsOnSuccessAndRollsBackAfterAnException)
{
    struct TCase {
        const char* Name;
        bool Fail;
        QList<int> Expected;
    } cases[] = {{"success commits", false, {7}}, {"exception rolls back", true, {7}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDbState* state = TXState::Get(QStringLiteral("TStatePool.Drop"), nullptr, true);
        try {
            InsertNote(state, c.Fail ? 8 : 7);
            if (c.Fail)
                state->Execute(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
            TXState::Drop(state, true);
        } catch (const Exception&) {
            TXState::Drop(state, false);
        }
        EXPECT_EQ(CommittedNotes(), c.Expected);
        EXPECT_FALSE(state->PoolStateItem()->PoolMeta().InUse());
    }
}

TEST_F(TStatePool, ThirtyFirstConcurrentStateRaisesCapacityError)
{
    QStringList names;
    QList<TDbState*> states;
    for (int i = 0; i < TStateCollection::StateCapacity; ++i) {
        names << QStringLiteral("S%1").arg(i);
        states << TXState::Get(names.last());
    }
    EXPECT_EQ(QSet<TDbState*>(states.begin(), states.end()).size(), 30);
    try {
        TXState::Get(QStringLiteral("S30"));
        FAIL() << "no exception";
    } catch (const EPoolRangeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TPoolableCollection.Get: TStateCollection.Get: Capacity range overflow: "
                                              "Capacity = 30. by PoolMetaClass = 'TPoolMetaRange' and item 'S30'.\r"
                                              "Items in pool collection: ") +
                                   names.join(QStringLiteral(", ")) + QStringLiteral("."));
    }
    // A returned state serves the next request, under the new name.
    TXState::Drop(states.at(4), true);
    EXPECT_EQ(states.at(4)->Title(), QStringLiteral("S4/"));
    TDbState* again = TXState::Get(QStringLiteral("S30"));
    EXPECT_EQ(again, states.at(4));
    EXPECT_EQ(again->Title(), QStringLiteral("S30"));
    EXPECT_EQ(again->PoolStateItem()->PoolMeta().InstanceNameOld(), QStringLiteral("S4/"));
    for (TDbState* s : states)
        TXState::Drop(s, true);
}

TEST_F(TStatePool, DefaultStateIsReadOnlyAndShared)
{
    EXPECT_FALSE(TXState::GetDefaultStateAssigned());
    TDbState* shared = TXState::GetDefaultState();
    EXPECT_TRUE(TXState::GetDefaultStateAssigned());
    EXPECT_FALSE(shared->Writeable());
    EXPECT_EQ(shared->Title(), QStringLiteral("ReadOnlyState"));
    EXPECT_EQ(TXState::GetDefaultState(), shared);

    // Dropping it returns nothing to anybody and keeps it for everyone.
    TXState::Drop(shared, true);
    EXPECT_EQ(TXState::GetDefaultState(), shared);
    TDbState* named = TXState::Get(QStringLiteral("TStatePool.Named"));
    EXPECT_NE(named, shared);
    TXState::Drop(named, true);

    // Another thread reads through the same state.
    TDbState* seen = nullptr;
    int rows = -1;
    std::thread other([&] {
        seen = TXState::GetDefaultState();
        rows = seen->SQLConnection()->Query(QStringLiteral("SELECT COUNT(*) FROM Note")).Rows.at(0).at(0).AsInteger();
    });
    other.join();
    EXPECT_EQ(seen, shared);
    EXPECT_EQ(rows, 0);
}

TEST_F(TStatePool, LockTimeOutIsSentOnHandOutWhenItDiffers)
{
    TDbState* state = TXState::Get(QStringLiteral("A"));
    EXPECT_EQ(state->LockTimeOut(), 2000);
    EXPECT_EQ(SessionLockTimeOut(state), 2000);
    EXPECT_TRUE(state->SQLConnection()->LastStatement().contains(QStringLiteral("SET LOCK_TIMEOUT 2000")));

    state->SetLockTimeOut(5000);
    EXPECT_EQ(SessionLockTimeOut(state), 5000);
    TXState::Drop(state, true);
    ASSERT_EQ(TXState::Get(QStringLiteral("B")), state);
    EXPECT_EQ(state->LockTimeOut(), 2000);
    EXPECT_EQ(SessionLockTimeOut(state), 2000);
    TXState::Drop(state, true);

    // Unchanged, nothing is sent: a value set behind the state's back survives.
    state->SQLConnection()->SetLockTimeOut(777);
    ASSERT_EQ(TXState::Get(QStringLiteral("C")), state);
    EXPECT_EQ(SessionLockTimeOut(state), 777);
    TXState::Drop(state, true);

    SetDefaultLockTimeOut(30000);
    ASSERT_EQ(TXState::Get(QStringLiteral("D")), state);
    EXPECT_EQ(SessionLockTimeOut(state), 30000);
    SetDefaultLockTimeOut(2000);
    TXState::Drop(state, true);
}

TEST_F(TStatePool, FailedBeginOnLiveConnectionRaises)
{
    TDbEngine other(DatabaseFile);
    auto writer = other.CreateSession();
    writer->BeginTransaction();
    writer->Execute(QStringLiteral("INSERT INTO Note (NoteNumber) VALUES (99)"));

    TDbState* state = TXState::Get(QStringLiteral("TStatePool.Busy"));
    state->SetLockTimeOut(0);
    try {
        TXState::Get(QStringLiteral("TStatePool.Busy"), state, true);
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Number(), dbeLockTimeOut);
    }
    EXPECT_FALSE(state->InTransaction());
    writer->Rollback();
    TXState::Drop(state, false);
}

TEST_F(TStatePool, StateUsedOnAnotherThreadRaises)
{
    TDbState* state = TXState::Get(QStringLiteral("TStatePool.Main"));
    bool raised = false;
    std::thread other([&] {
        try {
            state->Execute(QStringLiteral("INSERT INTO Note (NoteNumber) VALUES (1)"));
        } catch (const EVelkadoException&) {
            raised = true;
        }
    });
    other.join();
    EXPECT_TRUE(raised);
    TXState::Drop(state, true);
    EXPECT_TRUE(CommittedNotes().isEmpty());

    // Given back, the same connection serves another thread.
    TDbState* taken = nullptr;
    std::thread worker([&] {
        taken = TXState::Get(QStringLiteral("TStatePool.Worker"), nullptr, true);
        InsertNote(taken, 5);
        TXState::Drop(taken, true);
    });
    worker.join();
    EXPECT_EQ(taken, state);
    EXPECT_EQ(CommittedNotes(), (QList<int>{5}));
}

TEST_F(TStatePool, TwoThreadsWriteOnTheirOwnStatesAndSeeEachOther)
{
    std::barrier written(2);
    QList<int> seen[2];
    QString failure[2];
    auto work = [&](int AIndex) {
        try {
            const QString name = QStringLiteral("Worker%1").arg(AIndex);
            for (int round = 0; round < 5; ++round) {
                TDbState* state = TXState::Get(name, nullptr, true);
                InsertNote(state, AIndex * 100 + round);
                TXState::Drop(state, true);
            }
            written.arrive_and_wait();
            TDbState* state = TXState::Get(name);
            const TDbResultSet rs =
                state->SQLConnection()->Query(QStringLiteral("SELECT NoteNumber FROM Note ORDER BY NoteNumber"));
            for (const auto& row : rs.Rows)
                seen[AIndex] << row.at(0).AsInteger();
            TXState::Drop(state, true);
        } catch (const Exception& e) {
            failure[AIndex] = e.Message();
            written.arrive_and_drop();
        }
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();
    const QList<int> all{0, 1, 2, 3, 4, 100, 101, 102, 103, 104};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(failure[i], QString());
        EXPECT_EQ(seen[i], all);
    }
    EXPECT_EQ(CommittedNotes(), all);
}

TEST_F(TStatePool, SingleUserModeServesEveryThreadWithItsOwnTransaction)
{
    GetStateCollection().SetSingleUserMode(true);
    TDbState* main = TXState::Get(QStringLiteral("TStatePool.SingleMain"));
    EXPECT_TRUE(main->Writeable());
    std::promise<void> begun, checked;
    QString failure;
    std::thread worker([&] {
        try {
            TDbState* state = TXState::Get(QStringLiteral("TStatePool.SingleWorker"), nullptr, true);
            EXPECT_EQ(state, main);
            InsertNote(state, 2);
            begun.set_value();
            checked.get_future().wait();
            TXState::Drop(state, true);
        } catch (const Exception& e) {
            failure = e.Message();
            begun.set_value();
        }
    });
    begun.get_future().wait();
    EXPECT_FALSE(main->InTransaction()) << "the worker's transaction is its own";
    checked.set_value();
    worker.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(CommittedNotes(), QList<int>{2});

    TXState::StartTransaction(main, QStringLiteral("TStatePool.SingleMain"));
    InsertNote(main, 1);
    TXState::Drop(main, false);
    EXPECT_EQ(CommittedNotes(), QList<int>{2});
}

TEST_F(TStatePool, UpdateSystemUserSwitchesTheLogin)
{
    TScopedEnv named("VELKADO_DB_NAMED_PASSWORD", QStringLiteral("named-setting"));
    TDbState* state = TXState::Get(QStringLiteral("TStatePool.Login"));
    TXState::Drop(state, true);
    TStateCollection& pool = GetStateCollection();

    pool.UpdateSystemUser(QStringLiteral("SYSDBA"));   // the file's own user: nothing changes
    EXPECT_EQ(state->Params().Values(QStringLiteral("User_Name")), QStringLiteral("SYSDBA"));

    pool.UpdateSystemUser(QStringLiteral("anna"));
    EXPECT_EQ(pool.DBUserList()->CurrentDbUser()->Params().Values(QStringLiteral("User_Name")), QStringLiteral("anna"));
    EXPECT_EQ(state->Params().Values(QStringLiteral("User_Name")), QStringLiteral("anna"));
    EXPECT_EQ(state->Params().Values(QStringLiteral("Password")), QStringLiteral("named-setting"));
    // The pooled description follows, so the state is found again and still works.
    TDbState* again = TXState::Get(QStringLiteral("TStatePool.After"), nullptr, true);
    EXPECT_EQ(again, state);
    InsertNote(again, 3);
    TXState::Drop(again, true);
    EXPECT_EQ(CommittedNotes(), (QList<int>{3}));
}

TEST_F(TStatePool, DatabaseFileIsRelativeToTheConnectionFile)
{
    WriteConnectionFile(QStringLiteral("[Database]\nServerName=\nDatabaseName=[data/other.db]\n"));
    const QString otherFile = QDir(ProgramFolder).filePath(QStringLiteral("data/other.db"));
    QDir().mkpath(QFileInfo(otherFile).absolutePath());
    {
        TDbEngine engine(otherFile, true);
        engine.CreateSession()->Execute(QStringLiteral("CREATE TABLE Other (X INT)"));
    }
    TDbState* state = TXState::Get(QStringLiteral("TStatePool.Other"));
    EXPECT_EQ(state->Execute(QStringLiteral("INSERT INTO Other (X) VALUES (1)")), 1);
    TXState::Drop(state, true);
}

TEST(TPoolMetaTest, RangeChecksAndComponentCapacity)
{
    EXPECT_THROW(TPoolMetaFactory::Range(QStringLiteral("r"), 1, false, 0, 0), EVelkadoException);
    EXPECT_THROW(TPoolMetaFactory::Range(QStringLiteral("r"), 0, false, 30, 0), EVelkadoException);
    EXPECT_THROW(TPoolMetaFactory::Range(QStringLiteral("r"), 0, true, 60, 60), EVelkadoException);
    EXPECT_NO_THROW(TPoolMetaFactory::Range(QStringLiteral("r"), 0, false, 0, 0));
    EXPECT_THROW(TPoolMetaFactory::Singleton(QString(), true), EVelkadoException);

    TComponentCollection components;
    for (int i = 0; i <= 50; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<TPoolMeta> meta = TComponentCollection::CreateMetaSingleton(
            QStringLiteral("C%1").arg(i), QStringLiteral("TSomeFX"), nullptr, true);
        if (i == 50) {
            EXPECT_THROW(components.Get(meta), EPoolRangeError);
            EXPECT_EQ(meta, nullptr);
            break;
        }
        ASSERT_EQ(components.Get(meta), nullptr);
        components.Add(std::make_unique<TComponentItem>(std::move(meta), nullptr));
    }
    // A shared singleton is found while in use; a reserved one in use raises.
    std::unique_ptr<TPoolMeta> again =
        TComponentCollection::CreateMetaSingleton(QStringLiteral("C3"), QStringLiteral("TSomeFX"), nullptr, true);
    EXPECT_EQ(components.Get(again), components.Items(3));

    TComponentCollection reserved;
    reserved.Add(std::make_unique<TComponentItem>(
        TComponentCollection::CreateMetaSingleton(QStringLiteral("R"), QStringLiteral("TSomeMX"), nullptr, false),
        nullptr));
    std::unique_ptr<TPoolMeta> request =
        TComponentCollection::CreateMetaSingleton(QStringLiteral("R"), QStringLiteral("TSomeMX"), nullptr, false);
    EXPECT_THROW(reserved.Get(request), EPoolRangeError);
}

TEST(TPoolMetaTest, RecyclableRangesTellTheirStateChanges)
{
    int told = 0;
    TPoolMetaRange::DefaultRangeMinPeriodKeepEvent = [&](TPoolMetaRange&) { ++told; };
    std::unique_ptr<TPoolMetaRange> recyclable = TPoolMetaFactory::Range(QStringLiteral("r"), 0, true, 30, 60);
    std::unique_ptr<TPoolMetaRange> plain = TPoolMetaFactory::Range(QStringLiteral("p"), 0, false, 0, 0);
    TPoolMetaRange::DefaultRangeMinPeriodKeepEvent = nullptr;
    recyclable->SetInUse(false, QString());
    recyclable->SetInUse(true, QStringLiteral("again"));
    recyclable->SetInUse(true, QStringLiteral("still"));   // no change of state
    plain->SetInUse(false, QString());
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(TPoolMetaFactory::Range(QStringLiteral("q"), 0, true, 0, 0)->OnRangeMinPeriodKeepEvent);
}

class TSharedNoteFX : public TBaseQuery {
public:
    using TBaseQuery::TBaseQuery;
};

class TNotAQuery : public TObject {};

TEST_F(TStatePool, SharedInstancesArePooledByNameClassAndState)
{
    int made = 0;
    auto make = [&](TDbState* AState) {
        ++made;
        return std::make_unique<TSharedNoteFX>(nullptr, AState);
    };
    const QString name = QStringLiteral("TSharedNoteFX.Shared");
    TSharedNoteFX* first = TXE5Fix<TSharedNoteFX>::Shared(name, make);
    EXPECT_EQ(TXE5Fix<TSharedNoteFX>::Shared(name, make), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->State(), TXState::GetDefaultState());
    TComponentCollection& collection = GetComponentCollection();
    EXPECT_EQ(TXE5Fix<TSharedNoteFX>::Get(collection, name, true, TXState::GetDefaultState()), first);
    EXPECT_EQ(TXE5Fix<TBaseQuery>::Get(collection, name, true, TXState::GetDefaultState()), nullptr) << "another class";

    // A manager of a named state, as a range entry: passed over while in use.
    TDbState* state = TXState::Get(QStringLiteral("TStatePool.Shared"));
    EXPECT_EQ(TXE5Fix<TSharedNoteFX>::Get(collection, name, true, state), nullptr) << "another connection";
    TImplementedBaseMX manager(nullptr, state);
    TXE5Fix<TImplementedBaseMX>::Put(collection, QStringLiteral("TBaseMX.Range"), &manager, false, false);
    EXPECT_EQ(TXE5Fix<TImplementedBaseMX>::Get(collection, QStringLiteral("TBaseMX.Range"), false, state), nullptr);
    collection.Drop(&manager);
    EXPECT_EQ(TXE5Fix<TImplementedBaseMX>::Get(collection, QStringLiteral("TBaseMX.Range"), false, state), &manager);
    TXState::Drop(state, true);

    try {
        TXE5Fix<TNotAQuery>::Get(collection, QStringLiteral("X"), true, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EVelkadoException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TComponentCollection.Get: Currently only TBaseMX and TBaseQuery or any "
                                              "derived classes supported!"));
    }
    try {
        TXE5Fix<TSharedNoteFX>::GetObject(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TXE5Fix.GetObject - expecting object"));
    }
}

TEST_F(TStatePool, ObjectsHungOnTheNexusGoWithIt)
{
    struct TTracked : TObject {
        bool* Freed;
        explicit TTracked(bool* AFreed) : Freed(AFreed) {}
        ~TTracked() override { *Freed = true; }
    };
    bool freed = false;
    auto* component = static_cast<TObjectComponent*>(Nexus().InsertComponent(
        QStringLiteral("TStatePool_Tracked"), std::make_unique<TObjectComponent>(std::make_unique<TTracked>(&freed))));
    EXPECT_EQ(Nexus().FindComponent(QStringLiteral("TStatePool_Tracked")), component);
    EXPECT_NE(dynamic_cast<TTracked*>(component->Item()), nullptr);
    Context::TUnitController::Finalization();
    EXPECT_TRUE(freed);
}

}   // namespace
