#pragma once
// The hand-over of a mail to the suite's mail module: the mail is queued, the module started
// or brought forward and told the queue row. That work is the application shell's module
// communication, a layer above the mail units; it registers itself here at start-up, so
// that the mail units can hand a mail over.
#include "Units/mail/MailTL.h"

#include <functional>

class QWidget;

namespace MailModuleHandOver {

using THandler = std::function<bool(QWidget* AMainForm, const TVelkadoMailCommunicationParams& AParams)>;

// An empty handler takes the registered one away.
void SetHandler(THandler AHandler);
bool Registered();
// The registered hand-over's result; raises when none is registered.
bool OpenVelkadoEmail(QWidget* AMainForm, const TVelkadoMailCommunicationParams& AParams);

}   // namespace MailModuleHandOver
