#include "Units/foundation/IntegerCL.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"

#include <cmath>

namespace {
const QString IntOverflowText = QStringLiteral("Integer overflow");
}

int TInteger::VarToIntDef(const Variant& AValue, int ADefaultValue)
{
    const Variant& v = AValue.Deref();
    if (v.IsNull())
        return ADefaultValue;
    if (VarIsStr(v) && v.AsString().isEmpty())
        return ADefaultValue;
    try {
        return v.AsInteger();
    } catch (const Exception&) {
        return ADefaultValue;
    }
}

bool TInteger::VarToBoolDef(const Variant& AValue, bool ADefaultValue)
{
    return (VarToIntDef(AValue, ADefaultValue ? 1 : 0) & 0xFF) != 0;
}

int64_t TInteger::Round(double X)
{
    // 2^63 is exact as a double; beyond it (or NaN) no 64-bit truncation exists.
    constexpr double Limit = 9223372036854775808.0;
    if (!(X >= -Limit && X < Limit))
        throw EIntOverflow(IntOverflowText);
    const int64_t t = int64_t(std::trunc(X));
    // Compared in extended precision, as the platform computes it.
    const long double x = X;
    if (x - static_cast<long double>(t) >= static_cast<long double>(t) + 1.0L - x) {
        int64_t up;
        if (__builtin_add_overflow(t, int64_t(1), &up))
            throw EIntOverflow(IntOverflowText);
        return up;
    }
    return t;
}

int TInteger::IncR(int& X, int N)
{
    const int old = X;
    int sum;
    if (__builtin_add_overflow(X, N, &sum))
        throw EIntOverflow(IntOverflowText);
    X = sum;
    return old;
}

TIntegerList TIntegerList::Parse(const QString& ACSV)
{
    TIntegerList result;
    if (ACSV.trimmed().isEmpty())
        return result;
    for (const QString& item : ACSV.split(QLatin1Char(',')))
        result.FItems.append(StrToInt64(item.trimmed()));
    return result;
}

QString TIntegerList::CSV() const
{
    QString result;
    for (const int64_t item : FItems) {
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += QString::number(item);
    }
    return result;
}
