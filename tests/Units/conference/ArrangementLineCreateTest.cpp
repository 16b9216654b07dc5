// The arrangement lines the engine makes one by one: extras with the ware's default times,
// extras of a period, a ware on a hall or a staff resource, the extras of a product's
// recurring rules, a copy of an extra, and a line written from its values with its
// departments, each with the links it needs and no more.
#include "tests/Units/conference/ArrangementWorkTestSupport.h"

namespace {

using X = TArrangementUtilsMX;

class TArrangementLineCreateTest : public TArrangementWorkTest {
protected:
    // The demo hotel's auto-charge department, by a plain select.
    int AutoChargeDepartment() const
    {
        return Count(QStringLiteral("SELECT MIN(PK_Department) FROM Departments WHERE HotelNumber = %1 AND Autocharge = 1").arg(DemoHotel));
    }
    QString OwnDepartments() const { return QStringLiteral("%1,%2").arg(ServiceS).arg(ServiceT); }
    QString AllDepartments() const { return QStringLiteral("%1,%2,%3").arg(ServiceS).arg(ServiceT).arg(ForeignService); }
};

TEST_F(TArrangementLineCreateTest, AnExtraTakesTheWaresDefaultTimesWhereItsOwnAreMissing)
{
    ASSERT_GT(AutoChargeDepartment(), 0);
    const struct {
        const char* Case;
        int Ware;
        TDateTime Start, End;
        int Department;
        const char* Expected;   // time-departure
        int ExpectedDepartment;
    } cases[] = {
        {"the ware's 08:00 and 90 minutes", TimedWare, At(1, 0), TDateTime(), -1, "08:00-09:30", AutoChargeDepartment()},
        {"an own end time stays", TimedWare, At(1, 14), At(1, 14, 20), 0, "14:00-14:20", AutoChargeDepartment()},
        {"an own start with the default minutes", TimedWare, At(1, 14), TDateTime(), ServiceT, "14:00-15:30", ServiceT},
        {"no defaults: midnight without end", PlainWare, At(1, 0), TDateTime(), -1, "00:00-", AutoChargeDepartment()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        X::CreateArrangementExtra(Tx(), Reference, 2, DemoHotel, 3, c.Ware, QStringLiteral("Case extra"), QStringLiteral("A note"), c.Start,
                                  c.End, Currency(25), c.Department);
        Commit();
        const int line = NewestLine();
        EXPECT_EQ(Values(QStringLiteral("SELECT Date || ' ' || Time || '-' || ISNULL(DepartureTime, '') || ' ' || WareNumber || ' ' || "
                                        "Pieces || ' ' || WareText || ' ' || Note || ' ' || Price FROM ArrangementLines "
                                        "WHERE ArrangementLineNumber = %1")
                             .arg(line)),
                  QStringLiteral("%1 %2 %3 3 Case extra A note 25").arg(Day8(1), QLatin1String(c.Expected)).arg(c.Ware));
        EXPECT_EQ(Column(line, "FK_ExDepartment"), QString::number(c.ExpectedDepartment));
        EXPECT_EQ(LinksOf(line), QStringLiteral("%1/2/1").arg(Reference));
        // The ware's service departments of the given hotel only.
        EXPECT_EQ(DepartmentsOf(line), c.Ware == TimedWare || c.Ware == PlainWare ? OwnDepartments() : QString());
    }
}

TEST_F(TArrangementLineCreateTest, APeriodGivesOneExtraADayAtTheStartsTime)
{
    X::CreateArrangementExtrasForPeriod(Tx(), Reference, 1, DemoHotel, 2, PlainWare, QStringLiteral("Flowers"), QString(), At(0, 10), At(2, 0),
                                        Currency(40));
    Commit();
    EXPECT_EQ(LinesOf(), QStringLiteral("%1 10:00- %4 2,%2 10:00- %4 2,%3 10:00- %4 2").arg(Day8(0), Day8(1), Day8(2)).arg(PlainWare));
    // The ware's default minutes give each day its end.
    X::CreateArrangementExtrasForPeriod(Tx(), Reference, 1, DemoHotel, 1, TimedWare, QStringLiteral("Coffee"), QString(), At(4, 10),
                                        At(5, 18), Currency(50));
    Commit();
    EXPECT_EQ(Values(QStringLiteral("SELECT al.Date || ' ' || al.Time || '-' || al.DepartureTime FROM ArrangementLines al JOIN "
                                    "ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                    "WHERE x.ReferenceNumber = %1 AND al.WareNumber = %2 ORDER BY 1")
                         .arg(Reference)
                         .arg(TimedWare)),
              QStringLiteral("%1 10:00-11:30,%2 10:00-11:30").arg(Day8(4), Day8(5)));
    // No end, or an end before the start: nothing.
    const QString before = LinesOf();
    X::CreateArrangementExtrasForPeriod(Tx(), Reference, 1, DemoHotel, 1, PlainWare, QString(), QString(), At(0, 10), TDateTime(), Currency());
    X::CreateArrangementExtrasForPeriod(Tx(), Reference, 1, DemoHotel, 1, PlainWare, QString(), QString(), At(2, 10), At(1, 10), Currency());
    Commit();
    EXPECT_EQ(LinesOf(), before);
}

TEST_F(TArrangementLineCreateTest, AWareOnAHallOrAStaffResourceGetsItsLinks)
{
    const struct {
        const char* Case;
        int Hall, HallLine;
        bool Synchronise, Mpms;
        const char *HallNumber, *StaffNumber, *HallLineColumn;
        bool HallLink;
    } cases[] = {
        {"a staff resource", StaffResource, 0, false, false, "null", "9711", "null", false},
        {"a hall with its hall line in step", OwnHall, PlenumLine, true, false, "9712", "null", "990041", true},
        {"a hall line not in step is linked only", OwnHall, PlenumLine, false, true, "9712", "null", "null", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetSetting(TSetting::hsCentralBookingType, c.Mpms ? QString::number(int(TCentralOfficeType::cotMPMS)) : QStringLiteral("0"));
        X::CreateNewArrangementLine(Tx(), At(1, 9), At(1, 10, 30), 4, c.Hall, RuleWare, Reference, 0, ServiceT, c.HallLine, c.Synchronise);
        Commit();
        const int line = NewestLine();
        EXPECT_EQ(Values(QStringLiteral("SELECT Date || ' ' || Time || '-' || DepartureTime || ' ' || Pieces || ' ' || WareText || ' ' || "
                                        "Price || ' ' || FK_ExDepartment || ' ' || WareHasRule FROM ArrangementLines "
                                        "WHERE ArrangementLineNumber = %1")
                             .arg(line)),
                  QStringLiteral("%1 09:00-10:30 4 Case guided tour 200 %2 1").arg(Day8(1)).arg(ServiceT));
        EXPECT_EQ(Column(line, "HallNumber"), QLatin1String(c.HallNumber));
        EXPECT_EQ(Column(line, "FK_HallNumber"), QLatin1String(c.StaffNumber));
        EXPECT_EQ(Column(line, "FK_HallLineNumber"), QLatin1String(c.HallLineColumn));
        EXPECT_EQ(LinksOf(line), QStringLiteral("%1/0/1").arg(Reference));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ArrangementReservationConferenceLineXtab WHERE ArrangementLineNumber = %1 "
                                       "AND ReservationConfLineNumber = %2")
                            .arg(line)
                            .arg(PlenumLine)),
                  c.HallLink ? 1 : 0);
        // Every hotel's service departments, the reservation's hotel's only where each hotel
        // keeps its own.
        EXPECT_EQ(DepartmentsOf(line), c.Mpms ? OwnDepartments() : AllDepartments());
    }
}

TEST_F(TArrangementLineCreateTest, AProductsRuleExtrasAreTheOccurrencesOfItsPatternsInTheStay)
{
    const TDateTime arrival = At(0, 15), departure = At(3, 11);
    // The occurrences a plain select finds: live, starting in the stay, of a pattern of a
    // ware of the product; priced by the pattern's rule, else by the ware.
    const QString occurrences = QStringLiteral(
        "SELECT s.StartDateTime, ISNULL(CAST(r.RuleValue AS DECIMAL(18, 4)), w.Price) FROM RecurringPatternSpecified s "
        "JOIN RecurringPatternWareXTab p ON p.FK_RecurringPatternId = s.FK_RecurringPatternId "
        "JOIN ProductWareXtab x ON x.WareNumber = p.FK_WareNumber JOIN Ware w ON w.WareNumber = p.FK_WareNumber "
        "LEFT JOIN RecurringRule r ON r.FK_RecurringPatternId = p.FK_RecurringPatternId AND r.RuleType = %1 "
        "WHERE x.ProductNumber = :P AND ISNULL(s.Deleted, 0) = 0 AND s.StartDateTime >= :A AND s.StartDateTime < :D")
                                    .arg(int(TRecurringRule::rtPricePerTime));
    const TDbParams params{{QStringLiteral("P"), RuleProduct}, {QStringLiteral("A"), TDbValue(arrival)}, {QStringLiteral("D"), TDbValue(departure)}};
    const TDbResultSet expected = Query(occurrences, params);
    // The tour's second morning is deleted and its first lies before the arrival; the coffee
    // on the second afternoon.
    ASSERT_EQ(expected.RowCount(), 3);
    Currency sum;
    for (const auto& row : expected.Rows)
        sum = sum + row.at(1).AsCurrency();

    const Currency total = X::AddArrangementExtrasForProductByRule(Tx(), Reference, 1, RuleProduct, arrival, departure);
    Commit();
    EXPECT_EQ(total, sum);
    EXPECT_EQ(total, Currency(2 * RulePrice + 50));
    EXPECT_EQ(Values(QStringLiteral("SELECT al.Date || ' ' || al.Time || ' ' || al.WareNumber || ' ' || al.Pieces || ' ' || al.WareText || ' ' || "
                                    "ISNULL(al.Note, '') || ' ' || al.Price || ' ' || x.PlusProductLineNumber FROM ArrangementLines al JOIN "
                                    "ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                    "WHERE x.ReferenceNumber = %1 AND x.GuestNumber = 1 ORDER BY al.Date, al.Time")
                         .arg(Reference)),
              QStringLiteral("%1 15:30 %4 1 Coffee break Cups for all 50 0,%2 10:00 %5 1 Case guided tour  %6 0,%3 10:00 %5 1 Case guided tour  %6 0")
                  .arg(Day8(1), Day8(2), Day8(3))
                  .arg(TimedWare)
                  .arg(RuleWare)
                  .arg(RulePrice));
    for (const QString& line : Values(QStringLiteral("SELECT ArrangementLineNumber FROM ArrangementReservationsXtab WHERE ReferenceNumber = %1")
                                          .arg(Reference))
                                   .split(u',')) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(DepartmentsOf(line.toInt()), AllDepartments());
    }
    // A product without ruled wares adds nothing.
    EXPECT_EQ(X::AddArrangementExtrasForProductByRule(Tx(), Reference, 1, RuleProduct + 1, arrival, departure), Currency());
}

TEST_F(TArrangementLineCreateTest, OnlyAnExtraIsCopiedAndOnlyToAnotherDay)
{
    const int extra = CaseArrLine, packet = CaseArrLine + 1;
    AddArrLine(extra, Reference, 2,
               {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("Time"), QStringLiteral("15:00")},
                {QStringLiteral("DepartureTime"), QStringLiteral("16:00")}, {QStringLiteral("WareNumber"), PlainWare},
                {QStringLiteral("WareText"), QStringLiteral("Flowers")}, {QStringLiteral("Pieces"), 2},
                {QStringLiteral("Price"), TDbValue(Currency(40))}, {QStringLiteral("PlaceText"), QStringLiteral("Lobby")},
                {QStringLiteral("Note"), QStringLiteral("Red")}, {QStringLiteral("HallNumber"), OwnHall},
                {QStringLiteral("FK_ExDepartment"), ServiceS}, {QStringLiteral("PacketItemNumber"), 0}});
    Execute(QStringLiteral("UPDATE ArrangementReservationsXtab SET PlusProductLineNumber = 3 WHERE ArrangementLineNumber = %1").arg(extra));
    Insert(QStringLiteral("ArrangementLineDepartmentXTab"), {{QStringLiteral("FK_ArrangementLineNumber"), extra}, {QStringLiteral("FK_DepartmentNumber"), ServiceT}});
    AddArrLine(packet, Reference, 2,
               {{QStringLiteral("Date"), Day8(1)}, {QStringLiteral("Time"), QStringLiteral("08:00")}, {QStringLiteral("WareNumber"), PlainWare},
                {QStringLiteral("PacketItemNumber"), 5}});
    const QString before = LinesOf();

    X::CopyArrangementLineToDate(Tx(), packet, At(2, 0));
    X::CopyArrangementLineToDate(Tx(), extra, At(1, 0));
    X::CopyArrangementLineToDate(Tx(), 0, At(2, 0));
    Commit();
    EXPECT_EQ(LinesOf(), before);

    X::CopyArrangementLineToDate(Tx(), extra, At(2, 0));
    Commit();
    const int copy = NewestLine();
    ASSERT_GT(copy, packet);
    const QString columns = QStringLiteral("Time || '-' || DepartureTime || ' ' || WareNumber || ' ' || WareText || ' ' || Pieces || ' ' || "
                                           "Price || ' ' || PlaceText || ' ' || Note || ' ' || HallNumber || ' ' || FK_ExDepartment");
    const QString source = Values(QStringLiteral("SELECT %1 FROM ArrangementLines WHERE ArrangementLineNumber = %2").arg(columns).arg(extra));
    EXPECT_EQ(Values(QStringLiteral("SELECT %1 FROM ArrangementLines WHERE ArrangementLineNumber = %2").arg(columns).arg(copy)), source);
    EXPECT_EQ(Column(copy, "Date"), Day8(2));
    EXPECT_EQ(LinksOf(copy), QStringLiteral("%1/2/3").arg(Reference));
    EXPECT_EQ(DepartmentsOf(copy), QString::number(ServiceT));
}

TEST_F(TArrangementLineCreateTest, AWrittenLineStoresNullsForKeysBelowOneAndKeepsItsDepartmentsInStep)
{
    TArrangementLineParams p;
    p.State = Tx();
    p.ReferenceNumber = Reference;
    p.GuestNumber = 1;
    p.Date = Day8(1);
    p.Time = QStringLiteral("12:00");
    p.DepartureTime = QStringLiteral("13:00");
    p.WareNumber = PlainWare;
    p.WareText = QStringLiteral("Flowers");
    p.Pieces = 1;
    p.Price = 40;
    p.HotelNumber = DemoHotel;
    p.Departments = {QStringLiteral("S"), QStringLiteral("T")};
    X::InsertUpdateArrangementLine(p);
    Commit();
    const int line = p.ArrangementLineNumber;
    ASSERT_GT(line, 0);
    EXPECT_EQ(NewestLine(), line);
    for (const char* column : {"FK_ExDepartment", "HallNumber", "FK_PacketChargeDepartment"})
        EXPECT_EQ(Column(line, column), QStringLiteral("null")) << column;
    EXPECT_EQ(Column(line, "Time") + Column(line, "DepartureTime"), QStringLiteral("12:0013:00"));
    EXPECT_EQ(LinksOf(line), QStringLiteral("%1/1/1").arg(Reference));
    EXPECT_EQ(DepartmentsOf(line), QStringLiteral("%1,%2").arg(ServiceS).arg(ServiceT));

    // The user takes T off: the link goes and its removal is remembered; an update adds no
    // second reservation link.
    p.State = Tx();
    p.Departments = {QStringLiteral("S")};
    p.FK_ExDepartment = ServiceS;
    p.Time = QStringLiteral("12:30");
    X::InsertUpdateArrangementLine(p);
    Commit();
    EXPECT_EQ(p.ArrangementLineNumber, line);
    EXPECT_EQ(Column(line, "Time") + QLatin1Char(' ') + Column(line, "FK_ExDepartment"), QStringLiteral("12:30 %1").arg(ServiceS));
    EXPECT_EQ(LinksOf(line), QStringLiteral("%1/1/1").arg(Reference));
    EXPECT_EQ(DepartmentsOf(line), QString::number(ServiceS));
    const QString removed =
        QStringLiteral("SELECT FK_DepartmentNumber FROM ArrangementLinesDepDeleted WHERE ReferenceNumber = %1 AND LineNumber = %2").arg(Reference).arg(line);
    EXPECT_EQ(Values(removed), QString::number(ServiceT));
    // Put back, it is no longer remembered as removed.
    X::SaveDepartments(Tx(), Reference, 1, line, QStringLiteral("ST"), DemoHotel);
    Commit();
    EXPECT_EQ(DepartmentsOf(line), QStringLiteral("%1,%2").arg(ServiceS).arg(ServiceT));
    EXPECT_EQ(Values(removed), QString());
    // No codes: the links stay as they are.
    X::SaveDepartments(Tx(), Reference, 1, line, QStringLiteral(" "), DemoHotel);
    Commit();
    EXPECT_EQ(DepartmentsOf(line), QStringLiteral("%1,%2").arg(ServiceS).arg(ServiceT));
}

}   // namespace
