#pragma once
// THotelSetupLogFX: the data class of table HotelSetupLog, which ties a setting change (its
// HotelSetup row, hotel and old value) to its log text in table LogVelkado.
#include "Units/tables/BaseHotelSetupLogFX.h"

#include <QString>

class TDbState;

class THotelSetupLogFX : public TBaseHotelSetupLogFX {
public:
    using TBaseHotelSetupLogFX::TBaseHotelSetupLogFX;

    // Inserts the change's row on AState; nothing for a HotelSetup number below 0.
    // ACustomerNumber is -1 for a database-wide change.
    static void Log(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, int ALogNumber,
                    const QString& AKeyValue);
    // The setup screen's change history: time, user code, text, hotel and HotelSetupNumber.
    void SelectForHotelSearchLog();
};
