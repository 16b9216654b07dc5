// Date and time patterns and the text conversions of dates and times, read and written
// as the platform does under a given set of format settings.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

struct TParts {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

QChar Upper(QChar c) { return c.unicode() < 128 ? c.toUpper() : c; }

bool AsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Case-insensitive comparison of fmt at pos with an ASCII word.
bool MatchesAt(const QString& fmt, qsizetype pos, QLatin1String word)
{
    return fmt.mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

void AppendNumber(QString& out, int value, int digits)
{
    out += QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

class TFormatter {
public:
    TFormatter(TDateTime value, const TFormatSettings& fs) : FValue(value), FSettings(fs)
    {
        DecodeDateTime(value, FParts.Year, FParts.Month, FParts.Day, FParts.Hour, FParts.Min, FParts.Sec, FParts.MSec);
    }

    QString Run(const QString& fmt)
    {
        if (fmt.isEmpty())
            Append(QStringLiteral("C"));
        else
            Append(fmt);
        return FOut;
    }

private:
    // A nested pattern (c, ddddd, dddddd, t, tt) is expanded one level deep only,
    // so settings that name themselves cannot recurse without end.
    void Append(const QString& fmt)
    {
        if (FLevel >= 2)
            return;
        ++FLevel;
        QChar lastToken = QLatin1Char(' ');
        qsizetype i = 0;
        const qsizetype n = fmt.size();
        while (i < n) {
            const QChar starter = fmt.at(i);
            QChar token = Upper(starter);
            if (AsciiLetter(token)) {
                if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                    token = QLatin1Char('N');
                lastToken = token;
            }
            ++i;
            // The run of the same character (as written) that starts here.
            auto count = [&]() {
                int c = 1;
                while (i < n && fmt.at(i) == starter) {
                    ++c;
                    ++i;
                }
                return c;
            };
            switch (token.unicode()) {
            case 'Y': {
                const int c = count();
                if (c <= 2)
                    AppendNumber(FOut, FParts.Year % 100, 2);
                else
                    AppendNumber(FOut, FParts.Year, 4);
                break;
            }
            case 'G':
                count();
                FOut += QStringLiteral("A.D.");   // the Gregorian era, the only calendar here
                break;
            case 'E': {
                const int c = count();
                if (c <= 2)
                    AppendNumber(FOut, FParts.Year % 100, c == 1 ? 1 : 2);
                else
                    AppendNumber(FOut, FParts.Year, 4);
                break;
            }
            case 'M': {
                const int c = count();
                if (c <= 2)
                    AppendNumber(FOut, FParts.Month, c);
                else if (FParts.Month >= 1)
                    FOut += c == 3 ? FSettings.ShortMonthNames[FParts.Month - 1] : FSettings.LongMonthNames[FParts.Month - 1];
                break;
            }
            case 'D': {
                const int c = count();
                if (c <= 2)
                    AppendNumber(FOut, FParts.Day, c);
                else if (c == 3)
                    FOut += FSettings.ShortDayNames[DayOfWeek(FValue) - 1];
                else if (c == 4)
                    FOut += FSettings.LongDayNames[DayOfWeek(FValue) - 1];
                else if (c == 5)
                    Append(FSettings.ShortDateFormat);
                else
                    Append(FSettings.LongDateFormat);
                break;
            }
            case 'H': {
                const int c = count();
                int hour = FParts.Hour;
                if (TwelveHourAhead(fmt, i)) {
                    if (hour == 0)
                        hour = 12;
                    else if (hour > 12)
                        hour -= 12;
                }
                AppendNumber(FOut, hour, std::min(c, 2));
                break;
            }
            case 'N':
                AppendNumber(FOut, FParts.Min, count() == 1 ? 1 : 2);
                break;
            case 'S':
                AppendNumber(FOut, FParts.Sec, count() == 1 ? 1 : 2);
                break;
            case 'Z':
                AppendNumber(FOut, FParts.MSec, count() == 1 ? 1 : 3);
                break;
            case 'T':
                Append(count() == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat);
                break;
            case 'C':
                count();
                Append(FSettings.ShortDateFormat);
                if (FParts.Hour || FParts.Min || FParts.Sec || FParts.MSec) {
                    FOut += QLatin1Char(' ');
                    Append(FSettings.LongTimeFormat);
                }
                break;
            case 'A': {
                const qsizetype at = i - 1;
                const bool pm = FParts.Hour >= 12;
                if (MatchesAt(fmt, at, QLatin1String("am/pm"))) {
                    FOut += fmt.mid(pm ? at + 3 : at, 2);   // in the letter case of the pattern
                    i = at + 5;
                } else if (MatchesAt(fmt, at, QLatin1String("a/p"))) {
                    FOut += fmt.mid(pm ? at + 2 : at, 1);
                    i = at + 3;
                } else if (MatchesAt(fmt, at, QLatin1String("ampm"))) {
                    FOut += pm ? FSettings.TimePMString : FSettings.TimeAMString;
                    i = at + 4;
                } else if (MatchesAt(fmt, at, QLatin1String("aaaa"))) {
                    FOut += FSettings.LongDayNames[DayOfWeek(FValue) - 1];
                    i = at + 4;
                } else if (MatchesAt(fmt, at, QLatin1String("aaa"))) {
                    FOut += FSettings.ShortDayNames[DayOfWeek(FValue) - 1];
                    i = at + 3;
                } else {
                    FOut += starter;
                }
                break;
            }
            case '/':
                if (!FSettings.DateSeparator.isNull())
                    FOut += FSettings.DateSeparator;
                break;
            case ':':
                if (!FSettings.TimeSeparator.isNull())
                    FOut += FSettings.TimeSeparator;
                break;
            case '\'':
            case '"': {
                const qsizetype end = fmt.indexOf(starter, i);
                const qsizetype stop = end < 0 ? n : end;
                FOut += fmt.mid(i, stop - i);
                i = end < 0 ? n : end + 1;
                break;
            }
            default:
                FOut += starter;
                break;
            }
        }
        --FLevel;
    }

    // An hour is shown on the 12-hour clock when the first unquoted "a" after it, before
    // any further hour, begins one of the AM/PM forms.
    static bool TwelveHourAhead(const QString& fmt, qsizetype from)
    {
        bool quoted = false;
        for (qsizetype p = from; p < fmt.size(); ++p) {
            const QChar c = fmt.at(p);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A'))) {
                return MatchesAt(fmt, p, QLatin1String("am/pm")) || MatchesAt(fmt, p, QLatin1String("a/p"))
                       || MatchesAt(fmt, p, QLatin1String("ampm"));
            } else if (!quoted && (c == QLatin1Char('h') || c == QLatin1Char('H'))) {
                return false;
            }
        }
        return false;
    }

    TDateTime FValue;
    const TFormatSettings& FSettings;
    TParts FParts;
    QString FOut;
    int FLevel = 0;
};

// ---- reading ----------------------------------------------------------------------

class TScanner {
public:
    explicit TScanner(const QString& s) : FText(s) {}

    bool AtEnd() const { return FPos >= FText.size(); }
    qsizetype Pos() const { return FPos; }
    void SetPos(qsizetype pos) { FPos = pos; }

    void Blanks()
    {
        while (FPos < FText.size() && FText.at(FPos) == QLatin1Char(' '))
            ++FPos;
    }

    // Up to four significant digits; digits is the count of characters read.
    bool Number(int& value, int& digits)
    {
        Blanks();
        qsizetype p = FPos;
        int v = 0;
        while (p < FText.size() && FText.at(p).unicode() >= '0' && FText.at(p).unicode() <= '9' && v < 1000) {
            v = v * 10 + (FText.at(p).unicode() - '0');
            ++p;
        }
        if (p == FPos)
            return false;
        digits = static_cast<int>(p - FPos);
        FPos = p;
        value = v;
        return true;
    }

    bool Char(QChar c)
    {
        Blanks();
        if (FPos < FText.size() && FText.at(FPos) == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    bool Word(const QString& word)
    {
        if (word.isEmpty())
            return false;
        Blanks();
        if (FText.mid(FPos, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            FPos += word.size();
            return true;
        }
        return false;
    }

    // Milliseconds as the decimal fraction of a second: ".5" is 500, ".050" is 50.
    bool Fraction(int& msec)
    {
        qsizetype p = FPos;
        int v = 0;
        int digits = 0;
        while (p < FText.size() && FText.at(p).unicode() >= '0' && FText.at(p).unicode() <= '9') {
            if (++digits > 3)
                return false;
            v = v * 10 + (FText.at(p).unicode() - '0');
            ++p;
        }
        if (digits == 0)
            return false;
        for (int d = digits; d < 3; ++d)
            v *= 10;
        msec = v;
        FPos = p;
        return true;
    }

private:
    const QString& FText;
    qsizetype FPos = 0;
};

enum class TDateOrder { MDY, DMY, YMD };

// The first of the letters d, m and y (or e) in the short date pattern decides.
TDateOrder DateOrderOf(const QString& pattern)
{
    for (const QChar ch : pattern) {
        switch (Upper(ch).unicode()) {
        case 'E':
        case 'Y':
            return TDateOrder::YMD;
        case 'M':
            return TDateOrder::MDY;
        case 'D':
            return TDateOrder::DMY;
        default:
            break;
        }
    }
    return TDateOrder::MDY;
}

bool ScanDate(TScanner& sc, TDateTime& value, const TFormatSettings& fs)
{
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!(sc.Number(n1, l1) && sc.Char(fs.DateSeparator) && sc.Number(n2, l2)))
        return false;
    const TDateOrder order = DateOrderOf(fs.ShortDateFormat);
    int year = 0, month = 0, day = 0;
    if (sc.Char(fs.DateSeparator)) {
        if (!sc.Number(n3, l3))
            return false;
        int yearDigits = l3;
        switch (order) {
        case TDateOrder::MDY:
            year = n3, month = n1, day = n2;
            break;
        case TDateOrder::DMY:
            year = n3, month = n2, day = n1;
            break;
        case TDateOrder::YMD:
            year = n1, month = n2, day = n3, yearDigits = l1;
            break;
        }
        if (yearDigits <= 2) {
            // A two-digit year falls in the hundred years that begin
            // TwoDigitYearCenturyWindow years before this year; a window of 0 keeps
            // the century of that starting year.
            const int base = YearOf(Date()) - fs.TwoDigitYearCenturyWindow;
            year += base / 100 * 100;
            if (fs.TwoDigitYearCenturyWindow > 0 && year < base)
                year += 100;
        }
    } else {
        year = YearOf(Date());
        if (order == TDateOrder::MDY)
            month = n1, day = n2;
        else
            day = n1, month = n2;
    }
    sc.Char(fs.DateSeparator);   // a trailing separator is allowed
    sc.Blanks();
    return TryEncodeDate(year, month, day, value);
}

bool ScanAmPm(TScanner& sc, const TFormatSettings& fs, int& baseHour)
{
    if (sc.Word(fs.TimeAMString) || sc.Word(QStringLiteral("AM"))) {
        baseHour = 0;
        return true;
    }
    if (sc.Word(fs.TimePMString) || sc.Word(QStringLiteral("PM"))) {
        baseHour = 12;
        return true;
    }
    return false;
}

bool ScanTime(TScanner& sc, TDateTime& value, const TFormatSettings& fs)
{
    int baseHour = -1;
    if (ScanAmPm(sc, fs, baseHour))
        sc.Blanks();
    int hour = 0, min = 0, sec = 0, msec = 0, digits = 0;
    if (!sc.Number(hour, digits))
        return false;
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(min, digits))
            return false;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(sec, digits))
                return false;
            const qsizetype before = sc.Pos();
            if (sc.Char(fs.DecimalSeparator) || (sc.SetPos(before), sc.Char(QLatin1Char('.')))) {
                if (!sc.Fraction(msec))
                    return false;
            } else {
                sc.SetPos(before);
            }
        }
    }
    if (baseHour < 0)
        ScanAmPm(sc, fs, baseHour);
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    sc.Blanks();
    return TryEncodeTime(hour, min, sec, msec, value);
}

TDateTime Combine(TDateTime date, TDateTime time)
{
    return date.Value() >= 0 ? date.Value() + time.Value() : date.Value() - time.Value();
}

}  // namespace

QString FormatDateTime(const QString& fmt, TDateTime value, const TFormatSettings& fs)
{
    return TFormatter(value, fs).Run(fmt);
}

QString FormatDateTime(const QString& fmt, TDateTime value) { return FormatDateTime(fmt, value, FormatSettings()); }

QString DateToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime(QStringLiteral("ddddd"), value, fs); }

QString DateToStr(TDateTime value) { return DateToStr(value, FormatSettings()); }

QString TimeToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime(QStringLiteral("tt"), value, fs); }

QString TimeToStr(TDateTime value) { return TimeToStr(value, FormatSettings()); }

QString DateTimeToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime(QStringLiteral("c"), value, fs); }

QString DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }

bool TryStrToDate(const QString& s, TDateTime& value, const TFormatSettings& fs)
{
    TScanner sc(s);
    TDateTime result;
    if (!ScanDate(sc, result, fs) || !sc.AtEnd())
        return false;
    value = result;
    return true;
}

bool TryStrToDate(const QString& s, TDateTime& value) { return TryStrToDate(s, value, FormatSettings()); }

TDateTime StrToDate(const QString& s, const TFormatSettings& fs)
{
    TDateTime result;
    if (!TryStrToDate(s, result, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
    return result;
}

TDateTime StrToDate(const QString& s) { return StrToDate(s, FormatSettings()); }

TDateTime StrToDateDef(const QString& s, TDateTime def, const TFormatSettings& fs)
{
    TDateTime result;
    return TryStrToDate(s, result, fs) ? result : def;
}

TDateTime StrToDateDef(const QString& s, TDateTime def) { return StrToDateDef(s, def, FormatSettings()); }

bool TryStrToTime(const QString& s, TDateTime& value, const TFormatSettings& fs)
{
    TScanner sc(s);
    TDateTime result;
    if (!ScanTime(sc, result, fs) || !sc.AtEnd())
        return false;
    value = result;
    return true;
}

bool TryStrToTime(const QString& s, TDateTime& value) { return TryStrToTime(s, value, FormatSettings()); }

TDateTime StrToTime(const QString& s, const TFormatSettings& fs)
{
    TDateTime result;
    if (!TryStrToTime(s, result, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
    return result;
}

TDateTime StrToTime(const QString& s) { return StrToTime(s, FormatSettings()); }

TDateTime StrToTimeDef(const QString& s, TDateTime def, const TFormatSettings& fs)
{
    TDateTime result;
    return TryStrToTime(s, result, fs) ? result : def;
}

TDateTime StrToTimeDef(const QString& s, TDateTime def) { return StrToTimeDef(s, def, FormatSettings()); }

// A date alone, a date with a blank and a time, or a time alone (on day 0).
bool TryStrToDateTime(const QString& s, TDateTime& value, const TFormatSettings& fs)
{
    TScanner sc(s);
    TDateTime date;
    if (!ScanDate(sc, date, fs))
        return TryStrToTime(s, value, fs);
    if (sc.AtEnd()) {
        value = date;
        return true;
    }
    if (sc.Pos() == 0 || s.at(sc.Pos() - 1) != QLatin1Char(' '))
        return false;
    TDateTime time;
    if (!ScanTime(sc, time, fs) || !sc.AtEnd())
        return false;
    value = Combine(date, time);
    return true;
}

bool TryStrToDateTime(const QString& s, TDateTime& value) { return TryStrToDateTime(s, value, FormatSettings()); }

TDateTime StrToDateTime(const QString& s, const TFormatSettings& fs)
{
    TDateTime result;
    if (!TryStrToDateTime(s, result, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    return result;
}

TDateTime StrToDateTime(const QString& s) { return StrToDateTime(s, FormatSettings()); }

TDateTime StrToDateTimeDef(const QString& s, TDateTime def, const TFormatSettings& fs)
{
    TDateTime result;
    return TryStrToDateTime(s, result, fs) ? result : def;
}

TDateTime StrToDateTimeDef(const QString& s, TDateTime def) { return StrToDateTimeDef(s, def, FormatSettings()); }
