#include "Units/foundation/FileLog.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QString Guid = QStringLiteral("6F9619FF8B86D011B42D00C04FC964FF");
const TFileNameFormat Dated{TFileNameSetting::fnsDate};
const TDateTime Moment = EncodeDateTime(2024, 3, 5, 10, 11, 12, 345);

QString ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing %1>").arg(path);
    return QString::fromUtf8(f.readAll());
}

QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// Collects the GUI callbacks that the writer queues to the main thread.
struct TGUIRecorder {
    QList<QPair<TLogEntryType, QString>> Calls;
    TGUIBinder Binder()
    {
        return [this](TLogEntryType t, const QString& s) { Calls.append({t, s}); };
    }
    void Deliver() { QCoreApplication::sendPostedEvents(); }
};

class FileLogTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString LogDir() const { return Dir.path() + QStringLiteral("/logs"); }
    std::unique_ptr<TLog> MakeLog(const TFileNameFormat& format = Dated, bool append = true,
                                  const QString& path = QString())
    {
        return std::make_unique<TLog>(Guid, 7, format, QStringLiteral("Sample"), append, false,
                                      path.isEmpty() ? LogDir() : path);
    }
};

} // namespace

TEST(FileLogTypesTest, LevelLabelsAndTemplates)
{
    EXPECT_EQ(LogEntryTypeLabel(TLogEntryType::letNone), QString());
    EXPECT_EQ(LogEntryTypeLabel(TLogEntryType::letInfo), QStringLiteral("Info.: "));
    EXPECT_EQ(LogEntryTypeLabel(TLogEntryType::letDebug), QStringLiteral("Debug: "));
    EXPECT_EQ(LogEntryTypeLabel(TLogEntryType::letWarning), QStringLiteral("Warn.:"));
    EXPECT_EQ(LogEntryTypeLabel(TLogEntryType::letError), QStringLiteral("Error: "));

    struct TCase {
        TFileNameFormat Format;
        const char* Template;
    } cases[] = {
        {Dated, "{hms+} :{session:}{user:}{type:}{mn:}"},
        {{TFileNameSetting::fnsDateTime}, "{now+} :{session:}{user:}{type:}{mn:}"},
        {{TFileNameSetting::fnsDate, TFileNameSetting::fnsPerUser}, "{hms+} :{session:}{type:}{mn:}"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Template);
        EXPECT_EQ(LogLineTemplate(c.Format), QString::fromLatin1(c.Template));
    }
}

TEST(FileLogTypesTest, ParserFillsPlaceholdersEverywhere)
{
    TFixedClock clock(Moment);
    EXPECT_EQ(TParser::ParsePre(QStringLiteral("{hms+}|{now+}|{hms+}")),
              QStringLiteral("10:11:12.345|20240305 10:11:12.345|10:11:12.345"));

    struct TCase {
        TLogEntryType Type;
        const char* Text;
        const char* Method;
        int User;
        const char* Guid;
        const char* Expected;
    } cases[] = {
        {TLogEntryType::letInfo, "{type:}{mn:}x", "TFoo.Bar", 7, "G", "Info.: TFoo.Bar: x"},
        {TLogEntryType::letWarning, "{type:}{mn:}x", "N/A", 7, "G", "Warn.:N/A: x"},
        {TLogEntryType::letNone, "{type:}{mn:}x", "", 7, "G", "x"},
        {TLogEntryType::letInfo, "[{mn}] user {user} of {user}", "M", 12, "", "[M] user 12 of 12"},
        {TLogEntryType::letInfo, "{session:}{user:}", "", 3, "", ": 3: "},
        {TLogEntryType::letInfo, "{session:}{user:}", "", 3, "ABC", "ABC: 3: "},
        {TLogEntryType::letInfo, "{User}{TYPE:}", "", 3, "", "{User}{TYPE:}"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TParser::ParsePost(c.Type, QString::fromLatin1(c.Text), QString::fromLatin1(c.Method), c.User,
                                     QString::fromLatin1(c.Guid)),
                  QString::fromLatin1(c.Expected));
    }
}

TEST(FileLogTypesTest, ParameterValuesRenderInEachStyle)
{
    TStringList twoItems;
    twoItems.Add(QStringLiteral("a"));
    twoItems.Add(QStringLiteral("b"));
    const TStringList* noList = nullptr;
    const QString longText(300, QLatin1Char('x'));

    struct TCase {
        const char* Name;
        TConstArray Values;
        QString Inline;     // ppsBasic2 line for a name "v" per value
        QString Extended;   // the ppsExtended lines
    };
    const TCase cases[] = {
        {"integer", {42}, " (v=42);", " v: Integer = 42"},
        {"boolean", {true}, " (v=True);", " v: Boolean = True"},
        {"char", {'c'}, " (v=c);", " v: Char = c"},
        {"widechar", {QChar(u'\u00e6')}, QStringLiteral(" (v=\u00e6);"), QStringLiteral(" v: WideChar = \u00e6")},
        {"extended", {2.5}, " (v=2.5);", " v: Extended = 2.5"},
        {"currency", {Currency(12.25)}, " (v=12.25);", " v: Currency = 12.25"},
        {"int64", {5000000000LL}, " (v=5000000000);", " v: Int64 = 5000000000"},
        {"unicode", {QStringLiteral("two words")}, " (v=\"two words\");", " v: UniStr = \"two words\""},
        {"ansi", {TLogValue::AnsiString(QStringLiteral("a \"q\""))}, " (v=\"a \"q\"\");", " v: AnsiString = \"a \"q\"\""},
        {"widestring", {TLogValue::WideString(QStringLiteral("w"))}, " (v=\"w\");", " v: WideString = \"w\""},
        {"pchar", {TLogValue::PChar(QStringLiteral("p c"))}, " (v=p c);", " v: PChar = p c"},
        {"pwidechar", {TLogValue::PWideChar(QStringLiteral("pw"))}, " (v=pw);", " v: PWideChar = pw"},
        {"shortstring", {TLogValue::ShortString(longText)}, " (v=\"" + longText.left(255) + "\");",
         " v: String = \"" + longText.left(255) + "\""},
        {"variant words", {Variant(QStringLiteral("two words"))}, " (v=two );", " v: Variant = two words"},
        {"variant null", {Variant::Null()}, " (v=NULL);", " v: NULL"},
        {"class", {TLogValue::Class(typeid(TStringList))}, " (v=TStringList);", " v: class = TStringList"},
        {"interface", {TLogValue::Interface(std::make_shared<int>(1))}, " (v=(Interfaced );",
         " v: interface = (Interfaced object)"},
        {"nil pointer", {nullptr}, " (v=^(NIL));", " v: Pointer =  ^(NIL)"},
        {"nil object", {noList}, " (v=^(NIL));", " v: TObject =  ^(NIL)"},
        {"string list", {&twoItems}, " (v=TStringList (capacity=2, count=2));",
         " v: TObject = TStringList (capacity=2, count=2)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (TParamPrintStyle style : {TParamPrintStyle::ppsBasic2, TParamPrintStyle::ppsExtended}) {
            TParameterList entry;
            entry.Style = style;
            entry.ParamNameArray = {QStringLiteral("v")};
            entry.ConstArray = c.Values;
            auto lines = entry.ParseConstArray();
            ASSERT_EQ(lines->Count(), 1);
            EXPECT_EQ((*lines)[0], style == TParamPrintStyle::ppsBasic2 ? c.Inline : c.Extended);
            EXPECT_TRUE(entry.ConstArray.isEmpty()) << "values are released after rendering";
        }
    }
}

TEST(FileLogTypesTest, InlineStylesJoinValuesAndPointerSnapshotShowsAddress)
{
    struct TCase {
        TParamPrintStyle Style;
        QStringList Names;
        TConstArray Values;
        QStringList Expected;
    };
    const TCase cases[] = {
        {TParamPrintStyle::ppsBasic, {"a", "b"}, {1, QStringLiteral("x")}, {"(1; \"x\");"}},
        {TParamPrintStyle::ppsBasic2, {"a", "b"}, {1, QStringLiteral("x")}, {" (a=1; b=\"x\");"}},
        {TParamPrintStyle::ppsBasic, {}, {}, {");"}},
        {TParamPrintStyle::ppsBasic2, {}, {}, {");"}},
        {TParamPrintStyle::ppsExtended, {}, {}, {}},
        {TParamPrintStyle::ppsExtended, {"a", "b"}, {1, false}, {" a: Integer = 1", " b: Boolean = False"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected.join('|').toStdString());
        TParameterList entry;
        entry.Style = c.Style;
        entry.ParamNameArray = c.Names;
        entry.ConstArray = c.Values;
        auto lines = entry.ParseConstArray();
        QStringList got;
        for (const QString& l : *lines)
            got << l;
        EXPECT_EQ(got, c.Expected);
    }

    int target = 0;
    TParameterList entry;
    entry.Style = TParamPrintStyle::ppsExtended;
    entry.ParamNameArray = {QStringLiteral("p")};
    entry.ConstArray = {static_cast<const void*>(&target)};
    const QString hex = QString::number(reinterpret_cast<quintptr>(&target), 16).toUpper().rightJustified(8, '0');
    EXPECT_EQ((*entry.ParseConstArray())[0], " p: Pointer =  ^(" + hex + ")");
}

TEST(FileLogTypesTest, ExtendedFollowsDecimalSeparator)
{
    TFormatSettings& fs = FormatSettings();
    const QChar saved = fs.DecimalSeparator;
    fs.DecimalSeparator = QLatin1Char(',');
    TParameterList entry;
    entry.Style = TParamPrintStyle::ppsExtended;
    entry.ParamNameArray = {QStringLiteral("x"), QStringLiteral("m")};
    entry.ConstArray = {1.5, Currency(2.75)};
    auto lines = entry.ParseConstArray();
    fs.DecimalSeparator = saved;
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ((*lines)[0], QStringLiteral(" x: Extended = 1,5"));
    EXPECT_EQ((*lines)[1], QStringLiteral(" m: Currency = 2,75"));
}

TEST(FileLogBaseTest, MethodStack)
{
    TCaptureLog log;
    EXPECT_EQ(log.MethodCurrent(), QStringLiteral("N/A"));
    log.MethodEnter(QStringLiteral("A"));
    log.MethodEnter(QStringLiteral("B"));
    log.MethodEnter(QStringLiteral("A"));
    log.MethodExit();
    EXPECT_EQ(log.MethodStack(), QStringLiteral("\"A\";\"B\""));
    EXPECT_EQ(log.MethodCurrent(), QStringLiteral("B"));

    log.AddMethodStack(TLogEntryType::letDebug, QStringLiteral("C"));
    EXPECT_EQ(log.LastText(), QStringLiteral("MethodStack: \"A\";\"B\";\"C\"\n"));
    EXPECT_EQ(log.MethodStack(), QStringLiteral("\"A\";\"B\"")) << "a wrapper leaves the stack as it was";

    // Another thread has a stack of its own.
    QString other;
    std::thread([&] { other = log.MethodCurrent(); }).join();
    EXPECT_EQ(other, QStringLiteral("N/A"));

    log.MethodExit();
    log.MethodExit();
    log.MethodExit();
    EXPECT_EQ(log.MethodStack(), QString());
    EXPECT_EQ(log.MethodCurrent(), QStringLiteral("N/A"));
}

TEST(FileLogBaseTest, TextIsSplitIntoLines)
{
    TCaptureLog log;
    log.Add(TLogEntryType::letInfo, QStringLiteral("a\r\nb\nc\rd"));
    log.Add(TLogEntryType::letInfo, QString());
    log.AddSeparator(QLatin1Char('-'), 5);
    ASSERT_EQ(log.Entries.size(), 3u);
    EXPECT_EQ(log.Entries[0].LineCount, 4);
    EXPECT_EQ(log.Entries[1].LineCount, 0);
    EXPECT_EQ(log.Entries[2].Type, TLogEntryType::letNone);
    EXPECT_EQ(log.LastText(), QStringLiteral("-----\n"));
}

TEST(FileLogBaseTest, ParameterNamesMustMatchValues)
{
    struct TCase {
        const char* Names;
        TConstArray Values;
        bool Posted;
        QStringList ExpectedNames;
    };
    const TCase cases[] = {
        {"a,b;c", {1, 2, 3}, true, {"a", "b", "c"}},
        {"a;b", {1, 2, 3}, false, {}},
        {"a;b;c", {1, 2}, false, {}},
        {"", {}, true, {}},
        {"a;", {1}, true, {"a"}},
        {"a;;b", {1, 2, 3}, true, {"a", "", "b"}},
        {" a ; b", {1, 2}, true, {" a ", " b"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Names);
        TCaptureLog log;
        log.Add(TLogEntryType::letInfo, QStringLiteral("t"), QString::fromLatin1(c.Names), c.Values,
                TParamPrintStyle::ppsBasic2);
        ASSERT_EQ(log.Entries.size(), c.Posted ? 1u : 0u);
        if (c.Posted) {
            EXPECT_EQ(log.Entries[0].Kind, lmkParameterList);
            EXPECT_EQ(log.Entries[0].Names, c.ExpectedNames);
        }
    }
}

TEST(FileLogNameTest, FileNameGenerate)
{
    TFixedClock clock(Moment);
    using S = TFileNameSetting;
    struct TCase {
        TFileNameFormat Format;
        int User;
        const char* FileName;
        const char* Expected;
    } cases[] = {
        {{S::fnsDate}, 0, "Sample", "20240305.Sample.log"},
        {{S::fnsDateTime, S::fnsPerUser}, 12, "/x/Sample.exe", "20240305 101112.Sample.12.exe"},
        {{S::fnsDate, S::fnsPerUser}, 12, "Sample", "20240305.Sample.12.G1.log"},
        {{}, 0, "dir/Report.txt", "Report.txt"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(TLogThread::FileNameGenerate(QStringLiteral("G1"), c.User, c.Format, QString::fromLatin1(c.FileName)),
                  QString::fromLatin1(c.Expected));
    }
    try {
        TLogThread::FileNameGenerate(QString(), 0, {S::fnsPerUser}, QStringLiteral("Sample"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TLogThread.FileNameGenerate: No UserNumber supplied which is required "
                                              "when fnsPerUser is included in FileFormat!"));
    }
}

TEST_F(FileLogTest, GoldenLinesOfEachEntryKind)
{
    TFixedClock clock(Moment);
    {
        auto log = MakeLog();
        log->Add(TLogEntryType::letWarning, QStringLiteral("Disk nearly full"));
        log->Add(TLogEntryType::letInfo, QStringLiteral("TFoo.Bar"), QStringLiteral("first\nsecond"));
        const QString names = QStringLiteral("Count;Name");
        const TConstArray values{3, QStringLiteral("Hotel A")};
        log->Add(TLogEntryType::letDebug, QStringLiteral("TFoo.Run"), QStringLiteral("Start"), names, values,
                 TParamPrintStyle::ppsBasic);
        log->Add(TLogEntryType::letInfo, QStringLiteral("TFoo.Run"), QStringLiteral("Start"), names, values,
                 TParamPrintStyle::ppsBasic2);
        log->Add(TLogEntryType::letError, QStringLiteral("TFoo.Run"), QStringLiteral("Start"), names, values,
                 TParamPrintStyle::ppsExtended);
        log->Add(TLogEntryType::letInfo, QStringLiteral("mismatch"), names, {1}, TParamPrintStyle::ppsBasic2);
        log->Add(TLogEntryType::letInfo, QString());
        ASSERT_TRUE(log->Flush());
        EXPECT_EQ(log->FileName(), QStringLiteral("20240305.Sample.log"));
    }
    const QString prefix = "10:11:12.345 :" + Guid + ": 7: ";
    EXPECT_EQ(ReadFile(LogDir() + "/20240305.Sample.log"),
              Lines({prefix + "Warn.:N/A: Disk nearly full",
                     prefix + "Info.: TFoo.Bar: ",
                     "first",
                     "second",
                     "",
                     prefix + "Debug: TFoo.Run: Start(3; \"Hotel A\");",
                     prefix + "Info.: TFoo.Run: Start",
                     " (Count=3; Name=\"Hotel A\");",
                     "",
                     prefix + "Error: TFoo.Run: Start",
                     " Count: Integer = 3",
                     " Name: UniStr = \"Hotel A\"",
                     "",
                     prefix + "Info.: N/A: "}));
}

TEST_F(FileLogTest, ZeroSessionAndPerUserTemplate)
{
    TFixedClock clock(Moment);
    {
        TLog log(QString(32, QLatin1Char('0')), 7, {TFileNameSetting::fnsDate, TFileNameSetting::fnsPerUser},
                 QStringLiteral("Sample"), true, true, LogDir());
        log.Add(TLogEntryType::letInfo, QStringLiteral("user {user}"));
        ASSERT_TRUE(log.Flush());
    }
    EXPECT_EQ(ReadFile(LogDir() + "/Sample/20240305.Sample.7.log"), Lines({"10:11:12.345 :: Info.: N/A: user 7"}));
}

// A clock that the test moves on. While held, a thread other than the test's waits in it
// until the test moves the time, so that an entry is written only after that.
class TSteppedClock {
public:
    explicit TSteppedClock(TDateTime AMoment) : FMoment(AMoment), FOwner(std::this_thread::get_id())
    {
        SetClock([this] {
            std::unique_lock lock(FLock);
            if (std::this_thread::get_id() != FOwner)
                FChanged.wait(lock, [this] { return !FHeld; });
            return FMoment;
        });
    }
    ~TSteppedClock() { ResetClock(); }
    void Hold()
    {
        std::lock_guard lock(FLock);
        FHeld = true;
    }
    void MoveTo(TDateTime AMoment)
    {
        {
            std::lock_guard lock(FLock);
            FMoment = AMoment;
            FHeld = false;
        }
        FChanged.notify_all();
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    TDateTime FMoment;
    bool FHeld = false;
    std::thread::id FOwner;
};

TEST_F(FileLogTest, NewFileAfterMidnight)
{
    TSteppedClock clock(EncodeDateTime(2024, 3, 5, 23, 59, 59, 990));
    auto log = MakeLog();
    log->Add(TLogEntryType::letInfo, QStringLiteral("late"));
    ASSERT_TRUE(log->Flush());
    // Posted before midnight, written after: it goes into the new day's file.
    clock.Hold();
    log->Add(TLogEntryType::letInfo, QStringLiteral("posted late"));
    clock.MoveTo(EncodeDateTime(2024, 3, 6, 0, 0, 0, 10));
    log->Add(TLogEntryType::letInfo, QStringLiteral("early"));
    ASSERT_TRUE(log->Flush());
    EXPECT_EQ(log->FileName(), QStringLiteral("20240306.Sample.log"));
    log.reset();
    const QString p = ":" + Guid + ": 7: Info.: N/A: ";
    EXPECT_EQ(ReadFile(LogDir() + "/20240305.Sample.log"), Lines({"23:59:59.990 " + p + "late"}));
    EXPECT_EQ(ReadFile(LogDir() + "/20240306.Sample.log"),
              Lines({"23:59:59.990 " + p + "posted late", "00:00:00.010 " + p + "early"}));
}

TEST_F(FileLogTest, FirstOpenWithoutAppendOverwritesOnce)
{
    TFixedClock clock(Moment);
    QDir().mkpath(LogDir());
    {
        QFile old(LogDir() + "/20240305.Sample.log");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old line\r\n");
    }
    {
        auto log = MakeLog(Dated, false);
        log->Add(TLogEntryType::letInfo, QStringLiteral("one"));
        log->Add(TLogEntryType::letInfo, QStringLiteral("two"));
        ASSERT_TRUE(log->Flush());
    }
    const QString p = "10:11:12.345 :" + Guid + ": 7: Info.: N/A: ";
    EXPECT_EQ(ReadFile(LogDir() + "/20240305.Sample.log"),
              Lines({"(Existing file was overwritten...)", p + "one", p + "two"}));
}

TEST_F(FileLogTest, EveryEntryOfFourThreadsInOrder)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 25000;
    auto log = MakeLog();
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&log, t] {
            for (int i = 0; i < PerThread; ++i)
                log->Add(TLogEntryType::letInfo, QStringLiteral("T%1 #%2").arg(t).arg(i));
        });
    for (std::thread& w : writers)
        w.join();
    ASSERT_TRUE(log->Flush());
    const QString file = LogDir() + "/" + log->FileName();
    log.reset();

    std::vector<int> next(Threads, 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int lines = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const int at = line.indexOf(QStringLiteral("N/A: T"));
        ASSERT_GE(at, 0) << line.toStdString();
        const QStringList parts = line.mid(at + 6).split(QStringLiteral(" #"));
        ASSERT_EQ(parts.size(), 2);
        const int t = parts[0].toInt();
        ASSERT_EQ(parts[1].toInt(), next[t]) << "thread " << t;
        ++next[t];
        ++lines;
    }
    EXPECT_EQ(lines, Threads * PerThread);
}

TEST_F(FileLogTest, FailingFileKeepsEntriesAndReportsOnce)
{
    TFixedClock clock(Moment);
    const QString base = Dir.path() + "/blocked";
    auto log = MakeLog(Dated, true, base + "/logs");
    TGUIRecorder gui;
    log->SetGUIBinder(gui.Binder());
    log->SetGUIEntries({TLogEntryType::letDebug});

    // A plain file where the folder should be: the folder can be neither made nor used.
    ASSERT_TRUE(QDir(base).removeRecursively());
    {
        QFile blocker(base);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    testing::internal::CaptureStderr();
    log->Add(TLogEntryType::letInfo, QStringLiteral("one"));
    log->Add(TLogEntryType::letInfo, QStringLiteral("two"));
    EXPECT_FALSE(log->Flush());
    log->Add(TLogEntryType::letInfo, QStringLiteral("three"));
    EXPECT_FALSE(log->Flush());
    EXPECT_TRUE(log->EntriesInQueue());
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(err.count(QStringLiteral("The log file cannot be written")), 1) << err.toStdString();
    gui.Deliver();
    ASSERT_EQ(gui.Calls.size(), 1);
    EXPECT_EQ(gui.Calls[0].first, TLogEntryType::letError);
    EXPECT_TRUE(gui.Calls[0].second.contains(QStringLiteral("Could not force directories")));

    ASSERT_TRUE(QFile::remove(base));
    EXPECT_TRUE(log->Flush());
    EXPECT_FALSE(log->EntriesInQueue());
    const QString p = "10:11:12.345 :" + Guid + ": 7: Info.: N/A: ";
    EXPECT_EQ(ReadFile(base + "/logs/20240305.Sample.log"), Lines({p + "one", p + "two", p + "three"}));
}

TEST_F(FileLogTest, ShutdownWithFailingFileTellsWhatWasLost)
{
    const QString base = Dir.path() + "/blocked";
    auto log = MakeLog(Dated, true, base + "/logs");
    ASSERT_TRUE(QDir(base).removeRecursively());
    {
        QFile blocker(base);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    testing::internal::CaptureStderr();
    log->Add(TLogEntryType::letInfo, QStringLiteral("one"));
    log->Add(TLogEntryType::letInfo, QStringLiteral("two"));
    log.reset();   // must not hang on the failing file
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(err.contains(QStringLiteral("2 log entries were lost"))) << err.toStdString();
}

TEST_F(FileLogTest, BoundedQueueCountsDroppedEntries)
{
    TFixedClock clock(Moment);
    const QString base = Dir.path() + "/blocked";
    auto log = MakeLog(Dated, true, base + "/logs");
    log->LogThread()->SetMaxQueuedEntries(2);
    ASSERT_TRUE(QDir(base).removeRecursively());
    {
        QFile blocker(base);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    testing::internal::CaptureStderr();
    log->Add(TLogEntryType::letInfo, QStringLiteral("e1"));
    EXPECT_FALSE(log->Flush());
    for (const char* text : {"e2", "e3", "e4", "e5"})
        log->Add(TLogEntryType::letInfo, QString::fromLatin1(text));
    testing::internal::GetCapturedStderr();

    ASSERT_TRUE(QFile::remove(base));
    EXPECT_TRUE(log->Flush());
    log->Add(TLogEntryType::letInfo, QStringLiteral("e6"));
    EXPECT_TRUE(log->Flush());
    const QString p = "10:11:12.345 :" + Guid + ": 7: ";
    EXPECT_EQ(ReadFile(base + "/logs/20240305.Sample.log"),
              Lines({p + "Info.: N/A: e1", p + "Info.: N/A: e2",
                     p + "Error: TLogThread.Execute: 3 log entries were dropped while the log file could not be written.",
                     p + "Info.: N/A: e6"}));
}

TEST_F(FileLogTest, GUIEntriesFilterTheCallback)
{
    struct TCase {
        TLogEntries Filter;
        QStringList Expected;
    } cases[] = {
        {{}, {"info", "error"}},
        {{TLogEntryType::letError}, {"error"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected.join(',').toStdString());
        auto log = MakeLog();
        TGUIRecorder gui;
        log->SetGUIBinder(gui.Binder());
        log->SetGUIEntries(c.Filter);
        log->Add(TLogEntryType::letInfo, QStringLiteral("info"));
        log->Add(TLogEntryType::letError, QStringLiteral("error"));
        ASSERT_TRUE(log->Flush());
        gui.Deliver();
        QStringList got;
        for (const auto& call : gui.Calls)
            got << call.second.section(QStringLiteral("N/A: "), 1);
        EXPECT_EQ(got, c.Expected);
    }
}

TEST_F(FileLogTest, DeletesOnlyOldLogFiles)
{
    // Keep the desktop trash of the test inside the temporary folder.
    const TScopedEnv dataHome("XDG_DATA_HOME", QFile::encodeName(Dir.path() + "/data"));
    QDir().mkpath(Dir.path() + "/data");
    QDir().mkpath(LogDir());
    const QDateTime old = QDateTime::currentDateTime().addDays(-10);
    auto make = [&](const QString& name, const QDateTime& time) {
        QFile f(LogDir() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();
        f.setFileTime(time, QFileDevice::FileModificationTime);
    };
    make(QStringLiteral("20000101.Sample.log"), old);
    make(QStringLiteral("notes.txt"), old);
    make(QStringLiteral("recent.Sample.log"), QDateTime::currentDateTime());

    auto log = MakeLog();
    TGUIRecorder gui;
    log->SetGUIBinder(gui.Binder());
    log->SetGUIEntries({TLogEntryType::letError});
    log->DeleteOldLogFiles(5);
    ASSERT_TRUE(log->Flush());
    gui.Deliver();
    log.reset();

    EXPECT_FALSE(QFileInfo::exists(LogDir() + "/20000101.Sample.log"));
    EXPECT_TRUE(QFileInfo::exists(LogDir() + "/notes.txt"));
    EXPECT_TRUE(QFileInfo::exists(LogDir() + "/recent.Sample.log"));
    ASSERT_EQ(gui.Calls.size(), 1);
    EXPECT_TRUE(gui.Calls[0].second.contains("Old file \"" + LogDir() + "/20000101.Sample.log\" deleted to recycle bin."))
        << gui.Calls[0].second.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Dir.path() + "/data/Trash/files/20000101.Sample.log"));
}
