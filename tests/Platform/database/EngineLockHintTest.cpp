// Update and exclusive lock hints: the statement holds the database's write lock while it runs.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlTranslator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

namespace {

// '1' or '0' for each SQL node of the batch in order, IF and WHILE bodies included.
void AppendMarks(const std::vector<TTsqlNode>& nodes, QString& out)
{
    for (const TTsqlNode& n : nodes) {
        if (n.Kind == TTsqlNodeKind::nkSql)
            out += n.WriteLock ? u'1' : u'0';
        AppendMarks(n.Then, out);
        AppendMarks(n.Else, out);
    }
}

QString WriteLockMarks(const char* sql)
{
    QString marks;
    AppendMarks(TsqlTranslate(QString::fromUtf8(sql))->Nodes, marks);
    return marks;
}

TEST(TsqlLockHintTest, UpdateAndExclusiveHintsMarkTheirStatementOnly)
{
    struct Case {
        const char* Sql;
        const char* Marks;
    };
    const Case cases[] = {
        {"SELECT * FROM dbo.Customer WITH (UPDLOCK,ROWLOCK) WHERE CustomerNumber = 1", "1"},
        {"SELECT * FROM T WITH (ROWLOCK, XLOCK)", "1"},
        {"SELECT * FROM T (TABLOCKX)", "1"},
        {"SELECT * FROM T WITH(updlock)", "1"},
        {"SELECT a FROM T t (NOLOCK) JOIN U WITH (UPDLOCK) ON U.k = t.k", "1"},
        {"SELECT a FROM T t WHERE EXISTS (SELECT 1 FROM U WITH (XLOCK) WHERE U.k = t.k)", "1"},
        {"SELECT @n = N FROM T WITH (UPDLOCK) WHERE N = 1", "1"},
        {"UPDATE T WITH (TABLOCKX) SET N = 2", "1"},
        {"SELECT * FROM T WITH (NOLOCK)", "0"},
        {"SELECT * FROM T WITH (ROWLOCK)", "0"},
        {"SELECT * FROM T WITH (READPAST)", "0"},
        {"SELECT * FROM T WITH (NOLOCK, READCOMMITTED, TABLOCK)", "0"},
        {"SELECT * FROM T (NOLOCK) JOIN U (ROWLOCK) ON U.k = T.k", "0"},
        {"SELECT * FROM T", "0"},
        // the mark belongs to one statement of the batch
        {"SELECT * FROM T WITH (UPDLOCK); SELECT * FROM T", "10"},
        {"SELECT * FROM T\nSELECT * FROM T WITH (XLOCK)", "01"},
        {"IF EXISTS (SELECT 1 FROM T WITH (UPDLOCK)) SELECT * FROM U\nSELECT 1", "00"},
        {"IF 1 = 1 SELECT * FROM T WITH (UPDLOCK) ELSE SELECT * FROM U\nSELECT 1", "100"},
        {"BEGIN\n SELECT * FROM T (UPDLOCK)\n SELECT * FROM U\nEND", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(WriteLockMarks(c.Sql), QString::fromLatin1(c.Marks));
    }
}

// Runs f on a thread of its own (with sessions of its own) and waits for it.
void OnOtherThread(const std::function<void()>& f)
{
    std::thread t(f);
    t.join();
}

// The number of the error that f raises, 0 when it succeeds.
int ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.Number();
    }
    return 0;
}

class EngineLockHintTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::unique_ptr<TDbEngine> Engine;
    std::unique_ptr<TDbSession> A;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Engine = std::make_unique<TDbEngine>(Dir.filePath(QStringLiteral("hints.db")), true);
        A = Engine->CreateSession();
        A->Execute(QStringLiteral("CREATE TABLE Customer (CustomerNumber INTEGER PRIMARY KEY, Name VARCHAR(30))"));
        A->Execute(QStringLiteral("INSERT INTO Customer VALUES (1, 'Old'), (2, 'Other')"));
        A->SetLockTimeOut(200);
    }
    void TearDown() override
    {
        A.reset();
        Engine.reset();
    }

    // The error number a write of another thread gets when it may not wait at all.
    int WriteOfAnotherThread()
    {
        int number = -1;
        OnOtherThread([&] {
            auto s = Engine->CreateSession();
            s->SetLockTimeOut(0);
            number = ErrorOf([&] { s->Execute(QStringLiteral("UPDATE Customer SET Name = Name WHERE CustomerNumber = 2")); });
        });
        return number;
    }
};

const QString UpdLockSelect = QStringLiteral("SELECT Name FROM dbo.Customer WITH (UPDLOCK,ROWLOCK) WHERE CustomerNumber = 1");
const QString PlainSelect = QStringLiteral("SELECT Name FROM dbo.Customer WHERE CustomerNumber = 1");

TEST_F(EngineLockHintTest, UpdateLockWaitsForTheWriterOfAnotherThread)
{
    std::promise<void> held, release, committed;
    std::thread writer([&] {
        auto b = Engine->CreateSession();
        b->BeginTransaction();
        b->Execute(QStringLiteral("UPDATE Customer SET Name = 'New' WHERE CustomerNumber = 1"));
        held.set_value();
        release.get_future().wait();
        b->Commit();
        committed.set_value();
    });
    held.get_future().wait();

    int number = 0;
    QString text;
    try {
        A->Query(UpdLockSelect);
    } catch (const EDatabaseError& e) {
        number = e.Number();
        text = e.Message();
    }
    EXPECT_EQ(number, dbeLockTimeOut);
    EXPECT_EQ(text.toStdString(), "Lock request time out period exceeded.");
    EXPECT_EQ(A->LastError(), dbeLockTimeOut);
    EXPECT_EQ(A->TranCount(), 0);

    // without the hint the select does not wait and reads the committed row
    TDbResultSet plain;
    EXPECT_NO_THROW(plain = A->Query(PlainSelect));
    ASSERT_EQ(plain.RowCount(), 1);
    EXPECT_EQ(plain.Value(0, 0).AsString(), QStringLiteral("Old"));

    release.set_value();
    committed.get_future().wait();
    writer.join();

    TDbResultSet locked;
    EXPECT_NO_THROW(locked = A->Query(UpdLockSelect));
    ASSERT_EQ(locked.RowCount(), 1);
    EXPECT_EQ(locked.Value(0, 0).AsString(), QStringLiteral("New"));
    EXPECT_EQ(A->TranCount(), 0);
}

TEST_F(EngineLockHintTest, StatementReleasesTheLockWhenItEnds)
{
    struct Case {
        const char* Sql;
        int Error;   // of the statement itself
    };
    const Case cases[] = {
        {"SELECT Name FROM Customer WITH (UPDLOCK) WHERE CustomerNumber = 1", 0},
        {"DECLARE @n VARCHAR(30)\nSELECT @n = Name FROM Customer WITH (XLOCK) WHERE CustomerNumber = 1\nSELECT @n", 0},
        {"UPDATE Customer WITH (TABLOCKX) SET Name = 'Changed' WHERE CustomerNumber = 1", 0},
        {"SELECT * FROM Missing WITH (UPDLOCK)", dbeGeneral},   // fails inside its own transaction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(ErrorOf([&] { A->Run(QString::fromUtf8(c.Sql)); }), c.Error);
        EXPECT_EQ(A->TranCount(), 0);
        EXPECT_EQ(WriteOfAnotherThread(), 0);
    }
    // the change made under the lock was committed with the statement
    int64_t changed = 0;
    OnOtherThread([&] {
        changed = Engine->CreateSession()
                      ->Query(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE Name = 'Changed'"))
                      .Value(0, 0)
                      .AsInteger();
    });
    EXPECT_EQ(changed, 1);
}

TEST_F(EngineLockHintTest, InsideATransactionOfTheThreadTheHintRunsInIt)
{
    // own transaction, and the transaction of another session of the same thread
    auto inner = Engine->CreateSession();
    struct Case {
        const char* Name;
        TDbSession* Reader;
    };
    const Case cases[] = {{"own", A.get()}, {"other session", inner.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        A->BeginTransaction();
        A->Execute(QStringLiteral("UPDATE Customer SET Name = 'Uncommitted' WHERE CustomerNumber = 1"));
        TDbResultSet rs;
        EXPECT_NO_THROW(rs = c.Reader->Query(UpdLockSelect));
        ASSERT_EQ(rs.RowCount(), 1);
        EXPECT_EQ(rs.Value(0, 0).AsString(), QStringLiteral("Uncommitted"));
        EXPECT_EQ(A->TranCount(), 1);
        EXPECT_EQ(WriteOfAnotherThread(), dbeLockTimeOut);   // still the transaction's lock
        A->Rollback();
        EXPECT_EQ(Engine->CreateSession()->Query(PlainSelect).Value(0, 0).AsString(), QStringLiteral("Old"));
    }
}

}   // namespace
