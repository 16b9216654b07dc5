#pragma once
// What the RTF reader and writer share: the numbers of the format's defaults and list
// formats, and the Windows code page their 8-bit text is in.
#include "Platform/gui/RichTextRtf.h"

#include <QByteArray>

namespace rtfformat {

inline constexpr int DefaultHalfPoints = 24;
inline constexpr int MaxHalfPoints = 3276;
inline constexpr int ListLevels = 9;
inline constexpr int DefaultCodePage = 1252;

// Word's list number formats (\levelnfc) and what they are in Qt.
inline constexpr int NfcDecimal = 0;
inline constexpr int NfcUpperRoman = 1;
inline constexpr int NfcLowerRoman = 2;
inline constexpr int NfcUpperLetter = 3;
inline constexpr int NfcLowerLetter = 4;
inline constexpr int NfcBullet = 23;

inline constexpr char16_t BulletDisc = 0x2022;
inline constexpr char16_t BulletCircle = u'o';
inline constexpr char16_t BulletSquare = 0x25AA;

// The byte of a character in code page 1252, 0 when it has none.
uchar Cp1252(char16_t u);

inline QByteArray Num(qint64 AValue) { return QByteArray::number(AValue); }

}   // namespace rtfformat
