// The day-by-day restriction rows of the rate levels: what Add keeps, replaces or leaves
// alone on a day that already holds restrictions, the restriction ids it reports, the empty
// columns of negative values, the removal by day and of a whole link; and a uniform close
// written through Add that the availability engine reads as the channel closed on that day.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/ChannelServices.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/RateLevelTL.h"

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// Rate level 1 with links 1 and 2 (the hotel's first two room types) and a top-level link 3,
// sold by channel 5 of the hotel; restrictions 1 to 4 of different kinds.
class TRateLevelRoomTypeRestrictionTest : public TAvailabilityTest {
protected:
    static constexpr int Channel = 5;

    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* table : {"RateLevelRoomTypeRestrictionXtab", "RateLevelRoomTypeXtab", "RateLevelChannelRateLevelXTab",
                                  "RateLevelChannelCustomerXTab", "RateLevelChannel"})
            Execute(QStringLiteral("DELETE FROM %1").arg(S(table)));
        Customer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = %1").arg(Hotel));
        const TDbResultSet types =
            Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1 ORDER BY 1").arg(Hotel));
        ASSERT_GE(types.RowCount(), 2);
        if (Count(S("SELECT COUNT(*) FROM RateLevel WHERE RateLevelId = 1")) == 0)
            Insert(S("RateLevel"), {{S("RateLevelId"), 1}, {S("Name"), S("Flex")}});
        Insert(S("RateLevelChannel"), {{S("RateLevelChannelId"), Channel}, {S("Name"), S("Channel 5")}, {S("ChannelType"), 50}});
        Insert(S("RateLevelChannelCustomerXTab"), {{S("FKCustomerNumber"), Customer}, {S("FKRateLevelChannelId"), Channel}});
        Insert(S("RateLevelChannelRateLevelXTab"), {{S("FKRateLevelChannelId"), Channel}, {S("FKRateLevelId"), 1},
                                                    {S("SortNumber"), 1}, {S("StartDate"), Date(Today())},
                                                    {S("EndDate"), Date(Today().addDays(30))}});
        for (int i = 0; i < 2; ++i)
            Insert(S("RateLevelRoomTypeXtab"), {{S("Id"), i + 1}, {S("FKRateLevelId"), 1}, {S("FKRoomTypeNumber"), types.Value(i, 0)}});
        Insert(S("RateLevelRoomTypeXtab"), {{S("Id"), 3}, {S("FKRateLevelId"), 1}, {S("FKRoomTypeNumber"), TDbValue()}});
        Execute(S("DELETE FROM RateLevelRestriction WHERE Id IN (1, 2, 3, 4)"));
        for (const auto& [id, type] : {std::pair{1, TRLRestriction::rlrClose}, std::pair{2, TRLRestriction::rlrCTA},
                                       std::pair{3, TRLRestriction::rlrMLOS}, std::pair{4, TRLRestriction::rlrCTD}})
            Insert(S("RateLevelRestriction"),
                   {{S("Id"), id}, {S("Name"), QStringLiteral("R%1").arg(id)}, {S("RestrictionType"), int(type)}});
    }

    // Add on a state of its own, committed; the restrictions in force before.
    QString Add(int ALink, int ARestriction, const QDate& ADay, int ALength, int AAllocated, bool AAllowEdit, bool AExclusive)
    {
        TDbState* state = TXState::Get(S("RateLevelRoomTypeRestrictionTest"), nullptr, true);
        QString before = S("untouched");
        try {
            TRateLevelRoomTypeRestrictionXTabFX::Add(state, ALink, ARestriction, Date(ADay), ALength, AAllocated, AAllowEdit,
                                                     AExclusive, before, false);
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
        TXState::Drop(state, true);
        return before;
    }
    // The restrictions of the link on the day by plain SQL, by id.
    QString Held(int ALink, const QDate& ADay) const
    {
        const TDbResultSet rs = Query(QStringLiteral("SELECT FKRateLevelRestrictionId FROM RateLevelRoomTypeRestrictionXtab WHERE "
                                                     "FKRateLevelRoomTypeXTabId = %1 AND DateStamp >= :First AND DateStamp < :End "
                                                     "ORDER BY 1")
                                          .arg(ALink),
                                      {{S("First"), Date(ADay)}, {S("End"), Date(ADay.addDays(1))}});
        QStringList ids;
        for (int r = 0; r < rs.RowCount(); ++r)
            ids << rs.Value(r, 0).AsString();
        return ids.join(u',');
    }

    int Customer = 0;
};

TEST_F(TRateLevelRoomTypeRestrictionTest, AddKeepsReplacesOrLeavesTheDaysRestrictions)
{
    struct TCase {
        const char* Name;
        int Restriction;
        bool AllowEdit;
        bool Exclusive;
        const char* Before;   // what ArlrIdCSV reports
        const char* After;    // the day's restrictions afterwards
    };
    // Each case starts from a day holding restrictions 1 and 2 on link 1.
    const TCase cases[] = {
        {"a non-exclusive third is added beside the two", 3, true, false, "1,2", "1,2,3"},
        {"an exclusive one leaves only itself", 3, true, true, "1,2", "3"},
        {"an exclusive one already there leaves only itself", 2, true, true, "1,2", "2"},
        {"a non-exclusive one already there is written again once", 2, true, false, "1,2", "1,2"},
        {"without edit nothing changes, yet the ids are reported", 3, false, false, "1,2", "1,2"},
        {"without edit an exclusive one changes nothing either", 4, false, true, "1,2", "1,2"},
    };
    const QDate day = Today().addDays(2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Execute(S("DELETE FROM RateLevelRoomTypeRestrictionXtab"));
        EXPECT_EQ(Add(1, 1, day, 0, 5, true, false), QString());
        EXPECT_EQ(Add(1, 2, day, 0, 5, true, false), S("1"));
        // A row of another day and another link stays whatever happens.
        Add(1, 4, day.addDays(1), 0, 5, true, false);
        Add(2, 4, day, 0, 5, true, false);
        EXPECT_EQ(Add(1, c.Restriction, day, 2, 7, c.AllowEdit, c.Exclusive), S(c.Before));
        EXPECT_EQ(Held(1, day), S(c.After));
        EXPECT_EQ(Held(1, day.addDays(1)), S("4"));
        EXPECT_EQ(Held(2, day), S("4"));
        QString ids = S("stale");
        EXPECT_TRUE(TRateLevelRoomTypeRestrictionXTabFX::Exists(1, 99, Date(day), ids));
        EXPECT_EQ(ids, S(c.After));
        EXPECT_FALSE(TRateLevelRoomTypeRestrictionXTabFX::Exists(1, 1, Date(day.addDays(5)), ids));
        EXPECT_EQ(ids, QString());
    }
}

TEST_F(TRateLevelRoomTypeRestrictionTest, NegativeValuesLeaveTheirColumnsEmptyAndRowsAreRemovedByDayOrLink)
{
    const QDate day = Today().addDays(1);
    Add(1, 3, day, -1, -5, true, false);
    Add(1, 1, day, 0, 0, true, false);
    Add(1, 2, day.addDays(1), 3, 6, true, false);
    Add(2, 2, day, 3, 6, true, false);
    const auto columns = [&](int ARestriction) {
        const TDbResultSet rs = Query(QStringLiteral("SELECT RestrictionLength, RoomsAllocated FROM RateLevelRoomTypeRestrictionXtab "
                                                     "WHERE FKRateLevelRoomTypeXTabId = 1 AND FKRateLevelRestrictionId = %1")
                                          .arg(ARestriction));
        return rs.RowCount() != 1 ? S("rows: ") + QString::number(rs.RowCount())
                                  : (rs.Value(0, 0).IsNull() ? S("null") : rs.Value(0, 0).AsString()) + u'/' +
                                        (rs.Value(0, 1).IsNull() ? S("null") : rs.Value(0, 1).AsString());
    };
    EXPECT_EQ(columns(3), S("null/null"));
    EXPECT_EQ(columns(1), S("0/0"));
    EXPECT_EQ(columns(2), S("3/6"));

    // A row stamped with a time of day still falls on its calendar day.
    Execute(S("INSERT INTO RateLevelRoomTypeRestrictionXtab (FKRateLevelRoomTypeXTabId, FKRateLevelRestrictionId, DateStamp) "
              "VALUES (1, 4, :At)"),
            {{S("At"), DateTimeFromQDateTime(QDateTime(day, QTime(15, 45)))}});
    TDbState* state = TXState::Get(S("RateLevelRoomTypeRestrictionTest"), nullptr, true);
    TRateLevelRoomTypeRestrictionXTabFX::Remove(state, 1, 3, Date(day));
    TXState::Drop(state, true);
    EXPECT_EQ(Held(1, day), S("1,4"));
    state = TXState::Get(S("RateLevelRoomTypeRestrictionTest"), nullptr, true);
    TRateLevelRoomTypeRestrictionXTabFX::Remove(state, 1, Date(day));
    TXState::Drop(state, true);
    EXPECT_EQ(Held(1, day), QString());
    EXPECT_EQ(Held(1, day.addDays(1)), S("2"));
    EXPECT_EQ(Held(2, day), S("2"));
    state = TXState::Get(S("RateLevelRoomTypeRestrictionTest"), nullptr, true);
    TRateLevelRoomTypeRestrictionXTabFX::DeleteAll(state, 1);
    TXState::Drop(state, true);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM RateLevelRoomTypeRestrictionXtab WHERE FKRateLevelRoomTypeXTabId = 1")), 0);
    EXPECT_EQ(Held(2, day), S("2"));
}

TEST_F(TRateLevelRoomTypeRestrictionTest, AUniformCloseWrittenThroughAddClosesTheChannelOnThatDayOnly)
{
    // Closed on both room-type links the day after tomorrow; the top-level link does not
    // count for the hotel's room types. Tomorrow only one link is closed.
    const QDate closedDay = Today().addDays(2);
    Add(1, 1, closedDay, 0, -1, true, true);
    Add(2, 1, closedDay, 0, -1, true, true);
    Add(1, 1, Today().addDays(1), 0, -1, true, true);
    Add(2, 3, Today().addDays(1), 2, -1, true, false);
    TAvailabilityComponent engine(TCalledFrom::cfRoomtype);
    ASSERT_TRUE(engine.HasChannels());
    TCalculateAvailabilityRec request;
    request.StartDate = Date(Today());
    request.EndDate = Date(Today().addDays(3));
    request.HotelNumberCSV = QString::number(Hotel);
    request.PopulateExtendedData = TExtendedData::edRoomType;
    ASSERT_TRUE(engine.CalculateAvailability(request, false));
    TOccupancyTotalClient& totals = engine.OccupancyTotal();
    QList<bool> closed;
    for (totals.First(); !totals.Eof(); totals.Next())
        closed << totals.IsClosed(0);
    EXPECT_EQ(closed, (QList<bool>{false, false, true, false}));
}

class TRateLevelAllocationTest : public TAvailabilityTest {};

TEST_F(TRateLevelAllocationTest, TheAllocationOfAStayGivesOneRowPerNightAndProduct)
{
    // The demo's online rate level: its links are the first hotel's room types, each with an
    // allocation row per day.
    const int level = Count(S("SELECT MIN(FKRateLevelId) FROM RateLevelRoomTypeXtab"));
    const int type = Count(QStringLiteral("SELECT MIN(FKRoomTypeNumber) FROM RateLevelRoomTypeXtab WHERE FKRateLevelId = %1").arg(level));
    const TDbResultSet products = Query(QStringLiteral("SELECT ProductNumber FROM Products WHERE FKRateLevelId = %1 ORDER BY 1").arg(level));
    ASSERT_GE(products.RowCount(), 1);
    const int product = products.Value(0, 0).AsInteger();
    const QDate arrival = Today().addDays(1);
    TRateLevelRoomTypeRestrictionXTabFX fx;
    fx.RateLevelGetAllocation(Date(arrival), Date(arrival.addDays(3)), Date(Today()), type, QString::number(product), 1);
    fx.Client()->Open();
    QStringList rows;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
        rows << fx.Client()->FieldByName(S("DateStamp"))->AsString() + u':' + fx.Client()->FieldByName(S("ProductNumber"))->AsString() +
                    u':' + fx.Client()->FieldByName(S("RoomsAllocated"))->AsString();
    QStringList expected;
    for (int n = 0; n < 3; ++n) {
        const QDate night = arrival.addDays(n);
        const int allocated = Count(QStringLiteral("SELECT MAX(x.RoomsAllocated) FROM RateLevelRoomTypeRestrictionXtab x "
                                                   "INNER JOIN RateLevelRoomTypeXtab rt ON rt.Id = x.FKRateLevelRoomTypeXTabId "
                                                   "WHERE rt.FKRateLevelId = %1 AND rt.FKRoomTypeNumber = %2 AND "
                                                   "CONVERT(VARCHAR(8), x.DateStamp, 112) = '%3'")
                                        .arg(level)
                                        .arg(type)
                                        .arg(night.toString(S("yyyyMMdd"))));
        expected << QStringLiteral("%1:%2:%3").arg(night.toString(S("yyyyMMdd"))).arg(product).arg(allocated);
    }
    EXPECT_EQ(rows, expected);

    // A room type without a link of the rate level takes the top level's allocation, written
    // through Add, on the night it has one; the other nights give no row.
    // (a room-type number no link of the rate level names)
    const int otherType = Count(S("SELECT MAX(RoomTypeNumber) FROM RoomTypes")) + 1000;
    ASSERT_GT(otherType, 0);
    Execute(QStringLiteral("INSERT INTO RateLevelRoomTypeXtab (FKRateLevelId, FKRoomTypeNumber) VALUES (%1, NULL)").arg(level));
    const int top = Count(QStringLiteral("SELECT Id FROM RateLevelRoomTypeXtab WHERE FKRateLevelId = %1 AND FKRoomTypeNumber IS NULL").arg(level));
    const int restriction = Count(S("SELECT MIN(Id) FROM RateLevelRestriction"));
    TDbState* state = TXState::Get(S("RateLevelAllocationTest"), nullptr, true);
    QString before;
    TRateLevelRoomTypeRestrictionXTabFX::Add(state, top, restriction, Date(arrival.addDays(1)), 0, 9, true, false, before, false);
    TXState::Drop(state, true);
    fx.Client()->Close();
    fx.RateLevelGetAllocation(Date(arrival), Date(arrival.addDays(3)), Date(Today()), otherType, QString::number(product), 1);
    fx.Client()->Open();
    ASSERT_EQ(fx.Client()->RecordCount(), 1);
    EXPECT_EQ(fx.Client()->FieldByName(S("DateStamp"))->AsString(), arrival.addDays(1).toString(S("yyyyMMdd")));
    EXPECT_EQ(fx.Client()->FieldByName(S("RoomsAllocated"))->AsInteger(), 9);
    // A product list that is not whole numbers raises before any statement.
    EXPECT_ANY_THROW(fx.RateLevelGetAllocation(Date(arrival), Date(arrival.addDays(3)), Date(Today()), type, S("1) OR (1=1"), 1));
}

TEST_F(TRateLevelAllocationTest, TheInventoryAndStatusOfTheRateLevels)
{
    const int level = Count(S("SELECT MIN(FKRateLevelId) FROM RateLevelRoomTypeXtab"));
    const int type = Count(QStringLiteral("SELECT MIN(FKRoomTypeNumber) FROM RateLevelRoomTypeXtab WHERE FKRateLevelId = %1").arg(level));
    const int link = Count(QStringLiteral("SELECT Id FROM RateLevelRoomTypeXtab WHERE FKRateLevelId = %1 AND FKRoomTypeNumber = %2")
                               .arg(level)
                               .arg(type));
    // A close of the link tomorrow, written through Add beside the allocation.
    Execute(S("DELETE FROM RateLevelRestriction WHERE Id = 77"));
    Insert(S("RateLevelRestriction"), {{S("Id"), 77}, {S("Name"), S("Closed")}, {S("RestrictionType"), int(TRLRestriction::rlrClose)}});
    TDbState* state = TXState::Get(S("RateLevelAllocationTest"), nullptr, true);
    QString before;
    TRateLevelRoomTypeRestrictionXTabFX::Add(state, link, 77, Date(Today().addDays(1)), 0, -1, true, false, before, false);
    TXState::Drop(state, true);
    TRateLevelRoomTypeRestrictionXTabFX fx;
    fx.OTAGetStatus(Date(Today()), Date(Today().addDays(2)), Hotel, level, true, -1, false, false);
    fx.Client()->Open();
    int rows = 0;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
        const TBasicClient& c = *fx.Client();
        if (c.FieldByName(S("RoomTypeNumber"))->AsInteger() != type)
            continue;
        ++rows;
        const QDate day = QDateFromDateTime(c.FieldByName(S("DateStamp"))->AsDateTime());
        SCOPED_TRACE(day.toString().toStdString());
        const int allocated = Count(QStringLiteral("SELECT ISNULL(MAX(RoomsAllocated), 0) FROM RateLevelRoomTypeRestrictionXtab "
                                                   "WHERE FKRateLevelRoomTypeXTabId = %1 AND CONVERT(VARCHAR(8), DateStamp, 112) = '%2'")
                                        .arg(link)
                                        .arg(day.toString(S("yyyyMMdd"))));
        EXPECT_EQ(c.FieldByName(S("RoomsAllocated"))->AsInteger(), allocated);
        EXPECT_EQ(c.FieldByName(S("RoomsLeft"))->AsInteger(), allocated - c.FieldByName(S("RoomsSold"))->AsInteger());
        EXPECT_EQ(c.FieldByName(S("Status"))->AsString(), day == Today().addDays(1) ? S("Closed") : S("Open"));
    }
    EXPECT_EQ(rows, 3);
    // The other procedures answer with rows of the period.
    fx.Client()->Close();
    fx.OTAGetInventory(Date(Today()), Date(Today().addDays(2)), Hotel, level, false, false, -1, false);
    fx.Client()->Open();
    EXPECT_EQ(fx.Client()->RecordCount(), 3);
    fx.Client()->Close();
    fx.OTAGetRestrictionInfo(Date(Today()), Date(Today().addDays(2)), Hotel);
    fx.Client()->Open();
    EXPECT_EQ(fx.Client()->RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM RateLevelRoomTypeRestrictionXtab x INNER JOIN RateLevelRoomTypeXtab rt ON "
                                   "rt.Id = x.FKRateLevelRoomTypeXTabId INNER JOIN RoomTypes t ON t.RoomTypeNumber = rt.FKRoomTypeNumber "
                                   "AND t.HotelNumber = %1 WHERE x.DateStamp >= :A AND x.DateStamp < :B")
                        .arg(Hotel),
                    {{S("A"), Date(Today())}, {S("B"), Date(Today().addDays(3))}}));
}

TEST_F(TRateLevelRoomTypeRestrictionTest, TheUpdateLogSkipsTopLevelLinksAndTheAllotmentSelectTakesOnlyNumberLists)
{
    const QDate day = Today().addDays(1);
    Add(1, 1, day, 0, 3, true, false);
    Add(3, 1, day, 0, 3, true, false);   // the top-level link
    Add(2, 2, day, 0, 3, true, false);
    Execute(S("UPDATE RateLevelRoomTypeRestrictionXtab SET RoomsAvailableRoomType = 4 WHERE FKRateLevelRoomTypeXTabId = 2"));
    TRateLevelRoomTypeRestrictionXTabFX fx;
    fx.SelectForUpdateLog();
    fx.Client()->Open();
    QStringList links;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
        links << fx.Client()->FieldByName(S("FKRateLevelRoomTypeXTabId"))->AsString();
    EXPECT_EQ(links, QStringList{S("1")});
    fx.Client()->Close();

    // Empty and "-1" take every hotel; a number list keeps its hotels; other text raises.
    const int allotment = Count(S("SELECT MIN(AllotmentNumber) FROM AllotmentLines"));
    const auto lines = [&](const QString& AHotels) {
        TRateLevelRoomTypeRestrictionXTabFX q;
        q.SelectForGroupInvCount(Date(Today().addYears(-5)), Date(Today().addYears(5)), AHotels, allotment);
        q.Client()->Open();
        return q.Client()->RecordCount();
    };
    const int all = Count(QStringLiteral("SELECT COUNT(*) FROM AllotmentLines WHERE AllotmentNumber = %1").arg(allotment));
    const int ofHotel = Count(QStringLiteral("SELECT COUNT(*) FROM AllotmentLines l INNER JOIN RoomTypes t ON t.RoomTypeNumber = "
                                             "l.RoomTypeNumber WHERE l.AllotmentNumber = %1 AND t.HotelNumber = %2")
                                  .arg(allotment)
                                  .arg(Hotel));
    EXPECT_GT(all, 0);
    EXPECT_EQ(lines(QString()), all);
    EXPECT_EQ(lines(S("-1")), all);
    EXPECT_EQ(lines(QString::number(Hotel)), ofHotel);
    EXPECT_ANY_THROW(lines(S("1) OR (1=1")));
}

}   // namespace
