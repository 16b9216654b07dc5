#include "Units/mailwindows/MailSenderWindows.h"

#include "Platform/widgets/Application.h"
#include "Platform/net/Curl.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/qxObserver.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailSendSupport.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/VelkadoEmailerCL.h"
#include "Units/mailwindows/VelkadoEmailerForms.h"
#include "Units/settings/HotelSetupTX.h"

#include <QWidget>

namespace MailSenderWindows {

namespace {

// The sender's mail in the e-mailer's editor; what the user leaves there goes back into it.
bool EditMail(TMailSender& ASender)
{
    TVelkadoEmailerCL emailer;
    QString from = ASender.FromAddress().trimmed();
    if (from.isEmpty())
        from = THotelSetupTX::Setting(TSetting::hsEmailFrom, GetLoginSMX().HotelCustomerNumber()).trimmed();
    emailer.SetFrom({ASender.FromName(), from});
    try {
        emailer.Recipients() = mail::ParseAddressList(ASender.ToAddress());
    } catch (const ENetError&) {   // the user corrects the text in the editor
    }
    emailer.SetSubject(ASender.Subject());
    emailer.Body() = ASender.Body().split(QLatin1Char('\n'));
    for (const QString& entry : mail::AttachmentEntries(ASender.AttachmentFileName())) {
        const QString file = TString::StripQuotationMarks(entry);
        if (TFileCL::FileExists(file))
            emailer.AttachFile(file);
    }
    if (!TVelkadoEmailerEditorForm::Execute(emailer))
        return false;
    ASender.SetFromName(emailer.From().Name);
    ASender.SetFromAddress(emailer.From().Address);
    QStringList to, files;
    for (const TMailAddress& recipient : emailer.Recipients())
        to << recipient.Address;
    ASender.SetToAddress(to.join(QLatin1Char(',')));
    ASender.SetSubject(emailer.Subject());
    ASender.SetBody(emailer.Body().join(QLatin1Char('\n')));
    for (const auto& part : emailer.MessageParts())
        if (!part->FilePath.isEmpty())
            files << u'"' + part->FilePath + u'"';
    ASender.SetAttachmentFileName(files.join(QLatin1Char(',')));
    return true;
}

}   // namespace

void TUnitController::Initialization()
{
    TMailSenderWindowHooks hooks;
    hooks.ShowError = [](const QString& AMessage) {
        TDialog::MessageDLGCenter(nullptr, AMessage, TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    };
    // A parent that is no widget has no window to raise.
    hooks.BringToFront = [](QObject* AParentWindow) { TTForm::RwBringToFront(qobject_cast<QWidget*>(AParentWindow)); };
    hooks.MainWindow = []() -> QObject* { return TApplication::MainForm(); };
    hooks.EditMail = EditMail;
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
