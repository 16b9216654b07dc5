// The MIS month layout, built once per window: an A4 landscape list of the totals' rows with
// twelve month columns and a total, then, each on a new page, the turnover and the room
// nights per segment as two sub-reports. The month columns are bound to the calendar months
// at every build, since the first column is the run date's month.
#include "Units/reports/management/MISMonth_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"
#include "Units/statistics/MISTableFX.h"

#include <array>
#include <cmath>
#include <functional>

namespace {

constexpr double Margin = 5;
constexpr double FontSize = 7;
constexpr double HeaderHeight = 32.279;
constexpr double RowHeight = 3.8;
constexpr double LabelWidth = 40;
constexpr double MonthWidth = 18;
constexpr double TotalWidth = 24;
constexpr double TitleWidth = 170;
constexpr double HotelWidth = 100;
constexpr double CaptionWidth = 40;
constexpr double CriteriaTop = 8;
constexpr double CriteriaStep = 3.4;
constexpr double HeadingTop = 28.5;
constexpr double HeadingHeight = 3.5;
constexpr double FooterHeight = 6;
constexpr auto Rt = TppTextAlignment::taRightJustified;
const QString WholeFormat = QStringLiteral("###,###");
const QString TwoDecimalsFormat = QStringLiteral("###,##0.00");
// The three reports that print month columns: the totals, turnover and room nights per segment.
enum TPart { ptTotals, ptTurnover, ptRoomNights, PartCount };

double MonthLeft(int AColumn) { return LabelWidth + (AColumn - 1) * MonthWidth; }
double TotalLeft() { return MonthLeft(TMISMonth::Months + 1); }

}   // namespace

struct TMISMonth::TLayout {
    std::unique_ptr<TppDBPipeline> Totals, Turnover, RoomNights;
    std::unique_ptr<TppReport> Report;
    TppSubReport *TO = nullptr, *RN = nullptr;
    std::array<TppLabel*, Months + 1> Headings{};
    // The month texts of each part, column 1 to 12 (index 0 unused).
    std::array<std::array<TppDBText*, Months + 1>, PartCount> MonthTexts{};
};

TMISMonth::TMISMonth(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("MIS Month"));
    CreateControls();
    CreateLayout();
}

TMISMonth::~TMISMonth() = default;

TppReport* TMISMonth::ppReportMISMonth() const { return FLayout->Report.get(); }
TppSubReport* TMISMonth::ppSubReportTO() const { return FLayout->TO; }
TppSubReport* TMISMonth::ppSubReportRoomNights() const { return FLayout->RN; }

bool TMISMonth::SpreadsheetData() const { return ppReportMISMonth()->DeviceType() == ReportDevice::XlsxData; }

QString TMISMonth::CellText(const QString& AText, bool ATotal) const
{
    if (SpreadsheetData() || AText.isEmpty() || !FTotalCL || FTotalCL->IsEmpty())
        return AText;
    const int row = FTotalCL->FieldByName(QStringLiteral("SortOrder"))->AsInteger();
    const bool whole = (row >= 0 && row <= 8) || (row >= 15 && row <= 17);
    const bool ratio = (row >= 12 && row <= 14) || (row >= 18 && row <= 23);
    const bool percent = row >= OccupancyRow && row < TotalRows;
    if (!whole && !ratio && !percent)
        return AText;
    bool ok = false;
    const double value = AText.toDouble(&ok);
    if (!ok)
        return AText;
    if (whole)
        return FormatFloat(WholeFormat, std::round(value));
    if (ratio && ATotal) {
        Currency turnover;
        int count = 0;
        RatioParts(row, turnover, count);
        return FormatFloat(TwoDecimalsFormat, count < 1 ? 0.0 : double(turnover) / count);
    }
    return FormatFloat(TwoDecimalsFormat, value);
}

void TMISMonth::HeaderBeforePrint()
{
    TppReport& r = *ppReportMISMonth();
    const bool hidden =
        !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0) && IsExcelFormat() && r.AbsolutePageNo() >= 2;
    r.Header().SetVisible(!hidden);
}

void TMISMonth::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Totals = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Turnover = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline2"));
    l.RoomNights = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline3"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportMISMonth"), l.Totals.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    // The page count needs the second pass.
    r.OnStartFirstPass = r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();

    // Header: title, hotels, system information, the six criteria and the month headings.
    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    header.BeforePrint = [this] { HeaderBeforePrint(); };
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const struct {
        const char* Caption;
        const char* Name;
        QString (TMISMonth::*Text)() const;
    } criteria[] = {
        {"Choices:", "ppCriteria1a", &TMISMonth::Criteria1Text},
        {"Period:", "ppCriteria2", &TMISMonth::Criteria2Text},
        {"Occ. percent calculation:", "ppCriteria3", &TMISMonth::Formula},
        {"Segment:", "ppCriteria4a", &TMISMonth::Criteria4Text},
        {"Last Period:", "ppCriteria5a", &TMISMonth::Criteria5Text},
        {"Same date last period:", "ppCriteria6a", &TMISMonth::Criteria6Text},
    };
    double y = CriteriaTop;
    for (const auto& c : criteria) {
        header.AddLabel(tr(c.Caption), 0, y, CaptionWidth).Font().Bold = true;
        TppLabel& text = header.AddLabel(QString(), CaptionWidth, y, width - CaptionWidth);
        text.SetName(QString::fromLatin1(c.Name));
        text.OnGetText = [this, get = c.Text](QString& AText) { AText = (this->*get)(); };
        y += CriteriaStep;
    }
    for (int i = 1; i <= Months; ++i) {
        TppLabel& heading = header.AddLabel(QString(), MonthLeft(i), HeadingTop, MonthWidth, Rt);
        heading.SetName(QStringLiteral("pplblMonth%1").arg(i));
        heading.SetHeight(HeadingHeight);
        heading.Font().Bold = true;
        l.Headings[std::size_t(i)] = &heading;
    }
    TppLabel& totalHeading = header.AddLabel(tr("Total"), TotalLeft(), HeadingTop, TotalWidth, Rt);
    totalHeading.SetHeight(HeadingHeight);
    totalHeading.Font().Bold = true;
    header.AddHLine(0, HeaderHeight - 0.5, width);

    // One detail line of a part: its label field, twelve months and the total.
    const auto detailLine = [&l](TppBand& ADetail, TPart APart, const QString& ALabelField) -> TppDBText& {
        ADetail.SetHeight(RowHeight);
        ADetail.AddDBText(ALabelField, 0, 0, LabelWidth);
        for (int i = 1; i <= Months; ++i) {
            TppDBText& month = ADetail.AddDBText(QStringLiteral("Month%1").arg(i), MonthLeft(i), 0, MonthWidth, Rt);
            month.SetName(QStringLiteral("ppdbtMonth%1_%2").arg(i).arg(int(APart)));
            month.SetBlankWhenZero(true);
            l.MonthTexts[std::size_t(APart)][std::size_t(i)] = &month;
        }
        TppDBText& total = ADetail.AddDBText(QStringLiteral("Total"), TotalLeft(), 0, TotalWidth, Rt);
        total.SetBlankWhenZero(true);
        return total;
    };
    TppDBText& total = detailLine(r.Detail(), ptTotals, QStringLiteral("FieldType"));
    total.SetName(QStringLiteral("ppdbtTotal"));
    total.OnGetText = [this](QString& AText) { AText = CellText(AText, true); };
    for (int i = 1; i <= Months; ++i)
        l.MonthTexts[ptTotals][std::size_t(i)]->OnGetText = [this](QString& AText) { AText = CellText(AText, false); };

    // Footer: the page and the ADR note.
    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    TppLabel& explain = footer.AddLabel(QString(), 0, 1.5, width - 60);
    explain.SetName(QStringLiteral("pplblADRExplain"));
    explain.OnGetText = [](QString& AText) {
        AText = tr("ADR and RevPar is empty if data is not available. See more info in Period info on report window.");
    };
    TppLabel& page = footer.AddLabel(QString(), width - 60, 1.5, 60, Rt);
    page.SetName(QStringLiteral("pplblPageInfo"));
    page.OnGetText = [&r](QString& AText) {
        AText = Format(tr("Page %0:s of %1:s"), {QString::number(r.PageNo()), QString::number(r.PageCount())});
    };

    // The segment parts, each on a new page.
    const auto segmentPart = [&](TppBand& AOwner, TppDBPipeline* APipeline, TPart APart, const char* AName, const char* ATitleName,
                                 std::function<QString()> ATitle) -> TppSubReport& {
        AOwner.SetHeight(1);
        TppSubReport& sub = AOwner.AddSubReport(0, 0, width);
        sub.SetName(QString::fromLatin1(AName));
        sub.SetNewPage(true);
        TppReport& s = sub.Report();
        s.SetDataPipeline(APipeline);
        s.SetDefaultFont(r.Detail().DefaultFont());
        TppBand& title = s.Title();
        title.SetHeight(2 * RowHeight + 1);
        TppLabel& caption = title.AddLabel(QString(), 0, 0, width);
        caption.SetName(QString::fromLatin1(ATitleName));
        caption.Font().Bold = true;
        caption.Font().Size = 10;
        caption.OnGetText = [get = std::move(ATitle)](QString& AText) { AText = get(); };
        title.AddHLine(0, 2 * RowHeight, width);
        TppDBText& subTotal = detailLine(s.Detail(), APart, QStringLiteral("FieldTypeText"));
        subTotal.SetDisplayFormat(WholeFormat);
        for (int i = 1; i <= Months; ++i)
            l.MonthTexts[std::size_t(APart)][std::size_t(i)]->SetDisplayFormat(WholeFormat);
        return sub;
    };
    l.TO = &segmentPart(r.Summary(), l.Turnover.get(), ptTurnover, "ppSubReportTO", "pplblPerSegmentTO",
                        [] { return Format(tr("Turnover per %s"), {THeader::GetSegmentHeader(true)}); });
    l.RN = &segmentPart(l.TO->Report().Summary(), l.RoomNights.get(), ptRoomNights, "ppSubReportRoomNights", "pplblPerSegmentRN",
                        [] { return Format(tr("Room nights per %s"), {THeader::GetSegmentHeader(true)}); });
}

void TMISMonth::BindMonthColumns()
{
    TLayout& l = *FLayout;
    l.Totals->SetDataSet(FTotalCL.get());
    l.Turnover->SetDataSet(FPerSegmentTOCL.get());
    l.RoomNights->SetDataSet(FPerSegmentRNCL.get());
    for (int i = 1; i <= Months; ++i) {
        l.Headings[std::size_t(i)]->SetCaption(MonthHeading(i));
        const QString field = QStringLiteral("Month%1").arg(MonthOfColumn(i));
        for (auto& part : l.MonthTexts)
            part[std::size_t(i)]->SetDataField(field);
    }
}
