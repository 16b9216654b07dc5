#pragma once
// Date and time formats of the regional settings and the day and month names.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

extern QString DateFormat;
extern QString DayMonthFormat;
extern QString DayMonthYearFormat;
extern QString DateTimeFormat;
extern QString DateShortTimeFormat;
extern QString TimeFormat;
extern const QString YearMonthDayFormat;
extern const QString DayMonthYearCompactFormat;
// Day names, by TWeekDay ordinal (Monday first); translated, follows a change of language.
extern std::array<QString, 7> LongDayNames;
// Short day names, by TWeekDay ordinal; translated at start-up.
extern std::array<QString, 7> ShortDayNames;
// Month names, by TMonthNames ordinal; translated at start-up.
extern std::array<QString, 12> LongMonthNames;
// Short month names, by TMonthNames ordinal; translated at start-up.
extern std::array<QString, 12> ShortMonthNames;

// Loads LongDayNames again in the current language.
class TDateTimeRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace DateTimeKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace DateTimeKL
