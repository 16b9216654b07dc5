#include "Units/mail/MailInstallation.h"

#include "Units/data/DbUser.h"

namespace mail {

namespace {
constexpr int DefaultPicturePort = 2121;
}

TTlsOptions TlsOptions()
{
    return TTlsOptions{TDbCredentials::ExtraCaFile()};
}

TPictureServer PictureServer()
{
    const QString section = QStringLiteral("Pictures");
    TPictureServer server;
    server.Host = TDbCredentials::Setting("VELKADO_PICTURES_HOST", section, QStringLiteral("Host")).trimmed();
    bool ok = false;
    const int port = TDbCredentials::Setting("VELKADO_PICTURES_PORT", section, QStringLiteral("Port")).trimmed().toInt(&ok);
    server.Port = ok && port > 0 ? port : DefaultPicturePort;
    server.User = TDbCredentials::Setting("VELKADO_PICTURES_USER", section, QStringLiteral("User"));
    server.Password = TDbCredentials::Setting("VELKADO_PICTURES_PASSWORD", section, QStringLiteral("Password"));
    return server;
}

QString DefaultMailHost()
{
    return TDbCredentials::Setting("VELKADO_MAIL_HOST", QStringLiteral("Mail"), QStringLiteral("Host")).trimmed();
}

}   // namespace mail
