#include "Units/shell/HotelCheckListBox.h"

#include "Units/foundation/SystemKL.h"
#include "Units/login/LoginSMX.h"

QString THotelControl::GetCurrentlySelectedHotelNumbers(int LoginHotelNumber)
{
    if (CurrentlySelectedHotelNumbers.isEmpty())
        CurrentlySelectedHotelNumbers = QString::number(LoginHotelNumber);
    return CurrentlySelectedHotelNumbers;
}

void THotelControl::LoadCurrentlySelectedHotelNumbers(int LoginHotelNumber)
{
    if (LoginHotelNumber == -1)
        return;
    Controller()->SetHotelNumbersSelected(GetCurrentlySelectedHotelNumbers(LoginHotelNumber));
}

void THotelControl::SaveCurrentlySelectedHotelNumbers()
{
    CurrentlySelectedHotelNumbers = Controller()->HotelNumbersSelected();
}

void THotelControl::ShowForUserGroup(QWidget* AControl)
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return;
    switch (login.UserGroup()) {
    case TUserGroup::ugMarolind:
    case TUserGroup::ugSupervisor:
    case TUserGroup::ugPowerUser:
        AControl->setVisible(true);
        break;
    case TUserGroup::ugNone:
    case TUserGroup::ugUser:
        AControl->setVisible(false);
        break;
    }
}

THotelCheckListBox::THotelCheckListBox(QWidget* AOwner) : TCheckListBox(AOwner)
{
    ShowForUserGroup(this);
}

THotelSelect* THotelCheckListBox::Controller()
{
    if (FHotelSelect)
        return FHotelSelect;
    FHotelSelect = MakeController();
    FHotelSelect->SetCheckListBox(this);
    if (auto own = OnClickCheck)
        FHotelSelect->OrgChangedEvent = [this, own](QObject*) { own(*this, FClickedIndex); };
    OnClickCheck = [this](TCheckListBox& Sender, int AIndex) {
        FClickedIndex = AIndex;
        FHotelSelect->InternalHotelChanged(&Sender);
    };
    return FHotelSelect;
}

THotelCheckedComboBox::THotelCheckedComboBox(QWidget* AOwner) : TCheckedComboBox(AOwner)
{
    ShowForUserGroup(this);
}

THotelSelect* THotelCheckedComboBox::Controller()
{
    if (FHotelSelect)
        return FHotelSelect;
    FHotelSelect = new THotelSelect(this);
    FHotelSelect->SetCheckListBox(CheckListBox());
    if (auto own = OnCloseUp)
        FHotelSelect->OrgChangedEvent = [own](QObject* Sender) { own(qobject_cast<QWidget*>(Sender)); };
    SetEmptyValue(QString::fromLatin1(AllHotelsText));
    OnCloseUp = [this](QWidget* Sender) { FHotelSelect->InternalHotelChanged(Sender); };
    return FHotelSelect;
}
