#include "Platform/reporting/SubReport.h"

#include "Platform/reporting/CrossTab.h"
#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/ReportInternal.h"

TppSubReport::TppSubReport() : FReport(std::make_unique<TppReport>())
{
    FHeight = 0;
}

TppSubReport::~TppSubReport() = default;

TppComponent::TRendered TppSubReport::Render(TppRenderContext&, double)
{
    return {};
}

bool TppSubReport::FlowInto(TppRenderContext&, TppFlow& flow)
{
    return flow.RunChild(*FReport, Left(), FNewPage);
}

TppSubReport& TppContainer::AddSubReport(double left, double top, double width)
{
    auto s = std::make_unique<TppSubReport>();
    s->SetBounds(left, top, width, 0);
    s->Report().SetDefaultFont(FDefaultFont);
    return Add(std::move(s));
}

TppCrossTab& TppContainer::AddCrossTab(double left, double top, double width)
{
    auto c = std::make_unique<TppCrossTab>();
    c->SetBounds(left, top, width, 0);
    c->SetFont(FDefaultFont);
    return Add(std::move(c));
}
