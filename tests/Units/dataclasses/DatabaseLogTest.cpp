// The database log: one executer-log row per entry, written by the log writer outside the
// caller's transaction and from any thread, with a file log where the database fails.
#include "tests/Units/dataclasses/DataClassesTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/DbLogWriter.h"
#include "Units/dataclasses/DatabaseLog.h"
#include "Units/dataclasses/ExecuterLogRoutines.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <thread>

namespace {

class TDatabaseLogTest : public TDataClassesTest {
protected:
    void TearDown() override
    {
        TDbLogWriter::ReleaseShared();
        TDataClassesTest::TearDown();
    }

    struct TRow {
        int LogType;
        QString ClassName;
        QString ProcedureName;
        int User;
        QString Text;
        QString Module;
        QString Session;
    };

    // The committed rows in the order they were written.
    QList<TRow> Rows() const
    {
        QList<TRow> rows;
        const TDbResultSet rs = Query(QStringLiteral("SELECT LogType, ClassName, ProcedureName, FK_UserIDNumber, LogText, "
                                                     "ModuleName, SessionId FROM VelkadoExecuterLog ORDER BY ID"));
        for (const auto& r : rs.Rows)
            rows << TRow{int(r.at(0).AsInteger()), r.at(1).AsString(), r.at(2).AsString(), int(r.at(3).AsInteger()),
                         r.at(4).AsString(), r.at(5).AsString(), r.at(6).AsString()};
        return rows;
    }
};

TEST_F(TDatabaseLogTest, EachEntryIsOneRowWithItsMethodNameSplit)
{
    TDatabaseLog log(QStringLiteral("{session}"), 7);
    log.Add(TLogEntryType::letWarning, QStringLiteral("TFoo.Bar"), QStringLiteral("class and procedure"));
    log.Add(TLogEntryType::letInfo, QStringLiteral("Bar"), QStringLiteral("procedure alone"));
    log.Add(TLogEntryType::letDebug, QStringLiteral("A.B.C"), QStringLiteral("third part dropped"));
    log.MethodEnter(QStringLiteral("TEntered.Method"));
    log.Add(TLogEntryType::letError, QStringLiteral("no method name"));
    log.MethodExit();
    TStringList lines;
    lines.Add(QStringLiteral("one"));
    lines.Add(QStringLiteral("two"));
    log.Add(TLogEntryType::letInfo, QStringLiteral("TList.Add"), lines);
    log.SetUserNumber(12);
    log.Add(TLogEntryType::letNone, QStringLiteral("after a new login"));
    ASSERT_TRUE(log.Flush());

    const QList<TRow> rows = Rows();
    ASSERT_EQ(rows.size(), 6);
    struct TExpected {
        int LogType;
        const char* ClassName;
        const char* ProcedureName;
        int User;
        const char* Text;
    };
    const TExpected expected[] = {
        {int(TLogEntryType::letWarning), "TFoo", "Bar", 7, "class and procedure"},
        {int(TLogEntryType::letInfo), "", "Bar", 7, "procedure alone"},
        {int(TLogEntryType::letDebug), "A", "B", 7, "third part dropped"},
        {int(TLogEntryType::letError), "", "", 7, "no method name"},
        {int(TLogEntryType::letInfo), "TList", "Add", 7, "one\r\ntwo\r\n"},
        {int(TLogEntryType::letNone), "", "", 12, "after a new login"},
    };
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].LogType, expected[i].LogType);
        EXPECT_EQ(rows[i].ClassName, QString::fromLatin1(expected[i].ClassName));
        EXPECT_EQ(rows[i].ProcedureName, QString::fromLatin1(expected[i].ProcedureName));
        EXPECT_EQ(rows[i].User, expected[i].User);
        EXPECT_EQ(rows[i].Text, QString::fromLatin1(expected[i].Text));
        EXPECT_EQ(rows[i].Module, QStringLiteral("test_units_dataclasses"));
        EXPECT_EQ(rows[i].Session, QStringLiteral("{session}"));
    }
}

TEST_F(TDatabaseLogTest, ParameterEntriesAndEntriesMadeElsewhere)
{
    TDatabaseLog log(QStringLiteral("{session}"), 7);
    log.Add(TLogEntryType::letInfo, QStringLiteral("TFoo.Bar"), QStringLiteral("Values of {mn}"), QStringLiteral("A;B"),
            TConstArray{5, QStringLiteral("x")}, TParamPrintStyle::ppsBasic2);
    // Names and values that do not match write nothing.
    log.Add(TLogEntryType::letInfo, QStringLiteral("Mismatch"), QStringLiteral("A;B"), TConstArray{5},
            TParamPrintStyle::ppsBasic);

    auto lines = std::make_unique<TStringListLog>();
    lines->StringList->Add(QStringLiteral("made elsewhere"));
    lines->UserNumber = 0;
    log.LogBinder(TLogEntryType::letWarning, lmkStringList, std::move(lines), QStringLiteral("\"TStack.Top\";\"TOuter.X\""));
    auto named = std::make_unique<TStringListLog>();
    named->StringList->Add(QStringLiteral("own names"));
    named->MethodName = QStringLiteral("Proc");
    named->UserNumber = 3;
    named->GUID = QStringLiteral("{other}");
    log.LogBinder(TLogEntryType::letInfo, lmkStringList, std::move(named), QStringLiteral("\"TStack.Top\""));
    log.LogBinder(TLogEntryType::letInfo, lmkDeleteLog, std::make_unique<TDeleteLog>(), QString());
    ASSERT_TRUE(log.Flush());

    const QList<TRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].Text.startsWith(QStringLiteral("Values of TFoo.Bar\r\n"))) << rows[0].Text.toStdString();
    EXPECT_TRUE(rows[0].Text.contains(QStringLiteral("A"))) << rows[0].Text.toStdString();
    EXPECT_TRUE(rows[0].Text.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(rows[1].ClassName, QStringLiteral("TStack"));
    EXPECT_EQ(rows[1].ProcedureName, QStringLiteral("Top"));
    EXPECT_EQ(rows[1].User, 7);
    EXPECT_EQ(rows[1].Session, QStringLiteral("{session}"));
    EXPECT_EQ(rows[1].Text, QStringLiteral("made elsewhere\r\n"));
    // A procedure of its own keeps it; only the missing class comes from the stack.
    EXPECT_EQ(rows[2].ClassName, QStringLiteral("TStack"));
    EXPECT_EQ(rows[2].ProcedureName, QStringLiteral("Proc"));
    EXPECT_EQ(rows[2].User, 3);
    EXPECT_EQ(rows[2].Session, QStringLiteral("{other}"));
}

TEST_F(TDatabaseLogTest, ARowWrittenDuringTheCallersRolledBackTransactionStays)
{
    TDatabaseLog log(QString(), 7);
    TDbState* state = TXState::Get(QStringLiteral("TDatabaseLogTest.Caller"), nullptr, true);
    state->Execute(QStringLiteral("INSERT INTO Note (NoteNumber) VALUES (1)"));
    log.Add(TLogEntryType::letError, QStringLiteral("TCaller.Work"), QStringLiteral("the work failed"));
    TXState::Drop(state, false);
    ASSERT_TRUE(log.Flush());
    EXPECT_TRUE(CommittedNotes().isEmpty());
    const QList<TRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Text, QStringLiteral("the work failed"));
}

TEST_F(TDatabaseLogTest, EntriesOfWorkerThreadsArrive)
{
    TDatabaseLog log(QString(), 7);
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w)
        workers.emplace_back([&log, w] {
            for (int i = 0; i < 4; ++i)
                log.Add(TLogEntryType::letInfo, QStringLiteral("TWorker.Run"), QStringLiteral("%1.%2").arg(w).arg(i));
        });
    for (std::thread& t : workers)
        t.join();
    ASSERT_TRUE(log.Flush());
    QStringList texts;
    for (const TRow& row : Rows())
        texts << row.Text;
    texts.sort();
    EXPECT_EQ(texts.size(), 12);
    EXPECT_EQ(texts.first(), QStringLiteral("0.0"));
    EXPECT_EQ(texts.last(), QStringLiteral("2.3"));
}

TEST_F(TDatabaseLogTest, WithTheDatabaseGoneTheEntriesAreInTheFileLog)
{
    QTemporaryDir home;
    TScopedEnv env("VELKADO_HOME", home.path());
    WriteConnectionFile(QStringLiteral("[Database]\nServerName=embedded\nDatabaseName=gone.db\n"));
    TDatabaseLog log(QStringLiteral("{session}"), 7);
    log.Add(TLogEntryType::letWarning, QStringLiteral("TFoo.Bar"), QStringLiteral("kept in the file"));
    log.Add(TLogEntryType::letInfo, QStringLiteral("second entry"));
    ASSERT_TRUE(log.Flush());

    EXPECT_EQ(log.FallbackFolder(), home.filePath(QStringLiteral("logs/test_units_dataclasses/")));
    QString text;
    QDirIterator files(log.FallbackFolder(), {QStringLiteral("*.log")});
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        text += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(text.contains(QStringLiteral("The database log cannot write its rows"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TFoo.Bar: kept in the file"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("second entry")));
}

TEST_F(TDatabaseLogTest, TheCleanUpDeletesRowsOlderThanTheDaysKept)
{
    ExecuterLogRoutines::TUnitController::Initialization();
    Execute(QStringLiteral("INSERT INTO VelkadoExecuterLog (DateStamp, LogType, FK_UserIDNumber, LogText) "
                           "VALUES (GETDATE() - 31, 1, 0, 'old'), (GETDATE() - 29, 1, 0, 'recent')"));
    TDbState* state = TXState::Get(QStringLiteral("TDatabaseLogTest.Cleanup"), nullptr, true);
    EXPECT_TRUE(TVelkadoExecuterLogFX::Cleanup(state));
    TXState::Drop(state, true);
    const TDbResultSet left = Query(QStringLiteral("SELECT LogText FROM VelkadoExecuterLog"));
    ASSERT_EQ(left.Rows.size(), 1);
    EXPECT_EQ(left.Rows.at(0).at(0).AsString(), QStringLiteral("recent"));
}

}   // namespace
