#include "DataTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/RDBFX.h"
#include "Units/data/StoredProcCL.h"
#include "Units/schema/DataClasses.h"

#include <algorithm>

namespace {

Variant S(const char* AText)
{
    return Variant(QString::fromLatin1(AText));
}

struct TFieldSpec {
    const char* Name;
    TFieldType Type;
};

std::unique_ptr<TClientDataSet> Rows(std::initializer_list<TFieldSpec> AFields, const QList<QList<Variant>>& ARows)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const TFieldSpec& f : AFields)
        ds->FieldDefs().Add(QString::fromLatin1(f.Name), f.Type, f.Type == TFieldType::ftString ? 100 : 0);
    ds->CreateDataSet();
    for (const auto& r : ARows)
        ds->AppendRecord(r);
    ds->First();
    return ds;
}

TEST(TSchemaBuilders, StatementTexts)
{
    using R = TMSSQLRDBFX;
    struct TCase {
        QString Built;
        const char* Expected;
    };
    const TCase cases[] = {
        {R::AddColumnSQL("Guest", "Age", "int", "", 4, 4, true, false, false, false, ""), "ALTER TABLE Guest ADD [Age] Int NULL"},
        {R::AddColumnSQL("Guest", "Note", "nvarchar", "'x'", 100, 100, false, true, false, false, ""),
         "ALTER TABLE Guest ADD [Tmp_Note] NVarchar (50) NOT NULL DEFAULT ('x') WITH VALUES "},
        {R::AddColumnSQL("Guest", "Id", "INT", "", 4, 4, false, false, true, false, ""),
         "ALTER TABLE Guest ADD [Id] Int IDENTITY (1, 1) NOT NULL"},
        {R::AddColumnSQL("Guest", "Total", "int", "0", 4, 4, true, false, false, true, "Adults + Children"),
         "ALTER TABLE Guest ADD [Total]  AS Adults + Children"},
        {R::AddColumnSQL("Guest", "Memo", "varchar", "", -1, 0, true, false, false, false, ""),
         "ALTER TABLE Guest ADD [Memo] varchar(MAX) NULL"},
        {R::AddColumnSQL("Guest", "Shape", "geography", "", 10, 0, true, false, false, false, ""),
         "ALTER TABLE Guest ADD [Shape] None (10) NULL"},
        {R::AddColumnSQL("Guest", "Key", "uniqueidentifier", "", 16, 16, true, false, false, false, ""),
         "ALTER TABLE Guest ADD [Key] uniqueidentifier NULL"},
        {R::AddColumnSQL("Guest", "Code", "Char", "", 3, 3, true, false, false, false, ""),
         "ALTER TABLE Guest ADD [Code] Char (3) NULL"},
        {R::DeleteColumnSQL("Guest", "Age"), "ALTER TABLE Guest DROP COLUMN [Age]"},
        {R::RenameObjectSQL("Old", "New", "Guest", "COLUMN"), "EXEC Sp_rename 'Guest.Old','New','COLUMN'"},
        {R::RenameObjectSQL("Old", "New", "", ""), "EXEC Sp_rename 'Old','New'"},
        {R::DeleteSPObjectSQL("GetRates"),
         "IF EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'GetRates') and OBJECTPROPERTY(id, "
         "N'IsProcedure') = 1) DROP PROCEDURE [dbo].[GetRates]"},
        {R::DeleteUDFObjectSQL("fnRate"),
         "IF EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'fnRate') and xtype in (N'FN', N'IF', N'TF')) "
         "DROP FUNCTION [dbo].[fnRate]"},
        {R::DeleteViewObjectSQL("vRate"),
         "IF EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'vRate') and OBJECTPROPERTY(id, N'IsView') = 1) "
         "DROP VIEW [dbo].[vRate]"},
        {R::DeleteTableSQL("Rate"), "DROP TABLE [dbo].[Rate]"},
        {R::DeleteConstraintDropSQL(TConstraintType::ctFKey, "Guest", "FK_Guest"),
         "IF EXISTS (select TOP 1 id from sysobjects  WITH (NOLOCK) where id = object_id('FK_Guest'))BEGIN IF "
         "OBJECTPROPERTY(object_id('FK_Guest'), N'IsConstraint') = 1  ALTER TABLE [Guest] DROP CONSTRAINT [FK_Guest] END "
         "ELSE DROP INDEX [Guest].[FK_Guest] "},
        {R::DeleteConstraintDropSQL(TConstraintType::ctPKey, "Guest", "PK_Guest"),
         "IF OBJECTPROPERTY(object_id('PK_Guest'), N'IsConstraint') = 1  ALTER TABLE [Guest] DROP CONSTRAINT [PK_Guest]  "
         "ELSE DROP INDEX [Guest].[PK_Guest] "},
        {R::EnableAllTriggersSQL(false), "exec sp_msforeachtable @command1 = 'ALTER TABLE ? DISABLE TRIGGER ALL'"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(c.Built, QString::fromLatin1(c.Expected));
    }
}

TEST(TSchemaBuilders, CreateTableTakesEachColumnsDefaultOnce)
{
    auto columns = Rows({{"Name", TFieldType::ftString}, {"Type", TFieldType::ftString}, {"Length", TFieldType::ftInteger},
                         {"AllowNull", TFieldType::ftBoolean}, {"IsIdentity", TFieldType::ftBoolean},
                         {"IsComputed", TFieldType::ftBoolean}, {"Text", TFieldType::ftString}},
                        {{S("Id"), S("int"), Variant(4), Variant(false), Variant(true), Variant(false), S("")},
                         {S("Name"), S("varchar"), Variant(30), Variant(true), Variant(false), Variant(false), S("")},
                         {S("Next"), S("int"), Variant(4), Variant(true), Variant(false), Variant(true), S("Id + 1")}});
    auto defaults = Rows({{"NameColumn", TFieldType::ftString}, {"Value", TFieldType::ftString}},
                         {{S("NAME"), S("('x')")}, {S("Other"), S("(0)")}});
    TStringList sql;
    TMSSQLRDBFX::AddTableSQL(sql, QStringLiteral("Guest"), *columns, *defaults);
    EXPECT_EQ(sql.Text(), QStringLiteral("CREATE TABLE dbo.[Guest] (\n[Id] Int IDENTITY (1, 1) NOT NULL,\n[Name] varchar (30) "
                                         "NULL DEFAULT ('x'),\n[Next]  AS Id + 1) ON [Primary]\n"));
    EXPECT_EQ(defaults->RecordCount(), 1);
    EXPECT_EQ(defaults->FieldByName(QStringLiteral("NameColumn"))->AsString(), QStringLiteral("Other"));
}

TEST(TSchemaBuilders, ConstraintStatementsByKind)
{
    auto constraint = Rows({{"Name", TFieldType::ftString}, {"IsUnique", TFieldType::ftBoolean},
                            {"Clustered", TFieldType::ftBoolean}, {"FillFactor", TFieldType::ftInteger},
                            {"Value", TFieldType::ftString}, {"NameColumn", TFieldType::ftString},
                            {"NameTableRef", TFieldType::ftString}, {"CascadeDelete", TFieldType::ftBoolean},
                            {"CascadeUpdate", TFieldType::ftBoolean}, {"Replication", TFieldType::ftBoolean},
                            {"Disabled", TFieldType::ftBoolean}},
                           {{S("IX_Guest"), Variant(true), Variant(false), Variant(80), S(""), S(""), S(""), Variant(false),
                             Variant(false), Variant(false), Variant(false)},
                            {S("FK_Guest"), Variant(false), Variant(false), Variant(0), S(""), S(""), S("Hotel"),
                             Variant(true), Variant(false), Variant(false), Variant(true)},
                            {S("FK_Plain"), Variant(false), Variant(false), Variant(0), S(""), S(""), S("Hotel"),
                             Variant(false), Variant(true), Variant(true), Variant(false)},
                            {S("DF_Guest"), Variant(false), Variant(false), Variant(0), S("(0)"), S("Adults"), S(""),
                             Variant(false), Variant(false), Variant(false), Variant(false)}});
    auto nested = Rows({{"Name", TFieldType::ftString}, {"Descending", TFieldType::ftBoolean},
                        {"NameColumn", TFieldType::ftString}, {"NameColumnRef", TFieldType::ftString}},
                       {{S("A"), Variant(false), S("HotelId"), S("Id")}, {S("B"), Variant(true), S("RoomId"), S("Room")}});
    auto helper = Rows({{"Clustered", TFieldType::ftBoolean}, {"FillFactor", TFieldType::ftInteger}},
                       {{Variant(true), Variant(0)}});
    auto unclustered = Rows({{"Clustered", TFieldType::ftBoolean}, {"FillFactor", TFieldType::ftInteger}},
                            {{Variant(false), Variant(90)}});
    auto columnIndex = Rows({{"Name", TFieldType::ftString}, {"Descending", TFieldType::ftBoolean}},
                            {{S("b"), Variant(true)}, {S("A"), Variant(false)}});
    struct TCase {
        TConstraintType Type;
        const char* Name;
        TClientDataSet* Helper;
        const char* Expected;
    };
    const TCase cases[] = {
        {TConstraintType::ctIndex, "IX_Guest", helper.get(),
         "CREATE UNIQUE NONCLUSTERED INDEX IX_Guest ON Guest (A,B DESC) WITH FILLFACTOR = 80 ON [Primary]"},
        {TConstraintType::ctPKey, "IX_Guest", helper.get(),
         "ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT IX_Guest PRIMARY KEY  CLUSTERED (A,B DESC)"},
        {TConstraintType::ctUnique, "IX_Guest", unclustered.get(),
         "ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT IX_Guest UNIQUE  NONCLUSTERED (A,B DESC) WITH FILLFACTOR = 90"},
        {TConstraintType::ctDefault, "DF_Guest", helper.get(),
         "ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT DF_Guest DEFAULT (0) FOR Adults"},
        {TConstraintType::ctFKey, "FK_Guest", helper.get(),
         "ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT FK_Guest FOREIGN KEY (HotelId,RoomId) REFERENCES Hotel (Id,Room) "
         "ON DELETE CASCADE NOT FOR REPLICATION ALTER TABLE [Guest] NOCHECK CONSTRAINT [FK_Guest]"},
        {TConstraintType::ctFKey, "FK_Plain", helper.get(),
         "ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT FK_Plain FOREIGN KEY (HotelId,RoomId) REFERENCES Hotel (Id,Room) "
         "ON UPDATE CASCADE"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        ASSERT_TRUE(constraint->Locate(QStringLiteral("Name"), S(c.Name)));
        nested->First();
        EXPECT_EQ(TMSSQLRDBFX::AddConstraintSQL(c.Type, QStringLiteral("Guest"), *constraint, *nested, *c.Helper,
                                                *columnIndex)
                      .toStdString(),
                  c.Expected);
    }
    // An index takes the column rows from the current one.
    ASSERT_TRUE(constraint->Locate(QStringLiteral("Name"), S("IX_Guest")));
    nested->First();
    nested->Next();
    EXPECT_EQ(TMSSQLRDBFX::AddConstraintSQL(TConstraintType::ctIndex, QStringLiteral("Guest"), *constraint, *nested,
                                            *helper, *columnIndex)
                  .toStdString(),
              "CREATE UNIQUE NONCLUSTERED INDEX IX_Guest ON Guest (B DESC) WITH FILLFACTOR = 80 ON [Primary]");
}

TEST(TSchemaBuilders, ColumnRowCopyKeepsTheFormerName)
{
    auto make = [] {
        return Rows({{"Id", TFieldType::ftInteger}, {"Name", TFieldType::ftString}, {"NameOld", TFieldType::ftString},
                     {"Type", TFieldType::ftString}, {"Length", TFieldType::ftInteger},
                     {"LengthDefault", TFieldType::ftInteger}, {"AllowNull", TFieldType::ftBoolean},
                     {"IsIdentity", TFieldType::ftBoolean}},
                    {});
    };
    auto target = make();
    auto source = make();
    source->AppendRecord({Variant(3), S("Arrival"), S("ArrDate"), S("datetime"), Variant(8), Variant(8), Variant(false),
                          Variant(false)});
    target->AppendRecord({Variant(1), S("X"), S("Kept"), S("int"), Variant(4), Variant(4), Variant(true), Variant(true)});
    TMSSQLRDBFX::UpdateColumn(*target, *source);
    EXPECT_EQ(target->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(target->FieldByName(QStringLiteral("Id"))->AsInteger(), 3);
    EXPECT_EQ(target->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Arrival"));
    EXPECT_EQ(target->FieldByName(QStringLiteral("Type"))->AsString(), QStringLiteral("datetime"));
    EXPECT_FALSE(target->FieldByName(QStringLiteral("AllowNull"))->AsBoolean());
    EXPECT_FALSE(target->FieldByName(QStringLiteral("IsIdentity"))->AsBoolean());
    EXPECT_EQ(target->FieldByName(QStringLiteral("NameOld"))->AsString(), QStringLiteral("Kept"));
}

// ---------------------------------------------------------------------------------------

class TSchemaTool : public TPoolTest {
protected:
    QStringList Column(TBaseQuery& q, const QString& AField)
    {
        QStringList result;
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            result << q.FieldByName(AField)->AsString();
        q.Close();
        return result;
    }
};

TEST_F(TSchemaTool, TableColumnAndObjectLists)
{
    TDbState* state = TXState::Get(QStringLiteral("TSchemaTool.Lists"));
    state->Execute(QStringLiteral("CREATE TABLE Guest (GuestId INT NOT NULL, Name VARCHAR(40) NULL)"));
    state->Execute(QStringLiteral("CREATE TABLE zzzOld (A INT)"));
    state->Execute(QStringLiteral("CREATE TABLE Hidden (A INT)"));
    state->Execute(QStringLiteral("CREATE VIEW vGuest AS SELECT Name FROM Guest"));
    TMSSQLRDBFX q(nullptr, state);
    q.SelectTableList();
    QStringList tables = Column(q, QStringLiteral("Name"));
    tables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables, (QStringList{"Guest", "Hidden", "Note"}));

    state->Execute(QStringLiteral("CREATE TABLE _RipExcludeTable (TableName VARCHAR(50))"));
    state->Execute(QStringLiteral("INSERT INTO _RipExcludeTable (TableName) VALUES ('Hidden')"));
    q.SelectTableList();
    EXPECT_TRUE(q.SQL().Text().contains(QStringLiteral("FROM _RipExcludeTable")));
    tables = Column(q, QStringLiteral("Name"));
    tables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables, (QStringList{"_RipExcludeTable", "Guest", "Note"}));

    q.SelectTableColumnList();
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("nameTable;Name"), QList<Variant>{S("Guest"), S("Name")}));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Type"))->AsString(), QStringLiteral("varchar"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("length"))->AsInteger(), 40);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Id"))->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("AllowNull"))->AsInteger(), 1);
    EXPECT_FALSE(q.Locate(QStringLiteral("nameTable"), S("Hidden")));
    q.Close();

    q.SelectObjects(TDbObjectTypeSet{TDbObjectType::otView, TDbObjectType::otTrigger});
    EXPECT_EQ(Column(q, QStringLiteral("Name")), QStringList{"vGuest"});
    q.SelectObjects(TDbObjectTypeSet{TDbObjectType::otFunction});
    EXPECT_FALSE(Column(q, QStringLiteral("Name")).contains(QStringLiteral("vGuest")));
    q.SelectObjects(TDbObjectTypeSet{});
    EXPECT_TRUE(Column(q, QStringLiteral("Name")).isEmpty());

    TXState::Drop(state, true);
}

TEST_F(TSchemaTool, ServerFactsAndLookUpsComeFromTheEngine)
{
    TDbState* state = TXState::Get(QStringLiteral("TSchemaTool.Facts"));
    for (const char* sql : {"CREATE TABLE Country (Code INT NOT NULL CONSTRAINT PK_Country PRIMARY KEY, Name VARCHAR(20))",
                            "CREATE TABLE Rate (Id INT IDENTITY(1,1) NOT NULL, Country INT NULL, "
                            "Price INT NULL CONSTRAINT DF_Rate_Price DEFAULT (5))",
                            "ALTER TABLE Rate WITH NOCHECK ADD CONSTRAINT FK_Rate_Country FOREIGN KEY (Country) "
                            "REFERENCES Country (Code) NOT FOR REPLICATION",
                            "CREATE NONCLUSTERED INDEX IX_RatePrice ON Rate (Price DESC, Country)"})
        state->Execute(QString::fromUtf8(sql));
    EXPECT_FALSE(TMSSQLRDBFX::GetSingleMode(state));
    EXPECT_TRUE(TMSSQLRDBFX::GetContainment(state));
    EXPECT_FALSE(TMSSQLRDBFX::IsSQLJobExisting(QStringLiteral("A1B2"), state));
    EXPECT_FALSE(TMSSQLRDBFX::IsSQLJobRunning(QStringLiteral("A1B2"), state));
    EXPECT_NO_THROW(TMSSQLRDBFX::UpdateCompatibilityMode(state));
    EXPECT_NO_THROW(TMSSQLRDBFX::UpdateSetOptions(state));
    EXPECT_THROW(TMSSQLRDBFX::UpdateSingleMode(state, true), Exception);
    // The engine answers as the release whose language it speaks: the modern roads.
    const TVersionNumber version = TMSSQLRDBFX::GetMSSQLVersionNew(state);
    EXPECT_EQ(version.V1, 13);
    EXPECT_EQ(version.Comments, TDbEngine::ProductVersion());
    EXPECT_EQ(TMSSQLRDBFX::GetMSSQLVersion(state), QStringLiteral("2016 (1"));

    TMSSQLRDBFX count(nullptr, state);
    count.DeleteConstraintSQL();
    count.ParamByName(QStringLiteral("Name")).SetAsString(QStringLiteral("PK_Country"));
    count.ParamByName(QStringLiteral("ConstraintType")).SetAsInteger(1);
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 1);
    count.Close();
    count.ParamByName(QStringLiteral("ConstraintType")).SetAsInteger(0);
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 0) << "the key is no foreign key";

    // Cached look-ups open again for every name and stay the same instances.
    TMSSQLRDBFX* keys = TMSSQLRDBFX::GetPrimaryKey(QStringLiteral("Rate"), state);
    EXPECT_EQ(Column(*keys, QStringLiteral("COLUMN_NAME")), QStringList{"Id"});
    keys->Open();
    EXPECT_EQ(keys->FieldByName(QStringLiteral("PK_NAME"))->AsString(), QStringLiteral("PK_Rate"));
    EXPECT_EQ(TMSSQLRDBFX::GetPrimaryKey(QStringLiteral("Note"), state), keys);
    EXPECT_TRUE(keys->IsEmpty());
    TMSSQLRDBFX* foreign = TMSSQLRDBFX::GetForeignKey(QStringLiteral("Rate"), state);
    ASSERT_EQ(foreign->RecordCount(), 1);
    EXPECT_EQ(foreign->FieldByName(QStringLiteral("FK_NAME"))->AsString(), QStringLiteral("FK_Rate_Country"));
    EXPECT_EQ(foreign->FieldByName(QStringLiteral("PKTABLE_NAME"))->AsString(), QStringLiteral("Country"));
    EXPECT_EQ(foreign->FieldByName(QStringLiteral("PK_NAME"))->AsString(), QStringLiteral("PK_Country"));
    TMSSQLRDBFX* defaults = TMSSQLRDBFX::GetDefaultConstraint(QStringLiteral("Rate"), state);
    ASSERT_EQ(defaults->RecordCount(), 1);
    EXPECT_EQ(defaults->FieldByName(QStringLiteral("column_name"))->AsString(), QStringLiteral("Price"));
    EXPECT_EQ(defaults->FieldByName(QStringLiteral("DefaultConstraintName"))->AsString(), QStringLiteral("DF_Rate_Price"));
    EXPECT_EQ(TMSSQLRDBFX::GetDefaultConstraint(QStringLiteral("Note"), state)->RecordCount(), 0);
    EXPECT_FALSE(TMSSQLRDBFX::GetConstraintIsDisabled(QStringLiteral("FK_Rate_Country"), state));
    EXPECT_FALSE(TMSSQLRDBFX::GetConstraintIsForReplication(QStringLiteral("FK_Rate_Country"), state));
    state->Execute(QStringLiteral("ALTER TABLE Rate NOCHECK CONSTRAINT FK_Rate_Country"));
    EXPECT_TRUE(TMSSQLRDBFX::GetConstraintIsDisabled(QStringLiteral("FK_Rate_Country"), state));
    EXPECT_FALSE(TMSSQLRDBFX::GetConstraintIsDisabled(QStringLiteral("FK_Nowhere"), state));

    TMSSQLRDBFX indexes(nullptr, state);
    indexes.SelectIndexColumnList();
    indexes.Open();
    QStringList rows;
    for (indexes.First(); !indexes.Eof(); indexes.Next())
        rows << QStringLiteral("%1.%2.%3 desc=%4 unique=%5 key=%6")
                    .arg(indexes.FieldByName(QStringLiteral("nameTable"))->AsString(),
                         indexes.FieldByName(QStringLiteral("nameIndex"))->AsString(),
                         indexes.FieldByName(QStringLiteral("nameColumn"))->AsString())
                    .arg(indexes.FieldByName(QStringLiteral("Descending"))->AsInteger())
                    .arg(indexes.FieldByName(QStringLiteral("IsUnique"))->AsInteger())
                    .arg(indexes.FieldByName(QStringLiteral("IsConstraint"))->AsInteger());
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"Country.PK_Country.Code desc=0 unique=1 key=1", "Rate.IX_RatePrice.Country desc=0 unique=0 key=0",
                                 "Rate.IX_RatePrice.Price desc=1 unique=0 key=0", "Rate.PK_Rate.Id desc=0 unique=1 key=1"}));
    TClientDataSet* statistic = TMSSQLRDBFX::IndexStatistic(state);
    EXPECT_TRUE(statistic->Active());
    EXPECT_EQ(TMSSQLRDBFX::IndexStatistic(state), statistic);
    TMSSQLRDBFX::Finalization();
    TXState::Drop(state, true);
}

TEST_F(TSchemaTool, TriggerSwitchFollowsTheOperatorsAnswer)
{
    TDbState* state = TXState::Get(QStringLiteral("TSchemaTool.Triggers"));
    state->Execute(QStringLiteral("CREATE TABLE HotelSetup (SearchKey VARCHAR(50), LabelName VARCHAR(50), UserGroup INT, "
                                  "KeyValue VARCHAR(50), TextValue VARCHAR(50))"));
    TMSSQLRDBFX::UpdateInTransaction(state, false);
    struct TCase {
        int Answer;
        bool Raises;
    };
    for (const TCase c : {TCase{5, false}, TCase{8, false}, TCase{3, true}}) {
        SCOPED_TRACE(c.Answer);
        QStringList questions;
        TDialogEvent ask = [&](int& ModalResult, const QString& QuestMsg, const QString&, int) {
            questions << QuestMsg;
            ModalResult = c.Answer;
        };
        if (c.Raises)
            EXPECT_THROW(TMSSQLRDBFX::HandleTriggers(ask, state, false), EAbort);
        else
            EXPECT_TRUE(TMSSQLRDBFX::HandleTriggers(ask, state, false));
        EXPECT_EQ(questions, QStringList{"Exception in HandleTriggers"});
    }
    // Nobody to ask: the failure reads as one.
    TDialogEvent none;
    EXPECT_FALSE(TMSSQLRDBFX::HandleTriggers(none, state, false));
    TXState::Drop(state, true);
}

TEST_F(TSchemaTool, ScriptsRunOnceAreRecorded)
{
    TDbState* state = TXState::Get(QStringLiteral("TSchemaTool.Scripts"));
    TStringList list;
    TMSSQLRDBFX::MakeScriptList(state, list);
    EXPECT_EQ(list.Count(), 0);

    TMSSQLRDBFX::SaveScriptDoneOnce(state, QStringLiteral("o'brien.sql"));
    TStringList names;
    names.SetText(QStringLiteral(":Upd1.sql\nplain.sql\n:Upd2.sql\n"));
    TMSSQLRDBFX::SaveScriptList(state, names);
    TMSSQLRDBFX::MakeScriptList(state, list);
    QStringList got;
    for (int i = 0; i < list.Count(); ++i)
        got << list.Strings(i);
    got.sort();
    EXPECT_EQ(got, (QStringList{"O'BRIEN.SQL", "UPD1.SQL", "UPD2.SQL"}));

    TBaseQuery q(nullptr, state);
    q.SetSQLText(QStringLiteral("SELECT FileName, Done FROM ScriptsOnce WHERE FileName = 'Upd1.sql'"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("Upd1.sql"));
    EXPECT_EQ(q.Fields(1)->AsDateTime().Value(), Date().Value());
    q.Close();
    TXState::Drop(state, true);
}

TEST_F(TSchemaTool, NamesWithQuotesOrACharacterZeroStayValues)
{
    TDbState* state = TXState::GetDefaultState();
    // A character 0 once cut the statement short and gave a syntax error.
    for (const QString& sneaky : {QStringLiteral("x' OR '1' = '1"), QStringLiteral("Note") + QChar(0) + QStringLiteral("' OR '1' = '1")}) {
        SCOPED_TRACE(sneaky.toStdString());
        EXPECT_FALSE(TStoredProcCL::StoredProcExists(state, sneaky));
        EXPECT_FALSE(TStoredProcCL::CheckIfParameterExists(state, sneaky, sneaky));
        EXPECT_FALSE(TBaseQuery::FieldExistsSQL(sneaky, QStringLiteral("Note")));
        EXPECT_FALSE(TBaseQuery::FieldExistsSQL(QStringLiteral("Note"), sneaky));
        TBaseQuery q(nullptr, state);
        q.SelectSQLObjectExist(sneaky, TSQLObjectType::sotUserTable);
        q.Open();
        EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
    }
    // The same look-ups still find what is there.
    TBaseQuery q(nullptr, state);
    q.SelectSQLObjectExist(QStringLiteral("Note"), TSQLObjectType::sotUserTable);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
}

}   // namespace
