#pragma once
// The public holidays of the month calendars: TStdDato lists, for one year and one of seven
// countries, the dated public holidays (and, when asked, every Sunday) with a native and an
// English name each, and answers Easter, leap years, ISO week numbers, which listed day falls
// on a date and which days of a month are listed. THoliDay is one listed day. Nothing here
// reads settings or the database: the calendar that owns the list chooses country, language
// and markings.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

enum class TCountryLocale : uint8_t { Germany, Denmark, Norway, Sweden, USA, Greenland, France };

// The English names of the countries, indexed by TCountryLocale.
extern const QString CountryLocaleNames[7];

// Which of a day's two names is returned.
enum class TLanguage : uint8_t { hdNative, hdEnglish };

using THoliDayArray = QList<int>;

class THoliDay : public TObject {
public:
    // Without an English name the day takes the native one.
    THoliDay(const QString& Native, TDateTime aDate, const QString& English = QString());

    TDateTime Date() const { return FDate; }
    const QString& NativeName() const { return FNativeName; }
    const QString& EnglishName() const { return FEnglishName; }
    TLanguage Language() const { return FLanguage; }
    void SetLanguage(TLanguage Value) { FLanguage = Value; }
    bool FriendlyDate() const { return FFriendlyDate; }
    void SetFriendlyDate(bool Value) { FFriendlyDate = Value; }
    // The long date format when FriendlyDate, else the short one.
    QString DateAsStr() const;

private:
    TDateTime FDate;
    QString FNativeName;
    QString FEnglishName;
    TLanguage FLanguage = TLanguage::hdNative;
    bool FFriendlyDate = true;
};

class TStdDato : public TObject {
public:
    // The current year, Denmark, Sundays and holidays marked, native names; the list stays
    // empty until MakeHoliDays or a change of Year builds it.
    TStdDato();

    int Count() const { return int(FHListe.size()); }
    // The day at Index, or nullptr beyond the list.
    THoliDay* GetHoliDay(int Index) const;
    THoliDay* HoliDays(int Index) const { return GetHoliDay(Index); }

    int Year() const { return FYear; }
    // Rebuilds the list for Value.
    void SetYear(int Value);
    // The next four only take effect at the next rebuild.
    TCountryLocale Country() const { return FCountry; }
    void SetCountry(TCountryLocale Value) { FCountry = Value; }
    bool MarkSunday() const { return FMarkSunday; }
    void SetMarkSunday(bool Value) { FMarkSunday = Value; }
    bool MarkHolidays() const { return FMarkHolidays; }
    void SetMarkHolidays(bool Value) { FMarkHolidays = Value; }
    TLanguage Language() const { return FLanguage; }
    void SetLanguage(TLanguage Value) { FLanguage = Value; }
    // The country's word for Sunday, set by MakeHoliDays.
    const QString& SundayStr() const { return FSundayStr; }

    // A year argument of 0 means Year.
    // The Monday that starts ISO week 1 of AYear.
    TDateTime StartOfWeekOne(int AYear = 0) const;
    // 52 or 53.
    int WeeksOfYear(int AYear = 0) const;
    // The ISO week of the day of Dato (its time of day plays no part); 0 means today.
    int WeekNo(TDateTime Dato = 0) const;
    bool IsLeapYear(int AYear = 0) const;
    TDateTime GetEasterDay(int AYear = 0) const;
    // Rebuilds the list for AYear, which becomes Year.
    void MakeHoliDays(int AYear = 0);
    // The day numbers of the listed days of Month in AYear, in list order, duplicates kept;
    // a month of 13 to 24 counts as the month 12 before.
    THoliDayArray GetHolidaysInMonth(int Month, int AYear = 0) const;
    // The name, in Language, of the listed day on the day of aDate; the last listed wins,
    // so a holiday on a Sunday gives the holiday's name. Empty when none.
    QString GetHolidayName(TDateTime aDate) const;

private:
    int YearOrOwn(int AYear) const { return AYear == 0 ? FYear : AYear; }
    void Add(const QString& Native, TDateTime aDate, const QString& English = QString());
    void AddSundays(int AYear);
    void AddHolidays(int AYear);

    std::vector<std::unique_ptr<THoliDay>> FHListe;
    int FYear = 0;
    TCountryLocale FCountry = TCountryLocale::Denmark;
    bool FMarkSunday = true;
    bool FMarkHolidays = true;
    TLanguage FLanguage = TLanguage::hdNative;
    QString FSundayStr;
};
