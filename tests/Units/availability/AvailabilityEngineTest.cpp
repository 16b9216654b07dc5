// The availability engine on the demo hotel: hotels and room types of a request, folding,
// alternative availability, the occupied rules, days without units, percent and total rows
// against plain counts, and the occupancy plan.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

class TAvailabilityEngineTest : public TAvailabilityTest {
protected:
    TCalculateAvailabilityRec Request(const QDate& AFrom, const QDate& ATo, const QString& AHotels = QString()) const
    {
        TCalculateAvailabilityRec request;
        request.StartDate = Date(AFrom);
        request.EndDate = Date(ATo);
        request.HotelNumberCSV = AHotels;
        return request;
    }
    int Rooms(const QString& AWhere = QStringLiteral("1 = 1")) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Rooms WHERE ") + AWhere);
    }
    // Moves the vacant-rooms row of the day and room type to the given originals.
    static void SetOriginals(TAvailabilityComponent& AEngine, const QDate& ADay, int AType, int AVacant, int ASold)
    {
        TVacantRoomsFX& fx = AEngine.VacantRooms();
        ASSERT_TRUE(fx.Client()->Locate(QStringLiteral("DateStamp;RoomTypeNumber"), {Variant(Date(ADay)), Variant(AType)}));
        fx.SetVacantOrig(AVacant);
        fx.SetSoldOrig(ASold);
        fx.Client()->Post();
    }
    static std::pair<int, int> VacantAndSold(TAvailabilityComponent& AEngine, const QDate& ADay, int AType)
    {
        TVacantRoomsFX& fx = AEngine.VacantRooms();
        if (!fx.Client()->Locate(QStringLiteral("DateStamp;RoomTypeNumber"), {Variant(Date(ADay)), Variant(AType)}))
            return {-999, -999};
        return {fx.Vacant(), fx.Sold()};
    }
};

TEST_F(TAvailabilityEngineTest, HotelsAndRoomTypesOfTheRequest)
{
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(Request(Today(), Today()), true));
    // No hotels and no types: every type of the shared table, the general hotel settings.
    EXPECT_EQ(engine.HotelCustomerNumber(), 0);
    EXPECT_EQ(engine.RoomTypeList().Count(), Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes")));
    EXPECT_EQ(engine.TotalUnits(), Rooms());
    EXPECT_EQ(engine.TotalRooms() + engine.TotalSubRooms(), engine.TotalUnits());

    // One hotel: its customer number; a type of another hotel is left out, one without
    // hotel always counts.
    Execute(QStringLiteral("UPDATE RoomTypes SET HotelNumber = NULL WHERE RoomTypeNumber = (SELECT MIN(RoomTypeNumber) FROM RoomTypes)"));
    Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text) VALUES (901, 2, 'X2', 'Other hotel')"));
    RoomTypeFX::TUnitController::Finalization();
    RoomTypeFX::TUnitController::Initialization();
    TAvailabilityComponent one(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(one.CalculateAvailability(Request(Today(), Today(), QStringLiteral("1")), true));
    EXPECT_EQ(one.HotelCustomerNumber(), Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = 1")));
    QList<int> types;
    for (int i = 0; i < one.RoomTypeList().Count(); ++i)
        types << one.RoomTypeList().Items(i)->RoomTypeNumber;
    EXPECT_FALSE(types.contains(901));
    EXPECT_TRUE(types.contains(Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM RoomTypes"))));
    EXPECT_EQ(types.size(), Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = 1 OR HotelNumber IS NULL")));
}

TEST_F(TAvailabilityEngineTest, DailyPercentsAndTotalsMatchPlainCounts)
{
    const QDate from = Today().addDays(-3), to = Today().addDays(3);
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(Request(from, to, QStringLiteral("1")), true));
    TOccupancyPercentClient& percent = engine.OccupancyPercent();
    TOccupancyTotalClient& totals = engine.OccupancyTotal();
    EXPECT_EQ(percent.RecordCount(), from.daysTo(to) + 1);
    EXPECT_EQ(totals.RecordCount(), from.daysTo(to) + 1);
    const int units = Rooms(QStringLiteral("HotelNumber = 1"));
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        int sold = 0;
        for (const QList<TDbValue>& type : Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = 1")).Rows)
            sold += EngineSoldBySQL(type.at(0).AsInteger(), day);
        const int id = TAvailabilityCL::DateToID(Date(day));
        ASSERT_TRUE(totals.Locate(QStringLiteral("Number"), Variant(id)));
        EXPECT_EQ(totals.Sold(), sold);
        ASSERT_TRUE(percent.Locate(QStringLiteral("Number"), Variant(id)));
        EXPECT_EQ(percent.TotalUnits(), units);
        // No occupied rule is set: sold over the total.
        EXPECT_NEAR(percent.Percent(), sold * 100.0 / units, 1e-9);
    }
    EXPECT_EQ(percent.Formula, QStringLiteral("((Sold + Allot.) /\r(Total)) * 100"));
    // The whole period: sold unit-days over unit-days.
    int soldDays = 0;
    for (totals.First(); !totals.Eof(); totals.Next())
        soldDays += totals.Sold();
    EXPECT_NEAR(percent.PercentWholePeriod.ToDouble(), double(Currency(soldDays * 100.0 / (units * 7.0))), 1e-4);
}

TEST_F(TAvailabilityEngineTest, BothJanuariesFoldIntoMonthOne)
{
    TCalculateAvailabilityRec request = Request(QDate(2025, 1, 1), QDate(2026, 1, 31), QStringLiteral("1"));
    request.OccFrequence = TOccupancyFrequence::ocMonth;
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(request, true));
    TOccupancyPercentClient& percent = engine.OccupancyPercent();
    EXPECT_EQ(percent.RecordCount(), 12);
    ASSERT_TRUE(percent.Locate(QStringLiteral("Number"), Variant(1)));
    EXPECT_EQ(percent.TotalUnits(), 62 * engine.TotalUnits());
    ASSERT_TRUE(percent.Locate(QStringLiteral("Number"), Variant(2)));
    EXPECT_EQ(percent.TotalUnits(), 28 * engine.TotalUnits());
    // By year: two rows.
    request.OccFrequence = TOccupancyFrequence::ocYear;
    ASSERT_TRUE(engine.CalculateAvailabilityNoRead(request));
    EXPECT_EQ(engine.OccupancyPercent().RecordCount(), 2);
    EXPECT_TRUE(engine.OccupancyPercent().Locate(QStringLiteral("Number"), Variant(2026)));
}

TEST_F(TAvailabilityEngineTest, OverbookingMovesToTheSecondaryRoomType)
{
    const TDbResultSet types = Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = 1 "
                                                    "ORDER BY RoomTypeNumber"));
    ASSERT_GE(types.RowCount(), 3);
    const int primary = types.Value(0, 0).AsInteger(), secondary = types.Value(1, 0).AsInteger(),
              other = types.Value(2, 0).AsInteger();
    Execute(QStringLiteral("INSERT INTO RoomtypeRoomTypeXTAB (PrimaryRoomTypeNumber, SecondayRoomTypeNumber, Priority) "
                           "VALUES (%1, %2, 1), (%3, %2, 2)").arg(primary).arg(secondary).arg(other));
    // A day after the demo's allotments, which end two months after its system date: no free
    // allotment room moves the originals set below.
    const QDate day = Today().addMonths(2).addDays(2);
    TCalculateAvailabilityRec request = Request(day, day, QStringLiteral("1"));
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(request, true));
    SetOriginals(engine, day, primary, -3, 10);
    SetOriginals(engine, day, secondary, 2, 4);
    SetOriginals(engine, day, other, -1, 6);
    request.CalculateAlternativeAvailability = true;
    ASSERT_TRUE(engine.CalculateAvailabilityNoRead(request));
    EXPECT_EQ(VacantAndSold(engine, day, primary), std::pair(-1, 8));
    EXPECT_EQ(VacantAndSold(engine, day, secondary), std::pair(0, 6));
    // The second link in priority finds nothing left.
    EXPECT_EQ(VacantAndSold(engine, day, other), std::pair(-1, 6));
    EXPECT_FALSE(engine.VacantRooms().Client()->Filtered());
}

TEST_F(TAvailabilityEngineTest, OccupiedRulesFromTheHotelSettings)
{
    const int hotel = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = 1"));
    // Rooms (1) add occupied units, the whole (4) subtracts them.
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsRiROccOccupancyOccAdded, 1, hotel));
    ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsRiROccOccupancyOccSubtracted, 4 | 2, hotel));
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(Request(Today(), Today(), QStringLiteral("1")), true));
    // The last pass was the beds'.
    EXPECT_EQ(engine.UseOccupied(), TUseOccupied::uoSubtractFromTotal);
    TOccupanyCountRec all;
    all.TotalUnits = 10;
    all.Occupied = 10;
    all.Sold = 0;
    EXPECT_EQ(engine.CalcPercent(all, true), 0.0);
    all.Occupied = 5;
    all.Sold = 4;
    EXPECT_NEAR(engine.CalcPercent(all, true), 80.0, 1e-9);
    // The hotel manager's settings are unset: occupied units are not used.
    TAvailabilityComponent manager(TCalledFrom::cfHotelManager);
    ASSERT_TRUE(manager.CalculateAvailability(Request(Today(), Today(), QStringLiteral("1")), true));
    EXPECT_EQ(manager.UseOccupied(), TUseOccupied::uoDontUse);
    EXPECT_NEAR(manager.CalcPercent(all, true), 40.0, 1e-9);
    all.TotalUnits = 0;
    EXPECT_EQ(manager.CalcPercent(all, true), 0.0);
}

TEST_F(TAvailabilityEngineTest, DaysWithoutUnitsAreMissingFromTheTotalsOnly)
{
    Execute(QStringLiteral("INSERT INTO RoomTypes (RoomTypeNumber, HotelNumber, Type, Text) VALUES (902, 1, 'EMPTY', 'No rooms')"));
    TCalculateAvailabilityRec request = Request(Today(), Today().addDays(2), QStringLiteral("1"));
    request.RoomTypeCSV = QStringLiteral("902");
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(request, true));
    EXPECT_EQ(engine.TotalUnits(), 0);
    EXPECT_EQ(engine.OccupancyPercent().RecordCount(), 3);
    for (engine.OccupancyPercent().First(); !engine.OccupancyPercent().Eof(); engine.OccupancyPercent().Next())
        EXPECT_EQ(engine.OccupancyPercent().Percent(), 0.0);
    EXPECT_EQ(engine.OccupancyTotal().RecordCount(), 0);
}

TEST_F(TAvailabilityEngineTest, RoomsAndBedsHaveTheirOwnResults)
{
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(Request(Today(), Today(), QStringLiteral("1")), true));
    engine.FilterOnRooms();
    EXPECT_TRUE(engine.VacantRooms().Client()->Filtered());
    EXPECT_EQ(engine.OccupancyPercent().TotalUnits(), engine.TotalRooms());
    engine.ClearFilter();
    EXPECT_FALSE(engine.VacantRooms().Client()->Filtered());
    EXPECT_EQ(engine.OccupancyPercent().TotalUnits(), engine.TotalUnits());
    // A failing read answers false when asked to handle it.
    TCalculateAvailabilityRec bad = Request(Today(), Today());
    bad.HotelNumberCSV = QStringLiteral("1");
    bad.RoomTypeCSV = QStringLiteral("1'");
    EXPECT_FALSE(engine.CalculateAvailability(bad, true));
    EXPECT_ANY_THROW(engine.CalculateAvailability(bad, false));
}

TEST_F(TAvailabilityEngineTest, OccupancyPlanOfTheRunningYear)
{
    // The demo chain books rooms out for service with the status on; this plan is without it.
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsOutForServiceEnabled, false, 0));
    TCalculateAvailabilityRec request = Request(QDate(Today().year(), 1, 1), QDate(Today().year(), 12, 31), QStringLiteral("1"));
    request.OccFrequence = TOccupancyFrequence::ocMonth;
    TAvailabilityComponent engine(TCalledFrom::cfOccupancy);
    ASSERT_TRUE(engine.CalculateAvailability(request, true));
    engine.PopulateOccupancyPlan(true, false);
    TClientDataSet& plan = engine.OccupancyPlan();
    // Out of service and room in room are off: 31 day rows and 10 summary lines.
    EXPECT_EQ(plan.RecordCount(), 41);
    QStringList labels;
    for (plan.First(); !plan.Eof(); plan.Next())
        if (plan.FieldByName(QStringLiteral("LineType"))->AsInteger() > 0)
            labels << plan.FieldByName(QStringLiteral("Day"))->AsString();
    EXPECT_EQ(labels.join(u'|'), QStringLiteral("Sold|Total|Out-of-Order|Occupied %|Tentative|Sold - Tentative|"
                                                 "Occupied % - Tentative|Provisional|Sold - Provisional|Occupied % - Provisional"));
    const auto dayRow = [&plan](int ADay) {
        return plan.Locate(QStringLiteral("Day;LineType"), {Variant(QString::number(ADay)), Variant(0)});
    };
    // February has no 29th to 31st in 2025.
    for (const int day : {29, 30, 31}) {
        ASSERT_TRUE(dayRow(day));
        EXPECT_TRUE(plan.FieldByName(QStringLiteral("C2"))->IsNull());
    }
    ASSERT_TRUE(dayRow(Today().day()));
    EXPECT_EQ(plan.FieldByName(QStringLiteral("LessThanToday"))->AsInteger(), Today().month() - 1);
    ASSERT_TRUE(dayRow(Today().day() - 1));
    EXPECT_EQ(plan.FieldByName(QStringLiteral("LessThanToday"))->AsInteger(), Today().month());
    // The day row of today holds the sold rooms of the night by plain SQL, less the free
    // allotment rooms.
    int sold = 0;
    for (const QList<TDbValue>& type : Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = 1")).Rows)
        sold += EngineSoldBySQL(type.at(0).AsInteger(), Today());
    ASSERT_TRUE(dayRow(Today().day()));
    EXPECT_EQ(plan.FieldByName(QStringLiteral("C%1").arg(Today().month()))->AsInteger(), sold);
    // The total line holds the unit-days of the month.
    ASSERT_TRUE(plan.Locate(QStringLiteral("LineType"), Variant(3)));
    EXPECT_EQ(plan.FieldByName(QStringLiteral("C2"))->AsInteger(), 28 * engine.TotalUnits());
    EXPECT_FALSE(engine.GetOccupancyPercentFormula(2).isEmpty());

    // Vacant units: the first line says so.
    engine.PopulateOccupancyPlan(false, false);
    ASSERT_TRUE(plan.Locate(QStringLiteral("LineType"), Variant(1)));
    EXPECT_EQ(plan.FieldByName(QStringLiteral("Day"))->AsString(), QStringLiteral("Vacant"));
}

}   // namespace

namespace {

class TExtendedAvailabilityTest : public TAvailabilityEngineTest {};

TEST_F(TExtendedAvailabilityTest, SegmentsOfTheRoomTypeEngine)
{
    const QDate day = Today();
    TCalculateAvailabilityRec request = Request(day, day, QStringLiteral("1"));
    request.PopulateExtendedData = TExtendedData::edSegment;
    TAvailabilityComponent engine(TCalledFrom::cfRoomtype);
    ASSERT_TRUE(engine.CalculateAvailability(request, true));
    TOccupancyTotalClient& totals = engine.OccupancyTotal();
    ASSERT_TRUE(totals.ExtendedDataSet());
    ASSERT_EQ(totals.RecordCount(), 1);
    EXPECT_EQ(totals.DateStamp(), Date(day));
    EXPECT_EQ(totals.Day(), day.dayOfWeek() - 1);
    // Sold rooms per segment against plain SQL; the last index holds those without one.
    QList<int> segments;
    for (const QList<TDbValue>& row : Query(QStringLiteral("SELECT Number FROM Segments ORDER BY SortNumber")).Rows)
        if (!(segments.isEmpty() && row.at(0).AsInteger() == 0))
            segments << row.at(0).AsInteger();
    const QString night = ReservationSQL::Date8(Date(day));
    int all = 0;
    for (int i = 0; i < segments.size(); ++i) {
        const int sold = Count(QStringLiteral(
                                   "SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                                   "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                                   "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                                   "INNER JOIN RoomTypes rt ON rt.RoomTypeNumber = rl.BookedTypeNumber AND rt.HotelNumber = 1 "
                                   "WHERE r.ReferenceNumber > 0 AND r.Status <= %3 AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1' "
                                   "AND ISNULL(r.MARKETSEGMENT, 0) = %2").arg(night).arg(segments.at(i)).arg(LastSold));
        SCOPED_TRACE(segments.at(i));
        EXPECT_EQ(totals.Segment(i), sold);
        all += sold;
    }
    EXPECT_GT(all, 0);
    // Extended totals split rooms from beds, the sold ones less the free allotment rooms, and
    // leave an empty cell where nothing is.
    int free = 0;
    for (const QList<TDbValue>& type : Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber = 1")).Rows)
        free += FreeAllotmentOffSold(type.at(0).AsInteger(), day);
    EXPECT_EQ(totals.Sold() + totals.SubSold(), all - free);
    EXPECT_EQ(totals.DayColor(), -1);
}

TEST_F(TExtendedAvailabilityTest, AllotmentsOfTheRoomTypeEngine)
{
    const int customer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = 1"));
    const int type = Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = 1"));
    // After the demo's bookings and its allotments, which end two months after its system date.
    const QDate day = Today().addMonths(2).addDays(7);
    Insert(QStringLiteral("Allotments"), {{QStringLiteral("AllotmentNumber"), 601}, {QStringLiteral("Name"), QStringLiteral("Congress")},
                                          {QStringLiteral("StartDate"), ReservationSQL::Date8(Date(day))},
                                          {QStringLiteral("EndDate"), ReservationSQL::Date8(Date(day))},
                                          {QStringLiteral("Active"), 1}});
    Insert(QStringLiteral("AllotmentHotelXTAB"), {{QStringLiteral("AllotmentNumber"), 601}, {QStringLiteral("HotelCustomerNumber"), customer}});
    Insert(QStringLiteral("AllotmentLines"), {{QStringLiteral("AllotmentNumber"), 601}, {QStringLiteral("RoomTypeNumber"), type},
                                              {QStringLiteral("DateStamp"), ReservationSQL::Date8(Date(day))},
                                              {QStringLiteral("InitialCount"), 4}, {QStringLiteral("TotalChange"), 0}});
    TCalculateAvailabilityRec request = Request(day, day, QStringLiteral("1"));
    request.PopulateExtendedData = TExtendedData::edAllotment;
    TAvailabilityComponent engine(TCalledFrom::cfRoomtype);
    ASSERT_TRUE(engine.HasAllotments());
    ASSERT_TRUE(engine.CalculateAvailability(request, true));
    EXPECT_EQ(engine.AllotmentName(), QStringList{QStringLiteral("Congress")});
    TOccupancyTotalClient& totals = engine.OccupancyTotal();
    ASSERT_EQ(totals.RecordCount(), 1);
    EXPECT_EQ(totals.Allotment(0), 4);
    EXPECT_EQ(totals.FreeAllotments(), 4);   // the vacant-rooms procedure counts them too
    // The database's vacant rooms hold the allotment as free rooms of the type.
    ASSERT_TRUE(engine.VacantRooms().Client()->Locate(QStringLiteral("RoomTypeNumber"), Variant(type)));
    EXPECT_EQ(engine.VacantRooms().FreeRoomsAllotment(), 4);
    EXPECT_EQ(engine.VacantRooms().TotalRoomsAllotment(), 4);
}

}   // namespace
