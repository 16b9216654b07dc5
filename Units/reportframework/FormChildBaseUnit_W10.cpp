#include "Units/reportframework/FormChildBaseUnit_W10.h"

#include "Platform/widgets/Application.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseXX.h"
#include "Units/data/BasicClient.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelTL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int HotelBoxRightMargin = 6;
constexpr int MinimumHotels = 2;

TFormChildBase_W10::TAskSave& AskSave()
{
    static TFormChildBase_W10::TAskSave ask;
    return ask;
}

QPushButton* Button(QWidget* AOwner, QHBoxLayout* ALayout, const char* AName, const QString& ACaption)
{
    auto* b = new QPushButton(ACaption, AOwner);
    b->setObjectName(QString::fromLatin1(AName));
    ALayout->addWidget(b);
    return b;
}

// The hourglass for the time of a save.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}   // namespace

TFormChildBase_W10::TFormChildBase_W10(QWidget* AOwner) : TFormVelkado(AOwner)
{
    setWindowTitle(tr("Child form"));
    auto* layout = new QVBoxLayout(this);
    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    layout->addWidget(PanelMain, 1);
    auto* bottom = new QHBoxLayout;
    FBottomLayout = bottom;
    layout->addLayout(bottom);
    bbInsert = Button(this, bottom, "bbInsert", tr("&New"));
    bbInsert->setToolTip(tr("Insert record"));
    bbEdit = Button(this, bottom, "bbEdit", tr("&Edit"));
    bbDelete = Button(this, bottom, "bbDelete", tr("&Delete"));
    bbZoom = Button(this, bottom, "bbZoom", QString());
    bbZoom->hide();
    bottom->addStretch();
    bbSave = Button(this, bottom, "bbSave", tr("&Save"));
    bbSaveClose = Button(this, bottom, "bbSaveClose", tr("S&ave/Close"));
    bbClose = Button(this, bottom, "bbClose", tr("&Close"));
    connect(bbSave, &QPushButton::clicked, this, [this] { bbSaveClick(); });
    connect(bbSaveClose, &QPushButton::clicked, this, [this] { bbSaveCloseClick(); });
    connect(bbClose, &QPushButton::clicked, this, [this] { bbCloseClick(); });
    SetChildType(TChildType::ctSaveClose);
}

TFormChildBase_W10::~TFormChildBase_W10()
{
    if (FXX && !FXX->Keep())
        delete FXX;
}

QString TFormChildBase_W10::SaveChangesQuestion()
{
    return tr("Save changes before closing?");
}

QString TFormChildBase_W10::LimitedAccessMessage()
{
    return tr("You have limited access to this data.");
}

void TFormChildBase_W10::SetAskSave(TAskSave AAsk)
{
    AskSave() = std::move(AAsk);
}

int TFormChildBase_W10::AskSaveChanges()
{
    return AskSave() ? AskSave()(this, SaveChangesQuestion())
                     : TDialog::MessageDLGCenter(this, SaveChangesQuestion(), TMsgDlgType::mtConfirmation,
                                                 {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, 0);
}

bool TFormChildBase_W10::LockHandled() const
{
    return !FXX || FXX->LockHandled();
}

void TFormChildBase_W10::SetXX(TBaseXX* AValue)
{
    FXX = AValue;
    if (!FXX)
        return;
    const bool editable = FXX->Editable();
    bbSave->setVisible(true);
    bbSaveClose->setVisible(true);
    bbSave->setEnabled(editable);
    bbSaveClose->setEnabled(FChildType == TChildType::ctSaveClose ? editable : true);
    bbEdit->setEnabled(editable);
    if (FChildType != TChildType::ctSearchResult) {
        bbInsert->setEnabled(editable);
        bbDelete->setEnabled(editable);
    }
    SetChildType(FChildType);
    if (FRunScreenBinder)
        ChildHook1();
    if (FXX->Locked() && !editable) {
        FXX->SetLockHandled(false);
        TDialog::MessageDLGCenter(this, LimitedAccessMessage(), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        FXX->SetLockHandled(true);
    }
}

void TFormChildBase_W10::SetChildType(TChildType AValue)
{
    FChildType = AValue;
    if (AValue == TChildType::ctSaveClose) {
        bbSave->setVisible(true);
        bbSaveClose->setText(tr("Save/Close"));
        return;
    }
    bbSave->setVisible(false);
    bbSaveClose->setText(tr("OK"));
    if (FXX) {
        const bool editable = FXX->Editable();
        bbEdit->setVisible(editable && AValue == TChildType::ctEditSelection);
        if (AValue != TChildType::ctSearchResult) {
            bbInsert->setVisible(editable);
            bbDelete->setVisible(editable);
        }
    }
}

bool TFormChildBase_W10::SaveWithEvents()
{
    bool saved = false;
    {
        struct TAfter {
            TFormChildBase_W10* F;
            ~TAfter()
            {
                if (F->OnAfterSave)
                    F->OnAfterSave(F);
            }
        } after{this};
        TWaitCursor wait;
        if (OnBeforeSave)
            OnBeforeSave(this);
        saved = FXX->SaveAndKeepData(true, false);
    }
    return saved;
}

void TFormChildBase_W10::bbSaveClick()
{
    if (FXX)
        SaveWithEvents();
    if (FSave)
        FSave();
    ChildHook2();
}

void TFormChildBase_W10::bbSaveCloseClick()
{
    struct TReset {
        bool& Saved;
        ~TReset() { Saved = false; }
    } reset{FXXSaved};
    if (FXX && FChildType != TChildType::ctSearchResult)
        FXXSaved = SaveWithEvents();
    else
        FXXSaved = true;
    if (!FXXSaved)
        return;
    if (FSave)
        FSave();
    ChildHook2();
    if (FChildType == TChildType::ctSearchResult &&
        !THotelSetupTX::SettingBool(TSetting::hsCloseSearchResultOnDoubleClick, 0))
        return;
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

void TFormChildBase_W10::bbCloseClick()
{
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
    ChildHook3();
}

void TFormChildBase_W10::closeEvent(QCloseEvent* AEvent)
{
    try {
        if (FXX && FXX->Editable() && !FXXSaved && FXX->Modified()) {
            const int answer = AskSaveChanges();
            if (answer == mrYes) {
                TWaitCursor wait;
                if (!FXX->SaveData(false)) {
                    AEvent->ignore();
                    return;
                }
            } else if (answer == mrNo) {
                FXX->SetOverrideCommit(false);
                FXX->DiscardData();
            } else {
                // Cancel: the window stays with its changes.
                AEvent->ignore();
                return;
            }
        } else if (FXX) {
            FXX->SetOverrideCommit(true);
            FXX->DiscardData();
        }
    } catch (...) {
        if (FXX)
            FXX->DiscardData();
        throw;
    }
    TFormVelkado::closeEvent(AEvent);
    if (AEvent->isAccepted())
        setAttribute(Qt::WA_DeleteOnClose);
}

void TFormChildBase_W10::HotelBoxChange(QComboBox* ASender)
{
    FHotelNumber = ASender->currentData().toInt();
    int customer = 0;
    TCustomerFX::GetCustomerNumberFromHotelNumber(FHotelNumber, customer);
    FHotelCustomerNumber = customer;
}

// --- TFormChild_W10 -----------------------------------------------------------------------

TFormChild_W10::TFormChild_W10(QWidget* AOwner) : TFormChildBase_W10(AOwner)
{
    auto* layout = new QVBoxLayout(PanelMain);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout;
    lblTitle = new TTitleLabel(PanelMain);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    title->addWidget(lblTitle, 1);
    HotelBox = new QComboBox(PanelMain);
    HotelBox->setObjectName(QStringLiteral("HotelBox"));
    title->addWidget(HotelBox);
    title->setContentsMargins(0, 0, HotelBoxRightMargin, 0);
    layout->addLayout(title);
    layout->addStretch();
    connect(HotelBox, &QComboBox::currentIndexChanged, this, [this] { HotelBoxChange(HotelBox); });
}

void TFormChild_W10::SetHotelNumber(int AValue)
{
    FHotelNumber = AValue;
    const int index = HotelBox->findData(AValue);
    // The first item is never chosen this way.
    if (index > 0)
        HotelBox->setCurrentIndex(index);
}

void TFormChild_W10::UpdateHotelBox(const TExtQueryAsStringsTypes& ATypes, bool AIgnoreUserLogin)
{
    const QSignalBlocker block(HotelBox);
    HotelBox->clear();
    TExtQueryAsStringsTypes types = ATypes;
    if (types.Contains(TExtQueryAsStringsType::eqastAll) && !TCustomerFX::ShowAllInHotelList())
        types = {};
    for (TExtQueryAsStringsType t : {TExtQueryAsStringsType::eqastNone, TExtQueryAsStringsType::eqastEmpty,
                                     TExtQueryAsStringsType::eqastDefault, TExtQueryAsStringsType::eqastAll})
        if (types.Contains(t))
            HotelBox->addItem(ExtQueryAsStringsText(t), ExtQueryAsStringsNumber(t));
    TLoginSMX& login = GetLoginSMX();
    TCustomerFX* hotels = AIgnoreUserLogin || !login.SignedIn() ? TCustomerFX::SharedHotels() : TCustomerFX::SharedHotelsLogin();
    int count = 0;
    if (hotels) {
        TBasicClient* client = hotels->Client();
        for (client->First(); !client->Eof(); client->Next()) {
            HotelBox->addItem(hotels->Properties->LASTNAME(), hotels->Properties->HotelNumber());
            ++count;
        }
    }
    if (login.SignedIn()) {
        const int index = HotelBox->findData(login.HotelNumber());
        if (index >= 0)
            HotelBox->setCurrentIndex(index);
    }
    bool visible = login.SignedIn() && count >= MinimumHotels;
    if (visible) {
        const TUserGroup group = login.UserGroup();
        visible = group == TUserGroup::ugMarolind || group == TUserGroup::ugSupervisor || group == TUserGroup::ugPowerUser;
    }
    HotelBox->setVisible(visible);
    HotelBoxChange(HotelBox);
}
