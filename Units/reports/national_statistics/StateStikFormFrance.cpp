// The French monthly hotel attendance survey: the rooms occupied on each night of the
// month and their total, the arrivals and nights of home-country guests, of foreign guests
// and per foreign country group, the list of the country groups with their numbers, and
// the closing sheet with the hotel's number and the month. The sheets are sub-reports; the
// main report walks the foreign groups with an empty detail.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

constexpr double FontSize = 8;
constexpr double Gap = 2;
constexpr double Line = 4.2;
// The night grid of the rooms sheet: four columns of eight nights.
constexpr int GridRows = 8;
constexpr double GridTop = 10, CellWidth = 47.5, NightCaptionWidth = 16, DayValueWidth = 12;
// The nights sheet's columns.
constexpr double CountryWidth = 50, CodeLeft = 52, CodeWidth = 14, ArrivalsLeft = 68, NightsLeft = 92, ValueWidth = 22;
// The country list's columns.
constexpr double ListCodeWidth = 14, ListNameLeft = 16, ListNameWidth = 90;
constexpr auto Rt = TppTextAlignment::taRightJustified;

QString U(const char* AText) { return QString::fromUtf8(AText); }

TppLabel& Text(TppContainer& AIn, const QString& AText, double ALeft, double ATop, bool ABold = false)
{
    TppLabel& l = AIn.AddLabel(AText, ALeft, ATop, 0);
    l.Font().Bold = ABold;
    l.SetWidth(ppTextWidth(l.Caption(), l.Font()) + 0.5);
    return l;
}
TppLabel& Text(TppContainer& AIn, const char* AText, double ALeft, double ATop, bool ABold = false)
{
    return Text(AIn, U(AText), ALeft, ATop, ABold);
}

TppLabel& Named(TppContainer& AIn, const char* AName, double ALeft, double ATop, double AWidth, bool ABold = false)
{
    TppLabel& l = AIn.AddLabel(QString(), ALeft, ATop, AWidth, Rt);
    l.SetName(QString::fromLatin1(AName));
    l.Font().Bold = ABold;
    return l;
}

TppMemo& Memo(TppContainer& AIn, const char* AText, double ATop, double AWidth)
{
    TppMemo& m = AIn.AddMemo({U(AText)}, 0, ATop, AWidth, 2 * Line);
    m.SetStretch(true);
    return m;
}

TppSubReport& Sheet(TppContainer& AIn, const char* AName, double ATop, double AWidth, TppDBPipeline* APipeline, const TppFont& AFont)
{
    TppSubReport& s = AIn.AddSubReport(0, ATop, AWidth);
    s.SetName(QString::fromLatin1(AName));
    s.Report().SetDataPipeline(APipeline);
    s.Report().SetDefaultFont(AFont);
    return s;
}

}   // namespace

void TStatestik::CreateFranceLayout(TppReport& AReport)
{
    TppReport& r = AReport;
    const TppFont font = statestikform::SetFormFont(r, FontSize);
    const double width = r.PrintableWidth();
    // The sheets that list no rows of their own walk the country list, whose detail they
    // leave empty: a sub-report prints only with rows.
    TppDBPipeline* groups = Pipeline(QStringLiteral("ppDBPipelineFRCountryGroup"));
    // The page's sheets print once, from the first page's top (the band the form calls its
    // header, ppHeaderBand9); the main report's detail is empty.
    TppBand& top = r.Title();
    top.SetHeight(3);
    r.Detail().SetHeight(0);

    // 1. The rooms sheet ppSubReportFRRooms, its title band ppTitleBandFRRooms.
    TppSubReport& rooms = Sheet(top, "ppSubReportFRRooms", 0, width, groups, font);
    TppBand& roomsTitle = rooms.Report().Title();
    Text(roomsTitle, "2. Occupation des chambres au cours du mois", 0, 0, true);
    Text(roomsTitle, "Nombre de chambres occupées chaque jour: (indiquer 0 si aucune chambre n'est occupée, F si l'hôtel est fermé)", 0,
         5);
    for (int day = 1; day <= RoomCountSlots - 1; ++day) {
        const double left = ((day - 1) / GridRows) * CellWidth, y = GridTop + ((day - 1) % GridRows) * Line;
        const QString caption = day < RoomCountSlots - 1 ? QStringLiteral("%1 au %2").arg(day).arg(day + 1) : QStringLiteral("%1 au 1er").arg(day);
        roomsTitle.AddLabel(caption, left, y, NightCaptionWidth);
        Named(roomsTitle, "", left + NightCaptionWidth, y, DayValueWidth).SetName(QStringLiteral("pplblFRDag%1").arg(day));
    }
    const double totalTop = GridTop + GridRows * Line + 2;
    const TppLabel& totalCaption = Text(roomsTitle, "Total des chambres occupées dans le mois : ...............", 0, totalTop, true);
    Named(roomsTitle, "pplblFRDagTotal", totalCaption.Width() + Gap, totalTop, 20, true);
    Memo(roomsTitle,
         "Une arrivée est un client qui arrive dans l'hôtel; une nuitée est une nuit passée par un client: un couple qui séjourne 3 nuits "
         "compte pour 2 arrivées et 6 nuitées. Un séjour à cheval sur deux mois est réparti entre les questionnaires des deux mois.",
         totalTop + 6, width);
    Text(roomsTitle, "3. Fréquentation mensuelle", 0, totalTop + 16, true);
    Memo(roomsTitle,
         "Seuls les principaux pays de résidence sont mentionnés; les autres pays peuvent être ajoutés à partir de la liste des autres "
         "pays ci-dessous.",
         totalTop + 21, width);
    roomsTitle.SetHeight(totalTop + 31);
    roomsTitle.BeforePrint = [this] { ppTitleBandFRRoomsBeforeGenerate(); };
    rooms.Report().Detail().SetHeight(0);

    // 2. The nights sheet ppSubReportFRNights over the foreign groups.
    TppSubReport& nights = Sheet(top, "ppSubReportFRNights", 1, NightsLeft + ValueWidth, Pipeline(QStringLiteral("ppDBPipelineFR")), font);
    TppBand& nightsTitle = nights.Report().Title();
    Text(nightsTitle, "Pays de résidence", 0, 0, true);
    Text(nightsTitle, "habituelle", 0, 4, true);
    Text(nightsTitle, "Numéro", CodeLeft, 0, true);
    for (const auto& [text, left, top2] : {std::tuple{"Nombre", ArrivalsLeft, 0.0}, std::tuple{"d'arrivées", ArrivalsLeft, 4.0},
                                           std::tuple{"Nombre de", NightsLeft, 0.0}, std::tuple{"nuitées", NightsLeft, 4.0}})
        nightsTitle.AddLabel(U(text), left, top2, ValueWidth, Rt).Font().Bold = true;
    nightsTitle.AddHLine(0, 8.5, NightsLeft + ValueWidth);
    Text(nightsTitle, "FRANCE", 0, 9.5);
    Text(nightsTitle, "000", CodeLeft, 9.5);
    Named(nightsTitle, "ppLblFRTotalArrFrance", ArrivalsLeft, 9.5, ValueWidth);
    Named(nightsTitle, "ppLblFRTotalNightsFrance", NightsLeft, 9.5, ValueWidth);
    Text(nightsTitle, "TOTAL ETRANGER", 0, 14, true);
    Named(nightsTitle, "ppLblFRTotalArrForeign", ArrivalsLeft, 14, ValueWidth, true);
    Named(nightsTitle, "ppLblFRTotalNightsForeign", NightsLeft, 14, ValueWidth, true);
    nightsTitle.SetHeight(19);
    nightsTitle.BeforePrint = [this] { ppTitleBand1BeforeGenerate(); };
    TppBand& nightsDetail = nights.Report().Detail();
    nightsDetail.SetHeight(Line);
    TppDBText& country = nightsDetail.AddDBText(QStringLiteral("CountryName"), 0, 0, CountryWidth);
    country.SetName(QStringLiteral("ppDBText5"));
    country.SetClipsText(true);
    nightsDetail.AddDBText(QStringLiteral("CountryGroupCode"), CodeLeft, 0, CodeWidth).SetName(QStringLiteral("ppDBText4"));
    nightsDetail.AddDBText(QStringLiteral("Arrivals"), ArrivalsLeft, 0, ValueWidth, Rt).SetName(QStringLiteral("ppDBText2"));
    nightsDetail.AddDBText(QStringLiteral("Guests"), NightsLeft, 0, ValueWidth, Rt).SetName(QStringLiteral("ppDBText3"));
    TppBand& nightsSummary = nights.Report().Summary();
    nightsSummary.AddHLine(0, 0.3, NightsLeft + ValueWidth);
    Text(nightsSummary, "TOTAL", 0, 1, true);
    Text(nightsSummary, "FRANCE + ETRANGER", 0, 5, true);
    Named(nightsSummary, "ppLabelFTTotalArrival", ArrivalsLeft, 5, ValueWidth, true);
    Named(nightsSummary, "ppLabelFTTotalNights", NightsLeft, 5, ValueWidth, true);
    nightsSummary.SetHeight(11);
    nightsSummary.BeforePrint = [this] { ppSummaryBand2BeforeGenerate(); };

    // 3. The country list ppSubReportFRCountry over the shared country groups.
    TppSubReport& list = Sheet(top, "ppSubReportFRCountry", 2, ListNameLeft + ListNameWidth, groups, font);
    TppBand& listTitle = list.Report().Title();
    Text(listTitle, "Numéro", 0, 3, true);
    Text(listTitle, "Pays", ListNameLeft, 3, true);
    listTitle.AddHLine(0, 7.5, ListNameLeft + ListNameWidth);
    listTitle.SetHeight(8.5);
    TppBand& listDetail = list.Report().Detail();
    listDetail.SetHeight(Line);
    listDetail.AddDBText(QStringLiteral("GroupCode"), 0, 0, ListCodeWidth).SetName(QStringLiteral("ppDBTextFRGroupCode"));
    TppDBText& group = listDetail.AddDBText(QStringLiteral("GroupName"), ListNameLeft, 0, ListNameWidth);
    group.SetName(QStringLiteral("ppDBTextFRGroupName"));
    group.SetClipsText(true);
    Text(list.Report().Summary(), "* a l'exclusion des pays d'Europe précédemment cités.", 0, 1);
    list.Report().Summary().SetHeight(6);

    // 4. The bottom sheet ppSubReportFRButtom in the summary band ppSummaryBand1.
    TppSubReport& bottom = Sheet(r.Summary(), "ppSubReportFRButtom", 0, width, groups, font);
    TppBand& bottomTitle = bottom.Report().Title();
    Text(bottomTitle, "4. Profil de la clientéle", 0, 3, true);
    Memo(bottomTitle, "Quelle est la part approximative de la clientèle d'affaires dans la fréquentation de l'hôtel au cours du mois ?", 8,
         width);
    Text(bottomTitle, "........... % des nuitées", 0, 17);
    Named(bottomTitle, "ppLabelFrButtomJournalNo", 0, 23, 90).SetAlignment(TppTextAlignment::taLeftJustified);
    Named(bottomTitle, "ppLabelFRPeriod", 100, 23, 90).SetAlignment(TppTextAlignment::taLeftJustified);
    Text(bottomTitle, "Nous vous remercions d'avoir bien voulu répondre á ce questionnaire", 0, 30).Font().Italic = true;
    bottomTitle.SetHeight(36);
    bottomTitle.BeforePrint = [this] { ppTitleBand3BeforeGenerate(); };
    bottom.Report().Detail().SetHeight(0);
    r.Summary().SetHeight(1);
}

void TStatestik::ppTitleBandFRRoomsBeforeGenerate()
{
    TppReport& r = *ppReportFR();
    for (int day = 1; day < RoomCountSlots; ++day)
        if (TppLabel* l = LayoutLabel(&r, QStringLiteral("pplblFRDag%1").arg(day))) {
            const int rooms = RoomCountOf(day);
            l->SetCaption(rooms == 0 ? QString() : QString::number(rooms));
        }
    if (TppLabel* l = LayoutLabel(&r, QStringLiteral("pplblFRDagTotal")))
        l->SetCaption(QString::number(fTotalRooms));
}

void TStatestik::ppTitleBand1BeforeGenerate()
{
    TppReport& r = *ppReportFR();
    const auto set = [&r](const char* AName, int AValue) {
        if (TppLabel* l = LayoutLabel(&r, QString::fromLatin1(AName)))
            l->SetCaption(QString::number(AValue));
    };
    set("ppLblFRTotalArrForeign", fTotalPaxArrival);
    set("ppLblFRTotalNightsForeign", fTotalSleepOver);
    set("ppLblFRTotalArrFrance", fTotalPaxArrivalFrance);
    set("ppLblFRTotalNightsFrance", fTotalSleepOverFrance);
}

void TStatestik::ppSummaryBand2BeforeGenerate()
{
    TppReport& r = *ppReportFR();
    if (TppLabel* l = LayoutLabel(&r, QStringLiteral("ppLabelFTTotalArrival")))
        l->SetCaption(QString::number(fTotalPaxArrival + fTotalPaxArrivalFrance));
    if (TppLabel* l = LayoutLabel(&r, QStringLiteral("ppLabelFTTotalNights")))
        l->SetCaption(QString::number(fTotalSleepOver + fTotalSleepOverFrance));
}

void TStatestik::ppTitleBand3BeforeGenerate()
{
    TppReport& r = *ppReportFR();
    if (TppLabel* l = LayoutLabel(&r, QStringLiteral("ppLabelFrButtomJournalNo")))
        l->SetCaption(QStringLiteral("Numheb : ") + THotelSetupTX::Setting(TSetting::hsJournalNo, FHotelCustomerNumber));
    const QDate from = QDateFromDateTime(GetFromDate());
    if (TppLabel* l = LayoutLabel(&r, QStringLiteral("ppLabelFRPeriod")))
        l->SetCaption(QStringLiteral("Mois: ") + FormatSettings().LongMonthNames[std::size_t(from.month() - 1)] + QLatin1Char(' ') +
                      from.toString(QStringLiteral("yyyy")));
}
