#pragma once
// The settings table: one record per member of TSetting, in its order, with the setting's
// search key (its key in table HotelSetup), default, kind and setup page, and the cache of
// the last value read or written. The constant part is generated from Settings.txt; the
// unit's start-up makes the process-wide table from it and checks it.
//
// The cache and everything else the settings share between threads (the shared setup
// component, the prepared per-hotel read, the system date) are guarded by one lock,
// HotelSetupLock(): report workers read settings as well as the main thread.
#include "Platform/rtl/Exception.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/settings/HotelSetupTL.h"

#include <QString>
#include <mutex>
#include <vector>

// One record of the generated constant table.
struct TSettingConst {
    TTabPageName Tab;
    const char16_t* SearchKey;   // empty unless the setting has a key of its own
    const char16_t* Default;
    TSetting SettingType;
    TSettingKind Kind;
    bool PH;
    bool Secret;
    bool Addition;
    const char* Name;
};

// A setting whose default is a translated text, with its identifier and English text.
struct TTranslatedDefault {
    TSetting Setting;
    TResString Text;
};

extern const TSettingConst SettingCatalogue[SettingCount];
extern const char16_t* const TabPageCaptions[TabPageNameCount];
extern const TTranslatedDefault TranslatedDefaults[TranslatedDefaultCount];

struct TSettingRecord {
    TTabPageName Tab = TTabPageName::tpnNotShown;
    QString SearchKey;
    QString Default;
    // The cache: the last value read or written, for hotel customer number Loaded
    // (-1: nothing cached). Read and written under HotelSetupLock().
    QString Cached;
    TSetting SettingType = TSetting::hsDUMMYdoNOTuse;
    TSettingKind Kind = TSettingKind::skUnknown;
    bool PH = false;
    bool AG = false;
    int32_t Loaded = -1;
    // The value is a password, access code or key: it never reaches a log.
    bool Secret = false;
};

using TSettingTable = std::vector<TSettingRecord>;

// The process-wide table, indexed by ordinal; made by the unit's start-up.
TSettingTable& SettingTable();
inline TSettingRecord& SettingRecord(TSetting ASetting)
{
    return SettingTable()[static_cast<size_t>(ASetting)];
}

// The one lock of the settings' shared state.
std::recursive_mutex& HotelSetupLock();

// The member's name ("hsSortHotelList"); an alias gives the name of its member.
QString SettingName(TSetting ASetting);
// The member of that name, compared without regard to case; false when there is none.
bool SettingByName(const QString& AName, TSetting& ASetting);
// The caption a setup page shows ("Course" for tpnEvents).
QString TabPageCaption(TTabPageName APage);

// Raises "HotelSetupKL (%s) <> HotelSetupTL (%s)" at the first record whose SettingType is
// not its position, naming the record's member and the position's member.
void CheckSettingTable(const TSettingTable& ATable);

namespace HotelSetupKL {
class TUnitController {
public:
    // Makes the table from the constant one and checks its order; fills the search keys
    // taken from the names, marks every record not loaded, computes the four computed
    // defaults and loads the translated ones in the current language.
    static void Initialization();
    static void Finalization();
};
}   // namespace HotelSetupKL
