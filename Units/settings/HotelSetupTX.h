#pragma once
// THotelSetupTX: the one road by which the program reads and changes hotel settings and
// learns the system date.
//
//     if (THotelSetupTX::SettingBool(TSetting::hsShowDOBInReports, hotelCustomerNumber)) ...
//     THotelSetupTX::SetSettingInt(TSetting::hsSortHotelList, 1);
//
// A customer number below 1 means the database-wide value; a hotel's customer number its
// own value where it has one. Every read falls back to the setting's default. Writes run in
// a transaction of their own, are logged, and refresh this process's cache; other processes
// see them after their next cache clear. While the thread holds another state's open
// transaction a write is refused before anything is written (TXState::GetIndependent).
#include "Platform/rtl/Component.h"
#include "Platform/rtl/DateTime.h"
#include "Units/settings/HotelSetupKL.h"

#include <QString>

class TDbState;

class THotelSetupTX : public TComponent {
public:
    explicit THotelSetupTX(TComponent* AOwner = nullptr);

    static QString Setting(TSetting ASetting, int ACustomerNumber = 0, TSettingOptionSet ASettingOptionSet = {});
    static bool SettingBool(TSetting ASetting, int ACustomerNumber = 0, TSettingOptionSet ASettingOptionSet = {});
    static int SettingInt(TSetting ASetting, int ACustomerNumber = 0);
    static double SettingFloat(TSetting ASetting, int ACustomerNumber = 0);
    // A time of day in the locale's time format, or with ":" as the separator; 0 when the
    // value is no time.
    static TDateTime SettingTime(TSetting ASetting, int ACustomerNumber = 0);
    // A time-of-day setting as "hh:nn" for a statement, read as SettingTime reads it; a value
    // that is no time raises EConvertError naming the setting, so that no stored text
    // reaches a statement as it stands. TimeOfDayText checks a value read before.
    static QString SettingTimeOfDay(TSetting ASetting, int ACustomerNumber = 0);
    static QString TimeOfDayText(TSetting ASetting, const QString& AValue);
    static TDateTime SettingDateTime(TSetting ASetting, int ACustomerNumber = 0);
    static TDateTime SettingDateTimeYYYYMMDD(TSetting ASetting, int ACustomerNumber = 0);

    // Writes the value. For the hotel that hsTravelAgentMasterHotel names, the value is
    // written for every hotel of the database. True on success; failures raise and leave
    // nothing written.
    static bool SetSetting(TSetting ASetting, const QString& AKeyValue, int ACustomerNumber = 0,
                           const QString& ALabelName = {}, const QString& ATextValue = {});
    // Writes the value inside AState's open transaction, for a value that belongs to the
    // caller's work: it is committed or undone with that work. Failures raise.
    static bool SetSettingInTransaction(TDbState* AState, TSetting ASetting, const QString& AKeyValue,
                                        int ACustomerNumber = 0);
    // Written as "0" or "1".
    static bool SetSettingBool(TSetting ASetting, bool AKeyValue, int ACustomerNumber = 0,
                               const QString& ALabelName = {}, const QString& ATextValue = {});
    static bool SetSettingInt(TSetting ASetting, int AKeyValue, int ACustomerNumber = 0,
                              const QString& ALabelName = {}, const QString& ATextValue = {});
    // Written "hh:nn".
    static bool SetSettingTime(TSetting ASetting, TDateTime AKeyValue, int ACustomerNumber = 0,
                               const QString& ALabelName = {}, const QString& ATextValue = {});
    // Written with the locale's decimal separator.
    static bool SetSettingFloat(TSetting ASetting, double AKeyValue, int ACustomerNumber = 0,
                                const QString& ALabelName = {}, const QString& ATextValue = {});
    // Written with the locale's short date and long time formats.
    static bool SetSettingDateTime(TSetting ASetting, TDateTime AKeyValue, int ACustomerNumber = 0,
                                   const QString& ALabelName = {}, const QString& ATextValue = {});
    // Written "yyyymmdd".
    static bool SetSettingDateTimeYYYYMMDD(TSetting ASetting, TDateTime AKeyValue, int ACustomerNumber = 0,
                                           const QString& ALabelName = {}, const QString& ATextValue = {});

    // The business date that the night audit moves forward; this computer's date when table
    // System cannot be read (the failure is logged).
    static TDateTime SystemDateGet();
    // The system date with the database server's time of day, and with this computer's.
    static TDateTime SystemDateTimeGet();
    static TDateTime SystemDateTimeLocalGet();
    static void SystemDateReload();
    // Forgets the cached values and the system date; with Reload, reads every row again.
    static void CacheClear(bool Reload);

    // The install-backup folder: hsFileBackUpPath, or on the maker's hosted servers the
    // hosting's backup share followed by the database's name.
    static QString GetFileBackupPath();
};

namespace HotelSetupTX {
class TUnitController {
public:
    // Gives the data layer its readers of the settings it needs: one instance per
    // database, and the lists of hosted servers.
    static void Initialization();
    static void Finalization();
};
}   // namespace HotelSetupTX
