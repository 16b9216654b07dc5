// The hall occupancy report: A4 landscape over the day table, a column per hall between the
// day's date columns and its total, the hotel group's report totals and averages with the
// period table beneath in a sub-report, the year, month or week groups with their period
// totals, and every text the report works out while it prints (hours, percentages,
// averages). The report is made anew at every run, so the previous run's hall columns go
// with the previous report.
#include "Units/reports/conference/OccupancyHall_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/HallFX.h"
#include "Units/data/BasicClient.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>

namespace {

constexpr double PageMargin = 8;
constexpr double FontSize = 8;
constexpr double TitleFontSize = 14;
constexpr double LabelHeight = 3.969;
constexpr double DataHeight = 3.26;
constexpr double HallLeft = 69;
constexpr double HallPitch = 8.4;
// Wide enough for "112.0" and "16.0h"; the pitch leaves a gap between the halls.
constexpr double HallWidth = 8;
constexpr double OccPercentLeft = 256.117;
constexpr double TotalLeft = 268.817;
constexpr double FigureWidth = 11;
constexpr double CaptionWidth = 55;
constexpr double DayCountLeft = 56.092;
constexpr double DayCountWidth = 12;
constexpr int ExcelColSpacing = 6000;
const QString Format1 = QStringLiteral("###,##0.0");

const QString FDateStamp = QStringLiteral("DateStamp");
const QString FTotal = QStringLiteral("TotalNumberOfHours");
const QString FTotalWeekday = QStringLiteral("TotalNumberOfHoursWeekday");
const QString FTotalWeekend = QStringLiteral("TotalNumberOfHoursWeekend");
const QString FTotalPossible = QStringLiteral("TotalPossibleHours");

// A number as a sum or text prints it (display format and thousands separators allowed).
double NumberOf(const QString& AText)
{
    const TFormatSettings& fs = FormatSettings();
    QString text = AText.trimmed();
    text.remove(fs.ThousandSeparator);
    text.replace(fs.DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

QDate DayOf(const QString& AText) { return QDate::fromString(AText.left(8), QStringLiteral("yyyyMMdd")); }

}   // namespace

// What the texts need of the report while it prints.
struct TOccupancyHallForm::TLayout {
    std::unique_ptr<TppReport> Report;
    TppGroup* PeriodGroup = nullptr;
};

QString TOccupancyHallForm::HallCaption(const QString& AKey)
{
    THallFX* halls = THallFX::Shared();
    const Variant number = halls->Client()->Lookup(QStringLiteral("ConferenceRoomNumber"), Variant(AKey.toInt()), QStringLiteral("Number"));
    return number.IsNull() || number.AsString().isEmpty() ? QString() : number.AsString();
}

TppReport* TOccupancyHallForm::OccupancyReport() const
{
    return FLayout ? FLayout->Report.get() : nullptr;
}

bool TOccupancyHallForm::HoursMode() const
{
    return !NumberOfReservations();
}

QString TOccupancyHallForm::WithHours(const QString& AText) const
{
    return HoursMode() && !AText.trimmed().isEmpty() ? AText + QStringLiteral("h") : AText;
}

int TOccupancyHallForm::DayCount(TDayRole ARole) const
{
    switch (ARole) {
    case TDayRole::Weekday: return FNumberOfDaysWeekday;
    case TDayRole::Weekend: return FNumberOfDaysWeekend;
    default: return FNumberOfDays;
    }
}

QString TOccupancyHallForm::DayOccupancyText(double ATotal) const
{
    // Real hours are rounded to whole ones, halves to the even one.
    const int total = RealHour() ? int(std::nearbyint(ATotal)) : int(ATotal);
    const int window = FNumberOfHoursOwn >= 1 ? FNumberOfHoursOwn : FNumberOfHoursPerDay;
    if (total < 1 || FNumberOfHalls * FNumberOfHoursPerDay < 1 || FNumberOfHalls * window < 1)
        return {};
    return FormatFloat(Format1, double(total) / (FNumberOfHalls * window) * 100) + QStringLiteral("%");
}

QString TOccupancyHallForm::PeriodOccupancyText(double AHours, double APossible, const QString& AText) const
{
    if (NumberOfReservations())
        return AText;
    if (AllHours()) {
        const int hours = int(AHours), possible = int(APossible);
        if (hours < 1 || possible < 1)
            return {};
        return FormatFloat(Format1, double(hours) / possible * 100) + QStringLiteral("%");
    }
    if (AHours <= 0 || APossible <= 0)
        return {};
    return FormatFloat(Format1, HoursPerDay * std::abs(AHours) / APossible * 100) + QStringLiteral("%");
}

QString TOccupancyHallForm::WholeDayPercentText(double ASum, TDayRole ARole, bool AAllHalls) const
{
    double whole = DayCount(ARole) * double(HoursPerDay);
    if (AAllHalls)
        whole *= FNumberOfHalls;
    if (whole <= 0)
        return {};
    if (AllHours()) {
        const int n = int(ASum);
        return n < 1 ? QString() : FormatFloat(Format1, n / whole * 100);
    }
    return ASum <= 0 ? QString() : FormatFloat(Format1, HoursPerDay * std::abs(ASum) / whole * 100);
}

QString TOccupancyHallForm::AverageText(double ASum, TDayRole ARole) const
{
    const int whole = int(ASum);
    const int days = DayCount(ARole);
    if (whole < 1 || days < 1)
        return {};
    return WithHours(FormatFloat(Format1, double(whole) / days));
}

QString TOccupancyHallForm::TotalPercentText(double ASum, int ADays) const
{
    const double whole = double(ADays) * FNumberOfHoursPerDay * FNumberOfHalls;
    if (ASum == 0 || whole <= 0)
        return {};
    return FormatFloat(Format1, ASum / whole * 100) + QStringLiteral("%");
}

int TOccupancyHallForm::GetNumberOfDaysInGroup(TDayRole ARole, const QDate& ADay) const
{
    if (!ADay.isValid())
        return 0;
    QDate first, last;
    if (rbTotalYear->isChecked()) {
        first = QDate(ADay.year(), 1, 1);
        last = QDate(ADay.year(), 12, 31);
    } else if (rbTotalMonth->isChecked()) {
        first = QDate(ADay.year(), ADay.month(), 1);
        last = first.addMonths(1).addDays(-1);
    } else {
        first = ADay.addDays(1 - ADay.dayOfWeek());
        last = first.addDays(6);
    }
    first = std::max(first, QDateFromDateTime(FromDate()));
    last = std::min(last, QDateFromDateTime(ToDate()));
    if (last < first)
        return 0;
    if (ARole == TDayRole::All)
        return int(first.daysTo(last)) + 1;
    int days = 0;
    for (QDate d = first; d <= last; d = d.addDays(1))
        if (TTDateTime::IsWeekend(DateTimeFromQDate(d), FDaysInWeekend) == (ARole == TDayRole::Weekend))
            ++days;
    return days;
}

QString TOccupancyHallForm::TitleText() const
{
    const bool perDay = sbPagePerDay->isChecked();
    const QString day = perDay && clDataSet && clDataSet->Active() && !clDataSet->IsEmpty()
                            ? DateToStr(DateTimeFromQDate(DayOf(clDataSet->FieldByName(FDateStamp)->AsString())))
                            : QString();
    if (NumberOfReservations())
        return perDay ? tr("Halls statistic (Reservations) on %1").arg(day) : tr("Halls statistic");
    return perDay ? tr("Halls statistic in hours on %1").arg(day) : tr("Halls statistic in hours");
}

QString TOccupancyHallForm::ExplainText() const
{
    if (NumberOfReservations())
        return tr("Number of reservations");
    if (AllHours())
        return tr("All hour") + QStringLiteral(": ") + tr("9:15 to 10:30 counted as two hours");
    return tr("Real hour") + QStringLiteral(": ") + tr("9:15 to 10:30 counted as 1 hour and 15 minutes");
}

QString TOccupancyHallForm::GroupCaption(int ANumber) const
{
    if (rbTotalYear->isChecked())
        return tr("Year: ") + QString::number(ANumber);
    if (rbTotalMonth->isChecked())
        return tr("Month: ") + QLocale().standaloneMonthName(std::clamp(ANumber, 1, 12), QLocale::LongFormat);
    return tr("Week: ") + QString::number(ANumber);
}

void TOccupancyHallForm::BuildHallColumns()
{
    // 1: a new report; the previous one, and its hall columns, go.
    FLayout = std::make_shared<TLayout>();
    FLayout->Report = std::make_unique<TppReport>();
    TppReport& r = *FLayout->Report;
    r.SetName(QStringLiteral("ReportOccupancyHall"));
    r.SetDataPipeline(pplReservations.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    TppFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const bool reservations = NumberOfReservations();
    const bool perHour = cbOccupancyPerHour->isChecked();
    const QString d = reservations ? QString() : Format1;
    const auto right = TppTextAlignment::taRightJustified;
    const auto named = [](auto& AComponent, const QString& AName) -> decltype(AComponent) {
        AComponent.SetName(AName);
        return AComponent;
    };
    const auto sum = [&](TppBand& ABand, const QString& AName, const QString& AField, double ALeft, double ATop,
                         double AWidth, TppGroup* AReset) -> TppDBCalc& {
        TppDBCalc& c = named(ABand.AddDBCalc(AField, ALeft, ATop, AWidth, TppCalcType::dcSum, right), AName);
        c.SetHeight(DataHeight);
        c.SetResetGroup(AReset);
        c.SetBlankWhenZero(true);
        return c;
    };

    // The title: criteria, hotel, system line, title and the column captions.
    TppBand& title = r.Title();
    title.SetHeight(28.84);
    TppLabel& criteria1 = named(title.AddLabel(QString(), 0, 0.529, 133.086), QStringLiteral("pplblCriteria1"));
    criteria1.SetWordWrap(true);
    criteria1.OnGetText = [this](QString& t) { t = GetTypeText(); };
    TppLabel& criteria2 = named(title.AddLabel(QString(), 0, 4.498, 133.086), QStringLiteral("pplblCriteria2"));
    criteria2.SetWordWrap(true);
    criteria2.OnGetText = [this](QString& t) { t = GetStatusText(); };
    named(title.AddLabel(QString(), 219.605, 0.529, 60.061), QStringLiteral("pplblHotelName")).OnGetText = [this](QString& t) {
        t = GetHotelNameString(rcblHotel);
    };
    named(title.AddLabel(QString(), 219.605, 4.233, 60.061), QStringLiteral("pplblSysInfo")).OnGetText = [](QString& t) { t = GetSystemInfoText(); };
    TppLabel& heading = named(title.AddLabel(QString(), 0, 9.525, 280.194, TppTextAlignment::taCentered), QStringLiteral("ppLblTitle"));
    heading.Font().Size = TitleFontSize;
    heading.Font().Bold = true;
    heading.OnGetText = [this](QString& t) { t = TitleText(); };
    title.AddHLine(0, 8.467, r.PrintableWidth());
    title.AddHLine(0, 16.14, r.PrintableWidth());
    title.AddLabel(tr("Hall number"), 66.675, 19.579, 201.084, TppTextAlignment::taCentered);
    // Each caption as wide as the room to the next one.
    const std::tuple<const char*, double, double> captions[] = {
        {"Date", 0, 17.5}, {"Week", 17.992, 9}, {"Day of week", 27.252, 18.3}, {"Index", 45.773, 13}, {"Month", 59.002, 9.5}};
    for (const auto& [caption, left, width] : captions)
        title.AddLabel(tr(caption), left, 23.283, width);
    TppLabel& occCaption = named(title.AddLabel(tr("Occ %"), OccPercentLeft, 23.283, FigureWidth, right), QStringLiteral("pplblOccPercentDay"));
    title.AddLabel(tr("Total"), TotalLeft, 23.283, FigureWidth, right);
    title.AddHLine(0, 27.781, r.PrintableWidth());

    // The detail: one day and count type.
    TppBand& detail = r.Detail();
    detail.SetHeight(DataHeight + 0.5);
    TppMemo& memo = named(detail.AddMemo(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()), 0, 0, 1, DataHeight),
                          QStringLiteral("ppMemo1"));
    memo.SetStretch(true);
    memo.SetVisible(SpinEditExtraLines->value() > 0);
    named(detail.AddDBText(FDateStamp, 0, 0, 17), QStringLiteral("ppDBTextDateStamp")).OnGetText = [](QString& t) {
        t = DateToStr(DateTimeFromQDate(DayOf(t)));
    };
    named(detail.AddDBText(FDateStamp, 17.992, 0, 7, right), QStringLiteral("ppDBTextWeekNo")).OnGetText = [](QString& t) {
        t = QString::number(DayOf(t).weekNumber());
    };
    named(detail.AddDBText(FDateStamp, 27.252, 0, 18), QStringLiteral("ppDBTextWeekDay")).OnGetText = [](QString& t) {
        t = QLocale().dayName(DayOf(t).dayOfWeek(), QLocale::LongFormat);
    };
    named(detail.AddDBText(QStringLiteral("CountType"), 45.773, 0, 13), QStringLiteral("ppDBTextIndex"));
    named(detail.AddDBText(FDateStamp, 59.002, 0, 8), QStringLiteral("ppDBTextMonth")).OnGetText = [](QString& t) {
        t = QString::number(DayOf(t).month());
    };
    TppDBText& occDay = named(detail.AddDBText(FTotal, OccPercentLeft - FigureWidth, 0, FigureWidth, right),
                              QStringLiteral("ppDBTextOccPercentTotal"));
    occDay.OnGetText = [this](QString& t) { t = DayOccupancyText(clDataSet->FieldByName(FTotal)->AsFloat()); };
    TppDBText& total = named(detail.AddDBText(FTotal, TotalLeft, 0, FigureWidth, right), QStringLiteral("ppDBTextTotal"));
    total.SetDisplayFormat(d);
    total.OnGetText = [this](QString& t) { t = WithHours(t); };
    // 3: the separator line between rows when the hotel wants it.
    TppLine& separator = named(detail.AddHLine(0, 0, r.PrintableWidth()), QStringLiteral("ppLine"));
    separator.SetVisible(THotelSetupTX::SettingBool(TSetting::hsShowExtraLineOnReports));

    // The footer: the explanation, the page and the own hours.
    TppBand& footer = r.Footer();
    footer.SetHeight(15);
    footer.AddHLine(0, 5.556, r.PrintableWidth());
    named(footer.AddLabel(QString(), 0, 6.35, 200), QStringLiteral("pplblExplain")).OnGetText = [this](QString& t) { t = ExplainText(); };
    TppSystemVariable& page = named(footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 230, 6.35, 40, right), QStringLiteral("ppPageID"));
    page.OnGetText = [this](QString& t) {
        t = tr("Page %1 of %2").arg(FLayout->Report->PageNo()).arg(FLayout->Report->PageCount());
    };
    named(footer.AddLabel(QString(), 0, 10.848, 200), QStringLiteral("ppLabelOwnHours")).OnGetText = [this](QString& t) {
        t = FNumberOfHoursOwn < 1 ? QString() : tr("Day start: %1. Day end: %2").arg(spedDayStart->value()).arg(spedDayEnd->value());
    };

    // The hotel group: the report totals, the averages and the period table.
    TppGroup& hotel = r.AddGroup();
    hotel.OnGetBreakValue = [this] { return GetHotelNameString(rcblHotel); };
    hotel.SetResetPageNo(true);
    // 4: a page per group only with page per day.
    hotel.SetNewPage(sbPagePerDay->isChecked());
    TppBand& totals = hotel.Footer();
    totals.SetHeight(38);
    struct TTotalRow {
        const char* Caption;
        double Top;
        const char *Sum, *Percent;
        QString Field;
        TDayRole Role;
    };
    const TTotalRow totalRows[] = {
        {"Total weekdays", 0.519, "ppDBCalcTotalWeekdays", "ppdbCalcTotalWeekdaysPercent", FTotalWeekday, TDayRole::Weekday},
        {"Total weekend", 5.017, "ppDBCalcTotalWeekend", "ppdbCalcTotalWeekendPercent", FTotalWeekend, TDayRole::Weekend},
        {"Grand Total", 9.25, "ppDBCalcTotal", "ppdbCalcTotalTotalPercent", FTotal, TDayRole::All},
    };
    for (const TTotalRow& row : totalRows) {
        totals.AddLabel(tr(row.Caption), 0, row.Top, CaptionWidth).Font().Bold = true;
        TppDBCalc& s = sum(totals, QString::fromLatin1(row.Sum), row.Field, TotalLeft, row.Top, FigureWidth, &hotel);
        s.SetDisplayFormat(d);
        s.OnGetText = [this](QString& t) { t = WithHours(t); };
        TppDBCalc& p = sum(totals, QString::fromLatin1(row.Percent), row.Field, OccPercentLeft - FigureWidth, row.Top, FigureWidth, &hotel);
        p.OnGetText = [this, role = row.Role](QString& t) { t = t.trimmed().isEmpty() ? QString() : TotalPercentText(NumberOf(t), DayCount(role)); };
        p.SetVisible(!reservations);
    }
    totals.AddHLine(0, 14.287, r.PrintableWidth());
    struct TAverageRow {
        const char *Name, *Hours, *Reservations;
        double Top;
        const char *DaysName, *SumName;
        QString Field;
        TDayRole Role;
    };
    const TAverageRow averages[] = {
        {"ppLabel3", "Average hour weekdays for: ", "Average res. weekdays for: ", 15.875, "pplblNumberOfDaysWeekday",
         "ppDBCalcTotalHoursAvgWeekday", FTotalWeekday, TDayRole::Weekday},
        {"ppLabel5", "Average hour weekend for: ", "Average res. weekend for: ", 20.108, "pplblNumberOfDaysWeekend",
         "ppDBCalcTotalHoursAvgWeekend", FTotalWeekend, TDayRole::Weekend},
        {"pplblAverage", "Average hour total for: ", "Average res. total for: ", 24.341, "pplblNumberOfDays", "ppDBCalcTotalHoursAvg",
         FTotal, TDayRole::All},
    };
    for (const TAverageRow& row : averages) {
        named(totals.AddLabel(tr(reservations ? row.Reservations : row.Hours), 0, row.Top, CaptionWidth), QString::fromLatin1(row.Name));
        named(totals.AddLabel(QString(), DayCountLeft, row.Top, DayCountWidth), QString::fromLatin1(row.DaysName)).OnGetText =
            [this, role = row.Role](QString& t) { t = QString::number(DayCount(role)) + tr(" days"); };
        TppDBCalc& a = sum(totals, QString::fromLatin1(row.SumName), row.Field, TotalLeft, row.Top, FigureWidth, &hotel);
        a.SetDisplayFormat(row.Role == TDayRole::All ? Format1 : d);
        a.OnGetText = [this, role = row.Role](QString& t) { t = AverageText(NumberOf(t), role); };
    }
    // The period table beneath the totals.
    TppSubReport& sub = named(totals.AddSubReport(0, 32.274, r.PrintableWidth()), QStringLiteral("ppSubReportOccupancy"));
    sub.SetVisible(cbShowPeriodPart->isChecked());
    TppReport& s = sub.Report();
    s.SetDataPipeline(pplOccupancy.get());
    s.SetDefaultFont(font);
    TppBand& periodRow = s.Detail();
    periodRow.SetHeight(DataHeight + 0.5);
    TppMemo& memo2 = named(periodRow.AddMemo(RoomListReportParts::ExtraLines(SpinEditExtraLines->value()), 0, 0, 1, DataHeight),
                           QStringLiteral("ppMemo2"));
    memo2.SetStretch(true);
    memo2.SetVisible(SpinEditExtraLines->value() > 0);
    named(periodRow.AddDBText(QStringLiteral("PeriodTypeText"), 0, 0, 37.571), QStringLiteral("ppDBTextOccPeriodType"));
    TppDBText& periodTotal = named(periodRow.AddDBText(FTotal, TotalLeft, 0, FigureWidth, right), QStringLiteral("ppDBTextOccTotal"));
    periodTotal.OnGetText = [this](QString& t) {
        t = PeriodOccupancyText(cdsOccupancy->FieldByName(FTotal)->AsFloat(), cdsOccupancy->FieldByName(FTotalPossible)->AsFloat(), t);
    };
    TppGroup& periodGroup = s.AddGroup();
    periodGroup.OnGetBreakValue = [] { return QString(); };
    periodGroup.SetKeepTogether(true);
    TppBand& wholeDays = periodGroup.Footer();
    wholeDays.SetHeight(19);
    wholeDays.AddHLine(0, 0, r.PrintableWidth());
    const std::tuple<const char*, const char*, double, const char*, QString, TDayRole> wholeRows[] = {
        {"pplblTotal", "Average weekday in % (whole day)", 0.265, "ppDBCalcOccTotalWeekday", FTotalWeekday, TDayRole::Weekday},
        {"ppLabel4", "Average weekend in % (whole day)", 4.498, "ppDBCalcOccTotalWeekend", FTotalWeekend, TDayRole::Weekend},
        {"ppLabel6", "Average total in % (whole day)", 8.731, "ppDBCalcOccTotal", FTotal, TDayRole::All},
    };
    for (const auto& [name, caption, top, sumName, field, role] : wholeRows) {
        named(wholeDays.AddLabel(tr(caption), 0, top, 60), QString::fromLatin1(name)).SetVisible(!perHour);
        TppDBCalc& w = sum(wholeDays, QString::fromLatin1(sumName), field, TotalLeft, top, FigureWidth, &periodGroup);
        w.SetVisible(!perHour);
        w.OnGetText = [this, role = role](QString& t) { t = WholeDayPercentText(NumberOf(t), role, true); };
    }
    named(wholeDays.AddLabel(tr("Percentage calculated as: Number of hours occupied in time span / (Number of hours in time span * "
                                "Number of selected days) * 100"),
                             0, 14.552, 250),
          QStringLiteral("ppLabel2"));
    // 7: the percentages are hours' figures.
    wholeDays.SetVisible(!reservations);
    periodTotal.SetVisible(!perHour);

    // The year, month or week group: its caption and its period totals.
    TppGroup& period = r.AddGroup(QStringLiteral("GroupBy"));
    FLayout->PeriodGroup = &period;
    period.SetKeepTogether(true);
    TppBand& ph = period.Header();
    ph.SetHeight(7);
    named(ph.AddDBText(QStringLiteral("GroupBy"), 0, 0, 1), QStringLiteral("ppdbtGroupBy")).SetVisible(false);
    named(ph.AddDBText(QStringLiteral("GroupByInt"), 0, 2.381, 60), QStringLiteral("ppdbtGroupByInt")).OnGetText = [this](QString& t) {
        t = GroupCaption(t.toInt());
    };
    TppBand& pf = period.Footer();
    pf.SetHeight(14);
    pf.AddHLine(0, 0, r.PrintableWidth());
    const TTotalRow periodRows[] = {
        {"Period weekdays", 0.794, "ppDBCalcPeriodWeekdays", "ppdbCalcPeriodWeekdaysPercent", FTotalWeekday, TDayRole::Weekday},
        {"Period weekend", 5.292, "ppDBCalcPeriodWeekend", "ppdbCalcPeriodWeekendPercent", FTotalWeekend, TDayRole::Weekend},
        {"Period Total", 9.525, "ppDBCalcPeriodTotal", "ppdbCalcPeriodTotalPercent", FTotal, TDayRole::All},
    };
    for (const TTotalRow& row : periodRows) {
        pf.AddLabel(tr(row.Caption), 0, row.Top, CaptionWidth).Font().Bold = true;
        TppDBCalc& s2 = sum(pf, QString::fromLatin1(row.Sum), row.Field, TotalLeft, row.Top, FigureWidth, &period);
        s2.SetDisplayFormat(d);
        s2.OnGetText = [this](QString& t) { t = WithHours(t); };
        TppDBCalc& p = sum(pf, QString::fromLatin1(row.Percent), row.Field, OccPercentLeft - FigureWidth, row.Top, FigureWidth, &period);
        p.SetVisible(!reservations);
        p.OnGetText = [this, role = row.Role](QString& t) {
            if (!FLayout->PeriodGroup->Header().Visible() || t.trimmed().isEmpty() || NumberOf(t) == 0) {
                t.clear();
                return;
            }
            const int days = GetNumberOfDaysInGroup(role, DayOf(clDataSet->FieldByName(FDateStamp)->AsString()));
            t = days > 0 ? TotalPercentText(NumberOf(t), days) : QString();
        };
    }
    r.AddGroup();   // ppGroup4: empty bands

    // 5: what the totals-only, specified and period choices show.
    detail.SetVisible(!rbShowOnlyTotals->isChecked());
    ph.SetVisible(!rbSpecified->isChecked());
    pf.SetVisible(!rbSpecified->isChecked());
    // 7: the occupancy column only for hours.
    occCaption.SetVisible(!reservations);
    occDay.SetVisible(!reservations);

    // 8, 9: the hall columns and their formats.
    for (int i = 0; i < FHallStringList.size(); ++i) {
        const QString& k = FHallStringList.at(i);
        const double left = HallLeft + HallPitch * i;
        const QString caption = HallCaption(k);
        TppLabel& label = named(title.AddLabel(caption.isEmpty() ? tr("No hall") : caption, left, 22.754, HallWidth),
                                QStringLiteral("ppLabelHallNumber") + k);
        label.SetHeight(LabelHeight);
        label.SetWordWrap(true);
        TppDBText& hours = named(detail.AddDBText(QStringLiteral("NumberOfHours") + k, left, 0, HallWidth, right),
                                 QStringLiteral("ppDBTextNoOfHours") + k);
        hours.SetHeight(DataHeight);
        hours.SetDisplayFormat(d);
        hours.OnGetText = [](QString& t) {
            if (t.trimmed().isEmpty())
                t = QStringLiteral("0");
        };
        const std::tuple<const char*, const char*, double> hallTotals[] = {
            {"ppDBCalcNoOfHoursWeekday", "NumberOfHoursWeekday", 0.794},
            {"ppDBCalcNoOfHoursWeekend", "NumberOfHoursWeekend", 5.292},
            {"ppDBCalcNoOfHours", "NumberOfHours", 9.525},
        };
        for (TppGroup* group : {&hotel, &period})
            for (const auto& [name, field, top] : hallTotals) {
                TppDBCalc& c = sum(group->Footer(), QString::fromLatin1(name) + k, QString::fromLatin1(field) + k, left, top, HallWidth, group);
                c.SetBlankWhenZero(false);
                c.SetDisplayFormat(d);
            }
        const std::tuple<const char*, const char*, double, TDayRole> hallAverages[] = {
            {"ppDBCalcHoursAvgWeekday", "NumberOfHoursWeekday", 16.14, TDayRole::Weekday},
            {"ppDBCalcHoursAvgWeekend", "NumberOfHoursWeekend", 20.373, TDayRole::Weekend},
            {"ppDBCalcHoursAvg", "NumberOfHours", 24.606, TDayRole::All},
        };
        for (const auto& [name, field, top, role] : hallAverages) {
            TppDBCalc& c = sum(totals, QString::fromLatin1(name) + k, QString::fromLatin1(field) + k, left, top, HallWidth, &hotel);
            c.SetBlankWhenZero(false);
            c.SetDisplayFormat(d);
            c.OnGetText = [this, role = role](QString& t) { t = AverageText(NumberOf(t), role); };
        }
        TppDBText& occ = named(periodRow.AddDBText(QStringLiteral("Occ") + k, left, 0, HallWidth, right), QStringLiteral("ppDBTextOccNoOfHours") + k);
        occ.SetHeight(DataHeight);
        occ.SetDisplayFormat(d);
        occ.OnGetText = [reservations](QString& t) {
            if (t.trimmed().isEmpty())
                t = reservations ? QStringLiteral("0") : QStringLiteral("0.00");
        };
        const std::tuple<const char*, const char*, double, TDayRole> hallWhole[] = {
            {"ppDBCalcOccNoOfHoursWeekday", "NumberOfHoursWeekday", 0.265, TDayRole::Weekday},
            {"ppDBCalcOccNoOfHoursWeekend", "NumberOfHoursWeekend", 4.498, TDayRole::Weekend},
            {"ppDBCalcOccNoOfHours", "NumberOfHours", 8.731, TDayRole::All},
        };
        for (const auto& [name, field, top, role] : hallWhole) {
            TppDBCalc& c = sum(wholeDays, QString::fromLatin1(name) + k, QString::fromLatin1(field) + k, left, top, HallWidth, &periodGroup);
            c.SetBlankWhenZero(false);
            c.SetVisible(!perHour);
            c.OnGetText = [this, role = role](QString& t) { t = WholeDayPercentText(NumberOf(t), role, false); };
        }
    }
    // 11: the spreadsheet's column spacing.
    TReportBuilderComponent::SetExcelColSpacing(ExcelColSpacing);
}
