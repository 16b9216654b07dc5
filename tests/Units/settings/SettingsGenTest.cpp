// The settings generator: what it makes of a small data file, and the faults in a data
// file that stop the build with the line that holds them.
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Head = QStringLiteral("kind\tskUnknown\tU\nkind\tskBoolean\tB\nkind\tskString\tS\n"
                                    "page\ttpnMisc\tMisc\npage\ttpnNotShown\tNotShown\n");

class TSettingsGenTest : public ::testing::Test {
protected:
    // Runs the generator on the text; its exit code, with its error output in AError.
    int Run(const QString& AData, QString& AError)
    {
        const QString data = FDir.filePath(QStringLiteral("Settings.txt"));
        QFile f(data);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(AData.toUtf8());
        f.close();
        QProcess p;
        p.start(QStringLiteral(SETTINGSGEN_PROGRAM), {data, FDir.filePath(QStringLiteral("out"))});
        EXPECT_TRUE(p.waitForFinished(30000));
        AError = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    QString Output(const QString& AName) const
    {
        QFile f(FDir.filePath(QStringLiteral("out/") + AName));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir FDir;
};

TEST_F(TSettingsGenTest, ASmallCatalogueBecomesTheEnumerationAndTheTable)
{
    QString error;
    ASSERT_EQ(Run(Head + QString::fromUtf8("hsDUMMY\tU\t\t-\ttpnMisc\tDUMMY!\t\n"
                                        "hsMotto\tS\tTak \xc3\xa5 \"hej\"\\r\\nfarvel\\\\\tH\ttpnMisc\t\tsecret\n"
                                        "hsDemo\tB\t0\t-\ttpnNotShown\t\taddition\n"
                                        "alias\thsShow\thsDemo\n"),
                  error),
              0)
        << error.toStdString();
    const QString header = Output(QStringLiteral("HotelSetupTL.h"));
    EXPECT_TRUE(header.contains(QStringLiteral("    hsDUMMY,\n    hsMotto,\n")));
    EXPECT_TRUE(header.contains(QStringLiteral("hsShow = hsDemo,")));
    EXPECT_TRUE(header.contains(QStringLiteral("constexpr int SettingCount = 3;")));
    EXPECT_TRUE(header.contains(QStringLiteral("constexpr int CatalogueSettingCount = 2;")));
    const QString table = Output(QStringLiteral("HotelSetupCatalogue.cpp"));
    EXPECT_TRUE(table.contains(QStringLiteral(
        "{TTabPageName::tpnMisc, u\"\", u\"Tak \\u00E5 \\\"hej\\\"\\r\\nfarvel\\\\\", TSetting::hsMotto, "
        "TSettingKind::skString, true, true, false, \"hsMotto\"}")))
        << table.toStdString();
}

TEST_F(TSettingsGenTest, FaultsInTheDataFileStopTheBuildWithTheirLine)
{
    struct TCase {
        const char* Name;
        QString Lines;
        const char* Message;
    };
    const TCase cases[] = {
        {"a name given twice", QStringLiteral("hsOne\tB\t0\t-\ttpnMisc\t\t\nhsONE\tB\t0\t-\ttpnMisc\t\t\n"),
         ":7: name given twice"},
        {"an unknown flag", QStringLiteral("hsOne\tB\t0\t-\ttpnMisc\t\tsecrett\n"), ":6: unknown flag 'secrett'"},
        {"an installation value with a value", QStringLiteral("hsOne\tS\tpw\t-\ttpnMisc\t\tinstall\n"), ":6: hsOne:"},
        {"an unknown page", QStringLiteral("hsOne\tB\t0\t-\ttpnNone\t\t\n"), ":6: unknown page"},
        {"a missing field", QStringLiteral("hsOne\tB\t0\t-\ttpnMisc\t\n"), ":6: expected 7"},
        {"a setting after an addition",
         QStringLiteral("hsOne\tB\t0\t-\ttpnMisc\t\taddition\nhsTwo\tB\t0\t-\ttpnMisc\t\t\n"), ":7: hsTwo: additions"},
        {"an alias of nothing", QStringLiteral("hsOne\tB\t0\t-\ttpnMisc\t\t\nalias\thsTwo\thsThree\n"), "hsThree"},
    };
    for (const TCase& c : cases) {
        QString error;
        EXPECT_NE(Run(Head + c.Lines, error), 0) << c.Name;
        EXPECT_TRUE(error.contains(QLatin1String(c.Message))) << c.Name << ": " << error.toStdString();
    }
}

}   // namespace
