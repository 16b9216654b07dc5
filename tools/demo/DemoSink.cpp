#include "tools/demo/DemoSink.h"

#include "Platform/database/DbEngine.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

QString InsertText(const QString& table, const QStringList& columns)
{
    QStringList parameters;
    parameters.reserve(columns.size());
    for (const QString& column : columns)
        parameters << QLatin1Char(':') + column;
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
}

[[noreturn]] void RaiseSqlite(sqlite3* db, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}   // namespace

// ---------------------------------------------------------------------------------------
TDemoEngineSink::TDemoEngineSink(TDbSession& session) : FSession(session) {}
TDemoEngineSink::~TDemoEngineSink() = default;

int TDemoEngineSink::Prepare(const QString& table, const QStringList& columns)
{
    auto statement = std::make_unique<TDbStatement>(FSession, InsertText(table, columns));
    // Every parameter exists from the start; a row then only replaces values by position.
    for (const QString& column : columns)
        statement->SetParam(column, TDbValue());
    FStatements.push_back(std::move(statement));
    return int(FStatements.size()) - 1;
}

void TDemoEngineSink::Insert(int handle, const QList<TDbValue>& values)
{
    TDbStatement& statement = *FStatements.at(std::size_t(handle));
    for (int i = 0; i < values.size(); ++i)
        statement.SetParam(i, values[i]);
    statement.Execute();
}

// ---------------------------------------------------------------------------------------
TDemoSqliteSink::TDemoSqliteSink(sqlite3* db) : FDb(db) {}

TDemoSqliteSink::~TDemoSqliteSink()
{
    for (sqlite3_stmt* statement : FStatements)
        sqlite3_finalize(statement);
}

int TDemoSqliteSink::Prepare(const QString& table, const QStringList& columns)
{
    QStringList quoted;
    QStringList placeholders;
    for (const QString& column : columns) {
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
        placeholders << QStringLiteral("?");
    }
    const QByteArray text = (QStringLiteral("INSERT INTO \"") + table + QStringLiteral("\" (") + quoted.join(QStringLiteral(", "))
                             + QStringLiteral(") VALUES (") + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')'))
                                .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(FDb, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        RaiseSqlite(FDb, "prepare");
    FStatements.push_back(statement);
    return int(FStatements.size()) - 1;
}

void TDemoSqliteSink::Insert(int handle, const QList<TDbValue>& values)
{
    sqlite3_stmt* statement = FStatements.at(std::size_t(handle));
    for (int i = 0; i < values.size(); ++i) {
        const TDbValue& v = values[i];
        int rc = SQLITE_OK;
        switch (v.DataType()) {
        case TDbDataType::dtNull:
        case TDbDataType::dtUnknown:
            rc = sqlite3_bind_null(statement, i + 1);
            break;
        case TDbDataType::dtInteger:
        case TDbDataType::dtInt64:
            rc = sqlite3_bind_int64(statement, i + 1, v.AsInt64());
            break;
        case TDbDataType::dtBoolean:
            rc = sqlite3_bind_int(statement, i + 1, v.AsBoolean() ? 1 : 0);
            break;
        case TDbDataType::dtFloat:
        case TDbDataType::dtDateTime:
            rc = sqlite3_bind_double(statement, i + 1, v.AsFloat());
            break;
        case TDbDataType::dtCurrency:
            rc = sqlite3_bind_double(statement, i + 1, v.AsCurrency().ToDouble());
            break;
        case TDbDataType::dtString: {
            const QString s = v.AsString();
            rc = sqlite3_bind_text16(statement, i + 1, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
            break;
        }
        case TDbDataType::dtBlob: {
            const QByteArray b = v.AsBlob();
            rc = sqlite3_bind_blob(statement, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            RaiseSqlite(FDb, "bind");
    }
    if (sqlite3_step(statement) != SQLITE_DONE)
        RaiseSqlite(FDb, "insert");
    if (sqlite3_reset(statement) != SQLITE_OK)
        RaiseSqlite(FDb, "reset");
}
