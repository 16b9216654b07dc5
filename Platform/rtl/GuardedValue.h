#pragma once
// TGuardedValue: one process-wide value that any thread reads and sets under a lock, for the
// few settings that a program (or a test) fixes and every thread then reads.
#include <QMutex>
#include <QMutexLocker>

#include <utility>

template <typename T>
class TGuardedValue {
public:
    T Get() const
    {
        QMutexLocker lock(&FLock);
        return FValue;
    }
    void Set(T AValue)
    {
        QMutexLocker lock(&FLock);
        FValue = std::move(AValue);
    }

private:
    mutable QMutex FLock;
    T FValue{};
};
