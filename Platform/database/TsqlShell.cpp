#include "Platform/database/TsqlShell.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlTranslator.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

QString CsvField(const TDbValue& v)
{
    if (v.IsNull())
        return {};
    QString text;
    switch (v.DataType()) {
    case TDbDataType::dtBoolean: text = v.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0"); break;
    case TDbDataType::dtFloat:
    case TDbDataType::dtCurrency:
    case TDbDataType::dtDateTime: text = QString::number(v.AsFloat(), 'g', 15); break;
    case TDbDataType::dtBlob: text = QString::fromLatin1(v.AsBlob().toHex()); break;
    default: text = v.AsString();
    }
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(u'"', QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

void WriteCsv(const TDbResultSet& rs, QTextStream& out)
{
    QStringList header;
    for (const TDbColumn& c : rs.Columns)
        header << CsvField(TDbValue(c.Name));
    out << header.join(u',') << '\n';
    for (const auto& row : rs.Rows) {
        QStringList fields;
        for (const TDbValue& v : row)
            fields << CsvField(v);
        out << fields.join(u',') << '\n';
    }
}

}   // namespace

int TsqlShellRun(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err,
                 const std::function<QStringList()>& createTables)
{
    bool create = false;
    bool translate = false;
    QString file;
    QStringList batches;
    for (const QString& a : args) {
        if (a == u"--create")
            create = true;
        else if (a == u"--translate")
            translate = true;
        else if (a.startsWith(u"--")) {
            err << "Unknown option " << a << '\n';
            return 2;
        } else if (file.isEmpty())
            file = a;
        else
            batches << a;
    }
    if (file.isEmpty()) {
        err << "Usage: velkado-sql [--create] [--translate] DATABASE [BATCH ...]\n";
        return 2;
    }
    if (batches.isEmpty())
        batches = TsqlSplitScript(in.readAll());
    int result = 0;
    try {
        if (create && QFileInfo::exists(file)) {
            err << "The file " << file << " exists already\n";
            return 2;
        }
        TDbEngine engine(file, create);
        auto session = engine.CreateSession(QStringLiteral("velkado-sql"));
        if (create && createTables) {
            // The schema's own statements are the library's SQL; one transaction makes them quick.
            session->BeginTransaction();
            for (const QString& statement : createTables())
                session->Execute(statement);
            session->Commit();
        }
        for (const QString& batch : std::as_const(batches)) {
            try {
                if (translate) {
                    out << TsqlBatchText(*TsqlTranslate(batch));
                    continue;
                }
                const TDbBatchResult r = session->Run(batch, nullptr);
                if (!r.Result.IsEmpty())
                    WriteCsv(r.Result, out);
                else
                    out << "(" << r.RowsAffected << " rows affected)\n";
            } catch (const EDatabaseError& e) {
                err << "Error " << e.Number() << ": " << e.Message() << '\n';
                result = 1;
            }
        }
    } catch (const EDatabaseError& e) {
        err << "Error " << e.Number() << ": " << e.Message() << '\n';
        result = 1;
    }
    out.flush();
    err.flush();
    return result;
}
