#pragma once
// TWareFX: the data class of table Ware, the sales and payment wares of the cash desks. The
// output rules offer the payment wares as the wares a rule can be made for. Besides the
// look-ups and filters: the ware lists of menus, kitchens, pickers and report criteria
// (WareFXLists.cpp), the payment, card, fee and provision selects (WareFXPayments.cpp), the
// link groups with their rule-bound availability (WareFXLinks.cpp), bonus points and
// consumption wares (WareFXBonus.cpp), and the report, set-up and channel statements
// (WareFXReports.cpp).
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/WareTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/tables/BaseWareFX.h"

#include <QList>
#include <QString>
#include <utility>

class TDataSet;
class TDbState;

// One payment ware as a cashier uses it, filled by TWareFX::GetPaymentInfo.
struct TWareRecord {
    QString Text;
    int WareNumber = 0;   // 0 after a failed GetPaymentInfo
    int WareSortNumber = 0;
    int WareGroupNumber = 0;
    int WareGroupSortNumber = 0;
    TPaymentType PaymentType = TPaymentType::ptNotDefined;
    Currency Price;       // 100 for a currency ware
    int CountryNumber = -1;   // the currency's country of a currency ware, else -1
    bool PriceInPercent = false;
    // Not filled here: copied and cleared with the record.
    bool Enabled = false;
    int IndexNumber = 0;
    bool AllowZeroPrice = false;
    TWareTypeWare WareType = TWareTypeWare::wtWare;   // not filled here
    int Pcs = 1;
    TFolioTypeSet AutoCheckoutFtSet;   // the folio kinds checked out automatically
};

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
    // The active wares of the ware groups of those kinds, by group and sort number; nothing
    // changes for the empty set.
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

    // The active payment wares (transfer wares first), once per cashier department (column
    // FK_Department).
    void SelectPaymentForDepartments();
    // The active payment wares of every hotel's cashier departments with the hotel's
    // number and name, for wares whose country is outside the common currency: those whose
    // kind is not in AExclPaymentTypeSet, and transfer wares; with the empty set those
    // with a payment kind, as SelectPayment.
    void SelectAllPaymentWareGroups(const TPaymentTypeSet& AExclPaymentTypeSet);
    // The active payment wares outside the common currency with their currency code (of
    // the department's cashier wares for ADepartment 0 or above).
    void SelectForNameHotelSetup(int ADepartment, const TPaymentTypeSet& AExclPaymentTypeSet);
    // The active wares of one payment kind, of the hotels' cashier departments when
    // AHotelCSV (whole numbers, else it raises) is not empty.
    void SelectByWareAndHotel(TPaymentType AWareType, const QString& AHotelCSV);
    // The wares of one payment kind (AWareType is a payment kind, not a ware type).
    void SelectByWareType(int AWareType);
    // The payment wares with each hotel customer number they are sold at.
    void SelectWithHcn();
    // Moves to the first row of that hotel customer number; False when closed.
    bool FindByHcn(int AHcn);
    // The cancellation fee: the fee ware of sort number 1 of a fee group.
    void SelectCancellationFee();
    // Every ware with the VAT group of its result account (FkAccountVatGroup).
    void SelectTaxGroup();
    // The fee ware of that sort number, opened; when none is found the instance is closed
    // with WareNumber -1, Price 0 and WareGroupNumber -1 as its values.
    void OpenFee(int ASortNumber);
    // The fees of every sort number, for the run.
    static TWareFX* SharedFee();
    // The discount provision wares with their hotels (the nexus's "TWareFX_SharedProvision"),
    // and those of every type ("TWareFX_SharedProvisionAll"). When none is found the
    // instance is closed with WareNumber -1 (and the other keys -1, Price 0, no name).
    static TWareFX* SharedProvision();
    static TWareFX* SharedProvisionAll();
    // The VAT groups of the wares, pooled per connection state.
    static TWareFX* SharedTaxGroup(TDbState* AState = nullptr);
    // Whether discounts may be given: disabled with hsDiscountAsNettoPrice off, illegal
    // when it is on and no discount provision ware exists.
    static TWareDiscountStatus WareDiscountStatus();
    // The payment kind of the ware, deleted ones too; ptNotDefined when absent.
    static TPaymentType GetPaymentType(int AWareNumber);
    // The payment wares linked to a card type, per cashier department with its hotel's
    // customer number (columns Number, FK_Department, CustomerNumber ...), for the run.
    static TWareFX* SharedCreditCard();
    // Moves the open card list to the row that decides the payment ware for a card of type
    // ACardTypeNumber at department DepartmentId of hotel customer HotelId, APaymentWareNumber
    // being the ware chosen so far; the card type, then the catch-all type 99, then the
    // ware, the wider steps only without hsBookkeepingPerHotel. False when none fits.
    bool LocateCreditCardExt(int ACardTypeNumber, int APaymentWareNumber, int DepartmentId, int HotelId);
    // Fills AWareRecord from the ware's row of an open payment select (one with the column
    // WaregroupSortNumber); an absent ware sets AWareRecord.WareNumber to 0 alone and gives
    // False. ANote gets the ware's note.
    bool GetPaymentInfo(int AWareNumber, TWareRecord& AWareRecord, QString& ANote);
    // The folio kinds of an AutoCheckout code: after a leading ";" each digit 0 to 4 names
    // sales, invoice, room, hall or table folios; any other text names none.
    static TFolioTypeSet AutoCheckoutFolioTypes(const QString& ACode);
    // The payment wares of the hotels' cashier departments, deleted ones too; prepared
    // again when the list differs from the last one, opened when closed.
    static TWareFX* PaymentInclDeleted(const QString& AHotelCSV);
    // The nexus's "TWareFX_DepartmentPaymentList": the active payment means of department 0
    // but deposits, no-credit and sales wares, prepared and not opened: the caller sets
    // the department on DepartmentColumn and opens.
    static TWareFX* DepartmentPaymentList();

    // Ware lists. Menus: the menus (AValue) or other wares with, for the ware N set as the
    // where-value WareNumber, whether it is an item of each; with both flags the statement
    // joins the menu links itself.
    void SetupForSelectByMenuWare(bool aValue, bool JoinWithXTab);
    // The wares used as menus.
    void SetupForOnlyMenuWare();
    // The items of one menu with their discount and add-on.
    void SetupForSelectAllWareAssignedToMenu(int aMenuWareNumber);
    // The items of one menu for display.
    void SetupForMenu(int AMenuWareNumber);
    // Every active menu.
    void SetupForSelectAllMenues();
    static TWareFX* SharedMenuWare();
    // Kitchen wares (a printer above 0).
    void SelectKitchen();
    static TWareFX* SharedKitchen();
    // How many wares use each kitchen note of type 1 (columns Count, FkKitchenNote).
    void SelectCountGroupByKithenNote();
    // The statement that detaches every ware from its kitchen note; the caller executes it.
    void RemoveAllKitchenNotes();
    // The arrangement-ware picker: with a search text the wares of that type whose name
    // begins with it, in any group; otherwise the wares of the groups WareGroupNumbers
    // (whole numbers, else it raises) for wtWare, every group of another type.
    void SetupForBanketForm(const QString& WareGroupNumbers, TWareTypeWare WareType, const QString& WareSearchStr);
    // Arrangement sales wares with a price look-up code beginning with searchStr (every
    // code for an empty text), by code; not opened.
    void OpenWaresByPLUSearchStr(const QString& searchStr);
    // The same by name, of groups not deleted.
    void OpenWaresByWareNameSearchStr(const QString& searchStr);
    // The sales wares of a cashier unit: with a code the one ware whose code comes next
    // after it, in any department; otherwise the department's cashier wares whose names
    // begin with ASearchName ("" or "%": every name).
    void SelectForWareXPUnit(int AFK_Department, const QString& ASearchPluNumber, const QString& ASearchName);
    // The active wares with their group's name, number, sort number and kind; of one
    // department (any role) for APK_Department 0 or above, once per link.
    void SelectWithWaregroupInfo(int APK_Department);
    // The active wares with their groups and whether any product holds them (Selected).
    void SelectOnlyActiveWithWareGroup();
    // The active sales wares of the ware types and groups (comma lists of whole numbers,
    // else it raises; empty: any) for report criteria.
    void SelectForArrangementReportsListBox(const QString& AWareTypeCSV, const QString& AWareGroupCSV);
    // The active wares linked to the halls of a hotel (one hall for AHallNumber above 0).
    void SelectWaresLinkedToHalls(int AHallNumber, int AHotelNumber);
    // The arrangement extras sold at the hotel's departments (every hotel for a number
    // below 0).
    void SelectExtras(int AHotelNumber);
    // The wares posted on a folio: the caller sets FolioNumberColumn and opens.
    void SelectOnFolio();
    static const QString FolioNumberColumn;   // "FolioNumber"
    // One instance of SelectOnFolio for the run, not opened.
    static TWareFX* GetOnFolio();

    // Link groups. The ware's link group; 0 when unknown or none.
    static int GetWareLinkNumber(TDbState* AState, int AWareNumber);
    // Detaches every ware from the group at once; the group itself stays. Always True.
    static bool DeleteWareLinkGroup(TDbState* AState, int AWareLinkGroup);
    // The active wares that are in a link group.
    void SelectWithWareLink();
    // The active wares of the link groups in the comma list (whole numbers, else it
    // raises), by sort number; not opened.
    void OpenLinkWares(const QString& searchStr);
    // The group's active wares as lines "<group sort>. <ware sort>. <name>", each ended by a
    // carriage return alone; empty for an empty group.
    static QString GetLinkedWaresAsString(int ALinkNumber);
    // The rule of the ware's link group with the group and ware joined.
    void SelectRecurringWareLink(int AWareNumber);
    // Appends the statement whose row tells that the ware's group has a rule.
    void SelectForWareLinkRuleCheck(int AWareNumber);
    // How many of the rule-bound ware are still for sale from AStartDatetime to
    // AEndDatetime, the arrangement line AArrangementLineNumber left out: True with
    // AAvailable set when the rule answers; False (AAvailable untouched) when it does not,
    // and at once for a ware number of 0 or less.
    static bool GetWareAvailability(TDbState* AState, int AWareNumber, TDateTime AStartDatetime, TDateTime AEndDatetime,
                                    int AArrangementLineNumber, int& AAvailable);
    // The same over the patterns linked to the ware itself; 999999 when none applies.
    static void RecurringPatternWareAvailable(TDbState* AState, int AWareNumber, TDateTime AStartDatetime,
                                              TDateTime AEndDatetime, int AArrangementLineNumber, int& AAvailable);
    // Has the database bring its stored availability of rule-bound wares up to date for
    // the period.
    static void RecurringPatternGetWareUpdate(TDbState* AState, TDateTime AStartDate, TDateTime AEndDate);
    // The price rule's amount of the ware at that moment, read with the program's format
    // settings; without one the ware's Price (0 for an unknown ware). A stored text that
    // is no amount raises.
    static Currency GetPriceFromPattern(int AWareNumber, TDateTime ADateTime);

    // Bonus points, on the current row. Earned: BonusPointsPlus per piece when set, else a
    // share of the price (APieces x Price x ABonusPointRatio).
    Currency GetBonusPointsPlusTotal(int APieces, Currency ABonusPointRatio);
    // Cost: BonusPointsMinus per piece; 0 when it is 0 or below.
    Currency GetBonusPointsMinusTotal(int APieces);
    // The bonus system's payment ware (hsBonusSystemPaymentId of the current hotel).
    static int GetBonusSystemPaymentId();
    // Whether the ware is among the group's wares posted on folios that carry a card. One
    // kept instance answers; it runs its statement again only for another group or when
    // found closed.
    static bool GetUsedInBonusSystem(int AWareGroupNumber, int AWareNumber);

    // Consumption wares (power, water ...) charged for a room. The active wares of the type
    // linked to the room type, or of any room type for a room type below 1.
    static int GetNumberOfConsumptionWare(int ARoomTypeNumber, TWareTypeWare Awtw);
    // The wares of the type: a single active one serves every room type; several are told
    // apart by their room-type links.
    void SelectConsumptionWare(int ARoomTypeNumber, TWareTypeWare Awtw);
    // The price of the first active consumption ware of the type for the room type at the
    // hotel; 0 when there is none.
    static Currency GetConsumptionPrice(int ARoomTypeNumber, int AHotelNumber, TWareTypeWare Awtw);

    // Report statements (WareFXReports.cpp). Lists are comma lists of whole numbers and the
    // order an ORDER BY of the statement's own columns, each optionally ASC or DESC; other
    // text raises before anything changes.
    // The ware list report: the wares of the cashier departments AIncludeCDRecords ("" or
    // "-1": any) and of the hotels AHotelNumberStr, without the ware groups
    // AExcludeWareRecords; the department texts of that hotel when one is named, else of all.
    void SelectForWareReport(const QString& AIncludeCDRecords, const QString& AExcludeWareRecords, bool AIncludeAlltypes,
                             bool AIncludePayment, bool AIncludeArrangement, const QString& AOrderBySQL,
                             const QString& AHotelNumberStr);
    // The ware detail report: as above, also by service departments, of live ware groups.
    void SelectForWareDetailReport(const QString& AIncludeSDRecords, const QString& AIncludeCDRecords,
                                   const QString& AExcludeWareRecords, bool AIncludeAlltypes, bool AIncludePayment,
                                   bool AIncludeArrangement, const QString& AOrderBySQL, const QString& AHotelNumberStr);
    // The wares of the transaction report: payments (ASettlement) or sales (ATurnover), the
    // transfer wares counted as TransferAsWare says; settlement wins.
    void SelectForTransReport(const QString& WareGroupCSV, bool ASettlement, bool ATurnover, bool TransferAsWare, bool InclDeleted);
    // The postings of the group's wares: a row means the group has postings.
    void SelectForTransactions(int AWareGroupNumber);
    // The active wares of the groups (of every group but payment groups for an empty list)
    // named "<group sort> <name>", for management-information criteria.
    void SelectWaresForMIS(const QString& AWareGroupCSV);

    // Set-up statements. Every ware of the group (deleted ones too) with each link as names,
    // keys and the keys once more under a "Save" name: the ware manager writes a link table
    // only when the key column differs from its twin. Stock-unit columns only where the
    // database has the table.
    void SetupForAdvancedFields(int AWareGroupNumber, bool AInclBonusSetup, bool AIncludePostForfait);
    // The group's active online wares with their online delivery and booking types; the
    // delivery kinds shown through the look-up sets (columns Number and Name), which are
    // opened when closed.
    void SetupForOnlineFields(int AWareGroupNumber, TDataSet* ALookUpDataSet1, TDataSet* ALookUpDataSet2);

    // Channel statements. The wares of the OTA code (parameter OTACode) with their
    // category's OTA type and VAT percentage.
    void SelectByOtaWareCategory();
    // The wares the requestor has aliases for, with alias, extra texts and price.
    void SelectForSummerHousePortalOTA(int ARequestorId);
    // The ware's name per language of its name translations; no row without translations.
    void SelectNameForSummerHousePortalOTA(int AWareNumber);
    // The aliased wares linked to the room.
    void SelectRoomForSummerHousePortalOTA(int ARoomNumber);
    static const QString OTACodeParam;   // "OTACode"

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
    // The time of day of the ware's default arrangement time; 0 when it has none.
    static TDateTime GetWareDefArrTime(TDbState* AState, int AWareNumber);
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
    // The wares of the packets of products offered online (AllowFilterVelkadoOnline).
    void SelectWaresUsedInOnlineProducts();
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
    // The fee wares of a group kind, of one sort number when it is above 0.
    void SelectFee(TWareGroupType AKind, int ASortNumber);
    // The provision wares of those types (every type for the empty set) with their hotels;
    // the client is opened, and closed with neutral values when nothing is found.
    void SelectProvision(const TWareTypeWareSet& ATypes);
    void SelectCreditCard();
    // Closes the instance and sets the where-values that callers then read.
    void CloseWithValues(const QList<std::pair<QString, Variant>>& AValues);
    // The reference (":<name>") of a text parameter whose value is AText followed by "%",
    // bound by BindTextParams.
    QString BeginsWithParam(const QString& AName, const QString& AText);
    QString TextParam(const QString& AName, const QString& AValue);
    // Builds the statement and gives the text parameters their values; they keep them when
    // the statement is built again with the same parameters.
    void BindTextParams();
    // Adds a parameter column as a copy of a column of the table's definition.
    void AddParamColumn(const QString& AName, const QString& AModelColumn);

    QString FLastHotelCSV;
    QList<std::pair<QString, QString>> FTextParams;
};

namespace WareFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instances.
    static void Finalization();
};
}   // namespace WareFX
