#include "Units/shell/FormChildBase.h"

#include "Platform/widgets/Application.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseXX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/SearchKL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/UISetting.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HourGlass.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The hotel caption colour of data windows.
constexpr TColor DataWindowCaptionColor = RGB(68, 78, 105);
// The gap between the hotel box and the right edge of the title.
constexpr int HotelBoxRightGap = 6;
// The hotel box shows for databases with at least that many hotels.
constexpr int MinimumHotels = 2;

QString Text(const TResString& AText)
{
    return TResourceStrings::Load(AText);
}

TFormChildBase::TAskSave& AskSave()
{
    static TFormChildBase::TAskSave ask;
    return ask;
}

}   // namespace

// --- TFormChildBase

TFormChildBase::TFormChildBase(QWidget* AOwner) : TFormVelkado(AOwner), FSaveQuestion(&SearchKL::SaveBeforeClosing)
{
    setWindowTitle(Text(SearchKL::ChildCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FPanelMain = new QWidget(this);
    FPanelMain->setObjectName(QStringLiteral("PanelMain"));
    layout->addWidget(FPanelMain, 1);
    FPanelBottom = new QWidget(this);
    FPanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    layout->addWidget(FPanelBottom);
    FBottomLayout = new QHBoxLayout(FPanelBottom);
    const auto button = [this](const char* AName, const TResString& ACaption) {
        auto* b = new QPushButton(Text(ACaption), FPanelBottom);
        b->setObjectName(QString::fromLatin1(AName));
        return b;
    };
    // The zoom button has no picture or action of its own; a window that zooms shows it.
    FbbZoom = new QPushButton(FPanelBottom);
    FbbZoom->setObjectName(QStringLiteral("bbZoom"));
    FbbZoom->setFocusPolicy(Qt::NoFocus);
    FbbZoom->hide();
    FbbDelete = button("bbDelete", SearchKL::ButtonDelete);
    FbbEdit = button("bbEdit", SearchKL::ButtonEdit);
    FbbInsert = button("bbInsert", SearchKL::ButtonNew);
    FbbInsert->setToolTip(Text(SearchKL::HintInsert));
    FbbClose = button("bbClose", SearchKL::ButtonClose);
    FbbSaveClose = button("bbSaveClose", SearchKL::ButtonSaveClose);
    FbbSave = button("bbSave", SearchKL::ButtonSave);
    FBottomLayout->addWidget(FbbZoom);
    FBottomLayout->addWidget(FbbDelete);
    FBottomLayout->addWidget(FbbEdit);
    FBottomLayout->addWidget(FbbInsert);
    FBottomLayout->addStretch(1);
    FBottomLayout->addWidget(FbbClose);
    FBottomLayout->addWidget(FbbSaveClose);
    FBottomLayout->addWidget(FbbSave);
    connect(FbbSave, &QPushButton::clicked, this, &TFormChildBase::bbSaveClick);
    connect(FbbSaveClose, &QPushButton::clicked, this, &TFormChildBase::bbSaveCloseClick);
    connect(FbbClose, &QPushButton::clicked, this, &TFormChildBase::bbCloseClick);
    SetChildType(TChildType::ctSaveClose);
}

TFormChildBase::~TFormChildBase()
{
    if (FXX && !FXX->Keep())
        delete FXX;
}

QString TFormChildBase::SaveQuestion() const
{
    return Text(*FSaveQuestion);
}

void TFormChildBase::SetAskSave(TAskSave AAsk)
{
    AskSave() = std::move(AAsk);
}

int TFormChildBase::AskSaveChanges()
{
    const QString question = SaveQuestion();
    if (AskSave())
        return AskSave()(this, question);
    return TDialog::MessageDLGCenter(this, question, TMsgDlgType::mtConfirmation,
                                     {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0);
}

void TFormChildBase::SetChildType(TChildType Value)
{
    FChildType = Value;
    if (Value == TChildType::ctSaveClose) {
        FbbSave->setVisible(true);
        FbbSaveClose->setText(Text(SearchKL::SaveClose));
        return;
    }
    FbbSave->setVisible(false);
    FbbSaveClose->setText(Text(SearchKL::Ok));
    if (FXX) {
        const bool editable = FXX->Editable();
        FbbEdit->setVisible(Value == TChildType::ctEditSelection && editable);
        if (Value != TChildType::ctSearchResult) {
            FbbInsert->setVisible(editable);
            FbbDelete->setVisible(editable);
        }
    }
}

bool TFormChildBase::LockHandled() const
{
    return !FXX || FXX->LockHandled();
}

void TFormChildBase::SetZoomed(bool Value)
{
    if (FZoomed != Value)
        FZoomed = Value;
}

void TFormChildBase::SetXX(TBaseXX* Value)
{
    FXX = Value;
    if (!FXX)
        return;
    const bool editable = FXX->Editable();
    const bool selection = FChildType == TChildType::ctEditSelection || FChildType == TChildType::ctSearchResult;
    FbbSave->setVisible(true);
    FbbSaveClose->setVisible(true);
    FbbSave->setEnabled(editable);
    FbbSaveClose->setEnabled(editable || selection);
    FbbEdit->setEnabled(editable);
    if (FChildType != TChildType::ctSearchResult) {
        FbbInsert->setEnabled(editable);
        FbbDelete->setEnabled(editable);
    }
    SetChildType(FChildType);
    if (FRunScreenBinder)
        RefreshChild();
    if (FXX->Locked() && !editable) {
        FXX->SetLockHandled(false);
        TDialog::MessageDLGCenter(TApplication::MainForm(), Text(SearchKL::LimitedAccess), TMsgDlgType::mtInformation,
                                  {TMsgDlgBtn::mbOK}, 0);
        FXX->SetLockHandled(true);
    }
}

void TFormChildBase::SetModalResult(int Value)
{
    FModalResult = Value;
    if (Value != 0)
        close();
}

void TFormChildBase::Maximize(QWidget* AForm, bool Refresh)
{
    TFormVelkado::Maximize(AForm, this, Refresh);
}

void TFormChildBase::HotelBoxChange(QComboBox* Sender)
{
    if (!Sender || Sender->currentIndex() < 0)
        return;
    FHotelNumber = Sender->currentData().toInt();
    int customer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(FHotelNumber, customer);
    FHotelCustomerNumber = customer;
}

void TFormChildBase::ApplyModuleColors()
{
    TFormVelkado::ApplyModuleColors();
    if (FChildCaptionColor && !CaptionColorActive()) {
        SetCaptionColorActive(true);
        SetCaptionColor(DataWindowCaptionColor);
    }
}

void TFormChildBase::RefreshChild()
{
    ApplyModuleColors();
}

bool TFormChildBase::SaveWithEvents(const std::function<bool()>& ASave)
{
    bool saved = false;
    {
        THourGlass hourGlass;
        if (OnBeforeSave)
            OnBeforeSave(this);
        try {
            saved = ASave();
        } catch (...) {
            if (OnAfterSave)
                OnAfterSave(this);
            throw;
        }
    }
    if (OnAfterSave)
        OnAfterSave(this);
    return saved;
}

void TFormChildBase::bbSaveClick()
{
    if (FXX)
        SaveWithEvents([this] { return FXX->SaveAndKeepData(true, false); });
    if (FSave)
        FSave();
    AfterSave();
}

void TFormChildBase::bbSaveCloseClick()
{
    if (FXX && FChildType != TChildType::ctSearchResult)
        FXXSaved = SaveWithEvents([this] { return FXX->SaveData(false); });
    else
        FXXSaved = true;
    if (FXXSaved) {
        if (FSave)
            FSave();
        AfterSave();
        const bool keepOpen = FChildType == TChildType::ctSearchResult &&
                              !THotelSetupTX::SettingBool(TSetting::hsCloseSearchResultOnDoubleClick);
        if (!keepOpen) {
            if (IsModalWindow() && FModalButtons)
                SetModalResult(mrOk);
            else
                CloseWindow();
        }
    }
    FXXSaved = false;
}

void TFormChildBase::bbCloseClick()
{
    if (IsModalWindow() && FModalButtons)
        SetModalResult(mrCancel);
    else
        CloseWindow();
    AfterClose();
}

void TFormChildBase::CloseWindow()
{
    // The sub-window closes its window first and goes with it.
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

bool TFormChildBase::IsModalWindow() const
{
    return isWindow() && isModal();
}

void TFormChildBase::closeEvent(QCloseEvent* AEvent)
{
    TFormVelkado::closeEvent(AEvent);
    if (IsModalWindow())
        return;
    bool free = true;
    try {
        if (FXX && FXX->Editable() && !FXXSaved && FXX->Modified()) {
            const int answer = AskSaveChanges();
            if (answer == mrYes) {
                THourGlass hourGlass;
                free = FXX->SaveData(false);
            } else if (answer == mrNo) {
                FXX->SetOverrideCommit(false);
                FXX->DiscardData();
            } else {
                free = false;
            }
        } else if (FXX) {
            FXX->SetOverrideCommit(true);
            FXX->DiscardData();
        }
    } catch (...) {
        if (FXX)
            FXX->DiscardData();
        AEvent->ignore();
        throw;
    }
    if (!free) {
        AEvent->ignore();
        return;
    }
    AEvent->accept();
    if (QMdiSubWindow* sub = SubWindow())
        sub->deleteLater();
    else
        setAttribute(Qt::WA_DeleteOnClose);
}

void TFormChildBase::keyPressEvent(QKeyEvent* AEvent)
{
    if (IsModalWindow() && FModalButtons) {
        if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
            SetModalResult(mrOk);
            return;
        }
        if (AEvent->key() == Qt::Key_Escape) {
            SetModalResult(mrCancel);
            return;
        }
    }
    TFormVelkado::keyPressEvent(AEvent);
}

// --- TFormChild

TFormChild::TFormChild(QWidget* AOwner) : TFormChildBase(AOwner)
{
    auto* layout = new QVBoxLayout(PanelMain());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FlblTitle = new TTitleLabel(PanelMain());
    FlblTitle->setObjectName(QStringLiteral("lblTitle"));
    FlblTitle->SetTitleCaption(Text(SearchKL::TitleName));
    FlblTitle->SetBackGroundColor(clBlue);
    FlblTitle->SetTextColor(clWhite);
    layout->addWidget(FlblTitle, 0, Qt::AlignTop);
    FHotelBox = new QComboBox(FlblTitle);
    FHotelBox->setObjectName(QStringLiteral("HotelBox"));
    FHotelBox->hide();
    connect(FHotelBox, &QComboBox::activated, this, [this] { HotelBoxChange(FHotelBox); });
}

void TFormChild::SetHotelNumber(int Value)
{
    FHotelNumber = Value;
    const int index = FHotelBox->findData(Value);
    // The first item is never chosen this way.
    if (index >= 1)
        FHotelBox->setCurrentIndex(index);
}

void TFormChild::UpdateHotelBox(const TExtQueryAsStringsTypes& ATypes, bool AIgnoreUserLogin)
{
    TLoginSMX& login = GetLoginSMX();
    TCustomerFX* hotels = AIgnoreUserLogin ? TCustomerFX::SharedHotels() : TCustomerFX::SharedHotelsLogin();
    FHotelBox->clear();
    // A list with the "all" entry gets no extra entries where the user may not see all hotels.
    if (!ATypes.Contains(TExtQueryAsStringsType::eqastAll) || TCustomerFX::ShowAllInHotelList())
        for (TExtQueryAsStringsType type : {TExtQueryAsStringsType::eqastNone, TExtQueryAsStringsType::eqastEmpty,
                                            TExtQueryAsStringsType::eqastDefault, TExtQueryAsStringsType::eqastAll})
            if (ATypes.Contains(type))
                FHotelBox->addItem(ExtQueryAsStringsText(type), ExtQueryAsStringsNumber(type));
    TBasicClient* rows = hotels->Client();
    for (rows->First(); !rows->Eof(); rows->Next())
        FHotelBox->addItem(hotels->Properties->LASTNAME(), hotels->Properties->HotelNumber());
    if (login.SignedIn()) {
        const int index = FHotelBox->findData(login.HotelNumber());
        if (index >= 0)
            FHotelBox->setCurrentIndex(index);
        FHotelBox->setVisible(TCustomerFX::SharedHotels()->Client()->RecordCount() >= MinimumHotels &&
                              UserMayChooseHotel());
    } else {
        FHotelBox->setVisible(false);
    }
    HotelBoxChange(FHotelBox);
}

bool TFormChild::UserMayChooseHotel()
{
    const TUserGroup group = GetLoginSMX().UserGroup();
    return group == TUserGroup::ugMarolind || group == TUserGroup::ugSupervisor || group == TUserGroup::ugPowerUser;
}

void TFormChild::HotelBoxChange(QComboBox* Sender)
{
    TFormChildBase::HotelBoxChange(Sender);
    if (Sender && Sender->currentIndex() >= 0)
        FHotelNumber = Sender->currentData().toInt();
}

void TFormChild::resizeEvent(QResizeEvent* AEvent)
{
    TFormChildBase::resizeEvent(AEvent);
    FHotelBox->move(FlblTitle->width() - FHotelBox->width() - HotelBoxRightGap,
                    (FlblTitle->height() - FHotelBox->height()) / 2);
}

// --- TTformBasePlan

TTformBasePlan::TTformBasePlan(QWidget* AOwner) : TFormChild(AOwner)
{
    setWindowTitle(Text(SearchKL::PlanCaption));
    bbZoom()->hide();
}

TTformBasePlan::~TTformBasePlan() = default;

void TTformBasePlan::AfterConstruction()
{
    TFormChild::AfterConstruction();
    // The settings are kept under the class name and read when the window is given its data.
    FUISetting = new TUIsetting(this, QString::fromLatin1(metaObject()->className()), false, false);
    FUISetting->OnSetFormComponents = [this] { SetFormComponents(); };
    FUISetting->OnPropSaveMain1SaveProperties = [this](TPropSaveFile& AFile, const QString& AKey) {
        SaveProperties(AFile, AKey);
    };
    FUISetting->OnPropSaveMain1ReadProperties = [this](TPropSaveFile& AFile, const QString& AKey) {
        ReadProperties(AFile, AKey);
    };
    FUISetting->SetUseClassName(true);
}
