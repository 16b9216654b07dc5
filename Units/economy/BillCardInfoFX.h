#pragma once
// TBillCardInfoFX: the card details the card library returned for each card payment posted on
// a folio (table BillCardInfo, one row per posting), selected with the bill number of the
// posting when it has been billed, so that a row tells whether its payment is on a bill. It
// saves a charge's details, answers whether every card of the rows is checked out, and masks
// the stored card number inside receipt texts: a card number is never printed whole.
#include "Units/foundation/CreditCardTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/tables/BaseBillCardInfoFX.h"

#include <QString>

class TBillCardInfoFX : public TBaseBillCardInfoFX {
public:
    using TBaseBillCardInfoFX::TBaseBillCardInfoFX;

    static const QString SharedTerminalName;   // "TBillCardInfoFX_SharedTerminal"
    static const QString BillNumberColumn;     // "BillNumber", the bill of the row's posting

    // The selects: every row with its bill number; the caller opens the client dataset.
    void Select();
    void SelectBill(int APkInvoice);
    // Remembers the folio.
    void SelectFolio(int AFolioNumber);
    void SelectReservation(int AReference, int AGuest);
    int FolioNumber() const { return FFolioNumber; }
    void SetFolioNumber(int Value) { FFolioNumber = Value; }

    // No row is still open (Status 1). The rows are walked once and the answer kept until
    // ClearCardsCheckedOut.
    bool CardsCheckedOut();
    void ClearCardsCheckedOut() { FCheckedOut = TYesNo::ynUndefined; }
    // Whether the open client rows hold the posting.
    bool LookupTransaction(int AValue);
    // ACCTText with every occurrence of the posting's hotel-copy card number masked with "*"
    // (TCreditCard::MaskCardNumber); a stored copy that is masked already finds the whole
    // number as well. Unchanged when the rows are closed or no number is stored for the
    // posting.
    QString Hide4CCNDigits(int ATransactionNumber, const QString& ACCTText);
    // Writes the details of a charge for the posting at once: Status 1 while the
    // open-transaction number says the card is still open, else 2; the hotel's copy of the
    // card number masked (TCreditCard::MaskCardNumber). False for no posting; a
    // database error is logged and raised.
    bool Save(int ATransactionNumber, Currency AFeeAmount, const TBillCardInfo& ACardInfo, const QString& AOTN);
    // The row's bill number; 0 when its posting is on no bill.
    int BillNumber();

    // The distinct numeric customer-copy card numbers of all card payments, read once.
    static TBillCardInfoFX* SharedTerminal();

private:
    void SelectFrom(const QString& AHead, bool AWithFolios);

    TYesNo FCheckedOut = TYesNo::ynUndefined;
    int FFolioNumber = 0;
};
