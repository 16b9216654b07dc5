#pragma once
// TFormLogin: the login dialog, one for the whole run (GetFormLogin). It holds the login
// frame and the OK and Cancel buttons, and closes with OK as soon as the login manager
// announces a sign-in, whoever made it (the frame, a login card, another caller). While it
// exists the keyboard card reader is on, and a login card swiped on it signs its holder in.
#include "Units/foundation/NotificationSMX.h"

#include <QDialog>

class QPushButton;
class QWidget;
class TLoginFrame;

class TFormLogin : public QDialog, public INotifySubscriber {
    Q_OBJECT
public:
    ~TFormLogin() override;

    // The modal result: 1 (OK) when a sign-in took place, 2 (Cancel) otherwise, and 2 at once
    // when the dialog is already showing.
    int ShowModal(bool ShowCancelButton);

    TLoginFrame* LoginFrame() const { return FFrame; }
    QPushButton* btnOK() const { return FOk; }
    QPushButton* btnCancel() const { return FCancel; }
    QWidget* GridPanelBottom() const { return FBottom; }

    TNotificationSet GetNotifications() const override { return FNotifications; }
    void SetNotifications(const TNotificationSet& Value) override { FNotifications = Value; }
    void NotifyHandler(TObject* Sender, TNotificationType NotifyEvent, void* CustomData, bool& Handled) override;

    // The height of the large layouts without a main window.
    static constexpr int DefaultLargeHeight = 656;
    // Room below the button row in the plain layout, and the project row's extra height.
    static constexpr int BottomSpace = 45;
    static constexpr int ProjectSpace = 30;
    static constexpr int FormWidth = 420;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void reject() override;

private:
    friend TFormLogin& GetFormLogin();
    TFormLogin();
    void LayoutForm();
    void OkClick();
    void CancelClick();

    TNotificationSet FNotifications;
    int FClientHeight = DefaultLargeHeight;
    bool FShowing = false;
    TLoginFrame* FFrame = nullptr;
    QWidget* FPanel = nullptr;
    QWidget* FBottom = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};

// The one login dialog, made on first use.
TFormLogin& GetFormLogin();

namespace LoginForm {
class TUnitController {
public:
    static void Initialization();
    // Frees the login dialog.
    static void Finalization();
};
}   // namespace LoginForm
