// The schema's secondary indexes on a database made without them: the program's first
// connection adds them with their tables' statistics, and never waits for another writer.
#include "DataTestSupport.h"

#include "Platform/database/DbSchema.h"
#include "Units/data/DBState.h"
#include "Units/schema/SchemaViews.h"
#include "Units/startup/UnitTable.h"

namespace {

class TSecondaryIndex : public TPoolTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Schema);
        TPoolTest::SetUp();
    }

    // Every table of the dictionary as an earlier version made them: no secondary index,
    // and a few booking rows in the tables that get one.
    void MakeDatabaseWithoutIndexes() const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->BeginTransaction();
        for (const QString& statement : TSchemaDDL::CreateTables(*VelkadoDef))
            if (!statement.startsWith(QStringLiteral("CREATE INDEX")))
                session->Execute(statement);
        for (int reference = 1; reference <= 3; ++reference)
            for (int guest = 0; guest <= 2; ++guest)
                session->Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber) VALUES (%1, %2);"
                                                "INSERT INTO ReservationRoomLineXTab (ReferenceNumber, GuestNumber, LINENUMBER) "
                                                "VALUES (%1, %2, %1)")
                                     .arg(reference)
                                     .arg(guest));
        session->Commit();
    }

    QStringList SecondaryIndexNames() const
    {
        QStringList names;
        for (const TDbIndexDefinition& index : TSchemaDDL::SecondaryIndexes())
            names << index.Name;
        names.sort();
        return names;
    }

    // The indexes of the file that the schema lists, by name.
    QStringList IndexesInFile() const
    {
        QStringList found;
        const QString rows = CommittedRows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index'"));
        for (const QString& name : rows.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (SecondaryIndexNames().contains(name))
                found << name;
        found.sort();
        return found;
    }

};

TEST_F(TSecondaryIndex, FirstConnectionAddsTheMissingIndexesWithStatistics)
{
    MakeDatabaseWithoutIndexes();
    ASSERT_EQ(IndexesInFile(), QStringList());

    Connect();
    EXPECT_EQ(IndexesInFile(), SecondaryIndexNames());
    // The planner's statistics of the tables that got an index.
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = 'IX_ReservationRoomLineXTab_ReferenceNumber'")),
              QStringLiteral("9 3 1"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE ReferenceNumber = 2")), QStringLiteral("3"));
}

TEST_F(TSecondaryIndex, ConnectionDoesNotWaitForAnotherWriterAndTheNextOneAddsThem)
{
    MakeDatabaseWithoutIndexes();
    {
        TWriteLockHolder holder(DatabaseFile, QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (99, 'held')"));
        TDbState* state = TXState::Get(QStringLiteral("TSecondaryIndex.Held"));
        // The state waits for locks; the upgrade must not.
        state->SetLockTimeOut(60000);
        state->Execute(QStringLiteral("SELECT 1"));
        TXState::Drop(state, true);
    }
    EXPECT_EQ(IndexesInFile(), QStringList());

    Disconnect();
    Connect();
    EXPECT_EQ(IndexesInFile(), SecondaryIndexNames());
}

TEST_F(TSecondaryIndex, TableWithoutAnIndexedColumnKeepsItsIndexOut)
{
    // A table of another shape under a listed name: its index is left out, the others made.
    MakeDatabaseWithoutIndexes();
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->Execute(QStringLiteral("DROP TABLE ReservationAddress"));
        session->Execute(QStringLiteral("CREATE TABLE ReservationAddress (AddressNumber INT PRIMARY KEY, LastName VARCHAR(50))"));
        DbAddMissingIndexes(*session, TSchemaDDL::SecondaryIndexes());
    }
    QStringList expected = SecondaryIndexNames();
    expected.removeAll(QStringLiteral("IX_ReservationAddress_LINK"));
    EXPECT_EQ(IndexesInFile(), expected);
    // The program's first connection gives the table the schema's columns, and then its index.
    Connect();
    EXPECT_EQ(IndexesInFile(), SecondaryIndexNames());
}

// The schema's views on a database made without them, each made only when every table it
// reads is there: a view over a missing table would fail every later change of the schema.
TEST_F(TSecondaryIndex, FirstConnectionAddsTheViewsWhoseTablesAreThere)
{
    const auto views = [this] { return CommittedRows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY name")); };
    MakeDatabaseWithoutIndexes();
    ASSERT_EQ(views(), QString());
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        session->Execute(QStringLiteral("DROP TABLE ProductPricePacket"));
        DbAddMissingViews(*session, SchemaViews::Views());
    }
    QStringList expected;
    for (const TDbViewDefinition& view : SchemaViews::Views())
        if (!view.Tables.contains(QStringLiteral("ProductPricePacket")))
            expected << view.Name;
    expected.sort();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(views(), expected.join(u','));
    // The program's first connection makes the table, and then its view; the others stay as
    // they are.
    Connect();
    QStringList all;
    for (const TDbViewDefinition& view : SchemaViews::Views())
        all << view.Name;
    all.sort();
    EXPECT_GT(all.size(), expected.size());
    EXPECT_EQ(views(), all.join(u','));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM PacketInfoView")), QStringLiteral("0"));
}

}   // namespace
