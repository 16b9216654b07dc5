#include "Platform/rtl/SysUtils.h"

#include <QCollator>

namespace {

bool IsTrimmed(QChar c)
{
    return c.unicode() <= 32;
}

char16_t AsciiUpper(char16_t c)
{
    return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
}

char16_t AsciiLower(char16_t c)
{
    return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// The user's locale; under the bare C locale (no locale set up at all) the platform
// still sorts by language rules, so English rules stand in for it.
QCollator MakeCollator(Qt::CaseSensitivity cs)
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator c(locale);
    c.setCaseSensitivity(cs);
    return c;
}

// Collators are not safe to share between threads; each thread keeps its own pair.
const QCollator& Collator(bool caseSensitive)
{
    thread_local const QCollator sensitive = MakeCollator(Qt::CaseSensitive);
    thread_local const QCollator insensitive = MakeCollator(Qt::CaseInsensitive);
    return caseSensitive ? sensitive : insensitive;
}

}   // namespace

QString Trim(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && IsTrimmed(s[first]))
        ++first;
    while (last > first && IsTrimmed(s[last - 1]))
        --last;
    return s.mid(first, last - first);
}

QString TrimLeft(const QString& s)
{
    qsizetype first = 0;
    while (first < s.size() && IsTrimmed(s[first]))
        ++first;
    return s.mid(first);
}

QString TrimRight(const QString& s)
{
    qsizetype last = s.size();
    while (last > 0 && IsTrimmed(s[last - 1]))
        --last;
    return s.left(last);
}

QString UpperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = QChar(AsciiUpper(c.unicode()));
    return r;
}

QString LowerCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = QChar(AsciiLower(c.unicode()));
    return r;
}

// The difference of the first differing characters after ASCII upper-casing, else of
// the lengths; callers look at the sign only.
int CompareText(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ca = AsciiUpper(a[i].unicode());
        const int cb = AsciiUpper(b[i].unicode());
        if (ca != cb)
            return ca - cb;
    }
    return int(a.size() - b.size());
}

bool SameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int AnsiCompareText(const QString& a, const QString& b)
{
    return Sign(Collator(false).compare(a, b));
}

bool AnsiSameText(const QString& a, const QString& b)
{
    return AnsiCompareText(a, b) == 0;
}

int AnsiCompareStr(const QString& a, const QString& b)
{
    return Sign(Collator(true).compare(a, b));
}

QString QuotedName(const QString& AName)
{
    QString name = AName;
    return u'[' + name.replace(u']', QStringLiteral("]]")) + u']';
}

QString QuotedStr(const QString& s, QChar quote)
{
    QString r = s;
    r.replace(quote, QString(2, quote));
    return quote + r + quote;
}

QString AnsiDequotedStr(const QString& s, QChar quote)
{
    if (s.isEmpty())
        return s;
    QString result;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (s[0] == quote) {
        i = 1;
        while (i < n) {
            if (s[i] == quote) {
                ++i;
                if (i >= n || s[i] != quote)
                    break;   // the closing quote
            }
            result += s[i];
            ++i;
        }
    }
    // Text that is not one quoted string comes back as it was.
    const bool atEnd = i >= n;
    if ((result.isEmpty() || atEnd) && (s[0] != quote || s[n - 1] != quote))
        return s;
    return result;
}
