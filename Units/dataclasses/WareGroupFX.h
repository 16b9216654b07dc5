#pragma once
// TWareGroupFX: the data class of table Waregroups, the groups that wares are sold and booked
// in; each group has a kind (TWareGroupType, stored in Payment), a colour and sort order for
// the till and report lists, and sales departments. Report windows build their ware-group
// criteria from its selects; the shared instances are read-only lists for the run.
#include "Platform/rtl/Set.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/WareTL.h"
#include "Units/tables/BaseWaregroupsFX.h"

#include <QString>

class TClientDataSet;
class TDbState;

class TWareGroupFX : public TBaseWaregroupsFX {
public:
    // Lists by SortNumber unless told otherwise.
    explicit TWareGroupFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TWareGroupFX() override;

    // Leaves out deleted groups (MarkAsDeleted NULL or '0' is active).
    void SelectOnlyActive();
    void SelectOnlyWithArrangement();
    void SelectWithActiveDepartment();
    // Keeps the groups of those kinds; the empty set keeps every group.
    void SearchByWareGroupType(const TWareGroupTypeSet& AWareGroupTypes);
    void SelectByType(const TWareGroupTypeSet& AWareGroupTypes);
    void ExcludeWareGroupType(const TWareGroupTypeSet& AWareGroupTypes);
    // Groups sold in the listed hotels; nothing for an empty list or "-1", whole numbers
    // only otherwise, else it raises.
    void IsWareGroupInHotelList(const QString& AHotelNumberList, TBooleanFunction AOperator);
    void SelectWithUserDepartments(int AUserIdNumber);
    // Groups holding a ware that is not deleted, of the comma list of ware types when one
    // is given (whole numbers only, else it raises).
    void SelectWithWareType(const QString& AWareTypeCSV);
    // Sets the order only for a text that is not empty.
    void SetOrderBySQL(const QString& AOrderBySQL);

    // Statements that replace the select.
    void SelectJoinWithWareGroupsDepartmentsXtab(bool ASelectDepartmentNumber);
    void SelectWithHotels(const QString& AHotelNumberList, TBooleanFunction AOperator);
    // The groups of the wares of a comma list of products (whole numbers only, else it raises).
    void SelectOnlyForProducts(const QString& AProductNumbersList);
    void SelectForWareGroupSetup(const QString& AHotelNumberCSV, TBooleanFunction AOperator, bool AShowDeleted);
    // The active groups sold in one department of one hotel in the department's order, with
    // their colour; the caller sets PK_Department and HotelNumber and opens.
    void SelectWithHotelAndDepartment();
    static const QString DepartmentParam;   // "PK_Department"
    static const QString HotelParam;        // "HotelNumber"
    void SetupForTranslation(bool aOnlyOnline);
    void SelectWareGroupsForMIS();

    // Sets FkColor of every group to the ware-group colour row of its colour; of several
    // rows of the same colour the highest ColorId wins.
    void UpdateColorFk();
    // A second cursor on this data class's rows, made on first call.
    TClientDataSet* GetClone();

    static TWareGroupFX* Shared();
    static TWareGroupFX* SharedPayment();
    static TWareGroupFX* SharedProvision();
    // The active groups of the kinds sold at a department (ware, fee, provision, manual rooms
    // and halls), opened for the department and hotel; one named instance for the run.
    static TWareGroupFX* GetWaregroupByDep(int APK_Department, int AHotelNumber);
    static const QString WaregroupByDepName;   // "TWareGroupFX_GetWaregroupByDep"
    static const TWareGroupTypeSet DepartmentKinds;
    // The first active group of the kind; AWareGroupNumber untouched when there is none.
    static bool GetWaregroupByPaymentType(int& AWareGroupNumber, TWareGroupType APaymentType);
    // The kind of a group; wgtware for one that does not exist.
    static TWareGroupType GetWaregroupType(int AWareGroupNumber);
    // The payment groups' sort numbers (and numbers) joined by ", ", read once per run.
    static QString GetWaregroupPaymentCSV();
    static QString GetWaregroupPaymentIdCSV();

private:
    TClientDataSet* FClone = nullptr;
};

namespace WareGroupFX {
// The ordinals of the kinds joined by ","; "-1" (no kind) for the empty set.
QString TypeList(const TWareGroupTypeSet& AWareGroupTypes);
// The ordinals of the kinds joined by ","; empty for the empty set.
QString OrdinalList(const TWareGroupTypeSet& AWareGroupTypes);

class TUnitController {
public:
    static void Initialization();
    // Frees the shared instances and forgets the payment texts.
    static void Finalization();
};
}   // namespace WareGroupFX
