#pragma once
// The lines the report generator and its installed steps write about a run: info entries of
// the process-wide log (the log file, or the executer log table), a line with values in the
// log's value form. One place, so that every step of a run logs alike.
#include "Units/foundation/FileLog.h"

#include <QString>

namespace ReportGeneratorLog {

void Log(const QString& AText);
// ANames: the values' names separated by ";", one value each.
void LogValues(const QString& AText, const QString& ANames, const TConstArray& AValues);

}   // namespace ReportGeneratorLog
