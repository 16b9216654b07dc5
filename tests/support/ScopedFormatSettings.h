#pragma once
// Keeps the process-wide format settings of other tests intact: the settings in force when
// the object was made come back when it goes. A test changes FormatSettings() freely in
// between, or gives the settings to use at once.
#include "Platform/rtl/FormatSettings.h"

class TScopedFormatSettings {
public:
    TScopedFormatSettings() : FSaved(FormatSettings()) {}
    explicit TScopedFormatSettings(const TFormatSettings& AUse) : TScopedFormatSettings() { FormatSettings() = AUse; }
    ~TScopedFormatSettings() { FormatSettings() = FSaved; }
    TScopedFormatSettings(const TScopedFormatSettings&) = delete;
    TScopedFormatSettings& operator=(const TScopedFormatSettings&) = delete;

private:
    TFormatSettings FSaved;
};
