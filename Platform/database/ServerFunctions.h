#pragma once
// The suite's server functions, text collation and LIKE as SQLite user functions.
//
// RegisterServerFunctions installs them on one physical connection; call it on every
// connection the engine opens, before any statement runs. The SQL-level names are the
// server's (ISNULL, DATEADD, CONVERT ...), so translated statements pass calls through
// unchanged. Conventions for the translator:
//
// - ISNULL, LEFT and RIGHT are SQLite keywords; call them with the name quoted:
//   "ISNULL"(a, b), "LEFT"(s, n), "RIGHT"(s, n). CAST is SQLCAST (below).
// - Date-times are TDateTime numbers (REAL, days since 30 Dec 1899, time as fraction).
//   Wherever a function takes a date-time it also takes a text in the server's literal
//   forms: 'yyyymmdd', 'yyyymmdd hh:nn[:ss[:zzz|.fff]]', 'yyyy-mm-dd[ |T]hh:nn...',
//   'mm/dd/yyyy' (or dd/mm/yyyy with a day-first style), a time alone 'hh:nn[:ss...]'
//   (on 1 Jan 1900, the server's day 0) and '' (1 Jan 1900, as the server takes it).
//   A plain number is a TDateTime. Where the server converts between numbers and
//   date-times it counts days from 1 Jan 1900; the translator marks those places:
//   DAYSTODATETIME(n) is the date-time n days after 1 Jan 1900 (a text passes
//   unchanged), DATETIMETODAYS(d, round) the days since then, as a whole number rounded
//   to the nearest day when round is 1 (CAST(d AS INT)), else with the time as fraction.
// - A date part (DATEADD, DATEDIFF, DATEPART, DATENAME) arrives as a text, any case:
//   'year' 'yy' 'yyyy', 'quarter' 'qq' 'q', 'month' 'mm' 'm', 'dayofyear' 'dy' 'y',
//   'day' 'dd' 'd', 'week' 'wk' 'ww', 'weekday' 'dw' 'w', 'iso_week' 'isowk' 'isoww',
//   'hour' 'hh', 'minute' 'mi' 'n', 'second' 'ss' 's', 'millisecond' 'ms':
//   DATEADD('day', 1, x), DATEDIFF('mi', a, b), DATEPART('dw', x), DATENAME('month', x).
//   DATEPART('dw') and DATEPART('wk') count from the session's first day of the week
//   (TServerSessionSettings::DateFirst; 7, Sunday, unless SET DATEFIRST changed it);
//   DATEDIFF('wk') always counts Sundays, as the server does. Names are English, as for
//   a server login in us_english.
// - CONVERT takes the target type as a text: CONVERT('VARCHAR(8)', value, 112),
//   CONVERT('DATETIME', value[, style]), CONVERT('INT', value). Types: CHAR, VARCHAR,
//   NCHAR, NVARCHAR with a length, (MAX) or none (30); INT, INTEGER, BIGINT, SMALLINT,
//   TINYINT; FLOAT, REAL; MONEY, SMALLMONEY; DECIMAL/NUMERIC[(p[,s])]; BIT; DATETIME,
//   SMALLDATETIME, DATE, TIME; BINARY, VARBINARY. A style formats a number as a
//   date-time when the target is a text (0/100, 1/101, 3/103, 4/104, 5/105, 8/108,
//   10/110, 12/112, 14/114, 20/120, 21/121, 23, 126) and chooses day-first reading
//   of a text converted to a date-time. CHAR/NCHAR pad with blanks to the length.
//   CAST(x AS type) is SQLCAST(x, 'type'), the same conversion without a style.
// - The server's `+` is SQLPLUS(a, b[, c ...]), folded from the left: two texts
//   concatenate, numbers add (a date-time plus a number adds days; a date plus a time
//   of day gives the moment), a text with a number is read as a number, NULL gives NULL.
// - The server's `^` (exclusive or) is SQLXOR(a, b[, c ...]) on integers, a chain in one call.
// - LIKE is the server's: case-insensitive, % _ [abc] [a-c] [^0-9] and ESCAPE.
// - Texts compare with the collation named ServerCollationName: case-insensitive
//   (Unicode case folding, so Æ/æ, Ø/ø, Å/å match), trailing blanks ignored, as the
//   server compares. The built-in NOCASE collation is replaced by the same rule.
// - OBJECT_ID('[dbo].[Name]'[, 'U'|'V'|'TR']) is the rowid of the object's row in
//   sqlite_master (tables, views, triggers); the catalogue uses the same ids.
//   DB_ID() is 5, the first id the server gives a user database; DB_NAME() is the
//   database file's base name ("main" for a database in memory). An engine that names
//   or numbers its databases otherwise registers its own DB_NAME/DB_ID afterwards.
// - FORMAT(value, pattern[, culture]) follows .NET: custom date and time patterns
//   (yyyy MM dd HH mm ss fff tt MMM dddd ..., quoted literals, \ escapes), standard and
//   custom number patterns (N2, F1, D5, P0, C2, X, #,##0.00, 0.0%), for the cultures
//   en-US (the default) and the invariant culture; anything else raises naming FORMAT.
// - Where SQLite has a built-in function of a server function's name with other rules,
//   the server's replaces it: UPPER and LOWER (every alphabet), SUBSTRING (a start before
//   1 shortens the text), LOG (natural, or to a base).
// - XMLTEXT(v) is v as FOR XML writes a value: & < > escaped, numbers as digits.
// - Further: ISNULL, GETDATE, YEAR, MONTH, DAY, LEN, CHARINDEX, LEFT, RIGHT, REPLICATE,
//   SPACE, STR, STUFF, REPLACE (case-insensitive), FLOOR, CEILING, ROUND(n, len[, trunc]),
//   ISNUMERIC, ISDATE, CONCAT, XACT_STATE, QUOTENAME, LOG10, SQUARE, ASCII, NCHAR,
//   REVERSE, PATINDEX.

#include "Platform/database/DbValue.h"

struct sqlite3;

inline constexpr const char* ServerCollationName = "VELKADO_CI";

// Session options that change what functions answer. The connection keeps one and sets it
// to the options of the session whose statement runs.
struct TServerSessionSettings {
    int DateFirst = 7;   // SET DATEFIRST: 1 Monday ... 7 Sunday
};

// settings must outlive the connection; without it the server's defaults hold.
void RegisterServerFunctions(sqlite3* db, const TServerSessionSettings* settings = nullptr);

// A text converted to a value of AType as the server converts a text to a parameter of that
// kind, by the rules of CONVERT above: a date-time in the literal forms ('yyyymmdd', ISO
// dates with times ...), an integer from digits, a float or money from the number forms
// (money with thousands commas and a currency sign); '' gives 0, False or 1 Jan 1900. False
// when the text does not convert or leaves the kind's range, and for a kind that is no
// number, bit or date-time.
bool ServerTextToValue(const QString& AText, TDbDataType AType, TDbValue& AResult);
