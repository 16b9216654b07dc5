// The credit-limit list over the small demo hotel, opened through its catalogue action: the
// guests in house against a plain select with their folio balances summed from the folio
// view, the allowed and the remaining credit; the amount filter and its label; guests
// without folios; the card test library's authorised amounts; early check-outs; today's
// arrivals' zero balances; a page per day; the status toggles the period start sets.
#include "tests/Units/economy/PaymentLibraryTestSupport.h"
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/CreditCardDLL.h"
#include "Units/foundation/StringCL.h"
#include "Units/gui/MiscSMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/CreditLimitReport_W10.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/statistics/StatisticLeadsFX.h"

#include <QCheckBox>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>
#include <QSpinBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct TGuest {
    Currency Balance, CreditMax;
    QString Arrival;
    int Payment = 0;
};
using TKey = std::pair<int, int>;

class CreditLimitReportTest : public TReportActionTest {
protected:
    static QDate Today() { return TDemoFixture::DefaultToday(); }

    TCreditLimitReport* OpenToday()
    {
        auto* form = OpenThroughAction<TCreditLimitReport>("aCreditLimitReport");
        if (form) {
            form->SetFromDate(DateTimeFromQDate(Today()));
            form->SetToDate(DateTimeFromQDate(Today()));
        }
        return form;
    }

    // The guests in house on the day (a room line, a status checked in the window, arrived
    // and not yet departed) with their balances summed from the folio view and their credit maximums.
    QMap<TKey, TGuest> InHouse(const TCreditLimitReport& AForm, const QDate& ADay) const
    {
        const QString day = ADay.toString(S("yyyyMMdd"));
        QStringList statuses;
        for (const int status : CheckedStatuses(AForm))
            statuses << QString::number(status);
        const TDbResultSet rs = Query(
            S("SELECT r.ReferenceNumber, r.GuestNumber, r.CREDITMAX, r.ArrivalDate, r.METHODOFPAYMENT, "
              "  (SELECT SUM(v.TotalPrice) FROM TFolioTransactionsView v JOIN Folios f ON f.FolioNumber = v.FolioNumber "
              "   WHERE f.ReferenceNumber = r.ReferenceNumber AND f.GuestNumber = r.GuestNumber "
              "   AND v.ShowOnBillFlag = 1 AND ISNULL(v.MovedDeleted, 0) = 0) "
              "FROM Reservations r WHERE r.Status IN (%1) AND r.ArrivalDate <= :D AND r.DepartureDate > :D "
              "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber "
              "  AND x.GuestNumber = r.GuestNumber)")
                .arg(statuses.join(u',')),
            {{S("D"), day}});
        QMap<TKey, TGuest> guests;
        for (int i = 0; i < int(rs.Rows.size()); ++i) {
            TGuest g;
            g.CreditMax = rs.Value(i, 2).IsNull() ? Currency() : Currency(rs.Value(i, 2).AsFloat());
            g.Arrival = rs.Value(i, 3).AsString();
            g.Payment = rs.Value(i, 4).IsNull() ? 0 : rs.Value(i, 4).AsInteger();
            g.Balance = rs.Value(i, 5).IsNull() ? Currency() : Currency(rs.Value(i, 5).AsFloat());
            guests.insert({rs.Value(i, 0).AsInteger(), rs.Value(i, 1).AsInteger()}, g);
        }
        return guests;
    }

    // The report rows of the last run, as the filter leaves them.
    static QMap<TKey, TGuest> Rows(TCreditLimitReport& AForm, Currency* ADifferenceError = nullptr)
    {
        QMap<TKey, TGuest> rows;
        TClientDataSet& d = *AForm.ClientData();
        for (d.First(); !d.Eof(); d.Next()) {
            TGuest g;
            g.Balance = d.FieldByName(S("FolioSaldo"))->AsCurrency();
            g.CreditMax = d.FieldByName(S("CreditMax"))->AsCurrency();
            g.Arrival = d.FieldByName(S("ArrivalDate"))->AsString();
            if (ADifferenceError && d.FieldByName(S("CreditDifference"))->AsCurrency() != g.CreditMax - g.Balance)
                *ADifferenceError = d.FieldByName(S("CreditDifference"))->AsCurrency();
            rows.insert({d.FieldByName(S("ReferenceNumber"))->AsInteger(), d.FieldByName(S("GuestNumber"))->AsInteger()}, g);
        }
        return rows;
    }

    static void ExpectSameGuests(const QMap<TKey, TGuest>& AGot, const QMap<TKey, TGuest>& AExpected)
    {
        EXPECT_EQ(AGot.keys(), AExpected.keys());
        for (auto it = AExpected.begin(); it != AExpected.end(); ++it) {
            const TGuest got = AGot.value(it.key());
            EXPECT_EQ(got.Balance, it->Balance) << it.key().first << "/" << it.key().second;
            EXPECT_EQ(got.CreditMax, it->CreditMax) << it.key().first << "/" << it.key().second;
        }
    }

    // The printed lines of a reference.
    static QStringList LinesOf(const QString& APdf, int AReference)
    {
        QStringList lines;
        const QRegularExpression re(S("\\s%1\\s").arg(AReference));
        for (const QString& line : APdf.split(QLatin1Char('\n')))
            if (re.match(line).hasMatch())
                lines << line;
        return lines;
    }

    // The amounts that end a line: its last words as long as they are numbers.
    static QStringList TrailingNumbers(const QString& ALine)
    {
        const QStringList words = ALine.simplified().split(QLatin1Char(' '));
        QStringList numbers;
        for (qsizetype i = words.size() - 1; i >= 0 && words[i].contains(QRegularExpression(S("^-?[\\d,.]+$"))); --i)
            numbers.prepend(words[i]);
        return numbers;
    }

    static QString Money(Currency AValue) { return FormatFloat(TMiscSMX::PriceDisplayFormat(), AValue.ToDouble()); }

    // Every folio of the guest gone: the guest has no folios.
    void DropFolios(const TKey& AGuest) const
    {
        Execute(S("DELETE FROM Folios WHERE ReferenceNumber = :R AND GuestNumber = :G"),
                {{S("R"), AGuest.first}, {S("G"), AGuest.second}});
    }

    // Runs the window's preparation and keeps its message.
    void Prepare(TCreditLimitReport& AForm)
    {
        Messages.clear();
        AnswerMessage(Messages);
        AForm.PrepareNew();
    }
};

TEST_F(CreditLimitReportTest, TodayListsEachGuestInHouseWithTheFolioBalanceTheAllowedAndTheRemainingCredit)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Control - Credit limits"));
    SaveScreenshot(MainPicture(), S("credit_limit_window"));
    const QMap<TKey, TGuest> expected = InHouse(*form, Today());
    ASSERT_GE(expected.size(), 3);
    const QString pdf = PdfText(*form, "credit");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    Currency differenceError;
    const QMap<TKey, TGuest> rows = Rows(*form, &differenceError);
    ExpectSameGuests(rows, expected);
    EXPECT_EQ(differenceError, Currency());
    // The demo's guests have postings and credit: the amounts are not all zero.
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const TGuest& g) { return g.Balance != Currency(); }));
    // "Balance on folios" is wider than its column and goes on over two lines.
    for (const char* caption : {"Reference", "Balance on", "folios", "Allowed", "Remaining", "Payment"})
        EXPECT_TRUE(pdf.contains(S(caption))) << caption;
    EXPECT_TRUE(pdf.contains(S("Credit limit on %1 to %1").arg(DateToStr(DateTimeFromQDate(Today())))));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Credit limit report on %1 to %1").arg(DateToStr(DateTimeFromQDate(Today()))));
    // The lines of a reservation with one guest line: the amounts at the line's end, each
    // blank when zero but the balance.
    int checked = 0;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QStringList lines = LinesOf(pdf, it.key().first);
        if (it.key().second != 0 || lines.size() != 1)
            continue;
        QStringList amounts;
        for (const Currency amount : {it->Balance, it->CreditMax, it->CreditMax - it->Balance})
            if (amount != Currency())
                amounts << Money(amount);
        EXPECT_EQ(TrailingNumbers(lines.first()), amounts) << lines.first().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 3);

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("credit_limit_preview"));

    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    for (const TKey& key : expected.keys())
        EXPECT_TRUE(cells.contains(QRegularExpression(S("^%1(\\.0)?$").arg(key.first), QRegularExpression::MultilineOption)))
            << key.first;
}

// A hotel of 40 rooms, where the demo has room for its guest in house in several rooms.
class CreditLimitSeveralRoomsTest : public CreditLimitReportTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {40};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }
};

// A guest in house in several rooms is one row of the day (the demo's guest of two rooms
// among them), its rooms added up and its balance and credit counted once; the day's footer
// sums the guests: yesterday, today and tomorrow against the plain select of the guests.
TEST_F(CreditLimitSeveralRoomsTest, AGuestInSeveralRoomsIsOneRowAndTheFooterSumsTheGuests)
{
    const TDbResultSet several = Query(S("SELECT x.ReferenceNumber, x.GuestNumber, SUM(l.NumberOfRooms) FROM ReservationRoomLineXTab x "
                                         "JOIN ReservationRoomLine l ON l.LineNumber = x.LineNumber JOIN Reservations r ON r.ReferenceNumber = "
                                         "x.ReferenceNumber AND r.GuestNumber = x.GuestNumber WHERE r.Status = 5 "
                                         "GROUP BY x.ReferenceNumber, x.GuestNumber HAVING COUNT(*) > 1"));
    ASSERT_GT(several.RowCount(), 0) << "the demo has no guest in house in several rooms";
    bool severalSeen = false;
    for (const int offset : {-1, 0, 1}) {
        const QDate day = Today().addDays(offset);
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        TCreditLimitReport* form = OpenToday();
        ASSERT_NE(form, nullptr);
        form->SetFromDate(DateTimeFromQDate(day));
        form->SetToDate(DateTimeFromQDate(day));
        form->cbIncludeEarlyPayout->setChecked(true);
        const QMap<TKey, TGuest> expected = InHouse(*form, day);
        ASSERT_FALSE(expected.isEmpty());
        const QString pdf = PdfText(*form, "credit_guests");
        QMap<TKey, int> rows, rooms;
        Currency balance, credit, remaining;
        TClientDataSet& d = *form->ClientData();
        for (d.First(); !d.Eof(); d.Next()) {
            const TKey key{d.FieldByName(S("ReferenceNumber"))->AsInteger(), d.FieldByName(S("GuestNumber"))->AsInteger()};
            ++rows[key];
            rooms[key] = d.FieldByName(S("NumberOfRooms"))->AsInteger();
            balance += d.FieldByName(S("FolioSaldo"))->AsCurrency();
            credit += d.FieldByName(S("CreditMax"))->AsCurrency();
            remaining += d.FieldByName(S("CreditDifference"))->AsCurrency();
        }
        EXPECT_EQ(rows.keys(), expected.keys());
        for (auto it = rows.begin(); it != rows.end(); ++it)
            EXPECT_EQ(*it, 1) << it.key().first << "/" << it.key().second;
        Currency plainBalance, plainCredit;
        for (const TGuest& g : expected) {
            plainBalance += g.Balance;
            plainCredit += g.CreditMax;
        }
        EXPECT_EQ(balance, plainBalance);
        EXPECT_EQ(credit, plainCredit);
        EXPECT_EQ(remaining, plainCredit - plainBalance);
        // The footer of the day prints the guests' sums.
        for (const Currency amount : {plainBalance, plainCredit, plainCredit - plainBalance})
            EXPECT_TRUE(pdf.contains(Money(amount))) << Money(amount).toStdString();
        for (int i = 0; i < several.RowCount(); ++i) {
            const TKey key{several.Value(i, 0).AsInteger(), several.Value(i, 1).AsInteger()};
            if (rows.contains(key)) {
                EXPECT_EQ(rooms.value(key), several.Value(i, 2).AsInteger()) << key.first;
                severalSeen = true;
            }
        }
    }
    EXPECT_TRUE(severalSeen);
}

TEST_F(CreditLimitReportTest, AnAmountKeepsRowsOfExactlyThatRemainingCreditAndGuestsWithoutFoliosHaveNoBalance)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    QMap<TKey, TGuest> guests = InHouse(*form, Today());
    ASSERT_GE(guests.size(), 3);
    // One guest left exactly 500, one guest without folios.
    const TKey exact = guests.firstKey(), noFolios = guests.lastKey();
    Execute(S("UPDATE Reservations SET CREDITMAX = :C WHERE ReferenceNumber = :R AND GuestNumber = :G"),
            {{S("C"), (guests[exact].Balance + Currency(500)).ToDouble()}, {S("R"), exact.first}, {S("G"), exact.second}});
    DropFolios(noFolios);
    guests = InHouse(*form, Today());
    ASSERT_EQ(guests[exact].CreditMax - guests[exact].Balance, Currency(500));
    ASSERT_EQ(guests[noFolios].Balance, Currency());

    form->seAmount->setValue(0);
    Prepare(*form);
    EXPECT_EQ(Rows(*form).value(noFolios).Balance, Currency());
    EXPECT_EQ(Rows(*form).size(), guests.size());
    EXPECT_EQ(form->AmountLabelText(), QString());

    struct TCase {
        int Amount;
    };
    for (const TCase c : {TCase{500}, TCase{501}, TCase{5000}}) {
        form->seAmount->setValue(c.Amount);
        QMap<TKey, TGuest> expected;
        for (auto it = guests.begin(); it != guests.end(); ++it)
            if (it->CreditMax - it->Balance >= Currency(c.Amount))
                expected.insert(it.key(), *it);
        EXPECT_EQ(expected.contains(exact), c.Amount == 500) << c.Amount;
        if (expected.isEmpty()) {
            Prepare(*form);
            EXPECT_EQ(Messages, QStringList{S("No Inhouse reservations in period.")}) << c.Amount;
            continue;
        }
        const QString pdf = PdfText(*form, "amount");
        ExpectSameGuests(Rows(*form), expected);
        EXPECT_TRUE(pdf.contains(S("Remaining credit > %1").arg(c.Amount))) << c.Amount;
    }
}

TEST_F(CreditLimitReportTest, WithACardSystemTheAllowedCreditIsTheAmountAuthorisedOnTheGuestsCards)
{
    TPaymentLibrary library;
    library.Install(CardTestLibrary, CardLibraryName);
    const int hotel = GetLoginSMX().HotelCustomerNumber();
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditCardInterFace, 1, hotel));
    library.Script({S("CreditCardSystemPresent result=1 terminalbased=0")});
    TCreditCardDLL::Reset();
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    const QMap<TKey, TGuest> guests = InHouse(*form, Today());
    ASSERT_GE(guests.size(), 2);
    const TKey carded = guests.firstKey();
    ASSERT_NE(guests[carded].CreditMax, Currency(777.5));
    const auto add = [this](const TKey& AGuest, double AAmount, int AOpen) {
        Execute(S("INSERT INTO IntCreditCardsOnReservations (HotReservationIdentifier, CardNumber, CardExpiryDate, CardType, "
                  "AuthorizationAmount, OpenTransaction, RecordClosed) VALUES (:Id, 'xxxx', '1230', 'VISA', :A, :O, 0)"),
                {{S("Id"), S("%1/%2").arg(AGuest.first).arg(AGuest.second)}, {S("A"), AAmount}, {S("O"), AOpen}});
    };
    add(carded, 500, 1);
    add(carded, 277.5, 1);
    // A closed transaction authorises nothing.
    add(carded, 1000, 0);
    Prepare(*form);
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    const QMap<TKey, TGuest> rows = Rows(*form);
    ASSERT_EQ(rows.keys(), guests.keys());
    for (auto it = rows.begin(); it != rows.end(); ++it)
        EXPECT_EQ(it->CreditMax, it.key() == carded ? Currency(777.5) : Currency()) << it.key().first;
    TCreditCardDLL::Reset();
}

TEST_F(CreditLimitReportTest, WithoutACardSystemTheCreditMaxTypeOneAllowsNoCredit)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditMaxType, 1));
    Prepare(*form);
    const QMap<TKey, TGuest> rows = Rows(*form);
    ASSERT_FALSE(rows.isEmpty());
    for (const TGuest& g : rows)
        EXPECT_EQ(g.CreditMax, Currency());
}

TEST_F(CreditLimitReportTest, AnEarlyCheckOutIsLeftOutUnlessIncluded)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    const QMap<TKey, TGuest> guests = InHouse(*form, Today());
    ASSERT_FALSE(guests.isEmpty());
    const TKey early = guests.firstKey();
    TDbState* state = TXState::Get(S("CreditLimitReportTest.Early"), nullptr, true);
    TStatisticLeadsFX::WriteToDB(state, TStatisticLeadsType::slEarlyCheckout, DateTimeFromQDate(Today()), early.first, early.second, 1, 1);
    // A prolongation of another guest leaves that guest in.
    TStatisticLeadsFX::WriteToDB(state, TStatisticLeadsType::slProlong, DateTimeFromQDate(Today()), guests.lastKey().first,
                                 guests.lastKey().second, 1, 1);
    TXState::Drop(state, true);
    for (const bool include : {false, true}) {
        form->cbIncludeEarlyPayout->setChecked(include);
        Prepare(*form);
        const QMap<TKey, TGuest> rows = Rows(*form);
        EXPECT_EQ(rows.contains(early), include);
        EXPECT_TRUE(rows.contains(guests.lastKey()));
        EXPECT_EQ(rows.size(), guests.size() - (include ? 0 : 1));
    }
}

// Each row's status letter is its guest's own reservation status: the guests in house print
// "I", today's arrivals still booked the letter of their booking status.
TEST_F(CreditLimitReportTest, EachRowPrintsTheLetterOfItsGuestsReservationStatus)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    Prepare(*form);
    const TDbResultSet rs = Query(S("SELECT ReferenceNumber, GuestNumber, Status FROM Reservations"), {});
    QMap<TKey, int> statuses;
    for (int i = 0; i < int(rs.Rows.size()); ++i)
        statuses.insert({rs.Value(i, 0).AsInteger(), rs.Value(i, 1).AsInteger()}, rs.Value(i, 2).AsInteger());
    QSet<QString> letters;
    TClientDataSet& d = *form->ClientData();
    for (d.First(); !d.Eof(); d.Next()) {
        const TKey key{d.FieldByName(S("ReferenceNumber"))->AsInteger(), d.FieldByName(S("GuestNumber"))->AsInteger()};
        ASSERT_TRUE(statuses.contains(key)) << key.first << "/" << key.second;
        const QString letter = d.FieldByName(S("BookingStatus"))->AsString();
        EXPECT_EQ(letter, RoomListReportParts::StatusLetter(statuses.value(key))) << key.first << "/" << key.second;
        letters.insert(letter);
    }
    EXPECT_TRUE(letters.contains(S("I"))) << QStringList(letters.values()).join(u',').toStdString();
}

// What the list leaves blank: every text that reads as zero, and only those.
TEST(CreditLimitZeroText, OnlyTextsThatReadAsZeroAreZero)
{
    const QLocale locale;
    const struct {
        QString Text;
        bool Zero;
    } cases[] = {{QString(), true},
                 {S("  "), true},
                 {S("0"), true},
                 {S(" 000 "), true},
                 {locale.toString(0.0, 'f', 2), true},
                 {S("-") + locale.toString(0.0, 'f', 2), true},
                 {S("101"), false},
                 {S("100"), false},
                 {locale.toString(1234.5, 'f', 2), false},
                 {locale.toString(-0.25, 'f', 2), false},
                 {S("Room only"), false},
                 {S("101, 102"), false},
                 {S("0 0"), false},
                 // A digit 1 to 9 makes a number no zero, but for one in an exponent.
                 {locale.toString(-1234.5, 'f', 2), false},
                 {locale.toString(0.0, 'e', 2), true},
                 {S("0e5"), true}};
    for (const auto& c : cases)
        EXPECT_EQ(TCreditLimitReport::IsZeroAmountText(c.Text), c.Zero) << c.Text.toStdString();
}

TEST_F(CreditLimitReportTest, TodaysArrivalBlankEmptiesOnlyTheZeroBalancesOfTodaysArrivals)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    const QMap<TKey, TGuest> guests = InHouse(*form, Today());
    const QString today = Today().toString(S("yyyyMMdd"));
    TKey arrived{-1, -1}, staying{-1, -1};
    for (auto it = guests.begin(); it != guests.end(); ++it)
        if (it.key().first > 0 && it.key().second == 0)
            (it->Arrival == today ? arrived : staying) = it.key();
    ASSERT_GT(arrived.first, 0);
    ASSERT_GT(staying.first, 0);
    DropFolios(arrived);
    DropFolios(staying);
    struct TCase {
        bool Blank;
        int ArrivedAmounts, StayingAmounts;
    };
    // Off: every zero balance is blank; on: only today's arrival's. Allowed and remaining
    // credit follow the balance on each line.
    for (const TCase c : {TCase{false, 2, 2}, TCase{true, 2, 3}}) {
        form->cbMarkTodayArrAsBlank->setChecked(c.Blank);
        const QString pdf = PdfText(*form, "blank");
        const QStringList arrivedLines = LinesOf(pdf, arrived.first), stayingLines = LinesOf(pdf, staying.first);
        ASSERT_EQ(arrivedLines.size(), 1) << pdf.toStdString();
        ASSERT_EQ(stayingLines.size(), 1) << pdf.toStdString();
        const QStringList arrivedAmounts = TrailingNumbers(arrivedLines.first()), stayingAmounts = TrailingNumbers(stayingLines.first());
        EXPECT_EQ(arrivedAmounts.size(), c.ArrivedAmounts) << c.Blank << arrivedLines.first().toStdString();
        EXPECT_EQ(stayingAmounts.size(), c.StayingAmounts) << c.Blank << stayingLines.first().toStdString();
        if (c.StayingAmounts == 3)
            EXPECT_EQ(stayingAmounts.first(), S("0"));
    }
}

TEST_F(CreditLimitReportTest, PagePerDayStartsEachDayOnPageOneAndNamesTheDay)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(Today().addDays(-2)));
    form->SetToDate(DateTimeFromQDate(Today()));
    form->sbPagePerDay->setChecked(true);
    Prepare(*form);
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    QStringList days;
    TClientDataSet& d = *form->ClientData();
    EXPECT_EQ(d.IndexFieldNames(), S("DateStamp;SortNameToPrint;ReferenceNumber;GuestNumber"));
    for (d.First(); !d.Eof(); d.Next()) {
        const QString day = DateToStr(TString::ToDateTime(d.FieldByName(S("DateStamp"))->AsString()));
        if (!days.contains(day))
            days << day;
    }
    ASSERT_GE(days.size(), 2);
    const QStringList pages = PdfText(*form, "perday").split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QStringList titled;
    for (const QString& page : pages) {
        const QRegularExpressionMatch m = QRegularExpression(S("Credit limit on (\\S+)\\s")).match(page);
        ASSERT_TRUE(m.hasMatch()) << page.toStdString();
        const QRegularExpressionMatch count = QRegularExpression(S("Page (\\d+) of")).match(page);
        ASSERT_TRUE(count.hasMatch()) << page.toStdString();
        if (count.captured(1) == S("1"))
            titled << m.captured(1);
    }
    EXPECT_EQ(titled, days);
    EXPECT_EQ(GetEmailInfo()->Subject, S("Credit limit report"));
}

TEST_F(CreditLimitReportTest, AnUncheckedPaymentLeavesItsGuestsOutIsStoredAndLongTextsAreCut)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    TCheckListBox& payments = *form->chkListBoxPayments;
    ASSERT_GE(payments.Count(), 2);
    const QMap<TKey, TGuest> guests = InHouse(*form, Today());
    QSet<int> used;
    for (const TGuest& g : guests)
        used << g.Payment;
    ASSERT_GE(used.size(), 2);
    const int left = *used.begin();
    const int index = payments.IndexOfObject(left);
    ASSERT_GE(index, 0);
    payments.SetChecked(index, false);
    // A payment text over its 50 characters is cut.
    const QString longName = S("Payment card of the hotel's own guests, charged at departure");
    ASSERT_GT(longName.size(), 50);
    const int kept = *std::next(used.begin());
    Execute(S("UPDATE Ware SET WareName = :N WHERE WareNumber = :W"), {{S("N"), longName}, {S("W"), kept}});
    Prepare(*form);
    QMap<TKey, TGuest> expected;
    for (auto it = guests.begin(); it != guests.end(); ++it)
        if (it->Payment != left)
            expected.insert(it.key(), *it);
    ExpectSameGuests(Rows(*form), expected);
    TClientDataSet& rows = *form->ClientData();
    bool cut = false;
    for (rows.First(); !rows.Eof(); rows.Next())
        cut = cut || rows.FieldByName(S("PaymentText"))->AsString() == longName.left(50);
    EXPECT_TRUE(cut);

    // Stored: the unchecked payments and the order; read back into a refilled list.
    TPropSaveFile file;
    const QString key = form->ReportName();
    EXPECT_EQ(key, S("CreditLimitReport"));
    form->sbSortPaymentByName->click();
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadString(key, TCreditLimitReport::KeyPayment, QString()), QString::number(left));
    EXPECT_TRUE(file.ReadBool(key, TCreditLimitReport::KeyPaymentABC, false));
    EXPECT_FALSE(file.ReadBool(key, TCreditLimitReport::KeyPaymentNo, true));
    form->sbSortPaymentBySortNumber->click();
    form->sButton1->click();
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_TRUE(form->sbSortPaymentByName->isChecked());
    EXPECT_EQ(payments.Checked(payments.IndexOfObject(left)), false);
    for (int i = 0; i < payments.Count(); ++i)
        EXPECT_EQ(payments.Checked(i), payments.Objects(i) != left) << i;
    QStringList texts;
    for (int i = 0; i < payments.Count(); ++i)
        texts << payments.Items(i);
    QStringList sorted = texts;
    sorted.sort();
    EXPECT_EQ(texts, sorted);
}

TEST_F(CreditLimitReportTest, ThePeriodStartSetsTheStatusesEveryTimeItIsChosen)
{
    TCreditLimitReport* form = OpenToday();
    ASSERT_NE(form, nullptr);
    struct TCase {
        int Offset;
        QList<int> Checked;   // Confirmed 0 ... No-show 8
    };
    const TCase cases[] = {{-2, {5, 6}}, {0, {0, 1, 2, 3, 4, 5}}, {3, {0, 1, 2, 3, 4, 5}}, {-1, {5, 6}}, {0, {0, 1, 2, 3, 4, 5}}};
    for (const TCase& c : cases) {
        // A hand-made change is overridden, also by the same start chosen again.
        for (int twice = 0; twice < 2; ++twice) {
            form->cbXCancelled->setChecked(true);
            form->cbWaitingList->click();
            form->SetFromDate(DateTimeFromQDate(Today().addDays(c.Offset)));
            EXPECT_EQ(CheckedStatuses(*form), c.Checked) << c.Offset << " " << twice;
        }
    }
}

}   // namespace
