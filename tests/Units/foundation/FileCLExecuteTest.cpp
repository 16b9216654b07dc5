#include "Units/foundation/FileCL.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

TEST(FileCLExecuteTest, ExecuteWithDOSOutputReturnsEveryLine)
{
    QString output = QStringLiteral("stale");
    EXPECT_TRUE(TFileCL::ExecuteWithDOSOutput(QStringLiteral("echo first; echo second >&2"), output));
    EXPECT_EQ(output, QStringLiteral("first\nsecond\n"));
}

TEST(FileCLExecuteTest, ExecuteWithDOSOutputOfACommandThatCannotRun)
{
    struct Case {
        QString CommandLine;
    };
    const Case cases[] = {{QStringLiteral("velkado-no-such-command --x")}, {QStringLiteral("/etc")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.CommandLine.toStdString());
        QString output;
        EXPECT_FALSE(TFileCL::ExecuteWithDOSOutput(c.CommandLine, output));
        EXPECT_EQ(output, QStringLiteral("TFileCL.ExecuteWithDOSOutput: Could not execute command line (") + c.CommandLine
                              + QStringLiteral(")!"));
    }
}

TEST(FileCLExecuteTest, ExitCodesComeBack)
{
    struct Case {
        const char* Name;
        std::function<bool(uint32_t&)> Run;
        bool Result;
        uint32_t Code;
    };
    const Case cases[] = {
        {"command exits 3", [](uint32_t& c) { return TFileCL::ExecuteDosCommandAndWait(QStringLiteral("exit 3"), true, c, TFileCL::INFINITE); },
         true, 3},
        {"command succeeds", [](uint32_t& c) { return TFileCL::ExecuteDosCommandAndWait(QStringLiteral("true"), false, c, 0); },
         true, 0},
        {"program exits 3", [](uint32_t& c) { return TFileCL::WinExecAndWait32(QStringLiteral("sh -c \"exit 3\""), 1, c, 5000); },
         true, 3},
        {"missing program", [](uint32_t& c) { return TFileCL::WinExecAndWait32(QStringLiteral("/nonexistent/prog a"), 1, c, 0); },
         false, ENOENT},
        {"empty command line", [](uint32_t& c) { return TFileCL::WinExecAndWait32(QString(), 1, c, 0); }, false, ENOENT},
        {"command times out", [](uint32_t& c) { return TFileCL::ExecuteDosCommandAndWait(QStringLiteral("sleep 5"), true, c, 200); },
         false, ETIMEDOUT},
        {"program times out", [](uint32_t& c) { return TFileCL::WinExecAndWait32(QStringLiteral("sleep 5"), 1, c, 200); },
         false, ETIMEDOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        uint32_t code = 12345;
        EXPECT_EQ(c.Run(code), c.Result);
        EXPECT_EQ(code, c.Code);
    }
}

TEST(FileCLExecuteTest, DocumentCommandShapesTheDocumentForANamedProgram)
{
    struct Case {
        QString FileName, Parameters;
        QString Program;
        QStringList Arguments;
    };
    const Case cases[] = {
        {"/opt/mail", "/tmp/a b.eml", "/opt/mail", {"/eml:/tmp/a b.eml"}},
        {"/opt/mail", "/tmp/a b.MSG", "/opt/mail", {"/f", "/tmp/a b.MSG"}},
        {"/opt/calc", "/tmp/a b.xls", "/opt/calc", {"/tmp/a b.xls"}},
        {"/opt/view", "/tmp/a.pdf", "/opt/view", {"/tmp/a.pdf"}},
        // The desktop's opener finds the program and takes the document alone.
        {"/tmp/a b.msg", "", "xdg-open", {"/tmp/a b.msg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.FileName + QLatin1Char(' ') + c.Parameters).toStdString());
        QString program;
        QStringList arguments = {QStringLiteral("stale")};
        TFileCL::DocumentCommand(c.FileName, c.Parameters, program, arguments);
        EXPECT_EQ(program, c.Program);
        EXPECT_EQ(arguments, c.Arguments);
    }
}

TEST(FileCLExecuteTest, ExecuteAndWaitResult)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("viewer"));
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ncase \"$1\" in *ok*) exit 0;; *) exit 1;; esac\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case {
        QString Program, Document;
        bool Expected;
    };
    const Case cases[] = {
        {program, "ok.pdf", true},
        {program, "bad.pdf", false},
        {program, "bad.rtf", true},   // kept open by programs that answer late
        {program, "bad.docx", true},
        {dir.filePath(QStringLiteral("none")), "ok.pdf", false},
        {dir.filePath(QStringLiteral("none")), "ok.eml", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Document.toStdString());
        EXPECT_EQ(TFileCL::ExecuteAndWait(c.Program, c.Document, 1, true), c.Expected);
    }
}
