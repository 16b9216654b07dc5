// Parent and child rooms: the children from the shared rooms, the parent and child selects
// against plain counts on the demo, the lines booked across a parent and its children, the
// busy periods they make, the rooms occupied through a related room and the reservation
// group that holds a parent.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BasicClient.h"

namespace {

class TRoomParentsTest : public TRoomsTest {
protected:
    // A parent room with two children, all of the demo's first room type.
    static constexpr int Parent = 9001;
    static constexpr int FirstChild = 9002;
    static constexpr int SecondChild = 9003;
    // A room without parent or children.
    static constexpr int Single = 9004;

    void SetUp() override
    {
        TRoomsTest::SetUp();
        AddRoom(Parent, 991);
        AddRoom(FirstChild, 993, Hotel, Parent);
        AddRoom(SecondChild, 992, Hotel, Parent);
        AddRoom(Single, 994);
    }

    static TDateTime At(int ADay, int AHour = 12) { return TDateTime(double(Day(2025, 5, ADay)) + AHour / 24.0); }

    // (start, end) of each period.
    static QList<std::pair<TDateTime, TDateTime>> Periods(int ARoom, TDateTime AStart, TDateTime AEnd, bool AIsParent)
    {
        const std::unique_ptr<TClientDataSet> list = TRoomFX::GetPeriodsWithSameParent(ARoom, AStart, AEnd, AIsParent);
        EXPECT_TRUE(list->Eof());
        QList<std::pair<TDateTime, TDateTime>> result;
        for (list->First(); !list->Eof(); list->Next())
            result.append({list->FieldByName(TRoomFX::PeriodStartField)->AsDateTime(),
                           list->FieldByName(TRoomFX::PeriodEndField)->AsDateTime()});
        return result;
    }
    static int RowCount(TRoomFX& AFX)
    {
        AFX.Open();
        int rows = 0;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            ++rows;
        return rows;
    }
};

TEST_F(TRoomParentsTest, ChildrenComeFromTheSharedRoomsWhichKeepTheirPositionAndFilter)
{
    TBasicClient& shared = *TRoomFX::Shared()->Client();
    shared.SetFilter(QStringLiteral("Number > 990"));
    shared.SetFiltered(true);
    ASSERT_TRUE(shared.Locate(QStringLiteral("RoomNumber"), Single));

    // In the shared rooms' order: hotel, then number.
    EXPECT_EQ(TRoomFX::GetChildNumber(Parent), (QList<int>{992, 993}));
    EXPECT_EQ(TRoomFX::GetChildRoomNumber(Parent), (QList<int>{SecondChild, FirstChild}));
    EXPECT_EQ(TRoomFX::GetChildNumbersCSV(Parent, QStringLiteral(", ")), QStringLiteral("992, 993"));
    EXPECT_EQ(TRoomFX::GetChildNumbersCSV(Single, QStringLiteral(",")), QString());
    EXPECT_EQ(shared.FieldByName(QStringLiteral("RoomNumber"))->AsInteger(), Single);
    EXPECT_EQ(shared.Filter(), QStringLiteral("Number > 990"));
    EXPECT_TRUE(shared.Filtered());
    shared.SetFiltered(false);

    EXPECT_TRUE(TRoomFX::HasChilds(Parent));
    EXPECT_FALSE(TRoomFX::HasChilds(Single));
    EXPECT_EQ(TRoomFX::GetChildList(Parent).size(), 2);
    EXPECT_EQ(TRoomFX::GetParentRoomID(FirstChild), Parent);
    EXPECT_EQ(TRoomFX::GetParentRoomID(Single), 0);
    EXPECT_EQ(TRoomFX::GetParentRoomID(999999), -1);
}

TEST_F(TRoomParentsTest, ParentAndChildSelectsMatchPlainCounts)
{
    // Hand-made child types: the demo's first type becomes the parent type of a new one.
    const int parentType = Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM RoomTypes"));
    Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text, ParentRoomTypeNumber) "
                           "VALUES (9901, %1, 'BED', 'Bed', %2)")
                .arg(Hotel)
                .arg(parentType));
    Execute(QStringLiteral("UPDATE Rooms SET RoomTypeNumber = 9901 WHERE RoomNumber IN (%1, %2)").arg(FirstChild).arg(SecondChild));

    for (const int hotel : {Hotel, -1}) {
        SCOPED_TRACE(hotel);
        const QString hotelCondition =
            hotel >= 0 ? QStringLiteral(" AND (r.HotelNumber = %1 OR r.HotelNumber IS NULL)").arg(hotel) : QString();
        const int parents = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms r INNER JOIN Customer c ON c.HotelNumber = r.HotelNumber "
                                                 "WHERE r.RoomTypeNumber IN (SELECT ParentRoomTypeNumber FROM RoomTypes "
                                                 "WHERE ParentRoomTypeNumber IS NOT NULL)") +
                                  hotelCondition);
        const int children = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms r INNER JOIN Customer c ON c.HotelNumber = r.HotelNumber "
                                                  "WHERE ISNULL(r.ParentRoomNumber, 0) > 0") +
                                   hotelCondition);
        ASSERT_GT(children, 0);
        TRoomFX related(nullptr, nullptr);
        related.SelectParentRooms(hotel);
        EXPECT_EQ(RowCount(related), parents + children);

        const int childTypes = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms r INNER JOIN Customer c ON c.HotelNumber = r.HotelNumber "
                                                    "INNER JOIN RoomTypes t ON t.RoomTypeNumber = r.RoomTypeNumber "
                                                    "WHERE ISNULL(t.ParentRoomTypeNumber, 0) > 0") +
                                     hotelCondition);
        TRoomFX possible(nullptr, nullptr);
        possible.SelectPossibleChilds(hotel);
        EXPECT_EQ(RowCount(possible), childTypes);
    }

    TRoomFX all(nullptr, nullptr);
    all.SelectAllParentRooms();
    EXPECT_EQ(RowCount(all), Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE ParentRoomNumber IS NULL")));

    // The parents of a list of rooms, each once; a list of no rooms finds none.
    const std::unique_ptr<TRoomFX> parents = TRoomFX::GetParentRooms(TIntegerList({FirstChild, SecondChild}));
    EXPECT_EQ(parents->Client()->RecordCount(), 1);
    EXPECT_EQ(parents->Client()->Fields(0)->AsInteger(), Parent);
    EXPECT_EQ(TRoomFX::GetParentRooms(TIntegerList())->Client()->RecordCount(), 0);
}

TEST_F(TRoomParentsTest, RelatedLinesMergeIntoBusyPeriods)
{
    const struct {
        const char* Case;
        int FirstEndDay;
        int SecondStartDay;
        int Periods;
    } cases[] = {{"touching lines make one period", 3, 3, 1}, {"a free night between makes two", 3, 4, 2}};
    int line = 90001;
    int reference = 9000001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Execute(QStringLiteral("DELETE FROM ReservationRoomLineXTab WHERE LINENUMBER >= 90001"));
        Execute(QStringLiteral("DELETE FROM ReservationRoomLine WHERE LINENUMBER >= 90001"));
        AddStay(line++, FirstChild, reference++, TReservationStatus::rsConfirmed, QStringLiteral("20250501"),
                QStringLiteral("202505%1").arg(c.FirstEndDay, 2, 10, QLatin1Char('0')));
        AddStay(line++, SecondChild, reference++, TReservationStatus::rsConfirmed,
                QStringLiteral("202505%1").arg(c.SecondStartDay, 2, 10, QLatin1Char('0')), QStringLiteral("20250505"));
        const auto periods = Periods(FirstChild, At(1, 0), At(6, 0), false);
        ASSERT_EQ(periods.size(), c.Periods);
        EXPECT_EQ(periods.front().first, At(1));
        EXPECT_EQ(periods.back().second, At(5));
        if (c.Periods == 2) {
            EXPECT_EQ(periods.front().second, At(3));
            EXPECT_EQ(periods.back().first, At(4));
        }
        // The parent's own lines are not its children's.
        EXPECT_TRUE(Periods(Parent, At(1, 0), At(6, 0), true).isEmpty());
    }
}

TEST_F(TRoomParentsTest, OccupiedLinesMoveThePeriodStartPastThem)
{
    AddStay(90001, FirstChild, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250501"), QStringLiteral("20250505"));
    // Occupied through the parent until 3 May, from a 15:00 arrival.
    AddLine(90002, SecondChild, QStringLiteral("20250501"), QStringLiteral("20250503"), RoomLineSentinel::OccupiedInhouse, 0,
            QStringLiteral("15:00"), QStringLiteral("11:00"));
    const auto periods = Periods(FirstChild, At(1, 0), At(6, 0), false);
    ASSERT_EQ(periods.size(), 1);
    EXPECT_EQ(periods.front().first, At(3, 15));
    EXPECT_EQ(periods.front().second, At(5));
}

TEST_F(TRoomParentsTest, SameParentSelectsIgnoreDayUseAndFollowTheSearchOption)
{
    TDateTime start = At(1, 0), end = At(31, 0);
    // Nothing related: both become 0.
    TRoomFX::GetMinMaxDatesSameParent(FirstChild, start, end, false);
    EXPECT_EQ(double(start), 0.0);
    EXPECT_EQ(double(end), 0.0);

    // A day-use stay on the sibling is never found.
    AddStay(90001, SecondChild, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250510"));
    EXPECT_FALSE(TRoomFX::ExistsOtherRoomsWithSameParent(FirstChild, At(1, 0), At(31, 0), TSubRoomSearchOption::srsoAll));
    start = At(1, 0), end = At(31, 0);
    TRoomFX::GetMinMaxDatesSameParent(FirstChild, start, end, false);
    EXPECT_EQ(double(start), 0.0);

    // An out-of-order line and a stay on the sibling; an out-of-house stay does not count.
    AddLine(90002, SecondChild, QStringLiteral("20250512"), QStringLiteral("20250514"), RoomLineSentinel::OutOfOrder, 0,
            QStringLiteral("08:00"), QStringLiteral("16:00"));
    AddStay(90003, SecondChild, 9000003, TReservationStatus::rsConfirmed, QStringLiteral("20250520"), QStringLiteral("20250522"));
    AddStay(90004, SecondChild, 9000004, TReservationStatus::rsOutOfHouse, QStringLiteral("20250525"), QStringLiteral("20250527"));
    const struct {
        int From;
        int To;
        bool Booked;
        bool OutOfOrder;
    } cases[] = {{1, 11, false, false}, {11, 13, false, true}, {15, 21, true, false}, {1, 31, true, true}, {24, 28, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From);
        EXPECT_EQ(TRoomFX::ExistsOtherReservedRoomsWithSameParent(FirstChild, At(c.From, 0), At(c.To, 0)), c.Booked);
        EXPECT_EQ(TRoomFX::ExistsOtherOOORoomsWithSameParent(FirstChild, At(c.From, 0), At(c.To, 0)), c.OutOfOrder);
    }
    start = At(1, 0), end = At(31, 0);
    TRoomFX::GetMinMaxDatesSameParent(FirstChild, start, end, false);
    EXPECT_EQ(start, At(12, 8));
    EXPECT_EQ(end, At(22));
    // The parent as a parent only sees its own lines.
    EXPECT_FALSE(TRoomFX::ExistsOtherRoomsWithSameParent(Parent, At(1, 0), At(31, 0), TSubRoomSearchOption::srsoAll));
}

TEST_F(TRoomParentsTest, RoomsOccupiedThroughARelatedRoom)
{
    // The parent is occupied (not in house) from 10 to 12 May; one child in house on 11 May.
    AddLine(90001, Parent, QStringLiteral("20250510"), QStringLiteral("20250512"), RoomLineSentinel::Occupied);
    AddLine(90002, FirstChild, QStringLiteral("20250511"), QStringLiteral("20250512"), RoomLineSentinel::OccupiedInhouse);
    AddLine(90003, SecondChild, QStringLiteral("20250511"), QStringLiteral("20250512"), RoomLineSentinel::OutOfOrder);

    EXPECT_FALSE(TRoomFX::ExistsOccupiedParentRoom(FirstChild, Day(2025, 5, 9)));
    EXPECT_TRUE(TRoomFX::ExistsOccupiedParentRoom(FirstChild, Day(2025, 5, 10)));
    EXPECT_TRUE(TRoomFX::ExistsOccupiedParentRoom(SecondChild, Day(2025, 5, 11)));
    EXPECT_FALSE(TRoomFX::ExistsOccupiedParentRoom(FirstChild, Day(2025, 5, 12)));
    EXPECT_FALSE(TRoomFX::ExistsOccupiedParentRoom(Single, Day(2025, 5, 10)));

    EXPECT_EQ(TRoomFX::GetNumberOfOccupiedRoomsInParentRoom(Parent, Day(2025, 5, 10)), 0);
    EXPECT_EQ(TRoomFX::GetNumberOfOccupiedRoomsInParentRoom(Parent, Day(2025, 5, 11)), 1);

    QList<TDateTime> days{Day(2025, 1, 1)};
    EXPECT_TRUE(TRoomFX::isParentRoomEmpty(Parent, Day(2025, 5, 10), Day(2025, 5, 13), days));
    EXPECT_EQ(days, (QList<TDateTime>{Day(2025, 1, 1), Day(2025, 5, 10), Day(2025, 5, 12)}));
    days.clear();
    EXPECT_FALSE(TRoomFX::isParentRoomEmpty(Parent, Day(2025, 5, 11), Day(2025, 5, 12), days));
    EXPECT_FALSE(TRoomFX::isParentRoomEmpty(Parent, Day(2025, 5, 10), Day(2025, 5, 10), days));
    EXPECT_FALSE(TRoomFX::isParentRoomEmpty(Parent, Day(2025, 5, 10), Day(2025, 5, 9), days));
    EXPECT_TRUE(days.isEmpty());
}

TEST_F(TRoomParentsTest, TheReservationGroupHoldingAParent)
{
    constexpr int Group = 77;
    AddStay(90001, SecondChild, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET FK_ReservationGroup = %1 WHERE LINENUMBER = 90001").arg(Group));

    EXPECT_EQ(TRoomFX::GetReservationGroupForRoom(FirstChild, At(11), At(13)), Group);
    EXPECT_EQ(TRoomFX::GetReservationGroupForParentRoom(FirstChild, At(12), At(14)), 0);
    // The room's own lines are the stay being placed.
    EXPECT_EQ(TRoomFX::GetReservationGroupForParentRoom(SecondChild, At(11), At(13)), 0);
    EXPECT_EQ(TRoomFX::GetReservationGroupForParentRoom(Single, At(11), At(13)), 0);
    EXPECT_EQ(TRoomFX::GetReservationGroupForParentRoom(999999, At(11), At(13)), 0);

    EXPECT_TRUE(TRoomFX::IsReservationGroupMatchingRoom(Group, FirstChild, At(11), At(13)));
    EXPECT_FALSE(TRoomFX::IsReservationGroupMatchingRoom(Group + 1, FirstChild, At(11), At(13)));
    EXPECT_TRUE(TRoomFX::IsReservationGroupMatchingRoom(Group + 1, FirstChild, At(12), At(14)));
    EXPECT_TRUE(TRoomFX::IsReservationGroupMatchingRoom(Group + 1, Single, At(11), At(13)));
    EXPECT_TRUE(TRoomFX::IsReservationGroupMatchingRoom(Group + 1, 999999, At(11), At(13)));
}

}   // namespace
