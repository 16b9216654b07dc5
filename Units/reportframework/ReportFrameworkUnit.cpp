#include "Units/reportframework/ReportFrameworkUnit.h"

#include "Platform/widgets/Application.h"
#include "Units/gui/FormCL.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/ReportMail.h"
#include "Units/reportframework/RBRoutines.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/rbPrvDlg.h"

namespace ReportFramework {

namespace {

// A report mail from the output component: printed to its file and mailed by the hotel's
// transport; the user is told why one fails.
void MailReport(const TEmailReportRequest& ARequest)
{
    QString error;
    if (!EmailReport(error, ARequest.Producer, ARequest.Format, ARequest.FileName, ARequest.Server, ARequest.FromName,
                     ARequest.From, ARequest.To, QString(), ARequest.Subject, ARequest.Body, ARequest.User,
                     ARequest.Password, true, TMailType::mltReport, ARequest.HotelCustomerNumber, ARequest.ShowDialog,
                     TMailSender::SaveItemInSend, TRwMAPIBodyFormat::fmtPlainText) &&
        !error.isEmpty())
        TReportBuilderComponent::ShowMessage(error);
}

}   // namespace

void TUnitController::Initialization()
{
    // The main window is looked up when a preview opens: it may not exist yet now.
    TrbPrintPreview::Register([] { return TTForm::MdiClient(TApplication::MainForm()); });
    RBRoutines::Register();
    TReportBuilderComponent::SetEmailReportHook(MailReport);
}

void TUnitController::Finalization()
{
    TReportBuilderComponent::SetEmailReportHook({});
    RBRoutines::Unregister();
    TrbPrintPreview::Unregister();
    FreeReportOutputInfo();
}

}   // namespace ReportFramework
