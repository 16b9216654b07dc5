#pragma once
// Rounding of amounts and floating-point conversion of database values with a fallback.
#include "Platform/rtl/Currency.h"
#include "Units/foundation/BaseCL.h"

class Variant;

class TFloat : public TBaseCL {
public:
    // Rounds to ADecimales places (negative: tens, hundreds ...), halves away from zero.
    static Currency Round(Currency AValue, int ADecimales);
    // The default for Null or a value that does not convert.
    static double VarToFloatDef(const Variant& AValue, double ADefaultValue);
};
