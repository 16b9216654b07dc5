// The room manager: new rooms with their key from the number series, validation of numbers
// and room types, saving rooms with addresses and sub-types in one go (read back on a
// connection of its own), deleting a room with its log, and the record-number operations.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/availability/RoomMX.h"
#include "Units/data/BasicClient.h"
#include "Units/rooms/RoomSubTypeFX.h"

namespace {

class TRoomManagerTest : public TAvailabilityTest {
protected:
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        Execute(QStringLiteral("INSERT INTO RoomSubTypes (RoomSubTypeNumber, Text, SortNumber) VALUES (91, 'Sea view', 1), (92, 'Balcony', 2)"));
        FState = TXState::Get(QStringLiteral("RoomManagerTest"), nullptr, true);
        FManager = std::make_unique<TRoomMX>();
        ASSERT_TRUE(MX().RefreshData(FState));
    }
    // Saves and commits; the manager goes on with a new state.
    bool Save()
    {
        const bool applied = MX().ApplyData();
        TXState::Drop(FState, applied);
        FState = TXState::Get(QStringLiteral("RoomManagerTest"), nullptr, true);
        return applied && MX().RefreshData(FState);
    }
    // The manager goes before the shared lists it reads.
    void TearDown() override
    {
        FManager.reset();
        if (FState)
            TXState::Drop(FState, false);
        TAvailabilityTest::TearDown();
    }
    TBasicClient& Rooms() { return *MX().MasterDataset(); }
    // The error codes recorded, in order.
    QList<int> Errors()
    {
        QList<int> codes;
        TValidateDataSet& errors = MX().ValidateDataSet();
        for (errors.First(); !errors.Eof(); errors.Next())
            codes << errors.ErrorCode();
        return codes;
    }
    int Type() const { return Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel)); }
    void Fill(int ANumber, const QString& AStreetNumber)
    {
        Rooms().FieldByName(QStringLiteral("Number"))->SetAsInteger(ANumber);
        Rooms().FieldByName(QStringLiteral("RoomTypeNumber"))->SetAsInteger(Type());
        Rooms().FieldByName(QStringLiteral("StreetName"))->SetAsString(QStringLiteral("Harbour Road"));
        Rooms().FieldByName(QStringLiteral("StreetNumber"))->SetAsString(AStreetNumber);
        Rooms().FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Seaside"));
        Rooms().FieldByName(QStringLiteral("FK_CountryNumber"))->SetAsInteger(1);
        Rooms().Post();
    }

    TDbState* FState = nullptr;
    std::unique_ptr<TRoomMX> FManager;
    TRoomMX& MX() { return *FManager; }
};

TEST_F(TRoomManagerTest, NewRoomsTakeTheNextKeyFlagsAndTheCurrentHotel)
{
    ASSERT_TRUE(Rooms().Locate(QStringLiteral("HotelNumber"), Hotel));
    // The look-ups show the room's type and hotel.
    EXPECT_EQ(Rooms().FieldByName(QStringLiteral("ROOMTYPES1"))->AsString(),
              Values(QStringLiteral("SELECT Type FROM RoomTypes WHERE RoomTypeNumber = %1")
                         .arg(Rooms().FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger())));
    EXPECT_EQ(Rooms().FieldByName(QStringLiteral("HotelStr"))->AsString(),
              Values(QStringLiteral("SELECT LASTNAME FROM Customer WHERE HotelNumber = %1").arg(Hotel)));
    const int highest = Count(QStringLiteral("SELECT MAX(RoomNumber) FROM Rooms"));
    const int first = MX().AppendRoom();
    EXPECT_GT(first, 0);
    EXPECT_EQ(Rooms().FieldByName(QStringLiteral("HotelNumber"))->AsInteger(), Hotel);
    EXPECT_TRUE(Rooms().FieldByName(QStringLiteral("KeyPuncher"))->AsBoolean());
    EXPECT_TRUE(Rooms().FieldByName(QStringLiteral("ChargeHeat"))->AsBoolean());
    Fill(9101, QStringLiteral("1"));
    const int second = MX().AppendRoom();
    EXPECT_EQ(second, first + 1);
    Fill(9102, QStringLiteral("2"));
    EXPECT_NE(first, highest + 100000) << "keys come from the series";
    // One row per sub-type for the new room, none checked.
    EXPECT_EQ(MX().DetailDataset()->RecordCount(), 2);
}

TEST_F(TRoomManagerTest, TwoRoomsWithOneNumberInOneHotelFailOnTheSecondOnly)
{
    const int existing = Count(QStringLiteral("SELECT MIN(Number) FROM Rooms WHERE HotelNumber = %1").arg(Hotel));
    ASSERT_TRUE(Rooms().Locate(QStringLiteral("HotelNumber"), Hotel));
    MX().AppendRoom();
    Fill(existing, QStringLiteral("1"));
    EXPECT_FALSE(MX().ValidateData());
    EXPECT_EQ(Errors(), QList<int>{RoomMXError::NumberTwice});
    // Recorded on the later of the two rows in the order of the data.
    int lastRow = 0;
    for (Rooms().First(); !Rooms().Eof(); Rooms().Next())
        if (Rooms().FieldByName(QStringLiteral("Number"))->AsInteger() == existing &&
            Rooms().FieldByName(QStringLiteral("HotelNumber"))->AsInteger() == Hotel)
            lastRow = Rooms().RecNo();
    TValidateDataSet& errors = MX().ValidateDataSet();
    errors.First();
    EXPECT_EQ(errors.RecordNo(), lastRow);
    ASSERT_TRUE(Rooms().LocateByRecNo(lastRow, QStringLiteral("test")));
    // Another hotel may have the number.
    Rooms().Edit();
    Rooms().FieldByName(QStringLiteral("HotelNumber"))->SetAsInteger(Hotel + 100);
    Rooms().Post();
    EXPECT_TRUE(MX().ValidateData());
    // Number and room type are required.
    Rooms().Edit();
    Rooms().FieldByName(QStringLiteral("Number"))->SetAsInteger(0);
    Rooms().FieldByName(QStringLiteral("RoomTypeNumber"))->SetAsInteger(0);
    Rooms().Post();
    EXPECT_FALSE(MX().ValidateData());
    EXPECT_EQ(Errors(), (QList<int>{RoomMXError::NumberMissing, RoomMXError::RoomTypeMissing}));
}

TEST_F(TRoomManagerTest, SavedRoomsWithAddressesAndSubTypesReadBackOnAnotherConnection)
{
    const int addresses = Count(QStringLiteral("SELECT COUNT(*) FROM Address"));
    ASSERT_TRUE(Rooms().Locate(QStringLiteral("HotelNumber"), Hotel));
    const int first = MX().AppendRoom();
    Fill(9101, QStringLiteral("1"));
    TBasicClient& links = *MX().DetailDataset();
    ASSERT_TRUE(links.Locate(QStringLiteral("SubTypeNumber"), 92));
    links.Edit();
    links.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
    links.Post();
    const int second = MX().AppendRoom();
    Fill(9102, QStringLiteral("2"));
    for (const int subType : {91, 92}) {
        ASSERT_TRUE(links.Locate(QStringLiteral("SubTypeNumber"), subType));
        links.Edit();
        links.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        links.Post();
    }
    // A third room without street number gets no address.
    const int third = MX().AppendRoom();
    Fill(9103, QString());
    ASSERT_TRUE(MX().ValidateData());
    EXPECT_TRUE(MX().Modified());
    ASSERT_TRUE(Save());

    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Address")), addresses + 2);
    EXPECT_EQ(Values(QStringLiteral("SELECT a.StreetNumber FROM Rooms r INNER JOIN Address a ON a.Id = r.FK_AddressId "
                                    "WHERE r.RoomNumber IN (%1, %2, %3) ORDER BY r.Number")
                         .arg(first)
                         .arg(second)
                         .arg(third)),
              QStringLiteral("1,2"));
    EXPECT_EQ(Values(QStringLiteral("SELECT City FROM Address WHERE Id = (SELECT FK_AddressId FROM Rooms WHERE RoomNumber = %1)").arg(first)),
              QStringLiteral("Seaside"));
    EXPECT_EQ(Values(QStringLiteral("SELECT RoomNumber || ':' || SubTypeNumber FROM RoomRoomSubTypeXTab WHERE RoomNumber IN (%1, %2, %3) "
                                    "ORDER BY RoomNumber, SubTypeNumber")
                         .arg(first)
                         .arg(second)
                         .arg(third)),
              QStringLiteral("%1:92,%2:91,%2:92").arg(first).arg(second));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE RoomNumber IN (%1, %2, %3) AND HotelNumber = %4 AND KeyPuncher <> 0")
                        .arg(first)
                        .arg(second)
                        .arg(third)
                        .arg(Hotel)),
              3);
    EXPECT_FALSE(MX().Modified());

    // Editing a saved address updates its row.
    ASSERT_TRUE(Rooms().Locate(QStringLiteral("RoomNumber"), first));
    Rooms().Edit();
    Rooms().FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Hillside"));
    Rooms().Post();
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Address")), addresses + 2);
    EXPECT_EQ(Values(QStringLiteral("SELECT City FROM Address WHERE Id = (SELECT FK_AddressId FROM Rooms WHERE RoomNumber = %1)").arg(first)),
              QStringLiteral("Hillside"));
}

TEST_F(TRoomManagerTest, DeletingARoomTakesItsLinksAndLogAndRecordNumbersPosition)
{
    const int room = Count(QStringLiteral("SELECT MIN(FK_RoomNumber) FROM CleanStatusLog"));
    ASSERT_GT(room, 0);
    // Written while the manager's connection is closed.
    TXState::Drop(FState, false);
    Execute(QStringLiteral("INSERT INTO RoomRoomSubTypeXTab (RoomNumber, SubTypeNumber) VALUES (%1, 91)").arg(room));
    FState = TXState::Get(QStringLiteral("RoomManagerTest"), nullptr, true);
    ASSERT_TRUE(MX().RefreshData(FState));
    EXPECT_FALSE(MX().DeleteRoom(999999));
    ASSERT_TRUE(MX().DeleteRoom(room));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE RoomNumber = %1").arg(room)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CleanStatusLog WHERE FK_RoomNumber = %1").arg(room)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RoomRoomSubTypeXTab WHERE RoomNumber = %1").arg(room)), 0);

    int number = 0, hotel = 0;
    ASSERT_TRUE(MX().GetRoomNumber(2, number));
    EXPECT_EQ(number, Rooms().FieldByName(QStringLiteral("Number"))->AsInteger());
    ASSERT_TRUE(MX().GetHotelNumber(2, hotel));
    EXPECT_EQ(Rooms().RecNo(), 2);
    EXPECT_FALSE(MX().SetRoomNumber(2, 0));
    EXPECT_TRUE(MX().SetRoomNumber(2, 9999));
    EXPECT_EQ(Rooms().FieldByName(QStringLiteral("Number"))->AsInteger(), 9999);
    EXPECT_FALSE(MX().SetRoomTypeNumber(2, 0));
    EXPECT_ANY_THROW(MX().GetRoomNumber(Rooms().RecordCount() + 5, number));
}

}   // namespace
