#include "Units/mail/OnlineImageTL.h"

const std::array<QString, OnlineImageTypeCount> OnlineImageFolders = {
    QString(),
    QStringLiteral("Hotelpictures"),
    QStringLiteral("RoomtypePictures"),
    QStringLiteral("HallTypePictures"),
    QStringLiteral("ProductPictures"),
    QStringLiteral("WarePictures"),
    QStringLiteral("SMTPMailPictures"),
    QStringLiteral("SMTPMailSignatures"),
};
