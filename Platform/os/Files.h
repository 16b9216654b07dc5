#pragma once
// File facts the portable file classes do not give.
#include <QString>

namespace os {

// True when the file cannot be opened for reading and writing, or when another process
// holds a lock on it. A file that does not exist is not in use.
bool IsFileInUse(const QString& AFileName);

}   // namespace os
