// The server's schema changes on the embedded engine (tables rebuilt with every row kept),
// the catalogue's constraints and the system procedures that describe them.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbSchema.h"

#include "tests/support/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class EngineSchemaChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Run({"CREATE TABLE Country (Code INT NOT NULL, Name VARCHAR(20))",
             "ALTER TABLE Country WITH NOCHECK ADD CONSTRAINT PK_Country PRIMARY KEY CLUSTERED (Code) WITH FILLFACTOR = 90",
             "INSERT INTO Country VALUES (1, 'Denmark'), (2, 'Norway')",
             "CREATE TABLE Guest (GuestId INT IDENTITY(1,1) NOT NULL, Name VARCHAR(40) NULL, Country INT NULL)",
             "INSERT INTO Guest (Name, Country) VALUES ('anna', 1), ('bo', NULL), ('cy', 2)",
             "CREATE INDEX IX_GuestName ON Guest (Name)",
             "CREATE TABLE GuestLog (Text VARCHAR(60))",
             "CREATE TRIGGER GuestAdded AFTER INSERT ON Guest BEGIN INSERT INTO GuestLog VALUES (new.Name); END"});
    }

    void Run(std::initializer_list<const char*> AStatements)
    {
        for (const char* s : AStatements)
            S->Execute(QString::fromUtf8(s));
    }

    // The rows of a select as "a:b,c:d", Null as "null".
    QString Rows(const QString& ASql)
    {
        QStringList rows;
        for (const auto& row : S->Query(ASql).Rows) {
            QStringList cells;
            for (const TDbValue& v : row)
                cells << (v.IsNull() ? QStringLiteral("null") : v.AsString());
            rows << cells.join(u':');
        }
        return rows.join(u',');
    }

    int ErrorOf(const QString& ASql)
    {
        try {
            S->Execute(ASql);
        } catch (const EDatabaseError& e) {
            return e.Number();
        }
        return 0;
    }

    QString Definition(const QString& ATable)
    {
        return S->Query(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = :T"), {{QStringLiteral("T"), ATable}})
            .Value(0, 0)
            .AsString();
    }

    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> S = Engine.CreateSession();
};

TEST_F(EngineSchemaChangeTest, AddedKeysRebuildTheTableAndKeepItsRowsIndexesTriggersAndIdentities)
{
    const QString before = Rows(QStringLiteral("SELECT GuestId, Name, Country FROM Guest ORDER BY GuestId"));
    S->Execute(QStringLiteral("DELETE FROM Guest WHERE GuestId = 3"));
    Run({"ALTER TABLE Guest WITH NOCHECK ADD CONSTRAINT UQ_GuestName UNIQUE NONCLUSTERED (Name)",
         "ALTER TABLE Guest ADD CONSTRAINT FK_Guest_Country FOREIGN KEY (Country) REFERENCES Country (Code) "
         "ON DELETE CASCADE NOT FOR REPLICATION",
         "ALTER TABLE Guest ADD CONSTRAINT DF_Guest_Name DEFAULT ('nobody') FOR Name"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT GuestId, Name, Country FROM Guest ORDER BY GuestId")),
              before.section(u',', 0, 1));
    // The identity goes on after the last number drawn, not after the last row kept.
    S->Execute(QStringLiteral("INSERT INTO Guest (Country) VALUES (2)"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT GuestId, Name FROM Guest WHERE Country = 2")), QStringLiteral("4:nobody"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Text FROM GuestLog")), QStringLiteral("nobody")) << "the trigger came back";
    EXPECT_EQ(Rows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND name = 'IX_GuestName'")),
              QStringLiteral("IX_GuestName"));
    EXPECT_EQ(ErrorOf(QStringLiteral("INSERT INTO Guest (Name) VALUES ('anna')")), dbeGeneral) << "the unique key holds";
    EXPECT_NE(ErrorOf(QStringLiteral("INSERT INTO Guest (Name, Country) VALUES ('dan', 9)")), 0) << "the foreign key holds";

    // The constraints are in the catalogue under their names.
    EXPECT_EQ(Rows(QStringLiteral("SELECT name, xtype FROM sysobjects WHERE parent_obj = OBJECT_ID('Guest') ORDER BY name")),
              QStringLiteral("DF_Guest_Name:D,FK_Guest_Country:F,GuestAdded:TR,PK_Guest:PK,UQ_GuestName:UQ"))
        << "an identity column is the table's key";
    EXPECT_EQ(Rows(QStringLiteral("SELECT OBJECTPROPERTY(OBJECT_ID('FK_Guest_Country'), 'IsForeignKey'), "
                                  "OBJECTPROPERTY(OBJECT_ID('FK_Guest_Country'), 'CnstIsNotRepl'), "
                                  "OBJECTPROPERTY(OBJECT_ID('FK_Guest_Country'), 'CnstIsDisabled'), "
                                  "OBJECTPROPERTY(OBJECT_ID('UQ_GuestName'), 'IsPrimaryKey'), "
                                  "OBJECTPROPERTY(OBJECT_ID('Guest'), 'IsUserTable'), OBJECT_ID('IX_GuestName')")),
              QStringLiteral("1:1:0:0:1:null"));
}

TEST_F(EngineSchemaChangeTest, RebuildingAParentKeepsTheRowsThatCascadeFromIt)
{
    Run({"ALTER TABLE Guest ADD CONSTRAINT FK_Guest_Country FOREIGN KEY (Country) REFERENCES Country (Code) "
         "ON DELETE CASCADE"});
    // Country is dropped and made again: its child rows must not follow the drop.
    Run({"ALTER TABLE Country ADD CONSTRAINT UQ_CountryName UNIQUE (Name)"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Guest ORDER BY GuestId")), QStringLiteral("anna,bo,cy"));
    S->Execute(QStringLiteral("DELETE FROM Country WHERE Code = 2"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Guest ORDER BY GuestId")), QStringLiteral("anna,bo"))
        << "the key still cascades to the rebuilt table";
}

TEST_F(EngineSchemaChangeTest, ForeignKeysAreCheckedUnlessTheStatementSaysNot)
{
    S->Execute(QStringLiteral("INSERT INTO Guest (Name, Country) VALUES ('orphan', 7)"));
    const QString definition = Definition(QStringLiteral("Guest"));
    const QString add = QStringLiteral("ALTER TABLE Guest %1 ADD CONSTRAINT FK_Guest_Country FOREIGN KEY (Country) "
                                       "REFERENCES Country (Code)");
    EXPECT_EQ(ErrorOf(add.arg(QString())), dbeConstraintConflict);
    EXPECT_EQ(ErrorOf(add.arg(QStringLiteral("WITH CHECK"))), dbeConstraintConflict);
    EXPECT_EQ(Definition(QStringLiteral("Guest")), definition) << "a refused change leaves the table as it was";

    S->Execute(add.arg(QStringLiteral("WITH NOCHECK")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Guest")), QStringLiteral("4"));
    EXPECT_NE(ErrorOf(QStringLiteral("INSERT INTO Guest (Name, Country) VALUES ('new', 8)")), 0);

    // Switched off, the key lets any row in; switched on again with a check, it refuses
    // the rows that break it, and trusts them without one.
    S->Execute(QStringLiteral("ALTER TABLE Guest NOCHECK CONSTRAINT FK_Guest_Country"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT OBJECTPROPERTY(OBJECT_ID('FK_Guest_Country'), 'CnstIsDisabled')")),
              QStringLiteral("1"));
    S->Execute(QStringLiteral("INSERT INTO Guest (Name, Country) VALUES ('new', 8)"));
    EXPECT_EQ(ErrorOf(QStringLiteral("ALTER TABLE Guest WITH CHECK CHECK CONSTRAINT FK_Guest_Country")),
              dbeConstraintConflict);
    S->Execute(QStringLiteral("ALTER TABLE Guest CHECK CONSTRAINT FK_Guest_Country"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT OBJECTPROPERTY(OBJECT_ID('FK_Guest_Country'), 'CnstIsDisabled')")),
              QStringLiteral("0"));
}

TEST_F(EngineSchemaChangeTest, ColumnsAreAddedAsTheServerAddsThem)
{
    Run({"ALTER TABLE Guest ADD Note VARCHAR(20) NULL DEFAULT ('x')",
         "ALTER TABLE Guest ADD Level INT NULL DEFAULT (5) WITH VALUES",
         "ALTER TABLE Guest ADD Stars INT NOT NULL CONSTRAINT DF_Guest_Stars DEFAULT (0)"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Note, Level, Stars FROM Guest WHERE GuestId = 1")), QStringLiteral("null:5:0"));
    S->Execute(QStringLiteral("INSERT INTO Guest (Name) VALUES ('dan')"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Note, Level, Stars FROM Guest WHERE Name = 'DAN'")), QStringLiteral("x:5:0"))
        << "texts of an added column compare without regard to case";
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Guest WHERE Note = 'X'")), QStringLiteral("1"));

    EXPECT_EQ(ErrorOf(QStringLiteral("ALTER TABLE Guest ADD Must INT NOT NULL")), dbeCannotAddColumn);
    Run({"CREATE TABLE Empty (A INT)", "ALTER TABLE Empty ADD Must INT NOT NULL"});
    EXPECT_TRUE(Definition(QStringLiteral("Empty")).contains(QStringLiteral("\"Must\" INT NOT NULL")));
}

TEST_F(EngineSchemaChangeTest, ConstraintsAndIndexesAreDroppedByName)
{
    Run({"ALTER TABLE Guest ADD CONSTRAINT FK_Guest_Country FOREIGN KEY (Country) REFERENCES Country (Code)",
         "ALTER TABLE Guest ADD CONSTRAINT DF_Guest_Name DEFAULT ('x') FOR Name",
         "CREATE UNIQUE NONCLUSTERED INDEX IX_Country ON Guest (Country DESC) WITH (FILLFACTOR = 80) ON [PRIMARY]"});
    struct TCase {
        const char* Sql;
        int Error;
    };
    const TCase cases[] = {
        {"ALTER TABLE Country DROP CONSTRAINT PK_Country", dbeConstraintReferenced},
        {"ALTER TABLE Guest DROP CONSTRAINT IX_Country", dbeNotAConstraint},
        {"DROP INDEX Country.PK_Country", dbeIndexOfConstraint},
        {"ALTER TABLE Guest ADD CONSTRAINT FK_Guest_Country FOREIGN KEY (Name) REFERENCES Country (Code)", dbeObjectExists},
        {"ALTER TABLE Country ADD CONSTRAINT PK_Other PRIMARY KEY (Name)", dbeTableHasPrimaryKey},
        {"ALTER TABLE GuestLog ADD CONSTRAINT PK_GuestLog PRIMARY KEY (Text)", dbeNullableKeyColumn},
        {"ALTER TABLE Guest ADD CONSTRAINT DF_Again DEFAULT ('y') FOR Name", dbeColumnHasDefault},
        {"ALTER TABLE Guest ADD CONSTRAINT DF_Nowhere DEFAULT ('y') FOR Nowhere", dbeInvalidColumnName},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        EXPECT_EQ(ErrorOf(QString::fromUtf8(c.Sql)), c.Error);
    }
    // The server's batch for dropping a key: the IF finds the constraint, its ELSE the index.
    const QString drop = QStringLiteral(
        "IF EXISTS (select TOP 1 id from sysobjects  WITH (NOLOCK) where id = object_id('%1'))BEGIN IF "
        "OBJECTPROPERTY(object_id('%1'), N'IsConstraint') = 1  ALTER TABLE [Guest] DROP CONSTRAINT [%1] END  ELSE DROP "
        "INDEX [Guest].[%1] ");
    S->Execute(drop.arg(QStringLiteral("FK_Guest_Country")));
    S->Execute(drop.arg(QStringLiteral("IX_Country")));
    S->Execute(QStringLiteral("ALTER TABLE Guest DROP CONSTRAINT DF_Guest_Name"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT name FROM sysobjects WHERE parent_obj = OBJECT_ID('Guest') AND xtype <> 'TR'")),
              QStringLiteral("PK_Guest"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Guest'")),
              QStringLiteral("IX_GuestName"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Guest ORDER BY GuestId")), QStringLiteral("anna,bo,cy"));
}

TEST_F(EngineSchemaChangeTest, AFailedChangeInATransactionLeavesTheTransactionsOtherWork)
{
    S->BeginTransaction();
    S->Execute(QStringLiteral("INSERT INTO Country VALUES (3, 'Denmark')"));
    EXPECT_EQ(ErrorOf(QStringLiteral("ALTER TABLE Country ADD CONSTRAINT UQ_Name UNIQUE (Name)")), dbeGeneral);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Country")), QStringLiteral("3"));
    S->Execute(QStringLiteral("ALTER TABLE Country ADD Capital VARCHAR(20) NULL"));
    S->Rollback();
    EXPECT_FALSE(Definition(QStringLiteral("Country")).contains(QStringLiteral("Capital")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Country")), QStringLiteral("2"));
}

TEST_F(EngineSchemaChangeTest, SystemProceduresDescribeKeysAndTexts)
{
    Run({"ALTER TABLE Guest ADD CONSTRAINT FK_Guest_Country FOREIGN KEY (Country) REFERENCES Country (Code) "
         "ON DELETE CASCADE",
         "CREATE VIEW GuestNames AS SELECT Name FROM Guest"});
    EXPECT_EQ(Rows(QStringLiteral("EXEC sp_pkeys 'Guest'")), QStringLiteral("main:dbo:Guest:GuestId:1:PK_Guest"));
    EXPECT_EQ(Rows(QStringLiteral("EXEC sp_fkeys @fktable_name = 'Guest'")),
              QStringLiteral("main:dbo:Country:Code:main:dbo:Guest:Country:1:1:0:FK_Guest_Country:PK_Country:7"));
    EXPECT_EQ(Rows(QStringLiteral("EXEC sp_fkeys 'Country'")), Rows(QStringLiteral("EXEC sp_fkeys @fktable_name = 'Guest'")));
    EXPECT_TRUE(Rows(QStringLiteral("EXEC sp_helptext 'GuestNames'")).contains(QStringLiteral("SELECT Name FROM Guest")));
    EXPECT_EQ(ErrorOf(QStringLiteral("EXEC sp_helptext 'Guest'")), dbeNoTextForObject);

    // Renaming: a column, an index, a key and the table, whose references follow it.
    Run({"EXEC sp_rename 'Guest.Name', 'FullName', 'COLUMN'", "EXEC sp_rename 'Guest.IX_GuestName', 'IX_FullName', 'INDEX'",
         "EXEC sp_rename 'PK_Country', 'PK_Land'", "EXEC sp_rename 'Country', 'Land'"});
    EXPECT_EQ(Rows(QStringLiteral("SELECT FullName FROM Guest WHERE GuestId = 1")), QStringLiteral("anna"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Guest' AND sql IS "
                                  "NOT NULL")),
              QStringLiteral("IX_FullName"));
    EXPECT_EQ(Rows(QStringLiteral("EXEC sp_fkeys @fktable_name = 'Guest'")).section(u':', 2, 3),
              QStringLiteral("Land:Code"));
    EXPECT_TRUE(Rows(QStringLiteral("EXEC sp_pkeys 'Land'")).endsWith(QStringLiteral(":PK_Land")));
    EXPECT_EQ(ErrorOf(QStringLiteral("EXEC sp_rename 'Nothing', 'Else'")), dbeAmbiguousObjectName);
}

TEST_F(EngineSchemaChangeTest, ServerFactsNameTheReleaseTheEngineSpeaks)
{
    EXPECT_EQ(Rows(QStringLiteral("SELECT CAST(SERVERPROPERTY('ProductVersion') AS VARCHAR(100))")),
              TDbEngine::ProductVersion());
    EXPECT_EQ(TDbEngine::ProductVersion().section(u'.', 0, 0).toInt() * 10, TDbEngine::CompatibilityLevel);
    EXPECT_TRUE(Rows(QStringLiteral("SELECT @@VERSION")).contains(QStringLiteral("SQL Server 2016")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DATABASEPROPERTYEX(DB_NAME(), 'UserAccess'), DATABASEPROPERTYEX('other', "
                                  "'UserAccess')")),
              QStringLiteral("MULTI_USER:null"));
}

// A database of an earlier version of a schema: the tables and the columns it can be given
// are made together; a column it cannot be given leaves everything as it was and is named;
// a database of a few tables of its own is not taken for a version of the schema.
TEST_F(EngineSchemaChangeTest, AnEarlierSchemaGetsWhatItLacksOrNamesWhatCannotBeMade)
{
    const auto shapes = [](const QString& AGuestColumn, const QString& AClause, int AExtraTables) {
        QList<TDbTableShape> list{
            {QStringLiteral("Country"), {}, {{QStringLiteral("Code"), QString()}, {QStringLiteral("Name"), QStringLiteral("\"Name\" VARCHAR(20)")}}},
            {QStringLiteral("Guest"), {}, {{QStringLiteral("Name"), QString()}, {AGuestColumn, AClause}}},
            {QStringLiteral("GuestLog"), {}, {{QStringLiteral("Text"), QString()}}},
            {QStringLiteral("Note"), {QStringLiteral("CREATE TABLE \"Note\" (\"Id\" INT, \"Text\" VARCHAR(30))")}, {}},
        };
        for (int i = 0; i < AExtraTables; ++i)
            list.append({QStringLiteral("Other%1").arg(i), {QStringLiteral("CREATE TABLE \"Other%1\" (\"Id\" INT)").arg(i)}, {}});
        return list;
    };
    const QString guests = QStringLiteral("SELECT Name FROM Guest ORDER BY GuestId");
    const QString tables = QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('Note', 'Other0', 'Other1')");

    // Guest.Arrived may not be Null and has no default: nothing is made, not even Note.
    TDbSchemaGaps gaps = DbAddMissingTables(*S, shapes(QStringLiteral("Arrived"), QString(), 0));
    EXPECT_FALSE(gaps.Complete());
    EXPECT_EQ(gaps.Missing, (QStringList{QStringLiteral("table Note"), QStringLiteral("column Guest.Arrived")}));
    EXPECT_TRUE(gaps.Added.isEmpty());
    EXPECT_EQ(Rows(tables), QStringLiteral("0"));

    // Six tables of which the database holds three: still a version of them.
    gaps = DbAddMissingTables(*S, shapes(QStringLiteral("Vip"), QStringLiteral("\"Vip\" INT NOT NULL DEFAULT (0)"), 2));
    EXPECT_TRUE(gaps.Complete());
    EXPECT_EQ(gaps.Added, (QStringList{QStringLiteral("column Guest.Vip"), QStringLiteral("table Note"), QStringLiteral("table Other0"),
                                       QStringLiteral("table Other1")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, Vip FROM Guest ORDER BY GuestId")), QStringLiteral("anna:0,bo:0,cy:0"));
    EXPECT_EQ(Rows(tables), QStringLiteral("3"));
    // Made once: the next look finds nothing lacking.
    gaps = DbAddMissingTables(*S, shapes(QStringLiteral("Vip"), QStringLiteral("\"Vip\" INT NOT NULL DEFAULT (0)"), 2));
    EXPECT_TRUE(gaps.Added.isEmpty() && gaps.Missing.isEmpty());

    // Of thirteen tables the database holds six: no version of them, left as it is, though
    // Guest lacks a column it cannot be given.
    gaps = DbAddMissingTables(*S, shapes(QStringLiteral("Arrived"), QString(), 9));
    EXPECT_TRUE(gaps.Added.isEmpty() && gaps.Missing.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name LIKE 'Other%'")), QStringLiteral("2"));
    EXPECT_EQ(Rows(guests), QStringLiteral("anna,bo,cy"));
}

TEST(DbTableDefinitionTest, NamesAndMarksSurviveARoundTrip)
{
    struct TCase {
        const char* Sql;
        const char* Names;   // every constraint's name, in order
    };
    const TCase cases[] = {
        {"CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, A INT DEFAULT (0), B INT REFERENCES P(X) ON DELETE SET NULL)",
         "PK_T,DF_T_A,FK_T_P"},
        {"CREATE TABLE \"T\" (\"A\" INT NOT NULL, \"B\" TEXT CONSTRAINT \"DF_B\" DEFAULT 'x', PRIMARY KEY (A), UNIQUE (A, B), "
         "FOREIGN KEY (B) REFERENCES P (Y), FOREIGN KEY (A) REFERENCES P, CHECK (A > 0))",
         "DF_B,PK_T,UQ_T_A_B,FK_T_P,FK_T_P_2,CK_T"},
        {"CREATE TABLE T (A INT, CONSTRAINT K PRIMARY KEY (A) /*velkado:not-for-replication*/ "
         "/*velkado:nocheck velkado:not-for-replication CONSTRAINT \"F\" FOREIGN KEY (\"A\") REFERENCES \"P\" (\"Z\")*/)",
         "K,F"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        const TDbTableDefinition def = DbParseTableDefinition(QString::fromUtf8(c.Sql));
        QStringList names;
        for (const auto& n : def.AllConstraints())
            names << n.Clause->Name;
        EXPECT_EQ(names.join(u','), QString::fromUtf8(c.Names));
        // Written and read again, the definition is the same.
        const TDbTableDefinition again = DbParseTableDefinition(def.CreateSql(QStringLiteral("T")));
        EXPECT_EQ(again.CreateSql(QStringLiteral("T")), def.CreateSql(QStringLiteral("T")));
    }
    const TDbTableDefinition marked = DbParseTableDefinition(QString::fromUtf8(cases[2].Sql));
    const TDbClause* key = marked.FindConstraint(QStringLiteral("F"));
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->Disabled);
    EXPECT_TRUE(key->NotForReplication);
    EXPECT_EQ(key->RefColumns, QStringList{QStringLiteral("Z")});
    EXPECT_TRUE(marked.FindConstraint(QStringLiteral("K"))->NotForReplication);
}

}   // namespace
