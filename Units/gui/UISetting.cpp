#include "Units/gui/UISetting.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/widgets/PropSaveMain.h"
#include "Units/dataclasses/UISettingMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/gui/CaptionButton.h"
#include "Units/gui/GuiKL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/UISettingUsers.h"

#include <QWidget>

namespace {

// The gap before the first caption button of a window.
constexpr int CaptionButtonGap = 8;

}   // namespace

TUISettingBase::TUISettingBase(QObject* AOwner, const QString& AReportName) : QObject(AOwner), FReportName(AReportName)
{
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn())
        FDefaultUserIdNumber = UISettingUsers::DefaultUISettingUserId(login.UserIDNumber(), login.HotelNumber());
}

TUISettingBase::~TUISettingBase() = default;

QWidget* TUISettingBase::OwnerWindow() const
{
    return qobject_cast<QWidget*>(parent());
}

void TUISettingBase::Initialize(TUISettingType AType, bool LoadUserSettings)
{
    FAllowUISetting = false;
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn()) {
        FAllowUISetting = UISettingUsers::MayKeepSettings(login.UserIDNumber());
        if (LoadUserSettings)
            LoadTheSettings(login.UserIDNumber(), AType);
    }
    QWidget* window = OwnerWindow();
    if (!window)
        return;
    if (FAllowUISetting) {
        FCaptionButtonLoad = new TCaptionButton(window, 0, QStringLiteral("L"),
                                                GuiKL::HintLoadSettings, CaptionButtonGap);
        FCaptionButtonSave = new TCaptionButton(window, 1, QStringLiteral("S"),
                                                GuiKL::HintSaveSettings);
    }
    FCaptionButtonDefault = new TCaptionButton(window, 2, QStringLiteral("D"),
                                               GuiKL::HintDefaultSettings,
                                               FAllowUISetting ? 0 : CaptionButtonGap);
    for (TCaptionButton* button : {FCaptionButtonLoad.data(), FCaptionButtonSave.data(), FCaptionButtonDefault.data()})
        if (button)
            button->show();
}

void TUISettingBase::Invalidate()
{
    for (TCaptionButton* button : {FCaptionButtonLoad.data(), FCaptionButtonSave.data(), FCaptionButtonDefault.data()})
        if (button)
            button->update();
}

bool TUISettingBase::ReadSetting(int AUserIdNumber, TUISettingType AType)
{
    return TUISettingMX::LoadIniFile(FReportName, AUserIdNumber, FLoadedSetting, AType);
}

bool TUISettingBase::LoadTheSettings(int AUserIdNumber, TUISettingType AType)
{
    try {
        TLoginSMX& login = GetLoginSMX();
        if (login.SignedIn() && FDefaultUserIdNumber == -1)
            FDefaultUserIdNumber = UISettingUsers::DefaultUISettingUserId(login.UserIDNumber(), login.HotelNumber());
        return ReadSetting(AUserIdNumber, AType) || ReadSetting(FDefaultUserIdNumber, AType);
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letDebug, QStringLiteral("TUISettingBase.LoadTheSettings"), QString::fromUtf8(e.what()),
                     QStringLiteral("ReportName;UserIdNumber;DefaultUserIdNumber"),
                     TConstArray{FReportName, AUserIdNumber, FDefaultUserIdNumber}, TParamPrintStyle::ppsBasic);
        throw;
    }
}

void TUISettingBase::SaveUISetting(int AUserIdNumber, TUISettingType AType, const QByteArray& ASetting)
{
    TUISettingMX::SaveSettingInOwnState(QStringLiteral("TUISettingBase.SaveUISetting"), FReportName, AUserIdNumber,
                                        ASetting, AType);
}

TUIsetting::TUIsetting(QObject* AOwner, const QString& AReportName, bool LoadUserSettings, bool ForceSaveUISetting)
    : TUISettingBase(AOwner, AReportName)
{
    Initialize(TUISettingType::uistRosiIniFile, LoadUserSettings);
    FCashedLoginUserIdNumber = -1;
    FCashedLoginHotelNumber = -1;
    FForceSaveUISetting = ForceSaveUISetting;
}

TUIsetting::~TUIsetting()
{
    // The saver lives on with the owner; the document goes with this component.
    if (FPropSaveMain)
        FPropSaveMain->SetFile(nullptr);
}

void TUIsetting::SetUseClassName(bool Value)
{
    FUseClassName = Value;
    if (FPropSaveMain)
        FPropSaveMain->SetUseClassName(Value);
}

QString TUIsetting::HandlerKey() const
{
    if (OwnerWindow() && !FUseCustomName && FPropSaveMain)
        return FPropSaveMain->SectionKey();
    return FReportName;
}

void TUIsetting::IncludeControl(QWidget*, bool& AInclude)
{
    AInclude = true;
}

void TUIsetting::Initialize(TUISettingType AType, bool LoadUserSettings)
{
    FLoadedSetting.clear();
    TUISettingBase::Initialize(AType, LoadUserSettings);
    FPropSaveFile = std::make_unique<TPropSaveFile>();
    FPropSaveFile->LoadFromBytes(FLoadedSetting);
    QObject* owner = parent();
    FPropSaveMain = new TPropSaveMain(owner ? owner : this, FPropSaveFile.get());
    FPropSaveMain->SetUseClassName(FUseClassName);
    if (QWidget* window = OwnerWindow())
        FPropSaveMain->SetStdControls(TPropSaveMain::CollectStdControls(window, [this](QWidget* AControl) {
            bool include = true;
            IncludeControl(AControl, include);
            return include;
        }));
    if (FCaptionButtonLoad)
        FCaptionButtonLoad->OnClick = [this](TCaptionButton&) { LoadUserSetting(); };
    if (FCaptionButtonSave)
        FCaptionButtonSave->OnClick = [this](TCaptionButton&) { SaveUserSetting(); };
    if (FCaptionButtonDefault)
        FCaptionButtonDefault->OnClick = [this](TCaptionButton&) { LoadDefault(); };
    FPropSaveMain->ReadProperties();
}

void TUIsetting::ReadDocument()
{
    FPropSaveFile->LoadFromBytes(FLoadedSetting);
    FPropSaveMain->ReadProperties();
    if (OnPropSaveMain1ReadProperties)
        OnPropSaveMain1ReadProperties(*FPropSaveFile, HandlerKey());
}

void TUIsetting::LoadUserSetting()
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return;
    if (LoadTheSettings(login.UserIDNumber(), TUISettingType::uistRosiIniFile))
        ReadDocument();
    else if (OnSetFormComponents)
        OnSetFormComponents();
}

void TUIsetting::LoadDefault()
{
    TLoginSMX& login = GetLoginSMX();
    const bool mayLoad = !login.SignedIn() || login.UserType() != TUserType::utHotel;
    if (mayLoad && LoadTheSettings(GetDefaultUserIdNumber(), TUISettingType::uistRosiIniFile))
        ReadDocument();
    else if (OnSetFormComponents)
        OnSetFormComponents();
}

void TUIsetting::SaveUserSetting()
{
    if (!GetLoginSMX().SignedIn())
        return;
    FPropSaveMain->SaveProperties();
    StoreSetting(GetLoginSMX().UserIDNumber(), TUISettingType::uistRosiIniFile);
}

void TUIsetting::StoreSetting(int AUserIdNumber, TUISettingType AType)
{
    if (!FAllowUISetting && !FForceSaveUISetting)
        return;
    if (OnPropSaveMain1SaveProperties)
        OnPropSaveMain1SaveProperties(*FPropSaveFile, HandlerKey());
    SaveUISetting(AUserIdNumber, AType, FPropSaveFile->SaveToBytes());
}

void TUIsetting::LoadDefaultSetting()
{
    if (FAllowUISetting)
        LoadUserSetting();
}

int TUIsetting::GetDefaultUserIdNumber()
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return FDefaultUserIdNumber;
    const int user = login.UserIDNumber();
    const int hotel = login.HotelNumber();
    if (user == FCashedLoginUserIdNumber && hotel == FCashedLoginHotelNumber)
        return FDefaultUserIdNumber;
    FCashedLoginUserIdNumber = user;
    FCashedLoginHotelNumber = hotel;
    FDefaultUserIdNumber = UISettingUsers::DefaultUISettingUserId(user, hotel);
    return FDefaultUserIdNumber;
}
