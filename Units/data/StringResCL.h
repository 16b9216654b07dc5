#pragma once
// Reservation enumerations as the comma-separated texts that selects and procedures take,
// smoker status texts and split reservation numbers.
#include "Platform/rtl/Set.h"
#include "Units/foundation/BaseCL.h"
#include "Units/foundation/ReservationTL.h"

#include <QString>
#include <QStringList>

class TStringRes : public TBaseCL {
public:
    static QString ReservationStatusToCSV(const TReservationStatusSet& AStatusSet);
    // For the reservation type set (ordinals 0 to 8), whose enumeration lives above this layer.
    template <typename E>
    static QString ReservationTypeToCSV(const Set<E>& ATypeSet)
    {
        return OrdinalsToCSV(ATypeSet, 9);
    }
    static QString SmokerToStr(TSmokerStatus ASmoker);
    static TSmokerStatus StrToSmoker(const QString& AString);
    static bool SplitReservationNumber(const QString& AResNo, const QString& ADelimiter, int& AReferenceNumber,
                                       int& AGuestNumber);

private:
    template <typename E>
    static QString OrdinalsToCSV(const Set<E>& ASet, int ACount)
    {
        QStringList parts;
        for (int i = 0; i < ACount; ++i)
            if (ASet.Contains(static_cast<E>(i)))
                parts << QString::number(i);
        return parts.join(u',');
    }
};
