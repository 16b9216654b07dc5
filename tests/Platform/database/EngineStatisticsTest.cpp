// The planner's statistics of a database file: gathered when a connection closes for the
// tables whose plans lacked them, without waiting for another writer.
#include "Platform/database/DbEngine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EngineStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TDbEngine engine(File, true);
        auto s = engine.CreateSession();
        s->BeginTransaction();
        s->Execute(QStringLiteral("CREATE TABLE Stay (Number INT PRIMARY KEY, Guest INT)"));
        s->Execute(QStringLiteral("CREATE INDEX IX_Stay_Guest ON Stay (Guest)"));
        for (int n = 1; n <= 40; ++n)
            s->Execute(QStringLiteral("INSERT INTO Stay VALUES (:N, :G)"), {{QStringLiteral("N"), n}, {QStringLiteral("G"), n % 10}});
        s->Commit();
    }

    // Looks up stays by guest, a plan that relies on the index's statistics.
    static void LookUpByGuest(TDbSession& s)
    {
        EXPECT_EQ(s.Query(QStringLiteral("SELECT COUNT(*) FROM Stay WHERE Guest = 3")).Value(0, 0).AsInteger(), 4);
    }

    // The index's statistics as the file holds them; empty when there are none.
    QString Statistics() const
    {
        TDbEngine engine(File);
        auto s = engine.CreateSession();
        if (s->Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'sqlite_stat1'")).Value(0, 0).AsInteger() == 0)
            return {};
        const TDbResultSet rs = s->Query(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'IX_Stay_Guest'"));
        return rs.RowCount() > 0 ? rs.Value(0, 0).AsString() : QString();
    }

    QTemporaryDir FDir;
    QString File = FDir.filePath(QStringLiteral("hotel.db"));
};

TEST_F(EngineStatisticsTest, ClosingAConnectionGathersTheStatisticsItsPlansLacked)
{
    {
        TDbEngine engine(File);
        auto s = engine.CreateSession();
        LookUpByGuest(*s);
        EXPECT_EQ(Statistics(), QString());
    }
    // 40 rows, 4 of each guest.
    EXPECT_EQ(Statistics(), QStringLiteral("40 4"));
}

TEST_F(EngineStatisticsTest, ClosingDoesNotWaitForAnotherWriter)
{
    TDbEngine writerEngine(File);
    auto writer = writerEngine.CreateSession();
    writer->BeginTransaction();
    writer->Execute(QStringLiteral("INSERT INTO Stay VALUES (41, 1)"));
    {
        TDbEngine engine(File);
        auto s = engine.CreateSession();
        LookUpByGuest(*s);
    }
    writer->Rollback();
    EXPECT_EQ(Statistics(), QString());
}

}   // namespace
