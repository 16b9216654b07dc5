// CONVERT, CAST, ISNUMERIC, ISDATE and the server's `+`.
#include "Platform/database/ServerFunctionsInternal.h"

#include "Platform/rtl/DateTime.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ServerFunctionsDetail {

namespace {

struct TargetType {
    enum class Kind { Char, Integer, Float, Money, Decimal, Bit, DateTime, SmallDateTime, Date, Time, Binary };
    Kind Type = Kind::Char;
    QString Name;          // lower case, for messages
    int64_t Length = 30;   // texts and binaries; -1 for MAX
    bool Fixed = false;    // CHAR, NCHAR, BINARY pad to the length
    bool National = false;
    int64_t Min = 0, Max = 0;   // integer ranges
    int Precision = 18, Scale = 0;
};

std::optional<TargetType> ParseTargetType(const QString& text)
{
    static thread_local const QRegularExpression re(
        QStringLiteral("^\\s*(\\w+)\\s*(?:\\(\\s*(\\w+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    TargetType t;
    t.Name = m.captured(1).toLower();
    const QString arg1 = m.captured(2), arg2 = m.captured(3);
    using K = TargetType::Kind;
    const QString& n = t.Name;
    auto integer = [&](int64_t min, int64_t max) {
        t.Type = K::Integer;
        t.Min = min;
        t.Max = max;
    };
    if (n == QLatin1String("char") || n == QLatin1String("nchar") || n == QLatin1String("varchar")
        || n == QLatin1String("nvarchar") || n == QLatin1String("binary") || n == QLatin1String("varbinary")) {
        t.Type = n.endsWith(QLatin1String("binary")) ? K::Binary : K::Char;
        t.Fixed = n == QLatin1String("char") || n == QLatin1String("nchar") || n == QLatin1String("binary");
        t.National = n.startsWith(QLatin1Char('n'));
        if (arg1.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0) {
            if (t.Fixed)
                return std::nullopt;
            t.Length = -1;
        } else if (!arg1.isEmpty()) {
            bool ok = false;
            t.Length = arg1.toLongLong(&ok);
            if (!ok || t.Length < 1)
                return std::nullopt;
        }
        return t;
    }
    if (!arg1.isEmpty() && n != QLatin1String("decimal") && n != QLatin1String("numeric") && n != QLatin1String("dec"))
        return std::nullopt;
    // The old large binary type, which template and picture columns still name.
    if (n == QLatin1String("image")) {
        t.Type = K::Binary;
        t.Length = -1;
        return t;
    }
    if (n == QLatin1String("int") || n == QLatin1String("integer"))
        integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    else if (n == QLatin1String("bigint"))
        integer(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    else if (n == QLatin1String("smallint"))
        integer(-32768, 32767);
    else if (n == QLatin1String("tinyint"))
        integer(0, 255);
    else if (n == QLatin1String("float") || n == QLatin1String("real"))
        t.Type = K::Float;
    else if (n == QLatin1String("money") || n == QLatin1String("smallmoney"))
        t.Type = K::Money;
    else if (n == QLatin1String("decimal") || n == QLatin1String("numeric") || n == QLatin1String("dec")) {
        t.Type = K::Decimal;
        if (!arg1.isEmpty()) {
            bool ok = false;
            t.Precision = arg1.toInt(&ok);
            t.Scale = arg2.isEmpty() ? 0 : arg2.toInt();
            if (!ok || t.Precision < 1 || t.Precision > 38 || t.Scale > t.Precision)
                return std::nullopt;
        }
    } else if (n == QLatin1String("bit"))
        t.Type = K::Bit;
    else if (n == QLatin1String("datetime") || n == QLatin1String("datetime2"))
        t.Type = K::DateTime;
    else if (n == QLatin1String("smalldatetime"))
        t.Type = K::SmallDateTime;
    else if (n == QLatin1String("date"))
        t.Type = K::Date;
    else if (n == QLatin1String("time"))
        t.Type = K::Time;
    else
        return std::nullopt;
    return t;
}

QString SourceTypeName(const SqlValue& v)
{
    return v.Type == SqlValue::Kind::Blob ? QStringLiteral("varbinary") : QStringLiteral("varchar");
}

// Half away from zero, with a value a representation error short of the half taken as
// the half it stands for: money and decimals are kept as doubles.
// 10 to the power of decimals; the powers up to 10^22 are exact doubles, so the table gives
// what std::pow gives, without its cost on every value of a cast.
double PowerOfTen(int decimals)
{
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return decimals >= 0 && decimals < int(std::size(Powers)) ? Powers[decimals] : std::pow(10.0, decimals);
}

double RoundDecimals(double v, int decimals)
{
    const double scale = PowerOfTen(decimals);
    const double magnitude = std::fabs(v * scale);
    double whole = std::floor(magnitude);
    const double frac = magnitude - whole;
    if (frac >= 0.5 || std::fabs(frac - 0.5) < 1e-9 * std::max(1.0, magnitude))
        whole += 1;
    return (v < 0 ? -whole : whole) / scale;
}

bool IsDateStyle(int style) { return IsServerDateStyle(style); }

using Result = std::optional<SqlValue>;   // nullopt: the error is set

Result ToText(sqlite3_context* ctx, const SqlValue& v, const TargetType& t, std::optional<int> style)
{
    QString s;
    bool truncates = true;
    if (v.IsNumber() && style && IsDateStyle(*style)) {
        const std::optional<QString> text = FormatServerDateTime(v.Number(), *style);
        if (!text) {
            ResultError(ctx, QLatin1String(DateTimeOverflowError));
            return std::nullopt;
        }
        s = *text;
    } else if (v.IsNumber()) {
        s = v.Type == SqlValue::Kind::Integer ? QString::number(v.Int) : NumberText(v.Real);
        truncates = false;
    } else if (v.Type == SqlValue::Kind::Blob) {
        s = t.National ? QString::fromUtf16(reinterpret_cast<const char16_t*>(v.Bytes.constData()), v.Bytes.size() / 2)
                       : QString::fromLatin1(v.Bytes);
    } else {
        s = v.Text;
    }
    if (t.Length >= 0 && s.size() > t.Length) {
        if (!truncates) {
            // The server shows a number that does not fit as a star, or refuses it for
            // Unicode texts.
            if (t.National) {
                ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(t.Name));
                return std::nullopt;
            }
            s = QStringLiteral("*");
        } else {
            s.truncate(t.Length);
        }
    }
    if (t.Fixed && s.size() < t.Length)
        s = s.leftJustified(t.Length, QLatin1Char(' '));
    return SqlValue::OfText(s);
}

// A text as a whole number the way the server reads it: digits with an optional sign and
// blanks around them, '' as 0; nullopt for anything else or beyond 64 bits.
std::optional<int64_t> TextInteger(const QString& text)
{
    static thread_local const QRegularExpression digits(QStringLiteral("^[+-]?\\d+$"));
    const QString s = text.trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const int64_t value = digits.match(s).hasMatch() ? s.toLongLong(&ok) : 0;
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

Result ToInteger(sqlite3_context* ctx, const SqlValue& v, const TargetType& t)
{
    int64_t value = 0;
    if (v.Type == SqlValue::Kind::Integer) {
        value = v.Int;
    } else if (v.Type == SqlValue::Kind::Real) {
        const double truncated = std::trunc(v.Real);
        if (!(truncated >= -9.2e18 && truncated <= 9.2e18)) {
            ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(t.Name));
            return std::nullopt;
        }
        value = static_cast<int64_t>(truncated);
    } else {
        const std::optional<int64_t> read = TextInteger(v.Text);
        if (!read) {
            ResultError(ctx, QStringLiteral("Conversion failed when converting the %1 value '%2' to data type %3.")
                                 .arg(SourceTypeName(v), v.Text, t.Name));
            return std::nullopt;
        }
        value = *read;
        if (value < t.Min || value > t.Max) {
            ResultError(ctx, QStringLiteral("The conversion of the %1 value '%2' overflowed an %3 column.")
                                 .arg(SourceTypeName(v), v.Text, t.Name));
            return std::nullopt;
        }
    }
    if (value < t.Min || value > t.Max) {
        ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(t.Name));
        return std::nullopt;
    }
    return SqlValue::OfInt(value);
}

// A text as a number the way the server reads it for float, money and decimal targets.
std::optional<double> TextNumber(const QString& text, bool money)
{
    QString s = text.trimmed();
    if (money) {
        s.remove(QLatin1Char(','));
        if (s.startsWith(QLatin1Char('$')))
            s = s.mid(1).trimmed();
        else if (s.size() > 1 && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) && s[1] == QLatin1Char('$'))
            s.remove(1, 1);
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

Result ToNumber(sqlite3_context* ctx, const SqlValue& v, const TargetType& t)
{
    using K = TargetType::Kind;
    double d = v.Number();
    if (v.Type == SqlValue::Kind::Text || v.Type == SqlValue::Kind::Blob) {
        const QString s = v.Type == SqlValue::Kind::Blob ? QString::fromLatin1(v.Bytes) : v.Text;
        std::optional<double> n = TextNumber(s, t.Type == K::Money);
        if (!n && s.trimmed().isEmpty() && t.Type != K::Decimal)
            n = 0.0;   // an empty text is 0 to float and money, an error to decimal
        if (!n) {
            const QString message = t.Type == K::Money
                ? QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax.")
                : QStringLiteral("Error converting data type %1 to %2.")
                      .arg(SourceTypeName(v), t.Type == K::Float ? QStringLiteral("float") : QStringLiteral("numeric"));
            ResultError(ctx, message);
            return std::nullopt;
        }
        d = *n;
    }
    if (t.Type == K::Float)
        return SqlValue::OfReal(d);
    if (t.Type == K::Money)
        return SqlValue::OfReal(RoundDecimals(d, 4));
    const double rounded = RoundDecimals(d, t.Scale);
    if (std::fabs(rounded) >= std::pow(10.0, t.Precision - t.Scale)) {
        ResultError(ctx, QStringLiteral("Arithmetic overflow error converting %1 to data type numeric.")
                             .arg(v.IsNumber() ? QStringLiteral("expression") : SourceTypeName(v)));
        return std::nullopt;
    }
    if (t.Scale == 0 && std::fabs(rounded) < 9e18)
        return SqlValue::OfInt(static_cast<int64_t>(rounded));
    return SqlValue::OfReal(rounded);
}

Result ToBit(sqlite3_context* ctx, const SqlValue& v)
{
    if (v.IsNumber())
        return SqlValue::OfInt(v.Number() != 0 ? 1 : 0);
    const QString s = v.Text.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return SqlValue::OfInt(0);
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return SqlValue::OfInt(1);
    if (const std::optional<double> n = TextNumber(s, false))
        return SqlValue::OfInt(*n != 0 ? 1 : 0);
    ResultError(ctx, QStringLiteral("Conversion failed when converting the %1 value '%2' to data type bit.")
                         .arg(SourceTypeName(v), v.Text));
    return std::nullopt;
}

Result ToDateTime(sqlite3_context* ctx, const SqlValue& v, const TargetType& t, std::optional<int> style)
{
    using K = TargetType::Kind;
    double d = v.Number();
    if (v.IsNumber() && !InDateTimeRange(d)) {
        ResultError(ctx, QLatin1String(DateTimeOverflowError));
        return std::nullopt;
    }
    if (v.Type == SqlValue::Kind::Blob) {
        ResultError(ctx, QStringLiteral("Explicit conversion from data type varbinary to %1 is not allowed.").arg(t.Name));
        return std::nullopt;
    }
    if (v.Type == SqlValue::Kind::Text) {
        const std::optional<double> parsed = ParseServerDateTime(v.Text, style && StyleIsDayFirst(*style));
        if (!parsed) {
            ResultError(ctx, QLatin1String(DateConversionError));
            return std::nullopt;
        }
        d = *parsed;
    }
    switch (t.Type) {
    case K::Date: return SqlValue::OfReal(DateOf(d));
    case K::Time: return SqlValue::OfReal(ServerDayZero + TimeOf(d));
    case K::SmallDateTime: {
        const double minutes = std::round(TimeOf(d) * MinsPerDay);
        return SqlValue::OfReal(DateOf(d) + (d < 0 ? -1 : 1) * minutes / MinsPerDay);
    }
    default: return SqlValue::OfReal(d);
    }
}

Result ToBinary(const SqlValue& v, const TargetType& t)
{
    SqlValue r;
    r.Type = SqlValue::Kind::Blob;
    r.Bytes = v.Type == SqlValue::Kind::Blob ? v.Bytes
              : v.Type == SqlValue::Kind::Text ? v.Text.toUtf8()
                                               : (v.Type == SqlValue::Kind::Integer ? QByteArray::number(v.Int)
                                                                                     : NumberText(v.Real).toUtf8());
    if (t.Length >= 0 && r.Bytes.size() > t.Length)
        r.Bytes.truncate(t.Length);
    if (t.Fixed && r.Bytes.size() < t.Length)
        r.Bytes.append(QByteArray(t.Length - r.Bytes.size(), '\0'));
    return r;
}

// The target type of a text, the last few read again without parsing: a select converts to
// the same few types on every row. One set per thread, as the pattern.
const std::optional<TargetType>& TargetTypeOf(const QString& typeText)
{
    struct TKnown {
        QString Text;
        std::optional<TargetType> Type;
    };
    constexpr size_t Kept = 4;
    static thread_local std::array<TKnown, Kept> known;
    static thread_local size_t count = 0, next = 0;
    for (size_t i = 0; i < count; ++i)
        if (known[i].Text == typeText)
            return known[i].Type;
    TKnown& slot = known[next];
    slot.Text = typeText;
    slot.Type = ParseTargetType(typeText);
    next = (next + 1) % Kept;
    count = std::max(count, next == 0 ? Kept : next);
    return slot.Type;
}

// The target type of argument typeIndex. The type is a constant of the statement, so it is
// parsed once per statement and kept with the argument (the library's auxiliary data, which
// it drops when the argument is not constant); null after setting the error.
const TargetType* TargetTypeOfArgument(sqlite3_context* ctx, sqlite3_value** argv, int typeIndex, std::optional<TargetType>& parsed)
{
    if (const auto* kept = static_cast<const TargetType*>(sqlite3_get_auxdata(ctx, typeIndex)))
        return kept;
    const QString typeText = ValueText(argv[typeIndex]);
    parsed = TargetTypeOf(typeText);
    if (!parsed) {
        ResultError(ctx, QStringLiteral("Type %1 is not a defined system type.").arg(typeText.trimmed()));
        return nullptr;
    }
    // The library may free the copy at once; this call reads the local one.
    sqlite3_set_auxdata(ctx, typeIndex, new TargetType(*parsed), [](void* p) { delete static_cast<TargetType*>(p); });
    return &*parsed;
}

void ConvertValue(sqlite3_context* ctx, sqlite3_value** argv, int typeIndex, int valueIndex, std::optional<int> style)
{
    std::optional<TargetType> parsed;
    const TargetType* t = TargetTypeOfArgument(ctx, argv, typeIndex, parsed);
    if (!t)
        return;
    sqlite3_value* valueArg = argv[valueIndex];
    using K = TargetType::Kind;
    // A number to float or money, the common case of the views' amounts: what ToNumber gives.
    const int valueType = sqlite3_value_type(valueArg);
    if ((valueType == SQLITE_INTEGER || valueType == SQLITE_FLOAT) && (t->Type == K::Float || t->Type == K::Money)) {
        const double d = valueType == SQLITE_INTEGER ? static_cast<double>(sqlite3_value_int64(valueArg)) : sqlite3_value_double(valueArg);
        return sqlite3_result_double(ctx, t->Type == K::Money ? RoundDecimals(d, 4) : d);
    }
    // A date-time to a text in a date style: the last text made is kept, because a
    // correlated sub-select converts the same outer value for every row it reads.
    if ((valueType == SQLITE_INTEGER || valueType == SQLITE_FLOAT) && t->Type == K::Char && style && IsDateStyle(*style)) {
        struct TLastDateText {
            bool Valid = false;
            double Value = 0;
            int Style = 0;
            int64_t Length = 0;
            bool Fixed = false;
            QByteArray Utf8;
        };
        static thread_local TLastDateText last;
        const double d = sqlite3_value_double(valueArg);
        if (!(last.Valid && last.Value == d && last.Style == *style && last.Length == t->Length && last.Fixed == t->Fixed)) {
            const Result text = ToText(ctx, SqlValue::OfReal(d), *t, style);
            if (!text)
                return;   // the error is set
            last = {true, d, *style, t->Length, t->Fixed, text->Text.toUtf8()};
        }
        return sqlite3_result_text(ctx, last.Utf8.constData(), static_cast<int>(last.Utf8.size()), SQLITE_TRANSIENT);
    }
    const SqlValue v = SqlValue::From(valueArg);
    if (v.IsNull())
        return sqlite3_result_null(ctx);
    Result r;
    switch (t->Type) {
    case K::Char: r = ToText(ctx, v, *t, style); break;
    case K::Integer: r = ToInteger(ctx, v, *t); break;
    case K::Float:
    case K::Money:
    case K::Decimal: r = ToNumber(ctx, v, *t); break;
    case K::Bit: r = ToBit(ctx, v); break;
    case K::DateTime:
    case K::SmallDateTime:
    case K::Date:
    case K::Time: r = ToDateTime(ctx, v, *t, style); break;
    case K::Binary: r = ToBinary(v, *t); break;
    }
    if (r)
        r->Result(ctx);
}

// CONVERT('type', value[, style])
void ConvertFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::optional<int> style;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL)
        style = sqlite3_value_int(argv[2]);
    ConvertValue(ctx, argv, 0, 1, style);
}

// SQLCAST(value, 'type'), for CAST(value AS type).
void CastFunc(sqlite3_context* ctx, int, sqlite3_value** argv) { ConvertValue(ctx, argv, 1, 0, std::nullopt); }

void IsNumericFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const SqlValue v = SqlValue::From(argv[0]);
    if (v.IsNumber())
        return sqlite3_result_int(ctx, 1);
    if (v.Type != SqlValue::Kind::Text)
        return sqlite3_result_int(ctx, 0);
    // Sign, currency sign, digits with thousands commas, a point and an exponent.
    static thread_local const QRegularExpression re(QStringLiteral(
        "^\\s*[+-]?\\s*[$\\x{00A3}\\x{20AC}\\x{00A5}]?\\s*[+-]?(?=[\\d,]*\\.?\\d)[\\d,]*\\.?\\d*(?:[eEdD][+-]?\\d+)?\\s*$"));
    sqlite3_result_int(ctx, re.match(v.Text).hasMatch() ? 1 : 0);
}

void IsDateFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_int(ctx, 0);
    const QString s = ValueText(argv[0]);
    // An empty text converts to 1 January 1900 but is not a date.
    sqlite3_result_int(ctx, !s.trimmed().isEmpty() && ParseServerDateTime(s, false) ? 1 : 0);
}

// One step of the server's `+`.
Result Plus(sqlite3_context* ctx, const SqlValue& a, const SqlValue& b)
{
    using Kind = SqlValue::Kind;
    if (a.IsNull() || b.IsNull())
        return SqlValue();
    if (a.Type == Kind::Text && b.Type == Kind::Text)
        return SqlValue::OfText(a.Text + b.Text);
    if (a.Type == Kind::Blob && b.Type == Kind::Blob) {
        SqlValue r = a;
        r.Bytes += b.Bytes;
        return r;
    }
    if (a.Type == Kind::Blob || b.Type == Kind::Blob) {
        ResultError(ctx, QStringLiteral("Operand type clash: varbinary is incompatible with the other operand."));
        return std::nullopt;
    }
    SqlValue x = a, y = b;
    // A text beside a number is read as a number, or as a date-time beside a date-time
    // (which here is a float).
    for (SqlValue* side : {&x, &y}) {
        if (side->Type != Kind::Text)
            continue;
        const SqlValue& other = side == &x ? y : x;
        static thread_local const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
        bool ok = false;
        if (integer.match(side->Text).hasMatch() || side->Text.trimmed().isEmpty()) {
            const int64_t n = side->Text.trimmed().isEmpty() ? 0 : side->Text.trimmed().toLongLong(&ok);
            if (ok || side->Text.trimmed().isEmpty()) {
                *side = SqlValue::OfInt(n);
                continue;
            }
        }
        if (other.Type == Kind::Real) {
            if (const std::optional<double> d = TextNumber(side->Text, false)) {
                *side = SqlValue::OfReal(*d);
                continue;
            }
            if (const std::optional<double> d = ParseServerDateTime(side->Text, false)) {
                *side = SqlValue::OfReal(*d);
                continue;
            }
        }
        ResultError(ctx, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                             .arg(side->Text, other.Type == Kind::Integer ? QStringLiteral("int") : QStringLiteral("float")));
        return std::nullopt;
    }
    if (x.Type == Kind::Integer && y.Type == Kind::Integer) {
        int64_t sum = 0;
        if (__builtin_add_overflow(x.Int, y.Int, &sum)) {
            ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
            return std::nullopt;
        }
        return SqlValue::OfInt(sum);
    }
    return SqlValue::OfReal(x.Number() + y.Number());
}

// SQLPLUS(a, b[, c ...]) = a + b + c, from the left as the server evaluates it.
void PlusFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2) {
        ResultError(ctx, QStringLiteral("SQLPLUS takes at least two operands."));
        return;
    }
    SqlValue acc = SqlValue::From(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const Result r = Plus(ctx, acc, SqlValue::From(argv[i]));
        if (!r)
            return;
        acc = *r;
    }
    acc.Result(ctx);
}

// SQLXOR(a, b[, c ...]) = a ^ b ^ c: each operand once, so that a chain stays as long as its
// text. As with the library's | and &, the operands are taken as integers; NULL gives NULL.
void XorFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2) {
        ResultError(ctx, QStringLiteral("SQLXOR takes at least two operands."));
        return;
    }
    int64_t result = 0;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        result ^= sqlite3_value_int64(argv[i]);
    }
    sqlite3_result_int64(ctx, result);
}

}   // namespace

void RegisterServerConvertFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "CONVERT", 2, flags, nullptr, ConvertFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "CONVERT", 3, flags, nullptr, ConvertFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "SQLCAST", 2, flags, nullptr, CastFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ISNUMERIC", 1, flags, nullptr, IsNumericFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ISDATE", 1, flags, nullptr, IsDateFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "SQLPLUS", -1, flags, nullptr, PlusFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "SQLXOR", -1, flags, nullptr, XorFunc, nullptr, nullptr, nullptr);
}

}   // namespace ServerFunctionsDetail

bool ServerTextToValue(const QString& AText, TDbDataType AType, TDbValue& AResult)
{
    using namespace ServerFunctionsDetail;
    switch (AType) {
    case TDbDataType::dtInteger:
    case TDbDataType::dtInt64: {
        const std::optional<int64_t> n = TextInteger(AText);
        if (!n)
            return false;
        if (AType == TDbDataType::dtInt64) {
            AResult = TDbValue::Int64(*n);
            return true;
        }
        if (*n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max())
            return false;
        AResult = TDbValue::Integer(int(*n));
        return true;
    }
    case TDbDataType::dtFloat:
    case TDbDataType::dtCurrency: {
        const bool money = AType == TDbDataType::dtCurrency;
        std::optional<double> n = AText.trimmed().isEmpty() ? std::optional<double>(0.0) : TextNumber(AText, money);
        if (!n)
            return false;
        if (!money) {
            AResult = TDbValue::Float(*n);
            return true;
        }
        // Money holds 922,337,203,685,477.5807 at most.
        if (std::fabs(*n) >= 922337203685477.0)
            return false;
        AResult = TDbValue::Money(Currency(RoundDecimals(*n, 4)));
        return true;
    }
    case TDbDataType::dtBoolean: {
        const QString s = AText.trimmed();
        if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            AResult = TDbValue::Boolean(false);
            return true;
        }
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            AResult = TDbValue::Boolean(true);
            return true;
        }
        const std::optional<double> n = TextNumber(s, false);
        if (!n)
            return false;
        AResult = TDbValue::Boolean(*n != 0);
        return true;
    }
    case TDbDataType::dtDateTime: {
        const std::optional<double> d = ParseServerDateTime(AText, false);
        if (!d || !InDateTimeRange(*d))
            return false;
        AResult = TDbValue::DateTime(TDateTime(*d));
        return true;
    }
    default: return false;
    }
}
