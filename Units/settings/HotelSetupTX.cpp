#include "Units/settings/HotelSetupTX.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/SystemMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/settings/HotelSetupMX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes the value for one hotel, or for every hotel when ACustomerNumber is the hotel
// that hsTravelAgentMasterHotel names; the walk stops at the first failure.
bool WriteSetting(TDbState* AState, TSetting ASetting, const QString& AKeyValue, int ACustomerNumber,
                  const QString& ALabelName, const QString& ATextValue)
{
    if (ACustomerNumber > 0 && ACustomerNumber == THotelSetupMX::GetSettingInt(TSetting::hsTravelAgentMasterHotel, 0)) {
        const QList<TSharedHotel> hotels = SettingsNeighbours::SharedHotels();
        // Without a hotel list the master hotel is still written.
        if (!hotels.isEmpty()) {
            for (const TSharedHotel& hotel : hotels)
                if (!THotelSetupMX::SetSetting(AState, ASetting, AKeyValue, hotel.CustomerNumber, ALabelName, ATextValue))
                    return false;
            return true;
        }
    }
    return THotelSetupMX::SetSetting(AState, ASetting, AKeyValue, ACustomerNumber, ALabelName, ATextValue);
}

void LogError(const QString& AMethodName, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, AMethodName, AText);
}

// A write that was rolled back had put its values into the shared rows and the cache: read
// them again. A failure here is logged; the write's own failure is what the caller hears.
void ForgetUnwrittenValues()
{
    try {
        THotelSetupTX::CacheClear(true);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("THotelSetupTX.SetSetting"), ExceptionMessage(e));
    }
}

// A stored time in the locale's time format, or with ":" as the separator: stored times are
// written "hh:nn" whatever the locale.
bool ParseStoredTime(const QString& AValue, TDateTime& ATime)
{
    TFormatSettings fs = FormatSettings();
    if (TryStrToTime(AValue, ATime, fs))
        return true;
    fs.TimeSeparator = QLatin1Char(':');
    return TryStrToTime(AValue, ATime, fs);
}

}   // namespace

THotelSetupTX::THotelSetupTX(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("THotelSetupTX"));
}

QString THotelSetupTX::Setting(TSetting ASetting, int ACustomerNumber, TSettingOptionSet ASettingOptionSet)
{
    return THotelSetupMX::GetSetting(ASetting, ACustomerNumber, ASettingOptionSet);
}

bool THotelSetupTX::SettingBool(TSetting ASetting, int ACustomerNumber, TSettingOptionSet ASettingOptionSet)
{
    return THotelSetupMX::GetSettingBool(ASetting, ACustomerNumber, ASettingOptionSet);
}

int THotelSetupTX::SettingInt(TSetting ASetting, int ACustomerNumber)
{
    return THotelSetupMX::GetSettingInt(ASetting, ACustomerNumber);
}

double THotelSetupTX::SettingFloat(TSetting ASetting, int ACustomerNumber)
{
    return THotelSetupMX::GetSettingFloat(ASetting, ACustomerNumber);
}

TDateTime THotelSetupTX::SettingTime(TSetting ASetting, int ACustomerNumber)
{
    TDateTime result;
    return ParseStoredTime(Setting(ASetting, ACustomerNumber), result) ? result : TDateTime(0);
}

QString THotelSetupTX::SettingTimeOfDay(TSetting ASetting, int ACustomerNumber)
{
    return TimeOfDayText(ASetting, Setting(ASetting, ACustomerNumber));
}

QString THotelSetupTX::TimeOfDayText(TSetting ASetting, const QString& AValue)
{
    TDateTime time;
    if (!ParseStoredTime(AValue.trimmed(), time) || time.Value() < 0 || time.Value() >= 1)
        throw EConvertError(QStringLiteral("The hotel setting %1 holds \"%2\", which is not a time of day (hh:nn).")
                                .arg(SettingName(ASetting), AValue));
    // The minute it lies in; whole seconds first, so that 13:00 stored as 12:59:59.9999 stays 13:00.
    const int minutes = std::min(int(std::lround(time.Value() * SecsPerDay) / 60), int(MinsPerDay) - 1);
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

TDateTime THotelSetupTX::SettingDateTime(TSetting ASetting, int ACustomerNumber)
{
    return TString::ToDateTime(Setting(ASetting, ACustomerNumber));
}

TDateTime THotelSetupTX::SettingDateTimeYYYYMMDD(TSetting ASetting, int ACustomerNumber)
{
    return SettingDateTime(ASetting, ACustomerNumber);
}

bool THotelSetupTX::SetSetting(TSetting ASetting, const QString& AKeyValue, int ACustomerNumber,
                               const QString& ALabelName, const QString& ATextValue)
{
    TDbState* state = TXState::GetIndependent(QStringLiteral("THotelSetupTX.SetSetting"));
    bool result = false;
    try {
        result = WriteSetting(state, ASetting, AKeyValue, ACustomerNumber, ALabelName, ATextValue);
        TXState::Drop(state, result);
    } catch (...) {
        try {
            TXState::Drop(state, false);
        } catch (const std::exception& e) {
            LogError(QStringLiteral("THotelSetupTX.SetSetting"), ExceptionMessage(e));
        }
        ForgetUnwrittenValues();
        throw;
    }
    if (!result)
        ForgetUnwrittenValues();
    return result;
}

bool THotelSetupTX::SetSettingInTransaction(TDbState* AState, TSetting ASetting, const QString& AKeyValue,
                                            int ACustomerNumber)
{
    try {
        return WriteSetting(AState, ASetting, AKeyValue, ACustomerNumber, QString(), QString());
    } catch (...) {
        ForgetUnwrittenValues();
        throw;
    }
}

bool THotelSetupTX::SetSettingBool(TSetting ASetting, bool AKeyValue, int ACustomerNumber, const QString& ALabelName,
                                   const QString& ATextValue)
{
    return SetSetting(ASetting, AKeyValue ? QStringLiteral("1") : QStringLiteral("0"), ACustomerNumber, ALabelName,
                      ATextValue);
}

bool THotelSetupTX::SetSettingInt(TSetting ASetting, int AKeyValue, int ACustomerNumber, const QString& ALabelName,
                                  const QString& ATextValue)
{
    return SetSetting(ASetting, QString::number(AKeyValue), ACustomerNumber, ALabelName, ATextValue);
}

bool THotelSetupTX::SetSettingTime(TSetting ASetting, TDateTime AKeyValue, int ACustomerNumber,
                                   const QString& ALabelName, const QString& ATextValue)
{
    return SetSetting(ASetting, FormatDateTime(QStringLiteral("hh:nn"), AKeyValue), ACustomerNumber, ALabelName,
                      ATextValue);
}

bool THotelSetupTX::SetSettingFloat(TSetting ASetting, double AKeyValue, int ACustomerNumber,
                                    const QString& ALabelName, const QString& ATextValue)
{
    return SetSetting(ASetting, FloatToStr(AKeyValue), ACustomerNumber, ALabelName, ATextValue);
}

bool THotelSetupTX::SetSettingDateTime(TSetting ASetting, TDateTime AKeyValue, int ACustomerNumber,
                                       const QString& ALabelName, const QString& ATextValue)
{
    return SetSetting(ASetting, FormatDateTime(QStringLiteral("ddddd tt"), AKeyValue), ACustomerNumber, ALabelName,
                      ATextValue);
}

bool THotelSetupTX::SetSettingDateTimeYYYYMMDD(TSetting ASetting, TDateTime AKeyValue, int ACustomerNumber,
                                               const QString& ALabelName, const QString& ATextValue)
{
    return SetSetting(ASetting, FormatDateTime(QStringLiteral("yyyymmdd"), AKeyValue), ACustomerNumber, ALabelName,
                      ATextValue);
}

TDateTime THotelSetupTX::SystemDateGet()
{
    return THotelSetupMX::SystemDate();
}

TDateTime THotelSetupTX::SystemDateTimeGet()
{
    return THotelSetupMX::SystemDateTime();
}

TDateTime THotelSetupTX::SystemDateTimeLocalGet()
{
    return SystemDateGet() + TimeOf(Now());
}

void THotelSetupTX::SystemDateReload()
{
    THotelSetupMX::SystemDateReload();
}

void THotelSetupTX::CacheClear(bool Reload)
{
    THotelSetupMX::CacheClear(Reload);
    SystemDateReload();
}

QString THotelSetupTX::GetFileBackupPath()
{
    const QString path = Setting(TSetting::hsFileBackUpPath);
    if (!path.trimmed().isEmpty())
        return path;
    const bool norway = TXState::IsHostedNO();
    if (!norway && !TXState::IsHosted())
        return path;
    const QString share =
        Setting(norway ? TSetting::hsHostedFileBackupShareNO : TSetting::hsHostedFileBackupShare).trimmed();
    // A hosting without its share configured has no backup folder to offer.
    if (share.isEmpty())
        return path;
    return QStringLiteral("%1\\%2").arg(share, TXState::GetDefaultState()->GetDatabaseName());
}

namespace HotelSetupTX {

void TUnitController::Initialization()
{
    TSystemMX::SetInstancePerDatabaseReader(
        [] { return THotelSetupTX::SettingBool(TSetting::hsInstancePerDatabase, 0); });
    TXState::SetHostListReader([](TXState::THostList AList) {
        return THotelSetupTX::Setting(AList == TXState::THostList::hlHostedNO ? TSetting::hsHostedServersNO
                                                                              : TSetting::hsHostedServers);
    });
    SetSEVersionNumberReader([] { return THotelSetupTX::Setting(TSetting::hsSEVersionNumber, 0); });
}

void TUnitController::Finalization()
{
    TSystemMX::SetInstancePerDatabaseReader({});
    TXState::SetHostListReader({});
    SetSEVersionNumberReader({});
}

}   // namespace HotelSetupTX
