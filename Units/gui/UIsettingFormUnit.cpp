#include "Units/gui/UIsettingFormUnit.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/PropSaveMain.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/gui/CaptionButton.h"
#include "Units/gui/GuiKL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/login/UISettingUsers.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCloseEvent>
#include <QMenu>

namespace {

// The gap a caption button keeps before itself when it starts a group.
constexpr int CaptionButtonGap = 8;
const QString SaveStateName = QStringLiteral("TUIsettingForm.SaveUISetting");

}   // namespace

TUIsettingForm::TUIsettingForm(QWidget* AOwner, const QString& AReportName)
    : TFormVelkado(AOwner),
      FReportName(AReportName),
      FPopupMenuReportAutomation(new QMenu(this)),
      FLoad1(FPopupMenuReportAutomation->addMenu(TResourceStrings::Load(GuiKL::MenuLoad))),
      FSave1(FPopupMenuReportAutomation->addMenu(TResourceStrings::Load(GuiKL::MenuSave)))
{
    FPopupMenuReportAutomation->setObjectName(QStringLiteral("PopupMenuReportAutomation"));
    FLoad1->setObjectName(QStringLiteral("Load1"));
    FSave1->setObjectName(QStringLiteral("Save1"));
}

TUIsettingForm::~TUIsettingForm()
{
    if (FPropSaveMain)
        FPropSaveMain->SetFile(nullptr);
}

TCaptionButton* TUIsettingForm::CaptionButtonLoad() const
{
    return FCaptionButtonLoad.data();
}

TCaptionButton* TUIsettingForm::CaptionButtonSave() const
{
    return FCaptionButtonSave.data();
}

TCaptionButton* TUIsettingForm::CaptionButtonDefault() const
{
    return FCaptionButtonDefault.data();
}

TCaptionButton* TUIsettingForm::CaptionButtonReportAutomation() const
{
    return FCaptionButtonReportAutomation.data();
}

TPropSaveMain* TUIsettingForm::PropSaveMain() const
{
    return FPropSaveMain.data();
}

void TUIsettingForm::IncludeControl(QWidget*, bool& AInclude)
{
    AInclude = true;
}

int TUIsettingForm::SignedInUser() const
{
    TLoginSMX& login = GetLoginSMX();
    return login.SignedIn() ? login.UserIDNumber() : -1;
}

void TUIsettingForm::AfterConstruction()
{
    TFormVelkado::AfterConstruction();
    TLoginSMX& login = GetLoginSMX();
    FDefaultUserIdNumber =
        login.SignedIn() ? UISettingUsers::DefaultUISettingUserId(login.UserIDNumber(), login.HotelNumber()) : -1;
    Creating();
    SetupUISetting();
}

void TUIsettingForm::SetupUISetting()
{
    const int user = SignedInUser();
    FAllowUISetting = user >= 0 && UISettingUsers::MayKeepSettings(user);
    FPropSaveFile = std::make_unique<TPropSaveFile>();
    FPropSaveMain = new TPropSaveMain(this, FPropSaveFile.get());
    FPropSaveMain->SetStdControls(TPropSaveMain::CollectStdControls(this, [this](QWidget* AControl) {
        bool include = true;
        IncludeControl(AControl, include);
        return include;
    }));
    FPropSaveMain->OnReadProperties = [this](TPropSaveFile& AFile, const QString& AKey) {
        PropSaveMain1ReadProperties(AFile, AKey);
    };
    FPropSaveMain->OnSaveProperties = [this](TPropSaveFile& AFile, const QString& AKey) {
        PropSaveMain1SaveProperties(AFile, AKey);
    };

    // Placing the buttons keeps the form's position and size.
    const QRect bounds = TTForm::Bounds(this);
    FCaptionButtonLoad = new TCaptionButton(this, 0, QStringLiteral("L"), GuiKL::HintLoadSettings,
                                            CaptionButtonGap);
    FCaptionButtonLoad->setVisible(FAllowUISetting);
    FCaptionButtonLoad->OnClick = [this](TCaptionButton&) { CaptionButtonLoadClick(); };
    if (FAllowUISetting) {
        FCaptionButtonSave = new TCaptionButton(this, 1, QStringLiteral("S"),
                                                GuiKL::HintSaveSettings);
        FCaptionButtonSave->OnClick = [this](TCaptionButton&) { CaptionButtonSaveClick(); };
    }
    FCaptionButtonDefault = new TCaptionButton(this, 2, QStringLiteral("D"),
                                               GuiKL::HintDefaultSettings,
                                               FAllowUISetting ? 0 : CaptionButtonGap);
    FCaptionButtonDefault->OnClick = [this](TCaptionButton&) { CaptionButtonDefaultClick(); };
    TCaptionButton::Arrange(this);
    ReserveCaptionBand();
    TTForm::SetBounds(this, bounds);

    CaptionButtonLoadClick();

    FCaptionButtonReportAutomation = new TCaptionButton(
        this, 3, QStringLiteral("A"), GuiKL::HintReportAutomation, CaptionButtonGap);
    FCaptionButtonReportAutomation->hide();
    FCaptionButtonReportAutomation->OnClick = [this](TCaptionButton& AButton) {
        FPopupMenuReportAutomation->popup(AButton.mapToGlobal(QPoint(0, AButton.height())));
    };
}

bool TUIsettingForm::LoadUISetting(int AUserIdNumber)
{
    if (!GetLoginSMX().SignedIn())
        return false;
    QByteArray setting;
    if (!TUISettingMX::LoadIniFile(FReportName, AUserIdNumber, setting, TUISettingType::uistRosiIniFile) &&
        !TUISettingMX::LoadIniFile(FReportName, FDefaultUserIdNumber, setting, TUISettingType::uistRosiIniFile))
        return false;
    ReadDocument(setting);
    return true;
}

void TUIsettingForm::ReadDocument(const QByteArray& ASetting)
{
    if (!FPropSaveFile || !FPropSaveMain)
        return;
    FPropSaveFile->LoadFromBytes(ASetting);
    FPropSaveMain->ReadProperties();
}

void TUIsettingForm::SaveUISetting(int AUserIdNumber)
{
    if (!FAllowUISetting || !FPropSaveFile)
        return;
    TUISettingMX::SaveSettingInOwnState(SaveStateName, FReportName, AUserIdNumber, FPropSaveFile->SaveToBytes(),
                                        TUISettingType::uistRosiIniFile);
}

void TUIsettingForm::CaptionButtonLoadClick()
{
    BeforeCaptionButtonAction(FCaptionButtonLoad);
    if (!LoadUISetting(SignedInUser()))
        SetFormComponents();
    AfterCaptionButtonAction(FCaptionButtonLoad);
}

void TUIsettingForm::CaptionButtonSaveClick()
{
    BeforeCaptionButtonAction(FCaptionButtonSave);
    if (FPropSaveMain) {
        FPropSaveMain->SaveProperties();
        SaveUISetting(SignedInUser());
    }
    AfterCaptionButtonAction(FCaptionButtonSave);
}

void TUIsettingForm::CaptionButtonDefaultClick()
{
    BeforeCaptionButtonAction(FCaptionButtonDefault);
    TLoginSMX& login = GetLoginSMX();
    const int defaultUser =
        login.SignedIn() ? UISettingUsers::DefaultUISettingUserId(login.UserIDNumber(), login.HotelNumber()) : -1;
    if (!LoadUISetting(defaultUser))
        SetFormComponents();
    if (OnDefaultLoaded)
        OnDefaultLoaded(*this);
    AfterCaptionButtonAction(FCaptionButtonDefault);
}

void TUIsettingForm::LoadSettings()
{
    CaptionButtonLoadClick();
}

void TUIsettingForm::SaveSettings()
{
    CaptionButtonSaveClick();
}

void TUIsettingForm::RestoreSettings()
{
    CaptionButtonDefaultClick();
}

void TUIsettingForm::LoadDefaultSetting()
{
    CaptionButtonLoadClick();
}

void TUIsettingForm::SetupReportAutomation(TAccessLevel AAccessLevel)
{
    if (AAccessLevel == TAccessLevel::alNoAccess)
        return;
    const bool readWrite = AAccessLevel == TAccessLevel::alReadWrite;
    TPersonnelFX users;
    users.SelectByPersonelTypeSet({TUserType::utAutoDay, TUserType::utAutoNight});
    users.Client()->Open();
    for (users.Client()->First(); !users.Client()->Eof(); users.Client()->Next()) {
        const int user = users.Properties->UserIDNumber();
        const TSetting name = users.Properties->UserTypeNumber() == int(TUserType::utAutoDay)
                                  ? TSetting::hsReportAutomationUserName2
                                  : TSetting::hsReportAutomationUserName1;
        const QString caption = THotelSetupTX::Setting(name, 0);
        QAction* load = FLoad1->addAction(caption, this, [this, user] { ReportAutomationLoadClick(user); });
        load->setData(user);
        if (readWrite) {
            QAction* save = FSave1->addAction(caption, this, [this, user] { ReportAutomationSaveClick(user); });
            save->setData(user);
        }
    }
    FSave1->setEnabled(readWrite);
}

void TUIsettingForm::ReportAutomationLoadClick(int AUserIdNumber)
{
    if (!LoadUISetting(AUserIdNumber))
        SetFormComponents();
}

void TUIsettingForm::ReportAutomationSaveClick(int AUserIdNumber)
{
    if (!FPropSaveMain)
        return;
    FPropSaveMain->SaveProperties();
    SaveUISetting(AUserIdNumber);
}

void TUIsettingForm::RetranslateUi()
{
    TFormVelkado::RetranslateUi();
    FLoad1->setTitle(TResourceStrings::Load(GuiKL::MenuLoad));
    FSave1->setTitle(TResourceStrings::Load(GuiKL::MenuSave));
}

void TUIsettingForm::InvalidateCaptionButtons()
{
    for (TCaptionButton* button : {FCaptionButtonLoad.data(), FCaptionButtonSave.data(), FCaptionButtonDefault.data()})
        if (button)
            button->update();
}

void TUIsettingForm::SetCaptionColor(TColor Value)
{
    TFormVelkado::SetCaptionColor(Value);
    InvalidateCaptionButtons();
}

void TUIsettingForm::UpdateCaptionColor()
{
    TFormVelkado::UpdateCaptionColor();
    InvalidateCaptionButtons();
}

void TUIsettingForm::closeEvent(QCloseEvent* AEvent)
{
    TFormVelkado::closeEvent(AEvent);
    if (!AEvent->isAccepted())
        return;
    // Later reads and writes of the saver do nothing.
    if (FPropSaveFile)
        FPropSaveFile->SetDisabled(true);
    FPropSaveMain = nullptr;
    FCaptionButtonLoad = nullptr;
    FCaptionButtonSave = nullptr;
    FCaptionButtonDefault = nullptr;
    FCaptionButtonReportAutomation = nullptr;
}
