// The cross-tab: gathering the cells from the pipeline and laying the grid over pages.
#include "Platform/reporting/CrossTab.h"

#include "Platform/dataset/Field.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/ReportInternal.h"
#include "Platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kEps = 1e-6;

struct TAcc {
    double Sum = 0, Min = 0, Max = 0;
    int Rows = 0, Values = 0;
    void Add(const Variant& v, bool counting)
    {
        ++Rows;
        if (counting || v.IsNull() || v.IsEmpty())
            return;
        const double d = v.AsDouble();
        Sum += d;
        Min = Values ? std::min(Min, d) : d;
        Max = Values ? std::max(Max, d) : d;
        ++Values;
    }
};

bool IsDate(const Variant& v) { return v.VarType() == varDate; }

// Ascending: numbers and dates by value, the rest as text; nulls first.
bool Less(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && !b.IsNull();
    if ((VarIsNumeric(a) || IsDate(a)) && (VarIsNumeric(b) || IsDate(b)))
        return a.AsDouble() < b.AsDouble();
    return VarToStr(a) < VarToStr(b);
}

// The distinct values of a dimension, sorted, with the text that identifies each.
struct TDimension {
    std::vector<Variant> Values;
    std::map<QString, int> Index;
    int Add(const Variant& v)
    {
        const QString key = VarToStr(v);
        auto it = Index.find(key);
        if (it != Index.end())
            return it->second;
        Values.push_back(v);
        Index[key] = int(Values.size()) - 1;
        return int(Values.size()) - 1;
    }
};

} // namespace

TppComponent::TRendered TppCrossTab::Render(TppRenderContext&, double)
{
    return {};
}

bool TppCrossTab::FlowInto(TppRenderContext& ctx, TppFlow& flow)
{
    return ppFlowCrossTab(*this, ctx, flow);
}

namespace {

// A dimension value as its caption prints: numbers through the dimension's mask.
QString DimensionText(const Variant& v, const QString& format)
{
    if (!format.isEmpty() && VarIsNumeric(v))
        return FormatFloat(format, v.AsDouble());
    return VarToStr(v);
}

// The text that identifies a column: its one or two values.
QString ColumnKey(const Variant& first, const Variant& second, bool twoLevels)
{
    return twoLevels ? VarToStr(first) + QChar(0x1f) + VarToStr(second) : VarToStr(first);
}

} // namespace

bool ppFlowCrossTab(TppCrossTab& ct, TppRenderContext& ctx, TppFlow& flow)
{
    TppDBPipeline* p = ct.DataPipeline() ? ct.DataPipeline() : ctx.Pipeline();
    if (!p || ct.RowField().isEmpty() || ct.ColumnField().isEmpty())
        return true;
    const bool twoLevels = !ct.SecondColumnField().isEmpty();
    // The pipeline may be the report's own (a cross-tab in the summary): its row is put back.
    const int keepRow = p->RecordIndex();
    p->Open();
    const bool counting = ct.DataField().isEmpty() || ct.CalcType() == TppCalcType::dcCount;
    TDimension rows;
    // The columns by their key, each with its first and second value.
    std::vector<std::pair<Variant, Variant>> colValues;
    std::map<QString, int> colIndex;
    std::map<std::pair<int, int>, TAcc> cells;
    std::map<int, TAcc> rowTotals, colTotals;
    TAcc grand;
    for (int i = 0; i < p->RecordCount(); ++i) {
        p->GotoRecord(i);
        const int r = rows.Add(p->FieldValue(ct.RowField()));
        const Variant first = p->FieldValue(ct.ColumnField());
        const Variant second = twoLevels ? p->FieldValue(ct.SecondColumnField()) : Variant();
        const auto found = colIndex.emplace(ColumnKey(first, second, twoLevels), int(colValues.size()));
        if (found.second)
            colValues.emplace_back(first, second);
        const int c = found.first->second;
        const Variant v = counting ? Variant() : p->FieldValue(ct.DataField());
        cells[{r, c}].Add(v, counting);
        rowTotals[r].Add(v, counting);
        colTotals[c].Add(v, counting);
        grand.Add(v, counting);
    }
    if (keepRow >= 0 && keepRow < p->RecordCount())
        p->GotoRecord(keepRow);
    if (rows.Values.empty())
        return true;

    std::vector<int> rowOrder(rows.Values.size()), colOrder(colValues.size());
    for (size_t i = 0; i < rowOrder.size(); ++i)
        rowOrder[i] = int(i);
    for (size_t i = 0; i < colOrder.size(); ++i)
        colOrder[i] = int(i);
    std::stable_sort(rowOrder.begin(), rowOrder.end(), [&rows](int a, int b) { return Less(rows.Values[a], rows.Values[b]); });
    std::stable_sort(colOrder.begin(), colOrder.end(), [&colValues](int a, int b) {
        const auto &x = colValues[a], &y = colValues[b];
        if (Less(x.first, y.first) || Less(y.first, x.first))
            return Less(x.first, y.first);
        return Less(x.second, y.second);
    });

    auto valueText = [&ct, counting](const TAcc* a) -> QString {
        if (!a || a->Rows == 0)
            return {};
        double d = 0;
        if (counting) {
            d = a->Rows;
        } else {
            if (a->Values == 0)
                return {};
            switch (ct.CalcType()) {
            case TppCalcType::dcSum:
            case TppCalcType::dcCount:
                d = a->Sum;
                break;
            case TppCalcType::dcAverage:
                d = a->Sum / a->Values;
                break;
            case TppCalcType::dcMinimum:
                d = a->Min;
                break;
            case TppCalcType::dcMaximum:
                d = a->Max;
                break;
            }
        }
        return ct.DisplayFormat().isEmpty() ? FloatToStr(d) : FormatFloat(ct.DisplayFormat(), d);
    };
    // A caption through the event; the cell's width may come back widened.
    auto caption = [&ct](TppCrossTabCaption kind, const Variant& v, TppCrossTabCell& cell, const QString& text) {
        QString t = text;
        if (ct.OnGetCaptionText)
            ct.OnGetCaptionText(kind, v, cell, t);
        return t;
    };

    // Columns of the grid after the row captions: the values, then the total column.
    // -1 stands for the total column.
    std::vector<int> gridCols(colOrder);
    if (ct.ShowRowTotals())
        gridCols.push_back(-1);
    const double width = ct.Width() > 0 ? std::min(ct.Width(), flow.AvailableWidth() - ct.Left())
                                        : flow.AvailableWidth() - ct.Left();
    const int perBlock = std::max(1, int(std::floor((width - ct.RowCaptionWidth() + kEps) / ct.CellWidth())));
    // Each block with the grid column number (from 1) of its first column.
    std::vector<std::vector<int>> blocks;
    std::vector<int> blockFirst;
    for (size_t i = 0; i < gridCols.size(); i += perBlock) {
        blocks.emplace_back(gridCols.begin() + i, gridCols.begin() + std::min(gridCols.size(), i + perBlock));
        blockFirst.push_back(int(i) + 1);
    }

    const TppFont& font = ct.Font();
    const double lh = ct.RowHeight() > 0 ? ct.RowHeight() : ppLineHeight(font);
    // Lines of the body: the row values, then the total row (-1).
    std::vector<int> lines(rowOrder);
    if (ct.ShowColumnTotals())
        lines.push_back(-1);
    // The caption rows: the title row, then one per column level.
    const bool titled = !ct.ColumnCaption().isEmpty();
    const int levels = twoLevels ? 2 : 1;
    const int captionRows = levels + (titled ? 1 : 0);

    const double pad = 1;
    auto text = [&](TppComponent::TRendered& out, double y, double x, double w, const QString& s, TppTextAlignment a) {
        if (!s.isEmpty())
            out.Items.push_back(TppTextRun{QRectF(ct.Left() + x + pad, y, w - 2 * pad, lh), s, font, a});
    };
    auto gridLine = [&](TppComponent::TRendered& out, double y, double w) {
        if (ct.GridColor().isValid())
            out.Items.push_back(TppLineRun{QPointF(ct.Left(), y), QPointF(ct.Left() + w, y), 0.5, ct.GridColor()});
    };
    auto blockWidth = [&](const std::vector<int>& block) { return ct.RowCaptionWidth() + ct.CellWidth() * block.size(); };

    // The caption rows of a block, one placed piece.
    auto headerLines = [&](size_t b) {
        const std::vector<int>& block = blocks[b];
        TppComponent::TRendered out;
        out.Height = lh * captionRows;
        for (int row = 0; row < captionRows; ++row) {
            const double y = lh * row;
            const int level = row - (titled ? 1 : 0);   // -1: the title row
            TppCrossTabCell corner{row, 0, ct.RowCaptionWidth()};
            const QString cornerText = caption(TppCrossTabCaption::ccCorner, Variant::Null(), corner, row == 0 ? ct.Caption() : QString());
            text(out, y, 0, corner.Width, cornerText, TppTextAlignment::taLeftJustified);
            if (level < 0) {
                TppCrossTabCell title{row, 1, ct.CellWidth() * block.size()};
                const QString s = caption(TppCrossTabCaption::ccColumn, Variant::Null(), title, ct.ColumnCaption());
                text(out, y, ct.RowCaptionWidth(), title.Width, s, TppTextAlignment::taLeftJustified);
                continue;
            }
            double x = ct.RowCaptionWidth();
            for (size_t i = 0; i < block.size(); ++i, x += ct.CellWidth()) {
                const int c = block[i];
                TppCrossTabCell cell{row, blockFirst[b] + int(i), ct.CellWidth()};
                QString s;
                if (c < 0) {
                    // The total column's caption stands in the last caption row.
                    if (level + 1 < levels)
                        continue;
                    s = caption(TppCrossTabCaption::ccRowTotal, Variant::Null(), cell, ct.TotalCaption());
                } else if (level == 0) {
                    // A first-level value heads the first of its columns in the block.
                    const Variant& v = colValues[c].first;
                    const bool repeats = levels > 1 && i > 0 && block[i - 1] >= 0 &&
                                         VarToStr(colValues[block[i - 1]].first) == VarToStr(v);
                    s = caption(TppCrossTabCaption::ccColumn, v, cell, repeats ? QString() : DimensionText(v, ct.ColumnDisplayFormat()));
                } else {
                    const Variant& v = colValues[c].second;
                    s = caption(TppCrossTabCaption::ccColumn, v, cell, DimensionText(v, ct.SecondColumnDisplayFormat()));
                }
                // A widened cell's caption stands in the middle of its cells.
                const bool widened = cell.Width > ct.CellWidth() + kEps;
                text(out, y, x, cell.Width, s, widened ? TppTextAlignment::taCentered : TppTextAlignment::taRightJustified);
            }
        }
        gridLine(out, out.Height, blockWidth(block));
        return out;
    };
    auto bodyLine = [&](size_t line, size_t b) {
        const std::vector<int>& block = blocks[b];
        const int r = lines[line];
        TppComponent::TRendered out;
        out.Height = lh;
        TppCrossTabCell cell{captionRows + int(line), 0, ct.RowCaptionWidth()};
        if (r < 0) {
            gridLine(out, 0, blockWidth(block));
            const QString s = caption(TppCrossTabCaption::ccColumnTotal, Variant::Null(), cell, ct.TotalCaption());
            text(out, 0, 0, cell.Width, s, TppTextAlignment::taLeftJustified);
        } else {
            const QString s = caption(TppCrossTabCaption::ccRow, rows.Values[r], cell, DimensionText(rows.Values[r], ct.RowDisplayFormat()));
            text(out, 0, 0, cell.Width, s, TppTextAlignment::taLeftJustified);
        }
        double x = ct.RowCaptionWidth();
        for (int c : block) {
            const TAcc* a = nullptr;
            if (r >= 0 && c >= 0) {
                auto it = cells.find({r, c});
                a = it == cells.end() ? nullptr : &it->second;
            } else if (r >= 0) {
                a = &rowTotals[r];
            } else if (c >= 0) {
                a = &colTotals[c];
            } else {
                a = &grand;
            }
            text(out, 0, x, ct.CellWidth(), valueText(a), TppTextAlignment::taRightJustified);
            x += ct.CellWidth();
        }
        return out;
    };
    // Whether the caption rows and n more lines fit below y; on a fresh page they must.
    auto fits = [&](int n) { return flow.Y() + lh * (n + captionRows) <= flow.Bottom() + kEps || flow.Y() <= flow.BodyTop() + kEps; };
    auto place = [&](TppComponent::TRendered r) { flow.Place(r); };

    if (ct.Paging() == TppCrossTabPaging::cpDownThenAcross || blocks.size() == 1) {
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (b > 0 && !flow.NewPage())
                return false;
            if (!fits(1) && !flow.NewPage())
                return false;
            place(headerLines(b));
            for (size_t i = 0; i < lines.size(); ++i) {
                if (flow.Y() + lh > flow.Bottom() + kEps && flow.Y() > flow.BodyTop() + kEps) {
                    if (!flow.NewPage())
                        return false;
                    place(headerLines(b));
                }
                place(bodyLine(i, b));
            }
        }
        return true;
    }
    // Across then down: the rows that fit on the first block's page print in every block,
    // each block on a page of its own; then the next rows.
    size_t first = 0;
    while (first < lines.size()) {
        if (!fits(1) && !flow.NewPage())
            return false;
        const int room = std::max(1, int(std::floor((flow.Bottom() - flow.Y() + kEps) / lh)) - captionRows);
        const size_t last = std::min(lines.size(), first + size_t(room));
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (b > 0 && !flow.NewPage())
                return false;
            place(headerLines(b));
            for (size_t i = first; i < last; ++i)
                place(bodyLine(i, b));
        }
        first = last;
        if (first < lines.size() && !flow.NewPage())
            return false;
    }
    return true;
}
