// The room-type manager: loading a hotel's types with their links, codes that differ only in
// case, links without an alternative, deleting a type with its links, the type code by record
// number, the bookkeeping check, and saving with the products linked to the hotel (read back
// on a connection of its own).
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/availability/RoomTypeMX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/reservations/RoomTypeFX.h"

namespace {

class TRoomTypeManagerTest : public TAvailabilityTest {
protected:
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        Open();
    }
    void TearDown() override
    {
        FManager.reset();
        if (FState)
            TXState::Drop(FState, false);
        TAvailabilityTest::TearDown();
    }
    void Open()
    {
        FState = TXState::Get(QStringLiteral("RoomTypeManagerTest"), nullptr, true);
        if (!FManager) {
            FManager = std::make_unique<TRoomTypeMX>();
            FManager->SetHotelNumber(Hotel);
        }
        ASSERT_TRUE(FManager->RefreshData(FState));
    }
    bool Save()
    {
        const bool applied = FManager->ApplyData();
        TXState::Drop(FState, applied);
        FState = nullptr;
        Open();
        return applied;
    }
    // Writes of the test itself run while the manager's connection, which holds row locks, is
    // closed.
    void Outside(const std::function<void()>& AWrite)
    {
        TXState::Drop(FState, false);
        FState = nullptr;
        AWrite();
        Open();
    }
    TBasicClient& Types() { return *FManager->MasterDataset(); }
    TBasicClient& Links() { return *FManager->DetailDataset(); }
    QList<int> Errors()
    {
        QList<int> codes;
        TValidateDataSet& errors = FManager->ValidateDataSet();
        for (errors.First(); !errors.Eof(); errors.Next())
            codes << errors.ErrorCode();
        return codes;
    }
    void AddType(const QString& AType)
    {
        Types().Append();
        Types().FieldByName(QStringLiteral("RoomTypeNumber"))->SetAsInteger(9900 + Types().RecordCount());
        Types().FieldByName(QStringLiteral("HotelNumber"))->SetAsInteger(Hotel);
        Types().FieldByName(QStringLiteral("Type"))->SetAsString(AType);
        Types().FieldByName(QStringLiteral("Text"))->SetAsString(QStringLiteral("Test type"));
        Types().Post();
    }

    TDbState* FState = nullptr;
    std::unique_ptr<TRoomTypeMX> FManager;
};

TEST_F(TRoomTypeManagerTest, LoadsTheHotelsTypesAndTheLinksOfTheCurrentOne)
{
    EXPECT_EQ(Types().RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel)));
    const int current = Types().FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger();
    EXPECT_EQ(Links().RecordCount(),
              Count(QStringLiteral("SELECT COUNT(*) FROM RoomtypeRoomTypeXTAB WHERE PrimaryRoomTypeNumber = %1").arg(current)));
    EXPECT_EQ(FManager->RoomtypeList()->Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes")) - 1);
    EXPECT_EQ(Types().FieldByName(QStringLiteral("HotelStr"))->AsString(),
              Values(QStringLiteral("SELECT LASTNAME FROM Customer WHERE HotelNumber = %1").arg(Hotel)));
    EXPECT_EQ(Types().FieldByName(QStringLiteral("UseTypeName"))->AsString(), QStringLiteral("Internal"));
    // A new type starts without sub rooms, container, automatic room or check-in.
    Types().Append();
    EXPECT_EQ(Types().FieldByName(QStringLiteral("NumberOfSubRooms"))->AsInteger(), 0);
    EXPECT_FALSE(Types().FieldByName(QStringLiteral("AutoCheckIn"))->AsBoolean());
    EXPECT_EQ(Types().FieldByName(QStringLiteral("UseType"))->AsInteger(), 0);
    Types().Cancel();
}

TEST_F(TRoomTypeManagerTest, CodesDifferingOnlyInCaseFailOnTheSecondAndLinksNeedAnAlternative)
{
    AddType(QStringLiteral("Loft"));
    AddType(QStringLiteral("LOFT"));
    EXPECT_FALSE(FManager->ValidateData());
    EXPECT_EQ(Errors(), QList<int>{RoomTypeMXError::TypeTwice});
    TValidateDataSet& errors = FManager->ValidateDataSet();
    errors.First();
    EXPECT_EQ(errors.RecordNo(), Types().RecordCount());
    ASSERT_TRUE(Types().Locate(QStringLiteral("Type"), QStringLiteral("LOFT")));
    Types().Edit();
    Types().FieldByName(QStringLiteral("Type"))->SetAsString(QString());
    Types().Post();
    EXPECT_FALSE(FManager->ValidateData());
    EXPECT_EQ(Errors(), QList<int>{RoomTypeMXError::TypeMissing});
    ASSERT_TRUE(Types().Locate(QStringLiteral("Type"), QString()));
    Types().Delete();
    // A link to no type yet.
    FManager->AddAltRoomtype();
    Links().Post();
    EXPECT_FALSE(FManager->ValidateData());
    EXPECT_EQ(Errors(), QList<int>{RoomTypeMXError::AlternativeMissing});
    FManager->DeleteAltRoomType();
    EXPECT_TRUE(FManager->ValidateData());
}

TEST_F(TRoomTypeManagerTest, SavedTypesLinksAndProductsReadBackOnAnotherConnection)
{
    const int existing = Types().FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger();
    // A product priced for a type is sold by the type's hotel once the type is saved.
    const int product = Count(QStringLiteral("SELECT MIN(ProductNumber) FROM Products"));
    const int hotelCustomer = Count(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1").arg(Hotel));
    Outside([&] {
        Execute(QStringLiteral("DELETE FROM ProductHotelXTAB WHERE ProductNumber = %1 AND HotelCustomerNumber = %2").arg(product).arg(hotelCustomer));
        Execute(QStringLiteral("INSERT INTO ProductPrice (ProductNumber, RoomtypeNumber, DateStamp) VALUES (%1, %2, '20300101')")
                    .arg(product)
                    .arg(existing));
    });
    AddType(QStringLiteral("LOFT"));
    FManager->AddAltRoomtype();
    Links().FieldByName(QStringLiteral("SecondayRoomTypeNumber"))->SetAsInteger(existing);
    Links().Post();
    ASSERT_TRUE(FManager->ValidateData());
    ASSERT_TRUE(Types().Locate(QStringLiteral("RoomTypeNumber"), existing));
    ASSERT_TRUE(Save());
    // The database numbered the new type.
    const int saved = Count(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE Type = 'LOFT'"));
    ASSERT_GT(saved, 0);
    EXPECT_EQ(Values(QStringLiteral("SELECT SecondayRoomTypeNumber FROM RoomtypeRoomTypeXTAB WHERE PrimaryRoomTypeNumber = %1").arg(saved)),
              QString::number(existing));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProductHotelXTAB WHERE ProductNumber = %1 AND HotelCustomerNumber = %2")
                        .arg(product)
                        .arg(hotelCustomer)),
              1);
    // The shared room types know the new one.
    EXPECT_TRUE(TRoomTypeFX::Shared()->Client()->Locate(QStringLiteral("RoomTypeNumber"), saved));

    // Deleting: an unknown number changes nothing; a known one goes with its links.
    EXPECT_FALSE(FManager->RoomTypeDelete(999999));
    EXPECT_FALSE(FManager->Modified());
    ASSERT_TRUE(FManager->RoomTypeDelete(saved));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE RoomTypeNumber = %1").arg(saved)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RoomtypeRoomTypeXTAB WHERE PrimaryRoomTypeNumber = %1").arg(saved)), 0);
}

TEST_F(TRoomTypeManagerTest, TypeCodeByRecordNumberAndTheBookkeepingCheck)
{
    QString type;
    ASSERT_TRUE(FManager->GetRoomTypeType(2, type));
    EXPECT_EQ(type, Types().FieldByName(QStringLiteral("Type"))->AsString());
    EXPECT_FALSE(FManager->SetRoomTypeType(2, QString()));
    ASSERT_TRUE(FManager->SetRoomTypeType(2, type.toLower()));
    EXPECT_EQ(Types().ChangeCount(), 0) << "the same code in other letters is no change";
    ASSERT_TRUE(FManager->SetRoomTypeType(2, QStringLiteral("NEW")));
    EXPECT_EQ(Types().FieldByName(QStringLiteral("Type"))->AsString(), QStringLiteral("NEW"));
    EXPECT_ANY_THROW(FManager->GetRoomTypeType(Types().RecordCount() + 3, type));

    // One room bookkeeping ware per room type is needed when the report books per type.
    Outside([this] { SetSetting(TSetting::hsRoomDisabling, QStringLiteral("0")); });
    const int wares = TWareFX::BookkeepingItemCount(TWareGroupType::wgtRooms);
    EXPECT_EQ(wares, Count(QStringLiteral("SELECT COUNT(*) FROM Ware w INNER JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                          "WHERE g.Payment = 2 AND ISNULL(w.MarkAsDeleted, 0) <= 0")));
    EXPECT_EQ(FManager->IsBookkeepingOK(true), wares >= Types().RecordCount());
    EXPECT_TRUE(FManager->IsBookkeepingOK(false)) << "the setting is off";
    Outside([this] { SetSetting(TSetting::hsRoomDisabling, QStringLiteral("1")); });
    EXPECT_EQ(TWareFX::BookkeepingItemCount(TWareGroupType::wgtRooms), -1);
    EXPECT_TRUE(FManager->IsBookkeepingOK(true));
}

}   // namespace
