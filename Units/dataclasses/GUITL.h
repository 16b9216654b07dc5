#pragma once
// The kinds of stored window settings (column UISetting.Type) and the cashier settings
// that are copied between users as a group.
#include "Platform/rtl/Set.h"

#include <QString>
#include <array>

enum class TUISettingType { uistNone, uistRosiIniFile, uistHallScheduler, uistImportWizard, uistTellerImport };

// Settings of the cashier module that the settings editor copies and deletes between users.
enum class TUISettingKind { uiskCashierGuiOptions, uiskCashierInvoiceResult, uiskCashierInvoices };
using TUISettingKindSet = Set<TUISettingKind>;
constexpr int UISettingKindCount = 3;

struct TUISettingRecord {
    const char* DisplayName;   // shown in the settings editor
    const char* SettingName;   // the UISetting.Name of the kind's rows
};

// By TUISettingKind ordinal.
extern const std::array<TUISettingRecord, UISettingKindCount> UISettingRecords;

inline QString UISettingDisplayName(TUISettingKind AKind)
{
    return QString::fromLatin1(UISettingRecords.at(std::size_t(Ord(AKind))).DisplayName);
}

inline QString UISettingName(TUISettingKind AKind)
{
    return QString::fromLatin1(UISettingRecords.at(std::size_t(Ord(AKind))).SettingName);
}
