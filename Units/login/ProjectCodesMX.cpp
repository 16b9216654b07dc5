#include "Units/login/ProjectCodesMX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"

TProjectCodesMX::TProjectCodesMX(TComponent* AOwner, TDbState* AState)
    : TImplementedFilterBaseMX(AOwner, AState ? AState : TXState::GetDefaultState(), FXClass<TProjectCodesFX>())
{
}

TProjectCodesFX* TProjectCodesMX::MasterFX() const
{
    return static_cast<TProjectCodesFX*>(TImplementedFilterBaseMX::MasterFX());
}

bool TProjectCodesMX::Check(int APK_ProjectCode, TDateTime AFromDate, TDateTime AToDate)
{
    if (APK_ProjectCode < 1 || APK_ProjectCode == FPK_ProjectCode)
        return true;
    if (AFromDate <= 0)
        AFromDate = FilterFromDate;
    if (AToDate <= 0)
        AToDate = FilterToDate;
    TProjectCodesFX fx(nullptr, State());
    fx.Properties->SetPK_ProjectCode(APK_ProjectCode);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    switch (fx.Properties->Period()) {
    case ProjectPeriodAlways:
        return true;
    case ProjectPeriodBetweenDates:
        return (AFromDate == -1 || AFromDate >= fx.Properties->FromDate()) &&
               (AToDate == -1 || AToDate <= fx.Properties->ToDate());
    default:
        return false;
    }
}

bool TProjectCodesMX::CheckFiltration()
{
    return Check(MasterFX()->Properties->PK_ProjectCode(), FilterFromDate, FilterToDate);
}

bool TProjectCodesMX::RefreshDataEx(int APK_ProjectCode)
{
    FPK_ProjectCode = APK_ProjectCode;
    struct TRestore {
        int& Key;
        ~TRestore() { Key = -1; }
    } restore{FPK_ProjectCode};
    return RefreshData();
}
