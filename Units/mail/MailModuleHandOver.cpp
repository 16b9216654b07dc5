#include "Units/mail/MailModuleHandOver.h"

#include "Platform/rtl/Exception.h"

namespace {

MailModuleHandOver::THandler& Handler()
{
    static MailModuleHandOver::THandler handler;
    return handler;
}

MailModuleHandOver::TInstalledCheck& InstalledCheck()
{
    static MailModuleHandOver::TInstalledCheck check;
    return check;
}

}   // namespace

void MailModuleHandOver::SetHandler(THandler AHandler, TInstalledCheck ACheck)
{
    Handler() = std::move(AHandler);
    InstalledCheck() = std::move(ACheck);
}

bool MailModuleHandOver::Registered()
{
    return bool(Handler());
}

bool MailModuleHandOver::Installed()
{
    return Registered() && (!InstalledCheck() || InstalledCheck()());
}

bool MailModuleHandOver::OpenVelkadoEmail(QWidget* AMainForm, const TVelkadoMailCommunicationParams& AParams)
{
    if (!Handler())
        throw Exception(QStringLiteral("The hand-over of mails to the mail module is not registered."));
    return Handler()(AMainForm, AParams);
}
