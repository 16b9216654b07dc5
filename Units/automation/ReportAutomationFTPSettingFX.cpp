#include "Units/automation/ReportAutomationFTPSettingFX.h"

#include "Units/data/BasicClient.h"

#include <memory>

namespace {

std::unique_ptr<TReportAutomationFTPSettingFX>& SharedInstance()
{
    static std::unique_ptr<TReportAutomationFTPSettingFX> instance;
    return instance;
}

}   // namespace

TReportAutomationFTPSettingFX* TReportAutomationFTPSettingFX::Shared()
{
    std::unique_ptr<TReportAutomationFTPSettingFX>& instance = SharedInstance();
    if (!instance) {
        auto fx = std::make_unique<TReportAutomationFTPSettingFX>();
        fx->Client()->Open();
        instance = std::move(fx);
    }
    return instance.get();
}

namespace ReportAutomationFTPSettingFX {

void TUnitController::Initialization()
{
    SharedInstance().reset();
}

void TUnitController::Finalization()
{
    SharedInstance().reset();
}

}   // namespace ReportAutomationFTPSettingFX
