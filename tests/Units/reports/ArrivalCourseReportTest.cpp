// The course window on the small demo's course hotel, opened through its catalogue action on
// the offscreen platform: the arrival course report's day lines, halls, sub reservations and
// instructors and the vacant course report's courses, places and week groups against plain
// selects, read back from the PDF (pdftotext) and the spreadsheet (openpyxl); the period,
// "Available Pax", language and sort edge cases; the criteria, captions and stored language;
// and a course plan that cannot be read.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/CourseSearchPlanMX.h"
#include "Units/reports/frontoffice_lists/ArrivalCourseReport_W10.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <map>
#include <set>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(S("yyyyMMdd")); }

// A course as plain selects see it: its main reservation's course line and the places of its
// sub reservations' course lines.
struct TPlainCourse {
    int Reference = 0;
    QDate Arrival, Departure;
    int Available = 0, Used = 0, Waiting = 0, Country = 0, Product = 0;
    QString ProductName;
};

class TArrivalCourseReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.Today = TDemoFixture::DefaultToday();
        options.CourseHotel = true;
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    void SetUp() override
    {
        TReportActionTest::SetUp();
        // Every message box is answered, its text kept.
        QObject::connect(&FAnswer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Shown << box->text();
                box->accept();
            }
        });
        FAnswer.start(0);
    }

    void TearDown() override
    {
        FAnswer.stop();
        TReportActionTest::TearDown();
    }

    static QDate Today() { return QDateFromDateTime(THotelSetupTX::SystemDateGet()); }

    TArrivalCourseFrm* Open()
    {
        TArrivalCourseFrm* form = OpenThroughAction<TArrivalCourseFrm>("aArrivalCourse");
        if (form) {
            form->bbtnSelectAllStatusClick(true);
            form->cbXCancelled->setChecked(false);
            form->cbNoShow->setChecked(false);
            form->spedAvailablePax->setValue(-100);
        }
        return form;
    }

    static void SetPeriod(TArrivalCourseFrm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetToDate(DateTimeFromQDate(ATo));
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        // The period mode sets the statuses: the tests read every booked and in-house one.
        AForm.bbtnSelectAllStatusClick(true);
        AForm.cbXCancelled->setChecked(false);
        AForm.cbNoShow->setChecked(false);
    }

    // The courses starting in the period (their course line's arrival date), by reference.
    std::map<int, TPlainCourse> PlainCourses(const QDate& AFrom, const QDate& ATo) const
    {
        const QString pax = S("COALESCE((SELECT SUM(COALESCE(m.Adults, 0) + COALESCE(m.Children, 0) + COALESCE(m.Children2, 0)) "
                              "FROM ReservationReservationXtab x JOIN Reservations r ON r.ReferenceNumber = x.FK_ReferenceNumberSub "
                              "JOIN ReservationMeetingXTab m ON m.ReferenceNumber = r.ReferenceNumber AND m.GuestNumber = r.GuestNumber "
                              "JOIN ReservationConferenceLine sl ON sl.ReservationConfLineNumber = m.ReservationConfLineNumber "
                              "JOIN ConferenceRoomTypes st ON st.ConferenceRoomTypeNumber = sl.BookedConferenceRoomTypeNumber "
                              "WHERE x.FK_ReferenceNumber = l.ReferenceNumber AND r.GuestNumber > 0 AND st.ResourceType = 16 "
                              "AND r.Status IN (%1)), 0)");
        const TDbResultSet rs = Query(S("SELECT l.ReferenceNumber, l.ArrivalDate, l.DepartureDate, COALESCE(l.MaxPax, 0), %1, %2, "
                                        "COALESCE(a.CountryNumber, 0), "
                                        "l.ProductNumber, p.ProductName FROM ReservationConferenceLine l "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "JOIN ReservationReservationXtab s ON s.FK_ReferenceNumber = l.ReferenceNumber "
                                        "AND s.FK_ReferenceNumberSub = l.ReferenceNumber "
                                        "JOIN Reservations h ON h.ReferenceNumber = l.ReferenceNumber AND h.GuestNumber = 0 "
                                        "JOIN ReservationAddressXTab ax ON ax.REFERENCENUMBER = h.ReferenceNumber AND ax.GUESTNUMBER = 0 "
                                        "AND ax.AddressTypeNumber = 1 "
                                        "JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER "
                                        "JOIN Products p ON p.ProductNumber = l.ProductNumber "
                                        "WHERE t.ResourceType = 16 AND h.Status IN (0, 1, 2, 3, 4, 5, 6) "
                                        "AND l.ArrivalDate >= :F AND l.ArrivalDate <= :T")
                                      .arg(pax.arg(S("0,1,2,3,4,5,6")), pax.arg(S("3"))),
                                    {{S("F"), Ymd(AFrom)}, {S("T"), Ymd(ATo)}});
        std::map<int, TPlainCourse> courses;
        for (const auto& row : rs.Rows) {
            TPlainCourse c;
            c.Reference = int(row.at(0).AsInteger());
            c.Arrival = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            c.Departure = QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd"));
            c.Used = int(row.at(4).AsInteger());
            c.Waiting = int(row.at(5).AsInteger());
            c.Available = int(row.at(3).AsInteger()) - c.Used;
            c.Country = int(row.at(6).AsInteger());
            c.Product = int(row.at(7).AsInteger());
            c.ProductName = row.at(8).AsString().trimmed();
            courses[c.Reference] = c;
        }
        return courses;
    }

    // The day lines (reference and day) the courses give within the period.
    static std::set<std::pair<int, QDate>> PlainDayLines(const std::map<int, TPlainCourse>& ACourses, const QDate& AFrom,
                                                         const QDate& ATo, int ALeast)
    {
        std::set<std::pair<int, QDate>> lines;
        for (const auto& [reference, c] : ACourses)
            if (c.Available >= ALeast)
                for (QDate day = std::max(c.Arrival, AFrom); day <= std::min(c.Departure, ATo); day = day.addDays(1))
                    lines.insert({reference, day});
        return lines;
    }

    static std::set<std::pair<int, QDate>> DayLines(TArrivalCourseFrm& AForm)
    {
        std::set<std::pair<int, QDate>> lines;
        TClientDataSet& days = *AForm.clDataSet();
        for (days.First(); !days.Eof(); days.Next())
            lines.insert({days.FieldByName(S("ReferenceNumber"))->AsInteger(),
                          QDateFromDateTime(days.FieldByName(S("SortDate"))->AsDateTime())});
        return lines;
    }

    // The courses of the vacant report, its filter applied.
    static std::set<int> VacantCourses(TArrivalCourseFrm& AForm)
    {
        std::set<int> courses;
        TDataSet& master = *AForm.CourseSearchPlan()->GetMasterDataset();
        for (master.First(); !master.Eof(); master.Next())
            courses.insert(master.FieldByName(S("ReferenceNumber"))->AsInteger());
        return courses;
    }

    TppReport* Prepare(TArrivalCourseFrm& AForm)
    {
        Shown.clear();
        return AForm.PrepareNew();
    }

    // The PDF's lines in blocks: per day heading, per course line (found by its reference)
    // the lines down to the next course or day.
    std::map<std::pair<int, QDate>, QStringList> Blocks(const QString& AText, const std::map<int, TPlainCourse>& ACourses,
                                                        const QDate& AFrom, const QDate& ATo) const
    {
        std::map<QString, QDate> headings;
        for (QDate day = AFrom; day <= ATo; day = day.addDays(1))
            headings[FormatDateTime(S("dddd dd. mmmm yyyy"), DateTimeFromQDate(day))] = day;
        std::map<std::pair<int, QDate>, QStringList> blocks;
        QDate day;
        int course = 0;
        for (const QString& line : AText.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            bool heading = false;
            for (const auto& [text, d] : headings)
                if (trimmed.startsWith(text)) {
                    day = d;
                    course = 0;
                    heading = true;
                }
            if (heading)
                continue;
            for (const auto& [reference, c] : ACourses)
                if (trimmed.startsWith(c.ProductName) && line.contains(QRegularExpression(S("\\b%1\\b").arg(reference))))
                    course = reference;
            if (course && day.isValid())
                blocks[{course, day}] << line;
        }
        return blocks;
    }

    QString Cells(TArrivalCourseFrm& AForm)
    {
        Opened.clear();
        AForm.Excel();
        EXPECT_EQ(Opened.size(), 1) << Messages.join(S("|")).toStdString();
        if (Opened.isEmpty())
            return QString();
        return Opened.first().endsWith(S(".xlsx"), Qt::CaseInsensitive) ? SheetText(Opened.first()) : XlsText(Opened.first());
    }

    int ReferenceOf(const QString& AProduct, const QDate& AArrival) const
    {
        return QueryInt(S("SELECT MIN(l.ReferenceNumber) FROM ReservationConferenceLine l JOIN Products p ON p.ProductNumber = "
                          "l.ProductNumber JOIN ReservationReservationXtab s ON s.FK_ReferenceNumber = l.ReferenceNumber AND "
                          "s.FK_ReferenceNumberSub = l.ReferenceNumber WHERE p.ProductName = :P AND l.ArrivalDate = :A"),
                        {{S("P"), AProduct}, {S("A"), Ymd(AArrival)}});
    }

    QTimer FAnswer;
    QStringList Shown;
};

TEST_F(TArrivalCourseReportTest, TheArrivalReportGivesEachCourseDayWithItsHallsSubReservationsAndInstructors)
{
    TArrivalCourseFrm* form = Open();
    ASSERT_NE(form, nullptr);
    SaveScreenshot(MainPicture(), S("arrival_course_window"));
    EXPECT_EQ(form->windowTitle(), S("Arrivals - Course"));
    EXPECT_TRUE(form->HallReport());
    // This week's courses, the one in two weeks with its waiting list and the one in three
    // weeks whose trainer teaches one evening.
    const QDate from = Today().addDays(1), to = Today().addDays(23);
    SetPeriod(*form, from, to);
    form->rbtn_Sort_Ref->setChecked(true);
    ASSERT_NE(Prepare(*form), nullptr) << Shown.join(S("|")).toStdString();
    EXPECT_EQ(form->TitleText(), S("Arrival Course for %1 to %2").arg(DateToStr(form->FromDate()), DateToStr(form->ToDate())));
    EXPECT_EQ(GetEmailInfo()->Subject, form->TitleText());

    const auto courses = PlainCourses(from, to);
    const auto expected = PlainDayLines(courses, from, to, -100);
    ASSERT_GE(courses.size(), 4u);
    EXPECT_EQ(DayLines(*form), expected);

    const QString pdf = PdfText(*form, "arrival_course_week");
    const auto blocks = Blocks(pdf, courses, from, to);
    std::set<std::pair<int, QDate>> printed;
    for (const auto& [key, lines] : blocks)
        printed.insert(key);
    EXPECT_EQ(printed, expected) << pdf.toStdString();

    const QString status = S("0,1,2,3,4,5,6");
    int hallLines = 0, subLines = 0, teacherDays = 0;
    for (const auto& [key, lines] : blocks) {
        const auto& [reference, day] = key;
        SCOPED_TRACE(S("course %1 on %2").arg(reference).arg(day.toString(Qt::ISODate)).toStdString());
        const QString block = lines.join(QLatin1Char('\n'));
        // The halls the reservation booked that day, of any type but the course and its instructors.
        const TDbResultSet halls = Query(S("SELECT c.Name, COUNT(*) FROM ReservationConferenceLine l "
                                           "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                           "JOIN ConferenceRooms c ON c.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                           "WHERE l.ReferenceNumber = %1 AND t.ResourceType NOT IN (16, 17) "
                                           "AND l.ArrivalDate <= :D AND l.DepartureDate >= :D GROUP BY c.Name")
                                             .arg(reference),
                                         {{S("D"), Ymd(day)}});
        for (const auto& row : halls.Rows)
            EXPECT_EQ(int(block.count(row.at(0).AsString())),
                      int(row.at(1).AsInteger()))
                << row.at(0).AsString().toStdString() << "\n" << block.toStdString();
        hallLines += halls.RowCount();
        // Its sub reservations' guests, each with its persons.
        const TDbResultSet subs = Query(S("SELECT r.ReferenceNumber, COALESCE(r.Adults, 0) + COALESCE(r.Children1, 0) + "
                                          "COALESCE(r.Children2, 0) FROM ReservationReservationXtab x "
                                          "JOIN Reservations r ON r.ReferenceNumber = x.FK_ReferenceNumberSub "
                                          "JOIN ReservationMeetingXTab m ON m.ReferenceNumber = r.ReferenceNumber AND m.GuestNumber = r.GuestNumber "
                                          "WHERE x.FK_ReferenceNumber = %1 AND x.FK_ReferenceNumberSub <> %1 AND r.Status IN (%2) "
                                          "AND r.ArrivalDate >= :F AND r.ArrivalDate <= :T")
                                            .arg(reference)
                                            .arg(status),
                                        {{S("F"), Ymd(from)}, {S("T"), Ymd(to)}});
        subLines += subs.RowCount();
        std::map<int, QList<int>> paxBySub;
        for (const auto& row : subs.Rows)
            paxBySub[int(row.at(0).AsInteger())] << int(row.at(1).AsInteger());
        for (const auto& [sub, paxes] : paxBySub) {
            const QRegularExpression subLine(S("^\\s*%1(?!\\d)\\s*\\S.*\\s(\\d+)\\s*$").arg(sub));
            QList<int> printedPax;
            for (const QString& line : lines)
                if (const auto m = subLine.match(line); m.hasMatch())
                    printedPax << m.captured(1).toInt();
            EXPECT_EQ(printedPax, paxes) << sub << "\n" << block.toStdString();
        }
        // The instructors whose own booking, on a meeting link of theirs, covers the day.
        const TDbResultSet teachers = Query(S("SELECT a.LASTNAME, l.ArrivalDate, l.DepartureDate FROM ReservationConferenceLine l "
                                              "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                              "JOIN ReservationMeetingXTab m ON m.ReservationConfLineNumber = l.ReservationConfLineNumber "
                                              "JOIN ReservationAddressXTab ax ON ax.REFERENCENUMBER = m.ReferenceNumber "
                                              "AND ax.GUESTNUMBER = m.GuestNumber AND ax.AddressTypeNumber = 1 "
                                              "JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER "
                                              "WHERE l.ReferenceNumber = %1 AND t.ResourceType = 17 AND m.GuestNumber > 0")
                                                .arg(reference));
        for (const auto& row : teachers.Rows) {
            const QDate arrival = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
            const QDate departure = QDate::fromString(row.at(2).AsString().left(8), S("yyyyMMdd"));
            const bool covered = arrival <= day && day <= departure;
            EXPECT_EQ(block.contains(row.at(0).AsString()), covered) << row.at(0).AsString().toStdString();
            teacherDays += covered ? 1 : 0;
        }
    }
    EXPECT_GT(hallLines, 0);
    EXPECT_GT(subLines, 0);
    EXPECT_GT(teacherDays, 0);
    // The instructor day lines: one per instructor line with a meeting link and day of the period.
    int instructorDays = 0;
    for (const auto& row : Query(S("SELECT l.ArrivalDate, l.DepartureDate FROM ReservationConferenceLine l JOIN ConferenceRoomTypes t ON "
                                   "t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber JOIN ReservationMeetingXTab m ON "
                                   "m.ReservationConfLineNumber = l.ReservationConfLineNumber WHERE t.ResourceType = 17 AND m.GuestNumber > 0 "
                                   "AND l.ArrivalDate >= :F AND l.ArrivalDate <= :T"),
                                 {{S("F"), Ymd(from)}, {S("T"), Ymd(to)}})
                               .Rows) {
        const QDate arrival = QDate::fromString(row.at(0).AsString().left(8), S("yyyyMMdd"));
        const QDate departure = QDate::fromString(row.at(1).AsString().left(8), S("yyyyMMdd"));
        instructorDays += int(std::max(arrival, from).daysTo(std::min(departure, to))) + 1;
    }
    TClientDataSet& instructors = *form->clInstructor();
    instructors.SetFiltered(false);
    EXPECT_EQ(instructors.RecordCount(), instructorDays);

    // The same lines in the spreadsheet (numbers are numbers there).
    const QString cells = Cells(*form);
    for (const auto& [reference, c] : courses)
        EXPECT_EQ(int(cells.count(QRegularExpression(S("^%1(\\.0)?$").arg(reference), QRegularExpression::MultilineOption))),
                  int(std::count_if(expected.begin(), expected.end(), [&](const auto& l) { return l.first == reference; })))
            << reference;
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("arrival_course_preview"));
}

TEST_F(TArrivalCourseReportTest, TheVacantReportGivesOneLinePerCourseStartingInThePeriodByProductOrWeek)
{
    TArrivalCourseFrm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate from = Today().addDays(-10), to = Today().addDays(23);
    SetPeriod(*form, from, to);
    form->spedAvailablePax->setValue(0);
    const auto courses = PlainCourses(from, to);
    ASSERT_GE(courses.size(), 4u);
    std::set<int> all;
    QSet<int> weeks;
    QSet<QString> products;
    for (const auto& [reference, c] : courses) {
        all.insert(reference);
        weeks << c.Arrival.weekNumber();
        products << c.ProductName;
    }
    ASSERT_GT(weeks.size(), 1);
    const struct {
        const char* Name;
        QRadioButton* TArrivalCourseFrm::*Toggle;
        const char* Page;
    } cases[] = {{"product", &TArrivalCourseFrm::rbGroupByProduct, "Page per Product"},
                 {"week", &TArrivalCourseFrm::rbGroupByWeek, "Page per Week"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        (form->*c.Toggle)->setChecked(true);
        EXPECT_EQ(form->sbPagePerDay->text(), S(c.Page));
        ASSERT_NE(Prepare(*form), nullptr) << Shown.join(S("|")).toStdString();
        EXPECT_TRUE(form->PerProdWeek());
        EXPECT_EQ(VacantCourses(*form), all);
        // The places against plain sums over the sub reservations, the week the ISO week.
        TDataSet& master = *form->CourseSearchPlan()->GetMasterDataset();
        for (master.First(); !master.Eof(); master.Next()) {
            const TPlainCourse& p = courses.at(master.FieldByName(S("ReferenceNumber"))->AsInteger());
            EXPECT_EQ(master.FieldByName(S("AvailablePax"))->AsInteger(), p.Available) << p.Reference;
            EXPECT_EQ(master.FieldByName(S("UsedPax"))->AsInteger(), p.Used) << p.Reference;
            EXPECT_EQ(master.FieldByName(S("WaitinglistPax"))->AsInteger(), p.Waiting) << p.Reference;
            EXPECT_EQ(master.FieldByName(S("WeekNumber"))->AsInteger(), p.Arrival.weekNumber()) << p.Reference;
        }
        EXPECT_TRUE(std::any_of(courses.begin(), courses.end(), [](const auto& k) { return k.second.Waiting > 0; }));
        EXPECT_TRUE(std::any_of(courses.begin(), courses.end(), [](const auto& k) { return k.second.Available < 0; }));

        const QString pdf = PdfText(*form, c.Name);
        EXPECT_TRUE(pdf.contains(S("Vacant Course for %1 to %2").arg(DateToStr(form->FromDate()), DateToStr(form->ToDate()))));
        for (const int reference : all)
            EXPECT_EQ(int(pdf.count(QRegularExpression(S("\\b%1\\b").arg(reference)))), 1) << reference << pdf.toStdString();
        // One heading per week (product grouping: per line) or per product.
        const int weekTexts = int(pdf.count(QRegularExpression(S("Week \\d+"))));
        if (form->rbGroupByWeek->isChecked()) {
            EXPECT_EQ(weekTexts, weeks.size()) << pdf.toStdString();
            for (const int week : weeks)
                EXPECT_TRUE(pdf.contains(QRegularExpression(S("Week %1\\b").arg(week)))) << week;
        } else {
            EXPECT_EQ(weekTexts, int(courses.size())) << pdf.toStdString();
        }
        const QString cells = Cells(*form);
        for (const int reference : all)
            EXPECT_TRUE(cells.contains(QRegularExpression(S("^%1(\\.0)?$").arg(reference), QRegularExpression::MultilineOption))) << reference;
        for (const QString& product : products)
            EXPECT_TRUE(cells.contains(product)) << product.toStdString();
    }
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("vacant_course_preview"));
}

TEST_F(TArrivalCourseReportTest, ThePeriodAvailablePaxLanguageAndSortChooseTheLines)
{
    const QDate start = Today().addDays(1);
    const int opito = ReferenceOf(S("BOSIET"), start), gwo = ReferenceOf(S("GWO BST"), start);
    const int abroad = ReferenceOf(S("BOSIET"), Today().addDays(21));
    ASSERT_GT(opito, 0);
    ASSERT_GT(gwo, 0);
    ASSERT_GT(abroad, 0);
    TArrivalCourseFrm* form = Open();
    ASSERT_NE(form, nullptr);

    // The plan selects courses by their start: the days inside the period, or none.
    const struct {
        const char* Name;
        QDate From, To;
        QList<QDate> Days;
    } periods[] = {{"from the start", start, start.addDays(1), {start, start.addDays(1)}},
                   {"from the day after the start", start.addDays(1), start.addDays(2), {}}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.Name);
        SetPeriod(*form, p.From, p.To);
        Prepare(*form);
        QList<QDate> days;
        for (const auto& [reference, day] : DayLines(*form))
            if (reference == opito)
                days << day;
        EXPECT_EQ(days, p.Days);
    }

    // "Available Pax" 0: no filter in the vacant report, no overbooked course in the arrival
    // report; 3 drops the courses with fewer free places in both. The OPITO course gets two.
    const QDate from = start, to = Today().addDays(23);
    SetPeriod(*form, from, to);
    Execute(S("UPDATE ReservationConferenceLine SET MaxPax = MaxPax - %1 + 2 WHERE ReferenceNumber = %2 AND MaxPax IS NOT NULL")
                .arg(PlainCourses(from, to).at(opito).Available)
                .arg(opito));
    const auto courses = PlainCourses(from, to);
    ASSERT_EQ(courses.at(opito).Available, 2);
    ASSERT_LT(courses.at(gwo).Available, 0);
    for (const int least : {0, 3}) {
        SCOPED_TRACE(least);
        form->spedAvailablePax->setValue(least);
        form->rbtn_Sort_Ref->setChecked(true);
        ASSERT_NE(Prepare(*form), nullptr) << Shown.join(S("|")).toStdString();
        EXPECT_EQ(DayLines(*form), PlainDayLines(courses, from, to, least));
        form->rbGroupByWeek->setChecked(true);
        ASSERT_NE(Prepare(*form), nullptr) << Shown.join(S("|")).toStdString();
        std::set<int> vacant;
        for (const auto& [reference, c] : courses)
            if (least == 0 || c.Available >= least)
                vacant.insert(reference);
        EXPECT_EQ(VacantCourses(*form), vacant);
    }

    // One language: the courses whose main reservation's guest lives in that country.
    form->spedAvailablePax->setValue(-100);
    form->rbtn_Sort_Ref->setChecked(true);
    ASSERT_NE(courses.at(abroad).Country, courses.at(gwo).Country);
    for (const int course : {abroad, gwo}) {
        const int country = courses.at(course).Country;
        SCOPED_TRACE(country);
        form->cxccbLanguage->SetUnCheckedAll();
        for (int i = 0; i < form->cxccbLanguage->Count(); ++i)
            form->cxccbLanguage->SetChecked(i, form->cxccbLanguage->Objects(i) == country);
        EXPECT_EQ(form->CheckedCountryCSV(), QString::number(country));
        ASSERT_NE(Prepare(*form), nullptr) << Shown.join(S("|")).toStdString();
        std::map<int, TPlainCourse> inCountry;
        for (const auto& [reference, c] : courses)
            if (c.Country == country)
                inCountry[reference] = c;
        EXPECT_EQ(DayLines(*form), PlainDayLines(inCountry, from, to, -100));
        EXPECT_NE(DayLines(*form), PlainDayLines(courses, from, to, -100));
    }
    form->cxccbLanguage->SetUnCheckedAll();

    // "Groups - Last name" orders like "Reference No."; "Last name" by product name.
    const auto order = [&](QRadioButton* AToggle) {
        AToggle->setChecked(true);
        Prepare(*form);
        QStringList lines;
        TClientDataSet& days = *form->clDataSet();
        for (days.First(); !days.Eof(); days.Next())
            lines << days.FieldByName(S("SortDate"))->AsString() + QLatin1Char('|') + days.FieldByName(S("ReferenceNumber"))->AsString();
        return lines;
    };
    const QStringList byReference = order(form->rbtn_Sort_Ref);
    EXPECT_EQ(order(form->rbtn_Sort_GrpAlpha), byReference);
    EXPECT_EQ(form->clDataSet()->IndexFieldNames(), S("SortDate;ReferenceNumber"));
    order(form->rbtn_Sort_Alfa);
    EXPECT_EQ(form->clDataSet()->IndexFieldNames(), S("SortDate;ProductName"));
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per Day"));
}

TEST_F(TArrivalCourseReportTest, NotesPrintOnlyWithTheirToggleAndText)
{
    // The course in three weeks has notes on its first two pages and on its company's booking.
    const QDate start = Today().addDays(21);
    TArrivalCourseFrm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, start, start);
    const struct {
        QCheckBox* TArrivalCourseFrm::*Toggle;
        const char* Text;
        const char* Report;
    } notes[] = {{&TArrivalCourseFrm::cbReceptionNote, "Survival suits from the store", "arrival"},
                 {&TArrivalCourseFrm::cbArrangementNotes, "Pool booked in the afternoons", "arrival"},
                 {&TArrivalCourseFrm::cbReceptionNoteSub, "Invoice to the head office", "arrival"},
                 {&TArrivalCourseFrm::cbReceptionNote, "Survival suits from the store", "vacant"}};
    for (const auto& n : notes) {
        SCOPED_TRACE(S("%1 in the %2 report").arg(S(n.Text), S(n.Report)).toStdString());
        (S(n.Report) == S("vacant") ? form->rbGroupByProduct : form->rbtn_Sort_Ref)->setChecked(true);
        for (const bool on : {false, true}) {
            (form->*n.Toggle)->setChecked(on);
            const QString pdf = PdfText(*form, "notes");
            EXPECT_EQ(pdf.contains(S(n.Text)), on) << pdf.toStdString();
        }
        (form->*n.Toggle)->setChecked(false);
    }
}

TEST_F(TArrivalCourseReportTest, TheCriteriaCaptionsAndStoredLanguages)
{
    TArrivalCourseFrm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->editHallNumber->isHidden());
    EXPECT_TRUE(form->editHallType->isHidden());
    EXPECT_TRUE(form->cbCalcWithVATFactor->isHidden());
    EXPECT_TRUE(form->SpinEditExtraLines->isHidden());
    for (QRadioButton* r : {form->rbtn_Sort_Alfa, form->rbtn_Sort_GrpAlpha, form->rbtn_Sort_Ref, form->rbGroupByWeek, form->rbGroupByProduct})
        EXPECT_FALSE(r->isHidden()) << r->text().toStdString();
    for (QRadioButton* r : {form->rbtn_Sort_Date, form->rbtn_Sort_RoomNumber})
        EXPECT_TRUE(r->isHidden()) << r->text().toStdString();
    // The languages: every country, its name and code, valued by its number.
    EXPECT_EQ(form->cxccbLanguage->Count(), QueryInt(S("SELECT COUNT(*) FROM Countries")));
    const TDbResultSet first = Query(S("SELECT CountryNumber, CountryName, CountryCode FROM Countries WHERE CountryNumber = %1")
                                         .arg(form->cxccbLanguage->Objects(0)));
    ASSERT_EQ(first.RowCount(), 1);
    EXPECT_EQ(form->cxccbLanguage->Items().at(0), first.Value(0, 1).AsString() + S(" ") + first.Value(0, 2).AsString());
    form->btnLanguageAll->click();
    EXPECT_EQ(form->cxccbLanguage->CheckedCount(), form->cxccbLanguage->Count());
    form->btnLanguageNone->click();
    EXPECT_EQ(form->cxccbLanguage->CheckedCount(), 0);
    // The note captions from the headlines.
    const struct {
        QCheckBox *Course, *Sub;
        int Page;
    } captions[] = {{form->cbReceptionNote, form->cbReceptionNoteSub, 1},
                    {form->cbArrangementNotes, form->cbArrangementNotesSub, 2},
                    {form->cbSalesNotes, form->cbSalesNotesSub, 3}};
    for (const auto& c : captions) {
        const QString headline = Query(S("SELECT Text FROM NoteHeadline WHERE PageNumber = %1").arg(c.Page)).Value(0, 0).AsString();
        ASSERT_FALSE(headline.isEmpty());
        EXPECT_EQ(c.Sub->text(), S("%1 notes").arg(headline));
        EXPECT_EQ(c.Course->text(), S("%1 notes (main course)").arg(headline));
    }
    // The page caption per sort toggle.
    const std::pair<QRadioButton*, const char*> pages[] = {{form->rbGroupByProduct, "Page per Product"},
                                                           {form->rbGroupByWeek, "Page per Week"},
                                                           {form->rbtn_Sort_Ref, "Page per Day"},
                                                           {form->rbGroupByWeek, "Page per Week"},
                                                           {form->rbtn_Sort_Alfa, "Page per Day"}};
    for (const auto& [toggle, caption] : pages) {
        toggle->click();
        EXPECT_EQ(form->sbPagePerDay->text(), S(caption));
    }

    // "Language" is stored as country numbers and read also without a section.
    form->cxccbLanguage->SetChecked(1, true);
    form->cxccbLanguage->SetChecked(3, true);
    const QString numbers = S("%1,%2").arg(form->cxccbLanguage->Objects(1)).arg(form->cxccbLanguage->Objects(3));
    form->spedAvailablePax->setValue(5);
    form->cbSalesNotesSub->setChecked(true);
    TPropSaveFile file;
    const QString key = form->ReportName();
    EXPECT_EQ(key, S("ReportsArrivalCourse"));
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadString(key, TArrivalCourseFrm::LanguageKey, QString()), numbers);
    form->cxccbLanguage->SetUnCheckedAll();
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(form->CheckedCountryCSV(), numbers);
    TPropSaveFile empty;
    form->PropSaveMain1ReadProperties(empty, key);
    EXPECT_TRUE(form->CheckedCountryCSV().isEmpty());
    // The defaults: no free places asked for, no language, no sub reservation notes.
    form->cxccbLanguage->SetChecked(2, true);
    form->RestoreSettings();
    EXPECT_EQ(form->spedAvailablePax->value(), 0);
    EXPECT_TRUE(form->CheckedCountryCSV().isEmpty());
    EXPECT_FALSE(form->cbSalesNotesSub->isChecked());
}

TEST_F(TArrivalCourseReportTest, ACoursePlanThatCannotBeReadGivesItsMessageAndNoReport)
{
    TArrivalCourseFrm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate from = Today().addDays(1), to = from.addDays(6);
    SetPeriod(*form, from, to);
    QRadioButton* const reports[] = {form->rbtn_Sort_Ref, form->rbGroupByWeek};
    // A period without courses is told as such.
    SetPeriod(*form, Today().addDays(-60), Today().addDays(-50));
    for (QRadioButton* report : reports) {
        report->setChecked(true);
        EXPECT_EQ(Prepare(*form), nullptr);
        EXPECT_EQ(Shown, QStringList{S("No items meet selected criteria")});
    }
    // Runs that read the plan, then runs whose plan select fails: what the plan held from
    // before does not print.
    SetPeriod(*form, from, to);
    for (QRadioButton* report : reports) {
        report->setChecked(true);
        ASSERT_NE(Prepare(*form), nullptr) << Shown.join(S("|")).toStdString();
    }
    Execute(S("DROP TABLE ProductExtended"));
    for (QRadioButton* report : reports) {
        SCOPED_TRACE(report->text().toStdString());
        report->setChecked(true);
        EXPECT_EQ(Prepare(*form), nullptr);
        EXPECT_EQ(Shown, QStringList{S("The course plan could not be read.")});
        EXPECT_FALSE(form->CourseSearchPlan()->LastError().isEmpty());
    }
}

}   // namespace
