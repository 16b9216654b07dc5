// The name-list window on the small demo hotel as a course hotel (a GWO and an OPITO course
// last week and this week, attendees with certificates and WINDA ids), opened through the
// reports main window's actions on the offscreen platform: the four actions, the report
// types' toggles, the guest and attendee lists against plain selects, the layout choice of
// every hall report and sort, the WINDA file read back, the course plan and the stored keys.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/gui/CheckCombo.h"
#include "Units/login/LoginSMX.h"
#include "Units/lists/MemQueryTable.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reportframework/ReportOwnerToggle.h"
#include "Units/reports/CourseSearchPlanMX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/reports/NameListForm.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>

#include <map>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

using TKey = QPair<int, int>;   // reference and guest number

class TNameListReportTest : public TReportActionTest {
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
        TNamelistReport::SetQuestion({});
        TNamelistReport::SetSaveDialog({});
        TNamelistReport::SetFileOpener({});
        TReportActionTest::TearDown();
    }

    TNamelistReport* Open(const char* AAction)
    {
        TNamelistReport* form = OpenThroughAction<TNamelistReport>(AAction);
        EXPECT_NE(form, nullptr) << AAction;
        return form;
    }

    QDate Today() const { return TDemoFixture::DefaultToday(); }

    static void SetPeriod(TNamelistReport& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    static QSet<TKey> Keys(TDataSet& ARows, bool AOnlyPax = false)
    {
        QSet<TKey> keys;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            if (!AOnlyPax || ARows.FieldByName(S("Pax"))->AsInteger() > 0)
                keys << TKey(ARows.FieldByName(S("ReferenceNumber"))->AsInteger(), ARows.FieldByName(S("GuestNumber"))->AsInteger());
        return keys;
    }

    QSet<TKey> KeysOf(const QString& ASQL) const
    {
        QSet<TKey> keys;
        for (const auto& row : Query(ASQL).Rows)
            keys << TKey(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
        return keys;
    }

    // The course attendees on the course lines of the period, of booked to out-of-house
    // reservations, as the hall list reads them.
    QSet<TKey> Attendees(const QDate& AFrom, const QDate& ATo, const QString& AMore = {}) const
    {
        return KeysOf(S("SELECT DISTINCT x.ReferenceNumber, x.GuestNumber FROM ReservationMeetingXTab x "
                        "JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = x.ReservationConfLineNumber "
                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                        "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                        "WHERE x.GuestNumber > 0 AND t.ResourceType = 16 AND r.Status IN (0, 1, 2, 3, 4, 5, 6) "
                        "AND l.ArrivalDate <= '%1' AND l.DepartureDate >= '%2' ")
                          .arg(Ymd(ATo), Ymd(AFrom)) +
                      AMore);
    }

    QStringList Shown;
    QTimer FAnswer;
};

// --- opening ---------------------------------------------------------------------------

TEST_F(TNameListReportTest, TheFourActionsOpenTheWindowOfTheirTypeKeyAndCaptionTwoOfEachType)
{
    const struct {
        const char* Action;
        TSubReportType Type;
        const char* Key;
        const char* Caption;
    } actions[] = {
        {"aNameListStandard", TSubReportType::Standard, "ReportsNameListStandard", "Namelist - Rooms"},
        {"aNamelistReportWithPrice", TSubReportType::WithPrice, "ReportsNameListWithPrice", "Namelist - Rooms/price"},
        {"aNameListHall", TSubReportType::nlHall, "ReportsNameListWithPrice", "Namelist - Hall"},
        {"aNameListNametags", TSubReportType::ER, "ReportsNameListNameTags", "Namelist - Nametags"},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.Action);
        TNamelistReport* form = Open(a.Action);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ReportType(), a.Type);
        EXPECT_EQ(form->property("ReportType").toInt(), int(a.Type));
        EXPECT_EQ(form->ReportName(), S(a.Key));
        EXPECT_EQ(form->windowTitle(), S(a.Caption));
        SaveScreenshot(MainPicture(), S("namelist_window_") + QString::fromLatin1(a.Action));
        // The pages the window's width scrolls away, each on its own.
        for (const auto& [page, name] : {std::pair{TUsageType::utFilters, "filters"}, std::pair{TUsageType::utSortBy, "sortby"}}) {
            form->Criteria()->MenuButtonClick(page);
            SaveScreenshot(MainPicture(), S("namelist_%1_").arg(S(name)) + QString::fromLatin1(a.Action));
        }
        form->Criteria()->MenuButtonClick(TUsageType::utAll);
    }

    // Windows are counted per type: two of the with-price type, then the limit; the hall
    // type, of the same class and key, still opens its own.
    Main.reset(TFormVelkado::Create<TReportsMain>());
    Main->resize(1366, 768);
    Main->show();
    const TReportAction& withPrice = *ReportCatalogue::Find(S("aNamelistReportWithPrice"));
    QPointer<QWidget> first = Main->ExecuteReportAction(withPrice);
    QPointer<QWidget> second = Main->ExecuteReportAction(withPrice);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    QWidget* third = Main->ExecuteReportAction(withPrice);
    EXPECT_TRUE(third == nullptr || third == first.data() || third == second.data());
    QPointer<QWidget> hall = Main->ExecuteReportAction(*ReportCatalogue::Find(S("aNameListHall")));
    ASSERT_TRUE(hall);
    EXPECT_NE(hall.data(), first.data());
    EXPECT_NE(hall.data(), second.data());
    int withPriceWindows = 0;
    for (TNamelistReport* w : Main->findChildren<TNamelistReport*>())
        withPriceWindows += w->ReportType() == TSubReportType::WithPrice;
    EXPECT_EQ(withPriceWindows, 2);
}

// --- report types -----------------------------------------------------------------------

TEST_F(TNameListReportTest, EachReportTypeShowsItsTogglesWithAndWithoutCoursesAndNameTagTemplate)
{
    const int hotel = GetLoginSMX().HotelCustomerNumber();
    const TSubReportType types[] = {TSubReportType::Standard, TSubReportType::WithPrice, TSubReportType::Etiket, TSubReportType::ER,
                                    TSubReportType::nlHall};
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    for (const bool courses : {true, false}) {
        THotelSetupTX::SetSettingBool(TSetting::hsInternalCourseProduction, courses, hotel);
        ASSERT_EQ(TNamelistReport::InternalCourseProduction(), courses);
        for (const bool nameTag : {false, true}) {
            Execute(S("DELETE FROM Templates WHERE Name = 'NameTag'"));
            if (nameTag)
                Execute(S("INSERT INTO Templates (TemplateNumber, Name, TemplateGroup, Active) VALUES (900, 'NameTag', 0, 1)"));
            for (const TSubReportType type : types) {
                SCOPED_TRACE(QStringLiteral("type %1 courses %2 template %3").arg(int(type)).arg(courses).arg(nameTag).toStdString());
                form->rbHallNameList->setChecked(true);
                form->SetReportType(type);
                const bool tags = type == TSubReportType::ER, hall = type == TSubReportType::nlHall;
                EXPECT_EQ(!form->pnlPaperSize->isHidden(), tags);
                EXPECT_EQ(form->UserSelectedNameList(), courses && tags);
                EXPECT_EQ(form->rbPaperSizeA4->text(), courses ? S("Hall") : S("A4"));
                EXPECT_EQ(form->rbPaperSizeA5->text(), courses ? S("Room") : S("A5"));
                EXPECT_EQ(form->pnlPaperSize->isEnabled(), courses || !nameTag);
                if (tags) {
                    EXPECT_EQ(!form->cbNewFullName->isHidden(), !nameTag);
                    EXPECT_EQ(form->cbNewFullName->isChecked(), !nameTag);
                } else {
                    EXPECT_EQ(!form->cbNewFullName->isHidden(), !hall);
                }
                EXPECT_EQ(!form->cbPerDay->isHidden(), tags);
                const bool extra = type == TSubReportType::Standard || type == TSubReportType::WithPrice || hall;
                EXPECT_EQ(!form->SpinEditExtraLines->isHidden(), extra);
                for (QRadioButton* r : {form->rbtn_Sort_Product, form->rbSortByNameCompany, form->rbSortExpireDate})
                    EXPECT_EQ(!r->isHidden(), hall) << r->objectName().toStdString();
                const bool notes = !hall && !(tags && nameTag);
                for (QCheckBox* c : {form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes, form->cbCalcWithVATFactor})
                    EXPECT_EQ(!c->isHidden(), notes) << c->objectName().toStdString();
                EXPECT_EQ(!form->cbOneGuestReservations->isHidden(), !courses);
                EXPECT_EQ(!form->edCustomerNumber->isHidden(), hall);
                EXPECT_EQ(!form->pnlHallReports->isHidden(), hall && courses);
                EXPECT_EQ(!form->cxcbHallRessourceType->isHidden(), hall && courses);
                EXPECT_EQ(!form->cbShowRoomName->isHidden(), !hall && !tags);
                EXPECT_EQ(!form->meRoomsFrom->isHidden(), !hall);
                // Nothing of the size row stays behind when it goes: not the dash between its fields.
                for (QLabel* l : form->meRoomsFrom->parentWidget()->findChildren<QLabel*>())
                    if (l->text() == S("-"))
                        EXPECT_EQ(!l->isHidden(), !hall);
                EXPECT_EQ(!form->CheckBoxOwnerReservation1->isHidden(), !hall && TRoomFX::GetAnyOwnerRooms(-1));
                if (hall) {
                    for (QCheckBox* c : {form->cbReceptionNote, form->cbArrangementNotes, form->cbSalesNotes})
                        EXPECT_FALSE(c->isChecked());
                    EXPECT_TRUE(form->cbIncludeEmptyIATA->text().startsWith(S("Include with empty ")));
                    // "Name list report" as itself: name, date and reference sorts only.
                    EXPECT_TRUE(form->rbtn_Sort_Alfa->isChecked());
                    EXPECT_FALSE(form->rbtn_Sort_Product->isEnabled());
                    EXPECT_TRUE(form->rbtn_Sort_Ref->isEnabled());
                }
            }
        }
    }
    // Labels: the Default statuses leave In-House and Out of House unchecked.
    form->SetReportType(TSubReportType::Etiket);
    form->btnStatusDefault->click();
    EXPECT_FALSE(form->cbInHouse->isChecked());
    EXPECT_FALSE(form->cbOutOfHouse->isChecked());
    EXPECT_TRUE(form->cbWaitingList->isChecked());
    EXPECT_FALSE(form->cbXCancelled->isChecked());
}

TEST_F(TNameListReportTest, TheStatusAndTypeListsGiveTheirCodesInTheirOrder)
{
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    form->btnStatusAllClick(false);
    form->btnTypesAllClick(false);
    EXPECT_EQ(form->GetStatusCSV(), S("-1"));
    EXPECT_EQ(form->GetTypeCSV(), S("-1"));
    form->btnStatusAllClick(true);
    form->btnTypesAllClick(true);
    EXPECT_EQ(form->GetStatusCSV(), S("-1,0,4,1,2,3,5,6,7,8"));
    const QString types = form->GetTypeCSV();
    EXPECT_TRUE(types.startsWith(S("-1,0,1,5,3,4,2"))) << types.toStdString();
    EXPECT_EQ(types.contains(S(",6")), !form->cbOther1->isHidden());
    form->btnStatusDefaultClick();
    form->cbConference->setChecked(false);
    EXPECT_EQ(form->GetStatusCSV(), S("-1,0,4,1,2,3,5,6"));
    EXPECT_FALSE(form->GetTypeCSV().split(QLatin1Char(',')).contains(S("3")));
}

// --- the lists ---------------------------------------------------------------------------

TEST_F(TNameListReportTest, TheStandardListHoldsTheNamedGuestsOfAPastThisAndANextWeek)
{
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    form->meRoomsFrom->setText(S("0"));
    for (const int week : {-7, 0, 7}) {
        const QDate from = Today().addDays(week), to = from.addDays(6);
        for (const bool withoutNames : {false, true}) {
            SCOPED_TRACE(QStringLiteral("week %1 without names %2").arg(week).arg(withoutNames).toStdString());
            SetPeriod(*form, from, to);
            form->cbOneGuestReservations->setChecked(withoutNames);
            Shown.clear();
            form->PrepareNew();
            ASSERT_NE(form->NameList(), nullptr);
            const QString period = S("(r.GuestNumber = 0 AND rl.ArrivalDate >= '%1' AND rl.ArrivalDate <= '%2') OR "
                                     "(r.GuestNumber > 0 AND r.ArrivalDate >= '%1' AND r.ArrivalDate <= '%2')")
                                       .arg(Ymd(from), Ymd(to));
            const QString rows = S("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                                   "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber ");
            const QSet<TKey> expected = KeysOf(
                S("SELECT DISTINCT r.ReferenceNumber, r.GuestNumber ") + rows +
                S("JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
                  "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND a.AddressType = 1 "
                  "WHERE r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 3, 4, 5, 6) AND r.ReferenceNumber IN (SELECT r.ReferenceNumber ") +
                rows + S("WHERE r.Status < 7 AND (") + period + S(")) ") +
                (withoutNames ? QString()
                              : S("AND EXISTS (SELECT 1 FROM Reservations g WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0)")));
            const QSet<TKey> listed = Keys(*form->NameList());
            EXPECT_EQ(listed, expected);
            if (withoutNames || week == 0)
                EXPECT_FALSE(expected.isEmpty());
        }
    }
}

TEST_F(TNameListReportTest, AGroupsPersonsCountOnceInItsTotalPastThisAndTheNextWeek)
{
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    form->meRoomsFrom->setText(S("0"));
    int groups = 0, fiveOnALine = 0;
    for (const int week : {-7, 0, 7}) {
        SCOPED_TRACE(week);
        const QDate from = Today().addDays(week), to = from.addDays(6);
        SetPeriod(*form, from, to);
        form->cbOneGuestReservations->setChecked(false);
        Shown.clear();
        form->PrepareNew();
        ASSERT_NE(form->NameList(), nullptr);
        TMemQueryTable& list = *form->NameList();
        std::map<int, int> counted;
        for (list.First(); !list.Eof(); list.Next())
            counted[list.FieldByName(S("ReferenceNumber"))->AsInteger()] += form->PersonsOnce();
        // Per reservation: the persons of its room lines (the named guests are theirs).
        for (const auto& [reference, persons] : counted) {
            const int plain = QueryInt(S("SELECT ISNULL(SUM(rl.NumberOfRooms * (ISNULL(rl.Adults, 0) + ISNULL(rl.Children1, 0) + "
                                         "ISNULL(rl.Children2, 0))), 0) "
                                         "FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber "
                                         "AND x.GuestNumber = 0 WHERE x.ReferenceNumber = %1")
                                           .arg(reference));
            EXPECT_EQ(persons, plain) << reference;
            ++groups;
            fiveOnALine += QueryInt(S("SELECT COUNT(*) FROM (SELECT x.LineNumber FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = %1 "
                                      "AND x.GuestNumber > 0 GROUP BY x.LineNumber HAVING COUNT(*) = 5)")
                                        .arg(reference));
        }
    }
    EXPECT_GT(groups, 1);
    EXPECT_GT(fiveOnALine, 0);
}

TEST_F(TNameListReportTest, TheHallListHoldsTheCourseAttendeesOfThePeriod)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->pnlHallReports->isHidden());
    for (const int start : {-7, 0, 1}) {
        SCOPED_TRACE(start);
        const QDate from = Today().addDays(start), to = from.addDays(2);
        SetPeriod(*form, from, to);
        ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
        const QSet<TKey> expected = Attendees(from, to);
        EXPECT_EQ(expected.size(), 10);   // five attendees of each of two courses
        EXPECT_EQ(Keys(*form->NameList(), true), expected);
    }
}

TEST_F(TNameListReportTest, IncludeHallNameListAddsTheAttendeesOfEachListedReservation)
{
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cbIncludeHallNameList->isHidden());
    form->meRoomsFrom->setText(S("0"));
    const QDate from = Today().addDays(1), to = from.addDays(2);
    SetPeriod(*form, from, to);
    form->PrepareNew();
    ASSERT_NE(form->NameList(), nullptr);
    const QSet<TKey> before = Keys(*form->NameList());
    const int without = form->NameList()->RecordCount();
    // The course whose trainer stays in a room is listed; its attendee entries join it.
    const int main = QueryInt(S("SELECT MIN(x.FK_ReferenceNumber) FROM ReservationReservationXtab x "
                                "WHERE x.FK_ReferenceNumber IN (SELECT ReferenceNumber FROM ReservationRoomLineXTab)"));
    ASSERT_TRUE(before.contains(TKey(main, 0)));
    const QSet<TKey> attendees = KeysOf(S("SELECT m.ReferenceNumber, m.GuestNumber FROM ReservationMeetingXTab m "
                                          "JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = m.ReservationConfLineNumber "
                                          "WHERE l.ReferenceNumber IN (SELECT FK_ReferenceNumberSub FROM ReservationReservationXtab "
                                          "WHERE FK_ReferenceNumber = %1)")
                                            .arg(main));
    ASSERT_EQ(attendees.size(), 6);   // the trainer and five attendees
    form->cbIncludeHallNameList->setChecked(true);
    form->PrepareNew();
    TMemQueryTable& list = *form->NameList();
    EXPECT_EQ(list.RecordCount(), without + 6);
    EXPECT_EQ(Keys(list), before + attendees);
    int courseRows = 0;
    for (list.First(); !list.Eof(); list.Next())
        if (list.FieldByName(S("Product"))->AsString() == S("GWO BST")) {
            ++courseRows;
            const QString first = list.FieldByName(S("FirstName"))->AsString();
            EXPECT_EQ(list.FieldByName(S("NameToPrint"))->AsString(), list.FieldByName(S("LastName"))->AsString() + S(", ") + first);
            EXPECT_EQ(list.FieldByName(S("Days"))->AsInteger(), 2);
        }
    EXPECT_EQ(courseRows, 5);
}

TEST_F(TNameListReportTest, ATypedReferenceNumberChecksAllStatusesAndFindsACancelledReservation)
{
    // A reservation with a name list, cancelled.
    const int cancelled = QueryInt(S("SELECT MIN(r.ReferenceNumber) FROM Reservations r WHERE r.GuestNumber > 0 "
                                     "AND r.ReferenceNumber IN (SELECT ReferenceNumber FROM ReservationRoomLineXTab)"));
    ASSERT_GT(cancelled, 0);
    Execute(S("UPDATE Reservations SET Status = 7 WHERE ReferenceNumber = %1").arg(cancelled));
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->cbXCancelled->isChecked());
    QTest::keyClicks(form->ReferenceNumber_Mask, QString::number(cancelled));
    for (QCheckBox* c : form->StatusToggles())
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    // Letters are not taken.
    QTest::keyClicks(form->ReferenceNumber_Mask, S("x;"));
    EXPECT_EQ(form->ReferenceNumber_Mask->text(), QString::number(cancelled));
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    const QSet<TKey> expected =
        KeysOf(S("SELECT ReferenceNumber, GuestNumber FROM Reservations WHERE GuestNumber > 0 AND ReferenceNumber = %1").arg(cancelled));
    EXPECT_EQ(Keys(*form->NameList()), expected);
}

// --- the layout choice -------------------------------------------------------------------

TEST_F(TNameListReportTest, EveryHallReportWithEveryEnabledSortGivesItsLayoutFilterSubjectAndOrder)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    // Last week's courses: passed attendees with certificates.
    SetPeriod(*form, Today().addDays(-7), Today().addDays(-5));
    const QString lines = S("Product <> '' AND Pax > 0");
    const struct {
        QRadioButton* Toggle;
        const char* Layout;
        QString Filter;
        QString Subject;
        char Order;   // c: course format, p: physical group, 2: name lists 2 and 3, o: otherwise, g: GWO courses
    } reports[] = {
        {form->rbPhysicalHealtyList, "ppRepNamelistHallPhysical", lines, S("Namelist report"), 'p'},
        {form->rbHallNameList, "ppRepNamelistHall", {}, S("Namelist report"), 'o'},
        {form->rbPhysicalHealtyListNew, "ppRepNamelistHallPhysical", lines, S("Namelist report"), 'p'},
        {form->rbSignIn, "ppReportSignIn", lines, S("Namelist report"), 'p'},
        {form->rbPhysicalHealtyListWithSocialSecurity, "ppRepNamelistHallPhysical", lines, S("Namelist report"), 'p'},
        {form->rbSignInDelegate, "ppReportSignIn", lines, S("Namelist report"), 'p'},
        {form->rbSignInNorway, "ppReportSigninNorway", lines, S("Namelist report"), 'o'},
        {form->rbCourseProgramme, "ppReportHallCourseProgramme", lines, S("Course programme"), 'c'},
        {form->rbOPITO, "ppReportOPITO", S("Product <> '' AND IsProductPassed = 1 AND Pax > 0 AND IsOPITOCourse = 1 AND CertificateNumber <> ''"),
         S("OPITO"), 'c'},
        {form->rbCourseSiteList2, "ppReportCourseSiteList2", S("Product <> '' AND IsProductPassed = 1"), form->LayoutTitle(S("ppReportCourseSiteList2")), 'c'},
        {form->rbHallNameList2, "ppReportNameList2", {}, S("Namelist report"), '2'},
        {form->rbHallNameList3, "ppReportNameList2", {}, S("Namelist report"), '2'},
        {form->rbSignInBrazil, "ppReportSigninBrazil", lines, S("Namelist report"), 'p'},
        {form->rbCertificate, "ppReportOPITO", S("Product <> '' AND Pax > 0 AND CertificateNumber <> ''"), S("OPITO"), 'c'},
        {form->rbSanctions, "ppRepNamelistHallPhysical", lines, S("Namelist report"), 'p'},
        {form->rbSanctionsExcludeText, "ppRepNamelistHallPhysical", lines, S("Namelist report"), 'p'},
        {form->rbGWOCources, "ppReportGWOCourses", {}, S("GWO Courses"), 'g'},
        {form->rbGWODelegates, "ppReportGWODelegate", S("Product <> '' AND Pax > 0 AND IsGWOCourse = 1 AND CertificateNumber <> ''"),
         S("GWO Delegates"), 'c'},
        {form->rbSanctionsExcludeTextInclComp, "ppRepNamelistHallPhysical", lines, S("Namelist report"), 'p'},
        {form->rbSignInVehicle, "ppReportSignInVehicle", lines, S("Namelist report"), 'p'},
        {form->rbWINDA, "ppReportWINDA", S("Product <> '' AND IsProductPassed = 1 AND IsGWOCourse = 1"), form->LayoutTitle(S("ppReportWINDA")), 'c'},
    };
    ASSERT_EQ(std::size(reports), std::size_t(form->HallReportToggles().size()));
    ASSERT_FALSE(form->LayoutTitle(S("ppReportWINDA")).isEmpty());
    const auto courseIndex = [&](QRadioButton* ASort) {
        if (ASort == form->rbtn_Sort_Alfa)
            return S("NameToPrint;DateStamp;ArrivalDate;ReferenceNumber;GuestNumber");
        if (ASort == form->rbSortByNameCompany)
            return S("Company;NameToPrint;DateStamp;ArrivalDate;ReferenceNumber;GuestNumber");
        if (ASort == form->rbtn_Sort_Product)
            return S("Product;NameToPrint;GuestCustomerNumber;DateStamp;ReferenceNumber;GuestNumber");
        return S("ExpireDate;Product;GuestCustomerNumber;DateStamp;ReferenceNumber;GuestNumber");
    };
    const auto otherIndex = [&](QRadioButton* ASort) {
        if (ASort == form->rbtn_Sort_Alfa)
            return S("ReferenceNumber;NameToPrint;GuestNumber");
        if (ASort == form->rbtn_Sort_Date)
            return S("ReferenceNumber;ArrivalDate;GuestNumber");
        if (ASort == form->rbtn_Sort_Ref)
            return S("ReferenceNumber;GuestNumber");
        return S("Product;ReferenceNumber;GuestNumber");
    };
    int runs = 0;
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Toggle->objectName().toStdString());
        r.Toggle->click();
        ASSERT_TRUE(r.Toggle->isChecked());
        for (QRadioButton* sort : form->SortToggles()) {
            if (!sort->isEnabled() || sort->isHidden())
                continue;
            SCOPED_TRACE(sort->objectName().toStdString());
            sort->setChecked(true);
            Shown.clear();
            TppReport* report = form->PrepareNew();
            if (!report) {
                // A filter that keeps no row of last week's courses says so.
                ASSERT_FALSE(r.Filter.isEmpty()) << Shown.join(S("|")).toStdString();
                EXPECT_EQ(Shown.size(), 1);
                EXPECT_TRUE(Shown.value(0).startsWith(S("No groups matched the criteria.")));
                continue;
            }
            ++runs;
            EXPECT_EQ(report->Name(), S(r.Layout));
            EXPECT_EQ(report, form->Layout(S(r.Layout)));
            EXPECT_EQ(GetEmailInfo()->Subject, r.Subject);
            if (r.Order == 'g') {
                EXPECT_EQ(form->ReportDataSet(), form->CourseSearchPlan()->GetMasterDataset());
                EXPECT_EQ(TReportBuilderComponent::ExcelColSpacing(), TNamelistReport::GWOCoursesColumnSpacing);
                continue;
            }
            TMemQueryTable& list = *form->NameList();
            EXPECT_EQ(list.Filtered(), !r.Filter.isEmpty());
            if (!r.Filter.isEmpty())
                EXPECT_EQ(list.Filter(), r.Filter);
            const QString index = r.Order == 'c'   ? courseIndex(sort)
                                  : r.Order == 'p' ? S("ProductGroup;NameToPrint;ReferenceNumber;GuestNumber")
                                  : r.Order == '2' ? S("ProductGroup;ReferenceNumber;GuestNumber;NameToPrint;ReferenceNumber;GuestNumber")
                                                   : otherIndex(sort);
            bool fields = true;
            for (const QString& f : index.split(QLatin1Char(';')))
                fields = fields && list.FindField(f);
            EXPECT_EQ(list.IndexFieldNames(), fields ? index : QString());
        }
    }
    EXPECT_GT(runs, 20);
}

TEST_F(TNameListReportTest, TheOtherTypesTakeTheirLayoutsAndAnEmptyListSaysSo)
{
    const struct {
        const char* Action;
        bool Hotel;
        const char* Layout;
    } cases[] = {
        {"aNameListStandard", false, "ppReportStandard"},
        {"aNameListStandard", true, "ppReportStandardPerHotel"},
        {"aNamelistReportWithPrice", false, "ppReport1"},
        {"aNameListNametags", false, "ppRepNamelistHall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        TNamelistReport* form = Open(c.Action);
        ASSERT_NE(form, nullptr);
        form->meRoomsFrom->setText(S("0"));
        SetPeriod(*form, Today(), Today().addDays(6));
        form->rbGroupByHotel->setChecked(c.Hotel);
        Shown.clear();
        TppReport* report = form->PrepareNew();
        if (form->ReportType() == TSubReportType::ER) {
            // With course production "Hall" builds the hall list, "Room" the name list.
            EXPECT_EQ(form->NameList()->Criteria.BookingType, TBookingType::btHalls);
            form->rbPaperSizeA5->setChecked(true);
            report = form->PrepareNew();
            EXPECT_EQ(form->NameList()->Criteria.QueryType, TQueryType::qtNameList);
            ASSERT_NE(report, nullptr) << Shown.join(S("|")).toStdString();
            EXPECT_EQ(report->Name(), S("ppReportNameTag"));
        } else {
            ASSERT_NE(report, nullptr) << Shown.join(S("|")).toStdString();
            EXPECT_EQ(report->Name(), S(c.Layout));
            EXPECT_EQ(GetEmailInfo()->Subject, S("Namelist report"));
        }
        EXPECT_TRUE(Shown.isEmpty());
        // A period without any reservation: the message, no report.
        SetPeriod(*form, Today().addYears(5), Today().addYears(5));
        EXPECT_EQ(form->PrepareNew(), nullptr);
        ASSERT_EQ(Shown.size(), 1);
        EXPECT_EQ(Shown.first(), S("No groups matched the criteria.\rPlease remember that reservations without a namelist aren't shown."));
    }
}

// --- the course plan ---------------------------------------------------------------------

TEST_F(TNameListReportTest, TheGWOCourseListTakesTheCoursePlanAndShowsItsError)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    form->rbGWOCources->click();
    EXPECT_TRUE(form->rbtn_Sort_Date->isChecked());
    EXPECT_FALSE(form->rbtn_Sort_Alfa->isEnabled());
    EXPECT_FALSE(form->sbPPDay->isEnabled());
    SetPeriod(*form, Today().addDays(-7), Today().addDays(3));
    ASSERT_NE(form->PrepareNew(), nullptr) << Shown.join(S("|")).toStdString();
    TCourseSearchPlanMX& plan = *form->CourseSearchPlan();
    EXPECT_TRUE(plan.OnlyGWO);
    EXPECT_EQ(plan.ReservationStatusCSV, form->GetStatusCSV());
    EXPECT_EQ(plan.ReservationTypeCSV, form->GetTypeCSV());
    EXPECT_EQ(plan.HotelNumberCSV, S("1"));
    TDataSet& courses = *plan.GetMasterDataset();
    EXPECT_EQ(courses.RecordCount(), 2);   // last week's and this week's GWO course
    const int main = QueryInt(S("SELECT MIN(l.ReferenceNumber) FROM ReservationConferenceLine l JOIN ProductExtended e "
                                "ON e.FK_ProductNumber = l.ProductNumber WHERE e.IsGWOCourse = 1 AND l.MaxPax > 0"));
    // Five attendees on four places.
    EXPECT_EQ(TCourseSearchPlanMX::GetAvailablePax(QueryInt(S("SELECT ProductNumber FROM Products WHERE ProductName = 'GWO BST'")), main), -1);

    // A failing select: its message, not the empty-list text; no report.
    Execute(S("ALTER TABLE ReservationConferenceLine RENAME TO ReservationConferenceLineAway"));
    Shown.clear();
    EXPECT_EQ(form->PrepareNew(), nullptr);
    Execute(S("ALTER TABLE ReservationConferenceLineAway RENAME TO ReservationConferenceLine"));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_FALSE(Shown.first().startsWith(S("No groups matched")));
    EXPECT_FALSE(Shown.first().isEmpty());
}

// --- the WINDA file ----------------------------------------------------------------------

TEST_F(TNameListReportTest, TheWINDAFileHoldsOneLinePerPassedGWOAttendeeOrTheLayoutIsPrinted)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    form->rbWINDA->click();
    SetPeriod(*form, Today().addDays(-7), Today().addDays(-5));
    const QString chosen = Folder.filePath(S("winda.csv"));
    TNamelistReport::TSaveRequest asked;
    int questions = 0;
    bool answer = true;
    TNamelistReport::SetQuestion([&](QWidget*, const QString& AText) {
        ++questions;
        EXPECT_EQ(AText, S("Do you want to generate text file?"));
        return answer;
    });
    QString fileName = chosen;
    TNamelistReport::SetSaveDialog([&](QWidget*, const TNamelistReport::TSaveRequest& ARequest) {
        asked = ARequest;
        return fileName;
    });
    QStringList opened;
    TNamelistReport::SetFileOpener([&](const QString& AFile) { opened << AFile; });

    // Yes: the file only, read back with Python's csv module.
    form->SetReportOutputType(TReportOutputType::rotFile);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(asked.DefaultSuffix, S("csv"));
    EXPECT_EQ(asked.Folder, THotelSetupTX::Setting(TSetting::hsExportFileLocation));
    EXPECT_TRUE(asked.FileName.startsWith(THotelSetupTX::SystemDateGet().Value() > 0
                                              ? FormatDateTime(S("yyyy-mm-dd"), THotelSetupTX::SystemDateGet()) + S("-")
                                              : QString()));
    EXPECT_TRUE(asked.FileName.endsWith(S(".csv")));
    ASSERT_EQ(opened, QStringList{chosen});
    const QString read = externalreaders::RunReader(
        S("/usr/bin/python3"), {S("-c"), S("import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='')): print('|'.join(r))"), chosen});
    QStringList rows = read.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.takeFirst(), S("WINDA ID|Course Code|Course Completion Date|Previous Course Valid Until Date"));
    const QChar sep = FormatSettings().DateSeparator;
    const auto date = [sep](const QString& AYmd) {
        const QDate d = QDate::fromString(AYmd.left(8), S("yyyyMMdd"));
        return d.toString(QStringLiteral("yyyy%1MM%1dd").arg(sep));
    };
    QStringList expected;
    for (const auto& row : Query(S("SELECT c.WindaId, e.ProductCourseNumber, l.DepartureDate, x.GWOExpiryDate "
                                   "FROM ReservationMeetingXTab x JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = x.ReservationConfLineNumber "
                                   "JOIN ProductExtended e ON e.FK_ProductNumber = l.ProductNumber "
                                   "JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = x.ReferenceNumber AND ax.GuestNumber = x.GuestNumber "
                                   "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber JOIN Customer c ON c.CustomerNumber = a.LINK "
                                   "WHERE x.GuestNumber > 0 AND x.IsProductPassed = 1 AND e.IsGWOCourse = 1 AND l.ArrivalDate <= '%1' "
                                   "AND l.DepartureDate >= '%2'")
                                     .arg(Ymd(Today().addDays(-5)), Ymd(Today().addDays(-7))))
                              .Rows) {
        const TDbValue& expiry = row.at(3);
        expected << row.at(0).AsString() + S("|") + row.at(1).AsString() + S("|") + date(row.at(2).AsString()) + S("|") +
                        (expiry.IsNull() ? QString() : QDateFromDateTime(expiry.AsDateTime()).toString(QStringLiteral("yyyy%1MM%1dd").arg(sep)));
    }
    rows.sort();
    expected.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(expected.size(), 3);   // of five GWO attendees last week three passed

    // A file that cannot be written over: the lines go to a new text file instead.
    const QString held = Folder.filePath(S("held.csv"));
    ASSERT_TRUE(QDir().mkpath(held));
    fileName = held;
    opened.clear();
    EXPECT_EQ(form->PrepareNew(), nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(S(".txt"))) << opened.first().toStdString();
    QFile fallback(opened.first());
    ASSERT_TRUE(fallback.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(fallback.readAll()).split(S("\r\n"), Qt::SkipEmptyParts).size(), 1 + expected.size());
    fallback.close();
    QFile::remove(opened.first());
    fileName = chosen;

    // No: the WINDA layout; printing or previewing asks nothing.
    answer = false;
    QFile::remove(chosen);
    opened.clear();
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Name(), S("ppReportWINDA"));
    EXPECT_EQ(questions, 3);
    form->SetReportOutputType(TReportOutputType::rotPrint);
    report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Name(), S("ppReportWINDA"));
    EXPECT_EQ(questions, 3);
    EXPECT_FALSE(QFileInfo::exists(chosen));

    // Cancel: nothing written, nothing opened.
    answer = true;
    fileName.clear();
    form->SetReportOutputType(TReportOutputType::rotFile);
    EXPECT_EQ(form->PrepareNew(), nullptr);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(Shown.isEmpty());
}

// --- stored criteria ---------------------------------------------------------------------

TEST_F(TNameListReportTest, TheStoredKeysComeBackAndAreReadOnlyWhenTheSectionExists)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    ASSERT_EQ(form->cxcbHallRessourceType->Count(), 27);
    TPropSaveFile file;
    form->ReferenceNumber_Mask->setText(S("1000001,1000002"));
    form->meRoomsFrom->setText(S("3"));
    form->meRoomsTo->setText(S("40"));
    form->sbPPDay->setChecked(true);
    form->cxcbHallRessourceType->SetUnCheckedAll();
    form->cxcbHallRessourceType->SetState(1, Qt::Checked);
    form->cxcbHallRessourceType->SetState(16, Qt::Checked);
    ReportOwnerToggle::SetOwnerState(*form->CheckBoxOwnerReservation1, TReportOwnerReservation::rorOnly);
    ASSERT_EQ(form->cxcbHallRessourceType->CheckedCount(), 2);
    ASSERT_FALSE(form->cxcbHallRessourceType->isHidden());
    form->PropSaveMain1SaveProperties(file, S("ReportsNameListWithPrice"));
    EXPECT_EQ(file.ReadString(S("ReportsNameListWithPrice"), S("RoomsTo"), {}), S("40"));
    EXPECT_EQ(file.ReadString(S("ReportsNameListWithPrice"), S("HallRessourceType"), {}), S("1,16"));

    // Another section: nothing changes.
    form->PropSaveMain1ReadProperties(file, S("Missing"));
    EXPECT_EQ(form->meRoomsTo->text(), S("40"));
    form->ReferenceNumber_Mask->clear();
    form->meRoomsFrom->clear();
    form->meRoomsTo->clear();
    form->sbPPDay->setChecked(false);
    form->cxcbHallRessourceType->SetCheckedAll();
    ReportOwnerToggle::SetOwnerState(*form->CheckBoxOwnerReservation1, TReportOwnerReservation::rorIncluded);
    form->PropSaveMain1ReadProperties(file, S("ReportsNameListWithPrice"));
    EXPECT_EQ(form->ReferenceNumber_Mask->text(), S("1000001,1000002"));
    EXPECT_EQ(form->meRoomsFrom->text(), S("3"));
    EXPECT_EQ(form->meRoomsTo->text(), S("40"));
    EXPECT_TRUE(form->sbPPDay->isChecked());
    EXPECT_EQ(form->cxcbHallRessourceType->CheckedCount(), 2);
    EXPECT_TRUE(form->cxcbHallRessourceType->IsChecked(16));
    EXPECT_EQ(ReportOwnerToggle::OwnerState(*form->CheckBoxOwnerReservation1), TReportOwnerReservation::rorOnly);
    // A section without "RoomsFrom" gives 10.
    TPropSaveFile bare;
    bare.WriteString(S("ReportsNameListWithPrice"), S("RoomsTo"), S("5"));
    form->PropSaveMain1ReadProperties(bare, S("ReportsNameListWithPrice"));
    EXPECT_EQ(form->meRoomsFrom->text(), S("10"));
}

}   // namespace
