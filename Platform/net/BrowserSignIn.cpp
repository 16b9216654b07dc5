#include "Platform/net/BrowserSignIn.h"

#include "Platform/net/HttpsClient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

namespace {

const QString Launcher = QStringLiteral("xdg-open");
constexpr int DefaultWaitMs = 5 * 60 * 1000;
constexpr int MSecsPerSecond = 1000;
int WaitMs = DefaultWaitMs;
// The longest request the listener reads: a redirect's address or a relayed answer.
constexpr qsizetype MaxRequestBytes = 64 * 1024;
// The most of the launcher's error text that a failure quotes.
constexpr qint64 MaxErrorTextBytes = 4096;
// Of the state and the PKCE verifier (43 characters, as PKCE asks for at least).
constexpr int RandomBytes = 32;

constexpr int HttpOk = 200;
constexpr int HttpBadRequest = 400;
constexpr int HttpNotFound = 404;
constexpr int HttpBadMethod = 405;
constexpr int HttpTooLarge = 413;

// The page that a redirect without a query gets: an answer in the address's fragment never
// reaches a server, so the page's script sends it on to the listener.
const QByteArray RelayPage = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign-in</title></head><body>"
    "<p id=\"t\">Completing the sign-in...</p><script>"
    "var f = location.hash.substring(1);"
    "if (f) {"
    " history.replaceState(null, '', location.pathname);"
    " fetch(location.pathname, {method: 'POST', headers: {'Content-Type': 'application/x-www-form-urlencoded'}, body: f})"
    "  .then(function (r) { return r.text(); })"
    "  .then(function (t) { document.open(); document.write(t); document.close(); });"
    "} else document.getElementById('t').textContent = 'This page holds no sign-in answer.';"
    "</script></body></html>");

QByteArray Page(const char* AText)
{
    return QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign-in</title></head><body><p>") + AText +
           QByteArrayLiteral("</p></body></html>");
}

QString RandomText()
{
    std::array<quint32, RandomBytes / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), RandomBytes);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Challenge(const QString& AVerifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(AVerifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Form-encoded fields as a redirect's query or a relayed fragment holds them ("+" a blank).
QString FieldValue(const QUrlQuery& AFields, const QString& AName)
{
    return AFields.queryItemValue(AName, QUrl::FullyDecoded);
}

QUrlQuery Fields(QByteArray AEncoded)
{
    AEncoded.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(AEncoded));
}

struct TSeenRequest {
    QByteArray Method;
    QByteArray Target;
    QByteArray Body;
};

enum class TReadState { rsIncomplete, rsComplete, rsBad, rsTooLarge };

TReadState ReadRequest(const QByteArray& ABuffer, TSeenRequest& ARequest)
{
    const qsizetype end = ABuffer.indexOf("\r\n\r\n");
    if (end < 0)
        return ABuffer.size() > MaxRequestBytes ? TReadState::rsTooLarge : TReadState::rsIncomplete;
    const QList<QByteArray> lines = ABuffer.left(end).split('\n');
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    if (first.size() != 3 || !first[2].startsWith("HTTP/") || !first[1].startsWith('/'))
        return TReadState::rsBad;
    qint64 length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            length = line.mid(colon + 1).trimmed().toLongLong(&ok);
            if (!ok || length < 0)
                return TReadState::rsBad;
        }
    }
    if (length > MaxRequestBytes)
        return TReadState::rsTooLarge;
    if (ABuffer.size() - (end + 4) < length)
        return TReadState::rsIncomplete;
    ARequest = {first[0], first[1], ABuffer.mid(end + 4, length)};
    return TReadState::rsComplete;
}

const char* StatusText(int AStatus)
{
    switch (AStatus) {
    case HttpOk:
        return "OK";
    case HttpBadRequest:
        return "Bad Request";
    case HttpNotFound:
        return "Not Found";
    case HttpBadMethod:
        return "Method Not Allowed";
    default:
        return "Payload Too Large";
    }
}

// Answers and closes; AAfter runs once the page has gone out.
void Reply(QTcpSocket* ASocket, int AStatus, const QByteArray& APage, QObject* AScope = nullptr,
           const std::function<void()>& AAfter = {})
{
    ASocket->write("HTTP/1.1 " + QByteArray::number(AStatus) + ' ' + StatusText(AStatus) +
                   "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
                   "Content-Length: " +
                   QByteArray::number(APage.size()) + "\r\n\r\n" + APage);
    ASocket->disconnectFromHost();
    if (!AAfter)
        return;
    if (ASocket->state() == QAbstractSocket::UnconnectedState)
        AAfter();
    else
        QObject::connect(ASocket, &QAbstractSocket::disconnected, AScope, AAfter);
}

enum class TOutcome { soWaiting, soAnswered, soRefused, soLauncherFailed, soTimedOut };

}   // namespace

namespace net {

int BrowserSignInWait()
{
    return WaitMs;
}

void SetBrowserSignInWait(int AMilliseconds)
{
    WaitMs = AMilliseconds < 0 ? DefaultWaitMs : AMilliseconds;
}

}   // namespace net

struct TBrowserSignIn::TImpl {
    TBrowserSignInRequest Request;
    QUrl Url;
    std::atomic_bool Cancelled{false};
    // Lives on the thread of Run; Cancel's quit is queued to it.
    QObject Context;
    QEventLoop* Loop = nullptr;
};

TBrowserSignIn::TBrowserSignIn(TBrowserSignInRequest ARequest) : F(std::make_unique<TImpl>())
{
    F->Request = std::move(ARequest);
}

TBrowserSignIn::~TBrowserSignIn() = default;

QUrl TBrowserSignIn::AuthorizationUrl() const
{
    return F->Url;
}

void TBrowserSignIn::Cancel()
{
    F->Cancelled = true;
    TImpl* impl = F.get();
    QMetaObject::invokeMethod(
        &F->Context,
        [impl] {
            if (impl->Loop)
                impl->Loop->quit();
        },
        Qt::QueuedConnection);
}

TBrowserSignInAnswer TBrowserSignIn::Run()
{
    const TBrowserSignInRequest& request = F->Request;
    const bool code = request.Grant == TBrowserGrant::bgAuthorizationCode;
    if (!QCoreApplication::instance())
        throw ENetError(QStringLiteral("The sign-in in the web browser needs the program's event loop."), TNetErrorKind::nekRefused);
    const QUrl endpoint(request.AuthEndpoint.trimmed(), QUrl::StrictMode);
    if (!endpoint.isValid() || endpoint.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        endpoint.host().isEmpty())
        throw ENetError(QStringLiteral("The sign-in address must be an https address: \"%1\".").arg(request.AuthEndpoint),
                        TNetErrorKind::nekRefused);
    QUrl redirect(request.RedirectUri.trimmed(), QUrl::StrictMode);
    const QString host = redirect.host().toLower();
    if (!redirect.isValid() || redirect.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 ||
        (host != QLatin1String("127.0.0.1") && host != QLatin1String("localhost")) || !redirect.userInfo().isEmpty() ||
        redirect.hasFragment())
        throw ENetError(QStringLiteral("The sign-in's redirect address must be on this computer (http://127.0.0.1/... or "
                                       "http://localhost/...): \"%1\".")
                            .arg(request.RedirectUri),
                        TNetErrorKind::nekRefused);
    const ENetError cancelled(QStringLiteral("The sign-in in the web browser was cancelled."), TNetErrorKind::nekOther);
    if (F->Cancelled)
        throw cancelled;

    QTcpServer listener;
    if (!listener.listen(QHostAddress::LocalHost, 0))
        throw ENetError(QStringLiteral("The sign-in's listener on 127.0.0.1 cannot start: %1").arg(listener.errorString()),
                        TNetErrorKind::nekRefused);
    redirect.setPort(listener.serverPort());
    if (redirect.path().isEmpty())
        redirect.setPath(QStringLiteral("/"));
    const QString redirectText = redirect.toString(QUrl::FullyEncoded);
    const QString redirectPath = redirect.path(QUrl::FullyDecoded);

    const QString state = RandomText();
    const QString verifier = code ? RandomText() : QString();
    QList<QPair<QString, QString>> fields{
        {QStringLiteral("response_type"), code ? QStringLiteral("code") : QStringLiteral("token")},
        {QStringLiteral("client_id"), request.ClientId},
        {QStringLiteral("redirect_uri"), redirectText},
        {QStringLiteral("scope"), request.Scope},
        {QStringLiteral("state"), state}};
    if (code)
        fields << QPair<QString, QString>{QStringLiteral("code_challenge"), Challenge(verifier)}
               << QPair<QString, QString>{QStringLiteral("code_challenge_method"), QStringLiteral("S256")};
    F->Url = endpoint;
    const QString endpointQuery = endpoint.query(QUrl::FullyEncoded);
    const QString query = QString::fromLatin1(net::FormBody(fields));
    F->Url.setQuery(endpointQuery.isEmpty() ? query : endpointQuery + QLatin1Char('&') + query, QUrl::StrictMode);

    const QString program = QStandardPaths::findExecutable(Launcher);
    if (program.isEmpty())
        throw ENetError(QStringLiteral("The web browser for the sign-in cannot be started: %1 is not installed.").arg(Launcher),
                        TNetErrorKind::nekRefused);
    // The launcher's error text goes to a file, not a pipe: a browser it leaves running keeps
    // writing there after the sign-in, and a pipe closed behind it would end the browser.
    QTemporaryFile errors;
    if (!errors.open())
        throw ENetError(QStringLiteral("The web browser for the sign-in cannot be started: no temporary file: %1")
                            .arg(errors.errorString()),
                        TNetErrorKind::nekRefused);
    // Owned by the application: a launcher that stays with the browser is not ended with the
    // sign-in; it goes once it ends.
    auto* launcher = new QProcess(QCoreApplication::instance());
    launcher->setProgram(program);
    launcher->setArguments({F->Url.toString(QUrl::FullyEncoded)});
    launcher->setStandardInputFile(QProcess::nullDevice());
    launcher->setStandardOutputFile(QProcess::nullDevice());
    launcher->setStandardErrorFile(errors.fileName());
    launcher->start();
    if (!launcher->waitForStarted(-1)) {
        const QString why = launcher->errorString();
        delete launcher;
        throw ENetError(QStringLiteral("The web browser for the sign-in cannot be started: %1").arg(why), TNetErrorKind::nekRefused);
    }
    QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);

    TOutcome outcome = TOutcome::soWaiting;
    QString reason;
    TBrowserSignInAnswer answer;
    answer.RedirectUri = redirectText;
    answer.CodeVerifier = verifier;
    QEventLoop loop;
    // Every connection of this wait ends with it.
    auto scope = std::make_unique<QObject>();
    auto settle = [&](TOutcome AOutcome, const QString& AReason) {
        if (outcome != TOutcome::soWaiting)
            return;
        outcome = AOutcome;
        reason = AReason;
    };
    auto finish = [&](TOutcome AOutcome, const QString& AReason) {
        settle(AOutcome, AReason);
        loop.quit();
    };
    auto quit = [&loop] { loop.quit(); };

    auto handle = [&](QTcpSocket* ASocket, const TSeenRequest& ARequest) {
        const qsizetype mark = ARequest.Target.indexOf('?');
        const QByteArray path = mark < 0 ? ARequest.Target : ARequest.Target.left(mark);
        if (QUrl::fromPercentEncoding(path) != redirectPath)
            return Reply(ASocket, HttpNotFound, Page("Not found."));
        QByteArray encoded;
        if (ARequest.Method == "GET")
            encoded = mark < 0 ? QByteArray() : ARequest.Target.mid(mark + 1);
        else if (ARequest.Method == "POST")
            encoded = ARequest.Body;   // a relayed fragment, or a server's form post
        else
            return Reply(ASocket, HttpBadMethod, Page("Not allowed."));
        if (encoded.isEmpty() && ARequest.Method == "GET")
            return Reply(ASocket, HttpOk, RelayPage);
        const QUrlQuery answered = Fields(encoded);
        if (outcome != TOutcome::soWaiting || FieldValue(answered, QStringLiteral("state")) != state)
            return Reply(ASocket, HttpBadRequest, Page("This answer does not belong to the sign-in that is waiting."));
        const QString error = FieldValue(answered, QStringLiteral("error"));
        if (!error.isEmpty()) {
            const QString description = FieldValue(answered, QStringLiteral("error_description"));
            settle(TOutcome::soRefused, QStringLiteral("The sign-in was refused: %1").arg(error) +
                                            (description.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(description)));
            return Reply(ASocket, HttpOk, Page("The sign-in was refused. You may close this page."), scope.get(), quit);
        }
        const QString value = FieldValue(answered, code ? QStringLiteral("code") : QStringLiteral("access_token"));
        if (value.isEmpty()) {
            settle(TOutcome::soRefused, code ? QStringLiteral("The sign-in's answer holds no authorisation code.")
                                             : QStringLiteral("The sign-in's answer holds no access token."));
            return Reply(ASocket, HttpBadRequest, Page("The sign-in's answer is incomplete."), scope.get(), quit);
        }
        (code ? answer.Code : answer.AccessToken) = value;
        settle(TOutcome::soAnswered, QString());
        Reply(ASocket, HttpOk, Page("The sign-in is complete. You may close this page."), scope.get(), quit);
    };

    QObject::connect(&listener, &QTcpServer::newConnection, scope.get(), [&] {
        while (QTcpSocket* socket = listener.nextPendingConnection()) {
            QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QIODevice::readyRead, scope.get(), [&, socket, buffer] {
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;
                *buffer += socket->readAll();
                TSeenRequest seen;
                switch (ReadRequest(*buffer, seen)) {
                case TReadState::rsIncomplete:
                    return;
                case TReadState::rsBad:
                    return Reply(socket, HttpBadRequest, Page("Bad request."));
                case TReadState::rsTooLarge:
                    return Reply(socket, HttpTooLarge, Page("Too large."));
                case TReadState::rsComplete:
                    return handle(socket, seen);
                }
            });
        }
    });
    QObject::connect(launcher, &QProcess::finished, scope.get(), [&](int AExitCode, QProcess::ExitStatus AStatus) {
        if (AStatus == QProcess::NormalExit && AExitCode == 0)
            return;   // the browser has the page; the answer comes by the listener
        QString detail = AStatus == QProcess::CrashExit ? QStringLiteral("%1 crashed").arg(Launcher)
                                                        : QStringLiteral("%1 ended with code %2").arg(Launcher).arg(AExitCode);
        errors.seek(0);
        const QString text = QString::fromLocal8Bit(errors.read(MaxErrorTextBytes)).trimmed();
        if (!text.isEmpty())
            detail += QStringLiteral(": ") + text;
        finish(TOutcome::soLauncherFailed, QStringLiteral("The web browser for the sign-in could not be started: ") + detail);
    });
    const int waitMs = std::max(0, request.WaitMs);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, scope.get(), [&] {
        finish(TOutcome::soTimedOut, QStringLiteral("The sign-in in the web browser did not finish within %1 seconds.")
                                         .arg((waitMs + MSecsPerSecond - 1) / MSecsPerSecond));
    });

    if (OnWaiting)
        OnWaiting(*this);
    if (!F->Cancelled) {
        deadline.start(waitMs);
        F->Loop = &loop;
        loop.exec();
        F->Loop = nullptr;
    }
    deadline.stop();
    scope.reset();
    listener.close();

    switch (outcome) {
    case TOutcome::soAnswered:
        return answer;
    case TOutcome::soRefused:
        throw ENetError(reason, TNetErrorKind::nekLoginDenied);
    case TOutcome::soLauncherFailed:
        throw ENetError(reason, TNetErrorKind::nekRefused);
    case TOutcome::soTimedOut:
        throw ENetError(reason, TNetErrorKind::nekTimeout);
    case TOutcome::soWaiting:
        break;
    }
    // Cancelled, or the program's event loops were told to end.
    throw cancelled;
}
