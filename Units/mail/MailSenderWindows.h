#pragma once
// The mail sender's window side: the hooks of TMailSender (MailSend.h) that show a failed
// interactive mail in an error box centred on the screen and bring the caller's window to
// the front, installed at start-up. The sender itself calls no window code.
namespace MailSenderWindows {

class TUnitController {
public:
    // Installs the hooks; Finalization takes them off.
    static void Initialization();
    static void Finalization();
};

}   // namespace MailSenderWindows
