#pragma once
// TLoginSMX: the single login manager of the process, reached through GetLoginSMX. It signs
// a user in (user code and password, the command line, a login card, a system user or a
// personnel number), keeps the signed-in identity (TLoginInfoClass) for the whole run,
// answers every part of the program that asks who is signed in, at which hotel, department
// and cash box and with which rights, and signs out. Every sign-in and sign-out is announced
// through TNotificationSMX (ntLogin, ntUserChange, ntLoginFailed, ntLogout).
//
// Worker threads read the identity, so it is read and written under one recursive lock; a
// sign-in reads the database first and takes the lock only to record the result. The
// critical properties (the user's number, names, type and password, the department, the
// hotel, the cash box) may only be read while someone is signed in: read before, they first
// offer the sign-in hook and then raise "Trying to read critical property %s value while
// not logged in.". Callers test LoginState first.
//
// Passwords: a typed password or PIN is hashed and compared with the stored hash; a text
// equal to a stored hash never matches, an empty password never matches. Sign-ins that
// identify the user otherwise (a system user, a personnel number, a login card, the
// dialog's quick switch, a checked support password) locate the staff row and sign it in
// without a password. The support login's code and password are installation settings
// (TCredentialCL); its password is dropped once checked, and none of them, nor any
// password, is ever logged.
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/Component.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/PersonelTL.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

class TCashBoxPersonelXTabFX;
class TCashboxTerminalXTabFX;
class TDataSet;
class TDbState;
class TDepartmentFX;
class TPersonnelFX;

class TLoginSMX : public TComponent {
public:
    explicit TLoginSMX(TComponent* AOwner = nullptr);
    ~TLoginSMX() override;

    // --- who is signed in
    TLoginState LoginState() const;
    bool SignedIn() const { return LoginState() == TLoginState::lsLoggedIn; }
    // The user code; no sign-in check.
    QString UserName() const;
    QString Terminal() const;
    QString TerminalServer() const;
    bool NoPicture() const;
    bool WebUpdate() const;
    bool IsMasterLogin() const;
    // Signed in with the support login.
    bool IsMarolindLogin() const;
    bool GDPRAvailable() const;
    // The identity; its Old instance holds the previous sign-in's values. Read them under
    // Lock() when other threads may sign in meanwhile.
    const TLoginInfoClass& LoginInfo() const { return *FLoginInfo; }
    const TLoginInfoClass& Old() const { return *FLoginInfo->Old(); }
    std::recursive_mutex& Lock() const { return FLock; }

    // --- critical properties
    int UserIDNumber();
    QString Password();
    QString Firstname();
    QString Lastname();
    QString FullName();
    TUserGroup UserGroup();
    TUserType UserType();
    int PreferredLanguageID();
    QString FDI();
    TSelectorAreaFunctions Area();
    int PK_Department();
    QString DepartmentName();
    // Not signed in, it raises only when a hotel was signed into before; otherwise 0.
    int HotelNumber();
    int HotelCustomerNumber();
    QString HotelName();
    TDateTime Expires();
    int ExpiresIn();
    int CashBox();
    // Empty without a check while no cash box is chosen.
    QString CashBoxName();
    int LocalGiftTokenHotelId();

    // --- the signed-in department and terminal
    // The shared department list moved to the signed-in department, and to the previous one.
    TDepartmentFX* Department();
    TDepartmentFX* DepartmentOld();
    QString DepartmentNumber();
    bool TerminalIsTablet();
    bool EnableTimeRegistration();
    bool LoginByPin();
    bool QuickLogin();
    bool QuickUserChange();
    bool QuickUserChangeSelector();
    bool ForceUponOperator();
    bool UseOneClickPosting();
    bool NoteOnFolioOpen();
    // Minutes of automatic sign-off for the signed-in department; 0 for none.
    int SignOffTimeOut();
    bool GetOneClickPaymentOverride(bool AMultiple);

    TColor LoggedInProjectColor() const;
    void SetLoggedInProjectColor(TColor Value);
    int LoggedInProjectNumberPK() const;
    // A project code above 0 also takes its colour.
    void SetLoggedInProjectNumberPK(int Value);
    bool WifiPinpadIsAvailable() const;
    // Logs the change with the old and the new value.
    void SetWifiPinpadIsAvailable(bool Value);
    // Whether a sign-in records the terminal's last login (true from creation).
    bool RegLastLoginInfo() const;
    void SetRegLastLoginInfo(bool Value);
    // The command line's parameters after the program name, read once.
    QStringList AppParamList();
    // Another command line's parameters, for a program that signs in for it (and tests).
    void SetAppParamList(const QStringList& Value);
    // The staff list of sign-in (TPersonnelFX::SelectUserForLogin), made and opened on first
    // use; InvalidatePersonel drops it so that the next use reads it again.
    TPersonnelFX* Staff();
    void InvalidatePersonel();

    // Called when a critical property is read while nobody is signed in; it runs under the
    // lock and may sign in.
    std::function<void(TObject* Sender)> OnSignInDialog;

    // --- signing in and out
    // Checks the user code and password (or PIN) for the module's launcher function and
    // signs the user in; ConfirmLogin refuses whatever the check gives.
    TLoginError Login(TSelectorAreaFunctions AModule, const QString& AUserName, const QString& APassword,
                      int APK_Department, int AHotelNumber, int AProjectID, bool ConfirmLogin);
    // Signs in from the command line (see LoginParams); erUnspecifiedError without trying
    // when the first parameter is a plain word.
    TLoginError LoginViaParams(TSelectorAreaFunctions AModule);
    // Signs in the member of staff whose login card this is, at the signed-in (else the
    // last) department and hotel.
    TLoginError LoginViaCard(TSelectorAreaFunctions AModule, const QString& ALoginCardCode);
    // The first active user of that type (not utOrdinary) at the hotel's default
    // automatic-charge department; for the hotel -1 the lowest hotel's.
    TLoginError SystemLogin(TUserType AUserType, int AHotelNumber);
    // The same for the active user with that number.
    TLoginError LoginByUserIdNumber(int AUserIdNumber, int AHotelNumber);
    // Signs in the automatic service without a personnel row, check or notification.
    void SystemLoginAutoService();
    // The dialog's quick switch: the one user of the department whose password or PIN code
    // this is signs in.
    TLoginError QuickUserChangeLogin(TSelectorAreaFunctions AModule, const QString& APassword, int APK_Department,
                                     int AHotelNumber, int AProjectID);
    // After erMasterPasswordRequired: when AMasterPassword is the support password, the user
    // chosen signs in (the support user code signs in the support login).
    TLoginError MasterPasswordLogin(TSelectorAreaFunctions AModule, const QString& AUserName,
                                    const QString& AMasterPassword, int APK_Department, int AHotelNumber,
                                    int AProjectID);
    // The login dialog's card: the holder of a login card in force (an enabled login card
    // type, hsLoginCardEnabled on) signs in at the dialog's department and hotel.
    TLoginError LoginViaCard(TSelectorAreaFunctions AModule, const QString& ALoginCardCode, int APK_Department,
                             int AHotelNumber, int AProjectID);
    // The login dialog's user buttons: the chosen user signs in without a password, only in a
    // department configured for it on this terminal (quick login and quick user change).
    TLoginError QuickSwitchLogin(TSelectorAreaFunctions AModule, const QString& AUserName, int APK_Department,
                                 int AHotelNumber, int AProjectID);
    // Signs again, without a password, the user of the last sign-in (GetLastLoginInfo): the
    // login dialog's Cancel after a sign-in that kept no password (card, quick switch, master
    // password). Only a user whom this manager has signed in after its own check is taken:
    // the terminal's last login, read at start-up, proves nothing. The support login needs
    // its password and is refused.
    TLoginError LoginPrevious(TSelectorAreaFunctions AModule, int AProjectID);
    // Signs in, without a password, a member of staff whom the caller identified by other
    // means (report automation's job user, found by his number): the staff row of the user
    // code in the department and hotel, checked for expiry and the right to start the
    // module, with every effect of a sign-in. The support login's code signs in only when
    // this manager checked its password earlier in this process.
    TLoginError LoginIdentified(TSelectorAreaFunctions AModule, const QString& AUserName, int APK_Department,
                                int AHotelNumber, int AProjectID);
    // The previous sign-in's department becomes 0, so that the next sign-in counts as a
    // first one (ntLogin, the database user switched) rather than a change of user.
    void ForgetPreviousDepartment();
    // Signs out; ADoNotify sends ntLogout. isChangingUser is not used.
    void Logout(bool isChangingUser, bool ADoNotify);

    // --- checks
    // Whether the user code and password (or PIN) may sign in to the module; signs nobody in
    // and never raises.
    TLoginError CanLogin(TSelectorAreaFunctions AModule, const QString& AUserName, const QString& APassword,
                         int APK_Department, int AHotelNumber);
    // The signed-in user's level for the function of the area; alNoAccess when nobody is
    // signed in.
    TAccessLevel HasAccess(TSelectorAreaFunctions AArea, int AFunction);
    // Stores a new password of the signed-in user; false when it is too short or blank.
    bool ChangePassword(TDbState* AState, const QString& ANewPassword);
    static bool ChangePassword(TDbState* AState, int AUserIdNumber, const QString& ANewPassword);
    // The user code of the one user of the department whose password or PIN this is; empty
    // when no single user has it.
    QString GetUserNameFromPassword(TSelectorAreaFunctions AModule, const QString& AUserIDCode, const QString& APassword,
                                    int APK_Department, int AHotelNumber);
    // True for the support login and the service user types; else whether the hotel is one
    // of the signed-in user's.
    bool CanUserLoginAtHotel(int AHotelCustomerNumber);
    // This terminal's cash box where the fiscal-printer rules apply; -1 when none or several.
    int GetCashBox();
    // The cash-box links GetCashBox read last: the user's, else the terminal's (GetCashBox
    // runs first when it has not read any); null when there are none.
    TDataSet* CashBoxCD();
    void UpdateCashDeskId(int ACashDeskId);
    void SetDepartmentIDForLogin(int aDepartmentID);
    void AlignDepartmentId();

    // --- the personnel session log (rows of ordinary staff only)
    bool ChangePersonnelLogInfo(int AOldUserIdNumber, int ANewUserIdNumber, int apid, const QString& AComputerName);
    bool DeletePersonnelLogInfo(int apid, const QString& AComputerName);

    // --- class operations
    // The current identity's user code, department and hotel, and its password only when
    // Complete.
    static void GetCurrentLoginInfo(QString& APassword, QString& AUserName, int& APK_Department, int& AHotelNumber,
                                    bool Complete);
    // The same of the previous sign-in; the current one when none was signed out yet.
    static void GetLastLoginInfo(QString& APassword, QString& AUserName, int& APK_Department, int& AHotelNumber,
                                 bool Complete);
    // "<user> <date> kl. <time>": the user (the automatic runs by their names), the system
    // date and the time.
    QString GetSystemInfoText();
    static TSelectorAreaFunctions ProgramPartToSelectorArea(TProgramPart AModule);
    // The parameters of the command line (see LoginParams).
    static bool ExtractCommandLineParams(const QStringList& AParams, TLoginInfo& LoginInfo);
    static bool NewLoginParameterFormat(const QStringList& AParams);
    // The environment variable that carries a started module's password.
    static constexpr const char* PasswordVariable = "VELKADO_PASSWORD";
    static QString BuildParamList(const QString& AUser, const QString& APassword, int APK_Department, int AHotelNumber,
                                  const QString& ATerminal, int AProjectID);
    // The same switches without the password, one argument each, for a program started
    // here: a user or terminal name with a blank stays one argument.
    static QStringList BuildParamArguments(const QString& AUser, int APK_Department, int AHotelNumber,
                                           const QString& ATerminal, int AProjectID);
    // The terminal's last login (row of table Terminals, else registry.ini) into the
    // identity's empty user code, department and hotel.
    void ReadLastLoginInfo();

    // The manager when it exists; null otherwise, also while it is being made (its sign-out
    // at creation notifies, and a subscriber that asks must not make a second one).
    static TLoginSMX* Instance();

private:
    friend class TStateObserver;

    template <typename T, typename F>
    T Critical(const char* APropertyName, F AReader);
    // Under the lock: offers the sign-in hook when nobody is signed in; whether somebody is.
    bool OfferSignIn();
    [[noreturn]] static void RaiseNotSignedIn(const char* APropertyName);
    void SignOutReset(bool ADoNotify);
    // Under the lock.
    void UpdateAuditContext();
    void SetLoginState(TLoginState AState);
    void RecordLastLogin();
    // The staff list's current row as a located user.
    TLoginError CheckLocated(TSelectorAreaFunctions AModule, bool AUseAccessRules);
    bool LocateStaff(const QString& AUserName, int APK_Department, int AHotelNumber);
    bool LocateSystemStaff(const QString& AUserName, int APK_Department, int AHotelNumber);
    TLoginError SignInLocated(TSelectorAreaFunctions AModule, const QString& APassword, int APK_Department,
                              int AHotelNumber, int AProjectID, bool AMaster, bool AIdentified);
    TLoginError SignInIdentified(TSelectorAreaFunctions AModule, const QString& AUserName, int APK_Department,
                                 int AHotelNumber, int AProjectID);
    TLoginError SignInSystemUser(int AUserIdNumber, TUserType AUserType, int AHotelNumber);
    TLoginError Refused(TLoginError AError);
    // Whether this manager has signed the user code in after a check of its own.
    bool SignedInHere(const QString& AUserName) const;
    TLoginError DirectLoginRule();
    // Whether the staff list's current row's password expired; with AExpiry the moment and
    // days are filled (0 and 999 when it never expires).
    bool IsPasswordExpired(TDateTime* AExpires = nullptr, int* AExpiresIn = nullptr);
    void Notify(TNotificationType AType);
    bool DepartmentFlag(const std::function<bool(TDepartmentFX&)>& ARead);

    mutable std::recursive_mutex FLock;
    TLoginState FLoginState = TLoginState::lsNotLoggedIn;
    std::unique_ptr<TLoginInfoClass> FLoginInfo;
    std::unique_ptr<TPersonnelFX> FPersonnel;
    int FDepartmentIDForLogin = 0;
    TColor FLoggedInProjectColor = 0;
    int FLoggedProjectNumberPK = 0;
    std::unique_ptr<QStringList> FHotelList;
    std::unique_ptr<QStringList> FAppParamList;
    bool FWifiPinpadIsAvailable = false;
    bool FRegLastLoginInfo = true;
    QString FSignOffDepartmentsStr;   // read on first use
    int FSignOffTimeOut = -1;
    std::unique_ptr<TCashboxTerminalXTabFX> FTerminalCashBoxes;
    // The user's own links, kept while he has any.
    std::unique_ptr<TCashBoxPersonelXTabFX> FStaffCashBoxes;
    // The user codes (upper case) this manager signed in after its own check.
    QStringList FSignedInHere;
    // Whether this manager signed the support login in after checking its password.
    bool FSupportChecked = false;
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
