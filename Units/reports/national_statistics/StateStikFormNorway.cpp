// The Norwegian form "Hotellstatistikk" of the statistics office: one A4 page with the
// office's texts, the hotel's identity and numbers, the capacity table (days open, rooms and
// beds in every month), the lodging turnover and, in a child report, the arrivals from Norway
// and abroad, the guest nights per country group in three columns and the purpose and rooms
// figures. The form prints in the title band, so that it runs on over a second page rather
// than repeating should a long group list not fit; the header band's event fills it.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"
#include "Units/customers/CustomerFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QDate>

namespace {

constexpr double FontSize = 7;
constexpr double Line = 3.4;
constexpr double FormWidth = 190;
// The capacity table: the row captions, then a column per month.
constexpr double CapacityCaptionWidth = 34;
constexpr double MonthWidth = 13;
// The child report's three columns of country groups.
constexpr int GroupColumns = 3;
constexpr double GroupColumnWidth = FormWidth / GroupColumns;
constexpr double PostWidth = 7, GroupNameWidth = 40, NightsWidth = 14;

const char* const MonthCaptions[12] = {"Jan.", "Febr.", "Mars", "April", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Des."};
const char* const MonthKeys[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString U(const char* AText) { return QString::fromUtf8(AText); }

TppLabel& Named(TppLabel& ALabel, const QString& AName)
{
    ALabel.SetName(AName);
    return ALabel;
}

}   // namespace

// The labels the form's events fill.
struct TStatestik::TNorwayForm {
    TppLabel *Month = nullptr, *HotelName = nullptr, *HotelAddress = nullptr, *HotelCity = nullptr, *Phone = nullptr, *Fax = nullptr;
    TppLabel *Norway = nullptr, *Abroad = nullptr;
    TppLabel *Beds[12] = {}, *Rooms[12] = {}, *DaysOpen[12] = {};
    TppLabel *UserName = nullptr, *Kommune = nullptr, *Lope = nullptr, *Organisation = nullptr, *Ident = nullptr, *Lodging = nullptr;
    TppLabel *GuestType[3] = {}, *RoomsSold = nullptr, *PrintedBy = nullptr;
    TppDBCalc* NightsTotal = nullptr;
    // The groups as the child report prints them, read when its title prints: the detail
    // band prints a line of three columns for each of the first third of the rows.
    struct TGroupRow {
        QString Post, Name;
        int Nights = 0;
    };
    std::vector<TGroupRow> Groups;
    int LinesPerColumn = 0;
};

std::array<int, 12> TStatestik::DaysOpenPerMonth(const QDate& AOpening, const QDate& AClosing)
{
    std::array<int, 12> days{};
    const int year = AOpening.year();
    for (int m = 1; m <= 12; ++m) {
        QDate first, last;
        if (m == AOpening.month())
            first = AOpening;
        else if (m > AOpening.month())
            first = QDate(year, m, 1);
        if (m == AClosing.month())
            last = AClosing;
        else if (m < AClosing.month())
            last = QDate(year, m, 1).addMonths(1).addDays(-1);
        days[m - 1] = first.isValid() && last.isValid() ? int(first.daysTo(last)) + 1 : 0;
    }
    return days;
}

QString TStatestik::NorwayNumberFormat()
{
    return QStringLiteral("#") + FormatSettings().ThousandSeparator + QStringLiteral("###");
}

void TStatestik::CreateNorwayForm(TppReport& AReport)
{
    FNorway = std::make_unique<TNorwayForm>();
    TNorwayForm& f = *FNorway;
    const TppFont font = statestikform::SetNordicFormPage(AReport, FontSize);
    AReport.Detail().SetHeight(0);
    AReport.Detail().SetVisible(false);
    AReport.Footer().SetHeight(0);

    TppBand& h = AReport.Header();
    h.SetHeight(0);
    // The form's own event, then the header event the layout shares with the Swedish and
    // Irish ones.
    h.BeforePrint = [this] {
        ppHeaderBand4BeforeGenerate();
        ppHeaderBand1BeforePrint();
    };
    TppBand& b = AReport.Title();
    b.SetHeight(0);
    const auto label = [&b](const char* AText, double ALeft, double ATop, double AWidth = 0) -> TppLabel& {
        return b.AddLabel(U(AText), ALeft, ATop, AWidth);
    };
    const auto bold = [](TppLabel& ALabel, double ASize = FontSize) -> TppLabel& {
        ALabel.Font().Bold = true;
        ALabel.Font().Size = ASize;
        return ALabel;
    };

    // The form's head: title, month, deadline and the office's enquiry and reading notes.
    bold(label("Hotellstatistikk", 0, 0, 60), 14);
    f.Month = &Named(bold(label("", 0, 8, 60), 10), QStringLiteral("ppLblMdr"));
    bold(label("Innsendingsfrist:", 70, 0, 30));
    label("En uke etter utgangen av hver måned", 70, Line, 50);
    bold(label("Forespørsler på tlf.nr.:", 70, 2 * Line, 40));
    // The office's telephone and e-mail change; its covering letter gives them.
    b.AddMemo({U("Telefon og e-post til Statistisk sentralbyrå"), U("står i følgebrevet.")}, 70, 3 * Line, 50, 2 * Line);
    bold(label("Viktig:", 125, 0, 20));
    b.AddMemo({U("Skjemaet skal leses maskinelt. Det er derfor viktig at utfyllingen blir nøyaktig utført."),
               U("Bruk helst blå eller svart penn.")},
              125, Line, 65, 4 * Line);

    // The office's data of the establishment and whom the office may contact.
    double y = 16;
    bold(label("Statistisk sentralbyrås opplysninger om bedriften", 0, y, 90));
    f.HotelName = &Named(label("", 0, y + Line, 90), QStringLiteral("ppLblHotelNavn"));
    f.HotelAddress = &Named(label("", 0, y + 2 * Line, 90), QStringLiteral("ppLblHotelAdress"));
    f.HotelCity = &Named(label("", 0, y + 3 * Line, 90), QStringLiteral("ppLblHotelCity"));
    label("Løpenr.: ", 0, y + 4.5 * Line, 18);
    f.Lope = &Named(label("", 18, y + 4.5 * Line, 25), QStringLiteral("ppLblLopeNr"));
    label("Kommunenr.:", 45, y + 4.5 * Line, 18);
    f.Kommune = &Named(label("", 63, y + 4.5 * Line, 25), QStringLiteral("ppLblKommuneNr"));
    label("Organisasjonsnr.:", 0, y + 5.5 * Line, 24);
    f.Organisation = &Named(label("", 24, y + 5.5 * Line, 20), QStringLiteral("ppLblOrganisationNr"));
    label("Ident. nr.:", 45, y + 5.5 * Line, 18);
    f.Ident = &Named(label("", 63, y + 5.5 * Line, 25), QStringLiteral("pplblIdentNr"));
    bold(label("Statistik sentralbyrå kan gjøre henvendelse til", 100, y, 90));
    label("Navn", 100, y + Line, 20);
    f.UserName = &Named(label("", 122, y + Line, 68), QStringLiteral("ppLblUserName"));
    label("Telefon", 100, y + 2 * Line, 20);
    f.Phone = &Named(label("", 122, y + 2 * Line, 68), QStringLiteral("ppLblPhone"));
    label("Telefax", 100, y + 3 * Line, 20);
    f.Fax = &Named(label("", 122, y + 3 * Line, 68), QStringLiteral("ppLblFax"));
    label("Dato, underskrift", 100, y + 4.5 * Line, 30);
    b.AddHLine(122, y + 5.5 * Line, 68, 0.5);

    // The capacity table as the office has it, and the same table for changes.
    y += 7 * Line;
    for (int table = 0; table < 2; ++table) {
        if (table == 1)
            bold(label("Melding om endringer", 0, y - Line, 60));
        for (int m = 0; m < 12; ++m)
            b.AddLabel(U(MonthCaptions[m]), CapacityCaptionWidth + m * MonthWidth, y, MonthWidth, TppTextAlignment::taRightJustified);
        const char* const rows[] = {"Dager åpent", "Rom/leiligheter/hytter", "Sengeplasser i alt"};
        for (int r = 0; r < 3; ++r) {
            const double top = y + (r + 1) * Line;
            label(rows[r], 0, top, CapacityCaptionWidth);
            if (table == 1)
                continue;
            for (int m = 0; m < 12; ++m) {
                const QString name = QString::fromLatin1("%1%2").arg(QLatin1Char("drs"[r])).arg(QLatin1String(MonthKeys[m]));
                TppLabel& cell = Named(b.AddLabel(QString(), CapacityCaptionWidth + m * MonthWidth, top, MonthWidth,
                                                  TppTextAlignment::taRightJustified),
                                       name);
                (r == 0 ? f.DaysOpen : r == 1 ? f.Rooms : f.Beds)[m] = &cell;
            }
        }
        b.AddHLine(0, y + 4 * Line + 0.3, CapacityCaptionWidth + 12 * MonthWidth, 0.5);
        y += 6 * Line;
    }

    // Changes of the establishment (left) and the lodging turnover (right).
    const double changesTop = y - Line;
    b.AddMemo({U("Dersom opplysninger ovenfor mangler, er blitt endret eller er feilaktig, skal de riktige opplysningene føres her.")},
              0, changesTop, 90, 2 * Line);
    const char* const changes[] = {"Nytt navn på bedriften:", "Firmaets offisielle e-postadresse:", "E-postadresse, kontaktperson:",
                                   "Permanente og midlertidige endringer i driften som f.eks. ombygging:"};
    double cy = changesTop + 2 * Line;
    for (const char* c : changes) {
        label(c, 0, cy, 90);
        b.AddHLine(0, cy + 2 * Line, 90, 0.5);
        cy += 2.5 * Line;
    }
    label("Nytt", 0, cy, 10);
    label("organisasjonsnummer", 0, cy + Line, 30);
    b.AddHLine(30, cy + 2 * Line, 60, 0.5);

    bold(label("Losjiomsetning", 100, changesTop, 40));
    label("Bedriftens omsetning for overnatting (losjiomsetning) i løpet av måneden.", 100, changesTop + Line, 90);
    label("(oppgi beløpet i hele kroner):", 100, changesTop + 2 * Line, 40);
    f.Lodging = &Named(bold(label("", 140, changesTop + 2 * Line, 50)), QStringLiteral("ppLblLogi"));
    f.Lodging->SetAlignment(TppTextAlignment::taRightJustified);
    b.AddMemo({U("Omsetningen skal gjelde samme måned som overnattingstallene, og skal ikke inkludere omsetning av mat og drikke.")},
              100, changesTop + 3.5 * Line, 90, 2 * Line);
    b.AddMemo({U("Opplysningsplikt: Statistisk sentralbyrå innhenter opplysningene med hjemmel i lov om offisiell statistikk og "
                 "Statistisk sentralbyrå (statistikkloven) §§ 2-2 og 2-3. Opplysningene er underlagt taushetsplikt og blir "
                 "behandlet konfidensielt etter statistikkloven § 2-4. De vil bare bli brukt til statistiske formål.")},
              100, changesTop + 6 * Line, 90, 5 * Line);

    // The child report: arrivals, guest nights per group in three columns, purposes and rooms.
    TppSubReport& sub = b.AddSubReport(0, std::max(cy + 2 * Line, changesTop + 11 * Line) + 2 * Line, FormWidth);
    sub.SetName(QStringLiteral("ppSubReport4"));
    TppReport& c = sub.Report();
    c.SetDataPipeline(AReport.DataPipeline());
    c.SetDefaultFont(font);
    TppBand& title = c.Title();
    title.SetHeight(7 * Line);
    title.BeforePrint = [this, &c] {
        // The groups as they stand, the pipeline put back where it was.
        TNorwayForm& n = *FNorway;
        n.Groups.clear();
        if (TppDBPipeline* p = c.DataPipeline()) {
            const int keep = p->RecordIndex();
            for (int i = 0; i < p->RecordCount(); ++i) {
                p->GotoRecord(i);
                n.Groups.push_back({VarToStr(p->FieldValue(QStringLiteral("ShowNumber"))),
                                    VarToStr(p->FieldValue(QStringLiteral("Row1PrintCountyName"))),
                                    p->FieldValue(QStringLiteral("Row1Count")).AsInteger()});
            }
            if (keep >= 0 && keep < p->RecordCount())
                p->GotoRecord(keep);
        }
        n.LinesPerColumn = int((n.Groups.size() + GroupColumns - 1) / GroupColumns);
    };
    bold(title.AddLabel(U("Overnattingrapport"), 0, 0, 60), 10);
    title.AddLabel(U("Antall ankomne gjester fra:"), 0, 1.5 * Line, 60);
    title.AddLabel(U("1   Norge"), 0, 2.5 * Line, 25);
    f.Norway = &Named(title.AddLabel(QString(), 25, 2.5 * Line, 20, TppTextAlignment::taRightJustified), QStringLiteral("lblNorge"));
    title.AddLabel(U("2   Utlandet"), 0, 3.5 * Line, 25);
    f.Abroad = &Named(title.AddLabel(QString(), 25, 3.5 * Line, 20, TppTextAlignment::taRightJustified), QStringLiteral("lblUdland"));
    title.AddLabel(U("(Ankomne gjester skal kun telles ankomstdagen)"), 50, 3.5 * Line, 80);
    bold(title.AddLabel(U("Antall overnattinger (gjestedøgn) etter nasjonalitet:"), 0, 5.5 * Line, 100));

    // A line of three columns for each of the first third of the rows, down then across.
    TppBand& detail = c.Detail();
    detail.SetHeight(Line);
    detail.BeforePrint = [this, &c, &detail] {
        const TppDBPipeline* p = c.DataPipeline();
        detail.SetVisible(p && p->RecordIndex() < FNorway->LinesPerColumn);
    };
    for (int col = 0; col < GroupColumns; ++col) {
        const double left = col * GroupColumnWidth;
        const QString suffix = col == 0 ? QString() : QStringLiteral("_%1").arg(col + 1);
        const auto cell = [this, &c, col](int AWhat) {
            return [this, &c, col, AWhat](QString& AText) {
                const TNorwayForm& n = *FNorway;
                const TppDBPipeline* p = c.DataPipeline();
                const int row = p ? p->RecordIndex() + col * n.LinesPerColumn : -1;
                if (row < 0 || row >= int(n.Groups.size())) {
                    AText.clear();
                    return;
                }
                const TNorwayForm::TGroupRow& g = n.Groups[size_t(row)];
                AText = AWhat == 0 ? g.Post : AWhat == 1 ? g.Name : FormatFloat(NorwayNumberFormat(), g.Nights);
            };
        };
        TppLabel& post = Named(detail.AddLabel(QString(), left, 0, PostWidth, TppTextAlignment::taRightJustified),
                               QStringLiteral("ppDBText26") + suffix);
        post.OnGetText = cell(0);
        TppLabel& name = Named(detail.AddLabel(QString(), left + PostWidth + 1, 0, GroupNameWidth), QStringLiteral("ppDBText25") + suffix);
        name.SetClipsText(true);
        name.OnGetText = cell(1);
        TppLabel& nights = Named(detail.AddLabel(QString(), left + PostWidth + GroupNameWidth + 1, 0, NightsWidth,
                                                 TppTextAlignment::taRightJustified),
                                 QStringLiteral("ppDBText24") + suffix);
        nights.OnGetText = cell(2);
    }

    // The sums, the three purposes (posts 39 to 41), the rooms sold and the footnotes. The
    // page footer prints after the page body here, so its events fill these labels before
    // this band prints.
    TppBand& sum = c.Summary();
    sum.SetHeight(13 * Line);
    sum.BeforePrint = [this] {
        ppFooterBand4BeforeGenerate();
        ppFooterBand4BeforePrint();
    };
    AReport.Footer().BeforePrint = [this] {
        ppFooterBand4BeforeGenerate();
        ppFooterBand4BeforePrint();
    };
    sum.AddHLine(0, 0.3, FormWidth, 0.5);
    bold(sum.AddLabel(U("Sum overnattinger (sum post 3-36)"), 0, 0.5 * Line, 60));
    f.NightsTotal = &sum.AddDBCalc(QStringLiteral("Row1Count"), 60, 0.5 * Line, 25);
    f.NightsTotal->SetName(QStringLiteral("ppDBCalc13"));
    f.NightsTotal->Font().Bold = true;
    const struct {
        QStringList Caption;
        const char* Post;
        const char* Name;
    } purposes[] = {
        {{U("Kurs/"), U("Konferanser "), U("offentlige og "), U("private")}, "39", "lblGuestType1"},
        {{U("Yrkes-,"), U("forretnings-"), U("eller"), U("tjenestereiser")}, "40", "lblGuestType2"},
        {{U("Ferie/fritid")}, "41", "lblGuestType3"},
    };
    for (int i = 0; i < 3; ++i) {
        const double left = i * 45;
        sum.AddMemo(purposes[i].Caption, left, 2 * Line, 25, 4 * Line);
        sum.AddLabel(U(purposes[i].Post), left + 25, 2 * Line, 5);
        f.GuestType[i] = &Named(sum.AddLabel(QString(), left + 30, 2 * Line, 13, TppTextAlignment::taRightJustified),
                                QString::fromLatin1(purposes[i].Name));
    }
    sum.AddLabel(U("Sum rom/leil. hytter belagt³"), 140, 2 * Line, 35);
    f.RoomsSold = &Named(sum.AddLabel(QString(), 175, 2 * Line, 15, TppTextAlignment::taRightJustified),
                         QStringLiteral("lblTotalRoomsSold"));
    sum.AddLabel(U("1) Latin-Amerika ellers = Mellom- og Sør Amerika unntatt Mexico"), 0, 7 * Line, FormWidth);
    sum.AddLabel(U("2) Andre land = Oceania unntatt Australia og New Zealand. Ved tvil - spesifiser nasjonaliteten"), 0, 8 * Line,
                 FormWidth);
    sum.AddLabel(U("3) Rom/Leiligheter/hytter belagt x antall døgn i bruk."), 0, 9 * Line, FormWidth);
    f.PrintedBy = &Named(sum.AddLabel(QString(), 0, 10.5 * Line, 100), QStringLiteral("lblPrintedBy"));
    f.PrintedBy->SetVisible(false);
}

void TStatestik::ppHeaderBand4BeforeGenerate()
{
    TNorwayForm& f = *FNorway;
    // 1.
    f.Month->SetCaption(FormatDateTime(QStringLiteral("mmmm yyyy"), GetFromDate()));
    // 2. The hotel's row; when it is not there the identity stays empty.
    {
        TCustomerFX hotel;
        hotel.SelectHotelsOnly();
        hotel.Open();
        TDataSet* rows = hotel.ActiveDataset();
        const bool found = rows && rows->Locate(QStringLiteral("HotelNumber"), Variant(FHotelNumber));
        f.HotelName->SetCaption(found ? hotel.Properties->LASTNAME() : QString());
        f.HotelAddress->SetCaption(found ? hotel.Properties->ADDRESS1() : QString());
        f.HotelCity->SetCaption(found ? hotel.Properties->ZipCodeOverwrite() + QLatin1Char(' ') + hotel.Properties->CityOverWrite() : QString());
        f.Phone->SetCaption(found ? hotel.Properties->PHONENUMBER() : QString());
        f.Fax->SetCaption(found ? hotel.Properties->FAXNUMBER() : QString());
    }
    // 3. to 5.
    const QString beds = QString::number(THotelSetupTX::SettingInt(TSetting::hsNoOfBeds, FHotelCustomerNumber));
    const QString rooms = QString::number(FNoRooms);
    f.Norway->SetCaption(QString::number(FIndland));
    f.Abroad->SetCaption(QString::number(FUdland));
    // 6. Days open in each month of the season.
    const std::array<int, 12> open = NorwayDaysOpen();
    for (int m = 0; m < 12; ++m) {
        f.Beds[m]->SetCaption(beds);
        f.Rooms[m]->SetCaption(rooms);
        f.DaysOpen[m]->SetCaption(QString::number(open[size_t(m)]));
    }
    // 7. and 8.
    f.UserName->SetCaption(GetLoginSMX().UserName());
    f.Kommune->SetCaption(THotelSetupTX::Setting(TSetting::hsHotelKommuneNumber, 0));
    f.Lope->SetCaption(THotelSetupTX::Setting(TSetting::hsHotelLopeNumber, 0));
    f.Organisation->SetCaption(THotelSetupTX::Setting(TSetting::hsJournalNo, FHotelCustomerNumber));
    f.Ident->SetCaption(THotelSetupTX::Setting(TSetting::hsIdentNo, FHotelCustomerNumber));
    // 9. The lodging turnover in whole kroner, halves to even.
    const Currency lodging = TTransactionFX::GetTotalLodgingAmount(
        FormatDateTime(QStringLiteral("yyyymmdd"), GetFromDate()), FormatDateTime(QStringLiteral("yyyymmdd"), GetToDate()),
        Set<TWareGroupType>{TWareGroupType::wgtRooms, TWareGroupType::wgtManualRooms}, FHotelCustomerNumber);
    f.Lodging->SetCaption(FormatFloat(NorwayNumberFormat(), double(lodging.Round())));
}

void TStatestik::ppFooterBand4BeforeGenerate()
{
    TNorwayForm& f = *FNorway;
    const QString format = NorwayNumberFormat();
    const int types[3] = {GuestType1, GuestType2, GuestType3};
    for (int i = 0; i < 3; ++i)
        f.GuestType[i]->SetCaption(FormatFloat(format, types[i]));
    f.RoomsSold->SetCaption(FormatFloat(format, FNumberOfRooms));
    f.NightsTotal->SetDisplayFormat(format);
}

void TStatestik::ppFooterBand4BeforePrint()
{
    // The short date ("ddddd") and short time ("t") of the workstation.
    FNorway->PrintedBy->SetCaption(GetLoginSMX().UserName() + QStringLiteral(" (") +
                                   FormatDateTime(QStringLiteral("ddddd"), THotelSetupTX::SystemDateGet()) + QLatin1Char(' ') +
                                   FormatDateTime(QStringLiteral("t"), Now()) + QLatin1Char(')'));
}

std::array<int, 12> TStatestik::NorwayDaysOpen()
{
    CalcOpeningPeriod();
    return DaysOpenPerMonth(QDateFromDateTime(FOpeningDt), QDateFromDateTime(FClosingDt));
}
