#include "Platform/database/DbFileCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The library's header: the text "SQLite format 3" and a zero byte, then the page size
// (2 bytes, 1 for 65536), the change counter at 24, the pages the file holds at 28 and the
// change counter that count was written with at 92 (all big-endian).
constexpr int HeaderSize = 100;
constexpr char HeaderText[] = "SQLite format 3";
constexpr int PageSizeAt = 16;
constexpr int ChangeCounterAt = 24;
constexpr int PageCountAt = 28;
constexpr int PageCountValidForAt = 92;
constexpr int LargestPageMark = 1;
constexpr qint64 LargestPage = 65536;

// The probe written beside the file: room for a few journal pages.
constexpr qint64 ProbeBytes = 64 * 1024;
// How long the quick check waits for a writer that holds the file.
constexpr int QuickCheckBusyMs = 5000;

quint32 BigEndian(const QByteArray& ABytes, int AAt, int ALength)
{
    quint32 value = 0;
    for (int i = 0; i < ALength; ++i)
        value = (value << 8) | quint8(ABytes.at(AAt + i));
    return value;
}

TDbFileCheck Problem(TDbFileProblem AProblem, const QString& ACause)
{
    return {AProblem, ACause};
}

QString SystemError(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

struct TFd {
    int Fd = -1;
    ~TFd()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
};

// Whether the folder takes a new file of a few pages: written and removed. A file system
// that has no room refuses the write itself (it reserves the blocks), so no sync is needed.
TDbFileCheck ProbeFolder(const QString& AFolder, const QString& AName)
{
    const QString probe = QDir(AFolder).filePath(QStringLiteral(".%1.probe-%2").arg(AName).arg(::getpid()));
    const QByteArray path = QFile::encodeName(probe);
    int failure = 0;
    ::unlink(path.constData());   // one a killed run of this process id left
    {
        TFd fd{::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600)};
        if (fd.Fd < 0) {
            const int e = errno;
            if (e == ENOSPC || e == EDQUOT)
                return Problem(TDbFileProblem::fpNoRoom, QStringLiteral("cannot be written: its disk has no room left (%1)").arg(SystemError(e)));
            return Problem(TDbFileProblem::fpReadOnlyFolder,
                           QStringLiteral("cannot be written: its folder %1 takes no new files (%2)").arg(QDir::toNativeSeparators(AFolder), SystemError(e)));
        }
        const QByteArray page(int(ProbeBytes), '\0');
        qint64 written = 0;
        while (written < ProbeBytes) {
            const ssize_t n = ::write(fd.Fd, page.constData() + written, size_t(ProbeBytes - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failure = n < 0 ? errno : ENOSPC;
                break;
            }
            written += n;
        }
    }
    ::unlink(path.constData());
    if (failure == 0)
        return {};
    if (failure == ENOSPC || failure == EDQUOT || failure == EFBIG)
        return Problem(TDbFileProblem::fpNoRoom, QStringLiteral("cannot be written: its disk has no room left (%1)").arg(SystemError(failure)));
    return Problem(TDbFileProblem::fpReadOnlyFolder, QStringLiteral("cannot be written: writing in its folder %1 fails (%2)")
                                                         .arg(QDir::toNativeSeparators(AFolder), SystemError(failure)));
}

struct TCloseDb {
    void operator()(sqlite3* ADb) const { sqlite3_close_v2(ADb); }
};

// The library's quick check of every page, on a connection that only reads.
TDbFileCheck QuickCheck(const QString& AFileName)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(AFileName).constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, TCloseDb> db(raw);
    if (rc != SQLITE_OK)
        return Problem(TDbFileProblem::fpNotReadable, QStringLiteral("cannot be opened: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_busy_timeout(db.get(), QuickCheckBusyMs);
    sqlite3_stmt* raws = nullptr;
    int step = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &raws, nullptr);
    QString first;
    if (step == SQLITE_OK) {
        step = sqlite3_step(raws);
        if (step == SQLITE_ROW)
            first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raws, 0)));
    }
    const int code = sqlite3_extended_errcode(db.get());
    const QString error = QString::fromUtf8(sqlite3_errmsg(db.get()));
    sqlite3_finalize(raws);
    if (step == SQLITE_ROW) {
        if (first.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0)
            return {};
        return Problem(TDbFileProblem::fpDamaged, QStringLiteral("is damaged: %1").arg(first));
    }
    switch (code & 0xff) {
    case SQLITE_NOTADB: return Problem(TDbFileProblem::fpNotADatabase, QStringLiteral("is not a database (%1)").arg(error));
    case SQLITE_CORRUPT: return Problem(TDbFileProblem::fpDamaged, QStringLiteral("is damaged: %1").arg(error));
    // Another process holds the file past the wait: it is in use, so it can be read.
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {};
    default: return Problem(TDbFileProblem::fpNotReadable, QStringLiteral("cannot be read: %1").arg(error));
    }
}

}   // namespace

QString TDbFileCheck::Message(const QString& AFileName) const
{
    return QStringLiteral("The database file %1 %2.").arg(QDir::toNativeSeparators(AFileName), Cause);
}

TDbFileCheck DbCheckFile(const QString& AFileName)
{
    if (AFileName == QLatin1String(":memory:") || AFileName.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return {};
    const QFileInfo info(AFileName);
    if (!info.exists())
        return Problem(TDbFileProblem::fpMissing, info.dir().exists() ? QStringLiteral("does not exist")
                                                                      : QStringLiteral("does not exist, nor does its folder"));
    if (info.isDir())
        return Problem(TDbFileProblem::fpNotADatabase, QStringLiteral("is a folder"));
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return Problem(TDbFileProblem::fpNotReadable, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    const qint64 size = file.size();
    if (size == 0)
        return Problem(TDbFileProblem::fpNotADatabase, QStringLiteral("is empty: it holds no database"));
    const QByteArray header = file.read(HeaderSize);
    file.close();
    if (header.size() < HeaderSize || !header.startsWith(QByteArray(HeaderText, sizeof HeaderText)))
        return Problem(TDbFileProblem::fpNotADatabase, QStringLiteral("is not a database: its first bytes are no database header"));
    const quint32 pageMark = BigEndian(header, PageSizeAt, 2);
    const qint64 pageSize = pageMark == LargestPageMark ? LargestPage : qint64(pageMark);
    // The page count of the header holds when it was written with the current change counter.
    if (BigEndian(header, ChangeCounterAt, 4) == BigEndian(header, PageCountValidForAt, 4)) {
        const qint64 expected = pageSize * qint64(BigEndian(header, PageCountAt, 4));
        if (size < expected)
            return Problem(TDbFileProblem::fpTruncated,
                           QStringLiteral("is truncated: it holds %1 of the %2 bytes of its pages").arg(size).arg(expected));
    }
    if (::access(QFile::encodeName(AFileName).constData(), W_OK) != 0)
        return Problem(TDbFileProblem::fpReadOnlyFile, QStringLiteral("is read-only (%1)").arg(SystemError(errno)));
    if (const TDbFileCheck folder = ProbeFolder(info.absolutePath(), info.fileName()); !folder.Ok())
        return folder;
    return QuickCheck(AFileName);
}
