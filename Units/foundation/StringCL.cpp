#include "Units/foundation/StringCL.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"

#include <QHash>

#include <cstring>
#include <memory>

// Typed dates, times and amounts. The completions work on their own copy of the format
// settings: changing the process-wide settings would race with every other thread that
// formats or parses dates.

namespace {

// Part of a typed date as a number; a text that is not a number reads as 0.
int NumberAt(const QString& s, int from, int count = -1)
{
    return StrToIntDef(s.mid(from, count), 0);
}

bool TryDate(int year, int month, int day, TDateTime& result)
{
    return TryEncodeDate(year, month, day, result);
}

// The date a short typed text stands for, against the given system date; 0 for none.
TDateTime CompleteDate(TDateTime ASystemDate, const QString& text, const TFormatSettings& fs)
{
    TDateTime result = 0;
    if (TryStrToDate(text, result, fs))
        return result;
    result = 0;

    int sysYear = 0, sysMonth = 0, sysDay = 0;
    DecodeDate(ASystemDate, sysYear, sysMonth, sysDay);
    const QString sep(fs.DateSeparator);

    switch (text.length()) {
    case 1:
    case 2: {
        const int day = NumberAt(text, 0);
        if (day >= 1 && day <= 31 && TryDate(sysYear, sysMonth, day, result))
            return result;
        return 0;
    }
    case 4: {
        QString full = text;
        full.insert(2, sep);
        full += sep + QString::number(sysYear).rightJustified(4, QLatin1Char('0'));
        return TryStrToDate(full, result, fs) ? result : TDateTime(0);
    }
    case 6:
        if (TryDate(StrToIntDef(QStringLiteral("20") + text.mid(4, 2), 0), NumberAt(text, 2, 2), NumberAt(text, 0, 2),
                    result))
            return result;
        return 0;
    case 8: {
        if (TryDate(NumberAt(text, 0, 4), NumberAt(text, 4, 2), NumberAt(text, 6, 2), result))
            return result;
        if (TryDate(NumberAt(text, 4, 4), NumberAt(text, 2, 2), NumberAt(text, 0, 2), result))
            return result;
        TFormatSettings twoDigitYear = fs;
        twoDigitYear.ShortDateFormat = QStringLiteral("dd") + sep + QStringLiteral("mm") + sep + QStringLiteral("yy");
        if (TryStrToDate(text, result, twoDigitYear))
            return result;
        return 0;
    }
    case 10:
        if (TryDate(NumberAt(text, 6), NumberAt(text, 3, 2), NumberAt(text, 0, 2), result))
            return result;
        if (TryDate(NumberAt(text, 0, 4), NumberAt(text, 5, 2), NumberAt(text, 8), result))
            return result;
        return 0;
    default:
        return 0;
    }
}

QString QualifyDateWith(TDateTime ASystemDate, const QString& ADate, const QString& ResultFormat,
                        const TFormatSettings& fs)
{
    const TDateTime date = CompleteDate(ASystemDate, Trim(ADate), fs);
    if (date == 0)
        return QString();
    return FormatDateTime(ResultFormat.isEmpty() ? fs.ShortDateFormat : ResultFormat, date, fs);
}

QString QualifyTimeWith(const QString& ATime, TFormatSettings& fs);

TDateTime ToTimeWith(const QString& ADate, TFormatSettings& fs)
{
    if (ADate.isEmpty())
        return -1;
    TDateTime result = 0;
    return TryStrToTime(QualifyTimeWith(ADate, fs), result, fs) ? result : TDateTime(-1);
}

// fs is the caller's private copy; the time patterns set here stay in it.
QString QualifyTimeWith(const QString& ATime, TFormatSettings& fs)
{
    const QChar sep = fs.TimeSeparator;
    QString text = ATime;
    text.replace(QLatin1Char(','), sep);
    text = Trim(text);
    text.replace(QLatin1Char('.'), sep);
    text.replace(QLatin1Char(':'), sep);

    const QString hhnn = QStringLiteral("hh") + sep + QStringLiteral("nn");
    const QString hhnnss = hhnn + sep + QStringLiteral("ss");
    bool found = false;
    TDateTime time = 0;
    switch (text.length()) {
    case 1:
    case 2: {
        const int hour = StrToIntDef(text, 0);
        if (hour >= 0 && hour <= 23) {
            time = EncodeTime(hour, 0, 0, 0);
            found = true;
        }
        break;
    }
    case 3:
        text.insert(1, sep);
        time = ToTimeWith(text, fs);
        found = time >= 0;
        break;
    case 4:
        if (!text.contains(sep))
            text.insert(2, sep);
        found = TryStrToTime(text, time, fs);
        if (!found) {
            text.insert(2, sep);
            time = ToTimeWith(text, fs);
            found = time >= 0;
        }
        break;
    case 5:
        fs.ShortTimeFormat = hhnn;
        found = TryStrToTime(text, time, fs);
        break;
    case 6:
        fs.ShortTimeFormat = hhnnss;
        text.insert(2, sep);
        text.insert(5, sep);
        time = ToTimeWith(text, fs);
        found = time >= 0;
        break;
    case 8:
        fs.ShortTimeFormat = hhnnss;
        found = TryStrToTime(text, time, fs);
        break;
    default:
        break;
    }
    if (!found)
        return QString();
    fs.LongTimeFormat = hhnn;
    return FormatDateTime(fs.LongTimeFormat, time, fs);
}

// Texts equal; a copy of the settings shares the texts of the original until either is
// changed, so the common answer needs no comparison of characters.
inline bool Same(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Names that share every text have the same bytes (a text is its data pointers and size).
template <size_t N>
bool Same(const std::array<QString, N>& a, const std::array<QString, N>& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0 || a == b;
}

// Every field of the settings: any of them may change how a date reads.
bool SameFormat(const TFormatSettings& a, const TFormatSettings& b)
{
    return a.CurrencyFormat == b.CurrencyFormat && a.NegCurrFormat == b.NegCurrFormat && a.ThousandSeparator == b.ThousandSeparator
           && a.DecimalSeparator == b.DecimalSeparator && a.CurrencyDecimals == b.CurrencyDecimals && a.DateSeparator == b.DateSeparator
           && a.TimeSeparator == b.TimeSeparator && a.ListSeparator == b.ListSeparator && Same(a.CurrencyString, b.CurrencyString)
           && Same(a.ShortDateFormat, b.ShortDateFormat) && Same(a.LongDateFormat, b.LongDateFormat) && Same(a.TimeAMString, b.TimeAMString)
           && Same(a.TimePMString, b.TimePMString) && Same(a.ShortTimeFormat, b.ShortTimeFormat) && Same(a.LongTimeFormat, b.LongTimeFormat)
           && Same(a.ShortMonthNames, b.ShortMonthNames) && Same(a.LongMonthNames, b.LongMonthNames) && Same(a.ShortDayNames, b.ShortDayNames)
           && Same(a.LongDayNames, b.LongDayNames) && a.TwoDigitYearCenturyWindow == b.TwoDigitYearCenturyWindow;
}

// Whether a typed date reads the same on every day: six or eight digits (day, month and a year
// of two digits in this century, or a year of four), or a year of four digits with a day and a
// month of one or two. The clock completes a day, a day and month and a two-digit year written
// with separators (its century window).
bool ReadsTheSameEveryDay(const QString& ADatePart)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    int runs = 0, years = 0;
    const qsizetype n = ADatePart.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = ADatePart.at(i);
        if (c.unicode() > 0x7f)
            return false;   // a digit of another script is no separator
        if (!digit(c)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && digit(ADatePart.at(i)))
            ++i;
        const qsizetype length = i - start;
        if (length == n)
            return length == 6 || length == 8;
        ++runs;
        // A four-digit number where a day or month stands fails to read whatever the year.
        if (length == 4 && ADatePart.at(start) != QLatin1Char('0'))
            ++years;
        else if (length > 2)
            return false;
    }
    return runs == 3 && years == 1;
}

// Dates read from text, for as long as the format settings they were read with stay the same.
class TDateTextCache {
public:
    // Whether dates read under these settings can be kept: the completed date is read again as
    // the short format writes it, so that format has to write four-digit years.
    bool Takes(const TFormatSettings& AFormat)
    {
        if (!FFormat || !SameFormat(*FFormat, AFormat)) {
            FDates.clear();
            FFormat = std::make_unique<TFormatSettings>(AFormat);
            FFourDigitYears = AFormat.ShortDateFormat.contains(QLatin1String("yyyy"), Qt::CaseInsensitive);
        }
        return FFourDigitYears;
    }
    const TDateTime* Find(const QString& AText) const
    {
        const auto it = FDates.constFind(AText);
        return it == FDates.cend() ? nullptr : &*it;
    }
    void Add(const QString& AText, TDateTime ADate)
    {
        if (FDates.size() >= kMaxDates)
            FDates.clear();
        FDates.insert(AText, ADate);
    }

private:
    // Enough for the dates of a year's lists; beyond it the cache starts again.
    static constexpr qsizetype kMaxDates = 4096;
    std::unique_ptr<TFormatSettings> FFormat;
    bool FFourDigitYears = false;
    QHash<QString, TDateTime> FDates;
};

} // namespace

TDateTime TString::ToDateTime(const QString& ADate)
{
    if (ADate.isEmpty())
        return 0;
    // Lists and reports read the same few full dates row after row, and completing one costs
    // several parses; a full date's answer depends only on the text and the format settings.
    thread_local TDateTextCache cache;
    const int blank = int(ADate.indexOf(QLatin1Char(' ')));
    const bool keep = ReadsTheSameEveryDay(Trim(blank < 0 ? ADate : ADate.left(blank))) && cache.Takes(FormatSettings());
    if (keep) {
        if (const TDateTime* known = cache.Find(ADate))
            return *known;
    }
    TDateTime result = 0;
    try {
        const QString completed = QualifyDateTime(ADate);
        result = completed.isEmpty() ? TDateTime(0) : StrToDateTime(completed);
    } catch (const Exception&) {
        return TryStrToDateTime(ADate, result) ? result : TDateTime(0);
    }
    if (keep)
        cache.Add(ADate, result);
    return result;
}

QDate TString::DayOf8(const QString& A8)
{
    constexpr int Digits = 8;
    if (A8.size() < Digits)
        return QDate::fromString(A8, QStringLiteral("yyyyMMdd"));
    int d[Digits] = {};
    for (int i = 0; i < Digits; ++i) {
        const char16_t c = A8.at(i).unicode();
        if (c < u'0' || c > u'9')
            return QDate::fromString(A8.left(Digits), QStringLiteral("yyyyMMdd"));
        d[i] = c - u'0';
    }
    return QDate(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]);
}

TDateTime TString::ToTime(const QString& ADate)
{
    TFormatSettings fs = FormatSettings();
    return ToTimeWith(ADate, fs);
}

QString TString::QualifyDate(TDateTime ASystemDate, const QString& ADate, const QString& ResultFormat)
{
    return QualifyDateWith(ASystemDate, ADate, ResultFormat, FormatSettings());
}

QString TString::QualifyTime(const QString& ATime)
{
    TFormatSettings fs = FormatSettings();
    return QualifyTimeWith(ATime, fs);
}

QString TString::QualifyYear(const QString& AYear)
{
    const int year = StrToIntDef(AYear, -1);
    if (year >= 1000 && year <= 9999)
        return QString::number(year);
    if (year >= 51 && year <= 99)
        return QString::number(year + 1900);
    if (year >= 1 && year <= 50)
        return QString::number(year + 2000);
    return QString();
}

QString TString::QualifyDateTime(const QString& ADateTime)
{
    QString datePart;
    QString timePart;
    const int blank = ADateTime.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        datePart = Trim(ADateTime);
    } else {
        datePart = Trim(ADateTime.left(blank + 1));
        timePart = Trim(ADateTime.mid(blank));
    }
    // The system date completes only a date given as a day or as a day and month; reading
    // the clock (the zone's rules from the file system) costs more than the rest, and lists
    // read their full dates a row at a time.
    const qsizetype given = datePart.size();
    const TDateTime today = given == 1 || given == 2 || given == 4 ? Now() : TDateTime(0);
    return Trim(QualifyDate(today, datePart, QString()) + QLatin1Char(' ') + QualifyTime(timePart));
}

QString TString::Datetime2Str(TDateTime ADatetime)
{
    TFormatSettings fs = TFormatSettings::Create();
    fs.LongTimeFormat = QStringLiteral("hh:mm:ss zzz");
    return DateTimeToStr(ADatetime, fs);
}

Currency TString::ToCurrDef(const QString& AString, Currency ADefault)
{
    if (Trim(AString).isEmpty())
        return ADefault;
    const QChar decimal = FormatSettings().DecimalSeparator;
    QString kept;
    for (const QChar c : AString) {
        if (c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == decimal)
            kept += c;
    }
    Currency result;
    if (TryStrToCurr(kept, result))
        return result;
    if (TryStrToCurr(kept, result, TFormatSettings::Create(1030)))
        return result;
    return ADefault;
}

Currency TString::ToCurr(const QString& AString) { return ToCurrDef(AString, Currency(0)); }

double TString::ToFloatDef(const QString& AValue, double ADefault)
{
    if (AValue.isEmpty())
        return ADefault;
    return StrToFloatDef(AValue, ADefault);
}

void TString::ExtractCurrencyNumberAndCurrencyCode(const QString& AStr, Currency& ACurrencyValue,
                                                   QString& ACurrencyCode)
{
    if (Trim(AStr).isEmpty())
        return;
    ACurrencyValue = Currency(0);
    ACurrencyCode.clear();
    QString number;
    int i = 0;
    for (; i < AStr.length(); ++i) {
        const QChar c = AStr.at(i);
        if (c == QChar(0x00A0))
            continue;
        if (c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.')
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            number += c;
        else
            break;
    }
    ACurrencyCode = Trim(AStr.mid(i)).remove(QLatin1Char(' '));
    if (!Trim(number).isEmpty())
        ACurrencyValue = ToCurr(number);
}

QString TString::Decimals(uint8_t NumberOfDecimalsInPrices)
{
    if (NumberOfDecimalsInPrices == 0)
        return QString();
    return QLatin1Char('.') + QString(NumberOfDecimalsInPrices, QLatin1Char('0'));
}

QString TString::FormatPrice(uint8_t NumberOfDecimalsInPrices, Currency Value)
{
    return FormatCurr(QStringLiteral("#,##0") + Decimals(NumberOfDecimalsInPrices), Value);
}

QString TString::FormatPriceSOAP(uint8_t NumberOfDecimalsInPrices, Currency Value)
{
    if (NumberOfDecimalsInPrices == 0)
        return FormatCurr(QStringLiteral("#,##0"), Value);
    return FormatCurr(QStringLiteral("0") + Decimals(NumberOfDecimalsInPrices), Value);
}
