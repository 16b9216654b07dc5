#pragma once
// TMasterPasswdDlg: asks for the support (master) password when a user signs in with the
// master user code as password. OK closes with OK only when the typed text is the
// configured support password; anything else closes it as Cancel.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TMasterPasswdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMasterPasswdDlg(QWidget* AParent = nullptr);

    QLineEdit* edPassword() const { return FPassword; }
    QPushButton* OKBtn() const { return FOk; }
    QPushButton* CancelBtn() const { return FCancel; }

private:
    void OkClick();

    QLineEdit* FPassword = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};
