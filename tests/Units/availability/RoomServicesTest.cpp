// The room questions of the booking side: one room free for a stay with the room-in-room
// rule of its parent's type, the free rooms of a list, where a room is in use, the room key
// of a shown number, moves between mother and child rooms, and the removal of a room's
// out-of-order and out-for-service lines.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/availability/RoomMX.h"

namespace {

class TRoomServicesTest : public TAvailabilityTest {
protected:
    // A parent type with one room split into two children of the child type.
    static constexpr int ParentType = 9901;
    static constexpr int ChildType = 9902;
    static constexpr int Parent = 9001;
    static constexpr int FirstChild = 9002;
    static constexpr int SecondChild = 9003;
    static constexpr int Single = 9004;
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text) VALUES (%1, %2, 'APT', 'Apartment')")
                    .arg(ParentType)
                    .arg(Hotel));
        Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text, ParentRoomTypeNumber) "
                               "VALUES (%1, %2, 'APTR', 'Apartment room', %3)")
                    .arg(ChildType)
                    .arg(Hotel)
                    .arg(ParentType));
        AddRoom(Parent, 991);
        AddRoom(FirstChild, 992, Hotel, Parent);
        AddRoom(SecondChild, 993, Hotel, Parent);
        AddRoom(Single, 994);
        Execute(QStringLiteral("UPDATE Rooms SET RoomTypeNumber = %1 WHERE RoomNumber = %2").arg(ParentType).arg(Parent));
        Execute(QStringLiteral("UPDATE Rooms SET RoomTypeNumber = %1 WHERE RoomNumber IN (%2, %3)").arg(ChildType).arg(FirstChild).arg(SecondChild));
    }
    void RoomInRoom(bool AOn) const
    {
        SetSetting(TSetting::hsEnableRoomInRoom, AOn ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsCheckForAvailabilityOnRoomRelatedToSubRoom, QStringLiteral("1"));
    }
    // A booking of the parent type on 11 May without a room: the type is sold out that night
    // while the parent room itself stands empty.
    void SellOutParentType() const
    {
        AddGuest(9000009, 0, TReservationStatus::rsConfirmed, QStringLiteral("20250511"), QStringLiteral("20250512"));
        Execute(QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, BookedTypeNumber, ArrivalDate, ArrivalTime, DepartureDate, "
                               "DepartureTime, NumberOfRooms) VALUES (90009, %1, '20250511', '14:00', '20250512', '11:00', 1)")
                    .arg(ParentType));
        Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (90009, 9000009, 0)"));
    }
    static TDateTime At(int ADay, int AHour) { return TDateTime(double(Day(2025, 5, ADay)) + AHour / 24.0); }
};

TEST_F(TRoomServicesTest, AChildRoomNeedsRoomInItsParentsTypeOnTheDaysTheParentStandsEmpty)
{
    SellOutParentType();
    ASSERT_EQ(SoldBySQL(ParentType, QStringLiteral("20250511")), 1);
    TRoomNotAvailableReason reason = TRoomNotAvailableReason::rnaBooked;
    int hotelCustomer = 0;
    const int expectedCustomer = Count(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1").arg(Hotel));

    // Either setting off: the parent is not looked at.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        RoomInRoom(on);
        EXPECT_EQ(TRoomMX::IsRoomAvailable(FirstChild, 0, At(10, 14), At(12, 11), reason, hotelCustomer), !on);
        EXPECT_EQ(reason, on ? TRoomNotAvailableReason::rnaNoParentRoom : TRoomNotAvailableReason::rnaNone);
        EXPECT_EQ(hotelCustomer, expectedCustomer);
    }
    // The night before is not sold out; a room without parent is not concerned.
    EXPECT_TRUE(TRoomMX::IsRoomAvailable(FirstChild, 0, At(9, 14), At(11, 11), reason, hotelCustomer));
    EXPECT_TRUE(TRoomMX::IsRoomAvailable(Single, 0, At(10, 14), At(12, 11), reason, hotelCustomer));
    // The room's own check comes first.
    AddStay(90001, SecondChild, 9000001, TReservationStatus::rsInhouse, QStringLiteral("20250509"), QStringLiteral("20250511"));
    EXPECT_FALSE(TRoomMX::IsRoomAvailable(SecondChild, 0, At(10, 14), At(12, 11), reason, hotelCustomer));
    EXPECT_EQ(reason, TRoomNotAvailableReason::rnaInhouse);

    // The list check applies the same rule through the vacant rooms read once.
    const QList<TRoomPeriodRec> list{{FirstChild, 0, At(10, 14), At(12, 11)}, {Single, 0, At(10, 14), At(12, 11)},
                                     {FirstChild, 0, At(10, 14), At(12, 11)}};
    EXPECT_EQ(TRoomMX::AvailableRooms(list), QList<int>{Single});
    RoomInRoom(false);
    EXPECT_EQ(TRoomMX::AvailableRooms(list), (QList<int>{FirstChild, Single}));
}

TEST_F(TRoomServicesTest, NoRoomAndNoLineIsFreeWithoutReading)
{
    Execute(QStringLiteral("ALTER TABLE ReservationRoomLine RENAME TO LinesAway"));
    TRoomNotAvailableReason reason = TRoomNotAvailableReason::rnaBooked;
    int hotelCustomer = 0;
    EXPECT_TRUE(TRoomMX::IsRoomAvailable(0, 0, At(10, 14), At(12, 11), reason, hotelCustomer));
    EXPECT_EQ(reason, TRoomNotAvailableReason::rnaNone);
    EXPECT_EQ(hotelCustomer, GetLoginSMX().HotelCustomerNumber());
    EXPECT_ANY_THROW(TRoomMX::IsRoomAvailable(Single, 0, At(10, 14), At(12, 11), reason, hotelCustomer));
    Execute(QStringLiteral("ALTER TABLE LinesAway RENAME TO ReservationRoomLine"));
}

TEST_F(TRoomServicesTest, PeriodListKeepsEachRoomOnceWithItsParentAndEmptyDays)
{
    AddLine(90001, FirstChild, QStringLiteral("20250510"), QStringLiteral("20250511"), RoomLineSentinel::OccupiedInhouse);
    TRoomPeriodList list;
    list.AddData(Single, 1, At(1, 14), At(3, 11));
    list.AddData(SecondChild, 2, At(10, 14), At(12, 11));
    list.AddData(Single, 3, At(5, 14), At(6, 11));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.RoomNumberList(), (QList<int>{Single, SecondChild}));
    EXPECT_EQ(list.Items(0).RoomNumber, SecondChild);
    EXPECT_EQ(list.Items(0).ParentRoomNumber, Parent);
    EXPECT_EQ(list.Items(0).HotelNumber, Hotel);
    EXPECT_EQ(list.Items(0).EmptyDates, QList<TDateTime>{At(11, 14)});
    EXPECT_EQ(list.Items(1).LineNumber, 1);
    EXPECT_EQ(list.Items(1).ParentRoomNumber, 0);
    EXPECT_EQ(list.ParentTypeNumberCSV(), QString::number(ParentType));
    EXPECT_EQ(list.HotelNumberCSV(), QString::number(Hotel));
    // Only rooms with a parent type widen the period.
    EXPECT_EQ(list.EarliestArrivalDate(), At(10, 14));
    EXPECT_EQ(list.LatestDepartureDate(), At(12, 11));
}

TEST_F(TRoomServicesTest, UseKeysMovesAndOutOfOrderLines)
{
    using enum TRoomInUseWhere;
    AddLine(90001, Single, QStringLiteral("20250510"), QStringLiteral("20250511"), RoomLineSentinel::OutOfOrder);
    AddLine(90002, Single, QStringLiteral("20250512"), QStringLiteral("20250513"), RoomLineSentinel::OutForService);
    AddStay(90003, Single, 9000003, TReservationStatus::rsConfirmed, QStringLiteral("20250520"), QStringLiteral("20250521"));
    AddLine(90004, Parent, QStringLiteral("20250510"), QStringLiteral("20250511"), RoomLineSentinel::OutOfOrder);
    EXPECT_EQ(TRoomMX::IsRoomInUse(Parent, true), TRoomInUseWhereSet{riuwReservation});
    EXPECT_EQ(TRoomMX::IsRoomInUse(Parent, false), TRoomInUseWhereSet{});
    Execute(QStringLiteral("INSERT INTO RoomAllocationProfileXTab (AllocationProfileNumber, RoomNumber, SortNumber) VALUES (1, %1, 1)").arg(Parent));
    EXPECT_EQ(TRoomMX::IsRoomInUse(Parent, false), TRoomInUseWhereSet{riuwAllocationProfile});

    TDbState* state = TXState::GetDefaultState();
    EXPECT_EQ(TRoomMX::DeleteOutOfOrderAndOutForService(state, Single), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine WHERE RoomNumber = %1").arg(Single)), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE LINENUMBER IN (90001, 90002)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLine WHERE RoomNumber = %1").arg(Parent)), 1);
    EXPECT_EQ(TRoomMX::DeleteOutOfOrderAndOutForService(state, Single), 0);

    const int hotelCustomer = TRoomMX::GetHotelCustomerNumber(Single);
    EXPECT_EQ(hotelCustomer, Count(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1").arg(Hotel)));
    int key = 0;
    EXPECT_TRUE(TRoomMX::GetRoomKey(994, hotelCustomer, key));
    EXPECT_EQ(key, Single);
    EXPECT_FALSE(TRoomMX::GetRoomKey(9994, hotelCustomer, key));
    EXPECT_EQ(key, -1);
    EXPECT_FALSE(TRoomMX::GetRoomKey(994, -5, key));

    EXPECT_TRUE(TRoomMX::IsRoomChangedBetweenMotherAndChild(FirstChild, Parent));
    EXPECT_FALSE(TRoomMX::IsRoomChangedBetweenMotherAndChild(FirstChild, SecondChild));
    EXPECT_FALSE(TRoomMX::IsRoomChangedBetweenMotherAndChild(FirstChild, 0));
}

}   // namespace
