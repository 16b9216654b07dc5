#pragma once
// Integer conversions of database values with a fallback, rounding, and small sets as
// comma-separated ordinals for SQL IN lists.
#include "Platform/rtl/Set.h"
#include "Units/foundation/BaseCL.h"

#include <QString>
#include <cstdint>

class Variant;

class TInteger : public TBaseCL {
public:
    // The default for Null, an empty text or a value that does not convert.
    static int VarToIntDef(const Variant& AValue, int ADefaultValue);
    // False when the lowest 8 bits of VarToIntDef are 0.
    static bool VarToBoolDef(const Variant& AValue, bool ADefaultValue);
    // Halves round up for values from 0; negative values are truncated toward zero.
    // Raises EIntOverflow when the result does not fit in 64 bits.
    static int64_t Round(double X);
    // Returns the old X and adds N to X; raises EIntOverflow on 32-bit overflow.
    static int IncR(int& X, int N);
    static int Max(int Value, int AMax) { return Value < AMax ? Value : AMax; }
    static int NegAsZero(int AValue) { return AValue < 0 ? 0 : AValue; }
};

// The ordinals 0 to 15 of the members in rising order, joined by ",".
template <typename E>
QString WordSetToCSV(const Set<E>& ASet)
{
    QString result;
    for (int i = 0; i <= 15; ++i) {
        if (!ASet.Contains(static_cast<E>(i)))
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += QString::number(i);
    }
    return result;
}
