#pragma once
// The database routines the hotel settings call, as the embedded engine runs them: the
// scalar functions GetHotelSetupKeyValue(SearchKey, CustomerNumber) and GetVatPercent(n)
// and the procedure RegisterServiceRunning(Value, ServiceId, SearchKey).
#include "Platform/database/DbValue.h"
#include "Units/settings/HotelSetupTL.h"

#include <QList>

class TDbSession;

namespace HotelSetupRoutines {

// The setting's value for the hotel: the hotel's own value, else HotelSetup.KeyValue, else
// the default of table HotelSetup_DefaultValues; Null when there is none. A customer number
// below 1 asks for the database-wide value.
TDbValue GetHotelSetupKeyValue(TDbSession& ASession, const QList<TDbValue>& AArgs);
// The rate in percent of VAT value number n (0 to 5), as settings hsVatValue0 to
// hsVATValue5 hold it for the database ("25,00" or "25.00"); 0 for another number, Null or
// a value that is no number.
TDbValue GetVatPercent(TDbSession& ASession, const QList<TDbValue>& AArgs);
// A setting's value as the database knows it, else the catalogue's default, trimmed: how a
// routine of the engine reads a setting on its own session. ACustomerNumber is the hotel
// customer whose value is asked; below 1 the database-wide value.
QString SettingValue(TDbSession& ASession, TSetting ASetting, int ACustomerNumber = 0);
// A Boolean setting read so, as the settings cache reads it (a number, "true" or "false");
// the catalogue's default when the value is neither.
bool SettingBool(TDbSession& ASession, TSetting ASetting, int ACustomerNumber = 0);
// A setting's text as a Boolean: a whole number (not 0 is true), "true" or "false" in any
// case; false when it is none of them.
bool TextToBool(const QString& AText, bool& AValue);
// The clean-up of a log table that keeps its rows for the days of a setting: deletes the rows
// whose DateStamp is older than that many days before now; none when the setting is 0 or
// less. The rows deleted.
int DeleteOlderThanSettingDays(TDbSession& ASession, const QString& ATable, TSetting ADaysSetting);

class TUnitController {
public:
    // Registers the routines with the engine; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace HotelSetupRoutines
