#include "Platform/rtl/Exception.h"
#include "tests/support/ScopedFormatSettings.h"
#include "tests/support/QStringPrinter.h"
#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

const TFormatSettings& Danish()
{
    static const TFormatSettings fs = TFormatSettings::Create(1030);
    return fs;
}

const TFormatSettings& English()
{
    static const TFormatSettings fs = TFormatSettings::Create(1033);
    return fs;
}

const TFormatSettings& Swedish()
{
    static const TFormatSettings fs = TFormatSettings::Create(1053);
    return fs;
}

// Sunday 5 March 2023, 14:07:09.045
const TDateTime Sample = EncodeDateTime(2023, 3, 5, 14, 7, 9, 45);

std::string Str(const QString& s) { return s.toStdString(); }

}  // namespace

TEST(FormatDateTime, PatternsUnderDanishAndEnglishSettings)
{
    const struct {
        const char* Pattern;
        double Value;
        const char* Danish;
        const char* English;
    } cases[] = {
        {"yyyymmdd hh:nn:ss.zzz", Sample, "20230305 14:07:09.045", "20230305 14:07:09.045"},
        {"ddd d mmm yyyy", Sample, "s\u00F8 5 mar 2023", "Sun 5 Mar 2023"},
        {"dddd d. mmmm yyyy", Sample, "s\u00F8ndag 5. marts 2023", "Sunday 5. March 2023"},
        {"d/m/yy", Sample, "5-3-23", "5/3/23"},
        {"dd/mm/yyyy hh:nn", Sample, "05-03-2023 14:07", "05/03/2023 14:07"},
        {"YYYY-MM-DD", Sample, "2023-03-05", "2023-03-05"},
        {"hh:mm", Sample, "14:07", "14:07"},                     // m after h is the minute
        {"hh 'h' mm", Sample, "14 h 07", "14 h 07"},             // also across literals
        {"hh:nn mm", Sample, "14:07 03", "14:07 03"},            // but not after the minute
        {"mm", Sample, "03", "03"},
        {"h:n:s.z", Sample, "14:7:9.45", "14:7:9.45"},
        {"h:mm am/pm", Sample, "2:07 pm", "2:07 pm"},
        {"hh:mm AM/PM", Sample, "02:07 PM", "02:07 PM"},
        {"h:mm a/p", Sample, "2:07 p", "2:07 p"},
        {"h:mm ampm", Sample, "2:07 PM", "2:07 PM"},
        {"h:mm am/pm", EncodeTime(0, 30, 0, 0), "12:30 am", "12:30 am"},
        {"h:mm am/pm", EncodeTime(12, 0, 0, 0), "12:00 pm", "12:00 pm"},
        {"h 'am/pm'", Sample, "14 am/pm", "14 am/pm"},           // quoted: no 12-hour clock
        {"'Date:' dd-mm-yyyy", Sample, "Date: 05-03-2023", "Date: 05-03-2023"},
        {"\"d\" d \"'\"", Sample, "d 5 '", "d 5 '"},
        {"c", Sample, "05-03-2023 14:07:09", "3/5/2023 2:07:09 PM"},
        {"c", EncodeDate(2023, 3, 5), "05-03-2023", "3/5/2023"},
        {"c", 0.5, "30-12-1899 12:00:00", "12/30/1899 12:00:00 PM"},
        {"", Sample, "05-03-2023 14:07:09", "3/5/2023 2:07:09 PM"},
        {"ddddd", Sample, "05-03-2023", "3/5/2023"},
        {"dddddd", Sample, "5. marts 2023", "Sunday, March 5, 2023"},
        {"t", Sample, "14:07", "2:07 PM"},
        {"tt", Sample, "14:07:09", "2:07:09 PM"},
        {"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00", "1899-12-29 06:00"},
        {"x [q]", Sample, "x [q]", "x [q]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pattern);
        const QString pattern = QString::fromUtf8(c.Pattern);
        EXPECT_EQ(FormatDateTime(pattern, c.Value, Danish()), QString::fromUtf8(c.Danish));
        EXPECT_EQ(FormatDateTime(pattern, c.Value, English()), QString::fromUtf8(c.English));
    }
}

// A pattern read once writes each value as FormatDateTime does, under the settings of each
// call: their names, and the patterns of theirs it names (c).
TEST(DateTimeMask, ReadOnceWritesEachValueAsFormatDateTime)
{
    const TDateTimeMask names(QStringLiteral("dddd d. mmmm yyyy h:nn am/pm"));
    const TDateTime midnight = EncodeDateTime(2024, 12, 31, 0, 30, 0, 0);
    EXPECT_EQ(names.Format(Sample, Danish()), QStringLiteral("s\u00F8ndag 5. marts 2023 2:07 pm"));
    EXPECT_EQ(names.Format(midnight, English()), QStringLiteral("Tuesday 31. December 2024 12:30 am"));
    EXPECT_EQ(names.Format(Sample, English()), QStringLiteral("Sunday 5. March 2023 2:07 pm"));
    EXPECT_EQ(names.Format(midnight, Danish()), QStringLiteral("tirsdag 31. december 2024 12:30 am"));

    const TDateTimeMask settings(QStringLiteral("c"));
    EXPECT_EQ(settings.Format(Sample, Danish()), QStringLiteral("05-03-2023 14:07:09"));
    EXPECT_EQ(settings.Format(EncodeDate(2023, 3, 5), English()), QStringLiteral("3/5/2023"));
    EXPECT_EQ(settings.Format(Sample, English()), QStringLiteral("3/5/2023 2:07:09 PM"));
    EXPECT_EQ(settings.Format(EncodeDate(2023, 3, 5), Danish()), QStringLiteral("05-03-2023"));
    EXPECT_EQ(TDateTimeMask(QString()).Format(Sample, Danish()), QStringLiteral("05-03-2023 14:07:09"));
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings)
{
    for (const TFormatSettings* fs : {&Danish(), &English()}) {
        const QString pattern = QStringLiteral("dd") + fs->DateSeparator + QStringLiteral("MM");
        EXPECT_EQ(FormatDateTime(pattern, Sample, *fs), QStringLiteral("05") + fs->DateSeparator + QStringLiteral("03"));
    }
    TFormatSettings dotted = Danish();
    dotted.TimeSeparator = QLatin1Char('.');
    dotted.DateSeparator = QLatin1Char('#');
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn d/m"), Sample, dotted), QStringLiteral("14.07 5#3"));
    // the Danish short date pattern writes its "-" literally, whatever the separator
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd"), Sample, dotted), QStringLiteral("05-03-2023"));
}

TEST(FormatDateTime, TextRoutinesAndProcessSettings)
{
    EXPECT_EQ(DateToStr(Sample, Danish()), QStringLiteral("05-03-2023"));
    EXPECT_EQ(TimeToStr(Sample, Danish()), QStringLiteral("14:07:09"));
    EXPECT_EQ(TimeToStr(Sample, English()), QStringLiteral("2:07:09 PM"));
    EXPECT_EQ(DateTimeToStr(Sample, Danish()), QStringLiteral("05-03-2023 14:07:09"));
    EXPECT_EQ(DateTimeToStr(EncodeDate(2023, 3, 5), Danish()), QStringLiteral("05-03-2023"));

    TScopedFormatSettings settings;
    FormatSettings() = Danish();
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), Sample), QStringLiteral("05-03-2023 14:07:09"));
    EXPECT_EQ(DateToStr(Sample), QStringLiteral("05-03-2023"));
    EXPECT_EQ(StrToDate(QStringLiteral("05-03-2023")).Value(), EncodeDate(2023, 3, 5).Value());
    FormatSettings() = English();
    EXPECT_EQ(DateTimeToStr(Sample), QStringLiteral("3/5/2023 2:07:09 PM"));
    EXPECT_EQ(StrToDate(QStringLiteral("3/5/2023")).Value(), EncodeDate(2023, 3, 5).Value());
}

TEST(StrToDate, ReadsInTheOrderOfTheShortDateFormat)
{
    const int thisYear = YearOf(Date());
    const struct {
        const TFormatSettings* Settings;
        const char* Text;
        int Year, Month, Day;   // Year 0: not a date
    } cases[] = {
        {&Danish(), "15-03-2026", 2026, 3, 15},
        {&Danish(), " 15-03-2026 ", 2026, 3, 15},
        {&Danish(), "5-3-2026", 2026, 3, 5},
        {&Danish(), "15-03-26", 2026, 3, 15},
        {&Danish(), "15-03-99", 1999, 3, 15},
        {&Danish(), "15-03", thisYear, 3, 15},
        {&Danish(), "15-03-2026-", 2026, 3, 15},
        {&Danish(), "29-02-2024", 2024, 2, 29},
        {&Danish(), "15/03/2026", 0, 0, 0},
        {&Danish(), "31-02-2026", 0, 0, 0},
        {&Danish(), "29-02-2023", 0, 0, 0},
        {&Danish(), "15-03-2026x", 0, 0, 0},
        {&Danish(), "15-mar-2026", 0, 0, 0},
        {&Danish(), "2026-03-15", 0, 0, 0},
        {&Danish(), "15032026", 0, 0, 0},
        {&Danish(), "", 0, 0, 0},
        {&Danish(), "15", 0, 0, 0},
        {&English(), "3/15/2026", 2026, 3, 15},
        {&English(), "12/31/1999", 1999, 12, 31},
        {&English(), "3/15", thisYear, 3, 15},
        {&English(), "15/3/2026", 0, 0, 0},
        {&English(), "3-15-2026", 0, 0, 0},
        {&Swedish(), "2026-03-15", 2026, 3, 15},
        {&Swedish(), "26-03-15", 2026, 3, 15},
        {&Swedish(), "15-03-2026", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(Str(text + QStringLiteral(" under ") + c.Settings->ShortDateFormat));
        TDateTime value = -7.0;
        const bool ok = TryStrToDate(text, value, *c.Settings);
        if (c.Year == 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(value.Value(), -7.0);
            EXPECT_EQ(StrToDateDef(text, 3.0, *c.Settings).Value(), 3.0);
            try {
                StrToDate(text, *c.Settings);
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("'") + text + QStringLiteral("' is not a valid date"));
            }
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(value.Value(), EncodeDate(c.Year, c.Month, c.Day).Value());
            EXPECT_EQ(StrToDate(text, *c.Settings).Value(), value.Value());
        }
    }
}

TEST(StrToDate, TwoDigitYearsFollowTheCenturyWindow)
{
    const int thisYear = YearOf(Date());
    TFormatSettings fs = Danish();
    for (int window : {50, 20, 0}) {
        fs.TwoDigitYearCenturyWindow = window;
        const int base = thisYear - window;
        for (int yy : {0, 26, 49, 75, 99}) {
            SCOPED_TRACE(testing::Message() << "window " << window << " year " << yy);
            const TDateTime v = StrToDate(QStringLiteral("01-01-%1").arg(yy, 2, 10, QLatin1Char('0')), fs);
            const int year = YearOf(v);
            EXPECT_EQ(year % 100, yy);
            if (window > 0) {
                EXPECT_GE(year, base);
                EXPECT_LT(year, base + 100);
            } else {
                EXPECT_EQ(year / 100, base / 100);
            }
        }
    }
}

TEST(StrToTime, ReadsHoursMinutesSecondsAndAmPm)
{
    const struct {
        const TFormatSettings* Settings;
        const char* Text;
        int Hour, Min, Sec, MSec;   // Hour -1: not a time
    } cases[] = {
        {&Danish(), "14:30", 14, 30, 0, 0},
        {&Danish(), "14:30:15", 14, 30, 15, 0},
        {&Danish(), " 9:05 ", 9, 5, 0, 0},
        {&Danish(), "9", 9, 0, 0, 0},
        {&Danish(), "14:30:15,250", 14, 30, 15, 250},
        {&Danish(), "14:30:15.5", 14, 30, 15, 500},
        {&Danish(), "14:30:15.045", 14, 30, 15, 45},
        {&Danish(), "2:30 PM", 14, 30, 0, 0},
        {&Danish(), "12:00 am", 0, 0, 0, 0},
        {&English(), "12:15 pm", 12, 15, 0, 0},
        {&English(), "PM 2:30", 14, 30, 0, 0},
        {&English(), "2:07:09 PM", 14, 7, 9, 0},
        {&Swedish(), "2:30 em", 14, 30, 0, 0},
        {&Danish(), "13:00 PM", -1, 0, 0, 0},
        {&Danish(), "0:30 AM", -1, 0, 0, 0},
        {&Danish(), "24:01", -1, 0, 0, 0},
        {&Danish(), "14:60", -1, 0, 0, 0},
        {&Danish(), "14.30", -1, 0, 0, 0},
        {&Danish(), "14:30:15.1234", -1, 0, 0, 0},
        {&Danish(), "14:", -1, 0, 0, 0},
        {&Danish(), "abc", -1, 0, 0, 0},
        {&Danish(), "", -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(Str(text));
        TDateTime value = -7.0;
        const bool ok = TryStrToTime(text, value, *c.Settings);
        if (c.Hour < 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(value.Value(), -7.0);
            EXPECT_EQ(StrToTimeDef(text, 0.5, *c.Settings).Value(), 0.5);
            try {
                StrToTime(text, *c.Settings);
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("'") + text + QStringLiteral("' is not a valid time"));
            }
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(value.Value(), EncodeTime(c.Hour, c.Min, c.Sec, c.MSec).Value());
        }
    }
}

TEST(StrToDateTime, DateWithOptionalTimeOrTimeAlone)
{
    const struct {
        const TFormatSettings* Settings;
        const char* Text;
        double Expected;   // -9: not a date and time
    } cases[] = {
        {&Danish(), "15-03-2026 14:30", EncodeDateTime(2026, 3, 15, 14, 30, 0, 0)},
        {&Danish(), "15-03-2026  14:30:15 ", EncodeDateTime(2026, 3, 15, 14, 30, 15, 0)},
        {&Danish(), "15-03-2026", EncodeDate(2026, 3, 15)},
        {&Danish(), "14:30", EncodeTime(14, 30, 0, 0)},
        {&Danish(), "29-12-1899 06:00", -1.25},
        {&English(), "3/15/2026 2:30 PM", EncodeDateTime(2026, 3, 15, 14, 30, 0, 0)},
        {&English(), "3/15/2026 PM 2:30", EncodeDateTime(2026, 3, 15, 14, 30, 0, 0)},
        {&Danish(), "15-03-2026x14:30", -9},
        {&Danish(), "15-03-2026 25:00", -9},
        {&Danish(), "15-03-2026 14:30 x", -9},
        {&Danish(), "x", -9},
        {&Danish(), "", -9},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(Str(text));
        TDateTime value = -7.0;
        const bool ok = TryStrToDateTime(text, value, *c.Settings);
        if (c.Expected == -9) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(value.Value(), -7.0);
            EXPECT_EQ(StrToDateTimeDef(text, 2.0, *c.Settings).Value(), 2.0);
            try {
                StrToDateTime(text, *c.Settings);
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("'") + text + QStringLiteral("' is not a valid date and time"));
            }
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(value.Value(), c.Expected);
        }
    }
}

TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrites)
{
    const double values[] = {
        EncodeDateTime(2023, 3, 5, 14, 7, 9, 0), EncodeDate(2024, 2, 29), EncodeDateTime(2024, 12, 31, 23, 59, 59, 0),
        EncodeDateTime(2024, 1, 1, 0, 0, 1, 0),  EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), EncodeDateTime(2000, 6, 15, 12, 0, 0, 0),
    };
    for (const TFormatSettings* fs : {&Danish(), &English(), &Swedish()}) {
        for (double v : values) {
            const QString text = DateTimeToStr(v, *fs);
            SCOPED_TRACE(Str(text));
            EXPECT_EQ(StrToDateTime(text, *fs).Value(), v);
        }
    }
}
