// The maintenance log's layout: A4 portrait; title, hotels and the state criteria in the
// header with the column headings; a line per task with its note below and, when asked
// for, its photo at the note's right, kept in proportion.
#include "Units/reports/MaintenanceReport.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/reportframework/ListLayoutParts.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QCheckBox>
#include <QImage>

namespace {

constexpr double PageMargin = 10;
constexpr double FontSize = 8;
constexpr double RowHeight = 4;
constexpr double HeadingTop = 14;
constexpr double HeaderHeight = HeadingTop + RowHeight + 1;
constexpr double TitleWidth = 110;
constexpr double HotelWidth = 80;
constexpr double NoteLeft = 9;
constexpr double PictureGap = 2;
// Pictures print at the screen's 96 pixels per inch when they are not scaled.
constexpr double PixelsPerMm = 96 / 25.4;

struct TColumn {
    const char* Caption;
    const char* Field;
    double Left;
    double Width;
};

constexpr TColumn Columns[] = {
    {"Date", "Date", 0, 20},          {"Status", "State", 21, 22},         {"Room", "Number", 44, 16},
    {"Created by", "UserIdCode", 61, 30}, {"Completed by", "UserCompleted", 92, 30}, {"Completed date", "CompletedDate", 123, 30},
};

}   // namespace

void TMaintenanceLog::BuildLayout()
{
    if (FReport)
        return;
    ppDBPipeline1 = std::make_unique<TppDBPipeline>(FFollowUps->Client(), QStringLiteral("ppDBPipeline1"));
    FLayout = std::make_unique<TLayout>();
    FReport = std::make_unique<TppReport>();
    TppReport& r = *FReport;
    TLayout& l = *FLayout;
    ListLayoutParts::SetUpListReport(r, QStringLiteral("ppReportMaintenanceLog"), ppDBPipeline1.get(), PageMargin, FontSize);
    const double width = r.PrintableWidth();

    TppBand& header = r.Header();
    header.SetHeight(HeaderHeight);
    ListLayoutParts::AddListHeader(header, width, {TitleWidth, HotelWidth}, [this] { return tr("Maintenance"); },
                                   [this] { return GetHotelNameString(rcblHotel); });
    TppLabel& criteria = header.AddLabel(QString(), 0, 8.5, TitleWidth);
    criteria.SetName(QStringLiteral("lblTypeCriteria"));
    criteria.SetWordWrap(true);
    criteria.OnGetText = [this](QString& AText) { AText = TodoReportTexts::StateCriteriaText(cbTodo, cbDone, cbCancelled); };
    for (const TColumn& c : Columns)
        header.AddLabel(tr(c.Caption), c.Left, HeadingTop, c.Width).Font().Bold = true;
    header.AddHLine(0, HeaderHeight - 0.5, width);

    TppBand& detail = r.Detail();
    detail.SetHeight(2 * RowHeight + 1);
    detail.SetPrintHeight(TppPrintHeight::phDynamic);
    for (const TColumn& c : Columns) {
        const QString field = QString::fromLatin1(c.Field);
        TppDBText& t = detail.AddDBText(field, c.Left, 0, c.Width);
        t.SetName(QStringLiteral("ppdbt") + field);
        if (field == QLatin1String("State"))
            t.OnGetText = [this](QString& AText) {
                const QString state = Field("State");
                AText = state.isEmpty() ? QString() : StateText(state.toInt());
            };
        else if (field == QLatin1String("Date") || field == QLatin1String("CompletedDate"))
            // Short dates; a completion date of zero is no date.
            t.OnGetText = [this, field](QString& AText) {
                const TField* date = FFollowUps->Client()->FindField(field);
                AText = date && !date->IsNull() && date->AsDateTime().Value() != 0 ? DateToStr(date->AsDateTime()) : QString();
            };
    }
    l.Note = &detail.AddDBMemo(QStringLiteral("Note"), NoteLeft, RowHeight + 0.5, NoteWidth, RowHeight);
    l.Note->SetName(QStringLiteral("ppDBMemoNote"));
    l.Note->SetStretch(true);
    l.Picture = &detail.AddDBImage(QStringLiteral("Picture"), NoteLeft + NoteWidthWithPicture + PictureGap, RowHeight + 0.5,
                                   PictureWidth, RowHeight);
    l.Picture->SetName(QStringLiteral("ppDBImagePicture"));
    l.Picture->SetCenter(true);
    detail.BeforePrint = [this] {
        TppDBImage& picture = *FLayout->Picture;
        if (!cbShowImage->isChecked())
            return;
        const TField* field = FFollowUps->Client()->FindField(QStringLiteral("Picture"));
        const QImage image = field && !field->IsNull() ? QImage::fromData(field->AsBytes()) : QImage();
        const QSizeF size = PrintedPictureSize(image.size(), PixelsPerMm);
        picture.SetVisible(!size.isEmpty());
        if (size.isEmpty())
            return;
        picture.SetStretch(image.width() > PicturePixelLimit);
        picture.SetMaintainAspectRatio(true);
        picture.SetWidth(size.width());
        picture.SetHeight(size.height());
    };

    TppBand& footer = r.Footer();
    footer.SetHeight(RowHeight + 1);
    ListLayoutParts::AddPageCount(footer, width, 1);
}
