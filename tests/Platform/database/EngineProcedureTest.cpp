// Stored procedures, registered functions and the catalogue.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Adds two numbers; returns the sum as output and, when asked, a row per addend.
void EngineTestAdd(TDbCallContext& call)
{
    const int a = call.Param(QStringLiteral("A")).AsInteger();
    const int b = call.Param(QStringLiteral("B")).AsInteger();
    call.SetOutput(QStringLiteral("Sum"), a + b);
    if (call.Param(QStringLiteral("Rows")).AsBoolean()) {
        TDbResultSet rs;
        rs.Columns = {{QStringLiteral("Addend"), {}, TDbDataType::dtInteger}};
        rs.Rows = {{TDbValue(a)}, {TDbValue(b)}};
        call.SetResult(rs);
    }
    call.SetReturnValue(7);
}

// The test's procedures and functions, registered before the first session opens.
void RegisterTestRoutines()
{
    DbRegisterProcedure({QStringLiteral("dbo.EngineTestAdd"),
                         {DbIn(QStringLiteral("A"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("B"), TDbDataType::dtInteger, TDbValue(100)),
                          DbOut(QStringLiteral("Sum"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("Rows"), TDbDataType::dtBoolean, TDbValue(false))},
                         &EngineTestAdd});

    // Writes through the calling session, inside its transaction.
    DbRegisterProcedure({QStringLiteral("EngineTestLog"), {DbIn(QStringLiteral("Text"), TDbDataType::dtString)},
                         [](TDbCallContext& call) {
                             call.Session().Execute(QStringLiteral("INSERT INTO Log VALUES (:Text)"),
                                                    {{QStringLiteral("Text"), call.Param(QStringLiteral("Text"))}});
                             call.SetRowsAffected(1);
                         }});

    // Answers what it was given, as one row in the kinds its parameters declare.
    DbRegisterProcedure({QStringLiteral("EngineTestKinds"),
                         {DbIn(QStringLiteral("D"), TDbDataType::dtDateTime, TDbValue()),
                          DbIn(QStringLiteral("M"), TDbDataType::dtCurrency, TDbValue()),
                          DbIn(QStringLiteral("I"), TDbDataType::dtInteger, TDbValue()),
                          DbIn(QStringLiteral("F"), TDbDataType::dtFloat, TDbValue()),
                          DbIn(QStringLiteral("B"), TDbDataType::dtBoolean, TDbValue())},
                         [](TDbCallContext& call) {
                             TDbResultSet rs;
                             QList<TDbValue> row;
                             for (const char* name : {"D", "M", "I", "F", "B"}) {
                                 rs.Columns.append({QString::fromLatin1(name), {}, TDbDataType::dtUnknown});
                                 row.append(call.Param(QString::fromLatin1(name)));
                             }
                             rs.Rows.append(row);
                             call.SetResult(rs);
                         }});
    // Writes, then raises: a procedure that fails half-way.
    DbRegisterProcedure({QStringLiteral("EngineTestLogThenFail"), {DbIn(QStringLiteral("Text"), TDbDataType::dtString)},
                         [](TDbCallContext& call) {
                             call.Session().Execute(QStringLiteral("INSERT INTO Log VALUES (:Text)"),
                                                    {{QStringLiteral("Text"), call.Param(QStringLiteral("Text"))}});
                             throw EDatabaseError(dbeGeneral, QStringLiteral("failed after its first write"));
                         }});
    // Calls the failing one, lives with its error and writes on.
    DbRegisterProcedure({QStringLiteral("EngineTestOuter"), {},
                         [](TDbCallContext& call) {
                             call.Session().Execute(QStringLiteral("INSERT INTO Log VALUES ('outer')"));
                             try {
                                 TDbStoredProc(call.Session(), QStringLiteral("EngineTestLogThenFail")).SetParam(QStringLiteral("Text"), QStringLiteral("inner")).Execute();
                             } catch (const EDatabaseError&) {
                             }
                             call.Session().Execute(QStringLiteral("INSERT INTO Log VALUES ('after')"));
                         }});

    DbRegisterScalarFunction({QStringLiteral("EngineTestTwice"), 1, [](const QList<TDbValue>& args) {
                                  return args[0].IsNull() ? TDbValue() : TDbValue(args[0].AsInteger() * 2);
                              }});

    DbRegisterTableFunction({QStringLiteral("engine_test_intlist"), {QStringLiteral("List")},
                             {QStringLiteral("Number INTEGER")}, [](const QList<TDbValue>& args) {
                                 QList<QList<TDbValue>> rows;
                                 for (const QString& part : args[0].AsString().split(u',', Qt::SkipEmptyParts))
                                     rows.append({TDbValue(part.trimmed().toInt())});
                                 return rows;
                             }});
}

class EngineProcedureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestRoutines(); }
    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> S = Engine.CreateSession(QStringLiteral("Reports"));
};

TEST_F(EngineProcedureTest, ExecWithOutputParameter)
{
    struct Case {
        const char* Text;
        int Sum;
    };
    const Case cases[] = {
        {"EXEC EngineTestAdd :a, :b, @x OUTPUT", 5},
        {"EXECUTE dbo.enginetestadd @A = :a, @Sum = @x OUTPUT", 102},
        {"exec [dbo].[EngineTestAdd] 2, DEFAULT, @x OUT", 102},
        {"EngineTestAdd '1', 1, :x OUTPUT", 2},
        {"/*TTest.Call*/ EXEC EngineTestAdd @B = 4, @A = 1, @Sum = :x OUTPUT", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TDbStatement st(*S, QString::fromUtf8(c.Text));
        st.SetParam(QStringLiteral("a"), 2).SetParam(QStringLiteral("b"), 3);
        st.Execute();
        EXPECT_EQ(st.Params().Value(QStringLiteral("x")).AsInteger(), c.Sum);
    }
}

TEST_F(EngineProcedureTest, ExecReturnsTheResultSetAndRunsInTheBatch)
{
    const TDbBatchResult r = S->Run(QStringLiteral("EXEC EngineTestAdd 1, 2, @s OUTPUT, 1"));
    ASSERT_EQ(r.Result.RowCount(), 2);
    EXPECT_EQ(r.Result.Value(1, QStringLiteral("Addend")).AsInteger(), 2);

    S->Execute(QStringLiteral("CREATE TABLE Log (Text TEXT)"));
    S->BeginTransaction();
    EXPECT_EQ(S->Execute(QStringLiteral("EXEC EngineTestLog 'one'\nEXEC EngineTestLog @Text = N'two'")), 2);
    S->Rollback();
    EXPECT_EQ(S->Query(QStringLiteral("SELECT COUNT(*) FROM Log")).Value(0, 0).AsInteger(), 0);
    EXPECT_EQ(S->Query(QStringLiteral("EXEC EngineTestLog 'three'; SELECT Text FROM Log")).Value(0, 0).AsString(),
              QStringLiteral("three"));
}

// Inside a transaction a procedure that raises leaves nothing it wrote, whether called as a
// procedure, from a batch or from another procedure, and the transaction goes on with what
// was written before and after.
TEST_F(EngineProcedureTest, AProcedureThatRaisesLeavesNothingItWrote)
{
    S->Execute(QStringLiteral("CREATE TABLE Log (Text TEXT)"));
    const auto logged = [&] {
        QStringList texts;
        for (const QList<TDbValue>& r : S->Query(QStringLiteral("SELECT Text FROM Log ORDER BY rowid")).Rows)
            texts << r.at(0).AsString();
        return texts;
    };
    S->BeginTransaction();
    S->Execute(QStringLiteral("INSERT INTO Log VALUES ('before')"));
    EXPECT_THROW(TDbStoredProc(*S, QStringLiteral("EngineTestLogThenFail")).SetParam(QStringLiteral("Text"), QStringLiteral("called")).Execute(),
                 EDatabaseError);
    EXPECT_THROW(S->Execute(QStringLiteral("EXEC EngineTestLogThenFail 'batch'")), EDatabaseError);
    TDbStoredProc(*S, QStringLiteral("EngineTestOuter")).Execute();
    EXPECT_TRUE(S->InTransaction());
    S->Execute(QStringLiteral("INSERT INTO Log VALUES ('later')"));
    S->Commit();
    EXPECT_EQ(logged(), (QStringList{QStringLiteral("before"), QStringLiteral("outer"), QStringLiteral("after"), QStringLiteral("later")}));
}

TEST_F(EngineProcedureTest, CallErrorsAreWordedAsTheServer)
{
    struct Case {
        const char* Text;
        int Number;
        const char* Message;
    };
    const Case cases[] = {
        {"EXEC NoSuchProcedure 1", dbeUnknownProcedure, "Could not find stored procedure 'NoSuchProcedure'."},
        {"EXEC EngineTestAdd", dbeMissingArgument,
         "Procedure or function 'EngineTestAdd' expects parameter '@A', which was not supplied."},
        {"EXEC EngineTestAdd 1, 2, 3, 4, 5", dbeTooManyArguments,
         "Procedure or function EngineTestAdd has too many arguments specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            S->Execute(QString::fromUtf8(c.Text));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), c.Number);
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
    }
}

// Texts given for date-time, money, integer, float and bit parameters convert as the server
// converts them, in an EXEC's text and through the call interface alike.
TEST_F(EngineProcedureTest, TextArgumentsConvertToTheParametersKinds)
{
    const auto day = [](int y, int m, int d, int h = 0, int n = 0, int sec = 0) {
        return TDbValue(TDateTime(double(EncodeDate(y, m, d)) + double(EncodeTime(h, n, sec, 0))));
    };
    struct Case {
        const char* Exec;
        const char* Column;
        TDbValue Expected;
    };
    const Case cases[] = {
        {"@D = '20240101'", "D", day(2024, 1, 1)},
        {"@D = '2024-12-31T23:59:30'", "D", day(2024, 12, 31, 23, 59, 30)},
        {"@D = '2024-02-29 08:15'", "D", day(2024, 2, 29, 8, 15)},
        {"@D = '20240315 10:30:00'", "D", day(2024, 3, 15, 10, 30)},
        {"@D = '03/04/2024'", "D", day(2024, 3, 4)},   // month first, as a server in us_english
        {"@D = ''", "D", day(1900, 1, 1)},
        {"@M = '1234.5'", "M", TDbValue(Currency(1234.5))},
        {"@M = '$1,234.56789'", "M", TDbValue(Currency(1234.5679))},
        {"@M = ' -12 '", "M", TDbValue(Currency(-12))},
        {"@I = '42'", "I", TDbValue(42)},
        {"@I = ' -7 '", "I", TDbValue(-7)},
        {"@I = ''", "I", TDbValue(0)},
        {"@F = '2.5e3'", "F", TDbValue(2500.0)},
        {"@B = '1'", "B", TDbValue(true)},
        {"@B = 'false'", "B", TDbValue(false)},
        {"'20240101', '10', '3'", "I", TDbValue(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exec);
        const TDbResultSet rs = S->Query(QStringLiteral("EXEC EngineTestKinds ") + QString::fromUtf8(c.Exec));
        const TDbValue got = rs.Value(0, QString::fromLatin1(c.Column));
        EXPECT_EQ(got.DataType(), c.Expected.DataType());
        EXPECT_EQ(got, c.Expected);
    }
    TDbStoredProc proc(*S, QStringLiteral("EngineTestKinds"));
    proc.SetParam(QStringLiteral("D"), QStringLiteral("20241231")).SetParam(QStringLiteral("I"), QStringLiteral("12"));
    proc.Execute();
    EXPECT_EQ(proc.Result().Value(0, QStringLiteral("D")), day(2024, 12, 31));
    EXPECT_EQ(proc.Result().Value(0, QStringLiteral("I")), TDbValue(12));
}

TEST_F(EngineProcedureTest, TextsThatDoNotConvertRaiseTheServersError)
{
    struct Case {
        const char* Exec;
        const char* Message;
    };
    const Case cases[] = {
        {"@D = '20241301'", "Error converting data type varchar to datetime."},
        {"@D = 'tomorrow'", "Error converting data type varchar to datetime."},
        {"@D = '17000101'", "Error converting data type varchar to datetime."},
        {"@M = '12,5 kr'", "Error converting data type varchar to money."},
        {"@I = '1.5'", "Error converting data type varchar to int."},
        {"@I = '1001,1002'", "Error converting data type varchar to int."},
        {"@I = '3000000000'", "Error converting data type varchar to int."},
        {"@F = 'x'", "Error converting data type varchar to float."},
        {"@B = 'yes'", "Error converting data type varchar to bit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Exec);
        try {
            S->Query(QStringLiteral("EXEC EngineTestKinds ") + QString::fromUtf8(c.Exec));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Number(), dbeParameterConversion);
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
    }
}

TEST_F(EngineProcedureTest, CallInterfaceSetsAndReadsByName)
{
    TDbStoredProc proc(*S, QStringLiteral("EngineTestAdd"));
    proc.SetParam(QStringLiteral("@a"), 40).SetParam(QStringLiteral("Rows"), true);
    proc.Execute();
    EXPECT_EQ(proc.Output(QStringLiteral("Sum")).AsInteger(), 140);
    EXPECT_EQ(proc.Result().RowCount(), 2);
    EXPECT_EQ(proc.ReturnValue(), 7);
    EXPECT_EQ(S->LastStatement(), QStringLiteral("EXEC EngineTestAdd"));
    EXPECT_THROW(TDbStoredProc(*S, QStringLiteral("Missing")).Execute(), EDatabaseError);
}

// A call of the caller's own list of arguments reads its outputs as a call that set the
// same arguments by name reads them (an argument named as an output in another case takes
// the output, the other arguments keep their values), and leaves the caller's list as it
// was: the caller replaces the values in place for the next call, and a parameter set on
// the call goes to the call alone.
TEST_F(EngineProcedureTest, CallOfTheCallersArgumentsReadsAsACallThatSetThemByName)
{
    const struct {
        const char* Name;
        TDbParams Arguments;
    } cases[] = {
        {"inputs only", {{QStringLiteral("A"), 40}}},
        {"an input for the output, in another case", {{QStringLiteral("a"), 2}, {QStringLiteral("SUM"), 5}}},
        {"the rows as well", {{QStringLiteral("B"), 3}, {QStringLiteral("A"), 1}, {QStringLiteral("Rows"), true}}},
    };
    const QString names[] = {QStringLiteral("Sum"), QStringLiteral("sum"), QStringLiteral("SUM"), QStringLiteral("A"),
                             QStringLiteral("B"), QStringLiteral("Rows")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDbStoredProc byName(*S, QStringLiteral("EngineTestAdd"));
        for (int i = 0; i < c.Arguments.Count(); ++i)
            byName.SetParam(c.Arguments.Item(i).Name, c.Arguments.Item(i).Value);
        byName.Execute();
        TDbParams arguments = c.Arguments;
        TDbStoredProc kept(*S, QStringLiteral("EngineTestAdd"), arguments);
        kept.Execute();
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            bool known = true;
            TDbValue expected;
            try {
                expected = byName.Output(name);
            } catch (const EDatabaseError&) {
                known = false;
            }
            if (known)
                EXPECT_EQ(kept.Output(name), expected);
            else
                EXPECT_THROW(kept.Output(name), EDatabaseError);
        }
        EXPECT_EQ(kept.Result().RowCount(), byName.Result().RowCount());
        EXPECT_EQ(kept.ReturnValue(), 7);
        EXPECT_EQ(arguments.Count(), c.Arguments.Count());
        for (int i = 0; i < arguments.Count(); ++i)
            EXPECT_EQ(std::as_const(arguments).Item(i).Value, c.Arguments.Item(i).Value);
    }

    TDbParams arguments{{QStringLiteral("A"), 1}};
    TDbStoredProc first(*S, QStringLiteral("EngineTestAdd"), arguments);
    first.Execute();
    EXPECT_EQ(first.Output(QStringLiteral("Sum")).AsInteger(), 101);
    arguments.ValueAt(0) = 20;
    TDbStoredProc again(*S, QStringLiteral("EngineTestAdd"), arguments);
    again.SetParam(QStringLiteral("B"), 2);
    again.Execute();
    EXPECT_EQ(again.Output(QStringLiteral("Sum")).AsInteger(), 22);
    EXPECT_EQ(arguments.Count(), 1);
    EXPECT_EQ(S->LastStatement(), QStringLiteral("EXEC EngineTestAdd"));
}

// A procedure is found by the name as it reads now: a text changed in place after a look-up
// names the procedure it names then, and a name in another case or with its owner finds
// the same one.
TEST_F(EngineProcedureTest, ProceduresAreFoundByTheNameAsItReadsNow)
{
    const auto nameOf = [](const QString& AName) {
        const auto def = DbFindProcedure(AName);
        return def ? def->Name : QString();
    };
    const QString log = nameOf(QStringLiteral("EngineTestLog")), add = nameOf(QStringLiteral("EngineTestAdd"));
    ASSERT_FALSE(log.isEmpty());
    ASSERT_FALSE(add.isEmpty());
    ASSERT_NE(log, add);
    QString name = QStringLiteral("EngineTestLog");
    EXPECT_EQ(nameOf(name), log);
    EXPECT_EQ(nameOf(name), log);
    name.replace(QStringLiteral("Log"), QStringLiteral("Add"));
    EXPECT_EQ(nameOf(name), add);
    name[name.size() - 1] = u'x';
    EXPECT_EQ(nameOf(name), QString());
    EXPECT_EQ(nameOf(QStringLiteral("[dbo].[engineTESTlog]")), log);
}

TEST_F(EngineProcedureTest, ShippedVersionProcedureAnswersTrue)
{
    TDbStoredProc proc(*S, QStringLiteral("SQLServerVersion2016OrNewer"));
    proc.Execute();
    EXPECT_EQ(proc.Output(QStringLiteral("AVersion")), TDbValue(true));
}

TEST_F(EngineProcedureTest, RegisteredFunctionsAreCallableFromSQL)
{
    EXPECT_EQ(S->Query(QStringLiteral("SELECT dbo.EngineTestTwice(21)")).Value(0, 0).AsInteger(), 42);
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT Number FROM dbo.engine_test_intlist(:L) ORDER BY Number DESC"),
                                     {{QStringLiteral("L"), QStringLiteral("3,1,2")}});
    ASSERT_EQ(rs.RowCount(), 3);
    EXPECT_EQ(rs.Value(0, 0).AsInteger(), 3);
    EXPECT_THROW(S->Query(QStringLiteral("SELECT * FROM engine_test_intlist")), EDatabaseError);
}

TEST_F(EngineProcedureTest, SysObjectsListsTablesViewsProceduresAndFunctions)
{
    S->Execute(QStringLiteral("CREATE TABLE Customer (CustomerNumber INTEGER PRIMARY KEY, LASTNAME VARCHAR(60) NOT NULL);"
                              "CREATE VIEW CustomerView AS SELECT * FROM Customer"));
    struct Case {
        const char* Name;
        const char* XType;
    };
    const Case cases[] = {
        {"Customer", "U"},
        {"customerview", "V"},
        {"EngineTestAdd", "p"},
        {"SQLServerVersion2016OrNewer", "P"},
        {"EngineTestTwice", "FN"},
        {"engine_test_intlist", "TF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDbResultSet rs = S->Query(QStringLiteral("SELECT COUNT(*) FROM SysObjects WHERE Name = :N AND xtype = :T"),
                                         {{QStringLiteral("N"), QString::fromUtf8(c.Name)},
                                          {QStringLiteral("T"), QString::fromUtf8(c.XType)}});
        EXPECT_EQ(rs.Value(0, 0).AsInteger(), 1);
    }
    EXPECT_EQ(S->Query(QStringLiteral("SELECT COUNT(*) FROM sysobjects WHERE name LIKE 'sqlite%'")).Value(0, 0).AsInteger(), 0);
}

TEST_F(EngineProcedureTest, SysColumnsAnswersColumnAndParameterQuestions)
{
    S->Execute(QStringLiteral("CREATE TABLE Customer (CustomerNumber INTEGER PRIMARY KEY, LASTNAME VARCHAR(60) NOT NULL)"));
    const QString columnExists = QStringLiteral(
        "SELECT DISTINCT SysColumns.Name FROM SysColumns INNER JOIN SysObjects ON SysColumns.ID = SysObjects.ID "
        "WHERE SysObjects.Name = :T AND SysColumns.Name = :C");
    const QString parameterExists = QStringLiteral(
        "SELECT COUNT(*) FROM syscolumns INNER JOIN sysobjects ON syscolumns.Id = sysobjects.Id "
        "AND sysobjects.Name = :P AND syscolumns.Name = :C");
    struct Case {
        const QString* Query;
        const char* Object;
        const char* Column;
        bool Exists;
    };
    const Case cases[] = {
        {&columnExists, "customer", "lastname", true},
        {&columnExists, "Customer", "FIRSTNAME", false},
        {&parameterExists, "EngineTestAdd", "@Sum", true},
        {&parameterExists, "EngineTestAdd", "@Nope", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        const TDbResultSet rs = S->Query(*c.Query, {{QStringLiteral("T"), QString::fromUtf8(c.Object)},
                                                    {QStringLiteral("P"), QString::fromUtf8(c.Object)},
                                                    {QStringLiteral("C"), QString::fromUtf8(c.Column)}});
        const bool exists = c.Query == &columnExists ? rs.RowCount() == 1 : rs.Value(0, 0).AsInteger() == 1;
        EXPECT_EQ(exists, c.Exists);
    }
    const TDbResultSet lastName = S->Query(QStringLiteral(
        "SELECT c.xtype, c.length, c.isnullable FROM syscolumns c JOIN sysobjects o ON c.id = o.id "
        "WHERE o.name = 'Customer' AND c.name = 'LASTNAME'"));
    EXPECT_EQ(lastName.Value(0, 0).AsInteger(), 167);
    EXPECT_EQ(lastName.Value(0, 1).AsInteger(), 60);
    EXPECT_EQ(lastName.Value(0, 2).AsInteger(), 0);
}

TEST_F(EngineProcedureTest, TheEngineHasNoDatabaseUsersOfItsOwn)
{
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT COUNT(*) FROM sys.database_principals WITH (NOLOCK) "
                                                    "WHERE type = 'S' AND name = :N"),
                                     {{QStringLiteral("N"), QStringLiteral("dbo")}});
    EXPECT_EQ(rs.Value(0, 0).AsInteger(), 0);
}

TEST_F(EngineProcedureTest, InformationSchemaDescribesTablesAndColumns)
{
    S->Execute(QStringLiteral("CREATE TABLE Rate (ID INTEGER, Price DECIMAL(18,4), Name NVARCHAR(30) DEFAULT 'x')"));
    const TDbResultSet tables = S->Query(QStringLiteral(
        "SELECT TABLE_NAME, TABLE_TYPE, TABLE_SCHEMA FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = 'rate'"));
    ASSERT_EQ(tables.RowCount(), 1);
    EXPECT_EQ(tables.Value(0, 1).AsString(), QStringLiteral("BASE TABLE"));
    EXPECT_EQ(tables.Value(0, 2).AsString(), QStringLiteral("dbo"));
    const TDbResultSet columns = S->Query(QStringLiteral(
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE, "
        "COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'Rate' ORDER BY ORDINAL_POSITION"));
    ASSERT_EQ(columns.RowCount(), 3);
    EXPECT_EQ(columns.Value(0, 1).AsString(), QStringLiteral("int"));
    EXPECT_EQ(columns.Value(1, 3).AsInteger(), 18);
    EXPECT_EQ(columns.Value(1, 4).AsInteger(), 4);
    EXPECT_EQ(columns.Value(2, 2).AsInteger(), 30);
    EXPECT_EQ(columns.Value(2, 5).AsString(), QStringLiteral("YES"));
    EXPECT_EQ(columns.Value(2, 6).AsString(), QStringLiteral("'x'"));
}

TEST_F(EngineProcedureTest, SysProcessesListsTheLiveSessions)
{
    const QString select = QStringLiteral(
        "/*TDbProcess.SelectVelkadoConnections*/SELECT MSP.spid, MSP.program_name, MSDB.name FROM master..sysprocesses AS MSP "
        "INNER JOIN master..sysdatabases AS MSDB ON MSP.dbid = MSDB.dbid AND MSDB.name = :Db ORDER BY MSP.spid");
    auto other = Engine.CreateSession(QStringLiteral("Reception"));
    TDbResultSet rs = S->Query(select, {{QStringLiteral("Db"), Engine.DatabaseName()}});
    ASSERT_EQ(rs.RowCount(), 2);
    EXPECT_EQ(rs.Value(0, QStringLiteral("spid")).AsInteger(), S->SPID());
    EXPECT_EQ(rs.Value(1, QStringLiteral("program_name")).AsString(), QStringLiteral("Reception"));
    const int otherSpid = other->SPID();
    other.reset();
    rs = S->Query(select, {{QStringLiteral("Db"), Engine.DatabaseName()}});
    ASSERT_EQ(rs.RowCount(), 1);
    EXPECT_NE(rs.Value(0, 0).AsInteger(), otherSpid);
    EXPECT_FALSE(S->Query(QStringLiteral("SELECT hostname FROM sysprocesses")).Value(0, 0).AsString().isEmpty());
}

}   // namespace
