#pragma once
// TWareDepartmentsXtabFX: the data class of link table WareDepartmentsXtab, which says in
// which departments a ware is sold, served, booked on tables or charged automatically
// (TDepartmentType); through the departments' hotels it says which hotels a ware belongs to.
#include "Units/foundation/WareTL.h"
#include "Units/tables/BaseWareDepartmentsXtabFX.h"

#include <QString>

class TDbState;

class TWareDepartmentsXtabFX : public TBaseWareDepartmentsXtabFX {
public:
    using TBaseWareDepartmentsXtabFX::TBaseWareDepartmentsXtabFX;

    // The wares of one department and group in the department's order; every role counts.
    void SelectWithDepartment(int APK_Department, int AWareGroup);
    // The ware's links of one role with the departments' codes, in code order; with a hotel
    // list only those of its hotels.
    void SelectWithDepartmentSortNumber(TDepartmentType AType, int AWareNumber, const QString& AHotelCSV);
    // The ware's links of one role, of the listed hotels when a list is given.
    void SelectWithHotels(int AWareNumber, TDepartmentType AType, const QString& AHotelCSV);
    // The transfer wares (Ware.Type 4) with the code of the department each is linked to.
    void SelectWithTransferTypes();
    // The links in the departments the user belongs to.
    void SelectWithUserDepartments(int AUserIdNumber);

    // Whether the ware is sold at one of the user's departments.
    static bool DepartmentBelongsToUser(int AWareNumber, int APK_UserIDNumber);
    // Whether exactly that link exists.
    static bool Exists(int AWareNumber, TDepartmentType AType, int AFK_Department);
    // The departments of the ware's links of one role, in code order: their keys joined by
    // "," in ACSVKeyString and their codes joined by "," in ADepartmentString.
    static void GetDepartments(TDepartmentType AType, int AWareNumber, const QString& AHotelNumberList,
                               QString& ADepartmentString, QString& ACSVKeyString);
    // The whole table, opened on first use and kept for the run.
    static TWareDepartmentsXtabFX* SharedFiltered();

private:
    // " AND (Departments.HotelNumber = a OR ...)": every item read as a whole number, -1
    // when it is none; nothing for an empty list.
    void AddHotelCondition(const QString& AHotelCSV);
};

namespace WareDepartmentXtabFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instance.
    static void Finalization();
};
}   // namespace WareDepartmentXtabFX
