#include "Units/foundation/FileCL.h"

#include "Platform/os/Files.h"
#include "Platform/os/Paths.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Filled on first use; the program's folders do not change while it runs.
QString CachedTempPath;
QString CachedTempPathExeFiles;
QString CachedModuleFileName;

const QDir::Filters AnyFile = QDir::Files | QDir::Hidden | QDir::System;
// Linked folders are not followed, so that a link back up cannot loop a search.
const QDir::Filters SubFolderFilter = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks;

QString WithSlash(const QString& s)
{
    return s.isEmpty() || s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('/');
}

QString ToSlashes(QString s)
{
    return s.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString WithoutTrailingSlash(const QString& s)
{
    return s.size() > 1 && s.endsWith(QLatin1Char('/')) ? s.left(s.size() - 1) : s;
}

// "*.*" means every name, with or without an extension. Masks know only "*" and "?", so
// a "[" is an ordinary character of the name.
QStringList NameFilter(const QString& mask)
{
    if (mask == QLatin1String("*.*"))
        return {QStringLiteral("*")};
    QString filter = mask;
    filter.replace(QLatin1String("["), QLatin1String("[[]"));
    return {filter};
}

QStringList Entries(const QString& folder, const QString& mask, QDir::Filters filters)
{
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    return dir.entryList(NameFilter(mask), filters, QDir::Name);
}

// Folder and mask of a name or mask; the folder is "" for a bare name.
void SplitMask(const QString& source, QString& folder, QString& mask)
{
    const int slash = source.lastIndexOf(QLatin1Char('/'));
    folder = slash < 0 ? QString() : source.left(slash + 1);
    mask = source.mid(slash + 1);
}

bool HasWildcards(const QString& s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

// The first entry a search for the name or mask finds (any kind), or an empty info.
QFileInfo FindFirst(const QString& name)
{
    const QString path = QFileInfo(name).absoluteFilePath();
    if (!HasWildcards(path)) {
        QFileInfo info(path);
        return info.exists() ? info : QFileInfo();
    }
    QString folder, mask;
    SplitMask(path, folder, mask);
    const QStringList found = Entries(folder, mask, AnyFile | QDir::Dirs | QDir::NoDotAndDotDot);
    return found.isEmpty() ? QFileInfo() : QFileInfo(folder + found.first());
}

void MakeWritable(const QString& name)
{
    QFile::setPermissions(name, QFile::permissions(name) | QFileDevice::WriteOwner);
}

bool CopyTree(const QString& source, const QString& target)
{
    if (!QDir().mkpath(target))
        return false;
    QDir src(source);
    for (const QFileInfo& e : src.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString to = target + QLatin1Char('/') + e.fileName();
        if (e.isDir() && !e.isSymLink()) {
            if (!CopyTree(e.absoluteFilePath(), to))
                return false;
        } else if (!QFile::copy(e.absoluteFilePath(), to)) {
            return false;
        }
    }
    return true;
}

void ScanFolderLevel(const QString& root, const QString& filemask, TStringList* hitlist, bool ScanSubFolders)
{
    for (const QString& name : Entries(root, filemask, AnyFile))
        if (TFileCL::FileExists(root + name))
            hitlist->Add(root + name);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (!ScanSubFolders)
        return;
    for (const QString& sub : Entries(root, QStringLiteral("*"), SubFolderFilter))
        ScanFolderLevel(root + sub + QLatin1Char('/'), filemask, hitlist, true);
}

// Settings written on another system may name a drive ("C:\x") or a network share
// ("\\server\x"); neither is a folder here.
bool IsForeignPath(const QString& s)
{
    const bool drive = s.size() >= 2 && s[1] == QLatin1Char(':') && s[0].isLetter();
    return drive || s.contains(QLatin1String("\\\\")) || s.startsWith(QLatin1String("//"));
}

}   // namespace

void TFileCL::ResetCache()
{
    CachedTempPath.clear();
    CachedTempPathExeFiles.clear();
    CachedModuleFileName.clear();
}

bool TFileCL::FileExists(const QString& AFileName)
{
    if (AFileName.isEmpty())
        return false;
    const QFileInfo info(AFileName);
    return info.exists() && !info.isDir();
}

TDateTime TFileCL::FileStamp(const QString& AFileName)
{
    const QFileInfo info = FindFirst(AFileName);
    if (info.filePath().isEmpty())
        return 0;
    return DateTimeFromQDateTime(info.lastModified().toLocalTime());
}

int TFileCL::FileSize(const QString& AFileName)
{
    const QFileInfo info = FindFirst(AFileName);
    if (info.filePath().isEmpty())
        return -1;
    return int(qMin<qint64>(info.size(), std::numeric_limits<int>::max()));
}

int64_t TFileCL::FileSizeEx(const QString& AFileName)
{
    const QFileInfo info(AFileName);
    return info.exists() ? info.size() : -1;
}

int TFileCL::FileAge(const QString& AFileName)
{
    if (!FileExists(AFileName))
        return -1;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QDateTime t = f.fileTime(QFileDevice::FileModificationTime).toLocalTime();
    const QDate d = t.date();
    const QTime tm = t.time();
    if (d.year() < 1980 || d.year() > 2107)
        return -1;
    const uint32_t date = uint32_t(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    const uint32_t time = uint32_t((tm.hour() << 11) | (tm.minute() << 5) | (tm.second() / 2));
    return int((date << 16) | time);
}

bool TFileCL::FileInUse(const QString& AFileName)
{
    return FileExists(AFileName) && os::IsFileInUse(AFileName);
}

bool TFileCL::FileTimeToDateTime(TFileTime AFileTime, TDateTime& ADateTime)
{
    // 1 January 1601 lies 109205 days before the day count's 30 December 1899.
    constexpr double DaysTo1899 = 109205.0;
    constexpr double TicksPerDay = 864000000000.0;
    // Beyond 31 December 30827 the system cannot express the value either.
    if (AFileTime < 0 || AFileTime > 0x7FFFFFFFFFFFFFFFLL - 1)
        return false;
    ADateTime = double(AFileTime) / TicksPerDay - DaysTo1899;
    return true;
}

bool TFileCL::GetFileTimes(const QString& AFileName, TDateTime& ACreationTime, TDateTime& ALastAccessTime,
                           TDateTime& ALastModificationTime)
{
    QFile f(AFileName);
    if (!QFileInfo(AFileName).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    QDateTime created = f.fileTime(QFileDevice::FileBirthTime);
    if (!created.isValid())
        created = f.fileTime(QFileDevice::FileMetadataChangeTime);
    const QDateTime accessed = f.fileTime(QFileDevice::FileAccessTime);
    const QDateTime modified = f.fileTime(QFileDevice::FileModificationTime);
    if (!created.isValid() || !accessed.isValid() || !modified.isValid())
        return false;
    auto toFileTime = [](const QDateTime& t) {
        constexpr qint64 MsFrom1601To1970 = 11644473600000LL;
        return TFileTime((t.toMSecsSinceEpoch() + MsFrom1601To1970) * 10000);
    };
    return FileTimeToDateTime(toFileTime(created), ACreationTime)
           && FileTimeToDateTime(toFileTime(accessed), ALastAccessTime)
           && FileTimeToDateTime(toFileTime(modified), ALastModificationTime);
}

bool TFileCL::FileCopy(const QString& SourceFileName, const QString& TargetFileName, bool Overwrite)
{
    if (!QFileInfo(SourceFileName).isFile())
        return false;
    if (QFileInfo::exists(TargetFileName)) {
        if (!Overwrite || QFileInfo(TargetFileName).isDir())
            return false;
        MakeWritable(TargetFileName);
        if (!QFile::remove(TargetFileName))
            return false;
    }
    return QFile::copy(SourceFileName, TargetFileName);
}

bool TFileCL::CopyFiles(const QString& ASource, const QString& ADestination, bool Overwrite)
{
    QString folder, mask;
    SplitMask(ToSlashes(ASource), folder, mask);
    const QString destination = ToSlashes(ADestination);
    const bool toOneName = !destination.endsWith(QLatin1Char('/'));
    bool result = true;
    for (const QString& name : Entries(folder, mask, AnyFile)) {
        const QString source = folder + name;
        const QString target = toOneName ? destination : destination + name;
        if (!FileCopy(source, target, Overwrite))
            result = false;
    }
    return result;
}

bool TFileCL::MoveFiles(const QString& ASource, const QString& ADestination)
{
    QString folder, mask;
    SplitMask(ToSlashes(ASource), folder, mask);
    const QString destination = ToSlashes(ADestination);
    const bool toOneName = !destination.endsWith(QLatin1Char('/'));
    bool result = true;
    for (const QString& name : Entries(folder, mask, AnyFile)) {
        const QString target = toOneName ? destination : destination + name;
        if (!QFile::rename(folder + name, target))
            result = false;
    }
    return result;
}

bool TFileCL::MoveFolder(const QString& ASource, const QString& ADestination)
{
    const QFileInfo source(ASource);
    const QString destination = WithoutTrailingSlash(ToSlashes(ADestination));
    bool ok = source.isDir() && !destination.isEmpty();
    if (ok) {
        QString target = destination;
        if (QFileInfo(destination).isDir()) {
            // Into the existing folder; a name that is taken gets a copy's name.
            const QString base = destination + QLatin1Char('/') + source.fileName();
            target = base;
            for (int n = 1; QFileInfo::exists(target); ++n)
                target = n == 1 ? base + QStringLiteral(" - Copy") : base + QStringLiteral(" - Copy (%1)").arg(n);
        }
        ok = CopyTree(source.absoluteFilePath(), target);
    }
    if (!ok)
        throw EAbort(QStringLiteral("Operation aborted"));
    return true;
}

bool TFileCL::RenameFiles(const QString& From, const QString& Dest)
{
    const QString from = ToSlashes(From);
    QString dest = ToSlashes(Dest);
    const int slash = from.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && !dest.contains(QLatin1Char('/')))
        dest = from.left(slash + 1) + dest;
    const QFileInfo source(from);
    if (!source.exists() || QFileInfo::exists(dest))
        return false;
    return QDir().rename(source.absoluteFilePath(), QFileInfo(dest).absoluteFilePath());
}

bool TFileCL::DeleteFolder(const QString& AFolderName, bool AAllowUndo)
{
    const QFileInfo info(AFolderName);
    if (AFolderName.isEmpty() || (!info.exists() && !info.isSymLink()))
        return false;
    if (AAllowUndo)
        return QFile::moveToTrash(info.absoluteFilePath());
    if (info.isDir() && !info.isSymLink())
        return QDir(info.absoluteFilePath()).removeRecursively();
    return QFile::remove(info.absoluteFilePath());
}

bool TFileCL::DeleteFolderToRecycleBin(const QString& AFolderName)
{
    return DeleteFolder(AFolderName, true);
}

bool TFileCL::DeleteFileToRecycleBin(const QString& AFileName)
{
    return FileExists(AFileName) && DeleteFolder(AFileName, true);
}

bool TFileCL::FileSearch(const QString& Path, const QString& FileName, bool SubFolders, TStrings* AStrings,
                         bool BreakWhenOneFound)
{
    const QString path = WithoutTrailingSlash(Path);
    const QString prefix = path == QLatin1String("/") ? path : path + QLatin1Char('/');
    bool result = false;
    for (const QString& name : Entries(path, FileName, AnyFile)) {
        if (AStrings)
            AStrings->Add(prefix + name);
        result = true;
        if (BreakWhenOneFound)
            break;
    }
    if (!SubFolders || (BreakWhenOneFound && result))
        return result;
    for (const QString& sub : Entries(path, QStringLiteral("*"), SubFolderFilter)) {
        result = FileSearch(prefix + sub, FileName, true, AStrings, BreakWhenOneFound) || result;
        if (BreakWhenOneFound && result)
            break;
    }
    return result;
}

bool TFileCL::ScanFolder(const QString& root, const QString& filemask, TStringList* hitlist, bool ScanSubFolders)
{
    ScanFolderLevel(WithSlash(root), filemask, hitlist, ScanSubFolders);
    return false;
}

void TFileCL::ProcessFilesRecursively(const QString& APath, const TProcessFileProc& AProcessFileProc)
{
    const QString path = WithoutTrailingSlash(APath);
    const QString prefix = path == QLatin1String("/") ? path : path + QLatin1Char('/');
    QStringList folders;
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink())
            folders.append(prefix + e.fileName());
        else if (!e.isDir())
            AProcessFileProc(prefix + e.fileName());
    }
    for (const QString& folder : folders)
        ProcessFilesRecursively(folder, AProcessFileProc);
}

QString TFileCL::BuildFullPath(const QString& ADefaultPath, const QString& ASetupPath, bool Once)
{
    const QString& S = ASetupPath;
    if (S.isEmpty())
        return ADefaultPath.isEmpty() ? QString() : BuildFullPath(QString(), ADefaultPath, false);
    const bool foreign = IsForeignPath(S);
    QString result;
    if (foreign)
        result = WithSlash(ToSlashes(S));
    else if (S.startsWith(QLatin1Char('/')))
        result = WithSlash(S);
    else if (S.startsWith(QLatin1Char('\\')))
        result = WithSlash(AppPath() + QLatin1Char('/') + ToSlashes(S.mid(1)));
    else
        result = WithSlash(AppPath() + QLatin1Char('/') + ToSlashes(S));
    if (!foreign && QFileInfo(result).isDir())
        return result;
    if (!foreign)
        QDir().mkpath(result);
    if (!foreign && QFileInfo(result).isDir())
        return result;
    if (!Once && !ADefaultPath.isEmpty())
        return BuildFullPath(QString(), ADefaultPath, true);
    return QString();
}

QString TFileCL::BuildFullPath(const QString& ADefaultPath, const QString& ASetupPath, const QString& APathExtension)
{
    const QString result = BuildFullPath(ADefaultPath, ASetupPath, false);
    if (result.isEmpty() || APathExtension.isEmpty())
        return result;
    const QString extended = WithSlash(result + ToSlashes(APathExtension));
    if (QFileInfo(extended).isDir())
        return extended;
    QDir().mkpath(extended);
    return QFileInfo(extended).isDir() ? extended : result;
}

QString TFileCL::ExtractFilePathStripDots(const QString& AFilePath)
{
    const QString path = ToSlashes(AFilePath);
    QString s = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    while (s.contains(QLatin1String("/./")))
        s.replace(QLatin1String("/./"), QLatin1String("/"));
    int from = 0;
    for (;;) {
        const int i = s.indexOf(QLatin1String("/../"), from);
        if (i < 0)
            break;
        if (i == 0) {   // above the root is the root
            s.remove(0, 3);
            continue;
        }
        const int j = s.lastIndexOf(QLatin1Char('/'), i - 1);
        const QString segment = s.mid(j + 1, i - j - 1);
        if (segment == QLatin1String("..")) {   // nothing left to go up from
            from = i + 1;
            continue;
        }
        if (j < 0)
            s.remove(0, i + 4);   // the first folder of a relative path
        else
            s.remove(j, i + 3 - j);
    }
    return s;
}

QString TFileCL::TempPath()
{
    if (CachedTempPath.isEmpty())
        CachedTempPath = TempPathNoCashe();
    return CachedTempPath;
}

QString TFileCL::TempPathNoCashe()
{
    return os::TempFolder();
}

QString TFileCL::PrivateTempFolder(const QString& AName)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString folder = TempPath() + AName;
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create the folder \"%1\"").arg(folder));
    const QFileInfo info(folder);
    // A folder of that name made by someone else, or a link, could hand the files to them.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        throw EInOutError(QStringLiteral("The folder \"%1\" is not this user's own; remove it").arg(folder));
    if (!QFile::setPermissions(folder, ownerOnly))
        throw EInOutError(QStringLiteral("Cannot make the folder \"%1\" private").arg(folder));
    return folder + QLatin1Char('/');
}

QString TFileCL::PrivateTempPath() { return PrivateTempFolder(QStringLiteral("Velkadofiles")); }

QString TFileCL::TempPathExeFiles()
{
    if (CachedTempPathExeFiles.isEmpty()) {
        const QString folder = AppPath() + QStringLiteral("/KWtemp/");
        QDir().mkpath(folder);
        CachedTempPathExeFiles = folder;
    }
    return CachedTempPathExeFiles;
}

QString TFileCL::GetTmpFileName(const QString& AExt, const QString& APath)
{
    const QString folder = WithSlash(APath.isEmpty() ? TempPath() : ToSlashes(APath));
    uint32_t number = QRandomGenerator::global()->bounded(1u, 0x10000u);
    for (uint32_t attempt = 0; attempt < 0x10000u; ++attempt, number = number % 0xFFFFu + 1) {
        const QString stem = folder + QStringLiteral("vev") + QString::number(number, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        QFile f(stem + QStringLiteral(".tmp"));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return stem + AExt;
        if (!QFileInfo::exists(f.fileName()))
            throw Exception(f.errorString());
    }
    throw Exception(QStringLiteral("The file exists."));
}

QString TFileCL::AppPath()
{
    return os::ProgramDataFolder();
}

QString TFileCL::ModuleFileName(uintptr_t AModuleHandle)
{
    if (AModuleHandle == 0) {
        if (CachedModuleFileName.isEmpty())
            CachedModuleFileName = os::ExecutablePath();
        return CachedModuleFileName;
    }
    Dl_info info = {};
    if (::dladdr(reinterpret_cast<void*>(AModuleHandle), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString TFileCL::ModuleFilePath(uintptr_t AModuleHandle)
{
    const QString name = ModuleFileName(AModuleHandle);
    return name.left(name.lastIndexOf(QLatin1Char('/')) + 1);
}

QString TFileCL::SHSpecialFolder(int CSIDL)
{
    return os::SpecialFolder(CSIDL);
}

QString TFileCL::GetFirstFixedDrive()
{
    return QStringLiteral("/");
}

void TFileCL::SaveBytesToFile(const QByteArray& Data, const QString& FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(Format(QStringLiteral("Cannot create file \"%s\". %s"), {FileName, f.errorString()}));
    if (f.write(Data) != Data.size())
        throw EInOutError(f.errorString());
}
