// Day status: manual colours, yield colours, notes for one or every hotel, closed days and
// the chosen-dates list; the result datasets' accessor rules.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/ChannelServices.h"
#include "Units/availability/ColorMX.h"
#include "Units/availability/OccupancyClients.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

#include <QRegularExpression>

namespace {

class TDayStatusTest : public TAvailabilityTest {
protected:
    // The cases give the hotel thresholds of their own in place of the demo's.
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        Execute(QStringLiteral("DELETE FROM SalesChannelExtraFields"));
    }
    template <typename F>
    auto Committed(F AWork) const
    {
        TDbState* state = TXState::Get(QStringLiteral("DayStatusTest"), nullptr, true);
        const auto result = AWork(state);
        TXState::Drop(state, true);
        return result;
    }
    QString Column(const QString& AColumn, int AHotel, const QDate& ADay) const
    {
        const TDbResultSet rs = Query(QStringLiteral("SELECT %1 FROM RoomBookingStatusYield WHERE HotelNumber = %2 AND DateStamp = :D")
                                          .arg(AColumn)
                                          .arg(AHotel),
                                      {{QStringLiteral("D"), Date(ADay)}});
        return rs.RowCount() == 0 ? QStringLiteral("none") : rs.Value(0, 0).IsNull() ? QStringLiteral("null") : rs.Value(0, 0).AsString();
    }
};

TEST_F(TDayStatusTest, AManualColourClearsTheYieldRule)
{
    Insert(QStringLiteral("RoomBookingStatusYield"), {{QStringLiteral("HotelNumber"), Hotel},
                                                      {QStringLiteral("DateStamp"), Date(Today())},
                                                      {QStringLiteral("YieldFilter"), 7},
                                                      {QStringLiteral("DayColor"), 0}});
    int yield = -1, color = -1;
    ASSERT_TRUE(TRoomBookingStatusYieldFX::GetFilterColorForOneDay(Hotel, Date(Today()), yield, color));
    EXPECT_EQ(yield, 7);
    EXPECT_TRUE(Committed([this](TDbState* AState) {
        return TRoomBookingStatusYieldFX::SetDayColor(AState, Hotel, Date(Today()), 255);
    }));
    ASSERT_TRUE(TRoomBookingStatusYieldFX::GetFilterColorForOneDay(Hotel, Date(Today()), yield, color));
    EXPECT_EQ(yield, 0);
    EXPECT_EQ(color, 255);
    // A day without a row: a new one.
    EXPECT_TRUE(Committed([this](TDbState* AState) {
        return TRoomBookingStatusYieldFX::SetDayColor(AState, Hotel, Date(Today().addDays(1)), 99);
    }));
    EXPECT_EQ(TRoomBookingStatusYieldFX::GetNumberOfManualColors(Hotel, Date(Today()), Date(Today().addDays(5))), 2);
    EXPECT_FALSE(TRoomBookingStatusYieldFX::GetFilterColorForOneDay(Hotel, Date(Today().addDays(2)), yield, color));
    EXPECT_EQ(yield, 0);
    // The day's colour: the manual one, else the automatic one of the hotel's thresholds.
    const int customer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = %1").arg(Hotel));
    bool automatic = true;
    EXPECT_EQ(TColorMX::GetDayColor(customer, Date(Today()), 3, automatic), 255);
    EXPECT_FALSE(automatic);
    Insert(QStringLiteral("ColorRGB"), {{QStringLiteral("ColorRGBID"), 1}, {QStringLiteral("Red"), 1}, {QStringLiteral("Green"), 2},
                                       {QStringLiteral("Blue"), 3}});
    Insert(QStringLiteral("Color"), {{QStringLiteral("ColorID"), 11}, {QStringLiteral("FK_ColorRGBID"), 1}});
    Insert(QStringLiteral("SalesChannelExtraFields"),
           {{QStringLiteral("CustomerNumber"), customer}, {QStringLiteral("FK_ColorID"), 11}, {QStringLiteral("Availability"), 2}});
    EXPECT_EQ(TColorMX::GetDayColor(customer, Date(Today().addDays(3)), 5, automatic), 1 + 2 * 256 + 3 * 65536);
    EXPECT_TRUE(automatic);
    EXPECT_EQ(TColorMX::GetDayColor(customer, Date(Today().addDays(3)), 1, automatic), 0);

    TSelectedDateClient dates;
    dates.Add(Date(Today().addDays(1)), true);
    EXPECT_TRUE(Committed([&](TDbState* AState) { return TRoomBookingStatusYieldFX::ResetManualColors(AState, Hotel, dates); }));
    EXPECT_EQ(TRoomBookingStatusYieldFX::GetNumberOfManualColors(Hotel, Date(Today()), Date(Today().addDays(5))), 1);
    TSelectedDateClient none;
    EXPECT_FALSE(Committed([&](TDbState* AState) { return TRoomBookingStatusYieldFX::ResetManualColors(AState, Hotel, none); }));
}

TEST_F(TDayStatusTest, NotesForOneHotelOrForEveryHotel)
{
    TRoomBookingStatusYieldFX fx;
    const QStringList sales{QStringLiteral("SalesNote")};
    // Only a colour: no note entry, nothing changes.
    EXPECT_FALSE(fx.UpdateValues(Hotel, Date(Today()), Date(Today()), {QStringLiteral("DayColor")}, {Variant(5)}));
    EXPECT_EQ(Column(QStringLiteral("DayColor"), Hotel, Today()), QStringLiteral("none"));
    EXPECT_TRUE(fx.UpdateValues(Hotel, Date(Today()), Date(Today().addDays(1)), sales, {Variant(QStringLiteral("Fair"))}));
    EXPECT_EQ(Column(QStringLiteral("SalesNote"), Hotel, Today().addDays(1)), QStringLiteral("Fair"));

    // Every hotel: each one's row, the note appended to what is there.
    Execute(QStringLiteral("INSERT INTO Customer (CustomerNumber, CustomerTypeNumber, LASTNAME, HotelNumber, LocalHotel, "
                           "MARKASDELETED) VALUES (990001, :T, 'Second hotel', 2, 0, 0)"),
            {{QStringLiteral("T"), int(TChosenType::ctSalesChannel)}});
    TCustomerFX::ResetSharedHotels();
    const TDbResultSet hotels = Query(QStringLiteral("SELECT HotelNumber FROM Customer WHERE (HotelNumber > 0 OR LocalHotel = 1) "
                                                     "AND ISNULL(MarkAsDeleted, 0) = 0"));
    ASSERT_GE(hotels.RowCount(), 2);
    EXPECT_TRUE(fx.UpdateValues(-1, Date(Today()), Date(Today()), sales, {Variant(QStringLiteral("Strike"))}));
    for (int r = 0; r < hotels.RowCount(); ++r) {
        const int hotel = hotels.Value(r, 0).AsInteger();
        SCOPED_TRACE(hotel);
        EXPECT_EQ(Column(QStringLiteral("SalesNote"), hotel, Today()),
                      hotel == Hotel ? QStringLiteral("Fair\r\nStrike") : QStringLiteral("Strike"));
    }
    // A null note empties the hotel's notes of the period.
    EXPECT_TRUE(fx.UpdateValues(Hotel, Date(Today()), Date(Today().addDays(1)), sales, {Variant()}));
    EXPECT_EQ(Column(QStringLiteral("SalesNote"), Hotel, Today().addDays(1)), QStringLiteral("null"));
}

TEST_F(TDayStatusTest, ClosedDaysAndChosenDates)
{
    TRoomBookingStatusYieldFX fx;
    fx.ApplyIsClosed(Date(Today()), Date(Today().addDays(2)), true, Hotel);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RoomBookingStatusYield WHERE HotelNumber = %1 AND IsClosed = 1").arg(Hotel)), 3);
    fx.OpenBetweenDates(Date(Today()), Date(Today().addDays(5)), Hotel);
    EXPECT_EQ(fx.Client()->RecordCount(), 3);
    EXPECT_TRUE(fx.FindDate(Date(Today().addDays(1)), Hotel));
    EXPECT_FALSE(fx.FindDate(Date(Today().addDays(4)), Hotel));
    fx.Close();
    fx.OpenBetweenDatesWithYieldColor(Date(Today()), Date(Today().addDays(4)), Hotel);
    EXPECT_EQ(fx.Client()->RecordCount(), 5);
    EXPECT_ANY_THROW(fx.SelectForDate(QStringLiteral("2025' OR 1=1")));

    TSelectedDateClient dates;
    dates.Add(Date(Today()), true);
    dates.Add(Date(Today()), false);
    EXPECT_EQ(dates.RecordCount(), 1);
    EXPECT_TRUE(dates.AlreadyAdded(TDateTime(Date(Today()).Value() + 10.0 / 24)));
    TSelectedDateClient atTen;
    atTen.Add(TDateTime(Date(Today()).Value() + 10.0 / 24), true);
    EXPECT_FALSE(atTen.AlreadyAdded(Date(Today())));
}

TEST(TOccupancyClientsTest, PlainAndExtendedAccessorRules)
{
    TOccupancyTotalSizes sizes;
    sizes.RoomTypes = 2;
    sizes.Segments = 3;
    sizes.PointsOfSale = 1;
    TOccupancyTotalClient plain(nullptr, false, sizes);
    TOccupancyTotalClient extended(nullptr, true, sizes);
    for (TOccupancyTotalClient* totals : {&plain, &extended}) {
        totals->Append();
        totals->SetNumber(1);
        totals->SetSold(0);
        totals->SetPAX(4);
        totals->SetRoomType(1, 3);
        totals->SetRoomType(100, 3);
        totals->SetIsClosed(0, true);
        totals->Post();
    }
    EXPECT_FALSE(plain.FieldByName(QStringLiteral("Sold"))->IsNull());
    EXPECT_TRUE(extended.FieldByName(QStringLiteral("Sold"))->IsNull());
    EXPECT_EQ(plain.PAX(), 0);
    EXPECT_EQ(extended.PAX(), 4);
    EXPECT_EQ(plain.RoomType(1), 0);
    EXPECT_EQ(extended.RoomType(1), 3);
    EXPECT_EQ(extended.RoomType(100), 0);
    EXPECT_FALSE(extended.IsClosed(0));   // no channel field was made
    QStringList segments;
    for (int f = 0; f < extended.FieldCount(); ++f)
        if (QRegularExpression(QStringLiteral("^S\\d+$")).match(extended.Fields(f)->FieldName()).hasMatch())
            segments << extended.Fields(f)->FieldName();
    EXPECT_EQ(segments.join(u','), QStringLiteral("S0,S1,S2,S3"));
    extended.AddColor(1, 77);
    EXPECT_EQ(extended.DayColor(), 77);

    TOccupancyPercentClient percent;
    percent.Append();
    percent.SetNumber(20250101);
    percent.SetPercent(12.5);
    percent.Post();
    EXPECT_EQ(percent.Percent(), 12.5);
}

}   // namespace

namespace {

class TChannelServicesTest : public TAvailabilityTest {};

TEST_F(TChannelServicesTest, ChannelsOfAHotelAndTheirClosedDays)
{
    const int customer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = %1").arg(Hotel));
    const TDbResultSet types = Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = %1 ORDER BY 1").arg(Hotel));
    ASSERT_GE(types.RowCount(), 2);
    Insert(QStringLiteral("RateLevel"), {{QStringLiteral("RateLevelId"), 1}, {QStringLiteral("Name"), QStringLiteral("Flex")}});
    for (const int channel : {5, 6})
        Insert(QStringLiteral("RateLevelChannel"), {{QStringLiteral("RateLevelChannelId"), channel},
                                                    {QStringLiteral("Name"), QStringLiteral("Channel %1").arg(channel)},
                                                    {QStringLiteral("ChannelType"), channel * 10}});
    Insert(QStringLiteral("RateLevelChannelCustomerXTab"),
           {{QStringLiteral("FKCustomerNumber"), customer}, {QStringLiteral("FKRateLevelChannelId"), 5}});
    Insert(QStringLiteral("RateLevelChannelRateLevelXTab"), {{QStringLiteral("FKRateLevelChannelId"), 5},
                                                             {QStringLiteral("FKRateLevelId"), 1},
                                                             {QStringLiteral("SortNumber"), 1},
                                                             {QStringLiteral("StartDate"), Date(Today())},
                                                             {QStringLiteral("EndDate"), Date(Today().addDays(30))}});
    for (int i = 0; i < 2; ++i)
        Insert(QStringLiteral("RateLevelRoomTypeXtab"), {{QStringLiteral("Id"), i + 1}, {QStringLiteral("FKRateLevelId"), 1},
                                                         {QStringLiteral("FKRoomTypeNumber"), types.Value(i, 0)}});
    Insert(QStringLiteral("RateLevelRestriction"), {{QStringLiteral("Id"), 1}, {QStringLiteral("Name"), QStringLiteral("Closed")},
                                                    {QStringLiteral("RestrictionType"), int(TRLRestriction::rlrClose)}});
    // Closed for both rate-level room types on the first day, for one on the second.
    for (const auto& [day, pair] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 1}})
        Insert(QStringLiteral("RateLevelRoomTypeRestrictionXtab"), {{QStringLiteral("DateStamp"), Date(Today().addDays(day))},
                                                                    {QStringLiteral("FKRateLevelRestrictionId"), 1},
                                                                    {QStringLiteral("FKRateLevelRoomTypeXTabId"), pair}});
    const QList<TChannelData> channels = TRateLevelChannelFX::AvailableChannels(customer);
    ASSERT_EQ(channels.size(), 1);
    EXPECT_EQ(channels.first().RateLevelChannelId, 5);
    EXPECT_EQ(channels.first().ChannelType, 50);
    EXPECT_EQ(TRateLevelChannelFX::CountMaxAvailableChannelsPerHotel(), 1);
    TRateLevelRoomTypeRestrictionXTabFX restrictions;
    restrictions.OTAGetRestrictionInfoForChannel(Date(Today()), Date(Today().addDays(3)), Hotel, 5, QString());
    restrictions.Client()->Open();
    QStringList rows;
    for (restrictions.Client()->First(); !restrictions.Client()->Eof(); restrictions.Client()->Next())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(QDate(QDateFromDateTime(restrictions.Client()->FieldByName(QStringLiteral("DateStamp"))->AsDateTime())).day())
                    .arg(restrictions.Client()->FieldByName(QStringLiteral("RestrictionType"))->AsInteger())
                    .arg(restrictions.Client()->FieldByName(QStringLiteral("UniRestriction"))->AsInteger());
    EXPECT_EQ(rows.join(u','), QStringLiteral("%1:1:1,%2:1:0").arg(Today().day()).arg(Today().addDays(1).day()));

    // The room-type engine marks the day closed for the channel.
    TAvailabilityComponent engine(TCalledFrom::cfRoomtype);
    ASSERT_TRUE(engine.HasChannels());
    TCalculateAvailabilityRec request;
    request.StartDate = Date(Today());
    request.EndDate = Date(Today().addDays(2));
    request.HotelNumberCSV = QString::number(Hotel);
    request.PopulateExtendedData = TExtendedData::edRoomType;
    ASSERT_TRUE(engine.CalculateAvailability(request, false));
    EXPECT_EQ(engine.ChannelName(), QStringList{QStringLiteral("Channel 5")});
    TOccupancyTotalClient& totals = engine.OccupancyTotal();
    QList<bool> closed;
    for (totals.First(); !totals.Eof(); totals.Next())
        closed << totals.IsClosed(0);
    EXPECT_EQ(closed, (QList<bool>{true, false, false}));
    // A channel list without the channel leaves its days open.
    request.ChannelCSV = QStringLiteral("6");
    ASSERT_TRUE(engine.CalculateAvailability(request, false));
    totals.First();
    EXPECT_FALSE(totals.IsClosed(0));
}

}   // namespace
