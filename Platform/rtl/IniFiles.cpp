#include "Platform/rtl/IniFiles.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"

#include <QFile>
#include <sys/stat.h>

// The parsed ini. Every line of the file is kept: keys for lookup, and comments, blank
// and other lines word for word so that a rewrite changes only what was written.
class TIniContent {
public:
    struct TLine {
        QString Key;
        QString Value;
        QString Raw;
        bool IsKey = false;
        bool KeepRaw = true;   // written as read until the value changes
    };
    struct TSection {
        QString Name;
        QString Header;
        bool KeepHeader = false;
        QList<TLine> Lines;
    };

    void Clear()
    {
        FPreamble.clear();
        FSections.clear();
    }

    void Parse(const TStrings& lines)
    {
        Clear();
        TSection* current = nullptr;
        for (const QString& line : lines) {
            const QString s = TrimBlanks(line);
            TLine entry;
            entry.Raw = line;
            if (!s.isEmpty() && s.front() != QLatin1Char(';')) {
                if (s.front() == QLatin1Char('[') && s.back() == QLatin1Char(']')) {
                    FSections.append(TSection{TrimBlanks(s.mid(1, s.size() - 2)), line, true, {}});
                    current = &FSections.last();
                    continue;
                }
                const qsizetype eq = s.indexOf(QLatin1Char('='));
                if (current && eq >= 0) {
                    entry.IsKey = true;
                    entry.Key = TrimBlanks(s.left(eq));
                    entry.Value = TrimBlanks(s.mid(eq + 1));
                }
            }
            (current ? current->Lines : FPreamble).append(entry);
        }
    }

    void ToStrings(TStrings& lines) const
    {
        lines.BeginUpdate();
        try {
            lines.Clear();
            for (const TLine& line : FPreamble)
                lines.Add(LineText(line));
            for (const TSection& section : FSections) {
                lines.Add(section.KeepHeader ? section.Header : QLatin1Char('[') + section.Name + QLatin1Char(']'));
                for (const TLine& line : section.Lines)
                    lines.Add(LineText(line));
            }
        } catch (...) {
            lines.EndUpdate();
            throw;
        }
        lines.EndUpdate();
    }

    // Missing file: empty. A file that exists but cannot be read raises.
    void Load(const QString& fileName)
    {
        Clear();
        if (fileName.isEmpty() || !QFile::exists(fileName))
            return;
        TStringList lines;
        lines.LoadFromFile(fileName);
        Parse(lines);
    }

    void Save(const QString& fileName) const
    {
        TStringList lines;
        ToStrings(lines);
        lines.SaveToFile(fileName);
    }

    const TSection* FindSection(const QString& name) const
    {
        for (const TSection& section : FSections)
            if (SameName(section.Name, name))
                return &section;
        return nullptr;
    }

    TSection* FindSection(const QString& name)
    {
        // Non-const access, so that a copy shared with another content detaches first.
        for (TSection& section : FSections)
            if (SameName(section.Name, name))
                return &section;
        return nullptr;
    }

    const TLine* FindKey(const QString& section, const QString& key) const
    {
        const TSection* s = FindSection(section);
        if (!s)
            return nullptr;
        for (const TLine& line : s->Lines)
            if (line.IsKey && SameName(line.Key, key))
                return &line;
        return nullptr;
    }

    QStringList SectionNames() const
    {
        QStringList names;
        for (const TSection& section : FSections)
            names.append(section.Name);
        return names;
    }

    QStringList KeyNames(const QString& section) const
    {
        QStringList names;
        if (const TSection* s = FindSection(section))
            for (const TLine& line : s->Lines)
                if (line.IsKey)
                    names.append(line.Key);
        return names;
    }

    void Write(const QString& section, const QString& key, const QString& value)
    {
        TSection* s = FindSection(section);
        if (!s) {
            // A blank line between the last section and the new one.
            QList<TLine>& last = FSections.isEmpty() ? FPreamble : FSections.last().Lines;
            if (!(FSections.isEmpty() && FPreamble.isEmpty()) && (last.isEmpty() || !IsBlankLine(last.last())))
                last.append(TLine{});
            FSections.append(TSection{section, QString(), false, {}});
            s = &FSections.last();
        }
        for (TLine& line : s->Lines)
            if (line.IsKey && SameName(line.Key, key)) {
                line.Value = value;
                line.KeepRaw = false;
                return;
            }
        // After the section's last non-blank line, so that separating blank lines stay.
        qsizetype at = s->Lines.size();
        while (at > 0 && IsBlankLine(s->Lines.at(at - 1)))
            --at;
        s->Lines.insert(at, TLine{key, value, QString(), true, false});
    }

    bool EraseSection(const QString& section)
    {
        const qsizetype removed = FSections.removeIf([&](const TSection& s) { return SameName(s.Name, section); });
        return removed > 0;
    }

    bool DeleteKey(const QString& section, const QString& key)
    {
        TSection* s = FindSection(section);
        if (!s)
            return false;
        const qsizetype removed =
            s->Lines.removeIf([&](const TLine& line) { return line.IsKey && SameName(line.Key, key); });
        return removed > 0;
    }

private:
    static QString TrimBlanks(const QString& s)
    {
        qsizetype b = 0;
        qsizetype e = s.size();
        while (b < e && s.at(b).unicode() <= 32)
            ++b;
        while (e > b && s.at(e - 1).unicode() <= 32)
            --e;
        return s.mid(b, e - b);
    }
    static bool SameName(const QString& a, const QString& b)
    {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
    static bool IsBlankLine(const TLine& line)
    {
        return !line.IsKey && TrimBlanks(line.Raw).isEmpty();
    }
    static QString LineText(const TLine& line)
    {
        if (!line.IsKey || line.KeepRaw)
            return line.Raw;
        return line.Key + QLatin1Char('=') + line.Value;
    }

    QList<TLine> FPreamble;   // lines before the first section
    QList<TSection> FSections;
};

namespace {

void FillStrings(TStrings& strings, const QStringList& items)
{
    strings.BeginUpdate();
    try {
        strings.Clear();
        for (const QString& item : items)
            strings.Add(item);
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

} // namespace

// ---------------------------------------------------------------------------------------
// TCustomIniFile

TCustomIniFile::TCustomIniFile(const QString& fileName) : FFileName(fileName) {}

TCustomIniFile::~TCustomIniFile() = default;

bool TCustomIniFile::SectionExists(const QString& section) const
{
    TStringList keys;
    ReadSection(section, keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& ident) const
{
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(ident) >= 0;
}

void TCustomIniFile::ReadSectionValues(const QString& section, TStrings& strings) const
{
    TStringList keys;
    ReadSection(section, keys);
    strings.BeginUpdate();
    try {
        strings.Clear();
        for (const QString& key : keys)
            strings.Add(key + QLatin1Char('=') + ReadString(section, key, QString()));
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

int TCustomIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    QString s = ReadString(section, ident, QString());
    if (s.size() > 2 && s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        s = QLatin1Char('$') + s.mid(2);
    return StrToIntDef(s, def);
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

int64_t TCustomIniFile::ReadInt64(const QString& section, const QString& ident, int64_t def) const
{
    QString s = ReadString(section, ident, QString());
    if (s.size() > 2 && s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        s = QLatin1Char('$') + s.mid(2);
    return StrToInt64Def(s, def);
}

void TCustomIniFile::WriteInt64(const QString& section, const QString& ident, int64_t value)
{
    WriteString(section, ident, QString::number(value));
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString& section, const QString& ident, double def) const
{
    double value = 0;
    const QString s = ReadString(section, ident, QString());
    return !s.isEmpty() && TryStrToFloat(s, value) ? value : def;
}

void TCustomIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const QString& section, const QString& ident, TDateTime def) const
{
    TDateTime value;
    const QString s = ReadString(section, ident, QString());
    return !s.isEmpty() && TryStrToDate(s, value) ? value : def;
}

void TCustomIniFile::WriteDate(const QString& section, const QString& ident, TDateTime value)
{
    WriteString(section, ident, DateToStr(value));
}

TDateTime TCustomIniFile::ReadTime(const QString& section, const QString& ident, TDateTime def) const
{
    TDateTime value;
    const QString s = ReadString(section, ident, QString());
    return !s.isEmpty() && TryStrToTime(s, value) ? value : def;
}

void TCustomIniFile::WriteTime(const QString& section, const QString& ident, TDateTime value)
{
    WriteString(section, ident, TimeToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(const QString& section, const QString& ident, TDateTime def) const
{
    TDateTime value;
    const QString s = ReadString(section, ident, QString());
    return !s.isEmpty() && TryStrToDateTime(s, value) ? value : def;
}

void TCustomIniFile::WriteDateTime(const QString& section, const QString& ident, TDateTime value)
{
    WriteString(section, ident, DateTimeToStr(value));
}

// ---------------------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const QString& fileName)
    : TCustomIniFile(fileName), FContent(std::make_unique<TIniContent>())
{
    FContent->Load(fileName);
}

TMemIniFile::~TMemIniFile() = default;

QString TMemIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const TIniContent::TLine* line = FContent->FindKey(section, ident);
    return line ? line->Value : def;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    FContent->Write(section, ident, value);
}

void TMemIniFile::ReadSection(const QString& section, TStrings& strings) const
{
    FillStrings(strings, FContent->KeyNames(section));
}

void TMemIniFile::ReadSections(TStrings& strings) const
{
    FillStrings(strings, FContent->SectionNames());
}

void TMemIniFile::EraseSection(const QString& section)
{
    FContent->EraseSection(section);
}

void TMemIniFile::DeleteKey(const QString& section, const QString& ident)
{
    FContent->DeleteKey(section, ident);
}

void TMemIniFile::UpdateFile()
{
    FContent->Save(FFileName);
}

void TMemIniFile::Clear()
{
    FContent->Clear();
}

void TMemIniFile::GetStrings(TStrings& strings) const
{
    FContent->ToStrings(strings);
}

void TMemIniFile::SetStrings(const TStrings& strings)
{
    FContent->Parse(strings);
}

void TMemIniFile::Rename(const QString& fileName, bool reload)
{
    FFileName = fileName;
    if (reload)
        FContent->Load(fileName);
}

// ---------------------------------------------------------------------------------------
// TIniFile

namespace {

// Identifies the file's present state: a rewrite through a temporary file changes the
// inode, an edit in place the size or the modification time.
QString FileStamp(const QString& fileName)
{
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return QStringLiteral("-");
    return QStringLiteral("%1/%2/%3.%4")
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec));
}

QString Unquoted(const QString& s)
{
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')))
        return s.mid(1, s.size() - 2);
    return s;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : TCustomIniFile(fileName) {}

TIniFile::~TIniFile() = default;

const TIniContent& TIniFile::Current() const
{
    const QString stamp = FileStamp(FFileName);
    if (!FContent || stamp != FStamp) {
        auto content = std::make_unique<TIniContent>();
        content->Load(FFileName);
        FContent = std::move(content);
        FStamp = stamp;
    }
    return *FContent;
}

template <typename Change>
void TIniFile::Modify(Change change)
{
    // The change is made on a copy that replaces the cache only once the file has it.
    auto content = std::make_unique<TIniContent>(Current());
    if (!change(*content))
        return;
    try {
        content->Save(FFileName);
    } catch (const EInOutError&) {
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FFileName));
    }
    FContent = std::move(content);
    FStamp = FileStamp(FFileName);
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    const TIniContent::TLine* line = Current().FindKey(section, ident);
    return line ? Unquoted(line->Value) : def;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    Modify([&](TIniContent& content) {
        content.Write(section, ident, value);
        return true;
    });
}

void TIniFile::ReadSection(const QString& section, TStrings& strings) const
{
    FillStrings(strings, Current().KeyNames(section));
}

void TIniFile::ReadSections(TStrings& strings) const
{
    FillStrings(strings, Current().SectionNames());
}

void TIniFile::EraseSection(const QString& section)
{
    Modify([&](TIniContent& content) { return content.EraseSection(section); });
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    Modify([&](TIniContent& content) { return content.DeleteKey(section, ident); });
}

void TIniFile::UpdateFile() {}
