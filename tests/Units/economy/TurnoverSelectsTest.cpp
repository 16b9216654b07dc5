// The turnover selects of the economy windows over the demo hotel's postings, each filter and
// grouping against a plain select on the same data, and lists that must never change a
// statement.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/economy/TransactionFX.h"

#include <QMap>

namespace {

using TTotals = QMap<QString, QString>;

class TTurnoverSelectsTest : public TEconomyDemoTest {
protected:
    static QString Iso(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyy-MM-dd")); }
    // "day|hour|ware|pos" -> "pieces|price" of the data class's rows, summed over the rows
    // the select keeps apart (debit side, payment kind, hours of an interval).
    static TTotals Totals(TTransactionFX& AFx, bool APerPos)
    {
        QMap<QString, std::pair<long long, double>> sums;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString key = QStringLiteral("%1|%2|%3|%4")
                                    .arg(ds.FieldByName(QStringLiteral("DateStamp"))->AsString().trimmed())
                                    .arg(ds.FieldByName(QStringLiteral("HourNo"))->AsInteger())
                                    .arg(ds.FieldByName(QStringLiteral("WareNumber"))->AsInteger())
                                    .arg(APerPos ? ds.FieldByName(QStringLiteral("POSNumber"))->AsInteger() : 0);
            sums[key].first += ds.FieldByName(QStringLiteral("Pieces"))->AsInteger();
            sums[key].second += ds.FieldByName(QStringLiteral("PriceOverwrite"))->AsFloat();
        }
        TTotals result;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            result.insert(it.key(), QStringLiteral("%1|%2").arg(it.value().first).arg(it.value().second, 0, 'f', 2));
        return result;
    }
    // The same from a plain select: AHour is the hour's expression, AConditions narrow t.
    TTotals PlainTotals(const QDate& AFrom, const QDate& ATo, const QString& AHour, const QString& AConditions, bool APerPos) const
    {
        const QString pos = APerPos ? QStringLiteral("ISNULL(ps.Number, 0)") : QStringLiteral("0");
        const TDbResultSet rs = Query(
            QStringLiteral("SELECT SUBSTRING(REPLACE(CONVERT(VARCHAR(10), t.DateStamp, 120), '-', ''), 1, 8), %1, t.WareNumber, %2, SUM(t.Pieces), "
                           "SUM(t.PriceOverwrite * (CASE WHEN (t.Payment = 5 AND t.Debit = 1) OR (t.Payment <> 5 AND t.Debit = 0) THEN -1.0 ELSE 1.0 END)) "
                           "FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                           "JOIN Personel p ON p.UserIDNumber = t.UserIDNumber JOIN Departments d ON d.PK_Department = t.FK_DepartmentNumber "
                           "JOIN Customer c ON c.CustomerNumber = t.HotelCustomerNumber LEFT JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                           "LEFT JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = f.GuestNumber "
                           "LEFT JOIN PointOfSales ps ON ps.Number = r.PointOfSale "
                           "WHERE t.ShowOnBillFlag = 1 AND g.Payment <> 1 AND t.DateStamp >= '%3' AND t.DateStamp < '%4' AND %5 "
                           "GROUP BY SUBSTRING(REPLACE(CONVERT(VARCHAR(10), t.DateStamp, 120), '-', ''), 1, 8), %1, t.WareNumber%6")
                .arg(AHour, pos, Iso(AFrom), Iso(ATo.addDays(1)), AConditions, APerPos ? QStringLiteral(", ") + pos : QString()));
        TTotals result;
        for (const auto& row : rs.Rows)
            result.insert(QStringLiteral("%1|%2|%3|%4").arg(row.at(0).AsString()).arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()).arg(row.at(3).AsInteger()),
                          QStringLiteral("%1|%2").arg(row.at(4).AsInt64()).arg(row.at(5).AsFloat(), 0, 'f', 2));
        return result;
    }
};

TEST_F(TTurnoverSelectsTest, TurnoverPerHourKeepsTheLinesAPlainSelectFinds)
{
    const QDate today = TDemoFixture::DefaultToday();
    const QString hour = QStringLiteral("DATEPART(HOUR, t.DateStamp)");
    const QString user = QString::number(Int(QStringLiteral("SELECT MIN(UserIDNumber) FROM Transactions")));
    const QString department = QString::number(Int(QStringLiteral("SELECT MAX(FK_DepartmentNumber) FROM Transactions")));
    const QString group = QString::number(Int(QStringLiteral(
        "SELECT MIN(w.WareGroupNumber) FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON "
        "g.WareGroupNumber = w.WareGroupNumber WHERE g.Payment = 2")));
    const QString ware = QString::number(Int(QStringLiteral("SELECT MIN(t.WareNumber) FROM Transactions t JOIN Ware w ON w.WareNumber = "
                                                            "t.WareNumber WHERE w.WareGroupNumber = ") + group));
    const QString hotel = QString::number(Int(QStringLiteral("SELECT MIN(c.HotelNumber) FROM Transactions t JOIN Customer c ON "
                                                             "c.CustomerNumber = t.HotelCustomerNumber")));
    struct TCase {
        const char* Name;
        QDate From, To;
        QString Hotels, Users, Groups, Wares, Departments;
        int FromHour, ToHour;
        bool PerPos;
        QString Plain;
    };
    const TCase cases[] = {
        {"past month", today.addMonths(-1), today.addDays(-1), {}, {}, {}, {}, {}, 0, 23, false, QStringLiteral("1=1")},
        {"today", today, today, {}, {}, {}, {}, {}, 0, 23, false, QStringLiteral("1=1")},
        {"future", today.addDays(1), today.addMonths(1), {}, {}, {}, {}, {}, 0, 23, false, QStringLiteral("1=1")},
        {"hours", today.addMonths(-1), today, {}, {}, {}, {}, {}, 8, 12, false, hour + QStringLiteral(" BETWEEN 8 AND 12")},
        {"user", today.addMonths(-1), today, {}, user, {}, {}, {}, 0, 23, false, QStringLiteral("t.UserIDNumber = ") + user},
        {"department", today.addMonths(-1), today, {}, {}, {}, {}, department, 0, 23, false, QStringLiteral("t.FK_DepartmentNumber = ") + department},
        {"ware group", today.addMonths(-1), today, {}, {}, group, {}, {}, 0, 23, false, QStringLiteral("w.WareGroupNumber = ") + group},
        {"ware", today.addMonths(-1), today, {}, {}, {}, ware + QStringLiteral(", 0"), {}, 0, 23, false, QStringLiteral("t.WareNumber = ") + ware},
        {"hotel", today.addMonths(-1), today, hotel, {}, {}, {}, {}, 0, 23, false, QStringLiteral("1=1")},
        {"other hotel", today.addMonths(-1), today, hotel + QStringLiteral("0"), {}, {}, {}, {}, 0, 23, false, QStringLiteral("1=2")},
        {"per point of sale", today.addMonths(-1), today, {}, {}, {}, {}, {}, 0, 23, true, QStringLiteral("1=1")},
    };
    bool someRows = false;
    for (const TCase& c : cases) {
        TTransactionFX fx;
        fx.SelectReportTurnoverHour(DateTimeFromQDate(c.From), DateTimeFromQDate(c.To), c.Hotels, c.Users, c.Groups, c.Wares, c.Departments, true,
                                    c.FromHour, c.ToHour, c.PerPos, false);
        fx.Open();
        const TTotals plain = PlainTotals(c.From, c.To, hour, c.Plain, c.PerPos);
        EXPECT_EQ(Totals(fx, c.PerPos), plain) << c.Name;
        someRows = someRows || !plain.isEmpty();
    }
    EXPECT_TRUE(someRows);
}

TEST_F(TTurnoverSelectsTest, LinesOutsideEveryTimeIntervalGetHour999)
{
    Execute(QStringLiteral("INSERT INTO TimeInterval (FromTime, ToTime, SortNumber) VALUES ('06:00:00', '11:59:59', 1), ('12:00:00', '17:59:59', 2)"));
    const int morning = Int(QStringLiteral("SELECT Id FROM TimeInterval WHERE SortNumber = 1"));
    const int afternoon = Int(QStringLiteral("SELECT Id FROM TimeInterval WHERE SortNumber = 2"));
    const QString interval = QStringLiteral("CASE WHEN DATEPART(HOUR, t.DateStamp) BETWEEN 6 AND 11 THEN %1 WHEN DATEPART(HOUR, t.DateStamp) "
                                            "BETWEEN 12 AND 17 THEN %2 ELSE %3 END")
                                 .arg(morning)
                                 .arg(afternoon)
                                 .arg(TTransactionFX::OutsideTimeIntervals);
    const QDate today = TDemoFixture::DefaultToday();
    TTransactionFX fx;
    // The hours do not narrow the lines per interval.
    fx.SelectReportTurnoverHour(DateTimeFromQDate(today.addMonths(-1)), DateTimeFromQDate(today), {}, {}, {}, {}, {}, false, 9, 9, false, true);
    fx.Open();
    const TTotals totals = Totals(fx, false);
    EXPECT_EQ(totals, PlainTotals(today.addMonths(-1), today, interval, QStringLiteral("1=1"), false));
    bool outside = false;
    for (const QString& key : totals.keys())
        outside = outside || key.section(u'|', 1, 1).toInt() == TTransactionFX::OutsideTimeIntervals;
    EXPECT_TRUE(outside);
}

TEST_F(TTurnoverSelectsTest, ListsThatAreNotNumbersRaise)
{
    const TDateTime today = DateTimeFromQDate(TDemoFixture::DefaultToday());
    const QString bad = QStringLiteral("1) OR (1=1");
    for (int list = 0; list < 5; ++list) {
        QStringList lists(5);
        lists[list] = bad;
        TTransactionFX fx;
        EXPECT_THROW(fx.SelectReportTurnoverHour(today, today, lists[0], lists[1], lists[2], lists[3], lists[4], false, 0, 23, false, false),
                     EConvertError)
            << list;
    }
}

}   // namespace
