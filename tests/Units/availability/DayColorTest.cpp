// Day colours on a demo chain of two hotels: the colour tables' numbers and look-ups, the
// yield filters, the colour of one day and of a period against plain selects, the
// database's DayColorMatches against the test's own reading of the tables, and the
// day-colour manager's edits as a plain select finds them.
#include "tests/Units/availability/AvailabilityTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/StringList.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/ChannelServices.h"
#include "Units/availability/SalesChannelExtraFieldsFX.h"
#include "Units/availability/ColorMX.h"
#include "Units/availability/YieldFX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ProductKL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// The demo's colours (tools/demo): product colours, the automatic peak colour and a yield colour.
constexpr int GreenDays = 101, YellowDays = 102, RedDays = 103, PeakDays = 121, CampaignColor = 131;
// The demo's yield filters: by availability, of online rooms, of customers.
constexpr int AvailabilityFilter = 1, OnlineRoomsFilter = 2, CustomerFilter = 4;
// Numbers no demo row has.
constexpr int UnknownId = 99999;

class TDayColorTest : public TAvailabilityTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        FDemo = std::make_unique<TDemoFixture>(options);
    }
    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        for (const int hotel : {1, 2})
            Customers[hotel] = Count(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1 AND "
                                                    "CustomerTypeNumber = 7").arg(hotel));
    }

    // A write on a state of its own, committed when it returns.
    template <typename F>
    auto Committed(F AWork) const
    {
        TDbState* state = TXState::Get(QStringLiteral("DayColorTest"), nullptr, true);
        try {
            const auto result = AWork(state);
            TXState::Drop(state, true);
            return result;
        } catch (...) {
            TXState::Drop(state, false);
            throw;
        }
    }

    // --- the tables read by plain selects
    // The first value of the first row; 0 when there is none or it is Null.
    int FirstValue(const QString& ASQL, const TDbParams& AParams = {}) const
    {
        const TDbResultSet rs = Query(ASQL, AParams);
        return rs.RowCount() > 0 && !rs.Value(0, 0).IsNull() ? rs.Value(0, 0).AsInteger() : 0;
    }
    int ColorOfId(int AColorId) const
    {
        return FirstValue(QStringLiteral("SELECT rgb.Red + 256 * rgb.Green + 65536 * rgb.Blue FROM Color c "
                                    "INNER JOIN ColorRGB rgb ON rgb.ColorRGBID = c.FK_ColorRGBID WHERE c.ColorID = %1")
                         .arg(AColorId));
    }
    // The hotel's threshold colour for a vacant count, as the thresholds say it.
    int ThresholdColor(int ACustomer, int AVacant) const
    {
        if (Count(QStringLiteral("SELECT COUNT(*) FROM SalesChannelExtraFields WHERE CustomerNumber = %1 AND Availability <> 0")
                      .arg(ACustomer)) == 0)
            return 0;
        const TDbResultSet rs = Query(QStringLiteral("SELECT FK_ColorID, Availability FROM SalesChannelExtraFields WHERE CustomerNumber = %1")
                                          .arg(ACustomer));
        int best = -1, bestColor = -1;
        for (const QList<TDbValue>& row : rs.Rows) {
            const int availability = row.at(1).AsInteger();
            const bool fits = AVacant >= 1 ? availability <= AVacant : availability == 0;
            if (fits && availability > best) {
                best = availability;
                bestColor = row.at(0).AsInteger();
            }
        }
        return bestColor < 0 ? 0 : ColorOfId(bestColor);
    }
    struct TExpected {
        int Color = 0;
        bool Automatic = false;
    };
    // A day's colour as the tables give it.
    TExpected ExpectedDay(int AHotel, const QDate& ADay, int AVacant) const
    {
        const TDbResultSet rs = Query(QStringLiteral("SELECT ISNULL(y.YieldFilter, 0), ISNULL(y.DayColor, 0), ISNULL(f.FilterColorID, 0) "
                                                     "FROM RoomBookingStatusYield y LEFT JOIN Yield f ON f.YieldNumber = y.YieldFilter "
                                                     "WHERE y.HotelNumber = :H AND y.DateStamp = :D"),
                                      {{QStringLiteral("H"), AHotel}, {QStringLiteral("D"), Date(ADay)}});
        int color = 0;
        if (rs.RowCount() > 0)
            color = rs.Value(0, 0).AsInteger() != 0 ? ColorOfId(rs.Value(0, 2).AsInteger()) : rs.Value(0, 1).AsInteger();
        if (color != 0)
            return {color, false};
        const int automatic = ThresholdColor(Customers.at(AHotel), AVacant);
        return {automatic, automatic > 0};
    }
    int Rows(const QString& ATable) const { return Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(ATable)); }

    std::map<int, int> Customers;
};

// ---------------------------------------------------------------------------------------
TEST_F(TDayColorTest, ColourNumbersOfTheColourTables)
{
    // Red/green/blue rows written through the data class; an id that is not there is a new row.
    const int before = Rows(QStringLiteral("ColorRGB"));
    const struct {
        const char* Case;
        int Red, Green, Blue;
        int Number;
    } parts[] = {{"red 255", 255, 0, 0, 255}, {"blue 255 alone", 0, 0, 255, 255 * 65536}, {"all three", 1, 2, 3, 1 + 2 * 256 + 3 * 65536}};
    Committed([&](TDbState* AState) {
        TColorRGBFX fx(nullptr, AState);
        fx.Client()->Open();
        for (const auto& p : parts)
            fx.UpdateColor(UnknownId, p.Red, p.Green, p.Blue);
        return fx.Client()->ApplyUpdates();
    });
    EXPECT_EQ(Rows(QStringLiteral("ColorRGB")), before + 3);
    for (const auto& p : parts) {
        SCOPED_TRACE(p.Case);
        const int id = TColorRGBFX::GetIDByColor(p.Number);
        EXPECT_EQ(id, Count(QStringLiteral("SELECT MIN(ColorRGBID) FROM ColorRGB WHERE Red = %1 AND Green = %2 AND Blue = %3")
                                .arg(p.Red).arg(p.Green).arg(p.Blue)));
        EXPECT_EQ(TColorRGBFX::GetColorByID(id), p.Number);
    }
    EXPECT_EQ(TColorRGBFX::GetIDByColor(ColorNumber::Of(7, 7, 7)), -1);
    EXPECT_EQ(TColorRGBFX::GetColorByID(UnknownId), 0);

    // Every colour's own number, and the first hotel's online data: its own online colours,
    // none for the red days.
    TColorFX colors;
    colors.SelectAllByHotelCustomer(Customers.at(1), 0);
    TBasicClient& rows = *colors.Client();
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), Rows(QStringLiteral("Color")));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int id = colors.Properties->ColorID();
        SCOPED_TRACE(id);
        EXPECT_EQ(rows.FieldByName(ColorFields::ViewColor)->AsInteger(), ColorOfId(id));
        const TDbResultSet online = Query(QStringLiteral("SELECT x.FK_ColorRGBID, x.Description, rgb.Red + 256 * rgb.Green + 65536 * rgb.Blue "
                                                         "FROM ColorHotelXTAB x INNER JOIN ColorRGB rgb ON rgb.ColorRGBID = x.FK_ColorRGBID "
                                                         "WHERE x.FK_ColorID = %1 AND x.HotelCustomerNumber = %2")
                                              .arg(id)
                                              .arg(Customers.at(1)));
        if (online.RowCount() == 0) {
            EXPECT_EQ(rows.FieldByName(ColorFields::ViewOnlineColorID)->AsInteger(), 0);
            EXPECT_EQ(rows.FieldByName(ColorFields::Description)->AsString(), QString());
            EXPECT_TRUE(rows.FieldByName(ColorFields::ViewOnlineColor)->IsNull());
        } else {
            EXPECT_EQ(rows.FieldByName(ColorFields::ViewOnlineColorID)->AsInteger(), online.Value(0, 0).AsInteger());
            EXPECT_EQ(rows.FieldByName(ColorFields::Description)->AsString(), online.Value(0, 1).AsString());
            EXPECT_EQ(rows.FieldByName(ColorFields::ViewOnlineColor)->AsInteger(), online.Value(0, 2).AsInteger());
        }
    }
    ASSERT_TRUE(rows.Locate(VelkadoDef->Color()->ColorID(), Variant(RedDays)));
    EXPECT_EQ(rows.FieldByName(ColorFields::ViewOnlineColorID)->AsInteger(), 0);
    ASSERT_TRUE(rows.Locate(VelkadoDef->Color()->ColorID(), Variant(GreenDays)));
    EXPECT_GT(rows.FieldByName(ColorFields::ViewOnlineColorID)->AsInteger(), 0);

    // The class look-ups against the tables.
    const QMap<int, int> numbers = TColorMX::GetColorsAsList();
    EXPECT_EQ(numbers.size(), Rows(QStringLiteral("Color")));
    EXPECT_EQ(numbers.value(CampaignColor), ColorOfId(CampaignColor));
    EXPECT_EQ(TColorMX::GetColorTextsAsList().value(ColorOfId(CampaignColor)),
              Query(QStringLiteral("SELECT YieldFilterText FROM Color WHERE ColorID = %1").arg(CampaignColor)).Value(0, 0).AsString());
    EXPECT_EQ(TColorMX::GetYieldTextByColor(ColorOfId(CampaignColor)), QStringLiteral("Campaign price"));
    EXPECT_EQ(TColorMX::GetYieldTextByColor(ColorNumber::Of(7, 7, 7)), QString());
    EXPECT_EQ(TColorMX::GetColorByColorID(YellowDays), ColorOfId(YellowDays));
    EXPECT_EQ(TColorMX::GetColorByColorID(UnknownId), 0);
    EXPECT_EQ(TColorMX::GetColorIDByColor(ColorOfId(PeakDays), TColorKind::ckColor), PeakDays);
    const int onlineGreen = Count(QStringLiteral("SELECT rgb.Red + 256 * rgb.Green + 65536 * rgb.Blue FROM ColorHotelXTAB x "
                                                 "INNER JOIN ColorRGB rgb ON rgb.ColorRGBID = x.FK_ColorRGBID "
                                                 "WHERE x.FK_ColorID = %1 AND x.HotelCustomerNumber = %2")
                                      .arg(GreenDays)
                                      .arg(Customers.at(1)));
    EXPECT_EQ(TColorMX::GetColorIDByColor(onlineGreen, TColorKind::ckOnline), GreenDays);
    EXPECT_EQ(TColorMX::GetColorIDByColor(ColorNumber::Of(7, 7, 7), TColorKind::ckColor), -1);
    EXPECT_EQ(TColorFX::GetColorIDsAsList().size(), Rows(QStringLiteral("Color")));
    EXPECT_EQ(TColorFX::GetRGBIDByColorID(UnknownId), -1);
    // The flag selects find the demo's automatic and yield colours.
    TColorFX* automatic = TColorFX::GetOnlyAutoDaysColors();
    EXPECT_EQ(automatic->Client()->RecordCount(), Rows(QStringLiteral("Color WHERE AutoDayColor = 1")));
    EXPECT_EQ(TColorFX::GetOnlyYieldColors(), automatic);
}

// The vacant-room thresholds: the largest not above the count, the threshold 0 below one room.
TEST_F(TDayColorTest, TheThresholdOfAVacantCount)
{
    const int customer = Customers.at(1);
    ASSERT_TRUE(TSalesChannelExtraFieldsFX::DoesDayColorsExists(customer));
    for (int vacant = -1; vacant <= 13; ++vacant) {
        SCOPED_TRACE(vacant);
        const int id = TSalesChannelExtraFieldsFX::GetDayColorFromVacantRooms(customer, vacant);
        EXPECT_EQ(id < 0 ? 0 : ColorOfId(id), ThresholdColor(customer, vacant));
        EXPECT_EQ(TColorMX::GetAutoDayColor(customer, vacant), ThresholdColor(customer, vacant));
    }
    Execute(QStringLiteral("DELETE FROM SalesChannelExtraFields WHERE CustomerNumber = %1").arg(customer));
    EXPECT_FALSE(TSalesChannelExtraFieldsFX::DoesDayColorsExists(customer));
    EXPECT_EQ(TSalesChannelExtraFieldsFX::GetDayColorFromVacantRooms(customer, 5), -1);
    EXPECT_TRUE(TColorMX::DoesDayColorsExists(Customers.at(2)));
}

// The set-up grid of the second hotel's thresholds, saved through the data class, and the
// colour each vacant count then picks: by the data class, the colour manager, the engine's
// form of the rule and dbo.DayColorMatches, on a day without a filter or manual colour.
TEST_F(TDayColorTest, ThresholdsSavedInTheSetUpGridPickTheColourOfAVacantCount)
{
    namespace S = SalesChannelExtraFieldsSetup;
    const int first = Customers.at(1), second = Customers.at(2);
    // Colours A, B and C are the automatic ones; the second hotel starts without thresholds.
    constexpr int A = PeakDays, B = RedDays, C = YellowDays;
    Execute(QStringLiteral("UPDATE Color SET AutoDayColor = CASE WHEN ColorID IN (%1, %2, %3) THEN 1 ELSE 0 END").arg(A).arg(B).arg(C));
    Execute(QStringLiteral("UPDATE Color SET SetupSortOrder = ColorID"));
    Execute(QStringLiteral("DELETE FROM SalesChannelExtraFields WHERE CustomerNumber = %1").arg(second));
    const int firstHotelsRows = Count(QStringLiteral("SELECT COUNT(*) FROM SalesChannelExtraFields WHERE CustomerNumber = %1").arg(first));
    ASSERT_GT(firstHotelsRows, 0);
    const auto secondsRows = [&] {
        return Values(QStringLiteral("SELECT CAST(FK_ColorID AS VARCHAR) + '=' + CAST(Availability AS VARCHAR) FROM SalesChannelExtraFields "
                                     "WHERE CustomerNumber = %1 ORDER BY FK_ColorID").arg(second));
    };
    // Saves the grid with these thresholds (Null: left empty), committed.
    const auto save = [&](std::map<int, std::optional<int>> AThresholds) {
        return Committed([&](TDbState* AState) {
            TSalesChannelExtraFieldsFX grid(nullptr, AState);
            grid.SelectColorsForSetup(second);
            grid.Open();
            TBasicClient& rows = *grid.Client();
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const auto value = AThresholds.at(rows.FieldByName(S::ColorID)->AsInteger());
                rows.Edit();
                if (value)
                    rows.FieldByName(QStringLiteral("Availability"))->SetAsInteger(*value);
                else
                    rows.FieldByName(QStringLiteral("Availability"))->Clear();
                rows.Post();
            }
            return grid.ApplyUpdates();
        });
    };

    {
        // Before a set-up select nothing is saved.
        EXPECT_FALSE(Committed([](TDbState* AState) { return TSalesChannelExtraFieldsFX(nullptr, AState).ApplyUpdates(); }));
        // The grid lists the automatic colours by their set-up order, all without thresholds.
        TSalesChannelExtraFieldsFX grid;
        EXPECT_EQ(grid.HotelCustomerNumber(), -1);
        grid.SelectColorsForSetup(second);
        grid.Open();
        EXPECT_EQ(grid.HotelCustomerNumber(), second);
        TBasicClient& rows = *grid.Client();
        QStringList listed;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int id = rows.FieldByName(S::ColorID)->AsInteger();
            listed << QString::number(id);
            EXPECT_TRUE(rows.FieldByName(QStringLiteral("CustomerNumber"))->IsNull());
            EXPECT_TRUE(rows.FieldByName(QStringLiteral("Availability"))->IsNull());
            EXPECT_EQ(rows.FieldByName(S::Color)->AsInteger(), ColorOfId(id));
            EXPECT_EQ(rows.FieldByName(S::AvailTo)->AsInteger(), 0);
            EXPECT_FALSE(rows.FieldByName(S::ColorName)->AsString().isEmpty());
        }
        EXPECT_EQ(listed.join(u','), QStringLiteral("%1,%2,%3").arg(PeakDays).arg(RedDays).arg(YellowDays));
    }
    EXPECT_EQ(secondsRows(), QString());

    // The first save inserts, a second one updates the same rows.
    ASSERT_TRUE(save({{A, 0}, {B, 7}, {C, 10}}));
    EXPECT_EQ(secondsRows(), QStringLiteral("%1=10,%2=7,%3=0").arg(C).arg(B).arg(A));
    ASSERT_TRUE(save({{A, 0}, {B, 5}, {C, 10}}));
    EXPECT_EQ(secondsRows(), QStringLiteral("%1=10,%2=5,%3=0").arg(C).arg(B).arg(A));

    const QDate day = Today().addDays(400);
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RoomBookingStatusYield WHERE DateStamp = :D"), {{QStringLiteral("D"), Date(day)}}), 0);
    // A case product sold on each colour alone.
    std::map<int, int> productOf;
    int product = 990001;
    for (const int colour : {A, B, C}) {
        AddProduct(product);
        Insert(QStringLiteral("ProductColorXTAB"), {{QStringLiteral("ProductNumber"), product}, {QStringLiteral("ColorID"), colour}});
        productOf[colour] = product++;
    }
    const auto check = [&](const char* AStep, const std::vector<std::pair<int, int>>& ACases) {
        SCOPED_TRACE(AStep);
        for (const auto& [vacant, colour] : ACases) {
            SCOPED_TRACE(vacant);
            EXPECT_EQ(TSalesChannelExtraFieldsFX::GetDayColorFromVacantRooms(second, vacant), colour);
            const int rgb = colour < 0 ? 0 : ColorOfId(colour);
            EXPECT_EQ(TColorMX::GetAutoDayColor(second, vacant), rgb);
            bool automatic = false;
            EXPECT_EQ(TColorMX::GetDayColor([&](const QString& ASQL) { return FirstValue(ASQL); }, second, -1, Date(day), vacant, automatic),
                      rgb);
            for (const auto& [own, number] : productOf)
                EXPECT_EQ(Count(QStringLiteral("SELECT dbo.DayColorMatches(2, %1, :D, %2)").arg(number).arg(vacant),
                                {{QStringLiteral("D"), Date(day)}}),
                          own == colour ? 1 : 0)
                    << "product of colour " << own;
        }
    };
    check("0, 5 and 10", {{0, A}, {-2, A}, {3, A}, {5, B}, {7, B}, {10, C}, {40, C}});

    // Removing a colour removes its threshold at every hotel.
    const int firstHotelsPeak =
        Count(QStringLiteral("SELECT COUNT(*) FROM SalesChannelExtraFields WHERE CustomerNumber = %1 AND FK_ColorID = %2").arg(first).arg(A));
    ASSERT_EQ(firstHotelsPeak, 1);
    Committed([&](TDbState* AState) {
        TSalesChannelExtraFieldsFX::DeleteDayColor(AState, A);
        return true;
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SalesChannelExtraFields WHERE FK_ColorID = %1").arg(A)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SalesChannelExtraFields WHERE CustomerNumber = %1").arg(first)),
              firstHotelsRows - 1);
    check("5 and 10 alone", {{3, -1}, {0, -1}, {-2, -1}, {5, B}, {12, C}});

    // Only empty thresholds (saved as 0): no automatic colour at all.
    ASSERT_TRUE(save({{A, std::nullopt}, {B, std::nullopt}, {C, 0}}));
    EXPECT_EQ(secondsRows(), QStringLiteral("%1=0,%2=0,%3=0").arg(C).arg(B).arg(A));
    EXPECT_FALSE(TSalesChannelExtraFieldsFX::DoesDayColorsExists(second));
    check("only 0", {{0, -1}, {3, -1}, {10, -1}});
    // The first hotel still has its own.
    EXPECT_TRUE(TSalesChannelExtraFieldsFX::DoesDayColorsExists(first));

    // The shared instance holds every hotel's rows, read once.
    TSalesChannelExtraFieldsFX* shared = TSalesChannelExtraFieldsFX::Shared();
    EXPECT_EQ(shared->Client()->RecordCount(), Rows(QStringLiteral("SalesChannelExtraFields")));
    EXPECT_EQ(TSalesChannelExtraFieldsFX::Shared(), shared);
}

// ---------------------------------------------------------------------------------------
TEST_F(TDayColorTest, TheColourOfOneDay)
{
    // Days beyond the demo months, written through the program where it has a write.
    const QDate day = Today().addDays(200);
    const int manual = ColorNumber::Of(10, 20, 30);
    // A filter whose colour id names no colour, written through its data class.
    constexpr int Colourless = 77;
    Committed([&](TDbState* AState) {
        TYieldFX fx(nullptr, AState);
        fx.Properties->SetYieldNumber(UnknownId);
        fx.Client()->Open();
        fx.Client()->Append();
        fx.Properties->SetYieldNumber(Colourless);
        fx.Properties->SetFilterName(QStringLiteral("Colour gone"));
        fx.Properties->SetFilterType(0);
        fx.Properties->SetFilterTypeNumber(0);
        fx.Properties->SetFilterColorID(UnknownId);
        fx.Client()->Post();
        return fx.Client()->ApplyUpdates();
    });
    ASSERT_EQ(Count(QStringLiteral("SELECT FilterColorID FROM Yield WHERE YieldNumber = %1").arg(Colourless)), UnknownId);
    // Manual colours on four days; two of them then get a yield filter besides.
    for (int d = 0; d < 4; ++d)
        ASSERT_TRUE(Committed([&](TDbState* AState) { return TRoomBookingStatusYieldFX::SetDayColor(AState, 1, Date(day.addDays(d)), manual); }));
    Execute(QStringLiteral("UPDATE RoomBookingStatusYield SET YieldFilter = %1 WHERE HotelNumber = 1 AND DateStamp = :D").arg(Colourless),
            {{QStringLiteral("D"), Date(day.addDays(1))}});
    Execute(QStringLiteral("UPDATE RoomBookingStatusYield SET YieldFilter = %1 WHERE HotelNumber = 1 AND DateStamp = :D").arg(AvailabilityFilter),
            {{QStringLiteral("D"), Date(day.addDays(2))}});
    // The second hotel: a yield filter on the first day, nothing on the fourth.
    Insert(QStringLiteral("RoomBookingStatusYield"), {{QStringLiteral("HotelNumber"), 2},
                                                      {QStringLiteral("DateStamp"), Date(day)},
                                                      {QStringLiteral("YieldFilter"), CustomerFilter}});

    const struct {
        const char* Case;
        int Hotel;
        int Day;
        int Vacant;
        int Color;       // -1: the threshold colour of the vacant count
        bool Automatic;
    } cases[] = {
        {"a manual colour without filter", 1, 0, 5, manual, false},
        {"a filter whose colour id has no colour falls back to the automatic colour", 1, 1, 5, -1, true},
        {"the same with no vacant room", 1, 1, 0, -1, true},
        {"a filter's colour wins over the manual colour", 1, 2, 5, ColorOfId(CampaignColor), false},
        {"the other hotel's filter on the day of the manual colour", 2, 0, 5, ColorOfId(
                                                                                  Count(QStringLiteral("SELECT FilterColorID FROM Yield WHERE YieldNumber = %1").arg(CustomerFilter))),
         false},
        {"the other hotel has no row where the first has one", 2, 3, 9, -1, true},
        {"a day without a row", 1, 10, 12, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QDate on = day.addDays(c.Day);
        const TExpected expected = ExpectedDay(c.Hotel, on, c.Vacant);
        bool automatic = !c.Automatic;
        EXPECT_EQ(TColorMX::GetDayColor(Customers.at(c.Hotel), Date(on), c.Vacant, automatic), expected.Color);
        EXPECT_EQ(automatic, expected.Automatic);
        // The case's own expectation holds the plain reading to the rule.
        EXPECT_EQ(expected.Color, c.Color < 0 ? ThresholdColor(Customers.at(c.Hotel), c.Vacant) : c.Color);
        EXPECT_EQ(expected.Automatic, c.Automatic);
        EXPECT_GT(expected.Color, 0);
        // The database's reading of the same rule.
        bool sqlAutomatic = false;
        const auto first = [this](const QString& ASQL) { return FirstValue(ASQL); };
        EXPECT_EQ(TColorMX::GetDayColor(first, Customers.at(c.Hotel), c.Hotel, Date(on), c.Vacant, sqlAutomatic), expected.Color);
        EXPECT_EQ(sqlAutomatic, expected.Automatic);
    }

    // A hotel without thresholds: the manual colour stays, a day without one has no colour.
    Execute(QStringLiteral("DELETE FROM SalesChannelExtraFields WHERE CustomerNumber = %1").arg(Customers.at(2)));
    bool automatic = true;
    EXPECT_EQ(TColorMX::GetDayColor(Customers.at(2), Date(day.addDays(3)), 5, automatic), 0);
    EXPECT_FALSE(automatic);
    EXPECT_EQ(TColorMX::GetDayColor(Customers.at(1), Date(day), 5, automatic), manual);
    // A customer that is no hotel reads no day row of any hotel.
    EXPECT_EQ(TColorMX::GetDayColor(UnknownId, Date(day), 5, automatic), 0);
}

// The period form over the demo month after the system date, and DayColorMatches of every
// demo product on each of its days.
// The availability engine colours each day of a period as the colour of that one day does:
// yield filters, manual colours and the thresholds, of the first hotel and of the second.
TEST_F(TDayColorTest, TheEngineColoursEveryDayOfAPeriodAsTheColourOfThatDay)
{
    const QDate from = Today().addDays(-40), to = Today().addDays(40);
    for (const int hotel : {1, 2}) {
        SCOPED_TRACE(hotel);
        TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
        TCalculateAvailabilityRec request;
        request.StartDate = Date(from);
        request.EndDate = Date(to);
        request.HotelNumberCSV = QString::number(hotel);
        ASSERT_TRUE(engine.CalculateAvailability(request, true));
        TOccupancyTotalClient& totals = engine.OccupancyTotal();
        ASSERT_EQ(totals.RecordCount(), from.daysTo(to) + 1);
        std::set<int> colours;
        for (totals.First(); !totals.Eof(); totals.Next()) {
            const TDateTime day = TAvailabilityCL::IDToDate(totals.Number());
            SCOPED_TRACE(ReservationSQL::Date8(day).toStdString());
            bool automatic = false;
            EXPECT_EQ(totals.DayColor(), TColorMX::GetDayColor(Customers[hotel], day, totals.Vacant(), automatic));
            colours.insert(totals.DayColor());
        }
        // The period shows colours of more than one kind.
        EXPECT_GE(colours.size(), 3u);
    }
}

TEST_F(TDayColorTest, TheColoursOfAPeriodAndTheProductsTheyAllow)
{
    const QDate first = Today().addDays(1), last = Today().addDays(30);
    for (const int hotel : {1, 2}) {
        SCOPED_TRACE(hotel);
        const int customer = Customers.at(hotel);
        const std::unique_ptr<TClientDataSet> period = TColorMX::GetDayColor(customer, Date(first), Date(last), true);
        const int rooms = TRoomFX::NumberOfRooms(hotel, TShowRoomOption::sroBoth);
        const std::unique_ptr<TClientDataSet> vacant = TRoomBookingStatusFX::GetVacantRoomsPeriod(
            Date(first), Date(last), hotel, rooms, THotelSetupTX::SettingBool(TSetting::hsVacantRoomsInclAllotment, customer),
            THotelSetupTX::SettingBool(TSetting::hsOOSDecreaseVacantRooms, customer), true, TRoomFX::NumberOfRooms(hotel, TShowRoomOption::sroRooms),
            TRoomFX::NumberOfRooms(hotel, TShowRoomOption::sroBeds));
        ASSERT_EQ(period->RecordCount(), first.daysTo(last) + 1);
        ASSERT_EQ(vacant->RecordCount(), period->RecordCount());
        std::set<int> colours;
        int automaticDays = 0, filterDays = 0;
        for (period->First(), vacant->First(); !period->Eof(); period->Next(), vacant->Next()) {
            const TDateTime day = period->FieldByName(QStringLiteral("DateStamp"))->AsDateTime();
            SCOPED_TRACE(ReservationSQL::Date8(day).toStdString());
            const int count = period->FieldByName(DayColorFields::NumberOfVacantRooms)->AsInteger();
            EXPECT_EQ(DateOf(vacant->FieldByName(QStringLiteral("DateStamp"))->AsDateTime()), DateOf(day));
            EXPECT_EQ(count, vacant->FieldByName(DayColorFields::NumberOfVacantRooms)->AsInteger());
            EXPECT_EQ(period->FieldByName(DayColorFields::NumberOfVacantRoomType)->AsInteger(),
                      vacant->FieldByName(DayColorFields::NumberOfVacantRoomType)->AsInteger());
            bool automatic = false;
            const int color = TColorMX::GetDayColor(customer, day, count, automatic);
            EXPECT_EQ(period->FieldByName(DayColorFields::Color)->AsInteger(), color);
            EXPECT_EQ(period->FieldByName(DayColorFields::IsAutoDayColor)->AsBoolean(), automatic);
            EXPECT_EQ(period->FieldByName(DayColorFields::YieldFilterNumber)->AsInteger(),
                      Count(QStringLiteral("SELECT ISNULL(MAX(YieldFilter), 0) FROM RoomBookingStatusYield WHERE HotelNumber = %1 AND DateStamp = :D")
                                .arg(hotel),
                            {{QStringLiteral("D"), day}}));
            colours.insert(color);
            automaticDays += automatic;
            filterDays += period->FieldByName(DayColorFields::YieldFilterNumber)->AsInteger() != 0;
        }
        // The demo month has automatic, manual and yield days.
        EXPECT_GT(automaticDays, 0);
        EXPECT_GT(filterDays, 0);
        EXPECT_LT(automaticDays, period->RecordCount());
        EXPECT_GE(colours.size(), 3U);

        // DayColorMatches of every product against the day's colour and the product's colours.
        const TDbResultSet products = Query(QStringLiteral("SELECT ProductNumber FROM Products ORDER BY ProductNumber"));
        ASSERT_GT(products.RowCount(), 3);
        int matches = 0, checks = 0;
        for (period->First(); !period->Eof(); period->Next()) {
            const TDateTime day = period->FieldByName(QStringLiteral("DateStamp"))->AsDateTime();
            const int count = period->FieldByName(DayColorFields::NumberOfVacantRooms)->AsInteger();
            const int color = ExpectedDay(hotel, QDateFromDateTime(day), count).Color;
            for (const QList<TDbValue>& product : products.Rows) {
                const int number = product.at(0).AsInteger();
                const bool own = color > 0 &&
                                 Count(QStringLiteral("SELECT COUNT(*) FROM ProductColorXTAB p INNER JOIN Color c ON c.ColorID = p.ColorID "
                                                      "INNER JOIN ColorRGB rgb ON rgb.ColorRGBID = c.FK_ColorRGBID "
                                                      "WHERE p.ProductNumber = %1 AND rgb.Red + 256 * rgb.Green + 65536 * rgb.Blue = %2")
                                           .arg(number)
                                           .arg(color)) > 0;
                const int answer = Query(QStringLiteral("SELECT dbo.DayColorMatches(:H, :P, :D, :V)"),
                                         {{QStringLiteral("H"), hotel}, {QStringLiteral("P"), number}, {QStringLiteral("D"), day},
                                          {QStringLiteral("V"), count}})
                                       .Value(0, 0)
                                       .AsInteger();
                EXPECT_EQ(answer, own ? 1 : 0) << number;
                matches += answer;
                ++checks;
            }
        }
        EXPECT_GT(matches, 0);
        EXPECT_LT(matches, checks);
    }
}

// ---------------------------------------------------------------------------------------
TEST_F(TDayColorTest, TheManagerKeepsTheThreeTablesConsistent)
{
    const int customer = Customers.at(1);
    const int own = ColorNumber::Of(11, 22, 33), online = ColorNumber::Of(44, 55, 66);
    const int colorsBefore = Rows(QStringLiteral("Color")), partsBefore = Rows(QStringLiteral("ColorRGB")),
              hotelBefore = Rows(QStringLiteral("ColorHotelXTAB"));
    // A new automatic colour with an online colour and a description, applied on a fresh state.
    ASSERT_TRUE(Committed([&](TDbState* AState) {
        TColorMX mx(nullptr, AState);
        mx.SetHotelCustomerNumber(customer);
        EXPECT_TRUE(mx.RefreshData());
        EXPECT_FALSE(mx.CheckforDuplicateColor(ColorOfId(GreenDays)));
        EXPECT_TRUE(mx.CheckforDuplicateColor(own));
        mx.Append(customer);
        mx.ColorFX().Properties->SetColorName(QStringLiteral("Late deal"));
        mx.ColorFX().Properties->SetAutoDayColor(true);
        mx.ColorFX().Client()->Post();
        mx.SetViewColor(own);
        mx.UpdateColor(TColorKind::ckColor, ColorNumber::Red(own), ColorNumber::Green(own), ColorNumber::Blue(own));
        mx.InsertOnlineColor(customer);
        mx.SetOnlineColor(online);
        TBasicClient& list = *mx.ColorFX().Client();
        list.Edit();
        list.FieldByName(ColorFields::Description)->SetAsString(QStringLiteral("Last minute"));
        list.Post();
        mx.UpdateDescription(customer);
        EXPECT_LT(mx.ColorID(), 0);
        EXPECT_EQ(mx.Color(), own);
        return mx.ApplyUpdates();
    }));
    EXPECT_EQ(Rows(QStringLiteral("Color")), colorsBefore + 1);
    EXPECT_EQ(Rows(QStringLiteral("ColorRGB")), partsBefore + 2);
    EXPECT_EQ(Rows(QStringLiteral("ColorHotelXTAB")), hotelBefore + 1);
    const TDbResultSet made = Query(QStringLiteral("SELECT c.ColorID, c.AutoDayColor, c.SortOrder, c.SetupSortOrder, "
                                                   "rgb.Red + 256 * rgb.Green + 65536 * rgb.Blue FROM Color c "
                                                   "INNER JOIN ColorRGB rgb ON rgb.ColorRGBID = c.FK_ColorRGBID WHERE c.ColorName = 'Late deal'"));
    ASSERT_EQ(made.RowCount(), 1);
    const int id = made.Value(0, 0).AsInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(made.Value(0, 1).AsInteger(), 1);
    EXPECT_EQ(made.Value(0, 2).AsInteger(), 999);
    EXPECT_EQ(made.Value(0, 3).AsInteger(), 999);
    EXPECT_EQ(made.Value(0, 4).AsInteger(), own);
    const TDbResultSet hotelRow = Query(QStringLiteral("SELECT x.OnlineColor, x.Description, rgb.Red + 256 * rgb.Green + 65536 * rgb.Blue "
                                                       "FROM ColorHotelXTAB x INNER JOIN ColorRGB rgb ON rgb.ColorRGBID = x.FK_ColorRGBID "
                                                       "WHERE x.FK_ColorID = %1 AND x.HotelCustomerNumber = %2")
                                            .arg(id)
                                            .arg(customer));
    ASSERT_EQ(hotelRow.RowCount(), 1);
    EXPECT_EQ(hotelRow.Value(0, 0).AsInteger(), 1);
    EXPECT_EQ(hotelRow.Value(0, 1).AsString(), QStringLiteral("Last minute"));
    EXPECT_EQ(hotelRow.Value(0, 2).AsInteger(), online);
    // No temporary key reached a table.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Color WHERE FK_ColorRGBID <= 0")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ColorHotelXTAB WHERE FK_ColorID <= 0 OR FK_ColorRGBID <= 0")), 0);
    // The flag the manager wrote is found by the "= 1" select.
    TColorFX automatic;
    automatic.SelectOnlyAutoDayColor();
    automatic.Client()->Open();
    EXPECT_TRUE(automatic.Client()->Locate(VelkadoDef->Color()->ColorID(), Variant(id)));
    EXPECT_EQ(automatic.Client()->RecordCount(), Rows(QStringLiteral("Color WHERE AutoDayColor = 1")));

    // A yield colour and the new automatic one cannot be deleted: nothing changes, 27000 is told.
    const int colorsNow = Rows(QStringLiteral("Color")), partsNow = Rows(QStringLiteral("ColorRGB")),
              hotelNow = Rows(QStringLiteral("ColorHotelXTAB"));
    for (const int kept : {CampaignColor, id}) {
        SCOPED_TRACE(kept);
        Committed([&](TDbState* AState) {
            TColorMX mx(nullptr, AState);
            mx.SetHotelCustomerNumber(customer);
            mx.RefreshData();
            EXPECT_TRUE(mx.ColorFX().Client()->Locate(VelkadoDef->Color()->ColorID(), Variant(kept)));
            mx.Delete(customer);
            EXPECT_TRUE(mx.ValidateDataSet().ErrorExist(QStringLiteral("Color"), kept, colorErrInUseByDays));
            return mx.ApplyUpdates();
        });
        EXPECT_EQ(Rows(QStringLiteral("Color")), colorsNow);
        EXPECT_EQ(Rows(QStringLiteral("ColorRGB")), partsNow);
        EXPECT_EQ(Rows(QStringLiteral("ColorHotelXTAB")), hotelNow);
    }

    // A plain colour goes with its own parts, its hotel row and that row's online parts.
    ASSERT_TRUE(Committed([&](TDbState* AState) {
        TColorMX mx(nullptr, AState);
        mx.SetHotelCustomerNumber(customer);
        mx.RefreshData();
        EXPECT_TRUE(mx.ColorFX().Client()->Locate(VelkadoDef->Color()->ColorID(), Variant(GreenDays)));
        const int onlineCount = Count(QStringLiteral("SELECT COUNT(*) FROM ColorHotelXTAB WHERE FK_ColorID = %1").arg(GreenDays));
        EXPECT_GT(onlineCount, 0);
        mx.Delete(customer);
        EXPECT_TRUE(mx.ValidateDataSet().IsEmpty());
        return mx.ApplyUpdates();
    }));
    EXPECT_EQ(Rows(QStringLiteral("Color")), colorsNow - 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ColorHotelXTAB WHERE FK_ColorID = %1 AND HotelCustomerNumber = %2")
                        .arg(GreenDays)
                        .arg(customer)),
              0);
    EXPECT_EQ(Rows(QStringLiteral("ColorRGB")), partsNow - 2);

    // The list's client filters: the automatic colours, and those of a hotel's colours that
    // its yield setting asks for.
    TColorMX filters;
    filters.SetAutoDayColorFilter();
    EXPECT_EQ(filters.MasterDataset()->RecordCount(), Rows(QStringLiteral("Color WHERE AutoDayColor = 1")));
    filters.SetColorFilter(Customers.at(2));
    const QString flag = THotelSetupTX::SettingBool(TSetting::hsYieldEnabled) ? QStringLiteral("YieldFilterColor")
                                                                                : QStringLiteral("AutoDayColor");
    const int hotelColors = Count(QStringLiteral("SELECT COUNT(*) FROM Color c INNER JOIN HotelColorXTab h ON h.FKColorId = c.ColorID "
                                                 "WHERE h.FKHotelCustomerNumber = %1 AND c.%2 = 1")
                                      .arg(Customers.at(2))
                                      .arg(flag));
    EXPECT_GT(hotelColors, 0);
    EXPECT_EQ(filters.MasterDataset()->RecordCount(), hotelColors);
}

// ---------------------------------------------------------------------------------------
TEST_F(TDayColorTest, YieldFilters)
{
    // The kinds' texts and the look-up column as long as the longest.
    EXPECT_EQ(YieldFilterTexts.at(int(TYieldFilter::yfCustomerGroup)), QStringLiteral("Customer Group"));
    TClientDataSet kinds;
    kinds.FieldDefs().Add(QStringLiteral("YieldFilterTypeNumber"), TFieldType::ftInteger);
    kinds.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString, 50);
    kinds.CreateDataSet();
    for (int i = 0; i < int(YieldFilterTexts.size()); ++i)
        kinds.AppendRecord({Variant(i), Variant(YieldFilterTexts.at(i))});
    TYieldFX looked;
    looked.AddFilterTypeLookupField(kinds);
    looked.Client()->Open();
    TField* kind = looked.Client()->FieldByName(YieldTypeStrField);
    EXPECT_EQ(kind->Size(), 14);
    ASSERT_TRUE(looked.Client()->Locate(VelkadoDef->Yield()->YieldNumber(), Variant(CustomerFilter)));
    EXPECT_EQ(kind->AsString(), QStringLiteral("Customer"));

    // Which hotels a filter belongs to.
    const struct {
        const char* Case;
        int Hotel;
        int Filter;
        bool Belongs;
    } hotels[] = {
        {"a hotel below 0", -1, OnlineRoomsFilter, true},
        {"an online-rooms filter and the hotel with its online room types", 1, OnlineRoomsFilter, true},
        {"an online-rooms filter and a hotel without them", 2, OnlineRoomsFilter, false},
        {"a customer filter, first hotel", 1, CustomerFilter, true},
        {"a customer filter, second hotel", 2, CustomerFilter, true},
        {"a filter that does not exist", 2, UnknownId, true},
    };
    for (const auto& c : hotels) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(TYieldFX::OnlineYieldFilterBelondsToHotel(c.Hotel, c.Filter), c.Belongs);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM YieldOnlineRoomTypesXTab x INNER JOIN RoomTypes rt "
                                   "ON rt.OnlineRoomTypeNumber = x.OnlineRoomTypeNumber WHERE x.YieldNumber = %1 AND rt.HotelNumber = 2")
                      .arg(OnlineRoomsFilter)),
              0);

    // Searches by name: "*" alone keeps the earlier where text; a name takes its place, a
    // prefix bound as a parameter, quotes and all.
    const struct {
        const char* Case;
        QString Name;
        bool Wildcards;
        QString Expected;   // the plain select's condition on FilterName
    } searches[] = {
        {"a star alone", QStringLiteral("*"), false, QString()},
        {"nothing", QString(), true, QString()},
        {"a prefix", QStringLiteral("Online*"), false, QStringLiteral("FilterName LIKE 'Online%'")},
        {"a quote in the name", QStringLiteral("O'Brien"), false, QStringLiteral("FilterName LIKE 'O''Brien%'")},
        {"with wildcards", QStringLiteral("*agree*"), true, QStringLiteral("FilterName LIKE '%agree%'")},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.Case);
        TYieldFX fx;
        fx.WhereSQL().Add(QStringLiteral("AND YieldNumber > 1"));
        fx.SelectForSearch(s.Name, QStringLiteral("FilterName"), s.Wildcards);
        if (s.Expected.isEmpty())
            EXPECT_EQ(fx.WhereSQL().Text().trimmed(), QStringLiteral("AND YieldNumber > 1"));
        fx.Client()->Open();
        const QString condition = s.Expected.isEmpty() ? QStringLiteral("YieldNumber > 1") : s.Expected;
        EXPECT_EQ(fx.Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM Yield WHERE ") + condition));
    }

    // Colours and the list of filters against the table.
    EXPECT_EQ(TYieldFX::GetFilterColorID(AvailabilityFilter), CampaignColor);
    EXPECT_EQ(TYieldFX::GetFilterColorID(UnknownId), 0);
    TYieldFX* shared = TYieldFX::Shared();
    EXPECT_EQ(shared, TYieldFX::Shared());
    EXPECT_EQ(shared->FilterColorID(AvailabilityFilter), CampaignColor);
    EXPECT_EQ(shared->FilterColorID(UnknownId), 0);
    TStringList names;
    shared->FillYieldsIntoStrings(names);
    const TDbResultSet filters = Query(QStringLiteral("SELECT FilterName, YieldNumber FROM Yield ORDER BY YieldNumber"));
    ASSERT_EQ(names.Count(), filters.RowCount());
    for (int i = 0; i < names.Count(); ++i) {
        EXPECT_EQ(names.Strings(i), filters.Value(i, 0).AsString());
        EXPECT_EQ(TTStrings::ObjectToInt(names.Objects(i)), filters.Value(i, 1).AsInteger());
    }
    TYieldFX closed;
    EXPECT_EQ(closed.FilterColorID(AvailabilityFilter), 0);
}

}   // namespace
