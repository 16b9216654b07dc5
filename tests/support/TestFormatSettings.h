#pragma once
// Format settings built by hand, so the number tests do not depend on the locale tables.
#include "Platform/rtl/FormatSettings.h"

inline TFormatSettings UsSettings()
{
    return TFormatSettings{};
}

inline TFormatSettings DanishLikeSettings()
{
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char(',');
    fs.ThousandSeparator = QLatin1Char('.');
    fs.CurrencyString = QStringLiteral("kr.");
    fs.CurrencyFormat = 2;
    fs.NegCurrFormat = 12;
    fs.CurrencyDecimals = 2;
    return fs;
}
