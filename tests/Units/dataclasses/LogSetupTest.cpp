// The log set-up: the folder of the file log, the database log, and the process-wide
// variable as logs come and go.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/DbLogWriter.h"
#include "Units/dataclasses/DatabaseLog.h"
#include "Units/dataclasses/LogSetup.h"
#include "Units/foundation/ProcessLog.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace {

const QString Separator = QString(80, QLatin1Char('-'));

class TLogSetupTest : public TDataClassesTest {
protected:
    void SetUp() override
    {
        TDataClassesTest::SetUp();
        ASSERT_TRUE(FHome.isValid());
        FEnv = std::make_unique<TScopedEnv>("VELKADO_HOME", FHome.path());
    }
    void TearDown() override
    {
        FreeProcessLogs();
        TDbLogWriter::ReleaseShared();
        FEnv.reset();
        TDataClassesTest::TearDown();
    }

    // A file-log set-up as the main window makes it.
    static TGetFilelogCommonParams FileParams(const QString& ALogFilePath)
    {
        TGetFilelogCommonParams p;
        p.Clear();
        p.AGuid = QStringLiteral("{session}");
        p.AUserIdNumber = 7;
        p.AFileFormat = TFileNameFormat{TFileNameSetting::fnsDate};
        p.ALogFilePath = ALogFilePath;
        p.AServerName = QStringLiteral("SERVER1");
        p.ADatabaseName = QStringLiteral("Hotel");
        return p;
    }

    // The log files below AFolder, relative to it.
    static QStringList LogFiles(const QString& AFolder)
    {
        QStringList files;
        QDirIterator it(AFolder, {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(AFolder).relativeFilePath(it.next());
        return files;
    }

    static QString Today() { return FormatDateTime(QStringLiteral("yyyymmdd"), Now()); }

    QTemporaryDir FHome;
    std::unique_ptr<TScopedEnv> FEnv;
};

TEST_F(TLogSetupTest, ClearSetsTheDefaults)
{
    TGetFilelogCommonParams p = FileParams(QStringLiteral("x"));
    p.ALogToDataBase = true;
    p.Clear();
    EXPECT_FALSE(p.ALogToDataBase);
    EXPECT_EQ(p.AUserIdNumber, -1);
    EXPECT_EQ(p.AFileFormat, (TFileNameFormat{TFileNameSetting::fnsDateTime, TFileNameSetting::fnsPerUser}));
    EXPECT_TRUE(p.AAppend);
    EXPECT_TRUE(p.ASeperateFolder);
    EXPECT_TRUE(p.ALogFilePath.isEmpty() && p.AServerName.isEmpty() && p.ADatabaseName.isEmpty() && p.AGuid.isEmpty());
}

TEST_F(TLogSetupTest, AConfiguredFolderWithBlanksRoundItTakesTheLogThreeLevelsDown)
{
    QTemporaryDir root;
    InitFileLog(FileParams(QStringLiteral("  ") + root.path() + QStringLiteral(" ")));
    auto* log = dynamic_cast<TLog*>(ProcessLog());
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->Flush());
    const QString expected = QStringLiteral("SERVER1/Hotel/test_units_dataclasses/%1.test_units_dataclasses.log").arg(Today());
    EXPECT_EQ(LogFiles(root.path()), QStringList{expected});
    QFile file(QDir(root.path()).filePath(expected));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(Separator));
    EXPECT_TRUE(LogFiles(FHome.path()).isEmpty());
}

TEST_F(TLogSetupTest, AMissingConfiguredFolderFallsBackToTheDataFoldersLogs)
{
    InitFileLog(FileParams(FHome.filePath(QStringLiteral("no/such/folder"))));
    auto* log = dynamic_cast<TLog*>(ProcessLog());
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->Flush());
    EXPECT_FALSE(QFileInfo::exists(FHome.filePath(QStringLiteral("no"))));
    EXPECT_EQ(LogFiles(FHome.path()),
              QStringList{QStringLiteral("logs/test_units_dataclasses/%1.test_units_dataclasses.log").arg(Today())});
}

TEST_F(TLogSetupTest, TheDatabaseLogBeginsWithTheSeparatorRowAndNoFile)
{
    TGetFilelogCommonParams p = FileParams(QString());
    p.ALogToDataBase = true;
    InitFileLog(p);
    auto* log = dynamic_cast<TDatabaseLog*>(ProcessLog());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->UserNumber(), 7);
    EXPECT_EQ(log->Guid(), QStringLiteral("{session}"));
    ASSERT_TRUE(log->Flush());
    const TDbResultSet rs = Query(QStringLiteral("SELECT LogType, LogText FROM VelkadoExecuterLog"));
    ASSERT_EQ(rs.Rows.size(), 1);
    EXPECT_EQ(rs.Rows.at(0).at(0).AsInteger(), int(TLogEntryType::letNone));
    EXPECT_EQ(rs.Rows.at(0).at(1).AsString(), Separator);
    EXPECT_TRUE(LogFiles(FHome.path()).isEmpty());
}

TEST_F(TLogSetupTest, ALogThatGoesClearsTheVariableOnlyWhenItHoldsThatLog)
{
    InitFileLog(FileParams(QString()));
    TAbstractLogBase* processLog = ProcessLog();
    ASSERT_NE(processLog, nullptr);
    {
        // Another log, not the process-wide one, comes and goes.
        TDatabaseLog other(QString(), 1);
        TLog file(QString(), 1, TFileNameFormat{TFileNameSetting::fnsDate}, QString(), true, true, QString());
    }
    EXPECT_EQ(ProcessLog(), processLog);
    FreeProcessLogs();
    EXPECT_EQ(ProcessLog(), nullptr);
}

}   // namespace
