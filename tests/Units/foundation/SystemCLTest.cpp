#include "Units/foundation/SystemCL.h"

#include "Platform/rtl/Currency.h"
#include "Platform/rtl/FormatSettings.h"
#include "Units/foundation/StringCL.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CapturedShellErrors {
public:
    CapturedShellErrors()
    {
        TSystemCL::SetShellErrorSink([this](const QString& m) { Messages << m; });
    }
    ~CapturedShellErrors() { TSystemCL::SetShellErrorSink(nullptr); }
    QStringList Messages;
};

}   // namespace

TEST(SystemCLTest, MissingFileIsReportedWithItsName)
{
    CapturedShellErrors errors;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.pdf"));
    EXPECT_EQ(TSystemCL::ExecuteFile(missing, QString(), QString(), 1), 2);
    EXPECT_EQ(errors.Messages, QStringList{QStringLiteral("The specified path was not found. FileName: ") + missing});
    EXPECT_EQ(TSystemCL::ShellExec(QStringLiteral("open"), missing, QString(), QString(), 1, true), -1);
    EXPECT_FALSE(TSystemCL::QxShellExecuteEx(nullptr, QString(), missing, QString(), QString(), 1));
}

TEST(SystemCLTest, ShellExecWaitsForTheExitCode)
{
    QTemporaryDir dir;
    EXPECT_EQ(TSystemCL::ShellExec(QString(), QStringLiteral("sh"), QStringLiteral("-c \"exit 4\""), dir.path(), 0, true), 4);
    EXPECT_EQ(TSystemCL::ShellExec(QString(), QStringLiteral("true"), QString(), dir.path(), 0, false), 0);
}

TEST(SystemCLTest, ShellErrorMessages)
{
    struct Case {
        int Code;
        QString Expected;
    };
    const Case cases[] = {
        {0, "The operating system is out of memory or resources.\rSolution: Reboot your system!"},
        {3, "The specified path was not found."},
        {5, "The operating system denied access to the specified file.\rContact your System Administrator"},
        {31, "There is no application associated with the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {33, ""},
        {42, ""},
        {4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(TSystemCL::ShellErrorMessage(c.Code, QStringLiteral("x")), c.Expected);
    }
}

TEST(SystemCLTest, FindCmdLineSwitch)
{
    const TSysCharSet dashes(QStringLiteral("/-"));
    const TSysCharSet none;
    struct Case {
        const char* Name;
        QStringList Arguments;
        TSysCharSet Chars;
        bool Expected;
    };
    const Case cases[] = {
        {"slash", {"prog", "/nopic"}, dashes, true},
        {"dash in upper case", {"prog", "x", "-NOPIC"}, dashes, true},
        {"with a value", {"prog", "/nopic=1"}, dashes, false},
        {"without a switch character", {"prog", "nopic"}, dashes, false},
        {"other switch character", {"prog", "+nopic"}, dashes, false},
        {"no switch characters compares whole arguments", {"prog", "NoPic"}, none, true},
        {"no switch characters keeps the slash", {"prog", "/nopic"}, none, false},
        {"the program itself is not an argument", {"nopic"}, none, false},
        {"empty argument", {"prog", ""}, dashes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TSystemCL::QXFindCmdLineSwitch(QStringLiteral("Nopic"), c.Chars, false, c.Arguments), c.Expected);
    }
}

TEST(SystemCLTest, SelectedArea2ProgramPart)
{
    using A = TSelectorAreaFunctions;
    using P = TProgramPart;
    const std::pair<A, P> cases[] = {
        {A::afExecBooking, P::ppReception},       {A::afExecCashier, P::ppCashier},
        {A::afExecMarketing, P::ppMarketing},     {A::afExecManagement, P::ppManagement},
        {A::afExecHotelSetUp, P::ppHotelSetup},   {A::afExecReports, P::ppReports},
        {A::afExecNightAudit, P::ppNightAudit},   {A::afExecNewVersion, P::ppSelector},
        {A::afExecDummy, P::ppSelector},
    };
    for (const auto& [area, part] : cases) {
        SCOPED_TRACE(int(area));
        EXPECT_EQ(TSystemCL::SelectedArea2ProgramPart(area), part);
    }
}

TEST(SystemCLTest, FixedColors)
{
    using P = TProgramPart;
    const std::pair<P, TColor> cases[] = {
        {P::ppMarketing, 0xC246B1}, {P::ppCashier, 0x7900C0}, {P::ppHotelSetup, 0x00B9FF},
        {P::ppManagement, 0x5648E7}, {P::ppReports, 0x52B44E}, {P::ppReception, 0xD77800},
        {P::ppSelector, 0xD77800},
    };
    for (const auto& [part, background] : cases) {
        SCOPED_TRACE(int(part));
        TColor bg = -1, text = -1;
        TSystemCL::GetFixedColors(bg, text, part);
        EXPECT_EQ(bg, background);
        EXPECT_EQ(text, 0xFFFFFF);
    }
}

TEST(SystemCLTest, HallColors)
{
    using H = THallColor;
    const std::pair<H, TColor> cases[] = {
        {H::HallNoColor, 0x000000},  {H::HallGreen, 0xCCE6CC},    {H::HallPink, 0xCCCCFF},
        {H::HallBlue, 0xFFCCCC},     {H::HallYellow, 0xCCFFFF},   {H::HallTurkis, 0xE1FF75},
        {H::HallPistacie, 0xCFFFE1}, {H::HallViolet, 0xC0C0C0},   {H::HallYellowSpec, 0x17BDFF},
        {H::HallOrange, 0x7891FF},
    };
    for (const auto& [hall, colour] : cases) {
        SCOPED_TRACE(int(hall));
        EXPECT_EQ(TSystemCL::ReturnHallColor(hall), colour);
    }
}

TEST(SystemCLTest, NeedUninitialize)
{
    const std::pair<HRESULT, bool> cases[] = {{0, true}, {1, true}, {2, false}, {HRESULT(0x80004005), false}, {-1, false}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(TSystemCL::NeedUninitialize(value), expected);
    }
}

TEST(SystemCLTest, ElectronicJournalFormatsUseTheProcessSeparators)
{
    TFormatSettings saved = FormatSettings();
    FormatSettings().TimeSeparator = QLatin1Char('.');
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    const TDateTime t = EncodeDateTime(2026, 3, 15, 14, 5, 9, 0);
    EXPECT_EQ(TSystemCL::EJournalFormatDate(t), QStringLiteral("2026-03-15"));
    EXPECT_EQ(TSystemCL::EJournalFormatDateAndTime(t), QStringLiteral("2026-03-15T14.05.09"));
    EXPECT_EQ(TSystemCL::EJournalFormatTime(t), QStringLiteral("14.05.09"));
    EXPECT_EQ(TSystemCL::EJournalFormatYear(t), QStringLiteral("2026"));
    EXPECT_EQ(TSystemCL::EJournalFormatMoney(Currency(12.5)), QStringLiteral("12,50"));
    FormatSettings() = saved;
    EXPECT_EQ(TSystemCL::EJournalFormatDateAndTime(t), QStringLiteral("2026-03-15T14:05:09"));
}

TEST(SystemCLTest, IsDevelopingFindsTheSourceTreeUpToTenFoldersUp)
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    QDir().mkpath(dir.filePath(QStringLiteral("Components")));
    QDir().mkpath(dir.filePath(QStringLiteral("Output")));
    struct Case {
        QString Below;
        bool Expected;
    };
    const Case cases[] = {
        {QString(), true},
        {QStringLiteral("1/2/3/4/5/6/7/8/9"), true},     // the tenth folder is the tree
        {QStringLiteral("1/2/3/4/5/6/7/8/9/10"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Below.toStdString());
        const QString here = dir.path() + QLatin1Char('/') + c.Below;
        QDir().mkpath(here);
        ASSERT_TRUE(QDir::setCurrent(here));
        EXPECT_EQ(TSystemCL::IsDeveloping(), c.Expected);
    }
    QDir::setCurrent(saved);
}
