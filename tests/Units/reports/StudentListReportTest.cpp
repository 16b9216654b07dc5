// The student list over two small demo hotels, opened through the reports main window's
// action on the offscreen platform: per course a page with the school's code and name, and
// the students in house by name, read back with pdftotext and openpyxl and compared with the
// rows a plain select finds in house.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/HotelSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Platform/gui/PropSaveFile.h"
#include "Units/gui/CheckCombo.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/reports/economy/StudentListUnit_W10.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Day8(TDateTime ADate) { return FormatDateTime(S("yyyymmdd"), ADate); }

class StudentListReportTest : public TReportActionTest {
protected:
    static void SetUpTestSuite() { FDemo = TwoSmallHotels(); }

    // The window of the action, on the current week as the main window's calendar shows it.
    TStudentList* Open()
    {
        TStudentList* form = OpenThroughAction<TStudentList>("aStudentList");
        if (!form)
            return nullptr;
        TDateTime from, to;
        EXPECT_TRUE(ReportCatalogue::Period(TPeriodRule::Week, QDateFromDateTime(THotelSetupTX::SystemDateGet()), from, to));
        form->SetFromDate(from);
        form->SetToDate(to);
        return form;
    }

    // The guest rows (one per room line, allocated or not) of hotel 1's bookings in house in the window's period under its default
    // statuses, as "reference:guest", sorted; ARooms limits the rooms' shown numbers.
    QStringList InHouse(const TStudentList& AForm, const QString& ARooms = QString()) const
    {
        const QString from = Day8(AForm.FromDate()), to = Day8(AForm.ToDate());
        const TDbResultSet rows = TDbEngine(DatabaseFile).CreateSession()->Query(
            S("SELECT r.ReferenceNumber, r.GuestNumber FROM Reservations r "
              "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
              "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
              "LEFT JOIN Rooms ro ON ro.RoomNumber = rl.RoomNumber "
              "WHERE r.Status IN (0, 1, 2, 3, 4, 5, 6) AND r.ReferenceNumber > 0 AND m.HotelNumber = %1 "
              "AND rl.ArrivalDate <> rl.DepartureDate %4 "
              "AND ((r.GuestNumber = 0 AND rl.ArrivalDate <= '%3' AND rl.DepartureDate > '%2') "
              "OR (r.GuestNumber > 0 AND r.ArrivalDate <= '%3' AND r.DepartureDate > '%2'))")
                .arg(QString::number(Hotel), from, to,
                     ARooms.isEmpty() ? QString() : S("AND ro.Number IN (%1)").arg(ARooms)));
        QStringList keys;
        for (const auto& row : rows.Rows)
            keys << row.at(0).AsString() + S(":") + row.at(1).AsString();
        keys.sort();
        return keys;
    }

    static QStringList Listed(TMemQueryTable& AList)
    {
        QStringList keys;
        for (AList.First(); !AList.Eof(); AList.Next())
            keys << AList.FieldByName(S("ReferenceNumber"))->AsString() + S(":") + AList.FieldByName(S("GuestNumber"))->AsString();
        keys.sort();
        return keys;
    }
};

TEST(StudentListRooms, OnlyANumberListFiltersRooms)
{
    const struct {
        const char* Typed;
        const char* Rooms;
    } cases[] = {{"101-103", "101,102,103"}, {"101,105", "101,105"}, {"101, 105", "101,105"}, {"NONE,101,102", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TStudentList::RoomNumberList(S(c.Typed)), S(c.Rooms)) << c.Typed;
}

TEST_F(StudentListReportTest, OnePagePerCourseWithTheSchoolAndItsStudentsByName)
{
    TStudentList* form = Open();
    ASSERT_NE(form, nullptr);
    // The current week, Monday to Sunday, under the seven booking and stay statuses.
    const TDateTime system = THotelSetupTX::SystemDateGet();
    EXPECT_EQ(QDateFromDateTime(form->FromDate()).dayOfWeek(), 1);
    EXPECT_EQ(int(std::floor(form->ToDate().Value())) - int(std::floor(form->FromDate().Value())), 6);
    EXPECT_LE(form->FromDate().Value(), system.Value());
    EXPECT_GE(form->ToDate().Value() + 1, system.Value());
    EXPECT_EQ(CheckedStatuses(*form), (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    // A second hotel's click leaves only it checked.
    TsHotelCheckListBox& hotels = *form->rcblHotel;
    ASSERT_EQ(hotels.Count(), 2);
    for (int clicked : {1, 0}) {
        hotels.SetChecked(clicked, true);
        hotels.OnClickCheck(hotels, clicked);
        EXPECT_TRUE(hotels.Checked(clicked));
        EXPECT_FALSE(hotels.Checked(1 - clicked));
    }
    ASSERT_EQ(hotels.Objects(0), Hotel);
    int customer = -1;
    ASSERT_TRUE(TCustomerFX::GetCustomerNumberFromHotelNumber(Hotel, customer));
    SetHotelSetting(TSetting::hsIdentNo, customer, S("280177"));
    SaveScreenshot(MainPicture(), S("student_list_window"));

    const QString text = PdfText(*form, "students");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    TMemQueryTable& list = *form->QueryReservations();
    const QStringList expected = InHouse(*form);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Listed(list), expected);

    // Each course on its own page, its students in the list's order by name.
    QMap<QString, QStringList> courses;
    QStringList order;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString course = list.FieldByName(S("Product"))->AsString();
        if (!courses.contains(course))
            order << course;
        courses[course] << list.FieldByName(S("FullName"))->AsString();
    }
    ASSERT_GE(courses.size(), 2) << "two courses in the week";
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), courses.size());
    const QString school = THotelSMX::HotelName(Hotel, true);
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages.at(p);
        EXPECT_TRUE(page.contains(S("ELEVLISTE - FRIE KOSTSKOLER")));
        EXPECT_TRUE(page.contains(S("Skolekode:")) && page.contains(S("280177"))) << p;
        EXPECT_TRUE(page.contains(school)) << p;
        EXPECT_TRUE(page.contains(S("Undervisningsministeriet, december 2000")));
        const QString course = order.at(p);
        EXPECT_TRUE(page.contains(course)) << course.toStdString();
        const QStringList& names = courses[course];
        for (int i = 1; i < names.size(); ++i)
            EXPECT_LE(QString::compare(names.at(i - 1), names.at(i), Qt::CaseInsensitive), 0) << names.at(i).toStdString();
        qsizetype at = 0;
        for (const QString& name : names) {
            const qsizetype found = page.indexOf(name, at);
            EXPECT_GE(found, 0) << name.toStdString();
            at = std::max(at, found);
        }
    }
    for (list.First(); !list.Eof(); list.Next())
        if (!list.FieldByName(S("AltResNo"))->AsString().isEmpty())
            EXPECT_TRUE(text.contains(list.FieldByName(S("AltResNo"))->AsString()));

    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("student_list_preview"));

    // The spreadsheet holds the same students.
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString sheet = Opened.first().endsWith(S(".xlsx")) ? SheetText(Opened.first()) : XlsText(Opened.first());
    for (const QStringList& names : courses)
        for (const QString& name : names)
            EXPECT_TRUE(sheet.contains(name)) << name.toStdString();
}

TEST_F(StudentListReportTest, AllRoomsFillTheFieldButFilterNoneWhileTypedListsAndRangesFilter)
{
    TStudentList* form = Open();
    ASSERT_NE(form, nullptr);
    form->btnRoomsAll->click();
    const QString all = form->edRoomNumber->text();
    EXPECT_TRUE(all.startsWith(S("NONE,101"))) << all.toStdString();
    ASSERT_NE(form->PrepareNew(), nullptr);
    EXPECT_EQ(Listed(*form->QueryReservations()), InHouse(*form));
    form->btnRoomsNone->click();
    EXPECT_TRUE(form->edRoomNumber->text().isEmpty());

    // Typed as the user types them: "," kept whatever the locale's decimal separator.
    const struct {
        const char* Typed;
        const char* Rooms;
    } cases[] = {{"101-105", "101,102,103,104,105"}, {"101,105", "101,105"}};
    for (const auto& c : cases) {
        form->edRoomNumber->clear();
        QTest::keyClicks(form->edRoomNumber, S(c.Typed));
        EXPECT_EQ(form->edRoomNumber->text(), S(c.Typed));
        const QStringList expected = InHouse(*form, S(c.Rooms));
        Messages.clear();
        if (expected.isEmpty()) {
            AnswerMessage(Messages);
            EXPECT_EQ(form->PrepareNew(), nullptr) << c.Typed;
            continue;
        }
        ASSERT_NE(form->PrepareNew(), nullptr) << c.Typed;
        EXPECT_EQ(Listed(*form->QueryReservations()), expected) << c.Typed;
        EXPECT_LT(expected.size(), InHouse(*form).size()) << c.Typed;
    }
}

TEST_F(StudentListReportTest, APatientHotelIncludesDayroomsAndDeparturesAndTheCodeListsAreKept)
{
    // The toggles at opening: a patient hotel both, otherwise departures as the hotel shows them.
    const struct {
        const char* Patient;
        const char* Departures;
        bool Dayroom, WithDepartures;
    } cases[] = {{"1", "0", true, true}, {"0", "1", false, true}, {"0", "0", false, false}};
    for (const auto& c : cases) {
        SetSetting(TSetting::hsPatientHotel, S(c.Patient));
        SetSetting(TSetting::hsShowDepartures, S(c.Departures));
        TStudentList* form = Open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->cbIncludeDayReservations->isChecked(), c.Dayroom) << c.Patient << c.Departures;
        EXPECT_EQ(form->cbIncludeDepartures->isChecked(), c.WithDepartures) << c.Patient << c.Departures;
    }

    // The checked segments and guest types survive saving, a reset and reading back; a
    // missing key checks none.
    TStudentList* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_GE(form->cbSegment->Count(), 2);
    ASSERT_GE(form->cbGuestType->Count(), 1);
    form->cbSegment->SetChecked(1, true);
    form->cbGuestType->SetChecked(0, true);
    form->cbIncludeChildren1->setChecked(true);
    const QString segments = RoomListReportParts::CheckedCSV(form->cbSegment);
    const QString guestTypes = RoomListReportParts::CheckedCSV(form->cbGuestType);
    ASSERT_FALSE(segments.isEmpty());
    TPropSaveFile file;
    const QString key = S("ReportsStudentList");
    form->PropSaveMain1SaveProperties(file, key);
    EXPECT_EQ(file.ReadString(key, RoomListReportParts::SegmentKey, QString()), segments);
    EXPECT_EQ(file.ReadString(key, RoomListReportParts::GuestTypeKey, QString()), guestTypes);
    form->SetFormComponents();
    EXPECT_TRUE(RoomListReportParts::CheckedCSV(form->cbSegment).isEmpty());
    EXPECT_FALSE(form->cbIncludeChildren1->isChecked());
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(RoomListReportParts::CheckedCSV(form->cbSegment), segments);
    EXPECT_EQ(RoomListReportParts::CheckedCSV(form->cbGuestType), guestTypes);
    TPropSaveFile empty;
    form->PropSaveMain1ReadProperties(empty, key);
    EXPECT_TRUE(RoomListReportParts::CheckedCSV(form->cbSegment).isEmpty());
}

}   // namespace
