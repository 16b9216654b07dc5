#pragma once
// TCommonGUIModule: made once at start-up, before the main window, and reached through
// CommonGUIModule(). It keeps the main window's placement (per desktop size, so that
// another monitor arrangement keeps its own) and a list of named per-user values in one
// stored window setting, and holds the pictures of the message dialogs and of the address
// types.
//
// The setting's sections: Format("%s_%s_%dx%d", FormName, "Reports", W, H) with the keys
// WindowState ("wsNormal" or "wsMaximized"), BoundsTop, BoundsLeft, BoundsWidth,
// BoundsHeight and MonitorNum; and Format("%s_%s_Variables", FormName, "Reports") with one
// key per named value, its value the variant type number, ":" and the value as text.
#include "Platform/rtl/Variant.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>

class TImageList;
class TPropSaveFile;
class TStringList;
class TUIsetting;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// "wsNormal", "wsMinimized", "wsMaximized".
QString WindowStateName(TWindowState AState);
// False, and AState untouched, for a text that names no window state.
bool WindowStateFromName(const QString& AName, TWindowState& AState);

class TCommonGUIModule : public QObject {
public:
    // The program part's name in the section names.
    static const QString ProgramPartName;   // "Reports"

    // Becomes the process-wide module until it is destroyed.
    explicit TCommonGUIModule(QObject* AOwner = nullptr);
    ~TCommonGUIModule() override;

    // The dialog icons, one per message-dialog type (32 by 32), and the address-type
    // pictures.
    TImageList* cxilDialog() const { return FDialogImages; }
    TImageList* ilAddressType() const { return FAddressTypeImages; }

    int MonitorNum() const { return FMonitorNum; }
    void SetMonitorNum(int Value) { FMonitorNum = Value; }
    // The main window's normal-position rectangle; empty until read.
    QRect Bounds() const { return FBounds; }
    void SetBounds(const QRect& Value) { FBounds = Value; }
    // The setting's name; the class name "TCommonGUIModule" when none is given.
    QString FormName() const;
    void SetFormName(const QString& Value) { FFormName = Value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value) { FWindowState = Value; }
    bool VariableModified() const { return FModified == 1; }
    TUIsetting* UISetting() const { return FUISetting; }

    // Empty bounds and wsMaximized.
    void ClearBounds();
    // Reads the stored setting once (the user's, else the default user's).
    void ReadUpdateUi();
    // Stores the setting: the placement with ASaveWindowState, the values when changed.
    void SaveUi(bool ASaveWindowState);
    // Null for a name without a value.
    Variant GetVariable(const QString& Name);
    void SetVariable(const QString& Name, const Variant& Value);
    // Whether the main window's bounds or state differ from those read.
    bool HasMainFormPlacementChanged() const;

    // The setting's handlers (exposed for the main window's tests).
    void ReadPlacement(TPropSaveFile& AFile, const QString& AKey);
    void SavePlacement(TPropSaveFile& AFile, const QString& AKey);

private:
    QString PlacementSection() const;
    QString VariablesSection() const;

    TImageList* FDialogImages;
    TImageList* FAddressTypeImages;
    TUIsetting* FUISetting = nullptr;   // owned as a child
    int FMonitorNum = 0;
    QRect FBounds;
    QString FFormName;
    TWindowState FWindowState = TWindowState::wsMaximized;
    std::unique_ptr<TStringList> FVariables;
    int FModified = 0;
};

// A debugging record; the module's process-wide value stays empty, and the main window
// copies it when it is made.
struct TProbe {
    QString Value;
};
TProbe& CommonGuiProbe();

// The process-wide module; nullptr when none exists.
TCommonGUIModule* CommonGUIModule();
