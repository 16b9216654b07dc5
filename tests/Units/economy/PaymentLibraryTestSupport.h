#pragma once
// The tests' own card-payment and fiscal-unit library (tests/programs/PaymentTestLibrary.cpp)
// around a test: a temporary folder that the installation setting names as the libraries'
// folder and that holds it under the program's file names, a temporary current folder, the
// script that tells each entry what to answer, and the record of the calls it received. A card
// library host of the test's own writes the card reader's switches into the same record, so
// that a test sees them in order with the calls.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/InstallationSetting.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Units/economy/CardLibraryHost.h"
#include "Units/settings/HotelSetupTX.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The built libraries, one per file name.
inline const QString CardTestLibrary = QStringLiteral(PAYMENT_TEST_LIBRARIES "/CC_Quellion.so");
inline const QString FiscalTestLibrary = QStringLiteral(PAYMENT_TEST_LIBRARIES "/Brannvik.so");
// Only the presence query of the card library and the readiness query of the fiscal one.
inline const QString PartialTestLibrary = QStringLiteral(PAYMENT_TEST_LIBRARIES "/PartialPaymentLibrary.so");

inline const QString CardLibraryName = QStringLiteral("CC_Quellion.so");
inline const QString FiscalLibraryName = QStringLiteral("Brannvik.so");

// One call the library received, or one switch of the card reader (Entry "reader").
struct TLibraryCall {
    QString Entry;
    QMap<QString, QString> Args;
    QString Arg(const QString& AName) const { return Args.value(AName, QStringLiteral("<missing>")); }
};

inline QString UnescapeRecord(const QString& AText)
{
    QString result;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (AText[i] != u'\\' || i + 1 >= AText.size()) {
            result += AText[i];
            continue;
        }
        const QChar next = AText[++i];
        if (next == u't')
            result += u'\t';
        else if (next == u'n')
            result += u'\n';
        else if (next == u'r')
            result += u'\r';
        else if (next == u'x') {
            result += QChar(AText.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else
            result += next;
    }
    return result;
}

// The host of the card library's calls in a test: the reader's state, and a main window.
class TRecordingHost : public ICardLibraryHost {
public:
    static constexpr uint64_t Window = 0x5A17C0DEULL;
    explicit TRecordingHost(QString ARecordFile) : FRecordFile(std::move(ARecordFile)) {}
    bool Enabled = true;
    bool KeyboardReaderEnabled() override { return Enabled; }
    void SetKeyboardReaderEnabled(bool AValue, const QString& ASource) override
    {
        Enabled = AValue;
        QFile record(FRecordFile);
        if (record.open(QIODevice::Append))
            record.write(QStringLiteral("reader\tenabled=%1\tsource=%2\n").arg(AValue ? 1 : 0).arg(ASource).toLatin1());
    }
    uint64_t MainWindowHandle() override { return Window; }

private:
    QString FRecordFile;
};

// Where a test puts a library: the installation's folder, or where the program was started
// and its parent, where nothing is loaded from.
enum class TLibraryPlace { lpInstallation, lpCurrent, lpParent };

// The folders, the script, the record and the host, for the life of a test.
class TPaymentLibrary {
public:
    TPaymentLibrary()
        : FPrevious(QDir::currentPath()),
          FWork(FFolder.path() + QStringLiteral("/work")),
          FLibraries(FFolder.path() + QStringLiteral("/libraries")),
          FFolderSetting(QStringLiteral("PaymentLibraries"), QStringLiteral("Folder"), FLibraries),
          FScript("PaymentTestLibraryScript", FFolder.filePath(QStringLiteral("script.txt"))),
          FRecord("PaymentTestLibraryRecord", FFolder.filePath(QStringLiteral("record.txt"))),
          Host(std::make_shared<TRecordingHost>(FFolder.filePath(QStringLiteral("record.txt"))))
    {
        QDir().mkpath(FWork);
        QDir().mkpath(FLibraries);
        // Whatever the umask: a folder others may write is refused.
        QFile::setPermissions(FLibraries, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        QDir::setCurrent(FWork);
        CardLibraryHost::Set(Host);
    }
    ~TPaymentLibrary()
    {
        CardLibraryHost::Set(nullptr);
        QDir::setCurrent(FPrevious);
    }
    TPaymentLibrary(const TPaymentLibrary&) = delete;
    TPaymentLibrary& operator=(const TPaymentLibrary&) = delete;

    // ABuilt under the name AAs (a link to it), in the installation's folder by default.
    void Install(const QString& ABuilt, const QString& AAs, TLibraryPlace APlace = TLibraryPlace::lpInstallation) const
    {
        const QString target = Folder(APlace) + u'/' + AAs;
        ASSERT_TRUE(QFile::link(ABuilt, target)) << target.toStdString();
    }
    // A file of that name in the installation's folder: a copy of a library, or any bytes.
    void PutFile(const QString& AName, const QByteArray& AContent) const
    {
        QFile file(FLibraries + u'/' + AName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
    }
    QString WorkFolder() const { return FWork; }
    QString LibraryFolder() const { return FLibraries; }
    QString Folder(TLibraryPlace APlace) const
    {
        switch (APlace) {
        case TLibraryPlace::lpCurrent: return FWork;
        case TLibraryPlace::lpParent: return FFolder.path();
        default: return FLibraries;
        }
    }

    // The answers of the entries: one line per entry.
    void Script(const QStringList& ALines) const
    {
        QFile script(FFolder.filePath(QStringLiteral("script.txt")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write((ALines.join(u'\n') + u'\n').toLatin1());
    }
    // Everything recorded so far, in order; ClearRecord starts again.
    std::vector<TLibraryCall> Records() const
    {
        std::vector<TLibraryCall> calls;
        QFile record(FFolder.filePath(QStringLiteral("record.txt")));
        if (!record.open(QIODevice::ReadOnly))
            return calls;
        for (const QByteArray& line : record.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            const QStringList fields = QString::fromLatin1(line).split(u'\t');
            TLibraryCall call{fields.first(), {}};
            for (qsizetype i = 1; i < fields.size(); ++i) {
                const qsizetype equals = fields[i].indexOf(u'=');
                call.Args.insert(fields[i].left(equals), UnescapeRecord(fields[i].mid(equals + 1)));
            }
            calls.push_back(call);
        }
        return calls;
    }
    // The library's calls alone, without the reader's switches.
    std::vector<TLibraryCall> Calls() const
    {
        std::vector<TLibraryCall> calls;
        for (const TLibraryCall& c : Records())
            if (c.Entry != QStringLiteral("reader"))
                calls.push_back(c);
        return calls;
    }
    int CallCount(const QString& AEntry) const
    {
        int count = 0;
        for (const TLibraryCall& c : Calls())
            count += c.Entry == AEntry ? 1 : 0;
        return count;
    }
    void ClearRecord() const { QFile::remove(FFolder.filePath(QStringLiteral("record.txt"))); }

private:
    QTemporaryDir FFolder;
    QString FPrevious;
    QString FWork;
    QString FLibraries;
    TScopedInstallationSetting FFolderSetting;
    TScopedEnv FScript;
    TScopedEnv FRecord;

public:
    std::shared_ptr<TRecordingHost> Host;
};

// Whether the process has the library file mapped, by the loader's own answer.
inline bool LibraryMapped(const QString& APath)
{
    void* handle = dlopen(APath.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// Every text an entry of the log holds, for searching.
inline QString LogText(const TCaptureLog& ALog)
{
    QStringList texts;
    for (const TCaptureLog::TEntry& e : ALog.Entries)
        texts << e.Method << e.Text << e.Names << e.Values;
    return texts.join(u'\n');
}

// A text entry's lines as the log keeps them: one line per line break of the text given.
inline QString LogLines(QString AText)
{
    return AText.replace(u'\r', u'\n') + u'\n';
}

// The entry with that text (or method name), or nullptr.
inline const TCaptureLog::TEntry* FindLogEntry(const TCaptureLog& ALog, const QString& ATextOrMethod)
{
    for (const TCaptureLog::TEntry& e : ALog.Entries)
        if (e.Text == ATextOrMethod || e.Text == LogLines(ATextOrMethod) || e.Method == ATextOrMethod)
            return &e;
    return nullptr;
}

// A parameter entry's value as given: the log writes texts in quotes.
inline QString Unquoted(const QString& AValue)
{
    return AValue.size() >= 2 && AValue.startsWith(u'"') && AValue.endsWith(u'"') ? AValue.mid(1, AValue.size() - 2) : AValue;
}

// A value of a parameter entry by its name.
inline QString LogValue(const TCaptureLog::TEntry& AEntry, const QString& AName)
{
    const qsizetype index = AEntry.Names.indexOf(AName);
    return index < 0 || index >= AEntry.Values.size() ? QStringLiteral("<missing>") : Unquoted(AEntry.Values[index]);
}

inline QStringList LogValues(const TCaptureLog::TEntry& AEntry)
{
    QStringList values;
    for (const QString& v : AEntry.Values)
        values << Unquoted(v);
    return values;
}

// The demo's economy with the test library in reach and the card interface switched on for the
// demo's first hotel.
class TPaymentLibraryTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        Hotel = Query(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE CustomerTypeNumber = 7 AND HotelNumber > 0"))
                    .Value(0, 0)
                    .AsInteger();
        ASSERT_GT(Hotel, 0);
        Library = std::make_unique<TPaymentLibrary>();
        Log = std::make_unique<TLogScope>();
    }
    void TearDown() override
    {
        Log.reset();
        // The units' end frees the library instances before the folder goes.
        TEconomyDemoTest::TearDown();
        Library.reset();
    }
    void SetCardInterface(int AValue, int AHotel) const
    {
        ASSERT_TRUE(THotelSetupTX::SetSettingInt(TSetting::hsCreditCardInterFace, AValue, AHotel));
    }

    int Hotel = 0;
    std::unique_ptr<TPaymentLibrary> Library;
    std::unique_ptr<TLogScope> Log;
};
