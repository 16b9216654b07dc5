// The hotel manager's layout, built once per window: one landscape page flowing the
// segment part, one of the two key-figure blocks and the checked room-type sections, each a
// sub-report on its own pipeline; the texts that are derived figures print through the
// rules of HotelManagerFigures, called from one-line handlers.
#include "Units/reports/management/HotelManagerForm.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/CurrencyCL.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/settings/HotelHeader.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/statistics/MISTableFX.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <vector>

using namespace HotelManagerFigures;

namespace {

constexpr double Margin = 5;
constexpr double FontSize = 7;
constexpr double Row = 3.6;
constexpr double CaptionWidth = 45;
constexpr double PeriodWidth = 48;
constexpr double TitleGap = 2;
constexpr auto Rt = TppTextAlignment::taRightJustified;
const QString WholeFormat = QStringLiteral("###,###");
const QString CountFormat = QStringLiteral("###,##0");
const QString TwoDecimalsFormat = QStringLiteral("###,##0.00");

// The periods left to right as the columns print them.
constexpr int PrintOrder[HotelManagerPeriods] = {hmpToday, hmpMonthToDate, hmpRemainingMonth, hmpYearToDate,
                                                 hmpRemainingYear};
const char* const PeriodCaptions[HotelManagerPeriods] = {"Today", "This month to date", "Remaining month",
                                                         "This year to date", "Remaining year"};
bool Remaining(int APeriod) { return APeriod == hmpRemainingMonth || APeriod == hmpRemainingYear; }
double PeriodLeft(int AColumn) { return CaptionWidth + AColumn * PeriodWidth; }

// The segment part's sub-columns of a period, left to right, within its width: the price
// the widest, so that a year's eight-digit price keeps a gap to the pax before it.
struct TSubColumn {
    const char* Caption;
    double Width;
};
constexpr TSubColumn PeriodSubColumns[] = {
    {QT_TR_NOOP("Pcs"), 10}, {QT_TR_NOOP("Pax"), 10}, {QT_TR_NOOP("Price"), 16}, {QT_TR_NOOP("Avg"), 12}};
constexpr TSubColumn RemainingSubColumns[] = {{QT_TR_NOOP("Pcs"), 14}, {QT_TR_NOOP("Price"), 18}, {QT_TR_NOOP("Avg"), 16}};
template <std::size_t N>
std::vector<TSubColumn> SubColumnsOf(const TSubColumn (&AColumns)[N]) { return {AColumns, AColumns + N}; }
std::vector<TSubColumn> SubColumns(int APeriod)
{
    return Remaining(APeriod) ? SubColumnsOf(RemainingSubColumns) : SubColumnsOf(PeriodSubColumns);
}

// One measure of the key-figure line per period (THotelManagerPeriod order); null where
// the measure has none.
using TNames = std::array<const char*, HotelManagerPeriods>;
const TNames RoomsInHouse{"todaynumberofrooms", "monthnumberofrooms", "yearnumberofrooms", "monthbudgetnumberofrooms",
                          "Yearbudgetnumberofrooms"};
const TNames OccPercent{"toDayOccPercent", "MonthOccPercent", "YearOccPercent", "RemainingMonthOccPercent",
                        "RemainingYearOccPercent"};
const TNames OutOfOrder{"TodayOutOfOrder", "MonthOutOfOrder", "YearOutOfOrder", "RemainingMonthOutOfOrder",
                        "RemainingYearOutOfOrder"};
const TNames PaxNames{"TodayPax", "MonthPax", "YearPax", "monthbudgetpax", "Yearbudgetpax"};
const TNames AdultNames{"TodayAdults", "MonthAdults", "YearAdults", "monthbudgetAdults", "YearbudgetAdults"};
const TNames AdultBlockNames{"TodayAdult", "MonthAdult", "YearAdult", "monthbudgetAdults", "YearbudgetAdults"};
const TNames Children1Names{"TodayChildren1", "MonthChildren1", "YearChildren1", "monthbudgetChildren1", "YearbudgetChildren1"};
const TNames Children2Names{"TodayChildren2", "MonthChildren2", "YearChildren2", "monthbudgetChildren2", "YearbudgetChildren2"};
const TNames PaxPerRoom{"TodayPaxPerRoom", "MonthPaxPerRoom", "YearPaxPerRoom", "monthbudgetpaxperroom", "Yearbudgetpaxperroom"};
const TNames AdultsPerRoom{"TodayAdultsPerRoom", "MonthAdultsPerRoom", "YearAdultsPerRoom", "monthbudgetAdultsperroom",
                           "YearbudgetAdultsperroom"};
const TNames Children1PerRoom{"TodayChildren1PerRoom", "MonthChildren1PerRoom", "YearChildren1PerRoom",
                              "monthbudgetChildren1perroom", "YearbudgetChildren1perroom"};
const TNames Children2PerRoom{"TodayChildren2PerRoom", "MonthChildren2PerRoom", "YearChildren2PerRoom",
                              "monthbudgetChildren2perroom", "YearbudgetChildren2perroom"};
const TNames Arrivals{"todaynumberofroomsarrivals", "MonthNumberOfRoomsArrivals", "YearNumberOfRoomsArrivals",
                      "monthbudgetnumberofroomsarrivals", "Yearbudgetnumberofroomsarrivals"};
const TNames WalkIn{"todaynumberofromswalkin", "MonthNumberOfRomsWalkin", "YearNumberOfRomsWalkin", nullptr, nullptr};
const TNames NoShow{"todaynoshow", "MonthNoshow", "YearNoshow", nullptr, nullptr};
const TNames Stays{"todaystays", "monthstays", "yearstays", "monthBudgetstays", "YearBudgetstays"};
const TNames DayRooms{"TodayNumberOfDayrooms", "MonthNumberOfDayrooms", "YearNumberOfDayrooms", "monthBudgetnumberofdayrooms",
                      "YearBudgetnumberofdayrooms"};
const TNames Upgraded{"TodayNumberOfRoomsUpgrade", "MonthNumberOfRoomsUpgrade", "YearNumberOfRoomsUpgrade", nullptr, nullptr};
const TNames Early{"todayearly", "monthearly", "yearearly", nullptr, nullptr};
const TNames RevPar{"TodayRevPar", "MonthRevPar", "YearRevPar", "MonthBudgetRevPar", "YearBudgetRevPar"};

// The segment line's columns per period.
struct TSegmentFields {
    const char *Rooms, *Pax, *Price, *Average;
};
constexpr TSegmentFields SegmentFields[HotelManagerPeriods] = {
    {"todayNumberOfRooms", "todayPax", "TodayPrice", "todayavgprice"},
    {"MonthNumberOfRooms", "MonthPax", "MonthPrice", "Monthavgprice"},
    {"YearNumberOfRooms", "YearPax", "YearPrice", "Yearavgprice"},
    {"monthbudgetnumberofrooms", nullptr, "monthbudgetprice", "monthbudgetavgprice"},
    {"Yearbudgetnumberofrooms", nullptr, "yearbudgetprice", "yearbudgetavgprice"},
};

const QString SectionFields[HotelManagerPeriods] = {QStringLiteral("DayNumberOfRooms"), QStringLiteral("MonthNumberOfRooms"),
                                                    QStringLiteral("YearNumberOfRooms"),
                                                    QStringLiteral("RemainingMonthNumberOfRooms"),
                                                    QStringLiteral("RemainingYearNumberOfRooms")};

// The unit sets of the room/bed block and the suffix of their measures.
const char* const UnitSuffixes[3] = {"", "Rooms", "Beds"};

QString N(const char* AName) { return QString::fromLatin1(AName); }

TppLabel& Bold(TppLabel& ALabel)
{
    ALabel.Font().Bold = true;
    return ALabel;
}

}   // namespace

struct THotelManagerForm::TLayout {
    std::unique_ptr<TppDBPipeline> Segments, Line;
    std::array<std::unique_ptr<TppDBPipeline>, SectionKinds> SectionPipes;
    std::unique_ptr<TppReport> Report;
    TppSubReport *SegmentPart = nullptr, *ReservationsPart = nullptr, *RoomBed = nullptr;
    std::array<TppSubReport*, SectionKinds> Sections{};
    std::array<TppLabel*, SectionKinds> SectionHeadings{};
    // The texts of each display format.
    std::vector<TppTextComponent*> Whole, Count, TwoDecimals;
};

// Made and freed here, where the layout's parts are complete.
THotelManagerForm::THotelManagerForm(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Hotelmanager's report"));
    CreateControls();
    CreateLayout();
}

THotelManagerForm::~THotelManagerForm() = default;

TppReport* THotelManagerForm::Layout() const { return FLayout->Report.get(); }

QString THotelManagerForm::LineText(const QString& AField) const
{
    TBasicClient& line = *FResFX->Client();
    if (!line.Active() || line.IsEmpty())
        return QString();
    TField* field = line.FindField(AField);
    return field ? field->AsString() : QString();
}

int THotelManagerForm::LineInteger(const QString& AField) const
{
    TBasicClient& line = *FResFX->Client();
    if (!line.Active() || line.IsEmpty())
        return 0;
    TField* field = line.FindField(AField);
    return field ? field->AsInteger() : 0;
}

bool THotelManagerForm::RoomBedBlockShown() const { return !cbPerRoomBed->isHidden() && cbPerRoomBed->isChecked(); }

QString THotelManagerForm::ReportForText() const { return tr("Report for: ") + DateToStr(FRunDate); }

QString THotelManagerForm::Criteria1Text() const
{
    return Format(tr("Choices: %0:s, %1:s, %2:s, %3:s."),
                  {cbVat->isChecked() ? tr("incl. VAT") : tr("excl. VAT"),
                   cbPackage->isChecked() ? tr("incl. Package") : tr("excl. Package"),
                   cbKredit->isChecked() ? tr("incl. Credit") : tr("excl. Credit"),
                   cbOOO->isChecked() ? tr("incl. Out of order") : tr("excl. Out of order")});
}

QString THotelManagerForm::Criteria2Text() const
{
    return Format(tr("Comparable to MIS (Rooms): %s"), {cbPackage->isChecked() ? tr("MIS period") : tr("Price excl. package")});
}

QString THotelManagerForm::Criteria3Text() const
{
    return CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text();
}

QString THotelManagerForm::AdditionalInfoText() const
{
    if (gbAdditional->isHidden())
        return QString();
    return Format(tr("Additional: Turnover = %s. Work Hours = %s"), {edTurnover->text(), edWorkHours->text()});
}

void THotelManagerForm::SetDisplayFormats()
{
    for (TppTextComponent* text : FLayout->Whole)
        text->SetDisplayFormat(WholeFormat);
    for (TppTextComponent* text : FLayout->Count)
        text->SetDisplayFormat(CountFormat);
    for (TppTextComponent* text : FLayout->TwoDecimals)
        text->SetDisplayFormat(TwoDecimalsFormat);
}

void THotelManagerForm::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Segments = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Line = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline2"));
    for (int k = 0; k < SectionKinds; ++k)
        l.SectionPipes[std::size_t(k)] =
            std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline%1").arg(k + 3));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    r.SetName(QStringLiteral("ppReport1"));
    r.SetDataPipeline(l.Segments.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(Margin, Margin, Margin, Margin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    // The title band flows once over as many pages as the parts need; the page header would
    // print them again on every page.
    TppBand& top = r.Title();
    top.SetPrintHeight(TppPrintHeight::phDynamic);
    const auto text = [&top](const char* AName, double ALeft, double ATop, double AWidth, std::function<QString()> AText,
                             TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified) -> TppLabel& {
        TppLabel& label = top.AddLabel(QString(), ALeft, ATop, AWidth, AAlignment);
        label.SetName(N(AName));
        label.OnGetText = [get = std::move(AText)](QString& AValue) { AValue = get(); };
        return label;
    };
    Bold(text("ppHotelName", 0, 0, 140, [this] { return GetHotelNameString(rcblHotel); })).Font().Size = 10;
    text("ppSysInfo", width - 100, 0, 100, [] { return GetSystemInfoText(); }, Rt);
    text("ppCriteria1", 0, 5, 180, [this] { return Criteria1Text(); }).SetWordWrap(true);
    text("ppCriteria2", 0, 8.6, 180, [this] { return Criteria2Text(); }).SetWordWrap(true);
    text("ppCriteria3", 0, 12.2, 180, [this] { return Criteria3Text(); }).SetWordWrap(true);
    Bold(top.AddLabel(tr("Hotel Manager's report part 1"), 0, 16.5, 140)).Font().Size = 10;
    CreateSegmentPart(22);
    CreateStandardBlock(23);
    CreateRoomBedBlock(24);
    CreateSections(25);
    top.SetHeight(26);
    r.Detail().SetHeight(0);

    // Footer: the additional information and the page.
    TppBand& footer = r.Footer();
    footer.SetHeight(5);
    TppLabel& additional = footer.AddLabel(QString(), 0, 0.5, 180);
    additional.SetName(QStringLiteral("pplblAdditionalInfo"));
    additional.OnGetText = [this](QString& AText) { AText = AdditionalInfoText(); };
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, width - 40, 0.5, 40, Rt);
    page.SetName(QStringLiteral("lblPageID"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));
}

void THotelManagerForm::CreateSegmentPart(double ATop)
{
    TLayout& l = *FLayout;
    TppSubReport& sub = Layout()->Title().AddSubReport(0, ATop, Layout()->PrintableWidth());
    sub.SetName(QStringLiteral("ppSegmentPart"));
    l.SegmentPart = &sub;
    TppReport& s = sub.Report();
    s.SetDataPipeline(l.Segments.get());
    s.SetDefaultFont(Layout()->Header().DefaultFont());

    TppBand& title = s.Title();
    title.SetHeight(3 * Row + TitleGap);
    TppLabel& reportFor = Bold(title.AddLabel(QString(), 0, 0, 90));
    reportFor.SetName(QStringLiteral("ppLabel2"));
    reportFor.OnGetText = [this](QString& AText) { AText = ReportForText(); };
    TppLabel& segment = Bold(title.AddLabel(QString(), 0, 2 * Row, CaptionWidth));
    segment.SetName(QStringLiteral("pplblSegment"));
    segment.OnGetText = [](QString& AText) { AText = THeader::GetSegmentHeader(true); };
    for (int c = 0; c < HotelManagerPeriods; ++c) {
        double left = PeriodLeft(c);
        Bold(title.AddLabel(tr(PeriodCaptions[c]), left, Row, PeriodWidth, TppTextAlignment::taCentered));
        for (const TSubColumn& sc : SubColumns(PrintOrder[c])) {
            Bold(title.AddLabel(tr(sc.Caption), left, 2 * Row, sc.Width, Rt));
            left += sc.Width;
        }
    }
    title.AddHLine(0, 3 * Row + 0.5, Layout()->PrintableWidth());

    TppBand& detail = s.Detail();
    detail.SetHeight(Row);
    detail.AddDBText(QStringLiteral("SegmentName"), 0, 0, CaptionWidth);
    for (int c = 0; c < HotelManagerPeriods; ++c) {
        const int p = PrintOrder[c];
        const TSegmentFields& f = SegmentFields[p];
        double left = PeriodLeft(c);
        std::vector<const char*> fields{f.Rooms};
        if (f.Pax)
            fields.push_back(f.Pax);
        fields.push_back(f.Price);
        fields.push_back(f.Average);
        const std::vector<TSubColumn> columns = SubColumns(p);
        for (std::size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
            l.Whole.push_back(&detail.AddDBText(N(fields[i]), left, 0, columns[i].Width, Rt));
            left += columns[i].Width;
        }
    }

    // The totals: the rooms, pax and price sums and the total average price of each period.
    TppBand& summary = s.Summary();
    summary.SetHeight(Row + 1);
    summary.AddHLine(0, 0.2, Layout()->PrintableWidth());
    Bold(summary.AddLabel(tr("Hotel"), 0, 0.6, CaptionWidth));
    static const char* const AverageNames[HotelManagerPeriods] = {"ppLabel34", "ppLabel35", "ppLabel36", "ppLabel40",
                                                                  "ppLabel45"};
    for (int c = 0; c < HotelManagerPeriods; ++c) {
        const int p = PrintOrder[c];
        const std::vector<TSubColumn> columns = SubColumns(p);
        double x = PeriodLeft(c);
        std::size_t column = 0;
        const auto total = [&](std::function<QString()> AText) -> TppLabel& {
            const double w = columns.at(column++).Width;
            TppLabel& label = Bold(summary.AddLabel(QString(), x, 0.6, w, Rt));
            label.OnGetText = [get = std::move(AText)](QString& AValue) { AValue = get(); };
            x += w;
            return label;
        };
        total([this, p] { return FormatFloat(WholeFormat, FTotals.Rooms[p]); });
        if (!Remaining(p))
            total([this, p] { return FormatFloat(WholeFormat, FTotals.Pax[p]); });
        total([this, p] { return FormatFloat(WholeFormat, double(FTotals.Price[p])); });
        total([this, p] { return FTotals.AveragePrice(p); }).SetName(N(AverageNames[p]));
    }
}

void THotelManagerForm::CreateStandardBlock(double ATop)
{
    TLayout& l = *FLayout;
    TppSubReport& sub = Layout()->Title().AddSubReport(0, ATop, Layout()->PrintableWidth());
    sub.SetName(QStringLiteral("ppReservationsPart"));
    l.ReservationsPart = &sub;
    TppReport& s = sub.Report();
    s.SetDataPipeline(l.Line.get());
    s.SetDefaultFont(Layout()->Header().DefaultFont());
    TppBand& band = s.Title();
    constexpr double half = PeriodWidth / 2;
    double y = TitleGap;
    Bold(band.AddLabel(tr("Hotel Manager's report part 2"), 0, y, 140)).Font().Size = 10;
    y += Row + 1.5;
    for (int c = 0; c < HotelManagerPeriods; ++c)
        Bold(band.AddLabel(tr(PeriodCaptions[c]), PeriodLeft(c), y, PeriodWidth, TppTextAlignment::taCentered));
    y += Row;
    band.AddHLine(0, y, Layout()->PrintableWidth());
    y += 0.5;

    const auto caption = [&band, &y](const QString& AText) { band.AddLabel(AText, 0, y, CaptionWidth); };
    const auto field = [&band, &y](const char* AField, int AColumn, double AOffset = 0) -> TppDBText& {
        return band.AddDBText(N(AField), PeriodLeft(AColumn) + AOffset, y, half, Rt);
    };
    const auto computed = [&band, &y](int AColumn, double AOffset, std::function<QString()> AText) -> TppLabel& {
        TppLabel& label = band.AddLabel(QString(), PeriodLeft(AColumn) + AOffset, y, half, Rt);
        label.OnGetText = [get = std::move(AText)](QString& AValue) { AValue = get(); };
        return label;
    };
    // A row of counts from the line, with or without the share of the period's rooms.
    const auto counts = [&](const QString& ACaption, const TNames& ANames, bool AShare) {
        caption(ACaption);
        for (int c = 0; c < HotelManagerPeriods; ++c) {
            const int p = PrintOrder[c];
            if (!ANames[std::size_t(p)])
                continue;
            TppDBText& count = field(ANames[std::size_t(p)], c);
            l.Count.push_back(&count);
            if (AShare) {
                const QString name = N(ANames[std::size_t(p)]);
                const QString rooms = N(RoomsInHouse[std::size_t(p)]);
                computed(c, half, [this, name, rooms] { return ShareText(LineText(name), LineInteger(rooms)); });
            }
        }
        y += Row;
    };

    counts(tr("Room Inhouse"), RoomsInHouse, false);
    counts(tr("Early Departure"), Early, false);
    caption(tr("Occupancy %"));
    for (int c = 0; c < HotelManagerPeriods; ++c) {
        TppDBText& occ = field(OccPercent[std::size_t(PrintOrder[c])], c);
        occ.SetName(QStringLiteral("ppDBText24_%1").arg(c));
        occ.OnGetText = [](QString& AText) { AText = OccupancyText(AText); };
        l.TwoDecimals.push_back(&occ);
    }
    y += Row;
    // Pax, adults and children: the segment totals for the first three periods.
    const std::pair<QString, const TNames*> totals[] = {
        {tr("Pax"), &PaxNames}, {tr("Adults"), &AdultNames}, {tr("Children1"), &Children1Names}, {tr("Children2"), &Children2Names}};
    const auto totalOf = [this](int AMeasure, int APeriod) {
        switch (AMeasure) {
        case 0: return FTotals.Pax[APeriod];
        case 1: return FTotals.Adults[APeriod];
        case 2: return FTotals.Children1[APeriod];
        default: return FTotals.Children2[APeriod];
        }
    };
    for (int m = 0; m < 4; ++m) {
        caption(totals[m].first);
        for (int c = 0; c < HotelManagerPeriods; ++c) {
            const int p = PrintOrder[c];
            if (Remaining(p))
                l.Count.push_back(&field((*totals[m].second)[std::size_t(p)], c));
            else
                computed(c, 0, [totalOf, m, p] { return FormatFloat(CountFormat, totalOf(m, p)); });
        }
        y += Row;
    }
    const std::pair<QString, const TNames*> perRoom[] = {{tr("Pax per room"), &PaxPerRoom},
                                                         {tr("Adults per room"), &AdultsPerRoom},
                                                         {tr("Children1 per room"), &Children1PerRoom},
                                                         {tr("Children2 per room"), &Children2PerRoom}};
    for (int m = 0; m < 4; ++m) {
        caption(perRoom[m].first);
        for (int c = 0; c < HotelManagerPeriods; ++c) {
            const int p = PrintOrder[c];
            if (Remaining(p)) {
                l.TwoDecimals.push_back(&field((*perRoom[m].second)[std::size_t(p)], c));
                continue;
            }
            const QString rooms = N(RoomsInHouse[std::size_t(p)]);
            computed(c, 0, [this, totalOf, m, p, rooms] {
                return PerRoomOfTotal(QString::number(totalOf(m, p)), LineInteger(rooms));
            });
        }
        y += Row;
    }
    counts(tr("Number of rooms arriving"), Arrivals, true);
    counts(tr("Number of rooms walkin"), WalkIn, true);
    counts(tr("Number of stay rooms "), Stays, true);
    counts(tr("Number of NoShow"), NoShow, true);
    counts(tr("Number of Dayrooms"), DayRooms, false);
    counts(tr("Number of upgraded rooms"), Upgraded, false);
    caption(tr("Rev/Par"));
    for (int c = 0; c < HotelManagerPeriods; ++c) {
        const int p = PrintOrder[c];
        computed(c, 0, [this, p] { return RevParCaption(p); });
    }
    y += Row;
    caption(tr("Turnover / Hours"));
    computed(0, 0, [this] { return TurnoverPerHourCaption(); });
    y += Row;
    band.SetHeight(y + TitleGap);
    s.Detail().SetHeight(0);
}

void THotelManagerForm::CreateRoomBedBlock(double ATop)
{
    TLayout& l = *FLayout;
    TppSubReport& sub = Layout()->Title().AddSubReport(0, ATop, Layout()->PrintableWidth());
    sub.SetName(QStringLiteral("ppSubReportReservationRoomBed"));
    l.RoomBed = &sub;
    TppReport& s = sub.Report();
    s.SetDataPipeline(l.Line.get());
    s.SetDefaultFont(Layout()->Header().DefaultFont());
    TppBand& band = s.Title();
    constexpr double third = PeriodWidth / 3;
    double y = TitleGap;
    const std::pair<const char*, QString (THotelManagerForm::*)() const> formulas[] = {
        {"ppLabel111", &THotelManagerForm::FormulaTotal},
        {"ppLabel112", &THotelManagerForm::FormulaRooms},
        {"ppLabel113", &THotelManagerForm::FormulaBeds}};
    const QString prefixes[] = {tr("Formula Total: "), tr("Formula Rooms: "), tr("Formula Beds: ")};
    for (int i = 0; i < 3; ++i) {
        TppLabel& line = band.AddLabel(QString(), 0, y, Layout()->PrintableWidth());
        line.SetName(N(formulas[i].first));
        line.OnGetText = [this, prefix = prefixes[i], get = formulas[i].second](QString& AText) {
            AText = prefix + (this->*get)();
        };
        y += Row;
    }
    y += 1;
    Bold(band.AddLabel(tr("Hotel Manager's report part 2 (Room/Bed)"), 0, y, 140)).Font().Size = 10;
    y += Row + 1.5;
    for (int c = 0; c < HotelManagerPeriods; ++c)
        Bold(band.AddLabel(tr(PeriodCaptions[c]), PeriodLeft(c), y, PeriodWidth, TppTextAlignment::taCentered));
    y += Row;
    const QString subCaptions[] = {tr("Total:"), tr("Rooms:"), tr("Beds:")};
    for (int c = 0; c < HotelManagerPeriods; ++c)
        for (int u = 0; u < 3; ++u)
            Bold(band.AddLabel(subCaptions[u], PeriodLeft(c) + u * third, y, third, Rt));
    y += Row;
    band.AddHLine(0, y, Layout()->PrintableWidth());
    y += 0.5;

    const auto caption = [&band, &y](const QString& AText) { band.AddLabel(AText, 0, y, CaptionWidth); };
    const auto fieldName = [](const TNames& ANames, int APeriod, int AUnit) {
        return N(ANames[std::size_t(APeriod)]) + N(UnitSuffixes[AUnit]);
    };
    const auto at = [&y](int AColumn, int AUnit) { return std::pair<double, double>(PeriodLeft(AColumn) + AUnit * third, y); };
    // A row of line fields for the given unit sets, in the periods where the measure exists.
    const auto row = [&](const QString& ACaption, const TNames& ANames, std::initializer_list<int> AUnits,
                         std::vector<TppTextComponent*>* AFormat, bool APercent = false) {
        caption(ACaption);
        for (int c = 0; c < HotelManagerPeriods; ++c) {
            const int p = PrintOrder[c];
            if (!ANames[std::size_t(p)])
                continue;
            for (const int u : AUnits) {
                const auto [left, top] = at(c, u);
                TppDBText& text = band.AddDBText(fieldName(ANames, p, u), left, top, third, Rt);
                if (APercent)
                    text.OnGetText = [](QString& AText) { AText = OccupancyText(AText); };
                if (AFormat)
                    AFormat->push_back(&text);
            }
        }
        y += Row;
    };
    row(tr("Room Inhouse"), RoomsInHouse, {1, 2}, &l.Count);
    row(tr("Occupancy %"), OccPercent, {0, 1, 2}, &l.TwoDecimals, true);
    row(tr("Pax"), PaxNames, {0, 1, 2}, &l.Count);
    row(tr("Adults"), AdultBlockNames, {0, 1, 2}, &l.Count);
    row(tr("Children1"), Children1Names, {0, 1}, &l.Count);
    row(tr("Children2"), Children2Names, {0, 1}, &l.Count);
    // The rooms' per-room figures: computed for the first three periods, the procedure's
    // for the remaining ones.
    const std::pair<QString, std::pair<const TNames*, const TNames*>> perRoom[] = {
        {tr("Pax per room"), {&PaxNames, &PaxPerRoom}},
        {tr("Adults per room"), {&AdultBlockNames, &AdultsPerRoom}},
        {tr("Children1 per room"), {&Children1Names, &Children1PerRoom}},
        {tr("Children2 per room"), {&Children2Names, &Children2PerRoom}}};
    for (const auto& [title, names] : perRoom) {
        caption(title);
        for (int c = 0; c < HotelManagerPeriods; ++c) {
            const int p = PrintOrder[c];
            const auto [left, top] = at(c, 1);
            if (Remaining(p)) {
                l.TwoDecimals.push_back(&band.AddDBText(fieldName(*names.second, p, 1), left, top, third, Rt));
                continue;
            }
            TppLabel& text = band.AddLabel(QString(), left, top, third, Rt);
            text.SetName(QStringLiteral("ppDBText291_%1_%2").arg(title).arg(c));
            const QString measure = fieldName(*names.first, p, 1);
            const QString rooms = fieldName(RoomsInHouse, p, 1);
            text.OnGetText = [this, measure, rooms](QString& AText) { AText = BlockPerRoom(LineText(measure), LineText(rooms)); };
        }
        y += Row;
    }
    row(tr("Number of rooms arriving"), Arrivals, {0, 1, 2}, &l.Count);
    row(tr("Number of stay rooms "), Stays, {0, 1, 2}, &l.Count);
    row(tr("Number of Dayrooms"), DayRooms, {0, 1, 2}, &l.Count);
    row(tr("Number of rooms walkin"), WalkIn, {0, 1, 2}, &l.Count);
    row(tr("Number of NoShow"), NoShow, {0, 1, 2}, &l.Count);
    row(tr("Number of upgraded rooms"), Upgraded, {0, 1, 2}, &l.Count);
    // RevPar and ADR of each unit set from its revenue text.
    for (const bool adr : {false, true}) {
        caption(adr ? tr("ADR") : tr("Rev/Par"));
        for (int c = 0; c < HotelManagerPeriods; ++c) {
            const int p = PrintOrder[c];
            for (int u = 0; u < 3; ++u) {
                const auto [left, top] = at(c, u);
                TppLabel& text = band.AddLabel(QString(), left, top, third, Rt);
                const QString revenue = fieldName(RevPar, p, u);
                const QString rooms = u == 0 ? N(RoomsInHouse[std::size_t(p)]) : fieldName(RoomsInHouse, p, u);
                const QString outOfOrder = fieldName(OutOfOrder, p, u);
                text.OnGetText = [this, adr, p, u, revenue, rooms, outOfOrder](QString& AText) {
                    const int capacity = u == 0 ? FNumberOfUnits : u == 1 ? FNumberOfRooms : FNumberOfBeds;
                    AText = adr ? BlockADR(LineText(revenue), LineInteger(rooms))
                                : BlockRevPar(LineText(revenue), capacity, PeriodDays(p), LineInteger(outOfOrder));
                };
            }
        }
        y += Row;
    }
    band.SetHeight(y + TitleGap);
    s.Detail().SetHeight(0);
}

void THotelManagerForm::CreateSections(double ATop)
{
    TLayout& l = *FLayout;
    static const char* const HeadingNames[SectionKinds] = {"ppLabel53", "ppLabel54", "ppLabel61",
                                                           "ppLabel69", "ppLabel81", "ppLabel88"};
    static const char* const SubNames[SectionKinds] = {"ppSubReportRoomsPerRoomsType", "ppSubReportRoomsWalkin",
                                                       "ppSubReportRoomsNoShow",       "ppSubReportRoomsDay",
                                                       "ppSubReportRoomsUpgrade",      "ppSubReportRoomsEarlyDep"};
    for (int k = 0; k < SectionKinds; ++k) {
        // Each stands a little lower than the one before: flows stack in their order.
        TppSubReport& sub = Layout()->Title().AddSubReport(0, ATop + k * 0.1, Layout()->PrintableWidth());
        sub.SetName(N(SubNames[k]));
        l.Sections[std::size_t(k)] = &sub;
        TppReport& s = sub.Report();
        s.SetDataPipeline(l.SectionPipes[std::size_t(k)].get());
        s.SetDefaultFont(Layout()->Header().DefaultFont());
        TppBand& title = s.Title();
        title.SetHeight(2 * Row + TitleGap + 1);
        TppLabel& heading = Bold(title.AddLabel(tr("Hotel Manager's report part 3"), 0, TitleGap, 140));
        heading.SetName(N(HeadingNames[k]));
        heading.Font().Size = 10;
        heading.OnGetText = [kind = k + 1](QString& AText) { AText = SectionHeading(kind); };
        for (int c = 0; c < HotelManagerPeriods; ++c)
            Bold(title.AddLabel(tr(PeriodCaptions[c]), PeriodLeft(c), TitleGap + Row + 1, PeriodWidth, Rt));
        title.AddHLine(0, 2 * Row + TitleGap + 1, Layout()->PrintableWidth());
        TppBand& detail = s.Detail();
        detail.SetHeight(Row);
        detail.AddDBText(QStringLiteral("RoomTypeName"), 0, 0, CaptionWidth);
        for (int c = 0; c < HotelManagerPeriods; ++c)
            l.Count.push_back(&detail.AddDBText(SectionFields[PrintOrder[c]], PeriodLeft(c), 0, PeriodWidth, Rt));
        sub.SetVisible(false);
    }
}

void THotelManagerForm::BindPipelines()
{
    TLayout& l = *FLayout;
    l.Segments->SetDataSet(FMISFX->Client());
    l.Line->SetDataSet(FResFX->Client());
    const bool roomBed = RoomBedBlockShown();
    l.RoomBed->SetVisible(roomBed);
    l.ReservationsPart->SetVisible(!roomBed);
    for (int k = 0; k < SectionKinds; ++k) {
        l.SectionPipes[std::size_t(k)]->SetDataSet(SectionSet(k + 1));
        l.Sections[std::size_t(k)]->SetVisible(false);
    }
    for (int i = 0; i < cbIncludeRoomPerTypeType->Count(); ++i)
        if (cbIncludeRoomPerTypeType->Checked(i))
            l.Sections[std::size_t(cbIncludeRoomPerTypeType->Objects(i) - 1)]->SetVisible(true);
}

TppReport* THotelManagerForm::PrepareNew()
{
    TStandardReportModulForm_W10::PrepareNew();
    int checked = 0;
    for (int i = 0; i < cbIncludeRoomPerTypeType->Count(); ++i)
        checked += cbIncludeRoomPerTypeType->Checked(i) ? 1 : 0;
    TVelkadoSplash* splash = Splash();
    if (splash) {
        splash->SetCaption(tr("Building %1 report...").arg(tr("Hotelmanager")));
        splash->SetShowGauge(false);
        splash->show();
        splash->repaint();
        splash->SetMaxPosition(checked + 3);
        splash->StepIt(1);
    }
    // The caller's step hook keeps running; the progress window steps beside it.
    const std::function<void()> caller = OnProgressStep;
    OnProgressStep = [this, caller] {
        if (caller)
            caller();
        if (TVelkadoSplash* s = Splash()) {
            s->StepIt(1);
            s->repaint();
        }
    };
    CollectFigures();
    OnProgressStep = caller;
    BindPipelines();
    Layout()->OnPrintDialogClose = TReportBuilderComponent::OnPrintDialogClose;
    GetEmailInfo()->Subject = tr("Hotelmanager report");
    if (TVelkadoSplash* s = Splash())
        s->close();
    return Layout();
}
