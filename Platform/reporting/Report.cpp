// The report engine: two passes over the pipeline, pagination, groups and totals.
#include "Platform/dataset/Field.h"
#include "Platform/reporting/CrossTab.h"
#include "Platform/reporting/ReportInternal.h"
#include "Platform/reporting/SubReport.h"
#include "Platform/rtl/SysUtils.h"

#include <QSizeF>
#include <algorithm>
#include <map>

namespace {

constexpr double kEps = 1e-6;

// The running state of a calculated field or variable.
struct TCalcState {
    double Sum = 0, Min = 0, Max = 0;
    int Count = 0;    // rows traversed
    int Values = 0;   // non-null values seen
    Variant Value;    // variables
    int Instance = 0; // reset spans so far
};

// Everything a keep-together retry must put back.
struct TState {
    size_t PageCount = 0;
    size_t ItemsOnPage = 0;
    double Y = 0, BodyTop = 0, Bottom = 0;
    int PageNo = 0;
    std::vector<int> RunPages{0};
    std::map<const TppComponent*, TCalcState> Calcs;
    std::vector<QString> GroupValues;
    int OpenGroups = 0;
    // Columns: the current one, the height of the open row of cells (across then down)
    // and the lowest y printed on the page.
    int Col = 0;
    double RowHeight = 0;
    double MaxY = 0;
    int DetailNo = 0;   // detail bands printed so far (text runs carry it as Record)
};

// A kept-together group instance: where it started.
struct TCheckpoint {
    bool Active = false;
    bool AtTop = false;
    int Row = 0;
    TState State;
};

struct TRetry {
    int Level;
};
struct TStop {};

void CollectCalcs(TppContainer& c, std::vector<TppComponent*>& out)
{
    for (int i = 0; i < c.ComponentCount(); ++i) {
        TppComponent* comp = c.Components(i);
        if (dynamic_cast<TppDBCalc*>(comp) || dynamic_cast<TppVariable*>(comp))
            out.push_back(comp);
        if (auto* region = dynamic_cast<TppRegion*>(comp))
            CollectCalcs(*region, out);
    }
}

} // namespace

class TppEngine {
public:
    TppEngine(TppReport& report, TppPass pass, TppPages& pages, const TppEngine* first)
        : R(report), FPass(pass), FPages(pages), FFirst(first)
    {
        FCtx.Report = &report;
        FCtx.Engine = this;
    }
    // A child layout printing inside the page flow of root, x mm right of the left edge of
    // the root's current column; columned: its host band prints in columns.
    TppEngine(TppReport& child, TppEngine& root, double x, bool columned)
        : R(child), FPass(root.FPass), FPages(root.FPages), FFirst(nullptr), FRoot(&root), FX(x), FColumned(columned)
    {
        FCtx.Report = &child;
        FCtx.Engine = this;
    }

    void Run();
    void RunInline(bool newPage);

    Variant CalcValue(const TppComponent* c, bool lookAhead) const;
    int PageNo() const { return FRoot->S.PageNo; }
    int AbsolutePageNo() const { return int(FRoot->S.PageCount); }
    int PageCount() const
    {
        if (FRoot != this)
            return FRoot->PageCount();
        if (FFirst && FRun < int(FFirst->FinalRunPages.size()))
            return FFirst->FinalRunPages[FRun];
        return S.RunPages.empty() ? 0 : S.RunPages.back();
    }

    QString GroupValue(int level) const
    {
        return level >= 0 && level < int(S.GroupValues.size()) ? S.GroupValues[level] : QString();
    }

    std::vector<int> FinalRunPages;
    std::map<const TppComponent*, std::vector<Variant>> Finals;   // look-ahead values per reset span

private:
    TppReport& R;
    TppPass FPass;
    TppPages& FPages;
    const TppEngine* FFirst;
    TppRenderContext FCtx;
    TState S;
    int FRun = 0;
    std::vector<TppComponent*> FCalcs;
    std::vector<TCheckpoint> FKeep;
    int FRows = 0;
    TppEngine* FRoot = this;   // owns the pages and the page flow (S.Y, S.Bottom, columns)
    double FX = 0;
    bool FColumned = false;

    friend struct TEngineFlow;
    void Init();
    // Whether the band prints in the report's columns (detail and group bands).
    bool Columned(const TppBand& band) const;
    bool Across() const { return R.Columns() > 1 && R.ColumnTraversal() == TppColumnTraversal::ctLeftToRight; }
    double ColumnX() const { return R.Columns() > 1 ? S.Col * R.ColumnPitch() : 0; }
    // Ends the columns before a band that takes the whole width.
    void EndColumns();
    void FlushRow();
    // Moves on when what flows does not fit: to the next column or to a new page.
    void NextColumnOrPage(bool columned);
    void PrintColumnHeaders();
    // Prints the sub-reports and cross-tabs of a band placed at bandY on the given page
    // and returns where the band ends now.
    // from: where flows may start on that page.
    double PrintFlows(TppBand& band, double bandY, double bandHeight, size_t page, bool columned, double from);
    // Places a band taller than the room left in pieces cut between its lines, going on
    // in the next column or on the next page; x is kept when cells run across (the cell
    // stays in its column). Returns where the band's top would be on the last piece's page.
    double PlaceSplit(TppComponent::TRendered& r, bool columned, bool across);
    void RunSubReport(TppSubReport& sub, double x, bool columned);
    // A group that starts a new column.
    void StartColumn();

    std::vector<TppBand*> AllBands();
    QString BreakValue(int level);
    void ProcessRow(int row, int forcedLevel);
    void StartGroup(int level, int row, const QString& value);
    void EndGroup(int level);
    void StartPage();
    void EndPage();
    void NewPage(bool overflow, bool resetPageNo = false);
    // A detail band's row was traversed before it was placed: when the band moves to the
    // next page the totals are taken back first, so the page footer shows this page's.
    void PrintBand(TppBand& band, bool mayBreak = true,
                   const std::map<const TppComponent*, TCalcState>* untraversed = nullptr);
    // x: from the left margin.
    void PlaceAt(TppComponent::TRendered& r, double y, double x = 0);
    // Marks the band's texts with the band that printed them.
    void TagTexts(TppComponent::TRendered& r, const TppBand& band) const;
    void Traverse();
    void ResetCalc(const TppComponent* c);
    void ResetCalcs(TppResetType type, const TppGroup* group);
    void RecordFinals();
    TState Snapshot() const;
    void Restore(const TState& s);
    double FooterReserve();
};

Variant TppRenderContext::CalcValue(const TppComponent* c, bool lookAhead) const
{
    return Engine ? Engine->CalcValue(c, lookAhead) : Variant();
}

std::vector<TppBand*> TppEngine::AllBands()
{
    std::vector<TppBand*> bands{&R.Title(), &R.Header(), &R.ColumnHeader(), &R.Detail(), &R.Summary(), &R.Footer()};
    for (int g = 0; g < R.GroupCount(); ++g) {
        bands.push_back(&R.Groups(g).Header());
        bands.push_back(&R.Groups(g).Footer());
    }
    return bands;
}

Variant TppEngine::CalcValue(const TppComponent* c, bool lookAhead) const
{
    auto it = S.Calcs.find(c);
    if (it == S.Calcs.end())
        return {};
    const TCalcState& st = it->second;
    if (lookAhead && FFirst) {
        auto f = FFirst->Finals.find(c);
        if (f != FFirst->Finals.end() && st.Instance < int(f->second.size()))
            return f->second[st.Instance];
    }
    if (auto* calc = dynamic_cast<const TppDBCalc*>(c)) {
        switch (calc->DBCalcType()) {
        case TppCalcType::dcCount:
            return st.Count;
        case TppCalcType::dcSum:
            return st.Sum;
        case TppCalcType::dcAverage:
            return st.Values ? Variant(st.Sum / st.Values) : Variant(0);
        case TppCalcType::dcMinimum:
            return st.Values ? Variant(st.Min) : Variant::Null();
        case TppCalcType::dcMaximum:
            return st.Values ? Variant(st.Max) : Variant::Null();
        }
    }
    return st.Value;
}

void TppEngine::ResetCalc(const TppComponent* c)
{
    TCalcState& st = S.Calcs[c];
    if (FPass == TppPass::ppFirst) {
        std::vector<Variant>& finals = Finals[c];
        if (int(finals.size()) <= st.Instance)
            finals.resize(st.Instance + 1);
        finals[st.Instance] = CalcValue(c, false);
    }
    TCalcState fresh;
    fresh.Instance = st.Instance + 1;
    if (auto* v = dynamic_cast<const TppVariable*>(c))
        fresh.Value = v->InitialValue();
    st = fresh;
}

void TppEngine::ResetCalcs(TppResetType type, const TppGroup* group)
{
    for (TppComponent* c : FCalcs) {
        TppResetType t;
        const TppGroup* g;
        if (auto* calc = dynamic_cast<TppDBCalc*>(c)) {
            t = calc->ResetType();
            g = calc->ResetGroup();
        } else {
            auto* v = static_cast<TppVariable*>(c);
            t = v->ResetType();
            g = v->ResetGroup();
        }
        if (t == type && (type != TppResetType::rtGroup || g == group))
            ResetCalc(c);
    }
}

void TppEngine::RecordFinals()
{
    if (FPass != TppPass::ppFirst)
        return;
    for (TppComponent* c : FCalcs) {
        std::vector<Variant>& finals = Finals[c];
        const int inst = S.Calcs[c].Instance;
        if (int(finals.size()) <= inst)
            finals.resize(inst + 1);
        finals[inst] = CalcValue(c, false);
    }
}

void TppEngine::Traverse()
{
    for (TppComponent* c : FCalcs) {
        TCalcState& st = S.Calcs[c];
        if (auto* calc = dynamic_cast<TppDBCalc*>(c)) {
            ++st.Count;
            Variant v;
            if (calc->OnGetValue) {
                v = calc->OnGetValue();
            } else if (!calc->DataField().isEmpty()) {
                TppDBPipeline* p = calc->DataPipeline() ? calc->DataPipeline() : R.DataPipeline();
                if (p)
                    v = p->FieldValue(calc->DataField());
            }
            if (v.IsNull() || v.IsEmpty())
                continue;
            const double d = v.AsDouble();
            st.Sum += d;
            st.Min = st.Values ? std::min(st.Min, d) : d;
            st.Max = st.Values ? std::max(st.Max, d) : d;
            ++st.Values;
        } else {
            auto* var = static_cast<TppVariable*>(c);
            if (var->OnCalc)
                var->OnCalc(st.Value);
        }
    }
}

QString TppEngine::BreakValue(int level)
{
    TppGroup& g = R.Groups(level);
    if (g.OnGetBreakValue)
        return g.OnGetBreakValue();
    if (g.BreakName().isEmpty() || !R.DataPipeline())
        return {};
    return VarToStr(R.DataPipeline()->FieldValue(g.BreakName()));
}

TState TppEngine::Snapshot() const
{
    TState s = S;
    s.PageCount = FPages.size();
    s.ItemsOnPage = FPages.empty() ? 0 : FPages.back().Items.size();
    return s;
}

void TppEngine::Restore(const TState& s)
{
    S = s;
    FPages.resize(s.PageCount);
    if (!FPages.empty())
        FPages.back().Items.resize(s.ItemsOnPage);
    FRun = int(S.RunPages.size()) - 1;
}

double TppEngine::FooterReserve()
{
    TppBand& f = R.Footer();
    return f.Visible() ? f.Height() : 0;
}

void TppEngine::TagTexts(TppComponent::TRendered& r, const TppBand& band) const
{
    for (TppPrimitive& p : r.Items)
        if (auto* t = std::get_if<TppTextRun>(&p))
            t->Band = int(band.BandType());
}

void TppEngine::PlaceAt(TppComponent::TRendered& r, double y, double x)
{
    TppPage& page = FPages.back();
    const double left = FRoot->R.MarginLeft() + x;
    for (TppPrimitive& p : r.Items) {
        ppTranslate(p, left, y);
        page.Items.push_back(std::move(p));
    }
    TState& f = FRoot->S;
    f.MaxY = std::max(f.MaxY, y + r.Height);
}

void TppEngine::StartPage()
{
    if (R.PageLimit() > 0 && int(FPages.size()) >= R.PageLimit())
        throw TStop{};
    TppPage page;
    page.Width = R.PageWidth();
    page.Height = R.PageHeight();
    page.AbsolutePageNo = int(FPages.size()) + 1;
    page.PageNo = ++S.PageNo;
    ++S.RunPages.back();
    FPages.push_back(std::move(page));
    S.PageCount = FPages.size();
    S.Y = R.MarginTop();
    S.Bottom = R.PageHeight() - R.MarginBottom() - FooterReserve();
    S.Col = 0;
    S.RowHeight = 0;
    S.MaxY = S.Y;
    ResetCalcs(TppResetType::rtPage, nullptr);
    if (R.OnStartPage)
        R.OnStartPage();
    PrintBand(R.Header(), false);
    if (FPages.size() == 1)
        PrintBand(R.Title(), false);
    if (R.Columns() > 1)
        PrintColumnHeaders();
    else
        PrintBand(R.ColumnHeader(), false);
    for (int g = 0; g < S.OpenGroups; ++g)
        if (R.Groups(g).ReprintOnSubsequentPage())
            PrintBand(R.Groups(g).Header(), false);
    S.BodyTop = S.Y;
}

void TppEngine::EndPage()
{
    TppBand& f = R.Footer();
    if (f.BeforePrint)
        f.BeforePrint();
    if (f.Visible()) {
        TppComponent::TRendered r = f.RenderContents(FCtx, f.Height(), f.PrintHeight() == TppPrintHeight::phDynamic);
        PlaceAt(r, R.PageHeight() - R.MarginBottom() - f.Height());
        if (f.AfterPrint)
            f.AfterPrint();
    }
    if (R.OnEndPage)
        R.OnEndPage();
}

void TppEngine::NewPage(bool overflow, bool resetPageNo)
{
    if (overflow) {
        // A kept-together group that did not start at the top of this page starts again
        // on a new one.
        for (size_t g = 0; g < FKeep.size(); ++g)
            if (FKeep[g].Active && !FKeep[g].AtTop)
                throw TRetry{int(g)};
    }
    EndPage();
    if (resetPageNo) {
        S.RunPages.push_back(0);
        S.PageNo = 0;
        FRun = int(S.RunPages.size()) - 1;
    }
    StartPage();
}

void TppEngine::PrintBand(TppBand& band, bool mayBreak, const std::map<const TppComponent*, TCalcState>* untraversed)
{
    if (band.BeforePrint)
        band.BeforePrint();
    if (!band.Visible())
        return;
    const bool dynamic = band.PrintHeight() == TppPrintHeight::phDynamic;
    TppComponent::TRendered r = band.RenderContents(FCtx, band.Height(), dynamic);
    TagTexts(r, band);
    TppEngine& root = *FRoot;
    TState& f = root.S;
    const bool columned = FRoot == this ? Columned(band) : FColumned;
    // Across then down, the cells after the first of a row share its top.
    const bool across = FRoot == this && columned && Across();
    if (across && r.Height <= kEps && r.Items.empty()) {
        // An empty band (a group kept only for its break) takes no cell.
        if (band.AfterPrint)
            band.AfterPrint();
        return;
    }
    // A band taller than a whole page starts in the room left and is cut between its
    // lines (PlaceSplit) unless not even its first line fits there. Static bands go on
    // the same way: clipping one would lose what it prints.
    const bool tall = r.Height > f.Bottom - f.BodyTop + kEps;
    if (mayBreak && f.Y + r.Height > f.Bottom + kEps && f.Y > f.BodyTop + kEps && !(across && f.Col > 0) &&
        (!tall || ppFirstCut(r.Items, 0, f.Bottom - f.Y) <= kEps)) {
        if (columned && !across && f.Col + 1 < root.R.Columns()) {
            ++f.Col;
            f.Y = f.BodyTop;
        } else {
            if (untraversed)
                S.Calcs = *untraversed;
            root.NewPage(true);
            if (untraversed)
                Traverse();
            r = band.RenderContents(FCtx, band.Height(), dynamic);   // page-dependent texts
            TagTexts(r, band);
        }
    }
    if (band.BandType() == TppBandType::btDetail) {
        ++f.DetailNo;
        for (TppPrimitive& item : r.Items)
            if (auto* t = std::get_if<TppTextRun>(&item))
                t->Record = f.DetailNo;
    }
    double y = f.Y;
    size_t page = FPages.size();
    const size_t startPage = page;
    double from = y;
    if (f.Y + r.Height > f.Bottom + kEps && mayBreak) {
        y = PlaceSplit(r, columned, across);
        page = FPages.size();
        from = f.Y;
    } else {
        if (!mayBreak && f.Y + r.Height > f.Bottom + kEps) {
            // The bands of the page frame (page header, title, column header, reprinted
            // group headers) cannot move on; what of them passes the page body's bottom is
            // left out rather than drawn over the page footer.
            std::vector<TppPrimitive> below;
            ppCutItems(r.Items, std::max(0.0, f.Bottom - f.Y), below, false);
            r.Height = std::max(0.0, f.Bottom - f.Y);
        }
        PlaceAt(r, y, root.ColumnX() + FX);
        f.Y = y + r.Height;
    }
    const double end = PrintFlows(band, y, r.Height, page, columned, from);
    if (across) {
        if (FPages.size() == startPage) {
            f.RowHeight = std::max(f.RowHeight, end - y);
            f.Y = y;
            if (++f.Col >= R.Columns())
                FlushRow();
        } else {
            // The band or a sub-report ran onto another page: the next cell starts a row
            // below it.
            f.Y = end;
            f.Col = 0;
            f.RowHeight = 0;
        }
    } else {
        f.Y = end;
    }
    if (band.AfterPrint)
        band.AfterPrint();
}

bool TppEngine::Columned(const TppBand& band) const
{
    if (R.Columns() <= 1)
        return false;
    const TppBandType t = band.BandType();
    return t == TppBandType::btDetail || t == TppBandType::btGroupHeader || t == TppBandType::btGroupFooter;
}

void TppEngine::FlushRow()
{
    S.Y += S.RowHeight;
    S.Col = 0;
    S.RowHeight = 0;
}

void TppEngine::EndColumns()
{
    if (R.Columns() <= 1)
        return;
    if (Across()) {
        if (S.Col > 0)
            FlushRow();
    } else {
        S.Y = std::max(S.Y, S.MaxY);
        S.Col = 0;
    }
}

void TppEngine::NextColumnOrPage(bool columned)
{
    TState& f = FRoot->S;
    if (columned && !FRoot->Across() && f.Col + 1 < FRoot->R.Columns()) {
        ++f.Col;
        f.Y = f.BodyTop;
    } else {
        FRoot->NewPage(true);
    }
}

void TppEngine::PrintColumnHeaders()
{
    TppBand& band = R.ColumnHeader();
    if (band.BeforePrint)
        band.BeforePrint();
    if (!band.Visible())
        return;
    const TppComponent::TRendered r = band.RenderContents(FCtx, band.Height(), band.PrintHeight() == TppPrintHeight::phDynamic);
    for (int c = 0; c < R.Columns(); ++c) {
        TppComponent::TRendered copy = r;
        PlaceAt(copy, S.Y, c * R.ColumnPitch());
    }
    S.Y += r.Height;
    if (band.AfterPrint)
        band.AfterPrint();
}

// The page flow seen by a cross-tab printed from a band.
struct TEngineFlow : TppFlow {
    TppEngine& E;   // the engine of the band
    double X;       // from the column's left edge
    bool Columned;
    TEngineFlow(TppEngine& e, double x, bool columned) : E(e), X(x), Columned(columned) {}
    TState& F() const { return E.FRoot->S; }
    double Y() const override { return F().Y; }
    double Bottom() const override { return F().Bottom; }
    double BodyTop() const override { return F().BodyTop; }
    double AvailableWidth() const override
    {
        const TppReport& r = E.FRoot->R;
        return (Columned ? r.ColumnPitch() : r.PrintableWidth()) - X;
    }
    void Place(TppComponent::TRendered& r) override
    {
        E.PlaceAt(r, F().Y, E.FRoot->ColumnX() + X);
        F().Y += r.Height;
    }
    void NewPage() override { E.NextColumnOrPage(Columned); }
};

double TppEngine::PlaceSplit(TppComponent::TRendered& r, bool columned, bool across)
{
    TState& f = FRoot->S;
    const double acrossX = FRoot->ColumnX() + FX;
    std::vector<TppPrimitive> rest = std::move(r.Items);
    double off = 0;   // the band's height placed so far
    for (;;) {
        const double x = across ? acrossX : FRoot->ColumnX() + FX;
        const double top = f.Y;
        const double room = f.Bottom - top;
        const bool atTop = top <= f.BodyTop + kEps;
        // The rest fits, or no page has room for any of it.
        if (r.Height - off <= room + kEps || (atTop && room <= kEps)) {
            TppComponent::TRendered piece{r.Height - off, std::move(rest)};
            for (TppPrimitive& p : piece.Items)
                ppTranslate(p, 0, -off);
            PlaceAt(piece, top, x);
            f.Y = top + piece.Height;
            return top - off;
        }
        double cut = ppFirstCut(rest, off, off + room);
        if (cut <= off + kEps) {
            if (!atTop) {
                NextColumnOrPage(columned);
                continue;
            }
            // Something that cannot be cut is taller than a whole page: it prints on
            // this page, what can be cut is cut at the page body's bottom.
            cut = off + room;
        }
        std::vector<TppPrimitive> later;
        ppCutItems(rest, cut, later, true);
        TppComponent::TRendered piece{cut - off, std::move(rest)};
        for (TppPrimitive& p : piece.Items)
            ppTranslate(p, 0, -off);
        PlaceAt(piece, top, x);
        f.Y = top + piece.Height;
        rest = std::move(later);
        off = cut;
        if (across)
            FRoot->NewPage(true);
        else
            NextColumnOrPage(columned);
    }
}

double TppEngine::PrintFlows(TppBand& band, double bandY, double bandHeight, size_t page, bool columned, double from)
{
    std::vector<TppComponent*> flows;
    for (int i = 0; i < band.ComponentCount(); ++i) {
        TppComponent* c = band.Components(i);
        if (c->Visible() && (dynamic_cast<TppSubReport*>(c) || dynamic_cast<TppCrossTab*>(c)))
            flows.push_back(c);
    }
    TState& f = FRoot->S;
    if (flows.empty())
        return f.Y;
    std::stable_sort(flows.begin(), flows.end(), [](const TppComponent* a, const TppComponent* b) { return a->Top() < b->Top(); });
    // Flows stack: each starts at its place in the band or below the one before.
    double cur = from;
    for (TppComponent* c : flows) {
        f.Y = FPages.size() == page ? std::max(bandY + c->Top(), cur) : cur;
        if (auto* sub = dynamic_cast<TppSubReport*>(c)) {
            RunSubReport(*sub, FX + c->Left(), columned);
        } else {
            TEngineFlow flow(*this, FX, columned);
            ppFlowCrossTab(*static_cast<TppCrossTab*>(c), FCtx, flow);
        }
        cur = f.Y;
    }
    return FPages.size() == page ? std::max(bandY + bandHeight, cur) : cur;
}

void TppEngine::RunSubReport(TppSubReport& sub, double x, bool columned)
{
    TppReport& child = sub.Report();
    struct TGuard {
        TppReport& R;
        TppEngine* Engine;
        TppPass Pass;
        ~TGuard()
        {
            R.FEngine = Engine;
            R.FPass = Pass;
        }
    } guard{child, child.FEngine, child.FPass};
    TppEngine e(child, *FRoot, x, columned);
    child.FEngine = &e;
    child.FPass = FPass;
    e.RunInline(sub.NewPage());
}

void TppEngine::RunInline(bool newPage)
{
    TppDBPipeline* p = R.DataPipeline();
    if (!p)
        return;
    p->Open();
    FRows = p->RecordCount();
    if (FRows == 0)
        return;
    Init();
    TState& f = FRoot->S;
    if (newPage && (f.Y > f.BodyTop + kEps || f.Col > 0))
        FRoot->NewPage(false);
    PrintBand(R.Title());
    PrintBand(R.ColumnHeader());
    for (int row = 0; row <= FRows; ++row)
        ProcessRow(row, -1);
}

void TppEngine::StartGroup(int level, int row, const QString& value)
{
    TppGroup& g = R.Groups(level);
    S.OpenGroups = level;
    S.GroupValues[level] = value;
    if (g.OnGroupBreak)
        g.OnGroupBreak();
    TState& f = FRoot->S;
    if (row > 0 && g.NewPage() && f.Y > f.BodyTop + kEps)
        FRoot->NewPage(false, FRoot == this && g.ResetPageNo());
    else if (row > 0 && g.NewColumn() && FRoot == this)
        StartColumn();
    if (g.KeepTogether() && FRoot == this) {
        TCheckpoint& cp = FKeep[level];
        cp.Active = true;
        cp.AtTop = S.Y <= S.BodyTop + kEps;
        cp.Row = row;
        cp.State = Snapshot();
    }
    ResetCalcs(TppResetType::rtGroup, &g);
    PrintBand(g.Header());
    S.OpenGroups = level + 1;
}

void TppEngine::StartColumn()
{
    if (Across()) {
        if (S.Col > 0)
            FlushRow();
    } else if (S.Y > S.BodyTop + kEps) {
        if (S.Col + 1 < R.Columns()) {
            ++S.Col;
            S.Y = S.BodyTop;
        } else {
            NewPage(false);
        }
    }
}

void TppEngine::EndGroup(int level)
{
    PrintBand(R.Groups(level).Footer());
    S.OpenGroups = level;
    FKeep[level].Active = false;
}

// One step of the run: row < FRows prints that row (with the group breaks before it);
// row == FRows closes the groups and prints the summary.
void TppEngine::ProcessRow(int row, int forcedLevel)
{
    const int n = R.GroupCount();
    TppDBPipeline* p = R.DataPipeline();
    std::vector<QString> values(n);
    int first = n;
    if (row < FRows) {
        p->GotoRecord(row);
        for (int g = 0; g < n; ++g) {
            values[g] = BreakValue(g);
            if (first == n && (row == 0 || values[g] != S.GroupValues[g]))
                first = g;
        }
    } else {
        first = 0;
    }
    if (forcedLevel >= 0) {
        first = forcedLevel;
        S.OpenGroups = forcedLevel;
        NewPage(false);
    } else if (row > 0 && first < n) {
        p->GotoRecord(row - 1);
        for (int g = n - 1; g >= first; --g)
            EndGroup(g);
        if (row < FRows)
            p->GotoRecord(row);
    }
    if (row == FRows) {
        if (FRoot == this)
            EndColumns();
        PrintBand(R.Summary());
        return;
    }
    for (int g = first; g < n; ++g)
        StartGroup(g, row, values[g]);
    const std::map<const TppComponent*, TCalcState> untraversed = S.Calcs;
    Traverse();
    PrintBand(R.Detail(), true, &untraversed);
}

void TppEngine::Init()
{
    for (TppBand* b : AllBands())
        CollectCalcs(*b, FCalcs);
    for (TppComponent* c : FCalcs) {
        TCalcState st;
        if (auto* v = dynamic_cast<TppVariable*>(c))
            st.Value = v->InitialValue();
        S.Calcs[c] = st;
    }
    S.GroupValues.assign(R.GroupCount(), QString());
    FKeep.assign(R.GroupCount(), TCheckpoint());
}

void TppEngine::Run()
{
    TppDBPipeline* p = R.DataPipeline();
    if (p)
        p->Open();
    FRows = p ? p->RecordCount() : 0;
    Init();
    try {
        if (FRows == 0) {
            if (R.NoDataBehavior() == TppNoDataBehavior::ndNoPages)
                return;
            StartPage();
            if (R.NoDataBehavior() == TppNoDataBehavior::ndMessageOnPage) {
                TppComponent::TRendered r;
                r.Height = 10;
                TppFont font;
                font.Size = 12;
                r.Items.push_back(TppTextRun{QRectF(0, 0, R.PrintableWidth(), 10), R.NoDataText(), font,
                                             TppTextAlignment::taCentered});
                PlaceAt(r, S.Y);
            }
            EndPage();
        } else {
            StartPage();
            int row = 0, forced = -1;
            while (row <= FRows) {
                try {
                    ProcessRow(row, forced);
                    forced = -1;
                    ++row;
                } catch (const TRetry& retry) {
                    TCheckpoint& cp = FKeep[retry.Level];
                    Restore(cp.State);
                    for (size_t g = retry.Level; g < FKeep.size(); ++g)
                        FKeep[g].Active = false;
                    row = cp.Row;
                    forced = retry.Level;
                }
            }
            EndPage();
        }
    } catch (const TStop&) {
        // The page limit was reached: the pages so far are the report.
    }
    RecordFinals();
    FinalRunPages = S.RunPages;
}

// ---- bands, groups, report --------------------------------------------------------------

TppGroup::TppGroup(TppReport* report, int level)
    : FReport(report), FLevel(level),
      FHeader(std::make_unique<TppBand>(TppBandType::btGroupHeader, report)),
      FFooter(std::make_unique<TppBand>(TppBandType::btGroupFooter, report))
{
}

TppGroup::~TppGroup() = default;

QString TppGroup::BreakValue() const
{
    return FReport->FEngine ? FReport->FEngine->GroupValue(FLevel) : QString();
}

TppReport::TppReport()
    : FTitle(std::make_unique<TppBand>(TppBandType::btTitle, this)),
      FHeader(std::make_unique<TppBand>(TppBandType::btHeader, this)),
      FColumnHeader(std::make_unique<TppBand>(TppBandType::btColumnHeader, this)),
      FDetail(std::make_unique<TppBand>(TppBandType::btDetail, this)),
      FSummary(std::make_unique<TppBand>(TppBandType::btSummary, this)),
      FFooter(std::make_unique<TppBand>(TppBandType::btFooter, this))
{
}

TppReport::~TppReport() = default;

void TppReport::SetMargins(double left, double top, double right, double bottom)
{
    FMargin[0] = left;
    FMargin[1] = top;
    FMargin[2] = right;
    FMargin[3] = bottom;
}

namespace {

// Portrait width and height of the paper (mm).
QSizeF PaperMm(TppPaperSize paper)
{
    switch (paper) {
    case TppPaperSize::A5:
        return {148, 210};
    case TppPaperSize::Letter:
        return {215.9, 279.4};
    case TppPaperSize::A4:
        break;
    }
    return {210, 297};
}

} // namespace

double TppReport::PageWidth() const
{
    const QSizeF s = PaperMm(FPaper);
    return FOrientation == TppOrientation::poPortrait ? s.width() : s.height();
}

double TppReport::PageHeight() const
{
    const QSizeF s = PaperMm(FPaper);
    return FOrientation == TppOrientation::poPortrait ? s.height() : s.width();
}

void TppReport::SetColumns(int v)
{
    if (v < 1 || v > 6)
        throw EReportError(QStringLiteral("A report prints in 1 to 6 columns, not %1").arg(v));
    FColumns = v;
}

double TppReport::ColumnPitch() const
{
    return FColumnWidth > 0 ? FColumnWidth : PrintableWidth() / FColumns;
}

TppGroup& TppReport::AddGroup(const QString& breakName)
{
    FGroups.push_back(std::make_unique<TppGroup>(this, int(FGroups.size())));
    FGroups.back()->SetBreakName(breakName);
    FGroups.back()->Header().SetDefaultFont(FDetail->DefaultFont());
    FGroups.back()->Footer().SetDefaultFont(FDetail->DefaultFont());
    return *FGroups.back();
}

void TppReport::SetDefaultFont(const TppFont& font)
{
    for (TppBand* b : {FTitle.get(), FHeader.get(), FColumnHeader.get(), FDetail.get(), FSummary.get(), FFooter.get()})
        b->SetDefaultFont(font);
    for (auto& g : FGroups) {
        g->Header().SetDefaultFont(font);
        g->Footer().SetDefaultFont(font);
    }
}

int TppReport::AbsolutePageNo() const
{
    return FEngine ? FEngine->AbsolutePageNo() : 0;
}

int TppReport::PageNo() const
{
    return FEngine ? FEngine->PageNo() : 0;
}

int TppReport::PageCount() const
{
    return FEngine ? FEngine->PageCount() : 0;
}

void TppReport::Print()
{
    struct TGuard {
        TppReport& R;
        ~TGuard()
        {
            R.FEngine = nullptr;
            R.FPass = TppPass::ppNone;
        }
    } guard{*this};
    FPrintDateTime = Now();
    if (BeforePrint)
        BeforePrint();

    TppPages scratch;
    TppEngine first(*this, TppPass::ppFirst, scratch, nullptr);
    FPass = TppPass::ppFirst;
    FEngine = &first;
    if (OnStartFirstPass)
        OnStartFirstPass();
    first.Run();

    TppPages pages;
    TppEngine second(*this, TppPass::ppSecond, pages, &first);
    FPass = TppPass::ppSecond;
    FEngine = &second;
    if (OnStartSecondPass)
        OnStartSecondPass();
    second.Run();

    // Each page learns the length of its numbering run.
    int run = -1;
    for (TppPage& page : pages) {
        if (page.PageNo == 1)
            ++run;
        page.PageCount = run >= 0 && run < int(second.FinalRunPages.size()) ? second.FinalRunPages[run] : 0;
    }
    FPages = std::move(pages);
    if (AfterPrint)
        AfterPrint();
}
