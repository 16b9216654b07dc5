#include "Units/shell/LoginBox.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/CredentialCL.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/LoginDialogKL.h"
#include "Units/shell/MasterPasswdDlg.h"
#include "Units/shell/NoPadFrameSimple.h"
#include "Units/shell/SpeedButtonPanel.h"
#include "Units/shell/UnitPasswordWarning.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString UserIDCodeField = QStringLiteral("UserIDCode");

QString Text(const TResString& AString)
{
    return TResourceStrings::Load(AString);
}

// A sorted drop-down list (the items are added in order of their text).
QComboBox* MakeList(QWidget* AParent, const QString& AName, int ARows)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(AName);
    box->setMaxVisibleItems(ARows);
    box->setInsertPolicy(QComboBox::InsertAlphabetically);
    return box;
}

void AddSorted(QComboBox* ABox, const QString& AText, const QVariant& AKey)
{
    int at = 0;
    while (at < ABox->count() && ABox->itemText(at).compare(AText, Qt::CaseInsensitive) <= 0)
        ++at;
    ABox->insertItem(at, AText, AKey);
}

// A panel of labelled rows.
QWidget* MakePanel(QWidget* AParent, const QString& AName, QFormLayout*& ARows)
{
    auto* panel = new QWidget(AParent);
    panel->setObjectName(AName);
    ARows = new QFormLayout(panel);
    ARows->setContentsMargins(8, 4, 8, 4);
    ARows->setVerticalSpacing(TLoginFrame::RowSpacing);
    ARows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return panel;
}

}   // namespace

TLoginFrame::TLoginFrame(QWidget* AParent) : QFrame(AParent)
{
    setObjectName(QStringLiteral("LoginFrame"));
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);

    QFormLayout* rows = nullptr;
    FPanelGroups = MakePanel(this, QStringLiteral("PanelGroups"), rows);
    FHotel = MakeList(FPanelGroups, QStringLiteral("cbHotel"), 10);
    FHotelLabel = new QLabel(Text(LoginDialogKL::HotelLabel), FPanelGroups);
    FHotelLabel->setObjectName(QStringLiteral("lbHotel"));
    FHotelLabel->setBuddy(FHotel);
    rows->addRow(FHotelLabel, FHotel);
    FDepartment = MakeList(FPanelGroups, QStringLiteral("cbDepartment"), 10);
    auto* departmentLabel = new QLabel(Text(LoginDialogKL::DepartmentLabel), FPanelGroups);
    departmentLabel->setObjectName(QStringLiteral("lbDepartment"));
    departmentLabel->setBuddy(FDepartment);
    rows->addRow(departmentLabel, FDepartment);

    FPanelPerson = MakePanel(this, QStringLiteral("PanelPerson"), rows);
    FUserNameBox = MakeList(FPanelPerson, QStringLiteral("cbUserName"), 16);
    auto* userLabel = new QLabel(Text(LoginDialogKL::UserLabel), FPanelPerson);
    userLabel->setObjectName(QStringLiteral("lbUser"));
    userLabel->setBuddy(FUserNameBox);
    rows->addRow(userLabel, FUserNameBox);
    FPassword = new QLineEdit(FPanelPerson);
    FPassword->setObjectName(QStringLiteral("edPassword"));
    FPassword->setEchoMode(QLineEdit::Password);
    auto* passwordLabel = new QLabel(Text(LoginDialogKL::PasswordLabel), FPanelPerson);
    passwordLabel->setObjectName(QStringLiteral("lbPassword"));
    passwordLabel->setBuddy(FPassword);
    rows->addRow(passwordLabel, FPassword);

    FPanelProject = MakePanel(this, QStringLiteral("PanelProject"), rows);
    FProjects = MakeProjectList(FPanelProject);
    FProjects->setObjectName(QStringLiteral("cbProjects"));
    auto* projectLabel = new QLabel(Text(LoginDialogKL::ProjectLabel), FPanelProject);
    projectLabel->setObjectName(QStringLiteral("lbProject"));
    projectLabel->setBuddy(FProjects);
    rows->addRow(projectLabel, FProjects);
    FPanelProject->setVisible(false);

    FPanelUserList = new QWidget(this);
    FPanelUserList->setObjectName(QStringLiteral("PanelUserList"));
    auto* userList = new QVBoxLayout(FPanelUserList);
    userList->setContentsMargins(8, 2, 8, 2);
    FUserListButton = new QToolButton(FPanelUserList);
    FUserListButton->setObjectName(QStringLiteral("sbUserList"));
    FUserListButton->setText(Text(LoginDialogKL::QuickUserSwitch));
    FUserListButton->setCheckable(true);
    FUserListButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    userList->addWidget(FUserListButton);
    userList->addStretch();
    FPanelUserList->setVisible(false);

    FKeypad = new TFrameNoPadDyn(this);
    FKeypad->setObjectName(QStringLiteral("FrameNoPadSimple"));
    FKeypad->setVisible(false);
    FKeypad->setMinimumHeight(TFrameNoPadDyn::DefaultHeight);
    FKeypad->OnKeyDown = [this](QObject*, int AKey, Qt::KeyboardModifiers) { KeypadKeyDown(AKey); };

    FLayout->addWidget(FPanelGroups);
    FLayout->addWidget(FPanelPerson);
    FLayout->addWidget(FPanelProject);
    FLayout->addWidget(FPanelUserList, 1);
    FLayout->addWidget(FKeypad);
    DoubleSize(false);

    ComboEvents(FHotel, &TLoginFrame::HotelCloseUp);
    ComboEvents(FDepartment, &TLoginFrame::RefreshDepartment);
    connect(FUserNameBox, &QComboBox::activated, this, [this] { cbUserNameSelect(true); });
    FUserNameBox->installEventFilter(this);
    connect(FPassword, &QLineEdit::textChanged, this, &TLoginFrame::edPasswordChange);
    connect(FUserListButton, &QToolButton::toggled, this, &TLoginFrame::sbUserListClick);
    setTabOrder(FHotel, FDepartment);
    setTabOrder(FDepartment, FUserNameBox);
    setTabOrder(FUserNameBox, FPassword);
    setTabOrder(FPassword, FProjects);
}

TLoginFrame::~TLoginFrame() = default;

// Entering a list clears the change flag, a choice sets it, and leaving the list after a
// change runs its close-up as a choice would.
void TLoginFrame::ComboEvents(QComboBox* ABox, void (TLoginFrame::*ACloseUp)())
{
    ABox->installEventFilter(this);
    connect(ABox, &QComboBox::activated, this, [this, ACloseUp] {
        FComboModified = false;
        (this->*ACloseUp)();
    });
    connect(ABox, &QComboBox::currentIndexChanged, this, [this] { FComboModified = true; });
}

bool TLoginFrame::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FUserNameBox && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FPassword->setFocus();
            return true;
        }
    }
    if (AWatched == FHotel || AWatched == FDepartment) {
        if (AEvent->type() == QEvent::FocusIn) {
            FComboModified = false;
        } else if (AEvent->type() == QEvent::FocusOut && FComboModified) {
            FComboModified = false;
            if (AWatched == FHotel)
                HotelCloseUp();
            else
                RefreshDepartment();
        }
    }
    return QFrame::eventFilter(AWatched, AEvent);
}

// ---------------------------------------------------------------------------------------
// Properties

int TLoginFrame::ItemKey(const QComboBox* ABox) const
{
    return ABox->currentIndex() < 0 ? 0 : ABox->currentData().toInt();
}

int TLoginFrame::SelectedDepartment() const
{
    return ItemKey(FDepartment);
}

QString TLoginFrame::Password() const
{
    return FPassword->text();
}

void TLoginFrame::SetPassword(const QString& Value)
{
    if (FPassword->text() != Value)
        FPassword->setText(Value);
    if (FKeypad->Buffer() != Value)
        FKeypad->SetBuffer(Value);
}

bool TLoginFrame::ReadDepartmentFlag(int APK_Department, const std::function<bool(TDepartmentFX&, bool)>& ARead) const
{
    if (APK_Department <= 0)
        return false;
    TDepartmentFX* departments = TDepartmentFX::Shared();
    return departments->FindPKDepartmentNumber(APK_Department) && ARead(*departments, GetLoginSMX().TerminalIsTablet());
}

bool TLoginFrame::DepartmentLoginByPin() const
{
    return ReadDepartmentFlag(FPK_Department, [](TDepartmentFX& d, bool) { return d.LoginByPin(); });
}

bool TLoginFrame::DepartmentQuickLogin() const
{
    return ReadDepartmentFlag(FPK_Department, [](TDepartmentFX& d, bool t) { return d.QuickLogin(t); });
}

bool TLoginFrame::DepartmentQuickUserChange() const
{
    return ReadDepartmentFlag(FPK_Department, [](TDepartmentFX& d, bool t) { return d.QuickUserChange(t); });
}

bool TLoginFrame::DepartmentQuickUserChangeSelector() const
{
    return ReadDepartmentFlag(FPK_Department, [](TDepartmentFX& d, bool t) { return d.QuickUserChangeSelector(t); });
}

// ---------------------------------------------------------------------------------------
// Filling the lists

void TLoginFrame::Init()
{
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn() && !FSignedInSeen) {
        FSignedInSeen = true;
        FHotel->clear();
    }
    if (FHotel->count() > 0)
        return;
    QString password;
    TLoginSMX::GetLastLoginInfo(password, FLastUserName, FLastDepartment, FLastHotelNumber, false);
    if (ReadDepartmentFlag(FLastDepartment, [](TDepartmentFX& d, bool) { return d.LoginByPin(); }))
        TLoginSMX::GetLastLoginInfo(FLastPassword, FLastUserName, FLastDepartment, FLastHotelNumber, true);
    FillHotels();
    SetupProjects();
}

void TLoginFrame::FillHotels()
{
    const QSignalBlocker blocker(FHotel);
    FHotel->clear();
    TCustomerFX* hotels = TCustomerFX::SharedHotels();
    TBasicClient* client = hotels->Client();
    for (client->First(); !client->Eof(); client->Next())
        AddSorted(FHotel, hotels->Properties->LASTNAME(), hotels->Properties->HotelNumber());
    const bool several = FHotel->count() > 1;
    FHotel->setEnabled(several);
    FHotelLabel->setEnabled(several);
    if (several)
        FHotel->setCurrentIndex(FHotel->findData(FLastHotelNumber));
    if (FHotel->currentIndex() < 0 && FHotel->count() > 0)
        FHotel->setCurrentIndex(0);
    HotelCloseUp();
}

void TLoginFrame::HotelCloseUp()
{
    FHotelNumber = FHotel->currentIndex() < 0 ? -1 : ItemKey(FHotel);
    FillDepartments();
}

void TLoginFrame::FillDepartments()
{
    if (FHotel->currentIndex() < 0) {
        FPK_Department = -1;
        FUserNameBox->clear();
        return;
    }
    const int remembered = FDepartment->currentIndex() >= 0 ? ItemKey(FDepartment) : FLastDepartment;
    {
        const QSignalBlocker blocker(FDepartment);
        FDepartment->clear();
        TDepartmentFX departments;
        departments.Select4Selector(QString::number(FHotelNumber), true);
        departments.Client()->Open();
        if (departments.Client()->IsEmpty()) {
            departments.Client()->Close();
            departments.SelectWithHotels(QString::number(FHotelNumber), true);
            departments.Client()->Open();
        }
        TBasicClient* client = departments.Client();
        for (client->First(); !client->Eof(); client->Next())
            AddSorted(FDepartment, departments.Properties->Name(), departments.Properties->PK_Department());
        FDepartment->setCurrentIndex(FDepartment->findData(remembered));
        if (FDepartment->currentIndex() < 0 && FDepartment->count() > 0)
            FDepartment->setCurrentIndex(0);
    }
    RefreshDepartment();
}

void TLoginFrame::RefreshDepartment()
{
    if (BeforeRefreshDepartment)
        BeforeRefreshDepartment();
    if (FDepartment->currentIndex() >= 0) {
        FPK_Department = ItemKey(FDepartment);
        GetLoginSMX().SetDepartmentIDForLogin(FPK_Department);
        FLastDepartment = FPK_Department;
        // A department that signs in by PIN code shows the keypad.
        UpdatePinpadVisibility(DepartmentLoginByPin());
    }
    FillUsers();
    if (AfterRefreshDepartment)
        AfterRefreshDepartment();
}

void TLoginFrame::FillUsers()
{
    if (FDepartment->currentIndex() < 0) {
        FUserIdNumber = -1;
        FUserNameBox->clear();
        return;
    }
    QString choose = FLastValidUser;
    if (choose.isEmpty())
        choose = FUserNameBox->currentText();
    if (choose.isEmpty())
        choose = FLastUserName;
    if (!FPersonnelFX || FPersonnelDepartment != FPK_Department) {
        FPersonnelFX = std::make_unique<TPersonnelFX>();
        FPersonnelFX->SelectPersonelByDepartment(FPK_Department);
        FPersonnelFX->SelectOnlyActive(false);
        FPersonnelFX->ExcludeAutoDayNight();
        FPersonnelFX->Client()->Open();
        FPersonnelDepartment = FPK_Department;
    }
    const QSignalBlocker blocker(FUserNameBox);
    FUserNameBox->clear();
    TBasicClient* client = FPersonnelFX->Client();
    for (client->First(); !client->Eof(); client->Next())
        AddSorted(FUserNameBox, FPersonnelFX->Properties->UserIDCode(), FPersonnelFX->Properties->UserIDNumber());
    // The support login is offered only where one is configured.
    const QString support = TCredentialCL::SupportUserCode();
    if (TCredentialCL::SupportLoginConfigured() && FUserNameBox->findText(support, Qt::MatchFixedString) < 0)
        AddSorted(FUserNameBox, support, QVariant());
    FUserNameBox->setCurrentIndex(FUserNameBox->findText(choose, Qt::MatchFixedString));
    if (FUserNameBox->currentIndex() < 0 && FUserNameBox->count() > 0)
        FUserNameBox->setCurrentIndex(0);
    cbUserNameSelect(false);
}

// ---------------------------------------------------------------------------------------
// Choosing a user

void TLoginFrame::cbUserNameSelect(bool AFromChoice)
{
    if (AFromChoice)
        FLastValidUser.clear();
    const int key = ItemKey(FUserNameBox);
    const QString code = FUserNameBox->currentText();
    const bool support = !code.isEmpty() && TCredentialCL::IsSupportUserCode(code);
    if (key > 0 || support) {
        FUserName = code;
        FUserIdNumber = support ? -1 : key;
        FExpiresIn = NeverExpires;
        const bool found = !support && FPersonnelFX &&
                           FPersonnelFX->Client()->Locate(UserIDCodeField, Variant(code),
                                                          TLocateOptions{TLocateOption::loCaseInsensitive});
        const int setting = THotelSetupTX::SettingInt(TSetting::hsDefaultPasswordExpireAfter, 0);
        if (found && setting > 0) {
            TPersonnelFX& row = *FPersonnelFX;
            const int own = row.IsNull(QStringLiteral("PasswordExpireAfter")) ? 0
                                                                               : row.Properties->PasswordExpireAfter();
            const int days = own != 0 ? own : setting;
            if (days == -1) {
                FExpiresIn = NeverExpires;
            } else {
                const double expires = row.Properties->DateOfPassword().Value() + days;
                FExpiresIn = int(std::trunc(expires) - std::floor(THotelSetupTX::SystemDateGet().Value()));
            }
        }
    }
    // A typed password that is not the new user's goes.
    if (!FPassword->text().isEmpty() && !FUserName.isEmpty()) {
        const TLoginError check = GetLoginSMX().CanLogin(TLoginSMX::ProgramPartToSelectorArea(TProgramPart::ppReports),
                                                         FUserName, FPassword->text(), FPK_Department, FHotelNumber);
        if (check == TLoginError::erInvalidLogin || check == TLoginError::erUnspecifiedError)
            SetPassword(QString());
    }
}

bool TLoginFrame::ChooseUser(const QString& AUserCode)
{
    const int index = FUserNameBox->findText(AUserCode, Qt::MatchFixedString);
    if (index < 0)
        return false;
    FUserNameBox->setCurrentIndex(index);
    cbUserNameSelect(true);
    return true;
}

// ---------------------------------------------------------------------------------------
// Typing the password

void TLoginFrame::edPasswordChange()
{
    if (FKeypad->Buffer() != FPassword->text())
        FKeypad->SetBuffer(FPassword->text());
    const TSelectorAreaFunctions reports = TLoginSMX::ProgramPartToSelectorArea(TProgramPart::ppReports);
    QString msg = CanLogin(reports, true);
    const QString typed = FPassword->text();
    const bool pin = DepartmentLoginByPin();
    if (!msg.isEmpty() && !typed.isEmpty() &&
        ((DepartmentQuickUserChange() && !pin) || (pin && typed.size() >= MinimumPinLength))) {
        // The password names its user: choose him and check again.
        const QString user = GetLoginSMX().GetUserNameFromPassword(reports, QString(), typed, FPK_Department, FHotelNumber);
        if (!user.isEmpty() && user.compare(FUserName, Qt::CaseInsensitive) != 0 && ChooseUser(user))
            msg = CanLogin(reports, true);
        else if (user.isEmpty())
            msg = Text(LoginDialogKL::InvalidLogin);
    }
    if (msg.isEmpty() && pin && FKeypad->isVisible() && FInDoLogin == 0 && !FSignedInByCheck)
        DoLogin();
}

// ---------------------------------------------------------------------------------------
// The check

QString TLoginFrame::CanLogin(TSelectorAreaFunctions AModule, bool ExpireCheck)
{
    QString msg = Text(LoginDialogKL::InvalidLogin);
    const QString typed = FPassword->text();
    if (FUserName.isEmpty() || typed.isEmpty())
        return msg;
    if (DepartmentLoginByPin() && typed.size() < MinimumPinLength)
        return msg;
    const TLoginError check = GetLoginSMX().CanLogin(AModule, FUserName, typed, FPK_Department, FHotelNumber);
    switch (check) {
    case TLoginError::erPasswordExpired:
        if (ExpireCheck) {
            if (TDialog::MessageDLGCenter(this, Text(LoginDialogKL::PasswordExpiredAsk), TMsgDlgType::mtConfirmation,
                                          TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrYes)
                PasswordChange();
            else
                msg = ErrorText(check);
        }
        break;
    case TLoginError::erMasterPasswordRequired:
        if (MasterPassword(AModule))
            msg.clear();
        break;
    default:
        msg = ErrorText(check);
        break;
    }
    if (ExpireCheck && msg.isEmpty() && !FSignedInByCheck && FExpiresIn <= ExpiryWarningDays) {
        const QString question = Format(Text(LoginDialogKL::PasswordWillExpire), TVarRecs{FExpiresIn});
        if (TDialog::MessageDLGCenter(this, question, TMsgDlgType::mtConfirmation,
                                      TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == mrYes)
            PasswordChange();
    }
    return msg;
}

QString TLoginFrame::ErrorText(TLoginError AError)
{
    switch (AError) {
    case TLoginError::erNone:
        return QString();
    case TLoginError::erNoAccess:
        return Text(LoginDialogKL::NoAccess);
    case TLoginError::erPasswordExpired:
        return Text(LoginDialogKL::PasswordExpired) + QLatin1Char('\r') + Text(LoginDialogKL::ContactAdministrator);
    case TLoginError::erUnspecifiedError:
        return Text(LoginDialogKL::UnknownError);
    case TLoginError::erInvalidLogin:
    case TLoginError::erMasterPasswordRequired:
        break;
    }
    return Text(LoginDialogKL::InvalidLogin);
}

// The support password, checked by the dialog against the configured hash, signs the
// chosen user in (the support login for its own code). A wrong one acts as Cancel.
bool TLoginFrame::MasterPassword(TSelectorAreaFunctions AModule)
{
    TMasterPasswdDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString master = dialog.edPassword()->text();
    dialog.edPassword()->clear();
    FSignedInByCheck = GetLoginSMX().MasterPasswordLogin(AModule, FUserName, master, FPK_Department, FHotelNumber,
                                                         SelectedProjectNumberPK()) == TLoginError::erNone;
    return FSignedInByCheck;
}

void TLoginFrame::PasswordChange()
{
    TFromPasswordWarning dialog(this);
    dialog.SetUserIdNumber(FUserIdNumber);
    dialog.SetCurrentPassword(FPassword->text());
    const bool stored = dialog.exec() == QDialog::Accepted;
    const QString password = dialog.NewPassword();
    // The stored row changed: the users are read again.
    FPersonnelFX.reset();
    FPersonnelDepartment = -1;
    FillUsers();
    cbUserNameSelect(true);
    if (stored)
        SetPassword(password);
}

// ---------------------------------------------------------------------------------------
// Signing in

bool TLoginFrame::DoLogin()
{
    ++FInDoLogin;
    struct TLeave {
        int& Count;
        ~TLeave() { --Count; }
    } leave{FInDoLogin};
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn() && FPassword->text().isEmpty() &&
        FUserName.compare(login.UserName(), Qt::CaseInsensitive) == 0) {
        // The signed-in user's kept password; none after a sign-in without one.
        QString password;
        QString user;
        int department = 0;
        int hotel = 0;
        TLoginSMX::GetCurrentLoginInfo(password, user, department, hotel, true);
        SetPassword(password);
    }
    const TSelectorAreaFunctions reports = TLoginSMX::ProgramPartToSelectorArea(TProgramPart::ppReports);
    bool signedIn = false;
    QString msg;
    FSignedInByCheck = false;
    if (!FQuickSwitchUser.isEmpty() && FPassword->text().isEmpty() &&
        FQuickSwitchUser.compare(FUserName, Qt::CaseInsensitive) == 0) {
        login.SetLoggedInProjectColor(SelectedProjectColor());
        login.SetLoggedInProjectNumberPK(SelectedProjectNumberPK());
        signedIn = login.QuickSwitchLogin(reports, FUserName, FPK_Department, FHotelNumber,
                                          login.LoggedInProjectNumberPK()) == TLoginError::erNone;
        if (!signedIn)
            msg = Text(LoginDialogKL::InvalidLogin);
    } else {
        msg = CanLogin(reports, true);
        login.SetLoggedInProjectColor(SelectedProjectColor());
        login.SetLoggedInProjectNumberPK(SelectedProjectNumberPK());
        if (FSignedInByCheck) {
            signedIn = true;
        } else if (msg.isEmpty()) {
            const TLoginError result = login.Login(reports, FUserName, FPassword->text(), FPK_Department, FHotelNumber,
                                                   login.LoggedInProjectNumberPK(), false);
            signedIn = result == TLoginError::erNone && login.SignedIn();
            if (!signedIn)
                msg = CanLogin(reports, false);
            if (signedIn && DepartmentLoginByPin())
                FLastPassword = login.Password();
        }
    }
    FSignedInByCheck = false;
    if (!msg.isEmpty()) {
        ShowRefusal(msg);
        return false;
    }
    FLastValidUser = FUserName;
    return signedIn;
}

void TLoginFrame::ShowRefusal(const QString& AMessage)
{
    TDialog::MessageDLGCenter(this, AMessage, TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    FPassword->clear();
    FKeypad->SetBuffer(QString());
    FPassword->setFocus();
}

// ---------------------------------------------------------------------------------------
// Quick user switch

void TLoginFrame::sbUserListClick()
{
    QuickUserChangeDepartment(FUserListButton->isChecked());
}

void TLoginFrame::QuickUserChangeDepartment(bool Value)
{
    FPanelPerson->setVisible(!Value);
    // The buttons take the keypad's place; without them a PIN department types again.
    FKeypad->setVisible(!Value && DepartmentLoginByPin());
    if (Value) {
        if (!FSpeedBtnPanel) {
            FSpeedBtnPanel = new TSpeedButtonPanel(FPanelUserList);
            FSpeedBtnPanel->setObjectName(QStringLiteral("SpeedBtnPanel"));
            FSpeedBtnPanel->SetOneRow(true);
            FSpeedBtnPanel->SetUseActiveButton(true);
            FSpeedBtnPanel->ClickProc = [this](TColorSpeedButton* AButton) { ButtonListClick(AButton); };
            FPanelUserList->layout()->addWidget(FSpeedBtnPanel);
            static_cast<QVBoxLayout*>(FPanelUserList->layout())->setStretchFactor(FSpeedBtnPanel, 1);
            FSpeedBtnPanel->Initialize(0, 0, FPanelUserList->width(), qMax(FPanelUserList->height(), 200));
            FSpeedBtnPanel->SetButtonHeight(QuickButtonHeight);
        }
        FillButtonColumn();
        FSpeedBtnPanel->show();
    } else if (FSpeedBtnPanel) {
        FSpeedBtnPanel->hide();
    }
    UpdateHeight();
}

void TLoginFrame::FillButtonColumn()
{
    FSpeedBtnPanel->ClearButtons();
    const bool users = DepartmentQuickUserChangeSelector();
    QComboBox* source = users ? FUserNameBox : FDepartment;
    for (int i = 0; i < source->count(); ++i) {
        const int key = source->itemData(i).toInt();
        if (key <= 0)
            continue;   // the support login signs in with its password
        TColorSpeedButton* button = FSpeedBtnPanel->AddButton(source->itemText(i), key, source->itemText(i), clNone);
        button->setProperty("IsUser", users);
        if (users && key == FUserIdNumber)
            button->setChecked(true);
    }
}

void TLoginFrame::ButtonListClick(TColorSpeedButton* AButton)
{
    const int key = AButton->property("Tag").toInt();
    if (AButton->property("IsUser").toBool()) {
        const int index = FUserNameBox->findData(key);
        if (index >= 0) {
            FUserNameBox->setCurrentIndex(index);
            cbUserNameSelect(true);
            SetPassword(QString());
            // OK signs this user in without a password where the department allows it.
            FQuickSwitchUser = FUserName;
        }
    } else {
        const int index = FDepartment->findData(key);
        if (index >= 0) {
            FDepartment->setCurrentIndex(index);
            RefreshDepartment();
            FillButtonColumn();
        }
    }
    if (OnButtonListClick)
        OnButtonListClick(AButton);
}

// ---------------------------------------------------------------------------------------
// Layout

void TLoginFrame::Reload()
{
    Init();
    SetPassword(QString());
    sbUserListClick();
}

// A choice the lists no longer hold (no previous sign-in) leaves the list as it is.
void TLoginFrame::RestorePrevLogin()
{
    const auto restore = [](QComboBox* ABox, int AIndex) {
        if (AIndex >= 0)
            ABox->setCurrentIndex(AIndex);
    };
    restore(FHotel, FHotel->findData(FLastHotelNumber));
    HotelCloseUp();
    restore(FDepartment, FDepartment->findData(FLastDepartment));
    RefreshDepartment();
    restore(FUserNameBox, FUserNameBox->findText(FLastUserName, Qt::MatchFixedString));
    cbUserNameSelect(false);
    const QSignalBlocker blocker(FPassword);
    SetPassword(FLastPassword);
}

void TLoginFrame::ClearLastLogin()
{
    FLastPassword.clear();
}

void TLoginFrame::UpdatePinpadVisibility(bool Value)
{
    const bool quickChange = DepartmentQuickUserChange();
    FUserNameBox->setEnabled(!Value && !(quickChange && !DepartmentQuickLogin()));
    // The switch is offered where the department changes users quickly.
    FPanelUserList->setVisible(quickChange);
    if (!quickChange && FUserListButton->isChecked())
        FUserListButton->setChecked(false);
    if (FPanelUserList->isHidden() && FPanelPerson->isHidden())
        FPanelPerson->setVisible(true);
    FKeypad->setVisible(Value && !FUserListButton->isChecked());
    UpdateHeight();
}

void TLoginFrame::UpdateHeight()
{
    int height = FKeypad->isHidden() ? 0 : FKeypad->height();
    for (QWidget* panel : {FPanelGroups, FPanelPerson, FPanelProject, FPanelUserList})
        if (!panel->isHidden())
            height += panel->minimumHeight();
    setMinimumHeight(height);
    resize(width(), qMax(height, this->height()));
}

void TLoginFrame::DoubleSize(bool Value)
{
    const int panel = Value ? PanelHeightDouble : PanelHeight;
    FPanelGroups->setMinimumHeight(panel);
    FPanelPerson->setMinimumHeight(panel);
    FPanelProject->setMinimumHeight(Value ? ProjectHeightDouble : ProjectHeight);
    FPanelUserList->setMinimumHeight(ToggleHeight);
    for (QWidget* holder : {FPanelGroups, FPanelPerson, FPanelProject})
        static_cast<QFormLayout*>(holder->layout())->setVerticalSpacing(Value ? RowSpacingDouble : RowSpacing);
    QFont keys = FKeypad->font();
    keys.setPointSize(qMax(keys.pointSize(), KeypadFontMinimum));
    FKeypad->setFont(keys);
    UpdateHeight();
}

void TLoginFrame::KeypadKeyDown(int)
{
    // The keypad's buffer is the password: each key types into the field.
    SetPassword(FKeypad->Buffer());
    FPassword->setFocus();
}
