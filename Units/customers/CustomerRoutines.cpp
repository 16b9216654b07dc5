#include "Units/customers/CustomerRoutines.h"

#include "Platform/database/DbRegistry.h"

#include <QStringList>

namespace CustomerRoutines {

TDbValue IsHotelInHotelList(const QList<TDbValue>& AArgs)
{
    if (AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return TDbValue(0);
    const int64_t hotel = AArgs.at(0).AsInteger();
    for (const QString& item : AArgs.at(1).AsString().split(QLatin1Char(','))) {
        bool ok = false;
        if (item.trimmed().toLongLong(&ok) == hotel && ok)
            return TDbValue(1);
    }
    return TDbValue(0);
}

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("IsHotelInHotelList"), 2, &IsHotelInHotelList, true, {}});
}

}   // namespace CustomerRoutines
