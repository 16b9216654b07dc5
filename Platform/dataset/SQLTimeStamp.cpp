#include "Platform/dataset/SQLTimeStamp.h"

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime AValue)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(AValue, year, month, day, hour, minute, second, msec);
    return {int16_t(year), uint16_t(month), uint16_t(day), uint16_t(hour), uint16_t(minute), uint16_t(second),
            uint32_t(msec)};
}

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& AValue)
{
    return EncodeDateTime(AValue.Year, AValue.Month, AValue.Day, AValue.Hour, AValue.Minute, AValue.Second,
                          int(AValue.Fractions));
}
