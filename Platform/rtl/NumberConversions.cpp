#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

[[noreturn]] void RaiseInvalid(const char* what, const QString& s)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(s, QLatin1String(what)));
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The platform's integer reading: leading blanks, a sign, then decimal digits or hex
// digits after "$", "x" or "0x"; nothing may follow. `bits` is 32 or 64. A hex number
// fills the whole width, so "$FFFFFFFF" is -1 as a 32-bit integer.
bool ParseInteger(const QString& s, int bits, int64_t& out)
{
    int i = 0;
    const int n = int(s.size());
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && s[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i < n && (s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0') && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return false;
    const uint64_t widthMask = bits == 64 ? ~uint64_t(0) : uint64_t(0xFFFFFFFFu);
    uint64_t value = 0;
    for (; i < n; ++i) {
        const int digit = hex ? HexValue(s[i]) : (IsAsciiDigit(s[i]) ? s[i].unicode() - '0' : -1);
        if (digit < 0)
            return false;
        const uint64_t base = hex ? 16 : 10;
        if (value > (widthMask - uint64_t(digit)) / base)
            return false;
        value = value * base + uint64_t(digit);
    }
    int64_t result = 0;
    if (hex) {
        result = bits == 64 ? int64_t(value) : int64_t(int32_t(uint32_t(value)));
        if (negative)
            result = int64_t(uint64_t(0) - uint64_t(result));
        if (bits == 32)
            result = int32_t(uint32_t(uint64_t(result)));
    } else {
        const uint64_t maxPositive = widthMask >> 1;   // 2^31-1 or 2^63-1
        if (value > maxPositive + (negative ? 1 : 0))
            return false;
        result = negative ? int64_t(uint64_t(0) - value) : int64_t(value);
    }
    out = result;
    return true;
}

// The parts of a float text: sign, mantissa digits with the position of the decimal
// point, and the exponent. Blanks around it are allowed; thousands separators are not.
struct TNumberText {
    bool Negative = false;
    std::string Digits;   // all mantissa digits as written
    int PointPos = 0;     // how many of them stand before the decimal point
    int Exponent = 0;
};

bool ParseNumberText(const QString& s, QChar decimalSeparator, TNumberText& t)
{
    int i = 0;
    int n = int(s.size());
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    while (n > i && s[n - 1] == QLatin1Char(' '))
        --n;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        t.Negative = s[i] == QLatin1Char('-');
        ++i;
    }
    while (i < n && IsAsciiDigit(s[i]))
        t.Digits.push_back(char(s[i++].unicode()));
    t.PointPos = int(t.Digits.size());
    if (i < n && s[i] == decimalSeparator) {
        ++i;
        while (i < n && IsAsciiDigit(s[i]))
            t.Digits.push_back(char(s[i++].unicode()));
    }
    if (t.Digits.empty())
        return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        bool negExp = false;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
            negExp = s[i] == QLatin1Char('-');
            ++i;
        }
        if (i >= n)
            return false;
        int exp = 0;
        while (i < n && IsAsciiDigit(s[i])) {
            if (exp < 100000)
                exp = exp * 10 + (s[i].unicode() - '0');
            ++i;
        }
        t.Exponent = negExp ? -exp : exp;
    }
    return i == n;
}

bool ToDouble(const TNumberText& t, double& value)
{
    std::string text = t.Digits.substr(0, size_t(t.PointPos));
    if (text.empty())
        text = "0";
    if (size_t(t.PointPos) < t.Digits.size())
        text += "." + t.Digits.substr(size_t(t.PointPos));
    text += "e" + std::to_string(t.Exponent);
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no number.
        const size_t first = t.Digits.find_first_not_of('0');
        const long long magnitude = (long long)t.PointPos - (long long)first + t.Exponent;
        if (magnitude > 0)
            return false;
        v = 0;
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return false;
    }
    value = t.Negative ? -v : v;
    return true;
}

// The exact decimal rounded to ten-thousandths, halves to even, as the platform stores it.
bool ToCurrency(const TNumberText& t, Currency& value)
{
    const size_t firstNonZero = t.Digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        value = Currency();
        return true;
    }
    // Digit i has the place value 10^(PointPos - 1 - i + Exponent); ten-thousandths
    // are place -4, so the integral count of them uses digits with place >= -4.
    const long long lastKept = (long long)t.PointPos + t.Exponent + 3;   // index of the 10^-4 digit
    if (lastKept - (long long)firstNonZero >= 19)
        return false;
    unsigned __int128 raw = 0;
    for (long long i = (long long)firstNonZero; i <= lastKept; ++i) {
        const int digit = (i < (long long)t.Digits.size()) ? t.Digits[size_t(i)] - '0' : 0;
        raw = raw * 10 + unsigned(digit);
    }
    // The rest decides the rounding: more than half, exactly half, or less.
    const long long next = std::max<long long>(lastKept + 1, 0);
    int firstRest = next < (long long)t.Digits.size() ? t.Digits[size_t(next)] - '0' : 0;
    bool restBeyond = false;
    for (long long i = next + 1; i < (long long)t.Digits.size(); ++i)
        if (t.Digits[size_t(i)] != '0')
            restBeyond = true;
    if (lastKept + 1 < 0) {
        // every digit lies below half a ten-thousandth's place
        firstRest = 0;
        restBeyond = true;
    }
    if (firstRest > 5 || (firstRest == 5 && (restBeyond || (raw & 1))))
        ++raw;
    const unsigned __int128 limit = t.Negative ? (unsigned __int128)std::numeric_limits<int64_t>::max() + 1
                                               : (unsigned __int128)std::numeric_limits<int64_t>::max();
    if (raw > limit)
        return false;
    value = Currency::FromRaw(t.Negative ? int64_t(uint64_t(0) - uint64_t(raw)) : int64_t(raw));
    return true;
}

}   // namespace

// The digits written backwards into a buffer and made a string once (QString::number's
// text, without its locale machinery); the magnitude is unsigned, so the lowest value fits.
QString IntToStr(int64_t value)
{
    constexpr int Longest = 20;   // a sign and 19 digits
    char16_t text[Longest];
    char16_t* first = text + Longest;
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        *--first = u'-';
    return QString(reinterpret_cast<const QChar*>(first), text + Longest - first);
}

// At least `digits` upper-case hex digits; a negative value shows its 64-bit pattern.
QString IntToHex(int64_t value, int digits)
{
    return QString::number(uint64_t(value), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString BoolToStr(bool value, bool useBoolStrs)
{
    if (useBoolStrs)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TryStrToInt(const QString& s, int& value)
{
    int64_t v = 0;
    if (!ParseInteger(s, 32, v))
        return false;
    value = int(v);
    return true;
}

int StrToInt(const QString& s)
{
    int v = 0;
    if (!TryStrToInt(s, v))
        RaiseInvalid("integer value", s);
    return v;
}

int StrToIntDef(const QString& s, int def)
{
    int v = 0;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(const QString& s, int64_t& value)
{
    return ParseInteger(s, 64, value);
}

int64_t StrToInt64(const QString& s)
{
    int64_t v = 0;
    if (!TryStrToInt64(s, v))
        RaiseInvalid("integer value", s);
    return v;
}

int64_t StrToInt64Def(const QString& s, int64_t def)
{
    int64_t v = 0;
    return TryStrToInt64(s, v) ? v : def;
}

// "True" / "False" in any letter case, or a number: 0 is False, any other True.
bool TryStrToBool(const QString& s, bool& value)
{
    int64_t i = 0;
    double d = 0;
    if (TryStrToInt64(s, i))
        value = i != 0;
    else if (TryStrToFloat(s, d))
        value = d != 0;
    else if (SameText(s, QStringLiteral("True")))
        value = true;
    else if (SameText(s, QStringLiteral("False")))
        value = false;
    else
        return false;
    return true;
}

bool StrToBool(const QString& s)
{
    bool v = false;
    if (!TryStrToBool(s, v))
        RaiseInvalid("boolean value", s);
    return v;
}

bool StrToBoolDef(const QString& s, bool def)
{
    bool v = false;
    return TryStrToBool(s, v) ? v : def;
}

bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& fs)
{
    TNumberText t;
    return ParseNumberText(s, fs.DecimalSeparator, t) && ToDouble(t, value);
}

bool TryStrToFloat(const QString& s, double& value)
{
    return TryStrToFloat(s, value, FormatSettings());
}

double StrToFloat(const QString& s, const TFormatSettings& fs)
{
    double v = 0;
    if (!TryStrToFloat(s, v, fs))
        RaiseInvalid("floating point value", s);
    return v;
}

double StrToFloat(const QString& s)
{
    return StrToFloat(s, FormatSettings());
}

double StrToFloatDef(const QString& s, double def, const TFormatSettings& fs)
{
    double v = 0;
    return TryStrToFloat(s, v, fs) ? v : def;
}

double StrToFloatDef(const QString& s, double def)
{
    return StrToFloatDef(s, def, FormatSettings());
}

bool TryStrToCurr(const QString& s, Currency& value, const TFormatSettings& fs)
{
    TNumberText t;
    return ParseNumberText(s, fs.DecimalSeparator, t) && ToCurrency(t, value);
}

bool TryStrToCurr(const QString& s, Currency& value)
{
    return TryStrToCurr(s, value, FormatSettings());
}

Currency StrToCurr(const QString& s, const TFormatSettings& fs)
{
    Currency v;
    if (!TryStrToCurr(s, v, fs))
        RaiseInvalid("floating point value", s);
    return v;
}

Currency StrToCurr(const QString& s)
{
    return StrToCurr(s, FormatSettings());
}

Currency StrToCurrDef(const QString& s, Currency def, const TFormatSettings& fs)
{
    Currency v;
    return TryStrToCurr(s, v, fs) ? v : def;
}

Currency StrToCurrDef(const QString& s, Currency def)
{
    return StrToCurrDef(s, def, FormatSettings());
}
