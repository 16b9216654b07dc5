#include "Units/reportframework/ListLayoutParts.h"

#include "Platform/reporting/Report.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"

#include <QCoreApplication>

namespace {

constexpr double TitleFontSize = 14;
constexpr double TitleHeight = 7;
constexpr double LineStep = 4.5;
constexpr double PageCountWidth = 60;

}   // namespace

namespace ListLayoutParts {

void SetUpListReport(TppReport& AReport, const QString& AName, TppDBPipeline* APipeline, double AMargin, double AFontSize)
{
    AReport.SetName(AName);
    AReport.SetDataPipeline(APipeline);
    AReport.SetPaperSize(TppPaperSize::A4);
    AReport.SetMargins(AMargin, AMargin, AMargin, AMargin);
    TppFont font;
    font.Size = AFontSize;
    AReport.SetDefaultFont(font);
}

void AddListHeader(TppBand& AHeader, double AWidth, const TListHeaderShape& AShape, std::function<QString()> ATitle,
                   std::function<QString()> AHotels)
{
    constexpr auto Rt = TppTextAlignment::taRightJustified;
    TppLabel& title = AHeader.AddLabel(QString(), 0, 0, AShape.TitleWidth);
    title.SetName(AShape.TitleName);
    title.Font().Size = TitleFontSize;
    title.Font().Bold = true;
    title.SetHeight(TitleHeight);
    title.OnGetText = [text = std::move(ATitle)](QString& AText) { AText = text(); };
    TppLabel& hotel = AHeader.AddLabel(QString(), AWidth - AShape.HotelWidth, 0, AShape.HotelWidth, Rt);
    hotel.SetName(AShape.HotelName);
    hotel.OnGetText = [hotels = std::move(AHotels)](QString& AText) { AText = hotels(); };
    TppLabel& sysInfo = AHeader.AddLabel(QString(), AWidth - AShape.HotelWidth, LineStep, AShape.HotelWidth, Rt);
    sysInfo.SetName(AShape.SysInfoName);
    sysInfo.OnGetText = [](QString& AText) { AText = TqxhReportMDIForm_W10::GetSystemInfoText(); };
}

void AddTextLines(TppBand& ABand, double ATop, double AWidth, double ARowHeight, const std::vector<TTextLine>& ALines)
{
    double top = ATop;
    for (const TTextLine& line : ALines) {
        TppLabel& label = ABand.AddLabel(QString(), 0, top, AWidth);
        label.SetName(QString::fromLatin1(line.Name));
        label.OnGetText = [text = line.Text](QString& AText) { AText = text(); };
        // A long line (every status checked) wraps and pushes the lines below it.
        label.SetWordWrap(true);
        top += ARowHeight;
    }
}

void AddCentredTitleHeader(TppBand& AHeader, double AWidth, const TCentredTitleShape& AShape, std::function<QString()> ATitle,
                           std::function<QString()> AHotels)
{
    constexpr auto Rt = TppTextAlignment::taRightJustified;
    TppLabel& hotels = AHeader.AddLabel(QString(), AWidth - AShape.HotelWidth, 0, AShape.HotelWidth, Rt);
    hotels.SetName(QStringLiteral("lblHotelName"));
    hotels.OnGetText = [text = std::move(AHotels)](QString& AText) { AText = text(); };
    TppLabel& sysInfo = AHeader.AddLabel(QString(), AWidth - AShape.HotelWidth, AShape.LineStep, AShape.HotelWidth, Rt);
    sysInfo.SetName(QStringLiteral("lblSysInfo"));
    sysInfo.OnGetText = [](QString& AText) { AText = TqxhReportMDIForm_W10::GetSystemInfoText(); };
    AHeader.AddHLine(0, AShape.TitleTop - 1, AWidth).SetName(QStringLiteral("lnTitleTop"));
    TppLabel& title = AHeader.AddLabel(QString(), 0, AShape.TitleTop, AWidth, TppTextAlignment::taCentered);
    title.SetName(QStringLiteral("lblTitle"));
    title.Font().Size = AShape.TitleFontSize;
    title.Font().Bold = true;
    title.SetHeight(AShape.TitleHeight);
    title.OnGetText = [text = std::move(ATitle)](QString& AText) { AText = text(); };
    AHeader.AddHLine(0, AShape.TitleTop + AShape.TitleHeight + AShape.RuleGap, AWidth).SetName(QStringLiteral("lnTitleBottom"));
}

TppSystemVariable& AddPageCount(TppBand& AFooter, double AWidth, double ATop)
{
    TppSystemVariable& pageInfo = AFooter.AddSystemVariable(TppSysVarType::vtPageNoDesc, AWidth - PageCountWidth, ATop,
                                                            PageCountWidth, TppTextAlignment::taRightJustified);
    pageInfo.SetName(QStringLiteral("lblPageInfo"));
    pageInfo.SetDisplayFormat(QCoreApplication::translate("TqxhReportMDIForm_W10", "Page %0:s of %1:s"));
    return pageInfo;
}

}   // namespace ListLayoutParts
