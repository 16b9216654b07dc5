// The hall occupancy statistics over the small demo hotel, opened through its catalogue
// action on the offscreen platform: the day table of a past and a coming month against a
// plain select of the hall lines (started hours and rooms per hall and day, split by the
// hotel's weekend days), the counting rules as a table of cases on halls of a type of the
// cases' own, the hall-column limits, count types, points of sale and combined halls, the
// group keys, the refused own days, the customer edit and the stored criteria.
#include "tests/Units/reports/OccupancyHallTestSupport.h"

#include "Units/automation/ReportAutomationTL.h"

namespace {

TEST_F(OccupancyHallReportTest, EachDaysHoursAndReservationsPerHallAreThePlainSelectsForThePastThisAndTheComingMonth)
{
    TOccupancyHallForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Statistics - Occupancy halls"));
    SaveScreenshot(MainPicture(), S("occupancy_hall_window"));
    // The Filters page alone: the hall criteria, resource types and segments.
    form->Criteria()->MenuButtonClick(TUsageType::utFilters);
    SaveScreenshot(MainPicture(), S("occupancy_hall_filters"));
    form->Criteria()->MenuButtonClick(TUsageType::utAll);
    const QString weekend = THotelSetupTX::Setting(TSetting::hsDaysInWeekend, 1);
    const QDate first = QDate(Today().year(), Today().month(), 1);
    int compared = 0, weekendCompared = 0;
    // The past month, this month (today among its days) and the coming one.
    for (const QDate& from : {first.addMonths(-1), first, first.addMonths(1)}) {
        const QDate to = from.addMonths(1).addDays(-1);
        const TExpected expected = Expected(from, to);
        ASSERT_GT(expected.Lines, 0) << from.toString().toStdString();
        for (QRadioButton* mode : {form->rbAllHours, form->rbNumberOfReservations, form->rbRealHour}) {
            SCOPED_TRACE((from.toString(S("yyyy-MM")) + S(" ") + mode->text()).toStdString());
            mode->setChecked(true);
            ASSERT_TRUE(Run(*form, from, to));
            const bool rooms = mode == form->rbNumberOfReservations, real = mode == form->rbRealHour;
            EXPECT_EQ(form->NumberOfDays(), from.daysInMonth());
            EXPECT_EQ(GetEmailInfo()->Subject, S("Halls statistic in hours on %1 to %2").arg(DateToStr(Day(from)), DateToStr(Day(to))));
            EXPECT_EQ(form->NumberOfDaysWeekday() + form->NumberOfDaysWeekend(), from.daysInMonth());
            const QStringList halls = HallColumns(*form);
            ASSERT_FALSE(halls.isEmpty());
            for (const QString& hall : halls)
                for (QDate d = from; d <= to; d = d.addDays(1)) {
                    const auto key = std::make_pair(hall, d);
                    const auto& source = rooms ? expected.Rooms : real ? expected.Minutes : expected.Hours;
                    const double want = (source.count(key) ? source.at(key) : 0) / (real ? 60.0 : 1.0);
                    const bool atWeekend = TTDateTime::IsWeekend(Day(d), weekend);
                    EXPECT_NEAR(DayValue(*form, d, S("NumberOfHours") + hall), want, 1e-6) << hall.toStdString() << " " << d.toString().toStdString();
                    EXPECT_NEAR(DayValue(*form, d, S("NumberOfHoursWeekend") + hall), atWeekend ? want : 0, 1e-6);
                    EXPECT_NEAR(DayValue(*form, d, S("NumberOfHoursWeekday") + hall), atWeekend ? 0 : want, 1e-6);
                    compared += want > 0;
                    weekendCompared += atWeekend && want > 0;
                }
        }
    }
    EXPECT_GT(compared, 10);
    // The demo's weekend parties in both months.
    EXPECT_GE(weekendCompared, 4);
}

TEST_F(OccupancyHallReportTest, TheCountingRulesOfTheModesOnTheDayAndThePeriodTables)
{
    SetSetting(TSetting::hsHallPeriod1Start, S("08:00"));
    SetSetting(TSetting::hsHallPeriod2Start, S("12:00"));
    SetSetting(TSetting::hsHallPeriod3Start, S("17:00"));
    AddCaseHalls(4);
    const QDate day = QDate(2025, 5, 6);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("09:15"), .End = S("10:30")});
    AddCaseLine({.Hall = 1, .From = day, .To = day.addDays(2), .Start = S("20:00"), .End = S("10:00")});
    AddCaseLine({.Hall = 2, .From = day, .To = day, .Start = S("09:00"), .End = QString(), .Rooms = 3});
    AddCaseLine({.Hall = 3, .From = day, .To = day, .Start = S("08:30"), .End = S("13:00")});
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->NumberOfHoursInPeriod(0), 8);
    EXPECT_EQ(form->NumberOfHoursInPeriod(1), 4);
    EXPECT_EQ(form->NumberOfHoursInPeriod(2), 5);
    EXPECT_EQ(form->NumberOfHoursInPeriod(3), 7);
    EXPECT_EQ(TOccupancyHallForm::PeriodTypeTexts()[1], S("08:00 - 12:00"));
    EXPECT_EQ(TOccupancyHallForm::PeriodTypeTexts()[3], S("17:00 - 00:00"));

    enum class M { All, Real, Res };
    const struct {
        const char* Name;
        M Mode;
        bool PerHour;
        bool PeriodTable;   // else the day table
        int Hall;
        int DayOffset;      // day table: the day; period table: the period or hour
        double Value;
    } cases[] = {
        {"9:15-10:30 real", M::Real, false, false, 0, 0, 1.25},
        {"9:15-10:30 started", M::All, false, false, 0, 0, 2},
        {"20:00 to 10:00 two days later, first day", M::All, false, false, 1, 0, 4},
        {"the day between", M::All, false, false, 1, 1, 24},
        {"the departure day", M::All, false, false, 1, 2, 10},
        {"the departure day, real", M::Real, false, false, 1, 2, 10},
        {"no departure time, started", M::All, false, false, 2, 0, 0},
        {"no departure time, real", M::Real, false, false, 2, 0, 0},
        {"no departure time, reservations", M::Res, false, false, 2, 0, 3},
        {"no departure time, period 1", M::Res, false, true, 2, 1, 0},
        {"no departure time, hour 9", M::All, true, true, 2, 9, 0},
        {"per hour, slot 9 real", M::Real, true, true, 0, 9, 0.75},
        {"per hour, slot 10 real", M::Real, true, true, 0, 10, 0.5},
        {"per hour, slot 9 started", M::All, true, true, 0, 9, 1},
        {"per hour, slot 10 started", M::All, true, true, 0, 10, 1},
        {"per hour, slot 11 untouched", M::All, true, true, 0, 11, 0},
        {"08:30-13:00 period 1", M::All, false, true, 3, 1, 4},
        {"08:30-13:00 period 2", M::All, false, true, 3, 2, 1},
        {"08:30-13:00 period 0", M::All, false, true, 3, 0, 0},
        {"08:30-13:00 period 1 real (a day's share)", M::Real, false, true, 3, 1, 3.5 / 24},
        {"08:30-13:00 period 2 real", M::Real, false, true, 3, 2, 1.0 / 24},
        {"08:30-13:00 period 1 reservations", M::Res, false, true, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        (c.Mode == M::All ? form->rbAllHours : c.Mode == M::Real ? form->rbRealHour : form->rbNumberOfReservations)->setChecked(true);
        form->cbOccupancyPerHour->setChecked(c.PerHour);
        ASSERT_TRUE(Run(*form, day, day.addDays(2)));
        const double value = c.PeriodTable ? PeriodValue(*form, c.DayOffset, HallField(c.PerHour ? "Occ" : "NumberOfHours", c.Hall))
                                           : DayValue(*form, day.addDays(c.DayOffset), HallField("NumberOfHours", c.Hall));
        EXPECT_NEAR(value, c.Value, 1e-9);
    }
    // A line that ends at 10:00 leaves slot 10 alone; every hour row exists after a line.
    AddCaseLine({.Hall = 0, .From = day.addDays(1), .To = day.addDays(1), .Start = S("09:00"), .End = S("10:00")});
    form->rbAllHours->setChecked(true);
    form->cbOccupancyPerHour->setChecked(true);
    ASSERT_TRUE(Run(*form, day.addDays(1), day.addDays(1)));
    EXPECT_EQ(form->PeriodTable()->RecordCount(), 24);
    EXPECT_EQ(PeriodValue(*form, 9, HallField("Occ", 0)), 1);
    EXPECT_EQ(PeriodValue(*form, 10, HallField("Occ", 0)), 0);
    EXPECT_EQ(PeriodValue(*form, 9, HallField("PossibleHours", 0)), 1);
    // The period rows' possible hours and occupancy: 4 of 4 hours of period 1 in "All hours".
    form->cbOccupancyPerHour->setChecked(false);
    ASSERT_TRUE(Run(*form, day, day));
    EXPECT_EQ(PeriodValue(*form, 1, HallField("PossibleHours", 3)), 4);
    EXPECT_EQ(PeriodValue(*form, 1, HallField("Occ", 3)), 100);
    EXPECT_EQ(PeriodValue(*form, 2, HallField("Occ", 3)), 20);
    EXPECT_EQ(PeriodValue(*form, 2, S("TotalPossibleHours")), 4 * 5);
}

TEST_F(OccupancyHallReportTest, TheHallColumnsStopAtTheLimitOfTheDayPercent)
{
    AddCaseHalls(25);
    const QDate day = QDate(2025, 5, 7);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("10:00"), .End = S("12:00")});
    TOccupancyHallForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->rbAllHours->setChecked(true);
    const struct {
        const char* Name;
        bool ByType;
        bool DayPercent;
        int Columns;
    } cases[] = {{"25 hall numbers", false, false, 21}, {"25 hall numbers, Occ. %", false, true, 20},
                 {"25 halls of the type", true, false, 22}, {"25 halls of the type, Occ. %", true, true, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->editHallType->setText(c.ByType ? CaseHallTypeCode : QString());
        form->editHallNumber->setText(c.ByType ? QString() : S("%1-%2").arg(FirstCaseShown).arg(FirstCaseShown + 24));
        form->cbShowOccPercent->setChecked(c.DayPercent);
        ASSERT_TRUE(Run(*form, day, day));
        EXPECT_EQ(TOccupancyHallForm::MaxHallColumns(), c.DayPercent ? 21 : 22);
        const QStringList columns = HallColumns(*form);
        EXPECT_EQ(columns.size(), c.Columns);
        EXPECT_EQ(columns.first(), QString::number(FirstCaseHall));
        EXPECT_EQ(form->NumberOfHalls(), c.Columns);
        EXPECT_EQ(DayValue(*form, day, HallField("NumberOfHours", 0)), 2);
    }
    // "Include empty halls" adds the column of key 0 beyond the limit.
    form->cbEmptyHalls->setChecked(true);
    ASSERT_TRUE(Run(*form, day, day));
    EXPECT_EQ(HallColumns(*form).size(), 22);
    EXPECT_EQ(HallColumns(*form).last(), S("0"));
}

TEST_F(OccupancyHallReportTest, SegmentsCheckedAsInternalGiveTheirOwnRowsAndEmptyDaysRowsOfBoth)
{
    AddCaseHalls(2);
    Insert(S("Segments"), {{S("Number"), 11}, {S("Text"), S("Eleven")}});
    const QDate day = QDate(2025, 5, 12);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("10:00"), .End = S("12:00"), .Segment = 1});
    AddCaseLine({.Hall = 1, .From = day, .To = day, .Start = S("13:00"), .End = S("16:00"), .Segment = 11});
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    const int eleven = form->clSegment->IndexOfObject(11);
    ASSERT_GE(eleven, 0);
    form->rbAllHours->setChecked(true);
    form->clSegment->SetChecked(eleven, true);
    form->cbIncludeEmptyDays->setChecked(true);
    ASSERT_TRUE(Run(*form, day.addDays(-1), day.addDays(1)));
    EXPECT_EQ(form->SelectedInternSegmentsCSV(), S("11"));
    // Two rows per day, also on the days without lines.
    EXPECT_EQ(form->DayTable()->RecordCount(), 6);
    for (const QDate& d : {day.addDays(-1), day, day.addDays(1)})
        for (const QString& type : {S("External"), S("Internal")})
            EXPECT_TRUE(form->DayTable()->Locate(S("DateStamp;CountType"), {Variant(Date8(d)), Variant(type)})) << type.toStdString();
    EXPECT_EQ(DayValue(*form, day, HallField("NumberOfHours", 0), S("External")), 2);
    EXPECT_EQ(DayValue(*form, day, HallField("NumberOfHours", 1), S("External")), 0);
    EXPECT_EQ(DayValue(*form, day, HallField("NumberOfHours", 1), S("Internal")), 3);
    EXPECT_EQ(DayValue(*form, day, S("TotalNumberOfHours"), S("Internal")), 3);
    EXPECT_TRUE(DayCell(*form, day.addDays(1), S("TotalNumberOfHours"), S("Internal")).IsNull());
    // Two segments checked: still one internal row a day, now with both lines.
    const int one = form->clSegment->IndexOfObject(1);
    ASSERT_GE(one, 0);
    form->clSegment->SetChecked(one, true);
    ASSERT_TRUE(Run(*form, day.addDays(-1), day.addDays(1)));
    EXPECT_EQ(form->DayTable()->RecordCount(), 6);
    EXPECT_EQ(DayValue(*form, day, HallField("NumberOfHours", 0), S("Internal")), 2);
    EXPECT_EQ(DayValue(*form, day, S("TotalNumberOfHours"), S("Internal")), 5);
    EXPECT_TRUE(DayCell(*form, day, S("TotalNumberOfHours"), S("External")).IsNull());
    // Without a checked segment only the external row of each day.
    form->btnSegmentsAllClick(false);
    ASSERT_TRUE(Run(*form, day.addDays(-1), day.addDays(1)));
    EXPECT_EQ(form->DayTable()->RecordCount(), 3);
    EXPECT_EQ(DayValue(*form, day, S("TotalNumberOfHours")), 5);
}

TEST_F(OccupancyHallReportTest, TheTextFileRunKeepsAPointOfSalePerRowAndCombinedHallsCountTheirParts)
{
    AddCaseHalls(3);
    // Case hall 3 is the combined hall of halls 1 and 2.
    const int a = FirstCaseHall, b = FirstCaseHall + 1, c = FirstCaseHall + 2;
    for (const auto& [hall, takes] : std::initializer_list<std::pair<int, int>>{{a, a}, {a, c}, {b, b}, {b, c}, {c, a}, {c, b}, {c, c}})
        Insert(S("ConferenceroomsXTab"), {{S("ConferenceRoomNumber"), hall}, {S("CollectsConferenceRoomNumber"), takes}});
    const QList<int> pointsOfSale = [this] {
        QList<int> numbers;
        for (const auto& row : Query(S("SELECT Number FROM PointOfSales ORDER BY SortNumber")).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    }();
    ASSERT_GE(pointsOfSale.size(), 2);
    const QDate day = QDate(2025, 5, 14);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("09:00"), .End = S("11:00"), .PointOfSale = pointsOfSale[0]});
    AddCaseLine({.Hall = 2, .From = day, .To = day, .Start = S("13:00"), .End = S("17:00"), .PointOfSale = pointsOfSale[1]});
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    form->rbAllHours->setChecked(true);
    form->cbIncludeEmptyDays->setChecked(true);
    const auto runFile = [&](bool AYes) {
        form->SetToDate(Day(day.addDays(1)));
        form->SetFromDate(Day(day));
        form->SetReportOutputType(TReportOutputType::rotFile);
        QStringList questions;
        QTimer::singleShot(0, [&questions, AYes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions << box->text();
                box->button(AYes ? QMessageBox::Yes : QMessageBox::No)->click();
            }
        });
        // The text file gives no report; "No" the report of the file output.
        EXPECT_EQ(form->PrepareNew() == nullptr, AYes);
        EXPECT_EQ(questions, QStringList{S("Do you want to generate text file?")});
        EXPECT_EQ(form->IncludeExtInfo(), AYes);
    };
    runFile(true);
    ASSERT_NE(form->DayTable()->FindField(S("PointOfSaleName")), nullptr);
    // Every point of sale on both days, the empty ones included.
    EXPECT_EQ(form->DayTable()->RecordCount(), 2 * int(pointsOfSale.size()));
    // Each run makes its tables anew.
    const auto cell = [form](const QDate& ADay, int APointOfSale, const QString& AField) {
        TClientDataSet& days = *form->DayTable();
        return days.Locate(S("DateStamp;CountType;PointOfSaleNumber"), {Variant(Date8(ADay)), Variant(S("External")), Variant(APointOfSale)})
                   ? days.FieldByName(AField)->AsFloat()
                   : -1.0;
    };
    EXPECT_EQ(cell(day, pointsOfSale[0], S("TotalNumberOfHours")), 2);
    EXPECT_EQ(cell(day, pointsOfSale[1], S("TotalNumberOfHours")), 4);
    EXPECT_EQ(cell(day.addDays(1), pointsOfSale[1], S("TotalNumberOfHours")), 0);
    // Both halls of the combined hall shown as its line's: the combined hall's own column.
    EXPECT_EQ(cell(day, pointsOfSale[1], S("NumberOfHours%1").arg(c)), 4);
    EXPECT_EQ(form->NumberOfHalls(), 3);

    // Combined halls not shown: its column stays empty and its parts count its line.
    form->cbDoNotShowCollectHall->setChecked(true);
    runFile(true);
    EXPECT_EQ(form->NumberOfHalls(), 2);
    EXPECT_TRUE(form->DayTable()->FindField(S("NumberOfHours%1").arg(c)));
    EXPECT_EQ(cell(day, pointsOfSale[1], S("NumberOfHours%1").arg(c)), 0);
    EXPECT_TRUE(form->DayTable()->FieldByName(S("NumberOfHours%1").arg(c))->IsNull());
    EXPECT_EQ(cell(day, pointsOfSale[1], S("NumberOfHours%1").arg(a)), 4);
    EXPECT_EQ(cell(day, pointsOfSale[1], S("NumberOfHours%1").arg(b)), 4);
    EXPECT_EQ(cell(day, pointsOfSale[0], S("NumberOfHours%1").arg(a)), 2);
    TClientDataSet& periods = *form->PeriodTable();
    EXPECT_TRUE(periods.FindField(S("PointOfSaleNumber")));

    // "No": the ordinary run, one row per day.
    runFile(false);
    EXPECT_EQ(form->DayTable()->FindField(S("PointOfSaleNumber")), nullptr);
    EXPECT_EQ(form->DayTable()->RecordCount(), 2);
}

TEST_F(OccupancyHallReportTest, GroupKeysOfYearMonthAndISOWeek)
{
    AddCaseHalls(1);
    AddCaseLine({.Hall = 0, .From = QDate(2025, 4, 1), .To = QDate(2025, 4, 1), .Start = S("10:00"), .End = S("11:00")});
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    const struct {
        QRadioButton* Grouping;
        QDate Day;
        const char* Key;
        int Number;
    } cases[] = {
        {form->rbTotalYear, QDate(2024, 3, 5), "2024", 2024},
        {form->rbTotalMonth, QDate(2024, 3, 5), "20243", 3},
        {form->rbTotalMonth, QDate(2024, 11, 30), "202411", 11},
        {form->rbTotalWeek, QDate(2024, 12, 29), "202452", 52},
        {form->rbTotalWeek, QDate(2024, 12, 30), "20251", 1},
        {form->rbTotalWeek, QDate(2025, 1, 5), "20251", 1},
        {form->rbTotalWeek, QDate(2021, 1, 3), "202053", 53},
        {form->rbTotalWeek, QDate(2021, 1, 4), "20211", 1},
        {form->rbSpecified, QDate(2024, 3, 5), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day.toString().toStdString() + " " + c.Grouping->text().toStdString());
        c.Grouping->setChecked(true);
        QString key;
        int number = -1;
        form->GetGroupBy(Day(c.Day), key, number);
        EXPECT_EQ(key, S(c.Key));
        EXPECT_EQ(number, c.Number);
    }
    // The rows carry their group.
    form->rbTotalMonth->setChecked(true);
    form->cbIncludeEmptyDays->setChecked(true);
    ASSERT_TRUE(Run(*form, QDate(2025, 3, 30), QDate(2025, 4, 2)));
    ASSERT_TRUE(form->DayTable()->Locate(S("DateStamp"), Variant(S("20250401"))));
    EXPECT_EQ(form->DayTable()->FieldByName(S("GroupBy"))->AsString(), S("20254"));
    EXPECT_EQ(form->DayTable()->FieldByName(S("GroupByInt"))->AsInteger(), 4);
}

TEST_F(OccupancyHallReportTest, AnOwnDayOutsideTheHoursOrNotEndingAfterItsStartGivesNoRun)
{
    AddCaseHalls(1);
    const QDate day = QDate(2025, 5, 8);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("08:00"), .End = S("12:00")});
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    form->SetFromDate(Day(day));
    form->SetToDate(Day(day));
    // 24 is no hour of the day: the time library's error stops the run.
    form->spedDayStart->setValue(24);
    try {
        form->PrepareNew();
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), S("Invalid argument to time encode"));
    }
    EXPECT_EQ(form->DayTable(), nullptr);
    // An end before the start is refused with a message naming both.
    form->spedDayStart->setValue(10);
    form->spedDayEnd->setValue(8);
    Messages.clear();
    AnswerMessage(Messages);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(Messages, QStringList{S("\"Day end\" must be after \"Day start\".")});
    EXPECT_EQ(form->DayTable(), nullptr);
    // 9 to 11: the own window counts two of the line's four hours; 24 hours a day at 0 and 0.
    form->spedDayStart->setValue(9);
    form->spedDayEnd->setValue(11);
    form->rbRealHour->setChecked(true);
    ASSERT_TRUE(Run(*form, day, day));
    EXPECT_EQ(form->NumberOfHoursPerDay(), 2);
    EXPECT_EQ(form->NumberOfHoursOwn(), 2);
    EXPECT_NEAR(DayValue(*form, day, HallField("NumberOfHours", 0)), 2, 1e-9);
    form->spedDayStart->setValue(0);
    form->spedDayEnd->setValue(0);
    ASSERT_TRUE(Run(*form, day, day));
    EXPECT_EQ(form->NumberOfHoursPerDay(), 24);
    EXPECT_NEAR(DayValue(*form, day, HallField("NumberOfHours", 0)), 4, 1e-9);
    // One day is a weekday or a weekend day.
    EXPECT_EQ(form->NumberOfDays(), 1);
    EXPECT_EQ(form->NumberOfDaysWeekday() + form->NumberOfDaysWeekend(), 1);
    // Nothing booked: the message, no tables.
    Messages.clear();
    AnswerMessage(Messages);
    EXPECT_FALSE(Run(*form, day.addDays(30), day.addDays(30)));
    EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")});
}

TEST_F(OccupancyHallReportTest, TheCustomerEditKeepsTheCommaAndFiltersOnTheTypedCustomers)
{
    AddCaseHalls(1);
    const QDate day = QDate(2025, 5, 9);
    int address = 9300001;
    QList<int> references;
    for (const int customer : {1, 3, 13}) {
        const int reference = AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("08:00"), .End = S("10:00")});
        Insert(S("ReservationAddress"), {{S("AddressNumber"), address}, {S("ADDRESSTYPE"), 1}, {S("LASTNAME"), S("Case %1").arg(customer)},
                                          {S("LINK"), customer}, {S("CountryNumber"), 1}});
        Insert(S("ReservationAddressXTab"), {{S("REFERENCENUMBER"), reference}, {S("GUESTNUMBER"), 0}, {S("AddressTypeNumber"), 1},
                                             {S("ADDRESSNUMBER"), address++}});
        if (customer != 13)
            references << reference;
    }
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    form->edCustomerNumber->setFocus();
    QTest::keyClicks(form->edCustomerNumber, S("1, a3"));
    EXPECT_EQ(form->edCustomerNumber->text(), S("1,3"));
    form->rbNumberOfReservations->setChecked(true);
    ASSERT_TRUE(Run(*form, day, day));
    EXPECT_EQ(form->List()->Criteria.CustomerNumbers, S("1,3"));
    QList<int> listed;
    TMemQueryTable& list = *form->List();
    for (list.First(); !list.Eof(); list.Next())
        listed << list.FieldByName(S("ReferenceNumber"))->AsInteger();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, references);
    EXPECT_EQ(DayValue(*form, day, HallField("NumberOfHours", 0)), 2);
    // A range through the same parser.
    form->edCustomerNumber->setText(S("1-3"));
    ASSERT_TRUE(Run(*form, day, day));
    EXPECT_EQ(form->List()->Criteria.CustomerNumbers, S("1,2,3"));
}

TEST_F(OccupancyHallReportTest, TheDefaultsResetAndTheWindowsOwnKeysAreStored)
{
    TOccupancyHallForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Design state and defaults.
    EXPECT_TRUE(form->rbRealHour->isChecked());
    EXPECT_TRUE(form->rbSpecified->isChecked());
    EXPECT_TRUE(form->cbShowPeriodPart->isChecked());
    EXPECT_EQ(form->rbAllHours->text(), S("All hour"));
    EXPECT_EQ(form->rbAllHours->toolTip(), S("9:15 to 10:30 counted as two hours"));
    EXPECT_EQ(form->spedDayStart->maximum(), 999);
    for (QCheckBox* on : {form->cbInHouse, form->cbOutOfHouse, form->cbWaitingList, form->cbTentativ, form->cbProvisional,
                          form->cbGuaranteed, form->cbConfirmed})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    EXPECT_FALSE(form->cbXCancelled->isChecked());
    EXPECT_FALSE(form->cbNoShow->isChecked());
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    ASSERT_GE(form->clSegment->Count(), 2);

    // The reset: the counting options back, the statuses by the window's default.
    form->rbNumberOfReservations->setChecked(true);
    form->cbShowOccPercent->setChecked(true);
    form->spedDayStart->setValue(8);
    form->cbOccupancyPerHour->setChecked(true);
    form->cbShowPeriodPart->setChecked(false);
    form->rbTotalWeek->setChecked(true);
    form->clSegment->SetChecked(0, true);
    form->cbEmptyHalls->setChecked(true);
    form->cbXCancelled->setChecked(true);
    form->SetFormComponents();
    EXPECT_TRUE(form->rbRealHour->isChecked());
    EXPECT_FALSE(form->cbShowOccPercent->isChecked());
    EXPECT_EQ(form->spedDayStart->value(), 0);
    EXPECT_FALSE(form->cbOccupancyPerHour->isChecked());
    EXPECT_TRUE(form->cbShowPeriodPart->isChecked());
    EXPECT_TRUE(form->rbSpecified->isChecked());
    EXPECT_FALSE(form->clSegment->Checked(0));
    EXPECT_TRUE(form->cbEmptyHalls->isChecked()) << "unchanged by the reset";
    EXPECT_FALSE(form->cbXCancelled->isChecked());
    EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType), S("1"));

    // The three keys written and read back; the other own controls are not kept.
    const QString key = S("OccupancyHalls");
    const int segment = form->clSegment->Objects(1);
    RoomListReportParts::CheckIndexesCSV(*form->cxcbHallRessourceType, S("1,4"));
    form->clSegment->SetChecked(1, true);
    form->cbCourseMainReservation->setCheckState(Qt::Unchecked);
    form->rbAllHours->setChecked(true);
    TPropSaveFile file;
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadString(key, S("HallRessourceType"), QString()), S("1,4"));
    EXPECT_EQ(file.ReadString(key, S("Segemnt"), QString()), QString::number(segment));
    EXPECT_EQ(file.ReadInteger(key, S("CourseMainReservationState"), -1), 0);
    form->SetFormComponents();
    form->cbCourseMainReservation->setCheckState(Qt::Checked);
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(RoomListReportParts::CheckedIndexesCSV(*form->cxcbHallRessourceType), S("1,4"));
    EXPECT_TRUE(form->clSegment->Checked(1));
    EXPECT_EQ(form->cbCourseMainReservation->checkState(), Qt::Unchecked);
    // A section without the course key: included.
    TPropSaveFile other;
    other.WriteString(key, S("Segemnt"), QString());
    form->PropSaveMain1ReadProperties(other, key);
    EXPECT_EQ(form->cbCourseMainReservation->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(form->clSegment->Checked(1));
    // A missing section changes nothing.
    form->clSegment->SetChecked(1, true);
    TPropSaveFile empty;
    form->PropSaveMain1ReadProperties(empty, key);
    EXPECT_TRUE(form->clSegment->Checked(1));

    // The automation button opens the set-up of report 48.
    int automation = -1;
    TqxhReportMDIForm_W10::SetReportAutomationSetup([&automation](TqxhReportMDIForm_W10&, int AType) { automation = AType; });
    form->Criteria()->ReportAutomationButton()->setEnabled(true);
    form->Criteria()->ReportAutomationButton()->click();
    TqxhReportMDIForm_W10::SetReportAutomationSetup({});
    EXPECT_EQ(automation, int(TReportAutomationReportType::rartOccupancyHall));
    EXPECT_EQ(automation, 48);

    // Saved through the caption buttons: the counting mode is not among the stored states.
    form->rbAllHours->setChecked(true);
    form->SaveSettings();
    form->rbNumberOfReservations->setChecked(true);
    form->LoadSettings();
    EXPECT_TRUE(form->rbNumberOfReservations->isChecked());
    EXPECT_TRUE(form->clSegment->Checked(1));
}

TEST_F(OccupancyHallReportTest, TheCourseToggleShowsWithCourseProductionAndItsStateReachesTheList)
{
    AddCaseHalls(1);
    const QDate day = QDate(2025, 5, 15);
    AddCaseLine({.Hall = 0, .From = day, .To = day, .Start = S("10:00"), .End = S("11:00")});
    {
        TOccupancyHallForm* form = OpenForCases();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->cbCourseMainReservation->isHidden());
    }
    SetSetting(TSetting::hsInternalCourseProduction, S("1"));
    TOccupancyHallForm* form = OpenForCases();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cbCourseMainReservation->isHidden());
    const struct {
        Qt::CheckState State;
        const char* Caption;
        TReportOwnerReservation Criterion;
    } states[] = {{Qt::Unchecked, "No Course main res.", TReportOwnerReservation::rorExcluded},
                  {Qt::Checked, "Course main res. only", TReportOwnerReservation::rorOnly},
                  {Qt::PartiallyChecked, "Course main res. included", TReportOwnerReservation::rorIncluded}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.Caption);
        form->cbCourseMainReservation->setCheckState(s.State);
        EXPECT_EQ(form->cbCourseMainReservation->text(), S(s.Caption));
        Run(*form, day, day);
        EXPECT_EQ(form->List()->HallCriteria.ReportCourseMainReservation, s.Criterion);
    }
}

}   // namespace
