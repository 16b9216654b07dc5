// The payment-authorisation list over the small demo hotel, opened through its catalogue
// action, against the fake online-payment service among the test peers: today's arrivals
// with an online payment linked, each with the service's four amounts; one request per row
// with a payment id and none for the others; captured and failed payments dropping out with
// "Only missing Capture"; the message when every row drops out; the one- and two-date title.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/NetPeers.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/OnlinePaymentModule.h"
#include "Units/data/BaseX.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationNoteFX.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/PaymentAuthorize.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QMap>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString AccessCode = QStringLiteral("live-Access-42");

using TKey = std::pair<int, int>;
// The four amounts of a row: authorised, captured, available for capture and for refunding.
using TAmounts = std::array<Currency, 4>;
const char* const AmountFields[] = {"TotalAuthorizedAmount", "TotalCapturedAmount", "AvailableAmountForCapture",
                                    "AvailableAmountForRefunding"};

class PaymentAuthorizeReportTest : public TReportActionTest {
protected:
    static QDate Today() { return TDemoFixture::DefaultToday(); }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        Peer = std::make_unique<TNetPeer>(S("payment"), QStringList{S("--password"), AccessCode});
        ASSERT_TRUE(Peer->Started()) << Peer->Error().toStdString();
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentAccessCode, AccessCode));
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentURL, S("http://localhost:%1/").arg(Peer->Port())));
        ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsOnlinePaymentUseDemo, false));
    }
    void TearDown() override
    {
        Peer.reset();
        TReportActionTest::TearDown();
    }

    TPaymentAuthorizeRep* OpenToday()
    {
        auto* form = OpenThroughAction<TPaymentAuthorizeRep>("aPaymentAuthorize");
        if (form) {
            form->SetFromDate(DateTimeFromQDate(Today()));
            form->SetToDate(DateTimeFromQDate(Today()));
        }
        return form;
    }

    // Today's arriving reservation guests on a room line, as the window's statuses list them.
    QList<TKey> Arrivals(const TPaymentAuthorizeRep& AForm) const
    {
        QStringList statuses;
        for (const int status : CheckedStatuses(AForm))
            statuses << QString::number(status);
        const TDbResultSet rs = Query(S("SELECT r.ReferenceNumber, r.GuestNumber FROM Reservations r WHERE r.Status IN (%1) "
                                        "AND r.ArrivalDate = :D AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x "
                                        "WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber) "
                                        "ORDER BY r.ReferenceNumber, r.GuestNumber")
                                          .arg(statuses.join(u',')),
                                      {{S("D"), Today().toString(S("yyyyMMdd"))}});
        QList<TKey> keys;
        for (int i = 0; i < int(rs.Rows.size()); ++i)
            keys << TKey{rs.Value(i, 0).AsInteger(), rs.Value(i, 1).AsInteger()};
        return keys;
    }

    // A payment of the service linked to the guest, as the booking engine links them.
    void Link(const TKey& AGuest, const QString& AId) const
    {
        Execute(S("INSERT INTO OnlinePayment (OnlinePaymentId, OnlineTransactionId) VALUES (:P, :T)"),
                {{S("P"), AId}, {S("T"), S("T-") + AId}});
        Execute(S("INSERT INTO ReservationOnlinePaymentXtab (FK_ReferenceNumber, FK_GuestNumber, FK_OnlinePaymentId) "
                  "SELECT :R, :G, Id FROM OnlinePayment WHERE OnlinePaymentId = :P"),
                {{S("R"), AGuest.first}, {S("G"), AGuest.second}, {S("P"), AId}});
    }

    // Today's arrivals with a linked payment, by a plain select, with their ids.
    QMap<TKey, QString> LinkedArrivals(const TPaymentAuthorizeRep& AForm) const
    {
        QMap<TKey, QString> linked;
        const QList<TKey> arrivals = Arrivals(AForm);
        const TDbResultSet rs = Query(S("SELECT x.FK_ReferenceNumber, x.FK_GuestNumber, p.OnlinePaymentId FROM ReservationOnlinePaymentXtab x "
                                        "JOIN OnlinePayment p ON p.Id = x.FK_OnlinePaymentId"));
        for (int i = 0; i < int(rs.Rows.size()); ++i) {
            const TKey key{rs.Value(i, 0).AsInteger(), rs.Value(i, 1).AsInteger()};
            if (arrivals.contains(key))
                linked.insert(key, rs.Value(i, 2).AsString());
        }
        return linked;
    }

    void Capture(const QString& AId, double AAmount) const
    {
        TOnlinePaymentModule client;
        client.SetPaymentId(AId);
        client.SetAmount(Currency(AAmount));
        ASSERT_EQ(client.Capture().ResultCode, 0) << AId.toStdString();
    }

    // The service answers with an error about that one payment from now on, amounts and all.
    void FailFor(const QString& AId) const
    {
        QFile file(Peer->Folder() + S("/answer.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{S("status"), 500},
                                             {S("payment_id"), AId},
                                             {S("body"), S(R"({"apiResultCode":"17","apiResultText":"Declined","amounts":{"totalAuthorizedAmount":"50",)"
                                                           R"("availableAmountForCapture":"50","availableAmountForRefunding":"5"}})")}})
                       .toJson());
    }

    // The payment ids asked for since the last call.
    QStringList AskedIds()
    {
        QStringList ids;
        const QList<QJsonObject> requests = Peer->JsonLines(S("requests.jsonl"));
        for (qsizetype i = FSeenRequests; i < requests.size(); ++i)
            if (requests[i].value(S("path")).toString() == S("/GetPaymentInformation"))
                ids << requests[i].value(S("query")).toObject().value(S("PaymentId")).toString();
        FSeenRequests = requests.size();
        ids.sort();
        return ids;
    }

    // The printed rows with their amounts (blank amounts read as 0); a booking of several
    // rooms has a row per room.
    using TRow = std::pair<TKey, TAmounts>;
    static QList<TRow> Rows(TPaymentAuthorizeRep& AForm)
    {
        QList<TRow> rows;
        TClientDataSet& d = *AForm.Fcds();
        for (d.First(); !d.Eof(); d.Next()) {
            TAmounts a;
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = d.FieldByName(S(AmountFields[i]))->AsCurrency();
            rows << TRow{{d.FieldByName(S("ReferenceNumber"))->AsInteger(), d.FieldByName(S("GuestNumber"))->AsInteger()}, a};
        }
        return rows;
    }
    static QSet<TKey> KeysOf(const QList<TRow>& ARows)
    {
        QSet<TKey> keys;
        for (const TRow& r : ARows)
            keys << r.first;
        return keys;
    }
    // Each row has the amounts of its guest's payment, none without one.
    static void ExpectAmounts(const QList<TRow>& ARows, const QMap<TKey, TAmounts>& AAmounts)
    {
        for (const TRow& r : ARows)
            EXPECT_EQ(r.second, AAmounts.value(r.first)) << r.first.first << "/" << r.first.second;
    }
    // The ids the rows with a payment ask for, one per row.
    static QStringList IdsOfRows(const QList<TRow>& ARows, const QMap<TKey, QString>& ALinked)
    {
        QStringList ids;
        for (const TRow& r : ARows)
            if (ALinked.contains(r.first))
                ids << ALinked.value(r.first);
        ids.sort();
        return ids;
    }

    void Prepare(TPaymentAuthorizeRep& AForm)
    {
        Messages.clear();
        AnswerMessage(Messages);
        AForm.PrepareNew();
    }

    static QString Money(Currency AValue) { return FormatFloat(S("###,##0.00"), AValue.ToDouble()); }

    std::unique_ptr<TNetPeer> Peer;
    qsizetype FSeenRequests = 0;
};

TEST_F(PaymentAuthorizeReportTest, ArrivalsWithAPaymentCarryTheServicesAmountsAskedOncePerRow)
{
    TPaymentAuthorizeRep* form = OpenToday();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Control - Payment Authorize"));
    EXPECT_TRUE(form->cbOnlyAuthorized->isChecked());
    EXPECT_TRUE(form->cbOnlyMissingCapture->isChecked());
    const QList<TKey> arrivals = Arrivals(*form);
    ASSERT_GE(arrivals.size(), 4);
    // Three of today's arrivals pay online: one part captured, one captured in full, one the
    // service cannot answer for.
    const QString partly = S("PAY-PART"), full = S("PAY-FULL"), failing = S("PAY-FAIL");
    Link(arrivals[0], partly);
    Link(arrivals[1], full);
    Link(arrivals[2], failing);
    Capture(partly, 300);
    Capture(full, 1000);
    FailFor(failing);
    AskedIds();
    const QMap<TKey, QString> linked = LinkedArrivals(*form);
    ASSERT_EQ(linked.size(), 3);
    const QMap<TKey, TAmounts> amounts{
        {arrivals[0], {Currency(1000), Currency(300), Currency(700), Currency(300)}},
        {arrivals[1], {Currency(1000), Currency(1000), Currency(), Currency(1000)}},
        {arrivals[2], {}},
    };

    // Only with a payment, captured or not: each linked arrival, one request per row.
    form->cbOnlyMissingCapture->setChecked(false);
    SaveScreenshot(MainPicture(), S("payment_authorize_window"));
    // The filters scroll in from the right with every panel shown: their page alone.
    form->Criteria()->MenuButtonClick(TUsageType::utFilters);
    SaveScreenshot(MainPicture(), S("payment_authorize_filters"));
    form->Criteria()->MenuButtonClick(TUsageType::utAll);
    const QString pdf = PdfText(*form, "authorize");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    const QList<TRow> withPayment = Rows(*form);
    EXPECT_EQ(KeysOf(withPayment), QSet<TKey>(linked.keyBegin(), linked.keyEnd()));
    ExpectAmounts(withPayment, amounts);
    EXPECT_EQ(AskedIds(), IdsOfRows(withPayment, linked));
    for (const char* caption : {"Ref.no.", "Guestname", "Authorized", "Captured", "Available for", "Capture", "Refunding", "Total"})
        EXPECT_TRUE(pdf.contains(S(caption))) << caption;
    // The part-captured payment's line: its reference and the four amounts; the sums.
    const QString reference = RoomListReportParts::ReferenceText(arrivals[0].first, arrivals[0].second);
    const QString line = S("%1 %2 %3 %4").arg(Money(Currency(1000)), Money(Currency(300)), Money(Currency(700)), Money(Currency(300)));
    bool found = false;
    for (const QString& l : pdf.split(u'\n'))
        if (l.contains(reference) && l.simplified().endsWith(line))
            found = true;
    EXPECT_TRUE(found) << reference.toStdString() << " " << line.toStdString() << "\n" << pdf.toStdString();
    TAmounts sums{};
    for (const TRow& r : withPayment)
        for (size_t i = 0; i < sums.size(); ++i)
            sums[i] = sums[i] + amounts.value(r.first)[i];
    const QString total = S("Total %1 %2 %3 %4").arg(Money(sums[0]), Money(sums[1]), Money(sums[2]), Money(sums[3]));
    EXPECT_TRUE(pdf.simplified().contains(total)) << total.toStdString() << "\n" << pdf.toStdString();

    // Every arrival with the toggle off: still one request per row with an id, none else.
    form->cbOnlyAuthorized->setChecked(false);
    Prepare(*form);
    const QList<TRow> all = Rows(*form);
    EXPECT_EQ(KeysOf(all), QSet<TKey>(arrivals.begin(), arrivals.end()));
    ExpectAmounts(all, amounts);
    EXPECT_EQ(AskedIds(), IdsOfRows(all, linked));
    EXPECT_EQ(IdsOfRows(all, linked), IdsOfRows(withPayment, linked));

    // Only missing capture: the part-captured one alone.
    form->cbOnlyAuthorized->setChecked(true);
    form->cbOnlyMissingCapture->setChecked(true);
    Prepare(*form);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(KeysOf(Rows(*form)), QSet<TKey>{arrivals[0]});
    EXPECT_EQ(AskedIds(), IdsOfRows(withPayment, linked));

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("payment_authorize_preview"));

    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    EXPECT_TRUE(cells.contains(reference)) << cells.toStdString();
    EXPECT_TRUE(cells.contains(QRegularExpression(S("^700(\\.0+)?$"), QRegularExpression::MultilineOption)) ||
                cells.contains(Money(Currency(700))))
        << cells.toStdString();

    // Nothing left to capture anywhere: the message, and no report.
    Capture(partly, 700);
    Prepare(*form);
    EXPECT_EQ(Messages, QStringList{S("No items meet selected criteria")});
}

TEST_F(PaymentAuthorizeReportTest, TheTitleNamesOneDateForADayAndBothForAPeriod)
{
    TPaymentAuthorizeRep* form = OpenToday();
    ASSERT_NE(form, nullptr);
    const QList<TKey> arrivals = Arrivals(*form);
    ASSERT_FALSE(arrivals.isEmpty());
    Link(arrivals[0], S("PAY-T"));
    const QString today = DateToStr(DateTimeFromQDate(Today()));
    const QString later = DateToStr(DateTimeFromQDate(Today().addDays(3)));
    struct TCase {
        QDate To;
        QString Title;
    };
    for (const TCase& c : {TCase{Today(), S("Payment Authorize for %1").arg(today)},
                           TCase{Today().addDays(3), S("Payment Authorize for %1 to %2").arg(today, later)}}) {
        form->SetToDate(DateTimeFromQDate(c.To));
        const QString pdf = PdfText(*form, "title");
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        EXPECT_EQ(GetEmailInfo()->Subject, c.Title);
        EXPECT_TRUE(pdf.contains(c.Title)) << c.Title.toStdString();
        if (c.To == Today())
            EXPECT_FALSE(pdf.contains(S(" to %1").arg(today)));
    }
}

TEST_F(PaymentAuthorizeReportTest, TheCriteriaReachTheArrivalListAndResetToTheirDefaults)
{
    TPaymentAuthorizeRep* form = OpenToday();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ReportAutomationReportType(), 89);
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->cbCalcWithVATFactor, form->sbPagePerDay, form->rbtn_Sort_Date,
                                                           form->rbtn_Sort_GrpAlpha})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (QWidget* shown : std::initializer_list<QWidget*>{form->rbExcelFormatOld, form->rbExcelFormatNew, form->rbtn_Sort_Alfa,
                                                          form->rbtn_Sort_Ref, form->rbtn_Sort_RoomNumber,
                                                          static_cast<QWidget*>(form->Criteria()->ReportAutomationButton())})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();

    // What is no whole number never reaches the select; a minimum of rooms makes a group list.
    form->CustomerNumbers->setText(S("12, 7,x'; DROP TABLE Reservations"));
    form->spedMinNrRooms->setValue(2);
    form->rbtn_Sort_Ref->setChecked(true);
    form->cbOnlyAuthorized->setChecked(false);
    form->cbOnlyMissingCapture->setChecked(false);
    form->SelectReservations();
    const TMemQueryTable& list = *form->QueryReservations();
    EXPECT_EQ(list.Criteria.CustomerNumbers, S("12,7"));
    EXPECT_EQ(list.Criteria.QueryType, TQueryType::qtArrivalDate);
    EXPECT_EQ(list.Criteria.BookingType, TBookingType::btRooms);
    EXPECT_TRUE(list.RoomCriteria.GroupList);
    EXPECT_EQ(list.RoomCriteria.MinRooms, 2);
    EXPECT_TRUE(list.RoomCriteria.IncludeDayReservations);
    EXPECT_FALSE(list.Criteria.includeDeposit);
    form->spedMinNrRooms->setValue(0);
    form->SelectReservations();
    EXPECT_FALSE(list.RoomCriteria.GroupList);

    form->SetFormComponents();
    EXPECT_TRUE(form->CustomerNumbers->text().isEmpty());
    EXPECT_TRUE(form->ProductNames->text().isEmpty());
    EXPECT_EQ(form->spedMinNrRooms->value(), 0);
    EXPECT_TRUE(form->rbtn_Sort_Alfa->isChecked());
    EXPECT_TRUE(form->cbOnlyAuthorized->isChecked());
    EXPECT_TRUE(form->cbOnlyMissingCapture->isChecked());
}

TEST_F(PaymentAuthorizeReportTest, EachSortOrdersTheRowsByItsFirstField)
{
    TPaymentAuthorizeRep* form = OpenToday();
    ASSERT_NE(form, nullptr);
    form->cbOnlyAuthorized->setChecked(false);
    form->cbOnlyMissingCapture->setChecked(false);
    struct TCase {
        QRadioButton* Toggle;
        const char* Field;
    };
    for (const TCase& c : {TCase{form->rbtn_Sort_Alfa, "FullName"}, TCase{form->rbtn_Sort_Ref, "ReferenceNumber"},
                           TCase{form->rbtn_Sort_RoomNumber, "RoomNumberSort"}}) {
        c.Toggle->setChecked(true);
        Prepare(*form);
        ASSERT_TRUE(Messages.isEmpty()) << c.Field;
        TClientDataSet& d = *form->Fcds();
        QVariantList values;
        for (d.First(); !d.Eof(); d.Next())
            values << (QByteArray(c.Field) == "FullName" ? QVariant(d.FieldByName(S(c.Field))->AsString())
                                                         : QVariant(d.FieldByName(S(c.Field))->AsInteger()));
        ASSERT_GE(values.size(), 3) << c.Field;
        QVariantList sorted = values;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QVariant& a, const QVariant& b) {
            return a.typeId() == QMetaType::QString ? QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0
                                                    : a.toInt() < b.toInt();
        });
        EXPECT_EQ(values, sorted) << c.Field;
        // The demo's arrivals differ in that field: the order is not the list's by chance.
        EXPECT_NE(values.first(), values.last()) << c.Field;
    }
}

TEST_F(PaymentAuthorizeReportTest, AReceptionNotePrintsUnderItsRowOnlyWithItsToggle)
{
    TPaymentAuthorizeRep* form = OpenToday();
    ASSERT_NE(form, nullptr);
    form->cbOnlyAuthorized->setChecked(false);
    form->cbOnlyMissingCapture->setChecked(false);
    const QList<TKey> arrivals = Arrivals(*form);
    ASSERT_FALSE(arrivals.isEmpty());
    // A note of a word no other text of the list holds.
    const QString note = S("Wheelchairramp");
    TDbState* state = TXState::Get(S("Notes"), nullptr, true);
    try {
        TReservationNoteFX::Add(state, arrivals[0].first, arrivals[0].second, 1, note, GetLoginSMX().HotelCustomerNumber());
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
    for (const bool shown : {true, false}) {
        form->cbReceptionNote->setChecked(shown);
        const QString pdf = PdfText(*form, "notes");
        ASSERT_TRUE(Messages.isEmpty());
        EXPECT_EQ(pdf.contains(note), shown) << shown;
    }
}

}   // namespace
