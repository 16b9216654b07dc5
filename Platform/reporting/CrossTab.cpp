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

bool ppFlowCrossTab(TppCrossTab& ct, TppRenderContext& ctx, TppFlow& flow)
{
    TppDBPipeline* p = ct.DataPipeline() ? ct.DataPipeline() : ctx.Pipeline();
    if (!p || ct.RowField().isEmpty() || ct.ColumnField().isEmpty())
        return true;
    // The pipeline may be the report's own (a cross-tab in the summary): its row is put back.
    const int keepRow = p->RecordIndex();
    p->Open();
    const bool counting = ct.DataField().isEmpty() || ct.CalcType() == TppCalcType::dcCount;
    TDimension rows, cols;
    std::map<std::pair<int, int>, TAcc> cells;
    std::map<int, TAcc> rowTotals, colTotals;
    TAcc grand;
    for (int i = 0; i < p->RecordCount(); ++i) {
        p->GotoRecord(i);
        const int r = rows.Add(p->FieldValue(ct.RowField()));
        const int c = cols.Add(p->FieldValue(ct.ColumnField()));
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

    auto order = [](const TDimension& d) {
        std::vector<int> o(d.Values.size());
        for (size_t i = 0; i < o.size(); ++i)
            o[i] = int(i);
        std::stable_sort(o.begin(), o.end(), [&d](int a, int b) { return Less(d.Values[a], d.Values[b]); });
        return o;
    };
    const std::vector<int> rowOrder = order(rows), colOrder = order(cols);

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
    auto caption = [&ct](TppCrossTabCaption kind, const Variant& v, const QString& text) {
        QString t = text;
        if (ct.OnGetCaptionText)
            ct.OnGetCaptionText(kind, v, t);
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
    std::vector<std::vector<int>> blocks;
    for (size_t i = 0; i < gridCols.size(); i += perBlock)
        blocks.emplace_back(gridCols.begin() + i, gridCols.begin() + std::min(gridCols.size(), i + perBlock));

    const TppFont& font = ct.Font();
    const double lh = ct.RowHeight() > 0 ? ct.RowHeight() : ppLineHeight(font);
    // Lines of the body: the row values, then the total row (-1).
    std::vector<int> lines(rowOrder);
    if (ct.ShowColumnTotals())
        lines.push_back(-1);

    const double pad = 1;
    auto text = [&](TppComponent::TRendered& out, double x, double w, const QString& s, TppTextAlignment a) {
        if (!s.isEmpty())
            out.Items.push_back(TppTextRun{QRectF(ct.Left() + x + pad, 0, w - 2 * pad, lh), s, font, a});
    };
    auto gridLine = [&](TppComponent::TRendered& out, double y, double w) {
        if (ct.GridColor().isValid())
            out.Items.push_back(TppLineRun{QPointF(ct.Left(), y), QPointF(ct.Left() + w, y), 0.5, ct.GridColor()});
    };
    auto blockWidth = [&](const std::vector<int>& block) { return ct.RowCaptionWidth() + ct.CellWidth() * block.size(); };

    auto headerLine = [&](const std::vector<int>& block) {
        TppComponent::TRendered out;
        out.Height = lh;
        text(out, 0, ct.RowCaptionWidth(), caption(TppCrossTabCaption::ccCorner, Variant::Null(), ct.Caption()),
             TppTextAlignment::taLeftJustified);
        double x = ct.RowCaptionWidth();
        for (int c : block) {
            const QString s = c < 0 ? caption(TppCrossTabCaption::ccRowTotal, Variant::Null(), ct.TotalCaption())
                                    : caption(TppCrossTabCaption::ccColumn, cols.Values[c], VarToStr(cols.Values[c]));
            text(out, x, ct.CellWidth(), s, TppTextAlignment::taRightJustified);
            x += ct.CellWidth();
        }
        gridLine(out, lh, blockWidth(block));
        return out;
    };
    auto bodyLine = [&](int r, const std::vector<int>& block) {
        TppComponent::TRendered out;
        out.Height = lh;
        if (r < 0) {
            gridLine(out, 0, blockWidth(block));
            text(out, 0, ct.RowCaptionWidth(), caption(TppCrossTabCaption::ccColumnTotal, Variant::Null(), ct.TotalCaption()),
                 TppTextAlignment::taLeftJustified);
        } else {
            text(out, 0, ct.RowCaptionWidth(), caption(TppCrossTabCaption::ccRow, rows.Values[r], VarToStr(rows.Values[r])),
                 TppTextAlignment::taLeftJustified);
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
            text(out, x, ct.CellWidth(), valueText(a), TppTextAlignment::taRightJustified);
            x += ct.CellWidth();
        }
        return out;
    };
    // Whether the header and one more line fit below y; on a fresh page they must.
    auto fits = [&](int n) { return flow.Y() + lh * (n + 1) <= flow.Bottom() + kEps || flow.Y() <= flow.BodyTop() + kEps; };
    auto place = [&](TppComponent::TRendered r) { flow.Place(r); };

    if (ct.Paging() == TppCrossTabPaging::cpDownThenAcross || blocks.size() == 1) {
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (b > 0 && !flow.NewPage())
                return false;
            if (!fits(1) && !flow.NewPage())
                return false;
            place(headerLine(blocks[b]));
            for (int r : lines) {
                if (flow.Y() + lh > flow.Bottom() + kEps && flow.Y() > flow.BodyTop() + kEps) {
                    if (!flow.NewPage())
                        return false;
                    place(headerLine(blocks[b]));
                }
                place(bodyLine(r, blocks[b]));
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
        const int room = std::max(1, int(std::floor((flow.Bottom() - flow.Y() + kEps) / lh)) - 1);
        const size_t last = std::min(lines.size(), first + size_t(room));
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (b > 0 && !flow.NewPage())
                return false;
            place(headerLine(blocks[b]));
            for (size_t i = first; i < last; ++i)
                place(bodyLine(lines[i], blocks[b]));
        }
        first = last;
        if (first < lines.size() && !flow.NewPage())
            return false;
    }
    return true;
}
