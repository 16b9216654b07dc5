// The audit log: the engine's triggers write what changed, by whom; the reports' selects
// read it back; the delete procedures thin it out.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/AuditLogFX.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QDate>
#include <functional>

namespace {

using S = TReservationStatus;

const TDateTime OneHour(1.0 / 24);
const TDateTime OneSecond(1.0 / 86400);

class TAuditLogTest : public TDataClassesTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        TDataClassesTest::SetUp();
        // The recent-change questions look back from the system date and the time of day.
        Execute(QStringLiteral("INSERT INTO System (Number, SystemDate) VALUES (1, '%1')")
                    .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
        THotelSetupTX::SystemDateReload();
        Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash) "
                               "VALUES (42, 'ANNA', 'Anna', 'Berg', ''), (43, 'BO', 'Bo', 'Holm', '')"));
        AuditLogRoutines::SetContext({42, QStringLiteral("ANNA"), QStringLiteral("DESK-1"), 1});
        State = TXState::Get(QStringLiteral("TAuditLogTest"), nullptr, false);
    }

    // Switched on once a test's rows are in place, so that only its changes are logged.
    void EnableAudit() const { ASSERT_TRUE(TAuditLogFX::EnableAuditLog(State, true)); }

    void TearDown() override
    {
        TXState::Drop(State, true);
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TDataClassesTest::TearDown();
    }

    // A statement on the pool's writeable state, as the program changes rows.
    void Change(const QString& ASQL) const
    {
        TDbState* state = TXState::Get(QStringLiteral("TAuditLogTest.Change"), nullptr, true);
        try {
            TExtSQLQuery query(nullptr, state);
            query.SQL().SetText(ASQL);
            query.ExecSQL();
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
    }

    // Moves every audit row back in time, so that the recent-change window, which ends at
    // this moment, holds it.
    void AgeAuditRows(TDateTime AAge) const
    {
        Execute(QStringLiteral("UPDATE Audit_Log_Transactions SET Modified_Date = Modified_Date - %1")
                    .arg(QString::number(AAge.Value(), 'g', 17)));
    }

    void AddReservation(int AReference, int AHotelNumber, int AHotelCustomerNumber, int AGuests, S AStatus) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, FkCustomerHotel, ReservationType) "
                               "VALUES (%1, %2, %3, 0)")
                    .arg(AReference)
                    .arg(AHotelNumber)
                    .arg(AHotelCustomerNumber));
        for (int guest = 1; guest <= AGuests; ++guest)
            Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, ArrivalDate, Status, TotalPrice) "
                                   "VALUES (%1, %2, '20250314', %3, 1000)")
                        .arg(AReference)
                        .arg(guest)
                        .arg(Ord(AStatus)));
    }

    TDbState* State = nullptr;
};

TEST_F(TAuditLogTest, EveryChangedColumnIsLoggedWithItsKeysAndWhoChangedIt)
{
    AddReservation(10, 1, 102, 2, S::rsInhouse);
    EnableAudit();
    Change(QStringLiteral("UPDATE Reservations SET Status = 3, Adults = 2 WHERE ReferenceNumber = 10 AND GuestNumber = 2"));
    Change(QStringLiteral("UPDATE Reservations SET Status = 3 WHERE ReferenceNumber = 10 AND GuestNumber = 2"));   // no change
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Table_Name, Table_Schema, Audit_Action_Id, Affected_Rows, Modified_By, "
                                           "FK_UserIdNumber, TerminalName, FK_CashBox, ProgramPart, "
                                           "CASE WHEN SysObj_Id = OBJECT_ID('Reservations') THEN 1 ELSE 0 END "
                                           "FROM Audit_Log_Transactions")),
              QStringLiteral("Reservations:dbo:2:1:ANNA:42:DESK-1:1:8:1"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Col_Name, Data_Type, Key1, Key2, Key3, Old_Value, New_Value, New_Value_Long, "
                                           "Primary_Key, Primary_Key_Data FROM Audit_Log_Data ORDER BY Col_Name")),
              QStringLiteral("Adults:N:10:2:null:null:2:2:ReferenceNumber,GuestNumber:ReferenceNumber=10,GuestNumber=2,"
                             "Status:N:10:2:null:5:3:3:ReferenceNumber,GuestNumber:ReferenceNumber=10,GuestNumber=2"));
    // Rows that come and go are logged with every value they had; switched off, nothing is.
    Change(QStringLiteral("INSERT INTO Ware (WareNumber, Warename, Payment, WareGroupNumber, Price, Arrangement, SortNumber) "
                          "VALUES (7, 'Tea', 0, 1, 25, 0, 1)"));
    Change(QStringLiteral("DELETE FROM Ware WHERE WareNumber = 7"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT t.Audit_Action_Id, d.Old_Value, d.New_Value FROM Audit_Log_Data d JOIN "
                                           "Audit_Log_Transactions t ON t.Audit_Log_Transaction_Id = d.Audit_Log_Transaction_Id "
                                           "WHERE t.Table_Name = 'Ware' AND d.Col_Name = 'Price' ORDER BY 1")),
              QStringLiteral("1:null:25,3:25:null"));
    ASSERT_TRUE(TAuditLogFX::EnableAuditLog(State, false));
    Change(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = 10"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Audit_Log_Transactions")), QStringLiteral("3"));
    EXPECT_TRUE(TAuditLogFX::EnableAuditLog(nullptr, true));
}

TEST_F(TAuditLogTest, AGuestsCardIsLoggedAsChangedNeverInTheClear)
{
    AddReservation(10, 1, 102, 2, S::rsInhouse);
    EnableAudit();
    // Entered, changed with another column, cleared as the departed guests' clean-up does,
    // and a row that comes with a card and goes.
    Change(QStringLiteral("UPDATE Reservations SET CREDITCARDNUMBER = '4111111111111111', ExpireDate = '2031-07-15', ControlCode = 737 "
                          "WHERE ReferenceNumber = 10 AND GuestNumber = 1"));
    Change(QStringLiteral("UPDATE Reservations SET CREDITCARDNUMBER = '12345678901', Adults = 2 WHERE ReferenceNumber = 10 AND GuestNumber = 1"));
    Change(QStringLiteral("UPDATE Reservations SET CREDITCARDNUMBER = NULL, ExpireDate = NULL, ControlCode = NULL WHERE ReferenceNumber = 10"));
    Change(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, ArrivalDate, Status, CREDITCARDNUMBER, ControlCode) "
                          "VALUES (10, 3, '20250314', 1, '5500000000000004', 999)"));
    Change(QStringLiteral("DELETE FROM Reservations WHERE ReferenceNumber = 10 AND GuestNumber = 3"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT t.Audit_Action_Id, d.Key2, d.Col_Name, d.Data_Type, d.Old_Value, d.New_Value, "
                                           "d.Old_Value_Long, d.New_Value_Long FROM Audit_Log_Data d JOIN Audit_Log_Transactions t "
                                           "ON t.Audit_Log_Transaction_Id = d.Audit_Log_Transaction_Id WHERE d.Col_Name IN "
                                           "('CREDITCARDNUMBER', 'ExpireDate', 'ControlCode', 'Adults') ORDER BY d.Audit_Log_Data_Id")),
              QStringLiteral("2:1:ControlCode:S:null:******:null:******,"
                             "2:1:CREDITCARDNUMBER:S:null:******:null:******,"
                             "2:1:ExpireDate:S:null:******:null:******,"
                             "2:1:Adults:N:null:2:null:2,"
                             "2:1:CREDITCARDNUMBER:S:******:******:******:******,"
                             "2:1:ControlCode:S:******:null:******:null,"
                             "2:1:CREDITCARDNUMBER:S:******:null:******:null,"
                             "2:1:ExpireDate:S:******:null:******:null,"
                             "1:3:ControlCode:S:null:******:null:******,"
                             "1:3:CREDITCARDNUMBER:S:null:******:null:******,"
                             "3:3:ControlCode:S:******:null:******:null,"
                             "3:3:CREDITCARDNUMBER:S:******:null:******:null"));
    // No digit of a card reached the log, in any column.
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Audit_Log_Data WHERE CONCAT(Old_Value, New_Value, Old_Value_Long, "
                                           "New_Value_Long) LIKE '%1111%' OR CONCAT(Old_Value, New_Value) LIKE '%8901%' "
                                           "OR CONCAT(Old_Value, New_Value) LIKE '%0004%' OR CONCAT(Old_Value, New_Value) LIKE '%737%'")),
              QStringLiteral("0"));
}

TEST_F(TAuditLogTest, AColumnNameWithABracketIsAuditedToo)
{
    Execute(QStringLiteral("ALTER TABLE Ware ADD [Odd]]Name] VARCHAR(10)"));
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, Warename, Payment, WareGroupNumber, Price, Arrangement, SortNumber) "
                           "VALUES (7, 'Tea', 0, 1, 25, 0, 1)"));
    EnableAudit();
    Change(QStringLiteral("UPDATE Ware SET [Odd]]Name] = 'v' WHERE WareNumber = 7"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT Col_Name, Old_Value, New_Value FROM Audit_Log_Data")), QStringLiteral("Odd]Name:null:v"));
}

TEST_F(TAuditLogTest, AGuestThatLeftInHouseForAnotherStatusIsFound)
{
    AddReservation(10, 1, 102, 3, S::rsInhouse);
    EnableAudit();
    Change(QStringLiteral("UPDATE Reservations SET Status = 3 WHERE ReferenceNumber = 10 AND GuestNumber = 1"));
    Change(QStringLiteral("UPDATE Reservations SET Status = 6 WHERE ReferenceNumber = 10 AND GuestNumber = 2"));
    AgeAuditRows(OneSecond);
    struct Case {
        int Guest;
        TDateTime Offset;
        bool Found;
    };
    const Case cases[] = {
        {1, OneHour, true},
        {2, OneHour, false},                            // checked out
        {3, OneHour, false},                            // unchanged
        {1, TDateTime(1.0 / 86400 / 2), false},         // earlier than the window
        {1, TDateTime(2 + 1.0 / 24), true},             // only the time of day counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Guest);
        TReservationStatus status = S::rsNone;
        EXPECT_EQ(TAuditLogFX::InhouseStatusChanged(10, c.Guest, c.Offset, status), c.Found);
        EXPECT_EQ(status, c.Found ? S::rsWaitinglist : S::rsNone);
    }
}

TEST_F(TAuditLogTest, AReservationMovedToAnotherHotelGivesBothPairs)
{
    AddReservation(20, 1, 102, 1, S::rsConfirmed);
    AddReservation(21, 1, 102, 1, S::rsConfirmed);
    EnableAudit();
    int oldHotel = 0, oldCustomer = 0, newHotel = 0, newCustomer = 0;
    EXPECT_FALSE(TAuditLogFX::HotelChanged(20, OneHour, oldHotel, oldCustomer, newHotel, newCustomer));
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(oldHotel).arg(oldCustomer).arg(newHotel).arg(newCustomer),
              QStringLiteral("-1 -1 -1 -1"));
    Change(QStringLiteral("UPDATE ReservationMain SET HOTELNUMBER = 2, FkCustomerHotel = 103 WHERE REFERENCENUMBER = 20"));
    Change(QStringLiteral("UPDATE ReservationMain SET AutoConfirmed = 1 WHERE REFERENCENUMBER = 21"));
    AgeAuditRows(OneSecond);
    EXPECT_TRUE(TAuditLogFX::HotelChanged(20, OneHour, oldHotel, oldCustomer, newHotel, newCustomer));
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(oldHotel).arg(oldCustomer).arg(newHotel).arg(newCustomer),
              QStringLiteral("1 102 2 103"));
    EXPECT_FALSE(TAuditLogFX::HotelChanged(21, OneHour, oldHotel, oldCustomer, newHotel, newCustomer));
}

TEST_F(TAuditLogTest, TheDeleteProceduresReportWhatTheyDeleted)
{
    Execute(QStringLiteral("INSERT INTO ProductPrice (ProductNumber, DateStamp, RoomtypeNumber) VALUES (1, '20250301', 1), "
                           "(1, '20250302', 1), (1, '20250303', 1)"));
    Execute(QStringLiteral("INSERT INTO CashBox (PK_CashBox, Name, OpenCount) VALUES (1, 'Reception', 0)"));
    AddReservation(30, 1, 102, 1, S::rsConfirmed);
    EnableAudit();
    Change(QStringLiteral("DELETE FROM ProductPrice"));
    Change(QStringLiteral("UPDATE CashBox SET OpenCount = 1"));
    Change(QStringLiteral("UPDATE CashBox SET OpenCount = 2"));
    Change(QStringLiteral("UPDATE Reservations SET Status = 1"));
    Change(QStringLiteral("UPDATE Reservations SET Status = 2"));
    Change(QStringLiteral("UPDATE Reservations SET Status = 3"));
    const int priceRows = TAuditLogFX::AnyProductPricesAuditToDelete();
    ASSERT_GT(priceRows, 0);
    EXPECT_EQ(priceRows % 3, 0);

    EXPECT_TRUE(TAuditLogFX::DeleteProductPriceAudit(State, 2));
    EXPECT_EQ(TAuditLogFX::AnyProductPricesAuditToDelete(), priceRows / 3);
    EXPECT_EQ(TAuditLogFX::DeleteFiscalSweden(State, 5), 2);
    EXPECT_EQ(TAuditLogFX::DeleteOther(State, 2), 2);
    // The newest change of the others is kept, with its data.
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT t.Table_Name, COUNT(DISTINCT t.Audit_Log_Transaction_Id), MAX(d.New_Value) "
                                           "FROM Audit_Log_Transactions t JOIN Audit_Log_Data d "
                                           "ON d.Audit_Log_Transaction_Id = t.Audit_Log_Transaction_Id GROUP BY t.Table_Name ORDER BY 1")),
              QStringLiteral("ProductPrice:1:null,Reservations:1:3"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT COUNT(*) FROM Audit_Log_Data WHERE Audit_Log_Transaction_Id NOT IN "
                                           "(SELECT Audit_Log_Transaction_Id FROM Audit_Log_Transactions)")),
              QStringLiteral("0"));
    struct Case {
        const char* What;
        int Result;
        int Expected;
    };
    const Case cases[] = {
        {"nothing left to delete", TAuditLogFX::DeleteFiscalSweden(State, 5), 0},
        {"no state", TAuditLogFX::DeleteOther(nullptr, 5), -1},
        {"no number", TAuditLogFX::DeleteOther(State, 0), -1},
        {"product prices without a state", TAuditLogFX::DeleteProductPriceAudit(nullptr, 5), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Result, c.Expected);
    }
}

TEST_F(TAuditLogTest, TheViewsOfPricesCashBoxesAndPrintsReadTheLog)
{
    Execute(QStringLiteral("INSERT INTO WareGroups (WareGroupNumber, Text, Payment, SortNumber) VALUES (1, 'Bar', 0, 1)"));
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, Warename, Payment, WareGroupNumber, Price, SortNumber, Arrangement) "
                           "VALUES (5, 'Beer', 0, 1, 45, 1, 0), (6, 'Wine', 0, 1, 60, 2, 0)"));
    Execute(QStringLiteral("INSERT INTO CashBox (PK_CashBox, Name, OpenCount, Amount) VALUES (1, 'Reception', 0, 500)"));
    Execute(QStringLiteral("INSERT INTO IdentityFields (DBTableName, HotelCustomerNumber, FkDepartment, ChangeDate, "
                           "IdentityField) VALUES ('%1', 0, 0, 0, 7), ('%2', 0, 0, 0, 3)")
                .arg(TAuditLogFX::CashBoxReportPrintIdentity, TAuditLogFX::CashBoxReportPrintCopyIdentity));
    EnableAudit();
    Change(QStringLiteral("UPDATE Ware SET Price = 49.5 WHERE WareNumber = 5"));
    AuditLogRoutines::SetContext({43, QStringLiteral("BO"), QStringLiteral("DESK-2"), 1});
    Change(QStringLiteral("UPDATE Ware SET Price = 65 WHERE WareNumber = 6"));
    Change(QStringLiteral("UPDATE CashBox SET OpenCount = 1, Amount = 750 WHERE PK_CashBox = 1"));
    Change(QStringLiteral("UPDATE IdentityFields SET IdentityField = 8, ChangeDate = GETDATE() WHERE DBTableName = '%1'")
               .arg(TAuditLogFX::CashBoxReportPrintIdentity));
    Change(QStringLiteral("UPDATE IdentityFields SET IdentityField = 4 WHERE DBTableName = '%1'")
               .arg(TAuditLogFX::CashBoxReportPrintCopyIdentity));

    const TDateTime day = DateTimeFromQDate(QDate::currentDate());
    auto rows = [](TAuditLogFX& fx, const QStringList& AFields) {
        fx.Open();
        QStringList result;
        for (fx.First(); !fx.Eof(); fx.Next()) {
            QStringList cells;
            for (const QString& f : AFields)
                cells << fx.FieldByName(f)->AsString();
            result << cells.join(QLatin1Char(':'));
        }
        result.sort();
        return result.join(QLatin1Char(','));
    };
    struct Case {
        const char* What;
        std::function<void(TAuditLogFX&)> Select;
        QStringList Fields;
        QString Expected;
    };
    const QStringList viewFields{QStringLiteral("Col_Name"), QStringLiteral("Conv_Old_Value"), QStringLiteral("Conv_New_Value"),
                                 QStringLiteral("UserIdCode")};
    const Case cases[] = {
        {"ware prices", [&](TAuditLogFX& f) { f.SelectForAuditLogView(day, day + 1, QString(), QString(), TAuditLogType::altWarePrice); },
         {QStringLiteral("WareName"), QStringLiteral("Conv_Old_Value"), QStringLiteral("Conv_New_Value"), QStringLiteral("UserIdCode")},
         QStringLiteral("Beer:45.00:49.50:ANNA,Wine:60.00:65.00:BO")},
        {"ware prices of one user", [&](TAuditLogFX& f) { f.SelectForAuditLogView(day, day + 1, QStringLiteral("43"), QString(), TAuditLogType::altWarePrice); },
         viewFields, QStringLiteral("Price:60.00:65.00:BO")},
        {"ware prices of one ware", [&](TAuditLogFX& f) { f.SelectForAuditLogView(day, day + 1, QString(), QStringLiteral("5"), TAuditLogType::altWarePrice); },
         viewFields, QStringLiteral("Price:45.00:49.50:ANNA")},
        {"cash-box openings", [&](TAuditLogFX& f) { f.SelectForAuditLogView(day, day + 1, QString(), QString(), TAuditLogType::altCashBoxOpening); },
         {QStringLiteral("OpenCashBoxName"), QStringLiteral("Conv_Old_Value"), QStringLiteral("Conv_New_Value")},
         QStringLiteral("Reception:0:1")},
        {"every change", [&](TAuditLogFX& f) { f.SelectForAuditLogView(day, day + 1, QString(), QString(), TAuditLogType::altUnknown); },
         {QStringLiteral("Col_Name")},
         QStringLiteral("Amount,ChangeDate,IdentityField,IdentityField,OpenCount,Price,Price")},
        {"another day", [&](TAuditLogFX& f) { f.SelectForAuditLogView(day + 1, day + 2, QString(), QString(), TAuditLogType::altUnknown); },
         {QStringLiteral("Col_Name")}, QString()},
        {"opening counts of the day", [&](TAuditLogFX& f) { f.SelectForCashBoxReportOther(day, 1, TCashBoxOtherSelectType::cbotCashBoxOpening); },
         {QStringLiteral("Name"), QStringLiteral("Value")}, QStringLiteral("Reception:1")},
        {"petty cash", [&](TAuditLogFX& f) { f.SelectForCashBoxReportOther(day, 1, TCashBoxOtherSelectType::cbotPettyCash); },
         {QStringLiteral("Name"), QStringLiteral("Value")}, QStringLiteral("Reception:750")},
        {"report prints", [&](TAuditLogFX& f) { f.SelectForCashBoxReport(day); },
         {QStringLiteral("UserIdCode"), QStringLiteral("VAL_IdentityField")}, QStringLiteral("BO:8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TAuditLogFX fx(nullptr, TXState::GetDefaultState());
        c.Select(fx);
        EXPECT_EQ(rows(fx, c.Fields), c.Expected);
    }
    EXPECT_EQ(TAuditLogFX::SelectForCashBoxReportReprint(4), CommittedRows(QStringLiteral(
                  "SELECT MAX(Audit_Log_Transaction_Id) FROM Audit_Log_Transactions")).toInt());
    EXPECT_EQ(TAuditLogFX::SelectForCashBoxReportReprint(3), 0);
    TAuditLogFX fx(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(fx.SelectForAuditLogView(day, day, QStringLiteral("42) OR (1=1"), QString(), TAuditLogType::altUnknown), EConvertError);
    EXPECT_EQ(fx.SelectSQL().Count(), 0);
    EXPECT_THROW(fx.SelectForAuditLogView(day, day, QString(), QStringLiteral("5'--"), TAuditLogType::altWarePrice), EConvertError);
}

TEST_F(TAuditLogTest, StatusChangesOfChosenHotelsStatusesAndTypes)
{
    AddReservation(40, 1, 102, 2, S::rsConfirmed);
    AddReservation(41, 2, 103, 1, S::rsConfirmed);
    Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, FIRSTNAME, LASTNAME) VALUES (1, 'Ida', 'Lund'), "
                           "(2, NULL, 'Firma A/S')"));
    Execute(QStringLiteral("INSERT INTO ReservationAddressXTab (ADDRESSNUMBER, AddressTypeNumber, GUESTNUMBER, REFERENCENUMBER) "
                           "VALUES (1, 1, 1, 40), (2, 2, 0, 40)"));
    Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (ReferenceNumber, GuestNumber, LINENUMBER) VALUES (40, 1, 1), (40, 1, 2)"));
    // The guest's two room lines book one room and three: four rooms, not two links.
    Execute(QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, NumberOfRooms, ArrivalDate, DepartureDate) "
                           "VALUES (1, 1, '20250301', '20250303'), (2, 3, '20250301', '20250303')"));
    EnableAudit();
    Change(QStringLiteral("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber = 40 AND GuestNumber = 1"));
    Change(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = 40 AND GuestNumber = 2"));
    Change(QStringLiteral("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber = 41"));
    const TDateTime day = DateTimeFromQDate(QDate::currentDate());
    struct Case {
        const char* Hotels;
        TReservationStatusSet From, To;
        TReservationTypeSet Types;
        const char* Expected;
    };
    const Case cases[] = {
        {"", {}, {}, {}, "40:1:Ida Lund:Firma A/S:4,40:2::Firma A/S:0,41:1:::0"},
        {"1", {}, {S::rsCancelled}, {}, "40:1:Ida Lund:Firma A/S:4"},
        {"1, 2", {S::rsConfirmed}, {S::rsCancelled}, {TReservationType::rtSingle}, "40:1:Ida Lund:Firma A/S:4,41:1:::0"},
        {"2", {S::rsInhouse}, {}, {}, ""},
        {"", {}, {}, {TReservationType::rtGroup}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hotels);
        TAuditLogFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectForReservationStatusChangeReport(QString::fromUtf8(c.Hotels), c.From, c.To, day, day, c.Types);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << QStringLiteral("%1:%2:%3:%4:%5")
                        .arg(fx.FieldByName(QStringLiteral("ReferenceNumber"))->AsString(),
                             fx.FieldByName(QStringLiteral("GuestNumber"))->AsString(),
                             fx.FieldByName(QStringLiteral("FullName"))->AsString(),
                             fx.FieldByName(QStringLiteral("CompanyName"))->AsString(),
                             fx.FieldByName(QStringLiteral("NumberOfRooms"))->AsString());
        rows.sort();
        EXPECT_EQ(rows.join(QLatin1Char(',')), QString::fromUtf8(c.Expected));
    }
    TAuditLogFX fx(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(fx.SelectForReservationStatusChangeReport(QStringLiteral("1;DROP"), {}, {}, day, day, {}), EConvertError);
}

TEST_F(TAuditLogTest, TheChannelsRoomCountsOfARoomTypeAndDayNewestFirst)
{
    const TDateTime day = DateTimeFromQDate(QDate(2025, 3, 14));
    Execute(QStringLiteral("INSERT INTO OTAInvCountNotifLog (DateStamp, FKRateLevelChannelId, FKRoomTypeNumber, NumberOfRooms) "
                           "VALUES ('20250314', 1, 4, 5), ('20250314', 1, 5, 9), ('20250315', 1, 4, 2)"));
    EnableAudit();
    Change(QStringLiteral("UPDATE OTAInvCountNotifLog SET NumberOfRooms = 3 WHERE FKRoomTypeNumber = 4 AND NumberOfRooms = 5"));
    AgeAuditRows(OneSecond);   // the first change is the older one
    Change(QStringLiteral("UPDATE OTAInvCountNotifLog SET NumberOfRooms = 1 WHERE FKRoomTypeNumber = 4 AND NumberOfRooms = 3"));
    Change(QStringLiteral("UPDATE OTAInvCountNotifLog SET NumberOfRooms = 8 WHERE FKRoomTypeNumber = 5"));
    Change(QStringLiteral("UPDATE OTAInvCountNotifLog SET NumberOfRooms = 0 WHERE NumberOfRooms = 2"));
    TAuditLogFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectForOTAOverbook(day, 4);
    fx.Open();
    QStringList changes;
    for (fx.First(); !fx.Eof(); fx.Next())
        changes << fx.FieldByName(QStringLiteral("Old_Value_Long"))->AsString() + QLatin1Char('>') +
                       fx.FieldByName(QStringLiteral("New_Value_Long"))->AsString();
    EXPECT_EQ(changes.join(QLatin1Char(',')), QStringLiteral("3>1,5>3"));
}

TEST(AuditLogFunctionsTest, NumbersAreDecimalDigitsOnly)
{
    struct Case {
        const char* Text;
        int Numeric;
    };
    const Case cases[] = {{"12", 1}, {" -3.5 ", 1}, {".5", 1}, {"1e5", 0}, {"$1", 0}, {"", 0}, {"-", 0}, {"1,5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(AuditLogRoutines::IsReallyNumeric({TDbValue(QString::fromUtf8(c.Text))}).AsInteger(), c.Numeric);
    }
    EXPECT_EQ(AuditLogRoutines::IsReallyNumeric({TDbValue::Null()}).AsInteger(), 0);
}

}   // namespace
