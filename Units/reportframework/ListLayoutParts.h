#pragma once
// The parts the list layouts built in code share: the header's title at the left (bold,
// 14 pt) with the ticked hotels' names and the system information at the right, and the
// "Page x of y" count at the right of the page footer, and the criteria lines under each
// other. Each layout gives its own widths and component names.
#include <QString>
#include <functional>
#include <vector>

class TppBand;
class TppDBPipeline;
class TppReport;
class TppSystemVariable;

struct TListHeaderShape {
    double TitleWidth = 0;
    double HotelWidth = 0;
    QString TitleName = QStringLiteral("lblTitle");
    QString HotelName = QStringLiteral("lblHotelName");
    QString SysInfoName = QStringLiteral("lblSysInfo");
};

// The lists whose criteria lines fill the header's top left: the hotel and system lines at
// the top right, then the title centred across the page between two rules.
struct TCentredTitleShape {
    double HotelWidth = 0;
    double LineStep = 0;
    double TitleTop = 0;
    double TitleHeight = 0;
    double TitleFontSize = 0;
    double RuleGap = 0.5;   // between the title and the rule under it
};

// A named text line of a layout and what it prints, asked for as it prints.
struct TTextLine {
    const char* Name;
    std::function<QString()> Text;
};

namespace ListLayoutParts {

// An empty list report: its name, data pipeline, A4 paper with AMargin all round and the
// default font's size.
void SetUpListReport(TppReport& AReport, const QString& AName, TppDBPipeline* APipeline, double AMargin, double AFontSize);

// The title and the hotel and system lines at the top of AHeader, AWidth wide.
void AddListHeader(TppBand& AHeader, double AWidth, const TListHeaderShape& AShape, std::function<QString()> ATitle,
                   std::function<QString()> AHotels);
// The hotel and system lines and the centred title of AShape in AHeader, AWidth wide.
void AddCentredTitleHeader(TppBand& AHeader, double AWidth, const TCentredTitleShape& AShape, std::function<QString()> ATitle,
                           std::function<QString()> AHotels);
// The lines under each other at the left of ABand from ATop, AWidth wide, ARowHeight apart;
// a line too long for the width wraps.
void AddTextLines(TppBand& ABand, double ATop, double AWidth, double ARowHeight, const std::vector<TTextLine>& ALines);
// The page count, ATop down in the footer, right-aligned at AWidth.
TppSystemVariable& AddPageCount(TppBand& AFooter, double AWidth, double ATop);

}   // namespace ListLayoutParts
