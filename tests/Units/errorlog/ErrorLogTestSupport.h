#pragma once
// The GUI tests' demo chain and login, with the hook given its facts and its store in the
// error log as the program starts them.
#include "tests/Units/gui/GuiTestSupport.h"

#include "Units/data/DbLogWriter.h"
#include "Units/errorlog/ErrorReportSetup.h"

#include <QProcess>

class TErrorLogTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        Execute(QStringLiteral("CREATE TABLE Note (NoteNumber INT, Text VARCHAR(50))"));
        CrashFolder = QDir(ProgramFolder).filePath(QStringLiteral("crash"));
        UnitTable::StartUnits(UnitTable::TLayer::ErrorLog, UnitTable::TLayer::ErrorLog);
    }
    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::ErrorLog, UnitTable::TLayer::ErrorLog);
        TDbLogWriter::ReleaseShared();
        TGuiDbTest::TearDown();
    }

    struct TStored {
        QString Note;
        QByteArray LogFile;
        int State;
    };

    QList<TStored> StoredReports() const
    {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs =
            engine.CreateSession()->Query(QStringLiteral("SELECT Note, LogFile, State FROM ErrorLog ORDER BY ErrorLogNumber"));
        QList<TStored> rows;
        for (const auto& r : rs.Rows)
            rows << TStored{r.at(0).AsString(), r.at(1).AsBlob(), int(r.at(2).AsInteger())};
        return rows;
    }

#ifdef VELKADO_CRASH_CHILD
    // Runs the crash child on this test's database (in the test programs that build it,
    // not the shell's viewer tests); whether it died of a crash.
    bool RunChild(const QStringList& AArguments)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELKADO_HOME"), ProgramFolder);
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(VELKADO_CRASH_CHILD), AArguments);
        EXPECT_TRUE(child.waitForFinished(60000));
        ChildErrors = QString::fromLocal8Bit(child.readAllStandardError());
        return child.exitStatus() == QProcess::CrashExit;
    }
#endif

    QStringList CrashFiles() const
    {
        return QDir(CrashFolder).entryList({QStringLiteral("*.crash")}, QDir::Files);
    }

    QString CrashFolder;
    QString ChildErrors;
};

