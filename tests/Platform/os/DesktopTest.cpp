#include "Platform/os/Desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace os;

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FDocument = FDir.filePath(QStringLiteral("report file.pdf"));
        FProgram = FDir.filePath(QStringLiteral("tool"));
        QFile(FDocument).open(QIODevice::WriteOnly);
        QFile program(FProgram);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir FDir;
    QString FDocument;
    QString FProgram;
};

TEST_F(DesktopTest, PlansForEachKindOfTarget)
{
    struct Case {
        const char* Name;
        QString Verb, File, Parameters, Directory;
        int Code;
        bool ViaDesktop;
        QString Program;
        QStringList Arguments;
    };
    const Case cases[] = {
        {"missing file", {}, FDir.filePath(QStringLiteral("none.pdf")), {}, {}, shell::FileNotFound, false, {}, {}},
        {"document", QStringLiteral("open"), FDocument, {}, {}, shell::Success, true, QStringLiteral("xdg-open"), {FDocument}},
        {"document by name in folder", {}, QStringLiteral("report file.pdf"), {}, FDir.path(), shell::Success, true,
         QStringLiteral("xdg-open"), {FDocument}},
        {"program with parameters", {}, FProgram, QStringLiteral("-a \"b c\" d"), {}, shell::Success, false, FProgram,
         {QStringLiteral("-a"), QStringLiteral("b c"), QStringLiteral("d")}},
        {"program to edit", QStringLiteral("edit"), FProgram, {}, {}, shell::Success, true, QStringLiteral("xdg-open"), {FProgram}},
        {"print", QStringLiteral("Print"), FDocument, {}, {}, shell::Success, false, QStringLiteral("lp"), {FDocument}},
        {"address", {}, QStringLiteral("https://example.org/a b"), {}, {}, shell::Success, true, QStringLiteral("xdg-open"),
         {QStringLiteral("https://example.org/a b")}},
        {"drive letter is no address", {}, QStringLiteral("c:/nothing.txt"), {}, FDir.path(), shell::FileNotFound, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TShellPlan plan = PlanShellExecute(c.Verb, c.File, c.Parameters, c.Directory);
        EXPECT_EQ(plan.Code, c.Code);
        if (c.Code <= 32)
            continue;
        EXPECT_EQ(plan.ViaDesktop, c.ViaDesktop);
        EXPECT_EQ(plan.Program, c.Program);
        EXPECT_EQ(plan.Arguments, c.Arguments);
    }
}

TEST_F(DesktopTest, FailedPlanIsNotRun)
{
    int exitCode = 0;
    EXPECT_EQ(RunShellPlan(PlanShellExecute({}, FDir.filePath(QStringLiteral("none")), {}, {}), true, &exitCode),
              shell::FileNotFound);
    EXPECT_EQ(exitCode, -1);
}

TEST_F(DesktopTest, WaitedProgramGivesItsExitCode)
{
    QFile program(FProgram);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly | QIODevice::Truncate));
    program.write("#!/bin/sh\nexit $1\n");
    program.close();
    int exitCode = -1;
    EXPECT_EQ(RunShellPlan(PlanShellExecute({}, FProgram, QStringLiteral("7"), {}), true, &exitCode), shell::Success);
    EXPECT_EQ(exitCode, 7);
}

TEST(PrintArgumentsTest, KnownPrinterIsNamedOtherwiseTheDefaultPrints)
{
    const QStringList printers = {QStringLiteral("Office"), QStringLiteral("Front_Desk")};
    struct Case {
        QString Printer;
        QStringList Expected;
    };
    const Case cases[] = {
        {QStringLiteral("front_desk"), {QStringLiteral("-d"), QStringLiteral("Front_Desk"), QStringLiteral("/tmp/-x.pdf")}},
        {QStringLiteral("Garage"), {QStringLiteral("/tmp/-x.pdf")}},
        {QString(), {QStringLiteral("/tmp/-x.pdf")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Printer.toStdString());
        EXPECT_EQ(PrintArguments(QStringLiteral("/tmp/-x.pdf"), c.Printer, printers), c.Expected);
    }
}
