#pragma once
// TUISettingMX: saves, loads, copies and deletes stored window settings (table UISetting)
// between users. A window's setting is one ini document kept whole in one row per user
// and settings key; the settings editor copies the cashier's kinds of setting, or every
// setting, from one user to others.
#include "Units/data/BaseMX.h"
#include "Units/dataclasses/GUITL.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TUISettingFX;

class TUISettingMX : public TBaseMX {
public:
    explicit TUISettingMX(TComponent* AOwner = nullptr);
    ~TUISettingMX() override;

    // Stores ASetting as the row (AName, AUserIdNumber) on AState: the row is made when
    // missing, else its first row is replaced; the type becomes AType. True; failures raise.
    static bool SaveSetting(TDbState* AState, const QString& AName, int AUserIdNumber, const QByteArray& ASetting,
                            TUISettingType AType);
    // SaveSetting on a state taken under AStateName with a transaction of its own
    // (TXState::GetIndependent), which is committed also when the save fails (the failure
    // passes on).
    static void SaveSettingInOwnState(const QString& AStateName, const QString& AName, int AUserIdNumber,
                                      const QByteArray& ASetting, TUISettingType AType);
    // The bytes of the row (ASettingName, AUserIdNumber, AType) read on the default state;
    // false, and ASetting untouched, when there is none.
    static bool LoadIniFile(const QString& ASettingName, int AUserIdNumber, QByteArray& ASetting, TUISettingType AType);
    // The shared data class (freed by the unit's end), reopened on the rows of that type.
    static TUISettingFX* LoadSettingByType(TUISettingType AType);

    // Replaces the destination users' rows of each kind by copies of the source user's row
    // of the kind (an empty Setting when he has none); true, and the caller applies. With
    // no kind every setting of the source user is copied in the database at once, false.
    // False at once without a source user above 0 or without destinations.
    bool CopySetting(TUISettingKindSet AUiSettingKindSet, int AUserIdSource, const QString& AUserIdCSVDest);
    // Deletes the user's rows of each kind; true, and the caller applies. False for no
    // kind or a user of 0 or less.
    bool DeleteSetting(TUISettingKindSet AUiSettingKindSet, int AUserIdSource);

    bool ApplyData() override;
    // Reopens the data class, filtered to every setting but the system's.
    bool RefreshData() override;
    bool ValidateData() override { return true; }
    void ValidateRowData(TDataSet&) override {}
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override { return GetMasterDataset(); }

    TUISettingFX* Setting() const { return FSetting.get(); }

private:
    TUISettingFX& CreateSetting();
    std::unique_ptr<TUISettingFX> FSetting;
};

namespace UISettingMX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared data class of LoadSettingByType.
    static void Finalization();
};
}   // namespace UISettingMX
