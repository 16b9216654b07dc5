// The owner house settlement window on the small demo chain (system date 14 March 2025), opened
// through its catalogue action: two demo rooms given owners (one at a fixed rate, one by
// percentage) with their rent postings noted with the room's number; the fixed-rate,
// percentage and total-per-room tables against plain selects for a past and a coming month;
// the owner's own stay left out; the status presets (a December period run in January too);
// the comma in the room field; and the settlement's edge cases: a stay clipped to the month,
// weekend and Sunday rules, day rates, a holiday, and the percentage roundings; the owner
// statements' routines: the year statement, the payout total and the stays found by postings;
// and the owner statement windows: both letters whole and with only totals, the mail per owner
// through the mail module to an SMTP peer, today's status preset and no owned room.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/NetPeers.h"
#include "tests/support/Screenshot.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/foundation/RoomTL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/data/BaseX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailModuleHandOver.h"
#include "Units/mail/MailTL.h"
#include "Units/mail/VelkadoEmailerCL.h"
#include "Units/foundation/WareTL.h"
#include "Units/reports/economy/OwnerHouseForm1_W10.h"
#include "Units/reports/economy/OwnerRapport_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/shell/HolidayCalendar.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
using TOwner = TOwnerHouse1;
// The owner room settled by percentage.
constexpr double RoomPercent = 40;

class TOwnerHouseReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        // The two rooms of hotel 1 with the most room lines of held stays get an owner each.
        const TDbResultSet rooms = Query(S(
            "SELECT TOP 2 ro.RoomNumber, ro.Number FROM Rooms ro JOIN ReservationRoomline l ON l.RoomNumber = ro.RoomNumber "
            "JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber "
            "AND r.GuestNumber = x.GuestNumber WHERE r.Status IN (5,6) AND ro.HotelNumber = 1 GROUP BY ro.RoomNumber, ro.Number "
            "ORDER BY COUNT(*) DESC, ro.RoomNumber"));
        ASSERT_EQ(rooms.RowCount(), 2);
        const TDbResultSet owners = Query(S("SELECT TOP 2 CustomerNumber FROM Customer WHERE CustomerTypeNumber <> 7 AND ISNULL(HotelNumber, 0) = 0 "
                                            "ORDER BY CustomerNumber"));
        ASSERT_EQ(owners.RowCount(), 2);
        for (int i = 0; i < 2; ++i) {
            RoomKey[i] = rooms.Value(i, 0).AsInteger();
            Room[i] = rooms.Value(i, 1).AsInteger();
            Owner[i] = owners.Value(i, 0).AsInteger();
            Execute(S("UPDATE Rooms SET CustomerNumber = %1, OwnerSettlementType = %2, OwnerSettlementPercent = %3 WHERE RoomNumber = %4")
                        .arg(Owner[i])
                        .arg(int(i == 0 ? TOwnerSettlementType::ostFixedRate : TOwnerSettlementType::ostPercentage))
                        .arg(RoomPercent)
                        .arg(RoomKey[i]));
            // The rent lines of the stays in the room name it, as the night audit writes them.
            Execute(S("UPDATE Transactions SET Note = '%1' WHERE TransactionNumber IN (SELECT t.TransactionNumber FROM Transactions t "
                      "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
                      "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = "
                      "f.ReferenceNumber AND x.GuestNumber = f.GuestNumber JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber "
                      "WHERE g.Payment = 2 AND l.RoomNumber = %2)")
                        .arg(Room[i])
                        .arg(RoomKey[i]));
        }
        Rooms = S("%1,%2").arg(Room[0]).arg(Room[1]);
        // The coming month's stays have no room yet: three of them are put in the percentage room.
        const QDate coming = Months().last().first;
        Execute(S("UPDATE ReservationRoomline SET RoomNumber = %1 WHERE LineNumber IN (SELECT TOP 3 l.LineNumber FROM ReservationRoomline l "
                  "JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber AND x.ReferenceNumber > 0 JOIN ReservationMain m ON "
                  "m.ReferenceNumber = x.ReferenceNumber WHERE m.HotelNumber = 1 AND l.ArrivalDate BETWEEN '%2' AND '%3' ORDER BY l.LineNumber)")
                    .arg(RoomKey[1])
                    .arg(Day8(coming), Day8(coming.addDays(20))));
    }

    TOwner* Open()
    {
        TOwner* form = OpenThroughAction<TOwner>("aOwnerHouse");
        EXPECT_NE(form, nullptr);
        return form;
    }

    static void SetPeriod(TOwner& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // Runs the preparation; the no-data message answered and kept. A letter comes back
    // exactly when no message was shown.
    template <typename TForm>
    void Prepare(TForm& AForm)
    {
        Shown.clear();
        AnswerMessage(Shown);
        const TppReport* letter = AForm.PrepareNew();
        QCoreApplication::processEvents();
        EXPECT_EQ(letter != nullptr, Shown.isEmpty()) << Shown.join(u'|').toStdString();
    }

    // Held stays and the owner rooms only.
    static void HeldStatuses(TOwner& AForm)
    {
        AForm.bbtnSelectAllStatusClick(false);
        AForm.cbInHouse->setChecked(true);
        AForm.cbOutOfHouse->setChecked(true);
    }

    // A past and a coming month of the demo's system date.
    static QList<std::pair<QDate, QDate>> Months()
    {
        const QDate today = TDemoFixture::DefaultToday();
        const QDate past = QDate(today.year(), today.month(), 1).addMonths(-1), coming = QDate(today.year(), today.month(), 1).addMonths(1);
        return {{past, past.addMonths(1).addDays(-1)}, {coming, coming.addMonths(1).addDays(-1)}};
    }

    // "room|reference|line" -> "arrival|last night|nights" of the fixed-rate table.
    static QMap<QString, QString> FixedRows(TOwner& AForm)
    {
        QMap<QString, QString> rows;
        TClientDataSet& t = *AForm.FixedTable();
        for (t.First(); !t.Eof(); t.Next())
            rows.insert(S("%1|%2|%3")
                            .arg(t.FieldByName(S("number"))->AsInteger())
                            .arg(t.FieldByName(S("ReferenceNumber"))->AsInteger())
                            .arg(t.FieldByName(S("RoomLineNumber"))->AsInteger()),
                        S("%1|%2|%3")
                            .arg(t.FieldByName(S("ArrivalDate"))->AsString(), t.FieldByName(S("DepartureDate"))->AsString())
                            .arg(t.FieldByName(S("Overnatninger"))->AsInteger()));
        return rows;
    }

    // The rent postings of held stays on the owner rooms in the period, per room line: the
    // stay and the first and last posting day; owner stays (the folio's address linked to the
    // room's owner) left out.
    TDbResultSet RentLines(const QDate& AFrom, const QDate& ATo, const QString& ARooms) const
    {
        return Query(S("SELECT ro.Number, r.ReferenceNumber, l.LineNumber, MIN(CASE WHEN t.GuestNumber = 0 THEN l.ArrivalDate ELSE r.ArrivalDate END), "
                       "MAX(CASE WHEN t.GuestNumber = 0 THEN l.DepartureDate ELSE r.DepartureDate END), "
                       "MIN(CONVERT(CHAR(8), t.OriginalDate, 112)), MAX(CONVERT(CHAR(8), t.OriginalDate, 112)) "
                       "FROM Transactions t JOIN Accounts a ON a.AccountNumber = t.AccountNumber AND a.AccountType = 5 "
                       "JOIN Personel p ON p.UserIDNumber = t.UserIDNumber AND p.UserTypeNumber IN (3,4) "
                       "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN ReservationAddress ra ON ra.AddressNumber = f.ReservationAddressNumber "
                       "JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.Status IN (5,6) "
                       "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                       "JOIN ReservationRoomline l ON l.LineNumber = x.LineNumber JOIN Rooms ro ON ro.RoomNumber = l.RoomNumber "
                       "WHERE ro.CustomerNumber > 0 AND ro.HotelNumber = 1 AND t.Note = CAST(ro.Number AS VARCHAR(10)) AND t.Payment = 0 "
                       "AND t.GuestNumber IN (x.GuestNumber, 0) AND ro.CustomerNumber <> ISNULL(ra.LINK, 0) AND ro.Number IN (%3) "
                       "AND (CONVERT(VARCHAR(8), t.OriginalDate, 112) BETWEEN '%1' AND '%2' OR CONVERT(VARCHAR(8), t.DateStamp, 112) "
                       "BETWEEN '%1' AND '%2') GROUP BY ro.Number, r.ReferenceNumber, l.LineNumber")
                         .arg(Day8(AFrom), Day8(ATo), ARooms));
    }

    // The same as the table's rows: the stay clipped to the period (or, by transactions, the
    // first and last posting day), the stay's next night counted while it goes on.
    QMap<QString, QString> PlainFixed(const QDate& AFrom, const QDate& ATo, const QString& ARooms, bool AByPostings) const
    {
        QMap<QString, QString> rows;
        for (const QList<TDbValue>& row : RentLines(AFrom, ATo, ARooms).Rows) {
            const QDate arrival = QDate::fromString(row.at(3).AsString(), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(4).AsString(), S("yyyyMMdd"));
            QDate first = std::max(arrival, AFrom), last = std::min(departure, ATo).addDays(-1);
            if (AByPostings) {
                first = QDate::fromString(row.at(5).AsString(), S("yyyyMMdd"));
                last = QDate::fromString(row.at(6).AsString(), S("yyyyMMdd"));
            }
            if (last.addDays(1) < departure)
                last = last.addDays(1);
            rows.insert(S("%1|%2|%3").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()),
                        S("%1|%2|%3").arg(Day8(first), Day8(last)).arg(first.daysTo(last) + 1));
        }
        return rows;
    }

    int Room[2] = {0, 0}, RoomKey[2] = {0, 0}, Owner[2] = {0, 0};
    QString Rooms;
    QStringList Shown;
};

TEST_F(TOwnerHouseReportTest, OpensOnThePreviousMonthWithItsMethodsAndStatusPresets)
{
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("owner_house_window"));
    const QDate today = TDemoFixture::DefaultToday();
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), QDate(today.year(), today.month(), 1).addMonths(-1));
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), QDate(today.year(), today.month(), 1).addDays(-1));
    EXPECT_EQ(form->Method(), TOwner::TOwnerMethod::omFixedRate);
    EXPECT_EQ(form->ElPrice(), TOwner::DefaultElectricityPrice);
    // Without the time-share settings only the split total is there.
    EXPECT_FALSE(form->rbTotal->isEnabled());
    EXPECT_TRUE(form->rbTotalSplit->isEnabled());
    EXPECT_FALSE(form->cbIncOwnerTotalResTurnover->isEnabled());
    EXPECT_FALSE(form->cbExcludeVAT->isEnabled());
    form->rbPercentage->click();
    EXPECT_TRUE(form->cbExcludeVAT->isEnabled());
    EXPECT_TRUE(form->cbIncludeMoved->isEnabled());
    form->rbTotalSplit->click();
    EXPECT_FALSE(form->cbExcludeVAT->isEnabled());

    // Status presets by the from-date's month against the system date's.
    struct TCase {
        const char* Name;
        QDate System, From;
        QString Statuses;
    };
    const TCase cases[] = {
        {"earlier month", today, today.addMonths(-2), S("-1,5,6")},
        {"same month", today, today, S("-1,0,1,2,3,4,5,6")},
        {"later month", today, today.addMonths(1), S("-1,0,1,2,3,4")},
        // A December period run in January is an earlier month, not a later one.
        {"December run in January", QDate(2026, 1, 10), QDate(2025, 12, 1), S("-1,5,6")},
        {"January run in December", QDate(2025, 12, 10), QDate(2026, 1, 1), S("-1,0,1,2,3,4")},
    };
    for (const TCase& c : cases) {
        Execute(S("UPDATE System SET SystemDate = '%1'").arg(Day8(c.System)));
        THotelSetupTX::SystemDateReload();
        form->bbtnSelectAllStatusClick(true);
        form->SetFromDate(DateTimeFromQDate(c.From));
        EXPECT_EQ(form->StatusCSV(), c.Statuses) << c.Name;
        form->bbtnSelectAllStatusClick(false);
        form->bbtnDefaultStatusClick();
        EXPECT_EQ(form->StatusCSV(), c.Statuses) << c.Name << " (Default)";
    }
    form->bbtnSelectAllStatusClick(false);
    EXPECT_EQ(form->StatusCSV(), S("-1"));

    // The room field takes the comma of its caption's example and drops letters.
    form->edRoomNo->clear();
    QTest::keyClicks(form->edRoomNo, S("1,2x-4"));
    EXPECT_EQ(form->edRoomNo->text(), S("1,2-4"));
    form->btnRoomsNoneClick();
    EXPECT_TRUE(form->edRoomNo->text().isEmpty());
    form->btnRoomsAllClick();
    EXPECT_EQ(form->edRoomNo->text().split(u',').size(), QueryInt(S("SELECT COUNT(*) FROM Rooms")));

    // One hotel at a time; none or several pass no single hotel.
    ASSERT_GE(form->rcblHotel->Count(), 2);
    form->rcblHotelClickCheck(1);
    EXPECT_EQ(form->SingleHotelNumber(), form->rcblHotel->Objects(1));
    EXPECT_FALSE(form->rcblHotel->Checked(0));
    form->btnHotelsAllClick(true);
    EXPECT_EQ(form->SingleHotelNumber(), TOwner::NoSingleHotel);
}

TEST_F(TOwnerHouseReportTest, FixedRateRowsAreTheRentedRoomLinesWithoutTheOwnersStay)
{
    // One stay of the fixed-rate room in the past month becomes the owner's own.
    const auto [pastFrom, pastTo] = Months().first();
    const TDbResultSet let = RentLines(pastFrom, pastTo, QString::number(Room[0]));
    ASSERT_GE(let.RowCount(), 2);
    const int ownStay = let.Value(0, 1).AsInteger();
    Execute(S("UPDATE ReservationAddress SET LINK = %1 WHERE AddressNumber IN (SELECT ReservationAddressNumber FROM Folios WHERE ReferenceNumber = %2)")
                .arg(Owner[0])
                .arg(ownStay));
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    for (const bool byPostings : {false, true})
        for (const auto& [from, to] : Months()) {
            SCOPED_TRACE((from.toString(Qt::ISODate) + (byPostings ? S(" by postings") : QString())).toStdString());
            SetPeriod(*form, from, to);
            HeldStatuses(*form);
            form->edRoomNo->setText(Rooms);
            form->CheckBoxReservationPeriodTrans->setChecked(byPostings);
            Shown.clear();
            Prepare(*form);
            const QMap<QString, QString> expected = PlainFixed(from, to, Rooms, byPostings);
            EXPECT_EQ(FixedRows(*form), expected);
            EXPECT_EQ(Shown.isEmpty(), !expected.isEmpty()) << Shown.join(u'|').toStdString();
            for (const QString& key : FixedRows(*form).keys())
                EXPECT_NE(key.section(u'|', 1, 1).toInt(), ownStay);
            // Each row's settlement counts its nights as weekdays and weekend days.
            TClientDataSet& t = *form->FixedTable();
            for (t.First(); !t.Eof(); t.Next()) {
                const TOwner::TFixedSettlement s = form->SettleCurrentFixedRow();
                EXPECT_EQ(s.Nights, t.FieldByName(S("Overnatninger"))->AsInteger());
                EXPECT_EQ(s.Electricity, t.FieldByName(S("ELPrice"))->AsCurrency());
            }
        }
    EXPECT_FALSE(PlainFixed(pastFrom, pastTo, Rooms, false).isEmpty());
    // Mixed keeps the fixed-rate room alone.
    form->rbMixed->click();
    SetPeriod(*form, pastFrom, pastTo);
    HeldStatuses(*form);
    form->CheckBoxReservationPeriodTrans->setChecked(false);
    Prepare(*form);
    EXPECT_EQ(FixedRows(*form), PlainFixed(pastFrom, pastTo, QString::number(Room[0]), false));
}

TEST_F(TOwnerHouseReportTest, PercentageRowsSumEachGuestsPostingsOnTheRoom)
{
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    form->rbPercentage->click();
    for (const bool withoutVat : {false, true})
        for (const auto& [from, to] : Months()) {
            SCOPED_TRACE((from.toString(Qt::ISODate) + (withoutVat ? S(" excl VAT") : QString())).toStdString());
            SetPeriod(*form, from, to);
            HeldStatuses(*form);
            form->edRoomNo->setText(Rooms);
            form->cbExcludeVAT->setChecked(withoutVat);
            Prepare(*form);
            // Per guest and room: the postings' sum, with VAT or of their net lines.
            const QString amount = withoutVat ? S("(SELECT SUM(n.PriceOverwrite) FROM Transactions n JOIN Accounts a ON a.AccountNumber = "
                                                  "n.AccountNumber WHERE n.GlobalTransactionNumber = t.GlobalTransactionNumber AND a.AccountType = 3)")
                                              : S("t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END");
            QMap<QString, std::pair<int, double>> plain;
            for (const QList<TDbValue>& row :
                 Query(S("SELECT t.Note, f.ReferenceNumber, t.GuestNumber, COUNT(*), SUM(%4) FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber "
                         "JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber JOIN Rooms ro ON CAST(ro.Number AS VARCHAR(10)) = t.Note AND ro.HotelNumber = 1 "
                         "AND EXISTS (SELECT 1 FROM Customer hc WHERE hc.CustomerNumber = t.HotelCustomerNumber AND hc.HotelNumber = 1) "
                         "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber "
                         "AND r.GuestNumber = t.GuestNumber WHERE t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.Payment = 0 "
                         "AND g.Payment IN (2,3) AND r.Status IN (5,6) AND ro.CustomerNumber > 0 AND ro.Number IN (%3) "
                         "AND t.OriginalDate >= '%1' AND t.OriginalDate < '%2' GROUP BY t.Note, f.ReferenceNumber, t.GuestNumber")
                           .arg(from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate), Rooms, amount))
                     .Rows)
                plain.insert(S("%1|%2|%3").arg(row.at(0).AsString().trimmed()).arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()),
                             {row.at(3).AsInteger(), row.at(4).AsFloat()});
            QMap<QString, std::pair<int, double>> table;
            TClientDataSet& t = *form->SplitTable();
            for (t.First(); !t.Eof(); t.Next()) {
                const QString key = S("%1|%2|%3")
                                        .arg(t.FieldByName(S("Number"))->AsInteger())
                                        .arg(t.FieldByName(S("ReferenceNumber"))->AsInteger())
                                        .arg(t.FieldByName(S("GuestNumber"))->AsInteger());
                const double netto = t.FieldByName(S("Netto"))->AsFloat();
                ASSERT_TRUE(plain.contains(key)) << key.toStdString();
                EXPECT_NEAR(netto, plain.value(key).second, 0.05) << key.toStdString();
                EXPECT_EQ(t.FieldByName(S("Percent"))->AsFloat(), RoomPercent);
                // The first posting's portion of the whole net; further ones of the net.
                const double portion = plain.value(key).first == 1 ? RoomPercent / 100 * std::nearbyint(netto)
                                                                   : std::nearbyint(RoomPercent / 100 * netto);
                EXPECT_DOUBLE_EQ(t.FieldByName(S("OwnerPortion"))->AsFloat(), portion) << key.toStdString();
                table.insert(key, plain.value(key));
            }
            EXPECT_EQ(table.keys(), plain.keys());
            if (from < TDemoFixture::DefaultToday())
                EXPECT_FALSE(plain.isEmpty());
        }
}

TEST_F(TOwnerHouseReportTest, TotalMethodsSumTheOwnerReservationRoutinesPerRoom)
{
    // A coming stay in the percentage room becomes the owner's own.
    const auto [comingFrom, comingTo] = Months().last();
    const TDbResultSet coming = Query(S("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomline l JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber "
                                        "WHERE l.RoomNumber = %1 AND l.ArrivalDate <= '%2' AND l.DepartureDate > '%3' AND x.ReferenceNumber > 0")
                                          .arg(RoomKey[1])
                                          .arg(Day8(comingTo), Day8(comingFrom)));
    const int ownStay = coming.Value(0, 0).IsNull() ? 0 : coming.Value(0, 0).AsInteger();
    ASSERT_GT(ownStay, 0);
    Execute(S("UPDATE ReservationAddress SET LINK = %1 WHERE AddressNumber IN (SELECT ADDRESSNUMBER FROM ReservationAddressXTab "
                  "WHERE REFERENCENUMBER = %2 AND AddressTypeNumber = 1)")
                    .arg(Owner[1])
                    .arg(ownStay));
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    form->rbTotalSplit->click();
    const QString statuses = S("-1,0,1,2,3,4,5,6");
    // Per room line on an owned room (of the hotel, -1 every hotel): the line's price and nights
    // in the period by plain SQL.
    const auto plain = [&](const QDate& AFrom, const QDate& ATo, bool AOwnerStays, int AHotel = TOwner::NoSingleHotel) {
        QMap<int, QString> lines;
        for (const QList<TDbValue>& row :
             Query(S("SELECT l.LineNumber, ro.Number, l.ArrivalDate, l.DepartureDate, ISNULL(l.TotalPrice, 0), x.ReferenceNumber, "
                     "(SELECT COUNT(*) FROM ReservationAddressXTab ax JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER "
                     "WHERE ax.REFERENCENUMBER = x.ReferenceNumber AND ax.GUESTNUMBER = x.GuestNumber AND ax.AddressTypeNumber = 1 AND a.LINK = ro.CustomerNumber) "
                     "FROM ReservationRoomline l JOIN Rooms ro ON ro.RoomNumber = l.RoomNumber "
                     "JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber AND x.ReferenceNumber > 0 AND x.GuestNumber = "
                     "(SELECT MIN(g.GuestNumber) FROM ReservationRoomLineXTab g WHERE g.LineNumber = l.LineNumber AND g.ReferenceNumber > 0) "
                     "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                     "WHERE ro.CustomerNumber > 0 AND r.Status IN (0,1,2,3,4,5,6) AND l.ArrivalDate <= '%1' AND l.DepartureDate > '%2' "
                     "AND (%3 < 0 OR ro.HotelNumber = %3)")
                       .arg(Day8(ATo), Day8(AFrom))
                       .arg(AHotel))
                 .Rows) {
            if ((row.at(6).AsInteger() > 0) != AOwnerStays)
                continue;
            const QDate arrival = QDate::fromString(row.at(2).AsString(), S("yyyyMMdd")), departure = QDate::fromString(row.at(3).AsString(), S("yyyyMMdd"));
            const int nights = int(std::max(arrival, AFrom).daysTo(std::min(departure, ATo.addDays(1))));
            lines.insert(row.at(0).AsInteger(), S("%1|%2|%3").arg(row.at(1).AsInteger()).arg(nights).arg(
                                                    std::round(row.at(4).AsFloat() * nights / arrival.daysTo(departure) * 100) / 100, 0, 'f', 2));
        }
        return lines;
    };
    const auto routine = [](TReservationFX& AFx) {
        QMap<int, QString> lines;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            lines.insert(ds.FieldByName(S("LineNumber"))->AsInteger(), S("%1|%2|%3")
                                                                          .arg(ds.FieldByName(S("RoomNumber"))->AsInteger())
                                                                          .arg(ds.FieldByName(S("Nights"))->AsInteger())
                                                                          .arg(ds.FieldByName(S("TotalPrice"))->AsFloat(), 0, 'f', 2));
        return lines;
    };
    for (const auto& [from, to] : Months()) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        for (const bool owners : {false, true}) {
            TReservationFX fx;
            fx.SelectOwnerReservations(DateTimeFromQDate(from), DateTimeFromQDate(to), statuses, QString(), TOwner::NoSingleHotel, owners);
            fx.Open();
            EXPECT_EQ(routine(fx), plain(from, to, owners)) << (owners ? "owner stays" : "rentals");
        }
        // The window's table: a row per room with the routine's sums.
        SetPeriod(*form, from, to);
        form->bbtnSelectAllStatusClick(false);
        for (QCheckBox* b : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ,
                             form->cbInHouse, form->cbOutOfHouse})
            b->setChecked(true);
        form->btnHotelsAllClick(false);
        Prepare(*form);
        // The window's one hotel: every hotel numbers its rooms alike.
        QMap<int, double> sums;
        for (const QString& line : plain(from, to, false, form->SingleHotelNumber()))
            sums[line.section(u'|', 0, 0).toInt()] += line.section(u'|', 2, 2).toDouble();
        QMap<int, double> table;
        TClientDataSet& t = *form->TotalTable();
        for (t.First(); !t.Eof(); t.Next())
            table.insert(t.FieldByName(S("RoomNumber"))->AsInteger(), t.FieldByName(S("ReservationPrice"))->AsFloat());
        EXPECT_EQ(table.keys(), sums.keys());
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            EXPECT_NEAR(table.value(it.key()), it.value(), 0.5) << it.key();
        for (t.First(); !t.Eof(); t.Next())
            if (const int room = t.FieldByName(S("RoomNumber"))->AsInteger(); room == Room[0] || room == Room[1])
                EXPECT_DOUBLE_EQ(t.FieldByName(S("OwnerPercent"))->AsFloat(), RoomPercent);
    }
    EXPECT_FALSE(plain(comingFrom, comingTo, false).isEmpty());
    EXPECT_FALSE(plain(comingFrom, comingTo, true).isEmpty());
    // The lists reach the routines as whole numbers only.
    TReservationFX fx;
    fx.SelectOwnerReservations(DateTimeFromQDate(comingFrom), DateTimeFromQDate(comingTo), S("5) OR (1=1"), QString(), -1, false);
    EXPECT_ANY_THROW(fx.Open());
}

TEST_F(TOwnerHouseReportTest, TimeShareTotalsPriceTheTimeShareProductForTheNightsInThePeriod)
{
    const int product = QueryInt(S("SELECT MIN(ProductNumber) FROM ProductPrice WHERE ISNULL(AdultPrice1, 0) > 0"));
    ASSERT_GT(product, 0);
    SetSetting(TSetting::hsHouseownerByProduct, S("1"));
    SetSetting(TSetting::hsTimeShare, S("1"));
    SetSetting(TSetting::hsTimeShareProduct, QString::number(product));
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    // With both settings the fixed total is there and its turnover toggle follows it.
    ASSERT_TRUE(form->rbTotal->isEnabled());
    EXPECT_FALSE(form->rbTotalSplit->isEnabled());
    form->rbTotal->click();
    EXPECT_TRUE(form->cbIncOwnerTotalResTurnover->isEnabled());
    form->cbIncOwnerTotalResTurnover->setChecked(true);
    form->rbFixedRate->click();
    EXPECT_FALSE(form->cbIncOwnerTotalResTurnover->isChecked());
    form->rbTotal->click();
    const QString statuses = S("-1,0,1,2,3,4,5,6");
    for (const auto& [from, to] : Months()) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        TReservationFX split, timeShare;
        split.SelectOwnerReservations(DateTimeFromQDate(from), DateTimeFromQDate(to), statuses, QString(), TOwner::NoSingleHotel, false);
        split.Open();
        timeShare.OwnerReportReservationsTimeShare(DateTimeFromQDate(from), DateTimeFromQDate(to), statuses, QString(), TOwner::NoSingleHotel);
        timeShare.Open();
        QMap<int, double> roomPrices, productPrices;
        TDataSet& a = *split.ActiveDataset();
        for (a.First(); !a.Eof(); a.Next())
            roomPrices.insert(a.FieldByName(S("LineNumber"))->AsInteger(), a.FieldByName(S("TotalPrice"))->AsFloat());
        TDataSet& b = *timeShare.ActiveDataset();
        ASSERT_GT(b.RecordCount(), 0);
        for (b.First(); !b.Eof(); b.Next()) {
            const int line = b.FieldByName(S("LineNumber"))->AsInteger();
            EXPECT_DOUBLE_EQ(b.FieldByName(S("ResTotalPrice"))->AsFloat(), roomPrices.value(line)) << line;
            // The product's price of the nights in the period, as the program prices a part of a stay.
            const TDbResultSet stay = Query(S("SELECT ArrivalDate, DepartureDate, ISNULL(Adults, 0), ISNULL(Children1, 0), ISNULL(Children2, 0), "
                                              "(SELECT RoomTypeNumber FROM Rooms WHERE RoomNumber = l.RoomNumber) FROM ReservationRoomline l WHERE LineNumber = %1")
                                                .arg(line));
            const QDate arrival = QDate::fromString(stay.Value(0, 0).AsString(), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(stay.Value(0, 1).AsString(), S("yyyyMMdd"));
            const QDate first = std::max(arrival, from), end = std::min(departure, to.addDays(1));
            EXPECT_EQ(b.FieldByName(S("Nights"))->AsInteger(), first.daysTo(end));
            Currency price;
            const int adults = stay.Value(0, 2).AsInteger(), children1 = stay.Value(0, 3).AsInteger(), children2 = stay.Value(0, 4).AsInteger();
            TProductCoreFX::CalculatePricesPeriod(DateTimeFromQDate(arrival), DateTimeFromQDate(departure), adults, children1, children2, product,
                                                  stay.Value(0, 5).AsInteger(), DateTimeFromQDate(first), DateTimeFromQDate(end), false, adults,
                                                  children1, children2, price, true);
            EXPECT_NEAR(b.FieldByName(S("TotalPrice"))->AsFloat(), double(price), 0.01) << line;
            // The window's login hotel: every hotel numbers its rooms alike.
            if (QueryInt(S("SELECT HotelNumber FROM Rooms WHERE RoomNumber = %1").arg(b.FieldByName(S("RoomNumberKey"))->AsInteger())) == 1)
                productPrices[b.FieldByName(S("RoomNumber"))->AsInteger()] += b.FieldByName(S("TotalPrice"))->AsFloat();
        }
        // The window's table: the product's prices summed per room.
        SetPeriod(*form, from, to);
        form->bbtnSelectAllStatusClick(true);
        form->cbXCancelled->setChecked(false);
        form->cbNoShow->setChecked(false);
        Prepare(*form);
        QMap<int, double> table;
        TClientDataSet& t = *form->TotalTable();
        for (t.First(); !t.Eof(); t.Next())
            table.insert(t.FieldByName(S("RoomNumber"))->AsInteger(), t.FieldByName(S("TotalPrice"))->AsFloat());
        EXPECT_EQ(table.keys(), productPrices.keys());
        EXPECT_GT(std::accumulate(productPrices.cbegin(), productPrices.cend(), 0.0), 0);
        for (auto it = productPrices.cbegin(); it != productPrices.cend(); ++it)
            EXPECT_NEAR(table.value(it.key()), it.value(), 0.01) << it.key();
    }
}

TEST_F(TOwnerHouseReportTest, SettlementEdgeCases)
{
    // A stay from 25 January to 5 February, its rent posted in January, settled for January.
    const TDbResultSet line = RentLines(Months().first().first, Months().first().second, QString::number(Room[0]));
    ASSERT_GE(line.RowCount(), 1);
    const int reference = line.Value(0, 1).AsInteger(), lineNumber = line.Value(0, 2).AsInteger();
    const QDate arrival(2025, 1, 25), departure(2025, 2, 5);
    Execute(S("UPDATE ReservationRoomline SET ArrivalDate = '%1', DepartureDate = '%2' WHERE LineNumber = %3").arg(Day8(arrival), Day8(departure)).arg(lineNumber));
    Execute(S("UPDATE Reservations SET ArrivalDate = '%1', DepartureDate = '%2' WHERE ReferenceNumber = %3").arg(Day8(arrival), Day8(departure)).arg(reference));
    Execute(S("UPDATE Transactions SET OriginalDate = :Day, DateStamp = :Day WHERE FolioNumber IN (SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1)")
                .arg(reference),
            {{S("Day"), DateTimeFromQDate(QDate(2025, 1, 26))}});
    // Weekend Saturday and Sunday, day rates 100 and 150, holidays by their setting.
    SetSetting(TSetting::hsDaysInWeekend, S("67"));
    SetSetting(TSetting::hsFree1Day, S("100"));
    SetSetting(TSetting::hsFree3Days, S("150"));
    SetSetting(TSetting::hsReportHouseOwnerIncludeSunday, S("0"));
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, QDate(2025, 1, 1), QDate(2025, 1, 31));
    HeldStatuses(*form);
    form->edRoomNo->setText(QString::number(Room[0]));
    Prepare(*form);
    EXPECT_EQ(FixedRows(*form).value(S("%1|%2|%3").arg(Room[0]).arg(reference).arg(lineNumber)), S("20250125|20250131|7"));

    // Friday 8 to Sunday 10 August 2025, and Thanksgiving (Thursday 23 November 2023).
    const TOwner::TFixedRow friToSun{QDate(2025, 8, 8), QDate(2025, 8, 10), QDate(2025, 8, 8), QDate(2025, 8, 11)};
    const TOwner::TFixedRow thanksgiving{QDate(2023, 11, 23), QDate(2023, 11, 23), QDate(2023, 11, 23), QDate(2023, 11, 24)};
    THolidayCalendar* calendar = form->MonthCalendar();
    ASSERT_NE(calendar, nullptr);
    calendar->SetCountry(int(TCountryLocale::USA));
    calendar->UpdateCalender();
    struct TCase {
        const char* Name;
        const char* Sunday;
        const char* Holiday;
        TOwner::TFixedRow Row;
        int Weekend, Weekdays;
        Currency Owner;
    };
    const TCase cases[] = {
        {"Friday to Sunday", "0", "0", friToSun, 1, 2, Currency(350)},
        {"Friday to Sunday with Sundays", "1", "0", friToSun, 2, 1, Currency(400)},
        {"holiday without its setting", "0", "0", thanksgiving, 0, 1, Currency(100)},
        {"holiday with its setting", "0", "1", thanksgiving, 1, 0, Currency(150)},
    };
    for (const TCase& c : cases) {
        SetSetting(TSetting::hsReportHouseOwnerIncludeSunday, S(c.Sunday));
        SetSetting(TSetting::hsReportHouseOwnerIncludeHelligDayAsWeekend, S(c.Holiday));
        form->ReadHotelSettings();
        const TOwner::TFixedSettlement s = form->SettleFixedRow(c.Row);
        EXPECT_EQ(s.WeekendDays, c.Weekend) << c.Name;
        EXPECT_EQ(s.Weekdays, c.Weekdays) << c.Name;
        EXPECT_EQ(s.OwnerAmount, c.Owner) << c.Name;
        EXPECT_EQ(s.Total, c.Owner + Currency(s.Nights * form->ElPrice())) << c.Name;
    }

    // The percentage roundings: halves to the even number.
    const TOwner::TSplitPart first = TOwner::FirstPosting(1000, 0, 0, 37.5);
    EXPECT_DOUBLE_EQ(first.OwnerPortion, 380);
    EXPECT_DOUBLE_EQ(TOwner::FurtherPosting(first.Netto, 1, 37.5).OwnerPortion, std::nearbyint(0.375 * 1001));
    const TOwner::TSplitPart discounted = TOwner::FirstPosting(1000, -100, 0, 40);
    EXPECT_DOUBLE_EQ(discounted.Netto, 900);
    EXPECT_DOUBLE_EQ(discounted.OwnerPortion, 360);
    EXPECT_DOUBLE_EQ(TOwner::FirstPosting(1000.5, 0, 0, 40).OwnerPortion, 400);
    EXPECT_DOUBLE_EQ(TOwner::AfterOwnerDiscount(1000, 10), 900);
    EXPECT_DOUBLE_EQ(TOwner::AfterOwnerDiscount(1000, 0), 1000);
}

}   // namespace

namespace {

// The PDF's lines, blanks folded.
QStringList PdfLines(const QString& APdf)
{
    QStringList lines;
    for (const QString& line : APdf.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

class TOwnerHouseLettersTest : public TOwnerHouseReportTest {
protected:
    // The house's rentals and nights in the fixed-rate table, by plain SQL over the rent lines.
    std::pair<int, int> PlainHouse(const QDate& AFrom, const QDate& ATo, int ARoom) const
    {
        int count = 0, nights = 0;
        for (const QString& row : PlainFixed(AFrom, ATo, QString::number(ARoom), false)) {
            ++count;
            nights += row.section(u'|', 2, 2).toInt();
        }
        return {count, nights};
    }
    QString OwnerLastName(int AOwner) const
    {
        return Query(S("SELECT LastName FROM Customer WHERE CustomerNumber = %1").arg(AOwner)).Value(0, 0).AsString().trimmed();
    }
};

TEST_F(TOwnerHouseLettersTest, FixedRateLetterPerHouseWithTheOwnerAndTheHouseSums)
{
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    const auto [from, to] = Months().first();
    SetPeriod(*form, from, to);
    HeldStatuses(*form);
    form->edRoomNo->setText(Rooms);
    const QStringList lines = PdfLines(PdfText(*form, "owner_fixed_rate"));
    int houses = 0;
    for (int i = 0; i < 2; ++i) {
        const auto [count, nights] = PlainHouse(from, to, Room[i]);
        if (count == 0)
            continue;
        ++houses;
        const QString title = S("Ejerafregning for hus %1").arg(Room[i]);
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.startsWith(title); })) << title.toStdString();
        EXPECT_TRUE(lines.contains(OwnerLastName(Owner[i])) || std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) {
                        return l.endsWith(S(" ") + OwnerLastName(Owner[i]));
                    }))
            << Owner[i];
        // The count text with the house's nights beside it.
        const QString name = Query(S("SELECT Name FROM Rooms WHERE RoomNumber = %1").arg(RoomKey[i])).Value(0, 0).AsString().trimmed();
        const QString countText = S("I alt %1 udlejninger på hus %2").arg(count).arg(Room[i]) + (name.isEmpty() ? QString() : u'/' + name);
        const auto footer = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.startsWith(countText); });
        ASSERT_NE(footer, lines.cend()) << countText.toStdString() << "\n" << lines.join(u'\n').toStdString();
        ASSERT_NE(footer + 1, lines.cend());
        EXPECT_EQ(*footer, countText);
        EXPECT_EQ((footer + 1)->split(u' ').value(0).toInt(), nights) << (footer + 1)->toStdString();
    }
    ASSERT_EQ(houses, 2);
    // Each house's letter numbers its own pages.
    EXPECT_EQ(int(lines.filter(QRegularExpression(S("^Page 1 of \\d+$"))).size()), houses);
    EXPECT_EQ(int(lines.filter(S("Med venlig hilsen")).size()), houses);
    const QString all = lines.join(u' ');
    for (const char* head : {"Ankomst dato", "Afrejse dato", "Overnatninger", "Hverdage", "Weekend", "Ejerafregning", "Samlet"})
        EXPECT_EQ(int(all.count(S(head))), houses + (QByteArray(head) == "Ejerafregning" ? houses : 0)) << head;

    // Only totals: no rentals and no arrival or departure heads.
    form->cbShowOnlyTotals->setChecked(true);
    const QStringList totals = PdfLines(PdfText(*form, "owner_fixed_totals"));
    EXPECT_TRUE(totals.filter(S("Ankomst dato")).isEmpty());
    EXPECT_TRUE(totals.filter(S("Afrejse dato")).isEmpty());
    TClientDataSet& t = *form->FixedTable();
    t.First();
    EXPECT_TRUE(totals.filter(DateToStr(DateTimeFromQDate(QDate::fromString(t.FieldByName(S("ArrivalDate"))->AsString(), S("yyyyMMdd"))))).isEmpty());
    EXPECT_EQ(int(totals.filter(S("Med venlig hilsen")).size()), houses);

    form->cbShowOnlyTotals->setChecked(false);
    form->Preview();
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("owner_house_fixed_preview"));
}

TEST_F(TOwnerHouseLettersTest, PercentageMixedAndTotalLetters)
{
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    const auto [from, to] = Months().first();
    SetPeriod(*form, from, to);
    HeldStatuses(*form);
    form->edRoomNo->setText(Rooms);
    form->rbPercentage->click();
    const QStringList split = PdfLines(PdfText(*form, "owner_split"));
    // "% Split" prints no invoice, electricity or total column.
    EXPECT_TRUE(split.filter(S("Faktura nr.")).isEmpty());
    EXPECT_TRUE(split.filter(S("Ialt")).isEmpty());
    EXPECT_FALSE(split.filter(S("Ref. number")).isEmpty());
    // Per house: the count of guests and the net sum of the postings by plain SQL.
    for (int i = 0; i < 2; ++i) {
        const TDbResultSet plain = Query(
            S("SELECT COUNT(DISTINCT CAST(f.ReferenceNumber AS VARCHAR(12)) + '/' + CAST(t.GuestNumber AS VARCHAR(12))), SUM(t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) "
              "FROM Transactions t JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
              "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = t.GuestNumber "
              "WHERE t.Note = '%3' AND EXISTS (SELECT 1 FROM Customer hc WHERE hc.CustomerNumber = t.HotelCustomerNumber AND hc.HotelNumber = 1) "
              "AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.Payment = 0 AND g.Payment IN (2,3) AND r.Status IN (5,6) "
              "AND t.OriginalDate >= '%1' AND t.OriginalDate < '%2'")
                .arg(from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate))
                .arg(Room[i]));
        const int guests = plain.Value(0, 0).AsInteger();
        if (guests == 0)
            continue;
        const QString countText = S("I alt %1 udlejninger på hus %2").arg(guests).arg(Room[i]);
        const auto footer = std::find_if(split.cbegin(), split.cend(), [&](const QString& l) { return l.startsWith(countText); });
        ASSERT_NE(footer, split.cend()) << countText.toStdString() << "\n" << split.join(u'\n').toStdString();
        ASSERT_NE(footer + 1, split.cend());
        const QStringList sums = (footer + 1)->split(u' ');
        EXPECT_EQ(sums.value(0), FormatFloat(TMiscSMX::PriceDisplayFormat(), plain.Value(0, 1).AsFloat())) << (footer + 1)->toStdString();
        EXPECT_EQ(sums.value(1), FormatFloat(TMiscSMX::PriceDisplayFormat(), form->SplitSums(Room[i]).Owner)) << (footer + 1)->toStdString();
        EXPECT_NEAR(form->SplitSums(Room[i]).Owner, RoomPercent / 100 * plain.Value(0, 1).AsFloat(), guests);
    }

    // Mixed: the fixed-rate house has no percentage letter, the percentage house no fixed one.
    form->rbMixed->click();
    const QStringList mixed = PdfLines(PdfText(*form, "owner_mixed"));
    const auto titled = [&](const QString& APrefix) {
        return std::count_if(mixed.cbegin(), mixed.cend(), [&](const QString& l) { return l.startsWith(APrefix); });
    };
    EXPECT_EQ(titled(S("Ejerafregning for hus %1 ").arg(Room[0])) + titled(S("Ejerafregning for hus %1/").arg(Room[0])), 1);
    EXPECT_EQ(titled(S("Ejerafregning for hus %1/").arg(Room[1])), 1);
    EXPECT_EQ(titled(S("Ejerafregning for hus %1 ,").arg(Room[1])), 0);

    // Total per room over the coming month: a line per room, "Res. turnover" only with its toggle.
    const auto [comingFrom, comingTo] = Months().last();
    SetPeriod(*form, comingFrom, comingTo);
    form->bbtnSelectAllStatusClick(true);
    form->cbXCancelled->setChecked(false);
    form->cbNoShow->setChecked(false);
    form->edRoomNo->clear();
    form->rbTotalSplit->click();
    const QStringList total = PdfLines(PdfText(*form, "owner_total"));
    EXPECT_TRUE(total.filter(S("Res. turnover")).isEmpty());
    EXPECT_FALSE(total.filter(QRegularExpression(S("^Status: Confirmed, Tentativ, Provisional, Guaranteed, WaitingList, In-House, Out of Hous,( |$)"))).isEmpty())
        << total.join(u'\n').toStdString();
    TClientDataSet& t = *form->TotalTable();
    ASSERT_GT(t.RecordCount(), 0);
    for (t.First(); !t.Eof(); t.Next()) {
        const QString room = t.FieldByName(S("RoomNumber"))->AsString();
        const QStringList line = total.filter(QRegularExpression(S("^") + room + S(" ")));
        ASSERT_EQ(line.size(), 1) << room.toStdString();
        // Blank cells for zero amounts: the room, then one figure per amount that is not 0.
        int figures = 1;
        for (const char* amount : {"ReservationPrice", "OwnerPercent", "NettoPrice", "ElectricityPrice", "CleaningPrice", "AdditionalPrice", "TotalPrice"})
            figures += t.FieldByName(S(amount))->AsFloat() != 0 ? 1 : 0;
        EXPECT_EQ(line.first().split(u' ').size(), figures) << line.first().toStdString();
    }
    form->rcblHotelClickCheck(0);
    Opened.clear();
    form->rbExcelFormatNew()->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString sheet = SheetText(Opened.first());
    for (t.First(); !t.Eof(); t.Next())
        EXPECT_TRUE(sheet.split(u'\n').contains(t.FieldByName(S("RoomNumber"))->AsString())) << sheet.toStdString();
}

TEST_F(TOwnerHouseLettersTest, LetterTexts)
{
    TOwner* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, QDate(2025, 2, 1), QDate(2025, 2, 28));
    const QString february = TOwner::MonthName(QDate(2025, 2, 1));
    struct TCase {
        const char* Name;
        QString Got, Expected;
    };
    const TCase cases[] = {
        {"fixed title without a name", form->FixedTitle(12, QString()), S("Ejerafregning for hus 12 , ") + february + S(" 2025")},
        {"fixed title with a name", form->FixedTitle(12, S("Sol")), S("Ejerafregning for hus 12/Sol , ") + february + S(" 2025")},
        {"percentage title without a name", form->SplitTitle(12, QString(), 2025), S("Ejerafregning for hus 12/, ") + february + S(" 2025")},
        {"count text without a name", TOwner::CountText(3, 12, QString(), false), S("I alt 3 udlejninger på hus 12")},
        {"percentage count text", TOwner::CountText(3, 12, S("Sol"), true), S("I alt  3 udlejninger på hus 12/Sol")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Got, c.Expected) << c.Name;
    form->bbtnSelectAllStatusClick(false);
    EXPECT_EQ(form->StatusCriteriaText(), S("Status:"));
    form->cbOutOfHouse->setChecked(true);
    EXPECT_EQ(form->StatusCriteriaText(), S("Status: Out of Hous,"));

    // An owner without name and address in the percentage table: the fixed-rate table's.
    const auto [from, to] = Months().first();
    SetPeriod(*form, from, to);
    HeldStatuses(*form);
    form->edRoomNo->setText(Rooms);
    Prepare(*form);
    const QString lastName = OwnerLastName(Owner[1]);
    Execute(S("UPDATE Customer SET FirstName = '', LastName = '', Address1 = '', Address2 = '', Address3 = '', ZipCodeOverwrite = '', "
              "CityOverwrite = '', CountryNumber = NULL WHERE CustomerNumber = %1").arg(Owner[1]));
    form->rbSplitPackage->click();
    Prepare(*form);
    TClientDataSet& t = *form->SplitTable();
    ASSERT_TRUE(t.Locate(S("Number"), QList<Variant>{Variant(Room[1])}));
    const QStringList address = form->AddressBlock(true);
    ASSERT_FALSE(address.isEmpty());
    EXPECT_TRUE(address.first().endsWith(lastName)) << address.join(u'|').toStdString();
}

}   // namespace

namespace {

// The owner statements' routines on the same owned rooms: the postings noted with the rooms'
// numbers against plain selects.
class TOwnerStatementRoutinesTest : public TOwnerHouseReportTest {
protected:
    // "transaction" -> "owner|room|amount" of the owner postings of the period, by plain SQL.
    QMap<int, QString> PlainPostings(const QDate& AFrom, const QDate& ATo, const QString& AAlso = QString()) const
    {
        QMap<int, QString> rows;
        for (const QList<TDbValue>& row :
             Query(S("SELECT t.TransactionNumber, ro.CustomerNumber, ro.Number, t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END "
                     "FROM Transactions t JOIN Rooms ro ON t.Note = CAST(ro.Number AS VARCHAR(10)) AND EXISTS (SELECT 1 FROM Customer hc WHERE "
                     "hc.CustomerNumber = t.HotelCustomerNumber AND hc.HotelNumber = ro.HotelNumber) JOIN Ware w ON w.WareNumber = t.WareNumber "
                     "WHERE ro.CustomerNumber > 0 AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1 "
                     "AND CONVERT(CHAR(8), ISNULL(t.OriginalDate, t.DateStamp), 112) BETWEEN '%1' AND '%2'%3")
                       .arg(Day8(AFrom), Day8(ATo), AAlso))
                 .Rows)
            rows.insert(row.at(0).AsInteger(), S("%1|%2|%3").arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()).arg(row.at(3).AsFloat(), 0, 'f', 2));
        return rows;
    }
    static QMap<int, QString> Statement(TTransactionFX& AFx)
    {
        AFx.Open();
        QMap<int, QString> rows;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            rows.insert(ds.FieldByName(S("TransactionNumber"))->AsInteger(), S("%1|%2|%3")
                                                                                 .arg(ds.FieldByName(S("CustomerNumber"))->AsInteger())
                                                                                 .arg(ds.FieldByName(S("RoomNumber"))->AsInteger())
                                                                                 .arg(ds.FieldByName(S("PriceOverwrite"))->AsFloat(), 0, 'f', 2));
        return rows;
    }
};

TEST_F(TOwnerStatementRoutinesTest, YearStatementPaymentTotalAndStaysByPostings)
{
    const auto [from, to] = Months().first();
    const TDateTime start = DateTimeFromQDate(from), end = DateTimeFromQDate(to);
    const QMap<int, QString> plain = PlainPostings(from, to);
    ASSERT_FALSE(plain.isEmpty());
    // One row per posting, and the lists narrow it: one owner, one ware.
    {
        TTransactionFX fx;
        fx.SelectOwnerYearStatement(start, end, QString(), QString(), -1, false, QString(), QString(), false);
        EXPECT_EQ(Statement(fx), plain);
    }
    const int ware = Query(S("SELECT MIN(t.WareNumber) FROM Transactions t WHERE t.Note = '%1'").arg(Room[1])).Value(0, 0).AsInteger();
    {
        TTransactionFX fx;
        fx.SelectOwnerYearStatement(start, end, QString::number(Room[1]), QString::number(Owner[1]), 1, false, QString(), QString::number(ware), false);
        EXPECT_EQ(Statement(fx), PlainPostings(from, to, S(" AND ro.Number = %1 AND t.WareNumber = %2 AND ro.HotelNumber = 1").arg(Room[1]).arg(ware)));
    }
    // The ware becomes the owner's payout: left out with AExcludeOwnerWare, and the payout total.
    const int type = Query(S("SELECT ISNULL(Type, 0) FROM Ware WHERE WareNumber = %1").arg(ware)).Value(0, 0).AsInteger();
    Execute(S("UPDATE Ware SET Type = %1 WHERE WareNumber = %2").arg(int(TWareTypeWare::wtOwner)).arg(ware));
    {
        TTransactionFX fx;
        fx.SelectOwnerYearStatement(start, end, QString(), QString(), -1, false, QString(), QString(), true);
        EXPECT_EQ(Statement(fx), PlainPostings(from, to, S(" AND t.WareNumber <> %1").arg(ware)));
    }
    // Each hotel's house of the number was paid its own hotel's postings.
    for (const int hotel : {1, 2}) {
        double paid = 0;
        for (const QString& row :
             PlainPostings(from, to, S(" AND ro.Number = %1 AND t.WareNumber = %2 AND ro.HotelNumber = %3").arg(Room[1]).arg(ware).arg(hotel)))
            paid += row.section(u'|', 2, 2).toDouble();
        if (hotel == 1)
            EXPECT_NE(paid, 0);
        EXPECT_NEAR(double(TTransactionFX::GetOwnerTotalPayout(TXState::GetDefaultState(), Room[1], start, end, hotel)), paid, 0.005) << hotel;
    }
    // Summed per owner, room and ware.
    {
        TTransactionFX fx;
        fx.SelectOwnerYearStatement(start, end, QString(), QString(), -1, true, QString(), QString(), false);
        fx.Open();
        QMap<QString, double> sums, expected;
        TDataSet& ds = *fx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            sums.insert(S("%1|%2|%3").arg(ds.FieldByName(S("CustomerNumber"))->AsInteger()).arg(ds.FieldByName(S("RoomNumber"))->AsInteger()).arg(
                            ds.FieldByName(S("WareNumber"))->AsInteger()),
                        std::round(ds.FieldByName(S("PriceOverwrite"))->AsFloat() * 100) / 100);
        for (const QList<TDbValue>& row : Query(S("SELECT ro.CustomerNumber, ro.Number, t.WareNumber, SUM(t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) "
                                                  "FROM Transactions t JOIN Rooms ro ON t.Note = CAST(ro.Number AS VARCHAR(10)) AND EXISTS (SELECT 1 FROM Customer hc "
                                                  "WHERE hc.CustomerNumber = t.HotelCustomerNumber AND hc.HotelNumber = ro.HotelNumber) WHERE ro.CustomerNumber > 0 "
                                                  "AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1 AND CONVERT(CHAR(8), ISNULL(t.OriginalDate, t.DateStamp), 112) "
                                                  "BETWEEN '%1' AND '%2' GROUP BY ro.CustomerNumber, ro.Number, t.WareNumber")
                                                    .arg(Day8(from), Day8(to)))
                                              .Rows)
            expected.insert(S("%1|%2|%3").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()),
                            std::round(row.at(3).AsFloat() * 100) / 100);
        EXPECT_EQ(sums, expected);
    }
    // Stays found through their sale postings: per room and guest the sum of the postings.
    Execute(S("UPDATE Ware SET Type = %1 WHERE WareNumber = %2").arg(type).arg(ware));
    {
        TTransactionFX fx;
        fx.SelectOwnerReservations(start, end, S("5,6"), Rooms, -1);
        fx.Open();
        QMap<QString, double> got, expected;
        TDataSet& ds = *fx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            got.insert(S("%1|%2|%3").arg(ds.FieldByName(S("RoomNumber"))->AsInteger()).arg(ds.FieldByName(S("ReferenceNumber"))->AsInteger()).arg(
                           ds.FieldByName(S("GuestNumber"))->AsInteger()),
                       std::round(ds.FieldByName(S("TotalPrice"))->AsFloat() * 100) / 100);
        for (const QList<TDbValue>& row :
             Query(S("SELECT ro.Number, f.ReferenceNumber, CASE WHEN ISNULL(t.GuestNumber, 0) = 0 THEN f.GuestNumber ELSE t.GuestNumber END, SUM(t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) "
                     "FROM Transactions t JOIN Rooms ro ON t.Note = CAST(ro.Number AS VARCHAR(10)) AND EXISTS (SELECT 1 FROM Customer hc WHERE "
                     "hc.CustomerNumber = t.HotelCustomerNumber AND hc.HotelNumber = ro.HotelNumber) JOIN Ware w ON w.WareNumber = t.WareNumber "
                     "JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber "
                     "AND r.GuestNumber = CASE WHEN ISNULL(t.GuestNumber, 0) = 0 THEN f.GuestNumber ELSE t.GuestNumber END WHERE ro.CustomerNumber > 0 AND ro.Number IN (%3) AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1 "
                     "AND t.Payment = 0 AND r.Status IN (5,6) AND ISNULL(w.Type, 0) NOT IN (5,7,8,9,30,31,32) "
                     "AND CONVERT(CHAR(8), ISNULL(t.OriginalDate, t.DateStamp), 112) BETWEEN '%1' AND '%2' "
                     "GROUP BY ro.Number, f.ReferenceNumber, CASE WHEN ISNULL(t.GuestNumber, 0) = 0 THEN f.GuestNumber ELSE t.GuestNumber END")
                       .arg(Day8(from), Day8(to), Rooms))
                 .Rows)
            expected.insert(S("%1|%2|%3").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()),
                            std::round(row.at(3).AsFloat() * 100) / 100);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(got, expected);
    }
    // The lists reach the routines as whole numbers only.
    for (const QString& bad : {S("1) OR (1=1"), S("7;DROP TABLE Rooms")}) {
        TTransactionFX statement;
        statement.SelectOwnerYearStatement(start, end, QString(), QString(), -1, false, bad, QString(), false);
        EXPECT_ANY_THROW(statement.Open()) << bad.toStdString();
        TTransactionFX stays;
        stays.SelectOwnerReservations(start, end, S("5,6"), bad, -1);
        EXPECT_ANY_THROW(stays.Open()) << bad.toStdString();
    }
}

}   // namespace

namespace {

using TStatement = TfrmOwnerRapport;


class TOwnerStatementReportTest : public TOwnerStatementRoutinesTest {
protected:
    TStatement* OpenStatement(const char* AAction)
    {
        Shown.clear();
        AnswerMessage(Shown);
        TStatement* form = OpenThroughAction<TStatement>(AAction);
        EXPECT_NE(form, nullptr) << Shown.join(u'|').toStdString();
        return form;
    }
    // The expected reservations by plain SQL: per house of the login hotel the room lines with
    // a night in the period, owner stays left out (none are linked here).
    QMap<int, int> PlainExpected(const QDate& AFrom, const QDate& ATo) const
    {
        QMap<int, int> houses;
        for (const QList<TDbValue>& row :
             Query(S("SELECT ro.Number, COUNT(*) FROM ReservationRoomline l JOIN Rooms ro ON ro.RoomNumber = l.RoomNumber "
                     "JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber AND x.ReferenceNumber > 0 AND x.GuestNumber = "
                     "(SELECT MIN(g.GuestNumber) FROM ReservationRoomLineXTab g WHERE g.LineNumber = l.LineNumber AND g.ReferenceNumber > 0) "
                     "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                     "WHERE ro.CustomerNumber > 0 AND ro.HotelNumber = 1 AND r.Status IN (0,1,2,3,4) AND l.ArrivalDate <= '%1' "
                     "AND l.DepartureDate > '%2' GROUP BY ro.Number")
                       .arg(Day8(ATo), Day8(AFrom)))
                 .Rows)
            houses.insert(row.at(0).AsInteger(), row.at(1).AsInteger());
        return houses;
    }
};

TEST_F(TOwnerStatementReportTest, FutureReservationLettersPerHouseWithTheirCountsAndThePayout)
{
    TStatement* form = OpenStatement("aOwnerReport");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ReportType(), TSubReportType::srtOwnerReport);
    const auto [from, to] = Months().last();
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    // A coming period: the booking statuses, not those of stays.
    EXPECT_TRUE(form->cbConfirmed->isChecked());
    EXPECT_FALSE(form->cbOutOfHouse->isChecked());
    form->edRoomNo->setText(Rooms);
    const QMap<int, int> plain = PlainExpected(from, to);
    ASSERT_FALSE(plain.isEmpty());
    Prepare(*form);
    ASSERT_TRUE(Shown.isEmpty()) << Shown.join(u'|').toStdString();
    const QStringList lines = PdfLines(PdfText(*form, "owner_future"));
    for (int i = 0; i < 2; ++i) {
        const QString count = TStatement::CountText(plain.value(Room[i]), Room[i], false);
        const int found = int(lines.filter(QRegularExpression(S("^") + QRegularExpression::escape(count) + S("( |$)"))).size());
        EXPECT_EQ(found, plain.contains(Room[i]) ? 1 : 0) << count.toStdString() << "\n" << lines.join(u'\n').toStdString();
    }
    // A house without expected reservations gets no letter.
    EXPECT_EQ(int(lines.filter(S("Med venlig hilsen")).size()), int(plain.size()));
    EXPECT_EQ(int(lines.filter(QRegularExpression(S("^Page 1 of \\d+$"))).size()), int(plain.size()));
    EXPECT_FALSE(lines.filter(S("Forventede reservationer for perioden ") + from.toString(S("dd-MM-yyyy"))).isEmpty());
    EXPECT_TRUE(lines.filter(S("Udbetalt indeværende kalenderår:")).isEmpty());
    // One line per expected reservation, beginning with its arrival.
    const QRegularExpression reservationLine(S("^\\d{2}-\\d{2}-\\d{4} \\d{2}-\\d{2}-\\d{4} "));
    EXPECT_EQ(int(lines.filter(reservationLine).size()), std::accumulate(plain.cbegin(), plain.cend(), 0)) << lines.join(u'\n').toStdString();
    const QStringList detailHeads{S("Ankomst dato"), S("Afrejse dato"), S("Reference"), S("Rengøring")};
    for (const QString& head : detailHeads)
        EXPECT_FALSE(lines.filter(head).isEmpty()) << head.toStdString();

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("owner_future_preview"));

    // The spreadsheet: the detail heads, then arrival and departure of each expected reservation.
    Opened.clear();
    form->rbExcelFormatNew()->setChecked(true);
    form->Excel();
    form->rbExcelFormatOld()->setChecked(true);
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString sheet = SheetText(Opened.first());
    const QStringList cells = sheet.split(u'\n');
    for (const QString& head : {S("Ankomst dato"), S("Afrejse dato"), S("Reference")})
        EXPECT_TRUE(cells.contains(head)) << head.toStdString();
    EXPECT_EQ(int(cells.filter(QRegularExpression(S("^\\d{2}-\\d{2}-\\d{4}$"))).size()), 2 * std::accumulate(plain.cbegin(), plain.cend(), 0))
        << sheet.toStdString();

    // Only totals: the counts and sums stay, the reservations and their heads go.
    form->cbOnlyTotals->setChecked(true);
    const QStringList totals = PdfLines(PdfText(*form, "owner_future_totals"));
    form->cbOnlyTotals->setChecked(false);
    EXPECT_TRUE(totals.filter(reservationLine).isEmpty()) << totals.join(u'\n').toStdString();
    for (const QString& head : detailHeads)
        EXPECT_TRUE(totals.filter(head).isEmpty()) << head.toStdString();
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        EXPECT_FALSE(totals.filter(TStatement::CountText(it.value(), it.key(), false)).isEmpty()) << it.key();
    EXPECT_EQ(int(totals.filter(S("Med venlig hilsen")).size()), int(plain.size()));

    // The paid-out line with its setting: this year's payouts of the house.
    const int ware = Query(S("SELECT MIN(t.WareNumber) FROM Transactions t WHERE t.Note = '%1'").arg(Room[1])).Value(0, 0).AsInteger();
    Execute(S("UPDATE Ware SET Type = %1 WHERE WareNumber = %2").arg(int(TWareTypeWare::wtOwner)).arg(ware));
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsOwnerFolioUpdateEnabled, true));
    const QDate today = TDemoFixture::DefaultToday();
    double paid = 0;
    for (const QString& row : PlainPostings(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31),
                                            S(" AND ro.Number = %1 AND t.WareNumber = %2 AND ro.HotelNumber = 1").arg(Room[1]).arg(ware)))
        paid += row.section(u'|', 2, 2).toDouble();
    ASSERT_NE(paid, 0);
    const QStringList withPayout = PdfLines(PdfText(*form, "owner_future_payout"));
    EXPECT_FALSE(withPayout.filter(S("Udbetalt indeværende kalenderår: ") + FormatFloat(S("##,##0.00"), paid)).isEmpty())
        << withPayout.join(u'\n').toStdString();

    // The owner's own stays are titled as such.
    form->cbOnlyOwnerStay->setChecked(true);
    EXPECT_FALSE(form->cbOldReservations->isEnabled());
    EXPECT_TRUE(form->FutureTitle().startsWith(S("Ejerspærringer")));
    form->cbOnlyOwnerStay->setChecked(false);
}

TEST_F(TOwnerStatementReportTest, YearStatementPerOwnerWithItsPostingsAndTotals)
{
    TStatement* form = OpenStatement("aOwnerYearStatement");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ReportType(), TSubReportType::srtOwnerYearStatement);
    SaveScreenshot(MainPicture(), S("owner_statement_window"));
    const auto [from, to] = Months().first();
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->edRoomNo->setText(Rooms);
    // Every group and ware checked: no restriction.
    EXPECT_EQ(form->WareGroupCSV(), QString());
    EXPECT_EQ(form->WareCSV(), QString());
    const QStringList lines = PdfLines(PdfText(*form, "owner_year"));
    // The rooms' postings of the login hotel: every hotel numbers its rooms alike.
    const QMap<int, QString> plain = PlainPostings(from, to, S(" AND ro.HotelNumber = 1 AND ro.Number IN (%1)").arg(Rooms));
    QMap<int, double> owners;
    for (const QString& row : plain)
        owners[row.section(u'|', 0, 0).toInt()] += row.section(u'|', 2, 2).toDouble();
    ASSERT_FALSE(owners.isEmpty());
    EXPECT_EQ(int(lines.filter(S("Opgørelse for perioden ") + from.toString(S("dd.MM.yyyy"))).size()), int(owners.size()));
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        EXPECT_FALSE(lines.filter(QRegularExpression(S("^Total ") + QRegularExpression::escape(FormatFloat(S("###,##0.00"), it.value())) + u'$')).isEmpty())
            << it.key() << " " << it.value() << "\n" << lines.join(u'\n').toStdString();
    // One line per posting on the owners' pages.
    EXPECT_EQ(int(lines.filter(QRegularExpression(S("^\\d{2}\\D\\d{2}\\D\\d{4} "))).size()), int(plain.size())) << lines.join(u'\n').toStdString();
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("owner_year_preview"));
    Opened.clear();
    form->rbExcelFormatNew()->setChecked(true);
    form->Excel();
    form->rbExcelFormatOld()->setChecked(true);
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    // The spreadsheet's data rows: one per posting, each opening with its date.
    const QString sheet = SheetText(Opened.first());
    EXPECT_EQ(int(sheet.split(u'\n').filter(QRegularExpression(S("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}"))).size()), int(plain.size()))
        << sheet.toStdString();
    // Only totals: no postings, no owner total and no "Dato" head; the totals per ware stay.
    const auto dateHeads = [](const QStringList& ALines) {
        return int(ALines.filter(QRegularExpression(S("(^| )Dato( |$)"))).size() - ALines.filter(S("Dato :")).size());
    };
    EXPECT_GT(dateHeads(lines), 0);
    form->cbOnlyTotals->setChecked(true);
    const QStringList totals = PdfLines(PdfText(*form, "owner_year_totals"));
    form->cbOnlyTotals->setChecked(false);
    EXPECT_TRUE(totals.filter(QRegularExpression(S("^\\d{2}\\D\\d{2}\\D\\d{4} "))).isEmpty()) << totals.join(u'\n').toStdString();
    EXPECT_TRUE(totals.filter(QRegularExpression(S("^Total [-\\d]"))).isEmpty()) << totals.join(u'\n').toStdString();
    EXPECT_EQ(dateHeads(totals), 0) << totals.join(u'\n').toStdString();
    EXPECT_EQ(totals.filter(QRegularExpression(S("^Total: "))).size(), lines.filter(QRegularExpression(S("^Total: "))).size());
    EXPECT_GT(int(totals.filter(QRegularExpression(S("^Total: "))).size()), 0);
    EXPECT_EQ(int(totals.filter(S("Opgørelse for perioden ")).size()), int(owners.size()));

    // A stored Abc order keeps the unchecked ware groups.
    ASSERT_GT(form->clWareGroup->Count(), 1);
    const int left = form->clWareGroup->Objects(0);
    form->clWareGroup->SetChecked(0, false);
    form->spdbtnWareGroupsABC->click();
    form->clWareGroup->SetChecked(form->clWareGroup->IndexOfObject(left), false);
    TPropSaveFile file;
    const QString key = S("ReportsOwnerYearStatement");
    form->PropSaveMain1SaveProperties(file, key);
    form->spdbtnWareGroupsNO->click();
    form->btnWareGroupsAll->click();
    ASSERT_EQ(form->WareGroupCSV(), QString());
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_TRUE(form->spdbtnWareGroupsABC->isChecked());
    EXPECT_FALSE(form->spdbtnWareGroupsNO->isChecked());
    EXPECT_FALSE(form->clWareGroup->Checked(form->clWareGroup->IndexOfObject(left)));
    EXPECT_EQ(int(form->WareGroupCSV().split(u',').size()), form->clWareGroup->Count() - 1);
}

// Mailing the letters: three rooms, of which one has no expected reservations (no letter)
// and one an owner without an address; one mail with "Owner.pdf" naming its house and the
// copy address; the sentence names the sent room, then the unsent one with its reason. With
// the server stopped nothing is sent and each room says why.
TEST_F(TOwnerStatementReportTest, MailsEachOwnerHisHousesLetter)
{
    const auto [from, to] = Months().last();
    // A third house, owned by a customer without an e-mail address, gets two coming stays.
    const TDbResultSet third = Query(S("SELECT TOP 1 RoomNumber, Number FROM Rooms WHERE HotelNumber = 1 AND RoomNumber NOT IN (%1,%2) "
                                       "ORDER BY RoomNumber").arg(RoomKey[0]).arg(RoomKey[1]));
    ASSERT_EQ(third.RowCount(), 1);
    const int thirdKey = third.Value(0, 0).AsInteger(), thirdRoom = third.Value(0, 1).AsInteger();
    // Every demo customer has an address; this owner's is taken away.
    const TDbResultSet noMail = Query(S("SELECT TOP 1 CustomerNumber FROM Customer WHERE CustomerTypeNumber <> 7 AND ISNULL(HotelNumber, 0) = 0 "
                                        "AND CustomerNumber NOT IN (%1,%2) ORDER BY CustomerNumber")
                                          .arg(Owner[0]).arg(Owner[1]));
    ASSERT_EQ(noMail.RowCount(), 1);
    Execute(S("DELETE FROM MailAddresses WHERE CustomerNumber = %1").arg(noMail.Value(0, 0).AsInteger()));
    Execute(S("UPDATE Rooms SET CustomerNumber = %1, OwnerSettlementType = %2 WHERE RoomNumber = %3")
                .arg(noMail.Value(0, 0).AsInteger())
                .arg(int(TOwnerSettlementType::ostFixedRate))
                .arg(thirdKey));
    Execute(S("UPDATE ReservationRoomline SET RoomNumber = %1 WHERE LineNumber IN (SELECT TOP 2 l.LineNumber FROM ReservationRoomline l "
              "JOIN ReservationRoomLineXTab x ON x.LineNumber = l.LineNumber AND x.ReferenceNumber > 0 JOIN ReservationMain m ON "
              "m.ReferenceNumber = x.ReferenceNumber WHERE m.HotelNumber = 1 AND ISNULL(l.RoomNumber, 0) <> %2 AND l.ArrivalDate BETWEEN '%3' AND '%4' "
              "ORDER BY l.LineNumber)")
                .arg(thirdKey)
                .arg(RoomKey[1])
                .arg(Day8(from), Day8(from.addDays(20))));
    const QMap<int, int> plain = PlainExpected(from, to);
    ASSERT_FALSE(plain.contains(Room[0]));
    ASSERT_TRUE(plain.contains(Room[1]) && plain.contains(thirdRoom)) << plain.size();
    const QString address = TMailAddressesFX::GetMailAddress(Owner[1], TMailAddressType::maDefaultMail).trimmed();
    ASSERT_FALSE(address.isEmpty());

    // Reports are mailed through the suite's mail module; here it sends each mail handed
    // over at once to the SMTP peer, and its failures reach the caller.
    TNetPeer peer(S("smtp"), {});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    const int port = peer.Port();
    MailModuleHandOver::SetHandler([port](QWidget*, const TVelkadoMailCommunicationParams& AParams) {
        TVelkadoEmailerCL module;
        module.SetShowEditor(false);
        module.SetShowProgress(false);
        module.SetHost(S("127.0.0.1"));
        module.SetPort(quint16(port));
        module.SetFrom({AParams.FromName, AParams.FromAddress});
        module.Recipients() << TMailAddress{QString(), AParams.ToAddress};
        if (!AParams.BCCAddress.isEmpty())
            module.BccList() << TMailAddress{QString(), AParams.BCCAddress};
        module.SetSubject(AParams.Subject);
        module.Body() << AParams.Body;
        for (const QString& file : AParams.AttachmentFilenames.split(u',', Qt::SkipEmptyParts))
            module.AttachFile(file);
        return module.Send(QString(), -1);
    });
    struct TUnregister {
        ~TUnregister() { MailModuleHandOver::SetHandler({}); }
    } unregister;
    const int hotel = GetLoginSMX().HotelCustomerNumber();
    const QString copy = S("copies@sea-view.test");
    for (const auto& [setting, value] : std::initializer_list<std::pair<TSetting, QString>>{
             {TSetting::hsMAPIType, S("2")}, {TSetting::hsCopyOwnerSettlements, S("1")}, {TSetting::hsCopyOwnerSettlementsAddress, copy}})
        ASSERT_TRUE(THotelSetupTX::SetSetting(setting, value, hotel)) << int(setting);
    const QString hotelAddress = S("desk@sea-view.test");
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsEMail, hotelAddress));

    TStatement* form = OpenStatement("aOwnerReport");
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->edRoomNo->setText(S("%1,%2,%3").arg(Room[0]).arg(Room[1]).arg(thirdRoom));
    Shown.clear();
    AnswerMessage(Shown);
    form->Email();
    QCoreApplication::processEvents();
    const QString unsentThird = QString::number(thirdRoom) + S(" (no owner address)");
    const QString sentence = S("Owner report is ready to be send for the following room(s): %1, Not sent: %2").arg(Room[1]).arg(unsentThird);
    EXPECT_EQ(form->MailResult(), sentence);
    EXPECT_EQ(Shown, QStringList{sentence});
    EXPECT_TRUE(peer.File(S("mail-2.eml")).isEmpty()) << "one mail only";
    const QJsonObject envelope = QJsonDocument::fromJson(peer.File(S("mail-1.json"))).object();
    EXPECT_EQ(envelope.value(S("mail_from")).toString(), hotelAddress);
    QStringList recipients;
    for (const QJsonValue& to : envelope.value(S("rcpt_tos")).toArray())
        recipients << to.toString();
    recipients.sort();
    QStringList wanted{address, copy};
    wanted.sort();
    EXPECT_EQ(recipients, wanted);
    const QJsonObject mail = ReadMail(peer.File(S("mail-1.eml")));
    EXPECT_EQ(mail.value(S("headers")).toObject().value(S("Subject")).toString(),
              S("Owner report: ") + TDemoFixture::DefaultToday().toString(S("ddMMyyyy")));
    QByteArray pdf;
    for (const QJsonValue& part : mail.value(S("parts")).toArray())
        if (part.toObject().value(S("filename")).toString() == S("Owner.pdf"))
            pdf = QByteArray::fromBase64(part.toObject().value(S("base64")).toString().toLatin1());
    ASSERT_FALSE(pdf.isEmpty()) << QJsonDocument(mail).toJson().toStdString();
    const QString file = Folder.filePath(S("mailed_owner.pdf"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(pdf), pdf.size());
    }
    const QStringList lines = PdfLines(externalreaders::RunReader(S("pdftotext"), {S("-layout"), file, S("-")}));
    EXPECT_FALSE(lines.filter(TStatement::CountText(plain.value(Room[1]), Room[1], false)).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.filter(S(" på hus %1").arg(thirdRoom)).isEmpty()) << "only the owner's own house";

    // The server gone: nothing is sent, and the room names the failure.
    peer.Stop();
    Shown.clear();
    AnswerMessage(Shown);
    form->Email();
    QCoreApplication::processEvents();
    const QRegularExpression failed(S("^Not sent: %1 \\((.+)\\), ").arg(Room[1]) + QRegularExpression::escape(unsentThird) + u'$');
    const QRegularExpressionMatch match = failed.match(form->MailResult());
    EXPECT_TRUE(match.hasMatch()) << form->MailResult().toStdString();
    EXPECT_NE(match.captured(1), S("no owner address"));
    EXPECT_EQ(Shown, QStringList{form->MailResult()});
}

// A from-date of today turns on the coming and the in-house statuses; "A" fills the owned
// rooms only, and with none owned the message comes and nothing is selected.
TEST_F(TOwnerStatementReportTest, StatusPresetOfTodayAndNoOwnedRoom)
{
    TStatement* form = OpenStatement("aOwnerReport");
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(TDemoFixture::DefaultToday()));
    for (QCheckBox* on : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ, form->cbInHouse})
        EXPECT_TRUE(on->isChecked()) << on->text().toStdString();
    for (QCheckBox* off : {form->cbOutOfHouse, form->cbXCancelled, form->cbNoShow})
        EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
    form->btnRoomsAll->click();
    QStringList owned;
    for (const QList<TDbValue>& row : Query(S("SELECT Number FROM Rooms WHERE CustomerNumber > 0 ORDER BY Number")).Rows)
        owned << QString::number(row.at(0).AsInteger());
    // The fixture's two rooms among the demo's owned rooms.
    ASSERT_TRUE(owned.contains(QString::number(Room[0])) && owned.contains(QString::number(Room[1])));
    EXPECT_EQ(form->edRoomNo->text(), owned.join(u','));
    // No owned room: the message, and nothing is selected.
    Execute(S("UPDATE Rooms SET CustomerNumber = NULL, OwnerSettlementType = 0"));
    form->edRoomNo->clear();
    Prepare(*form);
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_EQ(form->edRoomNo->text(), QString());
    EXPECT_EQ(form->Owners(), nullptr);
}

}   // namespace

namespace {

// The demo's own owned rooms: rooms 101 and 102 of both hotels, numbered alike, each with its
// owner, their rent postings naming the room. Each owner's statement, paid-out amount and
// settlement hold only the postings of the room's own hotel, for the month before the system
// date's, its own and the one after it, against plain selects that match the posting's hotel.
class TOwnerHotelsTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    static QList<std::pair<QDate, QDate>> Months()
    {
        const QDate today = TDemoFixture::DefaultToday();
        const QDate first(today.year(), today.month(), 1);
        QList<std::pair<QDate, QDate>> months;
        for (const int m : {-1, 0, 1})
            months << std::pair{first.addMonths(m), first.addMonths(m + 1).addDays(-1)};
        return months;
    }

    // The owner postings of the period by plain SQL: "transaction" -> "owner|room|hotel|amount".
    QMap<int, QString> PlainPostings(const QDate& AFrom, const QDate& ATo, const QString& AAlso = QString()) const
    {
        QMap<int, QString> rows;
        for (const QList<TDbValue>& row :
             Query(S("SELECT t.TransactionNumber, ro.CustomerNumber, ro.Number, ro.HotelNumber, t.Pieces * t.PriceOverwrite * CASE WHEN "
                     "t.Debit = 1 THEN 1 ELSE -1 END FROM Transactions t JOIN Customer hc ON hc.CustomerNumber = t.HotelCustomerNumber "
                     "JOIN Rooms ro ON t.Note = CAST(ro.Number AS VARCHAR(10)) AND ro.HotelNumber = hc.HotelNumber JOIN Ware w ON "
                     "w.WareNumber = t.WareNumber WHERE ro.CustomerNumber > 0 AND ro.OwnerSettlementType > 0 AND t.MovedDeleted = 0 "
                     "AND t.ShowOnBillFlag = 1 AND CONVERT(CHAR(8), ISNULL(t.OriginalDate, t.DateStamp), 112) BETWEEN '%1' AND '%2'%3")
                       .arg(Day8(AFrom), Day8(ATo), AAlso))
                 .Rows)
            rows.insert(row.at(0).AsInteger(), S("%1|%2|%3|%4")
                                                   .arg(row.at(1).AsInteger())
                                                   .arg(row.at(2).AsInteger())
                                                   .arg(row.at(3).AsInteger())
                                                   .arg(row.at(4).AsFloat(), 0, 'f', 2));
        return rows;
    }

    static QMap<int, QString> Statement(TTransactionFX& AFx)
    {
        AFx.Open();
        QMap<int, QString> rows;
        TDataSet& ds = *AFx.ActiveDataset();
        for (ds.First(); !ds.Eof(); ds.Next())
            rows.insert(ds.FieldByName(S("TransactionNumber"))->AsInteger(), S("%1|%2|%3|%4")
                                                                                 .arg(ds.FieldByName(S("CustomerNumber"))->AsInteger())
                                                                                 .arg(ds.FieldByName(S("RoomNumber"))->AsInteger())
                                                                                 .arg(ds.FieldByName(S("HotelNumber"))->AsInteger())
                                                                                 .arg(ds.FieldByName(S("PriceOverwrite"))->AsFloat(), 0, 'f', 2));
        return rows;
    }

    int RoomHotel(int AKey) const { return QueryInt(S("SELECT HotelNumber FROM Rooms WHERE RoomNumber = %1").arg(AKey)); }
    int ReservationHotel(int AReference) const
    {
        return QueryInt(S("SELECT HotelNumber FROM ReservationMain WHERE ReferenceNumber = %1").arg(AReference));
    }
};

TEST_F(TOwnerHotelsTest, EachOwnersStatementPayoutAndStaysHoldOnlyTheirHotelsPostings)
{
    ASSERT_EQ(QueryInt(S("SELECT COUNT(DISTINCT HotelNumber) FROM Rooms WHERE CustomerNumber > 0 AND Number = 101")), 2);
    const int rent = QueryInt(S("SELECT MIN(WareNumber) FROM Transactions WHERE Note = '101'"));
    ASSERT_GT(rent, 0);
    for (const auto& [from, to] : Months()) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        const TDateTime start = DateTimeFromQDate(from), end = DateTimeFromQDate(to);
        const QMap<int, QString> plain = PlainPostings(from, to);
        // The past month has rent of both hotels' room 101; the month ahead none yet.
        if (to < TDemoFixture::DefaultToday())
            for (const int hotel : {1, 2})
                EXPECT_FALSE(PlainPostings(from, to, S(" AND ro.Number = 101 AND ro.HotelNumber = %1").arg(hotel)).isEmpty()) << hotel;
        {
            TTransactionFX fx;
            fx.SelectOwnerYearStatement(start, end, QString(), QString(), -1, false, QString(), QString(), false);
            EXPECT_EQ(Statement(fx), plain);
        }
        for (const int hotel : {1, 2}) {
            TTransactionFX fx;
            fx.SelectOwnerYearStatement(start, end, S("101,102"), QString(), hotel, false, QString(), QString(), false);
            EXPECT_EQ(Statement(fx), PlainPostings(from, to, S(" AND ro.HotelNumber = %1").arg(hotel))) << hotel;
        }
        // The stays found through their postings: each house's stays are its hotel's.
        {
            TTransactionFX fx;
            fx.SelectOwnerReservations(start, end, S("5,6"), S("101,102"), -1);
            fx.Open();
            TDataSet& ds = *fx.ActiveDataset();
            QMap<QString, double> got, expected;
            for (ds.First(); !ds.Eof(); ds.Next()) {
                EXPECT_EQ(RoomHotel(ds.FieldByName(S("RoomNumberKey"))->AsInteger()), ReservationHotel(ds.FieldByName(S("ReferenceNumber"))->AsInteger()));
                got.insert(S("%1|%2|%3").arg(ds.FieldByName(S("RoomNumberKey"))->AsInteger()).arg(ds.FieldByName(S("ReferenceNumber"))->AsInteger()).arg(
                               ds.FieldByName(S("GuestNumber"))->AsInteger()),
                           std::round(ds.FieldByName(S("TotalPrice"))->AsFloat() * 100) / 100);
            }
            for (const QList<TDbValue>& row :
                 Query(S("SELECT ro.RoomNumber, f.ReferenceNumber, CASE WHEN ISNULL(t.GuestNumber, 0) = 0 THEN f.GuestNumber ELSE t.GuestNumber END, "
                         "SUM(t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) FROM Transactions t "
                         "JOIN Customer hc ON hc.CustomerNumber = t.HotelCustomerNumber JOIN Rooms ro ON t.Note = CAST(ro.Number AS VARCHAR(10)) "
                         "AND ro.HotelNumber = hc.HotelNumber JOIN Ware w ON w.WareNumber = t.WareNumber JOIN Folios f ON f.FolioNumber = "
                         "t.FolioNumber JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = CASE WHEN "
                         "ISNULL(t.GuestNumber, 0) = 0 THEN f.GuestNumber ELSE t.GuestNumber END WHERE ro.CustomerNumber > 0 AND "
                         "ro.OwnerSettlementType > 0 AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1 AND t.Payment = 0 AND r.Status IN (5,6) "
                         "AND ISNULL(w.Type, 0) NOT IN (5,7,8,9,30,31,32) AND CONVERT(CHAR(8), ISNULL(t.OriginalDate, t.DateStamp), 112) "
                         "BETWEEN '%1' AND '%2' GROUP BY ro.RoomNumber, f.ReferenceNumber, CASE WHEN ISNULL(t.GuestNumber, 0) = 0 THEN "
                         "f.GuestNumber ELSE t.GuestNumber END")
                           .arg(Day8(from), Day8(to)))
                     .Rows)
                expected.insert(S("%1|%2|%3").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()).arg(row.at(2).AsInteger()),
                                std::round(row.at(3).AsFloat() * 100) / 100);
            EXPECT_EQ(got, expected);
        }
        // The rent becomes the owners' payout: each hotel's house 101 was paid its own rent.
        Execute(S("UPDATE Ware SET Type = %1 WHERE WareNumber = %2").arg(int(TWareTypeWare::wtOwner)).arg(rent));
        for (const int hotel : {1, 2}) {
            double paid = 0;
            for (const QString& row : PlainPostings(from, to, S(" AND ro.Number = 101 AND ro.HotelNumber = %1 AND t.WareNumber = %2").arg(hotel).arg(rent)))
                paid += row.section(u'|', 3, 3).toDouble();
            EXPECT_NEAR(double(TTransactionFX::GetOwnerTotalPayout(TXState::GetDefaultState(), 101, start, end, hotel)), paid, 0.005) << hotel;
        }
        Execute(S("UPDATE Ware SET Type = 0 WHERE WareNumber = %1").arg(rent));
    }
}

// The percentage and mixed settlements of each hotel: every row a room of that hotel and its
// owner, a row per stay and room of the plain select of the hotel's rent postings.
TEST_F(TOwnerHotelsTest, EachHotelsPercentageAndMixedSettlementsHoldItsOwnRooms)
{
    for (const auto& [from, to] : Months()) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        for (int index = 0; index < 2; ++index) {
            TOwnerHouse1* form = OpenThroughAction<TOwnerHouse1>("aOwnerHouse");
            ASSERT_NE(form, nullptr);
            form->SetFromDate(DateTimeFromQDate(from));
            form->SetToDate(DateTimeFromQDate(to));
            // The stays held.
            form->bbtnSelectAllStatusClick(false);
            form->cbInHouse->setChecked(true);
            form->cbOutOfHouse->setChecked(true);
            form->rcblHotelClickCheck(index);
            const int hotel = form->SingleHotelNumber();
            SCOPED_TRACE(hotel);
            // The hotel's held stays with rent of its owned rooms in the period.
            QSet<QString> expected;
            for (const QList<TDbValue>& row :
                 Query(S("SELECT DISTINCT f.ReferenceNumber, ro.RoomNumber FROM Transactions t JOIN Customer hc ON hc.CustomerNumber = "
                         "t.HotelCustomerNumber JOIN Rooms ro ON t.Note = CAST(ro.Number AS VARCHAR(10)) AND ro.HotelNumber = hc.HotelNumber "
                         "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber AND g.Payment "
                         "IN (2,3) JOIN Folios f ON f.FolioNumber = t.FolioNumber JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber "
                         "AND r.GuestNumber = t.GuestNumber WHERE ro.CustomerNumber > 0 AND ro.HotelNumber = %3 AND t.ShowOnBillFlag = 1 AND "
                         "t.MovedDeleted = 0 AND r.Status IN (5,6) AND CONVERT(CHAR(8), t.OriginalDate, 112) BETWEEN '%1' AND '%2'")
                           .arg(Day8(from), Day8(to))
                           .arg(hotel))
                     .Rows)
                expected.insert(S("%1|%2").arg(row.at(0).AsInteger()).arg(row.at(1).AsInteger()));
            for (QRadioButton* method : {form->rbPercentage, form->rbMixed}) {
                SCOPED_TRACE(method->text().toStdString());
                method->click();
                QStringList shown;
                AnswerMessage(shown);
                form->PrepareNew();
                QCoreApplication::processEvents();
                QSet<QString> got;
                TClientDataSet* split = form->SplitTable();
                ASSERT_NE(split, nullptr);
                for (split->First(); !split->Eof(); split->Next()) {
                    const int key = split->FieldByName(S("RoomNumberKey"))->AsInteger();
                    EXPECT_EQ(RoomHotel(key), hotel);
                    EXPECT_EQ(split->FieldByName(S("CUSTOMERNUMBER"))->AsInteger(),
                              QueryInt(S("SELECT CustomerNumber FROM Rooms WHERE RoomNumber = %1").arg(key)));
                    got.insert(S("%1|%2").arg(split->FieldByName(S("ReferenceNumber"))->AsInteger()).arg(key));
                }
                if (method == form->rbPercentage)
                    EXPECT_EQ(got, expected);
                else
                    for (const QString& stay : got)
                        EXPECT_TRUE(expected.contains(stay)) << stay.toStdString();
                if (TClientDataSet* fixed = form->FixedTable())
                    for (fixed->First(); !fixed->Eof(); fixed->Next())
                        EXPECT_EQ(RoomHotel(fixed->FieldByName(S("RoomNumberKey"))->AsInteger()), hotel);
            }
        }
    }
}

// The year statement reads its postings and its totals once for each output: one call of the
// database's statement each, whether it is saved or previewed.
TEST_F(TOwnerHotelsTest, TheYearStatementIsReadOncePerOutput)
{
    const std::optional<TDbProcedureDef> statement = DbFindProcedure(S("OwnerYearStatement"));
    ASSERT_TRUE(statement.has_value());
    int calls = 0;
    TDbProcedureDef counting = *statement;
    counting.Routine = [&calls, routine = statement->Routine](TDbCallContext& ACall) {
        ++calls;
        routine(ACall);
    };
    DbRegisterProcedure(counting);
    struct TRestore {
        const TDbProcedureDef& Def;
        ~TRestore() { DbRegisterProcedure(Def); }
    } restore{*statement};
    TfrmOwnerRapport* form = OpenThroughAction<TfrmOwnerRapport>("aOwnerYearStatement");
    ASSERT_NE(form, nullptr);
    const auto [from, to] = Months().first();
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->edRoomNo->setText(S("101,102"));
    calls = 0;
    const QString pdf = PdfText(*form, "owner_year_once");
    EXPECT_TRUE(pdf.contains(S("Opgørelse for perioden"))) << pdf.toStdString();
    EXPECT_EQ(calls, 2);
    calls = 0;
    form->Preview();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);
}

}   // namespace
