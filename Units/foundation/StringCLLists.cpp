// Tokens, fields, comma-separated lists and the numbered texts of the suite.
#include "Units/foundation/StringCL.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"

#include <cstdlib>

TVariantValues::TVariantValues(const Variant& value) : IsArray(false), Values{value} {}

TVariantValues::TVariantValues(const QList<Variant>& values) : IsArray(true), Values(values) {}

TVariantValues::TVariantValues(const TVariantValues& o) = default;

TVariantValues::~TVariantValues() = default;

// --- Tokens and fields ----------------------------------------------------------------

QString TString::ResolveNextToken(QString& S, QChar Token)
{
    if (S.isEmpty())
        return QString();
    const int p = S.indexOf(Token);
    if (p < 0) {
        QString result = S;
        S.clear();
        return result;
    }
    QString result = S.left(p);
    S.remove(0, p + 1);
    return result;
}

QString TString::GetField(const QString& s, int FieldIndex, QChar Delimiter)
{
    if (FieldIndex <= 0)
        return QString();
    QString rest = s;
    QString field;
    for (int i = 0; i < FieldIndex; ++i) {
        const int p = rest.indexOf(Delimiter);
        if (p < 0) {
            field = rest;
            break;   // every further cut gives the same remaining text
        }
        field = rest.left(p);
        rest.remove(0, p + 1);
    }
    return Trim(field);
}

QStringList TString::Explode(const QString& AStr, QChar ASeparator)
{
    if (AStr.isEmpty())
        return QStringList();
    return AStr.split(ASeparator, Qt::KeepEmptyParts);
}

QString TString::Implode(const QStringList& AList, QChar ASeparator) { return AList.join(ASeparator); }

void TString::SplitIPAddress(QString& Host, QString& Port, const QString& Value)
{
    const int p = Value.indexOf(QLatin1Char(':'));
    if (p < 0) {
        Host = Value;
        Port.clear();
    } else {
        Host = Value.left(p);
        Port = Value.mid(p + 1);
    }
}

// --- Lists and comma-separated texts --------------------------------------------------

QString TString::ArrayToCSV(const QString& ASeparatorStr, const QString& ABeginStr, const QString& AEndStr,
                            const QStringList& AArray)
{
    QString result;
    for (const QString& element : AArray)
        result += ABeginStr + element + AEndStr + ASeparatorStr;
    result.chop(ASeparatorStr.length());
    return result;
}

QString TString::StringCSVToAnsiQuoted(const QString& AStrCSV, const QString& ADelimiter)
{
    if (AStrCSV.isEmpty())
        return QString();
    if (AStrCSV.contains(QChar(0)))
        throw EConvertError(QStringLiteral("A list of texts for a statement holds a character 0"));
    QStringList parts;
    QString part;
    for (const QChar c : AStrCSV) {
        if (ADelimiter.contains(c)) {
            parts << QuotedStr(Trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts << QuotedStr(Trim(part));
    return parts.join(QLatin1Char(','));
}

QString TString::VarArrayToCSV(const TVariantValues& AVariant)
{
    if (!AVariant.IsArray)
        return QString();
    QStringList texts;
    for (const Variant& v : AVariant.Values)
        texts << VarToStr(v);
    return texts.join(QLatin1Char(','));
}

QString TString::IntegerArrayToStr(const QList<int>& AArray)
{
    QStringList texts;
    for (const int n : AArray)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

QList<int> TString::StrToIntegerArray(const QString& AStr)
{
    QList<int> result;
    int pos = 0;
    while (pos < AStr.length()) {
        int comma = AStr.indexOf(QLatin1Char(','), pos);
        if (comma < 0)
            comma = AStr.length();
        result << StrToInt(Trim(AStr.mid(pos, comma - pos)));
        pos = comma + 1;
    }
    return result;
}

QString TString::ValidNumberCSV(const QString& Value, QChar Separator)
{
    QStringList kept;
    for (const QString& part : Value.split(Separator)) {
        int n = 0;
        if (TryStrToInt(part, n) && n >= 0)
            kept << part;
    }
    return kept.join(Separator);
}

int TString::PosCSV(const QString& SubStr, const QString& Str, int EmptyValue, const QString& Sep)
{
    if (Str.isEmpty())
        return EmptyValue;
    return Str.toUpper().indexOf((Sep + SubStr + Sep).toUpper()) + 1;
}

bool TString::IsElementInCommalist(const QString& AElement, const QString& ACommalist)
{
    TStringList list;
    list.SetCommaText(ACommalist);
    for (const QString& element : list) {
        if (AnsiSameText(element, AElement))
            return true;
    }
    return false;
}

bool TString::IndexOf(const QString& Value, const QStringList& Array)
{
    const QString upper = UpperCase(Value);
    for (const QString& text : Array) {
        if (UpperCase(text) == upper)
            return true;
    }
    return false;
}

bool TString::TextInString(const QStringList& Texts, const QString& AString)
{
    const QString upper = UpperCase(AString);
    for (const QString& text : Texts) {
        if (text.isEmpty() || !upper.contains(UpperCase(text)))
            return false;
    }
    return true;
}

namespace {

QStringList FramingTexts(const TVariantValues& values, int count)
{
    QStringList texts;
    if (!values.IsArray) {
        texts << VarToStr(values.Values.value(0));
        return texts;
    }
    for (int i = 0; i < count && i < values.Values.size(); ++i)
        texts << VarToStr(values.Values.at(i));
    return texts;
}

} // namespace

int TString::PosToken(const QString& SubStr, const QString& Str, int StartCount, int EndCount,
                      const TVariantValues& StartValues, const TVariantValues& EndValues, bool BreakAfterFirstMatch)
{
    const QStringList starts = FramingTexts(StartValues, StartCount);
    const QStringList ends = FramingTexts(EndValues, EndCount);
    int result = 0;
    for (const QString& start : starts) {
        for (const QString& end : ends) {
            const int p = Str.indexOf(start + SubStr + end) + 1;
            if (p == 0)
                continue;
            if (BreakAfterFirstMatch)
                return p;
            if (result == 0 || p < result)
                result = p;
        }
    }
    return result;
}

int TString::CountPos(const QString& SubStr, const QString& S)
{
    if (SubStr.isEmpty() || S.isEmpty())
        return 0;
    return (S.length() - QString(S).remove(SubStr).length()) / SubStr.length();
}

int TString::LastPos(const QString& SubStr, const QString& S)
{
    if (SubStr.isEmpty())
        return 0;
    return S.lastIndexOf(SubStr) + 1;
}

int TString::Array2Int(const QList<QChar>& A, int FromPos)
{
    if (A.size() < 2 || FromPos != A.size() - 2)
        return 0;
    const uint32_t low = A.at(FromPos).unicode();
    const uint32_t high = A.at(FromPos + 1).unicode();
    return static_cast<int>(low | (high << 16));
}

QString TString::Array2String(const QList<QChar>& A, int FromPos)
{
    if (A.isEmpty() || FromPos < 0 || FromPos >= A.size())
        return QString();
    QString result;
    for (int i = FromPos; i < A.size(); ++i)
        result += A.at(i);
    return result;
}

// --- Number and value texts -----------------------------------------------------------

QString TString::FormatNumber(int ANumber, int ADigits)
{
    const QString text = QString::number(ANumber);
    return text.rightJustified(ADigits, QLatin1Char('0'));
}

QString TString::FormatReferenceNumber(int ANumber) { return FormatNumber(ANumber, 6); }

QString TString::FormatGuestNumber(int ANumber) { return FormatNumber(ANumber, 3); }

QString TString::FormatCompleteNumber(int AReferenceNumber, int AGuestNumber, bool AFullLength, QChar AChar)
{
    QString result = FormatReferenceNumber(AReferenceNumber);
    if (AGuestNumber > 0)
        result += AChar + FormatGuestNumber(AGuestNumber);
    else if (AFullLength)
        result += QStringLiteral("    ");
    return result;
}

bool TString::UnformatCompleteNumber(const QString& ACompleteNumber, int& AReferenceNumber, int& AGuestNumber)
{
    AReferenceNumber = -1;
    AGuestNumber = 0;
    const int slash = ACompleteNumber.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        AReferenceNumber = StrToIntDef(ACompleteNumber, -1);
    } else {
        AReferenceNumber = StrToIntDef(Trim(ACompleteNumber.left(slash)), -1);
        AGuestNumber = StrToIntDef(Trim(ACompleteNumber.mid(slash + 1, 4)), -1);
    }
    return AReferenceNumber != -1 && AGuestNumber != -1;
}

QString TString::LeadingZeros(int NumDigit, int Value)
{
    const long long magnitude = std::llabs(static_cast<long long>(Value));
    QString text = QString::number(magnitude).rightJustified(NumDigit, QLatin1Char('0'));
    if (Value < 0)
        text.prepend(QLatin1Char('-'));
    if (text.length() > NumDigit)
        text = text.right(NumDigit);
    return text;
}

QString TString::LeadingZeros(int NumDigit, const QString& Value)
{
    QString text = Value.rightJustified(NumDigit, QLatin1Char(' '));
    if (text.length() > NumDigit)
        return text.right(NumDigit);
    return text.replace(QLatin1Char(' '), QLatin1Char('0'));
}

QString TString::LeftPadStr(const QString& AStr, QChar AChar, int ALength)
{
    if (AStr.length() < ALength)
        return AStr.rightJustified(ALength, AChar);
    return AStr.left(ALength);
}

QString TString::QXIntToStrNoZero(int i) { return i == 0 ? QString() : QString::number(i); }

QString TString::VarToStrDef(const Variant& AVariant, const QString& ADefaultValue)
{
    return ::VarToStrDef(AVariant, ADefaultValue);
}

QString TString::ModalResultToText(int LValue)
{
    switch (LValue) {
    case 1: return QStringLiteral("mrOK");
    case 2: return QStringLiteral("mrCancel");
    case 3: return QStringLiteral("mrAbort");
    case 4: return QStringLiteral("mrRetry");
    case 5: return QStringLiteral("mrIgnore");
    case 6: return QStringLiteral("mrYes");
    case 7: return QStringLiteral("mrNo");
    case 8: return QStringLiteral("mrAll");
    default: return QStringLiteral("mrNotDefined=") + QString::number(LValue);
    }
}
