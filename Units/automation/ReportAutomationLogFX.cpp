#include "Units/automation/ReportAutomationLogFX.h"

void TReportAutomationLogFX::SelectForReportAutomation()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TLogVelkadoFX.SelectForReportAutomation*/SELECT *"));
    SelectSQL().Add(QStringLiteral("FROM ReportAutomationLog WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN LogVelkado WITH (NOLOCK) ON ReportAutomationLog.FK_LogVelkadoId = LogVelkado.LogNumber"));
    SelectSQL().EndUpdate();
}
