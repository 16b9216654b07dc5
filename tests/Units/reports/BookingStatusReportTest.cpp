// The booking status and occupancy percent windows over the small demo hotel with 28 months
// of bookings (the system date 14 March 2024, so that February 2024 with its 29th lies in
// the past and February 2023 a year before it), opened through the reports main window's
// actions on the offscreen platform. The day table, the PDF (pdftotext) and the spreadsheet
// (xlrd) are compared with plain SQL counts for a past month, today and the next month.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reports/management/BookingStatusForm.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QListWidgetItem>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Day8(const QDate& ADay) { return ADay.toString(S("yyyyMMdd")); }
QString Shown(const QDate& ADay) { return DateToStr(DateTimeFromQDate(ADay)); }

constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);

// What plain selects say of one hotel (or all: -1) on one night.
class TBookingStatusTestBase : public TReportActionTest {
protected:
    TBookingStatusForm* Open(bool AOccupancy)
    {
        return OpenThroughAction<TBookingStatusForm>(AOccupancy ? "aOccupancyPercent" : "aBookingStatus");
    }

    // The checked room types of the window, in list order.
    static QList<int> Types(const TBookingStatusForm& AForm)
    {
        QList<int> types;
        for (int i = 0; i < AForm.RoomTypeList->Count(); ++i)
            if (AForm.RoomTypeList->Checked(i))
                types << AForm.RoomTypeList->Objects(i);
        return types;
    }

    int Rooms(int AType) const
    {
        return QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE RoomTypeNumber = :T"), {{S("T"), AType}});
    }

    // Room lines of sold stays (checked-out ones too) of the type over the night.
    int Sold(int AType, const QDate& ADay) const
    {
        return QueryInt(S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
                          "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                          "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                          "LEFT OUTER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                          "WHERE r.ReferenceNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate <= :Day "
                          "  AND rl.DepartureDate > :Day AND ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber) = :Type"),
                        {{S("Day"), Day8(ADay)}, {S("Type"), AType}, {S("LastSold"), LastSold}});
    }

    // Rooms of the type blocked over the night by the sentinel reservations listed.
    int Blocked(int AType, const QDate& ADay, const char* ASentinels) const
    {
        return QueryInt(S("SELECT COUNT(*) FROM ReservationRoomLine rl "
                          "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER "
                          "INNER JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                          "WHERE rlx.ReferenceNumber IN (%1) AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day "
                          "  AND ro.RoomTypeNumber = :Type")
                            .arg(QString::fromLatin1(ASentinels)),
                        {{S("Day"), Day8(ADay)}, {S("Type"), AType}});
    }
    int OutOfOrder(int AType, const QDate& ADay) const { return Blocked(AType, ADay, "0"); }
    int OutForService(int AType, const QDate& ADay) const { return Blocked(AType, ADay, "-2"); }
    int Occupied(int AType, const QDate& ADay) const { return Blocked(AType, ADay, "-3,-4"); }

    // The rooms the allotments hold on the night: their lines' sizes less the rooms booked
    // on them.
    int AllotmentHeld(const QDate& ADay) const
    {
        const int size = QueryInt(S("SELECT ISNULL(SUM(InitialCount + TotalChange), 0) FROM AllotmentLines WHERE DateStamp = :Day"),
                                  {{S("Day"), Day8(ADay)}});
        const int booked = QueryInt(
            S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLine rl "
              "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
              "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
              "INNER JOIN ReservationMain rm ON rm.REFERENCENUMBER = r.ReferenceNumber "
              "WHERE rm.AllotmentNumber > 0 AND r.ReferenceNumber > 0 AND r.Status <= :LastSold "
              "  AND rl.ArrivalDate <= :Day AND rl.DepartureDate > :Day"),
            {{S("Day"), Day8(ADay)}, {S("LastSold"), LastSold}});
        return size - booked;
    }

    // Sold and vacant figures as the plain count gives them, no allotment in either.
    void SoldAndAllotmentOff()
    {
        SetSetting(TSetting::hsVacantRoomsInclAllotment, S("0"));
    }

    // Builds the day table of the window for the period; null when nothing was found.
    TppReport* Build(TBookingStatusForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
        AnswerMessage(Messages);
        return AForm.PrepareNew();
    }

    // The day table's row of the day, or false.
    static bool Row(TBookingStatusForm& AForm, const QDate& ADay)
    {
        return AForm.DayTable()->Locate(S("DateStamp"), Variant(Shown(ADay)));
    }
    static int Int(TBookingStatusForm& AForm, const QString& AField) { return AForm.DayTable()->FieldByName(AField)->AsInteger(); }
    static QString Text(TBookingStatusForm& AForm, const QString& AField)
    {
        return AForm.DayTable()->FieldByName(AField)->AsString();
    }
    static bool IsNull(TBookingStatusForm& AForm, const QString& AField)
    {
        return AForm.DayTable()->FieldByName(AField)->IsNull();
    }

    // The printed figures of the PDF line that starts with the day, or empty.
    static QStringList LineOf(const QString& AText, const QString& AStart)
    {
        for (const QString& line : AText.split(QLatin1Char('\n'))) {
            QStringList tokens = line.split(QRegularExpression(S("\\s+")), Qt::SkipEmptyParts);
            if (!tokens.isEmpty() && tokens.first() == AStart) {
                tokens.removeFirst();
                return tokens;
            }
        }
        return {};
    }

    // Whether a line holds the text alone.
    static bool HasLineOf(const QString& AText, const QString& AOnly)
    {
        for (const QString& line : AText.split(QLatin1Char('\n')))
            if (line.trimmed() == AOnly)
                return true;
        return false;
    }
    // Whether any line starts with the text.
    static bool HasLineStarting(const QString& AText, const QString& AStart)
    {
        for (const QString& line : AText.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(AStart))
                return true;
        return false;
    }

    // Runs the statements on one session, so that temporary tables live between them.
    void ExecuteAll(const QList<std::pair<QString, TDbParams>>& AStatements) const
    {
        TDbEngine engine(DatabaseFile);
        auto session = engine.CreateSession();
        for (const auto& [sql, params] : AStatements)
            session->Execute(sql, params);
    }

    static QString Pct(double AValue) { return FormatFloat(S("0.00"), AValue); }
};

class BookingStatusReportTest : public TBookingStatusTestBase {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = QDate(2024, 3, 14);
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    QDate Today() const { return FDemo->Options().Today; }
    QDate PastMonth() const { return QDate(Today().year(), Today().month(), 1).addMonths(-1); }
    QDate NextMonth() const { return QDate(Today().year(), Today().month(), 1).addMonths(1); }
    static QDate MonthEnd(const QDate& AFirst) { return AFirst.addMonths(1).addDays(-1); }
};

TEST_F(BookingStatusReportTest, BothActionsOpenTheWindowOfTheirKindWithItsCriteria)
{
    const struct {
        bool Occupancy;
        int Automation;
    } kinds[] = {{false, int(TReportAutomationReportType::rartBookingStatus)}, {true, int(TReportAutomationReportType::rartOccPercent)}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Occupancy);
        TBookingStatusForm* form = Open(k.Occupancy);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->IsBookingStatus(), !k.Occupancy);
        EXPECT_EQ(form->SubReportType(), k.Occupancy ? TSubReportType::bsOccupancyPercent : TSubReportType::bsBookingStatus);
        // The booking-status-only controls and the occupancy-only ones.
        for (QWidget* w : std::initializer_list<QWidget*>{form->rbSoldRooms, form->rbVacantRooms, form->speNumRooms,
                                                          form->cbOnlyShowDate, form->rbShowAllotmentPart})
            EXPECT_EQ(form->isAncestorOf(w) && !w->isHidden(), !k.Occupancy) << w->objectName().toStdString();
        EXPECT_EQ(!form->cbShowNumberOfRooms->isHidden(), k.Occupancy);
        EXPECT_EQ(!form->cbAllotmentReduceVacant->isHidden(), k.Occupancy);
        // Occupancy percent counts sold rooms although the choice is hidden.
        EXPECT_EQ(form->rbSoldRooms->isChecked(), k.Occupancy);
        EXPECT_EQ(form->RoomTypeList->Count(), QueryInt(S("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = :H"), {{S("H"), Hotel}}));
        EXPECT_EQ(Types(*form).size(), form->RoomTypeList->Count());
        EXPECT_EQ(form->clbExcludeDays->Count(), 7);
        EXPECT_EQ(form->clbMarkDays->Objects(6), 6);
        EXPECT_EQ(form->lblFromDate->text(), Shown(Today()));
        // The sort toggles caption the page button; Tomorrow moves the period and its labels.
        form->rbTotalWeek->click();
        EXPECT_EQ(form->spbtnPagePer->text(), S("Page per Week"));
        form->rbTotalMonth->click();
        EXPECT_EQ(form->spbtnPagePer->text(), S("Page per Month"));
        form->btnTomorrow->click();
        EXPECT_EQ(QDateFromDateTime(form->FromDate()), Today().addDays(1));
        EXPECT_EQ(form->lblToDate->text(), Shown(Today().addDays(1)));
        form->btnRoomTypeNone->click();
        EXPECT_TRUE(Types(*form).isEmpty());
        // Nothing checked: nothing to print.
        Messages.clear();
        EXPECT_EQ(Build(*form, Today(), Today()), nullptr);
        EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")});
        form->btnRoomTypeAll->click();
        EXPECT_EQ(Types(*form).size(), form->RoomTypeList->Count());
        SaveScreenshot(MainPicture(), k.Occupancy ? S("occupancy_percent_window") : S("booking_status_window"));
    }
}

TEST_F(BookingStatusReportTest, SoldRoomsPerRoomTypeVacantAndAllotmentMatchPlainCountsInThePastTodayAndAhead)
{
    SoldAndAllotmentOff();
    SetSetting(TSetting::hsOOSDecreaseVacantRooms, S("1"));
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    form->rbSoldRooms->setChecked(true);
    ASSERT_FALSE(form->cbAllotmentReduceVacant->isChecked());
    const QList<int> types = Types(*form);
    ASSERT_FALSE(types.isEmpty());
    int rooms = 0;
    for (const int t : types)
        rooms += Rooms(t);
    const struct {
        const char* Name;
        QDate From, To;
    } periods[] = {{"past", PastMonth(), MonthEnd(PastMonth())}, {"today", Today(), Today()},
                   {"next", NextMonth(), MonthEnd(NextMonth())}};
    int soldSeen = 0, allotmentSeen = 0, blockedSeen = 0;
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        ASSERT_NE(Build(*form, p.From, p.To), nullptr) << Messages.join(S("|")).toStdString();
        EXPECT_EQ(form->DayTable()->RecordCount(), p.From.daysTo(p.To) + 1);
        EXPECT_EQ(form->NumberOfFreeRooms(), rooms);
        for (QDate day = p.From; day <= p.To; day = day.addDays(1)) {
            SCOPED_TRACE(Day8(day).toStdString());
            ASSERT_TRUE(Row(*form, day));
            int sold = 0, blocked = 0;
            for (const int t : types) {
                const int s = Sold(t, day);
                EXPECT_EQ(Int(*form, S("SoldRooms%1").arg(t)), s) << t;
                sold += s;
                blocked += OutOfOrder(t, day) + Occupied(t, day) + OutForService(t, day);
            }
            const int held = AllotmentHeld(day);
            EXPECT_EQ(Int(*form, S("TotalAllotment")), held);
            EXPECT_EQ(Int(*form, S("TotalSoldRoomsExclAllotment")), sold);
            EXPECT_EQ(Int(*form, S("TotalVacantRoomsExclAllotment")), rooms - sold - blocked);
            // The allotment counts as sold and leaves the vacant rooms.
            EXPECT_EQ(Int(*form, S("TotalSoldRooms")), sold + held);
            EXPECT_EQ(Int(*form, S("TotalVacantRooms")), rooms - sold - blocked - held);
            EXPECT_EQ(Int(*form, S("PossibleRooms")), rooms);
            soldSeen += sold;
            allotmentSeen += held;
            blockedSeen += blocked;
        }
    }
    // The periods held real bookings, blocks and allotment rooms.
    EXPECT_GT(soldSeen, 0);
    EXPECT_GT(allotmentSeen, 0);
    EXPECT_GT(blockedSeen, 0);

    // The past month printed: a line per day with a column per room type and the out of
    // order rooms, the group's average and total, the grand total.
    form->rbShowAllotmentPart->setChecked(false);
    const QDate from = PastMonth(), to = MonthEnd(PastMonth());
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    const QString text = PdfText(*form, "booking_status_past");
    EXPECT_TRUE(text.contains(S("Booking status for ") + Shown(from) + S(" to ") + Shown(to)));
    EXPECT_TRUE(text.contains(S("Sold rooms")));
    std::map<int, int> totals;
    int outOfOrderTotal = 0;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        SCOPED_TRACE(Day8(day).toStdString());
        // The vacant rooms stay without the allotment part; out for service closes the line.
        const QStringList line = LineOf(text, Shown(day));
        ASSERT_EQ(line.size(), types.size() + 3) << line.join(S(" ")).toStdString();
        const QStringList figures = line.mid(1, types.size() + 1);
        int outOfOrder = 0, blocked = 0, sold = 0;
        for (int i = 0; i < types.size(); ++i) {
            sold += Sold(types[i], day);
            blocked += OutOfOrder(types[i], day) + Occupied(types[i], day) + OutForService(types[i], day);
        }
        EXPECT_EQ(line.first().toInt(), rooms - sold - blocked);
        for (int i = 0; i < types.size(); ++i) {
            const int sold = Sold(types[i], day);
            EXPECT_EQ(figures[i].toInt(), sold);
            totals[types[i]] += sold;
            outOfOrder += OutOfOrder(types[i], day);
        }
        EXPECT_EQ(figures.last().toInt(), outOfOrder);
        outOfOrderTotal += outOfOrder;
    }
    // The group rows begin with the two vacant figures, without and with allotment.
    const QStringList total = LineOf(text, S("Total")).mid(2, types.size() + 1),
                      average = LineOf(text, S("Avg")).mid(2, types.size() + 1);
    ASSERT_EQ(total.size(), types.size() + 1);
    ASSERT_EQ(average.size(), types.size() + 1);
    const int days = int(from.daysTo(to)) + 1;
    for (int i = 0; i < types.size(); ++i) {
        EXPECT_EQ(total[i].toInt(), totals[types[i]]);
        EXPECT_LE(std::abs(average[i].toInt() * days - totals[types[i]]), days / 2 + 1);
    }
    EXPECT_EQ(total.last().toInt(), outOfOrderTotal);

    // With the allotment part: the grand total of the allotment, sold and vacant rooms.
    form->rbShowAllotmentPart->setChecked(true);
    const QString withAllotment = PdfText(*form, "booking_status_allotment");
    int heldTotal = 0, soldTotal = 0;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        heldTotal += AllotmentHeld(day);
        for (const int t : types)
            soldTotal += Sold(t, day);
    }
    const QStringList grand = LineOf(withAllotment, S("Grand"));
    // "Total", occupancy without allotment, vacant, sold, occupancy with allotment, sold, vacant, allotment, pax.
    ASSERT_GE(grand.size(), 9) << grand.join(S(" ")).toStdString();
    EXPECT_EQ(grand[3].toInt(), soldTotal);
    EXPECT_EQ(grand[5].toInt(), soldTotal + heldTotal);
    EXPECT_EQ(grand[7].toInt(), heldTotal);
    EXPECT_TRUE(withAllotment.contains(S("Inclusive Allotment")));

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("booking_status_preview"));
}

TEST_F(BookingStatusReportTest, OccupancyPercentOfEachRoomTypeAgainstTheSameDatesAYearEarlier)
{
    SoldAndAllotmentOff();
    TBookingStatusForm* form = Open(true);
    ASSERT_NE(form, nullptr);
    const QList<int> types = Types(*form);
    const QDate from = PastMonth(), to = MonthEnd(PastMonth());
    ASSERT_NE(Build(*form, from, to), nullptr);
    int lastYearSeen = 0;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        SCOPED_TRACE(Day8(day).toStdString());
        ASSERT_TRUE(Row(*form, day));
        const bool leapDay = day.month() == 2 && day.day() == 29;
        for (const int t : types) {
            const int rooms = Rooms(t);
            if (rooms == 0)
                continue;
            EXPECT_EQ(Text(*form, S("OccCurYear%1").arg(t)), Pct(100.0 * Sold(t, day) / rooms)) << t;
            // A 29 February has no day a year before.
            const int lastYear = leapDay ? 0 : Sold(t, day.addYears(-1));
            EXPECT_EQ(Text(*form, S("OccLastYear%1").arg(t)), Pct(100.0 * lastYear / rooms)) << t;
            lastYearSeen += lastYear;
        }
        if (leapDay)
            EXPECT_TRUE(IsNull(*form, S("TotalSoldRoomsLastYear")));
    }
    EXPECT_GT(lastYearSeen, 0);

    // Printed: the two years over the columns, a day's percentages in the type order.
    const QString text = PdfText(*form, "occupancy_percent");
    EXPECT_TRUE(text.contains(S("Occupancy percent for ") + Shown(from)));
    EXPECT_TRUE(text.contains(QString::number(from.year())));
    EXPECT_TRUE(text.contains(QString::number(from.year() - 1)));
    const QDate probe = from.addDays(9);
    const QStringList figures = LineOf(text, Shown(probe));
    ASSERT_GE(figures.size(), 2 * types.size());
    const QStringList perType = figures.mid(figures.size() - 2 * types.size());
    for (int i = 0; i < types.size(); ++i) {
        const int rooms = Rooms(types[i]);
        EXPECT_EQ(perType[2 * i], Pct(100.0 * Sold(types[i], probe) / rooms));
        EXPECT_EQ(perType[2 * i + 1], Pct(100.0 * Sold(types[i], probe.addYears(-1)) / rooms));
    }

    // "Number of rooms" prints the counts instead; the title says so.
    form->cbShowNumberOfRooms->setChecked(true);
    ASSERT_NE(Build(*form, from, to), nullptr);
    ASSERT_TRUE(Row(*form, probe));
    EXPECT_EQ(Text(*form, S("OccCurYear%1").arg(types.first())), QString::number(Sold(types.first(), probe)));
    EXPECT_EQ(form->TitleText(), S("Occupancy for ") + Shown(from) + S(" to ") + Shown(to));
}

TEST_F(BookingStatusReportTest, ALeapDayStartHasNoLastYearAndTheDayAfterTakesItsOwnDate)
{
    SoldAndAllotmentOff();
    TBookingStatusForm* form = Open(true);
    ASSERT_NE(form, nullptr);
    const QList<int> types = Types(*form);
    const QDate leap(2024, 2, 29);
    for (const bool numbers : {false, true}) {
        SCOPED_TRACE(numbers);
        form->cbShowNumberOfRooms->setChecked(numbers);
        ASSERT_NE(Build(*form, leap, leap.addDays(2)), nullptr);
        ASSERT_TRUE(Row(*form, leap));
        EXPECT_TRUE(IsNull(*form, S("TotalSoldRoomsLastYear")));
        EXPECT_TRUE(form->DayPercentLastYear().isEmpty());
        for (const int t : types)
            EXPECT_EQ(Text(*form, S("OccLastYear%1").arg(t)), numbers ? QString() : Pct(0));
        // 1 March reads 1 March of the year before.
        ASSERT_TRUE(Row(*form, leap.addDays(1)));
        int lastYear = 0;
        for (const int t : types)
            lastYear += Sold(t, QDate(2023, 3, 1));
        EXPECT_EQ(Int(*form, S("TotalSoldRoomsLastYear")), lastYear);
    }
}

TEST_F(BookingStatusReportTest, CriteriaEdgesOfTheDayTable)
{
    SoldAndAllotmentOff();
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    const QList<int> types = Types(*form);

    // An end before the start: no day, and the user is told.
    for (const bool occupancy : {false, true}) {
        TBookingStatusForm* f = occupancy ? Open(true) : form;
        Messages.clear();
        EXPECT_EQ(Build(*f, Today(), Today().addDays(-1)), nullptr);
        EXPECT_EQ(Messages, QStringList{S("No reservations meet the selected criteria.")});
        EXPECT_TRUE(f->DayTable()->IsEmpty());
    }
    form = Open(false);

    // An excluded weekday has no row.
    const QDate from = NextMonth(), to = MonthEnd(NextMonth());
    form->clbExcludeDays->SetChecked(0, true);
    ASSERT_NE(Build(*form, from, to), nullptr);
    int mondays = 0;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        mondays += day.dayOfWeek() == Qt::Monday;
        EXPECT_EQ(Row(*form, day), day.dayOfWeek() != Qt::Monday) << Day8(day).toStdString();
    }
    EXPECT_EQ(form->DayTable()->RecordCount(), from.daysTo(to) + 1 - mondays);
    EXPECT_EQ(form->DaysExcludedText(), S("Days excluded: ") + form->clbExcludeDays->Items(0));
    form->clbExcludeDays->SetChecked(0, false);

    // In "Vacant rooms" a column counts down from the type's rooms.
    form->rbVacantRooms->setChecked(true);
    ASSERT_NE(Build(*form, Today(), Today()), nullptr);
    ASSERT_TRUE(Row(*form, Today()));
    for (const int t : types)
        EXPECT_EQ(Int(*form, S("SoldRooms%1").arg(t)),
                  Rooms(t) - Sold(t, Today()) - OutOfOrder(t, Today()) - Occupied(t, Today()))
            << t;

    // "Only show dates" with a minimum: the days with that many vacant rooms, nothing else.
    form->rbShowAllotmentPart->setChecked(false);
    form->cbOnlyShowDate->setChecked(true);
    form->speNumRooms->setValue(3);
    const QDate busy = Today().addDays(-14);
    form->SetFromDate(DateTimeFromQDate(busy));
    form->SetToDate(DateTimeFromQDate(busy.addDays(27)));
    const QString dates = PdfText(*form, "only_dates");
    int rooms = 0;
    for (const int t : types)
        rooms += Rooms(t);
    int listed = 0, left = 0;
    for (QDate day = busy; day <= busy.addDays(27); day = day.addDays(1)) {
        int taken = 0;
        for (const int t : types)
            taken += Sold(t, day) + OutOfOrder(t, day) + Occupied(t, day);
        const bool shown = rooms - taken >= 3;
        EXPECT_EQ(HasLineOf(dates, Shown(day)), shown) << Day8(day).toStdString();
        EXPECT_EQ(HasLineStarting(dates, Shown(day)), shown) << Day8(day).toStdString();
        listed += shown;
        left += !shown;
    }
    EXPECT_GT(listed, 0);
    EXPECT_GT(left, 0);
    EXPECT_TRUE(dates.contains(S("Minimum number of free rooms: 3")));
    EXPECT_TRUE(form->RunTimeComponents().empty());
}

TEST_F(BookingStatusReportTest, TheFourWaysAllotmentCountsAsSold)
{
    // The first night ahead on which a stay is booked on the allotment, so that some of its
    // rooms are booked (and the block may hold more still free).
    const QDate day = QDate::fromString(Query(S("SELECT MIN(rl.ArrivalDate) FROM ReservationRoomLine rl "
                                                "INNER JOIN ReservationRoomLineXTab rlx ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 "
                                                "INNER JOIN Reservations r ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 "
                                                "INNER JOIN ReservationMain rm ON rm.REFERENCENUMBER = r.ReferenceNumber "
                                                "WHERE rm.AllotmentNumber > 0 AND r.Status <= :LastSold AND rl.ArrivalDate > :Today"),
                                              {{S("LastSold"), LastSold}, {S("Today"), Day8(Today())}})
                                            .Value(0, 0)
                                            .AsString(),
                                        S("yyyyMMdd"));
    ASSERT_TRUE(day.isValid());
    TBookingStatusForm* probe = Open(false);
    ASSERT_NE(probe, nullptr);
    const QList<int> types = Types(*probe);
    int sold = 0;
    for (const int t : types)
        sold += Sold(t, day);
    const int total = QueryInt(S("SELECT ISNULL(SUM(InitialCount + TotalChange), 0) FROM AllotmentLines WHERE DateStamp = :D"),
                               {{S("D"), Day8(day)}});
    const int free = AllotmentHeld(day);
    ASSERT_GT(total, 0);
    // Rooms booked on the allotment that night: the sold rooms hold them already, so they
    // count once whatever the setting says.
    ASSERT_LT(free, total);
    const struct {
        bool Toggle, Setting;
        int Expected;
    } cases[] = {{true, true, sold + free}, {false, false, sold}, {true, false, sold + free}, {false, true, sold}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("toggle %1 setting %2").arg(c.Toggle).arg(c.Setting).toStdString());
        SetSetting(TSetting::hsVacantRoomsInclAllotment, c.Setting ? S("1") : S("0"));
        TBookingStatusForm* form = Open(false);
        ASSERT_NE(form, nullptr);
        form->rbSoldRooms->setChecked(true);
        form->rbShowAllotmentPart->setChecked(false);
        form->cbAllotmentReduceVacant->setChecked(c.Toggle);
        ASSERT_NE(Build(*form, day, day), nullptr);
        ASSERT_TRUE(Row(*form, day));
        EXPECT_EQ(Int(*form, S("TotalSoldRooms")), c.Expected);
    }
}

TEST_F(BookingStatusReportTest, GroupingPagesOwnerStateAndStoredCriteria)
{
    SoldAndAllotmentOff();
    // "Totals per week" with "Page per Week": a page per ISO week with its heading and the
    // two total rows, no day.
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    form->rbTotalWeek->click();
    form->spbtnPagePer->setChecked(true);
    const QDate from = NextMonth(), to = MonthEnd(NextMonth());
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    const QString text = PdfText(*form, "per_week");
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QList<int> weeks;
    for (QDate day = from; day <= to; day = day.addDays(1))
        if (!weeks.contains(day.weekNumber()))
            weeks << day.weekNumber();
    QStringList printed;
    for (const QString& page : pages)
        if (!page.trimmed().isEmpty())
            printed << page;
    ASSERT_EQ(printed.size(), weeks.size());
    for (int i = 0; i < weeks.size(); ++i) {
        EXPECT_TRUE(printed[i].contains(S("Week: %1").arg(weeks[i]))) << i;
        EXPECT_TRUE(printed[i].contains(S("Avg")));
        for (QDate day = from; day <= to; day = day.addDays(1))
            EXPECT_FALSE(HasLineStarting(printed[i], Shown(day))) << Day8(day).toStdString();
    }

    // Stored criteria: the page button only in booking status ("PPDay").
    for (const bool occupancy : {false, true}) {
        SCOPED_TRACE(occupancy);
        TBookingStatusForm* f = Open(occupancy);
        f->spbtnPagePer->setChecked(true);
        f->clbMarkDays->SetChecked(5, true);
        f->RoomTypeList->SetChecked(0, false);
        f->SaveSettings();
        TBookingStatusForm* again = Open(occupancy);
        EXPECT_EQ(again->spbtnPagePer->isChecked(), !occupancy);
        EXPECT_TRUE(again->clbMarkDays->Checked(5));
        EXPECT_FALSE(again->RoomTypeList->Checked(0));
        EXPECT_TRUE(again->RoomTypeList->Checked(1));
        EXPECT_EQ(again->DaysMarkedText(), S("Days marked: ") + again->clbMarkDays->Items(5));
    }

    // Owner reservations only: the vacant columns go from both layouts.
    Execute(S("UPDATE Rooms SET CustomerNumber = (SELECT MIN(CustomerNumber) FROM Customer) "
              "WHERE RoomNumber = (SELECT MIN(RoomNumber) FROM Rooms)"));
    for (const bool occupancy : {false, true}) {
        SCOPED_TRACE(occupancy);
        TBookingStatusForm* f = Open(occupancy);
        ASSERT_FALSE(f->CheckBoxOwnerReservation1->isHidden());
        f->CheckBoxOwnerReservation1->setCheckState(Qt::Checked);
        f->SetFromDate(DateTimeFromQDate(from));
        f->SetToDate(DateTimeFromQDate(from.addDays(3)));
        EXPECT_TRUE(PdfText(*f, "owner_included").isEmpty() == false);
        // The caption of the column, not the criterion "Vacant rooms".
        const QRegularExpression column(S("Vacant(?! rooms)"));
        const QString only = PdfText(*f, "owner_only");
        EXPECT_FALSE(only.contains(column)) << only.toStdString();
        f->CheckBoxOwnerReservation1->setCheckState(Qt::PartiallyChecked);
        EXPECT_TRUE(PdfText(*f, "owner_included").contains(column));
    }
}

TEST_F(BookingStatusReportTest, SpreadsheetHasTheHeaderOnceAndNoFooters)
{
    SoldAndAllotmentOff();
    SetSetting(TSetting::hsShowHeaderFooterInExcelExport, S("0"));
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    form->SetFromDate(DateTimeFromQDate(PastMonth()));
    form->SetToDate(DateTimeFromQDate(MonthEnd(NextMonth())));
    // Several pages printed.
    const QString pdf = PdfText(*form, "several_pages");
    ASSERT_GT(pdf.count(QLatin1Char('\f')), 1);
    form->rbExcelFormatOld()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    const QString cells = XlsText(Opened.first());
    EXPECT_EQ(cells.count(S("Booking status for ")), 1) << cells.toStdString();
    EXPECT_FALSE(cells.contains(S("Page ")));
    EXPECT_FALSE(cells.contains(S("Occupancy calcalated as")));
    // The days' rows are there: the grand total of the allotment equals the plain count.
    int held = 0;
    for (QDate day = PastMonth(); day <= MonthEnd(NextMonth()); day = day.addDays(1))
        held += AllotmentHeld(day);
    const QStringList list = cells.split(QLatin1Char('\n'));
    const int grand = int(list.indexOf(S("Grand Total")));
    ASSERT_GE(grand, 0);
    bool found = false;
    for (int i = grand + 1; i < list.size() && i <= grand + 10; ++i)
        found = found || list[i].toDouble() == held;
    EXPECT_TRUE(found) << held;
}

TEST_F(BookingStatusReportTest, FifteenRoomTypesAtMostAnOverbookedColumnAndAnEmptyType)
{
    // Room types added after the demo's: each a copy of the first with a number of its own,
    // the first added with one room and overbooked today, the last (the sixteenth) with one
    // room, the others without rooms.
    const int existing = QueryInt(S("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber = :H"), {{S("H"), Hotel}});
    ASSERT_LT(existing, 15);
    const int first = QueryInt(S("SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = :H"), {{S("H"), Hotel}});
    const int base = QueryInt(S("SELECT MAX(RoomTypeNumber) FROM RoomTypes")) + 1;
    const int added = 16 - existing;
    const int room = QueryInt(S("SELECT MIN(RoomNumber) FROM Rooms WHERE RoomTypeNumber = :T"), {{S("T"), first}});
    const int lastRoom = QueryInt(S("SELECT MAX(RoomNumber) FROM Rooms"));
    const int lastNumber = QueryInt(S("SELECT MAX(Number) FROM Rooms"));
    for (int i = 0; i < added; ++i)
        ExecuteAll({{S("SELECT * INTO #t FROM RoomTypes WHERE RoomTypeNumber = :F"), {{S("F"), first}}},
                    {S("UPDATE #t SET RoomTypeNumber = :N, Type = :Y, Text = :Y, SortNumber = :O, ParentRoomTypeNumber = NULL"),
                     {{S("N"), base + i}, {S("Y"), S("X%1").arg(i)}, {S("O"), 9000 + i}}},
                    {S("INSERT INTO RoomTypes SELECT * FROM #t"), {}}});
    for (const int i : {0, added - 1})
        ExecuteAll({{S("SELECT * INTO #r FROM Rooms WHERE RoomNumber = :R"), {{S("R"), room}}},
                    {S("UPDATE #r SET RoomNumber = :K, Number = :N, RoomTypeNumber = :T, ParentRoomNumber = NULL"),
                     {{S("K"), lastRoom + 1 + i}, {S("N"), lastNumber + 1 + i}, {S("T"), base + i}}},
                    {S("INSERT INTO Rooms SELECT * FROM #r"), {}}});
    const int overbooked = base, sixteenth = base + added - 1;
    // Two stays of today booked on the one-room type without a room.
    Execute(S("UPDATE ReservationRoomLine SET RoomNumber = NULL, BookedTypeNumber = :T WHERE LINENUMBER IN ("
              "SELECT TOP 2 rl.LINENUMBER FROM ReservationRoomLine rl INNER JOIN ReservationRoomLineXTab rlx "
              "ON rlx.LINENUMBER = rl.LINENUMBER AND rlx.GuestNumber = 0 INNER JOIN Reservations r "
              "ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = 0 WHERE r.ReferenceNumber > 0 "
              "AND r.Status <= :S AND rl.ArrivalDate <= :D AND rl.DepartureDate > :D AND rl.NumberOfRooms = 1 "
              "ORDER BY rl.LINENUMBER)"),
            {{S("T"), overbooked}, {S("S"), LastSold}, {S("D"), Day8(Today())}});
    ASSERT_EQ(Sold(overbooked, Today()), 2);

    SoldAndAllotmentOff();
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    const QList<int> types = Types(*form);
    ASSERT_EQ(types.size(), 16);
    ASSERT_EQ(types.last(), sixteenth);
    ASSERT_NE(Build(*form, Today(), Today()), nullptr);
    const QStringList taken = form->RoomTypesTaken().split(QLatin1Char(','));
    EXPECT_EQ(taken.size(), 16);
    EXPECT_EQ(taken.last(), S("0"));
    EXPECT_FALSE(taken.contains(QString::number(sixteenth)));
    int rooms = 0;
    for (const int t : types.mid(0, 15))
        rooms += Rooms(t);
    EXPECT_EQ(form->NumberOfFreeRooms(), rooms);
    ASSERT_TRUE(Row(*form, Today()));
    EXPECT_EQ(Int(*form, S("PossibleRooms")), rooms);
    // The sixteenth keeps what the day's row began with and has no column.
    EXPECT_EQ(Int(*form, S("SoldRooms%1").arg(sixteenth)), 1);
    QStringList names;
    for (const TppComponent* c : form->RunTimeComponents())
        names << c->Name();
    EXPECT_TRUE(names.contains(S("ppDBTextRoomTypeNumber%1").arg(types[14])));
    EXPECT_FALSE(names.contains(S("ppDBTextRoomTypeNumber%1").arg(sixteenth)));
    // More booked than the type has: the vacant column falls below 0 and prints so.
    EXPECT_EQ(Int(*form, S("SoldRooms%1").arg(overbooked)), -1);

    // Only a type without rooms: no base, no percentage of the day or the group.
    for (int i = 0; i < form->RoomTypeList->Count(); ++i)
        form->RoomTypeList->SetChecked(i, form->RoomTypeList->Objects(i) == base + 1);
    const QString text = PdfText(*form, "no_rooms");
    const QRegularExpression percent(S("^-?\\d+[.,]\\d\\d$"));
    const QStringList day = LineOf(text, Shown(Today())), average = LineOf(text, S("Avg"));
    ASSERT_FALSE(day.isEmpty());
    ASSERT_FALSE(average.isEmpty());
    for (const QString& figure : day + average)
        EXPECT_FALSE(percent.match(figure).hasMatch()) << figure.toStdString();
}

TEST_F(BookingStatusReportTest, SpreadsheetDataHasADayPerRowUnderTheColumnCaptions)
{
    SoldAndAllotmentOff();
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    form->rbSoldRooms->setChecked(true);
    const QDate from = NextMonth(), to = MonthEnd(NextMonth());
    form->SetFromDate(DateTimeFromQDate(from));
    form->SetToDate(DateTimeFromQDate(to));
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
    // The rows of the first sheet, their cells joined by tabs, read with openpyxl.
    const QStringList rows = externalreaders::RunReader(
                                 S("/usr/bin/python3"),
                                 {S("-c"),
                                  S("import openpyxl,sys\n"
                                    "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                    "for r in ws.iter_rows(values_only=True):\n"
                                    "    print('\\t'.join('' if v is None else str(v) for v in r))\n"),
                                  Opened.first()})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(rows.isEmpty());
    const QStringList captions = rows.first().split(QLatin1Char('\t'));
    std::map<QString, QDate> days;
    for (QDate day = from; day <= to; day = day.addDays(1))
        days[Shown(day)] = day;
    int dayRows = 0;
    for (const QString& row : rows.mid(1)) {
        const QStringList cells = row.split(QLatin1Char('\t'));
        if (!days.count(cells.first()))
            continue;
        const QDate day = days.at(cells.first());
        ++dayRows;
        SCOPED_TRACE(Day8(day).toStdString());
        for (int i = 0; i < form->RoomTypeList->Count(); ++i) {
            const int column = int(captions.indexOf(form->RoomTypeList->Items(i)));
            ASSERT_GE(column, 0) << form->RoomTypeList->Items(i).toStdString() << captions.join(S("|")).toStdString();
            EXPECT_EQ(cells.value(column).toDouble(), Sold(form->RoomTypeList->Objects(i), day));
        }
    }
    EXPECT_EQ(dayRows, from.daysTo(to) + 1);
}

// Two hotels of twelve rooms: both hotels add into the same days.
class BookingStatusTwoHotelsTest : public TBookingStatusTestBase {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }
};

TEST_F(BookingStatusTwoHotelsTest, BothHotelsAddIntoTheSameDays)
{
    SoldAndAllotmentOff();
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    form->btnHotelsAll->click();
    const QList<int> types = Types(*form);
    EXPECT_EQ(types.size(), QueryInt(S("SELECT COUNT(*) FROM RoomTypes")));
    form->rbSoldRooms->setChecked(true);
    form->rbShowAllotmentPart->setChecked(false);
    const QDate today = FDemo->Options().Today;
    ASSERT_NE(Build(*form, today, today.addDays(6)), nullptr);
    EXPECT_EQ(form->NumberOfFreeRooms(), QueryInt(S("SELECT COUNT(*) FROM Rooms")));
    int hotelsSeen = 0;
    for (QDate day = today; day <= today.addDays(6); day = day.addDays(1)) {
        ASSERT_TRUE(Row(*form, day));
        int sold = 0;
        for (const int t : types)
            sold += Sold(t, day);
        EXPECT_EQ(Int(*form, S("TotalSoldRooms")), sold);
        EXPECT_EQ(Int(*form, S("PossibleRooms")), form->NumberOfFreeRooms());
        hotelsSeen += sold > 0;
    }
    EXPECT_GT(hotelsSeen, 0);
}

}   // namespace

namespace {

// Three small hotels: the figures are those of the checked hotels, one, two or all of them,
// and none checked gives a message rather than a hotel nobody chose.
class BookingStatusHotelChoiceTest : public TBookingStatusTestBase {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 10, 8};
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }
};

TEST_F(BookingStatusHotelChoiceTest, SoldAndVacantRoomsAreThoseOfTheCheckedHotels)
{
    SoldAndAllotmentOff();
    SetSetting(TSetting::hsOOSDecreaseVacantRooms, S("0"));
    TBookingStatusForm* form = Open(false);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rcblHotel->Count(), 3);
    form->rbShowAllotmentPart->setChecked(false);
    const QDate today = FDemo->Options().Today;
    for (const char* hotels : {"3", "2,3", "1,2,3"}) {
        SCOPED_TRACE(hotels);
        form->SetHotelNumberCSV(S(hotels));
        const QList<int> types = Types(*form);
        QList<int> theirs;
        const TDbResultSet rs = Query(S("SELECT RoomTypeNumber FROM RoomTypes WHERE HotelNumber IN (%1) ORDER BY RoomTypeNumber").arg(S(hotels)));
        for (const auto& row : rs.Rows)
            theirs << int(row.at(0).AsInteger());
        QList<int> sorted = types;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, theirs) << "the room types offered are the checked hotels'";
        EXPECT_EQ(form->GetHotelNameString(form->rcblHotel),
                  S(hotels) == S("1,2,3") ? S("All hotels") : S(hotels).contains(u',') ? S("Multiple hotels")
                                                                                          : form->rcblHotel->Items(2));
        for (const bool vacant : {false, true}) {
            (vacant ? form->rbVacantRooms : form->rbSoldRooms)->setChecked(true);
            ASSERT_NE(Build(*form, today.addDays(-3), today.addDays(6)), nullptr);
            EXPECT_EQ(form->NumberOfFreeRooms(), QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber IN (%1)").arg(S(hotels))));
            int soldSeen = 0;
            for (QDate day = today.addDays(-3); day <= today.addDays(6); day = day.addDays(1)) {
                SCOPED_TRACE(Day8(day).toStdString());
                ASSERT_TRUE(Row(*form, day));
                int sold = 0;
                for (const int t : types) {
                    const int typeSold = Sold(t, day);
                    sold += typeSold;
                    const int free = Rooms(t) - typeSold - OutOfOrder(t, day) - Occupied(t, day);
                    // An overbooked type (rooms booked on it without a room beyond its rooms)
                    // shows its vacancy below 0, as the plain count does.
                    EXPECT_EQ(Int(*form, S("SoldRooms%1").arg(t)), vacant ? free : typeSold) << "type " << t;
                }
                EXPECT_EQ(Int(*form, S("TotalSoldRooms")), sold);
                soldSeen += sold > 0;
            }
            EXPECT_GT(soldSeen, 0);
        }
    }
    // Every hotel unticked: a message, no figures.
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->item(i)->setCheckState(Qt::Unchecked);
    Messages.clear();
    EXPECT_EQ(Build(*form, today, today.addDays(6)), nullptr);
    EXPECT_EQ(Messages, QStringList{ReportProgress::NoHotelCheckedText()});
}

}   // namespace
