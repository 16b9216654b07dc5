#pragma once
// A cross-tab: rows and columns from the distinct values of fields of a pipeline and, in
// each cell, a total (sum, count, average, minimum or maximum) of a value field over the
// rows with those values; with a total column at the right and a total row at the bottom.
// The columns may have a second level: a column per pair of values, ordered by the first
// field and then the second, with no subtotals of the first level. Dimension values are
// sorted ascending (numbers and dates by value). A grid wider than the component is cut
// into column blocks that repeat the row captions; the blocks and the rows are laid on
// pages across then down or down then across. The caption rows (a title row when the
// columns have a caption, then one row per column level) are repeated at the top of every
// block and page.
#include "Platform/reporting/Report.h"

#include <QColor>
#include <functional>

enum class TppCrossTabCaption { ccCorner, ccRow, ccColumn, ccRowTotal, ccColumnTotal };
enum class TppCrossTabPaging { cpAcrossThenDown, cpDownThenAcross };

// Where a caption prints, for the caption event. Row counts the caption rows from the top of
// the grid and then the body lines (a row caption or the total row's caption); Column is 0
// for the row captions and counts the grid's columns from 1, the total column last, across
// all column blocks. Width is the caption cell's width in millimetres; the event may widen
// it over the cells to its right (whose own captions it then usually empties).
struct TppCrossTabCell {
    int Row = 0;
    int Column = 0;
    double Width = 0;
};

class TppCrossTab : public TppComponent, public TppDBComponentBase {
public:
    // DataField is the value field; no value field counts rows whatever the calc type.
    QString RowField() const { return FRowField; }
    void SetRowField(const QString& v) { FRowField = v; }
    QString ColumnField() const { return FColumnField; }
    void SetColumnField(const QString& v) { FColumnField = v; }
    // The second column level, empty for none.
    QString SecondColumnField() const { return FSecondColumnField; }
    void SetSecondColumnField(const QString& v) { FSecondColumnField = v; }
    // FormatFloat masks for the dimension values of numbers ("00" prints 7 as "07"); empty
    // prints the value as it stands.
    QString RowDisplayFormat() const { return FRowDisplayFormat; }
    void SetRowDisplayFormat(const QString& v) { FRowDisplayFormat = v; }
    QString ColumnDisplayFormat() const { return FColumnDisplayFormat; }
    void SetColumnDisplayFormat(const QString& v) { FColumnDisplayFormat = v; }
    QString SecondColumnDisplayFormat() const { return FSecondColumnDisplayFormat; }
    void SetSecondColumnDisplayFormat(const QString& v) { FSecondColumnDisplayFormat = v; }
    TppCalcType CalcType() const { return FCalcType; }
    void SetCalcType(TppCalcType v) { FCalcType = v; }
    // A FormatFloat mask for the cells and totals.
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& v) { FDisplayFormat = v; }
    TppFont& Font() { return FFont; }
    const TppFont& Font() const { return FFont; }
    void SetFont(const TppFont& v) { FFont = v; }
    // Sizes in millimetres; RowHeight 0 is the font's line height.
    double RowCaptionWidth() const { return FRowCaptionWidth; }
    void SetRowCaptionWidth(double v) { FRowCaptionWidth = v; }
    double CellWidth() const { return FCellWidth; }
    void SetCellWidth(double v) { FCellWidth = v; }
    double RowHeight() const { return FRowHeight; }
    void SetRowHeight(double v) { FRowHeight = v; }
    bool ShowRowTotals() const { return FRowTotals; }      // the total column
    void SetShowRowTotals(bool v) { FRowTotals = v; }
    bool ShowColumnTotals() const { return FColumnTotals; }   // the total row
    void SetShowColumnTotals(bool v) { FColumnTotals = v; }
    QString Caption() const { return FCaption; }               // the top-left corner
    void SetCaption(const QString& v) { FCaption = v; }
    // The title over the columns: when set, a caption row of its own above the column values
    // holds the corner caption and this one (in column 1, over the block's columns).
    QString ColumnCaption() const { return FColumnCaption; }
    void SetColumnCaption(const QString& v) { FColumnCaption = v; }
    QString TotalCaption() const { return FTotalCaption; }
    void SetTotalCaption(const QString& v) { FTotalCaption = v; }
    TppCrossTabPaging Paging() const { return FPaging; }
    void SetPaging(TppCrossTabPaging v) { FPaging = v; }
    // Grid lines; an invalid colour draws none.
    QColor GridColor() const { return FGridColor; }
    void SetGridColor(const QColor& v) { FGridColor = v; }

    // Captions as they print: the dimension value (null for the corner and totals), the
    // caption's cell, and the text so far. A column caption of the first level has the first
    // level's value, of the second level the second's; the column title is a column caption
    // with a null value in column 1 of every block.
    std::function<void(TppCrossTabCaption kind, const Variant& value, TppCrossTabCell& cell, QString& text)> OnGetCaptionText;

    // Takes no height of its own in the band: the grid flows below.
    TRendered Render(TppRenderContext& ctx, double height) override;
    bool Flows() const override { return true; }
    bool FlowInto(TppRenderContext& ctx, TppFlow& flow) override;

private:
    QString FRowField, FColumnField, FSecondColumnField;
    QString FRowDisplayFormat, FColumnDisplayFormat, FSecondColumnDisplayFormat;
    QString FColumnCaption;
    TppCalcType FCalcType = TppCalcType::dcSum;
    QString FDisplayFormat;
    TppFont FFont;
    double FRowCaptionWidth = 30, FCellWidth = 20, FRowHeight = 0;
    bool FRowTotals = true, FColumnTotals = true;
    QString FCaption;
    QString FTotalCaption = QStringLiteral("Total");
    TppCrossTabPaging FPaging = TppCrossTabPaging::cpAcrossThenDown;
    QColor FGridColor = Qt::black;
};
