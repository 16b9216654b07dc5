#pragma once
// TUISettingBase and TUIsetting bind an owner (a window, or a module that names its
// setting) to its stored setting: one row of table UISetting per user under the setting's
// name. A user loads the setting saved under his own number, saves his current state, or
// loads the "default settings": those saved by the hotel's own user. Ordinary users (group
// ugUser) may load but not save.
//
// The setting is an ini document (TPropSaveFile) kept in memory: the owner's named
// standard controls are written into it by the saver, and the owner adds keys of its own
// through two handlers, called with the document and the window's key K (the setting's
// name when the owner is no window, or with UseCustomName).
//
// On a window the component puts caption buttons on the caption band: L (load your
// settings) and S (save your settings) for users who may save, and D (load default
// settings) for everyone.
#include "Platform/widgets/PropSaveMain.h"
#include "Units/dataclasses/GUITL.h"
#include "Units/gui/CaptionButton.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TPropSaveFile;

class TUISettingBase : public QObject {
public:
    // When signed in, the hotel's default-settings user is looked up. The descendant's
    // constructor runs Initialize once it is whole.
    TUISettingBase(QObject* AOwner, const QString& AReportName);
    ~TUISettingBase() override;

    bool AllowUISetting() const { return FAllowUISetting; }
    QString ReportName() const { return FReportName; }
    int DefaultUserIdNumber() const { return FDefaultUserIdNumber; }
    TCaptionButton* CaptionButtonLoad() const { return FCaptionButtonLoad; }
    TCaptionButton* CaptionButtonSave() const { return FCaptionButtonSave; }
    TCaptionButton* CaptionButtonDefault() const { return FCaptionButtonDefault; }
    // The owner when it is a window; nullptr otherwise.
    QWidget* OwnerWindow() const;

    // Whether the signed-in user may save; with LoadUserSettings the user's (or the
    // default user's) setting is read; the caption buttons are made on a window owner.
    virtual void Initialize(TUISettingType AType, bool LoadUserSettings);
    virtual void StoreSetting(int AUserIdNumber, TUISettingType AType) = 0;

    // Repaints the caption buttons.
    void Invalidate();
    // The setting of AUserIdNumber, else that of the default user, into LoadedSetting();
    // false when neither has one. A failure is logged and passed on.
    bool LoadTheSettings(int AUserIdNumber, TUISettingType AType);
    // Stores ASetting for the user in a transaction of its own, which is committed also
    // when the save fails (the failure passes on).
    void SaveUISetting(int AUserIdNumber, TUISettingType AType, const QByteArray& ASetting);
    // The user's row of the setting into LoadedSetting(); false when there is none.
    bool ReadSetting(int AUserIdNumber, TUISettingType AType);
    const QByteArray& LoadedSetting() const { return FLoadedSetting; }

protected:
    bool FAllowUISetting = false;
    QString FReportName;
    int FDefaultUserIdNumber = -1;
    QPointer<TCaptionButton> FCaptionButtonLoad;
    QPointer<TCaptionButton> FCaptionButtonSave;
    QPointer<TCaptionButton> FCaptionButtonDefault;
    QByteArray FLoadedSetting;
};

class TUIsetting : public TUISettingBase {
public:
    using TSetFormComponentsEvent = std::function<void()>;
    using TPropertiesEvent = std::function<void(TPropSaveFile& AFile, const QString& AKey)>;

    // With LoadUserSettings the user's setting is read into the owner's controls at once;
    // with ForceSaveUISetting every user's setting is saved (modules that keep their own
    // state, not a window's criteria).
    TUIsetting(QObject* AOwner, const QString& AReportName, bool LoadUserSettings, bool ForceSaveUISetting);
    ~TUIsetting() override;

    bool UseClassName() const { return FUseClassName; }
    void SetUseClassName(bool Value);
    bool UseCustomName() const { return FUseCustomName; }
    void SetUseCustomName(bool Value) { FUseCustomName = Value; }
    TPropSaveFile* PropSaveFile() const { return FPropSaveFile.get(); }
    TPropSaveMain* PropSaveMain() const { return FPropSaveMain.data(); }
    // The key the handlers are called with.
    QString HandlerKey() const;

    // No setting found: the owner puts its controls to their defaults.
    TSetFormComponentsEvent OnSetFormComponents;
    TPropertiesEvent OnPropSaveMain1SaveProperties;
    TPropertiesEvent OnPropSaveMain1ReadProperties;

    // Which named standard controls are kept; every one by default.
    virtual void IncludeControl(QWidget* AControl, bool& AInclude);

    void Initialize(TUISettingType AType, bool LoadUserSettings) override;
    void StoreSetting(int AUserIdNumber, TUISettingType AType) override;

    // The user's setting, or the default user's; OnSetFormComponents when there is none.
    // Nothing when nobody is signed in.
    void LoadUserSetting();
    // The default user's setting (the D button); OnSetFormComponents when there is none.
    void LoadDefault();
    // The controls and the handler's keys, stored for the signed-in user.
    void SaveUserSetting();
    // LoadUserSetting, when the user may save.
    void LoadDefaultSetting();
    // The default-settings user of the signed-in user's hotel, looked up again only when
    // the user or the hotel changed.
    int GetDefaultUserIdNumber();

private:
    void ReadDocument();

    bool FUseClassName = false;
    bool FUseCustomName = false;
    bool FForceSaveUISetting = false;
    int FCashedLoginUserIdNumber = -1;
    int FCashedLoginHotelNumber = -1;
    std::unique_ptr<TPropSaveFile> FPropSaveFile;
    QPointer<TPropSaveMain> FPropSaveMain;   // owned by the owner
};
