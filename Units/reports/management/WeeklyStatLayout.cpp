// The key-figure layout, built once per window: an A4 landscape table of the eight figures
// with the four periods and their two variances, the criteria lines above it and the RevPar
// formula in the footer.
#include "Units/reports/management/WeeklyStat_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/shell/HotelCheckListBox.h"

namespace {

constexpr double Margin = 10;
constexpr double FontSize = 8;
constexpr double HeaderHeight = 34;
constexpr double RowHeight = 4.5;
constexpr double TitleWidth = 170, HotelWidth = 90;
constexpr double CriteriaTop = 9, CriteriaStep = 3.6;
constexpr double CaptionTop = 28.5;
constexpr double FooterHeight = 8;
constexpr double TextWidth = 60, ValueLeft = 62, ValueWidth = 32, ValueStep = 34;
constexpr auto Rt = TppTextAlignment::taRightJustified;

// The value columns in print order: field and caption.
const std::pair<const char*, const char*> ValueColumns[] = {
    {"MonthToDate", "Month to Date"}, {"SameMonthLastYear", "Same Month last year"}, {"MonthVariance", "Variance"},
    {"YearToDate", "Year to Date"},   {"LastYear", "Last year"},                     {"YearVariance", "Variance"}};

}   // namespace

struct TfrmWeeklyStat::TLayout {
    std::unique_ptr<TppDBPipeline> Pipeline;
    std::unique_ptr<TppReport> Report;
};

TfrmWeeklyStat::TfrmWeeklyStat(QWidget* AOwner, const QString& AReportName) : TStandardReportModulForm_W10(AOwner, AReportName)
{
    setWindowTitle(tr("Dodozadir Ira - Key Figure"));
    CreateControls();
    CreateLayout();
}

TfrmWeeklyStat::~TfrmWeeklyStat() = default;

TppReport* TfrmWeeklyStat::ppReportWeeklyStat() const { return FLayout->Report.get(); }

void TfrmWeeklyStat::CreateLayout()
{
    FLayout = std::make_unique<TLayout>();
    TLayout& l = *FLayout;
    // The dataset is made at the first build; the pipeline finds it then.
    l.Pipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline1"));
    l.Report = std::make_unique<TppReport>();
    TppReport& r = *l.Report;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportWeeklyStat"), l.Pipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return tr("Key Figure report"); }, [this] { return GetHotelNameString(rcblHotel); });
    ListLayoutParts::AddTextLines(header, CriteriaTop, width * 0.7, CriteriaStep,
                                  {{"ppCriteria1", [this] { return Criteria1Text(); }},
                                   {"ppCriteria2", [this] { return Criteria2Text(); }},
                                   {"pplblCriteria3", [this] { return Criteria3Text(); }},
                                   {"pplblCriteria4", [this] { return Criteria4Text(); }}});
    double left = ValueLeft;
    for (const auto& [field, caption] : ValueColumns) {
        header.AddLabel(tr(caption), left, CaptionTop, ValueWidth, Rt).Font().Bold = true;
        left += ValueStep;
    }
    header.AddHLine(0, HeaderHeight - 0.5, width);

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight);
    d.AddDBText(QStringLiteral("RecordTypeText"), 0, 0.3, TextWidth).SetName(QStringLiteral("ppdbtRecordTypeText"));
    left = ValueLeft;
    for (const auto& [field, caption] : ValueColumns) {
        TppDBText& value = d.AddDBText(QString::fromLatin1(field), left, 0.3, ValueWidth, Rt);
        value.SetName(QStringLiteral("ppdbt") + QString::fromLatin1(field));
        value.OnGetText = [this, name = QString::fromLatin1(field)](QString& AText) {
            AText = CellText(double(FData->FieldByName(name)->AsCurrency()));
        };
        left += ValueStep;
    }

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    footer.AddLabel(tr("Rev Par") + tr(" calculated as: Turnover / (Number Of rooms - Out of Order)"), 0, 1.5, width / 2)
        .SetName(QStringLiteral("pplblCriteria5"));
    ListLayoutParts::AddPageCount(footer, width, 1.5);
}

void TfrmWeeklyStat::BindLayout() { FLayout->Pipeline->SetDataSet(FData.get()); }
