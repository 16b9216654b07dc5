#pragma once
// TCurrency: class functions on amounts of money (four decimals): blank texts for nothing
// owed, truncation, the decimals an amount needs and conversion of database values.
#include "Platform/rtl/Currency.h"
#include "Units/foundation/BaseCL.h"

#include <QString>

class Variant;

class TCurrency : public TBaseCL {
public:
    // The amount in the process's format when above 0; empty for 0 and below.
    static QString BlankCurrToStr(Currency ACurrency);
    // Cuts the amount to that many decimals toward zero (at most the four money has).
    static Currency TruncateDecimals(Currency ACurrency, int ANumberOfDecimals);
    // The decimals the amount needs, from ADecimals up to 3; a start of 3 or more is kept.
    static int VarDec(Currency AValue, int ADecimals);
    // The value as an amount; the default for Null or a value that does not convert.
    static Currency VarToCurrencyDef(const Variant& AValue, Currency ADefaultValue);
};
