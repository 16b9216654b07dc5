#pragma once
// What the fuzz targets share: the input read as text or taken apart, and running a step
// that may refuse its input. A refusal is one of the program's own exceptions; anything
// else that escapes (another exception, a crash, a sanitizer report) is a fault.
#include "Platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The input, or what is left of it, read from the front.
class TFuzzInput {
public:
    TFuzzInput(const uint8_t* data, size_t size) : FData(data), FSize(size) {}

    // One byte from the front, 0 when none is left.
    uint8_t Byte()
    {
        if (FSize == 0)
            return 0;
        --FSize;
        return *FData++;
    }
    // A value of a plain type from the front, zero-filled when the input runs out.
    template <typename T>
    T Value()
    {
        T value{};
        const size_t n = FSize < sizeof(T) ? FSize : sizeof(T);
        std::memcpy(&value, FData, n);
        FData += n;
        FSize -= n;
        return value;
    }
    // The rest as UTF-8 text (an invalid sequence becomes U+FFFD) or as bytes.
    QString Text() const { return QString::fromUtf8(reinterpret_cast<const char*>(FData), qsizetype(FSize)); }
    QByteArray Bytes() const { return QByteArray(reinterpret_cast<const char*>(FData), qsizetype(FSize)); }

private:
    const uint8_t* FData;
    size_t FSize;
};

template <typename F>
void Refusable(F&& step)
{
    try {
        step();
    } catch (const Exception&) {
    }
}
