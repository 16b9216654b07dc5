#pragma once
// The platform's text formatting and conversions. Every routine has a form that takes
// explicit format settings; the form without uses the process-wide FormatSettings().
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/VarRec.h"

#include <QString>
#include <cstdint>

// Format: %[index:][-][width][.precision]type with types d u x e f g n m p s and %%;
// '*' takes width or precision from the arguments. Raises EConvertError on a bad
// format or an argument of the wrong kind ("Format '%s' invalid or incompatible with
// argument") and on a missing argument ("No argument for format '%s'"), quoting at most
// 31 characters of the format.
QString Format(const QString& fmt, const TVarRecs& args);
QString Format(const QString& fmt, const TVarRecs& args, const TFormatSettings& fs);

// FormatDateTime patterns: c d dd ddd dddd ddddd dddddd e ee gg m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz t tt am/pm a/p ampm / : 'quoted' "quoted"; an m right after
// h or hh is minutes.
QString FormatDateTime(const QString& fmt, TDateTime value);
QString FormatDateTime(const QString& fmt, TDateTime value, const TFormatSettings& fs);

// FormatFloat masks: 0 # . , E+ E- e+ e- ; with up to three sections and quoted literals.
QString FormatFloat(const QString& fmt, double value);
QString FormatFloat(const QString& fmt, double value, const TFormatSettings& fs);
QString FormatCurr(const QString& fmt, Currency value);
QString FormatCurr(const QString& fmt, Currency value, const TFormatSettings& fs);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);
QString FloatToStr(double value);   // ffGeneral, 15 significant digits
QString FloatToStr(double value, const TFormatSettings& fs);
QString CurrToStr(Currency value);
QString CurrToStr(Currency value, const TFormatSettings& fs);
QString CurrToStrF(Currency value, TFloatFormat format, int digits);
QString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs);

QString IntToStr(int64_t value);
QString IntToHex(int64_t value, int digits);   // upper case; a negative value gives 16 digits
QString BoolToStr(bool value, bool useBoolStrs = false);   // "-1"/"0", or "True"/"False"

// Text to integer as the platform reads it: leading blanks, a sign, then decimal digits
// or hexadecimal after "$", "x" or "0x"; nothing may follow, not even a blank. Raise
// EConvertError ("'%s' is not a valid integer value"). StrToFloat and StrToCurr allow
// blanks at both ends, the DecimalSeparator and an exponent, but no thousands separators
// ("'%s' is not a valid floating point value"). StrToBool takes "True"/"False" in any
// case or a number, 0 being False ("'%s' is not a valid boolean value").
int StrToInt(const QString& s);
int StrToIntDef(const QString& s, int def);
bool TryStrToInt(const QString& s, int& value);
int64_t StrToInt64(const QString& s);
int64_t StrToInt64Def(const QString& s, int64_t def);
bool TryStrToInt64(const QString& s, int64_t& value);
bool StrToBool(const QString& s);
bool StrToBoolDef(const QString& s, bool def);
bool TryStrToBool(const QString& s, bool& value);

double StrToFloat(const QString& s);
double StrToFloat(const QString& s, const TFormatSettings& fs);
double StrToFloatDef(const QString& s, double def);
double StrToFloatDef(const QString& s, double def, const TFormatSettings& fs);
bool TryStrToFloat(const QString& s, double& value);
bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& fs);
Currency StrToCurr(const QString& s);
Currency StrToCurr(const QString& s, const TFormatSettings& fs);
Currency StrToCurrDef(const QString& s, Currency def);
Currency StrToCurrDef(const QString& s, Currency def, const TFormatSettings& fs);
bool TryStrToCurr(const QString& s, Currency& value);
bool TryStrToCurr(const QString& s, Currency& value, const TFormatSettings& fs);

// Dates and times under ShortDateFormat (its order of day, month and year) with
// DateSeparator, and TimeSeparator / AM-PM strings, as the platform reads them.
// Dates: two or three numbers (no month names); two give the current year; a year of
// one or two digits is placed by TwoDigitYearCenturyWindow. Times: h[:n[:s[.z]]] with an
// optional AM/PM text before or after; z is the fraction of the second (".5" = 500 ms).
// StrToDateTime: a date, a date, blanks and a time, or a time alone (day 0).
// Raise EConvertError "'%s' is not a valid date" / "... time" / "... date and time".
// DateTimeToStr leaves the time out when it is 00:00:00.000.
QString DateToStr(TDateTime value);
QString DateToStr(TDateTime value, const TFormatSettings& fs);
QString TimeToStr(TDateTime value);
QString TimeToStr(TDateTime value, const TFormatSettings& fs);
QString DateTimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value, const TFormatSettings& fs);
TDateTime StrToDate(const QString& s);
TDateTime StrToDate(const QString& s, const TFormatSettings& fs);
TDateTime StrToDateDef(const QString& s, TDateTime def);
TDateTime StrToDateDef(const QString& s, TDateTime def, const TFormatSettings& fs);
bool TryStrToDate(const QString& s, TDateTime& value);
bool TryStrToDate(const QString& s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToTime(const QString& s);
TDateTime StrToTime(const QString& s, const TFormatSettings& fs);
TDateTime StrToTimeDef(const QString& s, TDateTime def);
TDateTime StrToTimeDef(const QString& s, TDateTime def, const TFormatSettings& fs);
bool TryStrToTime(const QString& s, TDateTime& value);
bool TryStrToTime(const QString& s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToDateTime(const QString& s);
TDateTime StrToDateTime(const QString& s, const TFormatSettings& fs);
TDateTime StrToDateTimeDef(const QString& s, TDateTime def);
TDateTime StrToDateTimeDef(const QString& s, TDateTime def, const TFormatSettings& fs);
bool TryStrToDateTime(const QString& s, TDateTime& value);
bool TryStrToDateTime(const QString& s, TDateTime& value, const TFormatSettings& fs);

// Trimming as the platform does it: characters with codes 0 to 32 at both ends.
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// ASCII-only case conversion and comparison, as UpperCase / SameText.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
int CompareText(const QString& a, const QString& b);
bool SameText(const QString& a, const QString& b);
// Locale-aware case-insensitive comparison, as AnsiCompareText / AnsiSameText.
int AnsiCompareText(const QString& a, const QString& b);
bool AnsiSameText(const QString& a, const QString& b);
int AnsiCompareStr(const QString& a, const QString& b);
QString QuotedStr(const QString& s, QChar quote = QLatin1Char('\''));
// A name as a bracketed T-SQL identifier, its "]" doubled, so that no name changes the
// statement it is written into.
QString QuotedName(const QString& AName);
// Reverses QuotedStr: the text between the quotes with doubled quotes made single;
// text that does not start with the quote comes back unchanged.
QString AnsiDequotedStr(const QString& s, QChar quote = QLatin1Char('\''));
