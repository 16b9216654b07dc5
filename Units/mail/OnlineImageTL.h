#pragma once
// The kinds of pictures the suite publishes on its picture server, each in a folder of its
// own below the hotel's folder.
#include <QString>

#include <array>

enum class TOnlineImageType {
    oitNone,
    oitHotel,
    oitRoomType,
    oitHallType,
    oitProduct,
    oitWare,
    oitSMTPMails,
    oitSMPTSignature
};
constexpr int OnlineImageTypeCount = int(TOnlineImageType::oitSMPTSignature) + 1;
// The folder of each kind ("Hotelpictures" for oitHotel); empty for oitNone.
extern const std::array<QString, OnlineImageTypeCount> OnlineImageFolders;
