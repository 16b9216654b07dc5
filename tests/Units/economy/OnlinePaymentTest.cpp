// The online-payment client against the fake of the service among the test peers, plain and
// over TLS: what each operation sends (method, path, body members in order, amounts as
// texts), how answers and failures read, that the log never holds the access code or the API
// key, and the links of online payments to reservation guests.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/net/Curl.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/economy/OnlinePaymentModule.h"
#include "Units/economy/ReservationOnlinePaymentXtabFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <QFile>
#include <QJsonDocument>
#include <atomic>
#include <functional>
#include <thread>

namespace {

const QString AccessCode = QStringLiteral("live-Access-7f3a9c");
const QString DemoAccessCode = QStringLiteral("demo-Access-11b2");
const QString ApiKey = QStringLiteral("api-Key-55e0d");

// Every text of the log, for searching.
QString AllLogText(const TCaptureLog& ALog)
{
    QStringList texts;
    for (const TCaptureLog::TEntry& e : ALog.Entries)
        texts << e.Method << e.Text << e.Names << e.Values;
    return texts.join(u'\n');
}

class TOnlinePaymentTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        Hotel = Int(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerTypeNumber = 7 AND HotelNumber > 0"));
        ASSERT_GT(Hotel, 0);
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentAccessCode, AccessCode));
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentAccessCodeDemo, DemoAccessCode));
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsTormaluneAPIKey, ApiKey, Hotel));
    }
    void TearDown() override
    {
        Peer.reset();
        TEconomyDemoTest::TearDown();
    }

    // The fake service; the live address setting points at it.
    void StartPeer(bool ATls = false)
    {
        QStringList options{QStringLiteral("--password"), AccessCode, QStringLiteral("--user"), ApiKey};
        if (ATls) {
            const TTestCertificates& certs = TTestCertificates::Shared();
            ASSERT_TRUE(certs.Made()) << certs.Error().toStdString();
            options += TTestCertificates::PeerOptions(certs.GoodCert(), certs.GoodKey());
        }
        Peer = std::make_unique<TNetPeer>(QStringLiteral("payment"), options);
        ASSERT_TRUE(Peer->Started()) << Peer->Error().toStdString();
        const QString url = QStringLiteral("%1://localhost:%2/").arg(ATls ? QStringLiteral("https") : QStringLiteral("http")).arg(Peer->Port());
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentURL, url));
    }
    void Answer(int AStatus, const QString& AContentType, const QString& ABody) const
    {
        QFile file(Peer->Folder() + QStringLiteral("/answer.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("status"), AStatus},
                                             {QStringLiteral("content_type"), AContentType},
                                             {QStringLiteral("body"), ABody}})
                       .toJson());
    }
    QList<QJsonObject> Requests() const { return Peer->JsonLines(QStringLiteral("requests.jsonl")); }

    int Hotel = 0;
    std::unique_ptr<TNetPeer> Peer;
    TLogScope Log;
};

TEST_F(TOnlinePaymentTest, EachOperationSendsItsMethodPathAndMembersInOrder)
{
    struct TCase {
        const char* Name;
        std::function<TOnlinePaymentInfo(TOnlinePaymentModule&)> Call;
        bool Flag;
        const char* Method;
        const char* Path;
        QString Body;
    };
    const QString code = AccessCode;
    const std::vector<TCase> cases{
        {"information", [](TOnlinePaymentModule& m) { return m.PaymentInformation(); }, false, "GET", "/GetPaymentInformation", QString()},
        {"capture", [](TOnlinePaymentModule& m) { return m.Capture(); }, false, "POST", "/PaymentFunction",
         QStringLiteral(R"({"AccessToken":"%1","Amount":"1234.5","Function":"CAPTURE","CaptureInsufficientAmount":"true","PaymentId":"P-1"})").arg(code)},
        {"capture cancelling the rest", [](TOnlinePaymentModule& m) { return m.Capture(); }, true, "POST", "/PaymentFunction",
         QStringLiteral(R"({"AccessToken":"%1","Amount":"1234.5","Function":"CAPTURE","CaptureInsufficientAmount":"true","CancelRemainingAmountOnCapture":"true","PaymentId":"P-1"})").arg(code)},
        {"refund", [](TOnlinePaymentModule& m) { return m.Refund(); }, false, "POST", "/PaymentFunction",
         QStringLiteral(R"({"AccessToken":"%1","Amount":"1234.5","Function":"REFUND","PaymentId":"P-1"})").arg(code)},
        {"cancel", [](TOnlinePaymentModule& m) { return m.Cancel(); }, false, "POST", "/PaymentFunction",
         QStringLiteral(R"({"AccessToken":"%1","Function":"CANCEL","PaymentId":"P-1"})").arg(code)},
        {"gift card", [](TOnlinePaymentModule& m) { return m.GiftCardClaim(); }, false, "POST", "/GiftCardClaim",
         QStringLiteral(R"({"AccessToken":"%1","ApiToken":"%2","GiftCardNumber":"GC-99887766","Amount":"1234.5"})").arg(code, ApiKey)},
    };
    // The same over a plain address and over TLS, the test CA trusted.
    TScopedEnv ca("VELKADO_CA_FILE", TTestCertificates::Shared().CaFile());
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        StartPeer(tls);
        if (HasFatalFailure())
            return;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const TCase& c = cases[i];
            TOnlinePaymentModule module;
            module.SetPaymentId(QStringLiteral("P-1"));
            module.SetAmount(Currency(1234.5));
            module.SetCancelRemainingAmountOnCapture(c.Flag);
            module.SetGiftCardNumber(QStringLiteral("GC-99887766"));
            module.SetHotelCustomerNumber(Hotel);
            const TOnlinePaymentInfo info = c.Call(module);
            EXPECT_EQ(info.ResultCode, 0) << c.Name << " " << info.ResultText.toStdString();
            const QList<QJsonObject> requests = Requests();
            ASSERT_EQ(requests.size(), qsizetype(i + 1)) << c.Name;
            const QJsonObject& r = requests.last();
            EXPECT_EQ(r.value(QStringLiteral("method")).toString(), QLatin1String(c.Method)) << c.Name;
            EXPECT_EQ(r.value(QStringLiteral("path")).toString(), QLatin1String(c.Path)) << c.Name;
            EXPECT_EQ(r.value(QStringLiteral("body")).toString(), c.Body) << c.Name;
            EXPECT_EQ(r.value(QStringLiteral("content_type")).toString(), QStringLiteral("application/json; charset=utf-8")) << c.Name;
        }
        // The information request: the access code and the id in the query, nothing after them.
        const QJsonObject get = Requests().first();
        EXPECT_EQ(get.value(QStringLiteral("rawquery")).toString(), QStringLiteral("AccessToken=%1&PaymentId=P-1").arg(AccessCode));
    }
}

TEST_F(TOnlinePaymentTest, TheServiceReadsItsAmountsBack)
{
    StartPeer();
    if (HasFatalFailure())
        return;
    TOnlinePaymentModule module;
    module.SetPaymentId(QStringLiteral("P-7"));
    module.SetAmount(Currency(250.25));
    TOnlinePaymentInfo info = module.Capture();
    EXPECT_EQ(info.ResultCode, 0);
    EXPECT_EQ(info.PaymentId, QStringLiteral("P-7"));
    EXPECT_EQ(info.PaymentProvider, QStringLiteral("FakePay"));
    EXPECT_EQ(info.AuthorizedAmount, Currency(1000));
    EXPECT_EQ(info.CapturedAmount, Currency(250.25));
    EXPECT_EQ(info.AvailableAmountForCapture, Currency(749.75));
    EXPECT_EQ(info.Currency, 578);
    EXPECT_TRUE(info.Calculated);   // "True"
    EXPECT_EQ(info.PaymentProviderResultCode, 0);
    EXPECT_EQ(info.PaymentProviderResultText, QStringLiteral("Approved"));
    module.SetAmount(Currency(50));
    info = module.Refund();
    EXPECT_EQ(info.RefundedAmount, Currency(50));
    EXPECT_EQ(info.AvailableAmountForRefunding, Currency(200.25));
    info = module.PaymentInformation();
    EXPECT_EQ(info.TotalCapturedAmount, Currency(250.25));
    EXPECT_EQ(info.TotalRefundedAmount, Currency(50));
    info = module.Cancel();
    EXPECT_EQ(info.CancelledAmount, Currency(749.75));
    EXPECT_EQ(info.AvailableAmountForCapture, Currency());
}

TEST_F(TOnlinePaymentTest, AmountsGoWithAPointWhateverTheLocaleAndOtherThreadsKeepTheirs)
{
    StartPeer();
    if (HasFatalFailure())
        return;
    TScopedFormatSettings saved;
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    FormatSettings().ThousandSeparator = QLatin1Char('.');
    // Another thread formats with the process's settings all the while.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> rounds{0};
    std::thread other([&] {
        while (!stop) {
            if (FormatFloat(QStringLiteral("0.00"), 1.5) != QStringLiteral("1,50"))
                ++wrong;
            ++rounds;
        }
    });
    struct TCase {
        double Amount;
        const char* Sent;
    };
    const TCase cases[] = {{1234.5, "1234.5"}, {10, "10"}, {0.0001, "0.0001"}, {1234567.89, "1234567.89"}, {-12.5, "-12.5"}};
    for (const TCase& c : cases) {
        EXPECT_EQ(TOnlinePaymentModule::AmountText(Currency(c.Amount)), QLatin1String(c.Sent));
        TOnlinePaymentModule module;
        module.SetPaymentId(QStringLiteral("P-2"));
        module.SetAmount(Currency(c.Amount));
        module.Refund();
        const QJsonObject body = QJsonDocument::fromJson(Requests().last().value(QStringLiteral("body")).toString().toUtf8()).object();
        EXPECT_EQ(body.value(QStringLiteral("Amount")).toString(), QLatin1String(c.Sent));
    }
    stop = true;
    other.join();
    EXPECT_GT(rounds.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    // Answers read with a point too.
    EXPECT_EQ(TOnlinePaymentModule::ParseResult(R"({"apiResultCode":"0","amounts":{"capturedAmount":"1234.5"}})").CapturedAmount,
              Currency(1234.5));
}

TEST_F(TOnlinePaymentTest, AnIdWithAnAmpersandAndABlankArrivesWholeAndTheLogHoldsNoSecret)
{
    StartPeer();
    if (HasFatalFailure())
        return;
    const QString id = QStringLiteral("A&B C=1");
    TOnlinePaymentModule module;
    module.SetPaymentId(id);
    module.SetAmount(Currency(5));
    module.SetGiftCardNumber(QStringLiteral("GC-12345678"));
    module.SetHotelCustomerNumber(Hotel);
    EXPECT_EQ(module.PaymentInformation().PaymentId, id);
    module.Capture();
    module.GiftCardClaim();
    const QList<QJsonObject> requests = Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].value(QStringLiteral("query")).toObject().value(QStringLiteral("PaymentId")).toString(), id);
    EXPECT_EQ(requests[0].value(QStringLiteral("query")).toObject().value(QStringLiteral("AccessToken")).toString(), AccessCode);
    const QString log = AllLogText(Log.Log);
    EXPECT_TRUE(log.contains(QStringLiteral("TOnlinePaymentModule.DoCallExternal"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TOnlinePaymentModule.DoCallExternalGiftCardClaim"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("GetPaymentInformation?AccessToken=&PaymentId="))) << log.toStdString();
    EXPECT_FALSE(log.contains(AccessCode)) << log.toStdString();
    EXPECT_FALSE(log.contains(ApiKey)) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("12345678"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("XXXXXXX5678"))) << log.toStdString();
}

TEST_F(TOnlinePaymentTest, AnswersReadAsTheyCome)
{
    StartPeer();
    if (HasFatalFailure())
        return;
    struct TCase {
        const char* Name;
        int Status;
        const char* ContentType;
        QString Body;
        int ResultCode;
        QString ResultText;
        int ProviderCode;
        Currency Captured;
    };
    const std::vector<TCase> cases{
        {"no amounts", 200, "application/json", R"({"apiResultCode":"0","apiResultText":"OK","paymentId":"P"})", 0, "OK", -1, Currency()},
        {"code abc", 200, "application/json", R"({"apiResultCode":"abc","amounts":{"capturedAmount":"3","paymentProviderResultCode":"x"}})", -1, "", -1, Currency(3)},
        {"HTTP 500 with JSON", 500, "application/json", R"({"apiResultCode":"17","apiResultText":"Declined","amounts":{"paymentProviderResultCode":"5"}})", 17, "Declined", 5, Currency()},
        {"not JSON", 502, "text/html", "<html>Bad gateway</html>", -1, "", -1, Currency()},
        {"a JSON array", 200, "application/json", "[1,2]", -1, "", -1, Currency()},
    };
    for (const TCase& c : cases) {
        Answer(c.Status, QLatin1String(c.ContentType), c.Body);
        Log.Log.Entries.clear();
        TOnlinePaymentModule module;
        module.SetPaymentId(QStringLiteral("P"));
        const TOnlinePaymentInfo info = module.PaymentInformation();
        EXPECT_EQ(info.ResultCode, c.ResultCode) << c.Name;
        EXPECT_EQ(info.ResultText, c.ResultText) << c.Name;
        EXPECT_EQ(info.PaymentProviderResultCode, c.ProviderCode) << c.Name;
        EXPECT_EQ(info.CapturedAmount, c.Captured) << c.Name;
        EXPECT_EQ(info.AuthorizedAmount, Currency()) << c.Name;
        EXPECT_EQ(info.Currency, 0) << c.Name;
        EXPECT_FALSE(info.Calculated) << c.Name;
        // What came is in the log, JSON or not.
        EXPECT_TRUE(AllLogText(Log.Log).contains(c.Body.left(12))) << c.Name;
    }
}

TEST_F(TOnlinePaymentTest, TheLoggedAnswerHoldsNoToken)
{
    StartPeer();
    if (HasFatalFailure())
        return;
    // Tokens the service hands out, and the access code echoed back.
    Answer(200, QStringLiteral("application/json"),
           QStringLiteral(R"({"apiResultCode":"0","accessToken":"tok-9f8e","amounts":{"capturedAmount":"3","refreshToken":"ref-77"},)"
                          R"("items":[{"apiKey":"key-55"}],"echo":"%1"})")
               .arg(AccessCode));
    TOnlinePaymentModule module;
    module.SetPaymentId(QStringLiteral("P"));
    const TOnlinePaymentInfo info = module.PaymentInformation();
    EXPECT_EQ(info.ResultCode, 0);
    EXPECT_EQ(info.CapturedAmount, Currency(3));
    const QString log = AllLogText(Log.Log);
    EXPECT_TRUE(log.contains(QStringLiteral(R"(ParseResult. Raw: {"apiResultCode":"0","accessToken":"******")"))) << log.toStdString();
    for (const QString& secret : {QStringLiteral("tok-9f8e"), QStringLiteral("ref-77"), QStringLiteral("key-55"), AccessCode})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    // An answer that is no JSON is masked the same.
    Answer(502, QStringLiteral("text/html"), QStringLiteral("<p>%1</p>").arg(AccessCode));
    Log.Log.Entries.clear();
    module.PaymentInformation();
    EXPECT_TRUE(AllLogText(Log.Log).contains(QStringLiteral("Not JSON: <p>******</p>"))) << AllLogText(Log.Log).toStdString();
}

TEST_F(TOnlinePaymentTest, APlainAddressOfAnotherMachineIsRefusedBeforeAnythingIsSent)
{
    StartPeer();
    if (HasFatalFailure())
        return;
    for (const QString& url : {QStringLiteral("http://payments.example.invalid/"), QStringLiteral("http://10.255.255.1:%1/").arg(Peer->Port())}) {
        SCOPED_TRACE(url.toStdString());
        ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentURL, url));
        TOnlinePaymentModule module;
        module.SetPaymentId(QStringLiteral("P"));
        try {
            module.PaymentInformation();
            ADD_FAILURE() << "sent";
        } catch (const ENetError& e) {
            EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused);
        }
        EXPECT_THROW(module.Capture(), ENetError);
    }
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_FALSE(AllLogText(Log.Log).contains(AccessCode));
}

TEST_F(TOnlinePaymentTest, ARefusedConnectionIsLoggedAndRaised)
{
    StartPeer();
    if (HasFatalFailure())
        return;
    Peer->Stop();
    TOnlinePaymentModule module;
    module.SetPaymentId(QStringLiteral("P"));
    EXPECT_THROW(module.Capture(), ENetError);
    EXPECT_THROW(module.PaymentInformation(), ENetError);
    int logged = 0;
    for (const TCaptureLog::TEntry& e : Log.Log.Entries)
        logged += e.Text.startsWith(QStringLiteral("Error calling Online Payment module. Error: ")) ? 1 : 0;
    EXPECT_EQ(logged, 2);
    EXPECT_FALSE(AllLogText(Log.Log).contains(AccessCode));
}

TEST_F(TOnlinePaymentTest, OverTlsTheServerIsCheckedAndTheDemoSettingsChooseTheDemoService)
{
    StartPeer(true);
    if (HasFatalFailure())
        return;
    TOnlinePaymentModule untrusted;
    untrusted.SetPaymentId(QStringLiteral("P-9"));
    EXPECT_THROW(untrusted.PaymentInformation(), ENetError);   // the test CA is not trusted yet
    TScopedEnv ca("VELKADO_CA_FILE", TTestCertificates::Shared().CaFile());
    TOnlinePaymentModule module;
    module.SetPaymentId(QStringLiteral("P-9"));
    EXPECT_EQ(module.PaymentInformation().ResultCode, 0);
    // The demo service has its own address and code; the fake refuses the demo code.
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsOnlinePaymentURLDemo, THotelSetupTX::Setting(TSetting::hsOnlinePaymentURL)));
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsOnlinePaymentUseDemo, true));
    TOnlinePaymentModule demo;
    demo.SetPaymentId(QStringLiteral("P-9"));
    EXPECT_EQ(demo.PaymentInformation().ResultCode, 401);
    EXPECT_EQ(Requests().last().value(QStringLiteral("query")).toObject().value(QStringLiteral("AccessToken")).toString(), DemoAccessCode);
}

TEST_F(TOnlinePaymentTest, AGuestsOnlinePaymentIdsComeFromItsLinks)
{
    Execute(QStringLiteral("INSERT INTO OnlinePayment (OnlinePaymentId, OnlineTransactionId) VALUES ('PAY-A', 'T-A'), ('PAY-B', 'T-B'), ('PAY-C', 'T-C')"));
    const int a = Int(QStringLiteral("SELECT Id FROM OnlinePayment WHERE OnlinePaymentId = 'PAY-A'"));
    const TDbResultSet guest = Query(QStringLiteral("SELECT MIN(ReferenceNumber) FROM Reservations WHERE GuestNumber = 1"));
    const int reference = guest.Value(0, 0).AsInteger();
    Execute(QStringLiteral("INSERT INTO ReservationOnlinePaymentXtab (FK_ReferenceNumber, FK_GuestNumber, FK_OnlinePaymentId) VALUES "
                           "(%1, 1, %2), (%1, 1, %3), (%1, 2, %4)")
                .arg(reference)
                .arg(a)
                .arg(a + 1)
                .arg(a + 2));
    QStringList ids;
    EXPECT_TRUE(TReservationOnlinePaymentXtabFX::GetOnlinePaymentIDList(reference, 1, ids));
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("PAY-A"), QStringLiteral("PAY-B")}));
    // The same guest again reads the rows again from the first.
    QStringList again;
    EXPECT_TRUE(TReservationOnlinePaymentXtabFX::GetOnlinePaymentIDList(reference, 1, again));
    EXPECT_EQ(again.size(), 2);
    EXPECT_EQ(TReservationOnlinePaymentXtabFX::GetOnlinePaymentID(reference, 2), QStringLiteral("PAY-C"));
    EXPECT_TRUE(TReservationOnlinePaymentXtabFX::GetOnlinePaymentID(reference, 3).isEmpty());
    QStringList none;
    EXPECT_FALSE(TReservationOnlinePaymentXtabFX::GetOnlinePaymentIDList(reference + 100000, 1, none));
    EXPECT_TRUE(none.isEmpty());
}

}   // namespace
