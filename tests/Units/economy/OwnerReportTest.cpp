// The nights let per owner room over the demo hotel's room postings: two rooms given owners and
// their rent lines the room in their note, against the stays a plain select finds; the stay
// clipped to the period, nights across a month end, the owner's own stay and the room list.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/RoomTL.h"
#include "Units/foundation/WareGroupTL.h"

#include <QDate>
#include <QMap>

namespace {

// The reservation statuses the owner windows pass: in house and gone.
const QString HeldStatuses = QStringLiteral("5,6");

class TOwnerReportTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        // The two rooms with the most room lines of held stays get an owner each.
        const TDbResultSet rooms = Query(QStringLiteral(
            "SELECT TOP 2 ro.RoomNumber, ro.Number FROM Rooms ro JOIN ReservationRoomline l ON l.RoomNumber = ro.RoomNumber "
            "JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
            "AND r.GuestNumber = x.GuestNumber WHERE r.Status IN (5,6) GROUP BY ro.RoomNumber, ro.Number ORDER BY COUNT(*) DESC, ro.RoomNumber"));
        ASSERT_EQ(rooms.RowCount(), 2);
        const TDbResultSet owners = Query(QStringLiteral("SELECT TOP 2 CustomerNumber FROM Customer WHERE CustomerTypeNumber <> 7 ORDER BY CustomerNumber"));
        ASSERT_EQ(owners.RowCount(), 2);
        for (int i = 0; i < 2; ++i) {
            Room[i] = rooms.Value(i, 1).AsInteger();
            Owner[i] = owners.Value(i, 0).AsInteger();
            Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = %1, OwnerSettlementType = %2 WHERE RoomNumber = %3")
                        .arg(Owner[i])
                        .arg(int(i == 0 ? TOwnerSettlementType::ostFixedRate : TOwnerSettlementType::ostPercentage))
                        .arg(rooms.Value(i, 0).AsInteger()));
            // The rent lines of the stays in the room name it, as the night audit writes them.
            Execute(QStringLiteral("UPDATE Transactions SET Note = '%1' WHERE TransactionNumber IN (SELECT t.TransactionNumber FROM Transactions t "
                                   "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                   "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = "
                                   "f.ReferenceNumber AND x.GuestNumber = f.GuestNumber JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber "
                                   "WHERE g.Payment = 2 AND l.RoomNumber = %2)")
                        .arg(Room[i])
                        .arg(rooms.Value(i, 0).AsInteger()));
        }
    }
    // "room|reference|line" -> "arrival|departure|nights" of the data class's rows.
    static QMap<QString, QString> Rows(TTransactionFX& AFx)
    {
        QMap<QString, QString> rows;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            rows.insert(QStringLiteral("%1|%2|%3")
                            .arg(ds.FieldByName(QStringLiteral("Number"))->AsInteger())
                            .arg(ds.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger())
                            .arg(ds.FieldByName(QStringLiteral("LineNumber"))->AsInteger()),
                        QStringLiteral("%1|%2|%3")
                            .arg(ds.FieldByName(QStringLiteral("ArrivalDate"))->AsString().trimmed(),
                                 ds.FieldByName(QStringLiteral("DepartureDate"))->AsString().trimmed())
                            .arg(ds.FieldByName(QStringLiteral("Overnatninger"))->AsInteger()));
        return rows;
    }
    QMap<QString, QString> Run(bool AReservationPeriod, const QDate& AFrom, const QDate& ATo, const QString& ARooms = QString(),
                               bool AMixed = false)
    {
        TTransactionFX fx;
        fx.SelectForOwnerReport(AReservationPeriod, AMixed, DateTimeFromQDate(AFrom), DateTimeFromQDate(ATo), HeldStatuses, ARooms, QString());
        fx.Open();
        return Rows(fx);
    }
    // The stays of the owner rooms a plain select finds: room lines of held stays whose shown
    // rent lines on the guest's account, posted by the audits, fall in the period; each
    // clipped to the period, its nights counted day by day.
    QMap<QString, QString> Plain(const QDate& AFrom, const QDate& ATo, const QString& ARooms) const
    {
        const QString from = AFrom.toString(QStringLiteral("yyyyMMdd")), to = ATo.toString(QStringLiteral("yyyyMMdd"));
        QMap<QString, QString> rows;
        for (const auto& row : Query(QStringLiteral(
                                         "SELECT DISTINCT ro.Number, r.ReferenceNumber, l.LineNumber, CASE WHEN t.GuestNumber = 0 THEN l.ArrivalDate ELSE "
                                         "r.ArrivalDate END, CASE WHEN t.GuestNumber = 0 THEN l.DepartureDate ELSE r.DepartureDate END "
                                         "FROM Transactions t JOIN Accounts a ON a.AccountNumber = t.AccountNumber AND a.AccountType = 5 "
                                         "JOIN Personel p ON p.UserIDNumber = t.UserIDNumber AND p.UserTypeNumber IN (3,4) "
                                         "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN ReservationAddress ra ON ra.AddressNumber = f.ReservationAddressNumber "
                                         "JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.Status IN (5,6) "
                                         "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                                         "JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber JOIN Rooms ro ON ro.RoomNumber = l.RoomNumber "
                                         "WHERE ro.CustomerNumber > 0 AND t.Note = CAST(ro.Number AS VARCHAR(10)) AND t.Payment = 0 "
                                         "AND t.GuestNumber IN (x.GuestNumber, 0) AND ro.CustomerNumber <> ISNULL(ra.LINK, 0) AND ro.Number IN (%3) "
                                         "AND (CONVERT(VARCHAR(8), t.OriginalDate, 112) BETWEEN '%1' AND '%2' OR CONVERT(VARCHAR(8), t.DateStamp, 112) "
                                         "BETWEEN '%1' AND '%2')")
                                         .arg(from, to, ARooms))
                 .Rows) {
            const QDate arrival = std::max(QDate::fromString(row.at(3).AsString(), QStringLiteral("yyyyMMdd")), AFrom);
            const QDate departure = std::min(QDate::fromString(row.at(4).AsString(), QStringLiteral("yyyyMMdd")), ATo);
            rows.insert(QStringLiteral("%1|%2|%3").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()),
                        QStringLiteral("%1|%2|%3")
                            .arg(arrival.toString(QStringLiteral("yyyyMMdd")), departure.addDays(-1).toString(QStringLiteral("yyyyMMdd")))
                            .arg(arrival.daysTo(departure)));
        }
        return rows;
    }
    // Moves the stay of the room line (reservation and room line alike) and its rent lines
    // into the days from AArrival to ADeparture, the rent lines on its last night.
    void MoveStay(int AReference, int ALine, const QDate& AArrival, const QDate& ADeparture) const
    {
        const QString a = AArrival.toString(QStringLiteral("yyyyMMdd")), d = ADeparture.toString(QStringLiteral("yyyyMMdd"));
        Execute(QStringLiteral("UPDATE ReservationRoomline SET ArrivalDate = '%1', DepartureDate = '%2' WHERE LineNumber = %3").arg(a, d).arg(ALine));
        Execute(QStringLiteral("UPDATE Reservations SET ArrivalDate = '%1', DepartureDate = '%2' WHERE ReferenceNumber = %3").arg(a, d).arg(AReference));
        Execute(QStringLiteral("UPDATE Transactions SET OriginalDate = :Day, DateStamp = :Day WHERE FolioNumber IN (SELECT FolioNumber FROM Folios "
                               "WHERE ReferenceNumber = %1)")
                    .arg(AReference),
                {{QStringLiteral("Day"), DateTimeFromQDate(ADeparture.addDays(-1))}});
    }
    // The shown numbers of the owned rooms (these two and the demo's own), of a settlement type
    // when one is named.
    QString OwnedRooms(int AType = 0) const
    {
        QStringList rooms;
        for (const auto& row : Query(QStringLiteral("SELECT Number FROM Rooms WHERE CustomerNumber > 0%1")
                                         .arg(AType ? QStringLiteral(" AND OwnerSettlementType = %1").arg(AType) : QString()))
                                   .Rows)
            rooms << QString::number(row.at(0).AsInteger());
        return rooms.join(u',');
    }
    int Room[2] = {0, 0}, Owner[2] = {0, 0};
};

TEST_F(TOwnerReportTest, TheStaysOfOwnerRoomsAreThoseAPlainSelectFinds)
{
    const QDate today = TDemoFixture::DefaultToday();
    const QString both = QStringLiteral("%1,%2").arg(Room[0]).arg(Room[1]);
    struct TCase {
        const char* Name;
        QDate From, To;
    };
    const TCase cases[] = {
        {"past month", today.addMonths(-1), today.addDays(-1)},
        {"today", today, today},
        {"future", today.addDays(1), today.addMonths(1)},
    };
    bool some = false;
    for (const TCase& c : cases) {
        const QMap<QString, QString> plain = Plain(c.From, c.To, both);
        EXPECT_EQ(Run(false, c.From, c.To), Plain(c.From, c.To, OwnedRooms())) << c.Name;
        EXPECT_EQ(Run(false, c.From, c.To, both), plain) << c.Name;
        some = some || !plain.isEmpty();
    }
    EXPECT_TRUE(some);
    // One room alone, and the fixed-rate owners only.
    const QMap<QString, QString> first = Plain(today.addMonths(-1), today, QString::number(Room[0]));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(Run(false, today.addMonths(-1), today, QString::number(Room[0])), first);
    EXPECT_EQ(Run(false, today.addMonths(-1), today, QString(), true),
              Plain(today.addMonths(-1), today, OwnedRooms(int(TOwnerSettlementType::ostFixedRate))));
}

TEST_F(TOwnerReportTest, NightsAreTheDaysBetweenTheDatesAlsoOverAMonthEnd)
{
    const TDbResultSet stays = Query(QStringLiteral(
        "SELECT TOP 3 x.ReferenceNumber, l.LineNumber FROM ReservationRoomline l JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber "
        "JOIN Rooms ro ON ro.RoomNumber = l.RoomNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
        "WHERE ro.Number = %1 AND r.Status IN (5,6) AND (SELECT COUNT(*) FROM Reservations o WHERE o.ReferenceNumber = x.ReferenceNumber) = 1 "
        "AND EXISTS (SELECT 1 FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber WHERE f.ReferenceNumber = x.ReferenceNumber AND t.Note = '%1') "
        "ORDER BY x.ReferenceNumber")
                                         .arg(Room[0]));
    ASSERT_EQ(stays.RowCount(), 3);
    const int year = TDemoFixture::DefaultToday().year() - 2;
    const auto key = [&](int i) { return QStringLiteral("%1|%2|%3").arg(Room[0]).arg(stays.Value(i, 0).AsInteger()).arg(stays.Value(i, 1).AsInteger()); };
    MoveStay(stays.Value(0, 0).AsInteger(), stays.Value(0, 1).AsInteger(), QDate(year, 3, 1), QDate(year, 3, 10));
    MoveStay(stays.Value(1, 0).AsInteger(), stays.Value(1, 1).AsInteger(), QDate(year, 1, 28), QDate(year, 2, 3));
    // The owner's own stay in the flat is not let.
    MoveStay(stays.Value(2, 0).AsInteger(), stays.Value(2, 1).AsInteger(), QDate(year, 3, 12), QDate(year, 3, 14));
    EXPECT_TRUE(Run(false, QDate(year, 3, 1), QDate(year, 3, 31)).contains(key(2)));
    Execute(QStringLiteral("UPDATE ReservationAddress SET LINK = %1 WHERE AddressNumber IN (SELECT ReservationAddressNumber FROM Folios WHERE "
                           "ReferenceNumber = %2)")
                .arg(Owner[0])
                .arg(stays.Value(2, 0).AsInteger()));

    const QMap<QString, QString> march = Run(false, QDate(year, 3, 5), QDate(year, 3, 31));
    const QString y = QString::number(year);
    EXPECT_EQ(march.value(key(0)), y + QStringLiteral("0305|") + y + QStringLiteral("0309|5"));
    EXPECT_FALSE(march.contains(key(2)));
    const QMap<QString, QString> winter = Run(false, QDate(year, 1, 1), QDate(year, 2, 28));
    EXPECT_EQ(winter.value(key(1)), y + QStringLiteral("0128|") + y + QStringLiteral("0202|6"));
    // Over the rent lines' own days: the first to the last, both counted.
    const QMap<QString, QString> posted = Run(true, QDate(year, 1, 1), QDate(year, 2, 28));
    EXPECT_EQ(posted.value(key(1)), y + QStringLiteral("0202|") + y + QStringLiteral("0202|1"));
}

TEST_F(TOwnerReportTest, RoomListsAreRoomsOneByOneAndNothingElse)
{
    const QDate today = TDemoFixture::DefaultToday();
    // Ranges are expanded: the first room as a range of one, the second inside a range.
    const QString ranges = QStringLiteral("%1-%1,%2-%3").arg(Room[0]).arg(Room[1] - 1).arg(Room[1] + 1);
    EXPECT_EQ(Run(false, today.addMonths(-1), today, ranges),
              Plain(today.addMonths(-1), today, QStringLiteral("%1,%2,%3,%4").arg(Room[0]).arg(Room[1] - 1).arg(Room[1]).arg(Room[1] + 1)));
    for (const QString& bad : {QStringLiteral("1) OR (1=1"), QStringLiteral("7;DROP")}) {
        TTransactionFX fx;
        EXPECT_THROW(fx.SelectForOwnerReport(false, false, DateTimeFromQDate(today), DateTimeFromQDate(today), HeldStatuses, bad, QString()),
                     EConvertError)
            << bad.toStdString();
        EXPECT_THROW(fx.SelectForOwnerReport(false, false, DateTimeFromQDate(today), DateTimeFromQDate(today), bad, QString(), QString()),
                     EConvertError);
        EXPECT_THROW(fx.SelectForOwnerReport(false, false, DateTimeFromQDate(today), DateTimeFromQDate(today), HeldStatuses, QString(), bad),
                     EConvertError);
    }
}

TEST_F(TOwnerReportTest, SplitLinesOfOwnerRoomsWithTheirPartsWithoutVAT)
{
    const QDate today = TDemoFixture::DefaultToday();
    const QString rooms = QStringLiteral("%1,%2").arg(Room[0]).arg(Room[1]);
    const QString roomKind = QString::number(int(TWareGroupType::wgtRooms));
    // Per room: lines, their amounts, and the net and VAT lines of their postings.
    const auto plain = [&](const QDate& AFrom, const QDate& ATo, bool AOnReceipt) {
        QMap<int, QString> totals;
        const QString receipt = AOnReceipt ? QStringLiteral("AND EXISTS (SELECT 1 FROM InvoiceTransactionXtab x JOIN Invoice i ON i.PkInvoice = "
                                                             "x.FkInvoice WHERE x.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL "
                                                             "AND i.ReceiptType > 0)")
                                           : QString();
        for (const auto& row : Query(QStringLiteral(
                                         "SELECT ro.Number, COUNT(*), SUM(t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END), "
                                         "SUM((SELECT SUM(n.PriceOverwrite) FROM Transactions n JOIN Accounts a ON a.AccountNumber = n.AccountNumber "
                                         "WHERE n.GlobalTransactionNumber = t.GlobalTransactionNumber AND a.AccountType = 3)), "
                                         "SUM((SELECT SUM(v.PriceOverwrite) FROM Transactions v JOIN Accounts a ON a.AccountNumber = v.AccountNumber "
                                         "WHERE v.GlobalTransactionNumber = t.GlobalTransactionNumber AND a.AccountType = 2)) "
                                         "FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = "
                                         "w.WareGroupNumber JOIN Rooms ro ON CAST(ro.Number AS VARCHAR(10)) = t.Note JOIN Folios f ON f.FolioNumber = "
                                         "t.FolioNumber JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = t.GuestNumber "
                                         "WHERE t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.Payment = 0 AND g.Payment = %1 AND r.Status IN (5,6) "
                                         "AND ro.CustomerNumber > 0 AND ro.Number IN (%5) AND t.OriginalDate >= '%2' AND t.OriginalDate < '%3' %4 "
                                         "GROUP BY ro.Number")
                                         .arg(roomKind, AFrom.toString(Qt::ISODate), ATo.addDays(1).toString(Qt::ISODate), receipt, rooms))
                 .Rows)
            totals.insert(row.at(0).AsInteger(), QStringLiteral("%1|%2|%3|%4")
                                                     .arg(row.at(1).AsInteger())
                                                     .arg(row.at(2).AsFloat(), 0, 'f', 2)
                                                     .arg(row.at(3).AsFloat(), 0, 'f', 1)
                                                     .arg(row.at(4).AsFloat(), 0, 'f', 1));
        return totals;
    };
    // The same from the data class: net and VAT of the mixed select, the net alone otherwise.
    const auto totals = [](TTransactionFX& AFx, bool AWithVat) {
        QMap<int, std::tuple<int, double, double, double>> sums;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            auto& [count, price, net, vat] = sums[ds.FieldByName(QStringLiteral("Number"))->AsInteger()];
            ++count;
            const double sign = ds.FieldByName(QStringLiteral("Pieces"))->AsInteger() < 0 ? -1 : 1;
            price += sign * ds.FieldByName(QStringLiteral("ProductPrice"))->AsFloat();
            net += sign * ds.FieldByName(QStringLiteral("SumWithoutVAT"))->AsFloat();
            vat += AWithVat ? sign * ds.FieldByName(QStringLiteral("VATSUM"))->AsFloat() : 0;
        }
        QMap<int, QString> text;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const auto& [count, price, net, vat] = it.value();
            text.insert(it.key(), QStringLiteral("%1|%2|%3|%4").arg(count).arg(price, 0, 'f', 2).arg(net, 0, 'f', 1).arg(vat, 0, 'f', 1));
        }
        return text;
    };
    for (const auto& [from, to] : {std::pair{today.addMonths(-1), today.addDays(-1)}, std::pair{today, today}, std::pair{today.addDays(1), today.addMonths(1)}}) {
        const auto setPeriod = [&](TTransactionFX& AFx) {
            AFx.ParamByName(QStringLiteral("PerFromDate")).SetAsString(from.toString(QStringLiteral("yyyyMMdd")));
            AFx.ParamByName(QStringLiteral("PerToDate")).SetAsString(to.toString(QStringLiteral("yyyyMMdd")));
            AFx.Open();
        };
        TTransactionFX percentage;
        percentage.SelectForOwnerSplitPercentageReport(rooms, HeldStatuses, QString(), roomKind, false);
        setPeriod(percentage);
        // The net of the view's column is the line's price less its VAT, within rounding.
        QMap<int, QString> expected = plain(from, to, false);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            it.value() = it.value().section(u'|', 0, 2) + QStringLiteral("|0.0");
        EXPECT_EQ(totals(percentage, false), expected) << from.toString(Qt::ISODate).toStdString();
        TTransactionFX mix;
        mix.SelectForOwnerSplitMixReport(false, rooms, HeldStatuses, QString(), roomKind, false);
        setPeriod(mix);
        const QMap<int, QString> onReceipt = plain(from, to, true);
        EXPECT_EQ(totals(mix, true), onReceipt) << from.toString(Qt::ISODate).toStdString();
        if (from < today)
            EXPECT_FALSE(onReceipt.isEmpty());
    }
    TTransactionFX fx;
    EXPECT_THROW(fx.SelectForOwnerSplitMixReport(false, rooms, HeldStatuses, QString(), QStringLiteral("1) OR (1=1"), false), EConvertError);
    EXPECT_THROW(fx.SelectForOwnerSplitPercentageReport(rooms, QStringLiteral("1) OR (1=1"), QString(), roomKind, false), EConvertError);
}

}   // namespace
