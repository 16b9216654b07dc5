// The German monthly tourism survey for hotels: the month and the ident number, the beds
// and the room days offered and occupied with the occupancy in whole percent, then the
// arrivals and guest nights per country group of the guests' residence with their sums.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

constexpr double FontSize = 8;
constexpr double TitleSize = 12;
constexpr double Gap = 2;
constexpr double Line = 4.2;
// The answers' column at the right edge, and the columns of the country lines.
constexpr double AnswerLeft = 160, AnswerWidth = 30;
constexpr double NameWidth = 90, ArrivalsLeft = 100, NightsLeft = 160, ValueWidth = 30;
constexpr double PercentFactor = 100;
constexpr auto Rt = TppTextAlignment::taRightJustified;

QString U(const char* AText) { return QString::fromUtf8(AText); }

TppLabel& Text(TppContainer& AIn, const char* AText, double ALeft, double ATop, bool ABold = false)
{
    TppLabel& l = AIn.AddLabel(U(AText), ALeft, ATop, 0);
    l.Font().Bold = ABold;
    l.SetWidth(ppTextWidth(l.Caption(), l.Font()) + 0.5);
    return l;
}

TppLabel& Answer(TppContainer& AIn, const char* AName, double ATop)
{
    TppLabel& l = AIn.AddLabel(QString(), AnswerLeft, ATop, AnswerWidth, Rt);
    l.SetName(QString::fromLatin1(AName));
    return l;
}

}   // namespace

int TStatestik::GermanOccupancyPercent(int ASold, int AOffered)
{
    // Without room days offered the division has no result: the form then says 0.
    if (AOffered <= 0)
        return 0;
    return int(TInteger::Round(double(ASold) / double(AOffered) * PercentFactor));
}

void TStatestik::CreateGermanyLayout(TppReport& AReport)
{
    TppReport& r = AReport;
    statestikform::SetFormFont(r, FontSize);
    r.OnStartFirstPass = r.OnStartSecondPass = [] {};

    // Title band ppTitleBandDE: the survey's questions, their answers at the right.
    TppBand& title = r.Title();
    TppLabel& heading = Text(title, "Monatserhebung im Tourismus (Hotellerie) ", 0, 0, true);
    heading.Font().Size = TitleSize;
    heading.SetWidth(ppTextWidth(heading.Caption(), heading.Font()) + 0.5);
    heading.SetHeight(ppLineHeight(heading.Font()));
    const TppLabel& monthCaption = Text(title, "Berichtsmonat und Berichtsjahr:", 0, 8);
    const double valueLeft = monthCaption.Width() + Gap;
    title.AddLabel(QString(), valueLeft, 8, 60).SetName(QStringLiteral("pplblDEMonthYear"));
    Text(title, "Identnummer:", 0, 12.5);
    title.AddLabel(QString(), valueLeft, 12.5, 60).SetName(QStringLiteral("pplblDEIdent"));

    const struct {
        const char* Text;
        double Top;
        bool Bold;
    } texts[] = {
        {"A   Angebot an Gästebetten und Gästezimmern", 20, true},
        {"Bitte beachten Sie: Flüchtlinge sind bei der Meldung nicht zu berücksichtigen.", 24.5, false},
        {"1   Bitte nennen Sie die Anzahl der am letzten Öffnungstag", 33, false},
        {"     des Berichtsmonats tatsächlich angebotenen Betten.", 37, false},
        {"B   Gästezimmerauslastung ", 45, true},
        {"Diese Fragen sind nur auszufüllen, wenn Sie mindestens 25 Gästezimmer angeboten haben", 49.5, false},
        {"1   Bitte nennen Sie die Anzahl der angebotenen Gästezimmertage im Berichtsmonat.", 58, false},
        {"Entscheidend ist dabei der Stand im letzten verfügbaren Juli.", 62, false},
        {"Bitte beachten Sie: Zimmer, die Flüchtlingen angeboten werden oder von diesen belegt sind,", 66.5, false},
        {"dürfen Sie nicht bei Ihren Angaben zur Gästezimmerauslastung berücksichtigen.", 70.5, false},
        {"2   Bitte nennen Sie die Anzahl der belegten", 75, false},
        {"     Gästezimmertage (Roomnights) im Berichtsmonat.", 79, false},
        {"3   Liegen Ihnen Angaben zu B1 und B2 nicht vor, geben Sie bitte hilfsweise die Auslastung", 88, false},
        {"     der Gästezimmer im Berichtsmonat in vollen Prozent an.", 92, false},
        {"     (gegebenenfalls eine sorgfältige Schätzung)", 96, false},
        {"D   Beherbergungsleistung im Berichtsmonat", 104, true},
    };
    for (const auto& t : texts)
        Text(title, t.Text, 0, t.Top, t.Bold);
    for (const auto& [caption, top] : {std::pair{"Anzahl", 29.0}, std::pair{"Anzahl", 54.0}, std::pair{"Volle Prozent", 84.0}})
        title.AddLabel(U(caption), AnswerLeft, top, AnswerWidth, Rt).Font().Bold = true;
    Answer(title, "pplblDENumberOfBeds", 37);
    Answer(title, "pplblDEAngebotCnt", 58);
    Answer(title, "pplblDEBelegtenCnt", 79);
    Answer(title, "pplblDEBelegtenPercent", 92);
    Text(title, "Wohnsitz der Gäste:", 0, 109, true);
    title.AddLabel(U("Ankünfte:"), ArrivalsLeft, 109, ValueWidth, Rt).Font().Bold = true;
    title.AddLabel(U("Übernachtungen:"), NightsLeft, 109, ValueWidth, Rt).Font().Bold = true;
    title.AddHLine(0, 113.5, r.PrintableWidth());
    title.SetHeight(114.5);
    title.BeforePrint = [this] { ppTitleBandDEBeforePrint(); };

    // Detail band ppDetailBand28: one country group.
    TppBand& detail = r.Detail();
    detail.SetHeight(Line);
    statestikform::AddCountryLine(detail, {NameWidth, ArrivalsLeft, NightsLeft, ValueWidth, "ppDBText16", "ppDBText19", "ppDBText18"});

    // Summary band ppSummaryBand16: the sums.
    TppBand& summary = r.Summary();
    summary.AddHLine(0, 0.3, r.PrintableWidth());
    Text(summary, "Insgesamt:", 0, 1, true);
    statestikform::BoldSum(summary, "Arrivals", "ppDBCalc9", ArrivalsLeft, 1, ValueWidth);
    statestikform::BoldSum(summary, "Guests", "ppDBCalc8", NightsLeft, 1, ValueWidth);
    summary.SetHeight(6);
}

void TStatestik::ppTitleBandDEBeforePrint()
{
    const auto set = [this](const char* AName, const QString& AText) {
        if (TppLabel* l = LayoutLabel(ppReportDE(), QString::fromLatin1(AName)))
            l->SetCaption(AText);
    };
    const QDate from = QDateFromDateTime(GetFromDate());
    set("pplblDEIdent", THotelSetupTX::Setting(TSetting::hsIdentNo, FHotelCustomerNumber));
    set("pplblDEMonthYear", FormatSettings().LongMonthNames[std::size_t(from.month() - 1)] + QLatin1Char(' ') + QString::number(from.year()));
    set("pplblDENumberOfBeds", THotelSetupTX::Setting(TSetting::hsNoOfBeds, FHotelCustomerNumber));
    const int offered = from.daysInMonth() * FNoRooms;
    set("pplblDEAngebotCnt", QString::number(offered));
    set("pplblDEBelegtenCnt", QString::number(fTotalRooms));
    set("pplblDEBelegtenPercent", QString::number(GermanOccupancyPercent(fTotalRooms, offered)));
}
