// The hall and course layouts of the name-list window: the hall name list with its
// reservation head, the physical-health, sanctions and certificate lists, the sign-in
// sheets (plain, main site, second site, Norway, presence list), name lists 2 and 3, the
// course programme, OPITO and certificates, GWO courses and delegates, WINDA and the
// course-site list 2; and the settings each run makes on them.
#include "Units/reports/NameListForm.h"

#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/reports/NameListLayoutParts.h"
#include "Units/settings/HotelHeader.h"

#include <QCoreApplication>
#include <QRadioButton>

using namespace NameListLayoutParts;

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// The course provider's texts.
const char* const Confirmation = "Dervaly Training hereby confirm the above delegate has completed and passed the course";
const char* const StampAndSignature = "Stamp and signature";
const char* const Healthy = "I am physically healthy and fit to participate in the course";
const char* const Consent =
    "I consent to Dervaly Training reporting any incident during the course, and to my attendance being shared with "
    "my employer and the bodies that certify the course.";
const char* const ShortAcceptance = "By signing this form, I acknowledge receipt of the appropriate certificate for successful "
                                    "completion of a course conducted by Dervaly Training.";
const char* const Acceptance =
    "By signing this form, I accept the terms of the course. Dervaly Training keeps my personal data only for the "
    "administration and certification of the course and shares it only with the bodies that certify it.";
const char* const Declaration = "And I do hereby solemnly declare and affirm that I hold a valid and current medical certificate.";

constexpr double ColumnGap = 2;
// The main site's sign-in footer and the plain one's.
constexpr double MainSiteFooterHeight = 41.54, PlainFooterHeight = 2.381;
constexpr double CertificateAtOPITO = 246;
constexpr double StatementAfterLastDigits = 27;
constexpr double LastDigitsWidth = 70;

TppGroup& ProductGroup(TppReport& AReport)
{
    TppGroup& g = AReport.AddGroup(S("ProductGroup"));
    g.SetReprintOnSubsequentPage(true);
    return g;
}

// The product with its period and the period alone, at ATop of the group header.
double AddProductLines(TppReport& AReport, TppBand& ABand, double ATop)
{
    TppDBText& product = ABand.AddDBText(S("ProductDescription"), 0, ATop, AReport.PrintableWidth());
    product.SetName(S("HallProduct"));
    product.Font().Bold = true;
    product.Font().Size = 10;
    product.SetHeight(5);
    BindText(AReport, ABand, "HallProduct", "ppdbtHallProductGetText");
    TppLabel& period = ABand.AddLabel(QString(), 0, ATop + 5, AReport.PrintableWidth());
    period.SetName(S("lblPeriod"));
    BindText(AReport, ABand, "lblPeriod", "ppLabel96GetText");
    return ATop + 5 + RowStep + 1;
}

TppDBText& AddIdentity(TppReport& AReport, TppBand& ADetail, double ALeft, double AWidth)
{
    TppDBText& id = ADetail.AddDBText(S("CPRNo"), ALeft, 0, AWidth);
    id.SetName(S("CPRNo"));
    BindText(AReport, ADetail, "CPRNo", "ppdbtHallDOBGetText");
    return id;
}

// The running number of a name within its group.
TppDBCalc& AddRunningNumber(TppBand& ADetail, TppGroup& AGroup, double ALeft, double AWidth)
{
    TppDBCalc& n = ADetail.AddDBCalc(S("NameToPrint"), ALeft, 0, AWidth, TppCalcType::dcCount);
    n.SetName(S("RunningNumber"));
    n.SetResetGroup(&AGroup);
    return n;
}

void AddConfirmationFooter(TppReport& AReport, TppBand& AFooter)
{
    AFooter.SetHeight(MainSiteFooterHeight);
    AFooter.SetPrintHeight(TppPrintHeight::phStatic);
    TppRegion& region = AFooter.AddRegion(0, 4, AReport.PrintableWidth(), 30);
    region.SetName(S("rgConfirmation"));
    TppMemo& text = region.Add(std::make_unique<TppMemo>());
    text.SetName(S("mmConfirmation"));
    text.SetLines({QCoreApplication::translate("TNamelistReport", Confirmation)});
    text.SetBounds(0, 0, AReport.PrintableWidth(), 8);
    region.AddHLine(0, 24, 80);
    TppLabel& stamp = region.AddLabel(QCoreApplication::translate("TNamelistReport", StampAndSignature), 0, 25, 80);
    stamp.SetName(S("lblStamp"));
}

void SetVisible(TppContainer& ABand, std::initializer_list<const char*> ANames, bool AVisible)
{
    for (const char* name : ANames)
        if (TppComponent* c = ABand.FindComponent(S(name)))
            c->SetVisible(AVisible);
}

}   // namespace

void TNamelistReport::BuildHallLayouts()
{
    const auto layout = [this](const char* AName) -> TppReport& { return *FLayouts.at(S(AName)); };

    // --- hall name list: a page per reservation with its head and pax block
    {
        TppReport& r = layout("ppRepNamelistHall");
        AddCriteriaHeader(r, r.Header(), S("Namelist report"), false);
        TppGroup& head = r.AddGroup(S("ReferenceNumber"));
        head.SetNewPage(true);
        const double top = AddReservationHead(r, head.Header(), true, "ppGroupHeaderBand3BeforeGenerate");
        const TListColumn columns[] = {
            {"NameToPrint", "Name", "", 0, 70},          {"ConferenceRoomType", "Type", "", 70, 30},
            {"Pax", "Pax", "", 100, 10, Rt},             {"NumberOfRooms", "Pcs", "", 110, 10, Rt},
            {"BookingStatus", "Status", "", 123, 14},    {"ArrivalDate", "Arrival", "", 137, 18},
            {"DepartureDate", "Departure", "", 155, 18},
        };
        AddHeadings(head.Header(), top, columns);
        TppBand& d = r.Detail();
        AddColumnTexts(d, columns);
        BindText(r, d, "BookingStatus", "ppDBText6GetText");
        BindText(r, d, "ArrivalDate", "ppDBText7GetText");
        BindText(r, d, "DepartureDate", "ppDBText7GetText");
        AddRowNotesAndExtraLines(r, d, false);
        TppBand& f = head.Footer();
        f.SetHeight(RowStep + 1);
        f.AddHLine(0, 0, r.PrintableWidth());
        AddSum(f, head, "Pax", columns[2]);
        AddSum(f, head, "NumberOfRooms", columns[3]);
        AddPageFooter(r, "ppRepNamelistHallPageOfPages");
    }

    // --- physical-health, sanctions and certificate lists, by product group
    {
        TppReport& r = layout("ppRepNamelistHallPhysical");
        const double width = r.PrintableWidth();
        AddCriteriaHeader(r, r.Header(), QString(), false);
        TppGroup& g = ProductGroup(r);
        TppBand& h = g.Header();
        TppDBMemo& product = h.AddDBMemo(S("ProductDescription"), 0, 0, width, 2 * RowStep);
        product.SetName(S("mmProduct"));
        product.Font().Bold = true;
        product.Font().Size = 10;
        BindMemo(r, h, "mmProduct", "ppDBMemo10GetMemo");
        double top = 2 * RowStep + 6;
        // The standard block.
        TppRegion& standard = h.AddRegion(0, top, width, 22);
        standard.SetName(S("rgStandard"));
        TppLabel& last4 = standard.AddLabel(QCoreApplication::translate("TNamelistReport", "Last 4 digits of Social Security No and nationalities"), 0, 0, LastDigitsWidth);
        last4.SetName(S("lblLastDigits"));
        TppLabel& healthy = standard.AddLabel(QCoreApplication::translate("TNamelistReport", Healthy), 0, 0, 90);
        healthy.SetName(S("lblHealthy"));
        TppMemo& healthy2 = standard.Add(std::make_unique<TppMemo>());
        healthy2.SetName(S("mmHealthy2"));
        healthy2.SetLines({QCoreApplication::translate("TNamelistReport", "I am physically healthy and fit"),
                           QCoreApplication::translate("TNamelistReport", "to participate in the course")});
        healthy2.SetBounds(0, 0, 100, 2 * RowStep);
        TppMemo& declaration = standard.Add(std::make_unique<TppMemo>());
        declaration.SetName(S("mmDeclaration"));
        declaration.SetLines({QCoreApplication::translate("TNamelistReport", Declaration)});
        declaration.SetBounds(0, 2 * RowStep, width, RowStep);
        TppMemo& consent = standard.Add(std::make_unique<TppMemo>());
        consent.SetName(S("mmConsent"));
        consent.SetLines({QCoreApplication::translate("TNamelistReport", Consent)});
        consent.SetBounds(0, 3 * RowStep, width, 2 * RowStep);
        top += 22;
        // The acceptance blocks of the sanctions and the second site's certificates.
        TppRegion& sanctions = h.AddRegion(0, top, width, 14);
        sanctions.SetName(S("rgSanctions"));
        TppMemo& acceptance = sanctions.Add(std::make_unique<TppMemo>());
        acceptance.SetName(S("mmAcceptance"));
        acceptance.SetLines({QCoreApplication::translate("TNamelistReport", Acceptance)});
        acceptance.SetBounds(0, 0, width, 3 * RowStep);
        TppRegion& shortBlock = h.AddRegion(0, top + 0.01, width, 10);
        shortBlock.SetName(S("rgShortAcceptance"));
        TppMemo& shortText = shortBlock.Add(std::make_unique<TppMemo>());
        shortText.SetName(S("mmShortAcceptance"));
        shortText.SetLines({QCoreApplication::translate("TNamelistReport", ShortAcceptance)});
        shortText.SetBounds(0, 0, width, 2 * RowStep);
        top += 15;
        AddHeading(h, "lblNo", tr("No"), 0, top, 10);
        AddHeading(h, "lblStudentName", tr("Student name"), 12, top, 70);
        AddHeading(h, "lblDOB", tr("D.O.B."), 84, top, 28);
        AddHeading(h, "lblCompany", tr("Company"), 114, top, 40);
        AddHeading(h, "lblSignature", tr("Signature"), 156, top, 34);
        h.AddHLine(0, top + RowStep, width);
        h.SetHeight(top + RowStep + 1);
        TppBand& d = r.Detail();
        d.SetHeight(RowStep + 2);
        AddRunningNumber(d, g, 0, 8);
        d.AddDBText(S("NameToPrint"), 12, 0, 70).SetName(S("NameToPrint"));
        AddIdentity(r, d, 84, 28);
        d.AddDBText(S("Company"), 114, 0, 40).SetName(S("Company"));
        d.AddHLine(0, RowStep + 1.5, width, 0.25);
        AddRowNotesAndExtraLines(r, d, false);
        AddConfirmationFooter(r, g.Footer());
        AddPageFooter(r, "ppRepNamelistHallPhysicalPageOfPages");
    }

    // --- course programme: per guest (or company, or product), per week
    {
        TppReport& r = layout("ppReportHallCourseProgramme");
        const double top = AddCriteriaHeader(r, r.Header(), S("Course programme"), false);
        BindText(r, r.Header(), "lblTitle", "pplblCourseReportTitleGetText");
        const TListColumn columns[] = {
            {"DateStamp", "Date", "", 0, 22},          {"ProductDescription", "Course", "", 22, 70},
            {"Pax", "Pax", "", 92, 10, Rt},            {"ArrivalTime", "Arrival", "", 106, 16},
            {"DepartureTime", "Departure", "", 122, 16}, {"FullName", "Guest name", "", 140, 50},
        };
        AddHeadings(r.Header(), top, columns);
        TppGroup& outer = r.AddGroup(S("GuestCustomerNumber"));
        outer.SetKeepTogether(true);
        TppDBText& name = outer.Header().AddDBText(S("FullName"), 0, 1, 120);
        name.SetName(S("GroupName"));
        name.Font().Bold = true;
        name.Font().Size = 10;
        outer.Header().SetHeight(6);
        TppGroup& week = r.AddGroup(S("WeekNumber"));
        TppBand& d = r.Detail();
        AddColumnTexts(d, columns);
        BindText(r, d, "DateStamp", "ppdbtCourseDateGetText");
        AddRowNotesAndExtraLines(r, d, false);
        TppBand& f = week.Footer();
        f.SetHeight(RowStep + 1);
        f.AddHLine(0, 0, r.PrintableWidth());
        AddSum(f, week, "Pax", columns[2]);
        AddPageFooter(r, "ppReportHallCourseProgrammePageOfPages");
    }

    // --- OPITO and certificates
    {
        TppReport& r = layout("ppReportOPITO");
        r.SetOrientation(TppOrientation::poLandscape);
        const double top = AddCriteriaHeader(r, r.Header(), S("OPITO"), false);
        BindText(r, r.Header(), "lblTitle", "pplblOPITOReportTitleGetText");
        const TListColumn columns[] = {
            {"CourseCode", "Course Code", "", 0, 20},         {"Product", "Course Name", "", 20, 32},
            {"ArrivalDate", "From Date", "", 52, 16},         {"DepartureDate", "To Date", "", 68, 16},
            {"FirstName", "First Name", "", 84, 22},          {"LastName", "Surname", "", 106, 22},
            {"Company", "Company", "", 128, 26},              {"CPRNo", "Date Of Birth", "", 154, 19},
            {"PlaceOfBirth", "Place Of Birth", "", 173, 20},  {"Country", "Country", "", 193, 14},
            {"Address", "Address", "", 207, 24},              {"ZipCode", "Postcode", "", 231, 15},
            {"CertificateNumber", "Certificate Number", "", CertificateAtOPITO, 31},
        };
        TppBand& d = AddBoundColumns(r, top, columns,
                                     {{"ArrivalDate", "ppdbtCourseDateGetText"},
                                      {"DepartureDate", "ppdbtCourseDateGetText"},
                                      {"CPRNo", "ppdbtHallDOBGetText"}});
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportOPITOPageOfPages");
    }

    // --- GWO courses (the course plan's rows)
    {
        TppReport& r = layout("ppReportGWOCourses");
        const double top = AddCriteriaHeader(r, r.Header(), S("GWO Courses"), false);
        const TListColumn columns[] = {
            {"Description", "Training Standard Code", "", 0, 80}, {"ArrivalDate", "Arrival date", "", 82, 26},
            {"ArrivalTime", "Arrival time", "", 110, 22},           {"HotelName", "Location", "", 134, 56},
        };
        TppBand& d = AddBoundColumns(r, top, columns, {{"ArrivalDate", "ppdbtCourseDateGetText"}});
        // The course plan gives the time as a moment of no date: its time of day alone.
        Find<TppDBText>(d, S("ArrivalTime")).SetDisplayFormat(S("hh:nn"));
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportGWOCoursesPageOfPages");
    }

    // --- GWO delegates
    {
        TppReport& r = layout("ppReportGWODelegate");
        r.SetOrientation(TppOrientation::poLandscape);
        const double top = AddCriteriaHeader(r, r.Header(), S("GWO Delegates"), false);
        const TListColumn columns[] = {
            {"HotelName", "Training provider", "", 0, 36},      {"ProductDescription", "Training Standard", "", 36, 44},
            {"FirstName", "Delegates First Name", "", 80, 30},  {"LastName", "Delegates Surname", "", 110, 30},
            {"Company", "Organisation", "", 140, 34},           {"CPRNo", "Date Of Birth", "", 174, 22},
            {"DepartureDate", "Completion Date", "", 196, 24},  {"ExpireDate", "Valid to Date", "", 220, 24},
            {"CertificateNumber", "Certificate ID", "", 244, 33},
        };
        TppBand& d = AddBoundColumns(r, top, columns,
                                     {{"CPRNo", "ppdbtHallDOBGetText"},
                                      {"DepartureDate", "ppdbtCourseDateGetText"},
                                      {"ExpireDate", "ppdbtCourseDateGetText"}});
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportGWODelegatePageOfPages");
    }

    // --- WINDA
    {
        TppReport& r = layout("ppReportWINDA");
        const double top = AddCriteriaHeader(r, r.Header(), S("WINDA"), false);
        const TListColumn columns[] = {
            {"CourseCode", "Course Code", "", 0, 40},               {"WINDAId", "WINDA ID", "", 42, 40},
            {"DepartureDate", "Course Completion Date", "", 84, 50}, {"GWOExpiryDate", "Previous Course Valid untill Date", "", 136, 54},
        };
        TppBand& d = AddBoundColumns(r, top, columns,
                                     {{"DepartureDate", "ppdbtWINDACourseCompDateGetText"},
                                      {"GWOExpiryDate", "ppdbtWINDACourseCompDateGetText"}});
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportWINDAPageOfPages");
    }

    // --- course-site list 2
    {
        TppReport& r = layout("ppReportCourseSiteList2");
        const double top = AddCriteriaHeader(r, r.Header(), S("Courses"), false);
        const TListColumn columns[] = {
            {"IATANumber", "", "", 0, 30},               {"ArrivalDate", "Arrival date", "", 32, 24},
            {"NameToPrint", "Name", "", 58, 56},         {"DepartureDate", "Departure date", "", 116, 24},
            {"CPRNo", "D.O.B.", "", 142, 22},            {"Product", "Course Code", "", 166, 24},
        };
        TppBand& d = AddBoundColumns(r, top, columns,
                                     {{"ArrivalDate", "ppdbtCourseDateGetText"},
                                      {"DepartureDate", "ppdbtCourseDateGetText"},
                                      {"CPRNo", "ppdbtHallDOBGetText"}});
        Find<TppLabel>(r.Header(), S("lblIATANumber")).SetCaption(THeader::GetIATAHeader(true));
        for (int i = 0; i < d.ComponentCount(); ++i) {
            d.Components(i)->SetSave(true);
            d.Components(i)->SetSaveOrder(i);
        }
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportCourseSiteList2PageOfPages");
        r.OnPrintDialogClose = CourseSiteList2PrintDialogClose;
    }

    // --- sign-in, plain and of the main site
    {
        TppReport& r = layout("ppReportSignIn");
        const double width = r.PrintableWidth();
        AddCriteriaHeader(r, r.Header(), QString(), false);
        TppGroup& g = ProductGroup(r);
        TppBand& h = g.Header();
        double top = AddProductLines(r, h, 0);
        TppRegion& main = h.AddRegion(0, top, width, 4 * RowStep);
        main.SetName(S("rgMainSite"));
        TppMemo& healthy = main.Add(std::make_unique<TppMemo>());
        healthy.SetName(S("mmHealthy"));
        healthy.SetLines({QCoreApplication::translate("TNamelistReport", "I am physically healthy"),
                          QCoreApplication::translate("TNamelistReport", "and fit to participate in the course")});
        healthy.SetBounds(0, 0, 90, 2 * RowStep);
        TppMemo& consent = main.Add(std::make_unique<TppMemo>());
        consent.SetName(S("mmConsent"));
        consent.SetLines({QCoreApplication::translate("TNamelistReport", Consent)});
        consent.SetBounds(92, 0, width - 92, 3 * RowStep);
        top += 4 * RowStep + 0.01;
        AddHeading(h, "lblNo", tr("No"), 0, top, 8);
        AddHeading(h, "lblPre", tr("Pre"), 10, top, 6.5);
        AddHeading(h, "lblReq", tr("Req"), 10, top + RowStep - 0.5, 6.5);
        AddHeading(h, "lblID", tr("ID"), 17, top, 22);
        AddHeading(h, "lblName", tr("Name"), 41, top, 56);
        AddHeading(h, "lblDOB", tr("D.O.B."), 99, top, 22);
        AddHeading(h, "lblCompany", tr("Company"), 123, top, 30);
        AddHeading(h, "lblNameCorrection", tr("Name Correction"), 135, top, 28);
        AddHeading(h, "lblSignature", tr("Signature"), 165, top, 25);
        h.AddHLine(0, top + 2 * RowStep, width);
        h.SetHeight(top + 2 * RowStep + 1);
        TppBand& d = r.Detail();
        d.SetHeight(RowStep + 2);
        AddRunningNumber(d, g, 0, 8);
        TppDBCheckBox& medicals = d.AddDBCheckBox(S("IsMedicalsDelivered"), 10, 0.25);
        medicals.SetName(S("IsMedicalsDelivered"));
        d.AddDBText(S("WINDAId"), 17, 0, 22).SetName(S("WINDAId"));
        d.AddDBText(S("NameToPrint"), 41, 0, 56).SetName(S("NameToPrint"));
        AddIdentity(r, d, 99, 22);
        d.AddDBText(S("Company"), 123, 0, 30).SetName(S("Company"));
        d.AddHLine(0, RowStep + 1.5, width, 0.25);
        AddRowNotesAndExtraLines(r, d, false);
        AddConfirmationFooter(r, g.Footer());
        AddPageFooter(r, "ppReportSignInPageOfPages");
    }

    // --- presence list, in English and Portuguese
    {
        TppReport& r = layout("ppReportSigninBrazil");
        const double width = r.PrintableWidth();
        AddCriteriaHeader(r, r.Header(), QString(), false);
        TppGroup& g = ProductGroup(r);
        TppBand& h = g.Header();
        TppLabel& title = h.AddLabel(tr("Presence List"), 0, 0, 90);
        title.Font().Size = 14;
        title.Font().Bold = true;
        title.SetHeight(7);
        TppLabel& title2 = h.AddLabel(QStringLiteral("Lista de Presença"), 0, 7, 90);
        title2.Font().Size = 12;
        title2.SetHeight(6);
        AddHeading(h, "lblCourse", QStringLiteral("Course/Curso:"), 0, 14, 24);
        TppDBText& product = h.AddDBText(S("ProductDescription"), 24, 14, width - 24);
        product.SetName(S("HallProduct"));
        BindText(r, h, "HallProduct", "ppdbtHallProductGetText");
        TppLabel& date = h.AddLabel(QString(), 0, 14 + RowStep, 80);
        date.SetName(S("lblDate"));
        BindText(r, h, "lblDate", "ppLabel122GetText");
        const double top = 14 + 2 * RowStep + 2;
        const std::tuple<const char*, const char*, const char*, double, double> headings[] = {
            {"lblName", "Name", "Nome", 0, 70},
            {"lblDOB", "Student ID", "ID Aluno", 72, 30},
            {"lblCompany", "Company", "Empresa", 104, 40},
            {"lblSignature", "Signature", "Assinatura", 146, 44},
        };
        for (const auto& [name, english, portuguese, left, w] : headings) {
            AddHeading(h, name, tr(english), left, top, w);
            AddHeading(h, (S(name) + S("2")).toLatin1().constData(), QString::fromUtf8(portuguese), left, top + RowStep - 0.5, w);
        }
        h.AddHLine(0, top + 2 * RowStep, width);
        h.SetHeight(top + 2 * RowStep + 1);
        TppBand& d = r.Detail();
        d.SetHeight(RowStep + 3);
        d.AddDBText(S("NameToPrint"), 0, 1, 70).SetName(S("NameToPrint"));
        AddIdentity(r, d, 72, 30).SetTop(1);
        d.AddDBText(S("Company"), 104, 1, 40).SetName(S("Company"));
        d.AddHLine(0, RowStep + 2.5, width, 0.25);
        AddRowNotesAndExtraLines(r, d, false);
        TppBand& f = g.Footer();
        f.SetHeight(30);
        f.AddLabel(QStringLiteral("Comments/Comentários:"), 0, 4, 80).Font().Bold = true;
        f.AddHLine(0, 20, 90);
        f.AddLabel(QStringLiteral("Instructor Signature/Assinatura do instrutor"), 0, 21, 90);
        AddPageFooter(r, "ppReportSigninBrazilPageOfPages");
    }

    // --- Norway sign-in: names with mobile and mail, and their notes
    {
        TppReport& r = layout("ppReportSigninNorway");
        const double width = r.PrintableWidth();
        AddCriteriaHeader(r, r.Header(), QString(), false);
        TppGroup& g = ProductGroup(r);
        TppBand& h = g.Header();
        const double top = AddProductLines(r, h, 0);
        AddHeading(h, "lblName", tr("Name"), 0, top, 60);
        AddHeading(h, "lblDelegate", tr("Name of deligate"), 62, top, 50);
        AddHeading(h, "lblCell", tr("Mobile number"), 114, top, 30);
        AddHeading(h, "lblMail", tr("Email address"), 146, top, 44);
        h.AddHLine(0, top + RowStep, width);
        h.SetHeight(top + RowStep + 1);
        TppBand& d = r.Detail();
        d.SetHeight(RowStep + 2);
        d.AddDBText(S("NameToPrint"), 0, 0, 60).SetName(S("NameToPrint"));
        d.AddDBText(S("GuestCell"), 114, 0, 30).SetName(S("GuestCell"));
        BindText(r, d, "GuestCell", "ppdbtNL2GuestCellGetText");
        d.AddDBText(S("GuestEmail"), 146, 0, 44).SetName(S("GuestEmail"));
        double noteTop = RowStep;
        for (const char* field : {"ReceptionNote", "ArrangementNote", "SalesNote"}) {
            TppDBMemo& memo = d.AddDBMemo(S(field), 10, noteTop, width - 10, 0);
            memo.SetName(S(field));
            memo.SetKeepHeightWhenHidden(false);
            noteTop += 0.01;
        }
        BindBeforePrint(r, d, "NamelistNorwayNotesBeforePrint");
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportSigninNorwayPageOfPages");
    }

    // --- sign-in of the second site, with vehicle registration
    {
        TppReport& r = layout("ppReportSignInVehicle");
        r.SetOrientation(TppOrientation::poLandscape);
        const double width = r.PrintableWidth();
        AddCriteriaHeader(r, r.Header(), QString(), false);
        TppGroup& g = ProductGroup(r);
        TppBand& h = g.Header();
        const double top = AddProductLines(r, h, 0);
        const TListColumn columns[] = {
            {"NameToPrint", "Name", "", 0, 60},          {"CPRNo", "D.O.B.", "", 62, 24},
            {"Company", "Company", "", 88, 40},          {"NameCorrection", "Name Correction", "", 130, 40},
            {"Signature", "Signature", "", 172, 36},     {"Vehicle", "Vehicle Registration", "", 210, 36},
            {"WINDAId", "ID", "", 248, 29},
        };
        AddHeadings(h, top, columns);
        h.AddHLine(0, top + RowStep, width);
        TppBand& d = r.Detail();
        d.SetHeight(RowStep + 3);
        d.AddDBText(S("NameToPrint"), 0, 1, 60).SetName(S("NameToPrint"));
        AddIdentity(r, d, 62, 24).SetTop(1);
        d.AddDBText(S("Company"), 88, 1, 40).SetName(S("Company"));
        d.AddDBText(S("WINDAId"), 248, 1, 29).SetName(S("WINDAId"));
        d.AddHLine(0, RowStep + 2.5, width, 0.25);
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportSignInVehiclePageOfPages");
    }

    // --- name lists 2 and 3
    {
        TppReport& r = layout("ppReportNameList2");
        r.SetOrientation(TppOrientation::poLandscape);
        const double width = r.PrintableWidth();
        TppGroup& g = ProductGroup(r);
        TppBand& h = g.Header();
        const double top = AddProductLines(r, h, AddCriteriaHeader(r, h, QString(), false));
        const TListColumn columns[] = {
            {"NameToPrint", "Name", "", 0, 48},     {"CPRNo", "D.O.B.", "", 50, 20},    {"Company", "Company", "", 72, 36},
            {"GuestAddress", "Address", "", 110, 44}, {"GuestZip", "Zip Code", "", 156, 14}, {"GuestCity", "City", "", 172, 24},
            {"GuestCell", "Cell / phone", "", 198, 24}, {"GuestEmail", "Mail", "", 224, 45}, {"BookingStatus", "St.", "", 271, 6},
        };
        AddHeadings(h, top, columns);
        h.AddHLine(0, top + RowStep, width);
        TppGroup& reservation = r.AddGroup(S("ReferenceNumber"));
        reservation.SetKeepTogether(true);
        TppBand& rh = reservation.Header();
        AddHeading(rh, "lblReferenceCaption", tr("Reference no.:"), 0, 1, 24);
        rh.AddDBText(S("ReferenceNumber"), 24, 1, 30).SetName(S("ReferenceNumber"));
        rh.SetHeight(RowStep + 1.5);
        TppBand& d = r.Detail();
        d.SetHeight(RowStep + 1);
        d.AddDBText(S("NameToPrint"), 0, 0, 48).SetName(S("NameToPrint"));
        TppDBText& first = d.AddDBText(S("FirstName"), 0, 0, 48);
        first.SetName(S("FirstName"));
        first.SetVisible(false);
        AddIdentity(r, d, 50, 20);
        d.AddDBText(S("Company"), 72, 0, 36).SetName(S("Company"));
        TppDBMemo& address = d.AddDBMemo(S("GuestAddress1"), 110, 0, 44, RowStep);
        address.SetName(S("GuestAddress"));
        BindMemo(r, d, "GuestAddress", "ppDBMemoNL2AddressGetMemo");
        d.AddDBText(S("GuestZip"), 156, 0, 14).SetName(S("GuestZip"));
        d.AddDBText(S("GuestCity"), 172, 0, 24).SetName(S("GuestCity"));
        d.AddDBText(S("GuestCell"), 198, 0, 24).SetName(S("GuestCell"));
        BindText(r, d, "GuestCell", "ppdbtNL2GuestCellGetText");
        d.AddDBText(S("GuestEmail"), 224, 0, 45).SetName(S("GuestEmail"));
        BindText(r, d, "GuestEmail", "ppdbtNL2GuestCellGetText");
        d.AddDBText(S("BookingStatus"), 271, 0, 6).SetName(S("BookingStatus"));
        BindText(r, d, "BookingStatus", "ppDBText6GetText");
        AddRowNotesAndExtraLines(r, d, false);
        AddPageFooter(r, "ppReportNameList2PageOfPages");
    }
}

void TNamelistReport::PrepareHallLayout(TppReport& AReport)
{
    const QString name = AReport.Name();
    for (int i = 0; i < AReport.GroupCount(); ++i)
        if (AReport.Groups(i).BreakName() == S("ProductGroup"))
            AReport.Groups(i).SetNewPage(FNewPagePerGroup);
    TppBand& d = AReport.Detail();
    const auto header = [&AReport]() -> TppBand& { return AReport.GroupCount() ? AReport.Groups(0).Header() : AReport.Header(); };
    // The identity columns and their headings.
    const bool dob = name == S("ppReportOPITO")             ? FShowOPITODateOfBirth
                     : name == S("ppReportCourseSiteList2") ? FShowCourseSiteDateOfBirth
                                                            : FShowDateOfBirth;
    SetVisible(d, {"CPRNo"}, dob);
    const bool headingsOnTop = name == S("ppReportOPITO") || name == S("ppReportGWODelegate") || name == S("ppReportCourseSiteList2");
    SetVisible(headingsOnTop ? AReport.Header() : header(), {"lblCPRNo", "lblDOB", "lblDOB2"}, dob);

    if (name == S("ppReportOPITO")) {
        const bool opito = rbOPITO->isChecked();
        TppBand& h = AReport.Header();
        auto& birth = Find<TppLabel>(h, S("lblPlaceOfBirth"));
        auto& birthText = Find<TppDBText>(d, S("PlaceOfBirth"));
        birth.SetCaption(opito ? tr("Place Of Birth") : tr("Expiry date"));
        birthText.SetDataField(opito ? S("PlaceOfBirth") : S("ExpireDate"));
        if (opito)
            birthText.OnGetText = {};
        else
            TppEventRegistry::Bind(birthText.OnGetText, S("ppdbtCourseDateGetText"), {&AReport, &d, nullptr, &birthText});
        auto& certificate = Find<TppLabel>(h, S("lblCertificateNumber"));
        certificate.SetLeft(opito ? CertificateAtOPITO : Find<TppLabel>(h, S("lblCountry")).Left());
        Find<TppDBText>(d, S("CertificateNumber")).SetLeft(certificate.Left());
        SetVisible(h, {"lblCountry", "lblAddress", "lblZipCode"}, opito);
        SetVisible(d, {"Country", "Address", "ZipCode"}, opito);
        // The hall list carries the guest's address and postcode under its own names and no
        // place of birth or country: such a column prints empty rather than stopping the list.
        const TDataSet* rows = ReportDataSet();
        const std::pair<const char*, const char*> fields[] = {
            {"PlaceOfBirth", ""}, {"Country", ""}, {"Address", "GuestAddress1"}, {"ZipCode", "GuestZip"}};
        for (const auto& [column, hallField] : fields) {
            auto& text = Find<TppDBText>(d, S(column));
            QString field = &text == &birthText ? birthText.DataField() : S(column);
            if (rows && !rows->FindField(field) && *hallField)
                field = S(hallField);
            text.SetDataField(rows && rows->FindField(field) ? field : QString());
        }
    } else if (name == S("ppReportHallCourseProgramme")) {
        const bool named = rbSortByNameCompany->isChecked() || rbtn_Sort_Product->isChecked();
        SetVisible(AReport.Header(), {"lblFullName"}, named);
        SetVisible(d, {"FullName"}, named);
        TppGroup& outer = AReport.Groups(0);
        auto& groupName = Find<TppDBText>(outer.Header(), S("GroupName"));
        const auto [shown, breakField] = rbSortByNameCompany->isChecked() ? std::pair{S("Company"), S("CompanyCustomerNumber")}
                                         : rbtn_Sort_Alfa->isChecked()    ? std::pair{S("Fullname"), S("GuestCustomerNumber")}
                                                                          : std::pair{S("Product"), S("Product")};
        groupName.SetDataField(shown);
        outer.SetBreakName(breakField);
        outer.SetNewPage(FNewPagePerGroup);
    } else if (name == S("ppReportSignIn")) {
        const bool main = rbSignInDelegate->isChecked();
        TppBand& h = AReport.Groups(0).Header();
        SetVisible(h, {"rgMainSite", "lblNo", "lblPre", "lblReq", "lblID"}, main);
        SetVisible(h, {"lblNameCorrection", "lblSignature"}, !main);
        SetVisible(d, {"RunningNumber", "IsMedicalsDelivered", "WINDAId"}, main);
        TppBand& f = AReport.Groups(0).Footer();
        f.SetHeight(main ? MainSiteFooterHeight : PlainFooterHeight);
        SetVisible(f, {"rgConfirmation"}, main);
        // Left to right, each 2 mm after the one before.
        double left = 0;
        if (main)
            for (const char* c : {"RunningNumber", "IsMedicalsDelivered", "WINDAId"}) {
                TppComponent* component = d.FindComponent(S(c));
                component->SetLeft(left);
                left += component->Width() + ColumnGap;
            }
        const auto place = [&](const char* AText, const char* AHeading) {
            TppComponent* text = d.FindComponent(S(AText));
            text->SetLeft(left);
            if (TppComponent* heading = h.FindComponent(S(AHeading)))
                heading->SetLeft(left);
            left += text->Width() + ColumnGap;
        };
        if (main) {
            Find<TppLabel>(h, S("lblID")).SetLeft(d.FindComponent(S("WINDAId"))->Left());
            Find<TppLabel>(h, S("lblNo")).SetLeft(d.FindComponent(S("RunningNumber"))->Left());
            Find<TppLabel>(h, S("lblPre")).SetLeft(d.FindComponent(S("IsMedicalsDelivered"))->Left());
            Find<TppLabel>(h, S("lblReq")).SetLeft(d.FindComponent(S("IsMedicalsDelivered"))->Left());
        }
        place("NameToPrint", "lblName");
        if (dob)
            place("CPRNo", "lblDOB");
        place("Company", "lblCompany");
        Find<TppLabel>(h, S("lblNameCorrection")).SetLeft(left);
        Find<TppLabel>(h, S("lblSignature")).SetLeft(left + 30);
    } else if (name == S("ppReportNameList2")) {
        const bool two = rbHallNameList2->isChecked();
        TppBand& h = AReport.Groups(0).Header();
        SetVisible(d, {"NameToPrint", "GuestAddress", "GuestZip", "GuestCity", "GuestCell", "GuestEmail"}, two);
        SetVisible(d, {"FirstName"}, !two);
        SetVisible(h, {"lblGuestAddress", "lblGuestZip", "lblGuestCity", "lblGuestCell", "lblGuestEmail"}, two);
    } else if (name == S("ppRepNamelistHallPhysical")) {
        TppBand& h = AReport.Groups(0).Header();
        const bool sanctions = rbSanctions->isChecked();
        const bool shortAcceptance = rbSanctionsExcludeText->isChecked() || rbSanctionsExcludeTextInclComp->isChecked();
        const bool secondSite = rbSanctionsExcludeTextInclComp->isChecked();
        SetVisible(h, {"rgStandard"}, !sanctions && !shortAcceptance);
        SetVisible(h, {"rgSanctions"}, sanctions);
        SetVisible(h, {"rgShortAcceptance"}, shortAcceptance);
        SetVisible(h, {"lblCompany"}, secondSite);
        SetVisible(d, {"Company"}, secondSite);
        SetVisible(h, {"lblSignature"}, sanctions);
        auto* standard = dynamic_cast<TppRegion*>(h.FindComponent(S("rgStandard")));
        const bool lastDigits = rbPhysicalHealtyListWithSocialSecurity->isChecked();
        const bool list2 = rbPhysicalHealtyListNew->isChecked();
        const bool instructor = rbPhysicalHealtyList->isChecked();
        SetVisible(*standard, {"lblLastDigits"}, lastDigits);
        SetVisible(*standard, {"mmDeclaration", "mmHealthy2"}, list2);
        SetVisible(*standard, {"lblHealthy"}, !list2 && !instructor);
        SetVisible(*standard, {"mmConsent"}, !instructor);
        auto& statement = Find<TppLabel>(*standard, S("lblHealthy"));
        auto& digits = Find<TppLabel>(*standard, S("lblLastDigits"));
        statement.SetLeft(lastDigits ? digits.Left() + digits.Width() + StatementAfterLastDigits : digits.Left());
    }
}
