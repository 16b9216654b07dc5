#pragma once
// TUIsettingForm: the base of windows that keep a per-user setting (report criteria,
// search windows). When it is made it binds the window to its rows of table UISetting
// under the settings key its creator gives, puts the caption buttons L (load your
// settings), S (save your settings), D (load default settings) and a hidden A (settings
// of the report-automation users) on the caption band, and loads the user's setting, or
// the default user's, at once. Ordinary users (group ugUser) get neither L nor S and
// their saves store nothing.
//
// A concrete window implements SetFormComponents (its defaults when no setting exists)
// and the two handlers that write and read its own keys; its named edits, memos, check
// boxes, radio buttons and radio groups are kept without further code.
//
//     auto* form = TFormVelkado::Create<TArrivalsForm>(mainWindow, QStringLiteral("ReportsArrivals"));
#include "Units/foundation/SystemTL.h"
#include "Units/gui/FormVelkadoUnit.h"

#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class TCaptionButton;
class TPropSaveFile;
class TPropSaveMain;

class TUIsettingForm : public TFormVelkado {
    Q_OBJECT
public:
    TUIsettingForm(QWidget* AOwner, const QString& AReportName);
    ~TUIsettingForm() override;

    bool AllowUISetting() const { return FAllowUISetting; }
    QString ReportName() const { return FReportName; }
    int DefaultUserIdNumber() const { return FDefaultUserIdNumber; }
    TCaptionButton* CaptionButtonLoad() const;
    TCaptionButton* CaptionButtonSave() const;
    TCaptionButton* CaptionButtonDefault() const;
    TCaptionButton* CaptionButtonReportAutomation() const;
    TPropSaveFile* PropSaveFile() const { return FPropSaveFile.get(); }
    TPropSaveMain* PropSaveMain() const;
    // The report-automation menu and its two sub-menus.
    QMenu* PopupMenuReportAutomation() const { return FPopupMenuReportAutomation; }
    QMenu* Load1() const { return FLoad1; }
    QMenu* Save1() const { return FSave1; }

    // Called with the form after the default button loaded.
    std::function<void(TUIsettingForm& Sender)> OnDefaultLoaded;

    // The actions of the load, save and default buttons.
    void LoadSettings();
    void SaveSettings();
    void RestoreSettings();
    // The load action: the user's setting, else the default user's. The main window calls
    // it after making a report window.
    void LoadDefaultSetting();
    // Fills the report-automation menu: a load item per automation user (day and night
    // runs), with read-write access a save item each too (otherwise Save is disabled), so
    // that the criteria of the automated runs of this report can be set up here. Nothing
    // without access.
    void SetupReportAutomation(TAccessLevel AAccessLevel);
    void InvalidateCaptionButtons();

    void SetCaptionColor(TColor Value) override;
    void UpdateCaptionColor() override;

protected:
    virtual void BeforeCaptionButtonAction(TCaptionButton* AButton) {}
    virtual void AfterCaptionButtonAction(TCaptionButton* AButton) {}
    // Called while the window is made, before its setting is set up.
    virtual void Creating() {}
    virtual void SetFormComponents() = 0;
    virtual void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) = 0;
    virtual void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) = 0;
    // Which named standard controls are kept; every one by default.
    virtual void IncludeControl(QWidget* AControl, bool& AInclude);

    void AfterConstruction() override;
    void RetranslateUi() override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void SetupUISetting();
    // The user's row, else the default user's, into the document; false when neither.
    bool LoadUISetting(int AUserIdNumber);
    // Stores the document for the user, when the user may save.
    void SaveUISetting(int AUserIdNumber);
    // Reads the loaded document into the controls and the window's keys.
    void ReadDocument(const QByteArray& ASetting);
    void CaptionButtonLoadClick();
    void CaptionButtonSaveClick();
    void CaptionButtonDefaultClick();
    void ReportAutomationLoadClick(int AUserIdNumber);
    void ReportAutomationSaveClick(int AUserIdNumber);
    int SignedInUser() const;

    QString FReportName;
    bool FAllowUISetting = false;
    int FDefaultUserIdNumber = -1;
    std::unique_ptr<TPropSaveFile> FPropSaveFile;
    QPointer<TPropSaveMain> FPropSaveMain;
    QPointer<TCaptionButton> FCaptionButtonLoad;
    QPointer<TCaptionButton> FCaptionButtonSave;
    QPointer<TCaptionButton> FCaptionButtonDefault;
    QPointer<TCaptionButton> FCaptionButtonReportAutomation;
    QMenu* FPopupMenuReportAutomation;
    QMenu* FLoad1;
    QMenu* FSave1;
};
