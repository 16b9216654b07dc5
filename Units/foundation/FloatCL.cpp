#include "Units/foundation/FloatCL.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Variant.h"

#include <cmath>

Currency TFloat::Round(Currency AValue, int ADecimales)
{
    // Works on the raw count of ten-thousandths so that amounts such as 2.345 round as
    // written rather than as their nearest binary fraction.
    const double p = std::pow(10.0, ADecimales);
    const double c = double(AValue.Raw());
    const double r = c >= 0 ? std::trunc((p * c + 5000) / 10000) : std::trunc((p * c - 5000) / 10000);
    return Currency(r / p);
}

double TFloat::VarToFloatDef(const Variant& AValue, double ADefaultValue)
{
    const Variant& v = AValue.Deref();
    if (v.IsNull())
        return ADefaultValue;
    try {
        return v.AsDouble();
    } catch (const Exception&) {
        return ADefaultValue;
    }
}
