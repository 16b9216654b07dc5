#pragma once
// The independent readers tests check written files with: python3 with a module, unrtf and
// xmllint.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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

// What xmllint says of an XML text against a schema file: valid, or its complaint. A schema
// that does not compile, or an xmllint that did not run, fails the test rather than reading as
// an invalid document.
struct TXmllintResult {
    bool Valid = false;
    QString Output;
};

inline TXmllintResult XmllintValidate(const QString& ASchema, const QString& AXml)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        ADD_FAILURE() << "xmllint is not installed (scripts/setup installs libxml2-utils)";
        return {};
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.xml"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(AXml.toUtf8()) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    file.close();
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), ASchema, path});
    EXPECT_TRUE(p.waitForFinished(60000)) << "xmllint";
    const QString output = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    // 0: valid; 3 and 4: not valid; anything else: xmllint could not judge.
    const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    EXPECT_TRUE(code == 0 || code == 3 || code == 4) << "xmllint ended with " << code << ": " << output.toStdString();
    return {code == 0, output};
}

} // namespace externalreaders
