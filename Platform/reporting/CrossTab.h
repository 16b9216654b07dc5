#pragma once
// A cross-tab: rows and columns from the distinct values of two fields of a pipeline and,
// in each cell, a total (sum, count, average, minimum or maximum) of a value field over
// the rows with that pair; with a total column at the right and a total row at the bottom.
// Dimension values are sorted ascending (numbers and dates by value). A grid wider than
// the component is cut into column blocks that repeat the row captions; the blocks and the
// rows are laid on pages across then down or down then across. The caption row is
// repeated at the top of every block and page.
#include "Platform/reporting/Report.h"

#include <QColor>
#include <functional>

enum class TppCrossTabCaption { ccCorner, ccRow, ccColumn, ccRowTotal, ccColumnTotal };
enum class TppCrossTabPaging { cpAcrossThenDown, cpDownThenAcross };

class TppCrossTab : public TppComponent, public TppDBComponentBase {
public:
    // DataField is the value field; no value field counts rows whatever the calc type.
    QString RowField() const { return FRowField; }
    void SetRowField(const QString& v) { FRowField = v; }
    QString ColumnField() const { return FColumnField; }
    void SetColumnField(const QString& v) { FColumnField = v; }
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
    QString TotalCaption() const { return FTotalCaption; }
    void SetTotalCaption(const QString& v) { FTotalCaption = v; }
    TppCrossTabPaging Paging() const { return FPaging; }
    void SetPaging(TppCrossTabPaging v) { FPaging = v; }
    // Grid lines; an invalid colour draws none.
    QColor GridColor() const { return FGridColor; }
    void SetGridColor(const QColor& v) { FGridColor = v; }

    // Captions as they print: the dimension value (null for the corner and totals) and the
    // text so far.
    std::function<void(TppCrossTabCaption kind, const Variant& value, QString& text)> OnGetCaptionText;

    // Takes no height of its own in the band: the grid flows below.
    TRendered Render(TppRenderContext& ctx, double height) override;
    bool Flows() const override { return true; }
    bool FlowInto(TppRenderContext& ctx, TppFlow& flow) override;

private:
    QString FRowField, FColumnField;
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
