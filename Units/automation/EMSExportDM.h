#pragma once
// TdmEMSExport: the process-wide module of report automation's data-export components,
// made at start-up right after the instance limit. Report automation fills it.
#include "Platform/rtl/Component.h"

class TdmEMSExport : public TComponent {
public:
    explicit TdmEMSExport(TComponent* AOwner = nullptr);
    ~TdmEMSExport() override;
};
