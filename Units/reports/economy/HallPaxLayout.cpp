// The hall pax layout, built once per window: an A4 landscape grid of the 31 days by the
// twelve months with the day total at the right, the month captions and the month totals in
// a group over the whole report, weekend cells in bold when asked.
#include "Units/reports/economy/HallPax_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/shell/HotelCheckListBox.h"

#include <array>

namespace {

constexpr double Margin = 10;
constexpr double FontSize = 8;
constexpr double HeaderHeight = 22;
constexpr double RowHeight = 4.2;
constexpr double TitleWidth = 150, HotelWidth = 90;
constexpr double CriteriaTop = 9;
constexpr double DayWidth = 14, MonthWidth = 19, TotalWidth = 22;
constexpr auto Rt = TppTextAlignment::taRightJustified;
constexpr double MonthLeft(int AMonth) { return DayWidth + MonthWidth * (AMonth - 1); }
constexpr double TotalLeft = DayWidth + MonthWidth * THallPaxReport::Months;

}   // namespace

struct THallPaxReport::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
    std::array<TppLabel*, Months> MonthCaptions{};
    std::array<TppDBText*, Months> Cells{};
};

THallPaxReport::THallPaxReport(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("HallPaxReport"));
    CreateControls();
    CreateLayout();
}

THallPaxReport::~THallPaxReport() = default;

TppReport* THallPaxReport::ppReportHallPax() const { return FLayout->Report.get(); }

void THallPaxReport::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportHallPax"), l.Pipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblOccupancy"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return tr("Occupancy"); }, [this] { return GetHotelNameString(rcblHotel); });
    ListLayoutParts::AddTextLines(header, CriteriaTop, width / 2, RowHeight, {{"ppCriteria1", [this] { return Criteria1Text(); }}});

    // One group over the whole report: the captions above the grid, the month totals below.
    TppGroup& group = r.AddGroup();
    group.OnGetBreakValue = [] { return QString(); };
    group.SetKeepTogether(true);
    TppBand& captions = group.Header();
    captions.SetHeight(RowHeight + 1.5);
    captions.AddLabel(tr("Day"), 0, 0.5, DayWidth).Font().Bold = true;
    for (int m = 1; m <= Months; ++m) {
        TppLabel& caption = captions.AddLabel(QString(), MonthLeft(m), 0.5, MonthWidth, Rt);
        caption.SetName(QStringLiteral("ppLblMonth%1").arg(m));
        caption.Font().Bold = true;
        l.MonthCaptions[std::size_t(m - 1)] = &caption;
    }
    TppLabel& total = captions.AddLabel(tr("Total"), TotalLeft, 0.5, TotalWidth, Rt);
    total.SetName(QStringLiteral("ppLblTotal"));
    total.Font().Bold = true;
    captions.AddHLine(0, RowHeight + 1, width);
    TppBand& sums = group.Footer();
    sums.SetHeight(RowHeight + 2);
    sums.AddHLine(0, 0.3, width);
    sums.AddLabel(tr("Total"), 0, 1, DayWidth).Font().Bold = true;
    for (int m = 1; m <= Months + 1; ++m) {
        const bool isTotal = m > Months;
        TppDBCalc& sum = sums.AddDBCalc(isTotal ? QStringLiteral("Total") : QStringLiteral("Month%1").arg(m),
                                        isTotal ? TotalLeft : MonthLeft(m), 1, isTotal ? TotalWidth : MonthWidth);
        sum.SetName(isTotal ? QStringLiteral("ppSumTotal") : QStringLiteral("ppSumMonth%1").arg(m));
        sum.SetResetGroup(&group);
        sum.Font().Bold = true;
    }

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    d.AddDBText(QStringLiteral("DayIdx"), 0, 0, DayWidth).SetName(QStringLiteral("ppdbtDayIdx"));
    for (int m = 1; m <= Months; ++m) {
        TppDBText& cell = d.AddDBText(QStringLiteral("Month%1").arg(m), MonthLeft(m), 0, MonthWidth, Rt);
        cell.SetName(QStringLiteral("ppdbtMonth%1").arg(m));
        cell.SetBlankWhenZero(true);
        l.Cells[std::size_t(m - 1)] = &cell;
    }
    d.AddDBText(QStringLiteral("Total"), TotalLeft, 0, TotalWidth, Rt).SetName(QStringLiteral("ppdbtTotal"));
    d.BeforePrint = [this] {
        const int day = FCL ? FCL->FieldByName(QStringLiteral("DayIdx"))->AsInteger() : 0;
        for (int m = 1; m <= Months; ++m)
            FLayout->Cells[std::size_t(m - 1)]->Font().Bold = BoldCell(m, day);
    };

    TppBand& footer = r.Footer();
    footer.SetHeight(6);
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5);
}

void THallPaxReport::BindLayout()
{
    const TFormatSettings& format = FormatSettings();
    for (int m = 1; m <= Months; ++m)
        FLayout->MonthCaptions[std::size_t(m - 1)]->SetCaption(format.LongMonthNames[std::size_t(m - 1)]);
    FLayout->Pipeline->SetDataSet(FCL.get());
}
