#include "Units/schema/SchemaDDL.h"

#include "Platform/rtl/DateTime.h"
#include "Units/schema/VelkadoFX.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateTime>
#include <memory>

namespace {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, SqliteCloser>;

Database OpenMemory()
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    return Database(db);
}

// Runs one statement; returns the engine's error text, empty on success.
QString Exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    QString message = rc == SQLITE_OK ? QString() : QString::fromUtf8(error ? error : "failed");
    sqlite3_free(error);
    return message;
}

Database WithAllTables()
{
    Database db = OpenMemory();
    for (const QString& statement : TSchemaDDL::CreateTables(*VelkadoDef))
        EXPECT_EQ(Exec(db.get(), statement), QString()) << statement.toStdString();
    return db;
}

struct Statement {
    sqlite3_stmt* Handle = nullptr;
    Statement(sqlite3* db, const char* sql) { EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &Handle, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
    ~Statement() { sqlite3_finalize(Handle); }
};

TEST(SchemaDDLTest, EveryTableIsCreatedOnTheEmbeddedEngine)
{
    Database db = WithAllTables();
    Statement count(db.get(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'");
    ASSERT_EQ(sqlite3_step(count.Handle), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count.Handle, 0), 456);
}

TEST(SchemaDDLTest, ColumnsFollowTheDefinitions)
{
    // Entries make no columns, and a table's columns keep their order.
    Database db = WithAllTables();
    Statement info(db.get(), "SELECT name, type, \"notnull\", pk FROM pragma_table_info('AccountDaily') ORDER BY cid");
    struct Column {
        const char* Name;
        const char* Type;
        int NotNull;
        int Key;
    };
    const Column expected[] = {
        {"AccountNumber", "INTEGER", 1, 1},           {"AmountCredit", "INTEGER", 0, 0},
        {"AmountDebit", "INTEGER", 0, 0},             {"Date", "VARCHAR(8)", 1, 2},
        {"FK_DepartmentNumber", "INTEGER", 1, 3},     {"HotelCustomerNumber", "INTEGER", 1, 4},
        {"TurnOverCredit", "NUMERIC", 0, 0},          {"TurnOverDebit", "NUMERIC", 0, 0},
    };
    for (const Column& c : expected) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(sqlite3_step(info.Handle), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(info.Handle, 0)), c.Name);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(info.Handle, 1)), c.Type);
        EXPECT_EQ(sqlite3_column_int(info.Handle, 2), c.NotNull);
        EXPECT_EQ(sqlite3_column_int(info.Handle, 3), c.Key);
    }
    EXPECT_EQ(sqlite3_step(info.Handle), SQLITE_DONE);

    // Text compares without regard to case, through the single collation name.
    EXPECT_EQ(Exec(db.get(), "INSERT INTO AccountDaily (AccountNumber, Date, FK_DepartmentNumber, HotelCustomerNumber) "
                             "VALUES (1, '20240101', 1, 1)"),
              QString());
    Statement found(db.get(), "SELECT COUNT(*) FROM AccountDaily WHERE Date = '20240101' AND 'abc' = 'abc'");
    ASSERT_EQ(sqlite3_step(found.Handle), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(found.Handle, 0), 1);
    EXPECT_NE(Exec(db.get(), "INSERT INTO AccountDaily (AccountNumber, Date, FK_DepartmentNumber) VALUES (1, 'x', 1)"),
              QString());
}

TEST(SchemaDDLTest, TextColumnsIgnoreCase)
{
    Database db = WithAllTables();
    EXPECT_EQ(Exec(db.get(), "INSERT INTO CashBox (Name) VALUES ('Front Desk')"), QString());
    Statement found(db.get(), "SELECT COUNT(*) FROM CashBox WHERE Name = 'FRONT desk'");
    ASSERT_EQ(sqlite3_step(found.Handle), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(found.Handle, 0), 1);
}

TEST(SchemaDDLTest, RowWithIdentityDateTimeCurrencyAndBooleanReadsBack)
{
    Database db = WithAllTables();
    // CashBox: PK_CashBox is its auto-increment key, MarkAsDeleted a time stamp, Amount money
    // and Externals a Boolean.
    const TDateTime stamp = EncodeDateTime(2024, 2, 29, 13, 45, 30, 0);
    for (int row = 0; row < 2; ++row) {
        Statement insert(db.get(), "INSERT INTO CashBox (Name, MarkAsDeleted, Amount, Externals) VALUES (?, ?, ?, ?)");
        sqlite3_bind_text(insert.Handle, 1, "Bar", -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert.Handle, 2, stamp);
        sqlite3_bind_text(insert.Handle, 3, "1234.5678", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.Handle, 4, row == 1 ? 1 : 0);
        ASSERT_EQ(sqlite3_step(insert.Handle), SQLITE_DONE) << sqlite3_errmsg(db.get());
    }
    Statement select(db.get(), "SELECT PK_CashBox, MarkAsDeleted, Amount, Externals, typeof(Amount) FROM CashBox ORDER BY PK_CashBox");
    ASSERT_EQ(sqlite3_step(select.Handle), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select.Handle, 0), 1);
    ASSERT_EQ(sqlite3_step(select.Handle), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select.Handle, 0), 2);
    EXPECT_EQ(sqlite3_column_double(select.Handle, 1), double(stamp));
    EXPECT_EQ(QDateTimeFromDateTime(TDateTime(sqlite3_column_double(select.Handle, 1))),
              QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30)));
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select.Handle, 4)), "real");
    EXPECT_DOUBLE_EQ(sqlite3_column_double(select.Handle, 2), 1234.5678);
    EXPECT_EQ(sqlite3_column_int(select.Handle, 3), 1);
}

TEST(SchemaDDLTest, AutoIncrementColumnsThatAreNotTheWholeKeyAreNumbered)
{
    Database db = WithAllTables();
    struct Case {
        const char* Insert;
        const char* Select;
    };
    const Case cases[] = {
        // Part of a two-column key.
        {"INSERT INTO GTB_Table (PK_FK_GTB_Plan, FK_GTB_Image) VALUES (7, 1)", "SELECT PK_GTB_Table FROM GTB_Table ORDER BY rowid"},
        // Beside a key of its own.
        {"INSERT INTO WareBillSortTypesXTab (BillTypeNumber, SortTypeNumber, WareNumber) SELECT COUNT(*), 1, 1 FROM WareBillSortTypesXTab",
         "SELECT ItemId FROM WareBillSortTypesXTab ORDER BY rowid"},
        // In a table without key.
        {"INSERT INTO CarResJourneyList (NameListRequired, PortFrom, PortNameFrom, PortNameTo, PortTo) VALUES (0, 'a', 'a', 'b', 'b')", "SELECT CarResJourneyListID FROM CarResJourneyList ORDER BY rowid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Insert);
        ASSERT_EQ(Exec(db.get(), c.Insert), QString());
        ASSERT_EQ(Exec(db.get(), c.Insert), QString());
        Statement select(db.get(), c.Select);
        for (int expected = 1; expected <= 2; ++expected) {
            ASSERT_EQ(sqlite3_step(select.Handle), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(select.Handle, 0), expected);
        }
    }
}

TEST(SchemaDDLTest, ColumnsFilledByTheDatabaseAtInsert)
{
    Database db = WithAllTables();
    const double before = double(DateTimeFromQDateTime(QDateTime::currentDateTime())) - 1.0 / 86400;
    EXPECT_EQ(Exec(db.get(), "INSERT INTO Maillog (Subject, UserIDNumber) VALUES ('s', 1)"), QString());
    EXPECT_EQ(Exec(db.get(), "INSERT INTO MailXchange (Subject) VALUES ('s')"), QString());
    const double after = double(DateTimeFromQDateTime(QDateTime::currentDateTime())) + 1.0 / 86400;
    const char* selects[] = {"SELECT DateStamp FROM Maillog", "SELECT CreateTimestamp FROM MailXchange"};
    for (const char* sql : selects) {
        SCOPED_TRACE(sql);
        Statement select(db.get(), sql);
        ASSERT_EQ(sqlite3_step(select.Handle), SQLITE_ROW);
        const double value = sqlite3_column_double(select.Handle, 0);
        EXPECT_GE(value, before);
        EXPECT_LE(value, after);
    }
}

TEST(SchemaDDLTest, IdentifiersAreQuoted)
{
    EXPECT_EQ(TSchemaDDL::QuoteName(QStringLiteral("Date")), QStringLiteral("\"Date\""));
    EXPECT_EQ(TSchemaDDL::QuoteName(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // Templates.Invoice lost its type to the relation entry of the same name but stays a column.
    const QStringList statements = TSchemaDDL::CreateTable(*VelkadoDef->Templates());
    ASSERT_EQ(statements.size(), 1);
    EXPECT_TRUE(statements[0].contains(QStringLiteral("\n  \"Invoice\",\n"))) << statements[0].toStdString();
    EXPECT_FALSE(statements[0].contains(QStringLiteral("TemplateProductXtab")));
}

TEST(SchemaDDLTest, SecondaryIndexesAreMadeWithTheirTables)
{
    Database db = WithAllTables();
    ASSERT_FALSE(TSchemaDDL::SecondaryIndexes().isEmpty());
    for (const TDbIndexDefinition& index : TSchemaDDL::SecondaryIndexes()) {
        SCOPED_TRACE(index.Name.toStdString());
        const QByteArray table = ("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = '" + index.Name + "'").toUtf8();
        Statement owner(db.get(), table.constData());
        ASSERT_EQ(sqlite3_step(owner.Handle), SQLITE_ROW);
        EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(owner.Handle, 0))), index.Table);
        const QByteArray columns = ("SELECT name FROM pragma_index_info('" + index.Name + "') ORDER BY seqno").toUtf8();
        Statement info(db.get(), columns.constData());
        QStringList names;
        while (sqlite3_step(info.Handle) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.Handle, 0)));
        EXPECT_EQ(names, index.Columns);
        // An index with a condition covers only the rows that meet it.
        const QByteArray partial = ("SELECT partial FROM pragma_index_list('" + index.Table + "') WHERE name = '" + index.Name + "'").toUtf8();
        Statement kind(db.get(), partial.constData());
        ASSERT_EQ(sqlite3_step(kind.Handle), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(kind.Handle, 0) == 1, !index.Where.isEmpty());
    }
    // A table made on its own carries its indexes.
    const QStringList statements = TSchemaDDL::CreateTable(*VelkadoDef->ReservationRoomLineXTab());
    EXPECT_EQ(statements.filter(QStringLiteral("CREATE INDEX")).size(), 2);
}

} // namespace
