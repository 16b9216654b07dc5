#pragma once
// TUISettingFX: the data class of table UISetting, where every window keeps one ini
// document per user and settings key (Name). A row is found by (Name, UserIdNumber) when
// it is saved and by (Name, UserIdNumber, Type) when it is read. Besides the default
// select, the selects and edits of the settings editor, which copies and deletes the
// cashier's settings between users.
#include "Units/dataclasses/GUITL.h"
#include "Units/tables/BaseUISettingFX.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TBaseQuery;

class TUISettingFX : public TBaseUISettingFX {
public:
    // The column the settings editor shows a kind's name in.
    static const QString DisplayNameField;   // "DisplayName"

    explicit TUISettingFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TUISettingFX() override;

    // --- selects; the caller opens
    // One row per distinct Name, with an empty DisplayName.
    void Select4DslSettingEditor();
    // The active users (no automation users) that own settings, by first and last name.
    void Select4UserIdList();
    // Every row of the users of ACSV, a list of whole numbers (raises otherwise).
    void SelectByUserCSV(const QString& ACSV);

    // --- edits of the open client dataset; the caller applies
    // Deletes every row of the kind of each user of AUserIdCSV (a non-number is user 0).
    void SettingDelete(TUISettingKind AKind, const QString& AUserIdCSV);
    // Appends one row of type 1 of the kind with ASettingValue's bytes for each user of
    // AUserIdCSVDest above 0; nothing without a value or users.
    void SettingInsert(TUISettingKind AKind, const QString& AUserIdCSVDest, const QByteArray* ASettingValue);
    // Gives the row of each known kind its display name and deletes every other row;
    // ends on the first row.
    void UpdateDisplayName();

    // Replaces the settings of the users of UserIdDestCsv by copies of all of
    // UserIdSource's rows, in the database at once. The source user is left out of the
    // destination list, so he keeps his own rows.
    void CopyDSLAll(int UserIdSource, const QString& UserIdDestCsv);

    // The kinds whose display names are elements of the comma-separated ACSV.
    static TUISettingKindSet CSV2Set(const QString& ACSV);

    // The current row's Setting bytes, and replacing them (the row in edit or insert).
    QByteArray SettingBytes();
    void SetSettingBytes(const QByteArray& AValue);

    void LoadSettings() {}
    void SaveSettings() {}

private:
    std::unique_ptr<TBaseQuery> FCopyDSLAll;
};

namespace UISettingFX {
class TUnitController {
public:
    // Registers the engine's table function iter_intlist_to_table_No_Dummy; before the
    // first connection opens.
    static void Initialization();
    static void Finalization();
};
}   // namespace UISettingFX
