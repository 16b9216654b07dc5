// A date field shows a date as the format settings print it: for every locale the platform
// knows, a Qt date shown with the converted short date pattern reads as DateToStr writes
// the same day, and quoted text and separators of a pattern of one's own stay.
#include "Platform/rtl/DatePattern.h"
#include "tests/support/QStringPrinter.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(DatePattern, ADateFieldShowsTheShortDateAsTheFormatSettingsPrintIt)
{
    const int ids[] = {127, 1030, 1031, 1033, 1036, 1039, 1044, 1053, 1080, 1135, 2057, 6153};
    const QDate days[] = {QDate(2026, 12, 31), QDate(2027, 1, 5), QDate(1999, 2, 28)};
    for (const int id : ids) {
        const TFormatSettings fs = TFormatSettings::Create(id);
        const QString pattern = QtDatePattern(fs.ShortDateFormat, fs);
        for (const QDate& day : days) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(id).arg(fs.ShortDateFormat, pattern).toStdString());
            EXPECT_EQ(day.toString(pattern), DateToStr(EncodeDate(day.year(), day.month(), day.day()), fs));
        }
    }
}

TEST(DatePattern, SeparatorsQuotesAndYearsOfAPatternOfOnesOwn)
{
    TFormatSettings fs = TFormatSettings::Create(1033);
    fs.DateSeparator = QLatin1Char('-');
    const struct {
        const char* Pattern;
        const char* Expected;
    } cases[] = {
        {"dd/mm/yyyy", "31-12-2026"},
        {"d/m/yy", "31-12-26"},
        {"yyyy/mm/dd", "2026-12-31"},
        {"dd. mmm yyyy", "31. Dec 2026"},
        {"'Day' d", "Day 31"},
        {"\"den\" dd.mm.", "den 31.12."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pattern);
        EXPECT_EQ(QDate(2026, 12, 31).toString(QtDatePattern(QString::fromUtf8(c.Pattern), fs)), QString::fromUtf8(c.Expected));
    }
}

}   // namespace
