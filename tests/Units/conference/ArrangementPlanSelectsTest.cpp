// The arrangement-line selects across reservations for plans and reports, on the small demo
// hotel: their rows against plain selects of the same lines for a past, today's and a
// future period, and one case reservation whose three lines of one afternoon show the time
// window.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingProcedure.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <QDate>
#include <QSet>
#include <functional>
#include <map>

namespace {

// The periods the selects are checked on: days from the demo's today.
const struct {
    const char* Name;
    int From, To;
} Periods[] = {{"past", -10, -8}, {"today", 0, 0}, {"future", 7, 9}};

class TArrangementPlanSelectsTest : public TDemoHotelTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }

    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        FWare = Count(QStringLiteral("SELECT WareNumber FROM Ware WHERE WareName = 'Flowers in the room'"));
        ASSERT_GT(FWare, 0);
        FGroup = Count(QStringLiteral("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(FWare));
    }

    // The case: a reservation of the demo hotel with lines of 15:00-17:00, 15:00 without
    // end and 16:00-18:00 on day 2.
    void AddCase(int AStatus = 0) const
    {
        AddHead(CaseReference);
        AddGuest(CaseReference, 0, Date8(0), Date8(4), AStatus);
        Line(L1, Date8(2), "15:00", QStringLiteral("17:00"));
        Line(L2, Date8(2), "15:00", TDbValue());
        Line(L3, Date8(2), "16:00", QStringLiteral("18:00"));
    }
    void Line(int ALine, const QString& ADate, const char* ATime, const TDbValue& AEnd) const
    {
        Insert(QStringLiteral("ArrangementLines"),
               {{QStringLiteral("ArrangementLineNumber"), ALine}, {QStringLiteral("Date"), ADate}, {QStringLiteral("Time"), QString::fromLatin1(ATime)},
                {QStringLiteral("DepartureTime"), AEnd}, {QStringLiteral("PacketItemNumber"), 0}, {QStringLiteral("Pieces"), 2},
                {QStringLiteral("Price"), 10}, {QStringLiteral("TotalPrice"), 20}, {QStringLiteral("WareNumber"), FWare}});
        Insert(QStringLiteral("ArrangementReservationsXtab"), {{QStringLiteral("ArrangementLineNumber"), ALine},
                                                              {QStringLiteral("ReferenceNumber"), CaseReference},
                                                              {QStringLiteral("GuestNumber"), 0},
                                                              {QStringLiteral("PlusProductLineNumber"), 0}});
    }

    static QString Date8(int ADays) { return ReservationSQL::Date8(Day(ADays)); }
    static TDateTime Day(int ADays) { return TDateTime(double(Today()) + ADays); }
    static TDateTime At(int ADays, int AHour) { return TDateTime(double(Day(ADays)) + AHour / 24.0); }

    // The column's values of every row of the opened select, sorted unless AInOrder.
    static QString Column(TArrangementLineFX& AFX, const char* AColumn, bool AInOrder = false)
    {
        AFX.Open();
        QStringList values;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            values << AFX.FieldByName(QString::fromLatin1(AColumn))->AsString().trimmed();
        AFX.Close();
        if (!AInOrder)
            values.sort();
        return values.join(QLatin1Char(','));
    }
    // The case's lines among the rows, less the case base.
    static QString CaseLines(TArrangementLineFX& AFX)
    {
        QStringList lines;
        for (const QString& line : Column(AFX, "ArrangementLineNumber").split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (line.toInt() > L0)
                lines << QString::number(line.toInt() - L0);
        return lines.join(QLatin1Char(','));
    }
    // The food-and-beverage rows as a plain select counts them: one per line, guest link (a
    // packet line's as one) and guest row's arrival, of the link groups %3 in %1 to %2, %4
    // further conditions.
    static QString FBPlain()
    {
    return QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT DISTINCT al.ArrangementLineNumber, CASE WHEN EXISTS (SELECT 1 FROM ArrangementRoomXtab p WHERE "
            "p.ArrangementLineNumber = al.ArrangementLineNumber) THEN -1 ELSE x.GuestNumber END, r.ArrivalDate FROM ArrangementLines al "
            "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber JOIN Reservations r ON r.ReferenceNumber = "
            "x.ReferenceNumber JOIN Ware w ON w.WareNumber = al.WareNumber WHERE w.WareLinkNumber IN (%3) AND r.Status IN (0, 5, 6) AND "
            "al.Date BETWEEN '%1' AND '%2'%4) t");
    }
    static int Rows(TArrangementLineFX& AFX)
    {
        AFX.Open();
        const int rows = AFX.RecordCount();
        AFX.Close();
        return rows;
    }

    static constexpr int L0 = 9300000, L1 = L0 + 1, L2 = L0 + 2, L3 = L0 + 3;
    int FWare = 0;
    int FGroup = 0;
};

// --- the booked lines of a time window and the banquet plan

TEST_F(TArrangementPlanSelectsTest, TheBookedLinesOfAWindowAreThoseThatOverlapItOrHaveNoEnd)
{
    AddCase();
    // Lines store "hh:nn" whatever the workstation's time format.
    TScopedFormatSettings twelveHours;
    FormatSettings().ShortTimeFormat = QStringLiteral("h:nn AMPM");
    const QString ware = QString::number(FWare);
    const struct {
        const char* What;
        TDateTime Start, End;
        bool EndRequired;
        QString Hotels;
        const char* Lines;
    } cases[] = {
        {"14:00 to 16:00", At(2, 14), At(2, 16), false, QStringLiteral("1"), "1,2"},
        {"an end required", At(2, 14), At(2, 16), true, QStringLiteral("1"), "1"},
        {"a start at midnight sets no window", Day(2), At(2, 16), false, QStringLiteral("1"), "1,2,3"},
        {"16:00 to 17:00", At(2, 16), At(2, 17), false, QStringLiteral("1"), "1,2,3"},
        {"the day before", At(1, 14), At(1, 16), false, QStringLiteral("1"), ""},
        {"every hotel as -4", At(2, 14), At(2, 16), false, QStringLiteral("-4"), "1,2"},
        {"every hotel as an empty list", At(2, 14), At(2, 16), false, QStringLiteral(" "), "1,2"},
        {"another hotel", At(2, 14), At(2, 16), false, QStringLiteral("2, 3"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TArrangementLineFX fx;
        fx.OpenBetweenDates(c.Start, c.End, true, false, ware, c.Hotels, QString(), c.EndRequired, false, 0, false);
        EXPECT_EQ(CaseLines(fx), QString::fromLatin1(c.Lines));
    }
}

TEST_F(TArrangementPlanSelectsTest, TheBookedLinesKeepToStatusItemsAndTheReservationSearched)
{
    AddCase(static_cast<int>(TReservationStatus::rsTentative));
    // Main reservation 9 of the case.
    const int main = CaseReference + 9;
    Insert(QStringLiteral("ReservationReservationXtab"),
           {{QStringLiteral("FK_ReferenceNumber"), main}, {QStringLiteral("FK_ReferenceNumberSub"), CaseReference}});
    const QString ware = QString::number(FWare), group = QString::number(FGroup);
    const struct {
        const char* What;
        bool Tentative, UseGroups;
        QString Items, Types;
        int Reference;
        bool MainCourse;
        const char* Lines;
    } cases[] = {
        {"tentative left out", false, false, ware, {}, 0, false, ""},
        {"tentative asked for", true, false, ware, {}, 0, false, "1,2,3"},
        {"another ware", true, false, QString::number(FWare + 1000), {}, 0, false, ""},
        {"the ware's group", true, true, group, {}, 0, false, "1,2,3"},
        {"another group, the ware's type first", true, true, QString::number(FGroup + 1000), QStringLiteral("0"), 0, false, ""},
        {"the reservation", true, false, {}, {}, CaseReference, false, "1,2,3"},
        {"another reservation", true, false, {}, {}, CaseReference + 1, false, ""},
        {"the sub-reservations of its main", true, false, {}, {}, main, true, "1,2,3"},
        {"the case as main", true, false, {}, {}, CaseReference, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TArrangementLineFX fx;
        fx.OpenBetweenDates(Day(2), Day(2), c.Tentative, c.UseGroups, c.Items, QStringLiteral("1"), c.Types, false, false, c.Reference, c.MainCourse);
        EXPECT_EQ(CaseLines(fx), QString::fromLatin1(c.Lines));
    }
    // Ware types in place of the groups: the ware's own type, then one it does not have.
    const int type = Count(QStringLiteral("SELECT ISNULL(Type, 0) FROM Ware WHERE WareNumber = %1").arg(FWare));
    Execute(QStringLiteral("UPDATE Ware SET Type = 3 WHERE WareNumber = %1").arg(FWare));
    for (const auto& [types, lines] : {std::pair{"3", "1,2,3"}, std::pair{"4, 5", ""}}) {
        TArrangementLineFX fx;
        fx.OpenBetweenDates(Day(2), Day(2), true, true, group, QString(), QString::fromLatin1(types), false, false, 0, false);
        EXPECT_EQ(CaseLines(fx), QString::fromLatin1(lines)) << types << " type " << type;
    }
    for (const char* bad : {"1) OR (1=1", "1;2", "x"}) {
        TArrangementLineFX fx;
        EXPECT_THROW(fx.OpenBetweenDates(Day(2), Day(2), true, false, QString::fromLatin1(bad), QString(), QString(), false, false, 0, false),
                     EConvertError)
            << bad;
        EXPECT_THROW(fx.OpenBetweenDates(Day(2), Day(2), true, false, QString(), QString::fromLatin1(bad), QString(), false, false, 0, false),
                     EConvertError)
            << bad;
        EXPECT_THROW(fx.SelectForBanketPlan(Day(2), Day(2), QString::fromLatin1(bad), false, QString(), QString(), QString(), 0, false), EConvertError)
            << bad;
    }
}

TEST_F(TArrangementPlanSelectsTest, TheBookedLinesAndTheBanquetPlanOfTheDemoEqualPlainSelects)
{
    for (const auto& p : Periods) {
        SCOPED_TRACE(p.Name);
        // One row per line and reservation; the window of the breakfast buffet's morning.
        const QString plain = QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT DISTINCT al.ArrangementLineNumber, x.ReferenceNumber FROM ArrangementReservationsXtab x "
            "JOIN ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber JOIN Ware w ON w.WareNumber = al.WareNumber "
            "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
            "WHERE al.Date BETWEEN '%1' AND '%2' AND %3 AND (%4)) t");
        const QString window = QStringLiteral("al.DepartureTime IS NULL OR al.DepartureTime = '' OR (al.Time < '09:00' AND al.DepartureTime > '08:00')");
        const QString booked = QStringLiteral("r.Status IN (0, 1, 2, 3, 5, 6)");
        TArrangementLineFX all;
        all.OpenBetweenDates(Day(p.From), Day(p.To), false, false, QString(), QStringLiteral("-4"), QString(), false, true, 0, false);
        const int expected = Count(plain.arg(Date8(p.From), Date8(p.To), booked, QStringLiteral("1 = 1")));
        EXPECT_GT(expected, 0);
        EXPECT_EQ(Rows(all), expected);
        TArrangementLineFX morning;
        morning.OpenBetweenDates(At(p.From, 8), At(p.To, 9), true, false, QString(), QString(), QString(), false, false, 0, false);
        EXPECT_EQ(Rows(morning), Count(plain.arg(Date8(p.From), Date8(p.To), QStringLiteral("r.Status IN (0, 1, 2, 3, 4, 5)"), window)));
        TArrangementLineFX banquet;
        banquet.SelectForBanketPlan(At(p.From, 8), At(p.To, 9), QStringLiteral("5, 6"), false, QString(), QStringLiteral("1"), QString(), 0, false);
        EXPECT_EQ(Rows(banquet), Count(plain.arg(Date8(p.From), Date8(p.To), QStringLiteral("r.Status IN (5, 6)"), window)));
    }
}

// --- the linked-ware plan and the food-and-beverage report

TEST_F(TArrangementPlanSelectsTest, TheLinkedWarePlanAndTheFoodAndBeverageReportCountTheMealsOfTheLinkGroups)
{
    EXPECT_TRUE(TArrangementLineFX::SP_ArrangementCalcLinkedWaresExists());
    for (const auto& p : Periods) {
        SCOPED_TRACE(p.Name);
        // Each line once, of rows below cancelled.
        const QString plain = QStringLiteral(
            "SELECT al.Date || '/' || w.WareLinkNumber || '/' || SUM(al.Pieces) FROM ArrangementLines al JOIN Ware w ON w.WareNumber = al.WareNumber "
            "WHERE w.WareLinkNumber > 0 AND al.Date BETWEEN '%1' AND '%2' AND EXISTS (SELECT 1 FROM ArrangementReservationsXtab x JOIN Reservations r "
            "ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber WHERE x.ArrangementLineNumber = al.ArrangementLineNumber "
            "AND r.Status < 7) GROUP BY al.Date, w.WareLinkNumber ORDER BY 1")
                                  .arg(Date8(p.From), Date8(p.To));
        TArrangementLineFX plan;
        plan.OpenBetweenDatesSP(Day(p.From), Day(p.To), DemoHotel, false, TWarePlanSearchType::wpstUnknown, QString());
        plan.Open();
        QStringList rows;
        for (plan.First(); !plan.Eof(); plan.Next())
            rows << QStringLiteral("%1/%2/%3").arg(plan.FieldByName(QStringLiteral("Date"))->AsString().trimmed(),
                                                  plan.FieldByName(QStringLiteral("WareLinkNumber"))->AsString(),
                                                  plan.FieldByName(QStringLiteral("Pieces"))->AsString());
        rows.sort();
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.join(QLatin1Char(',')), Values(plain));

        // One row per line and guest link (0 on a packet line) and guest row's arrival.
        const QString fb = FBPlain();
        TArrangementLineFX report;
        report.SelectForFBReport(Day(p.From), Day(p.To), QStringLiteral("1"), QStringLiteral("0,5,6"), QString(), QStringLiteral("1, 2"));
        const int expected = Count(fb.arg(Date8(p.From), Date8(p.To), QStringLiteral("1, 2"), QString()));
        EXPECT_GT(expected, 0);
        EXPECT_EQ(Rows(report), expected);
    }
    // The dinner buffet of the named guests: a row for each guest row, as an extra.
    TArrangementLineFX dinner;
    dinner.SelectForFBReport(Day(-30), Day(30), QString(), QString(), QString(), QStringLiteral("2"));
    dinner.Open();
    ASSERT_FALSE(dinner.IsEmpty());
    for (dinner.First(); !dinner.Eof(); dinner.Next()) {
        EXPECT_EQ(dinner.FieldByName(QStringLiteral("PacketLine"))->AsInteger(), 0);
        EXPECT_EQ(dinner.FieldByName(QStringLiteral("WareLinkGroupId"))->AsInteger(), 2);
    }
    // A room keeps the rows of the guests on it.
    const int room = Count(QStringLiteral("SELECT MIN(rl.RoomNumber) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab lx ON lx.LineNumber = "
                                          "rl.LineNumber JOIN Reservations r ON r.ReferenceNumber = lx.ReferenceNumber AND r.GuestNumber = "
                                          "lx.GuestNumber AND r.Status IN (0, 5, 6) JOIN ArrangementReservationsXtab x ON x.ReferenceNumber = lx.ReferenceNumber JOIN "
                                          "ArrangementLines al ON al.ArrangementLineNumber = x.ArrangementLineNumber JOIN Ware w ON "
                                          "w.WareNumber = al.WareNumber WHERE w.WareLinkNumber = 1 AND rl.RoomNumber > 0"));
    TArrangementLineFX onRoom;
    onRoom.SelectForFBReport(Day(-30), Day(30), QStringLiteral("1"), QStringLiteral("0,5,6"), QString::number(room), QStringLiteral("1,2"));
    const int onRoomRows = Count(FBPlain().arg(Date8(-30), Date8(30), QStringLiteral("1, 2"),
                                               QStringLiteral(" AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab lx JOIN ReservationRoomLine rl ON "
                                                              "rl.LineNumber = lx.LineNumber WHERE lx.ReferenceNumber = r.ReferenceNumber AND "
                                                              "lx.GuestNumber = r.GuestNumber AND rl.RoomNumber = %1)")
                                                   .arg(room)));
    EXPECT_GT(onRoomRows, 0);
    EXPECT_EQ(Rows(onRoom), onRoomRows);
    // The EXEC text: dates as yyyymmdd, the list read as numbers.
    TArrangementLineFX text;
    text.OpenBetweenDatesSP(Day(0), Day(1), 3, true, TWarePlanSearchType::wpstMainCourseRef, QStringLiteral(" 12, 13"));
    EXPECT_EQ(text.SelectSQL().Text().trimmed(), QStringLiteral("/*TArrangementLineFX.OpenBetweenDatesSP(*/EXEC ArrangementCalcLinkedWares '%1', "
                                                                "'%2',3,1,2, '12,13'")
                                                     .arg(Date8(0), Date8(1)));
    EXPECT_THROW(text.OpenBetweenDatesSP(Day(0), Day(1), 3, true, TWarePlanSearchType::wpstRef, QStringLiteral("1', 'x")), EConvertError);
    TArrangementLineFX bad;
    EXPECT_THROW(bad.SelectForFBReport(Day(0), Day(1), QString(), QString(), QStringLiteral("1) OR (1=1"), QString()), EConvertError);
}

// --- the ware plan

class TArrangementWarePlanTest : public TArrangementPlanSelectsTest {
protected:
    void SetUp() override
    {
        TArrangementPlanSelectsTest::SetUp();
        AddCase();
        // L1 served by the restaurant, L2 by the restaurant and the reception, L3 (wine, of
        // another group) by none; L4 after the stay.
        FRestaurant = Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments WHERE Name = 'Restaurant'"));
        FReception = Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments WHERE Name = 'Reception'"));
        ASSERT_GT(FRestaurant, 0);
        ASSERT_GT(FReception, 0);
        for (const auto& [line, department] : {std::pair{L1, FRestaurant}, std::pair{L2, FRestaurant}, std::pair{L2, FReception}})
            Insert(QStringLiteral("ArrangementLineDepartmentXTab"),
                   {{QStringLiteral("FK_ArrangementLineNumber"), line}, {QStringLiteral("FK_DepartmentNumber"), department}});
        Execute(QStringLiteral("UPDATE ArrangementLines SET WareNumber = 12 WHERE ArrangementLineNumber = %1").arg(L3));
        Line(L4, Date8(6), "09:00", QStringLiteral("10:00"));
        Insert(QStringLiteral("ArrangementLineDepartmentXTab"),
               {{QStringLiteral("FK_ArrangementLineNumber"), L4}, {QStringLiteral("FK_DepartmentNumber"), FRestaurant}});
    }

    struct TPlan {
        QString Types, Hotels = QStringLiteral("1"), Departments, Groups, Wares;
        bool UseTime = false;
        TDateTime FromTime, ToTime;
        QString Statuses;
        bool WithoutDepartment = false, ByDepartment = false, Once = false, ExcludeLinks = false;
        TReservationTypeSet Types2;
        TWarePlanSearchType Search = TWarePlanSearchType::wpstUnknown;
        QString References;
        int FromDay = 0, ToDay = 6;
    };
    static void Prepare(TArrangementLineFX& AFX, const TPlan& P)
    {
        AFX.SelectForWarePlan(P.Types, P.Hotels, P.Departments, P.Groups, P.Wares, P.FromTime, P.ToTime, P.Statuses, P.UseTime, P.WithoutDepartment,
                              P.ByDepartment, P.Types2, Day(P.FromDay), Day(P.ToDay), true, P.ExcludeLinks, P.Once, P.Search, P.References);
    }
    static TDateTime Clock(int AHour, int AMinute = 0) { return TDateTime((AHour * 60 + AMinute) / 1440.0); }
    // The case's lines among the rows, one for each row, sorted.
    static QString CaseRows(TArrangementLineFX& AFX)
    {
        QStringList lines;
        for (const QString& line : Column(AFX, "ArrangementLineNumber").split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (line.toInt() > L0)
                lines << QString::number(line.toInt() - L0);
        return lines.join(QLatin1Char(','));
    }

    static constexpr int L4 = L0 + 4;
    int FRestaurant = 0, FReception = 0;
};

TEST_F(TArrangementWarePlanTest, TheWarePlanKeepsToItsListsTimesAndDepartments)
{
    TScopedFormatSettings twelveHours;
    FormatSettings().ShortTimeFormat = QStringLiteral("h:nn AMPM");
    const int main = CaseReference + 9;
    Insert(QStringLiteral("ReservationReservationXtab"),
           {{QStringLiteral("FK_ReferenceNumber"), main}, {QStringLiteral("FK_ReferenceNumberSub"), CaseReference}});
    const auto plan = [](std::function<void(TPlan&)> AChange) {
        TPlan p;
        AChange(p);
        return p;
    };
    const struct {
        const char* What;
        TPlan Plan;
        const char* Lines;
    } cases[] = {
        {"lines with a department, in the stay", plan([](TPlan&) {}), "1,2"},
        {"lines without department too", plan([](TPlan& P) { P.WithoutDepartment = true; }), "1,2,3"},
        {"ware 12 left out", plan([](TPlan& P) { P.WithoutDepartment = true; P.Wares = QStringLiteral("12"); }), "1,2"},
        {"group 3 kept", plan([](TPlan& P) { P.WithoutDepartment = true; P.Groups = QStringLiteral("3"); }), "1,2"},
        {"the reception's", plan([this](TPlan& P) { P.Departments = QString::number(FReception); }), "2"},
        {"the reception's and lines without", plan([this](TPlan& P) { P.Departments = QString::number(FReception); P.WithoutDepartment = true; }),
         "2,3"},
        {"a row per department", plan([](TPlan& P) { P.ByDepartment = true; }), "1,2,2"},
        {"once per line", plan([](TPlan& P) { P.ByDepartment = true; P.Once = true; P.WithoutDepartment = true; }), "1,2,3"},
        {"14:00 to 16:00", plan([](TPlan& P) { P.UseTime = true; P.FromTime = Clock(14); P.ToTime = Clock(16); P.WithoutDepartment = true; }), "1,2"},
        {"to 00:00 is to the day's end",
         plan([](TPlan& P) { P.UseTime = true; P.FromTime = Clock(16, 30); P.ToTime = Clock(0); P.WithoutDepartment = true; }), "1,2,3"},
        {"another status", plan([](TPlan& P) { P.Statuses = QStringLiteral("4"); }), ""},
        {"single reservations", plan([](TPlan& P) { P.Types2 = TReservationTypeSet{TReservationType::rtSingle}; }), "1,2"},
        {"group reservations", plan([](TPlan& P) { P.Types2 = TReservationTypeSet{TReservationType::rtGroup}; }), ""},
        {"every hotel", plan([](TPlan& P) { P.Hotels = QStringLiteral("-4"); }), "1,2"},
        {"another hotel", plan([](TPlan& P) { P.Hotels = QStringLiteral("2"); }), ""},
        {"the reservation searched",
         plan([](TPlan& P) { P.Search = TWarePlanSearchType::wpstRef; P.References = QString::number(CaseReference); }), "1,2"},
        {"another searched",
         plan([](TPlan& P) { P.Search = TWarePlanSearchType::wpstRef; P.References = QString::number(CaseReference + 1); }), ""},
        {"the subs of the main searched",
         plan([main](TPlan& P) { P.Search = TWarePlanSearchType::wpstMainCourseRef; P.References = QString::number(main); }), "1,2"},
        {"wares without link group", plan([](TPlan& P) { P.ExcludeLinks = true; }), "1,2"},
        {"the ware's type", plan([](TPlan& P) { P.Types = QStringLiteral("0"); }), "1,2"},
        {"another type", plan([](TPlan& P) { P.Types = QStringLiteral("20"); }), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TArrangementLineFX fx;
        Prepare(fx, c.Plan);
        EXPECT_EQ(CaseRows(fx), QString::fromLatin1(c.Lines));
    }
    // Group 3 only, over the demo's lines too; the first department of a line by sort number.
    TArrangementLineFX groups;
    Prepare(groups, plan([](TPlan& P) { P.Groups = QStringLiteral("3"); P.FromDay = -30; P.ToDay = 30; }));
    const QStringList groupsOf = Column(groups, "WareGroupNumber").split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_FALSE(groupsOf.isEmpty());
    for (const QString& group : groupsOf)
        EXPECT_EQ(group, QStringLiteral("3"));
    TArrangementLineFX once;
    Prepare(once, plan([](TPlan& P) { P.ByDepartment = true; P.Once = true; P.References = QString::number(CaseReference);
                                      P.Search = TWarePlanSearchType::wpstRef; }));
    const int first = Count(QStringLiteral("SELECT PK_Department FROM Departments WHERE PK_Department IN (%1, %2) ORDER BY SortNumber, PK_Department")
                                .arg(FRestaurant)
                                .arg(FReception));
    // The line without department comes too, with none.
    QStringList firsts{QString(), QString::number(FRestaurant), QString::number(first)};
    firsts.sort();
    EXPECT_EQ(Column(once, "FK_DepartmentNumber"), firsts.join(QLatin1Char(',')));
    for (const char* bad : {"1) OR (1=1", "12;", "twelve"}) {
        TArrangementLineFX fx;
        EXPECT_THROW(Prepare(fx, plan([bad](TPlan& P) { P.Wares = QString::fromLatin1(bad); })), EConvertError) << bad;
        EXPECT_THROW(Prepare(fx, plan([bad](TPlan& P) { P.Departments = QString::fromLatin1(bad); })), EConvertError) << bad;
    }
}

TEST_F(TArrangementWarePlanTest, TheWarePlanOfTheDemoEqualsAPlainSelect)
{
    for (const auto& p : Periods) {
        SCOPED_TRACE(p.Name);
        // Each line once: of a row of the hotel, with a ware and a department, in its stay.
        const int expected = Count(QStringLiteral(
            "SELECT COUNT(DISTINCT al.ArrangementLineNumber) FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = "
            "al.ArrangementLineNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber JOIN "
            "ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber AND m.HotelNumber = 1 JOIN Ware w ON w.WareNumber = al.WareNumber JOIN "
            "Waregroups g ON g.WareGroupNumber = w.WareGroupNumber WHERE al.Date BETWEEN '%1' AND '%2' AND EXISTS (SELECT 1 FROM "
            "ArrangementLineDepartmentXTab d WHERE d.FK_ArrangementLineNumber = al.ArrangementLineNumber) AND al.Date >= (SELECT MIN(s.ArrivalDate) "
            "FROM Reservations s WHERE s.ReferenceNumber = x.ReferenceNumber AND s.Status < 7) AND al.Date <= (SELECT MAX(s.DepartureDate) FROM "
            "Reservations s WHERE s.ReferenceNumber = x.ReferenceNumber AND s.Status < 7)")
                                       .arg(Date8(p.From), Date8(p.To)));
        EXPECT_GT(expected, 0);
        TArrangementLineFX fx;
        TPlan plan;
        plan.FromDay = p.From;
        plan.ToDay = p.To;
        Prepare(fx, plan);
        EXPECT_EQ(Rows(fx), expected);
    }
}

// --- room service

class TRoomServiceTest : public TArrangementPlanSelectsTest {
protected:
    static QString Order(const char* ASort) { return QStringLiteral("ORDER BY  ArrangementLines.[Date],  %1").arg(QLatin1String(ASort)); }
    static void Prepare(TArrangementLineFX& AFX, int AFrom, int ATo, TArrangementStatus AKind, TDateStatus ADates = TDateStatus::dsBoth,
                        const QString& AOrder = Order("GuestName"), bool AWithoutRoom = false)
    {
        AFX.SelectForRoomService(QStringLiteral("1"), Day(AFrom), Day(ATo), QString(), QString(), QString(), TReservationTypeSet(), AKind,
                                 AWithoutRoom, ADates, AOrder, false, false, false, true);
    }
    // The rows of the demo's room service as a plain select counts them: a row per line and
    // guest row, under the room of one room line (a packet line's own, an extra's the guest
    // row's first), not under every room line of the booking.
    int Plain(const QString& ACondition) const
    {
        return Count(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT DISTINCT al.ArrangementLineNumber, r.ReferenceNumber, r.GuestNumber, rm.RoomNumber FROM ArrangementLines al "
            "JOIN Ware w ON w.WareNumber = al.WareNumber AND w.MarkAsDeleted IS NULL JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber AND "
            "g.MarkAsDeleted = '0' JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber JOIN Reservations r ON "
            "r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber AND r.Status NOT IN (7, 8) JOIN ReservationMain m ON "
            "m.ReferenceNumber = r.ReferenceNumber AND m.HotelNumber = 1 JOIN ReservationRoomLineXTab lx ON lx.ReferenceNumber = r.ReferenceNumber "
            "AND lx.GuestNumber = r.GuestNumber AND lx.LineNumber = COALESCE((SELECT MIN(arx.LineNumber) FROM ArrangementRoomXtab arx WHERE "
            "arx.ArrangementLineNumber = al.ArrangementLineNumber), (SELECT MIN(own.LineNumber) FROM ReservationRoomLineXTab own WHERE "
            "own.ReferenceNumber = r.ReferenceNumber AND own.GuestNumber = r.GuestNumber)) "
            "JOIN ReservationRoomLine rl ON rl.LineNumber = lx.LineNumber JOIN Rooms rm ON rm.RoomNumber = "
            "rl.RoomNumber AND rm.Number > 0 WHERE EXISTS (SELECT 1 FROM ArrangementLineDepartmentXTab d WHERE d.FK_ArrangementLineNumber = "
            "al.ArrangementLineNumber) AND EXISTS (SELECT 1 FROM ReservationAddressXTab a WHERE a.ReferenceNumber = r.ReferenceNumber AND "
            "a.GuestNumber = r.GuestNumber AND a.AddressTypeNumber = 1) AND %1) t")
                         .arg(ACondition));
    }
    static QString Dated(int AFrom, int ATo) { return QStringLiteral("al.Date BETWEEN '%1' AND '%2'").arg(Date8(AFrom), Date8(ATo)); }
};

TEST_F(TRoomServiceTest, TheRoomServiceRowsOfTheDemoEqualPlainSelects)
{
    const QString extra = QStringLiteral("NOT EXISTS (SELECT 1 FROM ArrangementRoomXtab p WHERE p.ArrangementLineNumber = al.ArrangementLineNumber)");
    for (const auto& p : Periods) {
        SCOPED_TRACE(p.Name);
        const QString dated = Dated(p.From, p.To);
        const struct {
            const char* What;
            TArrangementStatus Kind;
            TDateStatus Dates;
            QString Condition;
        } cases[] = {
            {"both kinds", TArrangementStatus::asBoth, TDateStatus::dsBoth, dated},
            {"extras", TArrangementStatus::asOnlyExtra, TDateStatus::dsBoth, dated + QStringLiteral(" AND ") + extra},
            {"packet lines", TArrangementStatus::asOnlyPacket, TDateStatus::dsBoth, dated + QStringLiteral(" AND NOT ") + extra},
            {"on the arrival day", TArrangementStatus::asBoth, TDateStatus::dsOnlyArrival, dated + QStringLiteral(" AND al.Date = r.ArrivalDate")},
            {"on the departure day", TArrangementStatus::asBoth, TDateStatus::dsOnlyDeparture,
             dated + QStringLiteral(" AND al.Date = r.DepartureDate")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.What);
            TArrangementLineFX fx;
            Prepare(fx, p.From, p.To, c.Kind, c.Dates);
            EXPECT_EQ(Rows(fx), Plain(c.Condition));
        }
        EXPECT_GT(Plain(dated), 0);
    }
    // No kind bounds no date: every date of the reservations.
    TArrangementLineFX all;
    Prepare(all, 0, 0, TArrangementStatus::asNoArr);
    EXPECT_EQ(Rows(all), Plain(QStringLiteral("1 = 1")));
    const QStringList dates = Column(all, "Dato").split(QLatin1Char(','));
    EXPECT_LT(dates.first(), Date8(-10));
    EXPECT_GT(dates.last(), Date8(10));
    // Without a room the guest rows without one come too.
    TArrangementLineFX withoutRoom;
    Prepare(withoutRoom, 0, 0, TArrangementStatus::asBoth, TDateStatus::dsBoth, Order("RoomNumberSort"), true);
    TArrangementLineFX withRoom;
    Prepare(withRoom, 0, 0, TArrangementStatus::asBoth, TDateStatus::dsBoth, Order("RoomNumberSort"));
    EXPECT_GE(Rows(withoutRoom), Rows(withRoom));
}

TEST_F(TRoomServiceTest, TheRowsCarryTheirGuestAndHotelAndFollowTheWindowsOrder)
{
    TArrangementLineFX fx;
    Prepare(fx, -1, 1, TArrangementStatus::asBoth, TDateStatus::dsBoth, QStringLiteral("ORDER BY ArrangementLines.[Date], HotelName, RoomNumberSort"));
    fx.Open();
    ASSERT_FALSE(fx.IsEmpty());
    const QString hotel = Values(QStringLiteral("SELECT LastName FROM Customer WHERE CustomerTypeNumber = 7 AND HotelNumber = 1 AND ISNULL(MarkAsDeleted, 0) = 0"));
    QString lastKey;
    for (fx.First(); !fx.Eof(); fx.Next()) {
        EXPECT_EQ(fx.FieldByName(QStringLiteral("HotelName"))->AsString(), hotel);
        EXPECT_FALSE(fx.FieldByName(QStringLiteral("GuestName"))->AsString().trimmed().isEmpty());
        const QString key = fx.FieldByName(QStringLiteral("Dato"))->AsString() +
                            QStringLiteral("%1").arg(fx.FieldByName(QStringLiteral("RoomNumberSort"))->AsInteger(), 6, 10, QLatin1Char('0'));
        EXPECT_LE(lastKey, key);
        lastKey = key;
        // A guest row's pieces are its share of the line.
        if (fx.FieldByName(QStringLiteral("GuestNumber"))->AsInteger() > 0)
            EXPECT_EQ(fx.FieldByName(QStringLiteral("Pieces"))->AsInteger(),
                      Count(QStringLiteral("SELECT DBO.GetArrPax(%1, %2, %3, 0)")
                                .arg(fx.FieldByName(QStringLiteral("ArrangementLineNumber"))->AsInteger())
                                .arg(fx.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger())
                                .arg(fx.FieldByName(QStringLiteral("GuestNumber"))->AsInteger())));
    }
    fx.Close();
    // Beds are the rooms with a parent room: only beds and only rooms share the rows. The
    // first room of a guest with room service becomes a bed of the last room.
    const int bed = Count(QStringLiteral("SELECT MIN(rl.RoomNumber) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab lx ON lx.LineNumber = "
                                         "rl.LineNumber JOIN ArrangementReservationsXtab x ON x.ReferenceNumber = lx.ReferenceNumber AND "
                                         "x.GuestNumber = lx.GuestNumber WHERE rl.RoomNumber > 0"));
    const int parent = Count(QStringLiteral("SELECT MAX(RoomNumber) FROM Rooms WHERE RoomNumber <> %1").arg(bed));
    Execute(QStringLiteral("UPDATE Rooms SET ParentRoomNumber = %1 WHERE RoomNumber = %2").arg(parent).arg(bed));
    const auto rooms = [](bool ABeds, bool ARooms) {
        TArrangementLineFX f;
        f.SelectForRoomService(QStringLiteral("1"), Day(-30), Day(30), QString(), QString(), QString(), TReservationTypeSet(), TArrangementStatus::asBoth,
                               false, TDateStatus::dsBoth, Order("RoomNumberSort"), false, ABeds, ARooms, true);
        return Column(f, "SubRoomNumber").split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    const QStringList beds = rooms(true, false), whole = rooms(false, true);
    ASSERT_FALSE(beds.isEmpty());
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_EQ(beds.count(Values(QStringLiteral("SELECT Number FROM Rooms WHERE RoomNumber = %1").arg(bed))), beds.size());
    EXPECT_EQ(whole.count(QStringLiteral("-1")), whole.size());
    EXPECT_EQ(beds.size() + whole.size(), rooms(false, false).size());
    // The window's orders are taken, nothing else.
    for (const char* order : {"ORDER BY  GuestName", "ORDER BY  HotelName,  [Time]", "ORDER BY  ArrangementLines.[Date],  RESERVATIONS.ReferenceNumber",
                              "ORDER BY  WareGroups.SortNumber, Ware.SortNumber"})
        EXPECT_TRUE(TArrangementLineFX::IsRoomServiceOrderBy(QString::fromLatin1(order))) << order;
    for (const char* order : {"ORDER BY GuestName; DELETE FROM Ware", "ORDER BY Rooms.Name", "GuestName", "ORDER BY GuestName, (SELECT 1)", ""}) {
        TArrangementLineFX bad;
        EXPECT_THROW(Prepare(bad, 0, 0, TArrangementStatus::asBoth, TDateStatus::dsBoth, QString::fromLatin1(order)), EConvertError) << order;
    }
    TArrangementLineFX badList;
    EXPECT_THROW(badList.SelectForRoomService(QStringLiteral("1) OR (1=1"), Day(0), Day(0), QString(), QString(), QString(), TReservationTypeSet(),
                                              TArrangementStatus::asBoth, false, TDateStatus::dsBoth, Order("GuestName"), false, false, false, false),
                 EConvertError);
}

// --- link-group times and the ware statistics

TEST_F(TArrangementPlanSelectsTest, TheLinkGroupTimesCoverEveryGuestOfTheReservations)
{
    // The reservations with a dinner buffet on guest rows on a day, and their meal times.
    const QString day = Values(QStringLiteral("SELECT MIN(al.Date) FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON "
                                              "x.ArrangementLineNumber = al.ArrangementLineNumber JOIN Ware w ON w.WareNumber = al.WareNumber "
                                              "WHERE w.WareLinkNumber = 2 AND x.GuestNumber > 0"));
    ASSERT_NE(day, QStringLiteral("null"));
    const QString references = Values(QStringLiteral("SELECT DISTINCT x.ReferenceNumber FROM ArrangementReservationsXtab x JOIN ArrangementLines al ON "
                                                     "al.ArrangementLineNumber = x.ArrangementLineNumber WHERE al.Date = '%1' ORDER BY 1")
                                          .arg(day));
    const QString plain = QStringLiteral("SELECT w.WareLinkNumber || '/' || MIN(al.Time) || '/' || ISNULL(MAX(al.DepartureTime), '') FROM ArrangementLines al "
                                         "JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber JOIN Ware w ON "
                                         "w.WareNumber = al.WareNumber WHERE al.Date = '%1' AND x.ReferenceNumber IN (%2) AND w.WareLinkNumber IN "
                                         "(1, 2, 3, 4)%3 GROUP BY w.WareLinkNumber ORDER BY 1");
    for (const int guest : {-1, 0, 1}) {
        SCOPED_TRACE(guest);
        TArrangementLineFX fx;
        fx.SelectForWareLinkGroupTime(references, guest, DateTimeFromQDate(QDate::fromString(day, QStringLiteral("yyyyMMdd"))), QStringLiteral("1,2,3,4"));
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << fx.FieldByName(QStringLiteral("WareLinkNumber"))->AsString() + QLatin1Char('/') + fx.FieldByName(QStringLiteral("Time"))->AsString() +
                        QLatin1Char('/') + fx.FieldByName(QStringLiteral("DepartureTime"))->AsString();
        rows.sort();
        EXPECT_EQ(rows.join(QLatin1Char(',')),
                  Values(plain.arg(day, references, guest < 0 ? QString() : QStringLiteral(" AND x.GuestNumber = %1").arg(guest))));
        if (guest == -1)
            EXPECT_FALSE(rows.isEmpty());
    }
}

// Read once for a list of reservations, each reservation's groups' times on each of its days are
// what that day's own select gives for the reservation alone.
TEST_F(TArrangementPlanSelectsTest, TheLinkGroupTimesOfEveryDayAreEachReservationsDaysOwn)
{
    const QString references = Values(QStringLiteral("SELECT DISTINCT TOP 3 x.ReferenceNumber FROM ArrangementReservationsXtab x JOIN ArrangementLines al ON "
                                                     "al.ArrangementLineNumber = x.ArrangementLineNumber JOIN Ware w ON w.WareNumber = al.WareNumber "
                                                     "WHERE w.WareLinkNumber IN (1, 2) ORDER BY 1"));
    ASSERT_EQ(references.count(QLatin1Char(',')), 2) << references.toStdString();
    TArrangementLineFX all;
    all.SelectForWareLinkGroupTimes(references, QStringLiteral("1,2"));
    all.Open();
    std::map<std::pair<QString, QString>, QStringList> read;   // reservation and day: group/time/end
    for (all.First(); !all.Eof(); all.Next())
        read[{all.FieldByName(QStringLiteral("ReferenceNumber"))->AsString(), all.FieldByName(QStringLiteral("Date"))->AsString()}]
            << all.FieldByName(QStringLiteral("WareLinkNumber"))->AsString() + QLatin1Char('/') + all.FieldByName(QStringLiteral("Time"))->AsString() +
                   QLatin1Char('/') + all.FieldByName(QStringLiteral("DepartureTime"))->AsString();
    ASSERT_GE(read.size(), 3u);
    for (auto& [key, rows] : read) {
        SCOPED_TRACE(key.first.toStdString() + " " + key.second.toStdString());
        TArrangementLineFX day;
        day.SelectForWareLinkGroupTime(key.first, -1, DateTimeFromQDate(QDate::fromString(key.second, QStringLiteral("yyyyMMdd"))),
                                       QStringLiteral("1,2"));
        day.Open();
        QStringList own;
        for (day.First(); !day.Eof(); day.Next())
            own << day.FieldByName(QStringLiteral("WareLinkNumber"))->AsString() + QLatin1Char('/') + day.FieldByName(QStringLiteral("Time"))->AsString() +
                       QLatin1Char('/') + day.FieldByName(QStringLiteral("DepartureTime"))->AsString();
        own.sort();
        rows.sort();
        EXPECT_EQ(rows, own);
    }
    // A reference list that is not whole numbers is refused.
    TArrangementLineFX bad;
    EXPECT_THROW(bad.SelectForWareLinkGroupTimes(QStringLiteral("1) OR (1=1"), QStringLiteral("1")), EConvertError);
}

// The ware statistics select asks the database's procedure for the job's hotels and the days
// of the period (the times cut off); the procedure's rows are checked below.
TEST_F(TArrangementPlanSelectsTest, TheWareStatisticsSelectAsksForTheHotelsAndTheDaysOfThePeriod)
{
    RegisterRecordingProcedure(QStringLiteral("WareStatReport"), 3);
    const QString day = QStringLiteral("timestamp %1 00:00");
    for (const QString& hotels : {QStringLiteral("-4"), QStringLiteral("2,3"), QString()}) {
        SCOPED_TRACE(hotels.toStdString());
        TArrangementLineFX fx;
        fx.SelectForWareStatReport(hotels, At(-3, 15), At(4, 9));
        EXPECT_EQ(fx.SelectSQL().Text().trimmed(),
                  QStringLiteral("/*TArrangementLineFX.SelectForWareStatReport*/EXEC WareStatReport :AHotelNumberCSV, :AFromDate, :AToDate"));
        fx.Open();
        EXPECT_EQ(fx.FieldByName(QStringLiteral("Done"))->AsInteger(), 1);
        EXPECT_EQ(GRecordedArguments,
                  QStringList({QStringLiteral("text '%1'").arg(hotels), day.arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), Day(-3))),
                               day.arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), Day(4)))}));
    }
}

// The ware statistics of a job's export: per hotel, date and ware the lines, pieces and
// amounts of the live reservations' lines dated in the period, each line once, for a past,
// the current and a coming period, against plain SQL.
TEST_F(TArrangementPlanSelectsTest, TheWareStatisticsSumEachWaresLinesPerDateOfThePeriod)
{
    const auto report = [this](const QString& AHotels, int AFrom, int ATo) {
        const TDbResultSet rs = Query(QStringLiteral("EXEC WareStatReport :H, :F, :T"),
                                      {{QStringLiteral("H"), AHotels}, {QStringLiteral("F"), At(AFrom, 15)}, {QStringLiteral("T"), At(ATo, 9)}});
        QStringList rows;
        for (int r = 0; r < rs.RowCount(); ++r) {
            const TDateTime date = rs.Value(r, QStringLiteral("Date")).AsDateTime();
            // A day of the period, at midnight.
            EXPECT_EQ(double(date), double(DateOf(date)));
            rows << QStringList{rs.Value(r, QStringLiteral("HotelNumber")).AsString(), ReservationSQL::Date8(date),
                                rs.Value(r, QStringLiteral("WareNumber")).AsString(), rs.Value(r, QStringLiteral("WareName")).AsString(),
                                rs.Value(r, QStringLiteral("WareGroupNumber")).AsString(), rs.Value(r, QStringLiteral("Lines")).AsString(),
                                rs.Value(r, QStringLiteral("Pieces")).AsString(),
                                QString::number(rs.Value(r, QStringLiteral("TotalPrice")).AsFloat(), 'f', 2)}
                        .join(u'|');
        }
        rows.sort();
        return rows;
    };
    const auto plain = [this](const QString& AHotelCondition, int AFrom, int ATo) {
        QStringList rows;
        for (const auto& row : Query(QStringLiteral(
                                         "SELECT l.HotelNumber, l.Date, l.WareNumber, w.WareName, w.WareGroupNumber, COUNT(*), SUM(ISNULL(l.Pieces, 0)), "
                                         "SUM(ISNULL(l.TotalPrice, 0)) "
                                         "FROM (SELECT DISTINCT m.HotelNumber, al.ArrangementLineNumber, al.Date, al.WareNumber, al.Pieces, al.TotalPrice "
                                         "FROM ArrangementLines al JOIN ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                         "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                                         "JOIN ReservationMain m ON m.ReferenceNumber = x.ReferenceNumber "
                                         "WHERE r.Status NOT IN (7, 8) AND al.Date BETWEEN '%1' AND '%2' AND al.WareNumber > 0 %3) l "
                                         "JOIN Ware w ON w.WareNumber = l.WareNumber GROUP BY l.HotelNumber, l.Date, l.WareNumber, w.WareName, "
                                         "w.WareGroupNumber")
                                         .arg(Date8(AFrom), Date8(ATo), AHotelCondition))
                                   .Rows)
            rows << QStringList{row.at(0).AsString(), row.at(1).AsString().trimmed(), row.at(2).AsString(), row.at(3).AsString(),
                                row.at(4).AsString(), row.at(5).AsString(), row.at(6).AsString(), QString::number(row.at(7).AsFloat(), 'f', 2)}
                        .join(u'|');
        rows.sort();
        return rows;
    };
    for (const auto& [from, to] : {std::pair{-30, -8}, std::pair{-3, 4}, std::pair{5, 40}}) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(from).arg(to).toStdString());
        const QStringList all = report(QStringLiteral("-4"), from, to);
        EXPECT_FALSE(all.isEmpty());
        EXPECT_EQ(all, plain(QString(), from, to));
        // A ware on several dates of the period gives a row per date.
        QSet<QString> wares;
        for (const QString& row : all)
            wares.insert(row.section(u'|', 2, 2));
        EXPECT_LT(wares.size(), all.size());
        EXPECT_EQ(report(QString(), from, to), all);
        EXPECT_EQ(report(QStringLiteral("1"), from, to), plain(QStringLiteral("AND m.HotelNumber = 1"), from, to));
        EXPECT_EQ(report(QStringLiteral("2,3"), from, to), plain(QStringLiteral("AND m.HotelNumber IN (2, 3)"), from, to));
    }
    // A period that ends before it starts holds no day.
    EXPECT_TRUE(report(QStringLiteral("1"), 4, 3).isEmpty());
    EXPECT_THROW(report(QStringLiteral("1) OR (1=1"), 0, 1), Exception);
}

TEST_F(TArrangementPlanSelectsTest, AHotelListOfMinusFourLikeAnEmptyOneIsEveryHotel)
{
    const QString everyHotel = Values(QStringLiteral("SELECT HotelNumber FROM ReservationMain WHERE HotelNumber > 0 GROUP BY HotelNumber"));
    const auto fb = [](const QString& AHotels) {
        TArrangementLineFX f;
        f.SelectForFBReport(Day(-30), Day(30), AHotels, QString(), QString(), QString());
        return Rows(f);
    };
    const auto roomService = [](const QString& AHotels) {
        TArrangementLineFX f;
        f.SelectForRoomService(AHotels, Day(-30), Day(30), QString(), QString(), QString(), TReservationTypeSet(), TArrangementStatus::asBoth,
                               true, TDateStatus::dsBoth, QStringLiteral("ORDER BY  GuestName"), false, false, false, false);
        return Rows(f);
    };
    for (const auto& [name, rows] : {std::pair{"food and beverage", std::function<int(const QString&)>(fb)},
                                     std::pair{"room service", std::function<int(const QString&)>(roomService)}}) {
        SCOPED_TRACE(name);
        const int all = rows(everyHotel);
        EXPECT_GT(all, 0);
        EXPECT_EQ(rows(QStringLiteral("999")), 0);
        EXPECT_EQ(rows(QStringLiteral("-4")), all);
        EXPECT_EQ(rows(QString()), all);
    }
}

}   // namespace
