// The line lists of the turnover and transaction windows over the demo hotel's postings: each
// filter against a plain select on the same data, the time windows against the lines' own
// stamps, the orders, the open card authorisations and the receivable rows beside the lines.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/economy/TransactionFX.h"

#include <QDateTime>

#include <algorithm>
#include <functional>

namespace {

// The arguments of SelectReport, each at what a plain turnover list of the period passes.
struct TReportArgs {
    TEconomyWindowKind Kind = TEconomyWindowKind::ccftTurnover;
    TYesNo PaymentOnly = TYesNo::ynUndefined, Moved = TYesNo::ynUndefined, Deleted = TYesNo::ynUndefined;
    bool OnlyOriginal = false, Keycard = false, OpenCC = false;
    bool ByUser = false, ByWare = false, ByDepartment = false, ByDate = false, ByDateTime = false;
    QDate From, To;
    QString Departments, Users, Groups, Wares;
    QString FromTime = QStringLiteral("00:00"), ToTime = QStringLiteral("00:00");
    bool OnlyTables = false;
    QString Tables;
    bool DeleteNote = false, NoPayment = false;
    QString Projects;
    bool Receivable = false;
    QString Hotels;
    bool InclVAT = true, AllDays = false;
};

void SelectReport(TTransactionFX& AFx, const TReportArgs& A)
{
    AFx.SelectReport(A.Kind, A.PaymentOnly, A.Moved, A.Deleted, A.OnlyOriginal, A.Keycard, A.OpenCC, A.ByUser, A.ByWare, A.ByDepartment, A.ByDate,
                     DateTimeFromQDate(A.From), DateTimeFromQDate(A.To), QString(), A.Departments, A.Users, A.Groups, A.Wares, A.ByDateTime,
                     A.FromTime, A.ToTime, A.OnlyTables, A.Tables, A.DeleteNote, false, A.NoPayment, false, false, false, A.Projects,
                     A.Receivable, A.Hotels, A.InclVAT, A.AllDays);
}

class TTurnoverLineListTest : public TEconomyDemoTest {
protected:
    static QString Iso(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyy-MM-dd")); }
    // The TransactionNumbers of the data class's rows, sorted (a line twice when its folio has
    // two restaurant tables).
    static QList<int> Lines(TTransactionFX& AFx)
    {
        QList<int> lines;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            lines << ds.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger();
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    QList<int> Run(const TReportArgs& A)
    {
        TTransactionFX fx;
        SelectReport(fx, A);
        fx.Open();
        return Lines(fx);
    }
    // The shown lines a plain select finds, with AConditions on t (Transactions), f, w, g, x
    // (the folio's restaurant tables), cr and bci; APeriod narrows t.DateStamp to the days.
    QList<int> Plain(const QDate& AFrom, const QDate& ATo, const QString& AConditions, bool APeriod = true) const
    {
        const QString period = APeriod ? QStringLiteral("t.DateStamp >= '%1' AND t.DateStamp < '%2'").arg(Iso(AFrom), Iso(ATo.addDays(1)))
                                       : QStringLiteral("1=1");
        QList<int> lines;
        for (const auto& row : Query(QStringLiteral("SELECT t.TransactionNumber FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                                    "JOIN Personel p ON p.UserIDNumber = t.UserIDNumber JOIN Ware w ON w.WareNumber = t.WareNumber "
                                                    "JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                                    "LEFT JOIN FolioRestResTableChairsXTab x ON x.FolioNumber = f.FolioNumber "
                                                    "LEFT JOIN ConferenceRooms cr ON cr.ConferenceRoomNumber = x.TableNumber "
                                                    "LEFT JOIN BillCardInfo bci ON bci.TransactionNumber = t.TransactionNumber "
                                                    "WHERE t.ShowOnBillFlag = 1 AND %1 AND %2")
                                         .arg(period, AConditions))
                 .Rows)
            lines << row.at(0).AsInteger();
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    QString First(const QString& ASQL) const { return QString::number(Int(ASQL)); }
};

TEST_F(TTurnoverLineListTest, EachFilterKeepsTheLinesAPlainSelectFinds)
{
    const QDate today = TDemoFixture::DefaultToday();
    const QDate monthAgo = today.addMonths(-1);
    const QString user = First(QStringLiteral("SELECT MIN(UserIDNumber) FROM Transactions"));
    const QString department = First(QStringLiteral("SELECT MAX(FK_DepartmentNumber) FROM Transactions"));
    const QString group = First(QStringLiteral("SELECT MIN(w.WareGroupNumber) FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber "
                                               "JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE g.Payment = 2"));
    const QString ware = First(QStringLiteral("SELECT MIN(t.WareNumber) FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber "
                                              "WHERE w.WareGroupNumber = ") + group);
    const QString hotel = First(QStringLiteral("SELECT MIN(HotelCustomerNumber) FROM Transactions"));
    // A folio of the month at a restaurant table, another in a project.
    const int tableFolio = Int(QStringLiteral("SELECT MIN(FolioNumber) FROM Transactions WHERE DateStamp >= '%1'").arg(Iso(monthAgo)));
    const int projectFolio = Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Transactions WHERE DateStamp >= '%1'").arg(Iso(monthAgo)));
    const int hall = Int(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms"));
    const int projectCode = 1 + Int(QStringLiteral("SELECT MAX(PK_ProjectCode) FROM ProjectCodes"));
    ASSERT_GT(hall, 0);
    Insert(QStringLiteral("ProjectCodes"), {{QStringLiteral("PK_ProjectCode"), projectCode},
                                            {QStringLiteral("Name"), QStringLiteral("Spring fair")},
                                            {QStringLiteral("Number"), QStringLiteral("SF")},
                                            {QStringLiteral("Color"), 0},
                                            {QStringLiteral("Period"), 0}});
    Insert(QStringLiteral("FolioRestResTableChairsXTab"), {{QStringLiteral("FolioNumber"), tableFolio},
                                                           {QStringLiteral("RestaurantReservationNumber"), 1},
                                                           {QStringLiteral("TableNumber"), hall},
                                                           {QStringLiteral("ChairNumber"), 1}});
    Execute(QStringLiteral("UPDATE Folios SET FKProjectCode = %1 WHERE FolioNumber = %2").arg(projectCode).arg(projectFolio));
    const QString table = First(QStringLiteral("SELECT Number FROM ConferenceRooms WHERE ConferenceRoomNumber = %1").arg(hall));
    const QString project = QString::number(projectCode);
    const auto turnover = [&](QDate AFrom, QDate ATo) {
        TReportArgs a;
        a.From = AFrom;
        a.To = ATo;
        return a;
    };
    const auto transactions = [&](QDate AFrom, QDate ATo) {
        TReportArgs a = turnover(AFrom, ATo);
        a.Kind = TEconomyWindowKind::ccftTransactions;
        return a;
    };
    struct TCase {
        const char* Name;
        TReportArgs Args;
        QString Plain;
    };
    std::vector<TCase> cases{
        {"past month", turnover(monthAgo, today.addDays(-1)), QStringLiteral("1=1")},
        {"today", turnover(today, today), QStringLiteral("1=1")},
        {"future", turnover(today.addDays(1), today.addMonths(1)), QStringLiteral("1=1")},
    };
    const auto add = [&](const char* AName, TReportArgs AArgs, const std::function<void(TReportArgs&)>& ASet, const QString& APlain) {
        ASet(AArgs);
        cases.push_back({AName, AArgs, APlain});
    };
    const TReportArgs month = turnover(monthAgo, today);
    const TReportArgs monthLines = transactions(monthAgo, today);
    add("user", month, [&](TReportArgs& a) { a.Users = user; }, QStringLiteral("t.UserIDNumber = ") + user);
    add("users -1 on the turnover", month, [&](TReportArgs& a) { a.Users = QStringLiteral("-1"); }, QStringLiteral("1=2"));
    add("users -1 on the transactions", monthLines, [&](TReportArgs& a) { a.Users = QStringLiteral("-1"); }, QStringLiteral("1=1"));
    add("departments -1", month, [&](TReportArgs& a) { a.Departments = QStringLiteral("-1"); }, QStringLiteral("1=1"));
    add("department", month, [&](TReportArgs& a) { a.Departments = department; }, QStringLiteral("t.FK_DepartmentNumber = ") + department);
    add("ware group", month, [&](TReportArgs& a) { a.Groups = group; }, QStringLiteral("w.WareGroupNumber = ") + group);
    add("ware group on the transactions", monthLines, [&](TReportArgs& a) { a.Groups = group; }, QStringLiteral("1=1"));
    add("ware", month, [&](TReportArgs& a) { a.Wares = ware + QStringLiteral(", 0"); }, QStringLiteral("t.WareNumber = ") + ware);
    add("hotel", month, [&](TReportArgs& a) { a.Hotels = hotel; }, QStringLiteral("t.HotelCustomerNumber = ") + hotel);
    // The small demo posts in one hotel and one department: another keeps nothing.
    add("other hotel", month, [&](TReportArgs& a) { a.Hotels = hotel + QStringLiteral("0"); }, QStringLiteral("1=2"));
    add("other department", month, [&](TReportArgs& a) { a.Departments = department + QStringLiteral("0"); }, QStringLiteral("1=2"));
    add("key card", month, [&](TReportArgs& a) { a.Keycard = true; }, QStringLiteral("t.ChargedWithCard = 1"));
    add("no payments", month, [&](TReportArgs& a) { a.NoPayment = true; }, QStringLiteral("g.Payment <> 1"));
    add("payments only", monthLines, [&](TReportArgs& a) { a.PaymentOnly = TYesNo::ynYes; }, QStringLiteral("t.Payment > 0"));
    add("sales only", monthLines, [&](TReportArgs& a) { a.PaymentOnly = TYesNo::ynNo; }, QStringLiteral("t.Payment = 0"));
    add("moved", month, [&](TReportArgs& a) { a.Moved = TYesNo::ynYes; },
        QStringLiteral("t.MovedDeleted = 1 AND ISNULL(t.MovedFolioNr, 0) <> 0"));
    add("not moved", month, [&](TReportArgs& a) { a.Moved = TYesNo::ynNo; },
        QStringLiteral("t.MovedDeleted = 0 AND ISNULL(t.MovedFolioNr, 0) = 0"));
    add("deleted", month, [&](TReportArgs& a) { a.Deleted = TYesNo::ynYes; },
        QStringLiteral("t.MovedDeleted = 1 AND ISNULL(t.MovedFolioNr, 0) = 0"));
    add("not deleted", month, [&](TReportArgs& a) { a.Deleted = TYesNo::ynNo; }, QStringLiteral("t.MovedDeleted = 0"));
    add("not deleted, moved originals kept", month, [&](TReportArgs& a) { a.Deleted = TYesNo::ynNo, a.OnlyOriginal = true; },
        QStringLiteral("(t.MovedDeleted = 0 OR ISNULL(t.MovedFolioNr, 0) <> 0)"));
    add("restaurant tables only", month, [&](TReportArgs& a) { a.OnlyTables = true; }, QStringLiteral("ISNULL(x.TableNumber, 0) > 0"));
    add("one table", month, [&](TReportArgs& a) { a.Tables = table; }, QStringLiteral("cr.Number = ") + table);
    add("project code", month, [&](TReportArgs& a) { a.Projects = project; }, QStringLiteral("f.FKProjectCode = ") + project);
    for (const TCase& c : cases) {
        const QList<int> plain = Plain(c.Args.From, c.Args.To, c.Plain);
        EXPECT_EQ(Run(c.Args), plain) << c.Name;
        // A filter that keeps nothing or everything of the month would not show that it works.
        const QByteArray name(c.Name);
        if (name == "future" || name == "hotel" || name == "department" || c.Plain == QLatin1String("1=1") || c.Plain == QLatin1String("1=2"))
            continue;
        EXPECT_FALSE(plain.isEmpty()) << c.Name;
        EXPECT_LT(plain.size(), Plain(c.Args.From, c.Args.To, QStringLiteral("1=1")).size()) << c.Name;
    }
    EXPECT_FALSE(Plain(monthAgo, today.addDays(-1), QStringLiteral("1=1")).isEmpty());
}

TEST_F(TTurnoverLineListTest, TimeWindowsCoverTheDaysAsTheWindowsMeanThem)
{
    // Eight lines of the month moved to the stamps each window draws its edges between.
    const QDate first = TDemoFixture::DefaultToday().addDays(-10);
    const QList<QDateTime> stamps{QDateTime(first, QTime(21, 59, 59)),          QDateTime(first, QTime(22, 0)),
                                  QDateTime(first.addDays(1), QTime(3, 0)),     QDateTime(first.addDays(1), QTime(12, 30)),
                                  QDateTime(first.addDays(2), QTime(6, 0, 59)), QDateTime(first.addDays(2), QTime(6, 1)),
                                  QDateTime(first.addDays(2), QTime(23, 59, 30)), QDateTime(first.addDays(1), QTime(7, 59))};
    const TDbResultSet some = Query(QStringLiteral("SELECT TOP 8 TransactionNumber FROM Transactions WHERE ShowOnBillFlag = 1 AND DateStamp < '%1' "
                                                   "ORDER BY TransactionNumber")
                                        .arg(Iso(first)));
    ASSERT_EQ(some.RowCount(), stamps.size());
    QMap<int, QDateTime> moved;
    for (qsizetype i = 0; i < stamps.size(); ++i) {
        moved.insert(some.Rows.at(i).at(0).AsInteger(), stamps.at(i));
        Execute(QStringLiteral("UPDATE Transactions SET DateStamp = :Stamp WHERE TransactionNumber = :Number"),
                {{QStringLiteral("Stamp"), DateTimeFromQDateTime(stamps.at(i))},
                 {QStringLiteral("Number"), some.Rows.at(i).at(0).AsInteger()}});
    }
    using TKeep = std::function<bool(const QDateTime&)>;
    const auto at = [](int AHour, int AMinute, int ASecond = 0) { return QTime(AHour, AMinute, ASecond); };
    struct TCase {
        const char* Name;
        int Days;
        QString From, To;
        bool AllDays;
        TKeep Keep;
    };
    const TCase cases[] = {
        {"22:00 to 06:00 over three days", 3, QStringLiteral("22:00"), QStringLiteral("06:00"), false,
         [&](const QDateTime& s) {
             return (s.date() == first && s.time() >= at(22, 0)) || s.date() == first.addDays(1)
                    || (s.date() == first.addDays(2) && s.time() < at(6, 1));
         }},
        {"22:00 to 06:00 over two days", 2, QStringLiteral("22:00"), QStringLiteral("06:00"), false,
         [&](const QDateTime& s) {
             return (s.date() == first && s.time() >= at(22, 0)) || (s.date() == first.addDays(1) && s.time() < at(6, 1));
         }},
        // Midnight as the end is the end of the last day, not a night window ending at 00:00:59.
        {"06:00 to 00:00 from the first day's start to the last day's end", 3, QStringLiteral("06:00"), QStringLiteral("00:00"), false,
         [&](const QDateTime& s) { return s.date() > first || s.time() >= at(6, 0); }},
        {"08:00 to 00:00 on every day", 3, QStringLiteral("08:00"), QStringLiteral("00:00"), true,
         [&](const QDateTime& s) { return s.time() >= at(8, 0) && s.time() < at(23, 59, 59); }},
        {"03:00 to 06:00 on every day", 3, QStringLiteral("03:00"), QStringLiteral("06:00"), true,
         [&](const QDateTime& s) { return s.time() >= at(3, 0) && s.time() < at(6, 1); }},
        {"whole days", 3, QStringLiteral("00:00"), QStringLiteral("00:00"), false, [](const QDateTime&) { return true; }},
    };
    for (const TCase& c : cases) {
        TReportArgs a;
        a.From = first;
        a.To = first.addDays(c.Days - 1);
        a.FromTime = c.From;
        a.ToTime = c.To;
        a.AllDays = c.AllDays;
        const QList<int> lines = Run(a);
        for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
            const bool inPeriod = it.value().date() >= a.From && it.value().date() <= a.To;
            EXPECT_EQ(lines.contains(it.key()), inPeriod && c.Keep(it.value())) << c.Name << " " << it.value().toString(Qt::ISODate).toStdString();
        }
    }
}

TEST_F(TTurnoverLineListTest, OpenCardAuthorisationsOfAnyDateIgnoreTheWareGroups)
{
    const QDate today = TDemoFixture::DefaultToday();
    const int cards = Int(QStringLiteral("SELECT COUNT(*) FROM BillCardInfo"));
    ASSERT_GT(cards, 1);
    Execute(QStringLiteral("UPDATE BillCardInfo SET Status = 0"));
    Execute(QStringLiteral("UPDATE BillCardInfo SET Status = 1 WHERE TransactionNumber IN (SELECT TOP %1 TransactionNumber FROM BillCardInfo "
                           "ORDER BY TransactionNumber)")
                .arg(cards / 2));
    TReportArgs a;
    a.Kind = TEconomyWindowKind::ccftTransactions;
    a.OpenCC = true;
    a.From = today.addDays(1);
    a.To = today.addDays(1);
    a.Groups = QStringLiteral("-5");
    const QList<int> plain = Plain(a.From, a.To, QStringLiteral("bci.Status = 1"), false);
    EXPECT_FALSE(plain.isEmpty());
    EXPECT_EQ(Run(a), plain);
}

TEST_F(TTurnoverLineListTest, RowsComeInTheOrderAsked)
{
    const QDate today = TDemoFixture::DefaultToday();
    // The columns each order sorts on, first to last, and whether they are texts.
    struct TCase {
        const char* Name;
        std::function<void(TReportArgs&)> Set;
        QList<std::pair<const char*, bool>> Keys;
    };
    const TCase cases[] = {
        {"user", [](TReportArgs& a) { a.ByUser = true; }, {{"UserIDCode", true}, {"TransactionNumber", false}}},
        {"ware", [](TReportArgs& a) { a.ByWare = true; },
         {{"WaregroupsSortNumber", false}, {"Text", true}, {"WareSortNumber", false}, {"WareName", true}, {"TransactionNumber", false}}},
        {"ware on the transactions", [](TReportArgs& a) { a.ByWare = true, a.Kind = TEconomyWindowKind::ccftTransactions; },
         {{"WaregroupsSortNumber", false}, {"WareSortNumber", false}, {"WareNr", false}, {"TransactionNumber", false}}},
        {"department", [](TReportArgs& a) { a.ByDepartment = true; }, {{"DepartmentName", true}, {"UserIDCode", true}}},
        {"date", [](TReportArgs& a) { a.ByDate = true; }, {{"DateStamp1", false}}},
        {"time", [](TReportArgs& a) { a.ByDateTime = true; }, {{"SortDateTime", false}}},
        {"user before ware", [](TReportArgs& a) { a.ByUser = true, a.ByWare = true; }, {{"UserIDCode", true}, {"TransactionNumber", false}}},
        {"user, receivables beside", [](TReportArgs& a) { a.ByUser = true, a.Receivable = true; },
         {{"UserIDCode", true}, {"TransactionNumber", false}}},
        {"ware, receivables beside", [](TReportArgs& a) { a.ByWare = true, a.Receivable = true; },
         {{"WaregroupsSortNumber", false}, {"Text", true}, {"WareSortNumber", false}, {"WareName", true}, {"TransactionNumber", false}}},
    };
    for (const TCase& c : cases) {
        TReportArgs a;
        a.From = today.addMonths(-1);
        a.To = today;
        c.Set(a);
        TTransactionFX fx;
        SelectReport(fx, a);
        fx.Open();
        TDataSet& ds = *fx.ActiveDataset();
        QList<QVariantList> rows;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QVariantList row;
            for (const auto& [name, text] : c.Keys) {
                const TField* f = ds.FieldByName(QString::fromLatin1(name));
                row << (text ? QVariant(f->AsString()) : QVariant(f->AsFloat()));
            }
            rows << row;
        }
        ASSERT_GT(rows.size(), 10) << c.Name;
        const auto before = [&](const QVariantList& l, const QVariantList& r) {
            for (qsizetype i = 0; i < l.size(); ++i) {
                const int cmp = c.Keys.at(i).second ? QString::compare(l.at(i).toString(), r.at(i).toString(), Qt::CaseInsensitive)
                                                    : (l.at(i).toDouble() < r.at(i).toDouble() ? -1 : l.at(i).toDouble() > r.at(i).toDouble());
                if (cmp != 0)
                    return cmp < 0;
            }
            return false;
        };
        EXPECT_TRUE(std::is_sorted(rows.cbegin(), rows.cend(), before)) << c.Name;
    }
}

TEST_F(TTurnoverLineListTest, ReceivableRowsLineUpWithTheLinesWithAndWithoutVAT)
{
    const QDate today = TDemoFixture::DefaultToday();
    const int ware = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware"));
    const QString wareName = TextValue(QStringLiteral("SELECT WareName FROM Ware WHERE WareNumber = %1").arg(ware));
    const int user = Int(QStringLiteral("SELECT MIN(UserIDNumber) FROM Personel"));
    const int account = Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts"));
    const int invoice = Int(QStringLiteral("SELECT MIN(PkInvoice) FROM Invoice WHERE CancelDate IS NULL"));
    for (const auto& [day, amount] : {std::pair{today.addDays(-3), 125.5}, std::pair{today, 300.0}, std::pair{today.addMonths(-3), 99.0}})
        Insert(QStringLiteral("DebtorAccounting"), {{QStringLiteral("Amount"), amount},
                                                    {QStringLiteral("DateStamp"), DateTimeFromQDateTime(QDateTime(day, QTime(10, 0)))},
                                                    {QStringLiteral("FK_AccountNumberBalance"), account},
                                                    {QStringLiteral("FK_AccountNumberPayment"), account},
                                                    {QStringLiteral("FK_Invoice"), invoice},
                                                    {QStringLiteral("FK_UserIdNumber"), user},
                                                    {QStringLiteral("FK_WareNumber"), ware}});
    for (const bool inclVat : {true, false}) {
        TReportArgs a;
        a.From = today.addMonths(-1);
        a.To = today;
        a.InclVAT = inclVat;
        TTransactionFX lines;
        SelectReport(lines, a);
        lines.Open();
        a.Receivable = true;
        TTransactionFX both;
        SelectReport(both, a);
        both.Open();
        TDataSet& ds = *both.ActiveDataset();
        EXPECT_EQ(ds.FieldCount(), lines.ActiveDataset()->FieldCount()) << inclVat;

        EXPECT_EQ(ds.FindField(QStringLiteral("TextOverwrite")) != nullptr, inclVat);
        QList<double> receivable;
        double net = 0, plainNet = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (ds.FieldByName(QStringLiteral("TransactionNumber"))->AsInteger() != TTransactionFX::ReceivableTransactionNumber) {
                net += ds.FieldByName(QStringLiteral("PriceOverwrite"))->AsFloat();
                continue;
            }
            receivable << ds.FieldByName(QStringLiteral("PriceOverwrite"))->AsFloat();
            EXPECT_EQ(ds.FieldByName(QStringLiteral("Payment"))->AsInteger(), int(TPaymentType::ptAccountReceivable));
            EXPECT_EQ(ds.FieldByName(QStringLiteral("WareName"))->AsString(), wareName);
            EXPECT_EQ(ds.FieldByName(QStringLiteral("UserIDNumber"))->AsInteger(), user);
            EXPECT_EQ(ds.FieldByName(QStringLiteral("TransferAmount"))->AsFloat(), 0.0);
            if (inclVat)
                EXPECT_EQ(ds.FieldByName(QStringLiteral("TextOverwrite"))->AsString(), wareName);
        }
        std::sort(receivable.begin(), receivable.end());
        EXPECT_EQ(receivable, (QList<double>{125.5, 300.0})) << inclVat;
        // The turnover without VAT: each line's amount less its VAT, a sale positive.
        const QString price = inclVat ? QStringLiteral("t.PriceOverwrite") : QStringLiteral("t.PriceOverwrite / (1 + ISNULL(t.VATValue, 0) / 100.0)");
        plainNet = Query(QStringLiteral("SELECT SUM(%1 * CASE WHEN (CASE WHEN w.Type <> 4 THEN t.Payment ELSE 5 END) = 5 THEN "
                                        "(CASE WHEN t.Debit = 1 THEN -1 ELSE 1 END) ELSE (CASE WHEN t.Debit = 0 THEN -1 ELSE 1 END) END) "
                                        "FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                        "LEFT JOIN FolioRestResTableChairsXTab x ON x.FolioNumber = f.FolioNumber "
                                        "WHERE t.ShowOnBillFlag = 1 AND t.DateStamp >= '%2' AND t.DateStamp < '%3'")
                             .arg(price, Iso(a.From), Iso(a.To.addDays(1))))
                       .Value(0, 0)
                       .AsFloat();
        EXPECT_NEAR(net, plainNet, 0.01) << inclVat;
    }
}

TEST_F(TTurnoverLineListTest, ListsAndTimesThatAreNotTheirFormRaise)
{
    const QDate today = TDemoFixture::DefaultToday();
    const QString bad = QStringLiteral("1) OR (1=1");
    const std::function<void(TReportArgs&)> spoil[] = {
        [&](TReportArgs& a) { a.Departments = bad; }, [&](TReportArgs& a) { a.Users = bad; },  [&](TReportArgs& a) { a.Groups = bad; },
        [&](TReportArgs& a) { a.Wares = bad; },       [&](TReportArgs& a) { a.Tables = bad; }, [&](TReportArgs& a) { a.Projects = bad; },
        [&](TReportArgs& a) { a.Hotels = bad; },      [](TReportArgs& a) { a.FromTime = QStringLiteral("08:00'"); },
        [](TReportArgs& a) { a.ToTime = QStringLiteral("25:00"); },
    };
    int i = 0;
    for (const auto& set : spoil) {
        TReportArgs a;
        a.From = today;
        a.To = today;
        set(a);
        TTransactionFX fx;
        EXPECT_THROW(SelectReport(fx, a), EConvertError) << i++;
    }
}

}   // namespace
