#pragma once
// A database file in a temporary folder with a connection file beside it, and the pool of
// connection states started on it while the object lives: what a benchmark of data
// classes stands on. AMakeTables fills the new file on a session of its own.
#include "Platform/database/DbEngine.h"
#include "Units/data/Context.h"
#include "Units/data/DbUser.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

class TBenchmarkPool {
public:
    explicit TBenchmarkPool(const std::function<void(TDbSession&)>& AMakeTables)
        : FFileName(FDir.filePath(QStringLiteral("hotel.db")))
    {
        {
            TDbEngine engine(FFileName, true);
            AMakeTables(*engine.CreateSession());
        }
        QFile sys(FDir.filePath(QStringLiteral("UserId.Sys")));
        if (sys.open(QIODevice::WriteOnly))
            sys.write("[Database]\nServerName=embedded\nDatabaseName=hotel.db\n");
        sys.close();
        TDbUserSys::SetSearchFolder(FDir.path());
        Context::TUnitController::Initialization();
    }
    ~TBenchmarkPool()
    {
        Context::TUnitController::Finalization();
        Context::TUnitController::Initialization();
        TDbUserSys::SetSearchFolder(QString());
    }
    TBenchmarkPool(const TBenchmarkPool&) = delete;
    TBenchmarkPool& operator=(const TBenchmarkPool&) = delete;

    const QString& FileName() const { return FFileName; }

    // Puts a copy of AFile (a demo database) in place of the pool's database, writable by its
    // owner only, as a database made here would be.
    void ReplaceWithCopyOf(const QString& AFile) const
    {
        QFile::remove(FFileName);
        if (!QFile::copy(AFile, FFileName))
            throw std::runtime_error("the demo database could not be copied");
        QFile(FFileName).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private:
    QTemporaryDir FDir;
    QString FFileName;
};
