#include "DataTestSupport.h"

#include "Platform/dataset/Field.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBProcess.h"
#include "Units/data/DBState.h"

namespace {

// Records the pauses instead of sleeping.
class TRecordingProcess : public TDbProcess {
public:
    using TDbProcess::TDbProcess;
    QList<int> Waits;

protected:
    void Wait(int AMilliseconds) override { Waits << AMilliseconds; }
};

class TDbProcessTest : public TPoolTest {};

QList<int> Spids(TDbProcess& q)
{
    QList<int> result;
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        result << q.FieldByName(QStringLiteral("spid"))->AsInteger();
    q.Close();
    return result;
}

TEST_F(TDbProcessTest, ConnectionsOfTheDatabase)
{
    TDbState* state = TXState::Get(QStringLiteral("TDbProcessTest.Connections"));
    TDbEngine engine(DatabaseFile);
    auto reception = engine.CreateSession(QStringLiteral("Reception"));
    auto other = engine.CreateSession(QStringLiteral("Backup tool"));
    // The name the server's catalogue gives the database.
    TBaseQuery name(nullptr, state);
    name.SetSQLText(QStringLiteral("SELECT DB_NAME()"));
    name.Open();
    const QString dbName = name.Fields(0)->AsString();

    TDbProcess q(nullptr, state);
    q.SelectVelkadoConnections(dbName);
    const QList<int> modules = Spids(q);
    EXPECT_TRUE(modules.contains(reception->SPID()));
    EXPECT_FALSE(modules.contains(other->SPID()));

    q.SelectAllConnections(dbName);
    const QList<int> all = Spids(q);
    EXPECT_TRUE(all.contains(reception->SPID()));
    EXPECT_TRUE(all.contains(other->SPID()));
    EXPECT_FALSE(all.contains(state->SPID()));

    // The name is a value, not part of the statement.
    q.SelectAllConnections(QStringLiteral("x' OR '1' = '1"));
    EXPECT_TRUE(Spids(q).isEmpty());
    TXState::Drop(state, true);
}

TEST_F(TDbProcessTest, ErrorStatusOfAState)
{
    TDbState* state = TXState::Get(QStringLiteral("TDbProcessTest.Error"));
    TDbState* other = TXState::GetDefaultState();
    TDbProcess q(nullptr, other);
    EXPECT_EQ(q.GetErrorStatus(state), 0);
    EXPECT_EQ(q.SPId(), state->SPID());
    EXPECT_EQ(q.State(), other);
    EXPECT_FALSE(q.Active());

    // Without a connection nothing can be read.
    EXPECT_EQ(q.GetErrorStatus(nullptr), -1);
    EXPECT_EQ(q.SPId(), -1);
    EXPECT_EQ(q.State(), other);
    TXState::Drop(state, true);
}

TEST_F(TDbProcessTest, TraceWaitsATenthOfTheTimeOutBeforeEachOfEightTries)
{
    TRecordingProcess q(nullptr, TXState::GetDefaultState());
    // Nobody blocks the connection: eight tries, nothing found.
    EXPECT_EQ(q.TraceProcessInfo(TXState::GetDefaultState()->SPID(), 2000), 0);
    EXPECT_EQ(q.Waits, QList<int>(8, 200));
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.LockInfo(), QString());
}

TEST_F(TDbProcessTest, LockInfoNamesTheBlockingProcess)
{
    TDbProcess q(nullptr, TXState::GetDefaultState());
    q.SetSQLText(QStringLiteral("SELECT 52 AS spid, '4711' AS hpid"));
    q.Open();
    EXPECT_EQ(q.LockInfo(), QStringLiteral("The folio is locked by another user.\rThe folio is read only. Transaction "
                                           "operations are not allowed before the lock is removed.\r(spid 52; hpid 4711)"));
}

}   // namespace
