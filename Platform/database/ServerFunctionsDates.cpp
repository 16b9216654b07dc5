// Date-time literals, CONVERT styles and the server's date functions.
#include "Platform/database/ServerFunctionsInternal.h"

#include "Platform/rtl/DateTime.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace ServerFunctionsDetail {

const char* const DateConversionError = "Conversion failed when converting date and/or time from character string.";
const char* const DateTimeOverflowError = "Arithmetic overflow error converting expression to data type datetime.";

bool InDateTimeRange(double value)
{
    // 1 January 1753 and 31 December 9999 23:59:59.999 as TDateTime.
    return value >= -53690.0 && value < 2958466.0;
}

namespace {

constexpr int64_t MSecsDay = 86400000;
constexpr QDate Epoch = QDate::fromJulianDay(2415019);   // 30 December 1899

// A moment as day number and millisecond of the day, by the TDateTime convention that
// the integral part is the day (negative before the epoch) and the fraction the time.
struct Moment {
    int64_t Day = 0;
    int64_t MSec = 0;

    static Moment Of(double value)
    {
        Moment m;
        const double whole = std::trunc(value);
        m.Day = static_cast<int64_t>(whole);
        m.MSec = std::llround(std::fabs(value - whole) * MSecsPerDay);
        if (m.MSec >= MSecsDay) {
            ++m.Day;
            m.MSec = 0;
        }
        return m;
    }
    static Moment OfLinear(int64_t ms)
    {
        Moment m{ms / MSecsDay, ms % MSecsDay};
        if (m.MSec < 0) {
            m.MSec += MSecsDay;
            --m.Day;
        }
        return m;
    }
    double Value() const
    {
        const double frac = static_cast<double>(MSec) / MSecsPerDay;
        return Day >= 0 ? static_cast<double>(Day) + frac : static_cast<double>(Day) - frac;
    }
    int64_t Linear() const { return Day * MSecsDay + MSec; }
    QDate Date() const { return Epoch.addDays(Day); }
    int Hour() const { return static_cast<int>(MSec / 3600000); }
    int Minute() const { return static_cast<int>(MSec / 60000 % 60); }
    int Second() const { return static_cast<int>(MSec / 1000 % 60); }
    int MilliSecond() const { return static_cast<int>(MSec % 1000); }
};

// The server keeps datetime from 1753 to 9999.
bool InServerRange(const QDate& d) { return d.isValid() && d.year() >= 1753 && d.year() <= 9999; }

int TwoDigitYear(int yy) { return yy < 50 ? 2000 + yy : 1900 + yy; }

enum class DatePart { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, IsoWeek, Hour, Minute, Second, MilliSecond };

std::optional<DatePart> ParseDatePart(const QString& text)
{
    const QString p = text.trimmed().toLower();
    struct Name { const char* Text; DatePart Part; };
    static const Name names[] = {
        {"year", DatePart::Year}, {"yy", DatePart::Year}, {"yyyy", DatePart::Year},
        {"quarter", DatePart::Quarter}, {"qq", DatePart::Quarter}, {"q", DatePart::Quarter},
        {"month", DatePart::Month}, {"mm", DatePart::Month}, {"m", DatePart::Month},
        {"dayofyear", DatePart::DayOfYear}, {"dy", DatePart::DayOfYear}, {"y", DatePart::DayOfYear},
        {"day", DatePart::Day}, {"dd", DatePart::Day}, {"d", DatePart::Day},
        {"week", DatePart::Week}, {"wk", DatePart::Week}, {"ww", DatePart::Week},
        {"weekday", DatePart::Weekday}, {"dw", DatePart::Weekday}, {"w", DatePart::Weekday},
        {"iso_week", DatePart::IsoWeek}, {"isowk", DatePart::IsoWeek}, {"isoww", DatePart::IsoWeek},
        {"hour", DatePart::Hour}, {"hh", DatePart::Hour},
        {"minute", DatePart::Minute}, {"mi", DatePart::Minute}, {"n", DatePart::Minute},
        {"second", DatePart::Second}, {"ss", DatePart::Second}, {"s", DatePart::Second},
        {"millisecond", DatePart::MilliSecond}, {"ms", DatePart::MilliSecond},
    };
    for (const Name& n : names)
        if (p == QLatin1String(n.Text))
            return n.Part;
    return std::nullopt;
}

// The date part argument; sets the server's error when it is not one.
std::optional<DatePart> ArgDatePart(sqlite3_context* ctx, sqlite3_value* v, const char* function)
{
    const QString text = ValueText(v);
    const std::optional<DatePart> part = ParseDatePart(text);
    if (!part)
        ResultError(ctx, QStringLiteral("'%1' is not a recognized %2 option.")
                             .arg(text, QLatin1String(function)));
    return part;
}

// The day of the week counted from the first day of the week (DATEFIRST: 1 Monday ...
// 7 Sunday): 1 .. 7.
int WeekdayNumber(const QDate& d, int dateFirst) { return (d.dayOfWeek() - dateFirst + 14) % 7 + 1; }

// The server's week of the year: week 1 holds 1 January, weeks begin on the first day of
// the week.
int Week(const QDate& d, int dateFirst)
{
    const QDate jan1(d.year(), 1, 1);
    return (d.dayOfYear() - 1 + WeekdayNumber(jan1, dateFirst) - 1) / 7 + 1;
}

int DateFirstOf(sqlite3_context* ctx)
{
    const auto* settings = static_cast<const TServerSessionSettings*>(sqlite3_user_data(ctx));
    return settings ? settings->DateFirst : 7;
}

int PartValue(DatePart part, const Moment& m, int dateFirst)
{
    const QDate d = m.Date();
    switch (part) {
    case DatePart::Year: return d.year();
    case DatePart::Quarter: return (d.month() - 1) / 3 + 1;
    case DatePart::Month: return d.month();
    case DatePart::DayOfYear: return d.dayOfYear();
    case DatePart::Day: return d.day();
    case DatePart::Week: return Week(d, dateFirst);
    case DatePart::Weekday: return WeekdayNumber(d, dateFirst);
    case DatePart::IsoWeek: return d.weekNumber();
    case DatePart::Hour: return m.Hour();
    case DatePart::Minute: return m.Minute();
    case DatePart::Second: return m.Second();
    case DatePart::MilliSecond: return m.MilliSecond();
    }
    return 0;
}

const char* const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"};
const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A number of at least AWidth digits, zeros in front. The parts of a date are never negative;
// the digits are written directly because CONVERT formats every row of a select.
QString PadDigits(int v, int AWidth)
{
    if (v < 0)
        return QStringLiteral("%1").arg(v, AWidth, 10, QLatin1Char('0'));
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n < AWidth)
        digits[n++] = u'0';
    QString s(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return s;
}
QString Pad2(int v) { return PadDigits(v, 2); }
QString Pad3(int v) { return PadDigits(v, 3); }
QString Pad4(int v) { return PadDigits(v, 4); }

// Adds a number of months keeping the day, or the month's last day when it is shorter.
std::optional<Moment> AddMonths(const Moment& m, int64_t months)
{
    const QDate d = m.Date();
    const int64_t index = static_cast<int64_t>(d.year()) * 12 + (d.month() - 1) + months;
    const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1753 || year > 9999)
        return std::nullopt;
    const QDate first(static_cast<int>(year), month, 1);
    const QDate target(first.year(), month, std::min(d.day(), first.daysInMonth()));
    return Moment{Epoch.daysTo(target), m.MSec};
}

void DateAddFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::optional<DatePart> part = ArgDatePart(ctx, argv[0], "dateadd");
    if (!part)
        return;
    std::optional<double> date;
    if (!ArgDateTime(ctx, argv[2], date))
        return;
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || !date) {
        sqlite3_result_null(ctx);
        return;
    }
    // The server truncates a fractional number; it takes an int.
    const double number = std::trunc(sqlite3_value_double(argv[1]));
    if (!(std::fabs(number) <= 2147483647.0)) {
        ResultError(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
        return;
    }
    const int64_t n = static_cast<int64_t>(number);
    const Moment m = Moment::Of(*date);
    std::optional<Moment> r;
    auto linear = [&](int64_t unitMs) { r = Moment::OfLinear(m.Linear() + n * unitMs); };
    switch (*part) {
    case DatePart::Year: r = AddMonths(m, n * 12); break;
    case DatePart::Quarter: r = AddMonths(m, n * 3); break;
    case DatePart::Month: r = AddMonths(m, n); break;
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday: linear(MSecsDay); break;
    case DatePart::Week:
    case DatePart::IsoWeek: linear(7 * MSecsDay); break;
    case DatePart::Hour: linear(3600000); break;
    case DatePart::Minute: linear(60000); break;
    case DatePart::Second: linear(1000); break;
    case DatePart::MilliSecond: linear(1); break;
    }
    if (!r || !InServerRange(r->Date())) {
        ResultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
        return;
    }
    sqlite3_result_double(ctx, r->Value());
}

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Counts the boundaries of the part crossed between the two moments, as the server does:
// 31 December to 1 January is one year, 23:59 to 00:01 one day.
void DateDiffFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::optional<DatePart> part = ArgDatePart(ctx, argv[0], "datediff");
    if (!part)
        return;
    std::optional<double> start, end;
    if (!ArgDateTime(ctx, argv[1], start) || !ArgDateTime(ctx, argv[2], end))
        return;
    if (!start || !end) {
        sqlite3_result_null(ctx);
        return;
    }
    const Moment a = Moment::Of(*start), b = Moment::Of(*end);
    const QDate da = a.Date(), db = b.Date();
    int64_t result = 0;
    switch (*part) {
    case DatePart::Year: result = db.year() - da.year(); break;
    case DatePart::Quarter:
        result = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
        break;
    case DatePart::Month: result = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month()); break;
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday: result = b.Day - a.Day; break;
    case DatePart::Week:
    case DatePart::IsoWeek:
        // Day 1 (31 Dec 1899) was a Sunday; a week boundary is each Sunday.
        result = FloorDiv(b.Day - 1, 7) - FloorDiv(a.Day - 1, 7);
        break;
    case DatePart::Hour: result = FloorDiv(b.Linear(), 3600000) - FloorDiv(a.Linear(), 3600000); break;
    case DatePart::Minute: result = FloorDiv(b.Linear(), 60000) - FloorDiv(a.Linear(), 60000); break;
    case DatePart::Second: result = FloorDiv(b.Linear(), 1000) - FloorDiv(a.Linear(), 1000); break;
    case DatePart::MilliSecond: result = b.Linear() - a.Linear(); break;
    }
    sqlite3_result_int64(ctx, result);
}

void DatePartFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::optional<DatePart> part = ArgDatePart(ctx, argv[0], "datepart");
    if (!part)
        return;
    std::optional<double> date;
    if (!ArgDateTime(ctx, argv[1], date))
        return;
    if (!date) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, PartValue(*part, Moment::Of(*date), DateFirstOf(ctx)));
}

void DateNameFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::optional<DatePart> part = ArgDatePart(ctx, argv[0], "datename");
    if (!part)
        return;
    std::optional<double> date;
    if (!ArgDateTime(ctx, argv[1], date))
        return;
    if (!date) {
        sqlite3_result_null(ctx);
        return;
    }
    const Moment m = Moment::Of(*date);
    if (*part == DatePart::Month)
        ResultText(ctx, QLatin1String(MonthNames[m.Date().month() - 1]));
    else if (*part == DatePart::Weekday)
        ResultText(ctx, QLatin1String(DayNames[m.Date().dayOfWeek() % 7]));
    else
        ResultText(ctx, QString::number(PartValue(*part, m, DateFirstOf(ctx))));
}

template <DatePart Part>
void SinglePartFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::optional<double> date;
    if (!ArgDateTime(ctx, argv[0], date))
        return;
    if (!date)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, PartValue(Part, Moment::Of(*date), 7));
}

void GetDateFunc(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, Now()); }

// DAYSTODATETIME(n): the moment n days (with the time as fraction) after 1 January 1900.
void DaysToDateTimeFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);   // NULL, or a text that the conversion reads
        return;
    }
    const double days = sqlite3_value_double(argv[0]);
    if (!(std::fabs(days) < 3e6)) {
        ResultError(ctx, QLatin1String(DateTimeOverflowError));
        return;
    }
    const double value = Moment::OfLinear(std::llround((days + ServerDayZero) * MSecsDay)).Value();
    if (!InDateTimeRange(value)) {
        ResultError(ctx, QLatin1String(DateTimeOverflowError));
        return;
    }
    sqlite3_result_double(ctx, value);
}

// DATETIMETODAYS(d, round): the days since 1 January 1900; rounded to the nearest day
// (noon goes up) when round is 1, as CAST(d AS INT) does.
void DateTimeToDaysFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::optional<double> date;
    if (!ArgDateTime(ctx, argv[0], date))
        return;
    if (!date) {
        sqlite3_result_null(ctx);
        return;
    }
    const int64_t ms = Moment::Of(*date).Linear() - ServerDayZero * MSecsDay;
    if (sqlite3_value_int(argv[1]) == 1)
        sqlite3_result_int64(ctx, FloorDiv(ms + MSecsDay / 2, MSecsDay));
    else
        sqlite3_result_double(ctx, static_cast<double>(ms) / MSecsDay);
}

}   // namespace

bool ArgDateTime(sqlite3_context* ctx, sqlite3_value* v, std::optional<double>& result)
{
    result.reset();
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (!InDateTimeRange(sqlite3_value_double(v))) {
            ResultError(ctx, QLatin1String(DateTimeOverflowError));
            return false;
        }
        result = sqlite3_value_double(v);
        return true;
    default: break;
    }
    result = ParseServerDateTime(ValueText(v), false);
    if (!result) {
        ResultError(ctx, QLatin1String(DateConversionError));
        return false;
    }
    return true;
}

bool StyleIsDayFirst(int style)
{
    switch (style % 100) {
    case 3: case 4: case 5: case 6: case 7: case 13: return true;
    default: return false;
    }
}

std::optional<double> ParseServerDateTime(const QString& text, bool dayFirst)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return 2.0;   // the server's day 0, 1 January 1900
    // "yyyymmdd", as the tables store their days, is read without the pattern below: a
    // select converts it for every row.
    if (s.size() == 8) {
        int digits[8];
        int n = 0;
        for (const QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            digits[n++] = c.unicode() - '0';
        }
        if (n == 8) {
            const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
            const int month = digits[4] * 10 + digits[5];
            const int day = digits[6] * 10 + digits[7];
            if (!QDate::isValid(year, month, day) || !InServerRange(QDate(year, month, day)))
                return std::nullopt;
            return Moment{Epoch.daysTo(QDate(year, month, day)), 0}.Value();
        }
    }
    // "hh:nn", as the tables store their times, likewise: the arrangement lists convert it
    // in sub-selects run for every row. It lies on the server's day 0, as the pattern reads it.
    if (s.size() == 5 && s[2] == QLatin1Char(':')) {
        const auto digit = [&s](int i) { return s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9') ? s[i].unicode() - '0' : -1; };
        const int h1 = digit(0), h2 = digit(1), n1 = digit(3), n2 = digit(4);
        if (h1 >= 0 && h2 >= 0 && n1 >= 0 && n2 >= 0) {
            const int hour = h1 * 10 + h2, minute = n1 * 10 + n2;
            if (hour > 23 || minute > 59)
                return std::nullopt;
            return Moment{ServerDayZero, (hour * 60LL + minute) * 60 * 1000}.Value();
        }
    }
    // One per thread: connections of other threads call in at the same time.
    static thread_local const QRegularExpression re(
        QStringLiteral("^(?:(?<ymd8>\\d{8})"
                       "|(?<y1>\\d{4})(?<s1>[-/.])(?<m1>\\d{1,2})\\k<s1>(?<d1>\\d{1,2})"
                       "|(?<a2>\\d{1,2})(?<s2>[-/.])(?<b2>\\d{1,2})\\k<s2>(?<y2>\\d{4}|\\d{2}))?"
                       "(?:(?:^|\\s+|T)(?<h>\\d{1,2}):(?<n>\\d{1,2})(?::(?<sec>\\d{1,2})(?:(?<fs>[:.])(?<f>\\d{1,3}))?)?"
                       "\\s*(?<ampm>[AaPp][Mm])?)?$"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hasTime = m.capturedLength(QStringLiteral("h")) > 0;
    int year = 0, month = 0, day = 0;
    bool hasDate = true;
    if (m.capturedLength(QStringLiteral("ymd8")) > 0) {
        const QString d8 = m.captured(QStringLiteral("ymd8"));
        year = d8.left(4).toInt();
        month = d8.mid(4, 2).toInt();
        day = d8.mid(6, 2).toInt();
    } else if (m.capturedLength(QStringLiteral("y1")) > 0) {
        year = m.captured(QStringLiteral("y1")).toInt();
        month = m.captured(QStringLiteral("m1")).toInt();
        day = m.captured(QStringLiteral("d1")).toInt();
    } else if (m.capturedLength(QStringLiteral("y2")) > 0) {
        const int a = m.captured(QStringLiteral("a2")).toInt();
        const int b = m.captured(QStringLiteral("b2")).toInt();
        const QString y = m.captured(QStringLiteral("y2"));
        year = y.size() == 2 ? TwoDigitYear(y.toInt()) : y.toInt();
        month = dayFirst ? b : a;
        day = dayFirst ? a : b;
    } else {
        hasDate = false;
    }
    if (!hasDate && !hasTime)
        return std::nullopt;

    int64_t dayNumber = ServerDayZero;   // a time alone lies on the server's day 0
    if (hasDate) {
        const QDate d(year, month, day);
        if (!QDate::isValid(year, month, day) || !InServerRange(d))
            return std::nullopt;
        dayNumber = Epoch.daysTo(d);
    }
    int64_t msec = 0;
    if (hasTime) {
        int hour = m.captured(QStringLiteral("h")).toInt();
        const int minute = m.captured(QStringLiteral("n")).toInt();
        const int second = m.captured(QStringLiteral("sec")).toInt();
        int fraction = 0;
        const QString f = m.captured(QStringLiteral("f"));
        if (!f.isEmpty()) {
            // After a colon the digits are milliseconds; after a point, a decimal fraction.
            fraction = f.toInt();
            if (m.captured(QStringLiteral("fs")) == QLatin1String("."))
                fraction *= f.size() == 1 ? 100 : f.size() == 2 ? 10 : 1;
        }
        const QString ampm = m.captured(QStringLiteral("ampm")).toUpper();
        if (!ampm.isEmpty()) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            hour = ampm == QLatin1String("PM") ? hour % 12 + 12 : hour % 12;
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        msec = ((hour * 60LL + minute) * 60 + second) * 1000 + fraction;
    }
    return Moment{dayNumber, msec}.Value();
}

bool IsServerDateStyle(int style)
{
    switch (style) {
    case 0: case 100: case 1: case 101: case 3: case 103: case 4: case 104: case 5: case 105: case 8: case 108:
    case 10: case 110: case 12: case 112: case 14: case 114: case 20: case 120: case 21: case 121: case 23: case 126:
        return true;
    default: return false;
    }
}

std::optional<QString> FormatServerDateTime(double value, int style)
{
    if (!InDateTimeRange(value))
        return std::nullopt;
    const Moment m = Moment::Of(value);
    const QDate d = m.Date();
    if (!d.isValid())
        return std::nullopt;
    if (!IsServerDateStyle(style))
        return std::nullopt;
    const bool century = style >= 100 || style == 20 || style == 21 || style == 23;
    const QString yy = century ? Pad4(d.year()) : Pad2(d.year() % 100);
    const QString mm = Pad2(d.month()), dd = Pad2(d.day());
    // The styles of a date alone skip the time's parts.
    const bool dateOnly = style == 1 || style == 101 || style == 3 || style == 103 || style == 4 || style == 104 || style == 5 ||
                          style == 105 || style == 10 || style == 110 || style == 12 || style == 112 || style == 23;
    const QString hms =
        dateOnly ? QString() : Pad2(m.Hour()) + QLatin1Char(':') + Pad2(m.Minute()) + QLatin1Char(':') + Pad2(m.Second());
    switch (style) {
    case 0:
    case 100: {
        const int h12 = m.Hour() % 12 == 0 ? 12 : m.Hour() % 12;
        return QStringLiteral("%1 %2 %3 %4:%5%6")
            .arg(QLatin1String(MonthNames[d.month() - 1]).left(3))
            .arg(d.day(), 2)
            .arg(Pad4(d.year()))
            .arg(h12, 2)
            .arg(Pad2(m.Minute()))
            .arg(m.Hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
    }
    case 1: case 101: return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yy;
    case 3: case 103: return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yy;
    case 4: case 104: return dd + QLatin1Char('.') + mm + QLatin1Char('.') + yy;
    case 5: case 105: return dd + QLatin1Char('-') + mm + QLatin1Char('-') + yy;
    case 8: case 108: return hms;
    case 10: case 110: return mm + QLatin1Char('-') + dd + QLatin1Char('-') + yy;
    case 12: case 112: return yy + mm + dd;
    case 14: case 114: return hms + QLatin1Char(':') + Pad3(m.MilliSecond());
    case 20: case 120: return yy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char(' ') + hms;
    case 21: case 121:
        return yy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char(' ') + hms + QLatin1Char('.') + Pad3(m.MilliSecond());
    case 23: return yy + QLatin1Char('-') + mm + QLatin1Char('-') + dd;
    case 126: {
        QString s = yy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char('T') + hms;
        if (m.MilliSecond() != 0)
            s += QLatin1Char('.') + Pad3(m.MilliSecond());
        return s;
    }
    default: return std::nullopt;
    }
}

void RegisterServerDateFunctions(sqlite3* db, const TServerSessionSettings* settings)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // DATEPART's week numbers follow a session option that changes between statements.
    auto* options = const_cast<TServerSessionSettings*>(settings);
    sqlite3_create_function_v2(db, "DATEADD", 3, flags, nullptr, DateAddFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DATEDIFF", 3, flags, nullptr, DateDiffFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DATEPART", 2, SQLITE_UTF8, options, DatePartFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DATENAME", 2, SQLITE_UTF8, options, DateNameFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DAYSTODATETIME", 1, flags, nullptr, DaysToDateTimeFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DATETIMETODAYS", 2, flags, nullptr, DateTimeToDaysFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "YEAR", 1, flags, nullptr, SinglePartFunc<DatePart::Year>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "MONTH", 1, flags, nullptr, SinglePartFunc<DatePart::Month>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DAY", 1, flags, nullptr, SinglePartFunc<DatePart::Day>, nullptr, nullptr, nullptr);
    // The clock changes between calls, so not deterministic.
    sqlite3_create_function_v2(db, "GETDATE", 0, SQLITE_UTF8, nullptr, GetDateFunc, nullptr, nullptr, nullptr);
}

}   // namespace ServerFunctionsDetail
