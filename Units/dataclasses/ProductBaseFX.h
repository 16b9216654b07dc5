#pragma once
// TProductBaseFX: the base of the small numbered code tables (guest types and the like)
// whose default select leaves out the rows marked as deleted.
#include "Units/data/ExtQuery.h"

class TProductBaseFX : public TExtQuery {
public:
    // Deleted rows are left out.
    explicit TProductBaseFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // False makes the filter list the one line that leaves deleted rows out; true empties
    // it.
    void IncludeMarkAsDeleted(bool Value);
};
