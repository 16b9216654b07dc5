// The rate-level restrictions: a channel's restriction of a kind and its default one, the
// set-up's list of restrictions per channel, the history of a link's day, and the channel
// set-up's unchecked rows; on a small restriction fixture written into the demo.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/ota/RateLevelRestrictionFX.h"
#include "Units/ota/RateLevelRoomTypeXTabFX.h"
#include "Units/startup/UnitTable.h"

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// Channels C1 and C2 (C3 offers nothing); restrictions: 101 and 102 both closes, offered by
// C1 with priorities 5 and 2 (102 exclusive), 103 a minimum stay offered by C1 with priority
// 9, 104 a closed-to-arrival offered only by C2, 105 a cut-off that no channel offers.
class TRateLevelRestrictionTest : public TDemoDatabaseTest {
protected:
    static constexpr int C1 = 901, C2 = 902, C3 = 903;
    static constexpr int Link = 951;

    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::NumberSeries);
        SetUpDemoPool();
        if (HasFatalFailure())
            return;
        for (const char* table : {"RateLevelRestrictionRateChannelXTab", "RateLevelRoomTypeRestrictionXTab_Hist", "RateLevelRestriction"})
            Execute(QStringLiteral("DELETE FROM %1").arg(S(table)));
        for (const int channel : {C1, C2, C3})
            Insert(S("RateLevelChannel"), {{S("RateLevelChannelId"), channel}, {S("Name"), QStringLiteral("Channel %1").arg(channel)},
                                           {S("ChannelType"), 0}});
        Restriction(101, "Closed A", TRLRestriction::rlrClose);
        Restriction(102, "Closed B", TRLRestriction::rlrClose);
        Restriction(103, "Minimum stay", TRLRestriction::rlrMLOS);
        Restriction(104, "No arrival", TRLRestriction::rlrCTA);
        Restriction(105, "Cut-off", TRLRestriction::rlrCutOffs);
        Offers(C1, 101, 5, false);
        Offers(C1, 102, 2, true);
        Offers(C1, 103, 9, false);
        Offers(C2, 104, 1, true);
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::NumberSeries);
        TPoolTest::TearDown();
    }

    void Restriction(int AId, const char* AName, TRLRestriction AType) const
    {
        Insert(S("RateLevelRestriction"), {{S("Id"), AId}, {S("Name"), S(AName)}, {S("RestrictionType"), int(AType)}});
    }
    void Offers(int AChannel, int ARestriction, int APriority, bool AExclusive) const
    {
        Insert(S("RateLevelRestrictionRateChannelXTab"), {{S("FKRateLevelChannelId"), AChannel},
                                                          {S("FKRateLevelRestrictionId"), ARestriction},
                                                          {S("Priority"), APriority},
                                                          {S("Exclusive"), AExclusive ? 1 : 0}});
    }
    void History(int ARestriction, int ALength, const QDateTime& ADay, const QDateTime& AUpdated) const
    {
        Insert(S("RateLevelRoomTypeRestrictionXTab_Hist"),
               {{S("DateStamp"), DateTimeFromQDateTime(ADay)}, {S("FKRateLevelRestrictionId"), ARestriction},
                {S("FKRateLevelRoomTypeXTabId"), Link}, {S("RestrictionLength"), ALength},
                {S("UpdDateTime"), DateTimeFromQDateTime(AUpdated)}});
    }
    int Count(const QString& ASQL) const { return Query(ASQL).Value(0, 0).AsInteger(); }
};

TEST_F(TRateLevelRestrictionTest, TheLookUpsOfAChannelsRestrictions)
{
    // Of two restrictions of one kind the first row the database yields; a kind the channel
    // does not offer, and a kind only another channel offers, give 0.
    const int firstClose = Count(S("SELECT r.Id FROM RateLevelRestriction r INNER JOIN RateLevelRestrictionRateChannelXTab x "
                                   "ON x.FKRateLevelRestrictionId = r.Id WHERE x.FKRateLevelChannelId = 901 AND r.RestrictionType = 1"));
    struct TCase {
        int Channel;
        TRLRestriction Type;
        int Expected;
    };
    for (const TCase& c : {TCase{C1, TRLRestriction::rlrClose, firstClose}, TCase{C1, TRLRestriction::rlrMLOS, 103},
                           TCase{C1, TRLRestriction::rlrCTA, 0}, TCase{C2, TRLRestriction::rlrCTA, 104},
                           TCase{C3, TRLRestriction::rlrClose, 0}}) {
        SCOPED_TRACE(testing::Message() << "channel " << c.Channel << " kind " << int(c.Type));
        EXPECT_EQ(TRateLevelRestrictionFX::GetRestrictionIdByTypeAndLevel(c.Channel, c.Type), c.Expected);
    }
    EXPECT_TRUE(firstClose == 101 || firstClose == 102);

    // The default is the lowest Priority, not the first row; none for a channel without links.
    TDbState* state = TXState::Get(S("RateLevelRestrictionTest"), nullptr, true);
    EXPECT_EQ(TRateLevelRestrictionRateChannelXTabFX::GetDefaultRestriction(state, C1), 102);
    EXPECT_EQ(TRateLevelRestrictionRateChannelXTabFX::GetDefaultRestriction(state, C3), 0);
    // Add changes an existing link in place and inserts a new one; Remove deletes one link.
    TRateLevelRestrictionRateChannelXTabFX::Add(state, 101, C1, 1, true);
    TRateLevelRestrictionRateChannelXTabFX::Add(state, 105, C3, 4, false);
    TRateLevelRestrictionRateChannelXTabFX::Remove(state, 103, C1);
    TXState::Drop(state, true);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM RateLevelRestrictionRateChannelXTab WHERE FKRateLevelChannelId = 901")), 2);
    EXPECT_EQ(Count(S("SELECT Priority FROM RateLevelRestrictionRateChannelXTab WHERE FKRateLevelChannelId = 901 AND "
                      "FKRateLevelRestrictionId = 101")),
              1);
    EXPECT_TRUE(TRateLevelRestrictionRateChannelXTabFX::GetExclusive(C1, 101));
    EXPECT_FALSE(TRateLevelRestrictionRateChannelXTabFX::GetExclusive(C1, 103));
    EXPECT_TRUE(TRateLevelRestrictionRateChannelXTabFX::Exists(105, C3));
    EXPECT_FALSE(TRateLevelRestrictionRateChannelXTabFX::Exists(103, C1));
}

TEST_F(TRateLevelRestrictionTest, TheSetupListsTheChannelsOwnAndTheUnofferedRestrictions)
{
    struct TCase {
        int Channel;
        QString Expected;   // Id:Exclusive:Priority:Selected, by Id
    };
    // 104 (only C2's) is missing for C1; 105, which no channel offers, comes with empty
    // columns and unselected; C3 offers nothing and sees only 105.
    for (const TCase& c : {TCase{C1, S("101:0:5:0,102:1:2:1,103:0:9:0,105:::0")}, TCase{C3, S("105:::0")},
                           TCase{C2, S("104:1:1:1,105:::0")}}) {
        SCOPED_TRACE(c.Channel);
        TRateLevelRestrictionFX fx;
        fx.SelectForSetup(c.Channel);
        fx.SetOrderBySQL(S("ORDER BY RateLevelRestriction.Id"));
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next()) {
            const auto text = [&](const char* AName) {
                const TField* field = fx.FieldByName(S(AName));
                return field->IsNull() ? QString() : QString::number(field->AsInteger());
            };
            rows << QStringLiteral("%1:%2:%3:%4").arg(text("Id"), text("Exclusive"), text("Priority"), text("Selected"));
        }
        EXPECT_EQ(rows.join(u','), c.Expected);
    }
    // A negative channel lists every restriction; the channel's list those it offers.
    TRateLevelRestrictionFX all;
    all.SelectForSetup(-1);
    all.Open();
    EXPECT_EQ(all.RecordCount(), 5);
    TRateLevelRestrictionFX offered;
    offered.SelectWithRateLevelChannel(C1);
    offered.Open();
    EXPECT_EQ(offered.RecordCount(), 3);
    EXPECT_EQ(TRateLevelRestrictionFX::Shared()->Client()->RecordCount(), 5);
}

TEST_F(TRateLevelRestrictionTest, TheHistoryOfADayGivesItsLatestState)
{
    const QDate day = QDate::currentDate().addDays(3);
    int restriction = -7, length = -8;
    EXPECT_FALSE(TRateLevelRoomTypeRestrictionXTab_HistFX::GetHistInfo(Link, DateTimeFromQDate(day), restriction, length));
    EXPECT_EQ(restriction, -7);
    EXPECT_EQ(length, -8);
    // Two states of the day (one stamped with a time of day) and one of the next day.
    History(101, 2, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(-2), QTime(10, 0)));
    History(103, 4, QDateTime(day, QTime(13, 30)), QDateTime(day.addDays(-1), QTime(9, 0)));
    History(102, 6, QDateTime(day.addDays(1), QTime(0, 0)), QDateTime(day, QTime(8, 0)));
    EXPECT_TRUE(TRateLevelRoomTypeRestrictionXTab_HistFX::GetHistInfo(Link, DateTimeFromQDate(day), restriction, length));
    EXPECT_EQ(restriction, 103);
    EXPECT_EQ(length, 4);
    EXPECT_FALSE(TRateLevelRoomTypeRestrictionXTab_HistFX::GetHistInfo(Link + 1, DateTimeFromQDate(day), restriction, length));
    EXPECT_EQ(restriction, 103);
}

TEST_F(TRateLevelRestrictionTest, DeletingUncheckedRowsReachesRowsHiddenByTheFilter)
{
    TDbState* state = TXState::Get(S("RateLevelRestrictionTest"), nullptr, true);
    TRateLevelRestrictionRateChannelXTabFX fx(nullptr, state);
    fx.Properties->SetFKRateLevelChannelId(C1);
    fx.SelectForChannelSetup(false);
    fx.Client()->Open();
    TBasicClient& client = *fx.Client();
    ASSERT_EQ(client.RecordCount(), 3);
    EXPECT_EQ(client.FieldByName(S("Name"))->AsString().isEmpty(), false);
    // The user checks 102; the filter hides 103, unchecked.
    for (client.First(); !client.Eof(); client.Next())
        if (client.FieldByName(S("FKRateLevelRestrictionId"))->AsInteger() == 102) {
            client.Edit();
            client.FieldByName(S("Checked"))->SetAsBoolean(true);
            client.Post();
        }
    client.SetFilter(S("FKRateLevelRestrictionId <> 103"));
    client.SetFiltered(true);
    fx.DeleteUncheckedRows();
    EXPECT_TRUE(client.Filtered());
    EXPECT_FALSE(client.ControlsDisabled());
    ASSERT_TRUE(client.ApplyUpdates());
    TXState::Drop(state, true);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM RateLevelRestrictionRateChannelXTab WHERE FKRateLevelChannelId = 901")), 1);
    EXPECT_EQ(Count(S("SELECT FKRateLevelRestrictionId FROM RateLevelRestrictionRateChannelXTab WHERE FKRateLevelChannelId = 901")),
              102);
    // A closed dataset is left alone.
    TRateLevelRestrictionRateChannelXTabFX closed;
    closed.DeleteUncheckedRows();
    EXPECT_FALSE(closed.Client()->Active());
}

TEST_F(TRateLevelRestrictionTest, TheRoomTypeLinksOfARateLevel)
{
    constexpr int Level = 961;
    const TDbResultSet types = Query(S("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = 1 ORDER BY 1"));
    ASSERT_GE(types.RowCount(), 2);
    const int t1 = types.Value(0, 0).AsInteger(), t2 = types.Value(1, 0).AsInteger();
    Insert(S("RateLevel"), {{S("RateLevelId"), Level}, {S("Name"), S("Links")}});
    EXPECT_EQ(TRateLevelRoomTypeXTabFX::GetRoomTypeNumberCSV(Level), QString());
    // Only the top-level link gives "0".
    Insert(S("RateLevelRoomTypeXtab"), {{S("FKRateLevelId"), Level}, {S("FKRoomTypeNumber"), TDbValue()}});
    EXPECT_EQ(TRateLevelRoomTypeXTabFX::GetRoomTypeNumberCSV(Level), S("0"));
    TDbState* state = TXState::Get(S("RateLevelRestrictionTest"), nullptr, true);
    TRateLevelRoomTypeXTabFX::Add(state, Level, t1);
    TRateLevelRoomTypeXTabFX::Add(state, Level, t1);   // already there: no second link
    TRateLevelRoomTypeXTabFX::Add(state, Level, t2);
    TXState::Drop(state, true);
    const QString links = S("SELECT COUNT(*) FROM RateLevelRoomTypeXtab WHERE FKRateLevelId = 961");
    EXPECT_EQ(Count(links), 3);
    EXPECT_TRUE(TRateLevelRoomTypeXTabFX::Exists(Level, t1));
    EXPECT_EQ(TRateLevelRoomTypeXTabFX::GetRoomTypeNumberCSV(Level), QStringLiteral("0,%1,%2").arg(t1).arg(t2));
    state = TXState::Get(S("RateLevelRestrictionTest"), nullptr, true);
    TRateLevelRoomTypeXTabFX::Remove(state, Level, t1);
    TXState::Drop(state, true);
    EXPECT_FALSE(TRateLevelRoomTypeXTabFX::Exists(Level, t1));
    EXPECT_EQ(Count(links), 2);
    state = TXState::Get(S("RateLevelRestrictionTest"), nullptr, true);
    TRateLevelRoomTypeXTabFX::RemoveAll(state, Level);
    TXState::Drop(state, true);
    EXPECT_EQ(Count(links), 0);
}

}   // namespace
