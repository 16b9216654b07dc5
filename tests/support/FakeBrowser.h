#pragma once
// The desktop's web browser as the tests see it: a fake xdg-open first on the search path, a
// small Python program that does with a sign-in page of the fake authorisation server
// (support/peers) what a browser does. It asks for the page without following its redirect,
// visits the redirect address on this computer, and when the answer is in the address's
// fragment sends it on as the listener's page script would. It keeps its arguments and each
// visit (method, address, status, page) for the test to read; the last visit is written after
// the sign-in has its answer, so a test waits for the launches to end before it reads. The
// search path is put back when the object goes.
#include "tests/support/ScopedEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

class TFakeBrowser {
public:
    enum class TMode {
        fbFollow,   // signs in as a user would
        fbForge,    // first sends the listener a made-up answer with a wrong state, then signs in
        fbIdle,     // opens nothing: the user never signs in
        fbFail      // ends with code 4 and an error text, as xdg-open does without a browser
    };

    explicit TFakeBrowser(const QString& ACaFile, TMode AMode = TMode::fbFollow)
    {
        EXPECT_TRUE(FBin.isValid());
        Write(QStringLiteral("ca"), ACaFile.toUtf8());
        SetMode(AMode);
        QFile script(FBin.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(Script);
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FPath = std::make_unique<TScopedEnv>("PATH", FBin.path() + u':' + qEnvironmentVariable("PATH"));
    }
    TFakeBrowser(const TFakeBrowser&) = delete;
    TFakeBrowser& operator=(const TFakeBrowser&) = delete;

    void SetMode(TMode AMode)
    {
        static const char* const names[] = {"follow", "forge", "idle", "fail"};
        Write(QStringLiteral("mode"), names[static_cast<int>(AMode)]);
    }
    // The arguments of the last launch; empty before the first.
    QStringList Arguments() const
    {
        QStringList arguments;
        for (const QJsonValue& a : QJsonDocument::fromJson(Read(QStringLiteral("arguments.json"))).array())
            arguments << a.toString();
        return arguments;
    }
    // Waits until ALaunches launches in all have ended; False when they have not after a
    // minute, far beyond what one takes.
    bool WaitUntilEnded(int ALaunches) const
    {
        QElapsedTimer clock;
        clock.start();
        constexpr int Bound = 60000;
        constexpr int Slice = 20;
        while (Read(QStringLiteral("ended")).count('\n') < ALaunches) {
            if (clock.elapsed() > Bound)
                return false;
            QThread::msleep(Slice);
        }
        return true;
    }
    // Every visit of every launch, in order.
    QList<QJsonObject> Visits() const
    {
        QList<QJsonObject> visits;
        for (const QByteArray& line : Read(QStringLiteral("visits.jsonl")).split('\n'))
            if (!line.isEmpty())
                visits << QJsonDocument::fromJson(line).object();
        return visits;
    }

private:
    void Write(const QString& AName, const QByteArray& AContent)
    {
        QFile file(FBin.filePath(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(AContent);
    }
    QByteArray Read(const QString& AName) const
    {
        QFile file(FBin.filePath(AName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr const char* Script = R"(#!/usr/bin/env python3
import atexit, json, os, ssl, sys, urllib.error, urllib.parse, urllib.request
here = os.path.dirname(os.path.abspath(__file__))
def ended():
    with open(os.path.join(here, "ended"), "a") as f:
        f.write("ended\n")
atexit.register(ended)
def read(name):
    with open(os.path.join(here, name)) as f:
        return f.read().strip()
with open(os.path.join(here, "arguments.json"), "w") as f:
    json.dump(sys.argv[1:], f)
mode = read("mode")
if mode == "fail":
    sys.stderr.write("no web browser is set up\n")
    sys.exit(4)
if mode == "idle":
    sys.exit(0)
class Stay(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None
direct = urllib.request.ProxyHandler({})
server = urllib.request.build_opener(direct, Stay(), urllib.request.HTTPSHandler(
    context=ssl.create_default_context(cafile=read("ca"))))
local = urllib.request.build_opener(direct, Stay())
def visit(opener, url, form=None):
    data = None if form is None else form.encode("ascii")
    request = urllib.request.Request(url, data=data)
    if data is not None:
        request.add_header("Content-Type", "application/x-www-form-urlencoded")
    try:
        with opener.open(request, timeout=60) as answer:
            status, headers, page = answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as e:
        status, headers, page = e.code, e.headers, e.read()
    page = page.decode("utf-8", "replace")
    with open(os.path.join(here, "visits.jsonl"), "a") as f:
        f.write(json.dumps({"method": "GET" if data is None else "POST", "url": url, "status": status, "page": page}) + "\n")
    return status, headers, page
status, headers, page = visit(server, sys.argv[1])
location = headers.get("Location", "")
if not location:
    sys.exit(0)
address, _, fragment = location.partition("#")
bare = address.split("?")[0]
if mode == "forge":
    visit(local, bare + "?" + urllib.parse.urlencode(
        {"code": "forged-code", "access_token": "forged-token", "state": "forged-state"}))
status, headers, page = visit(local, address)
if fragment and "location.hash" in page:
    visit(local, bare, fragment)
)";

    QTemporaryDir FBin;
    std::unique_ptr<TScopedEnv> FPath;
};
