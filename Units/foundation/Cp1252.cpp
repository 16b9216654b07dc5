#include "Units/foundation/Cp1252.h"

#include <array>

namespace {

// Windows-1252 differs from Latin-1 in 0x80 to 0x9F only.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}   // namespace

namespace Cp1252 {

QString Decode(QByteArrayView AData)
{
    QString text;
    text.reserve(AData.size());
    for (const char byte : AData) {
        const auto c = static_cast<unsigned char>(byte);
        text.append(c >= 0x80 && c < 0xA0 ? QChar(High[c - 0x80]) : QChar(c));
    }
    return text;
}

char EncodeChar(QChar AChar)
{
    const char16_t u = AChar.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100))
        return char(u);
    for (size_t i = 0; i < High.size(); ++i)
        if (High[i] == u)
            return char(0x80 + i);
    return '?';
}

QByteArray Encode(QStringView AText)
{
    QByteArray bytes;
    bytes.reserve(AText.size());
    for (const QChar c : AText)
        bytes.append(EncodeChar(c));
    return bytes;
}

}   // namespace Cp1252
