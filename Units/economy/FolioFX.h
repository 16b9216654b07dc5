#pragma once
// TFolioFX: the data class of table Folios, the bill accounts that postings are made on.
// Reports and the posting logic read folio balances and the folio's check of its lines here.
// The class operations keep their queries as named shared instances on the nexus, prepared
// once and reused.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseFoliosFX.h"

#include <QString>

class TFolioFX : public TBaseFoliosFX {
public:
    using TBaseFoliosFX::TBaseFoliosFX;

    // The balance of one folio (dbo.GetFolioBalance); false when the folio does not exist.
    static bool GetBalance(Currency& AAmount, int AFolioNumber);
    // The sum of the balances of the reservation row's folios, 0 for a row without folios.
    // True when the select gave its row, which an aggregate always does.
    static bool GetBalance(Currency& AAmount, int AReferenceNumber, int AGuestNumber);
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

private:
    int IntegerOr0(const QString& AFieldName) const;
};
