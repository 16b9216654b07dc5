#pragma once
// TNOStatSubmit: the small dialog of a Norwegian portal submission that shows the portal's
// message about the PIN it has issued and takes the PIN the user types (masked). No caption,
// no title-bar buttons, centred on the main window; OK or Cancel closes it.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class TNOStatSubmit : public QDialog {
    Q_OBJECT
public:
    explicit TNOStatSubmit(QWidget* AParent = nullptr);
    // The typed PIN goes with the dialog: its field is emptied.
    ~TNOStatSubmit() override;

    // The memo emptied and the PIN field focused.
    void FormCreate();
    // The last message: kept and appended to the memo as a line.
    void SetMsg(const QString& AValue);
    const QString& Msg() const { return Fmsg; }
    QString PinCode() const;

    QWidget* pnlNoStat;
    QPlainTextEdit* MemoNoStatResult;
    QLabel* Label7;
    QLineEdit* edPinCode;
    QPushButton* bbtnNoStatOk;
    QPushButton* bbtnNoStatCancel;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    QString Fmsg;
};
