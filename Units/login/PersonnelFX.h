#pragma once
// TPersonnelFX: the data class of table Personel, the staff who sign in. This unit holds
// what the settings, the window settings and the hotel lists ask of the staff: the shared
// list of all users, the hotel's own user (owner of its default window settings), and the
// selects by user type and by department.
#include "Platform/rtl/Set.h"
#include "Units/login/PersonelTL.h"
#include "Units/tables/BasePersonelFX.h"

#include <QString>

using TPersonelTypeSet = Set<TUserType>;

class TPersonnelFX : public TBasePersonelFX {
public:
    using TBasePersonelFX::TBasePersonelFX;

    static const QString SharedName;   // "TPersonnelFX_Shared"

    // Every user, read once on first use and kept on the nexus.
    static TPersonnelFX* Shared();
    // The hotel user (type utHotel) of hotel AHotelNumber: active, not deleted and in a
    // department of that hotel that is not deleted; -1 when there is none. AUserIDNumber
    // does not narrow it.
    static int GetDefaultUISettingUserId(int AUserIDNumber, int AHotelNumber);

    // --- selects; the caller opens
    void SelectDefaultUISettingUserId(int AUserIDNumber, int AHotelNumber);
    // Adds the user-type condition; an empty set adds none.
    void SelectByPersonelTypeSet(TPersonelTypeSet ATypes);
    // The distinct staff of the listed departments, ordered by user code. Without
    // UpgradeOnly the statement is built anew; with it the list narrows the statement built
    // before. ADepartmentListCSV is a list of whole numbers (EConvertError otherwise, before
    // anything changes); an empty list adds no department condition.
    void SelectPersonelByDepartment(const QString& ADepartmentListCSV, bool UpgradeOnly);
};
