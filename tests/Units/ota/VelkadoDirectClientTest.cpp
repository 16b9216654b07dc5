// The channel-service client against the fake channel service: every client operation with
// its send flag off (nothing reaches the service, the value of a call not sent) and on (the
// service's SOAP action, the parameter elements in order, the result rule), the send flags of
// an unknown hotel code, synchronisation requests, out values and the balance in four
// decimals, date-times in local digits, the address built from the configuration, the
// receive time-out, and the traffic in the submission log; also the interface's operations
// that the client leaves alone, its registration and its getter without an address.
#include "tests/Units/ota/VelkadoDirectTestSupport.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapErrors.h"
#include "Units/ota/OTAVelkadoDirectWS.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

using namespace directtest;
namespace vds = OTA::Velkado::VelkadoDirectService;

namespace {

using TClient = TOTAVelkadoDirectWS;

// How a call's answer becomes its value.
enum class TRule {
    rEmptyText,    // true exactly for an empty answer text
    rServiceBool,  // the service's truth value (a result or the out result)
    rExactTrue,    // true exactly for "true"
    rText,         // the service's text unchanged
};

struct TOperationCase {
    const char* Client;      // the client's operation
    const char* Operation;   // the service's
    const char* Flag;        // the send flag; null: always sent
    TRule Rule;
    std::function<QString(TClient&)> Call;
    TElements Elements;
    QString NotSent = QStringLiteral("true");
};

const QString Deltas = QStringLiteral(R"({"OTADeltaList":[[45292,45293,12,"12,14",1,0,5,"BAR",0]]})");
const QString Echo = QStringLiteral("ECHO-17");
const TDateTime January = EncodeDateTime(2024, 1, 15, 8, 30, 0, 0);
const TDateTime July = EncodeDateTime(2024, 7, 1, 8, 30, 0, 0);
const QString JanuaryText = QStringLiteral("2024-01-15T08:30:00.000Z");
const QString JulyText = QStringLiteral("2024-07-01T08:30:00.000Z");

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// Every client operation that may reach the service, made by a client whose batch flag is on.
QList<TOperationCase> OperationCases()
{
    const QString c = TVelkadoDirectTest::Code;
    return {
        {"OTA_HotelAvailNotif", "OTA_HotelAvailNotif", "HotelAvailNotifSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_HotelAvailNotif(Deltas, 7, 0, true, Echo)); },
         {{S("AHotelCode"), c}, {S("ADeltas"), Deltas}, {S("SpecificRateLevelId"), S("7")}, {S("ASyncRequestId"), S("0")},
          {S("ASpecified"), S("true")}, {S("Batch"), S("true")}, {S("echoToken"), Echo}}},
        {"OTA_HotelInvCountNotif", "OTA_HotelInvCountNotif", "HotelInvCountNotifSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_HotelInvCountNotif(Deltas, 8, 0, false, true, TOTAGroupAction::OTAgaModifyRes, Echo)); },
         {{S("AHotelCode"), c}, {S("ADeltas"), Deltas}, {S("ASpecificRateLevelId"), S("8")}, {S("SyncRequestId"), S("0")},
          {S("ASpecified"), S("false")}, {S("AGroup"), S("true")}, {S("AGroupAction"), S("2")}, {S("Batch"), S("true")},
          {S("echoToken"), Echo}}},
        {"OTA_HotelBookingRuleNotif", "OTA_HotelBookingRuleNotif", "HotelBookingRuleSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_HotelBookingRuleNotif(Deltas, true, 0, Echo)); },
         {{S("AHotelCode"), c}, {S("ADeltas"), Deltas}, {S("AGroup"), S("true")}, {S("ASyncRequestId"), S("0")}, {S("Batch"), S("true")},
          {S("echoToken"), Echo}}},
        {"OTA_HotelRateAmountNotif", "OTA_HotelRateAmountNotif", "HotelRateAmountNotifSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_HotelRateAmountNotif(Deltas, false, 0, Echo)); },
         {{S("AHotelCode"), c}, {S("ADeltas"), Deltas}, {S("AGroup"), S("false")}, {S("ASyncRequestId"), S("0")}, {S("Batch"), S("true")},
          {S("echoToken"), Echo}}},
        // The rate flag gates the rate plans too: there is no flag of their own.
        {"OTA_HotelRatePlanNotif", "OTA_HotelRatePlanNotif", "HotelRateAmountNotifSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_HotelRatePlanNotif(Deltas, true, 0, Echo)); },
         {{S("AHotelCode"), c}, {S("ADeltas"), Deltas}, {S("AGroup"), S("true")}, {S("ASyncRequestId"), S("0")}, {S("Batch"), S("true")},
          {S("echoToken"), Echo}}},
        {"OTA_HotelInvAdjust", "OTA_HotelInvAdjust", "HotelInvAdjustSend", TRule::rEmptyText,
         [](TClient& w) {
             return B(w.OTA_HotelInvAdjust(Deltas, true, S("Sold out <fair>"), S("PROMO&1"), true, TOTAGroupAction::OTAgaDelete, Echo));
         },
         {{S("AHotelCode"), c}, {S("ADeltas"), Deltas}, {S("AGroup"), S("true")}, {S("AAdjustReason"), S("Sold out <fair>")},
          {S("APromotionCode"), S("PROMO&1")}, {S("AOneRecordPerDay"), S("true")}, {S("AGroupAction"), S("3")}, {S("Batch"), S("true")},
          {S("echoToken"), Echo}}},
        {"OTA_HotelResNotif", "OTA_HotelResNotif", "HotelResNotifSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_HotelResNotif(4711, 2, TOtaReservationAction::OtaResActionCheckOut, January, July, 5, Echo)); },
         {{S("AHotelCode"), c}, {S("AReferenceNumber"), S("4711")}, {S("AGuestNumber"), S("2")}, {S("AAction"), S("7")},
          {S("CancellationDate"), JanuaryText}, {S("FromDate"), JulyText}, {S("CancellationCodeNumber"), S("5")}, {S("Batch"), S("true")},
          {S("echoToken"), Echo}}},
        {"OTA_HotelGetMsg", "OTA_HotelGetMsg", "HotelGetMsgSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_HotelGetMsg(S("CRS-1"), S("LEG-2"), S("REQ"), TOTAGetMsgAction::otaSyncCRSRATE, January, July)); },
         {{S("AHotelCode"), c}, {S("ACRSConfirmationNumber"), S("CRS-1")}, {S("ACRSLegNumber"), S("LEG-2")}, {S("ARequestorCode"), S("REQ")},
          {S("AMsgAction"), S("5")}, {S("fromDate"), JanuaryText}, {S("toDate"), JulyText}, {S("Batch"), S("true")}}},
        {"OTA_HotelStatsNotif", "OTA_HotelStatsNotif", "StatsNotifSend", TRule::rServiceBool,
         [](TClient& w) { return B(w.OTA_HotelStatsNotif(Deltas, Echo)); },
         {{S("hotelCode"), c}, {S("deltas"), Deltas}, {S("echoToken"), Echo}, {S("batch"), S("true")}}},
        {"OTA_SummerHousePortal", "OTA_SummerHousePortal", "SummerHousePortalSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_SummerHousePortal(Echo, TOTASummerHousePortalAction::OTAshaPrice, Deltas)); },
         {{S("hotelCode"), c}, {S("action"), S("4")}, {S("deltas"), Deltas}, {S("echoToken"), Echo}, {S("batch"), S("true")}}},
        {"OTA_ResRetrieve", "OTA_ResRetrieve", "PullReservationSend", TRule::rServiceBool,
         [](TClient& w) { return B(w.OTA_ResRetrieve(Echo, S("ID-9"), S("CTX"), July)); },
         {{S("hotelCode"), c}, {S("id"), S("ID-9")}, {S("id_Context"), S("CTX")}, {S("fromDate"), JulyText}, {S("echoToken"), Echo},
          {S("batch"), S("true")}}},
        {"OTA_PurchaseItem", "OTA_PurchaseItem", "PurchaseItemSend", TRule::rServiceBool,
         [](TClient& w) { return B(w.OTA_PurchaseItem(Echo, TFolioType::ftRoom, 11, 12, 13)); },
         {{S("hotelCode"), c}, {S("folioType"), S("3")}, {S("folioNumber"), S("11")}, {S("pkInvoice"), S("12")}, {S("adressNumber"), S("13")},
          {S("echoToken"), Echo}, {S("batch"), S("true")}}},
        {"OTA_ProfileModify", "OTA_ProfileModify", "ProfileModifyNotifSend", TRule::rEmptyText,
         [](TClient& w) { return B(w.OTA_ProfileModify(42, S("old@mail.test"), Echo)); },
         {{S("hotelCode"), c}, {S("customerNumber"), S("42")}, {S("oldMailAddress"), S("old@mail.test")}, {S("Batch"), S("true")},
          {S("echoToken"), Echo}}},
        // The profile pair passes its own batch flag (off here, while the client's is on).
        {"OTA_ProfileCreate", "OTA_ProfileCreate", "ProfileCreateNotifSend", TRule::rServiceBool,
         [](TClient& w) {
             QString info, text;
             int code = 0;
             return B(w.OTA_ProfileCreate(42, true, Echo, false, true, info, code, text));
         },
         {{S("hotelCode"), c}, {S("customerNumber"), S("42")}, {S("cardCreate"), S("true")}, {S("synchronous"), S("true")},
          {S("echoToken"), Echo}, {S("batch"), S("false")}},
         S("false")},
        {"OTA_ProfileRead2", "OTA_ProfileRead2", "ProfileReadNotifSend", TRule::rServiceBool,
         [](TClient& w) {
             QString info, text;
             int code = 0;
             return B(w.OTA_ProfileRead2(42, S("EXT-1"), S("CARD-2"), S("GOLD"), S("+45 1234"), S("a@mail.test"), S("Åse"), S("Øster"),
                                         S("Road 1"), S("Floor 2"), S("Århus"), S("8000"), S("DK"), 6, true, Echo, false, info, code, text));
         },
         {{S("hotelCode"), c},           {S("customerNumber"), S("42")},   {S("externalCustomerNumber"), S("EXT-1")},
          {S("cardNumber"), S("CARD-2")}, {S("cardType"), S("GOLD")},       {S("phoneNumber"), S("+45 1234")},
          {S("mailAddress"), S("a@mail.test")}, {S("firstName"), S("Åse")}, {S("lastName"), S("Øster")},
          {S("address1"), S("Road 1")},   {S("address2"), S("Floor 2")},    {S("cityName"), S("Århus")},
          {S("zipCode"), S("8000")},      {S("countryCode"), S("DK")},      {S("segmentNumber"), S("6")},
          {S("cardSearch"), S("true")},   {S("echoToken"), Echo},           {S("batch"), S("false")}},
         S("false")},
        // Always sent, with false as their batch flag.
        {"OTA_LoyaltyCertificateRedemption", "OTA_LoyaltyCertificateRedemption", nullptr, TRule::rServiceBool,
         [](TClient& w) {
             bool result = false;
             Currency balance;
             int code = 0;
             QString text, external;
             return B(w.OTA_LoyaltyCertificateRedemption(true, 100, 12.5, S("m@mail.test"), S("CARD-3"), S("EXT-4"), Echo, result, balance,
                                                         code, text, external));
         },
         {{S("hotelCode"), c}, {S("getBalance"), S("true")}, {S("bonusPointsAmount"), S("100")}, {S("amount"), S("12.5")},
          {S("email"), S("m@mail.test")}, {S("cardNumber"), S("CARD-3")}, {S("echoToken"), Echo}, {S("externalId"), S("EXT-4")},
          {S("batch"), S("false")}}},
        {"OTA_CPRLookup", "OTA_CPRLookup", nullptr, TRule::rServiceBool,
         [](TClient& w) {
             QString profile, text;
             int code = 0;
             return B(w.OTA_CPRLookup(S("0101701234"), Echo, profile, code, text));
         },
         {{S("hotelCode"), c}, {S("cprNumber"), S("0101701234")}, {S("echoToken"), Echo}, {S("batch"), S("false")}}},
        {"OTA_Ping", "OTA_UserPing", nullptr, TRule::rExactTrue, [](TClient& w) { return B(w.OTA_Ping()); }, {{S("hotelCode"), c}}},
        {"OTA_OpenInterface", "OTA_OpenInterfaceFor", nullptr, TRule::rExactTrue, [](TClient& w) { return B(w.OTA_OpenInterface()); },
         {{S("hotelCode"), c}}},
        {"OTA_CloseInterface", "OTA_CloseInterfaceFor", nullptr, TRule::rExactTrue, [](TClient& w) { return B(w.OTA_CloseInterface()); },
         {{S("hotelCode"), c}}},
        {"ResendXMLOutBound", "VelkadoOutBoundXML", nullptr, TRule::rEmptyText,
         [](TClient& w) { return B(w.ResendXMLOutBound(S("<OTA_HotelResNotifRQ/>"))); },
         {{S("AHotelCode"), c}, {S("xmlString"), S("<OTA_HotelResNotifRQ/>")}}},
        {"OTA_BlockHotel", "OTA_BlockHotel", nullptr, TRule::rText, [](TClient& w) { return w.OTA_BlockHotel(S("U-1"), S("Renovation")); },
         {{S("hotelCode"), c}, {S("uniqueID"), S("U-1")}, {S("reason"), S("Renovation")}}},
        // The hotel code of its own, not the client's.
        {"PullExecute", "PullExecute", nullptr, TRule::rText,
         [](TClient& w) { return w.PullExecute(S("ELSEWHERE"), S("Partner"), true, S("OTA2015"), S("<x a=\"1\"/>")); },
         {{S("hotelCode"), S("ELSEWHERE")}, {S("Partner"), S("Partner")}, {S("Prod"), S("true")}, {S("schemaType"), S("OTA2015")},
          {S("xmlMessage"), S("<x a=\"1\"/>")}, {S("Batch"), S("true")}}},
    };
}

// The service's answers a rule is checked with, and the value each gives.
QList<std::pair<QString, QString>> Answers(TRule ARule)
{
    switch (ARule) {
    case TRule::rEmptyText:
        return {{S(""), S("true")}, {S(" "), S("false")}, {S("Rate plan BAR is unknown"), S("false")}};
    case TRule::rServiceBool:
        return {{S("true"), S("true")}, {S("false"), S("false")}};
    case TRule::rExactTrue:
        return {{S("true"), S("true")}, {S("TRUE"), S("false")}, {S(""), S("false")}, {S(" true"), S("false")}};
    case TRule::rText:
        return {{S(""), S("")}, {S(" blocked until noon "), S(" blocked until noon ")}};
    }
    return {};
}

using TVelkadoDirectClientTest = TVelkadoDirectTest;

TEST_F(TVelkadoDirectClientTest, EachOperationIsSentOnlyByItsFlagWithItsActionElementsAndResultRule)
{
    const QStringList allFlags = SendFlags();
    for (const TOperationCase& op : OperationCases()) {
        SCOPED_TRACE(op.Client);
        QStringList others = allFlags;
        if (op.Flag)
            others.removeAll(S(op.Flag));
        if (op.Flag) {
            // Every flag on but its own: nothing reaches the service.
            Configure(others);
            ForgetRequests();
            AnswerAll({{S("result"), S("an answer that must not be asked for")}});
            TClient off(Code, true);
            EXPECT_EQ(op.Call(off), op.NotSent);
            EXPECT_TRUE(Requests().isEmpty());
        }
        // Its own flag alone (none for the calls that are always sent).
        Configure(op.Flag ? QStringList{S(op.Flag)} : QStringList());
        TClient on(Code, true);
        for (const auto& [answer, value] : Answers(op.Rule)) {
            SCOPED_TRACE(answer.toStdString());
            ForgetRequests();
            AnswerAll({{S("result"), answer}});
            EXPECT_EQ(op.Call(on), value);
            const QList<QJsonObject> requests = Requests();
            ASSERT_EQ(requests.size(), 1);
            EXPECT_EQ(requests[0].value(S("soapaction")).toString(), ExpectedAction(S(op.Operation)));
            EXPECT_EQ(requests[0].value(S("path")).toString(), S("/VelkadoDirect"));
            QDomDocument document;
            const QDomElement operation = Operation(requests[0], document);
            EXPECT_EQ(operation.localName(), S(op.Operation));
            EXPECT_EQ(operation.namespaceURI(), vds::ServiceNamespace.toString());
            EXPECT_EQ(Elements(operation), op.Elements);
        }
    }
}

TEST_F(TVelkadoDirectClientTest, AnAnswerWithoutItsResultOrANilResultReadsAsEmpty)
{
    Configure(SendFlags());
    TClient client(Code, false);
    for (const QJsonObject& answer : {QJsonObject{{S("omit"), true}}, QJsonObject{{S("nil"), true}}}) {
        AnswerAll(answer);
        EXPECT_TRUE(client.OTA_HotelAvailNotif(Deltas, 0, 0, false, Echo));
        EXPECT_FALSE(client.OTA_Ping());
        EXPECT_FALSE(client.OTA_HotelStatsNotif(Deltas, Echo));
        EXPECT_EQ(client.OTA_BlockHotel(S("U"), S("R")), S(""));
    }
}

TEST_F(TVelkadoDirectClientTest, OperationsThatAreNeverSentGiveTheirValue)
{
    Configure(SendFlags(), true);
    ForgetRequests();
    TClient client(Code, true);
    EXPECT_TRUE(client.OTA_HotelEvent(1, 2, TOtaReservationAction::OtaResActionCheckIn));
    EXPECT_FALSE(client.OTA_Profile(42, TOtaReservationAction::OtaResActionModify));
    EXPECT_FALSE(client.OTA_ProfileRead(S("a@mail.test")));
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(TVelkadoDirectClientTest, AnUnknownHotelCodeSendsNoGatedOperation)
{
    Configure(SendFlags(), true);
    ForgetRequests();
    TClient client(S("NO-SUCH-CODE"), true);
    EXPECT_EQ(client.ServiceAddress(), S("/VelkadoDirect"));
    for (const TOperationCase& op : OperationCases()) {
        if (!op.Flag)
            continue;
        SCOPED_TRACE(op.Client);
        EXPECT_EQ(op.Call(client), op.NotSent);
    }
    // A synchronisation request opens nothing either: the unknown code allows none.
    EXPECT_TRUE(client.OTA_HotelAvailNotif(Deltas, 0, 1, false, Echo));
    EXPECT_TRUE(Requests().isEmpty());
    // A call without flag goes to the address alone, which is none.
    EXPECT_THROW(client.OTA_Ping(), ESoapTransportError);
}

TEST_F(TVelkadoDirectClientTest, ASynchronisationRequestOpensTheNotificationsOfTheSyncFlag)
{
    struct TCase {
        const char* What;
        std::function<bool(TClient&, int)> Call;
        bool Sync;   // a synchronisation request opens it
    };
    const TCase cases[] = {
        {"availability", [](TClient& w, int id) { return w.OTA_HotelAvailNotif(Deltas, 0, id, false, Echo); }, true},
        {"inventory count",
         [](TClient& w, int id) { return w.OTA_HotelInvCountNotif(Deltas, 0, id, false, false, TOTAGroupAction::OTAgaSync, Echo); }, true},
        {"booking rules", [](TClient& w, int id) { return w.OTA_HotelBookingRuleNotif(Deltas, false, id, Echo); }, true},
        {"rate amounts", [](TClient& w, int id) { return w.OTA_HotelRateAmountNotif(Deltas, false, id, Echo); }, true},
        {"rate plans", [](TClient& w, int id) { return w.OTA_HotelRatePlanNotif(Deltas, false, id, Echo); }, true},
        {"inventory adjustment",
         [](TClient& w, int) { return w.OTA_HotelInvAdjust(Deltas, false, S(""), S(""), false, TOTAGroupAction::OTAgaSync, Echo); }, false},
    };
    AnswerAll({{S("result"), S("refused")}});
    for (const bool allow : {true, false}) {
        Configure({}, allow);
        TClient client(Code, false);
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (allow ? " allowed" : " not allowed"));
            for (const int id : {0, 1}) {
                ForgetRequests();
                const bool sent = allow && c.Sync && id > 0;
                // Sent, the service's refusal is false; not sent, true.
                EXPECT_EQ(c.Call(client, id), !sent) << id;
                EXPECT_EQ(Requests().size(), sent ? 1 : 0) << id;
            }
        }
    }
}

TEST_F(TVelkadoDirectClientTest, OutValuesComeBackAndTheBalanceInFourDecimals)
{
    Configure(SendFlags());
    TClient client(Code, true);
    Answer({{S("OTA_LoyaltyCertificateRedemption"),
             QJsonObject{{S("result"), S("true")},
                         {S("outs"), QJsonArray{QJsonArray{S("amountBalance"), S("12.34567")}, QJsonArray{S("outExternalId"), S("EXT-9")},
                                                QJsonArray{S("errorCode"), S("3")}, QJsonArray{S("errorText"), S("Low balance")}}}}},
            {S("OTA_CPRLookup"),
             QJsonObject{{S("result"), S("false")},
                         {S("outs"), QJsonArray{QJsonArray{S("profileInfo"), S("<Profile Name=\"Ærø\"/>")}, QJsonArray{S("errorCode"), S("-2")},
                                                QJsonArray{S("errorText"), S("No such number")}}}}},
            {S("*"), QJsonObject{{S("result"), S("true")},
                                 {S("outs"), QJsonArray{QJsonArray{S("profileInfo"), S("<Profile/>")}, QJsonArray{S("errorCode"), S("7")},
                                                        QJsonArray{S("errorText"), S("partly")}}}}}});
    bool result = false;
    Currency balance;
    int code = 0;
    QString text, external;
    EXPECT_TRUE(client.OTA_LoyaltyCertificateRedemption(false, 0, -1.25, S(""), S(""), S(""), Echo, result, balance, code, text, external));
    EXPECT_TRUE(result);
    EXPECT_EQ(balance.Raw(), 123457);
    EXPECT_EQ(external, S("EXT-9"));
    EXPECT_EQ(code, 3);
    EXPECT_EQ(text, S("Low balance"));

    QString profile;
    EXPECT_FALSE(client.OTA_CPRLookup(S("1"), Echo, profile, code, text));
    EXPECT_EQ(profile, S("<Profile Name=\"Ærø\"/>"));
    EXPECT_EQ(code, -2);
    EXPECT_EQ(text, S("No such number"));

    QString info;
    EXPECT_TRUE(client.OTA_ProfileCreate(1, false, Echo, true, false, info, code, text));
    EXPECT_EQ(info, S("<Profile/>"));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(text, S("partly"));
    info.clear();
    EXPECT_TRUE(client.OTA_ProfileRead2(1, S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), 0, false,
                                        Echo, true, info, code, text));
    EXPECT_EQ(info, S("<Profile/>"));
    // The purchase drops the service's error code and text; its value is the out result.
    EXPECT_TRUE(client.OTA_PurchaseItem(Echo, TFolioType::ftSales, 1, 2, 3));
}

TEST_F(TVelkadoDirectClientTest, AProfileCallNotSentIsFalseWithEmptyOuts)
{
    Configure({});
    ForgetRequests();
    TClient client(Code, true);
    QString info = S("stale"), text = S("stale");
    int code = 99;
    EXPECT_FALSE(client.OTA_ProfileCreate(1, true, Echo, true, true, info, code, text));
    EXPECT_EQ(info, S(""));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, S(""));
    info = S("stale"), text = S("stale"), code = 99;
    EXPECT_FALSE(client.OTA_ProfileRead2(1, S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), S(""), 0, false,
                                         Echo, true, info, code, text));
    EXPECT_EQ(info, S(""));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, S(""));
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(TVelkadoDirectClientTest, DateTimesGoOutAsTheirLocalDigitsFollowedByZ)
{
    const TScopedEnv zone("TZ", "Europe/Oslo");
    tzset();
    Configure(SendFlags());
    AnswerAll({{S("result"), S("true")}});
    TClient client(Code, false);
    ForgetRequests();
    client.OTA_HotelResNotif(1, 1, TOtaReservationAction::OtaResActionBook, January, July, 0, Echo);
    client.OTA_HotelGetMsg(S(""), S(""), S(""), TOTAGetMsgAction::otagmaPGNRCancel, July, EncodeDateTime(2024, 1, 15, 8, 30, 0, 123));
    client.OTA_ResRetrieve(Echo, S(""), S(""), EncodeDateTime(1999, 12, 31, 23, 59, 59, 999));
    const QList<QJsonObject> requests = Requests();
    ASSERT_EQ(requests.size(), 3);
    const auto texts = [&](int AIndex, const QStringList& ANames) {
        QDomDocument document;
        QStringList found;
        for (const auto& [name, text] : Elements(Operation(requests[AIndex], document)))
            if (ANames.contains(name))
                found << text;
        return found;
    };
    EXPECT_EQ(texts(0, {S("CancellationDate"), S("FromDate")}), (QStringList{JanuaryText, JulyText}));
    EXPECT_EQ(texts(1, {S("fromDate"), S("toDate")}), (QStringList{JulyText, S("2024-01-15T08:30:00.123Z")}));
    EXPECT_EQ(texts(2, {S("fromDate")}), QStringList{S("1999-12-31T23:59:59.999Z")});
    tzset();
}

TEST_F(TVelkadoDirectClientTest, TheAddressIsTheConfiguredOneLessOneBackslashFollowedByThePath)
{
    struct TCase {
        const char* What;
        QString Url;
        QString Path;   // as the service sees it
    };
    const TCase cases[] = {
        {"as configured", Base(), S("/VelkadoDirect")},
        {"one trailing backslash dropped", Base() + S("\\"), S("/VelkadoDirect")},
        {"a trailing slash kept", Base() + S("/"), S("//VelkadoDirect")},
        {"a path kept", Base() + S("/channel"), S("/channel/VelkadoDirect")},
    };
    AnswerAll({{S("result"), S("true")}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        SetAddress(c.Url);
        ForgetRequests();
        TClient client(Code, false);
        EXPECT_EQ(client.URL(), c.Url);
        EXPECT_TRUE(client.OTA_Ping());
        const QList<QJsonObject> requests = Requests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].value(S("path")).toString(), c.Path);
    }
    // Two backslashes lose one: the address then is no service's.
    SetAddress(Base() + S("\\\\"));
    TClient client(Code, false);
    EXPECT_EQ(client.ServiceAddress(), Base() + S("\\/VelkadoDirect"));
}

TEST_F(TVelkadoDirectClientTest, ASilentServiceRaisesAfterTheReceiveTimeOut)
{
    SetGlobal(TSetting::hsDirectServiceConnectTimeOut, S("1500"));
    SetGlobal(TSetting::hsDirectServiceReceiveTimeout, S("400"));
    Configure(SendFlags());
    AnswerAll({{S("silent"), true}});
    TClient client(Code, false);
    EXPECT_EQ(client.Rio().ConnectTimeout(), 1500);
    EXPECT_EQ(client.Rio().ReceiveTimeout(), 400);
    EXPECT_THROW(client.OTA_HotelAvailNotif(Deltas, 0, 0, false, Echo), ESoapTransportError);
    EXPECT_EQ(Requests().size(), 1);
}

TEST_F(TVelkadoDirectClientTest, ASoapFaultRaisesOutOfTheCall)
{
    Configure(SendFlags());
    AnswerAll({{S("fault"), S("The hotel is blocked.")}});
    TClient client(Code, false);
    try {
        client.OTA_HotelRateAmountNotif(Deltas, false, 0, Echo);
        ADD_FAILURE() << "no fault raised";
    } catch (const soap::ERemotableException& e) {
        EXPECT_EQ(e.Message(), S("The hotel is blocked."));
    }
}

TEST_F(TVelkadoDirectClientTest, TheTrafficIsLoggedAsTwoRowsPerCallOnlyWhenAsked)
{
    Configure(SendFlags());
    Answer({{S("OTA_UserPing"), QJsonObject{{S("result"), S("true")}}},
            {S("OTA_LoyaltyCertificateRedemption"),
             QJsonObject{{S("result"), S("true")},
                         {S("outs"), QJsonArray{QJsonArray{S("amountBalance"), S("5")}, QJsonArray{S("outExternalId"), S("line 1\r\nline 2")},
                                                QJsonArray{S("errorCode"), S("0")}, QJsonArray{S("errorText"), S("after the lines")}}}}}});
    {
        // Off (the default): nothing is written.
        TClient client(Code, false);
        EXPECT_TRUE(client.OTA_Ping());
        EXPECT_TRUE(LogRows().isEmpty());
    }
    SetGlobal(TSetting::hsDirectServiceDoLog, S("1"));
    ForgetRequests();
    TClient client(Code, false);
    EXPECT_TRUE(client.OTA_Ping());
    bool result = false;
    Currency balance;
    int code = -1;
    QString text, external;
    EXPECT_TRUE(client.OTA_LoyaltyCertificateRedemption(true, 0, 0, S(""), S(""), S(""), Echo, result, balance, code, text, external));
    // The answer is still read whole after the hook read it.
    EXPECT_EQ(external, S("line 1\nline 2"));
    EXPECT_EQ(text, S("after the lines"));
    const QList<QJsonObject> requests = Requests();
    ASSERT_EQ(requests.size(), 2);
    const QList<TLogRow> rows = LogRows();
    ASSERT_EQ(rows.size(), 4);
    const QStringList operations{S("OTA_UserPingResponse"), S("OTA_LoyaltyCertificateRedemptionResponse")};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const TLogRow& row = rows[i];
        EXPECT_EQ(row.LogType, int(i % 2 == 0 ? TDKStatLogType::DKsltDirectServiceBefore : TDKStatLogType::DKsltDirectServiceAfter));
        EXPECT_EQ(row.Year, -1);
        EXPECT_EQ(row.Month, -1);
        EXPECT_EQ(row.ResultErrorCode.AsInteger(), 0);
        EXPECT_FALSE(row.ResultErrorCode.IsNull());
        EXPECT_EQ(row.ResultErrorDescription.AsString(), S(""));
        EXPECT_EQ(row.User, FUser);
        EXPECT_EQ(row.Hotel, FSignedInHotel);
        if (i % 2 == 0)
            EXPECT_EQ(row.XML, requests[i / 2].value(S("body")).toString());
        else
            EXPECT_TRUE(row.XML.contains(operations[i / 2])) << row.XML.toStdString();
    }
    // The answer read as lines: its line break became the log's, and one ends the text.
    EXPECT_TRUE(rows[3].XML.contains(S("line 1\nline 2<"))) << rows[3].XML.toStdString();
    EXPECT_TRUE(rows[3].XML.endsWith(S("</s:Envelope>\n"))) << rows[3].XML.toStdString();
}

TEST_F(TVelkadoDirectClientTest, ALogThatCannotBeWrittenLeavesTheResultAlone)
{
    SetGlobal(TSetting::hsDirectServiceDoLog, S("1"));
    Configure(SendFlags());
    Execute(S("DROP TABLE DKStatSubmitLog"));
    TClient client(Code, false);
    for (const auto& [answer, value] : Answers(TRule::rEmptyText)) {
        AnswerAll({{S("result"), answer}});
        EXPECT_EQ(B(client.OTA_HotelInvCountNotif(Deltas, 0, 0, false, false, TOTAGroupAction::OTAgaCreate, Echo)), value);
    }
    EXPECT_TRUE(TDbLogWriter::Shared().Flush());
    EXPECT_EQ(Requests().size(), 3);
}

TEST_F(TVelkadoDirectClientTest, TheOperationsTheClientDoesNotCallAreCallableAsDeclared)
{
    using vds::IVelkadoDirect;
    const QString arrays = vds::ArraysNamespace.toString();
    Answer({{S("GetCurrentServiceRequests"),
             QJsonObject{{S("raw"), S("<a:string xmlns:a=\"%1\">one</a:string><a:string xmlns:a=\"%1\">two &amp; more</a:string>").arg(arrays)}}},
            {S("PutPortalMessage"), QJsonObject{{S("raw"), S("")}}},
            {S("OTA_CardValidate"),
             QJsonObject{{S("result"), S("true")},
                         {S("outs"), QJsonArray{QJsonArray{S("isValid"), S("true")}, QJsonArray{S("cardId"), S("C-1")},
                                                QJsonArray{S("customerId"), S("42")}, QJsonArray{S("cardTypeId"), S("GOLD")},
                                                QJsonArray{S("availablePoint"), S("1.5")}, QJsonArray{S("errorCode"), S("4")},
                                                QJsonArray{S("errorText"), S("expired soon")}}}}},
            {S("*"), QJsonObject{{S("result"), S("done")}}}});
    struct TCase {
        const char* Operation;
        std::function<QString(IVelkadoDirect&)> Call;
        QString Value;
        TElements Elements;
    };
    const QString c = Code;
    const TCase cases[] = {
        {"GetCurrentServiceRequests", [](IVelkadoDirect& s) { return s.GetCurrentServiceRequests().join(u'|'); }, S("one|two & more"), {}},
        {"OTA_RemoveBlockOnHotel", [c](IVelkadoDirect& s) { return s.OTA_RemoveBlockOnHotel(c, S("U-1")); }, S("done"),
         {{S("hotelCode"), c}, {S("uniqueID"), S("U-1")}}},
        {"PutXmlString", [](IVelkadoDirect& s) { return s.PutXmlString(S("<m/>")); }, S("done"), {{S("aMessage"), S("<m/>")}}},
        {"PutPortalMessage", [](IVelkadoDirect& s) { return S(s.PutPortalMessage(vds::aMessage()) ? "an object" : "none"); },
         S("an object"), {{S("aMessage"), S("")}}},
        {"ForwardXmlString", [](IVelkadoDirect& s) { return s.ForwardXmlString(S("<f/>")); }, S("done"), {{S("xmlString"), S("<f/>")}}},
        {"OTA_HotelEvent", [c](IVelkadoDirect& s) { return s.OTA_HotelEvent(c, 1, 2, 6, true); }, S("done"),
         {{S("hotelCode"), c}, {S("referenceNumber"), S("1")}, {S("guestNumber"), S("2")}, {S("action"), S("6")}, {S("Batch"), S("true")}}},
        {"OTA_Profile", [c](IVelkadoDirect& s) { return s.OTA_Profile(c, 42, S("Modify"), false); }, S("done"),
         {{S("hotelCode"), c}, {S("customerNumber"), S("42")}, {S("action"), S("Modify")}, {S("Batch"), S("false")}}},
        {"OTA_ProfileRead", [c](IVelkadoDirect& s) { return s.OTA_ProfileRead(c, S("a@mail.test"), true); }, S("done"),
         {{S("hotelCode"), c}, {S("emailAddress"), S("a@mail.test")}, {S("Batch"), S("true")}}},
        {"OTA_CardValidate",
         [c](IVelkadoDirect& s) {
             bool result = false, valid = false;
             QString card, customer, type, text;
             double points = 0;
             qint32 code = 0;
             s.OTA_CardValidate(c, S("CARD"), S("GOLD"), S("8000"), S("CTRL"), Echo, false, result, valid, card, customer, type, points, code,
                                text);
             return QStringList{B(result), B(valid), card, customer, type, QString::number(points), QString::number(code), text}.join(u'|');
         },
         S("true|true|C-1|42|GOLD|1.5|4|expired soon"),
         {{S("hotelCode"), c}, {S("cardNumber"), S("CARD")}, {S("cardType"), S("GOLD")}, {S("zipCode"), S("8000")},
          {S("controlNo"), S("CTRL")}, {S("echoToken"), Echo}, {S("batch"), S("false")}}},
    };
    const std::unique_ptr<IVelkadoDirect> service = vds::GetIVelkadoDirect(false, Base() + S("/VelkadoDirect"));
    for (const TCase& op : cases) {
        SCOPED_TRACE(op.Operation);
        ForgetRequests();
        EXPECT_EQ(op.Call(*service), op.Value);
        const QList<QJsonObject> requests = Requests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].value(S("soapaction")).toString(), ExpectedAction(S(op.Operation)));
        QDomDocument document;
        const QDomElement operation = Operation(requests[0], document);
        EXPECT_EQ(operation.localName(), S(op.Operation));
        EXPECT_EQ(Elements(operation), op.Elements);
    }
}

TEST(VelkadoDirectServiceTest, TheInterfaceIsRegisteredAndAnEmptyAddressIsRefused)
{
    vds::TUnitController::Initialization();
    const std::optional<soap::TInvokableInfo> info = soap::TInvokableRegistry::Instance().Find(S("IVelkadoDirect"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Namespace, vds::ServiceNamespace.toString());
    EXPECT_EQ(info->Encoding, S("utf-8"));
    EXPECT_EQ(info->DefaultSoapAction, vds::ServiceNamespace.toString() + S("/IVelkadoDirect/%operationName%"));
    EXPECT_EQ(info->Style, soap::TSoapStyle::ssDocument);
    vds::TUnitController::Finalization();
    EXPECT_FALSE(soap::TInvokableRegistry::Instance().Find(S("IVelkadoDirect")).has_value());

    for (const bool wsdl : {false, true})
        for (const QString& address : {S(""), S("  ")})
            EXPECT_THROW(vds::GetIVelkadoDirect(wsdl, address), ESoapError);
    auto caller = std::make_shared<soap::TSoapHttpCaller>();
    vds::GetIVelkadoDirect(true, S("https://service.test/VelkadoDirect?wsdl"), caller);
    EXPECT_EQ(caller->DescriptionUrl(), S("https://service.test/VelkadoDirect?wsdl"));
    vds::GetIVelkadoDirect(false, S("https://service.test/VelkadoDirect"), caller);
    EXPECT_EQ(caller->Url(), S("https://service.test/VelkadoDirect"));
}

}   // namespace
