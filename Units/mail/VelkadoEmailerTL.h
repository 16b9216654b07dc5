#pragma once
// The states of the e-mailer's transmission, in order, with the text the progress window
// shows for each.
#include <QString>

#include <array>

enum class TVelkadoEmailerStatus {
    pesBegin,
    pesResolving,
    pesConnecting,
    pesConnected,
    pesDisconnecting,
    pesDisconnected,
    pesStatusText,
    pesftpTransfer,
    pesftpReady,
    pesftpAborted,
    pesEnd
};
constexpr int VelkadoEmailerStatusCount = int(TVelkadoEmailerStatus::pesEnd) + 1;
// "Beginning transmission", "Resolving host name", ... by ordinal.
extern const std::array<QString, VelkadoEmailerStatusCount> VelkadoEmailerStatusTexts;
