#include "Units/statistics/MISReportTL.h"

#include <QStringList>

QString MISValueTypeList(TMISValueTypes ATypes)
{
    QStringList ordinals;
    for (int i = static_cast<int>(TMISValueType::mvtNotDefined); i <= static_cast<int>(TMISValueType::mvtOther); ++i)
        if (ATypes.Contains(static_cast<TMISValueType>(i)))
            ordinals << QString::number(i);
    return ordinals.isEmpty() ? QString() : QLatin1Char('(') + ordinals.join(QLatin1Char(',')) + QLatin1Char(')');
}
