#pragma once
// TPublicExtQuery: a data class whose owner writes the statement itself, for the calls the
// named selects do not cover (a stored procedure run with its own parameters). The lines
// set are run exactly as written: no hints, where lines or order are added.
#include "Units/data/ExtQuery.h"

#include <QStringList>

class TPublicExtQuery : public TExtQuery {
public:
    using TExtQuery::TExtQuery;
    // Bound to a copy of the table definition.
    static std::unique_ptr<TPublicExtQuery> CreateExt(TObject* AOwner, const TTableDef* ATableDef, TDbState* AState = nullptr);

    QStringList SQLLines();
    void SetSQL(const QStringList& ALines);

    void MarkSQLChanged() override;
    void CreateSQL() override;
};
