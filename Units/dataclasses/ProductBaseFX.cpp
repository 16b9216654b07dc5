#include "Units/dataclasses/ProductBaseFX.h"

TProductBaseFX::TProductBaseFX(TObject* AOwner, TDbState* AState) : TExtQuery(AOwner, AState)
{
    IncludeMarkAsDeleted(false);
}

void TProductBaseFX::IncludeMarkAsDeleted(bool Value)
{
    WhereSQL().Clear();
    if (!Value)
        WhereSQL().Add(QStringLiteral("AND IsNull(MarkAsDeleted,0)=0"));
}
