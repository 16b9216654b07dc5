#pragma once
// TExtSQLQuery: a query for statements written by the caller (counts, checks) where no data
// class fits. SQL() is the statement text.
#include "Units/data/BaseQuery.h"

class TExtSQLQuery : public TBaseQuery {
public:
    using TBaseQuery::TBaseQuery;

    // A failure other than a lock time-out reconnects a writeable state, as the connection
    // may be gone; the caller receives the failure in every case.
    void SetActive(bool Value) override;
};
