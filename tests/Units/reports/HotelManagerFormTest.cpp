// The hotel manager's window collecting its figures on the small demo hotel (system date
// 14 March 2025, bookings from mid February to mid April): the key line's occupancy and
// out of order as the availability engine overwrites them against plain counts of sold
// room nights and out-of-order lines, the RevPar captions against plain sums over MISTable,
// the room-type sections against the procedure, and the edge cases of run dates at the end
// of a month or year, every unit out of order, the additions of one hotel or none, hostel
// segment lines and a booked type the room types do not know.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/LayoutCheck.h"
#include "Platform/reporting/Producer.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/reports/management/HotelManagerForm.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <limits>
#include <map>

namespace {

using namespace HotelManagerFigures;

QString S(const char* AText) { return QString::fromUtf8(AText); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
QDate DayOf(const QString& AText) { return QDate::fromString(AText.trimmed().left(8), S("yyyyMMdd")); }

constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);
constexpr int OutOfOrderSentinel = 0;
constexpr int OccupiedSentinel = -4;

// The seven columns an availability period writes and the revenue behind its RevPar.
struct TPeriodNames {
    const char *Percent, *OutOfOrder, *PercentRooms, *OutOfOrderRooms, *RoomsRooms, *PercentBeds, *OutOfOrderBeds, *Revenue;
};
constexpr TPeriodNames PeriodNames[HotelManagerPeriods] = {
    {"toDayOccPercent", "TodayOutOfOrder", "toDayOccPercentRooms", "TodayOutOfOrderRooms", "todaynumberofroomsRooms",
     "toDayOccPercentBeds", "TodayOutOfOrderBeds", "TodayRevPar"},
    {"MonthOccPercent", "MonthOutOfOrder", "MonthOccPercentRooms", "MonthOutOfOrderRooms", "MonthNumberofroomsRooms",
     "MonthOccPercentBeds", "MonthOutOfOrderBeds", "MonthRevPar"},
    {"YearOccPercent", "YearOutOfOrder", "YearOccPercentRooms", "YearOutOfOrderRooms", "YearnumberofroomsRooms",
     "YearOccPercentBeds", "YearOutOfOrderBeds", "YearRevPar"},
    {"RemainingMonthOccPercent", "RemainingMonthOutOfOrder", "RemainingMonthOccPercentRooms", "RemainingMonthOutOfOrderRooms",
     "monthbudgetnumberofroomsRooms", "RemainingMonthOccPercentBeds", "RemainingMonthOutOfOrderBeds", "MonthBudgetRevPar"},
    {"RemainingYearOccPercent", "RemainingYearOutOfOrder", "RemainingYearOccPercentRooms", "RemainingYearOutOfOrderRooms",
     "YearbudgetnumberofroomsRooms", "RemainingYearOccPercentBeds", "RemainingYearOutOfOrderBeds", "YearBudgetRevPar"},
};

struct TSpan {
    QDate First, Last;
};
TSpan SpanOf(const QDate& ARun, int APeriod)
{
    const QDate month(ARun.year(), ARun.month(), 1);
    switch (APeriod) {
    case hmpToday: return {ARun, ARun};
    case hmpMonthToDate: return {month, ARun};
    case hmpYearToDate: return {QDate(ARun.year(), 1, 1), ARun};
    case hmpRemainingMonth: return {ARun.addDays(1), month.addMonths(1).addDays(-1)};
    default: return {ARun.addDays(1), QDate(ARun.year(), 12, 31)};
    }
}
// The remaining periods are calculated only when the day after the run date lies before
// their last day.
bool Calculated(const QDate& ARun, int APeriod)
{
    const TSpan span = SpanOf(ARun, APeriod);
    return APeriod < hmpRemainingMonth || span.First < span.Last;
}

// A room line of a sold stay or of a sentinel, as plain SQL reads it.
struct TNightLine {
    QDate Arrival, Departure;
    int Rooms = 0, Reference = 0;
};

class THotelManagerFormTest : public TReportActionTest {
protected:
    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        // Occupancy of sold rooms over the units less out of order, no allotments.
        SetSetting(TSetting::hsPercentOfOccupiedBedsDependsOnOOO, S("1"));
        SetSetting(TSetting::hsPercentOfOccupiedBedsDependsOnOOS, S("0"));
        SetSetting(TSetting::hsVacantRoomsInclAllotment, S("0"));
        SetSetting(TSetting::hsIncludeProvisionInMIS, S("0"));
        SetSetting(TSetting::hsIsHostrava, S("0"));
        OpenForm();
    }

    void TearDown() override
    {
        Form.reset();
        TReportActionTest::TearDown();
    }

    void OpenForm()
    {
        Form.reset();
        Form.reset(TFormVelkado::Create<THotelManagerForm>(nullptr, S("ReportsHotelManager")));
        Form->OnProgressStep = [this] { ++Steps; };
    }

    QDate Today() const { return FDemo->Result().Today; }

    // Runs the build for the run date with the given section kinds checked.
    void Collect(const QDate& ARun, const QList<int>& AKinds = {})
    {
        Form->SetFromDate(DateTimeFromQDate(ARun));
        Form->SetToDate(DateTimeFromQDate(ARun));
        for (int i = 0; i < Form->cbIncludeRoomPerTypeType->Count(); ++i)
            Form->cbIncludeRoomPerTypeType->SetChecked(i, AKinds.contains(Form->cbIncludeRoomPerTypeType->Objects(i)));
        Steps = 0;
        Form->CollectFigures();
    }

    TBasicClient& Line() const
    {
        TBasicClient& line = *Form->ResFX()->Client();
        line.First();
        return line;
    }
    double LineFloat(const char* AName) const { return Line().FieldByName(S(AName))->AsFloat(); }
    int LineInt(const char* AName) const { return Line().FieldByName(S(AName))->AsInteger(); }

    int Units() const { return QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1")); }

    // Sold stays (checked-out ones too) and the sentinel lines of the hotel.
    QList<TNightLine> NightLines() const
    {
        const TDbResultSet rs = Query(
            S("SELECT rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms, rlx.ReferenceNumber FROM ReservationRoomLine rl "
              "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
              "LEFT OUTER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
              "WHERE (rlx.ReferenceNumber > 0 AND r.Status <= :LastSold) OR rlx.ReferenceNumber IN (:OOO, :Occupied)"),
            {{S("LastSold"), LastSold}, {S("OOO"), OutOfOrderSentinel}, {S("Occupied"), OccupiedSentinel}});
        QList<TNightLine> lines;
        for (const QList<TDbValue>& row : rs.Rows)
            lines.append({DayOf(row.at(0).AsString()), DayOf(row.at(1).AsString()), int(row.at(2).AsInteger()),
                          int(row.at(3).AsInteger())});
        return lines;
    }
    // Room nights of the lines of a kind (sold: reference above 0) over the span.
    static int Nights(const QList<TNightLine>& ALines, const TSpan& ASpan, bool ASold, int ASentinel = OutOfOrderSentinel)
    {
        int nights = 0;
        for (const TNightLine& l : ALines) {
            if (ASold ? l.Reference <= 0 : l.Reference != ASentinel)
                continue;
            for (QDate day = std::max(l.Arrival, ASpan.First); day <= ASpan.Last && day < l.Departure; day = day.addDays(1))
                nights += l.Rooms;
        }
        return nights;
    }
    // Sold room nights over the unit nights less those out of order, in percent.
    double Occupancy(const QList<TNightLine>& ALines, const TSpan& ASpan) const
    {
        const int units = Units() * int(ASpan.First.daysTo(ASpan.Last) + 1) - Nights(ALines, ASpan, false);
        return units <= 0 ? 0 : 100.0 * Nights(ALines, ASpan, true) / units;
    }

    // The room turnover of the span in MISTable without VAT, package, corrections and
    // provision; the remaining periods count booked rows alone.
    Currency Revenue(const TSpan& ASpan, bool ARemaining) const
    {
        const TDbResultSet rs = Query(
            S("SELECT SUM(%1) FROM MISTable WHERE ValueType = 1 AND DateStamp BETWEEN :F AND :L "
              "AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
              "AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)")
                .arg(ARemaining ? S("ISNULL(BookedPrice, 0) - ISNULL(BookedVatOfPrice, 0)")
                                : S("ISNULL(ActualPrice, 0) - ISNULL(ActualVatOfPrice, 0) + ISNULL(BookedPrice, 0) - "
                                    "ISNULL(BookedVatOfPrice, 0)")),
            {{S("F"), Day8(ASpan.First)}, {S("L"), Day8(ASpan.Last)}});
        return rs.Value(0, 0).IsNull() ? Currency(0) : Currency(rs.Value(0, 0).AsFloat());
    }

    // Rooms per booked type of one section kind and period, as the procedure gives them.
    std::map<int, int> Procedure(const QDate& ARun, int AKind, int APeriod) const
    {
        const QString year = APeriod == hmpToday ? QString() : QString::number(ARun.year());
        const QString month = APeriod == hmpMonthToDate || APeriod == hmpRemainingMonth ? ARun.toString(S("MM")) : QString();
        const TDbResultSet rs = Query(S("EXEC HotelManagerNumberOfRooms :D, :Y, :M, '1', :K, 0, :R, 0, 2, 1, 1"),
                                      {{S("D"), Day8(ARun)}, {S("Y"), year}, {S("M"), month}, {S("K"), AKind},
                                       {S("R"), APeriod >= hmpRemainingMonth}});
        std::map<int, int> counts;
        for (const QList<TDbValue>& row : rs.Rows)
            counts[int(row.at(0).AsInteger())] = int(row.at(1).AsInteger());
        return counts;
    }

    // The counts of a section's period field per room type; nulls left out.
    static std::map<int, int> SectionCounts(TClientDataSet& ASection, const QString& AField)
    {
        std::map<int, int> counts;
        for (ASection.First(); !ASection.Eof(); ASection.Next())
            if (!ASection.FieldByName(AField)->IsNull())
                counts[ASection.FieldByName(S("RoomTypeNumber"))->AsInteger()] = ASection.FieldByName(AField)->AsInteger();
        return counts;
    }

    // Writes one-night lines of a sentinel on the run date for the rooms the condition
    // names (none that has one of that sentinel over the night already).
    void Block(int ASentinel, const QDate& ANight, const QString& ARoomCondition) const
    {
        const TDbParams params{{S("S"), ASentinel}, {S("A"), Day8(ANight)}, {S("D"), Day8(ANight.addDays(1))}};
        Execute(S("INSERT INTO ReservationRoomLine (LINENUMBER, RoomNumber, BookedTypeNumber, ArrivalDate, ArrivalTime, "
                  "DepartureDate, DepartureTime, NumberOfRooms, InitialNumberOfRooms) "
                  "SELECT 900000 + ro.RoomNumber, ro.RoomNumber, ro.RoomTypeNumber, :A, '12:00', :D, '12:00', 1, 1 FROM Rooms ro "
                  "WHERE ro.HotelNumber = 1 AND %1 AND NOT EXISTS (SELECT * FROM ReservationRoomLine rl "
                  "  INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.ReferenceNumber = :S "
                  "  WHERE rl.RoomNumber = ro.RoomNumber AND rl.ArrivalDate <= :A AND rl.DepartureDate > :A)")
                    .arg(ARoomCondition),
                params);
        Execute(S("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) "
                  "SELECT rl.LINENUMBER, :S, 0 FROM ReservationRoomLine rl WHERE rl.LINENUMBER > 900000 "
                  "AND NOT EXISTS (SELECT * FROM ReservationRoomLineXTab x WHERE x.LINENUMBER = rl.LINENUMBER)"),
                {{S("S"), ASentinel}});
    }

    std::unique_ptr<THotelManagerForm> Form;
    int Steps = 0;
};

const QList<int> AllKinds{THotelManagerForm::skArriving, THotelManagerForm::skWalkin,  THotelManagerForm::skNoShow,
                          THotelManagerForm::skRoomsDay, THotelManagerForm::skUpgraded, THotelManagerForm::skEarlyDep};

TEST_F(THotelManagerFormTest, OccupancyOutOfOrderAndRevParAreThoseOfThePlainCountsForAPastAndTodaysRunDate)
{
    const int units = Units();
    ASSERT_GT(units, 0);
    const QList<TNightLine> lines = NightLines();
    for (const QDate& run : {QDate(Today().year(), Today().month(), 15).addMonths(-1), Today()}) {
        SCOPED_TRACE(Day8(run).toStdString());
        Collect(run);
        // Both procedures, no section, the end.
        EXPECT_EQ(Steps, 3);
        EXPECT_EQ(Form->HotelNumberStr(), S("1"));
        EXPECT_EQ(Form->NumberOfUnits(), units);
        EXPECT_EQ(Form->NumberOfRooms(), QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1 AND ISNULL(ParentRoomNumber, 0) = 0")));
        EXPECT_EQ(Form->NumberOfBeds(), QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1 AND ParentRoomNumber > 0")));
        EXPECT_EQ(Form->MonthToDay(), run.day());
        EXPECT_EQ(Form->YearToDay(), run.dayOfYear());
        EXPECT_EQ(Form->DaysLeftInMonth(), run.daysInMonth() - run.day());
        EXPECT_EQ(Form->DaysLeftInYear(), run.daysTo(QDate(run.year(), 12, 31)));
        int soldSeen = 0, outOfOrderSeen = 0;
        for (int p = 0; p < HotelManagerPeriods; ++p) {
            const TPeriodNames& n = PeriodNames[p];
            SCOPED_TRACE(n.Percent);
            const TSpan span = SpanOf(run, p);
            ASSERT_TRUE(Calculated(run, p));
            const int outOfOrder = Nights(lines, span, false);
            const double occupancy = Occupancy(lines, span);
            // Currency keeps the percent to four decimals.
            EXPECT_NEAR(LineFloat(n.Percent), occupancy, 1e-4);
            EXPECT_EQ(LineInt(n.OutOfOrder), outOfOrder);
            // The demo's rooms have no parents: the rooms reading is the whole, the beds none.
            EXPECT_NEAR(LineFloat(n.PercentRooms), occupancy, 1e-4);
            EXPECT_EQ(LineInt(n.OutOfOrderRooms), outOfOrder);
            EXPECT_EQ(LineFloat(n.PercentBeds), 0.0);
            EXPECT_EQ(LineInt(n.OutOfOrderBeds), 0);
            soldSeen += Nights(lines, span, true);
            outOfOrderSeen += outOfOrder;
            // RevPar: the turnover over the unit nights less those out of order.
            const Currency revenue = Revenue(span, p >= hmpRemainingMonth);
            const int divisor = Form->PeriodDays(p) * units - outOfOrder;
            EXPECT_EQ(Form->RevParCaption(p),
                      revenue == Currency(0) ? QString() : FormatFloat(S("###,###"), double(revenue) / divisor));
        }
        // The rooms reading's sold units of the day are the day's sold rooms.
        EXPECT_EQ(LineInt("todaynumberofroomsRooms"), Nights(lines, SpanOf(run, hmpToday), true));
        EXPECT_GT(soldSeen, 0);
        EXPECT_GT(outOfOrderSeen, 0);
        EXPECT_FALSE(Form->FormulaTotal().isEmpty());
    }
}

TEST_F(THotelManagerFormTest, EverySectionHoldsTheProceduresRoomsPerTypeNamedAndSortedByTheRoomTypes)
{
    for (const QDate& run : {QDate(Today().year(), Today().month(), 15).addMonths(-1), Today()}) {
        SCOPED_TRACE(Day8(run).toStdString());
        Collect(run, AllKinds);
        // Both procedures, six sections, the end.
        EXPECT_EQ(Steps, 9);
        int filled = 0;
        for (const int kind : AllKinds) {
            SCOPED_TRACE(THotelManagerForm::SectionHeading(kind).toStdString());
            TClientDataSet* section = Form->SectionSet(kind);
            ASSERT_NE(section, nullptr);
            const bool remaining = kind == THotelManagerForm::skArriving || kind == THotelManagerForm::skRoomsDay;
            const QString fields[HotelManagerPeriods] = {S("DayNumberOfRooms"), S("MonthNumberOfRooms"), S("YearNumberOfRooms"),
                                                         S("RemainingMonthNumberOfRooms"), S("RemainingYearNumberOfRooms")};
            for (int p = 0; p < HotelManagerPeriods; ++p) {
                const std::map<int, int> counts = SectionCounts(*section, fields[p]);
                // Walk-in, no-show, upgraded and early departures leave the remaining columns empty.
                if (p >= hmpRemainingMonth && !remaining)
                    EXPECT_TRUE(counts.empty()) << fields[p].toStdString();
                else
                    EXPECT_EQ(counts, Procedure(run, kind, p)) << fields[p].toStdString();
                for (const auto& [type, count] : counts)
                    filled += count;
            }
            int lastSort = std::numeric_limits<int>::min();
            for (section->First(); !section->Eof(); section->Next()) {
                const TDbResultSet type = Query(S("SELECT Type, SortNumber FROM RoomTypes WHERE RoomTypeNumber = :T"),
                                                {{S("T"), section->FieldByName(S("RoomTypeNumber"))->AsInteger()}});
                ASSERT_EQ(type.RowCount(), 1);
                EXPECT_EQ(section->FieldByName(S("RoomTypeName"))->AsString(), type.Value(0, 0).AsString());
                EXPECT_EQ(section->FieldByName(S("SortNumber"))->AsInteger(), type.Value(0, 1).AsInteger());
                EXPECT_GE(section->FieldByName(S("SortNumber"))->AsInteger(), lastSort);
                lastSort = section->FieldByName(S("SortNumber"))->AsInteger();
            }
        }
        EXPECT_GT(filled, 0);
    }
    // A second run starts its sections afresh.
    Collect(Today(), {THotelManagerForm::skArriving});
    EXPECT_EQ(Steps, 4);
    EXPECT_EQ(SectionCounts(*Form->SectionSet(THotelManagerForm::skArriving), S("YearNumberOfRooms")),
              Procedure(Today(), THotelManagerForm::skArriving, hmpYearToDate));
    EXPECT_EQ(Form->SectionSet(THotelManagerForm::skWalkin)->RecordCount(), 0);
}

TEST_F(THotelManagerFormTest, RunDatesAtTheEndOfAMonthOrYearLeaveTheRemainingPeriodsEmpty)
{
    const QDate lastOfMonth(Today().year(), Today().month(), Today().daysInMonth());
    const struct {
        const char* Name;
        QDate Run;
        int DaysLeftInMonth, DaysLeftInYear;
    } cases[] = {
        {"the last day of a month", lastOfMonth, 1, int(lastOfMonth.daysTo(QDate(lastOfMonth.year(), 12, 31)))},
        {"the day before the last", lastOfMonth.addDays(-1), 1, int(lastOfMonth.addDays(-1).daysTo(QDate(lastOfMonth.year(), 12, 31)))},
        {"31 December", QDate(Today().year(), 12, 31), 1, 1},
        {"30 December", QDate(Today().year(), 12, 30), 1, 1},
    };
    const QList<TNightLine> lines = NightLines();
    // The day before the last would have sold rooms on the last.
    ASSERT_GT(Nights(lines, {lastOfMonth, lastOfMonth}, true), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Collect(c.Run);
        EXPECT_EQ(Form->DaysLeftInMonth(), c.DaysLeftInMonth);
        EXPECT_EQ(Form->DaysLeftInYear(), c.DaysLeftInYear);
        for (const int p : {int(hmpRemainingMonth), int(hmpRemainingYear)}) {
            const TPeriodNames& n = PeriodNames[p];
            SCOPED_TRACE(n.Percent);
            if (Calculated(c.Run, p)) {
                EXPECT_NEAR(LineFloat(n.Percent), Occupancy(lines, SpanOf(c.Run, p)), 1e-4);
                continue;
            }
            for (const char* name : {n.Percent, n.PercentRooms, n.PercentBeds})
                EXPECT_EQ(LineFloat(name), 0.0) << name;
            for (const char* name : {n.OutOfOrder, n.OutOfOrderRooms, n.RoomsRooms, n.OutOfOrderBeds})
                EXPECT_EQ(LineInt(name), 0) << name;
            EXPECT_EQ(Form->Occupied(p), 0);
        }
        EXPECT_EQ(Calculated(c.Run, hmpRemainingMonth), false);
    }
}

TEST_F(THotelManagerFormTest, WithEveryUnitOutOfOrderTodaysRevParCaptionIsBlank)
{
    Collect(Today());
    ASSERT_FALSE(Form->RevParCaption(hmpToday).isEmpty());
    Block(OutOfOrderSentinel, Today(), S("1 = 1"));
    Collect(Today());
    EXPECT_EQ(LineInt("TodayOutOfOrder"), Units());
    EXPECT_TRUE(Form->RevParCaption(hmpToday).isEmpty());
    // The month's other days still have units to divide by.
    EXPECT_FALSE(Form->RevParCaption(hmpMonthToDate).isEmpty());
}

TEST_F(THotelManagerFormTest, TheAdditionsOfTheOneCheckedHotelReachTheKeyLineAndNoneCheckedSendsNothing)
{
    const QDate run = QDate(Today().year(), Today().month(), 15).addMonths(-1);
    const TDbResultSet row = Query(S("SELECT a.Turnover, a.WorkHours FROM HotelManagerAdditional a "
                                     "INNER JOIN Customer c ON c.CustomerNumber = a.FK_HotelCustomerNumber "
                                     "WHERE c.HotelNumber = 1 AND a.Datestamp = :D"),
                                   {{S("D"), TDbValue(DateTimeFromQDate(run))}});
    ASSERT_EQ(row.RowCount(), 1);
    const Currency turnover = row.Value(0, 0).AsCurrency();
    const int hours = int(row.Value(0, 1).AsInteger());
    ASSERT_GT(hours, 0);
    Collect(run);
    EXPECT_EQ(Form->Turnover(), turnover);
    EXPECT_EQ(Form->WorkHours(), hours);
    EXPECT_FALSE(Form->gbAdditional->isHidden());
    EXPECT_EQ(Form->edWorkHours->text(), QString::number(hours));
    const Currency today = Revenue({run, run}, false);
    EXPECT_EQ(Form->TurnoverPerHourCaption(), FormatFloat(S("###,###"), double(today + turnover) / hours));

    Form->rcblHotel->Controller()->SetAllHotelsChecked(false);
    Form->LoadAdditions();
    EXPECT_TRUE(Form->gbAdditional->isHidden());
    EXPECT_EQ(Form->Turnover(), Currency(0));
    EXPECT_EQ(Form->WorkHours(), 0);
    Form->CollectFigures();
    EXPECT_EQ(LineFloat("TodayTurnoverperHour"), 0.0);
    EXPECT_TRUE(Form->TurnoverPerHourCaption().isEmpty());

    // A day without additions: the group stays hidden although one hotel is checked.
    Form->rcblHotel->Controller()->SetHotelNumbersSelected(S("1"));
    Form->SetFromDate(DateTimeFromQDate(Today().addDays(20)));
    EXPECT_TRUE(Form->gbAdditional->isHidden());
    EXPECT_EQ(Form->WorkHours(), 0);
}

TEST_F(THotelManagerFormTest, HostelSegmentLinesCountOccupiedUnitsOnlyWithTheHostelSetting)
{
    const QDate run = Today();
    const int segment = QueryInt(S("SELECT MIN(SegmentNumber) FROM MISTable WHERE ValueType = 1 AND DateStamp = :D "
                                   "AND ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0) > 0"),
                                 {{S("D"), Day8(run)}});
    ASSERT_GT(segment, 0);
    Execute(S("UPDATE Segments SET ShowAsOccupiedInHM = 1 WHERE Number = :N"), {{S("N"), segment}});
    // Two rooms occupied through a related room on the run date.
    Block(OccupiedSentinel, run, S("ro.RoomNumber IN (SELECT TOP 2 RoomNumber FROM Rooms WHERE HotelNumber = 1 ORDER BY RoomNumber)"));
    const QList<TNightLine> lines = NightLines();
    ASSERT_EQ(Nights(lines, {run, run}, false, OccupiedSentinel), 2);

    const TDbResultSet plain = Query(S("EXEC HotelmanagerSegments2 :D, '1', 0, 0, 0, 0, 0, 2, 1, 1, 0"), {{S("D"), Day8(run)}});
    int row = -1;
    for (int r = 0; r < plain.RowCount(); ++r)
        if (plain.Value(r, S("SegmentNumber")).AsInteger() == segment)
            row = r;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(plain.Value(row, S("ShowOccupied")).AsBoolean());
    const char* rooms[] = {"todayNumberOfRooms", "MonthNumberOfRooms", "YearNumberOfRooms", "monthbudgetnumberofrooms",
                           "Yearbudgetnumberofrooms"};
    const char* prices[] = {"TodayPrice", "MonthPrice", "YearPrice", "monthbudgetprice", "yearbudgetprice"};
    const char* averages[] = {"todayavgprice", "Monthavgprice", "Yearavgprice", "monthbudgetavgprice", "yearbudgetavgprice"};
    ASSERT_GT(plain.Value(row, S(rooms[0])).AsInteger(), 0);

    for (const bool hostel : {false, true}) {
        SCOPED_TRACE(hostel ? "hostel" : "no hostel");
        SetSetting(TSetting::hsIsHostrava, hostel ? S("1") : S("0"));
        Collect(run);
        TBasicClient& segments = *Form->MISFX()->Client();
        ASSERT_TRUE(segments.Locate(S("SegmentNumber"), Variant(segment)));
        for (int p = 0; p < HotelManagerPeriods; ++p) {
            SCOPED_TRACE(rooms[p]);
            const int occupied = hostel ? Nights(lines, SpanOf(run, p), false, OccupiedSentinel) : 0;
            EXPECT_EQ(Form->Occupied(p), occupied);
            EXPECT_EQ(segments.FieldByName(S(rooms[p]))->AsInteger(), occupied);
            const Currency price = plain.Value(row, S(prices[p])).AsCurrency();
            EXPECT_EQ(segments.FieldByName(S(averages[p]))->AsCurrency(),
                      occupied > 0 ? DivideHalfEven(price, occupied) : plain.Value(row, S(averages[p])).AsCurrency());
        }
        // Every other line keeps the procedure's rooms unless it is flagged too.
        int others = 0;
        for (segments.First(); !segments.Eof(); segments.Next())
            for (int r = 0; r < plain.RowCount(); ++r)
                if (plain.Value(r, S("SegmentNumber")).AsInteger() == segments.FieldByName(S("SegmentNumber"))->AsInteger() &&
                    r != row) {
                    const bool flagged = plain.Value(r, S("ShowOccupied")).AsBoolean();
                    EXPECT_EQ(segments.FieldByName(S(rooms[0]))->AsInteger(),
                              flagged ? Form->Occupied(hmpToday) : plain.Value(r, S(rooms[0])).AsInteger());
                    others += !flagged;
                }
        EXPECT_GT(others, 0);
    }
}

TEST_F(THotelManagerFormTest, ABookedTypeTheRoomTypesDoNotKnowIsListedFirstWithoutAName)
{
    const QDate run = Today();
    constexpr int Unknown = 9999;
    ASSERT_EQ(QueryInt(S("SELECT COUNT(*) FROM RoomTypes WHERE RoomTypeNumber = :T"), {{S("T"), Unknown}}), 0);
    // One line arriving on the run date is booked as a type that does not exist.
    const int line = QueryInt(S("SELECT MIN(rl.LINENUMBER) FROM ReservationRoomLine rl "
                                "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                                "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                                "WHERE rlx.ReferenceNumber > 0 AND r.Status <= :S AND rl.ArrivalDate = :D"),
                              {{S("S"), LastSold}, {S("D"), Day8(run)}});
    ASSERT_GT(line, 0);
    const int rooms = QueryInt(S("SELECT NumberOfRooms FROM ReservationRoomLine WHERE LINENUMBER = :L"), {{S("L"), line}});
    Execute(S("UPDATE ReservationRoomLine SET BookedTypeNumber = :T WHERE LINENUMBER = :L"), {{S("T"), Unknown}, {S("L"), line}});
    Collect(run, {THotelManagerForm::skArriving});
    TClientDataSet& section = *Form->SectionSet(THotelManagerForm::skArriving);
    ASSERT_GT(section.RecordCount(), 1);
    section.First();
    EXPECT_EQ(section.FieldByName(S("RoomTypeNumber"))->AsInteger(), Unknown);
    EXPECT_EQ(section.FieldByName(S("RoomTypeName"))->AsString(), QString());
    EXPECT_EQ(section.FieldByName(S("DayNumberOfRooms"))->AsInteger(), rooms);
    for (section.Next(); !section.Eof(); section.Next())
        EXPECT_FALSE(section.FieldByName(S("RoomTypeName"))->AsString().isEmpty());
}

TEST_F(THotelManagerFormTest, TheSectionListHoldsTheSixKindsByTheirHeadingsInTextOrder)
{
    Form->resize(1366, 768);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    ASSERT_EQ(Form->cbIncludeRoomPerTypeType->Count(), THotelManagerForm::SectionKinds);
    QList<int> kinds;
    QStringList texts;
    for (int i = 0; i < Form->cbIncludeRoomPerTypeType->Count(); ++i) {
        EXPECT_FALSE(Form->cbIncludeRoomPerTypeType->Checked(i));
        kinds << Form->cbIncludeRoomPerTypeType->Objects(i);
        texts << Form->cbIncludeRoomPerTypeType->Items(i);
        EXPECT_EQ(texts.last(), THotelManagerForm::SectionHeading(kinds.last()));
    }
    QStringList sorted = texts;
    sorted.sort();
    EXPECT_EQ(texts, sorted);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, AllKinds);
    SaveScreenshot(Form->grab().toImage(), S("hotel_manager_window"));
}

// The two hotels of a small chain: additions only with exactly one of them checked.
class THotelManagerChainTest : public THotelManagerFormTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }
};

TEST_F(THotelManagerChainTest, WithBothHotelsCheckedTheAdditionsAreZeroAndTheGroupHidden)
{
    const QDate run = QDate(Today().year(), Today().month(), 15).addMonths(-1);
    Form->SetFromDate(DateTimeFromQDate(run));
    Form->rcblHotel->Controller()->SetHotelNumbersSelected(S("1"));
    Form->LoadAdditions();
    ASSERT_GT(Form->WorkHours(), 0);
    ASSERT_FALSE(Form->gbAdditional->isHidden());
    Form->HotelsAllOrNone(true);
    EXPECT_EQ(Form->rcblHotel->Controller()->HotelNumbersSelected(), S("1,2"));
    EXPECT_TRUE(Form->gbAdditional->isHidden());
    EXPECT_EQ(Form->Turnover(), Currency(0));
    EXPECT_EQ(Form->WorkHours(), 0);
    Form->CollectFigures();
    EXPECT_EQ(Form->HotelNumberStr(), S("1,2"));
    EXPECT_EQ(LineFloat("TodayTurnoverperHour"), 0.0);
    EXPECT_TRUE(Form->TurnoverPerHourCaption().isEmpty());
}

}   // namespace

// The report as the user runs it: opened through its catalogue action, previewed, filed as
// PDF and exported, the texts read back with pdftotext and openpyxl.
class THotelManagerReportTest : public THotelManagerFormTest {
protected:
    THotelManagerForm* Open()
    {
        THotelManagerForm* form = OpenThroughAction<THotelManagerForm>("aHotalManagerPart2");
        EXPECT_NE(form, nullptr);
        return form;
    }
    // The line of the PDF text that starts with the caption, empty when none does.
    static QString LineOf(const QString& AText, const QString& ACaption)
    {
        for (const QString& line : AText.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(ACaption))
                return line.trimmed();
        return QString();
    }
    static QStringList Figures(const QString& ALine, const QString& ACaption)
    {
        return ALine.mid(ACaption.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // Plain sums of the run date's room rows in MISTable: rooms and price, VAT and
    // package excluded as the default criteria do.
    std::pair<int, Currency> MisDay(const QDate& ADay, int ASegment = 0) const
    {
        const TDbResultSet rs = Query(
            S("SELECT SUM(ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0)), "
              "SUM(ISNULL(ActualPrice, 0) - ISNULL(ActualVatOfPrice, 0) + ISNULL(BookedPrice, 0) - ISNULL(BookedVatOfPrice, 0)) "
              "FROM MISTable WHERE ValueType = 1 AND DateStamp = :D AND (:S = 0 OR SegmentNumber = :S) "
              "AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
              "AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)"),
            {{S("D"), Day8(ADay)}, {S("S"), ASegment}});
        return {rs.Value(0, 0).IsNull() ? 0 : int(rs.Value(0, 0).AsInteger()),
                rs.Value(0, 1).IsNull() ? Currency(0) : Currency(rs.Value(0, 1).AsFloat())};
    }
};

TEST_F(THotelManagerReportTest, TheActionsReportPrintsTheSegmentsKeyFiguresAndSectionsOfThePlainCounts)
{
    THotelManagerForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate run = QDate(Today().year(), Today().month(), 15).addMonths(-1);
    form->SetFromDate(DateTimeFromQDate(run));
    form->SetToDate(DateTimeFromQDate(run));
    form->SectionsAllOrNone(true);
    // Without rooms within rooms the toggle stays hidden and its state counts for nothing.
    EXPECT_TRUE(form->cbPerRoomBed->isHidden());
    form->cbPerRoomBed->setChecked(true);
    const QString text = PdfText(*form, "hotelmanager");
    ASSERT_FALSE(text.isEmpty());
    {
        QFile dump(QCoreApplication::applicationDirPath() + S("/screenshots/hotel_manager_report.txt"));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(text.toUtf8());
    }
    EXPECT_TRUE(text.contains(S("Report for: ") + DateToStr(DateTimeFromQDate(run))));
    EXPECT_TRUE(text.contains(S("Comparable to MIS (Rooms): Price excl. package")));
    EXPECT_TRUE(text.contains(S("Choices: excl. VAT, excl. Package, excl. Credit, excl. Out of order.")));
    EXPECT_TRUE(text.contains(QRegularExpression(S("Page 1 of \\d+"))));

    // The hotel totals of today: the first two figures are the day's rooms and pax.
    const auto [rooms, price] = MisDay(run);
    ASSERT_GT(rooms, 0);
    const QRegularExpressionMatch total = QRegularExpression(S("^\\s*Hotel\\s+(\\d.*)$"), QRegularExpression::MultilineOption).match(text);
    ASSERT_TRUE(total.hasMatch());
    const QStringList hotel = total.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(hotel.size(), 4);
    EXPECT_EQ(hotel.at(0), FormatFloat(S("###,###"), rooms));
    // Today's price is the third figure after rooms and pax.
    EXPECT_EQ(hotel.at(2), FormatFloat(S("###,###"), double(price)));

    // Room Inhouse and arriving rooms of today from the room lines.
    const QList<TNightLine> lines = NightLines();
    const QStringList inhouse = Figures(LineOf(text, S("Room Inhouse")), S("Room Inhouse"));
    ASSERT_FALSE(inhouse.isEmpty());
    EXPECT_EQ(inhouse.at(0), FormatFloat(S("###,##0"), Nights(lines, {run, run}, true)));
    int arriving = 0;
    for (const TNightLine& l : lines)
        if (l.Reference > 0 && l.Arrival == run)
            arriving += l.Rooms;
    const QStringList arrivals = Figures(LineOf(text, S("Number of rooms arriving")), S("Number of rooms arriving"));
    ASSERT_FALSE(arrivals.isEmpty());
    EXPECT_EQ(arrivals.at(0), FormatFloat(S("###,##0"), arriving));

    // Occupancy and RevPar of today.
    const QStringList occupancy = Figures(LineOf(text, S("Occupancy %")), S("Occupancy %"));
    ASSERT_EQ(occupancy.size(), HotelManagerPeriods);
    EXPECT_EQ(occupancy.at(0), FormatFloat(S("###,##0.00"), Occupancy(lines, {run, run})) + S("%"));
    const QStringList revPar = Figures(LineOf(text, S("Rev/Par")), S("Rev/Par"));
    ASSERT_FALSE(revPar.isEmpty());
    const int outOfOrder = Nights(lines, {run, run}, false);
    EXPECT_EQ(revPar.at(0), FormatFloat(S("###,###"), double(Revenue({run, run}, false)) / (Units() - outOfOrder)));

    // Each section with rows prints them under its heading: per booked type the procedure's
    // counts in column order, the remaining periods only for arrivals and day rooms.
    constexpr int Order[HotelManagerPeriods] = {hmpToday, hmpMonthToDate, hmpRemainingMonth, hmpYearToDate, hmpRemainingYear};
    int printed = 0;
    for (int kind = THotelManagerForm::skArriving; kind <= THotelManagerForm::skEarlyDep; ++kind) {
        SCOPED_TRACE(kind);
        std::map<int, std::map<int, int>> counts;   // type -> period -> rooms
        for (int p = 0; p < HotelManagerPeriods; ++p) {
            const bool remaining = p >= hmpRemainingMonth;
            if (remaining && kind != THotelManagerForm::skArriving && kind != THotelManagerForm::skRoomsDay)
                continue;
            for (const auto& [type, rooms] : Procedure(run, kind, p))
                counts[type][p] = rooms;
        }
        const QString heading = THotelManagerForm::SectionHeading(kind);
        const qsizetype at = text.indexOf(QRegularExpression(S("^\\s*%1\\s*$").arg(QRegularExpression::escape(heading)),
                                                             QRegularExpression::MultilineOption));
        EXPECT_EQ(at >= 0, !counts.empty());
        if (at < 0)
            continue;
        ++printed;
        const qsizetype end = text.indexOf(S("\n\n\n"), at);
        const QString block = text.mid(at, end < 0 ? -1 : end - at);
        for (const auto& [type, periods] : counts) {
            const QString name = Query(S("SELECT Type FROM RoomTypes WHERE RoomTypeNumber = :N"), {{S("N"), type}}).Value(0, 0).AsString();
            QStringList expected;
            for (const int p : Order)
                if (periods.count(p))
                    expected << FormatFloat(S("###,##0"), periods.at(p));
            EXPECT_EQ(Figures(LineOf(block, name), name), expected) << name.toStdString();
        }
    }
    EXPECT_GE(printed, 2);
    // The day's additions of the one checked hotel in the footer.
    ASSERT_FALSE(form->gbAdditional->isHidden());
    EXPECT_TRUE(text.contains(S("Additional: Turnover = %1. Work Hours = %2").arg(form->edTurnover->text(), form->edWorkHours->text())));
    // The standard block, not the room/bed one.
    EXPECT_TRUE(text.contains(S("Hotel Manager's report part 2")));
    EXPECT_FALSE(text.contains(S("(Room/Bed)")));
    EXPECT_FALSE(text.contains(S("Formula Total: ")));
    EXPECT_EQ(GetEmailInfo()->Subject, S("Hotelmanager report"));

    // The preview, and the spreadsheet.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("hotel_manager_report_preview"));
    Opened.clear();
    form->rbExcelFormatOld()->setChecked(true);
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
    EXPECT_TRUE(sheet.contains(S("Room Inhouse")));
    EXPECT_TRUE(sheet.contains(S("Hotel")));
}

// A day's room turnover of eight digits: every period's price stands apart from its pax
// on the printed page and in the text a reader takes from it.
TEST_F(THotelManagerReportTest, EightDigitPricesStandApartFromThePaxBeforeThem)
{
    THotelManagerForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate run = QDate(Today().year(), Today().month(), 15).addMonths(-1);
    // The counted room rows of the day share the turnover.
    const QString counted = S("ValueType = 1 AND DateStamp = :D AND ISNULL(CorrectionDeleted, 0) = 0 AND "
                              "ISNULL(CorrectionMoved, 0) = 0 AND ISNULL(WareType, 0) NOT IN (10,11,12,13,14,15,16,17,18)");
    const int rows = QueryInt(S("SELECT COUNT(*) FROM MISTable WHERE ") + counted, {{S("D"), Day8(run)}});
    ASSERT_GT(rows, 0);
    Execute(S("UPDATE MISTable SET ActualPrice = :P, ActualVatOfPrice = 0, BookedPrice = 0, BookedVatOfPrice = 0 WHERE ") + counted,
            {{S("D"), Day8(run)}, {S("P"), 15257930.0 / rows}});
    form->SetFromDate(DateTimeFromQDate(run));
    form->SetToDate(DateTimeFromQDate(run));
    std::vector<TppLayoutFault> faults;
    size_t pages = 0;
    TppProducer::SetPreviewHandler([&](TppProducer& AProducer) {
        AProducer.Generate();
        pages = AProducer.Pages().size();
        faults = ppCheckLayout(AProducer.Pages());
    });
    form->Preview();
    TppProducer::SetPreviewHandler({});
    ASSERT_GT(pages, 0u);
    EXPECT_EQ(ppLayoutFaultsText(faults), QString());

    // The hotel line as a reader takes it: each figure a number of its own, today's, the
    // month's and the year's prices of eight digits among them.
    const QString text = PdfText(*form, "hotelmanager_eight_digits");
    const QRegularExpressionMatch total = QRegularExpression(S("^\\s*Hotel\\s+(\\d.*)$"), QRegularExpression::MultilineOption).match(text);
    ASSERT_TRUE(total.hasMatch()) << text.toStdString();
    const QRegularExpression number(S("^-?\\d{1,3}(,\\d{3})*(\\.\\d+)?$"));
    int eightDigits = 0;
    for (const QString& figure : total.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        EXPECT_TRUE(number.match(figure).hasMatch()) << figure.toStdString();
        eightDigits += QRegularExpression(S("^\\d{2},\\d{3},\\d{3}$")).match(figure).hasMatch();
    }
    EXPECT_GE(eightDigits, 3) << total.captured(1).toStdString();
}

TEST_F(THotelManagerReportTest, StoredCriteriaGiveTheSameControlsBack)
{
    THotelManagerForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->SectionsAllOrNone(false);
    QList<int> kinds;
    for (int i = 0; i < form->cbIncludeRoomPerTypeType->Count(); ++i)
        if (form->cbIncludeRoomPerTypeType->Objects(i) % 2 == 0) {
            form->cbIncludeRoomPerTypeType->SetChecked(i, true);
            kinds << form->cbIncludeRoomPerTypeType->Objects(i);
        }
    form->CheckBoxOwnerReservation1->setCheckState(Qt::Checked);
    for (QCheckBox* toggle : {form->cbVat, form->cbPackage, form->cbKredit, form->cbOOO})
        toggle->setChecked(true);
    form->SaveSettings();
    form->SectionsAllOrNone(true);
    form->CheckBoxOwnerReservation1->setCheckState(Qt::Unchecked);
    for (QCheckBox* toggle : {form->cbVat, form->cbPackage, form->cbKredit, form->cbOOO})
        toggle->setChecked(false);
    form->LoadSettings();
    for (QCheckBox* toggle : {form->cbVat, form->cbPackage, form->cbKredit, form->cbOOO})
        EXPECT_TRUE(toggle->isChecked()) << toggle->objectName().toStdString();
    for (int i = 0; i < form->cbIncludeRoomPerTypeType->Count(); ++i)
        EXPECT_EQ(form->cbIncludeRoomPerTypeType->Checked(i), kinds.contains(form->cbIncludeRoomPerTypeType->Objects(i))) << i;
    EXPECT_EQ(form->CheckBoxOwnerReservation1->checkState(), Qt::Checked);
}

TEST_F(THotelManagerReportTest, TheCriteriaLinesFollowTheToggles)
{
    THotelManagerForm* form = Open();
    ASSERT_NE(form, nullptr);
    struct TCase {
        bool Vat, Package, OutOfOrder;
        const char *Choices, *Comparable;
    };
    const TCase cases[] = {
        {false, false, false, "Choices: excl. VAT, excl. Package, excl. Credit, excl. Out of order.",
         "Comparable to MIS (Rooms): Price excl. package"},
        {true, true, true, "Choices: incl. VAT, incl. Package, excl. Credit, incl. Out of order.",
         "Comparable to MIS (Rooms): MIS period"},
    };
    for (const TCase& c : cases) {
        form->cbVat->setChecked(c.Vat);
        form->cbPackage->setChecked(c.Package);
        form->cbOOO->setChecked(c.OutOfOrder);
        EXPECT_EQ(form->Criteria1Text(), S(c.Choices));
        EXPECT_EQ(form->Criteria2Text(), S(c.Comparable));
    }
    // The MIS note shows with the Period page alone.
    form->Criteria()->MenuButton(TUsageType::utPeriod)->click();
    EXPECT_FALSE(form->lblMISNote->isHidden());
    EXPECT_TRUE(form->lblMISNote->text().contains(S("Night Audit")));
    form->Criteria()->MenuButton(TUsageType::utDisplay)->click();
    EXPECT_TRUE(form->lblMISNote->isHidden());
    // "None" checks the logged-in hotel.
    form->btnHotelsNone->click();
    EXPECT_EQ(form->rcblHotel->Controller()->HotelNumbersSelected(), S("1"));
}

// The large demo hotel has parent rooms with beds inside them.
class THotelManagerRoomBedTest : public THotelManagerReportTest {
protected:
    static void SetUpTestSuite() { FDemo = std::make_unique<TDemoFixture>(TDemoFixture::Large()); }
};

TEST_F(THotelManagerRoomBedTest, WithRoomsWithinRoomsTheRoomBedBlockPrintsItsSubColumnsAndFormulas)
{
    ASSERT_GT(QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1 AND ParentRoomNumber > 0")), 0);
    SetSetting(TSetting::hsEnableRoomInRoom, S("1"));
    THotelManagerForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cbPerRoomBed->isHidden());
    EXPECT_TRUE(form->cbPerRoomBed->isChecked());
    const QDate run = QDate(Today().year(), Today().month(), 15).addMonths(-1);
    form->SetFromDate(DateTimeFromQDate(run));
    const QString text = PdfText(*form, "hotelmanager_roombed");
    EXPECT_TRUE(text.contains(S("Hotel Manager's report part 2 (Room/Bed)")));
    for (const char* caption : {"Formula Total: ", "Formula Rooms: ", "Formula Beds: ", "Total:", "Rooms:", "Beds:", "ADR"})
        EXPECT_TRUE(text.contains(S(caption))) << caption;
    // The all-units occupancy of today is the first of the line's percentages.
    const QStringList occupancy = Figures(LineOf(text, S("Occupancy %")), S("Occupancy %"));
    ASSERT_EQ(occupancy.size(), 3 * HotelManagerPeriods);
    EXPECT_EQ(occupancy.at(0), FormatFloat(S("###,##0.00"), form->ResFX()->Client()->FieldByName(S("toDayOccPercent"))->AsFloat()) + S("%"));

    // Unchecked, the standard block prints instead.
    form->cbPerRoomBed->setChecked(false);
    const QString standard = PdfText(*form, "hotelmanager_standard");
    EXPECT_FALSE(standard.contains(S("(Room/Bed)")));
    EXPECT_TRUE(standard.contains(S("Hotel Manager's report part 2")));
}
