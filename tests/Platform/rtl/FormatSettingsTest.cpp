#include "Platform/rtl/FormatSettings.h"
#include "tests/support/QStringPrinter.h"
#include "Platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <set>

namespace {
const int TableIds[] = {127, 1030, 1031, 1033, 1036, 1039, 1044, 1053, 1080, 1135, 2057, 6153};
}

TEST(FormatSettings, WindowsValuesOfTheMainLocales)
{
    const struct {
        int Id;
        QChar DateSep, Decimal, Thousand;
        const char* ShortDate;
        const char* LongTime;
        const char* Currency;
        int CurrencyFormat, NegCurrFormat;
        const char* Jan;
        const char* Sunday;
        const char* Mon;
    } cases[] = {
        {1030, '-', ',', '.', "dd-MM-yyyy", "hh:mm:ss", "kr.", 2, 12, "jan", "s\u00F8ndag", "ma"},
        {1033, '/', '.', ',', "M/d/yyyy", "h:mm:ss AMPM", "$", 0, 0, "Jan", "Sunday", "Mon"},
        {2057, '/', '.', ',', "dd/MM/yyyy", "hh:mm:ss", "\u00A3", 0, 1, "Jan", "Sunday", "Mon"},
        {1031, '.', ',', '.', "dd.MM.yyyy", "hh:mm:ss", "\u20AC", 3, 8, "Jan", "Sonntag", "Mo"},
        {1053, '-', ',', QChar(0x00A0), "yyyy-MM-dd", "hh:mm:ss", "kr", 3, 8, "jan", "s\u00F6ndag", "m\u00E5"},
        {127, '/', '.', ',', "MM/dd/yyyy", "hh:mm:ss", "\u00A4", 0, 0, "Jan", "Sunday", "Mon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        const TFormatSettings fs = TFormatSettings::Create(c.Id);
        EXPECT_EQ(fs.DateSeparator, c.DateSep);
        EXPECT_EQ(fs.DecimalSeparator, c.Decimal);
        EXPECT_EQ(fs.ThousandSeparator, c.Thousand);
        EXPECT_EQ(fs.TimeSeparator, QLatin1Char(':'));
        EXPECT_EQ(fs.ShortDateFormat, QString::fromUtf8(c.ShortDate));
        EXPECT_EQ(fs.LongTimeFormat, QString::fromUtf8(c.LongTime));
        EXPECT_EQ(fs.CurrencyString, QString::fromUtf8(c.Currency));
        EXPECT_EQ(fs.CurrencyFormat, c.CurrencyFormat);
        EXPECT_EQ(fs.NegCurrFormat, c.NegCurrFormat);
        EXPECT_EQ(fs.ShortMonthNames[0], QString::fromUtf8(c.Jan));
        EXPECT_EQ(fs.LongDayNames[0], QString::fromUtf8(c.Sunday));
        EXPECT_EQ(fs.ShortDayNames[1], QString::fromUtf8(c.Mon));
        EXPECT_EQ(fs.TwoDigitYearCenturyWindow, 50);
    }
    EXPECT_EQ(TFormatSettings::Create(1030).ShortTimeFormat, QStringLiteral("hh:mm"));
    EXPECT_EQ(TFormatSettings::Create(1033).ShortTimeFormat, QStringLiteral("h:mm AMPM"));
    EXPECT_EQ(TFormatSettings::Create(1030).ListSeparator, QLatin1Char(';'));
}

TEST(FormatSettings, EveryTableIsCompleteAndConsistent)
{
    for (int id : TableIds) {
        SCOPED_TRACE(id);
        const TFormatSettings fs = TFormatSettings::Create(id);
        const std::set<QString> months(fs.LongMonthNames.begin(), fs.LongMonthNames.end());
        const std::set<QString> shortMonths(fs.ShortMonthNames.begin(), fs.ShortMonthNames.end());
        const std::set<QString> days(fs.LongDayNames.begin(), fs.LongDayNames.end());
        const std::set<QString> shortDays(fs.ShortDayNames.begin(), fs.ShortDayNames.end());
        EXPECT_EQ(months.size(), 12u);
        EXPECT_EQ(shortMonths.size(), 12u);
        EXPECT_EQ(days.size(), 7u);
        EXPECT_EQ(shortDays.size(), 7u);
        EXPECT_EQ(months.count(QString()), 0u);
        EXPECT_NE(fs.DecimalSeparator, fs.ThousandSeparator);
        // The short date pattern uses the date separator, so dates written with it read back.
        EXPECT_TRUE(fs.ShortDateFormat.contains(fs.DateSeparator));
        const TDateTime v = EncodeDate(2023, 11, 5);
        TDateTime back;
        EXPECT_TRUE(TryStrToDate(DateToStr(v, fs), back, fs)) << DateToStr(v, fs).toStdString();
        EXPECT_EQ(back.Value(), v.Value());
    }
}

TEST(FormatSettings, LocaleIdsAndNames)
{
    for (int id : TableIds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(LocaleIdOfName(LocaleNameOfId(id)), id);
    }
    const struct {
        const char* Name;
        int Id;
    } names[] = {
        {"da_DK", 1030}, {"da-DK", 1030}, {"da_DK.UTF-8", 1030}, {"da", 1030},   {"no_NO", 1044}, {"nb", 1044},
        {"en_GB", 2057}, {"en_IE", 6153}, {"en", 1033},          {"nl_NL", 1043}, {"xx_YY", 0},   {"", 0},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.Name);
        EXPECT_EQ(LocaleIdOfName(QString::fromUtf8(n.Name)), n.Id);
    }
    EXPECT_EQ(LocaleNameOfId(1030), QStringLiteral("da_DK"));
    EXPECT_EQ(LocaleNameOfId(424242), QStringLiteral("C"));
}

TEST(FormatSettings, InvariantAndUnknownIds)
{
    const TFormatSettings inv = TFormatSettings::Invariant();
    EXPECT_EQ(inv.ShortDateFormat, QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(inv.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(inv.ThousandSeparator, QLatin1Char(','));
    EXPECT_EQ(inv.LongMonthNames[11], QStringLiteral("December"));
    EXPECT_EQ(TFormatSettings::Create(424242).ShortDateFormat, inv.ShortDateFormat);
}

TEST(FormatSettings, OtherLocalesComeFromQtInThePlatformsLetters)
{
    const QLocale dutch(QStringLiteral("nl_NL"));
    const TFormatSettings fs = TFormatSettings::Create(1043);
    EXPECT_EQ(fs.LongMonthNames[2], dutch.monthName(3, QLocale::LongFormat));
    EXPECT_EQ(fs.LongDayNames[0], dutch.dayName(7, QLocale::LongFormat));   // Sunday first
    EXPECT_EQ(fs.LongDayNames[1], dutch.dayName(1, QLocale::LongFormat));
    EXPECT_EQ(fs.DecimalSeparator, dutch.decimalPoint().at(0));
    // Qt's "mm" minutes must not come out as the month.
    const TDateTime v = EncodeDateTime(2023, 3, 15, 14, 5, 9, 0);
    EXPECT_EQ(FormatDateTime(fs.LongTimeFormat, v, fs), QStringLiteral("14:05:09"));
    TDateTime back;
    ASSERT_TRUE(TryStrToDate(DateToStr(v, fs), back, fs)) << DateToStr(v, fs).toStdString();
    EXPECT_EQ(back.Value(), DateOf(v).Value());

    const TFormatSettings au = TFormatSettings::Create(3081);
    EXPECT_EQ(FormatDateTime(au.ShortTimeFormat, v, au), QStringLiteral("2:05 ") + au.TimePMString);
}

TEST(FormatSettings, ProcessSettingsAreOneSharedRecord)
{
    TFormatSettings& a = FormatSettings();
    TFormatSettings& b = FormatSettings();
    EXPECT_EQ(&a, &b);
    const TFormatSettings saved = a;
    a.DateSeparator = QLatin1Char('#');
    EXPECT_EQ(FormatSettings().DateSeparator, QLatin1Char('#'));
    a = saved;
}

TEST(FormatSettings, DefaultRecordIsUsEnglishThroughout)
{
    const TFormatSettings fs;
    const TDateTime v = EncodeDateTime(2023, 3, 5, 14, 7, 9, 0);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd mmmm, ddd mmm"), v, fs), QStringLiteral("Sunday March, Sun Mar"));
    EXPECT_EQ(DateTimeToStr(v, fs), QStringLiteral("3/5/2023 2:07:09 PM"));
}
