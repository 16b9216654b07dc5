#pragma once
// Windows-1252, the ANSI code page of the hotels' Windows desktops: the code page of the
// binary records and text files that programs there read. Qt has no converter of its own
// for it on every build, and the table is small.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace Cp1252 {
// The character of each byte; the five unassigned codes keep their Latin-1 meaning.
QString Decode(QByteArrayView AData);
// The byte of a character; '?' for one the code page lacks.
char EncodeChar(QChar AChar);
QByteArray Encode(QStringView AText);
}   // namespace Cp1252
