// Reading error reports back: the listed values and the message of a plain report of the
// hook and of an HTML report of another program of the suite.
#include "tests/support/Fixtures.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ErrorReportReader.h"
#include "Units/foundation/MadExceptDebugHandler.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString Fixture(const char* AName)
{
    QFile f(FixturePath(QStringLiteral("errorlog/") + QString::fromLatin1(AName)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

TEST(ErrorReportReaderTest, APlainReportGivesItsLabelledValues)
{
    const QString report = Fixture("plain-report.txt");
    EXPECT_FALSE(TErrorReportReader::IsHTML(report));
    const TErrorReportFields f = TErrorReportReader::Fields(report);
    EXPECT_EQ(f.Description, QStringLiteral("[Arrivals] The report could not be prepared:"));
    EXPECT_EQ(f.User, QStringLiteral("Rita Reception"));
    EXPECT_EQ(f.ProgramPart, QStringLiteral("VelkadoReports"));
    EXPECT_EQ(f.SystemDate, QStringLiteral("Thursday, 5 March 2026"));
    EXPECT_TRUE(f.Silently);
    EXPECT_EQ(TErrorReportReader::Message(report),
              QStringLiteral("[Arrivals] The report could not be prepared:\nLock request time out period exceeded.\n"
                             "while reading the room lines"));
}

TEST(ErrorReportReaderTest, AnHTMLReportGivesTheTextAfterEachLabel)
{
    const QString report = Fixture("html-report.html");
    EXPECT_TRUE(TErrorReportReader::IsHTML(report));
    const TErrorReportFields f = TErrorReportReader::Fields(report);
    EXPECT_EQ(f.Description, QStringLiteral("Deadlock while closing the day"));
    EXPECT_EQ(f.User, QStringLiteral("Nina Night"));
    EXPECT_EQ(f.ProgramPart, QStringLiteral("NightAudit.exe"));
    EXPECT_EQ(f.SystemDate, QStringLiteral("05-03-2026 02:10"));
    EXPECT_TRUE(f.Silently);
    EXPECT_EQ(TErrorReportReader::Message(report), QStringLiteral("Deadlock while closing the day\nCash box totals"));
    // The command-line parameters never reach the viewer.
    const QStringList shown = TErrorReportReader::WithoutParameters(report);
    EXPECT_EQ(shown.size(), report.count(QLatin1Char('\n')) - 1);
    EXPECT_FALSE(shown.join(QLatin1Char('\n')).contains(QStringLiteral("night-secret")));
}

TEST(ErrorReportReaderTest, MissingValuesAndTheirFallbacks)
{
    struct TCase {
        const char* Name;
        QString Report;
        QString User;
        bool Silently;
        QString SystemDate;
    };
    const QString row = QStringLiteral("<TR ID = \"ONE\"><TD>%1</TD><TD>%2</TD></TR>\n");
    const std::vector<TCase> cases = {
        {"a plain report read False", QStringLiteral("  0.5 Silently           : False\n  0.2 Name               : Ann\n"),
         QStringLiteral("Ann"), false, QString()},
        {"an HTML report without a silent mode", QStringLiteral("<HTML>\n") + row.arg(QStringLiteral("0.3 Name :"), QStringLiteral("Bo")) + QStringLiteral("</HTML>"),
         QStringLiteral("Bo"), false, DateToStr(Date())},
        {"the terminal's label where the name would be",
         QStringLiteral("<HTML>\n<TD>0.3 Name :</TD><TD>0.4 Terminal name :</TD><TD>TERM7</TD>\n</HTML>"),
         QStringLiteral("TERM7"), false, DateToStr(Date())},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TErrorReportFields f = TErrorReportReader::Fields(c.Report);
        EXPECT_EQ(f.User, c.User);
        EXPECT_EQ(f.Silently, c.Silently);
        EXPECT_EQ(f.SystemDate, c.SystemDate);
    }
    // A label with nothing after it cannot be read.
    EXPECT_THROW(TErrorReportReader::Fields(QStringLiteral("<HTML><TD>2.6 Message :</TD></HTML>")), Exception);
}

TEST(ErrorReportReaderTest, TheHooksOwnReportReadsBack)
{
    TMadExceptDebugHandler::BuildMessage(nullptr, QStringLiteral("one\ntwo"));
    const QString report = TMadExceptDebugHandler::GetErrorReportText();
    const TErrorReportFields f = TErrorReportReader::Fields(report);
    EXPECT_EQ(f.Description, QStringLiteral("one"));
    EXPECT_EQ(f.ProgramPart, QStringLiteral("test_units_foundation"));
    EXPECT_FALSE(f.Silently);
    EXPECT_EQ(TErrorReportReader::Message(report), QStringLiteral("one\ntwo"));
}

}   // namespace
