// The room-type questions: which candidate types still have a room for every night of a
// stay, where a type is in use, whether a room has one of a set of sub types, and whether
// a change of type crosses between a mother type and a child type.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/availability/RoomTypeMX.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/rooms/RoomSubTypeFX.h"

namespace {

class TRoomTypeQuestionsTest : public TAvailabilityTest {
protected:
    // Two one-room types of the hotel and a type of no room, made before the shared room
    // types are read.
    static constexpr int Small = 9901;
    static constexpr int Other = 9902;
    static constexpr int Empty = 9903;
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        for (const int type : {Small, Other, Empty})
            Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text) VALUES (%1, %2, 'T%1', 'Test')")
                        .arg(type)
                        .arg(Hotel));
        AddRoom(9001, 991);
        AddRoom(9002, 992);
        Execute(QStringLiteral("UPDATE Rooms SET RoomTypeNumber = %1 WHERE RoomNumber = 9001").arg(Small));
        Execute(QStringLiteral("UPDATE Rooms SET RoomTypeNumber = %1 WHERE RoomNumber = 9002").arg(Other));
    }
    // A booking as the availability counts it: the reservation's main row (guest 0).
    void Book(int ALine, int ARoom, int AReference, TReservationStatus AStatus, const QString& AArrival,
              const QString& ADeparture) const
    {
        AddGuest(AReference, 0, AStatus, AArrival, ADeparture);
        AddLine(ALine, ARoom, AArrival, ADeparture, AReference, 0);
    }
    static QString Candidates(int AOrg, const QString& ACSV)
    {
        return TRoomTypeMX::RoomTypesAvailableOnDate(AOrg, ACSV, Day(2025, 5, 10), Day(2025, 5, 13), Hotel);
    }
};

TEST_F(TRoomTypeQuestionsTest, CandidateTypesWithARoomOnEveryNight)
{
    const QString both = QStringLiteral("%1,%2").arg(Small).arg(Other);
    EXPECT_EQ(Candidates(Other, both), both);
    // The one room of the small type is taken on one night of the stay.
    Book(90001, 9001, 9000001, TReservationStatus::rsConfirmed, QStringLiteral("20250511"), QStringLiteral("20250512"));
    ASSERT_EQ(SoldBySQL(Small, QStringLiteral("20250511")), 1);
    EXPECT_EQ(Candidates(Other, both), QString::number(Other));
    // The starting type is offered even when full; a type without booking status in the
    // period comes first.
    EXPECT_EQ(Candidates(Small, both), QStringLiteral("%1,%2").arg(Other).arg(Small));
    // Nothing free: the whole list comes back.
    Book(90002, 9002, 9000002, TReservationStatus::rsGuaranteed, QStringLiteral("20250512"), QStringLiteral("20250513"));
    EXPECT_EQ(Candidates(0, both), both);
    // A type of another hotel has no booking status here and comes first.
    const int foreign = 9905;
    Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text) VALUES (%1, %2, 'T', 'Test')")
                .arg(foreign)
                .arg(Hotel + 1));
    EXPECT_EQ(Candidates(Other, QStringLiteral("%1,%2,%3").arg(Small).arg(Other).arg(foreign)),
              QStringLiteral("%1,%2").arg(foreign).arg(Other));
    EXPECT_ANY_THROW(Candidates(Other, QStringLiteral("1) OR (1=1")));
}

TEST_F(TRoomTypeQuestionsTest, AListOfJustTheStartingTypeIsNotRead)
{
    // With the rooms' table gone any reading fails.
    Execute(QStringLiteral("ALTER TABLE Rooms RENAME TO RoomsAway"));
    EXPECT_EQ(Candidates(Small, QString::number(Small)), QString::number(Small));
    EXPECT_ANY_THROW(Candidates(Small, QStringLiteral("%1,%2").arg(Small).arg(Other)));
    Execute(QStringLiteral("ALTER TABLE RoomsAway RENAME TO Rooms"));
}

TEST_F(TRoomTypeQuestionsTest, WhereATypeIsInUse)
{
    using enum TRoomTypeInUseWhere;
    EXPECT_EQ(TRoomTypeMX::IsRoomTypeInUse(nullptr, Small), TRoomTypeInUseWhereSet{rtiuwRoom});
    EXPECT_EQ(TRoomTypeMX::IsRoomTypeInUse(nullptr, Empty), TRoomTypeInUseWhereSet{});
    Execute(QStringLiteral("UPDATE RoomTypes SET UpgradeTypeNumber = %1 WHERE RoomTypeNumber = %2").arg(Empty).arg(Other));
    EXPECT_EQ(TRoomTypeMX::IsRoomTypeInUse(nullptr, Empty), TRoomTypeInUseWhereSet{rtiuwRoomType});
    // A demo type in use everywhere the demo books.
    const int booked = Count(QStringLiteral("SELECT MIN(BookedTypeNumber) FROM ReservationRoomLine WHERE BookedTypeNumber > 0"));
    const TRoomTypeInUseWhereSet demo = TRoomTypeMX::IsRoomTypeInUse(nullptr, booked);
    EXPECT_TRUE(demo.Contains(rtiuwRoom));
    EXPECT_TRUE(demo.Contains(rtiuwReservation));
    EXPECT_EQ(demo.Contains(rtiuwBookingStatus),
              Count(QStringLiteral("SELECT COUNT(*) FROM RoomBookingStatus WHERE RoomTypeNumber = %1").arg(booked)) > 0);
    EXPECT_FALSE(demo.Contains(rtiuwYield));
}

TEST_F(TRoomTypeQuestionsTest, SubTypesOfARoomAndMotherChildChanges)
{
    Execute(QStringLiteral("INSERT INTO RoomSubTypes (RoomSubTypeNumber, Text, SortNumber) VALUES (91, 'Sea view', 1), (92, 'Balcony', 2)"));
    Execute(QStringLiteral("INSERT INTO RoomRoomSubTypeXTab (RoomNumber, SubTypeNumber) VALUES (9001, 92)"));
    EXPECT_TRUE(TRoomTypeMX::RoomHasRoomSubType(9002, {}));
    EXPECT_TRUE(TRoomTypeMX::RoomHasRoomSubType(9001, {91, 92}));
    EXPECT_FALSE(TRoomTypeMX::RoomHasRoomSubType(9001, {91}));
    EXPECT_FALSE(TRoomTypeMX::RoomHasRoomSubType(9002, {91, 92}));

    // Other is the mother of Small; Empty has neither.
    Execute(QStringLiteral("UPDATE RoomTypes SET ParentRoomTypeNumber = %1 WHERE RoomTypeNumber = %2").arg(Other).arg(Small));
    Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text, ParentRoomTypeNumber) "
                           "VALUES (9904, %1, 'T9904', 'Test', %2)")
                .arg(Hotel)
                .arg(Other));
    const struct {
        int New;
        int Old;
        bool Crosses;
    } cases[] = {{0, 0, false}, {Small, Other, true}, {Other, Small, true}, {Small, 9904, false}, {Empty, Other, false},
                 {Small, Empty, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(c.New).arg(c.Old).toStdString());
        EXPECT_EQ(TRoomTypeMX::IsRoomTypeChangedBetweenMotherAndChild(c.New, c.Old), c.Crosses);
    }
}

}   // namespace
