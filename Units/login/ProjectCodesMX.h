#pragma once
// TProjectCodesMX: the project codes that may be used in a period. Its master list holds
// every project code and filters out those not valid between FilterFromDate and
// FilterToDate; the filter reads each tested code from the database.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseMX.h"
#include "Units/login/ProjectCodesFX.h"

class TProjectCodesMX : public TImplementedFilterBaseMX {
public:
    // Without AState the list is read on the read-only default state; applying new rows
    // needs a state that writes.
    explicit TProjectCodesMX(TComponent* AOwner = nullptr, TDbState* AState = nullptr);

    TProjectCodesFX* MasterFX() const;

    // The filter period; -1 is no bound.
    TDateTime FilterFromDate = -1;
    TDateTime FilterToDate = -1;

    // Whether the project code may be used from AFromDate to AToDate (a date not above 0
    // takes the filter's). A key below 1 (no project) and the code being refreshed always
    // may; a code that does not exist may not.
    bool Check(int APK_ProjectCode, TDateTime AFromDate, TDateTime AToDate);
    // RefreshData during which APK_ProjectCode passes the filter whatever its validity, so
    // that the code chosen stays in the list.
    bool RefreshDataEx(int APK_ProjectCode);

protected:
    bool CheckFiltration() override;

private:
    int FPK_ProjectCode = -1;
};
