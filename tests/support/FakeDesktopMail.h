#pragma once
// The desktop mail program as the tests see it: a recording fake xdg-email first on the
// search path (its arguments kept one by one, its exit code and error text chosen by the
// test, held until released when the test asks), a desktop session, and a temporary folder
// of the test's own so that the hand-over folder below it is seen by this test alone. The
// environment is put back when the object goes.
#include "tests/support/ExternalReaders.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/os/DesktopMail.h"
#include "Units/foundation/FileCL.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TFakeDesktopMail {
public:
    TFakeDesktopMail()
    {
        EXPECT_TRUE(FBin.isValid() && FTemp.isValid());
        FPath = std::make_unique<TScopedEnv>("PATH", FBin.path() + u':' + qEnvironmentVariable("PATH"));
        FTmpDir = std::make_unique<TScopedEnv>("TMPDIR", FTemp.path());
        FDisplay = std::make_unique<TScopedEnv>("DISPLAY", ":0");
        FWayland = std::make_unique<TScopedEnv>("WAYLAND_DISPLAY", static_cast<const char*>(nullptr));
        TFileCL::ResetCache();
        WriteLauncher();
    }
    ~TFakeDesktopMail()
    {
        os::SetDesktopMailWait(-1);
        FWayland.reset();
        FDisplay.reset();
        FTmpDir.reset();
        FPath.reset();
        TFileCL::ResetCache();
    }
    TFakeDesktopMail(const TFakeDesktopMail&) = delete;
    TFakeDesktopMail& operator=(const TFakeDesktopMail&) = delete;

    // The fake launcher: records its arguments, writes AError to its error output and ends
    // with AExitCode; with AHold it first waits until the test calls Release.
    void WriteLauncher(int AExitCode = 0, const QString& AError = QString(), bool AHold = false)
    {
        QFile::remove(Record());
        QFile script(FBin.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\n"
                                    "%2"
                                    "mv '%1.part' '%1'\n"
                                    "printf '%3' >&2\n"
                                    "exit %4\n")
                         .arg(Record())
                         .arg(AHold ? QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done\n").arg(Go()) : QString())
                         .arg(AError)
                         .arg(AExitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Lets a held launcher go on.
    void Release() { QFile(Go()).open(QIODevice::WriteOnly); }
    // The launcher taken off the search path: the machine's own is hidden as well.
    void RemoveLauncher()
    {
        QFile::remove(FBin.filePath(QStringLiteral("xdg-email")));
        FPath = std::make_unique<TScopedEnv>("PATH", FBin.path());
    }

    QString Record() const { return FBin.filePath(QStringLiteral("launched")); }
    QString Go() const { return FBin.filePath(QStringLiteral("go")); }
    bool Launched() const { return QFile::exists(Record()); }
    // The arguments of the last launch.
    QStringList Arguments() const
    {
        QFile file(Record());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments;
        for (const QByteArray& a : file.readAll().split('\0'))
            arguments << QString::fromUtf8(a);
        arguments.removeLast();   // after the last terminator
        return arguments;
    }
    // The mailto: argument as Python's urllib reads it: "to" (the path) and the query fields,
    // each field's values in order.
    static QJsonObject DecodedMailto(const QString& AAddress)
    {
        const QByteArray json = externalreaders::RunPython(
            QStringLiteral("urllib.parse"),
            "import json,sys,urllib.parse as u\n"
            "p=u.urlsplit(sys.argv[1])\n"
            "d={k:v for k,v in u.parse_qs(p.query,keep_blank_values=True).items()}\n"
            "d['scheme']=[p.scheme]\n"
            "d['to']=[u.unquote(p.path)]\n"
            "print(json.dumps(d))\n",
            {AAddress});
        return QJsonDocument::fromJson(json).object();
    }
    // The hand-over folder below this test's temporary folder.
    QString HandOver() const { return FTemp.filePath(QStringLiteral("Velkadomail")); }
    // The files directly in the hand-over folder.
    QStringList HandOverFiles() const { return QDir(HandOver()).entryList(QDir::Files); }

    // The files given with --attach, in order.
    QStringList Attached() const
    {
        const QStringList arguments = Arguments();
        QStringList files;
        for (int i = 0; i + 1 < arguments.size(); ++i)
            if (arguments.at(i) == QLatin1String("--attach"))
                files << arguments.at(i + 1);
        return files;
    }
    // The one mailto: argument (the last); empty when there is none.
    QString Mailto() const
    {
        const QStringList arguments = Arguments();
        return arguments.isEmpty() || !arguments.last().startsWith(QLatin1String("mailto:")) ? QString() : arguments.last();
    }
    static QByteArray ReadFile(const QString& AName)
    {
        QFile file(AName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir FBin;
    QTemporaryDir FTemp;
    std::unique_ptr<TScopedEnv> FPath, FTmpDir, FDisplay, FWayland;
};
