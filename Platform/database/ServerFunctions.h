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
//   (on day 0, so that date + time adds up) and '' (1 Jan 1900, as the server takes it).
//   A plain number is a TDateTime, not the server's day count from 1900.
// - A date part (DATEADD, DATEDIFF, DATEPART, DATENAME) arrives as a text, any case:
//   'year' 'yy' 'yyyy', 'quarter' 'qq' 'q', 'month' 'mm' 'm', 'dayofyear' 'dy' 'y',
//   'day' 'dd' 'd', 'week' 'wk' 'ww', 'weekday' 'dw' 'w', 'iso_week' 'isowk' 'isoww',
//   'hour' 'hh', 'minute' 'mi' 'n', 'second' 'ss' 's', 'millisecond' 'ms':
//   DATEADD('day', 1, x), DATEDIFF('mi', a, b), DATEPART('dw', x), DATENAME('month', x).
//   Weeks start on Sunday and DATEPART('dw') gives 1 for Sunday (DATEFIRST 7); names
//   are English, as for a server login in us_english.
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
// - LIKE is the server's: case-insensitive, % _ [abc] [a-c] [^0-9] and ESCAPE.
// - Texts compare with the collation named ServerCollationName: case-insensitive
//   (Unicode case folding, so Æ/æ, Ø/ø, Å/å match), trailing blanks ignored, as the
//   server compares. The built-in NOCASE collation is replaced by the same rule.
// - OBJECT_ID('[dbo].[Name]'[, 'U'|'V'|'TR']) is the rowid of the object's row in
//   sqlite_master (tables, views, triggers); the catalogue uses the same ids.
//   DB_ID() is 5, the first id the server gives a user database; DB_NAME() is the
//   database file's base name ("main" for a database in memory). An engine that names
//   or numbers its databases otherwise registers its own DB_NAME/DB_ID afterwards.
// - Further: ISNULL, GETDATE, YEAR, MONTH, DAY, LEN, CHARINDEX, LEFT, RIGHT, REPLICATE,
//   SPACE, STR, STUFF, REPLACE (case-insensitive), FLOOR, CEILING, ROUND(n, len[, trunc]),
//   ISNUMERIC, ISDATE, CONCAT, XACT_STATE.

struct sqlite3;

inline constexpr const char* ServerCollationName = "VELKADO_CI";

void RegisterServerFunctions(sqlite3* db);
