// The meeting manager layout, built once per window: an A4 landscape list of the report
// table's measure rows with the twelve months of the year as columns (the locale's long month
// names), a group header per segment (shown with "Segments") and the page count in the
// footer (hidden in a spreadsheet unless the hotel asks for it).
#include "Units/reports/management/OfficeManager_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QLocale>

namespace {

constexpr double Margin = 5;
constexpr double FontSize = 7;
constexpr double HeaderHeight = 30;
constexpr double RowHeight = 3.8;
constexpr double LabelWidth = 45;
constexpr double MonthWidth = 19;
constexpr double TitleWidth = 170;
constexpr double HotelWidth = 100;
constexpr double CriteriaTop = 10;
constexpr double CriteriaStep = 3.6;
constexpr double HeadingTop = 24;
constexpr double FooterHeight = 6;
constexpr double GroupHeight = 5;
constexpr auto Rt = TppTextAlignment::taRightJustified;
const QString WholeFormat = QStringLiteral("###,###");
const QString PercentFormat = QStringLiteral("###,##0.0");

double MonthLeft(int AMonth) { return LabelWidth + (AMonth - 1) * MonthWidth; }

}   // namespace

struct TOfficeManagerReport::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
    TppGroup* Segment = nullptr;
};

TOfficeManagerReport::TOfficeManagerReport(QWidget* AOwner, const QString& AReportName)
    : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Statistics - Meeting Manager"));
    CreateControls();
    CreateLayout();
}

TOfficeManagerReport::~TOfficeManagerReport() = default;

TppReport* TOfficeManagerReport::ppOfficeManagerReport() const { return FLayout->Report.get(); }

void TOfficeManagerReport::BindReportTable() { FLayout->Pipeline->SetDataSet(cds.get()); }

void TOfficeManagerReport::SetGroupHeaderVisible(bool AVisible) { FLayout->Segment->Header().SetVisible(AVisible); }

QString TOfficeManagerReport::MonthText(const QString& AText) const
{
    if (AText.isEmpty() || !cds || ppOfficeManagerReport()->DeviceType() == ReportDevice::XlsxData)
        return AText;
    bool ok = false;
    const double value = AText.toDouble(&ok);
    if (!ok)
        return AText;
    const int measure = cds->FieldByName(QStringLiteral("OrderId"))->AsInteger();
    if (measure < omPersonOccupancy)
        return FormatFloat(WholeFormat, value);
    return FormatFloat(PercentFormat, value) + QLatin1Char('%');
}

void TOfficeManagerReport::BeforeHeaderPrint()
{
    TppReport& r = *ppOfficeManagerReport();
    const bool hidden =
        !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport, 0) && IsExcelFormat() && r.AbsolutePageNo() >= 2;
    r.Header().SetHeight(hidden ? 0 : HeaderHeight);
    r.Header().SetVisible(!hidden);
}

void TOfficeManagerReport::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppOfficeManagerReport"), l.Pipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    // The page count needs the second pass.
    r.OnStartFirstPass = r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    header.BeforePrint = [this] { BeforeHeaderPrint(); };
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& criteria1 = header.AddLabel(QString(), 0, CriteriaTop, width / 2);
    criteria1.SetName(QStringLiteral("ppCriteria1"));
    criteria1.SetWordWrap(true);
    criteria1.OnGetText = [this](QString& AText) { AText = Criteria1Text(); };
    TppLabel& criteria2 = header.AddLabel(QString(), 0, CriteriaTop + CriteriaStep, width / 2);
    criteria2.SetName(QStringLiteral("ppCriteria2"));
    criteria2.SetWordWrap(true);
    criteria2.OnGetText = [this](QString& AText) { AText = Criteria2Text(); };
    const QLocale locale;
    for (int m = 1; m <= Months; ++m) {
        TppLabel& heading = header.AddLabel(locale.monthName(m, QLocale::LongFormat), MonthLeft(m), HeadingTop, MonthWidth, Rt);
        heading.SetName(QStringLiteral("pplblMonth%1").arg(m));
        heading.Font().Bold = true;
    }
    header.AddHLine(0, HeaderHeight - 0.5, width);

    TppGroup& segment = r.AddGroup(QStringLiteral("SegmentNumber"));
    segment.SetKeepTogether(true);
    segment.Header().SetHeight(GroupHeight);
    TppDBText& name = segment.Header().AddDBText(QStringLiteral("SegmentName"), 0, 0.8, LabelWidth + 2 * MonthWidth);
    name.SetName(QStringLiteral("ppDBTextSegmentName"));
    name.Font().Bold = true;
    segment.Footer().SetHeight(0);
    l.Segment = &segment;

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(QStringLiteral("Text"), 0, 0, LabelWidth).SetName(QStringLiteral("ppDBTextText"));
    for (int m = 1; m <= Months; ++m) {
        TppDBText& month = detail.AddDBText(QStringLiteral("Month%1").arg(m), MonthLeft(m), 0, MonthWidth, Rt);
        month.SetName(QStringLiteral("ppDBTextMonth%1").arg(m));
        month.OnGetText = [this](QString& AText) { AText = MonthText(AText); };
    }

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5);
}
