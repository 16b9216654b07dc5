// Error reports in the error-log table: rows that outlive the caller's rollback, the login's
// facts, a slot's exception stored at once, and programs that die of a null pointer, an
// abort or an exception nobody caught.
#include "tests/Units/errorlog/ErrorLogTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/os/CrashCapture.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/NotificationSMX.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/HotelSMX.h"
#include "Units/login/LoginSMX.h"

#include <QApplication>
#include <QTimer>
#include <QTimerEvent>

namespace {

using TErrorReportSetupTest = TErrorLogTest;

TEST_F(TErrorReportSetupTest, AReportMadeInsideARolledBackTransactionIsKept)
{
    TDbState* state = TXState::Get(QStringLiteral("TErrorReportSetupTest.Work"), nullptr, true);
    state->Execute(QStringLiteral("INSERT INTO Note (NoteNumber) VALUES (1)"));
    Exception failure(QStringLiteral("The import failed"));
    TMadExceptDebugHandler::InvokeSilentlyNS(&failure, QStringLiteral("Import"));
    TXState::Drop(state, false);
    ASSERT_TRUE(TMadExceptDebugHandler::FlushStore(-1));
    EXPECT_TRUE(CommittedNotes().isEmpty());
    const QList<TStored> rows = StoredReports();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].Note.contains(QStringLiteral("  2.6 Message       : [Import] The import failed")));
    EXPECT_EQ(rows[0].LogFile, QByteArray("[Import] The import failed"));
    EXPECT_EQ(rows[0].State, 1);
}

TEST_F(TErrorReportSetupTest, TheReportNamesTheSignedInUserAndTheEngine)
{
    SignIn(QString::fromLatin1(Reception));
    TLoginSMX& login = GetLoginSMX();
    TMadExceptDebugHandler::InvokeSilentlyNS(nullptr);
    ASSERT_TRUE(TMadExceptDebugHandler::FlushStore(-1));
    const QString hotel = THotelSMX::HotelName(1, true);
    const QString fullName = login.FullName();
    login.Logout(false, false);
    const QList<TStored> rows = StoredReports();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(hotel.isEmpty());
    EXPECT_TRUE(rows[0].Note.contains(QStringLiteral("  0.0 Hotelname          : ") + hotel + QLatin1Char('\n')));
    EXPECT_TRUE(rows[0].Note.contains(QStringLiteral("  0.1 UserIDCode         : RECEPTION\n")));
    EXPECT_TRUE(rows[0].Note.contains(QStringLiteral("  0.2 Name               : ") + fullName + QLatin1Char('\n')));
    // The hotel's system date, not the calendar's.
    EXPECT_TRUE(rows[0].Note.contains(QStringLiteral("  0.4 System date        : ") +
                                      FormatDateTime(FormatSettings().LongDateFormat, DateTimeFromQDate(TDemoFixture::DefaultToday()))))
        << rows[0].Note.toStdString();
    // The seven characters after "SQL Server " in the engine's version text, and the
    // database version setting.
    EXPECT_TRUE(rows[0].Note.contains(QStringLiteral("  0.9 MSSQL Server/Db ver: 2016 (1 / ") +
                                      THotelSetupTX::Setting(TSetting::hsDatabaseVersionNumber) + QLatin1Char('\n')))
        << rows[0].Note.toStdString();
}

TEST_F(TErrorReportSetupTest, ACrashFileCarriesTheLoginOfItsTime)
{
    ASSERT_TRUE(TMadExceptDebugHandler::InstallCrashHandlers(CrashFolder));
    EXPECT_FALSE(os::crash::Header().contains("0.1 UserIDCode"));
    SignIn(QString::fromLatin1(Manager));
    TLoginSMX& login = GetLoginSMX();
    EXPECT_TRUE(os::crash::Header().contains("  0.1 UserIDCode         : MANAGER\n"));
    login.Logout(false, true);
    EXPECT_FALSE(os::crash::Header().contains("0.1 UserIDCode"));
    TMadExceptDebugHandler::UninstallCrashHandlers();
}

TEST_F(TErrorReportSetupTest, AnExceptionEscapingASlotIsStoredAtOnce)
{
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] { throw Exception(QStringLiteral("The slot failed")); });
    timer.start(3600 * 1000);
    QTimerEvent event(timer.timerId());
    TMadExceptDebugHandler::Notify(&timer, &event,
                                   [](QObject* AReceiver, QEvent* AEvent) { return qApp->QApplication::notify(AReceiver, AEvent); });
    ASSERT_TRUE(TMadExceptDebugHandler::FlushStore(-1));
    const QList<TStored> rows = StoredReports();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].LogFile, QByteArray("The slot failed"));
}

TEST_F(TErrorReportSetupTest, ProgramsThatDieOfASignalLeaveAWholeCrashFileStoredAtTheNextStart)
{
    struct TCase {
        const char* Mode;
        const char* Function;
        const char* Signal;
    };
    const TCase cases[] = {{"null", "CrashChildNullPointer", "SIGSEGV"}, {"abort", "CrashChildAbort", "SIGABRT"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        const QStringList before = CrashFiles();
        EXPECT_TRUE(RunChild({QString::fromLatin1(c.Mode), QStringLiteral("/User:RECEPTION"), QStringLiteral("-PASSWORD=secret")}))
            << ChildErrors.toStdString();
        QStringList made = CrashFiles();
        for (const QString& old : before)
            made.removeOne(old);
        ASSERT_EQ(made.size(), 1);
        os::crash::TCrashFile crash;
        QString error;
        ASSERT_TRUE(os::crash::ReadCrashFile(QDir(CrashFolder).filePath(made.first()), crash, &error)) << error.toStdString();
        EXPECT_EQ(os::crash::SignalName(crash.Signal), QString::fromLatin1(c.Signal));
        EXPECT_TRUE(crash.Header.startsWith("Velkado information:\n"));
        EXPECT_TRUE(crash.Stack.join(QLatin1Char('\n')).contains(QString::fromLatin1(c.Function))) << crash.Stack.join('\n').toStdString();
        EXPECT_FALSE(crash.Header.contains("secret"));
    }
    // Nothing is left half written.
    EXPECT_TRUE(QDir(CrashFolder).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());

    EXPECT_EQ(TMadExceptDebugHandler::StoreWaitingCrashReports(CrashFolder), 2);
    EXPECT_TRUE(CrashFiles().isEmpty());
    const QList<TStored> rows = StoredReports();
    ASSERT_EQ(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].Mode);
        EXPECT_EQ(rows[i].State, 1);
        EXPECT_TRUE(rows[i].LogFile.startsWith(cases[i].Signal));
        EXPECT_TRUE(rows[i].Note.contains(QStringLiteral("  2.6 Message       : ") + QString::fromLatin1(cases[i].Signal)));
        // The stack is named at the next start, as the source has it.
        EXPECT_TRUE(rows[i].Note.contains(QString::fromLatin1(cases[i].Function) + QStringLiteral("() (CrashChild.cpp:")))
            << rows[i].Note.toStdString();
        EXPECT_TRUE(rows[i].Note.contains(QStringLiteral("1.4 Parameters      : ") + QString::fromLatin1(cases[i].Mode) +
                                          QStringLiteral(" /User:RECEPTION /Password:xxxx \n")));
        EXPECT_FALSE(rows[i].Note.contains(QStringLiteral("secret")));
    }
}

TEST_F(TErrorReportSetupTest, AnExceptionThatEndsTheProgramIsStoredBeforeItEnds)
{
    EXPECT_TRUE(RunChild({QStringLiteral("terminate")})) << ChildErrors.toStdString();
    const QList<TStored> rows = StoredReports();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].LogFile, QByteArray("Nobody caught this exception"));
    EXPECT_TRUE(rows[0].Note.contains(QStringLiteral("CrashChildTerminate()"))) << rows[0].Note.toStdString();
    // Stored, the report needs no crash file.
    EXPECT_TRUE(CrashFiles().isEmpty());
    EXPECT_EQ(TMadExceptDebugHandler::StoreWaitingCrashReports(CrashFolder), 0);
}

}   // namespace
