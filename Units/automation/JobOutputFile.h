#pragma once
// Where a report-automation job writes what it delivers. The job windows' text files and the
// generator's report files follow one rule, so that a file job never overwrites a file it may
// not replace and every other delivery writes under a name no other user can foresee.
#include "Units/automation/ReportGenerator.h"

#include <QString>
#include <QStringList>

namespace JobOutputFile {

// APath with a closing "/".
QString WithDelimiter(const QString& APath);

// The reservation file that TFileCL::GetTmpFileName leaves beside a temporary name it hands out.
QString PlaceholderOf(const QString& ATemporaryName);

// Whether a job may not write AFileName under its own name: it exists and may not be
// replaced, or another program holds it open.
bool Taken(const QString& AFileName, bool AAllowOverwrite);

// A name of its own in AFolder (with its closing "/") with AExt: the name part of a
// temporary name of the user's private temporary folder, drawn again while AFolder holds a
// file of that name. The reservation file of each name drawn is added to APlaceholders.
QString NameBeside(const QString& AFolder, const QString& AExt, QStringList& APlaceholders);

// The file a job's output goes to, with AExt (its point included): for a file job the job's
// name without the characters a file name may not hold, in the export folder, or a temporary
// name of its own beside it when that file exists and may not be replaced or is in use; for
// every other delivery a temporary name in the user's private temporary folder. The
// reservation file of each temporary name drawn is added to APlaceholders.
QString FileName(const TReportGenerator& AGenerator, const QString& AExt, QStringList& APlaceholders);

}   // namespace JobOutputFile
