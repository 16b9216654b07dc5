#pragma once
// A sub-report: a child layout on its own pipeline, printed where the component stands.
// In a detail band it prints once per master row; link its pipeline to the master with
// TppDBPipeline::SetMasterPipeline so that each run lists that row's children. Its title,
// column header, groups, detail and summary flow down the page under the band's other
// components and break over columns and pages like the parent's bands; the child's page
// header and footer do not print (the parent's do). A child without rows prints nothing.
#include "Platform/reporting/Report.h"

#include <memory>

class TppSubReport : public TppComponent {
public:
    TppSubReport();
    ~TppSubReport() override;
    // The child layout (its paper and margins are not used: it prints inside its parent).
    TppReport& Report() { return *FReport; }
    const TppReport& Report() const { return *FReport; }
    // Starts the child on a new page unless the page is still empty.
    bool NewPage() const { return FNewPage; }
    void SetNewPage(bool v) { FNewPage = v; }
    // Takes no height of its own in the band: what it prints flows below.
    TRendered Render(TppRenderContext& ctx, double height) override;
    bool Flows() const override { return true; }
    bool FlowInto(TppRenderContext& ctx, TppFlow& flow) override;

private:
    std::unique_ptr<TppReport> FReport;
    bool FNewPage = false;
};
