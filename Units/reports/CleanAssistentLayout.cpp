// The cleaning assistant's layout: A4 landscape; the title, status criteria, minutes per
// assistant, hotels and system information above the headings; a group per date under the
// date, one line per room type, the day's total with its required staff, and the grand total.
#include "Units/reports/CleanAssistent.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/reports/RoomListReportParts.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QDate>
#include <QSpinBox>

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

constexpr double PageMargin = 6.35;
constexpr double FontSize = 8;
constexpr double RowHeight = 4.2;
constexpr double HeadingTop = 24;
constexpr double HeaderHeight = HeadingTop + 2 * RowHeight + 1.5;
constexpr double TypeLeft = 0, TypeWidth = 40;
constexpr double FirstFigureLeft = 42;
constexpr double FigureWidth = 19;
constexpr double GroupGap = 3;
const QString HoursFormat = QStringLiteral("###,##0.0");
using A = TppTextAlignment;

// The three parts of a line, each rooms, minutes and hours.
struct TPart {
    const char* Caption;
    const char* Prefix;
};
constexpr TPart Parts[] = {{"Stay", "Stay"}, {"Departure", "Departure"}, {"Total", "Total"}};

double PartLeft(int APart) { return FirstFigureLeft + APart * (3 * FigureWidth + GroupGap); }
constexpr double StaffLeft = FirstFigureLeft + 3 * (3 * FigureWidth + GroupGap);
constexpr double SheetsLeft = StaffLeft + 26;

}   // namespace

void TCleaningAssistant::BuildLayout()
{
    FPipeline = std::make_unique<TppDBPipeline>(FFinalList.get(), QStringLiteral("ppDBPipelineCleaning"));
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    r.SetName(QStringLiteral("ppReportCleaningAssistant"));
    r.SetDataPipeline(FPipeline.get());
    r.SetPaperSize(TppPaperSize::A4);
    r.SetOrientation(TppOrientation::poLandscape);
    r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    TppFont font;
    font.Size = FontSize;
    r.SetDefaultFont(font);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    TListHeaderShape shape;
    shape.TitleWidth = 160;
    shape.HotelWidth = 110;
    ListLayoutParts::AddListHeader(header, width, shape, [this] { return TitleText(); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& status = header.AddLabel(QString(), 0, 10, 200);
    status.SetName(QStringLiteral("lblStatusCriteria"));
    status.SetWordWrap(true);
    status.OnGetText = [this](QString& AText) { AText = StatusCriteriaText(); };
    TppLabel& minutes = header.AddLabel(QString(), 0, 14.5, 120);
    minutes.SetName(QStringLiteral("lblMinutes"));
    minutes.OnGetText = [this](QString& AText) { AText = MinutesText(); };

    const auto heading = [&header](const QString& AText, double ALeft, double ATop, double AWidth, A AAlign, const QString& AName) {
        TppLabel& l = header.AddLabel(AText, ALeft, ATop, AWidth, AAlign);
        l.SetName(AName);
        l.Font().Bold = true;
    };
    heading(tr("Room type"), TypeLeft, HeadingTop + RowHeight, TypeWidth, A::taLeftJustified, QStringLiteral("lblRoomType"));
    TppBand& detail = r.Detail();
    detail.SetHeight(RowHeight);
    detail.AddDBText(QStringLiteral("RoomTypeName"), TypeLeft, 0, TypeWidth).SetName(QStringLiteral("dbRoomTypeName"));

    TppGroup& day = r.AddGroup(QStringLiteral("Date"));
    day.SetKeepTogether(true);
    TppBand& dayHeader = day.Header();
    dayHeader.SetHeight(RowHeight + 1);
    TppDBText& date = dayHeader.AddDBText(QStringLiteral("Date"), TypeLeft, 0.5, 60);
    date.SetName(QStringLiteral("dbDate"));
    date.Font().Bold = true;
    date.OnGetText = [](QString& AText) {
        const QDate d = QDate::fromString(AText.trimmed(), QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            AText = DateToStr(DateTimeFromQDate(d));
    };
    TppBand& dayFooter = day.Footer();
    dayFooter.SetHeight(RowHeight + 2);
    dayFooter.AddHLine(FirstFigureLeft, 0.3, SheetsLeft + FigureWidth - FirstFigureLeft, 0.25);
    dayFooter.AddLabel(tr("Total"), TypeLeft, 1, TypeWidth).SetName(QStringLiteral("lblDayTotal"));
    TppBand& summary = r.Summary();
    summary.SetHeight(RowHeight + 3);
    summary.AddHLine(FirstFigureLeft, 0.5, SheetsLeft + FigureWidth - FirstFigureLeft, 0.75);
    TppLabel& grand = summary.AddLabel(tr("Grand total"), TypeLeft, 1.5, TypeWidth);
    grand.SetName(QStringLiteral("lblGrandTotal"));
    grand.Font().Bold = true;

    // A figure column: its heading, the line's value, the day's and the grand total.
    const auto figure = [&](const QString& AField, double ALeft, bool AHours) {
        TppDBText& value = detail.AddDBText(AField, ALeft, 0, FigureWidth, A::taRightJustified);
        value.SetName(QStringLiteral("db") + AField);
        value.SetBlankWhenZero(true);
        TppDBCalc& dayTotal = dayFooter.AddDBCalc(AField, ALeft, 1, FigureWidth);
        dayTotal.SetName(QStringLiteral("day") + AField);
        dayTotal.SetResetGroup(&day);
        dayTotal.SetBlankWhenZero(true);
        TppDBCalc& total = summary.AddDBCalc(AField, ALeft, 1.5, FigureWidth);
        total.SetName(QStringLiteral("sum") + AField);
        total.SetBlankWhenZero(true);
        total.Font().Bold = true;
        if (AHours) {
            value.SetDisplayFormat(HoursFormat);
            dayTotal.SetDisplayFormat(HoursFormat);
            total.SetDisplayFormat(HoursFormat);
        }
    };
    for (int p = 0; p < 3; ++p) {
        const double left = PartLeft(p);
        heading(tr(Parts[p].Caption), left, HeadingTop, 3 * FigureWidth, A::taCentered, QStringLiteral("lbl%1").arg(S(Parts[p].Prefix)));
        const char* const units[] = {"Rooms", "Minutes", "Hours"};
        for (int u = 0; u < 3; ++u) {
            const QString field = QString::fromLatin1(Parts[p].Prefix) + QString::fromLatin1(units[u]);
            heading(tr(units[u]), left + u * FigureWidth, HeadingTop + RowHeight, FigureWidth, A::taRightJustified,
                    QStringLiteral("lbl") + field);
            figure(field, left + u * FigureWidth, u == 2);
        }
    }
    heading(tr("Required"), StaffLeft, HeadingTop, 24, A::taRightJustified, QStringLiteral("lblRequired"));
    heading(tr("Cleaning Staff"), StaffLeft, HeadingTop + RowHeight, 24, A::taRightJustified, QStringLiteral("lblRequired2"));
    heading(tr("Bed sheet"), SheetsLeft, HeadingTop, FigureWidth, A::taRightJustified, QStringLiteral("lblBedSheet"));
    heading(tr("change"), SheetsLeft, HeadingTop + RowHeight, FigureWidth, A::taRightJustified, QStringLiteral("lblBedSheet2"));
    figure(QStringLiteral("TotalBedSheetChange"), SheetsLeft, false);
    // The staff of a line and of a day: the day's total comes from the day's lines.
    TppLabel& staff = detail.AddLabel(QString(), StaffLeft, 0, 24, A::taRightJustified);
    staff.SetName(QStringLiteral("lblStaff"));
    staff.OnGetText = [this](QString& AText) {
        AText = RequiredStaff(FFinalList->FieldByName(QStringLiteral("TotalMinutes"))->AsInteger(), spedMinutesPerAssistant->value());
    };
    TppLabel& dayStaff = dayFooter.AddLabel(QString(), StaffLeft, 1, 24, A::taRightJustified);
    dayStaff.SetName(QStringLiteral("lblDayStaff"));
    dayStaff.OnGetText = [this](QString& AText) {
        AText = RequiredStaff(FDayMinutes.value(FFinalList->FieldByName(QStringLiteral("Date"))->AsString()),
                              spedMinutesPerAssistant->value());
    };
    header.AddHLine(0, HeaderHeight - 1, width);

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 2);
    footer.AddHLine(0, 0.5, width);
    TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1.5, width, A::taRightJustified);
    page.SetName(QStringLiteral("lblPageInfo"));
    page.SetDisplayFormat(tr("Page %0:s of %1:s"));
}
