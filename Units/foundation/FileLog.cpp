#include "Units/foundation/FileLog.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"

#include <QObject>
#include <QRegularExpression>

#include <cstdio>

namespace {

const char* const LevelLabels[] = {"", "Info.: ", "Debug: ", "Warn.:", "Error: "};

const char* const ValueTypeLabels[] = {
    "Integer = ", "Boolean = ", "Char = ", "Extended = ", "String = ", "Pointer = ",
    "PChar = ", "TObject = ", "class = ", "WideChar = ", "PWideChar = ", "AnsiString = ",
    "Currency = ", "Variant = ", "interface = ", "WideString = ", "Int64 = ", "UniStr = "};

const char* const ValueTypeNames[] = {
    "vtInteger", "vtBoolean", "vtChar", "vtExtended", "vtString", "vtPointer",
    "vtPChar", "vtObject", "vtClass", "vtWideChar", "vtPWideChar", "vtAnsiString",
    "vtCurrency", "vtVariant", "vtInterface", "vtWideString", "vtInt64", "vtUnicodeString"};

const char* const BoolTexts[] = {"False", "True"};

constexpr int ValueTypeCount = 18;
constexpr int ShortStringLength = 255;

QString Nil(const QString& label) { return label + QStringLiteral(" ^(NIL)"); }

QString Snapshot(const QString& text)
{
    return TLogValue::SnapshotPrefix + text.left(ShortStringLength);
}

QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

} // namespace

// The names of a parameter entry: commas count as semicolons; a trailing separator adds
// no empty name, two in a row give one.
QStringList SplitParamNames(const QString& AParamNames)
{
    QString names = AParamNames;
    names.replace(QLatin1Char(','), QLatin1Char(';'));
    QStringList result;
    if (names.isEmpty())
        return result;
    result = names.split(QLatin1Char(';'));
    if (names.endsWith(QLatin1Char(';')))
        result.removeLast();
    return result;
}

QString LogEntryTypeLabel(TLogEntryType AEntryType)
{
    const int i = int(AEntryType);
    return i >= 0 && i < 5 ? QString::fromLatin1(LevelLabels[i]) : QString();
}

QString LogValueTypeLabel(int ATag)
{
    return ATag >= 0 && ATag < ValueTypeCount ? QString::fromLatin1(ValueTypeLabels[ATag]) : QString();
}

QString LogValueTypeName(int ATag)
{
    return ATag >= 0 && ATag < ValueTypeCount ? QString::fromLatin1(ValueTypeNames[ATag]) : QString();
}

// ---------------------------------------------------------------------------------------
// TLogValue

const QString TLogValue::SnapshotPrefix = QStringLiteral("$_H_");

TLogValue::TLogValue(const Variant& v) : FTag(uint8_t(TLogValueType::vtVariant)), FVariant(v.Deref()) {}

TLogValue::TLogValue(const void* v) : FTag(uint8_t(TLogValueType::vtString))
{
    const QString label = LogValueTypeLabel(int(TLogValueType::vtPointer));
    if (!v)
        FText = Snapshot(Nil(label));
    else
        FText = Snapshot(label + QStringLiteral(" ^(") + IntToHex(int64_t(reinterpret_cast<uintptr_t>(v)), 8) +
                         QLatin1Char(')'));
}

TLogValue::TLogValue(const TObject* v) : FTag(uint8_t(TLogValueType::vtString))
{
    const QString label = LogValueTypeLabel(int(TLogValueType::vtObject));
    if (!v) {
        FText = Snapshot(Nil(label));
        return;
    }
    try {
        QString text = label + v->ClassName();
        // The platform's string lists keep no spare room: their capacity is their count.
        if (auto list = dynamic_cast<const TStrings*>(v))
            text += QStringLiteral(" (capacity=%1, count=%1)").arg(list->Count());
        FText = Snapshot(text);
    } catch (...) {
        FText = Snapshot(label + QStringLiteral(" !_DANGLING_POINTER_!"));
    }
}

TLogValue::TLogValue(const QObject* v) : FTag(uint8_t(TLogValueType::vtString))
{
    const QString label = LogValueTypeLabel(int(TLogValueType::vtObject));
    if (!v) {
        FText = Snapshot(Nil(label));
        return;
    }
    try {
        QString text = label + QString::fromLatin1(v->metaObject()->className());
        text += QStringLiteral(" (") + v->objectName() + QLatin1Char(')');
        // Edits and buttons show their text; read through the meta-object, as this unit
        // sits below the widgets.
        if (v->inherits("QLineEdit") || v->inherits("QAbstractButton"))
            text += QStringLiteral(" (") + Quoted(v->property("text").toString()) + QLatin1Char(')');
        FText = Snapshot(text);
    } catch (...) {
        FText = Snapshot(label + QStringLiteral(" !_DANGLING_POINTER_!"));
    }
}

TLogValue TLogValue::ShortString(const QString& v)
{
    TLogValue r;
    r.FTag = uint8_t(TLogValueType::vtString);
    r.FText = v.left(ShortStringLength);
    return r;
}

TLogValue TLogValue::PChar(const QString& v)
{
    TLogValue r;
    r.FTag = uint8_t(TLogValueType::vtPChar);
    r.FText = v;
    return r;
}

TLogValue TLogValue::PWideChar(const QString& v)
{
    TLogValue r;
    r.FTag = uint8_t(TLogValueType::vtPWideChar);
    r.FText = v;
    return r;
}

TLogValue TLogValue::AnsiString(const QString& v)
{
    TLogValue r;
    r.FTag = uint8_t(TLogValueType::vtAnsiString);
    r.FText = v;
    return r;
}

TLogValue TLogValue::WideString(const QString& v)
{
    TLogValue r;
    r.FTag = uint8_t(TLogValueType::vtWideString);
    r.FText = v;
    return r;
}

TLogValue TLogValue::Class(const std::type_info& type) { return Class(ClassNameOf(type)); }

TLogValue TLogValue::Class(const QString& className)
{
    TLogValue r;
    r.FTag = uint8_t(TLogValueType::vtClass);
    r.FText = className;
    return r;
}

TLogValue TLogValue::Interface(std::shared_ptr<const void> reference)
{
    TLogValue r;
    r.FTag = uint8_t(TLogValueType::vtInterface);
    r.FInterface = std::move(reference);
    return r;
}

bool TLogValue::IsSnapshot() const
{
    return FTag == uint8_t(TLogValueType::vtString) && FText.startsWith(SnapshotPrefix);
}

bool TLogValue::IsNullVariant() const
{
    return FTag == uint8_t(TLogValueType::vtVariant) && FVariant.IsNull();
}

bool TLogValue::IsTextKind() const
{
    switch (TLogValueType(FTag)) {
    case TLogValueType::vtString:
    case TLogValueType::vtPChar:
    case TLogValueType::vtWideChar:
    case TLogValueType::vtPWideChar:
    case TLogValueType::vtAnsiString:
    case TLogValueType::vtWideString:
    case TLogValueType::vtUnicodeString:
        return true;
    default:
        return false;
    }
}

QString TLogValue::ValueText() const
{
    if (FTag >= ValueTypeCount)
        return QStringLiteral("[#HLvrType(%1)]").arg(FTag);
    switch (TLogValueType(FTag)) {
    case TLogValueType::vtInteger:
    case TLogValueType::vtInt64:
        return QString::number(FInt);
    case TLogValueType::vtBoolean:
        return QString::fromLatin1(BoolTexts[FInt ? 1 : 0]);
    case TLogValueType::vtExtended:
        return FloatToStr(FDouble);
    case TLogValueType::vtCurrency:
        return CurrToStr(Currency::FromRaw(FInt));
    case TLogValueType::vtVariant:
        return FVariant.IsNull() ? QStringLiteral("NULL") : FVariant.AsString();
    case TLogValueType::vtInterface:
        return QStringLiteral("(Interfaced object)");
    case TLogValueType::vtString:
        if (IsSnapshot())
            return FText.mid(SnapshotPrefix.size());
        return Quoted(FText);
    case TLogValueType::vtAnsiString:
    case TLogValueType::vtWideString:
    case TLogValueType::vtUnicodeString:
        return Quoted(FText);
    default:   // vtChar, vtWideChar, vtPChar, vtPWideChar, vtClass
        return FText;
    }
}

// ---------------------------------------------------------------------------------------
// Entries

void TLogMessage::Clear()
{
    EntryType = TLogEntryType::letNone;
    UserNumber = 0;
    GUID.clear();
    MethodName.clear();
}

TStringListLog::TStringListLog() : StringList(std::make_unique<TStringList>()) {}
TStringListLog::~TStringListLog() = default;

void TParameterList::Clear()
{
    TLogMessage::Clear();
    Text.clear();
    Style = TParamPrintStyle::ppsBasic;
    ParamNameArray.clear();
    ConstArray.clear();
}

namespace {

// A value as the inline styles show it: no label; a non-text value is cut behind its
// first blank; a snapshot loses its label too.
QString InlineValue(const TLogValue& value)
{
    QString text;
    try {
        text = value.ValueText();
    } catch (...) {
        return QStringLiteral("[#HLvrValue(%1)]").arg(LogValueTypeName(value.Tag()));
    }
    if (value.IsSnapshot()) {
        const int eq = text.indexOf(QStringLiteral(" = "));
        return eq >= 0 ? text.mid(eq + 3).trimmed() : text;
    }
    if (value.IsTextKind() || value.IsNullVariant())
        return text;
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank >= 0 ? text.left(blank + 1) : text;
}

QString ExtendedLine(const QString& name, const TLogValue& value)
{
    QString text;
    try {
        text = value.ValueText();
    } catch (const std::exception&) {
        text = QStringLiteral("[#HLvrValue(%1)]").arg(LogValueTypeName(value.Tag()));
    }
    QString line = QLatin1Char(' ') + name + QStringLiteral(": ");
    if (value.IsSnapshot() || value.IsNullVariant())
        return line + text;
    return line + LogValueTypeLabel(value.Tag()) + text;
}

} // namespace

std::unique_ptr<TStringList> TParameterList::ParseConstArray()
{
    auto result = std::make_unique<TStringList>();
    struct TRelease {
        TConstArray& Values;
        ~TRelease() { Values.clear(); }
    } release{ConstArray};

    if (Style == TParamPrintStyle::ppsExtended) {
        try {
            for (int i = 0; i < ConstArray.size(); ++i)
                result->Add(ExtendedLine(ParamNameArray.value(i), ConstArray[i]));
        } catch (const std::exception& e) {
            throw Exception(ClassName() + QStringLiteral(".Execute.ParseConstArray.ConstArrayToTSList: Error!\r\n") +
                            QString::fromUtf8(e.what()));
        }
        return result;
    }

    try {
        QString line = Style == TParamPrintStyle::ppsBasic2 ? QStringLiteral(" (") : QStringLiteral("(");
        for (int i = 0; i < ConstArray.size(); ++i) {
            if (Style == TParamPrintStyle::ppsBasic2)
                line += ParamNameArray.value(i) + QLatin1Char('=');
            line += InlineValue(ConstArray[i]) + QStringLiteral("; ");
        }
        line.chop(2);
        line += QStringLiteral(");");
        result->Add(line);
    } catch (...) {
        result->Clear();
        result->Add(QStringLiteral("[#HLvrConvert]"));
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// TAbstractLogBase, TLogBase

void TAbstractLogBase::AddSeparator(QChar AChar, int ALength)
{
    Add(TLogEntryType::letNone, QString(qMax(0, ALength), AChar));
}

void TLogBase::MethodEnter(const QString& AMethodName)
{
    std::lock_guard lock(FMethodStackLock);
    QString& stack = FMethodStack[std::this_thread::get_id()];
    if (!stack.isEmpty())
        stack += QLatin1Char(';');
    stack += Quoted(AMethodName);
}

void TLogBase::MethodExit()
{
    std::lock_guard lock(FMethodStackLock);
    auto it = FMethodStack.find(std::this_thread::get_id());
    if (it == FMethodStack.end())
        return;
    const int last = it->second.lastIndexOf(QLatin1Char(';'));
    if (last < 0)
        FMethodStack.erase(it);
    else
        it->second.truncate(last);
}

QString TLogBase::MethodStack() const
{
    std::lock_guard lock(FMethodStackLock);
    auto it = FMethodStack.find(std::this_thread::get_id());
    return it == FMethodStack.end() ? QString() : it->second;
}

QString TLogBase::MethodCurrent() const
{
    const QString stack = MethodStack();
    QString name = stack.mid(stack.lastIndexOf(QLatin1Char(';')) + 1);
    name.remove(QLatin1Char('"'));
    return name.isEmpty() ? QStringLiteral("N/A") : name;
}

QString TLogBase::ExchangeMethodStack(const QString& AStack)
{
    std::lock_guard lock(FMethodStackLock);
    QString& stack = FMethodStack[std::this_thread::get_id()];
    QString previous = stack;
    stack = AStack;
    if (stack.isEmpty())
        FMethodStack.erase(std::this_thread::get_id());
    return previous;
}

void TLogBase::ReportInternalError(const QString& AWhere, const QString& AMessage) const
{
    std::fprintf(stderr, "%s\n", qPrintable(ClassName() + QLatin1Char('.') + AWhere + QStringLiteral(": ") + AMessage));
}

namespace {

// Enters a method for the life of the guard, so the stack is the same after a failure.
class TMethodScope {
public:
    TMethodScope(TLogBase& log, const QString& name) : FLog(log) { FLog.MethodEnter(name); }
    ~TMethodScope() { FLog.MethodExit(); }

private:
    TLogBase& FLog;
};

} // namespace

void TLogBase::Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString)
{
    TMethodScope scope(*this, AMethodName);
    Add(AEntryType, AString);
}

void TLogBase::Add(TLogEntryType AEntryType, const QString& AString)
{
    try {
        TStringList lines;
        lines.SetText(AString);
        Add(AEntryType, lines);
    } catch (const std::exception& e) {
        ReportInternalError(QStringLiteral("Add"), QString::fromUtf8(e.what()));
    }
}

void TLogBase::Add(TLogEntryType AEntryType, const TStrings& AStringList)
{
    try {
        auto entry = std::make_unique<TStringListLog>();
        entry->EntryType = AEntryType;
        entry->StringList->AddStrings(AStringList);
        PostEntry(AEntryType, lmkStringList, std::move(entry));
    } catch (const std::exception& e) {
        ReportInternalError(QStringLiteral("Add"), QString::fromUtf8(e.what()));
    }
}

void TLogBase::Add(TLogEntryType AEntryType, const QString& AMethodName, const TStrings& AStringList)
{
    TMethodScope scope(*this, AMethodName);
    Add(AEntryType, AStringList);
}

void TLogBase::Add(TLogEntryType AEntryType, const QString& AString, const QString& AParamNames,
                   const TConstArray& AConstArray, TParamPrintStyle AStyle)
{
    try {
        auto entry = std::make_unique<TParameterList>();
        entry->EntryType = AEntryType;
        entry->Text = AString;
        entry->Style = AStyle;
        entry->ParamNameArray = SplitParamNames(AParamNames);
        entry->ConstArray = AConstArray;
        if (entry->ParamNameArray.size() != entry->ConstArray.size()) {
            // The entry is dropped; the mismatch is a programming error worth a word.
            std::fprintf(stderr, "%s\n",
                         qPrintable(ClassName() + QStringLiteral(".Add: Number of elements mismatch in ") +
                                    MethodCurrent() + QLatin1Char('.') + AString + QStringLiteral("! (Names=") +
                                    QString::number(entry->ParamNameArray.size()) + QStringLiteral(",Params=") +
                                    QString::number(entry->ConstArray.size()) + QLatin1Char(')')));
            return;
        }
        PostEntry(AEntryType, lmkParameterList, std::move(entry));
    } catch (const std::exception& e) {
        ReportInternalError(QStringLiteral("Add"), QString::fromUtf8(e.what()));
    }
}

void TLogBase::Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString,
                   const QString& AParamNames, const TConstArray& AConstArray, TParamPrintStyle AStyle)
{
    TMethodScope scope(*this, AMethodName);
    Add(AEntryType, AString, AParamNames, AConstArray, AStyle);
}

void TLogBase::AddMethodStack(TLogEntryType AEntryType)
{
    Add(AEntryType, QStringLiteral("MethodStack: ") + MethodStack());
}

void TLogBase::AddMethodStack(TLogEntryType AEntryType, const QString& AMethodName)
{
    TMethodScope scope(*this, AMethodName);
    AddMethodStack(AEntryType);
}

// ---------------------------------------------------------------------------------------
// TParser

QString TParser::ParsePre(const QString& AString)
{
    QString s = AString;
    if (s.contains(QStringLiteral("{hms+}")) || s.contains(QStringLiteral("{now+}"))) {
        const TDateTime now = Now();
        s.replace(QStringLiteral("{hms+}"), FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), now));
        s.replace(QStringLiteral("{now+}"), FormatDateTime(QStringLiteral("yyyymmdd hh:nn:ss.zzz"), now));
    }
    return s;
}

QString TParser::ParsePost(TLogEntryType AEntryType, const QString& AString, const QString& AMethodName,
                           int32_t AUserNumber, const QString& AGuid)
{
    QString s = AString;
    s.replace(QStringLiteral("{type:}"), LogEntryTypeLabel(AEntryType));
    s.replace(QStringLiteral("{mn}"), AMethodName);
    s.replace(QStringLiteral("{mn:}"), AMethodName.isEmpty() ? QString() : AMethodName + QStringLiteral(": "));
    s.replace(QStringLiteral("{user}"), QString::number(AUserNumber));
    s.replace(QStringLiteral("{user:}"), QString::number(AUserNumber) + QStringLiteral(": "));
    s.replace(QStringLiteral("{session:}"), AGuid + QStringLiteral(": "));
    return s;
}

QString LogLineTemplate(const TFileNameFormat& AFileFormat)
{
    QString t = AFileFormat.Contains(TFileNameSetting::fnsDate) ? QStringLiteral("{hms+} :") : QStringLiteral("{now+} :");
    t += QStringLiteral("{session:}");
    if (!AFileFormat.Contains(TFileNameSetting::fnsPerUser))
        t += QStringLiteral("{user:}");
    t += QStringLiteral("{type:}{mn:}");
    return t;
}
