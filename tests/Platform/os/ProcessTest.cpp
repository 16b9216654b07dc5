#include "Platform/os/Process.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace os;

namespace {

TProcessOptions Captured(int timeoutMs = -1)
{
    TProcessOptions o;
    o.CaptureOutput = true;
    o.TimeoutMs = timeoutMs;
    return o;
}

}   // namespace

TEST(ProcessTest, ArgumentsReachTheProgramWholeWithoutAShell)
{
    const TProcessResult r = RunProcess(QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b"),
                                                                    QStringLiteral("$HOME"), QStringLiteral("x;y")},
                                        Captured());
    ASSERT_EQ(r.State, TProcessState::psFinished);
    EXPECT_EQ(r.Output, QStringLiteral("a b|$HOME|x;y|"));
}

TEST(ProcessTest, ShellCommandMergesErrorIntoOutputAndReturnsExitCode)
{
    const TProcessResult r = RunShellCommand(QStringLiteral("echo one; echo two >&2; exit 3"), Captured());
    ASSERT_EQ(r.State, TProcessState::psFinished);
    EXPECT_EQ(r.ExitCode, 3);
    EXPECT_EQ(r.Output, QStringLiteral("one\ntwo\n"));
}

TEST(ProcessTest, TimeOutKillsTheProcessAndEverythingItStarted)
{
    const TProcessResult r = RunShellCommand(QStringLiteral("sleep 5; sleep 5"), Captured(200));
    EXPECT_EQ(r.State, TProcessState::psTimedOut);
    EXPECT_EQ(r.ErrorCode, ETIMEDOUT);
}

TEST(ProcessTest, MissingProgramFailsToStartWithENOENT)
{
    const TProcessResult r = RunProcess(QStringLiteral("/nonexistent/velkado-no-such-program"), {}, Captured());
    EXPECT_FALSE(r.Started());
    EXPECT_EQ(r.ErrorCode, ENOENT);
}

TEST(ProcessTest, WorkingDirectoryIsApplied)
{
    TProcessOptions o = Captured();
    o.WorkingDirectory = QStringLiteral("/");
    const TProcessResult r = RunProcess(QStringLiteral("pwd"), {}, o);
    EXPECT_EQ(r.Output, QStringLiteral("/\n"));
}
