// Booleans of a database made when True was stored as -1: the program's first connection
// brings them to 1 and 0 in one transaction, without the tables' triggers and without
// waiting for another writer.
#include "DataTestSupport.h"

namespace {

class TBooleanUpgrade : public TAllTablesTest {
protected:
    // Rows as the earlier version left them: True as -1 in the Boolean columns LocalHotel and
    // Enabled, and in MARKASDELETED, a number column the program keeps as a flag; an update
    // trigger stands for the audit log's.
    void SetUp() override
    {
        TAllTablesTest::SetUp();
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, LocalHotel, MARKASDELETED) VALUES "
                                        "(1, -1, -1), (2, 0, 0), (3, NULL, NULL), (4, 1, 1)"));
        session->Execute(QStringLiteral("INSERT INTO CardType (Name, Type, Enabled) VALUES ('Login', 1, -1), ('Room', 2, 0)"));
    }

    QString Customers() const
    {
        return CommittedRows(QStringLiteral("SELECT CustomerNumber, LocalHotel, MARKASDELETED FROM Customer ORDER BY 1"));
    }
    QString CardTypes() const { return CommittedRows(QStringLiteral("SELECT Type, Enabled FROM CardType ORDER BY 1")); }
};

TEST_F(TBooleanUpgrade, FirstConnectionStoresTrueAsOne)
{
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(QStringLiteral(
            "CREATE TRIGGER Customer_Logged AFTER UPDATE ON Customer BEGIN INSERT INTO Note (NoteNumber) VALUES (NEW.CustomerNumber); END"));
    }
    Connect();
    EXPECT_EQ(Customers(), QStringLiteral("1:1:-1,2:0:0,3:null:null,4:1:1")) << "a number column keeps its numbers";
    EXPECT_EQ(CardTypes(), QStringLiteral("1:1,2:0"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE LocalHotel = 1 ORDER BY 1")), QStringLiteral("1,4"));
    EXPECT_EQ(CommittedNotes(), QList<int>()) << "no trigger ran";

    // A trigger still runs for the program's own changes.
    TDbState* state = TXState::Get(QStringLiteral("TBooleanUpgrade"), nullptr, true);
    state->Execute(QStringLiteral("UPDATE Customer SET LASTNAME = 'Two' WHERE CustomerNumber = 2"));
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedNotes(), QList<int>{2});
}

TEST_F(TBooleanUpgrade, ConnectionDoesNotWaitForAnotherWriterAndTheNextOneConverts)
{
    {
        TWriteLockHolder holder(DatabaseFile, QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (99, 'held')"));
        TDbState* state = TXState::Get(QStringLiteral("TBooleanUpgrade.Held"));
        // The state waits for locks; the upgrade must not.
        state->SetLockTimeOut(60000);
        state->Execute(QStringLiteral("SELECT 1"));
        TXState::Drop(state, true);
    }
    EXPECT_EQ(CardTypes(), QStringLiteral("1:-1,2:0"));

    Disconnect();
    Connect();
    EXPECT_EQ(CardTypes(), QStringLiteral("1:1,2:0"));
}

}   // namespace
