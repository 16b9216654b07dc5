#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FloatText.h"
#include "Platform/rtl/SysUtils.h"

#include <cstdint>
#include <string_view>

namespace {

enum class TFormatError { InvalidFormat, ArgumentMissing };

// Widths and precisions beyond this are refused: formats come from translation files and
// settings, and a typing error there must not make a string of a billion characters.
constexpr int MaxFormatWidth = 4096;

// The message quotes at most the first 31 characters of the format, as the platform does.
[[noreturn]] void RaiseFormatError(TFormatError error, const QString& fmt)
{
    const QString shown = fmt.left(31);
    if (error == TFormatError::ArgumentMissing)
        throw EConvertError(QStringLiteral("No argument for format '%1'").arg(shown));
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(shown));
}

bool IsIntegerKind(TVarRec::Kind k)
{
    return k == TVarRec::Kind::Integer || k == TVarRec::Kind::Int64 || k == TVarRec::Kind::UInt64;
}

// The value as the platform sees it for u and x: a 32-bit Integer argument is unsigned 32-bit.
uint64_t UnsignedValue(const TVarRec& arg)
{
    switch (arg.kind()) {
    case TVarRec::Kind::Integer: return uint32_t(int32_t(arg.AsInt64()));
    case TVarRec::Kind::UInt64: return arg.AsUInt64();
    default: return uint64_t(arg.AsInt64());
    }
}

class TFormatter {
public:
    TFormatter(const QString& fmt, const TVarRecs& args, const TFormatSettings& fs) : FFmt(fmt), FArgs(args), FFs(fs) {}

    // Every directive is checked before any text is built.
    QString Run()
    {
        Scan(false);
        FPos = 0;
        FArgIndex = 0;
        return Scan(true);
    }

private:
    QString Scan(bool build)
    {
        QString out;
        const int n = int(FFmt.size());
        while (FPos < n) {
            const QChar c = FFmt[FPos++];
            if (c != QLatin1Char('%')) {
                if (build)
                    out += c;
                continue;
            }
            if (FPos >= n)
                Fail(TFormatError::InvalidFormat);
            if (FFmt[FPos] == QLatin1Char('%')) {
                if (build)
                    out += c;
                ++FPos;
                continue;
            }
            const QString text = Specifier(build);
            if (build)
                out += text;
        }
        return out;
    }

    [[noreturn]] void Fail(TFormatError error) const { RaiseFormatError(error, FFmt); }

    QChar Peek() const { return FPos < FFmt.size() ? FFmt[FPos] : QChar(); }

    const TVarRec& NextArg()
    {
        if (FArgIndex < 0 || FArgIndex >= FArgs.size())
            Fail(TFormatError::ArgumentMissing);
        return FArgs[FArgIndex++];
    }

    // A number, or '*' for one taken from the arguments; -1 when there is none.
    int ReadNumber()
    {
        if (Peek() == QLatin1Char('*')) {
            ++FPos;
            const TVarRec& arg = NextArg();
            if (arg.kind() != TVarRec::Kind::Integer)
                Fail(TFormatError::InvalidFormat);
            return int(arg.AsInt64());
        }
        if (!Peek().isDigit() || Peek().unicode() > 127)
            return -1;
        int64_t value = 0;
        while (Peek().isDigit() && Peek().unicode() <= 127) {
            value = value * 10 + (Peek().unicode() - '0');
            if (value > 0x7FFFFFFF)
                Fail(TFormatError::InvalidFormat);
            ++FPos;
        }
        return int(value);
    }

    // The directive's text; in a check only whether it is sound.
    QString Specifier(bool build)
    {
        int number = ReadNumber();
        if (Peek() == QLatin1Char(':')) {
            ++FPos;
            FArgIndex = number < 0 ? 0 : number;
            number = -1;
        }
        bool left = false;
        if (number < 0 && Peek() == QLatin1Char('-')) {
            left = true;
            ++FPos;
        }
        int width = number >= 0 ? number : ReadNumber();
        int prec = -1;
        if (Peek() == QLatin1Char('.')) {
            ++FPos;
            prec = ReadNumber();
            if (prec < 0)
                prec = 0;
        }
        if (FPos >= FFmt.size() || width > MaxFormatWidth || prec > MaxFormatWidth)
            Fail(TFormatError::InvalidFormat);
        const char16_t letter = FFmt[FPos++].toUpper().unicode();
        if (letter > 127 || std::string_view("DUXEFGNMPS").find(char(letter)) == std::string_view::npos)
            Fail(TFormatError::InvalidFormat);
        const char type = char(letter);
        if (!build) {
            CheckArg(type, NextArg());
            return {};
        }
        QString text = Convert(type, prec);
        if (width > text.size())
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        return text;
    }

    // Raises unless the argument suits the type letter.
    void CheckArg(char type, const TVarRec& arg) const
    {
        bool fits = false;
        switch (type) {
        case 'D':
        case 'U':
        case 'X': fits = IsIntegerKind(arg.kind()); break;
        case 'E':
        case 'F':
        case 'G':
        case 'N':
        case 'M': fits = arg.kind() == TVarRec::Kind::Extended || arg.kind() == TVarRec::Kind::Currency; break;
        case 'P': fits = arg.kind() == TVarRec::Kind::Pointer; break;
        case 'S': fits = arg.kind() == TVarRec::Kind::String || arg.kind() == TVarRec::Kind::Char; break;
        default: break;
        }
        if (!fits)
            Fail(TFormatError::InvalidFormat);
    }

    QString Convert(char type, int prec)
    {
        const TVarRec& arg = NextArg();
        CheckArg(type, arg);
        switch (type) {
        case 'D': {
            bool negative = false;
            uint64_t magnitude = 0;
            if (arg.kind() == TVarRec::Kind::UInt64) {
                magnitude = arg.AsUInt64();
            } else {
                const int64_t v = arg.AsInt64();
                negative = v < 0;
                magnitude = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
            }
            QString digits = QString::number(magnitude);
            if (prec > digits.size())
                digits = digits.rightJustified(prec, QLatin1Char('0'));
            return negative ? QLatin1Char('-') + digits : digits;
        }
        case 'U': {
            QString digits = QString::number(UnsignedValue(arg));
            return prec > digits.size() ? digits.rightJustified(prec, QLatin1Char('0')) : digits;
        }
        case 'X': {
            QString digits = QString::number(UnsignedValue(arg), 16).toUpper();
            return prec > digits.size() ? digits.rightJustified(prec, QLatin1Char('0')) : digits;
        }
        case 'P':
            return QString::number(arg.AsUInt64(), 16).toUpper().rightJustified(int(sizeof(void*) * 2), QLatin1Char('0'));
        case 'S': {
            const QString& s = arg.AsString();
            return (prec >= 0 && prec < s.size()) ? s.left(prec) : s;
        }
        default:
            return FloatText(arg, type, prec);
        }
    }

    // e and g: significant digits (15 unless 0..18 is given), a three-digit exponent;
    // f, n and m: decimals (2, or CurrencyDecimals for m, unless 0..18 is given).
    QString FloatText(const TVarRec& arg, char type, int prec)
    {
        TFloatFormat format = TFloatFormat::ffFixed;
        int precision = 18;
        int digits = 0;
        switch (type) {
        case 'E':
        case 'G':
            format = type == 'E' ? TFloatFormat::ffExponent : TFloatFormat::ffGeneral;
            precision = (prec < 0 || prec > 18) ? 15 : prec;
            digits = 3;
            break;
        default:
            format = type == 'F' ? TFloatFormat::ffFixed : (type == 'N' ? TFloatFormat::ffNumber : TFloatFormat::ffCurrency);
            digits = (prec < 0 || prec > 18) ? (type == 'M' ? FFs.CurrencyDecimals : 2) : prec;
            break;
        }
        if (arg.kind() == TVarRec::Kind::Currency)
            return rtl_detail::CurrToText(arg.AsCurrency(), format, format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber
                                                                         || format == TFloatFormat::ffCurrency ? 19 : precision,
                                          digits, FFs);
        return rtl_detail::FloatToText(arg.AsDouble(), format, precision, digits, FFs);
    }

    const QString& FFmt;
    const TVarRecs& FArgs;
    const TFormatSettings& FFs;
    int FPos = 0;
    int FArgIndex = 0;
};

}   // namespace

QString Format(const QString& fmt, const TVarRecs& args, const TFormatSettings& fs)
{
    return TFormatter(fmt, args, fs).Run();
}

QString Format(const QString& fmt, const TVarRecs& args)
{
    return Format(fmt, args, FormatSettings());
}

Exception::Exception(const QString& fmt, const TVarRecs& args) : Exception(Format(fmt, args)) {}
