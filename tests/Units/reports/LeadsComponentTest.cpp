// The leads engine. Over the 300-room demo hotel the rooms mode's figures of seven days
// from the system date and of seven past days are compared with plain counts of the
// reservation rows, room lines, booking nights, MIS rows and StatisticLeads rows; the edge
// cases of the three modes run on a 40-room demo hotel in a period beyond its bookings, with
// the few rows each case needs written beside the demo's.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/CaptureLog.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/reports/management/LeadsComponent.h"
#include "Units/statistics/StatisticLeadsFX.h"
#include "Units/statistics/StatisticLeadsTL.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
QDate FromDay8(const QString& AText) { return QDate::fromString(AText.trimmed(), S("yyyyMMdd")); }

constexpr int Days = 7;
constexpr int Hotel = 1;
constexpr int HotelCustomer = 1;
constexpr int NoShow = static_cast<int>(TReservationStatus::rsNoShow);
constexpr int Inhouse = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int Cancelled = static_cast<int>(TReservationStatus::rsCancelled);
constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);

using TRow = TLeadsComponent::TRoomsRow;

class TLeadsTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Statistics; }

    struct TRun {
        std::unique_ptr<TLeadsComponent> Leads;
        std::unique_ptr<TClientDataSet> Plan;
        bool Done = false;
    };

    // Sets the component up as the leads report does and computes.
    static TRun Run(TWeekPlanType AType, const QDate& AFrom, int ADays = Days,
                    const std::function<void(TLeadsComponent&)>& ACriteria = {}, int AHotel = Hotel)
    {
        TRun run;
        run.Leads = std::make_unique<TLeadsComponent>();
        run.Plan = std::make_unique<TClientDataSet>();
        TLeadsComponent& leads = *run.Leads;
        leads.SetWeekPlanType(AType);
        leads.SetNumberOfDays(ADays);
        leads.SetHotelNumber(AHotel);
        if (ACriteria)
            ACriteria(leads);
        leads.SetupClientDataSet(*run.Plan);
        leads.SetRunDate(DateTimeFromQDate(AFrom));
        run.Done = leads.DoTheCalc();
        return run;
    }

    // A cell of the row with the key figure number, or nothing when it is empty.
    static std::optional<double> Cell(TRun& ARun, int ARow, const QString& AField, int ADay)
    {
        if (!ARun.Plan->Locate(S("ObjectTypeNumber"), Variant(ARow)))
            return std::nullopt;
        const TField* field = ARun.Plan->FieldByName(AField + QString::number(ADay));
        return field->IsNull() ? std::nullopt : std::optional<double>(field->AsFloat());
    }
    static std::optional<double> Rooms(TRun& ARun, int ARow, int ADay) { return Cell(ARun, ARow, S("RoomsDay"), ADay); }
    static std::optional<double> Pax(TRun& ARun, int ARow, int ADay) { return Cell(ARun, ARow, S("PaxDay"), ADay); }
    static QString Text(TRun& ARun, int ARow, const QString& AField, int ADay)
    {
        if (!ARun.Plan->Locate(S("ObjectTypeNumber"), Variant(ARow)))
            return S("no row");
        return ARun.Plan->FieldByName(AField + QString::number(ADay))->AsString();
    }
    // A count as the engine shows it: empty for 0.
    static std::optional<double> Shown(double AValue)
    {
        return AValue > 0 ? std::optional<double>(AValue) : std::nullopt;
    }

    // --- rows of a case, beside the demo's

    // A reservation head of the hotel with one row per guest; guest 0 is the booking's own row.
    void AddStay(int AReference, int AGuest, const QDate& AArrival, const QDate& ADeparture, int AStatus, int AAdults,
                 int AHotel = Hotel) const
    {
        if (Count(S("SELECT COUNT(*) FROM ReservationMain WHERE REFERENCENUMBER = :R"), {{S("R"), AReference}}) == 0)
            Insert(S("ReservationMain"), {{S("REFERENCENUMBER"), AReference}, {S("HOTELNUMBER"), AHotel},
                                         {S("FkCustomerHotel"), AHotel == Hotel ? HotelCustomer : 0},
                                         {S("ReservationType"), 0}});
        AddGuest(AReference, AGuest, Day8(AArrival), Day8(ADeparture), AStatus,
                 {{S("Adults"), AAdults}, {S("Children1"), 0}, {S("Children2"), 0}});
    }
    // A room line of the stay linked to the guests given.
    void AddStayLine(int ALine, const QDate& AArrival, const QDate& ADeparture, const QList<std::pair<int, int>>& AGuests,
                     int ARooms = 1, int AType = 1, int AAdults = 1, const TDbValue& ARoom = {}) const
    {
        AddLine(ALine, Day8(AArrival), Day8(ADeparture), ARooms, AType,
                {{S("Adults"), AAdults}, {S("Children1"), 0}, {S("Children2"), 0}, {S("RoomNumber"), ARoom}});
        for (const auto& [reference, guest] : AGuests)
            Link(ALine, reference, guest);
    }
    // A line that blocks the room: sentinel 0 out of order, -2 out for service.
    void Block(int ALine, int ARoom, int ASentinel, const QDate& AFrom, const QDate& ATo) const
    {
        AddLine(ALine, Day8(AFrom), Day8(ATo), 1, 1, {{S("RoomNumber"), ARoom}});
        Link(ALine, ASentinel, 0);
    }
    // ARooms rooms of a room type of its own; the first room's number.
    int AddRoomType(int AType, int ARooms, int AHotel = Hotel) const
    {
        Insert(S("RoomTypes"), {{S("RoomTypeNumber"), AType}, {S("HotelNumber"), AHotel}, {S("Type"), S("T%1").arg(AType)},
                                {S("Text"), S("Case type %1").arg(AType)}});
        const int first = Count(S("SELECT ISNULL(MAX(RoomNumber), 0) + 1 FROM Rooms"));
        for (int r = 0; r < ARooms; ++r)
            Insert(S("Rooms"), {{S("RoomNumber"), first + r}, {S("Number"), 50000 + first + r}, {S("HotelNumber"), AHotel},
                                {S("RoomTypeNumber"), AType}, {S("CleanStatus"), 0}});
        return first;
    }
};

// --- the 300-room hotel -----------------------------------------------------------------

class LeadsLargeHotelTest : public TLeadsTest {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Large()); }
    static QDate DemoToday() { return FDemo->Options().Today; }

    // What the reservation rows give per day of the run: rooms (a line once a day) and persons.
    struct TCounts {
        std::map<std::pair<int, int>, int> Rooms, Pax;   // (row, day)
    };

    TCounts ReservationCounts(const QDate& AFrom) const
    {
        TCounts counts;
        const QDate last = AFrom.addDays(Days - 1);
        const auto indexOf = [&](const QDate& ADay) {
            const qint64 d = AFrom.daysTo(ADay) + 1;
            return d >= 1 && d <= Days ? int(d) : 0;
        };
        std::set<std::tuple<int, int>> linesOnDay;   // (line, day) counted
        const auto add = [&](int ARow, int ADay, int ALine, int ARooms, int APax, bool AOncePerLine) {
            if (ADay == 0)
                return;
            if (AOncePerLine && !linesOnDay.insert({ALine, ADay}).second)
                ARooms = 0;
            counts.Rooms[{ARow, ADay}] += ARooms;
            counts.Pax[{ARow, ADay}] += APax;
        };
        const auto count = [&](int AStatus, const QDate& AArrival, const QDate& ADeparture, int ALine, int ARooms, int APax,
                               bool AGuest) {
            static const int arrivalRow[] = {TRow::lrConfirmed, TRow::lrProvisional, TRow::lrGuaranteed, TRow::lrWaitinglist,
                                             TRow::lrTentative};
            if (AStatus <= 4) {
                add(arrivalRow[AStatus], indexOf(AArrival), ALine, ARooms, APax, AGuest);
                add(TRow::lrArrivalsTotal, indexOf(AArrival), -ALine, ARooms, APax, AGuest);
            } else if (AStatus == Cancelled)
                add(TRow::lrCancelled, indexOf(AArrival), ALine, ARooms, APax, AGuest);
            else if (AStatus == NoShow)
                add(TRow::lrNoshowYesterday, indexOf(AArrival.addDays(1)), ALine, ARooms, APax, AGuest);
            else if (AStatus == Inhouse)
                for (QDate w = AArrival; w <= ADeparture; w = w.addDays(1))
                    add(w == ADeparture ? TRow::lrDepartures : TRow::lrInhouse, indexOf(w), ALine, ARooms, APax, AGuest);
        };
        const TDbParams period{{S("First"), Day8(AFrom)}, {S("Last"), Day8(last)}, {S("Hotel"), Hotel}};
        // Lines that no guest of their own holds count with the booking's row.
        const TDbResultSet lines = Query(
            S("SELECT r.Status, rl.ArrivalDate, rl.DepartureDate, rl.LINENUMBER, rl.NumberOfRooms, "
              "  rl.NumberOfRooms * ISNULL(rl.Adults, 0) + ISNULL(rl.Children1, 0) + ISNULL(rl.Children2, 0) "
              "FROM ReservationRoomLine rl "
              "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
              "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
              "WHERE r.ReferenceNumber > 0 AND rl.NumberOfRooms > 0 AND r.Status IN (0, 1, 2, 3, 4, 5, 7, 8) "
              "  AND rl.ArrivalDate <= :Last AND rl.DepartureDate >= :First "
              "  AND NOT EXISTS (SELECT 1 FROM ReservationRoomLineXTab g WHERE g.LINENUMBER = rl.LINENUMBER AND g.GuestNumber > 0)"),
            period);
        for (const QList<TDbValue>& l : lines.Rows)
            count(l[0].AsInteger(), FromDay8(l[1].AsString()), FromDay8(l[2].AsString()), l[3].AsInteger(), l[4].AsInteger(),
                  l[5].AsInteger(), false);
        // The guests, each with the rooms of its line; a line shared by guests once a day.
        const TDbResultSet guests = Query(
            S("SELECT r.Status, r.ArrivalDate, r.DepartureDate, rl.LINENUMBER, rl.NumberOfRooms, "
              "  ISNULL(r.Adults, 0) + ISNULL(r.Children1, 0) + ISNULL(r.Children2, 0) "
              "FROM Reservations r "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
              "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "JOIN ReservationRoomLine rl ON rl.LINENUMBER = x.LINENUMBER AND rl.NumberOfRooms > 0 "
              "WHERE r.ReferenceNumber > 0 AND r.GuestNumber > 0 AND r.Status IN (0, 1, 2, 3, 4, 5, 7, 8) "
              "  AND r.ArrivalDate <= :Last AND r.DepartureDate >= :First"),
            period);
        for (const QList<TDbValue>& g : guests.Rows)
            count(g[0].AsInteger(), FromDay8(g[1].AsString()), FromDay8(g[2].AsString()), g[3].AsInteger(), g[4].AsInteger(),
                  g[5].AsInteger(), true);
        return counts;
    }

    int Blocked(const QDate& ADay, int ASentinel) const
    {
        return Count(S("SELECT COUNT(*) FROM ReservationRoomLine rl "
                       "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.ReferenceNumber = :S "
                       "JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber AND ro.HotelNumber = :Hotel "
                       "WHERE rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day"),
                     {{S("S"), ASentinel}, {S("Hotel"), Hotel}, {S("Day"), Day8(ADay)}});
    }

    // Room nights sold: the lines of real bookings up to checked out, over the night.
    int SoldNights(const QDate& ADay) const
    {
        return Count(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                       "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
                       "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                       "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
                       "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Day "
                       "  AND rl.DepartureDate > :Day"),
                     {{S("Hotel"), Hotel}, {S("Day"), Day8(ADay)}, {S("LastSold"), LastSold}});
    }

    // The room turnover of the MIS rows of the day, provision left out.
    double MisTurnover(const QDate& ADay) const
    {
        return Query(S("SELECT ISNULL(SUM(ISNULL(ActualPrice, 0) + ISNULL(ActualPackage, 0) + ISNULL(BookedPrice, 0) "
                       "  + ISNULL(BookedPackage, 0)), 0) FROM MISTable "
                       "WHERE DateStamp = :Day AND ValueType = 1 AND HotelCustomerNumber = :Customer "
                       "  AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)"),
                     {{S("Day"), Day8(ADay)}, {S("Customer"), HotelCustomer}})
            .Value(0, 0)
            .AsFloat();
    }

    // Rooms and persons of the StatisticLeads rows of the day of one kind, by the log's rule.
    std::pair<int, int> Leads(const QDate& ADay, TStatisticLeadsType AType) const
    {
        const TDbResultSet rs = Query(
            S("SELECT ISNULL(SUM(sl.NumberOfRooms), 0), ISNULL(SUM(sl.Pax), 0) FROM StatisticLeads sl "
              "JOIN ReservationMain m ON m.REFERENCENUMBER = sl.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
              "LEFT JOIN Reservations r ON r.ReferenceNumber = sl.ReferenceNumber AND r.GuestNumber = sl.GuestNumber "
              "WHERE sl.Type = :Type AND (sl.Type = 2 OR r.Status > 5) "
              "  AND sl.SystemDateTime >= :Day AND sl.SystemDateTime < :Next"),
            {{S("Hotel"), Hotel},
             {S("Type"), static_cast<int>(AType)},
             {S("Day"), DateTimeFromQDate(ADay)},
             {S("Next"), DateTimeFromQDate(ADay.addDays(1))}});
        return {rs.Value(0, 0).AsInteger(), rs.Value(0, 1).AsInteger()};
    }

    void ExpectRoomsModeAgainstPlainCounts(const QDate& AFrom)
    {
        TRun run = Run(TWeekPlanType::wptRooms, AFrom);
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        const int rooms = Count(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}});
        ASSERT_EQ(run.Leads->NumberOfRooms(), rooms);
        const TCounts counts = ReservationCounts(AFrom);
        int shownFigures = 0;
        for (int d = 1; d <= Days; ++d) {
            const QDate day = AFrom.addDays(d - 1);
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(Rooms(run, TRow::lrRoomsTotal, d), Shown(rooms));
            for (const int row : {TRow::lrArrivalsTotal, TRow::lrConfirmed, TRow::lrProvisional, TRow::lrGuaranteed,
                                  TRow::lrWaitinglist, TRow::lrTentative, TRow::lrCancelled, TRow::lrNoshowYesterday,
                                  TRow::lrInhouse, TRow::lrDepartures}) {
                SCOPED_TRACE(row);
                const auto rs = counts.Rooms.find({row, d});
                const auto ps = counts.Pax.find({row, d});
                const int pax = ps == counts.Pax.end() ? 0 : ps->second;
                const int rms = rs == counts.Rooms.end() ? 0 : rs->second;
                EXPECT_EQ(Pax(run, row, d), Shown(pax));
                EXPECT_EQ(Rooms(run, row, d), pax > 0 ? Shown(rms) : std::nullopt);
                shownFigures += pax > 0;
            }
            const int outOfOrder = Blocked(day, 0);
            EXPECT_EQ(Rooms(run, TRow::lrOutOfOrder, d), Shown(outOfOrder));
            EXPECT_EQ(Rooms(run, TRow::lrOutForService, d), Shown(Blocked(day, -2)));
            const int sold = SoldNights(day);
            EXPECT_EQ(Rooms(run, TRow::lrSoldRooms, d), Shown(sold));
            const double occupancy = QString::number(sold * 100.0 / rooms, 'f', 1).toDouble();
            EXPECT_EQ(Rooms(run, TRow::lrOccupancy, d), std::nearbyint(occupancy) != 0 ? std::optional<double>(occupancy) : std::nullopt);
            const double turnover = MisTurnover(day);
            EXPECT_EQ(Rooms(run, TRow::lrTurnover, d), turnover > 0 ? std::optional<double>(std::trunc(turnover)) : std::nullopt);
            EXPECT_EQ(Rooms(run, TRow::lrRevPar, d),
                      turnover > 0 ? std::optional<double>(std::trunc(turnover / (rooms - outOfOrder))) : std::nullopt);
            EXPECT_EQ(Rooms(run, TRow::lrAvgPrice, d),
                      turnover > 0 && sold > 0 ? std::optional<double>(std::trunc(turnover / sold)) : std::nullopt);
            const auto [earlyRooms, earlyPax] = Leads(day, TStatisticLeadsType::slEarlyCheckout);
            EXPECT_EQ(Rooms(run, TRow::lrEarlyDepartures, d), Shown(earlyRooms));
            EXPECT_EQ(Pax(run, TRow::lrEarlyDepartures, d), earlyRooms > 0 ? Shown(earlyPax) : std::nullopt);
            const auto [prolongedRooms, prolongedPax] = Leads(day, TStatisticLeadsType::slProlong);
            EXPECT_EQ(Rooms(run, TRow::lrProlonged, d), Shown(prolongedRooms));
            EXPECT_EQ(Pax(run, TRow::lrProlonged, d), prolongedRooms > 0 ? Shown(prolongedPax) : std::nullopt);
            // Headings never carry a value.
            EXPECT_EQ(Rooms(run, TRow::lrMISEconomy, d), std::nullopt);
            EXPECT_EQ(Rooms(run, TRow::lrCancellations, d), std::nullopt);
        }
        // The hotel is busy: the comparison is not one of empty rows.
        EXPECT_GT(shownFigures, Days);
    }
};

TEST_F(LeadsLargeHotelTest, RoomsModeEqualsPlainCountsFromTheSystemDateAndOverPastDays)
{
    // Allotments held would count as sold besides the booked nights.
    SetSetting(TSetting::hsVacantRoomsInclAllotment, S("0"));
    {
        SCOPED_TRACE("from the system date");
        ExpectRoomsModeAgainstPlainCounts(DemoToday());
    }
    {
        SCOPED_TRACE("seven past days");
        ExpectRoomsModeAgainstPlainCounts(DemoToday().addDays(-Days));
        // The past run has checked-out nights and early check-outs to compare.
        EXPECT_GT(SoldNights(DemoToday().addDays(-3)), 0);
        EXPECT_GT(Leads(DemoToday().addDays(-1), TStatisticLeadsType::slProlong).first, 0);
    }
}

TEST_F(LeadsLargeHotelTest, RoomInRoomCountsOnlyTheGuestsOfMainOrSubRoomTypes)
{
    SetSetting(TSetting::hsEnableRoomInRoom, S("1"));
    const int subType = Count(S("SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = :H AND ParentRoomTypeNumber > 0"),
                              {{S("H"), Hotel}});
    const int mainType = Count(S("SELECT ParentRoomTypeNumber FROM RoomTypes WHERE RoomTypeNumber = :T"), {{S("T"), subType}});
    ASSERT_GT(subType, 0);
    // Far beyond the demo's bookings: an apartment and one of its bedrooms, each with a
    // guest of its own, arriving on the second day.
    const QDate from = DemoToday().addDays(300);
    AddStay(CaseReference, 1, from.addDays(1), from.addDays(3), 0, 3);
    AddStay(CaseReference, 2, from.addDays(1), from.addDays(3), 0, 2);
    AddStayLine(CaseLine, from.addDays(1), from.addDays(3), {{CaseReference, 1}}, 1, mainType, 3);
    AddStayLine(CaseLine + 1, from.addDays(1), from.addDays(3), {{CaseReference, 2}}, 1, subType, 2);
    const struct {
        TShowRoomOption Option;
        double Rooms, Pax;
    } cases[] = {{TShowRoomOption::sroRooms, 1, 3}, {TShowRoomOption::sroBeds, 1, 2}, {TShowRoomOption::sroBoth, 2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Option));
        TRun run = Run(TWeekPlanType::wptRooms, from, Days, [&](TLeadsComponent& ALeads) {
            ALeads.SetRoomInRoomEnabled(true);
            ALeads.SetShowRoomOption(c.Option);
        });
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        EXPECT_EQ(Rooms(run, TRow::lrConfirmed, 2), c.Rooms);
        EXPECT_EQ(Pax(run, TRow::lrConfirmed, 2), c.Pax);
        EXPECT_EQ(Pax(run, TRow::lrArrivalsTotal, 2), c.Pax);
        // The room-in-room hotel has the "Occupied" row.
        EXPECT_TRUE(run.Plan->Locate(S("ObjectTypeNumber"), Variant(int(TRow::lrOccupied))));
    }
}

// --- the cases hotel: 40 rooms, two months of bookings ----------------------------------

class LeadsCasesTest : public TLeadsTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {40};
        FDemo = std::make_unique<TDemoFixture>(options);
    }
    // Beyond the demo's bookings; each case takes a run of its own from here.
    static QDate Quiet() { return FDemo->Options().Today.addMonths(3); }
};

TEST_F(LeadsCasesTest, ReservationPassCountsStaysByStatusAndDay)
{
    struct TCase {
        const char* Name;
        // Writes the case's rows for a run starting on the date, numbered from the reference and line.
        std::function<void(const QDate&, int, int)> Write;
        // (row, day, rooms, pax); a row and day not listed among the rows checked stays empty.
        QList<std::tuple<int, int, std::optional<double>, std::optional<double>>> Expected;
    };
    const QList<int> checkedRows{TRow::lrArrivalsTotal, TRow::lrConfirmed, TRow::lrCancelled, TRow::lrNoshowYesterday,
                                 TRow::lrInhouse, TRow::lrDepartures};
    const auto single = [this](int AStatus, int AArrival, int ADeparture, int AAdults) {
        return [=, this](const QDate& AFrom, int ARef, int ALine) {
            AddStay(ARef, 1, AFrom.addDays(AArrival), AFrom.addDays(ADeparture), AStatus, AAdults);
            AddStayLine(ALine, AFrom.addDays(AArrival), AFrom.addDays(ADeparture), {{ARef, 1}});
        };
    };
    const QList<TCase> cases{
        {"in house since before the run", single(Inhouse, -2, 2, 2),
         {{TRow::lrInhouse, 1, 1, 2}, {TRow::lrInhouse, 2, 1, 2}, {TRow::lrDepartures, 3, 1, 2}}},
        {"confirmed since before the run", single(0, -2, 2, 2), {}},
        {"one night in house", single(Inhouse, 0, 1, 1), {{TRow::lrInhouse, 1, 1, 1}, {TRow::lrDepartures, 2, 1, 1}}},
        {"a day room in house", single(Inhouse, 1, 1, 2), {{TRow::lrDepartures, 2, 1, 2}}},
        {"two guests on one line",
         [this](const QDate& AFrom, int ARef, int ALine) {
             AddStay(ARef, 1, AFrom.addDays(2), AFrom.addDays(4), 0, 2);
             AddStay(ARef, 2, AFrom.addDays(2), AFrom.addDays(4), 0, 1);
             AddStayLine(ALine, AFrom.addDays(2), AFrom.addDays(4), {{ARef, 1}, {ARef, 2}});
         },
         {{TRow::lrConfirmed, 3, 1, 3}, {TRow::lrArrivalsTotal, 3, 1, 3}}},
        {"a booking's own line and a named guest's line",
         [this](const QDate& AFrom, int ARef, int ALine) {
             AddStay(ARef, 0, AFrom, AFrom.addDays(2), 0, 4);
             AddStay(ARef, 1, AFrom, AFrom.addDays(2), 0, 1);
             // The first line no guest holds: its rooms and persons; the second holds guest 1.
             AddStayLine(ALine, AFrom, AFrom.addDays(2), {{ARef, 0}}, 2, 1, 2);
             AddStayLine(ALine + 1, AFrom, AFrom.addDays(2), {{ARef, 0}, {ARef, 1}}, 1, 1, 2);
         },
         {{TRow::lrConfirmed, 1, 3, 5}, {TRow::lrArrivalsTotal, 1, 3, 5}}},
        {"a no-show on the last day", single(NoShow, Days - 1, Days, 2), {}},
        {"a no-show the day before the run", single(NoShow, -1, 1, 2), {{TRow::lrNoshowYesterday, 1, 1, 2}}},
        {"a cancellation", single(Cancelled, 3, 5, 2), {{TRow::lrCancelled, 4, 1, 2}}},
        {"confirmed arrivals without persons", single(0, 1, 3, 0), {}},
    };
    int next = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QDate from = Quiet().addDays(20 * next);
        c.Write(from, CaseReference + next, CaseLine + 10 * next);
        ++next;
        TRun run = Run(TWeekPlanType::wptRooms, from);
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        for (const int row : checkedRows)
            for (int d = 1; d <= Days; ++d) {
                std::optional<double> rooms, pax;
                for (const auto& [r, day, expectedRooms, expectedPax] : c.Expected)
                    if (r == row && day == d) {
                        rooms = expectedRooms;
                        pax = expectedPax;
                    }
                EXPECT_EQ(Rooms(run, row, d), rooms) << "row " << row << " day " << d;
                EXPECT_EQ(Pax(run, row, d), pax) << "row " << row << " day " << d;
            }
    }
}

TEST_F(LeadsCasesTest, ARoomTypeChoiceCountsEachLeadOnceAndOnlyTheOutOfOrderRoomsOfTheChosenTypes)
{
    const QDate from = Quiet().addDays(200);
    // Three rooms of a type of their own, one stay in all three, left a day early; and a room
    // of another type out of order that day.
    const int chosen = 80, other = 81;
    const int firstRoom = AddRoomType(chosen, 3);
    const int blocked = AddRoomType(other, 1);
    AddStay(CaseReference, 0, from.addDays(-2), from.addDays(2), static_cast<int>(TReservationStatus::rsOutOfHouse), 6);
    for (int r = 0; r < 3; ++r)
        AddStayLine(CaseLine + r, from.addDays(-2), from.addDays(2), {{CaseReference, 0}}, 1, chosen, 2, TDbValue(firstRoom + r));
    Block(CaseLine + 10, blocked, 0, from, from.addDays(1));
    Committed([&](TDbState* AState) {
        TStatisticLeadsFX::WriteToDB(AState, TStatisticLeadsType::slEarlyCheckout, DateTimeFromQDate(from), CaseReference, 0, 3, 6);
    });
    const struct {
        const char* Name;
        QString Types;
        std::optional<double> OutOfOrder;
    } cases[] = {{"the stay's type", QString::number(chosen), std::nullopt},
                 {"both types", S("%1,%2").arg(chosen).arg(other), 1},
                 {"no choice", QString(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRun run = Run(TWeekPlanType::wptRooms, from, Days, [&](TLeadsComponent& ALeads) { ALeads.SetRoomTypeCSV(c.Types); });
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        // The lead's own three rooms and six persons, whatever its room lines.
        EXPECT_EQ(Rooms(run, TRow::lrEarlyDepartures, 1), 3);
        EXPECT_EQ(Pax(run, TRow::lrEarlyDepartures, 1), 6);
        EXPECT_EQ(Rooms(run, TRow::lrOutOfOrder, 1), c.OutOfOrder);
    }
}

TEST_F(LeadsCasesTest, WithAllotmentsSoldAreTheRoomsSoldAndTheAllotmentsRoomsStillFreePastTodayAndAhead)
{
    SetSetting(TSetting::hsVacantRoomsInclAllotment, S("1"));
    const QDate today = FDemo->Options().Today;
    // Room nights sold, and what the allotments hold on the night less the rooms booked on them
    // in the allotment's own room type (a stay booked on it in a room of another type takes
    // none of its rooms).
    const auto sold = [this](const QDate& ADay) {
        return Count(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                       "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
                       "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                       "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
                       "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day"),
                     {{S("Hotel"), Hotel}, {S("Day"), Day8(ADay)}, {S("LastSold"), LastSold}});
    };
    const auto onAllotment = [this](const QDate& ADay) {
        return Count(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                       "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
                       "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                       "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber AND m.HOTELNUMBER = :Hotel "
                       "WHERE m.AllotmentNumber > 0 AND r.ReferenceNumber > 0 AND r.Status <= :LastSold "
                       "AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day "
                       "AND COALESCE((SELECT ro.RoomTypeNumber FROM Rooms ro WHERE ro.RoomNumber = rl.RoomNumber), rl.BookedTypeNumber) IN "
                       "(SELECT al.RoomTypeNumber FROM AllotmentLines al WHERE al.AllotmentNumber = m.AllotmentNumber AND al.DateStamp = :Day)"),
                     {{S("Hotel"), Hotel}, {S("Day"), Day8(ADay)}, {S("LastSold"), LastSold}});
    };
    const auto held = [this](const QDate& ADay) {
        return Count(S("SELECT ISNULL(SUM(InitialCount + TotalChange), 0) FROM AllotmentLines WHERE DateStamp = :Day"), {{S("Day"), Day8(ADay)}});
    };
    // The nights of the demo's stays booked on the allotment: one past, one ahead; and today.
    QList<QDate> days{today};
    for (const auto& row : Query(S("SELECT rl.ArrivalDate FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LINENUMBER = "
                                   "rl.LINENUMBER AND x.GuestNumber = 0 JOIN ReservationMain m ON m.REFERENCENUMBER = x.ReferenceNumber "
                                   "WHERE m.AllotmentNumber > 0 AND m.HOTELNUMBER = :Hotel ORDER BY 1"),
                             {{S("Hotel"), Hotel}})
             .Rows)
        days << FromDay8(row.at(0).AsString());
    ASSERT_GE(days.size(), 3);
    int booked = 0;
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        TRun run = Run(TWeekPlanType::wptRooms, day, 1);
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        const int expected = sold(day) + std::max(0, held(day) - onAllotment(day));
        EXPECT_EQ(Rooms(run, TRow::lrSoldRooms, 1), Shown(expected));
        booked += onAllotment(day);
    }
    EXPECT_GT(booked, 0) << "nights booked on the allotment among them";
}

TEST_F(LeadsCasesTest, OccupancyRoomsForSaleAndEconomyOfTheBookingStatus)
{
    SetSetting(TSetting::hsVacantRoomsInclAllotment, S("0"));
    struct TCase {
        const char* Name;
        int Rooms;              // rooms of the case's own room type
        int Sold;               // rooms booked on day 1
        int OutOfOrder;         // of them out of order on day 1
        bool BaseWithoutOOO;    // hsPercentOfOccupiedBedsDependsOnOOO
        std::optional<double> Occupancy, ForSale;
    };
    const TCase cases[] = {
        {"40 rooms, 13 sold", 40, 13, 0, false, 32.5, 27},
        {"500 rooms, 1 sold", 500, 1, 0, false, std::nullopt, 499},
        {"every room out of order", 2, 0, 2, true, 100, std::nullopt},
        {"two sold more than there are", 2, 4, 0, false, 200, -2},
    };
    int next = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QDate from = Quiet().addDays(20 * next);
        const int type = 90 + next;
        const int reference = CaseReference + next, line = CaseLine + 10 * next;
        ++next;
        const int firstRoom = AddRoomType(type, c.Rooms);
        if (c.Sold > 0) {
            AddStay(reference, 0, from, from.addDays(1), 0, 1);
            AddStayLine(line, from, from.addDays(1), {{reference, 0}}, c.Sold, type, 1);
        }
        for (int r = 0; r < c.OutOfOrder; ++r)
            Block(line + 1 + r, firstRoom + r, 0, from, from.addDays(1));
        SetSetting(TSetting::hsPercentOfOccupiedBedsDependsOnOOO, c.BaseWithoutOOO ? S("1") : S("0"));
        TRun run = Run(TWeekPlanType::wptRooms, from, Days, [&](TLeadsComponent& ALeads) {
            ALeads.SetRoomTypeCSV(QString::number(type));
        });
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        EXPECT_EQ(run.Leads->NumberOfRooms(), c.Rooms);
        EXPECT_EQ(Rooms(run, TRow::lrOccupancy, 1), c.Occupancy);
        EXPECT_EQ(Rooms(run, TRow::lrRoomsForSale, 1), c.ForSale);
        EXPECT_EQ(Rooms(run, TRow::lrSoldRooms, 1), Shown(c.Sold));
        EXPECT_EQ(Rooms(run, TRow::lrOutOfOrder, 1), Shown(c.OutOfOrder));
        // The next day nothing is sold: every room of the type is for sale.
        EXPECT_EQ(Rooms(run, TRow::lrRoomsForSale, 2), double(c.Rooms));
        EXPECT_EQ(Rooms(run, TRow::lrOccupancy, 2), std::nullopt);
    }
}

TEST_F(LeadsCasesTest, EconomyRowsWithInSaleOnAndNoInSaleRowsEqualThoseWithout)
{
    const QDate from = Quiet();
    AddStay(CaseReference, 0, from, from.addDays(2), 0, 2);
    AddStayLine(CaseLine, from, from.addDays(2), {{CaseReference, 0}}, 2, 1, 2);
    for (int d = 0; d < 2; ++d)
        Insert(S("MISTable"), {{S("DateStamp"), Day8(from.addDays(d))}, {S("HotelCustomerNumber"), HotelCustomer},
                               {S("ValueType"), 1}, {S("ReferenceNumber"), CaseReference}, {S("GuestNumber"), 0},
                               {S("PointOfSaleNumber"), 1}, {S("RoomTypeNumber"), 1}, {S("SegmentNumber"), 1},
                               {S("BookedNumberOfRooms"), 2}, {S("BookedPrice"), TDbValue(Currency(1999.5))},
                               {S("BookedPackage"), TDbValue(Currency(300))}});
    QList<QList<std::optional<double>>> economies;
    for (const bool insale : {false, true}) {
        TRun run = Run(TWeekPlanType::wptRooms, from, Days, [&](TLeadsComponent& ALeads) { ALeads.SetIncludeInsale(insale); });
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        QList<std::optional<double>> figures;
        for (int d = 1; d <= 3; ++d)
            for (const int row : {TRow::lrRevPar, TRow::lrAvgPrice, TRow::lrTurnover})
                figures << Rooms(run, row, d);
        economies << figures;
    }
    EXPECT_EQ(economies.at(0), economies.at(1));
    // 2,299.50 over 40 rooms, over 2 sold rooms and whole, cut toward zero; nothing on day 3.
    const int rooms = Count(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}});
    const QList<std::optional<double>> expected{std::trunc(2299.5 / rooms), 1149, 2299, std::trunc(2299.5 / rooms), 1149, 2299,
                                                std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(economies.at(0), expected);
}

TEST_F(LeadsCasesTest, RevenuePerAvailableRoomStaysEmptyOnADayWithEveryRoomOutOfOrder)
{
    const QDate from = Quiet();
    constexpr int Type = 95;
    const int firstRoom = AddRoomType(Type, 2);
    for (int r = 0; r < 2; ++r)
        Block(CaseLine + r, firstRoom + r, 0, from, from.addDays(1));
    // Turnover on the type on both days all the same; only day 1 is blocked.
    const double prices[] = {500, 301};
    for (int d = 0; d < 2; ++d)
        Insert(S("MISTable"), {{S("DateStamp"), Day8(from.addDays(d))}, {S("HotelCustomerNumber"), HotelCustomer},
                               {S("ValueType"), 1}, {S("ReferenceNumber"), CaseReference}, {S("GuestNumber"), 0},
                               {S("PointOfSaleNumber"), 1}, {S("RoomTypeNumber"), Type}, {S("SegmentNumber"), 1},
                               {S("BookedNumberOfRooms"), 1}, {S("BookedPrice"), TDbValue(Currency(prices[d]))}});
    TRun run = Run(TWeekPlanType::wptRooms, from, Days, [&](TLeadsComponent& ALeads) {
        ALeads.SetRoomTypeCSV(QString::number(Type));
    });
    ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
    EXPECT_EQ(Rooms(run, TRow::lrOutOfOrder, 1), 2);
    EXPECT_EQ(Rooms(run, TRow::lrRevPar, 1), std::nullopt);
    EXPECT_EQ(Rooms(run, TRow::lrTurnover, 1), 500);
    EXPECT_EQ(Rooms(run, TRow::lrRevPar, 2), 150);
    EXPECT_EQ(Rooms(run, TRow::lrTurnover, 2), 301);
}

TEST_F(LeadsCasesTest, AnEmptyRoomTypeListCountsEveryRoomOfTheHotel)
{
    TRun run = Run(TWeekPlanType::wptRooms, Quiet(), Days, [](TLeadsComponent& ALeads) { ALeads.SetAllRoomTypeChecked(false); });
    ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
    const int rooms = Count(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}});
    EXPECT_EQ(run.Leads->NumberOfRooms(), rooms);
    for (int d = 1; d <= Days; ++d)
        EXPECT_EQ(Rooms(run, TRow::lrRoomsTotal, d), double(rooms));
}

TEST_F(LeadsCasesTest, TheRoomsOfTheRunFollowTheRoomTypeListUnlessEveryTypeWasChosen)
{
    constexpr int Type = 96;
    AddRoomType(Type, 3);
    const int all = Count(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = :H"), {{S("H"), Hotel}});
    const struct {
        const char* Name;
        bool RoomInRoom, AllChecked;
        int Rooms;
    } cases[] = {
        {"one type", false, false, 3},
        {"every type chosen", false, true, all},
        {"every type chosen in a hotel with rooms in rooms", true, true, 3},
        {"one type in a hotel with rooms in rooms", true, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSetting(TSetting::hsEnableRoomInRoom, c.RoomInRoom ? S("1") : S("0"));
        TRun run = Run(TWeekPlanType::wptRooms, Quiet(), 1, [&](TLeadsComponent& ALeads) {
            ALeads.SetRoomTypeCSV(QString::number(Type));
            ALeads.SetAllRoomTypeChecked(c.AllChecked);
        });
        ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
        EXPECT_EQ(run.Leads->NumberOfRooms(), c.Rooms);
        EXPECT_EQ(Rooms(run, TRow::lrRoomsTotal, 1), double(c.Rooms));
    }
}

TEST_F(LeadsCasesTest, ASecondRunOfOneComponentStartsFromZero)
{
    const QDate from = Quiet();
    AddStay(CaseReference, 1, from, from.addDays(2), 0, 2);
    AddStayLine(CaseLine, from, from.addDays(2), {{CaseReference, 1}});
    AddStay(CaseReference + 1, 1, from.addDays(-1), from.addDays(1), Inhouse, 3);
    AddStayLine(CaseLine + 1, from.addDays(-1), from.addDays(1), {{CaseReference + 1, 1}});
    TLeadsComponent leads;
    TClientDataSet plan;
    leads.SetWeekPlanType(TWeekPlanType::wptRooms);
    leads.SetNumberOfDays(3);
    leads.SetHotelNumber(Hotel);
    QList<QList<QVariant>> runs;
    for (int r = 0; r < 2; ++r) {
        leads.SetupClientDataSet(plan);
        leads.SetRunDate(DateTimeFromQDate(from));
        ASSERT_TRUE(leads.DoTheCalc()) << leads.LastError().toStdString();
        QList<QVariant> cells;
        for (plan.First(); !plan.Eof(); plan.Next())
            for (int d = 1; d <= 3; ++d)
                cells << plan.FieldByName(S("RoomsDay%1").arg(d))->AsString() << plan.FieldByName(S("PaxDay%1").arg(d))->AsString();
        runs << cells;
    }
    EXPECT_EQ(runs.at(0), runs.at(1));
    ASSERT_TRUE(plan.Locate(S("ObjectTypeNumber"), Variant(int(TRow::lrConfirmed))));
    EXPECT_EQ(plan.FieldByName(S("PaxDay1"))->AsInteger(), 2);
    ASSERT_TRUE(plan.Locate(S("ObjectTypeNumber"), Variant(int(TRow::lrDepartures))));
    EXPECT_EQ(plan.FieldByName(S("PaxDay2"))->AsInteger(), 3);
}

TEST_F(LeadsCasesTest, TheHotelNumberSetsTheHotelCustomerNumber)
{
    TLeadsComponent leads;
    const struct {
        int Hotel, Customer;
    } cases[] = {{Hotel, HotelCustomer}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hotel);
        leads.SetHotelNumber(c.Hotel);
        EXPECT_EQ(leads.HotelCustomerNumber(), c.Customer);
    }
}

TEST_F(LeadsCasesTest, RoomsModeRowsAreTheKeyFiguresInTheirOrder)
{
    TRun run = Run(TWeekPlanType::wptRooms, Quiet(), 12);
    QStringList numbers;
    for (run.Plan->First(); !run.Plan->Eof(); run.Plan->Next())
        numbers << run.Plan->FieldByName(S("ObjectTypeNumber"))->AsString();
    EXPECT_EQ(numbers.join(u','), S("0,1,2,3,6,7,8,5,9,10,,11,12,13,14,,15,16,17,18,19,20,,22,23,24"));
    EXPECT_NE(run.Plan->FindField(S("RoomsDay12")), nullptr);
    EXPECT_NE(run.Plan->FindField(S("PaxDay12")), nullptr);
    EXPECT_EQ(run.Plan->FindField(S("RoomsDay13")), nullptr);
}

TEST_F(LeadsCasesTest, AFailingDatabaseCallStopsTheRunWithItsMessageKept)
{
    const QDate from = Quiet();
    AddStay(CaseReference, 1, from, from.addDays(2), 0, 2);
    AddStayLine(CaseLine, from, from.addDays(2), {{CaseReference, 1}});
    std::optional<TDbProcedureDef> failing = DbFindProcedure(S("GenerateAvailability"));
    ASSERT_TRUE(failing.has_value());
    failing->Routine = [](TDbCallContext&) { throw Exception(S("The availability is being rebuilt")); };
    DbRegisterProcedure(*failing);
    struct TRestore {
        ~TRestore() { AvailabilityRoutines::TUnitController::Initialization(); }
    } restore;
    TLogScope log;
    TRun run = Run(TWeekPlanType::wptRooms, from);
    EXPECT_FALSE(run.Done);
    EXPECT_TRUE(run.Leads->LastError().contains(S("The availability is being rebuilt"))) << run.Leads->LastError().toStdString();
    EXPECT_TRUE(log.Log.Contains(S("The availability is being rebuilt")));
    // What the reservation pass wrote stays; the booking status and after stay empty.
    EXPECT_EQ(Pax(run, TRow::lrConfirmed, 1), 2);
    EXPECT_EQ(Rooms(run, TRow::lrSoldRooms, 1), std::nullopt);
    EXPECT_EQ(Rooms(run, TRow::lrRoomsForSale, 1), std::nullopt);
    // A run that goes through clears the message.
    AvailabilityRoutines::TUnitController::Initialization();
    TRun again = Run(TWeekPlanType::wptRooms, from);
    EXPECT_TRUE(again.Done);
    EXPECT_TRUE(again.Leads->LastError().isEmpty());
}

// --- halls ------------------------------------------------------------------------------

class LeadsHallsTest : public LeadsCasesTest {
protected:
    static constexpr int CaseHotel = 7;
    // Three halls of a hotel of their own; the third collects two parts besides itself.
    int HallA = 0, HallB = 0, HallC = 0, PartC1 = 0, PartC2 = 0;

    void SetUp() override
    {
        LeadsCasesTest::SetUp();
        if (HasFatalFailure())
            return;
        SetSetting(TSetting::hsArr24HoursStarts, S("06:00"));
        SetSetting(TSetting::hsHallPeriod1Start, S("06:00"));
        SetSetting(TSetting::hsHallPeriod2Start, S("12:00"));
        SetSetting(TSetting::hsHallPeriod3Start, S("18:00"));
        const int first = Count(S("SELECT ISNULL(MAX(ConferenceRoomNumber), 0) + 1 FROM ConferenceRooms"));
        HallA = first;
        HallB = first + 1;
        HallC = first + 2;
        for (const int hall : {HallA, HallB, HallC}) {
            Insert(S("ConferenceRooms"), {{S("ConferenceRoomNumber"), hall}, {S("Number"), 900 + hall}, {S("Name"), S("Hall %1").arg(hall)},
                                          {S("HotelNumber"), CaseHotel}, {S("ConferenceRoomTypeNumber"), 1}, {S("Istable"), 0}});
            Insert(S("ConferenceroomsXTab"), {{S("ConferenceRoomNumber"), hall}, {S("CollectsConferenceRoomNumber"), hall}});
        }
        // Two bookable parts of hall C, kept as tables so that they are no halls of their own.
        PartC1 = first + 3;
        PartC2 = first + 4;
        for (const int part : {PartC1, PartC2}) {
            Insert(S("ConferenceRooms"), {{S("ConferenceRoomNumber"), part}, {S("Number"), 900 + part}, {S("Name"), S("Part %1").arg(part)},
                                          {S("HotelNumber"), CaseHotel}, {S("ConferenceRoomTypeNumber"), 1}, {S("Istable"), 1}});
            Insert(S("ConferenceroomsXTab"), {{S("ConferenceRoomNumber"), part}, {S("CollectsConferenceRoomNumber"), HallC}});
        }
    }

    int FLastHallLine = 0;
    void HallLine(int AReference, int AHall, const QDate& AArrival, const QString& AFrom, const QDate& ADeparture,
                  const QString& ATo, int AAdults) const
    {
        if (AReference > 0 && Count(S("SELECT COUNT(*) FROM ReservationMain WHERE REFERENCENUMBER = :R"), {{S("R"), AReference}}) == 0) {
            Insert(S("ReservationMain"), {{S("REFERENCENUMBER"), AReference}, {S("HOTELNUMBER"), CaseHotel}, {S("ReservationType"), 3}});
            AddGuest(AReference, 0, Day8(AArrival), Day8(ADeparture), 0);
        }
        const int line = Count(S("SELECT ISNULL(MAX(ReservationConfLineNumber), 0) + 1 FROM ReservationConferenceLine"));
        Insert(S("ReservationConferenceLine"),
               {{S("ReservationConfLineNumber"), line}, {S("ReferenceNumber"), AReference}, {S("GuestNo"), 0},
                {S("ConferenceRoomNumber"), AHall}, {S("BookedConferenceRoomTypeNumber"), 1}, {S("ArrivalDate"), Day8(AArrival)},
                {S("ArrivalTime"), AFrom}, {S("DepartureDate"), Day8(ADeparture)}, {S("DepartureTime"), ATo},
                {S("NumberOfRooms"), 1}, {S("Adults"), AAdults}, {S("Children1"), 0}, {S("Children2"), 0}});
    }

    static QString Occ(TRun& ARun, int ARow, int ADay) { return Text(ARun, ARow, S("HallsOccDay"), ADay); }
    static std::optional<double> Halls(TRun& ARun, int ARow, int ADay) { return Cell(ARun, ARow, S("HallsDay"), ADay); }
    // The hour row's cells of a day, or "no row".
    static QString Hour(TRun& ARun, int AHour, int ADay)
    {
        if (!ARun.Plan->Locate(S("Time"), Variant(AHour)))
            return S("no row");
        return ARun.Plan->FieldByName(S("HallsDay%1").arg(ADay))->AsString() + u'/' +
               ARun.Plan->FieldByName(S("HallsOccDay%1").arg(ADay))->AsString() + u'/' +
               ARun.Plan->FieldByName(S("PaxDay%1").arg(ADay))->AsString();
    }
    static QString HourCells(TRun& ARun, int ADay)
    {
        QStringList hours;
        const auto& day = ARun.Leads->ShadowHour().at(std::size_t(ADay - 1));
        for (int h = 0; h < TLeadsComponent::HoursPerDay; ++h)
            if (day[std::size_t(h)].SoldHalls > 0)
                hours << QString::number(h);
        return hours.join(u',');
    }
};

TEST_F(LeadsHallsTest, HallLinesCountByHotelDayPeriodAndHour)
{
    const QDate from = Quiet();
    // Day 1: 08:00 to 10:00 in hall A. Day 2: 23:00 to 01:00 in hall B. Day 3: both parts
    // of hall C. Day 4: halls A and B.
    HallLine(CaseReference, HallA, from, S("08:00"), from, S("10:00"), 12);
    HallLine(CaseReference + 1, HallB, from.addDays(1), S("23:00"), from.addDays(2), S("01:00"), 5);
    HallLine(CaseReference + 2, PartC1, from.addDays(2), S("09:00"), from.addDays(2), S("11:00"), 8);
    HallLine(CaseReference + 2, PartC2, from.addDays(2), S("13:00"), from.addDays(2), S("15:00"), 9);
    HallLine(CaseReference + 3, HallA, from.addDays(3), S("09:00"), from.addDays(3), S("17:00"), 20);
    HallLine(CaseReference + 4, HallB, from.addDays(3), S("13:00"), from.addDays(3), S("14:00"), 10);
    TRun run = Run(TWeekPlanType::wptHalls, from, Days, {}, CaseHotel);
    ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
    for (int d = 1; d <= Days; ++d)
        EXPECT_EQ(Halls(run, TLeadsComponent::lhHallsTotal, d), 3);

    SCOPED_TRACE("08:00 - 10:00");
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 1), 1);
    EXPECT_EQ(Occ(run, TLeadsComponent::lhSoldHalls, 1), S("33"));
    EXPECT_EQ(Pax(run, TLeadsComponent::lhSoldHalls, 1), 12);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhForSale, 1), 2);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod1, 1), 1);
    EXPECT_EQ(Occ(run, TLeadsComponent::lhPeriod1, 1), S("33%"));
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod2, 1), std::nullopt);
    EXPECT_EQ(HourCells(run, 1), S("8,9,10"));
    EXPECT_EQ(Hour(run, 8, 1), S("1/33%/12"));
    EXPECT_EQ(Hour(run, 10, 1), S("1/33%/12"));
    EXPECT_EQ(Hour(run, 11, 1), S("//"));

    SCOPED_TRACE("23:00 - 01:00");
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 2), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 3), 1);   // hall C's parts, not hall B
    EXPECT_EQ(HourCells(run, 2), S("0,1,23"));
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod3, 2), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod1, 2), std::nullopt);

    SCOPED_TRACE("two parts of one collecting hall");
    EXPECT_EQ(Pax(run, TLeadsComponent::lhSoldHalls, 3), 0);   // the parts' persons are not the hall's
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod1, 3), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod2, 3), std::nullopt);   // counted once a day

    SCOPED_TRACE("two of three halls");
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 4), 2);
    EXPECT_EQ(Occ(run, TLeadsComponent::lhSoldHalls, 4), S("67"));
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod2, 4), 2);
    EXPECT_EQ(Occ(run, TLeadsComponent::lhPeriod2, 4), S("67%"));
    EXPECT_EQ(Pax(run, TLeadsComponent::lhPeriod2, 4), 30);
    EXPECT_EQ(Hour(run, 13, 4), S("2/67%/30"));
    EXPECT_EQ(Halls(run, TLeadsComponent::lhForSale, 4), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 5), std::nullopt);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhForSale, 5), 3);
}

TEST_F(LeadsHallsTest, ABlockedHallIsOutOfOrderAndNotForSale)
{
    const QDate from = Quiet();
    // The blocking heads belong to no hotel in the demo; this one to the case's hotel.
    Execute(S("UPDATE ReservationMain SET HOTELNUMBER = :H WHERE REFERENCENUMBER IN (0, -2)"), {{S("H"), CaseHotel}});
    HallLine(0, HallA, from, S("00:00"), from, S("23:59"), 0);
    HallLine(-2, HallB, from.addDays(1), S("08:00"), from.addDays(1), S("12:00"), 0);
    HallLine(CaseReference, HallC, from, S("09:00"), from, S("10:00"), 4);
    TRun run = Run(TWeekPlanType::wptHalls, from, Days, {}, CaseHotel);
    ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
    EXPECT_EQ(Halls(run, TLeadsComponent::lhOutOfOrder, 1), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 1), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhForSale, 1), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhOutForService, 2), 1);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 2), std::nullopt);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhForSale, 2), 3);   // out for service stays for sale
}

TEST_F(LeadsHallsTest, ALineOverThreeDaysCountsOnTheDaysItsCollectingHallIsNotCountedYet)
{
    const QDate from = Quiet();
    // Hall C itself on day 1; one of its parts from day 1 to day 3.
    HallLine(CaseReference, HallC, from, S("09:00"), from, S("11:00"), 6);
    HallLine(CaseReference + 1, PartC1, from, S("14:00"), from.addDays(2), S("16:00"), 4);
    TRun run = Run(TWeekPlanType::wptHalls, from, Days, {}, CaseHotel);
    ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
    // Day 1: one hall, whichever line counted it; the persons are hall C's line's.
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 1), 1);
    EXPECT_EQ(Pax(run, TLeadsComponent::lhSoldHalls, 1), 6);
    const struct {
        int Day;
        std::optional<double> Sold, Pax, Period2;
    } days[] = {{2, 1, 0, 1}, {3, 1, 0, 1}, {4, {}, {}, {}}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.Day);
        EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, d.Day), d.Sold);
        EXPECT_EQ(Pax(run, TLeadsComponent::lhSoldHalls, d.Day), d.Pax);
        EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod1, d.Day), std::nullopt);
        EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod2, d.Day), d.Period2);
        EXPECT_EQ(Hour(run, 15, d.Day), d.Sold ? S("1/33%/0") : S("//"));
    }
}

TEST_F(LeadsHallsTest, AHotelWithoutHallsShowsItsSoldLinesWithoutPercentages)
{
    const QDate from = Quiet();
    constexpr int HotelWithoutHalls = CaseHotel + 1;
    // A booking of another hotel in one of this hotel's halls.
    HallLine(CaseReference, HallA, from, S("08:00"), from, S("10:00"), 3);
    Execute(S("UPDATE ReservationMain SET HOTELNUMBER = :H WHERE REFERENCENUMBER = :R"),
            {{S("H"), HotelWithoutHalls}, {S("R"), CaseReference}});
    TRun run = Run(TWeekPlanType::wptHalls, from, Days, {}, HotelWithoutHalls);
    ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
    EXPECT_EQ(Halls(run, TLeadsComponent::lhHallsTotal, 1), 0);
    EXPECT_EQ(Halls(run, TLeadsComponent::lhSoldHalls, 1), 1);
    EXPECT_EQ(Occ(run, TLeadsComponent::lhSoldHalls, 1), QString());
    EXPECT_EQ(Halls(run, TLeadsComponent::lhPeriod1, 1), 1);
    EXPECT_EQ(Occ(run, TLeadsComponent::lhPeriod1, 1), QString());
    EXPECT_EQ(Hour(run, 9, 1), S("1//3"));
    EXPECT_EQ(Halls(run, TLeadsComponent::lhForSale, 1), std::nullopt);
}

TEST_F(LeadsHallsTest, HallRowsFollowTheDayPeriods)
{
    TRun run = Run(TWeekPlanType::wptHalls, Quiet(), 1, {}, CaseHotel);
    QStringList rows;
    for (run.Plan->First(); !run.Plan->Eof(); run.Plan->Next()) {
        const TField* number = run.Plan->FieldByName(S("ObjectTypeNumber"));
        const TField* time = run.Plan->FieldByName(S("Time"));
        rows << (number->IsNull() ? time->IsNull() ? S("-") : S("h") + time->AsString() : number->AsString());
    }
    EXPECT_EQ(rows.join(u','), S("0,1,2,3,4,-,5,h6,h7,h8,h9,h10,h11,-,6,h12,h13,h14,h15,h16,h17,-,7,h18,h19,h20,h21,h22,-"));
    ASSERT_TRUE(run.Plan->Locate(S("ObjectTypeNumber"), Variant(int(TLeadsComponent::lhPeriod3))));
    EXPECT_TRUE(run.Plan->FieldByName(S("Objects"))->AsString().endsWith(S(" - 06:00")));
}

TEST_F(LeadsHallsTest, APeriodThatPassesMidnightStillEnds)
{
    SetSetting(TSetting::hsHallPeriod1Start, S("23:30"));
    SetSetting(TSetting::hsHallPeriod2Start, S("23:45"));
    SetSetting(TSetting::hsHallPeriod3Start, S("23:50"));
    TRun run = Run(TWeekPlanType::wptHalls, Quiet(), 1, {}, CaseHotel);
    ASSERT_TRUE(run.Done);
    int hourRows = 0;
    for (run.Plan->First(); !run.Plan->Eof(); run.Plan->Next())
        hourRows += !run.Plan->FieldByName(S("Time"))->IsNull();
    // Hourly slots wrap past midnight: each of the first two periods stops after one a day,
    // the third starts after 22:00 and has none.
    EXPECT_EQ(hourRows, 2 * TLeadsComponent::HoursPerDay);
}

// --- housekeeping -----------------------------------------------------------------------

TEST_F(LeadsCasesTest, HousekeepingShowsNoSubRowsForACleanStatusWithoutRooms)
{
    const QDate from = Quiet();
    constexpr int Clean = 0, Dirty = 1, Urgent = 3;
    // A type of three clean rooms and one urgent: one out of order, one in house. A dirty
    // room of another type is out of order as well, which the room-type list does not keep out.
    const int first = AddRoomType(80, 4);
    Execute(S("UPDATE Rooms SET CleanStatus = :S WHERE RoomNumber = :R"), {{S("S"), Urgent}, {S("R"), first + 3}});
    const int other = AddRoomType(81, 1);
    Execute(S("UPDATE Rooms SET CleanStatus = :S WHERE RoomNumber = :R"), {{S("S"), Dirty}, {S("R"), other}});
    Block(CaseLine, first, 0, from, from.addDays(2));
    Block(CaseLine + 1, other, 0, from, from.addDays(2));
    AddStay(CaseReference, 1, from.addDays(-1), from.addDays(1), Inhouse, 2);
    AddStayLine(CaseLine + 2, from.addDays(-1), from.addDays(1), {{CaseReference, 1}}, 1, 80, 2, first + 1);
    TRun run = Run(TWeekPlanType::wptMainteNance, from, 3, [](TLeadsComponent& ALeads) { ALeads.SetRoomTypeCSV(S("80")); });
    ASSERT_TRUE(run.Done) << run.Leads->LastError().toStdString();
    const auto day = [&](int ARow, int ADay) { return Cell(run, ARow, S("Day"), ADay); };
    constexpr int rowsPer = TLeadsComponent::lkRowsPerStatus;
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(day(Clean * rowsPer, d), 3);
        EXPECT_EQ(day(Urgent * rowsPer, d), 1);
        EXPECT_EQ(day(Urgent * rowsPer + TLeadsComponent::lkVacant, d), 1);
        // The dirty room out of order has no heading and no sub-row.
        for (int offset = 0; offset < rowsPer; ++offset)
            EXPECT_EQ(day(Dirty * rowsPer + offset, d), std::nullopt);
    }
    // Day 1: one clean room out of order, one in house, one vacant. Day 3: out of order
    // ended, the guest gone: all three vacant.
    EXPECT_EQ(day(Clean * rowsPer + TLeadsComponent::lkOutOfOrder, 1), 1);
    EXPECT_EQ(day(Clean * rowsPer + TLeadsComponent::lkInhouse, 1), 1);
    EXPECT_EQ(day(Clean * rowsPer + TLeadsComponent::lkVacant, 1), 1);
    EXPECT_EQ(day(Clean * rowsPer + TLeadsComponent::lkInhouse, 2), std::nullopt);
    EXPECT_EQ(day(Clean * rowsPer + TLeadsComponent::lkVacant, 2), 2);
    EXPECT_EQ(day(Clean * rowsPer + TLeadsComponent::lkVacant, 3), 3);
}

}   // namespace
