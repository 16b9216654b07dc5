#include "Units/mail/MailHandOver.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/FileCL.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace mail {

namespace {

const QString HandOverName = QStringLiteral("Velkadomail");
const QString DesktopPrefix = QStringLiteral("desktop-");
constexpr int DesktopCopyDays = 7;

[[noreturn]] void Fail(const QString& AText)
{
    throw EInOutError(AText);
}

// Copies the file into the folder under its own name, replacing a file of that name.
QString CopyInto(const QString& AFile, const QString& AFolder)
{
    const QString target = AFolder + QFileInfo(AFile).fileName();
    QFile old(target);
    if (old.exists() && !old.remove())
        Fail(QStringLiteral("Cannot replace \"%1\": %2").arg(target, old.errorString()));
    QFile source(AFile);
    if (!source.copy(target))
        Fail(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3").arg(AFile, target, source.errorString()));
    return target;
}

void RemoveOldDesktopCopies(const QString& AFolder)
{
    const QDateTime limit = QDateTime::currentDateTime().addDays(-DesktopCopyDays);
    const QFileInfoList folders =
        QDir(AFolder).entryInfoList({DesktopPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders)
        if (folder.lastModified() < limit)
            QDir(folder.absoluteFilePath()).removeRecursively();   // what stays goes next time
}

}   // namespace

QString HandOverFolder() { return TFileCL::PrivateTempFolder(HandOverName); }

QStringList CopyToHandOver(const QStringList& AFiles)
{
    const QString folder = HandOverFolder();
    QStringList copies;
    try {
        for (const QString& file : AFiles)
            copies << CopyInto(file, folder);
    } catch (...) {
        // No mail goes out: the copies made so far go as well.
        for (const QString& copy : copies)
            QFile::remove(copy);
        throw;
    }
    return copies;
}

void DeleteHandOverCopies(const QStringList& ACopies)
{
    for (const QString& copy : ACopies) {
        QFile file(copy);
        if (file.exists() && !file.remove())
            Fail(QStringLiteral("Cannot delete \"%1\": %2").arg(copy, file.errorString()));
    }
}

QStringList CopyForDesktopMail(const QStringList& AFiles)
{
    if (AFiles.isEmpty())
        return {};
    const QString folder = HandOverFolder();
    RemoveOldDesktopCopies(folder);
    QTemporaryDir own(folder + DesktopPrefix + QStringLiteral("XXXXXX"));
    if (!own.isValid())
        Fail(QStringLiteral("Cannot create a folder in \"%1\": %2").arg(folder, own.errorString()));
    own.setAutoRemove(false);
    QStringList copies;
    try {
        for (const QString& file : AFiles)
            copies << CopyInto(file, own.path() + QLatin1Char('/'));
    } catch (...) {
        QDir(own.path()).removeRecursively();
        throw;
    }
    return copies;
}

}   // namespace mail
