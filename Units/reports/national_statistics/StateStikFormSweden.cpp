// The Swedish overnight report for the statistics office with its two help sheets: the form
// page (the office's texts, the hotel, capacity, deadline, lodging revenue and signature),
// the guest nights per day and country group, the daily sheet of arrivals and occupied
// rooms, and the occupied rooms per day and target group. The parts follow each other in
// the title band (the form page fills the first page), so that they print once however many
// pages the grids take.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reports/national_statistics/StateStikFormParts.h"

#include "Platform/reporting/CrossTab.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/login/LoginSMX.h"

#include <QRadioButton>

namespace {

constexpr double FontSize = 7;
constexpr double Line = 3.4;
constexpr double FormWidth = 190;
// The form page takes the whole first page body (A4 less the margins), so that what follows
// starts on the next.
constexpr double FormPageHeight = 280;
constexpr double GridCaptionWidth = 22, GridCellWidth = 12;
// The target groups' names are longer than the countries' codes.
constexpr double TargetCellWidth = 30;
// The caption of the nights grid's first column spans this many cells.
constexpr int CountryCaptionCells = 3;
// The form is due on this day of the month after.
constexpr const char* DueDay = "7:e  ";

QString U(const char* AText) { return QString::fromUtf8(AText); }

}   // namespace

// The labels the form's events fill.
struct TStatestik::TSwedenForm {
    TppLabel* Year = nullptr;
};

int TStatestik::SwedishRevenueThousands(int AKronor) { return int((Currency(AKronor) / Currency(1000)).Round()); }

QString TStatestik::SwedishDueMonth(const QDate& AMonth)
{
    return FormatDateTime(QStringLiteral("mmmm"), DateTimeFromQDate(QDate(AMonth.year(), AMonth.month(), 1).addMonths(1)));
}

void TStatestik::CreateSwedenForm(TppReport& AReport)
{
    FSweden = std::make_shared<TSwedenForm>();
    const TppFont font = statestikform::SetNordicFormPage(AReport, FontSize);
    // The hotel block stands on the form page rather than in the page header, which would
    // repeat it on every sheet; the header keeps its shared event.
    const char* const hotelLabels[] = {"ppLabel278", "ppLabel279", "ppLabel280", "ppLabel308",
                                       "ppLabel309", "ppLabel306", "ppLabel282", "ppLabel357"};
    for (const char* name : hotelLabels)
        if (TppComponent* own = AReport.Header().FindComponent(QString::fromLatin1(name)))
            AReport.Header().RemoveComponent(own);
    AReport.Header().SetHeight(0);
    AReport.Footer().BeforePrint = [this] { FillHotelHeader(); };
    AReport.Detail().SetHeight(0);
    AReport.Detail().SetVisible(false);
    AReport.Footer().SetHeight(0);
    TppBand& b = AReport.Title();
    b.SetHeight(0);

    // 1. The form page.
    TppSubReport& page = b.AddSubReport(0, 0, FormWidth);
    page.SetName(QStringLiteral("ppSubReport15"));
    TppReport& form = page.Report();
    form.SetDataPipeline(AReport.DataPipeline());
    form.SetDefaultFont(font);
    form.Detail().SetHeight(0);
    form.Detail().SetVisible(false);
    form.Summary().SetHeight(0);
    TppBand& t = form.Title();
    t.SetHeight(FormPageHeight);
    t.BeforePrint = [this] { FillHotelHeader(); };
    const auto label = [&t](const char* AText, double ALeft, double ATop, double AWidth = 0) -> TppLabel& {
        return t.AddLabel(U(AText), ALeft, ATop, AWidth);
    };
    const auto bold = [](TppLabel& ALabel, double ASize = FontSize) -> TppLabel& {
        ALabel.Font().Bold = true;
        ALabel.Font().Size = ASize;
        return ALabel;
    };
    const auto memo = [&t](std::initializer_list<const char*> ALines, double ALeft, double ATop, double AWidth, double AHeight) {
        QStringList lines;
        for (const char* l : ALines)
            lines << U(l);
        return &t.AddMemo(lines, ALeft, ATop, AWidth, AHeight);
    };
    const auto box = [&t](double ALeft, double ATop) { t.AddShape(ALeft, ATop + 0.3, 2.8, 2.8); };

    // The title with the measuring month.
    bold(label("Övernattningsrapport", 0, 0, 80), 14);
    bold(label("Hotell m.m.", 0, 7, 40), 10);
    label("Mätmånad", 0, 12, 20);
    TppLabel& month = bold(label("", 20, 12, 30), 9);
    month.SetName(QStringLiteral("ppLabel302"));
    month.OnGetText = [this](QString& AText) { ppLabel214GetText(AText); };
    FSweden->Year = &bold(label("", 50, 12, 15), 9);
    FSweden->Year->SetName(QStringLiteral("ppLabel303"));
    memo({"Uppgifterna samlas in av Statistiska Centralbyrån", "på uppdrag av Turistdelegationen. Uppgiftsplikt",
          "föreligger enligt SCB-FS 1997:12."},
         120, 0, 70, 3 * Line);
    memo({"Här lämnade uppgifter är sekretesskyddade enligt", "9 kap. 4§ sekretesslagen (SFS 1980:100)"}, 120, 3.5 * Line, 70, 2 * Line);

    // The deadline and the office's address.
    double y = 20;
    label("Blanketten skickas in senast den", 120, y, 45);
    label(DueDay, 165, y, 8);
    TppLabel& due = bold(label("", 173, y, 17));
    due.SetName(QStringLiteral("ppLabel365"));
    due.OnGetText = [this](QString& AText) { ppLabel365GetText(AText); };
    memo({"till", "Statistiska centralbyrån", "MR/TT Inkvarteringsstatistiken", "Box 24 300", "104 51 Stockholm"}, 120, y + Line, 70,
         5 * Line);

    // The capacity of the establishment and its deviations this month.
    bold(label("Kapacitet", 0, y, 40));
    memo({"Ange antal fasta bäddar och rum som anläggningen förfogar över under månaden.",
          "Avviker kapaciteten under delar av månaden, ange period och antal."},
         0, y + Line, 110, 2 * Line);
    label("Antal bäddar", 0, y + 3.5 * Line, 25);
    label("Antal rum", 30, y + 3.5 * Line, 25);
    TppLabel& rooms = label("", 30, y + 4.5 * Line, 20);
    rooms.SetName(QStringLiteral("ppLabel283"));
    rooms.OnGetText = [this](QString& AText) { ppLabel19GetText(AText); };
    label("Fr.o.m - t.o.m  ", 60, y + 3.5 * Line, 25);
    for (int i = 0; i < 3; ++i) {
        label("-", 70, y + (4.5 + i) * Line, 3);
        label("rum", 95, y + (4.5 + i) * Line, 8);
    }

    // The lodging revenue, in thousands of kronor.
    y += 9 * Line;
    label("Total logiintäkt av hotellrum (1000-tal kronor) exklusive moms och frukost", 0, y, 100);
    TppLabel& revenue = bold(label("", 100, y, 15));
    revenue.SetName(QStringLiteral("ppLabel332"));
    revenue.SetAlignment(TppTextAlignment::taRightJustified);
    revenue.OnGetText = [this](QString& AText) { ppTotalIndtagtGetText(AText); };
    box(0, y + Line);
    label("Aktuell månad", 4, y + Line, 30);
    box(35, y + Line);
    label("Föregående månad (om aktuell månads redovisning ej är tillgänglig)", 39, y + Line, 90);

    // Opening status this month and planned closing.
    y += 3 * Line;
    bold(label("Öppethållande", 0, y, 40));
    const char* const status[] = {"Öppet hela månaden", "Delvis öppet under månaden", "Stängt hela månaden"};
    for (int i = 0; i < 3; ++i) {
        box(0, y + (i + 1) * Line);
        label(status[i], 4, y + (i + 1) * Line, 50);
    }
    label("Stängt fr.o.m.", 60, y + 2 * Line, 20);
    label("t.o.m.", 100, y + 2 * Line, 10);
    label("Markera stängda dagar på blankettens insida", 60, y + 3 * Line, 70);
    memo({"Planerad stängning: ange period om anläggningen planerar att hålla stängt under kommande månader."}, 0, y + 4.5 * Line, 130,
         2 * Line);

    // What to check, what not to count, and feedback.
    y += 7 * Line;
    bold(label("Kontrollera", 0, y, 40));
    memo({"Kontrollera namn, adress, antal bäddar och antal rum nedan. Rätta eventuella fel direkt på blanketten.",
          "Skicka tillbaka blanketten även om anläggningen varit stängd hela månaden."},
         0, y + Line, 190, 2 * Line);
    bold(label("Räkna inte med", 0, y + 3.5 * Line, 40));
    memo({"Bäddar och rum för personal, rum som är stängda för reparation, flyktingar samt gäster placerade av socialtjänsten."}, 0,
         y + 4.5 * Line, 190, 2 * Line);
    bold(label("Återrapportering", 0, y + 7 * Line, 40));
    memo({"Anläggningen får varje månad tillbaka sina egna uppgifter tillsammans med uppgifter för kommunen och länet."}, 0,
         y + 8 * Line, 190, 2 * Line);
    label("Skicka tillbaka blanketten till oss (med underskrift)", 0, y + 10.5 * Line, 80);

    // The hotel's identity, and the contact details.
    y += 13 * Line;
    bold(label("Anläggningen", 0, y, 40));
    const auto hotel = [&label](const char* AName, double ALeft, double ATop, double AWidth,
                                TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified) -> TppLabel& {
        TppLabel& l = label("", ALeft, ATop, AWidth);
        l.SetName(QString::fromLatin1(AName));
        l.SetAlignment(AAlignment);
        return l;
    };
    hotel("ppLabel278", 0, y + Line, 95);
    hotel("ppLabel279", 0, y + 2 * Line, 95);
    hotel("ppLabel280", 0, y + 3 * Line, 95);
    label("Tel.", 0, y + 4.5 * Line, 8);
    hotel("ppLabel308", 9, y + 4.5 * Line, 38);
    label("Fax", 50, y + 4.5 * Line, 8);
    hotel("ppLabel309", 59, y + 4.5 * Line, 38);
    hotel("ppLabel282", 0, y + 7 * Line, 28, TppTextAlignment::taRightJustified);
    label("bäddar och ", 30, y + 7 * Line, 16);
    hotel("ppLabel357", 47, y + 7 * Line, 12, TppTextAlignment::taRightJustified);
    label("rum", 61, y + 7 * Line, 8);
    hotel("ppLabel306", 11, y + 8 * Line, 47);
    label("Meddelande", 100, y, 30);
    t.AddShape(100, y + Line, 90, 6 * Line);
    label("E-post", 0, y + 8 * Line, 10);
    label("Organisationsnummer", 60, y + 8 * Line, 30);
    label("CFAR nr", 120, y + 8 * Line, 20);

    // The signature.
    y += 11 * Line;
    label("Namn (texta)", 0, y, 30);
    TppLabel& user = label("", 0, y + Line, 60);
    user.SetName(QStringLiteral("ppLabel296"));
    user.OnGetText = [this](QString& AText) { ppUserIDGetText(AText); };
    label("Namnteckning", 70, y, 30);
    label("Ort och datum", 140, y, 30);
    label("Telefon (inkl. riktnummer)", 0, y + 3 * Line, 40);
    label("Faxnr", 70, y + 3 * Line, 20);
    // The office's telephone, fax and e-mail change; its covering letter gives them.
    memo({"Frågor besvaras av Statistiska centralbyrån, Inkvarteringsstatistiken;", "telefon, fax och e-post står i följebrevet."},
         100, y + 5 * Line, 90, 3 * Line);

    // 2. The guest nights per day and country group.
    TppCrossTab& nights = b.AddCrossTab(0, 1, FormWidth);
    nights.SetName(QStringLiteral("ppCrossTab1"));
    nights.SetDataPipeline(AReport.DataPipeline());
    nights.SetRowField(QStringLiteral("Date"));
    nights.SetColumnField(QStringLiteral("GroupSortNumber"));
    nights.SetSecondColumnField(QStringLiteral("GroupCode"));
    nights.SetColumnDisplayFormat(QStringLiteral("000"));
    nights.SetRowDisplayFormat(QStringLiteral("00"));
    nights.SetDataField(QStringLiteral("Count"));
    nights.SetCalcType(TppCalcType::dcSum);
    nights.SetFont(font);
    nights.SetRowCaptionWidth(GridCaptionWidth);
    nights.SetCellWidth(GridCellWidth);
    nights.SetPaging(TppCrossTabPaging::cpAcrossThenDown);
    nights.OnGetCaptionText = [this](TppCrossTabCaption AKind, const Variant&, TppCrossTabCell& ACell, QString& AText) {
        ppCrossTab2GetCaptionText(AKind, ACell, AText);
    };

    // 3. The daily sheet, kept apart from the grids by two empty sub-reports.
    b.AddSubReport(0, 2, FormWidth).SetName(QStringLiteral("ppSubReport13"));
    TppSubReport& daily = b.AddSubReport(0, 3, FormWidth);
    daily.SetName(QStringLiteral("ppSubReport11"));
    daily.SetNewPage(true);
    TppReport& d = daily.Report();
    d.SetDataPipeline(Pipeline(QStringLiteral("ppDBPipeline6")));
    d.SetDefaultFont(font);
    TppBand& dt = d.Title();
    dt.SetHeight(2 * Line + 1);
    const double columns[] = {0, 20, 40, 60};
    dt.AddLabel(U("Ankomster"), columns[1], 0, 40, TppTextAlignment::taCentered).Font().Bold = true;
    dt.AddLabel(U("Belagda"), columns[3], 0, 20, TppTextAlignment::taRightJustified).Font().Bold = true;
    const char* const headings[] = {"Datum", "Svenskar", "Utlänninger", "Rum"};
    for (int i = 0; i < 4; ++i)
        dt.AddLabel(U(headings[i]), columns[i], Line, 20, i == 0 ? TppTextAlignment::taLeftJustified : TppTextAlignment::taRightJustified)
            .Font()
            .Bold = true;
    dt.AddHLine(0, 2 * Line + 0.5, 80, 0.5);
    TppBand& dd = d.Detail();
    dd.SetHeight(Line);
    const char* const fields[] = {"Date", "IndLand", "UdLand", "RoomCount"};
    for (int i = 0; i < 4; ++i) {
        TppDBText& v = dd.AddDBText(QString::fromLatin1(fields[i]), columns[i], 0, 20,
                                    i == 0 ? TppTextAlignment::taLeftJustified : TppTextAlignment::taRightJustified);
        v.SetName(QStringLiteral("ppDBText%1").arg(QLatin1String(fields[i])));
        if (i == 0)
            v.SetDisplayFormat(QStringLiteral("00"));
    }
    TppBand& ds = d.Summary();
    ds.SetHeight(Line + 1);
    ds.AddHLine(0, 0.3, 80, 0.5);
    ds.AddLabel(U("Total"), 0, 0.8, 20).Font().Bold = true;
    for (int i = 1; i < 4; ++i) {
        TppDBCalc& total = ds.AddDBCalc(QString::fromLatin1(fields[i]), columns[i], 0.8, 20);
        total.SetName(QStringLiteral("ppDBCalc%1").arg(QLatin1String(fields[i])));
        total.Font().Bold = true;
    }

    // 4. The target-group sheet.
    b.AddSubReport(0, 4, FormWidth).SetName(QStringLiteral("ppSubReport14"));
    TppSubReport& target = b.AddSubReport(0, 5, FormWidth);
    target.SetName(QStringLiteral("ppSubReport12"));
    target.SetNewPage(true);
    TppReport& g = target.Report();
    g.SetDataPipeline(Pipeline(QStringLiteral("ppDBPipeline7")));
    g.SetDefaultFont(font);
    g.Detail().SetHeight(0);
    g.Detail().SetVisible(false);
    TppBand& gt = g.Title();
    gt.SetHeight(4 * Line);
    gt.AddLabel(U("Hjälpblankett för fördelning av antalet belagda hotellrum efter målgrupp"), 0, 0, FormWidth).Font().Bold = true;
    gt.AddLabel(U("Summorna införes vid månadens slut i övernattningsrapporten. Totalt antal belagda rum skall stämma överens i "
                  "tabellerna."),
                0, Line, FormWidth);
    gt.AddLabel(U("Uppgifterna ifylles lämpligast dagligen."), 0, 2 * Line, FormWidth);
    TppCrossTab& kinds = gt.AddCrossTab(0, 3.5 * Line, FormWidth);
    kinds.SetName(QStringLiteral("ppCrossTab3"));
    kinds.SetDataPipeline(g.DataPipeline());
    kinds.SetRowField(QStringLiteral("Date"));
    kinds.SetColumnField(QStringLiteral("Type"));
    kinds.SetColumnCaption(QStringLiteral("Type"));
    kinds.SetRowDisplayFormat(QStringLiteral("00"));
    kinds.SetDataField(QStringLiteral("Count"));
    kinds.SetFont(font);
    kinds.SetRowCaptionWidth(GridCaptionWidth);
    kinds.SetCellWidth(TargetCellWidth);
    kinds.SetPaging(TppCrossTabPaging::cpAcrossThenDown);
    kinds.OnGetCaptionText = [this](TppCrossTabCaption AKind, const Variant&, TppCrossTabCell& ACell, QString& AText) {
        ppCrossTab4GetCaptionText(AKind, ACell, AText);
    };
}

void TStatestik::ppLabel19GetText(QString& AText) { AText = QString::number(FNoRooms); }

void TStatestik::ppLabel214GetText(QString& AText)
{
    AText = FormatDateTime(QStringLiteral("mmmm"), GetFromDate());
    FSweden->Year->SetCaption(FormatDateTime(QStringLiteral("yyyy"), GetFromDate()));
}

void TStatestik::ppLabel365GetText(QString& AText) { AText = SwedishDueMonth(QDateFromDateTime(GetFromDate())); }

void TStatestik::ppUserIDGetText(QString& AText) { AText = GetLoginSMX().UserName(); }

void TStatestik::ppTotalIndtagtGetText(QString& AText) { AText = QString::number(SwedishRevenueThousands(FTotalPrice)); }

namespace {

// The Swedish grids' totals read "Total", and only their first row has captions of its own:
// whether the caption is settled so.
bool TotalOrInnerCaption(TppCrossTabCaption AKind, const TppCrossTabCell& ACell, QString& AText)
{
    if (AKind == TppCrossTabCaption::ccRowTotal || AKind == TppCrossTabCaption::ccColumnTotal) {
        AText = QStringLiteral("Total");
        return true;
    }
    return ACell.Row != 0;
}

}   // namespace

void TStatestik::ppCrossTab2GetCaptionText(TppCrossTabCaption AKind, TppCrossTabCell& ACell, QString& AText)
{
    if (TotalOrInnerCaption(AKind, ACell, AText))
        return;
    if (ACell.Column == 0) {
        AText = U("Övernattande");
    } else if (ACell.Column == 1) {
        AText = QStringLiteral("Land");
        ACell.Width *= CountryCaptionCells;
    } else {
        AText.clear();
    }
}

void TStatestik::ppCrossTab4GetCaptionText(TppCrossTabCaption AKind, TppCrossTabCell& ACell, QString& AText)
{
    if (TotalOrInnerCaption(AKind, ACell, AText))
        return;
    if (ACell.Column == 0) {
        AText = U("Målgrupp");
    } else if (ACell.Column == 1) {
        for (QRadioButton* toggle : {rbPurposeCodes, rbGuestType, rbSegments, rbPointOfSale})
            if (toggle->isChecked()) {
                AText = toggle->text();
                break;
            }
    }
}
