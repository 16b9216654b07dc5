// Sessions, nested transactions, lock time-outs and connection errors.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

int Count(TDbSession& s, const QString& table = QStringLiteral("T"))
{
    return s.Query(QStringLiteral("SELECT COUNT(*) FROM ") + table).Value(0, 0).AsInteger();
}

class EngineSessionTest : public ::testing::Test {
protected:
    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> A = Engine.CreateSession(QStringLiteral("Reports"));
    std::unique_ptr<TDbSession> B = Engine.CreateSession(QStringLiteral("Reports"));

    void SetUp() override { A->Execute(QStringLiteral("CREATE TABLE T (N INTEGER)")); }
    void Insert(TDbSession& s, int n) { s.Execute(QStringLiteral("INSERT INTO T VALUES (:N)"), {{QStringLiteral("N"), n}}); }
};

TEST_F(EngineSessionTest, SessionsHaveDistinctIdsAndSeeEachOthersWork)
{
    EXPECT_NE(A->SPID(), B->SPID());
    EXPECT_GT(A->SPID(), 50);
    Insert(*A, 1);
    EXPECT_EQ(Count(*B), 1);
    EXPECT_EQ(B->Query(QStringLiteral("SELECT @@SPID")).Value(0, 0).AsInteger(), B->SPID());
}

TEST_F(EngineSessionTest, TranCountCountsNestedBeginsAndCommitsAtTheOutermost)
{
    A->BeginTransaction();
    A->BeginTransaction();
    EXPECT_EQ(A->TranCount(), 2);
    EXPECT_EQ(A->Query(QStringLiteral("SELECT @@TRANCOUNT")).Value(0, 0).AsInteger(), 2);
    Insert(*A, 1);
    A->Commit();
    EXPECT_EQ(A->TranCount(), 1);
    A->Rollback();   // undoes everything, as on the server
    EXPECT_EQ(A->TranCount(), 0);
    EXPECT_EQ(Count(*A), 0);
}

TEST_F(EngineSessionTest, InnerSessionCommitsIntoTheOuterTransaction)
{
    A->BeginTransaction();
    Insert(*A, 1);
    B->BeginTransaction();
    Insert(*B, 2);
    B->Commit();
    EXPECT_EQ(B->TranCount(), 0);
    A->Commit();
    EXPECT_EQ(Count(*A), 2);
}

TEST_F(EngineSessionTest, InnerSessionRollbackKeepsTheOuterWork)
{
    A->BeginTransaction();
    Insert(*A, 1);
    B->BeginTransaction();
    Insert(*B, 2);
    B->Rollback();
    EXPECT_EQ(Count(*A), 1);
    EXPECT_TRUE(A->InTransaction());
    A->Commit();
    EXPECT_EQ(Count(*A), 1);
}

TEST_F(EngineSessionTest, OuterRollbackAfterInnerCommitUndoesBoth)
{
    A->BeginTransaction();
    Insert(*A, 1);
    B->BeginTransaction();
    Insert(*B, 2);
    B->Commit();
    A->Rollback();
    EXPECT_EQ(Count(*A), 0);
}

TEST_F(EngineSessionTest, EndingTheOuterTransactionFirstRaisesAndChangesNothing)
{
    A->BeginTransaction();
    Insert(*A, 1);
    B->BeginTransaction();
    Insert(*B, 2);
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        try {
            commit ? A->Commit() : A->Rollback();
            FAIL() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), dbeTransactionOrder);
            EXPECT_TRUE(e.Message().contains(QString::number(B->SPID()))) << e.Message().toStdString();
        }
        EXPECT_EQ(A->TranCount(), 1);
        EXPECT_EQ(B->TranCount(), 1);
        EXPECT_EQ(Count(*A), 2);
    }
    B->Commit();
    A->Commit();
    EXPECT_EQ(Count(*A), 2);
}

TEST_F(EngineSessionTest, ASessionWhoseTransactionWasEndedUnderneathMayOnlyReadUntilItRollsBack)
{
    auto outer = Engine.CreateSession();
    outer->BeginTransaction();
    EXPECT_FALSE(outer->InOtherSessionsTransaction());
    EXPECT_TRUE(B->InOtherSessionsTransaction()) << "B would write inside the outer transaction";
    B->BeginTransaction();
    Insert(*B, 1);
    outer.reset();   // closing rolls the outer transaction back, and B's inside it
    EXPECT_FALSE(B->LostReason().isEmpty());
    EXPECT_FALSE(B->InOtherSessionsTransaction());
    EXPECT_EQ(Count(*B), 0);
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"write", [&] { Insert(*B, 2); }},
        {"begin", [&] { B->BeginTransaction(); }},
        {"commit", [&] { B->Commit(); }},
    };
    for (const auto& [name, call] : refused) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), dbeUncommittableTransaction);
        }
    }
    EXPECT_EQ(Count(*A), 0);
    B->Rollback();
    EXPECT_TRUE(B->LostReason().isEmpty());
    Insert(*B, 3);
    EXPECT_EQ(Count(*A), 1);
}

TEST_F(EngineSessionTest, SavepointsRollBackPartOfTheTransaction)
{
    A->BeginTransaction();
    Insert(*A, 1);
    A->SaveTransaction(QStringLiteral("Level0"));
    Insert(*A, 2);
    A->SaveTransaction(QStringLiteral("Level1"));
    Insert(*A, 3);
    A->RollbackTo(QStringLiteral("Level1"));
    EXPECT_EQ(Count(*A), 2);
    A->RollbackTo(QStringLiteral("level0"));
    EXPECT_EQ(Count(*A), 1);
    EXPECT_EQ(A->TranCount(), 1);
    A->Commit();
    EXPECT_EQ(Count(*A), 1);
}

TEST_F(EngineSessionTest, TransactionStatementsInTextActAsTheCalls)
{
    A->Execute(QStringLiteral("BEGIN TRANSACTION"));
    A->Execute(QStringLiteral("INSERT INTO T VALUES (1); SAVE TRANSACTION Level1\nINSERT INTO T VALUES (2)"));
    EXPECT_EQ(A->TranCount(), 1);
    A->Execute(QStringLiteral("ROLLBACK TRANSACTION Level1"));
    EXPECT_EQ(Count(*A), 1);
    A->Execute(QStringLiteral("COMMIT TRAN"));
    EXPECT_EQ(A->TranCount(), 0);
    // The library's own forms go through the same nesting.
    A->Execute(QStringLiteral("BEGIN; INSERT INTO T VALUES (3); ROLLBACK;"));
    EXPECT_EQ(Count(*A), 1);
}

TEST_F(EngineSessionTest, ServerErrorsForUnmatchedTransactionEnds)
{
    struct Case {
        const char* Name;
        std::function<void(TDbSession&)> Call;
        int Number;
    };
    const Case cases[] = {
        {"commit", [](TDbSession& s) { s.Commit(); }, dbeCommitWithoutBegin},
        {"rollback", [](TDbSession& s) { s.Rollback(); }, dbeRollbackWithoutBegin},
        {"save", [](TDbSession& s) { s.SaveTransaction(QStringLiteral("X")); }, dbeSaveWithoutTransaction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Call(*A);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), c.Number);
            EXPECT_EQ(A->LastError(), c.Number);
        }
    }
    A->BeginTransaction();
    EXPECT_THROW(A->RollbackTo(QStringLiteral("Nowhere")), EDatabaseError);
    A->Rollback();
}

TEST_F(EngineSessionTest, EndedSessionRollsBackItsTransaction)
{
    B->BeginTransaction();
    Insert(*B, 1);
    B.reset();
    EXPECT_EQ(Count(*A), 0);
    A->BeginTransaction();   // the connection is free for a new transaction
    A->Commit();
}

TEST_F(EngineSessionTest, EndedOuterSessionReportsTheLossToTheInner)
{
    A->BeginTransaction();
    B->BeginTransaction();
    Insert(*B, 1);
    A.reset();
    EXPECT_EQ(B->TranCount(), 0);
    EXPECT_THROW(B->Commit(), EDatabaseError);
    EXPECT_EQ(Count(*B), 0);
}

TEST_F(EngineSessionTest, LockTimeOutIsSetByStatement)
{
    EXPECT_EQ(A->LockTimeOut(), -1);
    A->Execute(QStringLiteral("/*TPSQLConnection.SetLockTimeOut*/SET LOCK_TIMEOUT 2000"));
    EXPECT_EQ(A->LockTimeOut(), 2000);
    EXPECT_EQ(A->Query(QStringLiteral("SELECT @@LOCK_TIMEOUT")).Value(0, 0).AsInteger(), 2000);
    A->Execute(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
}

TEST(EngineThreadTest, WriterOfAnotherThreadTimesOutWithTheServerText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDbEngine engine(dir.filePath(QStringLiteral("locks.db")), true);
    auto writer = engine.CreateSession();
    writer->Execute(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    writer->BeginTransaction();
    writer->Execute(QStringLiteral("INSERT INTO T VALUES (1)"));

    int number = 0;
    QString text;
    int seenBeforeCommit = -1;
    std::thread other([&] {
        auto session = engine.CreateSession();
        session->SetLockTimeOut(50);
        seenBeforeCommit = Count(*session);   // readers are not blocked; they see committed data
        try {
            session->Execute(QStringLiteral("INSERT INTO T VALUES (2)"));
        } catch (const EDatabaseError& e) {
            number = e.Number();
            text = e.Message();
        }
    });
    other.join();
    EXPECT_EQ(seenBeforeCommit, 0);
    EXPECT_EQ(number, dbeLockTimeOut);
    EXPECT_TRUE(text.contains(QStringLiteral("Lock request time out period exceeded."))) << text.toStdString();
    writer->Commit();

    int seenAfterCommit = -1;
    std::thread reader([&] { seenAfterCommit = Count(*engine.CreateSession()); });
    reader.join();
    EXPECT_EQ(seenAfterCommit, 1);
}

TEST(EngineThreadTest, BeginTransactionOfAnotherThreadTimesOut)
{
    QTemporaryDir dir;
    TDbEngine engine(dir.filePath(QStringLiteral("begin.db")), true);
    auto writer = engine.CreateSession();
    writer->Execute(QStringLiteral("CREATE TABLE T (N INTEGER)"));
    writer->BeginTransaction();
    int number = 0;
    int tranCount = -1;
    std::thread other([&] {
        auto session = engine.CreateSession();
        session->Execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
        try {
            session->BeginTransaction();
        } catch (const EDatabaseError& e) {
            number = e.Number();
        }
        tranCount = session->TranCount();
    });
    other.join();
    writer->Rollback();
    EXPECT_EQ(number, dbeLockTimeOut);
    EXPECT_EQ(tranCount, 0);
}

TEST(EngineConnectionTest, UnopenableFilesAreConnectionFailures)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    struct Case {
        const char* Name;
        QString File;
        bool Create;
    };
    const Case cases[] = {
        {"missing without create", dir.filePath(QStringLiteral("missing.db")), false},
        {"folder that does not exist", dir.filePath(QStringLiteral("no/such/folder/x.db")), true},
        {"not a database", garbage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            TDbEngine engine(c.File, c.Create);
            engine.CreateSession();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), dbeConnectionFailure);
            EXPECT_EQ(e.Message(), QStringLiteral("Connection failure"));
        }
    }
}

TEST(EngineConnectionTest, FileDatabaseKeepsDataAcrossEngines)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("keep.db"));
    {
        TDbEngine engine(file, true);
        engine.CreateSession()->Execute(QStringLiteral("CREATE TABLE T (N INTEGER); INSERT INTO T VALUES (7)"));
    }
    TDbEngine engine(file);
    EXPECT_EQ(engine.DatabaseName(), QStringLiteral("keep"));
    auto s = engine.CreateSession();
    EXPECT_EQ(Count(*s), 1);
    EXPECT_EQ(s->Query(QStringLiteral("PRAGMA journal_mode")).Value(0, 0).AsString(), QStringLiteral("wal"));
}

// The last connection to a file takes it for a moment when it closes (it checkpoints and
// removes the log); connections opened by other threads meanwhile wait for it instead of
// failing as a connection failure.
TEST(EngineConnectionTest, ConnectionsOpenedWhileOthersCloseWaitForTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("busy.db"));
    {
        TDbEngine engine(file, true);
        engine.CreateSession()->Execute(QStringLiteral("CREATE TABLE T (N INTEGER); INSERT INTO T VALUES (7)"));
    }
    constexpr int Threads = 6;
    constexpr int OpensEach = 40;
    std::vector<QString> failures(Threads);
    std::vector<int> counted(Threads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < OpensEach; ++i) {
                try {
                    TDbEngine engine(file);
                    counted[std::size_t(t)] += Count(*engine.CreateSession());
                } catch (const EDatabaseError& e) {
                    failures[std::size_t(t)] += e.Message() + QLatin1Char(';');
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < Threads; ++t) {
        EXPECT_EQ(failures[std::size_t(t)], QString()) << "thread " << t;
        EXPECT_EQ(counted[std::size_t(t)], OpensEach) << "thread " << t;
    }
}

TEST(EngineConnectionTest, SessionIsBoundToItsThread)
{
    TDbEngine engine(QStringLiteral(":memory:"));
    auto s = engine.CreateSession();
    bool raised = false;
    std::thread other([&] {
        try {
            s->Query(QStringLiteral("SELECT 1"));
        } catch (const EDatabaseError&) {
            raised = true;
        }
    });
    other.join();
    EXPECT_TRUE(raised);
}

}   // namespace
