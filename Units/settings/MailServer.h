#pragma once
// TMailServer: the SMTP server the program sends mail through, in two sets read from the
// hotel settings once per process: one for sending while a user works ("GUI") and one for
// sending without a user, such as report automation ("NonGUI"). With no unattended host
// configured, unattended sending uses the interactive set. The passwords go to the mail
// sender only; they are never shown or logged.
#include "Platform/rtl/Component.h"

#include <QString>
#include <mutex>

struct TMailServerAuth {
    QString Host;
    bool UseAuthentication = false;
    QString UserId;
    QString Password;
    QString FromName;
    // The SMTP client's TLS mode: 0 none, 1 automatic, 2 implicit, 3 explicit.
    int32_t ClientTlsMode = 0;
    bool UseEHLO = false;
    bool UseSASL = false;

    bool operator==(const TMailServerAuth&) const = default;
};

class TMailServer : public TComponent {
public:
    explicit TMailServer(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

    // Copies; each set is read on its first request, database-wide.
    TMailServerAuth Gui();
    TMailServerAuth NoGui();

private:
    std::mutex FLock;
    bool FLoadedGui = false;
    bool FLoadedNoGui = false;
    bool FHostNoGuiExist = false;
    TMailServerAuth FGui;
    TMailServerAuth FNoGui;
};

// The shared instance, "THotelSetupTX_MailServerAuth" on the nexus, made on first request.
TMailServer& GetMailServer();
