// Character filters, trimming, person names and the LIKE criteria of the search fields.
#include "Units/foundation/StringCL.h"

#include "Platform/rtl/SysUtils.h"

#include <QSet>

#include <algorithm>

TSysCharSet::TSysCharSet(const QString& chars)
{
    for (const QChar c : chars) {
        if (c.unicode() < 256)
            FBits.set(c.unicode());
    }
}

TSysCharSet TSysCharSet::Range(QChar first, QChar last)
{
    TSysCharSet result;
    for (unsigned c = first.unicode(); c <= last.unicode() && c < 256; ++c)
        result.FBits.set(c);
    return result;
}

TSysCharSet TSysCharSet::operator+(const TSysCharSet& o) const
{
    TSysCharSet result;
    result.FBits = FBits | o.FBits;
    return result;
}

namespace {

const TSysCharSet& FileNameReplaced()
{
    static const TSysCharSet set(QStringLiteral(" \"*,/:<>?\\|"));
    return set;
}

const TSysCharSet& ComponentNameReplaced()
{
    static const TSysCharSet set(QStringLiteral(" \"$*,-./:<>?@\\{|}"));
    return set;
}

const TSysCharSet& FileNameForbidden()
{
    static const TSysCharSet set(QStringLiteral("\"*/:<>?\\|"));
    return set;
}

const TSysCharSet& Digits()
{
    static const TSysCharSet set = TSysCharSet::Range(QLatin1Char('0'), QLatin1Char('9'));
    return set;
}

const TSysCharSet& QualifyKept()
{
    static const TSysCharSet set = TSysCharSet(QStringLiteral("*+-/") + QString::fromUtf8("ÅÆÖØåæöø"))
                                   + TSysCharSet::Range(QLatin1Char('0'), QLatin1Char('9'))
                                   + TSysCharSet::Range(QLatin1Char('A'), QLatin1Char('Z'))
                                   + TSysCharSet::Range(QLatin1Char('a'), QLatin1Char('z'));
    return set;
}

QString ReplaceMembers(const QString& value, const TSysCharSet& set, const QString& replacement)
{
    QString result;
    result.reserve(value.length());
    for (const QChar c : value) {
        if (set.Contains(c))
            result += replacement;
        else
            result += c;
    }
    return result;
}

} // namespace

// --- Filters and character tests ------------------------------------------------------

QString TString::StripBrackets(const QString& AString)
{
    return QString(AString).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

QString TString::StripQuotationMarks(const QString& AString) { return QString(AString).remove(QLatin1Char('"')); }

QString TString::StripInvalidSQLChars(const QString& Value)
{
    return QString(Value).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
}

QString TString::StripInvalidFileChars(const QString& Value, const QString& AReplaceChar)
{
    return ReplaceMembers(Value, FileNameReplaced(), AReplaceChar);
}

QString TString::StripInvalidComponentNameChars(const QString& Value, const QString& AReplaceChar)
{
    return ReplaceMembers(Value, ComponentNameReplaced(), AReplaceChar);
}

QString TString::StripInvalidChars(const QString& AString, const QString& AValidChars, const QString& AReplaceChar)
{
    QString result = AString;
    for (int i = result.length() - 1; i >= 0; --i) {
        if (AValidChars.contains(result.at(i)))
            continue;
        if (AReplaceChar.isEmpty())
            result.remove(i, 1);
        else
            result[i] = AReplaceChar.at(0);
    }
    return result;
}

QString TString::StripInvalidChars(const QString& AString, const QString& AValidChars, bool AOnlyLeading,
                                   QChar ALeadingChar, const QString& AReplaceChar)
{
    if (!AOnlyLeading)
        return StripInvalidChars(AString, AValidChars, AReplaceChar);
    int i = 0;
    while (i < AString.length() && AString.at(i) == ALeadingChar)
        ++i;
    if (i >= AString.length())
        return QString();
    QString result(AString.at(i));
    for (++i; i < AString.length(); ++i) {
        const QChar c = AString.at(i);
        if (AValidChars.contains(c))
            result += c;
        else
            result += AReplaceChar;
    }
    return result;
}

bool TString::ValidFileName(const QString& AFileName) { return !CharInString(FileNameForbidden(), AFileName); }

QString TString::FastKeepChars(const QString& AText, const TSysCharSet& AChars)
{
    QString result;
    result.reserve(AText.length());
    for (const QChar c : AText) {
        if (AChars.Contains(c))
            result += c;
    }
    return result;
}

QString TString::ExtractNumbers(const QString& AStr) { return FastKeepChars(AStr, Digits()); }

QString TString::QualifyString(const QString& AStr) { return FastKeepChars(AStr, QualifyKept()); }

bool TString::ValidateString(const QString& AStr, const TSysCharSet& AValidChars)
{
    for (const QChar c : AStr) {
        if (!AValidChars.Contains(c))
            return false;
    }
    return true;
}

bool TString::CharInString(const TSysCharSet& ACharSet, const QString& AStr)
{
    for (const QChar c : AStr) {
        if (ACharSet.Contains(c))
            return true;
    }
    return false;
}

bool TString::IsNumeric(const QString& AStr) { return ExtractNumbers(AStr) == AStr; }

int TString::CharacterCount(QChar ACharValue, const QString& AString) { return int(AString.count(ACharValue)); }

bool TString::Unique(const QString& AString)
{
    QSet<QChar> seen;
    for (const QChar c : AString) {
        if (seen.contains(c))
            return false;
        seen.insert(c);
    }
    return true;
}

bool TString::AnyWildCard(const QString& AStr)
{
    static const TSysCharSet wildcards(QStringLiteral("%*?\\_"));
    return CharInString(wildcards, AStr);
}

void TString::NumKeyCommaOnly(QChar& Key)
{
    const bool keep = Key == QChar(8) || Key == QLatin1Char(',') || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9'));
    if (!keep)
        Key = QChar(0);
}

// --- Trimming and reshaping -----------------------------------------------------------

QString TString::TrimChar(const QString& S, QChar C) { return TrimCharRight(TrimCharLeft(S, C), C); }

QString TString::TrimCharLeft(const QString& S, QChar C)
{
    int i = 0;
    while (i < S.length() && S.at(i) == C)
        ++i;
    return S.mid(i);
}

QString TString::TrimCharRight(const QString& S, QChar C)
{
    int n = S.length();
    while (n > 0 && S.at(n - 1) == C)
        --n;
    return S.left(n);
}

QString TString::RightTrimChars(const QString& S, const QString& Chars)
{
    int n = S.length();
    while (n > 0 && Chars.contains(S.at(n - 1)))
        --n;
    return S.left(n);
}

QString TString::TrimTrailingLineFeed(const QString& AString)
{
    if (AString.endsWith(QStringLiteral("\r\n")))
        return AString.left(AString.length() - 2);
    return AString;
}

QString TString::RightSubString(const QString& S, int Index)
{
    if (Index <= 0)
        return QString();
    return S.right(Index);
}

int TString::StringArrayElementMaxLength(const QStringList& AStringArray)
{
    int result = 0;
    for (const QString& s : AStringArray)
        result = std::max(result, int(s.length()));
    return result;
}

QString TString::RemoveCountryCodeFromPhoneMask(const QString& APhoneMask)
{
    const int p = APhoneMask.indexOf(QLatin1Char('_'));
    return p < 0 ? APhoneMask : APhoneMask.mid(p + 1);
}

QString TString::RemoveAmpersand(const QString& AValue)
{
    if (AValue.contains(QStringLiteral("&&")) || !AValue.contains(QLatin1Char('&')))
        return AValue;
    return QString(AValue).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString TString::Space(bool Condition) { return Condition ? QStringLiteral(" ") : QString(); }

QString TString::StrToStringGrid(const QString& S)
{
    if (S == QLatin1String("0"))
        return QString();
    if (S == QLatin1String("-1"))
        return QStringLiteral("1");
    return S;
}

QString TString::Empty(const QString& AStr)
{
    const QString trimmed = Trim(AStr);
    return trimmed.isEmpty() ? QStringLiteral("(Empty)") : trimmed;
}

QString TString::ExcludeRedundantPath(const QString& AFileName, int Depth)
{
    QString reversed(AFileName);
    std::reverse(reversed.begin(), reversed.end());
    int p = reversed.indexOf(QLatin1Char('\\'));
    if (p < 0)
        return AFileName;
    QString result = reversed.left(p + 1);
    QString rest = reversed.mid(p + 1);
    for (int i = 0; i < Depth; ++i) {
        p = rest.indexOf(QLatin1Char('\\'));
        if (p < 0)
            break;
        result += rest.left(p + 1);
        rest = rest.mid(p + 1);
    }
    std::reverse(result.begin(), result.end());
    return result;
}

int TString::CompareStr(QString& Str, const QString& AStr, const TCompareOptionSet& CompareOptionSet)
{
    QString compared = AStr;
    if (CompareOptionSet.Contains(TCompareOption::coCaseInsensitive)) {
        Str = Str.toUpper();
        compared = AStr.toUpper();
    }
    int result = AnsiCompareStr(Str, compared);
    if (result != 0 && CompareOptionSet.Contains(TCompareOption::coByChar) && !Str.isEmpty() && !compared.isEmpty()) {
        QString collected;
        for (const QChar c : Str) {
            if (compared.contains(c))
                collected += c;
        }
        if (collected != Str) {
            result = int(Str.length() - collected.length());
            if (CompareOptionSet.Contains(TCompareOption::coRemoveInvalidChars))
                Str = collected;
        } else {
            result = 0;
        }
    }
    return result;
}

// --- Names and search criteria --------------------------------------------------------

QString TString::FormatFullName(const QString& AFormat, const QString& AFirstName, const QString& ALastName,
                                const QString& AMiddleName)
{
    struct Placeholder {
        QChar Letter;
        QString Name;
    };
    QString format = UpperCase(AFormat);
    QList<Placeholder> found;
    for (const QChar c : format) {
        if (found.size() == 3)
            break;
        if (c == QLatin1Char('F'))
            found << Placeholder{c, AFirstName};
        else if (c == QLatin1Char('L'))
            found << Placeholder{c, ALastName};
        else if (c == QLatin1Char('M'))
            found << Placeholder{c, AMiddleName};
    }

    if (found.isEmpty()) {
        if (!AFirstName.isEmpty() && !AMiddleName.isEmpty() && !ALastName.isEmpty())
            return Trim(AFirstName + QLatin1Char(' ') + AMiddleName + QLatin1Char(' ') + ALastName);
        if (!AFirstName.isEmpty())
            return Trim(AFirstName + QLatin1Char(' ') + ALastName);
        return Trim(ALastName);
    }

    // Literal texts are found by the first occurrence of each placeholder letter.
    const auto at = [&format](QChar letter) { return int(format.indexOf(letter)); };
    const QString prefix = format.left(at(found.first().Letter));
    const QString suffix = format.mid(at(found.last().Letter) + 1);
    QString result = prefix;
    for (int i = 0; i < found.size(); ++i) {
        if (found.at(i).Name.isEmpty())
            continue;
        if (i > 0) {
            const int from = at(found.at(i - 1).Letter) + 1;
            const int to = at(found.at(i).Letter);
            if (to > from)
                result += format.mid(from, to - from);
        }
        result += found.at(i).Name;
    }
    return Trim(result + suffix);
}

QString TString::UpcaseFirstChar(const QString& AString)
{
    const QString lower = AString.toLower();
    if (lower.isEmpty())
        return QString();
    QString result(lower.at(0).toUpper());
    QString word = result;
    for (int i = 1; i < lower.length(); ++i) {
        const QChar before = lower.at(i - 1);
        const QChar c = lower.at(i);
        if (before == QLatin1Char(' ') || before == QLatin1Char('\'') || before == QLatin1Char('-')
            || word == QLatin1String("Mc")) {
            result += c.toUpper();
            word.clear();
        } else {
            result += c;
            word += c;
        }
    }
    return result;
}

QString TString::EscapeString(const QString& AStr, bool AOnlyApostrophe)
{
    static const QString bracketed = QStringLiteral("%-[]_");
    QString result;
    result.reserve(AStr.length() + 8);
    for (const QChar c : AStr) {
        if (c == QLatin1Char('\''))
            result += QStringLiteral("''");
        else if (!AOnlyApostrophe && bracketed.contains(c))
            result += QLatin1Char('[') + c + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

QString TString::FormatCriteria(const QString& AFieldName, const QString& AValue, bool AReplaceSpaces)
{
    QString field = AFieldName;
    QString value = AValue;
    if (AReplaceSpaces) {
        field = QStringLiteral("REPLACE(") + AFieldName + QStringLiteral(", ' ', '')");
        value.remove(QLatin1Char(' '));
    }
    value = Trim(value);
    value.replace(QLatin1Char('*'), QLatin1Char('%'));
    value.replace(QLatin1Char('?'), QLatin1Char('_'));
    // The user's own wildcards stay active; only the apostrophe could end the literal.
    QString result = field + QStringLiteral(" LIKE '") + EscapeString(value, true);
    static const TSysCharSet patternChars(QStringLiteral("%[]_"));
    if (CharInString(patternChars, result))
        return result + QLatin1Char('\'');
    return result + QStringLiteral("%'");
}

QString TString::ConcatWithWildcard(const QString& Target, const QString& Source, const QString& Wildcard)
{
    return Target.isEmpty() ? Source : Target + Wildcard + Source;
}
