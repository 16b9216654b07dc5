#include "Units/economy/CurrencyCL.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/Variant.h"
#include "Units/foundation/FloatCL.h"

#include <algorithm>

namespace {

// The decimals a Currency holds.
constexpr int CurrencyDecimals = 4;
// VarDec looks no further than this.
constexpr int MaxVarDecimals = 3;

}   // namespace

QString TCurrency::BlankCurrToStr(Currency ACurrency)
{
    return ACurrency > Currency() ? CurrToStr(ACurrency) : QString();
}

Currency TCurrency::TruncateDecimals(Currency ACurrency, int ANumberOfDecimals)
{
    // On the raw ten-thousandths: no binary fraction gets in the way of 1.23 staying 1.23.
    const int decimals = std::clamp(ANumberOfDecimals, -14, CurrencyDecimals);
    int64_t step = 1;
    for (int i = decimals; i < CurrencyDecimals; ++i)
        step *= 10;
    return Currency::FromRaw(ACurrency.Raw() / step * step);
}

int TCurrency::VarDec(Currency AValue, int ADecimals)
{
    int decimals = ADecimals;
    while (decimals < MaxVarDecimals && TFloat::Round(AValue, decimals) != AValue)
        ++decimals;
    return decimals;
}

Currency TCurrency::VarToCurrencyDef(const Variant& AValue, Currency ADefaultValue)
{
    const Variant& v = AValue.Deref();
    if (v.IsNull())
        return ADefaultValue;
    try {
        return v.AsCurrency();
    } catch (const Exception&) {
        return ADefaultValue;
    }
}
