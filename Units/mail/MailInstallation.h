#pragma once
// The installation's values of mail sending (TDbCredentials::Setting: an environment
// variable, else VelkadoDb.ini in the data folder): the extra CA file
// that TLS connections trust besides the system's store, the picture server, and the mail
// host of the e-mailer.
#include "Platform/net/Curl.h"

#include <QString>

namespace mail {

// VELKADO_CA_FILE, or CAFile in [Network].
TTlsOptions TlsOptions();

struct TPictureServer {
    QString Host;
    int Port = 2121;
    QString User;
    QString Password;
};
// VELKADO_PICTURES_HOST, _PORT, _USER and _PASSWORD, or Host, Port, User and Password in
// [Pictures]; the port is 2121 when none is given.
TPictureServer PictureServer();

// VELKADO_MAIL_HOST, or Host in [Mail]; empty when neither is set.
QString DefaultMailHost();

}   // namespace mail
