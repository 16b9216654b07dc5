// The crash-report hook: the report's lines, silent recording, the store, screen dumps,
// masked passwords, exceptions escaping an event handler, and crash files made into rows.
#include "tests/support/ActiveWindow.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/os/CrashCapture.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Units/foundation/MadExceptDebugHandler.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <mutex>
#include <vector>

namespace {

// A store that keeps the rows in memory, so the hook is seen without a database.
class TMemoryStore {
public:
    TMemoryStore()
    {
        TMadExceptDebugHandler::SetStore(
            [this](const TErrorReportRow& ARow, std::function<void(bool)> ADone) {
                {
                    std::lock_guard guard(FLock);
                    FRows.push_back(ARow);
                }
                ADone(!Refuse);
            },
            [](int) { return true; });
    }
    ~TMemoryStore()
    {
        TMadExceptDebugHandler::SetStore({}, {});
        TMadExceptDebugHandler::SetFactsReader({});
        TMadExceptDebugHandler::SetReportCallback({});
    }
    TMemoryStore(const TMemoryStore&) = delete;
    TMemoryStore& operator=(const TMemoryStore&) = delete;

    std::vector<TErrorReportRow> Rows()
    {
        std::lock_guard guard(FLock);
        return FRows;
    }
    bool Refuse = false;

private:
    std::mutex FLock;
    std::vector<TErrorReportRow> FRows;
};

// The value of the line that begins with ALabel (after its ": "); a null text when the
// report has no such line.
QString LineValue(const QString& AReport, const QString& ALabel)
{
    for (const QString& line : AReport.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(ALabel)) {
            const int colon = line.indexOf(QStringLiteral(": "));
            return colon < 0 ? QString(QLatin1String("")) : line.mid(colon + 2);
        }
    return QString();
}

bool IsJpeg(const QByteArray& ABytes)
{
    return ABytes.startsWith("\xFF\xD8");
}

// The active window, pictured by a screen-shot source that stands in for the GUI's.
class TPicturedWindow : public TActiveWindow {
public:
    TPicturedWindow()
    {
        TMadExceptDebugHandler::SetScreenShotSource([this] { return Window().grab().toImage(); });
    }
    ~TPicturedWindow() { TMadExceptDebugHandler::SetScreenShotSource(nullptr); }
};

TEST(MadExceptDebugHandlerTest, SilentRecordingStoresOneRowPerCase)
{
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        QString Message;
        QString Silently;
        bool ScreenDump;
        int Rows;
    };
    Exception diskFull(QStringLiteral("Disk full"));
    TPicturedWindow window;
    const std::vector<TCase> cases = {
        {"no exception", [] { TMadExceptDebugHandler::InvokeSilently(nullptr); },
         QStringLiteral("Programming error. Always remember to pass Exception object to InvokeSilently"),
         QStringLiteral("TRUE"), true, 1},
        {"extra text", [&] { TMadExceptDebugHandler::InvokeSilently(&diskFull, QStringLiteral("Import")); },
         QStringLiteral("[Import] Disk full"), QStringLiteral("TRUE"), true, 1},
        {"without screen shot",
         [] {
             Exception e(QStringLiteral("Lost"));
             TMadExceptDebugHandler::InvokeSilentlyNS(&e);
         },
         QStringLiteral("Lost"), QStringLiteral("TRUE"), false, 1},
        {"a caller's own exception", [] { TMadExceptDebugHandler::HandleException(nullptr, Exception(QStringLiteral("Shown"))); },
         QStringLiteral("Shown"), QStringLiteral("False"), true, 1},
        {"a standard exception with extra text",
         [] { TMadExceptDebugHandler::InvokeSilently(std::runtime_error("bad"), QStringLiteral("Load")); },
         QStringLiteral("[Load] bad"), QStringLiteral("TRUE"), true, 1},
        {"two identical reports",
         [] {
             TMadExceptDebugHandler::BuildMessage(nullptr, QStringLiteral("Twice"));
             TMadExceptDebugHandler::SaveToDb(QStringLiteral("Twice"));
             TMadExceptDebugHandler::SaveToDb(QStringLiteral("Twice"));
         },
         QStringLiteral("Twice"), QStringLiteral("False"), false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStore store;
        c.Act();
        const std::vector<TErrorReportRow> rows = store.Rows();
        ASSERT_EQ(int(rows.size()), c.Rows);
        const TErrorReportRow& row = rows.front();
        EXPECT_EQ(LineValue(row.Note, TErrorReportLabel::Message()), c.Message);
        EXPECT_EQ(LineValue(row.Note, TErrorReportLabel::Silently()), c.Silently);
        EXPECT_EQ(row.LogFile, c.Message.toLocal8Bit());
        EXPECT_EQ(IsJpeg(row.ScreenDump), c.ScreenDump);
        EXPECT_EQ(row.Date.Value(), 0.0);
        EXPECT_EQ(row.Note, TMadExceptDebugHandler::GetErrorReportText());
    }
    // The caller's exception keeps the changed message.
    EXPECT_EQ(diskFull.Message(), QStringLiteral("[Import] Disk full"));
}

TEST(MadExceptDebugHandlerTest, TheReportHasItsSectionsAndLoginLinesOnlyWhenSignedIn)
{
    TMemoryStore store;
    TMadExceptDebugHandler::BuildMessage(nullptr, QStringLiteral("first line\nsecond line"));
    const QStringList anonymous = TMadExceptDebugHandler::ErrorReportLines();
    ASSERT_GE(anonymous.size(), 3);
    EXPECT_EQ(anonymous.at(0), QStringLiteral("Velkado information:"));
    EXPECT_EQ(anonymous.at(1), QString(76, QLatin1Char('-')));
    EXPECT_TRUE(anonymous.at(2).startsWith(QStringLiteral("  0.4 System date        : ")));
    EXPECT_TRUE(LineValue(anonymous.join(QLatin1Char('\n')), TErrorReportLabel::UserName()).isNull());
    for (const char* title : {"Application:", "Exception:", "User:", "Computer:", "Operating System:", "Call Stack:"})
        EXPECT_TRUE(anonymous.contains(QString::fromLatin1(title))) << title;
    const QString anonymousText = anonymous.join(QLatin1Char('\n'));
    EXPECT_EQ(LineValue(anonymousText, QStringLiteral("2.6 Message")), QStringLiteral("first line"));
    EXPECT_EQ(LineValue(anonymousText, QStringLiteral("3.3 Company")), QString(QLatin1String("")));
    EXPECT_FALSE(LineValue(anonymousText, QStringLiteral("5.2 Total Memory")).toULongLong() == 0);
    EXPECT_TRUE(LineValue(anonymousText, QStringLiteral("5.4 Total Disk")).contains(QStringLiteral("GB Total)")));

    TMadExceptDebugHandler::SetFactsReader([] {
        TErrorReportFacts facts;
        facts.LoggedIn = true;
        facts.HotelName = QStringLiteral("Hotel Nord");
        facts.UserIDCode = QStringLiteral("RECEPTION");
        facts.FullName = QStringLiteral("Rita Reception");
        facts.TerminalName = QStringLiteral("FRONT1");
        facts.ServerVersion = QStringLiteral("13.0.0.");
        facts.DatabaseVersion = QStringLiteral("512");
        return facts;
    });
    TMadExceptDebugHandler::BuildMessage(nullptr, QStringLiteral("x"));
    const QString signedIn = TMadExceptDebugHandler::GetErrorReportText();
    EXPECT_EQ(LineValue(signedIn, QStringLiteral("0.0 Hotelname")), QStringLiteral("Hotel Nord"));
    EXPECT_EQ(LineValue(signedIn, QStringLiteral("0.1 UserIDCode")), QStringLiteral("RECEPTION"));
    EXPECT_EQ(LineValue(signedIn, TErrorReportLabel::UserName()), QStringLiteral("Rita Reception"));
    EXPECT_EQ(LineValue(signedIn, QStringLiteral("0.3 Terminal name")), QStringLiteral("FRONT1"));
    EXPECT_EQ(LineValue(signedIn, QStringLiteral("0.9 MSSQL Server/Db ver")), QStringLiteral("13.0.0. / 512"));
}

TEST(MadExceptDebugHandlerTest, AReportWhoseFactsFailIntoTheHookIsStillStoredOnce)
{
    TMemoryStore store;
    TLogScope log;
    TMadExceptDebugHandler::SetFactsReader([] {
        // A query of the facts fails and records its failure as the data layer does.
        TMadExceptDebugHandler::InvokeSilently(Exception(QStringLiteral("facts query failed")));
        TErrorReportFacts facts;
        facts.ServerVersion = QStringLiteral("after the failure");
        return facts;
    });
    TMadExceptDebugHandler::InvokeSilently(Exception(QStringLiteral("outer")));
    const std::vector<TErrorReportRow> rows = store.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(LineValue(rows.at(0).Note, QStringLiteral("2.6 Message")), QStringLiteral("outer"));
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("facts query failed")));
}

TEST(MadExceptDebugHandlerTest, AFailedStoreLetsTheSameReportBeStoredAgain)
{
    TMemoryStore store;
    store.Refuse = true;
    TMadExceptDebugHandler::BuildMessage(nullptr, QStringLiteral("again"));
    TMadExceptDebugHandler::SaveToDb(QStringLiteral("again"));
    store.Refuse = false;
    TMadExceptDebugHandler::SaveToDb(QStringLiteral("again"));
    TMadExceptDebugHandler::SaveToDb(QStringLiteral("again"));
    EXPECT_EQ(store.Rows().size(), 2u);
}

TEST(MadExceptDebugHandlerTest, PasswordsOfTheCommandLineAreMaskedInEveryFormSigningInReads)
{
    struct TCase {
        const char* Parameter;
        const char* Text;
    };
    const TCase cases[] = {
        {"/Password:secret", "/Password:xxxx "},
        {"-PASSWORD=secret", "/Password:xxxx "},
        {"/password=secret", "/Password:xxxx "},
        {"-Password", "/Password:xxxx "},
        {"/User:MANAGER", "/User:MANAGER "},
        {"-Pass:secret", "-Pass:secret "},
        {"Password:secret", "Password:secret "},
        {"/Hotel:1", "/Hotel:1 "},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TMadExceptDebugHandler::ParameterText(QString::fromLatin1(c.Parameter)), QString::fromLatin1(c.Text))
            << c.Parameter;
}

TEST(MadExceptDebugHandlerTest, AnExceptionEscapingASlotBecomesAReportOrGoesToTheCallback)
{
    TMemoryStore store;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] { throw Exception(QStringLiteral("slot failed")); });
    timer.start(3600 * 1000);
    const auto deliver = [](QObject* AReceiver, QEvent* AEvent) { return qApp->QApplication::notify(AReceiver, AEvent); };

    QTimerEvent first(timer.timerId());
    EXPECT_FALSE(TMadExceptDebugHandler::Notify(&timer, &first, deliver));
    ASSERT_EQ(store.Rows().size(), 1u);
    EXPECT_EQ(LineValue(store.Rows().at(0).Note, QStringLiteral("2.6 Message")), QStringLiteral("slot failed"));
    EXPECT_EQ(LineValue(store.Rows().at(0).Note, TErrorReportLabel::Silently()), QStringLiteral("False"));

    // With a callback, the main window is told and makes the report itself.
    QString told;
    int stackLines = -1;
    TMadExceptDebugHandler::SetReportCallback([&](TObject*, std::exception_ptr AException, const TStrings&,
                                                  const TStrings& ACallStack, const QImage&) {
        try {
            std::rethrow_exception(AException);
        } catch (const Exception& e) {
            told = e.Message();
        }
        stackLines = ACallStack.Count();
    });
    QTimerEvent second(timer.timerId());
    EXPECT_FALSE(TMadExceptDebugHandler::Notify(&timer, &second, deliver));
    EXPECT_EQ(told, QStringLiteral("slot failed"));
    EXPECT_GT(stackLines, 0);
    EXPECT_EQ(store.Rows().size(), 1u);

    // An event handled without an exception is delivered as it is.
    QTimerEvent other(timer.timerId() + 1000);
    EXPECT_TRUE(TMadExceptDebugHandler::Notify(&timer, &other, deliver));
    EXPECT_EQ(store.Rows().size(), 1u);
}

TEST(MadExceptDebugHandlerTest, ACrashFileBecomesARowWithTheCrashsTimeSignalAndStack)
{
    TScopedFormatSettings format;
    FormatSettings().LongTimeFormat = QStringLiteral("hh:nn:ss");
    TMemoryStore store;
    TMadExceptDebugHandler::BuildMessage(nullptr, QString());
    os::crash::TCrashFile crash;
    crash.Signal = SIGSEGV;
    crash.Address = 0;
    crash.Time = QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)).toSecsSinceEpoch();
    crash.StartTime = crash.Time - 26 * 3600;
    crash.Header = TMadExceptDebugHandler::GetErrorReportText().toLocal8Bit();
    crash.Stack = QStringList{QStringLiteral("unreadable frame one"), QStringLiteral("unreadable frame two")};

    const TErrorReportRow row = TMadExceptDebugHandler::CrashReportRow(crash);
    EXPECT_EQ(row.Date, EncodeDateTime(2026, 3, 5, 14, 30, 0, 0));
    const QString message = QStringLiteral("SIGSEGV (Segmentation fault) at address 0x0");
    EXPECT_EQ(LineValue(row.Note, QStringLiteral("2.6 Message")), message);
    EXPECT_EQ(row.LogFile, message.toLocal8Bit());
    const QString date = LineValue(row.Note, QStringLiteral("2.1 Date"));
    EXPECT_TRUE(date.contains(QStringLiteral("2026")) && date.contains(QStringLiteral("14:30:00"))) << date.toStdString();
    // 26 hours up shows as two: whole days are not shown.
    EXPECT_EQ(LineValue(row.Note, QStringLiteral("1.6 Up Time")), QStringLiteral("02:00:00"));
    const QStringList lines = row.Note.split(QLatin1Char('\n'));
    const int stack = lines.indexOf(QStringLiteral("Call Stack:"));
    ASSERT_GE(stack, 0);
    EXPECT_TRUE(lines.mid(stack).contains(QStringLiteral("unreadable frame two")));

    // A report made before the end keeps its own message.
    TMadExceptDebugHandler::BuildMessage(nullptr, QStringLiteral("uncaught: boom"));
    crash.Signal = SIGABRT;
    crash.Header = TMadExceptDebugHandler::GetErrorReportText().toLocal8Bit();
    EXPECT_EQ(TMadExceptDebugHandler::CrashReportRow(crash).LogFile, QByteArray("uncaught: boom"));
}

}   // namespace
