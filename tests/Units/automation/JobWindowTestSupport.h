#pragma once
// A report window for whole runs of report-automation jobs whose report the test decides:
// the generator's window step hands it out in place of a kind's own window.
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <functional>

class TppReport;

class TJobWindow : public TStandardReportModulForm_W10 {
public:
    TJobWindow(QWidget* AOwner, const QString& AKey) : TStandardReportModulForm_W10(AOwner, AKey) {}
    // The report the window prepares; unset: none.
    std::function<TppReport*()> OnPrepare;
    TppReport* PrepareNew() override { return OnPrepare ? OnPrepare() : nullptr; }

protected:
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
};
