// The schema tool's changing operations on a database file, inside the update's
// transaction: every row is kept, and a failure goes to the operator's answer.
#include "DataTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/RDBFX.h"

namespace {

// A column row of the schema tool: Name, NameOld, Type, Length, AllowNull, IsIdentity.
struct TColumnRow {
    const char* Name;
    const char* NameOld;
    const char* Type;
    int Length;
    bool AllowNull;
    bool Identity;
};

std::unique_ptr<TClientDataSet> ColumnRows(std::initializer_list<TColumnRow> ARows)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const char* name : {"Name", "NameOld", "Type", "Text"})
        ds->FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 100);
    for (const char* name : {"Id", "Length", "LengthDefault"})
        ds->FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftInteger);
    for (const char* name : {"AllowNull", "IsIdentity", "IsComputed"})
        ds->FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftBoolean);
    ds->CreateDataSet();
    int id = 0;
    for (const TColumnRow& r : ARows) {
        ds->Append();
        ds->FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromLatin1(r.Name));
        ds->FieldByName(QStringLiteral("NameOld"))->SetAsString(QString::fromLatin1(r.NameOld));
        ds->FieldByName(QStringLiteral("Type"))->SetAsString(QString::fromLatin1(r.Type));
        ds->FieldByName(QStringLiteral("Id"))->SetAsInteger(++id);
        ds->FieldByName(QStringLiteral("Length"))->SetAsInteger(r.Length);
        ds->FieldByName(QStringLiteral("LengthDefault"))->SetAsInteger(r.Length);
        ds->FieldByName(QStringLiteral("AllowNull"))->SetAsBoolean(r.AllowNull);
        ds->FieldByName(QStringLiteral("IsIdentity"))->SetAsBoolean(r.Identity);
        ds->FieldByName(QStringLiteral("IsComputed"))->SetAsBoolean(false);
        ds->Post();
    }
    return ds;
}

std::unique_ptr<TClientDataSet> DefaultRows(const QList<QPair<QString, QString>>& ARows = {})
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("NameColumn"), TFieldType::ftString, 100);
    ds->FieldDefs().Add(QStringLiteral("Value"), TFieldType::ftString, 100);
    ds->CreateDataSet();
    for (const auto& [column, value] : ARows)
        ds->AppendRecord({Variant(column), Variant(value)});
    return ds;
}

// Positions a column dataset on the row of that name.
TClientDataSet& At(TClientDataSet& ARows, const char* AName)
{
    EXPECT_TRUE(ARows.Locate(QStringLiteral("Name"), Variant(QString::fromLatin1(AName)), {}));
    return ARows;
}

// The update's own flow: a transaction with its marker, so that every change can prove
// the transaction is still alive.
class TSchemaChange : public TPoolTest {
protected:
    void SetUp() override
    {
        TPoolTest::SetUp();
        State = TXState::Get(QStringLiteral("TSchemaChange"));
        for (const char* sql :
             {"CREATE TABLE HotelSetup (SearchKey VARCHAR(50), LabelName VARCHAR(50), UserGroup INT, KeyValue VARCHAR(50), "
              "TextValue VARCHAR(50))",
              "CREATE TABLE Guest (GuestId INT NOT NULL, Name VARCHAR(20) NULL, Age INT NULL)",
              "INSERT INTO Guest VALUES (1, 'anna', 30), (2, 'bo', NULL), (3, 'cy', 41)",
              "CREATE TABLE Country (Code INT NOT NULL CONSTRAINT PK_Country PRIMARY KEY, Name VARCHAR(20))",
              "INSERT INTO Country VALUES (1, 'Denmark')"})
            State->Execute(QString::fromUtf8(sql));
        TXState::StartTransaction(State, QStringLiteral("TSchemaChange"));
        TMSSQLRDBFX::UpdateInTransaction(State, true);
    }

    void TearDown() override
    {
        if (State) {
            TMSSQLRDBFX::UpdateInTransaction(State, false);
            TXState::Drop(State, true);
        }
        TMSSQLRDBFX::Finalization();
        TPoolTest::TearDown();
    }

    // The state's own view of a select, as "a:b,c:d", Null as "null".
    QString Rows(const QString& ASql)
    {
        TBaseQuery q(nullptr, State);
        q.SetSQLText(ASql);
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells << (q.Fields(i)->IsNull() ? QStringLiteral("null") : q.Fields(i)->AsString());
            rows << cells.join(u':');
        }
        return rows.join(u',');
    }

    TDbState* State = nullptr;
    TDialogEvent None;
};

TEST_F(TSchemaChange, ColumnsAreAddedChangedRenamedAndDeletedWithEveryRowKept)
{
    auto oldColumns = ColumnRows({{"GuestId", "", "Int", 4, false, false},
                                  {"Name", "", "varchar", 20, true, false},
                                  {"Age", "", "Int", 4, true, false}});
    auto none = DefaultRows();
    bool allTmp = false;
    // A new column that allows nulls: added in place.
    auto withNote = ColumnRows({{"GuestId", "", "Int", 4, false, false},
                                {"Name", "", "varchar", 20, true, false},
                                {"Age", "", "Int", 4, true, false},
                                {"Note", "", "varchar", 40, true, false}});
    EXPECT_TRUE(TMSSQLRDBFX::UpdateColumn(None, State, QStringLiteral("Guest"), At(*withNote, "Note"), *oldColumns, *none,
                                          1, allTmp));
    EXPECT_FALSE(allTmp);
    // A changed column: a temporary column takes the values, then the name.
    auto wider = ColumnRows({{"GuestId", "", "Int", 4, false, false},
                             {"Name", "", "varchar", 60, true, false},
                             {"Age", "", "Int", 4, true, false},
                             {"Note", "", "varchar", 40, true, false}});
    EXPECT_TRUE(TMSSQLRDBFX::UpdateColumn(None, State, QStringLiteral("Guest"), At(*wider, "Name"), At(*oldColumns, "Name"),
                                          *none, 2, allTmp));
    // A renamed column.
    auto renamed = ColumnRows({{"GuestId", "", "Int", 4, false, false},
                               {"FullName", "Name", "varchar", 60, true, false},
                               {"Age", "", "Int", 4, true, false},
                               {"Note", "", "varchar", 40, true, false}});
    EXPECT_TRUE(TMSSQLRDBFX::UpdateColumn(None, State, QStringLiteral("Guest"), At(*renamed, "FullName"),
                                          At(*oldColumns, "Name"), *none, 0, allTmp));
    EXPECT_TRUE(TMSSQLRDBFX::DeleteColumn(None, State, QStringLiteral("Guest"), QStringLiteral("Age")));

    EXPECT_EQ(Rows(QStringLiteral("SELECT GuestId, FullName, Note FROM Guest ORDER BY GuestId")),
              QStringLiteral("1:anna:null,2:bo:null,3:cy:null"));
    TMSSQLRDBFX columns(nullptr, State);
    columns.SelectTableColumnList();
    columns.Open();
    ASSERT_TRUE(columns.Locate(QStringLiteral("nameTable;Name"), QList<Variant>{Variant(QStringLiteral("Guest")),
                                                                                Variant(QStringLiteral("FullName"))}));
    EXPECT_EQ(columns.FieldByName(QStringLiteral("length"))->AsInteger(), 60);
    EXPECT_FALSE(columns.Locate(QStringLiteral("nameTable;Name"),
                                QList<Variant>{Variant(QStringLiteral("Guest")), Variant(QStringLiteral("Age"))}));
}

TEST_F(TSchemaChange, ANotNullColumnWithoutDefaultRebuildsAnEmptyTableAndIsRefusedOnRows)
{
    QStringList asked;
    TDialogEvent ask = [&](int& ModalResult, const QString& QuestMsg, const QString& Description, int) {
        asked << QuestMsg + QStringLiteral(": ") + Description;
        ModalResult = 5;
    };
    auto oldColumns = ColumnRows({{"GuestId", "", "Int", 4, false, false},
                                  {"Name", "", "varchar", 20, true, false},
                                  {"Age", "", "Int", 4, true, false}});
    auto newColumns = ColumnRows({{"GuestId", "", "Int", 4, false, false},
                                  {"Name", "", "varchar", 20, true, false},
                                  {"Age", "", "Int", 4, true, false},
                                  {"Level", "", "Int", 4, false, false}});
    auto none = DefaultRows();
    bool allTmp = false;
    EXPECT_FALSE(TMSSQLRDBFX::UpdateColumn(ask, State, QStringLiteral("Guest"), At(*newColumns, "Level"), *oldColumns,
                                           *none, 1, allTmp));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QStringLiteral("Exception in UpdateColumn 'Guest.Level': Can not add column 'Level', table "
                                            "'Guest'; the new column does not allow nulls and do not have a specified "
                                            "default value. (3) records exists."));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Guest")), QStringLiteral("3"));

    // Without rows the table is made again through a temporary table, identity and all.
    State->Execute(QStringLiteral("DELETE FROM Guest"));
    auto keyed = ColumnRows({{"GuestId", "", "Int", 4, false, true},
                             {"Name", "", "varchar", 20, true, false},
                             {"Age", "", "Int", 4, true, false},
                             {"Level", "", "Int", 4, false, false}});
    EXPECT_TRUE(TMSSQLRDBFX::UpdateColumn(None, State, QStringLiteral("Guest"), At(*keyed, "Level"), *oldColumns, *none, 1,
                                          allTmp));
    EXPECT_TRUE(allTmp);
    State->Execute(QStringLiteral("INSERT INTO Guest (Name, Level) VALUES ('dan', 2)"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT GuestId, Name, Level FROM Guest")), QStringLiteral("1:dan:2"));
    EXPECT_EQ(oldColumns->RecordCount(), 4) << "the old rows learn of the new column";
}

TEST_F(TSchemaChange, ConstraintsAreAddedAndDeletedOnATableWithRows)
{
    State->Execute(QStringLiteral("UPDATE Guest SET Age = 1"));
    const QString primary = QStringLiteral("ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT PK_Guest PRIMARY KEY  "
                                           "CLUSTERED (GuestId) WITH FILLFACTOR = 90");
    EXPECT_TRUE(TMSSQLRDBFX::AddConstraint(None, State, QStringLiteral("Guest"), QStringLiteral("PK_Guest"), primary));
    const QString foreign = QStringLiteral("ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT FK_Guest_Country FOREIGN KEY "
                                           "(Age) REFERENCES Country (Code) NOT FOR REPLICATION");
    EXPECT_TRUE(TMSSQLRDBFX::AddConstraint(None, State, QStringLiteral("Guest"), QStringLiteral("FK_Guest_Country"), foreign));
    EXPECT_EQ(Rows(QStringLiteral("SELECT GuestId, Name FROM Guest ORDER BY GuestId")), QStringLiteral("1:anna,2:bo,3:cy"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT name FROM sysobjects WHERE parent_obj = OBJECT_ID('Guest') ORDER BY name")),
              QStringLiteral("FK_Guest_Country,PK_Guest"));

    // A key that the rows break, checked: the operator hears of it.
    QStringList asked;
    int answer = 5;
    TDialogEvent ask = [&](int& ModalResult, const QString& QuestMsg, const QString& Description, int AStatusCode) {
        asked << QuestMsg;
        EXPECT_TRUE(Description.endsWith(QStringLiteral("\r Please validate data: Ex. By creating foreign keys with check "
                                                        "the data can be inconsistent.")));
        EXPECT_EQ(AStatusCode, 0);
        ModalResult = answer;
    };
    const QString checked = QStringLiteral("ALTER TABLE Guest WITH CHECK ADD CONSTRAINT FK_Guest_Age FOREIGN KEY (GuestId) "
                                           "REFERENCES Country (Code)");
    EXPECT_FALSE(TMSSQLRDBFX::AddConstraint(ask, State, QStringLiteral("Guest"), QStringLiteral("FK_Guest_Age"), checked));
    EXPECT_EQ(asked, QStringList{"Exception in AddConstraint 'Guest.FK_Guest_Age'"});
    answer = 3;
    EXPECT_THROW(TMSSQLRDBFX::AddConstraint(ask, State, QStringLiteral("Guest"), QStringLiteral("FK_Guest_Age"), checked),
                 EAbort);
    EXPECT_FALSE(TMSSQLRDBFX::AddConstraint(None, State, QStringLiteral("Guest"), QStringLiteral("FK_Guest_Age"), checked));

    EXPECT_TRUE(TMSSQLRDBFX::DeleteConstraint(None, State, QStringLiteral("Guest"), QStringLiteral("FK_Guest_Country"),
                                              TConstraintType::ctFKey));
    EXPECT_TRUE(TMSSQLRDBFX::DeleteConstraint(None, State, QStringLiteral("Guest"), QStringLiteral("PK_Guest"),
                                              TConstraintType::ctPKey));
    EXPECT_EQ(Rows(QStringLiteral("SELECT name FROM sysobjects WHERE parent_obj = OBJECT_ID('Guest')")), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Guest")), QStringLiteral("3"));
}

TEST_F(TSchemaChange, TablesAreCreatedAndDeletedAndObjectsDropped)
{
    auto table = DefaultRows();
    auto tableRow = std::make_unique<TClientDataSet>();
    tableRow->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 100);
    tableRow->CreateDataSet();
    tableRow->AppendRecord({Variant(QStringLiteral("Room"))});
    auto columns = ColumnRows({{"RoomId", "", "Int", 4, false, true}, {"Name", "", "NVarchar", 40, true, false}});
    auto defaults = DefaultRows({{QStringLiteral("Name"), QStringLiteral("('new')")}});
    EXPECT_TRUE(TMSSQLRDBFX::CreateTable(None, State, *tableRow, *columns, *defaults));
    State->Execute(QStringLiteral("INSERT INTO Room DEFAULT VALUES"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT RoomId, Name FROM Room")), QStringLiteral("1:new"));
    EXPECT_EQ(defaults->RecordCount(), 0) << "the default row was used";

    State->Execute(QStringLiteral("CREATE VIEW RoomNames AS SELECT Name FROM Room"));
    EXPECT_TRUE(TMSSQLRDBFX::DeleteDbObject(None, State, QStringLiteral("RoomNames"), QStringLiteral("C:\\a\\b\\c.sql"),
                                            TMSSQLRDBFX::DeleteViewObjectSQL(QStringLiteral("RoomNames"))));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM sysobjects WHERE name = 'RoomNames'")), QStringLiteral("0"));
    EXPECT_TRUE(TMSSQLRDBFX::DeleteTable(None, State, QStringLiteral("Room")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM sysobjects WHERE name = 'Room'")), QStringLiteral("0"));

    // A table that another table's key references is not dropped, as on the server.
    State->Execute(QStringLiteral("UPDATE Guest SET Age = 1"));
    State->Execute(QStringLiteral("ALTER TABLE Guest ADD CONSTRAINT FK_Guest_Country FOREIGN KEY (Age) REFERENCES "
                                  "Country (Code)"));
    EXPECT_FALSE(TMSSQLRDBFX::DeleteTable(None, State, QStringLiteral("Country")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Country")), QStringLiteral("1"));

    // The routines of the program are no objects to drop: the operator is told once.
    QStringList asked;
    TDialogEvent ask = [&](int& ModalResult, const QString& QuestMsg, const QString&, int AStatusCode) {
        asked << QuestMsg;
        EXPECT_EQ(AStatusCode, 1);
        ModalResult = 4;   // ignored
    };
    EXPECT_FALSE(TMSSQLRDBFX::DeleteDbObject(ask, State, QStringLiteral("SQLServerVersion2016OrNewer"),
                                             QStringLiteral("C:\\a\\b\\c.sql"),
                                             TMSSQLRDBFX::DeleteSPObjectSQL(QStringLiteral("SQLServerVersion2016OrNewer"))));
    EXPECT_EQ(asked, QStringList{"Exception by DeleteDbObject  '\\a\\b\\c.sql\\SQLServerVersion2016OrNewer'"});
}

TEST_F(TSchemaChange, AChangeAfterTheServerRolledTheUpdateBackIsRefused)
{
    // The marker goes with a rollback of the update's transaction.
    State->RollBack();
    State->BeginTrans();
    QList<int> codes;
    TDialogEvent ask = [&](int& ModalResult, const QString&, const QString& Description, int AStatusCode) {
        codes << AStatusCode;
        // The rollback text's first line is left out; the statement follows it.
        EXPECT_EQ(Description, QStringLiteral("ALTER TABLE Guest DROP COLUMN [Age]"));
        ModalResult = 8;
    };
    EXPECT_FALSE(TMSSQLRDBFX::DeleteColumn(ask, State, QStringLiteral("Guest"), QStringLiteral("Age")));
    EXPECT_EQ(codes, QList<int>{0});
}

}   // namespace
