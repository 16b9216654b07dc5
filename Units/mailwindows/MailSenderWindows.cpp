#include "Units/mailwindows/MailSenderWindows.h"

#include "Platform/widgets/Application.h"
#include "Units/foundation/qxObserver.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/VelkadoEmailerCL.h"
#include "Units/mailwindows/VelkadoEmailerForms.h"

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
    hooks.MainWindow = []() -> QObject* { return TApplication::MainForm(); };
    TMailSender::SetWindowHooks(std::move(hooks));

    TVelkadoEmailerWindowHooks emailer;
    emailer.Edit = [](TVelkadoEmailerCL& AEmailer) { return TVelkadoEmailerEditorForm::Execute(AEmailer); };
    emailer.CreateProgress = [](TVelkadoEmailerCL& AEmailer) {
        auto* form = new TVelkadoEmailerProgressForm();
        AEmailer.Callback()->Attach(form->Observer());
        return form;
    };
    emailer.HideProgress = [](TVelkadoEmailerProgressForm* AForm) { AForm->hide(); };
    emailer.FreeProgress = [](TVelkadoEmailerProgressForm* AForm) { delete AForm; };
    TVelkadoEmailerCL::SetWindowHooks(std::move(emailer));
}

void TUnitController::Finalization()
{
    TVelkadoEmailerCL::SetWindowHooks({});
    TMailSender::SetWindowHooks({});
}

}   // namespace MailSenderWindows
