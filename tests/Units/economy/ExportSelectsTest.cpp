// The selects that exports and statistics read over the demo hotel's postings: the stock
// export, revenue per unit and day for the staff-planning service and the lodging revenue,
// each against a plain select on the same data over a past, the current and a future period,
// and the caller's values that must never change a statement.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/IntListFunctions.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingProcedure.h"

#include "Platform/database/DbRegistry.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/economy/BalanceProcedures.h"
#include "Units/economy/SelectArguments.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/ReservationTL.h"

#include <algorithm>

#include <set>

namespace {

struct TPeriod {
    const char* Name;
    QDate From, To;
};

class TExportSelectsTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        // The list functions of the revenue units lie above the economy.
        RegisterIntListFunctions();
        TEconomyDemoTest::SetUp();
    }
    // A month before today, the days around today and a month after it.
    static QList<TPeriod> Periods()
    {
        const QDate today = TDemoFixture::DefaultToday();
        return {{"past", today.addMonths(-1).addDays(-10), today.addDays(-1)},
                {"today", today.addDays(-3), today.addDays(3)},
                {"future", today.addDays(1), today.addMonths(1)}};
    }
    static QString Iso(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyy-MM-dd")); }
    static QString Day8(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }
    // The lines of T whose DateStamp lies on the days of the period.
    static QString OnDays(const TPeriod& APeriod)
    {
        return QStringLiteral("t.DateStamp >= '%1' AND t.DateStamp < '%2'").arg(Iso(APeriod.From), Iso(APeriod.To.addDays(1)));
    }
    // The rows of a plain select as texts "a|b|…", amounts to the cent, sorted.
    QStringList PlainRows(const QString& ASQL) const
    {
        QStringList rows;
        for (const auto& row : Query(ASQL).Rows) {
            QStringList cells;
            for (const TDbValue& v : row)
                cells << Cell(v.IsNull() ? QString() : v.AsString());
            rows << cells.join(u'|');
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The same for the data class's rows, of the named columns.
    static QStringList Rows(TTransactionFX& AFx, const QStringList& AColumns)
    {
        QStringList rows;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList cells;
            for (const QString& column : AColumns) {
                const TField* f = ds.FieldByName(column);
                cells << Cell(f->IsNull() ? QString() : f->AsString());
            }
            rows << cells.join(u'|');
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Numbers to two decimals, so that the engine's and the dataset's notation agree.
    static QString Cell(const QString& AText)
    {
        bool number = false;
        const double value = AText.toDouble(&number);
        return number ? QString::number(value, 'f', 2) : AText.trimmed();
    }
    int Hotel() const { return Int(QStringLiteral("SELECT MIN(HotelCustomerNumber) FROM Transactions")); }
};

TEST_F(TExportSelectsTest, TheStockExportHasTheRevenueLinesOfTheMarkedWaresOnly)
{
    // Every other ware with revenue lines goes to the stock system.
    Execute(QStringLiteral("UPDATE Ware SET UseInStockExport = CASE WHEN WareNumber % 2 = 0 THEN 1 ELSE 0 END"));
    const int hotel = Hotel();
    ASSERT_GT(Int(QStringLiteral("SELECT COUNT(*) FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber AND w.ResultAccountNumber = "
                                 "t.AccountNumber WHERE w.UseInStockExport = 1")),
              0);
    for (const TPeriod& period : Periods()) {
        TTransactionFX fx;
        fx.SelectForStockExport(QString::number(hotel), DateTimeFromQDate(period.From), DateTimeFromQDate(period.To));
        fx.Open();
        const QStringList plain = PlainRows(
            QStringLiteral("SELECT w.PLUNumber, t.Pieces, t.PriceOverwrite * (CASE WHEN t.Debit = 1 THEN -1.0 ELSE 1.0 END) * (1.0 + t.VATValue / 100.0), "
                           "d.Name, w.ExternalWareNumber FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber "
                           "JOIN Departments d ON d.PK_Department = t.FK_DepartmentNumber "
                           "WHERE w.ResultAccountNumber = t.AccountNumber AND w.UseInStockExport = 1 AND t.HotelCustomerNumber = %1 AND %2")
                .arg(hotel)
                .arg(OnDays(period)));
        EXPECT_EQ(Rows(fx, {QStringLiteral("WareNumber"), QStringLiteral("Pieces"), QStringLiteral("Price"), QStringLiteral("Name"),
                            QStringLiteral("ExternalWareNumber")}),
                  plain)
            << period.Name;
        if (std::string(period.Name) == "past")
            EXPECT_FALSE(plain.isEmpty());
    }
    // Another hotel's lines do not come.
    TTransactionFX other;
    const TPeriod all{"all", TDemoFixture::DefaultToday().addYears(-1), TDemoFixture::DefaultToday().addYears(1)};
    other.SelectForStockExport(QString::number(hotel + 1000), DateTimeFromQDate(all.From), DateTimeFromQDate(all.To));
    other.Open();
    EXPECT_TRUE(other.IsEmpty());
}

TEST_F(TExportSelectsTest, StaffPlanningRevenueIsSummedPerUnitAndDay)
{
    // Two revenue units: the first over the demo's two busiest revenue accounts in every
    // department, the second over one of them in one department only.
    const QString accounts = QStringLiteral(
        "SELECT t.AccountNumber FROM Transactions t JOIN Accounts a ON a.AccountNumber = t.AccountNumber WHERE a.Balance = 1 "
        "AND a.AccountType <> 1 GROUP BY t.AccountNumber ORDER BY COUNT(*) DESC, t.AccountNumber");
    const TDbResultSet busiest = Query(accounts);
    ASSERT_GE(busiest.RowCount(), 2);
    const QString first = busiest.Value(0, 0).AsString(), second = busiest.Value(1, 0).AsString();
    const QString departments = Keys(QStringLiteral("SELECT PK_Department FROM Departments"));
    const int department = Int(QStringLiteral("SELECT MIN(FK_DepartmentNumber) FROM Transactions WHERE AccountNumber = ") + first);
    Execute(QStringLiteral("INSERT INTO OTAAliases (PK_ID, Kind, FK_LookupID, FK_RequestorID, Alias, Aux1, Aux6) VALUES (990001, %1, 0, 0, 'Unit A', '%2,%3', '%4'), "
                           "(990002, %1, 0, 0, 'Unit B', '%2', '%5'), (990003, 11, 0, 0, 'Not a unit', '%2', '%4')")
                .arg(TTransactionFX::PlandayRevenueUnitKind)
                .arg(first, second, departments)
                .arg(department));
    for (const TPeriod& period : Periods()) {
        TTransactionFX fx;
        fx.SelectForPlanday(DateTimeFromQDate(period.From), DateTimeFromQDate(period.To));
        fx.Open();
        const QString unit = QStringLiteral(
            "SELECT '%1', SUBSTRING(REPLACE(CONVERT(VARCHAR(10), t.DateStamp, 120), '-', ''), 1, 8) AS Day, "
            "-SUM(t.PriceOverwrite * (CASE WHEN t.Debit = 1 THEN 1.0 ELSE -1.0 END)) FROM Transactions t "
            "WHERE t.AccountNumber IN (%2) AND t.FK_DepartmentNumber IN (%3) AND %4 "
            "GROUP BY SUBSTRING(REPLACE(CONVERT(VARCHAR(10), t.DateStamp, 120), '-', ''), 1, 8)");
        const QStringList plain = PlainRows(unit.arg(QStringLiteral("Unit A"), first + u',' + second, departments, OnDays(period))
                                            + QStringLiteral(" UNION ALL ")
                                            + unit.arg(QStringLiteral("Unit B"), first, QString::number(department), OnDays(period)));
        EXPECT_EQ(Rows(fx, {QStringLiteral("RevUnitId"), QStringLiteral("DateStamp"), QStringLiteral("Price")}), plain) << period.Name;
        if (std::string(period.Name) == "past")
            EXPECT_FALSE(plain.isEmpty());
    }
}

TEST_F(TExportSelectsTest, LodgingRevenueIsAbsoluteInTotalAndSignedPerDay)
{
    const Set<TWareGroupType> rooms{TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms};
    const int hotel = Hotel();
    for (const TPeriod& period : Periods()) {
        const QString signedSum = QStringLiteral(
            "SELECT %1 SUM(t.PriceOverwrite * (CASE WHEN t.Debit = 1 THEN 1.0 ELSE -1.0 END)) FROM Transactions t JOIN Accounts a ON "
            "a.AccountNumber = t.AccountNumber AND a.AccountType = 3 JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON "
            "g.WareGroupNumber = w.WareGroupNumber WHERE g.Payment IN (2, 7) AND t.HotelCustomerNumber = %2 AND %3 %4");
        const double total = Money(signedSum.arg(QString()).arg(hotel).arg(OnDays(period), QString())).ToDouble();
        EXPECT_NEAR(TTransactionFX::GetTotalLodgingAmount(Day8(period.From), Day8(period.To), rooms, hotel).ToDouble(), std::abs(total), 0.005)
            << period.Name;
        TTransactionFX fx;
        fx.GetTotalLodgingAmountGrouped(Day8(period.From), Day8(period.To), rooms, hotel);
        fx.Open();
        const QString day = QStringLiteral("SUBSTRING(REPLACE(CONVERT(VARCHAR(10), t.DateStamp, 120), '-', ''), 1, 8)");
        EXPECT_EQ(Rows(fx, {QStringLiteral("DateStamp"), QStringLiteral("Amount")}),
                  PlainRows(signedSum.arg(day + QStringLiteral(","), QString::number(hotel), OnDays(period), QStringLiteral("GROUP BY ") + day)))
            << period.Name;
    }

    // A day whose room revenue is a credit of 1500 in all: 1500 in total, -1500 that day.
    const QDate day(2030, 6, 1);
    const int ware = Int(QStringLiteral("SELECT MIN(w.WareNumber) FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                        "WHERE g.Payment = 2"));
    const int account = Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = 3"));
    for (const int price : {1000, 500})
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, WareNumber, Debit, Payment, "
                               "Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, RealDateTimeforTransaction, "
                               "HotelCustomerNumber, UserIDNumber, FK_DepartmentNumber, TextOverwrite) "
                               "VALUES (0, 990001, 990001, %1, %2, 1, 0, 1, %3, 1, 0, 1, '%4 12:00:00', '%4 12:00:00', %5, 1, 1, 'Case')")
                    .arg(account)
                    .arg(ware)
                    .arg(-price)
                    .arg(Iso(day))
                    .arg(hotel));
    EXPECT_EQ(TTransactionFX::GetTotalLodgingAmount(Day8(day), Day8(day), rooms, -1), Currency(1500));
    TTransactionFX fx;
    fx.GetTotalLodgingAmountGrouped(Day8(day), Day8(day), rooms, -1);
    fx.Open();
    EXPECT_EQ(Rows(fx, {QStringLiteral("DateStamp"), QStringLiteral("Amount")}), QStringList{Cell(Day8(day)) + QStringLiteral("|-1500.00")});
    // Another hotel has none of it.
    EXPECT_EQ(TTransactionFX::GetTotalLodgingAmount(Day8(day), Day8(day), rooms, hotel + 1000), Currency());
}

TEST_F(TExportSelectsTest, CallerTextNeverChangesTheStatement)
{
    const TDateTime today = DateTimeFromQDate(TDemoFixture::DefaultToday());
    TTransactionFX fx;
    EXPECT_THROW(fx.SelectForStockExport(QStringLiteral("1) OR (1=1"), today, today), EConvertError);
    for (const QString& date : {QStringLiteral("2024011"), QStringLiteral("202401150"), QStringLiteral("20240115 OR 1=1"),
                                QStringLiteral("20241301"), QStringLiteral(" 20240115")}) {
        EXPECT_THROW(TTransactionFX::GetTotalLodgingAmount(date, QStringLiteral("20240131"), {TWareGroupType::wgtRooms}, -1), EConvertError)
            << qPrintable(date);
        EXPECT_THROW(fx.GetTotalLodgingAmountGrouped(QStringLiteral("20240101"), date, {TWareGroupType::wgtRooms}, -1), EConvertError)
            << qPrintable(date);
    }
}

TEST_F(TExportSelectsTest, TheBonusReportPassesItsValuesAsTheFunctionsArgumentsAndOrdersByItsColumns)
{
    // A stand-in of the database's function: it records its arguments and gives two postings.
    static QStringList given;
    DbRegisterTableFunction({QStringLiteral("BonusPointReport"),
                             {QStringLiteral("Customers"), QStringLiteral("BeginDate"), QStringLiteral("EndDate"), QStringLiteral("Unused"),
                              QStringLiteral("Hotels"), QStringLiteral("ManualOnly"), QStringLiteral("IncludeExpired")},
                             {QStringLiteral("DateStamp TEXT"), QStringLiteral("FolioNumber INTEGER"), QStringLiteral("Pieces INTEGER"),
                              QStringLiteral("WareName TEXT"), QStringLiteral("Price REAL"), QStringLiteral("CustomerNumber INTEGER"),
                              QStringLiteral("CustomerName TEXT"), QStringLiteral("TotalPrice REAL"), QStringLiteral("BonusPointsTotal INTEGER")},
                             [](const QList<TDbValue>& AArgs) {
                                 given.clear();
                                 for (const TDbValue& arg : AArgs)
                                     given << RecordedKindOf(arg);
                                 return QList<QList<TDbValue>>{
                                     {TDbValue(QStringLiteral("20250301")), TDbValue(1), TDbValue(2), TDbValue(QStringLiteral("Apples")), TDbValue(5.0),
                                      TDbValue(7), TDbValue(QStringLiteral("Ann")), TDbValue(10.0), TDbValue(-20)},
                                     {TDbValue(QStringLiteral("20250302")), TDbValue(2), TDbValue(1), TDbValue(QStringLiteral("Pears")), TDbValue(3.0),
                                      TDbValue(8), TDbValue(QStringLiteral("Bob")), TDbValue(3.0), TDbValue(-6)}};
                             }});
    const auto wares = [](TTransactionFX& AFx) {
        QStringList names;
        for (AFx.First(); !AFx.Eof(); AFx.Next())
            names << AFx.FieldByName(QStringLiteral("WareName"))->AsString();
        return names;
    };
    TTransactionFX fx;
    const QString customers = QStringLiteral("7,8') OR ('1'='1");
    fx.SelectBonusReport(TTransactionFX::BonusReportPerPosting, customers, TDateTime(), EncodeDate(2025, 3, 31), QStringLiteral("WareName DESC"),
                         QStringLiteral("1"), true, false);
    fx.Open();
    EXPECT_EQ(given.join(QStringLiteral("; ")),
              QStringLiteral("text '%1'; text ''; text '20250331'; text ''; text '1'; text '1'; text '0'").arg(customers));
    EXPECT_EQ(wares(fx), (QStringList{QStringLiteral("Pears"), QStringLiteral("Apples")}));
    EXPECT_EQ(fx.FieldByName(QStringLiteral("CustomerFullName"))->AsString(), QStringLiteral("Ann"));
    EXPECT_EQ(fx.FieldByName(QStringLiteral("BonusPointsMinusTotal"))->AsInteger(), -20);
    fx.Close();
    fx.SelectBonusReport(TTransactionFX::BonusReportPerPosting, QStringLiteral("7"), EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31),
                         QStringLiteral("PriceTotal, DateStamp ASC"), QString(), false, true);
    fx.Open();
    EXPECT_EQ(given.join(QStringLiteral("; ")), QStringLiteral("text '7'; text '20250301'; text '20250331'; text ''; text ''; text '0'; text '1'"));
    EXPECT_EQ(wares(fx), (QStringList{QStringLiteral("Pears"), QStringLiteral("Apples")}));
    fx.Close();
    // Another report type and a foreign order leave the select as it was.
    const QString before = fx.SQL().Text();
    fx.SelectBonusReport(TTransactionFX::BonusReportPerPosting + 1, QStringLiteral("9"), TDateTime(), TDateTime(), QString(), QString(), false, false);
    EXPECT_EQ(fx.SQL().Text(), before);
    EXPECT_THROW(fx.SelectBonusReport(TTransactionFX::BonusReportPerPosting, QStringLiteral("9"), TDateTime(), TDateTime(),
                                      QStringLiteral("WareName; DROP TABLE Transactions"), QString(), false, false),
                 EConvertError);
    EXPECT_EQ(fx.SQL().Text(), before);
}

TEST_F(TExportSelectsTest, TheBonusReportListsThePointsSpentOnTheCustomersFolios)
{
    // Some wares cost points, one a negative number (which costs none), the rest none.
    Execute(QStringLiteral("UPDATE Ware SET BonusPointsMinus = CASE WareNumber % 3 WHEN 0 THEN 10 WHEN 1 THEN -5 ELSE 0 END"));
    const QString lines = QStringLiteral(
        "FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber JOIN Folios f ON f.FolioNumber = t.FolioNumber "
        "JOIN ReservationAddress ra ON ra.AddressNumber = f.ReservationAddressNumber JOIN Customer c ON c.CustomerNumber = ra.Link "
        "WHERE t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.Payment = 0 AND w.BonusPointsMinus > 0");
    const int customer = Int(QStringLiteral("SELECT c.CustomerNumber %1 GROUP BY c.CustomerNumber ORDER BY COUNT(*) DESC").arg(lines));
    ASSERT_GT(customer, 0);
    const int hotel = Hotel();
    const QStringList columns{QStringLiteral("FolioNumber"),    QStringLiteral("Pieces"),          QStringLiteral("WareName"),
                              QStringLiteral("WarePrice"),      QStringLiteral("CustomerNumber"),  QStringLiteral("CustomerFullName"),
                              QStringLiteral("PriceTotal"),     QStringLiteral("BonusPointsMinusTotal")};
    const QString plainColumns = QStringLiteral(
        "SELECT t.FolioNumber, t.Pieces, w.WareName, CASE WHEN t.Debit = 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END, c.CustomerNumber, "
        "LTRIM(RTRIM(ISNULL(c.FirstName, '') + ' ' + ISNULL(c.LastName, ''))), "
        "t.Pieces * CASE WHEN t.Debit = 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END, "
        "t.Pieces * CASE WHEN t.Debit = 1 THEN w.BonusPointsMinus ELSE -w.BonusPointsMinus END ");
    struct TCase {
        const char* Name;
        QString Customers, Hotels, Where;
    };
    const QList<TCase> cases{{"every customer of every hotel", QString(), QString(), QString()},
                             {"one customer", QString::number(customer), QString(), QStringLiteral(" AND c.CustomerNumber = %1").arg(customer)},
                             {"the hotel", QString(), QString::number(hotel), QStringLiteral(" AND t.HotelCustomerNumber = %1").arg(hotel)},
                             {"another hotel", QString(), QString::number(hotel + 1000), QStringLiteral(" AND 1 = 0")}};
    for (const TPeriod& period : Periods())
        for (const TCase& c : cases) {
            TTransactionFX fx;
            fx.SelectBonusReport(TTransactionFX::BonusReportPerPosting, c.Customers, DateTimeFromQDate(period.From), DateTimeFromQDate(period.To),
                                 QString(), c.Hotels, false, false);
            fx.Open();
            const QStringList plain = PlainRows(plainColumns + lines + c.Where + QStringLiteral(" AND ") + OnDays(period));
            EXPECT_EQ(Rows(fx, columns), plain) << period.Name << ", " << c.Name;
            if (std::string(period.Name) == "past" && c.Where != QStringLiteral(" AND 1 = 0"))
                EXPECT_FALSE(plain.isEmpty()) << c.Name;
        }
    // Open ends take every day; the flags change nothing of points spent.
    TTransactionFX open;
    open.SelectBonusReport(TTransactionFX::BonusReportPerPosting, QString::number(customer), TDateTime(), TDateTime(), QString(), QString(), true, true);
    open.Open();
    EXPECT_EQ(Rows(open, columns), PlainRows(plainColumns + lines + QStringLiteral(" AND c.CustomerNumber = %1").arg(customer)));
    // Lists and days that are not what they claim raise in the function itself.
    for (const QString& args : {QStringLiteral("'1) OR (1=1', '', '', '', '', '0', '0'"), QStringLiteral("'', '', '', '', '1) OR (1=1', '0', '0'"),
                                QStringLiteral("'', '2024011', '', '', '', '0', '0'"), QStringLiteral("'', '', '20240131 OR 1=1', '', '', '0', '0'")})
        EXPECT_ANY_THROW(Query(QStringLiteral("SELECT * FROM dbo.BonusPointReport(%1)").arg(args))) << qPrintable(args);
}

TEST_F(TExportSelectsTest, TheEconomyBalanceReportRunsItsProcedureWithHotelAndType)
{
    RegisterRecordingProcedure(QStringLiteral("BalanceEconomyExtGet"), 2);
    GRecordedArguments.clear();
    TTransactionFX fx;
    fx.SelectForEcoInBalanceReport(Hotel(), 3);
    fx.Open();
    EXPECT_EQ(fx.Fields(0)->AsInteger(), 1);
    EXPECT_EQ(GRecordedArguments.join(QStringLiteral("; ")), QStringLiteral("int %1; int 3").arg(Hotel()));
}

TEST_F(TExportSelectsTest, TheEconomyBalanceReportListsTheFoliosAndAccountsBehindEachFigure)
{
    using F = BalanceProcedures::TBalanceFigure;
    Currency inhouse, due, wanted, all, deposits;
    ASSERT_TRUE(TTransactionFX::BalanceEconomy(nullptr, Hotel(), inhouse, due, wanted, all, deposits));
    const std::pair<F, Currency> figures[] = {
        {F::bfInhouse, inhouse}, {F::bfDueDeposit, due}, {F::bfWantedDeposit, wanted}, {F::bfDebtorAll, all}, {F::bfDebtorDeposit, deposits}};
    for (const auto& [figure, total] : figures) {
        TTransactionFX fx;
        fx.SelectForEcoInBalanceReport(Hotel(), int(figure));
        fx.Open();
        double sum = 0;
        std::set<int> folios;
        for (fx.First(); !fx.Eof(); fx.Next()) {
            sum += fx.FieldByName(QStringLiteral("Balance"))->AsFloat();
            folios.insert(fx.FieldByName(QStringLiteral("FolioNumber"))->AsInteger());
        }
        EXPECT_NEAR(sum, total.ToDouble(), 0.005) << int(figure);
        if (figure == F::bfInhouse) {
            // The in-house figure: the folios of the guest rows in house that hold shown lines.
            std::set<int> plain;
            for (const auto& row : Query(QStringLiteral("SELECT DISTINCT f.FolioNumber FROM Folios f JOIN Reservations r ON r.ReferenceNumber = "
                                                        "f.ReferenceNumber AND r.GuestNumber = f.GuestNumber JOIN Transactions t ON t.FolioNumber = "
                                                        "f.FolioNumber WHERE r.Status = %1 AND f.HotelCustomerNumber = %2 AND t.ShowOnBillFlag = 1 "
                                                        "AND t.MovedDeleted = 0")
                                             .arg(int(TReservationStatus::rsInhouse))
                                             .arg(Hotel()))
                     .Rows)
                plain.insert(row.at(0).AsInteger());
            EXPECT_FALSE(plain.empty());
            EXPECT_EQ(folios, plain);
        }
    }
    TTransactionFX fx;
    fx.SelectForEcoInBalanceReport(Hotel(), int(F::bfDebtorDeposit) + 1);
    EXPECT_ANY_THROW(fx.Open());
}

TEST(TSelectArgumentsTest, OnlyTheExpectedFormPasses)
{
    struct TCase {
        const char* Value;
        bool Day, Time;
    };
    const TCase cases[] = {
        {"20240229", true, false}, {"20230229", false, false}, {"2024011", false, false}, {"2024-01-15", false, false},
        {"08:00", false, true},    {"23:59", false, true},     {"24:00", false, false},  {"8:00", false, false},
        {"08:00'", false, false},  {"08:60", false, false},    {"", false, false},
    };
    for (const TCase& c : cases) {
        const QString value = QString::fromLatin1(c.Value);
        if (c.Day)
            EXPECT_EQ(SelectArguments::Day8(value), value);
        else
            EXPECT_THROW(SelectArguments::Day8(value), EConvertError) << c.Value;
        if (c.Time)
            EXPECT_EQ(SelectArguments::TimeOfDay(value), value);
        else
            EXPECT_THROW(SelectArguments::TimeOfDay(value), EConvertError) << c.Value;
    }
    for (const auto& [list, rooms] : {std::pair{"7,9-11", "7,9,10,11"}, std::pair{" 101, 103-105", "101,103,104,105"}, std::pair{"", ""}})
        EXPECT_EQ(SelectArguments::RoomNumbers(QString::fromLatin1(list)), QString::fromLatin1(rooms)) << list;
    for (const char* list : {"1) OR (1=1", "7;9", "7,x"})
        EXPECT_THROW(SelectArguments::RoomNumbers(QString::fromLatin1(list)), EConvertError) << list;
    const QStringList columns{QStringLiteral("WareName"), QStringLiteral("DateStamp")};
    for (const char* order : {"WareName", "wARENAME desc", "DateStamp ASC, WareName"})
        EXPECT_EQ(SelectArguments::OrderOfColumns(QString::fromLatin1(order), columns), QString::fromLatin1(order));
    for (const char* order : {"WareName; DROP", "Price", "WareName,", "1", "WareName DESC DESC", "(SELECT 1)"})
        EXPECT_THROW(SelectArguments::OrderOfColumns(QString::fromLatin1(order), columns), EConvertError) << order;
}

}   // namespace
