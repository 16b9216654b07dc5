#include "Platform/rtl/FormatSettings.h"

#include <QLocale>
#include <QRegularExpression>

// The locales the suite is sold in get their settings from explicit tables that give
// what Windows 10 reports for them, because Qt's CLDR data differs in many details
// (Danish abbreviated month names with a point, "." as time separator, ...) and stored
// texts and user habits follow the Windows values. Other locales are built from Qt.

namespace {

struct TLocaleTable {
    int Id;
    const char* Name;   // Qt locale name
    const char* ShortDate;
    const char* LongDate;
    char16_t DateSep;
    char16_t TimeSep;
    bool Clock24;        // the locale shows 24-hour time (no AM/PM suffix)
    bool HourZero;       // hours with a leading zero
    const char* Am;
    const char* Pm;
    char16_t Decimal;
    char16_t Thousand;
    const char* Currency;
    int CurrencyFormat;
    int NegCurrFormat;
    int CurrencyDecimals;
    char16_t List;
    const char* Months[12];
    const char* ShortMonths[12];
    const char* Days[7];        // Sunday first
    const char* ShortDays[7];
};

#define EN_MONTHS {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"}
#define EN_SHORT_MONTHS {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}
#define EN_DAYS {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}
#define EN_SHORT_DAYS {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}

constexpr char16_t Nbsp = u'\u00A0';
constexpr char16_t NarrowNbsp = u'\u202F';

const TLocaleTable LocaleTables[] = {
    {127, "C", "MM/dd/yyyy", "dddd, dd MMMM yyyy", u'/', u':', true, true, "AM", "PM", u'.', u',', "\u00A4", 0, 0, 2, u',',
     EN_MONTHS, EN_SHORT_MONTHS, EN_DAYS, EN_SHORT_DAYS},
    {1033, "en_US", "M/d/yyyy", "dddd, MMMM d, yyyy", u'/', u':', false, false, "AM", "PM", u'.', u',', "$", 0, 0, 2, u',',
     EN_MONTHS, EN_SHORT_MONTHS, EN_DAYS, EN_SHORT_DAYS},
    {2057, "en_GB", "dd/MM/yyyy", "dd MMMM yyyy", u'/', u':', true, true, "AM", "PM", u'.', u',', "\u00A3", 0, 1, 2, u',',
     EN_MONTHS, EN_SHORT_MONTHS, EN_DAYS, EN_SHORT_DAYS},
    {6153, "en_IE", "dd/MM/yyyy", "dd MMMM yyyy", u'/', u':', true, true, "AM", "PM", u'.', u',', "\u20AC", 0, 1, 2, u',',
     EN_MONTHS, EN_SHORT_MONTHS, EN_DAYS, EN_SHORT_DAYS},
    {1030, "da_DK", "dd-MM-yyyy", "d. MMMM yyyy", u'-', u':', true, true, "AM", "PM", u',', u'.', "kr.", 2, 12, 2, u';',
     {"januar", "februar", "marts", "april", "maj", "juni", "juli", "august", "september", "oktober", "november", "december"},
     {"jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
     {"s\u00F8ndag", "mandag", "tirsdag", "onsdag", "torsdag", "fredag", "l\u00F8rdag"},
     {"s\u00F8", "ma", "ti", "on", "to", "fr", "l\u00F8"}},
    {1044, "nb_NO", "dd.MM.yyyy", "d. MMMM yyyy", u'.', u':', true, true, "a.m.", "p.m.", u',', Nbsp, "kr", 2, 12, 2, u';',
     {"januar", "februar", "mars", "april", "mai", "juni", "juli", "august", "september", "oktober", "november", "desember"},
     {"jan", "feb", "mar", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "des"},
     {"s\u00F8ndag", "mandag", "tirsdag", "onsdag", "torsdag", "fredag", "l\u00F8rdag"},
     {"s\u00F8", "ma", "ti", "on", "to", "fr", "l\u00F8"}},
    {1053, "sv_SE", "yyyy-MM-dd", "'den 'd MMMM yyyy", u'-', u':', true, true, "fm", "em", u',', Nbsp, "kr", 3, 8, 2, u';',
     {"januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september", "oktober", "november", "december"},
     {"jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
     {"s\u00F6ndag", "m\u00E5ndag", "tisdag", "onsdag", "torsdag", "fredag", "l\u00F6rdag"},
     {"s\u00F6", "m\u00E5", "ti", "on", "to", "fr", "l\u00F6"}},
    {1031, "de_DE", "dd.MM.yyyy", "dddd, d. MMMM yyyy", u'.', u':', true, true, "AM", "PM", u',', u'.', "\u20AC", 3, 8, 2, u';',
     {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
     {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
     {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
     {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}},
    {1036, "fr_FR", "dd/MM/yyyy", "dddd d MMMM yyyy", u'/', u':', true, true, "AM", "PM", u',', NarrowNbsp, "\u20AC", 3, 8, 2, u';',
     {"janvier", "f\u00E9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00FBt", "septembre", "octobre", "novembre", "d\u00E9cembre"},
     {"janv.", "f\u00E9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00FBt", "sept.", "oct.", "nov.", "d\u00E9c."},
     {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
     {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."}},
    {1039, "is_IS", "d.M.yyyy", "d. MMMM yyyy", u'.', u':', true, true, "f.h.", "e.h.", u',', u'.', "kr.", 3, 8, 0, u';',
     {"jan\u00FAar", "febr\u00FAar", "mars", "apr\u00EDl", "ma\u00ED", "j\u00FAn\u00ED", "j\u00FAl\u00ED", "\u00E1g\u00FAst", "september", "okt\u00F3ber", "n\u00F3vember", "desember"},
     {"jan.", "feb.", "mar.", "apr.", "ma\u00ED", "j\u00FAn.", "j\u00FAl.", "\u00E1g\u00FA.", "sep.", "okt.", "n\u00F3v.", "des."},
     {"sunnudagur", "m\u00E1nudagur", "\u00FEri\u00F0judagur", "mi\u00F0vikudagur", "fimmtudagur", "f\u00F6studagur", "laugardagur"},
     {"sun.", "m\u00E1n.", "\u00FEri.", "mi\u00F0.", "fim.", "f\u00F6s.", "lau."}},
    {1080, "fo_FO", "dd.MM.yyyy", "d. MMMM yyyy", u'.', u':', true, true, "AM", "PM", u',', u'.', "kr.", 3, 8, 2, u';',
     {"januar", "februar", "mars", "apr\u00EDl", "mai", "juni", "juli", "august", "september", "oktober", "november", "desember"},
     {"jan", "feb", "mar", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "des"},
     {"sunnudagur", "m\u00E1nadagur", "t\u00FDsdagur", "mikudagur", "h\u00F3sdagur", "fr\u00EDggjadagur", "leygardagur"},
     {"sun", "m\u00E1n", "t\u00FDs", "mik", "h\u00F3s", "fr\u00ED", "ley"}},
    {1135, "kl_GL", "dd-MM-yyyy", "d. MMMM yyyy", u'-', u':', true, true, "AM", "PM", u',', u'.', "kr.", 2, 12, 2, u';',
     {"januaari", "februaari", "marsi", "apriili", "maaji", "juuni", "juuli", "aggusti", "septembari", "oktobari", "novembari", "decembari"},
     {"jan", "feb", "mar", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
     {"sapaat", "ataasinngorneq", "marlunngorneq", "pingasunngorneq", "sisamanngorneq", "tallimanngorneq", "arfininngorneq"},
     {"sap", "ata", "mar", "pin", "sis", "tal", "arf"}},
};

// Ids of locales without an own table, so that their Qt locale can be found.
struct TLocaleName {
    int Id;
    const char* Name;
};

const TLocaleName OtherLocaleNames[] = {
    {1029, "cs_CZ"}, {1035, "fi_FI"}, {1038, "hu_HU"}, {1040, "it_IT"}, {1041, "ja_JP"}, {1043, "nl_NL"},
    {1045, "pl_PL"}, {1046, "pt_BR"}, {1049, "ru_RU"}, {1061, "et_EE"}, {1062, "lv_LV"}, {1063, "lt_LT"},
    {2052, "zh_CN"}, {2055, "de_CH"}, {2058, "es_MX"}, {2060, "fr_BE"}, {2067, "nl_BE"}, {2068, "nn_NO"},
    {2070, "pt_PT"}, {2077, "sv_FI"}, {3079, "de_AT"}, {3081, "en_AU"}, {3082, "es_ES"}, {4105, "en_CA"},
    {4108, "fr_CH"}, {5129, "en_NZ"},
};

const TLocaleTable* FindTable(int id)
{
    for (const TLocaleTable& t : LocaleTables)
        if (t.Id == id)
            return &t;
    return nullptr;
}

// The platform builds its time patterns from the hour style of the locale, not from the
// locale's own time pattern; ":" in them stands for the time separator.
TFormatSettings FromTable(const TLocaleTable& t)
{
    TFormatSettings fs;
    fs.CurrencyFormat = t.CurrencyFormat;
    fs.NegCurrFormat = t.NegCurrFormat;
    fs.ThousandSeparator = QChar(t.Thousand);
    fs.DecimalSeparator = QChar(t.Decimal);
    fs.CurrencyDecimals = t.CurrencyDecimals;
    fs.DateSeparator = QChar(t.DateSep);
    fs.TimeSeparator = QChar(t.TimeSep);
    fs.ListSeparator = QChar(t.List);
    fs.CurrencyString = QString::fromUtf8(t.Currency);
    fs.ShortDateFormat = QString::fromUtf8(t.ShortDate);
    fs.LongDateFormat = QString::fromUtf8(t.LongDate);
    fs.TimeAMString = QString::fromUtf8(t.Am);
    fs.TimePMString = QString::fromUtf8(t.Pm);
    const QString hour = t.HourZero ? QStringLiteral("hh") : QStringLiteral("h");
    const QString suffix = t.Clock24 ? QString() : QStringLiteral(" AMPM");
    fs.ShortTimeFormat = hour + QStringLiteral(":mm") + suffix;
    fs.LongTimeFormat = hour + QStringLiteral(":mm:ss") + suffix;
    for (int i = 0; i < 12; ++i) {
        fs.LongMonthNames[i] = QString::fromUtf8(t.Months[i]);
        fs.ShortMonthNames[i] = QString::fromUtf8(t.ShortMonths[i]);
    }
    for (int i = 0; i < 7; ++i) {
        fs.LongDayNames[i] = QString::fromUtf8(t.Days[i]);
        fs.ShortDayNames[i] = QString::fromUtf8(t.ShortDays[i]);
    }
    fs.TwoDigitYearCenturyWindow = 50;
    return fs;
}

// Qt's pattern letters to the platform's: minutes "m" become "n" (the platform reads
// "m" as the month unless it follows an hour), any AM/PM marker becomes "AMPM", the
// time-zone letter is dropped. Quoted text is kept.
QString FromQtPattern(const QString& qt)
{
    QString out;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = qt.indexOf(QLatin1Char('\''), i + 1);
            if (end == i + 1) {   // '' is a literal quote
                out += QStringLiteral("\"'\"");
                i = end;
                continue;
            }
            const qsizetype stop = end < 0 ? qt.size() : end;
            out += QLatin1Char('\'') + qt.mid(i + 1, stop - i - 1) + QLatin1Char('\'');
            i = stop;
            continue;
        }
        if (c == QLatin1Char('m')) {
            out += QLatin1Char('n');
        } else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            if (i + 1 < qt.size() && (qt.at(i + 1) == QLatin1Char('p') || qt.at(i + 1) == QLatin1Char('P')))
                ++i;
            out += QStringLiteral("AMPM");
        } else if (c == QLatin1Char('t')) {
            // time zone: not part of the platform's patterns
        } else {
            out += c;
        }
    }
    return out.simplified();
}

QChar FirstSeparator(const QString& pattern, QChar fallback)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return fallback;
}

int NegCurrFormatOf(const QLocale& loc, const QString& symbol, int currencyFormat)
{
    static const char* const patterns[16] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                             "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    QString s = loc.toCurrencyString(-1.0, symbol, 0);
    s.replace(symbol, QStringLiteral("$"));
    s.replace(loc.negativeSign(), QStringLiteral("-"));
    s.replace(QRegularExpression(QStringLiteral("\\s")), QStringLiteral(" "));
    s.replace(QChar(0x202F), QLatin1Char(' '));
    s.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
    s = s.trimmed();
    for (int i = 0; i < 16; ++i)
        if (s == QLatin1String(patterns[i]))
            return i;
    static constexpr int byPosition[4] = {1, 5, 9, 8};
    return byPosition[currencyFormat];
}

TFormatSettings FromQLocale(const QLocale& loc)
{
    TFormatSettings fs;
    fs.ShortDateFormat = FromQtPattern(loc.dateFormat(QLocale::ShortFormat));
    fs.LongDateFormat = FromQtPattern(loc.dateFormat(QLocale::LongFormat));
    // The time patterns are built as the platform builds them, from the hour style
    // alone: Qt's long time patterns carry time zones and, for some locales, unit words.
    const QString qtTime = FromQtPattern(loc.timeFormat(QLocale::ShortFormat));
    const qsizetype ampmAt = qtTime.indexOf(QLatin1String("AMPM"));
    const qsizetype hourAt = qtTime.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    const QString hour = qtTime.contains(QLatin1String("hh"), Qt::CaseInsensitive) ? QStringLiteral("hh") : QStringLiteral("h");
    const QString prefix = ampmAt >= 0 && ampmAt < hourAt ? QStringLiteral("AMPM ") : QString();
    const QString suffix = ampmAt >= 0 && ampmAt > hourAt ? QStringLiteral(" AMPM") : QString();
    fs.ShortTimeFormat = prefix + hour + QStringLiteral(":mm") + suffix;
    fs.LongTimeFormat = prefix + hour + QStringLiteral(":mm:ss") + suffix;
    fs.DateSeparator = FirstSeparator(fs.ShortDateFormat, QLatin1Char('/'));
    fs.TimeSeparator = FirstSeparator(qtTime.mid(hourAt < 0 ? 0 : hourAt), QLatin1Char(':'));
    fs.TimeAMString = loc.amText();
    fs.TimePMString = loc.pmText();
    const QString dec = loc.decimalPoint();
    const QString group = loc.groupSeparator();
    fs.DecimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.at(0);
    fs.ThousandSeparator = group.isEmpty() ? QChar(Nbsp) : group.at(0);
    fs.ListSeparator = fs.DecimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    fs.CurrencyString = loc.currencySymbol(QLocale::CurrencySymbol);
    if (fs.CurrencyString.isEmpty())
        fs.CurrencyString = QStringLiteral("\u00A4");
    const QString positive = loc.toCurrencyString(1.0, fs.CurrencyString, 0);
    const qsizetype symbolAt = positive.indexOf(fs.CurrencyString);
    const qsizetype digitAt = positive.indexOf(QLatin1Char('1'));
    const bool symbolFirst = symbolAt >= 0 && symbolAt < digitAt;
    const QString between = symbolFirst ? positive.mid(symbolAt + fs.CurrencyString.size(), digitAt - symbolAt - fs.CurrencyString.size())
                                        : positive.mid(digitAt + 1, symbolAt - digitAt - 1);
    const bool spaced = !between.isEmpty();
    fs.CurrencyFormat = (symbolFirst ? 0 : 1) + (spaced ? 2 : 0);
    fs.NegCurrFormat = NegCurrFormatOf(loc, fs.CurrencyString, fs.CurrencyFormat);
    fs.CurrencyDecimals = 2;
    for (int i = 0; i < 12; ++i) {
        fs.LongMonthNames[i] = loc.monthName(i + 1, QLocale::LongFormat);
        fs.ShortMonthNames[i] = loc.monthName(i + 1, QLocale::ShortFormat);
    }
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i;   // Qt counts Monday = 1 .. Sunday = 7
        fs.LongDayNames[i] = loc.dayName(qtDay, QLocale::LongFormat);
        fs.ShortDayNames[i] = loc.dayName(qtDay, QLocale::ShortFormat);
    }
    return fs;
}

// "da-DK", "da_DK.UTF-8", "da_DK@euro" -> "da_DK".
QString NormalisedName(const QString& name)
{
    QString n = name.trimmed();
    n.replace(QLatin1Char('-'), QLatin1Char('_'));
    const qsizetype cut = n.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0)
        n.truncate(cut);
    return n;
}

}  // namespace

TFormatSettings TFormatSettings::Create(int localeId)
{
    if (const TLocaleTable* t = FindTable(localeId))
        return FromTable(*t);
    const QString name = LocaleNameOfId(localeId);
    if (name == QLatin1String("C"))
        return Invariant();
    return FromQLocale(QLocale(name));
}

TFormatSettings TFormatSettings::Create()
{
    const QLocale system = QLocale::system();
    const QString name = system.name();
    if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return Invariant();
    // Only an exact match takes a table: en_ZA must not get the US settings.
    const TLocaleTable* t = FindTable(LocaleIdOfName(name));
    if (t && NormalisedName(name).compare(QLatin1String(t->Name), Qt::CaseInsensitive) == 0)
        return FromTable(*t);
    return FromQLocale(system);
}

TFormatSettings TFormatSettings::Invariant() { return FromTable(*FindTable(127)); }

int LocaleIdOfName(const QString& name)
{
    const QString n = NormalisedName(name);
    if (n.isEmpty())
        return 0;
    if (n.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 || n.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0)
        return 127;
    for (const TLocaleTable& t : LocaleTables)
        if (t.Id != 127 && n.compare(QLatin1String(t.Name), Qt::CaseInsensitive) == 0)
            return t.Id;
    for (const TLocaleName& l : OtherLocaleNames)
        if (n.compare(QLatin1String(l.Name), Qt::CaseInsensitive) == 0)
            return l.Id;
    // A language alone, or a country without its own id: the language's main locale.
    QString language = n.section(QLatin1Char('_'), 0, 0).toLower();
    if (language == QLatin1String("no"))
        language = QStringLiteral("nb");
    for (const TLocaleTable& t : LocaleTables)
        if (t.Id != 127 && QString::fromLatin1(t.Name).section(QLatin1Char('_'), 0, 0) == language)
            return t.Id;
    for (const TLocaleName& l : OtherLocaleNames)
        if (QString::fromLatin1(l.Name).section(QLatin1Char('_'), 0, 0) == language)
            return l.Id;
    return 0;
}

QString LocaleNameOfId(int localeId)
{
    if (const TLocaleTable* t = FindTable(localeId))
        return QString::fromLatin1(t->Name);
    for (const TLocaleName& l : OtherLocaleNames)
        if (l.Id == localeId)
            return QString::fromLatin1(l.Name);
    return QStringLiteral("C");
}

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings = TFormatSettings::Create();
    return settings;
}
