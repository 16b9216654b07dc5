// The occupancy window on the small demo hotel over 28 months (system date 14 March 2025):
// opened through its catalogue action, twelve continuous months from a month before the
// system date, each day-by-month cell of the plan, the PDF (pdftotext) and the spreadsheet
// (openpyxl) against plain counts of the room nights sold (and, for vacant rooms, the rooms
// less those sold and out of order); the period rules, the toggles, the marked weekdays and
// the percentage rows through the text handler; and a failed availability calculation.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/reportframework/ReportProgress.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/management/OccupencyReportNew_W10.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QListWidgetItem>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }
constexpr int LastSold = static_cast<int>(TReservationStatus::rsOutOfHouse);

class TOccupancyReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Months = 28;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        SetSetting(TSetting::hsVacantRoomsInclAllotment, S("0"));
        SetSetting(TSetting::hsOOSDecreaseVacantRooms, S("0"));
    }

    QDate Today() const { return FDemo->Options().Today; }

    TOccupencyReportForm* Open() { return OpenThroughAction<TOccupencyReportForm>("aOccupencyReport"); }

    // Room nights per night of the room lines of sold stays (checked-out ones too), and of
    // the out-of-order blocks, of the listed hotels.
    std::map<QDate, int> Nights(bool AOutOfOrder, const QString& AHotels = S("1")) const
    {
        const TDbResultSet rs = Query(
            (AOutOfOrder ? S("SELECT rl.ArrivalDate, rl.DepartureDate, 1 FROM ReservationRoomLine rl "
                             "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER "
                             "JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
                             "WHERE x.ReferenceNumber = 0 AND ro.HotelNumber IN (%1)")
                         : S("SELECT rl.ArrivalDate, rl.DepartureDate, rl.NumberOfRooms FROM ReservationRoomLine rl "
                             "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = rl.LINENUMBER AND x.GuestNumber = 0 "
                             "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                             "JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                             "WHERE x.ReferenceNumber > 0 AND r.Status <= :S AND m.HOTELNUMBER IN (%1)"))
                .arg(AHotels),
            {{S("S"), LastSold}});
        std::map<QDate, int> nights;
        for (const QList<TDbValue>& row : rs.Rows) {
            const QDate arrival = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            for (QDate d = arrival; d < departure; d = d.addDays(1))
                nights[d] += int(row.at(2).AsInteger());
        }
        return nights;
    }
    int Rooms(const QString& AHotels = S("1")) const
    {
        return QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber IN (%1)").arg(AHotels));
    }

    // The plan's day rows: day -> the twelve month cells, column order (0 for a blank).
    static std::map<int, QList<int>> DayRows(TOccupencyReportForm& AForm)
    {
        TClientDataSet& plan = AForm.AvailComp()->OccupancyPlan();
        std::map<int, QList<int>> rows;
        for (plan.First(); !plan.Eof(); plan.Next()) {
            bool isDay = false;
            const int day = plan.FieldByName(S("Day"))->AsString().trimmed().toInt(&isDay);
            if (!isDay)
                continue;
            QList<int>& cells = rows[day];
            for (int i = 1; i <= TOccupencyReportForm::Months; ++i)
                cells << plan.FieldByName(S("C%1").arg(AForm.MonthOfColumn(i)))->AsInteger();
        }
        return rows;
    }

    // What a day cell must hold: the night's count in the column's month, 0 for a day the
    // month lacks.
    static QList<int> Expected(const QDate& AFrom, int ADay, const std::function<int(const QDate&)>& ACount)
    {
        QList<int> cells;
        for (int i = 0; i < TOccupencyReportForm::Months; ++i) {
            const QDate month = AFrom.addMonths(i);
            const QDate date(month.year(), month.month(), ADay);
            cells << (date.isValid() ? ACount(date) : 0);
        }
        return cells;
    }

    void Build(TOccupencyReportForm& AForm, const QDate& AFrom)
    {
        AForm.cbContinuouslyMonths->setChecked(true);
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(AFrom));
        ASSERT_NE(AForm.PrepareNew(), nullptr);
    }
};

// The main window of a 1366x768 screen with the report window maximized in it.
QImage WindowPicture(QWidget& AMain, QWidget& AForm)
{
    AMain.resize(1366, 768);
    for (QWidget* w = AForm.parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            sub->showMaximized();
            break;
        }
    QCoreApplication::processEvents();
    return AMain.grab().toImage();
}

TEST_F(TOccupancyReportTest, SoldAndVacantCellsOfTwelveContinuousMonthsMatchPlainCounts)
{
    TOccupencyReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->rbSoldRooms->isChecked());
    EXPECT_FALSE(form->cbIncludeAllotment->isChecked());
    for (int i = 0; i < form->RoomTypeList->Count(); ++i)
        EXPECT_TRUE(form->RoomTypeList->Checked(i)) << i;
    EXPECT_EQ(form->clbMarkDays->Count(), 7);
    SaveScreenshot(WindowPicture(*Main, *form), S("occupancy_report_window"));

    const QDate from = QDate(Today().year(), Today().month(), 1).addMonths(-1);
    Build(*form, from.addDays(13));
    EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), from);
    EXPECT_EQ(QDateFromDateTime(form->GetToDate()), from.addYears(1).addDays(-1));
    EXPECT_EQ(form->MonthOfColumn(1), from.month());

    const std::map<QDate, int> sold = Nights(false), outOfOrder = Nights(true);
    const auto soldOn = [&sold](const QDate& d) { return sold.count(d) ? sold.at(d) : 0; };
    const std::map<int, QList<int>> rows = DayRows(*form);
    ASSERT_EQ(rows.size(), 31u);
    int past = 0, future = 0;
    for (const auto& [day, cells] : rows) {
        EXPECT_EQ(cells, Expected(from, day, soldOn)) << "day " << day;
        for (int i = 0; i < TOccupencyReportForm::Months; ++i) {
            const QDate month = from.addMonths(i);
            const QDate date(month.year(), month.month(), day);
            if (date.isValid() && cells[i] > 0)
                ++(date < Today() ? past : future);
        }
    }
    EXPECT_GT(past, 20);
    EXPECT_GT(future, 20);

    // The PDF: each day's line holds its nonzero cells in column order and their total.
    const QString text = PdfText(*form, "occupancy_sold");
    EXPECT_TRUE(text.contains(S("Occupancy on %1 to %2").arg(DateToStr(form->GetFromDate()), DateToStr(form->GetToDate()))));
    EXPECT_TRUE(text.contains(S("View: Sold rooms")));
    EXPECT_TRUE(text.contains(S("Excl. Allotment")));
    EXPECT_TRUE(text.contains(S("Room type: All")));
    EXPECT_TRUE(text.contains(S("Allotment always included in past")));
    QList<QList<int>> expectedLines;
    for (const auto& [day, cells] : rows) {
        QList<int> line{day};
        int total = 0;
        for (const int c : cells)
            if (c != 0) {
                line << c;
                total += c;
            }
        line << total;
        expectedLines << line;
    }
    QList<QList<int>> printedLines;
    const QRegularExpression numbersOnly(S("^\\s*\\d+(\\s+[\\d,.]+)*\\s*$"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!numbersOnly.match(line).hasMatch())
            continue;
        QList<int> numbers;
        for (const QString& n : line.split(QRegularExpression(S("\\s+")), Qt::SkipEmptyParts))
            numbers << QString(n).remove(QLatin1Char(',')).remove(QLatin1Char('.')).toInt();
        if (!numbers.isEmpty() && numbers.first() >= 1 && numbers.first() <= 31 && printedLines.size() < 31 &&
            numbers.first() == printedLines.size() + 1)
            printedLines << numbers;
    }
    EXPECT_EQ(printedLines, expectedLines);

    // The preview and the spreadsheet: the same day lines as whole-number cells in order.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("occupancy_report_preview"));
    form->rbExcelFormatOld()->setChecked(false);
    form->rbExcelFormatNew()->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    QList<int> sheet;
    for (const QString& c : SheetText(Opened.first()).split(QLatin1Char('\n'))) {
        bool ok = false;
        const double v = c.trimmed().toDouble(&ok);
        if (ok && v == std::floor(v))
            sheet << int(v);
    }
    QList<int> flat;
    for (const QList<int>& l : expectedLines)
        flat << l;
    bool found = false;
    for (int i = 0; i + flat.size() <= sheet.size() && !found; ++i)
        found = sheet.mid(i, flat.size()) == flat;
    EXPECT_TRUE(found) << "the day lines in the spreadsheet";

    // Vacant rooms: the rooms less those sold and out of order.
    form->rbVacentRooms->setChecked(true);
    ASSERT_NE(form->PrepareNew(), nullptr);
    const int rooms = Rooms();
    const auto vacantOn = [&](const QDate& d) {
        return rooms - soldOn(d) - (outOfOrder.count(d) ? outOfOrder.at(d) : 0);
    };
    for (const auto& [day, cells] : DayRows(*form))
        EXPECT_EQ(cells, Expected(from, day, vacantOn)) << "vacant, day " << day;
    EXPECT_TRUE(PdfText(*form, "occupancy_vacant").contains(S("View: Vacant rooms")));
}

TEST_F(TOccupancyReportTest, PeriodRulesOfTheCalendarYearAndOfContinuousMonths)
{
    TOccupencyReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    QList<QDate> pushedFrom, pushedTo;
    form->OnUpdateFromDate = [&](QObject*, TDateTime D) { pushedFrom << QDateFromDateTime(D); };
    form->OnUpdateToDate = [&](QObject*, TDateTime D) { pushedTo << QDateFromDateTime(D); };
    const struct {
        const char* Name;
        bool Continuous;
        QDate From, To;
        QDate First, Last;
        int FirstMonth;
    } cases[] = {
        {"a day of 2024", false, QDate(2024, 6, 15), QDate(2024, 9, 2), QDate(2024, 1, 1), QDate(2024, 12, 31), 1},
        {"continuous from 15 March", true, QDate(2024, 3, 15), QDate(2024, 3, 15), QDate(2024, 3, 1), QDate(2025, 2, 28), 3},
        {"continuous with a January to date", true, QDate(2024, 1, 10), QDate(2024, 1, 20), QDate(2024, 1, 1), QDate(2024, 12, 31), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form->cbContinuouslyMonths->setChecked(c.Continuous);
        pushedFrom.clear();
        pushedTo.clear();
        form->SetFromDate(DateTimeFromQDate(c.From));
        form->SetToDate(DateTimeFromQDate(c.To));
        EXPECT_EQ(QDateFromDateTime(form->GetFromDate()), c.First);
        EXPECT_EQ(QDateFromDateTime(form->GetToDate()), c.Last);
        EXPECT_EQ(pushedFrom, QList<QDate>{c.First});
        EXPECT_EQ(pushedTo, QList<QDate>{c.Last});
        EXPECT_EQ(form->MonthOfColumn(1), c.FirstMonth);
        EXPECT_EQ(form->MonthOfColumn(12), c.FirstMonth == 1 ? 12 : c.FirstMonth - 1);
        EXPECT_EQ(form->lblToDate->text(), DateToStr(DateTimeFromQDate(c.Last)));
        EXPECT_EQ(form->TitleText(), c.Continuous ? S("Occupancy on %1 to %2").arg(DateToStr(DateTimeFromQDate(c.First)),
                                                                                     DateToStr(DateTimeFromQDate(c.Last)))
                                                  : S("Occupancy %1").arg(c.First.year()));
    }
}

TEST_F(TOccupancyReportTest, ShowTogglesAndTheOwnerToggleFollowTheirRules)
{
    TOccupencyReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->cbShowRooms->setChecked(false);
    form->cbShowBeds->setChecked(false);
    form->cbShowRoomsClick();
    EXPECT_TRUE(form->cbShowRooms->isChecked());
    EXPECT_FALSE(form->cbShowBeds->isChecked());

    ReportOwnerToggle::SetOwnerState(*form->CheckBoxOwnerReservation1, TReportOwnerReservation::rorOnly);
    EXPECT_TRUE(form->CheckBoxOwnerReservation1->isEnabled());
    form->rbVacentRooms->setChecked(true);
    EXPECT_FALSE(form->CheckBoxOwnerReservation1->isEnabled());
    EXPECT_EQ(ReportOwnerToggle::OwnerState(*form->CheckBoxOwnerReservation1), TReportOwnerReservation::rorIncluded);
    form->rbSoldRooms->setChecked(true);
    EXPECT_TRUE(form->CheckBoxOwnerReservation1->isEnabled());
}

TEST_F(TOccupancyReportTest, MarkedWeekdaysPrintBoldInMonthCellsAndPercentRowsPrintTheirPercentOrCount)
{
    TOccupencyReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Saturday and Sunday (objects 5 and 6).
    for (int i = 0; i < form->clbMarkDays->Count(); ++i)
        form->clbMarkDays->SetChecked(i, form->clbMarkDays->Objects(i) >= 5);
    const QDate from(2024, 11, 1);
    Build(*form, from);
    EXPECT_EQ(form->DaysMarked(), S("5,6"));
    EXPECT_TRUE(form->DaysMarkedText().startsWith(S("Days marked: ")));

    TClientDataSet& plan = form->AvailComp()->OccupancyPlan();
    int bold = 0;
    for (plan.First(); !plan.Eof(); plan.Next()) {
        bool isDay = false;
        const int day = plan.FieldByName(S("Day"))->AsString().trimmed().toInt(&isDay);
        for (int m = 1; m <= 12; ++m) {
            const QDate date(m < from.month() ? from.year() + 1 : from.year(), m, isDay ? day : 1);
            const bool weekend = isDay && date.isValid() && date.dayOfWeek() >= 6;
            EXPECT_EQ(form->CellText(S("C%1").arg(m), S("1")).Bold, weekend) << day << " " << m;
            bold += weekend;
        }
        EXPECT_FALSE(form->CellText(S("TotalUnits"), S("1")).Bold);
    }
    EXPECT_GT(bold, 90);

    // A percentage row: the month's percentage when above 0, else the row's own text.
    ASSERT_TRUE(plan.Locate(S("IsPercent"), Variant(true)));
    const struct {
        double Percent;
        const char* Own;
        const char* Printed;
    } cells[] = {{12.5, "7", "12.50"}, {0, "7", "7"}, {0, "", ""}, {1234.567, "", "1,234.57"}};
    for (const auto& c : cells) {
        plan.Edit();
        plan.FieldByName(S("P3"))->SetAsFloat(c.Percent);
        plan.FieldByName(S("TotalPercent"))->SetAsFloat(45.25);
        plan.Post();
        EXPECT_EQ(form->CellText(S("C3"), S(c.Own)).Text, S(c.Printed)) << c.Percent;
        EXPECT_EQ(form->CellText(S("TotalUnits"), S("99")).Text, S("45.25"));
    }
    // The separator runs the named summary rows together with the next one.
    ASSERT_TRUE(plan.Locate(S("Day"), Variant(S("Total"))));
    EXPECT_FALSE(form->SeparatorVisible());
    ASSERT_TRUE(plan.Locate(S("Day"), Variant(S("5"))));
    EXPECT_TRUE(form->SeparatorVisible());
}

TEST_F(TOccupancyReportTest, AFailedCalculationShowsTheEngineErrorAndGivesNoReport)
{
    TOccupencyReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    Build(*form, Today());
    DbRegisterProcedure({S("GetVacantRooms"),
                         {DbIn(S("StartDate"), TDbDataType::dtUnknown), DbIn(S("EndDate"), TDbDataType::dtUnknown),
                          DbIn(S("HotelNumbers"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(S("RoomTypeNumbers"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(S("OOSDecrease"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(S("IncludeAllotment"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(S("CalculateOccupied"), TDbDataType::dtInteger, TDbValue(1)),
                          DbIn(S("SoldRoomType"), TDbDataType::dtInteger, TDbValue(2)),
                          DbIn(S("IncludeSegments"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(S("IncludePointOfSale"), TDbDataType::dtInteger, TDbValue(0))},
                         [](TDbCallContext&) {
                             throw EDatabaseError(dbeGeneral, S("The vacant rooms could not be read"));
                         }});
    QStringList messages;
    AnswerMessage(messages);
    TppReport* report = form->PrepareNew();
    AvailabilityRoutines::TUnitController::Initialization();
    EXPECT_EQ(report, nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(S("The vacant rooms could not be read"))) << messages.first().toStdString();
}

TEST_F(TOccupancyReportTest, RoomTypesOwnerStateAndMarkedDaysAreStoredUnderTheirKeys)
{
    TOccupencyReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GE(form->RoomTypeList->Count(), 2);
    form->RoomTypeList->SetChecked(0, false);
    ReportOwnerToggle::SetOwnerState(*form->CheckBoxOwnerReservation1, TReportOwnerReservation::rorOnly);
    form->clbMarkDays->SetChecked(5, true);
    form->clbMarkDays->SetChecked(6, true);
    QStringList checkedTypes;
    for (int i = 1; i < form->RoomTypeList->Count(); ++i)
        checkedTypes << QString::number(form->RoomTypeList->Objects(i));
    TPropSaveFile file;
    const QString key = form->ReportName();
    EXPECT_EQ(key, S("ReportsOccupancy"));
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadString(key, S("RoomTypeListItems"), QString()), checkedTypes.join(u','));
    EXPECT_EQ(file.ReadInteger(key, S("OwnerReservationState"), -1), static_cast<int>(TReportOwnerReservation::rorOnly));
    EXPECT_EQ(file.ReadString(key, S("MarkDayItems"), QString()), S("5,6"));

    form->RestoreSettings();
    EXPECT_TRUE(form->RoomTypeList->Checked(0));
    EXPECT_FALSE(form->clbMarkDays->Checked(5));
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_FALSE(form->RoomTypeList->Checked(0));
    EXPECT_TRUE(form->RoomTypeList->Checked(1));
    EXPECT_EQ(ReportOwnerToggle::OwnerState(*form->CheckBoxOwnerReservation1), TReportOwnerReservation::rorOnly);
    EXPECT_TRUE(form->clbMarkDays->Checked(5));
    EXPECT_TRUE(form->clbMarkDays->Checked(6));
    // Without the window's section nothing changes.
    TPropSaveFile empty;
    form->PropSaveMain1ReadProperties(empty, key);
    EXPECT_FALSE(form->RoomTypeList->Checked(0));
    EXPECT_TRUE(form->clbMarkDays->Checked(6));
}

// Two hotels: the figures are those of the hotels ticked, however they were ticked (handed
// in by the main window, clicked, or by "None"), and the header names them.
class TOccupancyHotelsTest : public TOccupancyReportTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 10, 8};
        options.Months = 6;
        options.Today = TDemoFixture::DefaultToday();
        FDemo = std::make_unique<TDemoFixture>(options);
    }
};

TEST_F(TOccupancyHotelsTest, TheFiguresAreThoseOfTheTickedHotels)
{
    TOccupencyReportForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->rcblHotel->Count(), 3);
    const auto name = [&](int AHotel) { return form->rcblHotel->Items(form->rcblHotel->IndexOfObject(AHotel)); };
    const auto click = [&](int AHotel, bool AChecked) {
        QListWidgetItem* item = form->rcblHotel->item(form->rcblHotel->IndexOfObject(AHotel));
        item->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
    };
    const struct {
        const char* Name;
        std::function<void()> Tick;
        const char* Hotels;
    } cases[] = {
        {"handed hotel 2", [&] { form->SetHotelNumberCSV(S("2")); }, "2"},
        {"handed two", [&] { form->SetHotelNumberCSV(S("1,2")); }, "1,2"},
        {"hotel 1 clicked off", [&] { click(1, false); }, "2"},
        {"hotel 3 clicked on", [&] { click(3, true); }, "2,3"},
        {"hotel 2 clicked off: one hotel that is not the signed-in one", [&] { click(2, false); }, "3"},
        {"hotels 1 and 2 clicked on again", [&] { click(1, true); click(2, true); }, "1,2,3"},
        {"None: the signed-in hotel", [&] { form->btnHotelsNone->click(); }, "1"},
        {"All", [&] { form->btnHotelsAll->click(); }, "1,2,3"},
    };
    const QDate from = QDate(Today().year(), Today().month(), 1).addMonths(-1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Tick();
        const QString hotels = S(c.Hotels);
        // The room types offered are those of the ticked hotels.
        EXPECT_EQ(form->RoomTypeList->Count(),
                  QueryInt(S("SELECT COUNT(*) FROM RoomTypes WHERE HotelNumber IN (%1)").arg(hotels)));
        form->rbSoldRooms->setChecked(true);
        Build(*form, from);
        const std::map<QDate, int> sold = Nights(false, hotels);
        const auto soldOn = [&sold](const QDate& d) { return sold.count(d) ? sold.at(d) : 0; };
        int past = 0, coming = 0;
        for (const auto& [day, cells] : DayRows(*form)) {
            EXPECT_EQ(cells, Expected(from, day, soldOn)) << "day " << day;
            for (int i = 0; i < TOccupencyReportForm::Months; ++i) {
                const QDate d = from.addMonths(i).addDays(day - 1);
                if (cells[i] > 0 && d.day() == day)
                    ++(d < Today() ? past : coming);
            }
        }
        EXPECT_GT(past, 10);
        EXPECT_GT(coming, 10);
        EXPECT_GT(soldOn(Today()), 0);
        form->rbVacentRooms->setChecked(true);
        ASSERT_NE(form->PrepareNew(), nullptr);
        const int rooms = Rooms(hotels);
        const std::map<QDate, int> outOfOrder = Nights(true, hotels);
        const auto vacantOn = [&](const QDate& d) {
            return rooms - soldOn(d) - (outOfOrder.count(d) ? outOfOrder.at(d) : 0);
        };
        const QDate today(Today());
        const std::map<int, QList<int>> vacant = DayRows(*form);
        EXPECT_EQ(vacant.at(today.day()), Expected(from, today.day(), vacantOn));
        const QString header = form->GetHotelNameString(form->rcblHotel);
        EXPECT_EQ(header, hotels == S("1,2,3") ? S("All hotels") : hotels.contains(u',') ? S("Multiple hotels") : name(hotels.toInt()));
    }
    // Every hotel unticked by hand: no figures of a hotel nobody chose, but a message.
    for (int hotel : {1, 2, 3})
        click(hotel, false);
    Messages.clear();
    QStringList shown;
    AnswerMessage(shown);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(shown, QStringList{ReportProgress::NoHotelCheckedText()});
}

}   // namespace
