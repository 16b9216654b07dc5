#include "Units/settings/CentralOfficeSMX.h"

#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

bool TCentralOfficeSMX::BookkeepingPerHotel(int ACustomerNumber)
{
    return THotelSetupTX::SettingBool(TSetting::hsBookkeepingPerHotel, ACustomerNumber);
}

bool TCentralOfficeSMX::CentralBookingRefreshPlansOnActivate(int ACustomerNumber)
{
    return THotelSetupTX::SettingBool(TSetting::hsCentralBookingRefreshPlansOnActivate, ACustomerNumber);
}

bool TCentralOfficeSMX::CentralOfficeSeperateResSeries(int ACustomerNumber)
{
    return THotelSetupTX::SettingBool(TSetting::hsCentralOfficeSeperateResSeries, ACustomerNumber);
}

bool TCentralOfficeSMX::ExportOnBrisko(int ACustomerNumber)
{
    return THotelSetupTX::SettingBool(TSetting::hsExportOnBrisko, ACustomerNumber);
}

TCentralOfficeType TCentralOfficeSMX::CentralBookingType()
{
    return static_cast<TCentralOfficeType>(THotelSetupTX::SettingInt(TSetting::hsCentralBookingType, 0) & 0xFF);
}

int TCentralOfficeSMX::HotelNumberLocal()
{
    if (CentralBookingType() != TCentralOfficeType::cotMPMS)
        return 0;
    for (const TSharedHotel& hotel : SettingsNeighbours::SharedHotels())
        if (hotel.LocalHotel)
            return hotel.HotelNumber;
    return 0;
}
