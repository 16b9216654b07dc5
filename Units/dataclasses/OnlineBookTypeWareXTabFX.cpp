#include "Units/dataclasses/OnlineBookTypeWareXTabFX.h"

void TOnlineBookTypeWareXTabFX::SelectWithWareNumber(int AWareNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT OnlineBookType.Name,CASE WHEN OnlineBookTypeWareXTab.WareNumber > 0 THEN 1 ELSE 0 END AS Checked"));
    SelectSQL().Add(QStringLiteral("FROM OnlineBookType  WITH (NOLOCK) LEFT OUTER JOIN OnlineBookTypeWareXTab WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("ON OnlineBookType.OnlineBookTypeNumber = OnlineBookTypeWareXTab.OnlineBookTypeNumber"));
    // The ware belongs to the join: a type without the ware's row still gives its row.
    SelectSQL().Add(QStringLiteral("AND OnlineBookTypeWareXTab.WareNumber=%1").arg(AWareNumber));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}
