#pragma once
// TFolioCardXTabFX: the guest cards of folios, table FolioCardXTab. Each row links one card
// to one folio from the event-log entry that added it; a removed link keeps its row with the
// entry of its removal in LogNumberDelete, and adding the same card again revives the
// folio's first row rather than writing another.
//
// Its select lists the folios' links in force to cards of an enabled card type.
#include "Units/login/CardXTabFX.h"

class TFolioCardXTabFX : public TBaseCardXTabFX {
public:
    explicit TFolioCardXTabFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Narrows the select to folios of a reservation address without a reservation.
    bool InvoiceMode() const { return FInvoiceMode; }
    void SetInvoiceMode(bool Value) { FInvoiceMode = Value; }

    TCardXTabPrimaryKeySet PrimaryKeySet() const override { return TCardXTabPrimaryKeySet::pksOne; }
    // The links of the folios named in the first column of each row; nothing is opened when
    // AClientDataset has no rows.
    void OpenByPrimaryKey(TDataSet& AClientDataset) override;
    // The links of the folios of the list (the second key is not read); none for an empty list.
    void OpenByPrimaryKey(const TCardXTabPrimaryKeys& APrimaryKeys) override;

    // Whether the folio has a link in force, and its card (FK_Card unchanged otherwise).
    static bool FolioCardExists(int AFolioNumber, int& FK_Card);
    // Whether the folio has any link row, removed ones included, and the card of its first.
    static bool FolioCardExistsIncludeDeleted(int AFolioNumber, int& FK_Card);
    // Links the card to the folio under AState: the folio's first row is revived with the
    // new log number when it is this card's, otherwise a row is written.
    static void FolioCardAdd(TDbState* AState, int AFolioNumber, int FK_Card, int LogNumberAdd);
    // Ends the link in force of the two under AState; nothing when there is none.
    static void FolioCardDelete(TDbState* AState, int AFolioNumber, int FK_Card, int LogNumberDelete);

protected:
    // The folio select; with AOnlyActive only open folios, and with InvoiceMode only those
    // of an address without a reservation.
    bool ClearCardSQL(bool AOnlyActive) override;

private:
    // Opens under AState the rows of the folio's link to the card.
    void OpenLink(int AFolioNumber, int FK_Card);
    // The first row in force of those open.
    bool LocateInForce();

    bool FInvoiceMode = false;
};
