// The day-by-day restriction rows of the rate levels: what Add keeps, replaces or leaves
// alone on a day that already holds restrictions, the restriction ids it reports, the empty
// columns of negative values, the removal by day and of a whole link; and a uniform close
// written through Add that the availability engine reads as the channel closed on that day;
// the restriction set-up's rows with the rooms sold to requestors that fit the channel and
// rate level 2's room counts, against plain counts on the demo's channel set-up.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/ChannelServices.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/RateLevelTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QHash>

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// The rows of an opened data class as texts of the named columns, "-" for an empty value.
QStringList Rows(TBasicClient& AClient, const QStringList& AColumns)
{
    QStringList rows;
    for (AClient.First(); !AClient.Eof(); AClient.Next()) {
        QStringList values;
        for (const QString& column : AColumns) {
            const TField* field = AClient.FieldByName(column);
            values << (field->IsNull() ? S("-") : field->AsString());
        }
        rows << values.join(u':');
    }
    return rows;
}

// The rooms a booking sold on a night in a room type on a rate level's products while it is
// on an allotment (the set-up's availability counts allotment stays only), by plain SQL; the
// requestor condition ARequestor on r.RequestorID.
QString SoldOnLevelSQL(const QString& ARequestor)
{
    return QStringLiteral(
               "SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
               "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
               "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
               "INNER JOIN ReservationMain rm ON rm.REFERENCENUMBER = r.ReferenceNumber "
               "INNER JOIN Products p ON p.ProductNumber = rl.ProductNumber "
               "LEFT OUTER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
               "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day "
               "  AND ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber) = :Type AND p.FKRateLevelId = :Level "
               "  AND ISNULL(rm.AllotmentNumber, 0) > 0 AND (%1)")
        .arg(ARequestor);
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

class TRateLevelAllocationTest : public TAvailabilityTest {
protected:
    // The demo's rate level of the products sold online, whose links carry allocations.
    int OnlineLevel() const
    {
        return Count(S("SELECT MIN(rt.FKRateLevelId) FROM RateLevelRoomTypeXtab rt WHERE EXISTS (SELECT * FROM Products p "
                       "WHERE p.FKRateLevelId = rt.FKRateLevelId)"));
    }
};

TEST_F(TRateLevelAllocationTest, TheAllocationOfAStayGivesOneRowPerNightAndProduct)
{
    // The demo's online rate level: its links are the first hotel's room types, each with an
    // allocation row per day.
    const int level = OnlineLevel();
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
    const int level = OnlineLevel();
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

TEST_F(TRateLevelRoomTypeRestrictionTest, TheSetUpKeepsTopLevelRowsAndCountsRoomsSoldToRequestorsThatFitTheChannelsKind)
{
    // One sold booking of the hotel's first room type over a night a few days ahead, put on an
    // allotment and on a product of rate level 1; every other booking goes to a requestor no
    // case names.
    const int type = Count(QStringLiteral("SELECT FKRoomTypeNumber FROM RateLevelRoomTypeXtab WHERE Id = 1"));
    const TDbResultSet chosen = Query(QStringLiteral(
        "SELECT TOP 1 r.ReferenceNumber, rl.ArrivalDate FROM ReservationRoomLine rl "
        "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
        "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
        "LEFT OUTER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
        "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.DepartureDate > rl.ArrivalDate "
        "  AND rl.ArrivalDate >= :From AND ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber) = :Type ORDER BY rl.ArrivalDate"),
        {{S("LastSold"), LastSold}, {S("From"), Today().addDays(2).toString(S("yyyyMMdd"))}, {S("Type"), type}});
    ASSERT_EQ(chosen.RowCount(), 1);
    const int reference = chosen.Value(0, 0).AsInteger();
    const QString night = chosen.Value(0, 1).AsString();
    const QDate day = QDate::fromString(night, S("yyyyMMdd"));
    const int product = Count(S("SELECT MIN(ProductNumber) FROM Products"));
    const int allotment = Count(S("SELECT MIN(AllotmentNumber) FROM Allotments"));
    ASSERT_GT(allotment, 0);
    Execute(QStringLiteral("UPDATE Products SET FKRateLevelId = 1 WHERE ProductNumber = %1").arg(product));
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET ProductNumber = %1 WHERE LINENUMBER IN (SELECT LINENUMBER FROM "
                           "ReservationRoomLineXTab WHERE ReferenceNumber = %2)").arg(product).arg(reference));
    Execute(QStringLiteral("UPDATE ReservationMain SET AllotmentNumber = %1 WHERE REFERENCENUMBER = %2").arg(allotment).arg(reference));
    Execute(S("UPDATE Reservations SET RequestorID = 999"));
    const TDbParams where{{S("LastSold"), LastSold}, {S("Day"), night}, {S("Type"), type}, {S("Level"), 1}};
    const int sold = Count(SoldOnLevelSQL(QStringLiteral("r.ReferenceNumber = %1").arg(reference)), where);
    ASSERT_GT(sold, 0);
    // The channel offers restriction 1; the day holds it on link 1 and on the top level.
    Insert(S("RateLevelRestrictionRateChannelXTab"), {{S("FKRateLevelChannelId"), Channel}, {S("FKRateLevelRestrictionId"), 1},
                                                      {S("Priority"), 1}, {S("Exclusive"), false}});
    Add(1, 1, day, 0, 4, true, false);
    Add(3, 1, day, 0, 6, true, false);
    Add(1, 2, day, 0, 4, true, false);   // not offered by the channel
    const QStringList columns{S("RateLevelRoomTypeXTabId"), S("RoomTypeNumber"), S("NumberOfSoldRooms")};

    // Which links the set-up lists, with the rooms sold to the channel's own requestor.
    Execute(QStringLiteral("UPDATE Reservations SET RequestorID = 777 WHERE ReferenceNumber = %1").arg(reference));
    Execute(QStringLiteral("UPDATE RateLevelChannel SET ChannelType = 0, FK_OTARequestorId = 777 WHERE RateLevelChannelId = %1").arg(Channel));
    struct TListCase {
        const char* Name;
        bool IncludeForRoomTypes, ExcludeEmptyRoomType;
        QStringList Expected;
    };
    const TListCase lists[] = {
        {"without room types only the top level", false, false, {S("3:-:0")}},
        {"without room types and without empty room types nothing", false, true, {}},
        {"with room types the room type and the top level", true, false,
         {QStringLiteral("1:%1:%2").arg(type).arg(sold), S("3:-:0")}},
        {"with room types and without empty room types the room type only", true, true, {QStringLiteral("1:%1:%2").arg(type).arg(sold)}},
    };
    for (const TListCase& c : lists) {
        SCOPED_TRACE(c.Name);
        TRateLevelRoomTypeRestrictionXTabFX fx;
        fx.SelectForSetup(Channel, c.IncludeForRoomTypes, Date(day), Date(day), true, c.ExcludeEmptyRoomType, false);
        fx.Client()->Open();
        QStringList rows = Rows(*fx.Client(), columns);
        rows.sort();
        EXPECT_EQ(rows, c.Expected);
    }

    // The requestors each kind of channel takes.
    struct TKindCase {
        const char* Name;
        TDbValue ChannelType;
        TDbValue Requestor;   // of the booking
        bool Counts;
    };
    const TKindCase kinds[] = {
        {"a plain channel takes its own requestor", 0, 777, true},
        {"a channel of no kind is a plain one", TDbValue(), 777, true},
        {"a plain channel takes no other requestor", 0, -2, false},
        {"the system's own kind takes a booking without requestor", 1, TDbValue(), true},
        {"the system's own kind takes requestor -3", 1, -3, true},
        {"the system's own kind takes -2 too: 1 has a bit of 3", 1, -2, true},
        {"the online kind takes -2", 2, -2, true},
        {"the online kind takes no booking without requestor", 2, TDbValue(), false},
        {"the online kind takes not -3", 2, -3, false},
        {"a kind without a bit of 3 takes not -2", 4, -2, false},
        {"the system's own kind takes not a requestor of its own", 1, 777, false},
    };
    for (const TKindCase& c : kinds) {
        SCOPED_TRACE(c.Name);
        Execute(QStringLiteral("UPDATE RateLevelChannel SET ChannelType = :T WHERE RateLevelChannelId = %1").arg(Channel),
                {{S("T"), c.ChannelType}});
        Execute(QStringLiteral("UPDATE Reservations SET RequestorID = :R WHERE ReferenceNumber = %1").arg(reference),
                {{S("R"), c.Requestor}});
        TRateLevelRoomTypeRestrictionXTabFX fx;
        fx.SelectForSetup(Channel, true, Date(day), Date(day), false, true, false);
        fx.Client()->Open();
        EXPECT_EQ(Rows(*fx.Client(), columns), QStringList{QStringLiteral("1:%1:%2").arg(type).arg(c.Counts ? sold : 0)});
    }
    // Off the allotment the stay is not counted.
    Execute(QStringLiteral("UPDATE ReservationMain SET AllotmentNumber = NULL WHERE REFERENCENUMBER = %1").arg(reference));
    TRateLevelRoomTypeRestrictionXTabFX fx;
    fx.SelectForSetup(Channel, true, Date(day), Date(day), false, true, false);
    fx.Client()->Open();
    EXPECT_EQ(Rows(*fx.Client(), columns), QStringList{QStringLiteral("1:%1:0").arg(type)});
}

// The demo's channel set-up, with the first hotel's bookings sold on the online rate level's
// products to several requestors, most of them on an allotment.
class TRateLevelSetupTest : public TAvailabilityTest {
protected:
    int Channel(const char* AName) const
    {
        return Count(S("SELECT RateLevelChannelId FROM RateLevelChannel WHERE Name = :N"), {{S("N"), S(AName)}});
    }
    int OnlineLevel() const
    {
        return Count(S("SELECT MIN(rt.FKRateLevelId) FROM RateLevelRoomTypeXtab rt WHERE EXISTS (SELECT * FROM Products p "
                       "WHERE p.FKRateLevelId = rt.FKRateLevelId)"));
    }
};

TEST_F(TRateLevelSetupTest, TheRoomsSoldOfEachSetUpRowAreThoseOfTheChannelsRequestorOnItsRateLevel)
{
    const int channel = Channel("Booking channel");
    const int level = OnlineLevel();
    ASSERT_GT(channel, 0);
    const int requestor = Count(QStringLiteral("SELECT FK_OTARequestorId FROM RateLevelChannel WHERE RateLevelChannelId = %1").arg(channel));
    const int product = Count(QStringLiteral("SELECT MIN(ProductNumber) FROM Products WHERE FKRateLevelId = %1").arg(level));
    const int allotment = Count(S("SELECT MIN(AllotmentNumber) FROM Allotments"));
    ASSERT_GT(product, 0);
    ASSERT_GT(allotment, 0);
    // Every other booking on the online product, the requestors in turn the channel's, the
    // online kind's, none, the own kind's and another one; two in three on an allotment.
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET ProductNumber = %1 WHERE LINENUMBER IN (SELECT LINENUMBER FROM "
                           "ReservationRoomLineXTab WHERE ReferenceNumber % 2 = 0)").arg(product));
    Execute(QStringLiteral("UPDATE Reservations SET RequestorID = CASE ReferenceNumber % 5 WHEN 0 THEN %1 WHEN 1 THEN -2 "
                           "WHEN 2 THEN NULL WHEN 3 THEN -3 ELSE %1 + 1 END").arg(requestor));
    Execute(QStringLiteral("UPDATE ReservationMain SET AllotmentNumber = CASE WHEN REFERENCENUMBER % 3 = 0 THEN NULL ELSE %1 END")
                .arg(allotment));
    const QString fits = QStringLiteral("r.RequestorID = %1").arg(requestor);
    const TDbResultSet levels = Query(S("SELECT ProductNumber, FKRateLevelId FROM Products WHERE FKRateLevelId IS NOT NULL"));
    QHash<int, int> levelOf;
    for (int r = 0; r < levels.RowCount(); ++r)
        levelOf.insert(levels.Value(r, 0).AsInteger(), levels.Value(r, 1).AsInteger());

    const struct {
        const char* Name;
        int From, To;   // days from the system date
    } periods[] = {{"a past period", -20, -14}, {"the current period", -3, 3}, {"a coming period", 10, 16}};
    for (const auto& period : periods) {
        SCOPED_TRACE(period.Name);
        const QDate from = Today().addDays(period.From), to = Today().addDays(period.To);
        TRateLevelRoomTypeRestrictionXTabFX fx;
        fx.SelectForSetup(channel, true, Date(from), Date(to), false, false, false);
        fx.Client()->Open();
        // The availability's own rows for the period, summed per day and room type as the
        // channel takes them.
        QHash<QString, int> fromAvailability;
        const TDbResultSet availability = Query(QStringLiteral("EXEC GenerateAvailability '%1', '%2', 1, ''")
                                                    .arg(from.toString(S("yyyyMMdd")), to.toString(S("yyyyMMdd"))));
        const int dayColumn = availability.ColumnIndex(S("DateStamp")), typeColumn = availability.ColumnIndex(S("RoomTypeNumber"));
        const int productColumn = availability.ColumnIndex(S("ProductNumber")), soldColumn = availability.ColumnIndex(S("SoldRooms"));
        const int requestorColumn = availability.ColumnIndex(S("RequestorID"));
        for (int r = 0; r < availability.RowCount(); ++r)
            if (levelOf.value(availability.Value(r, productColumn).AsInteger()) == level &&
                !availability.Value(r, requestorColumn).IsNull() && availability.Value(r, requestorColumn).AsInteger() == requestor)
                fromAvailability[availability.Value(r, dayColumn).AsString() + u':' + availability.Value(r, typeColumn).AsString()] +=
                    availability.Value(r, soldColumn).AsInteger();
        int rows = 0, soldRooms = 0;
        for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next()) {
            const TBasicClient& c = *fx.Client();
            const QString day = FormatDateTime(S("yyyymmdd"), c.FieldByName(S("DateStamp"))->AsDateTime());
            // (0: the top level, which sells in no room type)
            const int type = c.FieldByName(S("RoomTypeNumber"))->IsNull() ? 0 : c.FieldByName(S("RoomTypeNumber"))->AsInteger();
            const int rowLevel = c.FieldByName(S("RateLevelId"))->AsInteger();
            SCOPED_TRACE((day + u' ' + QString::number(rowLevel) + u' ' + QString::number(type)).toStdString());
            const int sold = c.FieldByName(S("NumberOfSoldRooms"))->AsInteger();
            EXPECT_EQ(sold,
                      Count(SoldOnLevelSQL(fits), {{S("LastSold"), LastSold}, {S("Day"), day}, {S("Type"), type}, {S("Level"), rowLevel}}));
            EXPECT_EQ(sold, rowLevel == level ? fromAvailability.value(day + u':' + QString::number(type)) : 0);
            ++rows;
            soldRooms += sold;
        }
        // One row per restriction row of the channel's rate levels that the channel offers,
        // for its one hotel.
        EXPECT_EQ(rows, Count(QStringLiteral("SELECT COUNT(*) FROM RateLevelRoomTypeRestrictionXtab x INNER JOIN RateLevelRoomTypeXtab rt "
                                             "ON rt.Id = x.FKRateLevelRoomTypeXTabId INNER JOIN RateLevelRestrictionRateChannelXtab o ON "
                                             "o.FKRateLevelRestrictionId = x.FKRateLevelRestrictionId AND o.FKRateLevelChannelId = %1 "
                                             "WHERE rt.FKRateLevelId IN (SELECT FKRateLevelId FROM RateLevelChannelRateLevelXTab WHERE "
                                             "FKRateLevelChannelId = %1) AND x.DateStamp >= :A AND x.DateStamp < :B")
                                  .arg(channel),
                              {{S("A"), Date(from)}, {S("B"), Date(to.addDays(1))}}));
        EXPECT_GT(rows, 0);
        EXPECT_GT(soldRooms, 0);
    }
}

TEST_F(TRateLevelSetupTest, RateLevelTwoShowsTheRoomsOfTheHotelAndOfEachRoomTypeAsItsAllocation)
{
    // The booking channel sells the online rates and rate level 2, whose rows store no
    // allocation.
    const int channel = Channel("Booking channel");
    ASSERT_GT(channel, 0);
    const int customer = Count(QStringLiteral("SELECT MIN(FKCustomerNumber) FROM RateLevelChannelCustomerXTab WHERE "
                                              "FKRateLevelChannelId = %1").arg(channel));
    const int hotelRooms = Count(S("SELECT COUNT(*) FROM Rooms ro INNER JOIN RoomTypes t ON t.RoomTypeNumber = ro.RoomTypeNumber "
                                   "INNER JOIN Customer c ON c.HotelNumber = t.HotelNumber WHERE c.CustomerNumber = :C"),
                                 {{S("C"), customer}});
    ASSERT_GT(hotelRooms, 0);
    const QStringList columns{S("FKRateLevelRoomTypeXTabId"), S("FKRateLevelRestrictionId"), S("RateLevelId"), S("RoomTypeNumber"),
                              S("RoomsAllocated")};
    const auto rows = [&](bool AZt, const QDate& ADay) {
        TRateLevelRoomTypeRestrictionXTabFX fx;
        fx.SelectForSetup(channel, true, Date(ADay), Date(ADay), false, false, AZt);
        fx.Client()->Open();
        return Rows(*fx.Client(), columns);
    };
    for (const int offset : {-10, 0, 20}) {
        const QDate day = Today().addDays(offset);
        SCOPED_TRACE(offset);
        const QStringList withZt = rows(true, day), stored = rows(false, day);
        ASSERT_EQ(withZt.size(), stored.size());
        int topLevel = 0, roomTypes = 0;
        for (int i = 0; i < withZt.size(); ++i) {
            SCOPED_TRACE(withZt.at(i).toStdString());
            const QStringList zt = withZt.at(i).split(u':'), plain = stored.at(i).split(u':');
            EXPECT_EQ(zt.mid(0, 4), plain.mid(0, 4));
            // Without AZt every row shows what it stores.
            const TDbResultSet own = Query(S("SELECT RoomsAllocated FROM RateLevelRoomTypeRestrictionXtab WHERE FKRateLevelRoomTypeXTabId = :L "
                                             "AND FKRateLevelRestrictionId = :R AND CONVERT(VARCHAR(8), DateStamp, 112) = :D"),
                                           {{S("L"), zt.at(0).toInt()}, {S("R"), zt.at(1).toInt()}, {S("D"), day.toString(S("yyyyMMdd"))}});
            ASSERT_EQ(own.RowCount(), 1);
            const QString storedRooms = own.Value(0, 0).IsNull() ? S("-") : own.Value(0, 0).AsString();
            EXPECT_EQ(plain.at(4), storedRooms);
            if (zt.at(2) != S("2")) {
                EXPECT_EQ(zt.at(4), storedRooms);
            } else if (zt.at(3) == S("-")) {
                ++topLevel;
                EXPECT_EQ(zt.at(4).toInt(), hotelRooms);
            } else {
                ++roomTypes;
                EXPECT_EQ(zt.at(4).toInt(), Count(S("SELECT COUNT(*) FROM Rooms WHERE RoomTypeNumber = :T"), {{S("T"), zt.at(3).toInt()}}));
                EXPECT_GT(zt.at(4).toInt(), 0);
            }
        }
        EXPECT_EQ(topLevel, 1);
        EXPECT_EQ(roomTypes, Count(S("SELECT COUNT(*) FROM RateLevelRoomTypeXtab WHERE FKRateLevelId = 2 AND FKRoomTypeNumber IS NOT NULL")));
    }
}

TEST_F(TRateLevelSetupTest, TheSetUpWithRatesGivesEachPricedProductOfTheRateLevelButTheDiscountedOnes)
{
    const int channel = Channel("Booking channel");
    const int level = OnlineLevel();
    const struct {
        const char* Name;
        int From, To;
    } periods[] = {{"a past period", -20, -14}, {"the current period", -3, 3}, {"a coming period", 10, 16}};
    for (const auto& period : periods) {
        SCOPED_TRACE(period.Name);
        const QDate from = Today().addDays(period.From), to = Today().addDays(period.To);
        TRateLevelRoomTypeRestrictionXTabFX fx;
        fx.SelectForSetupWithRate(channel, false, Date(from), Date(to));
        fx.Client()->Open();
        QStringList rows = Rows(*fx.Client(), {S("FKRateLevelRoomTypeXTabId"), S("FKRateLevelRestrictionId"), S("ProductNumber"),
                                               S("AdultPrice1")});
        rows.sort();
        const TDbResultSet expected = Query(
            QStringLiteral("SELECT x.FKRateLevelRoomTypeXTabId, x.FKRateLevelRestrictionId, p.ProductNumber, pp.AdultPrice1 "
                           "FROM RateLevelRoomTypeRestrictionXtab x INNER JOIN RateLevelRoomTypeXtab rt ON rt.Id = x.FKRateLevelRoomTypeXTabId "
                           "INNER JOIN Products p ON p.FKRateLevelId = rt.FKRateLevelId "
                           "INNER JOIN ProductPrice pp ON pp.ProductNumber = p.ProductNumber AND pp.RoomtypeNumber = rt.FKRoomTypeNumber "
                           "  AND pp.DateStamp = CONVERT(VARCHAR(8), x.DateStamp, 112) "
                           "WHERE rt.FKRateLevelId = %1 AND x.DateStamp >= :A AND x.DateStamp < :B "
                           "  AND NOT EXISTS (SELECT * FROM ProductProductDiscountXTab d WHERE d.FK_ProductNumberDiscounted = p.ProductNumber)")
                .arg(level),
            {{S("A"), Date(from)}, {S("B"), Date(to.addDays(1))}});
        QStringList plain;
        for (int r = 0; r < expected.RowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < 3; ++c)
                values << expected.Value(r, c).AsString();
            values << QString::number(expected.Value(r, 3).AsFloat());
            plain << values.join(u':');
        }
        plain.sort();
        for (QString& row : rows) {
            QStringList parts = row.split(u':');
            parts[3] = QString::number(parts.at(3).toDouble());
            row = parts.join(u':');
        }
        rows.sort();
        EXPECT_EQ(rows, plain);
        // The past's early booking is priced but discounted under another product.
        if (period.From < 0 && period.To < 0)
            EXPECT_TRUE(rows.isEmpty());
        else
            EXPECT_FALSE(rows.isEmpty());
    }
}

}   // namespace
