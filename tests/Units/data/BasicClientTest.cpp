#include "DataTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/qxObserver.h"
#include "Units/schema/DataClasses.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

namespace {

QString MessageOf(const std::function<void()>& AAction)
{
    try {
        AAction();
    } catch (const Exception& e) {
        return e.Message();
    }
    ADD_FAILURE() << "no exception";
    return {};
}

// A provider that writes nothing: it counts, and fails the records its test asks it to.
class TRecordingProvider : public TCustomProvider {
public:
    int Begun = 0;
    QStringList Applied;
    QList<bool> Ends;
    QString FailName;

    void BeginUpdates() override { ++Begun; }
    void ApplyRecord(TDeltaRecord& record) override
    {
        const QString name = record.NewValue(QStringLiteral("Name")).AsString();
        if (!FailName.isEmpty() && name == FailName)
            throw Exception(QStringLiteral("cannot write ") + name);
        Applied << name;
    }
    void EndUpdates(bool commit) override { Ends << commit; }
};

// A client of Id, Name, SortNo and G, created empty.
void CreateRows(TClientDataSet& AClient, const QList<QPair<QString, int>>& ARows = {}, int AGroup = 1)
{
    AClient.FieldDefs().Add(QStringLiteral("Id"), TFieldType::ftInteger);
    AClient.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    AClient.FieldDefs().Add(QStringLiteral("SortNo"), TFieldType::ftInteger);
    AClient.FieldDefs().Add(QStringLiteral("G"), TFieldType::ftInteger);
    AClient.CreateDataSet();
    for (const auto& [name, number] : ARows)
        AClient.AppendRecord({Variant(), Variant(name), Variant(number), Variant(AGroup)});
}

void AddRow(TClientDataSet& AClient, const QString& AName, int ANumber, int AGroup)
{
    AClient.AppendRecord({Variant(), Variant(AName), Variant(ANumber), Variant(AGroup)});
}

QList<QPair<QString, int>> FiveRows()
{
    return {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}, {QStringLiteral("D"), 4},
            {QStringLiteral("E"), 5}};
}

// "A=1,B=2,..." in name order.
QString Numbers(TDataSet& ADataSet)
{
    QMap<QString, int> numbers;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        numbers[ADataSet.FieldByName(QStringLiteral("Name"))->AsString()] =
            ADataSet.FieldByName(QStringLiteral("SortNo"))->AsInteger();
    QStringList parts;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + QString::number(it.value());
    return parts.join(QLatin1Char(','));
}

QString Column(TDataSet& ADataSet, const QString& AFieldName)
{
    QStringList values;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        values << ADataSet.FieldByName(AFieldName)->AsString();
    return values.join(QLatin1Char(','));
}

}   // namespace

// ---------------------------------------------------------------------------------------
// The client on its own

TEST(TBasicClientTest, NewRowsTakeTemporaryKeysCountingDown)
{
    TBasicClient client;
    client.SetAutoIncFieldName(QStringLiteral("Id"));
    CreateRows(client);
    client.AppendRecord({Variant(), Variant(QStringLiteral("a"))});
    client.AppendRecord({Variant(7), Variant(QStringLiteral("b"))});
    client.AppendRecord({Variant(), Variant(QStringLiteral("c"))});
    EXPECT_EQ(Column(client, QStringLiteral("Id")), QStringLiteral("-1,7,-2"));
}

TEST(TBasicClientTest, EventMessagesFollowThePlatformHandlersExceptBeforeCancel)
{
    TBasicClient client;
    QStringList log;
    auto observer = client.EventSubject().CreateAttached([&](TqxObserver*, int AMsg, void* AData) {
        EXPECT_EQ(AData, static_cast<void*>(&client));
        log << QString::number(AMsg);
    });
    client.BeforePost = [&](TDataSet&) { log << QStringLiteral("handler"); };
    client.BeforeCancel = [&](TDataSet&) { log << QStringLiteral("handler"); };
    struct TStep {
        const char* Name;
        std::function<void()> Action;
        const char* Messages;
    };
    const TStep steps[] = {
        {"open", [&] { CreateRows(client); }, "15,6,9"},
        {"insert", [&] { client.Insert(); }, "14,18,20,5,9"},
        {"post",
         [&] {
             client.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
             client.Post();
         },
         "handler,16,7"},
        {"edit", [&] { client.Edit(); }, "13,4"},
        {"cancel", [&] { client.Cancel(); }, "10,handler,1"},
        {"delete", [&] { client.Delete(); }, "12,18,3,9"},
        {"close", [&] { client.Close(); }, "11,2"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        log.clear();
        step.Action();
        EXPECT_EQ(log.join(QLatin1Char(',')), QString::fromLatin1(step.Messages));
    }
}

TEST(TBasicClientTest, OwnerThatIsNoDataClassIsAnInvalidCast)
{
    TComponent owner;
    auto* owned = new TBasicClient(&owner);
    TBasicClient alone;
    EXPECT_EQ(owned->Owner(), &owner);
    EXPECT_THROW(owned->Query(), EInvalidCast);
    EXPECT_THROW(alone.Query(), EInvalidCast);
}

TEST(TBasicClientTest, ApplyWithoutChangesReportsSuccessAndTouchesNoProvider)
{
    TBasicClient client;
    TRecordingProvider provider;
    client.SetProvider(&provider);
    CreateRows(client);
    client.MergeChangeLog();

    int errors = -1;
    EXPECT_TRUE(client.ExtApplyUpdates(errors));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(client.ExtApplyUpdates());
    EXPECT_FALSE(client.UpdatesPending());
    EXPECT_EQ(provider.Begun, 0);
    EXPECT_TRUE(provider.Applied.isEmpty());

    // A pending insert is posted and written by the same call.
    client.Append();
    client.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("n"));
    EXPECT_TRUE(client.UpdatesPending());
    EXPECT_EQ(client.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(client.ExtApplyUpdates(errors));
    EXPECT_EQ(errors, 1);   // the number of changes written
    EXPECT_EQ(provider.Applied, QStringList{QStringLiteral("n")});
    EXPECT_FALSE(client.UpdatesPending());
}

TEST(TBasicClientTest, FailedRecordIsCancelledAndItsErrorKept)
{
    struct TCase {
        bool ReRaise;
    };
    for (const TCase c : {TCase{true}, TCase{false}}) {
        SCOPED_TRACE(c.ReRaise);
        TBasicClient client;
        TRecordingProvider provider;
        provider.FailName = QStringLiteral("bad");
        client.SetProvider(&provider);
        client.SetReRaiseReconcileError(c.ReRaise);
        CreateRows(client);
        client.MergeChangeLog();
        for (const char* name : {"a", "bad", "c"})
            client.AppendRecord({Variant(), Variant(QString::fromLatin1(name))});

        if (c.ReRaise) {
            EXPECT_EQ(MessageOf([&] { client.ApplyUpdates(0); }),
                      QStringLiteral("TBasicClient.ApplyUpdates: cannot write bad"));
        } else {
            int errors = 0;
            EXPECT_FALSE(client.ExtApplyUpdates(errors));
            EXPECT_EQ(errors, 1);
        }
        EXPECT_EQ(client.ReconciledError(), QStringLiteral("cannot write bad"));
        // No error is tolerated: the apply stopped at the failure and was undone; the
        // failed row's change is gone, the others wait for the next apply.
        EXPECT_EQ(provider.Ends, QList<bool>{false});
        EXPECT_EQ(Column(client, QStringLiteral("Name")), QStringLiteral("a,c"));
        EXPECT_EQ(client.ChangeCount(), 2);

        provider.Applied.clear();
        EXPECT_TRUE(client.ExtApplyUpdates());
        EXPECT_EQ(provider.Applied, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        EXPECT_EQ(client.ReconciledError(), QString());
    }
}

TEST(TBasicClientTest, UpdateSortNumberMovesOneRowAndShiftsTheRowsBetween)
{
    struct TCase {
        int Drag, Drop;
        const char* Expected;
    };
    const TCase cases[] = {
        {2, 4, "A=1,B=4,C=2,D=3,E=5"},
        {3, 3, "A=1,B=2,C=4,D=3,E=5"},
        {4, 2, "A=1,B=3,C=4,D=2,E=5"},
        {1, 5, "A=5,B=1,C=2,D=3,E=4"},
        {5, 1, "A=2,B=3,C=4,D=5,E=1"},
        {9, 1, "A=1,B=2,C=3,D=4,E=5"},   // no row holds 9
        {0, 1, "A=1,B=2,C=3,D=4,E=5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.Drag).arg(c.Drop).toStdString());
        TBasicClient client;
        CreateRows(client, FiveRows());
        client.SetSortNumberFieldName(QStringLiteral("SortNo"));
        client.UpdateSortNumber(c.Drag, c.Drop);
        EXPECT_EQ(Numbers(client), QString::fromLatin1(c.Expected));
        EXPECT_EQ(client.State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(client.ControlsDisabled());
    }
}

TEST(TBasicClientTest, MovingKeepsTheCallersFilterAndPosition)
{
    TBasicClient client;
    CreateRows(client, FiveRows());
    client.SetSortNumberFieldName(QStringLiteral("SortNo"));
    client.SetFilter(QStringLiteral("SortNo < 5"));
    client.SetFiltered(true);
    client.UpdateSortNumber(1, 3);
    EXPECT_EQ(client.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("A"));
    EXPECT_TRUE(client.Filtered());
    EXPECT_EQ(client.Filter(), QStringLiteral("SortNo < 5"));
    client.SetFiltered(false);
    EXPECT_EQ(Numbers(client), QStringLiteral("A=3,B=1,C=2,D=4,E=5"));
}

TEST(TBasicClientTest, InsertedRowTakesItsPlaceInTheRunningOrder)
{
    struct TCase {
        const char* Name;
        int AtRecNo;   // 0: appended
        const char* Expected;
    };
    const TCase cases[] = {
        {"middle", 3, "A=1,B=2,C=4,D=5,E=6,N=3"},
        {"first", 1, "A=2,B=3,C=4,D=5,E=6,N=1"},
        {"last row", 5, "A=1,B=2,C=3,D=4,E=6,N=5"},
        {"appended", 0, "A=1,B=2,C=3,D=4,E=5,N=6"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBasicClient client;
        CreateRows(client, FiveRows());
        client.SetSortNumberFieldName(QStringLiteral("SortNo"));
        if (c.AtRecNo > 0) {
            client.SetRecNo(c.AtRecNo);
            client.Insert();
        } else {
            client.Append();
        }
        client.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("N"));
        client.Post();
        EXPECT_EQ(client.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("N"));
        EXPECT_EQ(Numbers(client), QString::fromLatin1(c.Expected));
    }
}

TEST(TBasicClientTest, InsertRenumbersOnlyTheRowsOfItsSortNumberFilter)
{
    TBasicClient client;
    CreateRows(client, {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}}, 1);
    AddRow(client, QStringLiteral("X"), 1, 2);
    AddRow(client, QStringLiteral("Y"), 2, 2);
    client.SetSortNumberFieldName(QStringLiteral("SortNo"));
    client.SetSortNumberFilter(QStringLiteral("G = 1"));
    client.SetRecNo(2);
    client.Insert();
    client.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("N"));
    client.FieldByName(QStringLiteral("G"))->SetAsInteger(1);
    client.Post();
    EXPECT_EQ(Numbers(client), QStringLiteral("A=1,B=3,C=4,N=2,X=1,Y=2"));
}

TEST(TBasicClientTest, CancelledInsertLeavesNothingToRenumber)
{
    TBasicClient client;
    CreateRows(client, FiveRows());
    client.SetSortNumberFieldName(QStringLiteral("SortNo"));
    client.SetRecNo(3);
    client.Insert();
    client.Cancel();
    client.First();
    client.Edit();
    client.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("AA"));
    client.Post();
    EXPECT_EQ(Numbers(client), QStringLiteral("AA=1,B=2,C=3,D=4,E=5"));
}

TEST(TBasicClientTest, LocateByRecNo)
{
    TComponent owner;
    auto* client = new TBasicClient(&owner);
    CreateRows(*client, FiveRows());
    EXPECT_TRUE(client->LocateByRecNo(3, QStringLiteral("Test")));
    EXPECT_EQ(client->RecNo(), 3);

    struct TCase {
        bool Filtered;
        const char* Filter;
        const char* Expected;
    };
    const TCase cases[] = {
        {false, "", "LocateByRecNo: Test: Unable to find 9 RecId in TComponent dataset with 5 records.\r"
                    "(Filtered: 0 Filter= \"\")\r\r"},
        {true, "SortNo > 1", "LocateByRecNo: Test: Unable to find 9 RecId in TComponent dataset with 4 records.\r"
                             "(Filtered: 1 Filter= \"SortNo > 1\")\r\r"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        client->SetFilter(QString::fromLatin1(c.Filter));
        client->SetFiltered(c.Filtered);
        EXPECT_EQ(MessageOf([&] { client->LocateByRecNo(9, QStringLiteral("Test")); }), QString::fromLatin1(c.Expected));
    }
}

TEST(TBasicClientTest, RowUtilities)
{
    TBasicClient client;
    EXPECT_EQ(client.GetValuesAsCSV(QStringLiteral("Name")), QString());
    CreateRows(client, FiveRows());
    EXPECT_EQ(client.GetValuesAsCSV(QStringLiteral("Name")), QStringLiteral("A,B,C,D,E"));
    EXPECT_TRUE(client.Eof());

    // Assign copies structure and rows and leaves the source where it was.
    TClientDataSet source;
    CreateRows(source, {{QStringLiteral("x"), 7}, {QStringLiteral("y"), 8}, {QStringLiteral("z"), 9}});
    source.SetRecNo(2);
    client.Assign(source);
    EXPECT_EQ(source.RecNo(), 2);
    EXPECT_EQ(Numbers(client), QStringLiteral("x=7,y=8,z=9"));
    EXPECT_EQ(client.FieldDefs().Count(), 4);

    client.MergeChangeLog();
    client.DeleteAll();
    EXPECT_TRUE(client.IsEmpty());
    EXPECT_FALSE(client.ControlsDisabled());
    EXPECT_EQ(client.ChangeCount(), 3);
}

// ---------------------------------------------------------------------------------------
// With data classes and the database

namespace {

// A log that keeps the text of plain entries as well.
class TItemFX : public TExtQuery {
public:
    explicit TItemFX(TDbState* AState) : TExtQuery(nullptr, AState)
    {
        TTableDef def;
        def.SetTableName(QStringLiteral("Item"));
        def.Add(QStringLiteral("ItemNumber"), TFieldType::ftAutoInc, 4, false, true, true, 0, 0, {}, {}, {}, {});
        def.Add(QStringLiteral("Name"), TFieldType::ftString, 50, false, true, false, 0, 0, {}, {}, {}, {});
        def.Add(QStringLiteral("SortNo"), TFieldType::ftInteger, 0, false, true, false, 0, 0, {}, {}, {}, {});
        for (int i = 0; i < def.Count(); ++i)
            def.Items(i)->Original = true;
        SetTableDef(&def);
    }
};

// Records what the provider tells the data class.
class TOrderFX : public TExtQuery {
public:
    using TExtQuery::TExtQuery;
    QStringList* Log = nullptr;
    void AfterUpdateRecord(TDatasetProviderVelkado&, TDeltaRecord& DeltaDS, TUpdateKind) override
    {
        *Log << QStringLiteral("data class ") + DeltaDS.NewValue(QStringLiteral("Name")).AsString();
    }
};

class TBasicClientDb : public TPoolTest {
protected:
    void SetUp() override
    {
        TPoolTest::SetUp();
        TDbState* state = TXState::Get(QStringLiteral("TBasicClientDb.SetUp"), nullptr, true);
        state->Execute(QStringLiteral(
            "CREATE TABLE Item (ItemNumber INT IDENTITY(1,1) PRIMARY KEY, Name VARCHAR(50) NOT NULL, SortNo INT)"));
        TXState::Drop(state, true);
    }

    static QString Items(TDbState* AState)
    {
        TBaseQuery q(nullptr, AState);
        q.SetSQLText(QStringLiteral("SELECT ItemNumber, Name FROM Item ORDER BY ItemNumber"));
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.Fields(0)->AsString() + QLatin1Char(':') + q.Fields(1)->AsString();
        return rows.join(QLatin1Char(','));
    }

    static void AppendItem(TBasicClient& AClient, const Variant& AName)
    {
        AClient.Append();
        AClient.FieldByName(QStringLiteral("Name"))->SetValue(AName);
        AClient.Post();
    }
};

}   // namespace

TEST_F(TBasicClientDb, ApplyWritesRowsAndReadsBackTheirIdentities)
{
    TDbState* state = TXState::Get(QStringLiteral("TBasicClientDb.Apply"), nullptr, true);
    {
        TItemFX items(state);
        items.Open();
        TBasicClient* client = items.Client();
        client->Open();
        AppendItem(*client, Variant(QStringLiteral("a")));
        AppendItem(*client, Variant(QStringLiteral("b")));
        EXPECT_EQ(Column(*client, QStringLiteral("ItemNumber")), QStringLiteral("-1,-2"));

        EXPECT_TRUE(client->ExtApplyUpdates());
        EXPECT_EQ(Items(state), QStringLiteral("1:a,2:b"));
        EXPECT_EQ(Column(*client, QStringLiteral("ItemNumber")), QStringLiteral("1,2"));
        EXPECT_FALSE(client->UpdatesPending());
    }
    TXState::Drop(state, true);
}

TEST_F(TBasicClientDb, FailingRowIsCancelledAndTheErrorNamesClassValuesAndSQL)
{
    TDbState* state = TXState::Get(QStringLiteral("TBasicClientDb.Fail"), nullptr, true);
    {
        TItemFX items(state);
        items.Open();
        TBasicClient* client = items.Client();
        client->Open();
        AppendItem(*client, Variant(QStringLiteral("ok1")));
        AppendItem(*client, Variant::Null());
        AppendItem(*client, Variant(QStringLiteral("ok2")));

        const QString msg = MessageOf([&] { client->ExtApplyUpdates(); });
        EXPECT_FALSE(client->ReconciledError().isEmpty());
        EXPECT_TRUE(msg.startsWith(QStringLiteral("TBasicClient.ApplyUpdates: ") + client->ReconciledError() + u'\r'))
            << msg.toStdString();
        EXPECT_TRUE(msg.contains(QLatin1Char('\r') + items.TableDef()->GetAssignedFieldValues() + QLatin1Char('\r')));
        EXPECT_TRUE(msg.contains(QStringLiteral("\rLast SQL: "))) << msg.toStdString();
        EXPECT_TRUE(msg.endsWith(QStringLiteral("\rTExtQuery.SQL (may be incorrect SQL): ") + items.SQL().Text()))
            << msg.toStdString();

        // Nothing was written; the failed row is gone, the good ones are still pending.
        EXPECT_EQ(Items(state), QString());
        EXPECT_EQ(Column(*client, QStringLiteral("Name")), QStringLiteral("ok1,ok2"));
        EXPECT_TRUE(client->ExtApplyUpdates());
        EXPECT_EQ(Items(state), QStringLiteral("1:ok1,2:ok2"));
    }
    TXState::Drop(state, true);
}

TEST_F(TBasicClientDb, ApplyOnReadOnlyStateIsReportedAndGoesOn)
{
    TLogScope scope;
    {
        TExtQuery query;   // the read-only default state
        TBasicClient* client = query.Client();
        TRecordingProvider provider;
        client->SetProvider(&provider);
        CreateRows(*client);
        client->AppendRecord({Variant(), Variant(QStringLiteral("r"))});
        EXPECT_EQ(client->ApplyUpdates(0), 0);
        EXPECT_EQ(provider.Applied, QStringList{QStringLiteral("r")});
    }
    EXPECT_TRUE(scope.Log.Contains(QStringLiteral("TExtQuery(TBasicClient).ApplyUpdates on ReadOnly state not permited!")));
}

TEST_F(TBasicClientDb, ProviderTellsTheDataClassBeforeItsOwnHandler)
{
    QStringList log;
    TOrderFX query;
    query.Log = &log;
    TDatasetProviderVelkado provider;
    provider.SetDataSet(&query);
    provider.OnApplyRecord = [](TDeltaRecord& r) {
        if (r.NewValue(QStringLiteral("Name")).AsString() == QStringLiteral("bad"))
            throw Exception(QStringLiteral("bad"));
    };
    provider.AfterUpdateRecord = [&](TDataSetProvider&, TDeltaRecord& r, TUpdateKind) {
        log << QStringLiteral("handler ") + r.NewValue(QStringLiteral("Name")).AsString();
    };
    TClientDataSet client;
    client.SetProvider(&provider);
    CreateRows(client);
    client.AppendRecord({Variant(), Variant(QStringLiteral("bad"))});
    EXPECT_EQ(client.ApplyUpdates(-1), 1);
    EXPECT_TRUE(log.isEmpty());

    client.CancelUpdates();
    client.AppendRecord({Variant(), Variant(QStringLiteral("x"))});
    EXPECT_EQ(client.ApplyUpdates(0), 0);
    EXPECT_EQ(log, (QStringList{QStringLiteral("data class x"), QStringLiteral("handler x")}));
}

TEST_F(TBasicClientDb, GetLastSQLReadsTheSessionsLastStatement)
{
    TDbState* state = TXState::Get(QStringLiteral("TBasicClientDb.LastSQL"));
    {
        TBaseQuery q(nullptr, state);
        q.SetSQLText(QStringLiteral("SELECT 42 AS Answer"));
        q.Open();
    }
    EXPECT_TRUE(GetLastSQL(state->SPID()).contains(QStringLiteral("SELECT 42 AS Answer")));
    TXState::Drop(state, true);
}

TEST_F(TBasicClientDb, CreateFieldDefsFromTheClosedDataClass)
{
    TDbState* state = TXState::Get(QStringLiteral("TBasicClientDb.FieldDefs"));
    {
        TItemFX items(state);
        TBasicClient* client = items.Client();
        QList<int> messages;
        auto observer = client->EventSubject().CreateAttached(
            [&](TqxObserver*, int AMsg, void*) { messages << AMsg; });
        client->CreateFieldDefs(true);
        EXPECT_FALSE(items.TDataSet::Active());
        EXPECT_EQ(messages, QList<int>{ClientMsg::FieldsCreated});
        QStringList names;
        for (int i = 0; i < client->FieldCount(); ++i)
            names << client->Fields(i)->FieldName();
        EXPECT_EQ(names, (QStringList{QStringLiteral("ItemNumber"), QStringLiteral("Name"), QStringLiteral("SortNo")}));
        EXPECT_TRUE(client->EventSubject().Enabled());
    }
    TXState::Drop(state, true);
}

TEST_F(TBasicClientDb, DetailClientNeedsANamedDataClassAndANestedField)
{
    struct TCase {
        const char* Name;
        const char* DetailName;
        std::function<void(TBasicClient&)> PrepareMaster;
        std::function<QString(const TExtQuery& AMaster)> Expected;
    };
    const TCase cases[] = {
        {"no component name", "", [](TBasicClient&) {},
         [](const TExtQuery&) {
             return QStringLiteral("TDataSetFieldClient..SetActive: Client.Query doesn't have a component name.");
         }},
        {"no such field", "Detail", [](TBasicClient&) {},
         [](const TExtQuery& AMaster) {
             return QStringLiteral("Field 'Detail' not found\r\n") + AMaster.Name() +
                    QStringLiteral(" cannot field DataSetField Detail\r\nTDataSetFieldClient.SetActive(Value: Boolean)");
         }},
        {"not nested", "Detail",
         [](TBasicClient& AMaster) { AMaster.CreateField<TStringField>(QStringLiteral("Detail")); },
         [](const TExtQuery&) {
             return QStringLiteral("TDataSetFieldClient..SetActive: Master Client doesn't have a TDataSetField.");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TExtQuery master;
        TExtQuery detail;
        detail.SetName(QString::fromLatin1(c.DetailName));
        c.PrepareMaster(*master.Client());
        TBasicClient* client = detail.Client();
        client->SetMasterFX(&master);
        const QString msg = MessageOf([&] { client->Open(); });
        EXPECT_TRUE(msg.endsWith(c.Expected(master))) << msg.toStdString();
        EXPECT_FALSE(client->TDataSet::Active());
    }

    // A nested-dataset field of that name binds the detail to it.
    TExtQuery master;
    TExtQuery detail;
    detail.SetName(QStringLiteral("Detail"));
    auto* field = master.Client()->CreateField<TDataSetField>(QStringLiteral("Detail"));
    TBasicClient* client = detail.Client();
    client->SetMasterFX(&master);
    try {
        client->Open();   // the nested rows themselves come from the platform
    } catch (const std::exception&) {
    }
    EXPECT_EQ(client->DataSetField(), field);
    EXPECT_EQ(field->NestedDataSet(), client);
}
