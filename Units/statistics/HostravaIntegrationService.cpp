#include "Units/statistics/HostravaIntegrationService.h"

using namespace IntegrationService;

namespace {

const QString FaultFormat = QStringLiteral("ErrorCode: %1. Description: %2");
// The error code of an answer that names no fault.
constexpr int UnnamedFaultCode = 0;

}   // namespace

// An answer that sets HasError without a fault is no success either.
const QString THostravaIntService::UnnamedFaultText =
    FaultFormat.arg(UnnamedFaultCode).arg(QStringLiteral("the service reported an error without details"));

THostravaIntService::THostravaIntService(const QString& AUrl) : FURL(AUrl), FService(GetIIntegrationService(false, AUrl)) {}

THostravaIntService::~THostravaIntService() = default;

QString THostravaIntService::ResultText(const ReportResult2* AResult)
{
    if (!AResult || !AResult->HasError())
        return {};
    if (AResult->Faults.IsEmpty())
        return UnnamedFaultText;
    const IntegrationServiceFault2& fault = AResult->Faults[0];
    return FaultFormat.arg(fault.ErrorCode()).arg(fault.Description());
}

QString THostravaIntService::SendReport(const Report2& AReport)
{
    const std::unique_ptr<ReportResult2> answer = FService->SaveReport(AReport);
    return ResultText(answer.get());
}
