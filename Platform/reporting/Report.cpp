// The report engine: two passes over the pipeline, pagination, groups and totals.
//
// The second pass prints with what only the end of the first knows: look-ahead totals and,
// in texts of its own making, the page count. A first pass that read neither (and a report
// that asks nothing of a second pass, OnStartSecondPass) is the report: its pages are kept
// and its page-count texts finished once the count is known (TppTextRun::PageCountFormat).
//
// Paging decisions are returned, not thrown: a function that may start a page returns
// false when the page flow halted, and every caller returns at once up to the row loop
// in Run, which learns from the root engine why (Halt()): a kept-together group starts
// again on a new page, or the page limit ends the report.
#include "Platform/dataset/Field.h"
#include "Platform/reporting/PageStore.h"
#include "Platform/reporting/ReportInternal.h"
#include "Platform/rtl/SysUtils.h"

#include <QSizeF>
#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr double kEps = 1e-6;

using TCalcs = std::map<const TppCalcComponent*, TppCalcState>;

// Everything a keep-together retry must put back.
struct TState {
    size_t PageCount = 0;
    size_t ItemsOnPage = 0;
    double Y = 0, BodyTop = 0, Bottom = 0;
    int PageNo = 0;
    std::vector<int> RunPages{0};
    TCalcs Calcs;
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

// Where a band began: the flow's place (it changes with every new column or page) and
// whether that was the top of the column.
struct TPlacement {
    long long Place = 0;
    bool AtTop = false;
};

// How a row starts again after the run was put back to the start of its group headers:
// from that group level, on a new page or in the next column.
struct TRestart {
    int Level = -1;
    bool NextColumn = false;
};

} // namespace

class TppEngine {
public:
    TppEngine(TppReport& report, TppPass pass, TppPageStore& pages, const TppEngine* first)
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
    [[nodiscard]] bool RunInline(bool newPage);

    Variant CalcValue(const TppCalcComponent* c, bool lookAhead) const;
    int PageNo() const { return FRoot->S.PageNo; }
    int AbsolutePageNo() const { return int(FRoot->S.PageCount); }
    int PageCount() const
    {
        if (FRoot != this)
            return FRoot->PageCount();
        if (FPass == TppPass::ppFirst)
            FNeedsSecondPass = true;
        if (FFirst && FRun < int(FFirst->FinalRunPages.size()))
            return FFirst->FinalRunPages[FRun];
        return S.RunPages.empty() ? 0 : S.RunPages.back();
    }

    QString GroupValue(int level) const
    {
        return level >= 0 && level < int(S.GroupValues.size()) ? S.GroupValues[level] : QString();
    }

    std::vector<int> FinalRunPages;
    std::map<const TppCalcComponent*, std::vector<Variant>> Finals;   // look-ahead values per reset span

    // Whether this first pass keeps its pages and leaves the page count to the pages' texts
    // (see the top of the file).
    bool KeepsPages() const { return FRoot->FKeepsPages; }
    void SetKeepsPages(bool v) { FKeepsPages = v; }
    // Whether something printed in the first pass needs the second: always outside a
    // first pass that keeps its pages.
    bool NeedsSecondPass() const { return !FRoot->FKeepsPages || FRoot->FNeedsSecondPass; }
    bool DefersPageCount() const { return FPass == TppPass::ppFirst && FRoot->FKeepsPages; }

private:
    // Why the page flow halted (kept by the root engine).
    enum class THalt { hNone, hRetry, hStop };

    TppReport& R;
    TppPass FPass;
    TppPageStore& FPages;
    const TppEngine* FFirst;
    TppRenderContext FCtx;
    TState S;
    int FRun = 0;
    std::vector<TppCalcComponent*> FCalcs;
    std::vector<TCheckpoint> FKeep;
    int FRows = 0;
    TppEngine* FRoot = this;   // owns the pages and the page flow (S.Y, S.Bottom, columns)
    double FX = 0;
    bool FColumned = false;
    THalt FHalt = THalt::hNone;
    int FRetryLevel = -1;      // the kept-together group that starts again
    // The flow's place, counted up at every new column or page, and the last band placed
    // (kept by the root engine).
    long long FPlace = 0;
    long long FBandsPlaced = 0;
    TPlacement FLastPlaced;
    // A row's group headers are being printed from this page on (-1: none): it stays
    // open until the first detail row shows whether they must move.
    long long FHeldPage = -1;
    bool FKeepsPages = false;
    mutable bool FNeedsSecondPass = false;

    friend struct TEngineFlow;
    void Init();
    // Records on the root why the flow halted; returns false for the caller to pass on.
    bool Halt(THalt why, int level = -1);
    // Whether the band prints in the report's columns (detail and group bands).
    bool Columned(const TppBand& band) const;
    bool Across() const { return R.Columns() > 1 && R.ColumnTraversal() == TppColumnTraversal::ctLeftToRight; }
    double ColumnX() const { return R.Columns() > 1 ? S.Col * R.ColumnPitch() : 0; }
    // Ends the columns before a band that takes the whole width.
    void EndColumns();
    void FlushRow();
    // Moves on when what flows does not fit: to the next column or to a new page.
    [[nodiscard]] bool NextColumnOrPage(bool columned);
    void PrintColumnHeaders();
    // Prints the sub-reports and cross-tabs of a band placed at bandY on the given page
    // and sets end to where the band ends now. from: where flows may start on that page.
    [[nodiscard]] bool PrintFlows(TppBand& band, double bandY, double bandHeight, size_t page, bool columned,
                                  double from, double& end);
    // Places a band taller than the room left in pieces cut between its lines, going on
    // in the next column or on the next page; x is kept when cells run across (the cell
    // stays in its column). Sets bandTop to where the band's top would be on the last
    // piece's page.
    [[nodiscard]] bool PlaceSplit(TppComponent::TRendered& r, bool columned, bool across, double& bandTop);
    [[nodiscard]] bool RunSubReport(TppReport& child, double x, bool columned, bool newPage);
    // A group that starts a new column.
    [[nodiscard]] bool StartColumn();

    std::vector<TppBand*> AllBands();
    QString BreakValue(int level);
    // A group header needs its first detail row under it: when the row's detail goes on to
    // another column or page, the headers go with it (unless they began at the top).
    [[nodiscard]] bool ProcessRow(int row, const TRestart& restart);
    [[nodiscard]] bool StartGroup(int level, int row, const QString& value);
    [[nodiscard]] bool EndGroup(int level);
    // False at the page limit.
    [[nodiscard]] bool StartPage();
    void EndPage();
    [[nodiscard]] bool NewPage(bool overflow, bool resetPageNo = false);
    // A detail band's row was traversed before it was placed: when the band moves to the
    // next page the totals are taken back first, so the page footer shows this page's.
    [[nodiscard]] bool PrintBand(TppBand& band, bool mayBreak = true, const TCalcs* untraversed = nullptr);
    // x: from the left margin.
    void PlaceAt(TppComponent::TRendered& r, double y, double x = 0);
    // Marks the band's texts with the band that printed them.
    void TagTexts(TppComponent::TRendered& r, const TppBand& band) const;
    void Traverse();
    void ResetCalc(const TppCalcComponent* c);
    void ResetCalcs(TppResetType type, const TppGroup* group);
    void RecordFinals();
    TState Snapshot() const;
    // The first page a checkpoint may still take the run back to.
    size_t FirstRestorablePage() const;
    void Restore(const TState& s);
    double FooterReserve();
};

Variant TppRenderContext::CalcValue(const TppCalcComponent* c, bool lookAhead) const
{
    return Engine ? Engine->CalcValue(c, lookAhead) : Variant();
}

bool TppRenderContext::DefersPageCount() const
{
    return Engine && Engine->DefersPageCount();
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

bool TppEngine::Halt(THalt why, int level)
{
    FRoot->FHalt = why;
    FRoot->FRetryLevel = level;
    return false;
}

Variant TppEngine::CalcValue(const TppCalcComponent* c, bool lookAhead) const
{
    if (lookAhead && FPass == TppPass::ppFirst)
        FRoot->FNeedsSecondPass = true;
    auto it = S.Calcs.find(c);
    if (it == S.Calcs.end())
        return {};
    const TppCalcState& st = it->second;
    if (lookAhead && FFirst) {
        auto f = FFirst->Finals.find(c);
        if (f != FFirst->Finals.end() && st.Instance < int(f->second.size()))
            return f->second[st.Instance];
    }
    return c->ValueOf(st);
}

void TppEngine::ResetCalc(const TppCalcComponent* c)
{
    TppCalcState& st = S.Calcs[c];
    if (FPass == TppPass::ppFirst) {
        std::vector<Variant>& finals = Finals[c];
        if (int(finals.size()) <= st.Instance)
            finals.resize(st.Instance + 1);
        finals[st.Instance] = CalcValue(c, false);
    }
    TppCalcState fresh = c->StartState();
    fresh.Instance = st.Instance + 1;
    st = fresh;
}

void TppEngine::ResetCalcs(TppResetType type, const TppGroup* group)
{
    for (const TppCalcComponent* c : FCalcs)
        if (c->ResetType() == type && (type != TppResetType::rtGroup || c->ResetGroup() == group))
            ResetCalc(c);
}

void TppEngine::RecordFinals()
{
    if (FPass != TppPass::ppFirst)
        return;
    for (const TppCalcComponent* c : FCalcs) {
        std::vector<Variant>& finals = Finals[c];
        const int inst = S.Calcs[c].Instance;
        if (int(finals.size()) <= inst)
            finals.resize(inst + 1);
        finals[inst] = CalcValue(c, false);
    }
}

void TppEngine::Traverse()
{
    for (TppCalcComponent* c : FCalcs)
        c->Traverse(S.Calcs[c], FCtx);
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
    s.PageCount = FPages.Count();
    s.ItemsOnPage = FPages.Count() > FPages.Sealed() ? FPages.Last().Items.size() : 0;
    return s;
}

size_t TppEngine::FirstRestorablePage() const
{
    size_t first = FPages.Count();
    for (const TCheckpoint& cp : FKeep)
        if (cp.Active && cp.State.PageCount > 0)
            first = std::min(first, cp.State.PageCount - 1);
    if (FHeldPage >= 0)
        first = std::min(first, size_t(FHeldPage));
    return first;
}

void TppEngine::Restore(const TState& s)
{
    S = s;
    FPages.Truncate(s.PageCount, s.ItemsOnPage);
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
    TppPage& page = FPages.Last();
    const double left = FRoot->R.MarginLeft() + x;
    for (TppPrimitive& p : r.Items) {
        ppTranslate(p, left, y);
        page.Items.push_back(std::move(p));
    }
    TState& f = FRoot->S;
    f.MaxY = std::max(f.MaxY, y + r.Height);
}

bool TppEngine::StartPage()
{
    if (R.PageLimit() > 0 && int(FPages.Count()) >= R.PageLimit())
        return Halt(THalt::hStop);
    // Pages a second pass will print again need not be kept.
    if (FKeepsPages && FNeedsSecondPass && FPages.Keeps())
        FPages.StopKeeping();
    // What no checkpoint can take back any more leaves memory.
    FPages.Seal(FirstRestorablePage());
    TppPage page;
    page.Width = R.PageWidth();
    page.Height = R.PageHeight();
    page.AbsolutePageNo = int(FPages.Count()) + 1;
    page.PageNo = ++S.PageNo;
    S.Bottom = R.PageHeight() - R.MarginBottom() - FooterReserve();
    page.PrintArea = QRectF(R.MarginLeft(), R.MarginTop(), R.PrintableWidth(), R.PageHeight() - R.MarginTop() - R.MarginBottom());
    page.BodyBottom = S.Bottom;
    ++S.RunPages.back();
    FPages.Add(std::move(page));
    S.PageCount = FPages.Count();
    S.Y = R.MarginTop();
    S.Col = 0;
    S.RowHeight = 0;
    S.MaxY = S.Y;
    ResetCalcs(TppResetType::rtPage, nullptr);
    if (R.OnStartPage)
        R.OnStartPage();
    if (!PrintBand(R.Header(), false))
        return false;
    if (FPages.Count() == 1 && !PrintBand(R.Title(), false))
        return false;
    if (R.Columns() > 1)
        PrintColumnHeaders();
    else if (!PrintBand(R.ColumnHeader(), false))
        return false;
    for (int g = 0; g < S.OpenGroups; ++g)
        if (R.Groups(g).ReprintOnSubsequentPage() && !PrintBand(R.Groups(g).Header(), false))
            return false;
    S.BodyTop = S.Y;
    return true;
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

bool TppEngine::NewPage(bool overflow, bool resetPageNo)
{
    if (overflow) {
        // A kept-together group that did not start at the top of this page starts again
        // on a new one.
        for (size_t g = 0; g < FKeep.size(); ++g)
            if (FKeep[g].Active && !FKeep[g].AtTop)
                return Halt(THalt::hRetry, int(g));
    }
    EndPage();
    if (resetPageNo) {
        S.RunPages.push_back(0);
        S.PageNo = 0;
        FRun = int(S.RunPages.size()) - 1;
    }
    ++FPlace;
    return StartPage();
}

bool TppEngine::PrintBand(TppBand& band, bool mayBreak, const TCalcs* untraversed)
{
    if (band.BeforePrint)
        band.BeforePrint();
    if (!band.Visible())
        return true;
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
        return true;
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
            ++root.FPlace;
        } else {
            if (untraversed)
                S.Calcs = *untraversed;
            if (!root.NewPage(true))
                return false;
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
    const TPlacement placed{root.FPlace, f.Y <= f.BodyTop + kEps};
    double y = f.Y;
    size_t page = FPages.Count();
    const size_t startPage = page;
    double from = y;
    if (f.Y + r.Height > f.Bottom + kEps && mayBreak) {
        if (!PlaceSplit(r, columned, across, y))
            return false;
        page = FPages.Count();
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
    double end = 0;
    if (!PrintFlows(band, y, r.Height, page, columned, from, end))
        return false;
    if (across) {
        if (FPages.Count() == startPage) {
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
    // Set after the band's flows, whose bands were placed inside it.
    root.FLastPlaced = placed;
    ++root.FBandsPlaced;
    if (band.AfterPrint)
        band.AfterPrint();
    return true;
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

bool TppEngine::NextColumnOrPage(bool columned)
{
    TState& f = FRoot->S;
    if (columned && !FRoot->Across() && f.Col + 1 < FRoot->R.Columns()) {
        ++f.Col;
        f.Y = f.BodyTop;
        ++FRoot->FPlace;
        return true;
    }
    return FRoot->NewPage(true);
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
    bool NewPage() override { return E.NextColumnOrPage(Columned); }
    bool RunChild(TppReport& child, double left, bool newPage) override
    {
        return E.RunSubReport(child, X + left, Columned, newPage);
    }
};

bool TppEngine::PlaceSplit(TppComponent::TRendered& r, bool columned, bool across, double& bandTop)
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
            bandTop = top - off;
            return true;
        }
        double cut = ppFirstCut(rest, off, off + room);
        if (cut <= off + kEps) {
            if (!atTop) {
                if (!NextColumnOrPage(columned))
                    return false;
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
        if (!(across ? FRoot->NewPage(true) : NextColumnOrPage(columned)))
            return false;
    }
}

bool TppEngine::PrintFlows(TppBand& band, double bandY, double bandHeight, size_t page, bool columned, double from,
                           double& end)
{
    std::vector<TppComponent*> flows;
    for (int i = 0; i < band.ComponentCount(); ++i) {
        TppComponent* c = band.Components(i);
        if (c->Visible() && c->Flows())
            flows.push_back(c);
    }
    TState& f = FRoot->S;
    end = f.Y;
    if (flows.empty())
        return true;
    std::stable_sort(flows.begin(), flows.end(), [](const TppComponent* a, const TppComponent* b) { return a->Top() < b->Top(); });
    // Flows stack: each starts at its place in the band or below the one before.
    double cur = from;
    for (TppComponent* c : flows) {
        f.Y = FPages.Count() == page ? std::max(bandY + c->Top(), cur) : cur;
        TEngineFlow flow(*this, FX, columned);
        if (!c->FlowInto(FCtx, flow))
            return false;
        cur = f.Y;
    }
    end = FPages.Count() == page ? std::max(bandY + bandHeight, cur) : cur;
    return true;
}

bool TppEngine::RunSubReport(TppReport& child, double x, bool columned, bool newPage)
{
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
    return e.RunInline(newPage);
}

bool TppEngine::RunInline(bool newPage)
{
    TppDBPipeline* p = R.DataPipeline();
    if (!p)
        return true;
    p->Open();
    FRows = p->RecordCount();
    if (FRows == 0)
        return true;
    Init();
    TState& f = FRoot->S;
    if (newPage && (f.Y > f.BodyTop + kEps || f.Col > 0) && !FRoot->NewPage(false))
        return false;
    if (!PrintBand(R.Title()) || !PrintBand(R.ColumnHeader()))
        return false;
    for (int row = 0; row <= FRows; ++row)
        if (!ProcessRow(row, TRestart()))
            return false;
    return true;
}

bool TppEngine::StartGroup(int level, int row, const QString& value)
{
    TppGroup& g = R.Groups(level);
    S.OpenGroups = level;
    S.GroupValues[level] = value;
    if (g.OnGroupBreak)
        g.OnGroupBreak();
    TState& f = FRoot->S;
    if (row > 0 && g.NewPage() && f.Y > f.BodyTop + kEps) {
        if (!FRoot->NewPage(false, FRoot == this && g.ResetPageNo()))
            return false;
    } else if (row > 0 && g.NewColumn() && FRoot == this && !StartColumn()) {
        return false;
    }
    if (g.KeepTogether() && FRoot == this) {
        TCheckpoint& cp = FKeep[level];
        cp.Active = true;
        cp.AtTop = S.Y <= S.BodyTop + kEps;
        cp.Row = row;
        cp.State = Snapshot();
    }
    ResetCalcs(TppResetType::rtGroup, &g);
    if (!PrintBand(g.Header()))
        return false;
    S.OpenGroups = level + 1;
    return true;
}

bool TppEngine::StartColumn()
{
    if (Across()) {
        if (S.Col > 0)
            FlushRow();
    } else if (S.Y > S.BodyTop + kEps) {
        if (S.Col + 1 >= R.Columns())
            return NewPage(false);
        ++S.Col;
        S.Y = S.BodyTop;
        ++FPlace;
    }
    return true;
}

bool TppEngine::EndGroup(int level)
{
    if (!PrintBand(R.Groups(level).Footer()))
        return false;
    S.OpenGroups = level;
    FKeep[level].Active = false;
    return true;
}

// One step of the run: row < FRows prints that row (with the group breaks before it);
// row == FRows closes the groups and prints the summary.
bool TppEngine::ProcessRow(int row, const TRestart& restart)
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
    if (restart.Level >= 0) {
        first = restart.Level;
        S.OpenGroups = restart.Level;
        const bool columned = FRoot == this ? Columned(R.Groups(first).Header()) : FColumned;
        if (!(restart.NextColumn ? NextColumnOrPage(columned) : NewPage(false)))
            return false;
    } else if (row > 0 && first < n) {
        p->GotoRecord(row - 1);
        for (int g = n - 1; g >= first; --g)
            if (!EndGroup(g))
                return false;
        if (row < FRows)
            p->GotoRecord(row);
    }
    if (row == FRows) {
        if (FRoot == this)
            EndColumns();
        return PrintBand(R.Summary());
    }
    // The run before the row's group headers (the page flow is the root's), and where the
    // first header that prints begins.
    TppEngine& root = *FRoot;
    const bool watch = first < n;
    const TState flowBefore = watch ? root.Snapshot() : TState();
    const TState ownBefore = watch && FRoot != this ? S : TState();
    // Until the first detail row is placed, the headers' page may still be taken back.
    struct THold {
        TppEngine& Root;
        const long long Saved = Root.FHeldPage;
        THold(TppEngine& root, long long page) : Root(root)
        {
            if (page >= 0)
                Root.FHeldPage = Saved >= 0 ? std::min(Saved, page) : page;
        }
        ~THold() { Root.FHeldPage = Saved; }
    } hold(root, watch ? (long long)(flowBefore.PageCount) - 1 : -1);
    std::optional<TPlacement> head;
    for (int g = first; g < n; ++g) {
        const long long placed = root.FBandsPlaced;
        if (!StartGroup(g, row, values[g]))
            return false;
        if (!head && root.FBandsPlaced != placed)
            head = root.FLastPlaced;
    }
    const TCalcs untraversed = S.Calcs;
    Traverse();
    const long long placed = root.FBandsPlaced;
    if (!PrintBand(R.Detail(), true, &untraversed))
        return false;
    if (!watch || !head || head->AtTop || root.FBandsPlaced == placed || root.FLastPlaced.Place == head->Place)
        return true;
    // The headers were left alone at the foot of a column or page: the run goes back to
    // before them, and they print with the detail at the top of the next column or page.
    root.Restore(flowBefore);
    if (FRoot != this)
        S = ownBefore;
    for (size_t g = first; g < FKeep.size(); ++g)
        FKeep[g].Active = false;
    return ProcessRow(row, TRestart{first, true});
}

void TppEngine::Init()
{
    for (TppBand* b : AllBands())
        for (int i = 0; i < b->ComponentCount(); ++i)
            b->Components(i)->CollectRunning(FCalcs);
    for (const TppCalcComponent* c : FCalcs)
        S.Calcs[c] = c->StartState();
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
    // The first page's header reads the first row, not the one an earlier pass ended on.
    if (FRows > 0)
        p->GotoRecord(0);
    if (FRows == 0) {
        if (R.NoDataBehavior() != TppNoDataBehavior::ndNoPages && StartPage()) {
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
        }
    } else if (StartPage()) {
        int row = 0;
        TRestart restart;
        while (row <= FRows) {
            if (ProcessRow(row, restart)) {
                restart = TRestart();
                ++row;
                continue;
            }
            // The page limit was reached: the pages so far are the report.
            if (FHalt == THalt::hStop)
                break;
            // A kept-together group starts again on a new page.
            TCheckpoint& cp = FKeep[FRetryLevel];
            Restore(cp.State);
            for (size_t g = FRetryLevel; g < FKeep.size(); ++g)
                FKeep[g].Active = false;
            row = cp.Row;
            restart = TRestart{FRetryLevel, false};
            FHalt = THalt::hNone;
        }
        if (FHalt != THalt::hStop)
            EndPage();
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

void TppReport::Generate()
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

    // A report that asks for a second pass gets one; otherwise the first keeps its pages
    // until it reads what only a second knows.
    const bool mayKeepFirst = !OnStartSecondPass;
    auto firstPages = std::make_shared<TppPageStore>(mayKeepFirst ? TppPageStore::TMode::smKeep : TppPageStore::TMode::smCount);
    TppEngine first(*this, TppPass::ppFirst, *firstPages, nullptr);
    first.SetKeepsPages(mayKeepFirst);
    FPass = TppPass::ppFirst;
    FEngine = &first;
    if (OnStartFirstPass)
        OnStartFirstPass();
    first.Run();

    std::shared_ptr<TppPageStore> pages;
    const std::vector<int>* runPages = &first.FinalRunPages;
    std::optional<TppEngine> second;
    if (first.NeedsSecondPass()) {
        firstPages->StopKeeping();
        pages = std::make_shared<TppPageStore>();
        second.emplace(*this, TppPass::ppSecond, *pages, &first);
        FPass = TppPass::ppSecond;
        FEngine = &*second;
        if (OnStartSecondPass)
            OnStartSecondPass();
        second->Run();
        runPages = &second->FinalRunPages;
    } else {
        pages = std::move(firstPages);
    }
    pages->Finish();

    // Each page learns the length of its numbering run.
    int run = -1;
    for (size_t i = 0; i < pages->Count(); ++i) {
        if (pages->PageNo(i) == 1)
            ++run;
        pages->SetPageCount(i, run >= 0 && run < int(runPages->size()) ? (*runPages)[run] : 0);
    }
    FPages = TppPages(std::move(pages));
    FPages.SetDocumentName(DocumentName().isEmpty() ? FName : DocumentName());
    if (AfterPrint)
        AfterPrint();
}
