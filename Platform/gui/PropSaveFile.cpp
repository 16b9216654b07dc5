#include "Platform/gui/PropSaveFile.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

const QString TPropSaveFile::ItemsCountKey = QStringLiteral("ItemsCount");
const QString TPropSaveFile::ItemKeyPrefix = QStringLiteral("Item");
const QString TPropSaveFile::TabMark = QStringLiteral("_#9_");

namespace {

const QString FontCharsetKey = QStringLiteral("FontCharset");
const QString FontColorKey = QStringLiteral("FontColor");
const QString FontNameKey = QStringLiteral("FontName");
const QString FontSizeKey = QStringLiteral("FontSize");
const QString FontStyleKey = QStringLiteral("FontStyle");

const char* const CodePage = "windows-1252";
// What the code page converter gives for a character it lacks.
constexpr char Substitute = '\x1A';

QString ItemKey(int AIndex)
{
    return TPropSaveFile::ItemKeyPrefix + QString::number(AIndex);
}

// "key=value" split at the first "="; a line without one is a key with an empty value.
void SplitLine(const QString& ALine, QString& AKey, QString& AValue)
{
    const int eq = int(ALine.indexOf(QLatin1Char('=')));
    if (eq < 0) {
        AKey = Trim(ALine);
        AValue.clear();
    } else {
        AKey = Trim(ALine.left(eq));
        AValue = Trim(ALine.mid(eq + 1));
    }
}

int FontStyleBits(const QFont& AFont)
{
    int bits = 0;
    if (AFont.bold())
        bits |= FontStyleBold;
    if (AFont.italic())
        bits |= FontStyleItalic;
    if (AFont.underline())
        bits |= FontStyleUnderline;
    if (AFont.strikeOut())
        bits |= FontStyleStrikeOut;
    return bits;
}

}   // namespace

QByteArray EncodeWindows1252(const QString& AText)
{
    QStringEncoder encoder(CodePage);
    QByteArray bytes = encoder.encode(AText);
    if (!encoder.hasError())
        return bytes;
    // Character by character, so that only the missing ones become "?".
    bytes.clear();
    for (const QChar ch : AText) {
        QStringEncoder one(CodePage);
        const QByteArray b = one.encode(QString(ch));
        bytes += (one.hasError() || b.size() != 1 || (b.at(0) == Substitute && ch.unicode() != 0x1A)) ? QByteArray("?") : b;
    }
    return bytes;
}

QString DecodeWindows1252(const QByteArray& ABytes)
{
    QStringDecoder decoder(CodePage);
    return decoder.decode(ABytes);
}

void TPropSaveFile::Clear()
{
    FSections.clear();
}

void TPropSaveFile::LoadFromBytes(const QByteArray& ABytes)
{
    FSections.clear();
    const QString text = DecodeWindows1252(ABytes);
    TSection* current = nullptr;
    for (const QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QString line = Trim(raw.toString());
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = Trim(line.mid(1, line.size() - 2));
            current = FindSection(name);
            if (!current)
                current = &AddSection(name);
            continue;
        }
        if (!current)
            continue;
        QString key, value;
        SplitLine(line, key, value);
        auto it = std::find_if(current->Values.begin(), current->Values.end(),
                               [&key](const TKeyValue& kv) { return SameText(kv.Key, key); });
        if (it != current->Values.end())
            it->Value = value;
        else
            current->Values.push_back({key, value});
    }
}

QByteArray TPropSaveFile::SaveToBytes() const
{
    QString text;
    const QString crlf = QStringLiteral("\r\n");
    for (const TSection& section : FSections) {
        text += QLatin1Char('[') + section.Name + QLatin1Char(']') + crlf;
        for (const TKeyValue& kv : section.Values)
            text += kv.Key + QLatin1Char('=') + kv.Value + crlf;
        text += crlf;
    }
    return EncodeWindows1252(text);
}

void TPropSaveFile::LoadFromFile(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.exists()) {
        Clear();
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    LoadFromBytes(bytes);
}

void TPropSaveFile::SaveToFile(const QString& AFileName) const
{
    QSaveFile file(AFileName);
    const QByteArray bytes = SaveToBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
}

const TPropSaveFile::TSection* TPropSaveFile::FindSection(const QString& ASection) const
{
    for (const TSection& section : FSections)
        if (SameText(section.Name, ASection))
            return &section;
    return nullptr;
}

TPropSaveFile::TSection* TPropSaveFile::FindSection(const QString& ASection)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(ASection));
}

TPropSaveFile::TSection& TPropSaveFile::AddSection(const QString& ASection)
{
    FSections.push_back({ASection, {}});
    return FSections.back();
}

const QString* TPropSaveFile::FindValue(const QString& ASection, const QString& AKey) const
{
    const TSection* section = FindSection(ASection);
    if (!section)
        return nullptr;
    for (const TKeyValue& kv : section->Values)
        if (SameText(kv.Key, AKey))
            return &kv.Value;
    return nullptr;
}

void TPropSaveFile::SetValue(const QString& ASection, const QString& AKey, const QString& AValue)
{
    if (FDisabled)
        return;
    TSection* section = FindSection(ASection);
    if (!section)
        section = &AddSection(ASection);
    for (TKeyValue& kv : section->Values)
        if (SameText(kv.Key, AKey)) {
            kv.Value = AValue;
            return;
        }
    section->Values.push_back({AKey, AValue});
}

bool TPropSaveFile::SectionExists(const QString& ASection) const
{
    return !FDisabled && FindSection(ASection) != nullptr;
}

bool TPropSaveFile::ValueExists(const QString& ASection, const QString& AKey) const
{
    return !FDisabled && FindValue(ASection, AKey) != nullptr;
}

QStringList TPropSaveFile::Sections() const
{
    QStringList result;
    if (!FDisabled)
        for (const TSection& section : FSections)
            result << section.Name;
    return result;
}

QStringList TPropSaveFile::Keys(const QString& ASection) const
{
    QStringList result;
    if (const TSection* section = FDisabled ? nullptr : FindSection(ASection))
        for (const TKeyValue& kv : section->Values)
            result << kv.Key;
    return result;
}

void TPropSaveFile::EraseSection(const QString& ASection)
{
    if (FDisabled)
        return;
    FSections.erase(std::remove_if(FSections.begin(), FSections.end(),
                                   [&ASection](const TSection& s) { return SameText(s.Name, ASection); }),
                    FSections.end());
}

void TPropSaveFile::DeleteKey(const QString& ASection, const QString& AKey)
{
    TSection* section = FDisabled ? nullptr : FindSection(ASection);
    if (!section)
        return;
    auto& values = section->Values;
    values.erase(std::remove_if(values.begin(), values.end(),
                                [&AKey](const TKeyValue& kv) { return SameText(kv.Key, AKey); }),
                 values.end());
}

QString TPropSaveFile::ReadString(const QString& ASection, const QString& AKey, const QString& ADefault) const
{
    const QString* value = FDisabled ? nullptr : FindValue(ASection, AKey);
    if (!value)
        return ADefault;
    return QString(*value).replace(TabMark, QStringLiteral("\t"));
}

void TPropSaveFile::WriteString(const QString& ASection, const QString& AKey, const QString& AValue)
{
    SetValue(ASection, AKey, QString(AValue).replace(QLatin1Char('\t'), TabMark));
}

int TPropSaveFile::ReadInteger(const QString& ASection, const QString& AKey, int ADefault) const
{
    const QString* value = FDisabled ? nullptr : FindValue(ASection, AKey);
    return value ? StrToIntDef(*value, ADefault) : ADefault;
}

void TPropSaveFile::WriteInteger(const QString& ASection, const QString& AKey, int AValue)
{
    SetValue(ASection, AKey, QString::number(AValue));
}

bool TPropSaveFile::ReadBool(const QString& ASection, const QString& AKey, bool ADefault) const
{
    const QString* value = FDisabled ? nullptr : FindValue(ASection, AKey);
    int number = 0;
    return value && TryStrToInt(*value, number) ? number != 0 : ADefault;
}

void TPropSaveFile::WriteBool(const QString& ASection, const QString& AKey, bool AValue)
{
    SetValue(ASection, AKey, AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

double TPropSaveFile::ReadFloat(const QString& ASection, const QString& AKey, double ADefault) const
{
    const QString* value = FDisabled ? nullptr : FindValue(ASection, AKey);
    return value ? StrToFloatDef(*value, ADefault) : ADefault;
}

void TPropSaveFile::WriteFloat(const QString& ASection, const QString& AKey, double AValue)
{
    SetValue(ASection, AKey, FloatToStr(AValue));
}

TDateTime TPropSaveFile::ReadDateTime(const QString& ASection, const QString& AKey, TDateTime ADefault) const
{
    const QString* value = FDisabled ? nullptr : FindValue(ASection, AKey);
    return value ? StrToDateTimeDef(*value, ADefault) : ADefault;
}

void TPropSaveFile::WriteDateTime(const QString& ASection, const QString& AKey, TDateTime AValue)
{
    SetValue(ASection, AKey, DateTimeToStr(AValue));
}

void TPropSaveFile::WriteVariant(const QString& ASection, const QString& AKey, const Variant& AValue)
{
    if (VarIsClear(AValue) || VarIsNull(AValue)) {
        DeleteKey(ASection, AKey);
        return;
    }
    const TVarType type = VarType(AValue) & varTypeMask;
    if (type == varBoolean)
        WriteBool(ASection, AKey, AValue.AsBoolean());
    else if (type == varDate)
        WriteDateTime(ASection, AKey, AValue.AsDateTime());
    else if (VarIsOrdinal(AValue))
        WriteString(ASection, AKey, QString::number(AValue.AsInt64()));
    else if (VarIsFloat(AValue) || type == varCurrency)
        WriteFloat(ASection, AKey, AValue.AsDouble());
    else
        WriteString(ASection, AKey, AValue.AsString());
}

void TPropSaveFile::WriteLines(const QString& ASection, const QStringList& ALines)
{
    WriteInteger(ASection, ItemsCountKey, int(ALines.size()));
    for (int i = 0; i < ALines.size(); ++i)
        WriteString(ASection, ItemKey(i), ALines.at(i));
}

bool TPropSaveFile::ReadLines(const QString& ASection, QStringList& ALines) const
{
    if (!ValueExists(ASection, ItemsCountKey))
        return false;
    const int count = ReadInteger(ASection, ItemsCountKey, 0);
    ALines.clear();
    for (int i = 0; i < count; ++i)
        ALines << ReadString(ASection, ItemKey(i), QString());
    return true;
}

void TPropSaveFile::WriteStrings(const QString& ASection, const TStrings& AStrings)
{
    QStringList lines;
    for (int i = 0; i < AStrings.Count(); ++i)
        lines << AStrings.Strings(i);
    WriteLines(ASection, lines);
}

void TPropSaveFile::ReadStrings(const QString& ASection, TStrings& AStrings) const
{
    QStringList lines;
    if (!ReadLines(ASection, lines))
        return;
    AStrings.BeginUpdate();
    AStrings.Clear();
    for (const QString& line : std::as_const(lines))
        AStrings.Add(line);
    AStrings.EndUpdate();
}

void TPropSaveFile::WriteFont(const QString& ASection, const QFont& AFont, TColor AColor, int ACharset)
{
    WriteInteger(ASection, FontCharsetKey, ACharset);
    WriteInteger(ASection, FontColorKey, AColor);
    WriteString(ASection, FontNameKey, AFont.family());
    WriteInteger(ASection, FontSizeKey, AFont.pointSize());
    WriteInteger(ASection, FontStyleKey, FontStyleBits(AFont));
}

void TPropSaveFile::ReadFont(const QString& ASection, QFont& AFont, TColor& AColor) const
{
    AColor = ReadInteger(ASection, FontColorKey, AColor);
    AFont.setFamily(ReadString(ASection, FontNameKey, AFont.family()));
    const int size = ReadInteger(ASection, FontSizeKey, AFont.pointSize());
    if (size > 0)
        AFont.setPointSize(size);
    const int style = ReadInteger(ASection, FontStyleKey, -1);
    if (style >= 0) {
        AFont.setBold(style & FontStyleBold);
        AFont.setItalic(style & FontStyleItalic);
        AFont.setUnderline(style & FontStyleUnderline);
        AFont.setStrikeOut(style & FontStyleStrikeOut);
    }
}

void TPropSaveFile::WriteStream(const QString& ASection, const QString& AKey, const QByteArray& ABytes)
{
    SetValue(ASection, AKey, QString::fromLatin1(ABytes.toBase64()));
}

bool TPropSaveFile::ReadStream(const QString& ASection, const QString& AKey, QByteArray& ABytes) const
{
    const QString* value = FDisabled ? nullptr : FindValue(ASection, AKey);
    if (!value)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(value->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    ABytes = *decoded;
    return true;
}

void TPropSaveFile::WriteSectionValues(const QString& ASection, const TStrings& ALines)
{
    for (int i = 0; i < ALines.Count(); ++i) {
        const QString line = ALines.Strings(i);
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0)
            SetValue(ASection, line, QString());
        else
            SetValue(ASection, line.left(eq), line.mid(eq + 1));
    }
}

void TPropSaveFile::ReadSectionValues(const QString& ASection, TStrings& ALines) const
{
    ALines.BeginUpdate();
    ALines.Clear();
    if (const TSection* section = FDisabled ? nullptr : FindSection(ASection))
        for (const TKeyValue& kv : section->Values)
            ALines.Add(kv.Key + QLatin1Char('=') + kv.Value);
    ALines.EndUpdate();
}

void TPropSaveFile::WriteTextFile(const QString& ASection, const QString& AFileName)
{
    TStringList lines;
    lines.LoadFromFile(AFileName);
    WriteStrings(ASection, lines);
}

bool TPropSaveFile::ReadTextFile(const QString& ASection, const QString& AFileName) const
{
    TStringList lines;
    QStringList stored;
    if (!ReadLines(ASection, stored))
        return false;
    for (const QString& line : std::as_const(stored))
        lines.Add(line);
    lines.SaveToFile(AFileName);
    return true;
}
