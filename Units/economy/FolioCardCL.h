#pragma once
// TFolioCardCL: the guest-card links of one folio (table FolioCardXTab), read through the
// table's own select, removed links included, in the table's order. The folio card link
// class of the guest cards and the folio list's card check both ask here, so that the two
// read the same statement. A link is in force while LogNumberDelete is empty.
#include <QString>

class TDbState;

class TFolioCardCL {
public:
    // Whether the folio has a link at all (AIncludeDeleted) or one in force; FK_Card is then
    // the card of the first such link, and is left unchanged otherwise. Reads on AState, the
    // default state without one.
    static bool FolioCard(int AFolioNumber, bool AIncludeDeleted, int& FK_Card, TDbState* AState = nullptr);
};
