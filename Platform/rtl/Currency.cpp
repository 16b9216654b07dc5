#include "Platform/rtl/Currency.h"

#include "Platform/rtl/Exception.h"

#include <cmath>
#include <limits>

namespace {

using Int128 = __int128;

const QString OverflowText = QStringLiteral("Floating point overflow");

[[noreturn]] void RaiseZeroDivide()
{
    throw EZeroDivide(QStringLiteral("Floating point division by zero"));
}

// n / d rounded to the nearest integer, halves to even; d > 0.
Int128 DivRoundEven(Int128 n, Int128 d)
{
    Int128 q = n / d;
    Int128 r = n % d;   // same sign as n
    if (r < 0)
        r = -r;
    const Int128 twice = 2 * r;
    if (twice > d || (twice == d && (q % 2) != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

int64_t ToRaw(Int128 value)
{
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min())
        throw EOverflow(OverflowText);
    return int64_t(value);
}

}   // namespace

void Currency::RaiseOverflow()
{
    throw EOverflow(OverflowText);
}

// The exact binary value times 10000, rounded once; no intermediate floating-point step.
Currency::Currency(double value)
{
    if (!std::isfinite(value))
        throw EOverflow(OverflowText);
    if (value == 0)
        return;
    // Most amounts have at most four decimals: then the product is within 2^-10 of the
    // whole number it rounds to (below 2^43 the product's error is smaller), so that whole
    // number is the exact rounding as well.
    const double scaledValue = value * double(Scale);
    if (std::fabs(scaledValue) < 0x1p43 && scaledValue == std::trunc(scaledValue)) {
        FRaw = int64_t(scaledValue);
        return;
    }
    int exp2 = 0;
    const double frac = std::frexp(std::fabs(value), &exp2);   // value = frac * 2^exp2, frac in [0.5, 1)
    const int64_t mantissa = int64_t(std::ldexp(frac, 53));     // exact 53-bit integer
    int shift = exp2 - 53;                                      // |value| = mantissa * 2^shift
    Int128 scaled = Int128(mantissa) * Scale;
    if (shift >= 0) {
        if (shift > 60)
            throw EOverflow(OverflowText);
        scaled <<= shift;
    } else {
        shift = -shift;
        if (shift > 120) {
            scaled = 0;
        } else {
            const Int128 divisor = Int128(1) << shift;
            scaled = DivRoundEven(scaled, divisor);
        }
    }
    FRaw = ToRaw(value < 0 ? -scaled : scaled);
}

int64_t Currency::Round() const
{
    return int64_t(DivRoundEven(FRaw, Scale));
}

Currency Currency::operator*(Currency o) const
{
    return FromRaw(ToRaw(DivRoundEven(Int128(FRaw) * o.FRaw, Scale)));
}

Currency Currency::operator/(Currency o) const
{
    if (o.FRaw == 0)
        RaiseZeroDivide();
    Int128 n = Int128(FRaw) * Scale;
    Int128 d = o.FRaw;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return FromRaw(ToRaw(DivRoundEven(n, d)));
}
