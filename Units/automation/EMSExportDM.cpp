#include "Units/automation/EMSExportDM.h"

TdmEMSExport::TdmEMSExport(TComponent* AOwner) : TComponent(AOwner) {}

TdmEMSExport::~TdmEMSExport() = default;
