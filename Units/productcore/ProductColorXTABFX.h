#pragma once
// TProductColorXTABFX: the data class of table ProductColorXTAB, the day colours on which a
// product may be sold. The product manager reads and replaces a product's colours through it;
// removing a day colour removes its links.
#include "Units/tables/BaseProductColorXTABFX.h"

#include <QList>

class TDbState;

class TProductColorXTABFX : public TBaseProductColorXTABFX {
public:
    using TBaseProductColorXTABFX::TBaseProductColorXTABFX;

    // Restricts the select to the product's rows (in place of an earlier product's).
    void SelectColor(int AProductID);
    // The product's colour ids in row order, read through the client (closed again after);
    // with AUseInternalList they are also kept as ColorIDs().
    QList<int> GetColorIDsAsList(int AProductID, bool AUseInternalList);
    const QList<int>& ColorIDs() const { return FColorIDs; }
    static QList<int> ColorIDsAsList(int AProductID);
    // Every colour id any product uses, once each, ascending.
    static QList<int> ColorIDsAsList();
    // Deletes the rows of the open client; the caller applies.
    void DeleteAll();
    // Makes the client's rows the product's colours in AList (the product's rows are read
    // first when the client is closed): rows of other colours are deleted, missing colours
    // added in list order; the caller applies.
    void SetColorIDsFromList(int AProductID, const QList<int>& AList);
    // Removes the colour from every product, on AState.
    static void DeleteColor(TDbState* AState, int AColorID);

private:
    QList<int> FColorIDs;
};
