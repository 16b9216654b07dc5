#include "Units/automation/ReportGeneratorLog.h"

#include "Units/foundation/ProcessLog.h"

namespace ReportGeneratorLog {

void Log(const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AText);
}

void LogValues(const QString& AText, const QString& ANames, const TConstArray& AValues)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AText, ANames, AValues, TParamPrintStyle::ppsBasic);
}

}   // namespace ReportGeneratorLog
