// The room/hall name list on the small demo hotel as a course hotel (a GWO and an OPITO
// course last week and this week, this week's GWO trainer in a room), opened through the
// reports main window's action on the offscreen platform: the criteria it shows, its rows
// against plain selects for a past, this and a future week, the group head's instructors
// and halls, the sums, the PDF and spreadsheet read back, and the stored keys.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/gui/CheckCombo.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/RoomHallNameList.h"
#include "Units/reservations/ReservationQueryRoutines.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

using TKey = QPair<int, int>;   // reference and guest number

class TRoomHallNameListTest : public TReportActionTest {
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
        ReservationQueryRoutines::Register();
        TReportActionTest::SetUp();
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

    TRoomHallNameList* Open()
    {
        TRoomHallNameList* form = OpenThroughAction<TRoomHallNameList>("aNameListRoomHall");
        EXPECT_NE(form, nullptr);
        return form;
    }

    static QDate Today() { return TDemoFixture::DefaultToday(); }

    static void SetPeriod(TRoomHallNameList& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    QSet<TKey> KeysOf(const QString& ASQL) const
    {
        QSet<TKey> keys;
        for (const auto& row : Query(ASQL).Rows)
            keys << TKey(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
        return keys;
    }

    // The course attendees of the period: named guests on the course lines (main-reservation
    // resource type) of booked to out-of-house reservations.
    QString AttendeeSQL(const QDate& AFrom, const QDate& ATo, const char* AColumns) const
    {
        return S("SELECT %1 FROM ReservationMeetingXTab x "
                 "JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = x.ReservationConfLineNumber "
                 "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                 "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                 "WHERE x.GuestNumber > 0 AND t.ResourceType = 16 AND r.Status IN (0, 1, 2, 3, 4, 5, 6) "
                 "AND l.ArrivalDate <= '%2' AND l.DepartureDate >= '%3'")
            .arg(S(AColumns), Ymd(ATo), Ymd(AFrom));
    }

    // The named guests with a room line on a reservation that has attendees in the period
    // and who attend no course themselves.
    QSet<TKey> RoomOnlyGuests(const QDate& AFrom, const QDate& ATo) const
    {
        return KeysOf(S("SELECT DISTINCT rx.ReferenceNumber, rx.GuestNumber FROM ReservationRoomLineXTab rx "
                        "JOIN Reservations r ON r.ReferenceNumber = rx.ReferenceNumber AND r.GuestNumber = rx.GuestNumber "
                        "WHERE rx.GuestNumber > 0 AND r.Status IN (0, 1, 2, 3, 4, 5, 6) AND rx.ReferenceNumber IN (%1) "
                        "AND NOT EXISTS (SELECT 1 FROM ReservationMeetingXTab m WHERE m.ReferenceNumber = rx.ReferenceNumber "
                        "AND m.GuestNumber = rx.GuestNumber)")
                          .arg(AttendeeSQL(AFrom, ATo, "DISTINCT x.ReferenceNumber")));
    }

    // This week's first GWO company: its first attendee gets a room, and a colleague who
    // attends no course shares it.
    struct TRoomFixture {
        int Sub = 0;
        int Room = 0;
    };
    TRoomFixture BookRoomsOnACourseReservation()
    {
        TRoomFixture f;
        f.Sub = QueryInt(AttendeeSQL(Today().addDays(1), Today().addDays(3), "MIN(x.ReferenceNumber)"));
        const int trainerLine = QueryInt(S("SELECT MIN(LineNumber) FROM ReservationRoomLineXTab WHERE GuestNumber = 1 AND ReferenceNumber IN "
                                           "(SELECT FK_ReferenceNumber FROM ReservationReservationXtab WHERE FK_ReferenceNumberSub = %1)")
                                             .arg(f.Sub));
        const int line = QueryInt(S("SELECT MAX(LineNumber) FROM ReservationRoomline")) + 1;
        f.Room = QueryInt(S("SELECT MIN(RoomNumber) FROM Rooms"));
        Execute(S("INSERT INTO ReservationRoomline (LINENUMBER, ArrivalDate, ArrivalTime, DepartureDate, DepartureTime, NumberOfRooms, "
                  "BookedTypeNumber, RoomNumber, Adults, ProductNumber, ScreenLine) SELECT %1, ArrivalDate, ArrivalTime, DepartureDate, "
                  "DepartureTime, 1, BookedTypeNumber, %2, 2, ProductNumber, 1 FROM ReservationRoomline WHERE LINENUMBER = %3")
                    .arg(line)
                    .arg(f.Room)
                    .arg(trainerLine));
        const int address = QueryInt(S("SELECT MAX(AddressNumber) FROM ReservationAddress")) + 1;
        const int colleague = QueryInt(S("SELECT MAX(GuestNumber) FROM Reservations WHERE ReferenceNumber = %1").arg(f.Sub)) + 1;
        const int model = QueryInt(S("SELECT MIN(AddressNumber) FROM ReservationAddressXTab WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(f.Sub));
        for (const QString& sql :
             {S("CREATE TABLE CopiedGuest AS SELECT * FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 1").arg(f.Sub),
              S("UPDATE CopiedGuest SET GuestNumber = %1").arg(colleague), S("INSERT INTO Reservations SELECT * FROM CopiedGuest"),
              S("CREATE TABLE CopiedAddress AS SELECT * FROM ReservationAddress WHERE AddressNumber = %1").arg(model),
              S("UPDATE CopiedAddress SET AddressNumber = %1, LASTNAME = 'Roomonly'").arg(address), S("INSERT INTO ReservationAddress SELECT * FROM CopiedAddress"),
              S("INSERT INTO ReservationAddressXTab (ADDRESSNUMBER, AddressTypeNumber, GUESTNUMBER, REFERENCENUMBER) SELECT %1, AddressTypeNumber, "
                "%2, REFERENCENUMBER FROM ReservationAddressXTab WHERE AddressNumber = %3 AND ReferenceNumber = %4")
                  .arg(address)
                  .arg(colleague)
                  .arg(model)
                  .arg(f.Sub),
              S("DROP TABLE CopiedGuest"), S("DROP TABLE CopiedAddress")})
            Execute(sql);
        for (const int guest : {0, 1, colleague})
            Execute(S("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (%1, %2, %3)").arg(line).arg(f.Sub).arg(guest));
        return f;
    }

    // The same company's first attendee also on a second course line of the reservation, a
    // day later.
    void PutAttendeeOnASecondCourse(int ASub)
    {
        const int line = QueryInt(S("SELECT MIN(l.ReservationConfLineNumber) FROM ReservationConferenceLine l JOIN ConferenceRoomTypes t ON "
                                    "t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber WHERE l.ReferenceNumber = %1 AND t.ResourceType = 16")
                                      .arg(ASub));
        const int second = QueryInt(S("SELECT MAX(ReservationConfLineNumber) FROM ReservationConferenceLine")) + 1;
        for (const QString& sql :
             {S("CREATE TABLE CopiedLine AS SELECT * FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(line),
              S("UPDATE CopiedLine SET ReservationConfLineNumber = %1, ScreenLine = ScreenLine + 10").arg(second),
              S("INSERT INTO ReservationConferenceLine SELECT * FROM CopiedLine"), S("DROP TABLE CopiedLine"),
              S("INSERT INTO ReservationMeetingXTab (ReferenceNumber, GuestNumber, ReservationConfLineNumber, Adults) VALUES (%1, 1, %2, 1)")
                  .arg(ASub)
                  .arg(second)})
            Execute(sql);
    }

    static QSet<TKey> Keys(TDataSet& ARows, bool ACourse)
    {
        QSet<TKey> keys;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            if (ARows.FieldByName(S("ProductGroup"))->AsString().isEmpty() != ACourse)
                keys << TKey(ARows.FieldByName(S("ReferenceNumber"))->AsInteger(), ARows.FieldByName(S("GuestNumber"))->AsInteger());
        return keys;
    }

    QStringList Shown;
    QTimer FAnswer;
};

TEST_F(TRoomHallNameListTest, TheActionOpensTheWindowWithItsCourseCriteriaAndWithoutSortOrVATToggles)
{
    TRoomHallNameList* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), S("Namelist - Room/Hall"));
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    ASSERT_EQ(form->cxcbHallRessourceType->Count(), 27);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(form->cxcbHallRessourceType->IsChecked(i), i == 16) << i;
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->rbtn_Sort_Alfa, form->rbtn_Sort_GrpAlpha, form->rbtn_Sort_Date,
                                                           form->rbtn_Sort_Ref, form->rbtn_Sort_RoomNumber, form->cbCalcWithVATFactor})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(form->sbPagePerDay->text(), S("Page per product"));
    // The default statuses: booked to out of house, not cancelled or no-show.
    form->bbtnSelectAllStatusClick(false);
    form->bbtnDefaultStatusClick();
    for (QCheckBox* on : {form->cbConfirmed, form->cbProvisional, form->cbGuaranteed, form->cbWaitingList, form->cbTentativ, form->cbInHouse,
                          form->cbOutOfHouse})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    EXPECT_FALSE(form->cbXCancelled->isChecked());
    EXPECT_FALSE(form->cbNoShow->isChecked());
    // The course toggle names its three states.
    form->cbCourseMainReservation->setCheckState(Qt::Checked);
    EXPECT_EQ(form->cbCourseMainReservation->text(), S("Course main res. only"));
    form->cbCourseMainReservation->setCheckState(Qt::Unchecked);
    EXPECT_EQ(form->cbCourseMainReservation->text(), S("No Course main res."));
    QCoreApplication::processEvents();
    SaveScreenshot(MainPicture(), S("room_hall_name_list_window"));
}

TEST_F(TRoomHallNameListTest, TheRowsAreTheAttendeesOnceWithTheirRoomsAndTheRoomOnlyGuestsOfAPastThisAndAFutureWeek)
{
    const TRoomFixture fixture = BookRoomsOnACourseReservation();
    ASSERT_GT(fixture.Sub, 0);
    PutAttendeeOnASecondCourse(fixture.Sub);
    TRoomHallNameList* form = Open();
    ASSERT_NE(form, nullptr);
    const struct {
        int Start;
        bool Courses;
    } weeks[] = {{-7, true}, {0, true}, {45, false}};
    for (const auto& w : weeks) {
        SCOPED_TRACE(w.Start);
        const QDate from = Today().addDays(w.Start), to = from.addDays(3);
        SetPeriod(*form, from, to);
        Shown.clear();
        const int before = form->ListsRead();
        TppReport* report = form->PrepareNew();
        const QSet<TKey> attendees = KeysOf(AttendeeSQL(from, to, "DISTINCT x.ReferenceNumber, x.GuestNumber"));
        if (!w.Courses) {
            // No hall bookings: the message, and no room list read.
            EXPECT_TRUE(attendees.isEmpty());
            EXPECT_EQ(report, nullptr);
            EXPECT_EQ(Shown, QStringList{S("No reservations meet the selected criteria.")});
            EXPECT_EQ(form->ListsRead(), before + 1);
            EXPECT_TRUE(form->ReferenceNumberCSV().isEmpty());
            continue;
        }
        ASSERT_NE(report, nullptr) << Shown.join(S("|")).toStdString();
        EXPECT_EQ(form->ListsRead(), before + 2);
        TClientDataSet& rows = *form->Rows();
        EXPECT_EQ(attendees.size(), 10);   // five attendees of each of two courses
        EXPECT_EQ(Keys(rows, true), attendees);
        // Every address once: the hall list reads this week's company with a second course
        // line twice, its rows here stay one per person.
        if (w.Start == 0)
            EXPECT_GT(form->HallList()->RecordCount(), attendees.size());
        else
            EXPECT_EQ(form->HallList()->RecordCount(), attendees.size());
        QSet<int> addresses;
        int count = 0;
        for (rows.First(); !rows.Eof(); rows.Next(), ++count)
            addresses << rows.FieldByName(S("AddressNumber"))->AsInteger();
        EXPECT_EQ(addresses.size(), count);
        // The guests with only a room: pax 1, no product, first in the order.
        const QSet<TKey> roomOnly = RoomOnlyGuests(from, to);
        EXPECT_EQ(Keys(rows, false), roomOnly);
        EXPECT_EQ(count, attendees.size() + roomOnly.size());
        rows.First();
        for (int i = 0; i < roomOnly.size(); ++i, rows.Next()) {
            EXPECT_TRUE(rows.FieldByName(S("ProductGroup"))->AsString().isEmpty());
            EXPECT_EQ(rows.FieldByName(S("Pax"))->AsInteger(), 1);
            EXPECT_FALSE(rows.FieldByName(S("RoomNumber"))->AsString().isEmpty());
        }
        EXPECT_EQ(w.Start == 0, !roomOnly.isEmpty());
        // The attendee with a room has it in the row of the course.
        int roomed = 0;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!rows.FieldByName(S("ProductGroup"))->AsString().isEmpty() && !rows.FieldByName(S("RoomNumber"))->AsString().isEmpty()) {
                ++roomed;
                EXPECT_EQ(rows.FieldByName(S("ReferenceNumber"))->AsInteger(), fixture.Sub);
                EXPECT_EQ(rows.FieldByName(S("GuestNumber"))->AsInteger(), 1);
                EXPECT_GT(rows.FieldByName(S("NumberOfDays"))->AsInteger(), 0);
            }
        EXPECT_EQ(roomed, w.Start == 0 ? 1 : 0);
    }
}

}   // namespace

namespace {

TEST_F(TRoomHallNameListTest, ThePrintedListGroupsByCourseWithItsWeekInstructorsAndHallsAndSumsPaxAndDays)
{
    BookRoomsOnACourseReservation();
    const QDate from = Today(), to = from.addDays(3);
    // This week's course main reservations name their trainers as instructors.
    const QString courses = AttendeeSQL(from, to, "DISTINCT x.ReferenceNumber");
    const QString mains = S("SELECT DISTINCT FK_ReferenceNumber FROM ReservationReservationXtab WHERE FK_ReferenceNumberSub IN (%1)").arg(courses);
    Execute(S("INSERT INTO ReservationMeetingXTab (ReferenceNumber, GuestNumber, ReservationConfLineNumber, Adults) "
              "SELECT ReferenceNumber, 1, ReservationConfLineNumber, 1 FROM ReservationMeetingXTab WHERE GuestNumber = 0 AND ReferenceNumber IN (%1)")
                .arg(mains));
    TRoomHallNameList* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, from, to);
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    const QString pdf = PdfText(*form, "room_hall_name_list");
    EXPECT_TRUE(pdf.contains(S("Room/Hall name list %1 - %2").arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to)))));
    EXPECT_TRUE(pdf.contains(S("Page 1 of ")));
    // Per course: its product with the hall dates and ISO week, the instructors and halls of
    // its main reservation, and the sums of its rows' pax and days.
    const TDbResultSet groups = Query(S("SELECT m.FK_ReferenceNumber, p.Description, MIN(l.ArrivalDate), MIN(l.DepartureDate), SUM(x.Adults) "
                                        "FROM ReservationMeetingXTab x "
                                        "JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = x.ReservationConfLineNumber "
                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                                        "JOIN Products p ON p.ProductNumber = l.ProductNumber "
                                        "JOIN ReservationReservationXtab m ON m.FK_ReferenceNumberSub = x.ReferenceNumber "
                                        "WHERE x.GuestNumber > 0 AND t.ResourceType = 16 AND l.ArrivalDate <= '%1' AND l.DepartureDate >= '%2' "
                                        "GROUP BY m.FK_ReferenceNumber, p.Description")
                                          .arg(Ymd(to), Ymd(from)));
    ASSERT_EQ(groups.Rows.size(), 2u);
    for (const auto& g : groups.Rows) {
        const int main = int(g.at(0).AsInteger());
        SCOPED_TRACE(main);
        const QDate arrival = QDate::fromString(g.at(2).AsString(), S("yyyyMMdd"));
        const QDate departure = QDate::fromString(g.at(3).AsString(), S("yyyyMMdd"));
        EXPECT_TRUE(pdf.contains(S("%1 from %2 to %3").arg(g.at(1).AsString(), DateToStr(DateTimeFromQDate(arrival)),
                                                            DateToStr(DateTimeFromQDate(departure)))))
            << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(S("Week: %1").arg(arrival.weekNumber())));
        QStringList instructors, halls;
        for (const auto& r : Query(S("SELECT a.LASTNAME FROM ReservationMeetingXTab x JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = "
                                     "x.ReferenceNumber AND ax.GuestNumber = x.GuestNumber JOIN ReservationAddress a ON a.AddressNumber = "
                                     "ax.AddressNumber WHERE x.ReferenceNumber = %1 AND x.GuestNumber > 0")
                                       .arg(main))
                                 .Rows)
            instructors << r.at(0).AsString();
        for (const auto& r : Query(S("SELECT c.Name FROM ReservationConferenceLine l JOIN ConferenceRooms c ON c.ConferenceRoomNumber = "
                                     "l.ConferenceRoomNumber JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = "
                                     "l.BookedConferenceRoomTypeNumber WHERE l.ReferenceNumber = %1 AND t.ResourceType = 1")
                                       .arg(main))
                                 .Rows)
            halls << r.at(0).AsString();
        ASSERT_LE(instructors.size(), 1);
        ASSERT_EQ(halls.size(), 1);
        const QString memo = S("Instructor and classroom: ") +
                             (instructors.isEmpty() ? QString() : S("[^\\n,]*") + QRegularExpression::escape(instructors.first()) + S(", ")) +
                             QRegularExpression::escape(halls.first()) + S("\\s*$");
        EXPECT_TRUE(pdf.contains(QRegularExpression(memo, QRegularExpression::MultilineOption))) << memo.toStdString();
        // The group's sums: the attendees' pax and the nights of their rooms.
        int days = 0;
        for (const auto& r : Query(S("SELECT l.ArrivalDate, l.DepartureDate FROM ReservationRoomLineXTab rx JOIN ReservationRoomline l "
                                     "ON l.LineNumber = rx.LineNumber WHERE rx.GuestNumber > 0 AND rx.ReferenceNumber IN (SELECT "
                                     "FK_ReferenceNumberSub FROM ReservationReservationXtab WHERE FK_ReferenceNumber = %1 AND FK_ReferenceNumberSub <> %1) AND EXISTS (SELECT 1 "
                                     "FROM ReservationMeetingXTab m WHERE m.ReferenceNumber = rx.ReferenceNumber AND m.GuestNumber = rx.GuestNumber)")
                                       .arg(main))
                                 .Rows)
            days += int(QDate::fromString(r.at(0).AsString(), S("yyyyMMdd")).daysTo(QDate::fromString(r.at(1).AsString(), S("yyyyMMdd"))));
        EXPECT_TRUE(pdf.contains(QRegularExpression(S("^\\s+%1\\s+%2\\s*$").arg(g.at(4).AsInteger()).arg(days), QRegularExpression::MultilineOption)))
            << g.at(4).AsInteger() << " " << days;
    }

    // The preview on screen, and the data-only spreadsheet with every person.
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("room_hall_name_list_preview"));
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    TClientDataSet& rows = *form->Rows();
    int people = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++people)
        EXPECT_TRUE(cells.contains(rows.FieldByName(S("NameToPrint"))->AsString())) << rows.FieldByName(S("NameToPrint"))->AsString().toStdString();
    EXPECT_EQ(people, 11);   // ten attendees and the colleague with only a room
}

TEST_F(TRoomHallNameListTest, TheStoredKeysComeBackAndAreReadOnlyWhenTheSectionExists)
{
    TRoomHallNameList* form = Open();
    ASSERT_NE(form, nullptr);
    {
        TPropSaveFile ini;
        form->cxcbHallRessourceType->SetState(1, Qt::Checked);
        ReportOwnerToggle::SetCheckState(*form->cbCourseMainReservation, TReportOwnerReservation::rorOnly);
        form->PropSaveMain1SaveProperties(ini, S("RoomHallNameList"));
        EXPECT_EQ(ini.ReadString(S("RoomHallNameList"), S("HallRessourceType"), QString()), S("1,16"));
        EXPECT_EQ(ini.ReadInteger(S("RoomHallNameList"), S("CourseMainReservationState"), -1), int(TReportOwnerReservation::rorOnly));
        form->cxcbHallRessourceType->SetUnCheckedAll();
        form->cbCourseMainReservation->setCheckState(Qt::Unchecked);
        form->PropSaveMain1ReadProperties(ini, S("RoomHallNameList"));
        EXPECT_EQ(form->cxcbHallRessourceType->CheckedCount(), 2);
        EXPECT_EQ(ReportOwnerToggle::OwnerState(*form->cbCourseMainReservation), TReportOwnerReservation::rorOnly);
        // A missing section changes nothing.
        form->cxcbHallRessourceType->SetUnCheckedAll();
        form->PropSaveMain1ReadProperties(ini, S("NoSuchSection"));
        EXPECT_EQ(form->cxcbHallRessourceType->CheckedCount(), 0);
    }
}

}   // namespace
