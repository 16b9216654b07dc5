// The table lists' layout, A4 landscape: the type, status, period and seating criteria at the
// left of the header with the hotels and the system information at the right, the centred
// title between two rules, and the captions "Table" over "No." and "Table Name" beside
// "Hour", under which each run puts its hour captions; a group per grid date (its page
// numbers restarting, a page each with "Page per day") whose footer totals the persons per
// hour in the arrival list; the page count in the footer. The hour cells are made per run.
#include "Units/reports/frontoffice_lists/TableHourLists_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QSpinBox>

namespace {

using A = TppTextAlignment;

constexpr int FontSize = 8;
constexpr int TitleFontSize = 12;
constexpr double RowHeight = 4;
constexpr double CriteriaWidth = 150, HotelWidth = 90;
constexpr double TitleTop = 17.5, TitleHeight = 5.5;
constexpr double CaptionTop = 24, HourCaptionTop = 28;
constexpr double HeaderHeight = 34;
// The table's number and name, then the hour area to the right edge.
constexpr double TableNumberWidth = 9, TableNameLeft = 10, TableNameWidth = 18;
constexpr double HourAreaLeft = 28.575;
constexpr double CellTop = 0.8, SecondLineTop = 4.6, DetailHeight = 8.8;
constexpr double ThinRule = 0.25;
constexpr double GroupHeaderHeight = 5, TotalsTop = 1, TotalsFooterHeight = 6, PlainFooterHeight = 1.5;

}   // namespace

void TTableHourListForm::BuildLayout()
{
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(FInhouse ? QStringLiteral("ReportInhouseTable") : QStringLiteral("ReportArrTable"));
    r.SetDataPipeline(FPipeline.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(LayoutMargin, LayoutMargin, LayoutMargin, LayoutMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    const std::function<QString()> criteria[] = {
        [this] { return GetTypeText(); },
        [this] { return GetStatusText(); },
        [this] { return tr("Showing period: %1 to %2").arg(spedDayStart->value()).arg(spedDayEnd->value()); },
        [this] { return SeatingText(); }};
    for (int i = 0; i < 4; ++i) {
        TppLabel& l = header.AddLabel(QString(), 0, i * RowHeight, CriteriaWidth);
        l.SetName(QStringLiteral("ppCriteria%1").arg(i + 1));
        l.OnGetText = [text = criteria[i]](QString& AText) { AText = text(); };
    }
    ListLayoutParts::AddCentredTitleHeader(header, width, {HotelWidth, RowHeight, TitleTop, TitleHeight, TitleFontSize, 0},
                                           [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const struct {
        const char* Name;
        const char* Caption;
        double Left, Top, Width;
    } captions[] = {{"pplblTable", QT_TR_NOOP("Table"), 0, CaptionTop, TableNumberWidth},
                    {"pplblNo", QT_TR_NOOP("No."), 0, HourCaptionTop, TableNumberWidth},
                    {"pplblTableName", QT_TR_NOOP("Table Name"), TableNameLeft, HourCaptionTop, TableNameWidth}};
    for (const auto& c : captions) {
        TppLabel& l = header.AddLabel(tr(c.Caption), c.Left, c.Top, c.Width);
        l.SetName(QString::fromLatin1(c.Name));
        l.Font().Bold = true;
    }
    FHourCaption = &header.AddLabel(tr("Hour"), HourAreaLeft, CaptionTop, width - HourAreaLeft, A::taCentered);
    FHourCaption->SetName(QStringLiteral("pplblHour"));
    FHourCaption->Font().Bold = true;
    header.AddHLine(0, HeaderHeight - 0.5, width).SetName(QStringLiteral("lnHeader"));

    TppGroup& day = r.AddGroup(QStringLiteral("Date"));
    day.SetResetPageNo(true);
    FDateGroup = &day;
    TppBand& dayHeader = day.Header();
    dayHeader.SetHeight(GroupHeaderHeight);
    TppDBText& date = dayHeader.AddDBText(QStringLiteral("Date"), 0, 0.5, 30);
    date.SetName(QStringLiteral("ppDBTextDate"));
    date.SetDisplayFormat(QStringLiteral("dd.mm.yyyy"));
    date.Font().Bold = true;
    TppBand& dayFooter = day.Footer();
    dayFooter.SetHeight(FInhouse ? PlainFooterHeight : TotalsFooterHeight);
    dayFooter.AddHLine(0, 0.3, width).SetName(QStringLiteral("lnDateFooter"));
    if (!FInhouse) {
        TppLabel& total = dayFooter.AddLabel(tr("Total Pax:"), 0, TotalsTop, HourAreaLeft);
        total.SetName(QStringLiteral("pplblTotalPax"));
        total.Font().Bold = true;
    }

    TppBand& detail = r.Detail();
    detail.SetHeight(DetailHeight);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    detail.AddHLine(0, 0, width, ThinRule).SetName(QStringLiteral("lnDetail"));
    detail.AddDBText(QStringLiteral("ConferenceRoomNumber"), 0, CellTop, TableNumberWidth).SetName(QStringLiteral("ppDBTextTableNo"));
    detail.AddDBText(QStringLiteral("ConferenceRoomName"), TableNameLeft, CellTop, TableNameWidth).SetName(QStringLiteral("ppDBTextTableName"));
    FExtraLines = &detail.AddMemo({}, TableNameLeft, DetailHeight, CriteriaWidth, RowHeight);
    FExtraLines->SetName(QStringLiteral("mmExtraLines"));
    FExtraLines->SetStretch(true);
    FExtraLines->SetVisible(false);

    AddPageFooter(r, RowHeight, true);
    // The title of a page per day names the page's date: the first page of a pass starts
    // before the run has reached its first line, every later one at the line it begins with.
    // Told by the pass's own page count, so that the report asks for no second pass of its own.
    r.OnStartPage = [this, &r] {
        FPageDay = r.AbsolutePageNo() == 1 || !FTables ? FFirstDay : FTables->FieldByName(QStringLiteral("Date"))->AsDateTime();
    };
}

void TTableHourListForm::AddHourColumn(int AHour, int AColumn)
{
    const QString n = QString::number(AHour);
    const double left = HourColumnLeft(AColumn), width = HourColumnWidth();
    const auto keep = [this](TppContainer& AOwner, TppComponent* AComponent) {
        FReportObj.push_back(AComponent);
        FReportObjOwners.emplace_back(&AOwner, AComponent);
    };
    TppBand& header = FReport->Header();
    TppLabel* caption = nullptr;
    SetupPPLabel(caption, header, QStringLiteral("pplblHourNumber") + n, n.rightJustified(2, QLatin1Char('0')), RowHeight, left,
                 width, HourCaptionTop, A::taCentered, false, FontSize);
    caption->Font().Bold = true;
    keep(header, caption);

    TppBand& detail = FReport->Detail();
    TppDBText* name = nullptr;
    SetupPPDBText(name, detail, true, QStringLiteral("ppDBTextName") + n, QStringLiteral("Name") + n, FPipeline.get(), RowHeight, left,
                  width, CellTop, A::taLeftJustified, QString(), {}, false, FontSize);
    // A guest's name longer than the hour wraps; the reference follows below it, the name
    // standing above it.
    name->SetWordWrap(true);
    name->SetHeight(SecondLineTop - CellTop);
    keep(detail, name);
    TppDBText* reference = nullptr;
    const QString pax = QStringLiteral("Pax") + n;
    SetupPPDBText(reference, detail, true, QStringLiteral("ppDBTextReference") + n, QStringLiteral("ReferenceNumber") + n,
                  FPipeline.get(), RowHeight, left, width, SecondLineTop, A::taLeftJustified, QString(),
                  [this, pax](QString& AText) {
                      if (!AText.trimmed().isEmpty())
                          AText += QStringLiteral(" - ") + QString::number(FTables->FieldByName(pax)->AsInteger());
                  },
                  false, FontSize);
    keep(detail, reference);

    if (!FInhouse) {
        TppBand& footer = FDateGroup->Footer();
        TppDBCalc* sum = nullptr;
        SetupPPDBCalc(sum, footer, true, QStringLiteral("ppDBCalcPax") + n, pax, QStringLiteral("0"), FPipeline.get(), FDateGroup,
                      A::taCentered, TppCalcType::dcSum, RowHeight, left, width, TotalsTop, {}, true, FontSize);
        keep(footer, sum);
    }
}
