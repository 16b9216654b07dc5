// Date and time patterns and the text conversions of dates and times, read and written
// as the platform does under a given set of format settings.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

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

// An hour is shown on the 12-hour clock when the first unquoted "a" after it, before
// any further hour, begins one of the AM/PM forms.
bool TwelveHourAhead(const QString& fmt, qsizetype from)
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

// A formatted text made in place; it becomes a string once.
using TDateText = QVarLengthArray<QChar, 48>;

void Put(TDateText& out, QStringView text)
{
    out.append(text.data(), text.size());
}

void AppendNumber(TDateText& out, int value, int digits)
{
    if (value < 0) {
        Put(out, QString::number(value).rightJustified(digits, QLatin1Char('0')));
        return;
    }
    char buf[12];
    int n = 0;
    do {
        buf[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int k = n; k < digits; ++k)
        out.append(QLatin1Char('0'));
    while (n > 0)
        out.append(QLatin1Char(buf[--n]));
}

// The numbers a pattern writes, and the patterns of the settings it names.
enum class TDateNumber : unsigned char { Year, YearInCentury, Month, Day, Hour, HourOf12, Minute, Second, MSec };
enum class TSettingsPattern : unsigned char { ShortDate, LongDate, ShortTime, LongTime };

}  // namespace

// One part of a read pattern.
struct TDateTimeMask::TPart {
    enum class Kind : unsigned char {
        Text,           // Length characters of the pattern from Offset, as they stand
        Era,            // the Gregorian era, the only calendar here
        Number,         // Number with at least Digits digits
        MonthName,      // the month's short name, or its long one when Long
        DayName,        // the weekday's
        Settings,       // the settings' pattern Pattern, its own patterns left out
        DateAndTime,    // "c": the short date, and a blank and the long time when there is a time
        BlankIfTime,    // "c" inside a pattern of the settings
        AmPmText,       // the pattern's Length characters from Offset before noon, from PmOffset after
        AmPmSettings,   // the settings' AM or PM text
        DateSeparator,
        TimeSeparator,
    };
    Kind kind = Kind::Text;
    TDateNumber Number = TDateNumber::Year;
    int Digits = 0;
    bool Long = false;
    TSettingsPattern Pattern = TSettingsPattern::ShortDate;
    qsizetype Offset = 0, Length = 0, PmOffset = 0;
};

namespace {

using TPart = TDateTimeMask::TPart;

// A pattern as its parts. A pattern of the settings (c, ddddd, dddddd, t, tt) is expanded
// one level deep only (AExpand false inside it), so settings that name themselves cannot
// recurse without end.
std::vector<TPart> ReadPattern(const QString& fmt, bool AExpand)
{
    std::vector<TPart> parts;
    parts.reserve(size_t(fmt.size()));
    // Literal text is kept as its place in the pattern; text that follows on is joined.
    const auto text = [&](qsizetype offset, qsizetype length) {
        if (!parts.empty() && parts.back().kind == TPart::Kind::Text && parts.back().Offset + parts.back().Length == offset) {
            parts.back().Length += length;
            return;
        }
        parts.push_back({});
        parts.back().Offset = offset;
        parts.back().Length = length;
    };
    const auto part = [&](TPart::Kind kind) -> TPart& {
        parts.push_back({});
        parts.back().kind = kind;
        return parts.back();
    };
    const auto number = [&](TDateNumber which, int digits) {
        TPart& p = part(TPart::Kind::Number);
        p.Number = which;
        p.Digits = digits;
    };
    const auto name = [&](TPart::Kind kind, bool isLong) { part(kind).Long = isLong; };
    const auto settings = [&](TSettingsPattern pattern) {
        if (AExpand)
            part(TPart::Kind::Settings).Pattern = pattern;
    };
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
                number(TDateNumber::YearInCentury, 2);
            else
                number(TDateNumber::Year, 4);
            break;
        }
        case 'G':
            count();
            part(TPart::Kind::Era);
            break;
        case 'E': {
            const int c = count();
            if (c <= 2)
                number(TDateNumber::YearInCentury, c == 1 ? 1 : 2);
            else
                number(TDateNumber::Year, 4);
            break;
        }
        case 'M': {
            const int c = count();
            if (c <= 2)
                number(TDateNumber::Month, c);
            else
                name(TPart::Kind::MonthName, c != 3);
            break;
        }
        case 'D': {
            const int c = count();
            if (c <= 2)
                number(TDateNumber::Day, c);
            else if (c == 3)
                name(TPart::Kind::DayName, false);
            else if (c == 4)
                name(TPart::Kind::DayName, true);
            else if (c == 5)
                settings(TSettingsPattern::ShortDate);
            else
                settings(TSettingsPattern::LongDate);
            break;
        }
        case 'H': {
            const int c = count();
            number(TwelveHourAhead(fmt, i) ? TDateNumber::HourOf12 : TDateNumber::Hour, std::min(c, 2));
            break;
        }
        case 'N':
            number(TDateNumber::Minute, count() == 1 ? 1 : 2);
            break;
        case 'S':
            number(TDateNumber::Second, count() == 1 ? 1 : 2);
            break;
        case 'Z':
            number(TDateNumber::MSec, count() == 1 ? 1 : 3);
            break;
        case 'T':
            settings(count() == 1 ? TSettingsPattern::ShortTime : TSettingsPattern::LongTime);
            break;
        case 'C':
            count();
            part(AExpand ? TPart::Kind::DateAndTime : TPart::Kind::BlankIfTime);
            break;
        case 'A': {
            const qsizetype at = i - 1;
            if (MatchesAt(fmt, at, QLatin1String("am/pm"))) {
                TPart& p = part(TPart::Kind::AmPmText);   // in the letter case of the pattern
                p.Offset = at;
                p.Length = 2;
                p.PmOffset = at + 3;
                i = at + 5;
            } else if (MatchesAt(fmt, at, QLatin1String("a/p"))) {
                TPart& p = part(TPart::Kind::AmPmText);
                p.Offset = at;
                p.Length = 1;
                p.PmOffset = at + 2;
                i = at + 3;
            } else if (MatchesAt(fmt, at, QLatin1String("ampm"))) {
                part(TPart::Kind::AmPmSettings);
                i = at + 4;
            } else if (MatchesAt(fmt, at, QLatin1String("aaaa"))) {
                name(TPart::Kind::DayName, true);
                i = at + 4;
            } else if (MatchesAt(fmt, at, QLatin1String("aaa"))) {
                name(TPart::Kind::DayName, false);
                i = at + 3;
            } else {
                text(at, 1);
            }
            break;
        }
        case '/':
            part(TPart::Kind::DateSeparator);
            break;
        case ':':
            part(TPart::Kind::TimeSeparator);
            break;
        case '\'':
        case '"': {
            const qsizetype end = fmt.indexOf(starter, i);
            const qsizetype stop = end < 0 ? n : end;
            text(i, stop - i);
            i = end < 0 ? n : end + 1;
            break;
        }
        default:
            text(i - 1, 1);
            break;
        }
    }
    return parts;
}

class TFormatter {
public:
    TFormatter(TDateTime value, const TFormatSettings& fs) : FValue(value), FSettings(fs)
    {
        DecodeDateTime(value, FParts.Year, FParts.Month, FParts.Day, FParts.Hour, FParts.Min, FParts.Sec, FParts.MSec);
    }

    QString Run(const std::vector<TPart>& parts, const QString& pattern)
    {
        Write(parts, pattern);
        return QString(FOut.constData(), FOut.size());
    }

    void AppendTo(QString& out, const std::vector<TPart>& parts, const QString& pattern)
    {
        Write(parts, pattern);
        out.append(FOut.constData(), FOut.size());
    }

private:
    bool HasTime() const { return FParts.Hour || FParts.Min || FParts.Sec || FParts.MSec; }

    int NumberOf(TDateNumber which) const
    {
        switch (which) {
        case TDateNumber::Year: return FParts.Year;
        case TDateNumber::YearInCentury: return FParts.Year % 100;
        case TDateNumber::Month: return FParts.Month;
        case TDateNumber::Day: return FParts.Day;
        case TDateNumber::Hour: return FParts.Hour;
        case TDateNumber::HourOf12:
            if (FParts.Hour == 0)
                return 12;
            return FParts.Hour > 12 ? FParts.Hour - 12 : FParts.Hour;
        case TDateNumber::Minute: return FParts.Min;
        case TDateNumber::Second: return FParts.Sec;
        case TDateNumber::MSec: return FParts.MSec;
        }
        return 0;
    }

    const QString& SettingsPattern(TSettingsPattern which) const
    {
        switch (which) {
        case TSettingsPattern::ShortDate: return FSettings.ShortDateFormat;
        case TSettingsPattern::LongDate: return FSettings.LongDateFormat;
        case TSettingsPattern::ShortTime: return FSettings.ShortTimeFormat;
        case TSettingsPattern::LongTime: break;
        }
        return FSettings.LongTimeFormat;
    }

    void Write(const std::vector<TPart>& parts, const QString& pattern)
    {
        for (const TPart& p : parts) {
            switch (p.kind) {
            case TPart::Kind::Text:
                Put(FOut, QStringView(pattern).mid(p.Offset, p.Length));
                break;
            case TPart::Kind::Era:
                Put(FOut, u"A.D.");
                break;
            case TPart::Kind::Number:
                AppendNumber(FOut, NumberOf(p.Number), p.Digits);
                break;
            case TPart::Kind::MonthName:
                if (FParts.Month >= 1)
                    Put(FOut, p.Long ? FSettings.LongMonthNames[FParts.Month - 1] : FSettings.ShortMonthNames[FParts.Month - 1]);
                break;
            case TPart::Kind::DayName:
                Put(FOut, p.Long ? FSettings.LongDayNames[DayOfWeek(FValue) - 1] : FSettings.ShortDayNames[DayOfWeek(FValue) - 1]);
                break;
            case TPart::Kind::Settings: {
                const QString& nested = SettingsPattern(p.Pattern);
                Write(ReadPattern(nested, false), nested);
                break;
            }
            case TPart::Kind::DateAndTime:
                Write(ReadPattern(FSettings.ShortDateFormat, false), FSettings.ShortDateFormat);
                if (HasTime()) {
                    FOut.append(QLatin1Char(' '));
                    Write(ReadPattern(FSettings.LongTimeFormat, false), FSettings.LongTimeFormat);
                }
                break;
            case TPart::Kind::BlankIfTime:
                if (HasTime())
                    FOut.append(QLatin1Char(' '));
                break;
            case TPart::Kind::AmPmText:
                Put(FOut, QStringView(pattern).mid(FParts.Hour >= 12 ? p.PmOffset : p.Offset, p.Length));
                break;
            case TPart::Kind::AmPmSettings:
                Put(FOut, FParts.Hour >= 12 ? FSettings.TimePMString : FSettings.TimeAMString);
                break;
            case TPart::Kind::DateSeparator:
                if (!FSettings.DateSeparator.isNull())
                    FOut.append(FSettings.DateSeparator);
                break;
            case TPart::Kind::TimeSeparator:
                if (!FSettings.TimeSeparator.isNull())
                    FOut.append(FSettings.TimeSeparator);
                break;
            }
        }
    }

    TDateTime FValue;
    const TFormatSettings& FSettings;
    TParts FParts;
    TDateText FOut;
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

TDateTimeMask::TDateTimeMask(const QString& APattern)
    : FPattern(APattern.isEmpty() ? QStringLiteral("C") : APattern), FParts(ReadPattern(FPattern, true))
{
}

TDateTimeMask::~TDateTimeMask() = default;
TDateTimeMask::TDateTimeMask(TDateTimeMask&&) noexcept = default;
TDateTimeMask& TDateTimeMask::operator=(TDateTimeMask&&) noexcept = default;

QString TDateTimeMask::Format(TDateTime AValue, const TFormatSettings& AFs) const
{
    return TFormatter(AValue, AFs).Run(FParts, FPattern);
}

void TDateTimeMask::AppendTo(QString& AOut, TDateTime AValue, const TFormatSettings& AFs) const
{
    TFormatter(AValue, AFs).AppendTo(AOut, FParts, FPattern);
}

QString FormatDateTime(const QString& fmt, TDateTime value, const TFormatSettings& fs)
{
    return TDateTimeMask(fmt).Format(value, fs);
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
