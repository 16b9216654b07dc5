// The halls report's two layouts, A4 landscape over the grid: by hall, a block of rows per
// day under a column per hall (the columns made at every run), and by day, a row block per
// hall under a column per weekday; their shared header and the texts they work out while
// they print.
#include "Units/reports/conference/HallsArrArrivalsUnit_W10.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Pipeline.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DateTimeCL.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QRadioButton>

#include <cmath>
#include <utility>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double PageMargin = 8;
constexpr double FontSize = 8;
constexpr double TitleFontSize = 12;
constexpr double HeaderHeight = 24.342;
constexpr double CaptionTop = 17.727, CaptionHeight = 3.175;
constexpr double DateColumn = 20, HallColumn = 32;
constexpr double TextHeight = 3.704;
constexpr double ByHallRowHeight = 19.6;
// The list by day: the hall name column and seven weekday columns.
constexpr double HallNameColumn = 25;
constexpr double ByDayRowHeight = 17.5;

// The day of a SortTime text; invalid for 0 or empty.
QDate DayOf(const QString& ASortTime)
{
    const int day = ASortTime.trimmed().toInt();
    return day > 0 ? QDateFromDateTime(TDateTime(day)) : QDate();
}

}   // namespace

struct THallsArrArrivalForm::TLayout {
    std::unique_ptr<TppReport> ByHall, ByDay;
    TppLine *HeaderBottom = nullptr, *RowLine = nullptr;
    TppGroup* DayGroup = nullptr;
    std::array<TppLabel*, DaysInWeek> DayCaptions{};
    // The run's hall-column components and the bands that own them.
    std::vector<std::pair<TppContainer*, TppComponent*>> ReportObj;
};

TppReport* THallsArrArrivalForm::ReportHallsArrArrival() const { return FLayout->ByHall.get(); }
TppReport* THallsArrArrivalForm::ppReportHallsArrArrivalDT() const { return FLayout->ByDay.get(); }

QString THallsArrArrivalForm::DayNameText(const QString& ASortTime)
{
    const QDate day = DayOf(ASortTime);
    return day.isValid() ? QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat) : QString();
}

QString THallsArrArrivalForm::DayDateText(const QString& ASortTime)
{
    const QDate day = DayOf(ASortTime);
    return day.isValid() ? DateToStr(DateTimeFromQDate(day)) : QString();
}

QString THallsArrArrivalForm::TitleText() const
{
    const QString halls = tr("%1 Halls").arg(fRepText);
    if (sbPagePerDay->isChecked()) {
        // The list by day has no day rows: its page is the week from the from-date.
        TDateTime day = FromDate();
        if (rbListByHall->isChecked() && FHallsDataSet && FHallsDataSet->Active() && !FHallsDataSet->IsEmpty()) {
            const int sortTime = FHallsDataSet->FieldByName(S("SortTime"))->AsInteger();
            if (sortTime > 0)
                day = TDateTime(sortTime);
        }
        return tr("%1 Halls on %2").arg(fRepText, DateToStr(day));
    }
    return tr("%1 on period: %2 to %3").arg(halls, DateToStr(FromDate()), DateToStr(ToDate()));
}

QString THallsArrArrivalForm::SubjectText() const
{
    if (sbPagePerDay->isChecked())
        return fRepText + tr(" Halls report");
    return fRepText + tr(" Halls on ") + DateToStr(FromDate()) + tr(" to ") + DateToStr(ToDate());
}

void THallsArrArrivalForm::BuildLayouts()
{
    FLayout = std::make_shared<TLayout>();
    TppFont font;
    font.Name = S("Arial");
    font.Size = FontSize;
    const auto named = [](auto& AComponent, const QString& AName) -> decltype(AComponent) {
        AComponent.SetName(AName);
        return AComponent;
    };
    // What both layouts print above the grid: criteria, hotels, system line and title; the
    // header leaves later pages of a spreadsheet.
    const auto newReport = [&](const QString& AName, const char* APageLabel) {
        auto report = std::make_unique<TppReport>();
        TppReport& r = *report;
        r.SetName(AName);
        r.SetDataPipeline(pplReservations.get());
        r.SetPaperSize(TppPaperSize::A4);
        r.SetOrientation(TppOrientation::poLandscape);
        r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
        r.SetDefaultFont(font);
        r.OnStartSecondPass = [] {};
        const double width = r.PrintableWidth();
        TppBand& header = r.Header();
        header.SetHeight(HeaderHeight);
        TppLabel& criteria1 = named(header.AddLabel(QString(), 0, 0.5, width - 82), S("pplblCriteria1"));
        criteria1.SetWordWrap(true);
        criteria1.OnGetText = [this](QString& t) { t = GetTypeText(); };
        TppLabel& criteria2 = named(header.AddLabel(QString(), 0, 4.5, width - 82), S("pplblCriteria2"));
        criteria2.SetWordWrap(true);
        criteria2.OnGetText = [this](QString& t) { t = GetStatusText(); };
        named(header.AddLabel(QString(), width - 80, 0.5, 80, TppTextAlignment::taRightJustified), S("pplblHotelName")).OnGetText =
            [this](QString& t) { t = GetHotelNameString(rcblHotel); };
        named(header.AddLabel(QString(), width - 80, 4.5, 80, TppTextAlignment::taRightJustified), S("pplblSysInfo")).OnGetText =
            [](QString& t) { t = GetSystemInfoText(); };
        TppLabel& title = named(header.AddLabel(QString(), 0, 9.5, width, TppTextAlignment::taCentered), S("ppLblTitle"));
        title.Font().Size = TitleFontSize;
        title.Font().Bold = true;
        title.SetHeight(5.5);
        title.OnGetText = [this](QString& t) { t = TitleText(); };
        header.AddHLine(0, 16.5, width);
        TppReport* self = report.get();
        header.BeforePrint = [this, self] {
            const bool hide = !THotelSetupTX::SettingBool(TSetting::hsShowHeaderFooterInExcelExport) && IsExcelFormat() &&
                              self->PageNo() > 1;
            self->Header().SetHeight(hide ? 0 : HeaderHeight);
            self->Header().SetVisible(!hide);
        };
        AddPageFooter(r, TextHeight, false);
        if (TppComponent* page = r.Footer().ComponentCount() > 0 ? r.Footer().Components(r.Footer().ComponentCount() - 1) : nullptr)
            page->SetName(S(APageLabel));
        return report;
    };

    // List by hall: the date column; the hall columns come with each run.
    FLayout->ByHall = newReport(S("ReportHallsArrArrival"), "ppPageID");
    TppReport& h = *FLayout->ByHall;
    h.Header().AddLabel(tr("Date"), 0, CaptionTop, DateColumn).Font().Bold = true;
    h.Header().AddVLine(0, CaptionTop - 0.5, HeaderHeight - CaptionTop + 0.5);
    FLayout->HeaderBottom = &named(h.Header().AddHLine(0, HeaderHeight - 0.8, h.PrintableWidth()), S("ppLine13"));
    TppBand& detail = h.Detail();
    detail.SetHeight(ByHallRowHeight);
    detail.SetPrintHeight(TppPrintHeight::phStatic);
    named(detail.AddDBText(S("SortTime"), 0.5, 1.323, DateColumn - 1), S("ppDBTextDateDay")).OnGetText = [](QString& t) {
        t = DayNameText(t);
    };
    named(detail.AddDBText(S("SortTime"), 0.5, 6.085, DateColumn - 1), S("ppDBTextDateDate")).OnGetText = [](QString& t) {
        t = DayDateText(t);
    };
    detail.AddVLine(0, 0, ByHallRowHeight).SetStretchWithParent(true);
    FLayout->RowLine = &named(detail.AddHLine(0, ByHallRowHeight - 0.3, h.PrintableWidth()), S("ppLine8"));
    TppGroup& day = h.AddGroup(S("SortTime"));
    FLayout->DayGroup = &day;
    day.Header().SetVisible(false);

    // List by day: the hall name and the seven weekdays.
    FLayout->ByDay = newReport(S("ppReportHallsArrArrivalDT"), "pplblPageNumberDT");
    TppReport& w = *FLayout->ByDay;
    const double dayWidth = (w.PrintableWidth() - HallNameColumn) / DaysInWeek;
    w.Header().AddLabel(tr("Hall"), 0.5, CaptionTop, HallNameColumn - 1).Font().Bold = true;
    w.Header().AddHLine(0, HeaderHeight - 0.8, w.PrintableWidth());
    TppBand& row = w.Detail();
    row.SetHeight(ByDayRowHeight);
    // A hall's or a booker's name too long for its cell wraps and the row grows with it.
    row.SetPrintHeight(TppPrintHeight::phDynamic);
    TppDBText& hallName = named(row.AddDBText(S("HallName"), 0.5, 0.5, HallNameColumn - 1), S("ppDBTextHallName"));
    hallName.Font().Bold = true;
    hallName.SetWordWrap(true);
    const auto right = TppTextAlignment::taRightJustified;
    for (int i = 1; i <= DaysInWeek; ++i) {
        const QString n = QString::number(i);
        const double left = HallNameColumn + (i - 1) * dayWidth;
        TppLabel& caption = named(w.Header().AddLabel(QString(), left + 1, CaptionTop, dayWidth - 2, TppTextAlignment::taCentered),
                                  S("pplblDate") + n + S("DT"));
        caption.Font().Bold = true;
        FLayout->DayCaptions[std::size_t(i - 1)] = &caption;
        w.Header().AddVLine(left, CaptionTop - 0.5, HeaderHeight - CaptionTop + 0.5);
        row.AddVLine(left, 0, ByDayRowHeight).SetStretchWithParent(true);
        const double half = (dayWidth - 2) / 2;
        TppDBText& name = named(row.AddDBText(S("NameToPrint") + n, left + 1, 0.5, dayWidth - 2), S("DBNameToPrint") + n);
        name.Font().Bold = true;
        name.SetWordWrap(true);
        named(row.AddDBText(S("ReferenceNumber") + n, left + 1, 4.5, half), S("DBReferenceNumber") + n).SetBlankWhenZero(true);
        named(row.AddDBText(S("Pax") + n, left + 1 + half, 4.5, half, right), S("DBPax") + n).SetBlankWhenZero(true);
        named(row.AddDBText(S("TableSetupNote") + n, left + 1, 8.5, dayWidth - 2), S("DBTableSetupNote") + n);
        named(row.AddDBText(S("ArrivalTime") + n, left + 1, 12.5, half), S("DBArrivalTime") + n);
        named(row.AddDBText(S("DepartureTime") + n, left + 1 + half, 12.5, half, right), S("DBDepartureTime") + n);
    }
    w.Header().AddVLine(w.PrintableWidth(), CaptionTop - 0.5, HeaderHeight - CaptionTop + 0.5);
    row.AddVLine(w.PrintableWidth(), 0, ByDayRowHeight).SetStretchWithParent(true);
    row.AddHLine(0, ByDayRowHeight - 0.3, w.PrintableWidth());
}

void THallsArrArrivalForm::SetDayCaptions()
{
    const int from = int(std::floor(FromDate().Value()));
    for (int i = 0; i < DaysInWeek; ++i)
        FLayout->DayCaptions[std::size_t(i)]->SetCaption(DateToStr(TDateTime(from + i)));
}

void THallsArrArrivalForm::FreeReportObj()
{
    if (!FLayout)
        return;
    for (const auto& [owner, component] : FLayout->ReportObj)
        owner->RemoveComponent(component);
    FLayout->ReportObj.clear();
}

void THallsArrArrivalForm::BuildHallColumns()
{
    // 1: the previous run's columns go.
    FreeReportObj();
    TppReport& r = *FLayout->ByHall;
    TppBand& header = r.Header();
    TppBand& detail = r.Detail();
    std::vector<std::pair<TppContainer*, TppComponent*>>& owned = FLayout->ReportObj;
    // 2: a page per day when asked.
    FLayout->DayGroup->SetNewPage(sbPagePerDay->isChecked());
    // 4: the halls.
    ChooseHalls();
    // 5: a column per hall.
    struct TCellText {
        const char* Field;
        double Left, Top, Width;
        bool Bold;
    };
    const TCellText cells[] = {{"NameToPrint", 1.323, 1.323, 29.803, true},     {"ReferenceNumber", 1.323, 6.085, 18.785, false},
                               {"Pax", 19.377, 6.085, 11.3, false},            {"TableSetupNote", 1.323, 10.583, 29.803, false},
                               {"ArrivalTime", 1.323, 15.081, 18.785, false},  {"DepartureTime", 19.377, 15.081, 11.3, false}};
    int k = 0;
    for (const THallColumn& hall : FColumns) {
        const double left = DateColumn + HallColumn * k;
        TppLabel& name = header.AddLabel(hall.Name, left, CaptionTop, HallColumn, TppTextAlignment::taCentered);
        name.SetName(S("lblConferenceRoom") + hall.Number);
        name.SetHeight(CaptionHeight);
        name.Font().Bold = true;
        owned.emplace_back(&header, &name);
        TppLine& line = detail.AddVLine(left, 0, ByHallRowHeight);
        line.SetName(S("Myline") + QString::number(k));
        line.SetStretchWithParent(true);
        owned.emplace_back(&detail, &line);
        TppLine& headLine = header.AddVLine(left, CaptionTop - 0.5, HeaderHeight - CaptionTop + 0.5);
        owned.emplace_back(&header, &headLine);
        for (const TCellText& c : cells) {
            TppDBText& text = detail.AddDBText(S(c.Field) + hall.Number, left + c.Left, c.Top, c.Width);
            text.SetName(S("DB") + S(c.Field) + hall.Number);
            text.SetHeight(TextHeight);
            text.Font().Bold = c.Bold;
            if (QLatin1String(c.Field) == QLatin1String("Pax") || QLatin1String(c.Field) == QLatin1String("ReferenceNumber"))
                text.SetBlankWhenZero(true);
            owned.emplace_back(&detail, &text);
        }
        ++k;
    }
    // 6: the closing line; the rules end there.
    const double end = DateColumn + HallColumn * k;
    TppLine& closing = detail.AddVLine(end, 0, ByHallRowHeight);
    closing.SetStretchWithParent(true);
    owned.emplace_back(&detail, &closing);
    TppLine& headClosing = header.AddVLine(end, CaptionTop - 0.5, HeaderHeight - CaptionTop + 0.5);
    owned.emplace_back(&header, &headClosing);
    FLayout->HeaderBottom->SetWidth(end + 0.015);
    FLayout->RowLine->SetWidth(end + 0.015);
}
