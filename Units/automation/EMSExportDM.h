#pragma once
// TdmEMSExport: the process-wide module of report automation's data-export components,
// made at start-up right after the instance limit: one dataset exporter of each kind
// (DatasetExporters.h), shared by every run of the process.
#include "Platform/rtl/Component.h"
#include "Units/automation/DatasetExporters.h"

#include <map>
#include <memory>

class TdmEMSExport : public TComponent {
public:
    explicit TdmEMSExport(TComponent* AOwner = nullptr);
    ~TdmEMSExport() override;

    // The exporter of a kind.
    TEMSDatasetExporter& Exporter(TEMSExportKind AKind) const;
    // Writes the dataset's rows with the exporter of the kind.
    void Export(TEMSExportKind AKind, TDataSet& ADataSet, const TEMSExportSettings& ASettings) const;

    // The process-wide module; nullptr when none exists.
    static TdmEMSExport* Shared();

private:
    std::map<TEMSExportKind, std::unique_ptr<TEMSDatasetExporter>> FExporters;
};
