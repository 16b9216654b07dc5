// The channel service's sending thread against the fake channel service: each send type's call
// with the thread's properties and none for the other types, the end notification on the main
// thread, one silent crash report with the thread's text for a call that fails, several threads
// of two hotels on an empty keys cache that fill it once, and the setting that chooses
// asynchronous sending.
#include "tests/Units/ota/VelkadoDirectTestSupport.h"

#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/ota/OTAVelkadoDirectWSThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace directtest;

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// A guard against a thread that never ends, not a measure of time.
constexpr int EndsWaitMs = 300000;
// The settings' two seconds are for one call to a real service; here up to 21 threads call
// the one fake at once on a machine that may be loaded.
constexpr int CallWaitMs = 120000;

class TVelkadoDirectThreadTest : public TVelkadoDirectTest {
protected:
    void SetUp() override
    {
        TVelkadoDirectTest::SetUp();
        SetGlobal(TSetting::hsDirectServiceConnectTimeOut, QString::number(CallWaitMs));
        SetGlobal(TSetting::hsDirectServiceReceiveTimeout, QString::number(CallWaitMs));
        TMadExceptDebugHandler::SetStore(
            [this](const TErrorReportRow& ARow, std::function<void(bool)> ADone) {
                {
                    std::lock_guard guard(FReportsLock);
                    FReports.push_back(ARow);
                }
                ADone(true);
            },
            [](int) { return true; });
    }
    void TearDown() override
    {
        TMadExceptDebugHandler::SetStore({}, {});
        TVelkadoDirectTest::TearDown();
    }

    // A thread of the code and send type that reports its end here.
    std::unique_ptr<TOTAVelkadoDirectWSThread> Thread(const QString& ACode, TOTARootType ASendType, const QString& AEchoToken)
    {
        auto thread = std::make_unique<TOTAVelkadoDirectWSThread>();
        thread->SetHotelCode(ACode);
        thread->SetSendType(ASendType);
        thread->SetEchoToken(AEchoToken);
        thread->OnTerminate = [this](TObject* ASender) {
            ++FEnded;
            if (QThread::currentThread() != QCoreApplication::instance()->thread() || !dynamic_cast<TOTAVelkadoDirectWSThread*>(ASender))
                FEndedElsewhere = true;
        };
        return thread;
    }
    // Handles the main thread's events until ACount threads told their end.
    void WaitForEnds(int ACount)
    {
        const QDeadlineTimer deadline(EndsWaitMs);
        while (FEnded < ACount && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(FEnded, ACount);
        EXPECT_FALSE(FEndedElsewhere);
    }
    std::vector<TErrorReportRow> Reports()
    {
        std::lock_guard guard(FReportsLock);
        return FReports;
    }
    // The requests the fake saw by their echo token.
    QHash<QString, QJsonObject> RequestsByEcho() const
    {
        QHash<QString, QJsonObject> byEcho;
        for (const QJsonObject& request : Requests()) {
            QDomDocument document;
            for (const auto& [name, text] : Elements(Operation(request, document)))
                if (name == QLatin1String("echoToken"))
                    byEcho.insert(text, request);
        }
        return byEcho;
    }

    // Empty texts, and true where the service answers with a truth value.
    static QJsonObject TruthfulService()
    {
        const QJsonObject truth{{S("result"), S("true")}};
        return {{S("*"), QJsonObject{{S("result"), S("")}}}, {S("OTA_HotelStatsNotif"), truth}, {S("OTA_PurchaseItem"), truth}};
    }

    int FEnded = 0;
    bool FEndedElsewhere = false;
    std::mutex FReportsLock;
    std::vector<TErrorReportRow> FReports;
};

TEST_F(TVelkadoDirectThreadTest, EachSendTypeMakesItsCallWithTheThreadsProperties)
{
    struct TCase {
        TOTARootType SendType;
        const char* Operation;   // null: no call
        std::pair<QString, QString> Element;   // one element the call carries
    };
    const TCase cases[] = {
        {TOTARootType::ortOTA_HotelAvailNotifRQ, "OTA_HotelAvailNotif", {S("SpecificRateLevelId"), S("7")}},
        {TOTARootType::ortOTA_HotelBookingRuleNotifRQ, "OTA_HotelBookingRuleNotif", {S("ASyncRequestId"), S("3")}},
        {TOTARootType::ortOTA_HotelInvAdjustRQ, "OTA_HotelInvAdjust", {S("AAdjustReason"), S("Closed floor")}},
        {TOTARootType::ortOTA_HotelInvCountNotifRQ, "OTA_HotelInvCountNotif", {S("AGroupAction"), S("1")}},
        {TOTARootType::ortOTA_HotelRateAmountNotifRQ, "OTA_HotelRateAmountNotif", {S("AGroup"), S("true")}},
        {TOTARootType::ortOTA_HotelRatePlanNotifRQ, "OTA_HotelRatePlanNotif", {S("ADeltas"), S("[delta]")}},
        {TOTARootType::ortOTA_HotelResNotifRQ, "OTA_HotelResNotif", {S("CancellationDate"), S("2024-01-15T08:30:00.000Z")}},
        {TOTARootType::ortOTA_HotelStatsNotifRQ, "OTA_HotelStatsNotif", {S("deltas"), S("[delta]")}},
        {TOTARootType::ortOTA_PurchaseItemRQ, "OTA_PurchaseItem", {S("pkInvoice"), S("77")}},
        {TOTARootType::ortshpAccommodationRQ, "OTA_SummerHousePortal", {S("action"), S("0")}},
        {TOTARootType::ortshpArrivalRQ, "OTA_SummerHousePortal", {S("action"), S("1")}},
        {TOTARootType::ortshpAvailabilityRQ, "OTA_SummerHousePortal", {S("action"), S("2")}},
        {TOTARootType::ortshpFacilityRQ, "OTA_SummerHousePortal", {S("action"), S("3")}},
        {TOTARootType::ortshpPriceRQ, "OTA_SummerHousePortal", {S("action"), S("4")}},
        {TOTARootType::ortshpServiceRQ, "OTA_SummerHousePortal", {S("action"), S("5")}},
        // The answers and the kinds the table leaves out make no call.
        {TOTARootType::ortIndberetningsServiceDataDefinition, nullptr, {}},
        {TOTARootType::ortOTA_HotelAvailNotifRS, nullptr, {}},
        {TOTARootType::ortOTA_PingRQ, nullptr, {}},
        {TOTARootType::ortOTA_HotelEventRQ, nullptr, {}},
        {TOTARootType::ortOTA_ProfileCreateRQ, nullptr, {}},
        {TOTARootType::ortshpServiceRS, nullptr, {}},
    };
    Configure(SendFlags());
    Answer(TruthfulService());
    for (const TCase& c : cases) {
        auto thread = Thread(Code, c.SendType, QStringLiteral("T%1").arg(int(c.SendType)));
        thread->SetBatch(true);
        thread->SetDelta(S("[delta]"));
        thread->SetGroup(true);
        thread->SetAdjustReason(S("Closed floor"));
        thread->SetGroupAction(TOTAGroupAction::OTAgaModify);
        thread->SetSpecificRateLevelId(7);
        thread->SetSyncRequestId(3);
        thread->SetReferenceNumber(4711);
        thread->SetCancellationDate(EncodeDateTime(2024, 1, 15, 8, 30, 0, 0));
        thread->SetFolioType(TFolioType::ftRoom);
        thread->SetPKInvoice(77);
        TOTAVelkadoDirectWSThread::StartFreeOnTerminate(std::move(thread));
    }
    WaitForEnds(int(std::size(cases)));
    const QHash<QString, QJsonObject> byEcho = RequestsByEcho();
    int calls = 0;
    for (const TCase& c : cases) {
        const QString echo = QStringLiteral("T%1").arg(int(c.SendType));
        SCOPED_TRACE(echo.toStdString());
        if (!c.Operation) {
            EXPECT_FALSE(byEcho.contains(echo));
            continue;
        }
        ++calls;
        ASSERT_TRUE(byEcho.contains(echo));
        const QJsonObject request = byEcho.value(echo);
        EXPECT_EQ(request.value(S("soapaction")).toString(), ExpectedAction(S(c.Operation)));
        QDomDocument document;
        const TElements elements = Elements(Operation(request, document));
        EXPECT_TRUE(elements.contains(c.Element)) << c.Element.first.toStdString();
        EXPECT_TRUE(elements.contains(std::pair{S("AHotelCode"), Code}) || elements.contains(std::pair{S("hotelCode"), Code}));
        EXPECT_TRUE(elements.contains(std::pair{S("Batch"), S("true")}) || elements.contains(std::pair{S("batch"), S("true")}));
    }
    EXPECT_EQ(Requests().size(), calls);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TVelkadoDirectThreadTest, ASendTypeWithoutACallBuildsTheClientAndReportsNothing)
{
    Configure(SendFlags());
    std::atomic<int> fills = 0;
    TCustomerOTAFX::SetKeysFillObserver([&](TDbState*) { ++fills; });
    TOTAVelkadoDirectWSThread::StartFreeOnTerminate(Thread(Code, TOTARootType::ortIndberetningsServiceDataDefinition, S("T0")));
    WaitForEnds(1);
    // The client read the configuration: the cache was filled for it.
    EXPECT_EQ(fills.load(), 1);
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TVelkadoDirectThreadTest, AFailedCallIsOneSilentReportAndTheThreadEndsNormally)
{
    SetGlobal(TSetting::hsDirectServiceReceiveTimeout, S("400"));
    Configure(SendFlags());
    AnswerAll({{S("silent"), true}});
    auto thread = Thread(Code, TOTARootType::ortOTA_HotelStatsNotifRQ, S("T65"));
    TOTAVelkadoDirectWSThread::StartFreeOnTerminate(std::move(thread));
    WaitForEnds(1);
    const std::vector<TErrorReportRow> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const QString message = QString::fromLocal8Bit(reports[0].LogFile);
    EXPECT_TRUE(message.startsWith(S("TOTAVelkadoDirectWSThread.TOTAVelkadoDirectWSThread.Execute: Exception: "))) << message.toStdString();
    EXPECT_TRUE(reports[0].Note.contains(message)) << reports[0].Note.toStdString();
    EXPECT_EQ(Requests().size(), 1);
}

TEST_F(TVelkadoDirectThreadTest, AThreadTheCallerKeepsTellsItsEndAndStartsOnce)
{
    Configure({});
    auto thread = Thread(Code, TOTARootType::ortOTA_HotelAvailNotifRQ, S("T3"));
    thread->Start();
    EXPECT_THROW(thread->Start(), EInvalidOperation);
    WaitForEnds(1);
    EXPECT_TRUE(thread->isFinished());
    // The flag is off: nothing was sent, and that is no failure.
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TVelkadoDirectThreadTest, SixThreadsOfTwoHotelsOnAnEmptyCacheFillItOnceAndEachReachesTheService)
{
    Configure(SendFlags());
    Configure(SendFlags(), false, OtherCode);
    Answer(TruthfulService());
    std::atomic<int> fills = 0;
    TCustomerOTAFX::SetKeysFillObserver([&](TDbState*) { ++fills; });
    const TOTARootType types[] = {TOTARootType::ortOTA_HotelAvailNotifRQ, TOTARootType::ortOTA_HotelRateAmountNotifRQ,
                                  TOTARootType::ortOTA_HotelStatsNotifRQ};
    int n = 0;
    for (const QString& code : {Code, OtherCode})
        for (const TOTARootType type : types)
            TOTAVelkadoDirectWSThread::StartFreeOnTerminate(Thread(code, type, QStringLiteral("E%1").arg(++n)));
    WaitForEnds(6);
    EXPECT_EQ(fills.load(), 1);
    const QHash<QString, QJsonObject> byEcho = RequestsByEcho();
    ASSERT_EQ(byEcho.size(), 6);
    for (int i = 1; i <= 6; ++i) {
        QDomDocument document;
        const TElements elements = Elements(Operation(byEcho.value(QStringLiteral("E%1").arg(i)), document));
        ASSERT_FALSE(elements.isEmpty());
        EXPECT_EQ(elements[0].second, i <= 3 ? Code : OtherCode) << i;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TVelkadoDirectThreadTest, SendingIsAsynchronousWhenTheSettingSaysSo)
{
    EXPECT_FALSE(TOTAVelkadoDirectHelper::GetSendAsynchronous());
    SetGlobal(TSetting::hsDirectServiceAsynchronous, S("1"));
    EXPECT_TRUE(TOTAVelkadoDirectHelper::GetSendAsynchronous());
    SetGlobal(TSetting::hsDirectServiceAsynchronous, S("0"));
    EXPECT_FALSE(TOTAVelkadoDirectHelper::GetSendAsynchronous());
}

}   // namespace
