#include "Units/automation/EMSExportDM.h"

#include "Platform/rtl/Exception.h"
#include "Units/automation/DatasetExportFormats.h"

namespace {

TdmEMSExport* SharedModule = nullptr;

}   // namespace

TdmEMSExport::TdmEMSExport(TComponent* AOwner) : TComponent(AOwner)
{
    for (auto make : {emsexport::MakeHTMLExporter, emsexport::MakePDFExporter, emsexport::MakeRTFExporter, emsexport::MakeXLSXExporter,
                      emsexport::MakeCSVExporter, emsexport::MakeXMLExporter}) {
        std::unique_ptr<TEMSDatasetExporter> exporter = make();
        const TEMSExportKind kind = exporter->Kind();
        FExporters.emplace(kind, std::move(exporter));
    }
    if (!SharedModule)
        SharedModule = this;
}

TdmEMSExport::~TdmEMSExport()
{
    if (SharedModule == this)
        SharedModule = nullptr;
}

TEMSDatasetExporter& TdmEMSExport::Exporter(TEMSExportKind AKind) const
{
    const auto found = FExporters.find(AKind);
    if (found == FExporters.end())
        throw Exception(QStringLiteral("TdmEMSExport: no exporter of kind %1").arg(int(AKind)));
    return *found->second;
}

void TdmEMSExport::Export(TEMSExportKind AKind, TDataSet& ADataSet, const TEMSExportSettings& ASettings) const
{
    Exporter(AKind).Export(ADataSet, ASettings);
}

TdmEMSExport* TdmEMSExport::Shared()
{
    return SharedModule;
}
