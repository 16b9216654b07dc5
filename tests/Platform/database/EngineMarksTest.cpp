// High-water marks outside the database's transactions: kept beside the file, shared by
// every connection to it, untouched by rollbacks and by a step that fails, and written by
// one connection at a time.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbMarks.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

namespace {

const QString Key = QStringLiteral("CUSTOMERIDENTITY;-1;-1");

class TEngineMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        File = FDir.filePath(QStringLiteral("hotel.db"));
        TDbEngine(File, true).CreateSession()->Execute(QStringLiteral("CREATE TABLE T (N INT)"));
    }
    QTemporaryDir FDir;
    QString File;
};

TEST_F(TEngineMarksTest, AMarkStaysWhenTheThreadsTransactionRollsBackAndEveryConnectionSeesIt)
{
    TDbEngine engine(File);
    auto caller = engine.CreateSession();
    auto drawer = engine.CreateSession();
    caller->BeginTransaction();
    caller->Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    // The drawer has no transaction: its row goes into the caller's, its mark does not.
    const int64_t drawn = DbAdvanceMark(*drawer, Key, [&](int64_t AMark) {
        drawer->Execute(QStringLiteral("INSERT INTO T VALUES (2)"));
        return AMark + 7;
    });
    caller->Rollback();
    EXPECT_EQ(drawn, 7);
    EXPECT_EQ(drawer->Query(QStringLiteral("SELECT COUNT(*) FROM T")).Value(0, 0).AsInteger(), 0);
    EXPECT_EQ(DbReadMark(*drawer, Key), 7);
    EXPECT_TRUE(QFileInfo::exists(DbMarksFileName(File)));
    // Another engine on the file, and another thread, read the same mark.
    TDbEngine other(File);
    EXPECT_EQ(DbReadMark(*other.CreateSession(), Key), 7);
    std::async(std::launch::async, [&] { EXPECT_EQ(DbReadMark(*engine.CreateSession(), Key), 7); }).get();
    EXPECT_EQ(DbReadMark(*drawer, QStringLiteral("OTHER")), 0);
}

TEST_F(TEngineMarksTest, AMarkOnlyRisesAndAFailingStepLeavesIt)
{
    TDbEngine engine(File);
    auto session = engine.CreateSession();
    EXPECT_EQ(DbAdvanceMark(*session, Key, [](int64_t) { return 50; }), 50);
    EXPECT_THROW(DbAdvanceMark(*session, Key, [](int64_t) -> int64_t { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(DbAdvanceMark(*session, Key, [](int64_t AMark) { return AMark - 10; }), 40);
    EXPECT_EQ(DbReadMark(*session, Key), 50);
}

TEST_F(TEngineMarksTest, InMemoryTheMarksLiveWithTheirDatabase)
{
    TDbEngine first(QStringLiteral(":memory:"));
    TDbEngine second(QStringLiteral(":memory:"));
    DbAdvanceMark(*first.CreateSession(), Key, [](int64_t AMark) { return AMark + 3; });
    DbAdvanceMark(*first.CreateSession(), Key, [](int64_t AMark) { return AMark + 3; });
    EXPECT_EQ(DbReadMark(*first.CreateSession(), Key), 6);
    EXPECT_EQ(DbReadMark(*second.CreateSession(), Key), 0);
}

// While one connection writes a mark, another waits for its lock time-out and then gets
// the server's lock error; a reader does not wait.
TEST_F(TEngineMarksTest, OneWriterAtATime)
{
    for (const QString& file : {File, QStringLiteral(":memory:")}) {
        SCOPED_TRACE(file.toStdString());
        TDbEngine engine(file);
        std::promise<void> inside, release;
        std::thread writer([&] {
            auto session = engine.CreateSession();
            DbAdvanceMark(*session, Key, [&](int64_t) {
                inside.set_value();
                release.get_future().wait();
                return int64_t(5);
            });
        });
        inside.get_future().wait();
        auto session = engine.CreateSession();
        session->SetLockTimeOut(20);
        int error = 0;
        try {
            DbAdvanceMark(*session, Key, [](int64_t AMark) { return AMark + 1; });
        } catch (const EDatabaseError& e) {
            error = e.Number();
        }
        EXPECT_EQ(error, dbeLockTimeOut);
        EXPECT_EQ(DbReadMark(*session, Key), 0);
        release.set_value();
        writer.join();
        EXPECT_EQ(DbAdvanceMark(*session, Key, [](int64_t AMark) { return AMark + 1; }), 6);
    }
}

}   // namespace
