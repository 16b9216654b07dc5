// Constructs the library has no statement for, translated and run as the server runs
// them: PIVOT, FOR XML PATH, cursors, dynamic SQL, table value constructors and APPLY over
// sub-selects, SELECT INTO, views, linked servers; and RIGHT JOIN, which the translation
// turns round into a LEFT JOIN that the library can plan; a LEFT JOIN whose right side
// the WHERE takes by an IN list, which it joins inner; and SELECT DISTINCT ... ORDER BY,
// which it sorts after the rows are made distinct.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlTranslator.h"
#include "tests/support/DbResultText.h"

#include <gtest/gtest.h>

namespace {

class TsqlConstructsTest : public ::testing::Test {
protected:
    TDbEngine Engine{QStringLiteral(":memory:")};
    std::unique_ptr<TDbSession> S = Engine.CreateSession();

    void SetUp() override
    {
        S->Execute(QStringLiteral("CREATE TABLE Sales (Hotel VARCHAR(10), RoomType INT, Price MONEY, Sold DATETIME)"));
        S->Execute(QStringLiteral("INSERT INTO Sales VALUES ('Oslo', 1, 100, '20260301'), ('Oslo', 2, 50, '20260302'), "
                                  "('Oslo', 1, 20, '20260303'), ('Bergen', 2, 70, '20260301'), ('Bergen', 3, 5, '20260305')"));
    }

    QString Rows(const QString& sql) { return DbRowTexts(S->Query(sql)).join(u';'); }
    QString Columns(const QString& sql) { return DbColumnNames(S->Query(sql)); }

    // The error a batch raises: "number: text".
    QString Error(const QString& sql)
    {
        try {
            S->Execute(sql);
        } catch (const EDatabaseError& e) {
            return QStringLiteral("%1: %2").arg(e.Number()).arg(e.Message());
        }
        return QStringLiteral("no error");
    }
};

TEST_F(TsqlConstructsTest, PivotAggregatesEachKeyIntoAColumnGroupedByTheOtherColumns)
{
    EXPECT_EQ(Rows(QStringLiteral("SELECT Hotel, [1] AS RT1, [2] AS RT2, [3] FROM (SELECT Hotel, RoomType, Price FROM Sales) AS s\n"
                                  "PIVOT (SUM(Price) FOR RoomType IN ([1], [2], [3])) AS p ORDER BY Hotel")),
              QStringLiteral("Bergen|NULL|70|5;Oslo|120|50|NULL"));
    // Over a table every other column groups; keys may be texts.
    EXPECT_EQ(Columns(QStringLiteral("SELECT * FROM Sales PIVOT (COUNT(Price) FOR RoomType IN ([1], [2])) p")),
              QStringLiteral("Hotel|Sold|1|2"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT RoomType, p.[oslo], p.Bergen FROM (SELECT Hotel, RoomType, Price FROM Sales) s "
                                  "PIVOT (MAX(Price) FOR Hotel IN ([oslo], [Bergen])) p ORDER BY RoomType")),
              QStringLiteral("1|100|NULL;2|50|70;3|NULL|5"));
}

// A PIVOT of a grouped select that sums (or takes the least or greatest of) its value with
// the pivot's own aggregate is written as one grouping of the select's rows; each statement
// gives the rows of the two groupings, which the same select with HAVING 1 = 1 still runs.
// Another aggregate, one among the other columns or a constant number keep both.
TEST_F(TsqlConstructsTest, PivotOfAGroupedSelectGivesTheRowsOfBothGroupings)
{
    // a price left empty, and a hotel whose prices are all empty
    S->Execute(QStringLiteral("INSERT INTO Sales VALUES ('Bergen', 3, NULL, '20260306'), ('Tromso', 2, NULL, '20260301')"));
    struct TCase {
        const char* Sql;   // %1: where the grouped select may take a HAVING
        const char* Rows;
        bool OnePass;
    } const cases[] = {
        // the day's groups summed into their hotel's; a constant date among the columns
        {"SELECT Hotel, [1], [2], [3] FROM (SELECT Hotel, CAST('20260301' AS DATE) AS Day, RoomType, SUM(Price) AS Total "
         "FROM Sales WITH (NOLOCK) GROUP BY Hotel, Sold, RoomType%1) AS s PIVOT (SUM(Total) FOR RoomType IN ([1], [2], [3])) AS p "
         "ORDER BY Hotel",
         "Bergen|NULL|70|5;Oslo|120|50|NULL;Tromso|NULL|NULL|NULL", true},
        // a sum of a condition, as the rates plan writes it
        {"SELECT Hotel, [1], [2] FROM (SELECT Hotel, RoomType, SUM(CASE WHEN Price > 60 THEN Price ELSE NULL END) AS Total "
         "FROM Sales GROUP BY Hotel, RoomType%1) s PIVOT (SUM(Total) FOR RoomType IN ([1], [2])) p ORDER BY Hotel",
         "Bergen|NULL|70;Oslo|100|NULL;Tromso|NULL|NULL", true},
        // text keys compared without regard to case
        {"SELECT RoomType, [oslo], [Bergen] FROM (SELECT Hotel, RoomType, MAX(Price) AS Highest FROM Sales GROUP BY Hotel, RoomType%1) s "
         "PIVOT (MAX(Highest) FOR Hotel IN ([oslo], [Bergen])) p ORDER BY RoomType",
         "1|100|NULL;2|50|70;3|NULL|5", true},
        // no other column: one row, also of no rows
        {"SELECT [1], [2] FROM (SELECT RoomType, MIN(Price) AS Low FROM Sales WHERE Price > 10 GROUP BY RoomType%1) s "
         "PIVOT (MIN(Low) FOR RoomType IN ([1], [2])) p",
         "20|50", true},
        {"SELECT [1], [2] FROM (SELECT RoomType, MIN(Price) AS Low FROM Sales WHERE Price > 1000 GROUP BY RoomType%1) s "
         "PIVOT (MIN(Low) FOR RoomType IN ([1], [2])) p",
         "NULL|NULL", true},
        // a count summed: another aggregate
        {"SELECT Hotel, [1], [2] FROM (SELECT Hotel, RoomType, COUNT(*) AS n FROM Sales GROUP BY Hotel, RoomType%1) s "
         "PIVOT (SUM(n) FOR RoomType IN ([1], [2])) p ORDER BY Hotel",
         "Bergen|NULL|1;Oslo|2|1;Tromso|NULL|1", false},
        // an aggregate among the columns the pivot groups by
        {"SELECT Hotel, n, [1], [2], [3] FROM (SELECT Hotel, RoomType, COUNT(*) AS n, SUM(Price) AS Total FROM Sales "
         "GROUP BY Hotel, RoomType%1) s PIVOT (SUM(Total) FOR RoomType IN ([1], [2], [3])) p ORDER BY Hotel, n",
         "Bergen|1|NULL|70|NULL;Bergen|2|NULL|NULL|5;Oslo|1|NULL|50|NULL;Oslo|2|120|NULL|NULL;Tromso|1|NULL|NULL|NULL", false},
        // a constant number among them
        {"SELECT Hotel, One, [1] FROM (SELECT Hotel, 1 AS One, RoomType, SUM(Price) AS Total FROM Sales GROUP BY Hotel, RoomType%1) s "
         "PIVOT (SUM(Total) FOR RoomType IN ([1])) p ORDER BY Hotel",
         "Bergen|1|NULL;Oslo|1|120;Tromso|1|NULL", false},
    };
    const auto groupings = [](const QString& sql) { return TsqlBatchText(*TsqlTranslate(sql)).count(QStringLiteral("GROUP BY")); };
    for (const TCase& c : cases) {
        const QString plain = QString::fromUtf8(c.Sql).arg(QString());
        const QString twice = QString::fromUtf8(c.Sql).arg(QStringLiteral(" HAVING 1 = 1"));
        EXPECT_EQ(Rows(plain), QString::fromUtf8(c.Rows)) << c.Sql;
        EXPECT_EQ(Rows(twice), QString::fromUtf8(c.Rows)) << c.Sql;
        EXPECT_EQ(groupings(plain), groupings(twice) - (c.OnePass ? 1 : 0)) << TsqlBatchText(*TsqlTranslate(plain)).toStdString();
    }
}

TEST_F(TsqlConstructsTest, ForXmlPathAggregatesTextsInTheSelectsOrder)
{
    EXPECT_EQ(Rows(QStringLiteral("SELECT STUFF((SELECT ',' + QUOTENAME(Hotel) FROM Sales GROUP BY Hotel ORDER BY Hotel DESC\n"
                                  "FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)'), 1, 1, '')")),
              QStringLiteral("[Oslo],[Bergen]"));
    // Without TYPE the result is XML text: special characters escaped, named columns as elements.
    S->Execute(QStringLiteral("INSERT INTO Sales VALUES ('A&B<C>', 9, 1, NULL)"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT (SELECT Hotel + ';' FROM Sales WHERE RoomType = 9 FOR XML PATH(''))")),
              QStringLiteral("A&amp;B&lt;C&gt;;"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT (SELECT Hotel AS h, RoomType AS t FROM Sales WHERE Price > 60 ORDER BY Price FOR XML PATH('r'), ROOT('all'))")),
              QStringLiteral("<all><r><h>Bergen</h><t>2</t></r><r><h>Oslo</h><t>1</t></r></all>"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT (SELECT Hotel FROM Sales WHERE 1 = 0 FOR XML PATH(''))")), QStringLiteral("NULL"));
    // As a statement it is one row with the server's column name.
    EXPECT_EQ(Columns(QStringLiteral("SELECT Hotel FROM Sales WHERE RoomType = 3 FOR XML PATH")),
              QStringLiteral("XML_F52E2B61-18A1-11d1-B105-00805F49916B"));
}

TEST_F(TsqlConstructsTest, CursorLoopSumsTheRowsIntoATableVariable)
{
    const QString batch = QStringLiteral(R"(
DECLARE @Totals TABLE (Hotel VARCHAR(10), Total MONEY)
DECLARE @Hotel VARCHAR(10), @Price MONEY
DECLARE c CURSOR LOCAL FAST_FORWARD READ_ONLY FOR SELECT Hotel, Price FROM Sales ORDER BY Hotel, Price
OPEN c
FETCH NEXT FROM c INTO @Hotel, @Price
WHILE @@FETCH_STATUS = 0 -- safe
BEGIN
  IF EXISTS (SELECT * FROM @Totals WHERE Hotel = @Hotel)
    UPDATE @Totals SET Total = Total + @Price WHERE Hotel = @Hotel
  ELSE
    INSERT INTO @Totals VALUES (@Hotel, @Price)
  -- rows written after OPEN are not the cursor's
  INSERT INTO Sales VALUES ('Late', 1, 1, NULL)
  FETCH NEXT FROM c INTO @Hotel, @Price
END
CLOSE c
DEALLOCATE c
SELECT Hotel, Total, @@FETCH_STATUS FROM @Totals ORDER BY Hotel)");
    EXPECT_EQ(Rows(batch), QStringLiteral("Bergen|75|-1;Oslo|170|-1"));
    // The cursor was local to the batch: the same batch runs again.
    EXPECT_EQ(Rows(batch), QStringLiteral("Bergen|75|-1;Late|5|-1;Oslo|170|-1"));
}

TEST_F(TsqlConstructsTest, ScrollCursorsFetchInEveryDirectionAndGlobalCursorsOutliveTheBatch)
{
    S->Execute(QStringLiteral("DECLARE c SCROLL CURSOR FOR SELECT Price FROM Sales ORDER BY Price\nOPEN c"));
    auto fetch = [&](const char* how) {
        return Rows(QStringLiteral("DECLARE @p MONEY\nFETCH %1 FROM c INTO @p\nSELECT @p, @@FETCH_STATUS").arg(QString::fromLatin1(how)));
    };
    EXPECT_EQ(fetch("LAST"), QStringLiteral("100|0"));
    EXPECT_EQ(fetch("PRIOR"), QStringLiteral("70|0"));
    EXPECT_EQ(fetch("FIRST"), QStringLiteral("5|0"));
    EXPECT_EQ(fetch("ABSOLUTE 2"), QStringLiteral("20|0"));
    EXPECT_EQ(fetch("RELATIVE -1"), QStringLiteral("5|0"));
    EXPECT_EQ(fetch("PRIOR"), QStringLiteral("NULL|-1"));
    EXPECT_EQ(Rows(QStringLiteral("FETCH NEXT FROM c")), QStringLiteral("5"));   // without INTO the row is the result
    S->Execute(QStringLiteral("CLOSE c\nDEALLOCATE c"));

    // The server's errors for cursors used wrongly.
    EXPECT_EQ(Error(QStringLiteral("FETCH NEXT FROM missing")), QStringLiteral("16916: A cursor with the name 'missing' does not exist."));
    S->Execute(QStringLiteral("DECLARE f CURSOR FORWARD_ONLY FOR SELECT Hotel, Price FROM Sales"));
    EXPECT_EQ(Error(QStringLiteral("DECLARE f CURSOR FOR SELECT 1")), QStringLiteral("16915: A cursor with the name 'f' already exists."));
    EXPECT_EQ(Error(QStringLiteral("FETCH NEXT FROM f")), QStringLiteral("16917: Cursor is not open."));
    S->Execute(QStringLiteral("OPEN f"));
    EXPECT_EQ(Error(QStringLiteral("OPEN f")), QStringLiteral("16905: The cursor is already open."));
    EXPECT_EQ(Error(QStringLiteral("FETCH PRIOR FROM f")).left(5), QStringLiteral("16911"));
    EXPECT_EQ(Error(QStringLiteral("DECLARE @h VARCHAR(10)\nFETCH NEXT FROM f INTO @h")).left(5), QStringLiteral("16924"));
}

TEST_F(TsqlConstructsTest, DynamicSqlSeesTheCallersTemporaryTables)
{
    EXPECT_EQ(Rows(QStringLiteral(R"(
SELECT Hotel, Price INTO #Work FROM Sales WHERE RoomType < 3
DECLARE @sql NVARCHAR(MAX), @min MONEY = 50
SET @sql = N'SELECT Hotel, SUM(Price) AS Total FROM #Work WHERE Price >= ' + CAST(@min AS VARCHAR(10)) + ' GROUP BY Hotel ORDER BY Hotel'
EXECUTE(@sql)
DROP TABLE #Work)")),
              QStringLiteral("Bergen|70;Oslo|150"));
    // sp_executesql: parameters in, an output parameter back to the caller.
    EXPECT_EQ(Rows(QStringLiteral(R"(
DECLARE @n INT
EXEC sp_executesql N'SELECT @count = COUNT(*) FROM Sales WHERE Price >= @least', N'@least MONEY, @count INT OUTPUT',
  @least = 50, @count = @n OUTPUT
SELECT @n)")),
              QStringLiteral("3"));
    EXPECT_EQ(Rows(QStringLiteral("EXEC ('SELECT COUNT(*) FROM Sales WHERE Hotel = ''' + 'oslo' + '''')")), QStringLiteral("3"));
    EXPECT_EQ(Error(QStringLiteral("EXEC sp_executesql N'SELECT @a', N'@a INT'")).left(3), QStringLiteral("201"));
}

TEST_F(TsqlConstructsTest, TableValueConstructorsAndApplyOverSubSelects)
{
    EXPECT_EQ(Rows(QStringLiteral("SELECT n, t FROM (VALUES (1, 'a'), (2, 'b')) AS v(n, t) ORDER BY n DESC")), QStringLiteral("2|b;1|a"));
    // APPLY runs its rows for each row on its left, which it may name.
    EXPECT_EQ(Rows(QStringLiteral("SELECT s.Hotel, v.Kind, v.Amount FROM Sales s CROSS APPLY (VALUES ('price', s.Price), "
                                  "('half', s.Price / 2)) AS v(Kind, Amount) WHERE s.RoomType = 2 ORDER BY s.Hotel, v.Kind")),
              QStringLiteral("Bergen|half|35;Bergen|price|70;Oslo|half|25;Oslo|price|50"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT h.Hotel, t.Price FROM (SELECT DISTINCT Hotel FROM Sales) h OUTER APPLY (SELECT TOP 1 "
                                  "Price FROM Sales x WHERE x.Hotel = h.Hotel AND x.Price < 60 ORDER BY Price DESC) t ORDER BY h.Hotel")),
              QStringLiteral("Bergen|5;Oslo|50"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT h.Hotel, t.Price FROM (SELECT DISTINCT Hotel FROM Sales) h CROSS APPLY (SELECT Price FROM "
                                  "Sales x WHERE x.Hotel = h.Hotel AND x.Price > 60) t ORDER BY h.Hotel, t.Price")),
              QStringLiteral("Bergen|70;Oslo|100"));
}

TEST_F(TsqlConstructsTest, RightJoinsKeepEveryRowOnTheirRightAndTheColumnsInTheOrderWritten)
{
    S->Execute(QStringLiteral("CREATE TABLE Booking (Ref INT PRIMARY KEY, Hotel VARCHAR(10), Status INT)"));
    S->Execute(QStringLiteral("CREATE TABLE Line (Id INT PRIMARY KEY, Ref INT, Hall INT)"));
    S->Execute(QStringLiteral("CREATE TABLE Hall (HallNo INT PRIMARY KEY, Name VARCHAR(10))"));
    S->Execute(QStringLiteral("INSERT INTO Booking VALUES (1, 'Oslo', 1), (2, 'Bergen', 9), (3, 'Oslo', 2)"));
    S->Execute(QStringLiteral("INSERT INTO Line VALUES (10, 1, 100), (11, 2, 101), (12, 4, 100), (13, 3, NULL)"));
    S->Execute(QStringLiteral("INSERT INTO Hall VALUES (100, 'Main'), (102, 'Small')"));
    struct TCase {
        const char* Sql;
        const char* Rows;
    } const cases[] = {
        // a line without its booking stays, with nulls on the left
        {"SELECT b.Hotel, l.Id FROM Booking b RIGHT OUTER JOIN Line l ON l.Ref = b.Ref ORDER BY l.Id", "Oslo|10;Bergen|11;NULL|12;Oslo|13"},
        // the left side a join of its own, the right side nested with its ON after further joins
        {"SELECT b.Hotel, h.Name, l.Id FROM Booking b LEFT JOIN Sales s ON s.RoomType = b.Status AND s.Hotel = 'x' "
         "RIGHT OUTER JOIN Hall h RIGHT OUTER JOIN Line l ON l.Hall = h.HallNo ON b.Ref = l.Ref ORDER BY l.Id",
         "Oslo|Main|10;Bergen|NULL|11;NULL|Main|12;Oslo|NULL|13"},
        // a WHERE on the left side keeps the matched rows only
        {"SELECT b.Ref, l.Id FROM Booking b RIGHT JOIN Line l ON l.Ref = b.Ref WHERE b.Status < 5 ORDER BY l.Id", "1|10;3|13"},
        // a join after the right join sees its rows
        {"SELECT l.Id, h.Name FROM Booking b RIGHT JOIN Line l ON l.Ref = b.Ref LEFT JOIN Hall h ON h.HallNo = l.Hall "
         "WHERE b.Ref IS NULL OR h.Name IS NULL ORDER BY l.Id", "11|NULL;12|Main;13|NULL"},
        // in a sub-select
        {"SELECT (SELECT COUNT(*) FROM Booking b RIGHT JOIN Line l ON l.Ref = b.Ref WHERE l.Hall = h.HallNo) FROM Hall h ORDER BY h.HallNo", "2;0"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Rows(QString::fromUtf8(c.Sql)), QString::fromUtf8(c.Rows)) << c.Sql;
    // A column keeps its own name, also where the left side's tables share column names.
    EXPECT_EQ(Columns(QStringLiteral("SELECT b.Hotel, l.Ref, h.HallNo FROM Booking b JOIN Line l ON l.Ref = b.Ref "
                                     "RIGHT JOIN Hall h ON h.HallNo = l.Hall")),
              QStringLiteral("Hotel|Ref|HallNo"));
    // * names the left side's columns first, as written.
    EXPECT_EQ(Columns(QStringLiteral("SELECT * FROM Hall h RIGHT JOIN Line l ON l.Hall = h.HallNo")), QStringLiteral("HallNo|Name|Id|Ref|Hall"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Hall h RIGHT JOIN Line l ON l.Hall = h.HallNo WHERE l.Id = 11")),
              QStringLiteral("NULL|NULL|11|2|101"));
}

// A LEFT JOIN whose right side is a RIGHT JOIN of two tables (A LEFT JOIN B RIGHT JOIN X ON c1
// ON c2) is written as two LEFT JOINs in turn when c2 does not read B and c1 is equalities of
// which one reads X, so that the library need not fill a table of the nested join; any other
// ON keeps the nested join. The rows are the nested join's either way.
TEST_F(TsqlConstructsTest, ALeftJoinOfATurnedRightJoinKeepsTheNestedJoinsRows)
{
    S->Execute(QStringLiteral("CREATE TABLE Todo (Id INT PRIMARY KEY, Hotel VARCHAR(10))"));
    S->Execute(QStringLiteral("CREATE TABLE Link (Todo INT, Ref INT)"));
    S->Execute(QStringLiteral("CREATE TABLE Booking (Ref INT PRIMARY KEY, Hotel VARCHAR(10))"));
    S->Execute(QStringLiteral("INSERT INTO Todo VALUES (1, 'Oslo'), (2, 'Bergen'), (3, 'Oslo')"));
    S->Execute(QStringLiteral("INSERT INTO Link VALUES (1, 10), (1, 11), (2, 12)"));
    S->Execute(QStringLiteral("INSERT INTO Booking VALUES (10, 'Oslo'), (12, 'Bergen'), (13, 'Oslo')"));
    struct TCase {
        const char* Sql;
        const char* Rows;
        bool InTurn;   // the translation writes the two LEFT JOINs in turn
    } const cases[] = {
        // a to-do without a link, and a link without its booking
        {"SELECT t.Id, x.Ref, b.Hotel FROM Todo t LEFT JOIN Booking b RIGHT JOIN Link x ON b.Ref = x.Ref ON x.Todo = t.Id "
         "ORDER BY t.Id, x.Ref",
         "1|10|Oslo;1|11|NULL;2|12|Bergen;3|NULL|NULL", true},
        // as the to-do lists write it, with hints, OUTER and a WHERE that takes the booking inner
        {"SELECT t.Id, x.Ref, b.Hotel FROM Todo t LEFT OUTER JOIN Booking b WITH (NOLOCK) RIGHT OUTER JOIN Link x WITH (NOLOCK) "
         "ON b.Ref = x.Ref AND b.Ref = x.Ref ON t.Id = x.Todo WHERE b.Hotel IN ('Oslo') ORDER BY t.Id",
         "1|10|Oslo", true},
        // the outer ON reads the booking: only a link with a booking of the to-do's hotel
        {"SELECT t.Id, x.Ref, b.Hotel FROM Todo t LEFT JOIN Booking b RIGHT JOIN Link x ON b.Ref = x.Ref "
         "ON x.Todo = t.Id AND b.Hotel = t.Hotel ORDER BY t.Id, x.Ref",
         "1|10|Oslo;2|12|Bergen;3|NULL|NULL", false},
        // the inner ON does not read the link: every link with each booking of Oslo, and a
        // to-do without a link none
        {"SELECT t.Id, x.Ref, b.Ref FROM Todo t LEFT JOIN Booking b RIGHT JOIN Link x ON b.Hotel = 'Oslo' ON x.Todo = t.Id "
         "ORDER BY t.Id, x.Ref, b.Ref",
         "1|10|10;1|10|13;1|11|10;1|11|13;2|12|10;2|12|13;3|NULL|NULL", false},
        {"SELECT t.Id, x.Ref, b.Ref FROM Todo t LEFT JOIN Booking b RIGHT JOIN Link x ON b.Ref = b.Ref ON x.Todo = t.Id "
         "ORDER BY t.Id, x.Ref, b.Ref",
         "1|10|10;1|10|12;1|10|13;1|11|10;1|11|12;1|11|13;2|12|10;2|12|12;2|12|13;3|NULL|NULL", false},
        // an OR in the inner ON
        {"SELECT t.Id, x.Ref FROM Todo t LEFT JOIN Booking b RIGHT JOIN Link x ON b.Ref = x.Ref OR b.Ref = x.Todo "
         "ON x.Todo = t.Id ORDER BY t.Id, x.Ref",
         "1|10;1|11;2|12;3|NULL", false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Rows(QString::fromUtf8(c.Sql)), QString::fromUtf8(c.Rows)) << c.Sql;
        const QString text = TsqlBatchText(*TsqlTranslate(QString::fromUtf8(c.Sql)));
        EXPECT_EQ(!text.contains(QStringLiteral("LEFT JOIN (")), c.InTurn) << text.toStdString();
    }
}

// A WHERE that starts with an IN on a LEFT JOIN's right side rejects that side's nulls: the
// translation joins it inner so that the library may drive the join from the IN list, and
// the rows stay those of the LEFT JOIN. An OR outside parentheses, NOT IN, a LEFT JOIN in
// parentheses or a qualifier of the left side keep the LEFT JOIN.
TEST_F(TsqlConstructsTest, ALeftJoinWhoseRightSideTheWhereTakesByInListKeepsItsRows)
{
    S->Execute(QStringLiteral("CREATE TABLE Booking (Ref INT PRIMARY KEY, Hotel VARCHAR(10))"));
    S->Execute(QStringLiteral("CREATE TABLE Line (Id INT PRIMARY KEY, Ref INT)"));
    S->Execute(QStringLiteral("INSERT INTO Booking VALUES (1, 'Oslo'), (2, 'Bergen'), (3, 'Oslo')"));
    S->Execute(QStringLiteral("INSERT INTO Line VALUES (10, 1), (11, 2), (12, 4), (13, 3), (14, NULL)"));
    struct TCase {
        const char* Sql;
        const char* Rows;
        bool Inner;   // the translation joins Booking inner
    } const cases[] = {
        {"SELECT l.Id, b.Hotel FROM Line l LEFT JOIN Booking b ON b.Ref = l.Ref WHERE b.Ref IN (1, 3) ORDER BY l.Id", "10|Oslo;13|Oslo", true},
        {"SELECT l.Id FROM Line l LEFT OUTER JOIN Booking b WITH (NOLOCK) ON b.Ref = l.Ref "
         "WHERE b.Ref IN (SELECT Ref FROM Booking WHERE Hotel = 'Oslo') AND (l.Id = 13 OR l.Id = 14) ORDER BY l.Id", "13", true},
        {"SELECT l.Id FROM Line l LEFT JOIN Booking ON Booking.Ref = l.Ref WHERE Booking.Ref IN (2) AND l.Id > 10 ORDER BY l.Id", "11", true},
        {"SELECT l.Id FROM Line l LEFT JOIN Booking b ON b.Ref = l.Ref WHERE b.Ref IN (1) OR l.Id = 12 ORDER BY l.Id", "10;12", false},
        {"SELECT l.Id FROM Line l LEFT JOIN Booking b ON b.Ref = l.Ref WHERE b.Ref NOT IN (SELECT Ref FROM Booking WHERE 1 = 0) ORDER BY l.Id",
         "10;11;12;13;14", false},   // NULL NOT IN (nothing) holds
        {"SELECT l.Id FROM Line l LEFT JOIN Booking b ON b.Ref = l.Ref WHERE l.Ref IN (4) ORDER BY l.Id", "12", false},
        {"SELECT l.Id FROM Line l LEFT JOIN Booking b ON b.Ref = l.Ref WHERE b.Hotel IS NULL OR b.Ref IN (3) ORDER BY l.Id", "12;13;14", false},
        // in a sub-select, its own LEFT JOIN only
        {"SELECT b0.Ref, (SELECT COUNT(*) FROM Line l LEFT JOIN Booking b ON b.Ref = l.Ref WHERE b.Ref IN (1, 2, 3) AND b.Hotel = b0.Hotel) "
         "FROM Booking b0 ORDER BY b0.Ref", "1|2;2|1;3|2", true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Rows(QString::fromUtf8(c.Sql)), QString::fromUtf8(c.Rows)) << c.Sql;
        const QString text = TsqlBatchText(*TsqlTranslate(QString::fromUtf8(c.Sql)));
        EXPECT_EQ(!text.contains(QStringLiteral("LEFT JOIN Booking")), c.Inner) << text.toStdString();
    }
}

TEST_F(TsqlConstructsTest, DistinctSelectsKeepTheirOrderTheirColumnsAndTheirTexts)
{
    S->Execute(QStringLiteral("CREATE TABLE Booking (Ref INT PRIMARY KEY, Hotel VARCHAR(10), Status INT)"));
    S->Execute(QStringLiteral("CREATE TABLE Line (Id INT PRIMARY KEY, Ref INT, Hall INT)"));
    S->Execute(QStringLiteral("INSERT INTO Booking VALUES (1, 'Oslo', 1), (2, 'oslo', 9), (3, 'Bergen', 2)"));
    S->Execute(QStringLiteral("INSERT INTO Line VALUES (10, 1, 100), (11, 2, 101), (12, 1, 100), (13, 3, NULL), (14, 2, 100)"));
    struct TCase {
        const char* Sql;
        const char* Columns;
        const char* Rows;
    } const cases[] = {
        // sorted by a column of the list, qualified in another case than the list writes it
        {"SELECT DISTINCT b.Ref, l.Hall, b.Hotel FROM Booking b JOIN Line l ON l.Ref = b.Ref ORDER BY B.Ref DESC, l.Hall",
         "Ref|Hall|Hotel", "3|NULL|Bergen;2|100|oslo;2|101|oslo;1|100|Oslo"},
        // sorted by a named column, with a correlated sub-select in the list
        {"SELECT DISTINCT b.Ref AS Booking, (SELECT COUNT(*) FROM Line x WHERE x.Ref = b.Ref) AS Lines FROM Booking b "
         "JOIN Line l ON l.Ref = b.Ref ORDER BY b.Ref",
         "Booking|Lines", "1|2;2|2;3|1"},
        // a text sorted by its collation, without regard to case
        {"SELECT DISTINCT b.Hotel, b.Status FROM Booking b WHERE b.Ref <> 2 ORDER BY b.Hotel DESC", "Hotel|Status", "Oslo|1;Bergen|2"},
        // TOP keeps the first rows of the order
        {"SELECT DISTINCT TOP 2 l.Ref FROM Line l ORDER BY l.Ref DESC", "Ref", "3;2"},
        // two columns of one name
        {"SELECT DISTINCT b.Ref, l.Ref FROM Booking b JOIN Line l ON l.Ref = b.Ref ORDER BY b.Ref", "Ref|Ref", "1|1;2|2;3|3"},
        // paged
        {"SELECT DISTINCT l.Hall FROM Line l ORDER BY l.Hall OFFSET 1 ROWS FETCH NEXT 1 ROWS ONLY", "Hall", "100"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Columns(QString::fromUtf8(c.Sql)), QString::fromUtf8(c.Columns)) << c.Sql;
        EXPECT_EQ(Rows(QString::fromUtf8(c.Sql)), QString::fromUtf8(c.Rows)) << c.Sql;
    }
    // The columns keep the kinds their tables declare.
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT DISTINCT b.Ref, b.Hotel FROM Booking b ORDER BY b.Ref"));
    ASSERT_EQ(rs.Columns.size(), 2);
    EXPECT_EQ(rs.Columns[0].DataType, TDbDataType::dtInteger);
    EXPECT_EQ(rs.Columns[1].DataType, TDbDataType::dtString);
}

TEST_F(TsqlConstructsTest, SelectIntoKeepsTheColumnsTypesAndTheDatabasesComparison)
{
    S->Execute(QStringLiteral("SELECT Hotel, Sold, Price * 2 AS Twice INTO #Copy FROM Sales"));
    const TDbResultSet rs = S->Query(QStringLiteral("SELECT Hotel, Sold, Twice FROM #Copy WHERE Hotel = 'OSLO ' ORDER BY Sold"));
    ASSERT_EQ(rs.RowCount(), 3);
    EXPECT_EQ(rs.Columns[1].DataType, TDbDataType::dtDateTime);
    EXPECT_EQ(rs.Value(0, 1).DataType(), TDbDataType::dtDateTime);
    EXPECT_EQ(rs.Value(0, 2).AsFloat(), 200.0);
    EXPECT_EQ(Error(QStringLiteral("SELECT COUNT(*) INTO #Nameless FROM Sales")).left(4), QStringLiteral("1038"));
}

TEST_F(TsqlConstructsTest, ViewsAreTranslatedSelectsWithCaseAndColumnLists)
{
    S->Execute(QStringLiteral("CREATE VIEW HotelSales AS SELECT Hotel, CASE WHEN RoomType = 1 THEN 'single' ELSE 'other' END AS Kind, "
                              "ISNULL(Price, 0) AS Price FROM Sales WITH (NOLOCK)"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Kind, SUM(Price) FROM HotelSales WITH (NOLOCK) WHERE Hotel = 'OSLO ' GROUP BY Kind ORDER BY Kind")),
              QStringLiteral("other|50;single|120"));
    S->Execute(QStringLiteral("CREATE VIEW [Hotel Types] (Name, Type) AS SELECT Hotel, RoomType FROM Sales"));
    EXPECT_EQ(Columns(QStringLiteral("SELECT * FROM [Hotel Types]")), QStringLiteral("Name|Type"));
}

TEST_F(TsqlConstructsTest, LinkedServersAreNotDefined)
{
    EXPECT_EQ(Rows(QStringLiteral("IF NOT EXISTS (SELECT * FROM sys.servers WHERE name = 'ROUTING') SELECT 'not defined' ELSE SELECT 'defined'")),
              QStringLiteral("not defined"));
    EXPECT_EQ(Error(QStringLiteral("SELECT PD.HotelCode FROM [ROUTING].MAROLIND_VelkadoDirect.dbo.RoutingInfo PD")).left(47),
              QStringLiteral("7202: Could not find server 'ROUTING' in sys.se"));
}

}   // namespace
