#pragma once
// The vocabulary of signing in that every module shares: the state of the sign-in, the
// results of a credential check, the user groups and user types stored on personnel rows
// (as their ordinals), the record the command line fills, and the signed-in identity,
// which keeps the previous sign-in's values in a second instance of itself (Old) so that a
// change of user can tell the old user, department, hotel and cash desk from the new.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/UserTypeTL.h"

#include <QString>
#include <array>
#include <memory>

enum class TLoginState { lsNotLoggedIn, lsLoggedIn };

// The result of every credential check and sign-in.
enum class TLoginError {
    erNone,
    erInvalidLogin,             // unknown user, wrong department, hotel, password or PIN, empty user code
    erNoAccess,                 // valid, but no access to the module's launcher function
    erPasswordExpired,          // an ordinary user's password has expired
    erUnspecifiedError,         // the check raised, or the sign-in could not be attempted
    erMasterPasswordRequired    // the password typed is the support user code
};

enum class TUserGroup { ugNone, ugMarolind, ugSupervisor, ugPowerUser, ugUser };
// The display names, by ordinal.
extern const std::array<const char*, 5> UserGroupNames;

enum class TMasterLoginState { mlsNoMatch, mlsUserNameMatch, mlsFullMatch };

// What the command line gives (ExtractCommandLineParams).
struct TLoginInfo {
    int UserID = 0;
    QString UserLogin;      // upper case
    QString UserFirstName;
    QString UserLastName;
    QString UserPassword;   // as typed; never logged
    int DepartmentId = 0;   // PK_Department; 0 when not given
    int HotelNumber = 0;
    int ProjectID = 0;      // 0 when not given
    QString Terminal;       // upper case; overrides this workstation's name
    bool NoPicture = false;
    bool Webupdate = false;
    TDateTime RunScheduled; // 0 when not given
    QString FDI;
};

// The identity of the signed-in user, owned by the login manager. Each setter first keeps
// the current value in Old, always or under the condition its comment gives; the Old
// instance itself has no Old and copies nothing.
class TLoginInfoClass : public TObject {
public:
    explicit TLoginInfoClass(bool WithOld);
    ~TLoginInfoClass() override;
    TLoginInfoClass(const TLoginInfoClass&) = delete;
    TLoginInfoClass& operator=(const TLoginInfoClass&) = delete;

    // The previous sign-in's values; null in the Old instance.
    TLoginInfoClass* Old() const { return FOld.get(); }
    // Makes the previous department the current one.
    void AlignDepartmentId();

    // Kept when a sign-out (-1) replaces a real number (above 0).
    int UserId() const { return FUserId; }
    void SetUserId(int Value);
    QString UserLogin() const { return FUserLogin; }
    void SetUserLogin(const QString& Value);
    QString UserFirstName() const { return FUserFirstName; }
    void SetUserFirstName(const QString& Value);
    QString UserLastName() const { return FUserLastName; }
    void SetUserLastName(const QString& Value);
    // The password given at sign-in, as given; empty for sign-ins without a password.
    QString UserPassword() const { return FUserPassword; }
    void SetUserPassword(const QString& Value);
    TUserGroup UserGroup() const { return FUserGroup; }
    void SetUserGroup(TUserGroup Value);
    TUserType UserType() const { return FUserType; }
    void SetUserType(TUserType Value);
    // Kept when a sign-out (-1) replaces a real key (above 0).
    int DepartmentId() const { return FDepartmentId; }
    void SetDepartmentId(int Value);
    // The hotel's customer number.
    int HotelId() const { return FHotelId; }
    void SetHotelId(int Value);
    int HotelNumber() const { return FHotelNumber; }
    void SetHotelNumber(int Value);
    QString HotelName() const { return FHotelName; }
    void SetHotelName(const QString& Value);
    // Kept when 0 (unknown) replaces a moment.
    TDateTime Expires() const { return FExpires; }
    void SetExpires(TDateTime Value);
    // Kept when 999 (unknown or never) replaces a number of days.
    int ExpiresIn() const { return FExpiresIn; }
    void SetExpiresIn(int Value);
    QString Terminal() const { return FTerminal; }
    void SetTerminal(const QString& Value);
    QString TerminalServer() const { return FTerminalServer; }
    void SetTerminalServer(const QString& Value);
    bool NoPicture() const { return FNoPicture; }
    void SetNoPicture(bool Value);
    bool Webupdate() const { return FWebupdate; }
    void SetWebupdate(bool Value);
    TDateTime RunScheduled() const { return FRunScheduled; }
    void SetRunScheduled(TDateTime Value);
    bool IsMasterLogin() const { return FIsMasterLogin; }
    void SetIsMasterLogin(bool Value);
    int PreferredLanguageId() const { return FPreferredLanguageId; }
    void SetPreferredLanguageId(int Value);
    // Kept when a cash box (not -1) replaces a real one (above 0).
    int CashDeskId() const { return FCashDeskId; }
    void SetCashDeskId(int Value);
    TSelectorAreaFunctions Area() const { return FArea; }
    void SetArea(TSelectorAreaFunctions Value);
    QString FDI() const { return FFDI; }
    void SetFDI(const QString& Value);
    // Kept when 0 (none) replaces a ware or ware group.
    int WareId() const { return FWareId; }
    void SetWareId(int Value);
    int WareGrId() const { return FWareGrId; }
    void SetWareGrId(int Value);
    bool GDPRAvailable() const { return FGDPRAvailable; }
    void SetGDPRAvailable(bool Value);

    // Plain fields: nothing is kept in Old.
    int ProjectID = 0;
    int LocalGiftTokenHotelId = 0;

private:
    template <typename T>
    void Assign(T TLoginInfoClass::*AField, const T& AValue, bool AKeep);

    std::unique_ptr<TLoginInfoClass> FOld;
    int FUserId = 0;
    QString FUserLogin;
    QString FUserFirstName;
    QString FUserLastName;
    QString FUserPassword;
    TUserGroup FUserGroup = TUserGroup::ugNone;
    TUserType FUserType = TUserType::utNotDefined;
    int FDepartmentId = 0;
    int FHotelId = 0;
    int FHotelNumber = 0;
    QString FHotelName;
    TDateTime FExpires;
    int FExpiresIn = 0;
    QString FTerminal;
    QString FTerminalServer;
    bool FNoPicture = false;
    bool FWebupdate = false;
    TDateTime FRunScheduled;
    bool FIsMasterLogin = false;
    int FPreferredLanguageId = 0;
    int FCashDeskId = 0;
    TSelectorAreaFunctions FArea = TSelectorAreaFunctions::afExecBooking;
    QString FFDI;
    int FWareId = 0;
    int FWareGrId = 0;
    bool FGDPRAvailable = false;
};
