#pragma once
// The mail library's window side, installed at start-up: the hooks of TMailSender
// (MailSend.h) that show a failed interactive mail in an error box centred on the screen,
// bring the caller's window to the front and name the main window; and the hooks of
// TVelkadoEmailerCL (VelkadoEmailerCL.h) that show its editor and progress window
// (VelkadoEmailerForms.h). The mail library itself calls no window code.
namespace MailSenderWindows {

class TUnitController {
public:
    // Installs the hooks; Finalization takes them off.
    static void Initialization();
    static void Finalization();
};

}   // namespace MailSenderWindows
