#include "Units/data/VelkadoDatasetPITE.h"

std::unique_ptr<TPublicExtQuery> TPublicExtQuery::CreateExt(TObject* AOwner, const TTableDef* ATableDef, TDbState* AState)
{
    auto query = std::make_unique<TPublicExtQuery>(AOwner, AState);
    query->SetTableDef(ATableDef);
    return query;
}

QStringList TPublicExtQuery::SQLLines()
{
    QStringList lines;
    for (int i = 0; i < SelectSQL().Count(); ++i)
        lines << SelectSQL().Strings(i);
    return lines;
}

void TPublicExtQuery::SetSQL(const QStringList& ALines)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    for (const QString& line : ALines)
        SelectSQL().Add(line);
    SelectSQL().EndUpdate();
    MarkSQLChanged();
}

void TPublicExtQuery::MarkSQLChanged()
{
    TExtQuery::MarkSQLChanged();
    CreateSQL();
}

void TPublicExtQuery::CreateSQL()
{
    if (!FSqlChanged)
        return;
    SQL().BeginUpdate();
    SQL().Clear();
    for (const QString& line : SQLLines())
        SQL().Add(line);
    SQL().EndUpdate();
    FSqlChanged = false;
}
