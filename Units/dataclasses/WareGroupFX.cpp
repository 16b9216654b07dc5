#include "Units/dataclasses/WareGroupFX.h"

#include <QStringList>

QString WareGroupFX::TypeList(const Set<TWareGroupType>& AWareGroupTypes)
{
    QStringList kinds;
    for (int i = 0; i <= static_cast<int>(TWareGroupType::wgtNotDefined); ++i)
        if (AWareGroupTypes.Contains(static_cast<TWareGroupType>(i)))
            kinds << QString::number(i);
    return kinds.isEmpty() ? QStringLiteral("-1") : kinds.join(QLatin1Char(','));
}

void TWareGroupFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(Waregroups.MarkAsDeleted, 0) <= 0"));
}

void TWareGroupFX::SearchByWareGroupType(const Set<TWareGroupType>& AWareGroupTypes)
{
    WhereSQL().Add(QStringLiteral("AND Waregroups.Payment IN (%1)").arg(WareGroupFX::TypeList(AWareGroupTypes)));
}
