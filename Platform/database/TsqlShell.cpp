#include "Platform/database/TsqlShell.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/TsqlTranslator.h"

#include "Platform/rtl/DateTime.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {

QString CsvField(const TDbValue& v)
{
    if (v.IsNull())
        return {};
    QString text;
    switch (v.DataType()) {
    case TDbDataType::dtBoolean: text = v.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0"); break;
    case TDbDataType::dtFloat:
    case TDbDataType::dtCurrency: text = QString::number(v.AsFloat(), 'g', 15); break;
    case TDbDataType::dtDateTime: {
        // As the server's tools show a date-time (CONVERT style 121).
        int y, mo, d, h, mi, sec, ms;
        DecodeDateTime(v.AsDateTime(), y, mo, d, h, mi, sec, ms);
        text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, sec, ms);
        break;
    }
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

// "[type:]value" as a parameter's value; nullopt for a value its type does not read.
std::optional<TDbValue> ParamValue(const QString& text)
{
    const int colon = text.indexOf(u':');
    const QString type = colon > 0 ? text.left(colon).toLower() : QString();
    static const QStringList types = {QStringLiteral("int"),  QStringLiteral("bigint"), QStringLiteral("float"),
                                      QStringLiteral("money"), QStringLiteral("bit"),   QStringLiteral("date"),
                                      QStringLiteral("text"), QStringLiteral("null")};
    if (!types.contains(type))
        return TDbValue(text);
    const QString value = text.mid(colon + 1);
    bool ok = false;
    if (type == u"null")
        return value.isEmpty() ? std::optional<TDbValue>(TDbValue::Null()) : std::nullopt;
    if (type == u"text")
        return TDbValue(value);
    if (type == u"int") {
        const int i = value.toInt(&ok);
        return ok ? std::optional<TDbValue>(TDbValue(i)) : std::nullopt;
    }
    if (type == u"bigint") {
        const qlonglong i = value.toLongLong(&ok);
        return ok ? std::optional<TDbValue>(TDbValue(i)) : std::nullopt;
    }
    if (type == u"float" || type == u"money") {
        const double d = value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return type == u"money" ? TDbValue(Currency(d)) : TDbValue(d);
    }
    if (type == u"bit") {
        if (value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0)
            return TDbValue(true);
        if (value == u"0" || value.compare(u"false", Qt::CaseInsensitive) == 0)
            return TDbValue(false);
        return std::nullopt;
    }
    for (const char* format : {"yyyy-MM-dd", "yyyyMMdd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                               "yyyyMMdd HH:mm", "yyyyMMdd HH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(value, QString::fromLatin1(format));
        if (dt.isValid())
            return TDbValue(DateTimeFromQDateTime(dt));
    }
    return std::nullopt;
}

}   // namespace

int TsqlShellRun(const QStringList& args, QTextStream& in, QTextStream& out, QTextStream& err,
                 const std::function<QStringList()>& createTables)
{
    bool create = false;
    bool translate = false;
    QString file;
    QStringList batches;
    TDbParams params;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--create")
            create = true;
        else if (a == u"--translate")
            translate = true;
        else if (a == u"--param" || a.startsWith(u"--param=")) {
            const QString given = a == u"--param" ? args.value(++i) : a.mid(8);
            const int equals = given.indexOf(u'=');
            const std::optional<TDbValue> value = equals > 0 ? ParamValue(given.mid(equals + 1)) : std::nullopt;
            if (!value) {
                err << "Wrong parameter " << given << " (NAME=[TYPE:]VALUE)\n";
                return 2;
            }
            params.Set(given.left(equals), *value);
        } else if (a.startsWith(u"--")) {
            err << "Unknown option " << a << '\n';
            return 2;
        } else if (file.isEmpty())
            file = a;
        else
            batches << a;
    }
    if (file.isEmpty()) {
        err << "Usage: velkado-sql [--create] [--translate] [--param NAME=[TYPE:]VALUE ...] DATABASE [BATCH ...]\n";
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
                    out << session->TranslatedText(batch);
                    continue;
                }
                TDbParams batchParams = params;
                const TDbBatchResult r = session->Run(batch, &batchParams);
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
