#include "Units/reportframework/ReportFrameworkUnit.h"

#include "Platform/widgets/Application.h"
#include "Units/gui/FormCL.h"
#include "Units/reportframework/RBRoutines.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/rbPrvDlg.h"

namespace ReportFramework {

void TUnitController::Initialization()
{
    // The main window is looked up when a preview opens: it may not exist yet now.
    TrbPrintPreview::Register([] { return TTForm::MdiClient(TApplication::MainForm()); });
    RBRoutines::Register();
}

void TUnitController::Finalization()
{
    RBRoutines::Unregister();
    TrbPrintPreview::Unregister();
    FreeReportOutputInfo();
}

}   // namespace ReportFramework
