// The pax-per-POS layout, A4 portrait: the type and status criteria, the title, the hotels and
// the system information, and the column captions at the top of each page; a line per day and
// point of sale (zeros blank) with the extra lines and the optional rule; a total per ISO
// week (a new page per week when asked, its page numbers restarting) and the grand total.
#include "Units/reports/economy/PaxPerPOS_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QSpinBox>

namespace {

constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeaderHeight = 34;
constexpr double HotelWidth = 80;
constexpr double CriteriaTop = 13, CaptionTop = 25, PaxCaptionTop = 21;
constexpr auto Rt = TppTextAlignment::taRightJustified;

struct TColumn {
    const char* Caption;
    double Left, Width;
};
constexpr TColumn ColMonth{"Month", 0, 11}, ColDayOfWeek{"Day of week", 12, 22}, ColWeek{"Week", 35, 10}, ColDate{"Date", 46, 20},
    ColReservations{"Reservations", 67, 20}, ColInternal{"Internal", 88, 16}, ColExternal{"External", 105, 16}, ColTotal{"Total", 122, 16},
    ColPointOfSale{"Point of sale", 141, 49};
// The counts in print order: field and column.
const std::pair<const char*, TColumn> Counts[] = {
    {"NumberOfRes", ColReservations}, {"PaxInternal", ColInternal}, {"PaxExternal", ColExternal}, {"PaxTotal", ColTotal}};

QDate DayOf(const QString& AStamp) { return QDate::fromString(AStamp, QStringLiteral("yyyyMMdd")); }

}   // namespace

QString TPaxPOS::TitleText() const
{
    if (sbPagePerDay->isChecked() && FData && FData->Active() && !FData->IsEmpty())
        return Format(tr("Pax per POS for week %s"), {QString::number(FData->FieldByName(QStringLiteral("WeekNumber"))->AsInteger())});
    return Format(tr("Pax per POS statistic on %s to %s"), {DateToStr(FromDate()), DateToStr(ToDate())});
}

void TPaxPOS::BuildLayout()
{
    FReport = NewListLayout(QStringLiteral("ReportPaxPOS"), FPipeline.get(), FontSize, [this] { return TitleText(); });
    TppReport& r = *FReport;
    // Two passes, so that the page count is known.
    r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddTextLines(header, CriteriaTop, width - HotelWidth, RowHeight,
                                  {{"pplblCriteria1", [this] { return GetTypeText(); }}, {"pplblCriteria2", [this] { return GetStatusText(); }}});
    const auto caption = [&header](const TColumn& AColumn, double ATop, TppTextAlignment AAlign) {
        header.AddLabel(tr(AColumn.Caption), AColumn.Left, ATop, AColumn.Width, AAlign).Font().Bold = true;
    };
    for (const TColumn& c : {ColMonth, ColDayOfWeek, ColWeek, ColDate, ColPointOfSale})
        caption(c, CaptionTop, TppTextAlignment::taLeftJustified);
    for (const auto& [field, c] : Counts)
        caption(c, CaptionTop, Rt);
    header.AddLabel(tr("Pax"), ColInternal.Left, PaxCaptionTop, ColTotal.Left + ColTotal.Width - ColInternal.Left, TppTextAlignment::taCentered)
        .Font()
        .Bold = true;
    header.AddHLine(0, HeaderHeight - 0.5, width);

    TppGroup& week = r.AddGroup(QStringLiteral("WeekNumber"));
    week.SetResetPageNo(true);
    week.Header().SetHeight(0);
    TppBand& weekTotal = week.Footer();
    weekTotal.SetHeight(RowHeight + 2);
    weekTotal.AddHLine(ColReservations.Left, 0.3, ColTotal.Left + ColTotal.Width - ColReservations.Left);
    weekTotal.AddLabel(tr("Week total"), ColWeek.Left, 1, ColDate.Left + ColDate.Width - ColWeek.Left).Font().Bold = true;
    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 2);
    summary.AddHLine(0, 0.3, width);
    summary.AddLabel(tr("Grand total"), ColWeek.Left, 1, ColDate.Left + ColDate.Width - ColWeek.Left).Font().Bold = true;
    for (const auto& [field, c] : Counts) {
        const QString name = QString::fromLatin1(field);
        TppDBCalc& weekSum = weekTotal.AddDBCalc(name, c.Left, 1, c.Width);
        weekSum.SetName(QStringLiteral("ppWeekSum") + name);
        weekSum.SetResetGroup(&week);
        weekSum.SetBlankWhenZero(true);
        weekSum.Font().Bold = true;
        TppDBCalc& grand = summary.AddDBCalc(name, c.Left, 1, c.Width);
        grand.SetName(QStringLiteral("ppGrandSum") + name);
        grand.Font().Bold = true;
    }
    FWeekGroup = &week;

    TppBand& d = r.Detail();
    d.SetHeight(RowHeight + 1);
    const auto stamp = [this] { return FData ? FData->FieldByName(QStringLiteral("DateStamp"))->AsString() : QString(); };
    TppDBText& month = d.AddDBText(QStringLiteral("DateStamp"), ColMonth.Left, 0, ColMonth.Width);
    month.SetName(QStringLiteral("ppdbtMonth"));
    month.OnGetText = [stamp](QString& AText) {
        const QDate day = DayOf(stamp());
        AText = day.isValid() ? QString::number(day.month()) : QString();
    };
    TppDBText& weekday = d.AddDBText(QStringLiteral("DateStamp"), ColDayOfWeek.Left, 0, ColDayOfWeek.Width);
    weekday.SetName(QStringLiteral("ppdbtDayOfWeek"));
    weekday.OnGetText = [stamp](QString& AText) {
        const QDate day = DayOf(stamp());
        AText = day.isValid() ? FormatSettings().LongDayNames[std::size_t(day.dayOfWeek() % 7)] : QString();
    };
    d.AddDBText(QStringLiteral("WeekNumber"), ColWeek.Left, 0, ColWeek.Width).SetName(QStringLiteral("ppdbtWeekNumber"));
    TppDBText& date = d.AddDBText(QStringLiteral("DateStamp"), ColDate.Left, 0, ColDate.Width);
    date.SetName(QStringLiteral("ppdbtDate"));
    date.OnGetText = [stamp](QString& AText) {
        const QDate day = DayOf(stamp());
        AText = day.isValid() ? DateToStr(DateTimeFromQDate(day)) : QString();
    };
    for (const auto& [field, c] : Counts) {
        TppDBText& count = d.AddDBText(QString::fromLatin1(field), c.Left, 0, c.Width, Rt);
        count.SetName(QStringLiteral("ppdbt") + QString::fromLatin1(field));
        count.SetBlankWhenZero(true);
    }
    d.AddDBText(QStringLiteral("POSName"), ColPointOfSale.Left, 0, ColPointOfSale.Width).SetName(QStringLiteral("ppdbtPOSName"));
    FExtraLines = &d.AddMemo({}, 0, RowHeight, width, 0);
    FExtraLines->SetName(QStringLiteral("ppMemo1"));
    FLine = &d.AddHLine(0, RowHeight + 0.5, width);
    FLine->SetName(QStringLiteral("ppLine"));

    AddPageFooter(r, RowHeight, true);
}

void TPaxPOS::SetUpLayout()
{
    TppReport& r = *FReport;
    const bool footers = THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) || !IsExcelFormat();
    r.Footer().SetVisible(footers);
    FWeekGroup->Footer().SetVisible(footers);
    QStringList blank;
    for (int i = 0; i < SpinEditExtraLines->value(); ++i)
        blank << QStringLiteral(" ");
    FExtraLines->SetLines(blank);
    FLine->SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports));
    FWeekGroup->SetNewPage(sbPagePerDay->isChecked());
    FData->SetIndexFieldNames(QStringLiteral("DateStamp;POSName"));
    FData->First();
    FPipeline->SetDataSet(FData.get());
}
