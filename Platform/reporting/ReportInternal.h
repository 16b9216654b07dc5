#pragma once
// What components see of the running engine while they render.
#include "Platform/reporting/Report.h"

class TppEngine;
class TppCrossTab;

struct TppRenderContext {
    TppReport* Report = nullptr;
    TppEngine* Engine = nullptr;

    TppDBPipeline* Pipeline() const { return Report->DataPipeline(); }
    // The current (or, for look-ahead, final) value of a calculated field or variable.
    Variant CalcValue(const TppCalcComponent* c, bool lookAhead) const;
    // Whether a text showing the page count is left to be finished with the pages
    // (TppTextRun::PageCountFormat) rather than read from the engine.
    bool DefersPageCount() const;
};

// The running state of a calculated field or variable within one reset span.
struct TppCalcState {
    double Sum = 0, Min = 0, Max = 0;
    int Count = 0;    // rows traversed
    int Values = 0;   // non-null values seen
    Variant Value;    // variables
    int Instance = 0; // reset spans so far
};

// The page flow as a flowing component sees it: lines are placed one below the other at
// the flow's left edge; vertical positions are millimetres from the paper's top.
class TppFlow {
public:
    virtual ~TppFlow() = default;
    virtual double Y() const = 0;
    virtual double Bottom() const = 0;    // the lowest y a line may reach on this page
    virtual double BodyTop() const = 0;   // where lines start on a new page
    // The width from the flow's left edge to the right margin.
    virtual double AvailableWidth() const = 0;
    // Places the primitives (relative to the flow's left edge and Y) and moves Y down.
    virtual void Place(TppComponent::TRendered& r) = 0;
    // Moves on to the next column or page. False: the run unwinds to its row loop (a
    // kept-together group starts again, or the page limit was reached); stop laying out.
    [[nodiscard]] virtual bool NewPage() = 0;
    // Runs a child layout in the flow, left mm right of the flow's left edge, on a new page
    // unless the page is still empty when asked; false as for NewPage.
    [[nodiscard]] virtual bool RunChild(TppReport& child, double left, bool newPage) = 0;
};

// Lays the cross-tab's grid into the flow; false when the flow halted.
[[nodiscard]] bool ppFlowCrossTab(TppCrossTab& crossTab, TppRenderContext& ctx, TppFlow& flow);

// Cutting a band's primitives (band coordinates, y down from the band's top) between pages.
// The lowest y in (from, limit] where no text, check box or image is cut; from when there
// is none (the first of them does not fit).
double ppFirstCut(const std::vector<TppPrimitive>& items, double from, double limit);
// Keeps in items what lies above y and moves to below what lies under it; rectangles,
// lines and images across y are cut in two, texts and check boxes across it stay whole,
// above y when wholeAbove, else below.
void ppCutItems(std::vector<TppPrimitive>& items, double y, std::vector<TppPrimitive>& below, bool wholeAbove);
