// Data classes on the embedded database: opening by values, lock recovery, editing through
// the client, exec-mode statements and relations.
#include "DataTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtQuery.h"
#include "Units/schema/SchemaDDL.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/startup/UnitTable.h"


namespace {

class TCustomerFX : public TExtQuery {
public:
    explicit TCustomerFX(TDbState* AState = nullptr) : TExtQuery(nullptr, AState) { SetTableDef(VelkadoDef->Customer()); }
};

class TCalenderNotesFX : public TExtQuery {
public:
    explicit TCalenderNotesFX(TDbState* AState = nullptr) : TExtQuery(nullptr, AState)
    {
        SetTableDef(VelkadoDef->CalenderNotes());
    }
};

class TCountryGroupsFX : public TExtQuery {
public:
    explicit TCountryGroupsFX(TDbState* AState = nullptr) : TExtQuery(nullptr, AState)
    {
        SetTableDef(VelkadoDef->CountryGroups());
    }
};

class ExtQueryDbTest : public TPoolTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::Schema);
        TPoolTest::SetUp();
        Run({});
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        for (const TTableDef* def : {static_cast<const TTableDef*>(VelkadoDef->Customer()),
                                     static_cast<const TTableDef*>(VelkadoDef->CalenderNotes()),
                                     static_cast<const TTableDef*>(VelkadoDef->CountryGroups()),
                                     static_cast<const TTableDef*>(VelkadoDef->Countries())})
            for (const QString& statement : TSchemaDDL::CreateTable(*def))
                session->Execute(statement);
        session->Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, LASTNAME) VALUES (5, 'Five'), (7, 'Seven')"));
        session->Execute(QStringLiteral("INSERT INTO CalenderNotes (NoteDate, Note, VelkadoModule) VALUES "
                                        "(20270101, 'one', 1), (20270102, 'two', 1), (20270103, 'three', 1)"));
    }

    void Run(const QStringList& AStatements)
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        for (const QString& s : AStatements)
            session->Execute(s);
    }

};

} // namespace

TEST_F(ExtQueryDbTest, ClosedValueFiltersTheNextOpen)
{
    TCustomerFX q;
    q.SetAsInteger(QStringLiteral("CustomerNumber"), 7);
    q.Open();
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.GetAsString(QStringLiteral("LASTNAME")), QStringLiteral("Seven"));
    EXPECT_EQ(q.GetAsInteger(QStringLiteral("CustomerNumber")), 7);
    EXPECT_FALSE(q.IsNull(QStringLiteral("LASTNAME")));
    EXPECT_EQ(q.Operation(QStringLiteral("LASTNAME")), TOperatorInWhereSet{TOperatorInWhere::oiwEquals});
    EXPECT_THROW(q.SetAsNULL(QStringLiteral("LASTNAME"), TNullInWhere::niwOR), Exception);

    // Prepared: a new value is only a new parameter value.
    q.Close();
    q.SetPrepared(true);
    const QString text = q.SQL().Text();
    q.SetAsInteger(QStringLiteral("CustomerNumber"), 5);
    q.Open();
    EXPECT_EQ(q.SQL().Text(), text);
    EXPECT_EQ(q.GetAsString(QStringLiteral("LASTNAME")), QStringLiteral("Five"));
}

TEST_F(ExtQueryDbTest, OpenValuesCountsAndLocating)
{
    TCustomerFX q;
    q.Open();
    EXPECT_EQ(q.MaxInt(QStringLiteral("CustomerNumber")), 7);
    EXPECT_TRUE(q.LocateX(QStringLiteral("CustomerNumber;LASTNAME"), QList<Variant>{Variant(7), Variant(QStringLiteral("Seven"))}));
    EXPECT_EQ(q.GetAsInteger(QStringLiteral("CustomerNumber")), 7);
    EXPECT_FALSE(q.LocateX(QStringLiteral("CustomerNumber"), Variant(6)));
    EXPECT_EQ(q.GetAsInteger(QStringLiteral("CustomerNumber")), 5);   // back on the first row
    EXPECT_THROW(q.LocateX(QStringLiteral("CustomerNumber;LASTNAME"), Variant(7)), Exception);
    QString csv;
    EXPECT_FALSE(q.GetDSFieldCSV(QStringLiteral("CustomerNumber"), csv));
    EXPECT_EQ(csv, QStringLiteral("(5,7)"));

    TCustomerFX c;
    EXPECT_EQ(c.GetCount(), 2);
}

TEST_F(ExtQueryDbTest, CountIsTheSameWithTheClientOpenOrClosed)
{
    Run({QStringLiteral("INSERT INTO CountryGroups (GroupCode, GroupName) VALUES ('N', 'North'), ('S', 'South'), "
                        "('E', 'East')")});
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TExtQuery>()> Make;
        int Rows;
    };
    const TCase cases[] = {
        {"first column a number", [] { return std::make_unique<TCustomerFX>(); }, 2},
        {"first column a text", [] { return std::make_unique<TCountryGroupsFX>(); }, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TExtQuery> closed = c.Make();
        EXPECT_EQ(closed->GetCount(), c.Rows);
        EXPECT_EQ(closed->GetCount(), c.Rows);   // again, on the prepared count

        std::unique_ptr<TExtQuery> open = c.Make();
        open->Open();
        open->Client()->Open();
        ASSERT_EQ(open->ActiveDataset(), open->Client());
        EXPECT_EQ(open->GetCount(), c.Rows);

        std::unique_ptr<TExtQuery> prepared = c.Make();
        prepared->SetPrepared(true);
        EXPECT_EQ(prepared->GetCount(), c.Rows);
    }
}

TEST_F(ExtQueryDbTest, RowLockConflictReopensWithoutTheHint)
{
    TWriteLockHolder lock(DatabaseFile, QStringLiteral("UPDATE Customer SET FIRSTNAME = 'locked' WHERE CustomerNumber = 7"));
    TCustomerFX q;
    q.State()->SetLockTimeOut(100);
    q.SetAsInteger(QStringLiteral("CustomerNumber"), 7);
    EXPECT_FALSE(q.Open({TSQLTableHint::sthRowLock}));
    ASSERT_TRUE(q.Active());
    EXPECT_FALSE(q.TableHintSet().Contains(TSQLTableHint::sthRowLock));
    EXPECT_FALSE(q.SQL().Text().contains(QStringLiteral("UPDLOCK")));
    EXPECT_EQ(q.GetAsString(QStringLiteral("LASTNAME")), QStringLiteral("Seven"));

    // With the lock hint the data class stays closed, quietly.
    TCustomerFX l;
    l.State()->SetLockTimeOut(100);
    EXPECT_FALSE(l.Open({TSQLTableHint::sthLock, TSQLTableHint::sthRowLock}));
    EXPECT_FALSE(l.Active());
    EXPECT_FALSE(l.TableHintSet().Contains(TSQLTableHint::sthLock));
    EXPECT_FALSE(l.TableHintSet().Contains(TSQLTableHint::sthRowLock));

    // A select whose own text holds the lock fails again after the retry.
    TCustomerFX h;
    h.State()->SetLockTimeOut(100);
    h.SelectSQL().Add(&h, QStringLiteral("Locked"), QStringLiteral(" SELECT * FROM dbo.Customer WITH (UPDLOCK)"));
    h.SetTableHintSet({TSQLTableHint::sthRowLock});
    try {
        h.Open();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TCustomerFX.SetActive: (After recovery attempt)\rParams: Customer params: ")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Original SQL Error (code=1222): "))) << e.Message().toStdString();
    }
}

TEST_F(ExtQueryDbTest, ClientEditsAreAppliedAndIdentitiesReadBack)
{
    TDbState* state = TXState::Get(QStringLiteral("ExtQueryDbTest.Apply"), nullptr, true);
    bool ok = false;
    {
        TCalenderNotesFX q(state);
        q.SetSelectMode({TSelectMode::smParam, TSelectMode::smAuto});
        TBasicClient* client = q.Client();
        client->Open();
        ASSERT_EQ(client->RecordCount(), 3);
        for (int n : {1, 2}) {
            ASSERT_TRUE(q.LocateX(QStringLiteral("NoteNumber"), Variant(n)));
            q.Edit();
            q.SetAsString(QStringLiteral("Note"), QStringLiteral("edited %1").arg(n));
            q.Post();
        }
        ASSERT_TRUE(q.LocateX(QStringLiteral("NoteNumber"), Variant(3)));
        q.Delete();
        q.Append();
        q.SetAsInteger(QStringLiteral("NoteDate"), 20270104);
        q.SetAsString(QStringLiteral("Note"), QStringLiteral("four"));
        q.SetAsInteger(QStringLiteral("VelkadoModule"), 2);
        q.Post();
        EXPECT_EQ(q.GetAsInteger(QStringLiteral("NoteNumber")), -1);
        EXPECT_TRUE(q.Modified());
        EXPECT_TRUE(client->ExtApplyUpdates());
        EXPECT_FALSE(q.Modified());
        EXPECT_EQ(q.GetAsInteger(QStringLiteral("NoteNumber")), 4);
        ok = true;
    }
    TXState::Drop(state, ok);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT NoteNumber, Note, NoteDate FROM CalenderNotes ORDER BY NoteNumber")),
              QStringLiteral("1:edited 1:20270101,2:edited 2:20270102,4:four:20270104"));
}

TEST_F(ExtQueryDbTest, ExecModeStatementsWriteWithoutReading)
{
    TDbState* state = TXState::Get(QStringLiteral("ExtQueryDbTest.Exec"), nullptr, true);
    bool ok = false;
    {
        TCalenderNotesFX q(state);
        q.Insert();
        q.SetAsString(QStringLiteral("Note"), QStringLiteral("five"));
        q.SetAsInteger(QStringLiteral("NoteDate"), 20270105);
        q.SetAsInteger(QStringLiteral("VelkadoModule"), 3);
        EXPECT_EQ(q.ExecSQL(false, false), 1);
        EXPECT_EQ(q.SQL().Strings(0), QStringLiteral("/*TCalenderNotesFX.ExecSQLBuild.SQLInsertBuild*/ INSERT INTO dbo.CalenderNotes "
                                                     "/* WITH (ROWLOCK) */ (VelkadoModule,NoteDate,Note) VALUES "
                                                     "(:VelkadoModule,:NoteDate,:Note)"));
        EXPECT_EQ(q.ExecSQLMode(), TExecSQLMode::esqlNone);
        q.Reset();

        q.SetAsInteger(QStringLiteral("NoteNumber"), 2);
        q.Edit();
        q.SetAsString(QStringLiteral("Note"), QStringLiteral("second"));
        q.SetAsInteger(QStringLiteral("VelkadoModule"), 9);
        q.Post();   // nothing in exec mode
        EXPECT_EQ(q.ExecSQL(false, false), 1);
        EXPECT_EQ(q.SQL().Text(), QStringLiteral("/*TCalenderNotesFX.ExecSQLBuild.SQLUpdateBuild*/ UPDATE dbo.CalenderNotes SET Note=:Note\n"
                                                 ",VelkadoModule=:VelkadoModule\n"
                                                 "WHERE dbo.CalenderNotes.NoteNumber=:NoteNumber\n"));
        q.Reset();
        EXPECT_TRUE(q.SQL().Text().isEmpty());

        q.SetAsInteger(QStringLiteral("NoteNumber"), 1);
        q.Delete();
        EXPECT_EQ(q.ExecSQL(false, true), 1);
        EXPECT_TRUE(q.SQL().Text().isEmpty());

        // The same data class selects again afterwards.
        q.SetAsInteger(QStringLiteral("VelkadoModule"), 3);
        q.Open();
        EXPECT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.GetAsString(QStringLiteral("Note")), QStringLiteral("five"));
        q.Close();
        ok = true;
    }
    TXState::Drop(state, ok);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT NoteNumber, Note, VelkadoModule FROM CalenderNotes ORDER BY NoteNumber")),
              QStringLiteral("2:second:9,3:three:1,4:five:3"));
}

// True reaches the table as 1 through each way a data class writes, in a Boolean column and
// in a number column kept as a flag: the exec-mode insert and update, and the client dataset.
TEST_F(ExtQueryDbTest, TrueIsStoredAsOneThroughEveryWritePath)
{
    const QString flags[] = {QStringLiteral("LocalHotel"), QStringLiteral("IsSmoker")};
    TDbState* state = TXState::Get(QStringLiteral("ExtQueryDbTest.Booleans"), nullptr, true);
    bool ok = false;
    {
        TCustomerFX q(state);
        q.Insert();
        q.SetAsInteger(QStringLiteral("CustomerNumber"), 9);
        for (const QString& flag : flags)
            q.SetAsBoolean(flag, true);
        EXPECT_EQ(q.ExecSQL(false, true), 1);

        q.SetAsInteger(QStringLiteral("CustomerNumber"), 5);
        q.Edit();
        for (const QString& flag : flags)
            q.SetAsBoolean(flag, true);
        EXPECT_EQ(q.ExecSQL(false, true), 1);

        TCustomerFX client(state);
        client.SetAsInteger(QStringLiteral("CustomerNumber"), 7);
        client.Client()->Open();
        client.Client()->Edit();
        for (const QString& flag : flags)
            client.SetAsBoolean(flag, true);
        client.Client()->Post();
        ok = client.Client()->ApplyUpdates();
    }
    TXState::Drop(state, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT CustomerNumber, LocalHotel, IsSmoker FROM Customer ORDER BY 1")),
              QStringLiteral("5:1:1,7:1:1,9:1:1"));
}

TEST_F(ExtQueryDbTest, ExecOnTheReadOnlyStateIsReportedAndStillRuns)
{
    TLogScope scope;
    TCustomerFX q;
    ASSERT_FALSE(q.State()->Writeable());
    q.SetAsInteger(QStringLiteral("CustomerNumber"), 5);
    q.Delete();
    EXPECT_EQ(q.ExecSQL(false, true), 1);
    EXPECT_TRUE(scope.Log.Contains(QStringLiteral("TCustomerFX.ExecSQL: Do not use ReadOnly connection!")));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT CustomerNumber FROM Customer")), QStringLiteral("7"));
}

TEST_F(ExtQueryDbTest, RelationFollowsTheMastersCurrentRow)
{
    Run({QStringLiteral("INSERT INTO CountryGroups (GroupName) VALUES ('Nordic'), ('Empty'), ('Baltic')"),
         QStringLiteral("INSERT INTO Countries (CountryGroupNumber, CountryName) VALUES (1, 'Denmark'), (1, 'Norway'), "
                        "(3, 'Estonia')")});
    auto names = [](TExtQuery& detail) {
        QStringList out;
        if (!detail.Active())
            return QStringLiteral("closed");
        TDataSet* ds = detail.ActiveDataset();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QStringLiteral("CountryName"))->AsString();
        out.sort();
        return out.join(QLatin1Char(','));
    };

    // A closed master passes its own filter value.
    TCountryGroupsFX closed;
    closed.SetAsInteger(QStringLiteral("GroupNumber"), 3);
    TExtQuery* fromFilter = closed.Relation(QStringLiteral("Countries"));
    fromFilter->Open();
    EXPECT_EQ(names(*fromFilter), QStringLiteral("Estonia"));

    TCountryGroupsFX master;
    master.Client()->Open();
    TExtQuery* countries = master.Relation(QStringLiteral("Countries"));
    countries->Open();
    EXPECT_EQ(names(*countries), QStringLiteral("Denmark,Norway"));
    master.Client()->Next();
    EXPECT_EQ(names(*countries), QString());
    master.Client()->Next();
    EXPECT_EQ(names(*countries), QStringLiteral("Estonia"));

    // All masters at once.
    TCountryGroupsFX all;
    all.SetSelectMode({TSelectMode::smParam, TSelectMode::smAllRelated});
    all.Open();
    TExtQuery* every = all.Relation(QStringLiteral("Countries"));
    every->Open();
    EXPECT_EQ(names(*every), QStringLiteral("Denmark,Estonia,Norway"));
    EXPECT_TRUE(every->SQL().Text().contains(QStringLiteral("CountryGroupNumber in (1,2,3)")));

    // A master without rows closes its relation.
    TCountryGroupsFX none;
    none.SetAsInteger(QStringLiteral("GroupNumber"), 99);
    none.Client()->Open();
    TExtQuery* nothing = none.Relation(QStringLiteral("Countries"));
    EXPECT_EQ(names(*nothing), QStringLiteral("closed"));

    EXPECT_THROW(TCustomerFX().Relation(QStringLiteral("NoSuchRelation")), Exception);
    TExtQuery bare;
    EXPECT_THROW(bare.Relation(QStringLiteral("Countries")), Exception);
}

TEST_F(ExtQueryDbTest, LostConnectionIsReconnectedWhenOpening)
{
    TDbState* state = TXState::Get(QStringLiteral("ExtQueryDbTest.Reconnect"));
    {
        TCustomerFX q(state);
        state->SetConnected(false);
        ASSERT_FALSE(state->IsAlive());
        q.Open();
        EXPECT_TRUE(q.Active());
        EXPECT_TRUE(state->IsAlive());
        EXPECT_EQ(q.RecordCount(), 2);

        TCustomerFX refused(state);
        refused.SetReconnectEnabled(false);
        state->SetConnected(false);
        EXPECT_THROW(refused.Open(), Exception);
        state->SetConnected(true);
    }
    TXState::Drop(state, true);
}

TEST_F(ExtQueryDbTest, ApplyAfterALostConnectionReconnectsAndAppliesAgain)
{
    TDbState* state = TXState::Get(QStringLiteral("ExtQueryDbTest.ApplyReconnect"));
    {
        TCalenderNotesFX q(state);
        q.Client()->Open();
        ASSERT_TRUE(q.LocateX(QStringLiteral("NoteNumber"), Variant(2)));
        q.Edit();
        q.SetAsString(QStringLiteral("Note"), QStringLiteral("after reconnect"));
        q.Post();
        state->SetConnected(false);
        EXPECT_TRUE(q.Client()->ExtApplyUpdates());
        EXPECT_TRUE(state->IsAlive());
    }
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Note FROM CalenderNotes WHERE NoteNumber = 2")), QStringLiteral("after reconnect"));
}
