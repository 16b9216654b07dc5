#pragma once
// TProductLogFX: the history of a product (ProductLog): who created or changed it and every
// conversion of its prices to a new currency rate, each row with a free description.
#include "Units/tables/BaseProductLogFX.h"

#include <QString>

class TDbState;

// Stored as the ordinal in ProductLog.LogType.
enum class TProductLogType { pltCreate = 0, pltChanged = 1, pltExchangeRate = 2 };

class TProductLogFX : public TBaseProductLogFX {
public:
    using TBaseProductLogFX::TBaseProductLogFX;

    // Writes one row on AState, stamped with the system date and the time of day.
    static void Add(TDbState* AState, int AProductNumber, int AUserIDNumber, TProductLogType AProductLogType,
                    const QString& ADescription);
    // The product's rows of one type, newest first, each with its user's short code
    // (UserIDCode); rows of users who are not in Personel are not shown.
    void SelectForProductView(int AProductNumber, TProductLogType ALogType);
};
