#pragma once
// TPersonelDepartmentsXtabFX: the links of staff to departments (table
// PersonelDepartmentsXtab). A user may work in departments of several hotels; his hotels are
// the hotels of his departments. Class operations only.
#include "Units/tables/BasePersonelDepartmentsXtabFX.h"

#include <QString>

class TPersonelDepartmentsXtabFX : public TBasePersonelDepartmentsXtabFX {
public:
    using TBasePersonelDepartmentsXtabFX::TBasePersonelDepartmentsXtabFX;

    // The numbers of the user's not deleted departments; true when he has any.
    static bool GetDepartmentNumbers(int AUserIDNumber, QString& DepartmentNumbers);
    // The hotels of the user's departments (of every user's for the support login), joined
    // by ","; deleted departments, users and hotels count.
    static QString GetHotelNumbersFromUserIDNumber(int AUserIDNumber, bool IsMarolindMaster);
    static bool DepartmentBelongsToUser(int APK_DepartmentNumber, int APK_UserIDNumber);
    static bool Exists(TDbState* AState, int AUserIDNumber, int APK_Department);
    // Adds the link unless it exists; AState must be writeable.
    static void Add(TDbState* AState, int AUserIDNumber, int APK_Department);
    static void Remove(TDbState* AState, int AUserIDNumber, int APK_Department);
};
