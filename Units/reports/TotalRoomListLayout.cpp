// The total room list's layout: A4 portrait; the title, hotels, system information and
// criteria above the headings of the six groups of rooms and pax, one line per day with its
// ISO week, and the column totals at the end.
#include "Units/reports/TotalRoomList.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QDate>

namespace {

constexpr double PageMargin = 6.35;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeadingTop = 32;
constexpr double WeekLeft = 0, WeekWidth = 10;
constexpr double DateLeft = 11, DateWidth = 20;
constexpr double FirstFigureLeft = 33;
constexpr double FigureWidth = 13;
constexpr double GroupWidth = 2 * FigureWidth + 1.5;
const QString TotalFormat = QStringLiteral("###.###.###");

// A group of two columns (rooms, pax) and its fields in FinalList.
struct TGroup {
    const char* Caption;
    const char* Rooms;
    const char* Pax;
};
constexpr TGroup Groups[] = {
    {"Arrival", "ArrRooms", "ArrPax"},   {"Inhouse", "InhouseRooms", "InhousePax"}, {"Departure", "DepRooms", "DepPax"},
    {"Stay", "StayRooms", "StayPax"},    {"WaitingList", "WaitRooms", "WaitPax"},   {"Tentative", "TenRooms", "TenPax"},
};

QDate DayOf(const QString& ADate8) { return QDate::fromString(ADate8, QStringLiteral("yyyyMMdd")); }

}   // namespace

void TTotalRoomList::BuildLayout()
{
    if (!FReport) {
        FPipeline = std::make_unique<TppDBPipeline>(FFinalList.get(), QStringLiteral("ppDBPipeline1"));
        FReport = std::make_unique<TppReport>();
        TppReport& r = *FReport;
        r.SetName(QStringLiteral("ReportTotal"));
        r.SetDataPipeline(FPipeline.get());
        r.SetPaperSize(TppPaperSize::A4);
        r.SetOrientation(TppOrientation::poPortrait);
        r.SetMargins(PageMargin, PageMargin, PageMargin, PageMargin);
        TppFont font;
        font.Size = FontSize;
        r.SetDefaultFont(font);
        const double width = r.PrintableWidth();

        TppBand& header = r.Header();
        header.SetHeight(HeadingTop + 2 * RowHeight + 1.5);
        TppLabel& title = header.AddLabel(QString(), 0, 0, 120);
        title.SetName(QStringLiteral("lblTitle"));
        title.Font().Size = 14;
        title.Font().Bold = true;
        title.SetHeight(7);
        title.OnGetText = [this](QString& AText) { AText = TitleText(); };
        TppLabel& hotel = header.AddLabel(QString(), width - 90, 0, 90, TppTextAlignment::taRightJustified);
        hotel.SetName(QStringLiteral("lblHotelName"));
        hotel.OnGetText = [this](QString& AText) { AText = GetHotelNameString(rcblHotel); };
        TppLabel& sysInfo = header.AddLabel(QString(), width - 90, 4.5, 90, TppTextAlignment::taRightJustified);
        sysInfo.SetName(QStringLiteral("lblSysInfo"));
        sysInfo.OnGetText = [](QString& AText) { AText = GetSystemInfoText(); };
        TppLabel& owner = header.AddLabel(QString(), 0, 10, 120);
        owner.SetName(QStringLiteral("lblCriteria1"));
        owner.SetWordWrap(true);
        owner.OnGetText = [this](QString& AText) {
            AText = CheckBoxOwnerReservation1->isHidden() ? QString() : CheckBoxOwnerReservation1->text();
        };
        TppLabel& types = header.AddLabel(QString(), 0, 14.5, 120);
        types.SetName(QStringLiteral("lblCriteria2"));
        types.SetWordWrap(true);
        types.OnGetText = [this](QString& AText) { AText = RoomTypeText(); };
        header.AddLabel(tr("Dayroom not included"), 0, 19, 120).SetName(QStringLiteral("lblDayroom"));

        header.AddLabel(tr("Week"), WeekLeft, HeadingTop + RowHeight, WeekWidth).Font().Bold = true;
        header.AddLabel(tr("Date"), DateLeft, HeadingTop + RowHeight, DateWidth).Font().Bold = true;
        TppBand& detail = r.Detail();
        detail.SetHeight(RowHeight);
        TppDBText& week = detail.AddDBText(QStringLiteral("Date"), WeekLeft, 0, WeekWidth);
        week.SetName(QStringLiteral("dbWeek"));
        week.OnGetText = [](QString& AText) {
            const QDate day = DayOf(AText);
            AText = day.isValid() ? QString::number(day.weekNumber()) : QString();
        };
        TppDBText& date = detail.AddDBText(QStringLiteral("Date"), DateLeft, 0, DateWidth);
        date.SetName(QStringLiteral("dbDate"));
        date.OnGetText = [](QString& AText) {
            const QDate day = DayOf(AText);
            if (day.isValid())
                AText = DateToStr(DateTimeFromQDate(day));
        };

        TppBand& summary = r.Summary();
        summary.SetHeight(RowHeight + 2);
        summary.AddHLine(FirstFigureLeft, 0.5, width - FirstFigureLeft);
        summary.AddLabel(tr("Total"), DateLeft, 1.5, DateWidth).Font().Bold = true;
        double left = FirstFigureLeft;
        for (const TGroup& g : Groups) {
            TppLabel& caption = header.AddLabel(tr(g.Caption), left, HeadingTop, GroupWidth, TppTextAlignment::taCentered);
            caption.Font().Bold = true;
            double column = left;
            for (const auto& [field, heading] : {std::pair{g.Rooms, "Rooms"}, std::pair{g.Pax, "Pax"}}) {
                const QString name = QString::fromLatin1(field);
                TppLabel& h = header.AddLabel(tr(heading), column, HeadingTop + RowHeight, FigureWidth, TppTextAlignment::taRightJustified);
                h.SetName(QStringLiteral("lbl") + name);
                h.Font().Bold = true;
                TppDBText& figure = detail.AddDBText(name, column, 0, FigureWidth, TppTextAlignment::taRightJustified);
                figure.SetName(QStringLiteral("db") + name);
                figure.SetBlankWhenZero(true);
                TppDBCalc& total = summary.AddDBCalc(name, column - 2, 1.5, FigureWidth + 2, TppCalcType::dcSum);
                total.SetName(QStringLiteral("calc") + name);
                total.SetDisplayFormat(TotalFormat);
                total.SetBlankWhenZero(true);
                total.Font().Bold = true;
                column += FigureWidth + 0.5;
            }
            left += GroupWidth;
        }
        header.AddHLine(0, HeadingTop + 2 * RowHeight + 0.5, width);

        TppBand& footer = r.Footer();
        footer.SetHeight(RowHeight + 2);
        footer.AddHLine(0, 0.5, width);
        TppSystemVariable& page = footer.AddSystemVariable(TppSysVarType::vtPageNoDesc, 0, 1.5, width, TppTextAlignment::taRightJustified);
        page.SetName(QStringLiteral("lblPageInfo"));
        page.SetDisplayFormat(tr("Page %0:s of %1:s"));
    }
    // The data-only spreadsheet has one heading row: each heading names its group.
    for (const TGroup& g : Groups)
        for (const auto& [field, heading] : {std::pair{g.Rooms, "Rooms"}, std::pair{g.Pax, "Pax"}})
            if (auto* h = dynamic_cast<TppLabel*>(FReport->Header().FindComponent(QStringLiteral("lbl") + QString::fromLatin1(field))))
                h->SetCaption(IsNewExcelDataFormat() ? tr(g.Caption) + QLatin1Char(' ') + tr(heading) : tr(heading));
}
