#pragma once
// The independent readers tests check written files with: python3 with a module, and unrtf.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace externalreaders {

// The python3 that has the module (a user-level interpreter may shadow the system one);
// empty when there is none.
inline QString Python(const QString& module = QStringLiteral("csv"))
{
    for (const QString& py : {QStandardPaths::findExecutable(QStringLiteral("python3")), QStringLiteral("/usr/bin/python3")}) {
        if (py.isEmpty() || !QFile::exists(py))
            continue;
        QProcess p;
        p.start(py, {QStringLiteral("-c"), QStringLiteral("import ") + module});
        p.waitForFinished(-1);
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return py;
    }
    return {};
}

// Runs a reader program; its standard output, or a failed test when it did not run.
inline QString RunReader(const QString& AProgram, const QStringList& AArgs)
{
    QProcess p;
    p.start(AProgram, AArgs);
    EXPECT_TRUE(p.waitForFinished(60000)) << AProgram.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << AProgram.toStdString() << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs a python3 script with the module available and returns what it prints; a failing
// script fails the test with its error output.
inline QByteArray RunPython(const QString& module, const char* script, const QStringList& args = {},
                            const QByteArray& input = {})
{
    QProcess p;
    p.start(Python(module), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return p.readAllStandardOutput();
}

// An RTF file as unrtf reads it: "--text" (decoded from the document's code page, in
// which unrtf writes it) or "--html" (the body's text, entities decoded, a line per
// paragraph). Empty when unrtf is not installed.
inline QString UnrtfText(const QString& rtf, const QString& mode)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        return {};
    QProcess p;
    p.setWorkingDirectory(QFileInfo(rtf).absolutePath());   // unrtf writes the pictures it finds there
    p.start(unrtf, {mode, rtf});
    p.waitForFinished(-1);
    const char* text = "import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode('cp1252').encode())";
    const char* html = R"PY(
import sys, re, html
doc = sys.stdin.buffer.read().decode('utf-8')
body = doc[doc.find('<body>'):]
body = re.sub(r'<br\s*/?>', '\n', body)
body = re.sub(r'<[^>]*>', '', body)
sys.stdout.buffer.write(html.unescape(body).encode())
)PY";
    return QString::fromUtf8(RunPython(QStringLiteral("html"), mode == QLatin1String("--html") ? html : text, {},
                                       p.readAllStandardOutput()));
}

} // namespace externalreaders
