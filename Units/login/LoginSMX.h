#pragma once
// TLoginSMX: the single login manager of the process, reached through GetLoginSMX. It keeps
// who is signed in, at which hotel and terminal, and answers every part of the program
// that asks. Worker threads read it too, so the identity is read under one lock.
//
// The critical properties (the user's number, names and type, the hotel) may only be read
// while someone is signed in: read before, they first offer the sign-in hook and then raise
// "Trying to read critical property %s value while not logged in.". Callers test
// LoginState first.
#include "Platform/rtl/Component.h"
#include "Units/login/PersonelTL.h"

#include <QString>
#include <functional>
#include <mutex>

class TLoginSMX : public TComponent {
public:
    // The identity a sign-in records.
    struct TIdentity {
        int UserIDNumber = 0;
        QString UserName;   // the user code
        QString FirstName;
        QString LastName;
        TUserType UserType = TUserType::utNotDefined;
        int HotelNumber = 0;
        int HotelCustomerNumber = -1;
        QString HotelName;
        int PreferredLanguageID = 0;
    };

    explicit TLoginSMX(TComponent* AOwner = nullptr);
    ~TLoginSMX() override;

    TLoginState LoginState() const;
    bool SignedIn() const { return LoginState() == TLoginState::lsLoggedIn; }
    QString UserName() const;
    QString Terminal() const;
    bool WifiPinpadIsAvailable() const;
    // Logs the change with the old and the new value.
    void SetWifiPinpadIsAvailable(bool Value);

    // Critical properties.
    int UserIDNumber();
    QString FullName();
    TUserType UserType();
    // Not signed in, it raises only when a hotel was signed into before; otherwise 0.
    int HotelNumber();
    int HotelCustomerNumber();
    QString HotelName();
    int PreferredLanguageID();

    // Called when a critical property is read while nobody is signed in.
    std::function<void(TObject* Sender)> OnSignInDialog;

    // Records a signed-in identity, and its end; the sign-in operations end here once they
    // have checked the credentials.
    void SetSignedIn(const TIdentity& AIdentity);
    void SetSignedOut();

private:
    // The lock is held while AReader runs.
    template <typename T, typename F>
    T Critical(const char* APropertyName, F AReader);

    mutable std::recursive_mutex FLock;
    TLoginState FLoginState = TLoginState::lsNotLoggedIn;
    TIdentity FIdentity;
    // The hotel customer number before its last change (-1: signed out).
    int FOldHotelCustomerNumber = 0;
    QString FTerminal;
    bool FWifiPinpadIsAvailable = false;
};

// The single login manager, made on first use.
TLoginSMX& GetLoginSMX();

namespace LoginSMX {
class TUnitController {
public:
    // Lets the hotel settings log changes under the signed-in user.
    static void Initialization();
    // Frees the login manager.
    static void Finalization();
};
}   // namespace LoginSMX
