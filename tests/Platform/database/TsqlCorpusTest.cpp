// The program's own statements, run through the translation on a small database and
// checked against the rows the suite's server returns for them.
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/TsqlTranslator.h"
#include "tests/support/DbResultText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The procedures and the function the corpus calls, registered before the first session.
void RegisterCorpusRoutines()
{
    // GetNextNumber as the number series call it: the next number is 100 plus the increase.
    DbRegisterProcedure(
        {QStringLiteral("GetNextNumber"),
         {DbIn(QStringLiteral("DBTableName"), TDbDataType::dtString), DbIn(QStringLiteral("Increase"), TDbDataType::dtInteger),
          DbOut(QStringLiteral("Identity"), TDbDataType::dtInteger),
          DbIn(QStringLiteral("HotelCustomerNumber"), TDbDataType::dtInteger, TDbValue(0)),
          DbIn(QStringLiteral("PkDepartment"), TDbDataType::dtInteger, TDbValue(0)),
          DbIn(QStringLiteral("ChangeDate"), TDbDataType::dtDateTime, TDbValue())},
         [](TDbCallContext& ctx) { ctx.SetOutput(QStringLiteral("Identity"), 100 + ctx.Param(QStringLiteral("Increase")).AsInteger()); }});

    // A report procedure whose rows are its result: one row per number of the list.
    DbRegisterProcedure({QStringLiteral("LusaStatistic"),
                         {DbIn(QStringLiteral("AHotelCustomerNumberCSV"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AFromDate"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AToDate"), TDbDataType::dtInteger)},
                         [](TDbCallContext& ctx) {
                             ctx.Result().Columns = {{QStringLiteral("Number"), {}, TDbDataType::dtInteger}};
                             for (const QString& n : ctx.Param(QStringLiteral("AHotelCustomerNumberCSV")).AsString().split(u','))
                                 ctx.Result().Rows.append({TDbValue(n.trimmed().toInt())});
                         }});

    DbRegisterTableFunction({QStringLiteral("iter_intlist_to_table"), {QStringLiteral("List")},
                             {QStringLiteral("Number INTEGER")}, [](const QList<TDbValue>& args) {
                                 QList<QList<TDbValue>> rows;
                                 if (args[0].IsNull())
                                     return rows;
                                 for (const QString& part : args[0].AsString().split(u',', Qt::SkipEmptyParts))
                                     rows.append({TDbValue(part.trimmed().toInt())});
                                 return rows;
                             }});
}

const char* const Fixture = R"(
CREATE TABLE Customer (CustomerNumber INT NOT NULL PRIMARY KEY, CustomerTypeNumber INT, FirstName VARCHAR(60),
  LastName VARCHAR(60), PhoneNumber VARCHAR(30), CountryNumber INT, MarkAsDeleted BIT, EfMappingRule INT,
  ZipCodeOverwrite VARCHAR(10), CityOverWrite VARCHAR(40), DebtorAccount VARCHAR(20), AddressHidden BIT,
  [Date] VARCHAR(8), EMail VARCHAR(100))
CREATE TABLE CustomerLinks (CustomerNumber INT, CustomerLinkNumber INT, LinkTypeNumber INT)
CREATE TABLE MailAddresses (MailAddressNumber INT IDENTITY(1,1) PRIMARY KEY, CustomerNumber INT, MailAddressType INT,
  MailAddress VARCHAR(100))
CREATE TABLE Countries (CountryNumber INT PRIMARY KEY, CountryCode VARCHAR(3), CountryName VARCHAR(40),
  LanguageCode VARCHAR(5), MarkAsDeleted BIT, SortNumber INT)
CREATE TABLE FollowUp (FollowUpNumber INT PRIMARY KEY, [Date] DATETIME, CreatedDate DATETIME, RuleNumber INT,
  Note VARCHAR(200), State INT, DepositAmount MONEY, Type INT)
CREATE TABLE ReservationFollowUpXTab (FollowUpNumber INT, ReferenceNumber INT, GuestNumber INT)
CREATE TABLE Reservations (ReferenceNumber INT, GuestNumber INT, Status INT, ArrivalDate DATETIME, DepartureDate DATETIME)
CREATE TABLE ReservationAddress (AddressNumber INT, AddressType INT, Link INT, FirstName VARCHAR(30), LastName VARCHAR(30),
  EMail VARCHAR(100))
CREATE TABLE ReservationAddressXTab (AddressNumber INT, ReferenceNumber INT, GuestNumber INT)
CREATE TABLE Personel (UserIdNumber INT PRIMARY KEY, UserIdCode VARCHAR(10), FirstName VARCHAR(30), LastName VARCHAR(30))
CREATE TABLE RecentlyUsedObjects (RecentlyUsedObjectNumber INT IDENTITY(1,1) PRIMARY KEY, ObjectTypeNumber INT,
  ObjectNumber INT, UserIDNumber INT)
CREATE TABLE CalenderNotes (NoteNumber INT PRIMARY KEY, VelkadoModule INT, NoteDate INT, Note VARCHAR(100))
CREATE TABLE HotelSetup (SearchKey VARCHAR(60), KeyValue VARCHAR(60))
CREATE TABLE ErrorLog (ErrorLogNumber INT IDENTITY(1,1) PRIMARY KEY, Note VARCHAR(100), State INT)
GO
INSERT INTO Customer VALUES (1, 1, 'Anna', 'Berg', '111', 1, 0, 5, '0150', 'Oslo', 'D-1', 0, '20260315', 'anna@c.no')
INSERT INTO Customer VALUES (2, 8, 'Bo', 'Dahl', '222', 2, 0, 0, '8000', 'Aarhus', NULL, 0, '20260401', NULL)
INSERT INTO Customer VALUES (3, 8, NULL, 'Ek', '333', 1, 1, 0, NULL, NULL, 'D-3', 0, '9', NULL)
INSERT INTO Customer VALUES (4, 2, N'Åse', N'Øvre', '444', 3, 0, 0, '5000', 'Bergen', '', 0, '20251231', NULL)
INSERT INTO CustomerLinks VALUES (1, 2, 0), (1, 3, 0), (4, 1, 0), (2, 4, 1)
INSERT INTO MailAddresses (CustomerNumber, MailAddressType, MailAddress) VALUES (1, 0, 'anna@x.no'), (2, 1, 'bo@x.dk')
INSERT INTO Countries VALUES (1, 'NO', 'Norway', 'nb', 0, 1), (2, 'DK', 'Denmark', NULL, 0, 2), (3, 'SE', 'Sweden', 'sv', 1, 3),
  (4, 'FI', 'Finland', 'fi', 0, 4)
INSERT INTO FollowUp ([Date], CreatedDate, FollowUpNumber, RuleNumber, Note, State, DepositAmount, Type)
  VALUES ('20260310', '20260301 08:30', 10, 3, 'Call', 1, 100.5, 1)
INSERT INTO FollowUp ([Date], CreatedDate, FollowUpNumber, RuleNumber, Note, State, DepositAmount, Type)
  VALUES ('20260312', '20260302 09:15:00', 11, NULL, 'Mail', 2, 0, 19)
INSERT INTO FollowUp ([Date], CreatedDate, FollowUpNumber, RuleNumber, Note, State, DepositAmount, Type)
  VALUES ('20260320', '20260303', 12, -1, 'Visit', 1, 50, 1)
INSERT INTO ReservationFollowUpXTab VALUES (10, 500, 1), (11, 500, 1), (12, 501, 0)
INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status, ArrivalDate, DepartureDate)
  VALUES (500, 0, 2, '20260310', '20260312'), (500, 1, 5, '20260310', '20260312'), (500, 2, 6, '20260310', '20260320'),
  (501, 0, 1, '20260401', '20260403'), (501, 1, 6, '20260401', '20260403')
INSERT INTO ReservationAddress VALUES (1, 1, 1, 'Anna', 'Berg', ''), (2, 1, 2, 'Bo', 'Dahl', 'bo@r.dk'), (3, 2, NULL, 'X', 'Y', NULL)
INSERT INTO ReservationAddressXTab VALUES (1, 500, 1), (2, 501, 1), (3, 500, 2)
INSERT INTO Personel VALUES (1, 'AB', 'Ann', 'Bakke'), (2, 'CD', 'Carl', 'Dahl')
INSERT INTO RecentlyUsedObjects (ObjectTypeNumber, ObjectNumber, UserIDNumber) VALUES (1, 1, 1), (1, 2, 1), (2, 1, 2), (1, 3, 9)
INSERT INTO CalenderNotes VALUES (1, 0, 20260301, 'a'), (2, 0, 20260310, 'b'), (3, 1, 20260305, 'c'), (4, 0, 20260401, 'd')
INSERT INTO HotelSetup VALUES ('WebupdateInTransaction', '1')
INSERT INTO ErrorLog (Note, State) VALUES ('first', 1), ('second', 0)
)";

struct TCorpusCase {
    const char* Text;
    const char* Rows;   // rows separated by ';', columns by '|', NULL for a null value
    bool Ordered = false;   // the statement orders its rows; otherwise they compare as a set
    std::initializer_list<std::pair<const char*, TDbValue>> Params = {};
};

const TCorpusCase Corpus[] = {
    // catalogue and session
    {"/*TBaseQuery.SelectSQLObjectExist*/SELECT COUNT(*) FROM SysObjects WITH (NOLOCK) WHERE Name = 'Customer' AND xtype = 'U'", "1"},
    {"SELECT DISTINCT SysColumns.Name FROM SysColumns WITH(NOLOCK)  INNER JOIN SysObjects WITH(NOLOCK) ON SysColumns.ID = "
     "SysObjects.ID WHERE SysObjects.Name = 'Customer' AND SysColumns.Name = 'LastName'",
     "LastName"},
    {"/*TSQLQuery.TransactionCount*/SELECT @@trancount", "0"},
    {"SELECT COUNT(*) FROM sysobjects WITH(NOLOCK)\nWHERE sysobjects.Name = 'GetNextNumber'\nAND sysobjects.xType = 'P'", "1"},
    {"/*TDbUserList.SelectVelkadoConnections*/SELECT COUNT(*) FROM master..sysprocesses AS MSP  WITH (NOLOCK) "
     "WHERE MSP.spid = @@SPID AND MSP.program_name = 'TsqlTest'",
     "1"},
    {"SET LOCK_TIMEOUT 1500 SELECT @@LOCK_TIMEOUT", "1500"},
    {"SET NOCOUNT ON\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\nSET DATEFIRST 7\nSELECT 1", "1"},
    // customers
    {"/*TCustomerFX.GetMaxCustomerNumber*/ SELECT MAX(CustomerNumber) FROM Customer (NOLOCK) ", "4"},
    {"/*TCustomerFX.GetDebitorAccount*/SELECT DebtorAccount FROM [Customer] WITH (NOLOCK) WHERE CustomerNumber=1", "D-1"},
    {"/*TCountryFX.HandleDuplicateKey*/SELECT * FROM dbo.Countries (NOLOCK) WHERE CountryNumber = 2", "2|DK|Denmark|NULL|0|2"},
    {"SELECT Customer.Customernumber, Customer.CustomerTypeNumber, RTRIM(LTRIM(ISNULL(Customer.FirstName, '') + ' '+ "
     "Customer.LastName)) AS FullName, \n  Customer.PhoneNumber, \n  RTRIM(LTRIM(Customer.ZipCodeOverwrite + ' '+ "
     "Customer.CityOverWrite)) AS PostBy, \n  MailAddresses.MailAddress EMail \nFROM Customer  WITH (NOLOCK) LEFT JOIN "
     "MailAddresses WITH (NOLOCK) \n ON MailAddresses.CustomerNumber = Customer.CustomerNumber AND\n    "
     "MailAddresses.MailAddressType = 0\nWHERE Customer.CustomerNumber IN (1, 3)",
     "1|1|Anna Berg|111|0150 Oslo|anna@x.no;3|8|Ek|333|NULL|NULL"},
    {"/*TCustomerFX.SelectWithCountry*/DECLARE @PkCustomer INT SET @PkCustomer = :CustomerNumber\nSELECT Customer.EfMappingRule\n"
     ", Countries.CountryCode, Countries.CountryNumber, ISNULL(Countries.LanguageCode, 'en') Language\nFROM Countries WITH "
     "(NOLOCK) JOIN Customer WITH (NOLOCK)\n  ON Customer.CountryNumber = Countries.CountryNumber\n    AND "
     "Customer.CustomerNumber = @PkCustomer",
     "0|DK|2|en", false, {{"CustomerNumber", TDbValue(2)}}},
    {"SELECT Customer.CustomerNumber, (CONVERT(VARCHAR, ISNULL(Customer.FirstName, '')) + ' ' + CONVERT(VARCHAR, "
     "ISNULL(Customer.LastName, ''))) AS FullName FROM dbo.Customer WITH (NOLOCK) INNER JOIN dbo.CustomerLinks WITH (NOLOCK) "
     "ON CustomerLinks.CustomerLinkNumber=Customer.CustomerNumber\nWHERE 1=1\nAND CustomerLinks.CustomerNumber=1\nAND "
     "CustomerLinks.LinkTypeNumber=0\nAND Customer.MarkAsDeleted <> 1\nORDER BY Customer.LastName",
     "2|Bo Dahl", true},
    {"SELECT \n (SELECT COUNT (*) \n  FROM CustomerLinks WITH (NOLOCK) \n    JOIN Customer WITH (NOLOCK) ON Customer.CustomerNumber = "
     "CustomerLinks.CustomerLinkNumber \n  WHERE CustomerLinks.LinkTypeNumber = 0 \n    AND CustomerLinks.CustomerNumber = 1\n    "
     "AND Customer.MarkAsDeleted = 0) + \n (SELECT COUNT (*) \n  FROM CustomerLinks WITH (NOLOCK) \n    JOIN Customer WITH "
     "(NOLOCK) ON Customer.CustomerNumber = CustomerLinks.CustomerNumber \n  WHERE CustomerLinks.LinkTypeNumber = 0 \n    AND "
     "CustomerLinks.CustomerLinkNumber = 1\n    AND Customer.MarkAsDeleted = 0) NUMBER ",
     "2"},
    {"SELECT \n  CustomerNumber,\n  (FirstName + ' ' + Lastname) AS Fullname,\n  PhoneNumber\nFROM Customer WITH (NOLOCK)\nWHERE "
     "Customer.CustomerTypeNumber = 8\n  AND ISNULL(Customer.MarkAsDeleted, 0) = 0",
     "2|Bo Dahl|222"},
    {"DECLARE @RootID INT\nWITH CustLink1(CustomerNumber, CustomerLinkNumber) AS\n(\nSELECT CustomerNumber, CustomerLinkNumber\nFROM "
     "customerlinks WITH (NOLOCK)\nWHERE LinktypeNumber IN (0) AND CustomerLinkNumber = 2\nUNION ALL\nSELECT CL.CustomerNumber, "
     "CL.CustomerLinkNumber\nFROM customerlinks CL WITH (NOLOCK)\nINNER JOIN CustLink1 CTE1 ON CTE1.CustomerNumber = "
     "CL.CustomerLinkNumber\nWHERE CL.LinktypeNumber IN (0)\n)\nSELECT CustomerNumber INTO #TEMP from CustLink1\nWHERE "
     "CustomerNumber NOT IN (SELECT CustomerLinkNumber FROM CustLink1)\nSELECT @RootID = CustomerNumber FROM #TEMP\nIF "
     "ISNULL(@RootID, 0) = 0\nSET @RootID = 2;\nSELECT @RootID\nDROP TABLE #TEMP",
     "4"},
    {"/*TCustomerFX.NotAllCheckedOut*/SELECT COUNT (*) \nFROM RESERVATIONADDRESS RA (NOLOCK) \n  JOIN RESERVATIONADDRESSXTAB RAX "
     "(NOLOCK) ON RA.ADDRESSNUMBER = RAX.ADDRESSNUMBER \n    AND RA.ADDRESSTYPE = 1 AND ISNULL(RA.LINK, 0) = 1\n  JOIN "
     "RESERVATIONS R (NOLOCK) ON RAX.REFERENCENUMBER = R.REFERENCENUMBER \n    AND RAX.GUESTNUMBER = R.GUESTNUMBER AND R.STATUS < 6 ",
     "1"},
    {"/*TCustomerFX.AlterAddressHidden*/UPDATE Customer \nSET AddressHidden = 1\nWHERE CustomerNumber = 2\n"
     "SELECT CustomerNumber FROM Customer WHERE AddressHidden = 1",
     "2"},
    {"SELECT CustomerNumber FROM Customer WITH (NOLOCK) WHERE Date = 20260315", "1"},
    {"SELECT CustomerNumber FROM Customer WITH (NOLOCK) WHERE Date > 100", "1;2;4"},
    {"SELECT [LastName] FROM \"Customer\" WHERE FirstName = N'åse' AND LastName = 'ØVRE'", "Øvre"},
    {"SELECT COUNT(*) FROM Customer -- counts live ones only\nWHERE /* not deleted */ MarkAsDeleted = 0 AND LastName LIKE 'd%'", "1"},
    {"SELECT dbo.Customer.LastName FROM dbo.Customer WHERE dbo.Customer.CustomerNumber = 1 OPTION (RECOMPILE)", "Berg"},
    {"SELECT CustomerNumber FROM Customer WITH (NOLOCK, READCOMMITTED) WHERE CustomerNumber = 1 OPTION (FAST 10)", "1"},
    {"SELECT CustomerNumber, ROW_NUMBER() OVER (PARTITION BY CountryNumber ORDER BY CustomerNumber DESC) AS RowNo FROM Customer",
     "1|2;2|1;3|1;4|1"},
    {"SELECT CustomerNumber FROM Customer C WHERE NOT EXISTS (SELECT 1 FROM MailAddresses M (NOLOCK) WHERE M.CustomerNumber = "
     "C.CustomerNumber)",
     "3;4"},
    {"SELECT CustomerNumber FROM Customer EXCEPT SELECT CustomerNumber FROM MailAddresses", "3;4"},
    {"SELECT CustomerNumber FROM Customer INTERSECT SELECT CustomerNumber FROM MailAddresses", "1;2"},
    {"SELECT TOP (2) CustomerNumber FROM Customer ORDER BY CustomerNumber DESC", "4;3", true},
    {"SELECT DISTINCT TOP 2 CountryNumber FROM Customer ORDER BY CountryNumber", "1;2", true},
    {"SELECT C.CustomerNumber, M.MailAddress FROM Customer C LEFT JOIN CustomerLinks L INNER JOIN MailAddresses M ON "
     "M.CustomerNumber = L.CustomerLinkNumber ON L.CustomerNumber = C.CustomerNumber WHERE C.CustomerNumber IN (1, 4) ORDER BY 1",
     "1|bo@x.dk;4|anna@x.no", true},
    {"SELECT C.CustomerNumber, L.Number FROM Customer C CROSS APPLY dbo.iter_intlist_to_table(C.ZipCodeOverwrite) L "
     "WHERE C.CustomerNumber IN (1, 3)",
     "1|150"},
    {"SELECT C.CustomerNumber, L.Number FROM Customer C OUTER APPLY dbo.iter_intlist_to_table(C.ZipCodeOverwrite) AS L "
     "WHERE C.CustomerNumber IN (1, 3)",
     "1|150;3|NULL"},
    {"UPDATE Customer SET PhoneNumber = C.CountryCode + '-' + Customer.PhoneNumber FROM Customer INNER JOIN Countries C WITH "
     "(NOLOCK) ON C.CountryNumber = Customer.CountryNumber WHERE Customer.MarkAsDeleted = 0\nSELECT CustomerNumber, PhoneNumber "
     "FROM Customer",
     "1|NO-111;2|DK-222;3|333;4|SE-444"},
    {"UPDATE C SET DebtorAccount = ISNULL(M.MailAddress, 'none'), EfMappingRule += 1 FROM Customer C WITH (ROWLOCK) LEFT JOIN "
     "MailAddresses M ON M.CustomerNumber = C.CustomerNumber AND M.MailAddressType = 0\nSELECT CustomerNumber, DebtorAccount, "
     "EfMappingRule FROM Customer",
     "1|anna@x.no|6;2|none|1;3|none|1;4|none|1"},
    {"SELECT CONVERT(VARCHAR(16), CONVERT(DATETIME, '20260315', 112) + CONVERT(DATETIME, '14:30', 108), 120)", "2026-03-15 14:30"},
    {"SELECT 'a' + NULL, 1 + 2, '1' + '2', 1.5 + 1", "NULL|3|12|2.5"},
    // follow-ups
    {"/*TReservationFollowUpXTabFX.SelectWithFollowup*/\nSELECT FU.DepositAmount, FU.RuleNumber, FU.Note, FU.State,\n  (CASE WHEN "
     "ISNULL(FU.RuleNumber, -1) > 0 THEN FU.RuleNumber ELSE 99 END) AS SortOrder\nFROM dbo.FollowUp FU WITH (NOLOCK) INNER "
     "JOIN\n  dbo.ReservationFollowUpXTab RFUX WITH (NOLOCK) ON FU.FollowUpNumber=RFUX.FollowUpNumber\nWHERE "
     "RFUX.ReferenceNumber = 500\nORDER BY SortOrder",
     "100.5|3|Call|1|3;0|NULL|Mail|2|99", true},
    {"/*TFollowUpFx.SelectForContactsGrid*/SELECT CONVERT(CHAR(10), FollowUp.[Date], 20) + ' ' + CONVERT(CHAR(8), "
     "Followup.CreatedDate, 114) AS [Date],\nFollowup.FollowupNumber\nFROM FollowUp  WITH (NOLOCK) \nINNER JOIN "
     "ReservationFollowUpXTab WITH (NOLOCK) ON FollowUp.FollowUpNumber = ReservationFollowUpXTab.FollowUpNumber \n  AND "
     "ReservationFollowUpXTab.ReferenceNumber = 500\n  AND ReservationFollowUpXTab.GuestNumber = 1\nORDER BY "
     "Followup.FollowupNumber",
     "2026-03-10 08:30:00|10;2026-03-12 09:15:00|11", true},
    {"SELECT FollowUpNumber, IsNull(RuleNumber, -1) as RuleNumber FROM FollowUp WITH (NOLOCK) WHERE 1=1 AND FollowUp.Type in (1, "
     "19) AND Convert(VARCHAR(8), [Date], 112) <= '20260312' ORDER BY 1",
     "10|3;11|-1", true},
    {"SELECT CONVERT(VARCHAR(8), DATEADD(day, 1, [Date]), 112), DATEDIFF(dd, [Date], CreatedDate), DATEPART(HOUR, CreatedDate), "
     "DATENAME(dw, [Date]) FROM FollowUp WHERE FollowUpNumber = 10",
     "20260311|-9|8|Tuesday"},
    {"SELECT FollowUpNumber FROM FollowUp WHERE Followup.Date BETWEEN '20260311' AND '20260320'", "11;12"},
    {"SELECT FollowUpNumber FROM FollowUp WHERE Followup.Date <= '20260312'", "10;11"},
    {"/*TFollowupFX.SelectTodoReports*/SELECT DISTINCT Customer.CustomerNumber,\n(SELECT Cust.LastName FROM Customer cust WITH "
     "(NOLOCK) WHERE Cust.CustomerNumber IN (SELECT TOP 1 CustomerNumber FROM CustomerLinks WITH (NOLOCK) WHERE "
     "CustomerLinkNumber = Customer.CustomerNumber AND LinkTypeNumber =1)) AS ContactCompanyName\nFROM Customer WITH (NOLOCK) "
     "WHERE Customer.CustomerNumber = 4",
     "4|Dahl"},
    {"DELETE FROM FollowUp FROM FollowUp AS F JOIN ReservationFollowUpXTab RX ON RX.FollowUpNumber = F.FollowUpNumber WHERE "
     "RX.ReferenceNumber = 501\nSELECT FollowUpNumber FROM FollowUp",
     "10;11"},
    {"DELETE F FROM FollowUp F INNER JOIN ReservationFollowUpXTab RX WITH (NOLOCK) ON RX.FollowUpNumber = F.FollowUpNumber AND "
     "RX.ReferenceNumber = 500\nSELECT FollowUpNumber FROM FollowUp",
     "12"},
    // calendar notes, settings, error log
    {"/*TCalenderNotesFX.SelectForCalendarNotes*/DECLARE @NoteDate INT, @NoteDateEnd INT\nSET @NoteDate= :NoteDate SET "
     "@NoteDateEnd= :NoteDateEnd\nSELECT *\nFROM dbo.CalenderNotes CN WITH (NOLOCK)\nWHERE CN.VelkadoModule = 0\n  AND "
     "CN.NoteDate >= @NoteDate\n  AND CN.NoteDate < @NoteDateEnd\nORDER BY CN.NoteDate",
     "1|0|20260301|a;2|0|20260310|b", true, {{"NoteDate", TDbValue(QStringLiteral("20260301"))}, {"NoteDateEnd", TDbValue(20260401)}}},
    {"/*TMSSQLRDBFX.IsTransactionStateInSync*/SELECT KeyValue FROM HotelSetup WITH (NOLOCK) WHERE SearchKey = "
     "'WebupdateInTransaction'",
     "1"},
    {"/*TErrorLogFX.GetErrorLogCount*/ SELECT Count(*) FROM ErrorLog WITH (NOLOCK) WHERE State = 0", "1"},
    {"/*TErrorLogFX.SetupNotMailedErrorLogSQL*/SELECT TOP 1 ErrorLog.* FROM ErrorLog WITH (NOLOCK) WHERE State IN(0) ORDER BY "
     "ErrorLogNumber DESC",
     "2|second|0"},
    {"IF NOT EXISTS (SELECT * FROM sysobjects WHERE name = 'ScriptsOnce')\nCREATE TABLE ScriptsOnce (FileName VARCHAR(255), Done "
     "VARCHAR(8))\nINSERT INTO ScriptsOnce(FileName, Done) VALUES ('a.sql', '20260315')\nSELECT FileName, Done FROM ScriptsOnce",
     "a.sql|20260315"},
    // personnel and recently used objects
    {"/*TPersonelFX.SelectPersonelForMIS*/SELECT DISTINCT UserIDNumber, UserIDCode FROM Personel WITH (NOLOCK) ORDER BY UserIDCode",
     "1|AB;2|CD", true},
    {"SELECT CAST(0 AS Bit) AS Selected, UserIDNumber, UserIDCode FROM Personel WITH (NOLOCK) WHERE UserIDNumber = 2", "0|2|CD"},
    {"WITH Personel AS (SELECT UserIdNumber, UserIdCode FROM dbo.Personel WITH (NOLOCK) WHERE UserIdNumber > 1) SELECT "
     "Personel.UserIdCode FROM Personel",
     "CD"},
    {"/*TPersonelFX.SQLInsertBuild*/ INSERT INTO dbo.Personel /* WITH (ROWLOCK)*/ (UserIdNumber, UserIdCode) VALUES (:UserIdNumber, "
     ":UserIdCode)\nSELECT UserIdCode FROM Personel WHERE UserIdNumber = 3",
     "EF", false, {{"UserIdNumber", TDbValue(3)}, {"UserIdCode", TDbValue(QStringLiteral("EF"))}}},
    {"/*TPersonelFX.ExecSQLBuild.SQLUpdateBuild*/ UPDATE dbo.Personel SET UserIdCode=:UserIdCode\nWHERE UserIdNumber = "
     ":UserIdNumber\nSELECT UserIdCode FROM Personel ORDER BY 1",
     "AB;XY", true, {{"UserIdNumber", TDbValue(2)}, {"UserIdCode", TDbValue(QStringLiteral("XY"))}}},
    {"/*TPersonelFX.ExecSQLBuild*/ DELETE FROM dbo.Personel /* WITH (ROWLOCK)*/\nWHERE UserIdNumber = :UserIdNumber\nSELECT "
     "COUNT(*) FROM Personel",
     "1", false, {{"UserIdNumber", TDbValue(2)}}},
    {"SELECT Max(RecentlyUsedObjectNumber) FROM RecentlyUsedObjects WITH (NOLOCK)", "4"},
    {"DELETE RecentlyUsedObjects WHERE NOT UserIDNumber IN (SELECT UserIDNumber FROM Personel  WITH (NOLOCK))\nSELECT COUNT(*) "
     "FROM RecentlyUsedObjects",
     "3"},
    {"DELETE FROM RecentlyUsedObjects WHERE ObjectTypeNumber=:ObjectTypeNumber AND NOT RecentlyUsedObjectNumber IN\n(SELECT TOP 1 "
     "RecentlyUsedObjectNumber FROM RecentlyUsedObjects  WITH (NOLOCK) WHERE ObjectTypeNumber=:ObjectTypeNumber ORDER BY "
     "RecentlyUsedObjectNumber DESC)\nSELECT RecentlyUsedObjectNumber FROM RecentlyUsedObjects",
     "3;4", false, {{"ObjectTypeNumber", TDbValue(1)}}},
    // reservations
    {"/*TReservationFX.SelectCount*/SELECT COUNT(*) AS ResCount FROM Reservations WITH (NOLOCK) WHERE ReferenceNumber = 500", "3"},
    {"SELECT CONVERT(VARCHAR(8), MAX(CONVERT(datetime, DepartureDate)), 112) FROM Reservations WITH (NOLOCK)", "20260403"},
    {"/*CheckInAllRemainingMainRes*/SELECT ReferenceNumber FROM Reservations R1  WITH (NOLOCK) WHERE\nGuestNumber=0 and Status<5 "
     "AND (SELECT COUNT(*) FROM Reservations R2  WITH (NOLOCK) WHERE R1.ReferenceNumber=R2.ReferenceNumber AND R2.GuestNumber>0 "
     "AND R2.Status IN (5,6))>0",
     "500;501"},
    {"/*TReservationFX.isNameListCreated*/SELECT Count(*) FROM Reservations  WITH (NOLOCK) WHERE ReferenceNumber = 501 AND "
     "GuestNumber > 0",
     "1"},
    {"/*TReservationAddressFX.SelectEmails*/SELECT DISTINCT CASE ISNULL(EMail, '') WHEN '' THEN (SELECT EMail FROM Customer WITH "
     "(NOLOCK) WHERE CustomerNumber=LINK) ELSE EMail END AS Email FROM ReservationAddress RA WITH (NOLOCK) WHERE RA.AddressType = 1",
     "anna@c.no;bo@r.dk"},
    {"SELECT Link FROM dbo.ReservationAddress WITH (NOLOCK) INNER JOIN ReservationAddressXTab(NOLOCK) ON "
     "ReservationAddressXTab.AddressNumber=ReservationAddress.AddressNumber AND AddressType=1 WHERE "
     "ReservationAddressXTab.ReferenceNumber = 500",
     "1"},
    {"SELECT ReferenceNumber, GuestNumber FROM Reservations WITH (NOLOCK) WHERE Reservations.Status IN (SELECT Number FROM "
     "dbo.iter_intlist_to_table('5,6'))",
     "500|1;500|2;501|1"},
    {"SELECT ReferenceNumber, COUNT(*) FROM Reservations WITH (NOLOCK) GROUP BY ReferenceNumber HAVING COUNT(*) > 2", "500|3"},
    // countries
    {"CanBeDeleted: SELECT * FROM COUNTRIES (NOLOCK) WHERE CountryNumber = 4 AND COUNTRYNUMBER NOT IN  ( \n        SELECT "
     "ISNULL(CountryNumber, 0) FROM Customer (NOLOCK) \n  UNION SELECT ISNULL(MailAddressType, 0) FROM MailAddresses(NOLOCK)  ) ",
     "4|FI|Finland|fi|0|4"},
    {"SELECT * FROM Countries   WITH (NOLOCK) WHERE 1=1 AND MarkAsDeleted = 0 ORDER BY CountryNumber",
     "1|NO|Norway|nb|0|1;2|DK|Denmark|NULL|0|2;4|FI|Finland|fi|0|4", true},
    {"SELECT CountryNumber, CountryName FROM Countries   WITH (NOLOCK) WHERE MarkAsDeleted = 0 AND CountryCode IN ('GB', 'D', 'NO')",
     "1|Norway"},
    {"SELECT Countries.CountryNumber, (SELECT COUNT(*) FROM Customer T WITH (NOLOCK) WHERE T.CountryNumber = "
     "Countries.CountryNumber) AS TemplateRel FROM Countries WITH (NOLOCK)",
     "1|2;2|1;3|1;4|0"},
    {"/*TCountryFX.AddMappingFieldStr*/ SELECT *,SPACE(3) AS TABLE_MAPPING FROM dbo.Countries WITH (NOLOCK) WHERE CountryNumber = 1",
     "1|NO|Norway|nb|0|1|   "},
    // procedures, identity, row counts, temp tables, variables, transactions
    {"/*TNumberSeriesFX.GetNextNumber*/DECLARE @Identity INT\nEXEC dbo.GetNextNumber :TableName, :Increase, @Identity OUTPUT, "
     ":HotelCustomerNumber, :LoginPkDepartment, :AChangeDate\nSELECT @Identity",
     "105", false,
     {{"TableName", TDbValue(QStringLiteral("Customer"))}, {"Increase", TDbValue(5)}, {"HotelCustomerNumber", TDbValue(1)},
      {"LoginPkDepartment", TDbValue(0)}, {"AChangeDate", TDbValue()}}},
    {"/*TFollowUPFX.SelectForLusaStatistic*/EXEC LusaStatistic :AHotelCustomerNumberCSV, :AFromDate, :AToDate", "1;2", false,
     {{"AHotelCustomerNumberCSV", TDbValue(QStringLiteral("1,2"))}, {"AFromDate", TDbValue(0)}, {"AToDate", TDbValue(0)}}},
    {"LusaStatistic '7', 0, 0", "7"},
    {"CREATE TABLE #Stat (Number INT)\nINSERT INTO #Stat EXEC LusaStatistic '5,6', 0, 0\nSELECT SUM(Number) FROM #Stat\nDROP TABLE "
     "#Stat",
     "11"},
    {"DECLARE @T TABLE (Number INT)\nINSERT INTO @T (Number) SELECT CustomerNumber FROM Customer WHERE CountryNumber = 1\nSELECT "
     "COUNT(*) FROM @T",
     "2"},
    {"SELECT CustomerNumber, LastName INTO #Old FROM Customer WHERE CustomerNumber < 3\nSELECT LastName FROM #Old ORDER BY "
     "LastName DESC\nDROP TABLE #Old",
     "Dahl;Berg", true},
    {"INSERT INTO MailAddresses (CustomerNumber, MailAddressType, MailAddress) VALUES (3, 0, 'ek@x.no')\nSELECT @@Identity", "3"},
    {"UPDATE Customer SET MarkAsDeleted = 0 WHERE CountryNumber = 1\nSELECT @@rowcount", "2"},
    {"IF EXISTS (SELECT * FROM Customer WHERE CustomerNumber = :N) SELECT 'yes' ELSE SELECT 'no'", "no", false, {{"N", TDbValue(9)}}},
    {"DECLARE @Count INT = 0\nSELECT @Count = COUNT(*) FROM Customer\nIF @Count > 3\nBEGIN\n  SET @Count = @Count * 10\n  SELECT "
     "@Count AS Total\nEND\nELSE\n  SELECT 0",
     "40"},
    {"/* TPDbxNestedTransaction.Rollback*/BEGIN TRANSACTION\nINSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('A', '1')\nIF "
     "(SELECT @@trancount) >= 1 Save Transaction Level1\nINSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('B', '2')\nDECLARE "
     "@Version VARCHAR(60), @IX INT\nSELECT @Version = @@version\nSELECT @IX =CHARINDEX('2000', @Version)\nIF @IX = 0\nBEGIN\n  "
     "IF (SELECT @@trancount) >= 1 AND XACT_STATE() <> -1 Rollback Transaction Level1\nEND\n  ELSE IF (SELECT @@trancount) >= 1 "
     "Rollback Transaction Level1\nCOMMIT\nSELECT SearchKey, @@TRANCOUNT FROM HotelSetup WITH (NOLOCK) WHERE SearchKey IN ('A', 'B')",
     "A|0"},
};

class TsqlCorpusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterCorpusRoutines(); }
    std::unique_ptr<TDbEngine> Engine;
    std::unique_ptr<TDbSession> S;

    void SetUp() override
    {
        Engine = std::make_unique<TDbEngine>(QStringLiteral(":memory:"));
        S = Engine->CreateSession(QStringLiteral("TsqlTest"));
        // The rows go in after the tables exist: a text given to a date-time column is read
        // as a date-time where the translation sees the column's type.
        for (const QString& batch : TsqlSplitScript(QString::fromUtf8(Fixture)))
            S->Execute(batch);
    }
};

TEST_F(TsqlCorpusTest, StatementsReturnTheServersRows)
{
    int n = 0;
    for (const TCorpusCase& c : Corpus) {
        ++n;
        SetUp();
        QString text = QString::fromUtf8(c.Text);
        if (text.startsWith(u"CanBeDeleted: "))
            text = text.mid(14);
        SCOPED_TRACE(text.toStdString());
        TDbParams params;
        for (const auto& [name, value] : c.Params)
            params.Set(QString::fromUtf8(name), value);
        QStringList actual;
        try {
            actual = DbRowTexts(S->Query(text, params));
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString();
            continue;
        }
        QStringList expected = QString::fromUtf8(c.Rows).split(u';');
        if (!c.Ordered) {
            std::sort(actual.begin(), actual.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(actual.join(u';').toStdString(), expected.join(u';').toStdString());
    }
    EXPECT_GE(n, 60);
}

}   // namespace
