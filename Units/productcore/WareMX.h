#pragma once
// TWareMX: the manager around wares. In state lsDiscount it keeps the discount grid: one
// row per ordinary ware and, per discount category, an amount column (named by the
// category's number) and a rule-set column ("Rule" and the number), loaded from and written
// back to WareCategoryDiscountXTab. Its class operations write a ware's link tables (halls,
// online booking types, rooms, room types, table departments, week days) from the key texts
// of the ware set-up select, and answer whether a ware is still in use.
//
// It sits above the customers because a ware's hotels are read through the shared hotel
// list.
#include "Units/data/BaseMX.h"

#include <QString>

class TBasicClient;
class TWareFX;
class TWareGroupFX;

enum class TLogicState { lsWare, lsDiscount };

class TWareMX : public TBaseMX {
public:
    explicit TWareMX(TComponent* AOwner = nullptr);

    TLogicState LogicState() const { return FLogicState; }
    void SetLogicState(TLogicState Value) { FLogicState = Value; }

    void DiscardData() override {}
    // lsDiscount: writes the grid's changed amounts and rule sets; lsWare: True.
    bool ApplyData() override;
    // lsDiscount: the ware-group list; otherwise none.
    TBasicClient* GetMasterDataset() override;
    // lsDiscount: the discount grid; otherwise none.
    TBasicClient* GetDetailDataset() override;
    // lsDiscount: builds the grid and fills it once per manager; lsWare: False.
    bool RefreshData() override;

    // The link writers. Each walks the set-up dataset from its first row and, for a ware
    // whose edited key text differs from the saved one, replaces the ware's links with
    // those of the edited text on the dataset's connection state: a part that is no whole
    // number of at least 0 (for week days, a digit of 7 or more) gives no row.
    static void UpdateHallNumbers(TWareFX& AWareDataSet);
    static void UpdateOnlineBookingTypes(TWareFX& AWareDataSet);
    static void UpdateRoomNumbers(TWareFX& AWareDataSet);
    static void UpdateRoomTypeNumbers(TWareFX& AWareDataSet);
    static void UpdateTableDepartments(TWareFX& AWareDataSet);
    static void UpdateWeekDays(TWareFX& AWareDataSet);
    // Writes every row's StockUnitId into its ware, when the set-up dataset carries it.
    static void UpdateStockUnit(TWareFX& AWareDataSet);
    // Writes every row's GiftTokenTypeId into its ware.
    static void UpdateGiftCertificate(TWareFX& AWareDataSet);

    // The hotels at whose cashier departments the ware is sold, in the shared hotel list's
    // order, joined by ",".
    static QString GetWareHotelList(int AWareNumber);
    // Whether the ware follows a recurring pattern of its own.
    static bool WareHasRecurringRule(int AWareNumber);
    // Whether the ware's link group has a rule.
    static bool WareHasWareLinkRule(int AWareNumber);
    // A live reservation and guest that still use the ware on an arrangement line;
    // AReferenceNumber is 0 (and AGuestNumber untouched) when none does. One prepared
    // statement serves every call of the run.
    static bool WareIsUsedInFutureArrangement(int AWareNumber, int& AReferenceNumber, int& AGuestNumber);
    // The names of the active menus that hold the ware, each ended by CR LF.
    static bool WareIsUsedInMenuWare(int AWareNumber, QString& AUsedInMenuWare);

    // The manager of the run, made on first use.
    static TWareMX* Shared();

    // The grid's column names of a discount category.
    static QString AmountColumn(int ACategoryNumber);
    static QString RuleColumn(int ACategoryNumber);

private:
    void CreateGrid();
    void FillGrid();

    TLogicState FLogicState = TLogicState::lsWare;
    TBasicClient* FGrid = nullptr;           // owned by the manager
    TWareGroupFX* FWareGroups = nullptr;     // owned by the manager
};

namespace WareMX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared manager and the prepared statement.
    static void Finalization();
};
}   // namespace WareMX
