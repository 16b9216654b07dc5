// The Icelandic monthly accommodation report, laid out after the statistics office's paper
// form for hotels and guesthouses: the month, the hotel and its capacity, one line per guest
// country with arrivals and guest nights, their sums, then the guest nights per travel
// purpose and the month's rooms sold. At most three pages print.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/MailAddressesFX.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

constexpr double FontSize = 9;
constexpr double TitleSize = 12;
constexpr double Gap = 2;
constexpr double Line = 4.5;
constexpr int PageLimit = 3;
// The value columns of the country and purpose lines.
constexpr double NameWidth = 85, ArrivalsLeft = 90, GuestsLeft = 130, ValueWidth = 30;
constexpr auto Rt = TppTextAlignment::taRightJustified;

// The office that takes the report and whom to ask, as its form prints them.
const char* const OfficeContact = "Hagstofa Íslands, ferðaþjónustutölfræði (tengiliður og sími í fylgibréfi)";

// Room a caption keeps beyond its measured text: the form's letters (ð, ý, þ) at this size
// come out a little wider on a raster than measured.
constexpr double CaptionAllowance = 1.04, CaptionPad = 0.5;

QString U(const char* AText) { return QString::fromUtf8(AText); }

void Fit(TppLabel& ALabel)
{
    ALabel.SetHeight(ppLineHeight(ALabel.Font()));
    ALabel.SetWidth(ppTextWidth(ALabel.Caption(), ALabel.Font()) * CaptionAllowance + CaptionPad);
}

// A caption as wide as its text; ALeft moves past it.
TppLabel& Caption(TppContainer& AIn, const char* AText, double& ALeft, double ATop, bool ABold = false)
{
    TppLabel& l = AIn.AddLabel(U(AText), ALeft, ATop, 0);
    l.Font().Bold = ABold;
    Fit(l);
    ALeft += l.Width() + Gap;
    return l;
}

// A value label the band's event fills; ALeft moves past it.
TppLabel& Value(TppContainer& AIn, const char* AName, double& ALeft, double ATop, double AWidth)
{
    TppLabel& l = AIn.AddLabel(QString(), ALeft, ATop, AWidth);
    l.SetName(QString::fromLatin1(AName));
    // Free texts of the hotel (name, e-mail) are cut to the form's field.
    l.SetClipsText(true);
    ALeft += AWidth + Gap;
    return l;
}

}   // namespace

void TStatestik::CreateIcelandLayout(TppReport& AReport)
{
    TppReport& r = AReport;
    const TppFont font = statestikform::SetFormFont(r, FontSize);
    r.SetPageLimit(PageLimit);
    // Two passes: the rooms sold are known to the second.
    r.OnStartFirstPass = r.OnStartSecondPass = [] {};

    // Title band ppTitleBand6: the month, the hotel and its capacity, the column captions.
    TppBand& title = r.Title();
    double x = 0;
    TppLabel& heading = Caption(title, "Gistiskýrsla fyrir hótel og gistiheimili í", x, 0, true);
    heading.Font().Size = TitleSize;
    Fit(heading);
    x = heading.Width() + Gap;
    TppLabel& month = Value(title, "ppLabel128", x, 0, 28);
    month.Font().Size = TitleSize;
    month.Font().Bold = true;
    TppLabel& rest = Caption(title, "mánuði, árið", x, 0, true);
    rest.Font().Size = TitleSize;
    Fit(rest);
    x = rest.Left() + rest.Width() + Gap;
    TppLabel& year = Value(title, "ppLabel131", x, 0, 14);
    year.Font().Size = TitleSize;
    year.Font().Bold = true;
    for (TppLabel* big : {&month, &year})
        big->SetHeight(ppLineHeight(big->Font()));

    x = 0;
    Caption(title, "Gististaður:", x, 10, true);
    Value(title, "ppLabel143", x, 10, 120);
    x = 0;
    Caption(title, "Sími:", x, 16);
    Value(title, "ppLabel195", x, 16, 32);
    Caption(title, "Bréfasími:", x, 16);
    Value(title, "ppLabel197", x, 16, 32);
    Caption(title, "Bréfasími:", x, 16);
    Value(title, "ppLabel199", x, 16, 190 - x);
    x = 0;
    Caption(title, "Gistirými í", x, 23, true);
    x = 0;
    Caption(title, "mánuðinum:", x, 27.5, true);
    x = 30;
    Caption(title, "Fjöldi herbergja¹:", x, 25);
    Value(title, "ppLabel212", x, 25, 15);
    Caption(title, "Fjöldi rúma¹:", x, 25);
    Value(title, "ppLabel214", x, 25, 15);
    x = 0;
    Caption(title, "Vinsamlegast skilið skýrslunni eigi síðar en 8. hvers mánaðar.", x, 34);
    x = 0;
    Caption(title, "Vinsamlegst teljið daglega og færið á hjálparblöðin.  Þessa skýrslu skal færa í lok mánaðar.", x, 38.5);
    x = 0;
    Caption(title, "Þjóðerni", x, 46, true);
    title.AddLabel(U("Gestakomur"), ArrivalsLeft, 46, ValueWidth, Rt).Font().Bold = true;
    title.AddLabel(U("Gistinætur"), GuestsLeft, 46, ValueWidth, Rt).Font().Bold = true;
    title.AddHLine(0, 51, GuestsLeft + ValueWidth);
    title.SetHeight(52);
    title.BeforePrint = [this] { ppHeaderBandDKBeforePrint(); };

    // Header band ppHeaderBand1: nothing of its own, the event as on the title.
    r.Header().SetHeight(0);
    r.Header().BeforePrint = [this] { ppHeaderBandDKBeforePrint(); };

    // Detail band ppDetailBand29: one guest country.
    TppBand& detail = r.Detail();
    detail.SetHeight(Line);
    statestikform::AddCountryLine(detail, {NameWidth, ArrivalsLeft, GuestsLeft, ValueWidth, "ppDBText8", "ppDBText9", "ppDBText10"});

    // Summary band ppSummaryBand5: both sums, then the nights per purpose.
    TppBand& summary = r.Summary();
    summary.AddHLine(0, 0.3, GuestsLeft + ValueWidth);
    x = 0;
    Caption(summary, "Samtals", x, 1, true);
    statestikform::BoldSum(summary, "Arrivals", "ppDBCalc4", ArrivalsLeft, 1, ValueWidth);
    statestikform::BoldSum(summary, "Guests", "ppDBCalc5", GuestsLeft, 1, ValueWidth);
    TppSubReport& purposes = summary.AddSubReport(0, 8, r.PrintableWidth());
    purposes.SetName(QStringLiteral("ppSubReport1"));
    summary.SetHeight(8);

    TppReport& child = purposes.Report();
    child.SetName(QStringLiteral("ppChildReport1"));
    child.SetDataPipeline(Pipeline(QStringLiteral("ppDBPipelineISPurpose")));
    child.SetDefaultFont(font);
    TppBand& childTitle = child.Title();
    x = 0;
    Caption(childTitle, "Fjöldi gistinátta eftir tilgangi ferðar:", x, 2, true);
    childTitle.AddLabel(U("Fjöldi"), GuestsLeft, 2, ValueWidth, Rt).Font().Bold = true;
    childTitle.AddHLine(0, 7, GuestsLeft + ValueWidth);
    childTitle.SetHeight(8);
    TppBand& childDetail = child.Detail();
    childDetail.SetHeight(Line);
    TppDBText& name = childDetail.AddDBText(QStringLiteral("Name"), 0, 0, GuestsLeft - Gap);
    name.SetName(QStringLiteral("ppDBText11"));
    name.SetClipsText(true);
    childDetail.AddDBText(QStringLiteral("Count"), GuestsLeft, 0, ValueWidth, Rt).SetName(QStringLiteral("ppDBText12"));
    TppBand& childSummary = child.Summary();
    childSummary.AddHLine(0, 0.3, GuestsLeft + ValueWidth);
    x = 0;
    Caption(childSummary, "Samtals", x, 1, true);
    statestikform::BoldSum(childSummary, "Count", "ppDBCalc6", GuestsLeft, 1, ValueWidth);
    // The closing region: remarks, whom to ask, the opening, the reporter, the rooms sold.
    TppRegion& closing = childSummary.AddRegion(0, 8, r.PrintableWidth(), 50);
    closing.SetName(QStringLiteral("ppRegion1"));
    x = 0;
    Caption(closing, "Athugasemdir:", x, 0, true);
    closing.AddHLine(x, 4, r.PrintableWidth() - x);
    x = 0;
    Caption(closing, "Nánari upplýsingar veitir:", x, 8);
    Fit(closing.AddLabel(U(OfficeContact), x, 8, 0));
    x = 0;
    Caption(closing, "Gististaðurinn er opinn:", x, 15, true);
    Caption(closing, "Allt árið:", x, 15);
    TppShape& box = closing.AddShape(x, 15.5, 3.2, 3.2);
    box.SetName(QStringLiteral("ppShapeAllYear"));
    x += 3.2 + 3 * Gap;
    Caption(closing, "Hluta úr ári, hvaða", x, 15);
    closing.AddHLine(x, 19, r.PrintableWidth() - x);
    x = 0;
    Caption(closing, "Nafn skýrslugjafa:", x, 23, true);
    closing.AddHLine(x, 27, r.PrintableWidth() - x);
    x = 0;
    Caption(closing, "Hér skal færa samanlagðan fjölda útleigðra herbergja í mánuðinum: .......", x, 32, true);
    TppLabel& sold = Value(closing, "ppLabel432", x, 32, 25);
    sold.Font().Bold = true;
    sold.OnGetText = [this](QString& AText) { ppLabel432GetText(AText); };
    closing.SetHeight(38);
    childSummary.SetHeight(47);
}

void TStatestik::ppHeaderBandDKBeforePrint()
{
    const auto set = [this](const char* AName, const QString& AText) {
        if (TppLabel* l = LayoutLabel(ppReportISNew(), QString::fromLatin1(AName)))
            l->SetCaption(AText);
    };
    // 1.
    const QDate from = QDateFromDateTime(GetFromDate());
    set("ppLabel128", FormatSettings().LongMonthNames[std::size_t(from.month() - 1)]);
    set("ppLabel131", QString::number(from.year()));
    // 2. The hotel's identity when the shared hotels know it; left empty otherwise, so that
    // no other hotel's earlier run shows on this one's form.
    QString name, phone, fax, mail, beds;
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    if (hotels && hotels->LocateHotel(FHotelNumber)) {
        name = hotels->Properties->LASTNAME();
        phone = hotels->Properties->PHONENUMBER();
        fax = hotels->Properties->FAXNUMBER();
        mail = TMailAddressesFX::GetMailAddress(hotels->Properties->CustomerNumber(), TMailAddressType::maDefaultMail);
        beds = QString::number(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, FHotelCustomerNumber));
    }
    set("ppLabel143", name);
    set("ppLabel195", phone);
    set("ppLabel197", fax);
    set("ppLabel199", mail);
    set("ppLabel214", beds);
    // 3.
    set("ppLabel212", QString::number(FNoRooms));
}

void TStatestik::ppLabel432GetText(QString& AText)
{
    AText = QString::number(fTotalRooms);
    if (TppLabel* label = LayoutLabel(ppReportISNew(), QStringLiteral("ppLabel432")))
        label->SetCaption(AText);
}
