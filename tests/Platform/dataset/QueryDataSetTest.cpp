// The query dataset over the embedded engine: parameters, column metadata, rows, and a
// client dataset that applies its changes to the table through the provider.
#include "DataSetTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/dataset/QueryDataSet.h"
#include "Platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

class QueryDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session->Execute(S("CREATE TABLE Guest (GuestNumber INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(30), "
                           "Pax SMALLINT, Big BIGINT, Price MONEY, Rate FLOAT, Arrival DATETIME, Active BIT, "
                           "Note TEXT, Photo IMAGE)"));
        Session->Execute(S("INSERT INTO Guest (Name, Pax, Big, Price, Rate, Arrival, Active, Note, Photo) "
                           "VALUES (:N, :P, :B, :M, :R, :A, :X, :T, :I)"),
                         {{S("N"), S("Ærø")}, {S("P"), 2}, {S("B"), TDbValue::Int64(int64_t(1) << 40)},
                          {S("M"), Currency::FromRaw(1234500)}, {S("R"), 0.25},
                          {S("A"), EncodeDateTime(2024, 5, 17, 14, 0, 0, 0)}, {S("X"), true},
                          {S("T"), S("memo")}, {S("I"), TDbValue::Blob(QByteArray("\x01\x02", 2))}});
        Session->Execute(S("INSERT INTO Guest (Name, Pax) VALUES ('Bob', 1)"));
    }

    TDbEngine Engine{S(":memory:")};
    std::unique_ptr<TDbSession> Session = Engine.CreateSession();
};

TEST_F(QueryDataSetTest, NamesTypesAndValuesRoundTrip)
{
    TSQLQuery q(Session.get());
    q.SetSQLText(S("SELECT * FROM Guest WHERE Pax >= :MinPax ORDER BY GuestNumber"));
    ASSERT_EQ(q.Params().Count(), 1);
    q.ParamByName(S("minpax")).SetAsInteger(1);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    struct Case {
        const char* Name;
        TFieldType Type;
        int Size;
        const char* Text;
    };
    const Case cases[] = {
        {"GuestNumber", TFieldType::ftInteger, 0, "1"},
        {"Name", TFieldType::ftString, 30, "Ærø"},
        {"Pax", TFieldType::ftSmallint, 0, "2"},
        {"Big", TFieldType::ftLargeint, 0, "1099511627776"},
        {"Price", TFieldType::ftCurrency, 0, "123.45"},
        {"Rate", TFieldType::ftFloat, 0, "0.25"},
        {"Arrival", TFieldType::ftDateTime, 0, nullptr},
        {"Active", TFieldType::ftBoolean, 0, "True"},
        {"Note", TFieldType::ftMemo, 0, "memo"},
        {"Photo", TFieldType::ftBlob, 0, nullptr},
    };
    ASSERT_EQ(q.FieldCount(), int(std::size(cases)));
    for (int i = 0; i < q.FieldCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        const TField* f = q.Fields(i);
        EXPECT_EQ(f->FieldName(), S(c.Name));
        EXPECT_EQ(f->DataType(), c.Type);
        EXPECT_EQ(f->Size(), c.Size);
        if (c.Text) {
            EXPECT_EQ(f->AsString(), S(c.Text));
        }
    }
    EXPECT_EQ(q.FieldByName(S("Arrival"))->AsDateTime().Value(), EncodeDateTime(2024, 5, 17, 14, 0, 0, 0).Value());
    EXPECT_EQ(q.FieldByName(S("Photo"))->AsBytes(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(q.FieldByName(S("Price"))->AsCurrency(), Currency::FromRaw(1234500));
    q.Next();
    EXPECT_EQ(q.FieldByName(S("Name"))->AsString(), S("Bob"));
    EXPECT_TRUE(q.FieldByName(S("Price"))->IsNull());

    q.Close();
    q.ParamByName(S("MinPax")).SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

// Rows after rows with the same text read their own texts: equal, a letter apart, beyond
// ASCII, empty.
TEST_F(QueryDataSetTest, RepeatedTextsReadAsEachRowHasThem)
{
    const char* const texts[] = {"Bob", "Bob", "Bod", "Bød", "Bød", "", "", "Bob", "bob", "Bob "};
    Session->Execute(S("CREATE TABLE Word (Id INTEGER PRIMARY KEY, Text VARCHAR(10))"));
    for (int i = 0; i < int(std::size(texts)); ++i)
        Session->Execute(S("INSERT INTO Word (Id, Text) VALUES (:I, :T)"), {{S("I"), i}, {S("T"), QString::fromUtf8(texts[i])}});
    TSQLQuery q(Session.get());
    q.SetSQLText(S("SELECT Text FROM Word ORDER BY Id"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), int(std::size(texts)));
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(q.Fields(0)->AsString(), QString::fromUtf8(text));
        EXPECT_FALSE(q.Fields(0)->IsNull());
        q.Next();
    }
}

// A parameter nobody gave a value is not sent as Null: the engine refuses the statement
// and names it. Clear() makes it Null on purpose.
TEST_F(QueryDataSetTest, UnboundParameterIsRefusedAndAClearedOneIsNull)
{
    TSQLQuery q(Session.get());
    q.SetSQLText(S("SELECT Name FROM Guest WHERE Big = :Big OR (:Big IS NULL AND Name = :Name)"));
    q.ParamByName(S("Name")).SetAsString(S("Bob"));
    try {
        q.Open();
        FAIL() << "opened with an unbound parameter";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(S(":Big"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(q.Active());
    q.ParamByName(S("Big")).Clear();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(S("Name"))->AsString(), S("Bob"));
}

TEST_F(QueryDataSetTest, ParamNamesSkipTextsAndComments)
{
    EXPECT_EQ(ParseParamNames(S("SELECT ':x', [a:b] /* :c */ FROM T -- :d\nWHERE A = :A AND B = :a AND C = :Cc AND t::int")),
              (QStringList{S("A"), S("Cc")}));
    TSQLQuery q(Session.get());
    q.SetSQLText(S("UPDATE Guest SET Pax = :Pax WHERE Name = :Name"));
    q.ParamByName(S("Pax")).SetAsInteger(4);
    q.ParamByName(S("Name")).SetAsString(S("Bob"));
    EXPECT_EQ(q.ExecSQL(), 1);
    EXPECT_THROW(q.ParamByName(S("Nosuch")), EDataSetError);
    q.SetSQLText(S("UPDATE Guest SET Pax = :Pax"));
    EXPECT_EQ(q.Params().Count(), 1);
    EXPECT_EQ(q.ParamByName(S("Pax")).AsInteger(), 4);   // kept across the text change
}

// A column's declared type gives its field type and size, the same each time it is asked
// (the answers are kept per thread): a size is given back also when the type was seen before.
TEST_F(QueryDataSetTest, DeclaredTypesGiveTheirFieldTypeAndSizeEachTime)
{
    const struct {
        const char* Declared;
        TDbDataType Engine;
        TFieldType Type;
        int Size;
    } cases[] = {
        {"VARCHAR(50)", TDbDataType::dtString, TFieldType::ftString, 50},
        {"varchar( 20 )", TDbDataType::dtString, TFieldType::ftString, 20},
        {"NVARCHAR(MAX)", TDbDataType::dtString, TFieldType::ftWideMemo, 0},
        {"MONEY", TDbDataType::dtCurrency, TFieldType::ftCurrency, 0},
        {"DECIMAL(18,4)", TDbDataType::dtFloat, TFieldType::ftFMTBcd, 0},
        {"", TDbDataType::dtInteger, TFieldType::ftInteger, 0},
        {"", TDbDataType::dtFloat, TFieldType::ftFloat, 0},
        {"", TDbDataType::dtString, TFieldType::ftString, 0},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Declared) + " round " + std::to_string(round));
            int size = -1;
            EXPECT_EQ(FieldTypeOfColumn(S(c.Declared), int(c.Engine), size), c.Type);
            EXPECT_EQ(size, c.Size);
        }
}

// A client dataset over the columns of Guest that a statement selects, applied to the
// table by its key.
struct TGuestClient {
    TGuestClient(TDbSession* ASession, const QString& ASQL) : Query(ASession)
    {
        Query.SetSQLText(ASQL);
        Query.Open();
        Provider.SetDataSet(&Query);
        Provider.SetTableName(S("Guest"));
        Client.SetProvider(&Provider);
        Client.Open();
        Query.FieldByName(S("GuestNumber"))->SetProviderFlags({TProviderFlag::pfInWhere, TProviderFlag::pfInKey});
    }
    TSQLQuery Query;
    TDataSetProvider Provider;
    TClientDataSet Client;
};

TEST_F(QueryDataSetTest, ClientAppliesChangesToTheTable)
{
    TGuestClient guests(Session.get(), S("SELECT GuestNumber, Name, Pax FROM Guest"));
    TDataSetProvider& provider = guests.Provider;
    TClientDataSet& cds = guests.Client;
    ASSERT_EQ(cds.RecordCount(), 2);

    cds.Locate(S("Name"), S("Bob"));
    cds.Edit();
    cds.FieldByName(S("Pax"))->SetAsInteger(3);
    cds.Post();
    cds.First();
    cds.Delete();
    cds.Append();
    cds.FieldByName(S("GuestNumber"))->SetAsInteger(-1);
    cds.FieldByName(S("Name"))->SetAsString(S("Carl"));
    cds.Post();
    int newKey = 0;
    provider.AfterUpdateRecord = [&](TDataSetProvider&, TDeltaRecord& r, TUpdateKind kind) {
        if (kind == TUpdateKind::ukInsert) {
            newKey = int(Session->Identity());
            r.SetNewValue(S("GuestNumber"), newKey);
        }
    };
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(newKey, 3);
    EXPECT_TRUE(cds.Locate(S("GuestNumber"), 3));
    const TDbResultSet rs = Session->Query(S("SELECT GuestNumber, Name, Pax FROM Guest ORDER BY GuestNumber"));
    ASSERT_EQ(rs.RowCount(), 2);
    EXPECT_EQ(rs.Value(0, S("Name")).AsString(), S("Bob"));
    EXPECT_EQ(rs.Value(0, S("Pax")).AsInteger(), 3);
    EXPECT_EQ(rs.Value(1, S("Name")).AsString(), S("Carl"));
    EXPECT_EQ(rs.Value(1, S("GuestNumber")).AsInteger(), 3);
}

TEST_F(QueryDataSetTest, TableAndColumnNamesReachTheStatementQuoted)
{
    // Names a statement would read otherwise: a blank, a bracket, a keyword, a quote.
    Session->Execute(S("CREATE TABLE [Odd ]]Table] ([Key] INT PRIMARY KEY, [Na]]me] VARCHAR(30), [Order] INT, [it's] VARCHAR(10))\n"
                       "INSERT INTO [Odd ]]Table] VALUES (1, 'a', 1, 'x'), (2, 'b', 2, 'y')"));
    const auto rows = [this](const QString& ATable) {
        QStringList all;
        for (const auto& row : Session->Query(S("SELECT * FROM %1 ORDER BY 1").arg(ATable)).Rows) {
            QStringList cells;
            for (const TDbValue& v : row)
                cells << (v.IsNull() ? S("null") : v.AsString());
            all << cells.join(u':');
        }
        return all.join(u',');
    };
    for (const QString& name : {S("Odd ]Table"), S("dbo.[Odd ]]Table]"), S("[dbo].[Odd ]]Table]")}) {
        SCOPED_TRACE(name.toStdString());
        TSQLQuery query(Session.get());
        query.SetSQLText(S("SELECT [Key], [Na]]me], [Order], [it's] FROM [Odd ]]Table]"));
        query.Open();
        TDataSetProvider provider;
        provider.SetDataSet(&query);
        provider.SetTableName(name);
        TClientDataSet cds;
        cds.SetProvider(&provider);
        cds.Open();
        query.FieldByName(S("Key"))->SetProviderFlags({TProviderFlag::pfInUpdate, TProviderFlag::pfInWhere, TProviderFlag::pfInKey});
        ASSERT_TRUE(cds.Locate(S("Key"), 1));
        cds.Edit();
        cds.FieldByName(S("Na]me"))->SetAsString(name);
        cds.FieldByName(S("Order"))->SetAsInteger(cds.FieldByName(S("Order"))->AsInteger() + 10);
        cds.Post();
        cds.Append();
        cds.FieldByName(S("Key"))->SetAsInteger(3);
        cds.FieldByName(S("it's"))->SetAsString(S("new"));
        cds.Post();
        EXPECT_EQ(cds.ApplyUpdates(0), 0);
        EXPECT_EQ(rows(S("[Odd ]]Table]")).section(u',', 0, 0), S("1:%1:11:x").arg(name));
        EXPECT_EQ(rows(S("[Odd ]]Table]")).section(u',', 2), S("3:null:null:new"));
        Session->Execute(S("UPDATE [Odd ]]Table] SET [Order] = 1 WHERE [Key] = 1\nDELETE FROM [Odd ]]Table] WHERE [Key] = 3"));
    }
    // A name that would end the statement names no table: refused, and nothing else runs.
    Session->Execute(S("CREATE TABLE Kept (Id INT PRIMARY KEY)\nINSERT INTO Kept VALUES (1)"));
    TGuestClient guests(Session.get(), S("SELECT GuestNumber, Name FROM Guest"));
    guests.Provider.SetTableName(S("Guest SET Name = 'x'; DELETE FROM Kept; --"));
    ASSERT_TRUE(guests.Client.Locate(S("Name"), S("Bob")));
    guests.Client.Edit();
    guests.Client.FieldByName(S("Name"))->SetAsString(S("Bo"));
    guests.Client.Post();
    EXPECT_EQ(guests.Client.ApplyUpdates(0), 1);
    EXPECT_EQ(rows(S("Kept")), S("1"));
    EXPECT_EQ(rows(S("Guest")).contains(S("Bob")), true);
}

TEST_F(QueryDataSetTest, BytesReachTheTableAsTheyAre)
{
    TGuestClient guests(Session.get(), S("SELECT GuestNumber, Name, Photo FROM Guest"));
    TClientDataSet& cds = guests.Client;
    // Bytes that are no text, and UTF-8 text that must not be encoded again.
    const QByteArray photo("\x00\xff\xc3\xa5\x80", 5);
    const QByteArray layout = S("{\"Caption\": \"S\u00f8bakken\"}").toUtf8();
    cds.Locate(S("Name"), S("Bob"));
    cds.Edit();
    cds.FieldByName(S("Photo"))->SetAsBytes(photo);
    cds.Post();
    cds.Append();
    cds.FieldByName(S("GuestNumber"))->SetAsInteger(-1);
    cds.FieldByName(S("Name"))->SetAsString(S("Carl"));
    cds.FieldByName(S("Photo"))->SetAsBytes(layout);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    const TDbResultSet rs = Session->Query(S("SELECT Name, Photo FROM Guest WHERE Name IN ('Bob', 'Carl') ORDER BY Name"));
    ASSERT_EQ(rs.RowCount(), 2);
    EXPECT_EQ(rs.Value(0, 1).AsBlob(), photo);
    EXPECT_EQ(rs.Value(1, 1).AsBlob(), layout);
}

// True written into a number column, through a client dataset or a parameter typed as a
// number, is stored as the server's bit converts it: 1, not the Variant's -1; false as 0.
TEST_F(QueryDataSetTest, ABooleanReachesANumberColumnAsOneOrZero)
{
    Session->Execute(S("CREATE TABLE Flag (Id INTEGER PRIMARY KEY, Value SMALLINT)"));
    Session->Execute(S("INSERT INTO Flag (Id, Value) VALUES (1, 0)"));
    TSQLQuery query(Session.get());
    query.SetSQLText(S("SELECT Id, Value FROM Flag"));
    query.Open();
    TDataSetProvider provider;
    provider.SetDataSet(&query);
    provider.SetTableName(S("Flag"));
    TClientDataSet cds;
    cds.SetProvider(&provider);
    cds.Open();
    query.FieldByName(S("Id"))->SetProviderFlags({TProviderFlag::pfInWhere, TProviderFlag::pfInKey});
    const struct {
        int Id;
        Variant Value;
        bool AsBoolean;
    } rows[] = {{1, Variant(true), true}, {2, Variant(true), false}, {3, Variant(false), true}};
    for (const auto& row : rows) {
        if (cds.Locate(S("Id"), row.Id)) {
            cds.Edit();
        } else {
            cds.Append();
            cds.FieldByName(S("Id"))->SetAsInteger(row.Id);
        }
        TField* value = cds.FieldByName(S("Value"));
        if (row.AsBoolean)
            value->SetAsBoolean(row.Value.AsBoolean());
        else
            value->SetAsVariant(row.Value);
        cds.Post();
        EXPECT_EQ(value->AsInteger(), row.Value.AsBoolean() ? 1 : 0);
    }
    EXPECT_EQ(cds.ApplyUpdates(0), 0);

    TSQLQuery insert(Session.get());
    insert.SetSQLText(S("INSERT INTO Flag (Id, Value) VALUES (4, :Value)"));
    insert.ParamByName(S("Value")).SetDataType(TFieldType::ftSmallint);
    insert.ParamByName(S("Value")).SetValue(Variant(true));
    EXPECT_EQ(insert.ExecSQL(), 1);

    const TDbResultSet rs = Session->Query(S("SELECT Value FROM Flag ORDER BY Id"));
    QStringList stored;
    for (int r = 0; r < rs.RowCount(); ++r)
        stored << rs.Value(r, 0).AsString();
    EXPECT_EQ(stored, (QStringList{S("1"), S("1"), S("0"), S("1")}));
    // The engine's bit is 1 as a number too.
    EXPECT_EQ(TDbValue::Boolean(true).AsInteger(), 1);
    EXPECT_EQ(TDbValue::Boolean(true).AsInt64(), 1);
}

// A column whose kind its declaration does not give takes the kind of its first value that
// is not Null, however late it comes; the values before and after keep that kind.
TEST_F(QueryDataSetTest, ExpressionColumnTakesTheKindOfItsFirstValue)
{
    Session->Execute(S("INSERT INTO Guest (Name, Pax) VALUES ('Cid', 3)"));
    TSQLQuery q(Session.get());
    q.SetSQLText(S("SELECT GuestNumber, CASE WHEN GuestNumber = 1 THEN NULL WHEN GuestNumber = 2 THEN 5 ELSE 2.5 END AS X, "
                   "CASE WHEN GuestNumber = 3 THEN 'text' END AS T, NULL AS N FROM Guest ORDER BY GuestNumber"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName(S("X"))->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(q.FieldByName(S("T"))->DataType(), TFieldType::ftString);
    EXPECT_EQ(q.FieldByName(S("N"))->DataType(), TFieldType::ftString);
    QStringList values;
    for (q.First(); !q.Eof(); q.Next())
        values << (q.FieldByName(S("X"))->IsNull() ? S("null") : q.FieldByName(S("X"))->AsString());
    // 2.5 read into an integer column rounds half to even, as the platform converts.
    EXPECT_EQ(values, (QStringList{S("null"), S("5"), S("2")}));
    q.Last();
    EXPECT_EQ(q.FieldByName(S("T"))->AsString(), S("text"));
}

// An expression column's values, whichever kinds the library gave them, read as its kind
// (that of its first value that is not Null) keeps them: a later value of another kind is
// converted, one of the column's own kind or Null is kept as read.
TEST_F(QueryDataSetTest, ExpressionColumnValuesReadAsTheColumnsKind)
{
    Session->Execute(S("INSERT INTO Guest (Name, Pax) VALUES ('Cid', 3)"));
    struct TCase {
        const char* Expression;
        TFieldType Type;
        QStringList Values;
    } const cases[] = {
        {"CASE WHEN GuestNumber = 1 THEN 'a' ELSE GuestNumber * 7 END", TFieldType::ftString, {S("a"), S("14"), S("21")}},
        {"CASE WHEN GuestNumber = 2 THEN NULL ELSE 'b' + CAST(GuestNumber AS VARCHAR(5)) END", TFieldType::ftString, {S("b1"), S("null"), S("b3")}},
        {"CASE WHEN GuestNumber = 1 THEN NULL ELSE GuestNumber + 40 END", TFieldType::ftInteger, {S("null"), S("42"), S("43")}},
        {"CASE WHEN GuestNumber = 1 THEN 0.5 ELSE GuestNumber END", TFieldType::ftFloat, {S("0.5"), S("2"), S("3")}},
        {"CASE WHEN GuestNumber = 3 THEN 0x41 ELSE NULL END", TFieldType::ftBlob, {S("null"), S("null"), S("A")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expression);
        TSQLQuery q(Session.get());
        q.SetSQLText(S("SELECT %1 AS X FROM Guest ORDER BY GuestNumber").arg(QString::fromLatin1(c.Expression)));
        q.Open();
        const TField* x = q.FieldByName(S("X"));
        EXPECT_EQ(x->DataType(), c.Type);
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << (x->IsNull() ? S("null") : x->AsString());
        EXPECT_EQ(values, c.Values);
    }
}

// Stepping a query's rows gives, row by row, the fields and values of the opened query, with
// the query open on that row (an expression column whose kind only its values give makes the
// rows read whole first), and closes it afterwards. A reader that raises stops the read, the
// query closed and the session reading on; a second result set after the first was stepped
// is refused, not read as the query's rows.
TEST_F(QueryDataSetTest, SteppedRowsAreTheOpenedQuerysRowsOneByOne)
{
    Session->Execute(S("INSERT INTO Guest (Name, Pax) VALUES ('Cid', 3)"));
    // "name:type:size:value" of each field of the current row.
    const auto rowOf = [](const TSQLQuery& AQuery) {
        QStringList cells;
        for (int i = 0; i < AQuery.FieldCount(); ++i) {
            const TField* f = AQuery.Fields(i);
            cells << S("%1:%2:%3:%4").arg(f->FieldName(), FieldTypeName(f->DataType())).arg(f->Size()).arg(f->IsNull() ? S("null") : f->AsString());
        }
        return cells.join(u'|');
    };
    for (const char* text : {"SELECT * FROM Guest ORDER BY GuestNumber",
                             "SELECT GuestNumber, CASE WHEN GuestNumber = 1 THEN NULL ELSE 2.5 END AS X, Name FROM Guest ORDER BY GuestNumber"}) {
        SCOPED_TRACE(text);
        TSQLQuery opened(Session.get());
        opened.SetSQLText(S(text));
        opened.Open();
        QStringList expected;
        for (opened.First(); !opened.Eof(); opened.Next())
            expected << rowOf(opened);
        ASSERT_EQ(expected.size(), 3);
        TSQLQuery q(Session.get());
        q.SetSQLText(S(text));
        QStringList stepped;
        q.StepRows([&] {
            EXPECT_TRUE(q.Active());
            stepped << rowOf(q);
        });
        EXPECT_EQ(stepped, expected);
        EXPECT_FALSE(q.Active());
    }

    TSQLQuery q(Session.get());
    q.SetSQLText(S("SELECT Name FROM Guest ORDER BY GuestNumber"));
    int seen = 0;
    EXPECT_THROW(q.StepRows([&] {
        ++seen;
        throw EDataSetError(S("stopped"));
    }),
                 EDataSetError);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    q.Close();

    // Opened, the batch gives its last result set; stepped, the first is refused once read.
    q.SetSQLText(S("SELECT Name FROM Guest; SELECT Pax FROM Guest"));
    q.Open();
    EXPECT_NE(q.FindField(S("Pax")), nullptr);
    q.Close();
    seen = 0;
    EXPECT_THROW(q.StepRows([&] { ++seen; }), EDatabaseError);
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(q.Active());
}

// A step filter leaves out the rows whose whole-number column it turns down (Null read as 0)
// before they reach the reader; a column of no such name, a text column and rows read whole
// first (an expression column of no declared kind) come to the reader unfiltered.
TEST_F(QueryDataSetTest, SteppedRowsLeaveOutTheRowsTheirFilterTurnsDown)
{
    Session->Execute(S("INSERT INTO Guest (Name, Pax) VALUES ('Cid', 3)"));
    Session->Execute(S("INSERT INTO Guest (Name) VALUES ('Dan')"));
    const struct {
        const char* Text;
        const char* Column;
        int Least;   // the filter passes values from this one
        const char* Names;
    } cases[] = {
        {"SELECT Name, Pax FROM Guest ORDER BY GuestNumber", "Pax", 2, "Ærø,Cid"},
        {"SELECT Name, Pax FROM Guest ORDER BY GuestNumber", "pax", 0, "Ærø,Bob,Cid,Dan"},
        {"SELECT Name, Pax FROM Guest ORDER BY GuestNumber", "Pax", 1, "Ærø,Bob,Cid"},
        {"SELECT Name, Pax FROM Guest ORDER BY GuestNumber", "Rooms", 2, "Ærø,Bob,Cid,Dan"},
        {"SELECT Name, Pax FROM Guest ORDER BY GuestNumber", "Name", 2, "Ærø,Bob,Cid,Dan"},
        {"SELECT Name, Pax, CASE WHEN Pax = 1 THEN NULL ELSE 2.5 END AS X FROM Guest ORDER BY GuestNumber", "Pax", 2, "Ærø,Bob,Cid,Dan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " " + c.Column);
        TSQLQuery q(Session.get());
        q.SetSQLText(S(c.Text));
        QStringList names;
        const TSQLQuery::TStepFilter filter{S(c.Column), [&](int64_t AValue) { return AValue >= c.Least; }};
        q.StepRows([&] { names << q.FieldByName(S("Name"))->AsString(); }, filter);
        EXPECT_EQ(names.join(u','), QString::fromUtf8(c.Names));
        EXPECT_FALSE(q.Active());
    }
}

// A client dataset opened through the provider takes the query's rows over: the query stays
// open with its fields but without rows until it opens again. A query whose rows a linked
// query reads keeps them, and the client copies them.
TEST_F(QueryDataSetTest, ClientTakesTheRowsOverUnlessAnotherQueryReadsThem)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "alone");
        TSQLQuery q(Session.get());
        q.SetSQLText(S("SELECT GuestNumber, Name FROM Guest ORDER BY GuestNumber"));
        TDataSource source;
        TSQLQuery detail(Session.get());
        if (linked) {
            source.SetDataSet(&q);
            detail.SetSQLText(S("SELECT Pax FROM Guest WHERE GuestNumber = :GuestNumber"));
            detail.SetDataSource(&source);
        }
        TDataSetProvider provider;
        provider.SetDataSet(&q);
        TClientDataSet cds;
        cds.SetProvider(&provider);
        cds.Open();
        ASSERT_EQ(cds.RecordCount(), 2);
        EXPECT_EQ(cds.FieldByName(S("Name"))->AsString(), S("Ærø"));
        cds.Last();
        EXPECT_EQ(cds.FieldByName(S("Name"))->AsString(), S("Bob"));
        EXPECT_TRUE(q.Active());
        EXPECT_NE(q.FindField(S("Name")), nullptr);
        EXPECT_EQ(q.RecordCount(), linked ? 2 : 0);
        if (linked) {
            q.Last();
            detail.Open();
            EXPECT_EQ(detail.FieldByName(S("Pax"))->AsInteger(), 1);
        }
        // Reopening reads the table again, for the client as for the query.
        cds.Close();
        cds.Open();
        EXPECT_EQ(cds.RecordCount(), 2);
    }
}

} // namespace
