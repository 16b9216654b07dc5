#pragma once
// What the name-list layouts share when they are built in code: the paper and font, the
// criteria header (title, hotels, system information, status, type and owner criteria), the
// reservation head of a group header, column headings and texts, sums, the notes and extra
// lines under a row, the page count, and the binding of a component's events to the named
// handlers of the window's texts.
#include "Platform/reporting/Report.h"
#include "Units/reports/RoomListReportParts.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace NameListLayoutParts {

using RoomListReportParts::Find;
inline constexpr auto Rt = TppTextAlignment::taRightJustified;
inline constexpr auto Center = TppTextAlignment::taCentered;
// The height of a line of the lists' 8-point text.
inline constexpr double RowStep = 4;

// One column: its field, two heading lines and its box (mm).
struct TListColumn {
    const char* Field;
    const char* Heading1;
    const char* Heading2;
    double Left;
    double Width;
    TppTextAlignment Alignment = TppTextAlignment::taLeftJustified;
};

void SetupNameListLayout(TppReport& AReport, const QString& AName, TppDBPipeline& APipeline, TppOrientation AOrientation);

// Binds the named component's text, memo or the band's BeforePrint to a registered handler.
void BindText(TppReport& AReport, TppBand& ABand, const char* AComponent, const char* AHandler);
void BindMemo(TppReport& AReport, TppBand& ABand, const char* AComponent, const char* AHandler);
void BindBeforePrint(TppReport& AReport, TppBand& ABand, const char* AHandler);

// The title (when not empty), hotels and system information, the status and type criteria
// and, with AOwner, the owner criteria; returns the top below them.
double AddCriteriaHeader(TppReport& AReport, TppBand& ABand, const QString& ATitle, bool AOwner);
// The reservation head, filled by AFiller before the band prints; returns the top below it.
double AddReservationHead(TppReport& AReport, TppBand& ABand, bool AHall, const char* AFiller);
// Headings in bold ("lbl" + field, "lbl" + field + "2") with a line under them; the band
// grows to hold them.
void AddHeadings(TppBand& ABand, double ATop, std::initializer_list<TListColumn> AColumns);
template <std::size_t N>
void AddHeadings(TppBand& ABand, double ATop, const TListColumn (&AColumns)[N])
{
    for (const TListColumn& c : AColumns)
        AddHeadings(ABand, ATop, {c});
}
// A heading label of one line, bold, named AName.
TppLabel& AddHeading(TppBand& ABand, const char* AName, const QString& ACaption, double ALeft, double ATop, double AWidth,
                     TppTextAlignment AAlignment = TppTextAlignment::taLeftJustified);
// The detail texts, named by their field; a left-aligned one wraps within its column.
void AddColumnTexts(TppBand& ABand, std::initializer_list<TListColumn> AColumns);
template <std::size_t N>
void AddColumnTexts(TppBand& ABand, const TListColumn (&AColumns)[N])
{
    for (const TListColumn& c : AColumns)
        AddColumnTexts(ABand, {c});
}
// A list's columns: their headings at ATop of the report's header, their texts in the
// detail and each named text's handler (component, handler); returns the detail.
template <std::size_t N>
TppBand& AddBoundColumns(TppReport& AReport, double ATop, const TListColumn (&AColumns)[N],
                         std::initializer_list<std::pair<const char*, const char*>> AHandlers)
{
    AddHeadings(AReport.Header(), ATop, AColumns);
    TppBand& detail = AReport.Detail();
    AddColumnTexts(detail, AColumns);
    for (const auto& [component, handler] : AHandlers)
        BindText(AReport, detail, component, handler);
    return detail;
}
// Under the row texts: with ANotes the three framed note regions, then the extra-lines memo
// ("mmExtraLines", filled per run).
void AddRowNotesAndExtraLines(TppReport& AReport, TppBand& ADetail, bool ANotes);
// The sum of a field over the group, under its column.
TppDBCalc& AddSum(TppBand& ABand, TppGroup& AGroup, const char* AField, const TListColumn& AColumn);
// "Page x of y" at the right of the page footer.
void AddPageFooter(TppReport& AReport, const char* AName);

}   // namespace NameListLayoutParts
