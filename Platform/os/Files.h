#pragma once
// File facts the portable file classes do not give.
#include <QString>

namespace os {

// True when the file cannot be opened for reading and writing, or when another process
// holds a lock on it. A file that does not exist is not in use.
bool IsFileInUse(const QString& AFileName);

// Why someone other than this process's user or root could change the file or folder
// APath (links followed): it belongs to another user, or its group or everyone may write
// it; empty when nobody else can. Code is loaded only from files and folders that pass.
QString ChangeableByOthers(const QString& APath);

}   // namespace os
