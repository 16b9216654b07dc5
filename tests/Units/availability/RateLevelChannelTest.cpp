// The rate-level channels: which channels of a hotel the availability engine counts, the
// selects that the channel updates and the set-up open, the class functions' look-ups and
// their neutral values, on a small channel fixture in place of the demo's; on a demo chain of
// three hotels the engine's channel columns; and the resets of the engine's and the room
// unit's request records.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/ChannelServices.h"
#include "Units/availability/RoomMX.h"
#include "Units/data/BasicClient.h"
#include "Units/rooms/RoomFX.h"

#include <functional>

namespace {

QString S(const char* AText)
{
    return QString::fromUtf8(AText);
}

// The values of a column of every row of a prepared data class, opened here.
QStringList Column(TExtQuery& AFx, const QString& AColumn)
{
    AFx.Open();
    QStringList values;
    for (AFx.First(); !AFx.Eof(); AFx.Next())
        values << AFx.FieldByName(AColumn)->AsString();
    return values;
}

QStringList Sorted(QStringList AList)
{
    AList.sort();
    return AList;
}

QString ChannelsText(const QList<TChannelData>& AChannels)
{
    QStringList items;
    for (const TChannelData& c : AChannels)
        items << QStringLiteral("%1:%2:%3").arg(c.RateLevelChannelId).arg(c.ChannelType).arg(c.Name);
    return items.join(u',');
}

// Three requestors and five channels for two hotels (A the first hotel's customer, B a second
// hotel customer): R1 sends inventory counts for A (centralised, allocated); R2 sends none
// (the flag empty) for A; R3 has configurations for A and B, B's per count type. C1 is a plain
// channel of R1 for A, C2 a plain one of R2 for A, C3 of R3 of the online kind for A, C4 of R2
// with the own and online bits for B, C5 of the own kind without requestor or hotel. C1 sells
// the demo's online rate level (room types of the first hotel; one product whose rate is
// sent, one not) and an empty one, C3 the empty one.
class TRateLevelChannelTest : public TAvailabilityTest {
protected:
    static constexpr int R1 = 1, R2 = 2, R3 = 3;
    static constexpr int C1 = 1, C2 = 2, C3 = 3, C4 = 4, C5 = 5;
    static constexpr int OnlineLevel = 21, EmptyLevel = 31;

    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* table : {"RateLevelChannelCustomerXTab", "RateLevelChannelRateLevelXTab", "RateLevelChannel", "CustomerOTA",
                                  "OTARequestor"})
            Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(table)));
        A = Count(S("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = 1"));
        B = Count(S("SELECT MAX(CustomerNumber) FROM Customer")) + 1;
        Requestor(R1, "INV", "Inventory Co");
        Requestor(R2, "PLAIN", "  Plain Co ");
        Requestor(R3, "TWO", "Two Hotels Co");
        Configuration(R1, A, "HA1", {{S("HotelInvCountNotifSend"), 1}, {S("InventoryAllocated"), 1}, {S("CentralizedAllotment"), 1},
                                     {S("InventoryPerCountType"), 0}, {S("SendRoomTypeAvailability"), 0}});
        Configuration(R2, A, "HA2", {{S("HotelResNotifSend"), 1}});
        Configuration(R3, A, "HA3", {{S("HotelAvailNotifSend"), 1}, {S("HotelInvCountNotifSend"), 0}});
        Configuration(R3, B, "HB3", {{S("HotelAvailNotifSend"), 1}, {S("InventoryPerCountType"), 1}});
        Channel(C1, "Inventory channel ", 0, R1, A);
        Channel(C2, "Plain channel", 0, R2, A);
        Channel(C3, "Online channel", ChannelTypeBits(TChannelType::ctOnline), R3, A);
        Channel(C4, "Own and online", ChannelTypeBits(TChannelType::ctVelkado) | ChannelTypeBits(TChannelType::ctOnline), R2, B);
        Channel(C5, "Own unlinked", ChannelTypeBits(TChannelType::ctVelkado), TDbValue(), TDbValue());
        Insert(S("RateLevel"), {{S("RateLevelId"), EmptyLevel}, {S("Name"), S("Empty")}});
        Sells(C1, OnlineLevel, 1);
        Sells(C1, EmptyLevel, 2);
        Sells(C3, EmptyLevel, 1);
    }

    void Requestor(int AId, const char* ACode, const char* AName) const
    {
        Insert(S("OTARequestor"), {{S("RequestorID"), AId}, {S("ID"), S(ACode)}, {S("CompanyName"), S(AName)}});
    }
    void Configuration(int ARequestor, int AHotelCustomer, const char* AHotelCode,
                       const QList<std::pair<QString, TDbValue>>& AFlags) const
    {
        QList<std::pair<QString, TDbValue>> row{{S("CustomerID"), AHotelCustomer}, {S("CustomerNumber"), AHotelCustomer},
                                                {S("RequestorID"), ARequestor},     {S("HotelCode"), S(AHotelCode)},
                                                {S("AvailabilityID"), 0},           {S("AvailabilityType"), 0},
                                                {S("FK_DefaultProductNumber"), 1}};
        row << AFlags;
        Insert(S("CustomerOTA"), row);
    }
    void Channel(int AId, const char* AName, int AType, const TDbValue& ARequestor, const TDbValue& AHotelCustomer) const
    {
        Insert(S("RateLevelChannel"), {{S("RateLevelChannelId"), AId}, {S("Name"), S(AName)}, {S("ChannelType"), AType},
                                       {S("FK_OTARequestorId"), ARequestor}});
        if (!AHotelCustomer.IsNull())
            Insert(S("RateLevelChannelCustomerXTab"), {{S("FKCustomerNumber"), AHotelCustomer}, {S("FKRateLevelChannelId"), AId}});
    }
    void Sells(int AChannel, int ALevel, int ASort) const
    {
        Insert(S("RateLevelChannelRateLevelXTab"), {{S("FKRateLevelChannelId"), AChannel}, {S("FKRateLevelId"), ALevel},
                                                    {S("SortNumber"), ASort}, {S("StartDate"), Date(Today())},
                                                    {S("EndDate"), Date(Today().addDays(30))}});
    }
    // A column of a plain query.
    QStringList SqlColumn(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        QStringList values;
        for (int r = 0; r < rs.RowCount(); ++r)
            values << rs.Value(r, 0).AsString();
        return values;
    }

    int A = 0, B = 0;
};

TEST_F(TRateLevelChannelTest, TheEngineCountsChannelsThatAreTypedOrWhoseRequestorSendsInventoryCounts)
{
    // C1 is plain but its requestor sends counts: 128 and the requestor's name; C2 is plain
    // and its requestor's flag empty: absent; C3's requestor has two configurations: twice.
    EXPECT_EQ(ChannelsText(TRateLevelChannelFX::AvailableChannels(A)),
              QStringLiteral("1:128:Inventory Co,3:2:Online channel,3:2:Online channel"));
    EXPECT_EQ(ChannelsText(TRateLevelChannelFX::AvailableChannels(B)), QStringLiteral("4:3:Own and online"));
    // Each configuration row counts: A has three, B one; the same by plain SQL.
    EXPECT_EQ(TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel(), 3);
    EXPECT_EQ(TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel(),
              Count(S("SELECT MAX(n) FROM (SELECT x.FKCustomerNumber, COUNT(*) AS n FROM RateLevelChannelCustomerXTab x "
                      "JOIN RateLevelChannel c ON c.RateLevelChannelId = x.FKRateLevelChannelId "
                      "LEFT JOIN CustomerOTA o ON o.RequestorID = c.FK_OTARequestorId "
                      "WHERE c.ChannelType > 0 OR o.HotelInvCountNotifSend = 1 GROUP BY x.FKCustomerNumber) t")));
    // A plain channel whose requestor sends counts with the flag 0 is not available either.
    Execute(S("UPDATE CustomerOTA SET HotelInvCountNotifSend = 0 WHERE RequestorID = 1"));
    EXPECT_EQ(ChannelsText(TRateLevelChannelFX::AvailableChannels(A)), QStringLiteral("3:2:Online channel,3:2:Online channel"));
}

TEST_F(TRateLevelChannelTest, TheOwnKindIsTestedAsABit)
{
    struct TCase {
        const char* What;
        TChannelType Type;
        int HotelCustomer;   // -2: B
        QStringList Ids;
    };
    const TCase cases[] = {
        {"own kind, any hotel: every type with bit 1", TChannelType::ctVelkado, -1, {S("4"), S("5")}},
        {"own kind of B", TChannelType::ctVelkado, -2, {S("4")}},
        {"own kind of A: none", TChannelType::ctVelkado, 0, {}},
        {"online kind, any hotel", TChannelType::ctOnline, -1, {S("3"), S("4")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const int hotel = c.HotelCustomer == -2 ? B : c.HotelCustomer == 0 ? A : c.HotelCustomer;
        TRateLevelChannelFX fx;
        fx.SelectByChannelType(c.Type, hotel);
        EXPECT_TRUE(fx.SelectSQL().Strings(0).startsWith(S("/*TRateLevelChannelFX.SelectForVelkadoType*/")));
        EXPECT_EQ(Sorted(Column(fx, S("RateLevelChannelId"))), c.Ids);
        if (c.Type == TChannelType::ctVelkado)
            EXPECT_EQ(TRateLevelChannelFX::AnyChannelForVelkado(hotel), !c.Ids.isEmpty());
    }
}

TEST_F(TRateLevelChannelTest, TheUpdateSelectsFindTheHotelCodesOfTheRootGroupAndCountType)
{
    struct TCase {
        const char* What;
        std::function<void(TRateLevelChannelFX&)> Prepare;
        QString Column;
        QStringList Values;
    };
    const QString online = QString::number(Count(S("SELECT ProductNumber FROM Products WHERE ProductName = 'Online weekend'")));
    const TCase cases[] = {
        {"no group: every configuration not per count type",
         [](TRateLevelChannelFX& f) { f.SelectForOTAUpdate(-1, false, QString(), false, TOTARootGroup::orgNone, false, false, false, false); },
         S("HotelCode"), {S("HA1"), S("HA2"), S("HA3")}},
        {"no group, per count type",
         [](TRateLevelChannelFX& f) { f.SelectForOTAUpdate(-1, false, QString(), false, TOTARootGroup::orgNone, false, true, false, false); },
         S("HotelCode"), {S("HB3")}},
        {"inventory counts, centralised, without room-type availability",
         [](TRateLevelChannelFX& f) {
             f.SelectForOTAUpdate(-1, false, QString(), false, TOTARootGroup::orgHotelInvCountNotif, true, false, false, false);
         },
         S("HotelCode"), {S("HA1")}},
        {"inventory counts, only with room-type availability",
         [](TRateLevelChannelFX& f) {
             f.SelectForOTAUpdate(-1, false, QString(), false, TOTARootGroup::orgHotelInvCountNotif, false, false, true, false);
         },
         S("HotelCode"), {}},
        {"availability of one hotel code, bound",
         [](TRateLevelChannelFX& f) {
             f.SelectForOTAUpdate(-1, false, S("HA3"), true, TOTARootGroup::orgHotelAvailNotif, false, false, false, false);
         },
         S("RateLevelChannelId"), {S("3")}},
        {"a code with a quote finds nothing and runs",
         [](TRateLevelChannelFX& f) {
             f.SelectForOTAUpdate(-1, false, S("x' OR '1'='1"), false, TOTARootGroup::orgNone, false, false, false, false);
         },
         S("HotelCode"), {}},
        {"only allocated inventory", [](TRateLevelChannelFX& f) { f.SelectForOTAUpdate(-1, true, QString(), false, TOTARootGroup::orgNone, false, false, false, false); },
         S("HotelCode"), {S("HA1")}},
        {"a channel: its products whose rate is sent",
         [](TRateLevelChannelFX& f) { f.SelectForOTAUpdate(C1, false, QString(), false, TOTARootGroup::orgNone, false, false, false, false); },
         S("ProductNumber"), {online}},
        {"a channel whose rate levels have no products",
         [](TRateLevelChannelFX& f) { f.SelectForOTAUpdate(C3, false, QString(), false, TOTARootGroup::orgNone, false, false, false, false); },
         S("HotelCode"), {}},
        {"guarantees of inventory counts of A",
         [this](TRateLevelChannelFX& f) { f.SelectForOTAGuaranteeUpdate(false, QString(), TOTARootGroup::orgHotelInvCountNotif, A); },
         S("HotelCode"), {S("HA1")}},
        {"guarantees of a group without a flag there: every code",
         [](TRateLevelChannelFX& f) { f.SelectForOTAGuaranteeUpdate(false, QString(), TOTARootGroup::orgProfileModifyNotif, -1); },
         S("HotelCode"), {S("HA1"), S("HA2"), S("HA3"), S("HB3")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TRateLevelChannelFX fx;
        c.Prepare(fx);
        EXPECT_EQ(Sorted(Column(fx, c.Column)), c.Values);
    }
    // The conditions on the configuration in their order, the count type's always last.
    TRateLevelChannelFX fx;
    fx.SelectForOTAUpdate(C1, true, S("HA1"), true, TOTARootGroup::orgHotelInvCountNotif, true, false, false, false);
    EXPECT_EQ(fx.WhereSQL().Text().trimmed(),
              S("AND CustomerOTA.HotelInvCountNotifSend = 1\nAND CustomerOTA.CentralizedAllotment = 1\n"
                "AND ISNULL(CustomerOTA.SendRoomTypeAvailability, 0) = 0\nAND CustomerOTA.InventoryAllocated = 1\n"
                "AND CustomerOTA.HotelCode = :AHotelCode\nAND ISNULL(CustomerOTA.InventoryPerCountType, 0) = 0\n"
                "AND RateLevelChannel.RateLevelChannelId = 1"));
    // With no product whose rate is sent the channel finds nothing.
    Execute(S("UPDATE ProductExtended SET SendRateToCRS = 0"));
    TRateLevelChannelFX none;
    none.SelectForOTAUpdate(C1, false, QString(), false, TOTARootGroup::orgNone, false, false, false, false);
    EXPECT_EQ(Column(none, S("HotelCode")), QStringList());

    bool external = false, inventory = false;
    TRateLevelChannelFX::GetChannelInfo(external, inventory);
    EXPECT_TRUE(external);
    EXPECT_TRUE(inventory);
    Execute(S("UPDATE CustomerOTA SET InventoryAllocated = 0"));
    TRateLevelChannelFX::GetChannelInfo(external, inventory);
    EXPECT_TRUE(external);
    EXPECT_FALSE(inventory);
}

TEST_F(TRateLevelChannelTest, TheSetupListsTheChannelsOfTheHotelsAndThoseWithoutAHotel)
{
    TRateLevelChannelFX all;
    all.SelectForChannelSetup(S("-1"));
    EXPECT_EQ(Sorted(Column(all, S("RateLevelChannelId"))).join(u','), S("1,2,3,3,4,5"));
    EXPECT_EQ(all.FieldByName(S("HotelCustomerNumberCSV"))->AsString(), QString());
    TRateLevelChannelFX ofB;
    ofB.SelectForChannelSetup(QString::number(B));
    EXPECT_EQ(Sorted(Column(ofB, S("RateLevelChannelId"))), (QStringList{S("4"), S("5")}));
    TRateLevelChannelFX listed;
    listed.SelectForChannelSetup(QStringLiteral(" %1 , -1").arg(A));
    EXPECT_EQ(Sorted(Column(listed, S("RateLevelChannelId"))).join(u','), S("1,2,3,3,5"));
    TRateLevelChannelFX bad;
    EXPECT_THROW(bad.SelectForChannelSetup(S("1) OR (1=1")), EConvertError);
    TRateLevelChannelFX one;
    one.SelectByChannelId(C4);
    EXPECT_EQ(Column(one, S("Name")), QStringList{S("Own and online")});

    // The channel's rate levels, the requestor's and the rate level by name (bound).
    TRateLevelChannelFX levels;
    levels.SelectLevelByChannel(C1);
    EXPECT_EQ(Sorted(Column(levels, S("RateLevelId"))), (QStringList{S("21"), S("31")}));
    TRateLevelChannelFX byRequestor;
    byRequestor.SelectLevelByRequestor(R3);
    EXPECT_EQ(Column(byRequestor, S("RateLevelId")), QStringList{S("31")});
    EXPECT_EQ(TRateLevelChannelFX::NumberOfLevels(R1), 2);
    EXPECT_EQ(TRateLevelChannelFX::NumberOfLevels(R1),
              Count(S("SELECT COUNT(*) FROM RateLevelChannelRateLevelXTab x JOIN RateLevelChannel c ON "
                      "c.RateLevelChannelId = x.FKRateLevelChannelId WHERE c.FK_OTARequestorId = 1")));
    EXPECT_EQ(TRateLevelChannelFX::GetLevelByName(C1, S("empty")), EmptyLevel);
    EXPECT_EQ(TRateLevelChannelFX::GetLevelByName(C3, S("Online rates")), -1);

    // The room types of the hotel code's rate levels; none gives an empty text, not a comma.
    EXPECT_EQ(TRateLevelChannelFX::GetRoomTypeNumberCSV(S("HA1")),
              SqlColumn(S("SELECT DISTINCT x.FKRoomTypeNumber FROM RateLevelRoomTypeXtab x JOIN RoomTypes t ON "
                          "t.RoomTypeNumber = x.FKRoomTypeNumber WHERE x.FKRateLevelId = 21 ORDER BY 1"))
                  .join(u','));
    EXPECT_FALSE(TRateLevelChannelFX::GetRoomTypeNumberCSV(S("HA1")).isEmpty());
    EXPECT_EQ(TRateLevelChannelFX::GetRoomTypeNumberCSV(S("HA3")), QString());
    EXPECT_EQ(TRateLevelChannelFX::HotelCodeByChannelId(C1), S("HA1"));

    // The inventory-count configurations of a hotel.
    const QList<TOTAChannelData> counts = TRateLevelChannelFX::AvailableOTAChannels(A);
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.first().RequestorID, R1);
    EXPECT_EQ(counts.first().HotelCode, S("HA1"));
    EXPECT_EQ(counts.first().Name, S("Inventory Co"));
    EXPECT_EQ(counts.first().ID, S("INV"));
    EXPECT_EQ(counts.first().HotelCustomerNumber, A);

    EXPECT_TRUE(TRateLevelChannelFX::AnyCentralizedAllotmentChannels());
    EXPECT_EQ(TRateLevelChannelFX::NorvantoChannelId(), -1);
    Execute(S("UPDATE OTARequestor SET CompanyName = 'Norvanto' WHERE RequestorID = 1"));
    EXPECT_EQ(TRateLevelChannelFX::NorvantoChannelId(), C1);
}

TEST_F(TRateLevelChannelTest, LookUpsThatFindNothingGiveTheirNeutralValues)
{
    Execute(S("UPDATE CustomerOTA SET CentralizedAllotment = 0"));
    struct TCase {
        const char* What;
        std::function<QString()> Value;
        QString Neutral;
    };
    const TCase cases[] = {
        {"a rate level of another name", [] { return QString::number(TRateLevelChannelFX::GetLevelByName(C1, S("x'y"))); }, S("-1")},
        {"the named requestor's channel", [] { return QString::number(TRateLevelChannelFX::NorvantoChannelId()); }, S("-1")},
        {"the hotel code of a channel without requestor", [] { return TRateLevelChannelFX::HotelCodeByChannelId(C5); }, QString()},
        {"room types of an unknown code", [] { return TRateLevelChannelFX::GetRoomTypeNumberCSV(S("NONE")); }, QString()},
        {"room types of an empty code", [] { return TRateLevelChannelFX::GetRoomTypeNumberCSV(QString()); }, QString()},
        {"channels of an unknown hotel", [] { return QString::number(TRateLevelChannelFX::AvailableChannels(-5).size()); }, S("0")},
        {"configurations of an unknown hotel",
         [] { return QString::number(TRateLevelChannelFX::AvailableOTAChannels(999999).size()); }, S("0")},
        {"levels of a requestor without channels", [] { return QString::number(TRateLevelChannelFX::NumberOfLevels(99)); }, S("0")},
        {"no centralised allotment", [] { return QString::number(TRateLevelChannelFX::AnyCentralizedAllotmentChannels()); }, S("0")},
        {"no own channel of an unknown hotel",
         [] { return QString::number(TRateLevelChannelFX::AnyChannelForVelkado(999999)); }, S("0")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Value(), c.Neutral);
    }
    Execute(S("DELETE FROM RateLevelChannelCustomerXTab"));
    EXPECT_EQ(TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel(), 0);
}

// A chain of three hotels: each has one configuration and one channel, the second's sends
// inventory counts and the third's is the own kind.
class TDemoChannelsTest : public TAvailabilityTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12, 12};
        FDemo = std::make_unique<TDemoFixture>(options);
    }
};

TEST_F(TDemoChannelsTest, TheEngineShowsTheChannelsOfTheHotelFromTheChannelList)
{
    TAvailabilityComponent engine(TCalledFrom::cfRoomtype);
    ASSERT_TRUE(engine.HasChannels());
    EXPECT_EQ(TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel(), 1);
    for (const int hotel : {1, 2, 3}) {
        SCOPED_TRACE(hotel);
        const int customer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = %1").arg(hotel));
        // By plain SQL: the linked channels that are typed or whose requestor sends counts.
        const TDbResultSet expected = Query(
            QStringLiteral("SELECT c.RateLevelChannelId, c.ChannelType + CASE WHEN o.HotelInvCountNotifSend = 1 THEN 128 ELSE 0 END, "
                           "CASE WHEN o.HotelInvCountNotifSend = 1 THEN r.CompanyName ELSE c.Name END "
                           "FROM RateLevelChannelCustomerXTab x JOIN RateLevelChannel c ON c.RateLevelChannelId = x.FKRateLevelChannelId "
                           "LEFT JOIN CustomerOTA o ON o.RequestorID = c.FK_OTARequestorId "
                           "LEFT JOIN OTARequestor r ON r.RequestorID = c.FK_OTARequestorId "
                           "WHERE x.FKCustomerNumber = %1 AND (c.ChannelType > 0 OR o.HotelInvCountNotifSend = 1) ORDER BY 1")
                .arg(customer));
        QStringList names;
        QList<int> ids, types;
        for (int r = 0; r < expected.RowCount(); ++r) {
            ids << expected.Value(r, 0).AsInteger();
            types << expected.Value(r, 1).AsInteger();
            names << expected.Value(r, 2).AsString();
        }
        // The first hotel's plain channel sends no counts; the others have one each.
        EXPECT_EQ(ids.size(), hotel == 1 ? 0 : 1);
        TCalculateAvailabilityRec request;
        request.StartDate = Date(Today());
        request.EndDate = Date(Today().addDays(2));
        request.HotelNumberCSV = QString::number(hotel);
        request.PopulateExtendedData = TExtendedData::edRoomType;
        ASSERT_TRUE(engine.CalculateAvailability(request, false));
        EXPECT_EQ(engine.ChannelName(), names);
        EXPECT_EQ(engine.ChannelType(), types);
        EXPECT_EQ(engine.RateLevelChannelId(), ids);
    }
    EXPECT_EQ(engine.ChannelName(), QStringList{S("Web booking")});
    // Only the third hotel sells through the own kind.
    for (const int hotel : {1, 2, 3})
        EXPECT_EQ(TRateLevelChannelFX::AnyChannelForVelkado(
                      Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = %1").arg(hotel))),
                  hotel == 3);
}

TEST(RecordResetsTest, TheResetsGiveThePartsValues)
{
    TOccupanyCountRec rec;
    rec.ID = 20240101;
    rec.Sold = 4;
    rec.Insale = 3;
    rec.MaxChannelIndex = 2;
    rec.IsClosed[2] = true;
    rec.RoomType[99] = 5;
    rec.Clear(false);
    EXPECT_EQ(rec.ID, -1);
    EXPECT_EQ(rec.Sold, 0);
    EXPECT_FALSE(rec.ExtendedData);
    // Without extended data the extended fields keep their values.
    EXPECT_EQ(rec.Insale, 3);
    EXPECT_EQ(rec.MaxChannelIndex, 2);
    EXPECT_TRUE(rec.IsClosed[2]);
    rec.Clear(true);
    EXPECT_TRUE(rec.ExtendedData);
    EXPECT_EQ(rec.Insale, 0);
    EXPECT_EQ(rec.MaxChannelIndex, -1);
    EXPECT_EQ(rec.MaxRoomTypeIndex, -1);
    EXPECT_FALSE(rec.IsClosed[2]);
    EXPECT_EQ(rec.RoomType[99], 0);

    TGetAvailableRoomRec room;
    room.PAX = 3;
    room.RoomTypes = TIntegerList::Parse(S("1,2"));
    room.HotelNumber = 4;
    room.IsParentRoomType = false;
    room.Clear();
    EXPECT_EQ(room.PAX, 0);
    EXPECT_TRUE(room.RoomTypes.IsEmpty());
    EXPECT_EQ(room.SubTypesBoolFunction, TBooleanFunction::bfOR);
    EXPECT_EQ(room.HotelNumber, -1);
    EXPECT_TRUE(room.IsParentRoomType);
    // The constructor's defaults stay.
    EXPECT_EQ(TGetAvailableRoomRec().HotelNumber, 0);

    TRoomPeriodRec period{7, 8, TDateTime(45000), TDateTime(45002)};
    period.Clear();
    EXPECT_EQ(period.RoomNumber, 0);
    EXPECT_EQ(period.LineNumber, 0);
    EXPECT_EQ(period.ArrivalDate.Value(), 0.0);
    EXPECT_EQ(period.DepartureDate.Value(), 0.0);
}

}   // namespace
