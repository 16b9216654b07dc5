// The program's longest statements, run as the program builds them: plans that pivot in
// the database (rooms against periods, allotments per day, rates per room type), collect
// their pivot columns with FOR XML PATH, run dynamic SQL over temporary tables, and a bill
// specification that walks cursors. Each is checked against the rows the server returns.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/TsqlTranslator.h"
#include "Platform/rtl/DateTime.h"
#include "tests/support/DbResultText.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

QString Rendered(const TDbResultSet& rs)
{
    return DbRowTexts(rs).join(u';');
}

// TDateTime day numbers of March 2026, as the results show date-times.
constexpr int March1 = 46082;

class TsqlPlanCorpusTest : public ::testing::Test {
protected:
    std::unique_ptr<TDbEngine> Engine;
    std::unique_ptr<TDbSession> S;

    void SetUp() override
    {
        // The database's DateRange(start, end, kind): one row per day of the period.
        DbRegisterTableFunction({QStringLiteral("DateRange"),
                                 {QStringLiteral("StartDate"), QStringLiteral("EndDate"), QStringLiteral("Kind")},
                                 {QStringLiteral("IndividualDate DATETIME")},
                                 [](const QList<TDbValue>& args) {
                                     QList<QList<TDbValue>> rows;
                                     const QDate end = QDate::fromString(args[1].AsString(), Qt::ISODate);
                                     for (QDate d = QDate::fromString(args[0].AsString(), Qt::ISODate); d.isValid() && d <= end; d = d.addDays(1))
                                         rows.append({TDbValue(DateTimeFromQDate(d))});
                                     return rows;
                                 }});
        Engine = std::make_unique<TDbEngine>(QStringLiteral(":memory:"));
        S = Engine->CreateSession();
    }

    void Run(const char* script)
    {
        for (const QString& batch : TsqlSplitScript(QString::fromUtf8(script)))
            S->Execute(batch);
    }
};

const char* const RoomsFixture = R"(
CREATE TABLE Customer (CustomerNumber INT PRIMARY KEY, HotelNumber INT)
CREATE TABLE RoomTypes (RoomTypeNumber INT PRIMARY KEY, HotelNumber INT, Type VARCHAR(10))
CREATE TABLE Rooms (RoomNumber INT PRIMARY KEY, Number INT, RoomTypeNumber INT, HotelNumber INT)
CREATE TABLE ReservationRoomline (LINENUMBER INT PRIMARY KEY, RoomNumber INT, BookedTypeNumber INT, NumberOfRooms SMALLINT,
  ArrivalDate VARCHAR(8), DepartureDate VARCHAR(8))
CREATE TABLE ReservationRoomLineXTab (LINENUMBER INT, ReferenceNumber INT, GuestNumber SMALLINT)
CREATE TABLE Reservations (ReferenceNumber INT, GuestNumber SMALLINT, Status INT)
CREATE TABLE ReservationMain (REFERENCENUMBER INT, AllotmentNumber INT)
CREATE TABLE Allotments (AllotmentNumber INT, Name VARCHAR(50))
CREATE TABLE AllotmentHotelXTAB (AllotmentNumber INT, HotelCustomerNumber INT)
CREATE TABLE AllotmentLines (AllotmentNumber INT, RoomTypeNumber INT, DateStamp VARCHAR(8), InitialCount SMALLINT, TotalChange INT)
CREATE TABLE RoomBookingStatusYield (DateStamp DATETIME, HotelNumber INT, SalesNote NVARCHAR(MAX))
CREATE TABLE AllotmentHotelNote (DateStamp DATETIME, FK_AllotmentNumber INT, FK_HotelCustomerNumber INT, Note NVARCHAR(MAX))
GO
INSERT INTO Customer VALUES (10, 1)
INSERT INTO RoomTypes VALUES (1, 1, 'DBL'), (2, 1, 'SGL'), (3, 2, 'OTHER')
INSERT INTO Rooms VALUES (100, 101, 1, 1), (200, 201, 2, 1), (300, 202, 2, 1)
INSERT INTO ReservationRoomline VALUES (1, 100, 1, 1, '20260301', '20260303'), (2, 0, 2, 2, '20260301', '20260302'),
  (3, 200, 1, 1, '20260305', '20260306'), (4, 200, 2, 1, '20260302', '20260304')
INSERT INTO ReservationRoomLineXTab VALUES (1, 500, 1), (1, 500, 2), (2, 501, 1), (3, 502, 1), (4, 503, 1), (4, 504, 1)
INSERT INTO Reservations VALUES (500, 1, 2), (500, 2, 2), (501, 1, 1), (502, 1, 1), (503, 1, 5), (504, 1, 6)
INSERT INTO ReservationMain VALUES (500, 7), (501, 7), (502, 7)
INSERT INTO Allotments VALUES (7, 'Spring')
INSERT INTO AllotmentHotelXTAB VALUES (7, 10)
INSERT INTO AllotmentLines VALUES (7, 1, '20260301', 5, 0), (7, 1, '20260302', 5, -1), (7, 2, '20260301', 2, 1)
INSERT INTO RoomBookingStatusYield VALUES ('20260302', 1, 'busy')
INSERT INTO AllotmentHotelNote VALUES ('20260303', 7, 10, 'check')
)";

// TRoomFX.SelectForLongstay: the key column per frequency and the expression of its value.
QString LongstayText(const QString& key, const QString& keyValue)
{
    QStringList lines{
        "DECLARE @cols AS NVARCHAR(MAX)", "DECLARE  @query  AS NVARCHAR(MAX)", "DECLARE @EndDate DateTime = :EndDate",
        "DECLARE @TmpDate DateTime = :StartDate", "DECLARE @Dates TABLE", "(", "CurrentDate datetime PRIMARY KEY,",
        "CurrentDateStr VARCHAR(8),", key + " VARCHAR(20)", ")", "WHILE @TmpDate <= @EndDate", "BEGIN", "INSERT INTO @Dates",
        "VALUES (@TmpDate,", "convert(VARCHAR(20), @TmpDate, 112),", keyValue, ")", "SET @TmpDate = DATEADD(day, 1, @TmpDate)",
        "END;", "WITH t1 AS", "(SELECT CurrentDate,", QStringLiteral("QUOTENAME(%1) AS FieldName,").arg(key),
        QStringLiteral("ROW_NUMBER() OVER(PARTITION BY %1 ORDER BY CurrentDate ASC) as RowNo").arg(key), "FROM @Dates)",
        "Select @cols =  STUFF((SELECT ',' + FieldName", "From  T1", "WHERE RowNo = 1", "ORDER BY CurrentDate",
        "FOR XML PATH(''), TYPE", ").value('.', 'NVARCHAR(MAX)'", "), 1, 1, '')",
        QStringLiteral("SELECT RoomNumber,  Referencenumber, guestnumber,%1, count(*) Roomcount").arg(key), "INTO #TEMP", "FROM (",
        "SELECT rl.RoomNumber,", "rlx.ReferenceNumber, rlx.GuestNUmber,", key + ",",
        QStringLiteral("ROW_NUMBER() OVER(PARTITION BY RoomNumber, r.ReferenceNumber, r.GuestNumber, %1").arg(key),
        QStringLiteral("ORDER BY RoomNumber, r.ReferenceNumber, r.GuestNumber, %1 ASC) as RowNo").arg(key),
        "FROM RESERVATIONROOMLINE rl (NOLOCK)", "INNER JOIN RESERVATIONROOMLINEXTAB rlx (NOLOCK) On rlx.LINENUMBER = rl.LINENUMBER",
        "INNER JOIN RESERVATIONS r (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber AND Status < 6",
        "INNER JOIN @Dates D ON CurrentDateStr >= rl.ArrivalDate AND CurrentDateStr < rl.DepartureDate", "WHERE rl.RoomNumber > 0) a",
        "WHERE RowNo = 1", QStringLiteral("GROUP BY RoomNumber,  Referencenumber, guestnumber,%1").arg(key),
        QStringLiteral("SELECT RoomNumber, %1, ").arg(key),
        "Sum(RoomCount) SumCount, MIN(CONCAT(ReferenceNumber, '/', GuestNumber)) AS RefNo", "INTO #T1", "FROM #TEMP",
        QStringLiteral("GROUP BY RoomNumber, %1").arg(key), QStringLiteral("SELECT RoomNumber, %1,").arg(key),
        "CASE WHEN SumCount = 1 THEN RefNo ELSE CAST(SumCount AS VARCHAR) END AS Content", "INTO #T2", "FROM #T1",
        "SET @query = 'select ro.RoomNumber, number, ro.RoomTypeNumber, Type, ' + @cols + '",
        QStringLiteral("from (SELECT RoomNumber, %1, Content ").arg(key), "FROM #T2) AS Src", "pivot", "(", " min(Content)",
        QStringLiteral("for %1 in (' + @cols + ')").arg(key), ") p", "RIGHT OUTER JOIN Rooms ro (NOLOCK) ON p.RoomNumber = ro.RoomNumber",
        "INNER JOIN RoomTypes rt (NOLOCK) ON ro.RoomTypeNumber = rt.RoomTypeNumber", "order by number'", "EXECUTE(@query)",
        "DROP TABLE #temp", "DROP TABLE #T1", "DROP TABLE #T2"};
    return lines.join(u'\n');
}

TEST_F(TsqlPlanCorpusTest, LongstayPlanPivotsRoomsAgainstDaysAndWeeks)
{
    Run(RoomsFixture);
    const TDbParams period{{QStringLiteral("StartDate"), TDbValue(TDateTime(March1))},
                           {QStringLiteral("EndDate"), TDbValue(TDateTime(March1 + 2))}};
    // One column per day, keyed "D" + year, day, month; a room held by one guest shows the
    // reservation and guest, one held by two the count.
    TDbResultSet rs = S->Query(LongstayText(QStringLiteral("CurrentDateView"), QStringLiteral("'D' + FORMAT(@TmpDate, 'yyyy-dd-MM')")), period);
    EXPECT_EQ(DbColumnNames(rs).toStdString(), "RoomNumber|number|RoomTypeNumber|Type|D2026-01-03|D2026-02-03|D2026-03-03");
    EXPECT_EQ(Rendered(rs).toStdString(), "100|101|1|DBL|2|2|NULL;200|201|2|SGL|NULL|503/1|503/1;300|202|2|SGL|NULL|NULL|NULL");
    // Weeks: the ISO week-numbering year and week.
    rs = S->Query(LongstayText(QStringLiteral("WeekNo"),
                               QStringLiteral("'D' + CAST(DATEPART(year, DATEADD(day, 26 - DATEPART(isoww, @TmpDate), @TmpDate)) AS VARCHAR(4)) + '-' + "
                                              "RIGHT('0' + CAST(DATEPART(isoww, @TmpDate) AS VARCHAR(2)), 2)")),
                  period);
    EXPECT_EQ(DbColumnNames(rs).toStdString(), "RoomNumber|number|RoomTypeNumber|Type|D2026-09|D2026-10");
    EXPECT_EQ(Rendered(rs).toStdString(), "100|101|1|DBL|2|2;200|201|2|SGL|NULL|503/1;300|202|2|SGL|NULL|NULL");
}

TEST_F(TsqlPlanCorpusTest, AllotmentGridPivotsFreeSoldAndTotalPerRoomTypeAndDay)
{
    Run(RoomsFixture);
    // TAllotmentLineMX.SelectForManagement for one hotel (customer 10), allotment 7, 1 to 3 March.
    const QStringList lines{
        "DECLARE @HotelNumber INT", "SELECT @HotelNumber = HotelNumber FROM Customer (NOLOCK)", "WHERE CustomerNumber = 10",
        "DECLARE @columns NVARCHAR(MAX), @sql NVARCHAR(MAX),@ViewColumns NVARCHAR(MAX)", "SET @columns = N''",
        "SELECT @columns+=N', RTT' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ',' + 'RTF' + CAST([RoomtypeNumber] AS VARCHAR(5)) + "
        "',' + 'RTS' + CAST([RoomtypeNumber] AS VARCHAR(5))",
        "FROM", "(", "SELECT RoomTypeNumber", "FROM ROOMTYPES (NOLOCK) p", "WHERE HotelNumber = @HotelNumber", ") AS x",
        "SET @ViewColumns = N''",
        "SELECT @ViewColumns+=N', ISNULL(RTT' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ', 0) AS RTT' + CAST([RoomtypeNumber] AS VARCHAR(5))+",
        "', ISNULL(RTF' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ',0) AS RTF' + CAST([RoomtypeNumber] AS VARCHAR(5)) +",
        "', ISNULL(RTS' + CAST([RoomtypeNumber] AS VARCHAR(5)) + ',0) AS RTS' + CAST([RoomtypeNumber] AS VARCHAR(5))", "FROM", "(",
        "SELECT RoomTypeNumber", "FROM ROOMTYPES (NOLOCK)", "WHERE HotelNumber = @HotelNumber", ") AS x2", "SET DATEFIRST 1",
        "SELECT DISTINCT", "CASE WHEN ISNULL(RL.RoomNumber, 0) > 0", "THEN Rooms.RoomTypeNumber", "ELSE rl.BookedTypeNumber",
        "END AS RoomType,", "NumberOfRooms, RL.ArrivalDate, RL.DepartureDate, RL.LineNumber", "INTO #Sold",
        "FROM dbo.ReservationRoomLine RL WITH (NOLOCK)",
        "INNER JOIN dbo.ReservationRoomLineXTab RLX WITH (NOLOCK) ON  RL.LineNumber=RLX.LineNumber AND Rlx.ReferenceNumber > 0",
        "AND RL.DepartureDate > '20260301' AND RL.ArrivalDate <= '20260303'",
        "INNER JOIN dbo.Reservations R (NOLOCK) ON R.ReferenceNumber=RLX.ReferenceNumber AND R.GuestNumber=RLX.GuestNumber AND R.Status<=6",
        "INNER JOIN dbo.ReservationMain RM WITH (NOLOCK) ON RM.ReferenceNumber=R.ReferenceNumber AND RM.AllotmentNumber=7",
        "LEFT OUTER JOIN dbo.Rooms WITH (NOLOCK) ON Rooms.RoomNumber=RL.RoomNumber",
        "SELECT al.DateStamp,  rt.roomtypenumber,", "al.InitialCount + al.TotalChange as [totalallotments],",
        "(al.InitialCount + al.TotalChange) -", "(SELECT ISNULL(SUM(NumberOfRooms), 0) FROM #Sold s",
        "WHERE s.DepartureDate > al.DateStamp AND s.ArrivalDate <= al.datestamp", "AND s.RoomType = al.RoomTypeNumber )",
        "AS [FreeAllotments],", "(SELECT ISNULL(SUM(NumberOfRooms), 0) FROM #Sold s",
        "WHERE s.DepartureDate > al.DateStamp AND s.ArrivalDate <= al.datestamp", "AND s.RoomType = al.RoomTypeNumber )",
        "AS SoldAllotments", "INTO #TEMP", "FROM allotments a (NOLOCK)",
        "INNER JOIN AllotmentHotelXTAB ahx (NOLOCK) ON a.AllotmentNumber = ahx.AllotmentNumber AND a.AllotmentNumber = 7",
        "AND ahx.HotelCustomerNumber = 10", "INNER JOIN customer C (NOLOCK) ON ahx.HotelCustomerNumber = c.CustomerNumber",
        "INNER JOIN AllotMentLines al (NOLOCK) ON a.AllotmentNumber = al.AllotmentNumber AND al.DateStamp >= '20260301' AND "
        "al.DateStamp <= '20260303'",
        "INNER JOIN Roomtypes rt (NOLOCK) ON al.RoomTypeNumber = rt.RoomTypeNumber AND rt.HotelNumber = c.HotelNumber",
        "SET @sql = N'SELECT DatePart(dw,dtRange.IndividualDate) AS DayNo, DateName(dw,dtRange.IndividualDate) AS WeekDay,",
        "DATEPart(isoww, dtRange.IndividualDate) AS WeekNo, dtRange.IndividualDate AS DateStamp, ",
        "CAST(0 AS BIT) AS Modified, CAST(0 AS INT) AS VacantRooms, CAST(0 AS INT) AS TotalFreeAllotments,",
        "rsby.SalesNote AS Note, rsby.SalesNote AS FieldNote ,", "ahn.Note AS HotelDateNote,", "CAST(0 AS INT) AS DayColor,",
        "'+STUFF(@ViewColumns, 1, 2, '')+' ", "FROM", "(Select datestamp, ",
        "col + CAST(ISNULL(roomtypenumber, 0) AS VARCHAR(5)) as new_col, value", "From #temp", "cross apply", "(", "VALUES",
        "(totalallotments, ''RTT'')," , "(FreeAllotments, ''RTF'')," , "(SoldAllotments, ''RTS'')", ") c (value, col)",
        ") as src", "PIVOT (SUM(value) FOR New_col in", "('+STUFF(@columns, 1, 2, '')+')) AS p",
        "right outer join dbo.DateRange(''2026-03-01'',''2026-03-03'', 0) as dtRange ON p.DateStamp = dtRange.IndividualDate",
        "Left outer join RoomBookingStatusYield (NOLOCK) rsby ON dtRange.IndividualDate = rsby.DateStamp AND rsby.HotelNumber = "
        "(SELECT HotelNumber FROM Customer (NOLOCK) WHERE CustomerNumber = 10)",
        "LEFT OUTER JOIN AllotmentHotelNote ahn (NOLOCK) ON ahn.DateStamp = dtRange.IndividualDate AND ahn.FK_AllotmentNumber = 7 "
        "AND FK_HotelCustomerNumber = 10",
        "ORDER BY IndividualDate'", "EXEC(@sql)", "drop table #temp", "drop table #Sold"};
    const TDbResultSet rs = S->Query(lines.join(u'\n'));
    EXPECT_EQ(DbColumnNames(rs).toStdString(), "DayNo|WeekDay|WeekNo|DateStamp|Modified|VacantRooms|TotalFreeAllotments|Note|FieldNote|"
                                       "HotelDateNote|DayColor|RTT1|RTF1|RTS1|RTT2|RTF2|RTS2");
    // Weeks begin on Monday (SET DATEFIRST 1): 1 March 2026 is a Sunday, day 7. A room line
    // counts once, with its room's type or its booked type.
    EXPECT_EQ(Rendered(rs).toStdString(), QStringLiteral("7|Sunday|9|%1|0|0|0|NULL|NULL|NULL|0|5|4|1|3|1|2;"
                                                         "1|Monday|10|%2|0|0|0|busy|busy|NULL|0|4|3|1|0|0|0;"
                                                         "2|Tuesday|10|%3|0|0|0|NULL|NULL|check|0|0|0|0|0|0|0")
                                              .arg(March1)
                                              .arg(March1 + 1)
                                              .arg(March1 + 2)
                                              .toStdString());
}

const char* const RatesFixture = R"(
CREATE TABLE Products (ProductNumber INT PRIMARY KEY, ProductName VARCHAR(50), Description VARCHAR(128), ProductDate VARCHAR(8),
  ProductEndDate VARCHAR(8), AddonType TINYINT, DayProduct BIT, MarkAsDeleted BIT, IsOwnerProduct BIT, ProductTypeNumber INT,
  ProductSubTypeNumber INT, PensionTypeNumber INT, FKRateLevelId INT, MinimumDays INT, MaximumDays INT, ChangeOfBedSheets SMALLINT,
  ArrivalMonday BIT, ArrivalTuesday BIT, ArrivalWednesday BIT, ArrivalThursday BIT, ArrivalFriday BIT, ArrivalSaturday BIT, ArrivalSunday BIT)
CREATE TABLE ProductPrice (ProductNumber INT, RoomtypeNumber INT, DateStamp VARCHAR(8), AdultPrice2 NUMERIC, AdultArrivalAddon NUMERIC,
  AdultDepartureAddon NUMERIC, AdultStayAddon NUMERIC)
CREATE TABLE ProductColorXTAB (ProductNumber INT, ColorID INT)
CREATE TABLE OnlineBookTypeProductXTab (ProductNumber INT, OnlineBookTypeNumber INT)
CREATE TABLE ProductTypes (ProductTypeNumber INT, Text VARCHAR(30))
CREATE TABLE ProductSubTypes (ProductSubTypeNumber INT, Text VARCHAR(30))
CREATE TABLE PensionTypes (PensionTypeNumber INT, Text VARCHAR(30))
CREATE TABLE RateLevel (RateLevelId INT, Name VARCHAR(30))
CREATE TABLE ProductExtended (FK_ProductNumber INT, FK_SplitBillNumber INT)
CREATE TABLE SplitBill (SplitBillNumber INT, Name VARCHAR(30))
CREATE TABLE ProductTemplateXtab (FK_ProductNumber INT, FK_TemplateNumber INT)
CREATE TABLE Templates (TemplateNumber INT, Name VARCHAR(30))
GO
INSERT INTO Products VALUES (1, 'Weekend', 'Two nights', '20260101', '20261231', 0, 0, 0, 0, 1, NULL, 2, NULL, 2, 7, 0, 1, 0, 0, 0, 1, 0, 0)
INSERT INTO Products VALUES (2, 'Short', NULL, '20260301', '20260331', 1, 0, NULL, 0, 1, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0)
INSERT INTO Products VALUES (3, 'Gone', NULL, '20260101', '20261231', 0, 0, 1, 0, 1, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0)
INSERT INTO ProductPrice VALUES (1, 5, '20260310', 1000, 10, 5, 20), (1, 5, '20260311', 1000, 10, 5, 20), (1, 5, '20260312', 1000, 10, 5, 20),
  (1, 6, '20260310', 800, 10, 5, 20), (1, 6, '20260311', 800, 10, 5, 20), (1, 6, '20260312', 800, 10, 5, 20),
  (2, 5, '20260310', 500, 10, 5, 20), (2, 5, '20260311', 500, 10, 5, 20), (2, 5, '20260312', 500, 10, 5, 20),
  (3, 5, '20260310', 1, 1, 1, 1)
INSERT INTO ProductColorXTAB VALUES (1, 1), (2, 1), (2, 2)
INSERT INTO OnlineBookTypeProductXTab VALUES (2, 4)
INSERT INTO ProductTypes VALUES (1, 'Stay')
INSERT INTO PensionTypes VALUES (2, 'Half board')
)";

TEST_F(TsqlPlanCorpusTest, RatesPlanPivotsThePeriodsPricesPerRoomTypeAndMarksDayColours)
{
    Run(RatesFixture);
    // TProductFX.SelectForRatesPlan, overnight form for two adults from 10 to 12 March,
    // room types 5 and 6, day colours 1 and 2: the select text (outermost opening first),
    // then the where lines (level 1's where, then the closings from the innermost out).
    const QStringList lines{
        // outermost
        "SELECT DISTINCT je.*,", "CASE", "    WHEN obt.OnlineBookTypeNumber IS NULL THEN CAST(0 AS BIT)", "    ELSE CAST(1 AS BIT)",
        "END AS IsOnlineProduct,", "prt.Text AS ProductType,", "pst.Text AS ProductSubType,", "pet.Text AS PensionType,",
        "rl.Name AS RateLevel,", "sb.Name AS SplitBill,", "t.Name AS AutoConfirmation,", "0 AS MatchDayColor,", "p.MinimumDays,",
        "p.MaximumDays,", "p.ChangeOfBedSheets,", "p.ArrivalMonday,", "p.ArrivalTuesday,", "p.ArrivalWednesday,", "p.ArrivalThursday,",
        "p.ArrivalFriday,", "p.ArrivalSaturday,", "p.ArrivalSunday,", "CAST('' AS VARCHAR) AS ValidArrivalDays", "FROM (",
        // level 5: a mark per day colour
        "SELECT ProductNumber, ProductName, Description, ProductDate, ProductEndDate, DateStamp,", "[RT5], [RT6],",
        "pvc.[1] AS [C1], pvc.[2] AS [C2]", "FROM (", "SELECT jp.*, pc.ColorID, pc.ColorID AS ID", "FROM (",
        // level 3: a column per room type
        "SELECT ProductNumber, ProductName, Description, ProductDate, ProductEndDate, DateStamp, p.[5] AS [RT5], p.[6] AS [RT6]", "FROM (",
        // level 2: the sum per product
        "SELECT", "ProductNumber,", "ProductName,", "Description,", "ProductDate,", "ProductEndDate,",
        "CAST('20260310' AS DATE) AS DateStamp,", "AddonType,", "RoomtypeNumber,", "SUM(", "CASE", "    WHEN RoomtypePrice>0 THEN RoomtypePrice",
        "    ELSE NULL", "END", ")", "AS RoomtypePrice", "FROM (",
        // level 1: the prices per product and day
        "SELECT", "Products.ProductNumber,", "ProductName,", "Products.Description,", "CAST(ProductDate AS DATE) AS ProductDate,",
        "CAST(ProductEndDate AS DATE) AS ProductEndDate,", "AddonType,", "CAST(DateStamp AS DATE) AS DateStamp,",
        "ProductPrice.RoomtypeNumber,", "CASE", "    WHEN AddonType = 0 AND DateStamp = '20260310' THEN AdultPrice2+AdultArrivalAddon*2",
        "    WHEN AddonType = 0 AND DateStamp = '20260312' THEN AdultDepartureAddon*2", "    WHEN AddonType = 0 THEN AdultPrice2+AdultStayAddon*2",
        "    WHEN DateStamp = '20260310' THEN AdultPrice2+AdultArrivalAddon", "    WHEN DateStamp = '20260312' THEN AdultDepartureAddon",
        "    ELSE AdultPrice2+AdultStayAddon", "END", "AS RoomtypePrice", "FROM Products WITH (NOLOCK)",
        "INNER JOIN ProductPrice WITH (NOLOCK) ON ProductPrice.ProductNumber = Products.ProductNumber",
        // the where lines
        "WHERE ISNULL(Products.MarkAsDeleted,0)=0", "AND ISNULL(Products.IsOwnerProduct,0)=0", "AND DayProduct=0",
        "AND ProductDate <= '20260310'", "AND ProductEndDate >= '20260312'", "AND DateStamp >= '20260310'", "AND DateStamp <= '20260312'",
        ") AS j1", "GROUP BY", "ProductNumber,", "ProductName,", "Description,", "ProductDate,", "ProductEndDate,", "DateStamp,",
        "AddonType,", "RoomtypeNumber", ") AS j2", "PIVOT (SUM(RoomtypePrice) FOR RoomtypeNumber IN ([5], [6])) AS p", ") AS jp",
        "LEFT JOIN ProductColorXTAB pc (NOLOCK) on pc.ProductNumber = jp.ProductNumber", ") AS jc",
        "PIVOT (MAX(ID) FOR ColorID IN ([1], [2])) AS pvc", ") AS je", "LEFT JOIN Products p (NOLOCK) on p.ProductNumber = je.ProductNumber",
        "LEFT JOIN OnlineBookTypeProductXTab obt (NOLOCK) on obt.ProductNumber = je.ProductNumber",
        "LEFT JOIN ProductTypes prt (NOLOCK) on prt.ProductTypeNumber = p.ProductTypeNumber",
        "LEFT JOIN ProductSubTypes pst (NOLOCK) on pst.ProductSubTypeNumber = p.ProductSubTypeNumber",
        "LEFT JOIN PensionTypes pet (NOLOCK) on pet.PensionTypeNumber = p.PensionTypeNumber",
        "LEFT JOIN RateLevel rl (NOLOCK) on rl.RateLevelId = p.FKRateLevelId",
        "LEFT JOIN ProductExtended pe (NOLOCK) on pe.FK_ProductNumber = je.ProductNumber",
        "LEFT JOIN SplitBill sb (NOLOCK) on sb.SplitBillNumber = pe.FK_SplitBillNumber",
        "LEFT JOIN ProductTemplateXtab pt (NOLOCK) on pt.FK_ProductNumber = je.ProductNumber",
        "LEFT JOIN Templates t (NOLOCK) on t.TemplateNumber = pt.FK_TemplateNumber"};
    const TDbResultSet rs = S->Query(lines.join(u'\n'));
    EXPECT_EQ(DbColumnNames(rs).toStdString(), "ProductNumber|ProductName|Description|ProductDate|ProductEndDate|DateStamp|RT5|RT6|C1|C2|"
                                       "IsOnlineProduct|ProductType|ProductSubType|PensionType|RateLevel|SplitBill|AutoConfirmation|"
                                       "MatchDayColor|MinimumDays|MaximumDays|ChangeOfBedSheets|ArrivalMonday|ArrivalTuesday|"
                                       "ArrivalWednesday|ArrivalThursday|ArrivalFriday|ArrivalSaturday|ArrivalSunday|ValidArrivalDays");
    // Add-on type 0 prices each add-on for both adults: arrival 1000 + 2 * 10, a stay day
    // 1000 + 2 * 20, departure 2 * 5. Another add-on type counts each add-on once.
    const QString first = QStringLiteral("1|Weekend|Two nights|46023|46387|46091|2070|1670|1|NULL|0|Stay|NULL|Half board|NULL|NULL|NULL|0|2|7|0|1|0|0|0|1|0|0|");
    const QString second = QStringLiteral("2|Short|NULL|46082|46112|46091|1035|NULL|1|2|1|Stay|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|0|0|0|0|0|0|0|0|");
    QStringList rows = Rendered(rs).split(u';');
    rows.sort();
    EXPECT_EQ(rows.join(u';').toStdString(), (first + u';' + second).toStdString());
}

const char* const BillFixture = R"(
CREATE TABLE Transactions (TransactionNumber INT PRIMARY KEY, FolioNumber INT, GlobalTransactionNumber INT, WareNumber INT,
  AccountNumber INT, DateStamp DATETIME, Pieces SMALLINT, PriceOverwrite MONEY, Debit BIT, VatValue MONEY, TextOverwrite NVARCHAR(250),
  Note VARCHAR(50), MovedDeleted BIT, ShowOnBillFlag BIT)
CREATE TABLE Ware (WareNumber INT PRIMARY KEY, WareName VARCHAR(50), Type INT, WareGroupNumber INT, SortNumber INT)
CREATE TABLE WareGroups (WareGroupNumber INT PRIMARY KEY, SortNumber INT)
CREATE TABLE Accounts (AccountNumber INT PRIMARY KEY, AccountType SMALLINT, Balance SMALLINT)
CREATE TABLE TransactionTransactionXtab (Id INT, FK_TransactionNumber1 INT, FK_TransactionNumber2 INT)
CREATE TABLE Folios (FolioNumber INT PRIMARY KEY, Note NVARCHAR(MAX))
CREATE TABLE Invoice (PkInvoice INT PRIMARY KEY, ReceiptType SMALLINT, CancelDate DATETIME, Note NVARCHAR(MAX))
CREATE TABLE InvoiceTransactionXtab (FkInvoice INT, FkTransaction INT)
GO
INSERT INTO Ware VALUES (1, 'Room', 1, 1, 2), (40, 'Transfer', 4, 9, 1)
INSERT INTO WareGroups VALUES (1, 1), (9, 9)
INSERT INTO Accounts VALUES (100, 1, 1), (200, 2, 2), (500, 5, 0)
INSERT INTO Folios VALUES (1, 'Guest folio'), (2, 'From room 12')
INSERT INTO Transactions VALUES (5, 2, 900, 1, 100, '20260309 10:00', 1, 200, 0, 25, 'Room', NULL, 0, 1)
INSERT INTO Transactions VALUES (10, 1, 1000, 40, 500, '20260310 12:30', 1, 200, 1, 25, 'Transfer', NULL, 0, 1)
INSERT INTO Transactions VALUES (11, 1, 1000, 1, 100, '20260310 12:30', 1, 160, 0, 25, 'Room', 'own', 0, 0)
INSERT INTO Transactions VALUES (12, 1, 1000, 1, 200, '20260310 12:30', 1, 40, 0, 25, 'VAT', NULL, 0, 0)
INSERT INTO Transactions VALUES (13, 1, 1000, 40, 500, '20260310 12:30', 1, 99, 1, 25, 'Moved', NULL, 1, 1)
INSERT INTO TransactionTransactionXtab VALUES (1, 5, 10)
)";

// The columns every fetch of the transfer specification reads.
const char* const FetchInto = "FETCH NEXT FROM #TransCur INTO @DateStamp, @Pieces, @Price, @VatValue, @TextOverwrite, @Note, @GTN, "
                              "@WareNumber, @Transactionnumber, @ShowOnBillFlag, @WareName, @AccountType, @Balance, @Grp, @No";

TEST_F(TsqlPlanCorpusTest, TransferSpecificationWalksTwoCursorsIntoATemporaryTable)
{
    Run(BillFixture);
    // TTransactionFX.SelectForBillSpecTranfer, folio form.
    const QString fetch = QString::fromLatin1(FetchInto);
    const QString loop = QStringList{"OPEN #TransCur", fetch, "WHILE @@FETCH_STATUS = 0 -- safe", "BEGIN",
                                     "  INSERT INTO #TransferSpec VALUES (@DateStamp, @Pieces, @Price, @VatValue, @TextOverwrite, @Note, @GTN, "
                                     "@WareNumber, @Transactionnumber, @ShowOnBillFlag, @WareName, @AccountType, @Balance, @Grp, @No)",
                                     "  " + fetch, "END", "CLOSE #TransCur", "DEALLOCATE #TransCur"}
                             .join(u'\n');
    const QStringList lines{
        "/*TTransactionFX.SelectForBillSpecTransfer*/DECLARE @FolioNumber INT, @PkInvoice INT", "SET @FolioNumber = :FolioNumber",
        "SET @PkInvoice = :PkInvoice",
        "CREATE TABLE #TransferSpec(DateStamp Datetime not null, Pieces Integer not null, Price Money null, VatValue Money null, "
        "TextOverwrite NVarchar(250), Note NVarchar(250), GTN int not null, WareNumber int not null, Transactionnumber int not null, "
        "ShowOnBillFlag bit null, WareName NVarchar(250), AccountType int not null, Balance int not null, Grp int not null, No int not null)",
        "DECLARE @DateStamp Datetime, @Pieces Integer, @Price Money, @VatValue Money, @TextOverwrite NVarchar(250), @Note NVarchar(250), "
        "@GTN int, @WareNumber int, @Transactionnumber int, @ShowOnBillFlag bit, @WareName NVarchar(250), @AccountType int, @Balance int, "
        "@Grp int, @No int",
        "DECLARE #TransCur CURSOR FAST_FORWARD READ_ONLY FOR",
        "SELECT DISTINCT CONVERT(DateTime, CONVERT(NVARCHAR, TR.DateStamp, 112)) AS DateStamp",
        ", TR.Pieces AS Pieces, (TR.PriceOverwrite * (CASE TR.Debit WHEN 0 THEN 1 ELSE -1 END)) AS Price", ", TR.VatValue, TR.TextOverwrite",
        ", (SELECT TOP 1 ISNULL(I.Note, F.Note) FROM dbo.TransactionTransactionXtab TTX WITH (NOLOCK)",
        "  INNER JOIN dbo.Transactions STR WITH (NOLOCK) ON STR.TransactionNumber = TTX.FK_TransactionNumber1",
        "  INNER JOIN dbo.Folios F WITH (NOLOCK) ON F.FolioNumber = STR.FolioNumber",
        "  LEFT JOIN dbo.InvoiceTransactionXtab SITX WITH (NOLOCK) ON SITX.FkTransaction = STR.TransactionNumber",
        "  LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON I.PkInvoice = SITX.FkInvoice",
        "  WHERE TTX.FK_TransactionNumber2 = TR.TransactionNumber", "  ORDER BY PkInvoice DESC) AS Note",
        ", TR.GlobalTransactionnumber as GTN", ", TR.WareNumber, TR.TransactionNumber, TR.ShowOnBillFlag", ", WR.WareName, A.AccountType, A.Balance",
        ", WG.SortNumber AS Grp", ", WR.SortNumber AS No", "FROM dbo.Transactions TR WITH (NOLOCK)",
        "  INNER JOIN dbo.Ware WR ON WR.WareNumber = TR.WareNumber AND WR.Type = 4",
        "  INNER JOIN dbo.WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = WR.WareGroupNumber",
        "  INNER JOIN dbo.Accounts A WITH (NOLOCK) ON A.AccountNumber = TR.AccountNumber",
        "WHERE (@FolioNumber IS NULL or TR.FolioNumber = @FolioNumber) AND TR.TransactionNumber IN (", "  SELECT TransactionNumber",
        "  FROM dbo.Transactions T WITH (NOLOCK)", "  LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber",
        "  LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON I.PkInvoice = ITX.FkInvoice",
        "  WHERE T.FolioNumber = @FolioNumber AND (@PkInvoice = -1 OR (@PkInvoice = 0 AND ",
        "    (ITX.FkTransaction IS NULL OR I.ReceiptType = 0 OR NOT I.CancelDate IS NULL)) OR ITX.FkInvoice = @PkInvoice)", "  )",
        "  AND TR.MovedDeleted = 0 AND TR.ShowOnBillFlag = 1", loop, "DECLARE #TransCur CURSOR FAST_FORWARD READ_ONLY FOR",
        "SELECT DISTINCT CONVERT(DateTime, CONVERT(NVARCHAR, DTR.DateStamp, 112)) AS DateStamp",
        ", DTR.Pieces AS Pieces, (DTR.PriceOverwrite * (CASE DTR.Debit WHEN 0 THEN 1 ELSE -1 END)) AS Price",
        ", DTR.VatValue, DTR.TextOverwrite, DTR.Note", ", DTR.GlobalTransactionnumber as GTN",
        ", DTR.WareNumber, DTR.TransactionNumber, DTR.ShowOnBillFlag", ", DWR.WareName, A.AccountType, A.Balance", ", WG.SortNumber AS Grp",
        ", DWR.SortNumber AS No", "FROM dbo.Transactions DTR WITH (NOLOCK)",
        "  INNER JOIN dbo.Ware DWR ON DWR.WareNumber = DTR.WareNumber AND DWR.Type <> 4",
        "  INNER JOIN dbo.WareGroups WG WITH (NOLOCK) ON WG.WareGroupNumber = DWR.WareGroupNumber",
        "  INNER JOIN dbo.Accounts A WITH (NOLOCK) ON A.AccountNumber = DTR.AccountNumber",
        "WHERE (@FolioNumber IS NULL or DTR.Folionumber = @FolioNumber) AND DTR.GlobalTransactionNumber IN (SELECT TS.GTN FROM "
        "#TransferSpec TS WITH (NOLOCK))",
        loop, "SELECT * FROM #TransferSpec", "ORDER BY GTN, ShowOnBillFlag DESC, Transactionnumber",
        "DROP TABLE #TransferSpec"};
    const TDbParams folio{{QStringLiteral("FolioNumber"), TDbValue(1)}, {QStringLiteral("PkInvoice"), TDbValue(0)}};
    const TDbResultSet rs = S->Query(lines.join(u'\n'), folio);
    EXPECT_EQ(DbColumnNames(rs).toStdString(), "DateStamp|Pieces|Price|VatValue|TextOverwrite|Note|GTN|WareNumber|Transactionnumber|"
                                       "ShowOnBillFlag|WareName|AccountType|Balance|Grp|No");
    // The transfer line with the note of the folio it came from, then the lines behind it.
    EXPECT_EQ(Rendered(rs).toStdString(), "46091|1|-200|25|Transfer|From room 12|1000|40|10|1|Transfer|5|0|9|1;"
                                          "46091|1|160|25|Room|own|1000|1|11|0|Room|1|1|1|2;"
                                          "46091|1|40|25|VAT|NULL|1000|1|12|0|Room|2|2|1|2");
    // The batch leaves nothing behind: it runs again.
    EXPECT_EQ(Rendered(S->Query(lines.join(u'\n'), folio)), Rendered(rs));
}

}   // namespace
