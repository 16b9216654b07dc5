#include "Units/mail/VelkadoEmailerTL.h"

const std::array<QString, VelkadoEmailerStatusCount> VelkadoEmailerStatusTexts = {
    QStringLiteral("Beginning transmission"),
    QStringLiteral("Resolving host name"),
    QStringLiteral("Connecting to Sever"),
    QStringLiteral("Connection successfull"),
    QStringLiteral("Disconnecting from Server"),
    QStringLiteral("Disconnection successfull"),
    QStringLiteral("Transfering message"),
    QStringLiteral("FTP"),
    QStringLiteral("FTP Ready"),
    QStringLiteral("FTP Aborted"),
    QStringLiteral("Ending transmission"),
};
