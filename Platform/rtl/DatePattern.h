#pragma once
// The date fields' pattern (a Qt date edit's display format) for the platform's date
// patterns, so that a date a user types or picks shows as the format settings print it.
#include "Platform/rtl/FormatSettings.h"

#include <QString>

// A platform date pattern ("dd/mm/yyyy", "m/d/yy"; "/" stands for the date separator) as a
// Qt display format ("dd.MM.yyyy" with "." as the separator). Quoted text stays literal.
QString QtDatePattern(const QString& APattern, const TFormatSettings& AFormat);
// The user's short date format (FormatSettings().ShortDateFormat) as a Qt display format.
QString QtShortDatePattern();
