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

QString FileName(const TReportGenerator& AGenerator, const QString& AExt, QStringList& APlaceholders)
{
    const auto temporaryName = [&APlaceholders, &AExt] {
        // Under a name others could guess: the folder is this user's alone.
        const QString name = TFileCL::GetTmpFileName(AExt, TFileCL::PrivateTempPath());
        APlaceholders << PlaceholderOf(name);
        return name;
    };
    if (AGenerator.ExportType() != TReportAutomationExportType::raetFile)
        return temporaryName();
    const QString folder = WithDelimiter(AGenerator.ExportName());
    // A job name may hold ":" or "/".
    const QString name = folder + TString::StripInvalidFileChars(AGenerator.ReportName(), QString()) + AExt;
    if (!(TFileCL::FileExists(name) && !AGenerator.AllowOverwriteExisting()) && !TFileCL::FileInUse(name))
        return name;
    // A name of its own beside it, never another file of the folder.
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        const QString other = folder + QFileInfo(temporaryName()).fileName();
        if (!QFileInfo::exists(other))
            return other;
    }
    throw Exception(QStringLiteral("No free file name in \"%1\"").arg(folder));
}

}   // namespace JobOutputFile
