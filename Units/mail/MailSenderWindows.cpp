#include "Units/mail/MailSenderWindows.h"

#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/mail/MailSend.h"

#include <QWidget>

namespace MailSenderWindows {

void TUnitController::Initialization()
{
    TMailSenderWindowHooks hooks;
    hooks.ShowError = [](const QString& AMessage) {
        TDialog::MessageDLGCenter(nullptr, AMessage, TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    };
    // A parent that is no widget has no window to raise.
    hooks.BringToFront = [](QObject* AParentWindow) { TTForm::RwBringToFront(qobject_cast<QWidget*>(AParentWindow)); };
    TMailSender::SetWindowHooks(std::move(hooks));
}

void TUnitController::Finalization()
{
    TMailSender::SetWindowHooks({});
}

}   // namespace MailSenderWindows
