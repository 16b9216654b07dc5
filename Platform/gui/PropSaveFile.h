#pragma once
// TPropSaveFile: the ini document in which windows keep their state (the criteria a user
// chose, check boxes, edits, placements). The whole document is stored as one value, so
// its bytes are fixed: 8-bit Windows-1252 text without a byte-order mark, lines ended by
// CR LF, every section "[name]" followed by its "key=value" lines and one empty line, in
// the order the sections were first made. Section and key names compare without regard
// to case.
//
// Reading a document strips every line of blanks at both ends, skips empty lines, lines
// beginning with ";" and lines before the first section, and splits the others at the
// first "=" (the blanks around it dropped; a line without "=" is a key with an empty
// value). A text value therefore loses blanks at its ends when read back.
//
// Value forms: integers in decimal; Booleans "1"/"0" (any integer but 0 reads as true);
// floating-point numbers and date-times in the process-wide format settings; texts with
// every tab written "_#9_"; lists as "ItemsCount" and "Item0", "Item1", ... in a section;
// fonts as the keys FontCharset, FontColor, FontName, FontSize and FontStyle; streams as
// base64 under one key; a section copy as its lines "key=value"; a text file as a list.
//
// A disabled document ignores writes and gives every read its default.
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class TStrings;
class Variant;

// The character set a font is written with when the caller names none.
constexpr int DEFAULT_CHARSET = 1;

// Font style bits of the document.
constexpr int FontStyleBold = 1;
constexpr int FontStyleItalic = 2;
constexpr int FontStyleUnderline = 4;
constexpr int FontStyleStrikeOut = 8;

class TPropSaveFile : public TObject {
public:
    static const QString ItemsCountKey;   // "ItemsCount"
    static const QString ItemKeyPrefix;   // "Item"
    static const QString TabMark;         // "_#9_"

    TPropSaveFile() = default;

    bool Disabled() const { return FDisabled; }
    void SetDisabled(bool Value) { FDisabled = Value; }

    // --- the whole document
    void Clear();
    // Replaces the document by the one in the bytes.
    void LoadFromBytes(const QByteArray& ABytes);
    QByteArray SaveToBytes() const;
    // A missing file gives an empty document; one that cannot be read raises EFOpenError.
    void LoadFromFile(const QString& AFileName);
    // Written whole or not at all; raises EFCreateError.
    void SaveToFile(const QString& AFileName) const;

    // --- sections and keys
    bool SectionExists(const QString& ASection) const;
    bool ValueExists(const QString& ASection, const QString& AKey) const;
    QStringList Sections() const;
    // The key names of the section; empty when it is missing.
    QStringList Keys(const QString& ASection) const;
    void EraseSection(const QString& ASection);
    void DeleteKey(const QString& ASection, const QString& AKey);

    // --- values
    QString ReadString(const QString& ASection, const QString& AKey, const QString& ADefault) const;
    void WriteString(const QString& ASection, const QString& AKey, const QString& AValue);
    // A value that is no integer gives the default.
    int ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const;
    void WriteInteger(const QString& ASection, const QString& AKey, int AValue);
    bool ReadBool(const QString& ASection, const QString& AKey, bool ADefault) const;
    void WriteBool(const QString& ASection, const QString& AKey, bool AValue);
    double ReadFloat(const QString& ASection, const QString& AKey, double ADefault) const;
    void WriteFloat(const QString& ASection, const QString& AKey, double AValue);
    TDateTime ReadDateTime(const QString& ASection, const QString& AKey, TDateTime ADefault) const;
    void WriteDateTime(const QString& ASection, const QString& AKey, TDateTime AValue);
    // By the variant's type; Null and Unassigned remove the key.
    void WriteVariant(const QString& ASection, const QString& AKey, const Variant& AValue);

    // A list of lines as "ItemsCount" and "Item0" ... in the section. Item keys left from a
    // longer earlier list stay. Reading replaces AStrings by "ItemsCount" items and leaves
    // it unchanged when the section has no "ItemsCount".
    void WriteStrings(const QString& ASection, const TStrings& AStrings);
    void ReadStrings(const QString& ASection, TStrings& AStrings) const;
    void WriteLines(const QString& ASection, const QStringList& ALines);
    // False, and ALines untouched, without "ItemsCount".
    bool ReadLines(const QString& ASection, QStringList& ALines) const;

    // A font and its colour. A style of -1 or none stored leaves the font's style.
    void WriteFont(const QString& ASection, const QFont& AFont, TColor AColor, int ACharset = DEFAULT_CHARSET);
    void ReadFont(const QString& ASection, QFont& AFont, TColor& AColor) const;

    // The bytes as base64 text under one key; a key that is missing or no base64 gives
    // false and leaves ABytes.
    void WriteStream(const QString& ASection, const QString& AKey, const QByteArray& ABytes);
    bool ReadStream(const QString& ASection, const QString& AKey, QByteArray& ABytes) const;

    // A section copy: every line one key of the section, the key the text before the first
    // "=" and the value the rest (a line without "=" a key with an empty value). Keys the
    // lines do not name stay. Reading gives the section's "key=value" lines.
    void WriteSectionValues(const QString& ASection, const TStrings& ALines);
    void ReadSectionValues(const QString& ASection, TStrings& ALines) const;

    // A text file's lines kept as a list in the section, and written back to a file
    // (whole or not at all; EFCreateError). Reading a file that cannot be read raises
    // EFOpenError. ReadTextFile gives false and writes nothing without a stored list.
    void WriteTextFile(const QString& ASection, const QString& AFileName);
    bool ReadTextFile(const QString& ASection, const QString& AFileName) const;

private:
    struct TKeyValue {
        QString Key;
        QString Value;
    };
    struct TSection {
        QString Name;
        std::vector<TKeyValue> Values;
    };

    const TSection* FindSection(const QString& ASection) const;
    TSection* FindSection(const QString& ASection);
    TSection& AddSection(const QString& ASection);
    const QString* FindValue(const QString& ASection, const QString& AKey) const;
    void SetValue(const QString& ASection, const QString& AKey, const QString& AValue);

    std::vector<TSection> FSections;
    bool FDisabled = false;
};

// The document's 8-bit code page, Windows-1252; a character it lacks becomes "?".
QByteArray EncodeWindows1252(const QString& AText);
QString DecodeWindows1252(const QByteArray& ABytes);
