// Room types: the cached instances, the select builders, the counts and look-ups of their
// own and those on Shared, which keep Shared's current row or drop their filter.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BasicClient.h"

namespace {

class TRoomTypesTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // Beside the demo's five types of hotel 1: an apartment with two bedroom sub types,
        // one the container; a type for every hotel; a type of hotel 2; chain types shared
        // by hotel 1's double room and hotel 2's type.
        AddType(101, DemoHotel, QStringLiteral("APT"), 0, {{QStringLiteral("NumberOfSubRooms"), 2}});
        AddType(102, DemoHotel, QStringLiteral("APB"), 101, {{QStringLiteral("ContainerSubType"), true}});
        AddType(103, DemoHotel, QStringLiteral("APS"), 101, {{QStringLiteral("StayCleanInterval"), 3}});
        AddType(104, {}, QStringLiteral("ANY"), 0, {{QStringLiteral("MaxPax"), 9}, {QStringLiteral("ResourceTypeNumber"), 2}});
        AddType(105, 2, QStringLiteral("H2D"), 0, {{QStringLiteral("ChainRoomTypeNumber"), 1}});
        Insert(QStringLiteral("ChainRoomTypes"), {{QStringLiteral("ChainRoomTypeNumber"), 1}, {QStringLiteral("Type"), QStringLiteral("CDBL")},
                                                   {QStringLiteral("ProductRoomTypeNumber"), 0}, {QStringLiteral("SortOrder"), 1}});
        Execute(QStringLiteral("UPDATE RoomTypes SET ChainRoomTypeNumber = 1 WHERE RoomTypeNumber = 2"));
        Insert(QStringLiteral("Rooms"), {{QStringLiteral("RoomNumber"), 901}, {QStringLiteral("Number"), 901},
                                         {QStringLiteral("RoomTypeNumber"), 101}, {QStringLiteral("HotelNumber"), DemoHotel}});
        Insert(QStringLiteral("Rooms"), {{QStringLiteral("RoomNumber"), 902}, {QStringLiteral("Number"), 902},
                                         {QStringLiteral("RoomTypeNumber"), 102}, {QStringLiteral("HotelNumber"), DemoHotel},
                                         {QStringLiteral("ParentRoomNumber"), 901}});
        Insert(QStringLiteral("Rooms"), {{QStringLiteral("RoomNumber"), 903}, {QStringLiteral("Number"), 903},
                                         {QStringLiteral("RoomTypeNumber"), 103}, {QStringLiteral("HotelNumber"), DemoHotel},
                                         {QStringLiteral("ParentRoomNumber"), 901}, {QStringLiteral("OwnerSettlementPercent"), 20}});
    }

    void AddType(int ANumber, const TDbValue& AHotel, const QString& AType, int AParent,
                 const QList<std::pair<QString, TDbValue>>& AMore = {}) const
    {
        QList<std::pair<QString, TDbValue>> columns{
            {QStringLiteral("RoomTypeNumber"), ANumber}, {QStringLiteral("HotelNumber"), AHotel},
            {QStringLiteral("Type"), AType},             {QStringLiteral("Text"), AType + QStringLiteral(" text")},
            {QStringLiteral("SortNumber"), 10},          {QStringLiteral("ContainerSubType"), false},
            {QStringLiteral("ParentRoomTypeNumber"), AParent > 0 ? TDbValue(AParent) : TDbValue::Null()}};
        columns << AMore;
        Insert(QStringLiteral("RoomTypes"), columns);
    }

    // The room types an opened data class holds, by number.
    static QString Numbers(TDataSet& ADataSet)
    {
        return ColumnValues(ADataSet, QStringLiteral("RoomTypeNumber"));
    }

    // The numbers a select gives on a new data class.
    static QString Selected(const std::function<void(TRoomTypeFX&)>& ASelect)
    {
        TRoomTypeFX fx;
        ASelect(fx);
        fx.Open();
        return Numbers(fx);
    }
};

TEST_F(TRoomTypesTest, SharedJoinsTheRoomCountsInHotelSortAndCodeOrder)
{
    TBasicClient& shared = *TRoomTypeFX::Shared()->Client();
    // No hotel first, then hotel 1 by sort number and code (APB, APS, APT), then hotel 2.
    EXPECT_EQ(Numbers(shared), QStringLiteral("104,1,2,3,4,5,102,103,101,105"));
    ASSERT_TRUE(shared.Locate(QStringLiteral("RoomTypeNumber"), Variant(102)));
    EXPECT_EQ(shared.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger(), 1);
    EXPECT_EQ(shared.FieldByName(QStringLiteral("NumberOfParentRooms"))->AsInteger(), 1);
    EXPECT_EQ(shared.FieldByName(QStringLiteral("OwnerSettlement"))->AsInteger(), 0);
    ASSERT_TRUE(shared.Locate(QStringLiteral("RoomTypeNumber"), Variant(103)));
    EXPECT_EQ(shared.FieldByName(QStringLiteral("OwnerSettlement"))->AsInteger(), 1);
    EXPECT_EQ(TRoomTypeFX::Shared(), TRoomTypeFX::Shared());

    EXPECT_EQ(Numbers(*TRoomTypeFX::WithoutContainer()->Client()), QStringLiteral("104,1,2,3,4,5,103,101,105"));
    const QString chain = Numbers(*TRoomTypeFX::SharedChain()->Client());
    EXPECT_EQ(chain.split(u',').size(), 10);
    EXPECT_EQ(Numbers(*TRoomTypeFX::ByCustomerNumber(DemoHotelCustomer)->Client()), QStringLiteral("1,2,3,4,5,102,103,101"));
    // Read again on every call: the second answer lacks only the second number.
    EXPECT_EQ(Numbers(*TRoomTypeFX::ExceptThis(3)->Client()), QStringLiteral("104,1,2,4,5,102,103,101,105"));
    EXPECT_EQ(Numbers(*TRoomTypeFX::ExceptThis(104)->Client()), QStringLiteral("1,2,3,4,5,102,103,101,105"));
}

TEST_F(TRoomTypesTest, SelectBuilders)
{
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectHotelNumber(2); }), QStringLiteral("104,105"));
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectHotelNumber(-1); }).split(u',').size(), 10);
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectHotelNumberList(QStringLiteral("2, -1")); }), QStringLiteral("104,105"));
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectByRoomTypeNumber(QStringLiteral("-1")); }).split(u',').size(), 10);
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectByRoomTypeNumber(QString()); }).split(u',').size(), 10);
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectByRoomTypeNumber(QStringLiteral("5,101")); }), QStringLiteral("5,101"));
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectOnlySub(); }), QStringLiteral("102,103"));
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectOnlyParent(); }).split(u',').size(), 8);
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectStayCleanInterval(); }), QStringLiteral("103"));
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectPax(5); }), QStringLiteral("104,5"));
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) { fx.SelectUseType(TRoomTypeUse::rtuInternal, true); }), QStringLiteral(""));
    EXPECT_EQ(Selected([](TRoomTypeFX& fx) {
                  fx.SelectHotelNumber(1);
                  fx.SelectAllExceptThis(104);
                  fx.OrderByType();
              }),
              QStringLiteral("102,103,101,2,5,1,4,3"));

    TRoomTypeFX named;
    named.SelectWithHotelName();
    named.Open();
    ASSERT_TRUE(named.Locate(QStringLiteral("RoomTypeNumber"), Variant(2)));
    EXPECT_EQ(named.FieldByName(QStringLiteral("LastName"))->AsString(),
              Query(QStringLiteral("SELECT LASTNAME FROM Customer WHERE HotelNumber = 1")).Value(0, 0).AsString());
    TRoomTypeFX country;
    country.SelectWithDefaultCountry(45);
    country.Open();
    EXPECT_EQ(country.FieldByName(QStringLiteral("CountryNumber"))->AsInteger(), 45);
    EXPECT_TRUE(TRoomTypeFX::HasChildren(101));
    EXPECT_FALSE(TRoomTypeFX::HasChildren(102));

    TRoomTypeFX bad;
    EXPECT_THROW(bad.SelectByRoomTypeNumber(QStringLiteral("1) OR (1=1")), EConvertError);
    EXPECT_THROW(bad.SelectHotelNumberList(QStringLiteral("1 OR 1=1")), EConvertError);
    EXPECT_EQ(bad.WhereSQL().Count(), 0);
}

TEST_F(TRoomTypesTest, CountsAndQuestionsOfTheirOwn)
{
    EXPECT_EQ(TRoomTypeFX::CountRoomTypes(7), 1);   // only the type of every hotel
    EXPECT_EQ(TRoomTypeFX::CountRoomTypes(2), 2);
    EXPECT_EQ(TRoomTypeFX::CountRoomTypes(1, 4), 3);   // the family room, the suite and the type of every hotel
    EXPECT_EQ(TRoomTypeFX::CountMaxRoomTypesPerHotel(), 8);
    Execute(QStringLiteral("DELETE FROM RoomTypes WHERE HotelNumber IS NULL"));
    EXPECT_EQ(TRoomTypeFX::CountRoomTypes(7), 0);

    EXPECT_EQ(TRoomTypeFX::GetRoomType(2), QStringLiteral("DBL"));
    EXPECT_EQ(TRoomTypeFX::GetRoomType(999), QString());
    EXPECT_EQ(TRoomTypeFX::GetRoomTypeNumberHotelNumber(105), 2);
    EXPECT_EQ(TRoomTypeFX::GetRoomTypeNumberHotelNumber(999), -1);
    EXPECT_EQ(TRoomTypeFX::GetMaxPax(5), 5);
    EXPECT_EQ(TRoomTypeFX::GetMaxPax(999), 0);
}

TEST_F(TRoomTypesTest, RoomTypeNumbersOfAHotelOnlyWhenTheDatabaseHasSeveral)
{
    // One hotel: every room type, whatever hotel is asked for.
    EXPECT_EQ(TRoomTypeFX::GetRoomTypeNumbersAsList(2, false), (QList<int>{1, 2, 3, 4, 5, 101, 102, 103, 104, 105}));
    EXPECT_EQ(TRoomTypeFX::GetRoomTypeNumbersAsList(-1, true).size(), 10);
    TCustomerFX::ResetSharedHotels();
    Insert(QStringLiteral("Customer"), {{QStringLiteral("CustomerNumber"), 999002}, {QStringLiteral("CustomerTypeNumber"), 7},
                                        {QStringLiteral("LASTNAME"), QStringLiteral("Second hotel")}, {QStringLiteral("HotelNumber"), 2}});
    EXPECT_EQ(TRoomTypeFX::GetRoomTypeNumbersAsList(2, false), (QList<int>{105}));
}

TEST_F(TRoomTypesTest, LookUpsOnSharedKeepItsRowOrDropTheirFilter)
{
    TBasicClient& shared = *TRoomTypeFX::Shared()->Client();
    ASSERT_TRUE(shared.Locate(QStringLiteral("RoomTypeNumber"), Variant(4)));
    EXPECT_EQ(TRoomTypeFX::GetParentRoomTypeNumber(103), 101);
    EXPECT_EQ(TRoomTypeFX::GetParentRoomTypeNumber(2), 0);
    EXPECT_EQ(TRoomTypeFX::GetParentRoomTypeNumber(999), 0);
    EXPECT_EQ(TRoomTypeFX::GetMaxChildRooms(101), 2);
    EXPECT_TRUE(TRoomTypeFX::RessourceTypeExists(TRoomTypeResource::rtrSummerhouse));
    EXPECT_FALSE(TRoomTypeFX::RessourceTypeExists(TRoomTypeResource::rtrApartment));
    EXPECT_TRUE(TRoomTypeFX::RessourceTypeExists(TRoomTypeResource::rtrNone));
    EXPECT_TRUE(TRoomTypeFX::IsRoomtypesMatchingParentSub(1, 101));
    EXPECT_TRUE(TRoomTypeFX::IsRoomtypesMatchingParentSub(102, 103));
    EXPECT_FALSE(TRoomTypeFX::IsRoomtypesMatchingParentSub(101, 102));
    // Mapped through the chain type to the other hotel; 0 without chain type or counterpart.
    EXPECT_EQ(TRoomTypeFX::MapViaChainRoomType(2, 2), 105);
    EXPECT_EQ(TRoomTypeFX::MapViaChainRoomType(105, 1), 2);
    EXPECT_EQ(TRoomTypeFX::MapViaChainRoomType(1, 2), 0);
    EXPECT_EQ(TRoomTypeFX::MapViaChainRoomType(2, 3), 0);
    EXPECT_EQ(TRoomTypeFX::MapViaChainRoomType(999, 2), 0);
    EXPECT_EQ(shared.FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger(), 4);

    EXPECT_TRUE(TRoomTypeFX::IsContainer(102));
    EXPECT_EQ(shared.FieldByName(QStringLiteral("RoomTypeNumber"))->AsInteger(), 102);
    EXPECT_FALSE(TRoomTypeFX::IsContainer(103));

    EXPECT_EQ(TRoomTypeFX::GetChildContainerTypeNumber(101), 102);
    EXPECT_EQ(TRoomTypeFX::GetChildContainerTypeNumber(2), -1);
    EXPECT_EQ(TRoomTypeFX::GetChildRoomTypeNumber(101), (QList<int>{102, 103}));
    EXPECT_TRUE(TRoomTypeFX::ExistsStayCleanInterval());
    EXPECT_FALSE(shared.Filtered());
    EXPECT_EQ(shared.RecordCount(), 10);
    EXPECT_EQ(shared.RecNo(), 1);

    EXPECT_TRUE(TRoomTypeFX::Shared()->IsParent(101));
    EXPECT_FALSE(TRoomTypeFX::Shared()->IsParent(102));
}

TEST_F(TRoomTypesTest, RoomsAreCountedOnSharedOnly)
{
    TRoomTypeFX* shared = TRoomTypeFX::Shared();
    const int rooms = Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE RoomTypeNumber IS NOT NULL"));
    EXPECT_EQ(shared->GetNumberOfRoomsInAllHotels(), rooms);
    EXPECT_EQ(shared->GetNumberOfRoomsInHotel(DemoHotel, TShowRoomOption::sroBeds), 2);
    EXPECT_EQ(shared->GetNumberOfRoomsInHotel(DemoHotel, TShowRoomOption::sroRooms), rooms - 2);
    EXPECT_EQ(shared->GetNumberOfRoomsInHotel(2, TShowRoomOption::sroBoth), 0);
    EXPECT_TRUE(shared->Client()->Eof());

    TRoomTypeFX* other = TRoomTypeFX::WithoutContainer();
    try {
        other->GetNumberOfRoomsInHotel(DemoHotel, TShowRoomOption::sroBoth);
        FAIL() << "an instance other than Shared counted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TRoomTypeFX.NumberOfRooms: Was designed for use with .Shared object only!"));
    }
}

TEST_F(TRoomTypesTest, LookUpFieldsOfTheEditor)
{
    TClientDataSet resources;
    resources.FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, 0, false);
    resources.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 30, false);
    resources.CreateDataSet();
    resources.AppendRecord({Variant(0), Variant(QStringLiteral("None"))});
    resources.AppendRecord({Variant(2), Variant(QStringLiteral("Summer house"))});

    TRoomTypeFX editor;
    editor.AddRoomTypeResourceLookupField(resources);
    editor.AddChainTypeLookupField(*TRoomTypeFX::SharedChain()->Client());
    editor.Properties->SetRoomTypeNumber(104);
    editor.Client()->Open();
    TBasicClient& client = *editor.Client();
    ASSERT_EQ(client.RecordCount(), 1);
    EXPECT_EQ(client.FieldByName(QStringLiteral("ResourceTypeName"))->AsString(), QStringLiteral("Summer house"));
    EXPECT_EQ(client.FieldByName(QStringLiteral("ResourceTypeName"))->Size(), 30);
}

}   // namespace
