#pragma once
// TSQLTimeStamp: the data-access layer's time-stamp record, a moment as its calendar parts,
// and its conversions to and from TDateTime.
#include "Platform/rtl/DateTime.h"

#include <cstdint>

struct TSQLTimeStamp {
    int16_t Year = 0;
    uint16_t Month = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
    uint32_t Fractions = 0;   // milliseconds

    bool operator==(const TSQLTimeStamp&) const = default;
};

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime AValue);
// Raises EConvertError for parts that name no moment (month 13, hour 24, ...).
TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& AValue);
