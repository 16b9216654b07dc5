#pragma once
// TReportAutomationSetupFTPFrm: the dialog that creates or edits one FTP target of report
// automation (a row of ReportAutomationFTPSetting). The row is read and written in the
// opener's connection state, which the opener commits when the dialog returns OK and rolls
// back otherwise; the password is shown decrypted in a masked field and stored protected.
// The opener frees the dialog; closing frees the setting's data class.
#include "Platform/widgets/MessageDialog.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDbState;
class TReportAutomationFTPSettingFX;
class TTitleLabel;

class TReportAutomationSetupFTPFrm : public QDialog {
    Q_OBJECT
public:
    // Save/Close lies this many pixels left of Close.
    static constexpr int ButtonGap = 10;
    static constexpr int MinPort = 1;
    static constexpr int MaxPort = 65535;

    explicit TReportAutomationSetupFTPFrm(QWidget* AParent = nullptr);
    ~TReportAutomationSetupFTPFrm() override;

    // The opener's connection state; set first.
    TDbState* XState() const { return FXState; }
    void SetXState(TDbState* Value) { FXState = Value; }
    // The caption becomes the prefix, a blank and "FTP Setup"; the title shows it after a blank.
    void SetCaptionPrefix(const QString& Value);
    // Opens the setting by its key in XState and fills the controls from it; 0 or below
    // opens an empty set, so that saving adds a row.
    void SetPK_ReportAutomationFTPSettingId(int Value);
    int PK_ReportAutomationFTPSettingId() const { return FPK_ReportAutomationFTPSettingId; }
    // The setting's data class while the dialog is open; nullptr after it closed.
    TReportAutomationFTPSettingFX* ReportAutomationFTPSettingFX() const { return FReportAutomationFTPSettingFX.get(); }

    // The check message, empty when the setting may be saved; AFocus gets the control at fault.
    QString ValidateSetting(QWidget*& AFocus) const;
    // Checks, then writes the row in XState and closes with OK; a failed check shows its
    // message and leaves the dialog open. A database error passes on.
    void btnSaveCloseClick();
    TModalResult ModalResult() const { return FModalResult; }

    TTitleLabel* lblTitle;
    QLineEdit* edFTPName;
    QLineEdit* edFTPRemoteDir;
    QLineEdit* edFTPHost;
    QLineEdit* edFTPPort;
    QLineEdit* edFTPUserName;
    QLineEdit* edFTPPassword;
    QCheckBox* cbSSLMode;
    QCheckBox* cbTLSMode;
    QCheckBox* cbPassiveMode;
    QPushButton* btnSaveClose;
    QPushButton* btnClose;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void done(int AResult) override;

private:
    void PlaceButtons();

    TDbState* FXState = nullptr;
    int FPK_ReportAutomationFTPSettingId = 0;
    std::unique_ptr<TReportAutomationFTPSettingFX> FReportAutomationFTPSettingFX;
    QString FCaptionPrefix;
    QWidget* FButtonPanel = nullptr;
    TModalResult FModalResult = mrNone;
};
