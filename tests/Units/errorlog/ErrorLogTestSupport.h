#pragma once
// Every table of the dictionary, the settings and the login started, and the hook given its
// facts and its store in the error log, as the program starts them.
#include "tests/Units/data/DataTestSupport.h"

#include "Units/data/DbLogWriter.h"
#include "Units/errorlog/ErrorReportSetup.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"

#include <QProcess>

class TErrorLogTest : public TAllTablesTest {
protected:
    void SetUp() override
    {
        // Functions reach a connection when it opens: before the first state.
        HotelSetupRoutines::TUnitController::Initialization();
        TAllTablesTest::SetUp();
        CrashFolder = QDir(ProgramFolder).filePath(QStringLiteral("crash"));
        HotelSetupKL::TUnitController::Initialization();
        LoginSMX::TUnitController::Initialization();
        ErrorReportSetup::TUnitController::Initialization();
    }
    void TearDown() override
    {
        ErrorReportSetup::TUnitController::Finalization();
        LoginSMX::TUnitController::Finalization();
        HotelSetupKL::TUnitController::Finalization();
        TDbLogWriter::ReleaseShared();
        TAllTablesTest::TearDown();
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

    // Runs the crash child on this test's database; whether it died of a crash.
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

    QStringList CrashFiles() const
    {
        return QDir(CrashFolder).entryList({QStringLiteral("*.crash")}, QDir::Files);
    }

    // A setting's value for every hotel, read afresh from now on.
    void SetSetting(const QString& ASearchKey, const QString& AValue) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES (:K, :V)"),
                                        {{QStringLiteral("K"), ASearchKey}, {QStringLiteral("V"), AValue}});
        THotelSetupTX::CacheClear(true);
    }

    QString CrashFolder;
    QString ChildErrors;
};

