#pragma once
// The hand-over of a mail to the suite's mail module: the mail is queued, the module started
// or brought forward and told the queue row. That work is the application shell's module
// communication, a layer above the mail units; it registers itself here at start-up, so
// that the mail units can hand a mail over. It also says whether the module is installed
// beside the program: without it a mail for the module goes by the hotel's SMTP settings.
#include "Units/mail/MailTL.h"

#include <functional>

class QWidget;

namespace MailModuleHandOver {

using THandler = std::function<bool(QWidget* AMainForm, const TVelkadoMailCommunicationParams& AParams)>;
using TInstalledCheck = std::function<bool()>;

// An empty handler takes the registered one away. ACheck says whether the module is there
// to take a mail; a hand-over without a check counts it as installed.
void SetHandler(THandler AHandler, TInstalledCheck ACheck = {});
bool Registered();
// A hand-over is registered and the module is there to take the mail.
bool Installed();
// The registered hand-over's result; raises when none is registered.
bool OpenVelkadoEmail(QWidget* AMainForm, const TVelkadoMailCommunicationParams& AParams);

}   // namespace MailModuleHandOver
