#include "Units/mail/MailModuleHandOver.h"

#include "Platform/rtl/Exception.h"

namespace {

MailModuleHandOver::THandler& Handler()
{
    static MailModuleHandOver::THandler handler;
    return handler;
}

}   // namespace

void MailModuleHandOver::SetHandler(THandler AHandler)
{
    Handler() = std::move(AHandler);
}

bool MailModuleHandOver::Registered()
{
    return bool(Handler());
}

bool MailModuleHandOver::OpenVelkadoEmail(QWidget* AMainForm, const TVelkadoMailCommunicationParams& AParams)
{
    if (!Handler())
        throw Exception(QStringLiteral("The hand-over of mails to the mail module is not registered."));
    return Handler()(AMainForm, AParams);
}
