#include "Units/followups/FollowUpWrites.h"

#include "Units/customers/CustomerFX.h"
#include "Units/data/BasicClient.h"
#include "Units/followups/PersonelFollowUpXTabFX.h"
#include "Units/followups/ReservationFollowUpXTabFX.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"

namespace FollowUpWrites {

namespace {

// Automatic log entries carry this priority.
constexpr int LogEntryPriority = 17;

int ReadIdentity(TFollowUPFX& AFX, const QString& AClassName, const QString& AProcName)
{
    Variant identity;
    if (!AFX.GetIdentity(identity, true))
        throw EVelkadoException(AClassName, AProcName, QStringLiteral("Error getting identity from FollowUp!"));
    return identity.AsInteger();
}

}   // namespace

// The columns every entry the system writes carries.
void FillEntry(TFollowUpAccess& AFollowUp, TFollowUpType AType, TFollowUpState AState, int APriority, TDateTime ADate,
               TDateTime ACreatedDate, int AUser, int AHotelNumber, const QString& ANote)
{
    AFollowUp.SetType_(static_cast<int>(AType));
    AFollowUp.SetState(static_cast<int>(AState));
    AFollowUp.SetPriority(APriority);
    AFollowUp.SetDate(ADate);
    AFollowUp.SetCreatedDate(ACreatedDate);
    AFollowUp.SetCreatedBy(AUser);
    AFollowUp.SetHotelNumber(AHotelNumber);
    AFollowUp.SetNote(ANote);
    AFollowUp.SetUserCreated(false);
    AFollowUp.SetOverWritten(false);
}

void FillDoneEntry(TFollowUpAccess& AFollowUp, TFollowUpType AType, TDateTime ADate, TDateTime ACreatedDate, int AUser,
                   int AHotelNumber, const QString& ANote)
{
    FillEntry(AFollowUp, AType, TFollowUpState::fusDone, LogEntryPriority, ADate, ACreatedDate, AUser, AHotelNumber, ANote);
}

void FillNewTodo(TFollowUpAccess& AFollowUp, TFollowUpType AType, int APriority, TDateTime ADate, TDateTime ACreatedDate, int AUser,
                 int AHotelNumber, const QString& ANote)
{
    FillEntry(AFollowUp, AType, TFollowUpState::fusNew, APriority, ADate, ACreatedDate, AUser, AHotelNumber, ANote);
    AFollowUp.SetSubType(static_cast<int>(TFollowUpSubType::fustChanged));
    AFollowUp.SetShownname(static_cast<int>(TAddressType::atGuest));
}

int ExecuteFollowUp(TDbState* AState, const TFill& AFill, const QString& AClassName, const QString& AProcName)
{
    TFollowUPFX fx(nullptr, AState);
    fx.Insert();
    AFill(*fx.Properties);
    fx.ExecSQL(false, true);
    return ReadIdentity(fx, AClassName, AProcName);
}

int ApplyFollowUp(TDbState* AState, const TFill& AFill, const QString& AClassName, const QString& AProcName)
{
    TFollowUPFX fx(nullptr, AState);
    fx.SetSelectMode({TSelectMode::smNone});
    fx.Client()->Open();
    fx.Client()->Append();
    AFill(*fx.Properties);
    fx.Client()->Post();
    fx.Client()->ExtApplyUpdates();
    return ReadIdentity(fx, AClassName, AProcName);
}

void ApplyReservationLink(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AFollowUpNumber)
{
    TReservationFollowUpXTabFX link(nullptr, AState);
    link.SetSelectMode({TSelectMode::smNone});
    link.Client()->Open();
    link.Client()->Append();
    link.Properties->SetReferenceNumber(AReferenceNumber);
    link.Properties->SetGuestNumber(AGuestNumber);
    link.Properties->SetFollowUpNumber(AFollowUpNumber);
    link.Client()->Post();
    link.Client()->ExtApplyUpdates();
}

void LinkStaffOfDepartments(TDbState* AState, int AFollowUpNumber, const QString& ADepartmentListCSV)
{
    QList<int> staff;
    {
        TPersonnelFX personnel(nullptr, nullptr);
        personnel.SelectPersonelByDepartment(ADepartmentListCSV, false);
        personnel.Open();
        for (personnel.First(); !personnel.Eof(); personnel.Next())
            if (!staff.contains(personnel.Properties->UserIDNumber()))
                staff << personnel.Properties->UserIDNumber();
    }
    for (int user : staff) {
        TPersonelFollowUpXTabFX link(nullptr, AState);
        link.Insert();
        link.Properties->SetUserIDNumber(user);
        link.Properties->SetFollowUpNumber(AFollowUpNumber);
        link.ExecSQL(false, true);
    }
}

int HotelCustomerNumber(int AHotelNumber)
{
    int customerNumber = -1;
    return TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, customerNumber) ? customerNumber : -1;
}

int LoginUser()
{
    return GetLoginSMX().UserIDNumber();
}

int LoginHotel()
{
    return GetLoginSMX().HotelNumber();
}

TDateTime AtTimeOfDayNow(TDateTime ADate)
{
    return TDateTime(DateOf(ADate).Value() + TimeOf(Now()).Value());
}

}   // namespace FollowUpWrites
