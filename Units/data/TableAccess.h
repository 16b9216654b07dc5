#pragma once
// TTableAccess: the base of the tables' generated accessors. An accessor reads and writes
// the columns of one data class by the dictionary's column names, so that a column is
// renamed in one place only.
#include "Platform/rtl/Object.h"

class TExtQuery;

class TTableAccess : public TObject {
public:
    explicit TTableAccess(TExtQuery* Owner) : FExtQuery(Owner) {}

protected:
    TExtQuery* FExtQuery;
};
