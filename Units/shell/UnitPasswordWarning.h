#pragma once
// TFromPasswordWarning: asks a user whose password has expired, or soon will, for a new one,
// typed twice, and stores it for that user. OK is enabled only when the two texts agree
// (without regard to case), are not blank, are long enough for the hotel's minimum length
// and differ from the current password.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TFromPasswordWarning : public QDialog {
    Q_OBJECT
public:
    explicit TFromPasswordWarning(QWidget* AParent = nullptr);

    // The user whose password is stored: the one whose current password the login check has
    // just verified.
    int UserIdNumber() const { return FUserIdNumber; }
    void SetUserIdNumber(int Value) { FUserIdNumber = Value; }
    QString CurrentPassword() const { return FCurrentPassword; }
    void SetCurrentPassword(const QString& Value);
    QString NewPassword() const;

    QLineEdit* LabeledEdit1() const { return FEdit1; }
    QLineEdit* LabeledEdit2() const { return FEdit2; }
    QPushButton* cxBtnOk() const { return FOk; }

    // The connection state the new password is stored under.
    static const QString StateName;   // "TFromPasswordWarning.cxBtnOkClick"

private:
    void EditChange();
    void OkClick();

    int FUserIdNumber = -1;
    QString FCurrentPassword;
    QLineEdit* FEdit1 = nullptr;
    QLineEdit* FEdit2 = nullptr;
    QPushButton* FOk = nullptr;
};
