// The OTA post log on the small demo: every Log operation's entry (main row, delta rows, detail
// row) written on a state of the test and read back by plain SQL; a failed detail insert that
// raises and whose rollback takes the whole entry; and the channel actions' rows added, checked
// and removed.
#include "tests/Units/ota/OTALogTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/ota/CustomerOTAActionFX.h"
#include "Units/ota/OTAPostLog.h"

#include <gtest/gtest.h>

#include <functional>

using namespace otalogtest;

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

const QString StateName = S("TOTAPostLogTest");

class TOTAPostLogTest : public TOTALogTest {
protected:
    // Two records that differ in every field, the second ending a day after it starts.
    static TOTADeltaList TwoRecords()
    {
        TOTADeltaRec a;
        a.FromDate = Day(0);
        a.ToDate = Day(0);
        a.ProductNumber = 11;
        a.ProductNumberCSV = S("11,12");
        a.OnlyTopLevel = true;
        a.OldNonExclusiveStatus = 3;
        a.RatePlanId = 21;
        a.RatePlanName = S("Online rates");
        a.InvPerRoomType = false;
        TOTADeltaRec b;
        b.FromDate = Day(1);
        b.ToDate = Day(2);
        b.ProductNumber = 7;
        b.RatePlanId = 2;
        b.RatePlanName = S("Whole house");
        b.InvPerRoomType = true;
        return {a, b};
    }

    // One entry written through a post log on a state of its own, committed; the main row's Id.
    int Write(const QString& AEchoToken, const TOTADeltaList* ADelta, const std::function<bool(TOTAPostLog&)>& ALog)
    {
        TDbState* state = TXState::Get(StateName, nullptr, true);
        int id = 0;
        try {
            TOTAPostLog log(state, S("PLHOTEL"), AEchoToken, ADelta);
            EXPECT_TRUE(ALog(log));
            id = log.MainIdentity();
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
        return id;
    }

    QString Main(const QString& AEchoToken) const
    {
        return Rows(S("SELECT Id, RootType, HotelCode, DateStampResend IS NULL FROM OTAPostMain WHERE EchoToken = :E"),
                    TDbParams().Set(S("E"), AEchoToken));
    }
};

// A detail table that no entry of the case may have a row in.
const QStringList DetailTables{S("OTAPostHotelAvailNotif"),      S("OTAPostHotelBookingRuleNotif"), S("OTAPostHotelInvAdjust"),
                               S("OTAPostHotelInvCountNotif"),   S("OTAPostHotelRateAmountNotif"),  S("OTAPostHotelRatePlanNotif"),
                               S("OTAPostHotelResNotif"),        S("OTAPostLoyaltyCertificateRedemption"),
                               S("OTAPostProfile"),              S("OTAPostPurchaseItem")};

TEST_F(TOTAPostLogTest, EveryOperationWritesItsMainDeltaAndDetailRows)
{
    struct TCase {
        const char* What;
        std::function<bool(TOTAPostLog&)> Log;
        int RootType;
        bool Deltas;
        const char* Table;     // the detail table, empty for none
        const char* Columns;   // its columns read back, besides FK_OTAPostMainId
        const char* Values;
    };
    const TDateTime cancel = At(-3, 10, 30), from = At(4, 0);
    const TCase cases[] = {
        {"availability", [](TOTAPostLog& l) { return l.LogAvailNotif(7, 3, true, false); }, 3, true, "OTAPostHotelAvailNotif",
         "SpecificRateLevelId, SyncRequestId, Specified, Batch", "7|3|1|0"},
        {"booking rules", [](TOTAPostLog& l) { return l.LogBookingRuleNotif(true, 4, true); }, 7, true, "OTAPostHotelBookingRuleNotif",
         "IsGroup, SyncRequestId, Batch", "1|4|1"},
        {"inventory adjustment",
         [](TOTAPostLog& l) { return l.LogInvAdjust(true, S("Sold out"), S("PROMO1"), true, TOTAGroupAction::OTAgaDelete, false); }, 21,
         true, "OTAPostHotelInvAdjust", "IsGroup, AdjustReason, PromotionCode, OneRecordPerDay, GroupAction, Batch",
         "1|Sold out|PROMO1|1|3|0"},
        {"inventory counts", [](TOTAPostLog& l) { return l.LogInvCountNotif(-1, 0, true, false, TOTAGroupAction::OTAgaSync, true); },
         27, true, "OTAPostHotelInvCountNotif", "SpecificRateLevelId, SyncRequestId, Specified, IsGroup, GroupAction, Batch",
         "-1|0|1|0|4|1"},
        {"rate amounts", [](TOTAPostLog& l) { return l.LogRateAmountNotif(false, 9, true); }, 39, true, "OTAPostHotelRateAmountNotif",
         "IsGroup, SyncRequestId, Batch", "0|9|1"},
        {"rate plans", [](TOTAPostLog& l) { return l.LogRatePlanNotif(true, 0, false); }, 41, true, "OTAPostHotelRatePlanNotif",
         "IsGroup, SyncRequestId, Batch", "1|0|0"},
        {"reservation",
         [&](TOTAPostLog& l) { return l.LogResNotif(1234, 2, TOtaReservationAction::OtaResActionCheckOut, cancel, from, 55, true); }, 49,
         true, "OTAPostHotelResNotif", "ReferenceNumber, GuestNumber, Action, CancellationNumber, Batch, CONVERT(VARCHAR(19), CancelDateTime, 120), "
         "CONVERT(VARCHAR(19), FromDate, 120)",
         nullptr},
        {"profile created", [](TOTAPostLog& l) { return l.LogProfileModify(808, S("old@example.test"), false, true); }, 89, true,
         "OTAPostProfile", "CustomerNumber, OldMailAddress, Batch, IsCreate, EmailAddress IS NULL", "808|old@example.test|0|1|1"},
        {"profile modified", [](TOTAPostLog& l) { return l.LogProfileModify(809, S(""), true, false); }, 89, true, "OTAPostProfile",
         "CustomerNumber, Batch, IsCreate", "809|1|0"},
        {"loyalty certificate",
         [](TOTAPostLog& l) { return l.LogLoyaltyCertificateRedemption(true, 150, 12.34567, S("card@example.test"), S("C-42")); }, 91,
         false, "OTAPostLoyaltyCertificateRedemption", "GetBalance, BonusPointAmount, Email, CardNumber, CAST(ROUND(Amount * 10000) AS INTEGER)",
         "1|150|card@example.test|C-42|123457"},
        {"purchase item", [](TOTAPostLog& l) { return l.LogPurchaseItem(TFolioType::ftInvoice, 31, 41, 51, true); }, 85, false,
         "OTAPostPurchaseItem", "FolioType, FolioNumber, PkInvoice, AddressNumber, Batch", "2|31|41|51|1"},
    };
    const TOTADeltaList two = TwoRecords();
    const TOTADeltaList empty;
    int n = 0;
    for (const TCase& c : cases)
        for (const TOTADeltaList* delta : {&two, &empty, static_cast<const TOTADeltaList*>(nullptr)}) {
            const QString echo = S("PL%1").arg(++n);
            SCOPED_TRACE(std::string(c.What) + " " + echo.toStdString());
            const int id = Write(echo, delta, c.Log);
            ASSERT_GT(id, 0);
            EXPECT_EQ(Main(echo), S("%1|%2|PLHOTEL|1").arg(id).arg(c.RootType));
            const bool withDeltas = c.Deltas && delta == &two;
            EXPECT_EQ(Rows(S("SELECT FK_OTAPostMainId, ProductNumber, ProductNumberCSV, OnlyTopLevel, OldNonExclusiveStatus, RatePlanId, "
                             "RatePlanName, InvPerRoomType, CONVERT(VARCHAR(8), FromDate, 112), CONVERT(VARCHAR(8), ToDate, 112) FROM OTAPostDelta WHERE FK_OTAPostMainId = %1 ORDER BY Id")
                               .arg(id)),
                      withDeltas ? S("%1|11|11,12|1|3|21|Online rates|0|%2|%2;%1|7||0|0|2|Whole house|1|%3|%4")
                                       .arg(QString::number(id))
                                       .arg(S("20260315"), S("20260316"), S("20260317"))
                                 : QString());
            for (const QString& table : DetailTables) {
                const int rows = Count(S("SELECT COUNT(*) FROM %1 WHERE FK_OTAPostMainId = %2").arg(table).arg(id));
                EXPECT_EQ(rows, table == QLatin1String(c.Table) ? 1 : 0) << table.toStdString();
            }
            const QString values = Rows(S("SELECT %1 FROM %2 WHERE FK_OTAPostMainId = %3").arg(S(c.Columns), S(c.Table)).arg(id));
            if (c.Values)
                EXPECT_EQ(values, S(c.Values));
            else
                EXPECT_EQ(values, S("1234|2|7|55|1|2026-03-12 10:30:00|2026-03-19 00:00:00"));
        }
}

TEST_F(TOTAPostLogTest, SummerHousePortalMessagesHaveDeltaRowsAndNoDetailRow)
{
    const std::pair<TOTASummerHousePortalAction, int> actions[] = {
        {TOTASummerHousePortalAction::OTAshaAccommodation, 93}, {TOTASummerHousePortalAction::OTAshaArrival, 95},
        {TOTASummerHousePortalAction::OTAshaAvailability, 97},  {TOTASummerHousePortalAction::OTAshaFacility, 99},
        {TOTASummerHousePortalAction::OTAshaPrice, 101},        {TOTASummerHousePortalAction::OTAshaService, 103}};
    const TOTADeltaList two = TwoRecords();
    for (const auto& [action, root] : actions) {
        const QString echo = S("SHP%1").arg(root);
        SCOPED_TRACE(echo.toStdString());
        const int id = Write(echo, &two, [action](TOTAPostLog& l) { return l.LogSummerHousePortal(action); });
        EXPECT_EQ(Main(echo), S("%1|%2|PLHOTEL|1").arg(id).arg(root));
        EXPECT_EQ(Rows(S("SELECT FK_OTAPostMainId, ProductNumber FROM OTAPostDelta WHERE FK_OTAPostMainId = %1 ORDER BY Id").arg(id)),
                  S("%1|11;%1|7").arg(id));
        for (const QString& table : DetailTables)
            EXPECT_EQ(Count(S("SELECT COUNT(*) FROM %1 WHERE FK_OTAPostMainId = %2").arg(table).arg(id)), 0) << table.toStdString();
    }
}

TEST_F(TOTAPostLogTest, AFailedDetailInsertRaisesAndTheCallersRollbackTakesTheEntry)
{
    // The detail row of the next main row is there already: its key is taken.
    const int next = Count(S("SELECT ISNULL(MAX(Id), 0) + 1 FROM OTAPostMain"));
    Execute(S("INSERT INTO OTAPostHotelInvCountNotif (FK_OTAPostMainId, SyncRequestId) VALUES (%1, 99)").arg(next));
    const TOTADeltaList two = TwoRecords();
    TDbState* state = TXState::Get(StateName, nullptr, true);
    TOTAPostLog log(state, S("PLHOTEL"), S("PLFAIL"), &two);
    EXPECT_ANY_THROW(log.LogInvCountNotif(1, 0, true, false, TOTAGroupAction::OTAgaCreate, false));
    // The main and delta rows were written before the failure, on the caller's state.
    EXPECT_EQ(log.MainIdentity(), next);
    TXState::Drop(state, false);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM OTAPostMain WHERE EchoToken = 'PLFAIL'")), 0);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM OTAPostDelta WHERE FK_OTAPostMainId = %1").arg(next)), 0);
    EXPECT_EQ(Rows(S("SELECT SyncRequestId FROM OTAPostHotelInvCountNotif WHERE FK_OTAPostMainId = %1").arg(next)), S("99"));
}

class TCustomerOTAActionTest : public TOTALogTest {
protected:
    static void InOwnState(const std::function<void(TDbState*)>& AWork)
    {
        TDbState* state = TXState::Get(S("TCustomerOTAActionTest"), nullptr, true);
        try {
            AWork(state);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
    }
    QString Actions(int AHotel) const
    {
        return Rows(S("SELECT FKRequestorId, FKCustomerId, ActionGroup, ActionType FROM CustomerOTAAction WHERE FKCustomerNumber = %1 "
                      "ORDER BY FKRequestorId, FKCustomerId, ActionGroup, ActionType")
                        .arg(AHotel));
    }
};

TEST_F(TCustomerOTAActionTest, AddChecksRemoveAndRemoveAllKeepToOneConfiguration)
{
    using enum TOtaActionType;
    const int hotel = 9901;
    InOwnState([&](TDbState* s) {
        TCustomerOTAActionFX::Add(s, hotel, 510, 77, OtaATInventory, 1);
        // Seen on the default state within the same transaction: no second row.
        TCustomerOTAActionFX::Add(s, hotel, 510, 77, OtaATInventory, 1);
        TCustomerOTAActionFX::Add(s, hotel, 510, 77, OtaATAvailability, 0);
        TCustomerOTAActionFX::Add(s, hotel, 510, 77, OtaATReservation, 8);
        // Another channel customer and another requestor of the same hotel.
        TCustomerOTAActionFX::Add(s, hotel, 510, 78, OtaATInventory, 1);
        TCustomerOTAActionFX::Add(s, hotel, 501, 77, OtaATInventory, 1);
    });
    EXPECT_EQ(Actions(hotel), S("501|77|2|1;510|77|0|8;510|77|2|1;510|77|3|0;510|78|2|1"));
    EXPECT_TRUE(TCustomerOTAActionFX::Exists(hotel, 510, 77, OtaATAvailability, 0));
    EXPECT_FALSE(TCustomerOTAActionFX::Exists(hotel, 510, 77, OtaATAvailability, 1));
    EXPECT_FALSE(TCustomerOTAActionFX::Exists(hotel, 510, 77, OtaATRate, 0));

    InOwnState([&](TDbState* s) {
        TCustomerOTAActionFX::Remove(s, hotel, 510, 77, OtaATAvailability, 0);
        // A missing row is no error.
        TCustomerOTAActionFX::Remove(s, hotel, 510, 77, OtaATAvailability, 0);
    });
    EXPECT_FALSE(TCustomerOTAActionFX::Exists(hotel, 510, 77, OtaATAvailability, 0));
    EXPECT_EQ(Actions(hotel), S("501|77|2|1;510|77|0|8;510|77|2|1;510|78|2|1"));

    InOwnState([&](TDbState* s) {
        TCustomerOTAActionFX::RemoveAll(s, hotel, 510, 77);
        TCustomerOTAActionFX::RemoveAll(s, hotel, 510, 79);
    });
    EXPECT_EQ(Actions(hotel), S("501|77|2|1;510|78|2|1"));
}

}   // namespace
