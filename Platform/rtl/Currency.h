#pragma once
// Fixed-point money: a signed 64-bit count of ten-thousandths, as the platform's Currency.
#include <QString>
#include <cstdint>
#include <compare>

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units: Currency(12) is 12.0000.
    constexpr Currency(int units) : FRaw(int64_t(units) * Scale) {}
    constexpr Currency(long long units) : FRaw(int64_t(units) * Scale) {}
    // Rounded to the nearest ten-thousandth, halves to even, as the platform converts.
    // Raises EOverflow (an EConvertError-like Exception) when out of range.
    Currency(double value);

    static constexpr Currency FromRaw(int64_t raw) { Currency c; c.FRaw = raw; return c; }
    constexpr int64_t Raw() const { return FRaw; }
    double ToDouble() const { return double(FRaw) / double(Scale); }
    explicit operator double() const { return ToDouble(); }
    // Truncated toward zero, and rounded as the platform's Round (halves to even).
    int64_t Trunc() const { return FRaw / Scale; }
    int64_t Round() const;

    // Results outside the 64-bit range raise EOverflow; a zero divisor raises EZeroDivide.
    Currency operator-() const
    {
        if (FRaw == INT64_MIN)   // checked first: negating it is undefined
            RaiseOverflow();
        return FromRaw(-FRaw);
    }
    Currency operator+(Currency o) const
    {
        int64_t r = 0;
        const bool overflowed = __builtin_add_overflow(FRaw, o.FRaw, &r);
        return FromRaw(Checked(overflowed, r));
    }
    Currency operator-(Currency o) const
    {
        int64_t r = 0;
        const bool overflowed = __builtin_sub_overflow(FRaw, o.FRaw, &r);
        return FromRaw(Checked(overflowed, r));
    }
    // Products and quotients are exact to the ten-thousandth, halves to even.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    Currency operator*(int n) const
    {
        int64_t r = 0;
        const bool overflowed = __builtin_mul_overflow(FRaw, int64_t(n), &r);
        return FromRaw(Checked(overflowed, r));
    }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency& operator*=(Currency o) { return *this = *this * o; }
    Currency& operator/=(Currency o) { return *this = *this / o; }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

private:
    [[noreturn]] static void RaiseOverflow();
    static int64_t Checked(bool overflowed, int64_t value)
    {
        if (overflowed)
            RaiseOverflow();
        return value;
    }

    int64_t FRaw = 0;
};
