// Allotments on the demo hotel: the release window, the grid and writing it back, booked
// counts against plain SQL, the overbooking check, hotels, notes and the selects.
#include "tests/Units/availability/AvailabilityTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/Field.h"
#include "Units/availability/AllotmentLineFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

namespace {

class TAllotmentTest : public TAvailabilityTest {
protected:
    static constexpr int Allotment = 501;

    void SetUp() override
    {
        TAvailabilityTest::SetUp();
        FHotelCustomer = Count(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = %1").arg(Hotel));
        FType = Count(QStringLiteral("SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel));
        Insert(QStringLiteral("Allotments"), {{QStringLiteral("AllotmentNumber"), Allotment},
                                              {QStringLiteral("Name"), QStringLiteral("Spring fair")},
                                              {QStringLiteral("StartDate"), Day8(Today())},
                                              {QStringLiteral("EndDate"), Day8(Today().addDays(9))},
                                              {QStringLiteral("ReleaseDays"), 3},
                                              {QStringLiteral("Active"), 1}});
        Insert(QStringLiteral("AllotmentHotelXTAB"),
               {{QStringLiteral("AllotmentNumber"), Allotment}, {QStringLiteral("HotelCustomerNumber"), FHotelCustomer}});
    }
    static QString Day8(const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); }
    void AddLine(const QDate& ADay, int AInitial, int AType = 0) const
    {
        Insert(QStringLiteral("AllotmentLines"), {{QStringLiteral("AllotmentNumber"), Allotment},
                                                  {QStringLiteral("RoomTypeNumber"), AType ? AType : FType},
                                                  {QStringLiteral("DateStamp"), Day8(ADay)},
                                                  {QStringLiteral("InitialCount"), AInitial},
                                                  {QStringLiteral("TotalChange"), 0}});
    }
    // A booking of ARooms rooms of the type on the allotment, arriving on the day.
    void Book(int AReference, int ALine, const QDate& AArrival, int ANights, int ARooms,
              TReservationStatus AStatus = TReservationStatus::rsConfirmed) const
    {
        Insert(QStringLiteral("ReservationMain"), {{QStringLiteral("REFERENCENUMBER"), AReference},
                                                   {QStringLiteral("HOTELNUMBER"), Hotel},
                                                   {QStringLiteral("ReservationType"), 0},
                                                   {QStringLiteral("AllotmentNumber"), Allotment}});
        AddGuest(AReference, 0, AStatus, Day8(AArrival), Day8(AArrival.addDays(ANights)));
        Execute(QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, BookedTypeNumber, ArrivalDate, DepartureDate, "
                               "NumberOfRooms) VALUES (%1, %2, '%3', '%4', %5)")
                    .arg(ALine)
                    .arg(FType)
                    .arg(Day8(AArrival), Day8(AArrival.addDays(ANights)))
                    .arg(ARooms));
        Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (%1, %2, 0)")
                    .arg(ALine)
                    .arg(AReference));
    }
    int LineValue(const QString& AColumn, const QDate& ADay) const
    {
        return Count(QStringLiteral("SELECT %1 FROM AllotmentLines WHERE AllotmentNumber = %2 AND RoomTypeNumber = %3 AND "
                                    "DateStamp = '%4'").arg(AColumn).arg(Allotment).arg(FType).arg(Day8(ADay)));
    }
    // Runs AWork on a writeable state and commits it.
    template <typename F>
    void Committed(F AWork) const
    {
        TDbState* state = TXState::Get(QStringLiteral("AllotmentTest"), nullptr, true);
        AWork(state);
        TXState::Drop(state, true);
    }

    int FHotelCustomer = 0;
    int FType = 0;
};

TEST_F(TAllotmentTest, ReleaseTouchesTheReleaseDaysFromTheSystemDateOnly)
{
    for (int d = -1; d <= 4; ++d)
        AddLine(Today().addDays(d), 5);
    Book(9000001, 90001, Today(), 4, 2);   // two rooms booked on each of the first four nights
    Committed([this](TDbState* AState) { TAllotmentFX::ReleaseAllotment(AState, Allotment, Date(Today())); });
    for (int d = -1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        const bool released = d >= 0 && d <= 2;
        // A released day keeps exactly its booked rooms.
        EXPECT_EQ(LineValue(QStringLiteral("InitialCount + TotalChange"), Today().addDays(d)), released ? 2 : 5);
    }
}

TEST_F(TAllotmentTest, BookedCountsAgainstPlainSQL)
{
    AddLine(Today(), 5);
    AddLine(Today().addDays(1), 5);
    Book(9000001, 90001, Today(), 2, 3);
    Book(9000002, 90002, Today().addDays(1), 1, 1);
    const auto current = [this](const QDate& ADay) {
        return Count(QStringLiteral("SELECT dbo.GetCurrentCount(%1, %2, '%3')").arg(Allotment).arg(FType).arg(Day8(ADay)));
    };
    EXPECT_EQ(current(Today()), 3);
    EXPECT_EQ(current(Today().addDays(1)), 4);
    EXPECT_EQ(current(Today().addDays(2)), 0);
    TAllotmentCurrentCount counts;
    EXPECT_EQ(counts.AllotmentCount(Allotment, Hotel, Date(Today()), Date(Today().addDays(1))), 7);
    EXPECT_EQ(TAllotmentLineFX::InitialCountForRoomtype(Allotment, FType, Date(Today()), Date(Today().addDays(1))), 10);
    // Free rooms of the whole allotment from the system date.
    EXPECT_EQ(TAllotmentLineManagementMX::GetFreeAllotmentsForAllRoomTypes(Allotment, FHotelCustomer, Date(Today()),
                                                                          Date(Today().addDays(1))),
              10 - 7);
    QString references;
    EXPECT_TRUE(TAllotmentFX::AllotmentUsedInReservations(Allotment, references));
    EXPECT_EQ(references, QStringLiteral("9000001,9000002"));
    // Overbooking: 2 more fit on the first night, not 3; 6 exceed every type of the day.
    using enum TOverBookType;
    EXPECT_EQ(TAllotmentFX::CheckForOverbookingOnAllotment(Allotment, FType, Date(Today()), Date(Today().addDays(1)), 2), obNone);
    EXPECT_EQ(TAllotmentFX::CheckForOverbookingOnAllotment(Allotment, FType, Date(Today()), Date(Today().addDays(2)), 2), obTotal);
}

TEST_F(TAllotmentTest, NoAllotmentNamedCountsTheBookingsOfEveryAllotmentPerDay)
{
    AddLine(Today(), 5);
    AddLine(Today().addDays(1), 5);
    Book(9000001, 90001, Today(), 2, 3);
    TAllotmentCurrentCount counts;
    counts.SelectAllRoomTypes(-1, Date(Today()), Date(Today().addDays(1)), -1, true, QString::number(Hotel));
    counts.Client()->Open();
    int days = 0;
    for (counts.Client()->First(); !counts.Client()->Eof(); counts.Client()->Next()) {
        const QDate day = QDateFromDateTime(counts.Client()->FieldByName(QStringLiteral("DateStamp"))->AsDateTime());
        SCOPED_TRACE(Day8(day).toStdString());
        // The demo's own allotment and this one, each booked room once.
        const int booked = Count(QStringLiteral(
            "SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
            "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
            "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
            "INNER JOIN ReservationMain rm ON rm.REFERENCENUMBER = r.ReferenceNumber "
            "WHERE rm.AllotmentNumber > 0 AND r.ReferenceNumber > 0 AND r.Status <= %1 "
            "  AND rl.ArrivalDate <= '%2' AND rl.DepartureDate > '%2'")
                                     .arg(int(TReservationStatus::rsOutOfHouse))
                                     .arg(Day8(day)));
        EXPECT_EQ(counts.Client()->FieldByName(QStringLiteral("CurrentCount"))->AsInteger(), booked);
        EXPECT_GE(booked, 3);
        ++days;
    }
    EXPECT_EQ(days, 2);
}

TEST_F(TAllotmentTest, CheckedOutStaysKeepTheirPastNightsBooked)
{
    const QDate past = Today().addDays(-3);
    AddLine(past, 5);
    Book(9000001, 90001, past, 2, 3, TReservationStatus::rsOutOfHouse);
    Book(9000002, 90002, past, 1, 1, TReservationStatus::rsCancelled);
    EXPECT_EQ(Count(QStringLiteral("SELECT dbo.GetCurrentCount(%1, %2, '%3')").arg(Allotment).arg(FType).arg(Day8(past))), 3);
    // The vacant rooms leave the same rooms of the allotment free.
    TRoomBookingStatusParams params;
    params.StartDate = Date(past);
    params.EndDate = Date(past);
    params.HotelNumber = Hotel;
    params.RoomTypeNumberStr = QString::number(FType);
    TVacantRoomsFX vacant;
    vacant.OpenVacantBetweenDates(params);
    ASSERT_TRUE(vacant.Client()->Locate(QStringLiteral("RoomTypeNumber"), Variant(FType)));
    EXPECT_EQ(vacant.TotalRoomsAllotment(), 5);
    EXPECT_EQ(vacant.FreeRoomsAllotment(), 5 - 3);
}

TEST_F(TAllotmentTest, GridWithoutLinesHasAZeroRowPerDay)
{
    TAllotmentLineManagementMX manager(nullptr, TXState::GetDefaultState());
    ASSERT_TRUE(manager.RefreshData(Allotment, FHotelCustomer, Date(Today()), Date(Today().addDays(6))));
    EXPECT_EQ(manager.NumberOfRecords(), 7);
    TClientDataSet& grid = manager.Grid();
    const int types = Count(QStringLiteral("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel));
    int columns = 0;
    for (int f = 0; f < grid.FieldCount(); ++f)
        columns += grid.Fields(f)->FieldName().startsWith(QLatin1String("RT")) ? 1 : 0;
    EXPECT_EQ(columns, 3 * types);
    int day = 0;
    for (grid.First(); !grid.Eof(); grid.Next(), ++day) {
        EXPECT_EQ(DateOf(grid.FieldByName(QStringLiteral("DateStamp"))->AsDateTime()), Date(Today().addDays(day)));
        EXPECT_EQ(grid.FieldByName(QStringLiteral("WeekNo"))->AsInteger(), Today().addDays(day).weekNumber());
        EXPECT_EQ(grid.FieldByName(QStringLiteral("DayNo"))->AsInteger(), Today().addDays(day).dayOfWeek());
        EXPECT_EQ(manager.CalcTotalFreeAllotments(), 0);
    }
}

TEST_F(TAllotmentTest, GridShowsAndWritesBackFreeRooms)
{
    const QDate day = Today().addDays(1);
    AddLine(day, 4);
    Book(9000001, 90001, day, 1, 3);
    TAllotmentLineManagementMX manager(nullptr, nullptr);
    ASSERT_TRUE(manager.RefreshData(Allotment, FHotelCustomer, Date(Today()), Date(Today().addDays(2))));
    EXPECT_EQ(manager.GetFreeAllotments(FType, Date(day)), 1);
    EXPECT_EQ(manager.GetSoldAllotments(FType, Date(day)), 3);
    EXPECT_EQ(manager.GetFreeAllotments(FType, Date(Today())), 0);
    // 2 free entered on the day with 3 booked: the line's initial count becomes 5.
    TAllotmentLineManagementFX& fx = manager.FX();
    ASSERT_TRUE(fx.Find(Date(day)));
    fx.Client()->Edit();
    fx.Client()->FieldByName(QStringLiteral("RTF%1").arg(FType))->SetAsInteger(2);
    fx.SetGridModified(true);
    fx.SetHotelDateNote(QStringLiteral("Fair opens"));
    fx.Client()->Post();
    Committed([&](TDbState* AState) {
        manager.SetState(AState);
        EXPECT_TRUE(manager.ApplyData(false));
    });
    EXPECT_EQ(LineValue(QStringLiteral("InitialCount"), day), 5);
    EXPECT_EQ(LineValue(QStringLiteral("TotalChange"), day), 0);
    // An untouched day without a line stays without one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AllotmentLines WHERE AllotmentNumber = %1").arg(Allotment)), 1);
    EXPECT_EQ(TAllotmentHotelNoteFX::GetNote(Allotment, FHotelCustomer, Date(day)), QStringLiteral("Fair opens"));
}

TEST_F(TAllotmentTest, AllHotelsGridSavesNoNotes)
{
    AddLine(Today(), 2);
    TAllotmentLineManagementMX manager(nullptr, nullptr);
    ASSERT_TRUE(manager.RefreshData(Allotment, -1, Date(Today()), Date(Today())));
    EXPECT_EQ(manager.Grid().FindField(QStringLiteral("HotelDateNote")), nullptr);
    manager.FX().SetGridModified(true);
    manager.Grid().Post();
    Committed([&](TDbState* AState) {
        manager.SetState(AState);
        EXPECT_TRUE(manager.ApplyData(false));
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AllotmentHotelNote")), 0);
    EXPECT_EQ(LineValue(QStringLiteral("InitialCount"), Today()), 2);
}

TEST_F(TAllotmentTest, HotelsNotesAndLookups)
{
    Committed([this](TDbState* AState) {
        TAllotmentHotelXTABFX::Save(AState, Allotment, QStringLiteral("%1,777").arg(FHotelCustomer));
        TAllotmentHotelNoteFX::Save(AState, Allotment, FHotelCustomer, QStringLiteral("Whole stay"));
        TAllotmentHotelNoteFX::Save(AState, Allotment, FHotelCustomer, Date(Today()), QString());   // nothing to delete
    });
    EXPECT_EQ(TAllotmentHotelXTABFX::HotelCustomerNumbersAsCSV(Allotment), QStringLiteral("%1,777").arg(FHotelCustomer));
    EXPECT_TRUE(TAllotmentHotelXTABFX::BelongsToHotel(Allotment, 777));
    EXPECT_EQ(TAllotmentHotelNoteFX::GetNote(Allotment, FHotelCustomer), QStringLiteral("Whole stay"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AllotmentHotelNote")), 1);
    EXPECT_ANY_THROW(Committed([](TDbState* AState) { TAllotmentHotelXTABFX::Save(AState, Allotment, QStringLiteral("1,x")); }));
    Committed([](TDbState* AState) { TAllotmentHotelXTABFX::Save(AState, Allotment, QString()); });
    EXPECT_TRUE(TAllotmentHotelXTABFX::HotelCustomerNumbersAsCSV(Allotment).isEmpty());

    EXPECT_TRUE(TAllotmentFX::Exists(QStringLiteral("Spring fair")));
    EXPECT_FALSE(TAllotmentFX::Exists(QStringLiteral("Autumn fair")));
    TDateTime start, end;
    TAllotmentFX::GetStartAndEndDate(Allotment, start, end);
    EXPECT_EQ(start, Date(Today()));
    EXPECT_EQ(end, Date(Today().addDays(9)));
    TAllotmentFX::GetStartAndEndDate(12345, start, end);
    EXPECT_EQ(start.Value(), 0);
    QString name;
    EXPECT_FALSE(TAllotmentFX::GroupOverlap(Allotment, 0, Date(Today()), Date(Today()), name));
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(TAllotmentTest, PeriodSelectsAndTheSearch)
{
    AddLine(Today().addDays(2), 3);
    const auto names = [](TAllotmentFX& AFX) {
        AFX.Client()->Open();
        QStringList found;
        for (AFX.Client()->First(); !AFX.Client()->Eof(); AFX.Client()->Next())
            found << AFX.Properties->Name();
        return found.join(u',');
    };
    // The allotments with rooms on a day of the period, by name: the demo's hold one a day.
    const auto withRooms = [this](const QDate& AFrom, const QDate& ATo, const QString& AHotelWhere) {
        return Values(QStringLiteral("SELECT DISTINCT a.Name FROM Allotments a INNER JOIN AllotmentLines al ON al.AllotmentNumber = "
                                     "a.AllotmentNumber WHERE al.InitialCount + al.TotalChange > 0 AND al.DateStamp BETWEEN '%1' AND '%2' "
                                     "AND EXISTS (SELECT * FROM AllotmentHotelXTAB x INNER JOIN Customer c ON c.CustomerNumber = "
                                     "x.HotelCustomerNumber WHERE x.AllotmentNumber = a.AllotmentNumber AND %3) ORDER BY a.Name")
                          .arg(Day8(AFrom), Day8(ATo), AHotelWhere));
    };
    TAllotmentFX period;
    period.SelectWithPeriod(Date(Today()), Date(Today().addDays(5)), Hotel);
    EXPECT_TRUE(names(period).split(u',').contains(QStringLiteral("Spring fair")));
    EXPECT_EQ(names(period), withRooms(Today(), Today().addDays(5), QStringLiteral("c.HotelNumber = %1").arg(Hotel)));
    TAllotmentFX later;
    later.SelectWithPeriod(Date(Today().addDays(3)), Date(Today().addDays(5)), TAllotmentFX::AllHotelsInPeriod);
    EXPECT_FALSE(names(later).split(u',').contains(QStringLiteral("Spring fair")));
    EXPECT_EQ(names(later), withRooms(Today().addDays(3), Today().addDays(5), QStringLiteral("1 = 1")));
    TAllotmentFX search;
    search.SelectForSearch(QString(), false, true, QStringLiteral("spr*"), QString(), false);
    EXPECT_EQ(names(search), QStringLiteral("Spring fair"));
    // A quote in the search text stays inside the literal.
    TAllotmentFX quoted;
    quoted.SelectForSearch(QString(), false, true, QStringLiteral("x' OR 1=1 --"), QString(), false);
    EXPECT_TRUE(names(quoted).isEmpty());
    // The shared list holds every allotment, the demo's with this one.
    EXPECT_EQ(TAllotmentFX::Shared()->Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM Allotments")));
}

TEST_F(TAllotmentTest, CopiesPeriodAndClearingThroughTheDatabase)
{
    const QDate monday = Today().addDays(1 - Today().dayOfWeek() + 7);
    for (int d = 0; d < 7; ++d)
        AddLine(monday.addDays(d), d + 1);
    Committed([&](TDbState* AState) {
        TAllotmentFX fx;
        fx.CopyWeekToPeriod(AState, Allotment, FHotelCustomer, Date(monday), Date(monday.addDays(7)), Date(monday.addDays(13)));
        fx.CopyDayToPeriod(AState, Allotment, FHotelCustomer, Date(monday), Date(monday.addDays(14)), Date(monday.addDays(15)));
    });
    // Each day of the next week takes its weekday's total; the day copy the Monday's.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(LineValue(QStringLiteral("InitialCount"), monday.addDays(7 + d)), d + 1);
    EXPECT_EQ(LineValue(QStringLiteral("InitialCount"), monday.addDays(15)), 1);
    TDateTime start, end;
    Committed([&](TDbState* AState) {
        TAllotmentFX::UpdateStartAndEndDate(AState, Allotment, start, end);
        return 0;
    });
    EXPECT_EQ(start, Date(monday));
    EXPECT_EQ(end, Date(monday.addDays(15)));
    EXPECT_TRUE(TAllotmentLineFX::ExistsAvailabilityOutsidePeriod(Allotment, Date(monday), Date(monday.addDays(6))));
    Committed([&](TDbState* AState) {
        TAllotmentLineFX::ReleaseAllotmentOutsidePeriod(AState, Allotment, Date(monday), Date(monday.addDays(6)));
    });
    EXPECT_FALSE(TAllotmentLineFX::ExistsAvailabilityOutsidePeriod(Allotment, Date(monday), Date(monday.addDays(6))));
    // Leaving the hotel takes its lines, its link and its notes.
    Committed([&](TDbState* AState) {
        TAllotmentHotelNoteFX::Save(AState, Allotment, FHotelCustomer, QStringLiteral("Note"));
        TAllotmentFX::ClearAllotmentWhenChangingHotel(AState, Hotel, Allotment);
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM AllotmentLines WHERE AllotmentNumber = %1").arg(Allotment)), 0);
    EXPECT_FALSE(TAllotmentHotelXTABFX::BelongsToHotel(Allotment, FHotelCustomer));
    EXPECT_TRUE(TAllotmentHotelNoteFX::GetNote(Allotment, FHotelCustomer).isEmpty());
}

TEST_F(TAllotmentTest, OldAllotmentsAndOverbookedLines)
{
    Insert(QStringLiteral("Allotments"), {{QStringLiteral("AllotmentNumber"), 502}, {QStringLiteral("Name"), QStringLiteral("Old")},
                                          {QStringLiteral("StartDate"), QStringLiteral("20200101")},
                                          {QStringLiteral("EndDate"), QStringLiteral("20200105")}});
    Insert(QStringLiteral("AllotmentLines"), {{QStringLiteral("AllotmentNumber"), 502}, {QStringLiteral("RoomTypeNumber"), FType},
                                              {QStringLiteral("DateStamp"), QStringLiteral("20200102")},
                                              {QStringLiteral("InitialCount"), 1}, {QStringLiteral("TotalChange"), 0}});
    const int allotments = Count(QStringLiteral("SELECT COUNT(*) FROM Allotments"));
    TDeleteInfo info;
    Committed([&](TDbState* AState) { info = TAllotmentFX::DeleteOldAllotments(AState, 0); });
    EXPECT_EQ(info.Deleted, 1);
    EXPECT_EQ(info.TotalRowsAffected, 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Allotments")), allotments - 1);

    // Bookings beyond a line's total: modifying makes the line hold them.
    AddLine(Today(), 1);
    Book(9000001, 90001, Today(), 1, 3);
    bool modified = false;
    Committed([&](TDbState* AState) { modified = TAllotmentFX::Modify(AState, Allotment, Date(Today()), Date(Today()), FType); });
    EXPECT_TRUE(modified);
    EXPECT_EQ(LineValue(QStringLiteral("InitialCount + TotalChange"), Today()), 3);
}

TEST_F(TAllotmentTest, AmendedReportRowsPerLine)
{
    AddLine(Today().addDays(5), 4);
    AddLine(Today().addDays(6), 4);
    Book(9000001, 90001, Today().addDays(5), 1, 1);
    TAllotmentFX fx;
    fx.SelectForAllotmentAmendedReport(Date(Today()), Date(Today().addDays(9)), QString::number(Hotel), QString(), QString(), 0);
    TBasicClient& rows = *fx.Client();
    rows.Open();
    // A row per line of the hotel's allotments in the period: these two and the demo's.
    ASSERT_EQ(rows.RecordCount(), 2 + Count(QStringLiteral("SELECT COUNT(*) FROM AllotmentLines al INNER JOIN RoomTypes t ON "
                                                           "t.RoomTypeNumber = al.RoomTypeNumber WHERE t.HotelNumber = %1 "
                                                           "AND al.AllotmentNumber <> %2 AND al.DateStamp BETWEEN '%3' AND '%4'")
                                                .arg(Hotel)
                                                .arg(Allotment)
                                                .arg(Day8(Today()), Day8(Today().addDays(9)))));
    ASSERT_TRUE(rows.Locate(QStringLiteral("AllotmentNumber"), Variant(Allotment)));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Booked"))->AsInteger(), 1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Available"))->AsInteger(), 3);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Total"))->AsInteger(), 4);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Week"))->AsInteger(), Today().addDays(5).weekNumber());
    EXPECT_ANY_THROW(fx.SelectForAllotmentAmendedReport(Date(Today()), Date(Today()), QStringLiteral("1)"), QString(), QString(), 0));
}

}   // namespace
