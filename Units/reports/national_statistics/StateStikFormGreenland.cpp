// Statistics Greenland's monthly form (ppReportGL, A4, one page of labels, no pipeline):
// month and year, the hotel's identity with its rooms and beds, the arrivals and guest
// nights of the 29 country lines of the paper form filled from the country groups in their
// sort order, the rooms let on each day of the month, the office's address lines and the
// form's footnotes.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/dataclasses/CountryGroupFX.h"

#include <algorithm>

namespace {

QString L(const char* AText) { return QString::fromUtf8(AText); }

constexpr double FontSize = 8, TitleFontSize = 14, NoteFontSize = 7.5;
constexpr double LineHeight = 4, Step = 4, HeaderHeight = 250;
// The identity block.
constexpr double IdTop = 9, IdStep = 4.5, IdCaptionWidth = 42, IdValueLeft = 44, IdValueWidth = 140;
constexpr double BedsCaptionLeft = 100, BedsCaptionWidth = 40, BedsValueLeft = 142, CapacityWidth = 20;
// The country lines at the left, the days at the right.
constexpr double HeadTop = 42, RowsTop = 52;
constexpr double CountryLeft = 0, CountryWidth = 45, ArrivalLeft = 47, ArrivalWidth = 27, SleepLeft = 76, SleepWidth = 27;
constexpr double DayCaptionLeft = 115, DayCaptionWidth = 30, DayValueLeft = 147, DayValueWidth = 20;
// The office lines and the footnotes below the tables.
constexpr double NotesTop = 186, NoteWidth = 190, NoteHeight = 8, NoteGap = 1;
constexpr int Days = 31;
constexpr auto Right = TppTextAlignment::taRightJustified;

// The form's country lines: arrivals label, nights label, caption.
struct TCountryLine {
    const char* Code;
    const char* Caption;
};
const TCountryLine CountryLines[] = {
    {"GL", "Bosiddende i Grønland"}, {"DK", "Danmark"},       {"FR", "Frankrig"},          {"NL", "Holland"},
    {"IS", "Island"},                {"IT", "Italien"},       {"NO", "Norge"},             {"Polen", "Polen"},
    {"Rusland", "Rusland"},          {"Schweiz", "Schweiz"},  {"Spain", "Spanien"},        {"GB", "Storbritannien"},
    {"SE", "Sverige"},               {"DE", "Tyskland"},      {"Oestrig", "Østrig"},       {"EU", "Øvrige europa"},
    {"Australien", "Australien"},    {"CA", "Canada"},        {"US", "USA"},               {"HongKong", "Hong Kong"},
    {"Indonesien", "Indonesien"},    {"Japan", "Japan"},      {"Kina", "Kina"},            {"Malaysia", "Malaysia"},
    {"Singapore", "Singapore"},      {"Sydkorea", "Sydkorea"}, {"Taiwan", "Taiwan"},       {"OtherAsia", "Øvrige Asien"},
    {"Other", "Andre lande"},
};

// The office and the form's notes (the contact person is the form's own text).
const char* const OfficeLine = "Grønlands statistik, Postboks 1025, 3900 Nuuk";
const char* const OfficeSecondLine = "Naatsorsueqqissaartarfik - kontaktperson: Turismestatistikken";
const char* const Footnotes[] = {
    "1) Ved en sengeplads forstås en seng eller madras til én person. En dobbeltseng tæller som to sengepladser.",
    "2) Gæsterne opgøres efter det land, hvor de har fast bopæl, uanset deres nationalitet.",
    "3) Antal personer, der er ankommet og har overnattet i løbet af måneden.",
    "4) Antal overnatninger i løbet af måneden. Én gæst kan stå for flere overnatninger.",
    "Skemaet bedes indsendt senest den 10. i den følgende måned pr. e-mail til Grønlands statistik, att. Turismestatistikken.",
};

TppLabel& Text(TppBand& ABand, const QString& ACaption, double ALeft, double ATop, double AWidth,
               TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified)
{
    TppLabel& label = ABand.AddLabel(ACaption, ALeft, ATop, AWidth, AAlignment);
    label.Font().Size = FontSize;
    label.SetHeight(LineHeight);
    return label;
}

TppLabel& Value(TppBand& ABand, const QString& AName, double ALeft, double ATop, double AWidth,
                TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified)
{
    TppLabel& label = Text(ABand, QString(), ALeft, ATop, AWidth, AAlignment);
    label.SetName(AName);
    return label;
}

// The groups of the first grouping by their sort number.
std::vector<int> GroupsInSortOrder()
{
    TCountryGroupFX groups;
    groups.SelectByGroupSort(TGroupSortSearch::gssGroupSort1);
    groups.Open();
    std::vector<std::pair<int, int>> rows;
    TDataSet& d = *groups.ActiveDataset();
    for (d.First(); !d.Eof(); d.Next())
        rows.emplace_back(d.FieldByName(L("GroupSortNumber"))->AsInteger(), d.FieldByName(L("GroupNumber"))->AsInteger());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<int> numbers;
    for (const auto& [sort, number] : rows)
        numbers.push_back(number);
    return numbers;
}

}   // namespace

void TStatestik::CreateGreenlandLayout(TppReport& AReport)
{
    AReport.SetPaperSize(TppPaperSize::A4);
    // One page of labels: the header band alone prints.
    AReport.SetDataPipeline(nullptr);
    TppBand& h = AReport.Header();
    h.SetHeight(HeaderHeight);
    TppLabel& title = Text(h, L("Hotelovernatningsstatistik"), 0, 0, 120);
    title.Font().Size = TitleFontSize;
    title.Font().Bold = true;
    title.SetHeight(LineHeight * 2);

    Text(h, L("Måned:"), 0, IdTop, IdCaptionWidth);
    Value(h, L("pplblMonth"), IdValueLeft, IdTop, 35);
    Value(h, L("pplblYear"), IdValueLeft + 37, IdTop, 20);
    const struct {
        const char* Caption;
        const char* Value;
    } identity[] = {{"Overnatningsstedets navn:", "pplblHotelNavnGL"},
                    {"Adresse:", "pplblAdresseGL"},
                    {"Tlf/fax:", "pplblTlfGL"},
                    {"Kontaktperson:", "pplblKontaktpersonGL"}};
    double top = IdTop + IdStep;
    for (const auto& i : identity) {
        Text(h, L(i.Caption), 0, top, IdCaptionWidth);
        Value(h, L(i.Value), IdValueLeft, top, IdValueWidth);
        top += IdStep;
    }
    Text(h, L("Værelseskapacitet i alt: "), 0, top, IdCaptionWidth);
    Value(h, L("pplblRooms"), IdValueLeft, top, CapacityWidth);
    Text(h, L("Sengekapacitet i alt: "), BedsCaptionLeft, top, BedsCaptionWidth);
    Value(h, L("pplblBeds"), BedsValueLeft, top, CapacityWidth);

    // The headings of the two tables.
    Text(h, L("Gæsternes bopælsland"), CountryLeft, HeadTop + Step, CountryWidth).Font().Bold = true;
    Text(h, L("Antal ankomne"), ArrivalLeft, HeadTop, ArrivalWidth, Right).Font().Bold = true;
    Text(h, L("gæster"), ArrivalLeft, HeadTop + Step, ArrivalWidth, Right).Font().Bold = true;
    Text(h, L("Antal"), SleepLeft, HeadTop, SleepWidth, Right).Font().Bold = true;
    Text(h, L("overnatninger"), SleepLeft, HeadTop + Step, SleepWidth, Right).Font().Bold = true;
    Text(h, L("Antal udlejede værelser"), DayCaptionLeft, HeadTop, DayValueLeft + DayValueWidth - DayCaptionLeft).Font().Bold = true;
    Text(h, L("i denne måned"), DayCaptionLeft, HeadTop + Step, DayValueLeft + DayValueWidth - DayCaptionLeft).Font().Bold = true;
    h.AddHLine(CountryLeft, RowsTop - 1.5, SleepLeft + SleepWidth);
    h.AddHLine(DayCaptionLeft, RowsTop - 1.5, DayValueLeft + DayValueWidth - DayCaptionLeft);

    // The country lines and their totals.
    top = RowsTop;
    for (const TCountryLine& line : CountryLines) {
        Text(h, L(line.Caption), CountryLeft, top, CountryWidth);
        Value(h, L("pplblArrival") + L(line.Code), ArrivalLeft, top, ArrivalWidth, Right);
        Value(h, L("pplblSleep") + L(line.Code), SleepLeft, top, SleepWidth, Right);
        top += Step;
    }
    h.AddHLine(CountryLeft, top + 0.5, SleepLeft + SleepWidth);
    top += 1;
    Text(h, L("I alt"), CountryLeft, top, CountryWidth).Font().Bold = true;
    Value(h, L("pplblArrivalTotal"), ArrivalLeft, top, ArrivalWidth, Right).Font().Bold = true;
    Value(h, L("pplblSleepTotal"), SleepLeft, top, SleepWidth, Right).Font().Bold = true;

    // The days and their total.
    top = RowsTop;
    for (int day = 1; day <= Days; ++day) {
        Text(h, QStringLiteral("%1. dag").arg(day), DayCaptionLeft, top, DayCaptionWidth);
        Value(h, QStringLiteral("pplblDag%1").arg(day), DayValueLeft, top, DayValueWidth, Right);
        top += Step;
    }
    h.AddHLine(DayCaptionLeft, top + 0.5, DayValueLeft + DayValueWidth - DayCaptionLeft);
    top += 1;
    Text(h, L("I alt i denne måned"), DayCaptionLeft, top, DayCaptionWidth).Font().Bold = true;
    Value(h, L("pplblDagTotal"), DayValueLeft, top, DayValueWidth, Right).Font().Bold = true;

    // The office and the footnotes.
    top = NotesTop;
    Text(h, L(OfficeLine), 0, top, NoteWidth).Font().Bold = true;
    top += LineHeight + NoteGap;
    Text(h, L(OfficeSecondLine), 0, top, NoteWidth);
    top += LineHeight + NoteGap * 2;
    for (const char* note : Footnotes) {
        TppMemo& memo = h.AddMemo({L(note)}, 0, top, NoteWidth, NoteHeight);
        memo.Font().Size = NoteFontSize;
        top += NoteHeight + NoteGap;
    }
    h.BeforePrint = [this] { ppHeaderBand8BeforePrint(); };
}

void TStatestik::ppHeaderBand8BeforePrint()
{
    TppReport* r = ppReportGL();
    const auto set = [r](const QString& AName, const QString& AText) {
        if (TppLabel* label = LayoutLabel(r, AName))
            label->SetCaption(AText);
    };
    // 1.
    const QDate from = QDateFromDateTime(GetFromDate());
    set(L("pplblMonth"), FormatSettings().LongMonthNames[std::size_t(from.month() - 1)]);
    set(L("pplblYear"), QString::number(from.year()));
    // 2.
    FillHotelHeader();
    // 3. The n-th group by sort order on the n-th line; the last group's figures on the lines
    // beyond the groups.
    const std::vector<int> groups = GroupsInSortOrder();
    for (std::size_t n = 0; n < std::size(CountryLines); ++n) {
        QString arrivals, nights;
        if (!groups.empty())
            if (const CountryPaxGL* pax = PaxCountOf(groups[std::min(n, groups.size() - 1)])) {
                arrivals = QString::number(pax->Arrival);
                nights = QString::number(pax->Pax);
            }
        set(L("pplblArrival") + L(CountryLines[n].Code), arrivals);
        set(L("pplblSleep") + L(CountryLines[n].Code), nights);
    }
    // 4.
    set(L("pplblArrivalTotal"), QString::number(fTotalPax));
    set(L("pplblSleepTotal"), QString::number(fTotalSleepOver));
    // 5.
    for (int day = 1; day <= Days; ++day)
        set(QStringLiteral("pplblDag%1").arg(day), QString::number(RoomCountOf(day)));
    set(L("pplblDagTotal"), QString::number(fTotalRooms));
}
