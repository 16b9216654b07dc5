// The per-hotel channel configuration: a row in memory with every field and the values of a
// missing row, the look-ups by OTA hotel code, hotel and function, the hotel currency taken
// from the active countries, the allotment link, the selects by hotel and message group, the
// new-row defaults and the process-wide keys cache, filled once under its lock on a state of
// its own even when several threads ask at once, on the demo's channel rows; and the set-up
// listing with the channel service's routing read through a linked server.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/InstallationSetting.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/ota/CustomerAllotmentsXTabFX.h"
#include "Units/ota/CustomerOTAFX.h"
#include "Units/startup/UnitTable.h"

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

int RowCount(TExtQuery& AFx)
{
    AFx.Open();
    int n = 0;
    for (AFx.First(); !AFx.Eof(); AFx.Next())
        ++n;
    return n;
}

// The demo with its channel rows (one per hotel, code "DEMO" and the hotel number), their
// hotels given a currency; the first row's hotel, requestor and channel customer are the
// fixture's H, R and C.
class TChannelConfigurationTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::NumberSeries);
        CustomerOTAFX::TUnitController::Initialization();
        SetUpDemoPool();
        if (HasFatalFailure())
            return;
        // The demo's customers carry no currency; the hotels of the channel rows take the first
        // country with one.
        Execute(S("UPDATE Customer SET CurrencyNumber = (SELECT MIN(CountryNumber) FROM Countries WHERE CurrencyCode <> '') "
                  "WHERE CurrencyNumber IS NULL AND CustomerNumber IN (SELECT CustomerNumber FROM CustomerOTA)"));
        const TDbResultSet first = Query(S("SELECT TOP 1 CO.CustomerNumber, CO.RequestorID, CO.CustomerID, CO.HotelCode, "
                                           "C.HotelNumber, C.CurrencyNumber FROM CustomerOTA CO INNER JOIN Customer C ON "
                                           "C.CustomerNumber = CO.CustomerNumber ORDER BY CO.CustomerNumber"));
        ASSERT_EQ(first.RowCount(), 1);
        H = first.Value(0, 0).AsInteger();
        R = first.Value(0, 1).AsInteger();
        C = first.Value(0, 2).AsInteger();
        Code = first.Value(0, 3).AsString();
        HotelNumber = first.Value(0, 4).AsInteger();
        Currency = first.Value(0, 5).AsInteger();
    }
    void TearDown() override
    {
        TCustomerOTAFX::SetKeysFillObserver({});
        CustomerOTAFX::TUnitController::Finalization();
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::NumberSeries);
        TPoolTest::TearDown();
    }

    // A channel row with the required columns and any further ones.
    void Row(int ACustomer, int ARequestor, int AChannelCustomer, const QString& ACode,
             const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> row{{S("CustomerNumber"), ACustomer}, {S("RequestorID"), ARequestor},
                                                {S("CustomerID"), AChannelCustomer}, {S("HotelCode"), ACode},
                                                {S("AvailabilityID"), 0},         {S("AvailabilityType"), 0},
                                                {S("FK_DefaultProductNumber"), 0}, {S("OTAFunctionKind"), 0}};
        for (const auto& [name, value] : AMore) {
            auto at = std::find_if(row.begin(), row.end(), [&](const auto& p) { return p.first == name; });
            if (at != row.end())
                at->second = value;
            else
                row << std::pair{name, value};
        }
        Insert(S("CustomerOTA"), row);
    }
    int Scalar(const QString& ASQL, const TDbParams& AParams = {}) const { return Query(ASQL, AParams).Value(0, 0).AsInteger(); }

    int H = 0, R = 0, C = 0, HotelNumber = 0, Currency = 0;
    QString Code;
};

// A record the caller passes in, told apart from every record the table could give.
TCustomerOTAKeys Marked()
{
    TCustomerOTAKeys k;
    k.HotelName = S("caller's record");
    k.DaysToSend = 17;
    return k;
}

TEST_F(TChannelConfigurationTest, TheLookUpsFollowTheEdgeCases)
{
    const int other = R + 1000;
    Insert(S("OTARequestor"), {{S("RequestorID"), other}, {S("ID"), S(" TWINREQ ")}, {S("CompanyName"), S("Twin")}});
    Row(H, R, C + 10, S("TWIN"), {{S("HotelName"), S("first")}});
    Row(H, other, C + 11, S("TWIN"), {{S("HotelName"), S("second")}});
    Row(H, other, C + 1, S("ALLOT"), {{S("AvailabilityType"), 1}});
    Row(H, other, C + 2, S("LINKED"), {{S("AvailabilityType"), 1}});
    Row(H, other, C + 3, S("   "), {{S("OTAFunctionKind"), int(TOTAFunctionKind::ofkCommon)}, {S("FK_DefaultProductNumber"), 77}});
    Insert(S("CustomerAllotmentsXTab"), {{S("AllotmentNumber"), 4711}, {S("CustomerNumber"), C + 2}, {S("HotelNumber"), HotelNumber}});
    const QString firstOfCode = Query(S("SELECT TOP 1 HotelName FROM CustomerOTA WHERE HotelCode = 'TWIN'")).Value(0, 0).AsString();

    struct TCase {
        const char* What;
        std::function<QString()> Value;
        QString Expected;
    };
    const QString code = Code;
    const TCase cases[] = {
        {"a code differing in case finds nothing: the caller's record",
         [code] { return TCustomerOTAFX::SharedOTAKeys(code.toLower(), Marked()) == Marked() ? S("same") : S("changed"); }, S("same")},
        {"a code with a trailing blank finds nothing",
         [code] { return TCustomerOTAFX::SharedOTAKeys(code + S(" "), Marked()) == Marked() ? S("same") : S("changed"); }, S("same")},
        {"the exact code finds its hotel", [code] { return QString::number(TCustomerOTAFX::SharedOTAKeys(code).HotelCustomerNumber); },
         QString::number(H)},
        {"two rows of one code: the first read", [] { return TCustomerOTAFX::SharedOTAKeys(S("TWIN")).HotelName; }, firstOfCode},
        {"the requestor's code trimmed", [] { return TCustomerOTAFX::CustomerByOTAHotelCode(S("TWIN"), S(" TWINREQ ")).RequestorChannelID; },
         S("TWINREQ")},
        {"by code and requestor: that requestor's row",
         [] { return TCustomerOTAFX::CustomerByOTAHotelCode(S("TWIN"), S(" TWINREQ ")).HotelName; }, S("second")},
        {"an unknown requestor code matches no row: the empty record",
         [] { return QString::number(TCustomerOTAFX::CustomerByOTAHotelCode(S("TWIN"), S("nobody")).HotelCustomerNumber); }, S("-1")},
        {"allotment availability without a link", [] { return QString::number(TCustomerOTAFX::SharedOTAKeys(S("ALLOT")).AvailabilityID); },
         S("-1")},
        {"allotment availability with a link", [] { return QString::number(TCustomerOTAFX::SharedOTAKeys(S("LINKED")).AvailabilityID); },
         S("4711")},
        {"room-type availability ignores a link", [] { return QString::number(TCustomerOTAFX::SharedOTAKeys(S("TWIN")).AvailabilityID); },
         S("-1")},
        {"a blank hotel code gives false and the blanks untrimmed",
         [this] {
             QString out = S("x");
             const bool found = TCustomerOTAFX::GetHotelCodeByCustomerNumber(H, TOTAFunctionKind::ofkCommon, out);
             return QStringLiteral("%1 [%2]").arg(found).arg(out);
         },
         S("0 [   ]")},
        {"the code of a hotel and function",
         [this] {
             QString out;
             const bool found = TCustomerOTAFX::GetHotelCodeByCustomerNumber(H, TOTAFunctionKind::ofkNone, out);
             return QStringLiteral("%1 %2").arg(found).arg(out.isEmpty() ? S("empty") : S("code"));
         },
         S("1 code")},
        {"no row of that function: false and empty",
         [this] {
             QString out = S("x");
             const bool found = TCustomerOTAFX::GetHotelCodeByCustomerNumber(H, TOTAFunctionKind::ofkDervaly, out);
             return QStringLiteral("%1 [%2]").arg(found).arg(out);
         },
         S("0 []")},
        {"the default product of the hotel and function",
         [this] { return QString::number(TCustomerOTAFX::GetDefaultProductByCustomerNumber(H, TOTAFunctionKind::ofkCommon)); },
         S("77")},
        {"no row: product 0",
         [this] { return QString::number(TCustomerOTAFX::GetDefaultProductByCustomerNumber(H, TOTAFunctionKind::ofkDervaly)); }, S("0")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Value(), c.Expected) << c.What;
}

TEST_F(TChannelConfigurationTest, AMissingRowGivesTheEmptyRecordOverTheCallersValues)
{
    TCustomerOTAKeys caller;
    caller.RateNumberOfAdult = 3;
    caller.RequestorChannelID = S("kept");
    caller.FK_DefaultRoomType = 9;
    const TCustomerOTAKeys k = TCustomerOTAFX::CustomerByOTAHotelCode(S("NO SUCH CODE"), QString(), caller);
    EXPECT_EQ(k.HotelCustomerNumber, -1);
    EXPECT_EQ(k.RequestorID, -1);
    EXPECT_EQ(k.AvailabilityID, -1);
    EXPECT_EQ(k.DaysToSend, 9999);
    EXPECT_EQ(k.BonusPointRatio, 1.0);
    EXPECT_EQ(k.HotelCurrencyRate, ::Currency(100));
    EXPECT_EQ(k.HotelCurrencyID, -1);
    EXPECT_EQ(k.HotelCountryID, -1);
    EXPECT_EQ(k.FK_Payment, -1);
    EXPECT_EQ(k.FK_RoomTypeDifferential, -1);
    EXPECT_TRUE(k.HTNGHeaderActive);
    EXPECT_TRUE(k.AllowSyncMessage);
    EXPECT_TRUE(k.RateIncludeRelated);
    EXPECT_FALSE(k.HotelResNotifSend);
    // the fields a missing row leaves alone
    EXPECT_EQ(k.RateNumberOfAdult, 3);
    EXPECT_EQ(k.RequestorChannelID, S("kept"));
    EXPECT_EQ(k.FK_DefaultRoomType, 9);
}

TEST_F(TChannelConfigurationTest, AFullRowGivesEveryField)
{
    Execute(S("DELETE FROM CustomerOTA"));
    const int channel = Scalar(S("SELECT ISNULL(MIN(RateLevelChannelId), 0) FROM RateLevelChannel WHERE FK_OTARequestorId = :R"),
                               {{S("R"), R}});
    const QString requestorCode = Query(S("SELECT LTRIM(RTRIM(ID)) FROM OTARequestor WHERE RequestorID = :R"), {{S("R"), R}})
                                      .Value(0, 0)
                                      .AsString();
    const int chosen = Scalar(S("SELECT ISNULL(MAX(CustomerTypeNumber), 0) FROM Customer WHERE CustomerNumber = :C"), {{S("C"), C}});
    using K = TCustomerOTAKeys;
    struct TField {
        const char* Column;
        TDbValue Value;
        std::function<QString(const K&)> Field;
    };
    auto b = [](bool K::*m) { return [m](const K& k) { return QString::number(int(k.*m)); }; };
    auto i = [](int K::*m) { return [m](const K& k) { return QString::number(k.*m); }; };
    auto t = [](QString K::*m) { return [m](const K& k) { return k.*m; }; };
    const TField fields[] = {
        {"AdultChildSynchronous", true, b(&K::AdultChildSynchronous)},
        {"AdultRateToSend", 2, i(&K::AdultRateToSend)},
        {"AllowSyncMessage", false, b(&K::AllowSyncMessage)},
        {"AltResNoPostfix", S("-X"), t(&K::AltResNoPostfix)},
        {"AlwaysPostInvCountNotif", true, b(&K::AlwaysPostInvCountNotif)},
        {"AttentionLinkID", 31, i(&K::AttentionLinkID)},
        {"AttentionName", S("Attn"), t(&K::AttentionName)},
        {"AvailabilityType", 3, [](const K& k) { return QString::number(int(k.AvailabilityType)); }},
        {"BonusPointRatio", 2.5, [](const K& k) { return QString::number(k.BonusPointRatio); }},
        {"CentralizedAllotment", true, b(&K::CentralizedAllotment)},
        {"CommissionKind", 2, [](const K& k) { return QString::number(int(k.CommissionKind)); }},
        {"DaysToSend", 120, i(&K::DaysToSend)},
        {"FK_DefaultDayProductNumber", 41, i(&K::FK_DefaultDayProductNumber)},
        {"FK_DefaultExtra", 42, i(&K::FK_DefaultExtra)},
        {"FK_DefaultProductNumber", 43, i(&K::FK_DefaultProductNumber)},
        {"FK_DefaultRoomType", 44, i(&K::FK_DefaultRoomType)},
        {"FK_DefaultTurnawayCode", 45, i(&K::FK_DefaultTurnawayCode)},
        {"FK_Payment", 46, i(&K::FK_Payment)},
        {"FK_PaymentInhouse", 47, i(&K::FK_PaymentInhouse)},
        {"FK_RoomTypeDifferential", 48, i(&K::FK_RoomTypeDifferential)},
        {"HotelAvailNotifSend", true, b(&K::HotelAvailNotifSend)},
        {"HotelBookingRuleSend", true, b(&K::HotelBookingRuleSend)},
        {"HotelGetMsgSend", true, b(&K::HotelGetMsgSend)},
        {"HotelInvAdjustSend", true, b(&K::HotelInvAdjustSend)},
        {"HotelInvCountNotifSend", true, b(&K::HotelInvCountNotifSend)},
        {"HotelName", S("Channel name"), t(&K::HotelName)},
        {"HotelRateAmountNotifSend", true, b(&K::HotelRateAmountNotifSend)},
        {"HotelResNotifAddHalls", true, b(&K::HotelResNotifAddHalls)},
        {"HotelResNotifSend", true, b(&K::HotelResNotifSend)},
        {"HTNGFromSystemID", S("from"), t(&K::HTNGFromSystemID)},
        {"HTNGHeaderActive", false, b(&K::HTNGHeaderActive)},
        {"HTNGToSystemID", S("to"), t(&K::HTNGToSystemID)},
        {"InventoryAllocated", true, b(&K::InventoryAllocated)},
        {"InventoryPerCountType", true, b(&K::InventoryPerCountType)},
        {"LoyaltyCertificateRedemptionNoNegativ", true, b(&K::LoyaltyCertificateRedemptionNoNegativ)},
        {"LoyaltyCertificateRedemptionSend", true, b(&K::LoyaltyCertificateRedemptionSend)},
        {"OTA_HotelResNotifBeforeArrDays", 5, i(&K::OTA_HotelResNotifBeforeArrDays)},
        {"OTAFunctionKind", 2, [](const K& k) { return QString::number(int(k.OTAFunctionKind)); }},
        {"OutboundOverbookData", true, b(&K::OutboundOverbookData)},
        {"OutboundPerDay", true, b(&K::OutboundPerDay)},
        {"Overbooking", true, b(&K::OverBooking)},
        {"Password", S("secret"), t(&K::Password)},
        {"VelkadoDirectCheckoutSMS", true, b(&K::VelkadoDirectCheckoutSMS)},
        {"VelkadoDirectServiceURL", S("https://service.test"), t(&K::VelkadoDirectServiceURL)},
        {"PostingURL", S("https://post.test/ota"), t(&K::PostingURL)},
        {"ProfileCreateNotifSend", true, b(&K::ProfileCreateNotifSend)},
        {"ProfileModifyNotifSend", true, b(&K::ProfileModifyNotifSend)},
        {"ProfileReadNotifSend", true, b(&K::ProfileReadNotifSend)},
        {"PullRateSend", true, b(&K::PullRateSend)},
        {"PullReservationSend", true, b(&K::PullReservationSend)},
        {"PurchaseItemSend", true, b(&K::PurchaseItemSend)},
        {"RateAmountAsRatePlanNotif", true, b(&K::RateAmountAsRatePlanNotif)},
        {"RateChildRelativeToAdult", true, b(&K::RateChildRelativeToAdult)},
        {"RateElementPerPax", true, b(&K::RateElementPerPax)},
        {"RateIncludeRelated", false, b(&K::RateIncludeRelated)},
        {"RateNumberOfAdult", 2, i(&K::RateNumberOfAdult)},
        {"RateNumberOfChild1", 3, i(&K::RateNumberOfChild1)},
        {"RateNumberOfChild2", 4, i(&K::RateNumberOfChild2)},
        {"ReadRQCPRSend", true, b(&K::ReadRQCPRSend)},
        {"SendRoomTypeAvailability", true, b(&K::SendRoomTypeAvailability)},
        {"StatsNotifSend", true, b(&K::StatsNotifSend)},
        {"SummerHousePortalSend", true, b(&K::SummerHousePortalSend)},
        {"UpdateRealTime", true, b(&K::UpdateRealTime)},
        {"UserName", S("user"), t(&K::UserName)},
        {"XMLTargetNameSpace", S("urn:test"), t(&K::XMLTargetNameSpace)},
        {"YPSingleRateNumberOfRooms", 6, i(&K::YPSingleRateNumberOfRooms)},
    };
    QList<std::pair<QString, TDbValue>> more;
    for (const TField& f : fields)
        more << std::pair{S(f.Column), f.Value};
    Row(H, R, C, S("FULL"), more);

    const TCustomerOTAKeys k = TCustomerOTAFX::SharedOTAKeys(S("FULL"));
    for (const TField& f : fields) {
        const QString expected = f.Value.DataType() == TDbDataType::dtBoolean ? QString::number(f.Value.AsInteger()) : f.Value.AsString();
        EXPECT_EQ(f.Field(k), expected) << f.Column;
    }
    const TDbResultSet currency = Query(S("SELECT CurrencyCode FROM Countries WHERE CountryNumber = :N"), {{S("N"), k.HotelCurrencyID}});
    ASSERT_EQ(currency.RowCount(), 1);
    EXPECT_EQ(k.HotelCustomerNumber, H);
    EXPECT_EQ(k.RequestorID, R);
    EXPECT_EQ(k.RequestorChannelID, requestorCode);
    EXPECT_EQ(k.CustomerID, C);
    EXPECT_EQ(int(k.CustomerType), chosen);
    EXPECT_EQ(int(k.AttentionType), chosen);
    EXPECT_EQ(k.HotelNumber, HotelNumber);
    EXPECT_EQ(k.AvailabilityID, -1);
    EXPECT_EQ(k.RateLevelChannelId, channel);
    EXPECT_EQ(k.HotelCode, S("FULL"));
    EXPECT_EQ(k.HotelCurrencyCode, currency.Value(0, 0).AsString());
    EXPECT_EQ(k.HotelCountryID, 0);
}

TEST_F(TChannelConfigurationTest, TheHotelCurrencyIsTheFirstActiveCountryOfItsCode)
{
    const QString code = Query(S("SELECT CurrencyCode FROM Countries WHERE CountryNumber = :N"), {{S("N"), Currency}}).Value(0, 0).AsString();
    ASSERT_FALSE(code.isEmpty());
    Execute(S("UPDATE Countries SET MarkAsDeleted = 1 WHERE UPPER(CurrencyCode) = UPPER(:C)"), {{S("C"), code}});
    Insert(S("Countries"), {{S("CountryNumber"), 9001}, {S("CountryName"), S("Twin currency land")}, {S("CountryGroupNumber"), 0},
                            {S("CurrencyCode"), code.toLower()}, {S("CurrencyProduct"), 250}, {S("MarkAsDeleted"), false},
                            {S("SortNumber"), 0}});
    const TCustomerOTAKeys k = TCustomerOTAFX::SharedOTAKeys(Code);
    EXPECT_EQ(k.HotelCurrencyID, 9001);
    EXPECT_EQ(k.HotelCurrencyRate, ::Currency(250));
    EXPECT_EQ(k.HotelCurrencyCode, code.toLower());
    // No active country of the code: the customer's own currency number.
    Execute(S("UPDATE Countries SET MarkAsDeleted = 1 WHERE CountryNumber = 9001"));
    TCustomerOTAFX fx;
    fx.Properties->SetHotelCode(Code);
    fx.Open();
    EXPECT_EQ(fx.CustomerToKeys().HotelCurrencyID, Currency);
}

TEST_F(TChannelConfigurationTest, AMissingHotelOrCurrencyRaisesAndLeavesTheCacheEmpty)
{
    std::atomic<int> fills = 0;
    TCustomerOTAFX::SetKeysFillObserver([&](TDbState*) { ++fills; });
    const int currencyless = Scalar(S("SELECT TOP 1 CustomerNumber FROM Customer WHERE CustomerNumber NOT IN (SELECT CustomerNumber FROM "
                                      "CustomerOTA) ORDER BY CustomerNumber"));
    struct TCase {
        const char* What;
        std::function<void()> Break, Mend;
        QString Message;
    };
    const TCase cases[] = {
        {"a missing hotel customer", [&] { Row(999999, R, C, S("BROKEN")); },
         [&] { Execute(S("DELETE FROM CustomerOTA WHERE CustomerNumber = 999999")); },
         S("Unexpected: HotelCustomerNumber 999999 not found!")},
        {"a missing currency",
         [&] {
             Execute(S("UPDATE Customer SET CurrencyNumber = 888888 WHERE CustomerNumber = :N"), {{S("N"), currencyless}});
             Row(currencyless, R, C, S("BROKEN"));
         },
         [&] { Execute(S("DELETE FROM CustomerOTA WHERE HotelCode = 'BROKEN'")); }, S("Unexpected: CountryNumber 888888 not found!")},
    };
    for (const TCase& c : cases) {
        TCustomerOTAFX::ClearSharedOTAKeys();
        c.Break();
        fills = 0;
        QString message;
        try {
            TCustomerOTAFX::SharedOTAKeys(Code);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.Message) << c.What;
        // The cache stayed empty: the next call tries again and fails again.
        EXPECT_THROW(TCustomerOTAFX::SharedOTAKeys(Code), Exception) << c.What;
        EXPECT_EQ(fills.load(), 2) << c.What;
        c.Mend();
        EXPECT_EQ(TCustomerOTAFX::SharedOTAKeys(Code).HotelCustomerNumber, H) << c.What;
        EXPECT_EQ(TCustomerOTAFX::SharedOTAKeys(Code).HotelCustomerNumber, H) << c.What;
        EXPECT_EQ(fills.load(), 3) << c.What << ": once filled, not read again";
    }
}

TEST_F(TChannelConfigurationTest, AnEmptyTableIsTriedAgainOnEveryCall)
{
    std::atomic<int> fills = 0;
    TCustomerOTAFX::SetKeysFillObserver([&](TDbState*) { ++fills; });
    Execute(S("DELETE FROM CustomerOTA"));
    EXPECT_EQ(TCustomerOTAFX::SharedOTAKeys(Code, Marked()), Marked());
    EXPECT_EQ(TCustomerOTAFX::SharedOTAKeys(Code, Marked()), Marked());
    EXPECT_EQ(fills.load(), 2);
    Row(H, R, C, Code);
    EXPECT_EQ(TCustomerOTAFX::SharedOTAKeys(Code).HotelCustomerNumber, H);
    EXPECT_EQ(fills.load(), 3);
}

TEST_F(TChannelConfigurationTest, EightThreadsShareOneFillOnAStateOfItsOwn)
{
    std::atomic<int> fills = 0;
    std::atomic<TDbState*> filledOn = nullptr;
    TCustomerOTAFX::SetKeysFillObserver([&](TDbState* AState) {
        ++fills;
        filledOn = AState;
    });
    const bool defaultBefore = TXState::GetDefaultStateAssigned();
    constexpr int Threads = 8;
    std::vector<TCustomerOTAKeys> results(Threads);
    std::vector<QString> errors(Threads);
    std::latch start(Threads);
    std::vector<std::thread> threads;
    for (int n = 0; n < Threads; ++n)
        threads.emplace_back([&, n] {
            start.arrive_and_wait();
            try {
                results[n] = TCustomerOTAFX::SharedOTAKeys(Code);
            } catch (const std::exception& e) {
                errors[n] = QString::fromUtf8(e.what());
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(fills.load(), 1);
    for (int n = 0; n < Threads; ++n) {
        EXPECT_EQ(errors[n], QString()) << n;
        EXPECT_EQ(results[n], results[0]) << n;
    }
    EXPECT_EQ(results[0].HotelCustomerNumber, H);
    EXPECT_NE(filledOn.load(), nullptr);
    if (defaultBefore)
        EXPECT_NE(filledOn.load(), TXState::GetDefaultState());
    else
        EXPECT_FALSE(TXState::GetDefaultStateAssigned()) << "no thread made or used the main thread's default state";
}

TEST_F(TChannelConfigurationTest, TheSelectsListTheirRows)
{
    Row(0, R, C, S("ZERO"));
    Row(H, R, C + 1, S("CENTRAL"), {{S("HotelInvCountNotifSend"), true}, {S("CentralizedAllotment"), true}});
    Row(H, R, C + 2, S("AVAIL"), {{S("HotelAvailNotifSend"), true}, {S("HotelResNotifSend"), true}});
    const QString join = S(" FROM CustomerOTA CO INNER JOIN OTARequestor O ON O.RequestorID = CO.RequestorID");
    struct TCase {
        const char* What;
        std::function<void(TCustomerOTAFX&)> Select;
        QString Count;
    };
    const TCase cases[] = {
        {"log list of every hotel", [](TCustomerOTAFX& f) { f.SelectForOtaLogList(-1); }, S("SELECT COUNT(*)") + join},
        {"log list of customer 0", [](TCustomerOTAFX& f) { f.SelectForOtaLogList(0); },
         S("SELECT COUNT(*)") + join + S(" WHERE CO.CustomerNumber = 0")},
        {"log list of the first hotel", [this](TCustomerOTAFX& f) { f.SelectForOtaLogList(H); },
         S("SELECT COUNT(*)") + join + QStringLiteral(" WHERE CO.CustomerNumber = %1").arg(H)},
        {"profile changes: every row", [](TCustomerOTAFX& f) { f.SelectByOTARootGroup(TOTARootGroup::orgProfileModifyNotif, false); },
         S("SELECT COUNT(*)") + join},
        {"no group: every row", [](TCustomerOTAFX& f) { f.SelectByOTARootGroup(TOTARootGroup::orgNone, true); }, S("SELECT COUNT(*)") + join},
        {"reservations", [](TCustomerOTAFX& f) { f.SelectByOTARootGroup(TOTARootGroup::orgHotelResNotif, false); },
         S("SELECT COUNT(*)") + join + S(" WHERE CO.HotelResNotifSend = 1")},
        {"inventory counts", [](TCustomerOTAFX& f) { f.SelectByOTARootGroup(TOTARootGroup::orgHotelInvCountNotif, false); },
         S("SELECT COUNT(*)") + join + S(" WHERE CO.HotelInvCountNotifSend = 1")},
        {"inventory counts, centralised only",
         [](TCustomerOTAFX& f) { f.SelectByOTARootGroup(TOTARootGroup::orgHotelInvCountNotif, true); },
         S("SELECT COUNT(*)") + join + S(" WHERE CO.HotelInvCountNotifSend = 1 AND CO.CentralizedAllotment = 1")},
        {"centralised only counts for inventory counts alone",
         [](TCustomerOTAFX& f) { f.SelectByOTARootGroup(TOTARootGroup::orgHotelAvailNotif, true); },
         S("SELECT COUNT(*)") + join + S(" WHERE CO.HotelAvailNotifSend = 1")},
    };
    for (const TCase& c : cases) {
        TCustomerOTAFX fx;
        c.Select(fx);
        const int expected = Scalar(c.Count);
        EXPECT_EQ(RowCount(fx), expected) << c.What;
        EXPECT_GT(expected, 0) << c.What;
    }
    TCustomerOTAFX list;
    list.SelectForOtaLogList(0);
    list.Open();
    EXPECT_EQ(list.FieldByName(S("OTARequestorId"))->AsString(),
              Query(S("SELECT LTRIM(RTRIM(ID)) FROM OTARequestor WHERE RequestorID = :R"), {{S("R"), R}}).Value(0, 0).AsString());
    TCustomerOTAFX group;
    group.SelectByOTARootGroup(TOTARootGroup::orgNone, false);
    group.Open();
    EXPECT_FALSE(group.FieldByName(S("OTACompanyName"))->AsString().isEmpty());
}

TEST_F(TChannelConfigurationTest, TheAllotmentLinkOfACustomerAtAHotel)
{
    Insert(S("CustomerAllotmentsXTab"), {{S("AllotmentNumber"), 11}, {S("CustomerNumber"), C}, {S("HotelNumber"), HotelNumber}});
    Insert(S("CustomerAllotmentsXTab"), {{S("AllotmentNumber"), 12}, {S("CustomerNumber"), C}, {S("HotelNumber"), HotelNumber + 1}});
    Insert(S("CustomerAllotmentsXTab"), {{S("AllotmentNumber"), 13}, {S("CustomerNumber"), C + 1}, {S("HotelNumber"), HotelNumber}});
    TCustomerAllotmentsXTabFX fx;
    fx.SelectAllotment(C, HotelNumber);
    fx.Open();
    QStringList found;
    for (fx.First(); !fx.Eof(); fx.Next())
        found << QString::number(fx.Properties->AllotmentNumber());
    EXPECT_EQ(found, QStringList{S("11")});
}

TEST_F(TChannelConfigurationTest, ANewRowTakesTheConfigurationDefaults)
{
    TCustomerOTAFX fx;
    fx.Properties->SetCustomerNumber(-12345);
    fx.Client()->Open();
    fx.Client()->Append();
    EXPECT_EQ(fx.Properties->AvailabilityType(), 0);
    EXPECT_EQ(fx.Properties->AvailabilityID(), -1);
    EXPECT_TRUE(fx.Properties->HTNGHeaderActive());
    EXPECT_FALSE(fx.Properties->UpdateRealTime());
    EXPECT_EQ(fx.Properties->HTNGFromSystemID(), QString());
    EXPECT_EQ(fx.Properties->HTNGToSystemID(), QString());
    fx.Client()->Cancel();
}

// The set-up listing on a state of its own, with the routing server and file of the settings.
class TSetupDetailsTest : public TChannelConfigurationTest {
protected:
    QTemporaryDir Dir;
    QString RoutingFile = Dir.filePath(S("routing.db"));
    TDbState* State = nullptr;

    void SetUp() override
    {
        TChannelConfigurationTest::SetUp();
        if (!HasFatalFailure())
            State = TXState::Get(S("SetupDetails"));
    }
    // The linked servers are the process's: a listing that failed leaves its server behind.
    void TearDown() override
    {
        if (State) {
            TExtSQLQuery q(nullptr, State);
            for (const QString& server : Servers()) {
                q.SQL().SetText(S("EXEC sp_dropserver ") + QuotedStr(server));
                q.ExecSQL();
            }
            TXState::Drop(State, false);
        }
        TChannelConfigurationTest::TearDown();
    }

    // A routing database: each code routed to "<code>.dll".
    void MakeRoutingFile(const QStringList& ACodes) const
    {
        TDbEngine routing(RoutingFile, true);
        auto s = routing.CreateSession();
        s->Execute(S("CREATE TABLE RoutingInfo (HotelCode VARCHAR(100), VelkadoOTA_DLL VARCHAR(100))"));
        for (const QString& code : ACodes)
            s->Execute(S("INSERT INTO RoutingInfo VALUES (:Code, :Dll)"),
                       TDbParams{{S("Code"), TDbValue(code)}, {S("Dll"), TDbValue(code + S(".dll"))}});
    }

    // What the state's database lists in sys.servers, one name a line.
    QStringList Servers() const
    {
        TExtSQLQuery q(nullptr, State);
        q.SQL().SetText(S("SELECT name FROM sys.servers ORDER BY server_id"));
        q.Open();
        QStringList names;
        for (q.First(); !q.Eof(); q.Next())
            names << q.FieldByName(S("name"))->AsString();
        return names;
    }

    // The listing's rows as "hotel|name|code|requestor|id|dll", in the order read.
    static QStringList Listing(TCustomerOTAFX& AFx)
    {
        QStringList rows;
        for (AFx.First(); !AFx.Eof(); AFx.Next()) {
            QStringList row;
            for (const char* field : {"HotelNumber", "LastName", "HotelCode", "CompanyName", "ID", "VelkadoOTA_DLL"}) {
                const TField* f = AFx.FieldByName(S(field));
                row << (f->IsNull() ? QString() : f->AsString());
            }
            rows << row.join(u'|');
        }
        return rows;
    }

    // The rows the listing must give for the codes of the routing file, by plain SQL.
    QStringList Expected(const QStringList& ACodes) const
    {
        const TDbResultSet rs = Query(S("SELECT C.HotelNumber, C.LastName, CO.HotelCode, O.CompanyName, O.ID FROM CustomerOTA CO "
                                        "JOIN Customer C ON C.CustomerNumber = CO.CustomerNumber "
                                        "JOIN OTARequestor O ON O.RequestorID = CO.RequestorID ORDER BY C.HotelNumber"));
        QStringList rows;
        for (int r = 0; r < rs.RowCount(); ++r) {
            const QString code = rs.Value(r, 2).AsString();
            if (!ACodes.contains(code))
                continue;
            QStringList row;
            for (int c = 0; c < 5; ++c)
                row << (rs.Value(r, c).IsNull() ? QString() : rs.Value(r, c).AsString());
            rows << (row.join(u'|') + u'|' + code + S(".dll"));
        }
        return rows;
    }

    // Rows of one hotel number may come in any order; hotels come in the order of their numbers.
    static void ExpectSameListing(QStringList AActual, QStringList AExpected)
    {
        QList<int> hotels;
        for (const QString& row : std::as_const(AActual))
            hotels << row.section(u'|', 0, 0).toInt();
        EXPECT_TRUE(std::is_sorted(hotels.cbegin(), hotels.cend())) << AActual.join(u'\n').toStdString();
        AActual.sort();
        AExpected.sort();
        EXPECT_EQ(AActual, AExpected);
    }

    QString OpenError(TCustomerOTAFX& AFx) const
    {
        try {
            AFx.OpenSetupDetails();
        } catch (const Exception& e) {
            return e.Message();
        }
        return S("no error");
    }
};

TEST_F(TSetupDetailsTest, TheListingJoinsEachChannelRowWithItsRouting)
{
    // A second channel of the first hotel's code, and a routed code no channel row has.
    Row(H, R, C + 20, Code, {{S("HotelName"), S("second channel")}});
    // And a channel row of another customer under a code of its own.
    const int customer = Scalar(S("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerNumber <> :H"), {{S("H"), H}});
    Row(customer, R, C + 21, S("SECOND"));
    const QString other = S("SECOND");
    const QStringList codes{Code, other, S("NOCHANNEL")};
    MakeRoutingFile(codes);
    const TScopedEnv server("VELKADO_CHANNEL_ROUTING_SERVER", "ROUTING");
    const TScopedEnv file("VELKADO_CHANNEL_ROUTING_FILE", RoutingFile);
    TCustomerOTAFX fx(nullptr, State);
    fx.OpenSetupDetails();
    const QStringList expected = Expected(codes);
    EXPECT_GE(expected.size(), 3) << "the first hotel's two channels and the second hotel";
    ExpectSameListing(Listing(fx), expected);
    EXPECT_EQ(Servers(), QStringList()) << "the server is dropped after the listing";
    // A second listing finds the server absent again and lists the same.
    fx.OpenSetupDetails();
    ExpectSameListing(Listing(fx), expected);
}

TEST_F(TSetupDetailsTest, AMissingFileRaisesTheDatabaseErrorAndTheNextCallListsTheRows)
{
    const TScopedEnv server("VELKADO_CHANNEL_ROUTING_SERVER", "ROUTING");
    const TScopedEnv file("VELKADO_CHANNEL_ROUTING_FILE", RoutingFile);
    TCustomerOTAFX fx(nullptr, State);
    const QString error = OpenError(fx);
    EXPECT_TRUE(error.contains(S("Cannot initialize the data source object of OLE DB provider \"SQLNCLI11\" for linked server "
                                 "\"ROUTING\".")))
        << error.toStdString();
    EXPECT_EQ(Servers(), QStringList{S("ROUTING")}) << "a failed listing leaves the server listed";
    // Listed already, the second failure is the same and the server is listed once.
    EXPECT_EQ(OpenError(fx), error);
    EXPECT_EQ(Servers(), QStringList{S("ROUTING")});
    EXPECT_FALSE(QFileInfo::exists(RoutingFile)) << "the missing file is not made";
    MakeRoutingFile({Code});
    fx.OpenSetupDetails();
    ExpectSameListing(Listing(fx), Expected({Code}));
    EXPECT_EQ(Servers(), QStringList());
}

TEST_F(TSetupDetailsTest, AServerNameWithQuotesAndBracketsIsAnyOtherName)
{
    MakeRoutingFile({Code});
    const int customers = Scalar(S("SELECT COUNT(*) FROM Customer"));
    const QString name = S("Rou'ting] ; DELETE FROM Customer --");
    const TScopedEnv server("VELKADO_CHANNEL_ROUTING_SERVER", name);
    const TScopedEnv file("VELKADO_CHANNEL_ROUTING_FILE", RoutingFile);
    TCustomerOTAFX fx(nullptr, State);
    fx.OpenSetupDetails();
    ExpectSameListing(Listing(fx), Expected({Code}));
    EXPECT_EQ(Servers(), QStringList());
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM Customer")), customers);
}

TEST_F(TSetupDetailsTest, TheRoutingSettingsComeFromTheEnvironmentElseTheInstallationFile)
{
    const TScopedEnv noServer("VELKADO_CHANNEL_ROUTING_SERVER", static_cast<const char*>(nullptr));
    const TScopedEnv noFile("VELKADO_CHANNEL_ROUTING_FILE", static_cast<const char*>(nullptr));
    {
        const TScopedInstallationSetting server(S("Channel"), S("RoutingServer"), S(" FROMFILE "));
        const TScopedInstallationSetting file(S("Channel"), S("RoutingFile"), RoutingFile);
        EXPECT_EQ(ChannelSettings::RoutingServer(), S("FROMFILE"));
        EXPECT_EQ(ChannelSettings::RoutingFile(), RoutingFile);
        const TScopedEnv env("VELKADO_CHANNEL_ROUTING_SERVER", "FROMENV");
        EXPECT_EQ(ChannelSettings::RoutingServer(), S("FROMENV"));
    }
    EXPECT_EQ(ChannelSettings::RoutingServer(), QString());
    EXPECT_EQ(ChannelSettings::RoutingFile(), QString());
}

TEST_F(TSetupDetailsTest, BadRoutingSettingsAreRefusedBeforeAnyStatement)
{
    MakeRoutingFile({Code});
    struct TCase {
        const char* What;
        QString Server;
        QString File;
        const char* Error;
    };
    const TCase cases[] = {
        {"no server", QString(), RoutingFile, "The channel routing server is not set"},
        {"a blank server", S("   "), RoutingFile, "The channel routing server is not set"},
        {"a server with a line break", S("ROUT\nING"), RoutingFile, "The channel routing server setting is not a server name."},
        {"a server name too long", QString(129, u'x'), RoutingFile, "The channel routing server setting is not a server name."},
        {"no file", S("ROUTING"), QString(), "The channel routing database file is not set"},
        {"a relative file", S("ROUTING"), S("routing.db"), "The channel routing database file setting is not an absolute path."},
        {"a file with a control character", S("ROUTING"), Dir.filePath(S("rou\tting.db")),
         "The channel routing database file setting is not an absolute path."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TScopedEnv server("VELKADO_CHANNEL_ROUTING_SERVER", c.Server.isEmpty() ? QByteArray() : c.Server.toUtf8());
        const TScopedEnv file("VELKADO_CHANNEL_ROUTING_FILE", c.File.isEmpty() ? QByteArray() : c.File.toUtf8());
        TCustomerOTAFX fx(nullptr, State);
        EXPECT_TRUE(OpenError(fx).startsWith(S(c.Error))) << OpenError(fx).toStdString();
        EXPECT_EQ(Servers(), QStringList());
    }
    // A four-part name on the server, never listed, still raises the server's error.
    TExtSQLQuery q(nullptr, State);
    q.SQL().SetText(S("SELECT * FROM [ROUTING].MAROLIND_VelkadoDirect.dbo.RoutingInfo"));
    try {
        q.Open();
        ADD_FAILURE() << "an unlisted server was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(S("Could not find server 'ROUTING' in sys.servers."))) << e.Message().toStdString();
    }
}

TEST(TCustomerOTAKeysTest, TheAddressTypesOfTheChosenTypes)
{
    using enum TChosenType;
    const std::pair<TChosenType, TAddressType> cases[] = {
        {ctDummy, TAddressType::atNone},          {ctGuest, TAddressType::atGuest},
        {ctCompany, TAddressType::atCompany},     {ctAgency, TAddressType::atAgency},
        {ctCompanyCorp, TAddressType::atCompanyCorp}, {ctAgencyCorp, TAddressType::atNone},
        {ctAgent, TAddressType::atAgent},         {ctSalesChannel, TAddressType::atSalesChannel},
        {ctContactPerson, TAddressType::atNone},  {ctNotDefined, TAddressType::atNone},
    };
    for (const auto& [chosen, address] : cases) {
        TCustomerOTAKeys k;
        k.CustomerType = chosen;
        k.AttentionType = chosen == ctGuest ? ctCompany : ctGuest;
        EXPECT_EQ(k.CustomerAddressType(), address) << int(chosen);
        k.AttentionType = chosen;
        k.CustomerType = ctGuest;
        EXPECT_EQ(k.AttentionAddressType(), address) << int(chosen);
    }
}

}   // namespace
