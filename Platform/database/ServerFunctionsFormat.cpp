// The server's FORMAT: .NET format patterns for date-times and numbers.
//
// FORMAT(value, pattern[, culture[, kind]]): the translator passes kind 'datetime' or
// 'number' when it knows the value's type, since a date-time is stored as a number here;
// without it a pattern of date letters formats a date-time. Cultures: en-US (the default,
// as for a us_english login) and the invariant culture. A pattern that does not suit the
// value gives NULL, as on the server; a culture or a pattern element the engine does not
// know raises an error naming FORMAT.
#include "Platform/database/ServerFunctionsInternal.h"

#include "Platform/rtl/DateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace ServerFunctionsDetail {

namespace {

struct TCulture {
    bool Invariant = false;
    QString CurrencySymbol() const { return Invariant ? QStringLiteral("\u00A4") : QStringLiteral("$"); }
    // Patterns of the standard date formats.
    QString DatePattern(QChar c) const
    {
        switch (c.unicode()) {
        case 'd': return Invariant ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("M/d/yyyy");
        case 'D': return Invariant ? QStringLiteral("dddd, dd MMMM yyyy") : QStringLiteral("dddd, MMMM d, yyyy");
        case 't': return Invariant ? QStringLiteral("HH:mm") : QStringLiteral("h:mm tt");
        case 'T': return Invariant ? QStringLiteral("HH:mm:ss") : QStringLiteral("h:mm:ss tt");
        case 'f': return DatePattern(u'D') + u' ' + DatePattern(u't');
        case 'F': return DatePattern(u'D') + u' ' + DatePattern(u'T');
        case 'g': return DatePattern(u'd') + u' ' + DatePattern(u't');
        case 'G': return DatePattern(u'd') + u' ' + DatePattern(u'T');
        case 'm': case 'M': return Invariant ? QStringLiteral("MMMM dd") : QStringLiteral("MMMM d");
        case 'y': case 'Y': return Invariant ? QStringLiteral("yyyy MMMM") : QStringLiteral("MMMM yyyy");
        case 's': return QStringLiteral("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        case 'u': return QStringLiteral("yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        case 'o': case 'O': return QStringLiteral("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff");
        default: return {};
        }
    }
};

const char* const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Raised for what the engine does not format; reported naming FORMAT.
struct TFormatRefused {
    QString What;
};

// Outcome of a pattern that does not suit the value: NULL, as the server gives.
struct TFormatInvalid {};

QString Padded(int64_t v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

// A quoted literal or an escaped character of a pattern at i; false when there is none.
bool ReadLiteral(const QString& p, qsizetype& i, QString& out)
{
    const QChar c = p[i];
    if (c == u'\\') {
        if (i + 1 < p.size())
            out += p[i + 1];
        i += 2;
        return true;
    }
    if (c == u'\'' || c == u'"') {
        const qsizetype end = p.indexOf(c, i + 1);
        if (end < 0)
            throw TFormatInvalid{};
        out += p.mid(i + 1, end - i - 1);
        i = end + 1;
        return true;
    }
    return false;
}

QString FormatDateTime(double value, QString pattern, const TCulture& culture)
{
    if (pattern.size() == 1) {
        const QString standard = culture.DatePattern(pattern[0]);
        if (standard.isEmpty())
            throw TFormatInvalid{};
        pattern = standard;
    } else if (pattern.size() == 2 && pattern[0] == u'%') {
        pattern = pattern.mid(1);
    }
    int year, month, day, hour, minute, second, msec;
    DecodeDateTime(TDateTime(value), year, month, day, hour, minute, second, msec);
    const int weekday = DayOfWeek(TDateTime(value)) - 1;
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        if (ReadLiteral(pattern, i, out))
            continue;
        const QChar c = pattern[i];
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        switch (c.unicode()) {
        case 'd':
            out += n == 1 ? QString::number(day) : n == 2 ? Padded(day, 2)
                 : n == 3 ? QString::fromLatin1(DayNames[weekday]).left(3) : QString::fromLatin1(DayNames[weekday]);
            break;
        case 'M':
            out += n == 1 ? QString::number(month) : n == 2 ? Padded(month, 2)
                 : n == 3 ? QString::fromLatin1(MonthNames[month - 1]).left(3) : QString::fromLatin1(MonthNames[month - 1]);
            break;
        case 'y':
            out += n == 1 ? QString::number(year % 100) : n == 2 ? Padded(year % 100, 2) : Padded(year, int(n));
            break;
        case 'h': out += n == 1 ? QString::number(hour % 12 == 0 ? 12 : hour % 12) : Padded(hour % 12 == 0 ? 12 : hour % 12, 2); break;
        case 'H': out += n == 1 ? QString::number(hour) : Padded(hour, 2); break;
        case 'm': out += n == 1 ? QString::number(minute) : Padded(minute, 2); break;
        case 's': out += n == 1 ? QString::number(second) : Padded(second, 2); break;
        case 't': out += QString::fromLatin1(hour < 12 ? "AM" : "PM").left(n == 1 ? 1 : 2); break;
        case 'f':
        case 'F': {
            if (n > 7)
                throw TFormatInvalid{};
            QString digits = (Padded(msec, 3) + QStringLiteral("0000")).left(n);
            if (c == u'F') {
                while (digits.endsWith(u'0'))
                    digits.chop(1);
                if (digits.isEmpty() && out.endsWith(u'.'))
                    out.chop(1);   // an empty fraction takes its point with it
            }
            out += digits;
            break;
        }
        case 'g': out += QStringLiteral("A.D."); break;
        case 'K': break;   // date-times carry no zone here
        case 'z': throw TFormatRefused{QStringLiteral("the time zone offset 'z'")};
        case ':': out += QString(n, u':'); break;
        case '/': out += QString(n, u'/'); break;
        case '%': break;
        default: out += QString(n, c); break;
        }
        i += n;
    }
    return out;
}

// ---- numbers

// Digits of |value| rounded half away from zero to decimals places: the integral part and
// the fraction.
std::pair<QString, QString> Digits(double value, int decimals)
{
    const QString text = QString::number(std::fabs(value), 'f', std::min(decimals + 3, 20));
    // Round the decimal text, not the binary value, so that 2.675 rounds as written.
    QString whole = text.section(u'.', 0, 0);
    QString frac = text.section(u'.', 1);
    frac = frac.leftJustified(decimals + 1, u'0');
    const bool up = frac[decimals] >= u'5';
    frac.truncate(decimals);
    QString all = whole + frac;
    if (up) {
        int k = int(all.size()) - 1;
        while (k >= 0) {
            if (all[k] == u'9') {
                all[k] = u'0';
                --k;
            } else {
                all[k] = QChar(all[k].unicode() + 1);
                break;
            }
        }
        if (k < 0)
            all.prepend(u'1');
    }
    whole = all.left(all.size() - decimals);
    frac = all.right(decimals);
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    return {whole, frac};
}

QString Grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

bool IsZero(const std::pair<QString, QString>& d)
{
    for (const QString& part : {d.first, d.second})
        for (QChar c : part)
            if (c != u'0')
                return false;
    return true;
}

QString Scientific(double value, int decimals, QChar e, int minExponentDigits, bool plusSign)
{
    if (value == 0)
        return QStringLiteral("0") + (decimals > 0 ? u'.' + QString(decimals, u'0') : QString()) + e +
               (plusSign ? QStringLiteral("+") : QString()) + QString(minExponentDigits, u'0');
    int exponent = int(std::floor(std::log10(std::fabs(value))));
    auto mantissa = Digits(value / std::pow(10.0, exponent), decimals);
    if (mantissa.first == u"10") {
        ++exponent;
        mantissa = Digits(value / std::pow(10.0, exponent), decimals);
    }
    QString out = (value < 0 ? QStringLiteral("-") : QString()) + mantissa.first;
    if (decimals > 0)
        out += u'.' + mantissa.second;
    out += e;
    out += exponent < 0 ? QStringLiteral("-") : (plusSign ? QStringLiteral("+") : QString());
    out += Padded(std::abs(exponent), minExponentDigits);
    return out;
}

QString StandardNumber(const SqlValue& v, QChar kind, int precision, const TCulture& culture)
{
    const double value = v.Number();
    const bool integral = v.Type == SqlValue::Kind::Integer || (std::isfinite(value) && value == std::trunc(value));
    auto fixed = [&](double x, int decimals, bool group) {
        const auto d = Digits(x, decimals);
        QString s = (group ? Grouped(d.first) : d.first) + (decimals > 0 ? u'.' + d.second : QString());
        return std::make_pair(s, x < 0 && !IsZero(d));
    };
    switch (kind.toUpper().unicode()) {
    case 'N':
    case 'F': {
        const auto [s, negative] = fixed(value, precision < 0 ? 2 : precision, kind.toUpper() == u'N');
        return negative ? u'-' + s : s;
    }
    case 'P': {
        const auto [s, negative] = fixed(value * 100, precision < 0 ? 2 : precision, true);
        return (negative ? QStringLiteral("-") : QString()) + s + QStringLiteral(" %");
    }
    case 'C': {
        const auto [s, negative] = fixed(value, precision < 0 ? 2 : precision, true);
        const QString body = culture.CurrencySymbol() + s;
        return negative ? u'(' + body + u')' : body;
    }
    case 'D': {
        if (!integral)
            throw TFormatInvalid{};
        const QString digits = QString::number(std::llabs(int64_t(value))).rightJustified(std::max(precision, 0), u'0');
        return value < 0 ? u'-' + digits : digits;
    }
    case 'X': {
        if (!integral)
            throw TFormatInvalid{};
        const int64_t i = int64_t(value);
        // A negative number shows its two's complement in the width of its type.
        const uint64_t bits = i >= INT32_MIN && i <= INT32_MAX ? uint64_t(uint32_t(int32_t(i))) : uint64_t(i);
        QString hex = QString::number(bits, 16).rightJustified(std::max(precision, 0), u'0');
        return kind == u'X' ? hex.toUpper() : hex;
    }
    case 'E':
        return Scientific(value, precision < 0 ? 6 : precision, kind, 3, true);
    case 'G':
    case 'R': {
        if (v.Type == SqlValue::Kind::Integer && precision <= 0)
            return QString::number(v.Int);
        QString s = QString::number(value, 'g', precision > 0 ? precision : (kind.toUpper() == u'R' ? 17 : 15));
        s.replace(QStringLiteral("e+"), QStringLiteral("E+")).replace(QStringLiteral("e-"), QStringLiteral("E-"));
        return s;
    }
    default:
        throw TFormatInvalid{};
    }
}

// One section of a custom number pattern: 0 # . , % and literals; E0 for an exponent.
QString CustomNumberSection(double value, const QString& p, bool withSign)
{
    // First pass: the shape of the number.
    int intZeros = 0, fracZeros = 0, fracPlaces = 0, percent = 0, scaleCommas = 0;
    bool point = false, group = false, exponent = false;
    int pendingCommas = 0;
    bool digitSeen = false;
    for (qsizetype i = 0; i < p.size();) {
        QString ignored;
        if (ReadLiteral(p, i, ignored))
            continue;
        const QChar c = p[i];
        if ((c == u'E' || c == u'e') && i + 1 < p.size() &&
            (p[i + 1] == u'0' || ((p[i + 1] == u'+' || p[i + 1] == u'-') && i + 2 < p.size() && p[i + 2] == u'0'))) {
            exponent = true;
            break;
        }
        if (c == u'0' || c == u'#') {
            if (pendingCommas > 0 && !point)
                group = true;
            pendingCommas = 0;
            digitSeen = true;
            if (point) {
                ++fracPlaces;
                if (c == u'0')
                    fracZeros = fracPlaces;
            } else if (c == u'0' || intZeros > 0) {
                ++intZeros;
            }
        } else if (c == u'.') {
            if (!point)
                scaleCommas += pendingCommas;
            pendingCommas = 0;
            point = true;
        } else if (c == u',') {
            if (digitSeen && !point)
                ++pendingCommas;
        } else if (c == u'%') {
            ++percent;
        } else if (c == u'\u2030') {
            throw TFormatRefused{QStringLiteral("the per-mille sign")};
        }
        ++i;
    }
    if (!point)
        scaleCommas += pendingCommas;
    if (exponent)
        throw TFormatRefused{QStringLiteral("a custom exponent pattern")};
    double x = value * std::pow(100.0, percent) / std::pow(1000.0, scaleCommas);
    auto digits = Digits(x, fracPlaces);
    QString frac = digits.second;
    while (frac.size() > fracZeros && frac.endsWith(u'0'))
        frac.chop(1);
    QString whole = digits.first == u"0" ? QString() : digits.first;
    whole = whole.rightJustified(intZeros, u'0');
    if (group)
        whole = Grouped(whole);
    const bool negative = withSign && x < 0 && !IsZero(digits);
    // Second pass: the text. The integral digits go where the first digit placeholder is;
    // the fraction's digits fill the placeholders after the point.
    QString out = negative ? QStringLiteral("-") : QString();
    bool wholeWritten = false, afterPoint = false;
    int fracIndex = 0;
    for (qsizetype i = 0; i < p.size();) {
        if (ReadLiteral(p, i, out))
            continue;
        const QChar c = p[i++];
        if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (fracIndex < frac.size())
                    out += frac[fracIndex];
                ++fracIndex;
            } else if (!wholeWritten) {
                out += whole;
                wholeWritten = true;
            }
        } else if (c == u'.') {
            if (!wholeWritten) {
                out += whole;
                wholeWritten = true;
            }
            afterPoint = true;
            if (!frac.isEmpty())
                out += u'.';
        } else if (c == u',') {
            // grouping or scaling, both taken care of
        } else {
            out += c;
        }
    }
    return out;
}

QString CustomNumber(double value, const QString& pattern)
{
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\\' || c == u'\'' || c == u'"') {
            const qsizetype start = i;
            QString ignored;
            ReadLiteral(pattern, i, ignored);
            current += pattern.mid(start, i - start);
            continue;
        }
        if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
        ++i;
    }
    sections << current;
    if (sections.size() > 3)
        throw TFormatInvalid{};
    if (sections.size() >= 2 && value < 0 && !sections[1].isEmpty())
        return CustomNumberSection(-value, sections[1], false);
    if (sections.size() == 3 && value == 0 && !sections[2].isEmpty())
        return CustomNumberSection(value, sections[2], false);
    return CustomNumberSection(value, sections[0], true);
}

QString FormatNumber(const SqlValue& v, const QString& pattern, const TCulture& culture)
{
    static thread_local const QRegularExpression standard(QStringLiteral("^([A-Za-z])(\\d{0,2})$"));
    const QRegularExpressionMatch m = standard.match(pattern);
    if (m.hasMatch())
        return StandardNumber(v, m.captured(1)[0], m.captured(2).isEmpty() ? -1 : m.captured(2).toInt(), culture);
    return CustomNumber(v.Number(), pattern);
}

// Without the value's type: a pattern of date and time letters rather than a standard
// number format or number placeholders.
bool LooksLikeDatePattern(const QString& pattern)
{
    static thread_local const QRegularExpression standardNumber(QStringLiteral("^([CcEeNnPpRrXx]|[A-Za-z]\\d{1,2})$"));
    if (standardNumber.match(pattern).hasMatch())
        return false;
    return !pattern.contains(u'0') && !pattern.contains(u'#');
}

void FormatFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    TCulture culture;
    if (argc >= 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString name = ValueText(argv[2]).trimmed();
        if (name.isEmpty() || name.compare(u"iv", Qt::CaseInsensitive) == 0 || name.compare(u"invariant", Qt::CaseInsensitive) == 0)
            culture.Invariant = true;
        else if (name.compare(u"en-US", Qt::CaseInsensitive) != 0) {
            ResultError(ctx, QStringLiteral("FORMAT with the culture '%1' is not supported by the embedded database engine").arg(name));
            return;
        }
    }
    const QString kind = argc >= 4 ? ValueText(argv[3]) : QString();
    const SqlValue v = SqlValue::From(argv[0]);
    if (!v.IsNumber()) {
        ResultError(ctx, QStringLiteral("Argument data type %1 is invalid for argument 1 of format function.")
                             .arg(v.Type == SqlValue::Kind::Blob ? QStringLiteral("varbinary") : QStringLiteral("varchar")));
        return;
    }
    const QString pattern = ValueText(argv[1]);
    try {
        const bool date = kind == u"datetime" || (kind.isEmpty() && LooksLikeDatePattern(pattern));
        if (date && !InDateTimeRange(v.Number())) {
            ResultError(ctx, QLatin1String(DateTimeOverflowError));
            return;
        }
        ResultText(ctx, date ? FormatDateTime(v.Number(), pattern, culture) : FormatNumber(v, pattern, culture));
    } catch (const TFormatInvalid&) {
        sqlite3_result_null(ctx);
    } catch (const TFormatRefused& r) {
        ResultError(ctx, QStringLiteral("FORMAT with %1 is not supported by the embedded database engine").arg(r.What));
    }
}

}   // namespace

void RegisterServerFormatFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int args = 2; args <= 4; ++args)
        sqlite3_create_function_v2(db, "FORMAT", args, flags, nullptr, FormatFunc, nullptr, nullptr, nullptr);
}

}   // namespace ServerFunctionsDetail
