#pragma once
// TLoginFrame: the content of the login dialog: hotel, department and user lists, the
// password field, the project list, the quick-user-switch column and the on-screen keypad. It
// fills the lists from the hotels, the departments that ordinary users sign in to and the
// department's active staff, and signs the chosen user in through the login manager.
//
// The frame keeps no password hash or PIN hash: every password test is the manager's
// check for the reports module. A user chosen on a quick-switch button, a login card or the
// support password signs in through the manager's sign-ins of an identified user.
#include "Platform/gui/Graphics.h"
#include "Units/foundation/SystemCL.h"
#include "Units/login/PersonelTL.h"

#include <QFrame>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class TColorSpeedButton;
class TFrameNoPadDyn;
class TPersonnelFX;
class TSpeedButtonPanel;

class TLoginFrame : public QFrame {
    Q_OBJECT
public:
    explicit TLoginFrame(QWidget* AParent = nullptr);
    ~TLoginFrame() override;

    int HotelNumber() const { return FHotelNumber; }
    int PK_Department() const { return FPK_Department; }
    QString UserName() const { return FUserName; }
    int UserIdNumber() const { return FUserIdNumber; }
    int ExpiresIn() const { return FExpiresIn; }
    int SelectedDepartment() const;
    QString Password() const;
    void SetPassword(const QString& Value);
    int SelectedProjectNumberPK() const;
    TColor SelectedProjectColor() const;
    int LanguageIdCurrent() const { return FLanguageIdCurrent; }
    void SetLanguageIdCurrent(int Value) { FLanguageIdCurrent = Value; }

    // A quick-switch button was clicked (after the frame chose its user or department).
    std::function<void(TColorSpeedButton* AButton)> OnButtonListClick;
    std::function<void()> AfterRefreshDepartment;
    std::function<void()> BeforeRefreshDepartment;

    void Init();
    void Reload();
    // Signs the chosen user in; true when this call signed somebody in. A refusal is shown
    // and the password field emptied and focused.
    bool DoLogin();
    // Whether the chosen user may sign in with the typed password: empty, or the refusal's
    // text. ExpireCheck asks about an expired or soon expiring password.
    QString CanLogin(TSelectorAreaFunctions AModule, bool ExpireCheck);
    void RefreshDepartment();
    // Chooses the previous sign-in's hotel, department and user again.
    void RestorePrevLogin();
    // The previous sign-in's user; empty when nobody signed in before.
    QString LastUserName() const { return FLastUserName; }
    void ClearLastLogin();
    void DoubleSize(bool Value);
    void QuickUserChangeDepartment(bool Value);
    void UpdatePinpadVisibility(bool Value);
    // The card reader's read: signs the holder of a login card in (see the login dialog).
    void CardRead(const QString& ACardString);

    // The chosen department's sign-in flags on this terminal.
    bool DepartmentLoginByPin() const;
    bool DepartmentQuickLogin() const;
    bool DepartmentQuickUserChange() const;
    bool DepartmentQuickUserChangeSelector() const;

    QComboBox* cbHotel() const { return FHotel; }
    QComboBox* cbDepartment() const { return FDepartment; }
    QComboBox* cbUserName() const { return FUserNameBox; }
    QComboBox* cbProjects() const { return FProjects; }
    QLineEdit* edPassword() const { return FPassword; }
    QToolButton* sbUserList() const { return FUserListButton; }
    TFrameNoPadDyn* FrameNoPadSimple() const { return FKeypad; }
    TSpeedButtonPanel* SpeedBtnPanel() const { return FSpeedBtnPanel; }
    QWidget* PanelGroups() const { return FPanelGroups; }
    QWidget* PanelPerson() const { return FPanelPerson; }
    QWidget* PanelProject() const { return FPanelProject; }
    QWidget* PanelUserList() const { return FPanelUserList; }

    // The heights of the panels in the normal and the double size.
    static constexpr int PanelHeight = 61;
    static constexpr int PanelHeightDouble = 90;
    static constexpr int ProjectHeight = 30;
    static constexpr int ProjectHeightDouble = 45;
    static constexpr int ToggleHeight = 34;
    static constexpr int RowSpacing = 8;
    static constexpr int RowSpacingDouble = 14;
    static constexpr int KeypadFontMinimum = 14;
    static constexpr int QuickButtonHeight = 60;
    // The PIN of a PIN department has at least this many characters.
    static constexpr int MinimumPinLength = 3;
    // The password expires within this many days: the user is asked to change it.
    static constexpr int ExpiryWarningDays = 5;
    static constexpr int NeverExpires = 999;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // The project list: its items drawn in their projects' colours.
    static QComboBox* MakeProjectList(QWidget* AParent);
    void SetupProjects();
    void FillHotels();
    void HotelCloseUp();
    void FillDepartments();
    void FillUsers();
    void cbUserNameSelect(bool AFromChoice);
    void edPasswordChange();
    void PasswordChange();
    bool MasterPassword(TSelectorAreaFunctions AModule);
    void sbUserListClick();
    void FillButtonColumn();
    void ButtonListClick(TColorSpeedButton* AButton);
    void KeypadKeyDown(int AKey);
    void ShowRefusal(const QString& AMessage);
    // The refusal's text of a check's result; empty for erNone.
    static QString ErrorText(TLoginError AError);
    bool ChooseUser(const QString& AUserCode);
    int ItemKey(const QComboBox* ABox) const;
    bool ReadDepartmentFlag(int APK_Department, const std::function<bool(class TDepartmentFX&, bool)>& ARead) const;
    void UpdateHeight();
    void ComboEvents(QComboBox* ABox, void (TLoginFrame::*ACloseUp)());

    std::unique_ptr<TPersonnelFX> FPersonnelFX;   // the chosen department's users
    int FPersonnelDepartment = -1;                // the department FPersonnelFX was opened for
    int FLastHotelNumber = -1;
    int FLastDepartment = -1;
    QString FLastUserName;
    QString FLastPassword;   // the previous sign-in's PIN, which the manager kept
    int FHotelNumber = -1;
    int FPK_Department = -1;
    QString FUserName;
    int FUserIdNumber = -1;
    int FExpiresIn = NeverExpires;
    QString FLastValidUser;
    int FSelectedProjectNumber = -1;
    TColor FSelectedProjectColor = -1;
    bool FComboModified = false;
    int FLanguageIdCurrent = 0;
    bool FSignedInSeen = false;       // the hotel list was emptied once for the signed-in user
    QString FQuickSwitchUser;         // the user of the last quick-switch button
    bool FSignedInByCheck = false;    // the check signed the user in (support password)
    int FInDoLogin = 0;

    QVBoxLayout* FLayout = nullptr;
    QWidget* FPanelGroups = nullptr;
    QWidget* FPanelPerson = nullptr;
    QWidget* FPanelProject = nullptr;
    QWidget* FPanelUserList = nullptr;
    QLabel* FHotelLabel = nullptr;
    QComboBox* FHotel = nullptr;
    QComboBox* FDepartment = nullptr;
    QComboBox* FUserNameBox = nullptr;
    QLineEdit* FPassword = nullptr;
    QComboBox* FProjects = nullptr;
    QToolButton* FUserListButton = nullptr;
    TSpeedButtonPanel* FSpeedBtnPanel = nullptr;
    TFrameNoPadDyn* FKeypad = nullptr;
};
