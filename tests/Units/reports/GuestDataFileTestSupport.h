#pragma once
// A guest-data file read back as its recipients read it: Python's csv in Windows-1252 with
// the file's delimiter (quotes only in the comma file); the read fails when a line does not
// end in CR LF or a line break stands anywhere else.
#include "tests/support/ExternalReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>

inline QList<QStringList> ReadGuestDataFile(const QString& AFileName, QChar ADelimiter)
{
    const char* script = R"PY(
import csv, io, json, sys
data = open(sys.argv[1], 'rb').read()
assert data == b'' or data.endswith(b'\r\n'), 'the last line has no CR LF'
assert b'\n' not in data.replace(b'\r\n', b''), 'a line ends without CR LF'
text = data.decode('cp1252')
rows = list(csv.reader(io.StringIO(text, newline=''), delimiter=sys.argv[2], quotechar='"' if sys.argv[2] == ',' else '\x00'))
sys.stdout.write(json.dumps(rows))
)PY";
    const QByteArray json = externalreaders::RunPython(QStringLiteral("csv"), script, {AFileName, QString(ADelimiter)});
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(json).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}
