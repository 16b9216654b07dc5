#pragma once
// TTransactionCardFX: the guest cards postings were made with (table TransactionCard), by the
// posting's global transaction number. The posting code writes a posting's card; the
// cashier reads the cards of deleted postings.
#include "Units/tables/BaseTransactionCardFX.h"

#include <QString>

class TDbState;

class TTransactionCardFX : public TBaseTransactionCardFX {
public:
    using TBaseTransactionCardFX::TBaseTransactionCardFX;

    // Writes the posting's card at once on AState, inside the caller's transaction.
    static void InsertCard(TDbState* AState, int AGtn, const QString& ACardId);
    // The distinct cards of the listed postings (numbers separated by commas; anything else
    // raises) that are deleted and shown on the bill; an empty list gives none. The shared
    // list is returned: the caller must not free it.
    static TTransactionCardFX* GetDeletedCardList(const QString& ATranNoCSV);
};

namespace TransactionCardFX {
class TUnitController {
public:
    // Frees the shared insert instance and the shared card list.
    static void Initialization();
    static void Finalization();
};
}   // namespace TransactionCardFX
