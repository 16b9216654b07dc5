#include "Platform/database/DbLockWait.h"

#include <sqlite3.h>
#include <sys/stat.h>

void TDbLockWait::Install(sqlite3* ADb)
{
    FDb = ADb;
    const char* file = sqlite3_db_filename(ADb, "main");
    FLogFile = file && *file ? std::string(file) + "-wal" : std::string();
    sqlite3_busy_handler(
        ADb, [](void* wait, int tries) { return static_cast<TDbLockWait*>(wait)->Retry(tries); }, this);
}

TDbLockWait::TStamp TDbLockWait::LogStamp() const
{
    struct stat st {};
    if (FLogFile.empty() || stat(FLogFile.c_str(), &st) != 0)
        return {};
    return {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

int TDbLockWait::Retry(int ATries)
{
    if (FTimeOut == 0 || FTimeOut < -1)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    if (ATries == 0) {
        FSince = now;
        if (FTimeOut > 0)
            FSeen = LogStamp();
    } else if (FTimeOut > 0 && now - FSince >= std::chrono::milliseconds(FTimeOut)) {
        // Only the end of a period looks at the log, so the wait costs one look a period.
        const TStamp stamp = LogStamp();
        if (stamp == FSeen)
            return 0;
        FSeen = stamp;
        FSince = now;
    }
    sqlite3_sleep(1);
    return 1;
}
