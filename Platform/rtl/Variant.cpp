#include "Platform/rtl/Variant.h"

#include "Platform/rtl/SysUtils.h"

#include <cmath>
#include <limits>

namespace {

bool IsSignedIntType(TVarType t)
{
    switch (t) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

bool IsStrType(TVarType t)
{
    return t == varOleStr || t == varString || t == varUString;
}


[[noreturn]] void CastError(TVarType from, TVarType to)
{
    throw EVariantTypeCastError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                    .arg(VarTypeAsText(from), VarTypeAsText(to)));
}

[[noreturn]] void OverflowError(TVarType from, TVarType to)
{
    throw EVariantOverflowError(QStringLiteral("Overflow while converting variant of type (%1) into type (%2)")
                                    .arg(VarTypeAsText(from), VarTypeAsText(to)));
}

// Rounds to the nearest integer, halves to the even neighbour, whatever the FPU mode.
double RoundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5)
        return lower + 1;
    if (diff < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// The range of each integer kind.
bool IntRange(TVarType t, int64_t& lo, int64_t& hi)
{
    switch (t) {
    case varSmallint: lo = -32768; hi = 32767; return true;
    case varInteger: lo = std::numeric_limits<int32_t>::min(); hi = std::numeric_limits<int32_t>::max(); return true;
    case varShortInt: lo = -128; hi = 127; return true;
    case varByte: lo = 0; hi = 255; return true;
    case varWord: lo = 0; hi = 65535; return true;
    case varLongWord: lo = 0; hi = 4294967295LL; return true;
    case varInt64: lo = std::numeric_limits<int64_t>::min(); hi = std::numeric_limits<int64_t>::max(); return true;
    default: return false;
    }
}

int64_t CheckedInt(int64_t value, TVarType from, TVarType to)
{
    int64_t lo = 0;
    int64_t hi = 0;
    if (IntRange(to, lo, hi) && (value < lo || value > hi))
        OverflowError(from, to);
    return value;
}

int64_t DoubleToInt64(double value, TVarType from, TVarType to)
{
    const double r = RoundHalfEven(value);
    // 2^63 is the first value beyond the range; NaN fails both tests.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        OverflowError(from, to);
    return CheckedInt(int64_t(r), from, to);
}

} // namespace

QString VarTypeAsText(TVarType type)
{
    QString name;
    switch (type & varTypeMask) {
    case varEmpty: name = QStringLiteral("Empty"); break;
    case varNull: name = QStringLiteral("Null"); break;
    case varSmallint: name = QStringLiteral("Smallint"); break;
    case varInteger: name = QStringLiteral("Integer"); break;
    case varSingle: name = QStringLiteral("Single"); break;
    case varDouble: name = QStringLiteral("Double"); break;
    case varCurrency: name = QStringLiteral("Currency"); break;
    case varDate: name = QStringLiteral("Date"); break;
    case varOleStr: name = QStringLiteral("OleStr"); break;
    case varBoolean: name = QStringLiteral("Boolean"); break;
    case varShortInt: name = QStringLiteral("ShortInt"); break;
    case varByte: name = QStringLiteral("Byte"); break;
    case varWord: name = QStringLiteral("Word"); break;
    case varLongWord: name = QStringLiteral("Cardinal"); break;
    case varInt64: name = QStringLiteral("Int64"); break;
    case varUInt64: name = QStringLiteral("UInt64"); break;
    case varString: name = QStringLiteral("String"); break;
    case varUString: name = QStringLiteral("UnicodeString"); break;
    default: name = QStringLiteral("$%1").arg(type & varTypeMask, 4, 16, QLatin1Char('0')).toUpper(); break;
    }
    if (type & varByRef)
        name.prepend(QStringLiteral("ByRef "));
    return name;
}

// ---------------------------------------------------------------------------------------
// Construction

Variant Variant::WithType(TVarType type, Storage value)
{
    Variant v;
    v.FValue = std::move(value);
    v.FType = type;
    return v;
}

Variant::Variant(int v) : FValue(int64_t(v)), FType(varInteger) {}
Variant::Variant(unsigned v) : FValue(int64_t(v)), FType(varLongWord) {}
Variant::Variant(long v) : FValue(int64_t(v)), FType(varInt64) {}
Variant::Variant(long long v) : FValue(int64_t(v)), FType(varInt64) {}
Variant::Variant(unsigned long v) : FValue(uint64_t(v)), FType(varUInt64) {}
Variant::Variant(unsigned long long v) : FValue(uint64_t(v)), FType(varUInt64) {}
Variant::Variant(double v) : FValue(v), FType(varDouble) {}
Variant::Variant(Currency v) : FValue(v), FType(varCurrency) {}
Variant::Variant(TDateTime v) : FValue(v.Value()), FType(varDate) {}
Variant::Variant(bool v) : FValue(v), FType(varBoolean) {}
Variant::Variant(const QString& v) : FValue(v), FType(varUString) {}
Variant::Variant(const char* v) : FValue(QString::fromUtf8(v)), FType(varUString) {}

Variant Variant::AnsiString(const QString& v)
{
    return WithType(varString, v);
}

Variant Variant::OfType(TVarType type, int64_t v)
{
    if (IsSignedIntType(type))
        return WithType(type, CheckedInt(v, varInt64, type));
    return VarAsType(Variant(static_cast<long long>(v)), type);
}

Variant Variant::Null()
{
    return WithType(varNull, NullTag{});
}

Variant Variant::ByRef(Variant* target)
{
    // A reference to a reference refers to the final target.
    Variant* final = target ? const_cast<Variant*>(&target->Deref()) : nullptr;
    if (!final)
        return Variant();
    return WithType(varByRef, final);
}

// ---------------------------------------------------------------------------------------
// Inspection

const Variant& Variant::Deref() const
{
    if (FType == varByRef)
        return *std::get<Variant*>(FValue);
    return *this;
}

bool Variant::IsByRef() const
{
    return FType == varByRef;
}

TVarType Variant::VarType() const
{
    if (FType == varByRef)
        return varByRef | Deref().FType;
    return FType;
}

bool Variant::IsNull() const
{
    return Deref().FType == varNull;
}

bool Variant::IsEmpty() const
{
    return Deref().FType == varEmpty;
}

// ---------------------------------------------------------------------------------------
// Conversions

int64_t Variant::AsInt64() const
{
    const Variant& v = Deref();
    switch (v.FType) {
    case varEmpty:
        return 0;
    case varNull:
        CastError(varNull, varInt64);
    case varUInt64: {
        const uint64_t u = std::get<uint64_t>(v.FValue);
        if (u > uint64_t(std::numeric_limits<int64_t>::max()))
            OverflowError(varUInt64, varInt64);
        return int64_t(u);
    }
    case varSingle:
    case varDouble:
    case varDate:
        return DoubleToInt64(std::get<double>(v.FValue), v.FType, varInt64);
    case varCurrency:
        return std::get<Currency>(v.FValue).Round();
    case varBoolean:
        return std::get<bool>(v.FValue) ? -1 : 0;
    case varOleStr:
    case varString:
    case varUString: {
        const QString& s = std::get<QString>(v.FValue);
        int64_t i = 0;
        if (TryStrToInt64(s, i))
            return i;
        double d = 0;
        if (TryStrToFloat(s, d))
            return DoubleToInt64(d, v.FType, varInt64);
        CastError(v.FType, varInt64);
    }
    default:
        if (IsSignedIntType(v.FType))
            return std::get<int64_t>(v.FValue);
        CastError(v.FType, varInt64);
    }
}

uint64_t Variant::AsUInt64() const
{
    const Variant& v = Deref();
    if (v.FType == varUInt64)
        return std::get<uint64_t>(v.FValue);
    if (v.FType == varNull)
        CastError(varNull, varUInt64);
    if (IsStrType(v.FType)) {
        bool ok = false;
        const qulonglong u = Trim(std::get<QString>(v.FValue)).toULongLong(&ok, 10);
        if (ok)
            return u;
    }
    int64_t i = 0;
    try {
        i = v.AsInt64();
    } catch (const EVariantOverflowError&) {
        OverflowError(v.FType, varUInt64);
    } catch (const EVariantTypeCastError&) {
        CastError(v.FType, varUInt64);
    }
    if (i < 0)
        OverflowError(v.FType, varUInt64);
    return uint64_t(i);
}

int Variant::AsInteger() const
{
    const Variant& v = Deref();
    switch (v.FType) {
    case varNull:
        CastError(varNull, varInteger);
    case varOleStr:
    case varString:
    case varUString:
    case varSingle:
    case varDouble:
    case varDate:
    case varUInt64:
        break;
    default:
        return int(CheckedInt(v.AsInt64(), v.FType, varInteger));
    }
    // Conversions that can raise name Integer as their target.
    try {
        return int(CheckedInt(v.AsInt64(), v.FType, varInteger));
    } catch (const EVariantOverflowError&) {
        OverflowError(v.FType, varInteger);
    } catch (const EVariantTypeCastError&) {
        CastError(v.FType, varInteger);
    }
}

double Variant::AsDouble() const
{
    const Variant& v = Deref();
    switch (v.FType) {
    case varEmpty:
        return 0;
    case varNull:
        CastError(varNull, varDouble);
    case varUInt64:
        return double(std::get<uint64_t>(v.FValue));
    case varSingle:
    case varDouble:
    case varDate:
        return std::get<double>(v.FValue);
    case varCurrency:
        return std::get<Currency>(v.FValue).ToDouble();
    case varBoolean:
        return std::get<bool>(v.FValue) ? -1 : 0;
    case varOleStr:
    case varString:
    case varUString: {
        double d = 0;
        if (TryStrToFloat(std::get<QString>(v.FValue), d))
            return d;
        CastError(v.FType, varDouble);
    }
    default:
        if (IsSignedIntType(v.FType))
            return double(std::get<int64_t>(v.FValue));
        CastError(v.FType, varDouble);
    }
}

Currency Variant::AsCurrency() const
{
    const Variant& v = Deref();
    constexpr int64_t maxUnits = std::numeric_limits<int64_t>::max() / Currency::Scale;
    auto fromInt = [&](int64_t i) {
        if (i > maxUnits || i < -maxUnits)
            OverflowError(v.FType, varCurrency);
        return Currency(static_cast<long long>(i));
    };
    auto fromDouble = [&](double d) {
        // 2^63 / 10^4: beyond it the count of ten-thousandths does not fit.
        if (!(std::fabs(d) < 922337203685477.5807))
            OverflowError(v.FType, varCurrency);
        return Currency(d);
    };
    switch (v.FType) {
    case varEmpty:
        return Currency();
    case varNull:
        CastError(varNull, varCurrency);
    case varUInt64: {
        const uint64_t u = std::get<uint64_t>(v.FValue);
        if (u > uint64_t(maxUnits))
            OverflowError(v.FType, varCurrency);
        return fromInt(int64_t(u));
    }
    case varSingle:
    case varDouble:
    case varDate:
        return fromDouble(std::get<double>(v.FValue));
    case varCurrency:
        return std::get<Currency>(v.FValue);
    case varBoolean:
        return Currency(std::get<bool>(v.FValue) ? -1 : 0);
    case varOleStr:
    case varString:
    case varUString: {
        Currency c;
        if (TryStrToCurr(std::get<QString>(v.FValue), c))
            return c;
        CastError(v.FType, varCurrency);
    }
    default:
        if (IsSignedIntType(v.FType))
            return fromInt(std::get<int64_t>(v.FValue));
        CastError(v.FType, varCurrency);
    }
}

bool Variant::AsBoolean() const
{
    const Variant& v = Deref();
    switch (v.FType) {
    case varEmpty:
        return false;
    case varNull:
        CastError(varNull, varBoolean);
    case varUInt64:
        return std::get<uint64_t>(v.FValue) != 0;
    case varSingle:
    case varDouble:
    case varDate:
        return std::get<double>(v.FValue) != 0;
    case varCurrency:
        return std::get<Currency>(v.FValue).Raw() != 0;
    case varBoolean:
        return std::get<bool>(v.FValue);
    case varOleStr:
    case varString:
    case varUString: {
        bool b = false;
        if (TryStrToBool(std::get<QString>(v.FValue), b))
            return b;
        CastError(v.FType, varBoolean);
    }
    default:
        if (IsSignedIntType(v.FType))
            return std::get<int64_t>(v.FValue) != 0;
        CastError(v.FType, varBoolean);
    }
}

TDateTime Variant::AsDateTime() const
{
    const Variant& v = Deref();
    switch (v.FType) {
    case varNull:
        CastError(varNull, varDate);
    case varOleStr:
    case varString:
    case varUString: {
        TDateTime d;
        if (TryStrToDateTime(std::get<QString>(v.FValue), d))
            return d;
        CastError(v.FType, varDate);
    }
    default:
        try {
            return TDateTime(v.AsDouble());
        } catch (const EVariantTypeCastError&) {
            CastError(v.FType, varDate);
        }
    }
}

QString Variant::AsString() const
{
    const Variant& v = Deref();
    switch (v.FType) {
    case varEmpty:
        return QString();
    case varNull:
        CastError(varNull, varUString);
    case varUInt64:
        return QString::number(std::get<uint64_t>(v.FValue));
    case varSingle:
        return FloatToStrF(std::get<double>(v.FValue), TFloatFormat::ffGeneral, 7, 0);
    case varDouble:
        return FloatToStr(std::get<double>(v.FValue));
    case varDate:
        return DateTimeToStr(TDateTime(std::get<double>(v.FValue)));
    case varCurrency:
        return CurrToStr(std::get<Currency>(v.FValue));
    case varBoolean:
        return std::get<bool>(v.FValue) ? QStringLiteral("True") : QStringLiteral("False");
    case varOleStr:
    case varString:
    case varUString:
        return std::get<QString>(v.FValue);
    default:
        if (IsSignedIntType(v.FType))
            return QString::number(std::get<int64_t>(v.FValue));
        CastError(v.FType, varUString);
    }
}

// ---------------------------------------------------------------------------------------
// Comparison

bool Variant::operator==(const Variant& o) const
{
    const Variant& a = Deref();
    const Variant& b = o.Deref();
    const TVarType ta = a.FType;
    const TVarType tb = b.FType;
    if (ta == varNull || tb == varNull)
        return ta == tb;
    if (ta == varEmpty || tb == varEmpty) {
        if (ta == tb)
            return true;
        const Variant& other = ta == varEmpty ? b : a;
        if (IsStrType(other.FType))
            return other.AsString().isEmpty();
        if (other.FType == varBoolean)
            return !other.AsBoolean();
        return other.AsDouble() == 0;
    }
    if (IsStrType(ta) && IsStrType(tb))
        return std::get<QString>(a.FValue) == std::get<QString>(b.FValue);
    // A text against a Boolean or a date is read as that type.
    if (ta == varBoolean || tb == varBoolean) {
        if (IsStrType(ta) || IsStrType(tb))
            return a.AsBoolean() == b.AsBoolean();
    }
    if ((ta == varDate && IsStrType(tb)) || (tb == varDate && IsStrType(ta)))
        return a.AsDateTime().Value() == b.AsDateTime().Value();
    // Integers exactly; anything with a fraction or a text as floating-point.
    const bool intA = IsSignedIntType(ta) || ta == varBoolean;
    const bool intB = IsSignedIntType(tb) || tb == varBoolean;
    if ((intA || ta == varUInt64) && (intB || tb == varUInt64)) {
        if (ta == varUInt64 && tb == varUInt64)
            return std::get<uint64_t>(a.FValue) == std::get<uint64_t>(b.FValue);
        if (ta == varUInt64 || tb == varUInt64) {
            const uint64_t u = std::get<uint64_t>((ta == varUInt64 ? a : b).FValue);
            const int64_t i = (ta == varUInt64 ? b : a).AsInt64();
            return i >= 0 && uint64_t(i) == u;
        }
        return a.AsInt64() == b.AsInt64();
    }
    if (ta == varCurrency && tb == varCurrency)
        return std::get<Currency>(a.FValue) == std::get<Currency>(b.FValue);
    return a.AsDouble() == b.AsDouble();
}

// ---------------------------------------------------------------------------------------
// Free functions

bool VarIsNull(const Variant& v)
{
    return v.IsNull();
}

bool VarIsEmpty(const Variant& v)
{
    return v.IsEmpty();
}

bool VarIsClear(const Variant& v)
{
    return v.IsEmpty();
}

bool VarIsOrdinal(const Variant& v)
{
    const TVarType t = v.VarType() & varTypeMask;
    return IsSignedIntType(t) || t == varUInt64 || t == varBoolean;
}

bool VarIsFloat(const Variant& v)
{
    const TVarType t = v.VarType() & varTypeMask;
    return t == varSingle || t == varDouble || t == varCurrency;
}

bool VarIsNumeric(const Variant& v)
{
    return VarIsOrdinal(v) || VarIsFloat(v);
}

bool VarIsStr(const Variant& v)
{
    return IsStrType(v.VarType() & varTypeMask);
}

TVarType VarType(const Variant& v)
{
    return v.VarType();
}

QString VarToStr(const Variant& v)
{
    return VarToStrDef(v, QString());
}

QString VarToStrDef(const Variant& v, const QString& def)
{
    return v.IsNull() ? def : v.AsString();
}

TDateTime VarToDateTime(const Variant& v)
{
    return v.AsDateTime();
}

Variant VarAsType(const Variant& value, TVarType type)
{
    const Variant& v = value.Deref();
    if (type & ~varTypeMask)
        throw EVariantBadVarTypeError(QStringLiteral("Invalid variant type"));
    if (type == v.FType)
        return v;
    if (type == varEmpty)
        return Variant();
    if (type == varNull)
        return Variant::Null();
    if (v.FType == varNull)
        CastError(varNull, type);
    switch (type) {
    case varSingle: {
        const double d = v.AsDouble();
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
            OverflowError(v.FType, varSingle);
        return Variant::WithType(varSingle, double(float(d)));
    }
    case varDouble:
        return Variant(v.AsDouble());
    case varCurrency:
        return Variant(v.AsCurrency());
    case varDate:
        return Variant(v.AsDateTime());
    case varBoolean:
        return Variant(v.AsBoolean());
    case varOleStr:
    case varString:
    case varUString:
        return Variant::WithType(type, v.AsString());
    case varUInt64:
        return Variant::WithType(varUInt64, v.AsUInt64());
    default:
        break;
    }
    if (!IsSignedIntType(type))
        throw EVariantBadVarTypeError(QStringLiteral("Invalid variant type"));
    try {
        return Variant::WithType(type, CheckedInt(v.AsInt64(), v.FType, type));
    } catch (const EVariantOverflowError&) {
        OverflowError(v.FType, type);
    } catch (const EVariantTypeCastError&) {
        CastError(v.FType, type);
    }
}
