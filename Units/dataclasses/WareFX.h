#pragma once
// TWareFX: the data class of table Ware, the sales and payment wares of the cash desks. The
// output rules offer the payment wares as the wares a rule can be made for.
#include "Platform/rtl/Set.h"
#include "Units/foundation/WareTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/tables/BaseWareFX.h"

#include <QString>

class TDbState;

class TWareFX : public TBaseWareFX {
public:
    explicit TWareFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // The name of the column that carries the department into the statement of SelectPayment.
    static const QString DepartmentColumn;   // "Pk_Department"

    // The payment means ordered by group and ware: the wares with a payment kind, or with
    // AExclPaymentTypeSet not empty those whose kind is not in it; transfer and
    // discount-button wares always. ADepartment 0 or above: only the cashier wares of that
    // department; AActive: no deleted ones; AHotelCSV (whole numbers, else it raises): only
    // those of the hotels' cashier departments. The caller opens.
    void SelectPayment(int ADepartment, TPaymentTypeSet AExclPaymentTypeSet, bool AActive, const QString& AHotelCSV);
    // Leaves out deleted wares.
    void SelectOnlyActive();
    // The wares of the ware groups of those kinds.
    void SelectByWareGroupType(const Set<TWareGroupType>& AWareGroupTypes);
    // The wares not deleted of ware groups of the kind: the items the bookkeeping report
    // books on; -1 when the kind is switched off (rooms by hsRoomDisabling, halls by
    // hsHallDisabling).
    static int BookkeepingItemCount(TWareGroupType AWareGroupType);

    // The active payment wares of every department, opened on first use and kept for the
    // run (until the unit's finalization).
    static TWareFX* SharedPayment();
    // The cancellation fee: the live ware of sort number 1 in a fee group (none when the
    // hotel has no such ware), opened on first use and kept for the run. Its PriceInPercent
    // tells whether the fee is a share of the price or an amount.
    static TWareFX* SharedCancellationFee();
    // The payment means of every department, deleted ones too: one instance per connection
    // state (AState, else the caller's default state), kept in the pool and opened again
    // when found closed.
    static TWareFX* SharedPaymentInclDeleted(TDbState* AState = nullptr);
    // The gift-certificate wares, pooled per connection state as the payments above.
    static TWareFX* SharedGiftCertificate(TDbState* AState = nullptr);
    // The payment wares of kind account receivable in payment groups, for the run.
    static TWareFX* SharedAccountReceivable();
    // The wares of room and hall groups (booked and manual): the nexus's component
    // "TWareFX_SharedProduct".
    static TWareFX* SharedProduct();
    // The active wares with their group's text, sort number and kind, ordered by group and
    // ware: one instance for the run.
    static TWareFX* SharedActive();

    // The hotel list of the last payment select.
    const QString& LastHotelCSV() const { return FLastHotelCSV; }
    // The department set on the last payment select's parameter column; 0 when none is set.
    int LastDepartmentId();

    // Single-ware look-ups: a ware that does not exist gives 0, the empty text, False or
    // wtWare, never an error.
    static bool ExistsWareNumber(TDbState* AState, int AWareNumber);
    static QString GetWarename(TDbState* AState, int AWareNumber);
    static int GetWareDuration(TDbState* AState, int AWareNumber);
    static int GetWareDefaultMinutes(int AWareNumber);
    static bool GetWareOnAllDays(TDbState* AState, int AWareNumber);
    static TWareTypeWare GetWareType(int AWareNumber);
    static bool IsPlaceTextNeeded(int AWareNumber);
    static QString GetPlaceTextDescription(int AWareNumber);
    static QString GetNoteText(int AWareNumber);
    // The ware at that sort number in that group.
    static int GetWareNumber(TDbState* AState, int AWareGroupNumber, int AWareSortNumber);
    static QString GetCarResCategoryCode(int AWareNumber);
    // The group's sort number right-aligned in 4 characters, a blank and the ware's name.
    static QString GetWareNameForMIS(int AWareNumber);

    // Writes ANote on the ware at once when it differs from the stored note; a missing ware
    // or an equal note writes nothing.
    static void SaveNote(TDbState* AXState, int AWareNumber, const QString& ANote);
    // The sort number for a new ware of the group: one above the highest active one, 1 for
    // an empty group. The hotel list does not narrow it: sort numbers count over the group.
    static int GetNextSortNumber(int AWareGroupNumber, const QString& AHotelNumberList);
    // Active wares of hall groups that carry no deletion mark.
    static int GetWareAccountCount();
    // Active wares in groups of that kind.
    static int GetWaretypeCount(TWareGroupType AWareType);
    // The payment kinds 0 to 21 of a comma text; other and unreadable items are skipped.
    static TPaymentTypeSet CSV2PaymentTypeSet(const QString& Value);
    // Whether live packets hold the ware; AListOfPackets gets their names joined by ",".
    static bool WareUsedInPacket(int AWareNumber, QString& AListOfPackets);

    // On an open instance, whatever it selects.
    // Opens the client dataset when closed and moves to the ware.
    bool Find(int AWareNumber);
    // Moves to the barcode (without regard to case); False when the instance is closed.
    bool FindByBarcode(const QString& ABarcode);
    // Whether the ware is in the set, without moving.
    bool LookupWare(int AWareNumber);
    // The Count of the row of the kitchen note AId (a count select's column); 0 when absent.
    int GetKitchenNoteIdCount(int AId);
    // ATemplateStr formatted with the ware's sort number, name, group sort number and group
    // text; empty for a ware that is not in the set. The set must carry the group columns.
    QString GetWareCaption(int Id, const QString& ATemplateStr);

    // Where-line filters.
    void SearchByType(const TWareTypeWareSet& AWareTypeWareSet);
    void SearchByPaymentTypes(const TPaymentTypeSet& ASetOfPaymentTypes);
    void SearchNotByPaymentTypes(const TPaymentTypeSet& ASetOfPaymentTypes);
    // A comma list of group numbers; whole numbers only, else it raises.
    void SelectWithWareGroupNumber(const QString& AWareGroupNumberCSV);
    void SelectOnlyGiftCertificateWare();
    // The wares of the products of a comma list of product numbers; whole numbers only, else
    // it raises.
    void SelectOnlyForProducts(const QString& AProductList);
    void SelectByWare(int AWareNumber);
    void SelectKeyName();
    void SelectSharedActive();
    // A reservation and guest that still use the ware on an arrangement line; the caller
    // sets the ware number and opens.
    void SelectWareIsUsedInFutureArrangement();

    // Department and hotel filters.
    // The wares of one cashier department in the department's order; the caller sets
    // FkDepartment and WareGroupNumber (0: every group) and opens.
    void SelectByCashierDepartment();
    static const QString FkDepartmentColumn;   // "FkDepartment"
    // Whether the department select's parameters now hold these values.
    bool ParamEqualValues(int AWaregroupId, int ADepartmentId);
    void SelectByDepartment();
    void SelectWithUserDepartments(int AUserIdNumber);
    // Nothing for a number below 0.
    void SelectWithTableDepartment(int ADepartmentNumber);
    // Nothing for an empty list or "-1"; otherwise whole numbers only, else it raises.
    void SelectWithHotels(const QString& AHotelNumberList, TBooleanFunction AOperator);
    // The hotel filter with parameters HotelNumberCSV and Operator around the caller's lines.
    void SelectWithHotelPre();
    void SelectWithHotelPost();
    static const QString HotelNumberCSVColumn;   // "HotelNumberCSV"
    static const QString OperatorColumn;         // "Operator"
    // Transfer wares with a cashier link, and transfer payments; the department is not used.
    void SelectWareWithTransferTypes(int ADepartmentNumber);

    // Set-to-text: the ordinals in rising order joined by ","; empty for the empty set.
    static QString FromSetOfToStr(const TPaymentTypeSet& Value);
    static QString FromSetOf1ToStr(const TWareTypeWareSet& Value);

private:
    void SelectCancellationFee();
    // Adds a parameter column as a copy of a column of the table's definition.
    void AddParamColumn(const QString& AName, const QString& AModelColumn);

    QString FLastHotelCSV;
};

namespace WareFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instances.
    static void Finalization();
};
}   // namespace WareFX
