#include "DataTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/dataset/Field.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/data/RDBFX.h"
#include "Units/data/StoredProcCL.h"
#include "Units/data/SystemMX.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/schema/DataClasses.h"

#include <QRegularExpression>
#include <future>
#include <thread>

namespace {

// Test procedures of the database.
void RegisterTestProcedures()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    DbRegisterProcedure({QStringLiteral("TestAddNote"),
                         {DbIn(QStringLiteral("NoteNumber"), TDbDataType::dtInteger)},
                         [](TDbCallContext& call) {
                             call.Session().Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (:N, 'p')"),
                                                    TDbParams{{QStringLiteral("N"), call.Param(QStringLiteral("NoteNumber"))}});
                         }});
    DbRegisterProcedure({QStringLiteral("TestNotesFrom"),
                         {DbIn(QStringLiteral("FromNumber"), TDbDataType::dtInteger)},
                         [](TDbCallContext& call) {
                             call.SetResult(call.Session().Query(
                                 QStringLiteral("SELECT NoteNumber, Text FROM Note WHERE NoteNumber >= :F ORDER BY NoteNumber"),
                                 TDbParams{{QStringLiteral("F"), call.Param(QStringLiteral("FromNumber"))}}));
                         }});
    DbRegisterProcedure({QStringLiteral("TestDoubleAmount"),
                         {DbIn(QStringLiteral("Amount"), TDbDataType::dtCurrency),
                          DbOut(QStringLiteral("Doubled"), TDbDataType::dtCurrency),
                          DbInOut(QStringLiteral("UserPassword"), TDbDataType::dtString)},
                         [](TDbCallContext& call) {
                             const Currency a = call.Param(QStringLiteral("Amount")).AsCurrency();
                             call.SetOutput(QStringLiteral("Doubled"), TDbValue(a + a));
                             call.SetOutput(QStringLiteral("UserPassword"),
                                            TDbValue(call.Param(QStringLiteral("UserPassword")).AsString() + u'!'));
                         }});
}

class TDataAccess : public TPoolTest {
protected:
    void SetUp() override
    {
        RegisterTestProcedures();
        TPoolTest::SetUp();
    }
};

QList<int> Notes(TDbState* AState)
{
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(QStringLiteral("SELECT NoteNumber FROM Note ORDER BY NoteNumber"));
    q.Open();
    QList<int> result;
    for (q.First(); !q.Eof(); q.Next())
        result << q.Fields(0)->AsInteger();
    return result;
}

// ---------------------------------------------------------------------------------------

TEST_F(TDataAccess, SQLErrorCodeByMessageText)
{
    struct TCase {
        const char* Msg;
        int Alive;
        int Dead;
    };
    const TCase cases[] = {
        {"[SQL Server]Lock request time out period exceeded.", dbeLockTimeOut, dbeLockTimeOut},
        {"Database 'Hotel' is already open and can only have one user at a time.", dbeDatabaseInUse, dbeDatabaseInUse},
        {"Transaction (Process ID 52) was deadlocked on lock resources with another process and has been chosen as "
         "the deadlock victim. A deadlock was detected.",
         dbeDeadlockVictim, dbeDeadlockVictim},
        {"[DBNETLIB]General network error. Check your network documentation.", dbeConnectionFailure, dbeConnectionFailure},
        {"[DBNETLIB]SQL Server does not exist or access denied.", dbeConnectionFailure, dbeConnectionFailure},
        {"Connection failure", dbeConnectionFailure, dbeConnectionFailure},
        {"Login failed for user 'velkado'.", dbeLoginFailed, dbeLoginFailed},
        // Other words for a deadlock, or another letter case, are not recognised.
        {"Transaction was chosen as deadlock victim", 0, sqlConnectionLost},
        {"lock request time out period exceeded.", 0, sqlConnectionLost},
        {"Invalid column name 'X'.", 0, sqlConnectionLost},
    };
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.ErrorCode"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Msg);
        EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, QString::fromUtf8(c.Msg)), c.Alive);
    }
    state->SetConnected(false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Msg);
        EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, QString::fromUtf8(c.Msg)), c.Dead);
    }
    state->SetConnected(true);
    TXState::Drop(state, true);
}

// The engine's errors carry the server's number, which counts whatever the text says;
// an error without a number is classified by its text.
TEST_F(TDataAccess, SQLErrorCodeByNumber)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.ErrorNumber"));
    const EDatabaseError lock(dbeLockTimeOut, QStringLiteral("worded otherwise"));
    const EDatabaseError failure(dbeConnectionFailure, QStringLiteral("Lock request time out period exceeded."));
    const EDatabaseError other(dbeUnknownProcedure, QStringLiteral("Could not find stored procedure 'X'."));
    const Exception unnumbered(QStringLiteral("Lock request time out period exceeded."));
    EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, lock), dbeLockTimeOut);
    EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, failure), dbeConnectionFailure);
    EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, other), dbeUnknownProcedure);
    EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, unnumbered), dbeLockTimeOut);
    state->SetConnected(false);
    EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, lock), dbeLockTimeOut);
    EXPECT_EQ(TBaseQuery::GetSQLErrorCode(state, other), sqlConnectionLost);
    state->SetConnected(true);
    TXState::Drop(state, true);
}

TEST_F(TDataAccess, ProcedureBlockedByAnotherConnectionRaisesLockException)
{
    TWriteLockHolder holder(DatabaseFile, QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (99, 'held')"));

    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Lock"));
    state->SetLockTimeOut(50);
    TExtStoredProc sp(nullptr, QStringLiteral("TestAddNote"), state);
    sp.ParamByName(QStringLiteral("NoteNumber")).SetAsInteger(7);
    QString message;
    try {
        sp.ExecProc();
    } catch (const Exception& e) {
        message = e.Message();
    }
    holder.Release();

    EXPECT_TRUE(message.startsWith(QStringLiteral("TExtStoredProc.ExecProc LOCK Exception: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Lock request time out"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\rLast SQL:"))) << message.toStdString();

    // Once the other connection has gone the same call goes through.
    sp.ExecProc();
    EXPECT_EQ(Notes(state), QList<int>{7});
    TXState::Drop(state, true);
}

TEST_F(TDataAccess, OtherProcedureErrorsAreSQLExceptions)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Unknown"));
    TExtStoredProc sp(nullptr, QStringLiteral("NoSuchProcedure"), state);
    try {
        sp.ExecProc();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TExtStoredProc.ExecProc SQL Exception: "))) << e.Message().toStdString();
    }
    TXState::Drop(state, true);
}

TEST_F(TDataAccess, ExecProcWithoutStateRaises)
{
    TExtStoredProc sp(nullptr, QStringLiteral("TestAddNote"), nullptr);
    sp.SetState(nullptr);
    sp.ParamByName(QStringLiteral("NoteNumber")).SetAsInteger(1);
    EXPECT_THROW(sp.ExecProc(), Exception);
}

TEST_F(TDataAccess, DeadConnectionIsReconnectedAndCalledOnce)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Reconnect"));
    TExtStoredProc sp(nullptr, QStringLiteral("TestAddNote"), state);
    sp.ParamByName(QStringLiteral("NoteNumber")).SetAsInteger(5);
    state->SetConnected(false);
    ASSERT_FALSE(state->IsAlive());
    sp.ExecProc();
    EXPECT_TRUE(state->IsAlive());
    EXPECT_EQ(Notes(state), QList<int>{5});

    // Without reconnecting the failure reaches the caller.
    state->SetConnected(false);
    sp.SetReconnectEnabled(false);
    EXPECT_THROW(sp.ExecProc(), Exception);
    state->SetConnected(true);
    TXState::Drop(state, true);
}

TEST_F(TDataAccess, ProcedureResultSetOpensAsADataset)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.ResultSet"));
    for (int n : {3, 7, 12})
        state->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (%1, 'n%1')").arg(n));
    TExtStoredProc sp(nullptr, QStringLiteral("TestNotesFrom"), state);
    sp.ParamByName(QStringLiteral("FromNumber")).SetAsInteger(5);
    sp.Open();
    QStringList rows;
    for (; !sp.Eof(); sp.Next())
        rows << sp.FieldByName(QStringLiteral("Text"))->AsString();
    EXPECT_EQ(rows, (QStringList{"n7", "n12"}));
    sp.Close();
    sp.ParamByName(QStringLiteral("FromNumber")).SetAsInteger(10);
    sp.Open();
    EXPECT_EQ(sp.RecordCount(), 1);
    EXPECT_EQ(sp.FieldByName(QStringLiteral("NoteNumber"))->AsInteger(), 12);
    sp.Close();

    // A procedure without a result set cannot open, and says so in the procedure's words.
    TExtStoredProc add(nullptr, QStringLiteral("TestAddNote"), state);
    add.ParamByName(QStringLiteral("NoteNumber")).SetAsInteger(20);
    EXPECT_THROW(add.Open(), Exception);
    EXPECT_FALSE(add.Active());
    TXState::Drop(state, true);
}

TEST_F(TDataAccess, OutputParametersRoundTripWithFourDecimals)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Output"));
    TExtStoredProc sp(nullptr, QStringLiteral("TestDoubleAmount"), state);
    TParam& amount = sp.ParamByName(QStringLiteral("Amount"));
    amount.SetDataType(TFieldType::ftFMTBcd);
    SetParamAsFloat(amount, 1.23456);
    sp.ParamByName(QStringLiteral("UserPassword")).SetAsString(QStringLiteral("abc"));
    sp.ExecProc();
    EXPECT_EQ(GetParamAsCurrency(sp.ParamByName(QStringLiteral("Doubled"))), Currency::FromRaw(24692));
    EXPECT_EQ(sp.ParamByName(QStringLiteral("UserPassword")).AsString(), QStringLiteral("abc!"));
    TXState::Drop(state, true);
}

// A procedure called again and again takes each call's values: the same parameters, an
// in-out value handed back and sent again, the parameters made again by name, and then in
// another order with one fewer.
TEST_F(TDataAccess, RepeatedCallsTakeEachCallsValues)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Repeated"));
    TExtStoredProc sp(nullptr, QStringLiteral("TestDoubleAmount"), state);
    const auto call = [&](const char* AAmount, const char* APassword) {
        sp.ParamByName(QStringLiteral("Amount")).SetAsCurrency(Currency(QString::fromLatin1(AAmount).toDouble()));
        if (APassword)
            sp.ParamByName(QStringLiteral("UserPassword")).SetAsString(QString::fromLatin1(APassword));
        sp.ExecProc();
        return QStringLiteral("%1 %2").arg(QString::number(GetParamAsCurrency(sp.ParamByName(QStringLiteral("Doubled"))).ToDouble()),
                                           sp.ParamByName(QStringLiteral("UserPassword")).AsString());
    };
    EXPECT_EQ(call("1.5", "a"), QStringLiteral("3 a!"));
    EXPECT_EQ(call("2", nullptr), QStringLiteral("4 a!!"));
    EXPECT_EQ(call("2.25", "b"), QStringLiteral("4.5 b!"));
    sp.SetStoredProcName(QStringLiteral("TestDoubleAmount"));
    EXPECT_EQ(call("7", "c"), QStringLiteral("14 c!"));

    sp.Params().Clear();
    sp.Params().CreateParam(TFieldType::ftString, QStringLiteral("UserPassword"), TParamType::ptInputOutput);
    sp.Params().CreateParam(TFieldType::ftBCD, QStringLiteral("Amount"));
    sp.ParamByName(QStringLiteral("Amount")).SetAsCurrency(Currency(5));
    sp.ParamByName(QStringLiteral("UserPassword")).SetAsString(QStringLiteral("d"));
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName(QStringLiteral("UserPassword")).AsString(), QStringLiteral("d!"));
    EXPECT_EQ(sp.Params().Count(), 2);
    TXState::Drop(state, true);
}

TEST(TParamMoney, FloatsAndCurrencyByParameterType)
{
    struct TCase {
        TFieldType Type;
        double Value;
        TFieldType Stored;
        int64_t Raw;
    };
    const TCase cases[] = {
        {TFieldType::ftFMTBcd, 1.23456, TFieldType::ftFMTBcd, 12346},
        {TFieldType::ftBCD, 1.23456, TFieldType::ftBCD, 12346},
        {TFieldType::ftInteger, 1.23456, TFieldType::ftCurrency, 12346},
        {TFieldType::ftFloat, -2.71828, TFieldType::ftCurrency, -27183},
        {TFieldType::ftFMTBcd, 100.0, TFieldType::ftFMTBcd, 1000000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        TParam p(QStringLiteral("Amount"));
        p.SetDataType(c.Type);
        SetParamAsFloat(p, c.Value);
        EXPECT_EQ(p.DataType(), c.Stored);
        EXPECT_EQ(GetParamAsCurrency(p).Raw(), c.Raw);
    }
}

TEST_F(TDataAccess, TracingMasksSecretParameters)
{
    TLogScope scope;
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Trace"));
    TExtStoredProc sp(nullptr, QStringLiteral("TestDoubleAmount"), state);
    sp.SetTraceEnabled(true);
    SetParamAsCurrency(sp.ParamByName(QStringLiteral("Amount")), Currency(3));
    sp.ParamByName(QStringLiteral("UserPassword")).SetAsString(QStringLiteral("hunter2"));
    sp.ExecProc();
    TXState::Drop(state, true);

    QStringList inputs, outputs;
    for (const auto& e : scope.Log.Entries) {
        const QString joined = e.Values.join(u'=');
        if (e.Text == QStringLiteral("Input param"))
            inputs << joined;
        else if (e.Text == QStringLiteral("Output param"))
            outputs << joined;
    }
    EXPECT_EQ(inputs, (QStringList{QStringLiteral("\"Amount\"=\"3\""), QStringLiteral("\"UserPassword\"=\"****\"")}));
    EXPECT_EQ(outputs, (QStringList{QStringLiteral("\"Doubled\"=\"6\""), QStringLiteral("\"UserPassword\"=\"****\"")}));

    struct TName {
        const char* Name;
        bool Secret;
    };
    for (const TName& n : {TName{"PinCode", true}, TName{"APIToken", true}, TName{"ClientSECRET", true},
                           TName{"NoteNumber", false}, TName{"Amount", false}}) {
        SCOPED_TRACE(n.Name);
        EXPECT_EQ(IsSecretParamName(QString::fromLatin1(n.Name)), n.Secret);
    }
}

TEST_F(TDataAccess, StoredProcedureAndParameterExistence)
{
    TDbState* state = TXState::GetDefaultState();
    EXPECT_TRUE(TStoredProcCL::StoredProcExists(state, QStringLiteral("TestAddNote")));
    EXPECT_FALSE(TStoredProcCL::StoredProcExists(state, QStringLiteral("NoSuchProcedure")));
    EXPECT_FALSE(TStoredProcCL::StoredProcExists(state, QString()));
    EXPECT_TRUE(TStoredProcCL::CheckIfParameterExists(state, QStringLiteral("TestAddNote"), QStringLiteral("NoteNumber")));
    EXPECT_FALSE(TStoredProcCL::CheckIfParameterExists(state, QStringLiteral("TestAddNote"), QStringLiteral("Amount")));
    EXPECT_FALSE(TStoredProcCL::CheckIfParameterExists(state, QStringLiteral("TestAddNote"), QString()));
    EXPECT_TRUE(TSQLCL::SQLServerVersion2016OrNewer());
}

TEST_F(TDataAccess, StandAloneConnectionOutsideThePool)
{
    std::unique_ptr<TDbState> connection =
        TSQLCL::CreateConnection(QStringLiteral("embedded"), DatabaseFile, QStringLiteral("anna"), QStringLiteral("pw"));
    EXPECT_FALSE(connection->Connected());
    EXPECT_TRUE(connection->Writeable());
    EXPECT_EQ(connection->PoolStateItem(), nullptr);
    EXPECT_EQ(connection->Params().Values(QStringLiteral("Database")), DatabaseFile);
    EXPECT_EQ(connection->Params().Values(QStringLiteral("User_Name")), QStringLiteral("anna"));
    connection->SetConnected(true);
    connection->BeginTrans();
    connection->Execute(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (9, 'own')"));
    connection->Commit();
    EXPECT_EQ(CommittedNotes(), QList<int>{9});
    EXPECT_THROW(TSQLCL::CreateConnection(QStringLiteral("SQLSRV01"), QStringLiteral("Hotel"), {}, {}), EVelkadoException);
}

TEST_F(TDataAccess, UniqueModuleIDs)
{
    struct TCase {
        TProgramPart Module;
        const char* Id;
    };
    const TCase cases[] = {
        {TProgramPart::ppMarketing, "{CD68051F-C111-426E-9953-96A14EABFB96}"},
        {TProgramPart::ppReception, "{E40A0C6B-181A-4963-8B69-F4B34B0FC004}"},
        {TProgramPart::ppCashier, "{5A0CF161-D352-11D5-BF40-0050BA1269C9}"},
        {TProgramPart::ppHotelSetup, "{A11CEA09-F94B-43D8-869B-529A1FA70C6D}"},
        {TProgramPart::ppManagement, "{7A5DDD52-B9D2-4827-AB8F-96A47E61F564}"},
        {TProgramPart::ppReports, "{EAE60E27-F27D-43EC-A7FA-B1629B4B7874}"},
        {TProgramPart::ppSelector, "{B80636C3-7D31-48DD-A0DE-ACE5B105E13E}"},
        {TProgramPart::ppNightAudit, "{62A1565A-1CE3-4C36-8408-4E1DD0C8E3A5}"},
        {TProgramPart::ppImport, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        EXPECT_EQ(TSystemMX::GetUniqueModuleID(c.Module), QString::fromLatin1(c.Id));
    }
    TSystemMX::SetInstancePerDatabaseReader([] { return true; });
    const QString reports = TSystemMX::GetUniqueModuleID(TProgramPart::ppReports);
    const QString import = TSystemMX::GetUniqueModuleID(TProgramPart::ppImport);
    TSystemMX::SetInstancePerDatabaseReader(nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^__\\d+__\\{EAE60E27-F27D-43EC-A7FA-B1629B4B7874\\}$")).match(reports).hasMatch())
        << reports.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^__\\d+__$")).match(import).hasMatch()) << import.toStdString();
}

TEST_F(TDataAccess, FileScriptRunsOneBatchPerGo)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Script"), nullptr, true);
    state->Execute(QStringLiteral("CREATE TABLE HotelSetup (SearchKey VARCHAR(50), LabelName VARCHAR(50), UserGroup INT, "
                                  "KeyValue VARCHAR(50), TextValue VARCHAR(50))"));
    TMSSQLRDBFX::UpdateInTransaction(state, true);
    TDialogEvent noDialog;
    TStringList script;
    script.SetText(QStringLiteral("INSERT INTO Note (NoteNumber, Text) VALUES (1, 'a')\nGO\n"
                                  "INSERT INTO Note (NoteNumber, Text) VALUES (2, 'b')\ngo \n"));
    EXPECT_TRUE(TMSSQLRDBFX::ExecFileScript(noDialog, state, script, QStringLiteral("C:\\upd\\sql\\a.sql")));
    EXPECT_EQ(Notes(state), (QList<int>{1, 2}));

    TStringList blank;
    blank.SetText(QStringLiteral("\n  \nGO\n"));
    EXPECT_FALSE(TMSSQLRDBFX::ExecFileScript(noDialog, state, blank, QStringLiteral("b.sql")));
    TMSSQLRDBFX::UpdateInTransaction(state, false);
    TXState::Drop(state, true);

    const QList<QStringList> batches = TMSSQLRDBFX::ScriptBatches({"A", "GO", "B", "go ", ""});
    EXPECT_EQ(batches, (QList<QStringList>{{"A"}, {"B"}}));
}

TEST_F(TDataAccess, FailedBatchFollowsTheOperatorsAnswer)
{
    TDbState* state = TXState::GetDefaultState();
    TStringList script;
    script.SetText(QStringLiteral("SELECT * FROM NoSuchTable\nGO\nSELECT 1\n"));
    {
        // Outside an update transaction every batch is in sync.
        TDbState* setup = TXState::Get(QStringLiteral("TDataAccess.ScriptSetup"));
        setup->Execute(QStringLiteral("CREATE TABLE HotelSetup (SearchKey VARCHAR(50), LabelName VARCHAR(50), "
                                      "UserGroup INT, KeyValue VARCHAR(50), TextValue VARCHAR(50))"));
        TMSSQLRDBFX::UpdateInTransaction(setup, false);
        TXState::Drop(setup, true);
    }
    struct TCase {
        int Answer;
        bool Raises;
    };
    for (const TCase c : {TCase{5, false}, TCase{8, false}, TCase{3, true}, TCase{1, true}}) {
        SCOPED_TRACE(c.Answer);
        QStringList questions;
        TDialogEvent ask = [&](int& ModalResult, const QString& QuestMsg, const QString&, int) {
            questions << QuestMsg;
            ModalResult = c.Answer;
        };
        if (c.Raises)
            EXPECT_THROW(TMSSQLRDBFX::ExecFileScript(ask, state, script, QStringLiteral("C:\\a\\b\\c\\d.sql")), Exception);
        else
            EXPECT_TRUE(TMSSQLRDBFX::ExecFileScript(ask, state, script, QStringLiteral("C:\\a\\b\\c\\d.sql")));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Exception in script "))) << questions[0].toStdString();
    }
}

TEST_F(TDataAccess, ServerVersionFromTheEngine)
{
    // The seven characters after "SQL Server " in the engine's version text.
    const QString version = TMSSQLRDBFX::GetMSSQLVersion(TXState::GetDefaultState());
    EXPECT_EQ(version, TDbEngine::VersionText().section(QStringLiteral("SQL Server "), 1).left(7));
    const TVersionNumber v = TMSSQLRDBFX::ParseVersionNumber(QStringLiteral("15.0.2000.5"));
    EXPECT_EQ(v.V1, 15);
    EXPECT_EQ(v.V2, 0);
    EXPECT_EQ(v.V3, 2000);
    EXPECT_EQ(v.V4, 5);
}

TEST_F(TDataAccess, BaseQueryServerQuestions)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Questions"));
    state->Execute(QStringLiteral("CREATE TABLE Counter (CounterID INT IDENTITY(1,1) PRIMARY KEY, Name VARCHAR(10))"));
    state->Execute(QStringLiteral("INSERT INTO Counter (Name) VALUES ('a')"));
    state->Execute(QStringLiteral("INSERT INTO Counter (Name) VALUES ('b')"));
    TBaseQuery q(nullptr, state);
    Variant id;
    EXPECT_TRUE(q.GetIdentity(id));
    EXPECT_EQ(id.AsInteger(), 2);

    q.SelectSQLObjectExist(QStringLiteral("Counter"), TSQLObjectType::sotUserTable);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
    q.Close();
    q.SelectSQLObjectExist(QStringLiteral("Counter"), TSQLObjectType::sotView);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
    q.Close();
    TXState::Drop(state, true);

    EXPECT_TRUE(TBaseQuery::FieldExistsSQL(QStringLiteral("Name"), QStringLiteral("Counter")));
    EXPECT_FALSE(TBaseQuery::FieldExistsSQL(QStringLiteral("Missing"), QStringLiteral("Counter")));
    // Answers come from the cache in any letter case.
    EXPECT_EQ(TBaseQuery::FieldExistsCache().Check(QStringLiteral("name;counter")), TBaseQuery::TFieldExistsSQLState::fessAlive);
    EXPECT_EQ(TBaseQuery::FieldExistsCache().Check(QStringLiteral("MISSING;Counter")), TBaseQuery::TFieldExistsSQLState::fessDead);
}

TEST_F(TDataAccess, WaitingAsynchronousOpenReportsALockTimeOut)
{
    TDbState* state = TXState::Get(QStringLiteral("TDataAccess.Async"));
    TBaseQuery q(nullptr, state);
    q.SetSQLText(QStringLiteral("SELECT NoteNumber FROM Note"));
    q.SetAsynchron(TAsynchronMode::amWait);
    int terminated = 0;
    q.OnTerminate = [&](TObject*) { ++terminated; };
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(q.InProgress());
    q.Close();

    q.SetSQLText(QStringLiteral("SELECT * FROM NoSuchTable"));
    EXPECT_THROW(q.Open(), Exception);
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(q.AsynchronError().isEmpty());
    TXState::Drop(state, true);
}

TEST(TValidateDataSetTest, ErrorsPerDataSetAndRecord)
{
    TValidateDataSet v;
    v.ErrorAdd(QStringLiteral("Res"), 3, 10, QStringLiteral("Arrival"));
    v.ErrorAdd(QStringLiteral("Res"), 3, 10, QStringLiteral("Arrival"));
    EXPECT_EQ(v.RecordCount(), 1);
    v.ErrorAdd(QStringLiteral("Res"), 3, 11, QStringLiteral("Departure"));
    v.ErrorAdd(QStringLiteral("Res"), 13, 10, QStringLiteral("Arrival"));
    EXPECT_EQ(v.RecordCount(), 3);
    EXPECT_TRUE(v.ErrorExist(QStringLiteral("Res"), 3, 11));
    EXPECT_FALSE(v.ErrorExist(QStringLiteral("res"), 3, 11));
    EXPECT_EQ(v.ErrorDeleteAll(QStringLiteral("Res"), 3), 2);
    EXPECT_EQ(v.RecordCount(), 1);
    EXPECT_FALSE(v.ErrorsExist(QStringLiteral("Res"), 3));
    EXPECT_TRUE(v.ErrorsExist(QStringLiteral("Res"), 13));
    EXPECT_EQ(v.RecordNo(), 13);
}

// A data set's name is a value of the filter, whatever it holds: a quote neither breaks the
// filter nor widens it to the errors of other data sets.
TEST(TValidateDataSetTest, ErrorsOfANameWithQuotesAreDeletedAlone)
{
    const QString names[] = {QStringLiteral("O'Hara"), QStringLiteral("x') OR (DataSetName<>'")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TValidateDataSet v;
        v.ErrorAdd(name, 1, 10, QStringLiteral("Name"));
        v.ErrorAdd(name, 1, 11, QStringLiteral("Code"));
        v.ErrorAdd(QStringLiteral("Res"), 1, 10, QStringLiteral("Arrival"));
        v.ErrorAdd(QStringLiteral("O"), 1, 10, QStringLiteral("Arrival"));
        EXPECT_EQ(v.ErrorDeleteAll(name, 1), 2);
        EXPECT_EQ(v.RecordCount(), 2);
        EXPECT_FALSE(v.ErrorsExist(name, 1));
        EXPECT_TRUE(v.ErrorsExist(QStringLiteral("Res"), 1));
        EXPECT_TRUE(v.ErrorsExist(QStringLiteral("O"), 1));
    }
}

}   // namespace
