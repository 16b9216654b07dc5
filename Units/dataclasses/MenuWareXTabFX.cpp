#include "Units/dataclasses/MenuWareXTabFX.h"

#include "Units/data/BaseQuery.h"
#include "Units/data/BasicClient.h"

void TMenuWareXTabFX::SetupForMenuWare(int aMenuWareNumber)
{
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND MenuNumber = %1").arg(aMenuWareNumber));
    CreateCustomFields(false);
}

bool TMenuWareXTabFX::FindMenuWare(int Value)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return Client()->Locate(VelkadoDef->MenuWareXtab()->MenuNumber(), Variant(Value));
}

bool TMenuWareXTabFX::FindMenuAndMenuItem(int aMenuWareNumber, int aMenuItemWareNumber)
{
    if (!HasClient() || !Client()->Active())
        return false;
    const TMenuWareXtabDef* names = VelkadoDef->MenuWareXtab();
    if (aMenuWareNumber < 1)
        return Client()->Locate(names->WareNumber(), Variant(aMenuItemWareNumber));
    return Client()->Locate(names->MenuNumber() + QLatin1Char(';') + names->WareNumber(),
                            QList<Variant>{Variant(aMenuWareNumber), Variant(aMenuItemWareNumber)});
}

void TMenuWareXTabFX::DeleteExisting(TDbState* AXState, int AMenuWareNumber)
{
    TBaseQuery query(nullptr, AXState);
    query.SQL().SetText(
        QStringLiteral("/*TMenuWareXTabFX.DeleteExisting*/ DELETE FROM dbo.MenuWareXTab WHERE MenuNumber = %1").arg(AMenuWareNumber));
    query.ExecSQL();
}
