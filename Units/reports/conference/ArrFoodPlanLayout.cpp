// The F&B plan layout, built once per window: A4 landscape, the name, reference and type
// columns, then the seven days of the week with five group slots each. The header carries
// the day captions and each slot's heading (the first letter of its group), the page
// footer the running sums, the summary the row "Other guests".
#include "Units/reports/conference/ArrFoodPlanUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/shell/HotelCheckListBox.h"

namespace {

constexpr double Margin = 6.35;
constexpr double FontSize = 7;
constexpr double HeaderHeight = 31;
constexpr double TitleWidth = 150, HotelWidth = 90;
constexpr double CriteriaTop = 8, CriteriaStep = 3.6, CriteriaWidth = 180;
constexpr double DateTop = 19, HeadingTop = 23.5, CaptionTop = 26.5;
constexpr double RowHeight = 3.7;
constexpr double NameWidth = 56, RefWidth = 19, TypeWidth = 12;
constexpr double DaysLeft = NameWidth + RefWidth + TypeWidth;
constexpr double FooterHeight = 10, SummaryHeight = 5;
constexpr auto Centre = TppTextAlignment::taCentered;

}   // namespace

struct TFoodPlan::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
    std::array<TppLabel*, DaysInWeek> Dates{};
    double SlotWidth = 0;
    double SlotLeft(int ADay, int AGroupSlot) const
    {
        return DaysLeft + SlotWidth * (MaxWareLinkGroups * (ADay - 1) + AGroupSlot - 1);
    }
};

TFoodPlan::TFoodPlan(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Weekplan"));
    CreateControls();
    CreateLayout();
}

TFoodPlan::~TFoodPlan()
{
    // The pipeline lets go of the rows before they go.
    BindPipeline(nullptr);
}

TppReport* TFoodPlan::ppReportArrFoodPlan() const { return FLayout->Report.get(); }

void TFoodPlan::BindPipeline(TClientDataSet* AData)
{
    if (FLayout)
        FLayout->Pipeline->SetDataSet(AData);
}

void TFoodPlan::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportArrFoodPlan"), l.Pipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();
    l.SlotWidth = (width - DaysLeft) / Slots;
    const double dayWidth = l.SlotWidth * MaxWareLinkGroups;

    // The summary reads "Other guests" past the filter; each pass lists the rows again.
    r.OnStartFirstPass = [this] { FilterListedRows(); };
    r.OnStartSecondPass = [this] { FilterListedRows(); };

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    header.SetPrintHeight(TppPrintHeight::phStatic);
    ListLayoutParts::AddListHeader(header, width, {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                                   QStringLiteral("ppSysInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    ListLayoutParts::AddTextLines(header, CriteriaTop, CriteriaWidth, CriteriaStep,
                                  {{"ppCriteria1", [this] { return TypeCriteriaText(); }}, {"ppCriteria2", [this] { return StatusCriteriaText(); }}});
    for (int d = 1; d <= DaysInWeek; ++d) {
        TppLabel& date = header.AddLabel(QString(), l.SlotLeft(d, 1), DateTop, dayWidth, Centre);
        date.SetName(QStringLiteral("ppLabelDate%1").arg(d));
        date.Font().Bold = true;
        l.Dates[std::size_t(d - 1)] = &date;
        header.AddVLine(l.SlotLeft(d, 1), DateTop, HeaderHeight - DateTop);
        for (int g = 1; g <= MaxWareLinkGroups; ++g) {
            const int i = HeadingIndex(g, d);
            TppLabel& heading = header.AddLabel(QString(), l.SlotLeft(d, g), HeadingTop, l.SlotWidth, Centre);
            heading.SetName(QStringLiteral("ppHallWareText%1").arg(i));
            Flbl[std::size_t(i - FirstHeading)] = &heading;
        }
    }
    const struct {
        const char* Name;
        const char* Caption;
        double Left, Width;
    } captions[] = {{"ppLblArrName", "Arr name", 0, NameWidth}, {"ppLblRefNo", "Ref No", NameWidth, RefWidth},
                    {"ppLblRT", "RT", NameWidth + RefWidth, TypeWidth}};
    for (const auto& c : captions) {
        TppLabel& caption = header.AddLabel(tr(c.Caption), c.Left, CaptionTop, c.Width);
        caption.SetName(QString::fromLatin1(c.Name));
        caption.Font().Bold = true;
    }
    header.AddHLine(0, HeaderHeight - 0.5, width);
    header.BeforePrint = [this] { BeforeHeader(); };

    // The detail: a static height, so that each row stays a line of its own in every output.
    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    d.SetPrintHeight(TppPrintHeight::phStatic);
    d.AddDBText(QStringLiteral("LastName"), 0, 0, NameWidth - 1).SetName(QStringLiteral("ppDBText1"));
    d.AddDBText(QStringLiteral("CompleteNumber"), NameWidth, 0, RefWidth - 1).SetName(QStringLiteral("ppDBTextRefNo"));
    d.AddDBText(QStringLiteral("ReservationType"), NameWidth + RefWidth, 0, TypeWidth - 1).SetName(QStringLiteral("ppDBTextRT"));
    d.AddHLine(0, RowHeight - 0.1, width, 0.25);

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.3, width);
    footer.AddLabel(tr("Total"), 0, 0.8, NameWidth).Font().Bold = true;
    ListLayoutParts::AddPageCount(footer, width, 5);

    TppBand& summary = r.Summary();
    summary.SetHeight(SummaryHeight);
    summary.SetPrintHeight(TppPrintHeight::phStatic);
    summary.AddHLine(0, 0.3, width);
    summary.AddDBText(QStringLiteral("LastName"), 0, 1, NameWidth - 1).SetName(QStringLiteral("ppDBText1001"));
    summary.BeforePrint = [this] { BeforeSummary(); };

    // The slots run day by day, five group slots a day.
    for (int k = 0; k < DaysInWeek; ++k)
        for (int g = 1; g <= MaxWareLinkGroups; ++g) {
            const int c = k * MaxWareLinkGroups + g;
            const std::size_t slot = std::size_t(SlotIndex(g, k + 1) - 1);
            const double left = l.SlotLeft(k + 1, g);
            const double w = l.SlotWidth - 0.3;
            TppDBText& cell = d.AddDBText(QString(), left, 0, w, Centre);
            cell.SetName(QStringLiteral("ppDBText%1").arg(c + 1));
            TppDBCalc& sum = footer.AddDBCalc(QString(), left, 0.8, w);
            sum.SetName(QStringLiteral("ppDBCalc%1").arg(c));
            sum.SetAlignment(Centre);
            sum.Font().Bold = true;
            TppDBText& rest = summary.AddDBText(QString(), left, 1, w, Centre);
            rest.SetName(QStringLiteral("ppDBText%1").arg(c + 1001));
            for (TppTextComponent* t : {static_cast<TppTextComponent*>(&cell), static_cast<TppTextComponent*>(&sum),
                                        static_cast<TppTextComponent*>(&rest)}) {
                t->SetBlankWhenZero(true);
                t->SetVisible(false);
            }
            Fdbt[slot] = &cell;
            Fcalc[slot] = &sum;
            Fdbt2[slot] = &rest;
        }
}

void TFoodPlan::BeforeHeader()
{
    for (int d = 1; d <= DaysInWeek; ++d)
        FLayout->Dates[std::size_t(d - 1)]->SetCaption(DayCaption(d));
    for (TppLabel* heading : Flbl)
        heading->SetCaption(QString());
    TDataSet& groups = *TWareLinkGroupFX::Shared()->Client();
    const QList<int> chosen = CheckedWareLinkGroups();
    for (int k = 1; k <= chosen.size() && k <= MaxWareLinkGroups; ++k) {
        const QString letter = groups.Locate(QStringLiteral("Id"), Variant(chosen[k - 1]))
                                   ? groups.FieldByName(QStringLiteral("Name"))->AsString().trimmed().left(1)
                                   : QString();
        for (int d = 1; d <= DaysInWeek; ++d)
            Heading(HeadingIndex(k, d))->SetCaption(letter);
    }
}

void TFoodPlan::BeforeSummary()
{
    if (!cds)
        return;
    cds->SetFiltered(false);
    cds->Locate(QStringLiteral("SortTab"), Variant(int(stOtherGuests)));
}
