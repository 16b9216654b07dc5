#include "Units/foundation/DateTimeKL.h"

#include "Platform/rtl/FormatSettings.h"

namespace {

bool Initialized = false;

const TResString LongDayNamesRes[7] = {
    {"LongDayNames.0", "Monday"},
    {"LongDayNames.1", "Tuesday"},
    {"LongDayNames.2", "Wednesday"},
    {"LongDayNames.3", "Thursday"},
    {"LongDayNames.4", "Friday"},
    {"LongDayNames.5", "Saturday"},
    {"LongDayNames.6", "Sunday"},
};

const TResString ShortDayNamesRes[7] = {
    {"ShortDayNames.0", "Mon."},
    {"ShortDayNames.1", "Tue."},
    {"ShortDayNames.2", "Wed."},
    {"ShortDayNames.3", "Thu."},
    {"ShortDayNames.4", "Fri."},
    {"ShortDayNames.5", "Sat."},
    {"ShortDayNames.6", "Sun."},
};

const TResString LongMonthNamesRes[12] = {
    {"LongMonthNames.0", "January"},
    {"LongMonthNames.1", "February"},
    {"LongMonthNames.2", "March"},
    {"LongMonthNames.3", "April"},
    {"LongMonthNames.4", "May"},
    {"LongMonthNames.5", "June"},
    {"LongMonthNames.6", "July"},
    {"LongMonthNames.7", "August"},
    {"LongMonthNames.8", "September"},
    {"LongMonthNames.9", "October"},
    {"LongMonthNames.10", "November"},
    {"LongMonthNames.11", "December"},
};

const TResString ShortMonthNamesRes[12] = {
    {"ShortMonthNames.0", "Jan"},
    {"ShortMonthNames.1", "Feb"},
    {"ShortMonthNames.2", "Mar"},
    {"ShortMonthNames.3", "Apr"},
    {"ShortMonthNames.4", "May"},
    {"ShortMonthNames.5", "Jun"},
    {"ShortMonthNames.6", "Jul"},
    {"ShortMonthNames.7", "Aug"},
    {"ShortMonthNames.8", "Sep"},
    {"ShortMonthNames.9", "Oct"},
    {"ShortMonthNames.10", "Nov"},
    {"ShortMonthNames.11", "Dec"},
};

} // namespace

QString DateFormat;
QString DayMonthFormat;
QString DayMonthYearFormat;
QString DateTimeFormat;
QString DateShortTimeFormat;
QString TimeFormat;
const QString YearMonthDayFormat = QStringLiteral("yyyymmdd");
const QString DayMonthYearCompactFormat = QStringLiteral("ddmmyyyy");
std::array<QString, 7> LongDayNames;
std::array<QString, 7> ShortDayNames;
std::array<QString, 12> LongMonthNames;
std::array<QString, 12> ShortMonthNames;

void TDateTimeRAH::Reload()
{
    LoadResStrings(LongDayNames, LongDayNamesRes);
}

namespace DateTimeKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(LongDayNames, LongDayNamesRes);
    LoadResStrings(ShortDayNames, ShortDayNamesRes);
    LoadResStrings(LongMonthNames, LongMonthNamesRes);
    LoadResStrings(ShortMonthNames, ShortMonthNamesRes);
    TRessourceHandlerList::Shared().AddObject(new TDateTimeRAH);

    const TFormatSettings& settings = FormatSettings();
    DateFormat = settings.ShortDateFormat;
    DayMonthFormat = QStringLiteral("dd%1MM").arg(settings.DateSeparator);
    DayMonthYearFormat = DayMonthFormat + settings.DateSeparator + QStringLiteral("yy");
    TimeFormat = settings.ShortTimeFormat;
    DateTimeFormat = DateFormat + QLatin1Char(' ') + settings.LongTimeFormat;
    DateShortTimeFormat = DateFormat + QLatin1Char(' ') + TimeFormat;
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    DateFormat.clear();
    DayMonthFormat.clear();
    DayMonthYearFormat.clear();
    DateTimeFormat.clear();
    DateShortTimeFormat.clear();
    TimeFormat.clear();
    LongDayNames = {};
    ShortDayNames = {};
    LongMonthNames = {};
    ShortMonthNames = {};
}

} // namespace DateTimeKL
