#pragma once
// A text file of the reports read back as its recipients read it: Python's csv in
// Windows-1252 with the file's delimiter; the read fails when a line does not end in CR LF or
// a line break stands anywhere else. A guest-data file has quotes only in the comma file; a
// statistics file has ";" and quotes, is never empty and starts with no byte-order mark.
#include "tests/support/ExternalReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>

// AStatistics: the file must hold a line and start with no UTF-8 byte-order mark.
inline QList<QStringList> ReadDelimitedFile(const QString& AFileName, QChar ADelimiter, bool AQuoted, bool AStatistics)
{
    const char* script = R"PY(
import csv, io, json, sys
data = open(sys.argv[1], 'rb').read()
statistics = sys.argv[4] == '1'
assert (data == b'' and not statistics) or data.endswith(b'\r\n'), 'the last line has no CR LF'
assert b'\n' not in data.replace(b'\r\n', b''), 'a line ends without CR LF'
assert not (statistics and data.startswith(b'\xef\xbb\xbf')), 'a byte-order mark'
text = data.decode('cp1252')
rows = list(csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[2], quotechar='"' if sys.argv[3] == '1' else '\x00'))
sys.stdout.write(json.dumps(rows))
)PY";
    const QByteArray json = externalreaders::RunPython(
        QStringLiteral("csv"), script,
        {AFileName, QString(ADelimiter), AQuoted ? QStringLiteral("1") : QStringLiteral("0"), AStatistics ? QStringLiteral("1") : QStringLiteral("0")});
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(json).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

inline QList<QStringList> ReadGuestDataFile(const QString& AFileName, QChar ADelimiter)
{
    return ReadDelimitedFile(AFileName, ADelimiter, ADelimiter == QLatin1Char(','), false);
}

// A statistics file: ";" between fields, quoted fields whole.
inline QList<QStringList> ReadStatisticsFile(const QString& AFileName)
{
    return ReadDelimitedFile(AFileName, QLatin1Char(';'), true, true);
}
