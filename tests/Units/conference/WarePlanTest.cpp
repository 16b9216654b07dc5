// The ware plan's matrix on the small demo hotel: its period columns for a table of periods,
// blocks, departments, recurring occurrences and link groups on a case reservation's lines,
// its cells against a plain select of the demo's lines for a past, today's and a future
// week, and its controls after a select that fails; and the occurrences for sale that it
// reads, with the pieces sold in each by period, time window, list and search.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

class TWarePlanTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        FSandwich = WareNamed("Club sandwich");
        FShuttle = WareNamed("Airport shuttle");
        FMassage = WareNamed("Massage, 30 minutes");
        FRestaurant = Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments WHERE HotelNumber = %1").arg(DemoHotel));
        FConference = Count(QStringLiteral("SELECT MAX(PK_Department) FROM Departments WHERE HotelNumber = %1").arg(DemoHotel));
        ASSERT_GT(FSandwich, 0);
        ASSERT_GT(FShuttle, 0);
        ASSERT_GT(FMassage, 0);
        ASSERT_NE(FRestaurant, FConference);
        // The two wares are of two groups.
        ASSERT_NE(Count(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FSandwich)),
                  Count(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FShuttle)));
    }

    int WareNamed(const char* AName) const
    {
        return Count(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = '%1'").arg(QLatin1String(AName)));
    }

    // The case reservation, staying from ADay for ANights.
    void AddCase(TDateTime ADay, int ANights) const
    {
        AddHead(CaseReference);
        AddGuest(CaseReference, 1, ReservationSQL::Date8(ADay), ReservationSQL::Date8(TDateTime(double(ADay) + ANights)));
    }
    // A line of the case on its guest, with its departments.
    void AddLine(TDateTime ADay, int AWare, int APieces, const QList<int>& ADepartments = {}, const char* ATime = "10:00",
                 const char* AEnd = "11:00")
    {
        const int line = CaseLine + ++FLines;
        Insert(QStringLiteral("ArrangementLines"),
               {{QStringLiteral("ArrangementLineNumber"), line}, {QStringLiteral("Date"), ReservationSQL::Date8(ADay)},
                {QStringLiteral("Time"), QString::fromLatin1(ATime)}, {QStringLiteral("DepartureTime"), QString::fromLatin1(AEnd)},
                {QStringLiteral("Pieces"), APieces}, {QStringLiteral("WareNumber"), AWare}, {QStringLiteral("Price"), 10},
                {QStringLiteral("TotalPrice"), 10 * APieces}});
        Insert(QStringLiteral("ArrangementReservationsXtab"),
               {{QStringLiteral("ArrangementLineNumber"), line}, {QStringLiteral("ReferenceNumber"), CaseReference},
                {QStringLiteral("GuestNumber"), 1}, {QStringLiteral("PlusProductLineNumber"), 0}});
        for (const int department : ADepartments)
            Insert(QStringLiteral("ArrangementLineDepartmentXTab"),
                   {{QStringLiteral("FK_ArrangementLineNumber"), line}, {QStringLiteral("FK_DepartmentNumber"), department}});
    }

    static TDateTime Day(int ADays) { return TDateTime(double(Today()) + ADays); }
    // A day of the cases, far from the demo's bookings.
    static TDateTime CaseDay(int ADays) { return TDateTime(double(EncodeDate(2031, 3, 1)) + ADays); }

    static TArrangementWarePlanData Criteria(TDateTime AFrom, TDateTime ATo)
    {
        TArrangementWarePlanData data;
        data.AFromDate = AFrom;
        data.AToDate = ATo;
        data.AIncludeLinesWithOutDepartment = true;
        data.AHotelNumberCSV = QString::number(DemoHotel);
        return data;
    }

    // The period columns of the matrix, in order.
    static QString PeriodColumns(TClientDataSet& ARows)
    {
        QStringList columns;
        for (int i = 0; i < ARows.FieldCount(); ++i)
            if (ARows.Fields(i)->FieldName().startsWith(QLatin1String("Day")))
                columns << ARows.Fields(i)->FieldName();
        return columns.join(u',');
    }
    // "Header/GroupID/DateIdx/cells" of the rows of a ware, in the rows' order; the cells are
    // the non-zero "Day<n>=count".
    static QString RowsOf(TClientDataSet& ARows, int AWare)
    {
        QStringList rows;
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            if (ARows.FieldByName(QStringLiteral("WareNumber"))->AsInteger() != AWare)
                continue;
            QStringList values{ARows.FieldByName(QStringLiteral("Header"))->AsString(), ARows.FieldByName(QStringLiteral("GroupID"))->AsString(),
                               ARows.FieldByName(QStringLiteral("DateIdx"))->AsString()};
            for (int i = 0; i < ARows.FieldCount(); ++i)
                if (ARows.Fields(i)->FieldName().startsWith(QLatin1String("Day")) && ARows.Fields(i)->AsInteger() != 0)
                    values << ARows.Fields(i)->FieldName() + QLatin1Char('=') + ARows.Fields(i)->AsString();
            rows << values.join(u'/');
        }
        return rows.join(u',');
    }

    int FSandwich = 0, FShuttle = 0, FMassage = 0;
    int FRestaurant = 0, FConference = 0;
    int FLines = 0;
};

TEST_F(TWarePlanTest, PeriodColumnsFollowThePeriodAndTheGrouping)
{
    const struct {
        const char* Name;
        int From, To;
        TGroupByType GroupBy;
        bool Blocks;
        const char* Columns;
    } cases[] = {
        {"the 1st to the 2nd by day", 0, 1, TGroupByType::gbtDay, false, "Day0,Day1"},
        {"the 1st to the 1st by day", 0, 0, TGroupByType::gbtDay, false, "Day0"},
        {"a period running backwards", 1, 0, TGroupByType::gbtDay, false, ""},
        {"three weeks and a day by week", 0, 22, TGroupByType::gbtWeek, false, "Day0,Day1,Day2,Day3"},
        {"two months by month", 0, 61, TGroupByType::gbtMonth, false, "Day0,Day1,Day2"},
        {"fixed blocks", 0, 1, TGroupByType::gbtDay, true,
         "Day0,Day1,Day2,Day3,Day4,Day5,Day6,Day7,Day8,Day9,Day10,Day11,Day12,Day13,Day14"},
    };
    TClientDataSet rows;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TArrangementWarePlanData data = Criteria(CaseDay(c.From), CaseDay(c.To));
        data.AGroupByType = c.GroupBy;
        data.AAlwaysCreateDataFields = c.Blocks;
        // The same dataset each time: rebuilt from its definitions.
        EXPECT_TRUE(TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data));
        EXPECT_EQ(PeriodColumns(rows), QString::fromLatin1(c.Columns));
        EXPECT_TRUE(rows.IsEmpty());
    }
    EXPECT_TRUE(TArrangementUtilsMX::SelectForArrangementWarePlan(nullptr, Criteria(CaseDay(0), CaseDay(1))));
    // The columns before the periods, in their order.
    TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, Criteria(CaseDay(0), CaseDay(0)));
    QStringList columns;
    for (int i = 0; i < rows.FieldCount(); ++i)
        columns << rows.Fields(i)->FieldName();
    EXPECT_EQ(columns.join(u','), QStringLiteral("Header,SortNumber,WareGroupNumber,WareGroupName,WareNumber,WareSortNumber,GroupID,"
                                                 "ShownGroupID,WareLinkGroupName,FromRecurring,StartTime,DateIdx,Day0"));
}

TEST_F(TWarePlanTest, LinesLandInTheirPeriodsBlocksAndDepartments)
{
    AddCase(CaseDay(0), 30);
    AddLine(CaseDay(0), FSandwich, 2, {FRestaurant});
    AddLine(CaseDay(1), FSandwich, 3, {FConference});
    AddLine(CaseDay(1), FSandwich, 4, {FRestaurant});
    AddLine(CaseDay(20), FShuttle, 5, {FConference});
    const QString restaurant = QString::number(FRestaurant), conference = QString::number(FConference);
    const struct {
        const char* Name;
        std::function<void(TArrangementWarePlanData&)> Set;
        int Ware;
        QString Rows;
    } cases[] = {
        {"by day, one row per ware", [](TArrangementWarePlanData&) {}, FSandwich, QStringLiteral("Club sandwich//0/Day0=2/Day1=7")},
        {"a line 20 days on in block 1", [](TArrangementWarePlanData& D) { D.AAlwaysCreateDataFields = true; }, FShuttle,
         QStringLiteral("Airport shuttle//1/Day6=5")},
        {"two departments two rows",
         [](TArrangementWarePlanData& D) { D.ASortByDepartments = true; }, FSandwich,
         QStringLiteral("Club sandwich/%1/0/Day0=2/Day1=4,Club sandwich/%2/0/Day1=3").arg(restaurant, conference)},
        {"grouped by ware group",
         [](TArrangementWarePlanData& D) { D.ASortWareGroups = true; }, FSandwich,
         QStringLiteral("Club sandwich/%1/0/Day0=2/Day1=7").arg(Count(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FSandwich)))},
        {"by week", [](TArrangementWarePlanData& D) { D.AGroupByType = TGroupByType::gbtWeek; }, FShuttle,
         QStringLiteral("Airport shuttle//0/Day2=5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TArrangementWarePlanData data = Criteria(CaseDay(0), CaseDay(21));
        c.Set(data);
        TClientDataSet rows;
        TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data);
        EXPECT_EQ(RowsOf(rows, c.Ware), c.Rows);
    }
    // The department's name shows on its rows.
    TArrangementWarePlanData data = Criteria(CaseDay(0), CaseDay(21));
    data.ASortByDepartments = true;
    TClientDataSet rows;
    TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data);
    ASSERT_TRUE(rows.Locate(QStringLiteral("WareNumber;GroupID"), QList<Variant>{FSandwich, conference}));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("ShownGroupID"))->AsString(),
              Values(QStringLiteral("SELECT Name FROM Departments WHERE PK_Department = %1").arg(FConference)));
}

TEST_F(TWarePlanTest, RecurringRowsCountTheirOccurrencesAndLinkRowsTheirGroups)
{
    TScopedFormatSettings twelveHours;
    FormatSettings().ShortTimeFormat = QStringLiteral("h:nn AMPM");
    // Treatments booked on two days of the pattern's daily 09:00 to 18:00 occurrences, one
    // of them after its end.
    AddCase(Day(2), 3);
    AddLine(Day(3), FMassage, 2, {}, "10:00", "11:00");
    AddLine(Day(4), FMassage, 1, {}, "11:00", "12:00");
    AddLine(Day(4), FMassage, 6, {}, "19:00", "20:00");
    TArrangementWarePlanData data = Criteria(Day(3), Day(4));
    data.AShowWareLinkGroup = true;
    {
        SCOPED_TRACE("by day");
        TClientDataSet rows;
        TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data);
        // The lines of the ware add nothing to the rows its occurrences made.
        EXPECT_EQ(RowsOf(rows, FMassage), QStringLiteral("Massage, 30 minutes 9:00 AM/-1/0/Day0=2/Day1=1"));
        ASSERT_TRUE(rows.Locate(QStringLiteral("WareNumber"), Variant(FMassage)));
        EXPECT_TRUE(rows.FieldByName(QStringLiteral("FromRecurring"))->AsBoolean());
        EXPECT_EQ(rows.FieldByName(QStringLiteral("StartTime"))->AsString(), QStringLiteral("9:00 AM"));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("ShownGroupID"))->AsString(), QStringLiteral("N/A"));
    }
    {
        // A week's occurrences at one time of day are one row; a start-time column cut to
        // five characters would tell them apart from their own key.
        SCOPED_TRACE("by week");
        data.AGroupByType = TGroupByType::gbtWeek;
        TClientDataSet rows;
        TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data);
        EXPECT_EQ(RowsOf(rows, FMassage), QStringLiteral("Massage, 30 minutes 9:00 AM/-1/0/Day0=3"));
    }
    {
        // Without the occurrences the lines are counted, all nine pieces.
        SCOPED_TRACE("lines alone");
        data.AShowWareLinkGroup = false;
        data.AGroupByType = TGroupByType::gbtDay;
        TClientDataSet rows;
        TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data);
        EXPECT_EQ(RowsOf(rows, FMassage), QStringLiteral("Massage, 30 minutes//0/Day0=2/Day1=7"));
    }
    {
        // The link groups as rows of their own, their wares' lines left out.
        SCOPED_TRACE("link groups");
        data.AShowSeparateWareLink = true;
        TClientDataSet rows;
        TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data);
        EXPECT_EQ(RowsOf(rows, FMassage), QString());
        const int treatments = Count(QStringLiteral("SELECT WareLinkNumber FROM Ware WHERE WareNumber = %1").arg(FMassage));
        EXPECT_EQ(RowsOf(rows, -treatments), QStringLiteral("Treatments/-666/0/Day0=2/Day1=7"));
        int linkRows = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(QStringLiteral("WareNumber"))->AsInteger() >= 0)
                continue;
            ++linkRows;
            EXPECT_EQ(rows.FieldByName(QStringLiteral("SortNumber"))->AsInteger(), -666);
            EXPECT_EQ(rows.FieldByName(QStringLiteral("ShownGroupID"))->AsString(), QStringLiteral("Ware link group"));
            EXPECT_TRUE(rows.FieldByName(QStringLiteral("FromRecurring"))->AsBoolean());
        }
        // The breakfast and dinner groups of the demo's stays besides the treatments.
        EXPECT_GT(linkRows, 1);
    }
}

TEST_F(TWarePlanTest, DemoWeeksEqualThePiecesOfAPlainSelect)
{
    const struct {
        const char* Name;
        int From;
    } weeks[] = {{"past", -14}, {"current", -3}, {"future", 8}};
    for (const auto& w : weeks) {
        SCOPED_TRACE(w.Name);
        const TDateTime from = Day(w.From), to = Day(w.From + 6);
        TClientDataSet rows;
        TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, Criteria(from, to));
        QStringList cells;
        for (rows.First(); !rows.Eof(); rows.Next())
            for (int day = 0; day <= 6; ++day) {
                const int pieces = rows.FieldByName(QStringLiteral("Day%1").arg(day))->AsInteger();
                if (pieces != 0)
                    cells << QStringLiteral("%1/%2/%3")
                                 .arg(rows.FieldByName(QStringLiteral("WareNumber"))->AsInteger())
                                 .arg(ReservationSQL::Date8(TDateTime(double(from) + day)))
                                 .arg(pieces);
            }
        cells.sort();
        // Each line once, of a reservation of the hotel whose stay holds the line's day.
        const QString plain = QStringLiteral(
            "SELECT CAST(l.WareNumber AS VARCHAR(10)) + '/' + l.Date + '/' + CAST(SUM(l.Pieces) AS VARCHAR(10)) FROM ArrangementLines l "
            "INNER JOIN Ware w ON w.WareNumber = l.WareNumber INNER JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
            "WHERE l.WareNumber > 0 AND l.Date BETWEEN '%1' AND '%2' AND l.ArrangementLineNumber IN ("
            "  SELECT x.ArrangementLineNumber FROM ArrangementReservationsXtab x "
            "  INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
            "  INNER JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber AND m.HotelNumber = %3 "
            "  WHERE x.ArrangementLineNumber = l.ArrangementLineNumber AND l.Date BETWEEN "
            "    (SELECT MIN(s.ArrivalDate) FROM Reservations s WHERE s.ReferenceNumber = x.ReferenceNumber AND s.Status < 7) AND "
            "    (SELECT MAX(s.DepartureDate) FROM Reservations s WHERE s.ReferenceNumber = x.ReferenceNumber AND s.Status < 7)) "
            "GROUP BY l.WareNumber, l.Date");
        QStringList expected;
        for (const QList<TDbValue>& row : Query(plain.arg(ReservationSQL::Date8(from), ReservationSQL::Date8(to)).arg(DemoHotel)).Rows)
            expected << row.at(0).AsString();
        expected.sort();
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(cells.join(u','), expected.join(u','));
    }
}

TEST_F(TWarePlanTest, AFailingSelectLeavesTheControlsEnabled)
{
    TClientDataSet rows;
    TArrangementWarePlanData data = Criteria(Day(0), Day(1));
    data.AWareTypes = QStringLiteral("1;DELETE FROM Ware");
    EXPECT_THROW(TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data), EConvertError);
    EXPECT_FALSE(rows.ControlsDisabled());
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM Ware")), 0);
    // The same dataset serves the next call.
    data.AWareTypes.clear();
    EXPECT_TRUE(TArrangementUtilsMX::SelectForArrangementWarePlan(&rows, data));
    EXPECT_EQ(PeriodColumns(rows), QStringLiteral("Day0,Day1"));
    EXPECT_FALSE(rows.ControlsDisabled());
}

TEST_F(TWarePlanTest, OccurrencesForSaleListEachWareOfTheirGroupWithThePiecesSoldInThem)
{
    const int massage60 = WareNamed("Massage, 60 minutes");
    ASSERT_GT(massage60, 0);
    // The treatments' pattern also opens at midnight after the day of its deleted occurrence.
    Insert(QStringLiteral("RecurringPatternSpecified"),
           {{QStringLiteral("Id"), 5001}, {QStringLiteral("FK_RecurringPatternId"),
                                           Count(QStringLiteral("SELECT FK_RecurringPatternId FROM WareLinkGroup WHERE Name = 'Treatments'"))},
            {QStringLiteral("StartDateTime"), Day(6)}, {QStringLiteral("EndDateTime"), TDateTime(double(Day(6)) + 0.25)},
            {QStringLiteral("Deleted"), false}});
    AddCase(Day(2), 4);
    // Inside the 09:00 to 18:00 occurrence; starting at its end; ending inside it.
    AddLine(Day(3), FMassage, 2, {}, "10:00", "11:00");
    AddLine(Day(3), FMassage, 5, {}, "18:00", "19:00");
    AddLine(Day(4), massage60, 1, {}, "07:00", "09:30");
    const QString massageGroup = QString::number(Count(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FMassage)));
    const QString sandwichGroup = QString::number(Count(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FSandwich)));
    ASSERT_NE(massageGroup, sandwichGroup);
    // The criteria of the select that a case changes.
    struct TCriteria {
        QString Groups, Hotels, Start, End, References;
        bool UseTime = false;
        TWarePlanSearchType Search = TWarePlanSearchType::wpstUnknown;
    };
    const auto window = [](const char* AStart, const char* AEnd) {
        return [=](TCriteria& C) {
            C.UseTime = true;
            C.Start = QLatin1String(AStart);
            C.End = QLatin1String(AEnd);
        };
    };
    const auto search = [](TWarePlanSearchType AType, int AReference) {
        return [=](TCriteria& C) {
            C.Search = AType;
            C.References = QString::number(AReference);
        };
    };
    // A main reservation of the case, and one of nothing.
    const int mainReference = CaseReference + 1, otherMain = CaseReference + 2;
    Insert(QStringLiteral("ReservationReservationXtab"),
           {{QStringLiteral("FK_ReferenceNumber"), mainReference}, {QStringLiteral("FK_ReferenceNumberSub"), CaseReference}});
    const struct {
        const char* Name;
        int From, To;
        std::function<void(TCriteria&)> Set;
        const char* Rows;   // "ware day+n hh:nn sold", sorted; the wares as 30 and 60
    } cases[] = {
        {"two days, each ware of the group", 3, 4, {}, "30 +3 09:00 2,30 +4 09:00 0,60 +3 09:00 0,60 +4 09:00 1"},
        // The day's own occurrence is deleted; the one at midnight after it starts in the period.
        {"the deleted occurrence's day", 5, 5, {}, "30 +6 00:00 0,60 +6 00:00 0"},
        {"a time window that ends at midnight", 3, 4, window("10:30", "00:00"), "30 +3 09:00 2,30 +4 09:00 0,60 +3 09:00 0,60 +4 09:00 0"},
        {"a window that starts where the line ends", 3, 4, window("11:00", "12:00"),
         "30 +3 09:00 0,30 +4 09:00 0,60 +3 09:00 0,60 +4 09:00 0"},
        {"the treatments' ware group", 3, 3, [&](TCriteria& C) { C.Groups = massageGroup; }, "30 +3 09:00 2,60 +3 09:00 0"},
        {"another ware group", 3, 3, [&](TCriteria& C) { C.Groups = sandwichGroup; }, ""},
        {"another hotel sells none", 3, 3, [](TCriteria& C) { C.Hotels = QStringLiteral("99"); }, "30 +3 09:00 0,60 +3 09:00 0"},
        {"the case's reservation", 3, 3, search(TWarePlanSearchType::wpstRef, CaseReference), "30 +3 09:00 2,60 +3 09:00 0"},
        {"another reservation", 3, 3, search(TWarePlanSearchType::wpstRef, CaseReference + 5), "30 +3 09:00 0,60 +3 09:00 0"},
        {"the case's main reservation", 3, 3, search(TWarePlanSearchType::wpstMainCourseRef, mainReference), "30 +3 09:00 2,60 +3 09:00 0"},
        {"another main reservation", 3, 3, search(TWarePlanSearchType::wpstMainCourseRef, otherMain), "30 +3 09:00 0,60 +3 09:00 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCriteria criteria;
        criteria.Hotels = QString::number(DemoHotel);
        if (c.Set)
            c.Set(criteria);
        TRecurringPatternSpecifiedFX occurrences;
        occurrences.SelectForWarePlanReport(Day(c.From), Day(c.To), criteria.Groups, QString(), criteria.Start, criteria.End, criteria.Hotels,
                                            QString(), {}, criteria.UseTime, criteria.Search, criteria.References);
        occurrences.Open();
        QStringList rows;
        for (occurrences.First(); !occurrences.Eof(); occurrences.Next()) {
            const int ware = occurrences.FieldByName(QStringLiteral("WareNumber"))->AsInteger();
            const TDateTime from = occurrences.FieldByName(QStringLiteral("StartDateTime"))->AsDateTime();
            rows << QStringLiteral("%1 +%2 %3 %4")
                        .arg(ware == FMassage ? 30 : ware == massage60 ? 60 : ware)
                        .arg(static_cast<int>(std::floor(double(from) - double(Today()))))
                        .arg(FormatDateTime(QStringLiteral("hh:nn"), from))
                        .arg(occurrences.FieldByName(QStringLiteral("Sold"))->AsInteger());
        }
        rows.sort();
        EXPECT_EQ(rows.join(u','), QString::fromLatin1(c.Rows));
    }
    // An occurrence ends 3 ms before its stored end.
    TRecurringPatternSpecifiedFX occurrences;
    occurrences.SelectForWarePlanReport(Day(3), Day(3), QString(), QString(), QString(), QString(), QString(), QString(), {}, false,
                                        TWarePlanSearchType::wpstUnknown, QString());
    occurrences.Open();
    ASSERT_FALSE(occurrences.Eof());
    const double stored = double(EncodeTime(18, 0, 0, 0)) + double(Day(3));
    EXPECT_EQ(std::llround((stored - double(occurrences.FieldByName(QStringLiteral("EndDateTime"))->AsDateTime())) * MSecsPerDay), 3);
}

}   // namespace
