#include "Units/automation/JobOutputFile.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"

#include <QFileInfo>

namespace JobOutputFile {

namespace {

// The extension of the reservation files of temporary names.
const QString PlaceholderExt = QStringLiteral(".tmp");
// How often a temporary name is drawn again when the export folder holds it already.
constexpr int TemporaryNameAttempts = 100;

}   // namespace

QString WithDelimiter(const QString& APath)
{
    return APath.endsWith(QLatin1Char('/')) ? APath : APath + QLatin1Char('/');
}

QString PlaceholderOf(const QString& ATemporaryName)
{
    const QFileInfo info(ATemporaryName);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + PlaceholderExt;
}

bool Taken(const QString& AFileName, bool AAllowOverwrite)
{
    return (TFileCL::FileExists(AFileName) && !AAllowOverwrite) || TFileCL::FileInUse(AFileName);
}

QString NameBeside(const QString& AFolder, const QString& AExt, QStringList& APlaceholders)
{
    // A name of its own, never another file of the folder.
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        // Drawn where others cannot plant a name: the folder is this user's alone.
        const QString temporary = TFileCL::GetTmpFileName(AExt, TFileCL::PrivateTempPath());
        APlaceholders << PlaceholderOf(temporary);
        const QString other = AFolder + QFileInfo(temporary).fileName();
        if (!QFileInfo::exists(other))
            return other;
    }
    throw Exception(QStringLiteral("No free file name in \"%1\"").arg(AFolder));
}

QString FileName(const TReportGenerator& AGenerator, const QString& AExt, QStringList& APlaceholders)
{
    if (AGenerator.ExportType() != TReportAutomationExportType::raetFile) {
        // Under a name others could guess: the folder is this user's alone.
        const QString name = TFileCL::GetTmpFileName(AExt, TFileCL::PrivateTempPath());
        APlaceholders << PlaceholderOf(name);
        return name;
    }
    const QString folder = WithDelimiter(AGenerator.ExportName());
    // A job name may hold ":" or "/".
    const QString name = folder + TString::StripInvalidFileChars(AGenerator.ReportName(), QString()) + AExt;
    if (!Taken(name, AGenerator.AllowOverwriteExisting()))
        return name;
    return NameBeside(folder, AExt, APlaceholders);
}

}   // namespace JobOutputFile
