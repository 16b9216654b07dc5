// The occupancy layout, built once per window: an A4 landscape table of the engine's plan,
// a row per day or summary line, a column per month and the total. The month columns are
// bound to the calendar months at every build, since the first column is the from date's
// month; the month and total texts are formatted, marked and separated while printing.
#include "Units/reports/management/OccupencyReportNew_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/availability/AvailabilityComponent.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QDate>
#include <QLocale>

namespace {

constexpr double Margin = 5;
constexpr double FontSize = 7;
constexpr double HeaderHeight = 38;
constexpr double RowHeight = 3.2;
constexpr double DayWidth = 34;
constexpr double MonthWidth = 17.5;
constexpr double TotalWidth = 22;
constexpr double TitleWidth = 170;
constexpr double HotelWidth = 100;
constexpr double CriteriaTop = 8;
constexpr double CriteriaStep = 3.4;
constexpr double FooterHeight = 6;
constexpr auto Rt = TppTextAlignment::taRightJustified;
const QString PercentFormat = QStringLiteral("###,##0.00");
const QString TotalField = QStringLiteral("TotalUnits");

double MonthLeft(int AColumn) { return DayWidth + (AColumn - 1) * MonthWidth; }
double TotalLeft() { return MonthLeft(TOccupencyReportForm::Months + 1); }

// The summary rows that run together with the row below them.
QStringList JoinedRows()
{
    return {TOccupencyReportForm::tr("Sold"), TOccupencyReportForm::tr("Total"), TOccupencyReportForm::tr("Out-of-Order"), TOccupencyReportForm::tr("Out-for-Service"),
            TOccupencyReportForm::tr("Tentative"), TOccupencyReportForm::tr("Provisional")};
}

}   // namespace

void TOccupencyReportForm::CreateLayout()
{
    FPipeline = std::make_unique<TppDBPipeline>(nullptr, QStringLiteral("ppDBPipeline2"));
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("OccupancyReportTotalYear"), FPipeline.get(), Margin, FontSize);
    r.SetOrientation(TppOrientation::poLandscape);
    r.OnStartFirstPass = r.OnStartSecondPass = [] {};
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width,
                                   {TitleWidth, HotelWidth, QStringLiteral("ppLblTitle"), QStringLiteral("ppHotelName"),
                                    QStringLiteral("ppSysInfo")},
                                   [this] { return TitleText(); }, [this] { return GetHotelNameString(rcblHotel); });
    const struct {
        const char* Name;
        std::function<QString()> Text;
    } criteria[] = {
        {"pplblCriteria1", [this] { return Criteria1Text(); }},
        {"pplblCriteria2", [this] { return Criteria2Text(); }},
        {"pplblCriteria3", [this] { return Criteria3Text(); }},
        {"pplblCriteriaCourse", [this] { return CriteriaCourseText(); }},
        {"pplblRoomInRoomCriteria", [this] { return FDayRoomText; }},
        {"pplblDaysMarked", [this] { return DaysMarkedText(); }},
        {"pplblCriteria5", [] { return tr("Allotment always included in past"); }},
    };
    double y = CriteriaTop;
    for (const auto& c : criteria) {
        TppLabel& text = header.AddLabel(QString(), 0, y, TitleWidth);
        text.SetName(QString::fromLatin1(c.Name));
        text.OnGetText = [get = c.Text](QString& AText) { AText = get(); };
        y += CriteriaStep;
    }

    // One group per hotel name, kept together; its header carries the column headings.
    TppGroup& group = r.AddGroup(QStringLiteral("HotelName"));
    group.OnGetBreakValue = [this] { return GetHotelNameString(rcblHotel); };
    group.SetKeepTogether(true);
    TppBand& gh = group.Header();
    gh.SetHeight(RowHeight + 1);
    TppLabel& day = gh.AddLabel(tr("Day"), 0, 0, DayWidth);
    day.Font().Bold = true;
    for (int i = 1; i <= Months; ++i) {
        TppLabel& heading = gh.AddLabel(QString(), MonthLeft(i), 0, MonthWidth, Rt);
        heading.SetName(QStringLiteral("pplblMonth%1").arg(i));
        heading.Font().Bold = true;
        FHeadings[std::size_t(i)] = &heading;
    }
    TppLabel& totalHeading = gh.AddLabel(tr("Total"), TotalLeft(), 0, TotalWidth, Rt);
    totalHeading.SetName(QStringLiteral("pplblTotal"));
    totalHeading.Font().Bold = true;
    gh.AddHLine(0, RowHeight + 0.5, width);

    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight + 0.2);
    detail.AddDBText(QStringLiteral("Day"), 0, 0, DayWidth).SetName(QStringLiteral("ppdbtDay"));
    const auto cell = [this](TppDBText* AText) {
        AText->OnGetText = [this, AText](QString& AValue) {
            const TCellText c = CellText(AText->DataField(), AValue);
            AText->Font().Bold = c.Bold;
            AValue = c.Text;
        };
    };
    for (int i = 1; i <= Months; ++i) {
        TppDBText& month = detail.AddDBText(QStringLiteral("C%1").arg(i), MonthLeft(i), 0, MonthWidth, Rt);
        month.SetName(QStringLiteral("ppdbtMonth%1").arg(i));
        FMonthTexts[std::size_t(i)] = &month;
        cell(&month);
    }
    TppDBText& total = detail.AddDBText(TotalField, TotalLeft(), 0, TotalWidth, Rt);
    total.SetName(QStringLiteral("ppdbtTotal"));
    cell(&total);
    FSeparator = &detail.AddHLine(0, RowHeight, width, 0.25);
    FSeparator->SetName(QStringLiteral("ppLineSeparator"));
    detail.BeforePrint = [this] { FSeparator->SetVisible(SeparatorVisible()); };

    TppBand& footer = r.Footer();
    footer.SetHeight(FooterHeight);
    footer.AddHLine(0, 0.5, width);
    ListLayoutParts::AddPageCount(footer, width, 1.5);
}

void TOccupencyReportForm::SetMonthColumns()
{
    const QLocale locale;
    for (int i = 1; i <= Months; ++i) {
        const int month = MonthOfColumn(i);
        FHeadings[std::size_t(i)]->SetCaption(locale.standaloneMonthName(month, QLocale::LongFormat));
        FMonthTexts[std::size_t(i)]->SetDataField(QStringLiteral("C%1").arg(month));
    }
}

TOccupencyReportForm::TCellText TOccupencyReportForm::CellText(const QString& AField, const QString& AText) const
{
    TCellText result{AText, false};
    TClientDataSet& plan = FAvailComp->OccupancyPlan();
    if (!plan.Active() || plan.IsEmpty())
        return result;
    // "C1" to "C12" name a month; the total names none.
    bool isMonth = false;
    const int month = AField.startsWith(QLatin1Char('C')) ? AField.mid(1).toInt(&isMonth) : 0;
    isMonth = isMonth && month >= 1 && month <= Months;
    const QString dayText = plan.FieldByName(QStringLiteral("Day"))->AsString().trimmed();
    bool isDay = false;
    const int day = dayText.toInt(&isDay);
    if (isMonth && isDay && !FDaysMarked.isEmpty()) {
        const QDate from = QDateFromDateTime(GetFromDate());
        const int year = from.year() + (month < from.month() ? 1 : 0);
        const QDate date(year, month, day);
        if (date.isValid() && TIntegerList::Parse(FDaysMarked).Contains(date.dayOfWeek() - 1))
            result.Bold = true;
    }
    if (plan.FieldByName(QStringLiteral("IsPercent"))->AsBoolean()) {
        if (isMonth) {
            const double percent = plan.FieldByName(QStringLiteral("P%1").arg(month))->AsFloat();
            if (percent > 0)
                result.Text = FormatFloat(PercentFormat, percent);
        } else
            result.Text = FormatFloat(PercentFormat, plan.FieldByName(QStringLiteral("TotalPercent"))->AsFloat());
    }
    return result;
}

bool TOccupencyReportForm::SeparatorVisible() const
{
    TClientDataSet& plan = FAvailComp->OccupancyPlan();
    if (!plan.Active() || plan.IsEmpty())
        return true;
    const QString day = plan.FieldByName(QStringLiteral("Day"))->AsString().trimmed();
    for (const QString& joined : JoinedRows())
        if (day.compare(joined, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}
