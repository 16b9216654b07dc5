// The room-type restriction manager on the demo's chain of three hotels: setting a
// restriction for a requestor or a channel (the rows each link gets, and the inventory and
// status posts that reach the fake channel service with their post-log entries), the
// set-up cross-tab against plain SQL, the stay's allocation without sold-out days, and the
// update log that fills in the free rooms of new restriction rows, directly and on its thread.
#include "tests/Units/ota/VelkadoDirectTestSupport.h"

#include "tests/support/CaptureLog.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/ota/CustomerOTAActionFX.h"
#include "Units/ota/RateLevelRestrictionUpdateLogThread.h"
#include "Units/ota/RateLevelRoomTypeRestrictionXTabMX.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace directtest;

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// The demo's channel set-up: the online rate level on the first hotel's room types, sold by
// the booking channel (which offers the allocation, an exclusive close and a minimum stay)
// and by the channel manager's channel (an exclusive close and a closed-to-arrival) of
// requestor 510.
constexpr int OnlineLevel = 21;
constexpr int BookingChannel = 21, ManagerChannel = 22;
constexpr int ManagerRequestor = 510;
constexpr int Allocation = 21, Closed = 22, MinimumStay = 23, NoArrival = 24;
// A guard against a thread that never ends, not a measure of time.
constexpr int EndsWaitMs = 300000;
// The columns of the cross-tab before the days', by mode, and of one day.
constexpr int FixedColumns = 9, RateFixedColumns = 11;
constexpr int RestrictionDayColumns = 9, RateDayColumns = 5;

class TRestrictionManagerTest : public TVelkadoDirectTest {
protected:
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
        Execute(S("UPDATE CustomerOTA SET VelkadoDirectServiceURL = :Url"), TDbParams().Set(S("Url"), Base()));
        const TDbResultSet rs = Query(S("SELECT HotelCode FROM CustomerOTA WHERE HotelInvCountNotifSend = 1 AND InventoryAllocated = 1"));
        ASSERT_EQ(rs.RowCount(), 1);
        FDemoCode = rs.Value(0, 0).AsString();
        TCustomerOTAFX::ClearSharedOTAKeys();
        FToday = QDateFromDateTime(THotelSetupTX::SystemDateGet());
        const TDbResultSet links =
            Query(S("SELECT Id FROM RateLevelRoomTypeXtab WHERE FKRateLevelId = %1 ORDER BY Id").arg(OnlineLevel));
        for (const auto& r : links.Rows)
            FLinks << int(r.at(0).AsInteger());
        ASSERT_GE(FLinks.size(), 2);
    }

    static TDateTime Day(const QDate& ADay) { return DateTimeFromQDate(ADay); }

    // The restrictions of the link on the day, as "restriction/length/allocation" by id, by
    // plain SQL ("-" for an empty value).
    QString Held(int ALink, const QDate& ADay) const
    {
        const TDbResultSet rs =
            Query(S("SELECT FKRateLevelRestrictionId, RestrictionLength, RoomsAllocated FROM RateLevelRoomTypeRestrictionXtab "
                    "WHERE FKRateLevelRoomTypeXTabId = %1 AND DateStamp >= :First AND DateStamp < :End ORDER BY 1")
                      .arg(ALink),
                  TDbParams().Set(S("First"), Day(ADay)).Set(S("End"), Day(ADay.addDays(1))));
        QStringList held;
        for (const auto& r : rs.Rows) {
            QStringList values;
            for (const TDbValue& v : r)
                values << (v.IsNull() ? S("-") : v.AsString());
            held << values.join(u'/');
        }
        return held.join(u',');
    }
    int Count(const QString& ASQL) const { return int(Query(ASQL).Value(0, 0).AsInteger()); }

    // The operations the fake saw, in order, and their deltas.
    QStringList Operations() const
    {
        QStringList operations;
        for (const QJsonObject& request : Requests()) {
            QDomDocument doc;
            const QDomElement operation = Operation(request, doc);
            QString deltas;
            for (const auto& [name, text] : Elements(operation))
                if (name == QLatin1String("ADeltas"))
                    deltas = text;
            operations << operation.localName() + u' ' + deltas;
        }
        return operations;
    }
    // The post-log entries of the detail table: hotel code and the delta rows' days.
    QStringList Entries(const QString& ADetailTable) const
    {
        const TDbResultSet rs = Query(S("SELECT m.Id, m.HotelCode FROM OTAPostMain m INNER JOIN %1 d ON d.FK_OTAPostMainId = m.Id "
                                        "ORDER BY m.Id")
                                          .arg(ADetailTable));
        QStringList entries;
        for (const auto& r : rs.Rows) {
            const TDbResultSet deltas = Query(S("SELECT CONVERT(VARCHAR(8), FromDate, 112), CONVERT(VARCHAR(8), ToDate, 112) "
                                                "FROM OTAPostDelta WHERE FK_OTAPostMainId = %1 ORDER BY Id")
                                                  .arg(r.at(0).AsInteger()));
            QStringList days;
            for (const auto& d : deltas.Rows)
                days << d.at(0).AsString() + u'-' + d.at(1).AsString();
            entries << r.at(1).AsString() + u' ' + days.join(u',');
        }
        return entries;
    }
    // The day's delta as the manager sends it.
    QString DeltaJson(const QDate& ADay) const
    {
        TOTADeltaRec rec;
        rec.FromDate = Day(ADay);
        rec.ToDate = Day(ADay);
        return OTADeltaListToJson({rec});
    }

    // ASetRestriction in a transaction of the test's, committed or rolled back.
    bool InTransaction(const std::function<bool(TDbState*)>& ABody, bool ACommit = true)
    {
        TDbState* state = TXState::Get(S("TRestrictionManagerTest"), nullptr, true);
        bool result = false;
        try {
            result = ABody(state);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, ACommit);
        return result;
    }

    QString FDemoCode;
    QDate FToday;
    QList<int> FLinks;
};

TEST_F(TRestrictionManagerTest, ARequestorsCloseIsWrittenForEveryLinkAndPostedAsInventoryThenStatus)
{
    const QDate day = FToday.addDays(3);
    ASSERT_EQ(Held(FLinks.at(0), day).count(u','), 0);
    const bool posted = InTransaction([&](TDbState* AState) {
        return TRateLevelRoomTypeRestrictionXTabMX::SetRestriction(AState, Day(day) + 0.75, ManagerRequestor,
                                                                   TRLRestriction::rlrClose, 0, false, false);
    });
    EXPECT_TRUE(posted);
    // The close is exclusive on the channel manager's channel: it replaces the allocation.
    for (const int link : FLinks)
        EXPECT_EQ(Held(link, day), S("%1/0/-").arg(Closed)) << link;
    // The other days keep theirs.
    EXPECT_EQ(Held(FLinks.at(0), day.addDays(1)).section(u'/', 0, 0), QString::number(Allocation));
    // One message of each kind for the one channel that takes them, the inventory first, and
    // one entry each naming the day.
    EXPECT_EQ(Operations(), QStringList({S("OTA_HotelInvCountNotif ") + DeltaJson(day), S("OTA_HotelAvailNotif ") + DeltaJson(day)}));
    const QString entry = FDemoCode + u' ' + day.toString(S("yyyyMMdd")) + u'-' + day.toString(S("yyyyMMdd"));
    EXPECT_EQ(Entries(S("OTAPostHotelInvCountNotif")), QStringList({entry}));
    EXPECT_EQ(Entries(S("OTAPostHotelAvailNotif")), QStringList({entry}));
}

TEST_F(TRestrictionManagerTest, ARefusedInventoryPostIsFalseSkipsTheStatusAndLeavesTheRowsToTheCaller)
{
    AnswerAll({{S("result"), S("refused")}});
    const QDate day = FToday.addDays(4);
    const QString before = Held(FLinks.at(0), day);
    QString during;
    const bool posted = InTransaction(
        [&](TDbState* AState) {
            const bool result = TRateLevelRoomTypeRestrictionXTabMX::SetRestriction(AState, Day(day), ManagerRequestor,
                                                                                    TRLRestriction::rlrClose, 0, false, false);
            // Read on the caller's connection: another one does not see the open transaction.
            TRateLevelRoomTypeRestrictionXTabFX::Exists(FLinks.at(0), Closed, Day(day), during);
            return result;
        },
        false);
    EXPECT_FALSE(posted);
    EXPECT_EQ(during, QString::number(Closed));
    EXPECT_EQ(Held(FLinks.at(0), day), before);
    const QStringList operations = Operations();
    ASSERT_EQ(operations.size(), 1);
    EXPECT_TRUE(operations.at(0).startsWith(S("OTA_HotelInvCountNotif "))) << operations.at(0).toStdString();
}

TEST_F(TRestrictionManagerTest, CallsThatChangeNothing)
{
    const QDate day = FToday.addDays(5);
    const int rows = Count(S("SELECT COUNT(*) FROM RateLevelRoomTypeRestrictionXtab"));
    const QString held = Held(FLinks.at(0), day);
    struct TCase {
        const char* What;
        bool ForChannel;
        int Id;
        TRLRestriction Restriction;
        int Length;
        bool Result;
    };
    const TCase cases[] = {
        {"requestor 0", false, 0, TRLRestriction::rlrClose, 0, true},
        {"requestor -1", false, -1, TRLRestriction::rlrClose, 0, true},
        {"channel 0", true, 0, TRLRestriction::rlrClose, 0, true},
        {"minimum stay without a length", false, ManagerRequestor, TRLRestriction::rlrMLOS, 0, false},
        {"maximum stay without a length", true, ManagerChannel, TRLRestriction::rlrMaxLOS, 0, false},
        {"soft close with a negative length", true, ManagerChannel, TRLRestriction::rlrSoftClose, -2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const bool result = InTransaction([&](TDbState* AState) {
            return c.ForChannel ? TRateLevelRoomTypeRestrictionXTabMX::SetRestrictionForChannel(AState, Day(day), c.Id, c.Restriction,
                                                                                               c.Length, false, false)
                                : TRateLevelRoomTypeRestrictionXTabMX::SetRestriction(AState, Day(day), c.Id, c.Restriction,
                                                                                     c.Length, false, false);
        });
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(Count(S("SELECT COUNT(*) FROM RateLevelRoomTypeRestrictionXtab")), rows);
        EXPECT_EQ(Held(FLinks.at(0), day), held);
        EXPECT_TRUE(Requests().isEmpty());
        EXPECT_EQ(Count(S("SELECT COUNT(*) FROM OTAPostMain")), 0);
    }
}

TEST_F(TRestrictionManagerTest, AKindTheChannelDoesNotOfferIsWrittenAsRestrictionZeroBesideTheOthers)
{
    const QDate day = FToday.addDays(6);
    const QString before = Held(FLinks.at(0), day);
    ASSERT_TRUE(before.startsWith(QString::number(Allocation) + u'/'));
    // The channel manager offers no minimum stay.
    EXPECT_TRUE(InTransaction([&](TDbState* AState) {
        return TRateLevelRoomTypeRestrictionXTabMX::SetRestrictionForChannel(AState, Day(day), ManagerChannel,
                                                                             TRLRestriction::rlrMLOS, 2, false, true);
    }));
    for (const int link : FLinks) {
        SCOPED_TRACE(link);
        // Not exclusive: the allocation stays beside it.
        EXPECT_EQ(Held(link, day).section(u',', 0, 0), S("0/2/-"));
        EXPECT_EQ(Count(S("SELECT COUNT(*) FROM RateLevelRoomTypeRestrictionXtab WHERE FKRateLevelRoomTypeXTabId = %1 AND "
                          "FKRateLevelRestrictionId = 0 AND DoNotLog = 1")
                            .arg(link)),
                  1);
    }
    EXPECT_EQ(Held(FLinks.at(0), day).section(u',', 1), before);
}

TEST_F(TRestrictionManagerTest, SettingEarlierRestoresEachLinksLatestHistoryOfTheDay)
{
    const QDate day = FToday.addDays(7);
    const QDateTime morning(day, QTime(9, 0));
    // The first link's history of the day: a minimum stay, later a closed-to-arrival of two
    // nights; another day's later entry does not count. The second link has none.
    const auto history = [&](int ARestriction, int ALength, const QDateTime& ADay, const QDateTime& AUpdated) {
        Insert(S("RateLevelRoomTypeRestrictionXTab_Hist"),
               {{S("DateStamp"), DateTimeFromQDateTime(ADay)}, {S("FKRateLevelRestrictionId"), ARestriction},
                {S("FKRateLevelRoomTypeXTabId"), FLinks.at(0)}, {S("RestrictionLength"), ALength},
                {S("UpdDateTime"), DateTimeFromQDateTime(AUpdated)}});
    };
    history(MinimumStay, 3, morning, morning.addSecs(60));
    history(NoArrival, 2, morning, morning.addSecs(3600));
    history(Closed, 0, morning.addDays(1), morning.addSecs(7200));
    const QString allocation = Held(FLinks.at(0), day);
    EXPECT_TRUE(InTransaction([&](TDbState* AState) {
        return TRateLevelRoomTypeRestrictionXTabMX::SetRestrictionForChannel(AState, Day(day), ManagerChannel,
                                                                             TRLRestriction::rlrClose, 0, true, false);
    }));
    // The closed-to-arrival is not exclusive on the channel: the allocation stays beside it.
    EXPECT_EQ(Held(FLinks.at(0), day), allocation + S(",%1/2/-").arg(NoArrival));
    // Without history the requested kind, exclusive.
    EXPECT_EQ(Held(FLinks.at(1), day), S("%1/0/-").arg(Closed));
}

TEST_F(TRestrictionManagerTest, TheCrossTabHasAColumnGroupPerDayFilledFromTheRows)
{
    TDbState* state = TXState::GetDefaultState();
    TRateLevelRoomTypeRestrictionXTabMX manager;
    EXPECT_EQ(manager.GetMasterDataset(), nullptr);
    EXPECT_FALSE(manager.Modified());
    const QDate first = FToday.addDays(1), last = FToday.addDays(3);
    struct TCase {
        const char* What;
        bool Rate;
        QDate From, To;
        int Columns;
    };
    const TCase cases[] = {
        {"restrictions, three days", false, first, last, FixedColumns + 3 * RestrictionDayColumns},
        {"rates, three days", true, first, last, RateFixedColumns + 3 * RateDayColumns},
        {"restrictions, reversed", false, last, first, FixedColumns},
        {"rates, reversed", true, last, first, RateFixedColumns},
        {"restrictions, one day", false, first, first, FixedColumns + RestrictionDayColumns},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(manager.RefreshData(state, c.Rate, BookingChannel, true, Day(c.From) + 0.5, Day(c.To) + 0.25, false, false, false));
        TBasicClient* cl = manager.GetMasterDataset();
        ASSERT_NE(cl, nullptr);
        EXPECT_EQ(cl->FieldCount(), c.Columns);
        if (c.From <= c.To) {
            // The last day's group ends the columns, named with the day's serial number.
            const qint64 serial = qint64(Day(c.To).Value());
            EXPECT_EQ(cl->Fields(cl->FieldCount() - 1)->FieldName(),
                      (c.Rate ? S("Modified") : S("ModifiedAllocatedTec")) + QString::number(serial));
            EXPECT_FALSE(cl->IsEmpty());
        } else {
            EXPECT_TRUE(cl->IsEmpty());
        }
    }

    // A second restriction on the first link's first day, of a higher priority than the
    // allocation: its values are the day's; the row keeps the restriction of its first row.
    InTransaction([&](TDbState* AState) {
        QString before;
        TRateLevelRoomTypeRestrictionXTabFX::Add(AState, FLinks.at(0), MinimumStay, Day(first), 4, -1, true, false, before, false);
        return true;
    });
    ASSERT_TRUE(manager.RefreshData(state, false, BookingChannel, true, Day(first), Day(last), false, false, false));
    TBasicClient& cl = *manager.GetMasterDataset();
    const TDbResultSet links = Query(S("SELECT DISTINCT x.FKRateLevelRoomTypeXTabId FROM RateLevelRoomTypeRestrictionXtab x "
                                       "INNER JOIN RateLevelRoomTypeXtab l ON l.Id = x.FKRateLevelRoomTypeXTabId "
                                       "WHERE l.FKRateLevelId IN (SELECT FKRateLevelId FROM RateLevelChannelRateLevelXTab "
                                       "WHERE FKRateLevelChannelId = %1) AND x.DateStamp >= :First AND x.DateStamp < :End "
                                       "AND x.FKRateLevelRestrictionId IN (SELECT FKRateLevelRestrictionId FROM "
                                       "RateLevelRestrictionRateChannelXtab WHERE FKRateLevelChannelId = %1)")
                                         .arg(BookingChannel),
                                     TDbParams().Set(S("First"), Day(first)).Set(S("End"), Day(last.addDays(1))));
    EXPECT_EQ(cl.RecordCount(), links.RowCount());
    const auto column = [&](const char* AName, const QDate& ADay) {
        return cl.FieldByName(TRateLevelRoomTypeRestrictionXTabMX::DayColumn(S(AName), Day(ADay)));
    };
    for (const int link : FLinks) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(cl.Locate(S("FKRateLevelRoomTypeXTabId"), Variant(link)));
        EXPECT_EQ(cl.FieldByName(S("RateLevelId"))->AsInteger(), OnlineLevel);
        EXPECT_EQ(cl.FieldByName(S("LevelName"))->AsString(), S("Online rates"));
        EXPECT_EQ(cl.FieldByName(S("FKRateLevelRestrictionId"))->AsInteger(), Allocation);
        EXPECT_EQ(cl.FieldByName(S("RoomTypeNumber"))->AsInteger(),
                  Count(S("SELECT FKRoomTypeNumber FROM RateLevelRoomTypeXtab WHERE Id = %1").arg(link)));
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            SCOPED_TRACE(d.toString().toStdString());
            const bool overridden = link == FLinks.at(0) && d == first;
            const TDbResultSet row = Query(S("SELECT ISNULL(RoomsAllocated, 0), ISNULL(RestrictionLength, 0) FROM "
                                             "RateLevelRoomTypeRestrictionXtab WHERE FKRateLevelRoomTypeXTabId = %1 AND "
                                             "FKRateLevelRestrictionId = %2 AND DateStamp >= :First AND DateStamp < :End")
                                               .arg(link)
                                               .arg(overridden ? MinimumStay : Allocation),
                                           TDbParams().Set(S("First"), Day(d)).Set(S("End"), Day(d.addDays(1))));
            ASSERT_EQ(row.RowCount(), 1);
            EXPECT_EQ(column("RoomsAllocated", d)->AsInteger(), row.Value(0, 0).AsInteger());
            EXPECT_EQ(column("RestrictionLength", d)->AsInteger(), row.Value(0, 1).AsInteger());
            EXPECT_EQ(column("RestrictionId", d)->AsInteger(), overridden ? MinimumStay : Allocation);
            EXPECT_EQ(DateOf(column("DateStamp", d)->AsDateTime()), Day(d));
            for (const char* flag : {"ModifiedRestriction", "ModifiedAllocated", "ModifiedRestrictionTec", "ModifiedAllocatedTec"}) {
                EXPECT_FALSE(column(flag, d)->IsNull()) << flag;
                EXPECT_FALSE(column(flag, d)->AsBoolean()) << flag;
            }
        }
    }
    EXPECT_FALSE(manager.Modified());
    EXPECT_TRUE(manager.ValidateData());
    EXPECT_EQ(manager.GetDetailDataset(), nullptr);
}

TEST_F(TRestrictionManagerTest, EachCellIsItsLinksLastRowOfTheDayInAPastTheCurrentAndAComingPeriod)
{
    // Rows written through the data class: an allocation on every day of each period with
    // rooms and length by day, a minimum stay beside it on some days of the first link (after
    // the allocation in the channel's order), and a close on one day of the second link alone.
    struct TPeriod {
        const char* What;
        QDate From, To;
    };
    const TPeriod periods[] = {
        {"past", FToday.addDays(-40), FToday.addDays(-34)},
        {"current", FToday.addDays(-2), FToday.addDays(3)},
        {"coming", FToday.addDays(50), FToday.addDays(58)},
    };
    InTransaction([&](TDbState* AState) {
        for (const TPeriod& p : periods)
            for (QDate d = p.From; d <= p.To; d = d.addDays(1)) {
                const int n = int(p.From.daysTo(d));
                QString before;
                for (const int link : FLinks)
                    TRateLevelRoomTypeRestrictionXTabFX::Add(AState, link, Allocation, Day(d), n % 3 + 1, n % 5 + 2, true, false,
                                                             before, false);
                if (n % 2 == 0)
                    TRateLevelRoomTypeRestrictionXTabFX::Add(AState, FLinks.at(0), MinimumStay, Day(d), 4, -1, true, false, before,
                                                             false);
                if (n == 3)
                    TRateLevelRoomTypeRestrictionXTabFX::Add(AState, FLinks.at(1), Closed, Day(d), -1, -1, true, false, before, false);
            }
        return true;
    });
    TRateLevelRoomTypeRestrictionXTabMX manager;
    for (const TPeriod& p : periods) {
        SCOPED_TRACE(p.What);
        ASSERT_TRUE(manager.RefreshData(TXState::GetDefaultState(), false, BookingChannel, true, Day(p.From), Day(p.To), false, false,
                                        false));
        TBasicClient& cl = *manager.GetMasterDataset();
        // The channel's rows of the period in the set-up's order, by plain SQL: a cell holds
        // the last row of its link and day, a link's row the restriction of its first.
        const TDbResultSet rows = Query(
            S("SELECT x.FKRateLevelRoomTypeXTabId, x.DateStamp, ISNULL(x.RoomsAllocated, 0), ISNULL(x.RestrictionLength, 0), "
              "x.FKRateLevelRestrictionId FROM RateLevelRoomTypeRestrictionXtab x "
              "INNER JOIN RateLevelRoomTypeXtab l ON l.Id = x.FKRateLevelRoomTypeXTabId "
              "INNER JOIN RateLevelChannelRateLevelXTab c ON c.FKRateLevelId = l.FKRateLevelId AND c.FKRateLevelChannelId = %1 "
              "LEFT JOIN RoomTypes rt ON rt.RoomTypeNumber = l.FKRoomTypeNumber "
              "INNER JOIN RateLevelRestrictionRateChannelXtab o ON o.FKRateLevelChannelId = %1 "
              "AND o.FKRateLevelRestrictionId = x.FKRateLevelRestrictionId "
              "WHERE x.DateStamp >= :First AND x.DateStamp < :End ORDER BY c.SortNumber, rt.SortNumber, o.Priority")
                .arg(BookingChannel),
            TDbParams().Set(S("First"), Day(p.From)).Set(S("End"), Day(p.To.addDays(1))));
        ASSERT_GT(rows.RowCount(), 0);
        QMap<std::pair<int, int>, QList<int>> last;
        QMap<int, int> firstRestriction;
        for (const auto& r : rows.Rows) {
            const int link = int(r.at(0).AsInteger());
            const int day = int(std::floor(r.at(1).AsFloat()));
            last[{link, day}] = {int(r.at(2).AsInteger()), int(r.at(3).AsInteger()), int(r.at(4).AsInteger())};
            if (!firstRestriction.contains(link))
                firstRestriction.insert(link, int(r.at(4).AsInteger()));
        }
        ASSERT_EQ(cl.RecordCount(), firstRestriction.size());
        int cells = 0;
        for (cl.First(); !cl.Eof(); cl.Next()) {
            const int link = cl.FieldByName(S("FKRateLevelRoomTypeXTabId"))->AsInteger();
            SCOPED_TRACE(link);
            ASSERT_TRUE(firstRestriction.contains(link));
            EXPECT_EQ(cl.FieldByName(S("FKRateLevelRestrictionId"))->AsInteger(), firstRestriction.value(link));
            for (QDate d = p.From; d <= p.To; d = d.addDays(1)) {
                SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
                const auto column = [&](const char* AName) {
                    return cl.FieldByName(TRateLevelRoomTypeRestrictionXTabMX::DayColumn(S(AName), Day(d)));
                };
                const auto it = last.constFind({link, int(Day(d).Value())});
                if (it == last.cend()) {
                    EXPECT_TRUE(column("DateStamp")->IsNull());
                    continue;
                }
                ++cells;
                EXPECT_EQ(DateOf(column("DateStamp")->AsDateTime()), Day(d));
                EXPECT_EQ(column("RoomsAllocated")->AsInteger(), it->at(0));
                EXPECT_EQ(column("RestrictionLength")->AsInteger(), it->at(1));
                EXPECT_EQ(column("RestrictionId")->AsInteger(), it->at(2));
                EXPECT_EQ(column("NumberOfSoldRooms")->AsInteger(), 0);
                EXPECT_FALSE(column("ModifiedAllocated")->AsBoolean());
            }
        }
        EXPECT_EQ(cells, last.size());
    }
    // With the prices, in the current period: a row per link and priced product, each day's
    // prices its own.
    const TPeriod& current = periods[1];
    ASSERT_TRUE(manager.RefreshData(TXState::GetDefaultState(), true, BookingChannel, true, Day(current.From), Day(current.To), false,
                                    false, false));
    TBasicClient& rates = *manager.GetMasterDataset();
    const TDbResultSet prices = Query(
        S("SELECT DISTINCT x.FKRateLevelRoomTypeXTabId, p.ProductNumber, pp.DateStamp, ISNULL(pp.AdultPrice1, 0), ISNULL(pp.AdultPrice3, 0) "
          "FROM RateLevelRoomTypeRestrictionXtab x INNER JOIN RateLevelRoomTypeXtab l ON l.Id = x.FKRateLevelRoomTypeXTabId "
          "INNER JOIN RateLevelChannelRateLevelXTab c ON c.FKRateLevelId = l.FKRateLevelId AND c.FKRateLevelChannelId = %1 "
          "INNER JOIN Products p ON p.FKRateLevelId = l.FKRateLevelId "
          "INNER JOIN ProductPrice pp ON pp.ProductNumber = p.ProductNumber AND pp.RoomtypeNumber = l.FKRoomTypeNumber "
          "AND pp.DateStamp = CONVERT(VARCHAR(8), x.DateStamp, 112) "
          "WHERE x.DateStamp >= :First AND x.DateStamp < :End "
          "AND p.ProductNumber NOT IN (SELECT d.FK_ProductNumberDiscounted FROM ProductProductDiscountXTab d "
          "WHERE d.FK_ProductNumberDiscounted IS NOT NULL)")
            .arg(BookingChannel),
        TDbParams().Set(S("First"), Day(current.From)).Set(S("End"), Day(current.To.addDays(1))));
    ASSERT_GT(prices.RowCount(), 0);
    QSet<std::pair<int, int>> keys;
    for (const auto& r : prices.Rows) {
        const int link = int(r.at(0).AsInteger()), product = int(r.at(1).AsInteger());
        keys.insert({link, product});
        SCOPED_TRACE(S("%1/%2/%3").arg(link).arg(product).arg(r.at(2).AsString()).toStdString());
        ASSERT_TRUE(rates.Locate(S("FKRateLevelRoomTypeXTabId;ProductNumber"), QList<Variant>{Variant(link), Variant(product)}));
        const TDateTime day = DateTimeFromQDate(QDate::fromString(r.at(2).AsString(), S("yyyyMMdd")));
        EXPECT_EQ(rates.FieldByName(TRateLevelRoomTypeRestrictionXTabMX::DayColumn(S("AdultPrice1"), day))->AsInteger(),
                  int(std::lround(r.at(3).AsFloat())));
        EXPECT_EQ(rates.FieldByName(TRateLevelRoomTypeRestrictionXTabMX::DayColumn(S("AdultPrice3"), day))->AsInteger(),
                  int(std::lround(r.at(4).AsFloat())));
    }
    EXPECT_EQ(rates.RecordCount(), keys.size());
}

TEST_F(TRestrictionManagerTest, TheAllocationLeavesOutTheDaysWhoseSoldRoomsReachIt)
{
    // Three nights in the first link's room type on the online rates, from the night and of
    // the product that sold the most rooms of the first hotel in the allocated days; the
    // product put on the online rates.
    const int hotel = 1;
    TRoomBookingStatusFX sold;
    TRoomBookingStatusFX::GetSoldRoomsPeriod(sold, hotel, Day(FToday.addDays(1)), Day(FToday.addDays(26)), false,
                                             TRoomBookingStatusFilter::rbsfProduct);
    int product = 0, best = 0;
    QString bestDay;
    for (sold.Client()->First(); !sold.Client()->Eof(); sold.Client()->Next())
        if (sold.Client()->FieldByName(S("SoldRooms"))->AsInteger() > best) {
            best = sold.Client()->FieldByName(S("SoldRooms"))->AsInteger();
            product = sold.Client()->FieldByName(S("ProductNumber"))->AsInteger();
            bestDay = sold.Client()->FieldByName(S("DateStamp"))->AsString();
        }
    ASSERT_GT(best, 0);
    const QDate arrival = QDate::fromString(bestDay, S("yyyyMMdd")), departure = arrival.addDays(3);
    ASSERT_TRUE(arrival.isValid());
    const auto soldOn = [&](const QDate& ADay) {
        return sold.Client()->Locate(S("DateStamp;ProductNumber"), QList<Variant>{Variant(ADay.toString(S("yyyyMMdd"))), Variant(product)})
                   ? sold.Client()->FieldByName(S("SoldRooms"))->AsInteger()
                   : 0;
    };
    ASSERT_EQ(soldOn(arrival), best);
    Execute(S("UPDATE Products SET FKRateLevelId = %1 WHERE ProductNumber = %2").arg(OnlineLevel).arg(product));
    const int link = FLinks.at(0);
    const int roomType = Count(S("SELECT FKRoomTypeNumber FROM RateLevelRoomTypeXtab WHERE Id = %1").arg(link));
    // The first night's allocation equals its sold rooms, the others exceed theirs.
    QStringList nights;
    for (QDate d = arrival; d < departure; d = d.addDays(1)) {
        const int allocated = soldOn(d) + (d == arrival ? 0 : 1);
        Execute(S("UPDATE RateLevelRoomTypeRestrictionXtab SET RoomsAllocated = %1 WHERE FKRateLevelRoomTypeXTabId = %2 AND "
                  "FKRateLevelRestrictionId = %3 AND DateStamp >= :First AND DateStamp < :End")
                    .arg(allocated)
                    .arg(link)
                    .arg(Allocation),
                TDbParams().Set(S("First"), Day(d)).Set(S("End"), Day(d.addDays(1))));
        nights << d.toString(S("yyyyMMdd"));
    }
    ASSERT_EQ(soldOn(arrival), Count(S("SELECT RoomsAllocated FROM RateLevelRoomTypeRestrictionXtab WHERE FKRateLevelRoomTypeXTabId "
                                       "= %1 AND FKRateLevelRestrictionId = %2 AND CONVERT(VARCHAR(8), DateStamp, 112) = '%3'")
                                         .arg(link)
                                         .arg(Allocation)
                                         .arg(nights.at(0))));
    const auto days = [&](bool AIncludeAvailability) {
        const auto allocation = TRateLevelRoomTypeRestrictionXTabMX::RateLevelGetAllocation(
            hotel, Day(arrival), Day(departure), Day(FToday), roomType, QString::number(product), 1, AIncludeAvailability);
        QStringList found;
        for (allocation->Client()->First(); !allocation->Client()->Eof(); allocation->Client()->Next()) {
            EXPECT_EQ(allocation->Client()->FieldByName(S("ProductNumber"))->AsInteger(), product);
            found << allocation->Client()->FieldByName(S("DateStamp"))->AsString();
        }
        return found;
    };
    EXPECT_EQ(days(false), nights);
    EXPECT_EQ(days(true), nights.mid(1));
    // The deletions were never applied.
    EXPECT_EQ(days(false), nights);
}

// --- the update log

// Three room-type links of different room types on one day, one of them also on the next
// day, the top-level link of rate level 2 and a link of a room type that the engine's result
// leaves out on the first day; every other restriction row gone.
class TUpdateLogTest : public TRestrictionManagerTest {
protected:
    void SetUp() override
    {
        TRestrictionManagerTest::SetUp();
        if (HasFatalFailure())
            return;
        Execute(S("DELETE FROM RateLevelRoomTypeRestrictionXtab"));
        // Links of the online rates to three room types with rooms.
        const TDbResultSet types = Query(S("SELECT TOP 3 RoomTypeNumber FROM RoomTypes WHERE RoomTypeNumber IN (SELECT "
                                           "RoomTypeNumber FROM Rooms) ORDER BY RoomTypeNumber"));
        ASSERT_EQ(types.RowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            FTyped << std::pair{FirstLink + i, int(types.Value(i, 0).AsInteger())};
            Insert(S("RateLevelRoomTypeXtab"),
                   {{S("Id"), FirstLink + i}, {S("FKRateLevelId"), OnlineLevel}, {S("FKRoomTypeNumber"), FTyped.last().second}});
        }
        FTopLevel = Count(S("SELECT MIN(Id) FROM RateLevelRoomTypeXtab WHERE FKRoomTypeNumber IS NULL"));
        ASSERT_GT(FTopLevel, 0);
        // A room type that the engine's result is made to leave out (Run).
        Insert(S("RoomTypes"), {{S("RoomTypeNumber"), EmptyType}, {S("Type"), S("GONE")}, {S("HotelNumber"), NoHotel}});
        Insert(S("RateLevelRoomTypeXtab"), {{S("Id"), EmptyLink}, {S("FKRateLevelId"), OnlineLevel}, {S("FKRoomTypeNumber"), EmptyType}});
        FFirst = FToday.addDays(2);
        for (const auto& [link, type] : FTyped)
            Row(link, FFirst);
        Row(FTyped.at(0).first, FFirst.addDays(1));
        Row(FTopLevel, FFirst);
        Row(EmptyLink, FFirst);
    }
    void TearDown() override
    {
        RateLevelRestrictionUpdateLog::SetSeam({});
        TRestrictionManagerTest::TearDown();
    }

    void Row(int ALink, const QDate& ADay) const
    {
        Insert(S("RateLevelRoomTypeRestrictionXtab"), {{S("DateStamp"), Day(ADay)}, {S("FKRateLevelRestrictionId"), Allocation},
                                                       {S("FKRateLevelRoomTypeXTabId"), ALink}, {S("RoomsAllocated"), 2}});
    }
    // RoomsAvailableRoomType of the link's row on the day ("-" when empty), and whether
    // RoomsAvailableTotal is empty, by plain SQL.
    QString Free(int ALink, const QDate& ADay) const
    {
        const TDbResultSet rs = Query(S("SELECT RoomsAvailableRoomType, RoomsAvailableTotal FROM RateLevelRoomTypeRestrictionXtab "
                                        "WHERE FKRateLevelRoomTypeXTabId = %1 AND DateStamp >= :First AND DateStamp < :End")
                                          .arg(ALink),
                                      TDbParams().Set(S("First"), Day(ADay)).Set(S("End"), Day(ADay.addDays(1))));
        EXPECT_EQ(rs.RowCount(), 1);
        if (rs.RowCount() != 1)
            return QString();
        EXPECT_TRUE(rs.Value(0, 1).IsNull());
        return rs.Value(0, 0).IsNull() ? S("-") : rs.Value(0, 0).AsString();
    }
    // The engine's vacant rooms of the room types on the day, as the run should write them
    // (negative when overbooked), NotReported for a type it does not report.
    static QList<int> Vacant(const QDate& ADay, const QList<int>& ATypes)
    {
        TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
        TCalculateAvailabilityRec request;
        request.CalculatePercents = false;
        request.StartDate = Day(ADay);
        request.EndDate = Day(ADay);
        engine.CalculateAvailability(request, false);
        QList<int> vacant;
        TBasicClient& rows = *engine.VacantRooms().Client();
        for (const int type : ATypes) {
            rows.First();
            vacant << (rows.Locate(S("RoomTypeNumber"), Variant(type)) ? rows.FieldByName(S("Vacant"))->AsInteger() : NotReported);
        }
        return vacant;
    }

    // Runs the update log and, on the thread, waits for its end; the calculations counted,
    // the one numbered AFailAt (from 1) raising.
    int Run(bool AUseThread, int AFailAt = 0)
    {
        std::atomic<int> calculations{0};
        std::atomic<bool> ended{false};
        RateLevelRestrictionUpdateLog::TSeam seam;
        seam.BeforeCalculate = [&] {
            if (++calculations == AFailAt)
                throw std::runtime_error("the engine failed");
        };
        seam.AfterCalculate = [](TBasicClient& AVacantRooms) {
            AVacantRooms.First();
            while (AVacantRooms.Locate(S("RoomTypeNumber"), Variant(EmptyType)))
                AVacantRooms.Delete();
        };
        seam.ThreadEnded = [&] { ended = true; };
        RateLevelRestrictionUpdateLog::SetSeam(seam);
        TRateLevelRoomTypeRestrictionXTabMX::UpdateLog(AUseThread);
        if (AUseThread) {
            const QDeadlineTimer deadline(EndsWaitMs);
            while (!ended && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_TRUE(ended);
            // The thread object is freed on this thread.
            QCoreApplication::processEvents();
        }
        RateLevelRestrictionUpdateLog::SetSeam({});
        return calculations;
    }

    static constexpr int NotReported = std::numeric_limits<int>::min();
    static constexpr int EmptyType = 9901, EmptyLink = 9901, FirstLink = 9911, NoHotel = 99;
    QList<std::pair<int, int>> FTyped;   // link, room type
    int FTopLevel = 0;
    QDate FFirst;
};

TEST_F(TUpdateLogTest, ARunWritesTheVacantRoomsOfEachRowsRoomTypeComputingEachDayOnce)
{
    const QList<int> types{FTyped.at(0).second, FTyped.at(1).second, FTyped.at(2).second, EmptyType};
    const QList<int> first = Vacant(FFirst, types);
    const QList<int> second = Vacant(FFirst.addDays(1), types);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(first.at(i), NotReported);
        // No more than the rooms of the type, by plain SQL.
        EXPECT_LE(first.at(i), Count(S("SELECT COUNT(*) FROM Rooms WHERE RoomTypeNumber = %1").arg(types.at(i))));
    }
    struct TCase {
        const char* What;
        bool Thread;
        QStringList Lines;
    };
    const TCase cases[] = {
        {"direct", false, {}},
        {"thread", true, {S("TrlrUpdateLogThread.Execute Start"), S("TrlrUpdateLogThread.Execute Done")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Execute(S("UPDATE RateLevelRoomTypeRestrictionXtab SET RoomsAvailableRoomType = NULL"));
        TLogScope scope;
        EXPECT_EQ(Run(c.Thread), 2);
        QStringList lines;
        for (const TCaptureLog::TEntry& e : scope.Log.Entries)
            lines << e.Text.trimmed();
        EXPECT_EQ(lines, c.Lines);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Free(FTyped.at(i).first, FFirst), QString::number(first.at(i))) << i;
        EXPECT_EQ(Free(FTyped.at(0).first, FFirst.addDays(1)), QString::number(second.at(0)));
        EXPECT_EQ(Free(EmptyLink, FFirst), S("-"));
        EXPECT_EQ(Free(FTopLevel, FFirst), S("-"));
        // Nothing is left pending but the row of the type the engine does not report.
        TRateLevelRoomTypeRestrictionXTabFX pending;
        pending.SelectForUpdateLog();
        pending.Client()->Open();
        EXPECT_EQ(pending.Client()->RecordCount(), 1);
    }
}

TEST_F(TUpdateLogTest, NothingPendingAndAFailingEngine)
{
    struct TCase {
        const char* What;
        bool Thread;
        bool Pending;   // the fixture's rows pending, else none
        int FailAt;
        int Calculations;
        QStringList Lines;
    };
    const QStringList threadLines{S("TrlrUpdateLogThread.Execute Start"), S("TrlrUpdateLogThread.Execute Done")};
    const TCase cases[] = {
        {"nothing pending, direct", false, false, 0, 0, {}},
        {"nothing pending, thread", true, false, 0, 0, threadLines},
        {"the second day fails, direct", false, true, 2, 2, {}},
        {"the second day fails, thread", true, true, 2, 2, threadLines},
        {"the first day fails, thread", true, true, 1, 1, threadLines},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Execute(c.Pending ? S("UPDATE RateLevelRoomTypeRestrictionXtab SET RoomsAvailableRoomType = NULL")
                          : S("UPDATE RateLevelRoomTypeRestrictionXtab SET RoomsAvailableRoomType = 7"));
        TLogScope scope;
        EXPECT_EQ(Run(c.Thread, c.FailAt), c.Calculations);
        QStringList lines;
        for (const TCaptureLog::TEntry& e : scope.Log.Entries)
            lines << e.Text.trimmed();
        EXPECT_EQ(lines, c.Lines);
        // A failed run rolled back every row it wrote; a run without rows wrote none.
        const QString expected = c.Pending ? S("-") : S("7");
        for (const auto& [link, type] : FTyped)
            EXPECT_EQ(Free(link, FFirst), expected) << link;
        EXPECT_EQ(Free(FTyped.at(0).first, FFirst.addDays(1)), expected);
    }
}

}   // namespace
