// The resources plan, A4 landscape: the type and status criteria at the left of the header
// with the hotels and the system information at the right, the title between two rules and
// the column captions in bold on grey; a group per ISO week ("Week:" and its number, a page
// each with "Page per week"); one row per day with its date, the hall cells and the
// vertical rules; the page count in a footer that each run shows or hides. The hall columns
// are made per run (BuildHallColumns).
#include "Units/reports/frontoffice_lists/Resources_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/settings/HotelSetupTX.h"

#include <QColor>

namespace {

using A = TppTextAlignment;

constexpr int FontSize = 7;
constexpr int TitleFontSize = 12;
constexpr double Margin = 4;
constexpr double RowHeight = 4;
constexpr double HotelWidth = 90, CriteriaWidth = 150;
constexpr double TitleTop = 9.5, TitleHeight = 5.5;
constexpr double CaptionTop = 17.2, CaptionHeight = 4.5;
constexpr double WeekHeaderHeight = 5.5;
constexpr double DetailHeight = 4.2;
constexpr double CellTop = 0.3;
const QColor CaptionGrey(0xD3, 0xD3, 0xD3);

}   // namespace

void TResourcesReport::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(QStringLiteral("ReportResources"));
    r.SetDataPipeline(FPipeline.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(Margin, LayoutMargin, Margin, LayoutMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TppLabel& types = header.AddLabel(QString(), 0, 0, CriteriaWidth);
    types.SetName(QStringLiteral("ppCriteria1"));
    types.SetWordWrap(true);
    types.OnGetText = [this](QString& AText) { AText = GetTypeText(); };
    TppLabel& statuses = header.AddLabel(QString(), 0, RowHeight, CriteriaWidth);
    statuses.SetName(QStringLiteral("ppCriteria2"));
    statuses.SetWordWrap(true);
    statuses.OnGetText = [this](QString& AText) { AText = GetStatusText(); };
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    TppShape& dateGrey = header.AddShape(0, CaptionTop, DateColumnWidth, CaptionHeight);
    dateGrey.SetBrushColor(CaptionGrey);
    dateGrey.SetPenColor(QColor());
    TppLabel& date = header.AddLabel(tr("Date"), 0, CaptionTop, DateColumnWidth);
    date.SetName(QStringLiteral("pplblDate"));
    date.Font().Bold = true;
    // A spreadsheet without the hotel's header rule shows the header on its first page only.
    header.BeforePrint = [this, &r, &header] {
        const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() && r.PageNo() > 1;
        header.SetHeight(hide ? 0 : HeaderHeight);
        header.SetVisible(!hide);
    };

    TppGroup& week = r.AddGroup(QStringLiteral("WeekNumber"));
    week.SetKeepTogether(true);
    FWeekGroup = &week;
    TppBand& weekHeader = week.Header();
    weekHeader.SetHeight(WeekHeaderHeight);
    TppLabel& weekCaption = weekHeader.AddLabel(tr("Week:"), 0, 0.5, 12);
    weekCaption.SetName(QStringLiteral("pplblWeek"));
    weekCaption.Font().Bold = true;
    TppDBText& weekNumber = weekHeader.AddDBText(QStringLiteral("WeekNumber"), 12, 0.5, 10);
    weekNumber.SetName(QStringLiteral("ppDBTextWeekNumber"));
    weekNumber.Font().Bold = true;
    FWeekRule = &weekHeader.AddHLine(0, WeekHeaderHeight - 0.5, width);
    FWeekRule->SetName(QStringLiteral("lnWeek"));
    week.Footer().SetHeight(0);

    TppBand& detail = r.Detail();
    detail.SetHeight(DetailHeight);
    detail.SetPrintHeight(TppPrintHeight::phStatic);
    TppDBText& day = detail.AddDBText(QStringLiteral("SortTime"), HallCellIndent, CellTop, DateColumnWidth - HallCellIndent);
    day.SetName(QStringLiteral("ppDBTextDay"));
    day.OnGetText = [this](QString& AText) {
        AText = FormatDateTime(DayMonthFormat, TDateTime(FHallsDataSet->FieldByName(QStringLiteral("SortTime"))->AsInteger()));
    };
    TppLine& dateRule = detail.AddVLine(0, 0, DetailHeight, RuleWeight);
    dateRule.SetName(QStringLiteral("lnDate"));
    FDetailRule = &detail.AddHLine(0, DetailHeight - 0.2, width, RuleWeight);
    FDetailRule->SetName(QStringLiteral("lnDetail"));

    AddPageFooter(r, RowHeight, false);
}

void TResourcesReport::AddHallColumn(int ANumber, const QString& AName)
{
    const int k = int(FHallColumns.size());
    const double rule = DateColumnWidth + k * HallColumnPitch;
    const double left = rule + HallCellIndent;
    const auto keep = [this](TppContainer& AOwner, TppComponent* AComponent) {
        FReportObj.push_back(AComponent);
        FReportObjOwners.emplace_back(&AOwner, AComponent);
    };
    TppBand& header = FReport->Header();
    TppShape& grey = header.AddShape(left, CaptionTop, HallCellWidth, CaptionHeight);
    grey.SetBrushColor(CaptionGrey);
    grey.SetPenColor(QColor());
    keep(header, &grey);
    TppLabel* caption = nullptr;
    SetupPPLabel(caption, header, QStringLiteral("pplblHall%1").arg(ANumber), AName, CaptionHeight, left, HallCellWidth, CaptionTop,
                 A::taLeftJustified, false, FontSize);
    caption->Font().Bold = true;
    keep(header, caption);
    TppBand& detail = FReport->Detail();
    TppLine& line = detail.AddVLine(rule, 0, DetailHeight, RuleWeight);
    keep(detail, &line);
    TppDBText* cell = nullptr;
    SetupPPDBText(cell, detail, false, QStringLiteral("ppDBTextHall%1").arg(ANumber), QStringLiteral("NameToPrint%1").arg(ANumber),
                  FPipeline.get(), RowHeight, left, HallCellWidth, CellTop, A::taLeftJustified, QString(), {}, false, FontSize);
    keep(detail, cell);
    FHallColumns << ANumber;
}

void TResourcesReport::AddClosingRule()
{
    const double right = DateColumnWidth + FHallColumns.size() * HallColumnPitch;
    TppBand& detail = FReport->Detail();
    TppLine& line = detail.AddVLine(right, 0, DetailHeight, RuleWeight);
    line.SetName(QStringLiteral("lnClosing"));
    FReportObj.push_back(&line);
    FReportObjOwners.emplace_back(&detail, &line);
    FWeekRule->SetWidth(right + RuleOverhang);
    FDetailRule->SetWidth(right + RuleOverhang);
}
