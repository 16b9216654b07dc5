// The inventory and status updates against the fake channel service, on the channel set-up of
// the demo's chain of three hotels: the channel manager's configuration of the second hotel
// sends inventory counts and availability and accepts the one-rate-level action of both
// groups. The cases read what the fake saw (its operations, delta lists and echo tokens), the
// post-log entries by plain SQL and the process log's lines.
#include "tests/Units/ota/VelkadoDirectTestSupport.h"

#include "tests/support/CaptureLog.h"

#include "Units/availability/RateLevelChannelFX.h"
#include "Units/data/BaseX.h"
#include "Units/ota/CustomerOTAActionFX.h"
#include "Units/ota/OTAInventoryUpdate.h"
#include "Units/ota/OTAStatusUpdate.h"
#include "Units/ota/OTAVelkadoDirectWSThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace directtest;

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// A guard against a thread that never ends, not a measure of time.
constexpr int EndsWaitMs = 300000;
// The action types of the update rule: one rate level, and two or more.
constexpr int ActionOneLevel = 1, ActionSeveralLevels = 0;

// One channel configuration as the action rows key it.
struct TChannel {
    QString Code;
    int Hotel = 0;
    int Requestor = 0;
    int Customer = 0;
};

// The two kinds of update, as a case needs them.
struct TKind {
    const char* What;
    std::function<std::unique_ptr<TOTADeltaUpdate>()> Make;
    QString Operation;     // the fake's operation
    QString DetailTable;   // the post log's detail table
    TOtaActionType Group;
};

const TKind Kinds[] = {
    {"inventory", [] { return std::make_unique<TOTAInventoryUpdate>(); }, S("OTA_HotelInvCountNotif"), S("OTAPostHotelInvCountNotif"),
     TOtaActionType::OtaATInventory},
    {"status", [] { return std::make_unique<TOTAStatusUpdate>(); }, S("OTA_HotelAvailNotif"), S("OTAPostHotelAvailNotif"),
     TOtaActionType::OtaATAvailability},
};

// A record of the days from AFrom to ATo of the test's month, the other fields set.
TOTADeltaRec Record(int AFrom, int ATo, int AProduct = 5)
{
    TOTADeltaRec rec;
    rec.FromDate = DateTimeFromQDate(QDate(2026, 5, AFrom)) + 0.5;   // the whole-day part counts
    rec.ToDate = DateTimeFromQDate(QDate(2026, 5, ATo));
    rec.ProductNumber = AProduct;
    rec.RatePlanName = S("Online rates");
    return rec;
}
TOTADeltaRec OneDay(const TOTADeltaRec& ARecord, int ADay)
{
    TOTADeltaRec rec = ARecord;
    rec.FromDate = DateTimeFromQDate(QDate(2026, 5, ADay));
    rec.ToDate = rec.FromDate;
    return rec;
}

class TOTAUpdatesTest : public TVelkadoDirectTest {
protected:
    // One request as the fake saw it.
    struct TSent {
        QString Operation;
        QString HotelCode;
        QString Deltas;
        QString EchoToken;
    };

    // The demo's chain of three hotels, whose second sends inventory counts.
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12, 12};
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        TVelkadoDirectTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every configuration talks to the fake.
        Execute(S("UPDATE CustomerOTA SET VelkadoDirectServiceURL = :Url"), TDbParams().Set(S("Url"), Base()));
        const TDbResultSet rs = Query(S("SELECT HotelCode, CustomerNumber, RequestorID, CustomerID FROM CustomerOTA "
                                        "WHERE HotelInvCountNotifSend = 1 AND InventoryAllocated = 1"));
        ASSERT_EQ(rs.RowCount(), 1);
        FDemoChannel = {rs.Value(0, 0).AsString(), int(rs.Value(0, 1).AsInteger()), int(rs.Value(0, 2).AsInteger()),
                        int(rs.Value(0, 3).AsInteger())};
        // The test's own configuration, of the booking engine (two rate levels), takes neither
        // kind until a case lets it.
        const TDbResultSet own = Query(S("SELECT CustomerNumber, RequestorID, CustomerID FROM CustomerOTA WHERE HotelCode = :C"),
                                       TDbParams().Set(S("C"), Code));
        ASSERT_EQ(own.RowCount(), 1);
        FOwnChannel = {Code, int(own.Value(0, 0).AsInteger()), int(own.Value(0, 1).AsInteger()), int(own.Value(0, 2).AsInteger())};
        TCustomerOTAFX::ClearSharedOTAKeys();
    }

    // The configuration sends both kinds, inventory allocated, per day or not.
    void Enable(const TChannel& AChannel, bool AOutboundPerDay) const
    {
        Execute(S("UPDATE CustomerOTA SET InventoryAllocated = 1, HotelInvCountNotifSend = 1, HotelAvailNotifSend = 1, "
                  "OutboundPerDay = %1 WHERE HotelCode = :C")
                    .arg(AOutboundPerDay ? 1 : 0),
                TDbParams().Set(S("C"), AChannel.Code));
        TCustomerOTAFX::ClearSharedOTAKeys();
    }
    static void AddAction(const TChannel& AChannel, TOtaActionType AGroup, int AType)
    {
        TDbState* state = TXState::Get(S("TOTAUpdatesTest"), nullptr, true);
        TCustomerOTAActionFX::Add(state, AChannel.Hotel, AChannel.Requestor, AChannel.Customer, AGroup, AType);
        TXState::Drop(state, true);
    }
    static void RemoveActions(const TChannel& AChannel)
    {
        TDbState* state = TXState::Get(S("TOTAUpdatesTest"), nullptr, true);
        TCustomerOTAActionFX::RemoveAll(state, AChannel.Hotel, AChannel.Requestor, AChannel.Customer);
        TXState::Drop(state, true);
    }

    QList<TSent> Sent() const
    {
        QList<TSent> sent;
        for (const QJsonObject& request : Requests()) {
            QDomDocument doc;
            const QDomElement operation = Operation(request, doc);
            TSent s{operation.localName(), {}, {}, {}};
            for (const auto& [name, text] : Elements(operation)) {
                if (name == QLatin1String("AHotelCode"))
                    s.HotelCode = text;
                else if (name == QLatin1String("ADeltas"))
                    s.Deltas = text;
                else if (name == QLatin1String("echoToken"))
                    s.EchoToken = text;
            }
            sent << s;
        }
        return sent;
    }
    // The post-log entries of the detail table: hotel code, echo token and the delta rows'
    // days, one entry a line, in order of writing.
    QStringList Entries(const QString& ADetailTable) const
    {
        const TDbResultSet rs = Query(S("SELECT m.Id, m.HotelCode, m.EchoToken FROM OTAPostMain m INNER JOIN %1 d ON "
                                        "d.FK_OTAPostMainId = m.Id ORDER BY m.Id")
                                          .arg(ADetailTable));
        QStringList entries;
        for (const auto& r : rs.Rows) {
            QStringList days;
            const TDbResultSet deltas =
                Query(S("SELECT CONVERT(VARCHAR(8), FromDate, 112), CONVERT(VARCHAR(8), ToDate, 112) FROM OTAPostDelta "
                        "WHERE FK_OTAPostMainId = %1 ORDER BY Id")
                          .arg(r.at(0).AsInteger()));
            // The days of the month, from "yyyymmdd".
            for (const auto& d : deltas.Rows)
                days << S("%1-%2").arg(d.at(0).AsString().mid(6).toInt()).arg(d.at(1).AsString().mid(6).toInt());
            entries << S("%1 %2 %3").arg(r.at(1).AsString(), r.at(2).AsString(), days.join(u','));
        }
        return entries;
    }

    TChannel FDemoChannel;
    TChannel FOwnChannel;
};

TEST_F(TOTAUpdatesTest, AnEmptyListIsTrueAndSendsNothing)
{
    Enable(FDemoChannel, true);
    for (const TKind& kind : Kinds) {
        SCOPED_TRACE(kind.What);
        std::unique_ptr<TOTADeltaUpdate> update = kind.Make();
        update->HotelCode = S("UNCHANGED");
        EXPECT_TRUE(update->PostOTASchema());
        // No channel was looked at.
        EXPECT_EQ(update->HotelCode, S("UNCHANGED"));
    }
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(Query(S("SELECT COUNT(*) FROM OTAPostMain")).Value(0, 0).AsInteger(), 0);
}

TEST_F(TOTAUpdatesTest, APerDayChannelGetsOneMessageADayEachWithItsEntryAndEchoToken)
{
    Enable(FDemoChannel, true);
    for (const TKind& kind : Kinds) {
        SCOPED_TRACE(kind.What);
        ForgetRequests();
        std::unique_ptr<TOTADeltaUpdate> update = kind.Make();
        const TOTADeltaRec rec = Record(3, 5);
        update->Add(rec);
        ASSERT_TRUE(update->PostOTASchema());
        EXPECT_EQ(update->HotelCode, FDemoChannel.Code);
        const QList<TSent> sent = Sent();
        ASSERT_EQ(sent.size(), 3);
        QSet<QString> tokens;
        QStringList expected;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(sent.at(i).Operation, kind.Operation);
            EXPECT_EQ(sent.at(i).HotelCode, FDemoChannel.Code);
            EXPECT_EQ(sent.at(i).Deltas, OTADeltaListToJson({OneDay(rec, 3 + i)}));
            tokens << sent.at(i).EchoToken;
            expected << S("%1 %2 %3-%3").arg(FDemoChannel.Code, sent.at(i).EchoToken).arg(3 + i);
        }
        EXPECT_EQ(tokens.size(), 3);
        EXPECT_FALSE(tokens.contains(QString()));
        EXPECT_EQ(Entries(kind.DetailTable), expected);
    }
}

TEST_F(TOTAUpdatesTest, ARecordAddedTwiceIsSentOnceAndDifferentOnesBothPerDay)
{
    Enable(FDemoChannel, true);
    TOTAInventoryUpdate update;
    const TOTADeltaRec a = Record(3, 4), b = Record(3, 3, 6);
    update.Add(a);
    update.Add(a);
    update.Add(b);
    ASSERT_EQ(update.DeltaPeriodSpecified().size(), 2);
    ASSERT_TRUE(update.PostOTASchema());
    QStringList deltas;
    for (const TSent& s : Sent())
        deltas << s.Deltas;
    EXPECT_EQ(deltas, QStringList({OTADeltaListToJson({OneDay(a, 3)}), OTADeltaListToJson({OneDay(a, 4)}),
                                   OTADeltaListToJson({OneDay(b, 3)})}));

    // Not per day: the whole list in one message, with its one entry.
    Enable(FDemoChannel, false);
    ForgetRequests();
    ASSERT_TRUE(update.PostOTASchema());
    const QList<TSent> sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).Deltas, OTADeltaListToJson({a, b}));
    EXPECT_EQ(Entries(S("OTAPostHotelInvCountNotif")).last(), S("%1 %2 3-4,3-3").arg(FDemoChannel.Code, sent.at(0).EchoToken));
}

TEST_F(TOTAUpdatesTest, TheActionRowsThatLetARequestorBeUpdatedDependOnItsRateLevels)
{
    // The demo's requestors: the channel manager sells one rate level, the booking engine two
    // (on one of its two channels); a third requestor's channel sells none.
    Execute(S("INSERT INTO OTARequestor (RequestorID, ID, CompanyName) VALUES (777, 'NOLEVELS', 'No levels')"));
    Execute(S("INSERT INTO RateLevelChannel (RateLevelChannelId, Name, FK_OTARequestorId, ChannelType) VALUES (777, 'Empty', 777, 0)"));
    ASSERT_EQ(TRateLevelChannelFX::NumberOfLevels(FDemoChannel.Requestor), 1);
    ASSERT_EQ(TRateLevelChannelFX::NumberOfLevels(FOwnChannel.Requestor), 2);
    ASSERT_EQ(TRateLevelChannelFX::NumberOfLevels(777), 0);
    struct TCase {
        const char* What;
        QList<int> Actions;
        int Levels;
        bool Updated;
    };
    const TCase cases[] = {
        {"one level, action 1", {1}, 1, true},          {"one level, action 0 only", {0}, 1, false},
        {"two levels, action 0", {0}, 2, true},         {"two levels, action 1 only", {1}, 2, false},
        {"five levels, actions 0 and 1", {0, 1}, 5, true}, {"no levels, actions 0 and 1", {0, 1}, 0, false},
        {"one level, no actions", {}, 1, false},        {"one level, actions above 7 only", {8, 9}, 1, false},
    };
    const TChannel probe{S("PROBE"), 9901, 601, 602};
    for (const TKind& kind : Kinds)
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(kind.What) + ", " + c.What);
            RemoveActions(probe);
            for (const int type : c.Actions)
                AddAction(probe, kind.Group, type);
            // The other group's rows never count.
            const TOtaActionType other =
                kind.Group == TOtaActionType::OtaATInventory ? TOtaActionType::OtaATAvailability : TOtaActionType::OtaATInventory;
            AddAction(probe, other, ActionOneLevel);
            AddAction(probe, other, ActionSeveralLevels);
            const bool answer = kind.Group == TOtaActionType::OtaATInventory
                                    ? TOTAInventoryUpdate::HasUpdateAction(probe.Hotel, probe.Requestor, probe.Customer, c.Levels)
                                    : TOTAStatusUpdate::HasUpdateAction(probe.Hotel, probe.Requestor, probe.Customer, c.Levels);
            EXPECT_EQ(answer, c.Updated);
        }

    // End to end: the channel manager (one level) with action 0 only, the booking engine (two)
    // with action 1 only, and a configuration of the requestor without levels with both: none
    // is sent to; the demo's action 1 of the channel manager and action 0 of the booking
    // engine make both receive it.
    Enable(FDemoChannel, false);
    Enable(FOwnChannel, false);
    Execute(S("UPDATE CustomerOTA SET RequestorID = 777 WHERE HotelCode = :C"), TDbParams().Set(S("C"), OtherCode));
    const TDbResultSet other = Query(S("SELECT CustomerNumber, CustomerID FROM CustomerOTA WHERE HotelCode = :C"),
                                     TDbParams().Set(S("C"), OtherCode));
    const TChannel noLevels{OtherCode, int(other.Value(0, 0).AsInteger()), 777, int(other.Value(0, 1).AsInteger())};
    Enable(noLevels, false);
    RemoveActions(FDemoChannel);
    AddAction(FDemoChannel, TOtaActionType::OtaATInventory, ActionSeveralLevels);
    AddAction(FOwnChannel, TOtaActionType::OtaATInventory, ActionOneLevel);
    AddAction(noLevels, TOtaActionType::OtaATInventory, ActionOneLevel);
    AddAction(noLevels, TOtaActionType::OtaATInventory, ActionSeveralLevels);
    TOTAInventoryUpdate update;
    update.Add(Record(3, 3));
    ASSERT_TRUE(update.PostOTASchema());
    EXPECT_TRUE(Sent().isEmpty());

    AddAction(FDemoChannel, TOtaActionType::OtaATInventory, ActionOneLevel);
    AddAction(FOwnChannel, TOtaActionType::OtaATInventory, ActionSeveralLevels);
    // A new update: the first one's hotel code is now the last channel's.
    TOTAInventoryUpdate again;
    again.Add(Record(3, 3));
    ASSERT_TRUE(again.PostOTASchema());
    QStringList codes;
    for (const TSent& s : Sent())
        codes << s.HotelCode;
    codes.sort();
    EXPECT_EQ(codes, QStringList({FDemoChannel.Code, Code}));
}

TEST_F(TOTAUpdatesTest, AfterTheFirstRefusalNothingMoreIsSentAndTheResultIsFalse)
{
    Enable(FDemoChannel, true);
    Enable(FOwnChannel, true);
    AddAction(FOwnChannel, TOtaActionType::OtaATInventory, ActionSeveralLevels);
    AddAction(FOwnChannel, TOtaActionType::OtaATAvailability, ActionSeveralLevels);
    AnswerAll({{S("result"), S("refused")}});
    for (const TKind& kind : Kinds) {
        SCOPED_TRACE(kind.What);
        ForgetRequests();
        std::unique_ptr<TOTADeltaUpdate> update = kind.Make();
        update->Add(Record(3, 5));
        update->Add(Record(8, 8));
        EXPECT_FALSE(update->PostOTASchema());
        // Two channels of four days each: only the first message went out, and its entry stays.
        const QList<TSent> sent = Sent();
        ASSERT_EQ(sent.size(), 1);
        const QStringList entries = Entries(kind.DetailTable);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.at(0), S("%1 %2 3-3").arg(sent.at(0).HotelCode, sent.at(0).EchoToken));
    }
}

TEST_F(TOTAUpdatesTest, AGateThatIsOffInTheClientsConfigurationCountsAsSuccess)
{
    // The keys the client reads were taken while the flags were off; the select finds the
    // channel on the table as it is now.
    Execute(S("UPDATE CustomerOTA SET HotelInvCountNotifSend = 0, HotelAvailNotifSend = 0 WHERE HotelCode = :C"),
            TDbParams().Set(S("C"), FDemoChannel.Code));
    TCustomerOTAFX::ClearSharedOTAKeys();
    ASSERT_FALSE(TCustomerOTAFX::SharedOTAKeys(FDemoChannel.Code).HotelInvCountNotifSend);
    Execute(S("UPDATE CustomerOTA SET HotelInvCountNotifSend = 1, HotelAvailNotifSend = 1, OutboundPerDay = 1 WHERE HotelCode = :C"),
            TDbParams().Set(S("C"), FDemoChannel.Code));
    AnswerAll({{S("result"), S("refused")}});
    for (const TKind& kind : Kinds) {
        SCOPED_TRACE(kind.What);
        std::unique_ptr<TOTADeltaUpdate> update = kind.Make();
        update->Add(Record(3, 4));
        EXPECT_TRUE(update->PostOTASchema());
        // Nothing went out, and each day still has its entry.
        EXPECT_TRUE(Requests().isEmpty());
        EXPECT_EQ(Entries(kind.DetailTable).size(), 2);
    }
}

TEST_F(TOTAUpdatesTest, TheLogLinesTellTheSendsTheRefusalsAndTheExceptions)
{
    Enable(FDemoChannel, false);
    TLogScope scope;
    const QString code = FDemoChannel.Code;
    struct TCase {
        const char* What;
        QJsonObject Answer;
        bool Result;
        bool Sent;          // "… is sent" follows
        const char* Error;  // the error line, or none
    };
    const TCase cases[] = {
        {"accepted", {{S("result"), S("")}}, true, true, nullptr},
        {"refused", {{S("result"), S("refused")}}, false, true, nullptr},
        {"fault", {{S("fault"), S("Service down")}}, false, false, "Service down"},
    };
    const QString subjects[] = {S("Inventory"), S("Status")};
    const QString errors[] = {S("Error sending inventory. Exception: "), S("Error sending status. Exception: ")};
    for (int k = 0; k < 2; ++k)
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(Kinds[k].What) + " " + c.What);
            AnswerAll(c.Answer);
            scope.Log.Entries.clear();
            std::unique_ptr<TOTADeltaUpdate> update = Kinds[k].Make();
            update->Add(Record(3, 3));
            EXPECT_EQ(update->PostOTASchema(), c.Result);
            QStringList lines;
            for (const TCaptureLog::TEntry& e : scope.Log.Entries)
                lines << S("%1 %2").arg(int(e.Type)).arg(e.Text.trimmed());
            QStringList expected{S("%1 Going to send %2 via TOTAVelkadoDirectWS.%3. HotelCode=%4")
                                     .arg(int(TLogEntryType::letDebug))
                                     .arg(subjects[k], Kinds[k].Operation, code)};
            if (c.Sent)
                expected << S("%1 %2 is sent").arg(int(TLogEntryType::letDebug)).arg(subjects[k]);
            if (c.Error) {
                ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
                EXPECT_TRUE(lines.at(1).startsWith(S("%1 %2").arg(int(TLogEntryType::letError)).arg(errors[k])))
                    << lines.at(1).toStdString();
                EXPECT_TRUE(lines.at(1).contains(S(c.Error))) << lines.at(1).toStdString();
                lines.removeLast();
            }
            EXPECT_EQ(lines, expected);
        }
}

TEST_F(TOTAUpdatesTest, AsynchronousPostsAreTrueAtOnceAndTheThreadsReachTheService)
{
    SetGlobal(TSetting::hsDirectServiceAsynchronous, S("1"));
    ASSERT_TRUE(TOTAVelkadoDirectHelper::GetSendAsynchronous());
    Enable(FDemoChannel, true);
    // Every call refused: the worker threads' failures never reach the result.
    AnswerAll({{S("result"), S("refused")}});
    int ended = 0;
    bool endedElsewhere = false;
    TLogScope scope;
    TOTAInventoryUpdate inventory;
    inventory.OnThreadTerminate = [&](TObject* ASender) {
        ++ended;
        if (QThread::currentThread() != QCoreApplication::instance()->thread() || !dynamic_cast<TOTAVelkadoDirectWSThread*>(ASender))
            endedElsewhere = true;
    };
    inventory.Add(Record(3, 5));
    EXPECT_TRUE(inventory.PostOTASchema());
    // The entries are committed before any thread's end is handled.
    const QStringList entries = Entries(S("OTAPostHotelInvCountNotif"));
    EXPECT_EQ(entries.size(), 3);
    TOTAStatusUpdate status;
    status.Add(Record(3, 4));
    EXPECT_TRUE(status.PostOTASchema());
    EXPECT_EQ(Entries(S("OTAPostHotelAvailNotif")).size(), 2);
    EXPECT_TRUE(scope.Log.Contains(S("Going to send Inventory via TOTAVelkadoDirectWSThread.OTA_HotelInvCountNotif. HotelCode=") +
                                   FDemoChannel.Code));
    EXPECT_TRUE(scope.Log.Contains(S("Going to send Status via TOTAVelkadoDirectWSThread.OTA_HotelAvailNotif. HotelCode=") +
                                   FDemoChannel.Code));

    // Once per inventory thread; the status threads have no end notification.
    const QDeadlineTimer deadline(EndsWaitMs);
    while (ended < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ended, 3);
    EXPECT_FALSE(endedElsewhere);
    while (Requests().size() < 5 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QList<TSent> sent = Sent();
    ASSERT_EQ(sent.size(), 5);
    // Each request carries the echo token of an entry that was written for it.
    QStringList written = entries;
    written << Entries(S("OTAPostHotelAvailNotif"));
    int inventoryCalls = 0;
    for (const TSent& s : sent) {
        inventoryCalls += s.Operation == QLatin1String("OTA_HotelInvCountNotif") ? 1 : 0;
        const bool found = std::any_of(written.begin(), written.end(), [&](const QString& AEntry) {
            return AEntry.startsWith(S("%1 %2 ").arg(FDemoChannel.Code, s.EchoToken));
        });
        EXPECT_TRUE(found) << s.EchoToken.toStdString();
    }
    EXPECT_EQ(inventoryCalls, 3);
    // The status threads have no end notification: their answers are in, and their ends are
    // handled before the fixture goes.
    const QDeadlineTimer grace(1000);
    while (!grace.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}   // namespace

namespace {

TEST_F(TOTAUpdatesTest, APostInsideTheCallersTransactionGoesWithItsRollback)
{
    Enable(FDemoChannel, false);
    TDbState* caller = TXState::Get(S("TOTAUpdatesTest.Caller"), nullptr, true);
    TOTAInventoryUpdate update;
    update.Add(Record(3, 3));
    bool posted = false;
    try {
        posted = update.PostOTASchema();
    } catch (...) {
        TXState::Drop(caller, false);
        throw;
    }
    TXState::Drop(caller, false);
    EXPECT_TRUE(posted);
    // The message went out; its entry went with the caller's rollback.
    EXPECT_EQ(Sent().size(), 1);
    EXPECT_TRUE(Entries(S("OTAPostHotelInvCountNotif")).isEmpty());
}

}   // namespace
