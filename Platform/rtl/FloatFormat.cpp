// Number to text as the platform does it: the value is first written as a decimal of
// at most 18 significant digits (a Currency exactly), and that digit string is then
// rounded once, halves away from zero, at the place the format asks for.
#include "Platform/rtl/FloatText.h"
#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/SysUtils.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int MaxFloatPrecision = 18;
constexpr int MaxCurrPrecision = 19;
constexpr int NoLimit = 9999;

// The digits of a decimal, kept in place: a Currency's 19 and a carry at most (a heap
// string per value cost more than the digits).
class TDigits {
public:
    bool empty() const { return FSize == 0; }
    size_t size() const { return FSize; }
    const char* data() const { return FData; }
    char back() const { return FData[FSize - 1]; }
    void pop_back() { --FSize; }
    void push_back(char c) { FData[FSize++] = c; }
    void clear() { FSize = 0; }
    void shrink(size_t n) { FSize = std::min(FSize, n); }
    void push_front(char c)
    {
        std::memmove(FData + 1, FData, FSize);
        FData[0] = c;
        ++FSize;
    }
    char& operator[](size_t i) { return FData[i]; }
    char operator[](size_t i) const { return FData[i]; }

private:
    static constexpr size_t Capacity = 24;
    char FData[Capacity];
    size_t FSize = 0;
};

// value = 0.d1d2d3... * 10^Exponent; Digits has no leading or trailing zeros and is
// empty for zero (which is never negative).
struct TDecimal {
    enum class Kind { Finite, NaN, Infinite };
    Kind kind = Kind::Finite;
    bool Negative = false;
    int Exponent = 0;
    TDigits Digits;

    bool IsZero() const { return kind == Kind::Finite && Digits.empty(); }
};

void Normalise(TDecimal& d)
{
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    if (d.Digits.empty()) {
        d.Negative = false;
        d.Exponent = 0;
    }
}

// Keeps at most `precision` significant digits and at most `decimals` digits after the
// decimal point, rounding halves away from zero on the digit string.
void RoundDigits(TDecimal& d, int precision, int decimals)
{
    const long long byDecimals = (long long)d.Exponent + decimals;
    const long long keep = std::min<long long>(precision, byDecimals);
    if (keep >= (long long)d.Digits.size()) {
        Normalise(d);
        return;
    }
    if (keep < 0) {
        d.Digits.clear();
        Normalise(d);
        return;
    }
    const bool up = d.Digits[size_t(keep)] >= '5';
    d.Digits.shrink(size_t(keep));
    if (up) {
        int i = int(keep) - 1;
        while (i >= 0 && d.Digits[size_t(i)] == '9') {
            d.Digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[size_t(i)];
        } else {
            d.Digits.push_front('1');
            ++d.Exponent;
        }
    }
    Normalise(d);
}

TDecimal DoubleToDecimal(double value, int precision, int decimals)
{
    TDecimal d;
    if (std::isnan(value)) {
        d.kind = TDecimal::Kind::NaN;
        return d;
    }
    d.Negative = std::signbit(value);
    if (std::isinf(value)) {
        d.kind = TDecimal::Kind::Infinite;
        return d;
    }
    if (value == 0) {
        d.Negative = false;
        return d;
    }
    // 18 significant digits, correctly rounded and independent of the C locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, MaxFloatPrecision - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    for (const char* c = buf; c < e; ++c)
        if (*c != '.')
            d.Digits.push_back(*c);
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), res.ptr, exponent);
    d.Exponent = exponent + 1;
    RoundDigits(d, std::clamp(precision, 1, MaxFloatPrecision), decimals);
    return d;
}

TDecimal CurrToDecimal(Currency value, int precision, int decimals)
{
    TDecimal d;
    const int64_t raw = value.Raw();
    if (raw == 0)
        return d;
    d.Negative = raw < 0;
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    for (const char* c = buf; c < res.ptr; ++c)
        d.Digits.push_back(*c);
    d.Exponent = int(d.Digits.size()) - 4;
    RoundDigits(d, std::clamp(precision, 1, MaxCurrPrecision), decimals);
    return d;
}

// The digit at position i of the digit string (0 past its end).
char DigitAt(const TDecimal& d, long long i)
{
    return (i >= 0 && i < (long long)d.Digits.size()) ? d.Digits[size_t(i)] : '0';
}

QString IntegerDigits(const TDecimal& d)
{
    QString s;
    for (int i = 0; i < d.Exponent; ++i)
        s += QLatin1Char(DigitAt(d, i));
    return s;
}

QString FractionDigits(const TDecimal& d, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QLatin1Char(DigitAt(d, (long long)d.Exponent + i));
    return s;
}

QString Grouped(const QString& digits, QChar separator)
{
    QString s;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        s += digits[i];
        const int place = n - i;
        if (place > 1 && (place - 1) % 3 == 0 && !separator.isNull())
            s += separator;
    }
    return s;
}

QString SpecialText(const TDecimal& d)
{
    if (d.kind == TDecimal::Kind::NaN)
        return QStringLiteral("NAN");
    return d.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString ExponentText(int exponent, int minDigits, bool forceSign)
{
    QString s = QStringLiteral("E");
    if (exponent < 0)
        s += QLatin1Char('-');
    else if (forceSign)
        s += QLatin1Char('+');
    return s + QString::number(std::abs(exponent)).rightJustified(minDigits, QLatin1Char('0'));
}

QString GeneralText(const TDecimal& d, int precision, int expDigits, const TFormatSettings& fs)
{
    if (d.kind != TDecimal::Kind::Finite)
        return SpecialText(d);
    if (d.IsZero())
        return QStringLiteral("0");
    QString s = d.Negative ? QStringLiteral("-") : QString();
    if (d.Exponent > precision || d.Exponent < -3) {
        s += QLatin1Char(d.Digits[0]);
        if (d.Digits.size() > 1)
            s += fs.DecimalSeparator + QString::fromLatin1(d.Digits.data() + 1, qsizetype(d.Digits.size()) - 1);
        return s + ExponentText(d.Exponent - 1, expDigits, false);
    }
    const QString whole = IntegerDigits(d);
    s += whole.isEmpty() ? QStringLiteral("0") : whole;
    const int fraction = int(d.Digits.size()) - d.Exponent;
    if (fraction > 0)
        s += fs.DecimalSeparator + FractionDigits(d, fraction);
    return s;
}

QString ExponentFormText(const TDecimal& d, int precision, int expDigits, const TFormatSettings& fs)
{
    if (d.kind != TDecimal::Kind::Finite)
        return SpecialText(d);
    QString s = d.Negative ? QStringLiteral("-") : QString();
    s += QLatin1Char(DigitAt(d, 0));
    if (precision > 1) {
        s += fs.DecimalSeparator;
        for (int i = 1; i < precision; ++i)
            s += QLatin1Char(DigitAt(d, i));
    }
    return s + ExponentText(d.IsZero() ? 0 : d.Exponent - 1, expDigits, true);
}

QString CurrencyText(const QString& number, bool negative, const TFormatSettings& fs)
{
    const QString& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1: return number + c;
        case 2: return c + QLatin1Char(' ') + number;
        case 3: return number + QLatin1Char(' ') + c;
        default: return c + number;
        }
    }
    switch (fs.NegCurrFormat) {
    case 1: return QLatin1Char('-') + c + number;
    case 2: return c + QLatin1Char('-') + number;
    case 3: return c + number + QLatin1Char('-');
    case 4: return QLatin1Char('(') + number + c + QLatin1Char(')');
    case 5: return QLatin1Char('-') + number + c;
    case 6: return number + QLatin1Char('-') + c;
    case 7: return number + c + QLatin1Char('-');
    case 8: return QLatin1Char('-') + number + QLatin1Char(' ') + c;
    case 9: return QLatin1Char('-') + c + QLatin1Char(' ') + number;
    case 10: return number + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11: return c + QLatin1Char(' ') + number + QLatin1Char('-');
    case 12: return c + QLatin1Char(' ') + QLatin1Char('-') + number;
    case 13: return number + QLatin1Char('-') + QLatin1Char(' ') + c;
    case 14: return QLatin1Char('(') + c + QLatin1Char(' ') + number + QLatin1Char(')');
    case 15: return QLatin1Char('(') + number + QLatin1Char(' ') + c + QLatin1Char(')');
    default: return QLatin1Char('(') + c + number + QLatin1Char(')');
    }
}

// Formats an already rounded decimal. `precision` decides when fixed forms turn to the
// exponent form (more integer digits than the precision).
QString DecimalToText(const TDecimal& d, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    if (d.kind != TDecimal::Kind::Finite)
        return SpecialText(d);
    switch (format) {
    case TFloatFormat::ffGeneral:
        return GeneralText(d, precision, digits, fs);
    case TFloatFormat::ffExponent:
        return ExponentFormText(d, precision, digits, fs);
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
        if (d.Exponent > precision)
            return GeneralText(d, precision, 0, fs);
        QString whole = IntegerDigits(d);
        if (whole.isEmpty())
            whole = QStringLiteral("0");
        if (format != TFloatFormat::ffFixed)
            whole = Grouped(whole, fs.ThousandSeparator);
        QString number = whole;
        if (digits > 0)
            number += fs.DecimalSeparator + FractionDigits(d, digits);
        if (format == TFloatFormat::ffCurrency)
            return CurrencyText(number, d.Negative, fs);
        return d.Negative ? QLatin1Char('-') + number : number;
    }
    }
    return QString();
}

int ClampDigits(TFloatFormat format, int digits)
{
    if (format == TFloatFormat::ffExponent)
        return std::clamp(digits, 0, 4);
    return std::clamp(digits, 0, 18);
}

// How the rounding of a format asks the value: significant digits and decimals.
struct TRounding {
    int precision;
    int decimals;
};

TRounding RoundingFor(TFloatFormat format, int precision, int digits)
{
    switch (format) {
    case TFloatFormat::ffGeneral:
    case TFloatFormat::ffExponent:
        return {precision, NoLimit};
    default:
        return {precision, digits};
    }
}

// ---- FormatFloat masks ----

struct TSectionInfo {
    int DigitCount = 0;      // '0' and '#' placeholders of the mantissa
    int DecimalIndex = -1;   // placeholders before the decimal point
    int FirstZero = 0;       // 1-based placeholder number of the first '0', 0 if none
    int LastZero = 0;        // of the last '0'
    bool ThousandSep = false;
    bool Scientific = false;
};

// One step of writing a section: literal text, a digit placeholder (its 1-based number),
// the decimal point, or the exponent (its letter, sign and least digit count).
struct TMaskOp {
    enum class Kind : unsigned char { Literal, Placeholder, DecimalPoint, Exponent };
    Kind kind = Kind::Literal;
    int Number = 0;
    QChar Letter;
    bool ForceSign = false;
    QString Text;
};

bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

bool IsExponentAt(const QString& s, int i)
{
    return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size()
           && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

QStringList SplitSections(const QString& fmt)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : fmt) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

TSectionInfo ScanSection(const QString& s)
{
    TSectionInfo info;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsQuote(c)) {
            const int close = s.indexOf(c, i + 1);
            i = close < 0 ? int(s.size()) : close;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            ++info.DigitCount;
            if (c == QLatin1Char('0')) {
                if (info.FirstZero == 0)
                    info.FirstZero = info.DigitCount;
                info.LastZero = info.DigitCount;
            }
        } else if (c == QLatin1Char('.')) {
            if (info.DecimalIndex < 0)
                info.DecimalIndex = info.DigitCount;
        } else if (c == QLatin1Char(',')) {
            info.ThousandSep = true;
        } else if (!info.Scientific && IsExponentAt(s, i)) {
            info.Scientific = true;
            i += 1;   // the sign; the exponent's zeros are not mantissa placeholders
            while (i + 1 < s.size() && s[i + 1] == QLatin1Char('0'))
                ++i;
        }
    }
    if (info.DecimalIndex < 0)
        info.DecimalIndex = info.DigitCount;
    return info;
}

// The steps of a section in its order: a quoted text is literal, only the first point is
// the decimal point, commas only ask for grouping, and in a scientific section every
// unquoted E+, E-, e+ or e- is an exponent with the zeros after it.
std::vector<TMaskOp> ReadSteps(const QString& section, const TSectionInfo& info)
{
    std::vector<TMaskOp> ops;
    ops.reserve(size_t(section.size()));
    const auto literal = [&](const QString& text) {
        if (!ops.empty() && ops.back().kind == TMaskOp::Kind::Literal)
            ops.back().Text += text;
        else
            ops.push_back({TMaskOp::Kind::Literal, 0, QChar(), false, text});
    };
    int placeholder = 0;
    bool decimalDone = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (IsQuote(c)) {
            const int close = section.indexOf(c, i + 1);
            const int end = close < 0 ? int(section.size()) : close;
            literal(section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            ops.push_back({TMaskOp::Kind::Placeholder, ++placeholder, QChar(), false, QString()});
        } else if (c == QLatin1Char('.')) {
            if (decimalDone)
                continue;
            decimalDone = true;
            ops.push_back({TMaskOp::Kind::DecimalPoint, 0, QChar(), false, QString()});
        } else if (c == QLatin1Char(',')) {
            // grouping is done with the digits
        } else if (info.Scientific && IsExponentAt(section, i)) {
            const bool forceSign = section[i + 1] == QLatin1Char('+');
            int zeros = 0;
            i += 1;
            while (i + 1 < section.size() && section[i + 1] == QLatin1Char('0')) {
                ++zeros;
                ++i;
            }
            ops.push_back({TMaskOp::Kind::Exponent, std::min(zeros, 4), c, forceSign, QString()});
        } else {
            literal(QString(c));
        }
    }
    return ops;
}

}   // namespace

struct TFloatMask::TSection {
    bool Empty = true;
    TSectionInfo Info;
    std::vector<TMaskOp> Steps;
};

namespace {

using TSection = TFloatMask::TSection;
using TDigitText = QVarLengthArray<char, 32>;
// A formatted number made in place, to become a string or part of one.
using TMaskText = QVarLengthArray<QChar, 64>;

void Put(TMaskText& out, const QString& text)
{
    out.append(text.constData(), text.size());
}

void ApplySection(TMaskText& out, const TSection& section, const TDecimal& d, bool minus, const TFormatSettings& fs)
{
    const TSectionInfo& info = section.Info;
    const int intPlaces = info.DecimalIndex;
    const int fracPlaces = info.DigitCount - info.DecimalIndex;

    TDigitText intDigits;
    int exponent = 0;
    if (info.Scientific) {
        if (!d.IsZero())
            exponent = d.Exponent - intPlaces;
        for (int i = 0; i < intPlaces && !d.IsZero(); ++i)
            intDigits.append(DigitAt(d, i));
    } else {
        for (int i = 0; i < d.Exponent; ++i)
            intDigits.append(DigitAt(d, i));
    }
    int minInt = (info.FirstZero > 0 && info.FirstZero <= intPlaces) ? intPlaces - info.FirstZero + 1 : 0;
    if (info.Scientific && intPlaces > 0)
        minInt = std::max(minInt, 1);
    TDigitText digitsOfInt;   // the integer digits, zeros in front up to the least count
    for (qsizetype k = intDigits.size(); k < minInt; ++k)
        digitsOfInt.append('0');
    digitsOfInt.append(intDigits.constData(), intDigits.size());
    const int nInt = int(digitsOfInt.size());

    TDigitText frac;
    for (int i = 0; i < fracPlaces; ++i)
        frac.append(info.Scientific ? (d.IsZero() ? '0' : DigitAt(d, intPlaces + i)) : DigitAt(d, (long long)d.Exponent + i));
    int fracShown = info.LastZero > intPlaces ? info.LastZero - intPlaces : 0;
    for (int i = fracPlaces; i > fracShown; --i)
        if (frac[i - 1] != '0') {
            fracShown = i;
            break;
        }

    if (minus)
        out.append(QLatin1Char('-'));
    const bool grouped = info.ThousandSep && !fs.ThousandSeparator.isNull();
    auto putIntDigit = [&](int place) {
        out.append(QLatin1Char(digitsOfInt[nInt - place]));
        if (grouped && place > 1 && (place - 1) % 3 == 0)
            out.append(fs.ThousandSeparator);
    };

    for (const TMaskOp& op : section.Steps) {
        switch (op.kind) {
        case TMaskOp::Kind::Literal:
            Put(out, op.Text);
            break;
        case TMaskOp::Kind::Placeholder: {
            const int placeholder = op.Number;
            if (placeholder <= intPlaces) {
                const int place = intPlaces - placeholder + 1;
                if (placeholder == 1)
                    for (int p = nInt; p > place; --p)
                        putIntDigit(p);
                if (place <= nInt)
                    putIntDigit(place);
            } else {
                const int j = placeholder - intPlaces;
                if (j <= fracShown)
                    out.append(QLatin1Char(frac[j - 1]));
            }
            break;
        }
        case TMaskOp::Kind::DecimalPoint:
            if (intPlaces == 0)
                for (int p = nInt; p >= 1; --p)
                    putIntDigit(p);
            if (fracShown > 0)
                out.append(fs.DecimalSeparator);
            break;
        case TMaskOp::Kind::Exponent: {
            QString e = ExponentText(exponent, op.Number, op.ForceSign);
            e[0] = op.Letter;
            Put(out, e);
            break;
        }
        }
    }
}

// The value rounded as a section asks, and as the general form writes it.
TDecimal Rounded(double value, int precision, int decimals)
{
    return DoubleToDecimal(value, precision, decimals);
}

TDecimal Rounded(Currency value, int precision, int decimals)
{
    return CurrToDecimal(value, precision, decimals);
}

QString GeneralForm(double value, const TFormatSettings& fs)
{
    return GeneralText(DoubleToDecimal(value, 15, NoLimit), 15, 0, fs);
}

QString GeneralForm(Currency value, const TFormatSettings& fs)
{
    return GeneralText(CurrToDecimal(value, MaxCurrPrecision, NoLimit), 15, 0, fs);
}

template <typename TValue>
void FormatMask(TMaskText& out, const std::vector<TSection>& sections, int sign, TValue value, const TFormatSettings& fs)
{
    size_t index = 0;
    if (sign < 0 && sections.size() > 1 && !sections[1].Empty)
        index = 1;
    else if (sign == 0 && sections.size() > 2 && !sections[2].Empty)
        index = 2;
    const TSection& section = sections[index];
    if (section.Empty)
        return Put(out, GeneralForm(value, fs));

    const TSectionInfo& info = section.Info;
    const TDecimal d = info.Scientific ? Rounded(value, std::clamp(info.DigitCount, 1, MaxFloatPrecision), NoLimit)
                                       : Rounded(value, MaxCurrPrecision, info.DigitCount - info.DecimalIndex);
    if (d.kind != TDecimal::Kind::Finite || (!info.Scientific && d.Exponent > MaxFloatPrecision))
        return Put(out, GeneralForm(value, fs));
    if (d.IsZero() && sign != 0) {
        // A value that rounds to zero is shown as zero, never as "-0".
        if (sections.size() > 2 && !sections[2].Empty)
            return ApplySection(out, sections[2], TDecimal(), false, fs);
        if (index != 0)
            return ApplySection(out, sections[0], TDecimal(), false, fs);
    }
    ApplySection(out, section, d, sign < 0 && index == 0 && !d.IsZero(), fs);
}

}   // namespace

namespace rtl_detail {

QString FloatToText(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    precision = std::clamp(precision, 1, MaxFloatPrecision);
    digits = ClampDigits(format, digits);
    const TRounding r = RoundingFor(format, precision, digits);
    return DecimalToText(DoubleToDecimal(value, r.precision, r.decimals), format, precision, digits, fs);
}

QString CurrToText(Currency value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    precision = std::clamp(precision, 1, MaxCurrPrecision);
    digits = ClampDigits(format, digits);
    const TRounding r = RoundingFor(format, precision, digits);
    return DecimalToText(CurrToDecimal(value, r.precision, r.decimals), format, precision, digits, fs);
}

}   // namespace rtl_detail

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    return rtl_detail::FloatToText(value, format, precision, digits, fs);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings& fs)
{
    return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, fs);
}

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings());
}

// A Currency carries at most 19 digits, so the general form never needs an exponent.
QString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs)
{
    return rtl_detail::CurrToText(value, format, MaxCurrPrecision, digits, fs);
}

QString CurrToStrF(Currency value, TFloatFormat format, int digits)
{
    return CurrToStrF(value, format, digits, FormatSettings());
}

QString CurrToStr(Currency value, const TFormatSettings& fs)
{
    return CurrToStrF(value, TFloatFormat::ffGeneral, 0, fs);
}

QString CurrToStr(Currency value)
{
    return CurrToStr(value, FormatSettings());
}

TFloatMask::TFloatMask(const QString& AMask)
{
    const QStringList sections = SplitSections(AMask);
    FSections.reserve(size_t(sections.size()));
    for (const QString& text : sections) {
        TSection section;
        section.Empty = text.isEmpty();
        section.Info = ScanSection(text);
        section.Steps = ReadSteps(text, section.Info);
        FSections.push_back(std::move(section));
    }
}

TFloatMask::~TFloatMask() = default;
TFloatMask::TFloatMask(TFloatMask&&) noexcept = default;
TFloatMask& TFloatMask::operator=(TFloatMask&&) noexcept = default;

namespace {

int SignOf(double value)
{
    return std::isnan(value) ? 1 : (value < 0 ? -1 : (value > 0 ? 1 : 0));
}

int SignOf(Currency value)
{
    return value.Raw() < 0 ? -1 : (value.Raw() > 0 ? 1 : 0);
}

template <typename TValue>
QString MaskText(const std::vector<TSection>& sections, TValue value, const TFormatSettings& fs)
{
    TMaskText text;
    FormatMask(text, sections, SignOf(value), value, fs);
    return QString(text.constData(), text.size());
}

template <typename TValue>
void AppendMaskText(QString& out, const std::vector<TSection>& sections, TValue value, const TFormatSettings& fs)
{
    TMaskText text;
    FormatMask(text, sections, SignOf(value), value, fs);
    out.append(text.constData(), text.size());
}

}   // namespace

QString TFloatMask::Format(double AValue, const TFormatSettings& AFs) const
{
    return MaskText(FSections, AValue, AFs);
}

QString TFloatMask::Format(Currency AValue, const TFormatSettings& AFs) const
{
    return MaskText(FSections, AValue, AFs);
}

void TFloatMask::AppendTo(QString& AOut, double AValue, const TFormatSettings& AFs) const
{
    AppendMaskText(AOut, FSections, AValue, AFs);
}

void TFloatMask::AppendTo(QString& AOut, Currency AValue, const TFormatSettings& AFs) const
{
    AppendMaskText(AOut, FSections, AValue, AFs);
}

QString FormatFloat(const QString& fmt, double value, const TFormatSettings& fs)
{
    return TFloatMask(fmt).Format(value, fs);
}

QString FormatFloat(const QString& fmt, double value)
{
    return FormatFloat(fmt, value, FormatSettings());
}

QString FormatCurr(const QString& fmt, Currency value, const TFormatSettings& fs)
{
    return TFloatMask(fmt).Format(value, fs);
}

QString FormatCurr(const QString& fmt, Currency value)
{
    return FormatCurr(fmt, value, FormatSettings());
}
