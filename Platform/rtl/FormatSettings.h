#pragma once
// The platform's format settings: separators, date/time patterns, names and money format.
#include <QChar>
#include <QString>
#include <array>

struct TFormatSettings {
    // Position of the currency symbol (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $") and the
    // platform's sixteen negative money formats (0 "($1)" .. 15 "(1 $)").
    int CurrencyFormat = 0;
    int NegCurrFormat = 0;
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DecimalSeparator = QLatin1Char('.');
    int CurrencyDecimals = 2;
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QChar ListSeparator = QLatin1Char(',');
    QString CurrencyString = QStringLiteral("$");
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString ShortTimeFormat = QStringLiteral("h:mm AMPM");
    QString LongTimeFormat = QStringLiteral("h:mm:ss AMPM");
    // English by default, to match the US patterns above.
    std::array<QString, 12> ShortMonthNames{   // January first
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    std::array<QString, 12> LongMonthNames{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"), QStringLiteral("April"),
        QStringLiteral("May"), QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    std::array<QString, 7> ShortDayNames{      // Sunday first
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    std::array<QString, 7> LongDayNames{
        QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
        QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday")};
    // Two-digit years within this many years before today's century boundary
    // belong to the next century (the platform's window, 50 by default).
    int TwoDigitYearCenturyWindow = 50;

    // The settings of a Windows locale id (1030 Danish, 1033 US English, 1044 Norwegian,
    // 1053 Swedish, 2057 UK English, 1031 German, 1036 French, 1039 Icelandic,
    // 1080 Faroese, 1135 Greenlandic, 6153 Irish English, and the invariant locale 127).
    // An unknown id gives the settings of Qt's nearest locale.
    static TFormatSettings Create(int localeId);
    // The settings of the user's locale (LC_ALL / LC_TIME / LANG, through QLocale::system()).
    static TFormatSettings Create();
    // The invariant settings: US English names, "MM/dd/yyyy", '.' decimal, ',' thousands.
    static TFormatSettings Invariant();
};

// Windows locale id of a Qt locale, and back; 0 / QLocale::C when unknown.
int LocaleIdOfName(const QString& name);        // "da_DK" -> 1030
QString LocaleNameOfId(int localeId);           // 1030 -> "da_DK"

// The process-wide current settings, made from the user's locale on first use.
// The main thread owns them; workers that format take their own copy.
TFormatSettings& FormatSettings();
