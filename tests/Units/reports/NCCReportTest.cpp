// The log of new, changed and cancelled bookings over the small demo hotel, opened through
// the reports main window's action on the offscreen platform: the rows and total blocks of a
// demo week against plain selects of the reservation log, the cancellation's negative block,
// "Changed" alone, the groups per day and per user, the company column, the landscape
// country column, the saved criteria and the customer-number field. The PDF is read back
// with pdftotext, the spreadsheet with openpyxl.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/reports/NCCForm.h"
#include "Units/reservations/ReservationQueryRoutines.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSet>

using namespace externalreaders;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

class TNCCReportTest : public TReportActionTest {
protected:
    void SetUp() override
    {
        ReservationQueryRoutines::Register();
        TReportActionTest::SetUp();
    }

    TNCCForm* Open() { return OpenThroughAction<TNCCForm>("aNCC"); }

    static void SetPeriod(TNCCForm& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // The reservation log entries of kinds AKinds dated in the period, of reservation heads.
    int LogCount(const QString& AKinds, const QDate& AFrom, const QDate& ATo) const
    {
        return QueryInt(S("SELECT COUNT(*) FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
                          "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                          "WHERE f.Type = 5 AND f.SubType IN (%1) AND f.Date >= :F AND f.Date < :T")
                            .arg(AKinds),
                        {{S("F"), DateTimeFromQDate(AFrom)}, {S("T"), DateTimeFromQDate(ATo.addDays(1))}});
    }

    // Rooms and room nights of the reservations with a log entry of the kind in the period.
    std::pair<int, int> RoomsAndNights(int AKind, const QDate& AFrom, const QDate& ATo) const
    {
        const TDbResultSet rs = Query(
            S("SELECT ISNULL(SUM(rl.NumberOfRooms), 0), ISNULL(SUM(rl.NumberOfRooms * DATEDIFF(day, CONVERT(DATETIME, rl.ArrivalDate, 112), "
              "CONVERT(DATETIME, rl.DepartureDate, 112))), 0) "
              "FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
              "JOIN ReservationRoomLineXTab lx ON lx.ReferenceNumber = x.ReferenceNumber AND lx.GuestNumber = 0 "
              "JOIN ReservationRoomLine rl ON rl.LineNumber = lx.LineNumber "
              "WHERE f.Type = 5 AND f.SubType = :K AND f.Date >= :F AND f.Date < :T"),
            {{S("K"), AKind}, {S("F"), DateTimeFromQDate(AFrom)}, {S("T"), DateTimeFromQDate(ATo.addDays(1))}});
        return {int(rs.Value(0, 0).AsInteger()), int(rs.Value(0, 1).AsInteger())};
    }

    // The PDF; a message box that would stop the run is answered and kept in Messages.
    QString Pdf(TNCCForm& AForm, const char* AName)
    {
        AnswerMessage(Messages);
        return PdfText(AForm, AName);
    }

    static int PageCount(const QString& APdfText) { return int(APdfText.count(QChar(0x0c))) + (APdfText.endsWith(QChar(0x0c)) ? 0 : 1); }
};

TEST_F(TNCCReportTest, TheLogOfADemoWeekListsEveryEntryWithTheTotalsOfPlainSelects)
{
    TNCCForm* form = Open();
    ASSERT_NE(form, nullptr);
    Main->resize(1366, 768);
    QCoreApplication::processEvents();
    SaveScreenshot(Main->grab().toImage(), S("ncc_window"));
    const QDate today = TDemoFixture::DefaultToday();
    const QDate from = today.addDays(-7), to = today.addDays(-1);
    SetPeriod(*form, from, to);
    const struct {
        const char* Name;
        QRadioButton* Kind;
        QString Listed;        // the log subtypes listed
        QList<int> Counted;    // the kinds with a block
    } cases[] = {{"new / cancelled", form->rbNewCancelled, S("1, 3"), {1, 3}},
                 {"all", form->rbAll, S("1, 2, 3, 4"), {1, 2, 3}},
                 {"new", form->rbNew, S("1"), {1}},
                 {"cancelled", form->rbCancelled, S("3"), {3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Kind->setChecked(true);
        const QString pdf = Pdf(*form, "ncc");
        ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
        TMemQueryTable& list = *form->List();
        EXPECT_EQ(list.RecordCount(), LogCount(c.Listed, from, to));
        // One group for the week, titled with it.
        EXPECT_TRUE(pdf.contains(form->GroupTitle())) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(form->ActionsText()));
        const std::pair<int, const TNCCForm::TTotals*> blocks[] = {
            {1, &form->NewTotals()}, {3, &form->CancelledTotals()}, {2, &form->ChangedTotals()}};
        for (const auto& [kind, totals] : blocks) {
            SCOPED_TRACE(kind);
            if (!c.Counted.contains(kind)) {
                EXPECT_EQ(totals->Res, 0);
                continue;
            }
            const int sign = kind == 3 ? -1 : 1;
            EXPECT_EQ(totals->Res, LogCount(QString::number(kind), from, to));
            const auto [rooms, nights] = RoomsAndNights(kind, from, to);
            EXPECT_EQ(totals->Room, sign * rooms);
            EXPECT_EQ(totals->Nights, sign * nights);
            EXPECT_TRUE(pdf.contains(QString::number(totals->Res)));
        }
    }
    // The data sheet holds every listed guest.
    form->rbExcelFormatNew->setChecked(true);
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    const QString cells = SheetText(Opened.first());
    TMemQueryTable& list = *form->List();
    for (list.First(); !list.Eof(); list.Next())
        EXPECT_TRUE(cells.contains(list.FieldByName(S("FullName"))->AsString())) << list.FieldByName(S("FullName"))->AsString().toStdString();
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(Main->grab().toImage(), S("ncc_preview"));
}

TEST_F(TNCCReportTest, NoStaffCheckedMeansNoRestrictionAndOneStaffMemberListsTheirEntriesAlone)
{
    TNCCForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = TDemoFixture::DefaultToday();
    const QDate from = today.addDays(-7), to = today.addDays(-1);
    SetPeriod(*form, from, to);
    form->rbAll->setChecked(true);
    const int all = LogCount(S("1, 2, 3, 4"), from, to);
    ASSERT_GT(all, 0);
    form->CheckStaff(false);
    ASSERT_TRUE(form->CheckedUsersCSV().isEmpty());
    Pdf(*form, "ncc_nobody");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    EXPECT_EQ(form->List()->RecordCount(), all);
    // The member of staff who logged the most entries of the week.
    const TDbResultSet busiest = Query(S("SELECT f.CreatedBy, COUNT(*) FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = "
                                         "f.FollowUpNumber JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                                         "WHERE f.Type = 5 AND f.Date >= :F AND f.Date < :T GROUP BY f.CreatedBy ORDER BY 2 DESC, 1"),
                                       {{S("F"), DateTimeFromQDate(from)}, {S("T"), DateTimeFromQDate(to.addDays(1))}});
    ASSERT_GT(busiest.RowCount(), 0);
    const int user = int(busiest.Value(0, 0).AsInteger());
    const int index = form->clbStaff->IndexOfObject(user);
    ASSERT_GE(index, 0);
    form->clbStaff->SetChecked(index, true);
    Pdf(*form, "ncc_one");
    EXPECT_EQ(form->List()->RecordCount(), int(busiest.Value(0, 1).AsInteger()));
    EXPECT_LT(form->List()->RecordCount(), all);
}

TEST_F(TNCCReportTest, ACancellationCountsNegativeAndChangedAloneCountsNoCheckIn)
{
    const QDate today = TDemoFixture::DefaultToday();
    // A cancelled demo booking of one line: two rooms, three nights, 1,000 in all.
    const int reference = QueryInt(S("SELECT MIN(x.ReferenceNumber) FROM FollowUp f "
                                     "JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
                                     "WHERE f.Type = 5 AND f.SubType = 3 AND (SELECT COUNT(*) FROM ReservationRoomLineXTab l "
                                     "WHERE l.ReferenceNumber = x.ReferenceNumber) = 1"));
    ASSERT_GT(reference, 0);
    const TDbResultSet rs = Query(S("SELECT f.Date FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
                                    "WHERE f.Type = 5 AND f.SubType = 3 AND x.ReferenceNumber = :R"),
                                  {{S("R"), reference}});
    const QDate cancelled = QDateFromDateTime(rs.Value(0, 0).AsDateTime());
    const QDate arrival = cancelled.addDays(10);
    Execute(S("UPDATE ReservationRoomLine SET NumberOfRooms = 2, Adults = 1, Children1 = 0, Children2 = 0, ArrivalDate = :A, "
              "DepartureDate = :D, TotalPrice = 500, Price = 500 WHERE LineNumber IN (SELECT LineNumber FROM ReservationRoomLineXTab "
              "WHERE ReferenceNumber = :R)"),
            {{S("A"), Ymd(arrival)}, {S("D"), Ymd(arrival.addDays(3))}, {S("R"), reference}});
    Execute(S("UPDATE Reservations SET ArrivalDate = :A, DepartureDate = :D, TotalPrice = 1000 WHERE ReferenceNumber = :R"),
            {{S("A"), Ymd(arrival)}, {S("D"), Ymd(arrival.addDays(3))}, {S("R"), reference}});
    // Only that cancellation on the day: the others of the day move a day back.
    Execute(S("UPDATE FollowUp SET Date = Date - 1 WHERE Type = 5 AND FollowUpNumber IN (SELECT FollowUpNumber FROM ReservationFollowUpXTab "
              "WHERE ReferenceNumber <> :R) AND Date >= :F AND Date < :T"),
            {{S("R"), reference}, {S("F"), DateTimeFromQDate(cancelled)}, {S("T"), DateTimeFromQDate(cancelled.addDays(1))}});

    TNCCForm* form = Open();
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, cancelled, cancelled);
    form->rbCancelled->setChecked(true);
    const QString pdf = Pdf(*form, "cancelled");
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(S("|")).toStdString();
    // The list's line already carries the cancellation's sign: the block must not turn it
    // positive again.
    EXPECT_EQ(form->List()->FieldByName(S("NumberOfRooms"))->AsInteger(), -2);
    const TNCCForm::TTotals& c = form->CancelledTotals();
    EXPECT_EQ(c.Res, 1);
    EXPECT_EQ(c.Room, -2);
    EXPECT_EQ(c.Nights, -6);
    EXPECT_EQ(c.Price, -1000);
    // One day without "Page per day": one group titled with that day.
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_TRUE(pdf.contains(S("Reservation logs for %1").arg(FormatDateTime(S("dddd"), DateTimeFromQDate(cancelled)))));

    // "Changed" alone: check-ins and check-outs listed, counted in no block.
    const QDate from = today.addDays(-7), to = today.addDays(-1);
    SetPeriod(*form, from, to);
    form->rbChanged->setChecked(true);
    const QString changed = Pdf(*form, "changed");
    EXPECT_EQ(form->List()->RecordCount(), LogCount(S("2, 4"), from, to));
    EXPECT_GT(LogCount(S("4"), from, to), 0);
    EXPECT_GT(LogCount(S("2"), from, to), 0);
    // Changes by several users; the one block at the left edge, where the names begin.
    EXPECT_GT(QueryInt(S("SELECT COUNT(DISTINCT CreatedBy) FROM FollowUp WHERE Type = 5 AND SubType = 2")), 1);
    const auto indent = [&changed](const QString& AText) {
        for (const QString& line : changed.split(QLatin1Char('\n')))
            if (line.contains(AText))
                return int(line.indexOf(AText));
        return -1;
    };
    EXPECT_GE(indent(S("Total changed reservations")), 0) << changed.toStdString();
    EXPECT_EQ(indent(S("Total changed reservations")), indent(S("Guestname")));
    EXPECT_FALSE(changed.contains(S("Total new reservations")));
    EXPECT_EQ(form->ChangedTotals().Res, LogCount(S("2"), from, to));
    EXPECT_EQ(form->NewTotals().Res, 0);
    EXPECT_EQ(form->CancelledTotals().Res, 0);
}

TEST_F(TNCCReportTest, PagesPerDayUserTotalsCompanyCellCountryAndSavedCriteria)
{
    TNCCForm* form = Open();
    ASSERT_NE(form, nullptr);
    const QDate today = TDemoFixture::DefaultToday();
    const QDate from = today.addDays(-7), to = today.addDays(-1);
    SetPeriod(*form, from, to);
    form->rbAll->setChecked(true);

    // A page per log date.
    form->sbPagePerDay->setChecked(true);
    QString pdf = Pdf(*form, "perday");
    QSet<QString> days;
    TMemQueryTable& list = *form->List();
    for (list.First(); !list.Eof(); list.Next())
        days << list.FieldByName(S("LogDate"))->AsString();
    EXPECT_GT(days.size(), 1);
    EXPECT_GE(PageCount(pdf), days.size());
    for (const QString& d : days)
        EXPECT_TRUE(pdf.contains(DateToStr(DateTimeFromQDate(QDate::fromString(d, S("yyyyMMdd"))))));
    form->sbPagePerDay->setChecked(false);

    // "Total per User ID" follows the "User ID" sort.
    form->rbSortUser->setChecked(true);
    EXPECT_TRUE(form->cbTotalPerUser->isEnabled());
    form->cbTotalPerUser->setChecked(true);
    pdf = Pdf(*form, "users");
    for (list.First(); !list.Eof(); list.Next())
        EXPECT_TRUE(pdf.contains(S("User: ") + list.FieldByName(S("LoggedBy"))->AsString()));
    form->rbtn_Sort_Alfa->setChecked(true);
    EXPECT_FALSE(form->cbTotalPerUser->isEnabled());
    EXPECT_FALSE(form->cbTotalPerUser->isChecked());

    // Customer numbers: the heading and an empty cell for 0.
    Execute(S("UPDATE ReservationAddress SET LINK = 0 WHERE AddressNumber IN (SELECT ADDRESSNUMBER FROM ReservationAddressXTab "
              "WHERE AddressTypeNumber = 1)"));
    form->cbShowCustomerNumber->setChecked(true);
    pdf = Pdf(*form, "customers");
    EXPECT_TRUE(pdf.contains(S("Cust. no."))) << pdf.toStdString();
    list.First();
    EXPECT_EQ(list.FieldByName(S("GuestCustomerNumber"))->AsInteger(), 0);
    form->cbShowCustomerNumber->setChecked(false);

    // Landscape with "Country": the guests' country names.
    EXPECT_FALSE(form->cbShowCountry->isEnabled());
    form->rbLandscape->setChecked(true);
    EXPECT_TRUE(form->cbShowCountry->isEnabled());
    form->cbShowCountry->setChecked(true);
    pdf = Pdf(*form, "landscape");
    bool anyCountry = false;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString country = list.FieldByName(S("CountryName"))->AsString();
        if (!country.isEmpty()) {
            anyCountry = true;
            EXPECT_TRUE(pdf.contains(country)) << country.toStdString();
        }
    }
    EXPECT_TRUE(anyCountry);
    EXPECT_TRUE(pdf.contains(S("Country")));
    SaveScreenshot(Main->grab().toImage(), S("ncc_window_landscape"));

    // The customer-number field takes the list its caption asks for.
    form->CustomerNumbers->clear();
    QTest::keyClicks(form->CustomerNumbers, S("12,x34"));
    EXPECT_EQ(form->CustomerNumbers->text(), S("12,34"));

    // The checked staff and both arrival dates survive saving and reading back.
    ASSERT_GT(form->clbStaff->Count(), 2);
    form->CheckStaff(false);
    form->clbStaff->SetChecked(1, true);
    const QString staff = form->CheckedUsersCSV();
    form->dtpArrivalFrom->setDate(today.addDays(3));
    form->dtpArrivalTo->setDate(today.addDays(9));
    TPropSaveFile file;
    const QString key = S("ReportsNCCReport");
    form->PropSaveMain1SaveProperties(file, key);
    form->SetFormComponents();
    form->dtpArrivalFrom->setDate(today);
    EXPECT_NE(form->CheckedUsersCSV(), staff);
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(form->CheckedUsersCSV(), staff);
    EXPECT_EQ(form->dtpArrivalFrom->date(), today.addDays(3));
    EXPECT_EQ(form->dtpArrivalTo->date(), today.addDays(9));
}

// The owner toggle's three states reach the list and are kept by the settings.
TEST_F(TNCCReportTest, TheOwnerToggleExcludesKeepsOnlyOrIncludesOwnerReservations)
{
    TNCCForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The demo hotel has owner rooms: the toggle shows.
    EXPECT_EQ(form->CheckBoxOwnerReservation1->isHidden(), QueryInt(S("SELECT COUNT(*) FROM Rooms WHERE CustomerNumber > 0")) == 0);
    form->CheckBoxOwnerReservation1->setVisible(true);
    EXPECT_EQ(form->CheckBoxOwnerReservation1->text(), S("Owner reservations included"));
    const QDate today = TDemoFixture::DefaultToday();
    SetPeriod(*form, today.addDays(-30), today.addDays(30));
    form->rbAll->setChecked(true);

    QMap<TReportOwnerReservation, int> lines;
    for (const TReportOwnerReservation state :
         {TReportOwnerReservation::rorIncluded, TReportOwnerReservation::rorExcluded, TReportOwnerReservation::rorOnly}) {
        form->SetOwnerReservationState(state);
        AnswerMessage(Messages);
        form->PrepareNew();
        EXPECT_EQ(form->List()->RoomCriteria.ReportOwnerReservation, state);
        lines[state] = form->List()->Active() ? form->List()->RecordCount() : 0;
    }
    EXPECT_GT(lines[TReportOwnerReservation::rorIncluded], 0);
    EXPECT_EQ(lines[TReportOwnerReservation::rorExcluded], lines[TReportOwnerReservation::rorIncluded]);
    EXPECT_EQ(lines[TReportOwnerReservation::rorOnly], 0);

    // "Only" survives saving, a reset and reading back.
    form->SetOwnerReservationState(TReportOwnerReservation::rorOnly);
    EXPECT_EQ(form->CheckBoxOwnerReservation1->text(), S("Owner reservations only"));
    TPropSaveFile file;
    const QString key = S("ReportsNCCReport");
    form->PropSaveMain1SaveProperties(file, key);
    form->SetFormComponents();
    EXPECT_EQ(form->OwnerReservationState(), TReportOwnerReservation::rorIncluded);
    form->PropSaveMain1ReadProperties(file, key);
    EXPECT_EQ(form->OwnerReservationState(), TReportOwnerReservation::rorOnly);
}

TEST_F(TNCCReportTest, TheSupportLoginSeesTheOnlinePageTagInTheCompanyColumn)
{
    GetLoginSMX().Logout(false, false);
    const QString code = S("VSUPPORT"), password = S("support-test-only");
    TScopedSupportLogin support{FHome.path(), code, password};
    const int department = QueryInt(S("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = :U"),
                                    {{S("U"), UserId(QString::fromLatin1(Manager))}});
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, code, password, department, Hotel, 0, false), TLoginError::erNone);
    ASSERT_TRUE(GetLoginSMX().IsMarolindLogin());
    // The window of the catalogue row as the registry makes it; the main window would ask
    // the support login, which has no staff row, for its language first.
    const TReportAction* row = ReportCatalogue::Find(S("aNCC"));
    ASSERT_NE(row, nullptr);
    std::unique_ptr<TqxhReportMDIForm_W10> window(
        TReportWindowRegistry::Create(QString::fromLatin1(row->WindowClass), nullptr, QString::fromLatin1(row->SettingsKey), row->Kind));
    auto* form = qobject_cast<TNCCForm*>(window.get());
    ASSERT_NE(form, nullptr);
    const QDate today = TDemoFixture::DefaultToday();
    SetPeriod(*form, today.addDays(-7), today.addDays(-1));
    const QString pdf = Pdf(*form, "support");
    EXPECT_TRUE(pdf.contains(S("Online page tag"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(S("Company /")));
}

}   // namespace
