#pragma once
// The per-hotel values of the hotel settings: THotelSetupValueFX (table HotelSetupValue, one
// value each) and THotelSetupValueXTabFX (table HotelSetupValueXTab, which links a value to
// its HotelSetup row and its hotel's customer number).
#include "Units/tables/BaseHotelSetupValueFX.h"
#include "Units/tables/BaseHotelSetupValueXTabFX.h"

#include <QString>

class TDbState;

class THotelSetupValueFX : public TBaseHotelSetupValueFX {
public:
    using TBaseHotelSetupValueFX::TBaseHotelSetupValueFX;

    // The value of the HotelSetup row AHotelSetupNumber: the row's own KeyValue for a
    // customer number below 1, else the hotel's value; false when there is no such row.
    static bool GetValue(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, QString& Value);
    // What the database function GetHotelSetupKeyValue gives for the search key and hotel,
    // through one prepared query of the process on the default state; false at once for an
    // empty search key. A Null result reads as empty text.
    static bool GetValueDom(const QString& ASearchKey, int ACustomerNumber, QString& Value);
    // The number of the hotel's value row of the HotelSetup row; false when it has none.
    static bool GetValueNumber(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, int& ValueNumber);
    // Inserts a value row; its new PK_ValueNumber.
    static int AppendValue(TDbState* AState, const QString& AKeyValue);
    // Writes KeyValue of the value row; false when no row was written.
    static bool EditValue(TDbState* AState, int AValueNumber, const QString& AKeyValue);

    // The name of the prepared query of GetValueDom on the nexus.
    static const QString ValueDomComponentName;
};

class THotelSetupValueXTabFX : public TBaseHotelSetupValueXTabFX {
public:
    using TBaseHotelSetupValueXTabFX::TBaseHotelSetupValueXTabFX;

    // Links the value row to the HotelSetup row and the hotel.
    static void AppendValue(TDbState* AState, int AHotelSetupNumber, int ACustomerNumber, int AValueNumber);
    // Every hotel value with the hotel's name (KeyValue, LastName, HotelSetupNumber).
    void SelectForHotelSearchDetail();
    // The customer numbers of the hotels whose own value of the setting with search key
    // ASettingName is "1".
    void SelectCustomerNumbersWithSettingEnabled(const QString& ASettingName);
};
