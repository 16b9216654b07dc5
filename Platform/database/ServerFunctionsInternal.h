#pragma once
// Shared pieces of the server functions; included by ServerFunctions*.cpp only.
#include "Platform/database/ServerFunctions.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace ServerFunctionsDetail {

// A value taken out of SQLite, so helpers can compute without holding sqlite3_value.
struct SqlValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind Type = Kind::Null;
    int64_t Int = 0;
    double Real = 0.0;
    QString Text;
    QByteArray Bytes;

    static SqlValue From(sqlite3_value* v);
    static SqlValue OfInt(int64_t v) { SqlValue r; r.Type = Kind::Integer; r.Int = v; return r; }
    static SqlValue OfReal(double v) { SqlValue r; r.Type = Kind::Real; r.Real = v; return r; }
    static SqlValue OfText(const QString& v) { SqlValue r; r.Type = Kind::Text; r.Text = v; return r; }
    bool IsNull() const { return Type == Kind::Null; }
    bool IsNumber() const { return Type == Kind::Integer || Type == Kind::Real; }
    double Number() const { return Type == Kind::Integer ? static_cast<double>(Int) : Real; }
    void Result(sqlite3_context* ctx) const;
};

// The text the server would show for a value: integers in digits, floats with up to
// 15 significant digits, blobs byte for byte.
QString ValueText(sqlite3_value* v);
QString NumberText(double v);

void ResultText(sqlite3_context* ctx, const QString& s);
void ResultError(sqlite3_context* ctx, const QString& message);

// Text to date-time by the server's literal rules; dayFirst reads n/n/n as day/month.
// '' is 1 Jan 1900, and a time alone lies on that day.
std::optional<double> ParseServerDateTime(const QString& text, bool dayFirst);
// True for the styles that read n/n/n as day first.
bool StyleIsDayFirst(int style);
// A date-time as the server's CONVERT style writes it; nullopt for an unknown style.
std::optional<QString> FormatServerDateTime(double value, int style);
// True for the styles FormatServerDateTime writes (the date and time styles of CONVERT).
bool IsServerDateStyle(int style);

// 1 January 1900, the server's day 0, as a TDateTime day.
constexpr int ServerDayZero = 2;

// True for a TDateTime within the server's datetime range (1753 to 9999).
bool InDateTimeRange(double value);
extern const char* const DateTimeOverflowError;

// A date-time argument: a number as is, a text parsed; false (with the error set) when
// a text does not read as a date-time or a number lies outside the server's range. A
// NULL gives nullopt with true.
bool ArgDateTime(sqlite3_context* ctx, sqlite3_value* v, std::optional<double>& result);

extern const char* const DateConversionError;

void RegisterServerDateFunctions(sqlite3* db, const TServerSessionSettings* settings);
void RegisterServerConvertFunctions(sqlite3* db);
void RegisterServerFormatFunctions(sqlite3* db);

}   // namespace ServerFunctionsDetail
