#pragma once
// The platform's ini files: sections of key=value lines. Section and key names are found
// without regard to case and keep the letter case they were written with; sections and
// keys keep their order, and comment and blank lines survive a rewrite. Files are read
// as UTF-8 (a byte-order mark is honoured) and are always replaced whole.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"

#include <QString>
#include <cstdint>
#include <memory>

class TStrings;
class TIniContent;

VELKADO_DECLARE_EXCEPTION(EIniFileException, Exception);

class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(const QString& fileName);
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;
    ~TCustomIniFile() override;

    const QString& FileName() const { return FFileName; }

    // True when the section holds at least one key.
    virtual bool SectionExists(const QString& section) const;
    virtual bool ValueExists(const QString& section, const QString& ident) const;

    virtual QString ReadString(const QString& section, const QString& ident, const QString& def) const = 0;
    virtual void WriteString(const QString& section, const QString& ident, const QString& value) = 0;

    // Decimal, or hexadecimal with "$" or "0x"; anything else gives the default.
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    int64_t ReadInt64(const QString& section, const QString& ident, int64_t def) const;
    void WriteInt64(const QString& section, const QString& ident, int64_t value);
    // An integer: 0 is False, any other True; anything else gives the default. Written "1"/"0".
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    void WriteBool(const QString& section, const QString& ident, bool value);
    // Numbers, dates and times in the current format settings; an empty or unreadable
    // value gives the default.
    double ReadFloat(const QString& section, const QString& ident, double def) const;
    void WriteFloat(const QString& section, const QString& ident, double value);
    TDateTime ReadDate(const QString& section, const QString& ident, TDateTime def) const;
    void WriteDate(const QString& section, const QString& ident, TDateTime value);
    TDateTime ReadTime(const QString& section, const QString& ident, TDateTime def) const;
    void WriteTime(const QString& section, const QString& ident, TDateTime value);
    TDateTime ReadDateTime(const QString& section, const QString& ident, TDateTime def) const;
    void WriteDateTime(const QString& section, const QString& ident, TDateTime value);

    // The lists are cleared first. ReadSection gives the key names, ReadSections the
    // section names, ReadSectionValues "key=value" lines.
    virtual void ReadSection(const QString& section, TStrings& strings) const = 0;
    virtual void ReadSections(TStrings& strings) const = 0;
    virtual void ReadSectionValues(const QString& section, TStrings& strings) const;
    virtual void EraseSection(const QString& section) = 0;
    virtual void DeleteKey(const QString& section, const QString& ident) = 0;
    virtual void UpdateFile() = 0;

protected:
    QString FFileName;
};

// The whole file in memory; changes reach the file only through UpdateFile.
// Values are returned as stored (key and value trimmed when read from the file).
class TMemIniFile : public TCustomIniFile {
public:
    // A missing file gives an empty ini; a file that exists but cannot be read raises
    // EFOpenError.
    explicit TMemIniFile(const QString& fileName);
    ~TMemIniFile() override;

    QString ReadString(const QString& section, const QString& ident, const QString& def) const override;
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    void ReadSection(const QString& section, TStrings& strings) const override;
    void ReadSections(TStrings& strings) const override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& ident) override;
    // Replaces the file whole; raises EFCreateError and leaves the old file when it cannot.
    void UpdateFile() override;

    void Clear();
    // The ini as lines of text, and replacing it by lines of text (window settings are
    // kept as ini text outside files).
    void GetStrings(TStrings& strings) const;
    void SetStrings(const TStrings& strings);
    // Names another file; with reload its contents replace those in memory.
    void Rename(const QString& fileName, bool reload);

private:
    std::unique_ptr<TIniContent> FContent;
};

// Writes through: every Write..., EraseSection and DeleteKey rewrites the file whole at
// once, and every read sees the file as it is now. A failed write raises
// EIniFileException ("Unable to write to ...") and leaves the file as it was.
// Read values lose one pair of matching surrounding quotes ('x' or "x").
class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile() override;

    QString ReadString(const QString& section, const QString& ident, const QString& def) const override;
    void WriteString(const QString& section, const QString& ident, const QString& value) override;
    void ReadSection(const QString& section, TStrings& strings) const override;
    void ReadSections(TStrings& strings) const override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& ident) override;
    // Nothing is pending: every change is in the file already.
    void UpdateFile() override;

private:
    const TIniContent& Current() const;
    template <typename Change>
    void Modify(Change change);

    mutable std::unique_ptr<TIniContent> FContent;
    mutable QString FStamp;   // size and modification time of the file last read
};
