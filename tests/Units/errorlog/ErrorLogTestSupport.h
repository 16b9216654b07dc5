#pragma once
// The small demo chain (copied for every test) with the settings and the login started, and
// the hook given its facts and its store in the error log, as the program starts them.
#include "tests/Units/data/DataTestSupport.h"
#include "tools/demo/DemoFixture.h"

#include "Units/data/DbLogWriter.h"
#include "Units/errorlog/ErrorReportSetup.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"

#include <QProcess>

class TErrorLogTest : public TPoolTest {
protected:
    static const TDemoFixture& Demo()
    {
        static const TDemoFixture demo = TDemoFixture::Small();
        return demo;
    }

    // A demo user's password.
    static QString Password(const QString& AUserIDCode)
    {
        for (const TDemoUser& user : Demo().Result().Staff)
            if (user.UserIDCode == AUserIDCode)
                return user.Password;
        return QString();
    }

    void SetUp() override
    {
        VelkadoFX::TUnitController::Initialization();
        // Functions reach a connection when it opens: before the first state.
        HotelSetupRoutines::TUnitController::Initialization();
        TPoolTest::SetUp();
        QFile::remove(DatabaseFile);
        ASSERT_TRUE(QFile::copy(Demo().FileName(), DatabaseFile));
        QFile(DatabaseFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            TDbEngine engine(DatabaseFile);
            engine.CreateSession()->Execute(QStringLiteral("CREATE TABLE Note (NoteNumber INT, Text VARCHAR(50))"));
        }
        CrashFolder = QDir(ProgramFolder).filePath(QStringLiteral("crash"));
        HotelSetupKL::TUnitController::Initialization();
        THotelSetupTX::CacheClear(false);
        THotelSetupTX::SystemDateReload();
        LoginSMX::TUnitController::Initialization();
        ErrorReportSetup::TUnitController::Initialization();
    }
    void TearDown() override
    {
        ErrorReportSetup::TUnitController::Finalization();
        LoginSMX::TUnitController::Finalization();
        HotelSetupKL::TUnitController::Finalization();
        TDbLogWriter::ReleaseShared();
        TPoolTest::TearDown();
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

