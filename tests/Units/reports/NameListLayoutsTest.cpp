// The name-list window's layouts on the small demo hotel as a course hotel, opened through
// the reports main window's actions on the offscreen platform and sent to PDF (read back by
// pdftotext) and to a spreadsheet (openpyxl): the with-price list's pages, heads and totals,
// the standard lists, labels, table cards and name tags (also from the stored "NameTag"
// design), the hall and course lists against plain selects, and the printed texts' edges.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/Screenshot.h"

#include "Platform/reporting/LayoutData.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/HotelSMX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/login/LoginSMX.h"
#include "Units/lists/ArrangementTable.h"
#include "Units/reports/NameListForm.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelHeader.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <map>

namespace {

using RoomListReportParts::Find;

QString S(const char* s) { return QString::fromUtf8(s); }
QString Ymd(const QDate& ADate) { return ADate.toString(QStringLiteral("yyyyMMdd")); }

// The pages of a pdftotext text.
QStringList Pages(const QString& AText)
{
    QStringList pages = AText.split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Blanks of pdftotext's layout squeezed to one.
QString Squeezed(const QString& AText) { return QString(AText).replace(QRegularExpression(S("[ \\t]+")), S(" ")); }

class TNameListLayoutsTest : public TReportActionTest {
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

    TNamelistReport* Open(const char* AAction)
    {
        TNamelistReport* form = OpenThroughAction<TNamelistReport>(AAction);
        EXPECT_NE(form, nullptr) << AAction;
        // Reservations of any size (the hall lists take no size).
        if (form && form->ReportType() != TSubReportType::nlHall)
            form->meRoomsFrom->setText(S("0"));
        return form;
    }

    QDate Today() const { return TDemoFixture::DefaultToday(); }

    // The PDF's text; the file is kept under the test's folder to be looked at.
    QString Printed(TNamelistReport& AForm, const char* AName)
    {
        const QString text = PdfText(AForm, AName);
        const QString kept = QDir::current().filePath(S("namelist_pdf"));
        QDir().mkpath(kept);
        QFile::remove(kept + QLatin1Char('/') + QFileInfo(PdfFile).fileName());
        QFile::copy(PdfFile, kept + QLatin1Char('/') + QFileInfo(PdfFile).fileName());
        return text;
    }

    static void SetPeriod(TNamelistReport& AForm, const QDate& AFrom, const QDate& ATo)
    {
        AForm.SetFromDate(DateTimeFromQDate(AFrom));
        AForm.SetToDate(DateTimeFromQDate(ATo));
    }

    // The named guests of the reservations arriving in the period, as a plain select finds
    // them: reference to the number of rows (a guest on each of its room lines).
    std::map<int, int> NamedGuests(const QDate& AFrom, const QDate& ATo) const
    {
        const QString period = S("(r.GuestNumber = 0 AND rl.ArrivalDate >= '%1' AND rl.ArrivalDate <= '%2') OR "
                                 "(r.GuestNumber > 0 AND r.ArrivalDate >= '%1' AND r.ArrivalDate <= '%2')")
                                   .arg(Ymd(AFrom), Ymd(ATo));
        const QString rows = S("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                               "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber ");
        std::map<int, int> guests;
        for (const auto& row :
             Query(S("SELECT r.ReferenceNumber, COUNT(DISTINCT r.GuestNumber * 1000000 + x.LineNumber) ") + rows +
                   S("JOIN ReservationAddressXTab ax ON ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = r.GuestNumber "
                     "JOIN ReservationAddress a ON a.AddressNumber = ax.AddressNumber AND a.AddressType = 1 "
                     "WHERE r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 3, 4, 5, 6) AND r.ReferenceNumber IN (SELECT r.ReferenceNumber ") +
                   rows + S("WHERE r.Status < 7 AND (") + period +
                   S(")) AND EXISTS (SELECT 1 FROM Reservations g WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0) "
                     "GROUP BY r.ReferenceNumber"))
                 .Rows)
            guests[int(row.at(0).AsInteger())] = int(row.at(1).AsInteger());
        return guests;
    }

    // The rows of the window's list by reference: the names and the sums of pax and price.
    // The persons of a stay once: a named guest on a room line that the booking's own row
    // also lists adds none (the line's persons stand on that row).
    struct TListed {
        QStringList Names;
        QList<double> Prices;
        int Pax = 0;
        double Price = 0;
    };
    static std::map<int, TListed> Listed(TDataSet& ARows)
    {
        const auto line = [&ARows] {
            return ARows.FieldByName(S("ReferenceNumber"))->AsString() + S(":") + ARows.FieldByName(S("LineNumber"))->AsString();
        };
        QSet<QString> heads;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            if (ARows.FieldByName(S("GuestNumber"))->AsInteger() == 0)
                heads << line();
        std::map<int, TListed> listed;
        for (ARows.First(); !ARows.Eof(); ARows.Next()) {
            TListed& l = listed[ARows.FieldByName(S("ReferenceNumber"))->AsInteger()];
            l.Names << ARows.FieldByName(S("NameToPrint"))->AsString();
            if (ARows.FieldByName(S("GuestNumber"))->AsInteger() == 0 || !heads.contains(line()))
                l.Pax += ARows.FieldByName(S("Pax"))->AsInteger();
            l.Price += ARows.FieldByName(S("TotalPrice"))->AsFloat();
            l.Prices << ARows.FieldByName(S("TotalPrice"))->AsFloat();
        }
        return listed;
    }

    // The course attendees of the period's course lines (booked to out of house), with a
    // condition on the attendee row x and the line's product extension e.
    int Attendees(const QDate& AFrom, const QDate& ATo, const QString& AMore = {}) const
    {
        return QueryInt(S("SELECT COUNT(*) FROM (SELECT DISTINCT x.ReferenceNumber, x.GuestNumber FROM ReservationMeetingXTab x "
                          "JOIN ReservationConferenceLine l ON l.ReservationConfLineNumber = x.ReservationConfLineNumber "
                          "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = l.BookedConferenceRoomTypeNumber "
                          "JOIN ProductExtended e ON e.FK_ProductNumber = l.ProductNumber "
                          "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                          "WHERE x.GuestNumber > 0 AND t.ResourceType = 16 AND r.Status IN (0, 1, 2, 3, 4, 5, 6) "
                          "AND l.ArrivalDate <= '%1' AND l.DepartureDate >= '%2' %3)")
                            .arg(Ymd(ATo), Ymd(AFrom), AMore));
    }

    QStringList Shown;
    QTimer FAnswer;
};

// --- with price -------------------------------------------------------------------------

TEST_F(TNameListLayoutsTest, WithPriceIsAPagePerReservationWithItsHeadGuestsAndTotals)
{
    TNamelistReport* form = Open("aNamelistReportWithPrice");
    ASSERT_NE(form, nullptr);
    for (const int week : {-7, 0, 7}) {
        SCOPED_TRACE(week);
        const QDate from = Today().addDays(week), to = from.addDays(6);
        SetPeriod(*form, from, to);
        const std::map<int, int> expected = NamedGuests(from, to);
        if (expected.empty()) {
            // No named guest: said, not printed.
            EXPECT_EQ(form->PrepareNew(), nullptr);
            continue;
        }
        const QStringList pages = Pages(Printed(*form, "withprice"));
        ASSERT_EQ(pages.size(), int(expected.size()));
        const std::map<int, TListed> listed = Listed(*form->NameList());
        int page = 0;
        for (const auto& [reference, guests] : expected) {
            SCOPED_TRACE(reference);
            ASSERT_TRUE(listed.count(reference));
            const TListed& l = listed.at(reference);
            EXPECT_EQ(l.Names.size(), guests);
            const QString text = Squeezed(pages.at(page++));
            EXPECT_TRUE(text.contains(QString::number(reference))) << text.toStdString();
            for (const QString& name : l.Names)
                EXPECT_TRUE(text.contains(name)) << name.toStdString();
            // The head of the reservation as the database has it.
            const TFullFirmData head = TArrangementFirms::GetFullData(reference, false, -1);
            const QString shown = head.FirmName.isEmpty() ? head.ShownName : head.FirmName;
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
            if (!head.ContactName.isEmpty())
                EXPECT_TRUE(text.contains(head.ContactName));
            EXPECT_TRUE(text.contains(S("Status: ") + ReservationStatusTexts[std::size_t(head.Status.toInt())]))
                << text.toStdString();
            // The group total: pax and price as plain sums of the rows.
            const QString total = S("Total ") + QString::number(l.Pax);
            EXPECT_TRUE(text.contains(total)) << total.toStdString() << "\n" << text.toStdString();
            EXPECT_TRUE(text.contains(FormatFloat(S("#,###.00"), l.Price))) << l.Price;
            // Each row's price in the hotel's price format.
            for (const double price : l.Prices)
                EXPECT_TRUE(text.contains(FormatFloat(form->TotalPriceFormat(), price))) << price;
        }
    }

    // The preview, and the spreadsheet of this week's list read by openpyxl.
    SetPeriod(*form, Today(), Today().addDays(6));
    form->Preview();
    QTest::qWait(50);
    SaveScreenshot(MainPicture(), S("namelist_withprice_preview"));
    Opened.clear();
    form->Excel();
    ASSERT_EQ(Opened.size(), 1);
    // The default spreadsheet is the old format: read by xlrd.
    const QString sheet = externalreaders::RunReader(S("/usr/bin/python3"),
                                                     {S("-c"),
                                                      S("import xlrd,sys\n"
                                                        "s=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                                        "print('\\n'.join(str(c.value) for r in range(s.nrows) for c in s.row(r)))\n"),
                                                      Opened.first()});
    for (const auto& [reference, l] : Listed(*form->NameList()))
        for (const QString& name : l.Names)
            EXPECT_TRUE(sheet.contains(name)) << name.toStdString();
}

// --- standard ---------------------------------------------------------------------------

TEST_F(TNameListLayoutsTest, TheStandardListBreaksByRoomTypeOrReservationAndPerHotelPrintsTheHotel)
{
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    const QDate from = Today(), to = Today().addDays(6);
    SetPeriod(*form, from, to);
    const std::map<int, int> expected = NamedGuests(from, to);

    form->rbtn_Sort_Ref->setChecked(true);
    const QStringList byReservation = Pages(Printed(*form, "standard"));
    EXPECT_EQ(byReservation.size(), int(expected.size()));

    form->rbSortByRoomType->setChecked(true);
    const QString byType = Printed(*form, "standard_roomtype");
    QSet<QString> types;
    TDataSet& rows = *form->NameList();
    int guests = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++guests)
        types << rows.FieldByName(S("RoomType"))->AsString();
    // Every room type begins a page of its own, under its name.
    const QStringList pages = Pages(byType);
    EXPECT_GE(pages.size(), types.size());
    for (const QString& type : types)
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const QString& p) { return p.trimmed().contains(type); }));
    int total = 0;
    for (const auto& [reference, n] : expected)
        total += n;
    EXPECT_EQ(guests, total);

    form->rbGroupByHotel->setChecked(true);
    const QString perHotel = Squeezed(Printed(*form, "standard_hotel"));
    EXPECT_TRUE(perHotel.contains(S("Arrivals on period: %1 to %2").arg(DateToStr(DateTimeFromQDate(from)), DateToStr(DateTimeFromQDate(to)))));
    EXPECT_TRUE(perHotel.contains(THotelSMX::HotelName(GetLoginSMX().HotelNumber(), false)));
    // Each run makes a new list.
    TDataSet& hotelRows = *form->NameList();
    for (hotelRows.First(); !hotelRows.Eof(); hotelRows.Next())
        EXPECT_TRUE(perHotel.contains(hotelRows.FieldByName(S("NameToPrint"))->AsString()))
            << hotelRows.FieldByName(S("NameToPrint"))->AsString().toStdString() << "\n" << perHotel.toStdString();
}

// --- labels, table cards and name tags --------------------------------------------------

TEST_F(TNameListLayoutsTest, LabelsGoThreeAcrossAndCardsAndTagsOnePerGuest)
{
    TNamelistReport* form = Open("aNameListStandard");
    ASSERT_NE(form, nullptr);
    form->SetReportType(TSubReportType::Etiket);
    form->meRoomsFrom->setText(S("0"));
    SetPeriod(*form, Today(), Today().addDays(6));
    const QString labels = Printed(*form, "labels");
    TDataSet& rows = *form->NameList();
    const int guests = rows.RecordCount();
    ASSERT_GT(guests, 3);
    // Eight rows of three labels a page.
    EXPECT_EQ(Pages(labels).size(), (guests + 23) / 24);
    rows.First();
    const QString first = rows.FieldByName(S("Fullname"))->AsString();
    rows.Next();
    const QString second = rows.FieldByName(S("Fullname"))->AsString();
    // The first two labels side by side on the first line.
    const QString line = labels.split(QLatin1Char('\n')).filter(first.left(12)).value(0);
    EXPECT_TRUE(line.contains(second.left(12))) << line.toStdString();
    for (rows.First(); !rows.Eof(); rows.Next())
        EXPECT_TRUE(Squeezed(labels).contains(rows.FieldByName(S("Fullname"))->AsString()));

    // Table cards and A5 name tags: a page per guest; the stored design aside.
    Execute(S("UPDATE Templates SET Name = 'NameTagAway' WHERE Name = 'NameTag'"));
    form = Open("aNameListNametags");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Today(), Today().addDays(6));
    for (QRadioButton* paper : {form->rbPaperSizeA5, form->rbPaperSizeA4}) {
        paper->setChecked(true);
        const QStringList pages = Pages(Printed(*form, paper == form->rbPaperSizeA4 ? "cards" : "tags"));
        TDataSet& list = *form->NameList();
        ASSERT_EQ(pages.size(), list.RecordCount());
        int i = 0;
        for (list.First(); !list.Eof(); list.Next())
            EXPECT_TRUE(Squeezed(pages.at(i++)).contains(list.FieldByName(S("NameToPrint"))->AsString()));
    }
    Execute(S("UPDATE Templates SET Name = 'NameTag' WHERE Name = 'NameTagAway'"));

    // The stored design: every guest's name, and the hotel's from the bound text.
    form = Open("aNameListNametags");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->cbNewFullName->isHidden());
    SetPeriod(*form, Today(), Today().addDays(6));
    form->rbPaperSizeA5->setChecked(true);
    const QStringList pages = Pages(Printed(*form, "tags_template"));
    TDataSet& list = *form->NameList();
    ASSERT_EQ(pages.size(), list.RecordCount());
    const QString hotel = TNamelistReport::GetHotelNameString(form->clHotelList);
    int i = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        const QString page = Squeezed(pages.at(i++));
        EXPECT_TRUE(page.contains(list.FieldByName(S("NameToPrint"))->AsString()));
        EXPECT_TRUE(page.contains(hotel)) << page.toStdString();
    }
    // Without the design again the built-in tag comes back.
    Execute(S("UPDATE Templates SET Name = 'NameTagAway' WHERE Name = 'NameTag'"));
    form->SetReportType(TSubReportType::ER);
    form->rbPaperSizeA5->setChecked(true);
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->PaperSize(), TppPaperSize::A5);
    EXPECT_NE(report->Detail().FindComponent(S("ReferenceNumber")), nullptr);
    Execute(S("UPDATE Templates SET Name = 'NameTag' WHERE Name = 'NameTagAway'"));
}

// --- hall and course lists --------------------------------------------------------------

TEST_F(TNameListLayoutsTest, EachHallListPrintsTheAttendeesOfItsFilterWithItsTexts)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    const QString passed = S("AND x.IsProductPassed = 1");
    const QString certified = S("AND EXISTS (SELECT 1 FROM TemplateProductXtab tp JOIN ReservationTemplateProductXtab rt ON rt.FK_TemplateProductXtabId = "
                              "tp.PK_TemplateProductXtabId JOIN ProductCertificate pc ON pc.PK_ProductCertificateId = rt.FK_ProductCertificateId "
                              "WHERE tp.FK_ProductNumber = l.ProductNumber AND rt.ReferenceNumber = x.ReferenceNumber AND rt.GuestNumber = "
                              "x.GuestNumber AND pc.CertificateNumber <> '')");
    const struct {
        QRadioButton* Toggle;
        const char* Layout;
        QString More;              // the attendees' condition; "-" for the course plan
        const char* Text;          // a text the layout prints
        const char* Field = "LastName";   // what it prints of each attendee
        const char* Absent = nullptr;     // a text its variant leaves out
    } cases[] = {
        {form->rbHallNameList, "ppRepNamelistHall", {}, "Namelist report"},
        {form->rbPhysicalHealtyListNew, "ppRepNamelistHallPhysical", {}, "And I do hereby solemnly declare"},
        {form->rbSanctions, "ppRepNamelistHallPhysical", {}, "By signing this form, I accept"},
        {form->rbSanctionsExcludeTextInclComp, "ppRepNamelistHallPhysical", {}, "appropriate certificate for successful"},
        {form->rbSignIn, "ppReportSignIn", {}, "Name Correction", "LastName", "Stamp and signature"},
        {form->rbSignInDelegate, "ppReportSignIn", {}, "Dervaly Training hereby confirm the above delegate"},
        {form->rbSignInBrazil, "ppReportSigninBrazil", {}, "Instructor Signature/Assinatura do instrutor"},
        {form->rbSignInNorway, "ppReportSigninNorway", {}, "Name of deligate"},
        {form->rbSignInVehicle, "ppReportSignInVehicle", {}, "Vehicle Registration"},
        {form->rbHallNameList2, "ppReportNameList2", {}, "Cell / phone"},
        {form->rbHallNameList3, "ppReportNameList2", {}, "Reference no.:", "FirstName", "Cell / phone"},
        {form->rbPhysicalHealtyListWithSocialSecurity, "ppRepNamelistHallPhysical", {}, "Last 4 digits of Social Security No"},
        {form->rbSanctionsExcludeText, "ppRepNamelistHallPhysical", {}, "appropriate certificate for successful"},
        {form->rbCourseProgramme, "ppReportHallCourseProgramme", {}, "Course programme"},
        {form->rbCertificate, "ppReportOPITO", certified, "Expiry date", "LastName", "Postcode"},
        {form->rbOPITO, "ppReportOPITO", passed + S(" AND e.IsOPITOCourse = 1 ") + certified, "Place Of Birth", "CertificateNumber", "Expiry date"},
        {form->rbGWODelegates, "ppReportGWODelegate", S("AND e.IsGWOCourse = 1 ") + certified, "Valid to Date"},
        {form->rbWINDA, "ppReportWINDA", passed + S(" AND e.IsGWOCourse = 1"), "Course Completion Date", "WINDAId"},
        {form->rbCourseSiteList2, "ppReportCourseSiteList2", passed, "Course Code"},
    };
    const QDate from = Today().addDays(-7), to = Today().addDays(-5);
    SetPeriod(*form, from, to);
    form->cbIncludeEmptyIATA->setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Layout);
        SCOPED_TRACE(c.Toggle->objectName().toStdString());
        c.Toggle->click();
        const int expected = Attendees(from, to, c.More);
        if (expected == 0) {
            // Nobody passed such a course in the week: said, not printed.
            EXPECT_EQ(form->PrepareNew(), nullptr);
            continue;
        }
        const QString text = Squeezed(Printed(*form, c.Layout));
        TppReport* report = form->Layout(S(c.Layout));
        ASSERT_NE(report, nullptr);
        EXPECT_TRUE(text.contains(S(c.Text))) << text.left(3000).toStdString();
        if (c.Absent)
            EXPECT_FALSE(text.contains(S(c.Absent))) << c.Absent;
        TDataSet& rows = *form->ReportDataSet();
        QSet<QPair<int, int>> listed;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(S("GuestNumber"))->AsInteger() < 1 || rows.FieldByName(S("Pax"))->AsInteger() < 1)
                continue;
            listed << qMakePair(rows.FieldByName(S("ReferenceNumber"))->AsInteger(), rows.FieldByName(S("GuestNumber"))->AsInteger());
            const QString printed = rows.FieldByName(S(c.Field))->AsString();
            EXPECT_TRUE(text.contains(printed)) << printed.toStdString();
        }
        // The presence list and the course programme have a line per day and attendee of the
        // period's days only.
        if (c.Toggle != form->rbSignInBrazil && c.Toggle != form->rbCourseProgramme)
            EXPECT_EQ(listed.size(), expected);
    }
    // The course plan's GWO courses, one a line.
    form->rbGWOCources->click();
    const QString courses = Squeezed(Printed(*form, "gwo_courses"));
    EXPECT_TRUE(courses.contains(S("Training Standard Code")));
    TDataSet& plan = *form->ReportDataSet();
    for (plan.First(); !plan.Eof(); plan.Next())
        EXPECT_TRUE(courses.contains(plan.FieldByName(S("Description"))->AsString()));
}

// The OPITO list's address and postcode come from the hall list's guest address; the GWO
// course plan prints its arrival time as a time of day.
TEST_F(TNameListLayoutsTest, TheOpitoListPrintsTheGuestsAddressAndTheCoursePlanItsTimes)
{
    // Every attendee of the demo's courses gets an address of its own.
    Execute(S("UPDATE ReservationAddress SET ADDRESS1 = 'Havnegade 12', ZIPCODE = '6700' WHERE ADDRESSTYPE = :T"),
            {{S("T"), int(TAddressType::atGuest)}});
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Today().addDays(-7), Today().addDays(-5));
    form->cbIncludeEmptyIATA->setChecked(true);
    form->rbOPITO->click();
    const QString text = Squeezed(Printed(*form, "opito_addresses"));
    TDataSet& rows = *form->ReportDataSet();
    int printed = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(S("GuestNumber"))->AsInteger() < 1)
            continue;
        EXPECT_EQ(rows.FieldByName(S("GuestAddress1"))->AsString(), S("Havnegade 12"));
        ++printed;
    }
    EXPECT_GT(printed, 0);
    EXPECT_EQ(text.count(S("Havnegade 12 6700")), printed) << text.left(2000).toStdString();

    form->rbGWOCources->click();
    const QString courses = Squeezed(Printed(*form, "gwo_course_times"));
    EXPECT_FALSE(courses.contains(S("1900"))) << courses.left(2000).toStdString();
    TDataSet& plan = *form->ReportDataSet();
    int times = 0;
    for (plan.First(); !plan.Eof(); plan.Next(), ++times) {
        TField* time = plan.FieldByName(S("ArrivalTime"));
        const QString shown = time->StorageKind() == TStorageKind::skDateTime ? FormatDateTime(S("hh:nn"), time->AsDateTime())
                                                                               : time->AsString().trimmed();
        EXPECT_TRUE(courses.contains(shown)) << shown.toStdString();
    }
    EXPECT_GT(times, 0);
}

TEST_F(TNameListLayoutsTest, TheCourseProgrammeGroupsPerGuestAndWeekAndTheHallHeadShowsItsPax)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Today().addDays(-7), Today().addDays(3));
    form->rbCourseProgramme->click();
    form->rbtn_Sort_Alfa->setChecked(true);
    form->sbPPDay->setChecked(true);
    const QStringList pages = Pages(Printed(*form, "course_programme"));
    TDataSet& rows = *form->NameList();
    // A page per guest, in the list's order: the page break toggle is down.
    int groups = 0, last = -1;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int guest = rows.FieldByName(S("GuestCustomerNumber"))->AsInteger();
        groups += guest != last;
        last = guest;
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const QString& p) {
            return p.contains(rows.FieldByName(S("NameToPrint"))->AsString());
        }));
    }
    EXPECT_EQ(pages.size(), groups);
    EXPECT_TRUE(pages.value(0).contains(S("Course programme")));

    form->rbHallNameList->click();
    const QString hall = Squeezed(Printed(*form, "hall_head"));
    EXPECT_TRUE(hall.contains(THeader::GetGuestTypeHeader(true)));
    EXPECT_TRUE(hall.contains(THeader::GetEANHeader(true)));
}

// --- printed texts ----------------------------------------------------------------------

TEST_F(TNameListLayoutsTest, TheTextsEdgesAsATable)
{
    // Identity numbers by the hotel's country.
    const struct {
        const char* Value;
        const char* Country;
        const char* Printed;
    } ids[] = {
        {"010190-1234", "DK", "010190-"}, {"010190-1234", "GB", "010190-1234"}, {"123456789", "DK", "123456789"},
        {"0101901234", "NO", "010190"},   {"", "DK", ""},
    };
    for (const auto& c : ids)
        EXPECT_EQ(TNamelistReport::IdentityText(S(c.Value), S(c.Country)), S(c.Printed)) << c.Value << " " << c.Country;
    // Status letters: 0 and what is no number are confirmed.
    EXPECT_EQ(TNamelistReport::StatusLetterText(S("0")), ReservationStatusTexts[0].left(1));
    EXPECT_EQ(TNamelistReport::StatusLetterText(QString()), ReservationStatusTexts[0].left(1));
    EXPECT_EQ(TNamelistReport::StatusLetterText(S("5")), ReservationStatusTexts[5].left(1));

    // The registered texts on a row of their own.
    TNamelistReport* form = Open("aNamelistReportWithPrice");
    ASSERT_NE(form, nullptr);
    TClientDataSet row;
    for (const char* f : {"ArrivalDate", "DepartureDate", "ReferenceNumber", "GuestNumber", "GuestPhone", "ProductDescription"})
        row.FieldDefs().Add(S(f), TFieldType::ftString, 40);
    row.CreateDataSet();
    TppDBPipeline pipeline(&row, S("pplRow"));
    TppReport report;
    report.SetDataPipeline(&pipeline);
    const auto text = [&](const char* AHandler, const QString& AIn) {
        TppLabel label;
        TppEventRegistry::Bind(label.OnGetText, S(AHandler), {&report, &report.Detail(), nullptr, &label});
        QString t = AIn;
        label.OnGetText(t);
        return t;
    };
    const auto put = [&](const QString& AArrival, const QString& ADeparture, const QString& AGuest) {
        row.EmptyDataSet();
        row.Append();
        row.FieldByName(S("ArrivalDate"))->SetAsString(AArrival);
        row.FieldByName(S("DepartureDate"))->SetAsString(ADeparture);
        row.FieldByName(S("ReferenceNumber"))->SetAsString(S("1000123"));
        row.FieldByName(S("GuestNumber"))->SetAsString(AGuest);
        row.FieldByName(S("GuestPhone"))->SetAsString(S("+45 1234"));
        row.FieldByName(S("ProductDescription"))->SetAsString(S("GWO Basic"));
        row.Post();
    };
    const QString arrival = DateToStr(DateTimeFromQDate(QDate(2026, 12, 1)));
    const QString departure = DateToStr(DateTimeFromQDate(QDate(2026, 12, 4)));
    put(S("20261201"), S("20261204"), S("2"));
    EXPECT_EQ(text("ppLabel24GetText", {}), arrival);
    EXPECT_EQ(text("ppLabel23GetText", {}), S("-") + departure);
    EXPECT_EQ(text("ppLabel96GetText", {}), S("From %1 to %2").arg(arrival, departure));
    EXPECT_EQ(text("ppdbtHallProductGetText", {}), S("GWO Basic from %1 to %2").arg(arrival, departure));
    EXPECT_EQ(text("ppDBText18GetText", {}), S("1000123/2"));
    EXPECT_EQ(text("ppdbtNL2GuestCellGetText", {}), S("+45 1234"));
    EXPECT_EQ(text("ppdbtNL2GuestCellGetText", S("+45 999")), S("+45 999"));
    EXPECT_EQ(text("ppDBText7GetText", S("20261201")), FormatDateTime(S("dd/mm"), DateTimeFromQDate(QDate(2026, 12, 1))));
    EXPECT_EQ(text("ppdbtWINDACourseCompDateGetText", S("20261204")), FormatDateTime(S("yyyy/mm/dd"), DateTimeFromQDate(QDate(2026, 12, 4))));
    // An empty arrival prints empty, the first guest no number.
    put(QString(), S("20261204"), S("1"));
    EXPECT_EQ(text("ppLabel24GetText", {}), QString());
    EXPECT_EQ(text("ppdbtCourseDateGetText", QString()), QString());
    EXPECT_EQ(text("ppDBText18GetText", {}), S("1000123"));

    // Extra lines: none for 0, three for 3.
    SetPeriod(*form, Today(), Today().addDays(6));
    for (const int extra : {0, 3}) {
        form->SpinEditExtraLines->setValue(extra);
        TppReport* r = form->PrepareNew();
        ASSERT_NE(r, nullptr);
        auto* memo = dynamic_cast<TppMemo*>(r->Detail().FindComponent(S("mmExtraLines")));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->Lines().size(), extra);
    }
}

TEST_F(TNameListLayoutsTest, TheHeadSwapsFirmAndShownNameAndEmptiesTheFirmWithoutOne)
{
    TNamelistReport* form = Open("aNamelistReportWithPrice");
    ASSERT_NE(form, nullptr);
    // From this week to the arrival of the first named group of a company.
    const QString firmArrival = Query(S("SELECT MIN(r.ArrivalDate) FROM Reservations r JOIN ReservationAddressXTab ax ON "
                                        "ax.ReferenceNumber = r.ReferenceNumber AND ax.GuestNumber = 0 AND ax.AddressTypeNumber = 2 "
                                        "WHERE r.GuestNumber = 0 AND r.Status < 7 AND r.ArrivalDate >= '%1' AND EXISTS (SELECT 1 FROM "
                                        "Reservations g WHERE g.ReferenceNumber = r.ReferenceNumber AND g.GuestNumber > 0)")
                                          .arg(Ymd(Today())))
                                    .Rows.at(0)
                                    .at(0)
                                    .AsString();
    const QDate until = QDate::fromString(firmArrival.left(8), S("yyyyMMdd"));
    ASSERT_TRUE(until.isValid());
    SetPeriod(*form, Today(), std::max(until, Today().addDays(6)));
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    TppBand& head = report->Groups(1).Header();
    TDataSet& rows = *form->NameList();
    bool withFirm = false, withoutFirm = false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        form->FillHead(head, false);
        const TFullFirmData& d = form->FullFirmData();
        const QString firm = Find<TppLabel>(head, S("FirmName")).Caption();
        const QString shown = Find<TppLabel>(head, S("ShownName")).Caption();
        if (d.FirmName.isEmpty()) {
            withoutFirm = true;
            EXPECT_EQ(firm, QString());
            EXPECT_EQ(shown, d.ShownName);
        } else {
            withFirm = true;
            EXPECT_EQ(firm, d.ShownName);
            EXPECT_EQ(shown, d.FirmName);
        }
        EXPECT_EQ(Find<TppLabel>(head, S("ppCaption")).Caption(), firm);
        EXPECT_EQ(Find<TppLabel>(head, S("lblReferenceNumber")).Caption(), rows.FieldByName(S("ReferenceNumber"))->AsString());
    }
    EXPECT_TRUE(withFirm);
    EXPECT_TRUE(withoutFirm);
    // The mail setting names the third contact line.
    for (const bool mail : {true, false}) {
        THotelSetupTX::SetSettingBool(TSetting::hsArrReportShowEmail, mail);
        form->FillHead(head, false);
        EXPECT_EQ(Find<TppLabel>(head, S("lblFaxCaption")).Caption(), mail ? S("E-mail") : S("Fax"));
        EXPECT_EQ(Find<TppLabel>(head, S("lblFax")).Caption(), mail ? form->FullFirmData().EMail : form->FullFirmData().Fax);
    }
    // A head is read once per run (both passes print what the run read) and afresh by the
    // next run: a changed name shows only then.
    rows.First();
    const int reference = rows.FieldByName(S("ReferenceNumber"))->AsInteger();
    form->FillHead(head, false);
    const QString before = form->FullFirmData().ShownName;
    ASSERT_FALSE(before.isEmpty());
    const QString renamed = S("Renamed Head");
    Execute(S("UPDATE ReservationAddress SET LastName = :N, FirstName = '' WHERE AddressNumber IN (SELECT AddressNumber FROM "
              "ReservationAddressXTab WHERE ReferenceNumber = :R AND GuestNumber = 0)"),
            {{S("N"), renamed}, {S("R"), reference}});
    const TFullFirmData changed = TArrangementFirms::GetFullData(reference, false, -1);
    ASSERT_NE(changed.ShownName, before);
    form->FillHead(head, false);
    EXPECT_EQ(form->FullFirmData().ShownName, before);
    report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    TppBand& again = report->Groups(1).Header();
    TDataSet& rerun = *form->NameList();
    ASSERT_TRUE(rerun.Locate(S("ReferenceNumber"), reference));
    form->FillHead(again, false);
    EXPECT_EQ(form->FullFirmData().ShownName, changed.ShownName);
    EXPECT_EQ(Find<TppLabel>(again, S("lblReferenceNumber")).Caption(), QString::number(reference));
}

TEST_F(TNameListLayoutsTest, TheGWODelegatesDatesAndTheTextFileCourseListWithoutHeader)
{
    TNamelistReport* form = Open("aNameListHall");
    ASSERT_NE(form, nullptr);
    SetPeriod(*form, Today().addDays(-7), Today().addDays(-5));
    form->rbGWODelegates->click();
    const QString text = Squeezed(Printed(*form, "gwo_delegates"));
    TDataSet& rows = *form->NameList();
    ASSERT_GT(rows.RecordCount(), 0);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QDate departure = QDate::fromString(rows.FieldByName(S("DepartureDate"))->AsString().left(8), S("yyyyMMdd"));
        EXPECT_TRUE(text.contains(DateToStr(DateTimeFromQDate(departure))));
        TField* expiry = rows.FieldByName(S("ExpireDate"));
        if (!expiry->IsNull() && !expiry->AsString().isEmpty())
            EXPECT_TRUE(text.contains(DateToStr(expiry->AsDateTime())) ||
                        text.contains(DateToStr(DateTimeFromQDate(QDate::fromString(expiry->AsString().left(8), S("yyyyMMdd"))))))
                << expiry->AsString().toStdString();
    }

    // The course-site list 2 to a text file: no header band; to a PDF it has one.
    form->rbCourseSiteList2->click();
    form->cbIncludeEmptyIATA->setChecked(true);
    TppReport* report = form->PrepareNew();
    ASSERT_NE(report, nullptr);
    const QString file = Folder.filePath(S("courses.txt"));
    PdfFile.clear();
    TppProducer::SetPrintDialog([file](TppPrintDialogChoice& c) {
        c.PrintToFile = true;
        c.DeviceType = TNamelistReport::TextFileDevice;
        c.FileName = file;
        return true;
    });
    form->Save2File();
    EXPECT_FALSE(report->Header().Visible());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(written.readAll());
    EXPECT_FALSE(lines.contains(S("Status criteria"))) << lines.toStdString();
    TDataSet& attendees = *form->NameList();
    for (attendees.First(); !attendees.Eof(); attendees.Next())
        EXPECT_TRUE(lines.contains(attendees.FieldByName(S("NameToPrint"))->AsString())) << lines.toStdString();
    PdfFile = Folder.filePath(S("courses.pdf"));
    TppProducer::SetPrintDialog([this](TppPrintDialogChoice& c) {
        c.PrintToFile = true;
        c.DeviceType = S("PDFFile");
        c.FileName = PdfFile;
        return true;
    });
    const QString pdf = Printed(*form, "courses");
    EXPECT_TRUE(report->Header().Visible());
    EXPECT_TRUE(pdf.contains(S("Status criteria")));
}

}   // namespace
