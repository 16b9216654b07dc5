#pragma once
// TFolioFX: the data class of table Folios, the bill accounts that postings are made on.
// Reports and the posting logic read folio balances and the folio's check of its lines here;
// the cashier finds or creates the folio of a posting, checks folios out and keeps their
// project codes. A folio can be split: its split folios point to it (FkFolio), and the split
// list (Split) shows a main folio with its splits beside the folio list.
// The class operations keep their queries as named shared instances on the nexus, prepared
// once and reused.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/DocumentTypeTL.h"
#include "Units/foundation/FolioSearchTL.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/HallTypeTL.h"
#include "Units/foundation/OTATL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseFoliosFX.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TFolioSplitFX;

// Whether table Folios has the column FkFolio, and so split folios: settled by the first
// select that asks for the folio kinds.
namespace FolioSplit {
constexpr int Unsettled = 2;
constexpr int Supported = 1;
constexpr int Unsupported = 0;
}   // namespace FolioSplit
extern int FolioSplitSupport;

class TFolioFX : public TBaseFoliosFX {
public:
    using TFolioEvent = std::function<void(TFolioFX& Sender)>;

    explicit TFolioFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TFolioFX() override;

    // --- the class's own state
    // Set by OnBeforeCheckout to let Checkout close the current folio.
    bool FolioCheckoutReady() const { return FFolioCheckoutReady; }
    void SetFolioCheckoutReady(bool Value) { FFolioCheckoutReady = Value; }
    // Undecided until set; reads true only once set so.
    bool InvoiceSpecified() const { return FInvoiceSpecified == TYesNo::ynYes; }
    void SetInvoiceSpecified(bool Value) { FInvoiceSpecified = Value ? TYesNo::ynYes : TYesNo::ynNo; }
    // The result columns a search asks for.
    QString VisibleFieldList() const { return FVisibleFieldList; }
    void SetVisibleFieldList(const QString& Value) { FVisibleFieldList = Value; }
    QString PictureFileName() const { return FPictureFileName; }
    void SetPictureFileName(const QString& Value) { FPictureFileName = Value; }
    // The list of a main folio and its splits, made on first use on the same state.
    TFolioSplitFX& Split();
    bool HasSplit() const { return bool(FSplit); }
    // Called for each folio before Checkout closes it.
    TFolioEvent OnBeforeCheckout;

    // --- read from the current row
    // The folio the cashier stands on: the split list's current one while that list is open.
    int FolioId();
    bool IsOpen();
    // The table booking's columns when the select gives them, else 0.
    int TableNumber() const { return IntegerOr0(QStringLiteral("TableNumber")); }
    int ChairNumber() const { return IntegerOr0(QStringLiteral("ChairNumber")); }
    int RestReferenceNumber() const { return IntegerOr0(QStringLiteral("RestReferenceNumber")); }
    int RestReservationNumber() const { return IntegerOr0(QStringLiteral("RestaurantReservationNumber")); }

    void SetState(TDbState* Value) override;

    // The balance of one folio (dbo.GetFolioBalance); false when the folio does not exist.
    static bool GetBalance(Currency& AAmount, int AFolioNumber);
    // The sum of the balances of the reservation row's folios, 0 for a row without folios.
    // True when the select gave its row, which an aggregate always does.
    static bool GetBalance(Currency& AAmount, int AReferenceNumber, int AGuestNumber);
    // The same sums for every reservation row with folios of the reservations given, by
    // reference and guest number, one select per block of reservations; a row without
    // folios is not in it (its balance is 0).
    static QHash<QPair<int, int>, Currency> GetBalances(const QList<int>& AReferenceNumbers);
    // The balance of one folio and the last date of its owner postings (user numbers 2 and
    // 3), filled whatever AGetOwnerPostDate says; false when the folio does not exist.
    static bool GetBalance(Currency& AAmount, TDateTime& AOwnerPostDate, int AFolioNumber, bool AGetOwnerPostDate);
    // The folio's balance lies strictly within half a cent less a hair of 0. A folio that does
    // not exist has no balance and is not in balance.
    static bool InBalance(int AFolioNumber);
    // The balance of the guest's folios billed to an address of that kind; 0 when none.
    static Currency GetBalanceByAddressType(int AReferenceNumber, int AGuestNumber, TAddressType AAddressType);
    // The shown lines of the folio (of the receipt, APkInvoice above 0) against the other
    // lines of their postings: true when no row comes back (the figures untouched) or when
    // Front less Behind, to the cent, lies strictly within one.
    static bool GetTotalCheck(Currency& TotalFront, Currency& TotalBehind, Currency& XTax, Currency& Tax, int AFolioNumber,
                              int APkInvoice);
    // The number of folios with the keys given: reference above 0, guest 0 or more, address
    // above 0, and only open ones when AOpenFolio; 0 when nothing comes back.
    static int Count(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AAddressNumber, bool AOpenFolio);
    // The first folio of the reservation guest (any guest for AGuest below 0) billed to an
    // address of that kind; 0 when there is none.
    static int GetFolioByAddressType(int AReference, int AGuest, TAddressType AAddressType);
    // Moves the reservation's folios from one project code to another in one statement; a
    // folio without project code counts as having the old one.
    static void UpdateProjectCode(TDbState* AState, int AReferenceNumber, int AValueOld, int AValueNew);
    // The message of a failed total check, for the current folio.
    QString GetTotalCheckMsg(Currency ATotalFront, Currency ATotalBehind, Currency AXTax, Currency ATax);

    // The folio a posting goes on (the database's FindFolioNumber): the guest's open folio for
    // the split bill and ware, or the table booking's; created when none is open and
    // ACreateNewFolioIfNotExists. 0 when there is none.
    static int FindFolioNumberSP(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AUserIDNumber, int AWareNumber,
                                 int ASplitbillNumber, bool ACreateNewFolioIfNotExists, int AFirstAddressNumber,
                                 int ATableReservationNumber);
    // The same for a product's posting by the signed-in user, created when needed.
    static int GetRosquelleFolioNumber(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AProductNumber,
                                       int ASplitBillNumber);
    // The folio's hotel; 0 for a folio that does not exist.
    static int GetHotelCustomerNumber(int AFolioNumber);
    // The reservation row and room of the folio through its room line; the arguments stay
    // as they are when the folio has none.
    static void GetBookingDetails(int AFolioNumber, int& ReferenceNumber, int& GuestNumber, int& RoomNumber);
    // The newest day a power or water consumption was posted on the guest's folios; 0 when
    // none was.
    static TDateTime GetRecentConsumptionDate(int AReferenceNumber, int AGuestNumber);
    // Adds the numbers of the guest's open folios to the list; the list's count.
    static int SelectedFolioNumbers(int AReferenceNumber, QStringList& AFolioNumbers, int AGuestNumber);
    // The same as a comma text.
    static int SelectedFolioNumbers(int AReferenceNumber, QString& AFolioNumbers, int AGuestNumber);
    // Deletes the closed, empty folios of ended reservations (the database's DeleteOldFolios).
    static TDeleteInfo DeleteOldFolios(TDbState* AState, TProgramPart DeletedBy);
    // The bonus the folio's customer may still spend, into AResult's AAmountSaldo (AResult
    // cleared first). False when the database gave no row or failed.
    static bool PostAmount(int FolioNumber, Currency AAmount, TLoyaltyCardResult& AResult);
    // The card text of a registered card; empty when there is none.
    static QString GetFolioCardString(int AFK_Card);
    // The overall discount of the customer a card belongs to, by the card's key or else by
    // its text; 0 when none.
    static double GetCostumerDiscountAll(const QString& CardString, int FK_Card);

    // --- the folio lists; each builds the statement, the caller sets the keys (through the
    // accessor) first and opens.
    // The folios of one kind, keyed by reference (and guest for room and hall folios: guest 0
    // or the guest), or by folio number. True when split folios are supported, and so each
    // row carries its SplitCount. Table folios come with their booking, table and chair;
    // IsTablebookingEnabled says whether the table is the booking's hall or the chair link's.
    bool SelectForFolioType(TFolioType AFoliotype, bool IsTablebookingEnabled);
    // All folio columns with the kind computed as FolioType.
    void SelectFolioWithType();
    // The shared list of that select, reopened for one folio; owned by the nexus.
    static TFolioFX& GetFolioWithType(int AFolioNumber);
    // The folios without reservation that the invoice view lists. AState 1 picks by OpenStatus
    // (open, closed or all), 4 selects nothing, any other picks open folios (ynYes) or the
    // folios invoiced on or before AStartDate (3), between the dates when they differ, or on
    // AStartDate (ynNo). AHotelNumber below 0 means any hotel.
    void SelectForInvoiceView(int AState, TDateTime AStartDate, TDateTime AEndDate, TYesNo OpenStatus, int AHotelNumber,
                              bool AAddOwnerRoomNumber, bool LBalance);
    // The invoiced folios without reservation, of the hotels in AHotelNumberList (whole
    // numbers only, anything else raises) when VisibleFields holds ";Hotels;". LastName only
    // when VisibleFields holds ";LastName;".
    void SelectInvoiceList(const QString& AHotelNumberList, const QString& ASearchStr, const QString& VisibleFields);
    // Adds the criteria columns of the combined search to the definition (values set on them
    // while closed are the criteria) and leaves the automatic select mode.
    void InitInvoiceResult();
    // The combined folio, bill and invoice search over the criteria set: sales and invoice
    // folios, room and hall folios (or reservations without folios) and table bookings, each
    // row with the columns of FolioSearchColumns that VisibleFields names (";"-separated;
    // unknown names are ignored), absent ones as NULL. Criteria are bound parameters; the hotel
    // and ware lists are whole numbers (anything else raises). At most
    // hsSearchResultTopRowLimit rows when that is above 0.
    void SelectInvoiceResult(int LoginDepartment, int SepEcoDepartment, TSearchAmountTypeSet AAmountTypeSet,
                             TSearchDateTypeSet ADateTypeSet, const QString& VisibleFields);
    // The folios with at least one posting on the invoice (parameter FkInvoice), with room,
    // table, chair and address type.
    void Select4Reprint(int AFkInvoice);

    // --- the open list (false or 0 while it is closed)
    // Moves to the folio, in the list or else in the open split list.
    bool Find(int AFolioNumber);
    // Moves to the folio billed to an address of that kind (and of the guest, 0 or more);
    // false when the select has no AddressType column.
    bool Find(TAddressType AddressType, int GuestNumber);
    bool FindIntInField(const QString& AFieldName, int AValue);
    // Whether the list holds the folio; the cursor stays.
    bool Lookup(int AFolioNumber);
    // Opens the folio with a row lock in a transaction of the state (begun when none runs);
    // whether it opened.
    bool Lock(int AFolioNumber);
    // (Re)opens the split list of the main folio AFolio (open folios only with AOpenOnly)
    // and puts its cursor back on the folio it stood on.
    void RefreshSplit(int AFolio, bool AOpenOnly);
    // Writes what the split list changed and closes it.
    void CloseSplit();
    // A split list whose main folio is not AFolioNumber.
    bool IsSplitFolio(int AFolioNumber);
    // Opens or closes the current folio and the split list's current one.
    void SetStatus(bool AValue);
    // True when no folio of the list, nor of the open split list, is open.
    bool CanCloseFolio(TResultCodeFolio& ResultCode);
    // Closes every folio of the list from the current one round to it (a main list each
    // folio's splits first), each after OnBeforeCheckout allowed it; false when a folio was
    // refused. With SkipClose, or on a
    // closed or empty list, nothing is closed and the result is true.
    bool Checkout(bool SkipClose);
    bool ProjectCodeExistsOnAll();
    // Whether every folio of the list but the current one has a guest-card link in force;
    // false while the list is closed. The cursor stays.
    bool ReservationFolioCardCount();
    // Gives the folios without a project code the value.
    void SetProjectCodeOnAll(int AValue);
    // Whether the current row has no bill layout yet.
    bool UpdateBillLayoutNeeded();
    // The document a folio of the current kind prints as.
    TDocumentType FolioTypeToDocumentType(THallTypeResourceType RessourceType) const;

    // The kind of the current row: the FolioType column of a select that gives one, else
    // what the row says (a reservation's folio is a room folio, a table booking's a table
    // folio, one on an address without a reservation an invoice folio, any other a sales
    // folio).
    TFolioType FolioType() const;
    // The kind a bill is laid out for: the kinds a bill has no layout of fall back.
    TFolioType FolioType4Bill() const;
    // The open folio of the list: with AFolioNumber below 1 the first open one, else that
    // folio when it is open; 0 when there is none or the list is closed. The cursor stays.
    int LookupFolioOpen(int AFolioNumber);
    // The tab text of a folio: its number, "(O)" or "(C)" and "- " with the name. AOpenFolio
    // tells whether the folio is open (true for one not in the list).
    QString GetTabCaption(bool& AOpenFolio, int AFolioNumber, const QString& AName);

protected:
    // The list the operations read: the client dataset while it is open, else the query.
    TDataSet& Rows() const;
    TBasicClient* CreateClient() override;

private:
    friend class TClientFolio;
    int IntegerOr0(const QString& AFieldName) const;
    // Checkout of this list, as a main list or as a split list.
    bool CheckoutRows();
    // Closes the current folio and posts the row.
    void CloseCurrent();

    bool FFolioCheckoutReady = false;
    TYesNo FInvoiceSpecified = TYesNo::ynUndefined;
    QString FVisibleFieldList;
    QString FPictureFileName;
    std::unique_ptr<TFolioSplitFX> FSplit;
};

// The split list of a folio: the main folio and the folios split from it.
class TFolioSplitFX : public TFolioFX {
public:
    using TFolioFX::TFolioFX;
};

// The client dataset of a folio list: after each scroll to a folio that has splits
// (SplitCount above 0) it shows that folio's open splits in the split list; on a folio
// without splits it closes the split list of the folio before.
class TClientFolio : public TBasicClient {
public:
    using TBasicClient::TBasicClient;

protected:
    void DoAfterScroll() override;
};

namespace FolioFX {
class TUnitController {
public:
    // The split column is unsettled again for the next connection.
    static void Initialization();
    static void Finalization();
};
}   // namespace FolioFX
